#include "support/LettoreRtf.h"

#include "platform/Cp1252.h"
#include "platform/Utf8.h"

#include <cctype>
#include <cstdlib>

namespace {

struct Stato
{
    RunRtf formato;
    int uc = 1;
    enum Dest { Corpo, TabellaFont, TabellaColori, Ignora, IstruzioneCampo } dest = Corpo;
    bool piePagina = false;
    std::string campo; // inside a field's result: its instruction
};

class Lettore
{
public:
    // Only a reference to the text is kept, so the string must outlive the reader; leggiRtf
    // creates and uses the reader within one expression.
    explicit Lettore(const std::string &rtf) : s(rtf) {}

    DocumentoLetto leggi()
    {
        // rfind from position 0 can only match at the start, so this is a prefix test.
        if (s.rfind("{\\rtf1", 0) != 0)
            return errore("does not begin with {\\rtf1");
        // The states of the enclosing groups; each '}' restores the top one.
        std::vector<Stato> pila;
        Stato st;
        int saltare = 0;
        bool chiuso = false;
        for (std::size_t i = 0; i < s.size();) {
            const char c = s[i];
            // Once the outermost group has closed, only line breaks and spaces may follow.
            if (chiuso) {
                if (c != '\n' && c != '\r' && c != ' ')
                    return errore("text after the closing brace");
                ++i;
                continue;
            }
            if (c == '{') {
                pila.push_back(st);
                ++i;
                continue;
            }
            if (c == '}') {
                if (pila.empty())
                    return errore("unbalanced '}'");
                // Closing an entry group inside the font table stores its font even if no ';'
                // ended the name; chiudiFont does nothing when the font was already stored.
                if (st.dest == Stato::TabellaFont && pila.back().dest == Stato::TabellaFont)
                    chiudiFont();
                st = pila.back();
                pila.pop_back();
                // An empty stack means the outermost group has just ended.
                if (pila.empty())
                    chiuso = true;
                saltare = 0;
                ++i;
                continue;
            }
            if (c == '\n' || c == '\r') {
                ++i;
                continue;
            }
            if (c == '\\') {
                if (i + 1 >= s.size())
                    return errore("backslash at the end");
                const char d = s[i + 1];
                // A control word is its letters, then an optional signed decimal parameter, then
                // at most one space, which is consumed as its delimiter: \fs24 gives the word fs
                // with parameter 24, while \b has no parameter.
                if (std::isalpha(static_cast<unsigned char>(d))) {
                    std::size_t j = i + 1;
                    while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j])))
                        ++j;
                    const std::string parola = s.substr(i + 1, j - i - 1);
                    bool conParametro = false;
                    long parametro = 0;
                    std::size_t k = j;
                    if (k < s.size() && (s[k] == '-' || std::isdigit(static_cast<unsigned char>(s[k])))) {
                        std::size_t inizio = k;
                        if (s[k] == '-')
                            ++k;
                        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])))
                            ++k;
                        parametro = std::strtol(s.substr(inizio, k - inizio).c_str(), nullptr, 10);
                        conParametro = true;
                    }
                    if (k < s.size() && s[k] == ' ')
                        ++k;
                    i = k;
                    // A skipped control word drops as a whole, parameter included.
                    if (saltare > 0) {
                        --saltare;
                        continue;
                    }
                    // False means an error was recorded, and parsing stops with that error.
                    if (!parolaControllo(st, parola, conParametro, parametro, saltare))
                        return m_doc;
                    continue;
                }
                // For \'hh, i first moves past all four characters, so s.substr(i - 2, 2) is the
                // two hex digits; carattereCp1252 turns that byte into a character.
                if (d == '\'') {
                    if (i + 3 >= s.size())
                        return errore("short \\'");
                    i += 4;
                    if (saltare > 0) {
                        --saltare;
                        continue;
                    }
                    testo(st, carattereCp1252(static_cast<unsigned char>(std::strtol(s.substr(i - 2, 2).c_str(), nullptr, 16))));
                    continue;
                }
                i += 2;
                // \* marks an optional destination. Only a field instruction is read: i += 8 skips
                // the word \fldinst and leaves its space or the next backslash to the loop. Any
                // other starred group is ignored up to its closing brace.
                if (d == '*') {
                    if (s.compare(i, 9, "\\fldinst ") == 0 || s.compare(i, 9, "\\fldinst\\") == 0) {
                        st.dest = Stato::IstruzioneCampo;
                        m_istruzione.clear();
                        i += 8;
                        continue;
                    }
                    st.dest = Stato::Ignora;
                    continue;
                }
                if (saltare > 0) {
                    --saltare;
                    continue;
                }
                // Escaped braces and backslash are literal text and \~ is a no-break space; any
                // other control symbol produces nothing.
                if (d == '\\' || d == '{' || d == '}')
                    testo(st, char32_t(d));
                else if (d == '~')
                    testo(st, 0xA0);
                continue;
            }
            ++i;
            if (saltare > 0) {
                --saltare;
                continue;
            }
            testo(st, char32_t(static_cast<unsigned char>(c)));
        }
        // Final checks: the outermost group closed, no table row is still open, and no run is left
        // waiting for a \par.
        if (!chiuso)
            return errore("unbalanced '{'");
        if (m_inRiga)
            return errore("table row without \\row at the end");
        if (!m_paragrafo.run.empty())
            return errore("text after the last paragraph mark");
        return m_doc;
    }

private:
    // Only the first message is kept, so a later failure cannot hide the cause; the document is
    // returned so callers can return the result directly.
    DocumentoLetto errore(const std::string &e)
    {
        if (m_doc.errore.empty())
            m_doc.errore = e;
        return m_doc;
    }

    // The destination decides where a character goes: the field instruction (spaces dropped), the
    // name of the current font, the colour table, or the body.
    void testo(Stato &st, char32_t c)
    {
        if (st.dest == Stato::Ignora)
            return;
        if (st.dest == Stato::IstruzioneCampo) {
            if (c != ' ')
                aggiungiUtf8(m_istruzione, c);
            return;
        }
        if (st.dest == Stato::TabellaFont) {
            if (c == ';')
                chiudiFont();
            else
                aggiungiUtf8(m_nomeFont, c);
            return;
        }
        if (st.dest == Stato::TabellaColori) {
            // A ';' ends a colour: \red255\green0\blue0; gives 0x0000FF, while a bare ';' with no
            // component, such as the first, automatic, entry, gives -1.
            if (c == ';') {
                m_doc.colori.push_back(m_coloreValido ? (m_r | (m_g << 8) | (m_b << 16)) : -1);
                m_r = m_g = m_b = 0;
                m_coloreValido = false;
            }
            return;
        }
        // A character with the same formatting and field as the last run extends that run;
        // otherwise it starts a new run that copies the group's formatting.
        if (!m_paragrafo.run.empty()) {
            RunRtf &u = m_paragrafo.run.back();
            const RunRtf &f = st.formato;
            if (u.font == f.font && u.dimensione == f.dimensione && u.colore == f.colore && u.grassetto == f.grassetto &&
                u.corsivo == f.corsivo && u.sottolineato == f.sottolineato && u.barrato == f.barrato &&
                u.campo == st.campo) {
                aggiungiUtf8(u.testo, c);
                return;
            }
        }
        RunRtf r = st.formato;
        r.testo.clear();
        r.campo = st.campo;
        aggiungiUtf8(r.testo, c);
        m_paragrafo.run.push_back(r);
    }

    // Stores the pending name and charset at the index given by \f, growing the table as needed,
    // so entries may arrive in any order; slots never filled keep an empty name, which the body's
    // \f treats as a missing font.
    void chiudiFont()
    {
        if (m_fontCorrente < 0)
            return;
        if (std::size_t(m_fontCorrente) >= m_doc.font.size())
            m_doc.font.resize(std::size_t(m_fontCorrente) + 1);
        m_doc.font[std::size_t(m_fontCorrente)] = {m_nomeFont, m_charset};
        m_fontCorrente = -1;
        m_nomeFont.clear();
        m_charset = 0;
    }

    // Gives the pending paragraph the paragraph properties in force now, as last reset by \pard.
    // Footer text goes to the footer. Text ended by \cell or marked by \intbl goes to the current
    // cell of the open row, and only \cell moves on to the next cell. Other text becomes a body
    // element. These errors are recorded, but parsing continues.
    void fineParagrafo(bool cella, bool piePagina)
    {
        ParagrafoRtf p = std::move(m_paragrafo);
        p.allineamento = m_allineamento;
        p.conSeguente = m_conSeguente;
        p.bordi = m_bordiParagrafo;
        p.sfondo = m_sfondoParagrafo;
        m_paragrafo = ParagrafoRtf{};
        if (piePagina) {
            m_doc.piePagina.push_back(std::move(p));
            return;
        }
        if (cella || m_intbl) {
            if (!m_inRiga) {
                errore("table text without a row definition");
                return;
            }
            if (m_cellaCorrente >= m_riga.celle.size()) {
                errore("more cells than \\cellx in a row");
                return;
            }
            m_riga.celle[m_cellaCorrente].paragrafi.push_back(std::move(p));
            if (cella)
                ++m_cellaCorrente;
            return;
        }
        if (m_inRiga) {
            errore("a paragraph outside the table inside a row");
            return;
        }
        ElementoRtf e;
        e.paragrafo = std::move(p);
        m_doc.elementi.push_back(std::move(e));
    }

    // An index must name an entry already read: with three colours in the table, only 0 to 2 pass.
    bool controllaColore(long n)
    {
        if (n < 0 || std::size_t(n) >= m_doc.colori.size()) {
            errore("colour " + std::to_string(n) + " not in the colour table");
            return false;
        }
        return true;
    }

    // The four destination words are handled first; inside an ignored group nothing else has any
    // effect.
    bool parolaControllo(Stato &st, const std::string &w, bool conP, long p, int &saltare)
    {
        if (w == "fonttbl") { st.dest = Stato::TabellaFont; return true; }
        if (w == "footer") { st.piePagina = true; return true; }
        if (w == "fldrslt") { st.campo = m_istruzione; return true; }
        if (w == "colortbl") { st.dest = Stato::TabellaColori; return true; }
        if (st.dest == Stato::Ignora)
            return true;
        if (st.dest == Stato::TabellaFont) {
            // Inside the font table, \f starts a new entry, and the previous entry is stored
            // first.
            if (w == "f") { chiudiFont(); m_fontCorrente = int(p); }
            else if (w == "fcharset") m_charset = int(p);
            return true;
        }
        if (st.dest == Stato::TabellaColori) {
            if (w == "red") { m_r = int(p); m_coloreValido = true; }
            else if (w == "green") { m_g = int(p); m_coloreValido = true; }
            else if (w == "blue") { m_b = int(p); m_coloreValido = true; }
            return true;
        }
        // Page setup and row properties are stored as given, character formatting goes to the
        // group's formatting, and paragraph formatting goes to the parser's own fields.
        RunRtf &f = st.formato;
        if (w == "paperw") m_doc.larghezzaPagina = p;
        else if (w == "paperh") m_doc.altezzaPagina = p;
        else if (w == "margl") m_doc.margineSinistro = p;
        else if (w == "margr") m_doc.margineDestro = p;
        else if (w == "pgnstarts") m_doc.primaPagina = p;
        else if (w == "pgnrestart") m_doc.ripartePagine = true;
        else if (w == "keepn") m_conSeguente = true;
        else if (w == "trhdr") m_riga.intestazione = true;
        else if (w == "trkeep") m_riga.intera = true;
        else if (w == "trgaph") m_riga.gap = p;
        else if (w == "trpaddl") m_riga.paddingSinistro = p;
        else if (w == "trpaddr") m_riga.paddingDestro = p;
        else if (w == "uc") st.uc = int(p);
        else if (w == "u") {
            long v = p < 0 ? p + 65536 : p;
            if (v >= 0xD800 && v < 0xDC00) {
                m_alto = v;
            } else if (v >= 0xDC00 && v < 0xE000 && m_alto) {
                testo(st, char32_t(0x10000 + ((m_alto - 0xD800) << 10) + (v - 0xDC00)));
                m_alto = 0;
            } else {
                testo(st, char32_t(v));
            }
            // Both halves of a pair skip their fallback tokens.
            saltare = st.uc;
        }
        else if (w == "plain") { int uc = st.uc; f = RunRtf{}; st.uc = uc; }
        else if (w == "f") {
            // In the body, \f must name a font that the table stored with a name.
            if (p < 0 || std::size_t(p) >= m_doc.font.size() || m_doc.font[std::size_t(p)].nome.empty()) {
                errore("font " + std::to_string(p) + " not in the font table");
                return false;
            }
            f.font = int(p);
        }
        else if (w == "fs") f.dimensione = int(p);
        else if (w == "cf") { if (!controllaColore(p)) return false; f.colore = int(p); }
        else if (w == "b") f.grassetto = !conP || p != 0;
        else if (w == "i") f.corsivo = !conP || p != 0;
        else if (w == "ul") f.sottolineato = !conP || p != 0;
        else if (w == "ulnone") f.sottolineato = false;
        else if (w == "strike") f.barrato = !conP || p != 0;
        else if (w == "pard") {
            // \pard resets only the paragraph properties kept on the parser, and it also leaves
            // the table.
            m_intbl = false; m_allineamento = 'l'; m_conSeguente = false;
            m_bordiParagrafo = 0; m_sfondoParagrafo = -1;
        }
        else if (w == "brdrt" || w == "brdrb" || w == "brdrl" || w == "brdrr") ++m_bordiParagrafo;
        else if (w == "cbpat") { if (!controllaColore(p)) return false; m_sfondoParagrafo = int(p); }
        else if (w == "intbl") m_intbl = true;
        else if (w == "ql") m_allineamento = 'l';
        else if (w == "qc") m_allineamento = 'c';
        else if (w == "qr") m_allineamento = 'r';
        else if (w == "par") fineParagrafo(false, st.piePagina);
        else if (w == "line") testo(st, '\n');
        else if (w == "tab") testo(st, '\t');
        else if (w == "cell") fineParagrafo(true, false);
        else if (w == "trowd") {
            // Opens a row and clears the row, the cell being defined and the cell counter.
            if (m_inRiga) { errore("\\trowd inside a row"); return false; }
            m_inRiga = true;
            m_riga = RigaRtf{};
            m_cellaInDefinizione = CellaRtf{};
            m_cellaCorrente = 0;
        }
        else if (w == "trqc") m_riga.centrata = true;
        else if (w == "clcbpat") { if (!controllaColore(p)) return false; m_cellaInDefinizione.sfondo = int(p); }
        else if (w == "brdrcf") { if (!controllaColore(p)) return false; m_cellaInDefinizione.coloreBordo = int(p); }
        else if (w == "clbrdrt" || w == "clbrdrb" || w == "clbrdrl" || w == "clbrdrr") ++m_cellaInDefinizione.bordi;
        else if (w == "clvmgf") m_cellaInDefinizione.primaUnione = true;
        else if (w == "clvmrg") m_cellaInDefinizione.continuaUnione = true;
        else if (w == "cellx") {
            if (!m_inRiga) { errore("\\cellx outside a row"); return false; }
            // Right edges must grow strictly from 0: \cellx2000 followed by \cellx1500 fails. Each
            // \cellx closes the cell definition built by the cl words before it.
            const long prima = m_riga.celle.empty() ? 0 : m_riga.celle.back().bordoDestro;
            if (p <= prima) { errore("\\cellx does not grow: " + std::to_string(p)); return false; }
            m_cellaInDefinizione.bordoDestro = p;
            m_riga.celle.push_back(m_cellaInDefinizione);
            m_cellaInDefinizione = CellaRtf{};
        }
        else if (w == "row") {
            if (!m_inRiga) { errore("\\row without \\trowd"); return false; }
            // A row closes only when every definition got its \cell: three \cellx and two \cell
            // give "row with 3 cell definitions and 2 cells".
            if (m_cellaCorrente != m_riga.celle.size()) {
                errore("row with " + std::to_string(m_riga.celle.size()) + " cell definitions and " +
                       std::to_string(m_cellaCorrente) + " cells");
                return false;
            }
            ElementoRtf e;
            e.riga = true;
            e.rigaTabella = std::move(m_riga);
            m_doc.elementi.push_back(std::move(e));
            // Leaving the table here means a later \par without \intbl goes to the body.
            m_inRiga = false;
            m_intbl = false;
        }
        return true;
    }

    const std::string &s;
    DocumentoLetto m_doc;
    ParagrafoRtf m_paragrafo;
    char m_allineamento = 'l';
    bool m_conSeguente = false;
    int m_bordiParagrafo = 0;
    int m_sfondoParagrafo = -1;
    // The latest field instruction; \fldrslt copies it into the group's campo.
    std::string m_istruzione;
    bool m_intbl = false;
    bool m_inRiga = false;
    RigaRtf m_riga;
    CellaRtf m_cellaInDefinizione;
    // Index of the cell the next \cell fills.
    std::size_t m_cellaCorrente = 0;
    // The index from the last \f in the font table; -1 while no entry is pending.
    int m_fontCorrente = -1;
    std::string m_nomeFont;
    int m_charset = 0;
    // Components of the colour being read; m_coloreValido records whether any of them was set.
    int m_r = 0, m_g = 0, m_b = 0;
    bool m_coloreValido = false;
    // A high surrogate waiting for its low half; 0 when there is none.
    long m_alto = 0;
};

} // namespace

std::string ParagrafoRtf::testo() const
{
    std::string t;
    for (const auto &r : run)
        t += r.testo;
    return t;
}

// Paragraphs are joined with a newline, with none after the last one.
std::string CellaRtf::testo() const
{
    std::string t;
    for (std::size_t i = 0; i < paragrafi.size(); ++i) {
        if (i)
            t += '\n';
        t += paragrafi[i].testo();
    }
    return t;
}

// Each element goes on its own line; a row with cells a and b gives "a|b|".
std::string DocumentoLetto::testo() const
{
    std::string t;
    for (const auto &e : elementi) {
        if (e.riga) {
            for (const auto &c : e.rigaTabella.celle)
                t += c.testo() + "|";
        } else {
            t += e.paragrafo.testo();
        }
        t += '\n';
    }
    return t;
}

// Each call gets a fresh reader, so no state carries over from one document to the next.
DocumentoLetto leggiRtf(const std::string &rtf) { return Lettore(rtf).leggi(); }
