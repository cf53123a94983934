#include "fiscal/common/dfe/REVuDFeWebService.h"

#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/dfe/dfeGerador.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"

#include "platform/crypto/Digest.h"
#include "platform/net/Http.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

// The writer and the generator take the same output settings from the component's configuration.
template <class Opcoes>
void AjustarOpcoesDeSaida(const TREVuDFe& owner, Opcoes& opcoes)
{
    const auto& g = owner.Configuracoes.Geral;
    opcoes.FormatoAlerta = g.FormatoAlerta();
    opcoes.RetirarAcentos = g.RetirarAcentos;
    opcoes.RetirarEspacos = g.RetirarEspacos;
    opcoes.IdentarXML = g.IdentarXML;
    opcoes.QuebraLinha = owner.Configuracoes.WebServices.QuebradeLinha;
    opcoes.FusoHorario = FusoHorarioDFe(owner);
}

}  // namespace

TDFeWebService::TDFeWebService(TREVuDFe& owner) : m_owner(owner), m_config(owner.Configuracoes) {}

TDFeWebService::~TDFeWebService() = default;

void TDFeWebService::Clear()
{
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    if (m_owner.Integrador != nullptr)
        m_owner.Integrador->Clear();
}

void TDFeWebService::AjustarOpcoesWriter(const TREVuDFe& owner, TREVuXmlWriterOptions& opcoes)
{
    AjustarOpcoesDeSaida(owner, opcoes);
}

void TDFeWebService::AjustarOpcoesGerador(const TREVuDFe& owner, TGeradorOpcoes& opcoes)
{
    AjustarOpcoesDeSaida(owner, opcoes);
}

void TDFeWebService::FazerLog(const std::string& msg, bool /*exibir*/)
{
    // The counter shows log lines through its own message seam; here they only go to the log.
    bool tratado = false;
    m_owner.FazerLog(msg, tratado);
}

void TDFeWebService::GerarException(const std::string& msg, const std::exception* e)
{
    m_owner.GerarException(msg, e);
}

void TDFeWebService::InicializarServico()
{
    Clear();
    DefinirURL();
    if (URL.empty())
        GerarException("URL não definida para: " + NomeClasse());
    DefinirServicoEAction();
    if (Servico.empty())
        GerarException("Servico não definido para: " + NomeClasse());
    if (SoapAction.empty())
        GerarException("SoapAction não definido para: " + NomeClasse());
    if (SoapAction == "*")
        SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    Servico.clear();
    SoapAction.clear();
    GerarException("DefinirServicoEAction não implementado para: " + NomeClasse());
}

void TDFeWebService::DefinirURL() { GerarException("DefinirURL não implementado para: " + NomeClasse()); }

void TDFeWebService::DefinirDadosMsg()
{
    DadosMsg.clear();
    GerarException("DefinirDadosMsg não implementado para: " + NomeClasse());
}

void TDFeWebService::DefinirParamsIntegrador()
{
    if (m_owner.Integrador == nullptr)
        return;
    m_owner.Integrador->Clear();
    m_owner.Integrador->SetParametro("versaoDados", VersaoServico);
    m_owner.Integrador->SetParametro("cUF", std::to_string(m_config.WebServices.UFCodigo()));
}

void TDFeWebService::DefinirEnvelopeSoap()
{
    const std::string& s = SoapVersion;
    std::string e = "<" + s + ":Envelope " + SoapEnvelopeAtributtes + ">";
    if (!HeaderElement.empty())
        e += "<" + s + ":Header><" + HeaderElement + " xmlns=\"" + Servico + "\">" + GerarCabecalhoSoap() + "</" +
             HeaderElement + "></" + s + ":Header>";
    e += "<" + s + ":Body><" + BodyElement + " xmlns=\"" + Servico + "\">" + DadosMsg + "</" + BodyElement + "></" +
         s + ":Body></" + s + ":Envelope>";
    EnvelopeSoap = e;
}

void TDFeWebService::SalvarEnvio()
{
    if (ArqEnv.empty())
        return;
    const std::string p = GerarPrefixoArquivo();
    if (m_config.Geral.Salvar)
        m_owner.Gravar(p + "-" + ArqEnv + ".xml", DadosMsg, "", XmlEstaAssinado(DadosMsg));
    if (m_config.WebServices.Salvar)
        m_owner.Gravar(p + "-" + ArqEnv + "-soap.xml", EnvelopeSoap, "", XmlEstaAssinado(EnvelopeSoap));
}

void TDFeWebService::SalvarResposta()
{
    if (ArqResp.empty())
        return;
    const std::string p = GerarPrefixoArquivo();
    if (m_config.Geral.Salvar)
        m_owner.Gravar(p + "-" + ArqResp + ".xml", RetWS, "", true);
    if (m_config.WebServices.Salvar)
        m_owner.Gravar(p + "-" + ArqResp + "-soap.xml", RetornoWS, "", true);
}

void TDFeWebService::Transmitir()
{
    if (m_owner.OnTransmit) {
        m_owner.OnTransmit(EnvelopeSoap, URL, SoapAction, MimeType, RetornoWS, m_httpResultCode, m_internalErrorCode);
        if (m_internalErrorCode != 0)
            throw EREVuDFeException("Erro ao Transmitir");
        return;
    }
    if (m_owner.Integrador != nullptr) {
        TREVuIntegrador& integ = *m_owner.Integrador;
        integ.SetParametro("dados", crypto::Base64Encode(EnvelopeSoap));
        integ.Enviar(true);
        const auto& r = integ.Respostas;
        if (r.size() >= 7)
            RetornoWS = crypto::IsBase64(r[6]) ? crypto::Base64Decode(r[6]) : r[6];
        else if (r.size() >= 3)
            throw EREVuDFeException(r[2]);
        else
            throw EREVuDFeException("Resposta do Integrador inválida");
        return;
    }
    net::THttpClient& client = m_owner.ClienteHttp();
    net::THttpRequest req;
    req.Method = "POST";
    req.Url = URL;
    std::string tipo = MimeType + "; charset=utf-8";
    if (!SoapAction.empty() && MimeType.find("soap+xml") != std::string::npos)
        tipo += "; action=\"" + SoapAction + "\"";
    req.Headers.emplace_back("Content-Type", tipo);
    if (!SoapAction.empty() && MimeType.find("soap+xml") == std::string::npos)
        req.Headers.emplace_back("SOAPAction", "\"" + SoapAction + "\"");
    if (!AuthorizationHeader.empty())
        req.Headers.emplace_back("Authorization", AuthorizationHeader);
    req.Body = EnvelopeSoap;
    req.ValidateReturnCode = ValidateReturnCode;
    try {
        const net::THttpResponse resp = client.Send(req);
        m_httpResultCode = resp.StatusCode;
        RetornoWS = resp.Body;
    } catch (const net::EHttpStatus& e) {
        m_httpResultCode = e.StatusCode();
        RetornoWS = e.Body();
        throw;
    }
}

void TDFeWebService::EnviarDados()
{
    RetWS.clear();
    RetornoWS.clear();

    const auto& c = m_config.Certificados;
    if ((!c.NumeroSerie().empty() || !c.DadosPFX.empty() || !c.ArquivoPFX.empty()) && c.VerificarValidade &&
        m_owner.OnTransmit == nullptr) {
        const crypto::TCertificate& cert = m_owner.Certificado();
        if (!cert.IsEmpty() && cert.NotAfter() < Now())
            throw EREVuDFeException("Data de Validade do Certificado já expirou: " +
                                    FormatDateTime("dd/mm/yyyy", cert.NotAfter()));
    }
    const std::string mime = LowerCase(MimeType);
    if ((mime.empty() || mime.find("xml") != std::string::npos) && !EnvelopeSoap.empty() &&
        !XmlEstaAssinado(EnvelopeSoap))
        EnvelopeSoap = XmlParaUTF8ComDeclaracao(EnvelopeSoap);

    bool retentar = true;
    while (retentar) {
        retentar = false;
        bool tratado = false;
        RetWS.clear();
        RetornoWS.clear();
        m_httpResultCode = 0;
        m_internalErrorCode = 0;
        try {
            Transmitir();
        } catch (const std::exception& e) {
            const bool timeOut = dynamic_cast<const net::ETimeout*>(&e) != nullptr || m_internalErrorCode == 10060;
            if (m_owner.OnTransmitError)
                m_owner.OnTransmitError(m_httpResultCode, m_internalErrorCode, URL, EnvelopeSoap, SoapAction, retentar,
                                        tratado);
            if (timeOut)
                throw EREVuDFeExceptionTimeOut("Connection Time Out");
            if (!retentar && !tratado)
                throw;
        }
    }
}

bool TDFeWebService::TratarResposta()
{
    GerarException("TratarResposta não implementado para: " + NomeClasse());
    return false;
}

void TDFeWebService::VerificarSemResposta()
{
    if (RetWS.empty())
        throw EREVuDFeException("Erro ao obter resposta do webservice." +
                                (RetornoWS.empty() ? std::string() : "\r\n" + RetornoWS));
}

std::string TDFeWebService::GerarVersaoDadosSoap()
{
    GerarException("GerarVersaoDadosSoap não implementado para: " + NomeClasse());
    return {};
}

std::string TDFeWebService::GerarUFSoap()
{
    return "<cUF>" + std::to_string(m_config.WebServices.UFCodigo()) + "</cUF>";
}

std::string TDFeWebService::GerarPrefixoArquivo() { return FormatDateTime("yyyymmddhhnnss", Now()); }

bool TDFeWebService::Executar()
{
    bool resultado = false;
    FazerLog("Inicio " + NomeClasse(), false);
    InicializarServico();
    struct TFinal {
        TDFeWebService& s;
        ~TFinal() { s.FinalizarServico(); }
    } final{*this};
    DefinirDadosMsg();
    if (UsaIntegrador())
        DefinirParamsIntegrador();
    DefinirEnvelopeSoap();
    SalvarEnvio();
    try {
        EnviarDados();
        struct TSempre {
            TDFeWebService& s;
            ~TSempre()
            {
                try {
                    s.FazerLog(s.GerarMsgLog(), true);
                    s.SalvarResposta();
                } catch (...) {
                    // a failure here must not hide the one already on its way out
                }
            }
        } sempre{*this};
        resultado = TratarResposta();
        if (m_owner.OnTransmitted)
            m_owner.OnTransmitted(EnvelopeSoap, m_httpResultCode);
    } catch (const EREVuDFeException& e) {
        bool tratado = false;
        m_owner.FazerLog("ERRO: " + e.Message(), tratado);
        if (!tratado)
            throw;
        resultado = false;
    } catch (const std::exception& e) {
        resultado = false;
        GerarException(GerarMsgErro(e), &e);
    }
    return resultado;
}
