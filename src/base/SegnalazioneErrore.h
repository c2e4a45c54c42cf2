#pragma once
// The error report that the user can mail to the maker.

#include <string>
#include <string_view>

// The explanation shown under a report of kind `tipo` (0 and 1: internal
// error, 2: missing text), from the string table.
std::string spiegazioneSegnalazione(int tipo);

// The mailto link of the report: the support address, the program's short
// name, the version text and the reported text, each percent-encoded.
std::string componiMailSegnalazione(std::string_view indirizzo, std::string_view nomeBreve,
                                    std::string_view versione, std::string_view testo);

// The support address of the mail report: the maker's mail address of the
// program's settings (base/SitoProduttore.h).
std::string indirizzoAssistenza();
