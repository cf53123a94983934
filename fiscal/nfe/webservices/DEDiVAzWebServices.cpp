#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <cmath>
#include <utility>
#include <cstdio>
#include <strings.h>

namespace {

// The content of an element: its child elements as written, or its text when it has none (some
// authorities answer with the message escaped as text).
std::string Conteudo(const xml::TXmlNode& n)
{
    std::string s;
    for (const xml::TXmlNode& c : n.Children())
        s += c.OuterXml();
    return s.empty() ? n.Text() : s;
}

xml::TXmlNode Procurar(const xml::TXmlNode& n, std::string_view nome)
{
    if (nome.size() == n.Name().size() && strncasecmp(n.Name().c_str(), nome.data(), nome.size()) == 0)
        return n;
    for (const xml::TXmlNode& c : n.Children())
        if (xml::TXmlNode r = Procurar(c, nome))
            return r;
    return {};
}

std::string FormatarDataHora(TDateTime t)
{
    return t == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", t);
}

} // namespace

namespace nfe_webservices {

namespace {

// Easter Sunday of `ano` (Gregorian computus).
TDateTime Pascoa(int ano)
{
    const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
    const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31, dia = (h + l - 7 * m + 114) % 31 + 1;
    return EncodeDate(ano, mes, dia);
}

// The `n`-th Sunday of a month.
TDateTime Domingo(int ano, int mes, int n)
{
    TDateTime d = EncodeDate(ano, mes, 1);
    while (DayOfWeek(d) != 1)
        d = IncDay(d);
    return IncDay(d, 7 * (n - 1));
}

} // namespace

bool EhHorarioDeVerao(TDateTime data, std::string_view uf)
{
    static constexpr std::string_view kUFs[] = {"MT", "MS", "GO", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "DF"};
    bool estado = false;
    for (std::string_view u : kUFs)
        estado = estado || u == uf;
    if (!estado)
        return false;
    const int ano = YearOf(data);
    // The period that began in the year before (January, February) or in this year (October on).
    for (int inicioAno : {ano - 1, ano}) {
        if (inicioAno > 2018)
            continue;
        const TDateTime inicio = inicioAno == 2018 ? Domingo(2018, 11, 1) : Domingo(inicioAno, 10, 3);
        TDateTime fim = Domingo(inicioAno + 1, 2, 3);
        if (DateOf(fim) == DateOf(IncDay(Pascoa(inicioAno + 1), -49)))
            fim = IncDay(fim, 7);
        if (data.Value() >= inicio.Value() && data.Value() < fim.Value())
            return true;
    }
    return false;
}

bool UrlDaSVRS(std::string_view url)
{
    auto p = url.find("://");
    std::string_view host = p == std::string_view::npos ? url : url.substr(p + 3);
    host = host.substr(0, host.find_first_of(":/?"));
    std::string h(host);
    for (char& ch : h)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string_view sufixo = "svrs.rs.gov.br";
    return h == sufixo || (h.size() > sufixo.size() && h.compare(h.size() - sufixo.size(), sufixo.size(), sufixo) == 0 &&
                           h[h.size() - sufixo.size() - 1] == '.');
}

std::string SemDeclaracaoXml(const std::string& xml)
{
    if (xml.rfind("<?xml", 0) != 0)
        return xml;
    const auto fim = xml.find("?>");
    return fim == std::string::npos ? xml : xml.substr(fim + 2);
}

void GravarNotaAtualizada(TDEDiVAz& nfe, NotaFiscal& nota)
{
    std::string gravado;
    if (!nota.NomeArq.empty() && FileExists(nota.NomeArq)) {
        nfe.Gravar(ExtractFileName(nota.NomeArq), nota.XMLOriginal(), ExtractFilePath(nota.NomeArq));
        gravado = nota.NomeArq;
    }
    if (nota.CalcularNomeArquivoCompleto() != gravado)
        nota.GravarXML();
}

std::string TextoTag(const xml::TXmlNode& no, std::string_view nome)
{
    return no ? ObterConteudoTag(no.FindChild(nome), TREVuTipoCampo::tcStr).AsString() : std::string();
}

int InteiroTag(const xml::TXmlNode& no, std::string_view nome)
{
    return ObterValorElemento(no, nome, TREVuTipoCampo::tcInt).AsInteger();
}

void ExigirResposta(bool lido, const std::string& motivo, std::string_view servico)
{
    if (!lido && !motivo.empty())
        throw EDEDiVAzException("Resposta do serviço " + std::string(servico) + " recusada: " + motivo);
}

TREVuTipoAmbiente AmbienteTag(const xml::TXmlNode& no, TREVuTipoAmbiente atual)
{
    bool ok = false;
    const TREVuTipoAmbiente a = StrToTpAmb(ok, TextoTag(no, "tpAmb"));
    return ok ? a : atual;
}

TDateTime AjustarDhRecbtoSVRS(std::string_view url, TDateTime dhRecbto, TDateTime agora, std::string_view uf)
{
    if (dhRecbto == TDateTime() || !UrlDaSVRS(url))
        return dhRecbto;
    const double minutos = std::trunc(std::fabs(dhRecbto - agora) * 1440.0 + 1e-6);
    if (minutos <= 50 || EhHorarioDeVerao(agora, uf))
        return dhRecbto;
    return IncHour(dhRecbto, -1);
}

} // namespace nfe_webservices

// --- TNFeWebService ------------------------------------------------------------------------------

TNFeWebService::TNFeWebService(TDEDiVAz& owner) : TDFeWebService(owner), m_nfe(owner) {}

void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    Status = TStatusDEDiVAz::stIdle;
}

TdfeModeloDF TNFeWebService::ModeloDFeDaChave(std::string_view chave) const
{
    const std::string d = OnlyNumber(chave);
    if (d.size() >= 22) {
        const std::string mod = d.substr(20, 2);
        if (mod == "55") return TdfeModeloDF::moNFe;
        if (mod == "65") return TdfeModeloDF::moNFCe;
    }
    return m_nfe.ConfiguracoesNFe().Geral.ModeloDF();
}

void TNFeWebService::InicializarServico()
{
    TDFeWebService::InicializarServico();
    m_headerElementSalvo = HeaderElement;
    if (m_nfe.ConfiguracoesNFe().Geral.VersaoDF == TdfeVersaoDF::ve400)
        HeaderElement.clear();
    m_nfe.SetStatus(Status);
}

void TNFeWebService::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = 0;
    m_nfe.LerServicoDeParams(Layout, versao, URL, Servico, SoapAction);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", versao);
    VersaoServico = buf;
}

std::string TNFeWebService::LocalDoEstado(const std::string& uf) const
{
    switch (m_config.Geral.FormaEmissao) {
    case TREVuTipoEmissao::teSVCAN: return "SVC-AN";
    case TREVuTipoEmissao::teSVCRS: return "SVC-RS";
    default: return uf;
    }
}

void TNFeWebService::LerURLDoServico(const std::string& modelo, const std::string& local, TREVuTipoAmbiente ambiente,
                                     TdfeVersaoDF versao)
{
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double v = VersaoDFToDbl(versao);
    m_owner.LerServicoDeParams(modelo, local, ambiente, LayOutToServico(Layout), v, URL, Servico, SoapAction);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    VersaoServico = buf;
}

std::string TNFeWebService::GerarVersaoDadosSoap()
{
    if (VersaoServico.empty())
        VersaoServico = m_nfe.LerVersaoDeParams(Layout);
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TNFeWebService::DefinirParamsIntegrador()
{
    TDFeWebService::DefinirParamsIntegrador();
    if (m_owner.Integrador != nullptr)
        m_owner.Integrador->NomeComponente = UpperCase(ModeloDFToPrefixo(m_nfe.ConfiguracoesNFe().Geral.ModeloDF()));
}

void TNFeWebService::EnviarDados()
{
    // NF-e always goes over HTTPS; only NFC-e may be handed to the Integrador.
    TREVuIntegrador* integrador = m_owner.Integrador;
    if (integrador == nullptr || m_nfe.ConfiguracoesNFe().Geral.ModeloDF() != TdfeModeloDF::moNFe) {
        TDFeWebService::EnviarDados();
        return;
    }
    struct TReligar {
        TREVuDFe& dono;
        TREVuIntegrador* integrador;
        ~TReligar() { dono.Integrador = integrador; }
    } religar{m_owner, integrador};
    m_owner.Integrador = nullptr;
    TDFeWebService::EnviarDados();
}

void TNFeWebService::FinalizarServico()
{
    HeaderElement = m_headerElementSalvo;
    m_nfe.SetStatus(TStatusDEDiVAz::stIdle);
}

void TNFeWebService::ExtrairRetorno(std::initializer_list<std::string_view> elementos)
{
    RetWS.clear();
    xml::TXmlDocument doc;
    try {
        doc = xml::TXmlDocument::Parse(RetornoWS);
    } catch (const xml::EXmlRefused&) {
        throw EREVuDFeException("Resposta do webservice recusada (DOCTYPE não é aceito): " + RetornoWS);
    } catch (const xml::EXmlError&) {
        // not XML at all: reported below as a reply without result
    }
    if (xml::TXmlNode raiz = doc.Root()) {
        for (std::string_view nome : elementos) {
            if (xml::TXmlNode n = Procurar(raiz, nome)) {
                RetWS = Trim(Conteudo(n));
                if (!RetWS.empty())
                    break;
            }
        }
    }
    VerificarSemResposta();
}

// --- TNFeStatusServico ---------------------------------------------------------------------------

TNFeStatusServico::TNFeStatusServico(TDEDiVAz& owner) : TNFeWebService(owner) { Clear(); }

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusDEDiVAz::stNFeStatusServico;
    Layout = TLayOut::LayNfeStatusServico;
    ArqEnv = "ped-sta";
    ArqResp = "sta";
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = TDateTime();
    TMed = 0;
    dhRetorno = TDateTime();
    xObs.clear();
    tpAmb = m_config.WebServices.Ambiente;
    cUF = m_config.WebServices.UFCodigo();
}

void TNFeStatusServico::DefinirServicoEAction()
{
    const TGeralConfNFe& g = m_nfe.ConfiguracoesNFe().Geral;
    if (g.VersaoDF == TdfeVersaoDF::ve400) {
        if (Servico.empty())
            Servico = GetUrlWsd() + "NFeStatusServico4";
        if (SoapAction.empty())
            SoapAction = Servico + "/nfeStatusServicoNF";
    } else if (m_config.WebServices.UFCodigo() == 29 && g.ModeloDF() == TdfeModeloDF::moNFe &&
               g.VersaoDF == TdfeVersaoDF::ve310 && m_config.Geral.FormaEmissao == TREVuTipoEmissao::teNormal) {
        Servico = GetUrlWsd() + "NfeStatusServico";
        SoapAction = Servico + "/NfeStatusServicoNF";
    } else {
        Servico = GetUrlWsd() + "NfeStatusServico2";
        SoapAction = Servico;
    }
}

void TNFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ cons(VersaoServico, "xmlns=\"" + m_nfe.GetNameSpaceURI() + "\"", "", true);
    cons.tpAmb = m_config.WebServices.Ambiente;
    cons.cUF = m_config.WebServices.UFCodigo();
    DadosMsg = cons.GerarXML();
}

void TNFeStatusServico::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    TREVuIntegrador& i = *m_owner.Integrador;
    i.SetParametro("versaoDados", VersaoDFToStr(m_nfe.ConfiguracoesNFe().Geral.VersaoDF));
    i.SetNomeMetodo("NfeStatusServico2Soap12", m_config.WebServices.Ambiente == TREVuTipoAmbiente::taHomologacao);
}

bool TNFeStatusServico::TratarResposta()
{
    ExtrairRetorno({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    TRetConsStatServ ret("NFe");
    ret.XmlRetorno = RetWS;
    nfe_webservices::ExigirResposta(ret.LerXml(), ret.MsgErro, "NfeStatusServico");
    versao = ret.versao;
    tpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = nfe_webservices::AjustarDhRecbtoSVRS(URL, ret.dhRecbto, Now(), CUFtoUF(ret.cUF));
    TMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    Msg = xMotivo + "\r\n" + xObs;
    if (m_config.WebServices.AjustaAguardaConsultaRet)
        m_config.WebServices.AguardarConsultaRet = static_cast<unsigned>(TMed) * 1000u;
    return cStat == 107;
}

std::string TNFeStatusServico::GerarMsgLog()
{
    return "Versão Layout: " + versao + " \r\n" + "Ambiente: " + TpAmbToStr(tpAmb) + "\r\n" +
           "Versão Aplicativo: " + verAplic + " \r\n" + "Status Código: " + std::to_string(cStat) + "\r\n" +
           "Status Descrição: " + xMotivo + "\r\n" + "UF: " + CUFtoUF(cUF) + "\r\n" +
           "Recebimento: " + FormatarDataHora(dhRecbto) + "\r\n" + "Tempo Médio: " + std::to_string(TMed) + "\r\n" +
           "Retorno: " + FormatarDataHora(dhRetorno) + "\r\n" + "Observação: " + xObs + "\r\n";
}

std::string TNFeStatusServico::GerarMsgErro(const std::exception&)
{
    return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// --- TWebServicesNFe -----------------------------------------------------------------------------

TWebServicesNFe::TWebServicesNFe(TDEDiVAz& owner)
    : DEDiVAz(owner), StatusServico(owner), Enviar(owner, owner.NotasFiscais), Retorno(owner, owner.NotasFiscais),
      Recibo(owner, owner.NotasFiscais), NFeConsulta(owner, owner.NotasFiscais), EnvEvento(owner, owner.EventoNFe),
      Inutilizacao(owner), ConsultaCadastro(owner), AdministrarCSCNFCe(owner), DistribuicaoDFeServico(owner),
      EnvioWebService(owner)
{
}

TWebServicesNFe::~TWebServicesNFe() = default;

void TWebServicesNFe::LimparEnvio()
{
    Enviar.Clear();
    Retorno.Clear();
}

bool TWebServicesNFe::Envia(const std::string& lote, bool sincrono, bool zipado)
{
    LimparEnvio();
    Enviar.Lote = lote;
    Enviar.Sincrono = sincrono;
    Enviar.Zipado = zipado;
    if (!Enviar.Executar()) {
        m_msg = Enviar.Msg;
        DEDiVAz.GerarException(Enviar.Msg);
        return false;
    }
    if (Enviar.Sincrono && (Enviar.Recibo.empty() || Enviar.cStat != 103))
        return true;
    Retorno.Recibo = Enviar.Recibo;
    if (!Retorno.Executar()) {
        m_msg = Retorno.Msg;
        DEDiVAz.GerarException(Retorno.Msg);
        return false;
    }
    m_msg = Retorno.Msg;
    return true;
}

bool TWebServicesNFe::Consulta(const std::string& chave, bool extrairEventos, std::string& protocolo,
                               std::string& chaveConsultada)
{
    NFeConsulta.SetNFeChave(chave);
    NFeConsulta.ExtrairEventos = extrairEventos;
    const bool resultado = NFeConsulta.Executar();
    protocolo = NFeConsulta.Protocolo;
    chaveConsultada = NFeConsulta.NFeChave();
    m_msg = NFeConsulta.Msg;
    return resultado;
}

bool TWebServicesNFe::Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo,
                                int serie, int numInicial, int numFinal)
{
    const std::string digitos = OnlyNumber(cnpj);
    if (!ValidarCNPJouCPFDFe(digitos))
        throw EDEDiVAzException("CNPJ: " + digitos + ", inválido.");
    Inutilizacao.Clear();
    Inutilizacao.SetJustificativa(justificativa);
    Inutilizacao.CNPJ = digitos;
    Inutilizacao.Ano = ano;
    Inutilizacao.Modelo = modelo;
    Inutilizacao.Serie = serie;
    Inutilizacao.NumeroInicial = numInicial;
    Inutilizacao.NumeroFinal = numFinal;
    const bool resultado = Inutilizacao.Executar();
    m_msg = Inutilizacao.Msg;
    if (!resultado)
        DEDiVAz.GerarException(Inutilizacao.Msg);
    // The voided range stays with the component for its print.
    DEDiVAz.InutNFe = TinutNFe();
    DEDiVAz.InutNFe.LerXMLFromString(Inutilizacao.XML_ProcInutNFe);
    return resultado;
}

bool TWebServicesNFe::EnviaEvento(int64_t idLote)
{
    EnvEvento.idLote = idLote;
    const bool resultado = EnvEvento.Executar();
    m_msg = EnvEvento.Msg;
    return resultado;
}

std::string TWebServicesNFe::MotivoEvento() const
{
    TRetEventoNFe& r = const_cast<TNFeEnvEvento&>(EnvEvento).EventoRetorno();
    return r.retEvento.Count() > 0 ? r.retEvento[0].RetInfEvento.xMotivo : std::string();
}

bool TWebServicesNFe::DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                                      const std::string& nsu, const std::string& chNFe)
{
    // The values may be read from the last reply (its ultNSU, to go on from there), which Clear
    // releases: they are copied first.
    std::string cnpj = cnpjCpf, ult = ultNSU, numero = nsu, chave = chNFe;
    TDistribuicaoDFe& s = DistribuicaoDFeServico;
    s.Clear();
    s.cUFAutor = cUFAutor;
    s.CNPJCPF = std::move(cnpj);
    s.ultNSU = std::move(ult);
    s.NSU = std::move(numero);
    s.chNFe = std::move(chave);
    const bool resultado = s.Executar();
    m_msg = s.Msg;
    return resultado;
}

bool TWebServicesNFe::AdministrarCSC(const std::string& raizCNPJ, TdfeIndOperacao indOp, int idCSC,
                                     const std::string& codigoCSC)
{
    // A code to revoke comes from the last consult's reply, which Clear releases: copied first.
    std::string raiz = raizCNPJ, codigo = codigoCSC;
    AdministrarCSCNFCe.Clear();
    AdministrarCSCNFCe.RaizCNPJ = std::move(raiz);
    AdministrarCSCNFCe.indOP = indOp;
    AdministrarCSCNFCe.idCsc = idCSC;
    AdministrarCSCNFCe.codigoCsc = std::move(codigo);
    const bool resultado = AdministrarCSCNFCe.Executar();
    m_msg = AdministrarCSCNFCe.Msg;
    return resultado;
}
