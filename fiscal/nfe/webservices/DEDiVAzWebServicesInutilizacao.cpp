// The voiding of a range of invoice numbers.

#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

TNFeInutilizacao::TNFeInutilizacao(TDEDiVAz& owner) : TNFeWebService(owner) { Clear(); }

void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stNFeInutilizacao;
    Layout = TLayOut::LayNfeInutilizacao;
    ArqEnv = "ped-inu";
    ArqResp = "inu";
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = TDateTime();
    Protocolo.clear();
    XML_ProcInutNFe.clear();
    TpAmb = m_config.WebServices.Ambiente;
    cUF = m_config.WebServices.UFCodigo();
}

void TNFeInutilizacao::SetJustificativa(const std::string& valor)
{
    const std::string texto = Trim(valor);
    if (texto.empty())
        m_nfe.GerarException("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica");
    if (texto.size() < 15)
        m_nfe.GerarException(
            "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres");
    m_justificativa = texto;
}

std::string TNFeInutilizacao::GerarPrefixoArquivo() { return OnlyNumber(ID); }

std::string TNFeInutilizacao::ObterPathInutilizacao()
{
    bool ok = false;
    const TdfeModeloDF modelo = StrToModeloDF(ok, IntToStr(Modelo));
    const std::string cnpj = m_config.Arquivos.SepararPorCNPJ ? CNPJ : std::string();
    return m_nfe.ConfiguracoesNFe().GetPathInu(cnpj, "", ModeloDFToPrefixo(ok ? modelo : TdfeModeloDF::moNFe));
}

void TNFeInutilizacao::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    const TdfeModeloDF modelo = StrToModeloDF(ok, IntToStr(Modelo));
    if (!ok)
        throw EDEDiVAzException("Modelo Inválido: " + IntToStr(Modelo));
    LerURLDoServico(ModeloDFToPrefixo(modelo), m_config.WebServices.UF(), m_config.WebServices.Ambiente,
                    m_nfe.ConfiguracoesNFe().Geral.VersaoDF);
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    const TdfeVersaoDF versaoDF = m_nfe.ConfiguracoesNFe().Geral.VersaoDF;
    if (versaoDF == TdfeVersaoDF::ve400) {
        if (Servico.empty())
            Servico = GetUrlWsd() + "NFeInutilizacao4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeInutilizacaoNF";
        return;
    }
    if (m_config.WebServices.UFCodigo() == 29 && Modelo == 55 && versaoDF == TdfeVersaoDF::ve310 &&
        m_config.Geral.FormaEmissao == TREVuTipoEmissao::teNormal) {
        if (Servico.empty())
            Servico = GetUrlWsd() + "NfeInutilizacao";
        SoapAction = Servico + "/NfeInutilizacao";
        return;
    }
    Servico = GetUrlWsd() + "NfeInutilizacao2";
    SoapAction = Servico;
}

void TNFeInutilizacao::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    TREVuIntegrador& i = *m_owner.Integrador;
    i.SetParametro("versaoDados", VersaoDFToStr(m_nfe.ConfiguracoesNFe().Geral.VersaoDF));
    i.SetNomeMetodo("NfeInutilizacao2Soap12", m_config.WebServices.Ambiente == TREVuTipoAmbiente::taHomologacao);
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    TinutNFe inut;
    inut.tpAmb = m_config.WebServices.Ambiente;
    inut.cUF = m_config.WebServices.UFCodigo();
    inut.ano = Ano;
    inut.CNPJ = CNPJ;
    inut.modelo = Modelo;
    inut.serie = Serie;
    inut.nNFIni = NumeroInicial;
    inut.nNFFin = NumeroFinal;
    inut.xJust = m_justificativa;
    inut.Versao = VersaoServico;
    AssinarXML(inut.GerarXML(), "inutNFe", "infInut", "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
    ID = inut.ID;
}

bool TNFeInutilizacao::TratarResposta()
{
    ExtrairRetorno({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    TRetInutNFe ret;
    ret.XmlRetorno = RetWS;
    nfe_webservices::ExigirResposta(ret.LerXml(), ret.MsgErro, "NfeInutilizacao");
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    Protocolo = ret.nProt;
    Msg = xMotivo;
    if (cStat == 102 || cStat == 563) {
        XML_ProcInutNFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"" + VersaoServico +
                          "\" xmlns=\"" + m_nfe.GetNameSpaceURI() + "\">" + nfe_webservices::SemDeclaracaoXml(DadosMsg) +
                          nfe_webservices::SemDeclaracaoXml(RetWS) + "</ProcInutNFe>";
        const std::string pasta = IncludeTrailingPathDelimiter(ObterPathInutilizacao());
        NomeArquivo = pasta + GerarPrefixoArquivo() + "-procInutNFe.xml";
        if (m_config.Arquivos.Salvar)
            m_nfe.Gravar(GerarPrefixoArquivo() + "-procInutNFe.xml", XML_ProcInutNFe, pasta);
    }
    return cStat == 102;
}

std::string TNFeInutilizacao::GerarMsgLog()
{
    return "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
           " \r\nStatus Código: " + IntToStr(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
           CUFtoUF(cUF) + " \r\nRecebimento: " +
           (dhRecbto == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", dhRecbto)) + " \r\n";
}
