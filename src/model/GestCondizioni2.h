#pragma once
// The load conditions of a job ("dati.cnd"), in ID order. Their order is the
// order of the coefficients of every combination, so after reading they are
// numbered 1..n (ID = position), and a job holds at most 50 of them.

#include "model/Condizione2.h"
#include "model/GestElemBase2.h"

#include <cstdint>
#include <string>
#include <vector>

class GestTipoCondiz;

class GestCondizioni2 : public GestElemBase2
{
public:
    static constexpr int kMassimoCondizioni = 50;

    GestCondizioni2(ContestoLavoro &contesto, GestTipoCondiz &tipologie);
    ~GestCondizioni2() override;

    ElemBase2 *getNewPoint() override;
    // Reads the records, renumbers them 1..n. More than 50 conditions are
    // refused as a whole: error 10345, an empty list and the result 0.
    int leggiStreamNew(RecordReader *stream) override;
    // As for every list; but the file of a list refused by the last read is
    // left untouched while the list is still empty, so that saving does not
    // wipe what the user could not open.
    int scriviFileNew(const std::string &percorso = {}) override;
    // Was the file refused by the last read (and not written since)?
    bool fileRifiutato() const { return m_fileRifiutato; }

    GestTipoCondiz &tipologie() const { return m_tipologie; }
    ElementiLista<Condizione2> condizioni() const { return ElementiLista<Condizione2>(primo()); }
    Condizione2 *condizioneID(std::int32_t id) const { return static_cast<Condizione2 *>(getElID(id)); }
    std::vector<std::string> nomi() const;

    // 1 every type resolved (or the untitled job), 0 some type name names no
    // load type (error 20053 for the first one).
    int assegnaTipologie();
    std::int32_t getTipo(std::int32_t id) const;
    int numCondizioniSismiche() const;
    int numCondizioniNonSismiche() const;
    // 1-based positions of the (last) conditions of kind Ex, Etx, Ey, Ety; 0 none.
    void indiciSisma(int &ex, int &etx, int &ey, int &ety);
    int indiceSismaVerticale();
    bool esistonoTorsioni() const;
    // Does the condition at 0-based position `indice` stay out of the
    // combinations of that list code?
    bool escludiDaCombinazione(int indice, std::int32_t codiceLista) const;
    bool controllaEliminabile(const std::string &, bool, const std::string &) const { return true; }
    // Empties the list (a new job): no file is held back any more.
    void eliminaTutte()
    {
        eliminaTutti();
        m_fileRifiutato = false;
    }

    // The type name and flags of a condition of an old record (up to
    // version 126) from its old type code.
    void convertiTipoVecchio(Condizione2 &c, std::int32_t codice) const;

    // Set when a record of a version below 127 was read; the caller clears
    // it before reading and warns (10430) after.
    std::uint8_t convertite = 0;

private:
    bool qualcunaSenzaTipo() const;
    int posizioneUltimoTipo(std::int32_t tipo) const;

    GestTipoCondiz &m_tipologie;
    bool m_fileRifiutato = false;
};
