#pragma once
// "Opzioni relazione di calcolo": before each report the user sets the
// four heading lines of the title block, the report's sections, the four
// report fonts and the colours of table headers, tables and table lines.
// The dialog works on its own copy (DatiOpzioniRelazione); Cancel, Esc and
// the close box discard it. inputOpzioniRelazione fills it from the
// program options and copies it back on OK. Help only goes out as
// guidaRichiesta: inputOpzioniRelazione shows it.

#include "base/gui/DialogoFulcra.h"
#include "report/OpzioniRelazione.h"

#include <functional>
#include <memory>

namespace Ui { class TDlgOpziStamRel; }
class QLabel;
class QWidget;

class TDlgOpziStamRel : public DialogoFulcra
{
    Q_OBJECT
public:
    static constexpr int kContestoGuida = 136;

    explicit TDlgOpziStamRel(QWidget *owner);
    ~TDlgOpziStamRel() override;

    // Fills the controls and the working fields.
    void impostaDati(const DatiOpzioniRelazione &dati);
    // The controls and working fields as they are now.
    DatiOpzioniRelazione dati() const;

    // The font dialog on one of the four fonts (dialog row order).
    void scegliFont(int riga);
    void aggiornaEsempi();

public slots:
    // OK: checks that every heading line can be stored; otherwise says why
    // and stays open on the line.
    void accept() override;

private slots:
    void Button1Click();
    void Button2Click();
    void ButtonEseTestoClick();
    void ButtonEseIntClick();
    void ButtonEseIntTabClick();
    void ButtonEseTabClick();
    void ButtonColLineeTabClick();

private:
    void impostaEsempio(QWidget *sfondo, QLabel *etichetta, const FontRelazione &font, std::int32_t colore);

    std::unique_ptr<Ui::TDlgOpziStamRel> ui;
    // Working fields not held by controls.
    std::array<FontRelazione, 4> m_font;
    std::int32_t m_coloreIntestazioni = 0xC0C0C0;
    std::int32_t m_coloreTabelle = 0xFFFFFF;
    std::int32_t m_coloreLinee = 0;
};

// Runs the report options dialog on `opzioni`: fills it, runs it modally
// and on OK copies everything back. Returns 1 on OK (the caller then
// writes the configuration file and may write the report), 0 on Cancel
// (nothing changed). `guida` is called when help is asked for; without
// one the help page of the dialog (136) is shown.
int inputOpzioniRelazione(QWidget *owner, OpzioniProgramma &opzioni,
                          const std::function<void(int)> &guida = {});
