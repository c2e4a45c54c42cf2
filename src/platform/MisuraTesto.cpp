/*
 * Estimates printed text widths from built-in advance-width tables instead of real fonts. A
 * MisuratoreTesto is built for one StileTesto: it picks the regular or bold tables, sorts the font
 * name into a family, and precomputes for each ASCII character a prudent width (the largest of the
 * DejaVu-derived, Times and Arial tables) and a nominal one (the family's own). larghezze then
 * sums both over a UTF-8 text in one pass and converts thousandths of an em to twips.
 * larghezzaTesto builds a fresh measurer on each call, and righeTesto uses it through
 * collocaParola to simulate word wrapping in a column and count the lines.
 */
#include "platform/MisuraTesto.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

using Tabella95 = std::uint16_t[95]; // advance widths of ' ' to '~', in thousandths of an em

// The wider of DejaVu Sans and DejaVu Serif, character by character.
constexpr Tabella95 kPrudente = {
    318, 402, 460, 838, 637, 951, 891, 275, 391, 391, 500, 838, 318, 361, 318, 337,
    637, 637, 637, 637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 537,
    1000, 723, 735, 766, 802, 730, 694, 799, 873, 396, 401, 748, 665, 1024, 875, 820,
    673, 820, 753, 686, 667, 843, 723, 1028, 712, 661, 695, 391, 337, 391, 838, 500,
    500, 613, 641, 561, 641, 616, 371, 641, 645, 320, 311, 606, 320, 975, 645, 612,
    641, 641, 479, 521, 402, 645, 592, 856, 592, 592, 527, 637, 337, 637, 838,
};
constexpr Tabella95 kPrudenteGrassetto = {
    349, 457, 521, 838, 696, 1002, 903, 307, 474, 474, 523, 838, 380, 416, 380, 366,
    696, 696, 696, 696, 696, 696, 696, 696, 696, 696, 400, 400, 838, 838, 838, 586,
    1000, 776, 846, 796, 868, 763, 710, 855, 945, 468, 474, 870, 704, 1107, 915, 872,
    752, 872, 832, 723, 745, 873, 776, 1124, 776, 725, 730, 474, 366, 474, 838, 500,
    500, 675, 716, 609, 716, 679, 436, 716, 728, 380, 362, 693, 380, 1059, 728, 688,
    716, 716, 527, 596, 479, 728, 652, 924, 646, 652, 583, 712, 366, 712, 838,
};
// Times New Roman (and the metric-compatible Liberation Serif).
constexpr Tabella95 kTimes = {
    250, 334, 409, 500, 500, 834, 778, 181, 334, 334, 500, 564, 250, 334, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,
    921, 723, 667, 667, 723, 611, 557, 723, 723, 334, 390, 723, 611, 890, 723, 723,
    557, 723, 667, 557, 611, 723, 723, 944, 723, 723, 611, 334, 278, 334, 470, 500,
    334, 444, 500, 444, 500, 444, 334, 500, 500, 278, 278, 500, 278, 778, 500, 500,
    500, 500, 334, 390, 278, 500, 500, 723, 500, 500, 444, 480, 201, 480, 542,
};
constexpr Tabella95 kTimesGrassetto = {
    250, 334, 556, 500, 500, 1000, 834, 278, 334, 334, 500, 570, 250, 334, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 334, 334, 570, 570, 570, 500,
    931, 723, 667, 723, 723, 667, 611, 778, 778, 390, 500, 778, 667, 944, 723, 778,
    611, 778, 723, 557, 667, 723, 723, 1000, 723, 723, 667, 334, 278, 334, 582, 500,
    334, 500, 557, 444, 557, 444, 334, 500, 557, 278, 334, 557, 278, 834, 557, 500,
    557, 557, 444, 390, 334, 557, 500, 723, 500, 500, 444, 395, 221, 395, 521,
};
// Arial (and the metric-compatible Liberation Sans).
constexpr Tabella95 kArial = {
    278, 278, 355, 557, 557, 890, 667, 191, 334, 334, 390, 584, 278, 334, 278, 278,
    557, 557, 557, 557, 557, 557, 557, 557, 557, 557, 278, 278, 584, 584, 584, 557,
    1016, 667, 667, 723, 723, 667, 611, 778, 723, 278, 500, 667, 557, 834, 723, 778,
    667, 778, 723, 667, 611, 723, 667, 944, 667, 667, 611, 278, 278, 278, 470, 557,
    334, 557, 557, 500, 557, 557, 278, 557, 557, 223, 223, 500, 223, 834, 557, 557,
    557, 557, 334, 500, 278, 557, 500, 723, 500, 500, 500, 334, 260, 334, 584,
};
constexpr Tabella95 kArialGrassetto = {
    278, 334, 475, 557, 557, 890, 723, 238, 334, 334, 390, 584, 278, 334, 278, 278,
    557, 557, 557, 557, 557, 557, 557, 557, 557, 557, 334, 334, 584, 584, 584, 611,
    976, 723, 723, 723, 723, 667, 611, 778, 723, 278, 557, 723, 611, 834, 723, 778,
    667, 778, 723, 667, 611, 723, 667, 944, 667, 667, 611, 334, 278, 334, 584, 557,
    334, 557, 611, 557, 611, 557, 334, 611, 611, 278, 278, 557, 278, 890, 611, 611,
    611, 611, 390, 557, 334, 611, 557, 778, 557, 557, 500, 390, 280, 390, 584,
};
constexpr int kMonospazio = 603; // DejaVu Sans Mono; Courier New is 600

// Ignota makes the nominal width equal the prudent one, because the constructor falls back to the
// widest table.
enum class Famiglia { Ignota, Times, Arial, Monospazio };

// Lowercases the name and matches substrings; monospace words are tested first, so "Liberation
// Mono" or "DejaVu Sans Mono" count as Monospazio rather than Times or Arial.
Famiglia famiglia(const std::string &font)
{
    std::string n;
    for (char c : font)
        n += char(std::tolower(static_cast<unsigned char>(c)));
    auto ha = [&](const char *s) { return n.find(s) != std::string::npos; };
    if (ha("courier") || ha("mono") || ha("consol") || ha("typewriter") || ha("fixed"))
        return Famiglia::Monospazio;
    if (ha("times") || ha("liberation serif") || ha("tinos") || ha("nimbus roman"))
        return Famiglia::Times;
    if (ha("arial") || ha("helvetica") || ha("liberation sans") || ha("arimo") || ha("nimbus sans"))
        return Famiglia::Arial;
    return Famiglia::Ignota;
}

// The letters of Latin-1 (U+00C0 to U+00FF) by the letter they are built
// on; the signs of multiplication and division count as '+'.
constexpr char kBaseLatino1[] = "AAAAAAWCEEEEIIIIDNOOOOO+OUUUUYPBaaaaaawceeeeiiiidnooooo+ouuuuypy";
// 64 entries, one per code point from U+00C0 to U+00FF, plus the string's terminator.
static_assert(sizeof(kBaseLatino1) == 64 + 1);

// Thousandths of an em of a character outside ASCII, measured prudently
// (the same in every family).
int larghezzaNonAscii(char32_t c, const Tabella95 &prudente, bool grassetto)
{
    // The base letter minus 32 indexes the table, whose entry 0 is ' '.
    if (c >= 0xC0 && c <= 0xFF)
        return prudente[kBaseLatino1[c - 0xC0] - 32];
    // Capitals are tested before the wider Greek block, whose range contains them.
    if (c >= 0x391 && c <= 0x3A9)
        return grassetto ? 1107 : 1024; // Greek capitals
    if (c >= 0x370 && c <= 0x3FF)
        return grassetto ? 952 : 838; // Greek small letters and symbols
    // A no-break space is as wide as a space.
    if (c == 0xA0)
        return prudente[0];
    // Anything else counts as one full em (1.1 em in bold), whatever the family.
    return grassetto ? 1100 : 1000;
}

} // namespace

// The size is clamped to 1..1638 points; bit 0 of stile.stile selects the bold tables.
MisuratoreTesto::MisuratoreTesto(const StileTesto &stile)
    : m_dimensione(std::clamp(stile.dimensione, 1, 1638)), m_grassetto((stile.stile & 1) != 0)
{
    const Tabella95 &prudente = m_grassetto ? kPrudenteGrassetto : kPrudente;
    const Tabella95 &times = m_grassetto ? kTimesGrassetto : kTimes;
    const Tabella95 &arial = m_grassetto ? kArialGrassetto : kArial;
    const Famiglia f = famiglia(stile.font);
    m_monospazio = f == Famiglia::Monospazio;
    // The width in the named font's family, and the widest of all.
    for (std::size_t k = 0; k < 95; ++k) {
        // Times and Arial take part in the maximum, so for a Times or Arial font the prudent width
        // is never below the nominal one.
        int massima = std::max({int(prudente[k]), int(times[k]), int(arial[k])});
        int nominale = f == Famiglia::Times ? times[k] : f == Famiglia::Arial ? arial[k] : massima;
        // For a fixed-pitch font every character gets the same nominal width, and the prudent
        // width is raised to at least that.
        if (m_monospazio) {
            nominale = kMonospazio;
            massima = std::max(massima, kMonospazio);
        }
        m_prudente[k] = std::uint16_t(massima);
        m_nominale[k] = std::uint16_t(nominale);
    }
}

// Adds one non-ASCII character to both running sums; both come from the prudent tables, except
// that a monospace font takes kMonospazio as its nominal width, as it does for ASCII.
void MisuratoreTesto::nonAscii(char32_t c, long &prudente, long &nominale) const
{
    int massima = larghezzaNonAscii(c, m_grassetto ? kPrudenteGrassetto : kPrudente, m_grassetto);
    int n = massima;
    if (m_monospazio) {
        n = kMonospazio;
        massima = std::max(massima, kMonospazio);
    }
    prudente += massima;
    nominale += n;
}

MisuratoreTesto::Larghezze MisuratoreTesto::larghezze(std::string_view testo) const
{
    // The sums stay in thousandths of an em until the end, so rounding happens once: a sum of 1500
    // at 10 points gives (1500*10*20+999)/1000 = 300 twips.
    long prudente = 0, nominale = 0;
    for (std::size_t i = 0; i < testo.size();) {
        const unsigned char b = static_cast<unsigned char>(testo[i]);
        // Printable ASCII is looked up directly in the precomputed arrays.
        if (b >= 32 && b < 127) {
            prudente += m_prudente[b - 32];
            nominale += m_nominale[b - 32];
            ++i;
            continue;
        }
        // leggiCarattere decodes one UTF-8 character and moves i past it, which is how the loop
        // advances on this path.
        const char32_t c = leggiCarattere(testo, i);
        // Control characters and the C1 range add no width.
        if (c < 32 || (c >= 127 && c < 0xA0))
            continue;
        nonAscii(c, prudente, nominale);
    }
    // Thousandths of an em at `dimensione` points, in twips: x * size * 20 / 1000.
    return {twip(prudente), twip(nominale)};
}

// Both estimates are computed; only the requested one is returned.
long MisuratoreTesto::larghezza(std::string_view testo, StimaTesto stima) const
{
    const Larghezze l = larghezze(testo);
    return stima == StimaTesto::Nominale ? l.nominale : l.prudente;
}

long larghezzaTesto(std::string_view testo, const StileTesto &stile, StimaTesto stima)
{
    // Rebuilds the measurer, and so rescans the font name and the 95-entry tables, on every call.
    return MisuratoreTesto(stile).larghezza(testo, stima);
}

namespace {
// A word that starts a line: the lines it fills up to its last (the
// characters of one wider than the column broken at the border), and the
// width it leaves on its last line.
long collocaParola(std::string_view parola, const StileTesto &stile, long larghezza, StimaTesto stima, int &righe)
{
    // A word that fits returns its width and adds no line.
    const long intera = larghezzaTesto(parola, stile, stima);
    if (intera <= larghezza)
        return intera;
    // Otherwise the characters are placed one by one, each measured on its own, and each overflow
    // opens a line in righe. A character wider than the column still goes on an empty line (riga >
    // 0). Example: a column of 100 and a four-character word at 40 each gives 40, 80, then 120 >
    // 100 opens a line, and it ends at 80 on its second line.
    long riga = 0;
    for (std::size_t i = 0; i < parola.size();) {
        const std::size_t inizio = i;
        leggiCarattere(parola, i);
        const long carattere = larghezzaTesto(parola.substr(inizio, i - inizio), stile, stima);
        if (riga > 0 && riga + carattere > larghezza) {
            ++righe;
            riga = 0;
        }
        riga += carattere;
    }
    return riga;
}
} // namespace

int righeTesto(std::string_view testo, const StileTesto &stile, long larghezza, StimaTesto stima)
{
    // A width of 0 or less is treated as 1 twip, so every character overflows and each one goes on
    // its own line.
    larghezza = std::max(larghezza, 1L);
    const long spazio = larghezzaTesto(" ", stile, stima);
    int righe = 1;
    long riga = 0; // the width taken on the current line
    bool inizioRiga = true;
    std::size_t i = 0;
    // Using <= lets the segment after the last separator, possibly empty, be visited; i = fine + 1
    // past the end then stops the loop. For "abc\n" the line feed adds a line and the empty
    // segment sits on it, giving 2; an empty text gives 1.
    while (i <= testo.size()) {
        // Only spaces and line feeds separate words; consecutive spaces yield empty segments.
        std::size_t fine = testo.find_first_of(" \n", i);
        if (fine == std::string_view::npos)
            fine = testo.size();
        const std::string_view parola = testo.substr(i, fine - i);
        const long l = larghezzaTesto(parola, stile, stima);
        if (inizioRiga) {
            riga = collocaParola(parola, stile, larghezza, stima, righe);
        } else if (l == 0) {
            riga = std::min(riga + spazio, larghezza); // blanks never start a line
        } else if (riga + spazio + l <= larghezza) {
            riga += spazio + l;
        } else {
            ++righe;
            riga = collocaParola(parola, stile, larghezza, stima, righe);
        }
        inizioRiga = false;
        // A line feed always opens a line, even after an empty segment, and the next word starts
        // that line.
        if (fine < testo.size() && testo[fine] == '\n') {
            ++righe;
            riga = 0;
            inizioRiga = true;
        }
        i = fine + 1;
    }
    return righe;
}
