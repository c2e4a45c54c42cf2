/*
 * Checks host, mail and web addresses character by character and builds the Help menu's web and
 * mailto links. Page addresses come from a switch on the Tag and get a tracking query whose values
 * are each percent-encoded. Mail links encode the address with codificaIndirizzoMail and the
 * subject and body with codificaPercento. The validators share the ASCII letter and digit tests;
 * the builders share formatta and codificaPercento.
 */
#include "shell/CollegamentiWeb.h"

#include "platform/Formato.h"
#include "platform/Url.h"

#include <cctype>

namespace {

bool lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool cifra(char c) { return c >= '0' && c <= '9'; }

// Lowers ASCII A-Z only, with no dependence on the locale; every other byte, UTF-8 included, is
// copied unchanged.
std::string minuscolo(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

} // namespace

bool hostValido(std::string_view host)
{
    // Splits at the first ':'. The name must have 1 to 253 characters, so "host:" fails on its
    // empty port and ":80" fails on its empty name.
    const std::size_t dp = host.find(':');
    const std::string_view nome = host.substr(0, dp);
    if (nome.empty() || nome.size() > 253 || nome.front() == '.' || nome.front() == '-')
        return false;
    for (char c : nome)
        if (!lettera(c) && !cifra(c) && c != '.' && c != '-')
            return false;
    if (dp != std::string_view::npos) {
        const std::string_view porta = host.substr(dp + 1);
        // The port must be 1 to 5 digits; its numeric value is not checked.
        if (porta.empty() || porta.size() > 5)
            return false;
        for (char c : porta)
            if (!cifra(c))
                return false;
    }
    return true;
}

bool indirizzoMailValido(std::string_view indirizzo)
{
    const std::size_t at = indirizzo.find('@');
    // There must be exactly one '@' and it cannot be the first character, so "@b.it" and "a@b@c"
    // both fail.
    if (at == 0 || at == std::string_view::npos || indirizzo.find('@', at + 1) != std::string_view::npos)
        return false;
    for (char c : indirizzo.substr(0, at))
        if (!lettera(c) && !cifra(c) && std::string_view("._%+-").find(c) == std::string_view::npos)
            return false;
    const std::string_view dominio = indirizzo.substr(at + 1);
    return dominio.find(':') == std::string_view::npos && hostValido(dominio);
}

bool indirizzoWebValido(std::string_view indirizzo)
{
    std::string_view resto;
    // The scheme prefix is compared case-sensitively.
    if (indirizzo.substr(0, 7) == "http://")
        resto = indirizzo.substr(7);
    else if (indirizzo.substr(0, 8) == "https://")
        resto = indirizzo.substr(8);
    else
        return false;
    // The host ends at the first '/', '?' or '#', or at the end of the text.
    const std::string_view host = resto.substr(0, resto.find_first_of("/?#"));
    if (!hostValido(host))
        return false;
    // Read as unsigned, so bytes of 0x80 and above compare as large and are refused together with
    // controls and blanks.
    for (unsigned char c : resto)
        if (c <= ' ' || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`' || c == '{' ||
            c == '}' || c == '|' || c == '^')
            return false;
    return true;
}

std::string creaUrlTracciato(std::string_view indirizzo, std::string_view chiavePagina,
                             std::string_view chiamante, int anno)
{
    // The page address goes in as given; only the query values are encoded.
    return formatta("%s?utm_source=%s&utm_medium=%s&utm_term=%s&utm_content=%s&utm_campaign=%s", indirizzo,
                    codificaPercento(kNomeBreve), codificaPercento(formatta("Programma%d", anno)),
                    codificaPercento(chiavePagina), codificaPercento(chiamante),
                    codificaPercento("Software_Brevalto_com"));
}

std::string indirizzoPaginaWeb(int tag, std::string_view host)
{
    switch (tag) {
    case 5: return formatta("http://%s/index.htm", host);
    // The page name is "mod" followed by the short name, lowercased and encoded.
    case 6: return formatta("http://%s/mod%s.htm", host, codificaPercento(minuscolo(kNomeBreve)));
    case 7: return formatta("http://%s/downloads.htm", host);
    case 9: return formatta("http://%s/ordine-ingegneri-architetti-geometri.htm", host);
    case 10: return formatta("http://%s/normativa-tecnica-ingegneria-civile.htm", host);
    default: return {};
    }
}

std::string chiavePaginaWeb(int tag)
{
    switch (tag) {
    case 5: return "pag_Home";
    case 6: return "pag_Modifiche";
    case 7: return "pag_downloads";
    case 9: return "pag_ordiniProfes";
    case 10: return "pag_normativa";
    default: return {};
    }
}

std::string indirizzoSito(std::string_view host) { return formatta("http://%s", host); }

std::string mailInformazioni(std::string_view indirizzo)
{
    return "mailto:" + codificaIndirizzoMail(indirizzo) + "?subject=info";
}

std::string mailSuggerimenti(std::string_view indirizzo, std::string_view didascalia)
{
    // The subject starts with a blank and is encoded whole, caption included.
    return "mailto:" + codificaIndirizzoMail(indirizzo) + "?Subject=" +
           codificaPercento(formatta(" %s - %s", kNomeBreve, didascalia));
}

std::string mailAmico(std::string_view host)
{
    const std::string corpo =
        formatta("Ciao, sto lavorando col seguente programma per il calcolo strutturale %s; "
                 "puoi scaricarlo anche tu dalla pagina http://%s/downloads.htm",
                 kNomeBreve, host);
    // The address part is left empty; subject and body are encoded.
    return "mailto:?subject=" + codificaPercento("Segnalazione programma") + "&body=" + codificaPercento(corpo);
}
