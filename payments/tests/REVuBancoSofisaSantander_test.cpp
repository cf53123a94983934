#include "payments/boleto/bancos/REVuBancoSofisaSantander.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

const std::string kTransmissao = "12345678901234567890";
const std::string kChave = "43250311222333000181550010000001011000001010";

class SofisaSantanderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoSofisaSantander, {"1234", "5", "1234567", "0"});
        c.CodigoTransmissao = kTransmissao;
        c.CodigoCedente = "1234567";
        c.Modalidade = "101";
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    }
    TREVuBancoSofisaSantander& Layout() {
        return dynamic_cast<TREVuBancoSofisaSantander&>(boleto.Banco().BancoClass());
    }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nossoNumero = "12345") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero});
    }
    std::vector<std::string> Gerar() { return BoletoTeste::LinhasCRLF(BoletoTeste::Remessa(boleto)); }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

TEST_F(SofisaSantanderTest, IdentityBarcodeAndPrintedFields) {
    EXPECT_EQ(Layout().Numero(), 33);
    EXPECT_EQ(Layout().NumeroCorrespondente(), 637);
    struct TCaso {
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {21, "0.01", "03391999900000000019123456700000001234550101",
         "03399.12347 56700.000005 12345.501014 1 99990000000001"},
        {22, "99999999.99", "03391100099999999999123456700000001234550101",
         "03399.12347 56700.000005 12345.501014 1 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo("4");
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "000000012345 5");
        EXPECT_EQ(t.Carteira(), "0101") << "the boleto names the carteira by its number";
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234-5/1234567");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    boleto.Cedente().AgenciaDigito.clear();
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos().Objects(0)), "1234567");
}

// Carteira 0102 with its branch, a 2 % fine, a protest and an NF-e; then carteira 0101 without:
// every record against its field table, and the instructions the first title keeps.
TEST_F(SofisaSantanderTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo("0102", "123");
    t.PercentualMulta = 2;
    t.SetDataProtesto(EncodeDate(2025, 4, 15));
    t.Instrucao2 = "10";
    t.Sacado().CEP = "12345-678";
    t.CriarNFeNaLista().ChaveNFe = kChave;
    for (int i = 1; i <= 7; ++i) t.Mensagem.Add("Mensagem número " + std::to_string(i));
    Titulo("0101", "7");

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, kTransmissao}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "637" "BANCO SOFISA SA"}, {95, "140325"}, {395, "000001"}}));
    const auto detalhe = [&](int largura, std::vector<BoletoTeste::TCampo> campos) {
        const std::vector<BoletoTeste::TCampo> comum = {
            {1, "1" "02" "11222333000181" + kTransmissao + "SN-1"}, {109, "01" "NF1"}, {121, "100425" "0000000015075" "033"},
            {148, "01" "N" "100325"}, {161, z13 + "000000" + z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
            {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {335, "SAO PAULO"}, {350, "SP" "PADARIA SAO JOAO LTDA"}};
        campos.insert(campos.begin(), comum.begin(), comum.end());
        return Linha(largura, campos);
    };
    EXPECT_EQ(linhas[1], detalhe(444, {{63, std::string(11, '0') + "000000000123" "6"}, {90, "2" "0000000020000" "00"},
                                       {108, "5"}, {143, "12345"}, {157, "0600"}, {327, "12345678"},
                                       {392, "05" "0" "000002" + kChave}}));
    std::string mensagem = "20";
    for (int i = 1; i <= 5; ++i) mensagem += PadRight("MENSAGEM NUMERO " + std::to_string(i), 69);
    EXPECT_EQ(linhas[2], Linha(400, {{1, mensagem}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], detalhe(400, {{63, std::string(11, '0') + "000000000007" "8"}, {90, "0" + z13 + "00"},
                                       {108, "4"}, {143, "00000"}, {157, "0000"}, {327, "01234567"},
                                       {392, "00" "0" "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
    EXPECT_EQ(t.Instrucao1, "06");
    EXPECT_EQ(t.Instrucao2, "00");
}

// A carteira whose code takes two digits, and CNAB 240: nothing is written, the title unchanged.
TEST_F(SofisaSantanderTest, RefusedRemittances) {
    TREVuTitulo& t = Titulo("0121");
    t.SetDataProtesto(EncodeDate(2025, 4, 15));
    t.Instrucao2 = "10";
    EXPECT_NE(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto); }).find("Código da carteira"), std::string::npos);
    EXPECT_EQ(t.Instrucao1, "");
    EXPECT_EQ(t.Instrucao2, "10");
    EXPECT_EQ(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }),
              "Não permitido para o layout deste banco.");
}

namespace {

std::string Header(const char* banco) {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "BANCO SOFISA CLIENTE"}, {77, banco}, {95, "150325"}});
}

std::string Detalhe(const char* ocorrencia, const char* motivos = "") {
    return Linha(400, {{1, "102" "11222333000181"}, {38, "SN-1"}, {63, "00000012345"}, {95, "000000012345"},
                       {108, "5"}, {109, ocorrencia}, {111, "120425" "NF-1"}, {147, "100425" "0000000015075"},
                       {169, "9876" "1" "01" "0000000000250"}, {254, "0000000015000"}, {378, motivos},
                       {386, "130425"}});
}

}  // namespace

// Files of 33 and of 637 are read alike: reasons up to the first "00" from the lists of their
// occurrences; the beneficiary is left as it was.
TEST_F(SofisaSantanderTest, Cnab400Return) {
    struct TCaso {
        const char* ocorrencia;
        const char* motivos;
        T tipo;
        std::vector<std::string> codigos;
        std::vector<std::string> textos;
    };
    const TCaso casos[] = {
        {"03", "03" "AA" "00" "00", T::toRetornoRemessaRejeitada, {"03", "AA"},
         {"03 CEP inválido - Não temos cobrador - Cobrador não Localizado", "AA Serviço de cobrança inválido"}},
        {"03", "00" "AA" "00" "00", T::toRetornoRemessaRejeitada, {}, {}},
        {"16", "99" "03", T::toRetornoInstrucaoRejeitada, {"99", "03"},
         {"99 Ocorrência desconhecida na remessa", "?? Código de motivo não reconhecido!"}},
        {"10", "", T::toRetornoLiquidado, {}, {}},
        {"05", "", T::toRetornoOutrasOcorrencias, {}, {}},
    };
    for (const char* banco : {"033", "637"}) {
        SCOPED_TRACE(banco);
        std::vector<std::string> linhas = {Header(banco)};
        for (const auto& c : casos) linhas.push_back(Detalhe(c.ocorrencia, c.motivos));
        linhas.push_back(Linha(400, {{1, "9"}}));
        BoletoTeste::LerRetorno(boleto, linhas);
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
        for (int i = 0; i < 5; ++i) {
            const TCaso& c = casos[i];
            SCOPED_TRACE(i);
            TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
            EXPECT_EQ(t.OcorrenciaOriginal().Tipo, c.tipo);
            ASSERT_EQ(t.MotivoRejeicaoComando.Count(), static_cast<int>(c.codigos.size()));
            for (std::size_t k = 0; k < c.codigos.size(); ++k) {
                EXPECT_EQ(t.MotivoRejeicaoComando[static_cast<int>(k)], c.codigos[k]);
                EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[static_cast<int>(k)], c.textos[k]);
            }
        }
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(3);
        EXPECT_EQ(t.NossoNumero(), "000000012345");
        EXPECT_EQ(t.Emissao().NossoNumeroCorrespondente, "000000012345");
        EXPECT_EQ(t.Carteira(), "0005");
        EXPECT_EQ(t.SeuNumero, "SN-1" + std::string(21, ' '));
        EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.00"));
        EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 13));
        EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
        EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
        EXPECT_EQ(boleto.Cedente().Agencia(), "1234");
    }
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidado), "Liquidação Normal");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRemessaRejeitada), "Entrada Rejeitada - ver motivo");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoDebitoTarifas), "Débito de Tarifas/Custas – Correspondentes");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(BoletoTeste::Erro([&] { b.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias); }),
              "Código de tipo de ocorrência indeterminado!");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidado), "06");

    boleto.LeCedenteRetorno = true;
    BoletoTeste::LerRetorno(boleto, {Header("637"), Detalhe("02"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.Cedente().Nome, "BANCO SOFISA CLIENTE");
    EXPECT_EQ(boleto.Cedente().Agencia(), "9876");
}

TEST_F(SofisaSantanderTest, RefusedReturnsAndCodes) {
    Titulo("0101");
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  std::istringstream arquivo(Linha(240, {{1, "03300000"}, {143, "2"}}) + "\r\n");
                  boleto.LerRetorno(&arquivo);
              }),
              "Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!");
    TStringList outro;
    outro.Add(Header("341"));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.retnão é um arquivo de retorno do Banco Sofisa");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricaoSofisa(T::toRetornoBaixaRejeitada, "05"),
              "05 Solicitação de baixa para título já baixado ou liquidado");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricaoSofisa(T::toRetornoLiquidado, "05"), "");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(BoletoTeste::Erro([&] { Layout().CodMotivoRejeicaoToDescricaoSofisa(T::toRetornoBaixaRejeitada, "05"); }),
              "cnab 240 não implementado!");
    EXPECT_EQ(BoletoTeste::Erro([&] { Layout().CodOcorrenciaToTipo(6); }),
              "Código de ocorrência não implementado para c240!");
}

TEST_F(SofisaSantanderTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo("0101");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "SofisaSantanderTest.PrintedBoletoBarcodeScansBack", "SofisaSantander");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
