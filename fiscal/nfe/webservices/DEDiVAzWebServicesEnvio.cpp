// The batch authorisation of the invoices and the consults of its receipt.

#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Zip.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Model, state and layout version of a batch: those of its first invoice, else the configuration.
struct TDadosLote {
    TdfeModeloDF modelo;
    int cUF;
    TdfeVersaoDF versao;
};

TDadosLote DadosDoLote(TDEDiVAz& nfe, TNotasFiscais& notas)
{
    TDadosLote d{nfe.ConfiguracoesNFe().Geral.ModeloDF(), nfe.Configuracoes.WebServices.UFCodigo(),
                 nfe.ConfiguracoesNFe().Geral.VersaoDF};
    if (notas.Count() > 0) {
        const TNFe& n = notas[0].NFe;
        bool ok = false;
        const TdfeVersaoDF v = DblToVersaoDF(ok, n.infNFe.Versao);
        if (ok)
            d.versao = v;
        if (n.Ide.modelo == 65)
            d.modelo = TdfeModeloDF::moNFCe;
        else if (n.Ide.modelo == 55)
            d.modelo = TdfeModeloDF::moNFe;
        if (n.Ide.cUF > 0)
            d.cUF = n.Ide.cUF;
    }
    return d;
}

// The first invoice must be of the configured environment.
void ConferirAmbiente(TDEDiVAz& nfe, TNotasFiscais& notas)
{
    if (notas.Count() > 0 && notas[0].NFe.Ide.tpAmb != nfe.Configuracoes.WebServices.Ambiente)
        throw EDEDiVAzException("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                "(Configuracoes.WebServices.Ambiente)");
}

std::string Versao(double v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// A protocol as both replies carry it.
struct TProtocolo {
    TREVuTipoAmbiente tpAmb;
    std::string verAplic, chNFe;
    TDateTime dhRecbto;
    std::string nProt, digVal;
    int cStat;
    std::string xMotivo;
    int cMsg;
    std::string xMsg, xml;
};

// The first invoice of the list whose key is `chave`, or null.
NotaFiscal* NotaDaChave(TNotasFiscais& notas, const std::string& chave)
{
    const std::string digitos = OnlyNumber(chave);
    for (int i = 0; i < notas.Count(); ++i)
        if (notas[i].NumID() == digitos)
            return &notas[i];
    return nullptr;
}

// Puts an authority's protocol on its invoice: the digest is checked, the protocol stored, and an
// authorised invoice becomes its nfeProc and is saved.
void AnexarProtocolo(TDEDiVAz& nfe, NotaFiscal& nota, const TProtocolo& p, const std::string& versao)
{
    if (nfe.Configuracoes.Geral.ValidarDigest && !p.digVal.empty() &&
        p.digVal != nota.NFe.signature.DigestValue)
        throw EDEDiVAzException("DigestValue do documento " + nota.NumID() + " não confere.");
    TProcNFe& proc = nota.NFe.procNFe;
    proc.tpAmb = p.tpAmb;
    proc.verAplic = p.verAplic;
    proc.chNFe = p.chNFe;
    proc.dhRecbto = p.dhRecbto;
    proc.FusoRecbto = FusoDoProtocolo(p.xml);
    proc.nProt = p.nProt;
    proc.digVal = p.digVal;
    proc.cStat = p.cStat;
    proc.xMotivo = p.xMotivo;
    proc.cMsg = p.cMsg;
    proc.xMsg = p.xMsg;
    proc.XML_prot = p.xml;
    proc.Versao = versao;
    if (!TDEDiVAz::CstatProcessado(p.cStat))
        return;
    TProcNFe montagem;
    montagem.XML_NFe = nfe_webservices::SemDeclaracaoXml(nota.XMLAssinado());
    montagem.XML_prot = p.xml;
    montagem.Versao = versao;
    if (montagem.GerarXML())
        nota.SetXMLOriginal(montagem.Gerador().ArquivoFormatoXML);
    if (!nfe.Configuracoes.Arquivos.Salvar ||
        (nfe.ConfiguracoesNFe().Arquivos.SalvarApenasNFeProcessadas && !nota.Processada()))
        return;
    nfe_webservices::GravarNotaAtualizada(nfe, nota);
}

} // namespace

// --- TNFeRecepcao ------------------------------------------------------------------------------

TNFeRecepcao::TNFeRecepcao(TDEDiVAz& owner, TNotasFiscais& notas) : TNFeWebService(owner), m_notas(notas) { Clear(); }

TNFeRecepcao::~TNFeRecepcao() = default;

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stNFeRecepcao;
    Layout = TLayOut::LayNfeRecepcao;
    ArqEnv = "env-lot";
    ArqResp = "rec";
    BodyElement = "nfeDadosMsg";
    Recibo.clear();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = TDateTime();
    TMed = 0;
    Protocolo.clear();
    TpAmb = m_config.WebServices.Ambiente;
    cUF = m_config.WebServices.UFCodigo();
}

void TNFeRecepcao::InicializarServico()
{
    const int n = m_notas.Count();
    if (m_nfe.ConfiguracoesNFe().Geral.ModeloDF() == TdfeModeloDF::moNFCe) {
        Sincrono = true;
        if (n > 1)
            GerarException("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: " +
                           IntToStr(n));
    } else if (n > 50) {
        GerarException("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " +
                       IntToStr(n));
    }
    m_versaoDF = DadosDoLote(m_nfe, m_notas).versao;
    TNFeWebService::InicializarServico();
    HeaderElement = m_versaoDF < TdfeVersaoDF::ve400 ? HeaderElementSalvo() : std::string();
}

void TNFeRecepcao::DefinirURL()
{
    const TDadosLote d = DadosDoLote(m_nfe, m_notas);
    ConferirAmbiente(m_nfe, m_notas);
    TpAmb = m_config.WebServices.Ambiente;
    Layout = TDEDiVAz::EhAutorizacao(d.versao, d.modelo, d.cUF) ? TLayOut::LayNfeAutorizacao : TLayOut::LayNfeRecepcao;
    LerURLDoServico(ModeloDFToPrefixo(d.modelo), LocalDoEstado(CUFtoUF(d.cUF)), TpAmb, d.versao);
}

void TNFeRecepcao::DefinirServicoEAction()
{
    const bool v4 = m_versaoDF == TdfeVersaoDF::ve400;
    if (Layout != TLayOut::LayNfeAutorizacao) {
        Servico = GetUrlWsd() + "NfeRecepcao2";
        SoapAction = Servico;
    } else if (!v4) {
        Servico = GetUrlWsd() + "NfeAutorizacao";
        SoapAction = Servico;
    } else {
        if (Servico.empty())
            Servico = GetUrlWsd() + "NFeAutorizacao4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeAutorizacaoLote";
    }
    if (Zipado)
        SoapAction += v4 ? "ZIP" : "LoteZip";
    BodyElement = Zipado ? "nfeDadosMsgZip" : "nfeDadosMsg";
}

void TNFeRecepcao::DefinirDadosMsg()
{
    std::string indSinc;
    if (Layout == TLayOut::LayNfeAutorizacao || m_nfe.ConfiguracoesNFe().Geral.ModeloDF() == TdfeModeloDF::moNFCe ||
        m_versaoDF >= TdfeVersaoDF::ve310)
        indSinc = std::string("<indSinc>") + (Sincrono ? "1" : "0") + "</indSinc>";
    std::string notas;
    for (int i = 0; i < m_notas.Count(); ++i) {
        const std::string& x = m_notas[i].XMLAssinado();
        const auto ini = x.find("<NFe");
        const auto fim = x.find("</NFe>");
        if (ini != std::string::npos && fim != std::string::npos && fim > ini)
            notas += x.substr(ini, fim + 6 - ini);
    }
    std::string msg = "<enviNFe xmlns=\"" + m_nfe.GetNameSpaceURI() + "\" versao=\"" + VersaoServico + "\"><idLote>" +
                      Lote + "</idLote>" + indSinc + notas + "</enviNFe>";
    if (Zipado) {
        std::string gz = GzipCompress("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + msg);
        // No modification time, "unknown" system, as the authorities expect.
        if (gz.size() >= 10) {
            gz[4] = gz[5] = gz[6] = gz[7] = '\0';
            gz[9] = static_cast<char>(0xFF);
        }
        msg = crypto::Base64Encode(gz);
    }
    if (msg.size() > 512000)
        GerarException("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
                       IntToStr(static_cast<int>(msg.size() / 1024)) + " Kbytes");
    DadosMsg = msg;
    Recibo.clear();
}

void TNFeRecepcao::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    TREVuIntegrador& i = *m_owner.Integrador;
    if (m_notas.Count() > 0) {
        const TNFe& n = m_notas[0].NFe;
        i.SetParametro("versaoDados", Versao(n.infNFe.Versao));
        i.SetParametro("NumeroNFCe", m_notas[0].NumID());
        i.SetParametro("DataHoraNFCeGerado", FormatDateTime("yyyymmddhhnnss", n.Ide.dEmi));
        i.SetParametro("ValorNFCe", Versao(n.Total.ICMSTot.vNF.ToDouble()));
    }
    i.SetNomeMetodo("NfeAutorizacaoLote12", m_config.WebServices.Ambiente == TREVuTipoAmbiente::taHomologacao);
}

bool TNFeRecepcao::LeituraAssincrona() const
{
    return !Sincrono ||
           (DadosDoLote(m_nfe, m_notas).modelo == TdfeModeloDF::moNFe && m_versaoDF < TdfeVersaoDF::ve310);
}

std::string TNFeRecepcao::GerarPrefixoArquivo()
{
    if (LeituraAssincrona())
        return Lote;
    ArqResp = Recibo.empty() ? "pro-lot" : "pro-rec";
    return Recibo.empty() ? Lote : Recibo;
}

bool TNFeRecepcao::TratarResposta()
{
    ExtrairRetorno({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                    "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    if (LeituraAssincrona()) {
        TretEnvDFe ret;
        ret.XmlRetorno = RetWS;
        nfe_webservices::ExigirResposta(ret.LerXml(), ret.MsgErro, "NfeAutorizacao");
        versao = ret.versao;
        TpAmb = ret.tpAmb;
        verAplic = ret.verAplic;
        cStat = ret.cStat;
        xMotivo = ret.xMotivo;
        cUF = ret.cUF;
        dhRecbto = ret.infRec.dhRecbto;
        TMed = ret.infRec.tMed;
        Msg = xMotivo;
        Recibo = Trim(ret.infRec.nRec);
        return cStat == 103;
    }
    std::string texto = RetWS;
    bool trocou = false;
    for (const char* de : {"retEnviNFe", "retConsReciNFe"}) {
        const std::string min = LowerCase(de);
        for (size_t p = LowerCase(texto).find(min); p != std::string::npos; p = LowerCase(texto).find(min, p + 13)) {
            texto.replace(p, min.size(), "retConsSitNFe");
            trocou = true;
        }
        if (trocou)
            break;
    }
    TRetConsSitNFe ret(VersaoServico);
    ret.XmlRetorno = texto;
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    dhRecbto = ret.dhRecbto;
    cUF = ret.cUF;
    Recibo = Trim(ret.nRec);
    cStat = ret.protNFe.cStat > 0 ? ret.protNFe.cStat : ret.cStat;
    xMotivo = !ret.protNFe.xMotivo.empty() ? ret.protNFe.xMotivo : ret.xMotivo;
    Msg = xMotivo;
    if (ret.cStat != 104 || !TDEDiVAz::CstatProcessado(ret.protNFe.cStat))
        return false;
    Protocolo = ret.protNFe.nProt;
    if (NotaFiscal* nota = NotaDaChave(m_notas, ret.protNFe.chDFe)) {
        const TProcDFe& p = ret.protNFe;
        AnexarProtocolo(m_nfe, *nota,
                        {ret.tpAmb, ret.verAplic, p.chDFe, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo, p.cMsg,
                         p.xMsg, ret.XMLprotNFe},
                        versao.empty() ? VersaoServico : versao);
    }
    return true;
}

std::string TNFeRecepcao::GerarMsgLog()
{
    const std::string recebimento = dhRecbto == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", dhRecbto);
    if (!LeituraAssincrona())
        return "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " +
               verAplic + " \r\nStatus Código: " + IntToStr(cStat) + " \r\nStatus Descrição: " + xMotivo +
               " \r\nUF: " + CUFtoUF(cUF) + " \r\ndhRecbto: " + recebimento + " \r\nchNFe: " +
               (m_notas.Count() > 0 ? m_notas[0].NumID() : std::string()) + " \r\n";
    return "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
           " \r\nStatus Código: " + IntToStr(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
           CUFtoUF(cUF) + " \r\nRecibo: " + Recibo + " \r\nRecebimento: " + recebimento + " \r\nTempo Médio: " +
           IntToStr(TMed) + " \r\n";
}

// --- receipt consults ----------------------------------------------------------------------------

TNFeConsultaRecibo::TNFeConsultaRecibo(TDEDiVAz& owner, TNotasFiscais& notas) : TNFeWebService(owner), m_notas(notas) {}

TNFeConsultaRecibo::~TNFeConsultaRecibo() = default;

void TNFeConsultaRecibo::Clear()
{
    TNFeWebService::Clear();
    Layout = TLayOut::LayNfeRetRecepcao;
    ArqEnv = "ped-rec";
    ArqResp = "pro-rec";
    versao.clear();
    verAplic.clear();
    cStat = 0;
    cUF = m_config.WebServices.UFCodigo();
    xMotivo.clear();
    cMsg = 0;
    xMsg.clear();
    TpAmb = m_config.WebServices.Ambiente;
    m_retorno = std::make_unique<TRetConsReciDFe>("NFe");
}

void TNFeConsultaRecibo::InicializarServico()
{
    m_versaoDF = DadosDoLote(m_nfe, m_notas).versao;
    TNFeWebService::InicializarServico();
    HeaderElement = m_versaoDF < TdfeVersaoDF::ve400 ? HeaderElementSalvo() : std::string();
}

void TNFeConsultaRecibo::DefinirURL()
{
    const TDadosLote d = DadosDoLote(m_nfe, m_notas);
    ConferirAmbiente(m_nfe, m_notas);
    TpAmb = m_config.WebServices.Ambiente;
    Layout = TDEDiVAz::EhAutorizacao(d.versao, d.modelo, d.cUF) ? TLayOut::LayNfeRetAutorizacao
                                                                : TLayOut::LayNfeRetRecepcao;
    LerURLDoServico(ModeloDFToPrefixo(d.modelo), LocalDoEstado(CUFtoUF(d.cUF)), TpAmb, d.versao);
}

void TNFeConsultaRecibo::DefinirServicoEAction()
{
    if (Layout != TLayOut::LayNfeRetAutorizacao) {
        Servico = GetUrlWsd() + "NfeRetRecepcao2";
        SoapAction = Servico;
    } else if (m_versaoDF < TdfeVersaoDF::ve400) {
        Servico = GetUrlWsd() + "NfeRetAutorizacao";
        SoapAction = Servico;
    } else {
        if (Servico.empty())
            Servico = GetUrlWsd() + "NFeRetAutorizacao4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeRetAutorizacaoLote";
    }
}

void TNFeConsultaRecibo::DefinirDadosMsg()
{
    TConsReciDFe cons(VersaoServico, "xmlns=\"" + m_nfe.GetNameSpaceURI() + "\"", "NFe");
    cons.tpAmb = TpAmb;
    cons.nRec = Trim(Recibo);
    cons.GerarXML();
    DadosMsg = cons.Gerador().ArquivoFormatoXML;
}

void TNFeConsultaRecibo::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    TREVuIntegrador& i = *m_owner.Integrador;
    i.SetParametro("versaoDados", VersaoDFToStr(m_nfe.ConfiguracoesNFe().Geral.VersaoDF));
    i.SetNomeMetodo("NfeRetAutorizacaoLote12", m_config.WebServices.Ambiente == TREVuTipoAmbiente::taHomologacao);
}

void TNFeConsultaRecibo::LerRetorno()
{
    ExtrairRetorno({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    m_retorno->Leitor().Arquivo = RetWS;
    nfe_webservices::ExigirResposta(m_retorno->LerXML(), m_retorno->MsgErro, "NfeRetAutorizacao");
    versao = m_retorno->versao;
    TpAmb = m_retorno->tpAmb;
    verAplic = m_retorno->verAplic;
    cStat = m_retorno->cStat;
    cUF = m_retorno->cUF;
    xMotivo = m_retorno->xMotivo;
    cMsg = m_retorno->cMsg;
    xMsg = m_retorno->xMsg;
    Msg = xMotivo;
}

std::string TNFeConsultaRecibo::LinhasDoLog(bool comMensagens)
{
    std::string s = "Versão Layout: " + versao + " \r\nAmbiente: " + TpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " +
                    verAplic + " \r\nRecibo: " + Recibo + " \r\nStatus Código: " + IntToStr(cStat) +
                    " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\n";
    if (comMensagens)
        s += "cMsg: " + IntToStr(cMsg) + " \r\nxMsg: " + xMsg + " \r\n";
    return s;
}

TNFeRetRecepcao::TNFeRetRecepcao(TDEDiVAz& owner, TNotasFiscais& notas) : TNFeConsultaRecibo(owner, notas) { Clear(); }

void TNFeRetRecepcao::Clear()
{
    // The invoices answered by the previous reply lose that answer.
    if (m_retorno) {
        for (int i = 0; i < m_retorno->ProtDFe.Count(); ++i)
            if (NotaFiscal* nota = NotaDaChave(m_notas, m_retorno->ProtDFe.Items(i).chDFe)) {
                TProcNFe& p = nota->NFe.procNFe;
                p.verAplic.clear();
                p.chNFe.clear();
                p.dhRecbto = TDateTime();
                p.nProt.clear();
                p.digVal.clear();
                p.cStat = 0;
                p.xMotivo.clear();
                p.cMsg = 0;
                p.xMsg.clear();
            }
    }
    TNFeConsultaRecibo::Clear();
    Status = TStatusDEDiVAz::stNFeRetRecepcao;
    Protocolo.clear();
    ChaveNFe.clear();
}

bool TNFeRetRecepcao::TratarResposta()
{
    LerRetorno();
    return cStat == 105;
}

void TNFeRetRecepcao::FinalizarServico() { HeaderElement = HeaderElementSalvo(); }

bool TNFeRetRecepcao::Executar()
{
    m_nfe.SetStatus(TStatusDEDiVAz::stNFeRetRecepcao);
    struct TOcioso {
        TDEDiVAz& nfe;
        ~TOcioso() { nfe.SetStatus(TStatusDEDiVAz::stIdle); }
    } ocioso{m_nfe};
    std::this_thread::sleep_for(std::chrono::milliseconds(m_config.WebServices.AguardarConsultaRet));
    const unsigned intervalo = std::max(1000u, m_config.WebServices.IntervaloTentativas());
    int tentativas = 0;
    while (TDFeWebService::Executar() && tentativas < m_config.WebServices.Tentativas()) {
        ++tentativas;
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalo));
    }
    return cStat == 104 ? ProcessarProtocolos() : false;
}

bool TNFeRetRecepcao::ProcessarProtocolos()
{
    TProtDFeCollection& prots = m_retorno->ProtDFe;
    if (prots.Count() > 0) {
        xMotivo = prots.Items(0).xMotivo;
        Msg = xMotivo;
    }
    for (int i = 0; i < prots.Count(); ++i) {
        const TProtDFeCollectionItem& p = prots.Items(i);
        if (NotaFiscal* nota = NotaDaChave(m_notas, p.chDFe))
            AnexarProtocolo(m_nfe, *nota,
                            {p.tpAmb, p.verAplic, p.chDFe, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo, p.cMSg,
                             p.xMsg, p.XMLprotDFe},
                            VersaoServico);
    }
    bool algumaConfirmada = false;
    std::string naoConfirmadas;
    for (int i = 0; i < m_notas.Count(); ++i) {
        NotaFiscal& n = m_notas[i];
        if (n.Confirmada())
            algumaConfirmada = true;
        else
            naoConfirmadas += IntToStr(n.NFe.Ide.nNF) + "->" + IntToStr(n.cStat()) + "-" + n.Msg() + "\r\n";
    }
    if (!naoConfirmadas.empty())
        Msg = "Nota(s) não confirmadas:\r\n" + naoConfirmadas;
    if (prots.Count() > 0) {
        ChaveNFe = prots.Items(0).chDFe;
        Protocolo = prots.Items(0).nProt;
        cStat = prots.Items(0).cStat;
    }
    return algumaConfirmada;
}

TNFeRecibo::TNFeRecibo(TDEDiVAz& owner, TNotasFiscais& notas) : TNFeConsultaRecibo(owner, notas) { Clear(); }

void TNFeRecibo::Clear()
{
    TNFeConsultaRecibo::Clear();
    Status = TStatusDEDiVAz::stNFeRecibo;
}

bool TNFeRecibo::TratarResposta()
{
    LerRetorno();
    return cStat == 104;
}
