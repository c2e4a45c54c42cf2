#pragma once
// The job of the combination editor's core tests, on a temporary work
// folder.

#include "ModelloEditor.h"
#include "model/ContestoProva.h"

struct LavoroEditorBase
{
    ContestoProva p;
};

class LavoroEditor : public LavoroEditorBase, public ModelloEditor
{
public:
    explicit LavoroEditor(std::int32_t metodo = STATI_LIMITE, std::int32_t normativa = NTC2018,
                          std::int32_t formulaSismica = 7)
        : ModelloEditor(p.contesto, metodo, normativa, formulaSismica)
    {
    }
};
