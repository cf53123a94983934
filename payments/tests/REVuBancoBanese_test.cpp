// Banese: the ASBACE key, barcodes and printed fields, code tables, the CNAB 400 remittance and
// return.

#include "payments/boleto/bancos/REVuBancoBanese.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

std::string Z(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

void Preparar(TREVuBoleto& boleto) {
    BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBanese, {"12", "", "12345678", "9"});
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
}

TREVuBancoBanese& Layout(TREVuBoleto& boleto) { return static_cast<TREVuBancoBanese&>(boleto.Banco().BancoClass()); }

void Ler(TREVuBoleto& boleto, const std::vector<std::string>& linhas) {
    std::istringstream texto(BoletoTeste::Retorno(linhas));
    boleto.LerRetorno(&texto);
}

}  // namespace

// The key closes the barcode; nosso número 19 needs its first key digit raised from 9 to 0.
TEST(BaneseTest, KeysAndBarcodes) {
    struct TCaso {
        const char* nossoNumero;
        TDateTime vencimento;
        const char* valor;
        const char* impresso;
        const char* chave;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"12345678", EncodeDate(2025, 4, 10), "150.75", "123456782", "1212345678912345678204747",
         "04793104700000150751212345678912345678204747", "04791.21238 45678.912341 56782.047478 3 10470000015075"},
        {"19", EncodeDate(2025, 2, 21), "99999999.99", "000000195", "1212345678900000019504706",
         "04792999999999999991212345678900000019504706", "04791.21238 45678.900007 00195.047063 2 99999999999999"},
        {"19", EncodeDate(2025, 2, 22), "0.01", "000000195", "1212345678900000019504706",
         "04792100000000000011212345678900000019504706", "04791.21238 45678.900007 00195.047063 2 10000000000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barras);
        TREVuBoleto boleto;
        Preparar(boleto);
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"1", c.nossoNumero, c.valor, "NF-1", "SN-1", c.vencimento});
        EXPECT_EQ(Layout(boleto).ASBACE(), "      ");
        EXPECT_EQ(Layout(boleto).CalcularCampoASBACE(t), c.chave);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, c.barras, c.linha, c.impresso, "12/123456789");
        EXPECT_EQ(std::string(c.barras).substr(19), c.chave);
    }
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"1", "12345678"});
    boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(Layout(boleto).ASBACE(), "1212 3456 7891 2345 6782 0474 7");
    // Nine significant digits and the check digit do not fit the printed field.
    t.SetNossoNumero("987654321");
    EXPECT_NE(Erro([&] { boleto.Banco().MontarCampoNossoNumero(t); }).find("Nosso Número"), std::string::npos);
    t.SetNossoNumero("12345678");
    boleto.Cedente().SetAgencia("1A");
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), Exception);
}

TEST(BaneseTest, CodeTables) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), T::toRetornoOutrasOcorrencias);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), T::toRetornoOcorrenciasDoSacado);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixado, 3), "03 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixado, 15), "TITULO EXCLUIDO");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoEntradaRejeitadaCarne, 68), "DEBITO AUTOMATICO AGENDADO");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoProtestado, 1), "");
    EXPECT_EQ(TREVuBancoBanese::CodigoLiquidacao_Descricao(3), "Agências CAIXA");
    EXPECT_EQ(TREVuBancoBanese::CodigoLiquidacao_Descricao(9), "");
}

// Three titles: 000001 to 000005; a protest 10 days on writes P610, and a bank that pre-issues
// keeps the record 400 wide.
TEST(BaneseTest, Cnab400Remittance) {
    TREVuBoleto boleto;
    Preparar(boleto);
    BoletoTeste::NovoTitulo(boleto, {"1", "12345678"});
    BoletoTeste::NovoTitulo(boleto, {"1", "19"});
    BoletoTeste::NovoTitulo(boleto, {"1", "5"}).SetDataProtesto(EncodeDate(2025, 4, 20));
    const auto linhas = LinhasCRLF(BoletoTeste::Remessa(boleto, 9));
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "00012345678"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "047BANESE"}, {95, "140325"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "10211222333000181" "00012345678"}, {38, "SN-1"}, {63, "1234567820" + Z(10)},
                          {89, "0000" "0" + Z(14) + "101NF-1"},
                          {121, "100425" "000" "0000015075" "047" "00501" "01" "N" "100325" "0000" "9" + Z(12) +
                                    "000000" + Z(39) + "0100012345678909JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES10"}, {315, "CENTRO"}, {327, "01234567SAO PAULO"}, {350, "SP"},
                          {392, "000000002"}}));
    EXPECT_EQ(linhas[2].substr(62, 10), "0000001950");
    EXPECT_EQ(linhas[3].substr(156, 4), "P610");
    EXPECT_EQ(linhas[3].substr(394), "000004");
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));

    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoPreEmite;
    const std::string detalhe = LinhasCRLF(BoletoTeste::Remessa(boleto))[1];
    EXPECT_EQ(detalhe.substr(142, 7), "0000021");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(Erro([&] { BoletoTeste::Remessa(boleto); }), "CNAB 240 não implementado.");
}

TEST(BaneseTest, Cnab400Return) {
    const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "012345678"}, {47, "PADARIA SAO JOAO LTDA"},
                                           {77, "047"}, {95, "140325"}});
    auto detalhe = [](const char* documento, const char* motivos) {
        return Linha(400, {{1, std::string("102") + documento}, {38, "SN-1"}, {63, "12345678"}, {83, "03"},
                           {108, "106140325NF-1"}, {147, "100425"}, {156, "0000015075"}, {174, "21"},
                           {254, "0000000015075"}, {378, motivos}});
    };
    TREVuBoleto boleto;
    Preparar(boleto);
    Ler(boleto, {header, detalhe("11222333000181", "03000000"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(std::vector<std::string>(t.MotivoRejeicaoComando.begin(), t.MotivoRejeicaoComando.end()),
              (std::vector<std::string>{"03", "00", "00", "00"}));
    EXPECT_EQ(std::vector<std::string>(t.DescricaoMotivoRejeicaoComando.begin(), t.DescricaoMotivoRejeicaoComando.end()),
              std::vector<std::string>{"NO PROPRIO BANCO"});
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.NossoNumero(), "012345678");
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.75"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 14));
    EXPECT_EQ(t.CodigoLiquidacao, "03");

    std::string outraConta = header;
    outraConta.replace(26, 9, "099999999");
    struct TCaso {
        std::vector<std::string> linhas;
        const char* erro;
    };
    const TCaso casos[] = {
        {{header, detalhe("99888777000166", "00000000"), Linha(400, {{1, "9"}})}, "CNPJ\\CPF do arquivo inválido"},
        {{outraConta, detalhe("11222333000181", "00000000"), Linha(400, {{1, "9"}})},
         "Agencia\\Conta do arquivo inválido"},
        {{header, detalhe("11222333000181", "0X000000"), Linha(400, {{1, "9"}})}, "Linha 2: "},
    };
    for (const auto& c : casos) {
        EXPECT_NE(Erro([&] { Ler(boleto, c.linhas); }).find(c.erro), std::string::npos) << c.erro;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1) << "the titles read before stay";
    }
}

TEST(BaneseTest, PrintedBarcodeScansBack) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"1", "12345678"});
    const std::string simbolos = BoletoTeste::BarrasDoPDF(boleto, "BaneseTest.PrintedBarcodeScansBack", "Banese");
    EXPECT_NE(simbolos.find(boleto.Banco().MontarCodigoBarras(t)), std::string::npos) << simbolos;
}
