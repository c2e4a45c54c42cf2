#pragma once
// Percent-encoding for the values put into web and mail links.

#include <string>
#include <string_view>

// Every byte but the unreserved characters (A-Z a-z 0-9 - . _ ~) becomes %XX.
std::string codificaPercento(std::string_view valore);

// The address of a mailto link: encoded as above, with its "@" kept.
std::string codificaIndirizzoMail(std::string_view indirizzo);
