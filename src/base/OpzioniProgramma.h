#pragma once
// The program options: the settings that belong to the installation rather
// than to a job. They are stored in the configuration file "Dati_cfg.cm2"
// and edited in the general options and report options dialogs. Texts are
// Windows-1252 bytes (heading lines, font names) or UTF-8 paths.

#include <array>
#include <cstdint>
#include <string>

// One report font: normal text, titles, table text, table headers.
struct FontRelazione
{
    std::string nome = "Times New Roman";
    std::int32_t dimensione = 10;
    std::uint8_t stile = 0;    // bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out
    std::int32_t colore = 0;   // 0x00BBGGRR
};

enum RuoloFont { FONT_TESTO = 0, FONT_TITOLI = 1, FONT_TABELLE = 2, FONT_INTESTAZIONI_TABELLE = 3 };
enum StileFont : std::uint8_t { STILE_GRASSETTO = 1, STILE_CORSIVO = 2, STILE_SOTTOLINEATO = 4, STILE_BARRATO = 8 };

struct OpzioniProgramma
{
    // Editor that opens the report: 3 the desktop's RTF application,
    // 2 the program at percorsoEditor.
    std::string percorsoEditor;
    std::int32_t tipoEditor = 3;
    std::int32_t numMaxBackup = 10;        // 1 to 1000
    std::string cartellaDocumento;         // folder of the open job's document
    std::int32_t minutiSalvataggio = 10;   // 0 to 10000; 0 switches auto-save off
    std::uint8_t coeffTorsione = 0;        // coefficients also for Etx and Ety
    std::int32_t limiteCombinazioni = 5000; // 100 to 1000000
    std::int32_t tema = 3;                 // look-and-feel theme 0 to 3
    std::string cartellaImport;            // last folder of the combination import

    // Report.
    std::array<std::string, 4> righeIntestazione; // at most 79 bytes each (70 in the dialog)
    std::uint8_t stampaIntestazione = 1;
    std::uint8_t stampaTipologie = 1;
    std::uint8_t stampaCondizioni = 1;
    std::uint8_t stampaCoefficienti = 1;
    std::uint8_t stampaValoriCaratt = 1;
    std::uint8_t stampaCombApplicate = 1;
    std::int32_t righePerPagina = 64;      // 0 to 1000
    std::int32_t margineNumeroPagina = 47; // 0 to 1000
    std::uint8_t numeraPagine = 0;
    std::int32_t primaPagina = 1;          // 0 to 1000
    std::int32_t margineSinistro = 3;      // 0 to 50, in characters
    std::int32_t unitaForza = 1;           // 1 kg weight, 0 newton
    std::int32_t unitaTensioni = 0;        // with newton: 0 N/mm², 1 MPa
    std::array<FontRelazione, 4> fontRelazione = defaultFont();
    std::int32_t coloreSfondoIntestazioni = 0xC0C0C0;
    std::int32_t coloreSfondoTabelle = 0xFFFFFF;
    std::int32_t coloreLineeTabelle = 0;
    std::uint8_t centraTabelle = 1;

    // Eleven values the configuration file keeps for later use: 0 in a new
    // configuration, written back unchanged once read.
    std::array<std::int32_t, 11> riservati{};

    static std::array<FontRelazione, 4> defaultFont()
    {
        std::array<FontRelazione, 4> f;
        f[FONT_TESTO].dimensione = 10;
        f[FONT_TITOLI].dimensione = 12;
        f[FONT_TABELLE].dimensione = 8;
        f[FONT_INTESTAZIONI_TABELLE].dimensione = 8;
        return f;
    }

    // The report style: fonts, table colours and centring.
    void stileRelazioneDefault()
    {
        const OpzioniProgramma predefinite;
        fontRelazione = predefinite.fontRelazione;
        coloreSfondoIntestazioni = predefinite.coloreSfondoIntestazioni;
        coloreSfondoTabelle = predefinite.coloreSfondoTabelle;
        coloreLineeTabelle = predefinite.coloreLineeTabelle;
        centraTabelle = predefinite.centraTabelle;
    }
};
