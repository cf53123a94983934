// The postal-code services that answer in JSON: ViaCEP, CEP Aberto, OpenCEP, BrasilAPI and CEP
// Awesome API.

#include "REVuCEPWS.h"

#include "platform/rtl/SysUtils.h"

namespace {

// A part of an address path or query: without accents, as the services index their names.
std::string SemAcentos(const std::string& texto)
{
  return RemoveAccents(Trim(texto));
}

} // namespace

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
  for (const TREVuJsonValor& item : json.Itens()) {
    TREVuCEPEndereco& e = NovoEndereco();
    e.CEP = TextoJson(item["cep"]);
    e.Logradouro = TextoJson(item["logradouro"]);
    e.Complemento = TextoJson(item["complemento"]);
    e.Bairro = TextoJson(item["bairro"]);
    e.Municipio = TextoJson(item["localidade"]);
    e.UF = TextoJson(item["uf"]);
    e.IBGE_Municipio = TextoJson(item["ibge"]);
  }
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
  if (!json["cep"].AsTexto().empty()) {
    TREVuCEPEndereco& e = NovoEndereco();
    e.CEP = json["cep"].AsTexto();
    e.Bairro = json["bairro"].AsTexto();
    e.Logradouro = json["logradouro"].AsTexto();
    e.Municipio = json["cidade"]["nome"].AsTexto();
    e.IBGE_Municipio = json["cidade"]["ibge"].AsTexto();
    e.UF = json["estado"]["sigla"].AsTexto();
    e.Latitude = json["latitude"].AsTexto();
    e.Longitude = json["longitude"].AsTexto();
    e.Altitude = json["altitude"].AsTexto();
  }
  ConcluirBusca();
}

// --- OpenCEP, BrasilAPI, CEP Awesome API ----------------------------------------------------------

TREVuWSOpenCEP::TREVuWSOpenCEP(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "OpenCep", "/v1/") {}

void TREVuWSOpenCEP::BuscarPorCEP(const std::string& ACEP)
{
  ExigirCEP(ACEP);
  fOwner.HTTPGet(URL() + ACEP);
  const TREVuJsonValor j = LerObjetoJson(Resposta());
  TREVuCEPEndereco& e = NovoEndereco();
  e.CEP = TextoJson(j["cep"]);
  e.Logradouro = TextoJson(j["logradouro"]);
  e.Complemento = TextoJson(j["complemento"]);
  e.Bairro = TextoJson(j["bairro"]);
  e.Municipio = TextoJson(j["localidade"]);
  e.UF = TextoJson(j["uf"]);
  e.IBGE_Municipio = TextoJson(j["ibge"]);
  ConcluirBusca();
}

TREVuWSBrasilAPI::TREVuWSBrasilAPI(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "BrasilAPI", "/api/cep/v2/") {}

void TREVuWSBrasilAPI::BuscarPorCEP(const std::string& ACEP)
{
  ExigirCEP(ACEP);
  fOwner.HTTPGet(URL() + ACEP);
  const TREVuJsonValor j = LerObjetoJson(Resposta());
  TREVuCEPEndereco& e = NovoEndereco();
  e.CEP = TextoJson(j["cep"]);
  e.Logradouro = TextoJson(j["street"]);
  e.Complemento = TextoJson(j["complemento"]);
  e.Bairro = TextoJson(j["neighborhood"]);
  e.Municipio = TextoJson(j["city"]);
  e.UF = TextoJson(j["state"]);
  e.Longitude = TextoJson(j["location"]["coordinates"]["longitude"]);
  e.Latitude = TextoJson(j["location"]["coordinates"]["latitude"]);
  ConcluirBusca();
}

TREVuWSCepAwesomeAPI::TREVuWSCepAwesomeAPI(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "CepAwesomeAPI", "/json/") {}

void TREVuWSCepAwesomeAPI::BuscarPorCEP(const std::string& ACEP)
{
  ExigirCEP(ACEP);
  fOwner.HTTPGet(URL() + ACEP);
  const TREVuJsonValor j = LerObjetoJson(Resposta());
  TREVuCEPEndereco& e = NovoEndereco();
  e.CEP = TextoJson(j["cep"]);
  e.Logradouro = TextoJson(j["address_name"]);
  e.Bairro = TextoJson(j["district"]);
  e.Municipio = TextoJson(j["city"]);
  e.UF = TextoJson(j["state"]);
  e.Longitude = TextoJson(j["lng"]);
  e.Latitude = TextoJson(j["lat"]);
  e.IBGE_Municipio = TextoJson(j["city_ibge"]);
  ConcluirBusca();
}
