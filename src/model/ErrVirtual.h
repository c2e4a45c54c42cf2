#pragma once
// The report of an operation that a list or an element class should have
// supplied: "Virtual function called: <name>" in the error report window.

#include <string_view>

// Reports the call and returns -1, so a default can `return errVirtual(...)`.
int errVirtual(std::string_view nome);
