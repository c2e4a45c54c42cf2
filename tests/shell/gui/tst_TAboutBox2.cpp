// The About box: texts, links and the hover colours.
#include "base/VersioneProgramma.h"
#include "platform/gui/Lancio.h"
#include "shell/gui/TAboutBox2.h"
#include "support/gui/SuModale.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {
// Pure red and pure blue, the two label colours the hover test expects: blue at rest and red under
// the pointer.
const QColor kRosso(0xFF, 0, 0);
const QColor kBlu(0, 0, 0xFF);
}

// Checks the About dialog through its child widgets, found by object name. Renaming a label in the
// dialog breaks these lookups.
class TestTAboutBox2 : public QObject
{
    Q_OBJECT
private slots:
    void texts()
    {
        TAboutBox2 d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Informazioni sul programma"));
        QCOMPARE(d.findChild<QLabel *>("LabelURL")->text(), QStringLiteral("http://www.fulcra.example"));
        QCOMPARE(d.findChild<QLabel *>("LabelEMail")->text(), QStringLiteral("info@fulcra.example"));
        QCOMPARE(d.findChild<QLabel *>("Label7")->text(), QStringLiteral("Sito Web:"));
        QCOMPARE(d.findChild<QLabel *>("Label8")->text(), QStringLiteral("E-mail:"));
        const QString vers = d.findChild<QLabel *>("LabelVers")->text();
        const VersioneProgramma &v = versioneProgramma();
        // Only the start of the version line is fixed: major, minor, release and build from
        // versioneProgramma(), with two spaces before Build. Whatever follows the dash is not
        // checked.
        QVERIFY2(vers.startsWith(QStringLiteral("Versione: %1.%2.%3  Build %4 - ")
                                     .arg(v.major).arg(v.minor).arg(v.release).arg(v.build)),
                 qPrintable(vers));
        QVERIFY(!d.findChild<QLabel *>("Image1")->pixmap().isNull());
    }

    void linksAreValidAndTracked()
    {
        TAboutBox2 d;
        // StrictMode makes isValid() false for a link with characters not allowed in a URL. The
        // tracking values are then read from the query part.
        const QUrl sito(d.collegamentoSito(), QUrl::StrictMode);
        QVERIFY(sito.isValid());
        QCOMPARE(sito.host(), QStringLiteral("www.fulcra.example"));
        const QUrlQuery q(sito);
        QCOMPARE(q.queryItemValue("utm_term"), QStringLiteral("pag_home"));
        QCOMPARE(q.queryItemValue("utm_content"), QStringLiteral("ButtonAbout"));
        QCOMPARE(d.collegamentoMail(), QStringLiteral("mailto:info@fulcra.example?subject=info"));

        QList<QUrl> aperti;
        // impostaAperturaUrl replaces the URL opener with a recorder, so the clicks open nothing.
        // The empty function given after the clicks clears the recorder before the checks run.
        impostaAperturaUrl([&](const QUrl &u) { aperti << u; return true; });
        QTest::mouseClick(d.findChild<QLabel *>("LabelURL"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QLabel *>("LabelEMail"), Qt::LeftButton);
        impostaAperturaUrl({});
        QCOMPARE(aperti.size(), 2);
        QCOMPARE(aperti[0].host(), QStringLiteral("www.fulcra.example"));
        QCOMPARE(aperti[1].scheme(), QStringLiteral("mailto"));
    }

    // The colours change on enter and leave events, so the dialog must be shown and exposed before
    // the pointer moves over the labels.
    void hoverColours()
    {
        TAboutBox2 d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *url = d.findChild<QLabel *>("LabelURL");
        auto *mail = d.findChild<QLabel *>("LabelEMail");
        QCOMPARE(url->palette().color(QPalette::WindowText), kBlu);
        QCOMPARE(mail->palette().color(QPalette::WindowText), kBlu);
        QTest::mouseMove(url, url->rect().center());
        QCOMPARE(url->palette().color(QPalette::WindowText), kRosso);
        QCOMPARE(mail->palette().color(QPalette::WindowText), kBlu);
        QTest::mouseMove(mail, mail->rect().center());
        QCOMPARE(url->palette().color(QPalette::WindowText), kBlu);
        QCOMPARE(mail->palette().color(QPalette::WindowText), kRosso);
        // Moving the pointer to a corner of the dialog itself leaves both labels, which puts both
        // back to blue.
        QTest::mouseMove(&d, QPoint(2, 2));
        QCOMPARE(url->palette().color(QPalette::WindowText), kBlu);
        QCOMPARE(mail->palette().color(QPalette::WindowText), kBlu);
    }

    void okCloses()
    {
        TAboutBox2 d;
        // suModale arms a callback that runs once a TAboutBox2 is running modally, so it has to be
        // set before exec(). Clicking Button1 there ends exec() with Accepted.
        suModale<TAboutBox2>([](TAboutBox2 *a) { a->findChild<QPushButton *>("Button1")->click(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestTAboutBox2)
#include "tst_TAboutBox2.moc"
