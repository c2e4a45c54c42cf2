#pragma once
// "Esporta su file": which format an export writes. The dialog only
// chooses; the caller acts on the selected item after OK. The last choice
// of each variant is remembered in the program folder
// (editors/SelezTipoEsport.h).

#include "editors/SelezTipoEsport.h"

#include <QDialog>
#include <memory>
#include <string>

namespace Ui { class TDlgSelezTipoEsport; }
class QGroupBox;

class TDlgSelezTipoEsport : public QDialog
{
    Q_OBJECT
public:
    // `variante`: ESPORT_COMBINAZIONI (1) or ESPORT_APPLICATE (0).
    TDlgSelezTipoEsport(QWidget *owner, const std::string &cartellaProgramma, int variante);
    ~TDlgSelezTipoEsport() override;

    int variante() const { return m_variante; }
    int contestoGuida() const { return m_contestoGuida; }
    QGroupBox *RadioGroup1() const;
    // The selected item, -1 when none.
    int indiceSelezionato() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void ButtonOkClick();
    void ButtonHelpClick();

    std::unique_ptr<Ui::TDlgSelezTipoEsport> ui;
    int m_variante;
    std::string m_file;
    int m_contestoGuida;
};

// Runs the choice modally: the chosen item (TipoEsport), or ESPORT_NESSUNO
// on Cancel or when OK found nothing selected.
int scegliTipoEsport(QWidget *owner, const std::string &cartellaProgramma, int variante);
