#pragma once
// A read-only grid over a table model whose rows all have one height. It
// lays out and draws only the rows in sight, so a grid of tens of millions
// of rows takes no memory and no time per row; a QTableView keeps a record
// for every row in its vertical header, even a hidden one, and builds them
// all whenever its model is set or reset.
//
// Cells are drawn by an item delegate, as in a table view, with grid lines
// between them. The cells whose flags allow it can be selected, as one
// rectangle, with the mouse (a click, a drag, a click with Shift) or with
// the keys (arrows, Page Up/Down, Home/End, with Ctrl for the corners and
// with Shift to extend). Rows scroll one at a time, columns by pixels.

#include <QAbstractScrollArea>
#include <QModelIndex>
#include <QPoint>

#include <vector>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QStyleOptionViewItem;

class GrigliaLeggera : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit GrigliaLeggera(QWidget *parent = nullptr);
    ~GrigliaLeggera() override;

    // The model shown (not owned); the grid follows its resets and changes.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_modello; }
    // The delegate that draws the cells (not owned; a default one when none).
    void setItemDelegate(QAbstractItemDelegate *delegato);
    QAbstractItemDelegate *itemDelegate() const;

    // Height of every row and width of the columns, in pixels.
    int altezzaRiga() const { return m_altezzaRiga; }
    void impostaAltezzaRiga(int altezza);
    int larghezzaColonna(int colonna) const;
    void impostaLarghezzaColonna(int colonna, int larghezza);
    void impostaLarghezzaPredefinita(int larghezza);

    // Where the cells are on the viewport: the cell under a point (-1 when
    // none) and the rectangle of a cell, grid lines included.
    int rigaIn(int y) const;
    int colonnaIn(int x) const;
    QRect rettangoloCella(int riga, int colonna) const;
    int primaRigaVisibile() const;

    // The current cell (invalid when there is none) and the selection.
    QModelIndex currentIndex() const;
    void setCurrentIndex(int riga, int colonna, bool estendi = false);
    bool selezionata(int riga, int colonna) const;

    // Scrolls so that the cell is in sight.
    void scrollTo(int riga, int colonna);
    void scrollToBottom();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *e) override;

private:
    int righe() const;
    int colonne() const;
    int larghezzaTotale() const;
    int righeIntereVisibili() const;
    void aggiornaBarre();
    void modelloCambiato();
    QStyleOptionViewItem opzioneBase() const;
    void disegnaLineeGriglia(QPainter &p, int primaRiga, int ultimaRiga, int primaColonna, int ultimaColonna);

    QAbstractItemModel *m_modello = nullptr;
    QAbstractItemDelegate *m_delegato = nullptr;
    QAbstractItemDelegate *m_delegatoPredefinito;
    int m_altezzaRiga = 20;
    int m_larghezzaPredefinita = 100;
    std::vector<int> m_larghezze; // by column; 0 for the default width
    QPoint m_corrente{-1, -1};   // x = column, y = row
    QPoint m_ancora{-1, -1};
};
