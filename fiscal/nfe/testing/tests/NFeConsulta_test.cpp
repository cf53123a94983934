#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using nfe_servicos_teste::ErrosSchema;
using nfe_servicos_teste::TComponenteNaSefaz;

std::vector<std::string> Arquivos(const std::string& pasta, const std::string& sufixo)
{
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) {
        const std::string n = e.path().filename().string();
        if (n.size() > sufixo.size() && n.compare(n.size() - sufixo.size(), sufixo.size(), sufixo) == 0)
            r.push_back(e.path().string());
    }
    return r;
}

// An NF-e authorised through the component, then cancelled when asked.
class Consulta : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotaFiscal& n = c.Adicionar(55, 701);
        ASSERT_TRUE(c.nfe.Enviar(1, false, true, false));
        chave = n.NumID();
        protocolo = n.NFe.procNFe.nProt;
    }
    // Registers the cancellation of the loaded invoice; the protocol of the event.
    std::string Cancelar()
    {
        c.nfe.EventoNFe.Evento.Clear();
        TInfEvento& ev = c.nfe.EventoNFe.Evento.New().InfEvento;
        ev.chNFe = chave;
        ev.dhEvento = ObterDataHoraFusoDFe(c.nfe);
        ev.tpEvento = TREVuTipoEvento::teCancelamento;
        ev.detEvento.xJust = "Cancelada por erro na digitacao do pedido";
        EXPECT_TRUE(c.nfe.EnviarEvento(10));
        return c.nfe.EventoNFe.Evento[0].RetInfEvento.nProt;
    }
    TComponenteNaSefaz c{"NFeConsulta"};
    std::string chave, protocolo;
};

TEST_F(Consulta, AnAuthorisedKeyGivesItsProtocol)
{
    std::string prot, consultada;
    EXPECT_TRUE(c.ws.Consulta(chave, false, prot, consultada));
    EXPECT_EQ(prot, protocolo);
    EXPECT_EQ(consultada, chave);
    EXPECT_EQ(c.ws.NFeConsulta.cStat, 100);
    EXPECT_EQ(c.ws.NFeConsulta.protNFe().nProt, protocolo);
    EXPECT_EQ(c.nfe.NotasFiscais[0].cStat(), 100);
    EXPECT_EQ(ErrosSchema("nfe_v4_0/procNFe_v4.00.xsd", c.nfe.NotasFiscais[0].XMLOriginal()), "");
}

TEST_F(Consulta, ACancelledInvoiceFollowsTheSettingForCancelledDocuments)
{
    const std::string cancelamento = Cancelar();
    ASSERT_EQ(cancelamento.size(), 15u);
    ASSERT_EQ(c.sefaz.Situacao(chave), 101);
    NotaFiscal& n = c.nfe.NotasFiscais[0];
    std::string prot, consultada;

    // Off: the authorisation protocol of the reply still brings the invoice up to date.
    c.nfe.ConfiguracoesNFe().Geral.AtualizarXMLCancelado = false;
    EXPECT_TRUE(c.ws.Consulta(chave, false, prot, consultada));
    EXPECT_EQ(c.ws.NFeConsulta.cStat, 101);
    EXPECT_EQ(prot, cancelamento) << "the cancellation's protocol answers";
    EXPECT_EQ(c.ws.NFeConsulta.procEventoNFe().Count(), 1);
    EXPECT_EQ(n.cStat(), 100);
    EXPECT_EQ(n.NFe.procNFe.nProt, protocolo);
    EXPECT_NE(n.XMLOriginal().find("<nfeProc"), std::string::npos);
    ASSERT_EQ(Arquivos(c.pasta, "-NFeDFe.xml").size(), 1u);
    EXPECT_NE(quelvar::testing::LerArquivo(Arquivos(c.pasta, "-NFeDFe.xml")[0]).find("<procEventoNFe"), std::string::npos);

    // On: the record takes the cancellation, and the invoice is written again from its model.
    c.nfe.ConfiguracoesNFe().Geral.AtualizarXMLCancelado = true;
    EXPECT_TRUE(c.ws.Consulta(chave, false, prot, consultada));
    EXPECT_EQ(n.cStat(), 101);
    EXPECT_EQ(n.NFe.procNFe.nProt, cancelamento);
    EXPECT_NE(n.XMLOriginal().find("<nProt>" + cancelamento + "</nProt>"), std::string::npos) << n.XMLOriginal();
    EXPECT_EQ(quelvar::testing::LerArquivo(n.CalcularNomeArquivoCompleto()), n.XMLOriginal());
}

TEST_F(Consulta, ExtractedEventsAreSavedEachInItsFile)
{
    Cancelar();
    c.nfe.ConfiguracoesNFe().Arquivos.SalvarEvento = true;
    for (const auto& f : Arquivos(c.pasta, "-procEventoNFe.xml")) std::filesystem::remove(f);
    std::string prot, consultada;
    ASSERT_TRUE(c.ws.Consulta(chave, true, prot, consultada));
    const auto arquivos = Arquivos(c.pasta, "-procEventoNFe.xml");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(ExtractFileName(arquivos[0]), "110111" + chave + "01-procEventoNFe.xml");
    EXPECT_EQ(ErrosSchema("nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd", quelvar::testing::LerArquivo(arquivos[0])),
              "");
}

TEST_F(Consulta, UnknownKeyReturnsFalseAndWritesNothingAndBadKeyStopsBeforeTheCall)
{
    c.nfe.NotasFiscais.Clear();
    NotaFiscal& n = c.Adicionar(55, 702);
    n.Assinar();
    std::string prot, consultada;
    EXPECT_FALSE(c.ws.Consulta(n.NumID(), false, prot, consultada));
    EXPECT_EQ(c.ws.NFeConsulta.cStat, 217);
    EXPECT_EQ(c.ws.Msg(), c.sefaz.Motivo(217));
    EXPECT_EQ(n.cStat(), 0);
    EXPECT_EQ(n.XMLOriginal().find("<nfeProc"), std::string::npos);
    EXPECT_TRUE(Arquivos(c.pasta, "-NFeDFe.xml").empty());

    std::string errada = "NFe" + chave;
    errada.back() = errada.back() == '0' ? '1' : '0';
    const size_t antes = c.sefaz.Recebidos().size();
    try {
        c.ws.Consulta(errada, false, prot, consultada);
        ADD_FAILURE() << "no exception";
    } catch (const EDEDiVAzException& e) {
        EXPECT_EQ(e.Message(), "Chave \"" + errada + "\" inválida.");
    }
    EXPECT_EQ(c.sefaz.Recebidos().size(), antes);
}

} // namespace
