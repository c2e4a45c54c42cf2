#pragma once
// Little-endian records as the job and configuration files store them:
// int16/int32/uint8/float32/double and fixed-size text fields.
//
// RecordReader never reads past its data: a short read sets a sticky failure
// flag and yields 0 (or an empty text), so a caller reads a whole record and
// then checks ok() once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class RecordWriter
{
public:
    void uint8(std::uint8_t v);
    void int16(std::int16_t v);
    void int32(std::int32_t v);
    void float32(float v);
    void float64(double v);
    void bytes(std::string_view b);
    void zeros(std::size_t n);

    // A text field of `size` bytes: the text, then zeros up to the size. The
    // field keeps room for its terminator, so a text of `size` bytes or more
    // does not fit: nothing is written and the writer is marked failed.
    bool text(std::string_view bytes, std::size_t size);

    bool ok() const { return m_ok; }
    const std::string &data() const { return m_data; }
    std::string &data() { return m_data; }
    std::size_t size() const { return m_data.size(); }

private:
    std::string m_data;
    bool m_ok = true;
};

class RecordReader
{
public:
    explicit RecordReader(std::string_view data) : m_data(data) {}

    std::uint8_t uint8();
    std::int16_t int16();
    std::int32_t int32();
    float float32();
    double float64();
    // The text of a field of `size` bytes: up to its first zero byte, never
    // more than size - 1 bytes (the last byte stands for the terminator).
    std::string text(std::size_t size);
    void skip(std::size_t n);
    std::string_view bytes(std::size_t n);

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    std::size_t pos() const { return m_pos; }
    std::size_t remaining() const { return m_ok ? m_data.size() - m_pos : 0; }

private:
    bool take(void *out, std::size_t n);

    std::string_view m_data;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// Whole-file helpers. Only a regular file is read (a folder, a pipe or a
// device in its place is not, and a pipe never makes the reader wait); a
// file larger than maxBytes is refused.
//   letto        read whole into `out`;
//   assente      there is no such file;
//   illeggibile  it is there but cannot be read (permissions, not a regular
//                file, an I/O error, too large); `error` tells why.
enum class LetturaFile { letto, assente, illeggibile };
LetturaFile leggiFileEsistente(const std::string &path, std::string &out, std::string *error = nullptr,
                               std::size_t maxBytes = std::size_t(1) << 31);
// The same, the file handed over in pieces of at most `pezzo` bytes, in
// order, to `consuma` (false from it: the rest is not read) after `apri`
// was told the size the file has. `consuma` gets nothing for an empty file.
LetturaFile leggiFileAPezzi(const std::string &path, const std::function<void(std::uintmax_t dimensione)> &apri,
                            const std::function<bool(std::string_view pezzo)> &consuma, std::string *error,
                            std::size_t pezzo, std::size_t maxBytes = std::size_t(1) << 31);
// True when the file was read whole.
bool readWholeFile(const std::string &path, std::string &out, std::string *error = nullptr,
                   std::size_t maxBytes = std::size_t(1) << 31);
