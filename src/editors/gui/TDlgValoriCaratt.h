#pragma once
// "Valori caratteristici": n characteristic values for every section and
// load condition of the job, kept with the job in "current.krt" (written
// on OK), saved and opened as ".krt" files, imported from text, a column
// multiplied by a factor, and the job's combinations applied to them
// ("&Crea combinazioni", which shows the applied combinations and leaves
// them in "combapplicate.int"). The rules are GUI-free
// (editors/GrigliaValoriCaratt.h); this class holds the widgets.

#include "editors/GrigliaValoriCaratt.h"

#include <QDialog>
#include <memory>
#include <string>

namespace Ui { class TDlgValoriCaratt; }
class LavoroAperto;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

class TDlgValoriCaratt : public QDialog
{
    Q_OBJECT
public:
    // Opens on the values last accepted for the job ("current.krt"), or
    // on zeros.
    TDlgValoriCaratt(QWidget *owner, LavoroAperto &formPrincipale);
    ~TDlgValoriCaratt() override;

    // Rebuilds the grid from the fields (n, S, labels). False after an
    // error message about the fields.
    bool costruisciGriglia();
    // 0 into every value cell (n, S and decimals from the fields).
    bool azzeraValori();
    // Writes a .krt file from the fields and the grid; false after an
    // error message.
    bool salvaCaratt(const std::string &percorso);
    // Reads a .krt file into the fields and the grid; 0 (after a message)
    // when it cannot be read or is not a valid file.
    int apriCaratt(const std::string &percorso);

    GrigliaValoriCaratt &valori() { return m_valori; }
    QTableWidget *AdvStringGrid1() const;
    QLineEdit *EditDenom() const;
    QLineEdit *EditNumCaratt() const;
    QLineEdit *EditNumSezioni() const;
    QLineEdit *EditNumDecimali() const;
    QLineEdit *EditElencoCar() const;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void ButtonApplicaClick();
    void ButtonAzzeraClick();
    void ButtonApriCarattClick();
    void ButtonSalvaCarattClick();
    void ButtonImpDaFileClick();
    void ButtonMoltColClick();
    void ButtonApplicaCombiClick();
    void ButtonOkClick();
    void ButtonHelpClick();

    // The three numbers of the fields, checked; false after an error box.
    bool leggiCampi(CampiValoriCaratt &campi) const;
    // The title and the labels as Windows-1252 for the file; false after
    // an error box.
    bool testiFile(std::string &titolo, std::string &etichette) const;
    // Shows the grid's texts; a cell the user edits goes back into them.
    void mostraGriglia();
    void cellaModificata(QTableWidgetItem *item);

    std::unique_ptr<Ui::TDlgValoriCaratt> ui;
    LavoroAperto &m_formPrincipale;
    GrigliaValoriCaratt m_valori;
    bool m_posizionato = false;
};
