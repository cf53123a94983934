#include "payments/boleto/bancos/REVuBancoPine.h"

#include "payments/tests/BoletoTestImpressao.h"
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

// Pine's own layout and its titles through Bradesco share the beneficiary: agency 1234-5,
// account 123456-7, company code 000123456789, operation 1234567.
class PineTest : public ::testing::Test {
protected:
    void Preparar(TREVuTipoCobranca tipo) {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, tipo, {"1234", "5", "123456", "7"});
        c.CodigoCedente = "000123456789";
        c.Operacao = "1234567";
    }
    TREVuTitulo& Titulo(const std::string& carteira) {
        return BoletoTeste::NovoTitulo(boleto, {carteira, "123", "150.00"});
    }

    TREVuBoleto boleto;
};

// The same, for each of the two classes.
class PineClassesTest : public PineTest, public ::testing::WithParamInterface<TREVuTipoCobranca> {};

using BoletoTeste::z13;

}  // namespace

// Barcodes, digitable lines and printed fields of both classes, due on the last day of a factor
// cycle for a cent and on its first day for the largest amount.
TEST(PineBarcodeTest, BothClasses) {
    struct TCaso {
        TREVuTipoCobranca tipo;
        const char* carteira;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* nossoNumero;
        const char* cedente;
    };
    const TCaso casos[] = {
        {TREVuTipoCobranca::cobBancoPine, "112", 21, "0.01", "64398999900000000011234112123456700000001239",
         "64391.23412 12123.456704 00000.012393 8 99990000000001", "0000000123-9", "1234/000123456789"},
        {TREVuTipoCobranca::cobBancoPine, "112", 22, "99999999.99", "64399100099999999991234112123456700000001239",
         "64391.23412 12123.456704 00000.012393 9 10009999999999", "0000000123-9", "1234/000123456789"},
        {TREVuTipoCobranca::cobBancoPineBradesco, "09", 21, "0.01", "23793999900000000011234090000000012301234560",
         "23791.23405 90000.000019 23012.345601 3 99990000000001", "09/00000000123-9", "1234-5/123456-7"},
        {TREVuTipoCobranca::cobBancoPineBradesco, "09", 22, "99999999.99", "23794100099999999991234090000000012301234560",
         "23791.23405 90000.000019 23012.345601 4 10009999999999", "09/00000000123-9", "1234-5/123456-7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barras);
        TREVuBoleto boleto;
        BoletoTeste::PrepararBoleto(boleto, c.tipo, {"1234", "5", "123456", "7"}).CodigoCedente = "000123456789";
        boleto.Cedente().Operacao = "1234567";
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {c.carteira, "123"});
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), c.cedente);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// Pine's remittance: a title with a guarantor, a fine, a message and four NF-e (detail, message,
// type 5, two type 4 records, the second with two empty slots), then one with instruction 94,
// whose first message line moves into the detail.
TEST_F(PineTest, Cnab400Remittance) {
    Preparar(TREVuTipoCobranca::cobBancoPine);
    TREVuTitulo& t = Titulo("112");
    t.PercentualMulta = 2;
    t.CodigoMulta = TREVuCodigoMulta::cmPercentual;
    t.DataMulta = EncodeDate(2025, 4, 13);
    t.DataDesconto = EncodeDate(2025, 4, 1);  // no discount: no date either
    t.Mensagem.Add("Linha 1");
    t.Mensagem.Add("Linha 2");
    BoletoTeste::PreencherAvalista(t);
    BoletoTeste::AdicionarNFes(t, 4);
    TREVuTitulo& t94 = Titulo("112");
    t94.Instrucao1 = "94";
    t94.Mensagem.Add("Primeira linha");
    t94.Mensagem.Add("Segunda");
    t94.Mensagem.Add("Terceira");
    t94.EspecieDoc = "XYZ";
    t94.Sacado().UF = "SPA";
    t94.SetDataProtesto(EncodeDate(2025, 4, 15));

    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 9u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "000123456789"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "643" "BANCO PINE"}, {95, "140325"}, {395, "000001"}}));
    const auto detalhe = [&](const std::vector<BoletoTeste::TCampo>& proprios) {
        std::vector<BoletoTeste::TCampo> campos = {
            {1, "1" "02" "11222333000181" "000123456789"}, {38, "NF-1"}, {63, "00000001239"},
            {108, "D" "01" "SN-1"}, {121, "100425" "0000000015000" "643" "00000" "01" "N" "100325" "0000" + z13 + "000000" + z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
            {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"}, {392, "000"}};
        campos.insert(campos.end(), proprios.begin(), proprios.end());
        return Linha(400, campos);
    };
    EXPECT_EQ(linhas[1], detalhe({{90, "2" "0000000020000" "03"}, {352, "AVALISTA LTDA"}, {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "20" "LINHA 1"}, {72, "LINHA 2"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "5"}, {122, "02" "11444777000161" "AV. BRASIL 500 SALA 2"}, {178, "JARDINS"},
                                     {190, "01310100" "SAO PAULO"}, {213, "SP"}, {395, "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "4" + SlotNFe(1) + SlotNFe(2) + SlotNFe(3)}, {395, "000005"}}));
    EXPECT_EQ(linhas[5], Linha(400, {{1, "4" + SlotNFe(4) + SlotNFe(0) + SlotNFe(0)}, {395, "000006"}}));
    EXPECT_EQ(linhas[6], detalhe({{90, "0" + z13 + "00"}, {148, "XY"}, {157, "94"}, {350, "SP" "PRIMEIRA LINHA"},
                                  {392, "05"}, {395, "000007"}}));
    EXPECT_EQ(linhas[7], Linha(400, {{1, "20" "SEGUNDA"}, {72, "TERCEIRA"}, {395, "000008"}}));
    EXPECT_EQ(linhas[8], Linha(400, {{1, "9"}, {395, "000009"}}));
}

// Through Bradesco: bank 237 in the detail, Bradesco's nosso número field and issue code, no
// guarantor record; instruction 94 with one message line sends no message record.
TEST_F(PineTest, Cnab400RemittanceThroughBradesco) {
    Preparar(TREVuTipoCobranca::cobBancoPineBradesco);
    TREVuTitulo& t = Titulo("09");
    t.Instrucao2 = "94";
    t.Mensagem.Add("So esta linha");
    BoletoTeste::PreencherAvalista(t);
    t.PercentualMulta = 2;
    t.CodigoMulta = TREVuCodigoMulta::cmValorFixo;
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].substr(76, 18), "643BANCO PINE     ");
    BoletoTeste::ConferirCampos(linhas[1],
                                {{63, "00000000000" "0000000001239" "   "}, {90, "1" "0000000000200" "00"},
                                 {108, "4"}, {140, "237"}, {157, "0094"}, {352, CampoTexto("SO ESTA LINHA", 40)},
                                 {395, "000002"}},
                                "detail");
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {395, "000003"}}));
}

// Through Bradesco the check digit is Bradesco's, "P" for a remainder of 1 and "0" for 0: each goes
// into the remittance as the bank prints it, and the return of those titles, the digit after
// Bradesco's number, is read.
TEST_F(PineTest, BradescoDigitPOrZeroInTheRemittanceAndTheReturn) {
    Preparar(TREVuTipoCobranca::cobBancoPineBradesco);
    struct TCaso {
        const char* nosso;
        const char* digito;
    };
    const TCaso casos[] = {{"00000000002", "P"}, {"00000000007", "0"}, {"00000000123", "9"}};
    for (const TCaso& c : casos) {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"09", c.nosso, "150.00"});
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), std::string("09/") + c.nosso + "-" + c.digito);
    }
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 5u);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nosso);
        EXPECT_EQ(linhas[i + 1].substr(62, 27), std::string("00000000000" "0") + casos[i].nosso + casos[i].digito + "   ");
    }

    std::vector<std::string> retorno = {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "000123456789"},
                                                    {47, "PADARIA SAO JOAO LTDA"}, {77, "643"}, {95, "150325"}})};
    for (const TCaso& c : casos)
        retorno.push_back(Linha(400, {{1, "102" "11222333000181"}, {38, "NF-1"}, {63, "0000000123"}, {83, "009"},
                                      {95, std::string(c.nosso) + c.digito}, {108, "2" "06" "110425"}}));
    retorno.push_back(Linha(400, {{1, "9"}}));
    BoletoTeste::LerRetorno(boleto, retorno);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TCaso& c = casos[static_cast<std::size_t>(i)];
        SCOPED_TRACE(c.nosso);
        TREVuTitulo& lido = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(lido.Emissao().NossoNumeroCorrespondente, c.nosso);
        EXPECT_EQ(lido.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    }
}

// The return of bank 643, read by both classes: occurrences, reasons (letters read as none),
// species 99 as "OU", the amounts; the correspondent takes Bradesco's nosso número too.
TEST_P(PineClassesTest, Cnab400Return) {
    Preparar(GetParam());
    const auto header = [](const char* banco, const char* codigo) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, codigo}, {47, "PADARIA SAO JOAO LTDA"}, {77, banco},
                           {95, "150325"}, {109, "00042"}});
    };
    const auto detalhe = [](const char* ocorrencia, const char* especie, const char* motivos, const char* credito) {
        return Linha(400, {{1, "102" "11222333000181"}, {38, "NF-1"}, {63, "0000000123"}, {83, "009"},
                           {95, "00000098765"}, {108, "2"}, {109, ocorrencia}, {111, "110425" "SN-1"},
                           {147, "100425" "0000000015000"}, {174, especie}, {254, "0000000014990" "0000000000050"},
                           {378, motivos}, {386, credito}});
    };
    BoletoTeste::LerRetorno(boleto, {header("643", "000123456789"), detalhe("03", "99", "14AB0000", "00"),
                                     detalhe("06", "12", "", "110425"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "14\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(), "14-Registro em duplicidade\r\n");
    EXPECT_EQ(recusado.EspecieDoc, "OU");
    EXPECT_EQ(recusado.CaracTitulo, TREVuCaracTitulo::tcVinculada);
    EXPECT_EQ(recusado.DataCredito.Value(), 0);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(recusado.OcorrenciaOriginal().Tipo), "Entrada Rejeitada");
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.EspecieDoc, "DS");
    EXPECT_EQ(pago.SeuNumero, "SN-1      ");
    EXPECT_EQ(pago.ValorPago, Currency::Parse("149.90"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.40"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    if (GetParam() == TREVuTipoCobranca::cobBancoPineBradesco) {
        EXPECT_EQ(pago.NossoNumero(), "00000000123");
        EXPECT_EQ(pago.Emissao().NossoNumeroCorrespondente, "00000098765");
    } else {
        EXPECT_EQ(pago.NossoNumero(), "0000000123");
    }
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, 7), "07 - Outros Motivos");

    // Refusals leave the titles read before; both classes take only files of 643.
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("643", "999"), detalhe("06", "01", "", "00"), Linha(400, {{1, "9"}})});
              }),
              "Código da Empresa do arquivo inválido 999 c:000123456789");
    TStringList outro;
    outro.Add(header("237", "000123456789"));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret ";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.ret não é um arquivo de retorno do Banco Pine");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothClasses, PineClassesTest,
                         ::testing::Values(TREVuTipoCobranca::cobBancoPine, TREVuTipoCobranca::cobBancoPineBradesco));

// Each class's boleto printed by the standard template carries a barcode that scans back.
TEST_P(PineClassesTest, PrintedBoletoBarcodeScansBack) {
    Preparar(GetParam());
    TREVuTitulo& t = Titulo(GetParam() == TREVuTipoCobranca::cobBancoPine ? "112" : "09");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string nome = GetParam() == TREVuTipoCobranca::cobBancoPine ? "Pine" : "PineBradesco";
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "PineTest.PrintedBoletoBarcodeScansBack", nome);
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
