#pragma once
// The product register on screen (TfrmProdutos, "Cadastro de Produtos"): the list panel with the
// search box, the simple and detailed searches, the list coloured by stock and the picker's select
// button; the record panel with the twelve tabs of a product, its prices worked out while the user
// types. The rules are TfrmProdutosLogic's; this form builds the widgets and mirrors its state.

#include "registers/products/uProdutosLogic.h"

#include "registers/uCadastro.h"

#include <memory>
#include <string>

enum class TTipoBusca;
enum class TTipoRetorno;

class QComboBox;
class QDateTimeEdit;
class QFormLayout;
class QGroupBox;

namespace ui {
class TDBCurrencyEdit;
class TDBEdit;
class TRadioGroup;
} // namespace ui

// What the product register needs beyond a register's screen.
struct TProdutosTela {
  TCadastroTela Cadastro;  // dm, Mensagem, Relatorio, Contexto (required as for every register)
  TProdutosSetup Setup;    // the company's row, the user, the location, the access code (dm, Mensagem
                           // and Relatorio are taken from Cadastro)
  // The generic search form's screen (F3 on the supplier filter); its dm and Mensagem default to
  // the register's.
  struct {
    db::ClientDataSet* Config = nullptr;
    int IDFuncionario = 0;
  } Buscas;
};

class TfrmProdutos : public TfrmCadastro {
public:
  // The register of kind `tipoProduto` ("P", "S", "C") opened by `tipoRetorno` (trpNenhum: the
  // register itself; a picker otherwise, whose pick goes to `chamador`).
  TfrmProdutos(QWidget* owner, const TProdutosTela& tela, const std::string& tipoProduto,
               produtos::TTipoRetorno tipoRetorno = produtos::TTipoRetorno::trpNenhum,
               produtos::TTipoBusca tipoBusca = produtos::TTipoBusca::tbproNenhum, IRecebeProduto* chamador = nullptr);
  ~TfrmProdutos() override;

  TfrmProdutosLogic& Produtos() noexcept { return m_produtos; }

  // A document screen's alteration of one product (VemNota): the list searched for `codigo`, the
  // product opened for alteration on the first tab. False when the list does not hold it (the
  // caller then does not show the form). Once shown, the form closes when the product is stored or
  // the alteration cancelled.
  bool AbreParaAlterar(int codigo);

protected:
  void FormShow() override;
  void Pesquisa() override;
  void PesquisaAbertura() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  bool ConfirmaAbandono() override;
  void MostraCampos() override;
  void LeCampos() override;
  void MostraEstadoRegistro() override;
  void AposGravar() override;
  QWidget* PrimeiroCampo() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ConstroiPesquisa();
  void ConstroiAbas();
  void ConstroiPrecos(QWidget* aba);
  void LigaPrecos();
  void PesquisaExtra();
  // The detailed filters and the reservation period into the logic's filter.
  void LeFiltros();
  void PesquisaFornecedor();
  void BuscaFornecedor();
  // The generic search of kind `busca` for `retorno`: what it chose goes into the edits it names;
  // the focus then goes to `foco`.
  void BuscaCadastro(::TTipoBusca busca, ::TTipoRetorno retorno, QWidget* foco);
  // The grouping boxes of the management tab (brand, group, sub-group), each a code with its
  // description beside, F3 searching it.
  void ConstroiAgrupadores(QWidget* aba, QFormLayout* f);
  // Every change of `codigo` shows the DESCRICAO of row ID of `tabela` in `nome` (empty when none).
  void LigaDescricao(ui::TEdit* codigo, ui::TEdit* nome, const char* tabela);
  // The NCM box of the tax tab: its eight digits look up the code in force, kept in the product's NCM.
  void PesquisaNCM();
  void MostraNCM();
  void AplicaTela();
  // A price edit left: false (and the focus kept) when its text is not a number.
  bool SaiPreco(ui::TDBCurrencyEdit* edit);
  // A price edit's column (Nenhum for another control).
  TCampoPreco CampoDoControle(const QWidget* w) const;
  void Gerencial();

  TfrmProdutosLogic& m_produtos;
  TProdutosTela m_telaProdutos;
  ui::TRadioGroup* rgTipo = nullptr;
  QGroupBox* gbPesquisaDetalhada = nullptr;
  QGroupBox* gbDataReserva = nullptr;
  ui::TEdit* edDescrilonga = nullptr;
  ui::TEdit* edLocal = nullptr;
  ui::TEdit* edGrupo = nullptr;
  ui::TEdit* edGrupoDescricao = nullptr;
  ui::TEdit* edSubGrupo = nullptr;
  ui::TEdit* edSubGrupoDescricao = nullptr;
  ui::TEdit* edMarca = nullptr;
  ui::TEdit* edMarcaDescricao = nullptr;
  ui::TEdit* edAplicacao = nullptr;
  QComboBox* cbTipo = nullptr;
  ui::TEdit* edCodNCM = nullptr;
  ui::TEdit* edBuscaCST = nullptr;
  ui::TEdit* edPesquisaFornecedor = nullptr;
  ui::TEdit* edPesquisaNomeFornecedor = nullptr;
  ui::TBitBtn* btnPesquisar = nullptr;
  QDateTimeEdit* dtIniLocacao = nullptr;
  QDateTimeEdit* dtFimLocacao = nullptr;
  QComboBox* cbTipoProduto = nullptr;
  QComboBox* cbLubrificante = nullptr;
  ui::TDBEdit* dbedDescricao = nullptr;
  ui::TEdit* edESTOQUE = nullptr;
  ui::TDBCurrencyEdit* dbedCustoMedio = nullptr;
  ui::TEdit* edCadMarca = nullptr;
  ui::TEdit* edCadMarcaDescricao = nullptr;
  ui::TEdit* edCadGrupo = nullptr;
  ui::TEdit* edCadGrupoDescricao = nullptr;
  ui::TEdit* edCadSubGrupo = nullptr;
  ui::TEdit* edCadSubGrupoDescricao = nullptr;
  ui::TEdit* edNCM = nullptr;
  ui::TEdit* edNCMDescri = nullptr;
  ui::TEdit* edTributacaoDescricao = nullptr;
  std::vector<std::pair<ui::TDBCurrencyEdit*, TCampoPreco>> m_precos;
  // The price edit a refused text sends the focus back to (until it has it again).
  QWidget* m_devolveFoco = nullptr;
};

// The register of kind `tipoProduto` ("P", "S" or "C") as the main menu opens it: the company's
// configuration row, the logged user's person and the company's first stock location read for it,
// the access code of the hidden options from morvconfig.ini. Shows it modally, releases it and
// returns its modal result; opened by `tipoRetorno` it is a picker whose pick goes to `chamador`.
// Throws what reading the settings throws.
int MostraProdutos(QWidget* owner, const TCadastroTela& tela, const std::string& tipoProduto,
                   produtos::TTipoRetorno tipoRetorno = produtos::TTipoRetorno::trpNenhum,
                   IRecebeProduto* chamador = nullptr);
