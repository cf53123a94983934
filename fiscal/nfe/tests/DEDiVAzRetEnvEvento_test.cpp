// The event reader on saved event documents: every group of the detail that the batch writer
// writes comes back into the model, so that writing the read event again gives the same batch.
#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"

#include "fiscal/nfe/tests/EventoNFeFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ret_env_evento_teste {

using namespace evento_teste;
using enum TREVuTipoEvento;

namespace {

struct TLeituraCaso {
    const char* nome;
    TREVuTipoEvento tipo;
    int modelo;
    std::function<void(TDetEvento&)> preencher;
};

void PrintTo(const TLeituraCaso& c, std::ostream* os)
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

void Autor(TDetEvento& d, int orgao = 91)
{
    d.cOrgaoAutor = orgao;
    d.tpAutor = TdfeTipoAutor::taEmpresaDestinataria;
    d.verAplic = "Quelvar 1.0";
}

// Item numbers that do not start at 1 show a reader that numbers the entries by position.
const TLeituraCaso kCasos[] = {
    {"epec_of_an_nfe_with_values_inside_dest", teEPECNFe, 55,
     [](TDetEvento& d) {
         Autor(d, 35);
         d.dhEmi = EncodeDateTime(2026, 12, 15, 10, 0, 0, 0);
         d.tpNF = TTipoNFe::tnSaida;
         d.IE = "123456789012";
         d.dest.UF = "RJ";
         d.dest.CNPJCPF = "11222333000181";
         d.dest.IE = "12345678";
         d.vNF = Currency::FromScaled(15050, 2);
         d.vICMS = Currency(18);
         d.vST = Currency::FromScaled(125, 2);
     }},
    {"epec_of_an_nfce_with_values_in_the_detail", teEPECNFe, 65,
     [](TDetEvento& d) {
         Autor(d, 35);
         d.dhEmi = EncodeDateTime(2026, 12, 15, 10, 0, 0, 0);
         d.tpNF = TTipoNFe::tnSaida;
         d.IE = "123456789012";
         d.dest.UF = "EX";
         d.dest.idEstrangeiro = "AB12345";
         d.vNF = Currency::FromScaled(9999, 2);
         d.vICMS = Currency::FromScaled(1800, 2);
     }},
    {"extension_request_items", tePedProrrog1, 55,
     [](TDetEvento& d) {
         d.nProt = "135260000000001";
         auto& a = d.itemPedido.New();
         a.numItem = 2;
         a.qtdeItem = Currency(10);
         auto& b = d.itemPedido.New();
         b.numItem = 7;
         b.qtdeItem = Currency::FromScaled(25, 1);
     }},
    {"interested_party", teAtorInteressadoNFe, 55,
     [](TDetEvento& d) {
         Autor(d);
         d.autXML.New().CNPJCPF = "12345678909";
         d.tpAutorizacao = TAutorizacao::taPermite;
     }},
    {"reconciliation_payments", teConcFinanceira, 55,
     [](TDetEvento& d) {
         d.verAplic = "Quelvar 1.0";
         TdetPagCollectionItem& cartao = d.detPag.New();
         cartao.indPag = TdfeIndicadorPagamento::ipPrazo;
         cartao.tPag = TdfeFormaPagamento::fpCartaoCredito;
         cartao.xPag = "Cartao da casa";
         cartao.vPag = Currency::FromScaled(9990, 2);
         cartao.dPag = EncodeDate(2026, 12, 15);
         cartao.CNPJPag = "12345678000195";
         cartao.UFPag = "SP";
         cartao.CNPJIF = "11222333000181";
         cartao.tBand = TdfeBandeiraCartao::bcMasterCard;
         cartao.cAut = "A1B2C3";
         cartao.CNPJReceb = "11222333000181";
         cartao.UFReceb = "RJ";
         TdetPagCollectionItem& pix = d.detPag.New();
         pix.tPag = TdfeFormaPagamento::fpPagamentoInstantaneo;
         pix.vPag = Currency(10);
         pix.dPag = EncodeDate(2026, 12, 16);
     }},
    {"delivery_failure", teInsucessoEntregaNFe, 55,
     [](TDetEvento& d) {
         Autor(d, 92);
         d.UF = "SP";
         d.dhTentativaEntrega = EncodeDateTime(2026, 12, 15, 9, 0, 0, 0);
         d.nTentativa = 2;
         d.tpMotivo = TtpMotivo::tmOutro;
         d.xJustMotivo = "Portao fechado e ninguem atendeu";
         d.latGPS = -23.55052;
         d.longGPS = -46.633308;
         d.hashTentativaEntrega = "aGFzaGRhdGVudGF0aXZhZW50cmU=";
         d.dhHashTentativaEntrega = EncodeDateTime(2026, 12, 15, 9, 5, 0, 0);
     }},
    {"generic_cancellation", teCancGenerico, 55,
     [](TDetEvento& d) {
         Autor(d);
         d.tpEventoAut = "211110";
         d.nProtEvento = "891260000000099";
     }},
    {"free_trade_zone_import", teImporALCZFM, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gConsumoZFM, 4);
         i.vIBS = 10.5;
         i.vCBS = 20.25;
         i.gControleEstoque.qtde = 3.5;
         i.gControleEstoque.unidade = "UN";
     }},
    {"supplier_loss_with_taxes_twice", tePerecPerdaRouboFurtoTranspContratFornec, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gPerecimentoForn, 2);
         i.vIBS = 1.11;
         i.vCBS = 2.23;
         i.gControleEstoque.qPerecimento = 1.2346;
         i.gControleEstoque.uPerecimento = "KG";
         i.gControleEstoque.vIBS = 0.5;
         i.gControleEstoque.vCBS = 0.75;
     }},
    {"supply_not_made", teFornecNaoRealizPagAntec, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gItemNaoFornecido, 3);
         i.vIBS = 4;
         i.vCBS = 5;
         i.gControleEstoque.qNaoFornecida = 2;
         i.gControleEstoque.uNaoFornecida = "CX";
     }},
    {"presumed_credit_with_one_share", teSolicApropCredPres, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gCredPres, 1);
         i.vBC = 100;
         i.gIBS.cCredPres = TcCredPres::cp03;
         i.gIBS.pCredPres = 1.5;
         i.gIBS.vCredPres = 1.5;
         auto& j = Item(d.gCredPres, 5);
         j.vBC = 50;
         j.gCBS.cCredPres = TcCredPres::cp13;
         j.gCBS.pCredPres = 2;
         j.gCBS.vCredPres = 1;
     }},
    {"personal_consumption_with_its_document", teDestItemConsPessoal, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gConsumo, 6);
         i.vIBS = 0.9;
         i.vCBS = 1.8;
         i.gControleEstoque.qConsumo = 1;
         i.gControleEstoque.uConsumo = "PC";
         i.DFeReferenciado.chaveAcesso = Chave(55, 2);
         i.DFeReferenciado.nItem = 12;
     }},
    {"acquirer_loss", tePerecPerdaRouboFurtoTranspContratAqu, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gPerecimento, 1);
         i.vIBS = 3;
         i.vCBS = 6;
         i.gControleEstoque.qPerecimento = 0.5;
         i.gControleEstoque.uPerecimento = "L";
     }},
    {"debit_accepted", teAceiteDebitoApuracaoNotaCredito, 55,
     [](TDetEvento& d) {
         Autor(d);
         d.indAceitacao = TIndAceitacao::iaAceite;
     }},
    {"fixed_asset", teImobilizacaoItem, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gImobilizacao, 9);
         i.vIBS = 7;
         i.vCBS = 8;
         i.gControleEstoque.qImobilizado = 1;
         i.gControleEstoque.uImobilizado = "UN";
     }},
    {"fuel_credit", teSolicApropCredCombustivel, 55,
     [](TDetEvento& d) {
         Autor(d);
         auto& i = Item(d.gConsumoComb, 2);
         i.vIBS = 12.34;
         i.vCBS = 43.21;
         i.gControleEstoque.qComb = 500.125;
         i.gControleEstoque.uComb = "L";
     }},
    {"goods_and_services_credit", teSolicApropCredBensServicos, 55,
     [](TDetEvento& d) {
         Autor(d);
         Item(d.gCredito, 1).vCredIBS = 10;
         auto& j = Item(d.gCredito, 3);
         j.vCredIBS = 0.01;
         j.vCredCBS = 99.99;
     }},
    {"succession_transfer_accepted", teManifPedTransfCredCBSSucessao, 55,
     [](TDetEvento& d) {
         Autor(d);
         d.tpAutor = TdfeTipoAutor::taEmpresaSucessora;
         d.indAceitacao = TIndAceitacao::iaAceite;
     }},
    {"delivery_forecast", teAtualizacaoDataPrevisaoEntrega, 55,
     [](TDetEvento& d) {
         Autor(d);
         d.dPrevEntrega = EncodeDate(2027, 1, 20);
     }},
};

std::string Escrever(TEventoNFe& lote)
{
    PrepararLote(lote);
    lote.GerarXml();
    return lote.XmlEnvio;
}

class TRetEventoNFeDetalhe : public ::testing::TestWithParam<TLeituraCaso> {};

TEST_P(TRetEventoNFeDetalhe, ReadBackWritesTheSameBatch)
{
    const TLeituraCaso& c = GetParam();
    TEventoNFe original;
    c.preencher(NovoEvento(original, c.tipo, Chave(c.modelo)).InfEvento.detEvento);
    const std::string escrito = Escrever(original);

    TRetEventoNFe leitor;
    leitor.XmlRetorno = escrito;
    ASSERT_TRUE(leitor.LerXml());

    TEventoNFe relido;
    relido.Evento.New().InfEvento = leitor.InfEvento;
    EXPECT_EQ(Escrever(relido), escrito);
}

INSTANTIATE_TEST_SUITE_P(Grupos, TRetEventoNFeDetalhe, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The values land where the model keeps them: exact quantities and amounts, the written item
// numbers, the dest group's values whichever element holds them.
TEST(TRetEventoNFe, GroupsLandInTheirFields)
{
    TRetEventoNFe leitor;
    TEventoNFe conciliacao;
    kCasos[4].preencher(NovoEvento(conciliacao, teConcFinanceira).InfEvento.detEvento);
    leitor.XmlRetorno = Escrever(conciliacao);
    ASSERT_TRUE(leitor.LerXml());
    const TdetPagCollection& pag = leitor.InfEvento.detEvento.detPag;
    ASSERT_EQ(pag.Count(), 2);
    EXPECT_EQ(pag[0].indPag, TdfeIndicadorPagamento::ipPrazo);
    EXPECT_EQ(pag[0].vPag, Currency::FromScaled(9990, 2));
    EXPECT_EQ(pag[0].tBand, TdfeBandeiraCartao::bcMasterCard);
    EXPECT_EQ(pag[0].UFReceb, "RJ");
    EXPECT_EQ(pag[1].indPag, TdfeIndicadorPagamento::ipNenhum);
    EXPECT_EQ(pag[1].dPag, EncodeDate(2026, 12, 16));

    TEventoNFe epec;
    kCasos[0].preencher(NovoEvento(epec, teEPECNFe, Chave(55)).InfEvento.detEvento);
    leitor.XmlRetorno = Escrever(epec);
    ASSERT_TRUE(leitor.LerXml());
    const TDetEvento& r = leitor.InfEvento.detEvento;
    EXPECT_EQ(r.detPag.Count(), 0) << "a second reading starts afresh";
    EXPECT_EQ(r.dest.CNPJCPF, "11222333000181");
    EXPECT_EQ(r.dest.IE, "12345678");
    EXPECT_EQ(r.vNF, Currency::FromScaled(15050, 2));
    EXPECT_EQ(r.vST, Currency::FromScaled(125, 2));
    EXPECT_EQ(r.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(r.dhEmi, EncodeDateTime(2026, 12, 15, 10, 0, 0, 0));

    TEventoNFe pedido;
    kCasos[2].preencher(NovoEvento(pedido, tePedProrrog1).InfEvento.detEvento);
    leitor.XmlRetorno = Escrever(pedido);
    ASSERT_TRUE(leitor.LerXml());
    const TitemPedidoCollection& itens = leitor.InfEvento.detEvento.itemPedido;
    ASSERT_EQ(itens.Count(), 2);
    EXPECT_EQ(itens[1].numItem, 7);
    EXPECT_EQ(itens[1].qtdeItem, Currency::FromScaled(25, 1));
}

// A group's entries found under a namespace prefix, and a reform entry without nItem numbered by
// its position.
TEST(TRetEventoNFe, PrefixedChildrenAndUnnumberedEntries)
{
    const std::string chave = Chave();
    TRetEventoNFe leitor;
    leitor.XmlRetorno =
        "<n:evento xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><n:infEvento Id=\"ID211120" + chave +
        "01\"><n:cOrgao>91</n:cOrgao><n:tpAmb>2</n:tpAmb><n:CNPJ>12345678000195</n:CNPJ><n:chNFe>" + chave +
        "</n:chNFe><n:dhEvento>2026-12-15T10:30:00-03:00</n:dhEvento><n:tpEvento>211120</n:tpEvento>"
        "<n:nSeqEvento>1</n:nSeqEvento><n:verEvento>1.00</n:verEvento><n:detEvento versao=\"1.00\">"
        "<n:gConsumo><n:vIBS>1.25</n:vIBS><n:vCBS>2.50</n:vCBS><n:gControleEstoque><n:qConsumo>3.0000</n:qConsumo>"
        "<n:uConsumo>UN</n:uConsumo></n:gControleEstoque></n:gConsumo><n:gConsumo><n:vIBS>4</n:vIBS></n:gConsumo>"
        "</n:detEvento></n:infEvento></n:evento>";
    ASSERT_TRUE(leitor.LerXml());
    ASSERT_EQ(leitor.InfEvento.tpEvento, teDestItemConsPessoal);
    const TgConsumoCollection& g = leitor.InfEvento.detEvento.gConsumo;
    ASSERT_EQ(g.Count(), 2);
    EXPECT_EQ(g[0].nItem, 1);
    EXPECT_DOUBLE_EQ(g[0].vCBS, 2.5);
    EXPECT_DOUBLE_EQ(g[0].gControleEstoque.qConsumo, 3);
    EXPECT_EQ(g[0].gControleEstoque.uConsumo, "UN");
    EXPECT_EQ(g[1].nItem, 2);
    EXPECT_DOUBLE_EQ(g[1].vIBS, 4);
}

} // namespace

}  // namespace ret_env_evento_teste
