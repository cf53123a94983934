// Citibank: the CNAB 240 remittance of segments P and Q against hand-built records, the file
// totals, the refused CNAB 400 remittance and a return read by the base reader.

#include "payments/boleto/bancos/REVuBancoCitiBank.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;

class CitiBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobCitiBank, {"01234", "", "1234567890", "1"})
            .CodigoCedente = "987654321";
    }
    TREVuTitulo& Titulo(const char* nossoNumero, const char* valor) {
        return BoletoTeste::NovoTitulo(
            boleto, {.carteira = "100", .nossoNumero = nossoNumero, .valor = valor, .seuNumero = ""});
    }
    std::vector<std::string> Gerar(int numero) { return LinhasCRLF(BoletoTeste::Remessa(boleto, numero)); }

    TREVuBoleto boleto;
};

}  // namespace

// Three titles: P and Q numbered 1 to 6, the batch trailer with 8 records, 3 titles and their
// total, the file trailer with 10; a second file of the same layout totals only its own title.
TEST_F(CitiBankTest, Cnab240RemittanceMatchesTheFieldTables) {
    TREVuTitulo& primeiro = Titulo("12345", "150.75");
    primeiro.SetDataProtesto(EncodeDate(2025, 4, 15));
    Titulo("12346", "100.00").EspecieDoc = "dmi";
    TREVuTitulo& terceiro = Titulo("12347", "201.50");
    terceiro.EspecieDoc = "NP";
    terceiro.Sacado().SacadoAvalista.CNPJCPF = "11222333000181";
    terceiro.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
    terceiro.Sacado().SacadoAvalista.NomeAvalista = "Avalista SA";
    terceiro.DataBaixa = EncodeDate(2025, 5, 10);
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoReemite;  // a bank issue of its own kind

    const auto linhas = Gerar(7);
    ASSERT_EQ(linhas.size(), 10u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    EXPECT_EQ(linhas[0], Linha(240, {{1, "74500000"}, {18, "211222333000181"}, {33, "987654321"}, {53, "00000"},
                                     {59, "001234567890"}, {73, "PADARIA SAO JOAO LTDA"}, {103, "CITIBANK"},
                                     {143, "114032025090807000007040"}, {167, "01600"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "74500011R01"}, {14, "030"}, {18, "2011222333000181"}, {34, "987654321"},
                                     {54, "00000"}, {60, "001234567890"}, {74, "PADARIA SAO JOAO LTDA"},
                                     {184, "0000000014032025"}, {200, "00000000"}}));
    const auto p = [](const char* seq, const char* nn, const char* valor, const char* especie, const char* protesto) {
        return Linha(240, {{1, std::string("74500013") + seq + "P 01"}, {18, "00000"}, {24, "001234567890"},
                           {38, nn}, {59, "1 11NF-1"}, {78, "10042025"}, {86, valor}, {101, "00000"},
                           {107, especie}, {109, "N10032025100000000"}, {127, std::string(15, '0')},
                           {142, "1" + std::string(53, '0')}, {196, "NF-1"}, {221, protesto}, {228, "090000000000"}});
    };
    EXPECT_EQ(linhas[2], p("00001", "000000123455", "000000000015075", "03", "1052"));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "7450001300002Q 011000012345678909JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES, 10"}, {114, "CENTRO"}, {129, "01234567SAO PAULO"},
                                     {152, "SP0000000000000000"}, {210, "000000000"}}));
    EXPECT_EQ(linhas[4].substr(0, 17), "7450001300003P 01");
    EXPECT_EQ(linhas[4].substr(106, 2), "03") << "dmi, without case";
    EXPECT_EQ(linhas[6], p("00005", "000000123471", "000000000020150", "99", "3001"));
    EXPECT_EQ(linhas[7].substr(153, 56), "2112223330001810AVALISTA SA" + std::string(29, ' '));
    EXPECT_EQ(linhas[8], Linha(240, {{1, "74500015"}, {18, "000008000003"}, {30, "00000000000045225"},
                                     {47, std::string(69, '0')}}));
    EXPECT_EQ(linhas[9], Linha(240, {{1, "74599999"}, {18, "000001000010000000"}}));

    // The same layout object writes the next file with its own total.
    boleto.ListadeBoletos().Clear();
    Titulo("12348", "10.00");
    const auto segundo = Gerar(8);
    ASSERT_EQ(segundo.size(), 6u);
    EXPECT_EQ(segundo[4], Linha(240, {{1, "74500015"}, {18, "000004000001"}, {30, "00000000000001000"},
                                      {47, std::string(69, '0')}}));
    EXPECT_EQ(segundo[5], Linha(240, {{1, "74599999"}, {18, "000001000006000000"}}));
}

// The nosso-número digit is 11 minus the remainder (10 gives 1), and 0 for remainders 0 and 1 (never "P" or
// "X"); the digit fills positions 38-49 with the 11 digits.
TEST_F(CitiBankTest, NossoNumeroDigit) {
    struct TCaso {
        const char* nossoNumero;
        const char* digito;
    };
    for (const TCaso& c : {TCaso{"00000012345", "5"}, TCaso{"12345678901", "0"}, TCaso{"00000000000", "0"},
                           TCaso{"00000000019", "1"}, TCaso{"00000000027", "2"}}) {
        SCOPED_TRACE(c.nossoNumero);
        TREVuTitulo& t = Titulo(c.nossoNumero, "1.00");
        EXPECT_EQ(boleto.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito);
    }
}

// A CNAB 400 remittance, whose details the layout does not write, is refused whole.
TEST_F(CitiBankTest, Cnab400RemittanceIsRefused) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    Titulo("12345", "150.75");
    std::ostringstream texto;
    EXPECT_THROW(boleto.GerarRemessaStream(1, texto), EREVuBoleto);
    EXPECT_TRUE(texto.str().empty());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

// The base reader takes Citibank's CNAB 240 return; with the base tables every occurrence reads
// as toRemessaRegistrar. A file of another bank is refused and the titles stay.
TEST_F(CitiBankTest, ReturnIsReadByTheBaseReader) {
    const std::vector<std::string> linhas = {
        Linha(240, {{1, "74500000"}, {18, "211222333000181"}, {73, "PADARIA SAO JOAO LTDA"}, {143, "214032025"},
                    {158, "000042"}}),
        Linha(240, {{1, "74500011T01"}}),
        Linha(240, {{1, "7450001300001T 06"}, {46, "00000012345"}, {58, "1"}, {59, "NF-1"}, {74, "10042025"},
                    {82, "000000000015075"}}),
        Linha(240, {{1, "7450001300002U 06"}, {78, "000000000015075"}, {138, "1504202516042025"}}),
        Linha(240, {{1, "74500015"}}),
        Linha(240, {{1, "74599999"}}),
    };
    std::istringstream arquivo(BoletoTeste::Retorno(linhas));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.NossoNumero(), "00000012345");
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(boleto.NumeroArquivo, 42);

    std::vector<std::string> outro = linhas;
    outro[0].replace(0, 3, "341");
    std::istringstream arquivoOutro(BoletoTeste::Retorno(outro));
    EXPECT_THROW(boleto.LerRetorno(&arquivoOutro), Exception);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}
