#include "payments/boleto/bancos/REVuBancoCredisan.h"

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

class CredisanTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoCredisan, {"1234", "5", "1234567", "8"});
        c.Convenio = "123456";
        c.Modalidade = "02";
    }
    // A title the bank takes: no fine, or a percentage one, and monthly interest.
    TREVuTitulo& Titulo(const std::string& nossoNumero = "123") {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"1", nossoNumero});
        t.CodigoMulta = TREVuCodigoMulta::cmIsento;
        return t;
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// Nosso número 123 (digit 6), factors 9999 and 1000, one cent and the largest amount.
TEST_F(CredisanTest, DigitBarcodesAndPrintedFields) {
    EXPECT_EQ(Titulo().NossoNumero(), "0000123");
    BoletoTeste::ConferirCodigosDeBarras(
        boleto, [&]() -> TREVuTitulo& { return Titulo(); },
        {{21, "0.01", "08991999900000000011123402123456700000123001",
          "08991.12346 02123.456705 00001.230010 1 99990000000001"},
         {22, "99999999.99", "08992100099999999991123402123456700000123001",
          "08991.12346 02123.456705 00001.230010 2 10009999999999"}});
    TREVuTitulo& t = Titulo();
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "01 / 0000123-6");
    EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), "01");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234-5/1234567-8");
    // A remainder of 10 is "X".
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo("6")), "X");
}

// Header, the detail of a title the beneficiary numbers (its case kept), the trailer; then what
// the detail does with a title the bank numbers, its species, days, discount date and message.
TEST_F(CredisanTest, Cnab400Remittance) {
    TREVuTitulo& t = Titulo();
    t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
    t.ValorMoraJuros = 1;
    t.CodigoMulta = TREVuCodigoMulta::cmPercentual;
    t.PercentualMulta = 2;
    t.SetDiasDeProtesto(10);
    t.SetDiasDeNegativacao(5);
    t.ValorDesconto = Currency::Parse("5.00");
    t.DataDesconto = EncodeDate(2025, 4, 5);
    TREVuSacadoAvalista& a = t.Sacado().SacadoAvalista;
    a.Pessoa = TREVuPessoa::pJuridica;
    a.NomeAvalista = "Avalista Comercial de Tecidos Ltda";
    a.CNPJCPF = "11.444.777/0001-61";
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "1234" "5" "01234567" "8" "123456" "CREDISANCED"},
                                     {77, "089" "CREDISANCED"}, {95, "140325" "0000007"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "02" "11222333000181" "1234" "5" "01234567" "8" "123456" "SN-1"},
                          {63, "00000000123" "6" "01" "00" "   " "A" "109" "000" "0" "00000" "0" "000000" "     " "01"
                               "01" "NF-1"},
                          {121, "100425" "0000000015075" "089" "1234" "0" "01" "N" "100325" "00" "00" "010000" "020000"
                                " " "050425" "0000000000500" + z13 + z13 + "01" "00012345678909" "Jose Conceicao"},
                          {275, "Rua das Flores, 10, "}, {312, "Centro"}, {327, "01234567" "Sao Paulo"},
                          {350, "SP" "Avalista Comercial de CNPJ11.444.777/000" "05" " " "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {395, "000003"}}));

    struct TCaso {
        const char* nome;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"bank numbers", [&](TREVuTitulo&) { boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite; },
         {{63, "00000000000" " "}, {82, " " "112"}}},
        {"species in lower case", [](TREVuTitulo& x) { x.EspecieDoc = "dm"; }, {{148, "00"}}},
        {"no species", [](TREVuTitulo& x) { x.EspecieDoc = ""; }, {{148, "00"}}},
        {"species FT", [](TREVuTitulo& x) { x.EspecieDoc = "FT"; }, {{148, "18"}}},
        {"protest days only", [](TREVuTitulo& x) { x.SetDiasDeProtesto(10); }, {{392, "10"}}},
        {"discount dated 2000-01-01",
         [](TREVuTitulo& x) {
             x.ValorDesconto = Currency::Parse("5.00");
             x.DataDesconto = EncodeDate(2000, 1, 1);
         },
         {{174, "000000" "0000000000500"}}},
        {"message over guarantor",
         [](TREVuTitulo& x) {
             x.Sacado().SacadoAvalista.CNPJCPF = "123.456.789-09";
             x.Sacado().SacadoAvalista.NomeAvalista = "Maria";
             x.Mensagem.Add("Não receber após o vencimento");
         },
         {{82, "A"}, {352, "Nao receber apos o vencimento" + std::string(11, ' ')}}},
        {"person guarantor", [](TREVuTitulo& x) {
             x.Sacado().SacadoAvalista.CNPJCPF = "123.456.789-09";
             x.Sacado().SacadoAvalista.NomeAvalista = "Maria";
         },
         {{352, "Maria CPF123.456.789-09"}}},
        {"write-off", [](TREVuTitulo& x) { x.OcorrenciaOriginal().Tipo = T::toRemessaBaixar; }, {{109, "02"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
        TREVuTitulo& x = Titulo();
        c.preparar(x);
        const auto l = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(l.size(), 3u);
        BoletoTeste::ConferirCampos(l[1], c.campos, "detail");
    }

    // A short agency is zero-filled in the header and the detail.
    boleto.ListadeBoletos().Clear();
    boleto.Cedente().SetAgencia("0");
    Titulo();
    const auto curta = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    BoletoTeste::ConferirCampos(curta[0], {{27, "0000" "5" "01234567"}}, "header");
    BoletoTeste::ConferirCampos(curta[1], {{18, "0000" "5"}, {143, "0000"}}, "detail");
}

// Interest other than a monthly rate, a fine other than a percentage, a fixed fine, in this order;
// CNAB 240 both ways. Nothing is written.
TEST_F(CredisanTest, Refusals) {
    struct TCaso {
        TREVuCodigoJuros juros;
        TREVuCodigoMulta multa;
        bool fixa;
        const char* mensagem;
    };
    const TCaso casos[] = {
        {TREVuCodigoJuros::cjValorDia, TREVuCodigoMulta::cmValorFixo, true, "Permitido somente Taxa Juros Mensal"},
        {TREVuCodigoJuros::cjTaxaMensal, TREVuCodigoMulta::cmValorFixo, true,
         "Permitido somente Taxa (Percentual) Multa Mensal"},
        {TREVuCodigoJuros::cjIsento, TREVuCodigoMulta::cmPercentual, true, "Permitido somente Taxa Multa Mensal"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.CodigoMoraJuros = c.juros;
        t.CodigoMulta = c.multa;
        t.MultaValorFixo = c.fixa;
        std::ostringstream saida;
        EXPECT_EQ(BoletoTeste::Erro([&] { boleto.GerarRemessaStream(7, saida); }), c.mensagem);
        EXPECT_TRUE(saida.str().empty());
    }
    boleto.ListadeBoletos().Clear();
    Titulo();
    BoletoTeste::ConferirCNAB240Recusado(boleto, "Não permitido para o layout deste banco.");
}

// Account, digit and day, then the same with a counter from 01 while the name exists; a day whose
// names are all taken is refused.
TEST_F(CredisanTest, RemittanceFileNames) {
    const std::string pasta = BoletoTeste::SaidaVazia("CredisanTest.RemittanceFileNames");
    boleto.DirArqRemessa = pasta;
    TREVuBancoClass& layout = boleto.Banco().BancoClass();
    const std::string base = pasta + "/001234567814032025";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), base + ".REM");
    WriteFileBytes(base + ".REM", "x");
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), base + "01.REM");
    WriteFileBytes(base + "01.REM", "x");
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), base + "02.REM");
    for (int i = 2; i <= 99; ++i) WriteFileBytes(base + PadLeft(IntToStr(i), 2, '0') + ".REM", "x");
    EXPECT_NE(BoletoTeste::Erro([&] { layout.CalcularNomeArquivoRemessa(); }).find("esgotados (01 a 99)"),
              std::string::npos);
    boleto.NomeArqRemessa = "remessa.rem";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/remessa.rem");
}

// Titles of type 1 and 7 with their occurrences, settlement codes and motives; the header's
// beneficiary checked, or taken with LeCedenteRetorno; the nosso-número width given back.
TEST_F(CredisanTest, Cnab400Return) {
    const auto header = [](const char* conta) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, std::string("1234" "5") + conta + "8" "123456" "CREDISANCED"},
                           {77, "089"}, {95, "150325" "0000042"}});
    };
    const auto detalhe = [](const char* tipo, const char* ocorrencia, const char* motivo) {
        return Linha(400, {{1, tipo}, {38, "SN-1"}, {63, "00000000123"}, {81, motivo},
                           {107, std::string("01") + ocorrencia + "120325" "NF-1"}, {147, "100425" "0000000015075"},
                           {176, "130325" "0000250"}, {254, "0000000015000"}});
    };
    BoletoTeste::LerRetorno(boleto, {header("01234567"), detalhe("1", "06", "00"), detalhe("7", "03", "14"),
                                     detalhe("2", "06", "00"), detalhe("1", "19", "33"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.CodigoLiquidacao, "06");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(pago.MotivoRejeicaoComando.Text(), "00\r\n");
    EXPECT_EQ(pago.NossoNumero(), "00000000123");
    EXPECT_EQ(pago.Carteira(), "1");
    EXPECT_EQ(pago.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(pago.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.00"));
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoComandoRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "14\r\n");
    EXPECT_TRUE(recusado.CodigoLiquidacao.empty());
    TREVuTitulo& protesto = boleto.ListadeBoletos().Objects(2);
    EXPECT_EQ(protesto.OcorrenciaOriginal().Tipo, T::toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(protesto.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 7);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(T::toRetornoDebitoCustasAntecipadas), "98");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(T::toRetornoBaixaSimples), "");
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipo(7), T::toTipoOcorrenciaNenhum);
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(34), T::toRemessaBaixaporPagtoDiretoCedente);

    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("07654321"), detalhe("1", "06", "00"), Linha(400, {{1, "9"}})});
              }),
              "Agencia: 1234 \\ Conta: 7654321 do arquivo não correspondem aos dados do Cedente!");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_NE(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("01234567"), detalhe("1", "06", "00"),
                                                   Linha(400, {{1, "1"}, {109, "06"}, {153, "00000000ABC00"}}),
                                                   Linha(400, {{1, "9"}})});
              }).find("Linha 3"),
              std::string::npos);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 7);

    boleto.LeCedenteRetorno = true;
    BoletoTeste::LerRetorno(boleto, {header("07654321"), detalhe("1", "02", "00"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.Cedente().Conta(), "7654321");
    EXPECT_EQ(boleto.Cedente().Convenio, "123456");
    EXPECT_EQ(boleto.Cedente().Nome, "CREDISANCED");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);

    boleto.NomeArqRetorno = "credisan.ret ";
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "310"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "credisan.ret não é um arquivo de retorno do CREDISANCED");
}

TEST_F(CredisanTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "CredisanTest.PrintedBoletoBarcodeScansBack", "Credisan");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
