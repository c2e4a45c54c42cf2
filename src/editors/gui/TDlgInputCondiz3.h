#pragma once
// The one-condition input: name, load type, description and the three
// generation flags of one load condition, for the conditions editor's Add
// and Modify. The caller sets the caption and the values (impostaDati),
// runs it and reads the values back (dati). The dialog changes no data of
// the job: it checks the name against the other rows of the editor's grid
// and keeps the flags to what the chosen load type allows
// (editors/InputCondizione.h). Help only goes out as guidaRichiesta: the
// conditions editor hands it on.

#include "base/gui/DialogoFulcra.h"
#include "editors/InputCondizione.h"

#include <memory>

namespace Ui { class TDlgInputCondiz3; }
class ContestoLavoro;
class GestTipoCondiz;
class GrigliaCondizioni;

class TDlgInputCondiz3 : public DialogoFulcra
{
    Q_OBJECT
public:
    static constexpr int kContestoGuida = 163;

    // `rigaModificata`: the grid row of the condition being changed, 0 for
    // a new one.
    TDlgInputCondiz3(QWidget *owner, const GestTipoCondiz &tipi, const ContestoLavoro &contesto,
                     const GrigliaCondizioni &griglia, int rigaModificata);
    ~TDlgInputCondiz3() override;

    // The caller's values; `posizioneAbilitata` false disables the
    // position choice (Modify).
    void impostaDati(const DatiInputCondizione &dati, bool posizioneAbilitata);
    // The values as the controls hold them; after OK, name and description
    // as the model keeps them (Windows-1252).
    DatiInputCondizione dati() const;

    // Applies the rules of the chosen load type to the three boxes;
    // `cambiato`: the user has just chosen it.
    void aggiornaControlli(bool cambiato);

public slots:
    // OK: name and description checked; a refusal keeps the dialog open
    // on the field.
    void accept() override;

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void ComboBoxTipoChange();

private:
    std::unique_ptr<Ui::TDlgInputCondiz3> ui;
    const GestTipoCondiz &m_tipi;
    const ContestoLavoro &m_contesto;
    const GrigliaCondizioni &m_griglia;
    int m_riga;
    std::string m_nome;
    std::string m_descrizione;
    bool m_accettato = false;
};
