#include "editors/ValoriApplicati.h"

#include "model/GestCombinazioni2.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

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

} // namespace

double valoreMostrato(double v, int decimali)
{
    if (!std::isfinite(v))
        return v;
    if (decimali >= 0 && decimali < int(std::size(kPotenzeDieci))) {
        // "%.*f" writes v x 10^d rounded to a whole number m (a half to the
        // even one), and m / 10^d (m and 10^d exact, the quotient correctly
        // rounded) is the double nearest that text, the one it reads back
        // as. The product x is rounded; fma gives its exact remainder, so
        // that a product close to a half is rounded as the exact one is.
        const double p = kPotenzeDieci[decimali];
        const double x = v * p;
        const double ax = std::fabs(x);
        if (ax < 0x1p52) {
            const double intera = std::floor(ax);
            const double frazione = ax - intera;
            double oltreMeta = frazione - 0.5;
            if (std::fabs(oltreMeta) <= ax * 0x1p-52 + 0x1p-60) {
                const double resto = std::fma(v, p, -x); // v x p = x + resto exactly
                oltreMeta += x < 0 ? -resto : resto;
            }
            const bool dispari = (std::int64_t(intera) & 1) != 0;
            const double m = oltreMeta > 0 || (oltreMeta == 0 && dispari) ? intera + 1.0 : intera;
            if (m == 0.0)
                return 0.0;
            return v < 0 ? -(m / p) : m / p;
        }
    }
    const double letto = leggiNumero(formattaReale(v, decimali));
    return letto == 0.0 ? 0.0 : letto;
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
        azzerate.assign(std::size_t(std::max(numSezioni, 0)) * std::size_t(std::max(conta, 0)), 0);
        calcolati = true;
    }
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
    const std::size_t un = std::size_t(n), uCond = std::size_t(nCond);
    r.valori.assign(std::size_t(s) * std::size_t(r.conta) * un, 0.0);
    r.azzerate.assign(std::size_t(s) * std::size_t(r.conta), 0);
    // Each combination's coefficients are read once; the conditions that
    // count are kept in their order, so every sum adds as it always has.
    std::vector<std::pair<std::size_t, double>> contano;
    perOgniCombinazione(lista, [&](int k, const double *coeff, int quanti) {
        if (k >= r.conta)
            return;
        contano.clear();
        for (int d = 0; d < nCond; ++d) {
            const double c = d < quanti ? coeff[d] : 0.0;
            if (std::fabs(c) >= kCoefficienteMinimo)
                contano.emplace_back(std::size_t(d) * un, c);
        }
        for (int sez = 0; sez < s; ++sez) {
            const double *t = termini.data() + std::size_t(sez) * uCond * un;
            double *uscita = r.valori.data() + r.posizione(sez, k) * un;
            for (std::size_t j = 0; j < un; ++j) {
                double somma = 0.0;
                for (const auto &[d, c] : contano)
                    somma += c * t[d + j];
                uscita[j] = valoreMostrato(somma, decimali);
            }
        }
    });
    r.calcolati = true;
}
