#pragma once
// A named, numbered element of a list (GestElemBase2). The list owns its
// elements through its chain: each element owns the next one. An element
// knows the list that made it and its neighbours in the list's chain.
//
// Names and other texts are Windows-1252 bytes, as the files store them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GestElemBase2;
class RecordReader;
class RecordWriter;

class ElemBase2
{
public:
    // Room of the name in memory; the records keep 30 bytes of it (13 in
    // older records), so names written to files are at most 29 bytes.
    static constexpr std::size_t kLunghezzaNome = 84;
    static constexpr std::size_t kCampoNome = 30;
    static constexpr std::size_t kCampoNomeVecchio = 13;
    // The oldest record version of the program's files: a smaller number
    // was never written (a zero-filled tail, bytes of another kind of
    // file), and its record is not read.
    static constexpr std::int32_t kVersioneMinima = 100;

    explicit ElemBase2(GestElemBase2 *lista);
    virtual ~ElemBase2();
    ElemBase2(const ElemBase2 &) = delete;
    ElemBase2 &operator=(const ElemBase2 &) = delete;

    GestElemBase2 *lista() const { return m_lista; }
    ElemBase2 *successivo() const { return m_succ.get(); }
    ElemBase2 *precedente() const { return m_prec; }
    bool inLista() const { return m_inCatena; }

    std::int32_t id() const { return m_id; }
    // Only for an element that is not in a list yet (a list renumbers its
    // own elements with GestElemBase2::rinumera).
    void setId(std::int32_t id) { m_id = id; }
    const std::string &nome() const { return m_nome; }
    // Keeps at most kLunghezzaNome - 1 bytes, up to the first zero byte.
    void setNome(std::string_view nome);

    // Copies every datum except ID and name from another element of the same class.
    virtual int copiaDa(const ElemBase2 &altro);
    // The element's own record: greater than 0 read, anything else ends the list.
    virtual int scriviDatiElementoVarNew(RecordWriter &w);
    virtual int leggiDatiElementoVarNew(RecordReader &r);
    virtual int primaDiEliminare();
    // Why the record just read was refused (empty when it was taken, or
    // simply cut short): a version or values the program never writes.
    const std::string &motivoScarto() const { return m_motivoScarto; }

protected:
    // Refuses the record being read for that reason; returns 0.
    int scarta(std::string motivo);
    // Helpers for the records: a fixed text field (up to the text's first
    // zero byte). A text that does not fit the field (size - 1 bytes) is
    // never cut: nothing is written, the writer is marked failed and the
    // save that uses it fails (the editors and readers keep texts within
    // their fields, so this is a fault of the caller). False then.
    static bool scriviCampo(RecordWriter &w, std::string_view testo, std::size_t size);

private:
    friend class GestElemBase2;
    GestElemBase2 *m_lista = nullptr;
    std::unique_ptr<ElemBase2> m_succ;
    ElemBase2 *m_prec = nullptr;
    bool m_inCatena = false;
    std::int32_t m_id = 0;
    std::string m_nome;
    std::string m_motivoScarto;
};
