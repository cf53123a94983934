#pragma once
// The program's glue around the PIX charge component: the company's active PIX account found and
// loaded into the charge in progress (TDadosPIX), the component configured for the account's
// provider with its credentials, a static payload built without any provider, a dynamic charge and
// a refund through the provider, the stored status of a charge, its prints, and the kind of a typed
// PIX key.

#include "core/startup/uConnection.h"
#include "core/startup/uDataModules.h"

#include "platform/rtl/Currency.h"

#include <string>

class TRelatorio;

// The charge in progress.
struct TDadosPIX {
  std::string TXID;
  std::string ETEID;
  int TIPOCHAVEPIX = 0;
  std::string CHAVEPIX;
  int PSP = -1;
  std::string RECEBEDOR_NOME, RECEBEDOR_CEP, RECEBEDOR_CIDADE, RECEBEDOR_UF;
  std::string PAGADOR_NOME, PAGADOR_CPFCNPJ;
  std::string VALOR;  // in the program's number format ("10,5")
  int IDBANCO = -1;
  int DURACAO_PIX = 5;  // minutes a shown QR code stays payable
  int IDPIX = -1;
  int IDBANCO_PIX = -1;
  bool PIX_CANCELADO = false;
  bool PIX_APROVADO = false;
  bool QRCODE_DINAMICO = false;
  bool QRCODE_ESTATICO = false;
  std::string CNPJ, RAZAO, DESCRICAO, CIDADE, BANCO, DATA, HORA, IDPESSOA, NOMEPESSOA;
  std::string QRCODETXT;
  bool PDVNF = false;

  // Empties every text, sets PSP, IDBANCO, IDPIX and IDBANCO_PIX to -1, DURACAO_PIX to 5 and the
  // five flags to false.
  void Clear();
};

// The charge in progress of the whole program.
extern TDadosPIX DadosPIX;
// The payer of a stand-alone charge, as the people register's picker fills them.
extern std::string PixPagadorCodigo;
extern std::string PixPagadorNome;

// The kind of a typed PIX key: 0 invalid, 1 e-mail, 2 CPF, 3 CNPJ, 4 mobile phone ("+55" and 11
// digits), 5 random key (1 to 50 digits).
int TipoChavePix(const std::string& chave);
// The refund id of a received payment's end-to-end id: every "E" becomes "D".
std::string IdDevolucaoPix(const std::string& endToEndId);

// The PIX routines over the central data module (main connection, company, messages, settings) and
// the PIX data module, on one charge record. All three must outlive the object.
class TRotinasPIX {
public:
  TRotinasPIX(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados);

  // The company's active accounts: none -1; more than one 99; exactly one: its TIPOPSP, its ID
  // going to IDBANCO_PIX.
  int BuscaTipoPSP();
  // The account `id` into the charge record; nothing changes when there is none.
  void CarregaBancoPix(int id);
  // The receiver and key of a provider's account `id` (types 1, 7 and 13), after Clear; other
  // types load nothing.
  void CarregaRecebedorPix(int tipoPSP, int id);
  // The component set for production with the receiver of the record, and the provider of
  // `tipoPSP` made active with the credentials of account `id` (Sicredi, PagSeguro, Mercado Pago).
  // The provider's addresses are settings of the installation: section PIX of morvconfig.ini,
  // keys URLPIX_<type> and URLTOKEN_<type>, and CAPEM (a PEM file of trusted roots, for a private
  // authority). False for another type or an account without credentials.
  bool ConfiguraPSPPix(int tipoPSP, int id);
  // The static payload of document `documento` for `valor` into QRCODETXT (the account loaded
  // first when CHAVEPIX is empty; that load's errors are thrown). False, silently, when the payload
  // cannot be built.
  bool MontaPixEstatico(int idPessoa, const std::string& nomePessoa, const std::string& documento, Currency valor);
  // An immediate charge of VALOR through the configured provider: TXID and QRCODETXT on success.
  // A request that cannot be built (a payer name without document), a refusal (shown) or an error
  // (shown) sets PIX_CANCELADO and gives false.
  bool CriaCobrancaPix();
  // Asks the configured provider to refund `valor` of the payment `endToEndId`; a refusal or an
  // error is shown and gives false.
  bool DevolvePix(const std::string& endToEndId, Currency valor);
  // PIX.STATUS of charge `idPix` := `status`, committed at once on a connection of its own.
  void AtualizaStatusPix(int idPix, const std::string& status);
  // Asks "Deseja visualizar o Recibo do Pix ?" and on yes shows the report "recibo_pix" for IDPIX.
  void ImprimeReciboPix(TRelatorio& rel);
  // Shows the report "cobranca_pix" with the payload, the total, the QR picture beside the program,
  // the charge id and its origin ("AVULSO", "CADASTROCHAVE", "PIXSALVO").
  void ImprimeCobrancaPix(TRelatorio& rel, const std::string& qrcode, int id, const std::string& origem, Currency total);

  TDadosPIX& Dados() noexcept { return m_dados; }

private:
  // Sicredi (1) and PagSeguro (7): client, secret and certificate files of account `id`.
  bool CarregaCredenciais(TREVuPSPCertificate& provedor, int tipoPSP, int id);
  bool CarregaCredenciaisMercadoPago(int id);
  void ConfiguraEnderecos(TREVuPSP& provedor, int tipoPSP);
  // The key as the providers take it: e-mail and random keys as stored, "+55…" for a phone, the
  // digits of a CPF or a CNPJ.
  std::string ChaveParaPSP(const std::string& chave, int tipoChave) const;

  TdmConnection& m_dm;
  TDMPSP& m_psp;
  TDadosPIX& m_dados;
};
