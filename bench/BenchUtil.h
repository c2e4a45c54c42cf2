#pragma once
// Timing and memory figures for the benchmarks.

#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/resource.h>

class Cronometro
{
public:
    Cronometro() : m_start(std::chrono::steady_clock::now()) {}
    double secondi() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }
    void riparti() { m_start = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point m_start;
};

// Peak resident memory of the process so far, in MiB.
inline double piccoMemoriaMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The hash a plain reference gives a row of doubles: one 64-bit word (the
// double's bits) at a time, each mixed in (splitmix64's finaliser).
inline std::uint64_t mescolaParola(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

inline std::uint64_t hashRiga(const double *riga, std::size_t n)
{
    std::uint64_t x = 0;
    for (std::size_t k = 0; k < n; ++k)
        x = mescolaParola(x ^ std::bit_cast<std::uint64_t>(riga[k]));
    return x;
}
