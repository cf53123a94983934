#include "core/lookups/REVuConsultaCNPJWS.h"

#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace {

std::string Texto(const TREVuJsonValor& v)
{
  return v.AsTexto();
}

std::string Inteiro(const TREVuJsonValor& v)
{
  return std::to_string(v.AsInteiro());
}

bool Booleano(const TREVuJsonValor& v)
{
  return v.AsTexto() == "true";
}

std::string Status(int status)
{
  return std::to_string(status);
}

// "code description" of an activity.
std::string Atividade(const std::string& codigo, const std::string& descricao)
{
  return codigo + " " + descricao;
}

} // namespace

TDateTime LerDataCNPJ(std::string_view texto, bool diaMesAno)
{
  const std::string t = Trim(texto);
  if (t.empty()) return {};
  TFormatSettings fs = TFormatSettings::PtBR();
  if (!diaMesAno) {
    fs.ShortDateFormat = "yyyy/mm/dd";
    for (char c : t)
      if (c == '-' || c == '/' || c == '.') {
        fs.DateSeparator = c;
        break;
      }
  }
  TDateTime d;
  return TryStrToDate(t, d, fs) ? d : TDateTime();
}

// --- Base -----------------------------------------------------------------------------------------

TREVuConsultaCNPJWS::TREVuConsultaCNPJWS(std::string ACNPJ, std::string AUsuario, std::string ASenha,
                                         int ADefasagemMaxima)
    : FCNPJ(std::move(ACNPJ)), FUsuario(std::move(AUsuario)), FSenha(std::move(ASenha)),
      FDefasagemMaxima(ADefasagemMaxima)
{
}

TREVuConsultaCNPJWS::~TREVuConsultaCNPJWS() = default;

bool TREVuConsultaCNPJWS::Executar()
{
  const std::string erro = ValidarCNPJ(FCNPJ);
  if (!erro.empty()) throw EREVuConsultaCNPJWSException(erro);
  return false;
}

TREVuConsultaCNPJWS& TREVuConsultaCNPJWS::AddHeaderParam(std::string AParamName, std::string AParamValue)
{
  FHeaderParamsList.emplace_back(std::move(AParamName), std::move(AParamValue));
  return *this;
}

std::string TREVuConsultaCNPJWS::CNPJRequisicao() const
{
  std::string s;
  for (char c : FCNPJ)
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
  return s;
}

int TREVuConsultaCNPJWS::SendHttp(const std::string& AMethod, const std::string& AURL, std::string& LRetorno)
{
  net::THttpRequest r;
  r.Method = AMethod;
  r.Url = AURL;
  r.ValidateReturnCode = false;
  r.Headers.emplace_back("Accept", "application/json");
  for (const auto& [nome, valor] : FHeaderParamsList) r.Headers.emplace_back(nome, valor);
  net::THttpResponse resposta;
  try {
    net::THttpClient http(Conexao.OpcoesHttp());
    resposta = http.Send(r);
  } catch (const net::ENetError&) {
    // No reply: status 0 and an empty body tell the caller.
    resposta = {};
  }
  FResultString = SubstituirEntidadesHTML(resposta.Reason);
  LRetorno = IsValidUtf8(resposta.Body) ? resposta.Body : Win1252ToUtf8(resposta.Body);
  FResposta.ResultString = LRetorno;
  FResposta.ResultCode = resposta.StatusCode;
  return resposta.StatusCode;
}

TREVuJsonValor TREVuConsultaCNPJWS::LerJson(const std::string& texto, const char* servico)
{
  try {
    return TREVuJsonValor::Ler(texto);
  } catch (const EREVuJsonException& e) {
    throw EREVuConsultaCNPJWSException(std::string("Resposta inválida do serviço ") + servico + ": " + e.Message());
  }
}

// --- BrasilAPI and Minha Receita ------------------------------------------------------------------

bool TREVuConsultaCNPJWSBrasilAPI::Executar()
{
  TREVuConsultaCNPJWS::Executar();
  return ExecutarFormatoBrasilAPI(Hosts.BrasilAPI + "/api/cnpj/v1/" + CNPJRequisicao(), "BrasilAPI");
}

bool TREVuConsultaCNPJWSMinhaReceita::Executar()
{
  TREVuConsultaCNPJWS::Executar();
  return ExecutarFormatoBrasilAPI(Hosts.MinhaReceita + "/" + CNPJRequisicao(), "Minha Receita");
}

bool TREVuConsultaCNPJWSBrasilAPI::ExecutarFormatoBrasilAPI(const std::string& url, const char* servico)
{
  std::string corpo;
  const int status = SendHttp("GET", url, corpo);
  const TREVuJsonValor json = LerJson("[" + corpo + "]", servico);
  bool achou = false;
  for (const TREVuJsonValor& o : json.Itens()) {
    if (status != 200) {
      if (!Trim(Texto(o["message"])).empty())
        throw EREVuConsultaCNPJWSException("Erro:" + Status(status) + " - " + Texto(o["message"]));
      continue;
    }
    TREVuConsultaCNPJWSResposta& r = FResposta;
    r.RazaoSocial = Texto(o["razao_social"]);
    r.CNPJ = Texto(o["cnpj"]);
    r.Fantasia = Texto(o["nome_fantasia"]);
    r.Abertura = LerDataCNPJ(Texto(o["data_inicio_atividade"]));
    r.Porte = Texto(o["porte"]);
    r.CNAE1 = Atividade(Inteiro(o["cnae_fiscal"]), Texto(o["cnae_fiscal_descricao"]));
    r.CNAE2.clear();
    for (const TREVuJsonValor& c : o["cnaes_secundarios"].Itens())
      r.CNAE2.push_back(Atividade(Inteiro(c["codigo"]), Texto(c["descricao"])));
    r.EmpresaTipo = Texto(o["descricao_identificador_matriz_filial"]);
    r.Endereco = Trim(Texto(o["descricao_tipo_de_logradouro"]) + " " + Texto(o["logradouro"]));
    r.Numero = Texto(o["numero"]);
    r.Complemento = Texto(o["complemento"]);
    r.Bairro = Texto(o["bairro"]);
    r.CEP = PadLeft(Inteiro(o["cep"]), 8, '0');
    r.Cidade = Texto(o["municipio"]);
    r.CodigoIBGE = Inteiro(o["codigo_municipio_ibge"]);
    r.UF = Texto(o["uf"]);
    r.Situacao = Texto(o["descricao_situacao_cadastral"]);
    r.SituacaoEspecial = Texto(o["situacao_especial"]);
    r.DataSituacao = LerDataCNPJ(Texto(o["data_situacao_cadastral"]));
    r.DataSituacaoEspecial = LerDataCNPJ(Texto(o["data_situacao_especial"]));
    r.NaturezaJuridica = Inteiro(o["codigo_natureza_juridica"]);
    r.EndEletronico = Texto(o["email"]);
    r.Telefone = Texto(o["ddd_telefone_1"]);
    r.EFR.clear();
    r.CapitalSocial = o["capital_social"].AsNumero();
    r.Simples = Booleano(o["opcao_pelo_simples"]);
    r.DataOpcaoSimples = LerDataCNPJ(Texto(o["data_opcao_pelo_simples"]));
    r.DataExclusaoSimples = LerDataCNPJ(Texto(o["data_exclusao_do_simples"]));
    r.Mei = Booleano(o["opcao_pelo_mei"]);
    r.DataOpcaoMei = LerDataCNPJ(Texto(o["data_opcao_pelo_mei"]));
    r.DataExclusaoMei = LerDataCNPJ(Texto(o["data_exclusao_do_mei"]));
    r.MotivoSituacaoCad = Texto(o["descricao_motivo_situacao_cadastral"]);
    achou = true;
  }
  if (status >= 300) throw EREVuConsultaCNPJWSException("Erro:" + Status(status) + " - " + FResultString);
  return achou;
}

// --- ReceitaWS ------------------------------------------------------------------------------------

bool TREVuConsultaCNPJWSReceitaWS::Executar()
{
  TREVuConsultaCNPJWS::Executar();
  std::string url = Hosts.ReceitaWS + "/v1/cnpj/" + CNPJRequisicao();
  if (!FUsuario.empty()) {
    url += "/days/" + std::to_string(FDefasagemMaxima);
    AddHeaderParam("Authorization", "Bearer " + FUsuario);
  }
  std::string corpo;
  const int status = SendHttp("GET", url, corpo);
  const TREVuJsonValor json = LerJson("[" + corpo + "]", "ReceitaWS");
  bool achou = false;
  for (const TREVuJsonValor& o : json.Itens()) {
    if (Texto(o["status"]) != "OK") {
      if (!Trim(Texto(o["message"])).empty())
        throw EREVuConsultaCNPJWSException("Erro:" + Status(status) + " - " + Texto(o["message"]));
      throw EREVuConsultaCNPJWSException("Erro:" + Status(status) + " - Status [" + Texto(o["status"]) + "]");
    }
    TREVuConsultaCNPJWSResposta& r = FResposta;
    r.RazaoSocial = Texto(o["nome"]);
    r.CNPJ = Texto(o["cnpj"]);
    r.Fantasia = Texto(o["fantasia"]);
    r.Abertura = LerDataCNPJ(Texto(o["abertura"]), true);
    r.Porte = Texto(o["porte"]);
    const auto& principal = o["atividade_principal"].Itens();
    r.CNAE1 = principal.empty() ? std::string() : Atividade(Texto(principal[0]["code"]), Texto(principal[0]["text"]));
    r.CNAE2.clear();
    for (const TREVuJsonValor& c : o["atividades_secundarias"].Itens())
      r.CNAE2.push_back(Atividade(Texto(c["code"]), Texto(c["text"])));
    r.EmpresaTipo = Texto(o["tipo"]);
    r.Endereco = Texto(o["logradouro"]);
    r.Numero = Texto(o["numero"]);
    r.Complemento = Texto(o["complemento"]);
    r.CEP = OnlyNumber(Texto(o["cep"]));
    r.Bairro = Texto(o["bairro"]);
    r.Cidade = Texto(o["municipio"]);
    r.UF = Texto(o["uf"]);
    r.Situacao = Texto(o["situacao"]);
    r.SituacaoEspecial = Texto(o["situacao_especial"]);
    r.DataSituacao = LerDataCNPJ(Texto(o["data_situacao"]), true);
    r.DataSituacaoEspecial = LerDataCNPJ(Texto(o["data_situacao_especial"]), true);
    r.NaturezaJuridica = Texto(o["natureza_juridica"]);
    r.EndEletronico = Texto(o["email"]);
    r.Telefone = Texto(o["telefone"]);
    r.EFR = Texto(o["efr"]);
    r.MotivoSituacaoCad = Texto(o["motivo_situacao"]);
    r.CapitalSocial = o["capital_social"].AsNumero();
    r.Simples = Booleano(o["simples"]["optante"]);
    r.DataOpcaoSimples = LerDataCNPJ(Texto(o["simples"]["data_opcao"]), true);
    r.DataExclusaoSimples = LerDataCNPJ(Texto(o["simples"]["data_exclusao"]), true);
    r.Mei = Booleano(o["simei"]["optante"]);
    r.DataOpcaoMei = LerDataCNPJ(Texto(o["simei"]["data_opcao"]), true);
    r.DataExclusaoMei = LerDataCNPJ(Texto(o["simei"]["data_exclusao"]), true);
    r.CodigoIBGE.clear();
    r.InscricaoEstadual.clear();
    achou = true;
  }
  if (status >= 300) throw EREVuConsultaCNPJWSException("Erro:" + Status(status) + " - " + FResultString);
  return achou;
}

// --- CNPJ.ws --------------------------------------------------------------------------------------

bool TREVuConsultaCNPJWSCNPJWS::Executar()
{
  TREVuConsultaCNPJWS::Executar();
  const std::string host = FUsuario.empty() ? Hosts.CNPJWSPublico : Hosts.CNPJWS;
  if (!FUsuario.empty()) AddHeaderParam("x_api_token", FUsuario);
  std::string corpo;
  const int status = SendHttp("GET", host + "/cnpj/" + CNPJRequisicao(), corpo);
  // No reply at all reads like the other services: nothing found.
  if (status == 0 && Trim(corpo).empty()) return false;
  const TREVuJsonValor o = LerJson(corpo, "CNPJ.ws");

  if (!Texto(o["status"]).empty() || status >= 299) {
    if (!Trim(Texto(o["titulo"])).empty() || status >= 300)
      throw EREVuConsultaCNPJWSException("Erro: " + Texto(o["status"]) + " - " + Texto(o["detalhes"]) +
                                         "Código:" + Status(status) + " - " + FResultString);
    return false;
  }
  TREVuConsultaCNPJWSResposta& r = FResposta;
  r.RazaoSocial = Texto(o["razao_social"]);
  r.Porte = Texto(o["porte"]["descricao"]);
  r.NaturezaJuridica = Texto(o["natureza_juridica"]["descricao"]);
  r.CapitalSocial = StrToFloatDef(Texto(o["capital_social"]), 0, TFormatSettings::Invariant());
  const TREVuJsonValor& simples = o["simples"];
  r.Simples = Texto(simples["simples"]) == "Sim";
  r.DataOpcaoSimples = LerDataCNPJ(Texto(simples["data_opcao_simples"]));
  r.DataExclusaoSimples = LerDataCNPJ(Texto(simples["data_exclusao_simples"]));
  r.Mei = Texto(simples["mei"]) == "Sim";
  r.DataOpcaoMei = LerDataCNPJ(Texto(simples["data_opcao_mei"]));
  r.DataExclusaoMei = LerDataCNPJ(Texto(simples["data_exclusao_mei"]));
  const TREVuJsonValor& motivo = o["motivo_situacao_cadastral"];
  r.MotivoSituacaoCad = motivo.IsObjeto() ? Atividade(Texto(motivo["id"]), Texto(motivo["descricao"])) : std::string();

  const TREVuJsonValor& e = o["estabelecimento"];
  r.CNPJ = Texto(e["cnpj"]);
  r.Fantasia = Texto(e["nome_fantasia"]);
  r.Abertura = LerDataCNPJ(Texto(e["data_inicio_atividade"]));
  const std::string tipo = Trim(Texto(e["tipo_logradouro"]));
  r.Endereco = Texto(e["logradouro"]);
  if (!StartsStr(AnsiUpperCase(tipo), AnsiUpperCase(r.Endereco))) r.Endereco = tipo + " " + r.Endereco;
  r.Numero = Texto(e["numero"]);
  r.Complemento = Texto(e["complemento"]);
  r.CEP = OnlyNumber(Texto(e["cep"]));
  r.Bairro = Texto(e["bairro"]);
  r.EndEletronico = Texto(e["email"]);
  r.Telefone = Texto(e["ddd1"]) + Texto(e["telefone1"]);
  r.Situacao = Texto(e["situacao_cadastral"]);
  r.DataSituacao = LerDataCNPJ(Texto(e["data_situacao"]));
  r.EmpresaTipo = Texto(e["tipo"]);
  r.SituacaoEspecial = Texto(e["situacao_especial"]);
  r.DataSituacaoEspecial = LerDataCNPJ(Texto(e["data_situacao_especial"]));
  r.Cidade = Texto(e["cidade"]["nome"]);
  r.CodigoIBGE = Texto(e["cidade"]["ibge_id"]);
  r.UF = Texto(e["estado"]["sigla"]);
  const TREVuJsonValor& principal = e["atividade_principal"];
  r.CNAE1 = principal.IsObjeto() ? Atividade(Texto(principal["id"]), Texto(principal["descricao"])) : std::string();
  r.CNAE2.clear();
  for (const TREVuJsonValor& c : e["atividades_secundarias"].Itens())
    r.CNAE2.push_back(Atividade(Texto(c["id"]), Texto(c["descricao"])));
  r.InscricaoEstadual.clear();
  for (const TREVuJsonValor& ie : e["inscricoes_estaduais"].Itens())
    if (Booleano(ie["ativo"]) && Texto(ie["estado"]["sigla"]) == r.UF) r.InscricaoEstadual = Texto(ie["inscricao_estadual"]);
  r.EFR.clear();
  return true;
}

namespace {

using TCriarProvedor = std::unique_ptr<TREVuConsultaCNPJWS> (*)(const std::string& cnpj, const std::string& usuario,
                                                                const std::string& senha, int defasagem);

// One line per service, with the access data it takes.
const std::pair<TREVuCNPJProvedorWS, TCriarProvedor> kProvedores[] = {
    {TREVuCNPJProvedorWS::cwsBrasilAPI,
     [](const std::string& c, const std::string&, const std::string&, int) -> std::unique_ptr<TREVuConsultaCNPJWS> {
       return std::make_unique<TREVuConsultaCNPJWSBrasilAPI>(c, "", "", 0);
     }},
    {TREVuCNPJProvedorWS::cwsReceitaWS,
     [](const std::string& c, const std::string& u, const std::string& s, int d) -> std::unique_ptr<TREVuConsultaCNPJWS> {
       return std::make_unique<TREVuConsultaCNPJWSReceitaWS>(c, u, s, d);
     }},
    {TREVuCNPJProvedorWS::cwsCNPJWS,
     [](const std::string& c, const std::string& u, const std::string& s, int) -> std::unique_ptr<TREVuConsultaCNPJWS> {
       return std::make_unique<TREVuConsultaCNPJWSCNPJWS>(c, u, s, 0);
     }},
    {TREVuCNPJProvedorWS::cwsMinhaReceita,
     [](const std::string& c, const std::string&, const std::string&, int) -> std::unique_ptr<TREVuConsultaCNPJWS> {
       return std::make_unique<TREVuConsultaCNPJWSMinhaReceita>(c, "", "", 0);
     }},
};

} // namespace

std::unique_ptr<TREVuConsultaCNPJWS> CriarProvedorCNPJ(TREVuCNPJProvedorWS provedor, const std::string& ACNPJ,
                                                       const std::string& AUsuario, const std::string& ASenha,
                                                       int ADefasagemMaximo)
{
  for (const auto& [p, criar] : kProvedores)
    if (p == provedor) return criar(ACNPJ, AUsuario, ASenha, ADefasagemMaximo);
  return nullptr;
}
