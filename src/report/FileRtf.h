#pragma once
// The report document writer: lines of text in the report's text styles,
// an escape that writes single characters as the Symbol font shows them,
// one-cell boxes for titles, tables with column widths, shaded header rows
// and merged cells, and saving the whole document as an RTF file. It knows
// nothing of the report's content.
//
// Texts are UTF-8: the report's own texts are, and the model's
// Windows-1252 texts (names, descriptions, heading lines) are converted
// with cp1252ToUtf8 before they get here. A stray byte that is not UTF-8
// is read as its Windows-1252 character (platform/Utf8.h), so nothing is
// lost. The escape is the character U+00A5 ("\xC2\xA5", or the single
// byte 0xA5 of an unconverted 1252 text): the whole character after it is
// written alone, as the character the Symbol font shows for it (a letter
// as its Greek letter: "g" as γ, "y" as ψ) in the font of its text. A 0xA5
// byte inside a longer UTF-8 character (such as "å") is part of that
// character, never an escape.
//
// Pages are numbered by a page-number field in the footer of every page.

#include "base/OpzioniProgramma.h"
#include "platform/DocumentoTesto.h"
#include "platform/Formato.h"
#include "platform/MisuraTesto.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using MatriceTesti = std::vector<std::vector<std::string>>;

class SaveFile;
class ScrittoreRtfFlusso;

// A table of the report written in pieces (FileRtf::scriviTabellaAPezzi):
// label columns, then value columns as many as the texts let fit the page
// (blocks of columns, each repeating the label columns), each block in
// pieces of rows that fit a page, each piece beginning with the heading
// row (and the title, when there is one).
struct TabellaAPezzi
{
    // The heading row: the label columns, then the value columns.
    std::vector<std::string> intestazione;
    std::size_t colonneEtichetta = 1;
    // Rows under the heading, and the text of each cell.
    std::size_t righe = 0;
    std::function<std::string(std::size_t riga, std::size_t colonna)> testo;
    // Widths asked for (percent of the page): one per label column, then
    // one for every value column.
    std::vector<int> larghezze;
    // At most so many value columns a block (0: as many as fit).
    std::size_t colonnePerBlocco = 0;
    // The last block filled with empty columns to the width of the others
    // (of colonnePerBlocco when it is the only one).
    bool riempiUltimoBlocco = false;
    // A title box before the first piece, repeated before the others
    // with " (segue)"; empty: none.
    std::string titolo;
    std::int32_t coloreTitolo = 0;
    std::string tag;
};

class FileRtf
{
public:
    // The ten text styles, built from the report fonts of the options.
    enum : int {
        STILE_TESTO = 0,
        STILE_TITOLI = 1,
        STILE_TABELLE = 2,
        STILE_INTESTAZIONI = 3,
        STILE_TESTO_ROSSO = 4,
        STILE_TESTO_VERDE = 5,
        STILE_SIMBOLO = 6,
        STILE_SIMBOLO_ROSSO = 7,
        STILE_SIMBOLO_INTESTAZIONI = 8,
        STILE_TITOLI_SOTTOLINEATO = 9,
    };
    // The two paragraph styles.
    enum : int { PARAGRAFO_SINISTRA = 0, PARAGRAFO_CENTRATO = 1 };
    // Lines per page that mean "no paging".
    static constexpr int kSenzaPagine = 1000;
    // The escape character (U+00A5) in UTF-8.
    static constexpr const char *kEscape = "\xC2\xA5";

    // `opzioni` is read at each use (fonts at construction, table colours
    // and centring when a table is written); it must outlive the writer.
    FileRtf(const OpzioniProgramma &opzioni, std::string nomeFile, int primaPagina, int righePerPagina,
            bool numeraPagine, int margineNumeroPagina, int margineSinistro);
    // The page settings taken from the options.
    FileRtf(const OpzioniProgramma &opzioni, std::string nomeFile);
    virtual ~FileRtf();
    FileRtf(const FileRtf &) = delete;
    FileRtf &operator=(const FileRtf &) = delete;

    // A text line: n line breaks, then the text formatted printf-style
    // (locale-free) appended to the current line. The formatted text is
    // plain text from then on. n = 0 continues the current line. The format
    // is checked while compiling against the arguments, as formatta's.
    template<typename... A>
    void scriviRiga(int n, FormatoControllato<std::type_identity_t<A>...> formato, const A &...argomenti)
    {
        scriviRigaV(n, formato.testo(), {ArgFormato(argomenti)...});
    }
    void scriviRigaV(int n, std::string_view formato, const std::vector<ArgFormato> &argomenti);

    // The title block box: in full form the non-empty heading lines, the
    // title and the software line; in short form the title alone.
    void scriviIntestazione(std::string_view titolo, const std::vector<std::string> &righe, int larghezza,
                            bool completa);
    // scriviIntestazione without heading lines.
    void scriviTitolo(std::string_view titolo, int larghezza, bool completa);
    // A block-title box on `colore` (white when 0).
    void scriviTitoloSezione(std::string_view testo, int larghezza, std::int32_t colore);

    // Formats and fills `tabella` (made by the caller with its rows and
    // columns): width in percent of the page, column widths in percent of
    // the table, per-column paragraph styles or null, the cell texts
    // (missing rows or cells are empty; extra ones are ignored) and the
    // header rows (first > last: none). The caller merges cells if it
    // needs to and then adds the table with aggiungiTabella.
    void scriviTabella(Tabella &tabella, int larghezza, const std::vector<int> &larghezzeColonne,
                       const std::vector<int> *stiliParagrafo, const MatriceTesti &testi,
                       int primaRigaIntestazione, int ultimaRigaIntestazione);
    // Adds a table to the document under a tag name.
    void aggiungiTabella(Tabella tabella, std::string tag);

    // Writes a large table in blocks of columns and pieces of rows
    // (TabellaAPezzi). No text is ever wider than its column: the columns
    // are as wide as their widest text in the table's fonts (measured
    // prudently, MisuraTesto.h) plus their padding, and a piece holds no
    // more rows than fit a page (estimated from the page height, margins
    // and font sizes, on the safe side); its rows are kept on one page.
    void scriviTabellaAPezzi(const TabellaAPezzi &tabella);
    // Rows of table cells that fit one page under a heading row and a
    // title of one line, as scriviTabellaAPezzi counts them when nothing
    // else is kept with the piece.
    int righePerPezzo() const;
    // Adds `tabella` (formatted, its heading rows first, cells merged in
    // those rows only) in pieces that each fit a page and begin with the
    // heading rows (marked for Word too). Every piece has the columns the
    // whole table would have. A row's height is estimated from the lines
    // its cells' texts wrap onto in their columns at 1.2 times the font
    // size: a table that fits its first piece measured with the font's own
    // metrics (as the word processor wraps them) is one piece; one that
    // does not is cut measured prudently. The first piece leaves room for
    // the title and the lines kept with it.
    // Pieces after the first follow a title box `titoloSegue` (none when
    // empty). Each piece's rows are kept on one page.
    // A table whose columns do not fit the page side by side, their texts
    // measured on the safe side (a column that may wrap: its widest word),
    // is written in blocks of columns, as scriviTabellaAPezzi writes them:
    // each block its first column (naming the row), then as many of the
    // others as fit, in order (a block ends before a merged heading cell
    // rather than inside it, where it can); each block after the first
    // follows `titoloSegue` too. No column is narrower than its texts.
    void scriviTabellaDivisa(Tabella tabella, std::string tag, const std::string &titoloSegue);
    // The estimated height of a row of `tabella` whose columns are
    // `larghezze` twips wide, in twips: its tallest cell and its lines,
    // their texts measured as `stima` says.
    long altezzaRigaTabella(const Tabella &tabella, int riga, const std::vector<long> &larghezze,
                            StimaTesto stima = StimaTesto::Prudente) const;
    // The height a piece's heading and rows may take on a page after its
    // title box, in twips.
    long altezzaPerPezzo() const;

    // Starts writing the file now: from here on the document is written
    // out and forgotten as it is composed (a table as soon as it is added),
    // into a temporary file that salvaFile puts in place. False (and the
    // document kept whole in memory) when the file cannot be started.
    bool avviaScrittura();
    // Has a write into the file failed (the report will not be saved)?
    bool scritturaFallita() const { return m_scritturaFallita; }

    // How large the document is: its pages as a word processor lays them
    // out and the bytes of its RTF. Counted as the document goes to the
    // file (avviaScrittura, salvaFile) or to the estimate (avviaStima):
    // every table and the titles and lines kept with it stay on one page
    // (a new page when they do not fit what is left of the current one);
    // other lines flow. Heights are those the writer cuts its tables by,
    // on a page without the twentieth that cutting keeps to spare.
    struct Dimensioni
    {
        long pagine = 0;
        std::uint64_t byte = 0;
    };
    Dimensioni dimensioni() const;
    // Starts an estimate instead of a file: the document is composed as
    // for the file and counted, but nothing is written; a table in pieces
    // is laid out in its blocks and pieces as scriviTabellaAPezzi lays it
    // out, with its texts measured on a sample of its rows (and, in a
    // table of thousands of columns, of its columns), and its bytes
    // counted from sample pieces of its blocks. concludiStima counts the
    // document's end; dimensioni() then tells the whole.
    void avviaStima();
    void concludiStima();

    // Writes the document to the file (through a temporary file renamed
    // over the old one only when everything was written) and clears the
    // document; written in pieces since avviaScrittura when it was called.
    // A writer destroyed without saving leaves the old file as it was. 1 written; 0 not written: error 10317 with the path was
    // shown and the previous file is as it was.
    int salvaFile();

    // Rows x columns of empty texts.
    static MatriceTesti creaMatriceTesti(int righe, int colonne);
    // n entries, all 1 (centred).
    static std::vector<int> creaVettoreInteri(int n);

    // What the software line of the title block names: the maker's web
    // host, or, when none is configured (empty), the program (its name and
    // version). Neither: the program's name alone.
    void impostaSoftware(std::string hostWeb, std::string programma);
    std::string rigaSoftware() const;

    // State, for tests and for the caller's own checks.
    const DocumentoTesto &documento() const { return m_doc; }
    const std::string &nomeFile() const { return m_nomeFile; }
    // The number of the first page.
    int numeroPagina() const { return m_numeroPagina; }
    int contaRighe() const { return m_contaRighe; }

private:
    void costruisciStili();
    void impostaPiePagina();
    void interruzioni();
    void nuovaRiga();
    void scriviTesto(const std::string &testo);
    void scriviTestoSimboli(const std::string &testo);
    static Paragrafo paragrafoCella(std::string_view testo, int allineamento);
    static bool haEscape(std::string_view testo);
    void formattaTabella(Tabella &tabella, int larghezza, std::int32_t coloreLinee) const;
    Tabella boxTitoloSezione(std::string_view testo, int larghezza, std::int32_t colore) const;
    void aggiungiBox(Tabella box, std::string tag);
    // Hands the document's finished elements to the file being written.
    void scarica();
    std::vector<long> larghezzeBlocco(const TabellaAPezzi &t, const std::vector<long> &minimi,
                                      const std::vector<std::size_t> &colonne) const;
    // The least width of a column of `t`: its widest text (the heading's
    // included) plus its padding. While scriviTabellaAPezzi writes `t`
    // each column is measured once, in both estimates.
    long minimoColonna(const TabellaAPezzi &t, std::size_t colonna, StimaTesto stima) const;
    struct MisureTabella;
    // The text of a cell of `t` appended to `out`: as measured, when its
    // column's texts were kept, else asked of the table again.
    void aggiungiTestoCella(const TabellaAPezzi &t, std::size_t riga, std::size_t colonna, std::string &out) const;
    // The columns of each block of `tabella` (scriviTabellaDivisa); one
    // block of all its columns when they fit the page.
    std::vector<std::vector<int>> blocchiDiColonne(const Tabella &tabella) const;
    // One block of columns of scriviTabellaDivisa in pieces of rows;
    // `segue`: its first piece follows `titoloSegue` too.
    void scriviRigheDivise(Tabella tabella, const std::string &tag, const std::string &titoloSegue, bool segue);
    // A block of a table in pieces: its columns (kColonnaVuota: an empty
    // column that fills a last block) and their widths in twips.
    struct BloccoAPezzi
    {
        std::vector<std::size_t> colonne;
        std::vector<long> larghezze;
    };
    std::vector<BloccoAPezzi> blocchiAPezzi(const TabellaAPezzi &t) const;
    // The block of `t` from its value column `inizio`, which it moves to the
    // next block's; `primoBlocco` (0 before the first) and `minimi` are kept
    // from one block to the next.
    BloccoAPezzi bloccoAPezzi(const TabellaAPezzi &t, std::size_t &inizio, std::size_t &primoBlocco,
                              std::vector<long> &minimi) const;
    // The rows of the next piece of a table in pieces, after what is kept
    // before it now.
    std::size_t righeProssimoPezzo() const;
    // A piece of a table in pieces: `righe` rows of `blocco` from `riga`.
    Tabella pezzoAPezzi(const TabellaAPezzi &t, const BloccoAPezzi &blocco, std::size_t riga,
                        std::size_t righe);
    // A piece of a table in pieces written into the file cell by cell.
    void scriviPezzoInFlusso(const TabellaAPezzi &t, const BloccoAPezzi &blocco, std::size_t riga,
                             std::size_t righe);
    // The pieces of rows of one block, each under the heading row and the
    // title ("(segue)" after the table's first piece).
    void scriviPezziDelBlocco(const TabellaAPezzi &t, const BloccoAPezzi &blocco, bool primoPezzo);
    // Forgets the measured texts of the block's value columns, once written.
    void dimenticaTestiBlocco(const TabellaAPezzi &t, const BloccoAPezzi &blocco);
    // scriviTabellaAPezzi for an estimate (avviaStima).
    void stimaTabellaAPezzi(const TabellaAPezzi &t);
    // The page count of an element as it goes to the file.
    void contaPagine(const DocumentoTesto::Elemento &e);
    void contaBlocco(long altezza);
    long altezzaParagrafo(const Paragrafo &p, long larghezza, StimaTesto stima = StimaTesto::Prudente) const;
    // A title box's height with its lines as they wrap in its width, in
    // twips; a box of one line takes what a piece reserves for its title.
    long altezzaBox(const Tabella &box) const;
    // What a piece reserves for its title box: one line of the titles.
    long altezzaBoxUnaRiga() const;
    // What is kept on the page of the next table before it (lines after a
    // title box, a second box, the lines a title wraps onto), in twips.
    long altezzaPrimaDellaTabella() const;

    const OpzioniProgramma &m_opzioni;
    std::string m_nomeFile;
    int m_numeroPagina;
    int m_righePerPagina;
    int m_aCapo = 0;
    int m_margineNumeroPagina;
    int m_margineSinistro; // kept; it changes nothing in the document
    bool m_numeraPagine;
    int m_contaRighe = 1;
    int m_stileCorrente = STILE_TESTO;
    int m_stileSimbolo = STILE_SIMBOLO;
    std::string m_hostWeb;
    std::string m_programma;
    // New lines stay with what follows them (they follow a title).
    bool m_conSeguente = false;
    // The height of the paragraphs and boxes already kept with the next
    // table (the paragraph being written not counted).
    long m_altezzaConSeguente = 0;
    // The height of the last title box, while it is kept with the next
    // table (else 0).
    long m_altezzaUltimoBox = 0;
    DocumentoTesto m_doc;
    std::unique_ptr<SaveFile> m_file;
    std::unique_ptr<ScrittoreRtfFlusso> m_flusso;
    bool m_scritturaFallita = false;
    // What scriviTabellaAPezzi measured of the table it is writing.
    mutable std::unique_ptr<MisureTabella> m_misure;
    // The size counted so far (dimensioni()).
    bool m_stima = false;
    std::uint64_t m_byte = 0;
    long m_pagine = 0;
    long m_usataPagina = 0;    // height taken on the current page
    long m_altezzaInAttesa = 0; // titles and lines kept with the next table
    // The height of the table being added when the writer knows it (its
    // rows of one line each), else -1: measured from its cells.
    long m_altezzaTabella = -1;
};
