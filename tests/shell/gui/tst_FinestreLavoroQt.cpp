// The Qt windows of the job commands: what each dialog shows and what it
// gives back, driven offscreen.
#include "base/gui/TDlgInputNome.h"
#include "base/gui/TDlgSelezDir.h"
#include "jobs/FileDatiLavoro.h"
#include "jobs/gui/TDlgDatiCreazLavoro.h"
#include "platform/gui/Lancio.h"
#include "shell/gui/FinestreLavoroQt.h"
#include "shell/gui/TDlgConfC.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/SuModale.h"

#include <QFileDialog>
#include <QLabel>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString q(const std::string &s) { return QString::fromStdString(s); }

void tocca(const QString &percorso)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Chooses `file` (a name in the dialog's folder, or a path) as the user
// does, typing it into the name field, and accepts. Neither depends on the
// list of the folder, which fills in the background: selectFile() would
// find nothing there until it has, and leaves the field alone while it has
// the focus.
void scriviNomeEAccetta(QFileDialog *d, const QString &file)
{
    auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nome);
    nome->setText(file);
    QMetaObject::invokeMethod(d, "accept");
}
} // namespace

class TestFinestreLavoroQt : public QObject
{
    Q_OBJECT
private slots:
    void theSaveDialogOfAJob()
    {
        QTemporaryDir dir;
        FinestreLavoroQt f;
        SceltaFile s;
        s.titolo = "Salva con Nome";
        s.estensione = "cmb";
        s.descrizioneFiltro = "File Fulcra (*.cmb)";
        s.maschera = "*.cmb";
        s.cartellaIniziale = dir.path().toStdString() + "/";
        s.nomeFile = "ponte";
        QString filtro, titolo, cartella, proposto;
        QStringList filtri;
        bool chiedeSovrascrittura = true;
        suModale<QFileDialog>([&](QFileDialog *d) {
            titolo = d->windowTitle();
            filtro = d->selectedNameFilter();
            filtri = d->nameFilters();
            chiedeSovrascrittura = !d->testOption(QFileDialog::DontConfirmOverwrite);
            cartella = d->directory().absolutePath();
            proposto = d->findChild<QLineEdit *>()->text();
            QMetaObject::invokeMethod(d, "accept");
        });
        const std::string scelto = f.scegliFileDaSalvare(s);
        QCOMPARE(titolo, QStringLiteral("Salva con Nome"));
        QCOMPARE(filtro, QStringLiteral("File Fulcra (*.cmb *.CMB)"));
        // Job documents only; the overwrite question is the program's own,
        // asked once the name has its ".cmb" ("Ponte km 12.5" has none).
        QCOMPARE(filtri, QStringList{QStringLiteral("File Fulcra (*.cmb *.CMB)")});
        QVERIFY(!chiedeSovrascrittura);
        QCOMPARE(cartella, dir.path());
        QCOMPARE(proposto, QStringLiteral("ponte"));
        QCOMPARE(q(scelto), dir.path() + QStringLiteral("/ponte.cmb"));
        // Cancel gives nothing.
        suModale<QFileDialog>([](QFileDialog *d) { d->reject(); });
        QVERIFY(f.scegliFileDaSalvare(s).empty());
    }

    void theOpenDialogOfAJobShowsJobDocumentsOnly()
    {
        QTemporaryDir dir;
        tocca(dir.filePath(QStringLiteral("ponte.cmb")));
        FinestreLavoroQt f;
        SceltaFile s;
        s.titolo = "Apri lavoro";
        s.estensione = "cmb";
        s.descrizioneFiltro = "File Fulcra (*.cmb)";
        s.maschera = "*.cmb";
        s.cartellaIniziale = dir.path().toStdString() + "/";
        QStringList filtri;
        suModale<QFileDialog>([&](QFileDialog *d) {
            filtri = d->nameFilters();
            QCOMPARE(d->fileMode(), QFileDialog::ExistingFile);
            scriviNomeEAccetta(d, QStringLiteral("ponte.cmb"));
        });
        const std::string scelto = f.scegliFileDaAprire(s);
        QCOMPARE(filtri, QStringList{QStringLiteral("File Fulcra (*.cmb *.CMB)")});
        QCOMPARE(q(scelto), dir.filePath(QStringLiteral("ponte.cmb")));
    }

    // The editors' exports and imports go through the same calls, but
    // nobody else asks before a file is replaced: their Save asks, and
    // their dialogs offer every file besides their own filter.
    void theDialogsOfAnExportAskBeforeReplacingAFile()
    {
        QTemporaryDir dir;
        tocca(dir.filePath(QStringLiteral("combinazioni.txt")));
        FinestreLavoroQt f;
        SceltaFile s;
        s.titolo = "Esporta combinazioni";
        s.estensione = "txt";
        s.descrizioneFiltro = "File di testo (*.txt)";
        s.maschera = "*.txt";
        s.cartellaIniziale = dir.path().toStdString() + "/";
        for (const bool salva : {true, false}) {
            QStringList filtri;
            bool chiedeSovrascrittura = false;
            suModale<QFileDialog>([&](QFileDialog *d) {
                filtri = d->nameFilters();
                chiedeSovrascrittura = !d->testOption(QFileDialog::DontConfirmOverwrite);
                d->reject();
            });
            QVERIFY((salva ? f.scegliFileDaSalvare(s) : f.scegliFileDaAprire(s)).empty());
            QCOMPARE(filtri, (QStringList{QStringLiteral("File di testo (*.txt *.TXT)"), QStringLiteral("* (*)")}));
            if (salva)
                QVERIFY(chiedeSovrascrittura);
        }
    }

    void theDialogsNeverOpenInTheProgramFolder()
    {
        QTemporaryDir dir;
        const QString radice = dir.path();
        const QByteArray homePrima = qgetenv("HOME");
        qputenv("HOME", radice.toUtf8() + "/home");
        for (const char *c : {"home/Documents", "prog/Senzanome.lav", "lavori"})
            QVERIFY(QDir(radice).mkpath(QLatin1String(c)));
        const std::string prog = (radice + QStringLiteral("/prog/")).toStdString();
        FinestreLavoroQt f;
        f.impostaCartellaProgramma(prog);
        SceltaFile s;
        s.titolo = "Salva con Nome";
        s.estensione = "cmb";
        s.descrizioneFiltro = "File Fulcra (*.cmb)";
        s.maschera = "*.cmb";
        s.cartellaIniziale = prog; // the untitled job's folder

        // The first time: the documents folder.
        QString cartella;
        suModale<QFileDialog>([&](QFileDialog *d) {
            cartella = d->directory().absolutePath();
            scriviNomeEAccetta(d, radice + QStringLiteral("/lavori/ponte.cmb"));
        });
        QCOMPARE(q(f.scegliFileDaSalvare(s)), radice + QStringLiteral("/lavori/ponte.cmb"));
        QCOMPARE(cartella, radice + QStringLiteral("/home/Documents"));
        f.sceltaRiuscita(); // the job was saved there

        // Afterwards the folder last used, also for the archive, its restore
        // and the next run.
        suModale<QFileDialog>([&](QFileDialog *d) {
            cartella = d->directory().absolutePath();
            d->reject();
        });
        std::string scelto;
        QVERIFY(!f.scegliFileDaSalvare("Archivia lavoro", "Archivi compressi (*.zip)|*.ZIP", "zip", prog, "ponte.zip",
                                       scelto));
        QCOMPARE(cartella, radice + QStringLiteral("/lavori"));
        FinestreLavoroQt altra;
        altra.impostaCartellaProgramma(prog);
        QCOMPARE(q(altra.cartellaIniziale(prog + "Senzanome.lav/")), radice + QStringLiteral("/lavori/"));
        QString destinazione;
        suModale<TDlgSelezDir>([&](TDlgSelezDir *d) {
            destinazione = d->cartella();
            d->reject();
        });
        QVERIFY(!altra.scegliCartella("Cartella di destinazione", prog, scelto));
        QCOMPARE(destinazione, radice + QStringLiteral("/lavori/"));
        // A folder of a job stays as it is.
        QCOMPARE(q(altra.cartellaIniziale(radice.toStdString() + "/home")), radice + QStringLiteral("/home/"));
        qputenv("HOME", homePrima);
    }

    // A folder is kept for the next dialogs only once the command that
    // chose it has done its work there: an archive that could not be
    // written into "/proc" leaves the folder kept before.
    void aFolderIsKeptOnlyOnceItsCommandSucceeded()
    {
        QTemporaryDir dir;
        const QString radice = dir.path();
        const QByteArray homePrima = qgetenv("HOME");
        qputenv("HOME", radice.toUtf8() + "/home");
        for (const char *c : {"home/Documents", "prog", "lavori", "altrove"})
            QVERIFY(QDir(radice).mkpath(QLatin1String(c)));
        const std::string prog = (radice + QStringLiteral("/prog/")).toStdString();
        auto scegli = [&](FinestreLavoroQt &f, const QString &file) {
            suModale<QFileDialog>([&](QFileDialog *d) {
                if (file.isEmpty()) {
                    d->reject();
                    return;
                }
                scriviNomeEAccetta(d, file);
            });
            std::string scelto;
            f.scegliFileDaSalvare("Archivia lavoro", "Archivi compressi (*.zip)|*.ZIP", "zip", prog, "ponte.zip",
                                  scelto);
        };
        FinestreLavoroQt f;
        f.impostaCartellaProgramma(prog);
        // Chosen, but the archive failed: not kept.
        scegli(f, radice + QStringLiteral("/lavori/ponte.zip"));
        QCOMPARE(q(f.cartellaIniziale({})), radice + QStringLiteral("/home/Documents/"));
        // Written: kept, for this run and the next.
        scegli(f, radice + QStringLiteral("/lavori/ponte.zip"));
        f.sceltaRiuscita();
        FinestreLavoroQt altra;
        altra.impostaCartellaProgramma(prog);
        QCOMPARE(q(altra.cartellaIniziale({})), radice + QStringLiteral("/lavori/"));
        // A failure elsewhere, then a success after a Cancel, keep it.
        scegli(f, radice + QStringLiteral("/altrove/ponte.zip"));
        scegli(f, QString());
        f.sceltaRiuscita();
        QCOMPARE(q(f.cartellaIniziale({})), radice + QStringLiteral("/lavori/"));
        qputenv("HOME", homePrima);
    }

    // The dialogs tell a file's type by its name, in the program's words:
    // a file whose name says nothing is not opened to guess (in "/proc"
    // that read never returns).
    void theDialogsNeverReadAFileToShowIt()
    {
        QTemporaryDir dir;
        for (const char *nome : {"senzanome", "relazione.pdf"}) {
            QFile f(dir.filePath(QLatin1String(nome)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< >>\nendobj\n");
        }
        FinestreLavoroQt f;
        for (const bool salva : {false, true}) {
            QString tipoSenzaNome, tipoPdf, tipoCartella;
            bool nativo = true;
            suModale<QFileDialog>([&](QFileDialog *d) {
                nativo = !d->testOption(QFileDialog::DontUseNativeDialog);
                QAbstractFileIconProvider *icone = d->iconProvider();
                QVERIFY(icone);
                tipoSenzaNome = icone->type(QFileInfo(dir.filePath(QStringLiteral("senzanome"))));
                tipoPdf = icone->type(QFileInfo(dir.filePath(QStringLiteral("relazione.pdf"))));
                tipoCartella = icone->type(QFileInfo(dir.path()));
                d->reject();
            });
            std::string scelto;
            if (salva)
                f.scegliFileDaSalvare("Archivia lavoro", "Archivi compressi (*.zip)|*.ZIP", "zip",
                                      dir.path().toStdString(), "", scelto);
            else
                f.scegliFileDaAprire("Apri", "Archivi compressi (*.zip)|*.ZIP", "zip", dir.path().toStdString(),
                                     scelto);
            QCOMPARE(tipoPdf, QStringLiteral("File PDF"));
            QCOMPARE(tipoSenzaNome, QStringLiteral("File"));
            QCOMPARE(tipoCartella, QStringLiteral("Cartella"));
            // The desktop's own dialog would guess by reading as well.
            QVERIFY(!nativo);
        }
    }

    void theOpenDialogOfAnArchive()
    {
        QTemporaryDir dir;
        tocca(dir.filePath(QStringLiteral("ponte.ZIP")));
        FinestreLavoroQt f;
        QStringList filtri;
        suModale<QFileDialog>([&](QFileDialog *d) {
            filtri = d->nameFilters();
            QCOMPARE(d->fileMode(), QFileDialog::ExistingFile);
            scriviNomeEAccetta(d, QStringLiteral("ponte.ZIP"));
        });
        std::string scelto;
        QVERIFY(f.scegliFileDaAprire("Apri lavoro archiviato", "Archivi compressi (*.zip)|*.ZIP", "zip",
                                     dir.path().toStdString(), scelto));
        QCOMPARE(filtri.value(0), QStringLiteral("Archivi compressi (*.zip *.ZIP)"));
        QCOMPARE(q(scelto), dir.filePath(QStringLiteral("ponte.ZIP")));
    }

    void theNameInput()
    {
        FinestreLavoroQt f;
        QString titolo, invito;
        int massimo = 0;
        suModale<TDlgInputNome>([&](TDlgInputNome *d) {
            titolo = d->windowTitle();
            invito = d->Label1()->text();
            massimo = d->Edit1()->maxLength();
            QCOMPARE(d->Edit1()->text(), QStringLiteral("ponte"));
            d->Edit1()->setText(QStringLiteral("ponte2"));
            d->accept();
        });
        std::string nome = "ponte";
        QVERIFY(f.inputNome("Nome", "Nome del lavoro:", 40, nome));
        QCOMPARE(titolo, QStringLiteral("Nome"));
        QCOMPARE(invito, QStringLiteral("Nome del lavoro:"));
        QCOMPARE(massimo, 40);
        QCOMPARE(q(nome), QStringLiteral("ponte2"));
        suModale<TDlgInputNome>([](TDlgInputNome *d) { d->reject(); });
        QVERIFY(!f.inputNome("Nome", "Nome del lavoro:", 40, nome));
        QCOMPARE(q(nome), QStringLiteral("ponte2"));
    }

    void theFolderPicker()
    {
        QTemporaryDir dir;
        FinestreLavoroQt f;
        suModale<TDlgSelezDir>([](TDlgSelezDir *d) { d->accept(); });
        std::string scelta;
        QVERIFY(f.scegliCartella("Cartella di destinazione", dir.path().toStdString(), scelta));
        QCOMPARE(q(scelta), dir.path() + QLatin1Char('/'));
        suModale<TDlgSelezDir>([](TDlgSelezDir *d) { d->reject(); });
        QVERIFY(!f.scegliCartella("x", dir.path().toStdString(), scelta));
    }

    void theOptionsAndTheJobInformation()
    {
        MessaggiRegistrati m;
        FinestreLavoroQt f;
        OpzioniProgramma o;
        o.minutiSalvataggio = 12;
        suModale<TDlgConfC>([](TDlgConfC *d) {
            d->findChild<QLineEdit *>(QStringLiteral("EditSalvAut"))->setText(QStringLiteral("4"));
            d->reject();
        });
        QVERIFY(!f.opzioniGenerali(o));
        QCOMPARE(o.minutiSalvataggio, 12);
        suModale<TDlgConfC>([](TDlgConfC *d) {
            d->findChild<QLineEdit *>(QStringLiteral("EditSalvAut"))->setText(QStringLiteral("4"));
            d->accept();
        });
        QVERIFY(f.opzioniGenerali(o));
        QCOMPARE(o.minutiSalvataggio, 4);

        DatiCreazione dati;
        std::string autore = "Rossi", note = "prima\r\nseconda";
        suModale<TDlgDatiCreazLavoro>([](TDlgDatiCreazLavoro *d) { d->accept(); });
        QVERIFY(f.datiCreazioneLavoro(dati, autore, note));
        QCOMPARE(q(autore), QStringLiteral("Rossi"));
        QCOMPARE(q(note), QStringLiteral("prima\r\nseconda"));
        suModale<TDlgDatiCreazLavoro>([](TDlgDatiCreazLavoro *d) { d->reject(); });
        QVERIFY(!f.datiCreazioneLavoro(dati, autore, note));
    }

    void theHourglass()
    {
        FinestreLavoroQt f;
        QVERIFY(!QApplication::overrideCursor());
        f.cursoreAttesa(true);
        f.cursoreAttesa(true); // once only
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        f.cursoreAttesa(false);
        QVERIFY(!QApplication::overrideCursor());
    }

    void aFolderThatCannotBeOpenedIsReported()
    {
        MessaggiRegistrati m;
        FinestreLavoroQt f;
        f.apriConApplicazionePredefinita("/non/esiste/");
        QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(m.contiene("/non/esiste/"));
    }

    // The desktop's launcher accepts the report and then finds no
    // application for it: the user is told, in Italian, that no program
    // for RTF files was found, with the file's path, so that it can be
    // opened by hand; what the shell wrote on the way is not shown. A
    // launcher that succeeds says nothing.
    void aLauncherThatFindsNoApplicationIsReported()
    {
        QTemporaryDir dir;
        const QString documento = dir.filePath(QStringLiteral("Relaz.rtf"));
        tocca(documento);
        const std::string atteso = "Non è stato trovato alcun programma per aprire i file RTF.\nIl file è: " +
                                   documento.toStdString();
        const QByteArray path = qgetenv("PATH");
        for (const int codice : {3, 0}) {
            QFile lanciatore(dir.filePath(QStringLiteral("xdg-open")));
            QVERIFY(lanciatore.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lanciatore.write(QStringLiteral("#!/bin/sh\n"
                                            "echo \"/usr/bin/xdg-open: 882: x-www-browser: not found\" >&2\n"
                                            "exit %1\n")
                                 .arg(codice)
                                 .toUtf8());
            lanciatore.close();
            lanciatore.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", dir.path().toUtf8() + ":" + path);
            MessaggiRegistrati m;
            FinestreLavoroQt f;
            f.apriConApplicazionePredefinita(documento.toStdString());
            if (codice != 0) {
                QTRY_COMPARE_WITH_TIMEOUT(m.conta(MessaggioRegistrato::Box), std::size_t(1), 10000);
                QCOMPARE(m.messaggi[0].testo, atteso);
            } else {
                QTest::qWait(500);
                QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(0));
            }
            qputenv("PATH", path);
        }

        // Without the desktop's opener Qt finds none either: told at once,
        // the same way; a folder and a file without extension likewise.
        impostaProgrammaApertura(dir.filePath(QStringLiteral("nessun-apritore")));
        const QString senzaEstensione = dir.filePath(QStringLiteral("Leggimi"));
        tocca(senzaEstensione);
        const struct { QString percorso; std::string testo; } casi[] = {
            {documento, atteso},
            {senzaEstensione,
             "Non è stato trovato alcun programma per aprire il file:\n" + senzaEstensione.toStdString()},
            {dir.path(),
             "Non è stato trovato alcun programma per aprire le cartelle.\nLa cartella è: " + dir.path().toStdString()},
        };
        for (const auto &c : casi) {
            MessaggiRegistrati m;
            FinestreLavoroQt f;
            f.apriConApplicazionePredefinita(c.percorso.toStdString());
            QCOMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
            QCOMPARE(m.messaggi[0].testo, c.testo);
        }
        impostaProgrammaApertura({});
    }
};

QTEST_MAIN(TestFinestreLavoroQt)
#include "tst_FinestreLavoroQt.moc"
