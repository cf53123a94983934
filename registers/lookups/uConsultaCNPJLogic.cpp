#include "registers/lookups/uConsultaCNPJLogic.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

TfrmConsultaCNPJLogic::TfrmConsultaCNPJLogic(TREVuConsultaCNPJ& CNPJ) : m_cnpj(CNPJ) {}

const std::vector<std::string>& TfrmConsultaCNPJLogic::ItensWebService()
{
  static const std::vector<std::string> itens = {"BrasilAPI", "CNPJ WS", "Receita WS"};
  return itens;
}

void TfrmConsultaCNPJLogic::AplicaWebService()
{
  static const TREVuCNPJProvedorWS provedores[] = {TREVuCNPJProvedorWS::cwsBrasilAPI, TREVuCNPJProvedorWS::cwsCNPJWS,
                                                   TREVuCNPJProvedorWS::cwsReceitaWS};
  if (cbWebServiceIndex >= 0 && cbWebServiceIndex < 3) m_cnpj.Provedor = provedores[cbWebServiceIndex];
}

bool TfrmConsultaCNPJLogic::Consultar()
{
  const bool achou = m_cnpj.Consulta(editCNPJ, "", false);
  const TREVuConsultaCNPJ& c = m_cnpj;
  EditTipo = c.EmpresaTipo;
  // A date the service did not give shows empty, not as the calendar's day zero.
  EditAbertura = c.Abertura == TDateTime() ? std::string() : DateToStr(c.Abertura);
  EditPorte = c.Porte;
  EditSituacao = c.Situacao;
  EditMotivo = c.MotivoSituacaoCad;
  EditRazaoSocial = c.RazaoSocial;
  EditFantasia = c.Fantasia;
  EditEndereco = c.Endereco;
  EditNumero = c.Numero;
  EditComplemento = c.Complemento;
  EditBairro = c.Bairro;
  EditCidade = c.Cidade;
  EditCidadeIbge = c.IBGE_Municipio;
  EditCEP = c.CEP;
  EditUF = c.UF;
  EditUfIBGE = c.IBGE_UF();
  EditTelefone = c.Telefone;
  EditEmail = c.EndEletronico;
  EditCNAE1 = c.CNAE1;
  ListCNAE2 = c.CNAE2;
  return achou;
}

std::string TfrmConsultaCNPJLogic::MensagemNaoEncontrado() const
{
  if (m_cnpj.HTTPResultCode == 0) return "Não foi possível consultar o CNPJ: o serviço não respondeu.";
  return "O serviço não encontrou o CNPJ informado.";
}

void TfrmConsultaCNPJLogic::Confirmar(std::vector<TCadPessoasReceitaFederal>& lista) const
{
  TCadPessoasReceitaFederal r;
  r.CPFCNPJ = Trim(editCNPJ);
  r.RazaoSocial = Trim(EditRazaoSocial);
  r.Fantasia = Trim(EditFantasia) == "********" ? r.RazaoSocial : Trim(EditFantasia);
  r.Endereco = Trim(EditEndereco);
  r.Numero = Trim(EditNumero);
  r.Complemento = Trim(EditComplemento);
  r.Bairro = Trim(EditBairro);
  r.Cep = Trim(OnlyNumber(EditCEP));
  r.Email = Trim(EditEmail);
  r.Telefone = Trim(OnlyNumber(EditTelefone)).substr(0, 11);
  r.Abertura = Trim(EditAbertura);
  lista.assign(1, r);
}
