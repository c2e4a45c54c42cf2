#pragma once
// A full disk for the length of a test: no file the process writes may grow
// beyond `byte` (RLIMIT_FSIZE); a write past it fails as on a full file
// system (EFBIG, with SIGXFSZ ignored). The limit is lifted at the end.

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

class DiscoPieno
{
public:
    explicit DiscoPieno(std::size_t byte);
    ~DiscoPieno();
    DiscoPieno(const DiscoPieno &) = delete;
    DiscoPieno &operator=(const DiscoPieno &) = delete;

private:
    rlimit m_prima{};
    struct sigaction m_segnale{};
};
