#include "sales/counter/uPDVLogic.h"

#include "sales/counter/tests/uPDVTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using pdv_test::TPDVFixture;

namespace {

// A counter whose products take the fixture's tax rule unless a case gives them one of their own.
struct TCaixa {
  explicit TCaixa(const std::string& nome, const std::string& config = {}) : f(nome) {
    if (!config.empty()) f.Sql("UPDATE CONFIG SET " + config);
  }
  // Tax rule `codigo`: the fixture's rule with `mais` set on its item ("ALIQUOTA_IPISAIDA = 10").
  void Regra(int codigo, const std::string& mais) {
    const std::string c = std::to_string(codigo);
    f.Sql("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ALIQUOTAREF, ORIGEM) VALUES (" + c + ", 'R" + c + "', '00', 18, '0')");
    f.Sql("INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ORIGEM, ALIQUOTA_ICMSSAIDA, "
          "CST_PISSAIDA, ALIQUOTA_PISSAIDA, CST_COFINSSAIDA, ALIQUOTA_COFINSSAIDA, CST_IPISAIDA, FORMULA_BASEICMS, "
          "FORMULA_VALORICMS) SELECT " + c + ", " + c + ", ESTADO, CST_ICMSSAIDA, ORIGEM, ALIQUOTA_ICMSSAIDA, "
          "CST_PISSAIDA, ALIQUOTA_PISSAIDA, CST_COFINSSAIDA, ALIQUOTA_COFINSSAIDA, CST_IPISAIDA, FORMULA_BASEICMS, "
          "FORMULA_VALORICMS FROM TRIBUTACAO_ITENS WHERE CODIGO = 1");
    if (!mais.empty()) f.Sql("UPDATE TRIBUTACAO_ITENS SET " + mais + " WHERE CODIGO = " + c);
  }
  TfrmPDVLogic& Abre() {
    l = std::make_unique<TfrmPDVLogic>(f.Contexto());
    l->AbreTela();
    l->NovaVenda();
    return *l;
  }
  void Entra(const std::string& texto) {
    l->edCodProdutoChange(texto);
    l->EntraCodigo();
  }
  // The columns `campos` of item `linha` (record order), joined by "|".
  std::string Item(int linha, const std::vector<const char*>& campos) const {
    std::string r;
    for (const char* c : campos) {
      const Variant& v = l->cdsProdutosNF.ValueAt(linha, c);
      r += (r.empty() ? "" : "|") + (v.IsNull() ? std::string("null") : v.IsNumeric() ? CurrToStr(v.AsCurrency()) : v.AsString());
    }
    return r;
  }
  std::string Documento(const std::vector<const char*>& campos) const {
    std::string r;
    for (const char* c : campos) {
      const db::TClientField& f = l->cdsNF.FieldByName(c);
      r += (r.empty() ? "" : "|") + (f.IsNull() ? std::string("null") : CurrToStr(f.AsCurrency()));
    }
    return r;
  }
  std::vector<std::string> Mensagens() const { return f.seam.MessageTexts(); }
  TPDVFixture f;
  std::unique_ptr<TfrmPDVLogic> l;
};

// Each item's taxes to the centavo: IPI and ICMS-ST by their formulas, none of them on model 02, the
// IPI base dropped under CST 52, the taxable unit of a box of 12 sold by the box either way, and the
// consumer's note of the approximate taxes, which leaves the imported estimate out.
TEST(CalculaImposto, TaxesEachItemToTheCentavo) {
  struct Caso {
    const char* nome;
    const char* regra;    // the rule's item
    const char* produto;  // the product's columns
    const char* modelo;
    const char* entrada;
    std::vector<const char*> campos;
    const char* esperado;
  } const casos[] = {
      {"IPI and ICMS-ST on the NFC-e",
       "FORMULA_TOTALNF = 'VBP', ALIQUOTA_IPISAIDA = 10, CST_IPISAIDA = '50', ALIQUOTA_ICMSSTSAIDA = 20, "
       "FORMULA_VALORICMSST = 'VBP*0.1', FORMULA_BASEICMSST = 'VBP*1.4'",
       "PRECO = 100", "65", "1*800",
       {"BASEIPI", "VALORIPI", "BASEICMSST", "VALORICMSST", "BASEICMS", "VALORICMS", "VALORPIS", "VALORCOFINS",
        "VALORLIQUIDO", "CFOP", "CSTICMS"},
       "100|10|140|10|100|18|0,65|3|120|5102|00"},
      {"model 02: neither IPI nor ICMS-ST",
       "FORMULA_TOTALNF = 'VBP', ALIQUOTA_IPISAIDA = 10, CST_IPISAIDA = '50', ALIQUOTA_ICMSSTSAIDA = 20, "
       "FORMULA_VALORICMSST = 'VBP*0.1', FORMULA_BASEICMSST = 'VBP*1.4'",
       "PRECO = 100", "02", "1*800", {"BASEIPI", "VALORIPI", "BASEICMSST", "VALORICMSST", "VALORICMS", "VALORLIQUIDO"},
       "0|0|0|0|18|100"},
      {"CST IPI 52: no IPI base, the IPI value stays",
       "FORMULA_TOTALNF = 'VBP', ALIQUOTA_IPISAIDA = 10, CST_IPISAIDA = '52'", "PRECO = 100", "65", "1*800",
       {"BASEIPI", "VALORIPI", "VALORLIQUIDO", "CSTIPI"}, "0|10|110|52"},
      {"box of 12 by '*'", "", "PRECO = 24, UNSAIDA = 'CX', UNTRIBUTADA = 'UN', FATORUNTRIBUTADA = 12, "
                               "TIPOFATORTRIBUTADO = '*'",
       "65", "2*800", {"UNIDADETRIBUTADA", "QUANTIDADETRIBUTAVEL", "VALORUNITARIOTRIBUTAVEL", "VALORTOTAL"},
       "UN|24|2|48"},
      {"box of 12 by '/'", "", "PRECO = 24, UNSAIDA = 'CX', UNTRIBUTADA = 'UN', FATORUNTRIBUTADA = 12, "
                               "TIPOFATORTRIBUTADO = '/'",
       "65", "2*800", {"UNIDADETRIBUTADA", "QUANTIDADETRIBUTAVEL", "VALORUNITARIOTRIBUTAVEL"}, "UN|0,1667|288"},
      {"same units: the sale's", "", "PRECO = 24, UNSAIDA = 'UN', UNTRIBUTADA = 'UN', FATORUNTRIBUTADA = 12", "65",
       "2*800", {"UNIDADETRIBUTADA", "QUANTIDADETRIBUTAVEL", "VALORUNITARIOTRIBUTAVEL"}, "UN|2|24"},
      {"approximate taxes of a consumer: 1,5 and the table's version, the imported 1,50 left out", "",
       "PRECO = 10", "65", "1*800",
       {"IMPESTIMADO_NAC", "IMPESTIMADO_IMP", "IMPESTIMADO_EST", "IMPESTIMADO_MUN", "IMPOSTOAPROX", "OBSITEM"},
       "1|1,5|0,5|0|1,5| Tributos aprox. R$1,5FONTE IBPT (24.1.A)"},
      {"commission 5 % of the net line", "", "PRECO = 10, COMISSAO = 5", "65", "3*800", {"COMISSAO"}, "1,5"},
      {"no import or service tax on a counter item: zero, which its NF-e needs", "", "PRECO = 10", "65", "1*800",
       {"BASEIMPORTACAO", "VALORADUANEIRO", "VALORIMPOSTOIMPORTACAO", "VALORIOF", "BASEISS", "ALIQUOTAISS", "VALORISS"},
       "0|0|0|0|0|0|0"},
  };
  for (const Caso& c : casos) {
    TCaixa b("pdv_impostos");
    b.Regra(7, c.regra);
    b.f.Produto(800, "PRODUTO TRIBUTADO", "1", {}, std::string("TRIBUTACAO = 7, ") + c.produto);
    TfrmPDVLogic& l = b.Abre();
    l.Tela().Modelo = c.modelo;
    l.Variavel.CONSUMIDOR = true;
    b.Entra(c.entrada);
    ASSERT_EQ(l.cdsProdutosNF.RecordCount(), 1) << c.nome << ": " << ::testing::PrintToString(b.Mensagens());
    EXPECT_EQ(b.Item(1, c.campos), c.esperado) << c.nome;
  }
}

// A product the base cannot tax is refused with its name and what it lacks: no rule item for the
// destination, a rule item without its ICMS rate or formula, no NCM row. No item stays.
TEST(CalculaImposto, AProductWithoutItsTaxDataIsRefusedByName) {
  struct Caso { const char* nome; const char* sql; const char* falta; } const casos[] = {
      {"no rule item for SP", "UPDATE TRIBUTACAO_ITENS SET ESTADO = 'RJ' WHERE CODIGO = 7",
       "O produto 800 - PRODUTO TRIBUTADO não tem regra de tributação para este destino."},
      {"null rate and formula", "UPDATE TRIBUTACAO_ITENS SET ALIQUOTA_ICMSSAIDA = NULL, FORMULA_VALORICMS = NULL WHERE CODIGO = 7",
       "O produto 800 - PRODUTO TRIBUTADO tem regra de tributação sem FICMS, ALIQUOTAICMS."},
      {"no NCM row", "UPDATE PRODUTOS SET NCM = 99 WHERE CODIGO = 800",
       "O produto 800 - PRODUTO TRIBUTADO não tem NCM cadastrado."},
  };
  for (const Caso& c : casos) {
    TCaixa b("pdv_sem_regra");
    b.Regra(7, "");
    b.f.Produto(800, "PRODUTO TRIBUTADO", "10", {}, "TRIBUTACAO = 7");
    b.f.Sql(c.sql);
    TfrmPDVLogic& l = b.Abre();
    b.Entra("800");
    EXPECT_EQ(l.cdsProdutosNF.RecordCount(), 0) << c.nome;
    ASSERT_FALSE(b.f.seam.Shown().empty()) << c.nome;
    EXPECT_EQ(b.f.seam.Shown().back().Text, "#08 - Erro ao lançar Produto.") << c.nome;
    EXPECT_EQ(b.f.seam.Shown().back().Details, c.falta) << c.nome;
    EXPECT_EQ(l.Tela().edValorTotal, "0,00") << c.nome;
  }
}

TEST(SelecionaCFOP, ChoosesByProductTypeCstAndDestination) {
  struct Caso {
    const char *cfop, *cst, *tipo;
    bool contribuinte, exterior, interno, lubrificante;
    const char* esperado;
  } const casos[] = {
      {"5102", "60", "01", false, false, false, false, "6404"},
      {"5102", "60", "01", false, false, true, false, "5405"},
      {"", "0", "12", false, false, true, false, "5102"},
      {"", "0", "12", false, false, false, false, "6102"},
      {"5.102", "00", "00", true, false, false, false, "6102"},
      {"5102", "00", "00", false, false, false, false, "6108"},
      {"5102", "10", "00", false, false, true, false, "5403"},
      {"5102", "00", "04", false, false, false, false, "6107"},
      {"5102", "500", "04", true, false, true, false, "5401"},
      {"5102", "00", "08", false, false, false, false, "6551"},
      {"5102", "00", "01", false, false, false, true, "6656"},
      {"5102", "00", "08", false, false, true, true, "5551"},
      {"5102", "00", "1", false, false, true, false, "5102"},
      {"5102", "00", "00", false, true, false, false, "5102"},
  };
  TfrmPDVLogic l;
  for (const Caso& c : casos) {
    l.Variavel.CONSUMIDOR = false;
    EXPECT_EQ(l.SelecionaCFOP(c.cfop, c.cst, c.tipo, c.contribuinte, c.exterior, c.interno, c.lubrificante), c.esperado)
        << c.cfop << " " << c.cst << " " << c.tipo << " interno " << c.interno;
    EXPECT_EQ(l.Variavel.CONSUMIDOR, c.exterior) << "abroad makes the sale a consumer's";
  }
}

// The document's totals follow the items, and a recomputation shares the document's discount and
// other charges over the items in record order: 10,00 over three items of 10,00 gives 3,33, 3,33
// and 3,34; an item priced by a list takes no share unless the company says so; other charges count
// only with a fee or a surcharge.
TEST(RecalculaNF, TheTotalsFollowTheItemsAndTheSharesAddUp) {
  struct Caso {
    const char* nome;
    const char* config;
    bool lista;      // the first item is priced by a list
    Currency base;   // the base of the discount shares
    std::string esperado;
  } const casos[] = {
      {"three shares", "", false, Currency(30), "3,33|3,33|3,34"},
      {"a list item without a share", "", true, Currency(20), "0|5|5"},
      {"a list item with a share", "NF_APLICADESCONTOEMLISTA = 1", true, Currency(30), "3,33|3,33|3,34"},
  };
  for (const Caso& c : casos) {
    TCaixa b("pdv_totais", c.config);
    for (int p = 801; p <= 803; ++p) b.f.Produto(p, "ITEM " + std::to_string(p), "10", {}, "APLICADESCONTORATEIO = 1");
    TfrmPDVLogic& l = b.Abre();
    for (const char* e : {"801", "802", "803"}) b.Entra(e);
    ASSERT_EQ(l.cdsProdutosNF.RecordCount(), 3) << c.nome;
    EXPECT_EQ(b.Documento({"VALORPRODUTO", "VALORTOTAL", "VALORICMS", "TOTALITENS", "IMPOSTOS_NAC"}), "30|30|5,4|3|3")
        << c.nome << ": each item adds itself";
    EXPECT_EQ(l.Tela().edValorTotal, "30,00");
    if (c.lista) {
      l.cdsProdutosNF.First();
      l.cdsProdutosNF.Edit();
      l.cdsProdutosNF.FieldByName("ORIGEMPRECOLISTA").SetValue(Variant(1));
      l.cdsProdutosNF.Post();
    }
    l.Variavel.DESCONTO_NF = l.Variavel.DESCONTO = Currency(10);
    l.Variavel.BASEDESCONTO = c.base;
    l.Variavel.TOTALNF = Currency(30);
    l.RecalculaNF();
    EXPECT_EQ(b.Item(1, {"DESCONTO_RATEIO"}) + "|" + b.Item(2, {"DESCONTO_RATEIO"}) + "|" + b.Item(3, {"DESCONTO_RATEIO"}),
              c.esperado) << c.nome;
    EXPECT_EQ(b.Documento({"VALORDESCONTO", "VALORTOTAL", "VALORPRODUTO", "VALORICMS"}), "10|20|30|3,6") << c.nome;
    EXPECT_EQ(l.Tela().edValorTotal, "20,00") << c.nome;
  }

  // Other charges of 6,00: without fee or surcharge the document keeps none of them.
  for (const bool taxas : {false, true}) {
    TCaixa b("pdv_outros");
    for (int p = 801; p <= 803; ++p) b.f.Produto(p, "ITEM " + std::to_string(p), "10");
    TfrmPDVLogic& l = b.Abre();
    for (const char* e : {"801", "802", "803"}) b.Entra(e);
    l.PagaTaxas = taxas;
    // As the payment leaves them: the document's other charges and the amount to share.
    l.cdsNF.FieldByName("VALOROUTROS").SetValue(Variant(Currency(6)));
    l.Variavel.OUTROS_NF = Currency(6);
    l.Variavel.TOTALNF = Currency(30);
    l.RecalculaNF();
    EXPECT_EQ(b.Item(3, {"OUTROS"}), "2");
    EXPECT_EQ(b.Documento({"VALOROUTROS", "VALORTOTAL"}), taxas ? "6|36" : "0|30") << "fee " << taxas;
  }
}

// Item cancelling over the logic: by line number, with right 44, the reason typed and the log row
// holding it with the releasing supervisor; the cancelled copy stays in its place, the totals drop,
// the file loses the section and the next line number still grows.
struct TCancela : TCaixa {
  explicit TCancela(const std::string& nome, const std::string& config = "PDV_CANCELAPELAORDEM = 1")
      : TCaixa(nome, config) {
    f.Produto(801, "PAO FRANCES", "10");
    f.Produto(802, "LEITE INTEGRAL", "4.50");
    f.Produto(803, "MANTEIGA", "12");
    f.direitos = {44};
  }
  TfrmPDVLogic& Vende() {
    TContextoPDV c = f.Contexto();
    auto direito = c.VerificaPermissaoEspecial;
    c.VerificaPermissaoEspecial = [this, direito](int codigo, const std::string& p) {
      f.dm->MorvParametros.UserLiberou = 9;
      return direito(codigo, p);
    };
    l = std::make_unique<TfrmPDVLogic>(c);
    l->AbreTela();
    l->NovaVenda();
    for (const char* e : {"801", "802", "803"}) Entra(e);
    return *l;
  }
  // F6 and the line number or code typed.
  void Cancela(const std::string& texto) {
    l->RemoveProduto();
    l->edCodProdutoChange(texto);
    l->EntraCancelamento();
  }
  std::string Log() const { return f.Scalar("SELECT LIST(IDPRODUTO || ':' || MOTIVO || ':' || IDUSERLIBEROU || ':' || IDNF || ':' || IDUSUARIO, ';') FROM NF_PRODUTOSLOG"); }
};

TEST(DeletaItem, CancelsLineTwoWithItsReasonAndLog) {
  TCancela b("pdv_cancela", "PDV_CANCELAPELAORDEM = 1, NF_GRAVALOGITENSNF = 1, NF_MOTIVOLOGITENS = 1");
  TfrmPDVLogic& l = b.Vende();
  ASSERT_EQ(l.Tela().edValorTotal, "26,50");
  ASSERT_TRUE(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()));
  b.f.seam.AnswerText("CLIENTE DESISTIU");
  b.Cancela("2");
  EXPECT_EQ(b.Item(2, {"IDORDEM", "CANCELADOITEM", "DESCRICAO", "UNIDADE", "QUANTIDADE", "VALORUNITARIO", "VALORTOTAL",
                       "VALORLIQUIDO", "OBSITEM"}),
            "2|1|XX ITEM CANCELADO -LEITE INTEGRAL|XX ITEM CA|1|4,5|4,5|4,5|REMOVIDO: 1,0000 X LEITE INTEGRAL");
  EXPECT_EQ(l.Tela().edValorTotal, "22,00");
  EXPECT_EQ(b.Documento({"VALORPRODUTO", "VALORTOTAL", "TOTALITENS"}), "22|22|2");
  EXPECT_EQ(b.Log(), "802:CLIENTE DESISTIU:9:0:5");
  ASSERT_EQ(l.LogItensIDs.size(), 1u);
  EXPECT_EQ(std::to_string(l.LogItensIDs[0]), b.f.Scalar("SELECT ID FROM NF_PRODUTOSLOG"));
  EXPECT_FALSE(l.Cancela);
  EXPECT_EQ(b.f.pedidos.back(), "44 Cancelamento do ITEM: LEITE INTEGRAL");
  TMemIniFile ini(TfrmPDVLogic::ArquivoVendaPDV());
  EXPECT_FALSE(ini.SectionExists("ITEM==2"));
  EXPECT_TRUE(ini.SectionExists("ITEM==3"));

  // The copy cannot be cancelled again; the next item takes line 4.
  b.Cancela("2");
  EXPECT_EQ(b.f.seam.Shown().back().Text, "Produto não localizado");
  EXPECT_EQ(l.Tela().edResumo, "PASSE O NÚMERO DO ITEM QUE DESEJA CANCELAR");
  EXPECT_TRUE(l.Cancela) << "a failed cancel keeps the mode";
  l.RemoveProduto();
  EXPECT_EQ(b.f.seam.Shown().back().Text, "Função de cancelamento desativada");
  EXPECT_FALSE(l.Cancela);
  b.Entra("802");
  EXPECT_EQ(b.Item(4, {"IDORDEM", "CODIGOPRODUTO"}), "4|802");
  EXPECT_EQ(l.Tela().edValorTotal, "26,50");
}

// What stops a cancel changes nothing: a refused right 44, an empty reason, a log that cannot be
// written. By product code the first standing item of the product is the one cancelled.
TEST(DeletaItem, ARefusalOrAFailedLogLeavesTheItem) {
  {
    TCancela b("pdv_cancela_direito");
    b.f.direitos.clear();
    TfrmPDVLogic& l = b.Vende();
    b.Cancela("2");
    EXPECT_EQ(l.Tela().edResumo, "NÃO FOI POSSÍVEL REMOVER O ITEM");
    EXPECT_TRUE(l.Cancela);
    EXPECT_EQ(b.Item(2, {"CANCELADOITEM", "DESCRICAO"}), "0|LEITE INTEGRAL");
    EXPECT_EQ(l.Tela().edValorTotal, "26,50");
  }
  {
    TCancela b("pdv_cancela_motivo", "PDV_CANCELAPELAORDEM = 1, NF_GRAVALOGITENSNF = 1, NF_MOTIVOLOGITENS = 1");
    b.Vende();
    b.f.seam.AnswerText("");
    b.Cancela("2");
    EXPECT_EQ(b.f.seam.Shown().back().Text, "Você precisa digitar um motivo!");
    EXPECT_EQ(b.Item(2, {"CANCELADOITEM"}), "0");
    EXPECT_EQ(b.Log(), "NULL");
  }
  {
    // The order item and the log are written together: the log's failure keeps the order's item too.
    TCancela b("pdv_cancela_falha", "PDV_CANCELAPELAORDEM = 1, NF_GRAVALOGITENSNF = 1, PDV_GRAVALOGITENSCOMANDA = 1");
    b.f.Sql("INSERT INTO COMANDASITENS (ID, IDCOMANDA) VALUES (70, 7)");
    b.f.Sql("CREATE EXCEPTION E_LOG 'log fora do ar'");
    b.f.Sql("CREATE TRIGGER NF_PRODUTOSLOG_FALHA FOR NF_PRODUTOSLOG ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
            "EXCEPTION E_LOG; END");
    TfrmPDVLogic& l = b.Vende();
    l.cdsProdutosNF.SetRecNo(2);
    l.cdsProdutosNF.Edit();
    l.cdsProdutosNF.FieldByName("IDITEMCOMANDA").SetValue(Variant(70));
    l.cdsProdutosNF.Post();
    b.f.seam.AnswerYes();
    b.Cancela("2");
    EXPECT_NE(b.f.seam.Shown().back().Text.find("log fora do ar"), std::string::npos) << b.f.seam.Shown().back().Text;
    EXPECT_EQ(b.Item(2, {"CANCELADOITEM", "DESCRICAO"}), "0|LEITE INTEGRAL");
    EXPECT_EQ(b.f.Scalar("SELECT COUNT(*) FROM COMANDASITENS"), "1");
    EXPECT_EQ(l.Tela().edValorTotal, "26,50");
  }
  {
    TCancela b("pdv_cancela_codigo", "PDV_CANCELAPELAORDEM = 0");
    TfrmPDVLogic& l = b.Vende();
    b.Entra("801");
    b.Cancela("801");
    EXPECT_EQ(b.Item(1, {"CANCELADOITEM"}) + b.Item(4, {"CANCELADOITEM"}), "10");
    EXPECT_EQ(l.Tela().edValorTotal, "26,50");
    b.Cancela("801");
    b.Cancela("801");
    EXPECT_EQ(b.f.seam.Shown().back().Text, "Produto não localizado");
  }
}

// An item of a restaurant order leaves the order too when the cashier says so: the order's item and
// kitchen rows go and the order log keeps the removal.
TEST(DeletaItem, AnOrderItemLeavesTheOrderWithItsLog) {
  TCancela b("pdv_cancela_comanda", "PDV_CANCELAPELAORDEM = 1, PDV_GRAVALOGITENSCOMANDA = 1");
  b.f.Sql("INSERT INTO COMANDASITENS (ID, IDCOMANDA) VALUES (70, 7)");
  b.f.Sql("INSERT INTO COMANDASIMPRESSAO (ID, IDCOMANDA, IDITEMCOMANDA) VALUES (1, 7, 70)");
  TfrmPDVLogic& l = b.Vende();
  l.cdsProdutosNF.SetRecNo(2);
  l.cdsProdutosNF.Edit();
  l.cdsProdutosNF.FieldByName("IDITEMCOMANDA").SetValue(Variant(70));
  l.cdsProdutosNF.Post();
  b.f.seam.AnswerYes();
  b.Cancela("2");
  EXPECT_EQ(b.f.seam.Shown().back().Text, "Este produto é oriundo de uma COMANDA, deseja remover ele da comanda?");
  EXPECT_EQ(b.Item(2, {"CANCELADOITEM"}), "1");
  EXPECT_EQ(b.f.Scalar("SELECT COUNT(*) FROM COMANDASITENS") + b.f.Scalar("SELECT COUNT(*) FROM COMANDASIMPRESSAO"), "00");
  EXPECT_EQ(b.f.Scalar("SELECT TIPOLOG || ':' || IDPRODUTO || ':' || IDCOMANDA || ':' || MOTIVO || ':' || IDUSERDELETE "
                       "FROM COMANDASITENSLOG"),
            "0:802:7:SEM MOTIVO, NÃO UTILIZA ESSA CONFIGURAÇÃO:9");
}

// A kit of 2 x A at 5,00 and 1 x B at 3,00 entered three times: A 6 x 5,00 = 30,00 and B 3 x 3,00 =
// 9,00, both with the kit's code; without G_USAPACOTE the kit sells as itself.
TEST(LancaPacote, AKitAddsItsComponentsWithTheKitsCode) {
  for (const bool usa : {true, false}) {
    TCaixa b("pdv_kit", usa ? "G_USAPACOTE = 1" : "G_USAPACOTE = 0");
    b.f.Produto(850, "KIT CAFE DA MANHA", "20", {}, "PACOTE = 1, CODIGOGERENCIAL = 'KIT01'");
    b.f.Produto(851, "PAO DE FORMA", "6");
    b.f.Produto(852, "GELEIA", "4");
    b.f.Sql("INSERT INTO PRODUTO_PACOTE (IDPRODUTO, IDPRODUTOPRODUTO, QUANTIDADE, VALORUNITARIO) VALUES (850, 851, 2, 5)");
    b.f.Sql("INSERT INTO PRODUTO_PACOTE (IDPRODUTO, IDPRODUTOPRODUTO, QUANTIDADE, VALORUNITARIO) VALUES (850, 852, 1, 3)");
    TfrmPDVLogic& l = b.Abre();
    b.Entra("3*850");
    std::vector<std::string> itens;
    for (int i = 1; i <= l.cdsProdutosNF.RecordCount(); ++i)
      itens.push_back(b.Item(i, {"IDORDEM", "CODIGOPRODUTO", "QUANTIDADE", "VALORUNITARIO", "VALORTOTAL", "COD_PRODUTO",
                                 "IDPRODUTOGRADEPACOTE"}));
    if (usa) {
      EXPECT_EQ(itens, (std::vector<std::string>{"1|851|6|5|30|KIT01|850", "2|852|3|3|9|KIT01|850"}));
      EXPECT_EQ(l.Tela().edValorTotal, "39,00");
    } else {
      EXPECT_EQ(itens, (std::vector<std::string>{"1|850|3|20|60|KIT01|0"}));
    }
  }
}

// Pack prices at closing: 6 at 2,00, items of 4 and 3 at 2,50. Not exact: both at 2,00 noting 2,00 and
// 1,50; exact: 7 / 6 rounds to one pack, noting 2,00 and 1,00. No pack price once the term price was
// chosen.
TEST(CalculaPacote, RepricesPacksAndNotesTheDifferences) {
  struct Caso { const char* nome; int exato; bool prazo; const char* obs; const char* unitarios; const char* total; } const casos[] = {
      {"not exact", 0, false, " Cod: 1 Dif. Atacado: R$2,00  Cod: 2 Dif. Atacado: R$1,50 ", "2|2", "14"},
      {"exact", 1, false, " Cod: 1 Dif. Atacado: R$2,00  Cod: 2 Dif. Atacado: R$1,00 ", "2|2", "14"},
      {"term price chosen", 0, true, "", "2,5|2,5", "17,5"},
  };
  for (const Caso& c : casos) {
    TCaixa b("pdv_pack", "PROD_UTILIZAPACK = 1");
    b.f.Produto(860, "AGUA MINERAL", "2.50", {},
                "QUANTIDADEPACOTE = 6, PRECOPACOTE = 2, PACOTEEXATO = " + std::to_string(c.exato));
    TfrmPDVLogic& l = b.Abre();
    b.Entra("4*860");
    b.Entra("3*860");
    l.Variavel.ITEMPRAZO = c.prazo;
    l.CalculaPacote();
    l.RecalculaNF();
    EXPECT_EQ(l.cdsNF.FieldByName("OBSERVACAO").AsString(), c.obs) << c.nome;
    EXPECT_EQ(b.Item(1, {"VALORUNITARIO"}) + "|" + b.Item(2, {"VALORUNITARIO"}), c.unitarios) << c.nome;
    EXPECT_EQ(b.Documento({"VALORTOTAL"}), c.total) << c.nome;
  }
}

}  // namespace
