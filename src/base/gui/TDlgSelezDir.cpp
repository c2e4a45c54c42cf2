#include "base/gui/TDlgSelezDir.h"

#include "base/Messaggi.h"
#include "ui_TDlgSelezDir.h"

#include <QDir>
#include <QFileSystemModel>
#include <QStorageInfo>

namespace {
QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }
} // namespace

TDlgSelezDir::TDlgSelezDir(QWidget *owner)
    : QDialog(owner), ui(std::make_unique<Ui::TDlgSelezDir>()), m_cartelle(new QFileSystemModel(this)),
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

    m_cartelle->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_cartelle->setRootPath(QDir::rootPath());
    ui->DirectoryListBox1->setModel(m_cartelle);
    for (int c = 1; c < m_cartelle->columnCount(); ++c)
        ui->DirectoryListBox1->hideColumn(c);
    ui->Label1->setBuddy(ui->DirectoryListBox1);

    // Plain and read-only files, no folders.
    m_file->setFilter(QDir::Files);
    ui->FileListBox1->setModel(m_file);

    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            ui->DriveComboBox1->addItem(v.rootPath());
    connect(ui->DriveComboBox1, &QComboBox::textActivated, this, &TDlgSelezDir::setCartella);

    connect(ui->DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { cartellaCambiata(m_cartelle->filePath(i)); });
    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setCartella(QDir::homePath());
}

TDlgSelezDir::~TDlgSelezDir() = default;

void TDlgSelezDir::setCartella(const QString &cartella)
{
    const QModelIndex i = m_cartelle->index(QDir(cartella).absolutePath());
    if (!i.isValid())
        return;
    ui->DirectoryListBox1->setCurrentIndex(i);
    ui->DirectoryListBox1->scrollTo(i);
    ui->DirectoryListBox1->expand(i);
    cartellaCambiata(m_cartelle->filePath(i));
}

void TDlgSelezDir::cartellaCambiata(const QString &percorso)
{
    if (percorso.isEmpty())
        return;
    m_cartella = percorso.endsWith(QLatin1Char('/')) ? percorso : percorso + QLatin1Char('/');
    ui->Label4->setText(m_cartella);
    ui->FileListBox1->setRootIndex(m_file->setRootPath(percorso));
}

QString TDlgSelezDir::cartella() const { return m_cartella; }
