#pragma once
// The price-list register without a screen (TfrmListaPreco): a named list of special prices of one
// company, valid until a day and hour, each item fixing a product's price (VALOR) or giving a
// discount off its price (PERCENTUAL), never both. It finds, adds and takes back items, loads every
// product, records a list with its items, clones one and deletes one, untying its customers.

#include "registers/products/uDecimal.h"

#include "core/screens/uMensagemSeam.h"

#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <string>
#include <vector>

struct TItemLista {
  int IDPRODUTO = 0;
  std::string DESCRICAO;
  TDecimal VALOR;
  TDecimal PERCENTUAL;
};

struct TListaPrecoSetup {
  db::Connection* Conexao = nullptr;  // required: the main connection
  IMensagem* Mensagem = nullptr;      // required
  int Empresa = 0;                    // the logged company
  int LocalEstoque = 0;               // the workstation's stock location
  int IDFuncionario = 0;              // the logged user's person (USUARIOS.IDPESSOA)
  // Called before each item is stored, in the recording's transaction (a test injects a failure).
  std::function<void(const TItemLista& item, int indice)> AntesDoItem;
};

class TListaPrecoLogic {
public:
  explicit TListaPrecoLogic(TListaPrecoSetup s);

  // --- The header -------------------------------------------------------------------------------
  int IDLista = 0;       // the list being altered, or the one last inserted
  bool Inserindo = false;
  bool Editando = false;
  std::string Descricao;
  TDateTime Validade;    // the day of the picker
  std::string Hora = "00:00";
  int Ativo = 1;         // the new list's state (a clone keeps its source's)
  std::vector<TItemLista> Itens;

  // --- The item fields --------------------------------------------------------------------------
  std::string CodProduto;
  std::string DescricaoProduto;
  std::string Valor = "0,00";
  int Tipo = 0;          // 0 "R$", 1 "%"
  int VAR_IDPRODUTO = 0;

  void Novo();
  // Loads list `id` for altering; false (with "Não existem dados para alterar!") when there is none.
  bool Altera(int id);
  // Finds the typed code through BUSCA_PRODUTOS; with `comPreco` the value field gets its price and
  // the kind returns to "R$".
  void BuscaProduto(bool comPreco);
  // Adds the item fields as an item; false with the refusal shown.
  bool AdicionaConta();
  // Takes item `linha` back into the fields.
  void DeletaConta(int linha);
  // An edit of an item's VALOR or PERCENTUAL in the grid; false (the field left at 0) when the other
  // one is already filled.
  bool EditaValor(int linha, const TDecimal& valor);
  bool EditaPercentual(int linha, const TDecimal& percentual);
  // Appends every active product, priced 0 with `zerado`, else at its price.
  void CarregarProdutos(bool zerado);
  bool Valida();
  // Stores the header and its items in one transaction; the new list's number comes back from the
  // insertion. Shows "Lista N inserida com sucesso!" or "Lista  N  alterada com sucesso!".
  bool Grava();
  // Unties the customers of list `id` and deletes it (with its items), in one transaction.
  bool Deleta(int id);
  // A new list copying list `id`: "CLONANDO LISTA - " and its description, its validity, its items
  // (their values 0 with `zerado`; the percentages always kept).
  bool ClonaLista(int id, bool zerado);

private:
  TDateTime ValidadeComHora() const;
  TListaPrecoSetup m_s;
};
