#pragma once
// The counter's payment dialog on screen (TfrmFechaPDV, "EFETUE O PAGAMENTO"): the operation list,
// the value and the payment rows on the left with the instalments of the sale plan; the seller,
// delivery person, model, discount, fees, couvert, totals, change and the split of the bill on the
// right; the tab "F2 - Observação e Outros "; "Confirmar [F12]" and "Cancelar [ESC]". Keyboard
// first: the form sees every key before its controls. The rules are TfrmFechaPDVLogic's; this form
// builds the widgets, maps the keys and copies between the widgets and the logic.

#include "sales/counter/uFechaPDVLogic.h"

#include "platform/ui/Form.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class QComboBox;
class QDateEdit;
class QListWidget;
class QModelIndex;
class QPlainTextEdit;

namespace ui {
class TBitBtn;
class TDataSource;
class TDBGrid;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TRadioGroup;
class TTabSheet;
}  // namespace ui

class TfrmFechaPDV : public ui::TForm {
public:
  // The payment of the sale `pdv` holds; `pdv` must outlive the dialog. The opener sets the seller,
  // the observation, the model and GravaDireto through Logic() before showing it.
  TfrmFechaPDV(QWidget* owner, TfrmPDVLogic& pdv);
  ~TfrmFechaPDV() override;

  TfrmFechaPDVLogic& Logic() noexcept { return m_logic; }

  void ReportaErro(const std::exception& e) noexcept override;

protected:
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  // A click on the discount field reaches it even while it is disabled.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CriaEsquerda(QWidget* pai);
  void CriaDireita(QWidget* pai);
  void CriaOutros(QWidget* pai);
  // Copies the logic's state onto the widgets, and the widgets' texts into the logic.
  void Mostra();
  void Le();
  // Runs `acao` with the widgets read before and shown after, the focus where the logic asks.
  void Executa(const std::function<void()>& acao);
  void Confirmar();
  void Sair();
  // Closes a value being typed over an instalment, handing it on when `grava`, then applies it.
  void FechaEdicaoParcela(bool grava);
  // Shows the due date's picker for the instalment of `i` when `i` is on the due-date column, and
  // hides it otherwise.
  void MostraDataParcela(const QModelIndex& i);
  // Applies the instalment value the grid handed on, when one is waiting.
  void AplicaParcelaDigitada();
  void PreencheListas();

  TfrmFechaPDVLogic m_logic;
  std::unique_ptr<ui::TDataSource> dsOperacao, dsFatura;
  bool m_mostrando = false;
  bool m_podeFechar = false;
  // The instalment value the grid handed on (RecNo and text), applied once its editor has closed.
  std::optional<std::pair<int, std::string>> m_parcelaDigitada;

  ui::TPageControl* pcPrincipal = nullptr;
  ui::TTabSheet* tsPagamento = nullptr;
  ui::TTabSheet* tsOutros = nullptr;
  QListWidget* dblbOperacoes = nullptr;
  ui::TEdit* edValorOP = nullptr;
  ui::TBitBtn* btnAddMulti = nullptr;
  ui::TBitBtn* btnRemoveOperacao = nullptr;
  ui::TDBGrid* dbgOperacoes = nullptr;
  ui::TGroupBox* gbParcelas = nullptr;
  QComboBox* cbParcelas = nullptr;
  ui::TDBGrid* dbgParcelas = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  QComboBox* dblcVendedor = nullptr;
  QComboBox* dblcEntregador = nullptr;
  ui::TLabel* lbEntregador = nullptr;
  QComboBox* cbModelo2 = nullptr;
  ui::TRadioGroup* rgDesconto = nullptr;
  ui::TEdit* edDesconto = nullptr;
  ui::TEdit* edEntrega = nullptr;
  ui::TEdit* edServico = nullptr;
  ui::TLabel* lbServico = nullptr;
  ui::TLabel* lbCouvert = nullptr;
  ui::TEdit* edCouvert = nullptr;
  ui::TEdit* edQtdeCouvert = nullptr;
  ui::TEdit* edValorUnitCouvert = nullptr;
  ui::TEdit* edTotal = nullptr;
  ui::TEdit* edTroco = nullptr;
  ui::TEdit* edLiquidoTotal = nullptr;
  ui::TLabel* lbBaseDesconto = nullptr;
  ui::TGroupBox* GroupBox1 = nullptr;
  ui::TEdit* edDivComQtde = nullptr;
  ui::TEdit* edDivComVLUN = nullptr;
  ui::TEdit* edDivComVLTOTAL = nullptr;
  ui::TBitBtn* btnDividirTotais = nullptr;
  QPlainTextEdit* dbmmObservacao = nullptr;
  ui::TEdit* dbedRequisitante = nullptr;
  QPlainTextEdit* dbmmLocalEntrega = nullptr;
  ui::TEdit* dbedPlaca = nullptr;
  ui::TEdit* dbedKM = nullptr;
  QComboBox* dblcRepresentante = nullptr;
  ui::TRadioGroup* rgEntrega = nullptr;
  ui::TBitBtn* btnAddObs = nullptr;
  ui::TBitBtn* btnGravar = nullptr;
  ui::TBitBtn* btnSair = nullptr;
};

// The dialog while it is open (the program's global form variable); cleared when it is released.
extern TfrmFechaPDV* frmFechaPDV;

// Opens the payment of the sale `pdv` as the counter does: the dialog created over the sale (it
// takes the sale's seller, observation and model), GravaDireto set, the card-brand dialog on the
// counter's connection and `validaVenda` as the sale's validation (unset: it passes); shown modally
// and released. Returns its modal result: 1 (OK) when the sale is to be recorded.
int MostraFechaPDV(QWidget* owner, TfrmPDVLogic& pdv, bool gravaDireto, std::function<bool()> validaVenda = {});
