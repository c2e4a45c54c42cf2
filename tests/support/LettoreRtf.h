#pragma once
// A small RTF reader for tests: checks the structure a word processor
// relies on (one balanced group, fonts and colours that exist, table rows
// whose cell boundaries grow and whose cell count matches their
// definitions) and gives back what a reader would see: paragraphs, table
// rows with their cells, runs of text with their formatting.

#include <cstdint>
#include <string>
#include <vector>

struct RunRtf
{
    std::string testo; // UTF-8
    std::string campo; // the instruction of the field whose result this is ("PAGE")
    int font = 0;
    int dimensione = 24; // half-points
    int colore = 0;      // colour table index
    bool grassetto = false, corsivo = false, sottolineato = false, barrato = false;
};

struct ParagrafoRtf
{
    std::vector<RunRtf> run;
    char allineamento = 'l'; // l c r
    bool conSeguente = false; // \keepn
    int bordi = 0;            // sides with a border (\brdrt ...), a box
    int sfondo = -1;          // colour index of \cbpat
    std::string testo() const;
};

struct CellaRtf
{
    long bordoDestro = 0;
    int sfondo = -1;        // colour index of \clcbpat
    int coloreBordo = -1;   // colour index of the last \brdrcf
    int bordi = 0;          // sides with a border
    bool primaUnione = false, continuaUnione = false;
    std::vector<ParagrafoRtf> paragrafi;
    std::string testo() const; // paragraphs joined by "\n"
};

struct RigaRtf
{
    bool centrata = false;
    bool intestazione = false; // \trhdr: repeated at the top of every page
    bool intera = false;       // \trkeep: never split across pages
    long gap = -1;             // \trgaph
    long paddingSinistro = -1, paddingDestro = -1; // \trpaddl, \trpaddr
    std::vector<CellaRtf> celle;
};

// An item of the body: a paragraph outside tables or a table row.
struct ElementoRtf
{
    bool riga = false;
    ParagrafoRtf paragrafo;
    RigaRtf rigaTabella;
};

struct FontRtf
{
    std::string nome;
    int charset = 0;
};

struct DocumentoLetto
{
    std::string errore; // empty when the structure is sound
    std::vector<FontRtf> font;
    std::vector<std::int32_t> colori; // 0x00BBGGRR; entry 0 (automatic) is -1
    long larghezzaPagina = 0, altezzaPagina = 0, margineSinistro = 0, margineDestro = 0;
    long primaPagina = -1; // \pgnstarts
    bool ripartePagine = false; // \pgnrestart
    std::vector<ElementoRtf> elementi;
    // The paragraphs of the page footer (\footer).
    std::vector<ParagrafoRtf> piePagina;
    bool valido() const { return errore.empty(); }
    long larghezzaTesto() const { return larghezzaPagina - margineSinistro - margineDestro; }
    // Every paragraph's text, table rows as "cell|cell|", one per line.
    std::string testo() const;
};

DocumentoLetto leggiRtf(const std::string &rtf);
