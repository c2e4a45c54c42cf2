#pragma once
// The columns of the text exports: each value right-aligned in a column of
// a given width, as "%*s" writes it. A value as wide as its column or wider
// would touch the one before it and be read with it as one number: it gets
// one blank before it, unless it begins its line. Values that fit are
// written exactly as "%*s" writes them.

#include <cstddef>
#include <string>
#include <string_view>

void aggiungiColonna(std::string &out, std::string_view testo, std::size_t larghezza);
