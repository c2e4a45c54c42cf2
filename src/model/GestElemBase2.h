#pragma once
// A list of named, numbered elements: 1-based IDs, an ID index for direct
// lookup, lookup by name without regard to case, and the list's file as a
// plain stream of versioned records ("dati.<ext>" in the work folder, the
// library "LibDefault.<ext>" as the fall-back).
//
// The elements form one chain, in ascending ID order (ties: a new element
// goes before its equals) or, for lists sorted by name, in name order. The
// list owns them.
// Derived lists supply the element factory (getNewPoint) and the elements
// their record reader and writer.
//
// Reading never trusts the file: the whole file is read through a
// bounds-checked reader, a record that cannot be read whole ends the list
// (the records before it are kept), and an ID is checked before the index
// is sized for it. The records read are put in the chain in one go, in
// O(n log n) whatever the order of their IDs; records of equal keys keep
// the order of the file, so that a save and a reading give back the list
// as it was.
//
// A file of the work folder that the list could not take whole is
// remembered (statoFile) so that saving loses nothing of it:
//  - one that is there but cannot be read (permissions, a folder in its
//    place, an I/O error), or that the list refused (rifiutato, see the
//    derived lists), is left untouched at save while the list is empty;
//  - one whose records stop before its end (cut short, or damaged further
//    on: danneggiato) gives the records before that point;
//  - the first save that writes over a refused or damaged file first keeps
//    a copy of it beside it, "<file>.danneggiato" (or "<file>.danneggiato2",
//    ... when that name is taken).
// The reader tells the user, naming the file (leggiFileNew).

#include "model/ElemBase2.h"
#include "platform/RecordCodec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ContestoLavoro;
class SalvataggioGruppo;

// Range over the elements of a list, typed for the derived lists.
template<typename T> class ElementiLista
{
public:
    class iterator
    {
    public:
        explicit iterator(ElemBase2 *e) : m_e(e) {}
        T *operator*() const { return static_cast<T *>(m_e); }
        iterator &operator++()
        {
            m_e = m_e->successivo();
            return *this;
        }
        bool operator!=(const iterator &o) const { return m_e != o.m_e; }
        bool operator==(const iterator &o) const { return m_e == o.m_e; }

    private:
        ElemBase2 *m_e;
    };
    explicit ElementiLista(ElemBase2 *primo) : m_primo(primo) {}
    iterator begin() const { return iterator(m_primo); }
    iterator end() const { return iterator(nullptr); }

private:
    ElemBase2 *m_primo;
};

class GestElemBase2
{
public:
    static constexpr std::int32_t kPassoIndice = 50;
    // The largest ID a list accepts at all: the index never grows past it.
    static constexpr std::int32_t kIDMassimo = 10000000;
    // The largest ID a record read from a file may carry (see
    // idMassimoLettura): a larger one means the stream is out of step, and
    // the list ends there.
    static constexpr std::int32_t kIDMassimoFile = 100000;

    explicit GestElemBase2(ContestoLavoro &contesto);
    virtual ~GestElemBase2();
    GestElemBase2(const GestElemBase2 &) = delete;
    GestElemBase2 &operator=(const GestElemBase2 &) = delete;

    ContestoLavoro &contesto() const { return m_contesto; }

    // ---- files ----
    // An empty path stands for "<work folder>dati.<ext>".
    // Older "Var" stream: -1 missing file, 0 a refused record, 1 read.
    virtual int leggiFile(const std::string &percorso = {});
    // 1 written; 0 not written (message 10317 with the path; an existing
    // file is left as it was).
    virtual int scriviFile(const std::string &percorso = {});
    virtual int scriviFileNew(const std::string &percorso = {});
    // 1 when the list holds at least one element afterwards, -1 when the
    // file is missing or holds no whole record, 0 when it is there but
    // cannot be read or the list refused it; the list is emptied first. A
    // file that was not taken whole is told to the user (messaggioLettura).
    virtual int leggiFileNew(const std::string &percorso = {});
    // The same, telling the user nothing.
    int leggiFileSenzaAvvisi(const std::string &percorso = {});
    // Empties the list and reads the records of a stream (none: -1); how the
    // stream ended is left in esitoStream().
    virtual int leggiStreamNew(RecordReader *stream);
    // Appends every element's record (nothing when there is no stream).
    virtual int scriviStreamNew(RecordWriter *stream);

    // The largest file the list takes: a larger one is refused unread
    // (motivoFileTroppoGrande tells why).
    virtual std::uintmax_t dimensioneMassimaFile() const { return std::uintmax_t(1) << 31; }
    virtual std::string motivoFileTroppoGrande() const { return "il file è troppo grande"; }

    // The largest ID a record of the stream being read may carry; a larger
    // one means the stream is out of step and ends the list. kIDMassimoFile
    // unless a list knows better.
    virtual std::int32_t idMassimoLettura() const { return kIDMassimoFile; }

    virtual ElemBase2 *getElID(std::int32_t id) const;
    virtual ElemBase2 *getNewPoint();
    virtual std::int32_t getIDElCorrente() const;
    virtual int scriviDatiStandard();
    virtual int leggiDatiStandard();
    virtual int controllaStandard();

    // ---- chain and index ----
    // 1 inserted; 0 refused (ID of 0 or less, or above kIDMassimo): the
    // caller still owns a refused element.
    int insertEl(ElemBase2 *el);
    int insertElID(ElemBase2 *el);
    void insertElNome(ElemBase2 *el);
    void insertElDopo(ElemBase2 *el, std::string_view nome);
    void aggiornaIndice(ElemBase2 *el);

    ElemBase2 *cercaNome(std::string_view nome) const;
    bool eliminaNome(std::string_view nome);
    bool eliminaID(std::int32_t id);
    bool eliminaEl(ElemBase2 *el);
    void eliminaTutti();
    // Takes an element of this list out of the chain and the index without
    // deleting it; the caller owns it from then on (none: not in this list).
    ElemBase2 *staccaEl(ElemBase2 *el);
    // Links an element at the end of the chain whatever its ID (used to put
    // back elements taken out with staccaEl in their old order); 0 refused
    // as by insertElID.
    int accodaEl(ElemBase2 *el);

    std::int32_t primoIDLibero() const;
    void rinumera();
    // Exchange the whole element at the 1-based position with the previous
    // (spostaSu) or the next (spostaGiu) one; IDs stay with the positions.
    void spostaSu(int posizione);
    void spostaGiu(int posizione);

    bool isVuota() const { return m_conta == 0; }
    int contaElementi() const { return m_conta; }
    ElemBase2 *primo() const { return m_primo; }
    ElemBase2 *ultimo() const { return m_ultimo; }
    // The element at a 1-based position, or none.
    ElemBase2 *elementoInPosizione(int posizione) const;
    ElementiLista<ElemBase2> elementi() const { return ElementiLista<ElemBase2>(m_primo); }

    // ---- the list's files ----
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
    // The copy that a save keeps of the file: the one already made, else
    // the next free name.
    static std::string nomeCopiaDelFile(const std::string &percorso);

    int salva();
    // 1 read; else the result of caricaLibDefault.
    int carica();
    // 1 read; 0 there is no library file (the list is left as it was; a
    // shipped library that cannot be copied to the user's is reported).
    int caricaLibDefault();
    std::string percorsoFile() const;       // "<work folder>dati.<ext>"
    std::string percorsoLibDefault() const; // "<library folder>LibDefault.<ext>"
    // True when the list's extension is one of the other archive kinds that
    // keep the older "Var" format.
    bool usaFormatoVar() const;

    // ---- state ----
    std::int32_t idMassimo() const { return m_idMassimo; }
    std::int32_t capacitaIndice() const { return std::int32_t(m_indice.size()); }
    bool ordinataPerNome() const { return m_ordinataPerNome; }
    void setOrdinataPerNome(bool s) { m_ordinataPerNome = s; }
    const std::string &estensione() const { return m_estensione; }
    const std::string &titolo() const { return m_titolo; }
    void setTitolo(std::string t) { m_titolo = std::move(t); }
    // Grows with every change of the chain, the IDs or the order, so that a
    // reference kept elsewhere can tell that it must be looked up again.
    std::uint64_t revisione() const { return m_revisione; }

    // Checks the chain and the index against each other (tests).
    bool verificaCoerenza() const;

    // How the last stream read ended.
    enum class EsitoStream {
        intero,      // every byte read into elements
        danneggiato, // the records stopped before the end of the stream
        rifiutato,   // refused by the list (nothing kept)
    };
    EsitoStream esitoStream() const { return m_esitoStream; }

protected:
    void setEstensione(std::string_view ext) { m_estensione = std::string(ext.substr(0, 3)); }
    // Reads whole records of `stream` into the list (which the caller has
    // emptied); stops after `massimo` elements when massimo > 0 and tells it
    // through `oltreMassimo`. Sets esitoStream (intero or danneggiato) and
    // recordLetti.
    void leggiRecord(RecordReader &stream, int massimo = 0, bool *oltreMassimo = nullptr);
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
        eliminaTutti();
        m_esitoStream = EsitoStream::rifiutato;
        m_motivoRifiuto = std::move(motivo);
    }
    // Reads a whole file; false when missing or unreadable.
    static bool leggiTutto(const std::string &percorso, std::string &dati);
    // Writes the bytes safely; on failure shows 10317 with the path.
    static int scriviTutto(const std::string &percorso, const std::string &dati);

private:
    // The elements read, into the empty list in one go: the chain that
    // inserting them one by one with insertEl gives, in O(n log n). Those
    // insertEl would refuse are deleted; their number is returned.
    std::size_t inserisciLetti(std::vector<ElemBase2 *> &letti);
    // The name of a file of the work folder (empty for any other path).
    std::string nomeNelLavoro(const std::string &percorso) const;
    std::string datiFile();

    void collegaPrima(ElemBase2 *el, ElemBase2 *prima);
    void notaOrdine(const ElemBase2 *el);
    void collegaDopo(ElemBase2 *el, ElemBase2 *dopo);
    void scollega(ElemBase2 *el);
    void rimuovi(ElemBase2 *el);
    void togliDallIndice(ElemBase2 *el);
    void aggiornaMassimoDopo(std::int32_t idTolto);
    void registraNellIndice(ElemBase2 *el);
    void ricostruisciIndice(std::size_t capacita);
    void scambia(ElemBase2 *a, ElemBase2 *b);

    ContestoLavoro &m_contesto;
    ElemBase2 *m_primo = nullptr;
    ElemBase2 *m_ultimo = nullptr;
    std::int32_t m_conta = 0;
    std::int32_t m_idMassimo = 0;
    bool m_ordinataPerNome = false;
    // Entry ID-1: the element with that ID, or none; m_quanti counts the
    // elements of the chain that carry each ID, so that removing one of two
    // elements with the same ID leaves the other findable.
    std::vector<ElemBase2 *> m_indice;
    std::vector<std::int32_t> m_quanti;
    std::string m_titolo;
    std::string m_estensione;
    std::uint64_t m_revisione = 0;
    // True while the chain is in ascending ID order (then an element with a
    // larger ID than the last one is simply appended).
    bool m_ordineID = true;

    // Files of the work folder (by name) not taken whole at their last reading.
    std::vector<std::pair<std::string, StatoFile>> m_statiFile;
    EsitoStream m_esitoStream = EsitoStream::intero;
    std::string m_motivoRifiuto;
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
    } m_ultimaLettura;
};

// Case-insensitive comparison of names (ASCII letters, as the program
// always compared them).
int confrontaNomi(std::string_view a, std::string_view b);
bool nomiUguali(std::string_view a, std::string_view b);
