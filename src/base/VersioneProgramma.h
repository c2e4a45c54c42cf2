#pragma once
// The program's version number (major, minor, release, build), set by the
// build from the project version. All four are 0 until read.

#include <string>

struct VersioneProgramma
{
    int major = 0, minor = 0, release = 0, build = 0;
};

// The program-wide numbers (one set per process: the program's own).
const VersioneProgramma &versioneProgramma();
// Reads the numbers into versioneProgramma(); 1 when read.
int leggiVersioneProgramma();
// "Ver.%d.%d.%d.%d" of the program-wide numbers.
std::string testoVersione();
