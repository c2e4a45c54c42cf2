/*
 * Lets the user pick a folder through a folder tree, a file list, a volume list and a path field.
 * Every change of the tree's current item goes through cartellaCambiata, which keeps m_cartella,
 * the field and the file list in step. setCartella selects a folder and starts keeping it in view;
 * while the model loads, alberoCambiato schedules one deferred scroll back to it. Any click, wheel
 * turn, key press or scroll-bar action on the tree clears m_tieniInVista. accept takes the tree's
 * folder, or checks the typed one and, if asked, creates it.
 */
#include "base/gui/TDlgSelezDir.h"

#include "base/Messaggi.h"
#include "ui_TDlgSelezDir.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTimer>
#include <QStorageInfo>

namespace {

// Texts of the string table.
constexpr std::uint16_t kNonUnaCartella = 20800;

QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
// For example "/home/a" becomes "/home/a/", and "/" is left as is.
QString conBarra(const QString &p) { return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); }
} // namespace

TDlgSelezDir::TDlgSelezDir(QWidget *owner)
    : DialogoFulcra(owner), ui(std::make_unique<Ui::TDlgSelezDir>()), m_cartelle(new QFileSystemModel(this)),
      m_file(new QFileSystemModel(this))
{
    ui->setupUi(this);
    setWindowTitle(testoQ(10473));
    ui->Label1->setText(testoQ(10476));
    ui->Label2->setText(testoQ(10477));
    ui->Label3->setText(testoQ(10478));
    ui->Label5->setText(testoQ(10475));
    ui->ButtonCancel->setText(testoQ(10480));
    ui->ButtonHelp->setVisible(false);

    // Folders only, without "." and "..".
    m_cartelle->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Rooted at the file-system root so any absolute path can map to an index.
    m_cartelle->setRootPath(QDir::rootPath());
    ui->DirectoryListBox1->setModel(m_cartelle);
    // Only the name column stays visible.
    for (int c = 1; c < m_cartelle->columnCount(); ++c)
        ui->DirectoryListBox1->hideColumn(c);
    ui->Label1->setBuddy(ui->DirectoryListBox1);

    // Plain and read-only files, no folders.
    m_file->setFilter(QDir::Files);
    ui->FileListBox1->setModel(m_file);

    // Only valid, ready volumes are listed; choosing one calls setCartella with its root path.
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            ui->DriveComboBox1->addItem(v.rootPath());
    connect(ui->DriveComboBox1, &QComboBox::textActivated, this, &TDlgSelezDir::setCartella);

    // Fires on the user's moves and on setCurrentIndex in setCartella.
    connect(ui->DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { cartellaCambiata(m_cartelle->filePath(i)); });
    // The tree fills and sorts itself while it is shown: the chosen folder
    // is brought back into view at every change, until the user moves the
    // tree himself.
    connect(m_cartelle, &QFileSystemModel::directoryLoaded, this, &TDlgSelezDir::alberoCambiato);
    connect(m_cartelle, &QFileSystemModel::rowsInserted, this, &TDlgSelezDir::alberoCambiato);
    connect(m_cartelle, &QFileSystemModel::layoutChanged, this, &TDlgSelezDir::alberoCambiato);
    // Mouse and wheel events reach the viewport, keys reach the view itself, so both are filtered.
    ui->DirectoryListBox1->viewport()->installEventFilter(this);
    ui->DirectoryListBox1->installEventFilter(this);
    connect(ui->DirectoryListBox1->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { m_tieniInVista = false; });
    ui->Label5->setBuddy(ui->EditCartella);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TDlgSelezDir::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setCartella(QDir::homePath());
}

TDlgSelezDir::~TDlgSelezDir() = default;

void TDlgSelezDir::setCartella(const QString &cartella)
{
    // A path the model cannot map gives an invalid index, and the call does nothing.
    const QModelIndex i = m_cartelle->index(QDir(cartella).absolutePath());
    if (!i.isValid())
        return;
    ui->DirectoryListBox1->setCurrentIndex(i);
    ui->DirectoryListBox1->expand(i);
    // Called directly because currentChanged does not fire when the index is already current.
    cartellaCambiata(m_cartelle->filePath(i));
    m_tieniInVista = true;
    mostraCartellaCorrente();
}

void TDlgSelezDir::mostraCartellaCorrente()
{
    // Cleared first so the next tree change can schedule a scroll again.
    m_scorrimentoInAttesa = false;
    if (m_tieniInVista)
        ui->DirectoryListBox1->scrollTo(ui->DirectoryListBox1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TDlgSelezDir::alberoCambiato()
{
    // Once, after the view has laid out the change.
    if (!m_tieniInVista || m_scorrimentoInAttesa)
        return;
    m_scorrimentoInAttesa = true;
    // A zero timer runs after the view has laid out the change; a burst of model signals produces
    // one scroll.
    QTimer::singleShot(0, this, &TDlgSelezDir::mostraCartellaCorrente);
}

bool TDlgSelezDir::eventFilter(QObject *oggetto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    // These events are only observed, never consumed; the base filter decides.
    case QEvent::KeyPress: m_tieniInVista = false; break;
    default: break;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TDlgSelezDir::showEvent(QShowEvent *e)
{
    DialogoFulcra::showEvent(e);
    // Centres the chosen folder when the dialog first becomes visible.
    alberoCambiato();
}

void TDlgSelezDir::accept()
{
    QString scritto = ui->EditCartella->text().trimmed();
    // An empty field, or one equal to the tree's folder, keeps m_cartella. "/home/a" against
    // "/home/a/" differs, goes the long way and ends with the same folder.
    if (scritto.isEmpty() || scritto == m_cartella) {
        QDialog::accept();
        return;
    }
    if (scritto == QStringLiteral("~") || scritto.startsWith(QStringLiteral("~/")))
        scritto = QDir::homePath() + scritto.mid(1);
    const QFileInfo info(scritto);
    if (info.exists() && !info.isDir()) {
        // An existing file is refused and the dialog stays open.
        msgErroreId(kNonUnaCartella, scritto.toStdString());
        return;
    }
    if (!info.exists()) {
        if (mostraTesto(formatta("La cartella %s non esiste: vuoi crearla?", scritto.toStdString()),
                        titoloAttenzione(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // mkpath also creates missing parent folders.
        if (!QDir().mkpath(scritto)) {
            msgErroreId(10327, scritto.toStdString());
            return;
        }
    }
    // A relative path is resolved against the current working folder.
    m_cartella = conBarra(QFileInfo(scritto).absoluteFilePath());
    QDialog::accept();
}

void TDlgSelezDir::cartellaCambiata(const QString &percorso)
{
    if (percorso.isEmpty())
        return;
    // m_cartella always ends in "/".
    m_cartella = conBarra(percorso);
    ui->EditCartella->setText(m_cartella);
    ui->FileListBox1->setRootIndex(m_file->setRootPath(percorso));
}

QString TDlgSelezDir::cartella() const { return m_cartella; }
