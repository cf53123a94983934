// The detEvento of the fifteen IBS/CBS tax-reform events, element by element: the author group
// they share (none in the generic cancellation), the item lists with nItem and their stock groups,
// the presumed-credit groups written only when coded, the referenced document always written, the
// supplier's loss with its taxes twice, the acceptance indicators, and the item-count alert.
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/nfe/tests/EventoNFeFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace env_evento_reforma_teste {

using namespace evento_teste;
using enum TREVuTipoEvento;

namespace {

struct TReformaCaso {
    const char* nome;
    TREVuTipoEvento tipo;
    std::function<void(TDetEvento&)> preencher;
    std::string esperado;  // the whole detEvento after the author group
};

void PrintTo(const TReformaCaso& c, std::ostream* os)
{
    *os << c.nome;
}

template <class Lista>
auto& Item(Lista& lista, int nItem)
{
    auto& item = lista.New();
    item.nItem = nItem;
    return item;
}

const TReformaCaso kReforma[] = {
    {"generic_cancellation_has_no_author_type", teCancGenerico,
     [](TDetEvento& d) {
         d.tpEventoAut = "211110";
         d.nProtEvento = "891260000000099";
     },
     "<tpEventoAut>211110</tpEventoAut><nProtEvento>891260000000099</nProtEvento>"},
    {"full_payment_for_presumed_credit", tePagIntegLibCredPresAdq, [](TDetEvento&) {},
     "<indQuitacao>1</indQuitacao>"},
    {"free_trade_zone_import_as_gConsumo", teImporALCZFM,
     [](TDetEvento& d) {
         auto& i = Item(d.gConsumoZFM, 1);
         i.vIBS = 10.5;
         i.vCBS = 20.25;
         i.gControleEstoque.qtde = 3.5;
         i.gControleEstoque.unidade = "UN";
     },
     "<gConsumo nItem=\"1\"><vIBS>10.50</vIBS><vCBS>20.25</vCBS><gControleEstoque><qtde>3.5000</qtde>"
     "<unidade>UN</unidade></gControleEstoque></gConsumo>"},
    {"supplier_loss_writes_its_taxes_twice", tePerecPerdaRouboFurtoTranspContratFornec,
     [](TDetEvento& d) {
         auto& i = Item(d.gPerecimentoForn, 2);
         i.vIBS = 1.111;
         i.vCBS = 2.226;
         i.gControleEstoque.qPerecimento = 1.23456;
         i.gControleEstoque.uPerecimento = "KG";
         i.gControleEstoque.vIBS = 0.5;
         i.gControleEstoque.vCBS = 0.75;
     },
     "<gPerecimento nItem=\"2\"><vIBS>1.11</vIBS><vCBS>2.23</vCBS><gControleEstoque><qPerecimento>1.2346"
     "</qPerecimento><uPerecimento>KG</uPerecimento><vIBS>0.50</vIBS><vCBS>0.75</vCBS></gControleEstoque>"
     "</gPerecimento>"},
    {"supply_not_made", teFornecNaoRealizPagAntec,
     [](TDetEvento& d) {
         auto& i = Item(d.gItemNaoFornecido, 3);
         i.vIBS = 4;
         i.vCBS = 5;
         i.gControleEstoque.qNaoFornecida = 2;
         i.gControleEstoque.uNaoFornecida = "CX";
     },
     "<gItemNaoFornecido nItem=\"3\"><vIBS>4.00</vIBS><vCBS>5.00</vCBS><gControleEstoque><qNaoFornecida>2.0000"
     "</qNaoFornecida><uNaoFornecida>CX</uNaoFornecida></gControleEstoque></gItemNaoFornecido>"},
    {"presumed_credit_only_coded_groups", teSolicApropCredPres,
     [](TDetEvento& d) {
         auto& so = Item(d.gCredPres, 1);
         so.vBC = 200;
         so.gIBS.pCredPres = 9;  // no code: not written
         so.gCBS.cCredPres = TcCredPres::cp01;
         so.gCBS.pCredPres = 1.5;
         so.gCBS.vCredPres = 3;
         auto& ambos = Item(d.gCredPres, 2);
         ambos.vBC = 100;
         ambos.gIBS.cCredPres = TcCredPres::cp13;
         ambos.gIBS.pCredPres = 0.1;
         ambos.gIBS.vCredPres = 0.1;
         ambos.gCBS.cCredPres = TcCredPres::cp02;
     },
     "<gCredPres nItem=\"1\"><vBC>200.00</vBC><gCBS><cCredPres>01</cCredPres><pCredPres>1.50</pCredPres>"
     "<vCredPres>3.00</vCredPres></gCBS></gCredPres><gCredPres nItem=\"2\"><vBC>100.00</vBC><gIBS><cCredPres>13"
     "</cCredPres><pCredPres>0.10</pCredPres><vCredPres>0.10</vCredPres></gIBS><gCBS><cCredPres>02</cCredPres>"
     "<pCredPres>0.00</pCredPres><vCredPres>0.00</vCredPres></gCBS></gCredPres>"},
    {"personal_consumption_with_and_without_reference", teDestItemConsPessoal,
     [](TDetEvento& d) {
         auto& vazio = Item(d.gConsumo, 4);
         vazio.vIBS = 1;
         vazio.vCBS = 2;
         vazio.gControleEstoque.qConsumo = 1;
         vazio.gControleEstoque.uConsumo = "UN";
         auto& ref = Item(d.gConsumo, 5);
         ref.gControleEstoque.uConsumo = "PC";
         ref.DFeReferenciado.chaveAcesso = Chave();
         ref.DFeReferenciado.nItem = 7;
     },
     "<gConsumo nItem=\"4\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque><qConsumo>1.0000</qConsumo>"
     "<uConsumo>UN</uConsumo></gControleEstoque><DFeReferenciado><chaveAcesso/><nItem>0</nItem></DFeReferenciado>"
     "</gConsumo><gConsumo nItem=\"5\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque><qConsumo>0.0000"
     "</qConsumo><uConsumo>PC</uConsumo></gControleEstoque><DFeReferenciado><chaveAcesso>" + Chave() +
     "</chaveAcesso><nItem>7</nItem></DFeReferenciado></gConsumo>"},
    {"acquirer_loss", tePerecPerdaRouboFurtoTranspContratAqu,
     [](TDetEvento& d) {
         auto& i = Item(d.gPerecimento, 5);
         i.vIBS = 6;
         i.vCBS = 7;
         i.gControleEstoque.qPerecimento = 8;
         i.gControleEstoque.uPerecimento = "LT";
     },
     "<gPerecimento nItem=\"5\"><vIBS>6.00</vIBS><vCBS>7.00</vCBS><gControleEstoque><qPerecimento>8.0000"
     "</qPerecimento><uPerecimento>LT</uPerecimento></gControleEstoque></gPerecimento>"},
    {"debit_accepted", teAceiteDebitoApuracaoNotaCredito,
     [](TDetEvento& d) { d.indAceitacao = TIndAceitacao::iaAceite; }, "<indAceitacao>1</indAceitacao>"},
    {"debit_not_accepted", teAceiteDebitoApuracaoNotaCredito, [](TDetEvento&) {}, "<indAceitacao>0</indAceitacao>"},
    {"immobilisation_item_zero", teImobilizacaoItem,
     [](TDetEvento& d) {
         auto& i = Item(d.gImobilizacao, 0);
         i.gControleEstoque.qImobilizado = 1;
         i.gControleEstoque.uImobilizado = "UN";
     },
     "<gImobilizacao nItem=\"0\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque><qImobilizado>1.0000"
     "</qImobilizado><uImobilizado>UN</uImobilizado></gControleEstoque></gImobilizacao>"},
    {"fuel_credit", teSolicApropCredCombustivel,
     [](TDetEvento& d) {
         auto& i = Item(d.gConsumoComb, 6);
         i.vIBS = 9.99;
         i.vCBS = 0.01;
         i.gControleEstoque.qComb = 1000.5;
         i.gControleEstoque.uComb = "L";
     },
     "<gConsumoComb nItem=\"6\"><vIBS>9.99</vIBS><vCBS>0.01</vCBS><gControleEstoque><qComb>1000.5000</qComb>"
     "<uComb>L</uComb></gControleEstoque></gConsumoComb>"},
    {"goods_and_services_credit", teSolicApropCredBensServicos,
     [](TDetEvento& d) {
         auto& i = Item(d.gCredito, 8);
         i.vCredIBS = 7.7;
         i.vCredCBS = 8.8;
     },
     "<gCredito nItem=\"8\"><vCredIBS>7.70</vCredIBS><vCredCBS>8.80</vCredCBS></gCredito>"},
    {"ibs_transfer_accepted", teManifPedTransfCredIBSSucessao,
     [](TDetEvento& d) { d.indAceitacao = TIndAceitacao::iaAceite; }, "<indAceitacao>1</indAceitacao>"},
    {"cbs_transfer_accepted", teManifPedTransfCredCBSSucessao,
     [](TDetEvento& d) { d.indAceitacao = TIndAceitacao::iaAceite; }, "<indAceitacao>1</indAceitacao>"},
    {"cbs_transfer_refused", teManifPedTransfCredCBSSucessao, [](TDetEvento&) {}, "<indAceitacao>0</indAceitacao>"},
    {"delivery_forecast", teAtualizacaoDataPrevisaoEntrega,
     [](TDetEvento& d) { d.dPrevEntrega = EncodeDate(2026, 12, 20); }, "<dPrevEntrega>2026-12-20</dPrevEntrega>"},
    {"delivery_forecast_without_date", teAtualizacaoDataPrevisaoEntrega, [](TDetEvento&) {}, "<dPrevEntrega/>"},
};

class TEventoNFeReforma : public ::testing::TestWithParam<TReformaCaso> {};

TEST_P(TEventoNFeReforma, DetailElementByElement)
{
    const TReformaCaso& c = GetParam();
    TEventoNFe lote;
    PrepararLote(lote);
    TInfEventoCollectionItem& item = NovoEvento(lote, c.tipo);
    TDetEvento& d = item.InfEvento.detEvento;
    d.cOrgaoAutor = 35;
    d.tpAutor = TdfeTipoAutor::taEmpresaSucessora;
    d.verAplic = "Quelvar 1.0";
    c.preencher(d);
    ASSERT_TRUE(lote.GerarXml());

    const std::string autor = c.tipo == teCancGenerico
                                  ? "<cOrgaoAutor>35</cOrgaoAutor><verAplic>Quelvar 1.0</verAplic>"
                                  : "<cOrgaoAutor>35</cOrgaoAutor><tpAutor>8</tpAutor><verAplic>Quelvar 1.0</verAplic>";
    EXPECT_EQ(DetEvento(lote),
              "<detEvento versao=\"1.00\"><descEvento>" + item.InfEvento.DescEvento() + "</descEvento>" + autor +
                  c.esperado + "</detEvento>");
}

INSTANTIATE_TEST_SUITE_P(Rows, TEventoNFeReforma, ::testing::ValuesIn(kReforma),
                         [](const auto& info) { return std::string(info.param.nome); });

// Descriptions longer than the layout's 60 characters go out whole and are only noted.
TEST(TEventoNFeReformaAlertas, LongDescriptionAndTooManyItemsAreNotedAndWritten)
{
    TEventoNFe lote;
    PrepararLote(lote);
    TDetEvento& d = NovoEvento(lote, teSolicApropCredBensServicos).InfEvento.detEvento;
    for (int i = 1; i <= 991; ++i) Item(d.gCredito, i);
    lote.GerarXml();
    const xml::TXmlNode det = lote.Document().Root().FindPath("evento/infEvento/detEvento");
    EXPECT_EQ(det.Children("gCredito").size(), 991u);
    EXPECT_EQ(det.FindChild("descEvento").Text(),
              "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente");
    const std::string alertas = Alertas(lote);
    EXPECT_NE(alertas.find("ID:/gCredito() - Número de ocorrências maior que o máximo permitido - Máximo 990."),
              std::string::npos)
        << alertas;
    EXPECT_NE(alertas.find("ID:HP19/descEvento(Descrição do evento) - Tamanho maior que o máximo permitido"),
              std::string::npos)
        << alertas;
}

}  // namespace

}  // namespace env_evento_reforma_teste
