#pragma once
// The editor of one load type: its name (for a new type), description,
// kind, variable sub-kind, duration class and the factors that the job's
// method and code use. It works on a working copy of the type and copies it
// into the edited type on OK; the caller reads the name from EditNome.
// The rules (what each kind shows, what OK checks and stores) are in
// editors/EditorTipoCondiz.h.

#include "base/gui/CampoReale.h"
#include "base/gui/DialogoFulcra.h"
#include "editors/EditorTipoCondiz.h"

#include <array>
#include <memory>
#include <string>

namespace Ui { class TDlgTipoCondiz; }
class QLineEdit;

class TDlgTipoCondiz : public DialogoFulcra
{
    Q_OBJECT
public:
    static constexpr int kContestoGuida = 117;
    static constexpr int kContestoTabelle = 113;

    // `nome`: the type's name in Windows-1252 bytes, empty for a new type.
    TDlgTipoCondiz(QWidget *owner, bool nomeModificabile, const std::string &nome, TipoCondiz &tipo);
    ~TDlgTipoCondiz() override;

    // The kind of the checked radio item, and the item of a kind.
    std::int32_t getTipoDaRadioGroupTipo() const;
    void setTipoDaRadioGroupTipo(std::int32_t tipo);
    // Shows, hides, enables and binds the factor fields for the selected
    // kind and the job's method and code.
    void aggiornaControlli();

    QLineEdit *EditNome() const;
    // The name typed, in Windows-1252 bytes (empty when it cannot be stored).
    std::string nome() const;
    const TipoCondiz &copia() const { return *m_copia; }

public slots:
    // OK: checks and stores; a failure keeps the dialog open on the control.
    void accept() override;

private slots:
    void RadioGroupTipoClick();
    void ButtonTabNTC2005Click();

private:
    DatiTipoCondiz dati() const;
    QLineEdit *editCampo(int campo) const;

    std::unique_ptr<Ui::TDlgTipoCondiz> ui;
    bool m_nomeModificabile;
    TipoCondiz &m_tipo;
    ContestoLavoro &m_contesto;
    std::unique_ptr<TipoCondiz> m_copia;
    std::array<CampoReale, NUMERO_CAMPI_TIPO_CONDIZ> m_campi;
};

// Runs the editor on `tipo` (TipoCondiz::inputPropElemento): the modal
// result, 1 for OK and 2 otherwise; the name typed comes back in `nome`.
int eseguiTDlgTipoCondiz(QWidget *owner, TipoCondiz &tipo, std::string &nome, bool nomeModificabile);
