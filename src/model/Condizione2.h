#pragma once
// A load condition: one independent load case, with the name of its load
// type and the three flags that steer the automatic generation. Its record
// ("VarNew", version 130, 122 bytes):
//
//   0 int32 version   4 int32 ID   8 name[30]   38 description[51]
//   89 type name[30]   119 uint8 F/S   120 uint8 +/-   121 uint8 Att
//
// Older versions, read and upgraded: 129 with 13-byte name and type name;
// 128 also without Att (1); 127 also without F/S (1) and +/- (0); up to 126
// an int32 old type code in place of the type name and the flags. A
// version below kVersioneMinima is no record of the program.

#include "model/ElemBase2.h"

#include <cstdint>
#include <string>

class TipoCondiz;
class GestCondizioni2;

class Condizione2 : public ElemBase2
{
public:
    static constexpr std::int32_t kVersione = 130;
    static constexpr std::size_t kCampoDescrizione = 51;
    static constexpr std::size_t kDimensioneRecord = 122;

    explicit Condizione2(GestElemBase2 *lista);

    int copiaDa(const ElemBase2 &altro) override;
    int scriviDatiElementoVarNew(RecordWriter &w) override;
    int leggiDatiElementoVarNew(RecordReader &r) override;
    int primaDiEliminare() override { return 0; }

    std::string descrizione; // at most 50 bytes in the files
    std::string nomeTipo;    // at most 29 bytes in the files
    std::uint8_t favSfav = 1;     // F/S: may act favourably as well
    std::uint8_t cambioSegno = 0; // +/-: may act with either sign
    std::uint8_t attiva = 1;      // Att: takes part in the generation

    // Read from a record with an old type code, converted (the list tells
    // the job once it has taken the condition).
    bool convertita() const { return m_convertita; }

    // The load type of that name as GestCondizioni2::assegnaTipologie found
    // it; none before the first resolution. When the load types changed
    // since, the name is looked up again, so the reference never outlives
    // the load type it names.
    const TipoCondiz *tipo() const;
    void impostaTipo(const TipoCondiz *t);
    // Kind of the load type; -1 without one.
    std::int32_t tipoCarico() const;

private:
    GestCondizioni2 *gestore() const;
    mutable const TipoCondiz *m_tipo = nullptr;
    mutable std::uint64_t m_revisioneTipi = 0;
    bool m_assegnato = false;
    bool m_convertita = false;
};
