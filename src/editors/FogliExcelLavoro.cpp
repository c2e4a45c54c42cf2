#include "editors/FogliExcelLavoro.h"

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
    const struct
    {
        int lista;
        const char *nome;
    } kFogli[] = {
        {DatiCombiGlob::SLU, "S.l.u."},
        {DatiCombiGlob::FREQUENTE, "S.l.e. Frequenti"},
        {DatiCombiGlob::RARA, "S.l.e. Rare"},
        {DatiCombiGlob::QUASI_PERMANENTE, "S.l.e. Quasi Permanenti"},
        {DatiCombiGlob::SLD, "S.l.d."},
        {DatiCombiGlob::ECCEZIONALE, "S.l.u. Eccezionali"},
    };
    std::vector<FoglioXml> fogli;
    for (const auto &f : kFogli)
        if (!dati.lista(f.lista).isVuota())
            fogli.push_back(scriviFoglioExcel(f.nome, dati.lista(f.lista), numeroCondizioni));
    return fogli;
}
