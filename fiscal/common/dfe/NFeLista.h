#pragma once
// The building blocks of the document models (NF-e, CT-e, MDF-e): the owning list of a repeatable
// group and the copy a model class can offer. A model class holds its sub-objects by value and its
// repeatable groups in a TNFeLista, so a copy is always deep and shares nothing with its source.

#include "platform/rtl/Exception.h"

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
// is removed, replaced or cleared. Copying a list copies each item into a new one.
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
    TNFeLista(TNFeLista&&) noexcept = default;
    TNFeLista& operator=(TNFeLista&&) noexcept = default;

    // Appends a new item with its class's construction defaults and returns it; the list owns it.
    T& New()
    {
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
    }
    int Count() const { return static_cast<int>(m_itens.size()); }
    // Destroys every item.
    void Clear() { m_itens.clear(); }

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
    // Clears the list, then copies each item of `source` in order into a new item.
    void Assign(const TNFeLista& source)
    {
        if (this == &source) return;
        std::vector<std::unique_ptr<T>> novos;
        novos.reserve(source.m_itens.size());
        for (const auto& item : source.m_itens) novos.push_back(std::make_unique<T>(*item));
        m_itens = std::move(novos);
    }

private:
    std::size_t Checar(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError("Índice da lista fora dos limites (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }

    std::vector<std::unique_ptr<T>> m_itens;
};
