#pragma once
// The file system as the layers above the platform see it: what a path
// names, the names in a folder, entries removed, renamed and made, paths
// resolved. The system's own calls stay in here. Paths are UTF-8 bytes,
// used as given.
//
// Whether a link at the end of a path is read through or taken as the entry
// itself is each caller's choice (Collegamenti): a deletion never follows
// one, a check for a job's files may. A call that fails returns false (or
// an empty result) and, where `errore` is given, puts the system's
// explanation of the failure into it (the text of strerror).

#include <cstdint>
#include <string>
#include <vector>

enum class Collegamenti {
    Segui,     // a link at the end of the path stands for what it names
    NonSeguire // a link at the end of the path is the entry itself
};

enum class TipoVoce { Assente, File, Cartella, Collegamento, Socket, Altro };

// What a path names.
struct InfoVoce
{
    TipoVoce tipo = TipoVoce::Assente;
    std::uint64_t dimensione = 0;   // bytes
    std::uint64_t dispositivo = 0;  // with `nodo`, the entry's identity
    std::uint64_t nodo = 0;
    std::uint32_t proprietario = 0; // user id
    std::int64_t modifica = 0;      // last change, seconds since 1970 (UTC)

    bool esiste() const { return tipo != TipoVoce::Assente; }
    bool file() const { return tipo == TipoVoce::File; }
    bool cartella() const { return tipo == TipoVoce::Cartella; }
    bool collegamento() const { return tipo == TipoVoce::Collegamento; }
    bool socket() const { return tipo == TipoVoce::Socket; }
};

// Assente (with the reason in `errore`) when the path cannot be read.
InfoVoce infoVoce(const std::string &percorso, Collegamenti collegamenti, std::string *errore = nullptr);
// True when both name one existing entry.
bool stessaVoce(const InfoVoce &a, const InfoVoce &b);

bool esiste(const std::string &percorso, Collegamenti collegamenti);
bool eFileRegolare(const std::string &percorso, Collegamenti collegamenti);
bool eCartella(const std::string &percorso, Collegamenti collegamenti);
// True when the path is itself a symbolic link.
bool eCollegamento(const std::string &percorso);
// True when this user may run the file.
bool eseguibile(const std::string &percorso);
// Whether the entry can be opened for reading, tried without blocking (a
// pipe in a file's place does not stop the caller).
enum class ProvaLettura { Leggibile, Assente, NonLeggibile };
ProvaLettura provaLettura(const std::string &percorso);

// The names in a folder, without "." and ".."; empty when it cannot be
// read.
std::vector<std::string> elencaCartella(const std::string &cartella);
// The same, false when the folder cannot be read (`assente`, when given,
// tells that it is not there). NonSeguire refuses a folder that is itself a
// link, so that what it points to is never listed.
bool elencaCartella(const std::string &cartella, Collegamenti collegamenti, std::vector<std::string> &nomi,
                    std::string *errore = nullptr, bool *assente = nullptr);

// True when `nome` matches the shell pattern `modello` ("*", "?", "[...]");
// a leading "." must be matched by a "." in the pattern.
bool corrispondeModello(const std::string &nome, const std::string &modello);

// True when both regular files can be read and hold the same bytes.
bool stessoContenuto(const std::string &a, const std::string &b);

// Removes a file or a link (never what it points to).
bool rimuoviFile(const std::string &percorso, std::string *errore = nullptr);
// Removes an empty folder.
bool rimuoviCartella(const std::string &percorso, std::string *errore = nullptr);
// Removes a file, a link or an empty folder.
bool rimuovi(const std::string &percorso, std::string *errore = nullptr);
// Renames an entry, replacing a file (or an empty folder, for a folder)
// of the new name in one step.
bool rinomina(const std::string &da, const std::string &a, std::string *errore = nullptr);

// Exchanges two entries in one step where the file system can.
enum class EsitoScambio {
    Scambiate,
    NonPossibile, // the file system cannot exchange them: nothing changed
    Errore        // nothing changed, the reason in `errore`
};
EsitoScambio scambiaVoci(const std::string &a, const std::string &b, std::string *errore = nullptr);

// Makes one folder (its parent must exist), with the permissions the user
// gives new folders.
bool creaCartella(const std::string &percorso, std::string *errore = nullptr);
// Makes a new folder of a name not yet taken: `prefisso` followed by six
// letters and digits, readable by its owner only. `percorso` gets its path
// (on failure, the name last tried).
bool creaCartellaUnica(const std::string &prefisso, std::string &percorso, std::string *errore = nullptr);
// Gives a folder the permissions the user gives new folders (those of
// creaCartella).
void impostaPermessiCartellaNuova(const std::string &cartella);
// Makes the names made, renamed and removed in a folder durable. False,
// with the reason, when the system could not confirm it (a file system that
// cannot flush folders at all counts as confirmed).
bool sincronizzaCartella(const std::string &cartella, std::string *errore = nullptr);
// Sets the last change of an entry to now.
bool aggiornaDataModifica(const std::string &percorso);
// Creates an empty file, or empties the one there (a marker whose
// presence is what counts). Not told to the observer below: it is no step
// of a save.
bool creaFileVuoto(const std::string &percorso);

// The path with links, "." and ".." resolved; "" when it cannot be (it
// does not exist).
std::string percorsoReale(const std::string &percorso);
// The path of the running program's file; "" when it cannot be read.
std::string percorsoEseguibile();
// The folder the process was started in (no trailing "/"); "" when it
// cannot be read.
std::string cartellaCorrente();

// ---- what watches the disk ----
// The changes the platform makes on the disk and its flushes of folders
// pass by here. The program sets no observer; a test sets one to follow
// every step of a command on the disk (and stop the process at any of
// them) or to make the disk refuse a flush.
class OsservatoreDisco
{
public:
    virtual ~OsservatoreDisco() = default;
    // After each change: a removal, a rename, a new folder, a file put in
    // place by SaveFile or SalvataggioGruppo, a file unpacked or an archive
    // begun by the zip helpers; with the path changed.
    virtual void modificato(const std::string &percorso) = 0;
    // Before each flush of a folder: an error number makes the flush fail
    // with it, as on a disk that reports it; 0 lets it run.
    virtual int erroreSincronizzazione(const std::string &/*cartella*/) { return 0; }
};
// Puts `o` in place of the observer (null: none) and returns the one it
// replaces; `o` must outlive its use.
OsservatoreDisco *impostaOsservatoreDisco(OsservatoreDisco *o);
// Tells the observer of a change made elsewhere in the platform.
void modificaFatta(const std::string &percorso);
