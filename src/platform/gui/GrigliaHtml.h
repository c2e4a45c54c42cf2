#pragma once
// Grids that show the editors' mini-HTML cell texts: a delegate that draws
// the rich text, and the filling of a QTableWidget from a table of texts.

#include <QStyledItemDelegate>

class QTableWidget;
struct GrigliaTesti;

class DelegatoMiniHtml : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The role that holds a cell's mini-HTML text; Qt::DisplayRole holds its
// plain text (for copying, searching and tests).
inline constexpr int kRuoloMiniHtml = Qt::UserRole + 100;

// Sets the mini-HTML text of a cell (creating the item when missing).
void impostaCellaHtml(QTableWidget *tabella, int riga, int colonna, const std::string &miniHtml);

// Fills a table from a table of texts: size, texts and the fixed rows and
// columns (shaded, not selectable); installs the delegate once.
void riempiGriglia(QTableWidget *tabella, const GrigliaTesti &griglia);
