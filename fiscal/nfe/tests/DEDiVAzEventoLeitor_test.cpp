// The event batch read from saved event documents, INI and JSON descriptions: the same events
// described three ways give the same batch, and each reader's own rules and messages.
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/nfe/tests/EventoNFeFixtures.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace divaz_evento_leitor_teste {

using namespace evento_teste;
using enum TREVuTipoEvento;

namespace {

const std::string kChave = Chave();

// The batch as the writer writes it (the readers' common ground).
std::string Escrito(TEventoNFe& lote)
{
    lote.Versao = "1.00";
    lote.idLote = 15;
    lote.GerarXml();
    return lote.XmlEnvio;
}

// A correction letter and an extension request of two items, each saved as its own document.
std::vector<std::string> DocumentosSalvos()
{
    std::vector<std::string> docs;
    for (int i = 0; i < 2; ++i) {
        TEventoNFe lote;
        TInfEvento& ev = NovoEvento(lote, i == 0 ? teCCe : tePedProrrog1).InfEvento;
        ev.tpAmb = TREVuTipoAmbiente::taProducao;
        ev.SetcOrgao(35);
        ev.nSeqEvento = i == 0 ? 2 : 1;
        if (i == 0) {
            ev.detEvento.xCorrecao = "Peso bruto correto: 12,5 kg";
            ev.detEvento.SetxCondUso({});
        } else {
            ev.detEvento.nProt = "135260000000001";
            for (int n : {1, 3}) {
                TitemPedidoCollectionItem& item = ev.detEvento.itemPedido.New();
                item.numItem = n;
                item.qtdeItem = Currency::FromScaled(15, 1);
            }
        }
        Escrito(lote);
        docs.push_back(lote.XmlEnvio);
    }
    return docs;
}

const std::string kIni = "[EVENTO]\nidLote=15\n[CCE]\nidLote=99\n"
                         "[EVENTO001]\ncOrgao=35\nCNPJ=12345678000195\nchNFe=" + kChave +
                         "\ndhEvento=15/12/2026 10:30:00\ntpEvento=110110\nnSeqEvento=2\n"
                         "xCorrecao=Peso bruto correto: 12,5 kg\n"
                         "[EVENTO002]\ncOrgao=35\nCNPJ=12345678000195\nchNFe=" + kChave +
                         "\ndhEvento=15-12-2026 10:30:00\ntpEvento=111500\nnProt=135260000000001\n"
                         "[itemPedido001]\nnumItem=1\nqtdeItem=1,5\n[itemPedido002]\nnumItem=3\nqtdeItem=1.5\n";

const std::string kJson = R"({"envEvento": {"idLote": "15", "evento": [
  {"versao": "0.99", "infEvento": {"cOrgao": 35, "CNPJ": "12345678000195", "chNFe": ")" + kChave + R"(",
   "dhEvento": "2026-12-15T10:30:00-03:00", "tpEvento": "110110", "nSeqEvento": "2",
   "detEvento": {"versao": "1.00", "xCorrecao": "Peso bruto correto: 12,5 kg"}}},
  {"versao": "1.00", "infEvento": {"cOrgao": 35, "CNPJ": "12345678000195", "chNFe": ")" + kChave + R"(",
   "dhEvento": "2026-12-15T10:30:00-03:00", "tpEvento": "111500",
   "detEvento": {"nProt": "135260000000001", "itemPedido": [{"numItem": 1, "qtdeItem": 1.5},
                                                            {"numItem": 3, "qtdeItem": "1,5"}]}}},
  "not an event"]}})";

TEST(TEventoNFeLeitores, TheSameEventsReadFromXmlIniAndJsonGiveTheSameBatch)
{
    TEventoNFe xml;
    for (const std::string& doc : DocumentosSalvos()) ASSERT_TRUE(xml.LerXMLFromString(doc));
    TEventoNFe ini;
    ASSERT_TRUE(ini.LerFromIni(kIni));
    EXPECT_EQ(ini.idLote, 15) << "EVENTO wins over CCE";
    TEventoNFe json;
    ASSERT_TRUE(json.LerFromJSON(kJson));
    EXPECT_EQ(json.Versao, "1.00") << "the last element's versao";
    EXPECT_EQ(json.idLote, 15);

    ASSERT_EQ(ini.Evento.Count(), 2);
    ASSERT_EQ(json.Evento.Count(), 2);
    for (TEventoNFe* lote : {&ini, &json})
        for (int i : {0, 1}) EXPECT_EQ(lote->Evento[1].InfEvento.detEvento.itemPedido[i].qtdeItem, Currency::FromScaled(15, 1));
    const std::string esperado = Escrito(xml);
    EXPECT_EQ(Escrito(ini), esperado);
    EXPECT_EQ(Escrito(json), esperado);
}

TEST(TEventoNFeLeitores, IniRules)
{
    TEventoNFe lote;
    // idLote from CCE alone; an EVENTO001 without chNFe ends the list at once.
    ASSERT_TRUE(lote.LerFromIni("[CCE]\nidLote=9\n[EVENTO001]\ncOrgao=35\n"));
    EXPECT_EQ(lote.idLote, 9);
    EXPECT_EQ(lote.Evento.Count(), 0);

    // With CCe every event is a correction letter; a failed delivery without cOrgaoAutor gets 92.
    ASSERT_TRUE(lote.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110192\n", true));
    EXPECT_EQ(lote.Evento[0].InfEvento.tpEvento, teCCe);
    ASSERT_TRUE(lote.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110192\nlatGPS=-23,5505\n"));
    const TDetEvento& d = lote.Evento[0].InfEvento.detEvento;
    EXPECT_EQ(lote.Evento[0].InfEvento.tpEvento, teInsucessoEntregaNFe);
    EXPECT_EQ(d.cOrgaoAutor, 92);
    EXPECT_EQ(d.nTentativa, 1);
    EXPECT_DOUBLE_EQ(d.latGPS, -23.5505);

    // Two tax-reform events of one kind both read their items from section 001.
    ASSERT_TRUE(lote.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=211150\n[EVENTO002]\nchNFe=" + kChave +
                                "\ntpEvento=211150\nnSeqEvento=2\n[gCredito001]\nnItem=4\nvCredIBS=1.234,56\n"));
    ASSERT_EQ(lote.Evento.Count(), 2);
    for (int i : {0, 1}) {
        ASSERT_EQ(lote.Evento[i].InfEvento.detEvento.gCredito.Count(), 1) << i;
        EXPECT_EQ(lote.Evento[i].InfEvento.detEvento.gCredito[0].nItem, 4);
        EXPECT_DOUBLE_EQ(lote.Evento[i].InfEvento.detEvento.gCredito[0].vCredIBS, 1234.56);
    }

    // A successor's acceptance without indAceitacao raises; the events read before stay.
    EXPECT_ANY_THROW(lote.LerFromIni("[EVENTO001]\nchNFe=" + kChave + "\ntpEvento=110110\n[EVENTO002]\nchNFe=" +
                                     kChave + "\ntpEvento=212110\n"));
    EXPECT_EQ(lote.Evento.Count(), 2);

    for (const auto& [texto, mensagem] :
         {std::pair<std::string, std::string>{"<evento/>", "String INI informada não é válida."},
          {"/nonexistent/eventos.ini", "Arquivo: /nonexistent/eventos.ini não encontrado."}}) {
        try {
            lote.LerFromIni(texto);
            ADD_FAILURE() << texto;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), mensagem);
        }
    }
}

TEST(TEventoNFeLeitores, JsonRulesAndMessages)
{
    TEventoNFe lote;
    const std::string epec = R"({"envEvento": {"evento": [{"infEvento": {"chNFe": ")" + kChave +
                             R"(", "tpEvento": "110140", "detEvento": {"vNF": "%s", "vICMS": "%s",
                             "dest": {"UF": "SP", "vNF": "99.00", "vICMS": "9.00", "vST": "1.00"}}}}]}})";
    const auto comValores = [&](const char* vNF, const char* vICMS) {
        std::string s = epec;
        s.replace(s.find("%s"), 2, vNF);
        s.replace(s.find("%s"), 2, vICMS);
        return s;
    };
    ASSERT_TRUE(lote.LerFromJSON(comValores("150.50", "18")));
    EXPECT_EQ(lote.Evento[0].InfEvento.detEvento.vNF, Currency::FromScaled(15050, 2)) << "the top level wins";
    EXPECT_EQ(lote.Evento[0].InfEvento.detEvento.vST, Currency());
    ASSERT_TRUE(lote.LerFromJSON(comValores("0", "0")));
    EXPECT_EQ(lote.Evento[0].InfEvento.detEvento.vNF, Currency(99));
    EXPECT_EQ(lote.Evento[0].InfEvento.detEvento.vST, Currency(1));

    ASSERT_TRUE(lote.LerFromJSON(R"({"envEvento": {"evento": [{"infEvento": {"chNFe": ")" + kChave +
                                 R"(", "tpEvento": "110192", "detEvento": {"verAplic": "1"}}}]}})"));
    EXPECT_EQ(lote.Evento[0].InfEvento.detEvento.cOrgaoAutor, 0) << "no default from JSON";
    EXPECT_EQ(lote.Evento[0].InfEvento.nSeqEvento, 1);
    EXPECT_EQ(lote.Evento[0].InfEvento.versaoEvento, "1.00");

    const struct {
        std::string texto, mensagem;
    } erros[] = {
        {"envEvento", "String JSON informada não é válida"},
        {"{\"envEvento\": ", "String JSON informada não é válida"},
        {"{\"envEvento\": [}", "Objeto JSON incorreto ou inválido"},
        {"[1, 2]", "Objeto JSON incorreto ou inválido"},
        {"{\"outro\": {}}", "Objeto JSON incorreto. Chave \"envEvento\" não encontrada"},
        {"{\"envEvento\": {\"evento\": {}}}", "Objeto JSON incorreto. Chave \"evento\" não encontrada"},
    };
    for (const auto& e : erros) {
        try {
            lote.LerFromJSON(e.texto);
            ADD_FAILURE() << e.texto;
        } catch (const Exception& ex) {
            EXPECT_EQ(std::string(ex.what()), e.mensagem) << e.texto;
        }
        EXPECT_EQ(lote.Evento.Count(), 1) << "the list is left as it was: " << e.texto;
    }
}

} // namespace

}  // namespace divaz_evento_leitor_teste
