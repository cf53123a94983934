#pragma once
// The product register's rules without a screen (TfrmProdutos): one register for products ("P"),
// services ("S") and fuels ("C") and the product picker of the document screens. It shapes the form
// from the company's and the user's switches (the list's columns, the side panels, the tabs of the
// record, the rights of register 5, 6 or 7), searches the list as the user types, in the simple or
// the detailed way, sorts by a title and keeps the order in morvconfig.ini, colours the rows, starts
// a new product with the company's defaults and hands a picked product back to its caller.

#include "uCalculaPrecos.h"
#include "uProdutosPesquisa.h"
#include "uProdutosSeleciona.h"
#include "uProdutosTipos.h"

#include "registers/uCadastroLogic.h"

#include "core/uConversoes.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TSenhaConfiguracao;

// What the register needs from the program around it.
struct TProdutosSetup {
  TdmConnection* dm = nullptr;              // required
  IMensagem* Mensagem = nullptr;            // required
  IRelatorioCadastro* Relatorio = nullptr;  // required
  db::ClientDataSet* Config = nullptr;      // the company's configuration row (fdqConfig); null: all 0
  int Usuario = 0;                          // the logged user's USUARIOS.CODIGO
  int IDFuncionario = 0;                    // the logged employee's person (USUARIOS.IDPESSOA)
  int Empresa = 0;
  int LocalEstoque = 0;                     // the workstation's stock location
  bool Industria = false;                   // the company's EMPRESA.INDUSTRIA is 1
  // morvconfig.ini; "" is the program's (MorvConfigPath()).
  std::string CaminhoIni;
  // The configuration access code of the hidden options; null opens nothing.
  TSenhaConfiguracao* Senha = nullptr;
  // Makes the similar-products form a grade parent goes through; unset: "Erro ao buscar similares".
  std::function<std::unique_ptr<IFormSimilares>()> CriaSimilares;
  // The screen's width in pixels (the photo panel is a share of it).
  // Closes the wait notice a sort shows; unset: the next dialog replaces it.
  std::function<void()> FechaMensagem;
  int LarguraTela = 1366;
  bool VersaoProducao = true;
};

// The form as the configuration shapes it (MontaTela, AbreTela, ConfigUser): controls by component
// name, shown or hidden, enabled or not.
struct TTelaProdutos {
  std::string Caption;
  std::set<std::string> ColunasOcultas;  // columns of the list not shown
  std::map<std::string, bool> Visivel;   // controls, groups, buttons and tabs by component name
  std::map<std::string, bool> Habilitado;
  std::string CaptionSubProdutos = "Sub-Produtos e Detalhes";
  int TipoBusca = 0;       // rgTipo: 0 "Simples", 1 "Detalhada"
  int LarguraFoto = 0;     // 0 keeps the designed width
  int AlturaSimilar = 0, AlturaLote = 0, AlturaGrade = 0;
  int AtrasoPesquisa = 1000;
};

// A colour of the list's row font, with the selected row's own background.
struct TCorLinha {
  TCor Fonte{TTipoCor::ctTextoJanela, 0};
  bool Selecionada = false;  // yellow background
};

class TfrmProdutosLogic : public TfrmCadastroLogic {
public:
  // The register of kind `tipoProduto` ("P", "S" or "C": rights of register 5, 6 or 7) opened by
  // `tipoRetorno`. Throws Exception when dm, Mensagem or Relatorio is missing.
  TfrmProdutosLogic(const TProdutosSetup& setup, std::string tipoProduto,
                    produtos::TTipoRetorno tipoRetorno = produtos::TTipoRetorno::trpNenhum,
                    produtos::TTipoBusca tipoBusca = produtos::TTipoBusca::tbproNenhum);
  ~TfrmProdutosLogic() override;

  // --- The form's state (the caller sets the opening fields before showing it) --------------------
  const std::string TipoProduto;
  const produtos::TTipoRetorno TipoRetorno;
  const produtos::TTipoBusca TipoBusca;
  bool VemNota = false;
  int IDProduto = 0;
  bool VarPodePesquisar = true;
  std::string VarColuna, VarColunaOrdem;
  std::string DescProduto;
  int varNCMExpirado = 0;
  bool DigitandoAplicacao = false;
  // The detailed filters and the reservation period as the search panel holds them (Texto, Order
  // and TipoOrder are set by Pesquisa).
  TFiltroProdutos Filtro;
  // The list (fdqProdutos) and the edited product (cdsCadProdutos) are the pattern's datasets.
  db::ClientDataSet& fdqProdutos = cdsPesquisa;
  db::ClientDataSet& cdsCadProdutos = cdsCad;
  // The logged employee's USUARIOS row (fdqConfigUser).
  db::ClientDataSet fdqConfigUser;
  // The statement of the last search without its row limit (the listing report).
  std::string SqlForReport;

  // --- Shaping the form ---------------------------------------------------------------------------
  // Builds the list panel's state: rights, the picker's groups, the shaping of MontaTela; the list is
  // filled by the form (PesquisaAbertura) unless the settings say not to.
  void AbreTela() override;
  // Shapes the form for kind `tipoTela` and the switches; reads the order kept in morvconfig.ini.
  void MontaTela(const std::string& tipoTela);
  // The optional tabs of a product being added or altered (products only).
  void AplicarConfiguracaoCadProdutos();
  const TTelaProdutos& TelaProdutos() const noexcept { return m_tela; }
  // True when the list is filled at opening (DESATIVA_PESQUISA_PROD_IN / _OUT of CAD_PRODUTO).
  bool PesquisaNaAbertura() const;
  // Grade children are left out of the list.
  bool NaoExibeItensGrade() const;
  using TfrmCadastroLogic::Pesquisa;
  bool ModoSelecao() const override { return TipoRetorno != produtos::TTipoRetorno::trpNenhum; }

  // --- The list -----------------------------------------------------------------------------------
  // Searches `texto` with the order `order`/`tipoOrder`; `abreTela` lets the row limit of
  // morvconfig.ini apply. Only while VarPodePesquisar; a failure shows "Não foi possível enviar a
  // solicitação!" with its text.
  void Pesquisa(const std::string& texto, const std::string& order, const std::string& tipoOrder, bool abreTela);
  // A click on the title of column `coluna`: the new order, the search again and the order kept in
  // section TELA of morvconfig.ini.
  void OrdenaPorTitulo(const std::string& coluna);
  // The font colour of row `recNo` of the list (`selecionada` the current one).
  TCorLinha CorLinha(int recNo, bool selecionada, TDateTime hoje) const;
  // Row colours are off (no morvconfig.ini, or DESATIVA_ONDRAW_GRID_PEQUISA).
  bool SemCoresNaLista() const;
  // The display format of the list's prices and of its stocks (PROD_CASASPRECO, PROD_CASASESTOQUE).
  std::string FormatoPreco() const;
  std::string FormatoEstoque() const;

  // --- The picker -----------------------------------------------------------------------------------
  // The screen a pick goes to (required in picker mode).
  IRecebeProduto* Chamador = nullptr;
  // Hands the current row to the caller; true when the form must close.
  bool Seleciona() override;

  // --- The record -----------------------------------------------------------------------------------
  // The item-type code of TIPOPRODUTO and the index of its combo, either way ("99" <-> "11",
  // "07" <-> "7", "10" stays).
  static std::string BuscaTipo(const std::string& tipo);
  // The prices of the edited product in the register's rules (loaded with the row).
  TCalculaPrecos& Precos() noexcept { return *m_precos; }
  // Writes the price rules' values back into the edited row.
  void GuardaPrecos();
  // The average-cost gate: true when `codigo` is the configuration access code; otherwise "Senha
  // errada!". A cancelled box does not call it.
  bool Gerencial1Click(const std::string& codigo);

  // The company's configuration value of `coluna` (0 when missing).
  int Config(const char* coluna) const;
  // The logged user's USUARIOS value of `coluna` (0 when missing).
  int Usuario(const char* coluna) const;

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  void AposAltera() override;
  void AntesGrava() override;

private:
  std::string CaminhoIni() const;
  void CarregaPrecos();

  TProdutosSetup m_s;
  TTelaProdutos m_tela;
  std::unique_ptr<TCalculaPrecos> m_precos;
  std::string m_order, m_tipoOrder;
  bool m_abreTela = false;
};
