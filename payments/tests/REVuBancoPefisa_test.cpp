#include "payments/boleto/bancos/REVuBancoPefisa.h"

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

using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

const std::string kCodigo = "123456789012";

class PefisaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No agency digit: the bank asks for none.
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoPefisa, {"1234", "", "1234567", "8"});
        c.CodigoCedente = kCodigo;
        c.CodigoTransmissao = "12345678";
        c.Logradouro = "Av. Paulista";
        c.NumeroRes = "1000";
        c.Cidade = "São Paulo";
        c.UF = "SP";
        c.CEP = "01310-100";
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "1", const std::string& valor = "1000.00") {
        return BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero, valor});
    }
    std::vector<std::string> Gerar() { return BoletoTeste::LinhasCRLF(BoletoTeste::Remessa(boleto)); }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// A remainder of 1 is "P"; the free field ends in "4" when the beneficiary issues, "3" when the
// bank does; the two ends of the factor and of the amount.
TEST_F(PefisaTest, BarcodeLineAndPrintedFields) {
    struct TCaso {
        const char* nossoNumero;
        TREVuResponEmissao emissao;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* nossoNumeroImpresso;
    };
    const TCaso casos[] = {
        {"1", TREVuResponEmissao::tbCliEmite, 21, "0.01", "17491999900000000011234567890120000000001094",
         "17491.23459 67890.120008 00000.010942 1 99990000000001", "0090000000001 P"},
        {"2", TREVuResponEmissao::tbBancoEmite, 22, "99999999.99", "17491100099999999991234567890120000000002093",
         "17491.23459 67890.120008 00000.020933 1 10009999999999", "0090000000002 8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = c.emissao;
        TREVuTitulo& t = Titulo(c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.nossoNumeroImpresso);
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234/123456789012");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagavel em toda rede bancaria");
}

// A title of 1,000.00 at 3 % a month (1.00 a day), a fixed fine of 20.00 (2 %), two message lines
// (the record carries the second) and a payer whose name has accents: the records against their
// field tables.
TEST_F(PefisaTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    t.Sacado().NomeSacado = "João Conceição";
    t.EspecieDoc = "dm";
    t.Aceite = TREVuAceiteTitulo::atSim;
    t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
    t.ValorMoraJuros = 3;
    t.PercentualMulta = 20;
    t.MultaValorFixo = true;
    t.DataDesconto = EncodeDate(1999, 12, 31);
    t.Mensagem.Add("Linha um");
    t.Mensagem.Add("Linha dois");

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, kCodigo}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "174"}, {95, "140325"}, {387, "00000007" "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(710, {{1, "102" "11222333000181" "12345678"}, {38, "SN-1"}, {63, "0" "0000000001" "P"},
                          {107, "09" "01" "NF-1"}, {121, "100425" "0000000100000"},
                          {148, "01" "A" "100325" "0000" "0000000000100" "000000" + z13 + "000000"},
                          {206, z13 + "01" "00012345678909" "JOAO CONCEICAO"}, {275, "RUA DAS FLORES 10"},
                          {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"}, {382, "2" "02"},
                          {386, "000000" "00"}, {395, "000002"}, {401, "02" "11222333000181" "PADARIA SAO JOAO LTDA"},
                          {457, "AV. PAULISTA 1000"}, {497, "SAO PAULO"}, {512, "SP" "01310100"}, {680, "3"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" "LINHA DOIS"}, {366, "NF-1"}, {376, "100425" "0000000100000"},
                                     {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
}

TEST_F(PefisaTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
        std::size_t registros = 3;
    };
    const TCaso casos[] = {
        {"a monthly value: 45.00 is 1.50 a day", [](TREVuTitulo& t) {
             t.CodigoMoraJuros = TREVuCodigoJuros::cjValorMensal;
             t.ValorMoraJuros = 45;
         }, {{161, "0000000000150"}}},
        {"a fine of 2.5 % is 02, half to even", [](TREVuTitulo& t) { t.PercentualMulta = 2.5; }, {{382, "2" "02"}}},
        {"a species outside the table keeps two positions", [](TREVuTitulo& t) { t.EspecieDoc = "XYZ"; },
         {{148, "XY"}}},
        {"a discount date of 2000", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(2000, 1, 1); },
         {{174, "010100"}}},
        {"partial payments also without divergence", [](TREVuTitulo& t) { t.Emissao().QtdePagamentoParcial = 2; },
         {{680, "3"}, {709, "02"}}},
        {"one message line: no message record", [](TREVuTitulo& t) { t.Mensagem.Add("Só uma"); },
         {{352, std::string(30, ' ')}}},
        {"no seu número: the document number", [](TREVuTitulo& t) { t.SeuNumero.clear(); },
         {{38, "NF-1" + std::string(21, ' ')}, {111, "NF-1"}}},
        {"no document number: the seu número", [](TREVuTitulo& t) {
             t.NumeroDocumento.clear();
             t.Mensagem.Add("Um");
             t.Mensagem.Add("Dois");
         }, {{38, "SN-1"}, {111, "SN-1      "}}, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        c.preparar(Titulo());
        const auto linhas = Gerar();
        ASSERT_EQ(linhas.size(), c.registros);
        ASSERT_EQ(linhas[1].size(), 710u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
        if (c.registros == 4) {
            EXPECT_EQ(linhas[2].substr(365, 10), "SN-1      ");
        }
    }
    EXPECT_EQ(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }),
              "Não implementado CNAB240");
}

namespace {

std::string Header(const char* conta = "00001234567") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, conta}, {38, "8"}, {39, kCodigo}, {77, "174"}, {95, "150325"}, {109, "00042"}, {380, "160325"}});
}

std::string Detalhe(const char* ocorrencia, const std::vector<BoletoTeste::TCampo>& mais = {}) {
    std::vector<BoletoTeste::TCampo> campos = {
        {1, "102" "11222333000181"}, {22, "009"}, {38, "SN-1"}, {71, "0000000001"}, {109, ocorrencia},
        {111, "120425" "NF-1"}, {147, "100425" "0000000100000" "341" "1234"}, {176, "0000000000250"},
        {254, "0000000099990" "0000000000050"}, {296, "130425"}};
    campos.insert(campos.end(), mais.begin(), mais.end());
    return Linha(400, campos);
}

}  // namespace

// The reasons by occurrence: blank ones under 06 (the table's text of reason 0, none) and under 03
// ("Sem Motivo"), code 0 of a write-off, the acceptance of 19; the amounts of a paid title.
TEST_F(PefisaTest, Cnab400Return) {
    struct TCaso {
        const char* ocorrencia;
        std::vector<BoletoTeste::TCampo> campos;
        T tipo;
        std::vector<std::string> motivos;
        std::vector<std::string> textos;
    };
    const TCaso casos[] = {
        {"06", {}, T::toRetornoLiquidado, {"00"}, {""}},
        {"03", {}, T::toRetornoRegistroRecusado, {"00"}, {"Sem Motivo"}},
        {"03", {{319, "05" "00" "07"}}, T::toRetornoRegistroRecusado, {"05", "07"}, {"", ""}},
        {"10", {}, T::toRetornoBaixadoViaArquivo, {"00"}, {"0000-Baixa comandada cliente arquivo"}},
        {"19", {{295, "A"}}, T::toRetornoRecebimentoInstrucaoProtestar, {"A"}, {"A - Aceito"}},
        {"72", {{295, "X"}}, T::toRetornoBaixaAutomatica, {"00"}, {"Sem Motivo"}},
    };
    std::vector<std::string> linhas = {Header()};
    for (const auto& c : casos) linhas.push_back(Detalhe(c.ocorrencia, c.campos));
    linhas.push_back(Linha(400, {{1, "9"}}));
    BoletoTeste::LerRetorno(boleto, linhas);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 16));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const TCaso& c = casos[i];
        SCOPED_TRACE(std::string(c.ocorrencia) + " " + std::to_string(i));
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, c.tipo);
        ASSERT_EQ(t.MotivoRejeicaoComando.Count(), static_cast<int>(c.motivos.size()));
        for (std::size_t k = 0; k < c.motivos.size(); ++k) {
            EXPECT_EQ(t.MotivoRejeicaoComando[static_cast<int>(k)], c.motivos[k]);
            EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[static_cast<int>(k)], c.textos[k]);
        }
    }
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.NossoNumero(), "0000000001");
    EXPECT_EQ(pago.Carteira(), "09");
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("1000.00"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("999.90"));
    EXPECT_EQ(pago.ValorPago, Currency::Parse("999.90"));
    EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.5);
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.Liquidacao.Banco, 341);
    EXPECT_EQ(pago.Liquidacao.Agencia, "1234");
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 13));
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoBaixaAutomatica), "");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoSustadoJudicial), "38-Título sustado judicialmente");

    // With LeCedenteRetorno the beneficiary is the file's.
    boleto.LeCedenteRetorno = true;
    BoletoTeste::LerRetorno(boleto, {Header("00007654321"), Detalhe("02"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.Cedente().CodigoTransmissao, "000076543218");
    EXPECT_EQ(boleto.Cedente().Conta(), "000007654321");
    EXPECT_EQ(boleto.Cedente().ContaDigito, "8");
    EXPECT_EQ(boleto.Cedente().CodigoCedente, kCodigo);
}

TEST_F(PefisaTest, RefusedReturns) {
    Titulo();
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {Header("00007654321"), Detalhe("02"), Linha(400, {{1, "9"}})});
              }),
              "Código da Empresa do arquivo inválido");
    EXPECT_NE(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("03", {{321, "X1"}}), Linha(400, {{1, "9"}})});
              }).find("Linha 2"),
              std::string::npos);
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "237"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.retnão é um arquivo de retorno do PEFISA");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

TEST_F(PefisaTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "PefisaTest.PrintedBoletoBarcodeScansBack", "Pefisa");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
