/*
 * Thin wrappers over the system's localtime_r and timegm.
 */
#include "platform/OraLocale.h"

bool oraLocale(std::time_t istante, std::tm &ora)
{
    ora = std::tm{};
    return ::localtime_r(&istante, &ora) != nullptr;
}

std::time_t secondiDaCalendarioUtc(std::tm calendario) { return ::timegm(&calendario); }
