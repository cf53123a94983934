#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using nfe_servicos_teste::ErrosSchema;
using nfe_servicos_teste::TComponenteNaSefaz;

// An authorised invoice carries its protocol and is saved as its nfeProc under its key.
void ConferirAutorizada(NotaFiscal& n, const std::string& caso)
{
    EXPECT_EQ(n.cStat(), 100) << caso << ": " << n.Msg();
    EXPECT_TRUE(n.Confirmada()) << caso;
    EXPECT_EQ(n.NFe.procNFe.nProt.size(), 15u) << caso;
    const std::string arquivo = n.CalcularNomeArquivoCompleto();
    EXPECT_EQ(ExtractFileName(arquivo), n.NumID() + "-nfe.xml") << caso;
    ASSERT_TRUE(FileExists(arquivo)) << caso;
    const std::string xml = quelvar::testing::LerArquivo(arquivo);
    EXPECT_NE(xml.find("<nfeProc"), std::string::npos) << caso;
    EXPECT_EQ(ErrosSchema("nfe_v4_0/procNFe_v4.00.xsd", xml), "") << caso;
}

TEST(NFeRecepcao, InvoicesAreAuthorisedSynchronouslyAndAsynchronously)
{
    TComponenteNaSefaz c("NFeRecepcao");
    struct { const char* caso; int modelo; int nNF; bool sincrono; std::vector<std::string> caminhos; } casos[] = {
        {"NFC-e sincrona", 65, 501, true, {"NFeAutorizacao4"}},
        {"NF-e sincrona", 55, 502, true, {"NFeAutorizacao4"}},
        {"NF-e assincrona", 55, 503, false, {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeRetAutorizacao4"}},
        {"NFC-e pedida assincrona vai sincrona", 65, 504, false, {"NFeAutorizacao4"}},
    };
    for (const auto& k : casos) {
        c.nfe.NotasFiscais.Clear();
        NotaFiscal& n = c.Adicionar(k.modelo, k.nNF);
        const size_t antes = c.sefaz.Recebidos().size();
        ASSERT_TRUE(c.nfe.Enviar(k.nNF, false, k.sincrono, false)) << k.caso;
        ConferirAutorizada(n, k.caso);
        const auto recebidos = c.sefaz.Recebidos();
        std::vector<std::string> caminhos;
        for (size_t i = antes; i < recebidos.size(); ++i) caminhos.push_back(ExtractFileName(recebidos[i].Path));
        for (std::string& s : caminhos) s = s.substr(0, s.size() - 5);
        EXPECT_EQ(caminhos, k.caminhos) << k.caso;
        EXPECT_EQ(c.sefaz.Situacao(n.NumID()), 100) << k.caso;
    }
    EXPECT_EQ(c.nfe.Status(), TStatusDEDiVAz::stIdle);
}

TEST(NFeRecepcao, CompressedBatchIsAuthorised)
{
    TComponenteNaSefaz c("NFeRecepcao");
    NotaFiscal& n = c.Adicionar(55, 511);
    ASSERT_TRUE(c.nfe.Enviar(511, false, true, true));
    ConferirAutorizada(n, "zipado");
    const auto r = c.sefaz.Recebidos().back();
    EXPECT_NE(r.Body.find("<nfeDadosMsgZip"), std::string::npos);
    EXPECT_NE(r.Header("Content-Type").find("nfeAutorizacaoLoteZIP"), std::string::npos) << r.Header("Content-Type");
}

TEST(NFeRecepcao, BatchWithOneRejectedInvoiceListsItAndKeepsTheAuthorisedOne)
{
    TComponenteNaSefaz c("NFeRecepcao");
    c.Adicionar(55, 521);
    ASSERT_TRUE(c.nfe.Enviar(1, false, true, false));
    // The same invoice again (its key is already authorised) beside a new one.
    c.nfe.NotasFiscais.Clear();
    NotaFiscal& nova = c.Adicionar(55, 522);
    NotaFiscal& repetida = c.Adicionar(55, 521);
    ASSERT_TRUE(c.nfe.Enviar(2, false, false, false));
    ConferirAutorizada(nova, "nova");
    EXPECT_EQ(repetida.cStat(), 204);
    EXPECT_FALSE(repetida.Confirmada());
    EXPECT_EQ(repetida.XMLOriginal().find("<nfeProc"), std::string::npos);
    EXPECT_EQ(c.ws.Retorno.Msg, "Nota(s) não confirmadas:\r\n521->204-" + c.sefaz.Motivo(204) + "\r\n");
}

TEST(NFeRecepcao, RejectionsRaiseWithTheAuthorityReasonAndLeaveTheInvoice)
{
    TComponenteNaSefaz c("NFeRecepcao");
    // A byte changed after signing: the authority's signature check refuses it.
    NotaFiscal& n = c.Adicionar(55, 531);
    n.Assinar();
    std::string x = n.XMLAssinado();
    x[x.find("<xProd>") + 7] ^= 1;
    n.SetXMLAssinado(x);
    try {
        c.ws.Envia("1", true, false);
        ADD_FAILURE() << "no exception";
    } catch (const EREVuDFeException& e) {
        EXPECT_NE(e.Message().find(c.sefaz.Motivo(297)), std::string::npos) << e.Message();
    }
    EXPECT_EQ(n.cStat(), 0);
    EXPECT_EQ(n.XMLOriginal().find("<nfeProc"), std::string::npos);

    // A synchronous request answered with a receipt (103) is a failure at layout 4.00.
    c.sefaz.ResponderSempreAssincrono(true);
    c.nfe.NotasFiscais.Clear();
    NotaFiscal& outra = c.Adicionar(55, 532);
    try {
        c.nfe.Enviar(2, false, true, false);
        ADD_FAILURE() << "no exception";
    } catch (const EREVuDFeException& e) {
        EXPECT_NE(e.Message().find(c.sefaz.Motivo(103)), std::string::npos) << e.Message();
    }
    EXPECT_EQ(outra.cStat(), 0);
    EXPECT_EQ(c.Pedidos("NFeRetAutorizacao4"), 0);
}

TEST(NFeRecepcao, AProtocolForAnotherDigestStopsTheAttachment)
{
    TComponenteNaSefaz c("NFeRecepcao");
    NotaFiscal& n = c.Adicionar(55, 551);
    n.Assinar();
    n.NFe.signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    try {
        c.ws.Envia("1", true, false);
        ADD_FAILURE() << "no exception";
    } catch (const EDEDiVAzException& e) {
        EXPECT_EQ(e.Message(), "DigestValue do documento " + n.NumID() + " não confere.");
    }
    EXPECT_EQ(n.cStat(), 0);
    EXPECT_EQ(n.XMLOriginal().find("<nfeProc"), std::string::npos);
}

TEST(NFeRecepcao, AMessageAbove500KbytesIsNotSent)
{
    TComponenteNaSefaz c("NFeRecepcao");
    NotaFiscal& n = c.Adicionar(55, 561);
    n.SetXMLAssinado("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + std::string(600 * 1024, 'x') + "</NFe>");
    try {
        c.ws.Envia("1", true, false);
        ADD_FAILURE() << "no exception";
    } catch (const EREVuDFeException& e) {
        EXPECT_NE(e.Message().find("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 600 Kbytes"),
                  std::string::npos)
            << e.Message().substr(0, 200);
    }
    EXPECT_TRUE(c.sefaz.Recebidos().empty());
}

TEST(NFeRecepcao, ReceiptPollingStopsAfterTheAttempts)
{
    TComponenteNaSefaz c("NFeRecepcao");
    c.sefaz.DefinirConsultasEmProcessamento(10);
    c.nfe.Configuracoes.WebServices.SetTentativas(1);
    c.nfe.Configuracoes.WebServices.SetIntervaloTentativas(200);   // taken as 1000 ms
    NotaFiscal& n = c.Adicionar(55, 541);
    try {
        c.nfe.Enviar(1, false, false, false);
        ADD_FAILURE() << "no exception";
    } catch (const EREVuDFeException& e) {
        EXPECT_NE(e.Message().find(c.sefaz.Motivo(105)), std::string::npos) << e.Message();
    }
    EXPECT_EQ(c.Pedidos("NFeRetAutorizacao4"), 2) << "Tentativas + 1 receipt calls";
    EXPECT_EQ(n.cStat(), 0);
    EXPECT_EQ(c.nfe.Status(), TStatusDEDiVAz::stIdle);
}

TEST(NFeRecepcao, BatchesOutsideTheLimitsFailBeforeAnyRequest)
{
    TComponenteNaSefaz c("NFeRecepcao");
    struct { const char* caso; int modelo; int quantidade; bool producao; std::string mensagem; } casos[] = {
        {"duas NFC-e", 65, 2, false,
         "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2"},
        {"51 NF-e", 55, 51, false,
         "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"},
        {"ambiente do XML", 55, 1, true,
         "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)"},
    };
    for (const auto& k : casos) {
        c.nfe.NotasFiscais.Clear();
        for (int i = 0; i < k.quantidade; ++i)
            c.Adicionar(k.modelo, 600 + i).NFe.Ide.tpAmb =
                k.producao ? TREVuTipoAmbiente::taProducao : TREVuTipoAmbiente::taHomologacao;
        try {
            c.ws.Envia("1", true, false);
            ADD_FAILURE() << k.caso;
        } catch (const EREVuDFeException& e) {
            EXPECT_NE(e.Message().find(k.mensagem), std::string::npos) << k.caso << ": " << e.Message();
        }
    }
    EXPECT_TRUE(c.sefaz.Recebidos().empty());
}

} // namespace

namespace {

// Out of service the fake answers nothing that the component can read, and keeps what it holds:
// back in service, the invoice it authorised before is known and a new one is authorised.
TEST(NFeRecepcao, AnAuthorityOutOfServiceKeepsItsStateForWhenItIsBack)
{
    TComponenteNaSefaz c("nfe_recepcao_fora_do_ar");
    NotaFiscal& primeira = c.Adicionar(55, 801);
    ASSERT_TRUE(c.nfe.Enviar(1, false, true, false)) << primeira.Msg();
    const std::string chave = primeira.NumID();
    c.sefaz.DefinirForaDoAr(true);
    c.nfe.NotasFiscais.Clear();
    c.Adicionar(55, 802);
    EXPECT_THROW(c.nfe.Enviar(2, false, true, false), std::exception);
    EXPECT_EQ(c.sefaz.Autorizacoes(), 1);
    c.sefaz.DefinirForaDoAr(false);
    EXPECT_EQ(c.sefaz.Situacao(chave), 100);
    ASSERT_TRUE(c.nfe.Enviar(2, false, true, false));
    EXPECT_EQ(c.sefaz.Autorizacoes(), 2);
}

// A held reply: the batch is authorised at once, its answer goes only when released (a client
// that gives up first sees a time-out).
TEST(NFeRecepcao, AHeldReplyIsAuthorisedButAnsweredOnlyWhenReleased)
{
    TComponenteNaSefaz c("nfe_recepcao_retida");
    NotaFiscal& n = c.Adicionar(55, 803);
    c.nfe.Configuracoes.WebServices.TimeOut = 1500;
    c.sefaz.ReterProximaAutorizacao(10000);
    EXPECT_THROW(c.nfe.Enviar(1, false, true, false), EREVuDFeExceptionTimeOut);
    EXPECT_TRUE(c.sefaz.RespostaRetida());
    EXPECT_EQ(c.sefaz.Situacao(n.NumID()), 100) << "authorised while its answer is held";
    c.sefaz.LiberarResposta();
    c.nfe.Configuracoes.WebServices.TimeOut = 5000;
    // The same invoice again: the authority holds its key.
    EXPECT_THROW(c.nfe.Enviar(2, false, true, false), std::exception);
    EXPECT_EQ(c.ws.Enviar.cStat, 204);
    EXPECT_FALSE(c.sefaz.Protocolo(n.NumID()).empty());

    // Released before the client's limit, the answer arrives with the protocol.
    c.nfe.NotasFiscais.Clear();
    NotaFiscal& outra = c.Adicionar(55, 804);
    c.sefaz.ReterProximaAutorizacao(10000);
    std::thread libera([&] {
        for (int i = 0; i < 200 && !c.sefaz.RespostaRetida(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        c.sefaz.LiberarResposta();
    });
    EXPECT_TRUE(c.nfe.Enviar(3, false, true, false));
    libera.join();
    EXPECT_EQ(outra.NFe.procNFe.nProt, c.sefaz.Protocolo(outra.NumID()));
}

// The rejection of another key for a number names the key the fake holds.
TEST(NFeRecepcao, TheKeyDifferenceRejectionNamesTheKeyHeld)
{
    TComponenteNaSefaz c("nfe_recepcao_539");
    NotaFiscal& n = c.Adicionar(55, 805);
    ASSERT_TRUE(c.nfe.Enviar(1, false, true, false));
    const std::string chave = n.NumID();
    const auto cNF = n.NFe.Ide.cNF;  // the first invoice goes with the list's clearing
    c.nfe.NotasFiscais.Clear();
    NotaFiscal& outra = c.Adicionar(55, 805);
    outra.NFe.Ide.cNF = cNF + 1;
    EXPECT_THROW(c.nfe.Enviar(2, false, true, false), std::exception);
    EXPECT_EQ(c.ws.Enviar.cStat, 539);
    EXPECT_NE(c.ws.Enviar.xMotivo.find("[chNFe: " + chave + "]"), std::string::npos) << c.ws.Enviar.xMotivo;
}

} // namespace
