/*
 * Appends one right-aligned column value, padded with blanks, or separated by one blank when it
 * fills the column.
 */
#include "editors/ColonneTesto.h"

void aggiungiColonna(std::string &out, std::string_view testo, std::size_t larghezza)
{
    if (testo.size() < larghezza)
        out.append(larghezza - testo.size(), ' ');
    else if (!out.empty() && out.back() != '\n')
        out += ' ';
    out += testo;
}
