#pragma once
// The local socket through which a second start hands its job to the copy
// that runs on the same program folder (shell/ConsegnaLavoro.h): the
// running copy listens, a second copy connects, sends the path and waits
// for the answer. Only this user can connect to the socket.

#include <QObject>
#include <QString>
#include <string>

class QLocalServer;
class QLocalSocket;

// The socket's name for the program folder (the runtime folder and the
// user of this run).
QString canaleIstanza(const std::string &cartellaProgramma);

class ServerIstanza : public QObject
{
    Q_OBJECT
public:
    explicit ServerIstanza(QString nome, QObject *parent = nullptr);
    ~ServerIstanza() override;

    // Starts listening. Only the copy that holds the program folder's lock
    // calls it: a socket left behind by a copy that ended abnormally is
    // taken over. False (with the reason in errore()) when it cannot
    // listen; the program then runs without the hand-over.
    bool ascolta();
    QString errore() const { return m_errore; }

signals:
    // A second start handed over `documento`, an absolute path (empty: come
    // to the front). A message with any other path is refused.
    void consegnato(const std::string &documento);

private:
    void nuovaConnessione();
    void leggi(QLocalSocket *socket);

    QString m_nome;
    QString m_errore;
    QLocalServer *m_server;
};

// The second start: hands `documento` to the copy that runs (connecting
// for up to `attesaMs` while that copy may still be starting) and waits for
// its answer. True when the running copy took it.
bool consegnaAllIstanzaAttiva(const QString &nome, const std::string &documento, int attesaMs);
