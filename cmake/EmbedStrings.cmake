# Writes the string table file INPUT into a C++ source OUTPUT as one raw
# string literal; the program parses it once at start-up.
file(READ ${INPUT} content)
string(FIND "${content}" ")fulcra_testi\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "The string table holds the raw-literal delimiter")
endif()
file(WRITE ${OUTPUT} "// Generated from resources/strings/testi.txt; do not edit.\n#include <string_view>\nextern const std::string_view testiIncorporati;\nconst std::string_view testiIncorporati = R\"fulcra_testi(${content})fulcra_testi\";\n")
