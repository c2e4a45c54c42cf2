#include "platform/Formato.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Direttiva = DirettivaFormato;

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

// d i u x X o: the sign or its place, the digits in their base, at least
// `precisione` of them.
void scriviIntero(std::string &out, const Direttiva &d, std::int64_t v)
{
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
    pad(out, body, prefix, d, d.precisione < 0);
}

// f F e E g G: the sign (printf's "-0.000" for small negatives kept), then
// the digits.
void scriviReale(std::string &out, const Direttiva &d, double v)
{
    std::string prefix;
    if (std::signbit(v) && !std::isnan(v)) prefix = "-";
    else if (d.piu) prefix = "+";
    else if (d.spazio) prefix = " ";
    const char conv = d.conversione == 'F' ? 'f' : d.conversione;
    pad(out, realeGrezzo(v, conv, d.precisione, d.alternativa), prefix, d, std::isfinite(v));
}

// s: the text, cut to `precisione` characters when one is given.
void scriviTesto(std::string &out, const Direttiva &d, std::string_view t)
{
    if (d.precisione >= 0 && std::size_t(d.precisione) < t.size())
        t = t.substr(0, std::size_t(d.precisione));
    pad(out, t, "", d, false);
}

// The arguments in order; each is taken once.
class ArgomentiInOrdine
{
public:
    explicit ArgomentiInOrdine(const std::vector<ArgFormato> &args) : m_args(args) {}
    // The next argument when there is one and its kind is accepted.
    template<typename Accetta> const ArgFormato *prendi(Accetta accetta)
    {
        if (m_prossimo >= m_args.size() || !accetta(m_args[m_prossimo].tipo()))
            return nullptr;
        return &m_args[m_prossimo++];
    }
    const ArgFormato *prendiIntero()
    {
        return prendi([](ArgFormato::Tipo t) { return t == ArgFormato::Tipo::Intero; });
    }

private:
    const std::vector<ArgFormato> &m_args;
    std::size_t m_prossimo = 0;
};

// Fills a '*' width and precision from the arguments (a negative width
// aligns left, a negative precision is none); false when an argument is
// missing or no integer, or a value is beyond the limits.
bool completaDaArgomenti(Direttiva &d, ArgomentiInOrdine &argomenti)
{
    if (d.larghezzaDaArgomento) {
        const ArgFormato *a = argomenti.prendiIntero();
        if (!a)
            return false;
        d.larghezza = int(a->intero());
        if (d.larghezza < 0) {
            d.sinistra = true;
            d.larghezza = -d.larghezza;
        }
    }
    if (d.precisioneDaArgomento) {
        const ArgFormato *a = argomenti.prendiIntero();
        if (!a)
            return false;
        d.precisione = a->intero() < 0 ? -1 : int(a->intero());
    }
    return d.larghezza <= kLarghezzaMassima && d.precisione <= kPrecisioneMassima;
}

// One directive written with its argument; false when the argument is
// missing or of a kind the conversion does not take.
bool scriviDirettiva(std::string &out, const Direttiva &d, ArgomentiInOrdine &argomenti)
{
    const ArgFormato *a =
        argomenti.prendi([&](ArgFormato::Tipo t) { return conversioneAccetta(d.conversione, t); });
    if (!a)
        return false;
    switch (d.conversione) {
    case 'c':
        pad(out, std::string(1, char(a->intero())), "", d, false);
        break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        scriviReale(out, d, a->reale());
        break;
    case 's':
        scriviTesto(out, d, a->testo());
        break;
    default:
        scriviIntero(out, d, a->intero());
        break;
    }
    return true;
}

} // namespace

bool formattaArgs(std::string_view f, const std::vector<ArgFormato> &args, std::string &out)
{
    out.clear();
    std::string result;
    result.reserve(f.size() + 16);
    ArgomentiInOrdine argomenti(args);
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
        if (!leggiDirettiva(f, i, d) || !completaDaArgomenti(d, argomenti) || !scriviDirettiva(result, d, argomenti))
            return false;
    }
    out = std::move(result);
    return true;
}

void segnalaFormatoFallito(std::string_view format)
{
#ifndef NDEBUG
    std::fprintf(stderr, "formatta: the format \"%.*s\" cannot take its arguments\n", int(format.size()),
                 format.data());
    std::abort();
#else
    (void)format;
#endif
}

namespace {
// The digits of |value| with `decimals` decimals, rounded as printf rounds
// the exact value (to nearest, ties to even), from the value scaled to an
// integer: exact where the scaled value is below 2^40 (its error is then
// below 2^-13) and not within a thousandth of a tie; false elsewhere.
bool cifreScalate(double value, int decimals, char *&p)
{
    static constexpr double kPotenze[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    static constexpr std::uint64_t kPotenzeIntere[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals < 0 || decimals > 6)
        return false;
    const double x = std::fabs(value) * kPotenze[decimals];
    if (!(x < 1099511627776.0)) // 2^40; false for NaN too
        return false;
    const double intero = std::floor(x);
    const double frazione = x - intero;
    if (std::fabs(frazione - 0.5) <= 1e-3)
        return false;
    const std::uint64_t n = std::uint64_t(intero) + (frazione > 0.5 ? 1 : 0);
    const std::uint64_t scala = kPotenzeIntere[decimals];
    p = std::to_chars(p, p + 24, n / scala).ptr;
    if (decimals > 0) {
        *p++ = '.';
        std::uint64_t resto = n % scala;
        for (int k = decimals - 1; k >= 0; --k) {
            p[k] = char('0' + resto % 10);
            resto /= 10;
        }
        p += decimals;
    }
    return true;
}
} // namespace

std::string formattaReale(double value, int decimals)
{
    // The usual case straight into a buffer: what "%.*f" gives, its sign
    // included ("-0.00" for a negative zero).
    if (decimals >= 0 && decimals <= 20 && std::fabs(value) < 1e15) {
        char buf[64];
        char *p = buf;
        if (std::signbit(value))
            *p++ = '-';
        if (!cifreScalate(value, decimals, p))
            p = std::to_chars(p, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals).ptr;
        return std::string(buf, p);
    }
    return formatta("%.*f", decimals, value);
}

std::string formattaRealeSenzaSegnoZero(double value, int decimals)
{
    std::string t = formattaReale(value, decimals);
    if (t.size() > 1 && t[0] == '-' && t.find_first_not_of("0.", 1) == std::string::npos)
        t.erase(0, 1);
    return t;
}
