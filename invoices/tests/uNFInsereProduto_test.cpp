// Adding the item of the products line without a screen: the row's columns as the line gives them
// (a percentage discount cut to centavos, an amount rounded), a package product's components in
// its place, the packaging multiples, repeats on exits, the package prices before payment, the
// consumer's CPF on the first item, and the refusals that leave the line as typed and add no row.

#include "invoices/uNFLogic.h"

#include "invoices/tests/uNFTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace nf_test;

namespace {

class NFInsereProduto : public TNFBase {
protected:
  NFInsereProduto()
  {
    const std::string curitiba = "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA')";
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, FORNECEDOR, CIDADE) VALUES (0, 'CLIENTE DIVERSOS', 1, 1, 1, " +
        curitiba + ")");
    // The NCM's tax rule: CST 00 without ICMS in every state of the fixture.
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (1, 'ISENTA', '00', '0')");
    int linha = 0;
    for (const char* uf : {"PR", "SP", "SC", "EX"})
      Run("INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ALIQUOTA_ICMSSAIDA) VALUES (" +
          std::to_string(++linha) + ", 1, '" + uf + "', '00', 0)");
    Run("INSERT INTO NCM (CODIGO, DESCRICAO, NCM, TRIBUTACAO) VALUES (1, 'CANETAS', '96081000', 1)");
    // CODIGO, DESCRICAO, PRECO, PESO, QUANTIDADEEMBALAGEM, PACOTE, QUANTIDADEPACOTE, PRECOPACOTE, CONTROLELOTE,
    // DESCONTOMAXIMO, CODIGOGERENCIAL; all active, sold by the unit, of NCM 1.
    for (const char* p : {"200, 'CANETA', 9.99, 0.01, 0, 0, 0, 0, 0, 50, 'CN-1'",
                          "201, 'CAIXA', 5, 0, 6, 0, 0, 0, 0, 50, NULL",
                          "202, 'KIT ESCOLAR', 20, 0, 0, 1, 0, 0, 0, 50, NULL",
                          "203, 'LAPIS', 2.5, 0, 0, 0, 0, 0, 0, 50, NULL",
                          "204, 'REFIL', 10, 0, 0, 0, 3, 9, 0, 50, NULL",
                          "205, 'XAROPE', 15, 0, 0, 0, 0, 0, 1, 50, NULL"})
      Run(std::string("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, PESO, QUANTIDADEEMBALAGEM, PACOTE, "
                      "QUANTIDADEPACOTE, PRECOPACOTE, CONTROLELOTE, DESCONTOMAXIMO, CODIGOGERENCIAL) VALUES (") +
          p + ")");
    Run("UPDATE PRODUTOS SET ATIVO = 1, UNSAIDA = 'UN', NCM = 1, TRIBUTACAO = 1");
    Config("NF_ORDENARGRIDPROD = 1");
    Run("INSERT INTO PRODUTO_PACOTE (ID, IDPRODUTO, IDPRODUTOPRODUTO, QUANTIDADE, VALORUNITARIO) VALUES (1, 202, 200, 1, 9)");
    Run("INSERT INTO PRODUTO_PACOTE (ID, IDPRODUTO, IDPRODUTOPRODUTO, QUANTIDADE, VALORUNITARIO) VALUES (2, 202, 203, 3, 2)");
  }

  std::unique_ptr<TfrmNFLogic> Abre(TTipoDocumento tipo, TNFContexto ctx = {})
  {
    auto l = std::make_unique<TfrmNFLogic>(ctx.dm ? std::move(ctx) : Contexto());
    l->TipoDocumento = tipo;
    l->FormShow();
    l->Tela.PessoaCodigo = "0";
    return l;
  }
  // Types `codigo`, looks it up, then the quantity, the discount and, when given, the unit price and
  // total over what the lookup put, and adds the item.
  void Lanca(TfrmNFLogic& l, const std::string& codigo, const char* quantidade, const char* desconto = "0",
             const char* unitario = nullptr, const char* total = nullptr)
  {
    l.Tela.CodigoProduto = codigo;
    l.PesquisaProdutos();
    l.Tela.QntProduto = quantidade;
    l.Tela.DescontoProduto = desconto;
    if (unitario)
      l.Tela.UndProduto = unitario;
    l.Tela.ValorTotalProduto = total ? total
                                     : FormatCurr("0.00", Currency::Multiply(ValorDigitado(l.Tela.UndProduto, {}),
                                                                            ValorDigitado(quantidade, Currency(1)),
                                                                            TRoundingMode::HalfEven));
    l.InsereProduto();
  }
  // The item rows: product, quantity x unit price = total - discount, with the package they came from.
  std::string Linhas() const
  {
    db::ClientDataSet& c = DS().cdsProdutosNF;
    std::string out;
    auto m = [&c](const char* campo) {
      const db::TClientField& f = c.FieldByName(campo);
      return f.IsNull() ? std::string("null") : FormatCurr("0.####", f.AsCurrency());
    };
    for (c.First(); !c.Eof(); c.Next()) {
      out += (out.empty() ? "" : " | ") + std::to_string(c.FieldByName("CODIGOPRODUTO").AsInteger()) + " " +
             m("QUANTIDADE") + "x" + m("VALORUNITARIO") + "=" + m("VALORTOTAL") + "-" + m("DESCONTOS");
      if (const int pacote = c.FieldByName("IDPRODUTOGRADEPACOTE").AsInteger())
        out += " de " + std::to_string(pacote);
    }
    return out;
  }
};

TEST_F(NFInsereProduto, ALaunchWritesTheRowFromTheLine)
{
  struct TCaso {
    const char* Nome;
    int Desconto;  // rgDesconto: 0 "%", 1 "R$"
    const char* Codigo;
    const char* Quantidade;
    const char* DescontoDigitado;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {"12,5 % of 9,99 is cut", 0, "200", "1", "12,5", "200 1x9,99=9,99-1,24"},
      {"an amount is rounded", 1, "200", "1", "3,336", "200 1x9,99=9,99-3,34"},
      {"a kit becomes its components", 0, "202", "2", "0", "200 2x9=18-0 de 202 | 203 6x2=12-0 de 202"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto l = Abre(TTipoDocumento::tdSaida);
    l->Tela.Desconto = c.Desconto;
    m_msg.Shown.clear();
    Lanca(*l, c.Codigo, c.Quantidade, c.DescontoDigitado);
    EXPECT_EQ(Linhas(), c.Esperado) << m_msg.Describe();
  }
  auto l = Abre(TTipoDocumento::tdSaida);
  Config("G_PESOAUTOMATICO = 1");
  Lanca(*l, "200", "3");
  db::ClientDataSet& c = DS().cdsProdutosNF;
  c.First();
  EXPECT_EQ(c.FieldByName("COD_PRODUTO").AsString() + " " + c.FieldByName("UNIDADE").AsString() + " " +
                c.FieldByName("NCM").AsString() + " " + FormatCurr("0.##", c.FieldByName("PESO").AsCurrency()) + " " +
                std::to_string(c.FieldByName("IDORDEM").AsInteger()) + " " + c.FieldByName("DESCRICAO").AsString(),
            "CN-1 UN 96081000 0,03 1 CANETA");
  EXPECT_EQ(NF("PESOLVOLUME"), "0,03") << "the automatic weight of the load";
  EXPECT_EQ(l->Tela.CodigoProduto + "|" + l->Tela.QntProduto, "|1,00") << "the line starts again";
}

// Every new row gets a key of its own, however many there are, that no stored row has.
TEST_F(NFInsereProduto, ProvisionalKeysNeverRepeat)
{
  auto l = Abre(TTipoDocumento::tdEntradaPropria);
  for (int i = 0; i < 3; ++i)
    Lanca(*l, "200", "1");
  Lanca(*l, "202", "1");
  std::set<int> chaves;
  db::ClientDataSet& c = DS().cdsProdutosNF;
  for (c.First(); !c.Eof(); c.Next()) {
    EXPECT_LT(c.FieldByName("CODIGO").AsInteger(), 0);
    chaves.insert(c.FieldByName("CODIGO").AsInteger());
  }
  EXPECT_EQ(chaves.size(), 5u);
}

TEST_F(NFInsereProduto, RefusalsLeaveTheLineAsTypedAndAddNoRow)
{
  struct TCaso {
    const char* Nome;
    TTipoDocumento Tipo;
    const char* Config;
    const char* Antes;  // a product launched first ("" none)
    const char* Codigo;
    const char* Quantidade;
    const char* Unitario;  // nullptr: the lookup's
    const char* Erro;      // the exception's text
    const char* Mensagem;  // or the message shown
    const char* Linhas;
  };
  const TCaso casos[] = {
      {"packaging 6 takes 6", TTipoDocumento::tdSaida, "NF_APENASQUANTIDADEEMBALAGEM = 1", "", "201", "6", nullptr, "",
       "", "201 6x5=30-0"},
      {"packaging 6 takes 12", TTipoDocumento::tdSaida, "NF_APENASQUANTIDADEEMBALAGEM = 1", "", "201", "12", nullptr,
       "", "", "201 12x5=60-0"},
      {"packaging 6 refuses 3", TTipoDocumento::tdSaida, "NF_APENASQUANTIDADEEMBALAGEM = 1", "", "201", "3", nullptr,
       "A quantidade tem que ser multipla da embalagem!", "", ""},
      {"packaging 6 refuses 8", TTipoDocumento::tdSaida, "NF_APENASQUANTIDADEEMBALAGEM = 1", "", "201", "8", nullptr,
       "A quantidade tem que ser multipla da embalagem!", "", ""},
      {"a repeat on an exit", TTipoDocumento::tdSaida, "G_LANCAREPETIDO = 0", "203", "203", "1", nullptr,
       "Você já lançou um produto com esse código, e a configuração do sistema não permite repetir", "",
       "203 1x2,5=2,5-0"},
      {"a repeat on an entry", TTipoDocumento::tdEntradaPropria, "G_LANCAREPETIDO = 0", "203", "203", "1", nullptr, "",
       "", "203 1x2,5=2,5-0 | 203 1x2,5=2,5-0"},
      {"below the sale price", TTipoDocumento::tdSaida, "G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 1", "", "200",
       "1", "9,00", "",
       "MSG_WAR Não é permitido lançar um valor menor do que o preço de venda.\r\n\r\nPreço de Venda  : 9,99\r\n"
       "Valor informado : 9,00",
       ""},
      {"a product without a lot", TTipoDocumento::tdSaida, "NF_OBRIGALOTE = 1", "", "205", "1", nullptr, "",
       "ERR_OTHER Produto sem lote cadastrado.", ""},
      {"no total", TTipoDocumento::tdSaida, "", "", "203", "1", "0", "", "", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Config("NF_APENASQUANTIDADEEMBALAGEM = 0, G_LANCAREPETIDO = 1, G_PERMITEMUDARVALOR = 1, NF_MUDAVALORACIMA = 0");
    Config(c.Config);
    auto l = Abre(c.Tipo);
    if (*c.Antes)
      Lanca(*l, c.Antes, "1");
    m_msg.Shown.clear();
    std::string erro;
    try {
      Lanca(*l, c.Codigo, c.Quantidade, "0", c.Unitario);
    } catch (const Exception& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, c.Erro);
    std::string mensagens;
    for (const auto& s : m_msg.Shown)
      mensagens += std::string(eMSGName(s.Tipo)) + " " + s.Mensagem;
    EXPECT_EQ(mensagens, c.Mensagem);
    EXPECT_EQ(Linhas(), c.Linhas);
    if (*c.Erro || *c.Mensagem) {
      EXPECT_EQ(l->Tela.CodigoProduto + " " + l->Tela.QntProduto, std::string(c.Codigo) + " " + c.Quantidade)
          << "the line stays as typed";
    }
  }
}

TEST_F(NFInsereProduto, PackagePricesDiscountEveryRowOnceThePackageQuantityIsReached)
{
  struct TCaso {
    std::vector<const char*> Quantidades;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {{"2", "1"}, "204 2x10=20-2 | 204 1x10=10-1"},
      {{"2"}, "204 2x10=20-0"},
      {{"3"}, "204 3x10=30-3"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Esperado);
    auto l = Abre(TTipoDocumento::tdSaida);
    for (const char* q : c.Quantidades)
      Lanca(*l, "204", q);
    l->CalculaPacote();
    EXPECT_EQ(Linhas(), c.Esperado);
  }
  EXPECT_NE(NF("OBSERVACAO").find(" Desconto Prod: 1 - REFIL Valor: R$3,00 "), std::string::npos) << NF("OBSERVACAO");
}

TEST_F(NFInsereProduto, TheConsumerCpfIsAskedOnTheFirstItemOnly)
{
  Config("DOC_IDENTIFICACPFNOVAVENDA = 1");
  TNFContexto ctx = Contexto();
  int identificacoes = 0;
  ctx.Telas.IdentificaConsumidor = [&identificacoes] {
    ++identificacoes;
    return TIDENTIFICAPESSOA{};
  };
  auto l = Abre(TTipoDocumento::tdSaida, std::move(ctx));
  m_msg.Respostas = {MsgSim};
  m_msg.Shown.clear();
  Lanca(*l, "203", "1");
  Lanca(*l, "200", "1");
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::MSG_CONF);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Deseja informar o CPF na Venda?");
  EXPECT_EQ(identificacoes, 1);
}

} // namespace
