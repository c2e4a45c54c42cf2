#include "base/gui/DialogoFileSicuro.h"

#include "base/Messaggi.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace {

QString testoQ(std::uint16_t id) { return QString::fromStdString(testoStringa(id)); }

class IconeSoloNome : public QFileIconProvider
{
public:
    // The texts are taken here, once: the dialog's model asks for the types
    // from a thread of its own.
    IconeSoloNome()
        : m_cartella(testoQ(20723)), m_fileDi(testoQ(20724)), m_file(testoQ(20725)), m_unita(testoQ(20726)),
          m_collegamento(testoQ(20727)), m_speciale(testoQ(20728))
    {
        setOptions(DontUseCustomDirectoryIcons);
    }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QFileIconProvider::icon(Folder);
        const QMimeType tipo = perNome(info);
        const QIcon fallback = QFileIconProvider::icon(File);
        if (tipo.isDefault())
            return fallback;
        return QIcon::fromTheme(tipo.iconName(), QIcon::fromTheme(tipo.genericIconName(), fallback));
    }

    // The program's own words, in Italian whatever the locale and whatever
    // Qt's translations hold: a file is told by its extension, the rest by
    // the file system entry, which is not read.
    QString type(const QFileInfo &info) const override
    {
        if (QDir(info.absoluteFilePath()).isRoot())
            return m_unita;
        if (info.isFile()) {
            const QString tipo = tipoDaNome(info.fileName());
            if (tipo.isEmpty())
                return m_file;
            QString testo = m_fileDi;
            return testo.replace(QLatin1String("%s"), tipo);
        }
        if (info.isDir())
            return m_cartella;
        if (info.isSymLink())
            return m_collegamento;
        return m_speciale;
    }

private:
    static QMimeType perNome(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    const QString m_cartella, m_fileDi, m_file, m_unita, m_collegamento, m_speciale;
};

// At its first showing the dialog grows, as far as the screen allows, by
// what its detail view lacks to show every column whole.
class ColonneIntere : public QObject
{
public:
    ColonneIntere(QFileDialog &dialogo, QTreeView *vista) : QObject(&dialogo), m_dialogo(dialogo), m_vista(vista)
    {
        dialogo.installEventFilter(this);
    }

    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (oggetto == &m_dialogo && evento->type() == QEvent::Show) {
            m_dialogo.removeEventFilter(this);
            allarga();
            deleteLater();
        }
        return false;
    }

private:
    void allarga()
    {
        if (!m_vista->isVisible())
            return;
        const QHeaderView *testata = m_vista->header();
        int colonne = 0;
        for (int i = 0; i < testata->count(); ++i)
            if (!testata->isSectionHidden(i))
                colonne += testata->sectionSize(i);
        const int manca = colonne - m_vista->viewport()->width();
        if (manca <= 0)
            return;
        int larghezza = m_dialogo.width() + manca;
        if (const QScreen *schermo = m_dialogo.screen())
            larghezza = std::min(larghezza, schermo->availableGeometry().width() * 9 / 10);
        if (larghezza > m_dialogo.width())
            m_dialogo.resize(larghezza, m_dialogo.height());
    }

    QFileDialog &m_dialogo;
    QTreeView *m_vista;
};

} // namespace

QString tipoDaNome(const QString &nome)
{
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    if (punto <= 0 || punto == nome.size() - 1)
        return {};
    return nome.mid(punto + 1).toUpper();
}

QAbstractFileIconProvider *iconeFileSoloNome()
{
    static IconeSoloNome icone;
    return &icone;
}

void impostaDialogoFileSicuro(QFileDialog &dialogo)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    dialogo.setIconProvider(iconeFileSoloNome());
    // Qt sizes the detail view's columns for its English headings
    // ("128.88 GB" under "Size"): each is widened to its heading in the
    // dialog's language, sort arrow included (wider columns stay), and the
    // dialog opens wide enough for them.
    if (auto *vista = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *testata = vista->header();
        for (int i = 0; i < testata->count(); ++i)
            if (!testata->isSectionHidden(i))
                testata->resizeSection(i, std::max(testata->sectionSize(i), testata->sectionSizeHint(i)));
        new ColonneIntere(dialogo, vista);
    }
}
