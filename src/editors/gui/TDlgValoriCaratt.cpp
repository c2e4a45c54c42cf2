#include "editors/gui/TDlgValoriCaratt.h"

#include "base/Messaggi.h"
#include "base/gui/ImpostaControlli.h"
#include "base/gui/TDlgInsReal3.h"
#include "editors/CombiApplicate.h"
#include "editors/SceltaFileEditori.h"
#include "editors/ValoriLavoro.h"
#include "editors/gui/GrigliaEditori.h"
#include "editors/gui/TDlgCombiApplicate.h"
#include "model/LavoroAperto.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/gui/GrigliaHtml.h"
#include "ui_TDlgValoriCaratt.h"

#include <QSignalBlocker>

namespace {

constexpr std::uint16_t kAbbandonaModifiche = 20880;
constexpr std::uint16_t kValoriIlleggibiliConservati = 20881;
constexpr std::uint16_t kValoriIlleggibili = 20882;
constexpr std::uint16_t kValoriNonConservabili = 20883;

QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
QString q(const std::string &s) { return QString::fromStdString(s); }

constexpr int kContestoGuida = 153;
constexpr const char *kSezionePosizione = "DLGVALCAR";
// A text file to import is read whole; one larger than this is no list of values.
constexpr std::size_t kMassimoImportazione = std::size_t(64) << 20;

// The names of the job's conditions, kept as Windows-1252 by the model.
std::vector<std::string> nomiCondizioni(LavoroAperto &lavoro)
{
    std::vector<std::string> nomi = lavoro.modelloLavoro().condizioni.nomi();
    for (std::string &n : nomi)
        n = cp1252ToUtf8(n);
    return nomi;
}

} // namespace

TDlgValoriCaratt::TDlgValoriCaratt(QWidget *owner, LavoroAperto &formPrincipale)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgValoriCaratt>()), m_formPrincipale(formPrincipale),
      m_valori(nomiCondizioni(formPrincipale))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    setWindowTitle(testoQ(20479));
    ui->LabelDenom->setText(testoQ(20480));
    ui->LabelNumCaratt->setText(testoQ(20481));
    ui->LabelNumSezioni->setText(testoQ(20482));
    ui->LabelNumDecimali->setText(testoQ(20483));
    ui->LabelElencoCar->setText(testoQ(20484));
    ui->LabelDenom->setBuddy(ui->EditDenom);
    ui->LabelNumCaratt->setBuddy(ui->EditNumCaratt);
    ui->LabelNumSezioni->setBuddy(ui->EditNumSezioni);
    ui->LabelNumDecimali->setBuddy(ui->EditNumDecimali);
    ui->LabelElencoCar->setBuddy(ui->EditElencoCar);
    const CampiValoriCaratt predefiniti;
    impostaEdit(ui->EditDenom, q(ValoriCaratteristici::kTitoloPredefinito),
                int(ValoriCaratteristici::kCampoTitolo) - 1);
    impostaEdit(ui->EditNumCaratt, QString::number(predefiniti.numCaratt), 0);
    impostaEdit(ui->EditNumSezioni, QString::number(predefiniti.numSezioni), 0);
    impostaEdit(ui->EditNumDecimali, QString::number(predefiniti.numDecimali), 0);
    impostaEdit(ui->EditElencoCar, q(ValoriCaratteristici::kEtichettePredefinite),
                int(ValoriCaratteristici::kCampoEtichette) - 1);
    ui->ButtonApplica->setText(testoQ(20485));
    ui->ButtonApplicaCombi->setText(testoQ(20486));
    ui->ButtonAzzera->setText(testoQ(20487));
    ui->ButtonApriCaratt->setText(testoQ(20489));
    ui->ButtonSalvaCaratt->setText(testoQ(20488));
    ui->ButtonImpDaFile->setText(testoQ(20490));
    ui->ButtonMoltCol->setText(testoQ(20492));
    impostaBottoniStandard(ui->ButtonOk, ui->ButtonCancel, ui->ButtonHelp);
    // Enter closes with OK, as its hint says; no other button takes it.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    ui->ButtonOk->setDefault(true);

    connect(ui->ButtonApplica, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonApplicaClick);
    connect(ui->ButtonApplicaCombi, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonApplicaCombiClick);
    connect(ui->ButtonAzzera, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonAzzeraClick);
    connect(ui->ButtonApriCaratt, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonApriCarattClick);
    connect(ui->ButtonSalvaCaratt, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonSalvaCarattClick);
    connect(ui->ButtonImpDaFile, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonImpDaFileClick);
    connect(ui->ButtonMoltCol, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonMoltColClick);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgValoriCaratt::ButtonOkClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    impostaGuida(kContestoGuida, ui->ButtonHelp);
    ricordaPosizione(kSezionePosizione);
    connect(ui->AdvStringGrid1, &QTableWidget::itemChanged, this, &TDlgValoriCaratt::cellaModificata);

    // The values last accepted for this job, or zeros.
    costruisciGriglia();
    azzeraValori();
    ValoriCaratteristici v;
    std::string errore;
    switch (valoriLavoro(m_formPrincipale.contesto(), m_formPrincipale.modelloLavoro().condizioni, v, errore)) {
    case StatoValori::assenti: break;
    case StatoValori::letti:
        if (v.numCondizioni != m_valori.numCondizioni())
            msgAttenzioneId(20026);
        mostraValori(v);
        break;
    case StatoValori::illeggibili: {
        // Shown as zeros, but never written over as zeros: only values
        // the user gives replace it, and only beside a copy of it.
        const std::string percorso = percorsoValoriCorrenti(m_formPrincipale.contesto());
        msgErroreId(kValoriIlleggibiliConservati, percorso, errore, GestElemBase2::nomeCopiaDanneggiato(percorso));
        break;
    }
    }
    ValoriCaratteristici iniziali;
    if (valoriDialogo(iniziali, true))
        m_iniziali = std::move(iniziali);
}

TDlgValoriCaratt::~TDlgValoriCaratt()
{
    // An edit still open when the grid goes would be committed into a
    // dialog that is no more.
    disconnect(ui->AdvStringGrid1, nullptr, this, nullptr);
}

QTableWidget *TDlgValoriCaratt::AdvStringGrid1() const { return ui->AdvStringGrid1; }
QLineEdit *TDlgValoriCaratt::EditDenom() const { return ui->EditDenom; }
QLineEdit *TDlgValoriCaratt::EditNumCaratt() const { return ui->EditNumCaratt; }
QLineEdit *TDlgValoriCaratt::EditNumSezioni() const { return ui->EditNumSezioni; }
QLineEdit *TDlgValoriCaratt::EditNumDecimali() const { return ui->EditNumDecimali; }
QLineEdit *TDlgValoriCaratt::EditElencoCar() const { return ui->EditElencoCar; }

bool TDlgValoriCaratt::leggiCampi(CampiValoriCaratt &campi, bool zitto) const
{
    std::string errore;
    campi.massimoValori = m_limiti.massimoValori;
    campi.massimoSezioni = m_limiti.massimoSezioni;
    if (campi.leggi(ui->EditNumCaratt->text().toStdString(), ui->EditNumSezioni->text().toStdString(),
                    ui->EditNumDecimali->text().toStdString(), errore))
        return true;
    if (!zitto)
        msgErrore("%s", errore);
    return false;
}

bool TDlgValoriCaratt::testiFile(std::string &titolo, std::string &etichette, bool zitto) const
{
    std::string errore;
    if (!testoPerCampo(ui->EditDenom->text().toStdString(), ValoriCaratteristici::kCampoTitolo, titolo, errore) ||
        !testoPerCampo(ui->EditElencoCar->text().toStdString(), ValoriCaratteristici::kCampoEtichette, etichette,
                       errore)) {
        if (!zitto)
            msgErrore("%s", errore);
        return false;
    }
    return true;
}

bool TDlgValoriCaratt::valoriDialogo(ValoriCaratteristici &v, bool zitto) const
{
    CampiValoriCaratt campi;
    std::string titolo, etichette;
    if (!leggiCampi(campi, zitto) || !testiFile(titolo, etichette, zitto))
        return false;
    v = m_valori.valori(titolo, etichette, campi.numCaratt, campi.numSezioni, campi.numDecimali);
    return true;
}

bool TDlgValoriCaratt::modificato() const
{
    ValoriCaratteristici v;
    return !m_iniziali || !valoriDialogo(v, true) || v != *m_iniziali;
}

void TDlgValoriCaratt::reject()
{
    if (modificato() && mostraTesto(testoStringa(kAbbandonaModifiche), titoloAttenzione(),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QDialog::reject();
}

bool TDlgValoriCaratt::costruisciGriglia()
{
    CampiValoriCaratt campi;
    if (!leggiCampi(campi))
        return false;
    m_valori.costruisciGriglia(campi.numCaratt, campi.numSezioni, ui->EditElencoCar->text().toStdString());
    mostraGriglia();
    return true;
}

bool TDlgValoriCaratt::azzeraValori()
{
    CampiValoriCaratt campi;
    if (!leggiCampi(campi))
        return false;
    m_valori.azzeraValori(campi.numCaratt, campi.numSezioni, campi.numDecimali);
    mostraGriglia();
    return true;
}

void TDlgValoriCaratt::mostraGriglia()
{
    QTableWidget *t = ui->AdvStringGrid1;
    const QSignalBlocker blocco(t);
    const GrigliaTesti &g = m_valori.griglia();
    if (!dynamic_cast<DelegatoMiniHtml *>(t->itemDelegate()))
        t->setItemDelegate(new DelegatoMiniHtml(t));
    t->clearContents();
    t->setRowCount(g.righe);
    t->setColumnCount(g.colonne);
    const QBrush fisso = t->palette().brush(QPalette::Button);
    for (int r = 0; r < g.righe; ++r) {
        const bool valori = m_valori.rigaCondizione(r);
        for (int c = 0; c < g.colonne; ++c) {
            if (valori && c >= g.colonneFisse) {
                // A value: plain text the user edits.
                t->setItem(r, c, new QTableWidgetItem(q(g.cella(r, c))));
                continue;
            }
            impostaCellaHtml(t, r, c, g.cella(r, c));
            QTableWidgetItem *item = t->item(r, c);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (r < g.righeFisse || c < g.colonneFisse)
                item->setBackground(fisso);
        }
    }
    dimensionaGrigliaEditori(t);
}

void TDlgValoriCaratt::cellaModificata(QTableWidgetItem *item)
{
    const int r = item->row();
    const int c = item->column();
    const GrigliaTesti &g = m_valori.griglia();
    if (r < 0 || c < 0 || r >= g.righe || c >= g.colonne || !m_valori.rigaCondizione(r) || c < g.colonneFisse)
        return;
    // The typed text is checked at once: the cell then shows the number it
    // holds, or keeps its value when the text is no number.
    CampiValoriCaratt campi;
    std::string errore;
    const bool preso =
        leggiCampi(campi) && m_valori.impostaTesto(r, c, item->text().toStdString(), campi.numDecimali, errore);
    {
        const QSignalBlocker blocco(ui->AdvStringGrid1);
        item->setText(q(g.cella(r, c)));
    }
    if (!preso && !errore.empty())
        msgErrore("%s", errore);
}

bool TDlgValoriCaratt::salvaCaratt(const std::string &percorso)
{
    ValoriCaratteristici v;
    if (!valoriDialogo(v, false))
        return false;
    std::string errore;
    if (scriviFileValoriCaratteristici(percorso, v, &errore))
        return true;
    msgErroreId(10317, percorso);
    return false;
}

int TDlgValoriCaratt::apriCaratt(const std::string &percorso)
{
    std::string dati, errore;
    if (!readWholeFile(percorso, dati, &errore)) {
        msgErroreId(10318, percorso);
        return 0;
    }
    ValoriCaratteristici v;
    if (!leggiValoriCaratteristici(dati, v, &errore) || !controllaValoriCaratteristici(v, errore)) {
        msgErroreId(kValoriIlleggibili, percorso, errore);
        return 0;
    }
    if (v.numCondizioni != m_valori.numCondizioni())
        msgAttenzioneId(20026);
    mostraValori(v);
    return 1;
}

void TDlgValoriCaratt::mostraValori(const ValoriCaratteristici &v)
{
    // Every count read is kept: the fields take it, though the user could
    // not type it.
    m_limiti.ammetti(v);
    impostaEdit(ui->EditNumCaratt, q(formatta("%d", v.numCaratt)), 0);
    impostaEdit(ui->EditNumSezioni, q(formatta("%d", v.numSezioni)), 0);
    impostaEdit(ui->EditNumDecimali, q(formatta("%d", decimaliMostrati(v.numDecimali))), 0);
    impostaEdit(ui->EditDenom, q(cp1252ToUtf8(v.titolo)), int(ValoriCaratteristici::kCampoTitolo) - 1);
    impostaEdit(ui->EditElencoCar, q(cp1252ToUtf8(v.etichette)), int(ValoriCaratteristici::kCampoEtichette) - 1);
    m_valori.caricaValori(v);
    mostraGriglia();
}

void TDlgValoriCaratt::ButtonApplicaClick()
{
    // The values of the sections and columns that stay are kept; before
    // any other typed value goes, the user is asked as for Open.
    CampiValoriCaratt campi;
    if (!leggiCampi(campi))
        return;
    if (m_valori.scartaValori(campi.numCaratt, campi.numSezioni) && domandaId(20025) != IDYES)
        return;
    m_valori.applica(campi.numCaratt, campi.numSezioni, ui->EditElencoCar->text().toStdString(), campi.numDecimali);
    mostraGriglia();
}

void TDlgValoriCaratt::ButtonAzzeraClick()
{
    if (domandaId(20024) == IDYES)
        azzeraValori();
}

void TDlgValoriCaratt::ButtonApriCarattClick()
{
    // The values go only when a file replaces them: Cancel in the file
    // dialog, or a file that cannot be read, leaves them as they are.
    if (domandaId(20025) != IDYES)
        return;
    InterfacciaLavoro *finestre = m_formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto =
        finestre->scegliFileDaAprire(sceltaFileEditori(20501, 20502, "krt", kCartellaUltimaScelta));
    if (!scelto.empty() && apriCaratt(scelto) == 1)
        finestre->sceltaRiuscita();
}

void TDlgValoriCaratt::ButtonSalvaCarattClick()
{
    InterfacciaLavoro *finestre = m_formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto =
        finestre->scegliFileDaSalvare(sceltaFileEditori(20501, 20502, "krt", kCartellaUltimaScelta));
    if (!scelto.empty() && salvaCaratt(scelto))
        finestre->sceltaRiuscita();
}

void TDlgValoriCaratt::ButtonImpDaFileClick()
{
    // The numbers of the fields say what the file holds.
    CampiValoriCaratt campi;
    if (domandaId(20025) != IDYES || !leggiCampi(campi))
        return;
    // The import starts from zeros only once it writes (see importaTesto):
    // Cancel, an unreadable file or an invalid number leave the values.
    InterfacciaLavoro *finestre = m_formPrincipale.interfaccia();
    if (!finestre)
        return;
    const std::string scelto = finestre->scegliFileDaAprire(
        sceltaFileEditori(testoStringa(20505),
                          "Tutti i file (*.*)|*|File di testo (*.txt)|*.TXT|File esportato da Excel (*.prn)|*.PRN",
                          "*", kCartellaUltimaScelta));
    if (scelto.empty())
        return;
    std::string testo, errore;
    if (!readWholeFile(scelto, testo, &errore, kMassimoImportazione)) {
        msgErroreId(10318, scelto);
        return;
    }
    // A file refused whole changes nothing and is not the folder to remember.
    if (m_valori.importaTesto(testo, campi.numCaratt, campi.numSezioni, campi.numDecimali))
        finestre->sceltaRiuscita();
    mostraGriglia();
}

void TDlgValoriCaratt::ButtonMoltColClick()
{
    TDlgInsReal3 d(this, 123);
    d.imposta(testoQ(20493), testoQ(20494), testoQ(20495), 1.0, -1000000.0, 1000000.0, 5, 2);
    if (d.exec() != QDialog::Accepted)
        return;
    CampiValoriCaratt campi;
    if (!leggiCampi(campi))
        return;
    if (m_valori.moltiplicaColonna(ui->AdvStringGrid1->currentColumn(), d.campo().getReale(), campi.numDecimali))
        mostraGriglia();
}

void TDlgValoriCaratt::ButtonApplicaCombiClick()
{
    CampiValoriCaratt campi;
    if (!leggiCampi(campi))
        return;
    const std::unique_ptr<CombiApplicate> applicate = creaCombiApplicate(
        m_valori, m_formPrincipale.modelloLavoro(), m_formPrincipale.contesto(), campi.numCaratt, campi.numSezioni, campi.numDecimali);
    if (!applicate)
        return;
    TDlgCombiApplicate d(this, m_formPrincipale, *applicate);
    d.exec();
    // However the dialog was closed, the report finds what it showed.
    d.scriviCombApplicate(m_formPrincipale.contesto().cartellaLavoro() + kFileCombinazioniApplicate);
}

void TDlgValoriCaratt::ButtonOkClick()
{
    // The values wait in the job for its save, which writes them with the
    // conditions they belong to. Nothing changed, nothing to keep: a file
    // that could not be read stays as it is. Values that cannot be kept
    // leave the dialog open so that nothing typed is lost.
    ValoriCaratteristici v;
    if (!valoriDialogo(v, false))
        return;
    if (m_iniziali && v == *m_iniziali) {
        accept();
        return;
    }
    if (!accettaValori(m_formPrincipale.modelloLavoro().condizioni, v)) {
        msgErroreId(kValoriNonConservabili);
        return;
    }
    m_formPrincipale.contesto().setDirty();
    accept();
}

