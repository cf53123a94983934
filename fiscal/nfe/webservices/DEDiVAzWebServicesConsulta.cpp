// The protocol consult of one invoice.

#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

// The content of the first element `nome` of `xml` (without its own tags), "" when absent.
std::string ConteudoDe(const std::string& xml, const std::string& nome)
{
    const auto ini = xml.find("<" + nome);
    if (ini == std::string::npos)
        return {};
    const auto abre = xml.find('>', ini);
    const auto fim = xml.rfind("</" + nome + ">");
    if (abre == std::string::npos || fim == std::string::npos || fim <= abre)
        return {};
    return xml.substr(abre + 1, fim - abre - 1);
}

} // namespace

TNFeConsulta::TNFeConsulta(TDEDiVAz& owner, TNotasFiscais& notas) : TNFeWebService(owner), m_notas(notas) { Clear(); }

TNFeConsulta::~TNFeConsulta() = default;

void TNFeConsulta::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stNFeConsulta;
    Layout = TLayOut::LayNfeConsulta;
    ArqEnv = "ped-sit";
    ArqResp = "sit";
    Protocolo.clear();
    DhRecbto = TDateTime();
    XMotivo.clear();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    RetNFeDFe.clear();
    TpAmb = m_config.WebServices.Ambiente;
    cUF = m_config.WebServices.UFCodigo();
    m_protNFe = std::make_unique<TProcNFe>();
    m_retCancNFe = std::make_unique<TRetCancNFe>();
    m_procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
}

void TNFeConsulta::SetNFeChave(const std::string& valor)
{
    if (valor == m_chave)
        return;
    const std::string digitos = OnlyNumber(valor);
    if (!ValidarChave(digitos))
        throw EDEDiVAzException("Chave \"" + valor + "\" inválida.");
    m_chave = digitos;
}

void TNFeConsulta::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    cUF = ExtrairUFChaveAcesso(m_chave);
    TpAmb = m_notas.Count() > 0 ? m_notas[0].NFe.Ide.tpAmb : m_config.WebServices.Ambiente;
    LerURLDoServico(ModeloDFToPrefixo(ModeloDFeDaChave(m_chave)), LocalDoEstado(CUFtoUF(cUF)), TpAmb,
                    m_nfe.ConfiguracoesNFe().Geral.VersaoDF);
}

void TNFeConsulta::DefinirServicoEAction()
{
    const TGeralConfNFe& g = m_nfe.ConfiguracoesNFe().Geral;
    if (g.VersaoDF == TdfeVersaoDF::ve400) {
        if (Servico.empty())
            Servico = GetUrlWsd() + "NFeConsultaProtocolo4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeConsultaNF";
        return;
    }
    const bool bahia = cUF == 29 && g.ModeloDF() == TdfeModeloDF::moNFe && g.VersaoDF == TdfeVersaoDF::ve310 &&
                       m_config.Geral.FormaEmissao == TREVuTipoEmissao::teNormal;
    Servico = GetUrlWsd() + (bahia ? "NfeConsulta" : "NfeConsulta2");
    SoapAction = Servico;
}

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe cons;
    cons.tpAmb = TpAmb;
    cons.chNFe = m_chave;
    cons.Versao = VersaoServico;
    DadosMsg = cons.GerarXML();
}

std::string TNFeConsulta::GerarUFSoap() { return "<cUF>" + IntToStr(ExtrairUFChaveAcesso(m_chave)) + "</cUF>"; }

void TNFeConsulta::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    TREVuIntegrador& i = *m_owner.Integrador;
    i.SetParametro("versaoDados", VersaoDFToStr(m_nfe.ConfiguracoesNFe().Geral.VersaoDF));
    i.SetNomeMetodo("NfeConsulta2Soap12", m_config.WebServices.Ambiente == TREVuTipoAmbiente::taHomologacao);
}

bool TNFeConsulta::TratarResposta()
{
    ExtrairRetorno({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    TRetConsSitNFe ret(VersaoServico);
    ret.XmlRetorno = RetWS;
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    XMotivo = ret.xMotivo;
    cUF = ret.cUF;
    Msg = XMotivo;

    bool cancelada = false;
    if (ret.retCancNFe.cStat > 0) {
        *m_retCancNFe = ret.retCancNFe;
        Protocolo = ret.retCancNFe.nProt;
        DhRecbto = ret.retCancNFe.dhRecbto;
        Msg = ret.xMotivo;
        cancelada = true;
    }
    TProcNFe& p = *m_protNFe;
    p.PathNFe = ret.protNFe.PathDFe;
    p.PathRetConsReciNFe = ret.protNFe.PathRetConsReciDFe;
    p.PathRetConsSitNFe = ret.protNFe.PathRetConsSitDFe;
    p.tpAmb = ret.protNFe.tpAmb;
    p.verAplic = ret.protNFe.verAplic;
    p.chNFe = ret.protNFe.chDFe;
    p.dhRecbto = ret.protNFe.dhRecbto;
    p.FusoRecbto = FusoDoProtocolo(ret.XMLprotNFe);
    p.nProt = ret.protNFe.nProt;
    p.digVal = ret.protNFe.digVal;
    p.cStat = ret.protNFe.cStat;
    p.xMotivo = ret.protNFe.xMotivo;
    p.cMsg = ret.protNFe.cMsg;
    p.xMsg = ret.protNFe.xMsg;
    p.Versao = versao;
    if (ret.procEventoNFe.Count() > 0) {
        *m_procEventoNFe = ret.procEventoNFe;
        for (int i = 0; i < m_procEventoNFe->Count(); ++i) {
            const TRetInfEventoCollection& res = (*m_procEventoNFe)[i].RetEventoNFe.retEvento;
            for (int j = 0; j < res.Count(); ++j) {
                const TRetInfEvento& r = res[j].RetInfEvento;
                if (r.tpEvento == TREVuTipoEvento::teCancelamento || r.tpEvento == TREVuTipoEvento::teCancSubst) {
                    Protocolo = r.nProt;
                    DhRecbto = r.dhRegEvento;
                    Msg = r.xMotivo;
                    cancelada = true;
                }
            }
        }
    }
    if (!cancelada && !p.nProt.empty()) {
        Protocolo = p.nProt;
        DhRecbto = p.dhRecbto;
        Msg = p.xMotivo;
    }
    const bool resultado = TDEDiVAz::CstatProcessado(cStat) || TDEDiVAz::CstatCancelada(cStat);
    if (!resultado)
        return false;

    // The events text of the reply and its version, for the NFeDFe document and the event files.
    std::string eventos, versaoEvento;
    const auto iniEventos = RetWS.find("<procEventoNFe");
    if (iniEventos != std::string::npos) {
        const auto fim = RetWS.find("</retConsSitNFe");
        eventos = RetWS.substr(iniEventos, fim == std::string::npos ? std::string::npos : fim - iniEventos);
        const auto v = eventos.find("versao=\"");
        if (v != std::string::npos)
            versaoEvento = eventos.substr(v + 8, eventos.find('"', v + 8) - v - 8);
    }
    const bool salvarEventos = ExtrairEventos && m_nfe.ConfiguracoesNFe().Arquivos.SalvarEvento;
    if (m_notas.Count() == 0) {
        if (salvarEventos && !eventos.empty())
            GravarEventosDaConsulta(eventos, versaoEvento);
        return true;
    }
    NotaFiscal* nota = nullptr;
    for (int i = 0; i < m_notas.Count() && !nota; ++i)
        if (m_notas[i].NumID() == m_chave)
            nota = &m_notas[i];
    if (!nota)
        return true;

    bool atualiza = !ret.XMLprotNFe.empty();
    if (TDEDiVAz::CstatCancelada(cStat) && !m_nfe.ConfiguracoesNFe().Geral.AtualizarXMLCancelado)
        atualiza = false;
    if (TDEDiVAz::CstatProcessado(p.cStat))
        atualiza = true;
    if (m_config.Geral.ValidarDigest && !p.digVal.empty() && !nota->NFe.signature.DigestValue.empty() &&
        UpperCase(p.digVal) != UpperCase(nota->NFe.signature.DigestValue))
        throw EDEDiVAzException("DigestValue do documento " + nota->NumID() + " não confere.");
    TProcNFe& proc = nota->NFe.procNFe;
    proc.cStat = cStat;
    if (atualiza) {
        if (TDEDiVAz::CstatCancelada(cStat) && m_nfe.ConfiguracoesNFe().Geral.AtualizarXMLCancelado) {
            proc.tpAmb = ret.tpAmb;
            proc.verAplic = ret.verAplic;
            proc.chNFe = ret.chNfe;
            proc.dhRecbto = DhRecbto;
            proc.FusoRecbto.reset();
            proc.nProt = Protocolo;
            proc.digVal = p.digVal;
            proc.cStat = cStat;
            proc.xMotivo = XMotivo;
            proc.Versao = versao;
            nota->GerarXML();
        } else {
            proc.tpAmb = p.tpAmb;
            proc.verAplic = p.verAplic;
            proc.chNFe = p.chNFe;
            proc.dhRecbto = p.dhRecbto;
            proc.FusoRecbto = p.FusoRecbto;
            proc.nProt = p.nProt;
            proc.digVal = p.digVal;
            proc.cStat = p.cStat;
            proc.xMotivo = p.xMotivo;
            proc.cMsg = p.cMsg;
            proc.xMsg = p.xMsg;
            proc.Versao = versao;
            TProcNFe montagem;
            montagem.XML_NFe = nfe_webservices::SemDeclaracaoXml(nota->XMLOriginal());
            std::string prot = ret.XMLprotNFe;
            for (char& c : prot)
                if (c == '\'')
                    c = '"';
            montagem.XML_prot = prot;
            montagem.Versao = versao.empty() ? VersaoServico : versao;
            if (montagem.GerarXML())
                nota->SetXMLOriginal(montagem.Gerador().ArquivoFormatoXML);
        }
    }
    RetNFeDFe.clear();
    if (!eventos.empty())
        RetNFeDFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"" + versao + "\">" +
                    ConteudoDe(nota->XMLOriginal(), "nfeProc") + "</procNFe>" + eventos + "</NFeDFe>";
    if (atualiza && m_config.Arquivos.Salvar) {
        const TNFe& n = nota->NFe;
        const TDateTime data = m_nfe.ConfiguracoesNFe().Arquivos.EmissaoPathNFe ? n.Ide.dEmi : Now();
        const std::string pasta = m_nfe.ConfiguracoesNFe().GetPathNFe(data, n.Emit.CNPJCPF, n.Emit.IE, n.Ide.modelo);
        if (!RetNFeDFe.empty())
            m_nfe.Gravar(m_chave + "-NFeDFe.xml", RetNFeDFe, pasta);
        nfe_webservices::GravarNotaAtualizada(m_nfe, *nota);
        if (ExtrairEventos && !eventos.empty())
            GravarEventosDaConsulta(eventos, versaoEvento);
    }
    return true;
}

void TNFeConsulta::GravarEventosDaConsulta(std::string eventos, const std::string& versaoEvento)
{
    const std::string fechamento = "</procEventoNFe>";
    while (true) {
        const auto ini = eventos.find("<procEventoNFe");
        const auto fim = eventos.find(fechamento, ini == std::string::npos ? 0 : ini);
        if (ini == std::string::npos || fim == std::string::npos)
            break;
        const std::string elemento = eventos.substr(ini, fim + fechamento.size() - ini);
        eventos.erase(0, fim + fechamento.size());
        const auto abre = elemento.find('>');
        const std::string documento = "<procEventoNFe versao=\"" + versaoEvento + "\" xmlns=\"" +
                                      m_nfe.GetNameSpaceURI() + "\">" +
                                      elemento.substr(abre + 1, elemento.size() - fechamento.size() - abre - 1) +
                                      fechamento;
        std::string radical;
        const auto id = elemento.find("Id=\"");
        if (id != std::string::npos && elemento.compare(id + 4, 2, "ID") == 0)
            radical = elemento.substr(id + 6, 52);
        else
            radical = FormatDateTime("yyyymmddhhnnss", Now());
        // The file name comes from the authority's reply: only digits make a plain name.
        if (radical.find_first_not_of("0123456789") != std::string::npos)
            radical = FormatDateTime("yyyymmddhhnnss", Now());
        TREVuTipoEvento tipo = TREVuTipoEvento::teNaoMapeado;
        TDateTime data;
        std::string autor;
        try {
            const xml::TXmlDocument doc = xml::TXmlDocument::Parse(documento);
            const xml::TXmlNode inf = doc.Root().FindPath("evento/infEvento");
            bool ok = false;
            tipo = StrToTpEventoNFe(ok, ObterConteudoTag(inf.FindChild("tpEvento"), TREVuTipoCampo::tcStr).AsString());
            data = ObterDataHoraTag(inf.FindChild("dhEvento")).DataHora;
            autor = ObterCNPJCPFTag(inf);
        } catch (const std::exception&) {
            // an event the reply carries unreadable is still kept, under the plain event folder
        }
        if (m_nfe.ConfiguracoesNFe().Arquivos.SalvarEvento)
            m_nfe.Gravar(radical + "-procEventoNFe.xml", documento,
                         m_nfe.ConfiguracoesNFe().GetPathEvento(tipo, autor, "", DateOf(data)));
    }
}

std::string TNFeConsulta::GerarMsgLog()
{
    return "Versão Layout: " + versao + " \r\nIdentificador: " + m_chave + " \r\nAmbiente: " + TpAmbToStr(TpAmb) +
           " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + IntToStr(cStat) +
           " \r\nStatus Descrição: " + XMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\nChave Acesso: " + m_chave +
           " \r\nRecebimento: " + (DhRecbto == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", DhRecbto)) +
           " \r\nProtocolo: " + Protocolo + " \r\nDigest Value: " + m_protNFe->digVal + " \r\n";
}
