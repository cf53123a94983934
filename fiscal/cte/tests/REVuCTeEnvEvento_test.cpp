// The event writer: one event of every type with a detail, signed with the test company's
// certificate, checked by xmlsec1 and by xmllint against the event schema and the schema of its
// detail (the payment-link pair, which has none, element by element); then the frame rules (the Id of
// each layout, the author taken from the key, the key's check, the EPEC's taker group of each layout,
// only the first event written), the alerts of bad values and the file names.
#include "fiscal/cte/eventos/REVuCTeEnvEvento.h"

#include "fiscal/cte/tests/CTeEventoFixtures.h"
#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/REVuDFeAssinatura.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/crypto/Certificate.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace cte_env_evento_teste {

using namespace cte;
using namespace cte_evento_teste;
using quelvar::testing::Quote;
using T = TREVuTipoEvento;

namespace {

const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/cte_v4_0/";

std::string Texto(const TEventoCTe& w, const std::string& caminho)
{
    const xml::TXmlNode n = w.Document().Root().FindPath(caminho);
    return n ? n.Text() : "<none>";
}

bool Existe(const TEventoCTe& w, const std::string& caminho)
{
    return static_cast<bool>(w.Document().Root().FindPath(caminho));
}

// The detail of each type, filled as the authority's schema wants it.
void PreencherDetalhe(TDetEvento& d, T tipo)
{
    const TDateTime quando = EncodeDateTime(2025, 6, 10, 9, 15, 0, 0);
    switch (tipo) {
    case T::teCCe: {
        TInfCorrecaoCollectionItem& c = d.infCorrecao.New();
        c.grupoAlterado = "ide";
        c.campoAlterado = "natOp";
        c.valorAlterado = "PRESTACAO DE SERVICO DE TRANSPORTE";
        TInfCorrecaoCollectionItem& c2 = d.infCorrecao.New();
        c2.grupoAlterado = "infQ";
        c2.campoAlterado = "qCarga";
        c2.valorAlterado = "12.5000";
        c2.nroItemAlterado = 1;
        d.SetxCondUso("");
        break;
    }
    case T::teCancelamento:
        d.nProt = kProtocolo;
        d.xJust = "Erro na digitacao do valor do frete";
        break;
    case T::teEPEC:
        d.xJust = "Sistema da autorizadora indisponivel";
        d.vICMS = Currency::FromDouble(12.5);
        d.vTPrest = Currency(100);
        d.vCarga = Currency(1000);
        d.toma = TdcteTomador::tmDestinatario;
        d.UF = "RJ";
        d.CNPJCPF = cte_teste::kCPFDestinatario;
        d.modal = TModal::mdRodoviario;
        d.UFIni = "SP";
        d.UFFim = "RJ";
        d.dhEmi = quando;
        break;
    case T::teMultiModal:
        d.xRegistro = "Registro do multimodal 123456";
        d.nDoc = "123456";
        break;
    case T::tePrestDesacordo: d.xOBS = "Servico prestado em desacordo com o contratado"; break;
    case T::teCancPrestDesacordo: d.nProt = kProtocolo; break;
    case T::teGTV: {
        TInfGTVCollectionItem& g = d.infGTV.New();
        g.nDoc = "00000000000000000001";
        g.id = "GTV00000000000000001";
        g.serie = "001";
        g.subserie = "002";
        g.dEmi = EncodeDate(2025, 6, 9);
        g.nDV = 7;
        g.qCarga = Currency(2);
        TInfEspecieCollectionItem& e = g.infEspecie.New();
        e.tpEspecie = TEspecie::teNumerario;
        e.vEspecie = Currency(1500);
        g.infEspecie.New().tpEspecie = TEspecie::teCheque;
        g.rem = {cte_teste::kCNPJRemetente, "", "SP", "REMETENTE LTDA"};
        g.dest = {cte_teste::kCPFDestinatario, "", "RJ", "DESTINATARIO"};
        g.placa = "ABC1D23";
        g.UF = "SP";
        g.RNTRC = "12345678";
        break;
    }
    case T::teComprEntrega:
        d.nProt = kProtocolo;
        d.UF = "SP";
        d.dhEntrega = quando;
        d.nDoc = "12345678909";
        d.xNome = "RECEBEDOR DA CARGA";
        d.latitude = -23.55052;
        d.longitude = -46.633308;
        d.hashEntrega = kHash;
        d.dhHashEntrega = quando;
        d.infEntrega.New().chNFe = cte_teste::ChaveNFe(1001);
        break;
    case T::teCancComprEntrega:
        d.nProt = kProtocolo;
        d.nProtCE = kProtocolo2;
        break;
    case T::teInsucessoEntregaCTe:
        d.nProt = kProtocolo;
        d.UF = "SP";
        d.dhTentativaEntrega = quando;
        d.nTentativa = 2;
        d.tpMotivo = TtpMotivo::tmOutro;
        d.xJustMotivo = "Destinatario ausente no endereco de entrega";
        d.latitude = -23.55052;
        d.longitude = -46.633308;
        d.hashTentativaEntrega = kHash;
        d.dhHashTentativaEntrega = quando;
        d.infEntrega.New().chNFe = cte_teste::ChaveNFe(1001);
        break;
    case T::teCancInsucessoEntregaCTe:
        d.nProt = kProtocolo;
        d.nProtIE = kProtocolo2;
        break;
    case T::teVinculoPgto:
        d.nProt = kProtocolo;
        d.pgto.nPag = 2;
        d.pgto.idTransacao = "E1234567820250610";
        d.pgto.tpMeioPgto = "17";
        d.pgto.CNPJReceb = cte_teste::kCNPJEmitente;
        d.pgto.CNPJBasePSP = "60746948";
        break;
    case T::teCancVinculoPgto:
        d.nProt = kProtocolo;
        d.nProtVincPgto = kProtocolo2;
        break;
    default: break;
    }
}

TEventoCTe& Novo(TEventoCTe& w, T tipo, const char* versao = "4.00")
{
    w.Versao = versao;
    TInfEventoCollectionItem& item = w.Evento.New();
    PreencherEvento(item.InfEvento, tipo);
    PreencherDetalhe(item.InfEvento.detEvento, tipo);
    return w;
}

void Gravar(const std::string& caminho, const std::string& texto)
{
    std::ofstream(caminho, std::ios::binary) << texto;
}

}  // namespace

// --- Every type, signed and checked against the schemas ----------------------------------------------------

TEST(CTeEventoWriterDocumento, EveryTypeSignedPassesXmlsecTheEventSchemaAndItsDetailSchema)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("CTeEventoWriter") + "/";
    Gravar(pasta + "ca.pem", quelvar::testing::TTestPki::Shared().Ca().CertPem);
    const crypto::TCertificate cert = crypto::TCertificate::LoadPem(
        quelvar::testing::TTestPki::Shared().Company().CertPem, quelvar::testing::TTestPki::Shared().Company().KeyPem);

    struct TCaso {
        T tipo;
        const char* grupo;
        const char* esquema;  // "" for the payment-link pair
    };
    const TCaso casos[] = {
        {T::teCCe, "evCCeCTe", "evCCeCTe_v4.00.xsd"},
        {T::teCancelamento, "evCancCTe", "evCancCTe_v4.00.xsd"},
        {T::teEPEC, "evEPECCTe", "evEPECCTe_v4.00.xsd"},
        {T::teMultiModal, "evRegMultimodal", "evRegMultimodal_v4.00.xsd"},
        {T::tePrestDesacordo, "evPrestDesacordo", "evPrestDesacordo_v4.00.xsd"},
        {T::teCancPrestDesacordo, "evCancPrestDesacordo", "evCancPrestDesacordo_v4.00.xsd"},
        {T::teGTV, "evGTV", "evGTV_v4.00.xsd"},
        {T::teComprEntrega, "evCECTe", "evCECTe_v4.00.xsd"},
        {T::teCancComprEntrega, "evCancCECTe", "evCancCECTe_v4.00.xsd"},
        {T::teInsucessoEntregaCTe, "evIECTe", "evIECTe_v4.00.xsd"},
        {T::teCancInsucessoEntregaCTe, "evCancIECTe", "evCancIECTe_v4.00.xsd"},
        {T::teVinculoPgto, "evVincPgto", ""},
        {T::teCancVinculoPgto, "evCancVincPgto", ""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.grupo);
        TEventoCTe w;
        Novo(w, caso.tipo);
        EXPECT_TRUE(w.GerarXml());
        EXPECT_EQ(Alertas(w), "") << "a valid event writes no alert";
        EXPECT_EQ(w.XmlEnvio.find('\n'), std::string::npos);

        TREVuAssinaturaXml assinatura;
        assinatura.docElement = "eventoCTe";
        assinatura.infElement = "infEvento";
        AssinarDocumentoXML(cert, w.Document(), assinatura);
        const std::string arquivo = pasta + caso.grupo + ".xml";
        w.Document().SaveToFile(arquivo);

        int status = -1;
        std::string saida = quelvar::testing::Run("xmlsec1 --verify --trusted-pem " + Quote(pasta + "ca.pem") +
                                                      " --id-attr:Id infEvento " + Quote(arquivo) + " 2>&1",
                                                  &status);
        EXPECT_EQ(status, 0) << saida;
        saida = quelvar::testing::Run(
            "xmllint --nonet --noout --schema " + Quote(kSchemas + "eventoCTe_v4.00.xsd") + " " + Quote(arquivo) + " 2>&1",
            &status);
        EXPECT_EQ(status, 0) << saida;

        const xml::TXmlNode detalhe = w.Document().Root().FindPath(std::string("infEvento/detEvento/") + caso.grupo);
        ASSERT_TRUE(detalhe);
        if (*caso.esquema) {
            // detEvento carries its group as any element: the group is checked against its own schema.
            std::string grupo = detalhe.OuterXml();
            if (grupo.find("xmlns=") == std::string::npos)
                grupo.insert(1 + std::string(caso.grupo).size(), " xmlns=\"" + std::string(kCTeNamespace) + "\"");
            Gravar(pasta + caso.grupo + "-detalhe.xml", grupo);
            saida = quelvar::testing::Run("xmllint --nonet --noout --schema " + Quote(kSchemas + caso.esquema) + " " +
                                              Quote(pasta + caso.grupo + "-detalhe.xml") + " 2>&1",
                                          &status);
            EXPECT_EQ(status, 0) << saida << grupo;
        }
    }
}

TEST(CTeEventoWriterDocumento, ThePaymentLinkPairWritesItsElementsInOrder)
{
    struct TCaso {
        T tipo;
        const char* grupo;
        std::vector<std::string> filhos;
    };
    const TCaso casos[] = {
        {T::teVinculoPgto, "evVincPgto", {"descEvento", "nProt", "pgto"}},
        {T::teCancVinculoPgto, "evCancVincPgto", {"descEvento", "nProt", "nProtVincPgto"}},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.grupo);
        TEventoCTe w;
        Novo(w, caso.tipo);
        w.GerarXml();
        const xml::TXmlNode g = w.Document().Root().FindPath(std::string("infEvento/detEvento/") + caso.grupo);
        ASSERT_TRUE(g);
        std::vector<std::string> nomes;
        for (const xml::TXmlNode& f : g.Children()) nomes.push_back(f.Name());
        EXPECT_EQ(nomes, caso.filhos);
        EXPECT_EQ(g.NamespaceURI(), kCTeNamespace);
        EXPECT_EQ(g.FindChild("nProt").Text(), kProtocolo);
    }

    TEventoCTe w;
    Novo(w, T::teVinculoPgto);
    w.GerarXml();
    const xml::TXmlNode pgto = w.Document().Root().FindPath("infEvento/detEvento/evVincPgto/pgto");
    EXPECT_EQ(w.Document().Root().FindPath("infEvento/detEvento/evVincPgto/descEvento").Text(), "Vinculacao do Pagamento");
    EXPECT_EQ(pgto.Attribute("nPag"), "2");
    EXPECT_EQ(pgto.Attribute("idTransacao"), "E1234567820250610");
    std::vector<std::string> nomes, valores;
    for (const xml::TXmlNode& f : pgto.Children()) {
        nomes.push_back(f.Name());
        valores.push_back(f.Text());
    }
    EXPECT_EQ(nomes, (std::vector<std::string>{"tpMeioPgto", "CNPJReceb", "CNPJBasePSP"}));
    EXPECT_EQ(valores, (std::vector<std::string>{"17", cte_teste::kCNPJEmitente, "60746948"}));

    // An empty transaction id is still an attribute; a short PSP base is noted.
    w.Evento[0].InfEvento.detEvento.pgto.idTransacao.clear();
    w.Evento[0].InfEvento.detEvento.pgto.CNPJBasePSP = "6074";
    w.GerarXml();
    EXPECT_TRUE(w.Document().Root().FindPath("infEvento/detEvento/evVincPgto/pgto").HasAttribute("idTransacao"));
    EXPECT_NE(Alertas(w).find("#44/CNPJBasePSP(CNPJ base da instituição financeira) - Tamanho menor"),
              std::string::npos)
        << Alertas(w);
}

// --- The frame ---------------------------------------------------------------------------------------------------

TEST(CTeEventoWriterFrame, TheIdCarriesTheCodeTheKeyDigitsAndTheSequenceInTheWidthOfEachLayout)
{
    struct TCaso {
        const char* versao;
        int nSeq;
        std::size_t tamanho;
        const char* fim;
    };
    const TCaso casos[] = {{"4.00", 1, 55, "001"}, {"3.00", 1, 54, "01"}, {"2.00", 12, 54, "12"}, {"4.00", 20, 55, "020"}};
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.versao + std::string(" ") + std::to_string(caso.nSeq));
        TEventoCTe w;
        Novo(w, T::teCCe, caso.versao);
        w.Evento[0].InfEvento.nSeqEvento = caso.nSeq;
        w.GerarXml();
        const std::string id = w.Evento[0].InfEvento.Id;
        EXPECT_EQ(id, "ID110110" + ChaveCTe() + caso.fim);
        EXPECT_EQ(id.size(), caso.tamanho);
        EXPECT_EQ(w.Document().Root().FindChild("infEvento").Attribute("Id"), id);
        EXPECT_EQ(w.Document().Root().Attribute("versao"), caso.versao);
        EXPECT_EQ(w.Document().Root().FindPath("infEvento/detEvento").Attribute("versaoEvento"), caso.versao);
        EXPECT_EQ(Texto(w, "infEvento/nSeqEvento"), std::to_string(caso.nSeq));
        EXPECT_EQ(Alertas(w).find("HP07"), std::string::npos);
    }
}

TEST(CTeEventoWriterFrame, AuthorKeyAndOrganAreWrittenAsTheRulesSay)
{
    struct TCaso {
        const char* nome;
        std::function<void(TInfEvento&)> mudar;
        const char* caminho;
        std::string esperado;
        const char* alerta;  // "" for none
    };
    const std::string chave = ChaveCTe();
    const std::string pontuada = chave.substr(0, 20) + "." + chave.substr(20);
    const TCaso casos[] = {
        {"no author: the issuer from the key", [](TInfEvento& e) { e.CNPJ.clear(); }, "infEvento/CNPJ",
         cte_teste::kCNPJEmitente, ""},
        {"author typed with punctuation", [](TInfEvento& e) { e.CNPJ = "11.222.333/0001-81"; }, "infEvento/CNPJ",
         cte_teste::kCNPJEmitente, ""},
        {"CPF author", [](TInfEvento& e) { e.CNPJ = cte_teste::kCPFDestinatario; }, "infEvento/CPF",
         cte_teste::kCPFDestinatario, ""},
        {"bad CNPJ", [](TInfEvento& e) { e.CNPJ = "11222333000100"; }, "infEvento/CNPJ", "11222333000100",
         "ID:HP10/CNPJ(CNPJ(MF)) - Conteúdo inválido."},
        {"bad CPF", [](TInfEvento& e) { e.CNPJ = "12345678900"; }, "infEvento/CPF", "12345678900",
         "ID:HP11/CPF(CPF) - Conteúdo inválido."},
        {"key with punctuation goes as stored", [&](TInfEvento& e) { e.chCTe = pontuada; }, "infEvento/chCTe",
         pontuada, "ID:HP12/chCTe() - Chave de CT-e inválida."},
        {"organ from the key", [](TInfEvento&) {}, "infEvento/cOrgao", "35", ""},
        {"organ given", [](TInfEvento& e) { e.SetcOrgao(91); }, "infEvento/cOrgao", "91", ""},
        {"environment", [](TInfEvento&) {}, "infEvento/tpAmb", "2", ""},
        {"date with the organ's offset", [](TInfEvento&) {}, "infEvento/dhEvento", "2025-06-10T10:30:00-03:00", ""},
        {"date in the offset of Acre", [](TInfEvento& e) { e.SetcOrgao(12); }, "infEvento/dhEvento",
         "2025-06-10T10:30:00-05:00", ""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEventoCTe w;
        Novo(w, T::teCancelamento);
        w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
        caso.mudar(w.Evento[0].InfEvento);
        w.GerarXml();
        EXPECT_EQ(Texto(w, caso.caminho), caso.esperado);
        if (*caso.alerta) {
            EXPECT_NE(Alertas(w).find(caso.alerta), std::string::npos) << Alertas(w);
        } else {
            EXPECT_EQ(Alertas(w), "");
        }
    }

    // The Id is built from the key's digits even when the key is stored with punctuation.
    TEventoCTe w;
    Novo(w, T::teCancelamento);
    w.Evento[0].InfEvento.chCTe = pontuada;
    w.GerarXml();
    EXPECT_EQ(w.Evento[0].InfEvento.Id, "ID110111" + chave + "001");
}

TEST(CTeEventoWriterFrame, TheEPECTakerGroupAndItsLaterFieldsFollowTheLayout)
{
    struct TCaso {
        const char* versao;
        const char* toma;
        bool tpCTeEDhEmi;
    };
    for (const TCaso caso : {TCaso{"2.00", "toma04", false}, TCaso{"3.00", "toma4", true}, TCaso{"4.00", "toma4", true}}) {
        SCOPED_TRACE(caso.versao);
        TEventoCTe w;
        Novo(w, T::teEPEC, caso.versao);
        w.GerarXml();
        const std::string g = "infEvento/detEvento/evEPECCTe/";
        EXPECT_TRUE(Existe(w, g + caso.toma));
        EXPECT_FALSE(Existe(w, g + (std::string(caso.toma) == "toma4" ? "toma04" : "toma4")));
        EXPECT_EQ(Texto(w, g + caso.toma + "/toma"), "3");
        EXPECT_EQ(Texto(w, g + caso.toma + "/CPF"), cte_teste::kCPFDestinatario);
        EXPECT_FALSE(Existe(w, g + caso.toma + "/IE")) << "an empty IE is left out";
        EXPECT_EQ(Existe(w, g + "tpCTe"), caso.tpCTeEDhEmi);
        EXPECT_EQ(Existe(w, g + "dhEmi"), caso.tpCTeEDhEmi);
        if (caso.tpCTeEDhEmi) {
            EXPECT_EQ(Texto(w, g + "tpCTe"), "0");
            EXPECT_EQ(Texto(w, g + "dhEmi"), "2025-06-10T09:15:00-03:00");
        }
        EXPECT_EQ(Texto(w, g + "vICMS"), "12.50");
        EXPECT_EQ(Texto(w, g + "vICMSST"), "0.00");
        EXPECT_EQ(Texto(w, g + "modal"), "01");
    }
}

TEST(CTeEventoWriterFrame, OnlyTheFirstOfTwoEventsIsWritten)
{
    TEventoCTe w;
    Novo(w, T::teCancelamento);
    TInfEventoCollectionItem& segundo = w.Evento.New();
    PreencherEvento(segundo.InfEvento, T::teCCe);
    w.GerarXml();
    EXPECT_EQ(w.Document().Root().Children("infEvento").size(), 1u);
    EXPECT_EQ(Texto(w, "infEvento/tpEvento"), "110111");
    EXPECT_TRUE(segundo.InfEvento.Id.empty()) << "the second event is not touched";
    EXPECT_EQ(w.XmlEnvio.find("110110"), std::string::npos);
}

TEST(CTeEventoWriterFrame, AnEmptyListWritesTheRootAloneWithoutFailing)
{
    TEventoCTe w;
    w.Versao = "4.00";
    EXPECT_TRUE(w.GerarXml());
    EXPECT_EQ(w.Document().Root().Name(), "eventoCTe");
    EXPECT_TRUE(w.Document().Root().Children().empty());
    EXPECT_EQ(Alertas(w), "");
}

TEST(CTeEventoWriterFrame, TheSignatureIsWrittenOnlyWhenItsUriIsSet)
{
    TEventoCTe w;
    Novo(w, T::teCancelamento);
    w.GerarXml();
    EXPECT_FALSE(w.Document().Root().FindChild("Signature"));
    TSignature& s = w.Evento[0].signature;
    s.URI = "#ID110111" + ChaveCTe() + "001";
    s.DigestValue = "ZGlnZXN0";
    s.SignatureValue = "YXNzaW5hdHVyYQ==";
    s.X509Certificate = "Y2VydGlmaWNhZG8=";
    w.GerarXml();
    const xml::TXmlNode sig = w.Document().Root().FindChild("Signature");
    ASSERT_TRUE(sig);
    EXPECT_EQ(sig.NamespaceURI(), "http://www.w3.org/2000/09/xmldsig#");
    EXPECT_EQ(sig.FindPath("SignedInfo/Reference").Attribute("URI"), s.URI);
    EXPECT_EQ(sig.FindPath("SignedInfo/Reference/DigestValue").Text(), "ZGlnZXN0");
    EXPECT_EQ(w.Document().Root().Children().back().Name(), "Signature");
}

// --- Detail rules and alerts -------------------------------------------------------------------------------------

TEST(CTeEventoWriterDetalhe, EachRuleOfTheGroupsHolds)
{
    struct TCaso {
        const char* nome;
        T tipo;
        std::function<void(TDetEvento&)> mudar;
        const char* caminho;   // below detEvento
        const char* esperado;  // "<none>" for a left-out element
        const char* alerta;    // "" for none
    };
    const TCaso casos[] = {
        {"xCondUso never set: empty and noted", T::teCCe, [](TDetEvento& d) { d = TDetEvento(); d.infCorrecao.New() = {"ide", "natOp", "X", 0}; },
         "evCCeCTe/xCondUso", "", "ID:HP20a/xCondUso() - Nenhum valor informado."},
        {"xCondUso set holds the fixed text", T::teCCe, [](TDetEvento&) {}, "evCCeCTe/xCondUso",
         kCondicaoUsoCCeCTe.data(), ""},
        {"item 0 leaves nroItemAlterado out", T::teCCe, [](TDetEvento&) {}, "evCCeCTe/infCorrecao/nroItemAlterado",
         "<none>", ""},
        {"item number in two digits", T::teCCe, [](TDetEvento& d) { d.infCorrecao[0].nroItemAlterado = 3; },
         "evCCeCTe/infCorrecao/nroItemAlterado", "03", ""},
        {"descEvento from the type", T::teGTV, [](TDetEvento&) {}, "evGTV/descEvento", "Informacoes da GTV", ""},
        {"disagreement flag constant", T::tePrestDesacordo, [](TDetEvento&) {}, "evPrestDesacordo/indDesacordoOper",
         "1", ""},
        {"short justification", T::teCancelamento, [](TDetEvento& d) { d.xJust = "Erro"; }, "evCancCTe/xJust", "Erro",
         "ID:EP04/xJust() - Tamanho menor que o mínimo permitido [Erro]."},
        {"failure other than tmOutro: no justification", T::teInsucessoEntregaCTe,
         [](TDetEvento& d) { d.tpMotivo = TtpMotivo::tmRecusa; }, "evIECTe/xJustMotivo", "<none>", ""},
        {"failure reason code", T::teInsucessoEntregaCTe, [](TDetEvento& d) { d.tpMotivo = TtpMotivo::tmRecusa; },
         "evIECTe/tpMotivo", "2", ""},
        {"attempt 0 left out", T::teInsucessoEntregaCTe, [](TDetEvento& d) { d.nTentativa = 0; }, "evIECTe/nTentativa",
         "<none>", ""},
        {"attempt in three digits", T::teInsucessoEntregaCTe, [](TDetEvento&) {}, "evIECTe/nTentativa", "002", ""},
        {"delivery date with the offset of its state", T::teComprEntrega, [](TDetEvento& d) { d.UF = "AM"; },
         "evCECTe/dhEntrega", "2025-06-10T09:15:00-04:00", ""},
        {"coordinates with six places", T::teComprEntrega, [](TDetEvento&) {}, "evCECTe/latitude", "-23.550520", ""},
        {"EPEC bad taker state", T::teEPEC, [](TDetEvento& d) { d.UF = "XX"; }, "evEPECCTe/toma4/UF", "XX",
         "ID:EP10/UF(Sigla da UF) - Conteúdo inválido."},
        {"EPEC bad start state", T::teEPEC, [](TDetEvento& d) { d.UFIni = "ZZ"; }, "evEPECCTe/UFIni", "ZZ",
         "ID:EP15/UFIni(Sigla da UF) - Conteúdo inválido."},
        {"EPEC taker IE exempt", T::teEPEC, [](TDetEvento& d) { d.IE = " ISENTO "; }, "evEPECCTe/toma4/IE", "ISENTO", ""},
        {"EPEC taker IE rejected for its state", T::teEPEC, [](TDetEvento& d) { d.IE = "12.345"; }, "evEPECCTe/toma4/IE",
         "12345", "ID:EP13/IE(Inscrição Estadual) - Conteúdo inválido."},
        {"GTV sender IE checked against its state", T::teGTV, [](TDetEvento& d) { d.infGTV[0].rem.IE = "123"; },
         "evGTV/infGTV/rem/IE", "123", "ID:EP17/IE(Inscrição Estadual) - Conteúdo inválido."},
        {"GTV sender IE of SP accepted", T::teGTV, [](TDetEvento& d) { d.infGTV[0].rem.IE = cte_teste::kIEEmitente; },
         "evGTV/infGTV/rem/IE", cte_teste::kIEEmitente, ""},
        {"GTV amount with four places", T::teGTV, [](TDetEvento&) {}, "evGTV/infGTV/qCarga", "2.0000", ""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEventoCTe w;
        Novo(w, caso.tipo);
        w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
        caso.mudar(w.Evento[0].InfEvento.detEvento);
        w.GerarXml();
        EXPECT_EQ(Texto(w, std::string("infEvento/detEvento/") + caso.caminho), caso.esperado);
        if (*caso.alerta) {
            EXPECT_NE(Alertas(w).find(caso.alerta), std::string::npos) << Alertas(w);
        } else {
            EXPECT_EQ(Alertas(w), "");
        }
    }
}

TEST(CTeEventoWriterDetalhe, ListsPastTheirMaximumAreWrittenWholeWithOneAlert)
{
    struct TCaso {
        T tipo;
        const char* tag;
        int maximo;
    };
    for (const TCaso caso : {TCaso{T::teCCe, "infCorrecao", 990}, TCaso{T::teGTV, "infGTV", 990},
                             TCaso{T::teComprEntrega, "infEntrega", 2000}}) {
        SCOPED_TRACE(caso.tag);
        TEventoCTe w;
        Novo(w, caso.tipo);
        TDetEvento& d = w.Evento[0].InfEvento.detEvento;
        while (d.infCorrecao.Count() + d.infGTV.Count() + d.infEntrega.Count() <= caso.maximo) {
            if (caso.tipo == T::teCCe) d.infCorrecao.New() = d.infCorrecao[0];
            if (caso.tipo == T::teGTV) d.infGTV.New() = d.infGTV[0];
            if (caso.tipo == T::teComprEntrega) d.infEntrega.New() = d.infEntrega[0];
        }
        w.GerarXml();
        const xml::TXmlNode det = w.Document().Root().FindPath("infEvento/detEvento").Children().front();
        EXPECT_EQ(static_cast<int>(det.Children(caso.tag).size()), caso.maximo + 1);
        const std::string esperado = "ID:#1/" + std::string(caso.tag) +
                                     "() - Número de ocorrências maior que o máximo permitido - Máximo " +
                                     std::to_string(caso.maximo) + ".";
        EXPECT_EQ(Alertas(w), "TAG:%TAGNIVEL% " + esperado + "\n");
    }
}

TEST(CTeEventoWriterDetalhe, ATypeWithoutDetailWritesOnlyTheVersionOfDetEvento)
{
    for (T tipo : {T::teEncerramento, T::teNaoMapeado, T::teMDFeAutorizado2}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        TEventoCTe w;
        Novo(w, tipo);
        w.GerarXml();
        const xml::TXmlNode det = w.Document().Root().FindPath("infEvento/detEvento");
        ASSERT_TRUE(det);
        EXPECT_TRUE(det.Children().empty());
        EXPECT_EQ(det.Attribute("versaoEvento"), "4.00");
    }
}

// --- File names --------------------------------------------------------------------------------------------------

TEST(CTeEventoWriterNomeArquivo, EachTypeHasItsNameAndTheOthersRaise)
{
    TEventoCTe w;
    w.idLote = 42;
    Novo(w, T::teCCe);
    const std::string chave = ChaveCTe();
    struct TCaso {
        T tipo;
        std::string nome;  // "" when it raises
    };
    const TCaso casos[] = {
        {T::teCCe, "42-cce.xml"},
        {T::teCancelamento, "42-can-eve.xml"},
        {T::teCancSubst, "42-can-eve.xml"},
        {T::teManifDestConfirmacao, "42-man-des.xml"},
        {T::teManifDestOperNaoRealizada, "42-man-des.xml"},
        {T::teEPEC, chave + "-ped-epec.xml"},
        {T::tePedProrrog2, chave + "-ped-prorr.xml"},
        {T::teCanPedProrrog1, chave + "-can-prorr.xml"},
        {T::teComprEntregaCTe, chave + "-comp-entr.xml"},
        {T::teCancComprEntregaCTe, chave + "-can-entr.xml"},
        {T::teComprEntrega, ""},
        {T::teGTV, ""},
        {T::teVinculoPgto, ""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.tipo));
        if (caso.nome.empty()) {
            try {
                w.ObterNomeArquivo(caso.tipo);
                ADD_FAILURE() << "no EventoException";
            } catch (const EventoException& e) {
                EXPECT_EQ(e.Message(), "Obter nome do arquivo de Evento não Implementado!");
            }
        } else {
            EXPECT_EQ(w.ObterNomeArquivo(caso.tipo), caso.nome);
        }
    }
    TEventoCTe vazio;
    EXPECT_EQ(vazio.ObterNomeArquivo(T::teCCe), "0-cce.xml");
    EXPECT_THROW(vazio.ObterNomeArquivo(T::teEPEC), EventoException) << "no event to take the key from";
}

}  // namespace cte_env_evento_teste
