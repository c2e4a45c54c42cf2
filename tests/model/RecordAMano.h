#pragma once
// Hand-made records for the golden tests: a zero-filled buffer of the
// record's size in which each field is put at its offset, little-endian,
// exactly as the file layouts list them. Nothing here uses the program's
// own record code.

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

class RecordAMano
{
public:
    explicit RecordAMano(std::size_t dimensione) : m_b(dimensione, '\0') {}

    RecordAMano &i32(std::size_t off, std::int32_t v) { return metti(off, &v, 4); }
    RecordAMano &f32(std::size_t off, float v) { return metti(off, &v, 4); }
    RecordAMano &f64(std::size_t off, double v) { return metti(off, &v, 8); }
    RecordAMano &u8(std::size_t off, std::uint8_t v) { return metti(off, &v, 1); }
    // Text bytes at the offset; the rest of the field stays zero.
    RecordAMano &testo(std::size_t off, std::string_view s) { return metti(off, s.data(), s.size()); }

    const std::string &byte() const { return m_b; }
    operator const std::string &() const { return m_b; }

private:
    RecordAMano &metti(std::size_t off, const void *p, std::size_t n)
    {
        if (off + n > m_b.size())
            throw std::out_of_range("field beyond the record");
        // Little-endian by construction: the tests run on little-endian machines only.
        std::memcpy(m_b.data() + off, p, n);
        return *this;
    }
    std::string m_b;
};
