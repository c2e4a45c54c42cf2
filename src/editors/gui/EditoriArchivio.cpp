#include "editors/gui/EditoriArchivio.h"

#include "editors/gui/TDlgArchiviNew.h"
#include "editors/gui/TDlgTipoCondiz.h"
#include "model/ErrVirtual.h"
#include "model/GestElemArcBaseNew.h"

#include <QApplication>
#include <QPointer>

namespace {

QWidget *g_installatore = nullptr;

QWidget *padre(const QPointer<QWidget> &finestra)
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return finestra.data();
}

} // namespace

void installaEditoriArchivio(QWidget *finestraPrincipale, std::function<DialoghiArchivio &()> dialoghi)
{
    g_installatore = finestraPrincipale;
    const QPointer<QWidget> finestra(finestraPrincipale);
    GestElemArcBaseNew::impostaGestoreArchivio(
        [finestra, dialoghi](GestElemArcBaseNew &archivio, bool indietro, bool nascondiFile, int flag) {
            return eseguiTDlgArchiviNew(padre(finestra), archivio, dialoghi(), indietro, nascondiFile, flag);
        });
    GestElemArcBaseNew::impostaEditorElemento([finestra](ElemArcBaseNew &e, std::string &nome, bool modificabile) {
        if (auto *t = dynamic_cast<TipoCondiz *>(&e))
            return eseguiTDlgTipoCondiz(padre(finestra), *t, nome, modificabile);
        // No other archive kind has an editor in this program.
        errVirtual("inputPropElemento");
        return 0;
    });
}

void rimuoviEditoriArchivio(QWidget *finestraPrincipale)
{
    if (g_installatore != finestraPrincipale)
        return;
    g_installatore = nullptr;
    GestElemArcBaseNew::impostaGestoreArchivio({});
    GestElemArcBaseNew::impostaEditorElemento({});
}
