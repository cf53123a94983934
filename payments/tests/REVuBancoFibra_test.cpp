#include "payments/boleto/bancos/REVuBancoFibra.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using BoletoTeste::SlotNFe;
using T = TREVuTipoOcorrencia;

class FibraTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoFibra, {"1234", "", "1234567", ""});
        c.CodigoCedente = "000123456789";
        c.CodigoTransmissao = "TX123";
        c.Operacao = "1234567";
    }
    TREVuTitulo& Titulo(const std::string& carteira) {
        return BoletoTeste::NovoTitulo(boleto, {carteira, "123", "150.00"});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;


}  // namespace

// "D" is 110 on the boleto, "121" stays 121; the barcodes with factors 9999 and 1000, one cent and
// the largest amount; the printed fields and the bank's line of guidance.
TEST_F(FibraTest, CarteiraFormsOnTheBoleto) {
    BoletoTeste::ConferirBarrasDasCarteiras(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"D", 21, "0.01", "22494999900000000011234110123456700000001233",
             "22491.23411 10123.456708 00000.012336 4 99990000000001", "110/0000000123-3"},
            {"110", 22, "99999999.99", "22495100099999999991234110123456700000001233",
             "22491.23411 10123.456708 00000.012336 5 10009999999999", "110/0000000123-3"},
            {"121", 21, "0.01", "22491999900000000011234121123456700000001230",
             "22491.23411 21123.456705 00000.012302 1 99990000000001", "121/0000000123-0"},
            {"121", 22, "99999999.99", "22492100099999999991234121123456700000001230",
             "22491.23411 21123.456705 00000.012302 2 10009999999999", "121/0000000123-0"},
        },
        "1234/001234567");
    EXPECT_EQ(boleto.Banco().BancoClass().OrientacoesBanco().Text(),
              "TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.\r\n");
}

// A title with four NF-e and a guarantor with a document: the detail, two NF-e records (the
// second with two empty slots), the type 5 last, the trailer; no agency or account digit needed.
TEST_F(FibraTest, Cnab400RemittanceWithNFeAndGuarantor) {
    TREVuTitulo& t = Titulo("D");
    t.PercentualMulta = 20;
    t.MultaValorFixo = true;
    t.DataMulta = EncodeDate(2025, 4, 13);
    BoletoTeste::PreencherAvalista(t);
    BoletoTeste::AdicionarNFes(t, 4);
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "000123456789"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "224" "FIBRA"}, {95, "140325"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "02" "11222333000181" "000123456789"}, {38, "NF-1"}, {63, "00000001233" + z13},
                          {90, "2" "0000000002000" "03"}, {108, "D" "01" "SN-1"},
                          {121, "100425" "0000000015000" "224" "0000" "0" "01" "N" "100325" "0000" + z13 + "000000" +
                                    z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                          {352, "AVALISTA LTDA"}, {392, "000" "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "4" + SlotNFe(1) + SlotNFe(2) + SlotNFe(3)}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "4" + SlotNFe(4) + SlotNFe(0) + SlotNFe(0)}, {395, "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "5"}, {122, "02" "11444777000161" "AV. BRASIL 500 SALA 2"}, {178, "JARDINS"},
                                     {190, "01310100" "SAO PAULO"}, {213, "SP"}, {395, "000005"}}));
    EXPECT_EQ(linhas[5], Linha(400, {{1, "9"}, {395, "000006"}}));
}

// The detail's choices: the carteira of the file, the fine's kind and value, species codes in
// their two positions, the discount date; a guarantor without a document gets no type 5.
TEST_F(FibraTest, Cnab400DetailRules) {
    struct TCaso {
        const char* carteira;
        double multa;
        bool fixa;
        const char* especie;
        TDateTime desconto;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"110", 2, false, "rec", EncodeDate(1999, 12, 31), {{90, "1" "0000000000200" "00"}, {108, "D"}, {148, "05"}, {174, "000000"}}},
        {"121", 0, false, "OUT", EncodeDate(2025, 4, 1), {{90, "0" + z13 + "00"}, {108, "6"}, {148, "99"}, {174, "010425"}}},
        {"112", 0, true, "DMI", TDateTime(), {{90, "0" + z13}, {108, "1"}, {148, "DMN"}}},
        {"6", 0, false, "", TDateTime(), {{108, "0"}, {148, "  N"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira);
        t.PercentualMulta = c.multa;
        t.MultaValorFixo = c.fixa;
        t.EspecieDoc = c.especie;
        t.DataDesconto = c.desconto;
        t.Sacado().SacadoAvalista.NomeAvalista = "So o nome";
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }
    // No CNAB 240 remittance: refused before any line is written.
    EXPECT_EQ(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }),
              "Não implementado CNAB240");
}

// A refused entry carries the bank's 140-character text as its one reason text; a paid title its
// amounts and settlement; each type is described by the code it is read from; refusals keep the
// former titles.
TEST_F(FibraTest, Cnab400Return) {
    const auto header = [](const char* codigo) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, codigo}, {47, "PADARIA SAO JOAO LTDA"}, {77, "224"},
                           {95, "150325"}});
    };
    const std::string texto = "CEP DO PAGADOR INVALIDO; CORRIJA E ENVIE DE NOVO" + std::string(92, ' ');
    const auto detalhe = [&](const char* ocorrencia, bool recusado) {
        std::vector<BoletoTeste::TCampo> campos = {
            {1, "102" "11222333000181"}, {38, "SN-1"}, {63, "0000000123"}, {83, "110"}, {90, ocorrencia},
            {111, "110425" "NF-1"}, {147, "100425" "0000000015000" "341" "1234"}, {174, "01"},
            {176, "0000000000250"}};
        if (recusado) campos.push_back({241, texto});
        else campos.insert(campos.end(), {{254, "0000000014990" "0000000000050"}, {386, "110425"}});
        return Linha(400, campos);
    };
    BoletoTeste::LerRetorno(boleto, {header("000123456789"), detalhe("03", true), detalhe("06", false),
                                     Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Count(), 0);
    ASSERT_EQ(recusado.DescricaoMotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], texto);
    EXPECT_EQ(recusado.NossoNumero(), "0000000123");
    EXPECT_EQ(recusado.Vencimento(), EncodeDate(2025, 4, 10));
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(pago.ValorPago, Currency::Parse("149.90"));
    EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.5);
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(pago.Liquidacao.Banco, 341);
    EXPECT_EQ(pago.EspecieDoc, "01");
    EXPECT_EQ(boleto.Cedente().TipoInscricao, TREVuPessoa::pJuridica);

    struct TDescricao {
        T tipo;
        const char* texto;
    };
    const TDescricao descricoes[] = {{T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
                                     {T::toRetornoLiquidado, "06-Liquidação Normal"},
                                     {T::toRetornoBaixaSimples, "09-Baixa Automática"},
                                     {T::toRetornoRecebimentoInstrucaoSustarProtesto,
                                      "20-Confirma instrução de sustação de protesto"},
                                     {T::toRetornoCustasProtesto, "99-Custas de protesto - Mês Anterior"}};
    for (const auto& d : descricoes) EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(d.tipo), d.texto);

    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("000999"), Linha(400, {{1, "9"}})});
              }),
              "Convênio: TX123 do arquivo não correspondem aos dados do Cedente!");
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "237"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret ";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.ret não é um arquivo de retorno do FIBRA");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(FibraTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo("D");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "FibraTest.PrintedBoletoBarcodeScansBack", "Fibra");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
