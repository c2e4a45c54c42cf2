#pragma once
// A list of combinations with its list code: 0 SLU, 1 SLE rare,
// 2 SLE frequent, 3 SLE quasi-permanent, 4 SLD, 5 SLU accidental,
// 6 allowable stresses. The list knows the job's conditions, whose number
// is the number of coefficients of each record.
//
// The list keeps its combinations row by row in flat arrays: the
// coefficients of row p are the `larghezza()` doubles from p * larghezza();
// IDs, seismic flags and reserved fields are arrays beside them, and the
// favourable flags (set only by the generation) one more array of the same
// shape, made the first time one is set. A position is a row; the list owns
// every row, and callers reach them through views (Combinazione2.h).
// Rows are in ascending ID order as insertions keep them (ties: a new row
// goes before its equals), unless accoda() put one out of order.

#include "model/ArrayPiatto.h"
#include "model/Combinazione2.h"
#include "model/ListaFile.h"
#include "model/ParametriGenerazione.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GestCondizioni2;

enum CodiceLista : std::int32_t {
    LISTA_SLU = 0,
    LISTA_SLE_RARA = 1,
    LISTA_SLE_FREQUENTE = 2,
    LISTA_SLE_QUASI_PERMANENTE = 3,
    LISTA_SLD = 4,
    LISTA_SLU_ECCEZIONALE = 5,
    LISTA_TENSIONI_AMMISSIBILI = 6,
};

class GestCombinazioni2 : public ListaFile
{
public:
    GestCombinazioni2(ContestoLavoro &contesto, const GestCondizioni2 *condizioni, std::int32_t codice);
    ~GestCombinazioni2() override;

    // The most combinations a list of this program holds (the ceiling of a
    // generation): a larger file was not made by it.
    static constexpr std::int64_t kMassimoCombinazioni = 1000000;

    // ---- rows ----
    bool isVuota() const { return m_id.empty(); }
    int contaElementi() const { return int(m_id.size()); }
    bool listaVuota() const override { return isVuota(); }
    void svuotaLista() override { eliminaTutti(); }

    Combinazione2 combinazione(int posizione) { return Combinazione2(*this, posizione); }
    VistaCombinazione combinazione(int posizione) const { return VistaCombinazione(*this, posizione); }
    // The position of the first row with that ID, -1 when none.
    int posizioneID(std::int32_t id) const;

    std::int32_t id(int p) const { return m_id[std::size_t(p)]; }
    double coeff(int p, int i) const
    {
        return i >= 0 && i < m_larghezza ? m_coeff[std::size_t(p) * std::size_t(m_larghezza) + std::size_t(i)] : 0.0;
    }
    std::uint8_t favorevole(int p, int i) const
    {
        return i >= 0 && i < m_larghezza && !m_favorevoli.empty()
                   ? m_favorevoli[std::size_t(p) * std::size_t(m_larghezza) + std::size_t(i)]
                   : 0;
    }
    // Positions from 50 on are ignored; a position past the row's width
    // widens every row.
    void setCoeff(int p, int i, double v);
    void setFavorevole(int p, int i, std::uint8_t v);
    std::uint8_t sismica(int p) const { return m_sismica[std::size_t(p)]; }
    void setSismica(int p, std::uint8_t v) { m_sismica[std::size_t(p)] = v; }
    std::uint8_t riservato(int p) const { return m_riservato[std::size_t(p)]; }
    void setRiservato(int p, std::uint8_t v) { m_riservato[std::size_t(p)] = v; }
    std::int32_t riservatoInt(int p) const { return m_riservatoInt[std::size_t(p)]; }
    void setRiservatoInt(int p, std::int32_t v) { m_riservatoInt[std::size_t(p)] = v; }
    // Coefficients kept per row (at least the job's conditions once a row
    // was added after they were made, at most 50).
    int larghezza() const { return m_larghezza; }
    const double *riga(int p) const { return m_coeff.data() + std::size_t(p) * std::size_t(m_larghezza); }
    double *rigaModificabile(int p) { return m_coeff.data() + std::size_t(p) * std::size_t(m_larghezza); }
    // The favourable flags of row p (larghezza() of them), none while no
    // row has one set.
    std::uint8_t *favorevoliRiga(int p)
    {
        return m_favorevoli.empty() ? nullptr : m_favorevoli.data() + std::size_t(p) * std::size_t(m_larghezza);
    }

    // A new row of zero coefficients with that ID, in ID order (before the
    // rows of the same ID): its position, or -1 when the ID is refused (0
    // or less, or above kIDMassimo).
    int inserisci(std::int32_t id);
    // A new row of zero coefficients at the end whatever its ID; -1 refused
    // as by inserisci.
    int accoda(std::int32_t id);
    // A new row at the end, copy of row `p` of `sorgente` (its first n
    // coefficients and favourable flags; seismic flag and reserved fields 0).
    int accodaCopia(std::int32_t id, const GestCombinazioni2 &sorgente, int p, int n);
    // Gives row p another ID (refused, false, for one that inserisci
    // refuses); the row stays where it is.
    bool impostaID(int p, std::int32_t id);
    void elimina(int posizione);
    // Removes every row whose entry is not 0, keeping the order of the rest.
    void eliminaSegnate(const std::vector<std::uint8_t> &segnate);
    void eliminaTutti();
    // Every row of another list, as it is there (IDs, flags, order).
    void copiaRigheDa(const GestCombinazioni2 &altra);
    // The rows of the two lists exchanged, without copying them.
    void scambiaRigheCon(GestCombinazioni2 &altra);
    // Keeps the first `conta` rows.
    void tronca(int conta);
    // Room for `righe` rows in all (nothing changes that a view sees): a
    // list whose length is known ahead grows without moving its rows.
    void riserva(std::size_t righe) { riservaRighe(righe); }
    // IDs 1..m along the list.
    void rinumera();
    // Exchange the whole row at the 1-based position with the previous
    // (spostaSu) or the next (spostaGiu) one; IDs stay with the positions.
    void spostaSu(int posizione);
    void spostaGiu(int posizione);
    std::int32_t idMassimo() const { return m_idMassimo; }
    // Grows with every change of the rows, the IDs or the order.
    std::uint64_t revisione() const { return m_revisione; }
    // Checks the arrays against each other (tests).
    bool verificaCoerenza() const;

    // Ranges over the rows as views.
    template<typename Lista, typename Vista> class Righe
    {
    public:
        class iterator
        {
        public:
            iterator(Lista *l, int p) : m_l(l), m_p(p) {}
            Vista operator*() const { return Vista(*m_l, m_p); }
            iterator &operator++()
            {
                ++m_p;
                return *this;
            }
            bool operator!=(const iterator &o) const { return m_p != o.m_p; }
            bool operator==(const iterator &o) const { return m_p == o.m_p; }

        private:
            Lista *m_l;
            int m_p;
        };
        explicit Righe(Lista &l) : m_l(&l) {}
        iterator begin() const { return iterator(m_l, 0); }
        iterator end() const { return iterator(m_l, m_l->contaElementi()); }

    private:
        Lista *m_l;
    };
    Righe<GestCombinazioni2, Combinazione2> combinazioni() { return Righe<GestCombinazioni2, Combinazione2>(*this); }
    Righe<const GestCombinazioni2, VistaCombinazione> combinazioni() const
    {
        return Righe<const GestCombinazioni2, VistaCombinazione>(*this);
    }

    // ---- files ----
    // Reads a stream of records of the current number of conditions.
    //  - A stream whose records fit another number of conditions better
    //    (written for it) is refused (esitoStream rifiutato): the list stays
    //    empty and the result is 0.
    //  - A stream of more than kMassimoCombinazioni records (or a file
    //    larger than that many can fill) is refused too, with its reason.
    //  - A stream that fits but is cut short in its last record, or holds
    //    further on a record of a version this program does not know (a
    //    damaged file), gives the whole records before that point
    //    (esitoStream danneggiato).
    //  - A record whose ID is out of bounds ends the list there (see
    //    idMassimoLettura); one of ID 0 or less is dropped.
    // The rows are put in ID order (equal IDs keep the order of the file).
    int leggiStreamNew(RecordReader *stream) override;
    int scriviStreamNew(RecordWriter *stream) override;
    // A list whose IDs its file cannot carry (the largest above both
    // kIDMassimoFile and the number of combinations: the reader would take
    // the stream for one out of step) is written with the positions as IDs,
    // 1..m in its order. After that save was put in place the list takes
    // those IDs too, so that the job holds what its file holds: true when it
    // did (`idMassimoPrima` gets its largest ID before), for the caller to
    // tell the user.
    bool prendiNumeriSalvati(std::int32_t *idMassimoPrima = nullptr);
    // As the base, and a refused file is told to the user (20026 and the path).
    int leggiFileNew(const std::string &percorso = {}) override;
    std::uintmax_t dimensioneMassimaFile() const override;
    std::string motivoFileTroppoGrande() const override;

    // How a stream's records fit n conditions:
    //  - intero: whole records of version 124 or 125 to its very end;
    //  - troncato: such records, then the start of one that the stream cuts;
    //  - nonAdatto: a record begins with anything but the version 124 or 125
    //    (written for another number of conditions, or damaged there).
    // `interi` receives the number of whole records, `fine` the offset
    // where they end.
    enum class Adattamento { intero, troncato, nonAdatto };
    static Adattamento esaminaRecord(const RecordReader &stream, int n, std::size_t *interi = nullptr,
                                     std::size_t *fine = nullptr);
    // The number of conditions that a stream that does not fit n (as `a`,
    // after `interi` whole records) was written for, -1 when none: one for
    // which it is whole (but a stream of n's records cut to the length of
    // one record of another number is only cut, also one shorter than a
    // record of n), or one of which it holds more whole records, at least
    // two, before its cut.
    static int scrittoPerAltreCondizioni(const RecordReader &stream, int n, Adattamento a, std::size_t interi);
    // The number of conditions the last stream read was written for, when
    // it was refused for that (else -1).
    int condizioniScritte() const { return m_condizioniScritte; }
    // While a stream is read: an ID up to the larger of kIDMassimoFile and
    // the number of whole records in the stream, so that every list this
    // class writes reads back whole.
    std::int32_t idMassimoLettura() const override { return m_idMassimoLettura; }

    int numeroCondizioni() const;
    const GestCondizioni2 *condizioniLavoro() const { return m_condizioni; }

    // After the condition list was rebuilt: every combination's coefficient
    // (and favourable flag) at the new position i becomes the one of the
    // old position origine[i], or 0 where that is -1 (a new condition).
    // True when a coefficient other than 0 of an old position that no new
    // one takes (a condition deleted) was dropped.
    bool riallineaCondizioni(const std::vector<int> &origine, int vecchiConta);
    // The same, each new condition taking the old position of exactly its
    // name (0 when there is none).
    void riallineaCondizioni(const std::vector<std::string> &vecchiNomi, int vecchiConta);

    // ---- the post steps of the automatic generation ----
    // On a stage list: every combination in which two active conditions
    // that may not act together both have a coefficient is split (a copy
    // without the later one goes to the end of the list, the combination
    // itself loses the earlier one) until no such pair is left; then, with
    // the job's option opzioneG1G2Insieme, a combination whose active G1
    // and G2 conditions are not all favourable or all unfavourable goes.
    // False, the list left half split, when a split would take it past
    // `massimo` combinations (none: no bound).
    bool applicaContemporaneita(const MatriceContemporaneita &matrice, const FlagCondizioni &flag,
                                const TipiCondizioni &tipi, std::int64_t massimo = -1);
    // Appends a copy of every combination of the source (coefficients and
    // favourable flags; seismic flag 0), each with the ID one above the
    // largest of this list. `avviso` is called now and then during the
    // append of a long list (never for one of up to 65,536 rows).
    void aggiungiCopie(const GestCombinazioni2 &sorgente, const std::function<void()> &avviso = {});
    // The same for a source that is emptied right after.
    void trasferisciDa(GestCombinazioni2 &sorgente, const std::function<void()> &avviso = {});
    // Renumbers the list 1..m, then removes every combination that a later
    // one equals and every empty one (RicercaDoppie.h); `conta` gets how
    // many went. The survivors keep their order and their new IDs.
    // `avviso` is called now and then on a long list (segnaDoppieENulle).
    void eliminaDoppie(std::int32_t &conta, const std::function<void()> &avviso = {});
    // The seismic flag of every combination: set when a condition of a
    // seismic kind (Ex, Ey, Ez, Etx, Ety) has a coefficient other than 0.
    void marcaSismiche();

    // Bytes the list keeps per combination (its arrays' share).
    std::size_t bytePerCombinazione() const;

    std::int32_t codiceLista;

protected:
    LetturaFile leggiDalFile(const std::string &percorso, std::string &motivo, int &esito) override;
    bool scriviNelSalvataggio(SalvataggioGruppo &salvataggio, const std::string &percorso) override;

private:
    friend class LettoreCombinazioni;
    // Every row `larghezza` coefficients wide (at most 50).
    void allarga(int larghezza);
    void reimpostaLarghezza(int larghezza);
    // Room for one more row at position p (shifting the rest); its fields 0.
    void apriRiga(int p, std::int32_t id);
    void riservaRighe(std::size_t righe);
    void accodaRigheDa(const GestCombinazioni2 &sorgente, int q, int fine, int n);
    void notaOrdine(int p);
    void ricalcolaMassimo();
    void scambia(int a, int b);
    // The rows just read (in file order) put in ID order.
    void ordinaLetti();
    // After the records were read and examined (`a`, `interi` whole
    // records; `altre` the number of conditions it was written for, -1
    // none): the refusals, the IDs' bounds, the order. The reading's result.
    int concludi(Adattamento a, std::size_t interi, int altre);
    // The record of row p with the given ID, n coefficients.
    void scriviRecord(char *out, int p, std::int32_t id, int n) const;

    const GestCondizioni2 *m_condizioni;
    int m_larghezza = 0;
    ArrayPiatto<double> m_coeff;
    ArrayPiatto<std::uint8_t> m_favorevoli; // empty until one is set
    ArrayPiatto<std::int32_t> m_id;
    ArrayPiatto<std::uint8_t> m_sismica;
    ArrayPiatto<std::uint8_t> m_riservato;
    ArrayPiatto<std::int32_t> m_riservatoInt;
    std::int32_t m_idMassimo = 0;
    bool m_ordineID = true;
    std::uint64_t m_revisione = 0;
    std::int32_t m_idMassimoLettura = kIDMassimoFile;
    int m_condizioniScritte = -1;
    // The revision of the rows that the last save wrote with the positions
    // as IDs, and their largest ID then.
    std::optional<std::uint64_t> m_salvataPerPosizione;
    std::int32_t m_idMassimoSalvato = 0;
};

// ---- the views ----
inline std::int32_t VistaCombinazione::id() const { return m_lista->id(m_posizione); }
inline double VistaCombinazione::coeff(int i) const { return m_lista->coeff(m_posizione, i); }
inline std::uint8_t VistaCombinazione::favorevole(int i) const { return m_lista->favorevole(m_posizione, i); }
inline std::uint8_t VistaCombinazione::sismica() const { return m_lista->sismica(m_posizione); }
inline std::uint8_t VistaCombinazione::riservato() const { return m_lista->riservato(m_posizione); }
inline std::int32_t VistaCombinazione::riservatoInt() const { return m_lista->riservatoInt(m_posizione); }
inline int VistaCombinazione::numeroCoefficienti() const { return m_lista->larghezza(); }
inline const double *VistaCombinazione::coefficienti() const { return m_lista->riga(m_posizione); }
inline void Combinazione2::setCoeff(int i, double v) const { lista().setCoeff(m_posizione, i, v); }
inline void Combinazione2::setFavorevole(int i, std::uint8_t v) const { lista().setFavorevole(m_posizione, i, v); }
inline void Combinazione2::setSismica(std::uint8_t v) const { lista().setSismica(m_posizione, v); }
inline void Combinazione2::setRiservato(std::uint8_t v) const { lista().setRiservato(m_posizione, v); }
inline void Combinazione2::setRiservatoInt(std::int32_t v) const { lista().setRiservatoInt(m_posizione, v); }
