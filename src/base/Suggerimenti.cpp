/*
 * Splits a hint at its first "|"; a text without one serves as both parts.
 */
#include "base/Suggerimenti.h"

std::string suggerimentoLungo(std::string_view s)
{
    const std::size_t bar = s.find('|');
    return std::string(bar == std::string_view::npos ? s : s.substr(bar + 1));
}

std::string suggerimentoBreve(std::string_view s)
{
    return std::string(s.substr(0, s.find('|')));
}
