#pragma once
// "Inserimento nuova combinazione di carico": one combination typed by
// hand. For each load condition the user picks a partial factor gamma and,
// for a variable load, a combination factor psi from the values its load
// type offers for the kind of combination; the grid shows each condition's
// total. The combination editor opens it for Add manual, Modify and
// Duplicate and reads the totals and the position after OK; the dialog
// changes no model data. Its rules are InputCombinazioneManuale (editors/).

#include "base/gui/DialogoFulcra.h"
#include "editors/EditorCombinazioni.h"
#include "editors/InputCombinazioneManuale.h"

#include <memory>
#include <optional>

class DatiCombiGlob;
class QComboBox;
class QGroupBox;
class QTableWidget;
namespace Ui { class TDlgInputCombi2; }

class TDlgInputCombi2 : public DialogoFulcra
{
    Q_OBJECT
public:
    // `modo` 0 add, 1 modify or duplicate; `pagina` the editor's current
    // page; the conditions, the method and the options are those of the
    // job's combination data. Etx and Ety are listed when `torsione` says
    // they have coefficients (unset: as the job's combinations have them).
    TDlgInputCombi2(QWidget *owner, int modo, int pagina, const DatiCombiGlob &datiGlob,
                    std::optional<bool> torsione = {});
    ~TDlgInputCombi2() override;

    // What the editor gives: the caption (when not empty), which selectors
    // are enabled, the preset position and, to modify or duplicate, the
    // totals of the combination.
    void impostaInput(const InputCombinazione &input);
    // After OK: the kind, the position and the totals by condition position.
    void leggiInput(InputCombinazione &input) const;

    QTableWidget *AStringGrid2() const;
    QComboBox *ComboBoxCella() const { return m_cella; }

    // ---- handlers ----
    void ComboBoxTipoCombManChange();
    void ComboBoxTipoSLUChange();
    void AStringGrid2Click();
    void ComboBoxCellaChange(int indice);

    static constexpr const char *kSezioneFinestra = "DLGINPUTCOMB";
    static constexpr int kContestoGuida = 165;

protected:
    bool event(QEvent *e) override;
    // Keys of the value list and of the grid (see the .cpp).
    bool eventFilter(QObject *oggetto, QEvent *e) override;
    void done(int risultato) override;

private:
    // The grid, the label and the sub-kind as the rules hold them.
    void mostraTipo();
    void mostraGriglia();
    void mostraRiga(int r);
    void nascondiCella();
    // Enter or Esc in the open value list: the value chosen stays, the
    // list closes and the grid takes the focus back; the dialog stays open.
    void chiudiCella();

    std::unique_ptr<Ui::TDlgInputCombi2> ui;
    const DatiCombiGlob &m_dati;
    InputCombinazioneManuale m_regole;
    QComboBox *m_cella;
    // The cell the value list stands over.
    int m_rigaCella = -1;
    int m_colonnaCella = -1;
    bool m_riempimento = false;
};

// Runs the dialog for the combination editor (its inputCombinazione hook):
// true on OK, with what was typed in `input`.
bool inputCombinazioneManuale(QWidget *owner, const DatiCombiGlob &datiGlob, InputCombinazione &input);
