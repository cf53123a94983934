#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

using nfe_servicos_teste::ErrosSchema;
using nfe_servicos_teste::TComponenteNaSefaz;

class EnvEvento : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotaFiscal& n = c.Adicionar(55, 801);
        ASSERT_TRUE(c.nfe.Enviar(1, false, true, false));
        chave = n.NumID();
        c.nfe.ConfiguracoesNFe().Arquivos.SalvarEvento = true;
        c.nfe.EventoNFe.Evento.Clear();
    }
    TInfEvento& Novo(TREVuTipoEvento tipo, int nSeq = 1)
    {
        TInfEvento& ev = c.nfe.EventoNFe.Evento.New().InfEvento;
        ev.chNFe = chave;
        ev.dhEvento = ObterDataHoraFusoDFe(c.nfe);
        ev.tpEvento = tipo;
        ev.nSeqEvento = nSeq;
        return ev;
    }
    void Cancelamento() { Novo(TREVuTipoEvento::teCancelamento).detEvento.xJust = "Cancelada por erro na digitacao do pedido"; }
    void CartaCorrecao(int nSeq)
    {
        TDetEvento& d = Novo(TREVuTipoEvento::teCCe, nSeq).detEvento;
        d.xCorrecao = "Peso bruto correto: 12,5 kg";
        d.SetxCondUso({});   // the standard conditions of use
    }
    TRetInfEvento& Resultado(int i) { return c.nfe.EventoNFe.Evento[i].RetInfEvento; }
    std::string UltimoCaminho() const { return c.sefaz.Recebidos().back().Path; }

    TComponenteNaSefaz c{"NFeEnvEvento"};
    std::string chave;
};

TEST_F(EnvEvento, CancellationAndCorrectionLetterInOneBatchAreRegisteredAndSaved)
{
    Cancelamento();
    CartaCorrecao(1);
    ASSERT_TRUE(c.nfe.EnviarEvento(21));
    EXPECT_EQ(c.ws.EnvEvento.cStat, 128);
    EXPECT_EQ(UltimoCaminho(), "/ws/NFeRecepcaoEvento4.asmx");
    const char* schemas[] = {"nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd", "nfe_evento_cce_v1_0/procCCeNFe_v1.00.xsd"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TRetInfEvento& r = Resultado(i);
        EXPECT_EQ(r.cStat, 135);
        EXPECT_EQ(r.xMotivo, c.sefaz.Motivo(135));
        EXPECT_EQ(r.nProt.size(), 15u);
        EXPECT_FALSE(r.dhRegEvento == TDateTime());
        ASSERT_TRUE(FileExists(r.NomeArquivo)) << r.NomeArquivo;
        EXPECT_EQ(ExtractFileName(r.NomeArquivo),
                  OnlyNumber(c.nfe.EventoNFe.Evento[i].InfEvento.id) + "-procEventoNFe.xml");
        const std::string xml = quelvar::testing::LerArquivo(r.NomeArquivo);
        EXPECT_EQ(xml, r.XML);
        EXPECT_EQ(ErrosSchema(schemas[i], xml), "");

        // The saved document reads back into the event that was sent, with its signature and result.
        TEventoNFe lido;
        ASSERT_TRUE(lido.LerXML(r.NomeArquivo));
        ASSERT_EQ(lido.Evento.Count(), 1);
        const TInfEventoCollectionItem& e = lido.Evento[0];
        const TInfEvento& enviado = c.nfe.EventoNFe.Evento[i].InfEvento;
        EXPECT_EQ(e.InfEvento.id, enviado.id);
        EXPECT_EQ(e.InfEvento.tpEvento, enviado.tpEvento);
        EXPECT_EQ(e.InfEvento.detEvento.xJust, enviado.detEvento.xJust);
        EXPECT_EQ(e.InfEvento.detEvento.xCorrecao, enviado.detEvento.xCorrecao);
        EXPECT_EQ(e.signature.URI, "#" + enviado.id);
        EXPECT_FALSE(e.signature.SignatureValue.empty());
        EXPECT_EQ(e.RetInfEvento.cStat, 135);
        EXPECT_EQ(e.RetInfEvento.nProt, r.nProt);
        EXPECT_EQ(e.RetInfEvento.dhRegEvento, r.dhRegEvento);
        EXPECT_EQ(e.XML, xml);
    }
    EXPECT_EQ(c.sefaz.Situacao(chave), 101);
}

TEST(TEventoNFeLeitor, AnUnreadableTextAppendsOneEmptyEvent)
{
    TEventoNFe lote;
    lote.Evento.New().InfEvento.chNFe = "kept";
    EXPECT_FALSE(lote.LerXMLFromString(""));
    EXPECT_FALSE(lote.LerXMLFromString("<evento><infEvento>"));
    ASSERT_EQ(lote.Evento.Count(), 3);
    EXPECT_EQ(lote.Evento[0].InfEvento.chNFe, "kept");
    EXPECT_TRUE(lote.Evento[2].InfEvento.chNFe.empty());
    EXPECT_EQ(lote.Evento[2].XML, "<evento><infEvento>");
}

TEST_F(EnvEvento, EventsAreRoutedByTypeToTheirAuthority)
{
    TInfEvento& confirmacao = Novo(TREVuTipoEvento::teManifDestConfirmacao);
    confirmacao.CNPJ = nfe_teste::kCNPJDestinatario;
    confirmacao.SetcOrgao(91);
    ASSERT_TRUE(c.nfe.EnviarEvento(31));
    EXPECT_EQ(UltimoCaminho(), "/ws/AN/NFeRecepcaoEvento4.asmx");
    EXPECT_EQ(Resultado(0).cStat, 135);

    c.nfe.EventoNFe.Evento.Clear();
    c.nfe.Configuracoes.Arquivos.SetPathSchemas(nfe_servicos_teste::PastaSchemasInsucesso(c.pasta));
    TInfEvento& insucesso = Novo(TREVuTipoEvento::teInsucessoEntregaNFe);
    insucesso.SetcOrgao(91);
    TDetEvento& d = insucesso.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = "Quelvar 1.0";
    d.dhTentativaEntrega = ObterDataHoraFusoDFe(c.nfe);
    d.nTentativa = 1;
    d.tpMotivo = TtpMotivo::tmNaoEncontrado;
    d.latGPS = -23.550520;
    d.longGPS = -46.633308;
    d.hashTentativaEntrega = "AQEBAQEBAQEBAQEBAQEBAQEBAQE=";
    d.dhHashTentativaEntrega = d.dhTentativaEntrega;
    d.UF = "SP";
    c.nfe.EnviarEvento(32);
    EXPECT_EQ(UltimoCaminho(), "/ws/SVRS/NFeRecepcaoEvento4.asmx");
}

TEST_F(EnvEvento, ADuplicateEventIsRefusedWhileTheOthersAreRegistered)
{
    Cancelamento();
    ASSERT_TRUE(c.nfe.EnviarEvento(41));
    c.nfe.EventoNFe.Evento.Clear();
    Cancelamento();
    CartaCorrecao(2);
    ASSERT_TRUE(c.nfe.EnviarEvento(42));
    EXPECT_EQ(Resultado(0).cStat, 573);
    EXPECT_EQ(Resultado(0).xMotivo, c.sefaz.Motivo(573));
    EXPECT_TRUE(Resultado(0).XML.empty());
    EXPECT_TRUE(Resultado(0).NomeArquivo.empty());
    EXPECT_EQ(Resultado(1).cStat, 135);
    EXPECT_FALSE(Resultado(1).XML.empty());
}

TEST_F(EnvEvento, AnEventTypeWithoutSchemaFailsBeforeTransmission)
{
    Novo(TREVuTipoEvento::teVinculoPgto);
    const size_t antes = c.sefaz.Recebidos().size();
    try {
        c.nfe.EnviarEvento(51);
        ADD_FAILURE() << "no exception";
    } catch (const EREVuDFeException& e) {
        EXPECT_NE(e.Message().find("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido"),
                  std::string::npos)
            << e.Message();
    }
    EXPECT_EQ(c.sefaz.Recebidos().size(), antes);
    EXPECT_EQ(Resultado(0).cStat, 0);
}

} // namespace
