#pragma once
// The number of float64 values that counts read from a file announce,
// checked against the bytes left in the file before anything is sized by
// it: the characteristic values and the applied combinations are both
// blocks of count x count x count doubles.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// The product of the counts (0 when one of them is 0) in `conta`, when
// `disponibili` bytes hold that many float64 values. False for a negative
// count or a product the bytes cannot hold.
bool contaValori(std::initializer_list<std::int32_t> conteggi, std::size_t disponibili, std::size_t &conta);
