#include "model/DatiCombiGlob.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/GestCondizioni2.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"

#include <sys/stat.h>

namespace {
// Files in the order they are read and written, by list.
constexpr int kOrdineFile[DatiCombiGlob::kNumeroListe] = {
    DatiCombiGlob::SLU, DatiCombiGlob::RARA, DatiCombiGlob::FREQUENTE,
    DatiCombiGlob::QUASI_PERMANENTE, DatiCombiGlob::SLD, DatiCombiGlob::ECCEZIONALE};
} // namespace

DatiCombiGlob::DatiCombiGlob(ContestoLavoro &contesto, const GestCondizioni2 &condizioni)
    : BaseFile(contesto, "xel"), m_condizioni(condizioni)
{
    // The first list gets 6 until the method is known.
    const std::int32_t codici[kNumeroListe] = {LISTA_TENSIONI_AMMISSIBILI, LISTA_SLE_RARA,
                                               LISTA_SLE_QUASI_PERMANENTE, LISTA_SLE_FREQUENTE,
                                               LISTA_SLD, LISTA_SLU_ECCEZIONALE};
    for (int l = 0; l < kNumeroListe; ++l)
        m_liste[std::size_t(l)] = std::make_unique<GestCombinazioni2>(contesto, &condizioni, codici[l]);
}

DatiCombiGlob::~DatiCombiGlob() = default;

void DatiCombiGlob::setMetodo(std::int32_t metodo)
{
    m_metodo = metodo;
    if (metodo == STATI_LIMITE)
        slu().codiceLista = LISTA_SLU;
    else if (metodo == TENSIONI_AMMISSIBILI)
        slu().codiceLista = LISTA_TENSIONI_AMMISSIBILI;
}

const char *DatiCombiGlob::estensioneLista(int l)
{
    static const char *const ext[kNumeroListe] = {"xeu", "xer", "xeq", "xef", "xed", "xee"};
    return l >= 0 && l < kNumeroListe ? ext[l] : "";
}

std::string DatiCombiGlob::percorsoLista(int l) const
{
    return formatta("%s%s.%s", contesto().cartellaLavoro, testoStringa(10575), estensioneLista(l));
}

void DatiCombiGlob::eliminaTutte()
{
    for (auto &l : m_liste)
        l->eliminaTutti();
    m_rifiutata.fill(false);
}

int DatiCombiGlob::leggiDati()
{
    std::string rifiutati;
    m_rifiutata.fill(false);
    for (int l : kOrdineFile) {
        GestCombinazioni2 &g = lista(l);
        const std::string p = percorsoLista(l);
        struct stat st;
        std::string dati;
        if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !readWholeFile(p, dati)) {
            g.eliminaTutti();
            continue;
        }
        bool rifiutata;
        if (m_condizioni.fileRifiutato() && !dati.empty()) {
            g.eliminaTutti(); // records of conditions the job could not open
            rifiutata = true;
        } else {
            RecordReader r(dati);
            rifiutata = g.leggiStreamNew(&r) == 0;
        }
        if (rifiutata) {
            rifiutati += "\n" + p;
            m_rifiutata[std::size_t(l)] = true;
        }
    }
    if (rifiutati.empty())
        return 1;
    mostraTesto(testoStringa(20026) + rifiutati, titoloErrore(), MB_OK | MB_ICONHAND);
    return 0;
}

int DatiCombiGlob::scriviDati()
{
    int risultato = 1;
    for (int l : kOrdineFile) {
        if (m_rifiutata[std::size_t(l)] && lista(l).isVuota())
            continue;
        if (lista(l).scriviFileNew(percorsoLista(l)) != 1)
            risultato = 0;
        else
            m_rifiutata[std::size_t(l)] = false;
    }
    return risultato;
}
