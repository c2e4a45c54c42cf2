#include "editors/FogliExcelLavoro.h"

#include "editors/PagineCombinazioni.h"
#include "model/DatiCombiGlob.h"

#include <memory>

FoglioXml scriviFoglioExcel(const std::string &nome, const GestCombinazioni2 &lista, int numeroCondizioni)
{
    // The cells are asked for row by row: the combinations are looked up
    // by position once, not walked along the list for every cell.
    auto combinazioni = std::make_shared<std::vector<const Combinazione2 *>>();
    combinazioni->reserve(std::size_t(lista.contaElementi()));
    for (const Combinazione2 *c : lista.combinazioni())
        combinazioni->push_back(c);
    FoglioXml f;
    f.nome = nome;
    f.colonne = int(combinazioni->size());
    f.righe = numeroCondizioni;
    f.cella = [combinazioni](int riga, int colonna) {
        return CellaXml::numero((*combinazioni)[std::size_t(colonna)]->coeff(riga));
    };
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
