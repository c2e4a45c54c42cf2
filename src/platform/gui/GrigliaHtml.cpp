/*
 * Shows mini-HTML cell texts in Qt tables. impostaCellaHtml stores two forms of each text on the
 * item: rich text under kRuoloMiniHtml for drawing and plain text under Qt::DisplayRole.
 * DelegatoMiniHtml draws and measures cells that have the rich form and leaves every other cell to
 * QStyledItemDelegate. riempiGriglia installs that delegate, sizes the table and fills every cell
 * through impostaCellaHtml.
 */
#include "platform/gui/GrigliaHtml.h"

#include "platform/GrigliaTesti.h"
#include "platform/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextOption>

namespace {
void preparaDocumento(QTextDocument &doc, const QStyleOptionViewItem &option, const QString &html)
{
    doc.setDefaultFont(option.font);
    // The same two-pixel margin is used in sizeHint, so measured and drawn text line up.
    doc.setDocumentMargin(2);
    // A cell keeps its lines: text wider than the column is clipped, not
    // wrapped, so every row keeps its height.
    QTextOption opzione = doc.defaultTextOption();
    opzione.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(opzione);
    doc.setHtml(html);
    // Laid out at the cell's width; with no wrapping, text wider than that is cut off by the clip
    // in paint.
    doc.setTextWidth(option.rect.width());
}
} // namespace

void DelegatoMiniHtml::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant html = index.data(kRuoloMiniHtml);
    if (!html.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The style draws only background, selection and focus; clearing the text keeps the plain
    // DisplayRole copy from showing under the rich text.
    opt.text.clear();
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    QTextDocument doc;
    preparaDocumento(doc, opt, html.toString());
    painter->save();
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
    // Centres the text vertically in the text area; a document taller than the area starts at its
    // top (dy is never negative) and is clipped at the foot.
    const int dy = std::max(0, (r.height() - int(doc.size().height())) / 2);
    painter->translate(r.left(), r.top() + dy);
    painter->setClipRect(QRect(0, 0, r.width(), r.height()));
    QAbstractTextDocumentLayout::PaintContext ctx;
    if (opt.state & QStyle::State_Selected)
        ctx.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
    doc.documentLayout()->draw(painter, ctx);
    painter->restore();
}

QSize DelegatoMiniHtml::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant html = index.data(kRuoloMiniHtml);
    if (!html.isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    QTextDocument doc;
    doc.setDefaultFont(option.font);
    doc.setDocumentMargin(2);
    doc.setHtml(html.toString());
    // Width is the unwrapped text plus 8 pixels of room; height is the laid-out document.
    return QSize(int(doc.idealWidth()) + 8, int(doc.size().height()));
}

void impostaCellaHtml(QTableWidget *tabella, int riga, int colonna, const std::string &miniHtml)
{
    QTableWidgetItem *item = tabella->item(riga, colonna);
    if (!item) {
        item = new QTableWidgetItem;
        tabella->setItem(riga, colonna, item);
    }
    item->setData(kRuoloMiniHtml, QString::fromStdString(miniHtmlInRichText(miniHtml)));
    item->setData(Qt::DisplayRole, QString::fromStdString(miniHtmlInTestoSemplice(miniHtml)));
}

void riempiGriglia(QTableWidget *tabella, const GrigliaTesti &g)
{
    // The delegate is set only when the table lacks one of this type, so filling again does not
    // stack new delegates; the table is its parent.
    if (!dynamic_cast<DelegatoMiniHtml *>(tabella->itemDelegate()))
        tabella->setItemDelegate(new DelegatoMiniHtml(tabella));
    tabella->horizontalHeader()->hide();
    tabella->verticalHeader()->hide();
    tabella->setRowCount(g.righe);
    tabella->setColumnCount(g.colonne);
    // Fixed rows and columns take the palette's button brush, so they read as headings.
    const QBrush fisso = tabella->palette().brush(QPalette::Button);
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            impostaCellaHtml(tabella, r, c, g.cella(r, c));
            QTableWidgetItem *item = tabella->item(r, c);
            // No cell can be edited; fixed cells also cannot be selected.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (r < g.righeFisse || c < g.colonneFisse) {
                item->setBackground(fisso);
                item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
            }
        }
    }
}
