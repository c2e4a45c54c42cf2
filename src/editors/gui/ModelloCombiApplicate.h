#pragma once
// One grid of the applied-combinations dialog as a table model over the
// numbers of a CombiApplicate (editors/CombiApplicate.h): a cell's text is
// made only when the view asks for it, so that lists of any size show at
// once and take no memory per cell. The header row and the two number
// columns are fixed cells: shaded, not selectable, drawn from their
// mini-HTML (platform/gui/GrigliaHtml.h); the values are plain texts.

#include <QAbstractTableModel>
#include <QBrush>

class CombiApplicate;

class ModelloCombiApplicate : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModelloCombiApplicate(const CombiApplicate &stato, int griglia, const QBrush &sfondoFisso,
                          QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The values changed (the zeroing): every view shows them again.
    void aggiorna();

private:
    const CombiApplicate &m_stato;
    int m_griglia;
    QBrush m_sfondoFisso;
};
