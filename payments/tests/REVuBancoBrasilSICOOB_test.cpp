#include "payments/boleto/bancos/REVuBancoBrasilSICOOB.h"

#include "payments/tests/BoletoTestImpressao.h"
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

using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

class BrasilSicoobTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoDoBrasilSICOOB);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.TipoInscricao = TREVuPessoa::pJuridica;
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("98765");
        c.ContaDigito = "4";
        c.Convenio = "1234567";
        c.CodigoTransmissao = "7654321";
    }
    TREVuBancoBrasilSICOOB& Layout() { return dynamic_cast<TREVuBancoBrasilSICOOB&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira("17");
        t.SetNossoNumero(nossoNumero);
        t.SetVencimento(EncodeDate(2025, 4, 10));
        t.DataDocumento = EncodeDate(2025, 3, 10);
        t.DataProcessamento = EncodeDate(2025, 3, 11);
        t.SetValorDocumento(Currency::Parse("150.75"));
        t.NumeroDocumento = "NF-" + nossoNumero;
        t.SeuNumero = "SN-" + nossoNumero;
        t.Sacado().NomeSacado = "Joao";
        t.Sacado().CNPJCPF = "123.456.789-09";
        t.Sacado().Logradouro = "Rua A";
        t.Sacado().Numero = "10";
        t.Sacado().Bairro = "Centro";
        t.Sacado().CEP = "01234-567";
        t.Sacado().Cidade = "Santos";
        t.Sacado().UF = "SP";
        return t;
    }
    std::string Gerar() {
        std::ostringstream texto;
        boleto.GerarRemessaStream(7, texto);
        return texto.str();
    }

    TREVuBoleto boleto;
};

}  // namespace

// The convênio in ten digits before the seven of the number, printed under 001 without digit;
// the digit is the remainder itself, remainders 10 and 0 both "0".
TEST_F(BrasilSicoobTest, ConvenioNossoNumeroDigitAndPrintedFields) {
    EXPECT_EQ(boleto.Banco().Numero(), 1);
    EXPECT_EQ(boleto.Banco().NumeroCorrespondente(), 756);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 7);
    struct TCaso {
        const char* nossoNumero;
        const char* digito;  // remainder 1, 10 and 0
    };
    for (const TCaso& c : {TCaso{"0000001", "1"}, TCaso{"2", "0"}, TCaso{"7", "0"}}) {
        SCOPED_TRACE(c.nossoNumero);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.nossoNumero);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
    }
    TREVuTitulo& t = Titulo("0000001");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "00012345670000001");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234-5/00098765-4");
    boleto.Cedente().Convenio = "12345678901";
    try {
        boleto.Banco().MontarCampoNossoNumero(t);
        ADD_FAILURE() << "an 11-digit convênio made a nosso número";
    } catch (const EREVuBoleto& e) {
        EXPECT_NE(e.Message().find("Convênio"), std::string::npos) << e.Message();
    }
}

// Barcodes under 001 worked out by hand: "000000", the 17 digits and the carteira; factors 9999
// and 1000, one cent and the largest amount, a cent more refused.
TEST_F(BrasilSicoobTest, BarcodesUnder001) {
    struct TCaso {
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {21, "0.01", "00193999900000000010000000001234567000000117",
         "00190.00009 00001.234566 70000.001175 3 99990000000001"},
        {22, "99999999.99", "00194100099999999990000000001234567000000117",
         "00190.00009 00001.234566 70000.001175 4 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo("1");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// One header, P and Q per title numbered by the title's place (the third gets 00005 and 00006),
// one trailer counting 000008 with the list's total; the titles keep their species.
TEST_F(BrasilSicoobTest, Cnab240RemittanceOfThreeTitles) {
    TREVuTitulo& a = Titulo("1");
    a.PercentualMulta = 2;
    a.ValorMoraJuros = 1.5;
    TREVuTitulo& b = Titulo("2");
    b.ValorMoraJuros = 1.5;
    b.SetDataProtesto(EncodeDate(2025, 4, 15));
    b.Sacado().Complemento = "Fundos";
    TREVuTitulo& c = Titulo("3");
    c.EspecieDoc = "NP";
    c.ValorDesconto = Currency::Parse("5");
    c.DataDesconto = EncodeDate(2025, 4, 5);
    c.Sacado().Pessoa = TREVuPessoa::pJuridica;
    c.Sacado().CNPJCPF = "11.444.777/0001-61";
    c.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
    c.Sacado().SacadoAvalista.CNPJCPF = "11444777000161";
    c.Sacado().SacadoAvalista.NomeAvalista = "Avalista SA";

    const auto linhas = LinhasCRLF(Gerar());
    ASSERT_EQ(linhas.size(), 8u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    EXPECT_EQ(linhas[0], Linha(240, {{1, "75600001R0000000"}, {19, "1234765432100000987654"}, {71, "PADARIA SAO JOAO LTDA"},
                                     {181, "0000000714032025" "00000000000"}}));
    const std::string zeros15(15, '0');
    EXPECT_EQ(linhas[1],
              Linha(240, {{1, "0000000300001P 01"}, {41, "00012345670000001" "9" "02" "2"}, {63, PadLeft("SN-1", 15)},
                          {78, "10042025" "000000000015075" "000000" "N"}, {110, "11032025" "3" "000000000000200"},
                          {134, "000000000" "00000000" + zeros15}, {181, zeros15 + PadLeft("NF-1", 25) + "000"},
                          {224, "0000" "09" "0000000000" "0"}}));
    EXPECT_EQ(linhas[2], Linha(240, {{1, "0000000300002Q 01" "01" "00012345678909" "JOAO"},
                                     {74, PadLeft("RUA A, 10", 40) + PadLeft("CENTRO", 15) + "01234567" +
                                              PadLeft("SANTOS", 15) + "SP" + "01" + std::string(14, '0')}}));
    BoletoTeste::ConferirCampos(linhas[3], {{1, "0000000300003P 01"}, {118, "2000000000000150"}, {221, "105"}}, "P2");
    BoletoTeste::ConferirCampos(linhas[4], {{74, PadLeft("RUA A, 10, FUNDOS", 40)}}, "Q2");
    BoletoTeste::ConferirCampos(linhas[5],
                                {{1, "0000000300005P 01"}, {41, "00012345670000003" "9" "12"}, {118, "1" + zeros15},
                                 {143, "05042025" "000000000000500"}, {221, "000"}},
                                "P3");
    BoletoTeste::ConferirCampos(linhas[6],
                                {{1, "0000000300006Q 01" "02" "11444777000161"}, {154, "02" "11444777000161" "AVALISTA SA"}},
                                "Q3");
    EXPECT_EQ(linhas[7], Linha(240, {{1, "00000005"}, {18, "000008" "00000000000045225" "000000"}}));
    EXPECT_EQ(a.EspecieDoc, "DM") << "the title keeps its species";
    EXPECT_EQ(c.EspecieDoc, "NP");
}

// Fields that do not fit their positions are refused naming the field, and there is no CNAB 400.
TEST_F(BrasilSicoobTest, RefusedRemittances) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        const char* erro;
    };
    const TCaso casos[] = {
        {"species of three letters", [](TREVuTitulo& t) { t.EspecieDoc = "DMI"; }, "Espécie do documento"},
        {"CEP of nine digits", [](TREVuTitulo& t) { t.Sacado().CEP = "012345678"; }, "CEP do pagador"},
        {"CNAB 400", [this](TREVuTitulo&) { boleto.LayoutRemessa = TREVuLayoutRemessa::c400; }, "CNAB 400"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        boleto.ListadeBoletos().Clear();
        c.preparar(Titulo("1"));
        std::ostringstream texto;
        try {
            boleto.GerarRemessaStream(1, texto);
            ADD_FAILURE() << "the remittance was written";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.erro), std::string::npos) << e.Message();
        }
        EXPECT_TRUE(texto.str().empty());
    }
}

namespace {

std::string Cabecalho(const char* banco = "756") {
    return Linha(240, {{1, std::string(banco) + "00001R"}, {71, "PADARIA SAO JOAO LTDA"}, {143, "2"}, {158, "000042"},
                       {189, "15032025"}});
}

std::string SegmentoT(const char* ocorrencia, const char* motivos = "", const char* documento = "11222333000181") {
    return Linha(240, {{1, "00000003"}, {9, "00001T "}, {16, ocorrencia}, {38, "00012345670000001   "}, {58, "17"},
                       {60, "NF-1"}, {75, "10042025"}, {83, "000000000015075"}, {106, "SN-1"}, {134, "02"},
                       {136, documento}, {200, "000000000000250"}, {215, motivos}});
}

std::string SegmentoU() {
    return Linha(240, {{1, "00000003"}, {9, "00002U 06"}, {18, "000000000000100" + std::string(30, '0')},
                       {63, "000000000000012000000000015063000000000015063"}, {108, std::string(30, '0')},
                       {138, "1104202512042025"}});
}

std::string Retorno(const std::vector<std::string>& detalhes, const std::string& cabecalho = Cabecalho()) {
    std::string texto = cabecalho + "\r\n";
    for (const auto& d : detalhes) texto += d + "\r\n";
    return texto + Linha(240, {{1, "00000005"}}) + "\r\n";
}

}  // namespace

// Segments T and U under 756: the occurrence with its motives, IOF and the amount paid at the
// base's places of U; TamanhoMaximoNossoNum is 7 again after the read, and after a failing one.
TEST_F(BrasilSicoobTest, Cnab240ReturnUnder756) {
    std::istringstream arquivo(Retorno({SegmentoT("06", "01"), SegmentoU(), SegmentoT("03", "0863"), SegmentoU()}));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "01-Liquidação normal\r\n");
    EXPECT_EQ(pago.NossoNumero(), "00000012345670000001") << "the 20 positions of the field";
    EXPECT_EQ(pago.Carteira(), "17");
    EXPECT_EQ(pago.ValorMoraJuros, 1.0);
    EXPECT_EQ(pago.ValorIOF, Currency::Parse("0.12"));
    EXPECT_EQ(pago.ValorPago, Currency::Parse("150.63"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 12));
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoComandoRecusado);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(),
              "08 – Nosso número inválido\r\n63 – Entrada para o título já cadastrado\r\n");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 7);
    EXPECT_EQ(boleto.Banco().Numero(), 1);

    struct TCaso {
        const char* caso;
        std::string arquivo;
        const char* erro;
    };
    boleto.NomeArqRetorno = "bb.ret";
    const TCaso casos[] = {
        {"another beneficiary", Retorno({SegmentoT("06", "", "11444777000161"), SegmentoU()}), "11444777000161"},
        {"a file of 001", Retorno({SegmentoT("06"), SegmentoU()}, Cabecalho("001")),
         "bb.retnão é um arquivo de retorno do Banco do Brasil"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TStringList linhas;
        linhas.SetText(c.arquivo);
        try {
            Layout().LerRetorno240(linhas);
            ADD_FAILURE() << "the file was read";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.erro), std::string::npos) << e.Message();
        }
        EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 7);
        EXPECT_EQ(boleto.Banco().Numero(), 1);
    }

    // A file cut before its trailer gives no title: the former ones stay.
    std::string cortado = Retorno({SegmentoT("06"), SegmentoU()});
    cortado.erase(cortado.rfind("00000005"));
    std::istringstream semTrailer(cortado);
    EXPECT_THROW(boleto.LerRetorno(&semTrailer), EREVuBoleto);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(BrasilSicoobTest, OccurrenceTablesReadAndWriteDifferently) {
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipo(20), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(T::toRetornoDebitoEmConta), "20");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoDebitoEmConta), "20-Débito em Conta");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(T::toRetornoRegistroRecusado), "02");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoBaixado, 5), "");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, 14),
              "14 - Identificação da distribuição do bloqueto inválida");
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(31), T::toRemessaOutrasOcorrencias);
}

TEST_F(BrasilSicoobTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo("1");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "BrasilSicoobTest.PrintedBoletoBarcodeScansBack", "BrasilSicoob");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
