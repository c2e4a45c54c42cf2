/*
 * Implements the combination editor's commands that need windows of their own and installs them as
 * the editor's hooks. Each command works through finestra.editor(), and through formPrincipale's
 * interface for the file dialogs. When a choice succeeds, the command tells the interface with
 * sceltaRiuscita. Delete and import return the pages they changed; each of those grids is
 * refreshed, and then the labels.
 */
#include "editors/gui/ComandiCombinazioni.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "editors/EsitoEsportazione.h"
#include "editors/EsportaCombinazioni.h"
#include "editors/FoglioXml.h"
#include "editors/ImportaCombinazioni.h"
#include "editors/SceltaFileEditori.h"
#include "editors/SelezElimina.h"
#include "editors/SelezTipoEsport.h"
#include "editors/gui/TDlgCombiCarGlob2.h"
#include "editors/gui/TDlgInputCombi2.h"
#include "editors/gui/TDlgSelezElimina.h"
#include "editors/gui/TDlgSelezTipoEsport.h"
#include "editors/gui/VistaGrigliaCombinazioni.h"
#include "model/LavoroAperto.h"
#include "platform/SaveFile.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace {

// The message shown by Delete and Export when the editor holds no combination.
constexpr std::uint16_t kNessunaCombinazione = 20028;
// The configuration file keeps the import folder in 256 bytes, its
// terminator included: a longer folder is not remembered, since the file
// could not be written with it.
constexpr std::size_t kMassimoCartellaImport = 255;

// Without the job's interface, nothing is offered. The choice is confirmed and the export reported
// only when the SpreadsheetML file was written.
void esportaExcel(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale)
{
    InterfacciaLavoro *finestre = formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto =
        finestre->scegliFileDaSalvare(sceltaFileEditori(10911, 10912, "xml", kCartellaUltimaScelta));
    if (scelto.empty())
        return;
    if (esportaFogliXmlSegnalando(percorsoModelloXml(), scelto, fogliXmlCombinazioni(finestra.editor()))) {
        finestre->sceltaRiuscita();
        segnalaEsportazione({scelto});
    }
}

// `disposizione` lays the combinations out on columns or on rows. A failed write shows message
// 10317 with the path and does not confirm the choice.
void esportaTesto(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale, int disposizione)
{
    InterfacciaLavoro *finestre = formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto =
        finestre->scegliFileDaSalvare(sceltaFileEditori(10913, 10914, "txt", kCartellaUltimaScelta));
    if (scelto.empty())
        return;
    if (!scriviFileSicuro(scelto, testoEsportazione(finestra.editor(), disposizione))) {
        msgErroreId(10317, scelto);
    } else {
        finestre->sceltaRiuscita();
        segnalaEsportazione({scelto});
    }
}

} // namespace

// The hooks keep `formPrincipale` by reference, so it must outlive the window's hooks. The manual
// input first copies the editor's torsion setting into `input`.
void installaComandiCombinazioni(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale)
{
    TDlgCombiCarGlob2::Comandi comandi;
    comandi.elimina = [](TDlgCombiCarGlob2 &f) { comandoEliminaCombinazioni(f); };
    comandi.importa = [&formPrincipale](TDlgCombiCarGlob2 &f) { comandoImportaCombinazioni(f, formPrincipale); };
    comandi.esporta = [&formPrincipale](TDlgCombiCarGlob2 &f) { comandoEsportaCombinazioni(f, formPrincipale); };
    comandi.inputCombinazione = [](TDlgCombiCarGlob2 &f, InputCombinazione &input) {
        input.torsioneNeiCoefficienti = f.editor().torsioneNeiCoefficienti();
        return inputCombinazioneManuale(&f, f.editor().datiGlob(), input);
    };
    finestra.impostaComandi(std::move(comandi));
}

// Columns are counted from 1, so 0 means none. Example: cells selected in view columns 2 and 4
// give prima 3 and ultima 5. colonnaCorrente is taken as already in this numbering.
bool colonneSelezionate(const VistaGrigliaCombinazioni &vista, int &prima, int &ultima)
{
    prima = ultima = 0;
    if (const QItemSelectionModel *s = vista.selectionModel()) {
        for (const QModelIndex &i : s->selectedIndexes()) {
            const int c = i.column() + 1;
            prima = prima == 0 ? c : std::min(prima, c);
            ultima = std::max(ultima, c);
        }
    }
    // The grid always has its current cell selected, as the user sees it.
    if (prima == 0 && vista.colonnaCorrente() > 0)
        prima = ultima = vista.colonnaCorrente();
    return prima > 0;
}

void comandoEliminaCombinazioni(TDlgCombiCarGlob2 &finestra)
{
    EditorCombinazioni &editor = finestra.editor();
    if (!editor.qualcheCombinazione()) {
        msgAttenzioneId(kNessunaCombinazione);
        return;
    }
    const int pagina = finestra.paginaCorrente();
    // The choice dialog starts from 0 or 1, depending on tensioniAmmissibili, and receives the
    // page's current column and its tab title.
    TDlgSelezElimina scelta(&finestra, editor.tensioniAmmissibili() ? 0 : 1, finestra.colonnaCorrente(pagina),
                            editor.titoloScheda(pagina));
    if (scelta.exec() != QDialog::Accepted)
        return;
    int prima = 0, ultima = 0;
    // The selection is read after the choice dialog closes; without a grid view, prima and ultima
    // stay 0.
    if (const VistaGrigliaCombinazioni *vista = finestra.vistaGriglia(pagina))
        colonneSelezionate(*vista, prima, ultima);
    for (int p : eliminaCombinazioni(editor, pagina, scelta.scelta(), prima, ultima))
        finestra.aggiornaGriglia(p);
    finestra.aggiornaEtichette();
}

void comandoImportaCombinazioni(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale)
{
    EditorCombinazioni &editor = finestra.editor();
    InterfacciaLavoro *finestre = formPrincipale.interfaccia();
    // Without an interface no file is chosen, yet the configuration is still written and the
    // labels are refreshed.
    const std::string scelto = finestre ? finestre->scegliFileDaAprire(sceltaFileEditori(
                                              20462, 20463, "", formPrincipale.contesto().opzioni().cartellaImport))
                                        : std::string();
    if (!scelto.empty()) {
        TabellaImport tabella;
        // The file is read against the editor's condition count; when the read fails, nothing is
        // added.
        if (leggiFileImport(scelto, editor.numeroCondizioni(), tabella)) {
            finestre->sceltaRiuscita();
            for (int p : importaCombinazioni(editor, tabella, finestra.paginaCorrente()))
                finestra.aggiornaGriglia(p);
        }
        // The chosen file's folder is remembered even when the read failed.
        const std::string cartella = estraiPercorso(scelto);
        if (cartella.size() <= kMassimoCartellaImport) {
            OpzioniProgramma opzioni = formPrincipale.contesto().opzioni();
            opzioni.cartellaImport = cartella;
            formPrincipale.contesto().impostaOpzioni(opzioni);
        }
    }
    // Runs on every call, the cancelled ones included.
    formPrincipale.scriviConfigurazione();
    finestra.aggiornaEtichette();
}

void comandoEsportaCombinazioni(TDlgCombiCarGlob2 &finestra, LavoroAperto &formPrincipale)
{
    if (!finestra.editor().qualcheCombinazione()) {
        msgAttenzioneId(kNessunaCombinazione);
        return;
    }
    // Any other result, such as a cancelled choice, exports nothing.
    switch (scegliTipoEsport(&finestra, formPrincipale.contesto().cartellaProgramma(), ESPORT_COMBINAZIONI)) {
    case ESPORT_XML: esportaExcel(finestra, formPrincipale); break;
    case ESPORT_TESTO: esportaTesto(finestra, formPrincipale, COMBINAZIONI_SU_COLONNE); break;
    case ESPORT_TESTO_RIGHE: esportaTesto(finestra, formPrincipale, COMBINAZIONI_SU_RIGHE); break;
    default: break;
    }
}
