#include "core/documents/uRelatorio.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace relatorio_teste {

using namespace startup_test;

using quelvar::testing::PdfText;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/uRelatorio/";

// A template that only shows `marca`.
std::string ModeloSimples(const std::string& marca)
{
  return "<report name=\"R\"><page size=\"A4\"/><reportTitle height=\"10\">"
         "<text left=\"0\" top=\"0\" width=\"180\" height=\"6\">" + marca + "</text></reportTitle></report>";
}

// `marca`, the caller's variables TITULO, FILTRO and DIA, the main window's and the functions.
std::string Modelo(const std::string& marca)
{
  return "<report name=\"R\"><page size=\"A4\"/><reportTitle height=\"60\">"
         "<text left=\"0\" top=\"0\" width=\"180\" height=\"6\">" + marca + " [TITULO] filtro [FILTRO]</text>"
         "<text left=\"0\" top=\"8\" width=\"180\" height=\"6\">empresa [MORV_IDEMPRESA] pessoa [MORV_IDUSUARIO] "
         "local [MORV_IDLOCALESTOQUE]</text>"
         "<text left=\"0\" top=\"16\" width=\"180\" height=\"6\">[QUOTEDSTRING('O''Brien')] [SONUMEROS('12.345-6')] "
         "[STRDATETOSQLDATE('01/02/2026')] [FORMATVALORPIX('10,50')] [TIRAPONTO('1.2.3')]</text>"
         "<text left=\"0\" top=\"24\" width=\"180\" height=\"6\">[FORMATARCPFCNPJ('11222333000181')] "
         "[NOMEMES(DIA, 1)] [VALOREXTENSO(2)] [DATAEXTENSO(DIA)]</text>"
         "</reportTitle></report>";
}

// The program's folder with morvconfig.ini pointing the report base at base/, a standard and a
// custom "vendas" template, and a standard-only "caixa". No database is reachable.
class RelatorioFixture {
public:
  RelatorioFixture()
  {
    quelvar::testing::EnsureApplication();
    base = exe.Dir() + "/base/";
    std::filesystem::create_directories(base + "relatorios/personalizados");
    WriteFileBytes(base + "relatorios/vendas.qrt", Modelo("PADRAO"));
    WriteFileBytes(base + "relatorios/personalizados/vendas.qrt", Modelo("PERSONALIZADO"));
    WriteFileBytes(base + "relatorios/caixa.qrt", ModeloSimples("CAIXA"));
    WriteFileBytes(base + "relatorios/balcao.qrt", ModeloSimples("BALCAO PADRAO"));
    WriteFileBytes(base + "relatorios/personalizados/balcao.qrt", ModeloSimples("BALCAO PERSONALIZADO"));
    exe.WriteIni("[CONFIG]\nLetraMapea=" + base + "\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
    rel = std::make_unique<TRelatorio>(*dm);
    rel->Saida = [this](const report::TPreparedReport& p, const report::TPrintOptions& op) {
      ++saidas;
      opcoes = op;
      report::ExportPdf(p, pdf);
    };
    mensagem.Shown.clear();
  }

  TTempExeDir exe;
  std::string base;
  TRecordingMensagem mensagem;
  std::unique_ptr<TdmConnection> dm;
  std::unique_ptr<TRelatorio> rel;
  std::string pdf = kSaida + "relatorio.pdf";
  int saidas = 0;
  report::TPrintOptions opcoes;
};

}  // namespace

TEST(uRelatorio, CustomTemplateBeforeStandardWithItsVariablesToPdf)
{
  RelatorioFixture f;
  f.pdf = kSaida + "personalizado.pdf";
  f.rel->LimpaVarRel(TJanelaRelatorio{7, 42, 3, ""});
  f.rel->VariavelRel("TITULO", Variant("Vendas do dia"));
  f.rel->VariavelRel("DIA", Variant::Date(EncodeDate(2026, 3, 5)));
  f.dm->param_morvanex = "FILTRO";
  f.dm->param_valor = "SOMENTE ABERTAS";
  f.dm->prmRelatorio = "vendas";
  f.rel->ShowReport();

  ASSERT_EQ(f.saidas, 1) << f.mensagem.Describe();
  EXPECT_TRUE(f.dm->prmRelatorio.empty());
  const std::string texto = PdfText(f.pdf, true);
  for (const char* esperado : {"PERSONALIZADO Vendas do dia filtro SOMENTE ABERTAS", "empresa 7 pessoa 42 local 3",
                               "'O''Brien' 123456 01.02.2026 10.50 123", "11.222.333/0001-81 Mar DOIS REAIS 5 de Março de 2026"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  EXPECT_EQ(texto.find("PADRAO"), std::string::npos);
}

TEST(uRelatorio, PrintOptionsByTemplateAndCaller)
{
  struct Caso {
    const char* modelo;   // prmRelatorio; "@caixa" is the full path of the standard caixa
    bool dialogo;         // the print dialog as the caller left it
    bool perguntaAtivo, direto;
    const char* impressora;
    bool preview, dialogoImpressao;
    const char* marca;    // what the print shows
  };
  const Caso casos[] = {
      {"caixa", false, false, false, "", true, false, "CAIXA"},        // standard: always the dialog, so the preview
      {"balcao", false, false, false, "", false, false, "BALCAO PERSONALIZADO"},  // custom: as the caller left it
      {"balcao", true, false, false, "", true, false, "BALCAO PERSONALIZADO"},
      {"balcao", true, true, true, "HP-BALCAO", false, false, "BALCAO PERSONALIZADO"},  // no preview, no dialog
      {"caixa", true, true, false, "", false, true, "CAIXA"},          // no preview, with the print dialog
      {"@caixa", false, false, false, "", false, false, "CAIXA"},      // an existing path is used unchanged
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " dialogo=" + std::to_string(c.dialogo) + " ativo=" + std::to_string(c.perguntaAtivo) +
                 " direto=" + std::to_string(c.direto));
    RelatorioFixture f;
    f.rel->LimpaVarRel();
    f.rel->DialogoImpressao = c.dialogo;
    f.dm->PerguntaRel.Ativo = c.perguntaAtivo;
    f.dm->PerguntaRel.AtivoDireto = c.direto;
    f.dm->PerguntaRel.Impressora = c.impressora;
    f.dm->prmRelatorio = c.modelo[0] == '@' ? f.base + "relatorios/caixa.qrt" : c.modelo;
    f.rel->ShowReport();
    ASSERT_EQ(f.saidas, 1) << f.mensagem.Describe();
    EXPECT_EQ(f.opcoes.Preview, c.preview);
    EXPECT_EQ(f.opcoes.ShowDialog, c.dialogoImpressao);
    EXPECT_EQ(f.opcoes.Printer, c.impressora);
    EXPECT_NE(PdfText(f.pdf, true).find(c.marca), std::string::npos);
  }
}

TEST(uRelatorio, MissingTemplateShowsTheLastPathAndKeepsTheName)
{
  RelatorioFixture f;
  f.rel->LimpaVarRel();
  f.dm->prmRelatorio = "inexistente";
  f.rel->ShowReport();
  EXPECT_EQ(f.saidas, 0);
  EXPECT_EQ(f.dm->prmRelatorio, "inexistente");
  ASSERT_EQ(f.mensagem.Shown.size(), 1u);
  EXPECT_EQ(f.mensagem.Shown[0].Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(f.mensagem.Shown[0].Mensagem, "Arquivo de relatório não encontrado!");
  EXPECT_EQ(f.mensagem.Shown[0].Titulo, "ERRO NO RELATÓRIO");
  EXPECT_EQ(f.mensagem.Shown[0].Detalhes, f.exe.Dir() + "/relatorios/inexistente.qrt");
}

TEST(uRelatorio, DesignModeOpensTheTemplateInTheEditorInsteadOfPrinting)
{
  RelatorioFixture f;
  std::vector<std::string> abertos;
  f.rel->Abre = [&](const std::string& arquivo) {
    abertos.push_back(arquivo);
    return true;
  };
  f.dm->AtivaRelatorio = "S";
  f.rel->LimpaVarRel();
  f.dm->prmRelatorio = "vendas";
  f.rel->ShowReport();
  EXPECT_EQ(f.saidas, 0);
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_EQ(abertos[0], f.base + "relatorios/personalizados/vendas.qrt");
  ASSERT_FALSE(f.mensagem.Shown.empty());
  EXPECT_EQ(f.mensagem.Shown[0].Tipo, eMSG::INF_OTHER);
  EXPECT_TRUE(f.dm->prmRelatorio.empty());
}

TEST(uRelatorio, StandardVariablesOnlyWithTheMainWindowAndTheLogoByCnpjFirst)
{
  RelatorioFixture f;
  f.rel->LimpaVarRel();
  EXPECT_TRUE(f.rel->frxRelatorio.HasVariable("MORV_CHAVEPIX"));
  EXPECT_EQ(f.rel->frxRelatorio.Variable("MORV_CHAVEPIX").AsString(), "");
  EXPECT_FALSE(f.rel->frxRelatorio.HasVariable("MORV_IDEMPRESA"));

  const std::string logos = f.base + "Relatorios/Logos/";
  std::filesystem::create_directories(logos);
  struct Caso {
    const char* arquivo;  // added to the folder, in this order
    const char* esperado;
  };
  const Caso casos[] = {
      {"LogoEmpresa.png", "LogoEmpresa.png"},
      {"LogoEmpresa.jpeg", "LogoEmpresa.png"},  // PNG over JPEG
      {"11222333000181.jpg", "11222333000181.jpg"},  // the company's own over the generic one
      {"11222333000181.png", "11222333000181.png"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    WriteFileBytes(logos + c.arquivo, "x");
    EXPECT_EQ(f.rel->ConfigLogoEmpresa("11.222.333/0001-81"), logos + c.esperado);
  }
  EXPECT_EQ(f.rel->ConfigLogoEmpresa(""), logos + "LogoEmpresa.png");
  f.rel->LimpaVarRel(TJanelaRelatorio{1, 2, 3, "11.222.333/0001-81"});
  EXPECT_EQ(f.rel->frxRelatorio.Variable("MORV_LOGOEMPRESA").AsString(), logos + "11222333000181.png");
  EXPECT_EQ(f.rel->frxRelatorio.Variable("MORV_RELATORIOS").AsString(), f.base + "Relatorios/");
}

}  // namespace relatorio_teste
