// The event reply reader: the authority's answer with one or two results, the processed event with
// its event named eventoCTe or evento, the details of each type among the direct children of its
// group, the payment's attributes, the signature, and the texts it refuses.
#include "fiscal/cte/eventos/REVuCTeRetEnvEvento.h"

#include "fiscal/cte/eventos/REVuCTeEnvEvento.h"
#include "fiscal/cte/tests/CTeEventoFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace cte_ret_evento_teste {

using namespace cte;
using namespace cte_evento_teste;
using T = TREVuTipoEvento;

namespace {

const std::string kNs = " xmlns=\"http://www.portalfiscal.inf.br/cte\"";

std::string Resposta(int cStat, const std::string& nProt, const std::string& chave)
{
    return "<infEvento Id=\"ID" + nProt + "\"><tpAmb>2</tpAmb><verAplic>SP-CTe-1.0</verAplic><cOrgao>35</cOrgao>"
           "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Motivo " + std::to_string(cStat) +
           "</xMotivo><chCTe>" + chave + "</chCTe><tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento>"
           "<nSeqEvento>1</nSeqEvento><CNPJDest>34028316000103</CNPJDest>"
           "<dhRegEvento>2025-06-10T10:31:05-03:00</dhRegEvento><nProt>" + nProt + "</nProt></infEvento>";
}

// A bare event of `tpEvento` whose detail group `grupo` holds `detalhe`.
std::string Evento(const std::string& raiz, const std::string& tpEvento, const std::string& detalhe)
{
    return "<" + raiz + kNs + " versao=\"4.00\"><infEvento Id=\"ID" + tpEvento + ChaveCTe() +
           "001\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chCTe>" + ChaveCTe() +
           "</chCTe><dhEvento>2025-06-10T10:30:00-03:00</dhEvento><tpEvento>" + tpEvento +
           "</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\">" + detalhe +
           "</detEvento></infEvento>"
           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#ID1\">"
           "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
           "<KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature></" +
           raiz + ">";
}

// `texto` with its first `de` replaced by `para`.
std::string Trocar(std::string texto, const std::string& de, const std::string& para)
{
    return texto.replace(texto.find(de), de.size(), para);
}

}  // namespace

TEST(CTeRetEventoLeitor, AnAnswerWithTwoResultsGivesTwoItemsAndTheSecondsStatusOnTheReader)
{
    TRetEventoCTe r;
    r.XmlRetorno = "<retEventoCTe" + kNs + " versao=\"4.00\">" + Resposta(135, kProtocolo, ChaveCTe()) +
                   Resposta(573, kProtocolo2, ChaveCTe()) + "</retEventoCTe>";
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.retEvento.Count(), 2);
    const TRetInfEvento& a = r.retEvento[0].RetInfEvento;
    EXPECT_EQ(a.Id, std::string("ID") + kProtocolo);
    EXPECT_EQ(a.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(a.verAplic, "SP-CTe-1.0");
    EXPECT_EQ(a.cOrgao, 35);
    EXPECT_EQ(a.cStat, 135);
    EXPECT_EQ(a.xMotivo, "Motivo 135");
    EXPECT_EQ(a.chCTe, ChaveCTe());
    EXPECT_EQ(a.tpEvento, T::teCancelamento);
    EXPECT_EQ(a.xEvento, "Cancelamento");
    EXPECT_EQ(a.nSeqEvento, 1);
    EXPECT_EQ(a.CNPJDest, "34028316000103");
    EXPECT_EQ(a.dhRegEvento, EncodeDateTime(2025, 6, 10, 10, 31, 5, 0)) << "the wall time, the offset dropped";
    EXPECT_EQ(a.nProt, kProtocolo);
    EXPECT_EQ(a.XML.rfind("<infEvento", 0), 0u);
    EXPECT_NE(a.XML.find(kProtocolo), std::string::npos);
    EXPECT_EQ(a.XML.find(kProtocolo2), std::string::npos) << "each item keeps its own answer";
    EXPECT_EQ(r.retEvento[1].RetInfEvento.cStat, 573);
    EXPECT_EQ(r.cStat, 573);
    EXPECT_EQ(r.xMotivo, "Motivo 573");
    EXPECT_EQ(r.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.InfEvento.chCTe, "") << "an answer alone holds no event";
}

TEST(CTeRetEventoLeitor, AProcessedEventIsReadWhetherItsEventIsNamedEventoCTeOrEvento)
{
    for (const char* nome : {"eventoCTe", "evento"}) {
        SCOPED_TRACE(nome);
        TRetEventoCTe r;
        r.XmlRetorno = "<procEventoCTe" + kNs + " versao=\"4.00\">" +
                       Evento(nome, "110111", "<evCancCTe><descEvento>Cancelamento</descEvento><nProt>" +
                                                  std::string(kProtocolo) + "</nProt><xJust>Erro na digitacao"
                                                  "</xJust></evCancCTe>") +
                       "<retEventoCTe versao=\"4.00\">" + Resposta(135, kProtocolo2, ChaveCTe()) +
                       "</retEventoCTe></procEventoCTe>";
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.versao, "4.00");
        const TInfEvento& ev = r.InfEvento;
        EXPECT_EQ(ev.Id, "ID110111" + ChaveCTe() + "001");
        EXPECT_EQ(ev.tpAmb, TREVuTipoAmbiente::taHomologacao);
        EXPECT_EQ(ev.cOrgao(), 35);
        EXPECT_EQ(ev.CNPJ, "11222333000181");
        EXPECT_EQ(ev.chCTe, ChaveCTe());
        EXPECT_EQ(ev.dhEvento, EncodeDateTime(2025, 6, 10, 10, 30, 0, 0));
        EXPECT_EQ(ev.tpEvento, T::teCancelamento);
        EXPECT_EQ(ev.nSeqEvento, 1);
        EXPECT_EQ(ev.versaoEvento, "4.00");
        EXPECT_EQ(ev.detEvento.descEvento, "Cancelamento");
        EXPECT_EQ(ev.detEvento.nProt, kProtocolo);
        EXPECT_EQ(ev.detEvento.xJust, "Erro na digitacao");
        EXPECT_EQ(r.signature.URI, "#ID1");
        EXPECT_EQ(r.signature.DigestValue, "ZGln");
        EXPECT_EQ(r.signature.SignatureValue, "c2ln");
        EXPECT_EQ(r.signature.X509Certificate, "Y2VydA==");
        ASSERT_EQ(r.retEvento.Count(), 1);
        EXPECT_EQ(r.retEvento[0].RetInfEvento.nProt, kProtocolo2);
        EXPECT_EQ(r.cStat, 135);
    }
}

TEST(CTeRetEventoLeitor, TheDetailsOfEachTypeAreReadFromTheDirectChildrenOfItsGroup)
{
    const std::string chave1 = cte_teste::ChaveNFe(1), chave2 = cte_teste::ChaveNFe(2), chave3 = cte_teste::ChaveNFe(3);
    struct TCaso {
        const char* nome;
        const char* tpEvento;
        std::string detalhe;
        void (*conferir)(const TDetEvento&, const std::string&);
    };
    const TCaso casos[] = {
        {"three delivered keys", "110180",
         "<evCECTe><descEvento>Comprovante de Entrega do CT-e</descEvento><nProt>135250000012345</nProt>"
         "<dhEntrega>2025-06-10T09:15:00-03:00</dhEntrega><nDoc>12345678909</nDoc><xNome>RECEBEDOR</xNome>"
         "<latitude>-23.550520</latitude><longitude>-46.633308</longitude><hashEntrega>" + std::string(kHash) +
             "</hashEntrega><dhHashEntrega>2025-06-10T09:16:00-03:00</dhHashEntrega><infEntrega><chNFe>" + chave1 +
             "</chNFe></infEntrega><infEntrega><chNFe>" + chave2 + "</chNFe></infEntrega><infEntrega><chNFe>" +
             chave3 + "</chNFe></infEntrega></evCECTe>",
         [](const TDetEvento& d, const std::string& chaves) {
             ASSERT_EQ(d.infEntrega.Count(), 3);
             EXPECT_EQ(d.infEntrega[0].chNFe + d.infEntrega[1].chNFe + d.infEntrega[2].chNFe, chaves);
             EXPECT_EQ(d.dhEntrega, EncodeDateTime(2025, 6, 10, 9, 15, 0, 0));
             EXPECT_EQ(d.dhHashEntrega, EncodeDateTime(2025, 6, 10, 9, 16, 0, 0));
             EXPECT_DOUBLE_EQ(d.latitude, -23.55052);
             EXPECT_DOUBLE_EQ(d.longitude, -46.633308);
             EXPECT_EQ(d.hashEntrega, kHash);
             EXPECT_EQ(d.nDoc, "12345678909");
             EXPECT_EQ(d.xNome, "RECEBEDOR");
         }},
        {"two corrections", "110110",
         "<evCCeCTe><descEvento>Carta de Correcao</descEvento><infCorrecao><grupoAlterado>ide</grupoAlterado>"
         "<campoAlterado>natOp</campoAlterado><valorAlterado>FRETE</valorAlterado></infCorrecao><infCorrecao>"
         "<grupoAlterado>infQ</grupoAlterado><campoAlterado>qCarga</campoAlterado><valorAlterado>12.5"
         "</valorAlterado><nroItemAlterado>02</nroItemAlterado></infCorrecao><xCondUso>texto</xCondUso></evCCeCTe>",
         [](const TDetEvento& d, const std::string&) {
             ASSERT_EQ(d.infCorrecao.Count(), 2);
             EXPECT_EQ(d.infCorrecao[0].campoAlterado, "natOp");
             EXPECT_EQ(d.infCorrecao[0].nroItemAlterado, 0);
             EXPECT_EQ(d.infCorrecao[1].grupoAlterado, "infQ");
             EXPECT_EQ(d.infCorrecao[1].valorAlterado, "12.5");
             EXPECT_EQ(d.infCorrecao[1].nroItemAlterado, 2);
             EXPECT_EQ(d.xCondUso(), "") << "the condition of use is not read";
         }},
        {"payment from its attributes", "110300",
         "<evVincPgto><descEvento>Vinculacao do Pagamento</descEvento><nProt>135250000012345</nProt>"
         "<pgto nPag=\"3\" idTransacao=\"E99\"><tpMeioPgto>17</tpMeioPgto><CNPJReceb>11222333000181</CNPJReceb>"
         "<CNPJBasePSP>60746948</CNPJBasePSP></pgto></evVincPgto>",
         [](const TDetEvento& d, const std::string&) {
             EXPECT_EQ(d.pgto.nPag, 3);
             EXPECT_EQ(d.pgto.idTransacao, "E99");
             EXPECT_EQ(d.pgto.tpMeioPgto, "17");
             EXPECT_EQ(d.pgto.CNPJReceb, "11222333000181");
             EXPECT_EQ(d.pgto.CNPJBasePSP, "60746948");
             EXPECT_EQ(d.nProt, "135250000012345");
         }},
        {"EPEC: the taker inside toma4 is not a direct child", "110113",
         "<evEPECCTe><descEvento>EPEC</descEvento><xJust>Sistema indisponivel</xJust><vICMS>12.50</vICMS>"
         "<vICMSST>1,25</vICMSST><vTPrest>100.00</vTPrest><vCarga>1000.00</vCarga><toma4><toma>3</toma>"
         "<UF>RJ</UF><CPF>12345678909</CPF></toma4><modal>02</modal><UFIni>SP</UFIni><UFFim>RJ</UFFim>"
         "<tpCTe>0</tpCTe><dhEmi>2025-06-10T09:15:00-03:00</dhEmi></evEPECCTe>",
         [](const TDetEvento& d, const std::string&) {
             EXPECT_EQ(d.vICMS, Currency::FromDouble(12.5));
             EXPECT_EQ(d.vICMSST, Currency::FromDouble(1.25));
             EXPECT_EQ(d.vCarga, Currency(1000));
             EXPECT_EQ(d.modal, TModal::mdAereo);
             EXPECT_EQ(d.UFIni + d.UFFim, "SPRJ");
             EXPECT_EQ(d.toma, TdcteTomador::tmRemetente);
             EXPECT_EQ(d.UF, "");
             EXPECT_EQ(d.CNPJCPF, "");
             EXPECT_EQ(d.dhEmi.Value(), 0) << "dhEmi is not read";
         }},
        {"disagreement observation written xObs", "610110",
         "<evPrestDesacordo><descEvento>Prestacao do Servico em Desacordo</descEvento><indDesacordoOper>1"
         "</indDesacordoOper><xObs>Servico em desacordo</xObs></evPrestDesacordo>",
         [](const TDetEvento& d, const std::string&) { EXPECT_EQ(d.xOBS, "Servico em desacordo"); }},
        {"GTV with species, sender and recipient", "110170",
         "<evGTV><descEvento>Informacoes da GTV</descEvento><infGTV><nDoc>N1</nDoc><id>I1</id><dEmi>2025-06-09"
         "</dEmi><nDV>7</nDV><qCarga>2.5000</qCarga><infEspecie><tpEspecie>2</tpEspecie><vEspecie>10.00"
         "</vEspecie></infEspecie><infEspecie><tpEspecie>4</tpEspecie></infEspecie><rem><CNPJ>34028316000103"
         "</CNPJ><UF>SP</UF><xNome>REM</xNome></rem><dest><CPF>12345678909</CPF><IE>ISENTO</IE><UF>RJ</UF>"
         "<xNome>DEST</xNome></dest><placa>ABC1D23</placa></infGTV></evGTV>",
         [](const TDetEvento& d, const std::string&) {
             ASSERT_EQ(d.infGTV.Count(), 1);
             const TInfGTVCollectionItem& g = d.infGTV[0];
             EXPECT_EQ(g.nDoc + g.id, "N1I1");
             EXPECT_EQ(g.dEmi, EncodeDate(2025, 6, 9));
             EXPECT_EQ(g.nDV, 7);
             EXPECT_EQ(g.qCarga, Currency::FromDouble(2.5));
             ASSERT_EQ(g.infEspecie.Count(), 2);
             EXPECT_EQ(g.infEspecie[0].tpEspecie, TEspecie::teCheque);
             EXPECT_EQ(g.infEspecie[0].vEspecie, Currency(10));
             EXPECT_EQ(g.infEspecie[1].tpEspecie, TEspecie::teOutros);
             EXPECT_EQ(g.rem.CNPJCPF + g.rem.UF + g.rem.xNome, "34028316000103SPREM");
             EXPECT_EQ(g.dest.CNPJCPF + g.dest.IE + g.dest.UF, "12345678909ISENTORJ");
             EXPECT_EQ(g.placa, "ABC1D23");
         }},
        {"failure reason and attempt", "110190",
         "<evIECTe><descEvento>Insucesso na Entrega do CT-e</descEvento><nProt>135250000012345</nProt>"
         "<dhTentativaEntrega>2025-06-10T09:15:00-03:00</dhTentativaEntrega><nTentativa>002</nTentativa>"
         "<tpMotivo>4</tpMotivo><xJustMotivo>Destinatario ausente</xJustMotivo></evIECTe>",
         [](const TDetEvento& d, const std::string&) {
             EXPECT_EQ(d.nTentativa, 2);
             EXPECT_EQ(d.tpMotivo, TtpMotivo::tmOutro);
             EXPECT_EQ(d.xJustMotivo, "Destinatario ausente");
             EXPECT_EQ(d.dhTentativaEntrega, EncodeDateTime(2025, 6, 10, 9, 15, 0, 0));
         }},
        {"a group that is not the type's is not read", "110111",
         "<evCECTe><nProt>135250000012345</nProt></evCECTe>",
         [](const TDetEvento& d, const std::string&) { EXPECT_EQ(d.nProt, ""); }},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetEventoCTe r;
        r.XmlRetorno = Evento("eventoCTe", caso.tpEvento, caso.detalhe);
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.retEvento.Count(), 0);
        caso.conferir(r.InfEvento.detEvento, chave1 + chave2 + chave3);
    }
}

TEST(CTeRetEventoLeitor, TextsItCannotReadAnswerFalseKeepingWhatWasRead)
{
    struct TCaso {
        const char* nome;
        std::string texto;
        bool resultado;
        int respostas;
        std::string chave;  // InfEvento.chCTe afterwards
    };
    const std::string evento = Evento("eventoCTe", "110111", "");
    const std::string respostaRuim = Trocar(Resposta(135, kProtocolo2, "2"), "2025-06-10", "2025-02-31");
    const TCaso casos[] = {
        {"empty", "", false, 0, ""},
        {"not XML", "isto nao e XML", false, 0, ""},
        {"cut short", evento.substr(0, evento.size() - 20), false, 0, ""},
        {"processed without its event", "<procEventoCTe" + kNs + "><retEventoCTe/></procEventoCTe>", false, 0, ""},
        {"another root", "<retConsSitCTe" + kNs + "><cStat>100</cStat></retConsSitCTe>", true, 0, ""},
        {"a bad date in the event keeps what came before it",
         "<procEventoCTe" + kNs + ">" + Trocar(Evento("evento", "110111", ""), "2025-06-10T10:30", "2025-13-40T10:30") +
             "<retEventoCTe>" + Resposta(135, kProtocolo, "1") + "</retEventoCTe></procEventoCTe>",
         false, 0, ChaveCTe()},
        {"an answer with a bad date keeps the first",
         "<retEventoCTe" + kNs + ">" + Resposta(135, kProtocolo, "1") + respostaRuim + "</retEventoCTe>", false, 2, ""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetEventoCTe r;
        r.XmlRetorno = caso.texto;
        EXPECT_EQ(r.LerXml(), caso.resultado);
        EXPECT_EQ(r.retEvento.Count(), caso.respostas);
        EXPECT_EQ(r.InfEvento.chCTe, caso.chave);
    }
    TRetEventoCTe r;
    r.XmlRetorno = "<retEventoCTe" + kNs + ">" + Resposta(135, kProtocolo, "1") + respostaRuim + "</retEventoCTe>";
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(r.retEvento[0].RetInfEvento.nProt, kProtocolo) << "the first answer stays as read";
    EXPECT_EQ(r.cStat, 135);
}

TEST(CTeRetEventoLeitor, AnEventWrittenByTheWriterReadsBackWithItsDetails)
{
    TEventoCTe w;
    w.Versao = "4.00";
    TInfEvento& ev = w.Evento.New().InfEvento;
    PreencherEvento(ev, T::teInsucessoEntregaCTe);
    TDetEvento& d = ev.detEvento;
    d.nProt = kProtocolo;
    d.UF = "SP";
    d.dhTentativaEntrega = EncodeDateTime(2025, 6, 10, 9, 15, 0, 0);
    d.nTentativa = 3;
    d.tpMotivo = TtpMotivo::tmOutro;
    d.xJustMotivo = "Destinatario ausente no endereco";
    d.latitude = -23.5;
    d.longitude = -46.25;
    d.hashTentativaEntrega = kHash;
    d.infEntrega.New().chNFe = cte_teste::ChaveNFe(7);
    w.GerarXml();

    TRetEventoCTe r;
    r.XmlRetorno = w.XmlEnvio;
    ASSERT_TRUE(r.LerXml());
    const TDetEvento& l = r.InfEvento.detEvento;
    EXPECT_EQ(r.InfEvento.Id, ev.Id);
    EXPECT_EQ(r.InfEvento.tpEvento, T::teInsucessoEntregaCTe);
    EXPECT_EQ(r.InfEvento.dhEvento, ev.dhEvento);
    EXPECT_EQ(l.descEvento, "Insucesso na Entrega do CT-e");
    EXPECT_EQ(l.nProt, d.nProt);
    EXPECT_EQ(l.dhTentativaEntrega, d.dhTentativaEntrega);
    EXPECT_EQ(l.nTentativa, 3);
    EXPECT_EQ(l.tpMotivo, TtpMotivo::tmOutro);
    EXPECT_EQ(l.xJustMotivo, d.xJustMotivo);
    EXPECT_DOUBLE_EQ(l.latitude, -23.5);
    EXPECT_DOUBLE_EQ(l.longitude, -46.25);
    EXPECT_EQ(l.hashTentativaEntrega, kHash);
    ASSERT_EQ(l.infEntrega.Count(), 1);
    EXPECT_EQ(l.infEntrega[0].chNFe, cte_teste::ChaveNFe(7));
}

}  // namespace cte_ret_evento_teste
