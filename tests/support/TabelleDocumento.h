#pragma once
// What a test reads of a report document built in memory: the text of a
// table cell and the tables of one tag, in their order.

#include "platform/DocumentoTesto.h"

#include <string>
#include <variant>
#include <vector>

// Every text of the cell, its paragraphs run together.
inline std::string testoCella(const Cella &c)
{
    std::string t;
    for (const Paragrafo &p : c.paragrafi)
        for (const Segmento &s : p.segmenti)
            t += s.testo;
    return t;
}

inline std::vector<const Tabella *> tabelleConTag(const DocumentoTesto &d, const std::string &tag)
{
    std::vector<const Tabella *> out;
    for (const auto &e : d.elementi())
        if (const auto *t = std::get_if<Tabella>(&e); t && t->tag == tag)
            out.push_back(t);
    return out;
}
