#include "fiscal/nfe/component/DEDiVAz.h"

#include "fiscal/nfe/danfe/REVuDFeDANFeReport.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/model/ProcNFe.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>
#include <cstdio>

namespace {
TNFeIntercambio* g_intercambio = nullptr;
}

TNFeIntercambio* IntercambioNFe() { return g_intercambio; }
void RegistrarIntercambioNFe(TNFeIntercambio* intercambio) { g_intercambio = intercambio; }

TDEDiVAz::TDEDiVAz(crypto::TSecretStore* segredos)
    : TREVuDFe(segredos, "NFe"), NotasFiscais(*this), m_configuracoes(Configuracoes, this)
{
}

TDEDiVAz::~TDEDiVAz()
{
    if (DANFE) DANFE->SetDEDiVAz(nullptr);
}

void TDEDiVAz::SetStatus(TStatusDEDiVAz s)
{
    if (s == m_status)
        return;
    m_status = s;
    if (OnStatusChange)
        OnStatusChange(*this);
}

std::string TDEDiVAz::GetNomeModeloDFe() const
{
    return ModeloDFToPrefixo(m_configuracoes.Geral.ModeloDF());
}

std::string TDEDiVAz::GetNameSpaceURI() const { return std::string(kNFeNamespace); }

std::string TDEDiVAz::NomeServicoToNomeSchema(std::string_view servico) const
{
    bool ok = false;
    const TLayOut l = ServicoToLayOut(ok, servico);
    return ok ? SchemaNFeToStr(LayOutToSchema(l)) : std::string();
}

bool TDEDiVAz::CstatConfirmada(int c) noexcept { return c == 100 || c == 150; }
bool TDEDiVAz::CstatProcessado(int c) noexcept { return c == 100 || c == 150; }
bool TDEDiVAz::CstatCancelada(int c) noexcept { return c == 101 || c == 135 || c == 151 || c == 155; }

bool TDEDiVAz::Enviar(int64_t lote, bool imprimir, bool sincrono, bool zipado)
{
    return Enviar(IntToStr(lote), imprimir, sincrono, zipado);
}

bool TDEDiVAz::Enviar(const std::string& lote, bool imprimir, bool sincrono, bool zipado)
{
    if (WebServices)
        WebServices->LimparEnvio();
    if (NotasFiscais.Count() <= 0)
        GerarException("ERRO: Nenhuma NF-e adicionada ao Lote");
    if (NotasFiscais.Count() > 50)
        GerarException("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " +
                       IntToStr(NotasFiscais.Count()));
    NotasFiscais.Assinar();
    NotasFiscais.Validar();
    // An invoice the authority would reject by its business rules is stopped here, before the
    // batch leaves: the whole batch waits for the invoice to be mended.
    std::string erros;
    if (!NotasFiscais.ValidarRegrasdeNegocios(erros))
        GerarException(erros);
    const bool resultado = Servicos().Envia(lote, sincrono, zipado);
    if (imprimir && DANFE) {
        for (int i = 0; i < NotasFiscais.Count(); ++i)
            if (NotasFiscais[i].Confirmada())
                NotasFiscais[i].Imprimir();
    }
    return resultado;
}

bool TDEDiVAz::Consultar(const std::string& chave, bool extrairEventos)
{
    if (NotasFiscais.Count() <= 0 && chave.empty())
        GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
    TWebServices& ws = Servicos();
    std::string protocolo, consultada;
    if (!chave.empty()) {
        NotasFiscais.Clear();
        ws.Consulta(chave, extrairEventos, protocolo, consultada);
    } else {
        for (int i = 0; i < NotasFiscais.Count(); ++i)
            ws.Consulta(NotasFiscais[i].NumID(), extrairEventos, protocolo, consultada);
    }
    return true;
}

bool TDEDiVAz::Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie,
                          int numInicial, int numFinal)
{
    Servicos().Inutiliza(cnpj, justificativa, ano, m_configuracoes.Geral.ModeloDFCodigo(), serie, numInicial,
                           numFinal);
    return true;
}

TWebServices& TDEDiVAz::Servicos() const
{
    if (!WebServices)
        throw EDEDiVAzException("Serviços da SEFAZ não vinculados ao componente NF-e");
    return *WebServices;
}

bool TDEDiVAz::EnviarEvento(int64_t idLote)
{
    TInfEventoCollection& eventos = EventoNFe.Evento;
    if (eventos.Count() <= 0)
        GerarException("ERRO: Nenhum Evento adicionado ao Lote");
    if (eventos.Count() > 20)
        GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                       IntToStr(eventos.Count()));
    TWebServices& ws = Servicos();
    EventoNFe.idLote = idLote;
    for (int i = 0; i < eventos.Count(); ++i) {
        TInfEvento& ev = eventos[i].InfEvento;
        if (ev.nSeqEvento == 0)
            ev.nSeqEvento = 1;
        ev.tpAmb = Configuracoes.WebServices.Ambiente;
        if (NotasFiscais.Count() <= 0)
            continue;
        const std::string chave = OnlyNumber(ev.chNFe);
        NotaFiscal* nota = chave.empty() ? &NotasFiscais[0] : nullptr;
        for (int j = 0; !nota && j < NotasFiscais.Count(); ++j)
            if (NotasFiscais[j].NumID() == chave)
                nota = &NotasFiscais[j];
        if (!nota) {
            GerarException("Não existe NFe com a chave [" + chave + "] carregada");
            continue;
        }
        if (Trim(ev.CNPJ).empty())
            ev.CNPJ = nota->NFe.Emit.CNPJCPF;
        if (chave.empty())
            ev.chNFe = nota->NumID();
        const bool cancela = ev.tpEvento == TREVuTipoEvento::teCancelamento ||
                             ev.tpEvento == TREVuTipoEvento::teCancSubst;
        if (cancela && Trim(ev.detEvento.nProt).empty()) {
            std::string protocolo = Trim(nota->NFe.procNFe.nProt);
            if (protocolo.empty()) {
                // The authority knows the key by its 44 digits, not by a stored "NFe" prefix.
                std::string consultada;
                if (!ws.Consulta(nota->NumID(), false, protocolo, consultada))
                    GerarException(ws.Msg());
            }
            ev.detEvento.nProt = protocolo;
        }
    }
    const bool resultado = ws.EnviaEvento(idLote);
    if (!resultado)
        GerarException(ws.Msg());
    return resultado;
}

bool TDEDiVAz::Cancelamento(const std::string& justificativa, int64_t lote)
{
    if (NotasFiscais.Count() <= 0)
        GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
    TWebServices& ws = Servicos();
    for (int i = 0; i < NotasFiscais.Count(); ++i) {
        NotaFiscal& nota = NotasFiscais[i];
        std::string protocolo, chave;
        if (!ws.Consulta(nota.NumID(), false, protocolo, chave))
            GerarException(ws.Msg());
        EventoNFe.Evento.Clear();
        TInfEvento& ev = EventoNFe.Evento.New().InfEvento;
        ev.CNPJ = nota.NFe.Emit.CNPJCPF;
        ev.SetcOrgao(StrToIntDef(chave.substr(0, 2), 0));
        ev.dhEvento = ObterDataHoraFusoDFe(*this);
        ev.tpEvento = TREVuTipoEvento::teCancelamento;
        ev.chNFe = chave;
        ev.detEvento.nProt = protocolo;
        ev.detEvento.xJust = justificativa;
        try {
            EnviarEvento(lote);
        } catch (const std::exception& e) {
            // The authority's reason says why the cancellation was refused; when the failure came
            // before any answer there is none, and the failure's own text is kept.
            const std::string motivo = ws.MotivoEvento();
            GerarException(motivo.empty() ? std::string(e.what()) : motivo);
        }
    }
    return true;
}

bool TDEDiVAz::EnviarCartaCorrecao(int64_t idLote)
{
    EventoNFe.Evento.Clear();
    const TInfEventoCollection& cartas = CartaCorrecao.CCe.Evento;
    for (int i = 0; i < cartas.Count(); ++i) {
        const TInfEvento& origem = cartas[i].InfEvento;
        TInfEvento& ev = EventoNFe.Evento.New().InfEvento;
        ev.id = origem.id;
        ev.SetcOrgao(origem.cOrgao());
        ev.tpAmb = origem.tpAmb;
        ev.CNPJ = origem.CNPJ;
        ev.chNFe = origem.chNFe;
        ev.dhEvento = origem.dhEvento;
        ev.nSeqEvento = origem.nSeqEvento;
        ev.versaoEvento = origem.versaoEvento;
        ev.detEvento.versao = origem.detEvento.versao;
        ev.detEvento.descEvento = origem.detEvento.descEvento;
        ev.detEvento.SetxCondUso(origem.detEvento.xCondUso());
        ev.detEvento.xCorrecao = origem.detEvento.xCorrecao;
        ev.tpEvento = TREVuTipoEvento::teCCe;
    }
    return EnviarEvento(idLote);
}

bool TDEDiVAz::DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                               const std::string& nsu, const std::string& chNFe)
{
    TWebServices& ws = Servicos();
    const bool resultado = ws.DistribuicaoDFe(cUFAutor, cnpjCpf, ultNSU, nsu, chNFe);
    if (!resultado)
        GerarException(ws.Msg());
    return resultado;
}

bool TDEDiVAz::DistribuicaoDFePorUltNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU)
{
    return DistribuicaoDFe(cUFAutor, cnpjCpf, ultNSU, {}, {});
}

bool TDEDiVAz::DistribuicaoDFePorNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& nsu)
{
    return DistribuicaoDFe(cUFAutor, cnpjCpf, {}, nsu, {});
}

bool TDEDiVAz::DistribuicaoDFePorChaveNFe(int cUFAutor, const std::string& cnpjCpf, const std::string& chNFe)
{
    return DistribuicaoDFe(cUFAutor, cnpjCpf, {}, {}, chNFe);
}

bool TDEDiVAz::AdministrarCSC(const std::string& raizCNPJ, TdfeIndOperacao indOp, int idCSC,
                              const std::string& codigoCSC)
{
    TWebServices& ws = Servicos();
    const bool resultado = ws.AdministrarCSC(raizCNPJ, indOp, idCSC, codigoCSC);
    if (!resultado)
        GerarException(ws.Msg());
    return resultado;
}

std::string TDEDiVAz::GravarStream()
{
    if (EventoNFe.XmlEnvio.empty())
        EventoNFe.GerarXml();
    return EventoNFe.XmlEnvio;
}

void TDEDiVAz::EnviarEmailEvento(const std::string& para, const std::string& assunto,
                                 const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                                 const std::vector<std::string>& anexos, const std::vector<std::string>& replyTo)
{
    // The attachment is named after the first event: without one there is nothing to mail.
    if (EventoNFe.Evento.Count() <= 0)
        throw EDEDiVAzException("ERRO: Nenhum Evento adicionado ao Lote");
    std::vector<std::string> arquivos = anexos;
    const std::string xml = GravarStream();
    ImprimirEventoPDF();
    arquivos.push_back(DANFE->ArquivoPDF());
    EnviarEmail(para, assunto, mensagem, cc, arquivos, &xml,
                OnlyNumber(EventoNFe.Evento[0].InfEvento.id) + "-procEventoNFe.xml", replyTo);
}

void TDEDiVAz::EnviarEmail(const std::string& para, const std::string& assunto,
                           const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                           const std::vector<std::string>& anexos, const std::string* documento,
                           const std::string& nomeDocumento, const std::vector<std::string>& replyTo,
                           const std::vector<std::string>& cco)
{
    SetStatus(TStatusDEDiVAz::stNFeEmail);
    try {
        TREVuDFe::EnviarEmail(para, assunto, mensagem, cc, anexos, documento, nomeDocumento, replyTo, cco);
    } catch (...) {
        SetStatus(TStatusDEDiVAz::stIdle);
        throw;
    }
    SetStatus(TStatusDEDiVAz::stIdle);
}

void TDEDiVAz::LerServicoDeParams(TLayOut layOut, double& versao, std::string& url, std::string& servico,
                                  std::string& soapAction)
{
    std::string local;
    switch (Configuracoes.Geral.FormaEmissao) {
    case TREVuTipoEmissao::teSVCAN: local = "SVC-AN"; break;
    case TREVuTipoEmissao::teSVCRS: local = "SVC-RS"; break;
    default: local = Configuracoes.WebServices.UF(); break;
    }
    versao = VersaoDFToDbl(m_configuracoes.Geral.VersaoDF);
    url.clear();
    servico.clear();
    soapAction.clear();
    TREVuDFe::LerServicoDeParams(GetNomeModeloDFe(), local, Configuracoes.WebServices.Ambiente,
                                 LayOutToServico(layOut), versao, url, servico, soapAction);
}

std::string TDEDiVAz::LerVersaoDeParams(TLayOut layOut)
{
    const double v = TREVuDFe::LerVersaoDeParams(GetNomeModeloDFe(), Configuracoes.WebServices.UF(),
                                                 Configuracoes.WebServices.Ambiente, LayOutToServico(layOut),
                                                 VersaoDFToDbl(m_configuracoes.Geral.VersaoDF));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string TDEDiVAz::GerarNomeArqSchema(TLayOut layOut, double versaoServico)
{
    const std::string nome = NomeServicoToNomeSchema(LayOutToServico(layOut));
    if (nome.empty())
        return {};
    // Each sale's invoice asks again: the file found is kept per folder, layout and version, as
    // the folder's list of files is kept once read.
    const TArquivoSchemaChave chave{Configuracoes.Arquivos.PathSchemas(), layOut, versaoServico};
    if (const auto achado = m_arquivosSchema.find(chave); achado != m_arquivosSchema.end())
        return achado->second;
    double versao = versaoServico;
    std::string arquivo = LocalizarArquivoSchema(nome, versao);
    // The published file of the invoice is "nfe_v4.00.xsd" while its schema name is "Nfe": the
    // base's lookup compares names with their case, so the lower-case start is tried too.
    if (arquivo.empty()) {
        std::string minusculo = nome;
        minusculo[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(minusculo[0])));
        versao = versaoServico;
        arquivo = LocalizarArquivoSchema(minusculo, versao);
    }
    if (!arquivo.empty())
        m_arquivosSchema.emplace(chave, arquivo);
    return arquivo;
}

std::string TDEDiVAz::GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico)
{
    if (versaoServico == 0)
        return {};
    char versao[16];
    std::snprintf(versao, sizeof versao, "%.2f", versaoServico);
    return IncludeTrailingPathDelimiter(Configuracoes.Arquivos.PathSchemas()) + SchemaEventoToStr(schema) +
           (schema == TSchemaNFe::schEnvEPEC ? GetNomeModeloDFe() : std::string()) + "_v" + versao + ".xsd";
}

TSchemaNFe TDEDiVAz::IdentificaSchema(std::string_view xml)
{
    auto tem = [&](std::string_view s) { return xml.find(s) != std::string_view::npos; };
    if (tem("<infNFe"))
        return TSchemaNFe::schNfe;
    if (tem("<infCanc"))
        return TSchemaNFe::schcancNFe;
    if (tem("<infInut"))
        return TSchemaNFe::schInutNFe;
    if (tem("<infEvento")) {
        const size_t i = xml.find("<tpEvento>");
        const size_t f = xml.find("</tpEvento>");
        std::string tipo;
        if (i != std::string_view::npos && f != std::string_view::npos && f > i)
            tipo = Trim(xml.substr(i + 10, f - i - 10));
        if (tipo == "110111")
            return TSchemaNFe::schEnvEventoCancNFe;
        if (tipo == "210200" || tipo == "210210" || tipo == "210220" || tipo == "210240")
            return TSchemaNFe::schEnvConfRecebto;
        if (tipo == "110140")
            return TSchemaNFe::schEnvEPEC;
        return TSchemaNFe::schEnvCCe;
    }
    return TSchemaNFe::schNfe;
}

bool TDEDiVAz::EhAutorizacao(TdfeVersaoDF versao, TdfeModeloDF modelo, int ufCodigo) noexcept
{
    if (versao == TdfeVersaoDF::ve310)
        return !(modelo == TdfeModeloDF::moNFCe && ufCodigo == 13);
    return versao == TdfeVersaoDF::ve400;
}

std::string TDEDiVAz::GerarChaveContingencia(const TNFe& nfe)
{
    const bool exterior = nfe.Dest.EnderDest.UF == "EX";
    std::string chave;
    if (exterior)
        chave = "99";
    else {
        const int cMun = nfe.Ide.tpNF == TTipoNFe::tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun;
        chave = IntToStr(cMun).substr(0, 2);
    }
    switch (nfe.Ide.tpEmis) {
    case TREVuTipoEmissao::teContingencia:
    case TREVuTipoEmissao::teFSDA:
    case TREVuTipoEmissao::teSVCAN:
    case TREVuTipoEmissao::teSVCRS: chave += TpEmisDFeToStr(nfe.Ide.tpEmis); break;
    default: chave += "0"; break;
    }
    if (exterior)
        chave += std::string(14, '0');
    else {
        std::string doc = Trim(nfe.Dest.CNPJCPF);
        if (doc.size() < 14)
            doc.insert(0, 14 - doc.size(), '0');
        chave += doc.substr(0, 14);
    }
    char valor[32];
    std::snprintf(valor, sizeof valor, "%014lld", static_cast<long long>(nfe.Total.ICMSTot.vNF.ToScaled(2)));
    chave += valor;
    chave += nfe.Total.ICMSTot.vICMS.IsZero() ? "2" : "1";
    chave += nfe.Total.ICMSTot.vST.IsZero() ? "2" : "1";
    char dia[8];
    std::snprintf(dia, sizeof dia, "%02d", DayOf(nfe.Ide.dEmi));
    chave += dia;

    static constexpr std::string_view kPesos = "43298765432987654329876543298765432";
    int soma = 0, digito = 0;
    bool valido = chave.size() == kPesos.size();
    for (size_t i = 0; valido && i < chave.size(); ++i) {
        if (chave[i] < '0' || chave[i] > '9')
            valido = false;
        else
            soma += (chave[i] - '0') * (kPesos[i] - '0');
    }
    if (valido) {
        const int resto = soma % 11;
        digito = resto <= 1 ? 0 : 11 - resto;
    }
    return chave + static_cast<char>('0' + digito);
}

TREVuDFeDANFeReport& TDEDiVAz::DANFEObrigatorio() const
{
    if (!DANFE)
        throw EDEDiVAzException("Componente DANFE não associado.");
    return *DANFE;
}

const xml::TXmlSchema& TDEDiVAz::Schema(const std::string& arquivo)
{
    auto& s = m_schemas[arquivo];
    if (!s)
        s = std::make_unique<xml::TXmlSchema>(arquivo);
    return *s;
}

void TDEDiVAz::ImprimirEvento() { DANFEObrigatorio().ImprimirEVENTO(nullptr); }
void TDEDiVAz::ImprimirEventoPDF() { DANFEObrigatorio().ImprimirEVENTOPDF(nullptr); }
void TDEDiVAz::ImprimirInutilizacao() { DANFEObrigatorio().ImprimirINUTILIZACAO(nullptr); }
void TDEDiVAz::ImprimirInutilizacaoPDF() { DANFEObrigatorio().ImprimirINUTILIZACAOPDF(nullptr); }
