/*
 * Builds a job and lets each test add load types with tipo and conditions with condizione, then
 * run genera, which fills the six target lists built in the constructor. The flag array is filled
 * by position as conditions are added, so conditions go in before genera and in the order their
 * flags should follow. vettori, sismiche and domande read the results back. stessiVettori compares
 * a table of coefficients with its expected values and, on failure, prints both with testoVettori.
 */
#pragma once
// A job for the generation tests: load types with the factors each test
// states, load conditions with their generation flags, the editor's six
// working lists as targets, messages recorded and questions scripted.

#include "ContestoProva.h"
#include "model/ModelloLavoro.h"
#include "support/MessaggiRegistrati.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// The factors of a load type; what a test leaves out is 0 (gammaE 1 and
// the unfavourable SLE factor 1, as a new load type has them).
struct Fattori
{
    double fStr = 0, uStr = 0, fEqu = 0, uEqu = 0, fGeo = 0, uGeo = 0;
    double psi0 = 0, psi1 = 0, psi2 = 0, psi2s = 0;
    double gESlu = 1, gESle = 1, fSle = 0, uSle = 1;
    std::int32_t sotto = -1;
};

using Vettori = std::vector<std::vector<double>>;

class LavoroGenerazione
{
public:
    // The first target list is the allowable-stress list whenever metodo is not STATI_LIMITE; the
    // other five are the same under either method.
    LavoroGenerazione(std::int32_t normativa, std::int32_t formulaSismica, std::int32_t metodo = STATI_LIMITE)
        : m(p.contesto),
          slu(p.contesto, &m.condizioni, metodo == STATI_LIMITE ? LISTA_SLU : LISTA_TENSIONI_AMMISSIBILI),
          rara(p.contesto, &m.condizioni, LISTA_SLE_RARA),
          quasiPermanente(p.contesto, &m.condizioni, LISTA_SLE_QUASI_PERMANENTE),
          frequente(p.contesto, &m.condizioni, LISTA_SLE_FREQUENTE), sld(p.contesto, &m.condizioni, LISTA_SLD),
          eccezionale(p.contesto, &m.condizioni, LISTA_SLU_ECCEZIONALE)
    {
        {
            // The parameters are copied, changed and set back whole, so fields the test does not
            // name keep the context's values.
            ParametriLavoro nuoviParametri = p.contesto.parametri();
            nuoviParametri.normativa = normativa;
            nuoviParametri.formulaSismica = formulaSismica;
            nuoviParametri.metodo = metodo;
            nuoviParametri.opzioneAnnullaVariabili = 1;
            nuoviParametri.opzioneOmettiFavorevoli = 0;
            nuoviParametri.opzioneG1G2Insieme = 0;
            p.contesto.impostaParametri(nuoviParametri);
        }
        {
            OpzioniProgramma nuoveOpzioni = p.contesto.opzioni();
            nuoveOpzioni.coeffTorsione = 0;
            nuoveOpzioni.limiteCombinazioni = 5000;
            p.contesto.impostaOpzioni(nuoveOpzioni);
        }
        // The combinations get the same method as the parameters, so both hold one value.
        m.combinazioni.setMetodo(metodo);
        matrice = matriceTutteContemporanee();
    }

    TipoCondiz &tipo(const char *nome, std::int32_t tipoCarico, const Fattori &f = {})
    {
        auto t = m.tipologie.nuovoTipo();
        // The ID is taken from the count before insertion, so the first type gets ID 1, the second
        // ID 2, and so on.
        t->setId(m.tipologie.contaElementi() + 1);
        t->setNome(nome);
        t->tipo = tipoCarico;
        t->sottoTipo = f.sotto;
        t->gammaFavStr = f.fStr;
        t->gammaSfavStr = f.uStr;
        t->gammaFavEqu = f.fEqu;
        t->gammaSfavEqu = f.uEqu;
        t->gammaFavGeo = f.fGeo;
        t->gammaSfavGeo = f.uGeo;
        t->psi0 = f.psi0;
        t->psi1 = f.psi1;
        t->psi2 = f.psi2;
        t->psi2Sismico = f.psi2s;
        t->gammaESlu = f.gESlu;
        t->gammaESle = f.gESle;
        t->gammaFavSle = f.fSle;
        t->gammaSfavSle = f.uSle;
        auto *inserito = static_cast<TipoCondiz *>(m.tipologie.insertEl(std::move(t)));
        EXPECT_NE(inserito, nullptr);
        return *inserito;
    }

    // A condition at the next position, with the flags the dialog passes.
    void condizione(const char *nome, const char *nomeTipo, bool attiva = true, bool favSfav = false,
                    bool cambioSegno = false)
    {
        auto c = m.condizioni.nuovaCondizione();
        // pos is the count before insertion, which is the new condition's zero-based position: the
        // third condition has pos 2 and ID 3.
        const int pos = m.condizioni.contaElementi();
        c->setId(pos + 1);
        c->setNome(nome);
        c->nomeTipo = nomeTipo;
        EXPECT_NE(m.condizioni.insertEl(std::move(c)), nullptr);
        // Only the first kMassimoCondizioniGenerazione conditions get an entry in flag; any later
        // one is still inserted and keeps the zeroed entry from flag{}.
        if (pos < kMassimoCondizioniGenerazione)
            flag[std::size_t(pos)] = {std::uint8_t(attiva), std::uint8_t(favSfav), std::uint8_t(cambioSegno)};
    }

    std::int32_t genera(const PassiGenerazione &passi, double gamma = 1.0, bool *esito = nullptr)
    {
        // Types are resolved here, so a type added after its condition is still found by name.
        m.condizioni.assegnaTipologie();
        // eliminate is returned as generaCombinazioniAuto leaves it; it stays -1 only if the call
        // never sets it.
        std::int32_t eliminate = -1;
        const bool r = m.combinazioni.generaCombinazioniAuto(flag, matrice, gamma, passi, eliminate, slu, rara,
                                                             quasiPermanente, frequente, sld, eccezionale);
        // The boolean result reaches the caller only through esito, and only when a pointer is
        // given.
        if (esito)
            *esito = r;
        return eliminate;
    }

    int n() const { return m.condizioni.contaElementi(); }

    // The first n coefficients of every combination, in list order.
    Vettori vettori(const GestCombinazioni2 &l) const
    {
        // Each row has n() entries, the current number of conditions, whatever the combination
        // holds beyond them.
        Vettori v;
        for (const VistaCombinazione c : l.combinazioni()) {
            std::vector<double> r;
            for (int i = 0; i < n(); ++i)
                r.push_back(c.coeff(i));
            v.push_back(r);
        }
        return v;
    }
    static std::vector<int> sismiche(const GestCombinazioni2 &l)
    {
        std::vector<int> s;
        for (const VistaCombinazione c : l.combinazioni())
            s.push_back(c.sismica());
        return s;
    }
    int domande() const
    {
        int q = 0;
        // A message counts as a question when it is a box whose low four flag bits give the
        // MB_YESNO button set.
        for (const auto &k : msg.messaggi)
            q += k.tipo == MessaggioRegistrato::Box && (k.flags & 0xF) == MB_YESNO;
        return q;
    }

    ContestoProva p;
    MessaggiRegistrati msg;
    ModelloLavoro m;
    FlagCondizioni flag{};
    MatriceContemporaneita matrice;
    GestCombinazioni2 slu, rara, quasiPermanente, frequente, sld, eccezionale;
};

inline std::string testoVettori(const Vettori &v)
{
    std::ostringstream o;
    for (const auto &r : v) {
        o << "  (";
        for (std::size_t i = 0; i < r.size(); ++i)
            o << (i ? ", " : "") << r[i];
        o << ")\n";
    }
    return o.str();
}

// Every coefficient of every combination, in order, within 1e-12 of the
// values derived by hand (the products of the factors carry rounding).
inline ::testing::AssertionResult stessiVettori(const Vettori &ottenuti, const Vettori &attesi)
{
    // A difference in the number of rows or in the length of any row fails at once, and the loops
    // stop at the first mismatch. For example, 1.0 against 1.0 + 1e-13 passes, while 1.0 against
    // 1.0 + 1e-11 fails.
    bool ok = ottenuti.size() == attesi.size();
    for (std::size_t i = 0; ok && i < attesi.size(); ++i) {
        ok = ottenuti[i].size() == attesi[i].size();
        for (std::size_t k = 0; ok && k < attesi[i].size(); ++k)
            ok = std::fabs(ottenuti[i][k] - attesi[i][k]) <= 1e-12;
    }
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got\n" << testoVettori(ottenuti) << "expected\n" << testoVettori(attesi);
}
