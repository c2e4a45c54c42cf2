/*
 * Maps the load-type editor's fields onto a TipoCondiz's factors, works out from kind, method and
 * code which fields are shown, and carries out OK. confermaTipoCondiz runs controllaTipoCondiz,
 * then applicaTipoCondiz on the working copy, then copies the copy into the edited type. The check
 * and the store both derive the same AspettoTipoCondiz, so a field that is hidden is neither
 * checked nor read from its text. All functions are free and share no state.
 */
#include "editors/EditorTipoCondiz.h"

#include "base/Messaggi.h"
#include "base/ValidazioneCampi.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

namespace {

// One switch serves both the getter and the setter. Any other number, NUMERO_CAMPI_TIPO_CONDIZ
// included, gives nullptr: fattoreTipo then reads 0 and impostaFattoreTipo does nothing.
double *fattore(TipoCondiz &t, int campo)
{
    switch (campo) {
    case CAMPO_GAMMA_FAV_STR: return &t.gammaFavStr;
    case CAMPO_GAMMA_SFAV_STR: return &t.gammaSfavStr;
    case CAMPO_GAMMA_FAV_EQU: return &t.gammaFavEqu;
    case CAMPO_GAMMA_SFAV_EQU: return &t.gammaSfavEqu;
    case CAMPO_GAMMA_FAV_GEO: return &t.gammaFavGeo;
    case CAMPO_GAMMA_SFAV_GEO: return &t.gammaSfavGeo;
    case CAMPO_PSI0: return &t.psi0;
    case CAMPO_PSI1: return &t.psi1;
    case CAMPO_PSI2: return &t.psi2;
    case CAMPO_PSI2_SISMICO: return &t.psi2Sismico;
    case CAMPO_PSI0_DM96: return &t.psi0DM96;
    case CAMPO_GAMMA_E_SLU: return &t.gammaESlu;
    case CAMPO_GAMMA_E_SLE: return &t.gammaESle;
    case CAMPO_GAMMA_FAV_SLE: return &t.gammaFavSle;
    case CAMPO_GAMMA_SFAV_SLE: return &t.gammaSfavSle;
    default: return nullptr;
    }
}

bool gammaEDallaCopia(const ParametriLavoro &p) { return p.metodo == STATI_LIMITE && p.normativa == NTC2005; }

} // namespace

double fattoreTipo(const TipoCondiz &t, int campo)
{
    // The pointer is only read here; the cast just lets the single switch above be reused.
    const double *v = fattore(const_cast<TipoCondiz &>(t), campo);
    return v ? *v : 0.0;
}

void impostaFattoreTipo(TipoCondiz &t, int campo, double valore)
{
    if (double *v = fattore(t, campo))
        *v = valore;
}

std::int32_t tipoDaIndiceRadio(int indice)
{
    if (indice >= 0 && indice <= 9)
        return indice;
    segnalaErrore(0, "TDlgTipoCondiz::getTipoDaRadioGroupTipo()");
    return 1;
}

int indiceRadioDaTipo(std::int32_t tipo)
{
    if (tipo >= 0 && tipo <= 9)
        return tipo;
    if (tipo == CARICO_NON_DEFINITO)
        return CARICO_VAR;
    segnalaErrore(0, "TDlgTipoCondiz::setTipoDaRadioGroupTipo(int specie)");
    return 1;
}

bool AspettoTipoCondiz::campoVisibile(int campo) const
{
    switch (campo) {
    case CAMPO_GAMMA_FAV_STR:
    case CAMPO_GAMMA_SFAV_STR:
    case CAMPO_GAMMA_FAV_EQU:
    case CAMPO_GAMMA_SFAV_EQU:
    case CAMPO_GAMMA_FAV_GEO:
    // CAMPO_PSI0_DM96 is never visible. So OK never checks it, and applicaTipoCondiz always stores
    // back the value it was filled with.
    case CAMPO_GAMMA_SFAV_GEO: return gruppoGamma;
    case CAMPO_PSI0: return gruppoPsi;
    case CAMPO_PSI1:
    case CAMPO_PSI2: return gruppoPsi && psi1Psi2;
    case CAMPO_PSI2_SISMICO: return gruppoPsi && psi2Sismico;
    case CAMPO_PSI0_DM96: return false;
    case CAMPO_GAMMA_E_SLU:
    case CAMPO_GAMMA_E_SLE:
    case CAMPO_GAMMA_FAV_SLE:
    case CAMPO_GAMMA_SFAV_SLE: return gruppoGammaGen;
    default: return false;
    }
}

AspettoTipoCondiz aspettoTipoCondiz(std::int32_t tipo, const ParametriLavoro &p)
{
    AspettoTipoCondiz a;
    const bool statiLimite = p.metodo == STATI_LIMITE;
    const bool sismico = tipoSismico(tipo);
    // Under NTC 2008 and 2018 the seismic psi2 gets no field of its own; labels show that it
    // equals psi2. Under other codes the separate seismic field is shown.
    const bool psi2Diretto = p.normativa == NTC2008 || p.normativa == NTC2018;
    a.tipoVariabile = tipo == CARICO_VAR;
    // Every psi field also needs this group, so only a variable load shows psi. Example: a
    // variable load at limit states under NTC 2008 shows fields 6, 7 and 8, and hides 9.
    a.gruppoPsi = tipo == CARICO_VAR;
    // Under allowable stresses a variable load shows psi0 alone.
    a.gruppoGamma = statiLimite && !sismico;
    a.gammaEDallaCopia = gammaEDallaCopia(p);
    // Fields 11 to 14 are visible only when their values come from the copy, that is under NTC
    // 2005 at limit states.
    a.gruppoGammaGen = statiLimite && !sismico && a.gammaEDallaCopia;
    a.psi1Psi2 = statiLimite;
    a.psi2Sismico = statiLimite && !psi2Diretto;
    a.etichettePsi2 = statiLimite && psi2Diretto;
    a.bottoneTabelle = statiLimite;
    return a;
}

std::array<double, 4> valoriGammaE(const TipoCondiz &copia, std::int32_t tipo, const ParametriLavoro &p)
{
    if (gammaEDallaCopia(p))
        return {copia.gammaESlu, copia.gammaESle, copia.gammaFavSle, copia.gammaSfavSle};
    return {1.0, 1.0, tipo == CARICO_VAR ? 0.0 : 1.0, 1.0};
}

double valoreCampoFattore(const std::string &testo, double valoreIniziale)
{
    // An untouched field keeps the exact value it was filled with. Example: 0.333 is shown as
    // "0.33"; if OK finds "0.33" it stores 0.333, not 0.33.
    if (testo == formattaReale(valoreIniziale, kDecimaliFattore))
        return valoreIniziale;
    return leggiNumero(testo);
}

int controllaTipoCondiz(const DatiTipoCondiz &d, bool nomeModificabile, const ParametriLavoro &p,
                        const std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> &nomiCampi)
{
    // size() counts the bytes of the UTF-8 text against the 29 allowed.
    if (nomeModificabile &&
        (d.nome.empty() || d.nome.size() > std::size_t(kLunghezzaNomeTipo) || !nomeValido(d.nome))) {
        msgErroreId(10352);
        return ERRORE_NOME_TIPO;
    }
    std::string byte, errore;
    // The converted text is discarded here; only whether the description fits matters.
    if (!testoPerCampo(d.descrizione, TipoCondiz::kCampoDescrizione, byte, errore)) {
        msgErrore("%s", errore);
        return ERRORE_DESCRIZIONE_TIPO;
    }
    const std::int32_t tipo = tipoDaIndiceRadio(d.indiceTipo);
    const AspettoTipoCondiz aspetto = aspettoTipoCondiz(tipo, p);
    const std::string intervallo = testoIntervallo(kDecimaliFattore, kFattoreMinimo, kFattoreMassimo);
    // The first visible field that fails returns its own number (0 to 14). These numbers cannot
    // clash with -1 or the 100-plus error codes.
    for (int c = 0; c < NUMERO_CAMPI_TIPO_CONDIZ; ++c) {
        if (!aspetto.campoVisibile(c))
            continue;
        if (!controllaCampoReale(d.testi[std::size_t(c)], kFattoreMinimo, kFattoreMassimo, intervallo,
                                 nomiCampi[std::size_t(c)]))
            return c;
    }
    if (tipo == CARICO_VAR && d.indiceSottoTipo < 0) {
        msgErroreId(20054);
        return ERRORE_SOTTOTIPO;
    }
    return TIPO_CONDIZ_VALIDO;
}

void applicaTipoCondiz(const DatiTipoCondiz &d, const ParametriLavoro &p, TipoCondiz &copia)
{
    std::string descrizione, errore;
    // If the conversion fails, the copy keeps the description it had.
    if (testoPerCampo(d.descrizione, TipoCondiz::kCampoDescrizione, descrizione, errore))
        copia.descrizione = descrizione;
    const std::int32_t tipo = tipoDaIndiceRadio(d.indiceTipo);
    const AspettoTipoCondiz aspetto = aspettoTipoCondiz(tipo, p);
    copia.tipo = tipo;
    copia.sottoTipo = d.indiceSottoTipo;
    copia.durata = d.indiceDurata;
    // Without NTC 2005 at limit states the loop stops at field 10, so the copy's fields 11 to 14
    // keep what they held. Otherwise all 15 fields are stored.
    const int ultimo = aspetto.gammaEDallaCopia ? CAMPO_GAMMA_SFAV_SLE : CAMPO_PSI0_DM96;
    for (int c = 0; c <= ultimo; ++c) {
        const std::size_t i = std::size_t(c);
        // A hidden field is never read from its text, which the check skipped; it takes the value
        // it was filled with.
        const double valore = aspetto.campoVisibile(c) ? valoreCampoFattore(d.testi[i], d.iniziali[i])
                                                       : d.iniziali[i];
        impostaFattoreTipo(copia, c, valore);
    }
    copia.esclusione = d.esclusione ? 1 : 0;
}

int confermaTipoCondiz(const DatiTipoCondiz &d, bool nomeModificabile,
                       const std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> &nomiCampi, TipoCondiz &copia,
                       TipoCondiz &tipo, ContestoLavoro &contesto)
{
    // The check runs before anything is stored, so on failure neither the copy nor the edited type
    // changes.
    const int esito = controllaTipoCondiz(d, nomeModificabile, contesto.parametri(), nomiCampi);
    if (esito != TIPO_CONDIZ_VALIDO)
        return esito;
    applicaTipoCondiz(d, contesto.parametri(), copia);
    // The edited type takes the copy only once the copy holds the controls' values.
    tipo.copiaDa(copia);
    contesto.setDirty();
    return TIPO_CONDIZ_VALIDO;
}
