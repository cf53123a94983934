#pragma once
// The product register's rules without a screen (TfrmProdutos): one register for products ("P"),
// services ("S") and fuels ("C") and the product picker of the document screens. It shapes the form
// from the company's and the user's switches (the list's columns, the side panels, the tabs of the
// record, the rights of register 5, 6 or 7), searches the list as the user types, in the simple or
// the detailed way, sorts by a title and keeps the order in morvconfig.ini, colours the rows, starts
// a new product with the company's defaults and hands a picked product back to its caller.

#include "registers/products/uCalculaPrecos.h"
#include "registers/products/uProdutosPesquisa.h"
#include "registers/products/uProdutosSeleciona.h"
#include "registers/products/uProdutosTipos.h"

#include "registers/uCadastroLogic.h"

#include "core/routines/uConversoes.h"
#include "core/routines/uDatabaseRoutines.h"

#include "platform/db/Transaction.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TSenhaConfiguracao;
class TdmCadastros;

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
  // The child rows' datasets (similar, grade, package, formula, lots, codes, IBS/CBS); null: the
  // register makes its own on the same connection.
  TdmCadastros* Cadastros = nullptr;
  // The supervisor check of a special right (72 activation, 99 stock adjustment); unset: refused.
  std::function<bool(int codigo)> VerificaPermissaoEspecial;
  // The copy of a saved person (0 none) and product to the synchronised bases, after the commit;
  // unset: nothing to copy. Throws what the copy throws.
  std::function<void(int pessoa, int produto)> ReplicaCadastroBancos;
  // Groups the product's lots of the same number before they are written, in the save's
  // transaction; unset: the lots are written as edited.
  std::function<void(db::Transaction& t, int produto)> AgruparLotes;
  // Makes a save permanent; unset: t.Commit(). A test's fault-injecting commit throws here.
  std::function<void(db::TTransactionScope& t)> Confirma;
  // The chooser among several CEST codes of one NCM; unset: the first.
  TEscolheCEST EscolheCEST;
  // The folder of the product pictures (with its separator at the end).
  std::string PastaFotos;
};

// A price-list item removed while the product was edited.
struct TDELPROLISTAPRECO {
  int IDLISTA = 0;
  int IDPRODUTO = 0;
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

  // --- Store, copy, delete and deactivation ------------------------------------------------------------
  // The child rows' datasets the save writes with the product.
  TdmCadastros& Cadastros() noexcept { return *m_cadastros; }
  // The price lists of the edited product (ID, DESCRICAO, IDPRODUTO, PRODUTO, VALOR, PERCENTUAL).
  db::ClientDataSet cdsLISTAPRECO;
  // The price-list items removed during the edit (deleted by the save).
  std::vector<TDELPROLISTAPRECO> DelProdListaPreco;
  // Adds price list `id` named `descricao` to the edited product (value and percentage 0), unless
  // it is there already.
  void AdicionaListaPreco(int id, const std::string& descricao);
  // Removes the current price-list row and keeps it for the save to delete.
  void RemoveListaPreco();
  // The codes of similar products removed during the edit (their links go on save).
  std::vector<int> DeletarProdSimilar;
  // The text of the "ESTOQUE :" box of a new product (the stock the save adjusts it to).
  std::string EstoqueInicial;
  // The picture: the target path the save copies to (the folder while inserting) and the chosen file.
  std::string varPathFOTOSTR, varOrigemFOTOSTR;

  // The product's description as the record was opened (a new record: none).
  const std::string& DescricaoAberta() const noexcept { return m_descricaoAberta; }
  // True when product `IDProduto` may be deleted: it is no grade parent with children. Otherwise,
  // and on a database error, says why ("Não foi possível enviar a solicitação!") and gives false.
  bool ValidaDelete(int IDProduto);
  // Deletes the listed product after the question, when ValidaDelete allows it.
  void Deleta() override;
  // A plain copy of product `IDClone` (Clonar [F11]): a new record with its values, CLONE 1 and no
  // child rows, left in insertion. Nothing when the product does not exist.
  void ClonaProduto(int IDClone);
  // The grade copy of product `IDClone` written in `t` as a child of the grade: its values with
  // GRADE_FILHO 1, the description `descricao` - `cor` - `tamanho` (each only when given), colour,
  // size and bar code `barras`. Returns the new child's code. Throws db::EDatabaseError.
  int ClonaProdutoGrade(db::Transaction& t, int IDClone, const std::string& descricao, const std::string& cor,
                        const std::string& tamanho, const std::string& barras);
  // The list's pop-up items: deactivation (with a stock adjustment to 0 when it has stock) and
  // activation, each behind special right 72.
  void Desativar1Click();
  void Ativar1Click();
  void AtivaDesativa(int estado) override;
  // Stores the product and copies it to the synchronised bases. After a new product the list is to
  // be searched by its description (FiltroAposGravar) and stand on IDProduto.
  void imGravarClick() override;
  std::string FiltroAposGravar;

  // The company's configuration value of `coluna` (0 when missing).
  int Config(const char* coluna) const;
  // The logged user's USUARIOS value of `coluna` (0 when missing).
  int Usuario(const char* coluna) const;

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AntesNovo() override;
  void Padroes() override;
  void AposAltera() override;
  void AntesGrava() override;
  std::optional<TFalhaValidacao> Checa() override;
  void Aplica() override;
  std::string MensagemGravado(bool novo) const override;

private:
  std::string CaminhoIni() const;
  void CarregaPrecos();
  // The description of code `codigo` in `tabela` (the lookup beside a code box): "" when none.
  std::string DescricaoDe(const char* sql, const Variant& codigo);
  std::optional<TFalhaValidacao> ChecaCampos();
  void Normaliza();
  void AbreFilhos(int codigo);
  void AbreListaPreco(int codigo);
  // Writes PRODUTOS (inserting with RETURNING) and gives the stored code.
  int GravaProduto(db::Transaction& t, bool novo);
  void GravaFilhos(db::Transaction& t, int codigo, bool novo);
  void GravaListaPreco(db::Transaction& t, int codigo);
  // Copies the chosen picture for product `codigo`: the new FOTOSTR, or nothing when it failed (said).
  std::optional<std::string> CopiaFoto(int codigo, bool novo);

  std::unique_ptr<TdmCadastros> m_cadastrosProprio;
  TdmCadastros* m_cadastros = nullptr;
  std::string m_descricaoAberta;
  bool m_gravandoNovo = false;
  int m_codigoGravado = 0;

  TProdutosSetup m_s;
  TTelaProdutos m_tela;
  std::unique_ptr<TCalculaPrecos> m_precos;
  std::string m_order, m_tipoOrder;
  bool m_abreTela = false;
};
