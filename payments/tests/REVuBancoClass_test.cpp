#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The base layout with a bank number and a free field made of the title's nosso número, so the
// base barcode rules can be seen on whole 44-digit codes.
class TBancoTeste : public TREVuBancoClass {
public:
    TBancoTeste(TREVuBanco& owner, int numero) : TREVuBancoClass(owner) { m_numero = numero; }
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& t) override { return PadLeft(t.NossoNumero(), 25, '0'); }
    void Pesos(int inicial, int final, int atual) {
        m_moduloMultiplicadorInicial = inicial;
        m_moduloMultiplicadorFinal = final;
        m_moduloMultiplicadorAtual = atual;
    }
    void DigitosSequencial(int n) { m_digitosSequencialArquivoRemessa = n; }
    // Reads as bank `numero` with a wider nosso número, failing when `falhar`.
    void LerComo(int numero, bool falhar) {
        const TRestaurarIdentidade restaurar(*this);
        m_numero = numero;
        m_nome = "Outro";
        m_tamanhoMaximoNossoNum = 20;
        if (falhar) throw EREVuBoleto("falhou");
    }
    using TREVuBancoClass::DigitoModulo11;
    using TREVuBancoClass::RestoModulo11;
};

// Check digits computed here from the published rules, not with the program's calculator.
int RestoModulo11(const std::string& s) {
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma % 11;
}
char DigitoGeral(const std::string& semDigito) {
    const int d = 11 - RestoModulo11(semDigito);
    return (d == 0 || d == 1 || d == 10 || d == 11) ? '1' : static_cast<char>('0' + d);
}
char DigitoModulo10(const std::string& s) {
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int d = 10 - soma % 10;
    return static_cast<char>('0' + (d == 10 ? 0 : d));
}

// Reads a digitable line back into the barcode, checking each field's digit on the way.
std::string DecodificarLinha(const std::string& linha) {
    const std::string d = OnlyNumber(linha);
    EXPECT_EQ(d.size(), 47u) << linha;
    if (d.size() != 47) return {};
    const std::string c1 = d.substr(0, 9), c2 = d.substr(10, 10), c3 = d.substr(21, 10);
    EXPECT_EQ(d[9], DigitoModulo10(c1)) << "field 1 of " << linha;
    EXPECT_EQ(d[20], DigitoModulo10(c2)) << "field 2 of " << linha;
    EXPECT_EQ(d[31], DigitoModulo10(c3)) << "field 3 of " << linha;
    return c1.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + c1.substr(4, 5) + c2 + c3;
}

struct TCasoCodigo {
    int banco;
    int ano, mes, dia;  // 0: no due date
    const char* valor;
    const char* nossoNumero;
    const char* fator;
    const char* valorCampo;
};

const TCasoCodigo kCasos[] = {
    {1, 2000, 7, 3, "123.45", "13", "1000", "0000012345"},     // remainder 0: digit 1
    {1, 2000, 7, 3, "123.45", "5", "1000", "0000012345"},      // remainder 1: digit 1
    {1, 2000, 7, 3, "123.45", "4", "1000", "0000012345"},      // remainder 10: digit 1
    {341, 2025, 2, 21, "1234.56", "12345678", "9999", "0000123456"},
    {341, 2025, 2, 22, "1234.56", "12345678", "1000", "0000123456"},
    {237, 2025, 3, 1, "0", "99", "1007", "0000000000"},
    {104, 2000, 7, 2, "99999999.99", "1", "0999", "9999999999"},
    {748, 0, 0, 0, "10.5", "7654321", "0000", "0000001050"},
    {33, 1997, 10, 7, "1", "42", "0000", "0000000100"},
};

class BancoClassTest : public ::testing::Test {
protected:
    TREVuBoleto boleto;
    TREVuTitulo& titulo = boleto.CriarTituloNaLista();
};

}  // namespace

TEST_F(BancoClassTest, BarcodeAndDigitableLineFollowTheRulesAndDecodeBack) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string("bank ") + std::to_string(c.banco) + " value " + c.valor + " nosso " + c.nossoNumero);
        TBancoTeste layout(boleto.Banco(), c.banco);
        titulo.SetNossoNumero(c.nossoNumero);
        titulo.SetVencimento(c.ano ? EncodeDate(c.ano, c.mes, c.dia) : TDateTime());
        titulo.SetValorDocumento(Currency::Parse(c.valor));

        const std::string codigo = layout.MontarCodigoBarras(titulo);
        ASSERT_EQ(codigo.size(), 44u) << codigo;
        EXPECT_EQ(codigo.substr(0, 3), PadLeft(std::to_string(c.banco), 3, '0'));
        EXPECT_EQ(codigo[3], '9');
        EXPECT_EQ(codigo.substr(5, 4), c.fator);
        EXPECT_EQ(codigo.substr(9, 10), c.valorCampo);
        EXPECT_EQ(codigo.substr(19), PadLeft(titulo.NossoNumero(), 25, '0'));
        EXPECT_EQ(codigo[4], DigitoGeral(codigo.substr(0, 4) + codigo.substr(5)));
        EXPECT_NE(codigo[4], '0');

        const std::string linha = layout.MontarLinhaDigitavel(codigo, &titulo);
        ASSERT_EQ(linha.size(), 54u) << linha;
        for (int p : {6, 18, 31}) EXPECT_EQ(linha[p - 1], '.') << linha;
        for (int p : {12, 25, 38, 40}) EXPECT_EQ(linha[p - 1], ' ') << linha;
        EXPECT_EQ(linha[38], codigo[4]) << linha;
        EXPECT_EQ(DecodificarLinha(linha), codigo) << linha;
        EXPECT_EQ(boleto.Banco().ConverterCodigoBarrasITF25ParaLinhaDigitavel(codigo), OnlyNumber(linha));
    }
}

TEST_F(BancoClassTest, DigitableLineOfAPublishedBarcode) {
    EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel("00193373700000001000500940144816060680935031", nullptr),
              "00190.50095 40144.816069 06809.350314 3 37370000000100");
}

TEST_F(BancoClassTest, GeneralCheckDigitIsNeverZero) {
    // Every remainder from 0 to 10 shows up among these free fields.
    TBancoTeste layout(boleto.Banco(), 1);
    bool vistos[11] = {};
    for (int n = 0; n < 200; ++n) {
        const std::string texto = "0019" "1000" "0000012345" + PadLeft(std::to_string(n), 25, '0');
        vistos[RestoModulo11(texto)] = true;
        const std::string digito = layout.CalcularDigitoCodigoBarras(texto);
        EXPECT_EQ(digito, std::string(1, DigitoGeral(texto))) << texto;
        EXPECT_NE(digito, "0") << texto;
    }
    for (bool visto : vistos) EXPECT_TRUE(visto);
}

TEST_F(BancoClassTest, NonDigitsAndWrongLengthsAreRefused) {
    TBancoTeste layout(boleto.Banco(), 1);
    const std::string bom43 = "0019100000000123450000000000000000000000013";
    const std::string bom44 = "00193373700000001000500940144816060680935031";
    struct {
        const char* caso;
        std::function<void()> chamada;
    } casos[] = {
        {"digit of a text with a letter", [&] { layout.CalcularDigitoCodigoBarras("A" + bom43.substr(1)); }},
        {"digit of 42 digits", [&] { layout.CalcularDigitoCodigoBarras(bom43.substr(1)); }},
        {"digit of an empty text", [&] { layout.CalcularDigitoCodigoBarras(""); }},
        {"line of a barcode with a blank", [&] { layout.MontarLinhaDigitavel(bom44.substr(0, 43) + " ", nullptr); }},
        {"line of 43 digits", [&] { layout.MontarLinhaDigitavel(bom44.substr(1), nullptr); }},
        {"line of 45 digits", [&] { boleto.Banco().ConverterCodigoBarrasITF25ParaLinhaDigitavel(bom44 + "1"); }},
        {"barcode of the base layout (no free field)", [&] { boleto.Banco().MontarCodigoBarras(titulo); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_THROW(c.chamada(), EREVuBoleto);
    }
}

TEST_F(BancoClassTest, NossoNumeroCheckDigit) {
    struct {
        const char* carteira;
        const char* nossoNumero;
        int inicial, final, atual;  // 0: the standard weight
    } casos[] = {
        {"109", "12345678", 0, 0, 0},
        {"1", "9876543210", 0, 0, 0},
        {"", "1", 0, 0, 0},
        {"17", "1234", 9, 2, 0},  // weights 9 down to 2
        {"17", "1234", 2, 7, 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.nossoNumero);
        TBancoTeste layout(boleto.Banco(), 1);
        layout.Pesos(c.inicial, c.final, c.atual);
        titulo.SetCarteira(c.carteira);
        titulo.SetNossoNumero(c.nossoNumero);
        const std::string base = std::string(c.carteira) + PadLeft(c.nossoNumero, 10, '0');
        // The expected digit, weighing by hand with the same weight walk.
        const int ini = c.inicial ? c.inicial : 2, fim = c.final ? c.final : 9;
        int peso = (c.atual && c.atual >= ini && c.atual <= fim) ? c.atual : ini;
        int soma = 0;
        for (auto it = base.rbegin(); it != base.rend(); ++it) {
            soma += (*it - '0') * peso;
            if (fim >= ini) peso = peso == fim ? ini : peso + 1;
            else peso = peso == fim ? ini : peso - 1;
        }
        const int resto = soma % 11;
        const int esperado = resto < 2 ? 0 : 11 - resto;
        EXPECT_EQ(layout.CalcularDigitoVerificador(titulo), std::to_string(esperado));
    }
    titulo.SetCarteira("SR");
    TBancoTeste layout(boleto.Banco(), 1);
    EXPECT_THROW(layout.CalcularDigitoVerificador(titulo), EREVuBoleto);
}

TEST_F(BancoClassTest, NossoNumeroAndDigitForTheRecords) {
    titulo.SetNossoNumero("123");
    std::string nosso, digito;
    boleto.Banco().BancoClass().DefineNossoNumeroEDigito(titulo, nosso, digito);
    EXPECT_EQ(nosso, "0000000123");
    EXPECT_EQ(digito, boleto.Banco().CalcularDigitoVerificador(titulo));

    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite;
    boleto.Banco().BancoClass().DefineNossoNumeroEDigito(titulo, nosso, digito);
    EXPECT_EQ(nosso, "0000000000");
    EXPECT_EQ(digito, "0");
}

TEST_F(BancoClassTest, InterestFieldAndStandardInterestAndFine) {
    struct {
        double mora;
        int casas, largura;
        const char* esperado;
    } campos[] = {
        {1.5, 2, 13, "0000000000150"}, {1.5, 3, 6, "001500"}, {2.5, 0, 3, "002"}, {3.5, 0, 3, "004"},
        {0.125, 2, 5, "00012"},
    };
    for (const auto& c : campos) {
        SCOPED_TRACE(std::to_string(c.mora) + " with " + std::to_string(c.casas) + " decimals");
        boleto.Banco().SetCasasDecimaisMoraJuros(c.casas);
        titulo.ValorMoraJuros = c.mora;
        EXPECT_EQ(boleto.Banco().BancoClass().FormatarValorMoraJuros(c.largura, titulo), c.esperado);
    }
    // A number too long for its field is refused, not cut to its first digits.
    boleto.Banco().SetCasasDecimaisMoraJuros(2);
    titulo.ValorMoraJuros = 123.45;
    EXPECT_THROW(boleto.Banco().BancoClass().FormatarValorMoraJuros(3, titulo), EREVuBoleto);

    struct {
        TREVuCodigoJuros codigo;
        const char* codigoMora;
        double mora;
        const char* valor;
        double esperado;
    } juros[] = {
        {TREVuCodigoJuros::cjValorDia, "", 1, "1012.50", 10.12},   // 10.125: half to the even cent
        {TREVuCodigoJuros::cjValorDia, "", 1, "1013.50", 10.14},   // 10.135
        {TREVuCodigoJuros::cjTaxaDiaria, "", 0.033, "1000", 0.33},
        {TREVuCodigoJuros::cjTaxaMensal, "", 2.5, "1000", 2.5},    // monthly kinds: as given
        {TREVuCodigoJuros::cjValorMensal, "", 7.25, "1000", 7.25},
        {TREVuCodigoJuros::cjIsento, "2", 3, "1000", 3},           // interest code 2 too
    };
    for (const auto& c : juros) {
        SCOPED_TRACE(std::string("value ") + c.valor + " rate " + std::to_string(c.mora));
        titulo.CodigoMoraJuros = c.codigo;
        if (*c.codigoMora) titulo.SetCodigoMora(c.codigoMora);
        titulo.ValorMoraJuros = c.mora;
        titulo.SetValorDocumento(Currency::Parse(c.valor));
        EXPECT_DOUBLE_EQ(boleto.Banco().BancoClass().CalcularPadraoJuros(titulo), c.esperado);
    }

    titulo.PercentualMulta = 2.5;
    EXPECT_DOUBLE_EQ(boleto.Banco().BancoClass().CalcularPadraoMulta(titulo), 2.5);
    titulo.MultaValorFixo = true;
    EXPECT_DOUBLE_EQ(boleto.Banco().BancoClass().CalcularPadraoMulta(titulo), 250);
}

TEST_F(BancoClassTest, RemittanceFileNames) {
    const std::filesystem::path pasta =
        std::filesystem::path(QUELVAR_TEST_OUTPUT) / "BancoClassTest.RemittanceFileNames";
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    boleto.DirArqRemessa = pasta.string();
    const std::string raiz = pasta.string() + "/cb" + FormatDateTime("ddmm", Date());

    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), raiz + "01.rem");
    WriteFileBytes(raiz + "01.rem", "x");
    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), raiz + "02.rem");

    boleto.NomeArqRemessa = "REMESSA.TXT";
    EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), pasta.string() + "/REMESSA.TXT");
    boleto.NomeArqRemessa.clear();

    // Every one-digit sequence taken: no name is left.
    TBancoTeste layout(boleto.Banco(), 1);
    layout.DigitosSequencial(1);
    for (int i = 1; i <= 9; ++i) WriteFileBytes(raiz + std::to_string(i) + ".rem", "x");
    EXPECT_THROW(layout.CalcularNomeArquivoRemessa(), EREVuBoleto);

    // Seven digits, as Money Plus names its files; a folder of the next name counts as taken.
    layout.DigitosSequencial(7);
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), raiz + "0000001.rem");
    WriteFileBytes(raiz + "0000001.rem", "x");
    std::filesystem::create_directories(raiz + "0000002.rem");
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), raiz + "0000003.rem");
}

TEST_F(BancoClassTest, MandatoryBeneficiaryData) {
    struct {
        void (TREVuBoleto::*checagem)();
        std::function<void(TREVuCedente&)> preencher;
        const char* mensagem;
    } casos[] = {
        {&TREVuBoleto::EhObrigatorioAgencia, [](TREVuCedente& c) { c.SetAgencia("1"); }, "Agência não informada"},
        {&TREVuBoleto::EhObrigatorioAgenciaDV, [](TREVuCedente& c) { c.AgenciaDigito = "X"; },
         "Dígito da agência não informado"},
        {&TREVuBoleto::EhObrigatorioConta, [](TREVuCedente& c) { c.SetConta("1"); }, "Conta não informada"},
        {&TREVuBoleto::EhObrigatorioContaDV, [](TREVuCedente& c) { c.ContaDigito = "0"; },
         "Dígito da conta não informado"},
        {&TREVuBoleto::EhObrigatorioNomeBeneficiario, [](TREVuCedente& c) { c.Nome = " "; },
         "Nome do cedente não informado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TREVuBoleto b;
        try {
            (b.*c.checagem)();
            ADD_FAILURE() << "no failure";
        } catch (const EREVuBoleto& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        c.preencher(b.Cedente());
        EXPECT_NO_THROW((b.*c.checagem)());
    }

    EXPECT_THROW(boleto.NaoPermiteFiltroWSNenhum(), EREVuBoleto);
    boleto.Configuracoes.WebService.Filtro.indicadorSituacao = TREVuIndicadorSituacaoBoleto::isbAberto;
    EXPECT_NO_THROW(boleto.NaoPermiteFiltroWSNenhum());
}

TEST_F(BancoClassTest, BaseIdentityAndCodes) {
    TREVuBanco& banco = boleto.Banco();
    EXPECT_EQ(banco.Nome(), "Não definido");
    EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia::toRemessaBaixar), "01");
    EXPECT_EQ(banco.CodOcorrenciaToTipo(6), TREVuTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(TREVuTipoOcorrencia::toRetornoLiquidado), "");
    EXPECT_EQ(banco.MontarCampoNossoNumero(titulo), titulo.NossoNumero());
    boleto.Cedente().SetAgencia("12");
    boleto.Cedente().AgenciaDigito = "3";
    boleto.Cedente().SetConta("456");
    boleto.Cedente().ContaDigito = "X";
    EXPECT_EQ(banco.MontarCampoCodigoCedente(titulo), "0012-3/0000000456-X");
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(banco.BancoClass().TipoDescontoToString(static_cast<TREVuTipoDesconto>(i)), std::to_string(i));
}

// The rules every layout takes from the base: motive texts of unlisted codes, the modulo-11
// variants of the banks, the NF-e slot, a valid document, and the identity a reader puts back.
TEST_F(BancoClassTest, SharedRulesOfTheLayouts) {
    struct TMotivo {
        std::string codigo;
        const char* texto;
    };
    for (const TMotivo& m : {TMotivo{"5", "05 - Outros Motivos"}, TMotivo{"P3", "P3 - Outros Motivos"},
                             TMotivo{"110", "110 - Outros Motivos"}})
        EXPECT_EQ(OutrosMotivos(m.codigo), m.texto) << m.codigo;
    EXPECT_EQ(OutrosMotivos(7), "07 - Outros Motivos");

    TBancoTeste layout(boleto.Banco(), 237);
    struct TModulo {
        const char* documento;
        int inicial, final;
        int resto;
        const char* digito;  // DigitoModulo11 with "P" for remainder 1
    };
    const TModulo modulos[] = {
        {"0900000000002", 2, 7, 1, "P"},  // Bradesco's "P"
        {"0900000000019", 2, 7, 7, "4"},
        {"1234567", 9, 2, 9, "2"},         // Banco do Brasil weighs 9 down to 2 and keeps the remainder
        {"0", 2, 9, 0, "0"},
    };
    for (const auto& m : modulos) {
        SCOPED_TRACE(m.documento);
        const int resto = layout.RestoModulo11(m.documento, m.inicial, m.final);
        EXPECT_EQ(resto, m.resto);
        EXPECT_EQ(TBancoTeste::DigitoModulo11(resto, "P"), m.digito);
    }

    EXPECT_EQ(CampoNFe(nullptr), std::string(15, ' ') + std::string(65, '0'));
    TREVuDadosNFe nfe;
    nfe.NumNFe = "101";
    nfe.ValorNFe = Currency::Parse("1234.56");
    nfe.EmissaoNFe = EncodeDate(2025, 3, 10);
    nfe.ChaveNFe = "43250311222333000181550010000001011000001010";
    EXPECT_EQ(CampoNFe(&nfe), PadRight("101", 15) + "0000000123456" + "10032025" + nfe.ChaveNFe);
    nfe.ChaveNFe += "9";
    EXPECT_THROW(CampoNFe(&nfe), EREVuBoleto);

    EXPECT_EQ(DocumentoValido("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(DocumentoValido("123.456.789-09"), "12345678909");
    EXPECT_EQ(DocumentoValido("11.222.333/0001-82"), "");

    for (bool falhar : {false, true}) {
        SCOPED_TRACE(falhar ? "failing read" : "good read");
        try {
            layout.LerComo(107, falhar);
        } catch (const EREVuBoleto&) {
        }
        EXPECT_EQ(layout.Numero(), 237);
        EXPECT_EQ(layout.Nome(), "Não definido");
        EXPECT_EQ(layout.TamanhoMaximoNossoNum(), 10);
    }
}
