// Caixa SICOB: the formatted nosso número and its digits, barcodes and printed fields, the code
// tables of each layout, CNAB 240 and CNAB 400 remittances and returns.

#include "payments/boleto/bancos/REVuBancoCaixaSICOB.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

std::string Z(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// Agency 0123, operation 870 and account code 00000123.
TREVuCedente& Preparar(TREVuBoleto& boleto) {
    TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobCaixaSicob, {"0123", "", "00000123", "6"});
    c.CodigoCedente = "87000000123";
    return c;
}

TREVuCaixaEconomicaSICOB& Layout(TREVuBoleto& boleto) {
    return static_cast<TREVuCaixaEconomicaSICOB&>(boleto.Banco().BancoClass());
}

std::vector<std::string> Itens(const TStringList& lista) { return {lista.begin(), lista.end()}; }

}  // namespace

// The three forms of the nosso número and their barcodes: "CR" digit 5, "SR" behind "82" with the
// remainder 10 giving 0, and the electronic "SR" of a convênio 870 in the second free-field form.
TEST(CaixaSICOBTest, NossoNumeroAndBarcodes) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        bool eletronica;
        const char* impresso;
        const char* barras9999;  // 0.01 due 2025-02-21
        const char* linha9999;
        const char* barras1000;  // 99,999,999.99 due 2025-02-22
        const char* linha1000;
    };
    const TCaso casos[] = {
        {"CR", "12345", false, "0000012345-5", "10499999900000000010000012345012387000000123",
         "10490.00001 12345.012384 70000.001233 9 99990000000001", "10491100099999999990000012345012387000000123",
         "10490.00001 12345.012384 70000.001233 1 10009999999999"},
        {"SR", "12345", false, "8200012345-0", "10498999900000000018200012345012387000000123",
         "10498.20002 12345.012384 70000.001233 8 99990000000001", "10499100099999999998200012345012387000000123",
         "10498.20002 12345.012384 70000.001233 9 10009999999999"},
        {"SR", "12345678901234", true, "812345678901234-2", "10493999900000000010012301238712345678901234",
         "10490.01231 01238.712341 56789.012343 3 99990000000001", "10494100099999999990012301238712345678901234",
         "10490.01231 01238.712341 56789.012343 4 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.impresso);
        TREVuBoleto boleto;
        TREVuCedente& cedente = Preparar(boleto);
        cedente.Convenio = "870000";
        if (c.eletronica) cedente.TipoCarteira = TREVuTipoCarteira::tctEletronica;
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {c.carteira, c.nossoNumero});
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0123.870.00000123-7");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, 21), "0.01", c.barras9999, c.linha9999);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, 22), "99999999.99", c.barras1000,
                                            c.linha1000);
    }

    TREVuBoleto boleto;
    TREVuCedente& cedente = Preparar(boleto);
    TREVuCaixaEconomicaSICOB& sicob = Layout(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"CR", "1"});
    EXPECT_EQ(sicob.CalcularDVCedente(t, true), "7");
    EXPECT_EQ(sicob.CalcularDVCedente(t, false), "6");
    EXPECT_EQ(sicob.CalcularDVAgenciaConta(true), "1");
    EXPECT_EQ(sicob.CalcularDVAgenciaConta(false), "0");
    // Fifteen digits only under "SR" with a convênio 870; without an electronic carteira only the
    // last eight are formatted.
    EXPECT_EQ(Erro([&] { t.SetNossoNumero("12345678901"); }), "Tamanho Máximo do Nosso Número é: 10");
    cedente.Convenio = "870123";
    TREVuTitulo& simples = BoletoTeste::NovoTitulo(boleto, {"SR", "123456789012345"});
    EXPECT_EQ(sicob.FormataNossoNumero(simples), "8289012345");
    EXPECT_EQ(sicob.FormataNossoNumero(BoletoTeste::NovoTitulo(boleto, {"CS", "77"})), "9000000077");
    EXPECT_EQ(sicob.FormataNossoNumero(BoletoTeste::NovoTitulo(boleto, {"sr", "77"})), "0000000077");
    EXPECT_EQ(Layout(boleto).OrientacoesBanco()[0].substr(Layout(boleto).OrientacoesBanco()[0].size() - 29),
              "\r\n     www.caixa.gov.br      ");
    sicob.SetSiteBanco("caixa.example");
    EXPECT_EQ(sicob.OrientacoesBanco().Count(), 1);
    EXPECT_NE(sicob.OrientacoesBanco()[0].find("7474\r\n     caixa.example      "), std::string::npos);
}

TEST(CaixaSICOBTest, CodeTables) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    struct TCaso {
        TREVuLayoutRemessa layout;
        int codigo;
        T tipo;
        const char* descricao;
    };
    const TCaso casos[] = {
        {TREVuLayoutRemessa::c240, 2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {TREVuLayoutRemessa::c400, 2, T::toRetornoBaixado, "02-Baixa Confirmada"},
        {TREVuLayoutRemessa::c240, 3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {TREVuLayoutRemessa::c400, 99, T::toRetornoRegistroRecusado, "99-Rejeição do Título"},
        {TREVuLayoutRemessa::c400, 21, T::toRetornoLiquidado, "21-Liquidação"},
        {TREVuLayoutRemessa::c240, 21, T::toTipoOcorrenciaNenhum, ""},
    };
    for (const auto& c : casos) {
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(b.TipoOcorrenciaToDescricao(c.tipo), c.descricao) << c.codigo;
    }
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoBaixadoPorDevolucao), "");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(1), T::toRemessaRegistrar);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(32), T::toRemessaCancelarDesconto);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 8), "08-Nosso número inválido.");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoInstrucaoRejeitada, 77), "77-Código da remessa inválido");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 2), "02-Casas Lotéricas.");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 20), "");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 11), "11-Custas de Edital");
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 0), "");
}

// Three titles: the first with interest, discount, protest and fine written out field by field;
// the third's segments are 7 to 9; the lot counts 11 records and the file 13.
TEST(CaixaSICOBTest, Cnab240Remittance) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"CR", "12345"});
    t.ValorMoraJuros = 0.5;
    t.ValorDesconto = Currency::Parse("5.00");
    t.DataDesconto = EncodeDate(2025, 4, 1);
    t.SetDataProtesto(EncodeDate(2025, 4, 20));
    t.PercentualMulta = 2.0;
    BoletoTeste::NovoTitulo(boleto, {"SR", "12345"});
    BoletoTeste::NovoTitulo(boleto, {"CR", "7"}).Sacado().Pessoa = TREVuPessoa::pJuridica;
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 13u);
    const std::string conta = "00123" "0" "000000000123" "6";
    EXPECT_EQ(linhas[0], Linha(240, {{1, "10400000"}, {18, "211222333000181" "0123" "87000000123" "7"},
                                     {53, conta + "1PADARIA SAO JOAO LTDA"}, {103, "CAIXA ECONOMICA FEDERAL"},
                                     {143, "114032025090807000007030" "00000"}, {192, "REMESSA-PRODUCAO"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "10400011R0100020 2011222333000181" "0123" "87000000123" "7"},
                                     {54, conta + "1PADARIA SAO JOAO LTDA"}, {184, "00000007" "14032025" + Z(8)}}));
    EXPECT_EQ(linhas[2], Linha(240, {{1, "1040001300001P 01" + conta + "0"}, {47, "00000123455" "1" "1" "2" "22" "NF-1"},
                                     {78, "10042025" "000000000015075" "00000" "0" "02" "N" "10032025" "1" "11042025" +
                                              Z(13) + "50" "1" "01042025" + Z(12) + "500" + Z(30) + "SN-1"},
                                     {221, "1" "10" "2" "000" "09"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "1040001300002Q 01" "1" "000012345678909" "JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234567" "SAO PAULO"},
                                     {152, "SP" "1" + Z(15)}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "1040001300003R 01"}, {66, "2" "11042025" + Z(12) + "200"}}));
    EXPECT_EQ(linhas[5].substr(8, 6) + linhas[5].substr(46, 11), "00004P" "82000123450");
    for (int i = 8; i <= 10; ++i) EXPECT_EQ(linhas[i].substr(8, 5), "0000" + std::to_string(i - 1));
    EXPECT_EQ(linhas[9].substr(17, 1) + linhas[9].substr(153, 1), "22") << "the payer's kind in both places";
    EXPECT_EQ(linhas[11], Linha(240, {{1, "10400015"}, {18, "000011" + Z(23)}, {70, Z(23)}}));
    EXPECT_EQ(linhas[12], Linha(240, {{1, "10499999"}, {18, "000001" "000013"}}));

    // A bank that pre-issues takes the bank's code and keeps the record 240 wide.
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoPreEmite;
    EXPECT_EQ(BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240)[2].substr(60, 2), "11");
}

// Two titles: the fines 3 (150.00 at 2%) and 2 (100.00 at 2.5, a half to even); a title with
// a protest keeps its own instruction, also after one without protest was written.
TEST(CaixaSICOBTest, Cnab400Remittance) {
    TREVuBoleto boleto;
    Preparar(boleto);
    BoletoTeste::NovoTitulo(boleto, {"CR", "12345", "150.00"}).PercentualMulta = 2.0;
    TREVuTitulo& protesto = BoletoTeste::NovoTitulo(boleto, {"CS", "77", "100.00"});
    protesto.PercentualMulta = 2.5;
    protesto.SetDataProtesto(EncodeDate(2025, 4, 25));
    protesto.ValorDesconto = Currency::Parse("1.00");
    protesto.DataDesconto = EncodeDate(2000, 1, 1);
    protesto.Sacado().Logradouro = " Rua das Flores ";
    for (int arquivo = 0; arquivo < 2; ++arquivo) {
        SCOPED_TRACE(arquivo);
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 4u);
        EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "0123870000001237"},
                                         {47, "PADARIA SAO JOAO LTDA"}, {77, "104C ECON FEDERAL"}, {95, "140325"},
                                         {390, "00007000001"}}));
        EXPECT_EQ(linhas[1],
                  Linha(400, {{1, "102112223330001810123870000001237"}, {36, "00SN-1"}, {63, "00000123455"},
                              {107, "1201NF-1"},
                              {121, "100425" "0000000015000" "104" "00000" "01" "N" "100325" "07" "00" + Z(13) +
                                        "000000" + Z(39) + "01" "00012345678909" "JOSE CONCEICAO"},
                              {275, "RUA DAS FLORES, 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"},
                              {350, "SP" "000000" "0000000003" "JOSE CONCEICAO"}, {390, "00" "00" "1" "000002"}}));
        EXPECT_EQ(linhas[2].substr(62, 11), Z(10) + " ");
        EXPECT_EQ(linhas[2].substr(106, 2), "11");
        EXPECT_EQ(linhas[2].substr(156, 4), "0000") << "no instruction left over from the first title";
        EXPECT_EQ(linhas[2].substr(173, 6), "777777");
        EXPECT_EQ(linhas[2].substr(274, 18), "RUA DAS FLORES, 10");
        EXPECT_EQ(linhas[2].substr(357, 10), "0000000002");
        EXPECT_EQ(linhas[2].substr(389, 11), "00" "15" "1" "000003");
        EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
    }
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).Instrucao1, "07");
    EXPECT_EQ(protesto.Instrucao1, "");
    boleto.Cedente().Convenio = "1234567";
    EXPECT_EQ(BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400)[1].substr(0, 1), "7");
}

TEST(CaixaSICOBTest, Cnab240Return) {
    const std::string arquivo = Linha(240, {{1, "10400000"}, {53, "00123" "0" "0000" "00000123" "06"},
                                            {73, "PADARIA SAO JOAO LTDA"}, {143, "2" "14032025"}, {158, "000031"}});
    const std::string lote = Linha(240, {{1, "10400011T01"}, {18, "2011222333000181"}, {200, "17032025"}});
    const auto t = [](const char* movimento, const char* motivo) {
        return Linha(240, {{1, "1040001300001T " + std::string(movimento)}, {47, "0000012345"}, {59, "NF-1"},
                           {74, "10042025" "000000000015075"}, {106, "SN-1"}, {199, "000000000000250"}, {214, motivo}});
    };
    const std::string u = Linha(240, {{1, "1040001300002U 06"}, {78, "000000000015075"}, {138, "14032025" "17032025"}});
    const std::string fimLote = Linha(240, {{1, "10400015"}});
    const std::string fim = Linha(240, {{1, "10499999"}});

    TREVuBoleto boleto;
    Preparar(boleto);
    BoletoTeste::LerRetorno(boleto, {arquivo, lote, t("06", "02"), u, t("03", "08"), u, fimLote, fim});
    EXPECT_EQ(boleto.NumeroArquivo, 31);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 14));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 17));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(Itens(pago.DescricaoMotivoRejeicaoComando), std::vector<std::string>{"02-Casas Lotéricas."});
    EXPECT_EQ(pago.NossoNumero(), "0000012345");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 17));
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(Itens(recusado.MotivoRejeicaoComando), std::vector<std::string>{"08"});
    EXPECT_EQ(Itens(recusado.DescricaoMotivoRejeicaoComando), std::vector<std::string>{"08-Nosso número inválido."});

    std::string remessa = arquivo;
    remessa[142] = '1';
    boleto.NomeArqRetorno = "r.ret ";
    const std::vector<std::string> outraConta = {
        Linha(240, {{1, "10400000"}, {53, "00123" "0" "0000" "00000999" "06"}, {143, "2" "14032025"}}), lote, fimLote,
        fim};
    struct TCaso {
        std::vector<std::string> linhas;
        const char* erro;
    };
    const TCaso casos[] = {
        {outraConta, "do arquivo não correspondem aos dados do Cedente!"},
        {{arquivo, lote, t("03", "0X"), u, fimLote, fim}, "Linha 3: "},
    };
    for (const auto& c : casos) {
        const std::string erro = Erro([&] { BoletoTeste::LerRetorno(boleto, c.linhas); });
        EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 2) << "the titles read before stay";
    }
    TStringList linhas;
    linhas.Add(remessa);
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().LerRetorno240(linhas); }),
              "r.ret não é um arquivo de retorno do Caixa Economica Federal");
}

TEST(CaixaSICOBTest, Cnab400Return) {
    const std::string header = Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "0123" "0" "00000123" "6"},
                                           {47, "PADARIA SAO JOAO LTDA"}, {77, "104"}, {95, "140325" "0000031"},
                                           {150, "0000123"}});
    const auto detalhe = [](const char* tipo, const char* carteira, const char* nosso, const char* ocorrencia,
                            const char* motivo) {
        return Linha(400, {{1, tipo}, {39, "SN-1"}, {63, nosso}, {87, motivo},
                           {107, std::string(carteira) + ocorrencia + "140325NF-1"}, {147, "100425" "0000000015075"},
                           {176, "170325" "0000250"}, {254, "0000000015075"}, {294, "170325"}});
    };
    const std::string fim = Linha(400, {{1, "9"}});
    TREVuBoleto boleto;
    Preparar(boleto);
    BoletoTeste::LerRetorno(boleto, {header, detalhe("1", "12", "0000012345", "21", "  "),
                                     detalhe("7", "12", "0000000777", "02", "09"), fim});
    EXPECT_EQ(boleto.NumeroArquivo, 31);
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "0000123");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(pago.NossoNumero(), "0000012345");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 17));
    TREVuTitulo& baixado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(baixado.OcorrenciaOriginal().Tipo, T::toRetornoBaixado);
    EXPECT_EQ(Itens(baixado.DescricaoMotivoRejeicaoComando), std::vector<std::string>{"09-Comandada Banco."});

    struct TCaso {
        std::vector<std::string> linhas;
        const char* erro;
    };
    const TCaso casos[] = {
        {{header, detalhe("1", "12", "00000123455", "21", "  "), fim}, "Tamanho Máximo do Nosso Número é: 10"},
        {{header, detalhe("1", "12", "0000012345", "03", "A1"), fim}, "Linha 2: "},
    };
    for (const auto& c : casos) {
        const std::string erro = Erro([&] { BoletoTeste::LerRetorno(boleto, c.linhas); });
        EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 2) << "the titles read before stay";
    }
}

TEST(CaixaSICOBTest, PrintedBarcodeScansBack) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"SR", "12345"});
    const std::string simbolos = BoletoTeste::BarrasDoPDF(boleto, "CaixaSICOBTest.PrintedBarcodeScansBack", "CaixaSICOB");
    EXPECT_NE(simbolos.find(boleto.Banco().MontarCodigoBarras(t)), std::string::npos) << simbolos;
}
