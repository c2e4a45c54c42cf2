#pragma once
// A growable array of plain values (trivially copyable) kept with malloc and
// realloc: a large array grows in place or by moving its pages (no copy of
// what it holds, no second touch of memory already in use), which keeps the
// growth of a list of a million rows as cheap as filling an array made to
// size. The subset of std::vector that the combination lists use.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template<typename T> class ArrayPiatto
{
    static_assert(std::is_trivially_copyable_v<T>, "plain values only");

public:
    using iterator = T *;
    using const_iterator = const T *;

    ArrayPiatto() = default;
    ArrayPiatto(const ArrayPiatto &o) { *this = o; }
    ArrayPiatto(ArrayPiatto &&o) noexcept { swap(o); }
    ArrayPiatto &operator=(const ArrayPiatto &o)
    {
        if (this != &o) {
            m_size = 0;
            reserve(o.m_size);
            if (o.m_size > 0)
                std::memcpy(m_data, o.m_data, o.m_size * sizeof(T));
            m_size = o.m_size;
        }
        return *this;
    }
    ArrayPiatto &operator=(ArrayPiatto &&o) noexcept
    {
        ArrayPiatto t(std::move(o));
        swap(t);
        return *this;
    }
    ~ArrayPiatto() { std::free(m_data); }

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacita; }
    bool empty() const { return m_size == 0; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](std::size_t i) { return m_data[i]; }
    const T &operator[](std::size_t i) const { return m_data[i]; }
    T *begin() { return m_data; }
    T *end() { return m_data + m_size; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }
    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }

    void swap(ArrayPiatto &o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        std::swap(m_capacita, o.m_capacita);
    }
    void clear() { m_size = 0; }
    void reserve(std::size_t n)
    {
        if (n > m_capacita)
            rialloca(n);
    }
    // New values are `v` (0 unless given).
    void resize(std::size_t n, T v = T())
    {
        if (n > m_size) {
            cresci(n);
            std::fill(m_data + m_size, m_data + n, v);
        }
        m_size = n;
    }
    void assign(std::size_t n, T v)
    {
        m_size = 0;
        resize(n, v);
    }
    void push_back(T v)
    {
        cresci(m_size + 1);
        m_data[m_size++] = v;
    }
    // `n` copies of `v` before `pos`.
    T *insert(T *pos, std::size_t n, T v)
    {
        const std::size_t i = std::size_t(pos - m_data);
        cresci(m_size + n);
        if (i < m_size)
            std::memmove(m_data + i + n, m_data + i, (m_size - i) * sizeof(T));
        std::fill(m_data + i, m_data + i + n, v);
        m_size += n;
        return m_data + i;
    }
    T *insert(T *pos, T v) { return insert(pos, 1, v); }

private:
    // Room for n values, growing by half again at least.
    void cresci(std::size_t n)
    {
        if (n > m_capacita)
            rialloca(std::max(n, m_capacita + m_capacita / 2 + 16));
    }
    void rialloca(std::size_t capacita)
    {
        void *p = std::realloc(m_data, capacita * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        m_data = static_cast<T *>(p);
        m_capacita = capacita;
    }

    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacita = 0;
};
