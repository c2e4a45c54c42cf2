#pragma once
// Hints of the string table may hold a short and a long part split by "|"
// ("Apri|Apri un lavoro esistente"); the status bar shows the long part.

#include <string>
#include <string_view>

// The part after the first "|", or the whole text when there is none.
std::string suggerimentoLungo(std::string_view suggerimento);
// The part before the first "|", or the whole text when there is none.
std::string suggerimentoBreve(std::string_view suggerimento);
