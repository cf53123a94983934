// Uniprime: digit and barcode, the tables of both layouts, the CNAB 400 remittance and return and
// the CNAB 240 return.

#include "payments/boleto/bancos/REVuBancoUniprime.h"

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
    BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobUniprime, {"1234", "0", "0098765", "4"}).CodigoCedente =
        "4567";
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
}

void Ler(TREVuBoleto& boleto, const std::vector<std::string>& linhas) {
    std::istringstream texto(BoletoTeste::Retorno(linhas));
    boleto.LerRetorno(&texto);
}

std::vector<std::string> Lista(const TStringList& l) { return {l.begin(), l.end()}; }

const std::string kHeader400 =
    Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567PADARIA SAO JOAO LTDA"}, {77, "099"},
                {95, "140325"}, {109, "00042"}});

}  // namespace

TEST(UniprimeTest, DigitsAndBarcodes) {
    struct TCaso {
        const char* nossoNumero;
        const char* impresso;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"2", "09/00000000002-P", "09994104700000150751234090000000000200987650",
         "09991.23409 90000.000001 02009.876505 4 10470000015075"},
        {"7", "09/00000000007-0", "09995104700000150751234090000000000700987650",
         "09991.23409 90000.000001 07009.876504 5 10470000015075"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        TREVuBoleto boleto;
        Preparar(boleto);
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"09", c.nossoNumero});
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, c.barras, c.linha, c.impresso, "1234-0/0098765-4");
    }
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"A", "2"});
    EXPECT_NE(Erro([&] { boleto.Banco().MontarCodigoBarras(t); }).find("Carteira"), std::string::npos);
}

// Code 15 and 24 mean different things by layout; unknown codes and types fall back alike.
TEST(UniprimeTest, CodeTablesByLayout) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    struct TCaso {
        TREVuLayoutRemessa layout;
        int codigo;
        T tipo;
    };
    const TCaso casos[] = {
        {TREVuLayoutRemessa::c240, 15, T::toRetornoBaixadoFrancoPagamento},
        {TREVuLayoutRemessa::c400, 15, T::toRetornoLiquidadoEmCartorio},
        {TREVuLayoutRemessa::c240, 24, T::toRetornoRetiradoDeCartorio},
        {TREVuLayoutRemessa::c400, 24, T::toRetornoEntradaRejeitaCEPIrregular},
        {TREVuLayoutRemessa::c240, 20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
        {TREVuLayoutRemessa::c400, 99, T::toRetornoOutrasOcorrencias},
    };
    for (const auto& c : casos) {
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    }
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "46");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(22), T::toRemessaTransfCessaoCreditoIDProd10);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 13), "13-Tarifa titulo pago no Uniprime");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 110), "110-Tarifa reg/pagto Uniprime");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, 1), "01 - Outros Motivos");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 0), "00 - Outros Motivos");
}

// Header, a title with two message lines and one without: 000001 to 000005.
TEST(UniprimeTest, Cnab400Remittance) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& a = BoletoTeste::NovoTitulo(boleto, {"09", "2"});
    a.PercentualMulta = 2.0;
    a.Mensagem.Add("Primeira");
    a.Mensagem.Add("Segunda");
    TREVuTitulo& b = BoletoTeste::NovoTitulo(boleto, {"09", "7"});
    b.SetDataProtesto(EncodeDate(2025, 4, 15));
    const auto linhas = LinhasCRLF(BoletoTeste::Remessa(boleto, 9));
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "00000000000000004567PADARIA SAO JOAO LTDA"},
                                     {77, "099UNIPRIME"}, {95, "140325"}, {109, "MX0000009"}, {395, "000001"}}));
    const std::string corpo = "1004250000000015075" "00000000" "01N100325";
    const std::string depois = Z(13) + "000000" + Z(39) + "0100012345678909JOSE CONCEICAO";
    EXPECT_EQ(linhas[1], Linha(400, {{1, "1"}, {21, "0009012340098765" "4" "SN-1"},
                                     {63, "0002" "0200" "00000000002" "P" + Z(10) + "2"}, {106, "2"},
                                     {109, "01NF-1"}, {121, corpo + "0000" + depois},
                                     {275, "RUA DAS FLORES 10 CENTRO SAO PAULO SP"}, {327, "01234567PRIMEIRA"},
                                     {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2SEGUNDA"}, {367, "009" "01234" "0098765" "4" "00000000002" "P" "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "1"}, {21, "0009012340098765" "4" "SN-1"},
                                     {63, "0000" "0000" "00000000007" "0" + Z(10) + "2"}, {106, "2"},
                                     {109, "01NF-1"}, {121, corpo + "0605" + depois},
                                     {275, "RUA DAS FLORES 10 CENTRO SAO PAULO SP"}, {327, "01234567"},
                                     {395, "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));

    b.SetDataProtesto(TDateTime());
    b.OcorrenciaOriginal().Tipo = T::toRemessaOutrasOcorrencias;
    EXPECT_EQ(LinhasCRLF(BoletoTeste::Remessa(boleto))[3].substr(156, 4), "9999");
    b.Instrucao1 = "1";
    b.Instrucao2 = "2";
    b.OcorrenciaOriginal().Tipo = T::toRemessaRegistrar;
    EXPECT_EQ(LinhasCRLF(BoletoTeste::Remessa(boleto))[3].substr(156, 4), "0102");

    // The bank numbers the title it issues: eleven zeros and digit 0.
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite;
    b.SetNossoNumero("");
    EXPECT_EQ(LinhasCRLF(BoletoTeste::Remessa(boleto))[3].substr(70, 12), Z(12));

    boleto.Cedente().ContaDigito = "45";
    EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto); }).find("Dígito da conta"), std::string::npos);
    boleto.Cedente().ContaDigito = "4";
    b.EspecieDoc = "DMI";
    EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto); }).find("Espécie do documento"), std::string::npos);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(Erro([&] { BoletoTeste::Remessa(boleto); }), "CNAB 240 não implementado.");
}

TEST(UniprimeTest, Cnab400Return) {
    auto detalhe = [](const char* ocorrencia, const char* confirmacao = " ") {
        return Linha(400, {{1, "10211222333000181"}, {22, "009" "01234" "0098765" "4" "SN-1"}, {71, "00000000002"},
                           {109, std::string(ocorrencia) + "140325NF-1"}, {153, "0000000015075"}, {295, confirmacao},
                           {319, "0000000000"}});
    };
    TREVuBoleto boleto;
    Preparar(boleto);
    Ler(boleto, {kHeader400, detalhe("19", "A"), detalhe("19", "B"), detalhe("06"), detalhe("28"),
                 Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    const std::vector<std::vector<std::string>> textos = {
        {"A - Aceito"}, {"D - Desprezado"}, {"00-Titulo pago com dinheiro"}, {"Sem Motivo"}};
    for (int i = 0; i < 4; ++i) {
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(Lista(t.DescricaoMotivoRejeicaoComando), textos[i]) << i;
        EXPECT_EQ(t.NossoNumero(), "00000000002");
        EXPECT_EQ(t.Carteira(), "09");
    }
    EXPECT_EQ(Lista(boleto.ListadeBoletos().Objects(1).MotivoRejeicaoComando), std::vector<std::string>{"B"});

    std::string outraEmpresa = kHeader400;
    outraEmpresa.replace(26, 20, "00000000000000009999");
    std::string letra = detalhe("28");
    letra.replace(320, 1, "X");
    struct TCaso {
        std::vector<std::string> linhas;
        const char* erro;
    };
    const TCaso casos[] = {
        {{outraEmpresa, detalhe("06"), Linha(400, {{1, "9"}})}, "Código da Empresa do arquivo inválido"},
        {{kHeader400, letra, Linha(400, {{1, "9"}})}, "Linha 2: "},
    };
    for (const auto& c : casos) {
        EXPECT_NE(Erro([&] { Ler(boleto, c.linhas); }).find(c.erro), std::string::npos) << c.erro;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 4);
    }
}

// Segments T and U; the nosso número of T stands at 38-48.
TEST(UniprimeTest, Cnab240Return) {
    const std::string header = Linha(240, {{1, "09900000"}, {18, "211222333000181CONV123"}, {73, "PADARIA SAO JOAO LTDA"},
                                           {143, "214032025"}, {158, "000042"}});
    const std::vector<std::string> linhas = {
        header,
        Linha(240, {{1, "09900011"}}),
        Linha(240, {{1, "0990001300001"}, {14, "T 06"}, {38, "00000000002"}, {58, "1NF-1"}, {74, "10042025"},
                    {82, "000000000015075"}, {106, "SN-1"}, {214, "15"}}),
        Linha(240, {{1, "0990001300002"}, {14, "U"}, {78, "000000000015075"}, {138, "1403202515032025"}}),
        Linha(240, {{1, "09900015"}}),
        Linha(240, {{1, "09999999"}}),
    };
    TREVuBoleto boleto;
    Preparar(boleto);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Ler(boleto, linhas);
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
        EXPECT_EQ(t.NossoNumero(), "00000000002");
        EXPECT_EQ(t.Carteira(), "01");
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
        EXPECT_EQ(Lista(t.MotivoRejeicaoComando), std::vector<std::string>{"15"});
        EXPECT_EQ(Lista(t.DescricaoMotivoRejeicaoComando), std::vector<std::string>{"15-Titulo pago com cheque"});
        EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.75"));
        EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 15));
        EXPECT_EQ(boleto.NumeroArquivo, 42);
    }
    std::vector<std::string> outro = linhas;
    outro[0].replace(18, 14, "99888777000166");
    EXPECT_EQ(Erro([&] { Ler(boleto, outro); }), "CNPJ\\CPF do arquivo inválido");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

TEST(UniprimeTest, PrintedBarcodeScansBack) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"09", "2"});
    const std::string simbolos = BoletoTeste::BarrasDoPDF(boleto, "UniprimeTest.PrintedBarcodeScansBack", "Uniprime");
    EXPECT_NE(simbolos.find(boleto.Banco().MontarCodigoBarras(t)), std::string::npos) << simbolos;
}
