#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Encoding.h"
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
using BoletoTeste::Linhas;
using BoletoTeste::Saida;
using BoletoTeste::Linha;

class BradescoTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBradesco);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        boleto.DataArquivo = EncodeDate(2025, 3, 13);
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("12345");
        c.ContaDigito = "6";
        c.CodigoCedente = "4455";
        c.ResponEmissao = TREVuResponEmissao::tbCliEmite;
    }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nossoNumero) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        if (!nossoNumero.empty()) t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF-1001";
        t.SeuNumero = "SN-1";
        t.SetValorDocumento(Currency::Parse("150.75"));
        t.SetVencimento(EncodeDate(2025, 4, 10));
        t.DataDocumento = EncodeDate(2025, 3, 10);
        t.Sacado().Pessoa = TREVuPessoa::pJuridica;
        t.Sacado().NomeSacado = "Mercado Boa Vista";
        t.Sacado().CNPJCPF = "11.444.777/0001-61";
        t.Sacado().Logradouro = "Rua das Flores";
        t.Sacado().Numero = "12";
        t.Sacado().Complemento = "sala 3";
        t.Sacado().Bairro = "Centro";
        t.Sacado().Cidade = "Campinas";
        t.Sacado().UF = "SP";
        t.Sacado().CEP = "13015-100";
        return t;
    }
    TREVuBancoClass& Layout() { return boleto.Banco().BancoClass(); }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(BradescoTest, IdentityOfTheLayout) {
    TREVuBancoClass& b = Layout();
    ASSERT_NE(dynamic_cast<TREVuBancoBradesco*>(&b), nullptr);
    EXPECT_EQ(b.Numero(), 237);
    EXPECT_EQ(b.Digito(), 2);
    EXPECT_EQ(b.Nome(), "BRADESCO");
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 11);
    EXPECT_EQ(b.TamanhoConta(), 7);
    EXPECT_EQ(b.TamanhoCarteira(), 2);
    EXPECT_EQ(b.LayoutVersaoArquivo(), 84);
    EXPECT_EQ(b.LayoutVersaoLote(), 42);
    EXPECT_EQ(b.DensidadeGravacao(), "06250");
    EXPECT_EQ(b.CodigosMoraAceitos(), "123");
    EXPECT_EQ(b.LocalPagamento(), "Pagar preferencialmente nas agencias do BRADESCO");
}

TEST_F(BradescoTest, NossoNumeroDigitAndPrintedForm) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        const char* digito;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"09", "00000000002", "P", "09/00000000002-P"},  // sum 67, remainder 1
        {"09", "00000000123", "9", "09/00000000123-9"},
        {"09", "00000000007", "0", "09/00000000007-0"},  // remainder 0 keeps "0"
        {"09", "00000000040", "2", "09/00000000040-2"},  // remainder 9
    };
    for (const auto& c : casos) {
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito) << c.carteira << "/" << c.nossoNumero;
        EXPECT_EQ(Layout().MontarCampoNossoNumero(t), c.impresso) << c.carteira << "/" << c.nossoNumero;
    }
}

TEST_F(BradescoTest, FreeFieldTakesAgencyCarteiraNumberAndAccountEnd) {
    struct TCaso {
        const char* agencia;
        const char* conta;
        const char* livre;
    };
    const TCaso casos[] = {
        {"1234", "12345", "1234" "09" "00000000123" "0012345" "0"},
        {"12", "7", "0012" "09" "00000000123" "0000007" "0"},
    };
    for (const auto& c : casos) {
        boleto.Cedente().SetAgencia(c.agencia);
        boleto.Cedente().SetConta(c.conta);
        TREVuTitulo& t = Titulo("09", "00000000123");
        EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t), c.livre) << c.agencia << " " << c.conta;
    }
}

TEST_F(BradescoTest, BarcodeAndDigitableLineDecodeBack) {
    TREVuTitulo& t = Titulo("09", "00000000002");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "2379");
    EXPECT_EQ(barras.substr(5, 4), Layout().CalcularFatorVencimento(t.Vencimento()));
    EXPECT_EQ(barras.substr(9, 10), "0000015075");
    EXPECT_EQ(barras.substr(19), "1234" "09" "00000000002" "0012345" "0");
    EXPECT_EQ(barras.substr(4, 1), Layout().CalcularDigitoCodigoBarras(barras.substr(0, 4) + barras.substr(5)));

    const std::string linha = boleto.Banco().MontarLinhaDigitavel(barras, &t);
    const std::string digitos = OnlyNumber(linha);
    ASSERT_EQ(digitos.size(), 47u) << linha;
    // The line's fields put back in barcode order give the barcode again.
    const std::string devolvido = digitos.substr(0, 4) + digitos.substr(32, 1) + digitos.substr(33, 14) +
                                  digitos.substr(4, 5) + digitos.substr(10, 10) + digitos.substr(21, 10);
    EXPECT_EQ(devolvido, barras) << linha;
}

TEST_F(BradescoTest, NumberAndDigitOfTheRecords) {
    struct TCaso {
        TREVuResponEmissao emissao;
        const char* nossoNumero;
        const char* numero;
        const char* digito;
    };
    const TCaso casos[] = {
        {TREVuResponEmissao::tbBancoEmite, "00000000000", "00000000000", "0"},
        {TREVuResponEmissao::tbBancoEmite, "", "00000000000", "0"},
        {TREVuResponEmissao::tbBancoEmite, "00000000002", "00000000002", "P"},
        {TREVuResponEmissao::tbCliEmite, "00000000123", "00000000123", "9"},
        {TREVuResponEmissao::tbCliEmite, "", "", "0"},
    };
    for (const auto& c : casos) {
        boleto.Cedente().ResponEmissao = c.emissao;
        TREVuTitulo& t = Titulo("09", c.nossoNumero);
        std::string numero, digito;
        Layout().DefineNossoNumeroEDigito(t, numero, digito);
        EXPECT_EQ(numero, c.numero) << static_cast<int>(c.emissao) << " '" << c.nossoNumero << "'";
        EXPECT_EQ(digito, c.digito) << static_cast<int>(c.emissao) << " '" << c.nossoNumero << "'";
    }
}

TEST_F(BradescoTest, InterestPerDayAndFinePercentage) {
    struct TCaso {
        TREVuCodigoJuros codigo;
        double mora;
        const char* valor;
        double juros;
    };
    const TCaso casos[] = {
        {TREVuCodigoJuros::cjValorDia, 1.5, "1000", 1.5},   {TREVuCodigoJuros::cjTaxaMensal, 3, "1000", 1},
        {TREVuCodigoJuros::cjValorMensal, 6, "1000", 0.2},  {TREVuCodigoJuros::cjTaxaDiaria, 0.1, "1000", 1},
        {TREVuCodigoJuros::cjIsento, 2.5, "1000", 2.5},     {TREVuCodigoJuros::cjIsento, 0, "1000", 0},
    };
    for (const auto& c : casos) {
        TREVuTitulo& t = Titulo("09", "00000000001");
        t.CodigoMoraJuros = c.codigo;
        t.ValorMoraJuros = c.mora;
        t.SetValorDocumento(Currency::Parse(c.valor));
        EXPECT_NEAR(TREVuBancoBradesco::CalcularJurosDia(t), c.juros, 1e-9) << static_cast<int>(c.codigo) << " " << c.mora;
    }
    struct TMulta {
        bool fixo;
        double multa;
        const char* valor;
        double percentual;
    };
    const TMulta multas[] = {{false, 2, "100", 2}, {true, 5, "250", 2}, {true, 5, "0", 0}};
    for (const auto& m : multas) {
        TREVuTitulo& t = Titulo("09", "00000000001");
        t.MultaValorFixo = m.fixo;
        t.PercentualMulta = m.multa;
        t.SetValorDocumento(Currency::Parse(m.valor));
        EXPECT_NEAR(TREVuBancoBradesco::CalcularPercentualMulta(t), m.percentual, 1e-9) << m.fixo << " " << m.valor;
    }
}

namespace {

const char kChave[] = "35250311222333000181550010000010011000010010";

class BradescoRemessaTest : public BradescoTest {
protected:
    // Three message lines, a guarantor with an address, an NF-e key, a fixed fine and monthly
    // interest.
    TREVuTitulo& Completo() {
        TREVuTitulo& t = Titulo("09", "00000000123");
        t.SeuNumero = "SN-2";
        t.SetValorDocumento(Currency::Parse("250"));
        t.Mensagem.Add("Linha um");
        t.Mensagem.Add("Atenção: juros");
        t.Mensagem.Add("linha três");
        t.MultaValorFixo = true;
        t.PercentualMulta = 5;
        t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
        t.ValorMoraJuros = 3;
        TREVuSacadoAvalista& a = t.Sacado().SacadoAvalista;
        a.CNPJCPF = "123.456.789-09";
        a.NomeAvalista = "Ana Souza";
        a.Logradouro = "Av Brasil";
        a.Numero = "100";
        a.Bairro = "Jardim";
        a.CEP = "13025";
        a.Cidade = "Campinas";
        a.UF = "SP";
        return t;
    }
    std::string Gerar(const std::string& teste, const std::string& arquivo) {
        std::ostringstream texto;
        boleto.GerarRemessaStream(1, texto);
        WriteFileBytes(Saida(teste) + "/" + arquivo, texto.str());
        return texto.str();
    }
};

}  // namespace

TEST_F(BradescoRemessaTest, Cnab400RecordsByPosition) {
    TREVuTitulo& simples = Titulo("09", "00000000002");
    simples.Mensagem.Add("Nao receber apos o vencimento");
    TREVuTitulo& completo = Completo();
    const std::string bytes = Gerar("BradescoRemessaTest.Cnab400RecordsByPosition", "bradesco400.rem");
    const auto linhas = Linhas(bytes);
    ASSERT_EQ(linhas.size(), 6u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 400u) << "record " << i + 1;

    ConferirCampos(linhas[0], {{1, "01REMESSA01"}, {27, "00000000000000004455"}, {77, "237BRADESCO       "},
                               {108, " MX0000001"}, {395, "000001"}},
                   "header");
    ConferirCampos(linhas[1],
                   {{1, "1" + std::string(19, '0') + "0"}, {22, "009012340012345" "6"}, {38, "SN-1" + std::string(21, ' ')},
                    {63, "000" "0" "0000"}, {71, "00000000002P"}, {83, "0000000000" "2"},
                    {94, " " + std::string(10, ' ') + " 2  " "01"}, {111, "NF-1001   " "100425" "0000000015075"},
                    {140, "00000000" "01" "N" "100325" "0000"}, {161, std::string(13, '0') + "000000"},
                    {180, std::string(39, '0') + "02" "11444777000161"},
                    {235, "MERCADO BOA VISTA" + std::string(23, ' ')}, {275, "RUA DAS FLORES 12 SALA 3 CENTRO"},
                    {315, std::string(12, ' ') + "13015100"},
                    {335, "NAO RECEBER APOS O VENCIMENTO" + std::string(31, ' ')}, {395, "000002"}},
                   "detail of title 1");
    ConferirCampos(linhas[2],
                   {{38, "SN-2"}, {66, "2" "0200"}, {71, "00000000123" "9"}, {127, "0000000025000"},
                    {161, "0000000000025"}, {335, "000012345678909" "  " "ANA SOUZA" + std::string(34, ' ')},
                    {395, "000003"}},
                   "detail of title 2");
    ConferirCampos(linhas[3],
                   {{1, "2" "ATENCAO: JUROS" + std::string(66, ' ')}, {82, "LINHA TRES" + std::string(70, ' ')},
                    {162, std::string(160, ' ')}, {322, "000000" + std::string(13, '0') + "000000" + std::string(13, '0')},
                    {360, std::string(7, ' ') + "009" "01234" "0012345" "6" "00000000123" "9" "000004"}},
                   "message of title 2");
    ConferirCampos(linhas[4],
                   {{1, "7" "AV BRASIL 100 JARDIM" + std::string(25, ' ')}, {47, "13025000"},
                    {55, "CAMPINAS" + std::string(12, ' ') + "SP"}, {77, std::string(290, ' ')},
                    {367, "009" "01234" "0012345" "6" "00000000123" "9" "000005"}},
                   "guarantor of title 2");
    ConferirCampos(linhas[5], {{1, "9" + std::string(393, ' ') + "000006"}}, "trailer");

    // The messages are kept as they were sent: upper case, without accents.
    EXPECT_EQ(completo.Mensagem.Text(), "LINHA UM\r\nATENCAO: JUROS\r\nLINHA TRES\r\n");
    const std::string golden = ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/bradesco400.rem");
    EXPECT_EQ(bytes, golden);
}

TEST_F(BradescoRemessaTest, Cnab400GuarantorWithoutDocumentAndSingleMessage) {
    struct TCaso {
        const char* mensagem;  // "" for none
        const char* avalista;  // "" for none
        std::size_t registros;
        const char* posicao335;
    };
    const TCaso casos[] = {
        {"Pagar no caixa", "", 1, "PAGAR NO CAIXA"},
        {"Pagar no caixa", "Ana Souza", 2, "PAGAR NO CAIXA"},
        {"", "Ana Souza", 2, "          "},
    };
    for (const auto& c : casos) {
        TREVuTitulo& t = Titulo("09", "00000000002");
        if (*c.mensagem) t.Mensagem.Add(c.mensagem);
        t.Sacado().SacadoAvalista.NomeAvalista = c.avalista;
        TStringList remessa;
        Layout().GerarRegistroTransacao400(t, remessa);
        ASSERT_EQ(static_cast<std::size_t>(remessa.Count()), c.registros) << c.mensagem << "/" << c.avalista;
        EXPECT_EQ(remessa[0].substr(334, std::string(c.posicao335).size()), c.posicao335) << c.mensagem << "/" << c.avalista;
        if (c.registros == 2) { EXPECT_EQ(remessa[1].substr(0, 1), "7") << c.avalista; }
    }
}

TEST_F(BradescoRemessaTest, Cnab400DetailCarriesTheNFeKey) {
    TREVuTitulo& t = Completo();
    t.CriarNFeNaLista().ChaveNFe = kChave;
    t.CriarNFeNaLista().ChaveNFe = "second key is not written";
    TStringList remessa;
    remessa.Add(std::string(400, ' '));  // the header
    Layout().GerarRegistroTransacao400(t, remessa);
    ASSERT_EQ(remessa.Count(), 4);
    EXPECT_EQ(remessa[1].size(), 444u);
    ConferirCampos(remessa[1], {{395, "000002"}, {401, kChave}}, "detail with NF-e");
    EXPECT_EQ(remessa[2].size(), 400u);
    ConferirCampos(remessa[2], {{395, "000003"}}, "message");
    ConferirCampos(remessa[3], {{395, "000004"}}, "guarantor");
}

// The component checks each record against the widths the layout writes: the detail with an
// NF-e key is 444 wide and goes into the file; a key of the wrong length would shift the file
// and is refused.
TEST_F(BradescoRemessaTest, Cnab400RemittanceWithNFeKeyThroughTheComponent) {
    struct TCaso {
        const char* caso;
        std::string chave;
        const char* erro;  // nullptr when the remittance goes through
    };
    const TCaso casos[] = {
        {"44-digit key", kChave, nullptr},
        {"key one digit short", std::string(kChave).substr(0, 43), "Registro 2 da remessa com 443 caracteres"},
        {"key one digit long", std::string(kChave) + "1", "Registro 2 da remessa com 445 caracteres"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        Titulo("09", "00000000002").CriarNFeNaLista().ChaveNFe = c.chave;
        Titulo("09", "00000000003");
        std::ostringstream texto;
        if (c.erro) {
            try {
                boleto.GerarRemessaStream(1, texto);
                ADD_FAILURE() << "the remittance was written";
            } catch (const EREVuBoleto& e) {
                EXPECT_NE(e.Message().find(c.erro), std::string::npos) << e.Message();
                EXPECT_NE(e.Message().find("400 ou 444"), std::string::npos) << e.Message();
            }
            EXPECT_TRUE(texto.str().empty());
            continue;
        }
        boleto.GerarRemessaStream(1, texto);
        WriteFileBytes(Saida("BradescoRemessaTest.Cnab400RemittanceWithNFeKeyThroughTheComponent") + "/bradesco400nfe.rem",
                       texto.str());
        const auto linhas = Linhas(texto.str());
        ASSERT_EQ(linhas.size(), 4u);
        const std::size_t larguras[] = {400, 444, 400, 400};
        for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), larguras[i]) << "record " << i + 1;
        ConferirCampos(linhas[1], {{1, "1"}, {395, "000002"}, {401, kChave}}, "detail with NF-e");
        ConferirCampos(linhas[2], {{71, "00000000003"}, {395, "000003"}}, "detail without NF-e");
        ConferirCampos(linhas[3], {{1, "9"}, {395, "000004"}}, "trailer");
    }
}

TEST_F(BradescoRemessaTest, Cnab240SegmentsByPosition) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TREVuTitulo& simples = Titulo("09", "00000000002");
    simples.SeuNumero.clear();
    TREVuTitulo& r = Titulo("09", "00000000123");
    r.PercentualMulta = 2;
    r.Emissao().TipoDesconto2 = TREVuTipoDesconto::tdValorFixoAteDataInformada;  // no date and no value
    r.SetDiasDeProtesto(5);
    r.DataBaixa = EncodeDate(2025, 4, 20);
    r.Sacado().SacadoAvalista.CNPJCPF = "123.456";
    r.Sacado().SacadoAvalista.NomeAvalista = "Ana Souza";
    const std::string bytes = Gerar("BradescoRemessaTest.Cnab240SegmentsByPosition", "bradesco240.rem");
    const auto linhas = Linhas(bytes);
    ASSERT_EQ(linhas.size(), 9u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 240u) << "line " << i + 1;

    ConferirCampos(linhas[0], {{1, "2370000"}, {164, "084" "06250"}}, "file header");
    ConferirCampos(linhas[1], {{1, "2370001"}, {14, "042"}}, "batch header");
    const std::string zeros15(15, '0');
    ConferirCampos(linhas[2],
                   {{1, "2370001" "3" "00001" "P" " " "01"}, {18, "01234" "5" "000000012345" "6" " " "009" "00000"},
                    {46, "00000000002" "P" "1" "1" "1" "2" "2"}, {63, "NF-1001" + std::string(8, ' ')},
                    {78, "10042025" "000000000015075" "00000" "0" "02" "N" "10032025"},
                    {118, "3" "00000000" + zeros15 + "0" "00000000" + zeros15 + zeros15 + zeros15},
                    {196, "NF-1001" + std::string(18, ' ')},  // no seu número: the document number
                    {221, "3" "00" "2" "000" "09" "0000000000" " "}},
                   "segment P of title 1");
    ConferirCampos(linhas[3],
                   {{1, "2370001" "3" "00002" "Q" " " "01"}, {18, "2" "011444777000161" "MERCADO BOA VISTA"},
                    {74, "RUA DAS FLORES 12 SALA 3 CENTRO"}, {114, "CENTRO" + std::string(9, ' ') + "13015100"},
                    {137, "CAMPINAS" + std::string(7, ' ') + "SP" "0" + zeros15},
                    {170, std::string(40, ' ') + "000" + std::string(28, ' ')}},
                   "segment Q of title 1");
    ConferirCampos(linhas[4], {{9, "00003P"}, {196, "SN-1"}, {221, "1" "05" "1" "010"}}, "segment P of title 2");
    ConferirCampos(linhas[5], {{9, "00004Q"}, {155, "123.456" "00000000" "ANA SOUZA"}}, "segment Q of title 2");
    ConferirCampos(linhas[6],
                   {{1, "2370001" "3" "00005" "R" " " "01"}, {18, "1" "00000000" + zeros15 + "0" "00000000" + zeros15},
                    {66, "2" "11042025" "000000000000200"}, {90, std::string(38, ' ') + "00000000"},
                    {136, std::string(64, ' ') + "00000000" "000" "00000" " " "000000000000" "  " "3" + std::string(9, ' ')}},
                   "segment R of title 2");
    ConferirCampos(linhas[7], {{1, "2370001" "5"}, {18, "000007"}}, "batch trailer");
    ConferirCampos(linhas[8], {{1, "2379999" "9"}, {24, "000009"}}, "file trailer");
    const std::string golden = ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/bradesco240.rem");
    EXPECT_EQ(bytes, golden);
}

TEST_F(BradescoTest, OccurrenceCodesOfBothLayouts) {
    using T = TREVuTipoOcorrencia;
    struct TCaso {
        TREVuLayoutRemessa layout;
        int codigo;
        T tipo;
        const char* codigoDeVolta;
        const char* descricao;
    };
    const auto c240 = TREVuLayoutRemessa::c240, c400 = TREVuLayoutRemessa::c400;
    const TCaso casos[] = {
        {c240, 26, T::toRetornoComandoRecusado, "26", "26-Instrução Rejeitada"},
        {c400, 32, T::toRetornoComandoRecusado, "32", "32-Instrução Rejeitada"},
        {c240, 46, T::toRetornoRecebimentoInstrucaoSustarProtesto, "46", "46-Instrução para Cancelar Protesto Confirmada"},
        {c400, 20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20", nullptr},
        {c400, 66, T::toRetornoLiquidado, "06", "06-Liquidação Normal"},
        {c240, 48, T::toRemessaTransferenciaCarteira, "48", nullptr},
        {c240, 99, T::toRetornoOutrasOcorrencias, nullptr, nullptr},
    };
    for (const auto& c : casos) {
        boleto.LayoutRemessa = c.layout;
        TREVuBancoClass& b = Layout();
        EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo) << "code " << c.codigo;
        if (c.codigoDeVolta) { EXPECT_EQ(b.TipoOcorrenciaToCod(c.tipo), c.codigoDeVolta) << "code " << c.codigo; }
        if (c.descricao) { EXPECT_EQ(b.TipoOcorrenciaToDescricao(c.tipo), c.descricao) << "code " << c.codigo; }
    }
    // A type without a row of the layout is described by the entry's code.
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(Layout().TipoOcorrenciaToCod(T::toRetornoBaixadoInstAgencia), "02");
    EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(T::toRetornoBaixadoInstAgencia), "02-Entrada Confirmada");
}

TEST_F(BradescoTest, MovementCodesOfRemittances) {
    using T = TREVuTipoOcorrencia;
    struct TCaso {
        T tipo;
        const char* c240;
        const char* c400;
    };
    const TCaso casos[] = {
        {T::toRemessaRegistrar, "01", "01"},           {T::toRemessaBaixar, "02", "02"},
        {T::toRemessaConcederDesconto, "07", "01"},    {T::toRemessaCancelarInstrucaoProtestoBaixa, "10", "18"},
        {T::toRemessaOutrasOcorrencias, "01", "31"},   {T::toRemessaNegativacaoSemProtesto, "45", "01"},
        {T::toRemessaAlterarValorTitulo, "01", "20"},
    };
    for (const auto& c : casos) {
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(c.tipo), c.c240) << static_cast<int>(c.tipo);
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
        EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(c.tipo), c.c400) << static_cast<int>(c.tipo);
    }
    EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(7), T::toRemessaAlterarControleParticipante);
    EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(20), T::toRemessaRegistrar);
}

TEST_F(BradescoTest, MotiveDescriptions) {
    using T = TREVuTipoOcorrencia;
    struct TCaso {
        T tipo;
        const char* motivo;
        const char* descricao;
    };
    const TCaso casos[] = {
        {T::toRetornoRegistroConfirmado, "P3", "P3-Chave Pix Inválida"},
        {T::toRetornoComandoRecusado, "P3", "P3 - Outros Motivos"},
        {T::toRetornoBaixaRejeitada, "77", "70-Transferencia para desconto nao permitido para a carteira"},
        {T::toRetornoRegistroConfirmado, "00", "00-Ocorrencia aceita"},
        {T::toRetornoComandoRecusado, "00", "00 - Outros Motivos"},
        {T::toRetornoVencimentoAlterado, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
        {T::toRetornoVencimentoAlterado, "01", "01 - Outros Motivos"},
        {T::toRetornoDebitoTarifas, "12", "12-Tarifa de registro"},
        {T::toRetornoDebitoTarifas, "33", "33-Tarifa reg/pgto – guichê caixa"},
        {T::toRetornoDebitoTarifas, "110", "110-Tarifa reg/pagto Bradesco Expresso"},
        {T::toRetornoDebitoTarifas, "09", "09 - Outros Motivos"},
        {T::toRetornoOcorrenciasDoSacado, "116", "116-Pagador aceita/reconhece o faturamento"},
        {T::toRetornoLiquidado, "AB", "AB - Outros Motivos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.motivo)), c.descricao)
            << static_cast<int>(c.tipo) << " " << c.motivo;
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoRegistroConfirmado, 0), "");
}

namespace {

// A CNAB 400 return of the fixture's beneficiary with one title: its detail (nosso número with
// digit "1239" at 71-82, occurrence 28 with tariff motive 12) and a type-4 line with PIX data.
TStringList Retorno400(const std::string& localPix, const std::string& txId) {
    TStringList r;
    r.Add(Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004455"}, {47, "PADARIA"}, {77, "237BRADESCO"},
                       {95, "140325"}, {395, "000001"}}));
    r.Add(Linha(400, {{1, "102112223330001810000"}, {26, "12340012345" "6"}, {38, "SN-1"}, {71, "000000001239"},
                       {109, "28" "140325"}, {117, "NF-1001"}, {147, "100425" "0000000015075"},
                       {319, "12"}, {395, "000002"}}));
    r.Add(Linha(400, {{1, "4"}, {29, localPix}, {106, txId}, {395, "000003"}}));
    r.Add(Linha(400, {{1, "9"}, {395, "000004"}}));
    return r;
}

}  // namespace

TEST_F(BradescoTest, Cnab400ReturnWithFullNumberTariffsAndPix) {
    struct TCaso {
        bool completo;
        const char* nossoNumero;
        const char* txId;
        bool pix;
    };
    const TCaso casos[] = {
        {true, "000000001239", "TX123", true},
        {false, "00000000123", "TX123", true},
        {false, "00000000123", "", false},  // a location without an id leaves the PIX data alone
    };
    for (const auto& c : casos) {
        boleto.LerNossoNumeroCompleto = c.completo;
        TStringList retorno = Retorno400("pix.bradesco.com.br/qr/v2/abc", c.txId);
        Layout().LerRetorno400(retorno);
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1) << c.completo;
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
        EXPECT_EQ(t.NossoNumero(), c.nossoNumero) << c.completo;
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 11) << c.completo;
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoDebitoTarifas);
        ASSERT_GE(t.DescricaoMotivoRejeicaoComando.Count(), 1);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "12-Tarifa de registro");
        EXPECT_EQ(t.QrCode().txId, c.pix ? c.txId : "") << c.completo;
        EXPECT_EQ(t.QrCode().url.empty(), !c.pix) << c.completo;
    }
    // A file of another beneficiary fails and leaves the width at 11.
    boleto.LerNossoNumeroCompleto = true;
    boleto.Cedente().CodigoCedente = "9999";
    TStringList retorno = Retorno400("loc", "tx");
    EXPECT_THROW(Layout().LerRetorno400(retorno), EREVuBoleto);
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 11);
}

TEST_F(BradescoTest, Cnab240ReturnUsesTheBankCodes) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TStringList r;
    r.Add(Linha(240, {{1, "23700000"}, {18, "2" "11222333000181"}, {73, "PADARIA"}, {144, "14032025" "000000" "000009"}}));
    struct TSegmento {
        const char* ocorrencia;
        const char* motivos;
    };
    const TSegmento segmentos[] = {{"26", "A1  00"}, {"48", ""}, {"66", ""}};
    for (const auto& s : segmentos) {
        r.Add(Linha(240, {{1, "2370001" "3" "00001" "T" " "}, {16, s.ocorrencia}, {39, "09"}, {46, "00000000002"},
                           {58, "1" "NF-1001"}, {74, "10042025" "000000000015075"}, {106, "SN-1"}, {214, s.motivos}}));
        r.Add(Linha(240, {{1, "2370001" "3" "00002" "U" " "}, {78, "000000000015075"}}));
    }
    r.Add(Linha(240, {{1, "2379999" "9"}}));
    Layout().LerRetorno240(r);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    const TREVuTipoOcorrencia tipos[] = {TREVuTipoOcorrencia::toRetornoComandoRecusado,
                                         TREVuTipoOcorrencia::toRemessaTransferenciaCarteira,
                                         TREVuTipoOcorrencia::toRetornoLiquidado};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boleto.ListadeBoletos().Objects(i).OcorrenciaOriginal().Tipo, tipos[i]) << segmentos[i].ocorrencia;
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.NossoNumero(), "00000000002");
    ASSERT_EQ(recusado.MotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "A1");
    // Motive texts of CNAB 240 returns come from the integer-code form, which the bank leaves empty.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(2).ValorRecebido, Currency::Parse("150.75"));
}
