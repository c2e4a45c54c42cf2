#include "jobs/BloccoLavoro.h"

#include "base/Percorsi.h"
#include "platform/Formato.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string percorsoBlocco(const std::string &cartella) { return conBarraFinale(cartella) + BloccoLavoro::kNomeFile; }

std::string leggiContenuto(int fd)
{
    char buf[4096];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

TitolareBlocco titolareDa(const std::string &testo)
{
    TitolareBlocco t;
    std::string *campi[] = {&t.processo, &t.computer, &t.cartellaProgramma};
    std::size_t inizio = 0;
    for (std::string *campo : campi) {
        if (inizio >= testo.size())
            break;
        const auto fine = testo.find('\n', inizio);
        *campo = testo.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
        inizio = fine == std::string::npos ? testo.size() : fine + 1;
    }
    return t;
}

std::string nomeComputer()
{
    char h[256] = {};
    if (::gethostname(h, sizeof h - 1) != 0)
        return {};
    return h;
}

bool processoVivo(const std::string &processo)
{
    char *fine = nullptr;
    const long pid = std::strtol(processo.c_str(), &fine, 10);
    if (processo.empty() || *fine != '\0' || pid <= 0 || pid > 0x7FFFFFFF)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Where the file system gives no flock, the file's content decides: a live
// process of this computer holds it, and so does any process of another
// computer, whose life cannot be seen from here.
bool occupatoDalContenuto(const TitolareBlocco &t)
{
    if (t.processo.empty())
        return false;
    if (t.computer != nomeComputer())
        return true;
    return processoVivo(t.processo);
}

bool flockAssente(int errore)
{
    return errore == ENOLCK || errore == EOPNOTSUPP || errore == ENOTSUP || errore == EINVAL || errore == ENOSYS;
}

bool stessoFile(int fd, const std::string &percorso)
{
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::lstat(percorso.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

BloccoLavoro::~BloccoLavoro() { rilascia(); }

BloccoLavoro::BloccoLavoro(BloccoLavoro &&altro) noexcept
    : m_fd(altro.m_fd), m_percorso(std::move(altro.m_percorso)), m_cartella(std::move(altro.m_cartella))
{
    altro.m_fd = -1;
    altro.m_percorso.clear();
    altro.m_cartella.clear();
}

BloccoLavoro &BloccoLavoro::operator=(BloccoLavoro &&altro) noexcept
{
    if (this != &altro) {
        rilascia();
        m_fd = altro.m_fd;
        m_percorso = std::move(altro.m_percorso);
        m_cartella = std::move(altro.m_cartella);
        altro.m_fd = -1;
        altro.m_percorso.clear();
        altro.m_cartella.clear();
    }
    return *this;
}

BloccoLavoro::Esito BloccoLavoro::acquisisci(const std::string &cartellaLavoro, const std::string &cartellaProgramma,
                                             TitolareBlocco *titolare)
{
    rilascia();
    const std::string cartella = conBarraFinale(cartellaLavoro);
    const std::string percorso = percorsoBlocco(cartella);
    // A few rounds: the holder may delete the file between our open and our
    // lock, and a new file may take its place.
    for (int giro = 0; giro < 5; ++giro) {
        const int fd = ::open(percorso.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == ELOOP) {
                ::unlink(percorso.c_str()); // a link in its place is never followed
                continue;
            }
            // Not writable here (a read-only medium, another user's file):
            // a holder may still be seen. Another user's file that nobody
            // holds is replaced by this copy's own, where the folder allows.
            const int errore = errno;
            if (occupato(cartella, titolare))
                return Esito::Occupato;
            if (errore == EACCES && ::unlink(percorso.c_str()) == 0)
                continue;
            return Esito::Errore;
        }
        bool senzaFlock = false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int errore = errno;
            const TitolareBlocco t = titolareDa(leggiContenuto(fd));
            if (errore == EWOULDBLOCK || (flockAssente(errore) && occupatoDalContenuto(t))) {
                ::close(fd);
                if (titolare)
                    *titolare = t;
                return Esito::Occupato;
            }
            if (!flockAssente(errore)) {
                ::close(fd);
                return Esito::Errore;
            }
            senzaFlock = true;
        }
        if (!stessoFile(fd, percorso)) {
            ::close(fd);
            continue;
        }
        // Readable by everyone whatever the umask: a copy of another user
        // that could not read it would take it for nobody's and delete it.
        // (Another user's file keeps its mode.)
        ::fchmod(fd, 0644);
        const std::string testo = formatta("%d\n%s\n%s\n", int(::getpid()), nomeComputer(), cartellaProgramma);
        const bool scritto = ::ftruncate(fd, 0) == 0 &&
                             ::pwrite(fd, testo.data(), testo.size(), 0) == ssize_t(testo.size());
        if (!scritto && senzaFlock) {
            // Without flock an empty file would hold nothing.
            ::close(fd);
            return Esito::Errore;
        }
        m_fd = fd;
        m_percorso = percorso;
        m_cartella = cartella;
        return Esito::Preso;
    }
    return Esito::Errore;
}

void BloccoLavoro::rilascia()
{
    if (m_fd < 0)
        return;
    // The file goes while the lock is still held; a copy that opened it
    // meanwhile finds, once it gets the lock, that the name no longer
    // leads to it, and starts again.
    if (stessoFile(m_fd, m_percorso))
        ::unlink(m_percorso.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_percorso.clear();
    m_cartella.clear();
}

void BloccoLavoro::cartellaRinominata(const std::string &cartellaLavoro)
{
    if (m_fd < 0)
        return;
    m_cartella = conBarraFinale(cartellaLavoro);
    m_percorso = m_cartella + kNomeFile;
}

bool BloccoLavoro::tiene(const std::string &cartellaLavoro) const
{
    if (m_fd < 0 || cartellaLavoro.empty())
        return false;
    const std::string cartella = conBarraFinale(cartellaLavoro);
    if (cartella == m_cartella)
        return true;
    struct stat a, b;
    return ::stat(cartella.c_str(), &a) == 0 && ::stat(m_cartella.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool BloccoLavoro::occupato(const std::string &cartellaLavoro, TitolareBlocco *titolare)
{
    const int fd = ::open(percorsoBlocco(cartellaLavoro).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const TitolareBlocco t = titolareDa(leggiContenuto(fd));
    bool occupato = false;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        const int errore = errno;
        occupato = errore == EWOULDBLOCK || (flockAssente(errore) && occupatoDalContenuto(t));
    }
    ::close(fd);
    if (occupato && titolare)
        *titolare = t;
    return occupato;
}
