#include "payments/boleto/bancos/REVuBancoBrasil.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::TCampo;
using BoletoTeste::ConferirCampos;
using BoletoTeste::LinhasCRLF;
using BoletoTeste::Linha;
using BoletoTeste::CodigoDaLinha;

void Guardar(const std::string& teste, const std::string& arquivo, const std::string& bytes) {
    const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / teste;
    std::filesystem::create_directories(pasta);
    WriteFileBytes((pasta / arquivo).string(), bytes);
}

void ConferirGolden(const std::string& arquivo, const std::string& bytes) {
    const std::string caminho = std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/" + arquivo;
    ASSERT_TRUE(std::filesystem::exists(caminho)) << caminho;
    EXPECT_EQ(bytes, ReadFileBytes(caminho)) << arquivo;
}

// The general digit of a barcode, worked out here on its own: modulo 11, weights 2 to 9 from the
// right; 0, 10 and 11 give 1.
char DigitoGeral(const std::string& semDigito) {
    int soma = 0, peso = 2;
    for (auto it = semDigito.rbegin(); it != semDigito.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d == 0 || d >= 10 ? '1' : static_cast<char>('0' + d);
}

class BancoBrasilTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoDoBrasil);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("0005678");
        c.ContaDigito = "9";
        c.Convenio = "1234";
        c.Modalidade = "19";
    }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nosso, const char* valor = "150.75") {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero(nosso);
        t.SetValorDocumento(Currency::Parse(valor));
        t.SetVencimento(EncodeDate(2025, 4, 10));
        t.DataDocumento = EncodeDate(2025, 3, 10);
        t.NumeroDocumento = "NF-77";
        t.SeuNumero = "SN-1";
        t.Sacado().NomeSacado = "José Conceição";
        t.Sacado().CNPJCPF = "123.456.789-09";
        t.Sacado().Pessoa = TREVuPessoa::pFisica;
        t.Sacado().Logradouro = "Rua das Flores";
        t.Sacado().Numero = "10";
        t.Sacado().Complemento = "ap 2";
        t.Sacado().Bairro = "Centro";
        t.Sacado().CEP = "01310-100";
        t.Sacado().Cidade = "São Paulo";
        t.Sacado().UF = "SP";
        return t;
    }
    TREVuBancoBrasil& Layout() { return dynamic_cast<TREVuBancoBrasil&>(boleto.Banco().BancoClass()); }
    std::string Gerar() {
        std::ostringstream texto;
        boleto.GerarRemessaStream(77, texto);
        return texto.str();
    }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(BancoBrasilTest, IdentityAndRegistration) {
    const TREVuTipoCobranca tipos[] = {TREVuTipoCobranca::cobBancoDoBrasil, TREVuTipoCobranca::cobBancoDoBrasilAPI,
                                       TREVuTipoCobranca::cobBancoDoBrasilWS};
    for (TREVuTipoCobranca tipo : tipos) {
        boleto.Banco().SetTipoCobranca(tipo);
        SCOPED_TRACE(static_cast<int>(tipo));
        ASSERT_NE(dynamic_cast<TREVuBancoBrasil*>(&boleto.Banco().BancoClass()), nullptr);
        EXPECT_EQ(boleto.Banco().Numero(), 1);
        EXPECT_EQ(boleto.Banco().Digito(), 9);
        EXPECT_EQ(boleto.Banco().Nome(), "Banco do Brasil");
        EXPECT_EQ(boleto.Banco().TamanhoConta(), 12);
        EXPECT_EQ(boleto.Banco().TamanhoAgencia(), 4);
        EXPECT_EQ(boleto.Banco().TamanhoCarteira(), 2);
        EXPECT_EQ(boleto.Banco().CodigosMoraAceitos(), "123");
        EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do Banco do Brasil");
    }
}

// Every convênio form: the maximum length, the full nosso número, its digit, the printed field
// and the barcode's free field; the barcode then decodes back from its digitable line.
TEST_F(BancoBrasilTest, ConvenioFormsGiveNossoNumeroDigitAndFreeField) {
    struct {
        const char* convenio;
        const char* carteira;
        const char* nosso;
        bool api;
        int maximo;
        const char* completo;
        const char* digito;
        const char* impresso;
        const char* campoLivre;
    } casos[] = {
        {"1234", "17", "1", false, 7, "12340000001", "1", "12340000001-1", "12340000001123400005678" "17"},
        {"1234", "17", "2", false, 7, "12340000002", "X", "12340000002-X", "12340000002123400005678" "17"},
        {"1234", "17", "7", false, 7, "12340000007", "0", "12340000007-0", "12340000007123400005678" "17"},
        {"12345", "17", "1", false, 5, "01234500001", "", "", "01234500001123400005678" "17"},
        {"123456", "17", "1", false, 5, "12345600001", "7", "12345600001-7", "12345600001123400005678" "17"},
        {"123456", "18", "1", false, 5, "12345600001", "7", "12345600001-7", "12345600001123400005678" "18"},
        {"123456", "18", "12345678901234", false, 17, "00012345678901234", "", "00012345678901234",
         "123456" "00012345678901234" "21"},
        {"123456", "11", "12345", false, 11, "12345612345", "", "", "12345612345123400005678" "11"},
        {"1234567", "17", "1", false, 10, "12345670000000001", "", "12345670000000001",
         "000000" "12345670000000001" "17"},
        {"1234567", "18", "12345678901234", false, 17, "12345675678901234", "", "12345675678901234",
         "000000" "12345675678901234" "18"},
        {"1234567", "17", "1", true, 10, "00012345670000000001", "", "00012345670000000001",
         "000000" "12345670000000001" "17"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.convenio) + " / " + c.carteira + " / " + c.nosso + (c.api ? " / API" : ""));
        boleto.ListadeBoletos().Clear();
        boleto.Banco().SetTipoCobranca(c.api ? TREVuTipoCobranca::cobBancoDoBrasilAPI
                                             : TREVuTipoCobranca::cobBancoDoBrasil);
        boleto.Cedente().Convenio = c.convenio;
        TREVuTitulo& t = Titulo(c.carteira, c.nosso);
        EXPECT_EQ(Layout().CalcularTamMaximoNossoNumero(c.carteira, OnlyNumber(c.nosso)), c.maximo);
        EXPECT_EQ(Layout().MontarNossoNumeroCompleto(t), c.completo);
        if (*c.digito) { EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito); }
        if (*c.impresso) { EXPECT_EQ(Layout().MontarCampoNossoNumero(t), c.impresso); }

        const std::string barras = boleto.Banco().MontarCodigoBarras(t);
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_EQ(barras.substr(0, 4), "0019");
        EXPECT_EQ(barras[4], DigitoGeral(barras.substr(0, 4) + barras.substr(5)));
        EXPECT_EQ(barras.substr(5, 4), "1047");
        EXPECT_EQ(barras.substr(9, 10), "0000015075");
        EXPECT_EQ(barras.substr(19), c.campoLivre);
        EXPECT_EQ(CodigoDaLinha(boleto.Banco().MontarLinhaDigitavel(barras, &t)), barras);
    }
}

TEST_F(BancoBrasilTest, NossoNumeroFailures) {
    // A 6-digit convênio outside carteiras 12, 15, 17, 18 stores 11 digits but its form holds 5:
    // a longer significant number is refused instead of losing digits.
    boleto.Cedente().Convenio = "123456";
    TREVuTitulo& t = Titulo("11", "123456");
    EXPECT_THROW(Layout().MontarNossoNumeroCompleto(t), EREVuBoleto);
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EREVuBoleto);

    struct {
        const char* convenio;
        const char* carteira;
        const char* mensagem;
    } casos[] = {
        {"", "17", "Banco do Brasil requer que o Convênio do Cedente seja informado."},
        {"1234", "", "Banco do Brasil requer que a carteira seja informada antes do Nosso Número."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        boleto.Cedente().Convenio = c.convenio;
        try {
            Layout().CalcularTamMaximoNossoNumero(c.carteira, "1");
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    // A convênio longer than 7 leaves no 25-digit free field.
    boleto.Cedente().Convenio = "12345678";
    TREVuTitulo& longo = Titulo("17", "1");
    EXPECT_EQ(Layout().MontarNossoNumeroCompleto(longo), "0000000001");
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(longo), EREVuBoleto);
}

TEST_F(BancoBrasilTest, PrintedBeneficiaryCodeAndCarteira) {
    struct {
        const char* conta;
        const char* modalidade;
        const char* codigo;
        const char* carteira;
    } casos[] = {
        {"0005678", "19", "1234-5/5678-9", "17/19"},
        {"000000000001", "", "1234-5/1-9", "17"},
        {"ABC", "", "1234-5/0-9", "17"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conta);
        boleto.Cedente().SetConta(c.conta);
        boleto.Cedente().Modalidade = c.modalidade;
        TREVuTitulo& t = Titulo("17", "1");
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), c.codigo);
        EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), c.carteira);
    }
}

// CNAB 400 with a short convênio (detail type 1) and with a 7-digit one (type 7).
TEST_F(BancoBrasilTest, Cnab400RemittanceByPositions) {
    struct {
        const char* convenio;
        const char* arquivo;
        std::vector<TCampo> header;
        std::vector<TCampo> detalhe;
    } casos[] = {
        {"1234", "bb400_convenio4.rem",
         {{1, "01REMESSA01COBRANCA       12345000056789001234PADARIA SAO JOAO LTDA         001BANCODOBRASIL  "
              "1403250000077"},
          {108, std::string(287, ' ')},
          {395, "000001"}},
         {{1, "1021122233300018112345000056789001234SN-1"},
          {63, "123400000011"},
          {75, "0000    "},
          {86, "0190000000000000"},
          {102, "     1701NF-77     10042500000000150750010000 01N100325"},
          {157, "0000"},
          {219, "0100012345678909JOSE CONCEICAO"},
          {275, "RUA DAS FLORES, 10, AP 2"},
          {315, "CENTRO      01310100SAO PAULO      SP"},
          {392, "   000002"}}},
        {"1234567", "bb400_convenio7.rem",
         {{41, "000000"}, {108, std::string(22, ' ')}, {130, "1234567"}, {137, std::string(258, ' ')}},
         {{1, "7021122233300018112345000056789"},
          {32, "1234567SN-1"},
          {64, "12345670000000001"},
          {81, "0000    "},
          {92, "0190000000"},
          {102, "     1701"},
          {394, "N000002"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.convenio);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().Convenio = c.convenio;
        Titulo("17", "1");
        const std::string bytes = Gerar();
        Guardar("BancoBrasilTest.Cnab400RemittanceByPositions", c.arquivo, bytes);
        const auto linhas = LinhasCRLF(bytes);
        ASSERT_EQ(linhas.size(), 4u);  // header, detail, fine record, trailer
        for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 400u) << "record " << i + 1;
        ConferirCampos(linhas[0], c.header, "header");
        ConferirCampos(linhas[1], c.detalhe, "detail");
        ConferirCampos(linhas[2], {{1, "5999000000000000000000   "}, {26, std::string(369, ' ')}, {395, "000003"}},
                       "fine");
        ConferirCampos(linhas[3], {{1, "9"}, {2, std::string(393, ' ')}, {395, "000004"}}, "trailer");
        ConferirGolden(c.arquivo, bytes);
    }
}

TEST_F(BancoBrasilTest, Cnab400DetailRules) {
    struct {
        const char* nome;
        const char* carteira;
        TREVuTipoOcorrencia ocorrencia;
        const char* i1;
        const char* i2;
        int diasProtesto;  // DataProtesto after the due date; 0 for none
        int diasLimite;
        const char* desconto;
        const char* instrucao;  // positions 157-160
        const char* dias;       // positions 392-393
        const char* dataDesconto;
        const char* nossoNumero;  // positions 63-74
        int registros;  // records of the title
    } casos[] = {
        {"protest 10 days", "17", TREVuTipoOcorrencia::toRemessaRegistrar, "", "", 10, 0, "0", "0006", "10", "000000",
         "123400000011", 2},
        {"protest 4 days", "17", TREVuTipoOcorrencia::toRemessaRegistrar, "", "", 4, 0, "0", "0400", "  ", "000000",
         "123400000011", 2},
        {"term instruction", "17", TREVuTipoOcorrencia::toRemessaRegistrar, "10", "06", 0, 0, "0", "1000", "  ",
         "000000", "123400000011", 2},
        {"negativação", "17", TREVuTipoOcorrencia::toRemessaRegistrar, "88", "", 0, 0, "0", "8800", "00", "000000",
         "123400000011", 3},
        {"limit change", "17", TREVuTipoOcorrencia::toRemessaAlterarPrazoLimiteRecebimento, "10", "", 0, 30, "0",
         "0000", "  ", "030000", "123400000011", 1},
        {"discount without date", "17", TREVuTipoOcorrencia::toRemessaRegistrar, "", "", 0, 0, "5", "0000", "  ",
         "777777", "123400000011", 2},
        {"carteira 11", "11", TREVuTipoOcorrencia::toRemessaRegistrar, "", "", 0, 0, "0", "0000", "  ", "000000",
         "00000000000 ", 2},
        {"write-off", "17", TREVuTipoOcorrencia::toRemessaBaixar, "", "", 0, 0, "0", "0000", "00", "000000",
         "123400000011", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira, "1");
        t.OcorrenciaOriginal().Tipo = c.ocorrencia;
        t.Instrucao1 = c.i1;
        t.Instrucao2 = c.i2;
        t.Emissao().OrgaoNegativador = "1";
        if (c.diasProtesto) t.SetDataProtesto(t.Vencimento() + c.diasProtesto);
        if (c.diasLimite) t.DataLimitePagto = t.Vencimento() + c.diasLimite;
        t.ValorDesconto = Currency::Parse(c.desconto);
        TStringList remessa;
        remessa.Add("header");
        Layout().GerarRegistroTransacao400(t, remessa);
        ASSERT_EQ(remessa.Count(), 1 + c.registros);
        const std::string& d = remessa[1];
        ASSERT_EQ(Length(d), 400);
        EXPECT_EQ(Copy(d, 157, 4), c.instrucao);
        EXPECT_EQ(Copy(d, 392, 2), c.dias);
        EXPECT_EQ(Copy(d, 174, 6), c.dataDesconto);
        EXPECT_EQ(Copy(d, 63, 12), c.nossoNumero);
        EXPECT_EQ(Copy(d, 395, 6), "000002");
        if (c.registros == 3) { EXPECT_EQ(remessa[3], "50801" + std::string(395, ' ')); }
    }

    TREVuTitulo& t = Titulo("17", "1");
    t.Instrucao1 = "10";
    t.Instrucao2 = "10";
    TStringList remessa;
    try {
        Layout().GerarRegistroTransacao400(t, remessa);
        ADD_FAILURE() << "equal instructions accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "A Instrução1 não pode ser igual a Instrução2.");
    }
    EXPECT_EQ(remessa.Count(), 0);
}

// CNAB 240: a title with e-mail delivery (four segments) between two without; record numbers
// run on without gaps or repeats, and the trailers count the segment S.
TEST_F(BancoBrasilTest, Cnab240RemittanceByPositions) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    Titulo("17", "1");
    TREVuTitulo& email = Titulo("17", "2", "20");
    email.CarteiraEnvio = TREVuCarteiraEnvio::tceBancoEmail;
    email.Sacado().Email = "jose@example.com";
    email.Mensagem.Add("Pagavel em qualquer banco");
    email.PercentualMulta = 2;
    email.DataMulta = EncodeDate(2025, 4, 11);
    TREVuTitulo& ultimo = Titulo("11", "3", "30");
    ultimo.CaracTitulo = TREVuCaracTitulo::tcDescontada;
    ultimo.EspecieDoc = "NP";

    const std::string bytes = Gerar();
    Guardar("BancoBrasilTest.Cnab240RemittanceByPositions", "bb240.rem", bytes);
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 14u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 240u) << "record " << i + 1;

    ConferirCampos(linhas[0],
                   {{1, "00100000         211222333000181000001234001417019  0123450000000056789 "},
                    {73, "PADARIA SAO JOAO LTDA         BANCO DO BRASIL               "},
                    {133, "          1140320250908070000770300000"},
                    {172, std::string(20, ' ') + std::string(20, '0') + std::string(11, ' ') + "CSP000"}},
                   "file header");
    ConferirCampos(linhas[1],
                   {{1, "00100011R01  020 2011222333000181000001234001417019  0123450000000056789 "},
                    {74, "PADARIA SAO JOAO LTDA"}, {184, "000000771403202500000000"}},
                   "batch header");
    ConferirCampos(linhas[2],
                   {{1, "0010001300001P 010123450000000056789 12340000001"}, {38, "123400000011        7"},
                    {59, "1122NF-77          10042025000000000015075"}, {101, "00000 02N100320253"},
                    {119, std::string(23, '0')}, {196, "SN-1"}, {221, std::string("3") + "00" + "0" + "000" + "09" + std::string(10, '0') + " "}},
                   "segment P");
    ConferirCampos(linhas[3],
                   {{1, "0010001300002Q 011000012345678909"}, {34, "JOSE CONCEICAO"},
                    {74, "RUA DAS FLORES 10 AP 2"}, {114, "CENTRO         01310100SAO PAULO      SP0"}},
                   "segment Q");
    ConferirCampos(linhas[4], {{1, "0010001300003R 01"}}, "segment R");
    ConferirCampos(linhas[5], {{1, "0010001300004P 01"}, {38, "12340000002X"}}, "segment P 2");
    ConferirCampos(linhas[7],
                   {{1, "0010001300006R 010"}, {66, "211042025000000000000200"},
                    {100, "PAGAVEL EM QUALQUER BANCO"}},
                   "segment R 2");
    ConferirCampos(linhas[8], {{1, "0010001300007S 01800JOSE@EXAMPLE.COM"}, {161, "00"}}, "segment S");
    ConferirCampos(linhas[9], {{1, "0010001300008P 01"}, {38, "123400000038"}, {58, "4"}, {107, "12"}},
                   "segment P 3");
    EXPECT_EQ(ultimo.EspecieDoc, "12");
    ConferirCampos(linhas[11], {{1, "0010001300010R"}}, "segment R 3");
    ConferirCampos(linhas[12], {{1, "00100015         000012"}}, "batch trailer");
    ConferirCampos(linhas[13], {{1, "00199999         000001000014"}}, "file trailer");
    EXPECT_EQ(Layout().QtMsg(), 0);
    ConferirGolden("bb240.rem", bytes);
}

TEST_F(BancoBrasilTest, Cnab240ReturnReadsSegmentsTAndU) {
    const std::string header = Linha(240, {{1, "00100000"}, {18, "211222333000181000001234"}, {53, "012345000000005678 9"},
                                           {73, "PADARIA SAO JOAO LTDA"}, {143, "213032025000000000123"}});
    const std::string t1 = Linha(240, {{1, "0010001300001T 06"}, {38, "12340000001"}, {58, "7"}, {59, "NF-77"},
                                       {74, "10042025000000000015075"}, {106, "SN-1"}, {199, "000000000000250"}});
    const std::string u1 = Linha(240, {{1, "0010001300002U 06000000000000100"}, {78, "000000000015175"},
                                       {93, "000000000014925"}, {138, "1104202500000000"}});
    const std::string t2 = Linha(240, {{1, "0010001300003T 03"}, {38, "12340000002"}, {58, "7"},
                                       {74, "00000000000000000002000"}, {214, "08A4a409  "}});
    const std::string u2 = Linha(240, {{1, "0010001300004U 03"}});
    const std::string lote = Linha(240, {{1, "00100011"}}), fimLote = Linha(240, {{1, "00100015"}});
    const std::string trailer = Linha(240, {{1, "00199999"}});
    std::stringstream arquivo(BoletoTeste::Retorno({header, lote, t1, u1, t2, u2, fimLote, trailer}));
    boleto.LerRetorno(&arquivo);

    EXPECT_EQ(boleto.NumeroArquivo, 123);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 13));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& a = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(a.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), "0000001");
    EXPECT_EQ(a.NumeroDocumento, "NF-77          ");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(a.CodigoLiquidacao, "06");
    EXPECT_EQ(a.ValorMoraJuros, 1.0);
    EXPECT_EQ(a.ValorPago, Currency::Parse("151.75"));
    EXPECT_EQ(a.ValorRecebido, Currency::Parse("149.25"));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(a.DataCredito, TDateTime());  // zeros leave it unset
    EXPECT_EQ(a.OcorrenciaOriginal().Descricao(), "06 – Liquidação");

    TREVuTitulo& b = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(b.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(b.Vencimento(), TDateTime());
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 4);
    EXPECT_EQ(b.MotivoRejeicaoComando[1], "A4");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "08-Nosso numero invalido");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "Pagador DDA");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[2], "");  // "a4" is no code: motive 0
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[3], "09-Nosso numero duplicado");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 10);

    // Another beneficiary's file stops the reading and keeps the former titles.
    std::string outro = header;
    outro.replace(18, 14, "33000167000101");
    std::stringstream recusado(BoletoTeste::Retorno({outro, lote, t1, u1, fimLote, trailer}));
    EXPECT_THROW(boleto.LerRetorno(&recusado), EREVuBoleto);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(BancoBrasilTest, Cnab400ReturnVariants) {
    struct {
        const char* convenio;
        const char* tipo;
        int titulos;
        const char* nosso;
    } casos[] = {{"1234", "1", 1, "0000001"}, {"1234567", "7", 2, "0000000001"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.convenio);
        boleto.Cedente().Convenio = c.convenio;
        const bool curto = *c.tipo == '1';
        const std::string header =
            Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "1234500005678"}, {41, curto ? "001234" : "000000"},
                        {47, "PADARIA SAO JOAO LTDA"}, {77, "001BANCODOBRASIL"}, {95, "1303250000042"},
                        {150, curto ? "" : "1234567"}});
        const std::string liquidado =
            Linha(400, {{1, c.tipo}, {curto ? 38 : 39, "SN-1"}, {63, curto ? "12340000001" : ""},
                        {71, curto ? "" : "0000000001"}, {81, curto ? "00" : "4"}, {87, curto ? "" : "00"}, {107, "1706110425NF-77"},
                        {147, "1004250000000015075"}, {176, "140425"}, {254, "0000000014925"}});
        const std::string recusado = Linha(400, {{1, curto ? "7" : "1"}, {81, "  "}, {87, "33"}, {107, "1703"}});
        const std::string trailer = Linha(400, {{1, "9"}});
        std::stringstream arquivo(BoletoTeste::Retorno({header, liquidado, recusado, trailer}));
        boleto.LerRetorno(&arquivo);
        EXPECT_EQ(boleto.NumeroArquivo, 42);
        EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 13));
        ASSERT_EQ(boleto.ListadeBoletos().Count(), c.titulos);  // a type-7 line is skipped when short
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
        EXPECT_EQ(t.NossoNumero(), c.nosso);
        EXPECT_EQ(t.SeuNumero, "SN-1" + std::string(21, ' '));
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
        EXPECT_EQ(t.CodigoLiquidacao, curto ? "6" : "06");
        EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
        EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 4, 11));
        EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 14));
        EXPECT_EQ(t.ValorRecebido, Currency::Parse("149.25"));
        EXPECT_EQ(t.CaracTitulo, curto ? TREVuCaracTitulo::tcSimples : TREVuCaracTitulo::tcDescontada);
        if (!curto) {
            TREVuTitulo& r = boleto.ListadeBoletos().Objects(1);
            EXPECT_EQ(r.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoComandoRecusado);
            ASSERT_EQ(r.DescricaoMotivoRejeicaoComando.Count(), 1);
            EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "33-Nosso número já existente");
        }
    }

    // Another agency outside LeCedenteRetorno, or another bank.
    const char* cabecalhos[] = {"02RETORNO01COBRANCA       9999500005678001234", "02RETORNO01COBRANCA       1234500005678001234"};
    const char* bancos[] = {"001", "237"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(bancos[i]);
        boleto.Cedente().Convenio = "1234";
        std::stringstream arquivo(BoletoTeste::Retorno({Linha(400, {{1, cabecalhos[i]}, {77, bancos[i]}}), Linha(400, {{1, "9"}})}));
        EXPECT_THROW(boleto.LerRetorno(&arquivo), Exception);
    }
}

TEST_F(BancoBrasilTest, OccurrenceAndMotiveTablesByLayout) {
    using O = TREVuTipoOcorrencia;
    struct {
        TREVuLayoutRemessa layout;
        int codigo;
        O tipo;
        const char* volta;
        const char* descricao;
    } casos[] = {
        {TREVuLayoutRemessa::c240, 6, O::toRetornoLiquidado, "06", "06 – Liquidação"},
        {TREVuLayoutRemessa::c240, 23, O::toRetornoEntradaEmCartorio, "23", "23 – Remessa a Cartório"},
        {TREVuLayoutRemessa::c240, 3, O::toRetornoRegistroRecusado, "03", "03 – Entrada Rejeitada"},
        {TREVuLayoutRemessa::c400, 23, O::toRetornoEncaminhadoACartorio, "23", "23-Indicação de encaminhamento a cartório"},
        {TREVuLayoutRemessa::c400, 46, O::toRetornoChequePendenteCompensacao, "46",
         "46-Título pago com cheque, aguardando compensação"},
        {TREVuLayoutRemessa::c400, 77, O::toRetornoOutrasOcorrencias, "02", "02-Confirmação de Entrada de Título"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(boleto.Banco().TipoOcorrenciaToCod(c.tipo), c.volta);
        EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    }
    struct {
        TREVuLayoutRemessa layout;
        O tipo;
        int motivo;
        const char* texto;
    } motivos[] = {
        {TREVuLayoutRemessa::c240, O::toRetornoRegistroRecusado, 104, "Pagador DDA"},
        {TREVuLayoutRemessa::c240, O::toRetornoRegistroRecusado, 200, ""},
        {TREVuLayoutRemessa::c240, O::toRetornoDebitoEmConta, 14, "14-Protestado"},
        {TREVuLayoutRemessa::c240, O::toRetornoDebitoEmConta, 7, "07 - Outros Motivos"},
        {TREVuLayoutRemessa::c240, O::toRetornoBaixaAutomatica, 9, "09-Comandada banco"},
        {TREVuLayoutRemessa::c240, O::toRetornoExclusaoNegativacao, 15, "09-Exclusão negativação recusada - motivos diversos"},
        {TREVuLayoutRemessa::c400, O::toRetornoRegistroRecusado, 5, "05 - Outros Motivos"},
        {TREVuLayoutRemessa::c400, O::toRetornoTituloPagoEmCheque, 52, "52-Reembolso de título vendor ou descontado"},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.texto);
        boleto.LayoutRemessa = m.layout;
        EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), m.texto);
    }
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(10), O::toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(boleto.Banco().CodOcorrenciaToTipoRemessa(99), O::toRemessaRegistrar);
}

// Values the CNAB 240 segment P works out from the title and the beneficiary.
TEST_F(BancoBrasilTest, Cnab240SegmentPDerivedValues) {
    struct {
        const char* nome;
        const char* carteira;
        const char* nosso;
        TREVuResponEmissao emissao;
        TREVuCaracTitulo carac;
        TREVuCodigoNegativacao negativacao;
        int diasProtesto;
        const char* campoNosso;  // 38-57
        const char* codigoCarteira;  // 58
        const char* codigoEmissao;   // 61-62
        const char* protesto;        // 221-223
    } casos[] = {
        {"bank issues, no number", "17", "0", TREVuResponEmissao::tbBancoEmite, TREVuCaracTitulo::tcSimples,
         TREVuCodigoNegativacao::cnNaoProtestar, 0, "00000000000000000000", "7", "11", "300"},
        {"client issues", "17", "0", TREVuResponEmissao::tbCliEmite, TREVuCaracTitulo::tcSimples,
         TREVuCodigoNegativacao::cnProtestarCorrido, 5, "123400000003        ", "7", "22", "105"},
        {"carteira 11 simple", "11", "1", TREVuResponEmissao::tbBancoReemite, TREVuCaracTitulo::tcSimples,
         TREVuCodigoNegativacao::cnProtestarUteis, 3, "123400000011        ", "1", "41", "203"},
        {"carteira 11 discounted", "11", "1", TREVuResponEmissao::tbBancoNaoReemite, TREVuCaracTitulo::tcDescontada,
         TREVuCodigoNegativacao::cnNegativar, 0, "123400000011        ", "4", "52", "300"},
        {"protest without days", "17", "1", TREVuResponEmissao::tbCliEmite, TREVuCaracTitulo::tcSimples,
         TREVuCodigoNegativacao::cnProtestarCorrido, 0, "123400000011        ", "7", "22", "300"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto.Cedente().ResponEmissao = c.emissao;
        TREVuTitulo& t = Titulo(c.carteira, c.nosso);
        t.CaracTitulo = c.carac;
        t.CodigoNegativacao = c.negativacao;
        t.SetDiasDeProtesto(c.diasProtesto);
        const std::string p = Layout().GerarRegistroTransacao240(t).substr(0, 240);
        EXPECT_EQ(p.substr(37, 20), c.campoNosso);
        EXPECT_EQ(p.substr(57, 1), c.codigoCarteira);
        EXPECT_EQ(p.substr(60, 2), c.codigoEmissao);
        EXPECT_EQ(p.substr(220, 3), c.protesto);
    }

    // A version the bank does not know is written as 030 with batch version 020.
    boleto.Banco().SetLayoutVersaoArquivo(50);
    const std::string headers = Layout().GerarRegistroHeader240(1);
    EXPECT_EQ(headers.substr(163, 3), "030");
    EXPECT_EQ(headers.substr(222, 6), "CSP000");
    EXPECT_EQ(headers.substr(242 + 13, 3), "020");
    boleto.Banco().SetLayoutVersaoArquivo(84);
    const std::string v84 = Layout().GerarRegistroHeader240(1);
    EXPECT_EQ(v84.substr(163, 3), "084");
    EXPECT_EQ(v84.substr(222, 6), "      ");
    EXPECT_EQ(v84.substr(242 + 13, 3), "043");
}

// With LeCedenteRetorno the beneficiary takes the file's data, also a document of its own.
TEST_F(BancoBrasilTest, Cnab240ReturnTakesTheFilesBeneficiary) {
    boleto.LeCedenteRetorno = true;
    const std::string header = Linha(240, {{1, "00100000"}, {18, "233000167000101000765432"}, {53, "0432170000000987653"},
                                           {73, "MERCADO NOVO"}, {143, "2"}});
    std::stringstream arquivo(BoletoTeste::Retorno({header, Linha(240, {{1, "00199999"}})}));
    boleto.LerRetorno(&arquivo);
    const TREVuCedente& c = boleto.Cedente();
    EXPECT_EQ(c.Nome, "MERCADO NOVO");
    EXPECT_EQ(c.CNPJCPF(), "33.000.167/0001-01");
    EXPECT_EQ(c.Convenio, "765432");
    EXPECT_EQ(c.Agencia(), "4321");
    EXPECT_EQ(c.AgenciaDigito, "7");
    EXPECT_EQ(c.Conta(), "000000098765");
    EXPECT_EQ(c.ContaDigito, "3");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}
