#pragma once
// printf-style formatting that is locale-free ("." as the decimal point
// under every locale) and type-checked: a directive whose argument is
// missing or of the wrong kind makes the whole call fail instead of
// reading garbage. Texts of the string table are formats; text that comes
// from the user or from a file is only ever an argument.
//
// Directives: %[flags][width][.precision]conversion with flags "-+ #0",
// width and precision as numbers or '*', length modifiers (h, l, ll, L)
// ignored; conversions d i u x X o c (integers), f F e E g G (reals; an
// integer argument is accepted), s (text), %% .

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

// Formats `format` over `args`. Returns false (and leaves `out` empty) when
// the format is malformed or an argument is missing or of the wrong kind.
// Extra arguments are ignored, as printf ignores them.
bool formattaArgs(std::string_view format, const std::vector<ArgFormato> &args, std::string &out);

// Convenience for fixed formats written in the code: a failure gives "".
template<typename... Args> std::string formatta(std::string_view format, const Args &...args)
{
    std::string out;
    formattaArgs(format, std::vector<ArgFormato>{ArgFormato(args)...}, out);
    return out;
}

// Formats one real with `decimals` decimals ("%.*f").
std::string formattaReale(double value, int decimals);

// The same, but a value that shows as zero shows without a sign: -0.0 (a
// coefficient of 0 with its sign changed) and -0.0004 with three decimals
// give "0.000", never "-0.000".
std::string formattaRealeSenzaSegnoZero(double value, int decimals);
