// Banese: the ASBACE key, barcodes and printed fields, code tables, CNAB 400 and CNAB 240
// remittances and returns.

#include "payments/boleto/bancos/REVuBancoBanese.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace banco_banese_teste {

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
}

// One title gives seven records, the counters of the batch starting afresh for the next file;
// a second title's segments carry 00002.
TEST(BaneseTest, Cnab240Remittance) {
    TREVuBoleto boleto;
    Preparar(boleto);
    boleto.Cedente().Convenio = "4455";
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"1", "12345678"});
    t.ValorMoraJuros = 0.5;
    t.PercentualMulta = 2.0;
    t.SetDataProtesto(EncodeDate(2025, 4, 20));
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    const std::string primeiro = BoletoTeste::Remessa(boleto, 5);
    const auto linhas = LinhasCRLF(primeiro);
    ASSERT_EQ(linhas.size(), 7u);
    const std::string conta = Z(16) + "4455" "00012" "0" "000012345678" "9";
    EXPECT_EQ(linhas[0], Linha(240, {{1, "04700000"}, {18, "211222333000181" + conta}, {73, "PADARIA SAO JOAO LTDA"},
                                     {103, "BANESE"}, {143, "114032025090807000005101" "00000"},
                                     {192, "    REMESSA-PRODUCAO"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "04700011R01  060 2011222333000181" + conta}, {83, "PADARIA SAO JOAO LTDA"},
                                     {184, "00000005" "14032025" + Z(8)}}));
    EXPECT_EQ(linhas[2],
              Linha(240, {{1, "0470001300001P 01" "00012" "0" "000012345678" "9"}, {38, Z(13) + "2345678" "11122NF-1"},
                          {78, "10042025" "000000000015075" "00000"},
                          {107, "02" "N" "10032025" "1" + Z(8) + Z(13) + "50" "0" + Z(8) + Z(45) + Z(21) + "SN-1" "1" "10"
                                    "2" "060" "09" + Z(10) + "1"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "0470001300001Q 01" "1" "000012345678909"}, {60, "JOSE CONCEICAO"},
                                     {96, "RUA DAS FLORES 10"}, {123, "CENTRO" "01234567"}, {143, "SAO PAULO" "SP" "0" + Z(15)},
                                     {210, "000" + Z(20)}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "0470001300001R 01" + Z(48) + "2" "11042025" + Z(12) + "200"}, {200, Z(29)},
                                     {231, "0"}}));
    EXPECT_EQ(linhas[5], Linha(240, {{1, "04700015"}, {18, "000005" "000001" "00000000000015075" + Z(69)}}));
    EXPECT_EQ(linhas[6], Linha(240, {{1, "04799999"}, {18, "000001" "000007" "000000"}}));
    EXPECT_EQ(BoletoTeste::Remessa(boleto, 5), primeiro) << "a second file starts its batch at 00001 again";

    BoletoTeste::NovoTitulo(boleto, {"1", "19"});
    const auto dois = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(dois.size(), 10u);
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(dois[i].substr(8, 5), "00002");
    EXPECT_EQ(dois[8].substr(17, 29), "000008" "000002" "00000000000030150");
    EXPECT_EQ(dois[9].substr(23, 6), "000010");
}

// Segments T, U and W: a liquidation with its channel, a rejection whose motives come from T
// and W, a seu número of zeros replaced by the nosso número.
TEST(BaneseTest, Cnab240Return) {
    const std::string arquivo = Linha(240, {{1, "04700000"}, {53, "00012" "0" "12345" "6"}, {73, "PADARIA SAO JOAO LTDA"},
                                            {143, "2"}, {158, "000031"}});
    const std::string lote =
        Linha(240, {{1, "04700011T01"}, {18, "2011222333000181"}, {192, "14032025" "17032025"}});
    const auto t = [](const char* movimento, const char* seuNumero, const char* codigo) {
        return Linha(240, {{1, "0470001300001T " + std::string(movimento)}, {40, "01000000012345678"}, {59, "NF-1"},
                           {74, "10042025" "000000000015075" "000" "00012"}, {106, seuNumero},
                           {149, "JOSE CONCEICAO"}, {199, "000000000000250"}, {214, codigo}});
    };
    const std::string u = Linha(240, {{1, "0470001300002U 06"}, {78, "000000000015075" "000000000014825"},
                                      {138, "14032025" "17032025"}});
    const std::string w = Linha(240, {{1, "0470001300003W 03"}, {29, "09"}});
    const std::string fimLote = Linha(240, {{1, "04700015"}});
    const std::string fim = Linha(240, {{1, "04799999"}});

    TREVuBoleto boleto;
    Preparar(boleto);
    boleto.Cedente().CodigoCedente = "123456";
    BoletoTeste::LerRetorno(boleto, {arquivo, lote, t("06", "SN-1", "0401"), u, t("03", "0000", "08"), u, w, fimLote, fim});
    EXPECT_EQ(boleto.NumeroArquivo, 31);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 14));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 17));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.CodigoLiquidacao, "04");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "Compensação Eletrônica");
    EXPECT_EQ(pago.Liquidacao.FormaPagto, "Dinheiro");
    EXPECT_EQ(pago.Liquidacao.Banco, 104);
    EXPECT_EQ(pago.NossoNumero(), "012345678");
    EXPECT_EQ(pago.ValorPago, Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("148.25"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.SeuNumero, "012345678");
    EXPECT_EQ(std::vector<std::string>(recusado.MotivoRejeicaoComando.begin(), recusado.MotivoRejeicaoComando.end()),
              (std::vector<std::string>{"8", "09"}));
    EXPECT_EQ(std::vector<std::string>(recusado.DescricaoMotivoRejeicaoComando.begin(),
                                       recusado.DescricaoMotivoRejeicaoComando.end()),
              (std::vector<std::string>{"NOSSO NUMERO INVALIDO", "NOSSO NUMERO DUPLICADO"}));

    std::string outroDocumento = lote;
    outroDocumento.replace(18, 15, "099888777000166");
    std::string letra = w;
    letra.replace(28, 2, "0X");
    struct TCaso {
        std::vector<std::string> linhas;
        const char* erro;
    };
    const TCaso casos[] = {
        {{arquivo, outroDocumento, fimLote, fim}, "do arquivo não corresponde aos dados do Cedente!"},
        {{arquivo, lote, t("03", "SN-1", "08"), u, letra, fimLote, fim}, "Linha 5: "},
    };
    for (const auto& c : casos) {
        const std::string erro = Erro([&] { BoletoTeste::LerRetorno(boleto, c.linhas); });
        EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 2) << "the titles read before stay";
    }
    TStringList outro;
    outro.Add(Linha(240, {{1, "10400000"}}));
    boleto.NomeArqRetorno = "r.ret ";
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().LerRetorno240(outro); }), "r.ret não é um arquivo de retorno do Banese");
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

}  // namespace banco_banese_teste
