#include "payments/boleto/bancos/REVuBancoVortx.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class VortxTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoVortx, {"1234", "5", "1234567", "5"});
        c.CodigoCedente = "1234567";
        c.CodigoTransmissao = "1234567890";
    }
    // A title the bank takes: a document number of digits, interest per day.
    TREVuTitulo& Titulo(const std::string& nossoNumero = "123") {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"1", nossoNumero});
        t.NumeroDocumento = "1";
        t.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
        return t;
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// One modulo-11 rule for both digits: 123 gives 6, 1 gives 9, remainders 10 and 0 give 0, in the
// nosso número and in the barcode (factors 9999 and 1000, one cent and the largest amount).
TEST_F(VortxTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirCodigosDeBarras(
        boleto, [&]() -> TREVuTitulo& { return Titulo(); },
        {{21, "0.01", "31095999900000000011234001234567500000000123",
          "31091.23400 01234.567509 00000.001230 5 99990000000001"},
         {22, "99999999.99", "31096100099999999991234001234567500000000123",
          "31091.23400 01234.567509 00000.001230 6 10009999999999"},
         // The bank's remainder is 0 and 10 here: the general digit is 1, never 0.
         {21, "0.03", "31091999900000000031234001234567500000000123",
          "31091.23400 01234.567509 00000.001230 1 99990000000003"},
         {21, "0.15", "31091999900000000151234001234567500000000123",
          "31091.23400 01234.567509 00000.001230 1 99990000000015"}});
    struct TDigito {
        const char* nossoNumero;
        const char* digito;
    };
    for (const TDigito d : {TDigito{"123", "6"}, TDigito{"1", "9"}, TDigito{"6", "0"}, TDigito{"14", "0"}}) {
        SCOPED_TRACE(d.nossoNumero);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo(d.nossoNumero)), d.digito);
    }
    TREVuTitulo& t = Titulo();
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "00000000123-6");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234/123456-7");
}

// Header, a detail of every field, trailer; then the nosso número by who issues, the instruction
// and the species.
TEST_F(VortxTest, Cnab400Remittance) {
    TREVuTitulo& t = Titulo();
    t.NumeroDocumento = "12-3";
    t.PercentualMulta = 2;
    t.ValorMoraJuros = 0.15;
    t.ValorDesconto = Currency::Parse("5.00");
    t.DataDesconto = EncodeDate(2025, 4, 5);
    t.Mensagem.Add("Linha um");
    t.Mensagem.Add("dois");
    t.Mensagem.Add("três");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000000001234567890" "PADARIA SAO JOAO LTDA"},
                                     {77, "310" "VORTX"}, {95, "140325"}, {111, "0000007"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "100" "11222333000181" "0000001" "01234" "5" "1234567" "SN-1"},
                          {63, "310" "2" "0200" "00000000123" "6"}, {93, "2"},
                          {109, "01" "00000012-3" "100425" "0000000015075" "000" "00000" "01" "A" "140325" "00" "00"
                                "0000000000015" "050425" "0000000000500" + z13 + z13 + "01" "00012345678909"
                                "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "LINHA UM DOI" "01234567" "SAO PAULO SP"}, {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {395, "000003"}}));

    struct TCaso {
        const char* nome;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
    };
    TREVuCedente& c = boleto.Cedente();
    const TCaso casos[] = {
        {"bank issues, no number",
         [&](TREVuTitulo& x) {
             c.ResponEmissao = TREVuResponEmissao::tbBancoEmite;
             x.SetNossoNumero("");
         },
         {{71, "00000000000" "0"}, {93, "1"}}},
        {"bank issues, numbered", [&](TREVuTitulo&) { c.ResponEmissao = TREVuResponEmissao::tbBancoEmite; },
         {{71, "00000000123" "6"}, {93, "1"}}},
        {"bank reissues", [&](TREVuTitulo&) { c.ResponEmissao = TREVuResponEmissao::tbBancoReemite; },
         {{71, "00000000123" "6"}, {93, "1"}}},
        {"write-off", [](TREVuTitulo& x) { x.OcorrenciaOriginal().Tipo = T::toRemessaBaixar; }, {{109, "02"}}},
        {"protest", [](TREVuTitulo& x) { x.OcorrenciaOriginal().Tipo = T::toRemessaProtestar; }, {{109, "09"}}},
        {"species DS", [](TREVuTitulo& x) { x.EspecieDoc = "DS"; }, {{148, "12"}}},
        {"species NP", [](TREVuTitulo& x) { x.EspecieDoc = "NP"; }, {{148, "NP"}}},
        {"species P", [](TREVuTitulo& x) { x.EspecieDoc = "P"; }, {{148, " P"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        boleto.ListadeBoletos().Clear();
        c.ResponEmissao = TREVuResponEmissao::tbCliEmite;
        TREVuTitulo& x = Titulo();
        caso.preparar(x);
        const auto l = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(l.size(), 3u);
        BoletoTeste::ConferirCampos(l[1], caso.campos, "detail");
    }
}

// The bank's four checks in their order, an instruction without a code, CNAB 240 both ways:
// nothing is written.
TEST_F(VortxTest, Refusals) {
    struct TCaso {
        std::function<void(TREVuTitulo&)> preparar;
        const char* mensagem;
    };
    const TCaso casos[] = {
        {[](TREVuTitulo& t) {
             t.NumeroDocumento = "12A";
             t.CodigoMoraJuros = TREVuCodigoJuros::cjIsento;
         },
         "Para o banco Vórtx o campo Número documento pode conter apenas números"},
        {[](TREVuTitulo& t) {
             t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
             t.ValorDesconto = Currency::Parse("1.00");
         },
         "Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia]."},
        {[](TREVuTitulo& t) {
             t.ValorDesconto = Currency::Parse("1.00");
             t.Sacado().Pessoa = TREVuPessoa::pOutras;
         },
         "Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o \"ValorDesconto\" for maior que zero."},
        {[](TREVuTitulo& t) { t.Sacado().Pessoa = TREVuPessoa::pNenhum; },
         "Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: [pFisica, pJuridica]."},
        {[](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaNaoProtestar; },
         "Instrução não permitida para o layout deste banco: Remessa Nao Protestar (título 1)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        boleto.ListadeBoletos().Clear();
        c.preparar(Titulo());
        std::ostringstream saida;
        EXPECT_EQ(BoletoTeste::Erro([&] { boleto.GerarRemessaStream(7, saida); }), c.mensagem);
        EXPECT_TRUE(saida.str().empty());
    }
    boleto.ListadeBoletos().Clear();
    Titulo();
    BoletoTeste::ConferirCNAB240Recusado(boleto, "CNAB240 não permitido para o layout deste banco.");
}

// "CVX" (or the prefix), "ddmmyy", the account and a counter from 01; ".TST" in homologation; a
// day whose names are all taken is refused.
TEST_F(VortxTest, RemittanceFileNames) {
    const std::string pasta = BoletoTeste::SaidaVazia("VortxTest.RemittanceFileNames");
    boleto.DirArqRemessa = pasta;
    TREVuBancoClass& layout = boleto.Banco().BancoClass();
    const std::string base = pasta + "/CVX140325001234567";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), base + "01.REM");
    WriteFileBytes(base + "01.REM", "x");
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), base + "02.REM");
    boleto.Homologacao = true;
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), base + "01.TST");
    boleto.Homologacao = false;
    boleto.PrefixArqRemessa = "ABC";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/ABC14032500123456701.REM");
    boleto.PrefixArqRemessa.clear();
    for (int i = 2; i <= 99; ++i) WriteFileBytes(base + PadLeft(IntToStr(i), 2, '0') + ".REM", "x");
    EXPECT_NE(BoletoTeste::Erro([&] { layout.CalcularNomeArquivoRemessa(); }).find("esgotados (01 a 99)"),
              std::string::npos);
    boleto.NomeArqRemessa = "remessa.rem";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), pasta + "/remessa.rem");
}

// Titles with their occurrences; motives only for occurrences 3, 24, 27 and 32; a blank species
// is DM; the beneficiary taken once with LeCedenteRetorno; another bank's file is refused.
TEST_F(VortxTest, Cnab400Return) {
    const std::string header =
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, "310"}, {95, "150325"}, {109, "00042"}});
    const auto detalhe = [](const char* agencia, const char* ocorrencia, const char* especie, const char* motivos) {
        return Linha(400, {{1, "1"}, {22, std::string("001") + " " + agencia + " " + "7654321" "SN-1"},
                           {71, "00000000123"}, {109, std::string(ocorrencia) + "120325" "NF-1"},
                           {147, "100425" "0000000015075"}, {174, especie}, {241, "0000000000500"},
                           {254, "0000000015000" "0000000000030"}, {296, "130325"}, {319, motivos}});
    };
    BoletoTeste::LerRetorno(boleto, {header, detalhe("1234", "03", "  ", "14  00AB00"), detalhe("1234", "06", "DS", "14"),
                                     detalhe("1234", "05", "DM", ""), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "14\r\nAB\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.EspecieDoc, "DM");
    EXPECT_EQ(recusado.NossoNumero(), "00000000123");
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(pago.EspecieDoc, "DS");
    EXPECT_EQ(pago.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(pago.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 3, 12));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorDesconto, Currency::Parse("5.00"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.00"));
    EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.30);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(2).OcorrenciaOriginal().Tipo, T::toTipoOcorrenciaNenhum);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Cedente().Agencia(), "1234");

    boleto.LeCedenteRetorno = true;
    BoletoTeste::LerRetorno(boleto, {header, detalhe("4321", "02", "DM", ""), detalhe("9999", "02", "DM", ""),
                                     Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.Cedente().Agencia(), "4321");
    EXPECT_EQ(boleto.Cedente().Conta(), "007654321");
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "7654321");
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO LTDA");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).Carteira(), "001");

    boleto.NomeArqRetorno = "vortx.ret ";
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "089"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "vortx.ret não é um arquivo de retorno do VORTX");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

// The same reason pair under each occurrence: read under 03, 24, 27 and 32 only.
TEST_F(VortxTest, ReasonsOnlyUnderTheirFourOccurrences) {
    const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "310"}, {95, "150325"}});
    const char* const ocorrencias[] = {"03", "24", "27", "32", "02", "06", "09", "23", "28", "33"};
    std::vector<std::string> linhas = {header};
    for (const char* o : ocorrencias)
        linhas.push_back(Linha(400, {{1, "1"}, {71, "00000000123"}, {109, std::string(o) + "120325"}, {319, "14"}}));
    linhas.push_back(Linha(400, {{1, "9"}}));
    BoletoTeste::LerRetorno(boleto, linhas);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(ocorrencias[i]);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.MotivoRejeicaoComando.Text(), i < 4 ? "14\r\n" : "");
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), i < 4 ? 1 : 0);
    }
}

// Where the occurrence and motive tables shared with Inter and BS2 answer for Vortx.
TEST_F(VortxTest, OccurrenceAndMotiveTables) {
    TREVuBanco& b = boleto.Banco();
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toTipoOcorrenciaNenhum), "02-Entrada Confirmada");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente), "07-Baixa Simples");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 8), "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 99), "99 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 3), "03 - Outros Motivos");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaBaixar), "02");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaRegistrar), "01");
}

TEST_F(VortxTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "VortxTest.PrintedBoletoBarcodeScansBack", "Vortx");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
