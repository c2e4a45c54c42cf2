#pragma once
// What every list of the job shares about its file ("dati.<ext>" in the
// work folder, the library "LibDefault.<ext>" as the fall-back), whatever
// the list keeps in memory: reading with damage detection, the state of
// each file of the work folder the list could not take whole, and saving
// without losing any of it. The chained lists (GestElemBase2) and the flat
// combination lists (GestCombinazioni2) derive from it.
//
// A file of the work folder that the list could not take whole is
// remembered (statoFile) so that saving loses nothing of it:
//  - one that is there but cannot be read (permissions, a folder in its
//    place, an I/O error), or that the list refused (rifiutato, see the
//    derived lists), is left untouched at save while the list is empty;
//  - one whose records stop before its end (cut short, or damaged further
//    on: danneggiato) gives the records before that point;
//  - one read whole but not as it was written (a list that had to put its
//    elements in order, say) is told and kept aside as a damaged one;
//  - the first save that writes over a refused or damaged file first keeps
//    a copy of it beside it, "<file>.danneggiato" (or "<file>.danneggiato2",
//    ... when that name is taken).
// The reader tells the user, naming the file (leggiFileNew).

#include "platform/RecordCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ContestoLavoro;
class SalvataggioGruppo;

class ListaFile
{
public:
    // The largest ID a list accepts at all.
    static constexpr std::int32_t kIDMassimo = 10000000;
    // The largest ID a record read from a file may carry (see
    // idMassimoLettura): a larger one means the stream is out of step, and
    // the list ends there.
    static constexpr std::int32_t kIDMassimoFile = 100000;

    explicit ListaFile(ContestoLavoro &contesto) : m_contesto(contesto) {}
    virtual ~ListaFile() = default;
    ListaFile(const ListaFile &) = delete;
    ListaFile &operator=(const ListaFile &) = delete;

    ContestoLavoro &contesto() const { return m_contesto; }

    // ---- what a kind of list supplies ----
    virtual bool listaVuota() const = 0;
    virtual void svuotaLista() = 0;
    // Empties the list and reads the records of a stream (none: -1); how the
    // stream ended is left in esitoStream().
    virtual int leggiStreamNew(RecordReader *stream) = 0;
    // Appends every element's record (nothing when there is no stream).
    virtual int scriviStreamNew(RecordWriter *stream) = 0;

    // ---- files ----
    // An empty path stands for "<work folder>dati.<ext>".
    // 1 written; 0 not written (message 10317 with the path; an existing
    // file is left as it was).
    virtual int scriviFileNew(const std::string &percorso = {});
    // 1 when the list holds at least one element afterwards, -1 when the
    // file is missing or holds no whole record, 0 when it is there but
    // cannot be read or the list refused it; the list is emptied first. A
    // file that was not taken whole is told to the user (messaggioLettura).
    virtual int leggiFileNew(const std::string &percorso = {});
    // The same, telling the user nothing.
    int leggiFileSenzaAvvisi(const std::string &percorso = {});

    // The largest file the list takes: a larger one is refused unread
    // (motivoFileTroppoGrande tells why).
    virtual std::uintmax_t dimensioneMassimaFile() const { return std::uintmax_t(1) << 31; }
    virtual std::string motivoFileTroppoGrande() const { return "il file è troppo grande"; }

    // The largest ID a record of the stream being read may carry; a larger
    // one means the stream is out of step and ends the list. kIDMassimoFile
    // unless a list knows better.
    virtual std::int32_t idMassimoLettura() const { return kIDMassimoFile; }

    // What is known of a file of the work folder from the last reading of
    // it by this list (integro for any other file).
    enum class StatoFile {
        integro,     // read whole, missing, or written since
        illeggibile, // there but not readable: kept while the list is empty
        rifiutato,   // refused by the list: kept while the list is empty, then copied before overwritten
        danneggiato, // records read up to a damage: copied before overwritten
    };
    StatoFile statoFile(const std::string &percorso) const;
    // Sets what is known of a file of the work folder (a list that refuses
    // a file without reading it).
    void impostaStatoFile(const std::string &percorso, StatoFile stato);
    // A new job: no file of the work folder is held back any more.
    void dimenticaStatiFile() { m_statiFile.clear(); }
    // True when saving leaves the file as it is: unreadable or refused at
    // the last reading, and the list still empty.
    bool fileDaConservare(const std::string &percorso) const;
    // The file's new content into a save of the job (nothing when the file
    // is kept; a damaged file's copy first). False when the save failed.
    bool preparaSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso = {});
    // After the save was put in place: the file is the list's own again.
    void salvataggioRiuscito(const std::string &percorso = {});
    // The message for the last reading of `percorso` that did not take the
    // file whole (empty when there is nothing to say).
    std::string messaggioLettura(const std::string &percorso) const;
    // "<file>.danneggiato", or the first of "<file>.danneggiato2", ... that
    // is not taken.
    static std::string nomeCopiaDanneggiato(const std::string &percorso);
    // The copy already made that is byte for byte the file (its content
    // `dati` when given); empty when none is. A file that stays refused
    // across openings is not copied again at each save.
    static std::string copiaUguale(const std::string &percorso, const std::string *dati = nullptr);
    // Into `salvataggio`, before the save writes over the damaged file
    // `percorso` (read up to `massimo` bytes): a copy of it beside it, unless
    // one is there already. A file that is gone needs none; one that cannot
    // be read fails the save with the reason. False when the save failed.
    static bool conservaCopiaDanneggiata(SalvataggioGruppo &salvataggio, const std::string &percorso,
                                         std::size_t massimo);
    // The copy that a save keeps of the file: the one already made, else
    // the next free name.
    static std::string nomeCopiaDelFile(const std::string &percorso);

    std::string percorsoFile() const;       // "<work folder>dati.<ext>"
    std::string percorsoLibDefault() const; // "<library folder>LibDefault.<ext>"
    const std::string &estensione() const { return m_estensione; }
    const std::string &titolo() const { return m_titolo; }
    void setTitolo(std::string t) { m_titolo = std::move(t); }

    // How the last stream read ended.
    enum class EsitoStream {
        intero,      // every byte read into elements
        danneggiato, // the records stopped before the end of the stream
        rifiutato,   // refused by the list (nothing kept)
    };
    EsitoStream esitoStream() const { return m_esitoStream; }

protected:
    void setEstensione(std::string_view ext) { m_estensione = std::string(ext.substr(0, 3)); }
    void impostaEsitoStream(EsitoStream e)
    {
        m_esitoStream = e;
        if (e != EsitoStream::rifiutato)
            m_motivoRifiuto.clear();
    }
    // The stream is refused (esitoStream rifiutato) for a reason the reader
    // tells, naming the file (messaggioLettura); the list stays empty.
    void rifiutaStream(std::string motivo)
    {
        svuotaLista();
        m_esitoStream = EsitoStream::rifiutato;
        m_motivoRifiuto = std::move(motivo);
    }
    // Where and why the records of the stream stopped, when a record was
    // refused rather than cut short; the reader adds it to its message.
    void impostaDettaglioDanno(std::string dettaglio) { m_dettaglioDanno = std::move(dettaglio); }
    // What the list had to change in a stream it read whole (a sentence);
    // the reader tells it, and the file is kept aside at its first overwrite.
    void impostaNotaStream(std::string nota) { m_notaStream = std::move(nota); }
    // How many records the last stream read gave the list.
    void impostaRecordLetti(std::size_t n) { m_recordLetti = n; }

    // Reads the existing file `percorso` into the list (leggiStreamNew over
    // its whole content unless a list reads it its own way); `motivo` gets
    // why it could not be read.
    virtual LetturaFile leggiDalFile(const std::string &percorso, std::string &motivo, int &esito);
    // Writes the list's file into the save (its whole stream, unless a list
    // writes it its own way).
    virtual bool scriviNelSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso);

private:
    // The name of a file of the work folder (empty for any other path).
    std::string nomeNelLavoro(const std::string &percorso) const;

    ContestoLavoro &m_contesto;
    std::string m_titolo;
    std::string m_estensione;
    // Files of the work folder (by name) not taken whole at their last reading.
    std::vector<std::pair<std::string, StatoFile>> m_statiFile;
    EsitoStream m_esitoStream = EsitoStream::intero;
    std::string m_motivoRifiuto;
    std::string m_dettaglioDanno;
    std::string m_notaStream;
    std::size_t m_recordLetti = 0;
    // The last reading of a file: where, how, and how far.
    struct UltimaLettura
    {
        std::string percorso;
        LetturaFile lettura = LetturaFile::assente;
        std::string motivo;
        EsitoStream esito = EsitoStream::intero;
        std::size_t record = 0;
        std::string rifiuto; // why the list refused it, when it tells
        std::string dettaglio; // where and why its records stopped
        std::string nota;      // what the list changed in it
    } m_ultimaLettura;
};
