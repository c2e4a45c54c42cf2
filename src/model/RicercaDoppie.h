#pragma once
// Which combinations of a list the duplicate and zero removal takes out.
//
// Two combinations are equal when every one of their n coefficients differs
// by at most 0.001 (a difference of exactly 0.001 still counts as equal); a
// combination is empty when all its coefficients are within 0.001 of 0.
// Going through the list in order, a combination goes when some LATER
// combination equals it (whether or not that one goes too), else when it is
// empty. Equality is not transitive: of a ~ b, b ~ c (a, b, c in this order)
// with a and c apart, a and b go and c stays.
//
// The search never compares every pair. Identical combinations (every
// coefficient the same number; -0 is 0) collapse first onto the latest of
// them: they are found by an exact hash of the whole row and confirmed by
// comparing the rows. The latest stands for them all: another row equals
// one of them when it equals it, and is earlier than one of them when it is
// earlier than the latest. Then, per position, the values the list holds
// are sorted and cut into runs wherever two neighbours are more than 0.001
// apart: two equal combinations always fall in the same run at every
// position (every value between theirs is within 0.001 of the next), so the
// run numbers make a key that equal combinations share. The distinct
// combinations are sorted by key, and those of one key are swept along one
// position with a window of 0.001, where each candidate is confirmed by the
// full test.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

constexpr double kTolleranzaCombinazioni = 0.001;

// The full test on n coefficients.
bool combinazioniUguali(const double *a, const double *b, int n);
bool combinazioneNulla(const double *a, int n);

// The exact hash of a row of n finite coefficients. Identical rows (-0 is
// 0) share it; rows that differ at one position only (a sign, say), or by
// the exchange of two different coefficients, never do. Other rows may
// share it, so it only tells which rows to compare.
std::uint64_t improntaRiga(const double *a, int n);

// Past this many distinct values a position is left out of the key: so
// many values tell little apart and would cost memory.
constexpr std::size_t kMassimoValoriPosizione = std::size_t(1) << 15;

// The search hears from its caller once every this many rows' worth of
// work, in every pass over the list (the sort's included): going through a
// row, or sorting it by its key, is a row's worth.
constexpr std::size_t kRigheTraAvvisi = std::size_t(1) << 15;

// For the rows in list order (each with at least n coefficients): 1 for
// every row that the removal takes out, else 0. `avviso`, when given, is
// called every kRigheTraAvvisi rows' worth of work, so that a long search
// can let its caller handle its window's events.
std::vector<std::uint8_t> segnaDoppieENulle(const std::vector<const double *> &righe, int n,
                                            std::size_t massimoValori = kMassimoValoriPosizione,
                                            const std::function<void()> &avviso = {});
// The same for `conta` rows one after another in one array, each `passo`
// doubles from the last (the rows of a list, as it keeps them).
std::vector<std::uint8_t> segnaDoppieENulle(const double *prima, std::size_t conta, std::size_t passo, int n,
                                            std::size_t massimoValori = kMassimoValoriPosizione,
                                            const std::function<void()> &avviso = {});
