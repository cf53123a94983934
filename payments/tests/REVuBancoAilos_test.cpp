#include "payments/boleto/bancos/REVuBancoAilos.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using BoletoTeste::z13;
using T = TREVuTipoOcorrencia;

class AilosTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoAilos, {"0101", "5", "1234567", "8"});
        c.Convenio = "123456";
        c.Modalidade = "1";
    }
    TREVuBancoAilos& Layout() { return dynamic_cast<TREVuBancoAilos&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "123") {
        return BoletoTeste::NovoTitulo(boleto, {"1", nossoNumero, "150.00"});
    }
    std::string Gerar(TREVuLayoutRemessa layout) {
        boleto.LayoutRemessa = layout;
        return BoletoTeste::Remessa(boleto);
    }

    TREVuBoleto boleto;
};

}  // namespace

// The account with its digit and the number, each without leading zeros: 0000123 and 123 give
// one nosso número; remainders 9, 0 and 10 (digit "1").
TEST_F(AilosTest, NossoNumeroAndDigit) {
    struct TCaso {
        const char* conta;
        const char* digitoConta;
        const char* nossoNumero;
        const char* completo;
        const char* digito;
    };
    const TCaso casos[] = {
        {"1234567", "8", "123", "12345678000000123", "9"},
        {"1234567", "8", "0000123", "12345678000000123", "9"},
        {"1234567", "8", "7", "12345678000000007", "0"},
        {"1234567", "8", "2", "12345678000000002", "1"},
        {"00012345", "6", "1", "00123456000000001", "1"},
        {"1234567", "8", "4294967296", "12345678429496729", "5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.conta) + "-" + c.digitoConta + " " + c.nossoNumero);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().SetConta(c.conta);
        boleto.Cedente().ContaDigito = c.digitoConta;
        TREVuTitulo& t = Titulo(c.nossoNumero);
        EXPECT_EQ(t.NossoNumero().size(), 17u);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.completo);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
    }
    TREVuTitulo& t = Titulo();
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0101-5/1234567-8");
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagar preferencialmente nas cooperativas do Sistema Ailos.");
    boleto.Cedente().SetConta("CC-");
    boleto.Cedente().ContaDigito = "";
    try {
        Layout().CalcularDigitoVerificador(t);
        ADD_FAILURE() << "an account without digits made a nosso número";
    } catch (const EREVuBoleto& e) {
        EXPECT_NE(e.Message().find("Conta"), std::string::npos) << e.Message();
    }
    boleto.Cedente().SetConta("");
    try {
        t.SetNossoNumero("1");
        ADD_FAILURE() << "a nosso número was taken without an account";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Banco Cecred requer que a Conta seja informada.");
    }
}

// Barcodes worked out by hand (convênio 6, account 8, number 9, carteira 2), factors 9999 and
// 1000, one cent and the largest amount; a cent more, and a number past 32 bits (more than nine
// digits), are refused.
TEST_F(AilosTest, Barcodes) {
    struct TCaso {
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {21, "0.01", "08597999900000000011234561234567800000012301",
         "08591.23457 61234.567800 00000.123018 7 99990000000001"},
        {22, "99999999.99", "08598100099999999991234561234567800000012301",
         "08591.23457 61234.567800 00000.123018 8 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    TREVuTitulo& t = Titulo("4294967296");
    try {
        boleto.Banco().MontarCodigoBarras(t);
        ADD_FAILURE() << "a ten-digit number made a barcode";
    } catch (const EREVuBoleto& e) {
        EXPECT_NE(e.Message().find("Nosso Número"), std::string::npos) << e.Message();
    }
}

// P1 Q1 R1 P2 Q2 S2 numbered through the batch, against the field tables; the trailers count the
// records written; a second file of one plain title counts and totals its own.
TEST_F(AilosTest, Cnab240RemittanceMatchesTheFieldTables) {
    TREVuTitulo& a = Titulo();
    a.PercentualMulta = 2;
    a.CodigoMulta = TREVuCodigoMulta::cmPercentual;
    a.DataMoraJuros = EncodeDate(2025, 4, 11);
    TREVuTitulo& b = Titulo("124");
    b.Mensagem.Add("Linha um");
    b.Mensagem.Add("  Linha dois  ");
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
    ASSERT_EQ(linhas.size(), 10u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    const std::string contas = "00101" "5" "000001234567" "8" " ";
    const std::string z15(15, '0');
    EXPECT_EQ(linhas[0], Linha(240, {{1, "08500000"}, {18, "211222333000181123456"}, {53, contas},
                                     {73, "PADARIA SAO JOAO LTDA"}, {103, "AILOS"},
                                     {143, "1" "14032025" "090807" "000007" "087" "00000"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "08500011R01"}, {14, "045"}, {18, "2011222333000181123456"}, {54, contas},
                                     {74, "Padaria Sao Joao Ltda"}, {184, "00000007" "14032025" "00000000"}}));
    EXPECT_EQ(linhas[2],
              Linha(240, {{1, "0850001300001P 01"}, {18, contas + "12345678000000123"}, {58, "11122NF-1"},
                          {78, "10042025" "000000000015000" "00000 " "02" "N" "10032025" "3" "00000000" + z15 + "0" +
                                   "00000000" + z15 + z15 + z15},
                          {196, "SN-1"}, {221, "3002"}, {228, "09" "0000000000"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "0850001300002Q 01" "1" "000012345678909" "JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234567" "SAO PAULO"},
                                     {152, "SP" "0" + z15}, {210, "000"}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "0850001300003R 01" "0" "00000000" + z15 + "0" + "00000000" + z15 + "1" +
                                             "11042025" "000000000000300"},
                                     {200, "00000000" "000" "00000"}, {217, "000000000000"}, {231, "0"}}));
    BoletoTeste::ConferirCampos(linhas[5], {{1, "0850001300004P 01"}, {38, "12345678000000124"}}, "P2");
    EXPECT_EQ(linhas[6].substr(0, 17), "0850001300005Q 01");
    EXPECT_EQ(linhas[7], Linha(240, {{1, "0850001300006S 01" "3" "LINHA UM LINHA DOIS"}}));
    EXPECT_EQ(linhas[8], Linha(240, {{1, "08500015"}, {18, "000008" "000002" "00000000000030000" + std::string(69, '0')}}));
    EXPECT_EQ(linhas[9], Linha(240, {{1, "08599999"}, {18, "000001" "000010" "000000"}}));

    boleto.ListadeBoletos().Clear();
    Titulo();
    const auto segunda = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
    ASSERT_EQ(segunda.size(), 6u);
    EXPECT_EQ(segunda[2].substr(0, 14), "0850001300001P");
    EXPECT_EQ(segunda[4].substr(17, 29), "000004" "000001" "00000000000015000");
    EXPECT_EQ(segunda[5].substr(17, 12), "000001" "000006");
}

// Fine codes and values, protest and credit-bureau days, the title's own species left alone.
TEST_F(AilosTest, Cnab240FineAndProtestRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> p;
        std::vector<BoletoTeste::TCampo> r;  // empty: no segment R
    };
    const TCaso casos[] = {
        {"percentage as its amount",
         [](TREVuTitulo& t) {
             t.PercentualMulta = 2;
             t.CodigoMulta = TREVuCodigoMulta::cmPercentual;
         },
         {}, {{66, "1"}, {75, "000000000000300"}}},
        {"percentage as a rate", [](TREVuTitulo& t) { t.PercentualMulta = 2; }, {}, {{66, "2"}, {75, "000000000000200"}}},
        {"fixed amount", [](TREVuTitulo& t) {
             t.PercentualMulta = 2.5;
             t.MultaValorFixo = true;
         },
         {}, {{66, "1"}, {75, "000000000000250"}}},
        {"protest in 10 days", [](TREVuTitulo& t) {
             t.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
             t.SetDataProtesto(EncodeDate(2025, 4, 20));
         },
         {{221, "110"}}, {}},
        {"protest on the due date", [](TREVuTitulo& t) {
             t.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
             t.SetDataProtesto(EncodeDate(2025, 4, 10));
         },
         {{221, "100"}}, {}},
        {"credit bureau", [](TREVuTitulo& t) {
             t.CodigoNegativacao = TREVuCodigoNegativacao::cnNegativar;
             t.SetDataNegativacao(EncodeDate(2025, 4, 25));
         },
         {{221, "215"}}, {}},
        {"other species", [](TREVuTitulo& t) { t.EspecieDoc = "NP"; }, {{107, "04"}}, {}},
        {"interest per day", [](TREVuTitulo& t) {
             t.ValorMoraJuros = 0.5;
             t.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
             t.DataMoraJuros = EncodeDate(2025, 4, 11);
         },
         {{118, "1" "11042025" "000000000000050"}}, {}},
        {"interest without a date", [](TREVuTitulo& t) {
             t.ValorMoraJuros = 0.5;
             t.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
         },
         {{118, "3" "00000000" "000000000000050"}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        c.preparar(t);
        const std::string especie = t.EspecieDoc;
        const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
        ASSERT_EQ(linhas.size(), c.r.empty() ? 6u : 7u);
        BoletoTeste::ConferirCampos(linhas[2], c.p, "segment P");
        if (!c.r.empty()) BoletoTeste::ConferirCampos(linhas[4], c.r, "segment R");
        EXPECT_EQ(t.EspecieDoc, especie);
    }
}

// Header 000001, detail 000002, its fine line 000003, the next detail 000004 (with a protest in
// ten days), trailer 000005.
TEST_F(AilosTest, Cnab400RemittanceWithAFineLine) {
    TREVuTitulo& a = Titulo();
    a.PercentualMulta = 2;
    a.DataMoraJuros = EncodeDate(2025, 4, 11);
    TREVuTitulo& b = Titulo("124");
    b.SetDataProtesto(EncodeDate(2025, 4, 20));
    b.EspecieDoc = "DS";
    b.Sacado().NomeSacado = "maria";
    b.Sacado().CEP = "88015";
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    ASSERT_EQ(linhas.size(), 5u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "0101" "5" "01234567" "8" "000000" "PADARIA SAO JOAO LTDA"},
                                     {77, "085AILOS"}, {95, "140325" "0000007"}, {130, "0123456"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "7" "02" "11222333000181" "0101" "5" "01234567" "8" "0123456" "SN-1"},
                          {64, "12345678000000123" "0000"}, {92, "001" "0000000"}, {107, "01" "01" "NF-1"},
                          {121, "100425" "0000000015000" "085" "0000"},
                          {148, "01" "N" "100325" "00" "00" + z13 + "000000" + z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES, 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                          {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "5" "99" "2" "110425" "000000000200"}, {395, "000003"}}));
    BoletoTeste::ConferirCampos(linhas[3],
                                {{64, "12345678000000124"}, {148, "12"}, {157, "06"}, {235, "MARIA"},
                                 {327, "   88015"}, {392, "10 000004"}},
                                "second detail");
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
}

TEST_F(AilosTest, Cnab400InstructionsAndCharacteristic) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"write-off", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaBaixar; },
         {{109, "02"}, {157, "44"}, {392, "  "}}},
        {"protest before the due date", [](TREVuTitulo& t) { t.SetDataProtesto(EncodeDate(2025, 4, 1)); },
         {{157, "00"}, {392, "  "}}},
        {"carteira 11 vinculada", [](TREVuTitulo& t) {
             t.SetCarteira("11");
             t.CaracTitulo = TREVuCaracTitulo::tcVinculada;
         },
         {{102, "02VIN11"}}},
        {"carteira 11 caucionada", [](TREVuTitulo& t) {
             t.SetCarteira("11");
             t.CaracTitulo = TREVuCaracTitulo::tcCaucionada;
         },
         {{102, "     11"}}},
        {"unlisted species", [](TREVuTitulo& t) { t.EspecieDoc = "XX"; }, {{148, "00"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        c.preparar(Titulo());
        const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }
    // A protest of 120 days does not fit the two positions of the field.
    boleto.ListadeBoletos().Clear();
    Titulo().SetDataProtesto(EncodeDate(2025, 8, 8));
    EXPECT_THROW(Gerar(TREVuLayoutRemessa::c400), EREVuBoleto);
}

namespace {

std::string Retorno240(const std::vector<std::string>& detalhes) {
    std::vector<std::string> linhas = {
        Linha(240, {{1, "08500000"}, {18, "211222333000181"}, {73, "PADARIA SAO JOAO LTDA"}, {143, "215032025"},
                    {158, "000042"}}),
        Linha(240, {{1, "08500011T01"}})};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Linha(240, {{1, "08500015"}}));
    linhas.push_back(Linha(240, {{1, "08599999"}}));
    return BoletoTeste::Retorno(linhas);
}

std::string SegmentoT(const char* ocorrencia, const char* motivos = "") {
    return Linha(240, {{1, "0850001300001T "}, {16, ocorrencia}, {38, "12345678000000123"}, {58, "1NF-1"},
                       {74, "10042025000000000015000"}, {106, "SN-1"}, {199, "000000000000250"}, {214, motivos}});
}

std::string SegmentoU() {
    return Linha(240, {{1, "0850001300002U 06"}, {18, std::string(45, '0') + "000000000000012" + "000000000015050"},
                       {93, std::string(45, '0')}, {138, "1104202512042025"}});
}

}  // namespace

// Code 03 is a refused entry in a CNAB 240 return and a refused command in a CNAB 400 one.
TEST_F(AilosTest, ReturnsReadTheCodesOfTheirLayout) {
    std::istringstream arquivo(Retorno240({SegmentoT("06", "03"), SegmentoU(), SegmentoT("03", "0899"), SegmentoU()}));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "03-Liquidação no Guichê de Caixa em Dinheiro\r\n");
    EXPECT_EQ(pago.NossoNumero(), "12345678000000123");
    EXPECT_EQ(pago.ValorIOF, Currency::Parse("0.12"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.50"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 4, 11));
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(),
              "08-Nosso Número Inválido\r\nOcorrencia(02,03,26)- retorno não mapeado\r\n");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 17);

    const std::vector<std::string> linhas400 = {
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "0101" "5" "01234567" "8" "000042" "PADARIA SAO JOAO LTDA"},
                    {77, "085"}, {95, "150325"}}),
        Linha(400, {{1, "7"}, {39, "SN-1"}, {64, "12345678000000123"}, {87, "07"}, {107, "0103120425NF-1"},
                    {147, "100425" "0000000015000"}}),
        Linha(400, {{1, "7"}, {39, "SN-2"}, {64, "12345678000000124"}, {87, "00"}, {107, "0106130425NF-2"},
                    {147, "100425" "0000000015000"}, {176, "140425"}, {306, "0000000015000"}}),
        Linha(400, {{1, "9"}}),
    };
    std::istringstream arquivo400(BoletoTeste::Retorno(linhas400));
    boleto.LerRetorno(&arquivo400);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& comando = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(comando.OcorrenciaOriginal().Tipo, T::toRetornoComandoRecusado);
    EXPECT_EQ(comando.DescricaoMotivoRejeicaoComando.Text(), "Recusado, Motivo não mapeado\r\n");
    TREVuTitulo& liquidado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(liquidado.CodigoLiquidacao, "06");
    EXPECT_EQ(liquidado.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(liquidado.ValorRecebido, Currency::Parse("150.00"));
    EXPECT_EQ(liquidado.DataCredito, EncodeDate(2025, 4, 14));
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "000042");
    EXPECT_EQ(boleto.NumeroArquivo, 42);
}

// The reader skips a U before any T; a CNAB 400 motive that is no number, another account and
// another bank refuse the file, and the former titles stay.
TEST_F(AilosTest, ReturnRefusals) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TStringList linhas;
    linhas.SetText(Retorno240({SegmentoU(), SegmentoT("02"), SegmentoU()}));
    Layout().LerRetorno240(linhas);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).ValorRecebido, Currency::Parse("150.50"));

    const auto arquivo400 = [](const char* conta, const char* banco, const char* motivo) {
        return BoletoTeste::Retorno({Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "0101"}, {32, conta}, {77, banco}}),
                                     Linha(400, {{1, "7"}, {64, "12345678000000123"}, {87, motivo}, {107, "0103"}}),
                                     Linha(400, {{1, "9"}})});
    };
    struct TCaso {
        const char* caso;
        std::string arquivo;
        const char* erro;
    };
    const TCaso casos[] = {
        {"blank motive", arquivo400("01234567", "085", "  "), "Linha 2"},
        {"another account", arquivo400("07654321", "085", "08"), "não correspondem"},
        {"another bank", arquivo400("01234567", "756", "08"), "banco diferente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::istringstream arquivo(c.arquivo);
        try {
            boleto.LerRetorno(&arquivo);
            ADD_FAILURE() << "the file was read";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.erro), std::string::npos) << e.Message();
        }
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    }
}

TEST_F(AilosTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "AilosTest.PrintedBoletoBarcodeScansBack", "Ailos");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
