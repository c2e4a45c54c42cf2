// Duplicate and zero removal: the search by runs and keys must mark exactly
// what the rule marks when every combination is compared with every later
// one, including chains of near-equal combinations, the tolerance edge and
// values that are not finite.
#include "model/RicercaDoppie.h"

#include "LavoroGenerazione.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The rule word for word: a combination goes when some later one is within
// 0.001 at every position, else when it is within 0.001 of 0 everywhere.
std::vector<std::uint8_t> riferimento(const Vettori &v, int n)
{
    std::vector<std::uint8_t> s(v.size(), 0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (std::size_t j = i + 1; j < v.size() && !s[i]; ++j) {
            bool uguali = true;
            for (int k = 0; k < n; ++k)
                if (!(std::fabs(v[i][std::size_t(k)] - v[j][std::size_t(k)]) <= 0.001))
                    uguali = false;
            s[i] = uguali;
        }
        if (!s[i]) {
            bool nulla = true;
            for (int k = 0; k < n; ++k)
                if (!(std::fabs(v[i][std::size_t(k)]) <= 0.001))
                    nulla = false;
            s[i] = nulla;
        }
    }
    return s;
}

std::vector<std::uint8_t> veloce(const Vettori &v, int n, std::size_t massimo = kMassimoValoriPosizione)
{
    std::vector<const double *> righe;
    for (const auto &r : v)
        righe.push_back(r.data());
    return segnaDoppieENulle(righe, n, massimo);
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(RicercaDoppie, HandCases)
{
    struct Caso
    {
        const char *perche;
        int n;
        Vettori righe;
        std::vector<std::uint8_t> attese;
    };
    const Caso casi[] = {
        // a ~ b (0.0008), b ~ c (0.0008), a and c 0.0016 apart.
        {"chain a b c: a and b have a later equal, c stays", 1, {{1.0}, {1.0008}, {1.0016}}, {1, 1, 0}},
        {"chain c b a", 1, {{1.0016}, {1.0008}, {1.0}}, {1, 1, 0}},
        {"chain a c b: both ends equal the later middle", 1, {{1.0}, {1.0016}, {1.0008}}, {1, 1, 0}},
        {"chain b a c: b goes for a; a and c stay", 1, {{1.0008}, {1.0}, {1.0016}}, {1, 0, 0}},
        {"a later equal that goes itself still removes", 2, {{1, 5}, {1.0006, 5}, {1.0012, 5}}, {1, 1, 0}},
        {"1.001 and 1 are equal (the difference rounds below 0.001)", 1, {{1.001}, {1.0}}, {1, 0}},
        {"exactly 0.001 from 0 is equal and empty", 2, {{0.001, 3}, {0.0, 3}, {0.001, -0.001}}, {1, 0, 1}},
        {"just over 0.001 is not", 2, {{1.0, 1}, {1.0011, 1}, {0.0011, 0}}, {0, 0, 0}},
        {"one position apart is enough", 3, {{1, 2, 3}, {1, 2, 3.5}}, {0, 0}},
        {"identical rows: all but the last", 2, {{1, 1}, {2, 2}, {1, 1}, {1, 1}, {2, 2}}, {1, 1, 1, 0, 0}},
        {"-0 equals 0; an empty row goes", 2, {{-0.0, 1}, {0.0, 1}, {-0.0, 0.0}}, {1, 0, 1}},
        {"infinities equal nothing, not even themselves", 2, {{kInf, 1}, {kInf, 1}, {-kInf, 0}}, {0, 0, 0}},
        {"NaN equals nothing and is not empty", 2, {{kNaN, 0}, {kNaN, 0}, {0, 0}}, {0, 0, 1}},
        {"no position: every row is equal and empty", 0, {{}, {}, {}}, {1, 1, 1}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.perche);
        EXPECT_EQ(riferimento(c.righe, c.n), c.attese);
        EXPECT_EQ(veloce(c.righe, c.n), c.attese);
        EXPECT_EQ(veloce(c.righe, c.n, 1), c.attese); // every position left out of the key
    }
    EXPECT_TRUE(veloce({}, 3).empty());
}

// Random lists with near-duplicates around code-like values, chains of
// steps under the tolerance, copies within, at and beyond 0.001, and a
// few values that are not finite.
TEST(RicercaDoppie, AgreesWithAllPairsOnRandomLists)
{
    const double base[] = {0.0, 0.3, -0.3, 1.0, -1.0, 1.05, 1.3, 1.5, -1.5, 0.0004};
    const double scarti[] = {0.0, 0.0005, -0.0005, 0.001, -0.001, 0.0009999, 0.0011, -0.0011, 0.002, 0.0007};
    long segnate = 0;
    for (unsigned seme = 0; seme < 300; ++seme) {
        std::mt19937 rng(seme);
        const int n = 1 + int(rng() % 8);
        const int m = 1 + int(rng() % 250);
        Vettori v;
        for (int r = 0; r < m; ++r) {
            const unsigned scelta = rng() % 10;
            std::vector<double> riga(static_cast<std::size_t>(n));
            if (r > 0 && scelta < 4) {
                riga = v[rng() % v.size()];
                const int quante = int(rng() % 3);
                for (int q = 0; q < quante; ++q)
                    riga[rng() % std::size_t(n)] += scarti[rng() % 10];
            } else if (r > 0 && scelta < 6) {
                riga = v.back();
                riga[rng() % std::size_t(n)] += 0.0007;
            } else {
                for (double &x : riga)
                    x = base[rng() % 10];
                if (rng() % 50 == 0)
                    riga[0] = rng() % 2 ? kNaN : -kInf;
            }
            v.push_back(riga);
        }
        const auto atteso = riferimento(v, n);
        for (std::size_t massimo : {kMassimoValoriPosizione, std::size_t(3), std::size_t(1)}) {
            ASSERT_EQ(veloce(v, n, massimo), atteso) << "seed " << seme << " limit " << massimo;
        }
        for (auto s : atteso)
            segnate += s;
    }
    EXPECT_GT(segnate, 1000); // the lists really hold duplicates
}

// Lists made mostly of repeated rows, and of rows apart only in the sign
// of some coefficients (-0 and 0 among them), in the order of two
// coefficients, or by 0.0005 or 0.001: identical rows collapse onto the
// latest, and the rest is what the rule marks.
TEST(RicercaDoppie, AgreesWithAllPairsOnRepeatedAndSignedLists)
{
    const double valori[] = {0.0, -0.0, 1.0, -1.0, 1.001, 1.0005, 0.0005, -0.0005, 0.001, -0.001, 1.5, -1.5};
    long segnate = 0;
    for (unsigned seme = 0; seme < 500; ++seme) {
        std::mt19937 rng(seme + 1000);
        const int n = 1 + int(rng() % 6);
        const int m = 1 + int(rng() % 200);
        Vettori v;
        for (int r = 0; r < m; ++r) {
            const unsigned scelta = rng() % 20;
            std::vector<double> riga(static_cast<std::size_t>(n));
            if (r > 0 && scelta < 10) {
                riga = v[rng() % v.size()]; // a copy
            } else if (r > 0 && scelta < 13) {
                riga = v[rng() % v.size()];
                const int quante = 1 + int(rng() % 2);
                for (int q = 0; q < quante; ++q) {
                    double &x = riga[rng() % std::size_t(n)];
                    x = -x;
                }
            } else if (r > 0 && scelta < 15) {
                riga = v[rng() % v.size()];
                std::swap(riga[rng() % std::size_t(n)], riga[rng() % std::size_t(n)]);
            } else if (r > 0 && scelta < 17) {
                riga = v[rng() % v.size()];
                riga[rng() % std::size_t(n)] += rng() % 2 ? 0.0005 : 0.001;
            } else {
                for (double &x : riga)
                    x = valori[rng() % 12];
                if (rng() % 40 == 0)
                    riga[rng() % std::size_t(n)] = rng() % 2 ? kNaN : kInf;
            }
            v.push_back(riga);
        }
        const auto atteso = riferimento(v, n);
        for (std::size_t massimo : {kMassimoValoriPosizione, std::size_t(2)}) {
            ASSERT_EQ(veloce(v, n, massimo), atteso) << "seed " << seme << " limit " << massimo;
        }
        for (auto s : atteso)
            segnate += s;
    }
    EXPECT_GT(segnate, 20000); // most rows go
}

// The hash that tells which rows to compare: identical rows share it, -0
// and 0 alike; a row with one coefficient of the other sign, or with two
// different coefficients exchanged, never does.
TEST(RicercaDoppie, RowHashSeparatesSignsAndExchanges)
{
    const double valori[] = {0.0, 1.0, 1.3, 1.5, 0.9, 1.05, 0.75, 0.0005, 2.0, 0.3};
    for (unsigned seme = 0; seme < 200; ++seme) {
        std::mt19937 rng(seme);
        const int n = 1 + int(rng() % 50);
        std::vector<double> riga(static_cast<std::size_t>(n));
        for (double &x : riga)
            x = valori[rng() % 10];
        const std::uint64_t h = improntaRiga(riga.data(), n);
        SCOPED_TRACE(seme);

        std::vector<double> copia = riga;
        for (double &x : copia)
            if (x == 0.0)
                x = -0.0;
        EXPECT_EQ(improntaRiga(copia.data(), n), h);

        for (std::size_t k = 0; k < riga.size(); ++k) {
            if (riga[k] == 0.0)
                continue;
            copia = riga;
            copia[k] = -copia[k];
            EXPECT_NE(improntaRiga(copia.data(), n), h) << "sign at " << k;
        }
        for (std::size_t i = 0; i < riga.size(); ++i)
            for (std::size_t j = i + 1; j < riga.size(); ++j) {
                if (riga[i] == riga[j])
                    continue;
                copia = riga;
                std::swap(copia[i], copia[j]);
                EXPECT_NE(improntaRiga(copia.data(), n), h) << "exchange " << i << " " << j;
            }
    }
}

// A long search hears from its caller at least once every
// kRigheTraAvvisi rows of each pass: going through the rows, keying the
// distinct ones and sorting them by key; on a list made mostly of copies
// and on one of distinct rows.
TEST(RicercaDoppie, CallsItsCallerThroughEveryPass)
{
    constexpr int kN = 20;
    for (std::size_t distinte : {std::size_t(20000), std::size_t(300000)}) {
        constexpr std::size_t kRighe = 300000;
        std::mt19937 rng(7);
        const double valori[] = {0.0, 1.0, 1.3, 1.5, 0.9, 1.05, 0.75, 0.45};
        std::vector<double> dati(kRighe * kN);
        for (std::size_t r = 0; r < kRighe; ++r) {
            double *riga = dati.data() + r * kN;
            if (r < distinte) {
                for (int k = 0; k < kN; ++k)
                    riga[k] = valori[rng() % 8];
            } else {
                std::copy_n(dati.data() + (rng() % distinte) * kN, kN, riga);
            }
        }
        std::vector<const double *> righe;
        for (std::size_t r = 0; r < kRighe; ++r)
            righe.push_back(dati.data() + r * kN);
        long chiamate = 0;
        const auto segnate = segnaDoppieENulle(righe, kN, kMassimoValoriPosizione, [&] { ++chiamate; });
        long tolte = 0;
        for (auto s : segnate)
            tolte += s;
        EXPECT_GE(tolte, long(kRighe - distinte));
        const long attese = long(kRighe / kRigheTraAvvisi) + 2 * long(distinte / kRigheTraAvvisi);
        EXPECT_GE(chiamate, attese) << distinte << " distinct rows";
    }
}

// Many distinct combinations that chain into one run at a position: the
// search sweeps them along a position instead of comparing all pairs.
TEST(RicercaDoppie, LongChainsInOneRun)
{
    for (unsigned seme = 0; seme < 20; ++seme) {
        std::mt19937 rng(seme);
        Vettori v;
        for (int r = 0; r < 400; ++r)
            v.push_back({1.0 + 0.0009 * double(rng() % 60), double(rng() % 2), 0.0006 * double(rng() % 3)});
        ASSERT_EQ(veloce(v, 3), riferimento(v, 3)) << seme;
    }
}

// On a list: renumbered 1..m first; the survivors keep their order and
// their new IDs; the count; a combination with fewer coefficients than
// conditions reads 0 beyond them.
TEST(RicercaDoppie, OnAList)
{
    LavoroGenerazione L(NTC2018, 7);
    L.tipo("G1", CARICO_PP);
    L.condizione("A", "G1");
    L.condizione("B", "G1");
    GestCombinazioni2 l(L.p.contesto, &L.m.condizioni, LISTA_SLU);
    const Vettori righe = {{1, 2}, {3, 0}, {1, 2.0005}, {0, 0.0001}, {3, 0}};
    std::int32_t id = 10;
    for (const auto &r : righe) {
        const Combinazione2 c = l.combinazione(l.inserisci(id += 10));
        c.setCoeff(0, r[0]);
        c.setCoeff(1, r[1]);
    }
    // A row given only its first coefficient: the other reads as 0.
    const Combinazione2 corta = l.combinazione(l.inserisci(100));
    corta.setCoeff(0, 3.0);
    ASSERT_EQ(corta.coeff(1), 0.0);
    std::int32_t conta = -1;
    l.eliminaDoppie(conta);
    // 1 = 3 (within 0.0005), 2 = 5 = (3, 0) of the short one, 4 empty.
    EXPECT_EQ(conta, 4);
    EXPECT_TRUE(stessiVettori(L.vettori(l), {{1, 2.0005}, {3, 0}}));
    std::vector<std::int32_t> ids;
    for (const VistaCombinazione c : l.combinazioni())
        ids.push_back(c.id());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 6}));
    EXPECT_TRUE(l.verificaCoerenza());
}
