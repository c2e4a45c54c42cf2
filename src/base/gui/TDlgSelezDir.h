#pragma once
// The folder picker: a folder tree with the files of the chosen folder
// below it and the mounted volumes to jump to. The caller reads the chosen
// folder after OK.

#include <QDialog>
#include <memory>

namespace Ui { class TDlgSelezDir; }
class QFileSystemModel;

class TDlgSelezDir : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSelezDir(QWidget *owner = nullptr);
    ~TDlgSelezDir() override;

    // Selects a folder in the tree (it must exist).
    void setCartella(const QString &cartella);
    // The chosen folder, ending in "/".
    QString cartella() const;

private:
    void cartellaCambiata(const QString &percorso);

    std::unique_ptr<Ui::TDlgSelezDir> ui;
    QFileSystemModel *m_cartelle;
    QFileSystemModel *m_file;
    QString m_cartella;
};
