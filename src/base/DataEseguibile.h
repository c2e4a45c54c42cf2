#pragma once
// The last-write date of the running program file (local time): shown in
// the About box and carried by the tracking query of the web links.

// Day 1..31, month 1..12, year; false (and 0, 0, 0) when the file cannot
// be examined.
bool dataFileEseguibile(int &giorno, int &mese, int &anno);
