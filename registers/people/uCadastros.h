#pragma once
// The registers data module (TdmCadastros): the datasets that the people register, the product
// register, the stock adjustment and the monthly-fee generator share for the lists that hang off a
// master row. Each edit chain is a query with one parameter PARAM, a client dataset the screen edits
// in memory and a data source for its controls; Aplica writes the client dataset's changes back to the
// chain's table by its key. The lookups are read-only lists the screens reopen when they need fresh
// rows. Everything runs on the working connection of TdmConnection; main thread only. The program's
// start-up creates it as its global dmCadastros (TStartupSetup::CriaCadastros).

#include "core/startup/uDataModules.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DataSource.h"

#include <string>
#include <vector>

class TdmConnection;

// One edit chain: the query (fdq...), the client dataset (cds...) with its data source (ds...), and
// the table and key its changes go back to (the provider dsp...).
class TCadeiaCadastro {
public:
  // `sql` reads the rows of `tabela` for :PARAM (and any other parameter the caller sets on fdq).
  TCadeiaCadastro(db::Connection& connection, std::string sql, std::string tabela, std::vector<std::string> chave);
  TCadeiaCadastro(const TCadeiaCadastro&) = delete;
  TCadeiaCadastro& operator=(const TCadeiaCadastro&) = delete;

  db::Query fdq;
  db::ClientDataSet cds;
  ui::TDataSource ds;

  // Sets PARAM to `param` and (re)loads the client dataset; other parameters keep what the caller set
  // on fdq. Throws db::EDatabaseError.
  void Abre(const Variant& param);
  // Writes the inserted, modified and deleted rows to the table in one transaction and commits it;
  // on failure nothing is written, the changes stay for another try and db::EDatabaseError names the
  // table and the row's key.
  void Aplica();
  const std::string& Tabela() const noexcept { return m_tabela; }
  // Fields the client dataset shows but the table does not keep: each replaces the query column of
  // its name (or is added) and is never written back. The screen or the module fills them.
  void Calculados(std::vector<db::TFieldDef> campos);

protected:
  db::Connection& m_connection;
  std::vector<db::TFieldDef> m_calculados;
  std::string m_tabela;
  std::vector<std::string> m_chave;
};

// A read-only list (a query with a data source): the rows are copied into fdq... on Abre.
class TListaCadastro {
public:
  TListaCadastro(db::Connection& connection, std::string sql);
  TListaCadastro(const TListaCadastro&) = delete;
  TListaCadastro& operator=(const TListaCadastro&) = delete;

  db::Query fdq;
  db::ClientDataSet cds;
  ui::TDataSource ds;

  // Loads the rows again with the parameters the caller set on fdq. Throws db::EDatabaseError.
  void Abre();
};

// The registers data module.
class TdmCadastros : public TStartupModule {
public:
  // Works on the working connection of `dm`, which must outlive the module. Opens nothing. Its name
  // is "dmCadastros".
  explicit TdmCadastros(TdmConnection& dm);
  TdmCadastros(const TdmCadastros&) = delete;
  TdmCadastros& operator=(const TdmCadastros&) = delete;

  // The people register: active sales plans except plan 1, the sellers, an employee's bonus ranges.
  TListaCadastro PlanoVenda;
  TListaCadastro Vendedor;
  TCadeiaCadastro Bonus;
  // The product register.
  TCadeiaCadastro Similar;
  TCadeiaCadastro Grade;
  TListaCadastro GradeConsulta;  // the grid's variants with their stock (needs BUSCA_PRODUTOS)
  TCadeiaCadastro Pacote;
  TCadeiaCadastro Formula;
  TCadeiaCadastro Lote;
  TListaCadastro ConsultaProdutoControle;  // parameters PRODUTO and EMPRESA
  TCadeiaCadastro CodigosProduto;
  TListaCadastro Estoque;  // parameters PARAM_IDLOCALESTOQUE and PARAM
  TCadeiaCadastro IBSCBS;  // parameters PARAM (product) and EMPRESA; see AbreIBSCBS
  // The stock adjustment.
  TCadeiaCadastro CadAjuste;
  TCadeiaCadastro CadAjusteItens;  // text parameter

  // The program's component names for the same objects.
  db::Query& fdqPlanoVenda = PlanoVenda.fdq;
  ui::TDataSource& dsPlanoVenda = PlanoVenda.ds;
  db::Query& fdqVendedor = Vendedor.fdq;
  ui::TDataSource& dsVendedor = Vendedor.ds;
  db::ClientDataSet& cdsBonus = Bonus.cds;
  ui::TDataSource& dsBonus = Bonus.ds;
  db::ClientDataSet& cdsSimilar = Similar.cds;
  db::ClientDataSet& cdsGrade = Grade.cds;
  db::ClientDataSet& cdsPacote = Pacote.cds;
  db::ClientDataSet& cdsFormula = Formula.cds;
  db::ClientDataSet& cdsLote = Lote.cds;
  db::ClientDataSet& cdsCodigosProduto = CodigosProduto.cds;
  db::ClientDataSet& cdsIBSCBS = IBSCBS.cds;
  db::ClientDataSet& cdsCadAjuste = CadAjuste.cds;
  db::ClientDataSet& cdsCadAjusteItens = CadAjusteItens.cds;

  // Loads a product's IBS/CBS classifications of company `empresa` into cdsIBSCBS with the shown
  // fields CST (the classification code's first three characters), CCLASS (the code), DESCRICAO (the
  // classification's description) and DFE (the document kind's code, " - " and its description),
  // kept again whenever ID_CCLASS_TRIB or ID_TIPO_DFE changes; those four are never written back.
  // An id that matches nothing leaves its shown fields empty (DFE " - "). Throws db::EDatabaseError.
  void AbreIBSCBS(int produto, int empresa);

  // Loads a package product's contents into cdsPacote with the change events that keep quantity x
  // unit value = total value (see PacoteAlterado); IDPRODUTOPRODUTO and DESCRICAO are read-only.
  void AbrePacote(int produto);

  // While set, the package change events do nothing (one of them is writing).
  bool FDisableChangeEvents = false;

private:
  void LigaPacote();
  void LigaIBSCBS();
  void CalculaIBSCBS();
  void PacoteAlterado(const std::string& campo);

  db::Connection& m_connection;
  bool m_calculandoIBSCBS = false;
};
