#pragma once
// Runs part of a test in a child process: where the code under test may
// hang (the test then fails after `secondi` instead of waiting for ever) or
// where the test makes the process die half-way through something, as a
// program killed at that point would.

#include <functional>

// The child's exit code (0 when `prova` returned true, 1 when it returned
// false, or whatever code it ended with by itself); -1 when it was killed,
// by the time limit or by a signal.
int eseguiInProcessoFiglio(const std::function<bool()> &prova, unsigned secondi = 20);
