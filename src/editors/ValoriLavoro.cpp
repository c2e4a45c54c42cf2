/*
 * Gives the dialog, the report and the job's save one view of the characteristic values. The
 * values come from the bytes accepted by the dialog and held by the conditions list, or else from
 * "current.krt", and riallineaValori then moves them to the conditions' current positions.
 * accettaValori only codes the values and parks them in the list. preparaSalvataggioValori is the
 * only step here that writes "current.krt", and it does so through the job's group save. Every
 * read goes through decodifica, so each path applies the same two checks.
 */
#include "editors/ValoriLavoro.h"

#include "base/ContestoLavoro.h"
#include "editors/GrigliaValoriCaratt.h"
#include "model/GestCondizioni2.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SalvataggioGruppo.h"

namespace {

// The values of the file's bytes, as the dialog and the report take them.
bool decodifica(std::string_view dati, ValoriCaratteristici &v, std::string &errore)
{
    // The second check runs only when the bytes decoded, so it always sees counts that match the
    // values held.
    return leggiValoriCaratteristici(dati, v, &errore) && controllaValoriCaratteristici(v, errore);
}

// True when condition c has a value other than 0 in any section; c must be below numCondizioni,
// which the caller checks first.
bool qualcheValore(const ValoriCaratteristici &v, int c)
{
    for (int s = 0; s < v.numSezioni; ++s)
        for (int j = 0; j < v.numCaratt; ++j)
            if (v.valore(s, c, j) != 0.0)
                return true;
    return false;
}

} // namespace

std::string percorsoValoriCorrenti(const ContestoLavoro &contesto)
{
    return contesto.cartellaLavoro() + kFileValoriCorrenti;
}

StatoValori valoriLavoro(const ContestoLavoro &contesto, const GestCondizioni2 &condizioni, ValoriCaratteristici &v,
                         std::string &errore)
{
    // Reading into a local leaves `v` untouched on every failure; only the success path moves into
    // it.
    ValoriCaratteristici letti;
    // Values waiting in the list come before the file, since they are what the next save will
    // write.
    if (const std::string *inAttesa = condizioni.valoriInAttesa()) {
        if (!decodifica(*inAttesa, letti, errore))
            return StatoValori::illeggibili; // cannot happen: the dialog coded them
    } else {
        std::string dati;
        switch (leggiFileEsistente(percorsoValoriCorrenti(contesto), dati, &errore)) {
        case LetturaFile::assente: return StatoValori::assenti;
        case LetturaFile::illeggibile: return StatoValori::illeggibili;
        case LetturaFile::letto: break;
        }
        if (!decodifica(dati, letti, errore))
            return StatoValori::illeggibili;
    }
    riallineaValori(letti, condizioni.posizioniValori());
    v = std::move(letti);
    return StatoValori::letti;
}

// Example: with posizioni {2, -1, 0} and two old conditions, the count becomes 3; position 0 asks
// for old 2, which is out of range, and stays 0; position 1 stays 0; position 2 takes old 0.
void riallineaValori(ValoriCaratteristici &v, const std::vector<int> &posizioni)
{
    if (posizioni.empty())
        return;
    // A full copy is needed because dimensiona resizes `valori` in place while the reads still use
    // the old layout; sections and values per condition are kept.
    const ValoriCaratteristici vecchi = v;
    v.numCondizioni = std::int32_t(posizioni.size());
    v.dimensiona();
    for (int c = 0; c < v.numCondizioni; ++c) {
        const int o = posizioni[std::size_t(c)];
        if (o < 0 || o >= vecchi.numCondizioni)
            continue;
        for (int s = 0; s < v.numSezioni; ++s)
            for (int j = 0; j < v.numCaratt; ++j)
                v.valore(s, c, j) = vecchi.valore(s, o, j);
    }
}

// Nothing reaches the disk here; when coding fails, the list keeps whatever it was waiting with
// before.
bool accettaValori(GestCondizioni2 &condizioni, const ValoriCaratteristici &v)
{
    std::string dati;
    if (!scriviValoriCaratteristici(v, dati))
        return false;
    condizioni.impostaValoriInAttesa(std::move(dati));
    return true;
}

bool preparaSalvataggioValori(const ContestoLavoro &contesto, const GestCondizioni2 &condizioni,
                              SalvataggioGruppo &salvataggio)
{
    const std::string *inAttesa = condizioni.valoriInAttesa();
    // No accepted values and no moves: the file, whatever its state, is left alone.
    if (!inAttesa && condizioni.posizioniValori().empty())
        return true;
    const std::string percorso = percorsoValoriCorrenti(contesto);
    std::string vecchi, motivo;
    ValoriCaratteristici v;
    switch (leggiFileEsistente(percorso, vecchi, &motivo)) {
    case LetturaFile::assente:
        // No file and only moves: there is nothing to move. With accepted values, the save creates
        // the file.
        if (!inAttesa)
            return true;
        break;
    // The whole group save stops, so nothing is written on top of a file that could not be read.
    case LetturaFile::illeggibile: return salvataggio.interrompi(percorso, motivo);
    case LetturaFile::letto:
        if (!decodifica(vecchi, v, motivo)) {
            // No values to move: it stays as it is, unless accepted values
            // replace it, and then only beside a copy of it.
            if (!inAttesa)
                return true;
            if (!salvataggio.scrivi(GestElemBase2::nomeCopiaDanneggiato(percorso), vecchi))
                return false;
        }
        break;
    }
    // Accepted values replace whatever came from the file; the file's values are used only when
    // none wait.
    if (inAttesa && !decodifica(*inAttesa, v, motivo))
        return salvataggio.interrompi(percorso, motivo);
    // The conditions' moves apply to whichever source `v` now holds before it is coded again.
    riallineaValori(v, condizioni.posizioniValori());
    std::string dati;
    if (!scriviValoriCaratteristici(v, dati))
        return salvataggio.interrompi(percorso, "dati non validi");
    return salvataggio.scrivi(percorso, dati);
}

std::string avvisoValoriEliminati(const ContestoLavoro &contesto, const GestCondizioni2 &condizioni,
                                  const std::vector<int> &eliminate, const std::vector<std::string> &nomi)
{
    ValoriCaratteristici v;
    std::string errore;
    // valoriLavoro also sees values still waiting in the list; any state other than letti gives no
    // warning.
    if (valoriLavoro(contesto, condizioni, v, errore) != StatoValori::letti)
        return {};
    std::string elenco;
    // Positions and names are paired by index, stopping at the shorter list; positions past the
    // values' count are skipped.
    for (std::size_t k = 0; k < eliminate.size() && k < nomi.size(); ++k)
        if (eliminate[k] < v.numCondizioni && qualcheValore(v, eliminate[k]))
            elenco += (elenco.empty() ? "" : ", ") + cp1252ToUtf8(nomi[k]);
    if (elenco.empty())
        return {};
    return formatta("I valori caratteristici delle condizioni eliminate (%s) sono stati tolti.", elenco);
}
