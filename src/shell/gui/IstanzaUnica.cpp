#include "shell/gui/IstanzaUnica.h"

#include "shell/ConsegnaLavoro.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <unistd.h>

namespace {
// A connection that sends nothing useful is dropped after this time.
constexpr int kAttesaMessaggio = 5000;
} // namespace

QString canaleIstanza(const std::string &cartellaProgramma)
{
    // Qt's runtime folder: $XDG_RUNTIME_DIR, else a private folder of this
    // user's that Qt makes and checks (owner and permissions).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QString::fromStdString(nomeCanaleIstanza(cartellaProgramma, runtime.toStdString(), ::getuid()));
}

ServerIstanza::ServerIstanza(QString nome, QObject *parent)
    : QObject(parent), m_nome(std::move(nome)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ServerIstanza::nuovaConnessione);
}

ServerIstanza::~ServerIstanza() = default;

bool ServerIstanza::ascolta()
{
    if (m_server->isListening())
        return true;
    if (!m_server->listen(m_nome)) {
        // This copy holds the lock, so no other copy listens here: what is
        // left is the socket of a copy that ended abnormally.
        QLocalServer::removeServer(m_nome);
        if (!m_server->listen(m_nome)) {
            m_errore = m_server->errorString();
            return false;
        }
    }
    return true;
}

void ServerIstanza::nuovaConnessione()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { leggi(socket); });
        QTimer::singleShot(kAttesaMessaggio, socket, [socket] { socket->abort(); });
        leggi(socket);
    }
}

void ServerIstanza::leggi(QLocalSocket *socket)
{
    // The bytes so far stay with the socket until the message is whole.
    QByteArray dati = socket->property("ricevuti").toByteArray() + socket->readAll();
    socket->setProperty("ricevuti", dati);
    std::string documento;
    switch (leggiMessaggioConsegna(std::string_view(dati.constData(), std::size_t(dati.size())), documento)) {
    case LetturaConsegna::Incompleta:
        return;
    case LetturaConsegna::NonValida:
        socket->abort();
        return;
    case LetturaConsegna::Valida:
        break;
    }
    // A second start sends an absolute path (or none): a relative one would
    // be read against this copy's working folder, so it is no such message.
    if (!documento.empty() && documento.front() != '/') {
        socket->abort();
        return;
    }
    socket->setProperty("ricevuti", QByteArray());
    socket->write(kRispostaConsegna.data(), qint64(kRispostaConsegna.size()));
    socket->flush();
    socket->disconnectFromServer();
    emit consegnato(documento);
}

bool consegnaAllIstanzaAttiva(const QString &nome, const std::string &documento, int attesaMs)
{
    QDeadlineTimer scadenza(attesaMs);
    QLocalSocket socket;
    // The running copy may have the lock and not listen yet.
    for (;;) {
        socket.connectToServer(nome);
        if (socket.waitForConnected(int(std::max<qint64>(1, scadenza.remainingTime()))))
            break;
        if (scadenza.hasExpired())
            return false;
        QThread::msleep(100);
    }
    // The path goes only to a copy of this user's.
    if (!canaleDellUtente(socket.fullServerName().toStdString(), ::getuid()))
        return false;
    const std::string messaggio = messaggioConsegna(documento);
    socket.write(messaggio.data(), qint64(messaggio.size()));
    if (!socket.waitForBytesWritten(int(std::max<qint64>(1, scadenza.remainingTime()))) && socket.bytesToWrite() > 0)
        return false;
    QByteArray risposta;
    while (risposta.size() < qsizetype(kRispostaConsegna.size())) {
        if (!socket.waitForReadyRead(int(std::max<qint64>(1, scadenza.remainingTime()))))
            break;
        risposta += socket.readAll();
    }
    risposta += socket.readAll();
    return risposta == QByteArray(kRispostaConsegna.data(), qsizetype(kRispostaConsegna.size()));
}
