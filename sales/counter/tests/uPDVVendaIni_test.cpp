#include "sales/counter/uPDVLogic.h"

#include "uPDVTestSupport.h"

#include "core/uRotinasGerais.h"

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

}  // namespace
