// Events loaded into the writer's list: from the INI description with its numbered sections and the
// detail sections all events share, the decimals and dates written in either form, the texts it
// refuses; and from a stored processed event (event and result), in text or in a file.
#include "fiscal/mdfe/eventos/REVuMDFeEnvEvento.h"

#include "fiscal/mdfe/tests/MDFeEventoFixtures.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace mdfe_evento_leitura_teste {

using namespace mdfe;
using namespace mdfe_evento_teste;
using T = TREVuTipoEvento;

namespace {

// A written closing, signed with made-up values, wrapped with the authority's result.
std::string ProcEncerramentoEscrito()
{
    TEventoMDFe w;
    w.Versao = "3.00";
    TInfEventoCollectionItem& item = w.Evento.New();
    PreencherEvento(item.InfEvento, T::teEncerramento);
    PreencherDetalhe(item.InfEvento.detEvento, T::teEncerramento);
    item.signature.URI = "#ID110112" + ChaveMDFe() + "01";
    item.signature.DigestValue = "ZGln";
    item.signature.SignatureValue = "c2ln";
    item.signature.X509Certificate = "Y2VydA==";
    w.GerarXml();
    return "<procEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">" +
           w.Document().Root().OuterXml() +
           "<retEventoMDFe versao=\"3.00\"><infEvento Id=\"ID958250000054321\"><tpAmb>2</tpAmb>"
           "<verAplic>RS20250610</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
           "<xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>" + ChaveMDFe() +
           "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
           "<dhRegEvento>2025-06-11T08:15:30-03:00</dhRegEvento><nProt>958250000054321</nProt>"
           "</infEvento></retEventoMDFe></procEventoMDFe>";
}

}  // namespace

// --- INI ---------------------------------------------------------------------------------------------------

TEST(MDFeEventoLeituraIni, EveryEventReadsTheSameDetailSectionsAndTheListEndsAtTheFirstSectionWithoutKey)
{
    const std::string chave = ChaveMDFe();
    const std::string ini = "[EVENTO]\nidLote=77\n"
                            "[EVENTO001]\nchMDFe=" + chave + "\ncOrgao=35\nCNPJCPF=11222333000181\n"
                            "dhEvento=10/06/2025 10:30:00\ntpEvento=110115\nnProt=958250000012345\n"
                            "cMunCarrega=3550308\nxMunCarrega=SAO PAULO\n"
                            "[EVENTO002]\nchMDFe=" + chave + "\ntpEvento=110112\nnSeqEvento=2\n"
                            "dtEnc=11/06/2025\ncUF=33\ncMun=3304557\nindEncPorTerceiro=1\n"
                            "[EVENTO004]\nchMDFe=" + chave + "\n"
                            "[infDoc0001]\ncMunDescarga=3304557\nxMunDescarga=RIO DE JANEIRO\nchNFe=" +
                            mdfe_teste::ChaveDFe(55, 1001) + "\n"
                            "[infDoc0002]\nchNFe=FIM\n"
                            "[infDoc0003]\nchNFe=" + mdfe_teste::ChaveDFe(55, 1003) + "\n";
    TEventoMDFe w;
    w.Evento.New();
    ASSERT_TRUE(w.LerFromIni(ini));
    EXPECT_EQ(w.idLote, 77);
    ASSERT_EQ(w.Evento.Count(), 2) << "EVENTO003 is missing: the list ends there";

    const TInfEvento& inclusao = w.Evento[0].InfEvento;
    EXPECT_EQ(inclusao.tpEvento, T::teInclusaoDFe);
    EXPECT_EQ(inclusao.cOrgao(), 35);
    EXPECT_EQ(inclusao.nSeqEvento, 1) << "the default sequence";
    EXPECT_EQ(inclusao.dhEvento, EncodeDateTime(2025, 6, 10, 10, 30, 0, 0));
    EXPECT_EQ(inclusao.detEvento.cMunCarrega, 3550308);
    EXPECT_EQ(inclusao.detEvento.indEncPorTerceiro, TIndicador::tiNao);

    const TInfEvento& encerramento = w.Evento[1].InfEvento;
    EXPECT_EQ(encerramento.tpEvento, T::teEncerramento);
    EXPECT_EQ(encerramento.nSeqEvento, 2);
    EXPECT_EQ(encerramento.detEvento.dtEnc, EncodeDate(2025, 6, 11));
    EXPECT_EQ(encerramento.detEvento.cMun, 3304557);
    EXPECT_EQ(encerramento.detEvento.indEncPorTerceiro, TIndicador::tiSim);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TInfDocCollection& docs = w.Evento[i].InfEvento.detEvento.infDoc;
        ASSERT_EQ(docs.Count(), 1) << "infDoc0002 ends the list";
        EXPECT_EQ(docs[0].chNFe, mdfe_teste::ChaveDFe(55, 1001));
        EXPECT_EQ(docs[0].cMunDescarga, 3304557);
        EXPECT_EQ(docs[0].xMunDescarga, "RIO DE JANEIRO");
    }
}

TEST(MDFeEventoLeituraIni, PaymentsEndAtASectionWithoutDocumentAndReadDecimalsAndDatesInEitherForm)
{
    const std::string ini = "[EVENTO001]\nchMDFe=" + ChaveMDFe() + "\ntpEvento=110116\n"
                            "[infViagens]\nqtdViagens=2\nnroViagem=1\n"
                            "[infPag001]\nxNome=CONTRATANTE\nCNPJCPF=34028316000103\nvContrato=1.234,56\n"
                            "indPag=1\nvAdiant=100.5\nindAntecipaAdiant=1\ntpAntecip=1\n"
                            "[Comp001001]\ntpComp=02\nvComp=1234,56\n"
                            "[Comp001002]\nvComp=0.44\nxComp=TAXA\n"
                            "[infPrazo001001]\nnParcela=1\ndVenc=10/07/2025\nvParcela=617,28\n"
                            "[infPrazo001002]\nnParcela=2\ndVenc=10-08-2025\nvParcela=617.28\n"
                            "[infBanc001]\nPIX=chave@pix\ncodBanco=001\ncodAgencia=1234\n"
                            "[infPag002]\nidEstrangeiro=EX99\nCNPJCPF=34028316000103\nindPag=0\n"
                            "[infPrazo002001]\nvParcela=10\n"
                            "[infBanc002]\ncodBanco=237\ncodAgencia=99\n"
                            "[infPag003]\nxNome=SEM DOCUMENTO\nvContrato=5\n"
                            "[infPag004]\nCNPJCPF=11222333000181\n";
    TEventoMDFe w;
    ASSERT_TRUE(w.LerFromIni(ini));
    ASSERT_EQ(w.Evento.Count(), 1);
    const TDetEvento& d = w.Evento[0].InfEvento.detEvento;
    EXPECT_EQ(d.infViagens.qtdViagens, 2);
    ASSERT_EQ(d.infPag.Count(), 2) << "infPag003 has no document: the list ends there";

    const TinfPagCollectionItem& p1 = d.infPag[0];
    EXPECT_EQ(p1.CNPJCPF, "34028316000103");
    EXPECT_EQ(p1.vContrato, Currency::FromDouble(1234.56));
    EXPECT_EQ(p1.vAdiant, Currency::FromDouble(100.5));
    EXPECT_EQ(p1.indPag, TIndPag::ipPrazo);
    EXPECT_EQ(p1.indAntecipaAdiant, TIndicador::tiSim);
    EXPECT_EQ(p1.tpAntecip, TtpAntecip::taPermiteAntecipar);
    ASSERT_EQ(p1.Comp.Count(), 2);
    EXPECT_EQ(p1.Comp[0].tpComp, TComp::tcImpostos);
    EXPECT_EQ(p1.Comp[0].vComp, Currency::FromDouble(1234.56));
    EXPECT_EQ(p1.Comp[1].tpComp, TComp::tcValePedagio) << "the default component code 01";
    EXPECT_EQ(p1.Comp[1].vComp, Currency::FromDouble(0.44));
    ASSERT_EQ(p1.infPrazo.Count(), 2);
    EXPECT_EQ(p1.infPrazo[0].dVenc, EncodeDate(2025, 7, 10));
    EXPECT_EQ(p1.infPrazo[1].dVenc, EncodeDate(2025, 8, 10));
    EXPECT_EQ(p1.infPrazo[0].vParcela, p1.infPrazo[1].vParcela);
    EXPECT_EQ(p1.infBanc.PIX, "chave@pix");
    EXPECT_EQ(p1.infBanc.codBanco, "") << "a PIX key leaves the bank unread";

    const TinfPagCollectionItem& p2 = d.infPag[1];
    EXPECT_EQ(p2.idEstrangeiro, "EX99");
    EXPECT_EQ(p2.CNPJCPF, "") << "a foreigner's payment reads no CNPJ or CPF";
    EXPECT_EQ(p2.infPrazo.Count(), 0) << "a cash payment reads no instalments";
    EXPECT_EQ(p2.infBanc.codBanco, "237");
    EXPECT_EQ(p2.infBanc.codAgencia, "99");
}

TEST(MDFeEventoLeituraIni, ValuesThatAreNotNumbersOrDatesReadAsTheDefaults)
{
    const std::string ini = "[EVENTO001]\nchMDFe=" + ChaveMDFe() + "\ntpEvento=999999\ncOrgao=XX\n"
                            "dhEvento=2025-13-45\ndtEnc=0\n"
                            "[infPag001]\nCNPJCPF=1\nvContrato=abc\n";
    TEventoMDFe w;
    ASSERT_TRUE(w.LerFromIni(ini));
    const TInfEvento& ev = w.Evento[0].InfEvento;
    EXPECT_EQ(ev.tpEvento, T::teNaoMapeado);
    EXPECT_EQ(ev.cOrgao(), 35) << "no organ read: the key's state stands in";
    EXPECT_EQ(ev.dhEvento, TDateTime());
    EXPECT_EQ(ev.detEvento.dtEnc, TDateTime());
    EXPECT_EQ(ev.detEvento.infPag[0].vContrato, Currency());
}

TEST(MDFeEventoLeituraIni, ATextThatIsNeitherIniNorAFileAndAMissingFileRaise)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("MDFeEventoLeitura");
    struct TCaso {
        std::string entrada;
        std::string mensagem;
    };
    const TCaso casos[] = {
        {"<eventoMDFe/>", "String INI informada não é válida."},
        {pasta + "/nao-existe.ini", "Arquivo: " + pasta + "/nao-existe.ini não encontrado."},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.entrada);
        TEventoMDFe w;
        try {
            w.LerFromIni(caso.entrada);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), caso.mensagem);
        }
    }

    // The same text from a file.
    const std::string arquivo = pasta + "/eventos.ini";
    std::ofstream(arquivo) << "[EVENTO001]\nchMDFe=" << ChaveMDFe() << "\ntpEvento=110111\nxJust=Viagem cancelada\n";
    TEventoMDFe w;
    ASSERT_TRUE(w.LerFromIni(arquivo));
    ASSERT_EQ(w.Evento.Count(), 1);
    EXPECT_EQ(w.Evento[0].InfEvento.detEvento.xJust, "Viagem cancelada");
}

// --- XML ---------------------------------------------------------------------------------------------------

TEST(MDFeEventoLeituraXml, AStoredClosingLoadsWithTheAuthoritysResult)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("MDFeEventoLeitura");
    const std::string texto = ProcEncerramentoEscrito();
    const std::string arquivo = pasta + "/110112" + ChaveMDFe() + "01-procEventoMDFe.xml";
    std::ofstream(arquivo, std::ios::binary) << "\xEF\xBB\xBF" << texto;

    TEventoMDFe w;
    ASSERT_TRUE(w.LerXML(arquivo));
    ASSERT_EQ(w.Evento.Count(), 1);
    const TInfEventoCollectionItem& item = w.Evento[0];
    EXPECT_EQ(item.InfEvento.tpEvento, T::teEncerramento);
    EXPECT_EQ(item.InfEvento.chMDFe, ChaveMDFe());
    EXPECT_EQ(item.InfEvento.CNPJCPF, mdfe_teste::kCNPJEmitente);
    EXPECT_EQ(item.InfEvento.versaoEvento, "3.00");
    EXPECT_EQ(item.InfEvento.detEvento.dtEnc, EncodeDate(2025, 6, 11));
    EXPECT_EQ(item.InfEvento.detEvento.cUF, 33);
    EXPECT_EQ(item.InfEvento.detEvento.cMun, 3304557);
    EXPECT_EQ(item.signature.URI, "#ID110112" + ChaveMDFe() + "01");
    EXPECT_EQ(item.signature.X509Certificate, "Y2VydA==");
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, "958250000054321");
    EXPECT_EQ(item.RetInfEvento.dhRegEvento, EncodeDateTime(2025, 6, 11, 8, 15, 30, 0));
    EXPECT_NE(item.RetInfEvento.XML.find("<xMotivo>Evento registrado e vinculado a MDF-e</xMotivo>"), std::string::npos);

    // Written again, the event read back gives the same document, signature included.
    TEventoMDFe copia;
    copia.Versao = "3.00";
    copia.Evento = w.Evento;
    copia.GerarXml();
    EXPECT_NE(texto.find(copia.Document().Root().OuterXml()), std::string::npos) << copia.XmlEnvio;
}

TEST(MDFeEventoLeituraXml, ATextThatCannotBeReadStillAddsAnItem)
{
    std::string semAmbiente = ProcEncerramentoEscrito();
    const std::string tpAmb = "<tpAmb>2</tpAmb>";
    semAmbiente.erase(semAmbiente.find(tpAmb), tpAmb.size());
    struct TCaso {
        const char* nome;
        std::string texto;
        const char* Id;  // what was read before the failure
    };
    const TCaso casos[] = {
        {"empty", "", ""},
        {"malformed", "<procEventoMDFe><eventoMDFe>", ""},
        {"the event without tpAmb", semAmbiente, "ID110112"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEventoMDFe w;
        EXPECT_FALSE(w.LerXMLFromString(caso.texto));
        ASSERT_EQ(w.Evento.Count(), 1);
        EXPECT_EQ(w.Evento[0].XML, caso.texto);
        EXPECT_EQ(w.Evento[0].InfEvento.Id.substr(0, std::string(caso.Id).size()), caso.Id);
        EXPECT_EQ(w.Evento[0].RetInfEvento.cStat, 0);
    }
}

}  // namespace mdfe_evento_leitura_teste
