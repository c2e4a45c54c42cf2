#pragma once
// The links to the maker's web site and the prepared mails of the Help
// menu and the About box. Every link is built here, free of windows, with
// each value percent-encoded, so that what reaches the browser or the mail
// program is one valid URL whatever the settings and texts hold.

#include "base/SitoProduttore.h"

#include <string>
#include <string_view>

// The program's short name, as the links and page names use it.
inline constexpr std::string_view kNomeBreve = "Fulcra";

// A host name of letters, digits, dots and hyphens, optionally ":port".
bool hostValido(std::string_view host);
// "name@domain" with the characters of a plain address.
bool indirizzoMailValido(std::string_view indirizzo);
// An "http://" or "https://" address without blanks, quotes or controls.
bool indirizzoWebValido(std::string_view indirizzo);

// "%s?utm_source=%s&utm_medium=%s&utm_term=%s&utm_content=%s&utm_campaign=%s"
// over the page address, the short name, the fixed word followed by the
// year of the program file, the page key, the caller's word and the campaign.
std::string creaUrlTracciato(std::string_view indirizzo, std::string_view chiavePagina,
                             std::string_view chiamante, int anno);

// The web pages of the Help menu by Tag (5, 6, 7, 9, 10): the address on
// the host, and the page key of the tracking query. Empty for other Tags.
std::string indirizzoPaginaWeb(int tag, std::string_view host);
std::string chiavePaginaWeb(int tag);

// "http://<host>", the address the About box shows.
std::string indirizzoSito(std::string_view host);

// The About box's mail: "mailto:<address>?subject=info".
std::string mailInformazioni(std::string_view indirizzo);
// The mail that suggests changes: subject " <short name> - <caption>".
std::string mailSuggerimenti(std::string_view indirizzo, std::string_view didascalia);
// The mail without recipient that recommends the program to a colleague,
// inviting to the downloads page of the host.
std::string mailAmico(std::string_view host);
