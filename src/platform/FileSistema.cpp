/*
 * Thin POSIX wrappers for stat queries, folder listing, content comparison, removal, renaming,
 * folder creation and folder sync. When removal, renaming or folder creation succeeds, the changed
 * path goes to modificaFatta, which forwards it to the observer set by impostaOsservatoreDisco, if
 * there is one. Failures return false and put strerror(errno) into the optional `errore`. Path
 * queries follow links unless they are given Collegamenti::NonSeguire.
 */
#include "platform/FileSistema.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The one observer that is told of changes and asked by sincronizzaCartella for an injected error;
// null means none.
OsservatoreDisco *g_osservatore = nullptr;

// `riuscita`, after telling the observer of a change made.
bool fatto(bool riuscita, const std::string &percorso)
{
    if (riuscita)
        modificaFatta(percorso);
    return riuscita;
}

// This always returns false, so in `x || fallisce(errore)` it reads errno only after x has failed.
// Nothing may change errno in between.
bool fallisce(std::string *errore)
{
    if (errore)
        *errore = std::strerror(errno);
    return false;
}

TipoVoce tipoDi(mode_t modo)
{
    if (S_ISREG(modo)) return TipoVoce::File;
    if (S_ISDIR(modo)) return TipoVoce::Cartella;
    if (S_ISLNK(modo)) return TipoVoce::Collegamento;
    if (S_ISSOCK(modo)) return TipoVoce::Socket;
    return TipoVoce::Altro;
}

// Reads a folder already opened, then closes it.
void leggiNomi(DIR *d, std::vector<std::string> &nomi)
{
    // A readdir error ends the loop just like the end of the folder, so a partly read folder
    // yields the names read so far.
    while (dirent *e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            nomi.emplace_back(e->d_name);
    ::closedir(d);
}

// Reads up to `n` bytes, fewer only at the end of the file; -1 on an error.
ssize_t leggiPieno(int fd, char *dati, std::size_t n)
{
    std::size_t letti = 0;
    while (letti < n) {
        const ssize_t r = ::read(fd, dati + letti, n - letti);
        // Reads continue until n bytes or the end of the file, and an interrupted read is retried.
        // A 100000-byte file read in 65536-byte blocks gives 65536, then 34464.
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        letti += std::size_t(r);
    }
    return ssize_t(letti);
}

mode_t permessiNuovaCartella()
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With umask
    // 022 the result is 0755.
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    return 0777 & ~maschera;
}

} // namespace

InfoVoce infoVoce(const std::string &percorso, Collegamenti collegamenti, std::string *errore)
{
    InfoVoce info;
    struct stat st;
    // Segui uses stat and describes the link's target; NonSeguire uses lstat and describes the
    // link itself.
    const int esito = collegamenti == Collegamenti::Segui ? ::stat(percorso.c_str(), &st)
                                                          : ::lstat(percorso.c_str(), &st);
    if (esito != 0) {
        // On failure the default-constructed InfoVoce is returned, and `errore` is filled.
        fallisce(errore);
        return info;
    }
    info.tipo = tipoDi(st.st_mode);
    info.dimensione = std::uint64_t(st.st_size);
    info.dispositivo = std::uint64_t(st.st_dev);
    info.nodo = std::uint64_t(st.st_ino);
    info.proprietario = std::uint32_t(st.st_uid);
    info.modifica = std::int64_t(st.st_mtime);
    return info;
}

bool stessaVoce(const InfoVoce &a, const InfoVoce &b)
{
    // Two paths name the same entry when device and inode both match. Both must exist, so two
    // missing paths never count as the same.
    return a.esiste() && b.esiste() && a.dispositivo == b.dispositivo && a.nodo == b.nodo;
}

bool esiste(const std::string &percorso, Collegamenti collegamenti)
{
    return infoVoce(percorso, collegamenti).esiste();
}

bool eFileRegolare(const std::string &percorso, Collegamenti collegamenti)
{
    return infoVoce(percorso, collegamenti).file();
}

bool eCartella(const std::string &percorso, Collegamenti collegamenti)
{
    return infoVoce(percorso, collegamenti).cartella();
}

bool eCollegamento(const std::string &percorso)
{
    return infoVoce(percorso, Collegamenti::NonSeguire).collegamento();
}

bool eseguibile(const std::string &percorso) { return ::access(percorso.c_str(), X_OK) == 0; }

ProvaLettura provaLettura(const std::string &percorso)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. Only ENOENT counts as absent;
    // a permission error or any other error gives NonLeggibile.
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        ::close(fd);
        return ProvaLettura::Leggibile;
    }
    return errno == ENOENT ? ProvaLettura::Assente : ProvaLettura::NonLeggibile;
}

std::vector<std::string> elencaCartella(const std::string &cartella)
{
    std::vector<std::string> nomi;
    elencaCartella(cartella, Collegamenti::Segui, nomi);
    return nomi;
}

bool elencaCartella(const std::string &cartella, Collegamenti collegamenti, std::vector<std::string> &nomi,
                    std::string *errore, bool *assente)
{
    nomi.clear();
    if (assente)
        *assente = false;
    auto nonLetta = [&] {
        if (assente)
            *assente = errno == ENOENT;
        return fallisce(errore);
    };
    if (collegamenti == Collegamenti::Segui) {
        DIR *d = ::opendir(cartella.c_str());
        if (!d)
            return nonLetta();
        leggiNomi(d, nomi);
        return true;
    }
    // Opened without following a link in its place.
    std::string senzaBarra = cartella;
    // Trailing slashes are stripped because a path ending in "/" makes the kernel resolve a final
    // link despite O_NOFOLLOW. A path of just "/" is kept as it is.
    while (senzaBarra.size() > 1 && senzaBarra.back() == '/')
        senzaBarra.pop_back();
    const int fd = ::open(senzaBarra.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nonLetta();
    DIR *d = ::fdopendir(fd);
    // If fdopendir fails, the descriptor is still the caller's, so it is closed here after errno
    // has been recorded.
    if (!d) {
        nonLetta();
        ::close(fd);
        return false;
    }
    leggiNomi(d, nomi);
    return true;
}

bool corrispondeModello(const std::string &nome, const std::string &modello)
{
    // With FNM_PERIOD, a leading dot in the name must be matched by a literal dot, so "*" does not
    // match ".config".
    return ::fnmatch(modello.c_str(), nome.c_str(), FNM_PERIOD) == 0;
}

bool stessoContenuto(const std::string &a, const std::string &b)
{
    const int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    const int fb = ::open(b.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat sa, sb;
    // Both files must open, be regular and have the same size before any byte is compared;
    // otherwise they are unequal.
    bool uguali = fa >= 0 && fb >= 0 && ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) &&
                  S_ISREG(sb.st_mode) && sa.st_size == sb.st_size;
    std::vector<char> ba(65536), bb(65536);
    while (uguali) {
        const ssize_t na = leggiPieno(fa, ba.data(), ba.size());
        const ssize_t nb = leggiPieno(fb, bb.data(), bb.size());
        uguali = na >= 0 && na == nb && std::memcmp(ba.data(), bb.data(), std::size_t(na)) == 0;
        // A block shorter than the buffer is the last one, and equal sizes make both files end
        // together. Two empty files read 0 and 0 and compare equal.
        if (na < ssize_t(ba.size()))
            break;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return uguali;
}

bool rimuoviFile(const std::string &percorso, std::string *errore)
{
    return fatto(::unlink(percorso.c_str()) == 0, percorso) || fallisce(errore);
}

bool rimuoviCartella(const std::string &percorso, std::string *errore)
{
    return fatto(::rmdir(percorso.c_str()) == 0, percorso) || fallisce(errore);
}

bool rimuovi(const std::string &percorso, std::string *errore)
{
    // std::remove deletes either a file or an empty folder.
    return fatto(std::remove(percorso.c_str()) == 0, percorso) || fallisce(errore);
}

bool rinomina(const std::string &da, const std::string &a, std::string *errore)
{
    // The observer is told the destination path, not the old one.
    return fatto(::rename(da.c_str(), a.c_str()) == 0, a) || fallisce(errore);
}

EsitoScambio scambiaVoci(const std::string &a, const std::string &b, std::string *errore)
{
    // RENAME_EXCHANGE swaps two existing entries in one step, and both must exist. Only `b` is
    // reported to the observer.
    if (fatto(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0, b))
        return EsitoScambio::Scambiate;
    // These errno values mean the kernel or file system cannot exchange, so the caller can fall
    // back. Any other error fills `errore`.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
        return EsitoScambio::NonPossibile;
    fallisce(errore);
    return EsitoScambio::Errore;
}

bool creaCartella(const std::string &percorso, std::string *errore)
{
    return fatto(::mkdir(percorso.c_str(), 0777) == 0, percorso) || fallisce(errore);
}

bool creaCartellaUnica(const std::string &prefisso, std::string &percorso, std::string *errore)
{
    // mkdtemp replaces the six X characters in place and creates the folder with mode 0700.
    percorso = prefisso + "XXXXXX";
    return fatto(::mkdtemp(percorso.data()) != nullptr, percorso) || fallisce(errore);
}

// Gives a folder the mode a plain mkdir would have given it under the current umask, for example
// widening mkdtemp's 0700 to 0755 under umask 022.
void impostaPermessiCartellaNuova(const std::string &cartella)
{
    ::chmod(cartella.c_str(), permessiNuovaCartella());
}

bool sincronizzaCartella(const std::string &cartella, std::string *errore)
{
    // An observer may return an errno value to make the sync fail without touching the disk; 0
    // lets the sync go on.
    if (const int guasto = g_osservatore ? g_osservatore->erroreSincronizzazione(cartella) : 0) {
        errno = guasto;
        return fallisce(errore);
    }
    const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fallisce(errore);
    // EINVAL from fsync, from a file system that cannot sync a folder, counts as success. errno is
    // saved across close so that fallisce reports fsync's error.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int e = errno;
    ::close(fd);
    errno = e;
    return ok || fallisce(errore);
}

OsservatoreDisco *impostaOsservatoreDisco(OsservatoreDisco *o) { return std::exchange(g_osservatore, o); }

void modificaFatta(const std::string &percorso)
{
    if (g_osservatore)
        g_osservatore->modificato(percorso);
}

bool aggiornaDataModifica(const std::string &percorso)
{
    // Null times set both the access and modification times to now; the observer is not told.
    return ::utimensat(AT_FDCWD, percorso.c_str(), nullptr, 0) == 0;
}

bool creaFileVuoto(const std::string &percorso)
{
    // An existing file is emptied. A new one gets mode 0666 less the umask.
    const int fd = ::open(percorso.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string percorsoReale(const std::string &percorso)
{
    char buf[PATH_MAX];
    return ::realpath(percorso.c_str(), buf) ? std::string(buf) : std::string();
}

std::string cartellaCorrente()
{
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string percorsoEseguibile()
{
    char buf[PATH_MAX];
    // readlink does not add a terminator, so the returned length sets the string's size. A link
    // target of PATH_MAX - 1 bytes or more is cut.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}
