/*
 * Runs prova directly for a non-root user; for root, it runs prova in a forked child that drops
 * its group and then its user, and a failed drop exits with 2.
 */
#include "support/SenzaPrivilegi.h"

#include <sys/wait.h>
#include <unistd.h>

bool eseguiSenzaPrivilegi(const std::function<bool()> &prova)
{
    if (::geteuid() != 0)
        return prova();
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(prova() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
