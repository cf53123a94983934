#include "sales/counter/uPDVLogic.h"

#include "sales/counter/tests/uPDVTestSupport.h"

#include "core/screens/uRotinasGerais.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using pdv_test::TPDVFixture;

namespace {

std::string Antigo() { return IncludeTrailingPathDelimiter(ExecutableDir()) + "VendaPDV_OLD.ini"; }

// The counter of a base with two products and a customer, its sale-in-progress file beside the
// executable.
struct TRetomada {
  explicit TRetomada(const std::string& nome) : f(nome) {
    f.Produto(501, "PAO DE FORMA", "8.50");
    f.Produto(502, "LEITE INTEGRAL 1L", "5.25");
    f.Produto(503, "MANTEIGA 200G", "11.00");
    f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ) VALUES (600, 'JOANA PEREIRA', '12345678909')");
  }
  TfrmPDVLogic& Abre(int copias = 1) {
    TContextoPDV c = f.Contexto();
    c.ContaProcessos = [copias] { return copias; };
    l = std::make_unique<TfrmPDVLogic>(c);
    l->AbreTela();
    l->NovaVenda();
    return *l;
  }
  void Entra(const std::string& texto) {
    l->edCodProdutoChange(texto);
    l->EntraCodigo();
  }
  std::vector<std::string> Itens() const {
    std::vector<std::string> r;
    db::ClientDataSet& c = l->cdsProdutosNF;
    for (int i = 1; i <= c.RecordCount(); ++i)
      r.push_back(c.ValueAt(i, "IDORDEM").AsString() + ":" + c.ValueAt(i, "CODIGOPRODUTO").AsString() + ":" +
                  CurrToStr(c.ValueAt(i, "QUANTIDADE").AsCurrency()) + "x" +
                  CurrToStr(c.ValueAt(i, "VALORUNITARIO").AsCurrency()));
    return r;
  }
  TPDVFixture f;
  std::unique_ptr<TfrmPDVLogic> l;
};

// Three items written, item 2 cancelled: the file keeps items 1 and 3 with RECORDCOUNT 2, and the
// next opening restores exactly those two, under new line numbers, into a fresh file.
TEST(PDVVendaIni, ItemsOneAndThreeComeBackAfterTwoWasErased) {
  TRetomada r("pdv_ini_retoma");
  r.Abre();
  r.Entra("2*501");
  r.Entra("502");
  r.Entra("3*503");
  {
    const TMemIniFile ini(TfrmPDVLogic::ArquivoVendaPDV());
    EXPECT_EQ(ini.ReadInteger("VendaPDV", "RECORDCOUNT", -1), 3);
    EXPECT_EQ(ini.ReadString("ITEM==3", "QUANTIDADE", ""), "3");
    EXPECT_EQ(ini.ReadString("ITEM==3", "VALORTOTAL", ""), "33");
    EXPECT_EQ(ini.ReadString("VendaPDV", "NOME", ""), "DIVERSOS");
  }
  ApagaItemVendaPDV(TfrmPDVLogic::ArquivoVendaPDV(), "ITEM==2");

  TfrmPDVLogic& l = r.Abre();
  l.CarregaVendaPDV();
  EXPECT_EQ(r.Itens(), (std::vector<std::string>{"1:501:2x8,5", "2:503:3x11"}));
  EXPECT_FALSE(std::filesystem::exists(Antigo()));
  EXPECT_FALSE(l.IniExists);
  const TMemIniFile novo(TfrmPDVLogic::ArquivoVendaPDV());
  EXPECT_EQ(novo.ReadInteger("VendaPDV", "RECORDCOUNT", -1), 2);
  EXPECT_EQ(novo.ReadInteger("ITEM==2", "IDPRODUTO", 0), 503);
  EXPECT_EQ(r.f.seam.MessageTexts(), std::vector<std::string>{});
}

// What the file holds decides what comes back: a customer alone, a product deleted since, a
// RECORDCOUNT above the sections left, a changed price (kept only with right 21), and a second
// running copy, which leaves the file alone.
TEST(PDVVendaIni, TheTakeUpTrustsOnlyWhatTheCatalogueConfirms) {
  struct {
    const char* nome;
    std::string arquivo;
    int copias;
    std::set<int> direitos;
    std::vector<std::string> itens;
    std::string cliente;
    bool fica;  // the file is still there, untouched
  } const casos[] = {
      {"a customer only", "[VendaPDV]\nIDPESSOA=600\nNOME=JOANA PEREIRA\nCPFCNPJ=12345678909\n", 1, {}, {},
       "Cliente: JOANA PEREIRA", false},
      {"a deleted product is dropped",
       "[VendaPDV]\nRECORDCOUNT=2\n[ITEM==1]\nIDPRODUTO=777\nQUANTIDADE=1\n[ITEM==2]\nIDPRODUTO=502\nQUANTIDADE=2\n"
       "VALORUNITARIO=5,25\n",
       1, {}, {"1:502:2x5,25"}, "Cliente: ", false},
      {"RECORDCOUNT above the sections",
       "[VendaPDV]\nRECORDCOUNT=9\n[ITEM==4]\nIDPRODUTO=501\nQUANTIDADE=1\nVALORUNITARIO=8,5\n", 1, {},
       {"1:501:1x8,5"}, "Cliente: ", false},
      {"a changed price without right 21", "[VendaPDV]\nRECORDCOUNT=1\n[ITEM==1]\nIDPRODUTO=501\nQUANTIDADE=1\nVALORUNITARIO=0,01\n"
       "VALORTOTAL=0,01\n",
       1, {}, {"1:501:1x8,5"}, "Cliente: ", false},
      {"a changed price with right 21", "[VendaPDV]\nRECORDCOUNT=1\n[ITEM==1]\nIDPRODUTO=501\nQUANTIDADE=1\nVALORUNITARIO=7\n",
       1, {21}, {"1:501:1x7"}, "Cliente: ", false},
      {"a second running copy", "[VendaPDV]\nRECORDCOUNT=1\n[ITEM==1]\nIDPRODUTO=501\nQUANTIDADE=1\n", 2, {}, {},
       "Cliente: ", true},
  };
  TRetomada r("pdv_ini_casos");
  for (const auto& c : casos) {
    std::filesystem::remove(TfrmPDVLogic::ArquivoVendaPDV());
    r.f.direitos = c.direitos;
    TfrmPDVLogic& l = r.Abre(c.copias);
    std::ofstream(TfrmPDVLogic::ArquivoVendaPDV()) << c.arquivo;
    r.f.seam.AnswerYes();  // "continue the sale?" for the product that is gone
    l.CarregaVendaPDV();
    r.f.seam.DropAnswers();
    EXPECT_EQ(r.Itens(), c.itens) << c.nome;
    EXPECT_EQ(l.Tela().lbCliente, c.itens.empty() ? c.cliente : "Cliente: DIVERSOS") << c.nome;
    EXPECT_FALSE(std::filesystem::exists(Antigo())) << c.nome;
    if (c.fica) {
      std::ifstream in(TfrmPDVLogic::ArquivoVendaPDV());
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.arquivo) << c.nome;
    } else {
      EXPECT_EQ(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()), !c.itens.empty()) << c.nome;
    }
  }
}

// A sale the counter wrote and a crash left is taken up with the customer lines the sale showed:
// the consumer's ("DIVERSOS", no document) for a sale without customer, the chosen person's name and
// document otherwise (none for a pre-registration's document of zeros).
TEST(PDVVendaIni, ATakenUpSaleShowsTheCustomerItWasFor) {
  struct {
    const char* nome;
    bool escolhe;  // a person was chosen (F2) before the item
    std::string cliente, cpf, documento;
  } const casos[] = {
      {"the consumer", false, "Cliente: DIVERSOS", "CPF/CNPJ: ", ""},
      {"a chosen customer", true, "Cliente: JOANA PEREIRA", "CPF/CNPJ: 12345678909", "12345678909"},
      {"a customer with a document of zeros", true, "Cliente: JOANA PEREIRA", "CPF/CNPJ: ", "00000000000"},
  };
  TRetomada r("pdv_ini_cliente");
  for (const auto& c : casos) {
    std::filesystem::remove(TfrmPDVLogic::ArquivoVendaPDV());
    TfrmPDVLogic& venda = r.Abre();
    if (c.escolhe)
      venda.RecebeCliente({{"CODIGO", Variant(600)}, {"NOME", Variant(std::string("JOANA PEREIRA"))},
                           {"CPFCNPJ", Variant(c.documento)}});
    r.Entra("501");
    EXPECT_EQ(venda.Tela().lbCliente, c.cliente) << c.nome;
    EXPECT_EQ(venda.Tela().lbCpf, c.cpf) << c.nome;
    // The program stops here; the next opening takes the sale up.
    TfrmPDVLogic& l = r.Abre();
    l.CarregaVendaPDV();
    EXPECT_EQ(r.Itens(), std::vector<std::string>{"1:501:1x8,5"}) << c.nome;
    EXPECT_EQ(l.Tela().lbCliente, c.cliente) << c.nome;
    EXPECT_EQ(l.Tela().lbCpf, c.cpf) << c.nome;
  }
}

// The sale-in-progress file as a crash, a person or another program may leave it: only a file whose
// every line holds a value in the counter's own form, with a customer and model that exist and no
// item at 0,00, is taken up, and whole. Any other is not taken up at all: the counter stays empty,
// the cashier is told which line is wrong, and the file is renamed aside, never deleted.
TEST(PDVVendaIni, ATakeUpIsWholeOrNotAtAllAndABadFileIsKeptAside) {
  const std::string cabecalho = "[VendaPDV]\nIDPESSOA=600\nNOME=JOANA PEREIRA\nMODELO=02\nRECORDCOUNT=2\n";
  const auto item = [](int n, const std::string& produto, const std::string& quantidade) {
    return "[ITEM==" + std::to_string(n) + "]\nIDPRODUTO=" + produto + "\nQUANTIDADE=" + quantidade + "\n";
  };
  std::string valido = cabecalho + item(1, "501", "2") + "VALORUNITARIO=8,5\n" + item(2, "502", "1,5");
  // The same file as another editor saves it: UTF-16 with its mark.
  std::string utf16 = "\xFF\xFE";
  for (char c : valido) utf16 += std::string{c, '\0'};
  struct TCaso {
    const char* nome;
    std::string arquivo;
    std::vector<std::string> itens;
    std::string problema;  // the detail shown; empty: taken up
  } const casos[] = {
      {"valido", valido, {"1:501:2x8,5", "2:502:1,5x5,25"}, ""},
      {"item_dois_bilhoes", cabecalho + item(2000000000, "501", "1"), {"1:501:1x8,5"}, ""},
      {"item_maior_inteiro", cabecalho + item(2147483647, "501", "1"), {"1:501:1x8,5"}, ""},
      {"item_alem_do_inteiro", cabecalho + item(1, "501", "1") + "[ITEM==2147483648]\nIDPRODUTO=502\nQUANTIDADE=1\n", {},
       "Linha 9: seção [ITEM==2147483648] sem um número de item de 1 a 2147483647."},
      {"ponto_decimal", cabecalho + item(1, "501", "1.5"), {},
       "Linha 8: QUANTIDADE \"1.5\" não é uma quantidade como o PDV a grava (\"2\" ou \"1,5\", até 999999)."},
      {"letras", cabecalho + item(1, "501", "abc"), {},
       "Linha 8: QUANTIDADE \"abc\" não é uma quantidade como o PDV a grava (\"2\" ou \"1,5\", até 999999)."},
      {"expoente", cabecalho + item(1, "501", "1e9"), {},
       "Linha 8: QUANTIDADE \"1e9\" não é uma quantidade como o PDV a grava (\"2\" ou \"1,5\", até 999999)."},
      {"zero", cabecalho + item(1, "501", "0"), {}, "Linha 8: QUANTIDADE \"0\": o item precisa de uma quantidade acima de zero."},
      {"onze_noves", cabecalho + item(1, "501", "99999999999"), {},
       "Linha 8: QUANTIDADE \"99999999999\" não é uma quantidade como o PDV a grava (\"2\" ou \"1,5\", até 999999)."},
      {"negativa", cabecalho + item(1, "501", "-5"), {},
       "Linha 8: QUANTIDADE \"-5\" não é uma quantidade como o PDV a grava (\"2\" ou \"1,5\", até 999999)."},
      {"cliente_desconhecido", "[VendaPDV]\nIDPESSOA=999\nNOME=NINGUEM\n" + item(1, "501", "1"), {},
       "Linha 2: o cliente 999 não está cadastrado."},
      {"modelo_desconhecido", "[VendaPDV]\nMODELO=77\n" + item(1, "501", "1"), {},
       "Linha 2: o modelo \"77\" não está entre os modelos da empresa."},
      {"item_sem_preco", cabecalho + item(1, "501", "1") + item(2, "504", "1"), {},
       "Linha 9: o produto 504 não entrou na venda."},
      {"utf16", utf16, {}, "O arquivo está gravado em UTF-16; o PDV grava e lê texto ANSI (Windows-1252)."},
  };
  TRetomada r("pdv_ini_recusa");
  r.f.Produto(504, "BRINDE SEM PRECO", "0.00");
  const std::string pasta = IncludeTrailingPathDelimiter(ExecutableDir());
  for (const TCaso& c : casos) {
    for (const auto& e : std::filesystem::directory_iterator(pasta))
      if (e.path().filename().string().rfind("VendaPDV", 0) == 0) std::filesystem::remove(e.path());
    TfrmPDVLogic& l = r.Abre();
    std::ofstream(TfrmPDVLogic::ArquivoVendaPDV(), std::ios::binary) << c.arquivo;
    const size_t antes = r.f.seam.Shown().size();
    l.CarregaVendaPDV();
    EXPECT_EQ(r.Itens(), c.itens) << c.nome;
    std::vector<std::string> guardados;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
      if (e.path().filename().string().rfind("VendaPDV_RECUSADA_", 0) == 0) guardados.push_back(e.path().string());
    if (c.problema.empty()) {
      EXPECT_EQ(r.f.seam.Shown().size(), antes) << c.nome;
      EXPECT_TRUE(guardados.empty()) << c.nome;
      EXPECT_TRUE(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV())) << c.nome;
      continue;
    }
    ASSERT_EQ(r.f.seam.Shown().size(), antes + 1) << c.nome;
    const auto& m = r.f.seam.Shown().back();
    ASSERT_EQ(guardados.size(), 1u) << c.nome;
    EXPECT_EQ(m.Text, "A venda interrompida não foi retomada: o arquivo VendaPDV.ini tem dados inválidos. Ele foi guardado "
                      "como " + std::filesystem::path(guardados[0]).filename().string() + " para conferência.")
        << c.nome;
    EXPECT_EQ(m.Details, c.problema) << c.nome;
    std::ifstream in(guardados[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.arquivo) << c.nome;
    // Nothing half taken up, and no new file naming a part of it.
    EXPECT_FALSE(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV())) << c.nome;
    EXPECT_FALSE(std::filesystem::exists(Antigo())) << c.nome;
    EXPECT_FALSE(l.IniExists) << c.nome;
  }
}

}  // namespace

// A sale the counter wrote and a crash cut short is checked, once taken up, as the same sale never
// cut: a discount of 10,00 off 27,50 spread over four lines of products that let 10% go is above what
// each product lets go, and its release is asked.
TEST(PDVVendaIni, ATakenUpSaleIsCheckedAsAnyOther) {
  for (const bool retomada : {false, true}) {
    SCOPED_TRACE(retomada ? "taken up" : "never cut");
    TRetomada r(retomada ? "pdv_ini_valida_retomada" : "pdv_ini_valida");
    r.f.Sql("UPDATE PRODUTOS SET DESCONTOMAXIMO = 10, APLICADESCONTORATEIO = 1");
    r.f.Sql("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) SELECT CODIGO, 1, 100 FROM PRODUTOS");
    std::filesystem::remove(TfrmPDVLogic::ArquivoVendaPDV());
    r.Abre();
    for (const char* codigo : {"501", "502", "501", "502"}) r.Entra(codigo);
    if (retomada) {
      // The program stops here; the next opening takes the sale up.
      r.Abre().CarregaVendaPDV();
      ASSERT_EQ(r.Itens().size(), 4u);
    }
    TfrmPDVLogic& l = *r.l;
    // The payment dialog's discount of 10,00 on the whole sale.
    l.Variavel.BASEDESCONTO = Currency::Parse("27.5");
    l.cdsNF.Edit();
    l.cdsNF.FieldByName("VALORDESCONTOS_NF").AsCurrency(Currency::Parse("10"));
    l.Variavel.DESCONTO = l.Variavel.DESCONTO_NF = Currency::Parse("10");
    l.RecalculaNF();
    r.f.seam.AnswerNo();  // one release for the whole sale
    l.ValidaNF();
    ASSERT_FALSE(r.f.pedidos.empty()) << "no release was asked";
    EXPECT_EQ(r.f.pedidos.front(), "19 Desconto acima do permitido no cadastro\nPRODUTO: 501 - PAO DE FORMA\n"
                                   "Desconto permitido: 0,85 Desconto no rateio: 3,09");
  }
}
