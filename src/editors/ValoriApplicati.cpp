#include "editors/ValoriApplicati.h"

#include "model/GestCombinazioni2.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// A coefficient smaller than this does not take part in a combination.
constexpr double kCoefficienteMinimo = 0.001;

constexpr double kPotenzeDieci[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The coefficients of each combination of a list, in list order: the one
// place that reads them from the list.
template<typename Funzione> void perOgniCombinazione(const GestCombinazioni2 &lista, Funzione &&f)
{
    int k = 0;
    for (const VistaCombinazione c : lista.combinazioni())
        f(k++, c.coefficienti(), c.numeroCoefficienti());
}

// The number the text "%.*f" of a finite `v` reads back as, 0 for a text
// that shows a zero.
double valoreLetto(double v, int decimali)
{
    const double letto = leggiNumero(formattaReale(v, decimali));
    return letto == 0.0 ? 0.0 : letto;
}

// The exact remainder a x b - x of a product whose rounded value is x, as
// fma(a, b, -x) gives it. Without a hardware fma, by Dekker's product:
// the halves of a and b (Veltkamp's split) multiply exactly, so the sum
// below is exact whenever no step overflows and the remainder is no
// subnormal, which holds for |a|, |b| < 2^80 and |a x b| >= 2^-900.
// Dekker's steps must be rounded one by one: where the processor has a
// fused multiply-add the compiler may fuse them (x86-64 with FMA, ARM),
// so there the fma itself is used.
inline double restoProdotto(double a, double b, double x)
{
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA) || !(defined(__x86_64__) || defined(__i386__))
    return std::fma(a, b, -x);
#else
    constexpr double kDivisore = 134217729.0; // 2^27 + 1
    const double ta = kDivisore * a, ah = ta - (ta - a), al = a - ah;
    const double tb = kDivisore * b, bh = tb - (tb - b), bl = b - bh;
    return ((ah * bh - x) + ah * bl + al * bh) + al * bl;
#endif
}

// valoreMostrato with p = 10^decimali (0 <= decimali <= 22), made to be
// inlined where many values are rounded.
inline double valoreMostratoPotenza(double v, int decimali, double p)
{
    // "%.*f" writes v x 10^d rounded to a whole number m (a half to the
    // even one), and m / 10^d (m and 10^d exact, the quotient correctly
    // rounded) is the double nearest that text, the one it reads back as.
    // The product x is rounded; its exact remainder decides a product close
    // to a half, so that it is rounded as the exact one is.
    const double x = v * p;
    const double ax = std::fabs(x);
    if (!(ax < 0x1p52)) // also a v that is not finite: its text is no number
        return std::isfinite(v) ? valoreLetto(v, decimali) : v;
    // Below 2^52 the whole part is exact in an int64 and truncation is the
    // floor.
    const std::int64_t intera = std::int64_t(ax);
    const double parteIntera = double(intera);
    double oltreMeta = (ax - parteIntera) - 0.5;
    if (std::fabs(oltreMeta) <= ax * 0x1p-52 + 0x1p-60) {
        // Here |x| is about 1/2 or more, so the remainder is exact.
        const double resto = restoProdotto(v, p, x); // v x p = x + resto exactly
        oltreMeta += x < 0 ? -resto : resto;
    }
    const double m = oltreMeta > 0 || (oltreMeta == 0 && (intera & 1) != 0) ? parteIntera + 1.0 : parteIntera;
    if (m == 0.0)
        return 0.0;
    return v < 0 ? -(m / p) : m / p;
}

} // namespace

double valoreMostrato(double v, int decimali)
{
    if (decimali >= 0 && decimali < int(std::size(kPotenzeDieci)))
        return valoreMostratoPotenza(v, decimali, kPotenzeDieci[decimali]);
    return std::isfinite(v) ? valoreLetto(v, decimali) : v;
}

double ValoriApplicati::numero(int s, int k, int j) const
{
    const double v = valore(s, k, j);
    return std::isfinite(v) ? v : 0.0;
}

std::string ValoriApplicati::testo(int s, int k, int j) const
{
    if (!calcolati)
        return {};
    if (azzerata(s, k))
        return "0";
    return formattaRealeSenzaSegnoZero(valore(s, k, j), numDecimali);
}

bool ValoriApplicati::rigaValori(int riga, int &s, int &k) const
{
    if (riga <= 0 || riga >= righe())
        return false;
    s = riga / (conta + 1);
    k = riga % (conta + 1) - 1;
    return k >= 0;
}

void ValoriApplicati::azzeraIdentiche()
{
    const std::size_t n = std::size_t(std::max(numCaratt, 0));
    if (!calcolati) {
        // Empty cells read 0: they become zeros.
        valori.assign(std::size_t(std::max(numSezioni, 0)) * std::size_t(std::max(conta, 0)) * n, 0.0);
        calcolati = true;
    }
    const std::size_t righe = std::size_t(std::max(numSezioni, 0)) * std::size_t(std::max(conta, 0));
    if (azzerate.size() != righe)
        azzerate.assign(righe, 0);
    for (int s = 0; s < numSezioni; ++s) {
        // From the last row back: a row is a repeat when a later one has the
        // same numbers (0 and -0 alike, as == has them). The numbers are
        // those the cells read as; a row keeps them.
        std::unordered_set<std::string> viste;
        for (int k = conta - 1; k >= 0; --k) {
            double *riga = valori.data() + posizione(s, k) * n;
            std::string chiave;
            chiave.reserve(n * sizeof(double));
            for (std::size_t j = 0; j < n; ++j) {
                double v = std::isfinite(riga[j]) ? riga[j] : 0.0;
                if (v == 0.0)
                    v = 0.0;
                riga[j] = v;
                chiave.append(reinterpret_cast<const char *>(&v), sizeof v);
            }
            const bool ripetuta = !viste.insert(std::move(chiave)).second;
            azzerate[posizione(s, k)] = ripetuta ? 1 : 0;
            if (ripetuta)
                std::fill(riga, riga + n, 0.0);
        }
    }
}

namespace {

// Lanes (section x column) summed at once: the sums and the terms they
// read stay in the first-level cache.
constexpr std::size_t kCorsie = 256;

// The sums of one combination over a run of lanes: for each lane, 0 plus
// coefficient x term in condition order, as one sum at a time adds them
// (each lane is its own sum; the lanes only share the loop).
void sommaCorsie(double *somme, std::size_t corsie, const std::vector<std::pair<std::size_t, double>> &contano,
                 const double *termini)
{
    std::fill(somme, somme + corsie, 0.0);
    for (const auto &[d, c] : contano) {
        const double *t = termini + d;
        for (std::size_t l = 0; l < corsie; ++l)
            somme[l] += c * t[l];
    }
}

} // namespace

void applicaLista(ValoriApplicati &r, const GestCombinazioni2 &lista, const std::vector<double> &termini, int nCond,
                  int s, int n, int decimali)
{
    r = ValoriApplicati{};
    r.conta = lista.contaElementi();
    r.numSezioni = std::max(s, 0);
    r.numCaratt = std::max(n, 0);
    r.numDecimali = decimali;
    if (s <= 0 || n <= 0 || nCond <= 0)
        return;
    const std::size_t un = std::size_t(n), uCond = std::size_t(nCond), us = std::size_t(s);
    r.valori.assign(us * std::size_t(r.conta) * un, 0.0);
    // The terms by condition, then section and column: what one condition
    // adds to all the lanes (section x column) of a combination lies
    // together.
    const std::size_t corsie = us * un;
    std::vector<double> perCondizione(uCond * corsie);
    for (std::size_t sez = 0; sez < us; ++sez)
        for (std::size_t d = 0; d < uCond; ++d)
            std::copy_n(termini.data() + (sez * uCond + d) * un, un, perCondizione.data() + d * corsie + sez * un);
    const bool potenza = decimali >= 0 && decimali < int(std::size(kPotenzeDieci));
    const double p = potenza ? kPotenzeDieci[decimali] : 1.0;
    const std::size_t passo = std::size_t(r.conta) * un; // from a section to the next in the values
    // Each combination's coefficients are read once; the conditions that
    // count are kept in their order, so every sum adds as it always has.
    std::vector<std::pair<std::size_t, double>> contano;
    std::vector<double> somme(std::min(corsie, kCorsie));
    perOgniCombinazione(lista, [&](int k, const double *coeff, int quanti) {
        if (k >= r.conta)
            return;
        contano.clear();
        for (int d = 0; d < nCond; ++d) {
            const double c = d < quanti ? coeff[d] : 0.0;
            if (std::fabs(c) >= kCoefficienteMinimo)
                contano.emplace_back(std::size_t(d) * corsie, c);
        }
        double *uscita = r.valori.data() + std::size_t(k) * un;
        for (std::size_t inizio = 0; inizio < corsie; inizio += kCorsie) {
            const std::size_t quante = std::min(kCorsie, corsie - inizio);
            sommaCorsie(somme.data(), quante, contano, perCondizione.data() + inizio);
            // Lane l is section l / n, column l % n.
            std::size_t sez = inizio / un, j = inizio % un;
            for (std::size_t l = 0; l < quante; ++l) {
                uscita[sez * passo + j] =
                    potenza ? valoreMostratoPotenza(somme[l], decimali, p) : valoreMostrato(somme[l], decimali);
                if (++j == un) {
                    j = 0;
                    ++sez;
                }
            }
        }
    });
    r.calcolati = true;
}
