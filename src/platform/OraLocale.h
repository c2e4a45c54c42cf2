#pragma once
// Calendar time in the user's time zone, through the system's reentrant
// calls.

#include <ctime>

// The moment as local calendar time; false (and `ora` zeroed) when it
// cannot be converted.
bool oraLocale(std::time_t istante, std::tm &ora);
// The calendar time read as UTC, in seconds since 1970 (the inverse of
// gmtime).
std::time_t secondiDaCalendarioUtc(std::tm calendario);
