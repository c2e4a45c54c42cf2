#pragma once
// What the model, the generator, the editors and the report read of the
// open job: the job parameters, the program options, the folders of the
// program and of the job, and the dirty marker. The open job (ProgGen)
// owns one; tests build one on a temporary folder.

#include "base/OpzioniProgramma.h"

#include <cstdint>
#include <string>
#include <string_view>

// Building codes.
enum Normativa : std::int32_t { DM96 = 0, NTC2005 = 1, NTC2008 = 2, NTC2018 = 3 };
// Methods.
enum Metodo : std::int32_t { TENSIONI_AMMISSIBILI = 0, STATI_LIMITE = 1 };

// The parameters stored with the job.
struct ParametriLavoro
{
    std::int32_t normativa = NTC2018;
    // 0 D.M. 1996; 1 D.M. 1996 with Ordinanza 3274, or NTC 2005; 2 NTC 2008; 7 NTC 2018.
    std::int32_t formulaSismica = 7;
    std::int32_t metodo = STATI_LIMITE;
    double gammaSismicoDM96 = 1.5;
    double gammaSismicoOrd = 1.0;
    std::uint8_t opzioneAnnullaVariabili = 1;
    std::uint8_t opzioneOmettiFavorevoli = 0;
    std::uint8_t opzioneG1G2Insieme = 0;

    // A new job takes the current code and method; the seismic gammas and
    // the three generation options stay those of the job open before it.
    void valoriNuovoLavoro()
    {
        normativa = NTC2018;
        formulaSismica = 7;
        metodo = STATI_LIMITE;
    }
};

class ContestoLavoro
{
public:
    virtual ~ContestoLavoro() = default;

    ParametriLavoro parametri;
    // Program options (configuration file); the generator reads
    // opzioni.coeffTorsione and opzioni.limiteCombinazioni.
    OpzioniProgramma opzioni;
    static constexpr std::int32_t kLimiteMinimo = 100;
    static constexpr std::int32_t kLimiteMassimo = 1000000;

    // Folders, each ending in "/".
    std::string cartellaProgramma;
    std::string cartellaLavoro;
    std::string cartellaLibreria;
    // Name of the open job (the document's base name); "Senzanome" (string
    // 10574) for the untitled job.
    std::string nomeLavoro;
    // True for the untitled job: its name in any letter case.
    bool lavoroSenzaNome() const;

    std::int32_t getNormativa() const { return parametri.normativa; }
    std::int32_t getFormulaSismica() const { return parametri.formulaSismica; }
    std::int32_t getMetodo() const { return parametri.metodo; }

    // The unsaved-changes state: an in-memory flag and the marker file
    // "isdirty.cm2" in the work folder, which outlives the program. A marker
    // that cannot be created is reported once; the flag still holds.
    void setDirty();
    bool isDirty();
    void clearDirty();
    bool modificato() const { return m_modificato; }
    std::string fileMarcatore() const;
    // Called each time the unsaved-changes state turns (the main window
    // marks its title).
    virtual void modificatoCambiato(bool /*modificato*/) {}

    // "<work folder><name>" when n < 0, else "<work folder><name><n>".
    std::string nomeFileLavoro(std::string_view nome, int n) const;

private:
    void impostaModificato(bool modificato);

    bool m_modificato = false;
    bool m_marcatoreSegnalato = false;
};
