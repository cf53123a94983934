// The postal-code services asked through SOAP: the postal service's SIGEP client interface and
// Bases4you.

#include "core/lookups/REVuCEPWS.h"

#include "fiscal/common/dfe/REVuIBGE.h"
#include "fiscal/common/dfe/REVuIBGEWeb.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>";
constexpr const char* kNsSoapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kNsSoapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* kNsSigep = "http://cliente.bean.master.sigep.bsb.correios.com.br/";

// A value as element text: trimmed, the reserved characters escaped, accents kept.
std::string Valor(const std::string& texto)
{
  return FiltrarValorXmlGerador(false, texto, false);
}

std::string SemQuebras(const std::string& texto)
{
  return StringReplace(StringReplace(texto, "\r", "", rfReplaceAll), "\n", "", rfReplaceAll);
}

} // namespace

// --- SIGEP ----------------------------------------------------------------------------------------

TREVuWSCorreiosSIGEP::TREVuWSCorreiosSIGEP(TREVuCEP& AOwner)
    : TREVuCEPWSClass(AOwner, "CorreiosSIGEP", "/SigepMasterJPA/AtendeClienteService/AtendeCliente?wsdl")
{
  // The city lists are asked with the component's proxy and certificate settings as they are at the
  // time of the search.
  TREVuIBGEFonte fonte;
  fonte.ufs = [this] { return IBGEFonteWeb(fOwner.OpcoesHttp(), fOwner.IBGEUrl).ufs(); };
  fonte.cidades = [this](int codUF) { return IBGEFonteWeb(fOwner.OpcoesHttp(), fOwner.IBGEUrl).cidades(codUF); };
  m_ibge = std::make_unique<TREVuIBGE>(std::move(fonte));
  m_ibge->SetIgnorarCaixaEAcentos(true);
}

TREVuWSCorreiosSIGEP::~TREVuWSCorreiosSIGEP() = default;

void TREVuWSCorreiosSIGEP::BuscarPorCEP(const std::string& ACEP)
{
  try {
    fOwner.LimparRequisicao();
    fOwner.HTTPDocument = std::string(kDeclaracao) + "<soapenv:Envelope xmlns:soapenv=\"" + kNsSoapEnvelope +
                          "\" xmlns:cli=\"" + kNsSigep + "\"><soapenv:Header/><soapenv:Body><cli:consultaCEP><cep>" +
                          Valor(ACEP) + "</cep><usuario>" + Valor(fOwner.Usuario) + "</usuario><senha>" +
                          Valor(fOwner.Senha) + "</senha></cli:consultaCEP></soapenv:Body></soapenv:Envelope>";
    fOwner.HTTPMimeType = "text/xml; charset=utf-8";
    fOwner.HTTPPost(URL());
    ProcessarResposta();
  } catch (const std::exception& e) {
    // The service answers an unknown CEP with a fault; its text may sit in the reply past what the
    // message shows.
    const auto* status = dynamic_cast<const net::EHttpStatus*>(&e);
    const std::string naoEncontrado = "CEP NAO ENCONTRADO";
    if (Pos(naoEncontrado, e.what()) > 0 || (status && Pos(naoEncontrado, status->Body()) > 0))
      throw EREVuCEPException("CEP Não foi encontrado.");
    throw EREVuCEPException(std::string("Ocorreu o seguinte erro ao consumir o WebService dos correios:\n  - ") +
                            e.what());
  }
}

void TREVuWSCorreiosSIGEP::ProcessarResposta()
{
  try {
    const xml::TXmlDocument doc = LerXml(SemQuebras(Resposta()));
    const xml::TXmlNode raiz = doc.Root();
    if (!LerTagXml(raiz, "cep").empty()) {
      TREVuCEPEndereco& e = NovoEndereco();
      e.CEP = LerTagXml(raiz, "cep");
      e.Logradouro = LerTagXml(raiz, "end");
      e.Complemento = Trim(LerTagXml(raiz, "complemento"));
      const std::string complemento2 = Trim(LerTagXml(raiz, "complemento2"));
      if (!complemento2.empty()) e.Complemento += (e.Complemento.empty() ? "" : " ") + complemento2;
      e.Bairro = LerTagXml(raiz, "bairro");
      e.Municipio = LerTagXml(raiz, "cidade");
      e.UF = LerTagXml(raiz, "uf");
      if (!e.Municipio.empty() && fOwner.PesquisarIBGE) {
        m_ibge->CacheArquivo = fOwner.IBGECacheArquivo;
        if (m_ibge->BuscarPorNome(e.Municipio, e.UF, true) > 0)
          e.IBGE_Municipio = std::to_string(m_ibge->Cidades.front().CodMunicipio);
      }
    }
  } catch (...) {
    ConcluirBusca();
    throw;
  }
  ConcluirBusca();
}

// --- Bases4you ------------------------------------------------------------------------------------

TREVuWSBases4you::TREVuWSBases4you(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "Bases4you", "/wscep.php") {}

void TREVuWSBases4you::BuscarPorCEP(const std::string& ACEP)
{
  try {
    fOwner.LimparRequisicao();
    fOwner.HTTPDocument =
        std::string(kDeclaracao) + "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + kNsSoapEnvelope +
        "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xmlns:SOAP-ENC=\"" + kNsSoapEncoding + "\" xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\""
        " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" xmlns:tns=\"urn:cepwsdl\"><SOAP-ENV:Body>"
        "<mns:ConsultaCEP xmlns:mns=\"urn:cepwsdl\" SOAP-ENV:encodingStyle=\"" + kNsSoapEncoding + "\">"
        "<userkey xsi:type=\"xsd:string\">" + Valor(Trim(fOwner.ChaveAcesso)) + "</userkey>"
        "<cep xsi:type=\"xsd:string\">" + Valor(ACEP) + "</cep></mns:ConsultaCEP></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    fOwner.HTTPMimeType = "text/xml; charset=utf-8";
    fOwner.HTTPHeaders.emplace_back("SoapAction", "\"urn:cepwsdl#ConsultaCEP\"");
    fOwner.HTTPPost(URL());
  } catch (const std::exception& e) {
    throw EREVuCEPException(e.what());
  }
  // What the service answers is not known: an empty list would read as "not found".
  MetodoNaoImplementado("BuscarPorCEP");
}
