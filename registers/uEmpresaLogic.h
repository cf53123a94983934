#pragma once
// The company register's rules (TfrmEmpresa) on the register pattern: the companies of the
// installation with their partners, tax regime, accountant, mail server, pharmacy-control data and
// logo. Companies are neither deleted nor deactivated here; every user may add one. The three
// passwords are kept encrypted through the program's secret store.

#include "registers/uCadastroLogic.h"

#include <string>
#include <vector>

// The income-tax assessments of "Apuração IR", stored as their text.
const std::vector<std::string>& ListaApuracaoIR();

class TfrmEmpresaLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic on EMPRESA (rights of register 0); the maker's mail server is read from the
  // settings of `dm`.
  TfrmEmpresaLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa);

  int IDEmpresa = 0;  // the company edited, or the one just inserted
  // The inputs that are not bound to the row.
  int cbRegimeFederal = 0;  // TRIBUTACAOFEDERAL: 0 "Simples Nacional", 1 "Regime Normal"
  Variant Plano;            // TABELAPCRFB: CODIGO of TIPOPLANOCONTARFB (null none)
  Variant TipoEmpresaES;    // ES_TIPOEMPRESA: CODIGO of ES_TIPOEMPRESA (null none)
  std::string edCidade;     // the city's name
  // The three passwords as the user reads and types them (kept encrypted in the row).
  std::string edSenhaEmail, edSenhaTransmissao, edSenhaInventario;
  // Whether the SMTP server, sender, port, user and password inputs and the SSL/TLS ticks take input.
  bool EmailHabilitado = true;
  // The maker's SMTP server and sender address (settings CONFIG/SMTP_FABRICANTE, EMAIL_FABRICANTE).
  std::string SmtpFabricante, EmailFabricante;

  // The lists of the fiscal tab, read whole.
  db::ClientDataSet cdsPlano, cdsTipoEmpresa;
  // The partners of the company edited (EMPRESASOCIOS), in memory until the store.
  db::Query fdqSocios;
  db::ClientDataSet cdsSocios;
  // The partner being added: the person's code and name, the shares and "Responsável na Receita".
  std::string edCodPessoa, edPessoa, edCota, edPercentual;
  bool cbResponsavel = false;

  // The logo folder (ShowArquivos + "Relatorios/Logos/", with its trailing "/") and the logged
  // company's CNPJ; the form sets them.
  std::string PastaLogos;
  std::string CNPJLogada;

  // Appends the partner being added (nothing while no person is chosen) and empties its inputs.
  void AdicionaSocio();
  // Deletes the current partner row.
  void RemoveSocio();
  // "Procurar": takes `arquivo` as the logo when it is a PNG picture and copies it to the logo
  // folder under the logged company's CNPJ digits (or "LogoEmpresa"); else a warning and nothing
  // changes. Returns true when the logo was taken.
  bool EscolheLogo(const std::string& arquivo);
  // "Servidor Morvanex" ticked or unticked.
  void ServidorFabricante(bool marcado);
  // The city of code `codigo` chosen in the search: its code into the row, its name into edCidade.
  void EscolheCidade(int codigo, const std::string& nome);

  void AbreTela() override;

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AntesNovo() override;
  void Padroes() override;
  void AposAltera() override;
  std::optional<TFalhaValidacao> Checa() override;
  void AntesGrava() override;
  void Aplica() override;
  void RetemDireitos(TDireitosCadastro& direitos) const override;

private:
  void AbreListas();
  void AbreSocios(const Variant& empresa);
  std::string Revela(const char* campo);
};
