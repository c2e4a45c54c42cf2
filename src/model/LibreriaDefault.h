#pragma once
// The default load-type library "LibDefault.tcd": the program ships it in
// its share folder ("Library/LibDefault.tcd"); the user's copy, which the
// archive manager may replace, lives in the user's data folder
// ("Library/LibDefault.tcd") and is copied from the shipped one when missing.

#include <string>

// "<user data folder>Library/".
std::string cartellaLibreriaUtente();
// "<share folder>Library/LibDefault.tcd".
std::string libreriaDefaultInstallata();
// The path of the user's "LibDefault.tcd", copied there from the share
// folder when missing; empty when neither exists or the copy failed
// (`errore` then says why).
std::string trovaLibreriaDefault(std::string *errore = nullptr);
