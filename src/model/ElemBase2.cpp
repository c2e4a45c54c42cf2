#include "model/ElemBase2.h"

#include "model/ErrVirtual.h"
#include "platform/RecordCodec.h"

ElemBase2::ElemBase2(GestElemBase2 *lista) : m_lista(lista) {}

ElemBase2::~ElemBase2() = default;

void ElemBase2::setNome(std::string_view nome)
{
    const auto nul = nome.find('\0');
    if (nul != std::string_view::npos)
        nome = nome.substr(0, nul);
    m_nome.assign(nome.substr(0, kLunghezzaNome - 1));
}

int ElemBase2::copiaDa(const ElemBase2 &) { return errVirtual("inputPropElemento"); }
int ElemBase2::scriviDatiElementoVar(RecordWriter &) { return errVirtual("scriviDatiElementoVar"); }
int ElemBase2::leggiDatiElementoVar(RecordReader &)
{
    errVirtual("leggiDatiElementoVar");
    return 0;
}
int ElemBase2::leggiDatiElementoVar2(RecordReader &)
{
    errVirtual("leggiDatiElementoVar");
    return 0;
}
int ElemBase2::scriviDatiElementoVarNew(RecordWriter &) { return errVirtual("scriviDatiElementoVarNew"); }
int ElemBase2::leggiDatiElementoVarNew(RecordReader &)
{
    errVirtual("leggiDatiElementoVarNew");
    return 0;
}
int ElemBase2::primaDiEliminare() { return errVirtual("inputPropElemento"); }

int ElemBase2::preparaNuovo(std::uint8_t *flag)
{
    if (flag && *flag) {
        std::string nome;
        const int r = inputPropElemento(0, nome);
        *flag = 0;
        return r;
    }
    return 1;
}

int ElemBase2::inputPropElemento(int, std::string &)
{
    errVirtual("inputPropElemento");
    return 1;
}

int ElemBase2::scriviElemento(RecordWriter &w)
{
    w.float32(123456.0f);
    return scriviDatiElementoVar(w);
}

int ElemBase2::leggiElemento(RecordReader &r)
{
    const std::size_t inizio = r.pos();
    const float marcatore = r.float32();
    if (!r.ok())
        return -1;
    if (marcatore == 123456.0f) {
        const int res = leggiDatiElementoVar(r);
        return r.ok() ? res : -1;
    }
    if (marcatore == 1234.0f) {
        std::string nome = r.text(kCampoNomeVecchio);
        const std::int32_t id = r.int32();
        r.skip(5 * 4);
        if (!r.ok())
            return -1;
        setNome(nome);
        m_id = id;
        const int res = leggiDatiElementoVar2(r);
        if (!r.ok())
            return -1;
        return res != 0 ? 1 : 0;
    }
    // The oldest layout: the body comes first, the header after it.
    r.seek(inizio);
    if (leggiDatiElementoVar2(r) == 0)
        return r.ok() ? 0 : -1;
    const std::int32_t id = r.int32();
    r.skip(4);
    std::string nome = r.text(kCampoNomeVecchio);
    const std::int32_t x = r.int32();
    r.skip(x == 123 ? 4 : 8);
    const std::int16_t fine = r.int16();
    if (!r.ok())
        return -1;
    m_id = id;
    setNome(nome);
    return fine == 1 ? 1 : 0;
}

void ElemBase2::scriviCampo(RecordWriter &w, std::string_view testo, std::size_t size)
{
    const auto nul = testo.find('\0');
    if (nul != std::string_view::npos)
        testo = testo.substr(0, nul);
    if (testo.size() >= size)
        testo = testo.substr(0, size - 1);
    w.text(testo, size);
}
