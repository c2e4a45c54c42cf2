/*
 * Turns the editor's grids into the text export and the spreadsheet sheets. testoEsportazione and
 * fogliXmlCombinazioni walk pages 0 to kPagine-1 and hand each grid to testoStato or foglioXml.
 * Grid cells are addressed from 1, with the combination column given before the condition row.
 */
#include "editors/EsportaCombinazioni.h"

#include "editors/ColonneTesto.h"
#include "editors/EditorCombinazioni.h"
#include "platform/Formato.h"
#include "platform/RigheTesto.h"

namespace {
constexpr std::string_view kFineRiga = kFineRigaWindows;

// "%7.3f" of the value (a blank before it where it fills its seven places:
// -10 and below, 100 and above); a coefficient of -0 is written as 0.
void aggiungiValore(std::string &out, double v) { aggiungiColonna(out, formattaRealeSenzaSegnoZero(v, 3), 7); }
} // namespace

std::string testoStato(const char *titolo, const GrigliaCombinazioni &griglia, int disposizione)
{
    std::string out = titolo;
    out += kFineRiga;
    const int n = griglia.righe();
    const int m = griglia.colonne();
    // The reserve allows seven characters per value and two per CRLF. n+m bounds the line count in
    // either layout, and the final 2 covers the closing empty line.
    out.reserve(out.size() + std::size_t(n) * std::size_t(m) * 7 + std::size_t(n + m) * 2 + 2);
    if (disposizione == COMBINAZIONI_SU_RIGHE) {
        // In the rows layout the outer loop runs over combinations. Example: 3 conditions and 2
        // combinations give 2 lines of 3 values.
        for (int c = 1; c <= m; ++c) {
            for (int r = 1; r <= n; ++r)
                aggiungiValore(out, griglia.valore(c, r));
            out += kFineRiga;
        }
    } else {
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= m; ++c)
                aggiungiValore(out, griglia.valore(c, r));
            out += kFineRiga;
        }
    }
    // This second CRLF leaves an empty line that closes the block.
    out += kFineRiga;
    return out;
}

std::string testoEsportazione(const EditorCombinazioni &editor, int disposizione)
{
    std::string out;
    for (int p = 0; p < EditorCombinazioni::kPagine; ++p)
        out += testoStato(nomePagina(p), editor.griglia(p), disposizione);
    return out;
}

FoglioXml foglioXml(const char *nome, const GrigliaCombinazioni &griglia)
{
    FoglioXml f;
    f.nome = nome;
    f.colonne = griglia.colonne();
    f.righe = griglia.righe();
    // The lambda holds the grid by reference, so the grid must outlive the sheet. Sheet rows and
    // columns count from 0 and are shifted by one into the grid.
    f.cella = [&griglia](int riga, int colonna) { return CellaXml::numero(griglia.valore(colonna + 1, riga + 1)); };
    return f;
}

std::vector<FoglioXml> fogliXmlCombinazioni(const EditorCombinazioni &editor)
{
    std::vector<FoglioXml> fogli;
    for (int p = 0; p < EditorCombinazioni::kPagine; ++p)
        fogli.push_back(foglioXml(nomePagina(p), editor.griglia(p)));
    return fogli;
}
