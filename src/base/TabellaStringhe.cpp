/*
 * Parses table text line by line into a map from 16-bit id to text. programma() parses the
 * embedded text once, on its first call, and every later lookup reads that same table.
 */
#include "base/TabellaStringhe.h"

extern const std::string_view testiIncorporati;

const TabellaStringhe &TabellaStringhe::programma()
{
    static const TabellaStringhe tabella = leggi(testiIncorporati);
    return tabella;
}

TabellaStringhe TabellaStringhe::leggi(std::string_view s, int *righeErrate)
{
    TabellaStringhe t;
    int errate = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find('\n', pos);
        if (end == std::string_view::npos)
            end = s.size();
        std::string_view line = s.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t tab = line.find('\t');
        unsigned long id = 0;
        // The id must be 1 to 5 digits before the tab, so the sum cannot overflow here; "70000\tX"
        // still fails the 0xFFFF check below and is counted as malformed.
        bool ok = tab != std::string_view::npos && tab > 0 && tab <= 5;
        for (std::size_t i = 0; ok && i < tab; ++i) {
            if (line[i] < '0' || line[i] > '9')
                ok = false;
            else
                id = id * 10 + unsigned(line[i] - '0');
        }
        if (!ok || id > 0xFFFF) {
            ++errate;
            continue;
        }
        std::string text;
        std::string_view raw = line.substr(tab + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                const char e = raw[i + 1];
                if (e == 'n') { text += '\n'; ++i; continue; }
                if (e == 't') { text += '\t'; ++i; continue; }
                if (e == '\\') { text += '\\'; ++i; continue; }
            }
            text += raw[i];
        }
        // A repeated id keeps the text of its last line.
        t.m_testi[std::uint16_t(id)] = std::move(text);
    }
    if (righeErrate)
        *righeErrate = errate;
    return t;
}

const std::string *TabellaStringhe::testo(std::uint16_t id) const
{
    auto it = m_testi.find(id);
    if (it == m_testi.end() || it->second.empty())
        return nullptr;
    return &it->second;
}
