#include "sales/documents/uGravaDocumento.h"

#include "sales/tests/uVendaTestSupport.h"

#include "core/persistence/uClassNF.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace venda_test;

namespace {

const TDateTime kAgora = EncodeDateTime(2024, 11, 5, 14, 30, 15, 0);
constexpr int kEmpresa = 1;
constexpr int kLocalEstoque = 3;
constexpr int kModelo = 5;
constexpr int kPreVenda = 900;

Currency C(const char* texto)
{
  return Currency::Parse(texto);
}

// A sale as the sales screen holds it when it is closed: the header, three items (the second
// cancelled), a service line, two batch rows, a cash and a term payment, three instalments, two
// restaurant orders (the first listed twice) and a pre-sale it was based on.
struct TVenda {
  db::ClientDataSet NF, Produtos, Servicos, Lotes, Operacoes, Faturas, Comandas, Baseadas, Fichas;

  explicit TVenda(db::Connection& c)
  {
    AbreComoTabela(NF, c, "NF");
    NF.Append();
    for (const auto& [campo, valor] : std::vector<std::pair<const char*, Variant>>{
             {"DOCUMENTO", 42}, {"IDPESSOAS", 7}, {"TIPO", "SP"}, {"MODELO", "65"}, {"IDMODELO", kModelo},
             {"AMBIENTE", 1}, {"SERIE", 1}, {"EMPRESA", kEmpresa}, {"VALORTOTAL", C("100")},
             {"VALORPRODUTO", C("50")}, {"VALORSERVICO", C("50")}, {"VALORCONSUMO", C("5")},
             {"NOMEPESSOA", "CLIENTE TESTE"}, {"IDCAIXA", 11}, {"FUNCIONARIO", 21}, {"PDV", "CAIXA01"},
             {"IDLOCALESTOQUE", 9}, {"COUVERT", C("4,5")}, {"QUANTIDADECOUVERT", 2}, {"STATUS", "XYZ"},
             {"XML", "<NFe/>"}, {"SINCRONIZADO", 1}, {"OBSERVACAO", std::string(2001, 'o')},
             {"LOCALDESEMBARQUE", "LOJA"}, {"IDPLANOVENDA", 1}})
      NF.FieldByName(campo).SetValue(valor);

    AbreComoTabela(Produtos, c, "NF_PRODUTOS", {{"IMPRIMEFICHA", db::TFieldType::ftInteger}});
    Linha(Produtos, {{"CODIGOPRODUTO", 101}, {"QUANTIDADE", C("3")}, {"VALORUNITARIO", C("3,5")},
                     {"VALORTOTAL", C("10")}, {"DESCONTOS", C("0,5")}, {"COMISSAO", C("1,25")},
                     {"ESTOQUEANTERIOR", C("20")}, {"IMPRIMEFICHA", 1}, {"ATUALIZAESTOQUE", 0},
                     {"EMPRESA", 99}, {"BLOQ_ESTOQUE", 1}, {"CANCELADOITEM", 0}, {"ORIGEMPRECOLISTA", 0},
                     {"DESCRICAO", std::string(300, 'd')}});
    Linha(Produtos, {{"CODIGOPRODUTO", 102}, {"QUANTIDADE", C("1")}, {"VALORTOTAL", C("9")}, {"COMISSAO", C("9")},
                     {"IMPRIMEFICHA", 1}, {"CANCELADOITEM", 1}, {"DESCRICAO", "XX ITEM CANCELADO - SUCO"}});
    Linha(Produtos, {{"CODIGOPRODUTO", 103}, {"QUANTIDADE", C("2,5")}, {"VALORUNITARIO", C("2")},
                     {"VALORTOTAL", C("5")}, {"COMISSAO", C("0,75")}, {"ESTOQUEANTERIOR", C("2,5")},
                     {"IMPRIMEFICHA", 1}, {"CANCELADOITEM", 0}, {"DESCRICAO", "QUEIJO KG"}});

    AbreComoTabela(Servicos, c, "NF_SERVICOS");
    Linha(Servicos, {{"CODIGOSERVICO", 301}, {"QUANTIDADE", C("1")}, {"VALORTOTAL", C("50")},
                     {"DESCRICAO", "INSTALACAO"}, {"CSTICMS", "00"}});

    AbreComoTabela(Lotes, c, "NF_PRODUTO_CONTROLE");
    Linha(Lotes, {{"IDPRODUTO", 101}, {"IDLOTE", "L1"}, {"QUANTIDADEPORLOTE", C("2")},
                  {"NOMECOMPRADOR", "DIGITADO NA RECEITA"}});
    Linha(Lotes, {{"IDPRODUTO", 101}, {"IDLOTE", "L2"}, {"QUANTIDADEPORLOTE", C("1")}});

    AbreComoTabela(Operacoes, c, "NF_OPERACOES");
    Linha(Operacoes, {{"IDOPERACAO", 1}, {"DESCRICAO", "Dinheiro"}, {"TIPOOP", 2}, {"VALORTOTAL", C("40")},
                      {"MD5", "abc"}});
    Linha(Operacoes, {{"IDOPERACAO", 3}, {"DESCRICAO", "A PRAZO"}, {"TIPOOP", 3}, {"VALORTOTAL", C("60")},
                      {"IDPLANOVENDA", 2}});

    AbreComoTabela(Faturas, c, "NF_FATURA");
    for (int p = 1; p <= 3; ++p)
      Linha(Faturas, {{"PARCELA", p}, {"VENCIMENTO", EncodeDate(2024, 11 + p / 2, 5 + p)}, {"VALOR", C("20")},
                      {"EMPRESA", 99}, {"IDPLANOVENDA", 2}});

    Comandas.CreateDataSet({{"IDCOMANDA", db::TFieldType::ftInteger}});
    for (int comanda : {1, 2, 1}) Linha(Comandas, {{"IDCOMANDA", comanda}});
    Baseadas.CreateDataSet({{"IDNF", db::TFieldType::ftInteger}});
    Linha(Baseadas, {{"IDNF", kPreVenda}});
  }
};

// What writing a whole sale left for the later steps.
struct TGravada {
  int IDNF = 0;
  TItensGravados Itens;
  TFaturasGravadas Faturas;
};

// Every writer of a sale, in the order the counter records it, in the transaction of `g`.
TGravada GravaVenda(const TGravacaoDocumento& g, TVenda& v)
{
  TGravada r;
  r.IDNF = GravaNF(g, v.NF, kAgora);
  const int documento = v.NF.FieldByName("DOCUMENTO").AsInteger();
  r.Itens = GravaNF_Produtos(g, r.IDNF, true, v.Produtos, v.Fichas);
  GravaNF_Servicos(g, r.IDNF, v.Servicos);
  GravaNF_Comandas(g, r.IDNF, v.Comandas);
  GravaNF_DocumentosReferenciados(g, r.IDNF, documento, v.Baseadas);
  GravaNF_LotesEMedicamentos(g, r.IDNF, v.NF.FieldByName("NOMEPESSOA").AsString(), v.Lotes);
  GravaNF_Operacoes(g, r.IDNF, v.Operacoes);
  r.Faturas = GravaNF_Faturas(g, r.IDNF, v.Faturas);
  InsereInstrucaoNFe(g.Conexao, r.IDNF, 1, 1, "");
  return r;
}

// The rows a test reads back are those the base holds: a fresh database with a document model, two
// open restaurant orders (the second with an item left), their advance payments and item logs, and
// a pre-sale with its record.
class GravaDocumentoTest : public ::testing::Test {
protected:
  TDocumentosDatabase tdb;
  db::Connection leitura{tdb.Params()};
  TFDConnectionMorv conexao{tdb.Banco()};
  db::ClientDataSet config;
  TGravacaoDocumento g{conexao, kEmpresa, kLocalEstoque, &config};

  void SetUp() override
  {
    CriaConfig(config, {{"NFE_OBSPERSONALEDITAVEL", 0}, {"MSG_NOTAFISCAL", ""}, {"PDV_UTILIZACOUVERT", 0},
                        {"IMPRIMEFICHA", 1}});
    Exec(leitura, "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, DOC_PRODUCAO, DOC_TESTE, SERIE, ATIVO, TOKENCSC) "
                  "VALUES (5, '65', 'NFC-E', 41, 7, 1, 1, 'TOKEN')");
    Exec(leitura, "INSERT INTO COMANDAS (ID, IDPESSOA, NOMEPESSOA, QNT_COUVERT, PAGAMENTOMESA, OBS, ABERTA, SENHA, "
                  "PAGATAXA, PAGACOUVER, BLOQUEADA, IDROTAS, TEMENTREGA, VALORTROCO) "
                  "VALUES (1, 7, 'MESA 1', 3, 1, 'SEM SAL', 1, 'CO00001', 0, 0, 0, 4, 1, 10)");
    Exec(leitura, "INSERT INTO COMANDAS (ID, IDPESSOA, NOMEPESSOA, QNT_COUVERT, PAGAMENTOMESA, OBS, ABERTA, SENHA, "
                  "PAGATAXA, PAGACOUVER, BLOQUEADA, IDROTAS, TEMENTREGA, VALORTROCO) "
                  "VALUES (2, 8, 'MESA 2', 2, 1, '', 1, 'CO00002', 0, 0, 0, 0, 0, 0)");
    Exec(leitura, "INSERT INTO COMANDASITENS (ID, IDCOMANDA) VALUES (1, 2)");
    for (int comanda : {1, 2})
      Exec(leitura, "INSERT INTO COMANDASOPERACOES (IDCOMANDA, IDOPERACAO, VALORTOTAL) VALUES (" +
                        std::to_string(comanda) + ", 1, 5)");
    Exec(leitura, "INSERT INTO COMANDASITENSLOG (IDCOMANDA, IDNF, IDCOMANDALOG) VALUES (1, 0, 0)");
    Exec(leitura, "INSERT INTO COMANDASITENSLOG (IDCOMANDA, IDNF, IDCOMANDALOG) VALUES (1, 0, 3)");
    Exec(leitura, "INSERT INTO COMANDASITENSLOG (IDCOMANDA, IDNF, IDCOMANDALOG) VALUES (2, NULL, NULL)");
    Exec(leitura, "INSERT INTO NF (CODIGO, DOCUMENTO, TIPO, MODELO) VALUES (900, 12, 'OR', '90')");
    Exec(leitura, "INSERT INTO PAF_DAV (IDNF) VALUES (900)");
  }

  std::string Valor(const std::string& sql, int idnf)
  {
    std::string texto = sql;
    for (size_t p; (p = texto.find(":ID")) != std::string::npos;) texto.replace(p, 3, std::to_string(idnf));
    return Scalar(leitura, texto);
  }
};

// The fixture sale written through the writers in one transaction and read back: the header as its
// rules say, one row per line that was not cancelled, the service, the batches with the document's
// customer, the payments and instalments with their derived movement and receivables, each order
// linked once and reset only when no item is left, the pre-sale tied to the sale, the instruction.
TEST_F(GravaDocumentoTest, SaleWrittenInOneTransactionReadsBackAsTheTablesSay)
{
  TVenda v(leitura);
  conexao.StartTransaction();
  const TGravada r = GravaVenda(g, v);
  EXPECT_EQ(Conta(leitura, "SELECT COUNT(*) FROM NF"), 1) << "nothing of the sale is seen before the commit";
  conexao.Commit();
  const int id = r.IDNF;

  // Header.
  EXPECT_EQ(Valor("SELECT DOCUMENTO || '|' || DATAEMISSAO || '|' || DATAENTRADA || '|' || HORA || '|' || HORASAIDA "
                  "|| '|[' || STATUS || ']|' || IDLOCALESTOQUE || '|' || COUVERT || '|' || QUANTIDADECOUVERT || '|' || "
                  "COMB_KMPLACA || '|' || IDNFBASEADA || '|' || IDVEICULO || '|' || IDORIGEM FROM NF WHERE CODIGO = :ID",
                  id),
            "42|2024-11-05|2024-11-05|14:30:15.0000|14:30:15.0000|[]|3|0.00|0|0|0|0|42");
  EXPECT_EQ(Valor("SELECT IIF(VALORCONSUMO IS NULL AND XML IS NULL AND SINCRONIZADO IS NULL AND DATA_ATUALIZACAO "
                  "IS NULL AND ENTREGAFUTURA IS NULL, 'NULL', 'VALOR') FROM NF WHERE CODIGO = :ID",
                  id),
            "NULL");
  EXPECT_EQ(Valor("SELECT CHAR_LENGTH(OBSERVACAO) FROM NF WHERE CODIGO = :ID", id), "2000");
  EXPECT_EQ(v.NF.FieldByName("DATAEMISSAO").AsDateTime(), EncodeDate(2024, 11, 5)) << "the sale takes the date too";
  EXPECT_EQ(Scalar(leitura, "SELECT DOC_PRODUCAO || '|' || DOC_TESTE || '|' || DESCRICAO || '|' || TOKENCSC "
                            "FROM MODELO WHERE CODIGO = 5"),
            "42|7|NFC-E|TOKEN");

  // Lines, tickets, commission and stock list.
  EXPECT_EQ(Valor("SELECT LIST(CODIGOPRODUTO || ':' || ATUALIZAESTOQUE || ':' || EMPRESA || ':' || "
                  "COALESCE(BLOQ_ESTOQUE, -1) || ':' || CHAR_LENGTH(DESCRICAO), ',') FROM "
                  "(SELECT * FROM NF_PRODUTOS WHERE IDNF = :ID ORDER BY CODIGO)",
                  id),
            "101:1:1:-1:255,103:1:1:-1:9");
  ASSERT_EQ(v.Fichas.RecordCount(), 5) << "three tickets for 3 units, two for 2.5";
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(v.Fichas.ValueAt(i, "CODIGO").AsInteger(), 101);
    EXPECT_EQ(v.Fichas.ValueAt(i, "QUANTIDADE").AsCurrency(), C("1"));
    EXPECT_EQ(v.Fichas.ValueAt(i, "VLTOTAL").AsCurrency(), C("3,3333"));
    EXPECT_EQ(v.Fichas.ValueAt(i, "VLUNIT").AsCurrency(), C("3,5"));
    EXPECT_EQ(v.Fichas.ValueAt(i, "VLDESC").AsCurrency(), C("0,5"));
  }
  EXPECT_EQ(v.Fichas.ValueAt(4, "VLTOTAL").AsCurrency(), C("2"));
  EXPECT_EQ(r.Itens.Comissao, C("2")) << "the cancelled line's commission does not count";
  ASSERT_EQ(r.Itens.Estoque.size(), 2u);
  EXPECT_EQ(r.Itens.Estoque[1].IDProduto, 103);
  EXPECT_EQ(r.Itens.Estoque[1].Quantidade, C("2,5"));
  EXPECT_EQ(r.Itens.Estoque[1].Anterior, C("2,5"));

  // Service and batches.
  EXPECT_EQ(Valor("SELECT CODIGOSERVICO || ':' || EMPRESA || ':' || TRIM(CSTICMS) FROM NF_SERVICOS WHERE IDNF = :ID", id),
            "301:1:00");
  EXPECT_EQ(Valor("SELECT LIST(IDLOTE || ':' || IDEMPRESA || ':' || NOMECOMPRADOR, ',') FROM "
                  "(SELECT * FROM NF_PRODUTO_CONTROLE WHERE IDNF = :ID ORDER BY IDLOTE)",
                  id),
            "L1:1:CLIENTE TESTE,L2:1:CLIENTE TESTE");

  // Payments, instalments and what the base derived from them.
  EXPECT_EQ(Valor("SELECT COUNT(*) || ':' || COUNT(MD5) FROM NF_OPERACOES WHERE IDNF = :ID", id), "2:0");
  EXPECT_EQ(v.Operacoes.ValueAt(2, "IDNF").AsInteger(), id);
  EXPECT_EQ(Valor("SELECT LIST(OPERACAO || ':' || VALOR || ':' || IDCAIXA || ':' || EMPRESA || ':' || IDPESSOACC || ':' "
                  "|| DATALANCAMENTO, ',') FROM MOVIMENTO WHERE ORIGEM = 'NOTAFISCAL' AND CODIGO_REF = :ID",
                  id),
            "1:40.000:11:1:0:2024-11-05")
      << "the cash payment moves the cash; the term payment is in the receivables";
  EXPECT_EQ(r.Faturas.Quantidade, 3);
  EXPECT_EQ(r.Faturas.Total, C("60"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM NF_FATURA WHERE IDNF = :ID AND EMPRESA = 1", id), "3");
  EXPECT_EQ(Valor("SELECT LIST(TIPO || ':' || DOCUMENTO || ':' || DUPLICATA || ':' || PESSOA || ':' || VALORDOCUMENTO "
                  "|| ':' || PARCELA || '/' || TOTALPARCELAS || ':' || VALORPARCELA || ':' || SALDO, ',') FROM "
                  "(SELECT * FROM DUPLICATAS WHERE IDNF = :ID ORDER BY PARCELA)",
                  id),
            "R:42:42:7:100.000:1/3:20.000:20.00,R:42:42:7:100.000:2/3:20.000:20.00,R:42:42:7:100.000:3/3:20.000:20.00");

  // Orders.
  EXPECT_EQ(Valor("SELECT LIST(IDCOMANDA, ',') FROM (SELECT IDCOMANDA FROM NF_COMANDAS WHERE IDNF = :ID ORDER BY 1)", id),
            "1,2");
  EXPECT_EQ(Scalar(leitura, "SELECT IDPESSOA || '|' || NOMEPESSOA || '|' || QNT_COUVERT || '|' || PAGAMENTOMESA || "
                            "'|[' || OBS || ']|' || ABERTA || '|' || COALESCE(SENHA, 'NULL') || '|' || PAGATAXA || '|' "
                            "|| PAGACOUVER || '|' || BLOQUEADA || '|' || IDROTAS || '|' || TEMENTREGA || '|' || "
                            "VALORTROCO FROM COMANDAS WHERE ID = 1"),
            "0|DIVERSOS|1|0|[]|0|NULL|1|1|0|0|0|0.00");
  EXPECT_EQ(Scalar(leitura, "SELECT NOMEPESSOA || '|' || ABERTA || '|' || SENHA FROM COMANDAS WHERE ID = 2"),
            "MESA 2|1|CO00002")
      << "an order with an item left keeps its state";
  EXPECT_EQ(Conta(leitura, "SELECT COUNT(*) FROM COMANDASOPERACOES"), 0);
  EXPECT_EQ(Valor("SELECT LIST(IDCOMANDA || ':' || IIF(IDNF = :ID, 'VENDA', COALESCE(IDNF, 0)), ',') FROM "
                  "(SELECT * FROM COMANDASITENSLOG ORDER BY IDCOMANDA, IDCOMANDALOG NULLS FIRST)",
                  id),
            "1:VENDA,1:0,2:VENDA")
      << "a log row of an emptied order stays apart";

  // Pre-sale and instruction.
  EXPECT_EQ(Valor("SELECT N.IDORIGEM || '|' || D.NUMERODOC FROM NF N JOIN PAF_DAV D ON D.IDNF = N.CODIGO "
                  "WHERE N.CODIGO = 900",
                  id),
            std::to_string(id) + "|42");
  EXPECT_EQ(Valor("SELECT INSTRUCAO || '|' || DOCUMENTO || '|[' || MOTIVO || ']|' || COALESCE(CNPJ, 'NULL') || '|' || "
                  "EMPRESA FROM NFE_INSTRUCAO WHERE IDNFE = :ID",
                  id),
            "1|1|[]|NULL|0");
}

// Writing the payments of a document again replaces them: the operations and every cash movement of
// the document, also one that no operation names, give way to the new ones.
TEST_F(GravaDocumentoTest, PaymentsWrittenAgainLeaveNoStaleMovement)
{
  TVenda v(leitura);
  conexao.StartTransaction();
  const int id = GravaVenda(g, v).IDNF;
  conexao.Commit();
  Exec(leitura, "INSERT INTO MOVIMENTO (ORIGEM, CODIGO_REF, VALOR) VALUES ('NOTAFISCAL', " + std::to_string(id) + ", 1)");
  Exec(leitura, "INSERT INTO MOVIMENTO (ORIGEM, CODIGO_REF, VALOR) VALUES ('CAIXA', " + std::to_string(id) + ", 2)");

  db::ClientDataSet outra;
  AbreComoTabela(outra, leitura, "NF_OPERACOES");
  Linha(outra, {{"IDOPERACAO", 1}, {"DESCRICAO", "DINHEIRO"}, {"TIPOOP", 2}, {"VALORTOTAL", C("70")}});
  conexao.StartTransaction();
  GravaNF_Operacoes(g, id, outra);
  conexao.Commit();
  EXPECT_EQ(Valor("SELECT LIST(VALORTOTAL, ',') FROM NF_OPERACOES WHERE IDNF = :ID", id), "70.000");
  EXPECT_EQ(Valor("SELECT LIST(ORIGEM || ':' || VALOR, ',') FROM (SELECT * FROM MOVIMENTO WHERE CODIGO_REF = :ID "
                  "ORDER BY ORIGEM)",
                  id),
            "CAIXA:2.000,NOTAFISCAL:70.000")
      << "movements of other origins are not the document's";

  db::ClientDataSet vazia;
  conexao.StartTransaction();
  GravaNF_Operacoes(g, id, vazia);
  conexao.Commit();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTO WHERE ORIGEM = 'NOTAFISCAL' AND CODIGO_REF = :ID", id), "0")
      << "no operation left: the deletions still run";
}

// Rolled back, the sale leaves nothing: no header, line, payment, receivable, movement, order link or
// instruction, the orders and the pre-sale as they were, and the model's number not taken.
TEST_F(GravaDocumentoTest, RollbackLeavesNoPartOfTheSale)
{
  TVenda v(leitura);
  conexao.StartTransaction();
  GravaVenda(g, v);
  conexao.Rollback();
  for (const char* tabela : {"NF_PRODUTOS", "NF_SERVICOS", "NF_PRODUTO_CONTROLE", "NF_OPERACOES", "NF_FATURA",
                             "DUPLICATAS", "MOVIMENTO", "NF_COMANDAS", "NFE_INSTRUCAO"})
    EXPECT_EQ(Conta(leitura, std::string("SELECT COUNT(*) FROM ") + tabela), 0) << tabela;
  EXPECT_EQ(Scalar(leitura, "SELECT LIST(CODIGO) FROM NF"), "900");
  EXPECT_EQ(Scalar(leitura, "SELECT COALESCE(IDORIGEM, 0) || '|' || COALESCE(NUMERODOC, 0) FROM NF JOIN PAF_DAV ON "
                            "PAF_DAV.IDNF = NF.CODIGO"),
            "0|0");
  EXPECT_EQ(Scalar(leitura, "SELECT LIST(ABERTA, ',') FROM COMANDAS"), "1,1");
  EXPECT_EQ(Conta(leitura, "SELECT COUNT(*) FROM COMANDASOPERACOES"), 2);
  EXPECT_EQ(Scalar(leitura, "SELECT DOC_PRODUCAO FROM MODELO"), "41");
}

// A header whose sale holds no value: every column the row model writes is NULL where the header
// keeps it null, a date stays null, and any other integer or amount is 0 and a text "".
TEST_F(GravaDocumentoTest, HeaderOfAnEmptySaleWritesZeroEmptyOrNullByColumn)
{
  db::ClientDataSet nf;
  AbreComoTabela(nf, leitura, "NF");
  nf.Append();
  conexao.StartTransaction();
  const int id = GravaNF(g, nf, kAgora);
  conexao.Commit();

  const std::set<std::string> nulas = {
      "VALORCONSUMO", "VALORENERGIA", "DATA_ATUALIZACAO", "DATAMANIFESTO", "STATUSMANIFESTO", "EVENTOMANIFESTO",
      "XEVENTOMANIFESTO", "PROTOCOLOMANIFESTO", "BLOQ_CLIENTEBLOQUEADO", "BLOQ_PARCELAABAIXO", "BLOQ_PARCELAACIMA",
      "BLOQ_DESCONTOCLIENTE", "BLOQ_DESCONTOTOTAL", "XMOTIVO", "IDNFWEB", "SINCRONIZADO", "XML", "CRT",
      "ENTREGAFUTURA", "VALORFORA", "DATAFISCAL"};
  TNF modelo(&conexao);
  modelo.SelectAll("CODIGO = :C", "", {{"C", Variant(id)}});
  ASSERT_EQ(modelo.Count(), 1);
  for (const auto& coluna : modelo.Item(0).Colunas()) {
    const TFieldTypeDomain& d = *coluna.Dominio;
    if (nulas.count(coluna.Nome)) {
      EXPECT_TRUE(d.isNull()) << coluna.Nome;
    } else if (coluna.Nome == "CODIGO" || coluna.Nome == "IDLOCALESTOQUE" || d.Kind() == TDomainKind::DateTime) {
      EXPECT_FALSE(d.isNull()) << coluna.Nome;
    } else {
      ASSERT_FALSE(d.isNull()) << coluna.Nome;
      EXPECT_EQ(d.asString(), d.Kind() == TDomainKind::String ? "" : "0") << coluna.Nome;
    }
  }
}

// The observation of the header with the company's fiscal message, as the settings say.
TEST_F(GravaDocumentoTest, FiscalMessageJoinsTheObservationUnlessItIsEditedAtTheCounter)
{
  const struct {
    const char* Nome;
    int Editavel;
    const char* Mensagem;
    std::string Observacao;
    std::string Esperada;
  } casos[] = {
      {"message appended", 0, "TRIBUTOS: R$ 1,00", "ENTREGAR", "ENTREGAR TRIBUTOS: R$ 1,00"},
      {"no observation: the message alone", 0, "TRIBUTOS", "", "TRIBUTOS"},
      {"edited at the counter: unchanged", 1, "TRIBUTOS", "ENTREGAR", "ENTREGAR"},
      {"empty message: unchanged", 0, "", " ENTREGAR ", " ENTREGAR "},
      {"too long: cut to the column", 0, "FIM", std::string(1999, 'a'), std::string(1999, 'a') + " "},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    db::ClientDataSet ajustes;
    CriaConfig(ajustes, {{"NFE_OBSPERSONALEDITAVEL", caso.Editavel}, {"MSG_NOTAFISCAL", caso.Mensagem}});
    const TGravacaoDocumento gc{conexao, kEmpresa, kLocalEstoque, &ajustes};
    db::ClientDataSet nf;
    AbreComoTabela(nf, leitura, "NF");
    Linha(nf, {{"OBSERVACAO", caso.Observacao}});
    conexao.StartTransaction();
    const int id = GravaNF(gc, nf, kAgora);
    conexao.Commit();
    TNF lido(&conexao);
    lido.SelectAll("CODIGO = :C", "", {{"C", Variant(id)}});
    ASSERT_EQ(lido.Count(), 1);
    EXPECT_EQ(lido.Item(0).OBSERVACAO.Value(), caso.Esperada);
  }
}

// The couvert columns are the sale's only when the company uses the couvert.
TEST_F(GravaDocumentoTest, CouvertColumnsFollowTheCompanySetting)
{
  for (int usa : {0, 1}) {
    db::ClientDataSet ajustes;
    CriaConfig(ajustes, {{"PDV_UTILIZACOUVERT", usa}});
    const TGravacaoDocumento gc{conexao, kEmpresa, kLocalEstoque, &ajustes};
    db::ClientDataSet nf;
    AbreComoTabela(nf, leitura, "NF");
    Linha(nf, {{"COUVERT", C("9")}, {"QUANTIDADECOUVERT", 3}, {"VALORUNIT_COUVERT", C("3")}});
    conexao.StartTransaction();
    const int id = GravaNF(gc, nf, kAgora);
    conexao.Commit();
    EXPECT_EQ(Valor("SELECT COUVERT || '|' || QUANTIDADECOUVERT || '|' || VALORUNIT_COUVERT FROM NF WHERE CODIGO = :ID", id),
              usa ? "9.00|3|3.00" : "0.00|0|0.00")
        << usa;
  }
}

// Removing an instalment, an operation or the whole document removes what the base derived from
// it, in the same transaction.
TEST_F(GravaDocumentoTest, DerivedRowsGoWithTheirSource)
{
  const struct {
    const char* Nome;
    const char* Apaga;
    const char* Duplicatas;  // PARCELA/TOTALPARCELAS of the receivables left
    int Movimentos;
    int Linhas;
  } casos[] = {
      {"an instalment", "DELETE FROM NF_FATURA WHERE IDNF = :ID AND PARCELA = 2", "1/2,3/2", 1, 2},
      {"an operation", "DELETE FROM NF_OPERACOES WHERE IDNF = :ID AND TIPOOP = 2", "1/3,2/3,3/3", 0, 2},
      {"the document", "DELETE FROM NF WHERE CODIGO = :ID", "", 0, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    TDocumentosDatabase base;
    db::Connection c(base.Params());
    TFDConnectionMorv unidade(base.Banco());
    const TGravacaoDocumento gb{unidade, kEmpresa, kLocalEstoque, &config};
    TVenda v(c);
    unidade.StartTransaction();
    const int id = GravaVenda(gb, v).IDNF;
    unidade.Commit();
    Exec(c, "INSERT INTO MOVIMENTO (ORIGEM, CODIGO_REF, VALOR) VALUES ('NOTAFISCAL', " + std::to_string(id) + ", 1)");

    std::string sql = caso.Apaga;
    sql.replace(sql.find(":ID"), 3, std::to_string(id));
    unidade.StartTransaction();
    db::Query q(unidade.FDConnection(), &unidade.FDTransaction());
    q.SQL(sql);
    q.ExecSQL();
    unidade.Commit();
    const std::string idTexto = std::to_string(id);
    const std::string sobra = Scalar(c, "SELECT LIST(PARCELA || '/' || TOTALPARCELAS, ',') FROM (SELECT * FROM DUPLICATAS "
                                        "WHERE IDNF = " + idTexto + " ORDER BY PARCELA)");
    EXPECT_EQ(sobra == "NULL" ? "" : sobra, caso.Duplicatas);
    EXPECT_EQ(Conta(c, "SELECT COUNT(*) FROM MOVIMENTO WHERE IDNFOPERACOES IS NOT NULL AND CODIGO_REF = " + idTexto),
              caso.Movimentos);
    EXPECT_EQ(Conta(c, "SELECT COUNT(*) FROM NF_PRODUTOS WHERE IDNF = " + idTexto), caso.Linhas);
    if (caso.Linhas == 0) {
      for (const char* tabela : {"NF_SERVICOS", "NF_PRODUTO_CONTROLE", "NF_OPERACOES", "NF_FATURA", "NF_COMANDAS"})
        EXPECT_EQ(Conta(c, std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE IDNF = " + idTexto), 0) << tabela;
      EXPECT_EQ(Conta(c, "SELECT COUNT(*) FROM MOVIMENTO WHERE CODIGO_REF = " + idTexto), 0)
          << "a movement of the document without its operation goes as well";
    }
  }
}

// Which payments move money at once: cash and current account do (the account's holder is the
// customer), term and card payments do not, nor a payment of nothing or of no kind; an entry's
// instalments are payables.
TEST_F(GravaDocumentoTest, MovementsByKindOfPaymentAndPayablesOfAnEntry)
{
  db::ClientDataSet nf;
  AbreComoTabela(nf, leitura, "NF");
  Linha(nf, {{"TIPO", "ET"}, {"IDPESSOAS", 7}, {"IDCAIXA", 11}, {"DOCUMENTO", 0}});
  db::ClientDataSet operacoes;
  AbreComoTabela(operacoes, leitura, "NF_OPERACOES");
  const struct {
    Variant Tipo;
    const char* Valor;
    const char* Movimento;  // OPERACAO:IDPESSOACC, or "" for none
  } casos[] = {{2, "10", "102:0"}, {47, "10", "147:0"}, {12, "10", "112:7"}, {3, "10", ""},
               {14, "10", ""},     {15, "10", ""},      {2, "0", ""},        {Variant(), "10", ""}};
  for (const auto& caso : casos)
    Linha(operacoes, {{"IDOPERACAO", 100 + (caso.Tipo.IsNull() ? 99 : caso.Tipo.AsInteger())}, {"TIPOOP", caso.Tipo},
                      {"VALORTOTAL", C(caso.Valor)}});
  db::ClientDataSet faturas;
  AbreComoTabela(faturas, leitura, "NF_FATURA");
  Linha(faturas, {{"PARCELA", 1}, {"VENCIMENTO", EncodeDate(2024, 12, 1)}, {"VALOR", C("10")}});

  conexao.StartTransaction();
  const int id = GravaNF(g, nf, kAgora);
  GravaNF_Operacoes(g, id, operacoes);
  GravaNF_Faturas(g, id, faturas);
  conexao.Commit();
  int linha = 0;
  for (const auto& caso : casos) {
    ++linha;
    SCOPED_TRACE("TIPOOP " + (caso.Tipo.IsNull() ? std::string("NULL") : caso.Tipo.AsString()) + " valor " + caso.Valor);
    const std::string movimento =
        Scalar(leitura, "SELECT M.OPERACAO || ':' || M.IDPESSOACC FROM NF_OPERACOES O JOIN MOVIMENTO M ON "
                        "M.IDNFOPERACOES = O.ID WHERE O.IDNF = " + std::to_string(id) + " AND O.ID = (SELECT "
                        "MIN(ID) FROM NF_OPERACOES WHERE IDNF = " + std::to_string(id) + ") + " +
                            std::to_string(linha - 1));
    EXPECT_EQ(movimento, caso.Movimento);
  }
  EXPECT_EQ(Valor("SELECT TIPO || ':' || DUPLICATA FROM DUPLICATAS WHERE IDNF = :ID", id), "P:" + std::to_string(id))
      << "a document without a number names its title by its code";
}

// A change of the fixture sale: field `campo` of the first (or the last) row of one of its datasets
// set to `valor`.
std::function<void(TVenda&)> Altera(db::ClientDataSet TVenda::*dados, bool ultima, const char* campo, Variant valor)
{
  return [=](TVenda& v) {
    db::ClientDataSet& cds = v.*dados;
    if (ultima)
      cds.Last();
    else
      cds.First();
    cds.Edit();
    cds.FieldByName(campo).SetValue(valor);
    cds.Post();
  };
}

// Bad input stops the writer with a message naming the column and the transaction, rolled back by
// the caller, leaves no part of the sale and takes no number.
TEST_F(GravaDocumentoTest, BadInputNamesTheColumnAndLeavesNothing)
{
  const struct {
    const char* Nome;
    std::function<void(TVenda&)> Estraga;
    std::vector<std::string> Mensagem;
  } casos[] = {
      {"a number beyond its column", Altera(&TVenda::Produtos, false, "VALORDIGITADO", 70000),
       {"Erro ao gravar os itens do documento. Detalhe: ", "VALORDIGITADO", "out of range"}},
      {"a line without its product", Altera(&TVenda::Produtos, true, "CODIGOPRODUTO", Variant()),
       {"Erro ao gravar os itens do documento. Detalhe: ", "Campo CODIGOPRODUTO não pode ser nulo!"}},
      {"an instalment without due date", Altera(&TVenda::Faturas, true, "VENCIMENTO", Variant()),
       {"Erro ao gravar a(s) fatura(s): ", "Campo VENCIMENTO não pode ser nulo!"}},
      {"a text where a number goes",
       [](TVenda& v) {
         v.Operacoes.Close();
         v.Operacoes.CreateDataSet({{"IDOPERACAO", db::TFieldType::ftString, 10},
                                    {"VALORTOTAL", db::TFieldType::ftBCD, 0, 2}});
         Linha(v.Operacoes, {{"IDOPERACAO", "DINHEIRO"}, {"VALORTOTAL", C("1")}});
       },
       {"Erro ao gravar Operações.\r\n\r\nCampo IDOPERACAO: "}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    TVenda v(leitura);
    caso.Estraga(v);
    conexao.StartTransaction();
    try {
      GravaVenda(g, v);
      ADD_FAILURE() << "written";
    } catch (const Exception& e) {
      for (const auto& parte : caso.Mensagem) EXPECT_NE(e.Message().find(parte), std::string::npos) << e.Message();
    }
    conexao.Rollback();
    EXPECT_EQ(Scalar(leitura, "SELECT LIST(CODIGO) FROM NF"), "900");
    EXPECT_EQ(Conta(leitura, "SELECT COUNT(*) FROM NF_PRODUTOS"), 0);
    EXPECT_EQ(Scalar(leitura, "SELECT DOC_PRODUCAO FROM MODELO"), "41");
  }

  TVenda v(leitura);
  try {
    GravaNF(g, v.NF, kAgora);
    ADD_FAILURE() << "written outside a transaction";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("transação do chamador"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Scalar(leitura, "SELECT LIST(CODIGO) FROM NF"), "900");
}

} // namespace
