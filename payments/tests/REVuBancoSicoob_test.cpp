#include "payments/boleto/bancos/REVuBancoSicoob.h"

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

class SicoobTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoob, {"4327", "9", "12345", "6"});
        c.CodigoCedente = "229385";
        c.Modalidade = "01";
        c.Convenio = "229385";
    }
    TREVuBancoSicoob& Layout() { return dynamic_cast<TREVuBancoSicoob&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nossoNumero) {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero});
        t.Sacado().Complemento = "Sala 2";
        return t;
    }
    std::string Gerar(TREVuLayoutRemessa layout) {
        boleto.LayoutRemessa = layout;
        return BoletoTeste::Remessa(boleto);
    }

    TREVuBoleto boleto;
};

}  // namespace

// The digit of the bank's examples (sums 230 and 224), the first six digits in the -81 mode, and
// none in the 810 mode, where the carteiras 1 to 5 take 8 digits.
TEST_F(SicoobTest, NossoNumeroLengthAndDigitByCarteiraAndVersion) {
    struct TCaso {
        int versao;
        const char* carteira;
        const char* nossoNumero;
        int tamanho;
        const char* digito;
        const char* impresso;
    };
    const TCaso casos[] = {
        {81, "1", "3", 7, "1", "0000003-1"},
        {81, "3", "1", 7, "7", "0000001-7"},
        {81, "9", "123456789", 9, "9", "123456789-9"},
        {81, "", "1", 7, "7", "0000001-7"},
        {-81, "1", "1234567", 7, "4", "1234567-4"},
        {810, "1", "12345678", 8, "", "12345678"},
        {810, "9", "123456789", 9, "", "123456789"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("version ") + std::to_string(c.versao) + " carteira " + c.carteira);
        boleto.ListadeBoletos().Clear();
        boleto.Banco().SetLayoutVersaoArquivo(c.versao);
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), c.tamanho);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        EXPECT_THROW(t.SetNossoNumero(std::string(static_cast<std::size_t>(c.tamanho) + 1, '1')), EREVuBoleto);
    }
    boleto.Banco().SetLayoutVersaoArquivo(81);
    TREVuTitulo& t = Titulo("1", "3");
    boleto.Cedente().CodigoCedente = "22938X";
    try {
        Layout().CalcularDigitoVerificador(t);
        ADD_FAILURE() << "a code with a letter gave a digit";
    } catch (const EREVuBoleto& e) {
        EXPECT_NE(e.Message().find("Código do beneficiário"), std::string::npos) << e.Message();
    }
    boleto.Cedente().CodigoCedente = "1";
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "4327/-1");
    boleto.Cedente().CodigoCedente = "";
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "4327/-");
}

// Barcodes worked out by hand: carteira, agency and the carteira's tail in the free field, the
// factors 9999 and 1000 of 2025-02-21/22, one cent and the largest amount; a cent more is refused.
TEST_F(SicoobTest, BarcodesAndLinesOfEachCarteira) {
    struct TCaso {
        int versao;
        const char* carteira;
        const char* nossoNumero;
        int parcela;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {81, "1", "3", 0, 21, "0.01", "75697999900000000011432701022938500000031001",
         "75691.43279 01022.938508 00000.310011 7 99990000000001"},
        {81, "1", "3", 1, 22, "99999999.99", "75698100099999999991432701022938500000031001",
         "75691.43279 01022.938508 00000.310011 8 10009999999999"},
        {81, "3", "1", 2, 21, "0.01", "75695999900000000013432701022938500000017002",
         "75693.43275 01022.938508 00000.170027 5 99990000000001"},
        {81, "9", "123456789", 1, 22, "99999999.99", "75699100099999999999432700022938512345678901",
         "75699.43272 00022.938518 23456.789017 9 10009999999999"},
        {810, "1", "12345678", 1, 21, "0.01", "75691999900000000011432701022938512345678001",
         "75691.43279 01022.938516 23456.780016 1 99990000000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("carteira ") + c.carteira + " version " + std::to_string(c.versao) + " " + c.valor);
        boleto.ListadeBoletos().Clear();
        boleto.Banco().SetLayoutVersaoArquivo(c.versao);
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        t.SetParcela(c.parcela);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    boleto.Banco().SetLayoutVersaoArquivo(81);
    TREVuTitulo& t = Titulo("2", "1");
    try {
        boleto.Banco().MontarCodigoBarras(t);
        ADD_FAILURE() << "carteira 2 made a barcode";
    } catch (const EREVuBoleto&) {
        ADD_FAILURE() << "the wallet refusal is the layout's general error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\".");
    }
}

namespace {

// The two titles of the CNAB 240 file: carteira 1 with interest, fine and a message; carteira 9
// with a company payer and a protest in 5 days.
void DoisTitulos(const std::function<TREVuTitulo&(const std::string&, const std::string&)>& titulo) {
    TREVuTitulo& a = titulo("1", "3");
    a.ValorMoraJuros = 0.05;
    a.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    a.DataMoraJuros = EncodeDate(2025, 4, 11);
    a.PercentualMulta = 2;
    a.DataMulta = EncodeDate(2025, 4, 11);
    a.Mensagem.Add("Não receber após 30 dias");
    TREVuTitulo& b = titulo("9", "123456789");
    b.SetValorDocumento(Currency::Parse("99.25"));
    b.NumeroDocumento = "NF-2";
    b.SeuNumero = "SN-2";
    b.Sacado().CNPJCPF = "11.444.777/0001-61";
    b.Sacado().Complemento = "";
    b.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
    b.SetDiasDeProtesto(5);
}

}  // namespace

// Two titles: eight segments numbered 00001 to 00008, the batch trailer with 10 records and 2
// titles, the file trailer with 12; every record built by hand from the field tables.
TEST_F(SicoobTest, Cnab240RemittanceMatchesTheFieldTables) {
    DoisTitulos([this](const std::string& c, const std::string& n) -> TREVuTitulo& { return Titulo(c, n); });
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
    ASSERT_EQ(linhas.size(), 12u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    const std::string conta = "4327" "9" "000000012345" "6";
    EXPECT_EQ(linhas[0], Linha(240, {{1, "75600000"}, {18, "211222333000181229385"}, {53, "0" + conta + "0"},
                                     {73, "PADARIA SAO JOAO LTDA"}, {103, "SICOOB"}, {143, "114032025090807000007081"},
                                     {167, "00000"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "7560001" "1R01"}, {14, "040"}, {18, "2011222333000181"}, {54, "0" + conta},
                                     {74, "PADARIA SAO JOAO LTDA"}, {184, "000000071403202500000000"}}));
    const std::string zeros15(15, '0');
    EXPECT_EQ(linhas[2],
              Linha(240, {{1, "7560001300001P 010" + conta}, {38, "00000000310101" "4"}, {58, "10"}, {61, "22NF-1"},
                          {78, "10042025000000000015075" "00000"}, {107, "02N100320251" "11042025" "000000000000005"},
                          {142, "000000000" + zeros15 + zeros15 + zeros15}, {196, "SN-1"}, {221, "3000"},
                          {228, "090000000000"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "7560001300002Q 011000012345678909JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10 SALA 2"}, {114, "CENTRO"}, {129, "01234567SAO PAULO"},
                                     {152, "SP0" + zeros15}, {210, "000"}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "7560001300003R 01" "000000000" + zeros15 + "000000000" + zeros15},
                                     {66, "211042025000000000000200"}, {200, "0000000000000000"}, {217, "000000000000"},
                                     {231, "0"}}));
    EXPECT_EQ(linhas[5], Linha(240, {{1, "7560001300004S 013NAO RECEBER APOS 30 DIAS"}}));
    EXPECT_EQ(linhas[6],
              Linha(240, {{1, "7560001300005P 010" + conta}, {38, "12345678990101" "4"}, {58, "10"}, {61, "22NF-2"},
                          {78, "10042025000000000009925" "00000"}, {107, "02N100320250" "00000000" + zeros15},
                          {142, "000000000" + zeros15 + zeros15 + zeros15}, {196, "SN-2"}, {221, "1050"},
                          {228, "090000000000"}}));
    EXPECT_EQ(linhas[7].substr(0, 33), "7560001300006Q 012011444777000161");
    EXPECT_EQ(linhas[8].substr(0, 17), "7560001300007R 01");
    EXPECT_EQ(linhas[9], Linha(240, {{1, "7560001300008S 013"}}));
    EXPECT_EQ(linhas[10], Linha(240, {{1, "75600015"}, {18, "000010000002" "00000000000025000" + std::string(69, '0')}}));
    EXPECT_EQ(linhas[11], Linha(240, {{1, "75699999"}, {18, "000001000012000000"}}));
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).Sacado().Pessoa, TREVuPessoa::pJuridica) << "the payer follows its CNPJ";

    // A second file on the same layout numbers and totals its own title only.
    boleto.ListadeBoletos().Delete(0);
    const auto segunda = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
    ASSERT_EQ(segunda.size(), 8u);
    EXPECT_EQ(segunda[2].substr(0, 14), "7560001300001P");
    EXPECT_EQ(segunda[6].substr(17, 29), "000006000001" "00000000000009925");
    EXPECT_EQ(segunda[7].substr(17, 12), "000001000008");
}

// Segment P's fields by the title's data: a nosso número of zeros, interest without a kind, the
// issuer of each ResponEmissao (a pre-issued boleto keeps the record's width), a long message.
TEST_F(SicoobTest, Cnab240SegmentRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&, TREVuCedente&)> preparar;
        std::vector<BoletoTeste::TCampo> p;
        std::vector<BoletoTeste::TCampo> s;
    };
    const std::string m250 = std::string(200, 'A') + std::string(50, 'B');
    const TCaso casos[] = {
        {"nosso número of zeros", [](TREVuTitulo& t, TREVuCedente&) { t.SetNossoNumero("0"); },
         {{38, "0000000000"}}, {}},
        {"interest of an exempt kind",
         [](TREVuTitulo& t, TREVuCedente&) {
             t.ValorMoraJuros = 1.5;
             t.DataMoraJuros = EncodeDate(2025, 4, 11);
         },
         {{118, "011042025" + std::string(15, '0')}}, {}},
        {"monthly rate", [](TREVuTitulo& t, TREVuCedente&) {
             t.ValorMoraJuros = 1.5;
             t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
         },
         {{118, "200000000000000000000150"}}, {}},
        {"bank issues", [](TREVuTitulo&, TREVuCedente& c) { c.ResponEmissao = TREVuResponEmissao::tbBancoEmite; },
         {{61, "1"}}, {}},
        {"bank reissues", [](TREVuTitulo&, TREVuCedente& c) { c.ResponEmissao = TREVuResponEmissao::tbBancoReemite; },
         {{61, "3"}}, {}},
        {"pre-issued", [](TREVuTitulo&, TREVuCedente& c) { c.ResponEmissao = TREVuResponEmissao::tbBancoPreEmite; },
         {{61, "1"}}, {}},
        {"protest with no days", [](TREVuTitulo& t, TREVuCedente&) {
             t.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
         },
         {{221, "300"}}, {}},
        {"message of 250 characters", [&](TREVuTitulo& t, TREVuCedente&) { t.Mensagem.Add(m250); }, {},
         {{19, std::string(200, 'A')}, {219, std::string(22, ' ')}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
        TREVuTitulo& t = Titulo("1", "3");
        c.preparar(t, boleto.Cedente());
        const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
        ASSERT_EQ(linhas.size(), 8u);
        BoletoTeste::ConferirCampos(linhas[2], c.p, "segment P");
        BoletoTeste::ConferirCampos(linhas[5], c.s, "segment S");
    }
}

// Header, one detail and the base's trailer; a title without carteira is refused whole.
TEST_F(SicoobTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo("1", "3");
    t.ValorMoraJuros = 0.05;
    t.PercentualMulta = 2;
    t.EspecieDoc = "DMI";
    t.Mensagem.Add("  Não receber  ");
    t.Mensagem.Add("após 30 dias");
    boleto.Cedente().SetConta("1234567890");
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "43279000229385"}, {56, "PADARIA SAO JOAO LTDA"},
                                     {77, "756BANCOOBCED"}, {95, "1403250000007"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "10211222333000181" "4327" "9" "34567890" "6" "000000"}, {38, "SN-1"},
                          {63, "000000000031" "01" "00"}, {86, "000" "0" "00000" "0" "000000"},
                          {106, "201" "01" "NF-1"}, {121, "100425" "0000000015075" "756" "4327" "9"},
                          {148, "DM0100325" "0000" "000500" "020000" "2" "000000" "0000000000000" "9"},
                          {194, std::string(25, '0') + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {312, "CENTRO"}, {327, "01234567SAO PAULO"},
                          {350, "SPNAO RECEBERAPOS 30 DIAS"}, {392, "00"}, {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {395, "000003"}}));

    t.SetCarteira("");
    std::ostringstream texto;
    try {
        boleto.GerarRemessaStream(8, texto);
        ADD_FAILURE() << "a title without carteira was written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Carteira Inválida.\r\n");
    }
    EXPECT_TRUE(texto.str().empty());
}

namespace {

std::string Cabecalho240(const char* banco = "756", const char* conta = "000000012345", const char* digito = "6") {
    return Linha(240, {{1, std::string(banco) + "00000"}, {18, "211222333000181"}, {53, "04327"}, {58, "0"},
                       {59, conta}, {71, digito}, {73, "PADARIA SAO JOAO LTDA"}, {143, "215032025"}, {158, "000042"}});
}

std::string SegmentoT(const char* ocorrencia, const char* motivos = "") {
    return Linha(240, {{1, "7560001300001T "}, {16, ocorrencia}, {40, "00000031"}, {58, "1NF-1"}, {74, "10042025"},
                       {82, "000000000015075"}, {106, "SN-1"}, {133, "1"}, {138, "12345678909JOSE CONCEICAO"},
                       {199, "000000000000150"}, {214, motivos}});
}

std::string SegmentoU(const char* ocorrencia) {
    return Linha(240, {{1, "7560001300002U "}, {16, ocorrencia}, {18, "000000000000010" + std::string(60, '0')},
                       {78, "000000000015085000000000015085"}, {108, std::string(30, '0')}, {138, "1104202512042025"}});
}

std::string Retorno240(const std::vector<std::string>& detalhes, const std::string& cabecalho = Cabecalho240()) {
    std::vector<std::string> linhas = {cabecalho,
                                       Linha(240, {{1, "75600011T01"}, {18, "2011222333000181"}, {200, "16032025"}})};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Linha(240, {{1, "75600015"}}));
    linhas.push_back(Linha(240, {{1, "75699999"}}));
    return BoletoTeste::Retorno(linhas);
}

}  // namespace

// A liquidation (06) with its channel, a refused entry with two motives, and a W segment's motive.
TEST_F(SicoobTest, Cnab240ReturnGivesTitlesWithOccurrencesAndMotives) {
    std::istringstream arquivo(Retorno240({SegmentoT("06", "04"), SegmentoU("06"), SegmentoT("03", "0810"),
                                           SegmentoU("03"), Linha(240, {{1, "7560001300005W 03"}, {29, "48"}})}));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(pago.OcorrenciaOriginal().Tipo), "06-LIQUIDAÇÃO NORMAL");
    EXPECT_EQ(pago.CodigoLiquidacao, "04");
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "Compensação Eletrônica\r\n");
    EXPECT_EQ(pago.NossoNumero(), "0000003");
    EXPECT_EQ(pago.Carteira(), "1");
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorPago, Currency::Parse("150.85"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("1.50"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 12));
    EXPECT_EQ(pago.Sacado().CNPJCPF, "12345678909");
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 16));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "08\r\n10\r\n48\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(),
              "Nosso Número Inválido\r\nCarteira Inválida\r\nCEP Inválido\r\n");

    // With LerNossoNumeroCompleto the eight characters are the number, in the 810 mode of the read.
    boleto.LerNossoNumeroCompleto = true;
    std::istringstream completo(Retorno240({SegmentoT("06"), SegmentoU("06")}));
    boleto.LerRetorno(&completo);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "00000031");
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), 81);
}

// The user's version comes back after a read that fails, and a failing read keeps the former titles.
// The reader itself skips a U that comes before any T; the wrong bank and another beneficiary are refused.
TEST_F(SicoobTest, Cnab240ReturnRefusalsAndTheUsersVersion) {
    Titulo("1", "3");
    boleto.Banco().SetLayoutVersaoArquivo(-81);
    std::string estragado = SegmentoU("06");
    estragado.replace(77, 3, "1X5");
    std::istringstream arquivo(Retorno240({SegmentoT("06"), estragado}));
    EXPECT_THROW(boleto.LerRetorno(&arquivo), EREVuBoleto);
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), -81);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).SeuNumero, "SN-1");

    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TStringList linhas;
    linhas.SetText(Retorno240({SegmentoU("06"), SegmentoT("06"), SegmentoU("06")}));
    Layout().LerRetorno240(linhas);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).ValorPago, Currency::Parse("150.85"));
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), -81);

    struct TCaso {
        const char* caso;
        std::string cabecalho;
        const char* erro;
    };
    boleto.NomeArqRetorno = "cobranca.ret";
    boleto.Cedente().SetConta("0000123456");
    boleto.Cedente().ContaDigito = "7";
    const TCaso casos[] = {
        {"same account, other zeros", Cabecalho240("756", "000000123456", "7"), nullptr},
        {"other account digit", Cabecalho240("756", "000000123456", "8"),
         "Conta do arquivo 000000123456 inválida, config 0000001234567"},
        {"another bank", Cabecalho240("001", "000000123456", "7"), "cobranca.retnão é um arquivo de retorno do SICOOB"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        linhas.SetText(Retorno240({SegmentoT("02"), SegmentoU("02")}, c.cabecalho));
        if (!c.erro) {
            EXPECT_NO_THROW(Layout().LerRetorno240(linhas));
            continue;
        }
        try {
            Layout().LerRetorno240(linhas);
            ADD_FAILURE() << "the file was read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
}

// The CNAB 400 return: carteira "09" is carteira 9 with its 7 characters zero-filled to 9.
TEST_F(SicoobTest, Cnab400ReturnGivesTitles) {
    const std::vector<std::string> linhas = {
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {32, "229385"}, {47, "PADARIA SAO JOAO LTDA"}, {77, "756"},
                    {95, "1503250000042"}, {395, "000001"}}),
        Linha(400, {{1, "10211222333000181" "4327" "0" "00012345" "6"}, {38, "SN-1"}, {67, "00000031"}, {107, "0906120425NF-1"},
                    {147, "100425" "0000000015075"}, {176, "130425" "0000150"}, {254, "0000000015075"}}),
        Linha(400, {{1, "9"}}),
    };
    std::istringstream arquivo(BoletoTeste::Retorno(linhas));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(t.Carteira(), "9");
    EXPECT_EQ(t.NossoNumero(), "000000003");
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.75"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("1.50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 13));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), 81);
}

// The return codes that read alike and the codes and texts that go back.
TEST_F(SicoobTest, OccurrenceAndMotiveTables) {
    struct TCaso {
        int codigo;
        T tipo;
        const char* volta;
        const char* descricao;
    };
    const TCaso casos[] = {
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19", "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
        {21, T::toRetornoRecebimentoInstrucaoProtestar, "19", "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "02", "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
        {99, T::toRetornoRegistroRecusado, "03", "03-COMANDO RECUSADO"},
        {16, T::toRetornoOutrasOcorrencias, "02", "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(c.tipo), c.volta);
        EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    }
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(T::toRetornoDebitoEmConta), "20");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoDebitoEmConta), "20-DÉBITO EM CONTA");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(T::toRetornoBaixaTransferenciaParaDesconto), "07");
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoBaixaTransferenciaParaDesconto), "");
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(31), T::toRemessaOutrasOcorrencias);
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(7), T::toRemessaRegistrar);
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 100), "100 - Outros Motivos");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 205),
              "Valor Mínimo/Percentual Inválido");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 5), "Tarifa de Outras Instruções");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 5), "Compensação Convencional");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoVencimentoAlterado, 5), "");
}

// The printed boleto's barcode reads back as the layout's 44 digits.
TEST_F(SicoobTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo("1", "3");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "SicoobTest.PrintedBoletoBarcodeScansBack", "Sicoob");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
