/*
 * Maps help context numbers to HTML pages and builds the paths of the help files under the share
 * folder. pagineGuida holds the fixed table, paginaGuida searches it, and percorsoGuida joins
 * cartellaGuida with the page found, so an unknown context gives an empty path rather than the
 * bare help folder. The contents page and the manual have fixed names and need no table entry.
 */
#include "base/Guida.h"

#include "base/CartelleProgramma.h"

const std::vector<PaginaGuida> &pagineGuida()
{
    // Built on the first call and kept for the rest of the run, so the pointers paginaGuida
    // returns into it stay valid. The search returns the first match, so a duplicated context
    // number would hide every later entry with that number.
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
    // A linear search over the 25 entries. For example, contesto 164 returns the entry for
    // combinazioni.html, while 108, which has no entry, gives nullptr.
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
    // For example, contesto 126 gives cartellaGuida() followed by menu-file.html, and a context
    // without a page yields "" for callers to test.
    return p ? cartellaGuida() + p->file : std::string();
}

// The manual lies directly in the share folder, not in its help subfolder.
std::string percorsoManuale() { return cartellaRisorse() + "manual_fulcra.pdf"; }
