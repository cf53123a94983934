#pragma once
// The price-list chooser for tests: answers with the list it was told to pick (or as a form closed
// without a choice, or failing), and records what it was shown.

#include "core/documents/uRetornaCadastros.h"

#include "platform/rtl/Exception.h"

#include <optional>
#include <vector>

class TEscolheListaPrecoFake : public IEscolheListaPreco {
public:
  std::optional<int> EscolheListaPreco(db::ClientDataSet& listas, TRetornoListaPreco retorno) override
  {
    ++Chamadas;
    Retorno = retorno;
    Mostradas.clear();
    for (listas.First(); !listas.Eof(); listas.Next()) Mostradas.push_back(listas.FieldByName("ID").AsInteger());
    if (Falha) throw Exception("a escolha falhou");
    return Resposta;
  }

  std::optional<int> Resposta;  // the list chosen; nothing: closed without a choice
  bool Falha = false;           // the form fails instead of answering
  int Chamadas = 0;
  TRetornoListaPreco Retorno = TRetornoListaPreco::trPDVNovo;
  std::vector<int> Mostradas;   // the IDs of the lists shown, in order
};
