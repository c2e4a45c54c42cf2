/*
 * Shows a GrigliaCombinazioni in a table view without copying its cells: the model reads each cell
 * and count from the referenced grid when the view asks for it, shifting its 0-based indexes to
 * the grid's 1-based ones. The view owns its model and swaps in a new one whenever it is given a
 * grid. After the grid changes, aggiorna resets the model and puts the current cell back inside
 * the new bounds. A corner label is laid over the point where the two headers meet.
 */
#include "editors/gui/VistaGrigliaCombinazioni.h"

#include "editors/GrigliaCombinazioni.h"
#include "platform/Cp1252.h"

#include <QHeaderView>
#include <QLabel>
#include <algorithm>

ModelloGrigliaCombinazioni::ModelloGrigliaCombinazioni(const GrigliaCombinazioni &griglia, QObject *parent)
    : QAbstractTableModel(parent), m_griglia(griglia)
{
    // The condition names are copied only here, converted from Windows-1252 to UTF-8. aggiorna's
    // reset does not read them again; only a new model made through impostaGriglia does.
    for (const std::string &nome : griglia.nomiCondizioni())
        m_nomi << QString::fromStdString(cp1252ToUtf8(nome));
}

int ModelloGrigliaCombinazioni::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_griglia.righe();
}

int ModelloGrigliaCombinazioni::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_griglia.colonne();
}

QVariant ModelloGrigliaCombinazioni::data(const QModelIndex &index, int role) const
{
    // An index past the grid's current rows or columns gets no data.
    if (!index.isValid() || index.row() >= m_griglia.righe() || index.column() >= m_griglia.colonne())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_griglia.testo(index.column() + 1, index.row() + 1));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModelloGrigliaCombinazioni::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal)
            return QString::fromStdString(GrigliaCombinazioni::intestazione(section + 1));
        // Row names are looked up by position, so a row beyond the names taken at construction
        // shows an empty header.
        return section >= 0 && section < m_nomi.size() ? m_nomi[section] : QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(orientation == Qt::Horizontal ? Qt::AlignRight | Qt::AlignVCenter
                                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ModelloGrigliaCombinazioni::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ModelloGrigliaCombinazioni::aggiorna()
{
    // The reset is empty because the model holds no copy of the cells: the views simply ask the
    // grid again for the counts and the cells.
    beginResetModel();
    endResetModel();
}

VistaGrigliaCombinazioni::VistaGrigliaCombinazioni(QWidget *parent) : QTableView(parent), m_angolo(new QLabel(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_angolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_angolo->setIndent(3);
    m_angolo->setAutoFillBackground(true);
    m_angolo->setBackgroundRole(QPalette::Button);
}

void VistaGrigliaCombinazioni::impostaGriglia(const GrigliaCombinazioni &griglia)
{
    auto *vecchio = m_modello;
    m_modello = new ModelloGrigliaCombinazioni(griglia, this);
    setModel(m_modello);
    // The old model is deleted only after setModel has moved the view to the new one, so the view
    // never refers to a freed model.
    delete vecchio;
    aggiorna();
}

void VistaGrigliaCombinazioni::aggiorna()
{
    if (!m_modello)
        return;
    // The position is read before the reset, which clears the current index.
    const QModelIndex corrente = currentIndex();
    const int riga = corrente.isValid() ? corrente.row() : 0;
    const int colonna = corrente.isValid() ? corrente.column() : 0;
    m_modello->aggiorna();
    // The old position is clamped, for example current column index 6 with 5 columns now gives
    // index 4. An empty grid gets no current cell.
    if (m_modello->columnCount() > 0 && m_modello->rowCount() > 0)
        setCurrentIndex(m_modello->index(std::min(riga, m_modello->rowCount() - 1),
                                         std::min(colonna, m_modello->columnCount() - 1)));
}

void VistaGrigliaCombinazioni::impostaTitoloAngolo(const QString &titolo) { m_angolo->setText(titolo); }

QString VistaGrigliaCombinazioni::titoloAngolo() const { return m_angolo->text(); }

void VistaGrigliaCombinazioni::impostaDimensioni(int altezzaRiga, int larghezzaColonna)
{
    // The minimum is lowered first, so a default size smaller than Qt's minimum still takes
    // effect.
    verticalHeader()->setMinimumSectionSize(std::min(altezzaRiga, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(altezzaRiga);
    horizontalHeader()->setFixedHeight(altezzaRiga);
    horizontalHeader()->setMinimumSectionSize(std::min(larghezzaColonna, horizontalHeader()->minimumSectionSize()));
    horizontalHeader()->setDefaultSectionSize(larghezzaColonna);
}

void VistaGrigliaCombinazioni::impostaLarghezzaNomi(int larghezza) { verticalHeader()->setFixedWidth(larghezza); }

int VistaGrigliaCombinazioni::colonnaCorrente() const
{
    const QModelIndex i = currentIndex();
    // Model column 0 is grid column 1.
    return i.isValid() ? i.column() + 1 : 0;
}

void VistaGrigliaCombinazioni::impostaColonnaCorrente(int colonna)
{
    // A column out of range, or a grid with no rows, leaves the current cell as it is.
    if (!m_modello || colonna < 1 || colonna > m_modello->columnCount() || m_modello->rowCount() == 0)
        return;
    const QModelIndex i = currentIndex();
    // The current row is kept, or the first row is used when there is none.
    setCurrentIndex(m_modello->index(i.isValid() ? i.row() : 0, colonna - 1));
}

void VistaGrigliaCombinazioni::updateGeometries()
{
    QTableView::updateGeometries();
    // The corner: where the names column meets the numbers row.
    const int bordo = frameWidth();
    // The label is placed after the base class has sized the headers, and raised so it stays above
    // them.
    m_angolo->setGeometry(bordo, bordo, verticalHeader()->width(), horizontalHeader()->height());
    m_angolo->raise();
}
