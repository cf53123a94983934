// The event writer: the seven types signed with the test company's certificate, checked by xmlsec1
// and by xmllint against the event schema and the schema of their detail; then the frame rules (the
// Id, the offset of layout 3.00, the author taken from the key), the detail rules of the closing
// and the payments, the alerts of bad values and long lists, and the file names.
#include "fiscal/mdfe/eventos/REVuMDFeEnvEvento.h"

#include "fiscal/mdfe/tests/MDFeEventoFixtures.h"
#include "fiscal/mdfe/tests/MDFeXmlFixtures.h"

#include "fiscal/mdfe/model/REVuMDFeClasses.h"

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

namespace mdfe_env_evento_teste {

using namespace mdfe;
using namespace mdfe_evento_teste;
using quelvar::testing::Quote;
using T = TREVuTipoEvento;

namespace {

const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/mdfe_v3_0/";

std::string Texto(const TEventoMDFe& w, const std::string& caminho)
{
    const xml::TXmlNode n = w.Document().Root().FindPath(caminho);
    return n ? n.Text() : "<none>";
}

std::vector<std::string> Filhos(const TEventoMDFe& w, const std::string& caminho)
{
    std::vector<std::string> nomes;
    for (const xml::TXmlNode& f : w.Document().Root().FindPath(caminho).Children()) nomes.push_back(f.Name());
    return nomes;
}

TEventoMDFe& Novo(TEventoMDFe& w, T tipo, const char* versao = "3.00")
{
    w.Versao = versao;
    TInfEventoCollectionItem& item = w.Evento.New();
    PreencherEvento(item.InfEvento, tipo);
    PreencherDetalhe(item.InfEvento.detEvento, tipo);
    return w;
}

void Gravar(const std::string& caminho, const std::string& texto) { quelvar::testing::GravarArquivo(caminho, texto); }

std::string Xmllint(const std::string& schema, const std::string& arquivo, int& status)
{
    return quelvar::testing::Xmllint(kSchemas + schema, arquivo, status);
}

}  // namespace

// --- The seven types, signed and checked against the schemas ----------------------------------------------

TEST(MDFeEventoWriterDocumento, SevenTypesSignedPassXmlsecTheEventSchemaAndTheirDetailSchema)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("MDFeEventoWriter") + "/";
    Gravar(pasta + "ca.pem", quelvar::testing::TTestPki::Shared().Ca().CertPem);
    const crypto::TCertificate cert = crypto::TCertificate::LoadPem(
        quelvar::testing::TTestPki::Shared().Company().CertPem, quelvar::testing::TTestPki::Shared().Company().KeyPem);

    struct TCaso {
        T tipo;
        const char* codigo;
        const char* grupo;
        const char* esquema;
        const char* descricao;
    };
    const TCaso casos[] = {
        {T::teCancelamento, "110111", "evCancMDFe", "evCancMDFe_v3.00.xsd", "Cancelamento"},
        {T::teEncerramento, "110112", "evEncMDFe", "evEncMDFe_v3.00.xsd", "Encerramento"},
        {T::teInclusaoCondutor, "110114", "evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd", "Inclusao Condutor"},
        {T::teInclusaoDFe, "110115", "evIncDFeMDFe", "evInclusaoDFeMDFe_v3.00.xsd", "Inclusao DF-e"},
        {T::tePagamentoOperacao, "110116", "evPagtoOperMDFe", "evPagtoOperMDFe_v3.00.xsd", "Pagamento Operacao MDF-e"},
        {T::teConfirmaServMDFe, "110117", "evConfirmaServMDFe", "evConfirmaServMDFe_v3.00.xsd",
         "Confirmacao Servico Transporte"},
        {T::teAlteracaoPagtoServMDFe, "110118", "evAlteracaoPagtoServMDFe", "evAlteracaoPagtoServMDFe_v3.00.xsd",
         "Alteracao Pagamento Servico MDFe"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.grupo);
        TEventoMDFe w;
        Novo(w, caso.tipo);
        w.idLote = 4711;
        EXPECT_TRUE(w.GerarXml());
        EXPECT_EQ(Alertas(w), "") << "a valid event writes no alert";
        EXPECT_EQ(w.XmlEnvio.find('\n'), std::string::npos);
        EXPECT_EQ(w.XmlEnvio.find("4711"), std::string::npos) << "idLote is never written";
        EXPECT_EQ(w.Document().Root().Name(), "eventoMDFe");
        EXPECT_EQ(Texto(w, "infEvento/tpEvento"), caso.codigo);
        EXPECT_EQ(Texto(w, std::string("infEvento/detEvento/") + caso.grupo + "/descEvento"), caso.descricao);

        TREVuAssinaturaXml assinatura;
        assinatura.docElement = "eventoMDFe";
        assinatura.infElement = "infEvento";
        AssinarDocumentoXML(cert, w.Document(), assinatura);
        const std::string arquivo = pasta + caso.grupo + ".xml";
        w.Document().SaveToFile(arquivo);

        int status = -1;
        std::string saida = quelvar::testing::Run("xmlsec1 --verify --trusted-pem " + Quote(pasta + "ca.pem") +
                                                      " --id-attr:Id infEvento " + Quote(arquivo) + " 2>&1",
                                                  &status);
        EXPECT_EQ(status, 0) << saida;
        saida = Xmllint("eventoMDFe_v3.00.xsd", arquivo, status);
        EXPECT_EQ(status, 0) << saida;

        // detEvento carries its group as any element: the group is checked against its own schema.
        const xml::TXmlNode detalhe = w.Document().Root().FindPath(std::string("infEvento/detEvento/") + caso.grupo);
        ASSERT_TRUE(detalhe);
        std::string grupo = detalhe.OuterXml();
        if (grupo.find("xmlns=") == std::string::npos)
            grupo.insert(1 + std::string(caso.grupo).size(), " xmlns=\"" + std::string(kMDFeNamespace) + "\"");
        Gravar(pasta + caso.grupo + "-detalhe.xml", grupo);
        saida = Xmllint(caso.esquema, pasta + caso.grupo + "-detalhe.xml", status);
        EXPECT_EQ(status, 0) << saida << grupo;
    }
}

// --- The frame -------------------------------------------------------------------------------------------------

TEST(MDFeEventoWriterFrame, TheIdEndsWithTheSequenceInTwoDigits)
{
    struct TCaso {
        int nSeq;
        const char* fim;
    };
    for (const TCaso& caso : {TCaso{1, "01"}, TCaso{0, "00"}, TCaso{12, "12"}}) {
        SCOPED_TRACE(caso.nSeq);
        TEventoMDFe w;
        Novo(w, T::teCancelamento);
        w.Evento[0].InfEvento.nSeqEvento = caso.nSeq;
        w.GerarXml();
        const std::string id = w.Evento[0].InfEvento.Id;
        EXPECT_EQ(id, "ID110111" + ChaveMDFe() + caso.fim);
        EXPECT_EQ(id.size(), 54u);
        EXPECT_EQ(w.Document().Root().FindChild("infEvento").Attribute("Id"), id);
        EXPECT_EQ(Alertas(w).find("HP07"), std::string::npos);
    }
}

TEST(MDFeEventoWriterFrame, TheOffsetOfTheOrgansStateIsWrittenOnlyInLayout300)
{
    struct TCaso {
        const char* versao;
        int cOrgao;
        const char* dhEvento;
    };
    const TCaso casos[] = {
        {"3.00", 0, "2025-06-10T10:30:00-03:00"},  // the organ of the key's state (SP)
        {"3.00", 12, "2025-06-10T10:30:00-05:00"},  // Acre
        {"1.00", 12, "2025-06-10T10:30:00"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.versao + std::string(" ") + std::to_string(caso.cOrgao));
        TEventoMDFe w;
        Novo(w, T::teEncerramento, caso.versao);
        w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
        w.Evento[0].InfEvento.SetcOrgao(caso.cOrgao);
        w.GerarXml();
        EXPECT_EQ(Texto(w, "infEvento/dhEvento"), caso.dhEvento);
        EXPECT_EQ(w.Document().Root().Attribute("versao"), caso.versao);
        EXPECT_EQ(w.Document().Root().FindPath("infEvento/detEvento").Attribute("versaoEvento"), caso.versao);
        EXPECT_EQ(Alertas(w), "");
    }
}

TEST(MDFeEventoWriterFrame, TheAuthorComesFromTheDocumentOrTheKeyAndAnIndividualsSeriesGivesTheCPF)
{
    // A manifest of an individual issuer: series 920, the CPF in the key's 14-digit field.
    const std::string chaveCPF =
        GerarChaveAcesso(35, mdfe_teste::kCPFMotorista, 920, EncodeDate(2025, 6, 2), 7, 1, 10203047, 58);
    struct TCaso {
        const char* nome;
        std::string chave;
        std::string documento;
        const char* tag;
        std::string esperado;
        const char* alerta;  // "" for none
    };
    const TCaso casos[] = {
        {"the CNPJ given", ChaveMDFe(), mdfe_teste::kCNPJEmitente, "CNPJ", mdfe_teste::kCNPJEmitente, ""},
        {"the CNPJ of the key", ChaveMDFe(), "", "CNPJ", mdfe_teste::kCNPJEmitente, ""},
        {"the CPF of a series-920 key", chaveCPF, "", "CPF", mdfe_teste::kCPFMotorista, ""},
        {"14 digits of a series-920 key", chaveCPF, std::string("000") + mdfe_teste::kCPFMotorista, "CPF",
         mdfe_teste::kCPFMotorista, ""},
        {"a bad CNPJ", ChaveMDFe(), "11.222.333/0001-82", "CNPJ", "11222333000182", "HP10/CNPJ(CNPJ(MF)) - Conteúdo inválido"},
        {"a bad CPF", ChaveMDFe(), "123.456.789-00", "CPF", "12345678900", "HP11/CPF(CPF) - Conteúdo inválido"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEventoMDFe w;
        Novo(w, T::teCancelamento);
        w.Evento[0].InfEvento.chMDFe = caso.chave;
        w.Evento[0].InfEvento.CNPJCPF = caso.documento;
        w.GerarXml();
        EXPECT_EQ(Texto(w, std::string("infEvento/") + caso.tag), caso.esperado);
        EXPECT_EQ(Filhos(w, "infEvento")[2], caso.tag) << "the author stands after tpAmb";
        if (*caso.alerta) {
            EXPECT_NE(Alertas(w).find(caso.alerta), std::string::npos) << Alertas(w);
        } else {
            EXPECT_EQ(Alertas(w), "");
        }
    }
}

TEST(MDFeEventoWriterFrame, ABadKeyOrAShortIdIsNotedAndTheEventIsWrittenAllTheSame)
{
    struct TCaso {
        const char* nome;
        std::string chave;
        std::vector<std::string> alertas;
    };
    std::string digitoErrado = ChaveMDFe();
    digitoErrado.back() = digitoErrado.back() == '9' ? '0' : digitoErrado.back() + 1;
    const TCaso casos[] = {
        {"a wrong check digit", digitoErrado, {"HP12/chMDFe(Chave do DFe) - Chave de MDF-e inválida"}},
        {"a short key", ChaveMDFe().substr(0, 40),
         {"HP07/ID() - ID de Evento inválido", "HP12/chMDFe(Chave do DFe) - Tamanho menor",
          "Chave de MDF-e inválida"}},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEventoMDFe w;
        Novo(w, T::teCancelamento);
        w.Evento[0].InfEvento.chMDFe = caso.chave;
        EXPECT_TRUE(w.GerarXml());
        for (const std::string& a : caso.alertas) EXPECT_NE(Alertas(w).find(a), std::string::npos) << a << "\n" << Alertas(w);
        EXPECT_EQ(Texto(w, "infEvento/chMDFe"), caso.chave);
        EXPECT_EQ(Texto(w, "infEvento/detEvento/evCancMDFe/xJust"), "Viagem cancelada pelo contratante");
    }
}

TEST(MDFeEventoWriterFrame, OnlyTheFirstEventIsWrittenAndTheSignatureOnlyWhenItHasAnURI)
{
    TEventoMDFe w;
    Novo(w, T::teCancelamento);
    Novo(w, T::teEncerramento);
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infEvento/tpEvento"), "110111");
    EXPECT_EQ(w.Document().Root().Children("infEvento").size(), 1u);
    EXPECT_FALSE(w.Document().Root().FindChild("Signature"));
    EXPECT_EQ(w.Evento[1].InfEvento.Id, "") << "the second event is not touched";

    w.Evento[0].signature.URI = "#" + w.Evento[0].InfEvento.Id;
    w.Evento[0].signature.DigestValue = "ZGln";
    w.GerarXml();
    EXPECT_EQ(w.Document().Root().FindPath("Signature/SignedInfo/Reference").Attribute("URI"),
              "#" + w.Evento[0].InfEvento.Id);
}

// --- The detail groups ---------------------------------------------------------------------------------------

TEST(MDFeEventoWriterDetalhe, TheClosingWritesTheThirdPartyIndicatorOnlyWhenSet)
{
    for (const TIndicador ind : {TIndicador::tiNao, TIndicador::tiSim}) {
        SCOPED_TRACE(ind == TIndicador::tiSim ? "tiSim" : "tiNao");
        TEventoMDFe w;
        Novo(w, T::teEncerramento);
        w.Evento[0].InfEvento.detEvento.indEncPorTerceiro = ind;
        w.GerarXml();
        std::vector<std::string> esperado{"descEvento", "nProt", "dtEnc", "cUF", "cMun"};
        if (ind == TIndicador::tiSim) esperado.push_back("indEncPorTerceiro");
        EXPECT_EQ(Filhos(w, "infEvento/detEvento/evEncMDFe"), esperado);
        EXPECT_EQ(Texto(w, "infEvento/detEvento/evEncMDFe/dtEnc"), "2025-06-11");
        EXPECT_EQ(Texto(w, "infEvento/detEvento/evEncMDFe/cMun"), "3304557");
        if (ind == TIndicador::tiSim) {
            EXPECT_EQ(Texto(w, "infEvento/detEvento/evEncMDFe/indEncPorTerceiro"), "1");
        }
    }
}

TEST(MDFeEventoWriterDetalhe, ThePaymentGroupWritesItsChoicesAsTheRulesSay)
{
    const std::string pag = "infEvento/detEvento/evPagtoOperMDFe/infPag";
    struct TCaso {
        const char* nome;
        std::function<void(TinfPagCollectionItem&)> mudar;
        std::vector<std::string> filhos;
        std::vector<std::string> banco;
    };
    const TCaso casos[] = {
        {"on credit, to a bank", [](TinfPagCollectionItem&) {},
         {"xNome", "CNPJ", "Comp", "vContrato", "indPag", "vAdiant", "infPrazo", "infPrazo", "tpAntecip", "infBanc"},
         {"codBanco", "codAgencia"}},
        {"a foreigner, in cash with instalments left",
         [](TinfPagCollectionItem& p) {
             p.idEstrangeiro = "EX123456";
             p.indPag = TIndPag::ipVista;
             p.indAntecipaAdiant = TIndicador::tiSim;
         },
         {"xNome", "idEstrangeiro", "Comp", "vContrato", "indPag", "vAdiant", "indAntecipaAdiant", "tpAntecip",
          "infBanc"},
         {"codBanco", "codAgencia"}},
        {"a CPF, PIX besides the bank",
         [](TinfPagCollectionItem& p) {
             p.CNPJCPF = mdfe_teste::kCPFMotorista;
             p.infBanc.PIX = "pix@contratante.com.br";
             p.infBanc.CNPJIPEF = mdfe_teste::kCNPJContratante;
         },
         {"xNome", "CPF", "Comp", "vContrato", "indPag", "vAdiant", "infPrazo", "infPrazo", "tpAntecip", "infBanc"},
         {"PIX"}},
        {"the payment institution besides the bank",
         [](TinfPagCollectionItem& p) { p.infBanc.CNPJIPEF = mdfe_teste::kCNPJContratante; },
         {"xNome", "CNPJ", "Comp", "vContrato", "indPag", "vAdiant", "infPrazo", "infPrazo", "tpAntecip", "infBanc"},
         {"CNPJIPEF"}},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEventoMDFe w;
        Novo(w, T::tePagamentoOperacao);
        caso.mudar(w.Evento[0].InfEvento.detEvento.infPag[0]);
        w.GerarXml();
        EXPECT_EQ(Filhos(w, pag), caso.filhos);
        EXPECT_EQ(Filhos(w, pag + "/infBanc"), caso.banco);
        EXPECT_EQ(Alertas(w), "");
    }

    TEventoMDFe w;
    Novo(w, T::tePagamentoOperacao);
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infEvento/detEvento/evPagtoOperMDFe/infViagens/qtdViagens"), "00001");
    EXPECT_EQ(Texto(w, pag + "/Comp/tpComp"), "02");
    EXPECT_EQ(Texto(w, pag + "/Comp/vComp"), "1500.00");
    EXPECT_EQ(Texto(w, pag + "/infPrazo/nParcela"), "001");
    EXPECT_EQ(Texto(w, pag + "/infPrazo/dVenc"), "2025-07-10");
    EXPECT_EQ(Texto(w, pag + "/indPag"), "1");
    EXPECT_EQ(Filhos(w, "infEvento/detEvento/evPagtoOperMDFe"),
              (std::vector<std::string>{"descEvento", "nProt", "infViagens", "infPag"}));
}

TEST(MDFeEventoWriterDetalhe, MoreThan990ItemsAreAllWrittenWithOneAlert)
{
    struct TCaso {
        const char* nome;
        T tipo;
        std::function<void(TDetEvento&, int)> encher;
        const char* caminho;
        const char* tag;
    };
    const TCaso casos[] = {
        {"infDoc", T::teInclusaoDFe,
         [](TDetEvento& d, int n) {
             while (d.infDoc.Count() < n) d.infDoc.New() = d.infDoc[0];
         },
         "infEvento/detEvento/evIncDFeMDFe", "infDoc"},
        {"infPag", T::teAlteracaoPagtoServMDFe,
         [](TDetEvento& d, int n) {
             while (d.infPag.Count() < n) d.infPag.New() = d.infPag[0];
         },
         "infEvento/detEvento/evAlteracaoPagtoServMDFe", "infPag"},
    };
    const std::string alerta = "Número de ocorrências maior que o máximo permitido - Máximo 990";
    for (const TCaso& caso : casos) {
        for (const int n : {990, 991}) {
            SCOPED_TRACE(caso.nome + std::string(" ") + std::to_string(n));
            TEventoMDFe w;
            Novo(w, caso.tipo);
            caso.encher(w.Evento[0].InfEvento.detEvento, n);
            w.GerarXml();
            EXPECT_EQ(w.Document().Root().FindPath(caso.caminho).Children(caso.tag).size(), static_cast<size_t>(n));
            const std::string esperado =
                n > 990 ? "TAG:%TAGNIVEL% ID:#1/" + std::string(caso.tag) + "() - " + alerta + ".\n" : "";
            EXPECT_EQ(Alertas(w), esperado);
        }
    }
}

// --- File names --------------------------------------------------------------------------------------------------

TEST(MDFeEventoWriterNome, EachWrittenTypeHasItsSuffixAndAnyOtherRaises)
{
    struct TCaso {
        T tipo;
        const char* sufixo;
    };
    const TCaso casos[] = {
        {T::teCancelamento, "-can-eve.xml"},     {T::teEncerramento, "-ped-eve.xml"},
        {T::teInclusaoCondutor, "-inc-eve.xml"}, {T::teInclusaoDFe, "-inc-eve.xml"},
        {T::tePagamentoOperacao, "-pag-eve.xml"}, {T::teConfirmaServMDFe, "-ser-eve.xml"},
        {T::teAlteracaoPagtoServMDFe, "-alt-eve.xml"},
    };
    TEventoMDFe w;
    Novo(w, T::teEncerramento);
    for (const TCaso& caso : casos) EXPECT_EQ(w.ObterNomeArquivo(caso.tipo), ChaveMDFe() + caso.sufixo);

    for (const T tipo : {T::teEncerramentoFisco, T::teRegistroPassagemBRId, T::teCCe}) {
        try {
            w.ObterNomeArquivo(tipo);
            ADD_FAILURE() << "no exception for " << static_cast<int>(tipo);
        } catch (const EventoException& e) {
            EXPECT_EQ(e.Message(), "Obter nome do arquivo de Evento não Implementado!");
        }
    }
    TEventoMDFe vazio;
    EXPECT_THROW(vazio.ObterNomeArquivo(T::teEncerramento), EventoException);
}

}  // namespace mdfe_env_evento_teste
