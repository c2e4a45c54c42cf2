#pragma once
// The rules of the general options dialog: how the options map to its
// choices and numeric fields and back, which controls are enabled, and the
// ranges of the numeric fields in the order OK checks them.

#include "base/OpzioniProgramma.h"

#include <cstdint>
#include <string>

// The seven numeric fields, in the order they are checked on OK.
enum CampoOpzioniGenerali {
    CAMPO_MARGINE_SINISTRO,
    CAMPO_RIGHE_PAGINA,
    CAMPO_PRIMA_PAGINA,
    CAMPO_MARGINE_NUMERO_PAGINA,
    CAMPO_MINUTI_SALVATAGGIO,
    CAMPO_NUM_MAX_BACKUP,
    CAMPO_LIMITE_COMBINAZIONI,
    NUM_CAMPI_OPZIONI_GENERALI
};

struct LimitiCampo
{
    double minimo;
    double massimo;
    int lunghezzaMassima; // characters
};
// The range of a field (all with 0 decimals).
const LimitiCampo &limitiCampoOpzioni(CampoOpzioniGenerali campo);
// The page-layout fields are carried on controls the user does not see.
bool campoOpzioniNascosto(CampoOpzioniGenerali campo);
// The value a field shows: the option's value; a hidden field's value is
// brought into its range, since the user could not correct it.
std::int32_t valoreCampoOpzioni(const OpzioniProgramma &o, CampoOpzioniGenerali campo);
void impostaCampoOpzioni(OpzioniProgramma &o, CampoOpzioniGenerali campo, std::int32_t valore);

// The choices of the dialog's radio groups, check box and path.
struct SceltaOpzioniGenerali
{
    int indiceUnita = 0;         // 0 kg weight, 1 newton
    int indiceUnitaTensioni = 0; // 0 N/mm², 1 MPa
    int indiceEditor = 0;        // 0 the desktop's application, 1 the program at the path
    int indicePagine = 0;        // page numbers: 0 no, 1 yes
    bool coeffTorsione = false;
    std::string percorsoEditor;
};
SceltaOpzioniGenerali sceltaDaOpzioni(const OpzioniProgramma &o);
void opzioniDaScelta(const SceltaOpzioniGenerali &s, OpzioniProgramma &o);

// The editor path and its browse button only for "Altro".
bool percorsoEditorAbilitato(int indiceEditor);
// The stress unit only with newton.
bool unitaTensioniAbilitata(int indiceUnita);
// The first-page and page-number-margin fields only with page numbers.
bool campiPaginaAbilitati(int indicePagine);

// The auto-save timer's interval for the minutes; 0 switches it off.
int intervalloSalvataggioMs(std::int32_t minuti);

// The editor path is stored in a 256-byte field: false with the reason
// when its UTF-8 bytes do not fit.
bool percorsoEditorValido(const std::string &percorso, std::string &errore);
