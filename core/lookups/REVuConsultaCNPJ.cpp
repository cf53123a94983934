#include "core/lookups/REVuConsultaCNPJ.h"

#include "core/lookups/REVuConsultaCNPJWS.h"

#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/Paths.h"

TREVuConsultaCNPJ::TREVuConsultaCNPJ() = default;

std::string TREVuConsultaCNPJ::IniServicos() const
{
  if (!m_iniServicos.empty()) return m_iniServicos;
  return IncludeTrailingPathDelimiter(ExecutableDir()) + "REVuConsultaCNPJServicos.ini";
}

std::string TREVuConsultaCNPJ::IBGE_UF() const
{
  return IBGE_Municipio.substr(0, 2);
}

bool TREVuConsultaCNPJ::Consulta(std::string_view ACNPJ, std::string_view, bool)
{
  const std::string erro = ValidarCNPJ(ACNPJ);
  if (!erro.empty()) throw EREVuConsultaCNPJException(erro);
  std::unique_ptr<TREVuConsultaCNPJWS> provedor =
      CriarProvedorCNPJ(Provedor, std::string(ACNPJ), Usuario, Senha, DefasagemMaximo);
  if (!provedor) return false;
  provedor->Conexao = static_cast<const TREVuHTTPConexao&>(*this);
  provedor->Hosts = Hosts;
  const bool achou = provedor->Executar();
  const TREVuConsultaCNPJWSResposta& r = provedor->Resposta();
  static_cast<TREVuConsultaCNPJDados&>(*this) = r;
  IBGE_Municipio = r.CodigoIBGE;
  HTTPResponse = r.ResultString;
  HTTPResultCode = r.ResultCode;
  return achou;
}

void TREVuConsultaCNPJ::Captcha(std::ostream&) const
{
  if (Provedor == TREVuCNPJProvedorWS::cwsNenhum)
    throw EREVuConsultaCNPJException("Utilize comunicação via WebServices.");
}

void TREVuConsultaCNPJ::Clear()
{
  const TREVuConsultaCNPJDados antes = *this;
  static_cast<TREVuConsultaCNPJDados&>(*this) = TREVuConsultaCNPJDados{};
  IBGE_Municipio.clear();
  CapitalSocial = antes.CapitalSocial;
  Simples = antes.Simples;
  DataOpcaoSimples = antes.DataOpcaoSimples;
  DataExclusaoSimples = antes.DataExclusaoSimples;
  Mei = antes.Mei;
  DataOpcaoMei = antes.DataOpcaoMei;
  DataExclusaoMei = antes.DataExclusaoMei;
}
