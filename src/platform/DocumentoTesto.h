#pragma once
// A small rich-text document: paragraphs of styled runs and tables whose
// cells hold paragraphs, with cell shading, borders and merged cells. The
// report is composed in it and saved as RTF (ScrittoreRtf.h). It only holds
// content; layout (page size, absolute widths) is the writer's business.
//
// Texts are UTF-8 (see Utf8.h for how stray bytes are read). Colours are
// 0x00BBGGRR values, as the program's options store them.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A text style: the font and its look. `stile` is the options' style set
// (bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out).
struct StileTesto
{
    std::string font = "Times New Roman";
    int dimensione = 10; // points
    std::uint8_t stile = 0;
    std::int32_t colore = 0;
};

enum Allineamento : int { ALLINEA_SINISTRA = 0, ALLINEA_CENTRO = 1, ALLINEA_DESTRA = 2 };

// A run of text in one text style (an index into DocumentoTesto::stili).
struct Segmento
{
    std::string testo;
    int stile = 0;
    // The run is the number of the page it prints on (a field the word
    // processor fills in); `testo` is what a reader that does not update
    // fields shows.
    bool numeroPagina = false;
};

struct Paragrafo
{
    int allineamento = ALLINEA_SINISTRA;
    // The text style of the paragraph mark: it sets the height of an empty
    // paragraph.
    int stileMarca = 0;
    std::vector<Segmento> segmenti;
    // Printed on the same page as what follows it (a title and its table).
    bool conSeguente = false;
};

// No colour: a cell without its own background takes the table's.
constexpr std::int32_t kNessunColore = -1;

struct Cella
{
    std::vector<Paragrafo> paragrafi;
    std::int32_t sfondo = kNessunColore;
    // A merged cell spans these; the cells it covers are `coperta` and name
    // their merged cell's top-left corner.
    int spanColonne = 1;
    int spanRighe = 1;
    bool coperta = false;
    int rigaOrigine = -1;
    int colonnaOrigine = -1;
};

class Tabella
{
public:
    Tabella(int righe, int colonne);

    int righe() const { return m_righe; }
    int colonne() const { return m_colonne; }
    Cella &cella(int riga, int colonna) { return m_celle[std::size_t(riga) * m_colonne + colonna]; }
    const Cella &cella(int riga, int colonna) const { return m_celle[std::size_t(riga) * m_colonne + colonna]; }

    // Merges the block of `spanColonne` x `spanRighe` cells whose top-left
    // cell is (riga, colonna) into that cell; the paragraphs of the covered
    // cells that hold text move into it, so nothing is lost. False (and no
    // change) when the block leaves the table, is a single cell, or
    // overlaps a merge already made.
    bool unisciCelle(int riga, int colonna, int spanColonne, int spanRighe);

    // Width of the table in percent of the text width (1 to 100).
    int larghezza = 100;
    // Column widths in percent of the table's width; scaled when they do
    // not add up to 100. A missing or non-positive width takes the mean of
    // the others. Empty: equal columns. The writer widens a column that is
    // narrower than its texts, at the expense of the others.
    std::vector<int> larghezzeColonne;
    // Column widths in twips, used as they are when there is one for every
    // column (a table written in pieces keeps the same columns in each).
    std::vector<long> larghezzeFisse;
    // Columns whose texts may wrap between words (a description): they
    // need room for their widest word only. Every other column's texts
    // stay on one line.
    std::vector<int> colonneACapo;
    // The first rows are the table's header, repeated at the top of every
    // page the table runs onto.
    int righeIntestazione = 0;
    std::int32_t sfondo = 0xFFFFFF;
    bool bordi = true;
    std::int32_t coloreLinee = 0;
    bool centrata = true;
    // A one-cell table that is a box (a title): written as bordered,
    // shaded paragraphs, which stay on the page of what follows them when
    // marked so (Paragrafo::conSeguente), as a table cannot.
    bool riquadro = false;
    // A name for the table (the report's tables carry one); not written.
    std::string tag;

private:
    int m_righe;
    int m_colonne;
    std::vector<Cella> m_celle;
};

class DocumentoTesto
{
public:
    using Elemento = std::variant<Paragrafo, Tabella>;

    // The text styles that runs name by index.
    std::vector<StileTesto> stili;

    // The footer of every page: paragraphs, which may hold the page number
    // (Segmento::numeroPagina). Empty: no footer.
    std::vector<Paragrafo> piePagina;
    // The number of the first page.
    int primaPagina = 1;

    // Page: A4 with margins of 2 cm, in twentieths of a point.
    int larghezzaPagina = 11906;
    int altezzaPagina = 16838;
    int margineSinistro = 1134;
    int margineDestro = 1134;
    int margineSuperiore = 1134;
    int margineInferiore = 1134;
    int larghezzaTesto() const { return larghezzaPagina - margineSinistro - margineDestro; }

    const std::vector<Elemento> &elementi() const { return m_elementi; }
    bool vuoto() const { return m_elementi.empty(); }
    // Removes the content; the styles and the page stay.
    void svuota() { m_elementi.clear(); }

    // Starts a new paragraph.
    Paragrafo &nuovoParagrafo(int allineamento, int stileMarca = 0);
    // Appends a run to the last paragraph; when the document is empty or
    // ends with a table a new left-aligned paragraph is started first.
    void aggiungiTesto(std::string testo, int stile);
    void aggiungiTabella(Tabella tabella);

private:
    std::vector<Elemento> m_elementi;
};
