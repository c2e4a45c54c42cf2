#pragma once
// A list of combinations with its list code: 0 SLU, 1 SLE rare,
// 2 SLE frequent, 3 SLE quasi-permanent, 4 SLD, 5 SLU accidental,
// 6 allowable stresses. The list knows the job's conditions, whose number
// is the number of coefficients of each record.

#include "model/Combinazione2.h"
#include "model/GestElemBase2.h"
#include "model/ParametriGenerazione.h"

#include <cstdint>
#include <functional>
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

class GestCombinazioni2 : public GestElemBase2
{
public:
    GestCombinazioni2(ContestoLavoro &contesto, const GestCondizioni2 *condizioni, std::int32_t codice);
    ~GestCombinazioni2() override;

    ElemBase2 *getNewPoint() override;
    // The most combinations a list of this program holds (the ceiling of a
    // generation): a larger file was not made by it.
    static constexpr std::int64_t kMassimoCombinazioni = 1000000;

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
    int leggiStreamNew(RecordReader *stream) override;
    int scriviStreamNew(RecordWriter *stream) override;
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
    // one record of another number is only cut), or one of which it holds
    // more whole records, at least two, before its cut.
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
    ElementiLista<Combinazione2> combinazioni() const { return ElementiLista<Combinazione2>(primo()); }
    Combinazione2 *nuovaCombinazione() { return static_cast<Combinazione2 *>(getNewPoint()); }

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
    // largest of this list.
    void aggiungiCopie(const GestCombinazioni2 &sorgente);
    // The same for a source that is emptied right after: its combinations
    // are moved over instead of copied.
    void trasferisciDa(GestCombinazioni2 &sorgente);
    // Renumbers the list 1..m, then removes every combination that a later
    // one equals and every empty one (RicercaDoppie.h); `conta` gets how
    // many went. The survivors keep their order and their new IDs.
    void eliminaDoppie(std::int32_t &conta);
    // As above; those of the first `testa` positions that go are taken out
    // whole into `messeDaParte` (the caller owns them) instead of deleted.
    // Returns how many of the first `testa` stay. `avviso` is called now
    // and then on a long list (segnaDoppieENulle).
    int eliminaDoppie(std::int32_t &conta, int testa, std::vector<Combinazione2 *> &messeDaParte,
                      const std::function<void()> &avviso = {});
    // The seismic flag of every combination: set when a condition of a
    // seismic kind (Ex, Ey, Ez, Etx, Ety) has a coefficient other than 0.
    void marcaSismiche();

    std::int32_t codiceLista;

private:
    const GestCondizioni2 *m_condizioni;
    std::int32_t m_idMassimoLettura = kIDMassimoFile;
    int m_condizioniScritte = -1;
};
