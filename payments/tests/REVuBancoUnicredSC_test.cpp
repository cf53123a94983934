#include "payments/boleto/bancos/REVuBancoUnicredSC.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class UnicredSCTest : public ::testing::Test {
protected:
    // Agency 0101-5, account 1234567-8 and company code 12345.
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobUnicredSC, {"0101", "5", "1234567", "8"});
        c.CodigoCedente = "12345";
    }
    TREVuTitulo& Titulo(const std::string& carteira = "9", const std::string& nossoNumero = "2",
                        const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, valor});
    }
    std::vector<std::string> Gerar() { return BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400); }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// Carteira "9" (held "009") and "109" both weigh and print "09"; remainder 1 gives "0"; the
// barcodes worked out by hand: factors 9999 and 1000, one cent and the largest amount.
TEST_F(UnicredSCTest, DigitBarcodesAndPrintedFields) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"9", "2", 21, "0.01", "23797999900000000010101090000000000212345670",
         "23790.10107 90000.000001 02123.456705 7 99990000000001", "09/00000000002-0"},
        {"109", "12345", 22, "99999999.99", "23796100099999999990101090000001234512345670",
         "23790.10107 90000.001231 45123.456704 6 10009999999999", "09/00000012345-8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0101-5/1234567-8");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    EXPECT_EQ(boleto.Banco().Numero(), 237);
    EXPECT_EQ(boleto.Banco().BancoClass().Nome(), "BRADESCO");
    EXPECT_EQ(Erro([&] { Titulo("9", "123456789012"); }), "Tamanho Máximo do Nosso Número é: 11");
}

// Header, a title with a one-line message (in 315-326, no type 2), a title with a fine and a
// two-line message (its type 2 record holding line 2, numbered after its detail), trailer.
TEST_F(UnicredSCTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t1 = Titulo();
    t1.Mensagem.Add("Pagar até o vencimento");
    TREVuTitulo& t2 = Titulo("109", "12345", "200.00");
    t2.NumeroDocumento = "NF-2";
    t2.SeuNumero = "SN-2";
    t2.PercentualMulta = 2;
    t2.Mensagem.Add("Pagar até o vencimento");
    t2.Mensagem.Add("Não receber após 30 dias");

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000000000000012345" "PADARIA SAO JOAO LTDA"},
                                     {77, "237" "BRADESCO"}, {95, "140325"}, {108, " MX" "0000007"}, {395, "000001"}}));
    const auto detalhe = [](const char* carteiraNumero, const std::string& multa, const char* numero, const char* valor,
                            const char* mensagem, const char* sequencia) {
        return Linha(400, {{1, "1"}, {21, "0" "009" "0" "0101" "1234567" "8"}, {38, std::string("SN-") + numero},
                           {63, "000" + multa + carteiraNumero + "0000000000" "2"}, {106, "2"},
                           {109, std::string("01") + "NF-" + numero}, {121, std::string("100425") + valor + "000" "00000"},
                           {148, "01" "N" "100325" "0000" + z13 + "000000" + z13 + z13 + z13 + "01" "00012345678909"
                                 "JOSE CONCEICAO"},
                           {275, "RUA DAS FLORES 10"}, {315, std::string(mensagem) + "01234567" "CENTRO"},
                           {355, "SAO PAULO"}, {393, std::string("SP") + sequencia}});
    };
    EXPECT_EQ(linhas[1], detalhe("000000000020", "00000", "1", "0000000015000", "PAGAR ATE O ", "000002"));
    EXPECT_EQ(linhas[2], detalhe("000000123458", "20200", "2", "0000000020000", "PAGAR ATE O ", "000003"));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "2" "NAO RECEBER APOS 30 DIAS"}, {322, std::string(38, '0')},
                                     {367, "109" "00101" "1234567" "8" "00000012345" "8" "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
}

// The species table (exact, trimmed) and its two positions, no message, a discount date,
// a bank-issued number, and a two-character account digit refused.
TEST_F(UnicredSCTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
        const char* erro;  // null: written
    };
    const TCaso casos[] = {
        {"species OU", [](TREVuTitulo& t) { t.EspecieDoc = "OU"; }, {{148, "99"}}, nullptr},
        {"species XX", [](TREVuTitulo& t) { t.EspecieDoc = "XX"; }, {{148, "XXN"}}, nullptr},
        {"species ' REC '", [](TREVuTitulo& t) { t.EspecieDoc = " REC "; }, {{148, "05N"}}, nullptr},
        {"species dm, as held", [](TREVuTitulo& t) { t.EspecieDoc = "dm"; }, {{148, "DMN"}}, nullptr},
        {"species of three letters cut to two", [](TREVuTitulo& t) { t.EspecieDoc = "DMI"; }, {{148, "DMN"}}, nullptr},
        {"no message", [](TREVuTitulo&) {}, {{315, std::string(12, ' ') + "01234567"}}, nullptr},
        {"discount", [](TREVuTitulo& t) {
             t.ValorDesconto = Currency::Parse("5.00");
             t.DataDesconto = EncodeDate(2025, 4, 5);
         },
         {{174, "050425" "0000000000500"}}, nullptr},
        {"bank issues", [this](TREVuTitulo&) { boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite; },
         {{71, "00000000000" "0"}}, nullptr},
        {"two-character account digit", [this](TREVuTitulo&) { boleto.Cedente().ContaDigito = "10"; }, {},
         "Dígito da conta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
        boleto.Cedente().ContaDigito = "8";
        TREVuTitulo& t = Titulo("9", "12345");
        c.preparar(t);
        if (c.erro) {
            EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c400); }).find(c.erro),
                      std::string::npos);
            continue;
        }
        const auto linhas = Gerar();
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }
}

// The CNAB 400 return through the parents: the base reader under bank 237 with Unicred's account
// width and its occurrence and motive tables; another bank's number is refused by name.
TEST_F(UnicredSCTest, Cnab400ReturnThroughTheParents) {
    const auto detalhe = [](const char* ocorrencia, const char* motivos, const char* nossoNumero) {
        return Linha(400, {{1, "102" "11222333000181"}, {22, "0090" "0101" "     1234567" "8"}, {71, nossoNumero},
                           {109, std::string(ocorrencia) + "110425" "NF-1"}, {147, "100425" "0000000015000"},
                           {254, "0000000014950"}, {296, "140425"}, {319, motivos}});
    };
    const auto header = [](const char* banco) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000012345" "PADARIA SAO JOAO LTDA"},
                           {77, banco}, {95, "150325"}, {109, "00042"}});
    };
    BoletoTeste::LerRetorno(boleto, {header("237BRADESCO"), detalhe("06", "  ", "00000000002"),
                                     detalhe("03", "4448", "00000012345"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(pago.OcorrenciaOriginal().Tipo), "06-Liquidação Normal");
    EXPECT_EQ(pago.MotivoRejeicaoComando.Text(), "00\r\n");
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "00-Titulo pago com dinheiro\r\n");
    EXPECT_EQ(pago.NossoNumero(), "00000000002");
    EXPECT_EQ(pago.Carteira(), "009");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.50"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 14));
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(), "44-Agencia cedente nao prevista\r\n48-CEP invalido\r\n");
    EXPECT_EQ(boleto.NumeroArquivo, 42);

    boleto.NomeArqRetorno = "usc.ret";
    TStringList outro;
    outro.Add(header("091UNICRED"));
    outro.Add(Linha(400, {{1, "9"}}));
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "usc.retnão é um arquivo de retorno do BRADESCO");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(UnicredSCTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "UnicredSCTest.PrintedBoletoBarcodeScansBack", "UnicredSC");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
