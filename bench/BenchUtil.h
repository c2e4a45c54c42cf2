#pragma once
// Timing and memory figures for the benchmarks.

#include <chrono>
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
