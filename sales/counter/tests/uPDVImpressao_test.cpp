#include "sales/counter/uPDVImpressao.h"

#include "sales/counter/uPDVLogic.h"
#include "sales/counter/tests/uPDVTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/documents/uRelatorio.h"

#include "platform/report/ReportOutput.h"
#include "platform/report/ReportService.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using pdv_test::TPDVFixture;

namespace {

namespace fs = std::filesystem;

std::string NomeTeste() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// One print that reached the printer: the template, the printer ("" the default), the copies,
// whether it went to the preview or the print dialog, and its PDF.
struct TImpresso {
  std::string Relatorio, Impressora;
  int Copias = 1;
  bool Preview = false, Dialogo = false;
  std::string Pdf;
  // Printed at once, with neither preview nor dialog.
  bool Direto() const { return !Preview && !Dialogo; }
};

// A counter open over the fixture's base with the counter's templates beside the executable, and
// the prints it makes written to PDF under the test's output folder.
struct TImpressao {
  explicit TImpressao(const std::string& nome) : f((quelvar::testing::EnsureApplication(), nome)) {
    const fs::path relatorios = fs::path(f.exe.Dir()) / "relatorios";
    fs::create_directories(relatorios);
    for (const auto& e : fs::directory_iterator(QUELVAR_COUNTER_REPORTS_DIR))
      fs::copy_file(e.path(), relatorios / e.path().filename());
    saida = fs::path(QUELVAR_TEST_OUTPUT) / "sales/counter/PDVImpressao" / NomeTeste();
    fs::remove_all(saida);
    fs::create_directories(saida);
    f.Produto(789, "SABAO EM BARRA", "2.50");
    f.Produto(790, "PASTEL DE CARNE", "8.00");
    f.Produto(791, "CHOPP 300ML", "9.00");
    l = std::make_unique<TfrmPDVLogic>(f.Contexto());
    l->AbreTela();
    l->NovaVenda();
    rel = std::make_unique<TRelatorio>(*f.dm);
    rel->Saida = [this](const report::TPreparedReport& p, const report::TPrintOptions& o) {
      TImpresso i{f.dm->prmRelatorio, o.Printer, o.Copies, o.Preview, o.ShowDialog};
      i.Pdf = (saida / (std::to_string(impressos.size() + 1) + "-" + i.Relatorio + ".pdf")).string();
      report::ExportPdf(p, i.Pdf);
      impressos.push_back(i);
    };
    documentos.ImprimeDANFE = [this](int idnf) { danfes.push_back(idnf); };
    documentos.EnviaEmailNFe = [this](int idnf, const std::string& enderecos, std::string& erro) {
      emails.push_back(std::to_string(idnf) + " " + enderecos);
      erro = erroEmail;
    };
    probes = quelvar::testing::ScriptedProbes(f.seam);
  }
  TImpressoesPDV& Impressoes() {
    if (!imp) imp = std::make_unique<TImpressoesPDV>(*l, *rel, documentos);
    return *imp;
  }
  // A recorded sale of model `modelo`: 3 soaps and a pastry, with a cancelled copy in between.
  void Venda(int codigo, const std::string& modelo, const std::string& status = "NULL") {
    f.Sql("INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO, EMPRESA, IDPESSOAS, NOMEPESSOA, STATUS, CANCELADA, "
          "VALORPRODUTO, VALORDESCONTOS_NF, VALORTOTAL, DATAEMISSAO, HORA) VALUES (" +
          std::to_string(codigo) + ", 'SP', '" + modelo + "', 4321, 1, 600, 'JOANA PEREIRA', " + status +
          ", 0, 15.50, 0, 15.50, '2026-12-17', '10:30:00')");
    const char* itens[] = {"1, 789, '789', 'SABAO EM BARRA', 3, 2.50, 7.50, 0",
                           "2, 791, '791', 'XX ITEM CANCELADO - CHOPP 300ML', 1, 9.00, 9.00, 1",
                           "3, 790, '790', 'PASTEL DE CARNE', 1, 8.00, 8.00, 0"};
    for (const char* i : itens)
      f.Sql("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, IDORDEM, CODIGOPRODUTO, COD_PRODUTO, DESCRICAO, QUANTIDADE, "
            "VALORUNITARIO, VALORTOTAL, CANCELADOITEM, UNIDADE) VALUES (" + std::to_string(codigo * 10 + (i[0] - '0')) +
            ", " + std::to_string(codigo) + ", " + i + ", 'UN')");
  }
  std::vector<std::string> Relatorios() const {
    std::vector<std::string> r;
    for (const TImpresso& i : impressos) r.push_back(i.Relatorio);
    return r;
  }
  void Template(const std::string& nome, const std::string& titulo) const {
    std::ofstream(fs::path(f.exe.Dir()) / "relatorios" / (nome + ".qrt"))
        << "<report name=\"T\"><page size=\"A4\"/><dataset name=\"ORCAMENTO\"/><reportTitle height=\"10\">"
           "<text left=\"0\" top=\"0\" width=\"190\" height=\"6\">" << titulo
        << " [ORCAMENTO.\"DOCUMENTO\"] [EMPRESA]</text></reportTitle></report>";
  }

  TPDVFixture f;
  fs::path saida;
  std::unique_ptr<TfrmPDVLogic> l;
  std::unique_ptr<TRelatorio> rel;
  TDocumentosPDV documentos;
  std::unique_ptr<TImpressoesPDV> imp;
  quelvar::testing::TWalkProbes probes;
  std::vector<TImpresso> impressos;
  std::vector<int> danfes;
  std::vector<std::string> emails;
  std::string erroEmail;
};

// A model "02" sale prints the counter's receipt (the items that stand, the total, the customer) and
// is never offered by e-mail, even with the offer on and an authorised status.
TEST(PDVImpressao, AModel02SalePrintsItsReceiptAndOffersNoEmail) {
  TImpressao t("pdv_imp_02");
  t.f.Sql("UPDATE CONFIG SET NFE_PERGUNTAEMAILVENDA = 1");
  t.f.Sql("UPDATE EMPRESA SET FANTASIA = 'MERCADO BOM PRECO'");
  t.Venda(70, "02", "'100'");
  t.f.dm->MorvParametros.REL_COMPRA_A4 = kRelatorioVendaPDV;
  t.f.dm->MorvParametros.IMPRIMEDIRETO_COMPRA_A4 = true;
  t.Impressoes().ImprimeVendaGravada(70);

  ASSERT_EQ(t.Relatorios(), std::vector<std::string>{"venda_pdv"});
  EXPECT_TRUE(t.impressos[0].Direto());
  EXPECT_EQ(t.probes.Messages(), std::vector<std::string>{});
  EXPECT_TRUE(t.emails.empty());
  EXPECT_TRUE(t.danfes.empty());
  EXPECT_FALSE(t.f.dm->PerguntaRel.Ativo);
  const std::string texto = quelvar::testing::PdfText(t.impressos[0].Pdf);
  for (const char* parte : {"MERCADO BOM PRECO", "COMPROVANTE DE VENDA", "Venda: 4321", "SABAO EM BARRA",
                            "PASTEL DE CARNE", "7,50", "15,50", "JOANA PEREIRA"})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  EXPECT_EQ(texto.find("CHOPP"), std::string::npos) << "the cancelled copy is not on the receipt";
}

// An electronic document prints its DANFE (after "Deseja imprimir?" only where the company asks it)
// and is offered by e-mail only when authorised (100, 150); the prompt proposes the customer's
// address; a closed prompt sends nothing and a failed send is told.
TEST(PDVImpressao, TheDanfeAndTheEmailOfferFollowTheModelAndTheStatus) {
  struct {
    const char* nome;
    const char* modelo;
    const char* status;
    const char* config;
    std::vector<std::string> respostas;
    std::string erro;
    std::vector<std::string> mensagens;
    bool danfe;
    std::vector<std::string> emails;
  } const casos[] = {
      {"authorised 100", "65", "'100'", "", {"Sim", "joana@exemplo.com.br,outra@exemplo.com.br"}, "",
       {"CONF Deseja enviar o Documento Eletrônico por E-mail?", "PEDE Para informar mais de um E-mail, separe com "
        "vírgula(,).\nExemplo:\ncliente@empresa.com.br,financeiro@empresa.com.br"}, true,
       {"71 joana@exemplo.com.br,outra@exemplo.com.br"}},
      {"authorised late 150", "55", "'150'", "", {"Sim", "joana@exemplo.com.br"}, "",
       {"CONF Deseja enviar o Documento Eletrônico por E-mail?", "PEDE Para informar mais de um E-mail, separe com "
        "vírgula(,).\nExemplo:\ncliente@empresa.com.br,financeiro@empresa.com.br"}, true, {"71 joana@exemplo.com.br"}},
      {"not sent yet", "65", "'0'", "", {}, "", {}, true, {}},
      {"no status", "65", "NULL", "", {}, "", {}, true, {}},
      {"refused 204", "65", "'204'", "", {}, "", {}, true, {}},
      {"a part of a code", "65", "'10'", "", {}, "", {}, true, {}},
      {"declined offer", "65", "'100'", "", {"Não"}, "", {"CONF Deseja enviar o Documento Eletrônico por E-mail?"},
       true, {}},
      {"closed prompt", "65", "'100'", "", {"Sim", "Fechar"}, "",
       {"CONF Deseja enviar o Documento Eletrônico por E-mail?", "PEDE Para informar mais de um E-mail, separe com "
        "vírgula(,).\nExemplo:\ncliente@empresa.com.br,financeiro@empresa.com.br"}, true, {}},
      {"failed send", "65", "'100'", "", {"Sim", "joana@exemplo.com.br"}, "Erro ao enviar Email: sem servidor",
       {"CONF Deseja enviar o Documento Eletrônico por E-mail?",
        "PEDE Para informar mais de um E-mail, separe com vírgula(,).\nExemplo:\ncliente@empresa.com.br,"
        "financeiro@empresa.com.br",
        "ERR Não foi possível enviar E-mail, tente novamente pela tela de Gerenciamento de NF-e/NFc-e."},
       true, {"71 joana@exemplo.com.br"}},
      {"NF-e asks and is printed", "55", "'0'", ", IMPRIME_DIRETO_ENTER_NFE = 1", {"Sim"}, "",
       {"CONF Deseja imprimir?"}, true, {}},
      {"NF-e asks and is not printed", "55", "'0'", ", IMPRIME_DIRETO_ENTER_NFE = 1", {"Não"}, "",
       {"CONF Deseja imprimir?"}, false, {}},
      {"the NFC-e setting leaves an NF-e alone", "55", "'0'", ", IMPRIME_DIRETO_ENTER_NFCE = 1", {}, "", {}, true, {}},
      {"NFC-e asks", "65", "'0'", ", IMPRIME_DIRETO_ENTER_NFCE = 1", {"Não"}, "", {"CONF Deseja imprimir?"}, false,
       {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TImpressao t("pdv_imp_danfe");
    t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, EMAIL) VALUES (600, 'JOANA PEREIRA', 'Joana@Exemplo.com.br')");
    t.f.Sql(std::string("UPDATE CONFIG SET NFE_PERGUNTAEMAILVENDA = 1") + c.config);
    t.Venda(71, c.modelo, c.status);
    t.erroEmail = c.erro;
    t.probes.Answer(c.respostas);
    t.l->Variavel.IDPESSOA = 77;
    t.Impressoes().ImprimeVendaGravada(71);
    std::vector<std::string> mensagens = t.probes.Messages();
    std::erase_if(mensagens, [](const std::string& m) { return m.rfind("WAIT", 0) == 0; });
    EXPECT_EQ(mensagens, c.mensagens);
    EXPECT_EQ(t.danfes, c.danfe ? std::vector<int>{71} : std::vector<int>{});
    EXPECT_EQ(t.emails, c.emails);
    EXPECT_EQ(t.probes.PendingAnswers(), 0u);
    EXPECT_EQ(t.l->Variavel.IDPESSOA, 0);
    EXPECT_TRUE(t.impressos.empty());
  }
}

// The proposed address is the customer's, in lower case.
TEST(PDVImpressao, TheEmailPromptProposesTheCustomersAddress) {
  TImpressao t("pdv_imp_email");
  t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, EMAIL) VALUES (600, 'JOANA PEREIRA', 'Joana@Exemplo.com.br')");
  t.f.Sql("UPDATE CONFIG SET NFE_PERGUNTAEMAILVENDA = 1");
  t.Venda(72, "65", "'100'");
  t.f.seam.AnswerYes();
  t.f.seam.AnswerText(" joana@exemplo.com.br ");
  t.Impressoes().ImprimeVendaGravada(72);
  const auto& shown = t.f.seam.Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1].Title, "Informe o(s) E-mail(s)");
  EXPECT_EQ(shown[1].DefaultText, "joana@exemplo.com.br");
  EXPECT_EQ(t.emails, std::vector<std::string>{"72 joana@exemplo.com.br"});
}

// Both templates set and no operation template: the A4/receipt question picks the template, its
// printer and its direct-print switch; an operation's template and printer win without a question;
// IMPRIME_DIRETO_ENTER asks before anything prints.
TEST(PDVImpressao, TheA4OrReceiptAnswerChoosesTemplateAndPrinter) {
  struct {
    const char* nome;
    bool operacao;
    const char* config;
    std::vector<std::string> respostas;
    std::vector<std::string> mensagens;
    std::vector<std::string> relatorios;
    std::string impressora;
    bool direto;
  } const casos[] = {
      {"A4", false, "", {"Sim"}, {"CONF Deseja imprimir em A4 ou Cupom?"}, {"compra_a4"}, "", false},
      {"receipt", false, "", {"Não"}, {"CONF Deseja imprimir em A4 ou Cupom?"}, {"compra_cupom"}, "TERMICA", true},
      {"the operation's", true, "", {}, {}, {"compra_operacao"}, "LASER_OP", true},
      {"asked before and refused", false, "IMPRIME_DIRETO_ENTER = 1", {"Sim", "Não"},
       {"CONF Deseja imprimir em A4 ou Cupom?", "CONF Deseja imprimir?"}, {}, "", false},
      {"asked before and accepted", false, "IMPRIME_DIRETO_ENTER = 1", {"Não", "Sim"},
       {"CONF Deseja imprimir em A4 ou Cupom?", "CONF Deseja imprimir?"}, {"compra_cupom"}, "TERMICA", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TImpressao t("pdv_imp_a4");
    t.Template("compra_a4", "A4");
    t.Template("compra_cupom", "CUPOM");
    t.Template("compra_operacao", "OPERACAO");
    if (*c.config) t.f.Sql(std::string("UPDATE CONFIG SET ") + c.config);
    t.Venda(73, "02");
    if (c.operacao) {
      t.f.Sql("UPDATE OPERACOES SET RELATORIO = 'compra_operacao', IMPRESSORA = 'LASER_OP', IMPRIMEDIRETO = 1 "
              "WHERE CODIGO = 90");
      t.f.Sql("INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO, VALORTOTAL) VALUES (1, 73, 90, 15.50)");
    }
    TParametros& p = t.f.dm->MorvParametros;
    p.REL_COMPRA_A4 = "compra_a4";
    p.REL_COMPRA_CUPOM = "compra_cupom";
    p.IMPRESSORA_COMPRA_CUPOM = "TERMICA";
    p.IMPRIMEDIRETO_COMPRA_CUPOM = true;
    t.probes.Answer(c.respostas);
    t.Impressoes().Imprime02(73);
    EXPECT_EQ(t.probes.Messages(), c.mensagens);
    ASSERT_EQ(t.Relatorios(), c.relatorios);
    if (!c.relatorios.empty()) {
      EXPECT_EQ(t.impressos[0].Impressora, c.direto ? c.impressora : "");
      EXPECT_EQ(t.impressos[0].Direto(), c.direto);
      // The runner's parameter EMPRESA carries the document's id.
      EXPECT_NE(quelvar::testing::PdfText(t.impressos[0].Pdf).find("4321 73"), std::string::npos);
    }
    EXPECT_FALSE(t.f.dm->PerguntaRel.Ativo);
    EXPECT_TRUE(t.f.dm->PerguntaRel.Impressora.empty());
  }
}

// Kitchen list with groups 3, 1, 3, 0: group 1 prints, then group 3, once each, each on its own
// printer (the second one when the first is not installed, the default one after the warning when
// neither is) with its copies and no dialog, and each order shows only its group's items.
TEST(PDVImpressao, EachPrintGroupAboveZeroPrintsOnceInAscendingOrder) {
  TImpressao t("pdv_imp_cozinha");
  t.f.Sql("INSERT INTO GRUPOIMPRESSAO (ID, DESCRICAO, IMPRESSORA, IMPRESSORASECUNDARIA, COPIAS) "
          "VALUES (1, 'COZINHA', 'EPSON_COZINHA', NULL, 2)");
  t.f.Sql("INSERT INTO GRUPOIMPRESSAO (ID, DESCRICAO, IMPRESSORA, IMPRESSORASECUNDARIA, COPIAS) "
          "VALUES (3, 'BAR', 'EPSON_BAR', 'EPSON_RESERVA', 1)");
  t.f.Sql("INSERT INTO GRUPOIMPRESSAO (ID, DESCRICAO, IMPRESSORA, IMPRESSORASECUNDARIA, COPIAS) "
          "VALUES (5, 'SOBREMESAS', 'SUMIDA', 'TAMBEM_SUMIDA', 1)");
  db::ClientDataSet& imprime = t.l->cdsImprime;
  struct { int grupo; const char* descricao; } const linhas[] = {
      {3, "CHOPP 300ML"}, {1, "PASTEL DE CARNE"}, {3, "CAIPIRINHA"}, {0, "SABAO EM BARRA"}, {5, "PUDIM"}};
  for (const auto& linha : linhas) {
    imprime.Append();
    imprime.FieldByName("IDGRUPO").AsInteger(linha.grupo);
    imprime.FieldByName("DESCRICAO").AsString(linha.descricao);
    imprime.FieldByName("QUANTIDADE").AsCurrency(Currency::Parse("2"));
    imprime.Post();
  }
  t.l->Variavel.IDNF = 74;
  t.Impressoes().Impressoras = [] { return std::vector<std::string>{"EPSON_COZINHA", "EPSON_RESERVA", "PDF"}; };
  t.Impressoes().ImprimeOutrosCozinha();

  EXPECT_EQ(t.probes.Messages(), std::vector<std::string>{"WAR Impressora não localizada"});
  ASSERT_EQ(t.impressos.size(), 3u);
  const struct { const char* impressora; int copias; const char* tem; const char* naoTem; } esperados[] = {
      {"EPSON_COZINHA", 2, "PASTEL DE CARNE", "CHOPP"},
      {"EPSON_RESERVA", 1, "CAIPIRINHA", "PASTEL"},
      {"", 1, "PUDIM", "CHOPP"},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.impressos[i].Relatorio, "impressaooutrosnf");
    EXPECT_EQ(t.impressos[i].Impressora, esperados[i].impressora);
    EXPECT_EQ(t.impressos[i].Copias, esperados[i].copias);
    EXPECT_TRUE(t.impressos[i].Direto());
    const std::string texto = quelvar::testing::PdfText(t.impressos[i].Pdf);
    EXPECT_NE(texto.find(esperados[i].tem), std::string::npos) << texto;
    EXPECT_EQ(texto.find(esperados[i].naoTem), std::string::npos) << texto;
    EXPECT_EQ(texto.find("SABAO"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Venda: 74"), std::string::npos) << texto;
  }
  EXPECT_NE(quelvar::testing::PdfText(t.impressos[1].Pdf).find("CHOPP 300ML"), std::string::npos);
  EXPECT_FALSE(t.f.dm->PerguntaRel.Ativo);
}

// A failing print stops the kitchen orders with "Pendências!" and the closing goes on (nothing is
// thrown).
TEST(PDVImpressao, AKitchenPrintFailureIsShownAsPending) {
  TImpressao t("pdv_imp_cozinha_erro");
  t.f.Sql("INSERT INTO GRUPOIMPRESSAO (ID, DESCRICAO, IMPRESSORA, COPIAS) VALUES (1, 'COZINHA', 'EPSON', 1)");
  t.f.Sql("INSERT INTO GRUPOIMPRESSAO (ID, DESCRICAO, IMPRESSORA, COPIAS) VALUES (2, 'BAR', 'EPSON', 1)");
  for (int grupo : {2, 1}) {
    t.l->cdsImprime.Append();
    t.l->cdsImprime.FieldByName("IDGRUPO").AsInteger(grupo);
    t.l->cdsImprime.Post();
  }
  t.Impressoes().Impressoras = [] { return std::vector<std::string>{"EPSON"}; };
  int chamadas = 0;
  t.rel->Saida = [&](const report::TPreparedReport&, const report::TPrintOptions&) {
    ++chamadas;
    throw report::EReportError("A impressora EPSON não respondeu");
  };
  t.probes.Answer({"Sim"});
  EXPECT_NO_THROW(t.Impressoes().ImprimeOutrosCozinha());
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(t.probes.Messages(), std::vector<std::string>{"CONF A impressora EPSON não respondeu"});
  EXPECT_EQ(t.f.seam.Shown().back().Title, "Pendências!");
  EXPECT_FALSE(t.f.dm->PerguntaRel.Ativo);
}

// A sale with receivables prints the first receivable's collection documents and no packing list;
// without receivables the plan's packing list is asked for (or printed at once with
// NF_ROMANEIODIRETO); a plan whose template name is too short prints nothing.
TEST(PDVImpressao, ReceivablesPrintTheirCollectionOtherwiseThePackingList) {
  struct {
    const char* nome;
    bool duplicatas;
    const char* romaneio;
    int direto;
    std::vector<std::string> respostas;
    std::vector<std::string> mensagens;
    std::vector<std::string> cobrancas;
    std::vector<std::string> relatorios;
  } const casos[] = {
      {"receivables", true, "romaneio_plano", 0, {}, {}, {"9001/2/600/75"}, {}},
      {"packing list asked", false, "romaneio_plano", 0, {"Sim"}, {"CONF Deseja imprimir o romaneio?"}, {},
       {"romaneio_plano"}},
      {"packing list refused", false, "romaneio_plano", 0, {"Não"}, {"CONF Deseja imprimir o romaneio?"}, {}, {}},
      {"packing list at once", false, "romaneio_plano", 1, {}, {}, {}, {"romaneio_plano"}},
      {"a template name of one letter", false, "R", 1, {}, {}, {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TImpressao t("pdv_imp_duplicata");
    t.Template("romaneio_plano", "ROMANEIO");
    t.f.Sql("UPDATE CONFIG SET NF_ROMANEIODIRETO = " + std::to_string(c.direto));
    t.Venda(75, "02");
    t.f.Sql(std::string("INSERT INTO PLANOVENDA (ID, DESCRICAO, IMPRIMEROMANEIO, RELATORIOROMANEIO) VALUES "
                        "(7, 'PRAZO 30', 1, '") + c.romaneio + "')");
    t.f.Sql("INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO, IDPLANOVENDA, VALORTOTAL) VALUES (1, 75, 90, 7, 15.50)");
    if (c.duplicatas)
      for (int i : {2, 1})
        t.f.Sql("INSERT INTO DUPLICATAS (CODIGO, IDNF, DOCUMENTO, DUPLICATA, PESSOA, VALORDOCUMENTO, VALORPARCELA) "
                "VALUES (" +
                std::to_string(40 + i) + ", 75, " + std::to_string(9000 + i) + ", " + std::to_string(i == 1 ? 2 : 5) +
                ", 600, 15.50, 7.75)");
    std::vector<std::string> cobrancas;
    t.Impressoes().ImprimeCobranca = [&](const TChaveCobranca& k) {
      cobrancas.push_back(std::to_string(k.DOCUMENTO) + "/" + std::to_string(k.DUPLICATA) + "/" +
                          std::to_string(k.PESSOA) + "/" + std::to_string(k.IDNF));
    };
    t.l->Variavel.IDNF = 75;
    t.probes.Answer(c.respostas);
    t.Impressoes().ImprimeDuplicata();
    EXPECT_EQ(t.probes.Messages(), c.mensagens);
    EXPECT_EQ(cobrancas, c.cobrancas);
    EXPECT_EQ(t.Relatorios(), c.relatorios);
    if (!c.relatorios.empty()) {
      EXPECT_EQ(!t.impressos[0].Preview, c.direto == 1);
      EXPECT_NE(quelvar::testing::PdfText(t.impressos[0].Pdf).find("ROMANEIO 4321 75"), std::string::npos);
    }
    EXPECT_FALSE(t.f.dm->PerguntaRel.Ativo);
  }
}

// The product tickets print one page per unit on the tickets' printer at once when the company
// says so; the batches sheet lists the sale's batch and prescription rows.
TEST(PDVImpressao, TicketsAndTheBatchesSheetPrintTheSalesRows) {
  TImpressao t("pdv_imp_fichas");
  t.f.Sql("UPDATE CONFIG SET PDV_IMPRIMEFICHADIRETO = 1, PDV_IMPRESSORAFICHA = 'FICHAS'");
  t.l->Variavel.IDNF = 76;
  for (int i = 0; i < 2; ++i) {
    t.l->cdsFichas.Append();
    t.l->cdsFichas.FieldByName("CODIGO").AsInteger(790);
    t.l->cdsFichas.FieldByName("QUANTIDADE").AsCurrency(Currency::Parse("1"));
    t.l->cdsFichas.FieldByName("VLUNIT").AsCurrency(Currency::Parse("8"));
    t.l->cdsFichas.Post();
  }
  t.Impressoes().ImprimeFichaProduto();
  ASSERT_EQ(t.Relatorios(), std::vector<std::string>{"imprime-ficha"});
  EXPECT_EQ(t.impressos[0].Impressora, "FICHAS");
  EXPECT_FALSE(t.impressos[0].Preview);
  const std::string fichas = quelvar::testing::PdfText(t.impressos[0].Pdf);
  EXPECT_NE(fichas.find("Venda 76"), std::string::npos) << fichas;
  EXPECT_NE(fichas.find("R$ 8,00"), std::string::npos) << fichas;
  const std::string paginas =
      quelvar::testing::Run("pdfinfo " + quelvar::testing::Quote(t.impressos[0].Pdf) + " | awk '/^Pages:/{print $2}'");
  EXPECT_EQ(paginas, "2\n") << "one ticket a unit";
  EXPECT_FALSE(t.f.dm->PerguntaRel.Ativo);

  db::ClientDataSet& lotes = t.l->cdsNFProdutoControle;
  lotes.Append();
  lotes.FieldByName("IDORDEM").AsInteger(1);
  lotes.FieldByName("IDPRODUTO").AsInteger(789);
  lotes.FieldByName("IDLOTE").AsString("L2026-07");
  lotes.FieldByName("QUANTIDADE").AsCurrency(Currency::Parse("3"));
  lotes.FieldByName("NOMEMEDICO").AsString("DR CARLOS");
  lotes.Post();
  t.Impressoes().ImprimeLotesReceitas();
  ASSERT_EQ(t.Relatorios(), (std::vector<std::string>{"imprime-ficha", "detalhe_nf_lote"}));
  const std::string folha = quelvar::testing::PdfText(t.impressos[1].Pdf);
  for (const char* parte : {"L2026-07", "DR CARLOS", "3,000"}) EXPECT_NE(folha.find(parte), std::string::npos) << folha;
}

}  // namespace
