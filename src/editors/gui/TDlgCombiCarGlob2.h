#pragma once
// The combination editor: one tab per combination list, each with a grid of
// one row per load condition and one column per combination. The grids are
// for display and selection only; every change is a command. What the
// editor holds and its rules are EditorCombinazioni (editors/); this class
// shows them and runs the commands.
//
// The commands built on other windows reach them through hooks that a
// caller installs (impostaComandi); a hook that is not set does nothing:
//  - elimina, importa, esporta: Delete (also the Delete
//    key), Import and Export; each gets the editor and does the whole
//    command;
//  - inputCombinazione: the manual input dialog of Add manual, Modify and
//    Duplicate; it gets what to show and gives back what was typed (see
//    InputCombinazione), true on OK.

#include "base/gui/DialogoFulcra.h"
#include "editors/EditorCombinazioni.h"

#include <array>
#include <functional>
#include <memory>

class GestCombinazioni2;
class QLabel;
class VistaGrigliaCombinazioni;
namespace Ui { class TDlgCombiCarGlob2; }

class TDlgCombiCarGlob2 : public DialogoFulcra
{
    Q_OBJECT
public:
    // `formPrincipale`: the main window, which owns nothing of the editor.
    TDlgCombiCarGlob2(QWidget *formPrincipale, EditorCombinazioni &editor);
    ~TDlgCombiCarGlob2() override;

    EditorCombinazioni &editor() const { return m_editor; }

    // ---- hooks ----
    // What the buttons run; an unset one does nothing.
    struct Comandi
    {
        std::function<void(TDlgCombiCarGlob2 &)> elimina;
        std::function<void(TDlgCombiCarGlob2 &)> importa;
        std::function<void(TDlgCombiCarGlob2 &)> esporta;
        std::function<bool(TDlgCombiCarGlob2 &, InputCombinazione &)> inputCombinazione;
    };
    void impostaComandi(Comandi comandi) { m_comandi = std::move(comandi); }
    // Only the input dialog of Add manual, Modify and Duplicate.
    void impostaInputCombinazione(std::function<bool(TDlgCombiCarGlob2 &, InputCombinazione &)> input)
    {
        m_comandi.inputCombinazione = std::move(input);
    }
    const Comandi &comandi() const { return m_comandi; }

    // ---- what the commands work on ----
    // The page (tab) index of the current tab.
    int paginaCorrente() const;
    VistaGrigliaCombinazioni *vistaGriglia(int pagina) const;
    QLabel *etichetta(int pagina) const;
    // The current column of the page's grid (0 without combinations).
    int colonnaCorrente(int pagina) const;
    void impostaColonnaCorrente(int pagina, int colonna);
    // After a command changed a grid: the grid is shown again and the
    // names column fitted. The working list is rebuilt by the editor's
    // own commands; a command that changes the grid by itself calls
    // editor().ricostruisciLista.
    void aggiornaGriglia(int pagina);
    // The grid of the page shows the list (TDlgCombiCarGlob2::riempiGriglia),
    // with its count label.
    void riempiGriglia(int pagina, const GestCombinazioni2 &lista);
    // The names column: the widest text of the first grid's column 0 + 8
    // pixels, on all six grids.
    void adattaColonnaNomi();
    // The count labels from the grids.
    void aggiornaEtichette();

    // ---- commands (buttons, keys, double click) ----
    void ButtonAddAutoClick();
    void ButtonAddManualClick();
    void ButtonModClick();
    void ButtonDuplicaClick();
    void ButtonElimClick();
    void ButtonImportaClick();
    void ButtonEsportaClick();
    void SpeedButtonSuClick();
    void SpeedButtonGiuClick();

    // The remembered geometry's section of "fulcra.ini".
    static constexpr const char *kSezioneFinestra = "DLGCOMBIGLOB";

public slots:
    // Cancel, Esc and the close box: when a grid was changed
    // (EditorCombinazioni::modificato) the user is asked first ("Vuoi
    // abbandonare le modifiche?"); No keeps the editor open.
    void reject() override;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // The key handler of the form and of the grids; true when the key was
    // a command. Arrow keys move the combination and then keep their own
    // effect in the grid.
    bool tasto(int tasto);
    void sposta(bool sinistra, bool daBottone);
    // Modify and Duplicate: warning 20028 when no grid has a combination;
    // false also when the current tab has none.
    bool combinazioneCorrente(int &pagina, int &colonna) const;

    std::unique_ptr<Ui::TDlgCombiCarGlob2> ui;
    EditorCombinazioni &m_editor;
    Comandi m_comandi;
    std::array<VistaGrigliaCombinazioni *, EditorCombinazioni::kPagine> m_viste{};
    std::array<QLabel *, EditorCombinazioni::kPagine> m_etichette{};
};
