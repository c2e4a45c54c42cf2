#pragma once
// The one place where the combination editor reads and writes a
// combination list: a list read by position, and a list rewritten from
// what the editor's grid shows. The grids and the editor's OK reach the
// lists through these alone.

#include <cstdint>
#include <vector>

class GestCombinazioni2;

// A list read by position (0-based), without copying its coefficients: the
// grids show the job's lists through it. The list must not change while
// it is read.
class LetturaLista
{
public:
    explicit LetturaLista(const GestCombinazioni2 &lista);

    const GestCombinazioni2 &lista() const { return *m_lista; }
    int combinazioni() const;
    // The coefficient of the condition at position i in combination k (0
    // where the combination has none).
    double coefficiente(int k, int i) const;

private:
    const GestCombinazioni2 *m_lista;
};

// One combination of a rewritten list: the list's own at index `sorgente`
// (0-based) as it is, or, with `sorgente` negative, a new one with the n
// coefficients at `coefficienti`.
struct CombinazioneRiscritta
{
    std::int32_t sorgente = -1;
    const double *coefficienti = nullptr;
};

// The list becomes `nuove`, in that order, with IDs 1, 2, 3 ... by
// position there. A kept combination keeps everything (coefficients,
// flags) but takes 0 at the positions `fuori` marks (conditions the list
// leaves out); a new one has only its coefficients. A combination whose
// first n coefficients all are 0 is left out (its ID stays unused).
void riscriviLista(GestCombinazioni2 &lista, int n, const std::vector<CombinazioneRiscritta> &nuove,
                   const std::vector<std::uint8_t> &fuori);
