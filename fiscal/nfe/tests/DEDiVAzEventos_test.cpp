// The NF-e component's event operations (sending a batch of events, cancelling the loaded invoices,
// correction letters, mailing an event) and the other requests it hands to the service container:
// what each completes or refuses before the container is called, and how a refusal comes back.
#include "fiscal/nfe/component/DEDiVAz.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/tests/DEDiVAzServicosTeste.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"
#include "fiscal/nfe/tests/EventoNFeFixtures.h"

#include "platform/rtl/SysUtils.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

namespace nfe_eventos_teste {

using namespace nfe_teste;
using evento_teste::NovoEvento;

namespace {

std::string Pasta() { return quelvar::testing::PastaDoTeste("DEDiVAzEventos"); }

// The text of the failure `f` raises ("" when it raises none).
template <class F>
std::string Falha(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// A component in homologation with its recording container and `notas` invoices loaded (generated,
// not signed, so that they have their keys); the first carries authorisation protocol `protocolo`.
struct TCena {
    explicit TCena(int notas = 1, const std::string& protocolo = {}) : servicos(nfe)
    {
        ConfigurarComponente(nfe, Pasta());
        nfe.WebServices = &servicos;
        for (int i = 0; i < notas; ++i) {
            NotaFiscal& n = nfe.NotasFiscais.Add();
            PreencherEmitidaPelaEmpresa(n.NFe, 55);
            n.NFe.Ide.nNF = 1001 + i;
            n.GerarXML();
        }
        if (notas > 0)
            nfe.NotasFiscais[0].NFe.procNFe.nProt = protocolo;
    }
    std::string Chave(int i = 0) { return nfe.NotasFiscais[i].NumID(); }
    const TInfEvento& Enviado(int lote = 0, int evento = 0) { return servicos.Eventos.at(lote)[evento].InfEvento; }

    TDEDiVAz nfe;
    TServicosGravados servicos;
};

}  // namespace

TEST(TDEDiVAzEventos, BatchSizeIsOneToTwenty)
{
    const struct { int eventos; const char* falha; } kCasos[] = {
        {0, "ERRO: Nenhum Evento adicionado ao Lote"},
        {21, "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"},
        {20, ""},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.eventos);
        TCena cena(0);
        for (int i = 0; i < c.eventos; ++i) NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCCe);
        EXPECT_EQ(Falha([&] { cena.nfe.EnviarEvento(3); }), c.falha);
        EXPECT_EQ(cena.servicos.Chamadas.size(), *c.falha ? 0u : 1u) << "a refused batch reaches no service";
    }
}

TEST(TDEDiVAzEventos, EventsAreCompletedFromTheLoadedInvoice)
{
    // Without invoices only the sequence and the environment are completed.
    {
        TCena cena(0);
        TInfEvento& ev = NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCancelamento).InfEvento;
        ev.nSeqEvento = 0;
        ev.tpAmb = TREVuTipoAmbiente::taProducao;
        ev.CNPJ.clear();
        EXPECT_TRUE(cena.nfe.EnviarEvento(9));
        EXPECT_EQ(cena.servicos.Chamadas, std::vector<std::string>{"EnviaEvento 9"});
        EXPECT_EQ(cena.nfe.EventoNFe.idLote, 9);
        EXPECT_EQ(cena.Enviado().nSeqEvento, 1);
        EXPECT_EQ(cena.Enviado().tpAmb, TREVuTipoAmbiente::taHomologacao) << "the configured environment";
        EXPECT_EQ(cena.Enviado().CNPJ, "");
        EXPECT_EQ(cena.Enviado().detEvento.nProt, "");
    }
    // A cancellation takes the protocol the invoice carries, or consults it once.
    const struct { const char* caso; std::string protocolo; bool semChave; std::vector<std::string> chamadas;
                   const char* nProt; } kCasos[] = {
        {"invoice with its protocol", "135260000000777", false, {"EnviaEvento 1"}, "135260000000777"},
        {"invoice without protocol", "", false, {"Consulta <K>", "EnviaEvento 1"}, "135260000000001"},
        {"event without key", "135260000000777", true, {"EnviaEvento 1"}, "135260000000777"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.caso);
        TCena cena(2, c.protocolo);
        TInfEvento& ev = NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCancelamento,
                                    c.semChave ? std::string() : "NFe" + cena.Chave(0))
                             .InfEvento;
        ev.CNPJ = "  ";
        EXPECT_TRUE(cena.nfe.EnviarEvento(1));
        std::vector<std::string> esperadas = c.chamadas;
        for (auto& e : esperadas) e = StringReplace(e, "<K>", cena.Chave(0), rfReplaceAll);
        EXPECT_EQ(cena.servicos.Chamadas, esperadas);
        EXPECT_EQ(OnlyNumber(cena.Enviado().chNFe), cena.Chave(0));
        EXPECT_EQ(cena.Enviado().CNPJ, quelvar::testing::TTestPki::kCompanyCnpj);
        EXPECT_EQ(cena.Enviado().detEvento.nProt, c.nProt);
    }
    // A correction letter is never given a protocol; the second invoice is found by its key.
    TCena cena(2, "135260000000777");
    NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCCe, cena.Chave(1)).InfEvento.CNPJ = "11222333000181";
    EXPECT_TRUE(cena.nfe.EnviarEvento(1));
    EXPECT_EQ(cena.Enviado().detEvento.nProt, "");
    EXPECT_EQ(cena.Enviado().CNPJ, "11222333000181") << "a CNPJ given stays";
}

TEST(TDEDiVAzEventos, RefusalsBeforeAndFromTheService)
{
    {
        TCena cena(1);
        const std::string estranha = evento_teste::Chave(55, 7);
        NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCancelamento, estranha);
        EXPECT_EQ(Falha([&] { cena.nfe.EnviarEvento(1); }), "Não existe NFe com a chave [" + estranha + "] carregada");
        EXPECT_TRUE(cena.servicos.Chamadas.empty());
    }
    const struct { const char* falha; std::vector<std::string> chamadas; } kCasos[] = {
        {"Consulta", {"Consulta <K>"}},
        {"EnviaEvento", {"Consulta <K>", "EnviaEvento 1"}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.falha);
        TCena cena(1);
        cena.servicos.Falham = {c.falha};
        NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCancelamento, cena.Chave());
        EXPECT_EQ(Falha([&] { cena.nfe.EnviarEvento(1); }), cena.servicos.Mensagem);
        std::vector<std::string> esperadas = c.chamadas;
        for (auto& e : esperadas) e = StringReplace(e, "<K>", cena.Chave(), rfReplaceAll);
        EXPECT_EQ(cena.servicos.Chamadas, esperadas);
    }
    // A failure the log handler declares handled lets the operation go on.
    TCena cena(0);
    cena.nfe.OnGerarLog = [](const std::string&, bool& tratado) { tratado = true; };
    EXPECT_TRUE(cena.nfe.EnviarEvento(1));
    EXPECT_EQ(cena.servicos.Chamadas, std::vector<std::string>{"EnviaEvento 1"});
}

TEST(TDEDiVAzEventos, CancellationSendsOneRequestPerInvoice)
{
    {
        TCena cena(0);
        EXPECT_EQ(Falha([&] { cena.nfe.Cancelamento("Venda desfeita pelo cliente"); }),
                  "ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
    }
    TCena cena(2);
    NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCCe);  // left from an earlier operation
    EXPECT_TRUE(cena.nfe.Cancelamento("Venda desfeita pelo cliente", 4));
    EXPECT_EQ(cena.servicos.Chamadas, (std::vector<std::string>{"Consulta " + cena.Chave(0), "EnviaEvento 4",
                                                                "Consulta " + cena.Chave(1), "EnviaEvento 4"}));
    ASSERT_EQ(cena.servicos.Eventos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(cena.servicos.Eventos[i].Count(), 1);
        const TInfEvento& ev = cena.Enviado(i);
        EXPECT_EQ(ev.tpEvento, TREVuTipoEvento::teCancelamento);
        EXPECT_EQ(ev.chNFe, cena.Chave(i));
        EXPECT_EQ(ev.cOrgao(), 35);
        EXPECT_EQ(ev.CNPJ, quelvar::testing::TTestPki::kCompanyCnpj);
        EXPECT_EQ(ev.detEvento.nProt, "135260000000001");
        EXPECT_EQ(ev.detEvento.xJust, "Venda desfeita pelo cliente");
        EXPECT_EQ(ev.nSeqEvento, 1);
        EXPECT_GT(ev.dhEvento.Value(), 0);
    }
    // A refused cancellation reports the authority's reason; with no answer, the failure's own text.
    const struct { const char* motivo; const char* esperado; } kRecusas[] = {
        {"Rejeição: Prazo de Cancelamento superior ao previsto na Legislação", nullptr},
        {"", "Rejeição: serviço indisponível"},
    };
    for (const auto& r : kRecusas) {
        SCOPED_TRACE(r.motivo);
        TCena recusa(1);
        recusa.servicos.Falham = {"EnviaEvento"};
        recusa.servicos.Motivo = r.motivo;
        EXPECT_EQ(Falha([&] { recusa.nfe.Cancelamento("Venda desfeita pelo cliente"); }),
                  r.esperado ? r.esperado : r.motivo);
    }
}

TEST(TDEDiVAzEventos, CorrectionLettersAreCopiedAsCCe)
{
    TCena cena(0);
    NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCancelamento);  // replaced by the letters
    TInfEvento& carta = NovoEvento(cena.nfe.CartaCorrecao.CCe, TREVuTipoEvento::teNaoMapeado).InfEvento;
    carta.SetcOrgao(91);
    carta.nSeqEvento = 2;
    carta.detEvento.xCorrecao = "Onde se lê rua A, leia-se rua B";
    TInfEvento& outra = NovoEvento(cena.nfe.CartaCorrecao.CCe, TREVuTipoEvento::teCCe).InfEvento;
    outra.detEvento.SetxCondUso("Condições próprias");
    EXPECT_TRUE(cena.nfe.EnviarCartaCorrecao(6));
    ASSERT_EQ(cena.servicos.Eventos.size(), 1u);
    ASSERT_EQ(cena.servicos.Eventos[0].Count(), 2);
    const TInfEvento& a = cena.Enviado(0, 0);
    EXPECT_EQ(a.tpEvento, TREVuTipoEvento::teCCe);
    EXPECT_EQ(a.cOrgao(), 91);
    EXPECT_EQ(a.nSeqEvento, 2);
    EXPECT_EQ(a.chNFe, carta.chNFe);
    EXPECT_EQ(a.CNPJ, carta.CNPJ);
    EXPECT_EQ(a.dhEvento.Value(), carta.dhEvento.Value());
    EXPECT_EQ(a.detEvento.xCorrecao, "Onde se lê rua A, leia-se rua B");
    EXPECT_EQ(a.detEvento.xCondUso(), kCondicoesUsoCCe) << "an empty text takes the standard conditions";
    EXPECT_EQ(cena.Enviado(0, 1).detEvento.xCondUso(), "Condições próprias");
}

TEST(TDEDiVAz, OtherRequestsReachTheServiceAndItsRefusalRaises)
{
    const std::string k = evento_teste::Chave();
    const struct { const char* operacao; std::function<bool(TDEDiVAz&)> chamar; std::string chamada; } kCasos[] = {
        {"DistribuicaoDFe", [](TDEDiVAz& n) { return n.DistribuicaoDFePorUltNSU(35, "12345678000195", "000000000000041"); },
         "DistribuicaoDFe 35 12345678000195 [000000000000041][][]"},
        {"DistribuicaoDFe", [](TDEDiVAz& n) { return n.DistribuicaoDFePorNSU(35, "12345678000195", "42"); },
         "DistribuicaoDFe 35 12345678000195 [][42][]"},
        {"DistribuicaoDFe", [&](TDEDiVAz& n) { return n.DistribuicaoDFePorChaveNFe(35, "12345678000195", k); },
         "DistribuicaoDFe 35 12345678000195 [][][" + k + "]"},
        {"AdministrarCSC",
         [](TDEDiVAz& n) { return n.AdministrarCSC("12345678", TdfeIndOperacao::ioRevogaCSC, 2, "ABC"); },
         "AdministrarCSC 12345678 3 2 ABC"},
        {"Inutiliza", [](TDEDiVAz& n) { return n.Inutilizar("12345678000195", "Números pulados", 26, 1, 10, 12); },
         "Inutiliza 12345678000195 26 65 1 10-12"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.chamada);
        TCena cena(0);
        cena.nfe.ConfiguracoesNFe().Geral.SetModeloDF(TdfeModeloDF::moNFCe);
        EXPECT_TRUE(c.chamar(cena.nfe));
        EXPECT_EQ(cena.servicos.Chamadas, std::vector<std::string>{c.chamada});
        if (std::string(c.operacao) != "Inutiliza") {
            cena.servicos.Falham = {c.operacao};
            EXPECT_EQ(Falha([&] { c.chamar(cena.nfe); }), cena.servicos.Mensagem);
        }
    }
    // The consult goes once per loaded invoice, or for the key given after the list is emptied.
    TCena cena(2);
    const std::vector<std::string> esperadas{"Consulta " + cena.Chave(0), "Consulta " + cena.Chave(1),
                                             "Consulta " + k};
    EXPECT_TRUE(cena.nfe.Consultar());
    EXPECT_TRUE(cena.nfe.Consultar(k));
    EXPECT_EQ(cena.servicos.Chamadas, esperadas);
    EXPECT_EQ(cena.nfe.NotasFiscais.Count(), 0);
    EXPECT_EQ(Falha([&] { cena.nfe.Consultar(); }), "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");

    TDEDiVAz solto;
    EXPECT_EQ(Falha([&] { solto.DistribuicaoDFePorNSU(35, "12345678000195", "1"); }),
              "Serviços da SEFAZ não vinculados ao componente NF-e");
}

TEST(TDEDiVAzEventos, EventMailedWithItsXmlAndPdf)
{
    const std::string dir = Pasta();
    quelvar::testing::TTestSmtpSink::TOptions opcoes;
    opcoes.OfferStartTls = false;
    quelvar::testing::TTestSmtpSink sink(opcoes);
    TREVuDFeMail mail;
    mail.Smtp.Host = "127.0.0.1";
    mail.Smtp.Port = sink.Port();
    mail.Smtp.Security = net::TSmtpSecurity::None;
    mail.From = "nfe@quelvar.example";
    TCena cena(0);
    cena.nfe.MAIL = &mail;
    EXPECT_EQ(Falha([&] { cena.nfe.EnviarEmailEvento("cliente@exemplo.example", "Cancelamento", {"x"}); }),
              "ERRO: Nenhum Evento adicionado ao Lote");
    evento_teste::PrepararLote(cena.nfe.EventoNFe);
    TInfEventoCollectionItem& item = NovoEvento(cena.nfe.EventoNFe, TREVuTipoEvento::teCancelamento);
    item.InfEvento.detEvento.nProt = "135260000000001";
    item.InfEvento.detEvento.xJust = "Venda desfeita pelo cliente";
    EXPECT_EQ(Falha([&] { cena.nfe.EnviarEmailEvento("cliente@exemplo.example", "Cancelamento", {"x"}); }),
              "Componente DANFE não associado.");
    EXPECT_TRUE(sink.Messages().empty());

    TDANFEGravado danfe(dir);
    danfe.SetDEDiVAz(&cena.nfe);  // linked both ways: the print goes first and unlinks itself
    cena.nfe.EventoNFe.XmlEnvio.clear();
    cena.nfe.EnviarEmailEvento("cliente@exemplo.example", "Cancelamento", {"Segue o cancelamento."});
    EXPECT_NE(cena.nfe.GravarStream().find("<envEvento"), std::string::npos) << "generated when missing";
    EXPECT_EQ(danfe.Impressoes, std::vector<std::string>{"EVENTOPDF"});
    const auto recebidas = sink.Messages();
    ASSERT_EQ(recebidas.size(), 1u);
    const std::string nome = "ID110111" + evento_teste::Chave() + "01";
    EXPECT_EQ(item.InfEvento.id, nome);
    EXPECT_NE(recebidas[0].Data.find(OnlyNumber(nome) + "-procEventoNFe.xml"), std::string::npos);
    EXPECT_NE(recebidas[0].Data.find("EVENTOPDF.pdf"), std::string::npos);
}

}  // namespace nfe_eventos_teste
