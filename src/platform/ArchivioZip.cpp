#include "platform/ArchivioZip.h"

#include "platform/FileSistema.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

namespace {

#ifdef ZIP_LENGTH_TO_END
constexpr zip_int64_t kFinoAllaFine = ZIP_LENGTH_TO_END;
#else
constexpr zip_int64_t kFinoAllaFine = 0; // older libzip: 0 reads to the end
#endif

std::string testoErroreZip(int codice)
{
    zip_error_t e;
    zip_error_init_with_code(&e, codice);
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

// The mode an archive written at `path` gets: that of the file it replaces,
// else the ordinary mode of a new file.
mode_t modoNuovoFile(const std::string &path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool scriviTutto(int fd, const char *p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

TipoVoceZip tipoVoce(const std::string &nome, zip_uint8_t sistema, zip_uint32_t attributi)
{
    if (!nome.empty() && (nome.back() == '/' || nome.back() == '\\'))
        return TipoVoceZip::Cartella;
    if (sistema == ZIP_OPSYS_UNIX || sistema == ZIP_OPSYS_OS_X) {
        // A mode with no file type (permissions alone, as some tools
        // write) is a regular file, as unzip takes it; only the DOS folder
        // bit below can still make it a folder.
        const mode_t modo = mode_t(attributi >> 16);
        switch (modo & S_IFMT) {
        case 0: break;
        case S_IFREG: return TipoVoceZip::File;
        case S_IFDIR: return TipoVoceZip::Cartella;
        case S_IFLNK: return TipoVoceZip::Collegamento;
        default: return TipoVoceZip::Altro;
        }
    }
    if (attributi & 0x10) // the DOS folder attribute
        return TipoVoceZip::Cartella;
    return TipoVoceZip::File;
}

// The source of one entry: the open file when there is one (read through a
// duplicate descriptor of its own, which libzip closes), else the path.
zip_source_t *sorgenteVoce(const FileDaZippare &f, zip_error_t *e)
{
    if (!f.aperto)
        return zip_source_file_create(f.percorso.c_str(), 0, kFinoAllaFine, e);
    const int fd = ::fcntl(f.aperto->fd(), F_DUPFD_CLOEXEC, 0);
    std::FILE *fp = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!fp) {
        if (fd >= 0)
            ::close(fd);
        zip_error_set(e, ZIP_ER_OPEN, errno);
        return nullptr;
    }
    zip_source_t *src = zip_source_filep_create(fp, 0, kFinoAllaFine, e);
    if (!src)
        std::fclose(fp);
    return src;
}

mode_t permessiVoce(const FileDaZippare &f)
{
    struct stat st;
    const int r = f.aperto ? ::fstat(f.aperto->fd(), &st) : ::stat(f.percorso.c_str(), &st);
    return r == 0 ? (st.st_mode & 0777) : 0644;
}

// ---- a large entry deflated on several threads ----
// Its data is cut into pieces deflated at the same time, each primed with
// the 32 KB before it and ended by a flush to a byte boundary, so the
// pieces laid end to end are one deflate stream (the last one ends it);
// the checksums of the pieces are combined. libzip then copies the stream
// into the archive as it is.

constexpr std::uint64_t kPezzo = 4u << 20;
constexpr std::uint64_t kFinestra = 32768; // what deflate may refer back to
constexpr std::uint64_t kSogliaParallela = 2 * kPezzo;

bool leggiDa(int fd, char *p, std::size_t n, std::uint64_t da)
{
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, n, off_t(da));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= std::size_t(r);
        da += std::uint64_t(r);
    }
    return true;
}

struct VoceDeflata
{
    std::vector<std::string> pezzi;
    std::uint64_t dimensione = 0;
    std::uint64_t compressa = 0;
    std::uint32_t crc = 0;
    time_t mtime = 0;
    std::size_t pezzo = 0;  // reading: the piece and the offset in it
    std::size_t offset = 0;
    zip_error_t errore;
    VoceDeflata() { zip_error_init(&errore); }
    ~VoceDeflata() { zip_error_fini(&errore); }
};

// One piece: false when it cannot be read or deflated.
bool deflataPezzo(int fd, std::uint64_t dimensione, std::size_t i, std::size_t n, int livello, std::string &in,
                  std::string &out, uLong &crc)
{
    const std::uint64_t inizio = std::uint64_t(i) * kPezzo;
    const std::uint64_t dizionario = std::min(inizio, kFinestra);
    const std::uint64_t lunghezza = std::min(kPezzo, dimensione - inizio);
    in.resize(std::size_t(dizionario + lunghezza));
    if (!leggiDa(fd, in.data(), in.size(), inizio - dizionario))
        return false;
    z_stream z{};
    if (deflateInit2(&z, livello, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    auto *dati = reinterpret_cast<Bytef *>(in.data());
    bool ok = dizionario == 0 || deflateSetDictionary(&z, dati, uInt(dizionario)) == Z_OK;
    out.resize(deflateBound(&z, uLong(lunghezza)) + 64);
    z.next_in = dati + dizionario;
    z.avail_in = uInt(lunghezza);
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const bool ultimo = i + 1 == n;
    const int r = ok ? deflate(&z, ultimo ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = ultimo ? r == Z_STREAM_END : (r == Z_OK && z.avail_in == 0 && z.avail_out > 0);
    out.resize(z.total_out);
    deflateEnd(&z);
    crc = crc32(0, dati + dizionario, uInt(lunghezza));
    return ok;
}

bool deflataInParallelo(int fd, int livello, VoceDeflata &v)
{
    const std::size_t n = std::size_t((v.dimensione + kPezzo - 1) / kPezzo);
    v.pezzi.assign(n, {});
    std::vector<uLong> crc(n, 0);
    std::atomic<std::size_t> prossimo{0};
    std::atomic<bool> riuscito{true};
    auto lavora = [&] {
        std::string in;
        for (std::size_t i; riuscito && (i = prossimo++) < n;)
            if (!deflataPezzo(fd, v.dimensione, i, n, livello, in, v.pezzi[i], crc[i]))
                riuscito = false;
    };
    const std::size_t quanti = std::min<std::size_t>({n, std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> thread;
    for (std::size_t t = 1; t < quanti; ++t)
        thread.emplace_back(lavora);
    lavora();
    for (auto &t : thread)
        t.join();
    if (!riuscito)
        return false;
    uLong totale = 0;
    for (std::size_t i = 0; i < n; ++i) {
        totale = i == 0 ? crc[i] : crc32_combine(totale, crc[i], z_off_t(std::min(kPezzo, v.dimensione - i * kPezzo)));
        v.compressa += v.pezzi[i].size();
    }
    v.crc = std::uint32_t(totale);
    return true;
}

// libzip's side of a deflated entry: the stream with its sizes and checksum.
zip_int64_t sorgenteDeflata(void *ud, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto &v = *static_cast<VoceDeflata *>(ud);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        v.pezzo = 0;
        v.offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto *p = static_cast<char *>(data);
        zip_uint64_t dati = 0;
        while (dati < len && v.pezzo < v.pezzi.size()) {
            const std::string &pz = v.pezzi[v.pezzo];
            const std::size_t k = std::size_t(std::min<zip_uint64_t>(len - dati, pz.size() - v.offset));
            std::memcpy(p + dati, pz.data() + v.offset, k);
            dati += k;
            v.offset += k;
            if (v.offset == pz.size())
                ++v.pezzo, v.offset = 0;
        }
        return zip_int64_t(dati);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &v.errore);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
        st->size = v.dimensione;
        st->comp_size = v.compressa;
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = v.crc;
        st->mtime = v.mtime;
        return zip_int64_t(sizeof(zip_stat_t));
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&v.errore, data, len);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&v.errore, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

// A large file deflated now on several threads, or null for an entry left
// to libzip (a small file, or one that cannot be opened here: libzip then
// tells why). False when the file could not be read or deflated.
bool deflataSeGrande(const FileDaZippare &f, int livello, std::unique_ptr<VoceDeflata> &voce)
{
    int fd = f.aperto ? f.aperto->fd() : ::open(f.percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return true;
    struct stat st;
    bool ok = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) >= kSogliaParallela) {
        voce = std::make_unique<VoceDeflata>();
        voce->dimensione = std::uint64_t(st.st_size);
        voce->mtime = st.st_mtime;
        ok = deflataInParallelo(fd, livello, *voce);
    }
    if (!f.aperto)
        ::close(fd);
    return ok;
}

} // namespace

FileAperto::~FileAperto()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool apriFileDaZippare(std::vector<FileDaZippare> &file, std::string *errore)
{
    for (auto &f : file) {
        // O_NONBLOCK: a pipe put in a file's place must not hold the
        // program up; it is refused below.
        const int fd = ::open(f.percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            if (errore)
                *errore = f.percorso + ": " + std::strerror(errno);
            return false;
        }
        auto aperto = std::make_shared<const FileAperto>(fd);
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (errore)
                *errore = f.percorso + ": not a plain file";
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        f.aperto = std::move(aperto);
    }
    return true;
}

namespace {

// Why the files cannot make one archive ("" when they can): none, or two
// of one name.
std::string voceNonArchiviabile(const std::string &percorsoZip, const std::vector<FileDaZippare> &file)
{
    if (file.empty())
        return percorsoZip + ": nothing to archive";
    std::set<std::string> nomi;
    for (const auto &f : file)
        if (!nomi.insert(f.nome).second)
            return percorsoZip + ": two entries named " + f.nome;
    return {};
}

// Makes the empty temporary file "<archive>.tmpXXXXXX" beside the archive.
bool creaTemporaneoZip(const std::string &percorsoZip, std::string &temp, std::string &perche)
{
    temp = percorsoZip + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        perche = "cannot create a temporary file beside " + percorsoZip + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// Adds the entry of one file to the archive being written; a large one is
// deflated by a stream of `deflate`, which must live until the archive is
// closed.
bool aggiungiVoce(zip_t *z, const FileDaZippare &f, int livello,
                  std::vector<std::unique_ptr<VoceDeflata>> &deflate, std::string &perche)
{
    std::unique_ptr<VoceDeflata> grande;
    if (!deflataSeGrande(f, livello, grande)) {
        perche = f.percorso + ": cannot be read";
        return false;
    }
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *src = grande ? zip_source_function(z, &sorgenteDeflata, grande.get()) : sorgenteVoce(f, &e);
    if (grande && !src)
        zip_error_set(&e, zip_error_code_zip(zip_get_error(z)), 0);
    if (grande)
        deflate.push_back(std::move(grande));
    if (!src) {
        perche = f.percorso + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    zip_error_fini(&e);
    const zip_int64_t i = zip_file_add(z, f.nome.c_str(), src, ZIP_FL_ENC_GUESS);
    if (i < 0) {
        zip_source_free(src);
        perche = f.percorso + ": " + zip_strerror(z);
        return false;
    }
    // The level always explicit: libzip takes 0 as its slowest level.
    zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, zip_uint32_t(livello));
    const mode_t permessi = permessiVoce(f);
    zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | permessi) << 16);
    return true;
}

// libzip writes the whole archive into the temporary file (itself through
// a file of its own that it renames at the end).
bool riempiArchivio(const std::string &temp, const std::string &percorsoZip, const std::vector<FileDaZippare> &file,
                    int livello, std::string &perche)
{
    int codice = 0;
    zip_t *z = zip_open(temp.c_str(), ZIP_TRUNCATE, &codice);
    if (!z) {
        perche = percorsoZip + ": " + testoErroreZip(codice);
        return false;
    }
    // The streams of the large entries, until the archive is closed.
    std::vector<std::unique_ptr<VoceDeflata>> deflate;
    for (const auto &f : file)
        if (!aggiungiVoce(z, f, std::clamp(livello, 1, 9), deflate, perche)) {
            zip_discard(z);
            return false;
        }
    if (zip_close(z) != 0) {
        perche = percorsoZip + ": " + zip_strerror(z);
        zip_discard(z);
        return false;
    }
    return true;
}

// Flushes the finished archive, with the permissions of a new file, and
// puts it in the old one's place.
bool mettiAlPostoZip(const std::string &temp, const std::string &percorsoZip, mode_t modo, std::string &perche)
{
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        perche = temp + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, modo);
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
    const int errore = errno;
    ::close(fd);
    if (!flushed) {
        perche = "cannot flush " + percorsoZip + ": " + std::strerror(errore);
        return false;
    }
    if (std::rename(temp.c_str(), percorsoZip.c_str()) != 0) {
        perche = "cannot replace " + percorsoZip + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool scriviArchivioZip(const std::string &percorsoZip, const std::vector<FileDaZippare> &file, int livello,
                       std::string *errore, const std::function<void(const std::string &temporaneo)> &temporaneoCreato)
{
    std::string perche = voceNonArchiviabile(percorsoZip, file);
    const mode_t modo = modoNuovoFile(percorsoZip);
    std::string temp;
    if (perche.empty() && creaTemporaneoZip(percorsoZip, temp, perche)) {
        if (temporaneoCreato)
            temporaneoCreato(temp);
        modificaFatta(temp);
        if (riempiArchivio(temp, percorsoZip, file, livello, perche) && mettiAlPostoZip(temp, percorsoZip, modo, perche))
            return true;
        ::unlink(temp.c_str());
    }
    if (errore)
        *errore = perche;
    return false;
}

LettoreZip::~LettoreZip() { chiudi(); }

void LettoreZip::chiudi()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_voci.clear();
}

bool LettoreZip::fallisci(const std::string &errore)
{
    m_errore = errore;
    return false;
}

bool LettoreZip::apri(const std::string &percorso)
{
    chiudi();
    m_errore.clear();
    int codice = 0;
    m_zip = zip_open(percorso.c_str(), ZIP_RDONLY, &codice);
    if (!m_zip)
        return fallisci(percorso + ": " + testoErroreZip(codice));
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    if (n < 0) {
        chiudi();
        return fallisci(percorso + ": cannot read the archive's directory");
    }
    m_voci.reserve(std::size_t(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0) {
            const std::string why = percorso + ": " + zip_strerror(m_zip);
            chiudi();
            return fallisci(why);
        }
        VoceZip v;
        v.indice = zip_uint64_t(i);
        v.nome = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
        // libzip reads a name that is not UTF-8 as CP437, where control
        // bytes become pictures; keep such a name as stored so the caller
        // sees what it really holds.
        if (const char *grezzo = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_RAW)) {
            const std::string g = grezzo;
            if (std::any_of(g.begin(), g.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }))
                v.nome = g;
        }
        v.dimensione = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        zip_uint8_t sistema = 0;
        zip_uint32_t attributi = 0;
        if (zip_file_get_external_attributes(m_zip, zip_uint64_t(i), 0, &sistema, &attributi) != 0)
            sistema = ZIP_OPSYS_DOS, attributi = 0;
        v.tipo = tipoVoce(v.nome, sistema, attributi);
        m_voci.push_back(std::move(v));
    }
    return true;
}

bool LettoreZip::estrai(const VoceZip &voce, const std::string &destinazione, std::uint64_t limite,
                        std::uint64_t *scritti)
{
    if (scritti)
        *scritti = 0;
    if (!m_zip)
        return fallisci("no archive is open");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, voce.indice, 0, &st) != 0)
        return fallisci(voce.nome + ": " + zip_strerror(m_zip));
    zip_file_t *zf = zip_fopen_index(m_zip, voce.indice, 0);
    if (!zf)
        return fallisci(voce.nome + ": " + zip_strerror(m_zip));
    // O_EXCL with O_CREAT refuses any existing name, a dangling link too.
    const int fd = ::open(destinazione.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const std::string why = destinazione + ": " + std::strerror(errno);
        zip_fclose(zf);
        return fallisci(why);
    }

    std::string errore;
    std::uint64_t totale = 0;
    std::vector<char> buf(1 << 16);
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buf.data(), buf.size());
        if (n < 0) {
            errore = voce.nome + ": " + zip_file_strerror(zf);
            break;
        }
        if (n == 0)
            break;
        totale += zip_uint64_t(n);
        if (totale > limite) {
            errore = voce.nome + ": the entry is larger than allowed";
            break;
        }
        if (!scriviTutto(fd, buf.data(), std::size_t(n))) {
            errore = destinazione + ": " + std::strerror(errno);
            break;
        }
    }
    const int chiusura = zip_fclose(zf);
    if (errore.empty() && chiusura != 0)
        errore = voce.nome + ": " + testoErroreZip(chiusura);
    if (errore.empty() && (st.valid & ZIP_STAT_SIZE) && totale != st.size)
        errore = voce.nome + ": the entry's size differs from the archive's directory";
    if (errore.empty() && ::fsync(fd) != 0 && errno != EINVAL)
        errore = destinazione + ": " + std::strerror(errno);
    if (errore.empty() && (st.valid & ZIP_STAT_MTIME)) {
        const struct timespec tempi[2] = {{st.mtime, 0}, {st.mtime, 0}};
        ::futimens(fd, tempi);
    }
    if (::close(fd) != 0 && errore.empty())
        errore = destinazione + ": " + std::strerror(errno);
    if (!errore.empty()) {
        ::unlink(destinazione.c_str());
        return fallisci(errore);
    }
    modificaFatta(destinazione);
    if (scritti)
        *scritti = totale;
    return true;
}
