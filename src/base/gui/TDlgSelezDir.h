#pragma once
// The folder picker: a folder tree with the files of the chosen folder
// below it and the mounted volumes to jump to, and the chosen folder's path
// in a field where it can also be typed ("~" for the home folder). OK with
// a typed folder that does not exist offers to create it. The caller reads
// the chosen folder after OK.

#include "base/gui/DialogoFulcra.h"

#include <memory>

namespace Ui { class TDlgSelezDir; }
class QFileSystemModel;

class TDlgSelezDir : public DialogoFulcra
{
    Q_OBJECT
public:
    explicit TDlgSelezDir(QWidget *owner = nullptr);
    ~TDlgSelezDir() override;

    // Selects a folder in the tree (it must exist).
    void setCartella(const QString &cartella);
    // The chosen folder, ending in "/".
    QString cartella() const;

    // OK: the folder typed in the field when it differs from the one
    // selected in the tree.
    void accept() override;

protected:
    void showEvent(QShowEvent *e) override;
    // A click, the wheel or a key on the tree: the user moves it himself.
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void cartellaCambiata(const QString &percorso);
    void mostraCartellaCorrente();
    void alberoCambiato();

    std::unique_ptr<Ui::TDlgSelezDir> ui;
    QFileSystemModel *m_cartelle;
    QFileSystemModel *m_file;
    QString m_cartella;
    // The folder set by setCartella is kept in view while the tree loads
    // and sorts the folders above it, until the user moves the tree.
    bool m_tieniInVista = false;
    bool m_scorrimentoInAttesa = false;
};
