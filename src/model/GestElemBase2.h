#pragma once
// A list of named, numbered elements: 1-based IDs, an ID index for direct
// lookup, lookup by name without regard to case, and the list's file as a
// plain stream of versioned records ("dati.<ext>" in the work folder, the
// library "LibDefault.<ext>" as the fall-back).
//
// The elements form one chain, in ascending ID order (ties: a new element
// goes before its equals) or, for lists sorted by name, in name order. The
// list owns them.
// Derived lists supply the element factory (getNewPoint) and the elements
// their record reader and writer.
//
// Reading never trusts the file: the whole file is read through a
// bounds-checked reader, a record that cannot be read whole, or that the
// program never writes (a version it never used, an ID of 0 or less,
// values out of their ranges), ends the list (the records before it are
// kept), and an ID is checked before the index is sized for it. The
// records read are put in the chain in one go, in O(n log n) whatever the
// order of their IDs; records of equal keys keep the order of the file, so
// that a save and a reading give back the list as it was. A list whose
// order means something else (the conditions: the columns of the
// combinations) takes them in the order of the file instead.
//
// The file part (states of the files, damage detection, saving) is
// ListaFile's.

#include "model/ElemBase2.h"
#include "model/ListaFile.h"
#include "platform/RecordCodec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ContestoLavoro;
class SalvataggioGruppo;

// Range over the elements of a list, typed for the derived lists.
template<typename T> class ElementiLista
{
public:
    class iterator
    {
    public:
        explicit iterator(ElemBase2 *e) : m_e(e) {}
        T *operator*() const { return static_cast<T *>(m_e); }
        iterator &operator++()
        {
            m_e = m_e->successivo();
            return *this;
        }
        bool operator!=(const iterator &o) const { return m_e != o.m_e; }
        bool operator==(const iterator &o) const { return m_e == o.m_e; }

    private:
        ElemBase2 *m_e;
    };
    explicit ElementiLista(ElemBase2 *primo) : m_primo(primo) {}
    iterator begin() const { return iterator(m_primo); }
    iterator end() const { return iterator(nullptr); }

private:
    ElemBase2 *m_primo;
};

class GestElemBase2 : public ListaFile
{
public:
    static constexpr std::int32_t kPassoIndice = 50;

    explicit GestElemBase2(ContestoLavoro &contesto);
    ~GestElemBase2() override;

    bool listaVuota() const override { return isVuota(); }
    void svuotaLista() override { eliminaTutti(); }

    // ---- files ----
    int leggiStreamNew(RecordReader *stream) override;
    // 0 when a record could not be written whole (the writer is marked
    // failed: a text longer than its field).
    int scriviStreamNew(RecordWriter *stream) override;

    // The element of that ID, or none.
    ElemBase2 *getElID(std::int32_t id) const;
    // A new element of the list's own kind, not in the list yet.
    virtual std::unique_ptr<ElemBase2> getNewPoint();

    // ---- chain and index ----
    // Each takes the element and returns it as it stands in the list; none
    // when the list refuses it (ID of 0 or less, or above kIDMassimo, for
    // insertEl, insertElID and accodaEl), and then the element is gone.
    ElemBase2 *insertEl(std::unique_ptr<ElemBase2> el);
    ElemBase2 *insertElID(std::unique_ptr<ElemBase2> el);
    ElemBase2 *insertElNome(std::unique_ptr<ElemBase2> el);
    ElemBase2 *insertElDopo(std::unique_ptr<ElemBase2> el, std::string_view nome);
    void aggiornaIndice(ElemBase2 *el);

    ElemBase2 *cercaNome(std::string_view nome) const;
    bool eliminaNome(std::string_view nome);
    bool eliminaID(std::int32_t id);
    bool eliminaEl(ElemBase2 *el);
    void eliminaTutti();
    // Takes an element of this list out of the chain and the index and
    // hands it out (none: not in this list).
    std::unique_ptr<ElemBase2> staccaEl(ElemBase2 *el);
    // Links an element at the end of the chain whatever its ID (used to put
    // back elements taken out with staccaEl in their old order).
    ElemBase2 *accodaEl(std::unique_ptr<ElemBase2> el);

    std::int32_t primoIDLibero() const;
    void rinumera();
    // Exchange the whole element at the 1-based position with the previous
    // (spostaSu) or the next (spostaGiu) one; IDs stay with the positions.
    void spostaSu(int posizione);
    void spostaGiu(int posizione);

    bool isVuota() const { return m_conta == 0; }
    int contaElementi() const { return m_conta; }
    ElemBase2 *primo() const { return m_primo.get(); }
    ElemBase2 *ultimo() const { return m_ultimo; }
    // The element at a 1-based position, or none.
    ElemBase2 *elementoInPosizione(int posizione) const;
    ElementiLista<ElemBase2> elementi() const { return ElementiLista<ElemBase2>(m_primo.get()); }

    int salva();
    // 1 read; else the result of caricaLibDefault.
    int carica();
    // 1 read; 0 there is no library file (the list is left as it was; a
    // shipped library that cannot be copied to the user's is reported).
    int caricaLibDefault();

    // ---- state ----
    std::int32_t idMassimo() const { return m_idMassimo; }
    std::int32_t capacitaIndice() const { return std::int32_t(m_indice.size()); }
    bool ordinataPerNome() const { return m_ordinataPerNome; }
    void setOrdinataPerNome(bool s) { m_ordinataPerNome = s; }
    // Grows with every change of the chain, the IDs or the order, so that a
    // reference kept elsewhere can tell that it must be looked up again.
    std::uint64_t revisione() const { return m_revisione; }

    // Checks the chain and the index against each other (tests).
    bool verificaCoerenza() const;

protected:
    // Reads whole records of `stream` into the list (which the caller has
    // emptied); stops after `massimo` elements when massimo > 0 and tells it
    // through `oltreMassimo`. Sets esitoStream (intero or danneggiato, with
    // where and why the records stopped when a record was refused) and
    // recordLetti. With `ordineFile` the chain takes the records in the
    // order of the file, whatever their IDs.
    void leggiRecord(RecordReader &stream, int massimo = 0, bool *oltreMassimo = nullptr, bool ordineFile = false);
private:
    // The elements read, into the empty list in one go: the chain that
    // inserting them one by one with insertEl gives, in O(n log n), or with
    // `ordineFile` the order they were read in. Those the list would
    // refuse are dropped; their number is returned.
    std::size_t inserisciLetti(std::vector<std::unique_ptr<ElemBase2>> &letti, bool ordineFile);

    // The owner of `el` in the chain: the previous element's link, or the head.
    std::unique_ptr<ElemBase2> &collegamentoA(const ElemBase2 *el);
    ElemBase2 *collegaPrima(std::unique_ptr<ElemBase2> el, ElemBase2 *prima);
    void notaOrdine(const ElemBase2 *el);
    ElemBase2 *collegaDopo(std::unique_ptr<ElemBase2> el, ElemBase2 *dopo);
    std::unique_ptr<ElemBase2> scollega(ElemBase2 *el);
    void rimuovi(ElemBase2 *el);
    void togliDallIndice(ElemBase2 *el);
    void aggiornaMassimoDopo(std::int32_t idTolto);
    void registraNellIndice(ElemBase2 *el);
    void ricostruisciIndice(std::size_t capacita);
    void scambia(ElemBase2 *a, ElemBase2 *b);

    // The chain: the head owns the first element, each element the next.
    std::unique_ptr<ElemBase2> m_primo;
    ElemBase2 *m_ultimo = nullptr;
    std::int32_t m_conta = 0;
    std::int32_t m_idMassimo = 0;
    bool m_ordinataPerNome = false;
    // Entry ID-1: the element with that ID, or none; m_quanti counts the
    // elements of the chain that carry each ID, so that removing one of two
    // elements with the same ID leaves the other findable.
    std::vector<ElemBase2 *> m_indice;
    std::vector<std::int32_t> m_quanti;
    std::uint64_t m_revisione = 0;
    // True while the chain is in ascending ID order (then an element with a
    // larger ID than the last one is simply appended).
    bool m_ordineID = true;

};

// Case-insensitive comparison of names (ASCII letters, as the program
// always compared them).
int confrontaNomi(std::string_view a, std::string_view b);
bool nomiUguali(std::string_view a, std::string_view b);
