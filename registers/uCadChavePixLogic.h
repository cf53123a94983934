#pragma once
// The PIX account register's rules (TfrmCadChavePix) on the register pattern: the company's PIX
// accounts (BANCO_PIX) with the key, whose kind is found as it is typed, the provider chosen from
// its list, the bank account, the receiver (filled from its postal code by the postal-code
// component) and the provider's credentials, which are kept with the account in one transaction and
// whose secrets (client secret, access token) are stored encrypted.

#include "registers/uCadastroLogic.h"

#include "core/lookups/REVuCEP.h"

#include "platform/crypto/SecretStore.h"

#include <string>
#include <vector>

// The providers in the order of BANCO_PIX.TIPOPSP (0 none).
const std::vector<std::string>& ListaPSPPix();
// The key kinds in the order of BANCO_PIX.TIPOCHAVE.
const std::vector<std::string>& ListaTiposChavePix();

class TfrmCadChavePixLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic on table BANCO_PIX of company `empresa`; `cep` looks postal codes up
  // (may be null: the button then does nothing), `segredos` encrypts the secrets. All must outlive
  // the object.
  TfrmCadChavePixLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                       int empresa, TREVuCEP* cep, crypto::TSecretStore& segredos);

  // The provider's credentials as typed (the secrets in the clear while on screen).
  struct TCredenciais {
    std::string ClientID, ClientSecret, ArqChavePrivada, ArqCertificado, AccessToken;
  };
  TCredenciais Credenciais;

  // The bank accounts of the company (cbBanco): "CODIGO - DESCRICAO", and their codes.
  std::vector<std::string> cbBanco;
  std::vector<int> CodigosBanco;

  // Each change of the key: TIPOCHAVE := TipoChavePix of it. Returns the kind.
  int dbeChavePixChange(const std::string& chave);
  // The provider chosen (TIPOPSP).
  void cbPSPChange(int indice);
  // The bank account chosen (IDBANCO and BANCONOME), -1 none.
  void cbBancoChange(int indice);
  int cbBancoIndex();
  // Which credentials the chosen provider takes: a certificate and client (Sicredi, PagSeguro), an
  // access token (Mercado Pago), or none.
  bool PedeCertificado();
  bool PedeToken();
  // The receiver's city and state from its postal code; a failed lookup is shown.
  void btnCEPClick();

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AntesNovo() override;
  void Padroes() override;
  void AposAltera() override;
  std::optional<TFalhaValidacao> Checa() override;
  // The account and its provider's credentials in one transaction.
  void Aplica() override;

private:
  int Tipo();
  TREVuCEP* m_cep;
  crypto::TSecretStore& m_segredos;
};
