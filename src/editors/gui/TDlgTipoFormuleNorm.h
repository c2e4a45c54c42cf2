#pragma once
// "Metodo adottato e Normativa": the user chooses how the job's
// combinations are formed, at limit states under one of four codes or at
// allowable stresses, each choice shown with its combination formula. OK
// writes the method, the code and the seismic variant into the job's
// parameters and marks the job modified when one of them changed; Cancel
// and the close box store nothing. Given the job's combination lists, OK
// asks whether to delete combinations made for another choice than the new
// one (SceltaMetodoNormativa::conferma). The rules are SceltaMetodoNormativa's.

#include "base/gui/DialogoFulcra.h"
#include "editors/SceltaMetodoNormativa.h"

#include <memory>

namespace Ui { class TDlgTipoFormuleNorm; }

class TDlgTipoFormuleNorm : public DialogoFulcra
{
    Q_OBJECT
public:
    static constexpr int kContestoGuida = 116;

    TDlgTipoFormuleNorm(ContestoLavoro &contesto, QWidget *owner, DatiCombiGlob *combinazioni = nullptr);
    ~TDlgTipoFormuleNorm() override;

    const SceltaMetodoNormativa &scelta() const { return m_scelta; }

public slots:
    // OK: stores the choice.
    void accept() override;

private slots:
    void RadioButtonNTC2018Click(); // NTC 2018 and NTC 2008
    void RadioButtonNTC2005Click();
    void RadioButtonDM96Click();
    void RadioButtonTAClick();

private:
    void scegli(SceltaNormativa scelta);
    void mostraScelta();

    std::unique_ptr<Ui::TDlgTipoFormuleNorm> ui;
    ContestoLavoro &m_contesto;
    DatiCombiGlob *m_combinazioni;
    SceltaMetodoNormativa m_scelta;
};
