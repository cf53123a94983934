// The event reception service.

#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

using T = TREVuTipoEvento;
using S = TSchemaNFe;

// The detail schema of an event type; schErro for a type without one.
TSchemaNFe SchemaDoEvento(TREVuTipoEvento tipo)
{
    static const std::pair<T, S> kSchemas[] = {
        {T::teCCe, S::schEnvCCe},
        {T::teCancelamento, S::schcancNFe},
        {T::teManifDestConfirmacao, S::schManifDestConfirmacao},
        {T::teManifDestCiencia, S::schManifDestCiencia},
        {T::teManifDestDesconhecimento, S::schManifDestDesconhecimento},
        {T::teManifDestOperNaoRealizada, S::schManifDestOperNaoRealizada},
        {T::teEPECNFe, S::schEnvEPEC},
        {T::tePedProrrog1, S::schPedProrrog1},
        {T::tePedProrrog2, S::schPedProrrog2},
        {T::teCanPedProrrog1, S::schCanPedProrrog1},
        {T::teCanPedProrrog2, S::schCanPedProrrog2},
        {T::teCancSubst, S::schCancSubst},
        {T::teComprEntregaNFe, S::schCompEntrega},
        {T::teCancComprEntregaNFe, S::schCancCompEntrega},
        {T::teAtorInteressadoNFe, S::schAtorInteressadoNFe},
        {T::teInsucessoEntregaNFe, S::schInsucessoEntregaNFe},
        {T::teCancInsucessoEntregaNFe, S::schCancInsucessoEntregaNFe},
        {T::teConcFinanceira, S::schConcFinanceira},
        {T::teCancConcFinanceira, S::schCancConcFinanceira},
        {T::teCancGenerico, S::schCancGenerico},
        {T::tePagIntegLibCredPresAdq, S::schPagIntegLibCredPresAdq},
        {T::teImporALCZFM, S::schImporALCZFM},
        {T::tePerecPerdaRouboFurtoTranspContratFornec, S::schPerecPerdaRouboFurtoTranspContratFornec},
        {T::teFornecNaoRealizPagAntec, S::schFornecNaoRealizPagAntec},
        {T::teSolicApropCredPres, S::schSolicApropCredPres},
        {T::teDestItemConsPessoal, S::schDestItemConsPessoal},
        {T::tePerecPerdaRouboFurtoTranspContratAqu, S::schPerecPerdaRouboFurtoTranspContratAqu},
        {T::teAceiteDebitoApuracaoNotaCredito, S::schAceiteDebitoApuracaoNotaCredito},
        {T::teImobilizacaoItem, S::schImobilizacaoItem},
        {T::teSolicApropCredCombustivel, S::schSolicApropCredCombustivel},
        {T::teSolicApropCredBensServicos, S::schSolicApropCredBensServicos},
        {T::teManifPedTransfCredIBSSucessao, S::schManifPedTransfCredIBSSucessao},
        {T::teManifPedTransfCredCBSSucessao, S::schManifPedTransfCredCBSSucessao},
        {T::teAtualizacaoDataPrevisaoEntrega, S::schAtualizacaoDataPrevisaoEntrega},
    };
    for (const auto& [t, s] : kSchemas)
        if (t == tipo)
            return s;
    return S::schErro;
}

// The problems of `xml` against schema file `arquivo`, one per line; "" when valid.
std::string ErrosDeSchema(TDEDiVAz& nfe, const std::string& arquivo, const std::string& xml)
{
    try {
        std::string erros;
        for (const xml::TXmlSchemaError& e : nfe.Schema(arquivo).Validate(xml))
            erros += (erros.empty() ? "" : "\r\n") + e.Message;
        return erros;
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string SemDeclaracoes(std::string xml)
{
    for (auto p = xml.find("<?xml"); p != std::string::npos; p = xml.find("<?xml", p)) {
        const auto fim = xml.find("?>", p);
        xml.erase(p, fim == std::string::npos ? std::string::npos : fim + 2 - p);
    }
    return xml;
}

std::string ComDeclaracao(const std::string& xml)
{
    return xml.rfind("<?xml", 0) == 0 ? xml : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml;
}

} // namespace

TNFeEnvEvento::TNFeEnvEvento(TDEDiVAz& owner, TEventoNFe& eventos) : TNFeWebService(owner), m_eventos(eventos) { Clear(); }

TNFeEnvEvento::~TNFeEnvEvento() = default;

void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stNFeEvento;
    Layout = TLayOut::LayNFeEvento;
    ArqEnv = "ped-eve";
    ArqResp = "eve";
    cStat = 0;
    xMotivo.clear();
    TpAmb = m_config.WebServices.Ambiente;
    m_retorno = std::make_unique<TRetEventoNFe>();
}

std::string TNFeEnvEvento::ObterPathEvento(const std::string& cnpj, const std::string& ie)
{
    const TREVuTipoEvento tipo =
        m_eventos.Evento.Count() > 0 ? m_eventos.Evento[0].InfEvento.tpEvento : TREVuTipoEvento::teNaoMapeado;
    return m_nfe.ConfiguracoesNFe().GetPathEvento(tipo, cnpj, ie, TDateTime());
}

void TNFeEnvEvento::DefinirURL()
{
    Layout = TLayOut::LayNFeEvento;
    std::string chave;
    TREVuTipoEvento tipo = TREVuTipoEvento::teNaoMapeado;
    if (m_eventos.Evento.Count() > 0) {
        const TInfEvento& ev = m_eventos.Evento[0].InfEvento;
        m_cnpj = ev.CNPJ;
        m_ie = ev.detEvento.IE;
        TpAmb = ev.tpAmb;
        chave = OnlyNumber(ev.chNFe);
        tipo = ev.tpEvento;
    }
    const TdfeModeloDF modeloConfigurado = m_nfe.ConfiguracoesNFe().Geral.ModeloDF();
    std::string local = LocalDoEstado(CUFtoUF(ExtrairUFChaveAcesso(chave)));
    switch (tipo) {
    case T::teEPECNFe:
        if (m_config.WebServices.UFCodigo() == 35 && modeloConfigurado == TdfeModeloDF::moNFCe)
            Layout = TLayOut::LayNFCeEPEC;
        else {
            Layout = TLayOut::LayNFeEventoAN;
            local = "AN";
        }
        break;
    case T::teCancelamento:
    case T::teCCe:
    case T::tePedProrrog1:
    case T::tePedProrrog2:
    case T::teCanPedProrrog1:
    case T::teCanPedProrrog2:
    case T::teCancSubst:
        break;
    case T::teInsucessoEntregaNFe:
    case T::teCancInsucessoEntregaNFe:
        local = "SVRS";
        break;
    case T::teConcFinanceira:
    case T::teCancConcFinanceira:
        if (modeloConfigurado == TdfeModeloDF::moNFe)
            local = "SVRS";
        break;
    default:
        if (EventoNFeReforma(tipo)) {
            local = "SVRS";
        } else {
            Layout = TLayOut::LayNFeEventoAN;
            local = "AN";
        }
    }
    LerURLDoServico(ModeloDFToPrefixo(ModeloDFeDaChave(chave)), local, TpAmb, m_nfe.ConfiguracoesNFe().Geral.VersaoDF);
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    if (m_nfe.ConfiguracoesNFe().Geral.VersaoDF != TdfeVersaoDF::ve400) {
        Servico = GetUrlWsd() + "RecepcaoEvento";
        SoapAction = Servico;
        return;
    }
    if (Servico.empty())
        Servico = GetUrlWsd() + "NFeRecepcaoEvento4";
    if (SoapAction.empty())
        SoapAction = Servico + "/nfeRecepcaoEvento";
}

void TNFeEnvEvento::DefinirDadosMsg()
{
    TEventoNFe lote;
    lote.idLote = idLote;
    for (int i = 0; i < m_eventos.Evento.Count(); ++i) {
        TInfEventoCollectionItem& item = lote.Evento.New();
        item.InfEvento.Assign(m_eventos.Evento[i].InfEvento);
        item.InfEvento.tpAmb = TpAmb;
    }
    lote.Versao = VersaoServico;
    AjustarOpcoesWriter(m_owner, lote.Opcoes());
    lote.GerarXml();
    const std::string& xml = lote.XmlEnvio;

    const auto primeiro = xml.find("<evento ");
    std::string cabecalho = xml.substr(0, primeiro);
    std::string assinados;
    for (auto ini = primeiro; ini != std::string::npos; ini = xml.find("<evento ", ini + 1)) {
        const auto fim = xml.find("</evento>", ini);
        if (fim == std::string::npos)
            break;
        AssinarXML(xml.substr(ini, fim + 9 - ini), "evento", "infEvento", "Falha ao assinar o Envio de Evento ");
        assinados += DadosMsg;
    }
    // The message travels inside the SOAP body, where an XML declaration is not allowed.
    DadosMsg = SemDeclaracoes(cabecalho + assinados + "</envEvento>");

    const double versao = StrToFloatDef(VersaoServico, 1.0);
    std::string erros;
    bool semSchema = false;
    for (int i = 0; i < lote.Evento.Count(); ++i)
        semSchema = semSchema || SchemaDoEvento(lote.Evento[i].InfEvento.tpEvento) == S::schErro;
    if (!semSchema)
        erros = ErrosDeSchema(m_nfe, m_nfe.GerarNomeArqSchema(Layout, versao), DadosMsg);
    if (semSchema || !erros.empty())
        throw EDEDiVAzException("Falha na validação da Mensagem do Evento: " +
                                (erros.empty() ? std::string("Schema do Evento não foi definido") : erros));
    // Each detail alone against the schema of its type.
    const xml::TXmlDocument doc = xml::TXmlDocument::Parse(DadosMsg);
    const std::vector<xml::TXmlNode> eventos = doc.Root().Children("evento");
    for (size_t i = 0; i < eventos.size() && i < static_cast<size_t>(lote.Evento.Count()); ++i) {
        std::string det;
        if (const xml::TXmlNode d = eventos[i].FindPath("infEvento/detEvento"))
            for (const xml::TXmlNode& c : d.Children())
                det += c.OuterXml();
        const std::string detalhe = "<detEvento versao=\"" + VersaoServico + "\" xmlns=\"" + m_nfe.GetNameSpaceURI() +
                                    "\">" + det + "</detEvento>";
        const std::string e = ErrosDeSchema(
            m_nfe, m_nfe.GerarNomeArqSchemaEvento(SchemaDoEvento(lote.Evento[static_cast<int>(i)].InfEvento.tpEvento), versao),
            detalhe);
        if (!e.empty())
            throw EDEDiVAzException("Falha na validação dos dados do Evento: " + e);
    }
    for (int i = 0; i < lote.Evento.Count() && i < m_eventos.Evento.Count(); ++i)
        m_eventos.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

void TNFeEnvEvento::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    TREVuIntegrador& i = *m_owner.Integrador;
    if (m_eventos.Evento.Count() > 0 && m_eventos.Evento[0].InfEvento.tpEvento == T::teCancelamento &&
        m_nfe.NotasFiscais.Count() > 0) {
        const TNFe& n = m_nfe.NotasFiscais[0].NFe;
        char v[32];
        std::snprintf(v, sizeof v, "%.2f", n.infNFe.Versao);
        i.SetParametro("versaoDados", v);
        i.SetParametro("NumeroNFCe", m_nfe.NotasFiscais[0].NumID());
        i.SetParametro("DataHoraNFCeGerado", FormatDateTime("yyyymmddhhnnss", n.Ide.dEmi));
        std::snprintf(v, sizeof v, "%.2f", n.Total.ICMSTot.vNF.ToDouble());
        i.SetParametro("ValorNFCe", v);
    }
    i.SetNomeMetodo("RecepcaoEvento", m_config.WebServices.Ambiente == TREVuTipoAmbiente::taHomologacao);
}

bool TNFeEnvEvento::TratarResposta()
{
    m_eventos.idLote = idLote;
    ExtrairRetorno({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    m_retorno->XmlRetorno = RetWS;
    m_retorno->LerXml();
    cStat = m_retorno->cStat;
    xMotivo = m_retorno->xMotivo;
    TpAmb = m_retorno->tpAmb;
    Msg = xMotivo;
    if (cStat != 128)
        return false;

    const std::string v = m_nfe.LerVersaoDeParams(TLayOut::LayNFeEvento);
    const xml::TXmlDocument enviado = xml::TXmlDocument::Parse(DadosMsg);
    const std::vector<xml::TXmlNode> eventosEnviados = enviado.Root().Children("evento");
    TRetInfEventoCollection& resultados = m_retorno->retEvento;
    for (int i = 0; i < m_eventos.Evento.Count(); ++i) {
        TInfEventoCollectionItem& ev = m_eventos.Evento[i];
        // Two events of one batch may name the same key (a cancellation and a correction letter):
        // the result is the one of the same key, type and sequence, the first of the key only
        // when the reply does not say the type.
        TRetInfEvento* r = nullptr;
        for (int j = 0; j < resultados.Count() && !r; ++j) {
            TRetInfEvento& x = resultados[j].RetInfEvento;
            if (x.chNFe == ev.InfEvento.chNFe && x.tpEvento == ev.InfEvento.tpEvento &&
                x.nSeqEvento == ev.InfEvento.nSeqEvento)
                r = &x;
        }
        for (int j = 0; j < resultados.Count() && !r; ++j)
            if (resultados[j].RetInfEvento.chNFe == ev.InfEvento.chNFe &&
                resultados[j].RetInfEvento.tpEvento == TREVuTipoEvento::teNaoMapeado)
                r = &resultados[j].RetInfEvento;
        if (!r)
            continue;
        ev.RetInfEvento.tpAmb = r->tpAmb;
        ev.RetInfEvento.nProt = r->nProt;
        ev.RetInfEvento.dhRegEvento = r->dhRegEvento;
        ev.RetInfEvento.cStat = r->cStat;
        ev.RetInfEvento.xMotivo = r->xMotivo;
        if (r->cStat != 135 && r->cStat != 136 && r->cStat != 155)
            continue;
        std::string infEvento, assinatura;
        if (static_cast<size_t>(i) < eventosEnviados.size()) {
            const xml::TXmlNode e = eventosEnviados[static_cast<size_t>(i)];
            infEvento = e.FindChild("infEvento").OuterXml();
            if (const xml::TXmlNode sig = e.FindChild("Signature"))
                for (const xml::TXmlNode& c : sig.Children())
                    assinatura += c.OuterXml();
        }
        const std::string proc = "<procEventoNFe versao=\"" + v + "\" xmlns=\"" + m_nfe.GetNameSpaceURI() + "\">" +
                                 "<evento versao=\"" + v + "\">" + infEvento +
                                 "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + assinatura +
                                 "</Signature></evento><retEvento versao=\"" + v + "\">" + r->XML +
                                 "</retEvento></procEventoNFe>";
        if (m_nfe.ConfiguracoesNFe().Arquivos.SalvarEvento) {
            const std::string pasta =
                IncludeTrailingPathDelimiter(ObterPathEvento(ev.InfEvento.CNPJ, ev.InfEvento.detEvento.IE));
            const std::string nome = OnlyNumber(ev.InfEvento.id) + "-procEventoNFe.xml";
            m_nfe.Gravar(nome, ComDeclaracao(proc), pasta);
            r->NomeArquivo = pasta + nome;
            ev.RetInfEvento.NomeArquivo = r->NomeArquivo;
        }
        r->XML = ComDeclaracao(proc);
        ev.RetInfEvento.XML = r->XML;
    }
    return true;
}

std::string TNFeEnvEvento::GerarMsgLog()
{
    std::string s = "Versão Layout: " + m_retorno->versao + " \r\nAmbiente: " + TpAmbToStr(m_retorno->tpAmb) +
                    " \r\nVersão Aplicativo: " + m_retorno->verAplic + " \r\nStatus Código: " + IntToStr(cStat) +
                    " \r\nStatus Descrição: " + xMotivo + " \r\n";
    if (m_retorno->retEvento.Count() > 0) {
        const TDateTime dh = m_retorno->retEvento[0].RetInfEvento.dhRegEvento;
        s += "Recebimento: " + (dh == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", dh)) + " \r\n";
    }
    return s;
}
