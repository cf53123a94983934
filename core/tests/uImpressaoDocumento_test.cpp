#include "core/documents/uImpressaoDocumento.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace estoque_test;

namespace {

const TDateTime kAgora = EncodeDateTime(2026, 3, 10, 12, 0, 0, 0);

class ImpressaoFixture : public TEstoqueFixture {
public:
  // Key DESABILITA_VERIFICANF of the settings file (none when null).
  void Chave(const char* valor)
  {
    if (valor) dm->configini->WriteString("CONFIG", "DESABILITA_VERIFICANF", valor);
  }
  // A fiscal document of company 1 issued two days before kAgora.
  void Nota(int codigo, const std::string& modelo, const std::string& status, int cancelada = 0,
            const std::string& tipo = "SP")
  {
    Grava("INSERT INTO NF (CODIGO, TIPO, MODELO, STATUS, CANCELADA, DATAEMISSAO) VALUES (:C, :T, :M, :S, :X, :D)",
          {Variant(codigo), Variant(tipo), Variant(modelo), status == "<null>" ? Variant() : Variant(status),
           Variant(cancelada), Variant(IncDay(kAgora, -2))});
  }
};

// A template that shows `marca`, the margins it was given and the document's number; with
// `etiquetas`, one line per label row.
std::string Modelo(const std::string& marca, bool etiquetas = false)
{
  std::string t = "<report name=\"R\"><page size=\"A4\"/><reportTitle height=\"10\">"
                  "<text left=\"0\" top=\"0\" width=\"180\" height=\"6\">" + marca +
                  " margens [MTOP]/[MBOT]/[MLEFT]/[MRIGHT] doc [ORCAMENTO.\"DOCUMENTO\"]</text></reportTitle>";
  if (etiquetas)
    t += "<masterData dataset=\"ETIQUETA\" height=\"8\"><text left=\"0\" top=\"0\" width=\"180\" height=\"6\">"
         "etiqueta [ETIQUETA.\"NOMEPESSOA\"] vol [ETIQUETA.\"VOLUME\"]</text></masterData>";
  return t + "</report>";
}

// Pre-sale 7 (model 92, margins 5/6/7/8) of customer 100, with the templates "prevenda_a4",
// "prevenda_cupom", "dav_padrao" and "romaneio"; every print is written as a PDF and its text kept.
class EspelhoFixture : public ImpressaoFixture {
public:
  EspelhoFixture()
  {
    quelvar::testing::EnsureApplication();
    rel = std::make_unique<TRelatorio>(*dm);
    const std::string pasta = rel->ShowArquivos() + "relatorios/";
    std::filesystem::create_directories(pasta);
    WriteFileBytes(pasta + "prevenda_a4.qrt", Modelo("PREVENDA A4"));
    WriteFileBytes(pasta + "prevenda_cupom.qrt", Modelo("PREVENDA CUPOM"));
    WriteFileBytes(pasta + "dav_padrao.qrt", Modelo("PADRAO DA EMPRESA"));
    WriteFileBytes(pasta + "orcamentonaoimprime.qrt", Modelo("SEM DIREITO"));
    WriteFileBytes(pasta + "romaneio.qrt", Modelo("ROMANEIO", true));
    Sql("UPDATE CONFIG SET DAV_COMPRA = 'dav_padrao' WHERE IDEMPRESA = 1");
    Sql("INSERT INTO MODELO (CODIGO, MODELO, ATIVO, MTOP, MBOTTON, MLEFT, MRIGHT) VALUES (50, '92', 1, 5, 6, 7, 8)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, CIDADE, FONE01) VALUES (100, 'MARIA', 1, '1133334444')");
    Sql("INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO, IDPESSOAS, QUANTIDADEVOLUME) VALUES (7, 'DV', '92', 321, 100, 3)");
    std::filesystem::create_directories(saida);
    rel->Saida = [this](const report::TPreparedReport& p, const report::TPrintOptions&) {
      const std::string pdf = saida + std::to_string(++impressos) + ".pdf";
      report::ExportPdf(p, pdf);
      textos.push_back(quelvar::testing::PdfText(pdf));
    };
    ctx.EmpresaLogada = 1;
    ctx.PermiteReimpressao = true;
  }
  // The first line of each print, in order.
  std::vector<std::string> Primeiras() const
  {
    std::vector<std::string> r;
    for (const std::string& t : textos) r.push_back(t.substr(0, t.find('\n')));
    return r;
  }

  std::unique_ptr<TRelatorio> rel;
  TEspelhoContexto ctx;
  // one folder per test: the tests of this fixture run side by side
  std::string saida = std::string(QUELVAR_TEST_OUTPUT) + "/ImprimeEspelhoDocumento/" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
  int impressos = 0;
  std::vector<std::string> textos;
};

}  // namespace

TEST(ImprimeEspelhoDocumento, APreSaleCopyByTheWorkstationsChoiceOrTheCompanysDefault)
{
  struct Caso {
    const char* nome;
    const char* a4;
    const char* cupom;
    const char* resposta;  // "sim", "nao" or "" when no question is expected
    const char* impresso;
  };
  const Caso casos[] = {
      {"both set, A4 chosen", "prevenda_a4", "prevenda_cupom", "sim", "PREVENDA A4 margens 5/6/7/8 doc 321"},
      {"both set, receipt chosen", "prevenda_a4", "prevenda_cupom", "nao", "PREVENDA CUPOM margens 5/6/7/8 doc 321"},
      {"only the A4 one", "prevenda_a4", "", "", "PREVENDA A4 margens 5/6/7/8 doc 321"},
      {"only the receipt one takes the default", "", "prevenda_cupom", "", "PADRAO DA EMPRESA margens 5/6/7/8 doc 321"},
      {"neither", "", "", "", "PADRAO DA EMPRESA margens 5/6/7/8 doc 321"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EspelhoFixture f;
    f.dm->MorvParametros.REL_PREVENDA_A4 = c.a4;
    f.dm->MorvParametros.REL_PREVENDA_CUPOM = c.cupom;
    if (std::string(c.resposta) == "sim") f.seam.AnswerYes();
    if (std::string(c.resposta) == "nao") f.seam.AnswerNo();
    ImprimeEspelhoDocumento(*f.rel, 7, 0, f.ctx);
    ASSERT_EQ(f.Primeiras(), std::vector<std::string>{c.impresso});
    const bool perguntou = !f.seam.Shown().empty() && f.seam.Shown().front().Text == "Deseja imprimir em A4 ou Cupom?";
    EXPECT_EQ(perguntou, *c.resposta != '\0');
  }
}

TEST(ImprimeEspelhoDocumento, ThreeVolumesGiveThreeLabelRowsOnThePackingList)
{
  EspelhoFixture f;
  f.Sql("INSERT INTO PLANOVENDA (ID, DESCRICAO, IMPRIMEROMANEIO, RELATORIOROMANEIO) VALUES (2, 'A PRAZO', 1, 'romaneio')");
  f.Sql("INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO, IDPLANOVENDA) VALUES (1, 7, 1, 2)");
  f.seam.AnswerYes();
  ImprimeEspelhoDocumento(*f.rel, 7, 0, f.ctx);
  ASSERT_EQ(f.textos.size(), 2u);
  const std::string& romaneio = f.textos[1];
  size_t linhas = 0;
  for (size_t p = romaneio.find("etiqueta MARIA vol 3"); p != std::string::npos;
       p = romaneio.find("etiqueta MARIA vol 3", p + 1))
    ++linhas;
  EXPECT_EQ(linhas, 3u) << romaneio;
}

TEST(ImprimeEspelhoDocumento, AUserWithoutTheReprintRight)
{
  struct Caso {
    const char* tipo;
    std::vector<std::string> impressos;
  };
  const Caso casos[] = {
      {"SP", {"SEM DIREITO margens 5/6/7/8 doc 321"}},
      {"DV", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    EspelhoFixture f;
    f.Grava("UPDATE NF SET TIPO = :T WHERE CODIGO = 7", {Variant(std::string(c.tipo))});
    f.ctx.PermiteReimpressao = false;
    ImprimeEspelhoDocumento(*f.rel, 7, 0, f.ctx);
    EXPECT_EQ(f.Primeiras(), c.impressos);
  }
}

TEST(ImprimeEspelhoDocumento, AnNFCeInModeOnePrintsItsDanfeAndNoControlReport)
{
  EspelhoFixture f;
  f.Sql("UPDATE NF SET MODELO = '65' WHERE CODIGO = 7");
  std::vector<std::string> danfes;
  f.ctx.ImprimeDanfe = [&](int idnf, const std::string& modelo) { danfes.push_back(std::to_string(idnf) + "/" + modelo); };
  ImprimeEspelhoDocumento(*f.rel, 7, 1, f.ctx);
  EXPECT_EQ(danfes, std::vector<std::string>{"7/65"});
  EXPECT_TRUE(f.textos.empty());
}

TEST(BuscaMargemModelo, TheMarginsOfTheActiveModelOnly)
{
  ImpressaoFixture f;
  f.Sql("INSERT INTO MODELO (CODIGO, MODELO, ATIVO, MTOP, MBOTTON, MLEFT, MRIGHT) VALUES (50, '92', 1, 5, 6, 7, 8)");
  f.Sql("INSERT INTO MODELO (CODIGO, MODELO, ATIVO, MTOP, MBOTTON, MLEFT, MRIGHT) VALUES (51, '93', 0, 1, 1, 1, 1)");
  TMargemModelo m;
  ASSERT_TRUE(BuscaMargemModelo(*f.dm, "92", m));
  EXPECT_EQ(m.Top, 5);
  EXPECT_EQ(m.Bottom, 6);
  EXPECT_EQ(m.Left, 7);
  EXPECT_EQ(m.Right, 8);
  m.Top = 99;
  EXPECT_FALSE(BuscaMargemModelo(*f.dm, "93", m));
  EXPECT_EQ(m.Top, 0);
}

TEST(BuscaConfigOPRelatorio, TakesThePriorityThenTheKindThreeThenTheFirstWithAReport)
{
  struct Operacao {
    const char* relatorio;
    int prioritario, tipo;
  };
  struct Caso {
    const char* nome;
    std::vector<Operacao> operacoes;
    const char* relatorio;
    int tipo;
  };
  const Caso casos[] = {
      {"priority wins over order and kind", {{"A", 0, 3}, {"B", 1, 1}, {"C", 1, 3}}, "B", 1},
      {"kind 3 when none has priority", {{"A", 0, 1}, {"B", 0, 3}}, "B", 3},
      {"the first with a report", {{"", 1, 3}, {"A", 0, 1}, {"B", 0, 1}}, "A", 1},
      {"none with a report gives the default", {{"", 1, 3}, {"", 0, 1}}, "", 2},
      {"a document without operations", {}, "", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ImpressaoFixture f;
    int id = 0;
    for (const Operacao& o : c.operacoes) {
      ++id;
      f.Grava("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, RELATORIO, PRIORITARIO, IMPRESSORA, IMPRIMEDIRETO) "
              "VALUES (:C, 'OP', :T, :R, :P, :I, 1)",
              {Variant(id), Variant(o.tipo), Variant(o.relatorio), Variant(o.prioritario),
               Variant("IMPRESSORA " + std::to_string(id))});
      f.Grava("INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO) VALUES (:I, 7, :O)", {Variant(id), Variant(id)});
    }
    TArrConfigOPrelatorio config(3);
    BuscaConfigOPRelatorio(*f.dm, 7, config);
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].ArqRel, c.relatorio);
    EXPECT_EQ(config[0].TipoOP, c.tipo);
    EXPECT_EQ(config[0].NomeImpressora.empty(), std::string(c.relatorio).empty());
  }
}

TEST(VerificaDocumentosPendentes, FlagsTheDocumentsOfThePeriodNotAuthorised)
{
  struct Caso {
    const char* nome;
    const char* chave;  // DESABILITA_VERIFICANF, or none
    const char* modelo;
    const char* status;
    int cancelada;
    bool forca;
    bool nfe;
  };
  const Caso casos[] = {
      {"no key in the settings file checks nothing", nullptr, "55", "204", 0, true, false},
      {"the key left at 1 checks nothing", "1", "55", "204", 0, true, false},
      {"an empty status is never pending", "0", "55", "", 0, true, false},
      {"no status is never pending", "0", "55", "<null>", 0, true, false},
      {"a denied NF-e is pending", "0", "55", "204", 0, true, true},
      {"a denied NFC-e is pending", "0", "65", "204", 0, true, true},
      {"a cancelled one is not", "0", "55", "204", 1, true, false},
      {"an authorised one is not", "0", "55", "100", 0, true, false},
      {"without force the issuer settings decide", "0", "55", "204", 0, false,
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ImpressaoFixture f;
    f.Chave(c.chave);
    f.Nota(1, c.modelo, c.status, c.cancelada);
    f.Nota(2, "55", "204", 0, "ET");  // an entry is never checked
    TDocumentosPendentes p = VerificaDocumentosPendentes(*f.dm, 1, 60, c.forca, kAgora);
    EXPECT_EQ(p.NFe, c.nfe);
    EXPECT_FALSE(p.CTe);
    EXPECT_FALSE(p.MDFe);
  }
}

TEST(VerificaDocumentosPendentes, TheIssuerSettingsChooseTheKindsAndThePeriodLimitsThem)
{
  ImpressaoFixture f;
  f.Chave("0");
  f.Sql("INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, NFE_AVISAPRETA, CTE_AVISAPRETA, MDFE_AVISAPRETA) "
        "VALUES (1, 1, 1, 1, 0)");
  f.Nota(1, "55", "204");
  f.Grava("INSERT INTO CTE_CTE (CODIGO, MODELO, STATUS, DATAEMISSAO) VALUES (1, '57', '204', :D)",
          {Variant(IncDay(kAgora, -1))});
  f.Grava("INSERT INTO MDFE (CODIGO, STATUS, DATAEMISSAO) VALUES (1, '204', :D)", {Variant(IncDay(kAgora, -1))});
  TDocumentosPendentes p = VerificaDocumentosPendentes(*f.dm, 1, 60, false, kAgora);
  EXPECT_TRUE(p.NFe);
  EXPECT_TRUE(p.CTe);
  EXPECT_FALSE(p.MDFe) << "the MDF-e warning is off";
  p = VerificaDocumentosPendentes(*f.dm, 1, 1, false, kAgora);
  EXPECT_FALSE(p.NFe) << "issued before the period";
  EXPECT_TRUE(p.CTe);
}

TEST(LimpaComanda, ClosesTheSlipForTheWalkInCustomerAndKeepsItsTicket)
{
  ImpressaoFixture f;
  f.Sql("INSERT INTO COMANDAS (ID, IDPESSOA, NOMEPESSOA, QNT_COUVERT, ABERTA, SENHA, BLOQUEADA, VALORTROCO) "
        "VALUES (4, 100, 'MARIA', 3, 1, 'A12', 1, 50)");
  f.Sql("INSERT INTO COMANDASITENS (ID, IDCOMANDA) VALUES (1, 4)");
  f.Sql("INSERT INTO COMANDASITENS (ID, IDCOMANDA) VALUES (2, 5)");
  f.Sql("INSERT INTO COMANDASOPERACOES (IDCOMANDA, IDOPERACAO) VALUES (4, 1)");
  ASSERT_TRUE(LimpaComanda(*f.dm, 4));
  EXPECT_EQ(f.Texto("SELECT IDPESSOA || '|' || NOMEPESSOA || '|' || QNT_COUVERT || '|' || ABERTA || '|' || SENHA || "
                    "'|' || BLOQUEADA || '|' || VALORTROCO FROM COMANDAS WHERE ID = 4"),
            "0|DIVERSOS|1|0|A12|0|0.00");
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM COMANDASITENS"), 1) << "only the other slip's item stays";
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM COMANDASOPERACOES"), 0);
}

TEST(LimpaComanda, AFailureOnTheSlipKeepsItsItems)
{
  ImpressaoFixture f;
  f.Sql("INSERT INTO COMANDAS (ID, NOMEPESSOA, ABERTA) VALUES (4, 'MARIA', 1)");
  f.Sql("INSERT INTO COMANDASITENS (ID, IDCOMANDA) VALUES (1, 4)");
  f.Sql("CREATE EXCEPTION E_COMANDA_TRAVADA 'comanda travada'");
  f.Sql("CREATE TRIGGER T_COMANDA_TRAVADA FOR COMANDAS BEFORE UPDATE AS BEGIN EXCEPTION E_COMANDA_TRAVADA; END");
  EXPECT_FALSE(LimpaComanda(*f.dm, 4));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM COMANDASITENS WHERE IDCOMANDA = 4"), 1);
  ASSERT_FALSE(f.seam.Shown().empty());
  EXPECT_NE(f.seam.Shown().back().Text.find("comanda travada"), std::string::npos);
}

TEST(LimpaVarRotas, EmptiesEveryField)
{
  TvarROTAS r;
  r.ID = 3;
  r.DESCRICAO = "CENTRO";
  r.FRETE = Currency::Parse("5");
  r.NOVODELIVERY = true;
  LimpaVarRotas(r);
  EXPECT_EQ(r.ID, 0);
  EXPECT_TRUE(r.DESCRICAO.empty());
  EXPECT_EQ(r.FRETE, Currency());
  EXPECT_FALSE(r.NOVODELIVERY);
}

TEST(ImprimeControleAgrupado, OnlyADocumentOfServicesWithoutProductsPrintsItsOrigin)
{
  struct Caso {
    const char* nome;
    const char* produtos;
    const char* servicos;
    bool imprime;
  };
  const Caso casos[] = {
      {"services only", "0", "80", true},
      {"products and services", "10", "80", false},
      {"nothing", "0", "0", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EspelhoFixture f;
    WriteFileBytes(f.rel->ShowArquivos() + "relatorios/controle_agrupado.qrt",
                   "<report name=\"R\"><page size=\"A4\"/><reportTitle height=\"10\"><text left=\"0\" top=\"0\" "
                   "width=\"180\" height=\"6\">AGRUPADO origem [VAR_IDORIGEM]</text></reportTitle></report>");
    f.Grava("UPDATE NF SET VALORPRODUTO = :P, VALORSERVICO = :S WHERE CODIGO = 7",
            {Variant(Currency::Parse(c.produtos)), Variant(Currency::Parse(c.servicos))});
    ImprimeControleAgrupado(*f.rel, 7, 42);
    EXPECT_EQ(f.Primeiras(), c.imprime ? std::vector<std::string>{"AGRUPADO origem 42"} : std::vector<std::string>{});
  }
}

TEST(AbreControleEntrega, OpensTheDeliveryFormWhenTheCompanyAndTheDocumentAskForIt)
{
  struct Caso {
    int controla, entrega;
    bool abre;
  };
  const Caso casos[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.controla) + "/" + std::to_string(c.entrega));
    EspelhoFixture f;
    f.Grava("UPDATE CONFIG SET NF_CONTROLAENTREGA = :C WHERE IDEMPRESA = 1", {Variant(c.controla)});
    f.Grava("UPDATE NF SET ENTREGA = :E WHERE CODIGO = 7", {Variant(c.entrega)});
    std::vector<int> abertos;
    f.ctx.AbreEntregas = [&](int idnf) { abertos.push_back(idnf); };
    AbreControleEntrega(*f.rel, 7, f.ctx);
    EXPECT_EQ(abertos, c.abre ? std::vector<int>{7} : std::vector<int>{});
  }
  // A failing delivery form ends the offer without a message.
  EspelhoFixture f;
  f.Sql("UPDATE CONFIG SET NF_CONTROLAENTREGA = 1 WHERE IDEMPRESA = 1");
  f.Sql("UPDATE NF SET ENTREGA = 1 WHERE CODIGO = 7");
  f.ctx.AbreEntregas = [](int) { throw Exception("sem tela"); };
  AbreControleEntrega(*f.rel, 7, f.ctx);
  EXPECT_TRUE(f.seam.Shown().empty());
}
