// The postal-code services that answer in XML: KingHost and República Virtual (one shared reply),
// RN Soluções, DevMedia and WSCEP.

#include "core/lookups/REVuCEPWS.h"

#include "platform/rtl/SysUtils.h"

namespace {

// The address of the KingHost, República Virtual and DevMedia replies, for the CEP searched.
void LerEndereco(const xml::TXmlNode& raiz, const std::string& cep, TREVuCEPEndereco& e)
{
  e.CEP = cep;
  e.Tipo_Logradouro = LerTagXml(raiz, "tipo_logradouro");
  e.Logradouro = LerTagXml(raiz, "logradouro");
  e.Complemento = LerTagXml(raiz, "complemento");
  e.Bairro = LerTagXml(raiz, "bairro");
  e.Municipio = LerTagXml(raiz, "cidade");
  e.UF = LerTagXml(raiz, "uf");
}

} // namespace

// --- KingHost and República Virtual ---------------------------------------------------------------

TREVuWSKingHost::TREVuWSKingHost(TREVuCEP& AOwner) : TREVuWSKingHost(AOwner, "KingHost") {}

TREVuWSKingHost::TREVuWSKingHost(TREVuCEP& AOwner, const char* servico) : TREVuCEPWSClass(AOwner, servico, "/") {}

void TREVuWSKingHost::BuscarPorCEP(const std::string& ACEP)
{
  FCepBusca = ACEP;
  fOwner.HTTPGet(URL() + "web_cep.php?auth=" + Trim(fOwner.ChaveAcesso) + "&formato=xml&cep=" + ACEP);
  ProcessarResposta();
}

void TREVuWSKingHost::ProcessarResposta()
{
  const xml::TXmlDocument doc = LerXml(Resposta());
  const xml::TXmlNode raiz = doc.Root();
  if (StrToIntDef(Trim(LerTagXml(raiz, "resultado")), 0) > 0) LerEndereco(raiz, FCepBusca, NovoEndereco());
  ConcluirBusca();
}

TREVuWSRepublicaVirtual::TREVuWSRepublicaVirtual(TREVuCEP& AOwner) : TREVuWSKingHost(AOwner, "RepublicaVirtual") {}

void TREVuWSRepublicaVirtual::BuscarPorCEP(const std::string& ACEP)
{
  FCepBusca = ACEP;
  fOwner.HTTPGet(URL() + "web_cep.php?cep=" + ACEP + "&formato=xml");
  ProcessarResposta();
}

// --- RN Soluções ----------------------------------------------------------------------------------

TREVuWSRNSolucoes::TREVuWSRNSolucoes(TREVuCEP& AOwner)
    : TREVuCEPWSClass(AOwner, "RNSolucoes", "/wsRN.php?type=xml")
{
}

void TREVuWSRNSolucoes::BuscarPorCEP(const std::string& ACEP)
{
  Executar(URL() + "&userkey=" + Trim(fOwner.ChaveAcesso) + "&method=RetornaInfoCEP&orig=REVU&cep=" + ACEP);
}

// The state, city and street are escaped: a city with a blank would otherwise make the address
// unusable.
void TREVuWSRNSolucoes::BuscarPorLogradouro(const std::string& AMunicipio, const std::string&,
                                            const std::string& ALogradouro, const std::string& AUF, const std::string&)
{
  Executar(URL() + "&userkey=" + Trim(fOwner.ChaveAcesso) + "&method=RetornaInfoEndereco&orig=REVU&uf=" +
           AjustaParam(AUF) + "&cidade=" + AjustaParam(AMunicipio) + "&endereco=" + AjustaParam(ALogradouro));
}

void TREVuWSRNSolucoes::Executar(const std::string& url)
{
  try {
    fOwner.LimparRequisicao();
    fOwner.HTTPPost(url);
  } catch (const EREVuCEPException&) {
    throw;
  } catch (const std::exception& e) {
    throw EREVuCEPException(e.what());
  }
  try {
    const xml::TXmlDocument doc = LerXml(StringReplace(StringReplace(Resposta(), "\r", "", rfReplaceAll), "\n", "",
                                                       rfReplaceAll));
    std::vector<xml::TXmlNode> registros;
    // Every "dado" is one record; a reply without them is read as one record.
    const auto juntar = [&](const auto& self, const xml::TXmlNode& no) -> void {
      for (const xml::TXmlNode& filho : no.Children()) {
        if (SameText(filho.Name(), "dado"))
          registros.push_back(filho);
        else
          self(self, filho);
      }
    };
    juntar(juntar, doc.Root());
    if (registros.empty()) registros.push_back(doc.Root());
    for (const xml::TXmlNode& r : registros) {
      if (LerTagXml(r, "cep").empty()) continue;
      TREVuCEPEndereco& e = NovoEndereco();
      e.CEP = LerTagXml(r, "cep");
      e.Logradouro = LerTagXml(r, "endereco");
      e.Complemento = LerTagXml(r, "complemento");
      e.Bairro = LerTagXml(r, "bairro");
      e.Municipio = LerTagXml(r, "cidade");
      e.UF = LerTagXml(r, "uf");
    }
  } catch (const std::exception& e) {
    ConcluirBusca();
    throw EREVuCEPException(e.what());
  }
  ConcluirBusca();
}

// --- DevMedia -------------------------------------------------------------------------------------

TREVuWSDevMedia::TREVuWSDevMedia(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "DevMedia", "/api/cep/service/") {}

void TREVuWSDevMedia::BuscarPorCEP(const std::string& ACEP)
{
  ExigirChaveAcesso();
  FCepBusca = ACEP;
  fOwner.HTTPGet(URL() + "?cep=" + ACEP + "&chave=" + Trim(fOwner.ChaveAcesso) + "&formato=xml");
  const xml::TXmlDocument doc = LerXml(Resposta());
  const xml::TXmlNode raiz = doc.Root();
  const std::string resultado = LerTagXml(raiz, "resultado_txt");
  if (resultado != "sucesso") {
    if (Trim(resultado).empty()) RespostaInesperada("sem o elemento resultado_txt");
    throw EREVuCEPException(resultado);
  }
  TREVuCEPEndereco& e = NovoEndereco();
  LerEndereco(raiz, FCepBusca, e);
  e.IBGE_Municipio = LerTagXml(raiz, "codigomunicipio");
  ConcluirBusca();
}

// --- WSCEP ----------------------------------------------------------------------------------------

TREVuWSWSCEP::TREVuWSWSCEP(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "WSCep", "/cep?key=%s&val=%s") {}

void TREVuWSWSCEP::BuscarPorCEP(const std::string& ACEP)
{
  ExigirCEP(ACEP);
  ExigirChaveAcesso();
  std::string url = URL();
  url.replace(url.find("%s"), 2, fOwner.ChaveAcesso);
  url.replace(url.find("%s", url.find("val=")), 2, ACEP);
  fOwner.LimparRequisicao();
  fOwner.HTTPMethod("GET", url);

  const xml::TXmlDocument doc = LerXml(Resposta());
  // The root is named "cep" like the element that holds the CEP: the fields are read below it.
  const xml::TXmlNode raiz = doc.Root();
  const auto tag = [&](std::string_view nome) {
    for (const xml::TXmlNode& filho : raiz.Children())
      if (const xml::TXmlNode achado = AcharTagXml(filho, nome)) return achado.Text();
    return std::string();
  };
  if (!tag("cep").empty()) {
    TREVuCEPEndereco& e = NovoEndereco();
    e.CEP = tag("cep");
    e.Logradouro = tag("logradouro");
    e.Bairro = tag("bairro");
    e.Municipio = tag("cidade");
    e.UF = tag("uf");
    e.IBGE_Municipio = tag("cod_ibge_municipio");
    e.Altitude = tag("alt");
    e.Latitude = tag("lat");
    e.Longitude = tag("lng");
  }
  ConcluirBusca();
}
