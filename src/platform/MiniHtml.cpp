/*
 * Converts the program's mini-HTML (FONT with face and color, P with align, and a few plain tags)
 * into rich text or plain text. miniHtmlInRichText reads the input once, keeping a stack of open
 * FONT tags to know whether letters fall under the Symbol face. It writes each tag it keeps
 * without its other attributes, using attributo and coloreHtml for the values.
 * miniHtmlInTestoSemplice strips the tags from that result, and testoMiniHtml escapes text for use
 * as mini-HTML.
 */
#include "platform/MiniHtml.h"

#include <cctype>
#include <vector>

namespace {

// The cast to unsigned char keeps UTF-8 bytes valid for tolower, and the length never changes, so
// positions found in the result hold in the input too.
std::string minuscolo(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The value of attribute `nome` in a tag's text ("face=\"Symbol\"" ...).
std::string attributo(std::string_view tag, std::string_view nome)
{
    // The name is searched in a lowercased copy, so `nome` must be lowercase; the value is cut
    // from the original tag, so its case is kept.
    const std::string t = minuscolo(tag);
    std::size_t p = 0;
    while ((p = t.find(nome, p)) != std::string::npos) {
        // A match inside a longer word, as "face" in "typeface=", is skipped, as is a name with no
        // '=' after it.
        const bool inizio = p == 0 || !std::isalnum(static_cast<unsigned char>(t[p - 1]));
        std::size_t q = p + nome.size();
        while (q < t.size() && t[q] == ' ')
            ++q;
        if (!inizio || q >= t.size() || t[q] != '=') {
            p += nome.size();
            continue;
        }
        ++q;
        while (q < t.size() && t[q] == ' ')
            ++q;
        if (q < t.size() && (t[q] == '"' || t[q] == '\'')) {
            const char quote = t[q];
            // A quoted value runs to its closing quote, or to the tag's end when unclosed; an
            // unquoted one stops at a space or '>'.
            const std::size_t end = tag.find(quote, q + 1);
            return std::string(tag.substr(q + 1, end == std::string_view::npos ? std::string_view::npos : end - q - 1));
        }
        std::size_t end = q;
        while (end < tag.size() && tag[end] != ' ' && tag[end] != '>')
            ++end;
        return std::string(tag.substr(q, end - q));
    }
    return {};
}

// Colour names with the "cl" prefix ("clRed") into HTML colours.
std::string coloreHtml(const std::string &nome)
{
    static const struct { const char *win, *html; } kColori[] = {
        {"clblack", "#000000"}, {"clmaroon", "#800000"}, {"clgreen", "#008000"}, {"clolive", "#808000"},
        {"clnavy", "#000080"},  {"clpurple", "#800080"}, {"clteal", "#008080"},  {"clgray", "#808080"},
        {"clsilver", "#c0c0c0"}, {"clred", "#ff0000"},   {"cllime", "#00ff00"},  {"clyellow", "#ffff00"},
        {"clblue", "#0000ff"},  {"clfuchsia", "#ff00ff"}, {"claqua", "#00ffff"}, {"clwhite", "#ffffff"},
    };
    const std::string n = minuscolo(nome);
    for (const auto &c : kColori)
        if (n == c.win)
            return c.html;
    // Already an HTML colour or name: keep only safe characters.
    std::string safe;
    // Dropping every other character, quotes and spaces included, means the value cannot close the
    // double-quoted attribute it is written into.
    for (char ch : nome)
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '#')
            safe += ch;
    return safe;
}

} // namespace

std::string letteraSymbol(char c)
{
    static const char *const kMinuscole[26] = {
        "α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "ϕ", "κ", "λ", "μ",
        "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "ϖ", "ω", "ξ", "ψ", "ζ",
    };
    static const char *const kMaiuscole[26] = {
        "Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "ϑ", "Κ", "Λ", "Μ",
        "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "ς", "Ω", "Ξ", "Ψ", "Ζ",
    };
    // A letter maps to the entry at its alphabet position in the table of its case; any other
    // character is returned unchanged.
    if (c >= 'a' && c <= 'z')
        return kMinuscole[c - 'a'];
    if (c >= 'A' && c <= 'Z')
        return kMaiuscole[c - 'A'];
    return std::string(1, c);
}

std::string miniHtmlInRichText(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 16);
    // One entry per open FONT tag: whether it switched to the Symbol font.
    std::vector<bool> fontSymbol;
    // A nested FONT with only a colour keeps the outer Symbol face, since any open Symbol FONT
    // counts.
    auto inSymbol = [&] {
        for (bool b : fontSymbol)
            if (b)
                return true;
        return false;
    };
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            const std::size_t end = s.find('>', i);
            // An unclosed '<' is escaped and scanning resumes at the next character, so what
            // follows is still text.
            if (end == std::string_view::npos) {
                out += "&lt;";
                ++i;
                continue;
            }
            const std::string_view tag = s.substr(i + 1, end - i - 1);
            const std::string nome = minuscolo(tag.substr(0, tag.find(' ')));
            // For example, <font face=Symbol color=clRed>a</font> becomes <font color="#ff0000">,
            // the Greek letter for 'a', then </font>.
            if (nome == "font") {
                const bool symbol = minuscolo(attributo(tag, "face")) == "symbol";
                fontSymbol.push_back(symbol);
                const std::string colore = attributo(tag, "color");
                out += colore.empty() ? "<font>" : "<font color=\"" + coloreHtml(colore) + "\">";
            } else if (nome == "/font") {
                // An unmatched </font> pops nothing but is still written.
                if (!fontSymbol.empty())
                    fontSymbol.pop_back();
                out += "</font>";
            } else if (nome == "p") {
                const std::string align = minuscolo(attributo(tag, "align"));
                // Any align value other than these three gives a bare <p>.
                out += (align == "center" || align == "right" || align == "left") ? "<p align=\"" + align + "\">" : "<p>";
            } else if (nome == "/p" || nome == "br" || nome == "br/" || nome == "sub" || nome == "/sub" ||
                       nome == "sup" || nome == "/sup" || nome == "b" || nome == "/b" || nome == "i" ||
                       nome == "/i" || nome == "u" || nome == "/u") {
                out += '<' + nome + '>';
            }
            // Any other tag is dropped.
            i = end + 1;
            continue;
        }
        if (inSymbol() && std::isalpha(static_cast<unsigned char>(s[i]))) {
            out += letteraSymbol(s[i]);
            ++i;
            continue;
        }
        out += s[i];
        ++i;
    }
    return out;
}

std::string miniHtmlInTestoSemplice(std::string_view s)
{
    const std::string rich = miniHtmlInRichText(s);
    std::string out;
    bool inTag = false;
    for (std::size_t i = 0; i < rich.size(); ++i) {
        if (rich[i] == '<') {
            // Only <br> becomes a line break; every other tag is dropped whole.
            if (rich.compare(i, 4, "<br>") == 0)
                out += '\n';
            inTag = true;
        } else if (rich[i] == '>') {
            inTag = false;
        } else if (!inTag) {
            out += rich[i];
        }
    }
    return out;
}

std::string testoMiniHtml(std::string_view testo)
{
    std::string out;
    for (char c : testo) {
        switch (c) {
        // Once escaped, the text holds no tag for miniHtmlInRichText, which copies the entities
        // through as text.
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}
