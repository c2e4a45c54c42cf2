/*
 * Multiplies file counts when the remaining bytes hold that many float64 values.
 */
#include "editors/ContaValori.h"

bool contaValori(std::initializer_list<std::int32_t> conteggi, std::size_t disponibili, std::size_t &conta)
{
    bool zero = false;
    for (std::int32_t c : conteggi) {
        if (c < 0)
            return false;
        zero = zero || c == 0;
    }
    // Zero is settled first, before any count divides massimo.
    if (zero) {
        conta = 0;
        return true;
    }
    const std::size_t massimo = disponibili / 8;
    std::size_t n = 1;
    for (std::int32_t c : conteggi) {
        // Dividing first avoids overflow: 100 bytes hold 12 values, so counts 3 and 5 fail.
        if (n > massimo / std::size_t(c))
            return false;
        n *= std::size_t(c);
    }
    conta = n;
    return true;
}
