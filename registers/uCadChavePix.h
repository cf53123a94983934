#pragma once
// The PIX account register on screen (TfrmCadChavePix, "Cadastro de Chaves PIX"): the provider, the
// key with its kind shown as it is typed, the bank account, the receiver with its postal-code lookup,
// the QR code's validity and the provider's credentials. Rules in TfrmCadChavePixLogic.

#include "registers/uCadChavePixLogic.h"
#include "registers/uCadastro.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {
class TDBEdit;
} // namespace ui

class TfrmCadChavePix : public TfrmCadastro {
public:
  // The register as `tela` sets it up; `cep` looks the receiver's postal code up (may be null) and
  // `segredos` keeps the providers' secrets.
  TfrmCadChavePix(QWidget* owner, const TCadastroTela& tela, TREVuCEP* cep, crypto::TSecretStore& segredos);

  TfrmCadChavePixLogic& Chaves() const noexcept { return m_chaves; }

protected:
  void MostraCampos() override;
  void LeCampos() override;
  QWidget* PrimeiroCampo() const override;
  QWidget* ControleDoCampo(const std::string& campo) const override;

private:
  void MostraCredenciais();

  TfrmCadChavePixLogic& m_chaves;
  QComboBox* cbPSP = nullptr;
  ui::TDBEdit* dbeChavePix = nullptr;
  QLabel* lbTipoChave = nullptr;
  QComboBox* cbBanco = nullptr;
  ui::TDBEdit* dbeNomeRecebedor = nullptr;
  ui::TDBEdit* dbeCEPRecebedor = nullptr;
  ui::TDBEdit* dbeCidadeRecebedor = nullptr;
  ui::TDBEdit* dbeUFRecebedor = nullptr;
  ui::TDBEdit* dbeDuracaoPix = nullptr;
  QLineEdit* edClientID = nullptr;
  QLineEdit* edClientSecret = nullptr;
  QLineEdit* edArqChavePrivada = nullptr;
  QLineEdit* edArqCertificado = nullptr;
  QLineEdit* edAccessToken = nullptr;
};
