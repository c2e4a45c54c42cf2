// The desktop recognises a job file by its MIME type: an empty "*.cmb"
// (a job's document file is empty) is application/x-fulcra-job, which the
// launcher declares it opens with the file's path.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The test data folder may not exist yet: the path is resolved as text.
const QString kRisorse = QDir::cleanPath(QStringLiteral(FULCRA_TEST_DATA "/../../resources/desktop")) + QLatin1Char('/');
}

class TestIntegrazioneDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The MIME type installed in the user's data folder (a temporary one).
        const QString pacchetti =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/mime/packages");
        QVERIFY(QDir().mkpath(pacchetti));
        QVERIFY(QFile::copy(kRisorse + QStringLiteral("fulcra-mime.xml"), pacchetti + QStringLiteral("/fulcra.xml")));
    }

    void emptyJobFileHasTheJobType()
    {
        QTemporaryDir dir;
        const QString lavoro = dir.filePath(QStringLiteral("Ponte sul fiume.cmb"));
        QFile f(lavoro);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QMimeDatabase db;
        QCOMPARE(db.mimeTypeForFile(lavoro).name(), QStringLiteral("application/x-fulcra-job"));
        QCOMPARE(db.mimeTypeForFile(dir.filePath(QStringLiteral("PONTE.CMB"))).name(),
                 QStringLiteral("application/x-fulcra-job"));
        QCOMPARE(db.mimeTypeForName(QStringLiteral("application/x-fulcra-job")).comment().isEmpty(), false);
    }

    void launcherOpensThatTypeWithThePath()
    {
        // The keys of the launcher ("key=value" lines; ';' is part of a value).
        QFile f(kRisorse + QStringLiteral("fulcra.desktop.in"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QString> desktop;
        const QStringList righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(righe.value(0), QStringLiteral("[Desktop Entry]"));
        for (const QString &r : righe) {
            const qsizetype uguale = r.indexOf(QLatin1Char('='));
            if (uguale > 0)
                desktop.insert(r.left(uguale), r.mid(uguale + 1));
        }
        QCOMPARE(desktop.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(desktop.value(QStringLiteral("MimeType")), QStringLiteral("application/x-fulcra-job;"));
        const QString exec = desktop.value(QStringLiteral("Exec"));
        // One file path as one argument: %f, never a shell command.
        QVERIFY2(exec.endsWith(QStringLiteral(" %f")), qPrintable(exec));
        QVERIFY(!exec.contains(QStringLiteral("sh -c")));
    }
};

QTEST_MAIN(TestIntegrazioneDesktop)
#include "tst_IntegrazioneDesktop.moc"
