/*
 * Percent-encodes bytes for web and mail links. aggiungiCodificato appends one byte, as it is when
 * unreserved and otherwise as "%" with two upper-case hex digits (a space gives "%20"), and both
 * public functions run it over every byte of their input.
 */
#include "platform/Url.h"

namespace {

void aggiungiCodificato(std::string &out, unsigned char c)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
        out += char(c);
    } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

} // namespace

std::string codificaPercento(std::string_view v)
{
    std::string out;
    // Three characters per input byte is the largest possible result, so the string does not grow
    // again inside the loop.
    out.reserve(v.size() * 3);
    for (unsigned char c : v)
        aggiungiCodificato(out, c);
    return out;
}

std::string codificaIndirizzoMail(std::string_view indirizzo)
{
    std::string out;
    out.reserve(indirizzo.size() * 3);
    for (unsigned char c : indirizzo) {
        if (c == '@')
            out += '@';
        else
            aggiungiCodificato(out, c);
    }
    return out;
}
