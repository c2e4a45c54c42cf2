#include "editors/GrigliaCombinazioni.h"

#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string testoCoefficiente(double valore)
{
    // A coefficient of -0 is a coefficient of 0.
    std::string t = formattaRealeSenzaSegnoZero(valore, 3);
    if (!t.empty() && t.back() == '0')
        t.pop_back();
    return t;
}

double leggiCella(std::string_view testo) { return testo.empty() ? 0.0 : leggiNumero(testo); }

double valoreMostrato(double valore)
{
    // What the text reads back, without building it: "%.3f" is to_chars'
    // fixed form with three decimals, and the '0' the text drops changes no
    // value. Values the formatter does not write as digits take the long
    // way. Comparing and reading back a grid reads every cell, so this is
    // what a grid of a million combinations waits on.
    if (!std::isfinite(valore) || std::fabs(valore) >= 1e300)
        return leggiCella(testoCoefficiente(valore));
    char buf[400];
    const auto scritto = std::to_chars(buf, buf + sizeof buf, valore, std::chars_format::fixed, 3);
    double letto = 0.0;
    std::from_chars(buf, scritto.ptr, letto);
    return letto;
}

GrigliaCombinazioni::GrigliaCombinazioni(std::vector<std::string> nomiCondizioni) : m_nomi(std::move(nomiCondizioni))
{
}

std::string GrigliaCombinazioni::intestazione(int c) { return formatta("%5d", c); }

std::string GrigliaCombinazioni::testo(int c, int r) const
{
    const std::size_t i = indice(c, r);
    return m_vuota[i] ? std::string() : testoCoefficiente(m_valori[i]);
}

double GrigliaCombinazioni::valore(int c, int r) const
{
    const std::size_t i = indice(c, r);
    return m_vuota[i] ? 0.0 : valoreMostrato(m_valori[i]);
}

void GrigliaCombinazioni::impostaValore(int c, int r, double v)
{
    const std::size_t i = indice(c, r);
    m_valori[i] = v;
    m_vuota[i] = 0;
}

void GrigliaCombinazioni::svuotaCella(int c, int r)
{
    const std::size_t i = indice(c, r);
    m_valori[i] = 0.0;
    m_vuota[i] = 1;
}

void GrigliaCombinazioni::riservaColonne(int m)
{
    const std::size_t celle = std::size_t(std::max(m, 0)) * m_nomi.size();
    m_valori.reserve(celle);
    m_vuota.reserve(celle);
}

int GrigliaCombinazioni::aggiungiColonna()
{
    m_valori.resize(m_valori.size() + m_nomi.size(), 0.0);
    m_vuota.resize(m_vuota.size() + m_nomi.size(), 1);
    return ++m_colonne;
}

void GrigliaCombinazioni::scambiaColonne(int a, int b)
{
    if (a == b || a < 1 || b < 1 || a > m_colonne || b > m_colonne)
        return;
    const std::size_t n = m_nomi.size();
    std::swap_ranges(m_valori.begin() + std::ptrdiff_t(indice(a, 1)), m_valori.begin() + std::ptrdiff_t(indice(a, 1) + n),
                     m_valori.begin() + std::ptrdiff_t(indice(b, 1)));
    std::swap_ranges(m_vuota.begin() + std::ptrdiff_t(indice(a, 1)), m_vuota.begin() + std::ptrdiff_t(indice(a, 1) + n),
                     m_vuota.begin() + std::ptrdiff_t(indice(b, 1)));
}

void GrigliaCombinazioni::spostaColonna(int da, int a)
{
    if (da == a || da < 1 || a < 1 || da > m_colonne || a > m_colonne)
        return;
    // Exchanging neighbours one step at a time is a rotation of the range.
    const std::size_t n = m_nomi.size();
    auto ruota = [&](auto &v) {
        auto inizio = v.begin();
        if (da > a)
            std::rotate(inizio + std::ptrdiff_t(indice(a, 1)), inizio + std::ptrdiff_t(indice(da, 1)),
                        inizio + std::ptrdiff_t(indice(da, 1) + n));
        else
            std::rotate(inizio + std::ptrdiff_t(indice(da, 1)), inizio + std::ptrdiff_t(indice(da, 1) + n),
                        inizio + std::ptrdiff_t(indice(a, 1) + n));
    };
    ruota(m_valori);
    ruota(m_vuota);
}

void GrigliaCombinazioni::rimuoviColonne(int prima, int ultima)
{
    prima = std::max(prima, 1);
    ultima = std::min(ultima, m_colonne);
    if (prima > ultima)
        return;
    const auto da = std::ptrdiff_t(indice(prima, 1));
    const auto a = std::ptrdiff_t(indice(ultima, 1) + m_nomi.size());
    m_valori.erase(m_valori.begin() + da, m_valori.begin() + a);
    m_vuota.erase(m_vuota.begin() + da, m_vuota.begin() + a);
    m_colonne -= ultima - prima + 1;
}

void GrigliaCombinazioni::svuota()
{
    m_valori.clear();
    m_vuota.clear();
    m_colonne = 0;
}
