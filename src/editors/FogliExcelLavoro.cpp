#include "editors/FogliExcelLavoro.h"

#include "editors/PagineCombinazioni.h"
#include "model/DatiCombiGlob.h"

#include <memory>

FoglioXml scriviFoglioExcel(const std::string &nome, const GestCombinazioni2 &lista, int numeroCondizioni)
{
    // The cells are read straight from the list's rows by position.
    const GestCombinazioni2 *l = &lista;
    FoglioXml f;
    f.nome = nome;
    f.colonne = lista.contaElementi();
    f.righe = numeroCondizioni;
    f.cella = [l](int riga, int colonna) { return CellaXml::numero(l->coeff(colonna, riga)); };
    return f;
}

std::vector<FoglioXml> fogliExcelLavoro(const DatiCombiGlob &dati, int numeroCondizioni)
{
    // Each list's sheet is named after its page; rare comes before
    // quasi-permanent here.
    const int kPagine[] = {PAGINA_SLU, PAGINA_FREQUENTE, PAGINA_RARA, PAGINA_QUASI_PERMANENTE,
                           PAGINA_SLD, PAGINA_ECCEZIONALE};
    std::vector<FoglioXml> fogli;
    for (int p : kPagine) {
        const GestCombinazioni2 &lista = dati.lista(listaPagina(p));
        if (!lista.isVuota())
            fogli.push_back(scriviFoglioExcel(nomePagina(p), lista, numeroCondizioni));
    }
    return fogli;
}
