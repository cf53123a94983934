#pragma once
// The tax-rule register on screen (TfrmTributacao, "Cadastro de Tributacao"): the register form
// with the rule's header, the six steps of the item editor one at a time, the item grid and the
// items' print. Rules in TfrmTributacaoLogic.

#include "registers/uCadastro.h"
#include "registers/uTributacaoLogic.h"

#include "registers/search/uBuscas.h"

#include <functional>

class QComboBox;
class QCheckBox;
class QStackedWidget;

namespace ui {
class TDBEdit;
} // namespace ui

class TfrmTributacao : public TfrmCadastro {
public:
  // `buscas` is what the person search is opened with (its dm and Mensagem are taken from `tela`
  // when unset).
  TfrmTributacao(QWidget* owner, const TCadastroTela& tela, TBuscasTela buscas = {});
  ~TfrmTributacao() override;

  TfrmTributacaoLogic& Tributacao() const noexcept { return m_trib; }
  // Opens the person search; the test replaces it to pick without a second window.
  std::function<void()> BuscaPessoa;

protected:
  void MostraCampos() override;
  void LeCampos() override;
  void MostraEstadoRegistro() override;
  QWidget* PrimeiroCampo() const override;
  QWidget* ControleDoCampo(const std::string& campo) const override;

private:
  QWidget* ConstroiCabecalho();
  QWidget* ConstroiEditor();
  void LeEditor();
  void MostraEditor();
  void Regras();
  void VaiPasso(int passo);
  void SalvaItem();
  void Pessoa();

  TfrmTributacaoLogic& m_trib;
  TBuscasTela m_buscas;
  ui::TDataSource dsItens;
  bool m_mostrando = false;

  ui::TDBEdit* dbedDescricao = nullptr;
  QComboBox* cbCST = nullptr;
  QComboBox* cbCSON = nullptr;
  QComboBox* cbOrigemInicial = nullptr;
  ui::TBitBtn* btnDelItens = nullptr;
  ui::TBitBtn* btnDetalhamento = nullptr;
  QStackedWidget* pcItens = nullptr;
  std::vector<QWidget*> m_passos;  // pnT01, pnT01_5, pnT02, pnT03, pnT04, pnT05
  ui::TDBGrid* dbgTributacao = nullptr;

  QComboBox *cbUF = nullptr, *cbCSTItens = nullptr, *cbCSONItens = nullptr, *cbOrigem = nullptr, *cbDifal = nullptr;
  ui::TLabel* lbNomePessoa = nullptr;
  QComboBox *cbPFPJ = nullptr, *cbContribuinte = nullptr, *cbConsumidor = nullptr, *cbContribuinteIPI = nullptr,
            *cbIsento = nullptr, *cbSuframa = nullptr, *cbRegime = nullptr;
  QComboBox *cbModBCICMS = nullptr, *cbModBCST = nullptr;
  ui::TLabel *lbPautaICMS = nullptr, *lbPautaICMSST = nullptr;
  ui::TEdit *dbedPautaICMS = nullptr, *dbedPautaICMSST = nullptr, *dbedAliquotaICMS = nullptr,
            *dbedAliquotaICMSST = nullptr, *dbedReducaoICMS = nullptr, *dbedCargaTributaria = nullptr;
  ui::TEdit *edPercentualDestino = nullptr, *edPercentualFundo = nullptr, *edBaseUF = nullptr, *edBaseFundo = nullptr;
  ui::TDBEdit* dbedCodigoBeneficio = nullptr;
  QComboBox *cbCSTIPIEntrada = nullptr, *cbCSTIPISaida = nullptr;
  ui::TEdit *dbedAliquotaIPIEntrada = nullptr, *dbedAliquotaIPISaida = nullptr, *edEnquadramentoIPI = nullptr;
  QComboBox *cbCSTFederaisEntrada = nullptr, *cbCSTFederaisSaida = nullptr;
  ui::TEdit *dbedPautaFederaisEntrada = nullptr, *dbedPautaFederaisSaida = nullptr, *dbedAliquotaPISEntrada = nullptr,
            *dbedAliquotaPISSaida = nullptr, *dbedAliquotaCofinsEntrada = nullptr, *dbedAliquotaCofinsSaida = nullptr;
  QCheckBox* cbPisCofins = nullptr;
  ui::TEdit *dbedCalcBCICMS = nullptr, *dbedCalcValorICMS = nullptr, *dbedCalcBCICMSST = nullptr,
            *dbedCalcValorICMSST = nullptr, *dbedCalcValorBaseIPI = nullptr;
};

// Opens the tax-rule register as the menu does: creates it, shows it modally and releases it.
// Returns the modal result. Throws what the form's creation throws.
int MostraTributacao(QWidget* owner, const TCadastroTela& tela, TBuscasTela buscas = {});
