#include "payments/boleto/bancos/REVuBancoSicredi.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::TCampo;
using BoletoTeste::ConferirCampos;
using BoletoTeste::LinhasCRLF;
using BoletoTeste::Saida;
using BoletoTeste::Linha;
using BoletoTeste::Modulo10;

std::string NomeDoTeste() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// The beneficiary of the bank's worked example: cooperative 0100, posto 01, code 12345.
class SicrediTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobSicred);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("0100");
        c.AgenciaDigito = "01";
        c.SetConta("98765");
        c.ContaDigito = "4";
        c.CodigoCedente = "12345";
        c.Modalidade = "1";
    }
    TREVuBancoSicredi& Layout() { return dynamic_cast<TREVuBancoSicredi&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const char* nosso = "1", TDateTime documento = EncodeDate(2024, 6, 10)) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.DataDocumento = documento;
        t.SetNossoNumero(nosso);
        t.SetVencimento(EncodeDate(2025, 1, 15));
        t.SetValorDocumento(Currency::Parse("123.45"));
        return t;
    }
    std::string Gerar(int numero = 77) {
        std::ostringstream texto;
        boleto.GerarRemessaStream(numero, texto);
        return texto.str();
    }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(SicrediTest, IdentityOfTheBank) {
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    EXPECT_NE(dynamic_cast<TREVuBancoSicredi*>(&b), nullptr);
    EXPECT_EQ(b.Numero(), 748);
    EXPECT_EQ(b.Digito(), 10);
    EXPECT_EQ(b.Nome(), "Sicredi");
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 5);
    EXPECT_EQ(b.TamanhoConta(), 5);
    EXPECT_EQ(b.TamanhoCarteira(), 1);
    EXPECT_EQ(b.CodigosMoraAceitos(), "AB0123");
    EXPECT_EQ(b.CodigosGeracaoAceitos(), "023456789");
    EXPECT_EQ(b.LocalPagamento(), "Pagável preferencialmente nas cooperativas de crédito do Sicredi");
    // "1" is no generation byte of this bank; a six-digit sequence does not fit.
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    EXPECT_THROW(t.SetCodigoGeracao("1"), EREVuBoleto);
    EXPECT_THROW(t.SetNossoNumero("123456"), EREVuBoleto);
}

TEST_F(SicrediTest, NossoNumeroAndFreeField) {
    struct {
        const char* posto;
        TREVuResponEmissao emissao;
        const char* geracao;
        const char* modalidade;
        const char* agencia;
        const char* codigo;
        const char* nosso;
        const char* campoNosso;
        const char* campoLivre;
        const char* codigoCedente;
    } casos[] = {
        // The bank's worked example: digit input 0100011234524200001, sum 126, remainder 5.
        {"01", TREVuResponEmissao::tbCliEmite, "2", "1", "0100", "12345", "1", "24/200001-6",
         "1124200001601000112345108", "0100.01.12345"},
        // A letter in the posto makes it "00" everywhere.
        {"X", TREVuResponEmissao::tbCliEmite, "2", "1", "0100", "12345", "1", "24/200001-2",
         "1124200001201000012345101", "0100.00.12345"},
        // Issued by the bank with year and byte in the code: the document date does not count.
        {"01", TREVuResponEmissao::tbBancoEmite, "245", "1", "0100", "12345", "1", "24/500001-7",
         "1124500001701000112345108", "0100.01.12345"},
        {"01", TREVuResponEmissao::tbCliEmite, "2", "3", "0100", "12345", "1", "24/200001-6",
         "3124200001601000112345101", "0100.01.12345"},
        {"01", TREVuResponEmissao::tbCliEmite, "2", "  ", "0100", "12345", "1", "24/200001-6",
         "1124200001601000112345108", "0100.01.12345"},
        {"05", TREVuResponEmissao::tbCliEmite, "3", "3", "0716", "897", "12345", "25/312345-5",
         "3125312345507160500897104", "0716.05.00897"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campoNosso) + " posto " + c.posto + " modalidade '" + c.modalidade + "'");
        boleto.ListadeBoletos().Clear();
        TREVuCedente& ced = boleto.Cedente();
        ced.AgenciaDigito = c.posto;
        ced.ResponEmissao = c.emissao;
        ced.Modalidade = c.modalidade;
        ced.SetAgencia(c.agencia);
        ced.CodigoCedente = c.codigo;
        TREVuTitulo& t = Titulo(c.nosso, std::string(c.campoNosso).substr(0, 2) == "25" ? EncodeDate(2025, 1, 2)
                                                                                         : EncodeDate(2024, 6, 10));
        t.SetCodigoGeracao(c.geracao);
        EXPECT_EQ(Layout().MontarCampoNossoNumero(t), c.campoNosso);
        EXPECT_EQ(Layout().MontarCodigoBarras(t).substr(19), c.campoLivre);
        EXPECT_EQ(Layout().MontarCampoCodigoCedente(t), c.codigoCedente);
    }
}

TEST_F(SicrediTest, BankIssuedNumberStillToComePrintsNothingAndHasNoBarcode) {
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite;
    TREVuTitulo& t = Titulo("0");
    EXPECT_EQ(Layout().MontarCampoNossoNumero(t), "");
    // Without the nine digits the free field would be short: no barcode is made of it.
    EXPECT_THROW(Layout().MontarCodigoBarras(t), EREVuBoleto);
}

TEST_F(SicrediTest, BarcodesAndDigitableLinesDecodeBack) {
    struct {
        const char* posto;
        const char* modalidade;
        const char* agencia;
        const char* codigo;
        const char* geracao;
        const char* nosso;
        TDateTime documento, vencimento;
        const char* valor;
        const char* barras;
    } casos[] = {
        {"01", "1", "0100", "12345", "2", "1", EncodeDate(2024, 6, 10), EncodeDate(2025, 1, 15), "123.45",
         "74898996200000123451124200001601000112345108"},
        // General digit remainder 10: written 1.
        {"00", "1", "0100", "12345", "2", "1", EncodeDate(2024, 6, 10), EncodeDate(2025, 1, 15), "123.45",
         "74891996200000123451124200001201000012345101"},
        {"01", "3", "0100", "12345", "2", "1", EncodeDate(2024, 6, 10), EncodeDate(2025, 3, 1), "9999.99",
         "74891100700009999993124200001601000112345101"},
        // General digit remainder 0; the factor of 2026.
        {"05", "3", "0716", "897", "3", "12345", EncodeDate(2025, 1, 2), EncodeDate(2026, 12, 31), "0.01",
         "74891167700000000013125312345507160500897104"},
        // The factor starts again at 1000 on 2025-02-22.
        {"12", "1", "2207", "54321", "2", "99999", EncodeDate(2023, 5, 5), EncodeDate(2025, 2, 22), "1500.75",
         "74891100000001500751123299999222071254321100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barras);
        boleto.ListadeBoletos().Clear();
        TREVuCedente& ced = boleto.Cedente();
        ced.AgenciaDigito = c.posto;
        ced.Modalidade = c.modalidade;
        ced.SetAgencia(c.agencia);
        ced.CodigoCedente = c.codigo;
        TREVuTitulo& t = Titulo(c.nosso, c.documento);
        t.SetCodigoGeracao(c.geracao);
        t.SetVencimento(c.vencimento);
        t.SetValorDocumento(Currency::Parse(c.valor));
        const std::string barras = Layout().MontarCodigoBarras(t);
        ASSERT_EQ(barras, c.barras);
        const std::string linha = Layout().MontarLinhaDigitavel(barras, &t);
        ASSERT_EQ(linha.size(), 54u);
        const std::string d = OnlyNumber(linha);
        ASSERT_EQ(d.size(), 47u);
        // Each field carries its modulo-10 digit, and the fields give the barcode back.
        EXPECT_EQ(Modulo10(d.substr(0, 9)), d[9] - '0');
        EXPECT_EQ(Modulo10(d.substr(10, 10)), d[20] - '0');
        EXPECT_EQ(Modulo10(d.substr(21, 10)), d[31] - '0');
        EXPECT_EQ(d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) +
                      d.substr(21, 10),
                  barras);
    }
}

TEST_F(SicrediTest, RemittanceFileNames) {
    const std::string pasta = Saida(NomeDoTeste());
    for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove_all(e.path());
    boleto.DirArqRemessa = pasta;
    boleto.Relogio = [] { return EncodeDate(2025, 10, 5); };
    const std::string base = IncludeTrailingPathDelimiter(pasta) + "12345O05";
    // Each name is taken in turn: a folder of that name counts as taken too.
    const char* const esperados[] = {".crm", ".rm1", ".rm2"};
    for (const char* ext : esperados) {
        const std::string nome = Layout().CalcularNomeArquivoRemessa();
        EXPECT_EQ(nome, base + ext);
        if (std::string(ext) == ".rm1") std::filesystem::create_directory(nome);
        else WriteFileBytes(nome, "x");
    }
    for (int n = 3; n <= 9; ++n) WriteFileBytes(base + ".rm" + std::to_string(n), "x");
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(), base + ".m10");
    for (int n = 10; n <= 99; ++n) WriteFileBytes(base + ".m" + std::to_string(n), "x");
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(), base + ".100");

    struct {
        const char* codigo;
        TDateTime hoje;
        const char* nome;
    } casos[] = {{"1234567", EncodeDate(2025, 12, 31), "12345D31.crm"},
                 {"77", EncodeDate(2025, 1, 9), "000771" "09.crm"},
                 {"12", EncodeDate(2025, 11, 1), "00012N01.crm"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto.Cedente().CodigoCedente = c.codigo;
        const TDateTime hoje = c.hoje;
        boleto.Relogio = [hoje] { return hoje; };
        EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(), IncludeTrailingPathDelimiter(pasta) + c.nome);
    }
    boleto.NomeArqRemessa = "fixo.rem";
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(), IncludeTrailingPathDelimiter(pasta) + "fixo.rem");
}

TEST_F(SicrediTest, DiscountCodesDatesAndFinePercentage) {
    struct {
        TREVuLayoutRemessa layout;
        TREVuTipoDesconto tipo;
        const char* codigo;
    } codigos[] = {
        {TREVuLayoutRemessa::c400, TREVuTipoDesconto::tdNaoConcederDesconto, "A"},
        {TREVuLayoutRemessa::c400, TREVuTipoDesconto::tdValorFixoAteDataInformada, "A"},
        {TREVuLayoutRemessa::c400, TREVuTipoDesconto::tdPercentualAteDataInformada, "B"},
        {TREVuLayoutRemessa::c400, TREVuTipoDesconto::tdPercentualSobreValorNominalDiaUtil, "B"},
        {TREVuLayoutRemessa::c240, TREVuTipoDesconto::tdNaoConcederDesconto, "0"},
        {TREVuLayoutRemessa::c240, TREVuTipoDesconto::tdPercentualAteDataInformada, "2"},
    };
    for (const auto& c : codigos) {
        SCOPED_TRACE(c.codigo);
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Layout().TipoDescontoToString(c.tipo), c.codigo);
    }

    struct {
        TREVuTipoDesconto tipo;
        const char* valor;
        bool comData;
        const char* esperado;
    } datas[] = {
        {TREVuTipoDesconto::tdValorFixoAteDataInformada, "5", true, "10012025"},
        {TREVuTipoDesconto::tdPercentualAteDataInformada, "5", true, "10012025"},
        {TREVuTipoDesconto::tdValorAntecipacaoDiaCorrido, "5", true, "00000000"},
        {TREVuTipoDesconto::tdValorFixoAteDataInformada, "0", true, "00000000"},
        {TREVuTipoDesconto::tdValorFixoAteDataInformada, "5", false, "00000000"},
    };
    TREVuTitulo& t = Titulo();
    for (const auto& c : datas) {
        SCOPED_TRACE(std::string(c.valor) + " " + c.esperado);
        t.TipoDesconto = c.tipo;
        t.ValorDesconto = Currency::Parse(c.valor);
        t.DataDesconto = c.comData ? EncodeDate(2025, 1, 10) : TDateTime();
        EXPECT_EQ(Layout().DefineDataDesconto(t, "ddmmyyyy"), c.esperado);
    }

    struct {
        bool fixa;
        double multa;
        const char* valor;
        double percentual;
    } multas[] = {{false, 2.5, "100", 2.5}, {true, 2.0, "100", 2.0}, {true, 3.0, "200", 1.5}, {true, 2.0, "0", 0}};
    for (const auto& c : multas) {
        SCOPED_TRACE(c.valor);
        t.MultaValorFixo = c.fixa;
        t.PercentualMulta = c.multa;
        t.SetValorDocumento(Currency::Parse(c.valor));
        EXPECT_DOUBLE_EQ(Layout().CalcularPercentualMulta(t), c.percentual);
    }
}

namespace {

// A title with every record of the CNAB 400 layout: messages, six informative lines, a
// guarantor, a second discount and (with the beneficiary's PIX key) the PIX record.
TREVuTitulo& TituloCompleto(TREVuBoleto& boleto) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.DataDocumento = EncodeDate(2024, 6, 10);
    t.SetNossoNumero("1");
    t.SetVencimento(EncodeDate(2025, 1, 15));
    t.SetValorDocumento(Currency::Parse("123.45"));
    t.SeuNumero = "sn-1";
    t.NumeroDocumento = "DOC-9";
    t.Aceite = TREVuAceiteTitulo::atSim;
    t.SetCodigoMora("1");
    t.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    t.ValorMoraJuros = 0.05;
    t.SetDataProtesto(EncodeDate(2025, 1, 18));
    t.SetDataNegativacao(EncodeDate(2025, 1, 17));
    t.PercentualMulta = 2;
    t.TipoDesconto = TREVuTipoDesconto::tdPercentualAteDataInformada;
    t.ValorDesconto = Currency::Parse("1.50");
    t.DataDesconto = EncodeDate(2025, 1, 10);
    t.ValorAbatimento = Currency::Parse("0.25");
    t.Emissao().ValorDesconto2 = Currency::Parse("1.00");
    t.Emissao().DataDesconto2 = EncodeDate(2025, 1, 12);
    TREVuSacado& s = t.Sacado();
    s.NomeSacado = "José da Silva";
    s.CNPJCPF = "123.456.789-09";
    s.Logradouro = "Rua A";
    s.Numero = "10";
    s.Bairro = "Centro";
    s.Cidade = "Porto Alegre";
    s.UF = "RS";
    s.CEP = "90000-000";
    TREVuSacadoAvalista& a = s.SacadoAvalista;
    a.NomeAvalista = "Ana Souza";
    a.CNPJCPF = "98.765.432/0001-10";
    a.Logradouro = "Av B";
    a.Numero = "5";
    a.Bairro = "Sul";
    a.Complemento = "Sala 2";
    a.Cidade = "Canoas";
    a.UF = "RS";
    a.CEP = "92000-000";
    t.Mensagem.Add("Não receber após vencimento");
    t.Mensagem.Add("Multa de 2%");
    for (int i = 1; i <= 6; ++i) t.Emissao().Informativo.Add("Informativo " + std::to_string(i));
    t.QrCode().emv = "00020101021226";  // a code of its own, so the web reply's is not taken
    t.QrCode().txId = "abc123";
    return t;
}

std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST_F(SicrediTest, Cnab400VariantAWithEveryRecord) {
    boleto.Cedente().PIX().Chave = "chave@pix.com";
    TREVuTitulo& t = TituloCompleto(boleto);
    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 9u);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 400u) << "record " << i + 1;
        EXPECT_EQ(linhas[i].substr(394), PadLeft(std::to_string(i + 1), 6, '0')) << "record " << i + 1;
    }
    ConferirCampos(linhas[0],
                   {{1, "01REMESSA01COBRANCA       12345"}, {32, "11222333000181"}, {46, Brancos(31)}, {77, "748"},
                    {80, "SICREDI        "}, {95, "20250314"}, {103, Brancos(8)}, {111, "0000077"}, {118, Brancos(273)},
                    {391, "2.00"}},
                   "header");
    ConferirCampos(linhas[1],
                   {{1, "1AAA H"}, {7, Brancos(10)}, {17, "ABA"}, {20, Brancos(28)}, {48, "242000016"},
                    {57, Brancos(6)}, {63, "20250314"}, {71, " N B"}, {75, Brancos(8)}, {83, "0000000000"},
                    {93, "0200"}, {97, Brancos(12)}, {109, "01"}, {111, "SN-1      "}, {121, "150125"},
                    {127, "0000000012345"}, {140, Brancos(9)}, {149, "AS"}, {151, "100624"}, {157, "0603"},
                    {161, "0000000000005"}, {174, "100125"}, {180, "0000000000150"}, {193, "0000"},
                    {197, "000000000"}, {206, "0000000000025"}, {219, "10"}, {221, "00012345678909"},
                    {235, "JOSE DA SILVA" + Brancos(27)}, {275, "RUA A,10,CENTRO,PORTO ALEGRE,RS" + Brancos(9)},
                    {315, "00000000000 90000000"}, {335, "00000"}, {340, "98765432000110"},
                    {354, "ANA SOUZA" + Brancos(32)}},
                   "detail");
    // Messages keep their accents; only the letters a to z are upper-cased.
    ConferirCampos(linhas[2],
                   {{1, "2" + Brancos(11) + "242000016"}, {22, "NAO RECEBER APOS VENCIMENTO"},
                    {102, "MULTA DE 2%" + Brancos(69)}, {182, Brancos(160)}, {342, "SN-1      "}, {352, Brancos(43)}},
                   "message");
    ConferirCampos(linhas[3],
                   {{1, "5E12345SN-1       A01INFORMATIVO 1"}, {102, "02INFORMATIVO 2"}, {184, "03INFORMATIVO 3"},
                    {266, "04INFORMATIVO 4"}, {348, Brancos(47)}},
                   "first informative");
    ConferirCampos(linhas[4],
                   {{1, "5E12345SN-1       A05INFORMATIVO 5"}, {102, "06INFORMATIVO 6"}, {184, "07" + Brancos(80)},
                    {266, "08" + Brancos(80)}, {348, Brancos(47)}},
                   "second informative");
    ConferirCampos(linhas[5],
                   {{1, "6      242000016SN-1      00000"}, {32, "98765432000110"}, {46, "ANA SOUZA" + Brancos(32)},
                    {87, "AV B,5,SUL,SALA 2" + Brancos(28)}, {132, "CANOAS" + Brancos(14)}, {152, "92000000RS"},
                    {162, Brancos(233)}},
                   "guarantor");
    ConferirCampos(linhas[6],
                   {{1, "7      242000016SN-1      "}, {27, "0001234567890998765432000110"}, {55, "120125"},
                    {61, "0000000000100"}, {74, "0000000000000000000"}, {93, Brancos(302)}},
                   "second discount");
    ConferirCampos(linhas[7],
                   {{1, "8242000016       H"}, {19, Brancos(12)}, {31, "SN-1      "}, {41, Brancos(29) + "ABC123"},
                    {76, Brancos(319)}},
                   "pix");
    ConferirCampos(linhas[8], {{1, "9174812345"}, {11, Brancos(384)}}, "trailer");
    // The title now holds the bank's species and interest letters.
    EXPECT_EQ(t.EspecieDoc, "A");
    EXPECT_EQ(t.CodigoMora(), "A");

    WriteFileBytes(Saida(NomeDoTeste()) + "/sicredi400a.rem", bytes);
    EXPECT_EQ(bytes, ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/sicredi400a.rem"));
}

TEST_F(SicrediTest, Cnab400VariantC) {
    boleto.Cedente().Modalidade = "3";
    TREVuTitulo& t = TituloCompleto(boleto);
    t.EspecieDoc = "NP";
    t.Emissao().Informativo.Clear();
    t.Emissao().Informativo.Add("Linha 1");
    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    // Without the PIX key there is no record 8.
    ASSERT_EQ(linhas.size(), 7u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    ConferirCampos(linhas[1],
                   {{1, "1C A  "}, {48, "242000016"}, {57, " B" + Brancos(13) + "N  "}, {149, "C "}, {151, "100624"},
                    {157, Brancos(4)}, {193, Brancos(4)}, {197, std::string(22, '0')}, {219, "1 00012345678909"},
                    {275, "RUA A,10,CENTRO" + Brancos(25)}, {315, "00000000000 90000000"},
                    {335, "PORTO ALEGRE" + Brancos(13)}, {360, "RS00000"}, {367, Brancos(28)}},
                   "detail");
    ConferirCampos(linhas[3], {{1, "5E123450242000016 C01LINHA 1"}, {102, "02" + Brancos(80)}, {184, "03"}, {266, "04"}}, "informative");
    WriteFileBytes(Saida(NomeDoTeste()) + "/sicredi400c.rem", bytes);
    EXPECT_EQ(bytes, ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/sicredi400c.rem"));
}

TEST_F(SicrediTest, Cnab400DetailRules) {
    struct {
        const char* caso;
        std::function<void(TREVuTitulo&)> ajustar;
        int linhas;  // records of the title
        std::vector<TCampo> campos;
        const char* codigoMora;
    } casos[] = {
        {"protest 2 days after due date", [](TREVuTitulo& t) { t.SetDataProtesto(EncodeDate(2025, 1, 17)); }, 6,
         {{157, "0000"}}, "A"},
        {"negativação 5 days after", [](TREVuTitulo& t) { t.SetDataNegativacao(EncodeDate(2025, 1, 20)); }, 6,
         {{193, "0605"}}, "A"},
        {"monthly rate", [](TREVuTitulo& t) {
             t.SetCodigoMora("0");
             t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
             t.ValorMoraJuros = 3.0;
         }, 6, {{19, "B"}, {161, "0000000000010"}}, "B"},
        {"write-off with messages", [](TREVuTitulo& t) { t.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaBaixar; },
         5, {{109, "02"}}, "A"},
        {"guarantor without state", [](TREVuTitulo& t) { t.Sacado().SacadoAvalista.UF = " "; }, 5, {}, "A"},
        {"other data: interest per day", [](TREVuTitulo& t) {
             t.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaOutrasOcorrencias;
             t.OcorrenciaOriginal().ComplementoOutrosDados = TREVuComplementoOcorrenciaOutrosDados::TCompJurosDia;
         }, 6, {{71, "B"}, {109, "31"}}, "A"},
        {"carnê 2 of 5 by the bank", [](TREVuTitulo& t) {
             t.TipoImpressao = TREVuTipoImpressao::tipCarne;
             t.SetTotalParcelas(5);
             t.SetParcela(2);
             t.CarteiraEnvio = TREVuCarteiraEnvio::tceBanco;
         }, 6, {{4, "B"}, {72, "S A0205"}}, "A"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = TituloCompleto(boleto);
        c.ajustar(t);
        const auto linhas = LinhasCRLF(Gerar());
        ASSERT_EQ(static_cast<int>(linhas.size()), c.linhas + 2);
        ConferirCampos(linhas[1], c.campos, "detail");
        EXPECT_EQ(t.CodigoMora(), c.codigoMora);
        for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    }
}

TEST_F(SicrediTest, Cnab240FileByPositions) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TituloCompleto(boleto);
    TREVuTitulo& t2 = TituloCompleto(boleto);
    t2.SetNossoNumero("2");
    t2.SeuNumero = "sn-2";
    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 10u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 240u) << "record " << i + 1;
    const std::string nome = "PADARIA SAO JOAO LTDA" + Brancos(9);
    ConferirCampos(linhas[0],
                   {{1, "74800000" + Brancos(9) + "211222333000181"}, {33, Brancos(20)}, {53, "00100 000000098765"},
                    {71, "4 "}, {73, nome}, {103, "SICREDI" + Brancos(23)}, {133, Brancos(10)}, {143, "1"},
                    {144, "14032025090807000077081016"}, {172, Brancos(69)}},
                   "file header");
    ConferirCampos(linhas[1],
                   {{1, "74800011R01  040 2011222333000181"}, {34, Brancos(20)}, {54, "00100 000000098765"},
                    {72, "4 "}, {74, nome}, {104, Brancos(80)}, {184, "000000771403202500000000"}, {208, Brancos(33)}},
                   "batch header");
    ConferirCampos(linhas[2],
                   {{1, "74800013" "00001P 01" "00100 000000098765" "4 " "24200001600000000000"}, {58, "11122"},
                    {63, "DOC-9          15012025000000000012345"}, {101, "00000 99A10062024"}, {118, "1"},
                    {119, "00000000000000000000005"}, {142, "210012025000000000000150"}, {166, std::string(15, '0')},
                    {181, "000000000000025"}, {196, "SN-1" + Brancos(21)}, {221, "1031000090000000000 "}},
                   "segment P");
    ConferirCampos(linhas[3],
                   {{1, "74800013" "00002Q 011000012345678909"}, {34, "JOSE DA SILVA" + Brancos(27)},
                    {74, "RUA A, 10" + Brancos(31)}, {114, "CENTRO" + Brancos(9)}, {129, "90000000"},
                    {137, "PORTO ALEGRE   RS1098765432000110"}, {170, "ANA SOUZA" + Brancos(31)}, {210, "000"},
                    {213, Brancos(28)}},
                   "segment Q");
    ConferirCampos(linhas[4],
                   {{1, "74800013" "00003R 01" "012012025000000000000100" "000000000"}, {51, std::string(15, '0')},
                    {66, "200000000000000000000200"}, {90, Brancos(110)}, {200, "000000000000000000000000000"},
                    {227, "00  0" + Brancos(9)}},
                   "segment R");
    ConferirCampos(linhas[5], {{1, "74800013" "00004P"}, {38, "24200002"}, {196, "SN-2"}}, "second P");
    ConferirCampos(linhas[7], {{1, "74800013" "00006R"}}, "second R");
    ConferirCampos(linhas[8], {{1, "74800015" + Brancos(9) + "000008"}, {24, std::string(92, '0')}, {116, Brancos(125)}},
                   "batch trailer");
    ConferirCampos(linhas[9], {{1, "74899999" + Brancos(9) + "000001000010000000"}, {36, Brancos(205)}},
                   "file trailer");
    WriteFileBytes(Saida(NomeDoTeste()) + "/sicredi240.rem", bytes);
    EXPECT_EQ(bytes, ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/sicredi240.rem"));
}

TEST_F(SicrediTest, Cnab240WithPixKeyHasSegmentYAndKeepsCase) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.Cedente().PIX().Chave = "Chave@Pix.com";
    TituloCompleto(boleto);
    TituloCompleto(boleto).SetNossoNumero("2");
    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 12u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    ConferirCampos(linhas[2], {{9, "00001P"}, {196, "SN-1"}}, "P");
    ConferirCampos(linhas[5],
                   {{1, "74800013" "00004Y 0104" + Brancos(62)}, {82, "Chave@Pix.com" + Brancos(64)},
                    {159, "abc123" + Brancos(29)}, {194, Brancos(47)}},
                   "Y");
    ConferirCampos(linhas[6], {{9, "00005P"}}, "second P");
    ConferirCampos(linhas[9], {{9, "00008Y"}}, "second Y");
    ConferirCampos(linhas[10], {{18, "000010"}}, "batch trailer");
    ConferirCampos(linhas[11], {{24, "000012"}}, "file trailer");
    WriteFileBytes(Saida(NomeDoTeste()) + "/sicredi240pix.rem", bytes);
}

TEST_F(SicrediTest, Cnab240SegmentRules) {
    struct {
        const char* caso;
        std::function<void(TREVuTitulo&)> ajustar;
        std::vector<TCampo> p, q;
    } casos[] = {
        {"protest 10 days after", [](TREVuTitulo& t) { t.SetDataProtesto(EncodeDate(2025, 1, 25)); }, {{221, "110"}}, {}},
        {"negativação 2 days after", [](TREVuTitulo& t) {
             t.SetDataProtesto(TDateTime());
             t.SetDataNegativacao(EncodeDate(2025, 1, 17));
         }, {{221, "300"}}, {}},
        {"negativação 5 days after", [](TREVuTitulo& t) {
             t.SetDataProtesto(TDateTime());
             t.SetDataNegativacao(EncodeDate(2025, 1, 20));
         }, {{221, "805"}}, {}},
        {"exclude negativação", [](TREVuTitulo& t) {
             t.SetDataProtesto(TDateTime());
             t.SetDataNegativacao(EncodeDate(2025, 1, 20));
             t.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaExcluirNegativacaoSerasa;
         }, {{16, "75"}, {221, "905"}}, {{16, "75"}}},
        {"species in lower case", [](TREVuTitulo& t) { t.EspecieDoc = "dmi"; }, {{107, "99"}}, {}},
        {"species", [](TREVuTitulo& t) { t.EspecieDoc = "DMI"; }, {{107, "03"}}, {}},
        {"payer without document, a company guarantor", [](TREVuTitulo& t) {
             t.Sacado().CNPJCPF.clear();
             t.Sacado().Pessoa = TREVuPessoa::pOutras;
             t.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
         }, {}, {{18, "9" + Brancos(15)}, {154, "2"}}},
        {"bank issues", [](TREVuTitulo& t) { t.REVuBoleto().Cedente().ResponEmissao = TREVuResponEmissao::tbBancoReemite; },
         {{61, "41"}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        TREVuTitulo& t = TituloCompleto(boleto);
        c.ajustar(t);
        const auto linhas = LinhasCRLF(Gerar());
        ASSERT_EQ(linhas.size(), 7u);
        ConferirCampos(linhas[2], c.p, "P");
        ConferirCampos(linhas[3], c.q, "Q");
        ConferirCampos(linhas[4], {{16, c.p.empty() || c.p[0].pos != 16 ? "01" : c.p[0].texto}}, "R");
    }
}

namespace {

TStringList Retorno(std::initializer_list<std::string> linhas) {
    TStringList lista;
    for (const auto& l : linhas) lista.Add(l);
    return lista;
}

std::string Header400(const char* banco = "748", const char* codigo = "12345") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, codigo}, {32, "11222333000181"}, {77, banco},
                        {80, "SICREDI"}, {95, "20250320"}, {111, "0000042"}, {395, "000001"}});
}

std::string Lista(const TStringList& l) {
    std::string s;
    for (const auto& x : l) s += "[" + x + "]";
    return s;
}

}  // namespace

TEST_F(SicrediTest, Cnab400ReturnYieldsTitlesWithOccurrencesAndMotives) {
    boleto.NomeArqRetorno = "ret.crt";
    Titulo();  // replaced by the file's titles
    TStringList ret = Retorno({
        Header400(),
        Linha(400, {{1, "8"}, {21, "ignorada"}}),  // no title yet: ignored
        Linha(400, {{1, "1"}, {14, "A"}, {48, "242000016"}, {109, "06"}, {111, "200325"}, {117, "SN-1"},
                     {147, "150125"}, {153, "0000000012345"}, {175, "C"}, {176, "0000000000150"},
                     {189, "0000000000010"}, {228, "0000000000025"}, {241, "0000000000100"}, {254, "0000000012270"},
                     {267, "0000000000005"}, {280, "0000000000003"}, {319, "00H5"}, {329, "20250321"}}),
        Linha(400, {{1, "8"}, {21, "txid-1"}, {57, "https://pix.example/qr/1"}, {135, "000201EMV"}}),
        Linha(400, {{1, "1"}, {14, "3"}, {48, "242000024"}, {109, "03"}, {111, "190325"}, {153, "0000000005000"},
                     {319, "0809"}}),
        Linha(400, {{1, "1"}, {14, "A"}, {48, "242000032"}, {109, "19"}, {295, "D"}, {319, "A1"}}),
        Linha(400, {{1, "2"}, {14, "A"}}),  // another record kind: skipped
        Linha(400, {{1, "9"}}),
    });
    Layout().LerRetorno400(ret);
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 5);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 20));
    const TREVuCedente& c = boleto.Cedente();
    EXPECT_EQ(c.CodigoCedente, "12345");
    EXPECT_EQ(c.Nome, "");
    EXPECT_EQ(c.Agencia(), "");
    EXPECT_EQ(OnlyNumber(c.CNPJCPF()), "11222333000181");
    EXPECT_EQ(c.TipoInscricao, TREVuPessoa::pJuridica);

    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& t1 = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t1.NossoNumero(), "024200001");  // without the check digit
    EXPECT_EQ(t1.Vencimento(), EncodeDate(2025, 1, 15));
    EXPECT_EQ(t1.EspecieDoc, "NP");
    EXPECT_EQ(t1.SeuNumero, "SN-1      ");
    EXPECT_EQ(t1.ValorDocumento(), Currency::Parse("123.45"));
    EXPECT_EQ(t1.ValorDespesaCobranca, Currency::Parse("1.50"));
    EXPECT_EQ(t1.ValorOutrasDespesas, Currency::Parse("0.10"));
    EXPECT_EQ(t1.ValorAbatimento, Currency::Parse("0.25"));
    EXPECT_EQ(t1.ValorDesconto, Currency::Parse("1.00"));
    EXPECT_EQ(t1.ValorRecebido, Currency::Parse("122.70"));
    EXPECT_DOUBLE_EQ(t1.ValorMoraJuros, 0.05);
    EXPECT_EQ(t1.ValorOutrosCreditos, Currency::Parse("0.03"));
    EXPECT_EQ(t1.DataCredito, EncodeDate(2025, 3, 21));
    EXPECT_EQ(t1.DataOcorrencia, EncodeDate(2025, 3, 20));
    EXPECT_EQ(t1.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t1.OcorrenciaOriginal().Descricao(), "06-Liquidação");
    EXPECT_EQ(Lista(t1.MotivoRejeicaoComando), "[00][H5]");
    EXPECT_EQ(Lista(t1.DescricaoMotivoRejeicaoComando),
              "[00-Ocorrência aceita, liquidação normal][H5-Recebimento de liquidação fora da rede Sicredi - VLB "
              "Inferior - Via compensação]");
    EXPECT_EQ(t1.QrCode().txId, "txid-1" + Brancos(29));
    EXPECT_EQ(Trim(t1.QrCode().url), "https://pix.example/qr/1");
    EXPECT_EQ(Trim(t1.QrCode().emv), "000201EMV");

    TREVuTitulo& t2 = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(t2.NossoNumero(), "242000024");  // another carteira: 48-56 as they stand
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(Lista(t2.MotivoRejeicaoComando), "[08]");  // one motive only
    EXPECT_EQ(Lista(t2.DescricaoMotivoRejeicaoComando), "[08-Nosso número inválido]");

    TREVuTitulo& t3 = boleto.ListadeBoletos().Objects(2);
    EXPECT_EQ(t3.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(Lista(t3.MotivoRejeicaoComando), "[D]");
    EXPECT_EQ(Lista(t3.DescricaoMotivoRejeicaoComando), "[D - Desprezado]");

    // The whole nosso número with its digit when asked for.
    boleto.LerNossoNumeroCompleto = true;
    boleto.Cedente().CodigoCedente = "12345";
    Layout().LerRetorno400(ret);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "242000016");

    // Header and trailer only: the list is emptied.
    TStringList vazio = Retorno({Header400(), Linha(400, {{1, "9"}})});
    Layout().LerRetorno400(vazio);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(SicrediTest, Cnab400ReturnOfAnotherBankOrBeneficiaryIsRefused) {
    boleto.NomeArqRetorno = "ret.crt";
    struct {
        const char* banco;
        const char* codigo;
        const char* mensagem;
    } casos[] = {{"341", "12345", "ret.crt não é um arquivo de retorno do Sicredi"},
                 {"ABC", "12345", "ret.crt não é um arquivo de retorno do Sicredi"},
                 {"748", "54321", "Agencia\\Conta do arquivo inválido"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        boleto.ListadeBoletos().Clear();
        Titulo();
        TStringList ret = Retorno({Header400(c.banco, c.codigo), Linha(400, {{1, "1"}, {14, "A"}}), Linha(400, {{1, "9"}})});
        try {
            Layout().LerRetorno400(ret);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 5);
    }
}

namespace {

std::string Header240(const char* banco = "748", const char* codigo = "12345") {
    return Linha(240, {{1, std::string(banco) + "00000"}, {18, "2"}, {19, "11222333000181"}, {33, codigo},
                        {54, "0100"}, {58, "1"}, {59, "000000098765"}, {71, "4"}, {73, "PADARIA SAO JOAO"},
                        {144, "20032025"}, {158, "000042"}});
}

}  // namespace

TEST_F(SicrediTest, Cnab240ReturnYieldsTitlesWithOccurrencesAndMotives) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.NomeArqRetorno = "ret.ret";
    TStringList ret = Retorno({
        Header240(),
        Linha(240, {{1, "74800011"}, {200, "21032025"}}),
        Linha(240, {{1, "74800013"}, {9, "00001"}, {14, "T"}, {16, "06"}, {38, "242000016"}, {58, "1"},
                     {59, "DOC-9"}, {74, "15012025"}, {82, "000000000012345"}, {106, "SN-1"}, {133, "10000"},
                     {138, "12345678909"}, {149, "JOSE DA SILVA"}, {199, "000000000000150"}, {214, "00  61"}}),
        Linha(240, {{1, "74800013"}, {14, "U"}, {18, "000000000000005"}, {33, "000000000000100"},
                     {48, "000000000000025"}, {63, "000000000000007"}, {78, "000000000012270"},
                     {93, "000000000012271"}, {108, "000000000000011"}, {123, "000000000000012"}, {138, "20032025"},
                     {146, "21032025"}}),
        Linha(240, {{1, "74800013"}, {14, "Y"}, {82, "pix.example/qr/1"}, {159, "txid-1"}}),
        Linha(240, {{1, "74800013"}, {14, "T"}, {16, "03"}, {38, "242000024"}, {133, "3ABC123456789012"},
                     {214, "P1ZZ70"}}),
        Linha(240, {{1, "74800013"}, {14, "U"}, {138, "19032025"}}),
        Linha(240, {{1, "74800015"}}),
        Linha(240, {{1, "74899999"}}),
    });
    Layout().LerRetorno240(ret);
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 5);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 20));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 21));
    const TREVuCedente& c = boleto.Cedente();
    EXPECT_EQ(c.Nome, "PADARIA SAO JOAO");
    EXPECT_EQ(c.AgenciaDigito, "1");
    EXPECT_EQ(c.ContaDigito, "4");

    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& t1 = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t1.NossoNumero(), "024200001");
    EXPECT_EQ(t1.Sacado().Pessoa, TREVuPessoa::pFisica);
    EXPECT_EQ(t1.Sacado().CNPJCPF, "12345678909");
    EXPECT_EQ(t1.Sacado().NomeSacado, "JOSE DA SILVA");
    EXPECT_EQ(t1.NumeroDocumento, "DOC-9");
    EXPECT_EQ(t1.SeuNumero, "SN-1");
    EXPECT_EQ(t1.Vencimento(), EncodeDate(2025, 1, 15));
    EXPECT_EQ(t1.ValorDocumento(), Currency::Parse("123.45"));
    EXPECT_EQ(t1.ValorDespesaCobranca, Currency::Parse("1.50"));
    EXPECT_DOUBLE_EQ(t1.ValorMoraJuros, 0.05);
    EXPECT_EQ(t1.ValorDesconto, Currency::Parse("1.00"));
    EXPECT_EQ(t1.ValorAbatimento, Currency::Parse("0.25"));
    EXPECT_EQ(t1.ValorIOF, Currency::Parse("0.07"));
    EXPECT_EQ(t1.ValorPago, Currency::Parse("122.70"));
    EXPECT_EQ(t1.ValorRecebido, Currency::Parse("122.71"));
    EXPECT_EQ(t1.ValorOutrasDespesas, Currency::Parse("0.11"));
    EXPECT_EQ(t1.ValorOutrosCreditos, Currency::Parse("0.12"));
    EXPECT_EQ(t1.DataOcorrencia, EncodeDate(2025, 3, 20));
    EXPECT_EQ(t1.DataCredito, EncodeDate(2025, 3, 21));
    EXPECT_EQ(t1.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(Lista(t1.MotivoRejeicaoComando), "[00][61]");
    EXPECT_EQ(Lista(t1.DescricaoMotivoRejeicaoComando), "[00 - Outros motivos][61 - Liquidação PIX ]");
    EXPECT_EQ(t1.QrCode().txId, "txid-1");
    EXPECT_FALSE(t1.QrCode().emv.empty());

    TREVuTitulo& t2 = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(t2.Sacado().Pessoa, TREVuPessoa::pOutras);
    EXPECT_EQ(t2.Sacado().CNPJCPF, "ABC123456789012");
    EXPECT_EQ(t2.DataCredito, EncodeDate(2025, 3, 19));  // no credit date: the occurrence's
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(Lista(t2.MotivoRejeicaoComando), "[P1][ZZ][70]");
    EXPECT_EQ(Lista(t2.DescricaoMotivoRejeicaoComando), "[P1 -  Confirmado COM QrCode][][70 - Outros motivos]");
    EXPECT_TRUE(t2.QrCode().txId.empty());
}

TEST_F(SicrediTest, Cnab240ReturnOfAnotherBankOrBeneficiaryIsRefused) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.NomeArqRetorno = "ret.ret";
    struct {
        const char* banco;
        const char* codigo;
        bool geral;  // the general error class, not the component's
    } casos[] = {{"341", "12345", true}, {"748", "54321", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco + std::string(" ") + c.codigo);
        boleto.ListadeBoletos().Clear();
        Titulo();
        TStringList ret = Retorno({Header240(c.banco, c.codigo), Linha(240, {{1, "74800011"}}), Linha(240, {{1, "74899999"}})});
        try {
            Layout().LerRetorno240(ret);
            ADD_FAILURE() << "no error";
        } catch (const EREVuBoleto& e) {
            EXPECT_FALSE(c.geral) << e.Message();
        } catch (const Exception& e) {
            EXPECT_TRUE(c.geral);
            EXPECT_EQ(e.Message(), "\"ret.ret\" não é um arquivo de retorno do(a) SICREDI");
        }
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 5);
    }
}

TEST_F(SicrediTest, OccurrenceCodesAndDescriptions) {
    using enum TREVuTipoOcorrencia;
    constexpr auto c240 = TREVuLayoutRemessa::c240;
    constexpr auto c400 = TREVuLayoutRemessa::c400;
    struct {
        TREVuLayoutRemessa layout;
        int codigo;
        TREVuTipoOcorrencia tipo;
    } tipos[] = {{c240, 7, toRetornoRecebimentoInstrucaoConcederDesconto}, {c400, 7, toRetornoIntensaoPagamento},
                 {c240, 91, toRetornoIntensaoPagamento}, {c400, 91, toRetornoOutrasOcorrencias},
                 {c240, 10, toRetornoBaixadoInstAgencia}, {c240, 24, toRetornoRetiradoDeCartorio},
                 {c400, 24, toRetornoEntradaRejeitaCEPIrregular}, {c400, 2, toRetornoRegistroConfirmado},
                 {c240, 85, toRetornoOcorrenciaInfOutrosMotivos}, {c400, 0, toRetornoOutrasOcorrencias}};
    for (const auto& c : tipos) {
        SCOPED_TRACE(std::to_string(c.codigo) + (c.layout == c240 ? " (240)" : " (400)"));
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Layout().CodOcorrenciaToTipo(c.codigo), c.tipo);
    }

    struct {
        TREVuLayoutRemessa layout;
        TREVuTipoOcorrencia tipo;
        const char* codigo;
        const char* descricao;
    } codigos[] = {
        // The agency write-off has no code of its own in CNAB 240.
        {c240, toRetornoBaixadoInstAgencia, "02", "02-Entrada Confirmada"},
        {c400, toRetornoBaixadoInstAgencia, "10", "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        {c240, toRetornoProtestado, "02", "02-Entrada Confirmada"},
        {c240, toRetornoIntensaoPagamento, "91", "07-Intenção de pagamento"},
        {c400, toRetornoIntensaoPagamento, "07", "07-Intenção de pagamento"},
        {c400, toRetornoBaixado, "09", "09-Baixa"},
        {c240, toRetornoLiquidado, "06", "06-Liquidação"},
        {c240, toRetornoBaixaRejeitada, "36", "36-Baixa Rejeitada"},
        {c400, toRetornoBaixaRejeitada, "27", "27-Baixa Rejeitada"},
    };
    for (const auto& c : codigos) {
        SCOPED_TRACE(c.descricao);
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Layout().TipoOcorrenciaToCod(c.tipo), c.codigo);
        EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    }

    struct {
        int codigo;
        TREVuTipoOcorrencia tipo;
    } remessa[] = {{2, toRemessaBaixar}, {9, toRemessaProtestar}, {18, toRemessaCancelarInstrucaoProtestoBaixa},
                   {31, toRemessaOutrasOcorrencias}, {45, toRemessaRegistrar}, {1, toRemessaRegistrar}};
    for (const auto& c : remessa) EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(c.codigo), c.tipo) << c.codigo;

    using C = TREVuComplementoOcorrenciaOutrosDados;
    EXPECT_EQ(Layout().CompOcorrenciaOutrosDadosToCodigo(C::TCompDesconto), "A");
    EXPECT_EQ(Layout().CompOcorrenciaOutrosDadosToCodigo(C::TCompCancelaNegativacaoAutomatica), "G");
    EXPECT_EQ(Layout().CompOcorrenciaOutrosDadosToDescricao(C::TCompDescontoDiasAntecipacao),
              "Desconto por dia de antecipação ");
}

TEST_F(SicrediTest, MotiveDescriptions) {
    using enum TREVuTipoOcorrencia;
    constexpr auto c240 = TREVuLayoutRemessa::c240;
    constexpr auto c400 = TREVuLayoutRemessa::c400;
    struct {
        TREVuLayoutRemessa layout;
        TREVuTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    } casos[] = {
        {c240, toRetornoRegistroRecusado, "P1", "P1 -  Confirmado COM QrCode"},
        {c240, toRetornoRegistroRecusado, "ZZ", ""},
        {c240, toRetornoRegistroRecusado, "70", "70 - Outros motivos"},
        {c240, toRetornoInstrucaoRejeitada, "8", "08 - Nosso número inválido"},
        {c240, toRetornoBaixado, "01", "01 - Por saldo"},
        {c240, toRetornoBaixado, "10", "10 - Comandada cliente arquivo"},
        {c240, toRetornoLiquidado, "10", "10 - Outros motivos"},
        {c240, toRetornoDebitoTarifas, "S4", "S4 - Tarifa de Inclusão Negativação"},
        {c240, toRetornoDebitoTarifas, "07", "07 - Outros motivos"},
        {c240, toRetornoProtestado, "01", "01 - Outros motivos"},
        {c400, toRetornoLiquidado, "00", "00-Ocorrência aceita, liquidação normal"},
        {c400, toRetornoLiquidado, "ZZ", "ZZ - Outros Motivos"},
        {c400, toRetornoLiquidado, "5", "05 - Outros Motivos"},
        {c400, toRetornoLiquidadoAposBaixaOuNaoRegistro, "C6", "C6-Título já liquidado"},
        {c400, toRetornoProtestado, "01", "01 - Motivos não identificados"},
        {c400, toRetornoRecebimentoInstrucaoProtestar, "A", "A-Aceito"},
        {c400, toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
        {c400, toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
        {c400, toRetornoEntradaNegativacaoRejeitada, "S2", "S2 - Motivos não identificados"},
        {c400, toRetornoOcorrenciaInfOutrosMotivos, "N5", "N5-Diversos"},
        {c400, toRetornoOcorrenciaInfOutrosMotivos, "N1", "N1 - Outros Motivos"},
        {c400, toRetornoInstrucaoRejeitada, "A3",
         "A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da Coop./agência beneficiária"},
        // Numeric rows of a group carry the standard reason; a code outside the group's rows does not.
        {c400, toRetornoRegistroRecusado, "48", "48-CEP inválido"},
        {c400, toRetornoRegistroRecusado, "01", "01 - Outros Motivos"},
        {c400, toRetornoInstrucaoRejeitada, "1", "01-Código do banco inválido"},
        {c400, toRetornoRegistroRecusado, "A3",
         "A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.motivo) + (c.layout == c240 ? " (240)" : " (400)"));
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.motivo)), c.texto);
    }
}
