/*
 * Saves the old SIGXFSZ action and file-size limit before changing them; only the soft limit
 * changes, and the destructor restores both in reverse order.
 */
#include "support/DiscoPieno.h"

DiscoPieno::DiscoPieno(std::size_t byte)
{
    struct sigaction ignora{};
    ignora.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignora, &m_segnale);
    ::getrlimit(RLIMIT_FSIZE, &m_prima);
    rlimit limite = m_prima;
    limite.rlim_cur = rlim_t(byte);
    ::setrlimit(RLIMIT_FSIZE, &limite);
}

DiscoPieno::~DiscoPieno()
{
    ::setrlimit(RLIMIT_FSIZE, &m_prima);
    ::sigaction(SIGXFSZ, &m_segnale, nullptr);
}
