/*
 * Links the condition input fields to the grid rows and load types. The type selector's item index
 * maps to a load type by list position in both directions. datiDaRiga and rigaDaDati copy the
 * fields between a grid row and the input data. aggiornaCaselle sets the checkboxes' states for
 * the chosen load kind. controllaInputCondizione checks the name and description in order and
 * returns the first field that fails.
 */
#include "editors/InputCondizione.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "base/ValidazioneCampi.h"
#include "editors/GrigliaCondizioni.h"
#include "model/Condizione2.h"
#include "model/DurataCarico.h"
#include "model/GestTipoCondiz.h"
#include "platform/Cp1252.h"

namespace {
constexpr std::uint16_t kNomeConCarattereNullo = 20877;
} // namespace

const TipoCondiz *tipoDiVoce(const GestTipoCondiz &tipi, int voce)
{
    if (voce < 0)
        return nullptr;
    // Item indices are 0-based while the list's positions start at 1, hence the +1.
    return static_cast<const TipoCondiz *>(tipi.elementoInPosizione(voce + 1));
}

// An unknown name falls back to item 0 instead of no selection, so the selector always shows a
// type.
int voceDiTipo(const GestTipoCondiz &tipi, std::string_view nomeTipo)
{
    const TipoCondiz *trovato = tipi.cercaTipo(nomeTipo);
    int voce = 0;
    for (const TipoCondiz *t : tipi.tipologie()) {
        if (t == trovato)
            return voce;
        ++voce;
    }
    return 0;
}

DatiInputCondizione datiNuovaCondizione() { return DatiInputCondizione{}; }

DatiInputCondizione datiDaRiga(const RigaCondizione &riga, const GestTipoCondiz &tipi)
{
    DatiInputCondizione d;
    d.nome = riga.nome;
    d.descrizione = riga.descrizione;
    d.voceTipo = voceDiTipo(tipi, riga.nomeTipo);
    d.attiva = riga.attiva;
    d.favSfav = riga.favSfav;
    d.cambioSegno = riga.cambioSegno;
    return d;
}

RigaCondizione rigaDaDati(const DatiInputCondizione &d, const GestTipoCondiz &tipi, bool modifica)
{
    return GrigliaCondizioni::rigaDaInput(d.nome, d.descrizione, tipoDiVoce(tipi, d.voceTipo), d.attiva, d.favSfav,
                                          d.cambioSegno, modifica);
}

void aggiornaCaselle(CaselleCondizione &c, std::int32_t tipoCarico, bool cambiato, std::int32_t metodo,
                     std::int32_t formulaSismica, bool coeffTorsione)
{
    // The favourable/unfavourable text is the same for every kind; only the sign-change text
    // depends on whether the load is seismic.
    c.testoFavSfav = 20385;
    if (tipoSismico(tipoCarico)) {
        c.testoCambioSegno = 20388;
        c.favSfav = false;
        c.favSfavAbilitata = false;
        // The sign change is set only when the type has just changed, so a choice the user made
        // for the same type survives.
        if (cambiato)
            c.cambioSegno = true;
        // Forced when Ez falls under allowable stresses or seismic formula 0, or when torsion
        // loads have their coefficients off. Active and sign change are then fixed on and locked.
        const bool forzato =
            (tipoCarico == CARICO_EZ && (metodo == TENSIONI_AMMISSIBILI || formulaSismica == 0)) ||
            ((tipoCarico == CARICO_ETX || tipoCarico == CARICO_ETY) && !coeffTorsione);
        if (forzato) {
            c.attiva = true;
            c.cambioSegno = true;
        }
        c.attivaAbilitata = !forzato;
        c.cambioSegnoAbilitata = !forzato;
        return;
    }
    c.testoCambioSegno = 20386;
    c.favSfavAbilitata = true;
    // Non-seismic loads clear the sign change only on a type change and never touch the active
    // box.
    if (cambiato)
        c.cambioSegno = false;
    c.attivaAbilitata = true;
    c.cambioSegnoAbilitata = true;
}

CampoInputCondizione controllaInputCondizione(const std::string &nomeUtf8, const std::string &descrizioneUtf8,
                                              const GrigliaCondizioni &griglia, int rigaModificata, std::string &nome,
                                              std::string &descrizione)
{
    // Checks run in order and stop at the first failure, so the returned field is where the dialog
    // should put focus.
    if (nomeUtf8.empty()) {
        msgErroreId(20042);
        return CampoInputCondizione::Nome;
    }
    std::string errore;
    // Any name the record can hold is a name ("G2-tamponature", "Q.cat.B",
    // "Città"): what Windows-1252 cannot hold, what does not fit the field
    // and the character that would end it early are refused, saying why.
    if (nomeUtf8.find('\0') != std::string::npos) {
        msgErroreId(kNomeConCarattereNullo);
        return CampoInputCondizione::Nome;
    }
    if (!testoPerCampo(nomeUtf8, ElemBase2::kCampoNome, nome, errore)) {
        msgErrore("%s", errore);
        return CampoInputCondizione::Nome;
    }
    // The duplicate check runs on the converted name, with the edited row passed along, so it
    // compares the text the record will hold.
    if (griglia.nomeEsistente(nome, rigaModificata)) {
        msgErroreId(20043);
        return CampoInputCondizione::Nome;
    }
    // The description is checked only after the name passes, so it is never the reported field
    // while the name is wrong.
    if (!testoPerCampo(descrizioneUtf8, Condizione2::kCampoDescrizione, descrizione, errore)) {
        msgErrore("%s", errore);
        return CampoInputCondizione::Descrizione;
    }
    return CampoInputCondizione::Nessuno;
}
