// Bic and Bradesco for Sicoob: their digits and barcodes, the CNAB 400 remittances, and the
// returns (Bic's through the base reader).

#include "payments/boleto/bancos/REVuBancoBic.h"
#include "payments/boleto/bancos/REVuBancoBradescoSICOOB.h"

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
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

void PrepararBic(TREVuBoleto& boleto) {
    TREVuCedente& c =
        BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBicBanco, {"1234", "0", "0098765", "4"});
    c.Modalidade = "123";
    c.CodigoCedente = "456";
    c.CodigoTransmissao = "0123456789";
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
}

void PrepararSicoob(TREVuBoleto& boleto) {
    TREVuCedente& c =
        BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBradescoSICOOB, {"1234", "5", "0098765", "4"});
    c.Convenio = "12";
    c.CodigoCedente = "7654321";
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
}

// A title of 2024 under convênio 12: full nosso número 24012 and the title's number.
TREVuTitulo& TituloSicoob(TREVuBoleto& boleto, const char* nossoNumero) {
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero});
    t.DataDocumento = EncodeDate(2024, 3, 10);
    return t;
}

void Ler(TREVuBoleto& boleto, const std::vector<std::string>& linhas) {
    std::istringstream texto(BoletoTeste::Retorno(linhas));
    boleto.LerRetorno(&texto);
}

}  // namespace

// Remainders 0 and 1 of both digits: the printed one gives "0" and "P", the file's "1" and "0".
TEST(BicTest, DigitsAndBarcodes) {
    struct TCaso {
        const char* nossoNumero;
        const char* impresso;
        const char* arquivo;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"0", "09/23456000000-P", "1", "23793104700000150751234092345600000000987650",
         "23791.23405 92345.600008 00009.876509 3 10470000015075"},
        {"5", "09/23456000005-0", "1", "23794104700000150751234092345600000500987650",
         "23791.23405 92345.600008 05009.876508 4 10470000015075"},
        {"6", "09/23456000006-9", "0", "23792104700000150751234092345600000600987650",
         "23791.23405 92345.600008 06009.876506 2 10470000015075"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        TREVuBoleto boleto;
        PrepararBic(boleto);
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"09", c.nossoNumero});
        EXPECT_EQ(static_cast<TREVuBancoBic&>(boleto.Banco().BancoClass()).CalcularDigitoVerificadorArquivo(t),
                  c.arquivo);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, c.barras, c.linha, c.impresso, "1234-0/0098765-4");
    }
    TREVuBoleto boleto;
    PrepararBic(boleto);
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoProtestado), "01");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "");
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoRegistroRecusado);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRegistroRecusado), "03");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 0), "00-Titulo pago com dinheiro");
}

// One title is four lines; a protest 10 days on writes 0700 and 10, "outras ocorrências" 9999.
TEST(BicTest, Cnab400Remittance) {
    TREVuBoleto boleto;
    PrepararBic(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"09", "5"});
    t.SetDataProtesto(EncodeDate(2025, 4, 20));
    t.PercentualMulta = 2.0;
    const auto linhas = LinhasCRLF(BoletoTeste::Remessa(boleto, 9));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA02COBRANCA"}, {27, "0123456789"}, {44, "123PADARIA SAO JOAO LTDA"},
                                     {77, "320BICBANCO"}, {95, "14032501600BPI0000009"}, {395, "000001"}}));
    const std::string inicio = "02011222333000181" "0123456789";
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" + inicio}, {63, "00000051"}, {108, "401SN-1"},
                          {121, "1004250000000015075" "32000900" "01N100325" "0700" + Z(13) + "000000" + Z(39) +
                                    "01000012345678909JOSE CONCEICAO"},
                          {276, "RUA DAS FLORES10"}, {316, "CENTRO"}, {328, "01234567SAO PAULO"},
                          {351, "SP2110425" "0000000000200"}, {392, "109000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" + inicio}, {63, "00000051"}, {108, "JOSE CONCEICAO"}, {150, Z(15)},
                                     {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));

    t.SetDataProtesto(TDateTime());
    t.OcorrenciaOriginal().Tipo = T::toRemessaOutrasOcorrencias;
    const std::string detalhe = LinhasCRLF(BoletoTeste::Remessa(boleto))[1];
    EXPECT_EQ(detalhe.substr(108, 2), "31");
    EXPECT_EQ(detalhe.substr(156, 4), "9999");
    EXPECT_EQ(detalhe.substr(391, 2), B(2));

    // Fields that would shift the record are refused by name.
    struct TCampo {
        std::function<void(TREVuTitulo&)> mudar;
        const char* campo;
    };
    const TCampo campos[] = {
        {[](TREVuTitulo& a) { a.REVuBoleto().Cedente().CodigoTransmissao = "01234567890"; }, "Código de transmissão"},
        {[](TREVuTitulo& a) { a.EspecieDoc = "DMI"; }, "Espécie do documento"},
        {[](TREVuTitulo& a) { a.SetCarteira("12"); }, "Carteira"},
    };
    for (const auto& c : campos) {
        TREVuBoleto outro;
        PrepararBic(outro);
        c.mudar(BoletoTeste::NovoTitulo(outro, {"09", "5"}));
        EXPECT_NE(Erro([&] { BoletoTeste::Remessa(outro); }).find(c.campo), std::string::npos) << c.campo;
    }
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(Erro([&] { BoletoTeste::Remessa(boleto); }), "CNAB 240 não implementado.");
}

// Bic's return goes through the base reader with Bic's occurrences and Nordeste's motives.
TEST(BicTest, Cnab400Return) {
    TREVuBoleto boleto;
    PrepararBic(boleto);
    Ler(boleto, {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000000456PADARIA SAO JOAO LTDA"},
                             {77, "237"}, {95, "140325"}}),
                 Linha(400, {{1, "10211222333000181"}, {26, "12340098765"}, {38, "SN-1"}, {71, "000005"},
                             {109, "99140325NF-1"}, {319, "08"}}),
                 Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "Nosso numero invalido");
}

// The full nosso número 24012000345 with its digit over 924012000345; the usual factor keeps
// four digits from 2025-02-22 on.
TEST(BradescoSICOOBTest, DigitsAndBarcodes) {
    TREVuBoleto boleto;
    PrepararSicoob(boleto);
    TREVuTitulo& t = TituloSicoob(boleto, "345");
    auto& layout = static_cast<TREVuBancoBradescoSICOOB&>(boleto.Banco().BancoClass());
    EXPECT_EQ(layout.MontarNossoNumeroCompleto(t), "24012000345");
    EXPECT_EQ(layout.MontarCampoNossoNumero(t), "240120003457");
    EXPECT_EQ(layout.MontarCampoNossoNumero(TituloSicoob(boleto, "13")), "24012000013P");
    BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, 22), "150.75",
                                        "23792100000000150751234092401200034500987650",
                                        "23791.23405 92401.200032 45009.876504 2 10000000015075");
    BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, 21), "0.01",
                                        "23797999900000000011234092401200034500987650",
                                        "23791.23405 92401.200032 45009.876504 7 99990000000001");
    boleto.Cedente().Convenio = "1234";
    EXPECT_NE(Erro([&] { boleto.Banco().MontarCodigoBarras(t); }).find("Convênio"), std::string::npos);

    TREVuBancoClass& b = boleto.Banco().BancoClass();
    EXPECT_EQ(b.CodOcorrenciaToTipo(29), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoOcorrenciasDoSacado), "02");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixadoViaArquivo, 0), "00 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixadoViaArquivo, 10), "10=Baixa comandada pelo cliente");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoBaixadoInstAgencia, 0), "00-Baixa Comandada");
}

// A three-line message adds a type 2 record of lines 2 and 3; one line adds none.
TEST(BradescoSICOOBTest, Cnab400Remittance) {
    TREVuBoleto boleto;
    PrepararSicoob(boleto);
    TREVuTitulo& t = TituloSicoob(boleto, "345");
    t.EspecieDoc = "OU";
    for (const char* m : {"Primeira", "Segunda", "Terceira"}) t.Mensagem.Add(m);
    const auto linhas = LinhasCRLF(BoletoTeste::Remessa(boleto, 9));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "0000000012345" "7654321" "PADARIA SAO JOAO LTDA"},
                                     {77, "756BANCOOB"}, {95, "140325"}, {109, "SX0000009"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" + Z(19) + "0000012345" "7654321" "SN-1"},
                          {63, Z(8) + "24012000345" "7" + Z(10) + "2N"}, {109, "01NF-1"},
                          {121, "1004250000000015075" + Z(8) + "99N100324" "0000" + Z(13) + "000000" + Z(39) +
                                    "0100012345678909JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10 CENTRO SAO PAULO SP"}, {315, "PRIMEIRA"}, {327, "01234567"},
                          {336, Z(14) + "01"}, {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2SEGUNDA"}, {82, "TERCEIRA"}, {367, "009" + Z(25) + "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));

    t.Mensagem.Clear();
    t.Mensagem.Add("Primeira");
    EXPECT_EQ(LinhasCRLF(BoletoTeste::Remessa(boleto)).size(), 3u);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(Erro([&] { BoletoTeste::Remessa(boleto); }), "CNAB 240 não implementado.");
}

TEST(BradescoSICOOBTest, Cnab400Return) {
    const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, "756"},
                                           {95, "140325"}, {101, "123450098765" "4"}});
    auto detalhe = [](const char* ocorrencia, const char* motivos, const char* confirmacao = " ") {
        return Linha(400, {{1, "10211222333000181"}, {38, "SN-1"}, {76, "000345"}, {108, std::string("9") + ocorrencia},
                           {111, "140325NF-1"}, {147, "100425"}, {153, "0000000015075"}, {254, "0000000015075"},
                           {295, confirmacao}, {296, "140325"}, {319, motivos}});
    };
    TREVuBoleto boleto;
    PrepararSicoob(boleto);
    Ler(boleto, {header, detalhe("06", "0015000000"), detalhe("03", "0000000000"), detalhe("19", "0000000000", "A"),
                 detalhe("10", "0000000000"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    struct TEsperado {
        T tipo;
        std::vector<std::string> codigos, textos;
    };
    const TEsperado esperados[] = {
        {T::toRetornoLiquidado, {"00", "15"}, {"00 - Outros Motivos", "15 - Outros Motivos"}},
        {T::toRetornoRegistroRecusado, {"00"}, {"Sem Motivo"}},
        {T::toRetornoRecebimentoInstrucaoProtestar, {"A"}, {"A - Aceito"}},
        {T::toRetornoBaixadoInstAgencia, {"00"}, {"00-Baixa Comandada"}},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, esperados[i].tipo);
        EXPECT_EQ(std::vector<std::string>(t.MotivoRejeicaoComando.begin(), t.MotivoRejeicaoComando.end()),
                  esperados[i].codigos);
        EXPECT_EQ(std::vector<std::string>(t.DescricaoMotivoRejeicaoComando.begin(),
                                           t.DescricaoMotivoRejeicaoComando.end()),
                  esperados[i].textos);
        EXPECT_EQ(t.NossoNumero(), "000345");
        EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 14));
    }
    EXPECT_EQ(boleto.Cedente().AgenciaDigito, "5");

    // Bradesco's own file, a single line and a letter in a motive stop the reading.
    std::string deBradesco = header;
    deBradesco.replace(76, 3, "237");
    struct TCaso {
        std::vector<std::string> linhas;
        const char* erro;
    };
    const TCaso casos[] = {
        {{deBradesco, detalhe("06", "0000000000"), Linha(400, {{1, "9"}})}, "não é um arquivo de retorno do Bradesco"},
        {{header}, "Linha 1: "},
        {{header, detalhe("06", "000X000000"), Linha(400, {{1, "9"}})}, "Linha 2: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        EXPECT_NE(Erro([&] { Ler(boleto, c.linhas); }).find(c.erro), std::string::npos);
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 4) << "the titles read before stay";
    }
}

TEST(BicBradescoSICOOBTest, PrintedBarcodesScanBack) {
    for (const bool bic : {true, false}) {
        SCOPED_TRACE(bic);
        TREVuBoleto boleto;
        if (bic) PrepararBic(boleto);
        else PrepararSicoob(boleto);
        TREVuTitulo& t = bic ? BoletoTeste::NovoTitulo(boleto, {"09", "5"}) : TituloSicoob(boleto, "345");
        const std::string nome = bic ? "Bic" : "BradescoSICOOB";
        const std::string simbolos =
            BoletoTeste::BarrasDoPDF(boleto, "BicBradescoSICOOBTest.PrintedBarcodesScanBack." + nome, nome);
        EXPECT_NE(simbolos.find(boleto.Banco().MontarCodigoBarras(t)), std::string::npos) << simbolos;
    }
}
