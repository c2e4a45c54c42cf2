#pragma once
// How wide a text prints, estimated without the fonts at hand, so that the
// RTF writer can give every table column room for its texts.
//
// Two estimates:
// - prudent: at least as wide as the text in Times New Roman, Arial, the
//   named font's family and the DejaVu fonts that a Linux word processor
//   falls back on when the named font is missing (they are wider);
// - nominal: from the metrics of the named font's family (Times New Roman,
//   Arial, Courier); a family it does not know gets the prudent widths.
// Characters outside ASCII are measured prudently in both.

#include "platform/DocumentoTesto.h"

#include <array>
#include <cstdint>
#include <string_view>

enum class StimaTesto { Prudente, Nominale };

// The width of a UTF-8 text in `stile` (its font, size and bold), in
// twentieths of a point, rounded up.
long larghezzaTesto(std::string_view testo, const StileTesto &stile, StimaTesto stima);

// The widths of many texts in one style, the style's metrics looked up
// once: the same figures as larghezzaTesto, both estimates in one pass.
class MisuratoreTesto
{
public:
    explicit MisuratoreTesto(const StileTesto &stile);
    long larghezza(std::string_view testo, StimaTesto stima) const;
    struct Larghezze
    {
        long prudente = 0, nominale = 0;
    };
    Larghezze larghezze(std::string_view testo) const;

private:
    long twip(long millesimi) const { return (millesimi * m_dimensione * 20 + 999) / 1000; }
    void nonAscii(char32_t c, long &prudente, long &nominale) const;

    // Thousandths of an em of ' ' to '~': the widest, the named family's.
    std::array<std::uint16_t, 95> m_prudente{}, m_nominale{};
    long m_dimensione;
    bool m_grassetto;
    bool m_monospazio;
};

// The lines a UTF-8 text takes in a column whose text width is `larghezza`
// twips, wrapped between words as a word processor does (a word wider
// than the column broken where it reaches the border, a line feed starting
// a new line); at least 1. Measured with `stima`: prudently, it is never
// fewer lines than the text prints on.
int righeTesto(std::string_view testo, const StileTesto &stile, long larghezza, StimaTesto stima);
