/*
 * Checks a numeric field's text without a window. Characters are checked first, then the value
 * against an inclusive range, and the message is built from the string table. controllaCampoReale
 * only adds the error box.
 */
#include "base/ValidazioneCampi.h"

#include "base/Messaggi.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <string>

namespace {
constexpr std::size_t kLunghezzaCampo = 255;
}

bool caratteriValidi(std::string_view testo, std::string_view ammessi)
{
    for (char c : testo)
        if (ammessi.find(c) == std::string_view::npos)
            return false;
    return true;
}

bool nomeValido(std::string_view testo) { return caratteriValidi(testo, kCaratteriNome); }

std::string testoIntervallo(int decimali, double minimo, double massimo)
{
    return formatta(" (%.*f \xC3\xB7 %.*f)", decimali, minimo, decimali, massimo);
}

std::string nomeCampo(std::string_view etichetta, std::string_view didascalia)
{
    return std::string(etichetta) + std::string(didascalia);
}

std::string erroreCampoReale(std::string_view testo, double minimo, double massimo,
                             std::string_view intervallo, std::string_view nome)
{
    // Cutting the text before any check makes characters past the first 255 irrelevant to both
    // tests.
    testo = testo.substr(0, kLunghezzaCampo);
    // Built only on error; the field name goes through caricaStringa, and then the first "&" of
    // the resulting line is removed.
    auto primaRiga = [&] {
        std::string riga = caricaStringa(10337, nome);
        const std::size_t e = riga.find('&');
        if (e != std::string::npos)
            riga.erase(e, 1);
        return riga;
    };
    if (!caratteriValidi(testo, kCaratteriNumero)) {
        std::string errore = primaRiga() + "\n" + testoStringa(10338);
        // Commas, as Italian writing has them for decimals and thousands:
        // say how the field wants the number.
        std::string senzaVirgole(testo);
        std::erase(senzaVirgole, ',');
        // No comma at all, or a bad character besides the commas, gives only the plain error.
        if (senzaVirgole.size() == testo.size() || !caratteriValidi(senzaVirgole, kCaratteriNumero))
            return errore;
        // "0,6" has one comma, no point and a digit, so the third line offers "0.6"; "1,234.5" has
        // a point, so it gets the general remark instead.
        if (testo.size() - senzaVirgole.size() == 1 && testo.find('.') == std::string_view::npos &&
            testo.find_first_of("0123456789") != std::string_view::npos) {
            std::string conPunto(testo);
            conPunto[testo.find(',')] = '.';
            return errore + "\n" + caricaStringa(20758, conPunto, std::string(testo));
        }
        return errore + "\n" + testoStringa(20759);
    }
    const double valore = leggiNumero(testo);
    // Both limits are inclusive: with [0, 2] the text "2" passes and "2.01" fails.
    if (minimo <= valore && valore <= massimo)
        return {};
    return primaRiga() + "\n" + caricaStringa(10339, intervallo);
}

bool controllaCampoReale(std::string_view testo, double minimo, double massimo,
                         std::string_view intervallo, std::string_view nome)
{
    const std::string errore = erroreCampoReale(testo, minimo, massimo, intervallo, nome);
    if (errore.empty())
        return true;
    mostraTesto(errore, titoloErrore(), MB_ICONHAND);
    return false;
}
