#include "payments/boleto/bancos/REVuBancoDaycoval.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class DaycovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobDaycoval, {"1234", "5", "1234567", "8"});
        c.CodigoCedente = "000123456789";
        c.Operacao = "1234567";
    }
    TREVuTitulo& Titulo(const std::string& carteira = "116", const std::string& nossoNumero = "123") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, "150.00"});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// The digit over the carteira alone ("116") or with the agency ("121"), the barcodes of both with
// factors 9999 and 1000, one cent and the largest amount, and the printed nosso número.
TEST_F(DaycovalTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDasCarteiras(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"116", 21, "0.01", "70792999900000000011234116123456700000001234",
             "70791.23415 16123.456705 00000.012344 2 99990000000001", "116/0000000123-4"},
            {"121", 22, "99999999.99", "70794100099999999991234121123456700000001230",
             "70791.23415 21123.456705 00000.012302 4 10009999999999", "121/0000000123-0"},
        });
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagavel em toda rede bancaria");
}

// Header, detail of lot version 4, message record, four NF-e records (one each, none dropped),
// trailer; the NF-e number keeps its case.
TEST_F(DaycovalTest, Cnab400RemittanceWithMessageAndNFeRecords) {
    boleto.Banco().SetLayoutVersaoLote(4);
    TREVuTitulo& t = Titulo("116", "1234567890");
    t.Mensagem.Add("Linha 1");
    t.Mensagem.Add("Linha 2");
    t.Sacado().SacadoAvalista.NomeAvalista = "Avalista Ltda";
    BoletoTeste::AdicionarNFes(t, 4);
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 8u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "000123456789"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "707" "BANCO DAYCOVAL"}, {95, "140325"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "02" "11222333000181" "000123456789"}, {38, "SN-1"},
                          {63, "34567890" "00000" "34567890"}, {108, "4" "01" "NF-1"},
                          {121, "100425" "0000000015000" "707" "00000" "01" "N" "100325" "0000" + z13 + "000000" + z13 +
                                    z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                          {352, "AVALISTA LTDA"}, {392, "000" "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "20" "LINHA 1"}, {72, "LINHA 2"}, {395, "000003"}}));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linhas[2 + i], Linha(400, {{1, "4" + BoletoTeste::SlotNFe(i)}, {395, "00000" + std::to_string(3 + i)}}));
    }
    EXPECT_EQ(linhas[7], Linha(400, {{1, "9"}, {395, "000008"}}));
}

// The detail's choices: lot version 0, no document number, species codes, a five-digit CEP.
TEST_F(DaycovalTest, Cnab400DetailRules) {
    struct TCaso {
        const char* especie;
        const char* numeroDocumento;
        const char* cep;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"ds", "", "88015", {{71, std::string(13, ' ')}, {108, "6"}, {111, "SN-1      "}, {148, "12"}, {327, "88015000"}}},
        {"OU", "NF-9", "01234-567", {{148, "99"}, {111, "NF-9"}}},
        {"DMI", "NF-9", "01234-567", {{148, "DM" "N"}}},
        {"", "NF-9", "01234-567", {{148, "  " "N"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.EspecieDoc = c.especie;
        t.NumeroDocumento = c.numeroDocumento;
        t.Sacado().CEP = c.cep;
        t.SetDataProtesto(EncodeDate(2025, 4, 20));
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
        // The protest days have no position in the bank's layout.
        BoletoTeste::ConferirCampos(linhas[1], {{157, "0000"}, {392, "00"}}, "detail");
    }
}

// The next free name of the day: prefix "2HQ", "ddmm", a counter without leading zeros, ".txt".
TEST_F(DaycovalTest, RemittanceFileNames) {
    const std::string pasta = BoletoTeste::Saida("DaycovalTest.RemittanceFileNames");
    for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(e.path());
    boleto.DirArqRemessa = pasta;
    TREVuBancoClass& layout = boleto.Banco().BancoClass();
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/2HQ14031.txt");
    WriteFileBytes(pasta + "/2HQ14031.txt", "x");
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/2HQ14032.txt");
    boleto.PrefixArqRemessa = "CB";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/CB14031.txt");
    boleto.NomeArqRemessa = "remessa.txt";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/remessa.txt");
}

// Occurrences and reasons (a reason a group does not list gets its own fallback), the nosso
// número by layout version, and the refusals, after which the titles and the width stay.
TEST_F(DaycovalTest, Cnab400Return) {
    const auto header = [](const char* codigo) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, codigo}, {47, "PADARIA SAO JOAO LTDA"}, {77, "707"},
                           {95, "150325"}, {109, "00042"}});
    };
    const auto detalhe = [](const char* ocorrencia, const char* nossoNumero, int posicao, const char* motivos) {
        return Linha(400, {{1, "102" "11222333000181"}, {38, "SN-1"}, {posicao, nossoNumero}, {83, "116"},
                           {95, "CORRESP000001"}, {108, "2"}, {109, ocorrencia}, {111, "110425" "NF-1"},
                           {147, "100425" "0000000015000"}, {254, "0000000014990"}, {378, motivos}});
    };
    boleto.Banco().SetLayoutVersaoArquivo(6);
    BoletoTeste::LerRetorno(boleto, {header("000123456789"), detalhe("03", "0034567890", 63, "00  14ZZ"),
                                     detalhe("22", "0000000123", 63, ""), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "14\r\nZZ\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(), "14-Registro em duplicidade\r\nZZ - Outros Motivos\r\n");
    EXPECT_EQ(recusado.NossoNumero(), "0034567890");
    EXPECT_EQ(recusado.Carteira(), "116");
    EXPECT_EQ(recusado.CaracTitulo, TREVuCaracTitulo::tcVinculada);
    EXPECT_EQ(recusado.Emissao().NossoNumeroCorrespondente, "CORRESP000001");
    EXPECT_EQ(recusado.ValorRecebido, Currency::Parse("149.90"));
    TREVuTitulo& alterado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(alterado.OcorrenciaOriginal().Tipo, T::toRetornoAlteracaoSeuNumero);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(alterado.OcorrenciaOriginal().Tipo), "05 Campo Livre Alterado");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoRegistroConfirmado), "02 Entrada Confirmada");
    EXPECT_EQ(boleto.NumeroArquivo, 42);

    // Version 6 read complete: eleven digits, for this reading only.
    boleto.LerNossoNumeroCompleto = true;
    BoletoTeste::LerRetorno(boleto, {header("000123456789"), detalhe("06", "12345678901", 63, ""), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "12345678901");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10);
    // Another version: ten digits at 71.
    boleto.LerNossoNumeroCompleto = false;
    boleto.Banco().SetLayoutVersaoArquivo(0);
    BoletoTeste::LerRetorno(boleto, {header("000123456789"), detalhe("06", "0000000777", 71, ""), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "0000000777");

    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("999"), detalhe("06", "0000000777", 71, ""), Linha(400, {{1, "9"}})});
              }),
              "Código da Empresa do arquivo inválido.");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    boleto.Banco().SetLayoutVersaoArquivo(6);
    boleto.LerNossoNumeroCompleto = true;
    EXPECT_NE(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("000123456789"), detalhe("06", "12345678901", 63, ""),
                                                   Linha(400, {{1, "1"}, {109, "06"}, {153, "0000000ABC000"}}),
                                                   Linha(400, {{1, "9"}})});
              }).find("Linha 3"),
              std::string::npos);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10);

    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "237"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret ";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.ret não é um arquivo de retorno do Banco Daycoval");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

TEST_F(DaycovalTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "DaycovalTest.PrintedBoletoBarcodeScansBack", "Daycoval");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
