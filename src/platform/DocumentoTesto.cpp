/*
 * Builds the report's rich-text content. A table keeps its cells in one flat row-major vector, and
 * a merge is recorded in the cells themselves: the origin gets the spans and each covered cell
 * points back to it. The document is an ordered list of paragraphs and tables, and text runs are
 * appended to the last paragraph.
 */
#include "platform/DocumentoTesto.h"

#include <algorithm>

// Negative sizes become 0, so a table made as (-1, 3) has no cells and every unisciCelle on it
// fails the bounds check.
Tabella::Tabella(int righe, int colonne)
    : m_righe(std::max(righe, 0)), m_colonne(std::max(colonne, 0)),
      m_celle(std::size_t(m_righe) * std::size_t(m_colonne))
{
}

bool Tabella::unisciCelle(int riga, int colonna, int spanColonne, int spanRighe)
{
    if (riga < 0 || colonna < 0 || spanColonne < 1 || spanRighe < 1 || (spanColonne == 1 && spanRighe == 1))
        return false;
    if (riga + spanRighe > m_righe || colonna + spanColonne > m_colonne)
        return false;
    // Every cell of the block is checked before any is changed, so a refusal leaves the table
    // untouched. A covered cell or an earlier merge's origin anywhere in the block refuses the
    // merge.
    for (int r = riga; r < riga + spanRighe; ++r)
        for (int c = colonna; c < colonna + spanColonne; ++c) {
            const Cella &x = cella(r, c);
            if (x.coperta || x.spanColonne > 1 || x.spanRighe > 1)
                return false;
        }
    Cella &origine = cella(riga, colonna);
    for (int r = riga; r < riga + spanRighe; ++r)
        for (int c = colonna; c < colonna + spanColonne; ++c) {
            if (r == riga && c == colonna)
                continue;
            Cella &x = cella(r, c);
            // Paragraphs move in row-then-column order after the origin's own. A paragraph whose
            // runs are all empty is dropped along with the covered cell's content.
            for (Paragrafo &p : x.paragrafi) {
                const bool conTesto = std::any_of(p.segmenti.begin(), p.segmenti.end(),
                                                  [](const Segmento &s) { return !s.testo.empty(); });
                if (conTesto)
                    origine.paragrafi.push_back(std::move(p));
            }
            x.paragrafi.clear();
            x.coperta = true;
            x.rigaOrigine = riga;
            x.colonnaOrigine = colonna;
        }
    origine.spanColonne = spanColonne;
    origine.spanRighe = spanRighe;
    return true;
}

Paragrafo &DocumentoTesto::nuovoParagrafo(int allineamento, int stileMarca)
{
    Paragrafo p;
    p.allineamento = allineamento;
    p.stileMarca = stileMarca;
    // The reference points into m_elementi, so the next append may invalidate it; finish with it
    // before adding more.
    return std::get<Paragrafo>(m_elementi.emplace_back(std::move(p)));
}

void DocumentoTesto::aggiungiTesto(std::string testo, int stile)
{
    if (m_elementi.empty() || !std::holds_alternative<Paragrafo>(m_elementi.back()))
        nuovoParagrafo(ALLINEA_SINISTRA, stile);
    std::get<Paragrafo>(m_elementi.back()).segmenti.push_back({std::move(testo), stile});
}

void DocumentoTesto::aggiungiTabella(Tabella tabella)
{
    m_elementi.emplace_back(std::move(tabella));
}
