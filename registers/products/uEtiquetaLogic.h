#pragma once
// The label printing without a screen (TfrmEtiqueta): a list of products with the number of labels
// of each, filled by hand or by a code range (optionally with each product's stock), recorded as a
// named label set and reloaded, and printed as one label per unit through the template "etiqueta"
// (the product's description, price and bar code of its code).

#include "core/screens/uMensagemSeam.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportService.h"

#include <string>
#include <vector>

struct TItemEtiqueta {
  int IDPRODUTO = 0;
  std::string DESCRICAO;
  int QUANTIDADE = 0;
  std::string CODIGOGERENCIAL;  // shown only, never stored
};

struct TEtiquetaSetup {
  db::Connection* Conexao = nullptr;  // required: the main connection
  IMensagem* Mensagem = nullptr;      // required
  int Empresa = 0;
  int LocalEstoque = 0;
  int IDFuncionario = 0;              // the logged employee (PESSOAS.CODIGO)
};

class TEtiquetaLogic {
public:
  explicit TEtiquetaLogic(TEtiquetaSetup s);

  int IDEtiqueta = 0;       // the recorded set loaded, 0 for a new one
  std::string Descricao;
  std::vector<TItemEtiqueta> Itens;

  // Empties the list (a new set).
  void AbreTela();
  // The managerial code of a product: its text, "0" when it has none or does not exist.
  std::string BuscaCodigoGerencial(int produto);
  // The product's available stock for the logged company and location, whole; negative or none: 0.
  int BuscaEstoqueEtiqueta(int produto);
  // Adds product `produto` (through BUSCA_PRODUTOS) with `quantidade` labels; false when none.
  bool AdicionaProduto(int produto, int quantidade);
  // Appends the products of codes `inicial` to `final` in code order, each with 0 labels or, with
  // `comEstoque`, its total stock over every company and location when above 0. A final code not
  // greater than the initial one is refused and nothing is added.
  bool BuscaItensIntervalo(int inicial, int final, bool comEstoque);
  int TotalEtiquetas() const;
  // Records the set and its items in one transaction: a loaded set is updated, a new one inserted
  // (its number coming back from the insertion). False with the refusal or the failure shown.
  bool Grava();
  // Loads recorded set `id`; false when there is none.
  bool Carrega(int id);
  // The print rows, one per label, with the product's current price.
  report::TReportTable TabelaImpressao();
  // Prints the labels through `servico` with template `modelo` (a file); nothing when there is no
  // label. False with the failure shown.
  bool Imprime(report::IReportService& servico, const std::string& modelo, const report::TPrintOptions& opcoes);

private:
  TEtiquetaSetup m_s;
};
