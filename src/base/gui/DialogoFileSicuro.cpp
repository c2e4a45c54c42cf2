#include "base/gui/DialogoFileSicuro.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

class IconeSoloNome : public QFileIconProvider
{
public:
    IconeSoloNome() { setOptions(DontUseCustomDirectoryIcons); }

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

    QString type(const QFileInfo &info) const override
    {
        // Folders, drives and links are told from the file system entry,
        // which is not read.
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType tipo = perNome(info);
        return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
    }

private:
    static QMimeType perNome(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

} // namespace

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
}
