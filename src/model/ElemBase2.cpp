/*
 * Base behaviour of a list element: the name kept within its room, the record operations a
 * subclass must supply (each default reports through errVirtual), the reason a read record was
 * refused, and the writing of a fixed text field.
 */
#include "model/ElemBase2.h"

#include "model/ErrVirtual.h"
#include "platform/RecordCodec.h"

#include <utility>

ElemBase2::ElemBase2(GestElemBase2 *lista) : m_lista(lista) {}

ElemBase2::~ElemBase2() = default;

void ElemBase2::setNome(std::string_view nome)
{
    // Example: "ab\0cd" keeps "ab"; a 100-byte name keeps its first 83 bytes (kLunghezzaNome - 1).
    const auto nul = nome.find('\0');
    if (nul != std::string_view::npos)
        nome = nome.substr(0, nul);
    m_nome.assign(nome.substr(0, kLunghezzaNome - 1));
}

int ElemBase2::copiaDa(const ElemBase2 &) { return errVirtual("inputPropElemento"); }
int ElemBase2::scriviDatiElementoVarNew(RecordWriter &) { return errVirtual("scriviDatiElementoVarNew"); }
int ElemBase2::leggiDatiElementoVarNew(RecordReader &)
{
    errVirtual("leggiDatiElementoVarNew");
    return 0;
}
int ElemBase2::primaDiEliminare() { return errVirtual("inputPropElemento"); }

int ElemBase2::scarta(std::string motivo)
{
    m_motivoScarto = std::move(motivo);
    return 0;
}

bool ElemBase2::scriviCampo(RecordWriter &w, std::string_view testo, std::size_t size)
{
    const auto nul = testo.find('\0');
    if (nul != std::string_view::npos)
        testo = testo.substr(0, nul);
    return w.text(testo, size);
}
