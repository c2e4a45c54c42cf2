/*
 * Reads the torsion mode of a job's combinations from their coefficients, and stores it as an
 * 8-byte record. esamina gives each condition the kind of its load type, looked up by name, then
 * scans every combination of every list for seismic coefficients and for ones on Etx or Ety;
 * modoDalleCombinazioni and contieneCombinazioniSismiche both build on that scan.
 */
#include "model/ModoTorsione.h"

#include "model/DurataCarico.h"
#include "model/GestCombinazioni2.h"
#include "model/GestCondizioni2.h"
#include "model/GestTipoCondiz.h"
#include "platform/RecordCodec.h"

#include <cmath>

namespace {

// A coefficient that counts when the combination is applied.
constexpr double kCoefficienteMinimo = 0.001;

struct EsameListe
{
    bool sismiche = false;
    bool conTorsione = false;
};

// Coefficient i belongs to the i-th condition of condizioni(), so `tipi` follows that order; a
// type name not found gives CARICO_NON_DEFINITO. The scan stops at the first combination with
// torsion, since sismiche is then already true.
EsameListe esamina(const std::vector<const GestCombinazioni2 *> &liste, const GestCondizioni2 &condizioni)
{
    // The kinds by the load types' names, as they stand now.
    std::vector<std::int32_t> tipi;
    for (const Condizione2 *c : condizioni.condizioni()) {
        const TipoCondiz *t = condizioni.tipologie().cercaTipo(c->nomeTipo);
        tipi.push_back(t ? t->tipo : CARICO_NON_DEFINITO);
    }
    EsameListe e;
    for (const GestCombinazioni2 *l : liste) {
        for (const VistaCombinazione k : l->combinazioni()) {
            bool sismica = false, torsione = false;
            for (std::size_t i = 0; i < tipi.size(); ++i) {
                // A coefficient under 0.001 in size does not count: 0.0005 on Ex leaves the
                // combination non-seismic.
                if (!tipoSismico(tipi[i]) || std::fabs(k.coeff(int(i))) < kCoefficienteMinimo)
                    continue;
                sismica = true;
                torsione = torsione || tipi[i] == CARICO_ETX || tipi[i] == CARICO_ETY;
            }
            e.sismiche = e.sismiche || sismica;
            if (torsione) {
                e.conTorsione = true;
                return e;
            }
        }
    }
    return e;
}

constexpr std::int32_t kVersioneFile = 1;

} // namespace

ModoTorsione modoDalleCombinazioni(const std::vector<const GestCombinazioni2 *> &liste,
                                   const GestCondizioni2 &condizioni)
{
    const EsameListe e = esamina(liste, condizioni);
    if (e.conTorsione)
        return ModoTorsione::NEI_COEFFICIENTI;
    // Separate is inferred only when seismic combinations exist and some condition is of type Etx
    // or Ety; otherwise nothing can be told.
    bool torsioni = false;
    for (const Condizione2 *c : condizioni.condizioni()) {
        const TipoCondiz *t = condizioni.tipologie().cercaTipo(c->nomeTipo);
        torsioni = torsioni || (t && (t->tipo == CARICO_ETX || t->tipo == CARICO_ETY));
    }
    if (e.sismiche && torsioni)
        return ModoTorsione::SEPARATA;
    return ModoTorsione::NON_REGISTRATO;
}

bool contieneCombinazioniSismiche(const std::vector<const GestCombinazioni2 *> &liste,
                                  const GestCondizioni2 &condizioni)
{
    return esamina(liste, condizioni).sismiche;
}

const char *testoOpzioneTorsione(bool neiCoefficienti) { return neiCoefficienti ? "attiva" : "disattivata"; }

std::string codificaModoTorsione(ModoTorsione modo)
{
    RecordWriter w;
    w.int32(kVersioneFile);
    w.int32(std::int32_t(modo));
    return std::move(w.data());
}

bool decodificaModoTorsione(std::string_view dati, ModoTorsione &modo)
{
    modo = ModoTorsione::NON_REGISTRATO;
    // Checking the exact size rejects a longer file with a valid start; `modo` was set first, so
    // every false return leaves it NON_REGISTRATO.
    if (dati.size() != kDimensioneFileModoTorsione)
        return false;
    RecordReader r(dati);
    const std::int32_t versione = r.int32();
    const std::int32_t valore = r.int32();
    if (!r.ok() || versione != kVersioneFile)
        return false;
    // A value outside the three modes is rejected, not cast.
    switch (valore) {
    case std::int32_t(ModoTorsione::NON_REGISTRATO): return true;
    case std::int32_t(ModoTorsione::SEPARATA): modo = ModoTorsione::SEPARATA; return true;
    case std::int32_t(ModoTorsione::NEI_COEFFICIENTI): modo = ModoTorsione::NEI_COEFFICIENTI; return true;
    default: return false;
    }
}
