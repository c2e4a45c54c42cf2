/*
 * Runs the report options dialog. impostaDati loads a DatiOpzioniRelazione into the controls and
 * into working fields for the four fonts and three colours, which have no control of their own,
 * and dati() reads both back. The sample buttons edit those fields through the font and colour
 * dialogs and then call aggiornaEsempi to repaint the previews. OK is refused until copiaInOpzioni
 * accepts the data on a scratch OpzioniProgramma; inputOpzioniRelazione then repeats the copy on
 * the caller's options.
 */
#include "report/gui/TDlgOpziStamRel.h"

#include "base/Messaggi.h"
#include "base/gui/GuidaQt.h"
#include "base/gui/ImpostaControlli.h"
#include "report/gui/TDlgFontColore.h"
#include "ui_TDlgOpziStamRel.h"

namespace {
// Converts the text testoStringa gives for `id` to a QString for the labels and buttons.
QString testo(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
} // namespace

TDlgOpziStamRel::TDlgOpziStamRel(QWidget *owner)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgOpziStamRel>())
{
    ui->setupUi(this);
    for (FontRelazione &f : m_font)
        f.stile = 0;

    setWindowTitle(testo(20204));
    ui->Label1->setText(testo(20205));
    ui->LabelRig1->setText(testo(20206));
    ui->LabelRig2->setText(testo(20207));
    ui->LabelRig3->setText(testo(20208));
    ui->LabelRig4->setText(testo(20209));
    ui->Label2->setText(testo(20210));
    ui->CheckBox1->setText(testo(20211));
    ui->CheckBox2->setText(testo(20212));
    ui->CheckBox3->setText(testo(20213));
    ui->CheckBox4->setText(testo(20214));
    ui->CheckBox6->setText(testo(20215));
    ui->CheckBox5->setText(testo(20216));
    ui->LabelFontTesto->setText(testo(20217));
    ui->LabelFontInt->setText(testo(20218));
    ui->LabelFontIntTab->setText(testo(20219));
    ui->LabelFontTab->setText(testo(20220));
    ui->LabelColTab->setText(testo(20221));
    ui->CheckBoxCentraTab->setText(testo(20222));
    ui->Button1->setText(testo(20223));
    ui->Button2->setText(testo(20224));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);

    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgOpziStamRel::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    lasciaGuidaAlChiamante();
    connect(ui->Button1, &QPushButton::clicked, this, &TDlgOpziStamRel::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TDlgOpziStamRel::Button2Click);
    connect(ui->ButtonEseTesto, &QPushButton::clicked, this, &TDlgOpziStamRel::ButtonEseTestoClick);
    connect(ui->ButtonEseInt, &QPushButton::clicked, this, &TDlgOpziStamRel::ButtonEseIntClick);
    connect(ui->ButtonEseIntTab, &QPushButton::clicked, this, &TDlgOpziStamRel::ButtonEseIntTabClick);
    connect(ui->ButtonEseTab, &QPushButton::clicked, this, &TDlgOpziStamRel::ButtonEseTabClick);
    connect(ui->ButtonColLineeTab, &QPushButton::clicked, this, &TDlgOpziStamRel::ButtonColLineeTabClick);

    // Starts from default data, so the controls and previews are filled even before the caller's
    // impostaDati.
    impostaDati(DatiOpzioniRelazione{});
}

TDlgOpziStamRel::~TDlgOpziStamRel() = default;

void TDlgOpziStamRel::impostaDati(const DatiOpzioniRelazione &d)
{
    QLineEdit *edit[4] = {ui->EditRig1, ui->EditRig2, ui->EditRig3, ui->EditRig4};
    for (std::size_t i = 0; i < 4; ++i) {
        // The limit is set before the text because QLineEdit cuts any text longer than its max
        // length; the limit is computed from the line itself.
        edit[i]->setMaxLength(lunghezzaMassimaRiga(d.righeIntestazione[i]));
        edit[i]->setText(QString::fromStdString(d.righeIntestazione[i]));
    }
    ui->CheckBox1->setChecked(d.stampaIntestazione);
    ui->CheckBox2->setChecked(d.stampaTipologie);
    ui->CheckBox3->setChecked(d.stampaCondizioni);
    ui->CheckBox4->setChecked(d.stampaCoefficienti);
    ui->CheckBox6->setChecked(d.stampaValoriCaratt);
    ui->CheckBox5->setChecked(d.stampaCombApplicate);
    ui->CheckBoxCentraTab->setChecked(d.centraTabelle);
    m_font = d.font;
    m_coloreIntestazioni = d.coloreIntestazioni;
    m_coloreTabelle = d.coloreTabelle;
    m_coloreLinee = d.coloreLinee;
    // The previews depend on the working fields just copied, so they are redrawn last.
    aggiornaEsempi();
}

DatiOpzioniRelazione TDlgOpziStamRel::dati() const
{
    // Reads back the same fields impostaDati sets: texts and checks from the controls, fonts and
    // colours from the working fields.
    DatiOpzioniRelazione d;
    const QLineEdit *edit[4] = {ui->EditRig1, ui->EditRig2, ui->EditRig3, ui->EditRig4};
    for (std::size_t i = 0; i < 4; ++i)
        d.righeIntestazione[i] = edit[i]->text().toStdString();
    d.stampaIntestazione = ui->CheckBox1->isChecked();
    d.stampaTipologie = ui->CheckBox2->isChecked();
    d.stampaCondizioni = ui->CheckBox3->isChecked();
    d.stampaCoefficienti = ui->CheckBox4->isChecked();
    d.stampaValoriCaratt = ui->CheckBox6->isChecked();
    d.stampaCombApplicate = ui->CheckBox5->isChecked();
    d.centraTabelle = ui->CheckBoxCentraTab->isChecked();
    d.font = m_font;
    d.coloreIntestazioni = m_coloreIntestazioni;
    d.coloreTabelle = m_coloreTabelle;
    d.coloreLinee = m_coloreLinee;
    return d;
}

void TDlgOpziStamRel::accept()
{
    // The data goes into a scratch options object only to learn whether it can be stored; the
    // caller's options are untouched until inputOpzioniRelazione.
    OpzioniProgramma prova;
    std::string errore;
    int campo = -1;
    if (!copiaInOpzioni(dati(), prova, errore, &campo)) {
        msgErrore("%s", errore);
        QLineEdit *edit[4] = {ui->EditRig1, ui->EditRig2, ui->EditRig3, ui->EditRig4};
        // campo is the index of the rejected heading line; -1 or any other value leaves the focus
        // where it is.
        if (campo >= 0 && campo < 4)
            edit[campo]->setFocus();
        return;
    }
    QDialog::accept();
}

void TDlgOpziStamRel::scegliFont(int riga)
{
    // Rows outside 0-3 are ignored; on Cancel scegliFontRelazione returns without touching the
    // font, so its result is not needed here.
    if (riga >= 0 && riga < 4)
        scegliFontRelazione(this, m_font[std::size_t(riga)]);
}

void TDlgOpziStamRel::Button1Click()
{
    // Checks all six section boxes; CheckBoxCentraTab is not among them and keeps its state.
    for (QCheckBox *c : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox6, ui->CheckBox5})
        c->setChecked(true);
}

void TDlgOpziStamRel::Button2Click()
{
    for (QCheckBox *c : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox6, ui->CheckBox5})
        c->setChecked(false);
}

void TDlgOpziStamRel::ButtonEseTestoClick()
{
    scegliFont(RIGA_FONT_TESTO);
    // The preview is redrawn whether or not the font changed.
    aggiornaEsempi();
}

void TDlgOpziStamRel::ButtonEseIntClick()
{
    scegliFont(RIGA_FONT_TITOLI);
    aggiornaEsempi();
}

// The header font, then the header background (a Cancel there keeps the
// font change).
void TDlgOpziStamRel::ButtonEseIntTabClick()
{
    scegliFont(RIGA_FONT_INTESTAZIONI);
    aggiornaEsempi();
    scegliColore(this, m_coloreIntestazioni);
    aggiornaEsempi();
}

void TDlgOpziStamRel::ButtonEseTabClick()
{
    scegliFont(RIGA_FONT_TABELLE);
    aggiornaEsempi();
    // As for the header sample: the table font, then the table background, which also tints the
    // background of the table-lines sample.
    scegliColore(this, m_coloreTabelle);
    aggiornaEsempi();
}

void TDlgOpziStamRel::ButtonColLineeTabClick()
{
    // Only the line colour changes; the lines sample's background follows the table colour.
    scegliColore(this, m_coloreLinee);
    aggiornaEsempi();
}

void TDlgOpziStamRel::impostaEsempio(QWidget *sfondo, QLabel *etichetta, const FontRelazione &font,
                                     std::int32_t colore)
{
    QPalette p = sfondo->palette();
    // The frame and the label both get the background, so the label never shows a different colour
    // over its frame.
    p.setColor(QPalette::Window, coloreQt(colore));
    sfondo->setPalette(p);
    QPalette e = etichetta->palette();
    e.setColor(QPalette::Window, coloreQt(colore));
    // A font colour of -1 is drawn black.
    e.setColor(QPalette::WindowText, font.colore == -1 ? QColor(Qt::black) : coloreQt(font.colore));
    etichetta->setPalette(e);
    etichetta->setFont(fontQt(font));
}

void TDlgOpziStamRel::aggiornaEsempi()
{
    // Body text and titles are previewed on white (0xFFFFFF); the two table samples use their own
    // background colours.
    impostaEsempio(ui->ShapeTesto, ui->LabelEseTesto, m_font[RIGA_FONT_TESTO], 0xFFFFFF);
    impostaEsempio(ui->ShapeInt, ui->LabelEseInt, m_font[RIGA_FONT_TITOLI], 0xFFFFFF);
    impostaEsempio(ui->ShapeIntTab, ui->LabelEseIntTab, m_font[RIGA_FONT_INTESTAZIONI], m_coloreIntestazioni);
    impostaEsempio(ui->ShapeTab, ui->LabelEseTab, m_font[RIGA_FONT_TABELLE], m_coloreTabelle);
    // The table-lines sample pairs the table background with the line colour.
    QPalette p = ui->ShapeSfondoLineeTab->palette();
    p.setColor(QPalette::Window, coloreQt(m_coloreTabelle));
    ui->ShapeSfondoLineeTab->setPalette(p);
    QPalette l = ui->ShapeLineeTab->palette();
    l.setColor(QPalette::Window, coloreQt(m_coloreLinee));
    ui->ShapeLineeTab->setPalette(l);
}

int inputOpzioniRelazione(QWidget *owner, OpzioniProgramma &opzioni, const std::function<void(int)> &guida)
{
    TDlgOpziStamRel dlg(owner);
    // The dialog starts from the current options as datiDaOpzioni converts them.
    dlg.impostaDati(datiDaOpzioni(opzioni));
    // Without a caller's choice the help page opens.
    QObject::connect(&dlg, &TDlgOpziStamRel::guidaRichiesta, &dlg, guida ? guida : std::function<void(int)>(mostraGuida));
    // Cancel returns 0 before anything is written into opzioni.
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    std::string errore;
    // The same copy the dialog's accept already tested on a scratch object, now made on the
    // caller's options.
    if (!copiaInOpzioni(dlg.dati(), opzioni, errore)) {
        // The dialog's OK already refused what cannot be stored.
        msgErrore("%s", errore);
        return 0;
    }
    return 1;
}
