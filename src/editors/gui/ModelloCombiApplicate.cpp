/*
 * Shows one grid of a CombiApplicate through Qt's table model. Counts, texts and fixed cells come
 * from the CombiApplicate each time the view asks. Fixed cells give plain text for display and
 * rich text under kRuoloMiniHtml, and they are shaded with the brush given.
 */
#include "editors/gui/ModelloCombiApplicate.h"

#include "editors/CombiApplicate.h"
#include "platform/MiniHtml.h"
#include "platform/gui/GrigliaHtml.h"

// `stato` is kept by reference, so it must outlive the model.
ModelloCombiApplicate::ModelloCombiApplicate(const CombiApplicate &stato, int griglia, const QBrush &sfondoFisso,
                                             QObject *parent)
    : QAbstractTableModel(parent), m_stato(stato), m_griglia(griglia), m_sfondoFisso(sfondoFisso)
{
}

int ModelloCombiApplicate::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_stato.righe(m_griglia);
}

int ModelloCombiApplicate::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_stato.colonne(m_griglia);
}

QVariant ModelloCombiApplicate::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    // Whether a cell is fixed depends only on its row and column, the same in every grid.
    const bool fissa = CombiApplicate::fissa(r, c);
    switch (role) {
    case Qt::DisplayRole: {
        const std::string t = m_stato.testo(m_griglia, r, c);
        // The mini-HTML of fixed cells is stripped for display and searching; values are shown as
        // they are.
        return QString::fromStdString(fissa ? miniHtmlInTestoSemplice(t) : t);
    }
    case kRuoloMiniHtml:
        if (fissa)
            return QString::fromStdString(miniHtmlInRichText(m_stato.testo(m_griglia, r, c)));
        return {};
    case Qt::BackgroundRole:
        if (fissa)
            return m_sfondoFisso;
        return {};
    default: return {};
    }
}

Qt::ItemFlags ModelloCombiApplicate::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No cell is editable; fixed cells are enabled but cannot be selected.
    if (CombiApplicate::fissa(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ModelloCombiApplicate::aggiorna()
{
    // One dataChanged covers the whole table, since the counts do not change; an empty grid emits
    // nothing.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
