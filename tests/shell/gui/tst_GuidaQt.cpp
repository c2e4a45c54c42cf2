// Help pages, the Help menu and the launching of links and programs.
#include "base/CartelleProgramma.h"
#include "base/SegnalazioneErrore.h"
#include "base/gui/GuidaQt.h"
#include "base/gui/ImpostaControlli.h"
#include "base/gui/ProfiloIni.h"
#include "platform/gui/Lancio.h"
#include "shell/CollegamentiWeb.h"
#include "shell/gui/MenuHelp.h"
#include "support/MessaggiRegistrati.h"
#include "support/gui/SuModale.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Records what would reach the desktop, in order with the message boxes.
struct Registro
{
    // Each entry is "url " plus the fully encoded address, or "run " plus the program and its
    // arguments joined by '|'; later checks strip the four-character "url " prefix with mid(4)
    // before parsing the address.
    QStringList eventi;
    // Lives as long as the Registro, so the tests read the message boxes raised between its
    // construction and the checks through r.messaggi.
    MessaggiRegistrati messaggi;
    Registro()
    {
        // The opener is replaced by a lambda that only records the address and returns true, so
        // callers see success and nothing reaches the desktop; it captures this, so the destructor
        // must remove it before the Registro goes away.
        impostaAperturaUrl([this](const QUrl &u) {
            eventi << QStringLiteral("url ") + u.toString(QUrl::FullyEncoded);
            return true;
        });
        // Arguments are joined with '|', so a test can check the whole line, for example "run
        // /usr/bin/sh|/tmp/a b" for one argument with a blank.
        impostaAvvioProgramma([this](const QString &p, const QStringList &a) {
            eventi << QStringLiteral("run ") + p + QLatin1Char('|') + a.join(QLatin1Char('|'));
            return true;
        });
    }
    ~Registro()
    {
        // Passing empty functions removes both hooks, so code run after this scope no longer
        // writes into a destroyed Registro.
        impostaAperturaUrl({});
        impostaAvvioProgramma({});
    }
};

} // namespace

class TestGuidaQt : public QObject
{
    Q_OBJECT
private slots:
    // Contexts 128 and 107 and the contents page each map to a page under the help folder; 999
    // maps to none.
    void helpPagesByContext()
    {
        Registro r;
        mostraGuida(128);
        mostraGuida(107);
        mostraSommarioGuida();
        QCOMPARE(r.eventi.size(), 3);
        QVERIFY(r.eventi[0].endsWith(QStringLiteral("/help/opzioni-generali.html")));
        QVERIFY(r.eventi[0].startsWith(QStringLiteral("url file:///")));
        QVERIFY(r.eventi[1].endsWith(QStringLiteral("/help/menu-guida.html")));
        QVERIFY(r.eventi[2].endsWith(QStringLiteral("/help/index.html")));
        QCOMPARE(r.messaggi.messaggi.size(), std::size_t(0));

        // A context without a page is reported, nothing is opened.
        mostraGuida(999);
        // Still three events: the unknown context opened nothing.
        QCOMPARE(r.eventi.size(), 3);
        QCOMPARE(r.messaggi.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(r.messaggi.contiene("Impossibile aprire il file: "));
        // The message names the context number in parentheses, so "(999)" identifies the context
        // that failed.
        QVERIFY(r.messaggi.contiene("(999)"));
    }

    void menuOrderCaptionsAndTags()
    {
        QMenu menu;
        VociMenuHelp v = creaMenuHelp(&menu, nullptr);
        const QList<QAction *> azioni = menu.actions();
        QStringList nomi;
        for (QAction *a : azioni)
            nomi << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->objectName() : a->objectName());
        // Thirteen entries with one separator before the last two; MnHelpWebHome is expected both
        // here and inside the MnHelpWeb submenu.
        QCOMPARE(nomi, (QStringList{"MnHelpSomm_1", "MnHelpUsoGuida", "MnHelpWebHome", "MnHelpDillo",
                                    "MnHelpFacebook", "MnHelpTwitter", "MnHelpLinkedIn", "MnHelpYouTube",
                                    "MnHelpWeb", "MnHelpSegnala", "-", "MnHelpAbout", "MnHelpGui"}));
        QStringList web;
        for (QAction *a : v.MnHelpWeb->actions())
            web << a->objectName();
        QCOMPARE(web, (QStringList{"MnHelpWebHome", "MnHelpWebMod", "MnHelpWebDown", "MnHelpOrdProf", "MnHelpNormat"}));

        // Each case pairs an action with its expected tag, text (with the '&' mnemonic) and status
        // tip; the two toolbar buttons share tags 1 and 5 with menu items, and tag 5 has different
        // texts, so the tag, not the text, decides the command.
        const struct { QAction *a; int tag; const char *testo; const char *stato; } casi[] = {
            {v.MnHelpSomm_1, 1, "&Sommario guida", "Visualizza il sommario della guida in linea"},
            {v.ToolButtonHelpSomm, 1, "&Sommario guida", "Visualizza il sommario della guida in linea"},
            {v.MnHelpUsoGuida, 3, "&Manuale stampabile in Pdf", "Visualizza il manuale stampabile nel formato pdf"},
            {v.MnHelpAbout, 4, "In&formazioni sul programma", "Visualizza alcune informazioni sul programma"},
            {v.MnHelpWebHome, 5, "&Pagina principale del sito", "Collegati alla pagina principale del sito"},
            {v.ToolButtonWebHome, 5, "Controlla aggiornamenti", "Collegati alla pagina principale del sito"},
            {v.MnHelpWebMod, 6, "&Versione aggiornata, elenco modifiche",
             "Pagina con l'ultima versione del programma e l'elenco delle modifiche e correzioni effettuate"},
            {v.MnHelpWebDown, 7, "Pagina do&wnloads", "Pagina da cui scaricare i programmi"},
            {v.MnHelpOrdProf, 9, "Pagina Or&dini Professionali",
             "Pagina con l'elenco dei siti Internet degli Ordini Professionali in Italia"},
            {v.MnHelpNormat, 10, "Pagina &Normativa Tecnica",
             "Pagina con la normativa tecnica da visualizzare, scaricare e/o stampare"},
            {v.MnHelpSegnala, 12, "Consiglia &modifiche",
             "Prepara una e-mail per segnalare modifiche da apportare al programma"},
            {v.MnHelpGui, 13, "&Guida", "Vedi la guida relativa a questo menù"},
            {v.MnHelpDillo, 15, "&Dillo ad un amico o collega...", "Consiglia il programma ad un amico o collega"},
            {v.MnHelpFacebook, 16, "Seguici su &Facebook",
             "Entra in Facebook e premi Mi Piace per essere avvisato sugli aggiornamenti"},
            {v.MnHelpTwitter, 17, "Seguici su &Twitter", "Seguici su Twitter per essere avvisato sugli aggiornamenti"},
            {v.MnHelpLinkedIn, 18, "Seguici su &LinkedIn", "Seguici su LinkedIn"},
            {v.MnHelpYouTube, 19, "Vedi video su &YouTube",
             "Vedi su YouTube i video dimostrativi - Segnalate cosa volete vedere"},
        };
        for (const auto &c : casi) {
            // Checked first, because tagVoce and text() would dereference a null action.
            QVERIFY(c.a);
            QCOMPARE(tagVoce(c.a), c.tag);
            // fromUtf8 because some texts, such as "menù", are not ASCII.
            QCOMPARE(c.a->text(), QString::fromUtf8(c.testo));
            QCOMPARE(c.a->statusTip(), QString::fromUtf8(c.stato));
        }
        QCOMPARE(v.MnHelpWeb->menuAction()->statusTip(), QStringLiteral("Informazioni ed invio messaggi via Internet"));
        // The submenu's title carries the site's host.
        QVERIFY(v.MnHelpWeb->title().contains(QStringLiteral("www.fulcra.example")));
    }

    void commandsByTag()
    {
        Registro r;
        QMenu menu;
        VociMenuHelp v = creaMenuHelp(&menu, nullptr);

        // Tag 2 (and an item without Tag) does nothing.
        QAction due;
        // The tag is carried as the action's data here; 2 has no command.
        due.setData(2);
        MenuHelp(&due, nullptr);
        // A null action is accepted and does nothing, like tag 2.
        MenuHelp(nullptr, nullptr);
        QCOMPARE(r.eventi.size(), 0);

        // The toolbar's home button opens what the menu item opens.
        v.MnHelpWebHome->trigger();
        v.ToolButtonWebHome->trigger();
        QCOMPARE(r.eventi.size(), 2);
        // Both buttons open exactly the same address, query included.
        QCOMPARE(r.eventi[0], r.eventi[1]);
        // StrictMode makes isValid fail on any malformed part instead of repairing it.
        const QUrl home(r.eventi[0].mid(4), QUrl::StrictMode);
        QVERIFY(home.isValid());
        QCOMPARE(home.path(), QStringLiteral("/index.htm"));

        // Tag 6: the changes page with its key and caller word.
        v.MnHelpWebMod->trigger();
        const QUrl mod(r.eventi.last().mid(4), QUrl::StrictMode);
        QCOMPARE(mod.host(), QStringLiteral("www.fulcra.example"));
        QCOMPARE(mod.path(), QStringLiteral("/modfulcra.htm"));
        const QUrlQuery q(mod);
        QCOMPARE(q.queryItemValue("utm_term"), QStringLiteral("pag_Modifiche"));
        QCOMPARE(q.queryItemValue("utm_content"), QStringLiteral("MenuHelp"));
        QVERIFY(q.queryItemValue("utm_medium").startsWith(QStringLiteral("Programma")));
        // "Programma" has 9 characters, so the value must have exactly 4 more after it.
        QCOMPARE(q.queryItemValue("utm_medium").size(), 13);

        // Tag 12: the information box first, then the mail.
        r.eventi.clear();
        v.MnHelpSegnala->trigger();
        QCOMPARE(r.messaggi.messaggi.size(), std::size_t(1));
        QCOMPARE(r.messaggi.messaggi[0].titolo, std::string("Segnalazione"));
        // The box is informational with a single OK button.
        QCOMPARE(r.messaggi.messaggi[0].flags, unsigned(MB_OK | MB_ICONINFORMATION));
        QCOMPARE(r.messaggi.messaggi[0].testo,
                 std::string("Inviaci una e-mail per segnalare nuove funzioni,\n"
                             "consigli, errori ed ogni altra modifica utile per migliorare il programma."));
        QCOMPARE(r.eventi.size(), 1);
        // The mail goes to the support address with a Subject field.
        QVERIFY(r.eventi[0].startsWith(QStringLiteral("url mailto:info@fulcra.example?Subject=")));

        // Every link is one valid URL.
        r.eventi.clear();
        for (QAction *a : {v.MnHelpWebDown, v.MnHelpOrdProf, v.MnHelpNormat, v.MnHelpDillo, v.MnHelpFacebook,
                           v.MnHelpTwitter, v.MnHelpLinkedIn, v.MnHelpYouTube})
            a->trigger();
        // One event per trigger: none of these eight commands shows a box in place of opening.
        QCOMPARE(r.eventi.size(), 8);
        for (const QString &e : std::as_const(r.eventi))
            QVERIFY2(QUrl(e.mid(4), QUrl::StrictMode).isValid(), qPrintable(e));

        // Tag 13: the page of this menu; tag 1: the contents.
        r.eventi.clear();
        v.MnHelpGui->trigger();
        v.MnHelpSomm_1->trigger();
        // Events keep the trigger order: tag 13 first, then tag 1.
        QVERIFY(r.eventi[0].endsWith(QStringLiteral("menu-guida.html")));
        QVERIFY(r.eventi[1].endsWith(QStringLiteral("index.html")));
    }

    void theManualIsOpenedOrReported()
    {
        // Built from the help pages and installed in the share folder.
        const QString manuale = QStringLiteral(FULCRA_SHARE_DIR "/manual_fulcra.pdf");
        // The installed manual must exist and start with the PDF signature before the menu is
        // tried.
        QFile f(manuale);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        {
            // The block lets the second case reuse the names r, menu and v, and ends the first
            // Registro before the resource folder changes.
            Registro r;
            QMenu menu;
            VociMenuHelp v = creaMenuHelp(&menu, nullptr);
            v.MnHelpUsoGuida->trigger();
            QCOMPARE(r.eventi.size(), 1);
            QVERIFY(r.eventi[0].startsWith(QStringLiteral("url file:///")));
            QVERIFY(r.eventi[0].endsWith(QStringLiteral("/share/fulcra/manual_fulcra.pdf")));
            QCOMPARE(r.messaggi.messaggi.size(), std::size_t(0));
        }
        // A share folder without it: the missing file is named.
        QTemporaryDir vuota;
        // An empty temporary folder stands in as the resource folder, so the manual cannot be
        // found.
        impostaCartellaRisorse(vuota.path().toStdString());
        Registro r;
        QMenu menu;
        VociMenuHelp v = creaMenuHelp(&menu, nullptr);
        v.MnHelpUsoGuida->trigger();
        // Restored right after the trigger and before any check, because a failing QCOMPARE
        // returns from the test and would leave the folder pointing at the temporary one.
        impostaCartellaRisorse(FULCRA_SHARE_DIR);
        QCOMPARE(r.eventi.size(), 0);
        QCOMPARE(r.messaggi.conta(MessaggioRegistrato::Box), std::size_t(1));
        // The message names the full path that was looked for.
        QVERIFY(r.messaggi.contiene(vuota.path().toStdString() + "/manual_fulcra.pdf"));
    }

    void theTablesPageHoldsTheTables()
    {
        Registro r;
        // Context 113 opens the tables page; the page's own contents are checked afterwards.
        mostraGuida(113);
        QCOMPARE(r.eventi.size(), 1);
        QVERIFY(r.eventi[0].endsWith(QStringLiteral("/help/tabelle-normativa.html")));
        QFile pagina(QStringLiteral(FULCRA_SHARE_DIR "/help/tabelle-normativa.html"));
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(pagina.readAll());
        QVERIFY(testo.contains(QStringLiteral("NTC 2018, Tab. 2.6.I")));
        QVERIFY(testo.contains(QStringLiteral("NTC 2018, Tab. 2.5.I")));
        // The page holds the tables as HTML rows, here the row for Qve.
        QVERIFY(testo.contains(QStringLiteral("<td>Qve</td><td>Vento</td>")));
    }

    // The desktop's opener may find no program only once it runs (xdg-open
    // without a browser): its failure is told with the page or address, in
    // the program's words, never with what the shell wrote on the way.
    void aLateFailureOfTheDesktopIsReported()
    {
        // No Registro here: the real launching runs, through the opener set by
        // impostaProgrammaApertura, while m collects the boxes.
        QTemporaryDir dir;
        // Writes a shell script readable, writable and executable only by its owner and returns
        // its path.
        auto script = [&](const char *nome, const QByteArray &corpo) {
            const QString p = dir.filePath(QLatin1String(nome));
            QFile f(p);
            f.open(QIODevice::WriteOnly);
            f.write("#!/bin/sh\n" + corpo);
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return p;
        };
        const QString registro = dir.filePath(QStringLiteral("aperti.txt"));
        // Appends its first argument to aperti.txt; the path is single-quoted so blanks in the
        // temporary folder do not split it.
        const QString riesce = script("riesce", "echo \"$1\" >> '" + registro.toUtf8() + "'\n");
        const QString fallisce =
            script("fallisce", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        MessaggiRegistrati m;

        impostaProgrammaApertura(fallisce);
        mostraGuida(128);
        // QTRY because the failure is known only after the opener ends, once the event loop runs.
        QTRY_COMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(m.contiene("Non è stato trovato alcun programma per aprire i file HTML.\nIl file è: /"));
        QVERIFY(m.contiene("/help/opzioni-generali.html"));
        // The opener's stderr text must not reach the user.
        QVERIFY(!m.contiene("no method available"));
        m.svuota();
        // Returns true because the opener started; the failure arrives later as a box.
        QVERIFY(apriCollegamentoSegnalando(QStringLiteral("https://www.fulcra.example/index.htm")));
        QTRY_COMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QCOMPARE(m.messaggi[0].testo,
                 std::string("Nessun programma ha potuto aprire il collegamento: https://www.fulcra.example/index.htm"));

        // An opener that found a program which then failed: its reason is told.
        m.svuota();
        impostaProgrammaApertura(script("guasto", "echo \"errore del visualizzatore\" >&2\nexit 4\n"));
        mostraGuida(128);
        QTRY_COMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));
        QVERIFY(m.contiene("Nessun programma ha potuto aprire il file: "));
        // Here the box names the script, its exit code and what it wrote to stderr.
        QVERIFY(m.contiene("guasto è terminato con il codice 4: errore del visualizzatore"));

        // An opener that cannot be started at all.
        m.svuota();
        const QString rotto = dir.filePath(QStringLiteral("rotto"));
        {
            QFile f(rotto);
            f.open(QIODevice::WriteOnly);
            // The interpreter does not exist, so the script cannot be executed at all.
            f.write("#!/non/esiste/interprete\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        impostaProgrammaApertura(rotto);
        mostraSommarioGuida();
        // One box is required; its text is not checked.
        QTRY_COMPARE(m.conta(MessaggioRegistrato::Box), std::size_t(1));

        // An opener that works: nothing is told.
        m.svuota();
        impostaProgrammaApertura(riesce);
        mostraGuida(107);
        // The file appears once the script ran; the wait below gives any late box time to show
        // before checking that none came.
        QTRY_VERIFY(QFile::exists(registro));
        QTest::qWait(200);
        QCOMPARE(m.messaggi.size(), std::size_t(0));
        QFile aperti(registro);
        QVERIFY(aperti.open(QIODevice::ReadOnly));
        QVERIFY(aperti.readAll().trimmed().endsWith("/help/menu-guida.html"));
        // An empty value removes the test opener for later tests.
        impostaProgrammaApertura({});
    }

    void aboutBoxFromTheMenu()
    {
        Registro r;
        QMenu menu;
        VociMenuHelp v = creaMenuHelp(&menu, nullptr);
        bool visto = false;
        // suModale handles the modal dialog: it records whether it is the about box and accepts
        // it, so trigger() can return.
        suModale<QDialog>([&](QDialog *d) {
            visto = d->objectName() == QLatin1String("TAboutBox2");
            d->accept();
        });
        v.MnHelpAbout->trigger();
        QVERIFY(visto);
    }

    void siteSettingsFromTheIniFile()
    {
        // The current values are kept so the second load can be compared against them.
        const SitoProduttore prima = sitoProduttore();
        const std::string mailPrima = indirizzoAssistenza();
        ProfiloIni ini = ProfiloIni::configurazione("fulcra.ini");
        ini.scriviTesto("WEB", "host", "www.esempio.it");
        ini.scriviTesto("WEB", "mail", "posta@esempio.it");
        // A javascript: address is not taken; the Facebook link keeps its earlier value.
        ini.scriviTesto("WEB", "facebook", "javascript:alert(1)"); // refused
        ini.scriviTesto("WEB", "youtube", "https://www.youtube.com/@esempio");
        caricaImpostazioniSito();
        QCOMPARE(sitoProduttore().host, std::string("www.esempio.it"));
        QCOMPARE(indirizzoAssistenza(), std::string("posta@esempio.it"));
        QCOMPARE(sitoProduttore().facebook, prima.facebook);
        QCOMPARE(sitoProduttore().youTube, std::string("https://www.youtube.com/@esempio"));
        ini.scriviTesto("WEB", "host", "evil.it/x?y=");
        ini.scriviTesto("WEB", "mail", "a@b@c");
        // Resetting to the saved values first means the rejected host and mail show up as
        // unchanged values, not as the ones loaded before.
        impostaSitoProduttore(prima);
        caricaImpostazioniSito();
        QCOMPARE(sitoProduttore().host, prima.host);
        QCOMPARE(indirizzoAssistenza(), mailPrima);
        // The ini file is removed so a later run does not start from these settings.
        QFile::remove(QString::fromStdString(ini.percorso()));
    }

    void programsStartWithAnArgumentList()
    {
        Registro r;
        QString errore;
        QVERIFY(!avviaProgramma(QStringLiteral("fulcra-programma-che-non-esiste"), {}, &errore));
        QVERIFY(errore.contains(QStringLiteral("fulcra-programma-che-non-esiste")));
        QVERIFY(!avviaProgramma(QStringLiteral("/non/esiste/editor"), {}, &errore));
        // Neither failed start reached the recorder: the program is looked up before the hook is
        // called.
        QCOMPARE(r.eventi.size(), 0);
        // A file name with blanks and shell characters stays one argument.
        const QString strano = QStringLiteral("/tmp/a b; rm -rf ~ $(x).rtf");
        QVERIFY(avviaProgramma(QStringLiteral("sh"), {strano}, &errore));
        QCOMPARE(r.eventi.size(), 1);
        // The recorded program is the full path found for "sh", and the odd file name arrives
        // intact as a single argument.
        QVERIFY(r.eventi[0].endsWith(QStringLiteral("/sh|") + strano));
        QVERIFY(!trovaProgramma(QStringLiteral("sh")).isEmpty());
        // The first name that is found wins; "fulcra-nessuno" is skipped, and a list with none
        // found gives an empty string.
        QCOMPARE(primoProgrammaDisponibile({QStringLiteral("fulcra-nessuno"), QStringLiteral("sh")}),
                 trovaProgramma(QStringLiteral("sh")));
        QVERIFY(primoProgrammaDisponibile({QStringLiteral("fulcra-nessuno")}).isEmpty());
    }

    void linksAndFilesAreChecked()
    {
        Registro r;
        QString errore;
        // A file: address to a system file and an address with a blank are both refused.
        QVERIFY(!apriCollegamento(QStringLiteral("file:///etc/passwd"), &errore));
        QVERIFY(!apriCollegamento(QStringLiteral("http://a b"), &errore));
        QVERIFY(!apriFileLocale(QStringLiteral("/non/esiste.pdf"), &errore));
        QCOMPARE(r.eventi.size(), 0);
        // The reporting variant also shows a box naming the missing file.
        QVERIFY(!apriFileSegnalando(QStringLiteral("/non/esiste.pdf")));
        QVERIFY(r.messaggi.contiene("Impossibile aprire il file: /non/esiste.pdf"));
        QVERIFY(apriCollegamento(QStringLiteral("https://www.fulcra.example/x?a=1"), &errore));
        // A valid https address with a query passes and is recorded once.
        QCOMPARE(r.eventi.size(), 1);
    }
};

QTEST_MAIN(TestGuidaQt)
#include "tst_GuidaQt.moc"
