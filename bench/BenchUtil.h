#pragma once
// Timing and memory figures for the benchmarks.

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "platform/SaveFile.h"

#include <string>
#include <string_view>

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

// The median of a set of runs (the mean of the middle two for an even set).
inline double medianaDi(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t k = v.size() / 2;
    return v.size() % 2 ? v[k] : (v[k - 1] + v[k]) / 2;
}

// Runs `misura` in a child process of its own, so that its peak memory is
// its own, and brings back what it returns (a plain struct of figures).
// Output is flushed before the fork and in the child, so nothing prints
// twice.
template<typename F> auto inProcessoProprio(F misura) -> decltype(misura())
{
    using Figure = decltype(misura());
    static_assert(std::is_trivially_copyable_v<Figure>);
    std::fflush(stdout);
    Figure f{};
    int tubo[2];
    if (::pipe(tubo) != 0)
        return f;
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(tubo[0]);
        const Figure g = misura();
        std::fflush(stdout);
        if (::write(tubo[1], &g, sizeof g) != ssize_t(sizeof g))
            ::_exit(1);
        ::_exit(0);
    }
    ::close(tubo[1]);
    if (figlio < 0 || ::read(tubo[0], &f, sizeof f) != ssize_t(sizeof f)) {
        std::fprintf(stderr, "a measurement failed\n");
        f = Figure{};
    }
    ::close(tubo[0]);
    int stato = 0;
    if (figlio > 0)
        ::waitpid(figlio, &stato, 0);
    return f;
}

// Runs the path and its reference `giri` times in turn, the first of the
// two changing every round so that both meet the same load of a shared
// machine; `percorso(giro)` and `riferimento(giro)` return seconds.
struct Alternanza
{
    std::vector<double> percorso, riferimento, rapporti;
    double medianaPercorso() const { return medianaDi(percorso); }
    double medianaRiferimento() const { return medianaDi(riferimento); }
    double medianaRapporti() const { return medianaDi(rapporti); }
};

template<typename P, typename R> Alternanza alterna(int giri, P percorso, R riferimento)
{
    Alternanza a;
    for (int giro = 0; giro < giri; ++giro) {
        double p = 0, r = 0;
        if (giro % 2 == 0) {
            p = percorso(giro);
            r = riferimento(giro);
        } else {
            r = riferimento(giro);
            p = percorso(giro);
        }
        a.percorso.push_back(p);
        a.riferimento.push_back(r);
        a.rapporti.push_back(r > 0 ? p / r : 0.0);
    }
    return a;
}

// The least work of writing a report of `byte` bytes: that much RTF table
// text through SaveFile in 64 KiB pieces, committed (flushed, closed and put
// in place as the report is). The bytes written, 0 when the write failed.
inline double scriviTestoRtf(const std::string &percorso, double byte)
{
    std::string pezzo;
    while (pezzo.size() < 65536)
        pezzo += "\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\cellx1234\n1.25\\cell ";
    SaveFile file(percorso);
    double scritti = 0;
    bool ok = file.open();
    while (ok && scritti < byte) {
        const std::size_t n = std::size_t(std::min(double(pezzo.size()), byte - scritti));
        ok = file.write(std::string_view(pezzo.data(), n));
        scritti += double(n);
    }
    return ok && file.commit() ? scritti : 0;
}
