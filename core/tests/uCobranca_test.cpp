#include "core/payments/uCobranca.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "core/documents/uEmail.h"
#include "core/documents/uRelatorio.h"

#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/net/TestSmtpSink.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace estoque_test;

namespace {

const TDateTime kHoje = EncodeDate(2026, 3, 10);

// Wallet 1 (Bradesco, CNAB 400) of company 1 behind plan 2; receivable 10 of payer 100 in two
// instalments (codes 501 and 502) on that plan.
class CobrancaFixture : public TEstoqueFixture {
public:
  CobrancaFixture()
  {
    quelvar::testing::EnsureApplication();
    Sql("INSERT INTO BANCO (CODIGO, DESCRICAO, AGENCIA, AGENCIADV, CONTA, CONTADV, EMPRESA) "
        "VALUES (1, 'BRADESCO', '1234', '5', '12345', '6', 1)");
    Sql("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81', ENDERECO = 'RUA A', NUMERORUA = '10', BAIRRO = 'CENTRO', "
        "CEP = '01001-000' WHERE CODIGO = 1");
    Sql("INSERT INTO CARTEIRABOLETO (ID, DESCRICAO, ESPECIEDOCUMENTO, ESPECIEMOEDA, CARTEIRA, CODIGOCEDENTE, BANCO, "
        "EMPRESA, IDBANCO, LAYOUTARQUIVO, MSGLOCALPGTO, INSTRUCAO1, MULTA) VALUES (1, 'BRADESCO', 'DM', 'R$', '09', "
        "'4455', " + std::to_string(static_cast<int>(TREVuTipoCobranca::cobBradesco)) +
        ", 1, 1, 1, 'PAGAVEL EM QUALQUER BANCO', 'NAO RECEBER APOS 30 DIAS', 2)");
    Sql("INSERT INTO PLANOVENDA (ID, DESCRICAO, TIPOCOBRANCA, IDBOLETO) VALUES (2, 'BOLETO 30/60', 0, 1)");
    Sql("INSERT INTO PLANOVENDA (ID, DESCRICAO, TIPOCOBRANCA, IDBOLETO) VALUES (3, 'OUTRA CARTEIRA', 0, 9)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ, ENDERECO, NUMERORUA, BAIRRO, CIDADE, CEP) "
        "VALUES (100, 'MERCADO BOA VISTA', '11.444.777/0001-61', 'RUA DAS FLORES', '12', 'CENTRO', 1, '13015-100')");
    Receber(501, 1, "2026-04-10");
    Receber(502, 2, "2026-05-10");
    TRelatorio rel(*dm);
    pasta = rel.ShowArquivos();
    std::filesystem::create_directories(pasta + "relatorios");
    std::filesystem::copy_file(std::string(QUELVAR_SOURCE_DIR) + "/payments/boleto/print/templates/Boleto.qrt",
                               pasta + "relatorios/BoletoNovo.qrt",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void Receber(int codigo, int parcela, const char* vencimento, int plano = 2, int documento = 10,
               const char* emissao = "2026-03-01")
  {
    Grava("INSERT INTO DUPLICATAS (CODIGO, TIPO, IDNF, DOCUMENTO, DUPLICATA, PARCELA, TOTALPARCELAS, PESSOA, "
          "EMISSAO, VENCIMENTO, VALORDOCUMENTO, VALORPARCELA, SALDO, EMPRESA, IDPLANOVENDA) "
          "VALUES (:C, 'R', 0, :D, :D, :P, 2, 100, :E, :V, 300, 150, 150, 1, :PL)",
          {Variant(codigo), Variant(documento), Variant(parcela), Variant(std::string(emissao)),
           Variant(std::string(vencimento)), Variant(plano)});
  }
  TChaveCobranca Chave(int documento = 10) const { return {documento, documento, 100, 0, Currency::Parse("300")}; }

  TREVuBoleto& boleto = *dm->BOLETO;
  std::string pasta;
};

}  // namespace

TEST(ImprimeCobrancaBoleto, TwoInstalmentsGetTheirBankNumberAndAPdfEachWithItsBarcode)
{
  CobrancaFixture f;
  ImprimeCobrancaBoleto(*f.dm, 1, f.Chave(), true, 0);
  ASSERT_TRUE(f.seam.MessageTexts().empty()) << f.seam.MessageTexts().front();
  ASSERT_EQ(f.boleto.ListadeBoletos().Count(), 2);
  const std::string saida = std::string(QUELVAR_TEST_OUTPUT) + "/ImprimeCobrancaBoleto/";
  std::filesystem::create_directories(saida);
  const int codigos[] = {501, 502};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(codigos[i]);
    TREVuTitulo& t = f.boleto.ListadeBoletos().Objects(i);
    EXPECT_EQ(f.Texto("SELECT NOSSONUMERO FROM DUPLICATAS WHERE CODIGO = " + std::to_string(codigos[i])),
              f.boleto.Banco().MontarCampoNossoNumero(t));
    EXPECT_EQ(f.Texto("SELECT NOSSONUMERO FROM DUPLICATAS WHERE CODIGO = " + std::to_string(codigos[i])).substr(0, 14),
              "09/00000000" + std::to_string(codigos[i]));
    const std::string pdf = IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos/" +
                            std::to_string(codigos[i]) + ".pdf";
    ASSERT_TRUE(FileExists(pdf));
    std::filesystem::copy_file(pdf, saida + std::to_string(codigos[i]) + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string barras = f.boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_NE(quelvar::testing::DecodePdfSymbols(pdf).find("I2/5:" + barras), std::string::npos);
    EXPECT_EQ(t.Sacado().Pessoa, TREVuPessoa::pJuridica);
    EXPECT_EQ(t.LocalPagamento, "PAGAVEL EM QUALQUER BANCO");
  }
  EXPECT_EQ(f.boleto.LayoutRemessa, TREVuLayoutRemessa::c400);
}

TEST(CarregaBoletosRemessa, TakesTheWalletsUnregisteredReceivablesOnly)
{
  CobrancaFixture f;
  f.Sql("UPDATE DUPLICATAS SET NOSSONUMERO = '09/00000000502-1' WHERE CODIGO = 502");
  f.Receber(503, 1, "2026-04-10", 3, 11);           // another wallet
  f.Receber(504, 1, "2026-04-10", 2, 12, "2026-03-20");  // issued after today
  f.Receber(505, 1, "2026-04-10", 2, 13);
  f.Sql("UPDATE DUPLICATAS SET CANCELADO = 1 WHERE CODIGO = 505");
  ASSERT_TRUE(CarregaBoletosRemessa(*f.dm, 1, 1, 0, kHoje));
  ASSERT_EQ(f.boleto.ListadeBoletos().Count(), 1);
  EXPECT_EQ(f.boleto.ListadeBoletos().Objects(0).Parcela(), 1);
  EXPECT_EQ(f.boleto.ListadeBoletos().Objects(0).TotalParcelas(), 2);
  EXPECT_FALSE(f.Texto("SELECT NOSSONUMERO FROM DUPLICATAS WHERE CODIGO = 501").empty());
  // Loaded again, the receivable now registered is not taken twice; a code names one outright.
  ASSERT_TRUE(CarregaBoletosRemessa(*f.dm, 1, 1, 0, kHoje));
  EXPECT_EQ(f.boleto.ListadeBoletos().Count(), 1);
}

TEST(MontaBoleto, ASevenCharacterBeneficiaryCodeSetsTheLayoutVersions)
{
  struct Caso {
    const char* codigo;
    int arquivo, lote;
  };
  TREVuBoleto bradesco;
  bradesco.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBradesco);
  const int arquivoPadrao = bradesco.Banco().LayoutVersaoArquivo();
  const int lotePadrao = bradesco.Banco().LayoutVersaoLote();
  const Caso casos[] = {{"1234567", 107, 67}, {"123456", arquivoPadrao, lotePadrao}, {"12345678", arquivoPadrao, lotePadrao}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    CobrancaFixture f;
    f.Grava("UPDATE CARTEIRABOLETO SET CODIGOCEDENTE = :C WHERE ID = 1", {Variant(std::string(c.codigo))});
    MontaBoleto(*f.dm, 1, f.Chave(), 501);
    ASSERT_EQ(f.boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(f.boleto.Cedente().CodigoCedente, c.codigo);
    EXPECT_EQ(f.boleto.Banco().LayoutVersaoArquivo(), c.arquivo);
    EXPECT_EQ(f.boleto.Banco().LayoutVersaoLote(), c.lote);
  }
}

namespace {

// A template showing `marca` and one line per receivable of REL_DPL; the packing list shows the
// document and the variable EMPRESA instead.
std::string ModeloDPL(const std::string& marca)
{
  return "<report name=\"R\"><page size=\"A4\"/><reportTitle height=\"10\">"
         "<text left=\"0\" top=\"0\" width=\"180\" height=\"6\">" + marca + "</text></reportTitle>"
         "<masterData dataset=\"REL_DPL\" height=\"8\"><text left=\"0\" top=\"0\" width=\"180\" height=\"6\">"
         "parcela [REL_DPL.\"CODIGO\"]</text></masterData></report>";
}
const char* const kRomaneio =
    "<report name=\"R\"><page size=\"A4\"/><reportTitle height=\"10\">"
    "<text left=\"0\" top=\"0\" width=\"180\" height=\"6\">ROMANEIO doc [ORCAMENTO.\"DOCUMENTO\"] nota [EMPRESA]"
    "</text></reportTitle></report>";

// Plan 4 (kind set by each test) with the templates "documento", "contrato" and "romaneio";
// receivable 20 of document 7 in instalments 601 and 602, receivable 21 of document 8 in 603; every
// print is written as a PDF whose text and print options are kept.
class DocumentosFixture : public CobrancaFixture {
public:
  struct TImpresso {
    std::string Texto;
    report::TPrintOptions Opcoes;
  };

  explicit DocumentosFixture(TTipoCobranca tipo = TTipoCobranca::Duplicata)
  {
    rel = std::make_unique<TRelatorio>(*dm);
    const std::string modelos = pasta + "relatorios/";
    WriteFileBytes(modelos + "documento.qrt", ModeloDPL("DOCUMENTO"));
    WriteFileBytes(modelos + "contrato.qrt", ModeloDPL("CONTRATO"));
    WriteFileBytes(modelos + "romaneio.qrt", kRomaneio);
    Grava("INSERT INTO PLANOVENDA (ID, DESCRICAO, TIPOCOBRANCA, RELATORIO, IMPRIMECONTRATO, RELATORIOCONTRATO, "
          "IMPRIMEROMANEIO, RELATORIOROMANEIO) VALUES (4, 'PRAZO', :T, 'documento', 1, 'contrato', 1, 'romaneio')",
          {Variant(static_cast<int>(tipo))});
    Sql("INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO) VALUES (7, 'SP', '55', 321)");
    Sql("INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO) VALUES (8, 'SP', '55', 322)");
    Parcela(601, 20, 7, 1);
    Parcela(602, 20, 7, 2);
    Parcela(603, 21, 8, 1);
    std::filesystem::create_directories(saida);
    rel->Saida = [this](const report::TPreparedReport& p, const report::TPrintOptions& op) {
      const std::string pdf = saida + std::to_string(impressos.size() + 1) + ".pdf";
      report::ExportPdf(p, pdf);
      std::string texto = quelvar::testing::PdfText(pdf);
      while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\f')) texto.pop_back();
      for (char& c : texto)
        if (c == '\n') c = ' ';
      impressos.push_back({texto, op});
    };
    ctx.Empresa = 1;
  }
  void Parcela(int codigo, int duplicata, int idnf, int parcela)
  {
    Grava("INSERT INTO DUPLICATAS (CODIGO, TIPO, IDNF, DOCUMENTO, DUPLICATA, PARCELA, TOTALPARCELAS, PESSOA, "
          "EMISSAO, VENCIMENTO, VALORDOCUMENTO, VALORPARCELA, SALDO, EMPRESA, IDPLANOVENDA) "
          "VALUES (:C, 'R', :N, :D, :D, :P, 2, 100, '2026-03-01', '2026-04-10', 300, 150, 150, 1, 4)",
          {Variant(codigo), Variant(idnf), Variant(duplicata), Variant(parcela)});
  }
  TChaveCobranca Documento(int duplicata = 20, int idnf = 7) const
  {
    return {duplicata, duplicata, 100, idnf, Currency::Parse("300")};
  }
  std::vector<std::string> Textos() const
  {
    std::vector<std::string> r;
    for (const TImpresso& i : impressos) r.push_back(i.Texto);
    return r;
  }
  std::vector<std::string> Perguntas() const
  {
    std::vector<std::string> r;
    for (const quelvar::testing::TShownMessage& m : seam.Shown())
      if (m.Call == quelvar::testing::TShownMessage::TCall::Question) r.push_back(m.Text);
    return r;
  }

  std::unique_ptr<TRelatorio> rel;
  TCobrancaContexto ctx;
  // one folder per test: the tests of this fixture run side by side
  std::string saida = std::string(QUELVAR_TEST_OUTPUT) + "/ImprimeCobranca/" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
  std::vector<TImpresso> impressos;
};

}  // namespace

TEST(ImprimeCobranca, TheContractTheDuplicataOnItsPrinterAndThePackingList)
{
  DocumentosFixture f;
  f.Sql("UPDATE CONFIG SET NF_CONTRATODIRETO = 0, NF_ROMANEIODIRETO = 1, FIN_IMPRIMEDPLDIRETO = 1, "
        "FIN_IMPRESSORADPL = 'MATRICIAL', FIN_DPLCOPIAS = 2 WHERE IDEMPRESA = 1");
  f.seam.AnswerYes();
  ImprimeCobranca(*f.rel, f.ctx, f.Documento(), false, nullptr, 0);
  ASSERT_TRUE(f.seam.MessageTexts().empty()) << f.seam.MessageTexts().front();
  EXPECT_EQ(f.Perguntas(), std::vector<std::string>{"Deseja imprimir o contrato?"});
  EXPECT_EQ(f.Textos(), (std::vector<std::string>{"CONTRATO parcela 601 parcela 602",
                                                  "DOCUMENTO parcela 601 parcela 602", "ROMANEIO doc 321 nota 7"}));
  ASSERT_EQ(f.impressos.size(), 3u);
  EXPECT_TRUE(f.impressos[0].Opcoes.Preview);
  EXPECT_EQ(f.impressos[1].Opcoes.Printer, "MATRICIAL");
  EXPECT_EQ(f.impressos[1].Opcoes.Copies, 2);
  EXPECT_FALSE(f.impressos[1].Opcoes.Preview);
  EXPECT_FALSE(f.impressos[1].Opcoes.ShowDialog);
  // The direct mode does not stay with the runner after the print.
  EXPECT_FALSE(f.dm->PerguntaRel.Ativo);
  EXPECT_FALSE(f.impressos[2].Opcoes.ShowDialog);
  EXPECT_EQ(f.rel->Copias, 1);

  // One instalment named, a paid one left out, and a company that does not print collection
  // documents: the contract is refused, the duplicata skipped, the packing list still printed.
  f.impressos.clear();
  f.Sql("UPDATE CONFIG SET NFE_IMPRIMEDPL = 0 WHERE IDEMPRESA = 1");
  f.seam.AnswerNo();
  ImprimeCobranca(*f.rel, f.ctx, f.Documento(), false, nullptr, 602);
  EXPECT_EQ(f.Textos(), std::vector<std::string>{"ROMANEIO doc 321 nota 7"});
  f.impressos.clear();
  f.Sql("UPDATE DUPLICATAS SET SALDO = 0 WHERE DUPLICATA = 20");
  ImprimeCobranca(*f.rel, f.ctx, f.Documento(), false, nullptr, 0);
  EXPECT_TRUE(f.impressos.empty());
  EXPECT_EQ(f.seam.PendingAnswers(), 0u);
}

TEST(ImprimeCobranca, EachReportKindTakesItsInstalmentsAndAPlanWithoutTemplate)
{
  struct Caso {
    TTipoCobranca tipo;
    const char* relatorio;
    const char* impresso;  // "" when nothing prints
    bool erro;
  };
  const Caso casos[] = {
      {TTipoCobranca::Duplicata, "documento", "DOCUMENTO parcela 602", false},
      {TTipoCobranca::Carteira, "documento", "DOCUMENTO parcela 602", false},
      {TTipoCobranca::Carne, "documento", "DOCUMENTO parcela 601 parcela 602", false},
      {TTipoCobranca::Duplicata, "", "", true},
      {TTipoCobranca::Carne, "x", "", true},
      {TTipoCobranca::Carteira, "", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.tipo)) + " '" + c.relatorio + "'");
    DocumentosFixture f(c.tipo);
    f.Grava("UPDATE PLANOVENDA SET RELATORIO = :R, IMPRIMECONTRATO = 0, IMPRIMEROMANEIO = 0 WHERE ID = 4",
            {Variant(std::string(c.relatorio))});
    ImprimeCobranca(*f.rel, f.ctx, f.Documento(), false, nullptr, 602);
    EXPECT_EQ(f.Textos(), *c.impresso ? std::vector<std::string>{c.impresso} : std::vector<std::string>{});
    if (c.erro) {
      ASSERT_EQ(f.seam.Shown().size(), 1u);
      EXPECT_EQ(f.seam.Shown()[0].Title, "OPS, ALGO DEU ERRADO!");
      EXPECT_EQ(f.seam.Shown()[0].Details, "Não foi encontrado arquivo de relatório para essa cobrança!!!");
    } else {
      EXPECT_TRUE(f.seam.Shown().empty());
    }
  }
}

TEST(ImprimeCobranca, ACheckPlanOpensTheChequeFormUnlessTheInstalmentHasOne)
{
  DocumentosFixture f(TTipoCobranca::Cheque);
  f.Sql("UPDATE PLANOVENDA SET IMPRIMECONTRATO = 0, IMPRIMEROMANEIO = 0 WHERE ID = 4");
  f.Sql("UPDATE DUPLICATAS SET IDCHEQUE = 77 WHERE CODIGO = 601");
  std::vector<TChequeCobranca> abertos;
  f.ctx.AbreCheque = [&](const TChequeCobranca& c) { abertos.push_back(c); };
  // Every instalment of the receivable, even when one is named.
  ImprimeCobranca(*f.rel, f.ctx, f.Documento(), false, nullptr, 602);
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{"Essa duplicata já possui cheque vinculado cód.: 77"});
  ASSERT_EQ(abertos.size(), 1u);
  const TChequeCobranca& c = abertos[0];
  EXPECT_EQ(c.TipoCheque, 1);
  EXPECT_EQ(c.IDCodigo, 602);
  EXPECT_EQ(c.IDPessoa, 100);
  EXPECT_EQ(c.IDNF, 7);
  EXPECT_EQ(c.IDDocumento, 20);
  EXPECT_EQ(c.IDDuplicata, 20);
  EXPECT_EQ(c.DataEmissao, EncodeDate(2026, 3, 1));
  EXPECT_EQ(c.DataVencimento, EncodeDate(2026, 4, 10));
  EXPECT_EQ(c.ValorParcela, Currency::Parse("150"));
  EXPECT_TRUE(f.impressos.empty());
}

TEST(ImprimeCobranca, SelectedReceivablesGetOneContractPerReceivableAndOnePackingListPerDocument)
{
  DocumentosFixture f;
  f.Parcela(604, 20, 7, 3);
  f.Parcela(605, 20, 7, 4);
  f.Sql("UPDATE DUPLICATAS SET SALDO = 0 WHERE CODIGO = 605");
  f.Sql("UPDATE CONFIG SET NF_CONTRATODIRETO = 0, NF_ROMANEIODIRETO = 1 WHERE IDEMPRESA = 1");
  f.ctx.Selecionadas = {{601, 3}, {602, 3}, {604, 3}, {605, 3}, {603, 3}};
  f.seam.AnswerYes().AnswerYes();
  ImprimeCobranca(*f.rel, f.ctx, {}, true, nullptr, 0);
  ASSERT_TRUE(f.seam.MessageTexts().empty()) << f.seam.MessageTexts().front();
  EXPECT_EQ(f.Perguntas(), (std::vector<std::string>{"Deseja imprimir o contrato ?\r\nMERCADO BOA VISTA",
                                                      "Deseja imprimir o contrato ?\r\nMERCADO BOA VISTA"}));
  const std::string todas = "parcela 601 parcela 602 parcela 604 parcela 603";
  EXPECT_EQ(f.Textos(), (std::vector<std::string>{"CONTRATO " + todas, "CONTRATO " + todas, "DOCUMENTO " + todas,
                                                  "ROMANEIO doc 321 nota 7", "ROMANEIO doc 322 nota 8"}));

  // Nothing selected: nothing at all.
  f.impressos.clear();
  f.ctx.Selecionadas.clear();
  ImprimeCobranca(*f.rel, f.ctx, f.Documento(), true, nullptr, 0);
  EXPECT_TRUE(f.impressos.empty());
}

TEST(ExcluiDuplicatasCartao, DeletesOnlyTheCardReceivablesOfTheDocument)
{
  CobrancaFixture f;
  f.Receber(503, 1, "2026-04-10", 2, 11);
  f.Sql("UPDATE DUPLICATAS SET IDNFCARTAO = 7 WHERE CODIGO IN (501, 502)");
  f.Sql("UPDATE DUPLICATAS SET IDNFCARTAO = 8 WHERE CODIGO = 503");
  EXPECT_TRUE(ExcluiDuplicatasCartao(*f.dm, 7));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM DUPLICATAS"), 1);
  EXPECT_EQ(f.Inteiro("SELECT CODIGO FROM DUPLICATAS"), 503);
}

TEST(EnviaBoletoEmail, ThePayerReceivesTheBoletoOfTheComponentWithItsBarcode)
{
  CobrancaFixture f;
  quelvar::testing::TTestSmtpSink sink({true, false, false, "", "", {}});
  f.Grava("UPDATE EMPRESA SET EMAIL_HOST = 'localhost', EMAIL_PORTA = :P, EMAIL_EMAIL = 'financeiro@matriz.com.br', "
          "EMAIL_USATSL = 1 WHERE CODIGO = 1",
          {Variant(std::to_string(sink.Port()))});
  f.Sql("UPDATE PESSOAS SET EMAIL = 'compras@boavista.com.br' WHERE CODIGO = 100");
  ASSERT_TRUE(EnviaBoletoEmail(*f.dm, 1, 502, "", {}, quelvar::testing::TTestPki::Shared().Ca().CertPem))
      << f.seam.MessageTexts().front();
  EXPECT_FALSE(FileExists(IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos/502.pdf"));
  const auto mails = sink.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Recipients, std::vector<std::string>{"compras@boavista.com.br"});

  // The attachment, as Python's reader of e-mail takes it out, is the boleto of instalment 502.
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/EnviaBoletoEmail_boleto";
  std::filesystem::create_directories(pasta);
  WriteFileBytes(pasta + "/mensagem.eml", mails[0].Data);
  EXPECT_EQ(quelvar::testing::Run(
                "python3 -c " +
                quelvar::testing::Quote(
                    "import sys,email,email.policy\n"
                    "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
                    "a=next(m.iter_attachments())\n"
                    "open(sys.argv[2],'wb').write(a.get_content())\n"
                    "print(a.get_filename(),a.get_content_type())\n") +
                " " + quelvar::testing::Quote(pasta + "/mensagem.eml") + " " + quelvar::testing::Quote(pasta + "/anexo.pdf")),
            "BoletoID_502.pdf application/pdf\n");
  TREVuTitulo& t = f.boleto.ListadeBoletos().Objects(0);
  EXPECT_NE(quelvar::testing::DecodePdfSymbols(pasta + "/anexo.pdf").find("I2/5:" + f.boleto.Banco().MontarCodigoBarras(t)),
            std::string::npos);
}
