// The INI profile helper and the remembered dialog geometry.
#include "base/CartelleProgramma.h"
#include "base/gui/PosizioneDialoghi.h"
#include "base/gui/ProfiloIni.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Writes the bytes as given, replacing any old content; a failed open is recorded by QVERIFY,
// which returns from this helper only.
void scrivi(const QString &percorso, const QByteArray &testo)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}
} // namespace

class TestPosizioneDialoghi : public QObject
{
    Q_OBJECT
private slots:
    void profileReadsLikeTheWindowsFunctions()
    {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("prova.ini"));
        // The keys cover each reading case: digits, a negative value, digits followed by letters,
        // letters only, an empty value and a path with a comma.
        scrivi(percorso, "[S]\nnum=42\nneg=-7\nlead=12abc\nnone=abc\nvuoto=\npath=/a/b, c\n");
        const ProfiloIni ini(percorso.toStdString());
        QCOMPARE(ini.leggiIntero("S", "num", -1), 42);
        QCOMPARE(ini.leggiIntero("S", "neg", -1), -7);
        // Leading digits are read and the rest ignored, so "12abc" gives 12, while "abc" and an
        // empty value give 0, not the default.
        QCOMPARE(ini.leggiIntero("S", "lead", -1), 12);
        QCOMPARE(ini.leggiIntero("S", "none", -1), 0);
        QCOMPARE(ini.leggiIntero("S", "vuoto", -1), 0);
        // Only a missing key or section returns the default passed in.
        QCOMPARE(ini.leggiIntero("S", "missing", -1), -1);
        QCOMPARE(ini.leggiIntero("Other", "num", 9), 9);
        QCOMPARE(ini.leggiTesto("S", "missing", "def"), std::string("def"));
        // The blank after the comma is dropped on reading, so "/a/b, c" comes back as "/a/b,c".
        QCOMPARE(ini.leggiTesto("S", "path", ""), std::string("/a/b,c"));
        const ProfiloIni assente(dir.filePath(QStringLiteral("assente.ini")).toStdString());
        // A file that does not exist reads as all defaults.
        QCOMPARE(assente.leggiIntero("S", "num", 5), 5);
    }

    void profileWritesAndReadsBack()
    {
        QTemporaryDir dir;
        // The folder does not exist yet.
        ProfiloIni ini(dir.filePath(QStringLiteral("sub/prova.ini")).toStdString());
        // The write succeeds although the sub folder has to be created first.
        QVERIFY(ini.scriviIntero("DLGCONDI", "top", 120));
        QVERIFY(ini.scriviTesto("PARAMWINMAIN", "par", "/home/u/lavori, nuovi/ponte.cmb"));
        QCOMPARE(ini.leggiIntero("DLGCONDI", "top", -1), 120);
        // Unlike the hand-written "/a/b, c", a value stored by scriviTesto reads back with its
        // comma and blank intact.
        QCOMPARE(ini.leggiTesto("PARAMWINMAIN", "par", ""), std::string("/home/u/lavori, nuovi/ponte.cmb"));
        QFile f(dir.filePath(QStringLiteral("sub/prova.ini")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        QVERIFY(testo.contains("[DLGCONDI]"));
        QVERIFY(testo.contains("top=120"));
    }

    void geometryRoundTripAndDefaults()
    {
        // Every expected value is derived from the primary screen's available area, so the test
        // holds on any screen size.
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        int top, left, height, width;
        // A new installation: 0.75 W by 0.65 H, centred.
        leggiPosizioneDlg(top, left, height, width, "DLGNUOVO");
        // On an available area of 1920x1040 at 0,0 this gives height 676, width 1440, top
        // (1040-676)/2 = 182 and left 240.
        QCOMPARE(height, int(0.65 * schermo.height()));
        QCOMPARE(width, int(0.75 * schermo.width()));
        QCOMPARE(top, schermo.y() + (schermo.height() - height) / 2);
        QCOMPARE(left, schermo.x() + (schermo.width() - width) / 2);

        // The arguments go top, left, height, width, the same order leleggiPosizioneDlg fills.
        scriviPosizioneDlg(schermo.y() + 10, schermo.x() + 20, 100, 200, "DLGVALCAR");
        leggiPosizioneDlg(top, left, height, width, "DLGVALCAR");
        QCOMPARE(top, schermo.y() + 10);
        QCOMPARE(left, schermo.x() + 20);
        QCOMPARE(height, 100);
        QCOMPARE(width, 200);

        // The keys spelled as the configuration files keep them.
        const ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        // The height is stored under the key spelled "heigh" in fulcra.ini.
        QCOMPARE(ini.leggiIntero("DLGVALCAR", "heigh", -1), 100);
        // The file lies in the user configuration folder, whose path is joined directly to the
        // file name.
        QVERIFY(QFile::exists(QString::fromStdString(cartellaConfigurazioneUtente() + "fulcra.ini")));

        // Off every screen: the centred default.
        scriviPosizioneDlg(-5000, -5000, 0, 0, "DLGCOMBIAPP");
        // A stored position far off every screen with a zero size is not used: reading falls back
        // to the centred default.
        leggiPosizioneDlg(top, left, height, width, "DLGCOMBIAPP");
        QCOMPARE(height, int(0.65 * schermo.height()));
        QCOMPARE(width, int(0.75 * schermo.width()));
    }

    void aSavedGeometryIsKnown()
    {
        QVERIFY(!posizioneDlgSalvata("DLGMAI"));
        ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        QVERIFY(ini.scriviIntero("DLGMEZZA", "top", 10));
        // A section with only top written does not count as a saved position; all four values are
        // needed.
        QVERIFY(!posizioneDlgSalvata("DLGMEZZA"));
        scriviPosizioneDlg(10, 20, 300, 400, "DLGINTERA");
        QVERIFY(posizioneDlgSalvata("DLGINTERA"));
    }

    void windowHelpers()
    {
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        QDialog d;
        d.move(schermo.x() + 30, schermo.y() + 40);
        d.resize(300, 200);
        salvaPosizioneDlg(&d, "DLGCONDI");
        QDialog e;
        // The second dialog is never shown, yet it takes the stored size and position at once.
        applicaPosizioneDlg(&e, "DLGCONDI");
        QCOMPARE(e.size(), QSize(300, 200));
        QCOMPARE(e.pos(), QPoint(schermo.x() + 30, schermo.y() + 40));
    }

    void aDialogReopensWhereItWasClosed()
    {
        // As the remembered dialogs do it: the geometry is applied when
        // the dialog is first shown and stored when it closes.
        struct Dialogo : QDialog
        {
            // Set on the first show, so later shows do not reapply the stored geometry over what
            // the user changed.
            bool mostrato = false;
            void showEvent(QShowEvent *e) override
            {
                if (!mostrato) {
                    mostrato = true;
                    applicaPosizioneDlg(this, "DLGRIAPERTO");
                }
                QDialog::showEvent(e);
            }
            void done(int r) override
            {
                // Saving in done covers both accept and reject, because both close through it.
                salvaPosizioneDlg(this, "DLGRIAPERTO");
                QDialog::done(r);
            }
        };
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        // The stored values go top, left, height, width, while QRect takes x, y, width, height,
        // hence the swapped order in the expected rectangles.
        scriviPosizioneDlg(schermo.y() + 175, schermo.x() + 120, 300, 400, "DLGRIAPERTO");
        // Six open-and-close rounds prove the geometry stored on closing equals the one applied on
        // opening, with no drift from one round to the next.
        for (int volta = 1; volta <= 6; ++volta) {
            Dialogo d;
            d.show();
            // Waiting for exposure lets the window settle before its geometry is compared.
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.geometry(), QRect(schermo.x() + 120, schermo.y() + 175, 400, 300));
            d.accept();
            int top, left, height, width;
            leggiPosizioneDlg(top, left, height, width, "DLGRIAPERTO");
            QCOMPARE(QRect(left, top, width, height), QRect(schermo.x() + 120, schermo.y() + 175, 400, 300));
        }
        // Moved and enlarged by the user, it reopens so.
        {
            Dialogo d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // The change comes after the first show, and reject saves it through done, so the next
            // dialog opens with it.
            d.setGeometry(schermo.x() + 50, schermo.y() + 60, 500, 350);
            d.reject();
        }
        Dialogo d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.geometry(), QRect(schermo.x() + 50, schermo.y() + 60, 500, 350));
    }
};

QTEST_MAIN(TestPosizioneDialoghi)
#include "tst_PosizioneDialoghi.moc"
