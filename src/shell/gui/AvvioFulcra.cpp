#include "shell/gui/AvvioFulcra.h"

#include "base/CartelleProgramma.h"
#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "base/gui/GuidaQt.h"
#include "base/gui/MessaggiQt.h"
#include "base/gui/ProfiloIni.h"
#include "base/gui/TDlgQuadro.h"
#include "base/gui/TraduzioniQt.h"
#include "shell/gui/IstanzaUnica.h"
#include "shell/gui/MenuHelp.h"
#include "shell/gui/TFormSplash.h"
#include "shell/gui/TFulcra2.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QUrl>
#include <clocale>
#include <cstdio>
#include <exception>

namespace {

// Texts of the string table.
constexpr std::uint16_t kIstanzaCheNonRisponde = 20799;

const char *kSezioneRigaComando = "PARAMWINMAIN";
} // namespace

std::string documentoDaRigaComando(const QStringList &argomenti)
{
    if (argomenti.size() < 2)
        return {};
    QString documento = argomenti.at(1);
    if (documento.isEmpty())
        return {};
    if (documento.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(documento);
        if (url.isLocalFile())
            documento = url.toLocalFile();
    }
    return QDir::cleanPath(QFileInfo(documento).absoluteFilePath()).toStdString();
}

std::string cartellaProgrammaFulcra()
{
    const std::string instdir = ProfiloIni::configurazione("fulcra.ini").leggiTesto("INSTDIR", "instdir", "");
    if (!instdir.empty() && instdir.front() == '/')
        return conBarraFinale(instdir);
    return cartellaDatiUtente();
}

BloccoIstanza::BloccoIstanza(const std::string &cartellaProgramma)
    : m_percorso(conBarraFinale(cartellaProgramma) + "fulcra.lock"),
      m_blocco(std::make_unique<QLockFile>(QString::fromStdString(m_percorso)))
{
    // A lock is stale only when the copy that made it no longer runs, never
    // because of its age: the program keeps it for the whole run.
    m_blocco->setStaleLockTime(0);
}

BloccoIstanza::~BloccoIstanza() = default;

bool BloccoIstanza::acquisisci()
{
    if (m_blocco->isLocked())
        return true;
    assicuraDir(estraiPercorso(m_percorso));
    return m_blocco->tryLock(0);
}

void consegnaRigaComando(const std::string &documento)
{
    assicuraDir(cartellaConfigurazioneUtente());
    ProfiloIni consegna = ProfiloIni::configurazione("fulcra2.ini");
    consegna.scriviTesto(kSezioneRigaComando, "par", documento);
    const std::string par = consegna.leggiTesto(kSezioneRigaComando, "par", "");
    ProfiloIni::configurazione("fulcra.ini").scriviTesto(kSezioneRigaComando, "par", par);
}

int eseguiFulcra(QApplication &app, const QStringList &argomenti, MessaggiQt *messaggi,
                 const OpzioniAvvio &opzioni)
{
    // Qt's own texts in Italian, from the first box on.
    installaTraduzioniQt();
    // Before anything else: a relative path means the folder the program
    // was started from, which is never used again.
    const std::string documento = documentoDaRigaComando(argomenti);
    const std::string cartella = cartellaProgrammaFulcra();

    BloccoIstanza blocco(cartella);
    const QString canale = canaleIstanza(cartella);
    if (!blocco.acquisisci()) {
        // The copy that runs opens the job (or only comes to the front);
        // this one ends without touching a file.
        if (consegnaAllIstanzaAttiva(canale, documento, kAttesaConsegna))
            return 0;
        msgAttenzioneId(kIstanzaCheNonRisponde, cartella);
        return 1;
    }

    consegnaRigaComando(documento);
    caricaImpostazioniSito();

    TFulcra2 finestra(documento, cartella);
    // From now on a second start hands its job over to this window.
    ServerIstanza server(canale);
    QObject::connect(&server, &ServerIstanza::consegnato, &finestra, &TFulcra2::accodaConsegna);
    if (!server.ascolta())
        std::fprintf(stderr, "fulcra: %s: %s\n", canale.toLocal8Bit().constData(),
                     server.errore().toLocal8Bit().constData());
    TDlgQuadro avviso(&finestra);
    if (messaggi) {
        messaggi->setParent(&finestra);
        messaggi->setFinestraAvviso(&avviso);
    }
    if (opzioni.splash) {
        TFormSplash splash;
        splash.mostraPer(2000);
    }
    finestra.avvia();

    const int rc = opzioni.finestraPronta ? opzioni.finestraPronta(finestra) : app.exec();
    if (messaggi) {
        messaggi->setFinestraAvviso(nullptr);
        messaggi->setParent(nullptr);
    }
    return rc;
}

int avviaProgramma(int argc, char *argv[], const OpzioniAvvio &opzioni)
{
    QApplication app(argc, argv);
    // Numbers in files and fields always use "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Fulcra Win"));

    MessaggiQt messaggi;
    impostaInterfacciaMessaggi(&messaggi);
    int rc = 0;
    try {
        rc = eseguiFulcra(app, QApplication::arguments(), &messaggi, opzioni);
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Fulcra Win"), QString::fromLocal8Bit(e.what()));
    }
    impostaInterfacciaMessaggi(nullptr);
    return rc;
}
