/*
 * Maps the general options to the dialog's choices and numeric fields, and back again. The enum
 * indexes both the limits table and the switches that read and write each field. The small
 * predicates decide which controls are enabled.
 */
#include "jobs/OpzioniGenerali.h"

#include "base/Messaggi.h"
#include "platform/Formato.h"

#include <algorithm>

namespace {
constexpr std::size_t kCampoPercorso = 256;
constexpr std::uint16_t kPercorsoEditorTroppoLungo = 20803;
}

const LimitiCampo &limitiCampoOpzioni(CampoOpzioniGenerali campo)
{
    // Rows follow the enum's order, so a field's value is its row, and campo must be below
    // NUM_CAMPI_OPZIONI_GENERALI. The last column counts digits: 1000000 needs 7.
    static const LimitiCampo limiti[NUM_CAMPI_OPZIONI_GENERALI] = {
        {0, 50, 2},         // left margin
        {0, 1000, 4},       // lines per page
        {0, 1000, 4},       // first page
        {0, 1000, 3},       // page-number margin
        {0, 10000, 5},      // auto-save minutes
        {1, 1000, 5},       // backups
        {100, 1000000, 7},  // combination limit
    };
    return limiti[campo];
}

// The first four fields, up to and including the page-number margin, are the hidden ones.
bool campoOpzioniNascosto(CampoOpzioniGenerali campo) { return campo <= CAMPO_MARGINE_NUMERO_PAGINA; }

std::int32_t valoreCampoOpzioni(const OpzioniProgramma &o, CampoOpzioniGenerali campo)
{
    std::int32_t v = 0;
    switch (campo) {
    case CAMPO_MARGINE_SINISTRO: v = o.margineSinistro; break;
    case CAMPO_RIGHE_PAGINA: v = o.righePerPagina; break;
    case CAMPO_PRIMA_PAGINA: v = o.primaPagina; break;
    case CAMPO_MARGINE_NUMERO_PAGINA: v = o.margineNumeroPagina; break;
    case CAMPO_MINUTI_SALVATAGGIO: v = o.minutiSalvataggio; break;
    case CAMPO_NUM_MAX_BACKUP: v = o.numMaxBackup; break;
    case CAMPO_LIMITE_COMBINAZIONI: v = o.limiteCombinazioni; break;
    case NUM_CAMPI_OPZIONI_GENERALI: break;
    }
    if (campoOpzioniNascosto(campo)) {
        const LimitiCampo &l = limitiCampoOpzioni(campo);
        // A hidden field is clamped, so 2000 lines per page shows as 1000; visible fields show
        // whatever value is stored.
        v = std::clamp(v, static_cast<std::int32_t>(l.minimo), static_cast<std::int32_t>(l.massimo));
    }
    return v;
}

void impostaCampoOpzioni(OpzioniProgramma &o, CampoOpzioniGenerali campo, std::int32_t v)
{
    switch (campo) {
    case CAMPO_MARGINE_SINISTRO: o.margineSinistro = v; break;
    case CAMPO_RIGHE_PAGINA: o.righePerPagina = v; break;
    case CAMPO_PRIMA_PAGINA: o.primaPagina = v; break;
    case CAMPO_MARGINE_NUMERO_PAGINA: o.margineNumeroPagina = v; break;
    case CAMPO_MINUTI_SALVATAGGIO: o.minutiSalvataggio = v; break;
    case CAMPO_NUM_MAX_BACKUP: o.numMaxBackup = v; break;
    case CAMPO_LIMITE_COMBINAZIONI: o.limiteCombinazioni = v; break;
    case NUM_CAMPI_OPZIONI_GENERALI: break;
    }
}

SceltaOpzioniGenerali sceltaDaOpzioni(const OpzioniProgramma &o)
{
    SceltaOpzioniGenerali s;
    s.indiceUnita = o.unitaForza == 1 ? 0 : 1;
    s.indiceUnitaTensioni = o.unitaTensioni != 0 ? 1 : 0;
    // Any editor kind but 3 picks index 1, which opzioniDaScelta writes back as 2, so kind 5
    // returns as 2.
    s.indiceEditor = o.tipoEditor == 3 ? 0 : 1;
    // Copied as stored; opzioniDaScelta turns any nonzero index into 1.
    s.indicePagine = o.numeraPagine;
    s.coeffTorsione = o.coeffTorsione != 0;
    s.percorsoEditor = o.percorsoEditor;
    return s;
}

void opzioniDaScelta(const SceltaOpzioniGenerali &s, OpzioniProgramma &o)
{
    o.unitaForza = s.indiceUnita == 0 ? 1 : 0;
    o.unitaTensioni = s.indiceUnitaTensioni != 0 ? 1 : 0;
    o.tipoEditor = s.indiceEditor == 0 ? 3 : 2;
    o.numeraPagine = s.indicePagine != 0 ? 1 : 0;
    o.coeffTorsione = s.coeffTorsione ? 1 : 0;
    o.percorsoEditor = s.percorsoEditor;
}

bool percorsoEditorAbilitato(int indiceEditor) { return indiceEditor == 1; }
bool unitaTensioniAbilitata(int indiceUnita) { return indiceUnita == 1; }
bool campiPaginaAbilitati(int indicePagine) { return indicePagine == 1; }

int intervalloSalvataggioMs(std::int32_t minuti)
{
    if (minuti <= 0)
        return 0;
    // The product is taken in 64 bits and capped: 40000 minutes would be 2400000000 ms, so the
    // timer gets 2147483647.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t(minuti) * 60000, 2147483647));
}

bool percorsoEditorValido(const std::string &percorso, std::string &errore)
{
    // Bytes are counted, not characters: up to 255 bytes fit, leaving room for a terminator, and
    // the message names that 255.
    if (percorso.size() < kCampoPercorso)
        return true;
    errore = caricaStringa(kPercorsoEditorTroppoLungo, int(kCampoPercorso - 1));
    return false;
}
