/*
 * Works on help HTML by plain string scanning, with no parser. Links are gathered from each
 * href="..." in the order they appear. A title is the text between an opening tag and its closing
 * tag, with tags stripped and the text trimmed.
 */
#include "base/SommarioGuida.h"

#include <algorithm>

namespace {

// Drops everything from a "<" to the next ">", then trims blanks, tabs and line ends at both ends;
// an all-blank text gives an empty string.
std::string senzaTag(std::string_view s)
{
    std::string out;
    bool inTag = false;
    for (const char c : s) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            out += c;
    }
    const auto inizio = out.find_first_not_of(" \t\r\n");
    const auto fine = out.find_last_not_of(" \t\r\n");
    return inizio == std::string::npos ? std::string() : out.substr(inizio, fine - inizio + 1);
}

std::string contenuto(std::string_view html, std::string_view tag)
{
    std::string apre = "<";
    apre += tag;
    std::string chiude = "</";
    chiude += tag;
    chiude += '>';
    const auto a = html.find(apre);
    if (a == std::string_view::npos)
        return {};
    const auto fineApre = html.find('>', a);
    const auto c = html.find(chiude, a);
    // Only the first "<tag" counts; a missing ">" or a closing tag that comes before the opening
    // one ends gives an empty text.
    if (fineApre == std::string_view::npos || c == std::string_view::npos || c < fineApre)
        return {};
    return senzaTag(html.substr(fineApre + 1, c - fineApre - 1));
}

} // namespace

std::vector<std::string> pagineDelSommario(std::string_view html)
{
    std::vector<std::string> pagine;
    const std::string_view attributo = "href=\"";
    for (auto p = html.find(attributo); p != std::string_view::npos; p = html.find(attributo, p + 1)) {
        const auto inizio = p + attributo.size();
        const auto fine = html.find('"', inizio);
        if (fine == std::string_view::npos)
            break;
        const std::string link(html.substr(inizio, fine - inizio));
        // A link is kept only as a bare file name ending in ".html" with at least one character
        // before it: "a.html" passes, while ".html", "help/a.html" and "a.html#x" do not.
        if (link.empty() || link.find(':') != std::string::npos || link.find('/') != std::string::npos ||
            link.find('#') != std::string::npos || link.size() < 6 ||
            link.compare(link.size() - 5, 5, ".html") != 0)
            continue;
        // A page linked twice keeps the place of its first link.
        if (std::find(pagine.begin(), pagine.end(), link) == pagine.end())
            pagine.push_back(link);
    }
    return pagine;
}

std::string titoloPagina(std::string_view html)
{
    std::string t = contenuto(html, "h1");
    return t.empty() ? contenuto(html, "title") : t;
}
