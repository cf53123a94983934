#pragma once
// The stand-alone PIX charge on screen (TfrmPix, "Cobrança PIX"): the amount, a description and the
// payer (picked in the people register, "CLIENTE DIVERSO" when none), charged with "Gerar PIX [F2]"
// and shown on the QR screen; with several accounts the key chosen for the charge is shown with its
// bank and company. Rules in TfrmPixLogic.

#include "registers/uPixLogic.h"

#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmPix : public ui::TForm {
public:
  // The charge on `dm` and `psp` into `dados`; `escolhePagador` opens the people register's picker,
  // which fills PixPagadorCodigo and PixPagadorNome (unset: no payer can be picked); `mostraQR` and
  // `escolheConta` as TfrmPixLogic (unset `mostraQR`: the QR screen TfrmQRCODE with origin "AVULSO").
  TfrmPix(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, std::function<void()> escolhePagador = {},
          TfrmPixLogic::TMostraQRCode mostraQR = {}, TfrmPixLogic::TEscolheConta escolheConta = {},
          QWidget* owner = nullptr);

  TfrmPixLogic& Logic() noexcept { return m_logic; }
  // Shows the PIX key the key search chose: its writes into edChavePix, lbBanco, lbNomeRazao and
  // lbCPFCNPJ (the other writes are the charge record's).
  void MostraChavePix(const std::vector<TEscrita>& escritas);

protected:
  void FormShow() override;
  void ReportaErro(const std::exception& e) noexcept override;

private:
  void btnGerarClick();
  void MostraPagador();

  TdmConnection& m_dm;
  TfrmPixLogic m_logic;
  std::function<void()> m_escolhePagador;
  QLineEdit* edValor = nullptr;
  QLineEdit* edDescricao = nullptr;
  QLineEdit* edPessoa = nullptr;
  QLineEdit* edChavePix = nullptr;
  QPushButton* btnPessoa = nullptr;
  QPushButton* btnGerar = nullptr;
};
