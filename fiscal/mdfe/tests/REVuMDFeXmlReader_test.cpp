// The MDF-e reader: every fixture of the writer, bare and processed, read back into an equal model
// and written again into the same XML; then the reader's own cases on small hand-written documents
// (wrappers, versions, the modal chosen by ide, lenient numbers, blanks, CDATA, groups that are
// absent) and its failures with their messages.
#include "fiscal/mdfe/xml/REVuMDFeXmlReader.h"

#include "fiscal/mdfe/tests/MDFeXmlFixtures.h"
#include "fiscal/mdfe/xml/REVuMDFeXmlWriter.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace mdfe_xml_reader_teste {

using namespace mdfe;
using namespace mdfe_teste;

namespace {

std::string Escrever(TMDFe& m)
{
    TMDFeXmlWriter w(m);
    w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
    w.GerarXml();
    return w.Document().Xml();
}

void Ler(TMDFe& m, const std::string& xml)
{
    TMDFeXmlReader r(&m);
    r.Arquivo = xml;
    EXPECT_TRUE(r.LerXml());
}

// A small manifest: the text goes inside infMDFe (after ide, whose modal is `modal`).
std::string Documento(const std::string& corpo, const std::string& versao = "3.00", const std::string& modal = "1",
                      const std::string& foraDeInf = "")
{
    return "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe35250611222333000181580010000001231123456781\" "
           "versao=\"" + versao + "\"><ide><cUF>35</cUF><mod>58</mod><modal>" + modal + "</modal></ide>" + corpo +
           "</infMDFe>" + foraDeInf + "</MDFe>";
}

// The road fixture in layout 1.00: only what 1.00 writes, with the road's own RNTRC, CIOT and
// vouchers, and a paper CT beside the CT-e.
void PreencherMDFeRodo100(TMDFe& m)
{
    PreencherMDFeRodo(m);
    m.infMDFe.versao = 1.00;
    m.Ide.tpTransp = TTransportadorMDFe::ttNenhum;
    m.rodo.infANTT = TinfANTT();
    m.rodo.lacRodo.Clear();
    m.rodo.RNTRC = "12345678";
    m.rodo.CIOT = "998877665544";
    TdispCollectionItem& d = m.rodo.valePed.disp.New();
    d.CNPJForn = kCNPJContratante;
    d.CNPJPg = kCNPJEmitente;
    d.nCompra = "55";
    TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga[0];
    mun.infCTe[0].peri.Clear();
    TinfCTCollectionItem& ct = mun.infCT.New();
    ct.nCT = "4455";
    ct.serie = 2;
    ct.subser = 1;
    ct.dEmi = EncodeDate(2025, 6, 1);
    ct.vCarga = Currency::FromScaled(99999, 2);
    ct.infUnidTransp.New().idUnidTransp = "REB2B22";
    m.seg.Clear();
    m.prodPred = TprodPred();
    m.infRespTec = TinfRespTec();
}

// The same manifest of a carrier of its own cargo: an NF-e and a paper NF instead of the CT-e.
void PreencherMDFeCargaPropria100(TMDFe& m)
{
    PreencherMDFeRodo100(m);
    m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
    TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga[0];
    mun.infCTe.Clear();
    mun.infCT.Clear();
    TinfNFeCollectionItem& nfe = mun.infNFe.New();
    nfe.chNFe = ChaveDFe(55, 77);
    nfe.SegCodBarra = "123456789012345678901234567890123456";
    TinfNFCollectionItem& nf = mun.infNF.New();
    nf.CNPJ = kCNPJContratante;
    nf.UF = "SP";
    nf.nNF = 8899;
    nf.serie = 1;
    nf.dEmi = EncodeDate(2025, 6, 2);
    nf.vNF = Currency(4321);
    nf.PIN = 12345;
    TinfUnidTranspCollectionItem& u = nf.infUnidTransp.New();
    u.tpUnidTransp = TUnidTransp::utRodoTracao;
    u.idUnidTransp = "ABC1D23";
    u.lacUnidTransp.New().nLacre = "L-1";
}

}  // namespace

// --- Round trips -----------------------------------------------------------------------------------------

TEST(MDFeXmlReaderIdaEVolta, EveryFixtureBareAndProcessedReadsBackEqualAndWritesTheSameXml)
{
    struct TCaso {
        const char* nome;
        void (*preencher)(TMDFe&);
    };
    const TCaso casos[] = {{"rodo", PreencherMDFeRodo}, {"aereo", PreencherMDFeAereo},
                           {"aquav", PreencherMDFeAquav}, {"ferrov", PreencherMDFeFerrov},
                           {"rodo 1.00", PreencherMDFeRodo100}, {"own cargo 1.00", PreencherMDFeCargaPropria100}};
    for (const TCaso& caso : casos) {
        for (bool processado : {false, true}) {
            SCOPED_TRACE(::testing::Message() << caso.nome << (processado ? " processed" : " bare"));
            TMDFe original;
            caso.preencher(original);
            original.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2";
            original.signature.DigestValue = "ZGlnZXN0";
            original.signature.SignatureValue = "c2lnbmF0dXJl";
            original.signature.X509Certificate = "Y2VydA==";
            if (processado) PreencherProtocolo(original, "35250611222333000181580010000001231123456781");
            const std::string xml = Escrever(original);

            TMDFe lido;
            Ler(lido, xml);
            EXPECT_TRUE(lido == original) << "the model read back differs from the one written\n" << xml;
            EXPECT_TRUE(lido.infDoc == original.infDoc) << "infDoc";
            EXPECT_TRUE(lido.rodo == original.rodo) << "rodo";
            EXPECT_TRUE(lido.Ide == original.Ide) << "Ide";
            EXPECT_TRUE(lido.procMDFe == original.procMDFe) << "procMDFe";
            EXPECT_EQ(Escrever(lido), xml) << "write, read, write gives the same XML";
        }
    }
}

TEST(MDFeXmlReaderIdaEVolta, AccentedTextsComeBackUnchanged)
{
    TMDFe original;
    PreencherMDFeRodo(original);
    original.emit.xNome = "TRANSPORTES SÃO JOÃO & FILHOS";
    original.infAdic.infCpl = "Atenção: carga frágil <não empilhar>";
    TMDFeXmlWriter w(original);
    w.Opcoes().RetirarAcentos = false;
    w.GerarXml();
    TMDFe lido;
    Ler(lido, w.Document().Xml());
    EXPECT_EQ(lido.emit.xNome, "TRANSPORTES SÃO JOÃO & FILHOS");
    EXPECT_EQ(lido.infAdic.infCpl, "Atenção: carga frágil <não empilhar>");
}

// --- Wrappers and the protocol ---------------------------------------------------------------------------

TEST(MDFeXmlReaderProtocolo, BothWrapperNamesReadTheProtocolAndABareDocumentLeavesIt)
{
    const std::string prot =
        "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
        "<chMDFe>35250611222333000181580010000001231123456781</chMDFe><dhRecbto>2024-05-10T10:15:30-03:00</dhRecbto>"
        "<nProt>935240000000001</nProt><digVal>AQE=</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
        "<cMsg>200</cMsg><xMsg>Mensagem da SEFAZ</xMsg></infProt></protMDFe>";
    for (const char* wrapper : {"mdfeProc", "MDFeProc"}) {
        SCOPED_TRACE(wrapper);
        TMDFe m;
        Ler(m, std::string("<") + wrapper + " xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">" + Documento("") +
                   prot + "</" + wrapper + ">");
        const TProcDFe& p = m.procMDFe;
        EXPECT_EQ(p.tpAmb, TREVuTipoAmbiente::taHomologacao);
        EXPECT_EQ(p.verAplic, "SVRS");
        EXPECT_EQ(p.chDFe, "35250611222333000181580010000001231123456781");
        EXPECT_EQ(p.dhRecbto, EncodeDateTime(2024, 5, 10, 10, 15, 30, 0)) << "the offset is not applied";
        EXPECT_EQ(p.nProt, "935240000000001");
        EXPECT_EQ(p.digVal, "AQE=");
        EXPECT_EQ(p.cStat, 100);
        EXPECT_EQ(p.xMotivo, "Autorizado");
        EXPECT_EQ(p.cMsg, 200);
        EXPECT_EQ(p.xMsg, "Mensagem da SEFAZ");
        EXPECT_EQ(m.Ide.cUF, 35) << "and the manifest inside";
    }
    TMDFe m;
    m.procMDFe.nProt = "antes";
    Ler(m, Documento(""));
    EXPECT_EQ(m.procMDFe.nProt, "antes");

    // A wrapper without the manifest: only the protocol is read, and that is a success.
    TMDFe s;
    Ler(s, "<mdfeProc>" + prot + "</mdfeProc>");
    EXPECT_EQ(s.procMDFe.nProt, "935240000000001");
    EXPECT_EQ(s.infMDFe.Id, "");
}

// --- The reader's cases ---------------------------------------------------------------------------------------

TEST(MDFeXmlReaderCasos, VersionsModalsNumbersBlanksAndCData)
{
    struct TCaso {
        const char* nome;
        std::string xml;
        std::function<void(TMDFe&)> antes;  // what the model held before
        std::function<void(const TMDFe&)> verificar;
    };
    const auto nada = [](TMDFe&) {};
    const TCaso casos[] = {
        {"versao 3,00 is 3", Documento("", "3,00"), nada, [](const TMDFe& m) { EXPECT_EQ(m.infMDFe.versao, 3.0); }},
        {"versao 1.00 keeps the indicators",
         Documento("", "1.00"),
         [](TMDFe& m) { m.Ide.indCanalVerde = TIndicador::tiSim; },
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiSim); }},
        {"versao 3.00 without indCanalVerde is tiNao",
         Documento(""),
         [](TMDFe& m) { m.Ide.indCanalVerde = TIndicador::tiSim; },
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao); }},
        {"modal 2 reads only aereo",
         Documento("<infModal versaoModal=\"3.00\"><rodo><codAgPorto>PORTO1</codAgPorto></rodo>"
                   "<aereo><nac>PR</nac><matr>ABCD</matr><dVoo>2025-06-10</dVoo></aereo></infModal>",
                   "3.00", "2"),
         nada,
         [](const TMDFe& m) {
             EXPECT_EQ(m.aereo.nac, "PR");
             EXPECT_EQ(m.aereo.dVoo, EncodeDate(2025, 6, 10));
             EXPECT_EQ(m.rodo.codAgPorto, "");
         }},
        {"veicPrincipal is read into the traction vehicle",
         Documento("<infModal><rodo><veicPrincipal><placa>OLD1234</placa><tara>1.234</tara></veicPrincipal></rodo></infModal>"),
         nada,
         [](const TMDFe& m) {
             EXPECT_EQ(m.rodo.veicTracao.placa, "OLD1234");
             EXPECT_EQ(m.rodo.veicTracao.tara, 1234) << "an integer's digits taken together";
         }},
        {"decimals with comma and thousands",
         Documento("<tot><vCarga>1.234,56</vCarga><qCarga>1,5</qCarga><cUnid>07</cUnid></tot>"),
         [](TMDFe& m) { m.tot.cUnid = TUnidMed::uTON; },
         [](const TMDFe& m) {
             EXPECT_EQ(m.tot.vCarga, Currency::FromScaled(123456, 2));
             EXPECT_EQ(m.tot.qCarga, 1.5);
             EXPECT_EQ(m.tot.cUnid, TUnidMed::uM3) << "a code outside the table is the first value";
         }},
        {"an empty decimal is 0", Documento("<tot><vCarga></vCarga></tot>"),
         [](TMDFe& m) { m.tot.vCarga = Currency(9); }, [](const TMDFe& m) { EXPECT_EQ(m.tot.vCarga, Currency()); }},
        {"tpEmit 9 is a carrier", Documento(""), [](TMDFe& m) { m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria; },
         [](const TMDFe& m) { EXPECT_EQ(m.Ide.tpEmit, TTpEmitenteMDFe::teTransportadora); }},
        {"nAver keeps its blanks, other texts are trimmed",
         Documento("<seg><nApol>  AP-1  </nApol><nAver>  AV 01  </nAver><nAver>AV02</nAver></seg>"), nada,
         [](const TMDFe& m) {
             ASSERT_EQ(m.seg.Count(), 1);
             EXPECT_EQ(m.seg[0].nApol, "AP-1");
             ASSERT_EQ(m.seg[0].aver.Count(), 2);
             EXPECT_EQ(m.seg[0].aver[0].nAver, "  AV 01  ");
         }},
        {"CDATA markers left in the QR text are dropped",
         Documento("", "3.00", "1", "<infMDFeSupl><qrCodMDFe>&lt;![CDATA[https://qr?chMDFe=1]]&gt;</qrCodMDFe></infMDFeSupl>"),
         nada, [](const TMDFe& m) { EXPECT_EQ(m.infMDFeSupl.qrCodMDFe, "https://qr?chMDFe=1"); }},
        {"a real CDATA section is its text",
         Documento("", "3.00", "1", "<infMDFeSupl><qrCodMDFe><![CDATA[https://qr?a=1&b=2]]></qrCodMDFe></infMDFeSupl>"),
         nada, [](const TMDFe& m) { EXPECT_EQ(m.infMDFeSupl.qrCodMDFe, "https://qr?a=1&b=2"); }},
        {"a document without seg empties the list",
         Documento(""), [](TMDFe& m) { m.seg.New().nApol = "VELHA"; m.lacres.New().nLacre = "L"; },
         [](const TMDFe& m) {
             EXPECT_EQ(m.seg.Count(), 0);
             EXPECT_EQ(m.lacres.Count(), 0);
         }},
        {"an absent group keeps what the model held",
         Documento("<tot><qCTe>1</qCTe></tot>"), [](TMDFe& m) { m.prodPred.xProd = "ANTES"; m.emit.xNome = "EMITENTE"; },
         [](const TMDFe& m) {
             EXPECT_EQ(m.prodPred.xProd, "ANTES");
             EXPECT_EQ(m.emit.xNome, "EMITENTE");
             EXPECT_EQ(m.tot.qCTe, 1);
         }},
        {"a missing element of a present group is stored empty",
         Documento("<emit><xNome>NOVO</xNome></emit>"), [](TMDFe& m) { m.emit.xFant = "FANTASIA"; },
         [](const TMDFe& m) {
             EXPECT_EQ(m.emit.xNome, "NOVO");
             EXPECT_EQ(m.emit.xFant, "");
         }},
        {"payments: no indAntecipaAdiant keeps tiNao, 1 gives tiSim, CPFPg into CNPJPg",
         Documento("<infModal><rodo><infANTT><valePed><disp><CNPJForn>1</CNPJForn><CPFPg>12345678909</CPFPg></disp>"
                   "</valePed><infPag><indPag>1</indPag></infPag><infPag><indAntecipaAdiant>1</indAntecipaAdiant>"
                   "</infPag></infANTT></rodo></infModal>"),
         nada,
         [](const TMDFe& m) {
             const TinfANTT& a = m.rodo.infANTT;
             ASSERT_EQ(a.infPag.Count(), 2);
             EXPECT_EQ(a.infPag[0].indAntecipaAdiant, TIndicador::tiNao);
             EXPECT_EQ(a.infPag[0].indPag, TIndPag::ipPrazo);
             EXPECT_EQ(a.infPag[1].indAntecipaAdiant, TIndicador::tiSim);
             ASSERT_EQ(a.valePed.disp.Count(), 1);
             EXPECT_EQ(a.valePed.disp[0].CNPJPg, "12345678909");
         }},
        {"an empty indPrestacaoParcial is tieNenhum; a CPF in infSeg is not read",
         Documento("<infDoc><infMunDescarga><cMunDescarga>3304557</cMunDescarga><infCTe><chCTe>1</chCTe>"
                   "<indPrestacaoParcial></indPrestacaoParcial></infCTe></infMunDescarga></infDoc>"
                   "<seg><infSeg><xSeg>S</xSeg><CPF>12345678909</CPF></infSeg></seg>"),
         nada,
         [](const TMDFe& m) {
             ASSERT_EQ(m.infDoc.infMunDescarga.Count(), 1);
             EXPECT_EQ(m.infDoc.infMunDescarga[0].infCTe[0].indPrestacaoParcial, TIndicadorEx::tieNenhum);
             EXPECT_EQ(m.seg[0].CNPJ, "");
         }},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TMDFe m;
        caso.antes(m);
        Ler(m, caso.xml);
        caso.verificar(m);
    }
}

TEST(MDFeXmlReaderCasos, ASecondReadRefillsTheListsOfPresentGroupsAndKeepsAbsentGroups)
{
    TMDFe primeiro;
    PreencherMDFeRodo(primeiro);
    TMDFe m;
    Ler(m, Escrever(primeiro));
    ASSERT_EQ(m.infDoc.infMunDescarga[0].infCTe.Count(), 2);
    Ler(m, Documento("<infDoc><infMunDescarga><cMunDescarga>3304557</cMunDescarga></infMunDescarga></infDoc>"
                     "<infModal><rodo><placa>X</placa></rodo></infModal>"));
    EXPECT_EQ(m.infDoc.infMunDescarga[0].infCTe.Count(), 0) << "emptied and refilled";
    EXPECT_EQ(m.rodo.veicReboque.Count(), 0) << "rodo is there: its trailers are emptied";
    EXPECT_EQ(m.rodo.infANTT.infPag.Count(), 2) << "infANTT is not: its payments stay";
    EXPECT_EQ(m.prodPred.xProd, "PECAS AUTOMOTIVAS") << "prodPred is absent from the second document";
    EXPECT_EQ(m.infRespTec.CNPJ, kCNPJEmitente);
}

// --- Failures --------------------------------------------------------------------------------------------

TEST(MDFeXmlReaderFalhas, EachFailureRaisesItsMessage)
{
    struct TCaso {
        const char* nome;
        std::string xml;
        const char* mensagem;  // "" when any message of the layer is right
    };
    const TCaso casos[] = {
        {"empty text", "", "Arquivo xml da MDFe não carregado."},
        {"procMDFe is no wrapper", "<procMDFe>" + Documento("") + "</procMDFe>", "Arquivo xml incorreto."},
        {"no infMDFe", "<MDFe><ide/></MDFe>", "Arquivo xml incorreto."},
        {"no Id", "<MDFe><infMDFe versao=\"3.00\"/></MDFe>", "Não encontrei o atributo: Id"},
        {"no versao", "<MDFe><infMDFe Id=\"MDFe1\"/></MDFe>", "Não encontrei o atributo: versao"},
        {"versao not a number", "<MDFe><infMDFe Id=\"MDFe1\" versao=\"tres\"/></MDFe>", ""},
        {"protocol tpAmb 3",
         "<mdfeProc><protMDFe><infProt><tpAmb>3</tpAmb></infProt></protMDFe></mdfeProc>",
         "Valor string inválido para TREVuTipoAmbiente: 3"},
        {"protocol tpAmb empty", "<mdfeProc><protMDFe><infProt/></protMDFe></mdfeProc>",
         "Valor string inválido para TREVuTipoAmbiente: "},
        {"nNF not a number",
         Documento("<infDoc><infMunDescarga><infNF><nNF>12A</nNF></infNF></infMunDescarga></infDoc>"), ""},
        {"not well-formed", "<MDFe><infMDFe>", ""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TMDFe m;
        TMDFeXmlReader r(&m);
        r.Arquivo = caso.xml;
        try {
            r.LerXml();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            if (*caso.mensagem) {
                EXPECT_EQ(e.Message(), caso.mensagem);
            }
        }
    }
    TMDFeXmlReader semModelo(nullptr);
    semModelo.Arquivo = Documento("");
    try {
        semModelo.LerXml();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Destino não informado, informe a classe [TMDFe] de destino.");
    }
    // A failure keeps what was read before it.
    TMDFe m;
    TMDFeXmlReader r(&m);
    r.Arquivo = Documento("<emit><xNome>LIDO</xNome></emit><infDoc><infMunDescarga><infNF><nNF/></infNF></infMunDescarga></infDoc>");
    EXPECT_THROW(r.LerXml(), EConvertError);
    EXPECT_EQ(m.emit.xNome, "LIDO");
}

}  // namespace mdfe_xml_reader_teste
