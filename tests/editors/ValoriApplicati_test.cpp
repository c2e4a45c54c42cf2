// The values of the combinations applied to the characteristic values:
// every kept number is the sum, in condition order, of coefficient x value
// over the conditions that count, as its text "%.*f" reads back; the
// seismic compositions and the torsion rule change the values first.
#include "editors/GrigliaValoriCaratt.h"
#include "editors/ValoriApplicati.h"
#include "model/LavoroGenerazione.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Conditions by position: G (1), Q (2), Ex (3), Ey (4), Ez (5), Etx (6),
// Ety (7).
constexpr int kCondizioni = 7;
enum { G = 0, Q, EX, EY, EZ, ETX, ETY };

struct LavoroSismico
{
    LavoroGenerazione l;
    GrigliaValoriCaratt g;

    LavoroSismico(std::int32_t formula, std::int32_t metodo = STATI_LIMITE) : l(NTC2008, formula, metodo)
    {
        l.tipo("Perm", CARICO_PERM);
        l.tipo("Var", CARICO_VAR);
        l.tipo("SismaX", CARICO_EX);
        l.tipo("SismaY", CARICO_EY);
        l.tipo("SismaZ", CARICO_EZ);
        l.tipo("TorsX", CARICO_ETX);
        l.tipo("TorsY", CARICO_ETY);
        for (const char *t : {"Perm", "Var", "SismaX", "SismaY", "SismaZ", "TorsX", "TorsY"})
            l.condizione(t, t);
        l.m.condizioni.assegnaTipologie();
        g = GrigliaValoriCaratt(l.m.condizioni.nomi());
    }
    IndiciSisma indici()
    {
        return indiciSismaLavoro(l.m.condizioni, l.m.combinazioni.metodo(), l.p.contesto.getFormulaSismica());
    }
    ValoriApplicati applica(const std::vector<std::vector<double>> &coeff, int n, int s, int decimali,
                            bool torsioneNeiCoefficienti)
    {
        GestCombinazioni2 lista(l.p.contesto, &l.m.condizioni, LISTA_SLU);
        for (const auto &c : coeff) {
            const Combinazione2 k = lista.combinazione(lista.inserisci(lista.contaElementi() + 1));
            for (std::size_t i = 0; i < c.size(); ++i)
                k.setCoeff(int(i), c[i]);
        }
        ValoriApplicati r;
        g.applicaCombinazioni(r, lista, s, n, decimali, indici(), torsioneNeiCoefficienti);
        return r;
    }
};

// What a text "%.*f" reads back as, 0 for a text that shows a zero.
double letto(const std::string &testo)
{
    const double v = leggiNumero(testo);
    return v == 0.0 ? 0.0 : v;
}

std::uint64_t bit(double v) { return std::bit_cast<std::uint64_t>(v); }

} // namespace

// Sums on a half of the last decimal (a half in binary goes to the even
// digit, a decimal half is below or above it in binary), negative sums,
// sums that show as zero, and sums too large for the rounding shortcut.
TEST(ValoriApplicati, ShownValuesAtRoundingBoundaries)
{
    const struct
    {
        int decimali;
        double g, q;     // values of G and Q
        double cg, cq;   // their coefficients
        const char *testo;
    } casi[] = {
        {2, 0.125, 0, 1, 0, "0.12"},
        {2, 0.375, 0, 1, 0, "0.38"},
        {2, -0.125, 0, 1, 0, "-0.12"},
        {2, -0.375, 0, 1, 0, "-0.38"},
        {2, 1.005, 0, 1, 0, "1.00"},
        {2, 2.675, 0, 1, 0, "2.67"},
        {2, 10.03, 0, 0.5, 0, "5.01"},
        {2, 10.05, 0, 0.5, 0, "5.03"},
        {2, -10.03, 0, 0.5, 0, "-5.01"},
        {2, -10.05, 0, 0.5, 0, "-5.03"},
        {2, 0.004, 0, 1, 0, "0.00"},
        {2, -0.004, 0, 1, 0, "0.00"},
        {2, 0.1, 0.2, 1, 1, "0.30"},
        {2, 0.01, 0, 1.5, 0, "0.01"},
        {2, 0.03, 0, 1.5, 0, "0.04"},
        {2, 3.33, 0, 1.35, 0, "4.50"},
        {2, 1.1, 0, 1.35, 0, "1.49"},
        {2, 12.1, 7.3, 1.3, -1.5, "4.78"},
        {2, 123456789.125, 0, 1, 0, "123456789.12"},
        {2, -123456789.375, 0, 1, 0, "-123456789.38"},
        {0, 0.5, 0, 1, 0, "0"},
        {0, 1.5, 0, 1, 0, "2"},
        {0, 2.5, 0, 1, 0, "2"},
        {0, -2.5, 0, 1, 0, "-2"},
        {0, -0.5, 0, 1, 0, "0"},
        {1, 0.25, 0, 1, 0, "0.2"},
        {1, 0.35, 0, 1, 0, "0.3"},
        {1, 0.45, 0, 1, 0, "0.5"},
        {3, 1.0005, 0, 1, 0, "1.000"},
        {3, 0.0625, 0, 1, 0, "0.062"},
        {3, 12345678901234.5, 0, 1, 0, "12345678901234.500"},
        {4, 4503599627.37049, 0, 1, 0, "4503599627.3705"},
        {15, 0.1, 0, 1, 0, "0.100000000000000"},
        {6, 1e-7, 0, 5, 0, "0.000000"},
        {6, 3e-7, 0, 5, 0, "0.000002"},
        {2, 100, 0, 0.0009, 0, "0.00"},
        {2, 100, 0, -0.001, 0, "-0.10"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(formatta("%.17g x %g + %.17g x %g at %d decimals", c.g, c.cg, c.q, c.cq, c.decimali));
        LavoroSismico a(2);
        a.g.costruisciGriglia(1, 1, "N");
        a.g.azzeraValori(1, 1, 2);
        a.g.scriviNumeroDato(a.g.riga(0, G + 1), 2, c.g, 2);
        a.g.scriviNumeroDato(a.g.riga(0, Q + 1), 2, c.q, 2);
        const ValoriApplicati r = a.applica({{c.cg, c.cq}}, 1, 1, c.decimali, true);
        EXPECT_EQ(r.testo(0, 0, 0), c.testo);
        EXPECT_EQ(bit(r.valore(0, 0, 0)), bit(letto(c.testo)));
    }
}

// The seismic compositions and the torsion rule, with coefficients other
// than 1 and negative values, in every section and column.
TEST(ValoriApplicati, SeismicVariantsInEverySectionAndColumn)
{
    const struct
    {
        const char *nome;
        std::int32_t formula, metodo;
        bool torsioneNeiCoefficienti;
        const char *testi[2][3]; // section, column
    } casi[] = {
        {"Ez composed, torsion in the coefficients", 0, STATI_LIMITE, true,
         {{"-3.70", "-4.21", "-5.03"}, {"-17.95", "-18.74", "-19.57"}}},
        {"Ez composed, unfavourable torsion", 0, STATI_LIMITE, false,
         {{"-3.88", "-4.21", "-5.21"}, {"-18.48", "-19.09", "-20.10"}}},
        {"no Ez, unfavourable torsion", 2, STATI_LIMITE, false,
         {{"-3.47", "-4.13", "-5.16"}, {"-18.32", "-18.98", "-20.01"}}},
        {"no Ez, torsion in the coefficients", 2, STATI_LIMITE, true,
         {{"-3.29", "-4.13", "-4.98"}, {"-17.79", "-18.64", "-19.48"}}},
        {"allowable stresses compose Ez", 2, TENSIONI_AMMISSIBILI, false,
         {{"-3.88", "-4.21", "-5.21"}, {"-18.48", "-19.09", "-20.10"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        LavoroSismico a(c.formula, c.metodo);
        a.g.costruisciGriglia(3, 2, "N,M,T");
        a.g.azzeraValori(3, 2, 2);
        // Section s, column j: G -(10 s + j + 1.25), Q 2.5 j - 1.1, Ex -3.3 + j,
        // Ey 1.15 (j + s), Ez 0.4 - s, Etx 0.6 (j - 1), Ety -0.35 s.
        for (int s = 0; s < 2; ++s)
            for (int j = 0; j < 3; ++j) {
                const double v[kCondizioni] = {-(10.0 * s + j + 1.25), 2.5 * j - 1.1, -3.3 + j, 1.15 * (j + s),
                                               0.4 - s, 0.6 * (j - 1), -0.35 * s};
                for (int d = 0; d < kCondizioni; ++d)
                    a.g.scriviNumeroDato(a.g.riga(s, d + 1), j + 2, v[d], 2);
            }
        const ValoriApplicati r =
            a.applica({{1.3, 0.45, 0.3, -1.0, 0.0005, 0.3, 1.0}}, 3, 2, 2, c.torsioneNeiCoefficienti);
        for (int s = 0; s < 2; ++s)
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(r.testo(s, 0, j), c.testi[s][j]) << s << " " << j;
                EXPECT_EQ(bit(r.valore(s, 0, j)), bit(letto(c.testi[s][j]))) << s << " " << j;
            }
    }
}

namespace {

// The value a condition adds per unit coefficient, by the rules of the
// applied combinations, worked out here apart from the program.
double termine(const double *v, const double *ez, const double *etx, const double *ety, int d, bool composto,
               bool torsioneNeiCoefficienti)
{
    double x = v[d];
    if ((d == EX || d == EY) && composto) {
        const double w = *ez;
        x = (std::fabs(x) > 1e-9 ? std::fabs(x) / x : 1.0) * std::sqrt(x * x + w * w);
    }
    if (!torsioneNeiCoefficienti && (d == EX || d == EY)) {
        const double w = d == EX ? *etx : *ety;
        if (w != 0.0)
            x = std::fabs(x - w) > std::fabs(x + w) ? x - w : x + w;
    }
    return x;
}

} // namespace

// Many combinations of seismic jobs, values at every rounding, negative and
// zero, for several numbers of columns and decimals: each kept number is
// the sum in condition order as its text reads back, and all of them
// together are what they were (the hash of their bits, which pins the
// order of the additions too).
TEST(ValoriApplicati, ManyCombinationsAreTheSumsAsShown)
{
    const struct
    {
        std::int32_t formula, metodo;
        bool torsioneNeiCoefficienti;
        int n, s, decimali, conta;
        std::uint64_t impronta;
    } casi[] = {
        {0, STATI_LIMITE, false, 6, 3, 2, 400, 12737948412805895577ULL},
        {0, STATI_LIMITE, true, 6, 2, 3, 300, 14312734087907581455ULL},
        {2, STATI_LIMITE, false, 1, 4, 2, 300, 11610381958798661054ULL},
        {2, STATI_LIMITE, true, 7, 2, 0, 200, 582073531664272869ULL},
        {2, TENSIONI_AMMISSIBILI, false, 11, 2, 1, 200, 1708587681989337047ULL},
        {1, STATI_LIMITE, false, 3, 5, 4, 200, 12252073384370629687ULL},
        {2, STATI_LIMITE, false, 6, 2, 15, 200, 5597293322157458442ULL},
    };
    const double coefficienti[] = {0.0, 0.0, 1.0, 1.3, 1.5, 1.35, 0.9, 0.7, 0.6, 0.5, 0.3, 0.2, 0.75,
                                   -1.0, 0.8, 0.0009, 0.001, -0.001, 0.45, 1.05, 0.21, 0.105};
    std::mt19937_64 caso(7);
    for (const auto &c : casi) {
        SCOPED_TRACE(formatta("formula %d, method %d, torsion in the coefficients %d, n %d, S %d, %d decimals",
                              c.formula, c.metodo, int(c.torsioneNeiCoefficienti), c.n, c.s, c.decimali));
        LavoroSismico a(c.formula, c.metodo);
        a.g.costruisciGriglia(c.n, c.s, "N");
        a.g.azzeraValori(c.n, c.s, 3);
        for (int s = 0; s < c.s; ++s)
            for (int d = 1; d <= kCondizioni; ++d)
                for (int j = 0; j < c.n; ++j) {
                    // Values of 2 or 3 decimals, some zero, some large.
                    const std::uint64_t x = caso();
                    double v = double(std::int64_t(x % 200001) - 100000) / (x % 3 == 0 ? 1000.0 : 100.0);
                    if (x % 11 == 0)
                        v = 0.0;
                    else if (x % 13 == 0)
                        v *= 1e6;
                    a.g.scriviNumero(a.g.riga(s, d), j + 2, v, 3);
                }
        std::vector<std::vector<double>> coeff(std::size_t(c.conta), std::vector<double>(kCondizioni));
        for (auto &k : coeff)
            for (double &x : k)
                x = coefficienti[caso() % std::size(coefficienti)];
        const ValoriApplicati r = a.applica(coeff, c.n, c.s, c.decimali, c.torsioneNeiCoefficienti);
        ASSERT_TRUE(r.calcolati);
        ASSERT_EQ(r.conta, c.conta);

        const IndiciSisma ind = a.indici();
        const bool composto = ind.ez != 0;
        std::uint64_t impronta = 0xcbf29ce484222325ULL;
        int diversi = 0;
        for (int s = 0; s < c.s; ++s)
            for (int k = 0; k < c.conta; ++k)
                for (int j = 0; j < c.n; ++j) {
                    double v[kCondizioni];
                    for (int d = 0; d < kCondizioni; ++d)
                        v[d] = a.g.numero(a.g.riga(s, d + 1), j + 2);
                    double somma = 0.0;
                    for (int d = 0; d < kCondizioni; ++d) {
                        const double cd = coeff[std::size_t(k)][std::size_t(d)];
                        if (std::fabs(cd) >= 0.001)
                            somma += cd * termine(v, &v[EZ], &v[ETX], &v[ETY], d, composto, c.torsioneNeiCoefficienti);
                    }
                    const double atteso = letto(formattaReale(somma, c.decimali));
                    const double kept = r.valore(s, k, j);
                    if (bit(kept) != bit(atteso) && ++diversi <= 5)
                        ADD_FAILURE() << formatta("section %d, combination %d, column %d: %.17g kept, %.17g shown",
                                                  s, k, j, kept, atteso);
                    impronta = (impronta ^ bit(kept)) * 0x100000001B3ULL;
                }
        EXPECT_EQ(diversi, 0);
        EXPECT_EQ(impronta, c.impronta);
    }
}
