/*
 * Holds the combinations grid. Each column maps either to a combination of a shared read-only list
 * (index 0 or above) or to the grid's own storage (a negative id), so the list is not copied until
 * a cell is edited. Methods count rows and columns from 1, and excluded rows of a list column read
 * as empty. Editing a list column first copies it into own storage through cellaPropria, and every
 * structural change clears the comeLaLista mark that mostraLista sets.
 */
#include "editors/GrigliaCombinazioni.h"

#include "editors/AccessoListe.h"
#include "platform/Formato.h"
#include "platform/Numeri.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string testoCoefficiente(double valore)
{
    // A coefficient of -0 is a coefficient of 0.
    std::string t = formattaRealeSenzaSegnoZero(valore, 3);
    // Drops one trailing zero of the three decimals: 1.5 gives "1.500" and then "1.50", while
    // 1.255 keeps "1.255".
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
    // Below 1e300 the fixed text has at most 300 integer digits plus sign, point and three
    // decimals, well within 400 chars; for example, 0.12345 writes "0.123" and reads back 0.123.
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

void GrigliaCombinazioni::mostraLista(std::shared_ptr<const LetturaLista> lista, std::vector<std::uint8_t> fuori)
{
    svuota();
    m_lista = std::move(lista);
    m_fuori = std::move(fuori);
    // Rows the caller did not mark count as not excluded.
    m_fuori.resize(m_nomi.size(), 0);
    const int m = m_lista ? m_lista->combinazioni() : 0;
    m_colonne.resize(std::size_t(m));
    for (int k = 0; k < m; ++k)
        m_colonne[std::size_t(k)] = k;
    m_valoriFuori.clear();
    // Collects, sorted and without duplicates, each combination that has a nonzero coefficient in
    // an excluded row.
    for (std::size_t r = 0; r < m_fuori.size(); ++r)
        if (m_fuori[r])
            for (int k = 0; k < m; ++k)
                if (m_lista->coefficiente(k, int(r)) != 0.0)
                    m_valoriFuori.push_back(k);
    std::sort(m_valoriFuori.begin(), m_valoriFuori.end());
    m_valoriFuori.erase(std::unique(m_valoriFuori.begin(), m_valoriFuori.end()), m_valoriFuori.end());
    m_comeLaLista = m_lista != nullptr;
}

bool GrigliaCombinazioni::comeLaLista() const { return m_comeLaLista; }

bool GrigliaCombinazioni::cellaVuota(int c, int r) const
{
    const std::int32_t k = m_colonne[std::size_t(c - 1)];
    if (k >= 0)
        return m_fuori[std::size_t(r - 1)] != 0;
    return m_stato[indiceProprio(k, r)] == VUOTA;
}

double GrigliaCombinazioni::valoreGrezzo(int c, int r) const
{
    const std::int32_t k = m_colonne[std::size_t(c - 1)];
    if (k >= 0)
        return m_fuori[std::size_t(r - 1)] ? 0.0 : m_lista->coefficiente(k, r - 1);
    return m_valori[indiceProprio(k, r)];
}

std::string GrigliaCombinazioni::testo(int c, int r) const
{
    return cellaVuota(c, r) ? std::string() : testoCoefficiente(valoreGrezzo(c, r));
}

double GrigliaCombinazioni::valore(int c, int r) const
{
    return cellaVuota(c, r) ? 0.0 : valoreMostrato(valoreGrezzo(c, r));
}

double GrigliaCombinazioni::valoreScritto(int c, int r) const
{
    // A list column gives the list's coefficient unrounded. An own cell copied from the list keeps
    // its raw value, one the user set is rounded to what the grid shows, and an empty one writes
    // 0.
    const std::int32_t k = m_colonne[std::size_t(c - 1)];
    if (k >= 0)
        return valoreGrezzo(c, r);
    const std::size_t i = indiceProprio(k, r);
    switch (m_stato[i]) {
    case DA_LISTA: return m_valori[i];
    case IMPOSTATA: return valoreMostrato(m_valori[i]);
    default: return 0.0;
    }
}

std::size_t GrigliaCombinazioni::cellaPropria(int c, int r)
{
    std::int32_t &k = m_colonne[std::size_t(c - 1)];
    if (k >= 0) {
        // The list's column becomes the grid's own, its cells copied as
        // they are, so that only the cell changed now reads otherwise.
        const std::int32_t daLista = k;
        // Own ids count down from -1: the first own column is -1, the second -2. Its cells are
        // appended to m_valori and m_stato, one per row.
        const std::int32_t propria = -(m_proprie++) - 1;
        for (int riga = 1; riga <= righe(); ++riga) {
            const bool vuota = m_fuori[std::size_t(riga - 1)] != 0;
            m_valori.push_back(vuota ? 0.0 : m_lista->coefficiente(daLista, riga - 1));
            m_stato.push_back(vuota ? VUOTA : DA_LISTA);
        }
        k = propria;
        m_comeLaLista = false;
    }
    return indiceProprio(k, r);
}

void GrigliaCombinazioni::imposta(int c, int r, double v, Stato stato)
{
    const std::size_t i = cellaPropria(c, r);
    m_valori[i] = v;
    m_stato[i] = stato;
}

void GrigliaCombinazioni::impostaValore(int c, int r, double v) { imposta(c, r, v, IMPOSTATA); }

void GrigliaCombinazioni::impostaValoreLista(int c, int r, double v) { imposta(c, r, v, DA_LISTA); }

void GrigliaCombinazioni::svuotaCella(int c, int r) { imposta(c, r, 0.0, VUOTA); }

void GrigliaCombinazioni::riservaColonne(int m)
{
    // A negative count reserves nothing; otherwise there is room for m columns of one cell per
    // condition.
    const std::size_t celle = std::size_t(std::max(m, 0)) * m_nomi.size();
    m_colonne.reserve(std::size_t(std::max(m, 0)));
    m_valori.reserve(celle);
    m_stato.reserve(celle);
}

int GrigliaCombinazioni::aggiungiColonna()
{
    // The new column starts with every cell empty, and the returned count is its 1-based index.
    m_valori.resize(m_valori.size() + m_nomi.size(), 0.0);
    m_stato.resize(m_stato.size() + m_nomi.size(), VUOTA);
    m_colonne.push_back(-(m_proprie++) - 1);
    m_comeLaLista = false;
    return colonne();
}

void GrigliaCombinazioni::scambiaColonne(int a, int b)
{
    if (a == b || a < 1 || b < 1 || a > colonne() || b > colonne())
        return;
    std::swap(m_colonne[std::size_t(a - 1)], m_colonne[std::size_t(b - 1)]);
    m_comeLaLista = false;
}

void GrigliaCombinazioni::spostaColonna(int da, int a)
{
    if (da == a || da < 1 || a < 1 || da > colonne() || a > colonne())
        return;
    // Exchanging neighbours one step at a time is a rotation of the range.
    auto inizio = m_colonne.begin();
    // With columns A B C D, moving 4 to 2 gives A D B C, and moving 1 to 3 gives B C A D.
    if (da > a)
        std::rotate(inizio + (a - 1), inizio + (da - 1), inizio + da);
    else
        std::rotate(inizio + (da - 1), inizio + da, inizio + a);
    m_comeLaLista = false;
}

void GrigliaCombinazioni::rimuoviColonne(int prima, int ultima)
{
    prima = std::max(prima, 1);
    ultima = std::min(ultima, colonne());
    if (prima > ultima)
        return;
    // Only entries of the column map go; the removed columns' own cells stay in m_valori and
    // m_stato until svuota.
    m_colonne.erase(m_colonne.begin() + (prima - 1), m_colonne.begin() + ultima);
    m_comeLaLista = false;
}

void GrigliaCombinazioni::svuota()
{
    m_colonne.clear();
    m_valori.clear();
    m_stato.clear();
    m_valoriFuori.clear();
    // Own ids restart at -1 together with the emptied storage.
    m_proprie = 0;
    m_comeLaLista = false;
}
