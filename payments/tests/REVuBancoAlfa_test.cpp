#include "payments/boleto/bancos/REVuBancoAlfa.h"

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

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class AlfaTest : public ::testing::Test {
protected:
    // Agency 0101-5 (held as 00101), account 1234567-8, company code 12345, operation OP1.
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoAlfa, {"0101", "5", "1234567", "8"});
        c.CodigoCedente = "12345";
        c.Operacao = "OP1";
    }
    TREVuTitulo& Titulo(const std::string& carteira = "09", const std::string& nossoNumero = "2",
                        const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, valor});
    }
    std::vector<std::string> Gerar() { return BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400); }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// Carteira "11" weighs "00" before the number, "09" itself; remainders 1 and 0 both give "0";
// the barcodes worked out by hand: factors 9999 and 1000, one cent and the largest amount.
TEST_F(AlfaTest, DigitBarcodesAndPrintedFields) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        const char* digito;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"11", "2", "7", 21, "0.01", "02597999900000000010101110000000002712345670",
         "02590.10114 10000.000009 27123.456702 7 99990000000001"},  // 00 + number: remainder 4
        {"09", "2", "0", 22, "99999999.99", "02591100099999999990101090000000002012345670",
         "02590.10106 90000.000001 20123.456707 1 10009999999999"},  // remainder 1
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), std::string("0000000002-") + c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0101/12345678");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    struct TDigito {
        const char* carteira;
        const char* nossoNumero;
        const char* digito;
    };
    for (const TDigito d : {TDigito{"09", "7", "0"}, TDigito{"11", "6", "0"}, TDigito{"41", "1", "9"},
                            TDigito{"09", "12345", "8"}}) {
        SCOPED_TRACE(std::string(d.carteira) + "/" + d.nossoNumero);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo(d.carteira, d.nossoNumero)), d.digito);
    }
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagável em qualquer Banco, mesmo após o vencimento.");

    // A bank-issued title sends zeros; an agency of five significant digits makes no barcode.
    boleto.ListadeBoletos().Clear();
    TREVuTitulo& t = Titulo("09", "2");
    t.SetVencimento(EncodeDate(2025, 2, 21));
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite;
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).substr(19), "0101" "09" "0000000000" "0" "1234567" "0");
    boleto.Cedente().SetAgencia("12345");
    EXPECT_NE(Erro([&] { boleto.Banco().MontarCodigoBarras(t); }).find("Agência"), std::string::npos);
}

// Header, a title with a guarantor and six message lines (the type 2 record takes lines 2 to 5
// without accents), trailer.
TEST_F(AlfaTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    for (const char* m : {"Linha um", "Linha dois ção", "Linha três", "Linha quatro", "Linha cinco", "Linha seis"})
        t.Mensagem.Add(m);
    TREVuSacadoAvalista& a = t.Sacado().SacadoAvalista;
    a.Pessoa = TREVuPessoa::pJuridica;
    a.CNPJCPF = "11.444.777/0001-61";
    a.NomeAvalista = "Avalista Ltda";

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000000000000012345" "PADARIA SAO JOAO LTDA"},
                                     {77, "025" "BANCO ALFA S.A."}, {95, "140325"}, {108, " 32" "0000007"},
                                     {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1"}, {21, "0" "009" "00101" "1234567" "8" "SN-1"},
                          {63, "025" "00000" "00000000002" "0" "0000000000" "2" " " "OP1"}, {109, "01" "NF-1"},
                          {121, "100425" "0000000015000" "000" "00000" "01" "N" "100325" "0000" + z13 + "000000" + z13 +
                                    z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {327, "01234567" "011444777000161"}, {352, "AVALISTA LTDA"},
                          {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" "LINHA DOIS CAO"}, {82, "LINHA TRES"}, {162, "LINHA QUATRO"},
                                     {242, "LINHA CINCO"}, {367, "009" "00101" "1234567" "8" "00000000002" "0" "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
}

// The fields that follow the title's data, one case each; an account digit of two is refused.
TEST_F(AlfaTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
        std::size_t linhas;
        const char* erro;  // null: written
    };
    const TCaso casos[] = {
        {"sent by the bank", [](TREVuTitulo& t) { t.CarteiraEnvio = TREVuCarteiraEnvio::tceBanco; }, {{93, "1"}}, 3, nullptr},
        {"species RC", [](TREVuTitulo& t) { t.EspecieDoc = "RC"; }, {{148, "03"}}, 3, nullptr},
        {"no species", [](TREVuTitulo& t) { t.EspecieDoc = ""; }, {{148, "99"}}, 3, nullptr},
        {"species dm", [](TREVuTitulo& t) { t.EspecieDoc = "dm"; }, {{148, "99"}}, 3, nullptr},
        {"accepted", [](TREVuTitulo& t) { t.Aceite = TREVuAceiteTitulo::atSim; }, {{150, "A"}}, 3, nullptr},
        {"discount date without a discount", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(2025, 4, 5); },
         {{174, "000000" + z13}}, 3, nullptr},
        {"discount", [](TREVuTitulo& t) {
             t.ValorDesconto = Currency::Parse("5.00");
             t.DataDesconto = EncodeDate(2025, 4, 5);
         },
         {{174, "050425" "0000000000500"}}, 3, nullptr},
        {"bank issues", [this](TREVuTitulo&) { boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite; },
         {{71, "00000000000" "0"}}, 3, nullptr},
        {"one message line", [](TREVuTitulo& t) { t.Mensagem.Add("Só uma"); }, {{315, std::string(12, ' ')}}, 3, nullptr},
        {"two message lines", [](TREVuTitulo& t) {
             t.Mensagem.Add("Um");
             t.Mensagem.Add("Dois");
         },
         {}, 4, nullptr},
        {"two-character account digit", [this](TREVuTitulo&) { boleto.Cedente().ContaDigito = "10"; }, {}, 0,
         "Dígito da conta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
        boleto.Cedente().ContaDigito = "8";
        TREVuTitulo& t = Titulo();
        c.preparar(t);
        if (c.erro) {
            EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c400); }).find(c.erro),
                      std::string::npos);
            continue;
        }
        const auto linhas = Gerar();
        ASSERT_EQ(linhas.size(), c.linhas);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }
}

// Occurrences by code and back, remittance instructions, and the motives in the bank's style by
// group, with the fall-back for an unlisted motive.
TEST_F(AlfaTest, OccurrenceAndMotiveTables) {
    TREVuBanco& b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(7), T::toRetornoLiquidadoPorConta);
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoCancelamentoDadosRateio), "69");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoTituloEmSer), "11-Em Ser – Arquivo de títulos pendentes");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixaPorProtesto), "02-Entrada Confirmada");
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaSustarProtestoManterCarteira), "19");
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaAlterarOutrosDados), "31");
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaDispensarJuros), "01");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(7), T::toRemessaAlterarExclusivoCliente);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);

    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoBaixaRejeitada, 7, "07- Agencia\\Conta\\Digito invalidos"},
        {T::toRetornoBaixaRejeitada, 77, "77- Transferencia para desconto nao permitido para a carteira"},
        {T::toRetornoBaixadoViaArquivo, 10, "10- Baixa comandada pelo cliente"},
        {T::toRetornoBaixadoViaArquivo, 0, "00 - Outros Motivos"},
        {T::toRetornoDebitoTarifas, 3, "03- Tarifa de sustação"},
        {T::toRetornoDebitoTarifas, 12, "12 - Outros Motivos"},
        {T::toRetornoEntradaRejeitaCEPIrregular, 48, "48- CEP invalido"},
        {T::toRetornoInstrucaoRejeitada, 77, "77- Transferência para desconto não permitida para a carteira"},
        {T::toRetornoInstrucaoRejeitada, 36, "36- Concessão abatimento - Já existe abatimento anterior"},
        {T::toRetornoLiquidado, 0, "00- Titulo pago com dinheiro"},
        {T::toRetornoLiquidadoEmCartorio, 15, "15- Pago com cheque"},
        {T::toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {T::toRetornoRegistroRecusado, 65, "65– Título rejeitado na operação - Cevar."},
        {T::toRetornoRegistroRecusado, 9, "09– Nosso numero duplicado"},
        {T::toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {T::toRetornoTituloEmSer, 1, "01 - Outros Motivos"},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.codigo);
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto);
    }
}

namespace {

std::string Detalhe(const char* ocorrencia, const char* motivos) {
    return Linha(400, {{1, "102" "11222333000181"}, {22, "009" "00101" "1234567" "8" "SN-1"}, {71, "00000000002"},
                       {109, std::string(ocorrencia) + "150325" "NF-1"}, {147, "100425" "0000000015000"},
                       {254, "0000000014990"}, {296, "170325"}, {319, motivos}});
}

std::vector<std::string> Retorno(const char* empresa = "00000000000000012345") {
    return {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, empresa}, {47, "PADARIA SAO JOAO LTDA"}, {77, "025"},
                        {95, "150325"}, {109, "00042"}}),
            Detalhe("06", "15"), Detalhe("03", "6509"), Detalhe("32", "77"), Linha(400, {{1, "9"}})};
}

}  // namespace

// The agency is read in four positions (26-29) whatever the layout's width, which is five again
// after the read, good or failing; the base reader's messages refuse another company or bank.
TEST_F(AlfaTest, Cnab400ReturnWithTheNarrowerAgency) {
    BoletoTeste::LerRetorno(boleto, Retorno());
    EXPECT_EQ(boleto.Banco().TamanhoAgencia(), 5);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    const auto motivos = [this](int i) {
        return boleto.ListadeBoletos().Objects(i).DescricaoMotivoRejeicaoComando.Text();
    };
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(motivos(0), "15- Titulo pago com cheque\r\n");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(pago.NossoNumero(), "00000000002");
    EXPECT_EQ(pago.Carteira(), "09");
    EXPECT_EQ(motivos(1), "65– Título rejeitado na operação - Cevar.\r\n09– Nosso numero duplicado\r\n");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(2).OcorrenciaOriginal().Tipo, T::toRetornoInstrucaoRejeitada);
    EXPECT_EQ(motivos(2), "77- Transferência para desconto não permitida para a carteira\r\n");

    EXPECT_EQ(Erro([&] { BoletoTeste::LerRetorno(boleto, Retorno("00000000000000054321")); }),
              "Código da Empresa do arquivo inválido");
    EXPECT_EQ(boleto.Banco().TamanhoAgencia(), 5);
    boleto.Cedente().SetConta("7654321");
    EXPECT_EQ(Erro([&] { BoletoTeste::LerRetorno(boleto, Retorno()); }),
              "Agencia: 0101 \\ Conta: 1234567 do arquivo não correspondem aos dados do Cedente!");
    EXPECT_EQ(boleto.Banco().TamanhoAgencia(), 5);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
    boleto.NomeArqRetorno = "alfa.ret";
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "237"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "alfa.retnão é um arquivo de retorno do BANCO ALFA S.A.");
    EXPECT_EQ(boleto.Banco().TamanhoAgencia(), 5);
}

TEST_F(AlfaTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "AlfaTest.PrintedBoletoBarcodeScansBack", "Alfa");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
