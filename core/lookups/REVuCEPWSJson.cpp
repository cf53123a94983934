// The postal-code services that answer in JSON: ViaCEP, CEP Aberto, OpenCEP, BrasilAPI and CEP
// Awesome API.

#include "core/lookups/REVuCEPWS.h"

#include "platform/rtl/SysUtils.h"

namespace {

using E = TREVuCEPEndereco;

// ViaCEP and OpenCEP write an address with the same keys.
const TCamposJson kCamposViaCEP = {{&E::CEP, {"cep"}},           {&E::Logradouro, {"logradouro"}},
                                   {&E::Complemento, {"complemento"}}, {&E::Bairro, {"bairro"}},
                                   {&E::Municipio, {"localidade"}},  {&E::UF, {"uf"}},
                                   {&E::IBGE_Municipio, {"ibge"}}};

const TCamposJson kCamposCEPAberto = {
    {&E::CEP, {"cep"}},           {&E::Bairro, {"bairro"}},          {&E::Logradouro, {"logradouro"}},
    {&E::Municipio, {"cidade", "nome"}}, {&E::IBGE_Municipio, {"cidade", "ibge"}}, {&E::UF, {"estado", "sigla"}},
    {&E::Latitude, {"latitude"}}, {&E::Longitude, {"longitude"}},   {&E::Altitude, {"altitude"}}};

// A part of an address path or query: without accents, as the services index their names.
std::string SemAcentos(const std::string& texto)
{
  return RemoveAccents(Trim(texto));
}

} // namespace

void PreencherEnderecoJson(const TREVuJsonValor& json, const TCamposJson& campos, bool entidades, TREVuCEPEndereco& e)
{
  for (const TCampoJson& c : campos) {
    const TREVuJsonValor* v = &json;
    for (const char* chave : c.Chaves) v = &(*v)[chave];
    e.*c.Campo = entidades ? TextoJson(*v) : v->AsTexto();
  }
}

// --- ViaCEP ---------------------------------------------------------------------------------------

TREVuWSViaCEP::TREVuWSViaCEP(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "ViaCep", "/ws/") {}

void TREVuWSViaCEP::BuscarPorCEP(const std::string& ACEP)
{
  ExigirCEP(ACEP);
  fOwner.HTTPGet(URL() + ACEP + "/json");
  ProcessarResposta();
}

void TREVuWSViaCEP::BuscarPorLogradouro(const std::string& AMunicipio, const std::string&,
                                        const std::string& ALogradouro, const std::string& AUF, const std::string&)
{
  if (Trim(AMunicipio).empty()) throw EREVuCEPException("Município é obrigatório e deve ser informado!");
  if (Trim(ALogradouro).empty()) throw EREVuCEPException("Logradouro é obrigatório e deve ser informado!");
  if (Trim(AUF).empty()) throw EREVuCEPException("UF é obrigatório e deve ser informado!");
  const auto parte = [](const std::string& s) { return LowerCase(SemAcentos(s)); };
  fOwner.HTTPGet(CodificarURL(URL() + parte(AUF) + "/" + parte(AMunicipio) + "/" + parte(ALogradouro) + "/json"));
  ProcessarResposta();
}

void TREVuWSViaCEP::ProcessarResposta()
{
  // The service writes UTF-8 whatever its reply declares.
  const std::string texto = Trim(fOwner.HTTPResponse());
  const TREVuJsonValor json = LerJson(!texto.empty() && texto.front() == '[' ? texto : "[" + texto + "]");
  for (const TREVuJsonValor& item : json.Itens())
    if (!item.IsObjeto()) RespostaInesperada("um item da lista não é um objeto");
  for (const TREVuJsonValor& item : json.Itens()) PreencherEnderecoJson(item, kCamposViaCEP, true, NovoEndereco());
  ConcluirBusca();
}

// --- CEP Aberto -----------------------------------------------------------------------------------

TREVuWSCEPAberto::TREVuWSCEPAberto(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "CepAberto", "/api/v3/") {}

void TREVuWSCEPAberto::BuscarPorCEP(const std::string& ACEP)
{
  ExigirCEP(ACEP);
  ExigirChaveAcesso();
  Enviar(URL() + "cep?cep=" + ACEP);
}

void TREVuWSCEPAberto::BuscarPorLogradouro(const std::string& AMunicipio, const std::string&,
                                           const std::string& ALogradouro, const std::string& AUF,
                                           const std::string& ABairro)
{
  ExigirChaveAcesso();
  if (Trim(AUF).empty()) throw EREVuCEPException("UF é obrigatório e deve ser informado!");
  if (Trim(AMunicipio).empty()) throw EREVuCEPException("Município é obrigatório e deve ser informado!");
  const auto parte = [](const std::string& s) { return AjustaParam(SemAcentos(s)); };
  std::string url = URL() + "address?estado=" + parte(AUF) + "&cidade=" + parte(AMunicipio);
  if (!Trim(ABairro).empty()) url += "&bairro=" + parte(ABairro);
  if (!Trim(ALogradouro).empty()) url += "&logradouro=" + parte(ALogradouro);
  Enviar(url);
}

void TREVuWSCEPAberto::Enviar(const std::string& url)
{
  fOwner.LimparRequisicao();
  fOwner.HTTPHeaders.emplace_back("Authorization", "Token token=\"" + fOwner.ChaveAcesso + "\"");
  fOwner.HTTPMethod("GET", url);
  ProcessarResposta();
}

void TREVuWSCEPAberto::ProcessarResposta()
{
  const TREVuJsonValor json = LerObjetoJson(Resposta());
  // This service's values are taken as they come, without HTML references to replace.
  if (!json["cep"].AsTexto().empty()) PreencherEnderecoJson(json, kCamposCEPAberto, false, NovoEndereco());
  ConcluirBusca();
}

// --- One object, one address: OpenCEP, BrasilAPI, CEP Awesome API --------------------------------

TREVuCEPWSObjetoJson::TREVuCEPWSObjetoJson(TREVuCEP& AOwner, const char* servico, std::string caminho,
                                           TCamposJson campos)
    : TREVuCEPWSClass(AOwner, servico, std::move(caminho)), m_campos(std::move(campos))
{
}

void TREVuCEPWSObjetoJson::BuscarPorCEP(const std::string& ACEP)
{
  ExigirCEP(ACEP);
  fOwner.HTTPGet(URL() + ACEP);
  PreencherEnderecoJson(LerObjetoJson(Resposta()), m_campos, true, NovoEndereco());
  ConcluirBusca();
}

TREVuWSOpenCEP::TREVuWSOpenCEP(TREVuCEP& AOwner)
    : TREVuCEPWSObjetoJson(AOwner, "OpenCep", "/v1/", kCamposViaCEP)
{
}

TREVuWSBrasilAPI::TREVuWSBrasilAPI(TREVuCEP& AOwner)
    : TREVuCEPWSObjetoJson(AOwner, "BrasilAPI", "/api/cep/v2/",
                           {{&E::CEP, {"cep"}},
                            {&E::Logradouro, {"street"}},
                            {&E::Complemento, {"complemento"}},
                            {&E::Bairro, {"neighborhood"}},
                            {&E::Municipio, {"city"}},
                            {&E::UF, {"state"}},
                            {&E::Longitude, {"location", "coordinates", "longitude"}},
                            {&E::Latitude, {"location", "coordinates", "latitude"}}})
{
}

TREVuWSCepAwesomeAPI::TREVuWSCepAwesomeAPI(TREVuCEP& AOwner)
    : TREVuCEPWSObjetoJson(AOwner, "CepAwesomeAPI", "/json/",
                           {{&E::CEP, {"cep"}},
                            {&E::Logradouro, {"address_name"}},
                            {&E::Bairro, {"district"}},
                            {&E::Municipio, {"city"}},
                            {&E::UF, {"state"}},
                            {&E::Longitude, {"lng"}},
                            {&E::Latitude, {"lat"}},
                            {&E::IBGE_Municipio, {"city_ibge"}}})
{
}
