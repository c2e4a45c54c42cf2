#include "model/GestCombinazioni2.h"

#include "model/GestCondizioni2.h"
#include "platform/RecordCodec.h"
#include "shell/Messaggi.h"

#include <algorithm>

GestCombinazioni2::GestCombinazioni2(ContestoLavoro &contesto, const GestCondizioni2 *condizioni,
                                     std::int32_t codice)
    : GestElemBase2(contesto), codiceLista(codice), m_condizioni(condizioni)
{
    setEstensione("cmb");
}

GestCombinazioni2::~GestCombinazioni2() = default;

ElemBase2 *GestCombinazioni2::getNewPoint() { return new Combinazione2(this); }

int GestCombinazioni2::numeroCondizioni() const
{
    if (!m_condizioni)
        return 0;
    return std::min(m_condizioni->contaElementi(), int(Combinazione2::kMassimoCoefficienti));
}

bool GestCombinazioni2::recordInteri(const RecordReader &stream, int n)
{
    RecordReader r = stream;
    while (!r.atEnd()) {
        const std::size_t inizio = r.pos();
        const std::int32_t versione = r.int32();
        if (!r.ok())
            return false;
        const std::size_t dim = 17 + std::size_t(n) * (versione == 124 ? 4 : 8);
        r.seek(inizio);
        r.skip(dim);
        if (!r.ok())
            return false;
    }
    return true;
}

int GestCombinazioni2::leggiStreamNew(RecordReader *stream)
{
    eliminaTutti();
    if (!stream)
        return -1;
    if (!recordInteri(*stream, numeroCondizioni()))
        return 0;
    leggiRecord(*stream);
    return contaElementi() > 0 ? 1 : -1;
}

int GestCombinazioni2::scriviStreamNew(RecordWriter *stream)
{
    if (stream)
        stream->data().reserve(stream->size() +
                               std::size_t(contaElementi()) * (17 + 8 * std::size_t(numeroCondizioni())));
    return GestElemBase2::scriviStreamNew(stream);
}

int GestCombinazioni2::leggiFileNew(const std::string &percorso)
{
    const std::string p = percorso.empty() ? percorsoFile() : percorso;
    const int r = GestElemBase2::leggiFileNew(p);
    if (r == 0)
        mostraTesto(testoStringa(20026) + "\n" + p, titoloErrore(), MB_OK | MB_ICONHAND);
    return r;
}

void GestCombinazioni2::riallineaCondizioni(const std::vector<std::string> &vecchiNomi, int vecchiConta)
{
    vecchiConta = std::clamp(vecchiConta, 0, int(std::min<std::size_t>(vecchiNomi.size(), 50)));
    const std::vector<std::string> nuovi = m_condizioni ? m_condizioni->nomi() : std::vector<std::string>();
    const int n = std::min(int(nuovi.size()), int(Combinazione2::kMassimoCoefficienti));
    // Each new position takes the first old position of the same name.
    std::vector<int> origine(std::size_t(n), -1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < vecchiConta; ++j)
            if (vecchiNomi[std::size_t(j)] == nuovi[std::size_t(i)]) {
                origine[std::size_t(i)] = j;
                break;
            }
    double coeff[Combinazione2::kMassimoCoefficienti];
    std::uint8_t fav[Combinazione2::kMassimoCoefficienti];
    for (Combinazione2 *c : combinazioni()) {
        for (int j = 0; j < vecchiConta; ++j) {
            coeff[j] = c->coeff(j);
            fav[j] = c->favorevole(j);
        }
        if (c->numeroCoefficienti() < n)
            c->ridimensiona(n);
        for (int i = 0; i < n; ++i) {
            const int j = origine[std::size_t(i)];
            if (j >= 0) {
                c->setCoeff(i, coeff[j]);
                c->setFavorevole(i, fav[j]);
            } else {
                c->setCoeff(i, 0.0);
            }
        }
    }
}
