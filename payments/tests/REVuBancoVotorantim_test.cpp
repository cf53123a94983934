#include "payments/boleto/bancos/REVuBancoVotorantim.h"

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

class VotorantimTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoVotorantim, {"1234", "5", "5678", "9"});
        c.Convenio = "1234567890";
        c.CodigoCedente = "12345";
    }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "1000000004", const std::string& n = "1") {
        return BoletoTeste::NovoTitulo(boleto, {"123", nossoNumero, "150.00", "NF-" + n, "SN-" + n});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

std::string Header(const char* codigo = "0000012345") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, codigo}, {47, "PADARIA SAO JOAO LTDA"}, {77, "655"},
                       {100, "150325"}, {395, "000042"}});
}

std::string Detalhe(const char* ocorrencia, const char* motivos = "", const char* especie = "01",
                    const char* credito = "130325") {
    return Linha(400, {{1, "102" "11222333000181"}, {38, "SN-1"}, {63, "1000000004"},
                       {99, "23" + std::string(ocorrencia)}, {111, "120325" "NF-1"}, {147, "100425" "0000000015000"},
                       {174, std::string(especie) + "0000000000250"}, {254, "0000000014990"}, {296, credito},
                       {367, motivos}});
}

}  // namespace

// A sum divisible by 11 gives "1", a remainder of 1 gives "0"; the ten-digit number shows, and
// goes in the barcode, as its last nine; factors 9999 and 1000, one cent and the largest amount.
TEST_F(VotorantimTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); }, {
        {"1000000004", 21, "0.01", "65592999900000000011234567890500000000000400",
         "65591.23457 67890.500001 00000.004002 2 99990000000001", "000000004"},
        {"1000000013", 22, "99999999.99", "65592100099999999991234567890500000000001300",
         "65591.23457 67890.500001 00000.013003 2 10009999999999", "000000013"},
    });
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo("1000000004")), "1");
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo("1000000013")), "0");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo()), "01234 / 000056789");
}

// Header (upper case, remittance number at 392-394), two details written as built (a 30-character
// document number, species " DS "), trailer.
TEST_F(VotorantimTest, Cnab400Remittance) {
    Titulo();
    TREVuTitulo& t2 = Titulo("1000000013", "2");
    t2.NumeroDocumento = "123456789012345678901234567890";
    t2.EspecieDoc = " DS ";
    t2.Aceite = TREVuAceiteTitulo::atSim;
    t2.SetDiasDeProtesto(5);
    t2.Sacado().SacadoAvalista.NomeAvalista = "Avalista Ltda";
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    // The file as written, for a person to look at.
    WriteFileBytes(BoletoTeste::SaidaVazia("VotorantimTest.Cnab400Remittance") + "/votorantim.rem",
                   BoletoTeste::Remessa(boleto));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "655" "BANCO VOTORANTIM S/A" "140325"}, {390, "CL" "007" "000001"}}));
    const auto detalhe = [](const std::string& documento25, const std::string& resto, const char* especieAceite,
                            const char* avalista, const char* dias, const char* sequencia) {
        return Linha(400, {{1, "1" "02" "11222333000181" "00" "1234567890"}, {38, documento25},
                           {63, resto + "100425" "0000000015000" "655" "01234" + especieAceite + "100325" "00" "00"},
                           {138, z13 + "000000" + z13 + z13 + z13 + "01" "00012345678909" "Jose Conceicao"},
                           {252, "Rua das Flores 10"}, {292, "Centro"}, {304, "01234567" "Sao Paulo"}, {327, "SP"},
                           {329, avalista}, {369, "100425" + std::string(dias) + "0"}, {395, sequencia}});
    };
    EXPECT_EQ(linhas[1], detalhe(std::string(21, ' ') + "NF-1", "1000000004" "123" "01" "000000NF-1", "01" "N", "",
                                 "00", "000002"));
    EXPECT_EQ(linhas[2], detalhe("1234567890123456789012345", "1000000013" "123" "01" "1234567890", "08" "A",
                                 "Avalista Ltda", "05", "000003"));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));

    // A remittance number of four digits does not fit 392-394: refused, not written "123".
    std::ostringstream saida;
    EXPECT_EQ(Erro([&] { boleto.GerarRemessaStream(1234, saida); }),
              "Número da remessa não cabe em 3 posições: \"1234\"");
    EXPECT_TRUE(saida.str().empty());
}

// Species (exact after trimming), payer kinds, the discount date and the remittance commands.
TEST_F(VotorantimTest, Cnab400DetailRules) {
    struct TCaso {
        const char* nome;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"species ds", [](TREVuTitulo& t) { t.EspecieDoc = "ds"; }, {{115, "01"}}},
        {"species CC", [](TREVuTitulo& t) { t.EspecieDoc = "CC"; }, {{115, "31"}}},
        {"species NP", [](TREVuTitulo& t) { t.EspecieDoc = "NP"; }, {{115, "01"}}},
        {"payer company", [](TREVuTitulo& t) { t.Sacado().Pessoa = TREVuPessoa::pJuridica; }, {{196, "02"}}},
        {"payer other", [](TREVuTitulo& t) { t.Sacado().Pessoa = TREVuPessoa::pOutras; }, {{196, "03"}}},
        {"discount", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(2025, 4, 1); }, {{151, "010425"}}},
        {"instructions", [](TREVuTitulo& t) { t.Instrucao1 = " 7"; t.Instrucao2 = "12"; }, {{124, "0712"}}},
        {"extend", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaProrrogarVencimento; }, {{76, "06"}}},
        {"due date", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaAlterarVencimento; }, {{76, "08"}}},
        {"direct", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaRegistrarDireta; }, {{76, "48"}}},
        {"other command", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = T::toRemessaCancelarAbatimento; },
         {{76, "01"}}},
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
}

// All four CNAB 240 operations are refused.
TEST_F(VotorantimTest, Cnab240Refused) {
    Titulo();
    BoletoTeste::ConferirCNAB240Recusado(boleto, "CNAB 240 não implementado.");
    TStringList vazia;
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().GerarRegistroTrailler240(vazia); }), "CNAB 240 não implementado.");
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().GerarRegistroTransacao240(boleto.ListadeBoletos().Objects(0)); }),
              "CNAB 240 não implementado.");
}

// Occurrences and reasons under 03 and 16 (none read under 06), 18 and 24 alike, an unlisted code,
// the species read back, the paid amount, a credit date of "00" left alone.
TEST_F(VotorantimTest, Cnab400Return) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("03", "00050017"), Detalhe("16", "50"),
                                     Detalhe("06", "05", "08"), Detalhe("18", "", "31"), Detalhe("24", "", "06"),
                                     Detalhe("99", "", "01", "000000"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 6);
    struct TEsperado {
        T tipo;
        const char* motivos;
        const char* descricoes;
        const char* especie;
        const char* ocorrencia;
    };
    const TEsperado esperados[] = {
        {T::toRetornoRegistroRecusado, "05\r\n17\r\n",
         "005-CEP NÃO NUMÉRICO OU INVALIDO\r\n017-IDENTIFICA A ESPECIE DO TITULO EM BRANCO OU INVÁLIDO\r\n", "DM",
         "03-ENTRADA REJEITADA"},
        {T::toRetornoInstrucaoRejeitada, "50\r\n", "050 - Outros Motivos\r\n", "DM", "16-INSTRUÇÕES REJEITADAS"},
        {T::toRetornoLiquidado, "", "", "DS", "06-LIQUIDAÇÃO NORMAL"},
        {T::toRetornoConfAlteracaoDiasBaixaAutomatica, "", "", "CC",
         "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {T::toRetornoConfAlteracaoDiasBaixaAutomatica, "", "", "06",
         "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {T::toRetornoOutrasOcorrencias, "", "", "DM", "02-ENTRADA CONFIRMADA"},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, esperados[i].tipo);
        EXPECT_EQ(t.MotivoRejeicaoComando.Text(), esperados[i].motivos);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Text(), esperados[i].descricoes);
        EXPECT_EQ(t.EspecieDoc, esperados[i].especie);
        EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo), esperados[i].ocorrencia);
    }
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.NossoNumero(), "1000000004");
    EXPECT_EQ(t.Carteira(), "023");
    EXPECT_EQ(t.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.00"));
    EXPECT_EQ(t.ValorPago, Currency::Parse("149.90"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(boleto.ListadeBoletos().Objects(5).DataCredito.Value(), 0);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(T::toRetornoConfInstrucaoAlteracaoDiasBaixaAutomatica), "18");
}

// Refusals that leave the former titles; under LeCedenteRetorno the beneficiary takes the file's
// code and document and loses the data the file does not carry.
TEST_F(VotorantimTest, Cnab400ReturnRefusalsAndTheBeneficiary) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("02"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    BoletoTeste::ConferirRetornosRecusados(boleto, {
        {{Header("0000054321"), Detalhe("02"), Linha(400, {{1, "9"}})}, "Código do Cedente do arquivo inválido 0000054321"},
        {{Header(), Detalhe("0X"), Linha(400, {{1, "9"}})}, "Linha 2: código da ocorrência"},
        {{Header(), Detalhe("03", "05X1"), Linha(400, {{1, "9"}})}, "Linha 2: motivo da rejeição"},
    });
    BoletoTeste::ConferirRetornoDeOutroBanco(boleto, "212", "r.ret ", "r.ret não é um arquivo de retorno do Banco Votorantim");

    boleto.LeCedenteRetorno = true;
    std::string invalido = Detalhe("02");
    invalido.replace(3, 14, "11222333000199");
    EXPECT_NE(Erro([&] { BoletoTeste::LerRetorno(boleto, {Header("0000099999"), invalido, Linha(400, {{1, "9"}})}); })
                  .find("Beneficiário do arquivo de retorno recusado"),
              std::string::npos);
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "12345");
    BoletoTeste::LerRetorno(boleto, {Header("0000099999"), Detalhe("02"), Linha(400, {{1, "9"}})});
    const TREVuCedente& c = boleto.Cedente();
    EXPECT_EQ(c.CodigoCedente, "0000099999");
    EXPECT_EQ(c.Nome, "");
    EXPECT_EQ(c.Agencia(), "");
    EXPECT_EQ(c.Conta(), "");
}

// The reason tables: the instruction list has no 50; any other type has no text.
TEST_F(VotorantimTest, MotiveAndCommandTables) {
    TREVuBanco& b = boleto.Banco();
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, 36), "036-ABATIMENTO: VALOR DE ABATIMENTO INVÁLIDO");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, 5), "005 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 54), "054-CONVENIO NÃO PERMITE MENSAGEM PERSONALIZADA");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 55), "055 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 5), "");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(9), T::toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(7), T::toRemessaAlterarExclusivoCliente);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
}

TEST_F(VotorantimTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "VotorantimTest.PrintedBoletoBarcodeScansBack", "Votorantim");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
