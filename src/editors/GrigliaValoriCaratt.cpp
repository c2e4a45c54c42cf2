/*
 * Keeps a table of characteristic values as text cells of m_griglia. Row 0 is the header, and
 * columns 0 and 1 hold the condition name and the section number. Each following row belongs to a
 * section and a condition: r / (nCond + 1) is the section and r % (nCond + 1) the condition. Rows
 * at multiples of nCond + 1 hold no values and separate the sections. Values are always read back
 * from their text through leggiNumero, so writers pick a text that reads back the intended number.
 * Around the grid, CampiValoriCaratt validates the three dialog counts, importaTesto loads a text
 * file all or nothing, and applicaCombinazioni precomputes per-condition terms for applicaLista.
 */
#include "editors/GrigliaValoriCaratt.h"

#include "base/ContestoLavoro.h"
#include "base/Messaggi.h"
#include "model/GestCombinazioni2.h"
#include "model/GestCondizioni2.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"
#include "platform/MiniHtml.h"
#include "platform/Numeri.h"
#include "platform/RigheTesto.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *kIntestazioneValore = "<P align=\"center\"> <FONT  color=\"clBlack\">%s</P></FONT>";
constexpr const char *kIntestazioneCondizione = "<P align=\"left\"> <FONT  color=\"clGreen\">Condizione</P></FONT>";
constexpr const char *kIntestazioneCombinazione =
    "<P align=\"left\"> <FONT  color=\"clGreen\">Combinazione</P></FONT>";
constexpr const char *kIntestazioneSezione = "<P align=\"left\"> <FONT  color=\"clRed\">Sez</P></FONT>";
constexpr const char *kNomeCondizione = "<P align=\"left\"> <FONT  color=\"clGreen\">%s</P></FONT>";
constexpr const char *kNumeroCombinazione = "<P align=\"center\"> <FONT  color=\"clGreen\">%5d</P></FONT>";
constexpr const char *kNumeroSezione = "<P align=\"left\"> <FONT  color=\"clRed\">%3d</P></FONT>";

// "Numeri nella riga %d del file di importazione: %d. Ne servono %d, ..."
constexpr std::uint16_t kRigaNonDaiValori = 20660;
constexpr std::uint16_t kColonnaNonMoltiplicabile = 20874;
constexpr std::uint16_t kValoriFuoriIntervallo = 20889;
constexpr std::uint16_t kSezioniFuoriIntervallo = 20890;
constexpr std::uint16_t kDecimaliFuoriIntervallo = 20891;
constexpr std::uint16_t kCampoNonIntero = 20892; // "%s (\"%s\") deve essere un numero intero."
constexpr std::uint16_t kNomeCampoValori = 20893;
constexpr std::uint16_t kNomeCampoSezioni = 20894;
constexpr std::uint16_t kNomeCampoDecimali = 20895;
constexpr std::uint16_t kCellaSenzaValore = 20896;
constexpr std::uint16_t kValoreTroppoGrande = 20897;
constexpr std::uint16_t kValoreNonNumero = 20898;

// Labels also split on commas. Numbers split on blanks, semicolons, tabs and line ends, but not on
// commas, so a comma stays inside a number token.
bool separatoreEtichette(char c) { return c == ' ' || c == ',' || c == ';'; }
bool separatoreNumeri(char c) { return c == ' ' || c == ';' || c == '\t' || c == '\r' || c == '\n'; }

// Characters of a line other than the separators of the import.
std::size_t significativi(std::string_view riga)
{
    // Used by the import to tell a data line (more than 2 such characters) from a section
    // separator line (2 or fewer).
    std::size_t n = 0;
    for (char c : riga)
        n += !separatoreNumeri(c);
    return n;
}

} // namespace

bool CampiValoriCaratt::controlla(std::string &errore) const
{
    // The counts are checked in this order, and only the first one out of range writes `errore`.
    // The accepted ranges are 1 to massimoValori, 1 to massimoSezioni and 0 to kMassimoDecimali.
    if (numCaratt < 1 || numCaratt > massimoValori)
        errore = caricaStringa(kValoriFuoriIntervallo, massimoValori);
    else if (numSezioni < 1 || numSezioni > massimoSezioni)
        errore = caricaStringa(kSezioniFuoriIntervallo, massimoSezioni);
    else if (numDecimali < 0 || numDecimali > kMassimoDecimali)
        errore = caricaStringa(kDecimaliFuoriIntervallo, kMassimoDecimali);
    else
        return true;
    return false;
}

void CampiValoriCaratt::ammetti(const ValoriCaratteristici &v)
{
    // The limits are only ever raised, so a value set larger than the defaults still passes
    // controlla; they are never lowered.
    massimoValori = std::max(massimoValori, v.numCaratt);
    massimoSezioni = std::max(massimoSezioni, v.numSezioni);
}

namespace {

// A whole number written as digits, optionally signed, blanks around it
// allowed.
bool leggiIntero(std::string_view testo, std::int32_t &valore)
{
    while (!testo.empty() && (testo.front() == ' ' || testo.front() == '\t'))
        testo.remove_prefix(1);
    while (!testo.empty() && (testo.back() == ' ' || testo.back() == '\t'))
        testo.remove_suffix(1);
    bool negativo = false;
    if (!testo.empty() && (testo.front() == '-' || testo.front() == '+')) {
        negativo = testo.front() == '-';
        testo.remove_prefix(1);
    }
    // At most 9 digits, so v * 10 + digit cannot overflow int32: 999999999 is well below
    // 2147483647. A bare sign, an empty text or inner blanks fail.
    if (testo.empty() || testo.size() > 9)
        return false;
    std::int32_t v = 0;
    for (char c : testo) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    valore = negativo ? -v : v;
    return true;
}

} // namespace

bool CampiValoriCaratt::leggi(std::string_view valori, std::string_view sezioni, std::string_view decimali,
                              std::string &errore)
{
    // Work is done on a copy, and the struct below binds references into it. A parse or range
    // failure therefore leaves *this unchanged, and the error names the first field that fails,
    // with its raw text.
    CampiValoriCaratt letti = *this;
    const struct
    {
        std::string_view testo;
        std::int32_t &valore;
        std::uint16_t nome;
    } campi[] = {{valori, letti.numCaratt, kNomeCampoValori},
                 {sezioni, letti.numSezioni, kNomeCampoSezioni},
                 {decimali, letti.numDecimali, kNomeCampoDecimali}};
    for (const auto &c : campi)
        if (!leggiIntero(c.testo, c.valore)) {
            errore = caricaStringa(kCampoNonIntero, testoStringa(c.nome), c.testo);
            return false;
        }
    if (!letti.controlla(errore))
        return false;
    *this = letti;
    return true;
}

bool controllaValoriCaratteristici(const ValoriCaratteristici &v, std::string &errore)
{
    // Either count below 1 rejects the file before its values are looked at.
    if (v.numCaratt < 1 || v.numSezioni < 1) {
        errore = formatta("il file contiene %d valori per %d sezioni: nessun valore da mostrare.", v.numCaratt,
                          v.numSezioni);
        return false;
    }
    // Without a condition the file holds no value at all, so its size bounds
    // neither count: past the dialog's own limits they are not taken on trust.
    if (v.numCondizioni < 1 &&
        (v.numCaratt > CampiValoriCaratt::kMassimoValori || v.numSezioni > CampiValoriCaratt::kMassimoSezioni)) {
        errore = formatta("il file contiene %d valori per %d sezioni ma nessuna condizione: nessun valore da mostrare.",
                          v.numCaratt, v.numSezioni);
        return false;
    }
    // A value that no text with decimals shows would be read back as 0.
    for (int s = 0; s < v.numSezioni; ++s)
        for (int c = 0; c < v.numCondizioni; ++c)
            for (int j = 0; j < v.numCaratt; ++j)
                if (!valoreAmmesso(v.valore(s, c, j))) {
                    errore = formatta("il valore %g (sezione %d, condizione %d, colonna %d) non \xC3\xA8 utilizzabile.",
                                      v.valore(s, c, j), s + 1, c + 1, j + 1);
                    return false;
                }
    return true;
}

// A negative count shows 0 decimals, and one above the maximum shows kMassimoDecimali.
int decimaliMostrati(std::int32_t decimali) { return std::clamp(decimali, 0, CampiValoriCaratt::kMassimoDecimali); }

// Rejects NaN, infinities and magnitudes of 1e300 or more.
bool valoreAmmesso(double v) { return std::isfinite(v) && std::fabs(v) < 1e300; }

std::string testoValoreDato(double v, int decimali)
{
    // No "-0.00": a value that shows as zero reads back as 0 only when it is.
    std::string t = formattaRealeSenzaSegnoZero(v, decimali);
    // More decimals are added one at a time until the text reads back exactly v. For example,
    // 1.234 asked with 1 decimal: "1.2" and "1.23" miss, so "1.234" is used when the maximum
    // reaches 3. If no count up to the maximum matches, the last text tried stays. A negative
    // `decimali` starts the search at 1.
    for (int d = std::max(decimali, 0) + 1; d <= CampiValoriCaratt::kMassimoDecimali && leggiNumero(t) != v; ++d)
        t = formattaRealeSenzaSegnoZero(v, d);
    return t;
}

std::vector<std::string> dividiEtichette(std::string_view etichette)
{
    std::vector<std::string> t;
    std::size_t i = 0;
    while (i < etichette.size()) {
        // Runs of separators are skipped, so "a,,b" gives two labels and never an empty one.
        while (i < etichette.size() && separatoreEtichette(etichette[i]))
            ++i;
        const std::size_t inizio = i;
        while (i < etichette.size() && !separatoreEtichette(etichette[i]))
            ++i;
        if (i > inizio)
            t.emplace_back(etichette.substr(inizio, i - inizio));
    }
    return t;
}

IndiciSisma indiciSismaLavoro(GestCondizioni2 &condizioni, std::int32_t metodo, std::int32_t formulaSismica)
{
    IndiciSisma i;
    condizioni.indiciSisma(i.ex, i.etx, i.ey, i.ety);
    // ez is filled only for TENSIONI_AMMISSIBILI or formulaSismica 0; otherwise it stays as
    // IndiciSisma initialises it.
    if (metodo == TENSIONI_AMMISSIBILI || formulaSismica == 0)
        i.ez = condizioni.indiceSismaVerticale();
    return i;
}

// Values within 1e-9 of zero count as positive, which also keeps the division from seeing 0. For
// example, -3 gives -1.
double segno(double x) { return std::fabs(x) > 1e-9 ? std::fabs(x) / x : 1.0; }

void sommaSfavorevole(double &v, double w)
{
    if (w == 0.0)
        return;
    // Adds or subtracts w, whichever result has the larger magnitude. For example, v 2 and w 3
    // give 5, v -2 and w 3 give -5, and a tie takes v + w.
    v = std::fabs(v - w) > std::fabs(v + w) ? v - w : v + w;
}

bool leggiNumeriRiga(std::vector<double> &numeri, std::string_view riga)
{
    // Cleared first, so after a failure `numeri` holds only the tokens read before the bad one;
    // callers must check the result.
    numeri.clear();
    std::size_t i = 0;
    while (i < riga.size()) {
        if (separatoreNumeri(riga[i])) {
            ++i;
            continue;
        }
        const std::size_t inizio = i;
        while (i < riga.size() && !separatoreNumeri(riga[i]))
            ++i;
        // "12,50" is no 1250, "1.250,5" no 1.25, and a word is no number to
        // pass over: every later value would land in the wrong column.
        const std::string_view testo = riga.substr(inizio, i - inizio);
        double v = 0.0;
        if (!leggiReale(testo, v) || !valoreAmmesso(v)) {
            msgErroreId(10387, testo);
            return false;
        }
        numeri.push_back(v);
    }
    return true;
}

GrigliaValoriCaratt::GrigliaValoriCaratt(std::vector<std::string> nomiCondizioni)
    : m_nomi(std::move(nomiCondizioni))
{
    // One fixed header row; two fixed columns for the condition name and the section number.
    m_griglia.righeFisse = 1;
    m_griglia.colonneFisse = 2;
}

bool GrigliaValoriCaratt::rigaCondizione(int r) const
{
    // With 3 conditions and 2 sections the grid has 8 rows. Row 0 is the header and row 4
    // separates the sections; rows 1 to 3 and 5 to 7 hold values.
    return r > 0 && r < m_griglia.righe && r % (numCondizioni() + 1) != 0;
}

void GrigliaValoriCaratt::costruisciGriglia(int n, int s, std::string_view etichette)
{
    n = std::max(n, 0);
    s = std::max(s, 0);
    const int nCond = numCondizioni();
    // (nCond + 1) * s rows and n + 2 columns. With s 0 there are no rows, so the return below
    // skips every header, though the labels are still stored.
    m_griglia.dimensiona((nCond + 1) * s, n + 2);
    const std::vector<std::string> token = dividiEtichette(etichette);
    m_intestazioni.assign(std::size_t(n), std::string());
    // Labels beyond n are dropped, and columns without a label keep an empty one.
    for (std::size_t k = 0; k < token.size() && k < m_intestazioni.size(); ++k)
        m_intestazioni[k] = token[k];
    if (m_griglia.righe == 0)
        return;
    m_griglia.cella(0, 0) = kIntestazioneCondizione;
    m_griglia.cella(0, 1) = kIntestazioneSezione;
    for (int j = 0; j < n; ++j)
        m_griglia.cella(0, j + 2) = formatta(kIntestazioneValore, testoMiniHtml(m_intestazioni[std::size_t(j)]));
    for (int sez = 0; sez < s; ++sez) {
        for (int c = 1; c <= nCond; ++c) {
            m_griglia.cella(riga(sez, c), 0) = formatta(kNomeCondizione, testoMiniHtml(m_nomi[std::size_t(c - 1)]));
            m_griglia.cella(riga(sez, c), 1) = formatta(kNumeroSezione, sez + 1);
        }
    }
}

bool GrigliaValoriCaratt::scartaValori(int n, int s) const
{
    for (int sez = 0; sez < numSezioni(); ++sez)
        for (int c = 1; c <= numCondizioni(); ++c)
            for (int j = 0; j < numValori(); ++j)
                if ((sez >= s || j >= n) && numero(riga(sez, c), j + 2) != 0.0)
                    return true;
    return false;
}

void GrigliaValoriCaratt::applica(int n, int s, std::string_view etichette, int decimali)
{
    // A copy is taken first because costruisciGriglia resizes m_griglia. Only the block that both
    // grids share is carried over.
    const GrigliaValoriCaratt vecchia = *this;
    costruisciGriglia(n, s, etichette);
    azzeraValori(n, s, decimali);
    const int sezioni = std::min(s, vecchia.numSezioni());
    const int valori = std::min(n, vecchia.numValori());
    for (int sez = 0; sez < sezioni; ++sez)
        for (int c = 1; c <= numCondizioni(); ++c)
            for (int j = 0; j < valori; ++j) {
                const std::string &testo = vecchia.m_griglia.cella(riga(sez, c), j + 2);
                const double v = leggiNumero(testo);
                const std::string nuovo = formattaReale(v, decimali);
                // An old text is reformatted to the new decimals only if the new text reads back
                // the same number; otherwise the old text is kept. So 1.25 moved to 1 decimal
                // stays "1.25" and its value never changes.
                m_griglia.cella(riga(sez, c), j + 2) = leggiNumero(nuovo) == v ? nuovo : testo;
            }
}

void GrigliaValoriCaratt::azzeraValori(int n, int s, int decimali)
{
    for (int sez = 0; sez < s; ++sez)
        for (int c = 1; c <= numCondizioni(); ++c)
            for (int j = 0; j < n; ++j)
                scriviNumero(riga(sez, c), j + 2, 0.0, decimali);
}

double GrigliaValoriCaratt::numero(int r, int c) const
{
    // Any cell outside the grid reads as 0.
    if (r < 0 || c < 0 || r >= m_griglia.righe || c >= m_griglia.colonne)
        return 0.0;
    return leggiNumero(m_griglia.cella(r, c));
}

void GrigliaValoriCaratt::scriviNumero(int r, int c, double v, int decimali)
{
    if (r < 0 || c < 0 || r >= m_griglia.righe || c >= m_griglia.colonne)
        return;
    m_griglia.cella(r, c) = formattaReale(v, decimali);
}

void GrigliaValoriCaratt::scriviNumeroDato(int r, int c, double v, int decimali)
{
    if (r < 0 || c < 0 || r >= m_griglia.righe || c >= m_griglia.colonne)
        return;
    m_griglia.cella(r, c) = testoValoreDato(v, decimali);
}

bool GrigliaValoriCaratt::impostaTesto(int r, int c, std::string_view testo, int decimali, std::string &errore)
{
    // Only condition rows and value columns take a value; a header, separator or fixed cell gets
    // kCellaSenzaValore.
    if (!rigaCondizione(r) || c < m_griglia.colonneFisse || c >= m_griglia.colonne) {
        errore = testoStringa(kCellaSenzaValore);
        return false;
    }
    std::string_view numero = testo;
    while (!numero.empty() && (numero.front() == ' ' || numero.front() == '\t'))
        numero.remove_prefix(1);
    while (!numero.empty() && (numero.back() == ' ' || numero.back() == '\t'))
        numero.remove_suffix(1);
    double v = 0.0;
    const bool letto = leggiReale(numero, v);
    if (letto && valoreAmmesso(v)) {
        // An accepted value is written through testoValoreDato, so its text reads back exactly v
        // even when that needs more than `decimali` decimals.
        scriviNumeroDato(r, c, v, decimali);
        return true;
    }
    const int nCond = numCondizioni();
    const std::size_t j = std::size_t(c - m_griglia.colonneFisse);
    const std::string etichetta = j < m_intestazioni.size() ? m_intestazioni[j] : std::string();
    const std::string colonna =
        etichetta.empty() ? formatta("colonna %d", int(j) + 1) : formatta("colonna %d (%s)", int(j) + 1, etichetta);
    // The condition and the section come from the row number. With 3 conditions, row 6 gives 6 % 4
    // - 1 = 1, the second name, and section 6 / 4 + 1 = 2.
    const std::string condizione = m_nomi[std::size_t(r % (nCond + 1) - 1)];
    // A number that parses but is not admissible gets kValoreTroppoGrande; text that does not
    // parse gets kValoreNonNumero. Both carry the raw text, the column label, the condition and
    // the section.
    if (letto) {
        errore = caricaStringa(kValoreTroppoGrande, testo, colonna, condizione, r / (nCond + 1) + 1);
        return false;
    }
    errore = caricaStringa(kValoreNonNumero, testo, colonna, condizione, r / (nCond + 1) + 1);
    return false;
}

ValoriCaratteristici GrigliaValoriCaratt::valori(const std::string &titolo, const std::string &etichette, int n,
                                                 int s, int decimali) const
{
    ValoriCaratteristici v;
    v.titolo = titolo;
    v.etichette = etichette;
    v.numCaratt = n;
    v.numSezioni = s;
    v.numCondizioni = numCondizioni();
    v.numDecimali = decimali;
    v.dimensiona();
    for (int sez = 0; sez < s; ++sez)
        for (int c = 1; c <= numCondizioni(); ++c)
            for (int j = 0; j < n; ++j)
                v.valore(sez, c - 1, j) = numero(riga(sez, c), j + 2);
    return v;
}

void GrigliaValoriCaratt::caricaValori(const ValoriCaratteristici &v)
{
    // The labels arrive in Windows-1252 and are converted for the grid. Only the first min(file
    // conditions, grid conditions) conditions are filled, with the file's decimals clamped.
    costruisciGriglia(v.numCaratt, v.numSezioni, cp1252ToUtf8(v.etichette));
    const int condizioni = std::min(v.numCondizioni, numCondizioni());
    for (int sez = 0; sez < v.numSezioni; ++sez)
        for (int i = 0; i < condizioni; ++i)
            for (int j = 0; j < v.numCaratt; ++j)
                scriviNumeroDato(riga(sez, i + 1), j + 2, v.valore(sez, i, j), decimaliMostrati(v.numDecimali));
}

bool GrigliaValoriCaratt::moltiplicaColonna(int colonna, double fattore, int decimali)
{
    // A factor of 1, a fixed column or a grid without value columns changes nothing and returns
    // false.
    if (m_griglia.colonne <= 2 || colonna < 2 || colonna >= m_griglia.colonne || fattore == 1.0)
        return false;
    // Every product is checked before any is written, so a failure leaves the whole column
    // untouched.
    for (int r = 1; r < m_griglia.righe; ++r)
        if (rigaCondizione(r) && !valoreAmmesso(fattore * numero(r, colonna))) {
            msgErroreId(kColonnaNonMoltiplicabile, fattore);
            return false;
        }
    for (int r = 1; r < m_griglia.righe; ++r)
        if (rigaCondizione(r))
            scriviNumero(r, colonna, fattore * numero(r, colonna), decimali);
    return true;
}

bool GrigliaValoriCaratt::importaTesto(std::string_view testo, int n, int s, int decimali)
{
    std::vector<std::string_view> righe;
    RigheTesto lettore(testo);
    for (std::string_view r; lettore.prossima(r);)
        righe.push_back(r);
    // The rows read, written into the grid only once the whole file is
    // known to be right: a line missing or too many, or a number the user
    // never meant, leaves the values as they were.
    n = std::max(n, 0);
    std::vector<int> righeLette;
    std::vector<double> letti;
    std::vector<double> numeri;
    std::size_t prossima = 0;
    for (int sez = 0; sez < s; ++sez) {
        for (int c = 1; c <= numCondizioni(); ++c) {
            // A data line with 2 or fewer significant characters is treated as misplaced, as is a
            // file that ends early.
            if (prossima >= righe.size() || significativi(righe[prossima]) <= 2) {
                msgErroreId(20050);
                return false;
            }
            if (!leggiNumeriRiga(numeri, righe[prossima]))
                return false;
            // One number per value: fewer would be made up as zeros, more
            // tell a file laid out for other columns.
            if (numeri.size() != std::size_t(n)) {
                // The line number in the message is 1-based, and the count found is reported next
                // to the count required.
                msgErroreId(kRigaNonDaiValori, prossima + 1, numeri.size(), n);
                return false;
            }
            ++prossima;
            righeLette.push_back(riga(sez, c));
            // Values are kept n per line in the order of righeLette, so line k's value j sits at k
            // * n + j.
            letti.insert(letti.end(), numeri.begin(), numeri.end());
        }
        if (sez + 1 < s) {
            if (prossima >= righe.size() || significativi(righe[prossima]) > 2) {
                msgErroreId(20050);
                return false;
            }
            ++prossima;
        }
    }
    // Every value cell for n and s is zeroed before the read values are written.
    azzeraValori(n, s, decimali);
    for (std::size_t k = 0; k < righeLette.size(); ++k)
        for (int j = 0; j < n; ++j)
            scriviNumeroDato(righeLette[k], j + 2, letti[k * std::size_t(n) + std::size_t(j)], decimali);
    return true;
}

void GrigliaValoriCaratt::applicaCombinazioni(ValoriApplicati &risultato, const GestCombinazioni2 &lista, int s,
                                              int n, int decimali, const IndiciSisma &indici,
                                              bool torsioneNeiCoefficienti) const
{
    const int nCond = numCondizioni();
    if (s <= 0 || n <= 0 || nCond == 0) {
        // With nothing to combine, applicaLista gets an empty term table and 0 conditions.
        applicaLista(risultato, lista, {}, 0, s, n, decimali);
        return;
    }
    // What each condition contributes per unit coefficient depends only on
    // the section and the column: it is worked out once, the Ex and Ey
    // values composed with Ez and with their torsions first.
    auto valore = [&](int sez, int d, int j) { return numero(riga(sez, d), j + 2); };
    std::vector<double> termini(std::size_t(s) * std::size_t(nCond) * std::size_t(n));
    auto termine = [&](int sez, int d, int j) -> double & {
        // Term layout: (sez * nCond + d - 1) * n + j, with conditions counted from 1.
        return termini[(std::size_t(sez) * std::size_t(nCond) + std::size_t(d - 1)) * std::size_t(n) +
                       std::size_t(j)];
    };
    for (int sez = 0; sez < s; ++sez) {
        for (int d = 1; d <= nCond; ++d) {
            for (int j = 0; j < n; ++j) {
                double v = valore(sez, d, j);
                const bool orizzontale = d == indici.ex || d == indici.ey;
                // An index of 0 means no such condition. A horizontal value is combined with the
                // vertical one as sqrt(v² + w²), keeping v's sign: v -3 and w 4 give -5.
                if (orizzontale && indici.ez != 0) {
                    const double w = valore(sez, indici.ez, j);
                    v = segno(v) * std::sqrt(v * v + w * w);
                }
                // Torsions are added unfavourably only when the coefficients do not already carry
                // them: etx goes to ex and ety to ey.
                if (!torsioneNeiCoefficienti) {
                    if (d == indici.ex && indici.etx != 0)
                        sommaSfavorevole(v, valore(sez, indici.etx, j));
                    else if (d == indici.ey && indici.ety != 0)
                        sommaSfavorevole(v, valore(sez, indici.ety, j));
                }
                termine(sez, d, j) = v;
            }
        }
    }
    applicaLista(risultato, lista, termini, nCond, s, n, decimali);
}

std::string intestazioneApplicate(int colonna, const std::vector<std::string> &etichette)
{
    if (colonna == 0)
        return kIntestazioneCombinazione;
    if (colonna == 1)
        return kIntestazioneSezione;
    const std::size_t j = std::size_t(colonna - 2);
    // Value column j is labelled by etichette[j], and a column beyond the labels gets an empty
    // header.
    return formatta(kIntestazioneValore, testoMiniHtml(j < etichette.size() ? etichette[j] : std::string()));
}

// The same cell templates as the value grid, so the applied-values grid shows numbers in the same
// style.
std::string testoNumeroCombinazione(int numero) { return formatta(kNumeroCombinazione, numero); }

std::string testoNumeroSezione(int numero) { return formatta(kNumeroSezione, numero); }
