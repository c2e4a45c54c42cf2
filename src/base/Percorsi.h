#pragma once
// Folder and path helpers. Folder paths end with "/" unless said otherwise;
// paths are UTF-8 bytes.

#include <string>
#include <string_view>

// 1 when the folder exists, else 0.
int esisteDir(const std::string &cartella);
// Creates every missing folder of the path (a trailing "/" is allowed);
// 1 on success; -1 after error 10327 naming the level that failed.
int creaDir(const std::string &cartella);
// 1 when the folder exists or was created, else -1.
int assicuraDir(const std::string &cartella);

// True when a file name matches a mask; "*.*" and "*" mean every file.
bool corrispondeMaschera(std::string_view nome, std::string_view maschera);

// Deletes every file of the folder and of its sub-folders that matches the
// mask and removes the emptied sub-folders; the folder itself stays.
// Symbolic links are removed, never followed, and a folder that is itself
// a link is left alone. Entries that cannot be
// removed are skipped. `salta`, when not empty, names one sub-folder of the
// top folder that is left alone (such as the backups). Result 0.
int cancellaAlbero(const std::string &cartella, std::string_view maschera, std::string_view salta = {});

// Copies the bytes of `sorgente` into `destinazione` (replaced safely).
// 1 on success; 0 when the source cannot be read, the destination cannot be
// written, or both name the same file; `errore` then says why.
int copiaFile(const std::string &sorgente, const std::string &destinazione, std::string *errore = nullptr);

// "/lavori/ponte.cmb" -> "/lavori/", "ponte", ".cmb".
std::string estraiPercorso(std::string_view percorso);
std::string estraiNome(std::string_view percorso);
std::string estraiEstensione(std::string_view percorso);

// The folder path with exactly one trailing "/".
std::string conBarraFinale(std::string_view cartella);

// The folder with links, "." and ".." resolved, ending in "/"; one that
// cannot be resolved (it does not exist) as given, with its "/"; "" for "".
std::string cartellaReale(const std::string &cartella);
// True when the folder `interna` is `esterna` or lies inside it, each
// resolved as cartellaReale does; false when either is empty.
bool cartellaDentro(const std::string &interna, const std::string &esterna);
