/*
 * Checks how a description and a mask become one file-dialog filter: each extension pattern is
 * listed in lower then upper case, whitespace is trimmed, and an empty mask or one of "*" gives
 * "(*)".
 */
#include "shell/FiltroFile.h"

#include <gtest/gtest.h>

TEST(FiltroFile, Cases)
{
    struct Caso
    {
        const char *descrizione, *maschera, *atteso;
    } casi[] = {
        {"File Fulcra (*.cmb)", "*.cmb", "File Fulcra (*.cmb *.CMB)"},
        {"File lavoro Fulcra (*.CMB)", "*.CMB", "File lavoro Fulcra (*.cmb *.CMB)"},
        {"Archivi compressi (*.zip)", "*.ZIP", "Archivi compressi (*.zip *.ZIP)"},
        {"Testo", "*.txt;*.prn", "Testo (*.txt *.TXT *.prn *.PRN)"},
        {"Tutti", "*", "Tutti (*)"},
        {"Niente", "", "Niente (*)"},
        {"", "*.xml", "(*.xml *.XML)"},
        {"  Spazi  (*.a)  ", " *.a ", "Spazi (*.a *.A)"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(filtroDialogoFile(c.descrizione, c.maschera), c.atteso) << c.descrizione;
    // filtroDaTesto takes the description and the mask joined by "|"; text with no "|" gets the
    // mask "*".
    EXPECT_EQ(filtroDaTesto("Archivi compressi (*.zip)|*.ZIP"), "Archivi compressi (*.zip *.ZIP)");
    EXPECT_EQ(filtroDaTesto("Solo testo"), "Solo testo (*)");
}
