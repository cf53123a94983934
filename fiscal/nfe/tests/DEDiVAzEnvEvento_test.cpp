// The envEvento writer of the document events: each kind of event written, cut out of the batch,
// signed with the test company's certificate and checked by xmlsec1 and by xmllint against its
// published schema; the frame rules (Id, cOrgao, author, signature, count), the alerts of bad
// values, the accents of the correction letter beside every other event, and the file names.
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/nfe/tests/EventoNFeFixtures.h"

#include "fiscal/common/dfe/REVuDFeAssinatura.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/crypto/Certificate.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace divaz_env_evento_teste {

using namespace evento_teste;
using enum TREVuTipoEvento;
using quelvar::testing::Quote;

using quelvar::testing::TTestPki;

namespace {

const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/";
constexpr const char* kNProt = "135260000004321";
constexpr const char* kHash = "AQEBAQEBAQEBAQEBAQEBAQEBAQE=";
constexpr const char* kCNPJDestinatario = "11222333000181";

int Contar(const std::string& texto, const std::string& trecho)
{
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

void Gravar(const std::string& caminho, const std::string& texto)
{
    std::ofstream(caminho, std::ios::binary) << texto;
}

// What the event service does with XmlEnvio: the text before the first "<evento " opens the batch,
// every "<evento ... </evento>" is cut out and signed alone on its infEvento, and the signed events
// are joined again.
struct TLoteAssinado {
    std::string lote;                  // the signed batch
    std::vector<std::string> eventos;  // each signed event alone inside the batch's opening and closing
};

TLoteAssinado AssinarLote(const std::string& xmlEnvio)
{
    static const crypto::TCertificate cert =
        crypto::TCertificate::LoadPem(TTestPki::Shared().Company().CertPem, TTestPki::Shared().Company().KeyPem);
    TREVuAssinaturaXml assinatura;
    assinatura.docElement = "evento";
    assinatura.infElement = "infEvento";

    const auto inicio = xmlEnvio.find("<evento ");
    std::string cabecalho = xmlEnvio.substr(0, inicio);
    if (const auto decl = cabecalho.find("?>"); decl != std::string::npos) cabecalho.erase(0, decl + 2);
    TLoteAssinado r;
    std::string corpo;
    for (auto p = inicio; p != std::string::npos; p = xmlEnvio.find("<evento ", p + 1)) {
        const auto fim = xmlEnvio.find("</evento>", p) + 9;
        const std::string assinado = AssinarConteudoXML(cert, xmlEnvio.substr(p, fim - p), assinatura);
        corpo += assinado;
        r.eventos.push_back(cabecalho + assinado + "</envEvento>");
    }
    r.lote = cabecalho + corpo + "</envEvento>";
    return r;
}

// --- Every kind of document event, signed and schema-checked -----------------------------------------

struct TEventoCaso {
    const char* nome;
    const char* schema;  // the batch schema under the shared schema folder
    std::function<void(TEventoNFe&)> montar;
    std::vector<std::pair<std::string, std::string>> campos;  // path under infEvento -> text ("<none>": absent)
};

TDetEvento& Novo(TEventoNFe& lote, TREVuTipoEvento tipo, int cOrgao = 0, const std::string& chave = Chave())
{
    TInfEventoCollectionItem& item = NovoEvento(lote, tipo, chave);
    item.InfEvento.SetcOrgao(cOrgao);
    return item.InfEvento.detEvento;
}

// The author group of the events that carry one: the state of São Paulo and our application.
TDetEvento& ComAutor(TDetEvento& d)
{
    d.cOrgaoAutor = 35;
    d.verAplic = "Quelvar 1.0";
    return d;
}

TDetEvento& Manifestacao(TEventoNFe& lote, TREVuTipoEvento tipo)
{
    TDetEvento& d = Novo(lote, tipo, 91);
    lote.Evento[lote.Evento.Count() - 1].InfEvento.CNPJ = kCNPJDestinatario;
    return d;
}

void Item(TDetEvento& d, int numero, Currency quantidade)
{
    TitemPedidoCollectionItem& item = d.itemPedido.New();
    item.numItem = numero;
    item.qtdeItem = quantidade;
}

// The key with a wrong check digit.
std::string ComOutroDigito(std::string chave)
{
    chave.back() = chave.back() == '0' ? '1' : '0';
    return chave;
}

void Insucesso(TEventoNFe& lote, int tentativa, TtpMotivo motivo)
{
    TDetEvento& d = ComAutor(Novo(lote, teInsucessoEntregaNFe, 91));
    d.dhTentativaEntrega = EncodeDateTime(2026, 12, 16, 9, 15, 0, 0);
    d.nTentativa = tentativa;
    d.tpMotivo = motivo;
    d.xJustMotivo = "Destinatário ausente nas três visitas";
    d.latGPS = -23.550520;
    d.longGPS = -46.633308;
    d.hashTentativaEntrega = kHash;
    d.dhHashTentativaEntrega = EncodeDateTime(2026, 12, 16, 9, 16, 0, 0);
    d.UF = "SP";
}

void EPEC(TEventoNFe& lote, int modelo, const std::string& ufDest)
{
    TDetEvento& d = ComAutor(Novo(lote, teEPECNFe, 91, Chave(modelo)));
    d.dhEmi = EncodeDateTime(2026, 12, 15, 10, 0, 0, 0);
    d.tpNF = TTipoNFe::tnSaida;
    d.IE = "123456789012";
    d.dest.UF = ufDest;
    d.dest.CNPJCPF = "11.222.333/0001-81";
    d.vNF = Currency::FromScaled(15050, 2);
    d.vICMS = Currency(18);
}

const TEventoCaso kEventos[] = {
    {"cancellation", "nfe_evento_cancel_v1_0/envEventoCancNFe_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = Novo(l, teCancelamento);
         d.nProt = kNProt;
         d.xJust = "Nota emitida com erro no valor";
     },
     {{"cOrgao", "35"}, {"CNPJ", "12345678000195"}, {"dhEvento", "2026-12-15T10:30:00-03:00"},
      {"tpEvento", "110111"}, {"nSeqEvento", "1"}, {"detEvento/descEvento", "Cancelamento"},
      {"detEvento/nProt", kNProt}}},
    {"correction_letter", "nfe_evento_cce_v1_0/envCCe_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = Novo(l, teCCe);
         d.xCorrecao = "Correção do endereço de entrega: Rua das Flores, 100";
         d.SetxCondUso("");
     },
     {{"detEvento/descEvento", "Carta de Correcao"},
      {"detEvento/xCorrecao", "Correcao do endereco de entrega: Rua das Flores, 100"},
      {"detEvento/xCondUso", std::string(kCondicoesUsoCCe)}}},
    {"manifestation_confirmation", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd",
     [](TEventoNFe& l) { Manifestacao(l, teManifDestConfirmacao); },
     {{"cOrgao", "91"}, {"CNPJ", kCNPJDestinatario}, {"dhEvento", "2026-12-15T10:30:00-03:00"},
      {"detEvento/descEvento", "Confirmacao da Operacao"}, {"detEvento/xJust", "<none>"}}},
    {"manifestation_awareness", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd",
     [](TEventoNFe& l) { Manifestacao(l, teManifDestCiencia).xJust = "Nao vai para o XML da ciencia"; },
     {{"detEvento/descEvento", "Ciencia da Operacao"}, {"detEvento/xJust", "<none>"}}},
    {"manifestation_not_recognised_without_reason", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd",
     [](TEventoNFe& l) { Manifestacao(l, teManifDestDesconhecimento); },
     {{"detEvento/descEvento", "Desconhecimento da Operacao"}, {"detEvento/xJust", "<none>"}}},
    {"manifestation_not_carried_out", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd",
     [](TEventoNFe& l) { Manifestacao(l, teManifDestOperNaoRealizada).xJust = "Mercadoria devolvida ao emitente"; },
     {{"detEvento/descEvento", "Operacao nao Realizada"}, {"detEvento/xJust", "Mercadoria devolvida ao emitente"}}},
    {"epec_model_55", "nfe_epec_v1_0/envEPEC_v1.00.xsd", [](TEventoNFe& l) { EPEC(l, 55, "SP"); },
     {{"detEvento/tpAutor", "1"}, {"detEvento/dhEmi", "2026-12-15T10:00:00-03:00"}, {"detEvento/tpNF", "1"},
      {"detEvento/dest/CNPJ", kCNPJDestinatario}, {"detEvento/dest/vNF", "150.50"},
      {"detEvento/dest/vICMS", "18.00"}, {"detEvento/dest/vST", "0.00"}, {"detEvento/vNF", "<none>"}}},
    // The NF-e's EPEC names the recipient even without a state; the schema then refuses the empty UF,
    // which is the authority's business. Here with a foreign recipient.
    {"epec_model_55_foreign_recipient", "nfe_epec_v1_0/envEPEC_v1.00.xsd",
     [](TEventoNFe& l) {
         EPEC(l, 55, "EX");
         l.Evento[0].InfEvento.detEvento.dest.idEstrangeiro = "PAS12345";
     },
     {{"detEvento/dest/UF", "EX"}, {"detEvento/dest/idEstrangeiro", "PAS12345"}, {"detEvento/dest/CNPJ", "<none>"}}},
    // The NFC-e's EPEC has a layout of its own, not among the published packages here: the generic
    // event schema checks the frame, the fields below the detail.
    {"epec_model_65_no_recipient", "nfe_evento_generico_v1_0/envEvento_v1.00.xsd",
     [](TEventoNFe& l) { EPEC(l, 65, ""); },
     {{"detEvento/dest", "<none>"}, {"detEvento/vNF", "150.50"}, {"detEvento/vICMS", "18.00"},
      {"detEvento/vST", "<none>"}}},
    {"epec_model_65_with_recipient", "nfe_evento_generico_v1_0/envEvento_v1.00.xsd",
     [](TEventoNFe& l) { EPEC(l, 65, "SP"); },
     {{"detEvento/dest/UF", "SP"}, {"detEvento/dest/CNPJ", kCNPJDestinatario}, {"detEvento/dest/vNF", "<none>"},
      {"detEvento/vNF", "150.50"}}},
    {"delivery_proof", "nfe_entrega_v1_0/envEventoEntregaNFe_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = ComAutor(Novo(l, teComprEntregaNFe, 91));
         d.dhEntrega = EncodeDateTime(2026, 12, 16, 14, 0, 0, 0);
         d.nDoc = "12345678909";
         d.xNome = "José da Silva";
         d.latGPS = -23.550520;
         d.longGPS = -46.633308;
         d.hashComprovante = kHash;
         d.dhHashComprovante = EncodeDateTime(2026, 12, 16, 14, 1, 0, 0);
     },
     {{"detEvento/tpAutor", "1"}, {"detEvento/dhEntrega", "2026-12-16T14:00:00-03:00"},
      {"detEvento/latGPS", "-23.550520"}, {"detEvento/longGPS", "-46.633308"}, {"detEvento/xNome", "Jose da Silva"}}},
    {"delivery_proof_cancellation", "nfe_entrega_v1_0/envEventoCancEntregaNFe_v1.00.xsd",
     [](TEventoNFe& l) { ComAutor(Novo(l, teCancComprEntregaNFe, 91)).nProtEvento = "891260000000012"; },
     {{"detEvento/tpAutor", "1"}, {"detEvento/nProtEvento", "891260000000012"}}},
    {"failed_delivery_attempt_0", "nfe_insucesso_v1_0/envEventoInsucessoNFe_v1.00.xsd",
     [](TEventoNFe& l) { Insucesso(l, 0, TtpMotivo::tmRecusa); },
     {{"detEvento/tpAutor", "<none>"}, {"detEvento/nTentativa", "<none>"}, {"detEvento/tpMotivo", "2"},
      {"detEvento/xJustMotivo", "<none>"}, {"detEvento/dhTentativaEntrega", "2026-12-16T09:15:00-03:00"}}},
    {"failed_delivery_attempt_2", "nfe_insucesso_v1_0/envEventoInsucessoNFe_v1.00.xsd",
     [](TEventoNFe& l) { Insucesso(l, 2, TtpMotivo::tmNaoEncontrado); },
     {{"detEvento/nTentativa", "002"}, {"detEvento/tpMotivo", "1"}, {"detEvento/xJustMotivo", "<none>"}}},
    {"failed_delivery_other_reason", "nfe_insucesso_v1_0/envEventoInsucessoNFe_v1.00.xsd",
     [](TEventoNFe& l) { Insucesso(l, 3, TtpMotivo::tmOutro); },
     {{"detEvento/nTentativa", "003"}, {"detEvento/tpMotivo", "4"},
      {"detEvento/xJustMotivo", "Destinatario ausente nas tres visitas"}}},
    {"failed_delivery_cancellation", "nfe_insucesso_v1_0/envEventoCancInsucessoNFe_v1.00.xsd",
     [](TEventoNFe& l) { ComAutor(Novo(l, teCancInsucessoEntregaNFe, 91)).nProtEvento = "891260000000013"; },
     {{"detEvento/tpAutor", "<none>"}, {"detEvento/nProtEvento", "891260000000013"}}},
    {"interested_party", "nfe_ator_interessado_v1_0/envEventoAtorInteressado_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = ComAutor(Novo(l, teAtorInteressadoNFe, 91));
         d.tpAutor = TdfeTipoAutor::taEmpresaEmitente;
         d.autXML.New().CNPJCPF = "11.222.333/0001-81";
         d.tpAutorizacao = TAutorizacao::taPermite;
     },
     {{"detEvento/autXML/CNPJ", kCNPJDestinatario}, {"detEvento/tpAutorizacao", "1"},
      {"detEvento/xCondUso",
       "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste "
       "evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e"}}},
    {"interested_party_not_informed", "nfe_ator_interessado_v1_0/envEventoAtorInteressado_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = ComAutor(Novo(l, teAtorInteressadoNFe, 91));
         d.tpAutor = TdfeTipoAutor::taEmpresa;
         d.autXML.New().CNPJCPF = "123.456.789-09";
         d.tpAutorizacao = TAutorizacao::taNaoInformar;
     },
     {{"detEvento/tpAutor", "3"}, {"detEvento/autXML/CPF", "12345678909"}, {"detEvento/tpAutorizacao", "<none>"},
      {"detEvento/xCondUso", "<none>"}}},
    // No published package here for the next ones: the generic event schema checks the frame.
    {"reconciliation", "nfe_evento_generico_v1_0/envEvento_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = Novo(l, teConcFinanceira, 91);
         d.verAplic = "Quelvar 1.0";
         TdetPagCollectionItem& cartao = d.detPag.New();
         cartao.indPag = TdfeIndicadorPagamento::ipVista;
         cartao.tPag = TdfeFormaPagamento::fpCartaoCredito;
         cartao.vPag = Currency::FromScaled(9990, 2);
         cartao.dPag = EncodeDate(2026, 12, 15);
         cartao.CNPJPag = "12345678000195";
         cartao.UFPag = "SP";
         cartao.tBand = TdfeBandeiraCartao::bcMasterCard;
         cartao.cAut = "A1B2C3";
         TdetPagCollectionItem& pix = d.detPag.New();
         pix.tPag = TdfeFormaPagamento::fpPagamentoInstantaneo;
         pix.vPag = Currency(10);
         pix.dPag = EncodeDate(2026, 12, 16);
         pix.tBand = TdfeBandeiraCartao::bcVisa;  // no payer: the brand is not written
         pix.CNPJReceb = kCNPJDestinatario;
         pix.UFReceb = "RJ";
     },
     {{"detEvento/descEvento", "ECONF"}, {"detEvento/cOrgaoAutor", "<none>"}, {"detEvento/detPag/indPag", "0"},
      {"detEvento/detPag/tPag", "03"}, {"detEvento/detPag/vPag", "99.90"}, {"detEvento/detPag/dPag", "2026-12-15"},
      {"detEvento/detPag/tBand", "02"}, {"detEvento/detPag/CNPJReceb", "<none>"}}},
    {"substitution_cancellation", "nfe_evento_generico_v1_0/envEvento_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = ComAutor(Novo(l, teCancSubst, 0, Chave(65)));
         d.nProt = kNProt;
         d.xJust = "Substituida pela NFC-e seguinte";
         d.chNFeRef = Chave(65, 2);
     },
     {{"detEvento/tpAutor", "1"}, {"detEvento/chNFeRef", Chave(65, 2)}}},
    {"extension_request", "nfe_evento_generico_v1_0/envEvento_v1.00.xsd",
     [](TEventoNFe& l) {
         TDetEvento& d = Novo(l, tePedProrrog1);
         d.nProt = kNProt;
         Item(d, 1, Currency(10));
         Item(d, 3, Currency::FromScaled(25, 1));
     },
     {{"detEvento/descEvento", "Pedido de Prorrogacao"}, {"detEvento/itemPedido/qtdeItem", "10.00"}}},
};

// Each signature is checked where the authority reads it, inside the batch (so an event signed
// outside the namespace it ends up in fails). The rows share one process (the test certificates
// are made once per process) and each tool runs once over all the files it checks; a file the
// signature check refuses is then checked alone.
TEST(TEventoNFeAssinado, EveryKindSignedPassesXmlsecAndTheBatchItsSchema)
{
    const std::string base = quelvar::testing::PastaDoTeste("DEDiVAzEnvEvento") + "/";
    Gravar(base + "ca.pem", TTestPki::Shared().Ca().CertPem);
    const std::string xmlsec = "xmlsec1 --verify --trusted-pem " + Quote(base + "ca.pem") + " --id-attr:Id infEvento";
    std::map<std::string, std::string> lotesPorSchema;  // schema -> quoted batch files
    std::vector<std::string> eventos;
    for (const TEventoCaso& c : kEventos) {
        SCOPED_TRACE(c.nome);
        TEventoNFe lote;
        PrepararLote(lote);
        c.montar(lote);
        ASSERT_TRUE(lote.GerarXml());
        EXPECT_EQ(Alertas(lote), "") << "a valid event writes no alert";
        for (const auto& [caminho, texto] : c.campos) EXPECT_EQ(Campo(lote, caminho), texto) << caminho;

        const TLoteAssinado assinado = AssinarLote(lote.XmlEnvio);
        const std::string prefixo = base + c.nome;
        Gravar(prefixo + "-envEvento.xml", assinado.lote);
        lotesPorSchema[c.schema] += " " + Quote(prefixo + "-envEvento.xml");
        for (std::size_t i = 0; i < assinado.eventos.size(); ++i) {
            eventos.push_back(prefixo + "-evento" + std::to_string(i) + ".xml");
            Gravar(eventos.back(), assinado.eventos[i]);
        }
    }

    for (const auto& [schema, arquivos] : lotesPorSchema) {
        int status = -1;
        const std::string saida = quelvar::testing::Run(
            "xmllint --nonet --noout --schema " + Quote(kSchemas + schema) + arquivos + " 2>&1", &status);
        EXPECT_EQ(status, 0) << schema << "\n" << saida;
    }
    std::string todos;
    for (const std::string& e : eventos) todos += " " + Quote(e);
    int status = -1;
    quelvar::testing::Run(xmlsec + todos + " 2>&1", &status);
    if (status == 0) return;
    for (const std::string& e : eventos) {
        const std::string saida = quelvar::testing::Run(xmlsec + " " + Quote(e) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << e << "\n" << saida;
    }
}

// --- The frame --------------------------------------------------------------------------------------

TEST(TEventoNFeFrame, KeyWithItsPrefixGivesA54CharacterIdAndIsWrittenAsStored)
{
    TEventoNFe lote;
    PrepararLote(lote);
    TInfEventoCollectionItem& item = NovoEvento(lote, teCancelamento, "NFe" + Chave());
    lote.GerarXml();
    EXPECT_EQ(item.InfEvento.id, "ID110111" + Chave() + "01");
    EXPECT_EQ(item.InfEvento.id.size(), 54u);
    EXPECT_EQ(lote.Document().Root().FindPath("evento/infEvento").Attribute("Id"), item.InfEvento.id);
    EXPECT_EQ(Campo(lote, "chNFe"), "NFe" + Chave());

    // The sequence takes at least two digits; a short key gives a short Id, noted.
    item.InfEvento.nSeqEvento = 100;
    item.InfEvento.chNFe = "3526";
    lote.GerarXml();
    EXPECT_EQ(item.InfEvento.id, "ID1101113526100");
    EXPECT_NE(Alertas(lote).find("ID de Evento inválido"), std::string::npos) << Alertas(lote);
    EXPECT_NE(Alertas(lote).find("Chave de NF-e inválida"), std::string::npos) << Alertas(lote);
}

TEST(TEventoNFeFrame, OrgaoFromTheKeyOrKeptAtTheNationalEnvironment)
{
    TEventoNFe lote;
    PrepararLote(lote);
    NovoEvento(lote, teCancelamento, Chave());
    NovoEvento(lote, teManifDestCiencia, Chave()).InfEvento.SetcOrgao(91);
    // The national environment's date-times are written in the Federal District's zone.
    TInfEventoCollectionItem& manual = NovoEvento(lote, teManifDestCiencia, Chave());
    manual.InfEvento.SetcOrgao(91);
    lote.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
    lote.Opcoes().FusoHorario.UF = "AC";  // the component's state does not decide the event's zone
    lote.GerarXml();
    EXPECT_EQ(Campo(lote, "cOrgao", 0), "35");
    EXPECT_EQ(Campo(lote, "cOrgao", 1), "91");
    EXPECT_EQ(Campo(lote, "dhEvento", 1), "2026-12-15T10:30:00-03:00");

    lote.Evento[0].InfEvento.chNFe = Chave().replace(0, 2, "13");  // Amazonas
    lote.GerarXml();
    EXPECT_EQ(Campo(lote, "cOrgao", 0), "13");
    EXPECT_EQ(Campo(lote, "dhEvento", 0), "2026-12-15T10:30:00-04:00");
}

TEST(TEventoNFeFrame, CorrectionLetterWithTheDefaultConditionsOfUse)
{
    TEventoNFe lote;
    PrepararLote(lote);
    TDetEvento& d = NovoEvento(lote, teCCe).InfEvento.detEvento;
    d.xCorrecao = "Corrigir o CFOP para 5102 na linha 1";
    d.SetxCondUso("");
    lote.GerarXml();
    EXPECT_EQ(Campo(lote, "detEvento/xCondUso"), std::string(kCondicoesUsoCCe));
    EXPECT_EQ(Alertas(lote), "");
}

struct TAutorCaso {
    const char* nome;
    TREVuTipoEvento tipo;
    const char* cnpj;  // the event's CNPJ ("" takes the key's emitter)
    int serie;
    const char* elemento;
    const char* documento;
    bool valido;  // the document passes its check digits
};

void PrintTo(const TAutorCaso& c, std::ostream* os)
{
    *os << c.nome;
}

// A CPF held zero-filled in 14 digits on a key of an individual's series (910 to 969).
const TAutorCaso kAutores[] = {
    {"cancellation_series_920_cpf", teCancelamento, "00012345678909", 920, "CPF", "12345678909", true},
    // The recipient's manifestation keeps the 14 digits, which are then no valid CNPJ.
    {"confirmation_series_920_whole", teManifDestConfirmacao, "00012345678909", 920, "CNPJ", "00012345678909", false},
    {"cancellation_series_1_cnpj", teCancelamento, "12.345.678/0001-95", 1, "CNPJ", "12345678000195", true},
    {"empty_author_takes_the_key", teCancelamento, "", 1, "CNPJ", "12345678000195", true},
    {"empty_author_series_920", teCCe, "", 920, "CPF", "12345678909", true},
    {"awareness_of_a_cpf", teManifDestCiencia, "123.456.789-09", 1, "CPF", "12345678909", true},
};

class TEventoNFeAutor : public ::testing::TestWithParam<TAutorCaso> {};

TEST_P(TEventoNFeAutor, CnpjOrCpfByDocumentSeriesAndEvent)
{
    const TAutorCaso& c = GetParam();
    TEventoNFe lote;
    PrepararLote(lote);
    const std::string emitente = c.serie >= 910 ? "12345678909" : "12345678000195";
    NovoEvento(lote, c.tipo, Chave(55, c.serie, emitente)).InfEvento.CNPJ = c.cnpj;
    lote.GerarXml();
    EXPECT_EQ(Campo(lote, c.elemento), c.documento);
    EXPECT_EQ(Campo(lote, std::string(c.elemento) == "CPF" ? "CNPJ" : "CPF"), "<none>");
    EXPECT_EQ(Alertas(lote).find("Conteúdo inválido") == std::string::npos, c.valido) << Alertas(lote);
}

INSTANTIATE_TEST_SUITE_P(Rows, TEventoNFeAutor, ::testing::ValuesIn(kAutores),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(TEventoNFeFrame, InvalidAuthorDocumentIsWrittenAndNoted)
{
    TEventoNFe lote;
    PrepararLote(lote);
    NovoEvento(lote, teCancelamento).InfEvento.CNPJ = "12345678000100";
    lote.GerarXml();
    EXPECT_EQ(Campo(lote, "CNPJ"), "12345678000100");
    EXPECT_NE(Alertas(lote).find("ID:HP10/CNPJ(CNPJ) - Conteúdo inválido"), std::string::npos) << Alertas(lote);
}

TEST(TEventoNFeFrame, SignatureOnlyWhenItsUriIsSet)
{
    TEventoNFe lote;
    PrepararLote(lote);
    NovoEvento(lote, teCancelamento);
    TInfEventoCollectionItem& assinado = NovoEvento(lote, teCancelamento);
    assinado.signature.URI = "#ID110111" + Chave() + "01";
    assinado.signature.DigestValue = "ZGlnZXN0";
    assinado.signature.SignatureValue = "YXNzaW5hdHVyYQ==";
    lote.GerarXml();
    const auto eventos = lote.Document().Root().Children("evento");
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_FALSE(eventos[0].FindChild("Signature"));
    const xml::TXmlNode sig = eventos[1].FindChild("Signature", "http://www.w3.org/2000/09/xmldsig#");
    ASSERT_TRUE(sig);
    EXPECT_EQ(sig.FindPath("SignedInfo/Reference").Attribute("URI"), assinado.signature.URI);
    EXPECT_EQ(sig.FindChild("SignatureValue").Text(), "YXNzaW5hdHVyYQ==");
}

TEST(TEventoNFeFrame, TwentyOneEventsAreAllWrittenWithOneAlert)
{
    TEventoNFe lote;
    PrepararLote(lote);
    for (int i = 0; i < 20; ++i) {
        TDetEvento& d = NovoEvento(lote, teCancelamento).InfEvento.detEvento;
        d.nProt = kNProt;
        d.xJust = "Nota emitida com erro no valor";
    }
    lote.GerarXml();
    EXPECT_EQ(Alertas(lote), "");

    lote.Evento.New().Assign(lote.Evento[0]);
    lote.GerarXml();
    EXPECT_EQ(lote.Document().Root().Children("evento").size(), 21u);
    EXPECT_EQ(Alertas(lote), "TAG:%TAGNIVEL% ID:#1/evento() - Número de ocorrências maior que o máximo permitido - "
                             "Máximo 20.\n");
    // Every event is declared in the namespace itself and the message has no line break, so that the
    // event service can cut each event out and sign it alone.
    EXPECT_EQ(Contar(lote.XmlEnvio, "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"), 21);
    EXPECT_EQ(lote.XmlEnvio.find('\n'), std::string::npos);
    EXPECT_EQ(lote.XmlEnvio.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><envEvento xmlns=", 0), 0u);
}

TEST(TEventoNFeFrame, TypeWithoutWriterGetsNoDetail)
{
    TEventoNFe lote;
    PrepararLote(lote);
    NovoEvento(lote, teRegistroCTe);
    NovoEvento(lote, teVinculoPgto);
    lote.GerarXml();
    EXPECT_EQ(DetEvento(lote, 0), "<none>");
    EXPECT_EQ(DetEvento(lote, 1), "<none>");
    EXPECT_EQ(Campo(lote, "tpEvento"), "610600");
}

// --- Bad values: noted, written all the same -----------------------------------------------------------

struct TLimiteCaso {
    const char* nome;
    std::function<void(TEventoNFe&)> montar;
    const char* caminho;  // element counted under detEvento
    std::size_t quantos;
    const char* alerta;
};

void PrintTo(const TLimiteCaso& c, std::ostream* os)
{
    *os << c.nome;
}

const TLimiteCaso kLimites[] = {
    {"extension_items", [](TEventoNFe& l) {
         TDetEvento& d = Novo(l, tePedProrrog2);
         for (int i = 1; i <= 991; ++i) Item(d, i, Currency(1));
     }, "itemPedido", 991, "ID:/itemPedido() - Número de ocorrências maior que o máximo permitido - Máximo 990."},
    {"interested_parties", [](TEventoNFe& l) {
         TDetEvento& d = Novo(l, teAtorInteressadoNFe);
         d.autXML.New().CNPJCPF = kCNPJDestinatario;
         d.autXML.New().CNPJCPF = "12345678909";
     }, "autXML", 2, "ID:/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 1."},
    {"payments", [](TEventoNFe& l) {
         TDetEvento& d = Novo(l, teConcFinanceira);
         for (int i = 0; i < 101; ++i) d.detPag.New().vPag = Currency(1);
     }, "detPag", 101, "ID:/detPag() - Número de ocorrências maior que o máximo permitido - Máximo 100."},
    {"correction_too_short", [](TEventoNFe& l) { Novo(l, teCCe).xCorrecao = "Curta"; }, "xCorrecao", 1,
     "ID:HP20/xCorrecao(Correção) - Tamanho menor que o mínimo permitido [Curta]."},
    {"cancellation_without_protocol", [](TEventoNFe& l) { Novo(l, teCancelamento).xJust = "Justificativa suficiente"; },
     "nProt", 1, "ID:HP20/nProt(Protocolo de autorização) - Nenhum valor informado."},
    {"substitute_key_invalid", [](TEventoNFe& l) { Novo(l, teCancSubst).chNFeRef = ComOutroDigito(Chave()); },
     "chNFeRef", 1, "ID:HP31/chNFeRef(Chave da NF-e substituta) - Chave de NF-e Referenciada inválida."},
};

class TEventoNFeLimites : public ::testing::TestWithParam<TLimiteCaso> {};

TEST_P(TEventoNFeLimites, NotedAndWrittenAllTheSame)
{
    const TLimiteCaso& c = GetParam();
    TEventoNFe lote;
    PrepararLote(lote);
    c.montar(lote);
    EXPECT_NO_THROW(lote.GerarXml());
    const xml::TXmlNode det = lote.Document().Root().FindPath("evento/infEvento/detEvento");
    ASSERT_TRUE(det);
    EXPECT_EQ(det.Children(c.caminho).size(), c.quantos);
    EXPECT_NE(Alertas(lote).find(c.alerta), std::string::npos) << Alertas(lote);
}

INSTANTIATE_TEST_SUITE_P(Rows, TEventoNFeLimites, ::testing::ValuesIn(kLimites),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(TEventoNFeFrame, EachCallRebuildsTheBatch)
{
    TEventoNFe lote;
    PrepararLote(lote);
    Novo(lote, teCCe).xCorrecao = "Curta";
    lote.GerarXml();
    const std::string primeiro = lote.XmlEnvio;
    const int alertas = lote.ListaDeAlertas.Count();
    lote.GerarXml();
    EXPECT_EQ(lote.XmlEnvio, primeiro);
    EXPECT_EQ(lote.ListaDeAlertas.Count(), alertas);
}

// --- Accents of the correction letter beside every other kind of event --------------------------------

const std::string kCorrecao = "Correção do endereço: avenida São João, 123";
const std::string kCorrecaoSemAcentos = "Correcao do endereco: avenida Sao Joao, 123";

// Every type of the enumeration, whether the writer knows it or not, in one process.
TEST(TEventoNFeAcentos, CorrectionLetterKeepsItsOwnRuleBeforeAndAfterEveryOtherEvent)
{
    for (int tipo = 0; tipo < kTiposEventoCount; ++tipo) {
        const auto outro = static_cast<TREVuTipoEvento>(tipo);
        for (const bool retirar : {true, false}) {
            SCOPED_TRACE("type " + std::to_string(tipo) + (retirar ? ", removing accents" : ", keeping accents"));
            TEventoNFe lote;
            PrepararLote(lote);
            lote.Opcoes().RetirarAcentos = retirar;
            Novo(lote, teCCe).xCorrecao = kCorrecao;
            Novo(lote, outro);
            Novo(lote, teCCe).xCorrecao = kCorrecao;
            lote.GerarXml();
            const std::string esperado = retirar ? kCorrecaoSemAcentos : kCorrecao;
            EXPECT_EQ(Campo(lote, "detEvento/xCorrecao", 0), esperado) << "before";
            EXPECT_EQ(Campo(lote, "detEvento/xCorrecao", 2), esperado) << "after";
            EXPECT_EQ(lote.Opcoes().RetirarAcentos, retirar) << "the options are left as they were";

            // Nor does a batch decide how the next batch of the same writer is written.
            lote.Evento.Clear();
            Novo(lote, teCCe).xCorrecao = kCorrecao;
            lote.GerarXml();
            EXPECT_EQ(Campo(lote, "detEvento/xCorrecao", 0), esperado) << "next batch";
        }
    }
}

// The events whose details always keep their accents keep them whatever the options say; the
// generic cancellation follows the options.
TEST(TEventoNFeAcentosProprios, InterestedPartyReconciliationCancellationAndReformEventsKeepTheirAccents)
{
    TEventoNFe lote;
    PrepararLote(lote);
    Novo(lote, teAtorInteressadoNFe).tpAutorizacao = TAutorizacao::taPermite;
    Novo(lote, teCancConcFinanceira);
    Novo(lote, teImobilizacaoItem).gImobilizacao.New().gControleEstoque.uImobilizado = "Caixão";
    Novo(lote, teCancGenerico);
    lote.GerarXml();
    EXPECT_NE(Campo(lote, "detEvento/xCondUso", 0).find("destinatário"), std::string::npos);
    EXPECT_EQ(Campo(lote, "detEvento/descEvento", 1), "Cancelamento Conciliação Financeira");
    EXPECT_EQ(Campo(lote, "detEvento/descEvento", 2), "Imobilização de Item");
    EXPECT_EQ(Campo(lote, "detEvento/gImobilizacao/gControleEstoque/uImobilizado", 2), "Caixão");
    EXPECT_EQ(Campo(lote, "detEvento/descEvento", 3), "Cancelamento de Evento");
}

// --- File names -------------------------------------------------------------------------------------

struct TNomeCaso {
    TREVuTipoEvento tipo;
    const char* sufixo;
    bool porLote;  // idLote, else the key of the first event
};

const TNomeCaso kNomes[] = {
    {teCCe, "-cce.xml", true},
    {teCancelamento, "-can-eve.xml", true},
    {teCancSubst, "-can-eve.xml", true},
    {teManifDestConfirmacao, "-man-des.xml", true},
    {teManifDestCiencia, "-man-des.xml", true},
    {teManifDestDesconhecimento, "-man-des.xml", true},
    {teManifDestOperNaoRealizada, "-man-des.xml", true},
    {teEPECNFe, "-ped-epec.xml", false},
    {tePedProrrog1, "-ped-prorr.xml", false},
    {tePedProrrog2, "-ped-prorr.xml", false},
    {teCanPedProrrog1, "-can-prorr.xml", false},
    {teCanPedProrrog2, "-can-prorr.xml", false},
    {teComprEntregaNFe, "-comp-entr.xml", false},
    {teCancComprEntregaNFe, "-can-entr.xml", false},
    {teAtorInteressadoNFe, "-ator-inter.xml", false},
};

void PrintTo(const TNomeCaso& c, std::ostream* os)
{
    *os << c.sufixo;
}

class TEventoNFeNomeArquivo : public ::testing::TestWithParam<TNomeCaso> {};

TEST_P(TEventoNFeNomeArquivo, ByBatchNumberOrByTheKeyAsStored)
{
    TEventoNFe lote;
    PrepararLote(lote);
    NovoEvento(lote, GetParam().tipo, "NFe" + Chave());
    EXPECT_EQ(lote.ObterNomeArquivo(GetParam().tipo),
              (GetParam().porLote ? std::string("15") : "NFe" + Chave()) + GetParam().sufixo);
}

INSTANTIATE_TEST_SUITE_P(Rows, TEventoNFeNomeArquivo, ::testing::ValuesIn(kNomes),
                         [](const auto& info) { return "row_" + std::to_string(info.index); });

TEST(TEventoNFeNomeArquivo, OtherTypesRaise)
{
    TEventoNFe lote;
    PrepararLote(lote);
    for (const TREVuTipoEvento tipo : {teCancGenerico, teInsucessoEntregaNFe, teConcFinanceira, teNaoMapeado}) {
        try {
            lote.ObterNomeArquivo(tipo);
            ADD_FAILURE() << "no exception for " << static_cast<int>(tipo);
        } catch (const EventoException& e) {
            EXPECT_EQ(e.Message(), "Obter nome do arquivo de Evento não Implementado!");
        }
    }
}

}  // namespace

}  // namespace divaz_env_evento_teste
