#pragma once
// "Esporta su file": which format an export writes. The dialog only
// chooses; the caller acts on the selected item after OK. The last choice
// of each variant is remembered in the program folder
// (editors/SelezTipoEsport.h).

#include "base/gui/DialogoFulcra.h"
#include "editors/SelezTipoEsport.h"

#include <memory>
#include <string>

namespace Ui { class TDlgSelezTipoEsport; }
class QGroupBox;

class TDlgSelezTipoEsport : public DialogoFulcra
{
    Q_OBJECT
public:
    // `variante`: ESPORT_COMBINAZIONI (1) or ESPORT_APPLICATE (0).
    TDlgSelezTipoEsport(QWidget *owner, const std::string &cartellaProgramma, int variante);
    ~TDlgSelezTipoEsport() override;

    int variante() const { return m_variante; }
    QGroupBox *RadioGroup1() const;
    // The selected item, -1 when none.
    int indiceSelezionato() const;

private:
    void ButtonOkClick();

    std::unique_ptr<Ui::TDlgSelezTipoEsport> ui;
    int m_variante;
    std::string m_file;
};

// Runs the choice modally: the chosen item (TipoEsport), or ESPORT_NESSUNO
// on Cancel or when OK found nothing selected.
int scegliTipoEsport(QWidget *owner, const std::string &cartellaProgramma, int variante);
