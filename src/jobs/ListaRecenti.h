#pragma once
// The recent jobs: at most eleven document paths, most recent first, kept in
// "List_Prec.cm2" in the program folder and offered in the reopen menu.
// Paths are compared exactly (file names on Linux keep their case). The
// untitled job never enters the list, nor does a path longer than a record
// can hold.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxRecenti = 11;
constexpr int kMaxVociRiapri = 10;
// One record of the list file; a path keeps room for its terminator and
// one more byte, as the file's readers expect.
constexpr std::size_t kRecordRecente = 256;
constexpr std::size_t kMaxPercorsoRecente = 254;

class ListaRecenti
{
public:
    // Mode 1 puts the path first, mode 0 removes it. Returns 1 when the
    // list must be written, 0 (nothing changed) for the untitled job or a
    // path too long for a record.
    int aggiorna(const std::string &percorso, int modo);

    int numRecenti() const { return int(m_voci.size()); }
    const std::vector<std::string> &voci() const { return m_voci; }
    // Entry n, 1 = most recent; empty outside the list.
    std::string voce(int n) const;
    void svuota() { m_voci.clear(); }

    // The file's bytes: the int16 count, then one 256-byte record per entry.
    std::string codifica() const;
    // Reads the bytes: a count outside 1..11 gives an empty list; entries
    // whose file no longer exists are dropped, the others keep their order.
    void decodifica(std::string_view dati);
    // "List_Prec.cm2" in the program folder; a missing file gives an empty
    // list; a failure to write is not reported.
    void leggi(const std::string &cartellaProgramma);
    bool scrivi(const std::string &cartellaProgramma) const;

private:
    std::vector<std::string> m_voci;
};

// One of the eleven reopen items.
struct VoceRiapri
{
    int tag = 0;          // 1..11: the entry it opens
    bool visibile = false;
    bool abilitata = false;
    std::string testo;    // caption, with "&" doubled where it stands for itself
};

// The reopen items: every entry but the open job, numbered 1..10 in list
// order; the rest hidden.
std::array<VoceRiapri, kMaxRecenti> vociMenuRiapri(const ListaRecenti &lista, const std::string &percorsoDocumento);

// A text shown in a menu caption as it is ("&" doubled).
std::string testoPerMenu(std::string_view testo);

// True when the base name of the path is the untitled job's name, in any
// letter case.
bool nomeSenzanome(std::string_view nome);
bool percorsoSenzanome(std::string_view percorso);

// The main window's title, the same at every moment: "<name>[*] (<folder>)
// - <SHORT NAME> - Ver. <major>.<minor>", and "<name>[*] - <SHORT NAME> -
// Ver. <major>.<minor>" for the untitled job. "[*]" is where the window
// shows its unsaved-changes mark (Qt's windowModified).
std::string titoloFinestra(std::string_view nomeBreve, const std::string &percorsoDocumento, bool senzaNome);
