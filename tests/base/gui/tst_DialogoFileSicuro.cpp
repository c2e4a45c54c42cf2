// The program's file dialogs in Italian: the types of the detail view are
// the program's own words, and every column is as wide as its heading.
#include "base/gui/DialogoFileSicuro.h"
#include "base/gui/TraduzioniQt.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Creates the file with one byte so that it exists for the dialog. A failed open is recorded as a
// test failure.
void tocca(const QString &percorso)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Every text the dialog shows or offers: labels, buttons and their tips,
// the actions of its menus, the headings of its detail view.
QStringList testiDialogo(QFileDialog &d)
{
    QStringList testi;
    for (QLabel *l : d.findChildren<QLabel *>())
        testi << l->text() << l->toolTip();
    for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
        testi << b->text() << b->toolTip();
    for (QAction *a : d.findChildren<QAction *>())
        testi << a->text() << a->toolTip();
    // The model's column headings are included too, read as horizontal header data.
    if (auto *m = d.findChild<QFileSystemModel *>())
        for (int c = 0; c < m->columnCount(); ++c)
            testi << m->headerData(c, Qt::Horizontal).toString();
    // Empty strings are dropped, so controls without a text or tip add nothing.
    testi.removeAll(QString());
    return testi;
}

} // namespace

class TestDialogoFileSicuro : public QObject
{
    Q_OBJECT
private slots:
    // Qt's translations are installed once, before every test. On failure, the translations folder
    // is printed.
    void initTestCase() { QVERIFY2(installaTraduzioniQt(), qPrintable(cartellaTraduzioniQt())); }

    void typesAreTheProgramsOwnWords()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Lavori")));
        tocca(dir.filePath(QStringLiteral("Relaz.rtf")));
        tocca(dir.filePath(QStringLiteral("ponte.cmb")));
        tocca(dir.filePath(QStringLiteral("dati")));
        tocca(dir.filePath(QStringLiteral(".nascosto")));
        // A link to a file that does not exist, used to check the type shown for a broken link.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("manca")), dir.filePath(QStringLiteral("rotto"))));

        // The types come from the name alone. A folder is "Cartella", and a file with an extension
        // is "File" plus that extension in upper case. A file without one, or whose name starts
        // with a dot, is plain "File". A broken link is "Collegamento", and the root is "Unità".
        const QAbstractFileIconProvider *icone = iconeFileSoloNome();
        const struct { const char *nome; const char *tipo; } casi[] = {
            {"Lavori", "Cartella"}, {"Relaz.rtf", "File RTF"}, {"ponte.cmb", "File CMB"},
            {"dati", "File"},       {".nascosto", "File"},     {"rotto", "Collegamento"},
        };
        for (const auto &c : casi)
            QCOMPARE(icone->type(QFileInfo(dir.filePath(QLatin1String(c.nome)))), QString::fromUtf8(c.tipo));
        QCOMPARE(icone->type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Unità"));
        // tipoDaNome gives the last extension in upper case, and an empty string for a name ending
        // in a dot.
        QCOMPARE(tipoDaNome(QStringLiteral("Relaz.rtf")), QStringLiteral("RTF"));
        QCOMPARE(tipoDaNome(QStringLiteral("archivio.tar.gz")), QStringLiteral("GZ"));
        QCOMPARE(tipoDaNome(QStringLiteral("punto.")), QString());

        // What the dialog's detail view shows.
        QFileDialog d(nullptr, QStringLiteral("Apri lavoro"), dir.path());
        impostaDialogoFileSicuro(d);
        // Detail mode is chosen after the setup, so the view shows the type column.
        d.setViewMode(QFileDialog::Detail);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *modello = d.findChild<QFileSystemModel *>();
        QVERIFY(modello);
        const QModelIndex cartella = modello->index(dir.filePath(QStringLiteral("Lavori")));
        const QModelIndex rtf = modello->index(dir.filePath(QStringLiteral("Relaz.rtf")));
        // Column 2 of the file model holds the type. QTRY_COMPARE waits because the model fills
        // its rows asynchronously.
        QTRY_COMPARE(modello->data(cartella.siblingAtColumn(2)).toString(), QStringLiteral("Cartella"));
        QTRY_COMPARE(modello->data(rtf.siblingAtColumn(2)).toString(), QStringLiteral("File RTF"));
    }

    // Qt's texts come from its translations, the types from the program:
    // nothing is left in English.
    void nothingIsLeftInEnglish()
    {
        const QStringList inglese = {
            "Look in:", "File &name:", "File name:", "Files of type:", "Back", "Forward", "Parent Directory",
            "Create New Folder", "List View", "Detail View", "&Rename", "&Delete", "Show &hidden files",
            "&New Folder", "&Open", "Open", "&Save", "Save", "Cancel", "&Choose", "Name", "Size", "Type", "Kind",
            "Date Modified", "Folder", "File Folder", "Drive", "Shortcut", "Alias", "Unknown", "My Computer",
            "Sidebar", "List of places and bookmarks", "Recent Places", "Go back", "Go forward",
            "Go to the parent directory", "Change to list view mode", "Change to detail view mode"};
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Lavori")));
        // The open and save modes show different buttons and labels, so both are checked.
        for (const QFileDialog::AcceptMode modo : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
            QFileDialog d(nullptr, QStringLiteral("Salva con Nome"), dir.path());
            impostaDialogoFileSicuro(d);
            d.setAcceptMode(modo);
            d.setViewMode(QFileDialog::Detail);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // The main Italian headings must be present, with either of two words accepted for
            // size, and no text may match an entry of the English list.
            const QStringList testi = testiDialogo(d);
            for (const char *t : {"Cerca in:", "Nome", "Tipo", "Data di modifica"})
                QVERIFY2(testi.contains(QString::fromUtf8(t)), t);
            QVERIFY(testi.contains(QStringLiteral("Dimensione")) || testi.contains(QStringLiteral("Dimensioni")));
            for (const QString &t : testi)
                QVERIFY2(!inglese.contains(t), qPrintable(t));
            auto *modello = d.findChild<QFileSystemModel *>();
            const QModelIndex cartella = modello->index(dir.filePath(QStringLiteral("Lavori")));
            QTRY_COMPARE(modello->data(cartella.siblingAtColumn(2)).toString(), QStringLiteral("Cartella"));
        }
    }

    // At the size it opens with, every heading of the detail view is whole,
    // sort arrow included ("Dimensione" under Qt's width for "128.88 GB").
    void theHeadingsAreReadable()
    {
        QTemporaryDir dir;
        QFileDialog d(nullptr, QStringLiteral("Apri lavoro"), dir.path());
        impostaDialogoFileSicuro(d);
        d.setViewMode(QFileDialog::Detail);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The detail view is the QTreeView named "treeView".
        auto *vista = d.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(vista);
        QHeaderView *testata = vista->header();
        QVERIFY(testata->isSortIndicatorShown());
        const QFontMetrics fm(testata->font());
        // The room a heading needs is its text, a margin on each side, and the sort arrow.
        const int margini = 2 * testata->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, testata);
        const int freccia = testata->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, testata);
        QCOMPARE(testata->count(), 4);
        for (int c = 0; c < testata->count(); ++c) {
            const QString titolo = testata->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(fm.horizontalAdvance(titolo) + margini + freccia <= testata->sectionSize(c), qPrintable(titolo));
            // No section may be narrower than the header's own size hint either.
            QVERIFY2(testata->sectionSizeHint(c) <= testata->sectionSize(c), qPrintable(titolo));
        }
        // The dialog is wide enough to show them all, as far as the screen
        // allows.
        int colonne = 0;
        for (int c = 0; c < testata->count(); ++c)
            colonne += testata->sectionSize(c);
        // Either all columns fit the viewport, or the dialog has reached 9/10 of the screen's
        // available width. QTRY_VERIFY2 waits for the layout to settle and, on failure, prints the
        // column total, the viewport width and the dialog width.
        const int limite = d.screen()->availableGeometry().width() * 9 / 10;
        QTRY_VERIFY2(colonne <= vista->viewport()->width() || d.width() == limite,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(colonne).arg(vista->viewport()->width()).arg(d.width())));
    }
};

QTEST_MAIN(TestDialogoFileSicuro)
#include "tst_DialogoFileSicuro.moc"
