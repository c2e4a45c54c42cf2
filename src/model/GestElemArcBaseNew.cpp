#include "model/GestElemArcBaseNew.h"

#include "base/ContestoLavoro.h"
#include "model/ErrVirtual.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"

namespace {
GestElemArcBaseNew::GestoreArchivio g_gestore;
GestElemArcBaseNew::EditorElemento g_editor;
} // namespace

int ElemArcBaseNew::impostaValoriDefault() { return errVirtual("inputPropElemento"); }

int ElemArcBaseNew::inputPropElemento(int, std::string &nome, bool nomeModificabile)
{
    const auto &editor = GestElemArcBaseNew::editorElemento();
    if (editor)
        return editor(*this, nome, nomeModificabile);
    errVirtual("inputPropElemento");
    return 1;
}

void GestElemArcBaseNew::impostaGestoreArchivio(GestoreArchivio g) { g_gestore = std::move(g); }
void GestElemArcBaseNew::impostaEditorElemento(EditorElemento e) { g_editor = std::move(e); }
const GestElemArcBaseNew::EditorElemento &GestElemArcBaseNew::editorElemento() { return g_editor; }
bool GestElemArcBaseNew::haGestoreArchivio() { return bool(g_gestore); }

GestElemArcBaseNew::GestElemArcBaseNew(ContestoLavoro &contesto) : GestElemBase2(contesto)
{
    setOrdinataPerNome(true);
}

int GestElemArcBaseNew::inputArchivio(bool indietro, bool nascondiFile, int flag)
{
    return g_gestore ? g_gestore(*this, indietro, nascondiFile, flag) : 0;
}

std::string GestElemArcBaseNew::percorsoArchivioPrec() const
{
    return formatta("%s%s.%s", contesto().cartellaLavoro(), "ArchivioPrec", estensione());
}

int GestElemArcBaseNew::salvaArchivioPrec()
{
    const std::string p = percorsoArchivioPrec();
    return scriviFileNew(p);
}

int GestElemArcBaseNew::ripristinaArchivioPrec()
{
    const std::string p = percorsoArchivioPrec();
    if (!esiste(p, Collegamenti::Segui))
        return -1;
    return leggiFileNew(p);
}

std::vector<std::string> GestElemArcBaseNew::assegnatiA(const std::string &) const { return {}; }
std::vector<std::string> GestElemArcBaseNew::assegnazioni() const { return {}; }
void GestElemArcBaseNew::ripristinaAssegnazioni(const std::vector<std::string> &) {}
