// Events loaded into the writer's list: from a processed event (event and answer) or a bare event,
// from a file, and from the INI description with its numbered sections, each event type's keys, the
// decimals and dates written in either form, and the texts it refuses.
#include "fiscal/cte/eventos/REVuCTeEnvEvento.h"

#include "fiscal/cte/tests/CTeEventoFixtures.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace cte_evento_leitura_teste {

using namespace cte;
using namespace cte_evento_teste;
using T = TREVuTipoEvento;

namespace {

// A written correction letter, signed with made-up values, wrapped with the authority's answer.
std::string ProcEvento(bool comResposta)
{
    TEventoCTe w;
    w.Versao = "4.00";
    TInfEventoCollectionItem& item = w.Evento.New();
    PreencherEvento(item.InfEvento, T::teCCe);
    TDetEvento& d = item.InfEvento.detEvento;
    d.infCorrecao.New() = {"ide", "natOp", "FRETE", 0};
    d.infCorrecao.New() = {"infQ", "qCarga", "12", 1};
    d.SetxCondUso("");
    item.signature.URI = "#ID110110" + ChaveCTe() + "001";
    item.signature.DigestValue = "ZGln";
    item.signature.SignatureValue = "c2ln";
    item.signature.X509Certificate = "Y2VydA==";
    w.GerarXml();
    std::string evento = w.Document().Root().OuterXml();
    if (!comResposta) return evento;
    return "<procEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">" + evento +
           "<retEventoCTe versao=\"4.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
           "<cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chCTe>" + ChaveCTe() +
           "</chCTe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<dhRegEvento>2025-06-10T10:31:00-03:00</dhRegEvento><nProt>" + kProtocolo +
           "</nProt></infEvento></retEventoCTe></procEventoCTe>";
}

}  // namespace

// --- XML ---------------------------------------------------------------------------------------------------

TEST(CTeEventoLeituraXml, AProcessedEventFillsTheEventAndItsAnswerABareEventOnlyTheEvent)
{
    for (const bool comResposta : {true, false}) {
        SCOPED_TRACE(comResposta ? "procEventoCTe" : "eventoCTe");
        TEventoCTe w;
        const std::string texto = ProcEvento(comResposta);
        ASSERT_TRUE(w.LerXMLFromString(texto));
        ASSERT_EQ(w.Evento.Count(), 1);
        const TInfEventoCollectionItem& item = w.Evento[0];
        EXPECT_EQ(item.XML, texto);
        EXPECT_EQ(item.InfEvento.tpEvento, T::teCCe);
        EXPECT_EQ(item.InfEvento.chCTe, ChaveCTe());
        EXPECT_EQ(item.InfEvento.cOrgao(), 35);
        EXPECT_EQ(item.InfEvento.versaoEvento, "4.00");
        EXPECT_EQ(item.InfEvento.detEvento.infCorrecao.Count(), 2);
        EXPECT_EQ(item.InfEvento.detEvento.infCorrecao[1].nroItemAlterado, 1);
        EXPECT_EQ(item.InfEvento.detEvento.xCondUso(), kCondicaoUsoCCeCTe);
        EXPECT_EQ(item.signature.URI, "#ID110110" + ChaveCTe() + "001");
        EXPECT_EQ(item.signature.X509Certificate, "Y2VydA==");
        if (comResposta) {
            EXPECT_EQ(item.RetInfEvento.cStat, 135);
            EXPECT_EQ(item.RetInfEvento.nProt, kProtocolo);
            EXPECT_EQ(item.RetInfEvento.tpEvento, T::teCCe);
            EXPECT_NE(item.RetInfEvento.XML.find("Evento registrado"), std::string::npos);
        } else {
            EXPECT_EQ(item.RetInfEvento.cStat, 0);
            EXPECT_EQ(item.RetInfEvento.nProt, "");
            EXPECT_EQ(item.RetInfEvento.XML, "");
        }
    }
}

TEST(CTeEventoLeituraXml, AMarkIsDroppedABadTextStillAppendsAnEmptyEventAndAFileIsRead)
{
    TEventoCTe w;
    EXPECT_TRUE(w.LerXMLFromString("\xEF\xBB\xBF" + ProcEvento(true)));
    EXPECT_EQ(w.Evento[0].InfEvento.chCTe, ChaveCTe());
    EXPECT_FALSE(w.LerXMLFromString("<procEventoCTe><evento>"));
    EXPECT_FALSE(w.LerXMLFromString(""));
    ASSERT_EQ(w.Evento.Count(), 3) << "each reading appends an event";
    EXPECT_EQ(w.Evento[1].XML, "<procEventoCTe><evento>");
    EXPECT_EQ(w.Evento[1].InfEvento.chCTe, "");
    EXPECT_EQ(w.Evento[0].InfEvento.chCTe, ChaveCTe()) << "the first event is untouched";

    const std::string pasta = quelvar::testing::PastaDoTeste("CTeEventoLeitura") + "/";
    std::ofstream(pasta + "evento.xml", std::ios::binary) << ProcEvento(true);
    TEventoCTe f;
    EXPECT_TRUE(f.LerXML(pasta + "evento.xml"));
    EXPECT_EQ(f.Evento[0].RetInfEvento.nProt, kProtocolo);
    EXPECT_THROW(f.LerXML(pasta + "nao-existe.xml"), EFOpenError);
}

// --- INI ---------------------------------------------------------------------------------------------------

TEST(CTeEventoLeituraIni, TheListEndsAtTheFirstMissingNumberAndEveryEventGetsTheConditionOfUse)
{
    TEventoCTe w;
    w.Evento.New();  // cleared by the reading
    ASSERT_TRUE(w.LerFromIni("[EVENTO]\nidLote=77\n"
                             "[EVENTO001]\nchCTe=" + ChaveCTe() + "\ncOrgao=41\nCNPJ=11222333000181\n"
                             "dhEvento=10/06/2025 10:30:00\ntpEvento=110111\nnProt=135250000012345\n"
                             "xJust=Erro de digitacao do frete\nnProtCE=1\nnProtIE=2\n"
                             "[EVENTO003]\nchCTe=" + ChaveCTe() + "\ntpEvento=110111\n"));
    EXPECT_EQ(w.idLote, 77);
    ASSERT_EQ(w.Evento.Count(), 1) << "EVENTO003 is not reached without EVENTO002";
    const TInfEvento& ev = w.Evento[0].InfEvento;
    EXPECT_EQ(ev.chCTe, ChaveCTe());
    EXPECT_EQ(ev.cOrgao(), 41);
    EXPECT_EQ(ev.CNPJ, "11222333000181");
    EXPECT_EQ(ev.dhEvento, EncodeDateTime(2025, 6, 10, 10, 30, 0, 0));
    EXPECT_EQ(ev.tpEvento, T::teCancelamento);
    EXPECT_EQ(ev.nSeqEvento, 1) << "the default sequence";
    EXPECT_EQ(ev.detEvento.nProt, kProtocolo);
    EXPECT_EQ(ev.detEvento.xJust, "Erro de digitacao do frete");
    EXPECT_EQ(ev.detEvento.nProtCE + ev.detEvento.nProtIE, "12");
    EXPECT_EQ(ev.detEvento.xCondUso(), kCondicaoUsoCCeCTe);

    for (const char* fim : {"chCTe=FIM", "chCTe=  ", ""}) {
        SCOPED_TRACE(fim);
        TEventoCTe v;
        v.LerFromIni(std::string("[EVENTO001]\n") + fim + "\ntpEvento=110111\n[X]\na=1\n");
        EXPECT_EQ(v.Evento.Count(), 0);
    }
}

TEST(CTeEventoLeituraIni, EachTypeReadsItsOwnKeys)
{
    struct TCaso {
        const char* nome;
        std::string ini;
        void (*conferir)(const TInfEvento&);
    };
    const std::string cabeca = "[EVENTO001]\nchCTe=" + ChaveCTe() + "\n";
    const TCaso casos[] = {
        {"two corrections", cabeca + "tpEvento=110110\n[DETEVENTO001]\ngrupoAlterado=ide\ncampoAlterado=natOp\n"
                                     "valorAlterado=FRETE\n[DETEVENTO002]\ngrupoAlterado=infQ\ncampoAlterado=qCarga\n"
                                     "valorAlterado=12\nnroItemAlterado=2\n[DETEVENTO003]\ngrupoAlterado=FIM\n",
         [](const TInfEvento& ev) {
             ASSERT_EQ(ev.detEvento.infCorrecao.Count(), 2);
             EXPECT_EQ(ev.detEvento.infCorrecao[0].valorAlterado, "FRETE");
             EXPECT_EQ(ev.detEvento.infCorrecao[0].nroItemAlterado, 0);
             EXPECT_EQ(ev.detEvento.infCorrecao[1].nroItemAlterado, 2);
             EXPECT_EQ(ev.detEvento.xCondUso(), kCondicaoUsoCCeCTe);
         }},
        {"EPEC with the taker section and both decimal forms",
         cabeca + "tpEvento=110113\nvICMS=12,50\nvICMSST=1.25\nvTPrest=1.234,56\nvCarga=1,234.5\nUFIni=SP\n"
                  "UFFim=RJ\ndhEmi=10-06-2025 09:15\n[TOMADOR]\ntoma=3\nUF=RJ\nCNPJCPF=12345678909\nIE=ISENTO\n",
         [](const TInfEvento& ev) {
             const TDetEvento& d = ev.detEvento;
             EXPECT_EQ(d.vICMS, Currency::FromDouble(12.5));
             EXPECT_EQ(d.vICMSST, Currency::FromDouble(1.25));
             EXPECT_EQ(d.vTPrest, Currency::FromDouble(1234.56));
             EXPECT_EQ(d.vCarga, Currency::FromDouble(1234.5));
             EXPECT_EQ(d.modal, TModal::mdRodoviario) << "the default modal 01";
             EXPECT_EQ(d.dhEmi, EncodeDateTime(2025, 6, 10, 9, 15, 0, 0));
             EXPECT_EQ(d.toma, TdcteTomador::tmDestinatario);
             EXPECT_EQ(d.UF + d.CNPJCPF + d.IE, "RJ12345678909ISENTO");
         }},
        {"EPEC without taker section takes toma 1", cabeca + "tpEvento=110113\nmodal=03\n",
         [](const TInfEvento& ev) {
             EXPECT_EQ(ev.detEvento.toma, TdcteTomador::tmExpedidor);
             EXPECT_EQ(ev.detEvento.modal, TModal::mdAquaviario);
         }},
        {"multimodal", cabeca + "tpEvento=110160\nxRegistro=Registro 123456789\nnDoc=123\n",
         [](const TInfEvento& ev) { EXPECT_EQ(ev.detEvento.xRegistro + "|" + ev.detEvento.nDoc, "Registro 123456789|123"); }},
        {"disagreement", cabeca + "tpEvento=610110\nxObs=Servico em desacordo com o contrato\n",
         [](const TInfEvento& ev) { EXPECT_EQ(ev.detEvento.xOBS, "Servico em desacordo com o contrato"); }},
        {"delivery proof with its keys in four digits",
         cabeca + "tpEvento=110180\nnProt=135250000012345\nUF=SP\ndhEntrega=10.06.2025 09:15:30\nnDoc=123\n"
                  "xNome=RECEBEDOR\nlatitude=-23,55052\nlongitude=-46.633308\nhashEntrega=H\n"
                  "dhHashEntrega=10/06/2025\n[infEntrega0001]\nchNFe=A\n[infEntrega0002]\nchNFe=B\n"
                  "[infEntrega003]\nchNFe=C\n",
         [](const TInfEvento& ev) {
             const TDetEvento& d = ev.detEvento;
             EXPECT_EQ(d.dhEntrega, EncodeDateTime(2025, 6, 10, 9, 15, 30, 0));
             EXPECT_EQ(d.dhHashEntrega, EncodeDate(2025, 6, 10));
             EXPECT_DOUBLE_EQ(d.latitude, -23.55052);
             EXPECT_DOUBLE_EQ(d.longitude, -46.633308);
             EXPECT_EQ(d.UF + d.nDoc + d.xNome + d.hashEntrega, "SP123RECEBEDORH");
             ASSERT_EQ(d.infEntrega.Count(), 2);
             EXPECT_EQ(d.infEntrega[1].chNFe, "B");
         }},
        {"delivery failure", cabeca + "tpEvento=110190\nnProt=1\nnTentativa=2\ntpMotivo=4\nxJustMotivo=Ausente\n"
                                      "dhTentativaEntrega=texto\n[infEntrega0001]\nchNFe=A\n",
         [](const TInfEvento& ev) {
             EXPECT_EQ(ev.detEvento.nTentativa, 2);
             EXPECT_EQ(ev.detEvento.tpMotivo, TtpMotivo::tmOutro);
             EXPECT_EQ(ev.detEvento.xJustMotivo, "Ausente");
             EXPECT_EQ(ev.detEvento.dhTentativaEntrega.Value(), 0) << "a text that is not a date";
             EXPECT_EQ(ev.detEvento.infEntrega.Count(), 1);
         }},
        {"payment link 110300", cabeca + "tpEvento=110300\nnPag=2\nidTransacao=E99\ntpMeioPgto=17\n"
                                         "CNPJReceb=11222333000181\nCNPJBasePSP=60746948\n",
         [](const TInfEvento& ev) {
             EXPECT_EQ(ev.tpEvento, T::teVinculoPgto);
             const Tpgto& p = ev.detEvento.pgto;
             EXPECT_EQ(p.nPag, 2);
             EXPECT_EQ(p.idTransacao + p.tpMeioPgto + p.CNPJReceb + p.CNPJBasePSP, "E991711222333000181" "60746948");
         }},
        {"payment link cancellation", cabeca + "tpEvento=110301\nnProtVincPgto=135250000067890\n",
         [](const TInfEvento& ev) { EXPECT_EQ(ev.detEvento.nProtVincPgto, kProtocolo2); }},
        {"a code outside the table: only the common keys", cabeca + "tpEvento=999999\nnSeqEvento=4\nnPag=2\n"
                                                                    "xObs=Observacao lida\n[DETEVENTO001]\ngrupoAlterado=ide\n",
         [](const TInfEvento& ev) {
             EXPECT_EQ(ev.tpEvento, T::teNaoMapeado);
             EXPECT_EQ(ev.nSeqEvento, 4);
             EXPECT_EQ(ev.detEvento.pgto.nPag, 0);
             EXPECT_EQ(ev.detEvento.xOBS, "");
             EXPECT_EQ(ev.detEvento.infCorrecao.Count(), 0);
         }},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEventoCTe w;
        ASSERT_TRUE(w.LerFromIni(caso.ini));
        ASSERT_EQ(w.Evento.Count(), 1);
        caso.conferir(w.Evento[0].InfEvento);
    }
}

TEST(CTeEventoLeituraIni, EachGTVGetsItsOwnSpeciesSenderAndRecipientAndAMissingSenderEndsTheList)
{
    const std::string cabeca = "[EVENTO001]\nchCTe=" + ChaveCTe() + "\ntpEvento=110170\n";
    const std::string gtv = "[infGTV001]\nnDoc=N1\nid=I1\ndEmi=09/06/2025\nnDV=3\nqCarga=2,5\nplaca=ABC1D23\n"
                            "[infEspecie001001]\ntpEspecie=1\nvEspecie=100,50\n[infEspecie001002]\ntpEspecie=2\n"
                            "[infGTV002]\nnDoc=N2\n[infEspecie002001]\ntpEspecie=4\nvEspecie=7\n"
                            "[infGTV003]\nnDoc=N3\n";
    const std::string partes1 = "[rem001]\nCNPJCPF=34028316000103\nUF=SP\nxNome=REM1\n"
                                "[dest001]\nCNPJCPF=12345678909\nIE=ISENTO\nUF=RJ\nxNome=DEST1\n";
    const std::string partes2 = "[rem002]\nCNPJCPF=11222333000181\nUF=MG\nxNome=REM2\n"
                                "[dest002]\nCNPJCPF=98765432100\nUF=ES\nxNome=DEST2\n";
    {
        SCOPED_TRACE("both GTVs with their parties, the third without");
        TEventoCTe w;
        w.LerFromIni(cabeca + gtv + partes1 + partes2);
        const TInfGTVCollection& l = w.Evento[0].InfEvento.detEvento.infGTV;
        ASSERT_EQ(l.Count(), 3) << "the third is read up to its species, then its missing sender ends the list";
        EXPECT_EQ(l[0].nDoc + l[0].id + l[0].placa, "N1I1ABC1D23");
        EXPECT_EQ(l[0].dEmi, EncodeDate(2025, 6, 9));
        EXPECT_EQ(l[0].nDV, 3);
        EXPECT_EQ(l[0].qCarga, Currency::FromDouble(2.5));
        ASSERT_EQ(l[0].infEspecie.Count(), 2);
        EXPECT_EQ(l[0].infEspecie[0].vEspecie, Currency::FromDouble(100.5));
        EXPECT_EQ(l[0].infEspecie[1].tpEspecie, TEspecie::teCheque);
        EXPECT_EQ(l[0].rem.xNome + l[0].dest.xNome + l[0].dest.IE, "REM1DEST1ISENTO");
        ASSERT_EQ(l[1].infEspecie.Count(), 1);
        EXPECT_EQ(l[1].infEspecie[0].tpEspecie, TEspecie::teOutros);
        EXPECT_EQ(l[1].rem.CNPJCPF + l[1].rem.UF + l[1].dest.CNPJCPF + l[1].dest.UF, "11222333000181MG98765432100ES");
        EXPECT_EQ(l[2].rem.xNome, "");
    }
    {
        SCOPED_TRACE("the first GTV without its sender");
        TEventoCTe w;
        w.LerFromIni(cabeca + gtv + partes2);
        const TInfGTVCollection& l = w.Evento[0].InfEvento.detEvento.infGTV;
        ASSERT_EQ(l.Count(), 1);
        EXPECT_EQ(l[0].infEspecie.Count(), 2) << "its species are read before the sender is looked for";
        EXPECT_EQ(l[0].rem.CNPJCPF, "");
    }
}

TEST(CTeEventoLeituraIni, AFileIsReadAndATextThatIsNeitherIniNorFileIsRefused)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("CTeEventoLeitura") + "/";
    std::ofstream(pasta + "eventos.ini", std::ios::binary)
        << "[EVENTO]\nidLote=5\n[EVENTO001]\nchCTe=" << ChaveCTe() << "\ntpEvento=110111\n";
    TEventoCTe w;
    EXPECT_TRUE(w.LerFromIni(pasta + "eventos.ini"));
    EXPECT_EQ(w.idLote, 5);
    EXPECT_EQ(w.Evento.Count(), 1);

    struct TCaso {
        std::string texto;
        std::string mensagem;
    };
    const TCaso casos[] = {
        {"<evento/>", "String INI informada não é válida."},
        {"   ", "String INI informada não é válida."},
        {pasta + "nao-existe.ini", "Arquivo: " + pasta + "nao-existe.ini não encontrado."},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        try {
            w.LerFromIni(caso.texto);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), caso.mensagem);
        }
    }
}

}  // namespace cte_evento_leitura_teste
