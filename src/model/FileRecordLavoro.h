#pragma once
// A file of the work folder that holds one small record of this program
// (the job record "dati.cm2", the mode the lists were made in
// "torsione.cm2"): how its last reading went, what the user is told of it,
// and the save that writes over it. As for the lists' files (ListaFile.h):
//  - a file that is there but cannot be read is told, and left as it is at
//    save while there is nothing to record in it;
//  - a file that is not, or not only, a record of this program (cut short,
//    longer than its record, values this program does not write: damaged)
//    is told, naming it, and the first save that writes over it keeps a
//    copy of it beside it, "<file>.danneggiato" (or the next free name).
// Only the start of the file is read: a damaged file of any size costs no
// more than its record. The caller decodes the record and says whether the
// file is damaged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class SalvataggioGruppo;

class FileRecordLavoro
{
public:
    enum class Stato {
        assente,     // no file (or nothing read yet)
        letto,       // read, and taken whole
        danneggiato, // read, but not a whole record of this program
        illeggibile, // there, but not readable
    };

    // Reads the start of the file, at most `massimo` bytes, into `inizio`;
    // dimensione() tells how large the file is. assente, letto or
    // illeggibile (the caller then calls segnaDanneggiato when it must).
    Stato leggi(const std::string &percorso, std::string &inizio, std::size_t massimo);
    // The file just read is damaged (see above).
    void segnaDanneggiato();
    // A new job, or a file the job no longer has: nothing held back.
    void dimentica();

    Stato stato() const { return m_stato; }
    const std::string &percorso() const { return m_percorso; }
    std::uintmax_t dimensione() const { return m_dimensione; }

    // What the user is told of the last reading, empty when there is
    // nothing to say: for a damaged file `danno` (which names it) and the
    // copy that the save keeps; for one that cannot be read, why; then
    // `conseguenza`, what the program does instead.
    std::string messaggio(const std::string &danno, const std::string &conseguenza = {}) const;

    // The file's new content into a save of the job (`percorso`, the
    // file's place). `registra` false: the content records nothing, so no
    // file is made where there is none, and one that could not be read is
    // left as it is. A damaged file read there is copied beside it first,
    // in pieces (not when such a copy is there already). False when the
    // save failed.
    bool preparaSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso, std::string_view contenuto,
                            bool registra = true);
    // After the save was put in place: a file it wrote is the program's own.
    void salvataggioRiuscito(const std::string &percorso);

private:
    bool copiaDanneggiato(SalvataggioGruppo &salvataggio) const;

    std::string m_percorso;
    Stato m_stato = Stato::assente;
    std::uintmax_t m_dimensione = 0;
    std::string m_motivo;
    bool m_scritto = false; // by the save being made
};
