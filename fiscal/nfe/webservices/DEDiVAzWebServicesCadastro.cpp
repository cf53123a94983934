// The taxpayer-register consult and the NFC-e security-code administration.

#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "platform/rtl/SysUtils.h"

namespace {

std::string DataHoraDoLog(TDateTime dh)
{
    return dh == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", dh);
}

} // namespace

// --- register consult -----------------------------------------------------------------------------

TNFeConsultaCadastro::TNFeConsultaCadastro(TDEDiVAz& owner) : TNFeWebService(owner) { Clear(); }

TNFeConsultaCadastro::~TNFeConsultaCadastro() = default;

void TNFeConsultaCadastro::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stNFeCadastro;
    Layout = TLayOut::LayNfeCadastro;
    ArqEnv = "ped-cad";
    ArqResp = "cad";
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    DhCons = TDateTime();
    cUF = m_config.WebServices.UFCodigo();
    m_retorno = std::make_unique<TRetConsCad>();
}

void TNFeConsultaCadastro::SetIE(const std::string& valor)
{
    m_ie = valor;
    if (!valor.empty()) {
        m_cnpj.clear();
        m_cpf.clear();
    }
}

void TNFeConsultaCadastro::SetCNPJ(const std::string& valor)
{
    m_cnpj = valor;
    if (!valor.empty()) {
        m_ie.clear();
        m_cpf.clear();
    }
}

void TNFeConsultaCadastro::SetCPF(const std::string& valor)
{
    m_cpf = valor;
    if (!valor.empty()) {
        m_ie.clear();
        m_cnpj.clear();
    }
}

bool TNFeConsultaCadastro::ConsultaMT() const
{
    return m_nfe.ConfiguracoesNFe().Geral.VersaoDF == TdfeVersaoDF::ve400 && UpperCase(UF) == "MT";
}

void TNFeConsultaCadastro::InicializarServico()
{
    TNFeWebService::InicializarServico();
    m_bodyElementSalvo = BodyElement;
    if (ConsultaMT())
        BodyElement = "consultaCadastro";
}

void TNFeConsultaCadastro::FinalizarServico()
{
    TNFeWebService::FinalizarServico();
    if (!m_bodyElementSalvo.empty())
        BodyElement = m_bodyElementSalvo;
}

void TNFeConsultaCadastro::DefinirURL()
{
    if (UF.empty())
        UF = m_config.WebServices.UF();
    LerURLDoServico(ModeloDFToPrefixo(m_nfe.ConfiguracoesNFe().Geral.ModeloDF()), UpperCase(UF),
                    m_config.WebServices.Ambiente, m_nfe.ConfiguracoesNFe().Geral.VersaoDF);
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
    if (m_nfe.ConfiguracoesNFe().Geral.VersaoDF != TdfeVersaoDF::ve400) {
        Servico = GetUrlWsd() + "CadConsultaCadastro2";
        SoapAction = Servico;
        return;
    }
    if (Servico.empty())
        Servico = GetUrlWsd() + "CadConsultaCadastro4";
    if (SoapAction.empty())
        SoapAction = Servico + "/consultaCadastro";
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
    TConsCad cons;
    // The register schema knows the states in capitals only.
    cons.UF = UpperCase(UF);
    cons.IE = m_ie;
    cons.CNPJ = m_cnpj;
    cons.CPF = m_cpf;
    cons.Versao = VersaoServico;
    DadosMsg = cons.GerarXML();
    if (ConsultaMT())
        DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

std::string TNFeConsultaCadastro::GerarUFSoap() { return "<cUF>" + IntToStr(UFtoCUF(UpperCase(UF))) + "</cUF>"; }

void TNFeConsultaCadastro::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    TREVuIntegrador& i = *m_owner.Integrador;
    i.SetParametro("versaoDados", VersaoDFToStr(m_nfe.ConfiguracoesNFe().Geral.VersaoDF));
    i.SetNomeMetodo("CadConsultaCadastro2Soap12", m_config.WebServices.Ambiente == TREVuTipoAmbiente::taHomologacao);
}

bool TNFeConsultaCadastro::TratarResposta()
{
    ExtrairRetorno({"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    m_retorno->XmlRetorno = RetWS;
    nfe_webservices::ExigirResposta(m_retorno->LerXML(), m_retorno->MsgErro, "NfeConsultaCadastro");
    versao = m_retorno->versao;
    verAplic = m_retorno->verAplic;
    cStat = m_retorno->cStat;
    xMotivo = m_retorno->xMotivo;
    DhCons = m_retorno->dhCons;
    cUF = m_retorno->cUF;
    Msg = xMotivo;
    return cStat == 111 || cStat == 112;
}

std::string TNFeConsultaCadastro::GerarMsgLog()
{
    return "Versão Layout: " + versao + " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " +
           IntToStr(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\nConsulta: " +
           DataHoraDoLog(DhCons) + " \r\n";
}

// --- CSC administration ---------------------------------------------------------------------------

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TDEDiVAz& owner) : TNFeWebService(owner) { Clear(); }

TAdministrarCSCNFCe::~TAdministrarCSCNFCe() = default;

void TAdministrarCSCNFCe::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stAdmCSCNFCe;
    Layout = TLayOut::LayAdministrarCSCNFCe;
    ArqEnv = "ped-csc";
    ArqResp = "csc";
    m_retorno = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::InicializarServico()
{
    TNFeWebService::InicializarServico();
    HeaderElement = "nfeCabecMsg";
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
    Servico = GetUrlWsd() + "CscNFCe";
    SoapAction = Servico + "/admCscNFCe";
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
    TAdmCSCNFCe adm;
    adm.Versao = VersaoServico;
    adm.tpAmb = m_config.WebServices.Ambiente;
    adm.indOP = indOP;
    adm.raizCNPJ = RaizCNPJ;
    adm.idCsc = idCsc;
    adm.codigoCsc = codigoCsc;
    DadosMsg = adm.GerarXML();
}

bool TAdministrarCSCNFCe::TratarResposta()
{
    ExtrairRetorno({"admCscNFCeResult"});
    m_retorno->XmlRetorno = RetWS;
    nfe_webservices::ExigirResposta(m_retorno->LerXml(), m_retorno->MsgErro, "AdministrarCSCNFCe");
    Msg = m_retorno->xMotivo;
    return m_retorno->cStat >= 150 && m_retorno->cStat <= 153;
}

std::string TAdministrarCSCNFCe::GerarMsgLog()
{
    return "Versão Layout: " + m_retorno->versao + " \r\nAmbiente: " + TpAmbToStr(m_retorno->tpAmb) +
           " \r\nStatus Código: " + IntToStr(m_retorno->cStat) + " \r\nStatus Descrição: " + m_retorno->xMotivo +
           " \r\n";
}

std::string TAdministrarCSCNFCe::GerarMsgErro(const std::exception&)
{
    return "WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.";
}
