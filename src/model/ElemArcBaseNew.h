#pragma once
// An element of an archive: a list of named elements with a manager dialog
// and a one-element editor (the load types are such an archive).

#include "model/ElemBase2.h"

class ElemArcBaseNew : public ElemBase2
{
public:
    using ElemBase2::ElemBase2;

    // Resets the element's data to its defaults.
    virtual int impostaValoriDefault();
    // Lets the user edit the element (the name editable or not); the edited
    // name comes back in `nome`. Returns the editor's modal result.
    virtual int inputPropElemento(int, std::string &nome, bool nomeModificabile);
};
