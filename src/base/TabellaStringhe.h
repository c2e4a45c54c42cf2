#pragma once
// The program's string table: every caption, hint and message, by number.
// The texts are compiled into the program from resources/strings/testi.txt
// (UTF-8). A text that is absent and a text that is empty are both missing.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TabellaStringhe
{
public:
    // The table of the program, parsed once on first use.
    static const TabellaStringhe &programma();

    // Parses the file format: "<id>\t<text>" per line, "#" comments,
    // escapes \n \t \\ in the text. Malformed lines are skipped and
    // counted in `righeErrate`.
    static TabellaStringhe leggi(std::string_view contenuto, int *righeErrate = nullptr);

    // nullptr when the text is missing.
    const std::string *testo(std::uint16_t id) const;

private:
    std::unordered_map<std::uint16_t, std::string> m_testi;
};
