#include "platform/Formato.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

struct Direttiva
{
    bool sinistra = false, piu = false, spazio = false, alternativa = false, zeri = false;
    int larghezza = 0;
    int precisione = -1;
    char conversione = 0;
};

void pad(std::string &out, std::string_view body, std::string_view prefix, const Direttiva &d, bool numeric)
{
    const std::size_t len = prefix.size() + body.size();
    const std::size_t width = d.larghezza > 0 ? std::size_t(d.larghezza) : 0;
    if (len >= width) {
        out += prefix;
        out += body;
    } else if (d.sinistra) {
        out += prefix;
        out += body;
        out.append(width - len, ' ');
    } else if (d.zeri && numeric) {
        out += prefix;
        out.append(width - len, '0');
        out += body;
    } else {
        out.append(width - len, ' ');
        out += prefix;
        out += body;
    }
}

std::string realeGrezzo(double v, char conv, int precision, bool alternativa)
{
    if (std::isnan(v))
        return (conv >= 'A' && conv <= 'Z') ? "NAN" : "nan";
    if (std::isinf(v))
        return (conv >= 'A' && conv <= 'Z') ? "INF" : "inf";
    if (precision < 0)
        precision = 6;
    // to_chars follows the C printf rules for these formats.
    char buf[400];
    std::chars_format fmt = std::chars_format::fixed;
    int p = precision;
    if (conv == 'e' || conv == 'E')
        fmt = std::chars_format::scientific;
    else if (conv == 'g' || conv == 'G') {
        fmt = std::chars_format::general;
        if (p == 0)
            p = 1;
    }
    if (fmt == std::chars_format::fixed && std::fabs(v) >= 1e300)
        return "inf"; // cannot happen for engineering values; keeps the buffer bounded
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), fmt, p);
    std::string s(buf, res.ptr);
    if (alternativa && s.find('.') == std::string::npos && fmt != std::chars_format::general)
        s += '.';
    if (conv == 'E' || conv == 'G')
        for (char &c : s)
            if (c == 'e')
                c = 'E';
    return s;
}

} // namespace

bool formattaArgs(std::string_view f, const std::vector<ArgFormato> &args, std::string &out)
{
    out.clear();
    std::string result;
    result.reserve(f.size() + 16);
    std::size_t next = 0;
    auto takeArg = [&](const ArgFormato *&a) {
        if (next >= args.size())
            return false;
        a = &args[next++];
        return true;
    };

    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            result += f[i];
            continue;
        }
        if (++i >= f.size())
            return false;
        if (f[i] == '%') {
            result += '%';
            continue;
        }
        Direttiva d;
        for (;; ++i) {
            if (i >= f.size())
                return false;
            const char c = f[i];
            if (c == '-') d.sinistra = true;
            else if (c == '+') d.piu = true;
            else if (c == ' ') d.spazio = true;
            else if (c == '#') d.alternativa = true;
            else if (c == '0') d.zeri = true;
            else break;
        }
        if (f[i] == '*') {
            const ArgFormato *a;
            if (!takeArg(a) || a->tipo() != ArgFormato::Tipo::Intero)
                return false;
            d.larghezza = int(a->intero());
            if (d.larghezza < 0) {
                d.sinistra = true;
                d.larghezza = -d.larghezza;
            }
            ++i;
        } else {
            while (i < f.size() && f[i] >= '0' && f[i] <= '9')
                d.larghezza = d.larghezza * 10 + (f[i++] - '0');
        }
        if (i < f.size() && f[i] == '.') {
            ++i;
            d.precisione = 0;
            if (i < f.size() && f[i] == '*') {
                const ArgFormato *a;
                if (!takeArg(a) || a->tipo() != ArgFormato::Tipo::Intero)
                    return false;
                d.precisione = a->intero() < 0 ? -1 : int(a->intero());
                ++i;
            } else {
                while (i < f.size() && f[i] >= '0' && f[i] <= '9')
                    d.precisione = d.precisione * 10 + (f[i++] - '0');
            }
        }
        if (d.larghezza > 1000 || d.precisione > 300)
            return false;
        while (i < f.size() && (f[i] == 'h' || f[i] == 'l' || f[i] == 'L'))
            ++i;
        if (i >= f.size())
            return false;
        d.conversione = f[i];

        const ArgFormato *a = nullptr;
        switch (d.conversione) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': {
            if (!takeArg(a) || a->tipo() != ArgFormato::Tipo::Intero)
                return false;
            std::int64_t v = a->intero();
            std::string prefix;
            std::uint64_t mag;
            if (d.conversione == 'd' || d.conversione == 'i') {
                if (v < 0) prefix = "-";
                else if (d.piu) prefix = "+";
                else if (d.spazio) prefix = " ";
                mag = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
            } else {
                mag = std::uint64_t(std::uint32_t(v)); // as a 32-bit unsigned, like the C int
            }
            const int base = d.conversione == 'o' ? 8 : (d.conversione == 'x' || d.conversione == 'X') ? 16 : 10;
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, mag, base);
            std::string body(buf, res.ptr);
            if (d.conversione == 'X')
                for (char &c : body)
                    if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
            if (d.precisione >= 0) {
                if (d.precisione == 0 && mag == 0)
                    body.clear();
                if (int(body.size()) < d.precisione)
                    body.insert(0, std::size_t(d.precisione) - body.size(), '0');
            }
            pad(result, body, prefix, d, d.precisione < 0);
            break;
        }
        case 'c': {
            if (!takeArg(a) || a->tipo() != ArgFormato::Tipo::Intero)
                return false;
            pad(result, std::string(1, char(a->intero())), "", d, false);
            break;
        }
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': {
            if (!takeArg(a) || a->tipo() == ArgFormato::Tipo::Testo)
                return false;
            const double v = a->reale();
            std::string prefix;
            if (std::signbit(v) && !std::isnan(v)) prefix = "-";
            else if (d.piu) prefix = "+";
            else if (d.spazio) prefix = " ";
            const char conv = d.conversione == 'F' ? 'f' : d.conversione;
            std::string body = realeGrezzo(v, conv, d.precisione, d.alternativa);
            // printf prints -0.000 for small negatives; keep that behaviour.
            pad(result, body, prefix, d, std::isfinite(v));
            break;
        }
        case 's': {
            if (!takeArg(a) || a->tipo() != ArgFormato::Tipo::Testo)
                return false;
            std::string_view t = a->testo();
            if (d.precisione >= 0 && std::size_t(d.precisione) < t.size())
                t = t.substr(0, std::size_t(d.precisione));
            pad(result, t, "", d, false);
            break;
        }
        default:
            return false;
        }
    }
    out = std::move(result);
    return true;
}

std::string formattaReale(double value, int decimals)
{
    return formatta("%.*f", decimals, value);
}

std::string formattaRealeSenzaSegnoZero(double value, int decimals)
{
    std::string t = formattaReale(value, decimals);
    if (t.size() > 1 && t[0] == '-' && t.find_first_not_of("0.", 1) == std::string::npos)
        t.erase(0, 1);
    return t;
}
