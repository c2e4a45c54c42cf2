/*
 * Maps help context numbers to HTML pages in the resources' "help/" folder, and locates the
 * summary and the PDF manual. It also turns a Tag of the Help menu into the action the window
 * takes: a page, a web link, a mail or a dialog. The page table is built once and returned by
 * reference, so the pointers paginaGuida hands out stay valid for the rest of the run.
 */
#include "shell/Guida.h"

#include "shell/CartelleProgramma.h"
#include "shell/CollegamentiWeb.h"
#include "shell/SegnalazioneErrore.h"

const std::vector<PaginaGuida> &pagineGuida()
{
    // A function-local static, built on the first call and never rebuilt. Each context number
    // appears once, so the order of the entries does not change any lookup.
    static const std::vector<PaginaGuida> pagine = {
        {100, "elimina-combinazioni.html", "Elimina combinazioni"},
        {101, "esporta-combinazioni.html", "Esportazione delle combinazioni"},
        {102, "menu-dati.html", "Menù Dati"},
        {103, "archivio-tipologie.html", "Archivio delle tipologie di carico"},
        {104, "esporta-combinazioni-applicate.html", "Esportazione delle combinazioni applicate"},
        {105, "menu-elabora.html", "Menù Elabora"},
        {106, "menu-risultati.html", "Menù Risultati"},
        {107, "menu-guida.html", "Menù ?"},
        {113, "tabelle-normativa.html", "Tabelle dei coefficienti della normativa"},
        {115, "menu-utilita.html", "Menù Utilità"},
        {116, "metodo-normativa.html", "Metodo di calcolo e normativa"},
        {117, "tipologia-carico.html", "Tipologia di carico"},
        {123, "inserimento-valore.html", "Inserimento di un valore"},
        {126, "menu-file.html", "Menù File"},
        {127, "menu-opzioni.html", "Menù Opzioni"},
        {128, "opzioni-generali.html", "Opzioni generali e di configurazione"},
        {136, "opzioni-relazione.html", "Opzioni della relazione di calcolo"},
        {153, "valori-caratteristici.html", "Valori caratteristici"},
        {159, "barre-strumenti.html", "Barre degli strumenti"},
        {162, "condizioni-carico.html", "Condizioni di carico"},
        {163, "condizione-carico.html", "Inserimento di una condizione di carico"},
        {164, "combinazioni.html", "Combinazioni di carico"},
        {165, "inserimento-combinazione.html", "Inserimento di una combinazione"},
        {166, "generazione-automatica.html", "Generazione automatica delle combinazioni"},
        {167, "combinazioni-applicate.html", "Combinazioni di carico applicate"},
    };
    return pagine;
}

const PaginaGuida *paginaGuida(int contesto)
{
    // A linear search over 25 entries; a context that is not listed gives nullptr.
    for (const PaginaGuida &p : pagineGuida())
        if (p.contesto == contesto)
            return &p;
    return nullptr;
}

std::string cartellaGuida() { return cartellaRisorse() + "help/"; }

std::string percorsoSommarioGuida() { return cartellaGuida() + kSommarioGuida; }

std::string percorsoGuida(int contesto)
{
    const PaginaGuida *p = paginaGuida(contesto);
    // An unknown context gives an empty string, not the bare folder, so a caller can test for it.
    // Example: 164 gives "<resources>help/combinazioni.html".
    return p ? cartellaGuida() + p->file : std::string();
}

std::string percorsoManuale() { return cartellaRisorse() + "manual_fulcra.pdf"; }

AzioneMenuHelp azioneMenuHelp(int tag, int anno, std::string_view didascaliaSegnalazione)
{
    const SitoProduttore &sito = sitoProduttore();
    AzioneMenuHelp a;
    // Tags not listed here, such as 2, 8, 11 and 14, return `a` exactly as default-constructed.
    switch (tag) {
    case 1: a.tipo = AzioneMenuHelp::Sommario; break;
    case 3: a.tipo = AzioneMenuHelp::Manuale; break;
    case 4: a.tipo = AzioneMenuHelp::Informazioni; break;
    case 5: case 6: case 7: case 9: case 10:
        a.tipo = AzioneMenuHelp::Collegamento;
        // For these five Tags, the Tag itself picks the address and the key of the web page.
        // creaUrlTracciato adds the source "MenuHelp" and the year passed in.
        a.collegamento = creaUrlTracciato(indirizzoPaginaWeb(tag, sito.host), chiavePaginaWeb(tag), "MenuHelp", anno);
        break;
    case 12:
        a.tipo = AzioneMenuHelp::Segnalazione;
        // The report mail goes to indirizzoAssistenza, with the caption the caller passes.
        a.collegamento = mailSuggerimenti(indirizzoAssistenza(), didascaliaSegnalazione);
        break;
    case 13:
        a.tipo = AzioneMenuHelp::Guida;
        // Tag 13 opens help context 107, which this table maps to "menu-guida.html".
        a.contesto = 107;
        break;
    case 15:
        a.tipo = AzioneMenuHelp::Mail;
        a.collegamento = mailAmico(sito.host);
        break;
    // The four social links are taken as they are from sitoProduttore, with no source or year
    // added.
    case 16: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.facebook; break;
    case 17: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.twitter; break;
    case 18: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.linkedIn; break;
    case 19: a.tipo = AzioneMenuHelp::Collegamento; a.collegamento = sito.youTube; break;
    default: break;
    }
    return a;
}
