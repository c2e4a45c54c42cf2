#pragma once
// The generation options dialog: the limit states to generate with the
// formula of each, the load conditions with their three boxes, the
// conditions that may act together with the selected one, the seismic
// gamma and three options. "Genera combinazioni" runs the generation into
// the combination editor's working lists and closes the dialog (never
// with OK). Its rules are OpzioniGenerazione (editors/).

#include "base/gui/CampoReale.h"
#include "base/gui/DialogoFulcra.h"
#include "editors/OpzioniGenerazione.h"

#include <memory>
#include <vector>

class EditorCombinazioni;
class QCheckBox;
class QLabel;
class QTableWidget;
class QProgressDialog;
class QTableWidgetItem;
namespace Ui { class TDlgInputCombiAuto; }

class TDlgInputCombiAuto : public DialogoFulcra
{
    Q_OBJECT
public:
    TDlgInputCombiAuto(QWidget *owner, EditorCombinazioni &editorCombi);
    ~TDlgInputCombiAuto() override;

    OpzioniGenerazione &opzioni() { return m_opzioni; }
    // After a generation: the editor's pages whose grids it filled again.
    bool generata() const { return m_opzioni.generata(); }
    const std::vector<int> &pagineRiempite() const { return m_pagine; }
    // A generation still running after this many milliseconds shows a
    // progress window with Cancel (tests take 0).
    void impostaRitardoAvanzamento(int millisecondi) { m_ritardoAvanzamento = millisecondi; }

signals:
    // The progress window of a long generation has just been shown.
    void avanzamentoMostrato(QProgressDialog *finestra);

public:

    // ---- handlers ----
    void StringGrid1Click();
    void ButtonGeneraClick();
    void ButtonArchivioCoffClick();
    void ButtonResetCheckStateClick();

    // The remembered position and size ("fulcra.ini").
    static constexpr const char *kSezioneFinestra = "DLGINPUTCOMBAUTO";

protected:
    void done(int risultato) override;

private:
    // The parts of the window, filled and wired in this order.
    void mostraOpzioni(const AspettoGenerazione &aspetto);
    void preparaCondizioni();
    void preparaGammaSismico();
    void impostaTestiBottoni();
    void mostraStatiLimite(const AspettoGenerazione &aspetto);
    void collegaGriglie();
    void collegaBottoni();

    void riempiCondizioni();
    // Fills the contemporaneity grid for the selected condition
    // (mostraContemporanee); aggiornaContemporanee stores it.
    void mostraContemporanee();
    void aggiornaContemporanee();
    void impostaColonna(int colonna, bool valore);
    void impostaTuttiContemporanei(bool valore);
    void impostaTipiSl(bool valore);
    void applicaAspetto();
    // The contemporaneity grid no narrower than its longest heading.
    void adattaLarghezzaContemporanee();
    // The size of a first opening, before any is remembered.
    void dimensioneIniziale();
    double gammaEdit() const;
    OpzioniGenerazione::Opzioni opzioniBox() const;
    PassiGenerazione passiBox() const;
    int selezionata() const;

    std::unique_ptr<Ui::TDlgInputCombiAuto> ui;
    EditorCombinazioni &m_editor;
    OpzioniGenerazione m_opzioni;
    CampoReale m_gamma;
    std::vector<int> m_pagine;
    int m_pixelFont = 0;
    bool m_riempimento = false;
    bool m_chiuso = false;
    int m_ritardoAvanzamento = 500;
};
