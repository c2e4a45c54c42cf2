/*
 * Connects a job's archive to its Qt dialogs by filling the archive's two hooks: one opens the
 * manager, the other edits one element. rimuoviEditoriArchivio empties both hooks.
 */
#include "editors/gui/EditoriArchivio.h"

#include "editors/gui/TDlgArchiviNew.h"
#include "editors/gui/TDlgTipoCondiz.h"
#include "model/ErrVirtual.h"
#include "model/GestElemArcBaseNew.h"

#include <QApplication>
#include <QPointer>

namespace {

// The modal window active at that moment comes first. The QPointer gives null once the main window
// is destroyed.
QWidget *padre(const QPointer<QWidget> &finestra)
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return finestra.data();
}

} // namespace

void installaEditoriArchivio(GestElemArcBaseNew &archivio, QWidget *finestraPrincipale,
                             std::function<DialoghiArchivio &()> dialoghi)
{
    const QPointer<QWidget> finestra(finestraPrincipale);
    archivio.impostaGestoreArchivio(
        [finestra, dialoghi](GestElemArcBaseNew &archivio, bool indietro, bool nascondiFile, int flag) {
            // `dialoghi` is called at every opening, so the manager gets the dialogs in use at
            // that time.
            return eseguiTDlgArchiviNew(padre(finestra), archivio, dialoghi(), indietro, nascondiFile, flag);
        });
    archivio.impostaEditorElemento([finestra](ElemArcBaseNew &e, std::string &nome, bool modificabile) {
        // Only load types have an editor; any other element reports through errVirtual and gives
        // 0.
        if (auto *t = dynamic_cast<TipoCondiz *>(&e))
            return eseguiTDlgTipoCondiz(padre(finestra), *t, nome, modificabile);
        // No other archive kind has an editor in this program.
        errVirtual("inputPropElemento");
        return 0;
    });
}

void rimuoviEditoriArchivio(GestElemArcBaseNew &archivio)
{
    archivio.impostaGestoreArchivio({});
    archivio.impostaEditorElemento({});
}
