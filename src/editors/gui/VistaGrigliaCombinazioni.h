#pragma once
// A grid of the combination editor on screen: a table view over one
// GrigliaCombinazioni. The fixed row of the combination numbers and the
// fixed column of the condition names are the view's headers, so they stay
// in sight while the combinations scroll; the corner shows the title of the
// names column. The cells are for display and selection only.
//
// Model rows and columns are the grid's less one (grid row r is model row
// r - 1); colonnaCorrente and impostaColonnaCorrente speak in grid columns.
//
// The view asks only for the cells in sight, so a grid of some hundred
// thousand combinations shows at once.

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

class GrigliaCombinazioni;
class QLabel;

class ModelloGrigliaCombinazioni : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModelloGrigliaCombinazioni(const GrigliaCombinazioni &griglia, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The grid changed: every view shows it again.
    void aggiorna();

private:
    const GrigliaCombinazioni &m_griglia;
    QStringList m_nomi;
};

class VistaGrigliaCombinazioni : public QTableView
{
    Q_OBJECT
public:
    explicit VistaGrigliaCombinazioni(QWidget *parent = nullptr);

    // Shows the grid (the view keeps its own model over it).
    void impostaGriglia(const GrigliaCombinazioni &griglia);
    ModelloGrigliaCombinazioni *modello() const { return m_modello; }
    // The grid changed: shown again, with the current column kept where it
    // still exists (else the last one), the first when there was none.
    void aggiorna();

    // Title of the fixed names column, shown in the corner.
    void impostaTitoloAngolo(const QString &titolo);
    QString titoloAngolo() const;
    // Row height (every row, the header row too), default column width and
    // width of the names column, in pixels.
    void impostaDimensioni(int altezzaRiga, int larghezzaColonna);
    void impostaLarghezzaNomi(int larghezza);

    // Current grid column: 0 when the grid has no combination.
    int colonnaCorrente() const;
    void impostaColonnaCorrente(int colonna);

protected:
    void updateGeometries() override;

private:
    ModelloGrigliaCombinazioni *m_modello = nullptr;
    QLabel *m_angolo;
};
