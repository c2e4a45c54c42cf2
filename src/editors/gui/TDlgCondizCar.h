#pragma once
// "Condizioni di carico indipendenti": the editor of the job's load
// conditions. It works on a copy in its grid (editors/GrigliaCondizioni.h);
// the job's list is untouched while it is open, except that a confirmed
// deletion marks the job modified at once. OK checks the grid and hands it
// back (editorCondizioniQt); the close box leaves the list as it was. Esc
// does nothing, as the editor has no Cancel. The window's geometry is
// remembered in section "DLGCONDI" of "fulcra.ini". Help (here or in the
// one-condition input) only goes out as guidaRichiesta: the caller shows it.

#include "base/gui/DialogoFulcra.h"
#include "editors/GrigliaCondizioni.h"

#include <memory>
#include <vector>

namespace Ui { class TDlgCondizCar; }
class QTableWidget;

class TDlgCondizCar : public DialogoFulcra
{
    Q_OBJECT
public:
    static constexpr int kContestoGuida = 162;
    static constexpr const char *kSezione = "DLGCONDI";

    TDlgCondizCar(QWidget *owner, GestCondizioni2 &condizioni);
    ~TDlgCondizCar() override;

    const GrigliaCondizioni &griglia() const { return m_griglia; }
    QTableWidget *tabella() const;
    // The grid's current row (0 the header; -1 none).
    int rigaCorrente() const;
    void impostaRigaCorrente(int riga);

public slots:
    // OK: the grid's checks (GrigliaCondizioni::controllaAccettazione);
    // a refusal keeps the editor open.
    void accept() override;
    void ButtonAddClick();
    void ButtonModClick();
    void ButtonElimClick();
    void SpeedButtonUpClick();
    void SpeedButtonDownClick();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Del, Ins, Alt+Up and Alt+Down on the grid; false for other keys.
    bool StringGrid1KeyDown(int tasto, Qt::KeyboardModifiers modificatori);
    // The widget from the grid: texts, header row, row heights, widths.
    void aggiornaTabella();

    std::unique_ptr<Ui::TDlgCondizCar> ui;
    GestCondizioni2 &m_condizioni;
    GrigliaCondizioni m_griglia;
};

// The conditions editor on a list, modal over the active window: true on
// OK, with the grid's conditions in `nuove`. Installed as the list's
// editor (GestCondizioni2::impostaEditorCondizioni) by the main window.
bool editorCondizioniQt(GestCondizioni2 &condizioni, std::vector<DatiCondizione> &nuove);
