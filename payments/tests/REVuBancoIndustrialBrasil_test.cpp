#include "payments/boleto/bancos/REVuBancoIndustrialBrasil.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using BoletoTeste::SlotNFe;
using T = TREVuTipoOcorrencia;

class IndustrialBrasilTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoIndustrialBrasil, {"1234", "5", "1234567", "8"});
        c.CodigoCedente = "000123456789";
        c.Operacao = "1234567";
    }
    TREVuTitulo& Titulo(const std::string& carteira) {
        return BoletoTeste::NovoTitulo(boleto, {carteira, "123", "150.00"});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;


}  // namespace

// Carteiras "110" and "121": barcodes with factors 9999 and 1000, one cent and the largest
// amount, and the printed fields; another carteira has no printed nosso número.
TEST_F(IndustrialBrasilTest, BarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDasCarteiras(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"110", 21, "0.01", "60495999900000000011234110123456700000001233",
             "60491.23414 10123.456708 00000.012336 5 99990000000001", "12345/110/0000000123-3"},
            {"110", 22, "99999999.99", "60496100099999999991234110123456700000001233",
             "60491.23414 10123.456708 00000.012336 6 10009999999999", "12345/110/0000000123-3"},
            {"121", 21, "0.01", "60492999900000000011234121123456700000001230",
             "60491.23414 21123.456705 00000.012302 2 99990000000001", "12345/121/0000000123-0"},
            {"121", 22, "99999999.99", "60493100099999999991234121123456700000001230",
             "60491.23414 21123.456705 00000.012302 3 10009999999999", "12345/121/0000000123-0"},
        },
        "12345/000123456789");
    TREVuTitulo& outra = Titulo("109");
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().MontarCampoNossoNumero(outra); }),
              "Carteira Inválida.\r\nUtilize \"121 ou 110\"");
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagavel em qualquer banco até o vencimento.");
}

// A guarantor and four NF-e make the lines 1, 5, 4, 4: the guarantor's document in the detail,
// its name right-aligned, the type 5, then two NF-e records, the second with two empty slots.
TEST_F(IndustrialBrasilTest, Cnab400RemittanceWithGuarantorAndNFe) {
    TREVuTitulo& t = Titulo("110");
    TREVuSacadoAvalista& a = t.Sacado().SacadoAvalista;
    a.NomeAvalista = "Maria Avalista";
    a.Pessoa = TREVuPessoa::pFisica;
    a.CNPJCPF = "529.982.247-25";
    a.Logradouro = "Travessa Açaí";
    a.Numero = "7";
    a.Bairro = "Glória";
    a.CEP = "20241-000";
    a.Cidade = "Niterói";
    a.UF = "RJ";
    BoletoTeste::AdicionarNFes(t, 4);
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "000123456789"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "604" "BCO INDUSTRIAL"}, {95, "140325"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "03" "00052998224725" "000123456789"}, {38, "SN-1"}, {63, "00000001233"},
                          {90, "0" + z13 + "00"}, {108, "4" "01" "NF-1"},
                          {121, "100425" "0000000015000" "604" "0000" "0" "01" "N" "100325" "10" "00" + z13 + "000000" +
                                    z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                          {352, std::string(16, ' ') + "MARIA AVALISTA"}, {392, "000" "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "5"}, {122, "03" "00052998224725" "TRAVESSA ACAI 7"}, {178, "GLORIA"},
                                     {190, "20241000" "NITEROI"}, {213, "RJ"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "4" + SlotNFe(1) + SlotNFe(2) + SlotNFe(3)}, {395, "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "4" + SlotNFe(4) + SlotNFe(0) + SlotNFe(0)}, {395, "000005"}}));
    EXPECT_EQ(linhas[5], Linha(400, {{1, "9"}, {395, "000006"}}));
}

// The detail's choices: carteira codes, the fine (a fixed one as an amount), protest days, and
// species outside the table in their two positions, so every line stays 400 wide.
TEST_F(IndustrialBrasilTest, Cnab400DetailRules) {
    struct TCaso {
        const char* carteira;
        double multa;
        bool fixa;
        int diasProtesto;
        const char* especie;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"110", 2, false, 0, "DS", {{90, "2" "0000000020000" "01"}, {108, "4"}, {148, "12"}, {157, "10"}, {392, "00"}}},
        {"121", 20, true, 5, "DMI", {{90, "1" "0000000002000" "01"}, {108, "6"}, {148, "DMN"}, {157, "00"}, {392, "05"}}},
        {"109", 0, false, 0, "", {{90, "0" + z13 + "00"}, {108, "0"}, {148, "  N"}}},
        {"6", 0, false, 0, "cc", {{108, "6"}, {148, "CC"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira);
        t.PercentualMulta = c.multa;
        t.MultaValorFixo = c.fixa;
        t.SetDiasDeProtesto(c.diasProtesto);
        t.EspecieDoc = c.especie;
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
        BoletoTeste::ConferirCampos(linhas[1], {{2, "02" "11222333000181"}}, "detail");
    }
}

// Occurrences and reasons of the three groups (a code a group lacks gets its fallback), species
// and characteristic codes, amounts; refusals keep the former titles.
TEST_F(IndustrialBrasilTest, Cnab400Return) {
    const auto header = [](const char* banco) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, banco}, {95, "150325"}});
    };
    const auto detalhe = [](const char* codigo, const char* ocorrencia, const char* motivos) {
        return Linha(400, {{1, "102" "11222333000181"}, {18, codigo}, {38, "SN-1"}, {63, "0000000123"}, {83, "110"},
                           {108, "4"}, {109, ocorrencia}, {111, "110425" "NF-1"}, {147, "100425" "0000000015000"},
                           {174, "12"}, {254, "0000000014990" "0000000000050"}, {378, motivos}, {386, "110425"}});
    };
    BoletoTeste::LerRetorno(boleto, {header("604"), detalhe("000123456789", "03", "14CS00"),
                                     detalhe("000123456789", "15", "7X"), detalhe("000123456789", "06", ""),
                                     Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "14\r\nCS\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(),
              "14 - Registro em duplicidade\r\nCS - Título rejeitado pela checagem de duplicatas\r\n");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).DescricaoMotivoRejeicaoComando.Text(), "7X - Outros motivos\r\n");
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(2);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(pago.EspecieDoc, "DS");
    EXPECT_EQ(pago.CaracTitulo, TREVuCaracTitulo::tcDescontada);
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(pago.Carteira(), "110");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoRegistroConfirmado), "02–Entrada Confirmada");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoChequeDevolvido), "Outras ocorrências");
    EXPECT_EQ(boleto.Banco().BancoClass().CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, std::string("4")),
              "04 - Data de vencimento não numérica ou inválida");
    EXPECT_EQ(boleto.Banco().BancoClass().CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, std::string("14")), "");

    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("604"), detalhe("999", "06", ""), Linha(400, {{1, "9"}})});
              }),
              "O Código de cedente do arquivo 999" + std::string(17, ' ') + " não é o mesmo do componente 000123456789.");
    TStringList outro;
    outro.Add(header("237"));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret ";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.ret não é um arquivo de retorno do BCO INDUSTRIAL");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
}

TEST_F(IndustrialBrasilTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo("121");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "IndustrialBrasilTest.PrintedBoletoBarcodeScansBack", "IndustrialBrasil");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
