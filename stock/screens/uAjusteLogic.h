#pragma once
// The stock adjustment register's rules (TfrmAjuste) on the register pattern: the adjustments of a
// period by the employee's name, a new adjustment with its item entry (a product by code or barcode,
// its stock read, the new stock typed, "Agrupar Itens" and "Estoque Inicial", the second figure when
// PROD_AJUSTEESTOQUENF is 1), the two zeroing commands, and the store of the header with its items in
// one transaction, the header's key read back from its own insert. The database moves the stock by
// the items' differences.

#include "registers/uCadastroLogic.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

class TfrmAjusteLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic on table AJUSTE; `funcionario` is the logged employee (IDPESSOA) and `local`
  // the workstation's stock location.
  TfrmAjusteLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa,
                  int funcionario, int local);

  // The period of the list (the current month after AbreTela).
  TDateTime DataI, DataF;

  // --- The item entry ---------------------------------------------------------------------------
  int varIDProduto = 0;
  Currency Estoque, EstoqueNF;  // the two figures of the product read last
  bool GradePai = false;
  // The edits as the user sees them: code, description and the six numbers.
  std::string Codigo, Descricao;
  std::string Velho = "0,00", Novo = "0,00", Diferenca = "0,00";
  std::string VelhoNF = "0,00", NovoNF = "0,00", DiferencaNF = "0,00";
  bool EstoqueInicial = false;  // "Estoque Inicial"
  int Agrupa = 0;               // "Agrupar Itens": 0 "Não", 1 "Sim"
  int IDAjuste = 0;             // the adjustment just recorded

  // The new adjustment's items (the columns of AJUSTE_ITENS).
  db::ClientDataSet cdsItens;

  // PROD_AJUSTEESTOQUENF of the company is 1: the second figure is adjusted too.
  bool AjusteNF() const noexcept { return m_ajusteNF; }
  // The key of the active product whose code (or management code, as PROD_ORDEM1 orders) or barcode
  // is `texto`, else of its extra code; 0 when none. Also into varIDProduto.
  int BuscaIDProduto(const std::string& texto);
  // Loads product `produto` into the edits (its stock at the location; the second figure is the rest
  // of the total), then Calcula.
  void PesquisaProduto(int produto);
  // Each change of the code edit: looks the product up again.
  void dbedCodigoProdutoChange(const std::string& texto);
  // Leaving the code edit: GradePai says whether the product is a grade parent.
  void dbedCodigoProdutoExit();
  // The differences from the edits. A number text that does not convert is said and gives false.
  bool Calcula();
  // Adds the entered product as a line (or to its line when grouping), then clears the entry.
  void btnAddProdutoClick();
  // The current line taken back into the edits (looked up again by its code) and out of the list.
  void btnDelProdutoClick();
  // The list filled with every product of the location (ZeraEstoque) or those below zero
  // (ZeraEstoqueNegativo), each to 0.
  void ZeraEstoque();
  void ZeraEstoqueNegativo();
  // Closing the form: true when it may close (asks while an adjustment is being entered).
  bool FormClose();

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AntesNovo() override;
  void Padroes() override;
  // The header and its items in one transaction; the header's key from its insert.
  void Aplica() override;

private:
  std::string Texto(Currency v) const;
  void LimpaEntrada();
  void Zera(const std::string& sql);

  int m_funcionario;
  int m_local;
  bool m_ajusteNF = false;
  int m_ordem = 0;
  bool m_multiplosCodigos = false;
};
