#pragma once
// The rules of the one-load-type editor (TDlgTipoCondiz), without widgets:
// the kind radio's items, which groups and fields the kind, the method and
// the code show, the values of the gammaE and SLE fields, and what OK
// checks and stores.
//
// The editor works on a working copy of the load type; on OK the copy takes
// the controls' values and the edited type takes the copy's data (all but
// ID and name). A factor field that is hidden, or whose text is still the
// one it was filled with, keeps the exact value it was filled with: the
// fields show two decimals, and opening a type and pressing OK must not
// round its factors nor trip on a value the user cannot see.

#include "base/ContestoLavoro.h"
#include "model/TipoCondiz.h"

#include <array>
#include <cstdint>
#include <string>

// The fifteen numeric fields, in the order OK checks them.
enum CampoTipoCondiz : int {
    CAMPO_GAMMA_FAV_STR = 0,
    CAMPO_GAMMA_SFAV_STR,
    CAMPO_GAMMA_FAV_EQU,
    CAMPO_GAMMA_SFAV_EQU,
    CAMPO_GAMMA_FAV_GEO,
    CAMPO_GAMMA_SFAV_GEO,
    CAMPO_PSI0,
    CAMPO_PSI1,
    CAMPO_PSI2,
    CAMPO_PSI2_SISMICO,
    CAMPO_PSI0_DM96,
    CAMPO_GAMMA_E_SLU,
    CAMPO_GAMMA_E_SLE,
    CAMPO_GAMMA_FAV_SLE,
    CAMPO_GAMMA_SFAV_SLE,
    NUMERO_CAMPI_TIPO_CONDIZ
};

// Every factor field: 0.00 to 2.00, two decimals, at most 4 characters.
inline constexpr double kFattoreMinimo = 0.0;
inline constexpr double kFattoreMassimo = 2.0;
inline constexpr int kDecimaliFattore = 2;
inline constexpr int kLunghezzaFattore = 4;
// The name and description edits.
inline constexpr int kLunghezzaNomeTipo = 29;
inline constexpr int kLunghezzaDescrizioneTipo = 50;

// The factor of the type that a field edits.
double fattoreTipo(const TipoCondiz &t, int campo);
void impostaFattoreTipo(TipoCondiz &t, int campo, double valore);

// Kind radio item <-> kind. An index outside 0..9 is reported
// ("TDlgTipoCondiz::getTipoDaRadioGroupTipo()") and gives 1; a kind outside
// -1..9 is reported ("TDlgTipoCondiz::setTipoDaRadioGroupTipo(int specie)")
// and gives 1; kind -1 (unset) gives the item of a variable load.
std::int32_t tipoDaIndiceRadio(int indice);
int indiceRadioDaTipo(std::int32_t tipo);

// What the editor shows for a kind under the job's method and code.
struct AspettoTipoCondiz
{
    bool gruppoGamma = false;      // GroupBoxGamma: the six gamma of STR, EQU, GEO
    bool gruppoGammaGen = false;   // GroupBoxGammaGen: gammaE SLU/SLE, gamma SLE (NTC 2005)
    bool tipoVariabile = false;    // the variable sub-kind combo
    bool gruppoPsi = false;        // GroupBoxPsi
    bool psi1Psi2 = false;         // psi1 and psi2 with their labels
    bool psi2Sismico = false;      // EditPsi2iORD and its label
    bool etichettePsi2 = false;    // Label23 and Label31 in its place ("= psi2i")
    bool bottoneTabelle = false;   // ButtonTabNTC2005
    // Fields 12 to 15 show the working copy's values (NTC 2005) rather
    // than the fixed ones.
    bool gammaEDallaCopia = false;

    bool campoVisibile(int campo) const;
};
AspettoTipoCondiz aspettoTipoCondiz(std::int32_t tipo, const ParametriLavoro &parametri);

// The values fields 12 to 15 are filled with: the copy's with NTC 2005 at
// limit states; otherwise gammaE SLU 1.0, gammaE SLE 1.0, gamma fav SLE 0.0
// for a variable load and 1.0 for the others, gamma unfav SLE 1.0.
std::array<double, 4> valoriGammaE(const TipoCondiz &copia, std::int32_t tipo, const ParametriLavoro &parametri);

// The value of a field: the value it was filled with while its text is
// still that value's text, else the text read as a number.
double valoreCampoFattore(const std::string &testo, double valoreIniziale);

// What the editor's controls hold (texts in UTF-8).
struct DatiTipoCondiz
{
    std::string nome;
    std::string descrizione;
    int indiceTipo = -1;       // the kind radio's item
    int indiceSottoTipo = -1;  // the sub-kind combo's item, -1 none
    int indiceDurata = -1;     // the duration combo's item, -1 none
    bool esclusione = false;
    std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> testi;
    std::array<double, NUMERO_CAMPI_TIPO_CONDIZ> iniziali{}; // the values the fields were filled with
};

// The control that OK found wrong.
enum ErroreTipoCondiz : int {
    TIPO_CONDIZ_VALIDO = -1,
    // 0..14: the factor field of that number
    ERRORE_NOME_TIPO = 100,
    ERRORE_DESCRIZIONE_TIPO = 101,
    ERRORE_SOTTOTIPO = 102,
};

// The checks of OK, in order, with one message for the first failure: the
// name when editable (error 10352 when empty or with a character outside
// the name characters), the description (it must fit its field in
// Windows-1252), the visible factor fields (range 0.00 to 2.00; `nomiCampi`
// names them in the message), and a variable load without a sub-kind
// (error 20054).
int controllaTipoCondiz(const DatiTipoCondiz &dati, bool nomeModificabile, const ParametriLavoro &parametri,
                        const std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> &nomiCampi);

// Stores the checked controls into the working copy: description, kind,
// sub-kind and duration items as they are, the exclusion flag, fields 1 to
// 11 and, with NTC 2005 at limit states, fields 12 to 15.
void applicaTipoCondiz(const DatiTipoCondiz &dati, const ParametriLavoro &parametri, TipoCondiz &copia);

// OK as a whole: checks; on success stores into the copy, copies the copy
// into the edited type (all but ID and name) and marks the job modified.
// The failing control otherwise (the type is left alone).
int confermaTipoCondiz(const DatiTipoCondiz &dati, bool nomeModificabile,
                       const std::array<std::string, NUMERO_CAMPI_TIPO_CONDIZ> &nomiCampi, TipoCondiz &copia,
                       TipoCondiz &tipo, ContestoLavoro &contesto);
