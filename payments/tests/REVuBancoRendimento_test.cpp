#include "payments/boleto/bancos/REVuBancoRendimento.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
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

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class RendimentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoRendimento, {"1234", "5", "1234567", "8"});
        c.CodigoCedente = "12345678";
    }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "2", const std::string& n = "1") {
        return BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero, "150.00", "NF-" + n, "SN-" + n});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

std::string Header(const char* codigo = "00000012345678") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, codigo}, {47, "PADARIA SAO JOAO LTDA"}, {77, "633"},
                       {95, "150325"}, {109, "00042"}});
}

std::string Detalhe(const char* ocorrencia, const char* motivo = "00000000") {
    return Linha(400, {{1, "102" "11222333000181"}, {38, "SN-1"}, {63, "000000002"},
                       {108, "9" + std::string(ocorrencia) + "120325" "NF-1"}, {147, "100425" "0000000015000"},
                       {176, "0000000000250"}, {254, "0000000014990"}, {296, "130325"}, {378, motivo}});
}

}  // namespace

// Remainder 0 ("0") and 1 ("P") of the digit, the digit worked in the bank's own example ("8"),
// factors 9999 and 1000, one cent and the largest amount.
TEST_F(RendimentoTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); }, {
        {"7", 21, "0.01", "63391999900000000011234090000000000712345670",
         "63391.23405 90000.000001 07123.456704 1 99990000000001", "09/00000000007-0"},
        {"2", 22, "99999999.99", "63391100099999999991234090000000000212345670",
         "63391.23405 90000.000001 02123.456705 1 10009999999999", "09/00000000002-P"},
    });
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Titulo("12345")), "09/00000012345-8");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo()), "1234-5/1234567-8");
}

// Header, a title with three message lines (lines 2 and 3 in the type 2 record), a title with one
// (no record), trailer.
TEST_F(RendimentoTest, Cnab400RemittanceWithMessageRecord) {
    TREVuTitulo& t1 = Titulo();
    t1.PercentualMulta = 2;
    t1.SetDataProtesto(EncodeDate(2025, 4, 15));
    t1.Mensagem.Add("Linha um");
    t1.Mensagem.Add("Linha dois");
    t1.Mensagem.Add("Linha três");
    TREVuTitulo& t2 = Titulo("7", "2");
    t2.Mensagem.Add("Só uma linha");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    // The file as written, for a person to look at.
    WriteFileBytes(BoletoTeste::SaidaVazia("RendimentoTest.Cnab400RemittanceWithMessageRecord") + "/rendimento.rem",
                   BoletoTeste::Remessa(boleto));
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000012345678"},
                                     {47, "PADARIA SAO JOAO LTDA"}, {77, "633" "RENDIMENTO"}, {95, "140325"},
                                     {395, "000001"}}));
    const auto detalhe = [](const char* multa, const char* n, const char* fim) {
        return Linha(400, {{1, "1" "01" "11222333000181" "00000012345678"}, {63, std::string(11, '0')},
                           {90, multa}, {108, "1" "01" "NF-" + std::string(n)},
                           {121, "100425" "0000000015000" "633" "00000" "01" "N" "100325" "0000" + z13 + "000000" +
                                     z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                           {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                           {392, fim}});
    };
    EXPECT_EQ(linhas[1], detalhe("2" "0000000020000" "01", "1", "05" "0000002"));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "20" "LINHA DOIS"}, {83, "LINHA TRES"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], detalhe("0" "0000000000000" "01", "2", "00" "0000004"));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
}

// Protest days, discount date, species, a fixed fine as a share of the amount, characteristics
// and payer kinds; a protest of 105 days is refused, not written "10".
TEST_F(RendimentoTest, Cnab400DetailRules) {
    struct TCaso {
        const char* nome;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TDateTime vence = EncodeDate(2025, 4, 10);
    const TCaso casos[] = {
        {"protest before due date", [&](TREVuTitulo& t) { t.SetDataProtesto(vence - 1); }, {{392, "00"}}},
        {"protest 99 days", [&](TREVuTitulo& t) { t.SetDataProtesto(vence + 99); }, {{392, "99"}}},
        {"discount 1999", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(1999, 12, 31); }, {{174, "000000"}}},
        {"discount 2025", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(2025, 4, 1); }, {{174, "010425"}}},
        {"species RC", [](TREVuTitulo& t) { t.EspecieDoc = "RC"; }, {{148, "RC"}}},
        {"species DMI", [](TREVuTitulo& t) { t.EspecieDoc = "DMI"; }, {{148, "DM"}}},
        {"species OU", [](TREVuTitulo& t) { t.EspecieDoc = " OU "; }, {{148, "99"}}},
        {"fixed fine", [](TREVuTitulo& t) { t.PercentualMulta = 3; t.MultaValorFixo = true; },
         {{90, "2" "0000000020000"}}},
        {"caucionada", [](TREVuTitulo& t) { t.CaracTitulo = TREVuCaracTitulo::tcCaucionada; }, {{108, "3"}}},
        {"vinculada", [](TREVuTitulo& t) { t.CaracTitulo = TREVuCaracTitulo::tcVinculada; }, {{108, "2"}}},
        {"direta", [](TREVuTitulo& t) { t.CaracTitulo = TREVuCaracTitulo::tcDireta; }, {{108, "1"}}},
        {"payer pOutras", [](TREVuTitulo& t) { t.Sacado().Pessoa = TREVuPessoa::pOutras; }, {{2, "04"}, {219, "04"}}},
        {"payer company", [](TREVuTitulo& t) { t.Sacado().Pessoa = TREVuPessoa::pJuridica; }, {{2, "02"}, {219, "02"}}},
        {"baixar", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaBaixar; }, {{109, "02"}}},
        {"alterar valor", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaAlterarValorTitulo; },
         {{109, "20"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        c.preparar(t);
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }

    boleto.ListadeBoletos().Clear();
    Titulo().SetDataProtesto(vence + 105);
    std::ostringstream saida;
    EXPECT_EQ(Erro([&] { boleto.GerarRemessaStream(7, saida); }), "Dias de protesto não cabe em 2 posições: \"105\"");
    EXPECT_TRUE(saida.str().empty());
}

// Occurrences and the eight-position reason: a listed reason, one the list lacks, one under a
// type without a list; a line of another kind is skipped.
TEST_F(RendimentoTest, Cnab400Return) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("03", "00000003"), Detalhe("03", "00000007"),
                                     Linha(400, {{1, "2" "MENSAGEM"}}), Detalhe("06", "00000005"), Detalhe("07"),
                                     Detalhe("99"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    struct TEsperado {
        T tipo;
        const char* motivos;
        const char* descricoes;
        const char* ocorrencia;
    };
    const TEsperado esperados[] = {
        {T::toRetornoRegistroRecusado, "00000003\r\n",
         "03-CEP inválido – Não temos cobrador – Cobrador não Localizado\r\n", "03-Entrada Rejeitada"},
        {T::toRetornoRegistroRecusado, "00000007\r\n", "007 - Outros Motivos\r\n", "03-Entrada Rejeitada"},
        {T::toRetornoLiquidado, "00000005\r\n", "\r\n", "06-Liquidacao Normal"},
        {T::toRetornoLiquidadoParcialmente, "", "", ""},
        {T::toRetornoOutrasOcorrencias, "", "", "02-Entrada Confirmada"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, esperados[i].tipo);
        EXPECT_EQ(t.MotivoRejeicaoComando.Text(), esperados[i].motivos);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Text(), esperados[i].descricoes);
        EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo), esperados[i].ocorrencia);
    }
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.NossoNumero(), "00000000002");
    EXPECT_EQ(t.Carteira(), "09");
    EXPECT_EQ(t.NumeroDocumento, "NF-1");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.00"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.Cedente().TipoInscricao, TREVuPessoa::pJuridica);
}

// Refusals that leave the former titles, and the beneficiary taken from the file when asked.
TEST_F(RendimentoTest, Cnab400ReturnRefusalsAndTheBeneficiary) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("02"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    BoletoTeste::ConferirRetornosRecusados(boleto, {
        {{Header("00000087654321"), Detalhe("02"), Linha(400, {{1, "9"}})}, "Código da Empresa do arquivo inválido."},
        {{Header(), Detalhe("0X"), Linha(400, {{1, "9"}})}, "Linha 2: código da ocorrência"},
        {{Header(), Detalhe("03", "0000000A"), Linha(400, {{1, "9"}})}, "Linha 2: motivo da rejeição"},
    });
    BoletoTeste::ConferirRetornoDeOutroBanco(boleto, "084", "r.ret", "r.ret não é um arquivo de retorno do RENDIMENTO");

    boleto.LeCedenteRetorno = true;
    std::string pessoa = Detalhe("02");
    pessoa.replace(1, 16, "01" "   12345678909");
    BoletoTeste::LerRetorno(boleto, {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "5678" "0001234"},
                                                 {47, "OUTRA EMPRESA"}, {77, "633"}, {95, "150325"}}),
                                     pessoa, Linha(400, {{1, "9"}})});
    const TREVuCedente& c = boleto.Cedente();
    EXPECT_EQ(c.CodigoCedente, "56780001234");
    EXPECT_EQ(c.Nome, "OUTRA EMPRESA");
    EXPECT_EQ(c.Agencia(), "5678");
    EXPECT_EQ(c.Conta(), "0001234");
    EXPECT_EQ(c.TipoInscricao, TREVuPessoa::pFisica);
    EXPECT_EQ(OnlyNumber(c.CNPJCPF()), "12345678909");
}

// The reason texts by type, with the bank's own forms of three of them.
TEST_F(RendimentoTest, MotiveAndOccurrenceTables) {
    TREVuBanco& b = boleto.Banco();
    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoRegistroRecusado, 10, "10-Logradouro não informado "},
        {T::toRetornoRegistroRecusado, 54, "54-Banco informado não é nosso correspondente 140-142"},
        {T::toRetornoRegistroRecusado, 87, "87-Excede Prazo máximo entre emissão e vencimento"},
        {T::toRetornoRegistroRecusado, 99, "099 - Outros Motivos"},
        {T::toRetornoLiquidadoEmCartorio, 5, "05-Solicitação de baixa para título já baixado ou liquidado"},
        {T::toRetornoLiquidadoEmCartorio, 4, "004 - Outros Motivos"},
        {T::toRetornoBaixadoFrancoPagamento, 38,
         "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
        {T::toRetornoBaixadoFrancoPagamento, 26, "26-Espécie de documento inválida "},
        {T::toRetornoBaixadoFrancoPagamento, 44, "44-Título zerado ou em branco; ou não numérico na remessa "},
        {T::toRetornoBaixadoFrancoPagamento, 99, "99-Ocorrência desconhecida na remessa"},
        {T::toRetornoBaixadoFrancoPagamento, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
        {T::toRetornoBaixadoFrancoPagamento, 3, "003 - Outros Motivos"},
        {T::toRetornoLiquidado, 3, ""},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.codigo);
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto);
    }
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixaPorProtesto), "40-Tarifa de Entrada (debitada na Liquidação) ");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoChequeDevolvido), "02");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(47), T::toRemessaAlterarValorTitulo);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(20), T::toRemessaRegistrar);
}

// CNAB 240: the remittance is refused and nothing written; a return is read by the base reader
// with the bank's occurrences and reasons.
TEST_F(RendimentoTest, Cnab240IsTheBases) {
    Titulo();
    BoletoTeste::ConferirRemessa240DaBase(boleto);
    BoletoTeste::LerRetorno(boleto, BoletoTeste::Retorno240("633", "16", "00000000002", "05"));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    const TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoBaixadoFrancoPagamento);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Text(), "05-Data de Vencimento inválida ou fora do prazo mínimo\r\n");
}

TEST_F(RendimentoTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "RendimentoTest.PrintedBoletoBarcodeScansBack", "Rendimento");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
