/*
 * Converts between the options' 0x00BBGGRR colours and QColor, turns a report font into a QFont
 * for previews, and runs the font-and-colour dialog. The dialog loads a FontRelazione into its
 * controls and rebuilds the sample label through aggiornaEsempio whenever a control or the colour
 * changes. font() reads the controls back over the stored copy. The colour lives only in m_font,
 * so that copy carries it. scegliFontRelazione runs the dialog modally and copies the result into
 * the caller's font only on OK.
 */
#include "report/gui/TDlgFontColore.h"

#include "base/Messaggi.h"
#include "report/OpzioniRelazione.h"
#include "ui_TDlgFontColore.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QPushButton>

// Unpacks 0x00BBGGRR with red in the low byte, so 0x336699 gives red 0x99, green 0x66 and blue
// 0x33; the top byte is ignored.
QColor coloreQt(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The inverse of coloreQt; the QColor's alpha is dropped, so a round trip keeps only the three
// channels.
std::int32_t coloreDaQt(const QColor &c)
{
    return std::int32_t(c.red()) | (std::int32_t(c.green()) << 8) | (std::int32_t(c.blue()) << 16);
}

QFont fontQt(const FontRelazione &f)
{
    QFont q(QString::fromStdString(f.nome));
    // A stored size of 0 or less becomes 1 point, so the preview never gets a non-positive point
    // size.
    q.setPointSize(std::max(f.dimensione, 1));
    q.setBold(f.stile & STILE_GRASSETTO);
    q.setItalic(f.stile & STILE_CORSIVO);
    q.setUnderline(f.stile & STILE_SOTTOLINEATO);
    q.setStrikeOut(f.stile & STILE_BARRATO);
    return q;
}

bool scegliColore(QWidget *owner, std::int32_t &colore)
{
    QColorDialog dlg(coloreQt(colore), owner);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    colore = coloreDaQt(dlg.currentColor());
    return true;
}

TDlgFontColore::TDlgFontColore(QWidget *owner, const FontRelazione &font)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgFontColore>()), m_font(font)
{
    ui->setupUi(this);
    // The family list only offers choices; setEditText then puts the stored name in the edit field
    // whether or not it is in the list.
    ui->ComboFont->addItems(QFontDatabase::families());
    ui->ComboFont->setEditText(QString::fromStdString(font.nome));
    ui->SpinDimensione->setValue(std::max(font.dimensione, 1));
    ui->CheckGrassetto->setChecked(font.stile & STILE_GRASSETTO);
    ui->CheckCorsivo->setChecked(font.stile & STILE_CORSIVO);
    ui->CheckSottolineato->setChecked(font.stile & STILE_SOTTOLINEATO);
    ui->CheckBarrato->setChecked(font.stile & STILE_BARRATO);
    ui->GroupEffetti->setVisible(font.colore != -1);
    ui->ButtonBox->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(testoStringa(10241)));
    ui->ButtonBox->button(QDialogButtonBox::Cancel)->setText(QString::fromStdString(testoStringa(10246)));

    // Signals are connected only after the controls hold the font, so loading them does not
    // refresh the sample; the single aggiornaEsempio call below does it.
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TDlgFontColore::accept);
    connect(ui->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->ButtonColore, &QPushButton::clicked, this, &TDlgFontColore::ButtonColoreClick);
    connect(ui->ComboFont, &QComboBox::editTextChanged, this, &TDlgFontColore::aggiornaEsempio);
    connect(ui->SpinDimensione, &QSpinBox::valueChanged, this, &TDlgFontColore::aggiornaEsempio);
    for (QCheckBox *c : {ui->CheckGrassetto, ui->CheckCorsivo, ui->CheckSottolineato, ui->CheckBarrato})
        connect(c, &QCheckBox::toggled, this, &TDlgFontColore::aggiornaEsempio);
    aggiornaEsempio();
}

TDlgFontColore::~TDlgFontColore() = default;

FontRelazione TDlgFontColore::font() const
{
    // Starts from the stored copy, so the colour, which only ButtonColoreClick sets, and any field
    // the controls do not show carry over.
    FontRelazione f = m_font;
    f.nome = ui->ComboFont->currentText().trimmed().toStdString();
    f.dimensione = ui->SpinDimensione->value();
    std::uint8_t stile = 0;
    stile |= ui->CheckGrassetto->isChecked() ? STILE_GRASSETTO : 0;
    stile |= ui->CheckCorsivo->isChecked() ? STILE_CORSIVO : 0;
    if (m_font.colore != -1) {
        stile |= ui->CheckSottolineato->isChecked() ? STILE_SOTTOLINEATO : 0;
        stile |= ui->CheckBarrato->isChecked() ? STILE_BARRATO : 0;
    } else {
        // Without the effects box the two hidden checks are not read, and the stored underline and
        // strike-out bits pass through unchanged.
        stile |= m_font.stile & (STILE_SOTTOLINEATO | STILE_BARRATO);
    }
    f.stile = stile;
    return f;
}

void TDlgFontColore::accept()
{
    // The name goes into a Windows-1252 field of the configuration.
    std::string errore;
    // font() trims the typed name, so the name that is checked is the one that is stored; on
    // failure focus returns to the name and the dialog stays open.
    if (!nomeFontScelto(font().nome, errore)) {
        msgErrore("%s", errore);
        ui->ComboFont->setFocus();
        return;
    }
    QDialog::accept();
}

void TDlgFontColore::ButtonColoreClick()
{
    std::int32_t colore = m_font.colore;
    if (scegliColore(this, colore)) {
        // Only an accepted colour is stored; Cancel leaves m_font and the sample as they were.
        m_font.colore = colore;
        aggiornaEsempio();
    }
}

void TDlgFontColore::aggiornaEsempio()
{
    const FontRelazione f = font();
    ui->LabelEsempio->setFont(fontQt(f));
    QPalette p = ui->LabelEsempio->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, f.colore == -1 ? QColor(Qt::black) : coloreQt(f.colore));
    ui->LabelEsempio->setPalette(p);
    if (f.colore != -1) {
        QPalette c = ui->CampioneColore->palette();
        c.setColor(QPalette::Window, coloreQt(f.colore));
        ui->CampioneColore->setPalette(c);
    }
}

bool scegliFontRelazione(QWidget *owner, FontRelazione &font)
{
    TDlgFontColore dlg(owner, font);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const FontRelazione scelto = dlg.font();
    font.nome = scelto.nome;
    font.dimensione = scelto.dimensione;
    font.stile = scelto.stile;
    // A colour of -1 is left as -1, whatever the dialog's copy holds.
    if (font.colore != -1)
        font.colore = scelto.colore;
    return true;
}
