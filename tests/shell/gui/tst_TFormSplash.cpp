// The splash window.
#include "shell/gui/TFormSplash.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

// Checks the splash window's picture and frameless flag, and that mostraPer blocks for the time it
// is given.
class TestTFormSplash : public QObject
{
    Q_OBJECT
private slots:
    void showsThePictureForTheTimeAndHides()
    {
        TFormSplash s;
        auto *img = s.findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(img);
        QVERIFY(!img->pixmap().isNull());
        QCOMPARE(img->pixmap().size(), QSize(301, 249));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        QElapsedTimer t;
        t.start();
        // mostraPer(30) returns only after at least 30 ms, with the window hidden again, so the
        // caller is held for the whole time.
        s.mostraPer(30);
        QVERIFY(t.elapsed() >= 30);
        QVERIFY(!s.isVisible());
    }
};

QTEST_MAIN(TestTFormSplash)
#include "tst_TFormSplash.moc"
