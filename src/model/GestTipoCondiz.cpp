/*
 * The load-type list of a job, its library or an archive: the constructor sets its file extension,
 * title and archive texts, and the rest keeps the job's conditions in step with renamed types,
 * counts types by kind or name, adds missing seismic types and builds the texts of the manager's
 * grid. The grid builder and the size calculator each pick the column count (19, 15 or 6) from the
 * method and the code in the job parameters, so the two must agree. Every link to conditions goes
 * through m_condizioni; while it is unset, the assignment methods return empty lists and change
 * nothing.
 */
#include "model/GestTipoCondiz.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/GestCondizioni2.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"

#include <cstdlib>

namespace {

// HTML paragraphs for grid cells; kNonApplicabile fills a cell whose value does not apply to the
// row's kind of load.
constexpr const char *kTestoCentrato = "<P align=\"center\">%s</P>";
const char *const kNonApplicabile = "<P align=\"center\">--</P>";

std::string intestazioneTesto(const char *testo)
{
    return formatta("<P align=\"center\"> <FONT face=\"Arial\" color=\"clred\"><br>%s</FONT></P>", testo);
}

// A factor heading: the Greek letter (Symbol font: "g" gamma, "y" psi), its
// subscript and a second line.
std::string intestazioneFattore(const char *lettera, const char *pedice, const char *riga)
{
    return formatta("<P align=\"center\"> <FONT face=\"Symbol\" color=\"clred\">%s</FONT> <sub><FONT "
                    "face=\"Arial\" color=\"clred\">%s</FONT></sub>  <br><FONT face=\"Arial\" "
                    "color=\"clred\">%s</FONT></P>",
                    lettera, pedice, riga);
}

std::string centrato(const char *testo) { return formatta(kTestoCentrato, testo); }

// Label of a load kind 0 to 9; any other value gives null, and the grid then leaves that cell
// unset instead of failing.
const char *testoTipo(std::int32_t t)
{
    static const char *const testi[] = {"PP", "Perm", "Pre", "Ecc", "Var", "Ex", "Ey", "Ez", "Etx", "Ety"};
    return t >= 0 && t <= 9 ? testi[t] : nullptr;
}

const char *testoSottoTipo(std::int32_t s)
{
    static const char *const testi[] = {"Alt", "Ven", "Nev", "Ter"};
    return s >= 0 && s <= 3 ? testi[s] : nullptr;
}

const char *testoDurata(std::int32_t d)
{
    static const char *const testi[] = {"Perm.", "Lunga", "Media", "Breve", "Istan."};
    return d >= 0 && d <= 4 ? testi[d] : nullptr;
}

// Two decimals in a field at least four characters wide: 1.5 gives "1.50".
std::string fattore(double v) { return formatta("%4.2f", v); }

// An empty string when the UTF-8 text cannot be converted, never a partly converted one.
std::string inCp1252(const std::string &utf8)
{
    std::string out;
    return utf8ToCp1252(utf8, out) ? out : std::string();
}

} // namespace

GestTipoCondiz::GestTipoCondiz(ContestoLavoro &contesto) : GestElemArcBaseNew(contesto)
{
    setEstensione("tcd");
    setTitolo(testoStringa(11414));
    impostaTestiArchivio(103, titolo(), titolo(), testoStringa(11368), "TipConDimWArch2");
    // Keeps the chain in ID order rather than name order.
    setOrdinataPerNome(false);
}

GestTipoCondiz::~GestTipoCondiz() = default;

std::string GestTipoCondiz::motivoFileTroppoGrande() const
{
    return caricaStringa(20621, kMassimoTipologie, kDimensioneMassima);
}

// On a rename, each condition whose type name matches without regard to case takes the new name
// cut to kCampoNome - 1 characters; nothing changes without rinomina or without conditions, and
// deletion is never refused.
bool GestTipoCondiz::controllaEliminabile(const std::string &nome, bool rinomina, const std::string &nuovoNome)
{
    if (rinomina && m_condizioni)
        for (Condizione2 *c : m_condizioni->condizioni())
            if (nomiUguali(c->nomeTipo, nome))
                c->nomeTipo = nuovoNome.substr(0, ElemBase2::kCampoNome - 1);
    return true;
}

std::vector<std::string> GestTipoCondiz::assegnatiA(const std::string &nome) const
{
    std::vector<std::string> nomi;
    if (m_condizioni)
        for (const Condizione2 *c : m_condizioni->condizioni())
            if (nomiUguali(c->nomeTipo, nome))
                nomi.push_back(c->nome());
    return nomi;
}

std::vector<std::string> GestTipoCondiz::assegnazioni() const
{
    std::vector<std::string> nomi;
    if (m_condizioni)
        for (const Condizione2 *c : m_condizioni->condizioni())
            nomi.push_back(c->nomeTipo);
    return nomi;
}

// Names go back by position, the i-th to the i-th condition in list order as assegnazioni
// collected them; when the counts differ nothing is restored, since pairing by position would then
// be meaningless.
void GestTipoCondiz::ripristinaAssegnazioni(const std::vector<std::string> &assegnazioni)
{
    if (!m_condizioni || std::size_t(m_condizioni->contaElementi()) != assegnazioni.size())
        return;
    std::size_t i = 0;
    for (Condizione2 *c : m_condizioni->condizioni())
        c->nomeTipo = assegnazioni[i++];
}

int GestTipoCondiz::contaTipo(std::int32_t tipo) const
{
    int n = 0;
    // Adding the bool counts 1 for each load type of that kind.
    for (const TipoCondiz *t : tipologie())
        n += t->tipo == tipo;
    return n;
}

int GestTipoCondiz::contaNome(std::string_view nome) const
{
    int n = 0;
    for (const TipoCondiz *t : tipologie())
        n += nomiUguali(t->nome(), nome);
    return n;
}

int GestTipoCondiz::inputTipologie(bool indietro)
{
    if (!haGestoreArchivio())
        return 0;
    // The manager is reopened after error 20057 until no seismic kind from CARICO_EX to CARICO_ETY
    // appears twice, so the loop only ends with a valid list and returns that last modal result.
    for (;;) {
        const int r = inputArchivio(indietro, false, 1);
        bool ok = true;
        for (std::int32_t k = CARICO_EX; k <= CARICO_ETY; ++k)
            ok = ok && contaTipo(k) <= 1;
        if (ok)
            return r;
        msgErroreId(20057);
    }
}

int GestTipoCondiz::inserisciTipiSismici()
{
    static const char *const nomi[] = {"Ex", "Ey", "Ez", "Etx", "Ety"};
    int aggiunti = 0;
    // Each missing seismic kind gets a type with the first free ID, its name taken from nomi by
    // its offset from CARICO_EX and its description from string 20368 plus that offset; a type
    // insertEl refuses is not counted.
    for (std::int32_t k = CARICO_EX; k <= CARICO_ETY; ++k) {
        if (contaTipo(k) > 0)
            continue;
        std::unique_ptr<TipoCondiz> t = nuovoTipo();
        t->setId(primoIDLibero());
        t->tipo = k;
        t->setNome(nomi[k - CARICO_EX]);
        t->descrizione = inCp1252(testoStringa(std::uint16_t(20368 + (k - CARICO_EX))));
        if (insertEl(std::move(t)))
            ++aggiunti;
    }
    // Renumbering only when something was added leaves the IDs of an unchanged list alone.
    if (aggiunti > 0)
        rinumera();
    return aggiunti;
}

std::vector<std::string> GestTipoCondiz::vociComboBox() const
{
    std::vector<std::string> voci;
    for (const TipoCondiz *t : tipologie())
        voci.push_back(formatta("%s - %s", cp1252ToUtf8(t->nome()), cp1252ToUtf8(t->descrizione)));
    return voci;
}

const std::string *GestTipoCondiz::getNomeDaTipo(std::int32_t tipo) const
{
    for (const TipoCondiz *t : tipologie())
        if (t->tipo == tipo)
            return &t->nome();
    return nullptr;
}

const std::string *GestTipoCondiz::getNomeDaTipoENome(std::int32_t tipo, std::string_view testo) const
{
    for (const TipoCondiz *t : tipologie())
        if (t->tipo == tipo && t->nome().find(testo) != std::string::npos)
            return &t->nome();
    return getNomeDaTipo(tipo);
}

// Sizes scale with the font height, taken without sign: for pixelFont -12, rows are 21 pixels, the
// heading 42, standard columns 42 and column 0 is 120; in limit states column 1 gets what
// larghezza leaves after column 0 and 11 standard columns, so 1000 gives 418.
DimensioniGriglia GestTipoCondiz::dimensioniGriglia(int pixelFont, int larghezza) const
{
    const ParametriLavoro &p = contesto().parametri();
    const int colonne = p.metodo == STATI_LIMITE ? (p.normativa == NTC2005 ? 19 : 15) : 6;
    const int px = std::abs(pixelFont);
    DimensioniGriglia d;
    d.altezzaRiga = px + 9;
    d.altezzaIntestazione = px + 30;
    d.larghezzaColonna = int(3.5 * px);
    d.larghezze.assign(std::size_t(colonne), d.larghezzaColonna);
    d.larghezze[0] = 10 * px;
    if (p.metodo == STATI_LIMITE)
        d.larghezze[1] = larghezza - 10 * px - 11 * d.larghezzaColonna;
    else
        d.larghezze[1] = int(larghezza - 10 * px - 3.5 * d.larghezzaColonna);
    return d;
}

GrigliaTesti GestTipoCondiz::aggiornaGriglia()
{
    // Renumbering first makes the IDs match the rows the grid shows.
    rinumera();
    const ParametriLavoro &p = contesto().parametri();
    const bool statiLimite = p.metodo == STATI_LIMITE;
    const bool ntc2005 = p.normativa == NTC2005;
    const int colonne = statiLimite ? (ntc2005 ? 19 : 15) : 6;
    GrigliaTesti g;
    // At least two rows, so an empty list still shows its heading over one blank row.
    g.dimensiona(std::max(contaElementi() + 1, 2), colonne);

    // Columns 0 to 4 are common to both methods; limit states add gamma factors in 5 to 10, psi
    // factors in 11 to 14 and, under NTC2005 only, four more in 15 to 18.
    const char *testi[] = {"Nome", "Descrizione", "Tipo", "TVar", "Dur"};
    for (int c = 0; c < 5; ++c)
        g.cella(0, c) = intestazioneTesto(testi[c]);
    if (statiLimite) {
        g.cella(0, 5) = intestazioneFattore("g", "sf", "STR");
        g.cella(0, 6) = intestazioneFattore("g", "fav", "STR");
        g.cella(0, 7) = intestazioneFattore("g", "sf", "EQU");
        g.cella(0, 8) = intestazioneFattore("g", "fav", "EQU");
        g.cella(0, 9) = intestazioneFattore("g", "sf", "GEO");
        g.cella(0, 10) = intestazioneFattore("g", "fav", "GEO");
        g.cella(0, 11) = intestazioneFattore("y", "0i", "");
        g.cella(0, 12) = intestazioneFattore("y", "1i", "");
        g.cella(0, 13) = intestazioneFattore("y", "2i", "");
        g.cella(0, 14) = intestazioneFattore("y", "2i", "sism");
        if (ntc2005) {
            g.cella(0, 15) = intestazioneFattore("g", "E", "SLU");
            g.cella(0, 16) = intestazioneFattore("g", "E", "SLE");
            g.cella(0, 17) = intestazioneFattore("g", "sf", "SLE");
            g.cella(0, 18) = intestazioneFattore("g", "fav", "SLE");
        }
    } else {
        g.cella(0, 5) = "<P align=\"center\"> <FONT face=\"Symbol\" color=\"clred\"><br>y</FONT> <sub><FONT "
                        "face=\"Arial\" color=\"clred\">0i</FONT></sub> </P>";
    }

    int r = 1;
    for (const TipoCondiz *t : tipologie()) {
        g.cella(r, 0) = cp1252ToUtf8(t->nome());
        g.cella(r, 1) = cp1252ToUtf8(t->descrizione);
        if (const char *s = testoTipo(t->tipo))
            g.cella(r, 2) = centrato(s);
        // A sub-type only means something for variable loads; every other kind shows "--" there.
        if (t->tipo == CARICO_VAR) {
            if (const char *s = testoSottoTipo(t->sottoTipo))
                g.cella(r, 3) = centrato(s);
        } else {
            g.cella(r, 3) = kNonApplicabile;
        }
        if (const char *s = testoDurata(t->durata))
            g.cella(r, 4) = centrato(s);

        // Seismic types show "--" for every gamma factor, and only variable loads show psi
        // factors.
        const bool sismico = tipoSismico(t->tipo);
        const bool variabile = t->tipo == CARICO_VAR;
        if (statiLimite) {
            const double gamma[] = {t->gammaSfavStr, t->gammaFavStr, t->gammaSfavEqu,
                                    t->gammaFavEqu,  t->gammaSfavGeo, t->gammaFavGeo};
            for (int c = 0; c < 6; ++c)
                g.cella(r, 5 + c) = sismico ? kNonApplicabile : fattore(gamma[c]);
            // Under NTC2008 and NTC2018 the seismic psi2 column repeats psi2; under other codes it
            // shows psi2Sismico.
            const bool psi2Diretto = p.normativa == NTC2008 || p.normativa == NTC2018;
            const double psi[] = {t->psi0, t->psi1, t->psi2, psi2Diretto ? t->psi2 : t->psi2Sismico};
            for (int c = 0; c < 4; ++c)
                g.cella(r, 11 + c) = variabile ? fattore(psi[c]) : kNonApplicabile;
            if (ntc2005) {
                const double e[] = {t->gammaESlu, t->gammaESle, t->gammaSfavSle, t->gammaFavSle};
                for (int c = 0; c < 4; ++c)
                    g.cella(r, 15 + c) = sismico ? kNonApplicabile : fattore(e[c]);
            }
        } else if (variabile) {
            // With the other method only column 5 holds a value, psi0, and only for variable
            // loads; other rows leave it empty.
            g.cella(r, 5) = fattore(t->psi0);
        }
        ++r;
    }
    return g;
}
