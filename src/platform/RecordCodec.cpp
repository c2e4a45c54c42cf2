/*
 * Encodes and decodes fixed-layout records and reads whole files. RecordWriter appends each
 * value's in-memory bytes, which the static_asserts pin to little-endian with 4- and 8-byte
 * floats. RecordReader copies them back from a borrowed string_view through take or bytes, and any
 * short read clears m_ok for good, so all later reads return zeros or empty results. Both file
 * readers share apriFileEsistente: it opens without blocking, checks with fstat that the path is a
 * regular file within maxBytes, and hands back the descriptor, which each reader must close.
 */
#include "platform/RecordCodec.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little,
              "the record codec assumes a little-endian machine");
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

namespace {
// Copies the value's bytes in native order, which the assertions above make little-endian.
template<typename T> void append(std::string &s, T v)
{
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    s.append(b, sizeof(T));
}
} // namespace

void RecordWriter::uint8(std::uint8_t v) { append(m_data, v); }
void RecordWriter::int16(std::int16_t v) { append(m_data, v); }
void RecordWriter::int32(std::int32_t v) { append(m_data, v); }
void RecordWriter::float32(float v) { append(m_data, v); }
void RecordWriter::float64(double v) { append(m_data, v); }
void RecordWriter::bytes(std::string_view b) { m_data.append(b); }
void RecordWriter::zeros(std::size_t n) { m_data.append(n, '\0'); }

bool RecordWriter::text(std::string_view bytes, std::size_t size)
{
    // The text counts only up to its first zero byte.
    const std::size_t len = bytes.find('\0') == std::string_view::npos ? bytes.size() : bytes.find('\0');
    // Example: size 8 with "abc" writes 3 bytes and 5 zeros, while an 8-byte text fails. A failure
    // leaves m_ok false for good, though later writes still append.
    if (size == 0 || len >= size) {
        m_ok = false;
        return false;
    }
    m_data.append(bytes.data(), len);
    m_data.append(size - len, '\0');
    return true;
}

bool RecordReader::take(void *out, std::size_t n)
{
    // m_pos never exceeds the size, so the subtraction cannot wrap; the zero fill makes a failed
    // read return 0.
    if (!m_ok || m_data.size() - m_pos < n) {
        m_ok = false;
        std::memset(out, 0, n);
        return false;
    }
    std::memcpy(out, m_data.data() + m_pos, n);
    m_pos += n;
    return true;
}

std::uint8_t RecordReader::uint8() { std::uint8_t v; take(&v, 1); return v; }
std::int16_t RecordReader::int16() { std::int16_t v; take(&v, 2); return v; }
std::int32_t RecordReader::int32() { std::int32_t v; take(&v, 4); return v; }
float RecordReader::float32() { float v; take(&v, 4); return v; }
double RecordReader::float64() { double v; take(&v, 8); return v; }

std::string RecordReader::text(std::size_t size)
{
    // A short field fails the reader; when the field is there, all size bytes are consumed.
    std::string_view field = bytes(size);
    if (field.size() != size || size == 0)
        return {};
    // Example: size 4 holding "abcd" gives "abc", and "ab\0d" gives "ab".
    field = field.substr(0, size - 1);
    const auto nul = field.find('\0');
    return std::string(nul == std::string_view::npos ? field : field.substr(0, nul));
}

// Skipping past the end fails the reader just as a short read does.
void RecordReader::skip(std::size_t n) { bytes(n); }

std::string_view RecordReader::bytes(std::size_t n)
{
    if (!m_ok || m_data.size() - m_pos < n) {
        m_ok = false;
        return {};
    }
    // The view points into the data given to the constructor, which must outlive it.
    std::string_view v = m_data.substr(m_pos, n);
    m_pos += n;
    return v;
}

namespace {

// Opens an existing regular file for reading without blocking (a pipe in
// place of the file would wait for a writer for ever): its descriptor, or
// -1 with the outcome in `esito` and the reason in `error`.
int apriFileEsistente(const std::string &path, std::uintmax_t &dimensione, LetturaFile &esito, std::string *error,
                      std::size_t maxBytes)
{
    auto fallisci = [&](int errore, const char *testo = nullptr) {
        if (error)
            *error = testo ? testo : std::strerror(errore);
        esito = errore == ENOENT ? LetturaFile::assente : LetturaFile::illeggibile;
        return -1;
    };
    // O_NONBLOCK keeps open from waiting on a FIFO for a writer, O_CLOEXEC keeps the descriptor
    // out of child processes, and O_NOCTTY stops a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fallisci(errno);
    struct stat st;
    const bool letta = ::fstat(fd, &st) == 0;
    if (!letta || !S_ISREG(st.st_mode)) {
        // A directory reports strerror(EISDIR) and any other non-regular file gets its own
        // message; both end as illeggibile, since only ENOENT means assente.
        const int errore = !letta ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return fallisci(errore, letta && !S_ISDIR(st.st_mode) ? "non è un file ordinario" : nullptr);
    }
    // A file larger than allowed is refused before any room is made for it.
    dimensione = std::uintmax_t(std::max<off_t>(st.st_size, 0));
    if (dimensione > maxBytes) {
        ::close(fd);
        return fallisci(EFBIG, "file troppo grande");
    }
    esito = LetturaFile::letto;
    return fd;
}

} // namespace

LetturaFile leggiFileEsistente(const std::string &path, std::string &out, std::string *error, std::size_t maxBytes)
{
    out.clear();
    auto fallisci = [&](int errore, const char *testo = nullptr) {
        if (error)
            *error = testo ? testo : std::strerror(errore);
        out.clear();
        out.shrink_to_fit();
        return errore == ENOENT ? LetturaFile::assente : LetturaFile::illeggibile;
    };
    std::uintmax_t dimensione = 0;
    LetturaFile esito = LetturaFile::letto;
    const int fd = apriFileEsistente(path, dimensione, esito, error, maxBytes);
    if (fd < 0)
        return esito;
    // Read straight into the text, as large as the file says it is; a file
    // that grows meanwhile is read on to its end.
    std::size_t letti = 0;
    // One spare byte past the reported size lets the read that returns 0 happen without growing
    // the buffer; once the buffer is full, a file that grew gets 64 KiB more each round.
    out.resize(std::size_t(dimensione) + 1);
    for (;;) {
        if (letti == out.size())
            out.resize(out.size() + 65536);
        const ssize_t n = ::read(fd, out.data() + letti, out.size() - letti);
        if (n < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            const int errore = errno;
            ::close(fd);
            return fallisci(errore);
        }
        if (n == 0)
            break;
        letti += std::size_t(n);
        // The limit is checked again as data arrives, because the file may grow past it after
        // fstat.
        if (letti > maxBytes) {
            ::close(fd);
            return fallisci(EFBIG, "file troppo grande");
        }
    }
    ::close(fd);
    // Trims to the bytes actually read, which also covers a file that shrank.
    out.resize(letti);
    return LetturaFile::letto;
}

LetturaFile leggiFileAPezzi(const std::string &path, const std::function<void(std::uintmax_t dimensione)> &apri,
                            const std::function<bool(std::string_view pezzo)> &consuma, std::string *error,
                            std::size_t pezzo, std::size_t maxBytes)
{
    std::uintmax_t dimensione = 0;
    LetturaFile esito = LetturaFile::letto;
    const int fd = apriFileEsistente(path, dimensione, esito, error, maxBytes);
    if (fd < 0)
        return esito;
    // apri is told the fstat size before any piece arrives; the pieces may add up to a different
    // count if the file changes.
    apri(dimensione);
    // A pezzo of 0 becomes a 1-byte buffer, and each read may return fewer bytes than the buffer
    // holds.
    std::string buffer(std::max<std::size_t>(pezzo, 1), '\0');
    std::size_t letti = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int errore = errno;
            ::close(fd);
            if (error)
                *error = std::strerror(errore);
            return LetturaFile::illeggibile;
        }
        if (n == 0)
            break;
        letti += std::size_t(n);
        if (letti > maxBytes) {
            ::close(fd);
            if (error)
                *error = "file troppo grande";
            return LetturaFile::illeggibile;
        }
        // When consuma returns false, reading stops but the result is still letto.
        if (!consuma(std::string_view(buffer.data(), std::size_t(n))))
            break;
    }
    ::close(fd);
    return LetturaFile::letto;
}

bool readWholeFile(const std::string &path, std::string &out, std::string *error, std::size_t maxBytes)
{
    // assente and illeggibile both become false.
    return leggiFileEsistente(path, out, error, maxBytes) == LetturaFile::letto;
}
