#pragma once
// What an export tells the user once it has written its files: the status
// bar names the files and their folder, so the user knows where to look.

#include <string>
#include <vector>

// "Esportazione completata: scritto il file ponte.txt nella cartella
// /lavori/" or, for several files, "... scritti 3 file (ponte_1.mgx ...
// ponte_3.mgx) nella cartella /lavori/". Empty when nothing was written.
std::string testoEsportazioneScritta(const std::vector<std::string> &scritti);
// Shows that text in the status bar; nothing when no file was written.
void segnalaEsportazione(const std::vector<std::string> &scritti);
