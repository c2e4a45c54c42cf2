// Two real copies of the program on one data folder (offscreen): the second
// start hands its job to the copy that runs and ends; after a copy was
// killed, its lock and its socket are taken over by the next start.
#include "jobs/FileConfigurazione.h"
#include "jobs/FileUltimoLavoro.h"
#include "shell/ConsegnaLavoro.h"
#include "shell/gui/IstanzaUnica.h"
#include "shell/gui/TFulcra2.h"
#include "support/InterfacciaLavoroFinta.h"
#include "support/MessaggiRegistrati.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {
QString q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

class TestIstanzaUnica : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_copie;

    std::string radice() const { return m_dir.path().toStdString() + "/"; }
    std::string prog() const { return radice() + "data/fulcra/"; }
    std::string lavoro(const char *nome) const { return radice() + "lavori/" + nome + ".cmb"; }
    std::string canale() const { return nomeCanaleIstanza(prog(), radice() + "run", ::getuid()); }

    // The job last opened by the copy that runs (its "Prec_nom.cm2").
    std::string ultimo() const
    {
        std::string p;
        leggiPrecNom(prog(), p);
        return p;
    }

    QProcess *avvia(const QStringList &argomenti, const QString &cartella = {})
    {
        auto p = std::make_unique<QProcess>();
        if (!cartella.isEmpty())
            p->setWorkingDirectory(cartella);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), q(radice() + "data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), q(radice() + "config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), q(radice() + "run"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A killed copy leaves what it leaves; leaks are not this test's matter.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(FULCRA_ESEGUIBILE), argomenti);
        m_copie.push_back(std::move(p));
        return m_copie.back().get();
    }

    // A second start: it must hand over and end at once, with 0.
    void consegna(const QStringList &argomenti, const QString &cartella = {})
    {
        QProcess *p = avvia(argomenti, cartella);
        QVERIFY2(p->waitForFinished(60000), "the second copy did not end");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    // The process that holds the lock (the first line of "fulcra.lock").
    qint64 pidDelBlocco() const
    {
        QFile f(q(prog() + "fulcra.lock"));
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
    }

    void uccidi(QProcess *p)
    {
        ::kill(pid_t(p->processId()), SIGKILL);
        QVERIFY(p->waitForFinished(10000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(QStringLiteral(FULCRA_ESEGUIBILE)).isExecutable());
        QDir().mkpath(q(radice() + "lavori"));
        QDir().mkpath(q(radice() + "run"));
        QFile::setPermissions(q(radice() + "run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Two jobs made by the program itself, in this process.
        ::setenv("XDG_DATA_HOME", (radice() + "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (radice() + "config").c_str(), 1);
        OpzioniProgramma o;
        configurazioneDefault(o);
        o.minutiSalvataggio = 0;
        QDir().mkpath(q(prog()));
        QVERIFY(scriviFileConfigurazione(prog() + "Dati_cfg.cm2", o));
        MessaggiRegistrati m;
        InterfacciaLavoroFinta finestre;
        TFulcra2 w;
        w.lavoro().impostaInterfaccia(&finestre);
        w.avvia();
        for (const char *nome : {"ponte", "trave"}) {
            finestre.fileDaSalvare.push_back(lavoro(nome));
            QVERIFY(w.lavoro().salvaLavoroConNome(false));
        }
        QVERIFY(w.close());
        QVERIFY(m.messaggi.empty());
    }

    void cleanupTestCase()
    {
        for (auto &p : m_copie)
            if (p->state() != QProcess::NotRunning)
                uccidi(p.get());
    }

    // What comes through the socket is taken only as the message of a second
    // start: an absolute path (the second start makes it so), never one the
    // running copy would read against its own working folder.
    void onlyAnAbsolutePathIsTaken()
    {
        ServerIstanza server(q(radice() + "run/prova.sock"));
        QVERIFY2(server.ascolta(), qPrintable(server.errore()));
        QStringList consegnati;
        connect(&server, &ServerIstanza::consegnato, this,
                [&consegnati](const std::string &d) { consegnati << q(d); });
        const struct
        {
            std::string documento;
            bool preso;
        } casi[] = {{"ponte.cmb", false}, {"../lavori/ponte.cmb", false}, {"/lavori/ponte.cmb", true}, {"", true}};
        for (const auto &c : casi) {
            consegnati.clear();
            QLocalSocket socket;
            QByteArray risposta;
            connect(&socket, &QLocalSocket::readyRead, this, [&] { risposta += socket.readAll(); });
            socket.connectToServer(q(radice() + "run/prova.sock"));
            QVERIFY(socket.waitForConnected(5000));
            const std::string m = messaggioConsegna(c.documento);
            socket.write(m.data(), qint64(m.size()));
            QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
            QCOMPARE(risposta == QByteArray(kRispostaConsegna.data()), c.preso);
            QCOMPARE(consegnati, c.preso ? QStringList{q(c.documento)} : QStringList{});
        }
    }

    void theSecondStartHandsItsJobOver()
    {
        QProcess *prima = avvia({q(lavoro("ponte"))});
        QVERIFY(prima->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(q(canale())), 60000);

        // Opening "trave" from the file manager: the copy that runs opens it.
        consegna({q(lavoro("trave"))});
        QTRY_COMPARE_WITH_TIMEOUT(q(ultimo()), q(lavoro("trave")), 30000);
        // A relative path is taken in the second start's own folder.
        consegna({QStringLiteral("ponte.cmb")}, q(radice() + "lavori"));
        QTRY_COMPARE_WITH_TIMEOUT(q(ultimo()), q(lavoro("ponte")), 30000);
        // A start without a job only brings the running copy to the front.
        consegna({});
        QCOMPARE(prima->state(), QProcess::Running);
        QCOMPARE(q(ultimo()), q(lavoro("ponte")));

        // The running copy is killed: its lock and socket stay behind.
        const qint64 pidPrima = prima->processId();
        uccidi(prima);
        QCOMPARE(pidDelBlocco(), qint64(0) + pidPrima);
        QVERIFY(QFileInfo::exists(q(canale())));
        // The next start takes both over and runs; a later one hands over to
        // it. It names its job, which opens after a killed run as after any
        // other (without one it would tell in a box that the last job waits).
        QProcess *seconda = avvia({q(lavoro("ponte"))});
        QVERIFY(seconda->waitForStarted());
        // The lock names the new copy.
        QTRY_COMPARE_WITH_TIMEOUT(pidDelBlocco(), qint64(seconda->processId()), 30000);
        consegna({q(lavoro("trave"))});
        QTRY_COMPARE_WITH_TIMEOUT(q(ultimo()), q(lavoro("trave")), 30000);
        QCOMPARE(seconda->state(), QProcess::Running);
        uccidi(seconda);
    }
};

QTEST_MAIN(TestIstanzaUnica)
#include "tst_IstanzaUnica.moc"
