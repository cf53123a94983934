#include "fiscal/common/dfe/NFeLista.h"

#include <gtest/gtest.h>

#include <string>

namespace nfe_lista_teste {

namespace {

struct TItem {
    int Chave = 0;
    std::string Nome;
};
using TLista = TNFeLista<TItem>;

int PorChave(const TItem& a, const TItem& b) { return a.Chave < b.Chave ? -1 : (a.Chave > b.Chave ? 1 : 0); }

TLista Lista(std::initializer_list<std::pair<int, const char*>> itens)
{
    TLista l;
    for (const auto& [chave, nome] : itens) {
        auto& i = l.New();
        i.Chave = chave;
        i.Nome = nome;
    }
    return l;
}

TItem Sonda(int chave) { return TItem{chave, ""}; }

}  // namespace

TEST(TNFeListaOrdenadaTest, SortOrdersInPlaceKeepingEqualKeysInTheirOrder)
{
    TLista l = Lista({{10, "a"}, {9, "b"}, {100, "c"}, {9, "d"}, {10, "e"}});
    l.Sort(PorChave);
    std::string ordem;
    for (const TItem& i : l) ordem += std::to_string(i.Chave) + i.Nome + " ";
    EXPECT_EQ(ordem, "9b 9d 10a 10e 100c ");
    EXPECT_TRUE(l.Sorted());
}

TEST(TNFeListaOrdenadaTest, FindObjectGivesTheFirstEqualItemOrTheInsertionPlace)
{
    TLista l = Lista({{30, "a"}, {10, "b"}, {20, "c"}, {20, "d"}, {20, "e"}, {40, "f"}});
    l.Sort(PorChave);  // 10 20 20 20 30 40
    struct Caso {
        int chave;
        int indice;      // without nearest
        int aproximado;  // with nearest
    };
    const Caso casos[] = {
        {10, 0, 0}, {20, 1, 1}, {40, 5, 5},  // found: the first of equal keys
        {5, -1, 0}, {25, -1, 4}, {99, -1, 6},  // absent: before the first, in the middle, after the last
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(l.FindObject(Sonda(c.chave), PorChave), c.indice);
        EXPECT_EQ(l.FindObject(Sonda(c.chave), PorChave, true), c.aproximado);
    }
    TLista vazia;
    vazia.Sort(PorChave);
    EXPECT_EQ(vazia.FindObject(Sonda(1), PorChave), -1);
    EXPECT_EQ(vazia.FindObject(Sonda(1), PorChave, true), 0);
}

TEST(TNFeListaOrdenadaTest, WhatMayBreakTheOrderClearsTheMarkAndSearchingThenFails)
{
    struct Caso {
        const char* mudanca;
        void (*mudar)(TLista&);
    };
    const Caso casos[] = {
        {"New", [](TLista& l) { l.New().Chave = 1; }},
        {"Add", [](TLista& l) { l.Add().Chave = 1; }},
        {"SetItem", [](TLista& l) { l.SetItem(0, std::make_unique<TItem>(TItem{99, "x"})); }},
        {"Assign", [](TLista& l) { l.Assign(Lista({{2, "a"}, {1, "b"}})); }},
        {"copy", [](TLista& l) { l = TLista(l); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        TLista l = Lista({{3, "a"}, {5, "b"}});
        l.Sort(PorChave);
        c.mudar(l);
        EXPECT_FALSE(l.Sorted());
        try {
            l.FindObject(Sonda(3), PorChave);
            ADD_FAILURE() << "a search of an unsorted list was answered";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "Lista de Objetos não foi ordenada por chamada ao método \"Sort\"");
        }
    }
    TLista nunca = Lista({{1, "a"}});
    EXPECT_THROW(nunca.FindObject(Sonda(1), PorChave), EListError);
}

TEST(TNFeListaOrdenadaTest, MovingHandsTheItemsAndTheMarkOverAndEmptiesTheSource)
{
    TLista fonte = Lista({{2, "a"}, {1, "b"}});
    fonte.Sort(PorChave);
    const TItem* primeiro = &fonte[0];

    TLista destino = Lista({{7, "velho"}});
    destino = std::move(fonte);
    EXPECT_EQ(&destino[0], primeiro);
    EXPECT_TRUE(destino.Sorted());
    EXPECT_EQ(destino.FindObject(Sonda(2), PorChave), 1);
    EXPECT_EQ(fonte.Count(), 0);  // NOLINT(bugprone-use-after-move): the moved-from list is empty
    EXPECT_FALSE(fonte.Sorted());

    TLista construido(std::move(destino));
    EXPECT_EQ(&construido[0], primeiro);
    EXPECT_EQ(destino.Count(), 0);  // NOLINT(bugprone-use-after-move)
}

}  // namespace nfe_lista_teste
