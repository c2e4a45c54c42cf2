#pragma once
// A list of archive elements: the list sorted by name unless the derived
// class says otherwise, the texts its manager dialog shows, and the undo
// copy "ArchivioPrec.<ext>" in the work folder.
//
// The manager dialog and the one-element editor live in the GUI layer,
// which installs them here; without them the operations that would open
// them return 0 and change nothing.

#include "model/ElemArcBaseNew.h"
#include "model/GestElemBase2.h"
#include "platform/GrigliaTesti.h"

#include <functional>
#include <string>
#include <vector>

class GestElemArcBaseNew : public GestElemBase2
{
public:
    // (archive, back button shown, file buttons hidden, flag) -> modal result.
    using GestoreArchivio = std::function<int(GestElemArcBaseNew &, bool, bool, int)>;
    // (element, name in/out, name editable) -> modal result.
    using EditorElemento = std::function<int(ElemArcBaseNew &, std::string &, bool)>;
    static void impostaGestoreArchivio(GestoreArchivio g);
    static void impostaEditorElemento(EditorElemento e);
    static const EditorElemento &editorElemento();
    static bool haGestoreArchivio();

    explicit GestElemArcBaseNew(ContestoLavoro &contesto);

    // The manager dialog on this archive; its modal result.
    int inputArchivio(bool indietro, bool nascondiFile, int flag);
    // "<work folder>ArchivioPrec.<ext>": 1 written, 0 not (message 10317).
    int salvaArchivioPrec();
    // -1 when there is no undo copy (the archive is left as it is), else the
    // result of reading it.
    int ripristinaArchivioPrec();
    std::string percorsoArchivioPrec() const;

    // The manager's grid: the list is renumbered first.
    virtual GrigliaTesti aggiornaGriglia() = 0;
    // May the element of that name be deleted (rinomina false) or renamed to
    // nuovoNome (rinomina true)?
    virtual bool controllaEliminabile(const std::string &nome, bool rinomina, const std::string &nuovoNome) = 0;

    // The elements of other lists that name an element of this archive
    // (renaming the element renames them too). The names of those that use
    // the element `nome`; none for an archive that no one names.
    virtual std::vector<std::string> assegnatiA(const std::string &nome) const;
    // What those elements name, in their order, so that the manager's undo
    // can give it back together with the archive.
    virtual std::vector<std::string> assegnazioni() const;
    virtual void ripristinaAssegnazioni(const std::vector<std::string> &assegnazioni);

    int contestoAiuto = 0;
    std::string nomeArchivio;
    std::string nomeArchivio2;
    std::string testoNuovo;
    std::string sezioneFinestra;
    std::string nomeCorrente; // scratch name of the element the manager works on
};
