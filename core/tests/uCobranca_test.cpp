#include "core/uCobranca.h"

#include "uEstoqueTestSupport.h"

#include "core/uRelatorio.h"

#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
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
    boleto.SetREVuBoletoFC(&fr);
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

  report::TReportService servico;
  TREVuBoleto boleto;
  TREVuBoletoFCFR fr{servico};
  TBoletoCobranca b{boleto, fr};
  ~CobrancaFixture() { boleto.SetREVuBoletoFC(nullptr); }
  std::string pasta;
};

}  // namespace

TEST(ImprimeCobrancaBoleto, TwoInstalmentsGetTheirBankNumberAndAPdfEachWithItsBarcode)
{
  CobrancaFixture f;
  ImprimeCobrancaBoleto(*f.dm, f.b, 1, f.Chave(), true, 0);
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
    EXPECT_EQ(t.Sacado.Pessoa, TREVuPessoa::pJuridica);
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
  ASSERT_TRUE(CarregaBoletosRemessa(*f.dm, f.b, 1, 1, 0, kHoje));
  ASSERT_EQ(f.boleto.ListadeBoletos().Count(), 1);
  EXPECT_EQ(f.boleto.ListadeBoletos().Objects(0).Parcela(), 1);
  EXPECT_EQ(f.boleto.ListadeBoletos().Objects(0).TotalParcelas(), 2);
  EXPECT_FALSE(f.Texto("SELECT NOSSONUMERO FROM DUPLICATAS WHERE CODIGO = 501").empty());
  // Loaded again, the receivable now registered is not taken twice; a code names one outright.
  ASSERT_TRUE(CarregaBoletosRemessa(*f.dm, f.b, 1, 1, 0, kHoje));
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
    MontaBoleto(*f.dm, f.b, 1, f.Chave(), 501);
    ASSERT_EQ(f.boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(f.boleto.Cedente().CodigoCedente, c.codigo);
    EXPECT_EQ(f.boleto.Banco().LayoutVersaoArquivo(), c.arquivo);
    EXPECT_EQ(f.boleto.Banco().LayoutVersaoLote(), c.lote);
  }
}
