#pragma once
// The building blocks of the document models (NF-e, CT-e, MDF-e): the owning list of a repeatable
// group and the copy a model class can offer. A model class holds its sub-objects by value and its
// repeatable groups in a TNFeLista, so a copy is always deep and shares nothing with its source.

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Gives a model class its Assign: a deep copy of every property of `source`.
template <class D>
class TNFeObjeto {
public:
    // Copies every value, sub-object and list of `source` into this object; afterwards the two share
    // nothing.
    void Assign(const D& source) { static_cast<D&>(*this) = source; }
};

// An owning list of the items of one repeatable group, in order. The list destroys an item when it
// is removed, replaced or cleared. Copying a list copies each item into a new one; moving a list
// hands its items over and leaves the source empty.
//
// The list carries a sorted mark: Sort sets it; adding, replacing an item and Assign clear it (a
// copy starts unmarked). FindObject searches by halving and needs the mark. The mark says only
// that the last Sort ran, not by which comparer, and an item changed in place does not clear it.
template <class T>
class TNFeLista {
public:
    TNFeLista() = default;
    TNFeLista(const TNFeLista& other) { Assign(other); }
    TNFeLista& operator=(const TNFeLista& other)
    {
        Assign(other);
        return *this;
    }
    TNFeLista(TNFeLista&& other) noexcept : m_itens(std::move(other.m_itens)), m_ordenada(other.m_ordenada)
    {
        other.m_itens.clear();
        other.m_ordenada = false;
    }
    TNFeLista& operator=(TNFeLista&& other) noexcept
    {
        if (this != &other) {
            m_itens = std::move(other.m_itens);
            m_ordenada = other.m_ordenada;
            other.m_itens.clear();
            other.m_ordenada = false;
        }
        return *this;
    }

    // Orders two items: negative when `a` goes before `b`, 0 when they have the same key, positive
    // when `a` goes after `b`.
    using TComparador = std::function<int(const T& a, const T& b)>;

    // Appends a new item with its class's construction defaults and returns it; the list owns it.
    T& New()
    {
        m_ordenada = false;
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }
    // The same as New.
    T& Add() { return New(); }
    // The item at zero-based `index`; throws EListError when out of range.
    T& Items(int index) { return *m_itens[Checar(index)]; }
    const T& Items(int index) const { return *m_itens[Checar(index)]; }
    T& operator[](int index) { return Items(index); }
    const T& operator[](int index) const { return Items(index); }
    // Puts `item` at `index`: the item there before is destroyed and the list owns the new one.
    // Throws EListError when out of range or when `item` is null.
    void SetItem(int index, std::unique_ptr<T> item)
    {
        const auto i = Checar(index);
        if (!item) throw EListError("Item nulo na lista");
        m_itens[i] = std::move(item);
        m_ordenada = false;
    }
    int Count() const { return static_cast<int>(m_itens.size()); }
    // Destroys every item.
    void Clear() { m_itens.clear(); }

    // Orders the items in place by `comparer` (items with the same key keep their order) and sets
    // the sorted mark. The comparer must order consistently.
    void Sort(const TComparador& comparer)
    {
        std::stable_sort(m_itens.begin(), m_itens.end(),
                         [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return comparer(*a, *b) < 0; });
        m_ordenada = true;
    }
    // Whether the list is marked sorted (see the class comment).
    bool Sorted() const { return m_ordenada; }
    // Searches the sorted list for `item` by halving, calling comparer(itemOfTheList, item): the
    // index of the first item that compares equal, or, when none does, -1 (with `nearest`, the
    // position where `item` would be inserted to keep the order). Throws EListError when the list is
    // not marked sorted.
    int FindObject(const T& item, const TComparador& comparer, bool nearest = false) const
    {
        if (!m_ordenada)
            throw EListError("Lista de Objetos não foi ordenada por chamada ao método \"Sort\"");
        const auto it = std::lower_bound(m_itens.begin(), m_itens.end(), item,
                                         [&](const std::unique_ptr<T>& a, const T& b) { return comparer(*a, b) < 0; });
        const int indice = static_cast<int>(it - m_itens.begin());
        if (it != m_itens.end() && comparer(**it, item) == 0) return indice;
        return nearest ? indice : -1;
    }

    // The items in order, for range-for.
    template <class R>
    class TIterador {
    public:
        explicit TIterador(typename std::vector<std::unique_ptr<T>>::const_iterator it) : m_it(it) {}
        R& operator*() const { return **m_it; }
        TIterador& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const TIterador& o) const { return m_it != o.m_it; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator m_it;
    };
    TIterador<T> begin() { return TIterador<T>(m_itens.cbegin()); }
    TIterador<T> end() { return TIterador<T>(m_itens.cend()); }
    TIterador<const T> begin() const { return TIterador<const T>(m_itens.cbegin()); }
    TIterador<const T> end() const { return TIterador<const T>(m_itens.cend()); }
    // True when both lists hold as many items and each equals its counterpart (needs T's ==).
    bool operator==(const TNFeLista& other) const
    {
        if (m_itens.size() != other.m_itens.size()) return false;
        for (std::size_t i = 0; i < m_itens.size(); ++i)
            if (!(*m_itens[i] == *other.m_itens[i])) return false;
        return true;
    }
    // Clears the list, then copies each item of `source` in order into a new item.
    void Assign(const TNFeLista& source)
    {
        if (this == &source) return;
        std::vector<std::unique_ptr<T>> novos;
        novos.reserve(source.m_itens.size());
        for (const auto& item : source.m_itens) novos.push_back(std::make_unique<T>(*item));
        m_itens = std::move(novos);
        m_ordenada = false;
    }

private:
    std::size_t Checar(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError("Índice da lista fora dos limites (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }

    std::vector<std::unique_ptr<T>> m_itens;
    bool m_ordenada = false;
};
