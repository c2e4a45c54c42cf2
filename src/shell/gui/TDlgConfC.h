#pragma once
// The general options dialog: the report editor, the combination limit,
// the torsion option, the auto-save interval and the number of backups;
// the units and the report page layout ride along on hidden controls so
// that they keep their values. OK checks the seven numbers in order and
// only then copies everything into the options; Cancel changes nothing.
// The caller writes and applies the configuration (and sets the auto-save
// timer from minutiSalvataggio) after OK.

#include "base/gui/CampoReale.h"
#include "base/gui/DialogoFulcra.h"
#include "jobs/OpzioniGenerali.h"

#include <array>
#include <functional>
#include <memory>

namespace Ui { class TDlgConfC; }

class TDlgConfC : public DialogoFulcra
{
    Q_OBJECT
public:
    TDlgConfC(QWidget *owner, OpzioniProgramma &opzioni);
    ~TDlgConfC() override;

    CampoReale &campo(CampoOpzioniGenerali c) { return m_campi[c]; }

    // Chooses the editor program (title, starting folder, current path);
    // an empty result keeps the path. Tests replace the file dialog.
    using SceltaProgramma = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    void impostaSceltaProgramma(SceltaProgramma scelta) { m_scegliProgramma = std::move(scelta); }

    void accept() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void RadioEditClick();
    void RadioGroupUnitaClick();
    void RadioPagClick();
    void BtnEditClick();
    SceltaOpzioniGenerali scelta() const;

    std::unique_ptr<Ui::TDlgConfC> ui;
    OpzioniProgramma &m_opzioni;
    std::array<CampoReale, NUM_CAMPI_OPZIONI_GENERALI> m_campi;
    SceltaProgramma m_scegliProgramma;
};
