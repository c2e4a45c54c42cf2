#pragma once
// printf-style formatting that is locale-free ("." as the decimal point
// under every locale) and type-checked. A format written in the code
// (formatta) is checked while compiling: a directive whose argument is
// missing or of the wrong kind, or an argument no directive takes, does not
// build. A format known only at run time (a text of the string table,
// formattaArgs) makes the whole call fail instead of reading garbage. Text
// that comes from the user or from a file is only ever an argument.
//
// Directives: %[flags][width][.precision]conversion with flags "-+ #0",
// width and precision as numbers or '*', length modifiers (h, l, ll, L)
// ignored; conversions d i u x X o c (integers), f F e E g G (reals; an
// integer argument is accepted), s (text), %% .

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class ArgFormato
{
public:
    enum class Tipo { Intero, Reale, Testo };

    template<typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    ArgFormato(T v) : m_tipo(Tipo::Intero), m_intero(static_cast<std::int64_t>(v)) {}
    ArgFormato(double v) : m_tipo(Tipo::Reale), m_reale(v) {}
    ArgFormato(float v) : m_tipo(Tipo::Reale), m_reale(v) {}
    ArgFormato(const char *s) : m_tipo(Tipo::Testo), m_testo(s ? s : "") {}
    ArgFormato(std::string_view s) : m_tipo(Tipo::Testo), m_testo(s) {}
    ArgFormato(const std::string &s) : m_tipo(Tipo::Testo), m_testo(s) {}

    Tipo tipo() const { return m_tipo; }
    std::int64_t intero() const { return m_intero; }
    double reale() const { return m_tipo == Tipo::Intero ? double(m_intero) : m_reale; }
    std::string_view testo() const { return m_testo; }

private:
    Tipo m_tipo;
    std::int64_t m_intero = 0;
    double m_reale = 0.0;
    std::string_view m_testo;
};

// One directive of a format, as read from the text between '%' and the
// conversion. A width or precision of '*' comes from the next argument.
struct DirettivaFormato
{
    bool sinistra = false, piu = false, spazio = false, alternativa = false, zeri = false;
    bool larghezzaDaArgomento = false, precisioneDaArgomento = false;
    int larghezza = 0;
    int precisione = -1; // -1: none given
    char conversione = 0;
};

// The widest field and the longest precision a directive may ask for.
constexpr int kLarghezzaMassima = 1000;
constexpr int kPrecisioneMassima = 300;

// Reads the directive whose first character (after '%') is f[i]; `i` ends
// on its conversion character. False when the text ends first or a width
// or precision written in it is beyond the limits.
constexpr bool leggiDirettiva(std::string_view f, std::size_t &i, DirettivaFormato &d)
{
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
    auto numero = [&](int &valore) {
        while (i < f.size() && f[i] >= '0' && f[i] <= '9' && valore <= kLarghezzaMassima)
            valore = valore * 10 + (f[i++] - '0');
        while (i < f.size() && f[i] >= '0' && f[i] <= '9')
            ++i, valore = kLarghezzaMassima + 1; // beyond every limit, without overflow
    };
    if (f[i] == '*') {
        d.larghezzaDaArgomento = true;
        ++i;
    } else {
        numero(d.larghezza);
    }
    if (i < f.size() && f[i] == '.') {
        ++i;
        d.precisione = 0;
        if (i < f.size() && f[i] == '*') {
            d.precisioneDaArgomento = true;
            ++i;
        } else {
            numero(d.precisione);
        }
    }
    if (d.larghezza > kLarghezzaMassima || d.precisione > kPrecisioneMassima)
        return false;
    while (i < f.size() && (f[i] == 'h' || f[i] == 'l' || f[i] == 'L'))
        ++i;
    if (i >= f.size())
        return false;
    d.conversione = f[i];
    return true;
}

// Whether a conversion takes an argument of kind `tipo`: an integer for
// d i u x X o c, a real (or an integer) for f F e E g G, a text for s.
// False for every other conversion.
constexpr bool conversioneAccetta(char conversione, ArgFormato::Tipo tipo)
{
    switch (conversione) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
        return tipo == ArgFormato::Tipo::Intero;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        return tipo != ArgFormato::Tipo::Testo;
    case 's':
        return tipo == ArgFormato::Tipo::Testo;
    default:
        return false;
    }
}

// Whether `format` is well formed and takes exactly the arguments of the
// kinds `tipi`, in order (a '*' takes an integer).
constexpr bool formatoAdatto(std::string_view f, const ArgFormato::Tipo *tipi, std::size_t quanti)
{
    std::size_t usati = 0;
    auto prendi = [&](auto accetta) {
        if (usati >= quanti || !accetta(tipi[usati]))
            return false;
        ++usati;
        return true;
    };
    auto intero = [](ArgFormato::Tipo t) { return t == ArgFormato::Tipo::Intero; };
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%')
            continue;
        if (++i >= f.size())
            return false;
        if (f[i] == '%')
            continue;
        DirettivaFormato d;
        if (!leggiDirettiva(f, i, d))
            return false;
        if (d.larghezzaDaArgomento && !prendi(intero))
            return false;
        if (d.precisioneDaArgomento && !prendi(intero))
            return false;
        if (!prendi([&](ArgFormato::Tipo t) { return conversioneAccetta(d.conversione, t); }))
            return false;
    }
    return usati == quanti;
}

// The kind of argument a value of type T becomes.
template<typename T> consteval ArgFormato::Tipo tipoArgomento()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_integral_v<U>)
        return ArgFormato::Tipo::Intero;
    else if constexpr (std::is_floating_point_v<U>)
        return ArgFormato::Tipo::Reale;
    else {
        static_assert(std::is_convertible_v<const U &, std::string_view>, "formatta: argument of no kind");
        return ArgFormato::Tipo::Testo;
    }
}
// formatoAdatto for the types Args (one entry more, never read: no array is empty).
template<typename... Args> constexpr bool formatoAdattoA(std::string_view f)
{
    constexpr ArgFormato::Tipo tipi[sizeof...(Args) + 1] = {tipoArgomento<Args>()..., ArgFormato::Tipo::Intero};
    return formatoAdatto(f, tipi, sizeof...(Args));
}

// A format that failed at run time: in a debug build the program stops
// with the format named; a release build goes on.
void segnalaFormatoFallito(std::string_view format);

// Called only where a format does not fit its arguments: being no
// constant expression, it stops the build at that call.
void formatoNonAdattoAgliArgomenti();

// A format written in the code, checked while compiling against the types
// of the arguments it is given with: a malformed format, a missing, extra
// or wrong argument does not build.
template<typename... Args> class FormatoControllato
{
public:
    template<typename S>
        requires std::is_convertible_v<const S &, std::string_view>
    consteval FormatoControllato(const S &testo) : m_testo(testo)
    {
        if (!formatoAdattoA<Args...>(m_testo))
            formatoNonAdattoAgliArgomenti();
    }
    constexpr std::string_view testo() const { return m_testo; }

private:
    std::string_view m_testo;
};

// Formats `format` over `args`. Returns false (and leaves `out` empty) when
// the format is malformed or an argument is missing or of the wrong kind.
// Extra arguments are ignored, as printf ignores them. For texts that are
// known only at run time (the string table).
bool formattaArgs(std::string_view format, const std::vector<ArgFormato> &args, std::string &out);

// Formats a format written in the code (checked while compiling). What the
// check cannot see, a '*' width or precision beyond the limits, stops a
// debug build; a release build gives "".
template<typename... Args>
std::string formatta(FormatoControllato<std::type_identity_t<Args>...> format, const Args &...args)
{
    std::string out;
    const bool riuscito = formattaArgs(format.testo(), std::vector<ArgFormato>{ArgFormato(args)...}, out);
    if (!riuscito)
        segnalaFormatoFallito(format.testo());
    return out;
}

// Formats one real with `decimals` decimals ("%.*f").
std::string formattaReale(double value, int decimals);

// The same, but a value that shows as zero shows without a sign: -0.0 (a
// coefficient of 0 with its sign changed) and -0.0004 with three decimals
// give "0.000", never "-0.000".
std::string formattaRealeSenzaSegnoZero(double value, int decimals);
