#include "platform/ScrittoreRtf.h"

#include "platform/Cp1252.h"
#include "platform/MisuraTesto.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace {

constexpr int kSpessoreLinea = 15; // twips: one pixel at 96 dpi
// Room between a cell's text and its left and right borders (0.5 mm), so
// that left-aligned and wrapped texts do not touch the lines.
constexpr int kPaddingCella = 28;
// Room a column needs besides its text: its two border lines, its padding
// and a little air.
constexpr int kMargineColonna = kSpazioColonnaRtf;
static_assert(kSpazioColonnaRtf == 2 * kSpessoreLinea + 2 * kPaddingCella + 10);

void aggiungiNumero(std::string &out, long long n) { out += std::to_string(n); }

std::string minuscolo(std::string s)
{
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

class ScrittoreRtfImpl
{
public:
    ScrittoreRtfImpl(const DocumentoTesto &doc, ScrittoreRtfFlusso::Uscita uscita)
        : m_doc(doc), m_uscita(std::move(uscita))
    {
    }

    // The colours the document's tables use, in the order they are met,
    // so that the colour table is complete before the body is written.
    void raccogliColori(const DocumentoTesto &d)
    {
        for (const auto &e : d.elementi()) {
            const auto *t = std::get_if<Tabella>(&e);
            if (!t || t->righe() == 0 || t->colonne() == 0)
                continue;
            if (t->riquadro && t->righe() == 1 && t->colonne() == 1) {
                indiceColore(t->sfondo);
                if (t->bordi)
                    indiceColore(t->coloreLinee);
            } else {
                indiceColore(t->coloreLinee);
                indiceColore(t->sfondo);
            }
            for (int r = 0; r < t->righe(); ++r)
                for (int c = 0; c < t->colonne(); ++c)
                    if (t->cella(r, c).sfondo != kNessunColore)
                        indiceColore(t->cella(r, c).sfondo);
        }
    }

    // The header: font and colour tables, page and footer. The styles'
    // colours first, then those of the whole document given (in the order
    // its tables use them), then those declared.
    bool inizia(const std::vector<std::int32_t> &colori, const DocumentoTesto *documentoIntero)
    {
        preparaStili();
        if (documentoIntero)
            raccogliColori(*documentoIntero);
        for (std::int32_t c : colori)
            indiceColore(c);
        m_coloriChiusi = true;
        // The footer first, so that it can be placed before the body.
        for (std::size_t i = 0; i < m_doc.piePagina.size(); ++i)
            scriviParagrafo(m_doc.piePagina[i], false, true);
        std::string piePagina;
        piePagina.swap(m_corpo);
        std::string out;
        out.reserve(1024);
        out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040\\uc1\n{\\fonttbl\n";
        for (std::size_t i = 0; i < m_font.size(); ++i) {
            out += "{\\f";
            aggiungiNumero(out, long(i));
            out += minuscolo(m_font[i]) == "symbol" ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset0 ";
            std::string nome;
            for (char c : m_font[i])
                if (c != ';')
                    nome += c;
            aggiungiTestoRtf(out, nome);
            out += ";}\n";
        }
        out += "}\n{\\colortbl;";
        for (std::int32_t c : m_colori) {
            out += "\\red";
            aggiungiNumero(out, c & 0xFF);
            out += "\\green";
            aggiungiNumero(out, (c >> 8) & 0xFF);
            out += "\\blue";
            aggiungiNumero(out, (c >> 16) & 0xFF);
            out += ';';
        }
        out += "}\n\\paperw";
        aggiungiNumero(out, m_doc.larghezzaPagina);
        out += "\\paperh";
        aggiungiNumero(out, m_doc.altezzaPagina);
        out += "\\margl";
        aggiungiNumero(out, m_doc.margineSinistro);
        out += "\\margr";
        aggiungiNumero(out, m_doc.margineDestro);
        out += "\\margt";
        aggiungiNumero(out, m_doc.margineSuperiore);
        out += "\\margb";
        aggiungiNumero(out, m_doc.margineInferiore);
        out += "\\sectd";
        if (!piePagina.empty()) {
            // Pages numbered from the first page number, the number in the footer.
            out += "\\pgnstarts";
            aggiungiNumero(out, std::max(m_doc.primaPagina, 0));
            out += "\\pgnrestart\\pgndec\n{\\footer\n";
            out += piePagina;
            out += '}';
        }
        out += '\n';
        m_corpo = std::move(out);
        return svuota(true);
    }

    bool scrivi(const DocumentoTesto::Elemento &e)
    {
        if (const auto *p = std::get_if<Paragrafo>(&e)) {
            scriviParagrafo(*p, false, true);
            m_ultimo = Ultimo::Paragrafo;
        } else {
            scriviTabella(std::get<Tabella>(e));
        }
        return svuota(false);
    }

    bool termina()
    {
        m_corpo += "}\n";
        return svuota(true);
    }

private:
    // Hands the text written so far to the output once it is large enough
    // (or always, `sempre`): the document never stays whole in memory.
    bool svuota(bool sempre)
    {
        if (!m_ok)
            m_corpo.clear();
        if (m_corpo.empty() || (!sempre && m_corpo.size() < kBlocco))
            return m_ok;
        m_ok = m_uscita(m_corpo);
        m_corpo.clear();
        return m_ok;
    }

    int indiceColore(std::int32_t colore)
    {
        colore &= 0xFFFFFF;
        auto it = m_indiceColore.find(colore);
        if (it != m_indiceColore.end())
            return it->second;
        if (m_coloriChiusi)
            return 0; // not declared before the header: the automatic colour
        m_colori.push_back(colore);
        const int i = int(m_colori.size()); // entry 0 is the automatic colour
        m_indiceColore.emplace(colore, i);
        return i;
    }

    // The index of white in the colour table, or -1.
    int indiceBianco() const
    {
        auto it = m_indiceColore.find(0xFFFFFF);
        return it == m_indiceColore.end() ? -1 : it->second;
    }

    int indiceFont(const std::string &nome)
    {
        const std::string chiave = minuscolo(nome);
        for (std::size_t i = 0; i < m_font.size(); ++i)
            if (minuscolo(m_font[i]) == chiave)
                return int(i);
        m_font.push_back(nome);
        return int(m_font.size() - 1);
    }

    // The character formatting of every style, ready to be written; a
    // style index out of range reads as the first style (or a plain one).
    void preparaStili()
    {
        std::vector<StileTesto> stili = m_doc.stili;
        if (stili.empty())
            stili.push_back(StileTesto{});
        for (const StileTesto &s : stili) {
            const int f = indiceFont(s.font.empty() ? std::string("Times New Roman") : s.font);
            std::string fmt = "\\f" + std::to_string(f);
            std::string marca = fmt + "\\fs" + std::to_string(2 * std::clamp(s.dimensione, 1, 1638));
            fmt = marca + "\\cf" + std::to_string(indiceColore(s.colore));
            if (s.stile & 1)
                fmt += "\\b";
            if (s.stile & 2)
                fmt += "\\i";
            if (s.stile & 4)
                fmt += "\\ul";
            if (s.stile & 8)
                fmt += "\\strike";
            m_formatoStile.push_back(fmt + ' ');
            m_formatoMarca.push_back(marca + ' ');
        }
    }

    std::size_t stile(int i) const { return (i >= 0 && std::size_t(i) < m_formatoStile.size()) ? std::size_t(i) : 0; }

    // `cornice`: the paragraph formatting of a box (borders, shading,
    // indents) or empty.
    void scriviParagrafo(const Paragrafo &p, bool inTabella, bool ultimo, std::string_view cornice = {})
    {
        if (inTabella && scriviParagrafoCella(p, ultimo))
            return;
        m_prefissoCella.clear();
        m_corpo += "\\pard\\plain";
        if (inTabella)
            m_corpo += "\\intbl";
        if (p.conSeguente)
            m_corpo += "\\keepn";
        m_corpo += p.allineamento == ALLINEA_CENTRO ? "\\qc" : p.allineamento == ALLINEA_DESTRA ? "\\qr" : "\\ql";
        m_corpo += cornice;
        m_corpo += m_formatoMarca[stile(p.stileMarca)];
        for (const Segmento &s : p.segmenti) {
            if (s.testo.empty() && !s.numeroPagina)
                continue;
            m_corpo += '{';
            m_corpo += m_formatoStile[stile(s.stile)];
            if (s.numeroPagina) {
                m_corpo += "{\\field{\\*\\fldinst PAGE }{\\fldrslt ";
                aggiungiTestoRtf(m_corpo, s.testo);
                m_corpo += "}}";
            } else {
                aggiungiTestoRtf(m_corpo, s.testo);
            }
            m_corpo += '}';
        }
        m_corpo += ultimo ? (inTabella ? "\\cell\n" : "\\par\n") : "\\par\n";
    }

    // A table cell's paragraph of at most one run whose font and size are
    // those of its paragraph mark (nearly every cell): its formatting is
    // written at the paragraph's level, and not again for the next cells
    // of the row that share it (paragraph and character formatting stay in
    // force from one cell to the next). False for any other paragraph.
    bool scriviParagrafoCella(const Paragrafo &p, bool ultimo)
    {
        const Segmento *unico = nullptr;
        for (const Segmento &s : p.segmenti) {
            if (s.numeroPagina)
                return false;
            if (s.testo.empty())
                continue;
            if (unico)
                return false;
            unico = &s;
        }
        const std::string &marca = m_formatoMarca[stile(p.stileMarca)];
        const std::string &formato = unico ? m_formatoStile[stile(unico->stile)] : marca;
        // The mark's font and size ("\\fN\\fsM"), without its closing blank.
        if (formato.compare(0, marca.size() - 1, marca, 0, marca.size() - 1) != 0)
            return false;
        std::string prefisso = "\\pard\\plain\\intbl";
        if (p.conSeguente)
            prefisso += "\\keepn";
        prefisso += p.allineamento == ALLINEA_CENTRO ? "\\qc" : p.allineamento == ALLINEA_DESTRA ? "\\qr" : "\\ql";
        prefisso += formato;
        if (prefisso != m_prefissoCella) {
            m_corpo += prefisso;
            m_prefissoCella = std::move(prefisso);
        }
        if (unico)
            aggiungiTestoRtf(m_corpo, unico->testo);
        m_corpo += ultimo ? "\\cell\n" : "\\par\n";
        return true;
    }

    const StileTesto &stileTesto(int i) const
    {
        static const StileTesto semplice;
        if (m_doc.stili.empty())
            return semplice;
        return m_doc.stili[(i >= 0 && std::size_t(i) < m_doc.stili.size()) ? std::size_t(i) : 0];
    }

    // How wide a cell's text is: its widest paragraph, or, when it may
    // wrap, its widest word (a line feed, written as a line break, ends
    // a word too).
    long larghezzaCella(const Cella &x, bool aCapo, StimaTesto stima) const
    {
        long massimo = 0;
        for (const Paragrafo &p : x.paragrafi) {
            long riga = 0;
            for (const Segmento &seg : p.segmenti) {
                const StileTesto &st = stileTesto(seg.stile);
                if (!aCapo) {
                    riga += larghezzaTesto(seg.testo, st, stima);
                    continue;
                }
                std::size_t inizio = 0;
                while (inizio <= seg.testo.size()) {
                    std::size_t fine = seg.testo.find_first_of(" \n\r", inizio);
                    if (fine == std::string::npos)
                        fine = seg.testo.size();
                    massimo = std::max(massimo, larghezzaTesto(std::string_view(seg.testo).substr(inizio, fine - inizio),
                                                               st, stima));
                    inizio = fine + 1;
                }
            }
            massimo = std::max(massimo, riga);
        }
        return massimo;
    }

public:
    // The least width of every column that holds its texts: first the
    // cells of one column, then the cells merged across columns, whose
    // shortfall is shared by the columns they span. A column without text
    // needs nothing.
    std::vector<long> minimiColonne(const Tabella &t, StimaTesto stima) const
    {
        const int n = t.colonne();
        std::vector<bool> aCapo(std::size_t(n), false);
        for (int c : t.colonneACapo)
            if (c >= 0 && c < n)
                aCapo[std::size_t(c)] = true;
        std::vector<long> minimi(std::size_t(n), 0);
        for (int r = 0; r < t.righe(); ++r)
            for (int c = 0; c < n; ++c) {
                const Cella &x = t.cella(r, c);
                if (x.coperta || x.spanColonne > 1)
                    continue;
                const long l = larghezzaCella(x, aCapo[std::size_t(c)], stima);
                if (l > 0)
                    minimi[std::size_t(c)] = std::max(minimi[std::size_t(c)], l + kMargineColonna);
            }
        for (int r = 0; r < t.righe(); ++r)
            for (int c = 0; c < n; ++c) {
                const Cella &x = t.cella(r, c);
                if (x.coperta || x.spanColonne < 2)
                    continue;
                const int span = std::min(x.spanColonne, n - c);
                bool puoAndareACapo = false;
                long disponibile = 0;
                for (int k = c; k < c + span; ++k) {
                    puoAndareACapo = puoAndareACapo || aCapo[std::size_t(k)];
                    disponibile += minimi[std::size_t(k)];
                }
                const long l = larghezzaCella(x, puoAndareACapo, stima);
                const long manca = l > 0 ? l + kMargineColonna - disponibile : 0;
                for (int k = c; k < c + span && manca > 0; ++k)
                    minimi[std::size_t(k)] += (manca + span - 1) / span;
            }
        return minimi;
    }

    // Right boundaries of the columns, in twips from the row's left edge.
    // The widths are the table's percentages, except that a column
    // narrower than its texts gets the room they need, taken from the
    // other columns in proportion to their widths (so the widest, the
    // description, gives the most). The texts are measured prudently;
    // when that does not fit the table, at their font's own metrics; when
    // not even that fits, every column gets its share of the table by
    // what its texts need.
    std::vector<long> bordiColonne(const Tabella &t) const
    {
        const int n = t.colonne();
        if (t.larghezzeFisse.size() == std::size_t(n)) {
            std::vector<long> bordi(static_cast<std::size_t>(n));
            long x = 0;
            for (int c = 0; c < n; ++c) {
                x += std::max(t.larghezzeFisse[std::size_t(c)], 1L);
                bordi[std::size_t(c)] = x;
            }
            return bordi;
        }
        const long larghezza = long(std::max(m_doc.larghezzaTesto(), 1)) * std::clamp(t.larghezza, 1, 100) / 100;
        std::vector<double> pesi(std::size_t(n), 0.0);
        double somma = 0;
        int positivi = 0;
        for (int c = 0; c < n; ++c)
            if (std::size_t(c) < t.larghezzeColonne.size() && t.larghezzeColonne[std::size_t(c)] > 0) {
                pesi[std::size_t(c)] = t.larghezzeColonne[std::size_t(c)];
                somma += pesi[std::size_t(c)];
                ++positivi;
            }
        const double media = positivi ? somma / positivi : 1.0;
        somma = 0;
        for (double &p : pesi) {
            if (p <= 0)
                p = media;
            somma += p;
        }
        std::vector<double> larghezze(static_cast<std::size_t>(n));
        for (std::size_t c = 0; c < pesi.size(); ++c)
            larghezze[c] = larghezza * pesi[c] / somma;

        auto totale = [](const std::vector<long> &v) {
            long s = 0;
            for (long x : v)
                s += x;
            return s;
        };
        std::vector<long> minimi = minimiColonne(t, StimaTesto::Prudente);
        if (totale(minimi) > larghezza)
            minimi = minimiColonne(t, StimaTesto::Nominale);
        larghezze = distribuisci(larghezze, minimi, larghezza);

        std::vector<long> bordi(static_cast<std::size_t>(n));
        double cumulata = 0;
        long precedente = 0;
        for (int c = 0; c < n; ++c) {
            cumulata += larghezze[std::size_t(c)];
            long x = long(cumulata + 0.5);
            x = std::max(x, precedente + 1);
            bordi[std::size_t(c)] = x;
            precedente = x;
        }
        return bordi;
    }

    // Widths that add up to `larghezza`: each at least its minimum, the
    // others in proportion to the widths asked for.
    static std::vector<double> distribuisci(const std::vector<double> &chieste, const std::vector<long> &minimi,
                                            long larghezza)
    {
        const std::size_t n = chieste.size();
        long totaleMinimi = 0;
        for (long m : minimi)
            totaleMinimi += m;
        std::vector<double> w(n);
        if (totaleMinimi > larghezza) {
            for (std::size_t c = 0; c < n; ++c)
                w[c] = double(minimi[c]) * double(larghezza) / double(totaleMinimi);
            return w;
        }
        std::vector<bool> fisse(n, false);
        while (true) {
            double libero = double(larghezza), pesoLibero = 0;
            for (std::size_t c = 0; c < n; ++c) {
                if (fisse[c])
                    libero -= double(minimi[c]);
                else
                    pesoLibero += chieste[c];
            }
            if (pesoLibero <= 0) {
                // Every column at its minimum: the room left goes by the widths asked for.
                double chiesto = 0;
                for (double x : chieste)
                    chiesto += x;
                for (std::size_t c = 0; c < n; ++c)
                    w[c] = double(minimi[c]) + (chiesto > 0 ? libero * chieste[c] / chiesto : libero / double(n));
                return w;
            }
            const double scala = libero / pesoLibero;
            bool cambiate = false;
            for (std::size_t c = 0; c < n; ++c)
                if (!fisse[c] && scala * chieste[c] < double(minimi[c])) {
                    fisse[c] = true;
                    cambiate = true;
                }
            if (!cambiate) {
                for (std::size_t c = 0; c < n; ++c)
                    w[c] = fisse[c] ? double(minimi[c]) : scala * chieste[c];
                return w;
            }
        }
    }

private:
    // A cell's lines: its top and left ones, and the right one in the
    // last column and the bottom one in the last row. Neighbouring cells
    // share a line, so this draws the same grid as four lines a cell at
    // half the markup. Black lines are the automatic colour.
    static void scriviBordi(std::string &out, const Tabella &t, std::int32_t coloreLinee, int colore,
                            bool ultimaColonna, bool ultimaRiga)
    {
        if (!t.bordi)
            return;
        auto lato = [&](const char *nome) {
            out += nome;
            out += "\\brdrs\\brdrw";
            aggiungiNumero(out, kSpessoreLinea);
            if ((coloreLinee & 0xFFFFFF) != 0) {
                out += "\\brdrcf";
                aggiungiNumero(out, colore);
            }
        };
        lato("\\clbrdrt");
        lato("\\clbrdrl");
        if (ultimaRiga)
            lato("\\clbrdrb");
        if (ultimaColonna)
            lato("\\clbrdrr");
    }

    // A box: the paragraphs of its one cell, each with the box's four
    // borders, its background and the indents that give it the table's
    // width. Word processors draw consecutive paragraphs with the same
    // borders as one frame, and a paragraph's \\keepn (unlike a table
    // cell's) keeps it on the page of what follows.
    void scriviRiquadro(const Tabella &t)
    {
        const Cella &x = t.cella(0, 0);
        const int coloreTabella = indiceColore(t.sfondo); // in the colour table as for any table
        std::string cornice;
        const long testo = long(std::max(m_doc.larghezzaTesto(), 1));
        const long resto = testo - testo * std::clamp(t.larghezza, 1, 100) / 100;
        // Writer draws the borders at the indents (the spacing goes
        // inside), so a box of the table's width lines up with the tables.
        const long aSinistra = t.centrata ? resto / 2 : 0;
        if (aSinistra > 0) {
            cornice += "\\li";
            aggiungiNumero(cornice, aSinistra);
        }
        if (resto - aSinistra > 0) {
            cornice += "\\ri";
            aggiungiNumero(cornice, resto - aSinistra);
        }
        if (t.bordi) {
            const int colore = indiceColore(t.coloreLinee);
            static const char *const lati[4] = {"\\brdrt", "\\brdrl", "\\brdrb", "\\brdrr"};
            for (const char *lato : lati) {
                cornice += lato;
                cornice += "\\brdrs\\brdrw";
                aggiungiNumero(cornice, kSpessoreLinea);
                cornice += "\\brdrcf";
                aggiungiNumero(cornice, colore);
                cornice += "\\brsp";
                aggiungiNumero(cornice, kPaddingCella);
            }
        }
        cornice += "\\cbpat";
        aggiungiNumero(cornice, x.sfondo == kNessunColore ? coloreTabella : indiceColore(x.sfondo));
        if (x.paragrafi.empty()) {
            scriviParagrafo(Paragrafo{}, false, true, cornice);
            return;
        }
        for (const Paragrafo &p : x.paragrafi)
            scriviParagrafo(p, false, true, cornice);
    }

    void scriviTabella(const Tabella &t)
    {
        if (t.righe() == 0 || t.colonne() == 0)
            return;
        if (t.riquadro && t.righe() == 1 && t.colonne() == 1) {
            scriviRiquadro(t);
            m_ultimo = Ultimo::Riquadro;
            return;
        }
        iniziaTabella();
        const std::vector<long> bordi = bordiColonne(t);
        for (int r = 0; r < t.righe(); ++r)
            scriviRigaTabella(t, r, bordi, r + 1 == t.righe());
    }

public:
    // The heading rows of `intestazione`, then `righe` rows of one-line
    // cells whose texts `testo` appends, in the text style `stile` and
    // aligned by `allineamento`, all kept on one page but the last (as
    // Paragrafo::conSeguente): the same RTF as the whole table would give,
    // each cell written as it comes, without a Tabella or a string of its own.
    bool scriviTabellaRighe(const Tabella &intestazione, std::size_t righe, int stileCelle, int allineamento,
                            const ScrittoreRtfFlusso::TestoCella &testo)
    {
        if (!m_ok)
            return false;
        const int n = intestazione.colonne();
        if (n == 0 || (intestazione.righe() == 0 && righe == 0))
            return m_ok;
        iniziaTabella();
        const std::vector<long> bordi = bordiColonne(intestazione);
        for (int r = 0; r < intestazione.righe(); ++r)
            scriviRigaTabella(intestazione, r, bordi, righe == 0 && r + 1 == intestazione.righe());
        if (righe == 0)
            return svuota(false);

        // The row's definition: as a row beyond the heading, its cells
        // without a background of their own; the last with its bottom line.
        const int coloreLinee = indiceColore(intestazione.coloreLinee);
        const int coloreTabella = indiceColore(intestazione.sfondo);
        std::string definizione[2];
        for (int ultima = 0; ultima < 2; ++ultima) {
            std::string &d = definizione[ultima];
            aggiungiInizioRiga(d, intestazione, false);
            for (int c = 0; c < n; ++c) {
                scriviBordi(d, intestazione, intestazione.coloreLinee, coloreLinee, c + 1 == n, ultima != 0);
                if (coloreTabella != indiceBianco()) {
                    d += "\\clcbpat";
                    aggiungiNumero(d, coloreTabella);
                }
                d += "\\cellx";
                aggiungiNumero(d, bordi[std::size_t(c)]);
                d += '\n';
            }
        }
        // A cell's paragraph formatting (scriviParagrafoCella): its mark's
        // when empty, its run's otherwise; kept with the next row or not.
        const std::string &marca = m_formatoMarca[stile(stileCelle)];
        const std::string &formato = m_formatoStile[stile(stileCelle)];
        const char *allinea =
            allineamento == ALLINEA_CENTRO ? "\\qc" : allineamento == ALLINEA_DESTRA ? "\\qr" : "\\ql";
        std::string prefissi[2][2]; // [kept with the next][with text]
        for (int tieni = 0; tieni < 2; ++tieni)
            for (int pieno = 0; pieno < 2; ++pieno)
                prefissi[tieni][pieno] = std::string("\\pard\\plain\\intbl") + (tieni ? "\\keepn" : "") + allinea +
                                         (pieno ? formato : marca);
        std::string testoCella;
        for (std::size_t r = 0; r < righe && m_ok; ++r) {
            const bool ultima = r + 1 == righe;
            m_corpo += definizione[ultima];
            const std::string *prefisso = nullptr; // each row states its cells' formatting anew
            for (int c = 0; c < n; ++c) {
                testoCella.clear();
                testo(r, std::size_t(c), testoCella);
                const std::string &voluto = prefissi[!ultima][!testoCella.empty()];
                if (prefisso != &voluto) {
                    m_corpo += voluto;
                    prefisso = &voluto;
                }
                if (testoSemplice(testoCella))
                    m_corpo += testoCella;
                else
                    aggiungiTestoRtf(m_corpo, testoCella);
                m_corpo += "\\cell\n";
            }
            m_corpo += "\\row\n";
            if (prefisso)
                m_prefissoCella = *prefisso;
            svuota(false);
        }
        return m_ok;
    }

private:
    // A text that goes into RTF as it is: printable ASCII without "\\",
    // "{" and "}".
    static bool testoSemplice(std::string_view t)
    {
        for (char c : t)
            if (c < 0x20 || c > 0x7E || c == '\\' || c == '{' || c == '}')
                return false;
        return true;
    }

    // A table right after another or after a title box gets a small
    // paragraph before it, so that readers do not join them into one
    // table (its heading row stays its first row); after a title it
    // stays on the title's page.
    void iniziaTabella()
    {
        if (m_ultimo == Ultimo::Tabella || m_ultimo == Ultimo::Riquadro)
            m_corpo += m_ultimo == Ultimo::Riquadro ? "\\pard\\plain\\keepn\\fs2\\par\n" : "\\pard\\plain\\fs2\\par\n";
        m_ultimo = Ultimo::Tabella;
    }

    // A small left and right padding in every cell; header rows repeat on
    // every page; no row is split across two pages.
    static void aggiungiInizioRiga(std::string &out, const Tabella &t, bool intestazione)
    {
        out += "\\trowd\\trgaph";
        aggiungiNumero(out, kPaddingCella);
        out += "\\trleft0";
        out += t.centrata ? "\\trqc" : "\\trql";
        out += "\\trpaddl";
        aggiungiNumero(out, kPaddingCella);
        out += "\\trpaddr";
        aggiungiNumero(out, kPaddingCella);
        out += "\\trpaddfl3\\trpaddfr3";
        if (intestazione)
            out += "\\trhdr";
        out += "\\trkeep\n";
    }

    struct CellaRiga
    {
        const Cella *contenuto; // null for the continuation of a merge across rows
        int sfondo;
        long bordoDestro;
        bool primaDiUnione;
    };

    // Row `r` of `t`, its columns' right boundaries `bordi`; `ultimaRiga`:
    // the table's last row, with its bottom line.
    void scriviRigaTabella(const Tabella &t, int r, const std::vector<long> &bordi, bool ultimaRiga)
    {
        // The colours in the order they are met, which gives their indices
        // where the colour table is still open.
        const int coloreLinee = indiceColore(t.coloreLinee);
        const std::vector<CellaRiga> &riga = celleRiga(t, r, bordi);
        aggiungiInizioRiga(m_corpo, t, r < t.righeIntestazione);
        scriviFormatoCelle(t, riga, coloreLinee, ultimaRiga);
        scriviContenutoCelle(riga);
        m_corpo += "\\row\n";
    }

    // The cells row r writes, one for each cell that starts in it or
    // continues a merge from a row above, with its right border.
    const std::vector<CellaRiga> &celleRiga(const Tabella &t, int r, const std::vector<long> &bordi)
    {
        const int coloreTabella = indiceColore(t.sfondo);
        std::vector<CellaRiga> &riga = m_cellaRiga;
        riga.clear();
        for (int c = 0; c < t.colonne();) {
            const Cella &x = t.cella(r, c);
            if (x.coperta) {
                if (x.rigaOrigine < r && x.rigaOrigine >= 0 && x.colonnaOrigine == c) {
                    const Cella &o = t.cella(x.rigaOrigine, x.colonnaOrigine);
                    const int span = std::clamp(o.spanColonne, 1, t.colonne() - c);
                    const int sfondo = o.sfondo == kNessunColore ? coloreTabella : indiceColore(o.sfondo);
                    riga.push_back({nullptr, sfondo, bordi[std::size_t(c + span - 1)], false});
                    c += span;
                } else {
                    ++c; // covered by a cell of this row, already written
                }
                continue;
            }
            const int span = std::clamp(x.spanColonne, 1, t.colonne() - c);
            const int sfondo = x.sfondo == kNessunColore ? coloreTabella : indiceColore(x.sfondo);
            riga.push_back({&x, sfondo, bordi[std::size_t(c + span - 1)], x.spanRighe > 1});
            c += span;
        }
        return riga;
    }

    // The row's cell definitions: merges, borders, shading, right edges.
    void scriviFormatoCelle(const Tabella &t, const std::vector<CellaRiga> &riga, int coloreLinee, bool ultimaRiga)
    {
        m_prefissoCella.clear(); // each row states its cells' formatting anew
        for (std::size_t k = 0; k < riga.size(); ++k) {
            const CellaRiga &cr = riga[k];
            if (cr.primaDiUnione)
                m_corpo += "\\clvmgf";
            else if (!cr.contenuto)
                m_corpo += "\\clvmrg";
            scriviBordi(m_corpo, t, t.coloreLinee, coloreLinee, k + 1 == riga.size(), ultimaRiga);
            // White is the paper's: no shading.
            if (cr.sfondo != indiceBianco()) {
                m_corpo += "\\clcbpat";
                aggiungiNumero(m_corpo, cr.sfondo);
            }
            m_corpo += "\\cellx";
            aggiungiNumero(m_corpo, cr.bordoDestro);
            m_corpo += '\n';
        }
    }

    // The paragraphs of the row's cells (an empty one for a cell without).
    void scriviContenutoCelle(const std::vector<CellaRiga> &riga)
    {
        for (const CellaRiga &cr : riga) {
            if (!cr.contenuto || cr.contenuto->paragrafi.empty()) {
                scriviParagrafo(Paragrafo{}, true, true);
                continue;
            }
            const auto &ps = cr.contenuto->paragrafi;
            for (std::size_t i = 0; i < ps.size(); ++i)
                scriviParagrafo(ps[i], true, i + 1 == ps.size());
        }
    }

    std::vector<CellaRiga> m_cellaRiga;

    enum class Ultimo { Niente, Paragrafo, Tabella, Riquadro };
    static constexpr std::size_t kBlocco = 1 << 16;

    const DocumentoTesto &m_doc;
    ScrittoreRtfFlusso::Uscita m_uscita;
    bool m_ok = true;
    bool m_coloriChiusi = false;
    Ultimo m_ultimo = Ultimo::Niente;
    std::string m_corpo;
    // The formatting in force in the row's cells (scriviParagrafoCella).
    std::string m_prefissoCella;
    std::vector<std::string> m_font;
    std::vector<std::int32_t> m_colori;
    std::map<std::int32_t, int> m_indiceColore;
    std::vector<std::string> m_formatoStile;
    std::vector<std::string> m_formatoMarca;
};

namespace {

void aggiungiUnita(std::string &out, unsigned unita, int byte)
{
    out += "\\u";
    out += std::to_string(unita > 32767 ? int(unita) - 65536 : int(unita));
    if (byte >= 0x80) {
        static const char esa[] = "0123456789abcdef";
        out += "\\'";
        out += esa[(byte >> 4) & 0xF];
        out += esa[byte & 0xF];
    } else {
        out += '?';
    }
}

} // namespace

void aggiungiTestoRtf(std::string &out, std::string_view testo)
{
    for (std::size_t i = 0; i < testo.size();) {
        const char ch = testo[i];
        if (static_cast<unsigned char>(ch) < 0x80) {
            ++i;
            switch (ch) {
            case '\\':
            case '{':
            case '}':
                out += '\\';
                out += ch;
                break;
            case '\t':
                out += "\\tab ";
                break;
            case '\r':
                if (i < testo.size() && testo[i] == '\n')
                    ++i;
                out += "\\line ";
                break;
            case '\n':
                out += "\\line ";
                break;
            default:
                if (ch >= 0x20 && ch != 0x7F)
                    out += ch;
                break;
            }
            continue;
        }
        const char32_t c = leggiCarattere(testo, i);
        if (c < 0xA0)
            continue; // C1 controls
        if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            aggiungiUnita(out, unsigned(0xD800 + (v >> 10)), -1);
            aggiungiUnita(out, unsigned(0xDC00 + (v & 0x3FF)), -1);
        } else {
            aggiungiUnita(out, unsigned(c), byteCp1252(c));
        }
    }
}

ScrittoreRtfFlusso::ScrittoreRtfFlusso(const DocumentoTesto &impostazioni, Uscita uscita)
    : m_impl(std::make_unique<ScrittoreRtfImpl>(impostazioni, std::move(uscita)))
{
}

ScrittoreRtfFlusso::~ScrittoreRtfFlusso() = default;

bool ScrittoreRtfFlusso::inizia(const std::vector<std::int32_t> &colori) { return m_impl->inizia(colori, nullptr); }

bool ScrittoreRtfFlusso::scrivi(const DocumentoTesto::Elemento &elemento) { return m_impl->scrivi(elemento); }

bool ScrittoreRtfFlusso::termina() { return m_impl->termina(); }

bool ScrittoreRtfFlusso::scriviTabellaRighe(const Tabella &intestazione, std::size_t righe, int stileCelle,
                                            int allineamento, const TestoCella &testo)
{
    return m_impl->scriviTabellaRighe(intestazione, righe, stileCelle, allineamento, testo);
}

std::string scriviDocumentoRtf(const DocumentoTesto &documento)
{
    std::string out;
    ScrittoreRtfImpl s(documento, [&out](std::string_view testo) {
        out += testo;
        return true;
    });
    s.inizia({}, &documento);
    for (const auto &e : documento.elementi())
        s.scrivi(e);
    s.termina();
    return out;
}

std::vector<double> distribuisciLarghezze(const std::vector<double> &chieste, const std::vector<long> &minimi,
                                          long larghezza)
{
    return ScrittoreRtfImpl::distribuisci(chieste, minimi, larghezza);
}

std::vector<long> larghezzeColonneRtf(const DocumentoTesto &documento, const Tabella &tabella)
{
    const ScrittoreRtfImpl s(documento, nullptr);
    const std::vector<long> bordi = s.bordiColonne(tabella);
    std::vector<long> larghezze;
    long precedente = 0;
    for (long b : bordi) {
        larghezze.push_back(b - precedente);
        precedente = b;
    }
    return larghezze;
}

std::vector<long> minimiColonneRtf(const DocumentoTesto &documento, const Tabella &tabella, StimaTesto stima)
{
    const ScrittoreRtfImpl s(documento, nullptr);
    return s.minimiColonne(tabella, stima);
}
