#pragma once
// "Valori caratteristici": n characteristic values for every section and
// load condition of the job, kept with the job in "current.krt" (accepted
// on OK, written with the job's save: editors/ValoriLavoro.h), saved and opened as ".krt" files, imported from text, a column
// multiplied by a factor, and the job's combinations applied to them
// ("&Crea combinazioni", which shows the applied combinations and leaves
// them in "combapplicate.int"). The rules are GUI-free
// (editors/GrigliaValoriCaratt.h); this class holds the widgets.

#include "base/gui/DialogoFulcra.h"
#include "editors/GrigliaValoriCaratt.h"

#include <memory>
#include <optional>
#include <string>

namespace Ui { class TDlgValoriCaratt; }
class LavoroAperto;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

class TDlgValoriCaratt : public DialogoFulcra
{
    Q_OBJECT
public:
    // Opens on the values last accepted for the job (waiting for the job's
    // save, or "current.krt"), or on zeros.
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

    // Do the fields or the grid differ from what the dialog opened with?
    bool modificato() const;

public slots:
    // Cancel, Esc and the close box: with changes, the user is asked
    // first ("Vuoi abbandonare le modifiche?"); No keeps the dialog open.
    void reject() override;

protected:

private:
    void ButtonApplicaClick();
    void ButtonAzzeraClick();
    void ButtonApriCarattClick();
    void ButtonSalvaCarattClick();
    void ButtonImpDaFileClick();
    void ButtonMoltColClick();
    void ButtonApplicaCombiClick();
    void ButtonOkClick();

    // The three numbers of the fields, checked; false after an error box
    // (none with `zitto`).
    bool leggiCampi(CampiValoriCaratt &campi, bool zitto = false) const;
    // What the fields and the grid hold, as the file would; false when a
    // field or a text cannot be taken (with an error box unless `zitto`).
    bool valoriDialogo(ValoriCaratteristici &v, bool zitto) const;
    // The fields and the grid from values read.
    void mostraValori(const ValoriCaratteristici &v);
    // The title and the labels as Windows-1252 for the file; false after
    // an error box.
    bool testiFile(std::string &titolo, std::string &etichette, bool zitto = false) const;
    // Shows the grid's texts; a cell the user edits goes back into them.
    void mostraGriglia();
    void cellaModificata(QTableWidgetItem *item);

    std::unique_ptr<Ui::TDlgValoriCaratt> ui;
    LavoroAperto &m_formPrincipale;
    GrigliaValoriCaratt m_valori;
    // The counts the fields take: raised to those of the values read.
    CampiValoriCaratt m_limiti;
    // What the dialog opened with (none when its fields were not valid).
    std::optional<ValoriCaratteristici> m_iniziali;
};
