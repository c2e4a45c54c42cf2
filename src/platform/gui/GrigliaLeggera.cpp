/*
 * A light table view on QAbstractScrollArea that paints model cells through a delegate, with one
 * height for every row and a width per column. The vertical scroll bar counts rows (its value is
 * the first row shown), the horizontal one counts pixels. The selection is the rectangle between
 * m_ancora and m_corrente, two QPoints with the column in x and the row in y, and (-1, -1) when
 * there is none. Model signals lead to modelloCambiato, which drops cells that no longer exist and
 * resets the scroll ranges; every geometry setter does the same through aggiornaBarre.
 */
#include "platform/gui/GrigliaLeggera.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

GrigliaLeggera::GrigliaLeggera(QWidget *parent)
    : QAbstractScrollArea(parent), m_delegatoPredefinito(new QStyledItemDelegate(this))
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Horizontal scrolling is in pixels, so one step is 20 pixels; the vertical step is one row,
    // set in aggiornaBarre.
    horizontalScrollBar()->setSingleStep(20);
}

// A model that is a child of the grid outlives this part of it: it must
// not call back into the grid while the rest is torn down.
GrigliaLeggera::~GrigliaLeggera()
{
    if (m_modello)
        disconnect(m_modello, nullptr, this, nullptr);
}

void GrigliaLeggera::setModel(QAbstractItemModel *model)
{
    if (m_modello)
        disconnect(m_modello, nullptr, this, nullptr);
    m_modello = model;
    // Positions in the old model mean nothing in the new one.
    m_corrente = m_ancora = QPoint(-1, -1);
    if (m_modello) {
        QAbstractItemModel *m = m_modello;
        const auto cambiato = [this] { modelloCambiato(); };
        connect(m, &QAbstractItemModel::modelReset, this, cambiato);
        connect(m, &QAbstractItemModel::layoutChanged, this, cambiato);
        for (auto segnale : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                             &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
            connect(m, segnale, this, cambiato);
        // A change of data leaves sizes alone, so a repaint is enough.
        connect(m, &QAbstractItemModel::dataChanged, viewport(), [this] { viewport()->update(); });
        // Once the model is gone the pointer is cleared, so righe() and colonne() return 0 and
        // nothing reaches the deleted model.
        connect(m, &QObject::destroyed, this, [this] {
            m_modello = nullptr;
            m_corrente = m_ancora = QPoint(-1, -1);
        });
    }
    // Runs even for a null model, so the scroll bars drop to an empty range.
    modelloCambiato();
}

void GrigliaLeggera::setItemDelegate(QAbstractItemDelegate *delegato)
{
    // The delegate is not owned; a null one brings back the default delegate in itemDelegate().
    m_delegato = delegato;
    viewport()->update();
}

QAbstractItemDelegate *GrigliaLeggera::itemDelegate() const
{
    return m_delegato ? m_delegato : m_delegatoPredefinito;
}

void GrigliaLeggera::impostaAltezzaRiga(int altezza)
{
    // At least 1, because the row height is a divisor in righeIntereVisibili, rigaIn and
    // paintEvent.
    m_altezzaRiga = std::max(altezza, 1);
    aggiornaBarre();
    viewport()->update();
}

int GrigliaLeggera::larghezzaColonna(int colonna) const
{
    // A column without a stored width, or with 0, takes the default width. Setting column 3 on an
    // empty list gives four entries, three of them 0, so columns 0 to 2 stay at the default.
    if (colonna >= 0 && std::size_t(colonna) < m_larghezze.size() && m_larghezze[std::size_t(colonna)] > 0)
        return m_larghezze[std::size_t(colonna)];
    return m_larghezzaPredefinita;
}

void GrigliaLeggera::impostaLarghezzaColonna(int colonna, int larghezza)
{
    if (colonna < 0)
        return;
    if (std::size_t(colonna) >= m_larghezze.size())
        m_larghezze.resize(std::size_t(colonna) + 1, 0);
    // At least 1, so a width that was set never falls back to the default.
    m_larghezze[std::size_t(colonna)] = std::max(larghezza, 1);
    aggiornaBarre();
    viewport()->update();
}

void GrigliaLeggera::impostaLarghezzaPredefinita(int larghezza)
{
    m_larghezzaPredefinita = std::max(larghezza, 1);
    aggiornaBarre();
    viewport()->update();
}

int GrigliaLeggera::righe() const { return m_modello ? m_modello->rowCount() : 0; }

int GrigliaLeggera::colonne() const { return m_modello ? m_modello->columnCount() : 0; }

int GrigliaLeggera::larghezzaTotale() const
{
    int totale = 0;
    for (int c = 0, n = colonne(); c < n; ++c)
        totale += larghezzaColonna(c);
    return totale;
}

// At least one row even in a viewport shorter than a row, so paging and scrollTo still move.
int GrigliaLeggera::righeIntereVisibili() const { return std::max(1, viewport()->height() / m_altezzaRiga); }

int GrigliaLeggera::primaRigaVisibile() const { return verticalScrollBar()->value(); }

int GrigliaLeggera::rigaIn(int y) const
{
    if (y < 0)
        return -1;
    // Computed in long long and refused past the last row: with rows of 20 pixels, first row 100
    // and y = 45, the row is 102.
    const long long r = (long long)primaRigaVisibile() + y / m_altezzaRiga;
    return r < righe() ? int(r) : -1;
}

int GrigliaLeggera::colonnaIn(int x) const
{
    // Column edges start left of the viewport by the scroll offset: widths 100 and 80 scrolled by
    // 30 put column 0 at -30 to 70, so x = 75 falls in column 1.
    int inizio = -horizontalScrollBar()->value();
    if (x < inizio)
        return -1;
    for (int c = 0, n = colonne(); c < n; ++c) {
        inizio += larghezzaColonna(c);
        if (x < inizio)
            return c;
    }
    return -1;
}

QRect GrigliaLeggera::rettangoloCella(int riga, int colonna) const
{
    int x = -horizontalScrollBar()->value();
    for (int c = 0; c < colonna; ++c)
        x += larghezzaColonna(c);
    const long long y = ((long long)riga - primaRigaVisibile()) * m_altezzaRiga;
    // Rows far from the view can give positions past int, so y is held within plus or minus 2^30
    // before the conversion.
    const int yy = int(std::clamp<long long>(y, -(1LL << 30), 1LL << 30));
    return QRect(x, yy, larghezzaColonna(colonna), m_altezzaRiga);
}

QModelIndex GrigliaLeggera::currentIndex() const
{
    if (!m_modello || m_corrente.y() < 0)
        return {};
    return m_modello->index(m_corrente.y(), m_corrente.x());
}

void GrigliaLeggera::setCurrentIndex(int riga, int colonna, bool estendi)
{
    const int n = righe(), m = colonne();
    // In an empty model there is no cell to make current, and the old position stays.
    if (n == 0 || m == 0)
        return;
    // Held inside the model, so PageDown past the end lands on the last row.
    m_corrente = QPoint(std::clamp(colonna, 0, m - 1), std::clamp(riga, 0, n - 1));
    // The anchor follows the current cell unless the selection is extended; extending with no
    // anchor starts a new selection at the current cell.
    if (!estendi || m_ancora.y() < 0)
        m_ancora = m_corrente;
    scrollTo(m_corrente.y(), m_corrente.x());
    viewport()->update();
}

bool GrigliaLeggera::selezionata(int riga, int colonna) const
{
    if (!m_modello || m_ancora.y() < 0 || m_corrente.y() < 0)
        return false;
    // The rectangle spans anchor and current cell in any direction; cells the model flags as not
    // selectable stay unselected inside it.
    const bool dentro = riga >= std::min(m_ancora.y(), m_corrente.y()) &&
                        riga <= std::max(m_ancora.y(), m_corrente.y()) &&
                        colonna >= std::min(m_ancora.x(), m_corrente.x()) &&
                        colonna <= std::max(m_ancora.x(), m_corrente.x());
    return dentro && (m_modello->flags(m_modello->index(riga, colonna)) & Qt::ItemIsSelectable);
}

void GrigliaLeggera::scrollTo(int riga, int colonna)
{
    QScrollBar *v = verticalScrollBar();
    const int intere = righeIntereVisibili();
    // Scrolls as little as needed to show the row whole: with 10 full rows and value 0, row 15
    // sets value 6, showing rows 6 to 15.
    if (riga < v->value())
        v->setValue(riga);
    else if (riga >= v->value() + intere)
        v->setValue(riga - intere + 1);
    QScrollBar *h = horizontalScrollBar();
    int x = 0;
    for (int c = 0; c < colonna; ++c)
        x += larghezzaColonna(c);
    const int fine = x + larghezzaColonna(colonna);
    if (x < h->value())
        h->setValue(x);
    else if (fine > h->value() + viewport()->width())
        h->setValue(std::min(x, fine - viewport()->width()));
}

void GrigliaLeggera::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void GrigliaLeggera::aggiornaBarre()
{
    const int intere = righeIntereVisibili();
    QScrollBar *v = verticalScrollBar();
    // The last value puts the last row at the foot of the full rows: 100 rows with 10 shown give 0
    // to 90.
    v->setRange(0, std::max(0, righe() - intere));
    v->setPageStep(intere);
    v->setSingleStep(1);
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, std::max(0, larghezzaTotale() - viewport()->width()));
    h->setPageStep(std::max(1, viewport()->width()));
}

void GrigliaLeggera::modelloCambiato()
{
    // A cell that no longer exists is no longer current nor selected.
    const int n = righe(), m = colonne();
    // Only the upper bounds are checked, since (-1, -1) means no cell; current and anchor are
    // reset together.
    auto fuori = [n, m](QPoint p) { return p.y() >= n || p.x() >= m; };
    if (fuori(m_corrente) || fuori(m_ancora))
        m_corrente = m_ancora = QPoint(-1, -1);
    aggiornaBarre();
    viewport()->update();
}

QStyleOptionViewItem GrigliaLeggera::opzioneBase() const
{
    QStyleOptionViewItem opt;
    opt.initFrom(this);
    // No cell gets focus or hover from the base; paintEvent adds focus to the current cell alone.
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.widget = this;
    opt.font = font();
    opt.fontMetrics = fontMetrics();
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.decorationAlignment = Qt::AlignCenter;
    opt.decorationPosition = QStyleOptionViewItem::Left;
    opt.textElideMode = Qt::ElideRight;
    opt.features = QStyleOptionViewItem::None;
    opt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    opt.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    // The colour group follows the widget's state, so selection colours match an inactive or
    // disabled grid.
    if (!isEnabled())
        opt.palette.setCurrentColorGroup(QPalette::Disabled);
    else if (!isActiveWindow())
        opt.palette.setCurrentColorGroup(QPalette::Inactive);
    else
        opt.palette.setCurrentColorGroup(QPalette::Active);
    return opt;
}

void GrigliaLeggera::paintEvent(QPaintEvent *)
{
    const int n = righe(), m = colonne();
    if (n == 0 || m == 0)
        return;
    QPainter p(viewport());
    const QStyleOptionViewItem base = opzioneBase();
    const int prima = primaRigaVisibile();
    // The last row whose top is inside the viewport, a partly shown one included: 95 pixels with
    // rows of 20 give five rows, and never more than the model has.
    const int ultima = int(std::min<long long>(
        n - 1, (long long)prima + (viewport()->height() + m_altezzaRiga - 1) / m_altezzaRiga - 1));
    QAbstractItemDelegate *delegato = itemDelegate();
    const bool fuoco = hasFocus();
    int x = -horizontalScrollBar()->value();
    int primaColonna = -1, ultimaColonna = -1;
    // Stops at the right edge of the viewport; columns wholly left of it are skipped.
    for (int c = 0; c < m && x < viewport()->width(); x += larghezzaColonna(c), ++c) {
        const int w = larghezzaColonna(c);
        if (x + w <= 0)
            continue;
        if (primaColonna < 0)
            primaColonna = c;
        ultimaColonna = c;
        for (int r = prima; r <= ultima; ++r) {
            QStyleOptionViewItem opt = base;
            // The cell less its grid lines on the right and at the foot.
            opt.rect = QRect(x, (r - prima) * m_altezzaRiga, w - 1, m_altezzaRiga - 1);
            if (selezionata(r, c))
                opt.state |= QStyle::State_Selected;
            if (fuoco && r == m_corrente.y() && c == m_corrente.x())
                opt.state |= QStyle::State_HasFocus;
            delegato->paint(&p, opt, m_modello->index(r, c));
        }
    }
    if (primaColonna >= 0)
        disegnaLineeGriglia(p, prima, ultima, primaColonna, ultimaColonna);
}

void GrigliaLeggera::disegnaLineeGriglia(QPainter &p, int primaRiga, int ultimaRiga, int primaColonna,
                                         int ultimaColonna)
{
    const QStyleOptionViewItem opt = opzioneBase();
    // The style gives the grid line colour as a QRgb in an int.
    const int colore = style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, this);
    p.setPen(QColor::fromRgba(static_cast<QRgb>(colore)));
    const QRect primo = rettangoloCella(primaRiga, primaColonna);
    const QRect ultimo = rettangoloCella(ultimaRiga, ultimaColonna);
    const int destra = ultimo.right(), fondo = ultimo.bottom();
    // Lines are drawn on the pixels each cell's rectangle left out: the last row of each row and
    // the last column of each column, across the visible cells only.
    for (int r = primaRiga, y = primo.top(); r <= ultimaRiga; ++r, y += m_altezzaRiga)
        p.drawLine(primo.left(), y + m_altezzaRiga - 1, destra, y + m_altezzaRiga - 1);
    for (int c = primaColonna, x = primo.left(); c <= ultimaColonna; ++c) {
        x += larghezzaColonna(c);
        p.drawLine(x - 1, primo.top(), x - 1, fondo);
    }
}

void GrigliaLeggera::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The count of full rows and the viewport width both change, and the scroll ranges depend on
    // them.
    aggiornaBarre();
}

void GrigliaLeggera::keyPressEvent(QKeyEvent *e)
{
    const int n = righe(), m = colonne();
    if (n == 0 || m == 0) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool estendi = e->modifiers() & Qt::ShiftModifier;
    // With no current cell the arrows do not move, so the first arrow makes cell (0, 0) current;
    // page keys still move a page from row 0.
    int r = std::max(m_corrente.y(), 0), c = std::max(m_corrente.x(), 0);
    const bool nessuna = m_corrente.y() < 0;
    const int pagina = righeIntereVisibili();
    switch (e->key()) {
    case Qt::Key_Up: r -= nessuna ? 0 : 1; break;
    case Qt::Key_Down: r += nessuna ? 0 : 1; break;
    case Qt::Key_Left: c -= nessuna ? 0 : 1; break;
    case Qt::Key_Right: c += nessuna ? 0 : 1; break;
    case Qt::Key_PageUp: r -= pagina; break;
    case Qt::Key_PageDown: r += pagina; break;
    case Qt::Key_Home:
        c = 0;
        if (ctrl)
            r = 0;
        break;
    case Qt::Key_End:
        c = m - 1;
        if (ctrl)
            r = n - 1;
        break;
    // Keys not handled here go to the scroll area, and the event is not accepted.
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    // setCurrentIndex holds the target inside the model, so Up on the first row stays there.
    setCurrentIndex(r, c, estendi);
    e->accept();
}

void GrigliaLeggera::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    const int r = rigaIn(pos.y()), c = colonnaIn(pos.x());
    // A click below the last row or right of the last column changes nothing but is still
    // accepted.
    if (r >= 0 && c >= 0)
        setCurrentIndex(r, c, e->modifiers() & Qt::ShiftModifier);
    e->accept();
}

void GrigliaLeggera::mouseMoveEvent(QMouseEvent *e)
{
    // Dragging extends a selection only with the left button down and an anchor set by a click or
    // a key.
    if (!(e->buttons() & Qt::LeftButton) || m_ancora.y() < 0) {
        QAbstractScrollArea::mouseMoveEvent(e);
        return;
    }
    // Dragging past an edge reaches the cell at that edge, which scrolls
    // the grid one row (or column) on.
    const QPoint pos = e->position().toPoint();
    // Held inside the viewport; a point below the last row or right of the last column gives -1,
    // which becomes the last row or column.
    const int y = std::clamp(pos.y(), 0, viewport()->height() - 1);
    const int x = std::clamp(pos.x(), 0, viewport()->width() - 1);
    int r = rigaIn(y), c = colonnaIn(x);
    if (r < 0)
        r = righe() - 1;
    if (c < 0)
        c = colonne() - 1;
    if (pos.y() < 0)
        r = std::max(r - 1, 0);
    else if (pos.y() >= viewport()->height())
        r = r + 1;
    setCurrentIndex(r, c, true);
    e->accept();
}

void GrigliaLeggera::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void GrigliaLeggera::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

// Everything is painted from the scroll values, so scrolling only asks for a repaint instead of
// moving pixels.
void GrigliaLeggera::scrollContentsBy(int, int) { viewport()->update(); }

void GrigliaLeggera::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    // These changes alter colours, style or font of the cells, so the viewport is painted again;
    // the row height stays as impostaAltezzaRiga set it.
    if (e->type() == QEvent::ActivationChange || e->type() == QEvent::EnabledChange ||
        e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
        viewport()->update();
}
