// The generator against a plain, literal reading of its rules, on many small
// random jobs: every code, method and seismic variant, every kind of load
// (also a type with no kind), random flags, contemporaneity, options and
// passes. The reading below follows the rules step by step with no
// shortcut: each new combination appended in creation order, the
// contemporaneity scan restarted from the head after every split, the G1/G2
// rule restarted after every removal, every combination compared with every
// later one. Its only inputs besides the rules are the factors of the load
// types, so a fault in the faster code shows as a different list.
#include "LavoroGenerazione.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Mirrors the factors the generator reads from a load type; kind -1 stands for a type with no
// kind, and sotto stays -1 except for kind 4, the only kind treated as variable below.
struct TipoRif
{
    int kind = -1;
    int sotto = -1;
    double fStr = 0, uStr = 0, fEqu = 0, uEqu = 0, fGeo = 0, uGeo = 0;
    double psi0 = 0, psi1 = 0, psi2 = 0, psi2s = 0;
    double gESlu = 1, gESle = 1, fSle = 0, uSle = 1;
};

// One combination: c holds a coefficient per condition, f is 1 where the favourable branch set
// that coefficient, and sismica is filled only by marca.
struct Comb
{
    std::vector<double> c;
    std::vector<int> f;
    int sismica = 0;
};
using Lista = std::vector<Comb>;

// The literal generator; genera runs it from the fields below, which confrontaCasuali sets to the
// same job it gives LavoroGenerazione.
struct Riferimento
{
    int n = 0;
    std::vector<TipoRif> tipi;
    FlagCondizioni flag{};
    MatriceContemporaneita mat{};
    int normativa = 3, formula = 7, metodo = 1;
    bool annulla = false, ometti = false, g1g2 = false, torsione = false;
    double gamma = 1.0;

    int K(int p) const { return tipi[std::size_t(p)].kind; }

    // gammaE, gamma favourable, gamma unfavourable, psi.
    void fattori(int leader, int p, int code, int slu, bool vento, double &E, double &F, double &U, double &P) const
    {
        const TipoRif &t = tipi[std::size_t(p)];
        // Codes outside the switch, such as the SLD code 4, leave every factor at 1.
        E = F = U = P = 1.0;
        const bool var = t.kind == 4;
        const bool guida = p == leader;
        switch (code) {
        case 0:
            if (normativa == 1)
                E = t.gESlu;
            if (slu == 0) {
                F = t.fStr;
                U = t.uStr;
            } else if (slu == 1) {
                F = t.fEqu;
                U = t.uEqu;
            } else if (slu == 2) {
                F = t.fGeo;
                U = t.uGeo;
            }
            if (var)
                P = guida ? 1.0 : (t.sotto == 1 && vento ? 0.0 : t.psi0);
            break;
        case 1:
        case 2:
        case 3:
        case 5:
            if (normativa == 1) {
                E = t.gESle;
                F = t.fSle;
                U = t.uSle;
            } else {
                // Outside normativa 1 the unfavourable factor stays 1 and the favourable one is 0
                // only for variables and for a kind 1 type whose fStr is 0.
                F = (var || (t.kind == 1 && t.fStr == 0.0)) ? 0.0 : 1.0;
            }
            if (var) {
                if (code == 1)
                    P = guida ? 1.0 : t.psi0;
                else if (code == 2)
                    P = guida ? t.psi1 : t.psi2;
                else
                    P = t.psi2;
            }
            break;
        case 6:
            // Under allowable stresses a kind 1 type loses its favourable factor only when ometti
            // is set.
            F = (var || (t.kind == 1 && ometti)) ? 0.0 : 1.0;
            if (var)
                P = guida ? 1.0 : t.psi0;
            // The seismic combinations of allowable stresses leave wind out
            // (the generation dialog's note).
            if (var && vento && t.sotto == 1)
                P = 0.0;
            break;
        default:
            break;
        }
    }

    // Appends a combination that copies positions below p from padre (skipping kind 4 positions
    // when azzera), sets p to v with flag fav, and leaves later positions at 0 for the recursion
    // to fill; returns its index.
    std::size_t nuova(Lista &l, long padre, int p, double v, int fav, bool azzera) const
    {
        Comb c{std::vector<double>(std::size_t(n), 0.0), std::vector<int>(std::size_t(n), 0)};
        if (padre >= 0)
            for (int i = 0; i < p; ++i) {
                if (azzera && K(i) == 4)
                    continue;
                c.c[std::size_t(i)] = l[std::size_t(padre)].c[std::size_t(i)];
                c.f[std::size_t(i)] = l[std::size_t(padre)].f[std::size_t(i)];
            }
        c.c[std::size_t(p)] = v;
        c.f[std::size_t(p)] = fav;
        l.push_back(c);
        return l.size() - 1;
    }

    // Depth-first tree over conditions p = last+1 .. n-1 for one leader; cur is the combination
    // being filled, zv forces later variables to 0, and code and slu choose the factors.
    void statica(int leader, int last, int slu, bool vento, Lista &l, long cur, bool zv, bool acc, int code) const
    {
        if (last >= n - 1)
            return;
        const int p = last + 1;
        const FlagCondizione &fl = flag[std::size_t(p)];
        double val = fl.attiva ? 1.0 : 0.0;
        const int k = K(p);
        // Kinds other than 0, 1, 2, 4, and 3 in the accidental pass, take 0 here, so seismic kinds
        // never enter static combinations.
        if (!(k == 0 || k == 1 || k == 2 || k == 4 || (k == 3 && acc)))
            val = 0.0;
        if (k == 4 && zv)
            val = 0.0;
        if (val != 0.0) {
            double E, F, U, P;
            fattori(leader, p, code, slu, vento, E, F, U, P);
            // With E 1, U 1.5 and P 0.7 the unfavourable value is 1.05; a favourable factor of 0
            // makes fv 0.
            const double u = E * U * P, fv = E * F * P;
            long c1 = cur;
            // Only the first position meets an empty tree, so it creates the first combination;
            // later positions always receive an existing one.
            if (cur < 0) {
                c1 = long(nuova(l, -1, p, u, 0, false));
            } else {
                // The first branch writes into the current combination in place, so a condition
                // with no flags adds nothing; each flag adds copies made from cur, whose positions
                // below p the deeper calls never touch.
                l[std::size_t(cur)].c[std::size_t(p)] = u;
                l[std::size_t(cur)].f[std::size_t(p)] = 0;
            }
            statica(leader, p, slu, vento, l, c1, zv, acc, code);
            // With both flags set the branches come in the order +u, -u, +fv, -fv, each explored
            // fully before the next is appended.
            if (fl.cambioSegno)
                statica(leader, p, slu, vento, l, long(nuova(l, cur, p, -u, 0, false)), zv, acc, code);
            if (fl.favSfav) {
                bool z = zv;
                // When the leading variable takes a favourable factor of 0 and annulla is set,
                // that branch drops every other variable: the copy skips those already written and
                // zv zeroes those still to come.
                if (F == 0.0 && p == leader && K(leader) == 4 && annulla)
                    z = true;
                statica(leader, p, slu, vento, l, long(nuova(l, cur, p, fv, 1, z)), z, acc, code);
                if (fl.cambioSegno)
                    statica(leader, p, slu, vento, l, long(nuova(l, cur, p, -fv, 1, z)), z, acc, code);
            }
        } else {
            // An inactive or excluded condition gets 0 and a single branch.
            long c = cur;
            if (cur < 0)
                c = long(nuova(l, -1, p, 0.0, 0, false));
            else
                l[std::size_t(cur)].c[std::size_t(p)] = 0.0;
            statica(leader, p, slu, vento, l, c, zv, acc, code);
        }
    }

    // Leaders are every active kind 4 condition; with none, the first active condition of kind 0,
    // 1, 2 (or 3 in the accidental pass) leads alone; with no leader the stage stays empty.
    void statiche(int slu, bool vento, bool acc, Lista &stage, int code) const
    {
        std::vector<int> guide;
        for (int p = 0; p < n; ++p)
            if (flag[std::size_t(p)].attiva && K(p) == 4)
                guide.push_back(p);
        if (guide.empty())
            for (int p = 0; p < n; ++p)
                if (flag[std::size_t(p)].attiva && (K(p) == 0 || K(p) == 1 || K(p) == 2 || (acc && K(p) == 3))) {
                    guide.push_back(p);
                    break;
                }
        for (int g : guide) {
            Lista l;
            statica(g, -1, slu, vento, l, -1, false, acc, code);
            // Each leader's tree is appended whole, in creation order, before the next leader's.
            for (const Comb &c : l)
                stage.push_back({c.c, c.f, 0});
        }
    }

    // Seismic tree, built like statica but with fixed values and no favourable flag; lead is the
    // seismic kind 5, 6 or 7 taking gamma.
    void sismica(int last, Lista &l, long cur, int lead) const
    {
        if (last >= n - 1)
            return;
        const int p = last + 1;
        const FlagCondizione &fl = flag[std::size_t(p)];
        double val = fl.attiva ? 1.0 : 0.0;
        const int k = K(p);
        const TipoRif &t = tipi[std::size_t(p)];
        // An accidental action stays out of seismic combinations; so does a
        // condition without a load kind (the program never gives it 1.0).
        if (k == 3 || k < 0 || k > 9)
            val = 0.0;
        auto scrivi = [&](double v) {
            if (cur < 0)
                return long(nuova(l, -1, p, v, 0, false));
            l[std::size_t(cur)].c[std::size_t(p)] = v;
            l[std::size_t(cur)].f[std::size_t(p)] = 0;
            return cur;
        };
        if (val != 0.0) {
            switch (k) {
            case 4:
                // Variables take psi2 under normativa 2 or 3 and psi2s otherwise.
                val = (normativa == 2 || normativa == 3) ? t.psi2 : t.psi2s;
                break;
            case 0:
            case 1:
            case 2:
                val = 1.0;
                break;
            case 5:
            case 6:
            case 7:
                // With gamma 1.2 and lead 5, a kind 5 condition takes 1.2 and kinds 6 and 7 take
                // 0.36.
                val = k == lead ? gamma : 0.3 * gamma;
                break;
            case 8:
                // Kinds 8 and 9 enter only with torsione and follow the lead kinds 5 and 6
                // respectively; under lead 7 they take 0.3 gamma.
                val = !torsione ? 0.0 : lead == 5 ? gamma : 0.3 * gamma;
                break;
            case 9:
                val = !torsione ? 0.0 : lead == 6 ? gamma : 0.3 * gamma;
                break;
            default:
                break;
            }
            sismica(p, l, scrivi(val), lead);
            if (fl.cambioSegno)
                sismica(p, l, long(nuova(l, cur, p, -val, 0, false)), lead);
            // With ometti, a variable or a kind 1 type whose fStr is 0 and that has favSfav also
            // gets a branch with 0.
            if (fl.favSfav && ometti && (k == 4 || (k == 1 && t.fStr == 0.0)))
                sismica(p, l, long(nuova(l, cur, p, 0.0, 0, false)), lead);
        } else {
            sismica(p, l, scrivi(0.0), lead);
        }
    }

    // First condition of the kind, or -1; only that condition decides whether its kind leads.
    int primo(int kind) const
    {
        for (int p = 0; p < n; ++p)
            if (K(p) == kind)
                return p;
        return -1;
    }

    void sismiche(Lista &l) const
    {
        // One tree per seismic lead whose first condition is active, appended in the order 5, 6,
        // 7.
        for (int lead : {5, 6, 7}) {
            const int p = primo(lead);
            if (p >= 0 && flag[std::size_t(p)].attiva)
                sismica(-1, l, -1, lead);
        }
    }

    // Takes the SLU static combinations with vento set and, for leads 5 and 6, copies them all
    // with gamma (and -gamma when cambioSegno) at the first condition of that kind: ten static
    // combinations with both leads active and signed give forty.
    void sismicheDM96(Lista &stage, int code) const
    {
        Lista tmp;
        statiche(0, true, false, tmp, code);
        for (int lead : {5, 6}) {
            const int p = primo(lead);
            if (p < 0 || !flag[std::size_t(p)].attiva)
                continue;
            auto metti = [&](double v) {
                for (Comb &c : tmp)
                    c.c[std::size_t(p)] = v;
            };
            auto copia = [&] {
                for (const Comb &c : tmp)
                    stage.push_back({c.c, c.f, 0});
            };
            metti(gamma);
            copia();
            if (flag[std::size_t(p)].cambioSegno) {
                metti(-gamma);
                copia();
            }
            // Reset so the copies of lead 6 do not carry the value of lead 5.
            metti(0.0);
        }
    }

    // Splits every combination holding two active nonzero conditions i < j with mat[i][j] 0: the
    // copy keeps i and is appended, the original keeps j; the scan restarts from the head after
    // each split and reads only the upper triangle.
    void contemporaneita(Lista &l) const
    {
        bool cambiato = true;
        while (cambiato) {
            cambiato = false;
            for (std::size_t ci = 0; ci < l.size() && !cambiato; ++ci)
                for (int i = 0; i < n && !cambiato; ++i) {
                    if (!flag[std::size_t(i)].attiva || l[ci].c[std::size_t(i)] == 0.0)
                        continue;
                    for (int j = i + 1; j < n && !cambiato; ++j)
                        if (flag[std::size_t(j)].attiva && l[ci].c[std::size_t(j)] != 0.0 &&
                            mat[std::size_t(i)][std::size_t(j)] == 0) {
                            Comb copia = l[ci];
                            copia.c[std::size_t(j)] = 0.0;
                            l[ci].c[std::size_t(i)] = 0.0;
                            l.push_back(copia);
                            cambiato = true;
                        }
                }
        }
        // With g1g2, any combination where two active conditions of kind 0 or 1 disagree on the
        // favourable flag is dropped, again restarting after each removal.
        if (!g1g2)
            return;
        cambiato = true;
        while (cambiato) {
            cambiato = false;
            for (std::size_t ci = 0; ci < l.size() && !cambiato; ++ci)
                for (int i = 0; i < n && !cambiato; ++i)
                    for (int j = i + 1; j < n && !cambiato; ++j)
                        if (flag[std::size_t(i)].attiva && flag[std::size_t(j)].attiva && (K(i) == 0 || K(i) == 1) &&
                            (K(j) == 0 || K(j) == 1) && l[ci].f[std::size_t(i)] != l[ci].f[std::size_t(j)]) {
                            l.erase(l.begin() + long(ci));
                            cambiato = true;
                        }
        }
    }

    // A combination goes when some later one matches it within 0.001 in every coefficient, so the
    // last of a duplicate group stays, or when all its coefficients are within 0.001 of 0; returns
    // how many went.
    int elimina(Lista &l) const
    {
        std::vector<int> via(l.size(), 0);
        for (std::size_t a = 0; a < l.size(); ++a) {
            for (std::size_t b = a + 1; b < l.size() && !via[a]; ++b) {
                bool uguali = true;
                for (int k = 0; k < n; ++k)
                    if (!(std::fabs(l[a].c[std::size_t(k)] - l[b].c[std::size_t(k)]) <= 0.001))
                        uguali = false;
                via[a] = uguali;
            }
            if (!via[a]) {
                bool nulla = true;
                for (int k = 0; k < n; ++k)
                    if (!(std::fabs(l[a].c[std::size_t(k)]) <= 0.001))
                        nulla = false;
                via[a] = nulla;
            }
        }
        Lista resto;
        int conta = 0;
        for (std::size_t a = 0; a < l.size(); ++a) {
            if (via[a])
                ++conta;
            else
                resto.push_back(l[a]);
        }
        l = resto;
        return conta;
    }

    // A combination is seismic when any condition of kind 5 to 9 is nonzero in it.
    void marca(Lista &l) const
    {
        for (Comb &c : l) {
            c.sismica = 0;
            for (int k = 0; k < n; ++k)
                if (c.c[std::size_t(k)] != 0.0 && K(k) >= 5 && K(k) <= 9)
                    c.sismica = 1;
        }
    }

    // Targets in the order SLU, rare, quasi-permanent, frequent, SLD,
    // accidental; returns the removed count.
    int genera(const PassiGenerazione &s, std::array<Lista, 6> &t) const
    {
        // Allowable stresses reuse the SLU passes with code 6.
        const int codiceSlu = metodo == 1 ? 0 : 6;
        int tolte = 0;
        // Contemporaneity works on the new stage alone, while the duplicate search runs on the
        // whole target, so a combination equal to one from an earlier pass into the same list is
        // removed too.
        auto posta = [&](Lista &stage, Lista &target) {
            contemporaneita(stage);
            for (const Comb &c : stage)
                target.push_back({c.c, c.f, 0});
            tolte += elimina(target);
        };
        struct P
        {
            bool scelto;
            int tipo; // 0 static, 1 seismic, 2 SLD
            int code, slu;
            bool acc;
            int target;
        };
        // Passes run in this fixed order; frequent fills target 3 before quasi-permanent fills
        // target 2.
        const P passi[] = {
            {s.str, 0, codiceSlu, 0, false, 0},       {s.equ, 0, codiceSlu, 1, false, 0},
            {s.geo, 0, codiceSlu, 2, false, 0},       {s.sismica, 1, codiceSlu, -1, false, 0},
            {s.eccezionale, 0, 5, 0, true, 5},        {s.rara, 0, 1, -1, false, 1},
            {s.frequente, 0, 2, -1, false, 3},        {s.quasiPermanente, 0, 3, -1, false, 2},
            {s.sld, 2, 4, -1, false, 4},
        };
        for (const P &p : passi) {
            if (!p.scelto)
                continue;
            Lista stage;
            if (p.tipo == 0)
                statiche(p.slu, false, p.acc, stage, p.code);
            else if (p.tipo == 1 && (p.code == 6 || formula == 0))
                sismicheDM96(stage, p.code);
            else
                sismiche(stage);
            posta(stage, t[std::size_t(p.target)]);
            // Marking covers the whole SLU list after the seismic pass and the SLD list after its
            // pass; the other lists keep 0.
            if (p.tipo == 1)
                marca(t[0]);
            if (p.tipo == 2)
                marca(t[4]);
        }
        return tolte;
    }
};

} // namespace

namespace {

// `casi` random jobs drawn from `seme`; how many combinations were compared.
int confrontaCasuali(unsigned seme, int casi)
{
    std::mt19937 rng(seme);
    auto uno = [&](int k) { return int(rng() % unsigned(k)); };
    auto scegli = [&](std::initializer_list<double> v) { return *(v.begin() + uno(int(v.size()))); };
    // 12 is a kind the reference treats as none, along with -1.
    const int kinds[] = {-1, 0, 0, 1, 1, 2, 3, 4, 4, 4, 4, 5, 6, 7, 8, 9, 12};
    int confrontati = 0;
    for (int caso = 0; caso < casi; ++caso) {
        Riferimento r;
        r.metodo = uno(4) == 0 ? 0 : 1;
        r.normativa = uno(4);
        r.formula = r.normativa == 0 ? uno(2) : r.normativa == 1 ? 1 : r.normativa == 2 ? 2 : 7;
        // Allowable stresses override the drawn code and formula with 0.
        if (r.metodo == 0)
            r.normativa = r.formula = 0; // as the dialog runs allowable stresses
        r.annulla = uno(2);
        r.ometti = uno(2);
        r.g1g2 = uno(2);
        r.torsione = uno(2);
        r.gamma = scegli({1.0, 1.5, 1.2});
        r.n = 1 + uno(5);
        // Every pair starts contemporaneous; each cell is then excluded with chance 1 in 8.
        r.mat = matriceTutteContemporanee();
        for (int i = 0; i < r.n; ++i) {
            TipoRif t;
            t.kind = kinds[uno(int(std::size(kinds)))];
            t.sotto = t.kind == 4 ? uno(3) : -1;
            t.fStr = scegli({0.0, 0.8, 1.0});
            t.uStr = scegli({1.3, 1.5});
            t.fEqu = scegli({0.0, 0.9});
            t.uEqu = scegli({1.1, 1.5});
            t.fGeo = scegli({0.0, 1.0});
            t.uGeo = scegli({1.0, 1.3});
            t.psi0 = scegli({0.0, 0.6, 0.7});
            t.psi1 = scegli({0.2, 0.5});
            t.psi2 = scegli({0.0, 0.3});
            t.psi2s = scegli({0.1, 0.25});
            t.gESlu = scegli({1.0, 1.1});
            t.gESle = scegli({1.0, 1.2});
            t.fSle = scegli({0.0, 0.9});
            t.uSle = scegli({1.0, 1.1});
            r.tipi.push_back(t);
            // Active with chance 4 in 5; favSfav and cambioSegno each with chance 1 in 2.
            r.flag[std::size_t(i)] = {std::uint8_t(uno(5) != 0), std::uint8_t(uno(2)), std::uint8_t(uno(2))};
            for (int j = 0; j < r.n; ++j)
                if (uno(8) == 0)
                    r.mat[std::size_t(i)][std::size_t(j)] = 0;
        }
        PassiGenerazione s;
        s.str = uno(2);
        s.equ = uno(3) == 0;
        s.geo = uno(3) == 0;
        s.sismica = uno(2);
        s.eccezionale = uno(2);
        s.rara = uno(2);
        s.frequente = uno(2);
        s.quasiPermanente = uno(2);
        s.sld = uno(2);

        LavoroGenerazione L(r.normativa, r.formula, r.metodo);
        {
            ParametriLavoro nuoviParametri = L.p.contesto.parametri();
            nuoviParametri.opzioneAnnullaVariabili = r.annulla;
            nuoviParametri.opzioneOmettiFavorevoli = r.ometti;
            nuoviParametri.opzioneG1G2Insieme = r.g1g2;
            L.p.contesto.impostaParametri(nuoviParametri);
        }
        {
            OpzioniProgramma nuoveOpzioni = L.p.contesto.opzioni();
            nuoveOpzioni.coeffTorsione = r.torsione;
            nuoveOpzioni.limiteCombinazioni = 1000000;
            L.p.contesto.impostaOpzioni(nuoveOpzioni);
        }
        L.matrice = r.mat;
        for (int i = 0; i < r.n; ++i) {
            const TipoRif &t = r.tipi[std::size_t(i)];
            const std::string nome = "T" + std::to_string(i);
            L.tipo(nome.c_str(), t.kind,
                   {.fStr = t.fStr, .uStr = t.uStr, .fEqu = t.fEqu, .uEqu = t.uEqu, .fGeo = t.fGeo, .uGeo = t.uGeo,
                    .psi0 = t.psi0, .psi1 = t.psi1, .psi2 = t.psi2, .psi2s = t.psi2s, .gESlu = t.gESlu,
                    .gESle = t.gESle, .fSle = t.fSle, .uSle = t.uSle, .sotto = t.sotto});
            const FlagCondizione &f = r.flag[std::size_t(i)];
            L.condizione(("C" + std::to_string(i)).c_str(), nome.c_str(), f.attiva, f.favSfav, f.cambioSegno);
        }
        std::array<Lista, 6> attese;
        // The reference fills its own six lists and count before the generator runs on the same
        // job.
        const int tolteAttese = r.genera(s, attese);
        bool esito = false;
        const std::int32_t tolte = L.genera(s, 1.0 * r.gamma, &esito);
        EXPECT_TRUE(esito);

        std::ostringstream descr;
        descr << "seed " << seme << " case " << caso << " metodo " << r.metodo << " normativa " << r.normativa << " formula " << r.formula
              << " annulla " << r.annulla << " ometti " << r.ometti << " g1g2 " << r.g1g2 << " torsione "
              << r.torsione << " gamma " << r.gamma << "\n";
        for (int i = 0; i < r.n; ++i) {
            const FlagCondizione &f = r.flag[std::size_t(i)];
            descr << "  " << i << ": kind " << r.tipi[std::size_t(i)].kind << " sotto " << r.tipi[std::size_t(i)].sotto
                  << " flags " << int(f.attiva) << int(f.favSfav) << int(f.cambioSegno) << " excluded with:";
            for (int j = 0; j < r.n; ++j)
                if (r.mat[std::size_t(i)][std::size_t(j)] == 0)
                    descr << " " << j;
            descr << "\n";
        }
        SCOPED_TRACE(descr.str());
        EXPECT_EQ(tolte, tolteAttese);
        const GestCombinazioni2 *liste[] = {&L.slu, &L.rara, &L.quasiPermanente, &L.frequente, &L.sld, &L.eccezionale};
        for (std::size_t t = 0; t < 6; ++t) {
            Vettori v;
            std::vector<int> sism;
            for (const Comb &c : attese[t]) {
                v.push_back(c.c);
                sism.push_back(c.sismica);
            }
            // Only the coefficient vectors are compared here; seismic marks are checked just for
            // SLU and SLD, the only lists marca touches.
            EXPECT_TRUE(stessiVettori(L.vettori(*liste[t]), v)) << "list " << t;
            if (t == 0 || t == 4) {
                EXPECT_EQ(LavoroGenerazione::sismiche(*liste[t]), sism) << "list " << t;
            }
            confrontati += int(v.size());
        }
        // With the ceiling at 1000000 these small jobs must raise no message or question.
        EXPECT_TRUE(L.msg.messaggi.empty());
        // Stops at the first failing case so one job's description is reported rather than
        // hundreds.
        if (::testing::Test::HasFailure())
            break;
    }
    return confrontati;
}

} // namespace

TEST(GenerazioneRiferimento, RandomJobsAgainstALiteralReading)
{
    // A fixed seed over 400 jobs; more than 1000 compared combinations shows the jobs are not
    // mostly empty.
    EXPECT_GT(confrontaCasuali(20240611, 400), 1000);
}

// Jobs no one chose: a new seed at every run (told when a case fails).
TEST(GenerazioneRiferimento, JobsOfANewSeedAtEveryRun)
{
    // The seed is printed with any failure so the job can be reproduced with confrontaCasuali.
    const unsigned seme = std::random_device{}();
    EXPECT_GT(confrontaCasuali(seme, 150), 0) << "seed " << seme;
}
