#include "payments/boleto/bancos/REVuBancoBradescoMoneyPlus.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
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
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

class MoneyPlusTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobMoneyPlus, {"0101", "5", "1234567", "8"});
        c.CodigoCedente = "12345";
    }
    TREVuBancoBradescoMoneyPlus& Layout() {
        return dynamic_cast<TREVuBancoBradescoMoneyPlus&>(boleto.Banco().BancoClass());
    }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "2", const std::string& valor = "150.00",
                        const std::string& n = "1") {
        return BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero, valor, "NF-" + n, "SN-" + n});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;
const std::string z15(15, '0');
const std::string pagador = "01" "00012345678909" "JOSE CONCEICAO";

}  // namespace

// Remainders 1 ("P"), 0 and 3 of the digit; the barcodes worked out by hand: factors 9999 and 1000,
// one cent and the largest amount.
TEST_F(MoneyPlusTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"2", 21, "0.01", "27491999900000000010101090000000000212345670",
             "27490.10100 90000.000001 02123.456705 1 99990000000001", "09/00000000002-P"},
            {"7", 22, "99999999.99", "27493100099999999990101090000000000712345670",
             "27490.10100 90000.000001 07123.456704 3 10009999999999", "09/00000000007-0"},
            {"12345", 22, "150.75", "27495100000000150750101090000001234512345670",
             "27490.10100 90000.001231 45123.456704 5 10000000015075", "09/00000012345-8"},
        },
        "0101 / 1234567-8");
}

// Header, a title with a fine, a guarantor, a two-line message and an NF-e (its detail 444 wide
// with the key, then the base's type 2 record), trailer.
TEST_F(MoneyPlusTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    t.PercentualMulta = 2;
    t.Mensagem.Add("Linha um");
    t.Mensagem.Add("Linha dois");
    BoletoTeste::PreencherAvalistaCuritiba(t);
    BoletoTeste::AdicionarNFes(t, 1);

    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    const auto linhas = LinhasCRLF(BoletoTeste::Remessa(boleto));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000000000000012345" "PADARIA SAO JOAO LTDA"},
                                     {77, "274" "MONEYPLUS"}, {95, "140325"}, {108, " MX" "0000007"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(444, {{1, "1" + std::string(19, '0') + "0" "009" "00101" "1234567" "8" "SN-1"},
                          {63, "000" "2" "0200" "00000000002" "P" "0000000000" "2" "N"}, {106, "2"},
                          {109, "01" "NF-1"}, {121, "100425" "0000000015000" "000" "00000" "02" "N" "100325" "0000"},
                          {161, z13 + "000000" + z13 + z13 + z13 + pagador}, {275, "RUA DAS FLORES 10"},
                          {327, "01234567" "2" "11444777000161" "AVALISTA LTDA"}, {395, "000002"},
                          {401, std::string(44, '1')}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" "LINHA DOIS"}, {322, std::string(38, '0')},
                                     {367, "009" "00101" "1234567" "8" "00000000002" "P" "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
}

// The file version 2: the bank's number at 63, blanks where version 84 writes the distribution and
// instructions, the older species table, the first message line in place of the guarantor, and
// Bradesco's type 7 guarantor record, 400 wide.
TEST_F(MoneyPlusTest, Cnab400FileVersion2WithTheGuarantorRecord) {
    Layout().SetLayoutVersaoArquivo(2);
    TREVuTitulo& t = Titulo();
    t.Mensagem.Add("Pagar até o vencimento");
    BoletoTeste::PreencherAvalistaCuritiba(t);
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" + std::string(19, '0') + "0" "009" "00101" "1234567" "8" "SN-1"},
                          {63, "274" "0" "0000" "00000000002" "P" "0000000000"}, {107, "01" "01" "NF-1"},
                          {121, "100425" "0000000015000" "000" "00000" "01" "N" "100325"},
                          {161, z13 + "000000" + z13 + z13 + z13 + pagador}, {275, "RUA DAS FLORES 10"},
                          {327, "01234567" "PAGAR ATE O VENCIMENTO"}, {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "7" "AV BRASIL 500 JARDIM"}, {47, "80000000" "CURITIBA"}, {75, "PR"},
                                     {367, "009" "00101" "1234567" "8" "00000000002" "P" "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
}

// The fields of the type 1 record that follow the title's data, one case each, and the file
// version 3's address record after a protest date.
TEST_F(MoneyPlusTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::size_t linhas;
        int registro;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"fixed fine over the amount", [](TREVuTitulo& t) {
             t.MultaValorFixo = true;
             t.PercentualMulta = 10;
             t.SetValorDocumento(Currency::Parse("500.00"));
         },
         3, 1, {{66, "2" "0200"}}},
        {"fixed fine without an amount", [](TREVuTitulo& t) {
             t.MultaValorFixo = true;
             t.PercentualMulta = 10;
             t.SetValorDocumento(Currency());
         },
         3, 1, {{66, "2" "0000"}}},
        {"discount date in 1999", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(1999, 12, 31); }, 3, 1,
         {{174, "000000"}}},
        {"discount date in 2000", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(2000, 1, 1); }, 3, 1,
         {{174, "010100"}}},
        {"species dm", [](TREVuTitulo& t) { t.EspecieDoc = "dm"; }, 3, 1, {{148, "02N"}}},
        {"species XX", [](TREVuTitulo& t) { t.EspecieDoc = "XX"; }, 3, 1, {{148, "  N"}}},
        {"species WT", [](TREVuTitulo& t) { t.EspecieDoc = "WT"; }, 3, 1, {{148, "26N"}}},
        {"sent by the bank", [](TREVuTitulo& t) { t.CarteiraEnvio = TREVuCarteiraEnvio::tceBanco; }, 3, 1,
         {{93, "1N"}}},
        {"bank issues", [this](TREVuTitulo&) { boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite; }, 3,
         1, {{71, "00000000000" "0"}}},
        {"version 3 with a protest date", [this](TREVuTitulo& t) {
             Layout().SetLayoutVersaoArquivo(3);
             t.SetDataProtesto(EncodeDate(2025, 4, 15));
             t.Mensagem.Add("Linha um");
         },
         4, 2, {{1, "2" "LINHA UM"}, {322, "10    " "CENTRO"}, {348, "SP" "SAO PAULO"}, {380, std::string(15, ' ') + "000003"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
        Layout().SetLayoutVersaoArquivo(84);
        TREVuTitulo& t = Titulo();
        c.preparar(t);
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), c.linhas);
        BoletoTeste::ConferirCampos(linhas[static_cast<std::size_t>(c.registro)], c.campos, "record");
    }
}

// Three titles: each its P, Q and R, numbered from the title's place in the list (the third 7, 8
// and 9); the third without its own number sends the document number, with a write-off after 10
// days and a protest date without days.
TEST_F(MoneyPlusTest, Cnab240RemittanceMatchesTheFieldTables) {
    Titulo();
    Titulo("7", "150.00", "2").PercentualMulta = 2;
    TREVuTitulo& t3 = Titulo("12345", "150.00", "3");
    t3.SeuNumero.clear();
    t3.DataBaixa = EncodeDate(2025, 4, 20);
    t3.SetDataProtesto(t3.Vencimento());

    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 13u);
    BoletoTeste::ConferirCampos(linhas[0], {{1, "27400000"}, {103, "MONEYPLUS"}, {158, "000007" "084" "06250"}},
                                "file header");
    BoletoTeste::ConferirCampos(linhas[1], {{1, "27400011R01  042"}}, "batch header");
    for (std::size_t i = 2; i < 11; ++i)
        EXPECT_EQ(linhas[i].substr(0, 14), "27400013" + std::string(i <= 10 ? "0000" : "000") + std::to_string(i - 1) +
                                               "PQR"[(i - 2) % 3])
            << i;
    BoletoTeste::ConferirCampos(linhas[7], {{66, "2" "11042025" "000000000000200"}}, "second R");
    EXPECT_EQ(linhas[8], Linha(240, {{1, "2740001300007P 01" "00101" "5" "000001234567" "8"},
                                     {38, "009" "00000" "00000012345" "8" "1" "1" "1" "2" "2" "NF-3"},
                                     {78, "10042025" "000000000015000" "00000" "0" "02" "N" "10032025" "3" "00000000" + z15 +
                                              "0" "00000000" + z15 + z15 + z15 + "NF-3"},
                                     {221, "3" "00" "1" "010" "09" "0000000000"}}));
    EXPECT_EQ(linhas[9], Linha(240, {{1, "2740001300008Q 01" "1" "000012345678909" "JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234567" "SAO PAULO"},
                                     {152, "SP" "0" + z15}, {210, "000"}}));
    EXPECT_EQ(linhas[10], Linha(240, {{1, "2740001300009R 01" "0" "00000000" + z15 + "0" "00000000" + z15 + "0" "00000000" + z15},
                                      {200, "00000000" "000" "00000" " " "000000000000" "  " "3"}}));
    EXPECT_EQ(linhas[11], Linha(240, {{1, "27400015"}, {18, "000011" "000000" + std::string(86, '0')}}));
    EXPECT_EQ(linhas[12], Linha(240, {{1, "27499999"}, {18, "000001" "000013" "000000"}}));
}

// Bradesco's occurrence, movement and motive codes in the bank's variant, with both fall-backs.
TEST_F(MoneyPlusTest, OccurrenceAndMotiveTables) {
    TREVuBanco& b = boleto.Banco();
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRegistroConfirmado), "02-Entrada Confirmada");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoTransferenciaCarteiraEntrada), "02-Entrada Confirmada");
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipo(66), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipo(32), T::toRetornoComandoRecusado);
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "01");
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), "19");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(26), T::toRetornoComandoRecusado);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "46");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoAlterarSacadorAvalista),
              "43-Confirmação da Alteração dos Dados do Sacador/Avalista");
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "07");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(22), T::toRemessaTransfCessaoCreditoIDProd10);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(10), T::toRemessaRegistrar);

    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoComandoRecusado, 48, "48-CEP Inválido"},
        {T::toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
        {T::toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {T::toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
        {T::toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {T::toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {T::toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {T::toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
        {T::toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
        {T::toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {T::toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {T::toRetornoTituloEmSer, 1, "01 - Outros Motivos"},
        // A longer code stays whole: cut to "10" it would name another motive.
        {T::toRetornoDebitoTarifas, 108, "108 - Outros Motivos"},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.codigo);
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto);
    }
}

// Both returns through the base readers: CNAB 400 with the agency at 24 and the account at 28, a
// settlement with motive "07"; CNAB 240 segments T and U. Another account is refused.
TEST_F(MoneyPlusTest, ReturnsThroughTheBaseReaders) {
    const auto detalhe = [](const char* ocorrencia, const char* motivos) {
        return Linha(400, {{1, "102" "11222333000181"}, {24, "0101" "1234567" "8" "SN-1"}, {71, "00000000002"},
                           {109, std::string(ocorrencia) + "150325" "NF-1"}, {147, "100425" "0000000015000"},
                           {254, "0000000014990"}, {319, motivos}});
    };
    const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000012345"}, {77, "274"},
                                           {95, "150325"}, {109, "00042"}});
    BoletoTeste::LerRetorno(boleto, {header, detalhe("06", "07"), detalhe("03", "0948"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Text(), "07\r\n");
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "07 - Outros Motivos\r\n");
    EXPECT_EQ(pago.NossoNumero(), "00000000002");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).DescricaoMotivoRejeicaoComando.Text(),
              "Nosso numero duplicado\r\nCEP invalido\r\n");

    boleto.Cedente().SetConta("7654321");
    EXPECT_EQ(Erro([&] { BoletoTeste::LerRetorno(boleto, {header, detalhe("06", "07"), Linha(400, {{1, "9"}})}); }),
              "Agencia: 0101 \\ Conta: 1234567 do arquivo não correspondem aos dados do Cedente!");
    boleto.Cedente().SetConta("1234567");
    boleto.Cedente().CodigoCedente = "54321";
    EXPECT_EQ(Erro([&] { BoletoTeste::LerRetorno(boleto, {header, detalhe("06", "07"), Linha(400, {{1, "9"}})}); }),
              "Código da Empresa do arquivo inválido");
    boleto.NomeArqRetorno = "mp.ret";
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "237"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    EXPECT_EQ(Erro([&] { Layout().LerRetorno400(outro); }), "mp.retnão é um arquivo de retorno do MONEYPLUS");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);

    BoletoTeste::LerRetorno(
        boleto, {Linha(240, {{1, "27400000"}, {18, "211222333000181"}, {73, "PADARIA SAO JOAO LTDA"}, {143, "2" "15032025"}}),
                 Linha(240, {{1, "27400011T01"}}),
                 Linha(240, {{1, "2740001300001T 06"}, {46, "00000000002"}, {58, "1NF-1"},
                             {74, "10042025" "000000000015000"}, {106, "SN-1"}, {214, "07"}}),
                 Linha(240, {{1, "2740001300002U 06"}, {78, "000000000014990"}, {138, "1503202517032025"}}),
                 Linha(240, {{1, "27400015"}}), Linha(240, {{1, "27499999"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Text(), "07 - Outros Motivos\r\n");
    EXPECT_EQ(t.NossoNumero(), "00000000002");
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 17));
}

TEST_F(MoneyPlusTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "MoneyPlusTest.PrintedBoletoBarcodeScansBack", "MoneyPlus");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}

// The default remittance name carries a seven-digit sequence.
TEST_F(MoneyPlusTest, RemittanceFileNameHasASevenDigitSequence) {
    const std::filesystem::path pasta =
        std::filesystem::path(QUELVAR_TEST_OUTPUT) / "MoneyPlusTest.RemittanceFileNameHasASevenDigitSequence";
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    boleto.DirArqRemessa = pasta.string();
    const std::string raiz = pasta.string() + "/cb" + FormatDateTime("ddmm", Date());
    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), raiz + "0000001.rem");
    WriteFileBytes(raiz + "0000001.rem", "x");
    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), raiz + "0000002.rem");
}
