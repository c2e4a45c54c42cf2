/*
 * Forks a child that runs prova under an alarm, waits for it (retrying waitpid until it succeeds),
 * and maps how it ended to an exit code.
 */
#include "support/ProcessoFiglio.h"

#include <sys/wait.h>
#include <unistd.h>

int eseguiInProcessoFiglio(const std::function<bool()> &prova, unsigned secondi)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        ::alarm(secondi); // a hang ends here, by SIGALRM
        ::_exit(prova() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
