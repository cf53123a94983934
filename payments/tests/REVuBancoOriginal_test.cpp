#include "payments/boleto/bancos/REVuBancoOriginal.h"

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

class OriginalTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoOriginal, {"1234", "5", "1234567", "8"});
        c.Operacao = "1234567";
        c.CodigoCedente = "987654";
    }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "3", const std::string& n = "1") {
        return BoletoTeste::NovoTitulo(boleto, {"123", nossoNumero, "150.00", "NF-" + n, "SN-" + n});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

std::string Header() {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, "212"}, {95, "150325"}});
}

std::string Detalhe(const char* ocorrencia, const char* motivos = "", const char* especie = "01",
                    const char* caracteristica = "1") {
    return Linha(400, {{1, "102" "11222333000181"}, {26, "000001234567" "NF-1"}, {63, "0000000003"}, {83, "123"},
                       {108, std::string(caracteristica) + ocorrencia + "120325" "SN-1"},
                       {147, "100425" "0000000015000"}, {174, std::string(especie) + "0000000000250"},
                       {254, "0000000014990"}, {378, motivos}, {386, "130325"}});
}

}  // namespace

// Sums of remainder 0 (digit "0") and 1 (digit "9") of the modulo-10 digit, factors 9999 and
// 1000, one cent and the largest amount; the printed fields; a title without nosso número.
TEST_F(OriginalTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); }, {
        {"3", 21, "0.01", "21292999900000000011234123123456700000000030",
         "21291.23416 23123.456701 00000.000307 2 99990000000001", "12345/123/0000000003-0"},
        {"8", 22, "99999999.99", "21293100099999999991234123123456700000000089",
         "21291.23416 23123.456701 00000.000893 3 10009999999999", "12345/123/0000000008-9"},
    });
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo()), "12345/987654");
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagavel em qualquer banco até o vencimento.");
    TREVuTitulo& semNumero = Titulo("");
    EXPECT_EQ(Erro([&] { boleto.Banco().MontarCodigoBarras(semNumero); }), "Banco ORIGINAL:: Nosso Número não Informado");
    // An operation of other than seven digits makes no barcode.
    boleto.Cedente().Operacao = "123";
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(Titulo()), EREVuBoleto);
}

// Header, a title with a fine, a protest of 5 days and seven informative lines (five written), a
// title with neither, trailer.
TEST_F(OriginalTest, Cnab400RemittanceWithInformativeRecord) {
    TREVuTitulo& t1 = Titulo();
    t1.PercentualMulta = 2;
    t1.SetDataProtesto(EncodeDate(2025, 4, 15));
    for (int i = 1; i <= 7; ++i) t1.Emissao().Informativo.Add("Informação " + std::to_string(i));
    Titulo("8", "2");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    // The file as written, for a person to look at.
    WriteFileBytes(BoletoTeste::SaidaVazia("OriginalTest.Cnab400RemittanceWithInformativeRecord") + "/original.rem",
                   BoletoTeste::Remessa(boleto));
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "090" "1234" "5" "1234567"},
                                     {47, "PADARIA SAO JOAO LTDA"}, {77, "212" "BANCO ORIGINAL"}, {95, "140325"},
                                     {395, "000001"}}));
    const auto detalhe = [](const char* n, const char* nossoNumero, const std::string& multa, const char* instrucao,
                            const char* fim) {
        return Linha(400, {{1, "1" "02" "11222333000181" "090" "1234" "5" "1234567"}, {38, "SN-" + std::string(n)},
                           {63, nossoNumero}, {90, multa}, {108, "D" "01" "SN-" + std::string(n)},
                           {121, "100425" "0000000015000" "212" "0000" "0" "01" "N" "100325" + std::string(instrucao) +
                                     "00" + z13 + "000000" + z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                           {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                           {392, fim}});
    };
    EXPECT_EQ(linhas[1], detalhe("1", "0000000003" "0", "2" "0000000000200" "01", "00", "05" "0" "000002"));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "20" "INFORMACAO 1"}, {72, "INFORMACAO 2"}, {141, "INFORMACAO 3"},
                                     {210, "INFORMACAO 4"}, {279, "INFORMACAO 5"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], detalhe("2", "0000000008" "9", "0" + z13 + "00", "10", "00" "0" "000004"));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
}

// Species as entered, the fine kinds (a fixed fine of no amount writes none), who issues,
// acceptance, discount date and a short CEP.
TEST_F(OriginalTest, Cnab400DetailRules) {
    struct TCaso {
        const char* nome;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
    };
    TREVuCedente& c = boleto.Cedente();
    const TCaso casos[] = {
        {"species dm", [](TREVuTitulo& t) { t.EspecieDoc = "dm"; }, {{148, "99"}}},
        {"species AP", [](TREVuTitulo& t) { t.EspecieDoc = "AP"; }, {{148, "08"}}},
        {"species DS with blanks", [](TREVuTitulo& t) { t.EspecieDoc = " DS "; }, {{148, "99"}}},
        {"fixed fine without amount", [](TREVuTitulo& t) { t.MultaValorFixo = true; }, {{90, "0" + z13 + "00"}}},
        {"fixed fine", [](TREVuTitulo& t) { t.MultaValorFixo = true; t.PercentualMulta = 5.25; },
         {{90, "2" "0000000000525" "01"}}},
        {"bank reissues", [&](TREVuTitulo&) { c.ResponEmissao = TREVuResponEmissao::tbBancoReemite; }, {{108, "1"}}},
        {"bank issues", [&](TREVuTitulo&) { c.ResponEmissao = TREVuResponEmissao::tbBancoEmite; }, {{108, "1"}}},
        {"bank does not reissue", [&](TREVuTitulo&) { c.ResponEmissao = TREVuResponEmissao::tbBancoNaoReemite; },
         {{108, "D"}}},
        {"accepted", [](TREVuTitulo& t) { t.Aceite = TREVuAceiteTitulo::atSim; }, {{150, "A"}}},
        {"discount", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(2025, 4, 1); }, {{174, "010425"}}},
        {"short CEP", [](TREVuTitulo& t) { t.Sacado().CEP = "88015"; }, {{327, "00088015"}}},
        {"protest days", [](TREVuTitulo& t) { t.SetDiasDeProtesto(30); }, {{157, "00"}, {392, "30"}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        boleto.ListadeBoletos().Clear();
        c.ResponEmissao = TREVuResponEmissao::tbCliEmite;
        TREVuTitulo& t = Titulo();
        k.preparar(t);
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], k.campos, "detail");
    }
}

// Occurrences 19 and 20 alike, the reasons of refused entries, instructions and write-offs (text
// codes), none read under another occurrence; species, characteristic and the credit date.
TEST_F(OriginalTest, Cnab400Return) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("19"), Detalhe("20"), Detalhe("03", "05AAXY"),
                                     Detalhe("16", "0400"), Detalhe("15", "AA"), Detalhe("06", "05", "06", "2"),
                                     Detalhe("07", "05", "08"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 7);
    struct TEsperado {
        T tipo;
        const char* motivos;
        const char* descricoes;
        const char* ocorrencia;
    };
    const TEsperado esperados[] = {
        {T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "", "", "19-Confirma Recebimento de Ordem de Protesto"},
        {T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "", "", "19-Confirma Recebimento de Ordem de Protesto"},
        {T::toRetornoRegistroRecusado, "05\r\nAA\r\nXY\r\n",
         "05 - Data de Vencimento inválida ou fora do prazo mínimo\r\nAA - Serviço de cobrança inválido\r\n"
         "XY - Outros motivos\r\n",
         "03–Entrada Rejeitada"},
        {T::toRetornoInstrucaoRejeitada, "04\r\n", "04 - Data de vencimento não numérica ou inválida\r\n",
         "16-Instrução Rejeitadas"},
        {T::toRetornoBaixaRejeitada, "AA\r\n", "AA - Outros motivos\r\n", "15-Baixa Rejeitada"},
        {T::toRetornoLiquidado, "", "", "06-Liquidação Normal"},
        {T::toTipoOcorrenciaNenhum, "", "", "Outras ocorrências"},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, esperados[i].tipo);
        EXPECT_EQ(t.MotivoRejeicaoComando.Text(), esperados[i].motivos);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Text(), esperados[i].descricoes);
        EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo), esperados[i].ocorrencia);
    }
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.NumeroDocumento, "NF-1" + std::string(21, ' '));
    EXPECT_EQ(t.SeuNumero, "SN-1      ");
    EXPECT_EQ(t.NossoNumero(), "0000000003");
    EXPECT_EQ(t.Carteira(), "123");
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.CaracTitulo, TREVuCaracTitulo::tcSimples);
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.00"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(boleto.ListadeBoletos().Objects(5).CaracTitulo, TREVuCaracTitulo::tcVinculada);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(5).EspecieDoc, "DM");  // code 06 leaves it
    EXPECT_EQ(boleto.ListadeBoletos().Objects(6).EspecieDoc, "AS");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    // The configured beneficiary is left as it was.
    EXPECT_EQ(boleto.Cedente().Operacao, "1234567");
}

// Refusals that leave the former titles: another bank, another beneficiary's document, a
// characteristic or occurrence that is not a digit; under LeCedenteRetorno the file's
// beneficiary is taken, and a document it refuses stops the reading.
TEST_F(OriginalTest, Cnab400ReturnRefusalsAndTheBeneficiary) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("02"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    std::string outraEmpresa = Detalhe("02");
    outraEmpresa.replace(3, 14, "11444777000161");
    BoletoTeste::ConferirRetornosRecusados(boleto, {
        {{Header(), outraEmpresa, Linha(400, {{1, "9"}})},
         "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!"},
        {{Header(), Detalhe("02", "", "01", "X"), Linha(400, {{1, "9"}})}, "Linha 2: característica do título"},
        {{Header(), Detalhe("02"), Detalhe("A2"), Linha(400, {{1, "9"}})}, "Linha 3: código da ocorrência"},
    });
    BoletoTeste::ConferirRetornoDeOutroBanco(boleto, "633", "r.ret ", "r.ret não é um arquivo de retorno do ORIGINAL");

    boleto.LeCedenteRetorno = true;
    std::string invalido = Detalhe("02");
    invalido.replace(3, 14, "11444777000199");
    EXPECT_NE(Erro([&] { BoletoTeste::LerRetorno(boleto, {Header(), invalido, Linha(400, {{1, "9"}})}); })
                  .find("Beneficiário do arquivo de retorno recusado"),
              std::string::npos);
    EXPECT_EQ(boleto.Cedente().Operacao, "1234567");
    std::string outraOperacao = outraEmpresa;
    outraOperacao.replace(25, 12, "000007654321");
    BoletoTeste::LerRetorno(boleto, {Header(), outraOperacao, Linha(400, {{1, "9"}})});
    EXPECT_EQ(OnlyNumber(boleto.Cedente().CNPJCPF()), "11444777000161");
    EXPECT_EQ(boleto.Cedente().Operacao, "000007654321");
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO LTDA");
}

// The reason texts: numeric codes against the numeric rows, letters against the letter rows.
TEST_F(OriginalTest, MotiveTables) {
    TREVuBanco& b = boleto.Banco();
    struct TMotivo {
        T tipo;
        const char* codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoRegistroRecusado, "3", "03 - CEP inválido – Não temos cobrador – Cobrador não Localizado"},
        {T::toRetornoRegistroRecusado, "23", "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)"},
        {T::toRetornoRegistroRecusado, "25", "25 - Outros motivos"},
        {T::toRetornoRegistroRecusado, "7", "07 - Outros motivos"},
        {T::toRetornoRegistroRecusado, "G1", "G1 - Endereço do sacador incompleto ( lei 12.039)"},
        {T::toRetornoRegistroRecusado, "CB", "CB - Outros motivos"},
        {T::toRetornoInstrucaoRejeitada, "CB", "CB - Título possui protesto efetivado/a efetivar hoje"},
        {T::toRetornoInstrucaoRejeitada, "99", "99 - Outros motivos"},
        {T::toRetornoBaixaRejeitada, "05", "05 - Solicitação de baixa para título já baixado ou liquidado"},
        {T::toRetornoLiquidado, "05", ""},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.codigo);
        EXPECT_EQ(b.BancoClass().CodMotivoRejeicaoToDescricao(m.tipo, std::string(m.codigo)), m.texto);
    }
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRegistroConfirmado), "02–Entrada Confirmada");
    EXPECT_EQ(b.CodOcorrenciaToTipo(97), T::toRetornoDebitoMensalTarifasOutrasInstrucoes);
}

// CNAB 240: the remittance is refused and nothing written; a return is read by the base reader
// with the bank's occurrences.
TEST_F(OriginalTest, Cnab240IsTheBases) {
    Titulo();
    BoletoTeste::ConferirRemessa240DaBase(boleto);
    BoletoTeste::LerRetorno(boleto, BoletoTeste::Retorno240("212", "20", "0000000003"));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).OcorrenciaOriginal().Tipo,
              T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente);
}

TEST_F(OriginalTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "OriginalTest.PrintedBoletoBarcodeScansBack", "Original");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
