#include "payments/boleto/bancos/REVuBancoMercantil.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::TCampo;
using BoletoTeste::LinhasCRLF;

void ConferirCampos(const std::string& linha, const std::vector<TCampo>& campos, const std::string& registro) {
    ASSERT_EQ(linha.size(), 400u) << registro;
    for (const auto& c : campos) {
        const std::string esperado = Utf8ToWin1252(c.texto, '?');
        EXPECT_EQ(Win1252ToUtf8(linha.substr(static_cast<std::size_t>(c.pos - 1), esperado.size())), c.texto)
            << registro << " at position " << c.pos;
    }
}

class MercantilTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoMercantil);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("0123");
        c.AgenciaDigito = "5";
        c.CodigoCedente = "12345";
        c.SetConta("4567");
        c.ContaDigito = "1";
    }
    TREVuBancoMercantil& Mercantil() { return dynamic_cast<TREVuBancoMercantil&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nossoNumero) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.SetVencimento(EncodeDate(2025, 4, 10));
        t.DataDocumento = EncodeDate(2025, 3, 10);
        t.SetValorDocumento(Currency::Parse("150.75"));
        t.NumeroDocumento = "NF-123";
        t.SeuNumero = "77";
        t.Sacado().Pessoa = TREVuPessoa::pJuridica;
        t.Sacado().NomeSacado = "Mercado Bom Preço";
        t.Sacado().CNPJCPF = "11.222.333/0001-81";
        t.Sacado().Logradouro = "Av Brasil ";
        t.Sacado().Numero = "500";
        t.Sacado().Bairro = "Centro";
        t.Sacado().CEP = "30130-000";
        t.Sacado().Cidade = "Belo Horizonte";
        t.Sacado().UF = "MG";
        return t;
    }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(MercantilTest, ComposedNossoNumeroAndDigit) {
    struct TCaso {
        const char* modalidade;
        const char* carteira;
        const char* nossoNumero;
        const char* composto;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"", "11", "000123", "012322110001236", "22110001236"},
        {" 7", "11", "000123", "012322110001236", "22110001236"},
        {"07", "11", "000123", nullptr, nullptr},
        {"22", "11", "999999", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("[") + c.modalidade + "] " + c.carteira + " " + c.nossoNumero);
        boleto.Cedente().Modalidade = c.modalidade;
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        const std::string composto = Mercantil().MontarNossoNumeroComposto(t);
        ASSERT_EQ(composto.size(), 15u);
        EXPECT_EQ(composto.substr(0, 4), "0123");
        EXPECT_EQ(composto.substr(4, 2), Length(Trim(c.modalidade)) == 2 ? Trim(c.modalidade) : "22");
        // The digit is modulo 11 over the first 14 positions: weights 2..9 from the right.
        int soma = 0, peso = 2;
        for (int i = 13; i >= 0; --i) {
            soma += (composto[static_cast<std::size_t>(i)] - '0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        EXPECT_EQ(composto.substr(14), std::to_string(resto <= 1 ? 0 : 11 - resto));
        if (c.composto) { EXPECT_EQ(composto, c.composto); }
        if (c.impresso) { EXPECT_EQ(Mercantil().MontarCampoNossoNumero(t), c.impresso); }
    }
    EXPECT_EQ(Mercantil().MontarCampoCodigoCedente(Titulo("11", "1")), "0123-5/12345");
}

TEST_F(MercantilTest, BarcodeFreeFieldAndDigitableLine) {
    struct TCaso {
        const char* desconto;
        const char* fim;
    };
    const TCaso casos[] = {{"0", "2"}, {"1.50", "0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("discount ") + c.desconto);
        TREVuTitulo& t = Titulo("11", "000123");
        t.ValorDesconto = Currency::Parse(c.desconto);
        const std::string codigo = Mercantil().MontarCodigoBarras(t);
        ASSERT_EQ(codigo.size(), 44u);
        EXPECT_EQ(codigo.substr(0, 4), "3899");
        EXPECT_EQ(codigo.substr(5, 4), Mercantil().CalcularFatorVencimento(t.Vencimento()));
        EXPECT_EQ(codigo.substr(9, 10), "0000015075");
        EXPECT_EQ(codigo.substr(19), std::string("012322110001236") + "123450000" + c.fim);
        EXPECT_EQ(Mercantil().CalcularDigitoCodigoBarras(codigo.substr(0, 4) + codigo.substr(5)), codigo.substr(4, 1));
        const std::string d = OnlyNumber(Mercantil().MontarLinhaDigitavel(codigo, &t));
        ASSERT_EQ(d.size(), 47u);
        EXPECT_EQ(d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) +
                      d.substr(21, 10),
                  codigo);
    }
}

TEST_F(MercantilTest, Cnab400RemittanceByPositions) {
    TREVuTitulo& t = Titulo("11", "000123");
    t.PercentualMulta = 2;
    t.DataMulta = EncodeDate(2025, 4, 20);
    t.Instrucao1 = "6";
    t.Aceite = TREVuAceiteTitulo::atSim;
    t.Sacado().SacadoAvalista.NomeAvalista = "Avalista";
    TREVuTitulo& outro = Titulo("11", "000124");
    outro.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaAlterarNumeroControle;

    std::ostringstream texto;
    boleto.GerarRemessaStream(42, texto);
    const std::string bytes = texto.str();
    const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / "MercantilTest.Cnab400RemittanceByPositions";
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / "mercantil400.rem", std::ios::binary) << bytes;
    EXPECT_EQ(bytes, ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/mercantil400.rem"));

    const auto l = LinhasCRLF(bytes);
    ASSERT_EQ(l.size(), 4u);
    ConferirCampos(l[0], {{1, "01REMESSA01COBRANCA       0123011222333000181 PADARIA SAO JOAO LTDA"},
                          {77, "389BANCO MERCANTIL140325"}, {382, "01600   00042000001"}},
                   "header");
    ConferirCampos(l[1], {{1, "1092" "0000000000200" "110425" "     " "000012345"},
                          {38, std::string(23, '0') + "77" "012322110001236" "     " "011222333000181" "0000015075" "1" "01"},
                          {111, "NF-123    100425" "0000000015075" "38900000" "01" "S" "100325" "60" "00"},
                          {174, "000000" "0000000000000" + std::string(26, '0') + "02" "11222333000181" "MERCADO BOM PRECO"},
                          {275, "AV BRASIL 500"}, {315, "CENTRO      30130000BELO HORIZONTE MG" "AVALISTA"},
                          {382, std::string(12, ' ') + "1" "000002"}},
                   "detail");
    ConferirCampos(l[2], {{2, "000" "0000000000000" "110425"}, {109, "08"}, {395, "000003"}}, "second detail");
    ConferirCampos(l[3], {{1, "9" + std::string(393, ' ') + "000004"}}, "trailer");
}

TEST_F(MercantilTest, OccurrenceTables) {
    using enum TREVuTipoOcorrencia;
    struct TCaso {
        int codigo;
        TREVuTipoOcorrencia tipo;
        const char* descricao;
    };
    const TCaso casos[] = {
        {6, toRetornoLiquidado, "06-Liquidado"},
        {2, toRetornoRegistroConfirmado, "02-Entrada confirmada"},
        {85, toRetornoBaixaPorProtesto, "85-Baixa de título protestado"},
        {19, toRetornoProtestado, "19-Alteração de instrução protesto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("code " + std::to_string(c.codigo));
        EXPECT_EQ(Mercantil().CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(Mercantil().TipoOcorrenciaToCod(c.tipo), PadLeft(std::to_string(c.codigo), 2, '0'));
        EXPECT_EQ(Mercantil().TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    }
    EXPECT_EQ(Mercantil().CodOcorrenciaToTipo(7), toTipoOcorrenciaNenhum);
    EXPECT_EQ(Mercantil().TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(Mercantil().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "00-");
    EXPECT_EQ(Mercantil().CodOcorrenciaToTipoRemessa(8), toRemessaRegistrar);
    EXPECT_EQ(Mercantil().CodOcorrenciaToTipoRemessa(90), toRemessaOutrasAlteracoes);
    EXPECT_EQ(Mercantil().CodOcorrenciaToTipoRemessa(19), toRemessaCancelarInstrucaoProtesto);
}

TEST_F(MercantilTest, Cnab400ReturnThroughTheBaseReader) {
    auto linha = [](std::initializer_list<TCampo> campos) {
        std::string l(400, ' ');
        for (const auto& c : campos) l.replace(static_cast<std::size_t>(c.pos - 1), c.texto.size(), c.texto);
        return l;
    };
    const std::string texto =
        linha({{1, "02RETORNO01COBRANCA"}, {27, PadLeft("12345", 20, '0')}, {47, "PADARIA"}, {77, "389"},
               {95, "140325"}, {395, "000001"}}) +
        "\r\n" +
        linha({{1, "102"}, {4, "11222333000181"}, {22, "11"}, {26, "0123"}, {71, "000123"}, {109, "06"},
               {111, "120425"}, {147, "100425"}, {153, "0000000015075"}, {254, "0000000015075"}, {395, "000002"}}) +
        "\r\n" + linha({{1, "9"}, {395, "000003"}}) + "\r\n";
    std::istringstream arquivo(texto);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal().Descricao(), "06-Liquidado");
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.75"));
}
