#include "payments/boleto/bancos/REVuBancoSafraBradesco.h"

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
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

class SafraBradescoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobSafraBradesco, {"1234", "5", "1234567", "8"});
        c.CodigoCedente = "12340123456708";
    }
    TREVuBancoSafraBradesco& Layout() { return dynamic_cast<TREVuBancoSafraBradesco&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "5", const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero, valor});
    }
    std::string Gerar(TREVuLayoutRemessa layout) { return BoletoTeste::Remessa(boleto, layout); }
    void Ler(const std::vector<std::string>& linhas) { BoletoTeste::LerRetorno(boleto, linhas); }

    TREVuBoleto boleto;
};

}  // namespace

// The digit over carteira, year and number: remainders 0 and 1 ("P"), and 09, 2024, 000012345
// weighing 0924000012345; barcodes worked out by hand, factors 9999 and 1000.
TEST_F(SafraBradescoTest, DigitsBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"5", 21, "0.01", "23791999900000000011234092500000000512345670",
             "23791.23405 92500.000002 05123.456708 1 99990000000001", "09/25 000000005-0"},
            {"14", 22, "99999999.99", "23791100099999999991234092500000001412345670",
             "23791.23405 92500.000002 14123.456700 1 10009999999999", "09/25 000000014-P"},
        },
        "1234-5/1234567-8");
    TREVuTitulo& t = Titulo("12345");
    t.DataDocumento = EncodeDate(2024, 6, 1);
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/24 000012345-9");
}

// Occurrences with their fallbacks; a motive reads the same under any occurrence.
TEST_F(SafraBradescoTest, OccurrenceAndMotiveCodes) {
    TREVuBancoClass& b = Layout();
    EXPECT_EQ(b.CodOcorrenciaToTipo(43), T::toRetornoDespesasProtesto);
    EXPECT_EQ(b.CodOcorrenciaToTipo(44), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "20");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRetiradoDeCartorio), "42-Titulo Retirado do Cartorio");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoDebitoTarifas), "02-Entrada Confirmada");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(8), T::toRemessaAlterarSeuNumero);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(16), T::toRemessaRegistrar);
    struct TCaso {
        int motivo;
        const char* texto;
    };
    const TCaso casos[] = {
        {1, "001-Moeda Invalida"},
        {8, "008-Valor Juros ao Dia Maior que 5% do Valor do Titulo"},
        {11, "011-Nosso Numero Fora da Faixa"},
        {16, "016-CEP Nao Consta na Tabela Safra"},
        {22, "022-Segunda Instr. (10) e Terceira Instr. Invalida"},
        {98, "098-PCB do TFC Divergem da PCB do COB"},
        {115, "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservado Cto)"},
        {200, "200 - Outros Motivos"},
    };
    for (const auto& c : casos)
        for (T tipo : {T::toRetornoRegistroRecusado, T::toRetornoLiquidado})
            EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(tipo, c.motivo), c.texto) << c.motivo;
}

// Header, detail and trailer against the field tables, under Safra's number; CNAB 240 refused.
TEST_F(SafraBradescoTest, Cnab400RemittanceMatchesTheFieldTables) {
    Titulo();
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    ASSERT_EQ(linhas.size(), 3u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "12340123456708"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "422" "BANCO SAFRA"}, {95, "140325"}, {392, "007" "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "101" "11222333000181" "12340123456708"}, {63, "000000005"},
                          {102, "000" " " "00" "1" "01" "SN-1"},
                          {121, "100425" "0000000015000" "237" "12345" "01" "N" "100325" "00" "00" "0000000000000"
                                "000000" "0000000000000" "0000000000000" "000000" "0000" "000" "01" "00012345678909"
                                "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                          {389, "422" "007" "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {369, "00000001" "000000000015000" "007" "000003"}}));

    EXPECT_EQ(Erro([&] { Gerar(TREVuLayoutRemessa::c240); }), "CNAB 240 não implementado.");
}

// Protest days only with instruction 2 "10", agency and digit filled on the right, the species
// without regard to case; a kind or species that has no place is refused, naming it.
TEST_F(SafraBradescoTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
        const char* erro;  // null: written
    };
    const TCaso casos[] = {
        {"protest in 5 days", [](TREVuTitulo& t) {
             t.Instrucao2 = "10";
             t.SetVencimento(EncodeDate(2024, 5, 10));
             t.SetDataProtesto(EncodeDate(2024, 5, 15));
         },
         {{106, "05"}, {159, "10"}}, nullptr},
        {"protest without instruction 10", [](TREVuTitulo& t) {
             t.Instrucao2 = "06";
             t.SetVencimento(EncodeDate(2024, 5, 10));
             t.SetDataProtesto(EncodeDate(2024, 5, 15));
         },
         {{106, "00"}, {159, "06"}}, nullptr},
        {"agency digit 0", [this](TREVuTitulo&) { boleto.Cedente().AgenciaDigito = "0"; }, {{143, "12340"}}, nullptr},
        // The beneficiary keeps an agency of 3 digits in 4.
        {"agency of 3 digits", [this](TREVuTitulo&) {
             boleto.Cedente().SetAgencia("123");
             boleto.Cedente().AgenciaDigito = "4";
         },
         {{143, "01234"}}, nullptr},
        {"species in lower case", [](TREVuTitulo& t) { t.EspecieDoc = "dm"; }, {{148, "01"}}, nullptr},
        {"linked collection and the CEP's digits", [](TREVuTitulo& t) {
             t.CaracTitulo = TREVuCaracTitulo::tcVinculada;
             t.Sacado().CEP = "01310-100";
         },
         {{108, "2"}, {327, "01310100"}}, nullptr},
        {"discounted collection", [](TREVuTitulo& t) { t.CaracTitulo = TREVuCaracTitulo::tcDescontada; }, {},
         "CaracTitulo"},
        {"species of three letters", [](TREVuTitulo& t) { t.EspecieDoc = "DMI"; }, {}, "Espécie"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().SetAgencia("1234");
        boleto.Cedente().AgenciaDigito = "5";
        TREVuTitulo& t = Titulo();
        c.preparar(t);
        if (c.erro) {
            EXPECT_NE(Erro([&] { Gerar(TREVuLayoutRemessa::c400); }).find(c.erro), std::string::npos);
            continue;
        }
        const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }
}

namespace {

std::vector<std::string> Retorno400(const char* banco = "422", const char* empresa = "12340123456708",
                                    const char* documento = "11222333000181") {
    return {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, empresa}, {47, "PADARIA SAO JOAO LTDA"}, {77, banco},
                        {95, "150325"}, {392, "042"}}),
            Linha(400, {{1, std::string("102") + documento}, {38, "SN-1"}, {63, "000000005"},
                        {105, "011" "9" "03" "150325" "NF-1"}, {147, "100425" "0000000015000"}}),
            Linha(400, {{1, std::string("102") + documento}, {38, "SN-2"}, {63, "000000014"},
                        {105, "000" "9" "06" "150325" "NF-2"}, {147, "000000" "0000000005000"},
                        {254, "0000000004990"}, {296, "170325"}}),
            Linha(400, {{1, "9"}})};
}

}  // namespace

// Safra's return into titles with occurrences and motives; another bank, another company code
// and a document the beneficiary refuses stop the read, and the former titles stay.
TEST_F(SafraBradescoTest, Cnab400Return) {
    Ler(Retorno400());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "011\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(), "011-Nosso Numero Fora da Faixa\r\n");
    EXPECT_EQ(recusado.NossoNumero(), "000000005");
    EXPECT_EQ(recusado.Carteira(), "09");
    EXPECT_EQ(recusado.Vencimento(), EncodeDate(2025, 4, 10));
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_FALSE(campos::DataDefinida(pago.Vencimento()));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("49.90"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));

    boleto.NomeArqRetorno = "ret.txt";
    EXPECT_EQ(Erro([&] { Ler(Retorno400("237")); }), "ret.txt não é um arquivo de retorno do Banco Safra");
    EXPECT_EQ(Erro([&] { Ler(Retorno400("422", "12340123456709")); }), "Código da Empresa do arquivo inválido.");
    boleto.LeCedenteRetorno = true;
    EXPECT_NE(Erro([&] { Ler(Retorno400("422", "12340123456708", "11111111111111")); }).find("recusado"),
              std::string::npos);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(SafraBradescoTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "SafraBradescoTest.PrintedBoletoBarcodeScansBack", "SafraBradesco");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
