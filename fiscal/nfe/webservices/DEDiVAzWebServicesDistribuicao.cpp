// The document distribution service and the generic sender.

#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

std::string DataHoraDoLog(TDateTime dh)
{
    return dh == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", dh);
}

bool SchemaDeEvento(TSchemaDFe s)
{
    return s == TSchemaDFe::schresEvento || s == TSchemaDFe::schprocEventoNFe;
}

// The kinds of document this service names and saves.
bool SchemaDaNFe(TSchemaDFe s)
{
    return s == TSchemaDFe::schresNFe || s == TSchemaDFe::schprocNFe || SchemaDeEvento(s);
}

} // namespace

// --- distribution ---------------------------------------------------------------------------------

TDistribuicaoDFe::TDistribuicaoDFe(TDEDiVAz& owner) : TNFeWebService(owner) { Clear(); }

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stDistDFeInt;
    Layout = TLayOut::LayDistDFeInt;
    ArqEnv = "con-dist-dfe";
    ArqResp = "dist-dfe";
    BodyElement = "nfeDistDFeInteresse";
    HeaderElement.clear();
    m_nomeArq.clear();
    m_listaArqs.clear();
    m_retorno = std::make_unique<TRetDistDFeInt>(&m_nfe, "NFe");
}

void TDistribuicaoDFe::DefinirURL()
{
    LerURLDoServico(ModeloDFToPrefixo(ModeloDFeDaChave(Trim(chNFe))), "AN", m_config.WebServices.Ambiente,
                    m_nfe.ConfiguracoesNFe().Geral.VersaoDF);
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    Servico = GetUrlWsd() + "NFeDistribuicaoDFe";
    SoapAction = Servico + "/nfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    TDistDFeInt dist(VersaoServico, "xmlns=\"" + m_nfe.GetNameSpaceURI() + "\"", "nfeDadosMsg", "consChNFe", "chNFe",
                     true);
    dist.tpAmb = m_config.WebServices.Ambiente;
    dist.cUFAutor = cUFAutor;
    dist.CNPJCPF = CNPJCPF;
    dist.ultNSU = Trim(ultNSU);
    dist.NSU = Trim(NSU);
    dist.Chave = Trim(chNFe);
    DadosMsg = dist.GerarXML();
}

bool TDistribuicaoDFe::TratarResposta()
{
    ExtrairRetorno({"nfeDistDFeInteresseResult", "nfeResultMsg"});
    TRetDistDFeInt& r = *m_retorno;
    r.XmlRetorno = RetWS;
    r.LerXml();
    const TArquivosConf& arquivos = m_config.Arquivos;
    for (const TdocZipCollectionItem& item : r.docZip) {
        m_nomeArq.clear();
        if (item.XML.empty() || item.NomeArq.empty() || !SchemaDaNFe(item.schema))
            continue;
        m_nomeArq = item.NomeArq;
        m_listaArqs.push_back(item.NomeArq);
        if (arquivos.Salvar && (!SchemaDeEvento(item.schema) || m_nfe.ConfiguracoesNFe().Arquivos.SalvarEvento))
            m_nfe.Gravar(ExtractFileName(item.NomeArq), item.XML, ExtractFilePath(item.NomeArq));
    }
    Msg = r.xMotivo;
    return r.cStat == 137 || r.cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog()
{
    const TRetDistDFeInt& r = *m_retorno;
    return "Versão Layout: " + r.versao + " \r\nAmbiente: " + TpAmbToStr(r.tpAmb) + " \r\nVersão Aplicativo: " +
           r.verAplic + " \r\nStatus Código: " + IntToStr(r.cStat) + " \r\nStatus Descrição: " + r.xMotivo +
           " \r\nResposta: " + DataHoraDoLog(r.dhResp) + " \r\nÚltimo NSU: " + r.ultNSU + " \r\nMáximo NSU: " +
           r.maxNSU + " \r\n";
}

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception&)
{
    return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.";
}

// --- generic sender -------------------------------------------------------------------------------

TNFeEnvioWebService::TNFeEnvioWebService(TDEDiVAz& owner) : TNFeWebService(owner) { Clear(); }

void TNFeEnvioWebService::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stEnvioWebService;
    m_versao.clear();
}

void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFeEnvioWebService::DefinirServicoEAction()
{
    // The action doubles as the service name: without it the base would speak of a missing service.
    if (SoapActionEnvio.empty())
        GerarException("SoapAction não definido para: " + NomeClasse());
    SoapAction = SoapActionEnvio;
    Servico = SoapActionEnvio;
}

void TNFeEnvioWebService::DefinirDadosMsg()
{
    try {
        m_versao = xml::TXmlDocument::Parse(XMLEnvio).Root().Attribute("versao");
    } catch (const std::exception&) {
        m_versao.clear();
    }
    DadosMsg = XMLEnvio;
}

bool TNFeEnvioWebService::TratarResposta()
{
    RetWS.clear();
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(RetornoWS);
        if (const xml::TXmlNode corpo = doc.Root().FindChild("Body"))
            for (const xml::TXmlNode& filho : corpo.Children())
                RetWS += filho.OuterXml();
    } catch (const std::exception&) {
        RetWS.clear();
    }
    VerificarSemResposta();
    return true;
}

std::string TNFeEnvioWebService::GerarMsgErro(const std::exception&)
{
    return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}
