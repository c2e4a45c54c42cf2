/*
 * Builds a file-dialog filter line. It trims the description, drops a trailing bracketed pattern,
 * splits the mask at semicolons and spaces, and lists each pattern in lower then upper case with
 * no repeats, falling back to "*" when none is left.
 */
#include "shell/FiltroFile.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

std::string_view senzaSpazi(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string trasforma(std::string_view s, int (*f)(int))
{
    std::string r(s);
    for (char &c : r)
        c = char(f(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

std::string filtroDialogoFile(std::string_view descrizione, std::string_view maschera)
{
    descrizione = senzaSpazi(descrizione);
    // A description that ends with its own pattern in brackets loses it:
    // the patterns are put back below, in both cases.
    if (!descrizione.empty() && descrizione.back() == ')') {
        const auto aperta = descrizione.rfind('(');
        if (aperta != std::string_view::npos)
            descrizione = senzaSpazi(descrizione.substr(0, aperta));
    }
    std::vector<std::string> modelli;
    std::string_view resto = maschera;
    // Example: "*.ZIP;*.zip" gives "*.zip" then "*.ZIP", each once. Consecutive separators give
    // empty pieces, which are skipped.
    while (!resto.empty()) {
        const auto fine = resto.find_first_of("; ");
        const std::string_view m = senzaSpazi(resto.substr(0, fine));
        resto = fine == std::string_view::npos ? std::string_view() : resto.substr(fine + 1);
        if (m.empty())
            continue;
        // Caseless patterns such as "*" come out the same in both cases; the find keeps one copy.
        for (const std::string &v : {trasforma(m, ::tolower), trasforma(m, ::toupper)})
            if (std::find(modelli.begin(), modelli.end(), v) == modelli.end())
                modelli.push_back(v);
    }
    if (modelli.empty())
        modelli.push_back("*");
    std::string r(descrizione);
    // An empty description gives "(*.cmb *.CMB)" with no leading space. "File Fulcra (*.cmb)" with
    // "*.cmb" gives "File Fulcra (*.cmb *.CMB)".
    r += r.empty() ? "(" : " (";
    for (std::size_t i = 0; i < modelli.size(); ++i)
        r += (i ? " " : "") + modelli[i];
    return r + ")";
}

std::string filtroDaTesto(std::string_view testo)
{
    // Splits at the first '|'. Text with no bar is all description, with pattern "*".
    const auto barra = testo.find('|');
    if (barra == std::string_view::npos)
        return filtroDialogoFile(testo, "*");
    return filtroDialogoFile(testo.substr(0, barra), testo.substr(barra + 1));
}
