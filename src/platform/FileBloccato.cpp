/*
 * Wraps one descriptor used as an flock lock file. Opening refuses a link in place of the file and
 * sorts errno into the outcome enums, and the lock is only tried, never waited for. The holder's
 * text is read and rewritten at offset 0 with pread and pwrite, so the file position never
 * matters.
 */
#include "platform/FileBloccato.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileBloccato::~FileBloccato() { chiudi(); }

// The moved-from object is left at -1, so its destructor closes nothing and the lock stays with
// this one.
FileBloccato::FileBloccato(FileBloccato &&altro) noexcept : m_fd(altro.m_fd) { altro.m_fd = -1; }

FileBloccato &FileBloccato::operator=(FileBloccato &&altro) noexcept
{
    if (this != &altro) {
        chiudi();
        m_fd = altro.m_fd;
        altro.m_fd = -1;
    }
    return *this;
}

FileBloccato::EsitoApertura FileBloccato::apri(const std::string &percorso, Modo modo)
{
    // Any file already open is closed first, which releases the lock it held.
    chiudi();
    m_fd = modo == Modo::Scrittura ? ::open(percorso.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666)
                                   : ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd >= 0)
        return EsitoApertura::Aperto;
    // With O_NOFOLLOW, open fails with ELOOP when the last component of the path is a symbolic
    // link.
    if (errno == ELOOP)
        return EsitoApertura::Collegamento;
    if (errno == EACCES)
        return EsitoApertura::NonAccessibile;
    return EsitoApertura::Errore;
}

void FileBloccato::chiudi()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileBloccato::EsitoBlocco FileBloccato::blocca(bool esclusivo)
{
    if (::flock(m_fd, (esclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return EsitoBlocco::Preso;
    const int errore = errno;
    if (errore == EWOULDBLOCK)
        return EsitoBlocco::Occupato;
    // These errno values mean the file system cannot lock at all. EWOULDBLOCK, by contrast, means
    // another open file holds a conflicting lock.
    if (errore == ENOLCK || errore == EOPNOTSUPP || errore == ENOTSUP || errore == EINVAL || errore == ENOSYS)
        return EsitoBlocco::NonSupportato;
    return EsitoBlocco::Errore;
}

std::string FileBloccato::contenuto() const
{
    char buf[4096];
    // A single read from offset 0. Longer content is cut at 4096 bytes, and both an error and an
    // empty file give "".
    const ssize_t n = ::pread(m_fd, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

bool FileBloccato::scriviContenuto(std::string_view testo)
{
    // The file is truncated first so a shorter text leaves no tail of the old one. A short write
    // counts as a failure.
    return ::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, testo.data(), testo.size(), 0) == ssize_t(testo.size());
}

void FileBloccato::rendiLeggibileATutti() { ::fchmod(m_fd, 0644); }

bool FileBloccato::eNelPercorso(const std::string &percorso) const
{
    struct stat a, b;
    return ::fstat(m_fd, &a) == 0 && ::lstat(percorso.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

int idProcesso() { return int(::getpid()); }

std::string nomeComputer()
{
    char h[256] = {};
    // Passing size - 1 into a zeroed buffer keeps a terminator even when the name is truncated.
    if (::gethostname(h, sizeof h - 1) != 0)
        return {};
    return h;
}

// Signal 0 only checks that the process exists. EPERM means it exists but belongs to another user.
bool processoVivo(long id) { return ::kill(pid_t(id), 0) == 0 || errno == EPERM; }
