#include "base/gui/DimensioniDialoghi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace {

// The window icon, the title bar's buttons and their spacing.
constexpr int kSpazioBottoniTitolo = 140;
// Set on the forms whose size the filter holds.
const char *const kDimensioneFissa = "fulcraDimensioneFissa";

QDialog *dialogoGestito(QObject *oggetto)
{
    auto *dialogo = qobject_cast<QDialog *>(oggetto);
    if (!dialogo || !dialogo->isWindow() || qobject_cast<QMessageBox *>(dialogo) ||
        qobject_cast<QFileDialog *>(dialogo) || qobject_cast<QProgressDialog *>(dialogo))
        return nullptr;
    return dialogo;
}

void allargaPerTitolo(QDialog *dialogo)
{
    const int larghezza = std::min(larghezzaPerTitolo(dialogo->windowTitle(), dialogo), dialogo->maximumWidth());
    const int manca = larghezza - dialogo->width();
    if (manca <= 0)
        return;
    if (!dialogo->testAttribute(Qt::WA_Moved)) {
        dialogo->resize(larghezza, dialogo->height());
        return;
    }
    // Placed already (centred on its owner): wider by as much on both
    // sides, within the screen.
    int x = dialogo->x() - manca / 2;
    if (const QScreen *schermo = dialogo->screen())
        x = std::max(x, schermo->availableGeometry().left());
    dialogo->setGeometry(x, dialogo->y(), larghezza, dialogo->height());
}

// The form's size, grown to what its content needs now.
void fissaDimensione(QDialog *dialogo)
{
    const QSize dimensione = dialogo->size().expandedTo(dialogo->minimumSizeHint());
    if (dialogo->minimumSize() != dimensione || dialogo->maximumSize() != dimensione)
        dialogo->setFixedSize(dimensione);
}

} // namespace

int larghezzaPerTitolo(const QString &titolo, const QWidget *finestra)
{
    QFont carattere = finestra ? finestra->font() : QApplication::font();
    carattere.setBold(true);
    return QFontMetrics(carattere).horizontalAdvance(titolo) + kSpazioBottoniTitolo;
}

bool dialogoRidimensionabile(const QDialog *dialogo)
{
    if (dialogo->isSizeGripEnabled() || (dialogo->windowFlags() & Qt::WindowMaximizeButtonHint) ||
        dialogo->findChild<QStatusBar *>())
        return true;
    // A combo box's list is a window of its own and does not count.
    const auto viste = dialogo->findChildren<QAbstractItemView *>();
    return std::any_of(viste.begin(), viste.end(),
                       [dialogo](const QAbstractItemView *v) { return v->window() == dialogo; });
}

void DimensioniDialoghi::installa() { qApp->installEventFilter(this); }

bool DimensioniDialoghi::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::Show) {
        if (QDialog *dialogo = dialogoGestito(oggetto)) {
            allargaPerTitolo(dialogo);
            if (dialogo->property(kDimensioneFissa).toBool() || !dialogoRidimensionabile(dialogo)) {
                dialogo->setProperty(kDimensioneFissa, true);
                fissaDimensione(dialogo);
            }
        }
    } else if (evento->type() == QEvent::LayoutRequest && oggetto->property(kDimensioneFissa).toBool()) {
        if (QDialog *dialogo = dialogoGestito(oggetto))
            fissaDimensione(dialogo);
    }
    return false;
}
