#include "core/persistence/uClassNF.h"

#include "core/tests/uDocumentosTestSupport.h"

#include "core/persistence/uClassALERTAREVISAO.h"
#include "core/persistence/uClassMODELO.h"
#include "core/persistence/uClassNF_FATURA.h"
#include "core/persistence/uClassNF_OPERACOES.h"
#include "core/persistence/uClassNF_PRODUTOS.h"
#include "core/persistence/uClassNF_PRODUTOSLOG.h"
#include "core/persistence/uClassNF_VEICULOSENTRADA.h"
#include "core/persistence/uClassNF_VEICULOSSAIDA.h"
#include "core/startup/uDataModules.h"
#include "core/persistence/uFDConnectionMorv.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace documentos_test;

namespace {

// Writes a value into every column but `pular` that differs by column and by `semente`: texts as
// wide as the column (an accented first letter, so the base's character set is crossed), amounts
// with two decimals (what every NUMERIC column keeps), date-times with a time of day (DATE columns
// listed in `soData` get none, TIME columns listed in `soHora` no day).
void PreencheTudo(TFDPersistenceMorv& m, int semente, const std::string& pular = {},
                  const std::vector<std::string>& soData = {}, const std::vector<std::string>& soHora = {})
{
  int i = 0;
  for (const auto& col : m.Colunas()) {
    ++i;
    if (col.Nome == pular)
      continue;
    const int v = semente * 1000 + i;
    TFieldTypeDomain& d = *col.Dominio;
    switch (d.Kind()) {
    case TDomainKind::Integer: static_cast<TFieldInteger&>(d).SetValue(v); break;
    case TDomainKind::Currency:
      static_cast<TFieldCurrency&>(d).SetValue(Currency::FromScaled(v * 100 + 25, 2));
      break;
    case TDomainKind::DateTime:
    case TDomainKind::Date: {
      TDateTime dt = EncodeDate(2024, 1 + i % 12, 1 + i % 28);
      bool data = d.Kind() == TDomainKind::Date;
      for (const auto& s : soData)
        data = data || s == col.Nome;
      bool hora = false;
      for (const auto& h : soHora)
        hora = hora || h == col.Nome;
      if (hora)
        dt = EncodeTime(i % 24, i % 60, 7, 0);
      else if (!data)
        dt = EncodeDateTime(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 7, 0);
      static_cast<TFieldDateTimeBase&>(d).SetValue(dt);
      break;
    }
    case TDomainKind::Time: static_cast<TFieldDateTimeBase&>(d).SetValue(EncodeTime(i % 24, 30, 0, 0)); break;
    case TDomainKind::String: {
      auto& s = static_cast<TFieldString&>(d);
      std::string t = "Ç";
      const std::string marca = std::to_string(v);
      while (static_cast<int>(t.size()) - 1 < s.Size())
        t += marca;
      // Cut to Size characters: "Ç" is one character and two bytes.
      s.SetValue(t.substr(0, s.Size() + 1));
      break;
    }
    case TDomainKind::Blob: static_cast<TFieldBlob&>(d).SetValue("<xml>" + std::string(5000, 'x') + "</xml>"); break;
    }
  }
}

// Every column of `lido` holds what `escrito` holds (both null, or the same display text).
void ComparaColunas(const TFDPersistenceMorv& escrito, const TFDPersistenceMorv& lido)
{
  ASSERT_EQ(escrito.Colunas().size(), lido.Colunas().size());
  for (size_t i = 0; i < escrito.Colunas().size(); ++i) {
    const auto& a = *escrito.Colunas()[i].Dominio;
    const auto& b = *lido.Colunas()[i].Dominio;
    const std::string nome = escrito.TableName() + "." + escrito.Colunas()[i].Nome;
    ASSERT_EQ(a.isNull(), b.isNull()) << nome;
    if (a.Kind() == TDomainKind::String)
      EXPECT_EQ(static_cast<const TFieldString&>(a).Value(), static_cast<const TFieldString&>(b).Value()) << nome;
    else
      EXPECT_EQ(a.asString(), b.asString()) << nome;
  }
}

// The rows of document `codigo` read through row model M on `c`, in the order of `ordem`, are as many
// as `escritos` and, one by one, hold what they hold.
template <class M>
void ComparaLidos(TFDConnectionMorv& c, int codigo, const char* ordem, std::initializer_list<const M*> escritos)
{
  M lidos(&c);
  lidos.SelectAll("IDNF = :C", ordem, {{"C", Variant(codigo)}});
  ASSERT_EQ(lidos.Count(), static_cast<int>(escritos.size())) << lidos.TableName();
  int i = 0;
  for (const M* escrito : escritos) ComparaColunas(*escrito, lidos.Item(i++));
}

void CriaLog(db::ClientDataSet& log, const std::vector<int>& produtos)
{
  log.CreateDataSet(CamposLogItensNF());
  for (int p : produtos) {
    log.Append();
    log.FieldByName("IDUSUARIO").AsInteger(3);
    log.FieldByName("DATAHORA").AsDateTime(EncodeDateTime(2024, 5, 6, 10, 11, 12, 0));
    log.FieldByName("IDPRODUTO").AsInteger(p);
    log.FieldByName("DESCRICAO").AsString("ITEM " + std::to_string(p));
    log.FieldByName("QUANTIDADE").AsCurrency(Currency::Parse("1,5"));
    log.FieldByName("MOTIVO").AsString("DESISTIU");
    log.Post();
  }
}

// The key of a new header, drawn from the program's own generator.
TEST(GeraIdNF, EveryDrawIsNewEvenAfterARollback)
{
  TDocumentosDatabase base;
  const int primeiro = GeraIdNF(base.Banco());
  const int segundo = GeraIdNF(base.Banco());
  EXPECT_EQ(segundo, primeiro + 1);

  int desfeito = 0;
  {
    TFDConnectionMorv unidade(base.Banco());
    unidade.StartTransaction();
    desfeito = GeraIdNF(unidade);
    unidade.Rollback();
  }
  EXPECT_GT(desfeito, segundo);
  EXPECT_GT(GeraIdNF(base.Banco()), desfeito) << "a value drawn in a rolled-back transaction is not given again";
}

class DocumentoTest : public ::testing::Test {
protected:
  TDocumentosDatabase tdb;
  db::Connection leitura{tdb.Params()};
  int Conta(const std::string& tabela)
  {
    return std::stoi(Scalar(leitura, "SELECT COUNT(*) FROM " + tabela));
  }
};

// A sale written through the row models in one transaction on one connection object: the header with
// its code drawn from the generator, two items, a payment, two instalments and two cancelled items,
// every column filled; read back through the models, every column is what was written.
TEST_F(DocumentoTest, HeaderItemsPaymentsInstalmentsAndLogWrittenInOneSaveReadBackEqual)
{
  TFDConnectionMorv conexao(tdb.Banco());
  conexao.StartTransaction();
  TNF nf(&conexao);
  const int codigo = GeraIdNF(conexao);
  PreencheTudo(nf, 1, "CODIGO", {"DATAENTRADA", "DATAEMISSAO", "DATAFISCAL"}, {"HORA", "HORASAIDA"});
  nf.CODIGO.SetValue(codigo);
  nf.Insert(1);

  TNF_PRODUTOS item1(&conexao), item2(&conexao);
  PreencheTudo(item1, 2, "CODIGO", {"DATAINCLUSAO"});
  PreencheTudo(item2, 3, "CODIGO", {"DATAINCLUSAO"});
  for (TNF_PRODUTOS* item : {&item1, &item2}) {
    item->IDNF.SetValue(codigo);
    item->Insert(0);
    EXPECT_FALSE(item->CODIGO.isNull());
  }
  EXPECT_NE(item1.CODIGO.Value(), item2.CODIGO.Value());
  TNF_OPERACOES op(&conexao);
  PreencheTudo(op, 4, "ID");
  op.IDNF.SetValue(codigo);
  op.Insert(0);
  TNF_FATURA f1(&conexao), f2(&conexao);
  PreencheTudo(f1, 5, "CODIGO", {"VENCIMENTO"});
  PreencheTudo(f2, 6, "CODIGO", {"VENCIMENTO"});
  for (TNF_FATURA* f : {&f1, &f2}) {
    f->IDNF.SetValue(codigo);
    f->Insert(0);
  }
  db::ClientDataSet log;
  CriaLog(log, {11, 12});
  GravaLogProdutos(conexao, codigo, log);
  EXPECT_EQ(Conta("NF"), 0) << "nothing is visible before the one commit";
  conexao.Commit();

  TFDConnectionMorv outra(tdb.Banco());
  TNF lidoNF(&outra);
  lidoNF.SelectAll("CODIGO = :C", "", {{"C", Variant(codigo)}});
  ASSERT_EQ(lidoNF.Count(), 1);
  ComparaColunas(nf, lidoNF.Item(0));

  ComparaLidos<TNF_PRODUTOS>(outra, codigo, "CODIGO", {&item1, &item2});
  ComparaLidos<TNF_OPERACOES>(outra, codigo, "", {&op});
  ComparaLidos<TNF_FATURA>(outra, codigo, "CODIGO", {&f1, &f2});

  TNF_PRODUTOSLOG lidosLog(&outra);
  lidosLog.SelectAll("IDNF = :C", "IDPRODUTO", {{"C", Variant(codigo)}});
  ASSERT_EQ(lidosLog.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TNF_PRODUTOSLOG& r = lidosLog.Item(i);
    EXPECT_EQ(r.IDPRODUTO.Value(), 11 + i);
    EXPECT_EQ(r.DESCRICAO.Value(), "ITEM " + std::to_string(11 + i));
    EXPECT_EQ(r.QUANTIDADE.Value(), Currency::Parse("1,5"));
    EXPECT_EQ(r.DATAHORA.Value(), EncodeDateTime(2024, 5, 6, 10, 11, 12, 0));
    EXPECT_EQ(r.IDUSUARIO.Value(), 3);
    EXPECT_EQ(r.MOTIVO.Value(), "DESISTIU");
    EXPECT_TRUE(r.IDUSERLIBEROU.isNull());
  }
  EXPECT_EQ(log.ValueAt(1, "IDNF").AsInteger(), codigo) << "the log rows carry the document";
}

// The pre-sale's own rows and the document model round-trip through their models as well.
TEST_F(DocumentoTest, ModelAlertAndVehicleRowsReadBackEqual)
{
  TFDConnectionMorv conexao(tdb.Banco());
  TMODELO modelo(&conexao);
  TALERTAREVISAO alerta(&conexao);
  TNF_VEICULOSENTRADA entrada(&conexao);
  TNF_VEICULOSSAIDA saida(&conexao);
  PreencheTudo(modelo, 1, "CODIGO");
  PreencheTudo(alerta, 2, "ID");
  PreencheTudo(entrada, 3, "ID");
  PreencheTudo(saida, 4, "ID");
  modelo.Insert(0);
  alerta.Insert(0);
  entrada.Insert(0);
  saida.Insert(0);
  TMODELO m2(&conexao);
  m2.SelectAll();
  ASSERT_EQ(m2.Count(), 1);
  ComparaColunas(modelo, m2.Item(0));
  TALERTAREVISAO a2(&conexao);
  a2.SelectAll();
  ASSERT_EQ(a2.Count(), 1);
  ComparaColunas(alerta, a2.Item(0));
  TNF_VEICULOSENTRADA e2(&conexao);
  e2.SelectAll();
  ASSERT_EQ(e2.Count(), 1);
  ComparaColunas(entrada, e2.Item(0));
  TNF_VEICULOSSAIDA s2(&conexao);
  s2.SelectAll();
  ASSERT_EQ(s2.Count(), 1);
  ComparaColunas(saida, s2.Item(0));
}

// An instalment with four columns written stores NULL in the others and gets its key from the base;
// the header, which has no key column, cannot be inserted with flag 0; a text beyond its width is
// stored cut.
TEST_F(DocumentoTest, PartialInstalmentHeaderWithoutKeyAndTextCutToWidth)
{
  TFDConnectionMorv conexao(tdb.Banco());
  TNF_FATURA f(&conexao);
  f.IDNF.SetValue(5);
  f.PARCELA.SetValue(1);
  f.VENCIMENTO.SetValue(EncodeDate(2024, 2, 1));
  f.VALOR.SetValue(Currency::Parse("12,345"));
  f.Insert(0);
  ASSERT_FALSE(f.CODIGO.isNull());
  EXPECT_EQ(Scalar(leitura, "SELECT CASE WHEN EMPRESA IS NULL AND COMISSAO IS NULL AND BASECOMISSAO IS NULL AND MD5 IS NULL "
                            "AND IDPLANOVENDA IS NULL THEN 1 ELSE 0 END FROM NF_FATURA WHERE CODIGO = " +
                                std::to_string(f.CODIGO.Value())),
            "1");
  EXPECT_EQ(Scalar(leitura, "SELECT VALOR FROM NF_FATURA"), "12,345");

  TNF semChave(&conexao);
  semChave.CODIGO.SetValue(GeraIdNF(conexao));
  EXPECT_THROW(semChave.Insert(0), Exception);

  TNF nf(&conexao);
  nf.CODIGO.SetValue(GeraIdNF(conexao));
  nf.OBSERVACAO.SetValue(std::string(2500, 'a'));
  nf.Insert(1);
  EXPECT_EQ(Scalar(leitura, "SELECT CHAR_LENGTH(OBSERVACAO) FROM NF WHERE CODIGO = " + std::to_string(nf.CODIGO.Value())),
            "2000");
}

// Storing the last number used per environment writes only that column of the document model.
TEST_F(DocumentoTest, ModelUpdateWithCodeAndTestNumberLeavesTheOtherColumns)
{
  TFDConnectionMorv conexao(tdb.Banco());
  TMODELO m(&conexao);
  m.MODELO.SetValue("65");
  m.DESCRICAO.SetValue("NFC-e");
  m.DOC_PRODUCAO.SetValue(120);
  m.DOC_TESTE.SetValue(4);
  m.SERIE.SetValue(1);
  m.Insert(0);
  TMODELO novo(&conexao);
  novo.CODIGO.SetValue(m.CODIGO.Value());
  novo.DOC_TESTE.SetValue(5);
  novo.Update(0);
  EXPECT_EQ(Scalar(leitura, "SELECT MODELO || '|' || DESCRICAO || '|' || DOC_PRODUCAO || '|' || DOC_TESTE || '|' || SERIE "
                            "FROM MODELO"),
            "65|NFC-e|120|5|1");
}

// The cancelled-item log: empty writes nothing and starts no transaction; a failing row leaves no row
// of the log, and inside the sale's transaction none of the sale either.
TEST_F(DocumentoTest, ItemLogEmptyAllOrNothing)
{
  Exec(leitura, "ALTER TABLE NF_PRODUTOSLOG ADD CONSTRAINT CK_TESTE_LOG CHECK (IDPRODUTO <> 99)");
  struct TCaso {
    const char* Nome;
    std::vector<int> Produtos;
    bool DentroDaVenda;
    int Linhas;
    bool Falha;
  } casos[] = {{"empty", {}, false, 0, false},
               {"three on its own", {1, 2, 3}, false, 3, false},
               {"third fails on its own", {1, 2, 99}, false, 0, true},
               {"third fails inside the sale", {1, 2, 99}, true, 0, true}};
  for (const auto& caso : casos) {
    Exec(leitura, "DELETE FROM NF_PRODUTOSLOG");
    Exec(leitura, "DELETE FROM NF");
    TFDConnectionMorv conexao(tdb.Banco());
    if (caso.DentroDaVenda) {
      conexao.StartTransaction();
      TNF nf(&conexao);
      nf.CODIGO.SetValue(1);
      nf.Insert(1);
    }
    db::ClientDataSet log;
    CriaLog(log, caso.Produtos);
    if (caso.Falha) {
      try {
        GravaLogProdutos(conexao, 1, log);
        ADD_FAILURE() << caso.Nome << ": no failure";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Erro ao gravar Log dos produtos.") << caso.Nome;
      }
    } else {
      GravaLogProdutos(conexao, 1, log);
    }
    EXPECT_FALSE(conexao.FDTransaction().Active()) << caso.Nome;
    EXPECT_EQ(Conta("NF_PRODUTOSLOG"), caso.Linhas) << caso.Nome;
    EXPECT_EQ(Conta("NF"), 0) << caso.Nome;
  }
}

} // namespace
