#pragma once
// The font dialog of the report options: family, size, bold, italic,
// underline, strike-out and colour in one box (Qt's own font dialog has no
// colour). A colour of -1 means the font has none to choose: the effects
// box is hidden and underline, strike-out and colour stay as they were.
//
// The font's name is UTF-8 here; the family is kept as typed or given,
// even when it is not installed, so a report made on another machine keeps
// its font.

#include "base/OpzioniProgramma.h"
#include "base/gui/DialogoFulcra.h"

#include <QColor>
#include <QFont>
#include <cstdint>
#include <memory>

namespace Ui { class TDlgFontColore; }

// 0x00BBGGRR <-> QColor.
QColor coloreQt(std::int32_t colore);
std::int32_t coloreDaQt(const QColor &colore);
// The font a sample shows (name UTF-8, size in points).
QFont fontQt(const FontRelazione &font);
// The colour dialog, opened in full on `colore`; false on Cancel.
bool scegliColore(QWidget *owner, std::int32_t &colore);

class TDlgFontColore : public DialogoFulcra
{
    Q_OBJECT
public:
    TDlgFontColore(QWidget *owner, const FontRelazione &font);
    ~TDlgFontColore() override;

    // The font as the controls show it.
    FontRelazione font() const;

public slots:
    void accept() override;

private slots:
    void ButtonColoreClick();
    void aggiornaEsempio();

private:
    std::unique_ptr<Ui::TDlgFontColore> ui;
    FontRelazione m_font; // style bits and colour kept when there is no effects box
};

// Runs the dialog on `font`; on OK takes back name, size, style set and,
// unless the colour is -1, the colour. Returns true on OK.
bool scegliFontRelazione(QWidget *owner, FontRelazione &font);
