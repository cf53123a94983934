#include "payments/boleto/bancos/REVuBancoBS2.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class BS2Test : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBS2, {"1234", "5", "12345678", "9"});
        c.CodigoCedente = "1234567890";
    }
    TREVuTitulo& Titulo(const std::string& carteira = "4", const std::string& nossoNumero = "123") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// The check digit of remainders 0 and 1 is "1" before layout version 6 and "0" from it; factors
// 9999 and 1000, one cent and the largest amount.
TEST_F(BS2Test, DigitBarcodesAndPrintedFields) {
    struct TCaso {
        int versao;
        const char* nossoNumero;
        int dia;
        const char* valor;
        const char* impresso;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {1, "14", 21, "0.01", "00000000141", "21891999900000000010011234567890000000001418",
         "21890.01122 34567.890008 00000.014183 1 99990000000001"},
        {6, "14", 21, "0.01", "00000000140", "21893999900000000010011234567890000000001408",
         "21890.01122 34567.890008 00000.014084 3 99990000000001"},
        {1, "6", 21, "0.01", "00000000061", "21898999900000000010011234567890000000000618",
         "21890.01122 34567.890008 00000.006189 8 99990000000001"},
        {6, "6", 21, "0.01", "00000000060", "21891999900000000010011234567890000000000608",
         "21890.01122 34567.890008 00000.006080 1 99990000000001"},
        {1, "123", 22, "99999999.99", "00000001236", "21891100099999999990011234567890000000012368",
         "21890.01122 34567.890008 00000.123687 1 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nossoNumero) + " version " + std::to_string(c.versao));
        boleto.ListadeBoletos().Clear();
        boleto.Banco().SetLayoutVersaoArquivo(c.versao);
        TREVuTitulo& t = Titulo("4", c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo()), "1234/1234567890");
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagável em qualquer banco, mesmo após vencimento");
}

// Versions 1 and 2 with a fine of 5.5 fixed and as a rate: the fine fields, the issuer flag, the
// long percentage and the rebate or payment-limit field.
TEST_F(BS2Test, Cnab400RemittanceByLayoutVersion) {
    struct TCaso {
        int versao;
        bool fixa;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const std::string b11(11, ' ');
    const TCaso casos[] = {
        {1, true, {{91, "1" "000000000550" "0000"}, {148, "0"}, {195, "00000000000" "30042025" "00000"}}},
        {2, true, {{91, "1" "000000000550" "0000"}, {148, "N"}, {195, b11 + "0000000000100"}}},
        {2, false, {{91, "2" "000000000000" "0550"}, {148, "N"}, {195, b11 + "0000000000100"}}},
    };
    const auto preparar = [&](int versao, bool fixa) {
        boleto.ListadeBoletos().Clear();
        boleto.Banco().SetLayoutVersaoArquivo(versao);
        TREVuTitulo& t = Titulo();
        t.PercentualMulta = 5.5;
        t.MultaValorFixo = fixa;
        t.ValorMoraJuros = 0.25;
        t.DataLimitePagto = EncodeDate(2025, 4, 30);
        t.ValorAbatimento = Currency::Parse("1.00");
        t.DataDesconto = EncodeDate(2025, 4, 1);  // without a discount value: no date
        return BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    };

    auto linhas = preparar(1, false);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "11222333000181"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "218" "BS2"}, {95, "14032025" "000000000" "00000000" "000"}, {287, "001"},
                                     {390, "00007" "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "0000000000"}, {17, "0" "00000000000000"}, {35, "SN-1"},
                          {60, "00000001236" "1234567890"}, {91, "2" "000000000000" "0550" "04" "01" "NF-1"},
                          {122, "10042025" "0000000015075"}, {148, "0" "0" "N" "10032025"},
                          {161, "0" "000000000025" "00000000" + z13 + "00000000550" "30042025" "00000" "01"
                                "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"},
                          {350, "SP" "JOSE CONCEICAO"}, {392, "000" "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {395, "000003"}}));
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.versao) + (c.fixa ? " fixed" : " rate"));
        linhas = preparar(c.versao, c.fixa);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
        BoletoTeste::ConferirCampos(linhas[0], {{287, "00" + std::to_string(c.versao)}}, "header");
    }
}

// Carteira 41's type 2 record (e-mail and NF-e key, zeros without one), the guarantor's kind, the
// write-off code and the refusals: another instruction, CNAB 240 both ways.
TEST_F(BS2Test, Cnab400DetailRulesAndRefusals) {
    TREVuTitulo& t41 = Titulo("41", "123");
    t41.Sacado().Email = "jose@exemplo.com.br";
    t41.OcorrenciaOriginal().Tipo = T::toRemessaBaixar;
    TREVuSacadoAvalista& a = t41.Sacado().SacadoAvalista;
    a.Pessoa = TREVuPessoa::pOutras;
    a.CNPJCPF = "11.444.777/0001-61";
    TREVuTitulo& nfe = Titulo("41", "124");
    BoletoTeste::AdicionarNFes(nfe, 2);
    Titulo("4", "125").Sacado().Email = "x@y.com";
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 7u);
    BoletoTeste::ConferirCampos(linhas[1], {{17, "2" "11444777000161"}, {108, "41" "09"}}, "detail 41");
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" "JOSE@EXEMPLO.COM.BR"}, {351, std::string(44, '0') + "000003"}}));
    BoletoTeste::ConferirCampos(linhas[3], {{17, "0" "00000000000000"}, {108, "41" "01"}}, "detail with NF-e");
    EXPECT_EQ(linhas[4], Linha(400, {{1, "2"}, {351, std::string(43, '1') + "1" "000005"}}));
    BoletoTeste::ConferirCampos(linhas[5], {{108, "04" "01"}, {395, "000006"}}, "detail 04");
    EXPECT_EQ(linhas[6], Linha(400, {{1, "9"}, {395, "000007"}}));

    nfe.OcorrenciaOriginal().Tipo = T::toRemessaProtestar;
    std::ostringstream saida;
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.GerarRemessaStream(7, saida); }),
              "Instrução não permitida para o layout deste banco: Remessa Protestar (título NF-1)");
    EXPECT_TRUE(saida.str().empty());
    BoletoTeste::ConferirCNAB240Recusado(boleto, "Não permitido para o layout deste banco.");
}

// The day's next free name from counter 00; a day whose hundred names are taken is refused.
TEST_F(BS2Test, RemittanceFileNames) {
    const std::string pasta = BoletoTeste::SaidaVazia("BS2Test.RemittanceFileNames");
    boleto.DirArqRemessa = pasta;
    TREVuBancoClass& layout = boleto.Banco().BancoClass();
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/BS2_REM_14032025_00.rem");
    WriteFileBytes(pasta + "/BS2_REM_14032025_00.rem", "x");
    WriteFileBytes(pasta + "/BS2_REM_14032025_01.rem", "x");
    WriteFileBytes(pasta + "/BS2_REM_13032025_02.rem", "x");
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/BS2_REM_14032025_02.rem");
    for (int i = 2; i <= 99; ++i) WriteFileBytes(pasta + "/BS2_REM_14032025_" + PadLeft(IntToStr(i), 2, '0') + ".rem", "x");
    EXPECT_NE(BoletoTeste::Erro([&] { layout.CalcularNomeArquivoRemessa(); }).find("esgotados (00 a 99)"),
              std::string::npos);
    boleto.NomeArqRemessa = "remessa.rem";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/remessa.rem");
}

// Titles with their occurrences ("07" is none), species and amounts; the nosso número is the one
// the remittance wrote (its check digit kept only when read complete); other lines make no title.
TEST_F(BS2Test, Cnab400Return) {
    const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "218"}, {95, "15032025"}});
    const auto detalhe = [](const char* ocorrencia, const char* especie) {
        return Linha(400, {{1, "1"}, {60, "00000001236"}, {81, "13032025"},
                           {108, std::string("04") + ocorrencia + "12032025" "NF-1"},
                           {146, "10042025" "0000000015075"}, {175, especie}, {253, "0000000015000"}});
    };
    BoletoTeste::LerRetorno(boleto, {header, detalhe("06", "1"), detalhe("07", " "), Linha(400, {{1, "2"}}),
                                     detalhe("  ", "7"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), "00000000123");
    EXPECT_EQ(pago.Carteira(), "04");
    EXPECT_EQ(pago.SeuNumero, "NF-1");
    EXPECT_EQ(pago.NumeroDocumento, "NF-1");
    EXPECT_EQ(pago.EspecieDoc, "DS");
    EXPECT_EQ(pago.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 3, 12));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.00"));
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).OcorrenciaOriginal().Tipo, T::toTipoOcorrenciaNenhum);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).EspecieDoc, "DM");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(2).OcorrenciaOriginal().Tipo, T::toTipoOcorrenciaNenhum);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(2).EspecieDoc, "OUT");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));

    boleto.LerNossoNumeroCompleto = true;
    BoletoTeste::LerRetorno(boleto, {header, detalhe("02", "0"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "00000001236");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).OcorrenciaOriginal().Tipo, T::toRetornoRegistroConfirmado);

    // Another bank's file is refused and the titles read before stay.
    boleto.NomeArqRetorno = "bs2.ret ";
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "077"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "bs2.ret não é um arquivo de retorno do Banco Bs2");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);

    BoletoTeste::LerRetorno(boleto, {header, Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// Where the bank's tables depart from those it shares with Inter and Vortx.
TEST_F(BS2Test, OccurrenceAndMotiveTables) {
    TREVuBanco& b = boleto.Banco();
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixaAutomatica), "02-Entrada Confirmada");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoBaixaSimples), "09");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente), "07-Baixa Simples");
    EXPECT_EQ(b.CodOcorrenciaToTipo(9), T::toRetornoBaixaManualConfirmada);
    EXPECT_EQ(b.CodOcorrenciaToTipo(10), T::toRetornoBaixaAutomatica);
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoInstrucaoRejeitada);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 7),
              "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoChequeDevolvido, 11),
              "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, 5), "05 - Outros Motivos");
}

TEST_F(BS2Test, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "BS2Test.PrintedBoletoBarcodeScansBack", "BS2");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
