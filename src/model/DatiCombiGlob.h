#pragma once
// The job's combination data: the six combination lists with their files
// in the work folder, and the job's method as the generator and the
// combination editor see it.
//
//   list                              code    file
//   SLU (or allowable stresses)       0 (6)   dati.xeu
//   SLE rare                          1       dati.xer
//   SLE frequent                      2       dati.xef
//   SLE quasi-permanent               3       dati.xeq
//   SLD                               4       dati.xed
//   SLU accidental                    5       dati.xee
//
// A combination record holds one coefficient per condition, so the lists
// are read after the conditions, with the conditions' current number.

#include "model/BaseFile.h"
#include "model/GestCombinazioni2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class GestCondizioni2;

class DatiCombiGlob : public BaseFile
{
public:
    // The order in which the lists are kept (and passed to the generator).
    enum Lista { SLU = 0, RARA = 1, QUASI_PERMANENTE = 2, FREQUENTE = 3, SLD = 4, ECCEZIONALE = 5 };
    static constexpr int kNumeroListe = 6;

    DatiCombiGlob(ContestoLavoro &contesto, const GestCondizioni2 &condizioni);
    ~DatiCombiGlob() override;

    GestCombinazioni2 &lista(int l) { return *m_liste[std::size_t(l)]; }
    const GestCombinazioni2 &lista(int l) const { return *m_liste[std::size_t(l)]; }
    GestCombinazioni2 &slu() { return lista(SLU); }
    GestCombinazioni2 &rara() { return lista(RARA); }
    GestCombinazioni2 &quasiPermanente() { return lista(QUASI_PERMANENTE); }
    GestCombinazioni2 &frequente() { return lista(FREQUENTE); }
    GestCombinazioni2 &sld() { return lista(SLD); }
    GestCombinazioni2 &eccezionale() { return lista(ECCEZIONALE); }
    const GestCondizioni2 &condizioni() const { return m_condizioni; }

    // The method (1 limit states, 0 allowable stresses); the first list's
    // code follows it (0 or 6).
    void setMetodo(std::int32_t metodo);
    std::int32_t metodo() const { return m_metodo; }

    // The six files in the order xeu, xer, xef, xeq, xed, xee. A missing file
    // leaves its list empty. A file that is not a whole number of records
    // for the current conditions is refused: its list stays empty, one
    // error box (20026 with the files) tells it, and the result is 0;
    // otherwise 1.
    int leggiDati();
    // 1 every file written; 0 when one could not be (error 10317 with its
    // path; that file is left as it was and the others are still written).
    int scriviDati();
    // "<work folder>dati.<ext>" of a list.
    std::string percorsoLista(int l) const;
    static const char *estensioneLista(int l);

    void eliminaTutte();

    // Set by the generator once the user was asked about the limit.
    std::uint8_t limiteChiesto = 0;

private:
    const GestCondizioni2 &m_condizioni;
    std::array<std::unique_ptr<GestCombinazioni2>, kNumeroListe> m_liste;
    std::int32_t m_metodo = -1;
};
