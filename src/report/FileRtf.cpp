#include "report/FileRtf.h"

#include "base/Messaggi.h"
#include "platform/Cp1252.h"
#include "platform/MiniHtml.h"
#include "platform/SaveFile.h"
#include "platform/ScrittoreRtf.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace {
constexpr char32_t kCarattereEscape = 0xA5;
constexpr std::int32_t kBianco = 0xFFFFFF;
constexpr std::int32_t kRosso = 0x0000FF;
constexpr std::int32_t kVerde = 0x008000;

// The height of a table row of one line in a style, with its border:
// Writer lays rows of Times New Roman and Arial out at about 1.1 times the
// font size (59 rows of 10 pt on an A4 page with a footer), Word at 1.15;
// 1.1 plus two lines' width leaves room.
long altezzaRiga(const StileTesto &stile) { return long(std::max(stile.dimensione, 1)) * 22 + 2 * 15; }

// A line of a text that may wrap: 1.2 times the font size, as the fonts a
// word processor falls back on take (DejaVu 1.16) and more than Word's
// 1.15, so that rows of many lines never add up to more than a page.
long altezzaLinea(const StileTesto &stile) { return long(std::max(stile.dimensione, 1)) * 24; }

// The height of a page's body: the page less its margins and its footer
// with the footer's distance from the body.
long altezzaCorpoPagina(const DocumentoTesto &d)
{
    long utile = long(d.altezzaPagina) - d.margineSuperiore - d.margineInferiore;
    if (!d.piePagina.empty())
        utile -= altezzaRiga(d.stili[FileRtf::STILE_TESTO]) + 600;
    return std::max(utile, 1L);
}

// The small paragraph that parts a table from a table or a box before it.
constexpr long kParagrafoPrimaDellaTabella = 30;

std::string testoParagrafo(const Paragrafo &p)
{
    std::string t;
    for (const Segmento &s : p.segmenti)
        t += s.testo;
    return t;
}

StileTesto stileDaFont(const FontRelazione &f)
{
    StileTesto s;
    s.font = cp1252ToUtf8(f.nome);
    s.dimensione = f.dimensione;
    s.stile = f.stile;
    s.colore = f.colore;
    return s;
}

// An escaped character as the Greek character the Symbol font shows for
// it: a Symbol font with its symbol character set does not exist on Linux,
// so the letter is written in the text font.
std::string carattereSimbolo(std::string_view carattere)
{
    if (carattere.size() == 1)
        return letteraSymbol(carattere[0]);
    return std::string(carattere);
}
} // namespace

FileRtf::FileRtf(const OpzioniProgramma &opzioni, std::string nomeFile, int primaPagina, int righePerPagina,
                 bool numeraPagine, int margineNumeroPagina, int margineSinistro)
    : m_opzioni(opzioni), m_nomeFile(std::move(nomeFile)), m_numeroPagina(primaPagina),
      m_righePerPagina(righePerPagina), m_margineNumeroPagina(margineNumeroPagina),
      m_margineSinistro(margineSinistro), m_numeraPagine(numeraPagine)
{
    costruisciStili();
    impostaPiePagina();
}

FileRtf::FileRtf(const OpzioniProgramma &opzioni, std::string nomeFile)
    : FileRtf(opzioni, std::move(nomeFile), opzioni.primaPagina, opzioni.righePerPagina, opzioni.numeraPagine != 0,
              opzioni.margineNumeroPagina, opzioni.margineSinistro)
{
}

// A writer destroyed before salvaFile removes its temporary file (SaveFile).
FileRtf::~FileRtf() = default;

void FileRtf::impostaSoftware(std::string hostWeb, std::string programma)
{
    m_hostWeb = std::move(hostWeb);
    m_programma = std::move(programma);
}

std::string FileRtf::rigaSoftware() const
{
    return formatta("Software: %s ", !m_hostWeb.empty() ? m_hostWeb : !m_programma.empty() ? m_programma : "Fulcra");
}

// Page numbers: a page-number field in the footer of every page, from the
// first page number, in the style of the options: "- %d -" after the
// page-number margin (in characters, less three) of blanks. A first page
// number of 0 means no numbers, as lines per page 1000 means no paging.
void FileRtf::impostaPiePagina()
{
    m_doc.piePagina.clear();
    if (!m_numeraPagine || m_righePerPagina == kSenzaPagine || m_numeroPagina <= 0)
        return;
    m_doc.primaPagina = m_numeroPagina;
    Paragrafo p;
    p.allineamento = PARAGRAFO_SINISTRA;
    p.stileMarca = STILE_TESTO;
    p.segmenti.push_back({" " + std::string(std::size_t(std::max(m_margineNumeroPagina - 3, 0)), ' ') + "- ",
                          STILE_TESTO});
    Segmento numero{formatta("%d", m_numeroPagina), STILE_TESTO};
    numero.numeroPagina = true;
    p.segmenti.push_back(std::move(numero));
    p.segmenti.push_back({" -", STILE_TESTO});
    m_doc.piePagina.push_back(std::move(p));
}

void FileRtf::costruisciStili()
{
    const auto &f = m_opzioni.fontRelazione;
    const StileTesto testo = stileDaFont(f[FONT_TESTO]);
    const StileTesto titoli = stileDaFont(f[FONT_TITOLI]);
    const StileTesto intestazioni = stileDaFont(f[FONT_INTESTAZIONI_TABELLE]);

    auto conColore = [](StileTesto s, std::int32_t colore) { s.colore = colore; return s; };

    // The styles of escaped characters (6 to 8) are those of their text: a
    // Symbol font does not exist on Linux, so the escaped letters are
    // written as Greek characters in the text font (carattereSimbolo).
    m_doc.stili.clear();
    m_doc.stili.push_back(testo);                        // 0 text lines
    m_doc.stili.push_back(titoli);                       // 1 titles
    m_doc.stili.push_back(stileDaFont(f[FONT_TABELLE])); // 2 table cells
    m_doc.stili.push_back(intestazioni);                 // 3 header cells
    m_doc.stili.push_back(conColore(testo, kRosso));     // 4
    m_doc.stili.push_back(conColore(testo, kVerde));     // 5
    m_doc.stili.push_back(testo);                        // 6 escaped characters of lines
    m_doc.stili.push_back(conColore(testo, kRosso));     // 7
    m_doc.stili.push_back(intestazioni);                 // 8 escaped characters of header cells
    StileTesto sottolineato = titoli;                            // 9
    sottolineato.stile = STILE_SOTTOLINEATO;
    m_doc.stili.push_back(sottolineato);
    m_doc.svuota();
}

// ---- text lines ----

void FileRtf::scriviRigaV(int n, std::string_view formato, const std::vector<ArgFormato> &argomenti)
{
    std::string testo;
    if (!formattaArgs(formato, argomenti, testo)) {
        segnalaErrore(1, "FileRtf::scriviRiga: formato non valido: %s", formato);
        testo.clear();
    }
    m_aCapo = n;
    if (haEscape(testo))
        scriviTestoSimboli(testo);
    else
        scriviTesto(testo);
}

void FileRtf::nuovaRiga()
{
    // The line before, when kept with the next table, takes room on its page.
    if (!m_doc.vuoto())
        if (const auto *p = std::get_if<Paragrafo>(&m_doc.elementi().back()); p && p->conSeguente)
            m_altezzaConSeguente += altezzaParagrafo(*p, m_doc.larghezzaTesto());
    // The line before is finished: it may go to the file.
    scarica();
    m_doc.nuovoParagrafo(PARAGRAFO_SINISTRA, STILE_TESTO).conSeguente = m_conSeguente;
    m_doc.aggiungiTesto(" ", STILE_TESTO);
}

// The line breaks before a line. Pages are numbered by the footer
// (impostaPiePagina), not by counting lines: tables and boxes take room
// that no line count knows.
void FileRtf::interruzioni()
{
    for (int k = 0; k < m_aCapo; ++k) {
        ++m_contaRighe;
        nuovaRiga();
    }
}

void FileRtf::scriviTesto(const std::string &testo)
{
    interruzioni();
    if (!testo.empty())
        m_doc.aggiungiTesto(testo, m_stileCorrente);
}

bool FileRtf::haEscape(std::string_view testo)
{
    // Quick refusal: the escape always holds the byte 0xA5.
    if (testo.find('\xA5') == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < testo.size();)
        if (leggiCarattere(testo, i) == kCarattereEscape)
            return true;
    return false;
}

void FileRtf::scriviTestoSimboli(const std::string &testo)
{
    interruzioni();
    std::string corrente;
    bool escape = false;
    auto scarica = [&] {
        if (!corrente.empty())
            m_doc.aggiungiTesto(std::move(corrente), m_stileCorrente);
        corrente.clear();
    };
    std::size_t i = 0;
    while (true) {
        if (i >= testo.size()) {
            scarica();
            break;
        }
        const std::size_t inizio = i;
        const char32_t c = leggiCarattere(testo, i);
        const std::string_view carattere(testo.data() + inizio, i - inizio);
        if (c == kCarattereEscape) {
            scarica();
            escape = true;
        } else if (c == '\n') {
            // A line feed ends a pending run with a new line; alone it is ignored.
            if (!corrente.empty()) {
                scarica();
                nuovaRiga();
            }
        } else if (c == '\r') {
            scarica();
            nuovaRiga();
        } else if (escape) {
            m_doc.aggiungiTesto(carattereSimbolo(carattere), m_stileSimbolo);
            escape = false;
        } else {
            corrente += carattere;
        }
    }
}

// ---- boxes and tables ----

void FileRtf::formattaTabella(Tabella &tabella, int larghezza, std::int32_t coloreLinee) const
{
    tabella.sfondo = m_opzioni.coloreSfondoTabelle;
    tabella.larghezza = larghezza;
    tabella.bordi = true;
    tabella.coloreLinee = coloreLinee;
    tabella.centrata = m_opzioni.centraTabelle != 0;
}

// A header cell's paragraph: runs in the header style, each escaped
// character alone in the Symbol header style.
Paragrafo FileRtf::paragrafoCella(std::string_view testo, int allineamento)
{
    Paragrafo p;
    p.allineamento = allineamento;
    p.stileMarca = STILE_INTESTAZIONI;
    if (!haEscape(testo)) {
        p.segmenti.push_back({std::string(testo), STILE_INTESTAZIONI});
        return p;
    }
    std::string corrente;
    bool escape = false;
    for (std::size_t i = 0; i < testo.size();) {
        const std::size_t inizio = i;
        const char32_t c = leggiCarattere(testo, i);
        const std::string_view carattere(testo.data() + inizio, i - inizio);
        if (c == kCarattereEscape) {
            if (!corrente.empty())
                p.segmenti.push_back({std::move(corrente), STILE_INTESTAZIONI});
            corrente.clear();
            escape = true;
        } else if (escape) {
            p.segmenti.push_back({carattereSimbolo(carattere), STILE_SIMBOLO_INTESTAZIONI});
            escape = false;
        } else {
            corrente += carattere;
        }
    }
    if (!corrente.empty())
        p.segmenti.push_back({std::move(corrente), STILE_INTESTAZIONI});
    return p;
}

void FileRtf::scriviIntestazione(std::string_view titolo, const std::vector<std::string> &righe, int larghezza,
                                 bool completa)
{
    larghezza = larghezza <= 0 ? 100 : std::min(larghezza, 100);
    Tabella box(1, 1);
    // Boxes have black lines whatever the table line colour says.
    formattaTabella(box, larghezza, 0);
    Cella &cella = box.cella(0, 0);
    cella.sfondo = kBianco;
    auto paragrafo = [&](std::string testo, int stile, int allineamento) {
        Paragrafo p;
        p.allineamento = allineamento;
        p.stileMarca = stile;
        p.segmenti.push_back({std::move(testo), stile});
        cella.paragrafi.push_back(std::move(p));
    };
    if (completa)
        for (const std::string &riga : righe)
            if (!riga.empty())
                paragrafo(riga, STILE_TITOLI, PARAGRAFO_CENTRATO);
    paragrafo(std::string(titolo), STILE_TITOLI, PARAGRAFO_CENTRATO);
    if (completa)
        paragrafo(rigaSoftware(), STILE_TABELLE, PARAGRAFO_SINISTRA);
    aggiungiBox(std::move(box), "Titolo4");
}

void FileRtf::scriviTitolo(std::string_view titolo, int larghezza, bool completa)
{
    scriviIntestazione(titolo, std::vector<std::string>(10), larghezza, completa);
}

void FileRtf::scriviTitoloSezione(std::string_view testo, int larghezza, std::int32_t colore)
{
    aggiungiBox(boxTitoloSezione(testo, larghezza, colore), "Tit5");
}

Tabella FileRtf::boxTitoloSezione(std::string_view testo, int larghezza, std::int32_t colore) const
{
    larghezza = larghezza <= 0 ? 100 : std::min(larghezza, 100);
    Tabella box(1, 1);
    formattaTabella(box, larghezza, 0);
    Cella &cella = box.cella(0, 0);
    cella.sfondo = colore == 0 ? kBianco : colore;
    Paragrafo p;
    p.allineamento = PARAGRAFO_CENTRATO;
    p.stileMarca = STILE_TITOLI;
    p.segmenti.push_back({std::string(testo), STILE_TITOLI});
    cella.paragrafi.push_back(std::move(p));
    return box;
}

void FileRtf::scriviTabella(Tabella &tabella, int larghezza, const std::vector<int> &larghezzeColonne,
                            const std::vector<int> *stiliParagrafo, const MatriceTesti &testi,
                            int primaRigaIntestazione, int ultimaRigaIntestazione)
{
    formattaTabella(tabella, larghezza, m_opzioni.coloreLineeTabelle);
    tabella.larghezzeColonne.assign(larghezzeColonne.begin(), larghezzeColonne.end());
    tabella.larghezzeColonne.resize(std::size_t(tabella.colonne()), 0);
    // Header rows at the top of the table repeat on every page it runs onto.
    tabella.righeIntestazione =
        primaRigaIntestazione == 0 ? std::clamp(ultimaRigaIntestazione + 1, 0, tabella.righe()) : 0;

    static const std::string vuoto;
    for (int c = 0; c < tabella.colonne(); ++c)
        for (int r = 0; r < tabella.righe(); ++r) {
            const std::string &testo = (std::size_t(r) < testi.size() && std::size_t(c) < testi[std::size_t(r)].size())
                                           ? testi[std::size_t(r)][std::size_t(c)]
                                           : vuoto;
            Cella &cella = tabella.cella(r, c);
            cella.paragrafi.clear();
            cella.sfondo = kNessunColore;
            if (r >= primaRigaIntestazione && r <= ultimaRigaIntestazione) {
                cella.sfondo = m_opzioni.coloreSfondoIntestazioni;
                if (testo.empty()) {
                    Paragrafo p;
                    p.allineamento = PARAGRAFO_CENTRATO;
                    p.stileMarca = STILE_INTESTAZIONI;
                    cella.paragrafi.push_back(std::move(p));
                } else {
                    cella.paragrafi.push_back(paragrafoCella(testo, PARAGRAFO_CENTRATO));
                }
            } else if (stiliParagrafo) {
                Paragrafo p;
                const int stile = std::size_t(c) < stiliParagrafo->size() ? (*stiliParagrafo)[std::size_t(c)] : 0;
                p.allineamento = stile == PARAGRAFO_CENTRATO ? PARAGRAFO_CENTRATO : PARAGRAFO_SINISTRA;
                p.stileMarca = STILE_TABELLE;
                p.segmenti.push_back({testo, STILE_TABELLE});
                cella.paragrafi.push_back(std::move(p));
            } else if (c == 0) {
                cella.paragrafi.push_back(paragrafoCella(testo, PARAGRAFO_SINISTRA));
            } else {
                Paragrafo p;
                p.allineamento = PARAGRAFO_CENTRATO;
                p.stileMarca = STILE_TABELLE;
                p.segmenti.push_back({testo, STILE_TABELLE});
                cella.paragrafi.push_back(std::move(p));
            }
        }
}

void FileRtf::aggiungiTabella(Tabella tabella, std::string tag)
{
    tabella.tag = std::move(tag);
    m_doc.aggiungiTabella(std::move(tabella));
    m_conSeguente = false;
    m_altezzaConSeguente = 0;
    m_altezzaUltimoBox = 0;
    scarica();
    m_altezzaTabella = -1;
}

// A box is a title: it, and the lines after it up to the next table, are
// printed on the page where that table begins.
void FileRtf::aggiungiBox(Tabella box, std::string tag)
{
    for (Paragrafo &p : box.cella(0, 0).paragrafi)
        p.conSeguente = true;
    box.riquadro = true;
    box.tag = std::move(tag);
    // A box after another one kept with the next table: the page of that
    // table holds both, each as tall as its lines wrap.
    if (m_conSeguente) {
        if (!m_doc.vuoto())
            if (const auto *p = std::get_if<Paragrafo>(&m_doc.elementi().back()); p && p->conSeguente)
                m_altezzaConSeguente += altezzaParagrafo(*p, m_doc.larghezzaTesto());
        m_altezzaConSeguente += m_altezzaUltimoBox;
    }
    m_altezzaUltimoBox = altezzaBox(box);
    m_doc.aggiungiTabella(std::move(box));
    m_conSeguente = true;
    scarica();
}

// ---- tables in pieces ----

namespace {
constexpr std::size_t kColonnaVuota = std::size_t(-1);

// The end of a block of columns from `inizio` (none from `limite` on):
// as many as fit the page beside what `usata` already takes, one at
// least; `usata` then counts them too. `minimo(c)`: column c's least width.
template<typename Minimo>
std::size_t fineBlocco(std::size_t inizio, std::size_t limite, long pagina, long &usata, Minimo &&minimo)
{
    std::size_t fine = inizio;
    while (fine < limite) {
        const long m = minimo(fine);
        if (fine > inizio && usata + m > pagina)
            break;
        usata += m;
        ++fine;
    }
    return fine;
}
} // namespace

long FileRtf::altezzaPerPezzo() const
{
    const StileTesto &titolo = m_doc.stili[STILE_TITOLI];
    const long utile = altezzaCorpoPagina(m_doc);
    // A title box (its borders and their spacing) and the paragraph between
    // it and the table; a twentieth of the page to spare.
    return utile * 19 / 20 - (altezzaRiga(titolo) + 2 * (28 + 15)) - 60;
}

int FileRtf::righePerPezzo() const
{
    const long utile = altezzaPerPezzo() - altezzaRiga(m_doc.stili[STILE_INTESTAZIONI]);
    return int(std::max(utile / altezzaRiga(m_doc.stili[STILE_TABELLE]), 1L));
}

// A paragraph's lines in a width, each as tall as its tallest style (the
// style of its first run, or of its mark when it has none).
long FileRtf::altezzaParagrafo(const Paragrafo &p, long larghezza, StimaTesto stima) const
{
    auto stile = [&](int i) -> const StileTesto & {
        return m_doc.stili[std::size_t(std::clamp(i, 0, int(m_doc.stili.size()) - 1))];
    };
    const StileTesto *misura = &stile(p.stileMarca);
    for (const Segmento &s : p.segmenti)
        if (stile(s.stile).dimensione > misura->dimensione)
            misura = &stile(s.stile);
    const StileTesto &testo = p.segmenti.empty() ? stile(p.stileMarca) : stile(p.segmenti.front().stile);
    const int righe = righeTesto(testoParagrafo(p), testo, larghezza, stima);
    return long(righe) * altezzaLinea(*misura) + 2 * 15;
}

long FileRtf::altezzaBoxUnaRiga() const { return altezzaRiga(m_doc.stili[STILE_TITOLI]) + 2 * (28 + 15); }

long FileRtf::altezzaBox(const Tabella &box) const
{
    auto stile = [&](int i) -> const StileTesto & {
        return m_doc.stili[std::size_t(std::clamp(i, 0, int(m_doc.stili.size()) - 1))];
    };
    const long larghezza =
        long(m_doc.larghezzaTesto()) * std::clamp(box.larghezza, 1, 100) / 100 - kSpazioColonnaRtf;
    // Its borders and their spacing; its first line as a table row's, each
    // further one (wrapped, or another paragraph) as a text line.
    long altezza = 2 * (28 + 15) + 2 * 15;
    bool primo = true;
    for (int r = 0; r < box.righe(); ++r)
        for (const Paragrafo &p : box.cella(r, 0).paragrafi) {
            const StileTesto *misura = &stile(p.stileMarca);
            for (const Segmento &s : p.segmenti)
                if (stile(s.stile).dimensione > misura->dimensione)
                    misura = &stile(s.stile);
            const StileTesto &testo = p.segmenti.empty() ? stile(p.stileMarca) : stile(p.segmenti.front().stile);
            const int righe = std::max(righeTesto(testoParagrafo(p), testo, larghezza, StimaTesto::Prudente), 1);
            altezza += (primo ? altezzaRiga(*misura) - 2 * 15 : altezzaLinea(*misura)) +
                       long(righe - 1) * altezzaLinea(*misura);
            primo = false;
        }
    return std::max(altezza, altezzaBoxUnaRiga());
}

long FileRtf::altezzaPrimaDellaTabella() const
{
    // A piece reserves one line for its title box; a taller last box takes
    // the rest from its rows.
    long altezza = m_altezzaConSeguente + std::max(m_altezzaUltimoBox - altezzaBoxUnaRiga(), 0L);
    if (!m_doc.vuoto())
        if (const auto *p = std::get_if<Paragrafo>(&m_doc.elementi().back()); p && p->conSeguente)
            altezza += altezzaParagrafo(*p, m_doc.larghezzaTesto());
    return altezza;
}

long FileRtf::altezzaRigaTabella(const Tabella &t, int riga, const std::vector<long> &larghezze,
                                  StimaTesto stima) const
{
    long massima = 0;
    for (int c = 0; c < t.colonne(); ++c) {
        const Cella &cella = t.cella(riga, c);
        if (cella.coperta)
            continue;
        long larghezza = 0;
        for (int k = c; k < std::min(c + cella.spanColonne, t.colonne()); ++k)
            larghezza += std::size_t(k) < larghezze.size() ? larghezze[std::size_t(k)] : 0;
        larghezza -= kSpazioColonnaRtf;
        long altezza = 0;
        for (const Paragrafo &p : cella.paragrafi)
            altezza += altezzaParagrafo(p, larghezza, stima) - 2 * 15;
        massima = std::max(massima, altezza);
    }
    return std::max(massima, altezzaLinea(m_doc.stili[STILE_TABELLE])) + 2 * 15;
}

namespace {
// The rows [da, a) of `t` after its `intestazione` heading rows, as a
// table of their own with its formatting.
Tabella pezzoDiTabella(const Tabella &t, int intestazione, int da, int a)
{
    Tabella pezzo(intestazione + a - da, t.colonne());
    pezzo.larghezza = t.larghezza;
    pezzo.larghezzeColonne = t.larghezzeColonne;
    pezzo.larghezzeFisse = t.larghezzeFisse;
    pezzo.colonneACapo = t.colonneACapo;
    pezzo.righeIntestazione = intestazione;
    pezzo.sfondo = t.sfondo;
    pezzo.bordi = t.bordi;
    pezzo.coloreLinee = t.coloreLinee;
    pezzo.centrata = t.centrata;
    pezzo.tag = t.tag;
    for (int r = 0; r < pezzo.righe(); ++r) {
        const int origine = r < intestazione ? r : da + r - intestazione;
        for (int c = 0; c < t.colonne(); ++c) {
            Cella &cella = pezzo.cella(r, c) = t.cella(origine, c);
            if (r >= intestazione && cella.rigaOrigine >= 0)
                cella.rigaOrigine += intestazione - da;
        }
    }
    // The piece prints on one page: every row stays with the next.
    for (int r = 0; r + 1 < pezzo.righe(); ++r)
        for (int c = 0; c < pezzo.colonne(); ++c)
            for (Paragrafo &p : pezzo.cella(r, c).paragrafi)
                p.conSeguente = true;
    return pezzo;
}

// The columns `colonne` of `t` (ascending) as a table of their own with
// its formatting and its merges within them; a merged cell that the block
// holds only part of keeps its text in that part.
Tabella colonneDiTabella(const Tabella &t, const std::vector<int> &colonne)
{
    const int n = int(colonne.size());
    Tabella blocco(t.righe(), n);
    blocco.larghezza = t.larghezza;
    for (int c : colonne) {
        const std::size_t k = std::size_t(c);
        blocco.larghezzeColonne.push_back(k < t.larghezzeColonne.size() ? t.larghezzeColonne[k] : 0);
    }
    for (int j = 0; j < n; ++j)
        if (std::find(t.colonneACapo.begin(), t.colonneACapo.end(), colonne[std::size_t(j)]) != t.colonneACapo.end())
            blocco.colonneACapo.push_back(j);
    blocco.righeIntestazione = t.righeIntestazione;
    blocco.sfondo = t.sfondo;
    blocco.bordi = t.bordi;
    blocco.coloreLinee = t.coloreLinee;
    blocco.centrata = t.centrata;
    blocco.tag = t.tag;
    for (int r = 0; r < t.righe(); ++r)
        for (int j = 0; j < n; ++j) {
            const Cella &x = t.cella(r, colonne[std::size_t(j)]);
            Cella &y = blocco.cella(r, j);
            y.sfondo = x.sfondo;
            if (!x.coperta && x.spanColonne == 1 && x.spanRighe == 1)
                y.paragrafi = x.paragrafi;
        }
    // The merges again, over the block's columns that they cover.
    for (int r = 0; r < t.righe(); ++r)
        for (int c = 0; c < t.colonne(); ++c) {
            const Cella &x = t.cella(r, c);
            if (x.coperta || (x.spanColonne == 1 && x.spanRighe == 1))
                continue;
            int prima = -1, ultima = -1;
            for (int j = 0; j < n; ++j)
                if (colonne[std::size_t(j)] >= c && colonne[std::size_t(j)] < c + x.spanColonne) {
                    prima = prima < 0 ? j : prima;
                    ultima = j;
                }
            if (prima < 0)
                continue;
            blocco.cella(r, prima).paragrafi = x.paragrafi;
            blocco.cella(r, prima).sfondo = x.sfondo;
            blocco.unisciCelle(r, prima, ultima - prima + 1, std::min(x.spanRighe, t.righe() - r));
        }
    return blocco;
}
} // namespace

std::vector<std::vector<int>> FileRtf::blocchiDiColonne(const Tabella &t) const
{
    const int n = t.colonne();
    const long pagina = long(m_doc.larghezzaTesto()) * std::clamp(t.larghezza, 1, 100) / 100;
    auto somma = [](const std::vector<long> &v) {
        long s = 0;
        for (long x : v)
            s += x;
        return s;
    };
    const std::vector<long> minimi = minimiColonneRtf(m_doc, t, StimaTesto::Prudente);
    std::vector<std::vector<int>> blocchi(1);
    if (n < 2 || somma(minimi) <= pagina) {
        for (int c = 0; c < n; ++c)
            blocchi[0].push_back(c);
        return blocchi;
    }
    blocchi.clear();
    auto blocco = [](std::size_t inizio, std::size_t fine) {
        std::vector<int> colonne{0};
        for (std::size_t c = inizio; c < fine; ++c)
            colonne.push_back(int(c));
        return colonne;
    };
    std::size_t inizio = 1;
    while (inizio < std::size_t(n)) {
        long usata = minimi[0];
        std::size_t fine =
            fineBlocco(inizio, std::size_t(n), pagina, usata, [&](std::size_t c) { return minimi[c]; });
        // A block ends before a merged cell rather than inside it, when
        // that leaves it a column besides its label.
        for (bool spostata = true; spostata;) {
            spostata = false;
            for (int r = 0; r < t.righe(); ++r)
                for (std::size_t c = inizio + 1; c < fine; ++c) {
                    const Cella &x = t.cella(r, int(c));
                    if (!x.coperta && c + std::size_t(x.spanColonne) > fine) {
                        fine = c;
                        spostata = true;
                    }
                }
        }
        // A merged cell cut by the block, or its share of the widths, may
        // ask for more than its columns do alone: the block measured as it
        // will be written.
        while (fine > inizio + 1 && somma(minimiColonneRtf(m_doc, colonneDiTabella(t, blocco(inizio, fine)),
                                                           StimaTesto::Prudente)) > pagina)
            --fine;
        blocchi.push_back(blocco(inizio, fine));
        inizio = fine;
    }
    return blocchi;
}

void FileRtf::scriviTabellaDivisa(Tabella tabella, std::string tag, const std::string &titoloSegue)
{
    if (tabella.larghezzeFisse.size() == std::size_t(tabella.colonne())) {
        scriviRigheDivise(std::move(tabella), tag, titoloSegue, false);
        return;
    }
    const std::vector<std::vector<int>> blocchi = blocchiDiColonne(tabella);
    if (blocchi.size() == 1) {
        scriviRigheDivise(std::move(tabella), tag, titoloSegue, false);
        return;
    }
    const long pagina = long(m_doc.larghezzaTesto()) * std::clamp(tabella.larghezza, 1, 100) / 100;
    for (std::size_t b = 0; b < blocchi.size(); ++b) {
        Tabella blocco = colonneDiTabella(tabella, blocchi[b]);
        // A label and one column wider than the page: the block is as
        // wide as their texts, whole, past the page's edge.
        std::vector<long> minimi = minimiColonneRtf(m_doc, blocco, StimaTesto::Prudente);
        long usata = 0;
        for (long &m : minimi)
            usata += m = std::max(m, kSpazioColonnaRtf);
        if (usata > pagina)
            blocco.larghezzeFisse = std::move(minimi);
        scriviRigheDivise(std::move(blocco), tag, titoloSegue, b > 0);
    }
}

void FileRtf::scriviRigheDivise(Tabella tabella, const std::string &tag, const std::string &titoloSegue, bool segue)
{
    const int intestazione = std::clamp(tabella.righeIntestazione, 0, tabella.righe());
    // The columns of the whole table, the same in every piece.
    if (tabella.larghezzeFisse.size() != std::size_t(tabella.colonne()))
        tabella.larghezzeFisse = larghezzeColonneRtf(m_doc, tabella);
    const std::vector<long> &larghezze = tabella.larghezzeFisse;
    // A table that fits its page as the word processor wraps its texts
    // (in the font's own metrics) stays whole: measured on the safe side a
    // row of a wrapping column takes a line more than it prints on. One
    // that does not fit is cut measured on the safe side, so that its full
    // pieces still fit their pages where a reader's wider fallback font
    // wraps their texts onto more lines.
    auto altezzaRighe = [&](int da, int a, StimaTesto stima) {
        long altezza = 0;
        for (int r = da; r < a; ++r)
            altezza += altezzaRigaTabella(tabella, r, larghezze, stima);
        return altezza;
    };
    const bool intera = altezzaRighe(0, tabella.righe(), StimaTesto::Nominale) <=
                        altezzaPerPezzo() - altezzaPrimaDellaTabella();
    const StimaTesto stima = intera ? StimaTesto::Nominale : StimaTesto::Prudente;
    const long pagina = altezzaPerPezzo() - altezzaRighe(0, intestazione, stima);
    int riga = intestazione;
    do {
        if ((riga > intestazione || segue) && !titoloSegue.empty())
            scriviTitoloSezione(titoloSegue, 100, 0);
        // As many rows as fit under what is kept with them, one at least.
        const long disponibile = pagina - altezzaPrimaDellaTabella();
        int fine = riga;
        long usata = 0;
        while (fine < tabella.righe()) {
            const long altezza = altezzaRigaTabella(tabella, fine, larghezze, stima);
            if (fine > riga && usata + altezza > disponibile)
                break;
            usata += altezza;
            ++fine;
        }
        aggiungiTabella(pezzoDiTabella(tabella, intestazione, riga, fine), tag);
        riga = fine;
    } while (riga < tabella.righe());
}

// The measures of the table being written in pieces: every column
// measured once (the label columns are in every block, and a column that
// did not fit one block begins the next), in both estimates, and, for a
// table of few rows, the texts of the columns measured and not yet
// written: a number is formatted once, for its width and for the file.
struct FileRtf::MisureTabella
{
    MisureTabella(const TabellaAPezzi &t, const StileTesto &celle, const StileTesto &intestazioni)
        : tabella(&t), cella(celle), intestazione(intestazioni), larghezze(t.intestazione.size()),
          misurata(t.intestazione.size(), false), testi(t.righe <= kRigheTenute ? t.intestazione.size() : 0)
    {
    }
    // Texts kept for at most so many rows (a coefficient table's
    // conditions; not the rows of sections x combinations).
    static constexpr std::size_t kRigheTenute = 4096;

    struct Testi
    {
        std::string dati;
        std::vector<std::uint32_t> fine; // where each row's text ends in dati
    };

    const TabellaAPezzi *tabella;
    MisuratoreTesto cella, intestazione;
    std::vector<MisuratoreTesto::Larghezze> larghezze; // the widest text, without the padding
    std::vector<bool> misurata;
    // The texts of the columns measured and not yet written (none: texts
    // not kept).
    std::vector<std::unique_ptr<Testi>> testi;
};

long FileRtf::minimoColonna(const TabellaAPezzi &t, std::size_t colonna, StimaTesto stima) const
{
    MisureTabella *m = m_misure && m_misure->tabella == &t ? m_misure.get() : nullptr;
    if (!m || colonna >= m->misurata.size()) {
        const StileTesto &cella = m_doc.stili[STILE_TABELLE];
        const StileTesto &intestazione = m_doc.stili[STILE_INTESTAZIONI];
        long massimo =
            colonna < t.intestazione.size() ? larghezzaTesto(t.intestazione[colonna], intestazione, stima) : 0;
        for (std::size_t r = 0; r < t.righe; ++r)
            massimo = std::max(massimo, larghezzaTesto(t.testo(r, colonna), cella, stima));
        return massimo + kSpazioColonnaRtf;
    }
    MisuratoreTesto::Larghezze &l = m->larghezze[colonna];
    if (!m->misurata[colonna]) {
        l = m->intestazione.larghezze(t.intestazione[colonna]);
        MisureTabella::Testi *testi = nullptr;
        if (colonna < m->testi.size()) {
            m->testi[colonna] = std::make_unique<MisureTabella::Testi>();
            testi = m->testi[colonna].get();
            testi->fine.reserve(t.righe);
        }
        for (std::size_t r = 0; r < t.righe; ++r) {
            const std::string testo = t.testo(r, colonna);
            const MisuratoreTesto::Larghezze x = m->cella.larghezze(testo);
            l.prudente = std::max(l.prudente, x.prudente);
            l.nominale = std::max(l.nominale, x.nominale);
            if (testi) {
                testi->dati += testo;
                testi->fine.push_back(std::uint32_t(testi->dati.size()));
            }
        }
        m->misurata[colonna] = true;
    }
    return (stima == StimaTesto::Nominale ? l.nominale : l.prudente) + kSpazioColonnaRtf;
}

void FileRtf::aggiungiTestoCella(const TabellaAPezzi &t, std::size_t riga, std::size_t colonna,
                                 std::string &out) const
{
    if (m_misure && m_misure->tabella == &t && colonna < m_misure->testi.size()) {
        const MisureTabella::Testi *testi = m_misure->testi[colonna].get();
        if (testi && riga < testi->fine.size()) {
            const std::size_t inizio = riga == 0 ? 0 : testi->fine[riga - 1];
            out.append(testi->dati, inizio, testi->fine[riga] - inizio);
            return;
        }
    }
    out += t.testo(riga, colonna);
}

// The widths of a block's columns (kEmptyColumn: an empty column that
// fills a last block): each column at least its minimum, the page's width
// shared by the widths asked for.
std::vector<long> FileRtf::larghezzeBlocco(const TabellaAPezzi &t, const std::vector<long> &minimi,
                                          const std::vector<std::size_t> &colonne) const
{
    std::vector<double> chieste;
    std::vector<long> minimiBlocco;
    for (std::size_t c : colonne) {
        const std::size_t i = std::min(c, t.colonneEtichetta);
        chieste.push_back(i < t.larghezze.size() && t.larghezze[i] > 0 ? double(t.larghezze[i]) : 1.0);
        minimiBlocco.push_back(c < minimi.size() ? minimi[c] : kSpazioColonnaRtf);
    }
    long somma = 0;
    for (long m : minimiBlocco)
        somma += m;
    const long pagina = std::max(long(m_doc.larghezzaTesto()), somma);
    const std::vector<double> larghezze = distribuisciLarghezze(chieste, minimiBlocco, pagina);
    // Rounded so that the widths add up to the page's.
    std::vector<long> out;
    double cumulata = 0;
    long precedente = 0;
    for (std::size_t c = 0; c < larghezze.size(); ++c) {
        cumulata += larghezze[c];
        const long bordo = std::max(long(cumulata + 0.5), precedente + minimiBlocco[c]);
        out.push_back(bordo - precedente);
        precedente = bordo;
    }
    return out;
}

std::vector<FileRtf::BloccoAPezzi> FileRtf::blocchiAPezzi(const TabellaAPezzi &t) const
{
    const std::size_t colonne = t.intestazione.size();
    std::vector<long> minimi(colonne, 0);
    std::size_t inizio = std::min(t.colonneEtichetta, colonne);
    std::size_t primoBlocco = 0;
    std::vector<BloccoAPezzi> blocchi;
    do
        blocchi.push_back(bloccoAPezzi(t, inizio, primoBlocco, minimi));
    while (inizio < colonne);
    return blocchi;
}

FileRtf::BloccoAPezzi FileRtf::bloccoAPezzi(const TabellaAPezzi &t, std::size_t &inizio, std::size_t &primoBlocco,
                                            std::vector<long> &minimi) const
{
    const std::size_t colonne = t.intestazione.size();
    const std::size_t etichette = std::min(t.colonneEtichetta, colonne);
    const long pagina = m_doc.larghezzaTesto();
    // The least width of the label columns and of as many value columns as
    // fit beside them (one at least), each as wide as its widest text. The
    // texts are measured on the safe side, as the fonts a reader falls back
    // on print them: a block holds fewer columns (a set size, such as 19
    // coefficients, at most) rather than break a number. Not even one value
    // column beside the labels: the block is wider than the page, its texts
    // whole.
    long usata = 0;
    for (std::size_t c = 0; c < etichette; ++c)
        usata += minimi[c] = minimoColonna(t, c, StimaTesto::Prudente);
    const std::size_t limite = t.colonnePerBlocco == 0 ? colonne : std::min(colonne, inizio + t.colonnePerBlocco);
    const std::size_t fine = fineBlocco(inizio, limite, pagina, usata, [&](std::size_t c) {
        return minimi[c] = minimoColonna(t, c, StimaTesto::Prudente);
    });
    BloccoAPezzi blocco;
    std::vector<std::size_t> &colonneBlocco = blocco.colonne;
    for (std::size_t c = 0; c < etichette; ++c)
        colonneBlocco.push_back(c);
    for (std::size_t c = inizio; c < fine; ++c)
        colonneBlocco.push_back(c);
    // A last block narrower than the ones before it has their column
    // widths: it is laid out with empty columns up to their count, which
    // it keeps when asked to (or drops, making a narrower table).
    const std::size_t reali = colonneBlocco.size();
    if (fine == colonne && (primoBlocco || t.riempiUltimoBlocco)) {
        const std::size_t pieno = primoBlocco ? primoBlocco : std::max(t.colonnePerBlocco, fine - inizio);
        for (std::size_t k = fine - inizio; k < pieno; ++k)
            colonneBlocco.push_back(kColonnaVuota);
    }
    if (!primoBlocco)
        primoBlocco = fine - inizio;
    blocco.larghezze = larghezzeBlocco(t, minimi, colonneBlocco);
    if (!t.riempiUltimoBlocco) {
        colonneBlocco.resize(reali);
        blocco.larghezze.resize(reali);
    }
    inizio = fine;
    return blocco;
}

// Rows under the heading row of a piece, after its title box and what is
// kept with it (as tall as they wrap).
std::size_t FileRtf::righeProssimoPezzo() const
{
    const long altezzaCella = altezzaRiga(m_doc.stili[STILE_TABELLE]);
    const long altezzaRighe = altezzaPerPezzo() - altezzaRiga(m_doc.stili[STILE_INTESTAZIONI]);
    return std::size_t(std::max((altezzaRighe - altezzaPrimaDellaTabella()) / altezzaCella, 1L));
}

Tabella FileRtf::pezzoAPezzi(const TabellaAPezzi &t, const BloccoAPezzi &blocco, std::size_t riga,
                             std::size_t righe)
{
    const std::vector<std::size_t> &colonneBlocco = blocco.colonne;
    MatriceTesti testi = creaMatriceTesti(int(righe + 1), int(colonneBlocco.size()));
    for (std::size_t k = 0; k < colonneBlocco.size(); ++k) {
        if (colonneBlocco[k] == kColonnaVuota)
            continue;
        testi[0][k] = t.intestazione[colonneBlocco[k]];
        for (std::size_t r = 0; r < righe; ++r)
            aggiungiTestoCella(t, riga + r, colonneBlocco[k], testi[r + 1][k]);
    }
    Tabella tabella(int(righe + 1), int(colonneBlocco.size()));
    const std::vector<int> stili(colonneBlocco.size(), PARAGRAFO_CENTRATO);
    scriviTabella(tabella, 100, {}, &stili, testi, 0, 0);
    tabella.larghezzeFisse = blocco.larghezze;
    // The piece prints on one page: every row stays with the next.
    for (int r = 0; r + 1 < tabella.righe(); ++r)
        for (int c = 0; c < tabella.colonne(); ++c)
            for (Paragrafo &p : tabella.cella(r, c).paragrafi)
                p.conSeguente = true;
    tabella.tag = t.tag;
    return tabella;
}

void FileRtf::scriviPezzoInFlusso(const TabellaAPezzi &t, const BloccoAPezzi &blocco, std::size_t riga,
                                  std::size_t righe)
{
    // Its heading row as a table, then its rows straight from the texts.
    const std::vector<std::size_t> &colonneBlocco = blocco.colonne;
    MatriceTesti testi = creaMatriceTesti(1, int(colonneBlocco.size()));
    for (std::size_t k = 0; k < colonneBlocco.size(); ++k)
        if (colonneBlocco[k] != kColonnaVuota)
            testi[0][k] = t.intestazione[colonneBlocco[k]];
    Tabella intestazione(1, int(colonneBlocco.size()));
    const std::vector<int> stili(colonneBlocco.size(), PARAGRAFO_CENTRATO);
    scriviTabella(intestazione, 100, {}, &stili, testi, 0, 0);
    intestazione.larghezzeFisse = blocco.larghezze;
    // The piece prints on one page: every row stays with the next.
    if (righe > 0)
        for (int c = 0; c < intestazione.colonne(); ++c)
            for (Paragrafo &p : intestazione.cella(0, c).paragrafi)
                p.conSeguente = true;
    scarica(); // what comes before the table
    m_flusso->scriviTabellaRighe(intestazione, righe, STILE_TABELLE, ALLINEA_CENTRO,
                                 [&](std::size_t r, std::size_t k, std::string &out) {
                                     if (colonneBlocco[k] != kColonnaVuota)
                                         aggiungiTestoCella(t, riga + r, colonneBlocco[k], out);
                                 });
    m_conSeguente = false;
    m_altezzaConSeguente = 0;
    m_altezzaUltimoBox = 0;
}

void FileRtf::scriviTabellaAPezzi(const TabellaAPezzi &t)
{
    if (m_stima) {
        stimaTabellaAPezzi(t);
        return;
    }
    // Measures kept while this table is written, and no longer.
    m_misure = std::make_unique<MisureTabella>(t, m_doc.stili[STILE_TABELLE], m_doc.stili[STILE_INTESTAZIONI]);
    struct Dimentica
    {
        std::unique_ptr<MisureTabella> &misure;
        ~Dimentica() { misure.reset(); }
    } dimentica{m_misure};
    // Each block measured just before it is written, so that the texts kept
    // from its measure are kept no longer.
    const std::size_t colonne = t.intestazione.size();
    std::vector<long> minimi(colonne, 0);
    std::size_t inizio = std::min(t.colonneEtichetta, colonne);
    std::size_t primoBlocco = 0;
    bool primoPezzo = true;
    do {
        const BloccoAPezzi blocco = bloccoAPezzi(t, inizio, primoBlocco, minimi);
        scriviPezziDelBlocco(t, blocco, primoPezzo);
        primoPezzo = false;
        dimenticaTestiBlocco(t, blocco);
    } while (inizio < colonne);
}

void FileRtf::scriviPezziDelBlocco(const TabellaAPezzi &t, const BloccoAPezzi &blocco, bool primoPezzo)
{
    const long altezzaIntestazione = altezzaRiga(m_doc.stili[STILE_INTESTAZIONI]);
    const long altezzaCella = altezzaRiga(m_doc.stili[STILE_TABELLE]);
    std::size_t riga = 0;
    do {
        if (!t.titolo.empty())
            scriviTitoloSezione(primoPezzo ? t.titolo : t.titolo + " (segue)", 100, t.coloreTitolo);
        primoPezzo = false;
        const std::size_t righe = std::min(t.righe - riga, righeProssimoPezzo());
        if (m_flusso) {
            scriviPezzoInFlusso(t, blocco, riga, righe);
            // Its rows are of one line: its height is known.
            contaBlocco(altezzaIntestazione + long(righe) * altezzaCella + kParagrafoPrimaDellaTabella);
        } else {
            aggiungiTabella(pezzoAPezzi(t, blocco, riga, righe), t.tag);
        }
        riga += righe;
    } while (riga < t.righe);
}

void FileRtf::dimenticaTestiBlocco(const TabellaAPezzi &t, const BloccoAPezzi &blocco)
{
    for (std::size_t c : blocco.colonne)
        if (c >= t.colonneEtichetta && c != kColonnaVuota && c < m_misure->testi.size())
            m_misure->testi[c].reset();
}

void FileRtf::stimaTabellaAPezzi(const TabellaAPezzi &t)
{
    // The rows of a sample spread over the table: enough for the widest
    // texts of columns of numbers.
    const std::size_t campione = std::min<std::size_t>(t.righe, 64);
    auto rigaCampione = [&](std::size_t k) { return k * t.righe / std::max<std::size_t>(campione, 1); };
    TabellaAPezzi misurata = t;
    misurata.righe = campione;
    misurata.testo = [&](std::size_t r, std::size_t c) { return t.testo(rigaCampione(r), c); };
    // The blocks from the sample's texts; a table of many thousands of
    // columns (a list of combinations side by side) from those of columns
    // spread over it: each value column as wide as its heading and the
    // widest text of the nearest of them.
    const std::size_t colonne = t.intestazione.size();
    const std::size_t etichette = std::min(t.colonneEtichetta, colonne);
    constexpr std::size_t kColonneMisurate = 500;
    const std::size_t valori = colonne - etichette;
    std::vector<std::string> larghi;
    TabellaAPezzi perBlocchi = misurata;
    if (valori > kColonneMisurate) {
        const StileTesto &cella = m_doc.stili[STILE_TABELLE];
        auto piuLargo = [&](std::size_t c) {
            std::string largo;
            long larghezza = -1;
            for (std::size_t r = 0; r < campione; ++r) {
                std::string testo = misurata.testo(r, c);
                const long l = larghezzaTesto(testo, cella, StimaTesto::Prudente);
                if (l > larghezza) {
                    larghezza = l;
                    largo = std::move(testo);
                }
            }
            return largo;
        };
        for (std::size_t c = 0; c < etichette; ++c)
            larghi.push_back(piuLargo(c));
        for (std::size_t k = 0; k < kColonneMisurate; ++k)
            larghi.push_back(piuLargo(etichette + k * valori / kColonneMisurate));
        perBlocchi.righe = campione ? 1 : 0;
        perBlocchi.testo = [&](std::size_t, std::size_t c) {
            return c < etichette ? larghi[c] : larghi[etichette + (c - etichette) * kColonneMisurate / valori];
        };
    }
    const std::vector<BloccoAPezzi> blocchi = blocchiAPezzi(perBlocchi);

    // A block's bytes: those of its heading row and of one row, from a
    // piece of the sample rows written after another piece; blocks between
    // two sampled ones are counted as the last sampled, column for column.
    std::uint64_t contati = 0;
    ScrittoreRtfFlusso conta(m_doc, [&contati](std::string_view testo) {
        contati += testo.size();
        return true;
    });
    conta.inizia({m_opzioni.coloreLineeTabelle, m_opzioni.coloreSfondoTabelle, m_opzioni.coloreSfondoIntestazioni,
                  kBianco, 0});
    conta.termina();
    // Each count is handed out by termina, which adds the document's end.
    std::uint64_t prima = contati;
    conta.termina();
    const std::uint64_t fine = contati - prima;
    // A piece's bytes after another piece (`innesco`: after itself).
    auto byte = [&](const Tabella &pezzo, bool innesco = true) {
        if (innesco) {
            conta.scrivi(pezzo);
            conta.termina();
        }
        prima = contati;
        conta.scrivi(pezzo);
        conta.termina();
        return double(contati - prima - fine);
    };
    // The title of the pieces after the first is the same for all: its
    // bytes and height are counted once.
    const std::string segue = t.titolo + " (segue)";
    double byteSegue = 0;
    long altezzaSegue = 0;
    if (!t.titolo.empty()) {
        Tabella box = boxTitoloSezione(segue, 100, t.coloreTitolo);
        box.riquadro = true;
        box.tag = "Tit5";
        for (Paragrafo &p : box.cella(0, 0).paragrafi)
            p.conSeguente = true;
        byteSegue = byte(box);
        altezzaSegue = altezzaBox(box);
    }
    // Bytes from pieces of a few rows spread over the table, in a few
    // blocks spread over it.
    TabellaAPezzi perByte = t;
    perByte.righe = std::min<std::size_t>(t.righe, 16);
    perByte.testo = [&](std::size_t r, std::size_t c) {
        return t.testo(r * t.righe / std::max<std::size_t>(perByte.righe, 1), c);
    };
    const std::size_t passo = std::max<std::size_t>(blocchi.size() / 8, 1);
    double byteIntestazione = 0, byteRiga = 0;
    std::size_t colonneMisurate = 1;

    const long altezzaIntestazione = altezzaRiga(m_doc.stili[STILE_INTESTAZIONI]);
    const long altezzaCella = altezzaRiga(m_doc.stili[STILE_TABELLE]);
    bool primo = true;
    for (std::size_t b = 0; b < blocchi.size(); ++b) {
        const BloccoAPezzi &blocco = blocchi[b];
        if (b % passo == 0 || b + 1 == blocchi.size()) {
            const double intestazione = byte(pezzoAPezzi(perByte, blocco, 0, 0));
            const double righe = byte(pezzoAPezzi(perByte, blocco, 0, perByte.righe), false);
            byteIntestazione = intestazione;
            byteRiga = perByte.righe ? (righe - intestazione) / double(perByte.righe) : 0;
            colonneMisurate = std::max<std::size_t>(blocco.colonne.size(), 1);
        }
        const double scala = double(blocco.colonne.size()) / double(colonneMisurate);
        std::size_t riga = 0;
        do {
            if (primo && !t.titolo.empty()) {
                scriviTitoloSezione(t.titolo, 100, t.coloreTitolo);
            } else if (!t.titolo.empty()) {
                // What scriviTitoloSezione does, counted.
                m_byte += std::uint64_t(byteSegue);
                m_altezzaInAttesa += altezzaSegue;
                m_altezzaUltimoBox = altezzaSegue;
                m_conSeguente = true;
            }
            primo = false;
            const std::size_t righe = std::min(t.righe - riga, righeProssimoPezzo());
            // What aggiungiTabella does, without the table.
            m_byte += std::uint64_t((byteIntestazione + double(righe) * byteRiga) * scala);
            contaBlocco(altezzaIntestazione + long(righe) * altezzaCella);
            m_conSeguente = false;
            m_altezzaConSeguente = 0;
            m_altezzaUltimoBox = 0;
            riga += righe;
        } while (riga < t.righe);
    }
}


// ---- saving ----

bool FileRtf::avviaScrittura()
{
    if (m_flusso)
        return true;
    auto file = std::make_unique<SaveFile>(m_nomeFile);
    if (!file->open())
        return false;
    m_file = std::move(file);
    m_scritturaFallita = false;
    m_flusso = std::make_unique<ScrittoreRtfFlusso>(m_doc, [this](std::string_view testo) {
        if (!m_file->write(testo))
            m_scritturaFallita = true;
        m_byte += testo.size();
        return !m_scritturaFallita;
    });
    // Every colour the report's tables and boxes can use.
    m_flusso->inizia({m_opzioni.coloreLineeTabelle, m_opzioni.coloreSfondoTabelle,
                      m_opzioni.coloreSfondoIntestazioni, kBianco, 0});
    scarica();
    return true;
}

void FileRtf::avviaStima()
{
    if (m_flusso)
        return;
    m_stima = true;
    m_flusso = std::make_unique<ScrittoreRtfFlusso>(m_doc, [this](std::string_view testo) {
        m_byte += testo.size();
        return true;
    });
    m_flusso->inizia({m_opzioni.coloreLineeTabelle, m_opzioni.coloreSfondoTabelle,
                      m_opzioni.coloreSfondoIntestazioni, kBianco, 0});
    scarica();
}

void FileRtf::concludiStima()
{
    if (!m_stima || !m_flusso)
        return;
    scarica();
    m_flusso->termina();
    m_flusso.reset();
    m_doc.svuota();
}

FileRtf::Dimensioni FileRtf::dimensioni() const
{
    // What is kept for a table that never came takes its room too.
    long pagine = std::max(m_pagine, 1L);
    if (m_altezzaInAttesa > 0 && m_usataPagina + m_altezzaInAttesa > altezzaCorpoPagina(m_doc))
        ++pagine;
    return {pagine, m_byte};
}

void FileRtf::contaBlocco(long altezza)
{
    const long corpo = altezzaCorpoPagina(m_doc);
    altezza += m_altezzaInAttesa;
    m_altezzaInAttesa = 0;
    m_pagine = std::max(m_pagine, 1L);
    if (m_usataPagina > 0 && m_usataPagina + altezza > corpo) {
        ++m_pagine;
        m_usataPagina = 0;
    }
    m_usataPagina += altezza;
    for (; m_usataPagina > corpo; m_usataPagina -= corpo)
        ++m_pagine;
}

void FileRtf::contaPagine(const DocumentoTesto::Elemento &e)
{
    if (const auto *p = std::get_if<Paragrafo>(&e)) {
        const long altezza = altezzaParagrafo(*p, m_doc.larghezzaTesto(), StimaTesto::Nominale);
        if (p->conSeguente) {
            m_altezzaInAttesa += altezza;
        } else if (m_altezzaInAttesa > 0) {
            contaBlocco(altezza);
        } else {
            // A line that flows onto the next page.
            m_pagine = std::max(m_pagine, 1L);
            m_usataPagina += altezza;
            for (const long corpo = altezzaCorpoPagina(m_doc); m_usataPagina > corpo; m_usataPagina -= corpo)
                ++m_pagine;
        }
        return;
    }
    const Tabella &t = std::get<Tabella>(e);
    if (t.riquadro) {
        m_altezzaInAttesa += altezzaBox(t);
        return;
    }
    long altezza = m_altezzaTabella;
    if (altezza < 0) {
        const std::vector<long> larghezze = t.larghezzeFisse.size() == std::size_t(t.colonne())
                                                ? t.larghezzeFisse
                                                : larghezzeColonneRtf(m_doc, t);
        altezza = 0;
        for (int r = 0; r < t.righe(); ++r)
            altezza += altezzaRigaTabella(t, r, larghezze, StimaTesto::Nominale);
    }
    // With the small paragraph that parts it from what comes before.
    contaBlocco(altezza + kParagrafoPrimaDellaTabella);
}

void FileRtf::scarica()
{
    if (!m_flusso)
        return;
    const auto &elementi = m_doc.elementi();
    // The height the writer gave the last table added is that table's.
    const long altezzaUltima = m_altezzaTabella;
    for (std::size_t i = 0; i < elementi.size(); ++i) {
        m_altezzaTabella = i + 1 == elementi.size() ? altezzaUltima : -1;
        contaPagine(elementi[i]);
        m_flusso->scrivi(elementi[i]);
    }
    m_altezzaTabella = -1;
    m_doc.svuota();
}

int FileRtf::salvaFile()
{
    bool scritto = avviaScrittura();
    if (scritto) {
        scarica();
        m_flusso->termina();
        scritto = !m_scritturaFallita && m_file->commit();
    }
    m_flusso.reset();
    m_file.reset(); // a file not put in place is removed
    m_doc.svuota();
    if (!scritto) {
        msgErroreId(10317, m_nomeFile);
        return 0;
    }
    return 1;
}

MatriceTesti FileRtf::creaMatriceTesti(int righe, int colonne)
{
    return MatriceTesti(std::size_t(std::max(righe, 0)), std::vector<std::string>(std::size_t(std::max(colonne, 0))));
}

std::vector<int> FileRtf::creaVettoreInteri(int n) { return std::vector<int>(std::size_t(std::max(n, 0)), 1); }
