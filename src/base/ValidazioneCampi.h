#pragma once
// The rules of the dialogs' text fields, free of any window: which
// characters a name or a number may hold, the range text of a numeric field
// and the check that runs when a dialog is closed with OK.
//
// Texts are UTF-8. A character outside ASCII is never one of the allowed
// characters, so each of its bytes fails the check.

#include <cstdint>
#include <string>
#include <string_view>

// The characters a number may be typed with.
inline constexpr std::string_view kCaratteriNumero = "Ee-+1234567890.";
// The characters of an element name: letters, digits, underscore, blank.
inline constexpr std::string_view kCaratteriNome =
    "ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvwxyz_1234567890 ";

// True when every character of `testo` is in `ammessi` (an empty text too).
bool caratteriValidi(std::string_view testo, std::string_view ammessi);
// True when `testo` holds only the characters of an element name.
bool nomeValido(std::string_view testo);

// " (%.*f ÷ %.*f)": the hint of a numeric field and the tail of its range
// message ("0.00 ÷ 2.00" for two decimals between 0 and 2).
std::string testoIntervallo(int decimali, double minimo, double massimo);

// The name of a field in its messages: the label's caption followed by the
// caption control's text when there is one.
std::string nomeCampo(std::string_view etichetta, std::string_view didascalia = {});

// The check of a numeric field, without showing anything: empty when
// `testo` holds only number characters and reads (the longest leading
// number, 0 when none) within [minimo, massimo]; otherwise the two-line
// error message: 10337 with the field name (its first "&" removed), a line
// break, then 10338 (a bad character) or 10339 with `intervallo`. A text
// that only commas spoil gets a third line saying that decimals take a
// point: with the number rewritten when it has one comma and no point
// ("0,6" -> "0.6"), else without a separator of thousands.
// Only the first 255 characters of the text count, as the field holds no more.
std::string erroreCampoReale(std::string_view testo, double minimo, double massimo,
                             std::string_view intervallo, std::string_view nome);

// The same check; a failure is shown in an error box ("Errore") and gives false.
bool controllaCampoReale(std::string_view testo, double minimo, double massimo,
                         std::string_view intervallo, std::string_view nome);
