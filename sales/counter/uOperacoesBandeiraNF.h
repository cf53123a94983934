#pragma once
// The card-brand dialog on screen (TfrmOperacoesBandeiraNF, "Dados do Recebimento em Cartão
// Débito/Crédito"): the number of card instalments and the brands of the payment operation that
// cover it. The rules are TfrmOperacoesBandeiraNFLogic's.

#include "sales/counter/uFechaPDVLogic.h"
#include "sales/counter/uOperacoesBandeiraNFLogic.h"

#include "platform/ui/Form.h"

class QComboBox;
namespace ui {
class TBitBtn;
class TEdit;
class TGroupBox;
class TLabel;
}  // namespace ui

class TfrmOperacoesBandeiraNF : public ui::TForm {
public:
  // Over the brands of `Logic().Operacao` read on `conexao` (in `transacao` when given).
  TfrmOperacoesBandeiraNF(QWidget* owner, db::Connection& conexao, db::Transaction* transacao, IMensagem* mensagem);
  ~TfrmOperacoesBandeiraNF() override;

  TfrmOperacoesBandeiraNFLogic& Logic() noexcept { return m_logic; }
  void ReportaErro(const std::exception& e) noexcept override;

protected:
  void FormShow() override;

private:
  void Mostra();

  TfrmOperacoesBandeiraNFLogic m_logic;
  IMensagem* m_mensagem;
  bool m_mostrando = false;
  ui::TGroupBox* gbBandeira = nullptr;
  QComboBox* cbBandeiras = nullptr;
  ui::TEdit* edParcelas = nullptr;
  ui::TLabel* lbAviso = nullptr;
  ui::TBitBtn* btnConfirma = nullptr;
};

// Shows the dialog modally for operation `operacao` and returns the choice (ID 0: nothing chosen).
TBandeiraEscolhida EscolheBandeiraNF(QWidget* owner, db::Connection& conexao, db::Transaction* transacao,
                                     IMensagem* mensagem, int operacao);
