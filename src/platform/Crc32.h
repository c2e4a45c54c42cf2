#pragma once
// CRC-32 of zip, gzip and PNG (reflected, polynomial 0xEDB88320), the same
// value zlib's crc32() gives: `crc` is the CRC of what came before (0 to
// begin), so a content may be given in pieces of any length.
//
// Where the processor multiplies without carries (x86-64 with PCLMULQDQ)
// the bulk is folded 64 bytes at a time, many times faster than zlib's
// tables: the checksum of a large save costs little beside its write.

#include <cstddef>
#include <cstdint>

std::uint32_t aggiornaCrc32(std::uint32_t crc, const void *dati, std::size_t n);

// False where only the portable (zlib) path runs.
bool crc32Veloce();
