#pragma once
// Runs a check where a read-only folder really is read-only. An ordinary
// user just runs it; root (which writes anywhere) runs it in a child
// process that has dropped to the unprivileged user "nobody".

#include <functional>

// True when `prova` returned true. The folders the check writes to must be
// readable (0555) by everyone for the child to reach them.
bool eseguiSenzaPrivilegi(const std::function<bool()> &prova);
