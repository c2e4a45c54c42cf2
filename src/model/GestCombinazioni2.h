#pragma once
// A list of combinations with its list code: 0 SLU, 1 SLE rare,
// 2 SLE frequent, 3 SLE quasi-permanent, 4 SLD, 5 SLU accidental,
// 6 allowable stresses. The list knows the job's conditions, whose number
// is the number of coefficients of each record.

#include "model/Combinazione2.h"
#include "model/GestElemBase2.h"

#include <cstdint>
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
    // Refuses a stream that is not a whole number of records of the current
    // number of conditions: the list stays empty and the result is 0.
    int leggiStreamNew(RecordReader *stream) override;
    int scriviStreamNew(RecordWriter *stream) override;
    // As the base, and a refused file is told to the user (20026 and the path).
    int leggiFileNew(const std::string &percorso = {}) override;

    // Does the stream hold whole records only, for n conditions?
    static bool recordInteri(const RecordReader &stream, int n);

    int numeroCondizioni() const;
    const GestCondizioni2 *condizioniLavoro() const { return m_condizioni; }
    ElementiLista<Combinazione2> combinazioni() const { return ElementiLista<Combinazione2>(primo()); }
    Combinazione2 *nuovaCombinazione() { return static_cast<Combinazione2 *>(getNewPoint()); }

    // After the condition list was rebuilt: moves every combination's
    // coefficients (and favourable flags) to the conditions' new positions,
    // matching the old names exactly; a new or renamed condition gets 0.
    void riallineaCondizioni(const std::vector<std::string> &vecchiNomi, int vecchiConta);

    std::int32_t codiceLista;

private:
    const GestCondizioni2 *m_condizioni;
};
