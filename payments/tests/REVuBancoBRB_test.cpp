// BRB: the ASBACE key, barcodes and printed fields, the "DCB001" remittance and the return.

#include "payments/boleto/bancos/REVuBancoBRB.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace banco_brb_teste {

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

std::string Z(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

void Preparar(TREVuBoleto& boleto) {
    BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBRB, {"123", "0", "123456", "7"}).Modalidade = "2";
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
}

TREVuBancoBRB& Layout(TREVuBoleto& boleto) { return static_cast<TREVuBancoBRB&>(boleto.Banco().BancoClass()); }

}  // namespace

// Keys whose second digit needs the first raised (1 to 2, and 9 to 0), the last 25 digits of the
// barcode; a nosso número beyond 32 bits is still read.
TEST(BRBTest, KeysAndBarcodes) {
    struct TCaso {
        const char* nossoNumero;
        TDateTime vencimento;
        const char* valor;
        const char* chave;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"16", EncodeDate(2025, 2, 21), "0.01", "0001231234567200001607006",
         "07094999900000000010001231234567200001607006", "07090.00129 31234.567209 00016.070062 4 99990000000001"},
        {"3000000000", EncodeDate(2025, 2, 22), "99999999.99", "0001231234567230000007028",
         "07091100099999999990001231234567230000007028", "07090.00129 31234.567233 00000.070284 1 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        TREVuBoleto boleto;
        Preparar(boleto);
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"", c.nossoNumero});
        EXPECT_EQ(Layout(boleto).MontarChaveASBACE(t), c.chave);
        t.SetVencimento(c.vencimento);
        t.SetValorDocumento(Currency::Parse(c.valor));
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, c.barras, c.linha, std::string(c.chave).substr(13),
                                            "000-123.123.456-7");
        EXPECT_EQ(std::string(c.barras).substr(19), c.chave);
    }
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"", "16"});
    boleto.Cedente().SetConta("12A456");
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), Exception);
    boleto.Cedente().SetConta("123456");
    boleto.Cedente().Modalidade = " ";
    EXPECT_EQ(Erro([&] { boleto.Banco().MontarCodigoBarras(t); }), "Campo Modalidade não informado, impossivel continuar.");
    EXPECT_EQ(boleto.Banco().BancoClass().CodOcorrenciaToTipo(9), T::toRetornoLiquidado);
}

// Header of 39 characters, a detail whose protest moves the interest to the second pair, the
// base's trailer.
TEST(BRBTest, Remittance) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"", "16"});
    t.ValorMoraJuros = 0.5;
    t.PercentualMulta = 2.0;
    t.DataLimitePagto = EncodeDate(2025, 4, 20);
    t.SetDataProtesto(EncodeDate(2025, 4, 15));
    const auto linhas = LinhasCRLF(BoletoTeste::Remessa(boleto, 9));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], "DCB001" "075" "123" "123456" "7" "20250314" "090807" "000002");
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "01" "123" "123456" "7" "12345678909"}, {27, "JOSE CONCEICAO"},
                          {62, "RUA DAS FLORES, 10"}, {97, "SAO PAULO"}, {112, "SP" "01234567" "1" "SN-1"},
                          {136, "2" "10032025" "21" "00" "02" "070" "0050"},
                          {188, "10042025" "00000000015075" "200001607006" "50" "00000000000050" + Z(14) + "00" + Z(8) +
                                    Z(14) + "0905" "0100" "00200" "PADARIA SAO JOAO LTDA"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {395, "000003"}}));
    EXPECT_EQ(t.Instrucao1, "09");
    EXPECT_EQ(t.Instrucao2, "01");

    // A limit date on the due date takes the first pair when there is no interest.
    TREVuBoleto limite;
    Preparar(limite);
    TREVuTitulo& l = BoletoTeste::NovoTitulo(limite, {"", "16"});
    l.DataLimitePagto = l.Vencimento();
    l.Sacado().NomeSacado = "maria da conceição";
    EXPECT_EQ(LinhasCRLF(BoletoTeste::Remessa(limite))[1].substr(275, 8), "13000000");
    TStringList registros;
    limite.Banco().BancoClass().GerarRegistroTransacao400(l, registros);
    EXPECT_EQ(Copy(registros[0], 27, 18), "MARIA DA CONCEIÇÃO") << "the details upper-case accented letters too";
    // A modalidade other than 1 or 2 writes no nosso número; the barcode keeps the key.
    limite.Cedente().Modalidade = "3";
    EXPECT_EQ(LinhasCRLF(BoletoTeste::Remessa(limite))[1].substr(209, 12), Z(12));
}

TEST(BRBTest, Return) {
    const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "070"}, {95, "14032025"}});
    auto detalhe = [](const char* ocorrencia) {
        return Linha(400, {{1, "1"}, {71, "000000000016"}, {93, "SN-1"}, {109, std::string(ocorrencia) + "14032025"},
                           {129, "NF-1"}, {149, "10042025"}, {157, "0000000015075"}, {258, "0000000015075"},
                           {300, "15032025"}});
    };
    TREVuBoleto boleto;
    Preparar(boleto);
    std::istringstream texto(BoletoTeste::Retorno({header, detalhe("06"), Linha(400, {{1, "9"}})}));
    boleto.LerRetorno(&texto);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 14));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero(), "000000000016");
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.75"));
    EXPECT_EQ(t.DataBaixa, EncodeDate(2025, 3, 15));

    std::istringstream letra(BoletoTeste::Retorno({header, detalhe("0X"), Linha(400, {{1, "9"}})}));
    EXPECT_NE(Erro([&] { boleto.LerRetorno(&letra); }).find("Linha 2: "), std::string::npos);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1) << "the titles read before stay";
    TStringList outro;
    outro.Add("02REMESSA");
    boleto.NomeArqRetorno = "r.ret ";
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }), "r.ret não é um arquivo de retorno do BRB");
}

TEST(BRBTest, PrintedBarcodeScansBack) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"", "16"});
    const std::string simbolos = BoletoTeste::BarrasDoPDF(boleto, "BRBTest.PrintedBarcodeScansBack", "BRB");
    EXPECT_NE(simbolos.find(boleto.Banco().MontarCodigoBarras(t)), std::string::npos) << simbolos;
}

}  // namespace banco_brb_teste
