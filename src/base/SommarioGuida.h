#pragma once
// The order of the help pages: the contents page ("index.html") links
// every page, and the printable manual follows the same order. Plain text
// work on the page's HTML, shared with the tool that builds the manual.

#include <string>
#include <string_view>
#include <vector>

// The local pages the contents page links, in order, each once: links
// with a scheme ("http:", "mailto:"), anchors within a page and links that
// leave the help folder are left out.
std::vector<std::string> pagineDelSommario(std::string_view html);
// The text of the page's first <h1> (else its <title>), without tags.
std::string titoloPagina(std::string_view html);
