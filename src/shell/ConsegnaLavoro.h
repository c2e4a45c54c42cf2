#pragma once
// The hand-over of a job to the copy of the program that already runs on a
// program folder: opening a ".cmb" from the file manager while the program
// runs starts a second copy, which finds the folder locked, hands the path
// to the running copy through a local socket and ends. The running copy
// comes to the front and opens the job as its Open command does, once no
// dialog or command of its own is under way. A start without a path only
// brings the running copy to the front.
//
// Here the GUI-free rules: the socket's name, the message and when a
// handed-over job may be opened.

#include <cstddef>
#include <string>
#include <string_view>

// The local socket of the copy that runs on `cartellaProgramma`: in the
// user's runtime folder when there is one ("<runtime>/fulcra-<key>.sock"),
// else a name of this user's ("fulcra-<uid>-<key>", which Qt places in the
// temporary folder). The key follows from the program folder (its real
// path), so each data folder has a socket of its own.
std::string nomeCanaleIstanza(const std::string &cartellaProgramma, const std::string &cartellaRuntime,
                              unsigned long uid);

// The message that hands over a document (empty: only come to the front):
// "FULCRA/1 <bytes>\n" then the path's bytes.
std::string messaggioConsegna(const std::string &documento);
// The longest message accepted, and the answer of the running copy once it
// has taken the message.
inline constexpr std::size_t kMessaggioConsegnaMassimo = 8192;
inline constexpr std::string_view kRispostaConsegna = "OK\n";

enum class LetturaConsegna { Incompleta, Valida, NonValida };
// Reads a message as far as it has arrived: Incompleta while bytes are
// missing, Valida with the path in `documento`, NonValida for anything
// else (another header, a wrong length, extra bytes, a NUL, too long).
LetturaConsegna leggiMessaggioConsegna(std::string_view dati, std::string &documento);

// True when the socket at `percorso` belongs to the user `uid`. A second
// copy hands its path only to a socket of its own user: where the socket
// lies in a folder that others can write (no runtime folder), another user
// could have taken the name first.
bool canaleDellUtente(const std::string &percorso, unsigned long uid);

// A handed-over job is opened only when the window has started and the
// user is not in a dialog, in a command or in an auto-save.
bool consegnaEseguibile(bool avviata, bool finestraModale, int comandiInCorso, bool salvataggioInCorso);
