#pragma once
// Helpers for the archive manager's tests: load types added to a list, a
// scripted one-element editor, and load-type records made by hand at the
// offsets of the record layout (version 129, 222 bytes), never by the
// program's own writer.

#include "base/ContestoLavoro.h"
#include "model/GestTipoCondiz.h"
#include "model/RecordAMano.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Appends a load type with its defaults, a kind and a description.
inline TipoCondiz *aggiungiTipo(GestTipoCondiz &lista, const std::string &nome, const std::string &descrizione = {},
                                std::int32_t tipo = CARICO_PERM)
{
    auto t = lista.nuovoTipo();
    t->setNome(nome);
    t->descrizione = descrizione;
    t->tipo = tipo;
    t->setId(lista.idMassimo() + 1);
    return static_cast<TipoCondiz *>(lista.insertEl(std::move(t)));
}

inline std::vector<std::string> nomiLista(const GestElemBase2 &lista)
{
    std::vector<std::string> n;
    for (const ElemBase2 *e : lista.elementi())
        n.push_back(e->nome());
    return n;
}

// The record of a load type that holds the defaults except ID, name,
// description and kind (sub-kind -1, duration -1, gammaE SLU and SLE 1.0,
// gamma unfav SLE 1.0, every other factor 0, flag 0).
inline std::string recordTipo(std::int32_t id, std::string_view nome, std::string_view descrizione,
                              std::int32_t tipo = CARICO_PERM)
{
    RecordAMano r(222);
    r.i32(0, 129).i32(4, id).testo(8, nome).testo(38, descrizione);
    r.i32(89, tipo).i32(93, -1).i32(97, -1).f64(101, 1.0);
    r.f64(197, 1.0).f64(205, 0.0).f64(213, 1.0);
    return r.byte();
}

// A one-element editor that follows a script, installed for its lifetime.
// Each step gets the element, the name buffer and whether the name is
// editable, and returns the modal result; OK steps mark the job modified
// as the real editor does. Without a step left the editor cancels.
class EditorScritto
{
public:
    struct Chiamata
    {
        std::string nome;
        bool modificabile = false;
        std::string descrizione;
    };
    using Passo = std::function<int(TipoCondiz &, std::string &, bool)>;

    explicit EditorScritto(GestElemArcBaseNew &archivio) : m_archivio(archivio)
    {
        archivio.impostaEditorElemento([this](ElemArcBaseNew &e, std::string &nome, bool modificabile) {
            auto &t = static_cast<TipoCondiz &>(e);
            chiamate.push_back({nome, modificabile, t.descrizione});
            if (passi.empty())
                return 2;
            Passo p = passi.front();
            passi.pop_front();
            const int r = p(t, nome, modificabile);
            if (r == 1 && t.lista())
                t.lista()->contesto().setDirty();
            return r;
        });
    }
    ~EditorScritto() { m_archivio.impostaEditorElemento({}); }
    EditorScritto(const EditorScritto &) = delete;
    EditorScritto &operator=(const EditorScritto &) = delete;

    // OK with a name (when editable) and a description.
    void ok(const std::string &nome = {}, const std::string &descrizione = {})
    {
        passi.push_back([nome, descrizione](TipoCondiz &t, std::string &n, bool modificabile) {
            if (modificabile && !nome.empty())
                n = nome;
            if (!descrizione.empty())
                t.descrizione = descrizione;
            return 1;
        });
    }
    void annulla()
    {
        passi.push_back([](TipoCondiz &, std::string &, bool) { return 2; });
    }

    std::deque<Passo> passi;
    std::vector<Chiamata> chiamate;

private:
    GestElemArcBaseNew &m_archivio;
};
