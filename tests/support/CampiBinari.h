#pragma once
// Fields of the job's binary files, written by hand from their layouts for
// the fixtures of the tests (never by the code under test): little-endian
// integers and reals, and fixed-size text fields padded with zeros.

#include <cstdint>
#include <cstring>
#include <string>

inline void int32le(std::string &b, std::int32_t v)
{
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i)
        b += char((u >> (8 * i)) & 0xFF);
}

inline void float64le(std::string &b, double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b += char((u >> (8 * i)) & 0xFF);
}

// `testo` in a field of `dimensione` bytes, cut or padded with zeros.
inline std::string campo(const std::string &testo, std::size_t dimensione)
{
    std::string c = testo;
    c.resize(dimensione, '\0');
    return c;
}
