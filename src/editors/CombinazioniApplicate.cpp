#include "editors/CombinazioniApplicate.h"

#include "base/ContestoLavoro.h"
#include "editors/ContaValori.h"
#include "model/DatiCombiGlob.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

namespace {
constexpr std::size_t kMassimoFile = std::size_t(1) << 31;
// The most blocks a method writes (limit states with a seismic variant).
constexpr std::size_t kMassimoBlocchi = 6;
} // namespace

std::vector<int> blocchiCombinazioniApplicate(std::int32_t metodo, std::int32_t formulaSismica)
{
    std::vector<int> b{DatiCombiGlob::SLU, DatiCombiGlob::RARA, DatiCombiGlob::FREQUENTE,
                       DatiCombiGlob::QUASI_PERMANENTE};
    if (metodo == TENSIONI_AMMISSIBILI)
        return b;
    if (formulaSismica != 0)
        b.push_back(DatiCombiGlob::SLD);
    b.push_back(DatiCombiGlob::ECCEZIONALE);
    return b;
}

bool leggiCombinazioniApplicate(std::string_view dati, CombinazioniApplicate &c, std::string *errore)
{
    RecordReader r(dati);
    CombinazioniApplicate letti;
    letti.numCaratt = r.int32();
    letti.numSezioni = r.int32();
    if (!r.ok() || letti.numCaratt < 0 || letti.numSezioni < 0) {
        if (errore)
            *errore = r.ok() ? formatta("numeri non validi (%d valori, %d sezioni)", letti.numCaratt,
                                        letti.numSezioni)
                             : std::string("file troppo corto");
        return false;
    }
    while (!r.atEnd()) {
        // A block may be as short as its count: without this bound every 4
        // bytes of a damaged file would become a block of its own.
        if (letti.blocchi.size() == kMassimoBlocchi) {
            if (errore)
                *errore = formatta("il file contiene più di %d blocchi", int(kMassimoBlocchi));
            return false;
        }
        BloccoApplicate b;
        b.conta = r.int32();
        std::size_t n = 0;
        if (!r.ok() || !contaValori({b.conta, letti.numSezioni, letti.numCaratt}, r.remaining(), n)) {
            if (errore)
                *errore = formatta("blocco %d incompleto", int(letti.blocchi.size()) + 1);
            return false;
        }
        b.valori.resize(n);
        for (double &x : b.valori)
            x = r.float64();
        letti.blocchi.push_back(std::move(b));
    }
    c = std::move(letti);
    return true;
}

bool leggiFileCombinazioniApplicate(const std::string &percorso, CombinazioniApplicate &c, std::string *errore)
{
    std::string dati;
    if (!readWholeFile(percorso, dati, errore, kMassimoFile))
        return false;
    return leggiCombinazioniApplicate(dati, c, errore);
}

bool scriviCombinazioniApplicate(const CombinazioniApplicate &c, std::string &dati)
{
    RecordWriter w;
    w.int32(c.numCaratt);
    w.int32(c.numSezioni);
    for (const BloccoApplicate &b : c.blocchi) {
        std::size_t n = 0;
        if (!contaValori({b.conta, c.numSezioni, c.numCaratt}, b.valori.size() * 8, n) || n != b.valori.size())
            return false;
        w.int32(b.conta);
        for (double x : b.valori)
            w.float64(x);
    }
    dati = std::move(w.data());
    return true;
}

bool scriviFileCombinazioniApplicate(const std::string &percorso, const CombinazioniApplicate &c,
                                     std::string *errore)
{
    std::string dati;
    if (!scriviCombinazioniApplicate(c, dati)) {
        if (errore)
            *errore = "dati non validi";
        return false;
    }
    return scriviFileSicuro(percorso, dati, errore);
}
