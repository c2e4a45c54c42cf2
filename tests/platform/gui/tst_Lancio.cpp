// The desktop's opener watched after the call: what its end says about why
// nothing was opened.
#include "platform/gui/Lancio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestLancio : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { impostaProgrammaApertura({}); }

    // xdg-open ends with 3 when no program takes the file; on its way it
    // lets the shell say which browsers it tried. That is no reason for the
    // user: the failure is "no program", with no shell text. Any other end
    // keeps its code and first line.
    void howTheOpenerEnded()
    {
        QTemporaryDir dir;
        const QString documento = dir.filePath(QStringLiteral("Relaz.rtf"));
        {
            QFile f(documento);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const struct
        {
            const char *corpo;
            int motivo; // -1: no failure
            const char *dettaglio;
        } casi[] = {
            {"echo \"/usr/bin/xdg-open: 882: x-www-browser: not found\" >&2\n"
             "echo \"/usr/bin/xdg-open: 882: firefox: not found\" >&2\n"
             "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
             int(MotivoApertura::nessunProgramma), nullptr},
            {"echo \"gio: impossibile aprire\" >&2\nexit 4\n", int(MotivoApertura::nonRiuscita),
             "apritore è terminato con il codice 4: gio: impossibile aprire"},
            {"kill -9 $$\n", int(MotivoApertura::nonRiuscita), "apritore è terminato con il codice"},
            {"exit 0\n", -1, nullptr},
        };
        const QString apritore = dir.filePath(QStringLiteral("apritore"));
        for (const auto &c : casi) {
            QFile f(apritore);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("#!/bin/sh\n") + c.corpo);
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            impostaProgrammaApertura(apritore);

            QStringList errori;
            QList<MotivoApertura> motivi;
            QString subito;
            QVERIFY(apriFileLocale(documento, &subito, [&](const QString &errore, MotivoApertura motivo) {
                errori << errore;
                motivi << motivo;
            }));
            if (c.motivo < 0) {
                QTest::qWait(300);
                QVERIFY(errori.isEmpty());
                continue;
            }
            QTRY_COMPARE(errori.size(), 1);
            QCOMPARE(int(motivi[0]), c.motivo);
            QVERIFY2(errori[0].startsWith(QStringLiteral("Nessun programma ha potuto aprire il file: ") + documento),
                     qPrintable(errori[0]));
            QVERIFY2(!errori[0].contains(QStringLiteral("not found")), qPrintable(errori[0]));
            QVERIFY2(!errori[0].contains(QStringLiteral("xdg-open")), qPrintable(errori[0]));
            if (c.dettaglio)
                QVERIFY2(errori[0].contains(QString::fromUtf8(c.dettaglio)), qPrintable(errori[0]));
            else
                QCOMPARE(errori[0], QStringLiteral("Nessun programma ha potuto aprire il file: ") + documento);
        }
    }
};

QTEST_MAIN(TestLancio)
#include "tst_Lancio.moc"
