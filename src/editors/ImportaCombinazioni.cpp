#include "editors/ImportaCombinazioni.h"

#include "base/Messaggi.h"
#include "editors/EditorCombinazioni.h"
#include "platform/FileSistema.h"
#include "platform/Numeri.h"
#include "platform/RecordCodec.h"
#include "platform/RigheTesto.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint16_t kCarattereNonValido = 20046;
constexpr std::uint16_t kNumeroNonValido = 10371;
constexpr std::uint16_t kFileIlleggibile = 10318;
// "Numeri nella riga %d del file di importazione: %d. Ogni combinazione ne ha %d ..."
constexpr std::uint16_t kRigaNonDaiCoefficienti = 20661;
constexpr std::uint16_t kTroppeCombinazioni = 20875;
constexpr std::uint16_t kFileTroppoGrande = 20876;
// A number text longer than this is shown cut in its message.
constexpr std::size_t kMassimoTestoMostrato = 40;

bool separatore(char c) { return c == ' ' || c == '\t' || c == ';'; }
bool carattereNumero(char c) { return std::strchr(kCaratteriNumeroImport, c) != nullptr && c != '\0'; }

// Error 20046 for the character at riga[i]. A printable ASCII character
// goes into the text's %c; any other is shown whole (a UTF-8 sequence, else
// the Windows-1252 character of the byte), a control character by its code.
void segnalaCarattere(std::string_view riga, std::size_t i)
{
    const unsigned char b = static_cast<unsigned char>(riga[i]);
    if (b > 0x20 && b < 0x7F) {
        msgErroreId(kCarattereNonValido, char(b), kCaratteriNumeroImport);
        return;
    }
    std::size_t j = i;
    const char32_t c = leggiCarattere(riga, j);
    // Controls by their code alone; any other character with its code
    // too, since it may not show (a non-breaking or zero-width space).
    std::string mostrato;
    if (c >= 0x20 && (c < 0x7F || c > 0xA0)) {
        aggiungiUtf8(mostrato, c);
        mostrato += ' ';
        mostrato += formatta("(U+%04X)", unsigned(c));
    } else {
        mostrato = formatta("U+%04X", unsigned(c));
    }
    // The table's text takes one byte for its character: the whole
    // character goes in as a text instead.
    std::string testo = testoStringa(kCarattereNonValido);
    const auto p = testo.find("%c");
    if (p != std::string::npos)
        testo.replace(p, 2, "%s");
    // A text of the table, known only now: formatted as the table's texts are.
    msgErroreV(testo, {ArgFormato(mostrato), ArgFormato(kCaratteriNumeroImport)});
}

void segnalaNumero(std::string_view testo)
{
    std::string mostrato(testo.substr(0, kMassimoTestoMostrato));
    if (testo.size() > kMassimoTestoMostrato)
        mostrato += "...";
    msgErroreId(kNumeroNonValido, mostrato);
}

// A number the grids can show and read back: finite, and small enough to
// be written in full with its three decimals.
bool numeroAccettabile(double v) { return std::isfinite(v) && std::fabs(v) < 1e300; }

bool significativa(std::string_view riga)
{
    for (char c : riga)
        if (!separatore(c))
            return true;
    return false;
}

// Every number of one line into `numeri`. False after an error.
bool leggiRiga(std::string_view testo, std::vector<double> &numeri)
{
    numeri.clear();
    std::string numero;
    bool dopoSeparatore = false;
    bool iniziato = false;
    for (std::size_t i = 0; i <= testo.size(); ++i) {
        const bool fine = i == testo.size();
        const char c = fine ? '\0' : testo[i];
        if (!iniziato) {
            if (c == ' ' || c == '\t')
                continue;
            iniziato = true;
        }
        if (!fine && !separatore(c)) {
            if (!carattereNumero(c)) {
                segnalaCarattere(testo, i);
                return false;
            }
            numero += c;
            dopoSeparatore = false;
            continue;
        }
        if (!dopoSeparatore) {
            dopoSeparatore = true;
            double v = 0.0;
            if (!leggiReale(numero, v) || !numeroAccettabile(v)) {
                segnalaNumero(numero);
                return false;
            }
            numeri.push_back(v);
            numero.clear();
        }
    }
    return true;
}

} // namespace

void TabellaImport::aggiungiRiga(const std::vector<double> &numeri)
{
    const std::size_t larghezza = std::size_t(m_n) + 1;
    const std::size_t presi = std::min(numeri.size(), larghezza);
    m_valori.insert(m_valori.end(), numeri.begin(), numeri.begin() + std::ptrdiff_t(presi));
    m_valori.resize(m_valori.size() + (larghezza - presi), 0.0);
    ++m_righe;
}

bool leggiTestoImport(std::string_view testo, int n, TabellaImport &tabella)
{
    tabella = TabellaImport(n);
    const std::size_t larghezza = std::size_t(tabella.n()) + 1;
    // A text editor may begin the file with a UTF-8 byte order mark.
    if (testo.substr(0, 3) == "\xEF\xBB\xBF")
        testo.remove_prefix(3);
    std::vector<double> numeri;
    int numeroRiga = 0;
    RigheTesto righe(testo);
    for (std::string_view riga; righe.prossima(riga);) {
        ++numeroRiga;
        if (!significativa(riga))
            continue;
        if (tabella.righe() == TabellaImport::kMassimoRighe) {
            msgErroreId(kTroppeCombinazioni, TabellaImport::kMassimoRighe);
            tabella = TabellaImport{};
            return false;
        }
        if (!leggiRiga(riga, numeri)) {
            tabella = TabellaImport{};
            return false;
        }
        // A coefficient for every condition, then the kind if the line
        // says one: fewer would be made up as zeros, more tell a file
        // written for other conditions.
        if (numeri.size() < std::size_t(tabella.n()) || numeri.size() > larghezza) {
            msgErroreId(kRigaNonDaiCoefficienti, numeroRiga, numeri.size(), tabella.n(), tabella.n() + 1);
            tabella = TabellaImport{};
            return false;
        }
        tabella.aggiungiRiga(numeri);
    }
    return true;
}

bool leggiFileImport(const std::string &percorso, int n, TabellaImport &tabella)
{
    tabella = TabellaImport{};
    const InfoVoce file = infoVoce(percorso, Collegamenti::Segui);
    if (file.file() && file.dimensione > kMassimoFileImport) {
        msgErroreId(kFileTroppoGrande, percorso, int(kMassimoFileImport >> 20));
        return false;
    }
    std::string testo;
    if (!readWholeFile(percorso, testo, nullptr, kMassimoFileImport)) {
        msgErroreId(kFileIlleggibile, percorso);
        return false;
    }
    return leggiTestoImport(testo, n, tabella);
}

int paginaImport(double tipo, int paginaCorrente)
{
    if (tipo == 0.0 || tipo == 6.0)
        return EditorCombinazioni::PAGINA_SLU;
    if (tipo == 1.0)
        return EditorCombinazioni::PAGINA_RARA;
    if (tipo == 2.0)
        return EditorCombinazioni::PAGINA_FREQUENTE;
    if (tipo == 3.0)
        return EditorCombinazioni::PAGINA_QUASI_PERMANENTE;
    if (tipo == 4.0)
        return EditorCombinazioni::PAGINA_SLD;
    if (tipo == 5.0)
        return EditorCombinazioni::PAGINA_ECCEZIONALE;
    return paginaCorrente;
}

std::vector<int> importaCombinazioni(EditorCombinazioni &editor, const TabellaImport &tabella, int paginaCorrente)
{
    std::array<bool, EditorCombinazioni::kPagine> cambiate{};
    const int n = editor.numeroCondizioni();
    if (tabella.righe() > 0)
        editor.primaDiAggiungere();
    for (int r = 0; r < tabella.righe(); ++r) {
        int p = paginaImport(tabella.tipo(r), paginaCorrente);
        if (p < 0 || p >= EditorCombinazioni::kPagine)
            p = EditorCombinazioni::PAGINA_SLU;
        GrigliaCombinazioni &g = editor.griglia(p);
        const int c = g.aggiungiColonna();
        for (int i = 0; i < n; ++i)
            g.impostaValore(c, i + 1, i < tabella.n() ? tabella.coefficiente(r, i) : 0.0);
        cambiate[std::size_t(p)] = true;
    }
    std::vector<int> pagine;
    for (int p = 0; p < EditorCombinazioni::kPagine; ++p)
        if (cambiate[std::size_t(p)]) {
            editor.ricostruisciLista(p);
            pagine.push_back(p);
        }
    return pagine;
}
