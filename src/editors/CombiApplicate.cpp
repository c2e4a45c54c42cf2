#include "editors/CombiApplicate.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "editors/GrigliaValoriCaratt.h"
#include "model/ModelloLavoro.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <cmath>
#include <unordered_set>

namespace {

// A cell that holds a number: the whole text converts and is not empty.
bool cellaNumero(const std::string &testo, double &v) { return !testo.empty() && leggiReale(testo, v); }

} // namespace

std::string conFineRigaWindows(std::string_view testo)
{
    std::string out;
    out.reserve(testo.size() + testo.size() / 16);
    for (char c : testo) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

CombiApplicate::CombiApplicate(std::int32_t metodo, std::int32_t formulaSismica)
    : m_metodo(metodo), m_formulaSismica(formulaSismica)
{
    for (GrigliaTesti &g : griglie) {
        g.righeFisse = 1;
        g.colonneFisse = 2;
    }
}

bool CombiApplicate::tensioniAmmissibili() const { return m_metodo == TENSIONI_AMMISSIBILI; }

bool CombiApplicate::mostrata(int griglia) const
{
    return paginaMostrata(griglia, tensioniAmmissibili(), m_formulaSismica);
}

void CombiApplicate::riempi(const GrigliaValoriCaratt &valori, const DatiCombiGlob &dati, const IndiciSisma &indici,
                            bool torsioneSeparata, int n, int s, int decimali)
{
    numCaratt = n;
    numSezioni = s;
    numDecimali = decimali;
    for (int g = 0; g < kNumeroGriglie; ++g) {
        const GestCombinazioni2 &lista = dati.lista(listaPagina(g));
        conta[std::size_t(g)] = lista.contaElementi();
        valori.applicaCombinazioni(griglie[std::size_t(g)], lista, s, n, decimali, indici, torsioneSeparata);
    }
}

double CombiApplicate::numero(int griglia, int r, int c) const
{
    const GrigliaTesti &g = griglie[std::size_t(griglia)];
    if (r < 0 || c < 0 || r >= g.righe || c >= g.colonne)
        return 0.0;
    return leggiNumero(g.cella(r, c));
}

void CombiApplicate::azzeraIdentiche(int griglia)
{
    GrigliaTesti &g = griglie[std::size_t(griglia)];
    const int n = numCaratt;
    const int k = conta[std::size_t(griglia)];
    std::vector<double> righe(std::size_t(k) * std::size_t(std::max(n, 0)));
    for (int s = 0; s < numSezioni; ++s) {
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < n; ++j)
                righe[std::size_t(i) * std::size_t(n) + std::size_t(j)] = numero(griglia, riga(griglia, s, i), j + 2);
        // From the last row back: a row is a repeat when a later one has
        // the same numbers. The rows seen are kept by their bytes (0 and
        // -0 alike, as == has them); a row holding NaN equals none.
        std::unordered_set<std::string> viste;
        std::vector<bool> ripetuta(std::size_t(k), false);
        for (int i = k - 1; i >= 0; --i) {
            std::string chiave;
            bool confrontabile = true;
            for (int j = 0; j < n; ++j) {
                double v = righe[std::size_t(i) * std::size_t(n) + std::size_t(j)];
                if (std::isnan(v))
                    confrontabile = false;
                if (v == 0.0)
                    v = 0.0;
                chiave.append(reinterpret_cast<const char *>(&v), sizeof v);
            }
            if (!confrontabile)
                continue;
            ripetuta[std::size_t(i)] = !viste.insert(std::move(chiave)).second;
        }
        for (int i = 0; i < k; ++i) {
            const int r = riga(griglia, s, i);
            if (r >= g.righe)
                continue;
            for (int j = 0; j < n && j + 2 < g.colonne; ++j)
                g.cella(r, j + 2) = ripetuta[std::size_t(i)]
                                        ? std::string("0")
                                        : formattaReale(righe[std::size_t(i) * std::size_t(n) + std::size_t(j)],
                                                        numDecimali);
        }
    }
}

void CombiApplicate::azzeraTutteIdentiche()
{
    for (int g = 0; g < kNumeroGriglie; ++g) {
        const bool sempre = g == GRIGLIA_SLU || g == GRIGLIA_FREQUENTI || g == GRIGLIA_QUASI_PERMANENTI ||
                            g == GRIGLIA_RARE;
        if ((sempre || mostrata(g)) && conta[std::size_t(g)] > 0)
            azzeraIdentiche(g);
    }
}

std::vector<int> CombiApplicate::griglieEsportate() const
{
    std::vector<int> g{GRIGLIA_SLU, GRIGLIA_FREQUENTI, GRIGLIA_QUASI_PERMANENTI, GRIGLIA_RARE};
    if (mostrata(GRIGLIA_SLD))
        g.push_back(GRIGLIA_SLD);
    if (mostrata(GRIGLIA_ECCEZIONALI))
        g.push_back(GRIGLIA_ECCEZIONALI);
    return g;
}

std::string CombiApplicate::testoTestoStato(int griglia, const char *nome) const
{
    const GrigliaTesti &g = griglie[std::size_t(griglia)];
    const int passo = conta[std::size_t(griglia)] + 1;
    std::string out = formatta("%s\n", nome);
    out += formatta("Sezione %3d\n", 1);
    for (int r = 1; r < g.righe; ++r) {
        // The empty row between two sections heads the next one.
        if (r % passo == 0) {
            out += formatta("\nSezione %3d", r / passo + 1);
        } else {
            for (int c = 2; c < g.colonne; ++c) {
                double v = 0.0;
                if (cellaNumero(g.cella(r, c), v))
                    out += formatta("%14.*f", numDecimali, v);
                else
                    out += formatta("%14s", g.cella(r, c));
            }
        }
        out += "\n";
    }
    out += "\n\n";
    return out;
}

std::string CombiApplicate::testoTesto() const
{
    std::string out;
    for (int g : griglieEsportate())
        out += testoTestoStato(g, nomePagina(g));
    return out;
}

std::string CombiApplicate::testoMgx(int sezione) const
{
    std::string out = formatta("%7d  %s", numCaratt, testoStringa(20520));
    struct Blocco
    {
        int griglia;
        std::uint16_t titolo;
    };
    std::vector<Blocco> blocchi;
    if (tensioniAmmissibili())
        blocchi = {{GRIGLIA_SLU, 20413}};
    else
        blocchi = {{GRIGLIA_SLU, 20414}, {GRIGLIA_RARE, 20415}, {GRIGLIA_FREQUENTI, 20416},
                   {GRIGLIA_QUASI_PERMANENTI, 20417}};
    const int prima = sezione > 0 ? sezione - 1 : 0;
    const int ultima = sezione > 0 ? sezione : numSezioni;
    for (const Blocco &b : blocchi) {
        const int k = conta[std::size_t(b.griglia)];
        out += formatta("\n%7d  %s", k * (ultima - prima), testoStringa(b.titolo));
        for (int s = prima; s < ultima; ++s) {
            for (int i = 0; i < k; ++i) {
                out += "\n";
                for (int j = 0; j < numCaratt; ++j)
                    out += formatta("  %12.*f", numDecimali, numero(b.griglia, riga(b.griglia, s, i), j + 2));
            }
        }
    }
    return out;
}

FoglioXml CombiApplicate::foglioXml(int griglia, const char *nome) const
{
    // The sheet reads the grid's texts when it is written.
    const GrigliaTesti *g = &griglie[std::size_t(griglia)];
    FoglioXml f;
    f.nome = nome;
    f.colonne = std::max(g->colonne - 2, 0);
    f.righe = std::max(g->righe - 1, 0);
    const int decimali = numDecimali;
    f.cella = [g, decimali](int riga, int colonna) {
        double v = 0.0;
        if (cellaNumero(g->cella(riga + 1, colonna + 2), v))
            return CellaXml::numero(v, decimali);
        return CellaXml::vuota();
    };
    return f;
}

std::vector<FoglioXml> CombiApplicate::fogliXml() const
{
    std::vector<FoglioXml> f;
    for (int g : griglieEsportate())
        f.push_back(foglioXml(g, nomePagina(g)));
    return f;
}

CombinazioniApplicate CombiApplicate::contenutoFile() const
{
    CombinazioniApplicate c;
    c.numCaratt = numCaratt;
    c.numSezioni = numSezioni;
    // The blocks in the file's order, each from the grid of its list.
    for (int lista : blocchiCombinazioniApplicate(m_metodo, m_formulaSismica)) {
        const int g = paginaLista(lista);
        BloccoApplicate b;
        b.conta = conta[std::size_t(g)];
        b.valori.reserve(std::size_t(b.conta) * std::size_t(std::max(numSezioni, 0)) *
                         std::size_t(std::max(numCaratt, 0)));
        for (int s = 0; s < numSezioni; ++s)
            for (int k = 0; k < b.conta; ++k)
                for (int j = 0; j < numCaratt; ++j)
                    b.valori.push_back(numero(g, riga(g, s, k), j + 2));
        c.blocchi.push_back(std::move(b));
    }
    return c;
}

std::unique_ptr<CombiApplicate> creaCombiApplicate(const GrigliaValoriCaratt &valori, ModelloLavoro &modello,
                                                   const ContestoLavoro &contesto, int n, int s, int decimali)
{
    const std::int32_t metodo = modello.combinazioni.metodo();
    auto c = std::make_unique<CombiApplicate>(metodo, contesto.getFormulaSismica());
    const IndiciSisma indici = indiciSismaLavoro(modello.condizioni, metodo, contesto.getFormulaSismica());
    const bool opzione = contesto.opzioni.coeffTorsione != 0;
    const bool torsioneNeiCoeff = torsioneNeiCoefficienti(modello.combinazioni.modoTorsioneListe(), opzione);
    if ((indici.etx != 0 || indici.ety != 0) && torsioneNeiCoeff != opzione)
        msgAttenzione("Le combinazioni del lavoro sono state create con l'opzione \"Calcola i coefficienti anche per "
                      "Etx e Ety\" %s, che ora è %s: vengono applicate come sono state create (%s).",
                      testoOpzioneTorsione(torsioneNeiCoeff), testoOpzioneTorsione(opzione),
                      torsioneNeiCoeff ? "la torsione sismica è data dai coefficienti di Etx ed Ety"
                                       : "Etx ed Ety si sommano a Ex ed Ey nel modo più sfavorevole");
    c->riempi(valori, modello.combinazioni, indici, torsioneNeiCoeff, n, s, decimali);
    c->origine = origineApplicate(modello.combinazioni, valori.valori({}, {}, n, s, decimali),
                                  contesto.getFormulaSismica());
    return c;
}
