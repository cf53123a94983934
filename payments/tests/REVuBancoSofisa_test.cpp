#include "payments/boleto/bancos/REVuBancoSofisa.h"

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

class SofisaTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoSofisa, {"1234", "5", "1234567", "0"});
        c.CodigoTransmissao = kTransmissao;
        c.CodigoCedente = "987654";
        c.Operacao = "7654321";
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nossoNumero = "1") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero});
    }
    std::vector<std::string> Gerar() { return BoletoTeste::LinhasCRLF(BoletoTeste::Remessa(boleto)); }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// The four carteiras given by their one-digit code: the boleto and the remittance name the same
// carteira whether the title was printed first or not, and the title keeps what it was given.
TEST_F(SofisaTest, CarteiraCodesBarcodeAndPrintedFields) {
    struct TCaso {
        const char* carteira;
        const char* codigo;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* nossoNumero;
    };
    const TCaso casos[] = {
        {"1", "1", 21, "0.01", "63793999900000000011234121765432100000000018",
         "63791.23414 21765.432105 00000.000182 3 99990000000001", "12345/121/0000000001-8"},
        {"4", "4", 22, "99999999.99", "63798100099999999991234101765432100000000010",
         "63791.23414 01765.432107 00000.000109 8 10009999999999", "12345/101/0000000001-0"},
        {"5", "5", 21, "0.01", "63799999900000000011234102765432100000000018",
         "63791.23414 02765.432105 00000.000182 9 99990000000001", "12345/102/0000000001-8"},
        {"6", "6", 22, "99999999.99", "63798100099999999991234201765432100000000018",
         "63791.23422 01765.432107 00000.000182 8 10009999999999", "12345/201/0000000001-8"},
        {"121", "1", 21, "0.01", "63793999900000000011234121765432100000000018",
         "63791.23414 21765.432105 00000.000182 3 99990000000001", "12345/121/0000000001-8"},
        {"201", "6", 22, "99999999.99", "63798100099999999991234201765432100000000018",
         "63791.23422 01765.432107 00000.000182 8 10009999999999", "12345/201/0000000001-8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira);
        const std::string carteira = t.Carteira();
        const std::string antes = Gerar()[1];
        EXPECT_EQ(antes.substr(107, 1), c.codigo);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.nossoNumero);
        EXPECT_EQ(t.Carteira(), carteira) << "printing leaves the title as it was";
        EXPECT_EQ(boleto.Banco().BancoClass().MontarCampoCarteira(t), std::string(c.nossoNumero).substr(6, 3));
        EXPECT_EQ(Gerar()[1], antes) << "the remittance of a printed title is the same";
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "12345/987654");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    // The examples of the bank's digit: agency 0001, carteira 101, number 123.
    boleto.Cedente().SetAgencia("0001");
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo("101", "123")), "5");
}

// A title with an NF-e, a fixed fine of 5.25, fine and protest days and seven message lines
// (five written), then one with none of them: every record against its field table.
TEST_F(SofisaTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo("101", "123");
    t.PercentualMulta = 5.25;
    t.MultaValorFixo = true;
    t.DataMulta = EncodeDate(2025, 4, 13);
    t.SetDataProtesto(EncodeDate(2025, 4, 15));
    t.CriarNFeNaLista().ChaveNFe = kChave;
    for (int i = 1; i <= 7; ++i) t.Mensagem.Add("Mensagem número " + std::to_string(i));
    Titulo("102", "7");

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, kTransmissao}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "637" "BANCO SOFISA SA"}, {95, "140325"}, {395, "000001"}}));
    const std::vector<BoletoTeste::TCampo> comum = {
        {1, "1" "02" "11222333000181" + kTransmissao + "SN-1"}, {109, "01" "NF-1"},
        {121, "100425" "0000000015075" "637" "0000" "0" "01" "N" "100325" "0000" + z13 + "000000" + z13 + z13 + z13 +
                  "01" "00012345678909" "JOSE CONCEICAO"},
        {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP" "PADARIA SAO JOAO LTDA"}};
    auto detalhe = [&](int largura, std::vector<BoletoTeste::TCampo> campos) {
        campos.insert(campos.begin(), comum.begin(), comum.end());
        return Linha(largura, campos);
    };
    EXPECT_EQ(linhas[1], detalhe(444, {{63, "0000000123" "2"}, {90, "2" "0000000000525" "03"}, {108, "4"},
                                       {392, "05" "0" "000002" + kChave}}));
    std::string mensagem = "20";
    for (int i = 1; i <= 5; ++i) mensagem += PadRight("MENSAGEM NUMERO " + std::to_string(i), 69);
    EXPECT_EQ(linhas[2], Linha(400, {{1, mensagem}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], detalhe(400, {{63, "0000000007" "5"}, {90, "0" + z13 + "00"}, {108, "5"},
                                       {392, "00" "0" "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
    EXPECT_EQ(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }),
              "Não permitido para o layout deste banco.");
}

TEST_F(SofisaTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        double multa;
        bool fixa;
        int diasMulta;  // after the due date; negative: before it
        const char* especie;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"a fine of 2 %", 2, false, 1, "DM", {{90, "2" "0000000020000" "01"}, {148, "01"}}},
        {"a fine date on the due date", 2, false, 0, "CC", {{90, "2" "0000000020000" "00"}, {148, "31"}}},
        {"a fine date before the due date; species compared with case", 0, false, -3, "dm",
         {{90, "0" + z13 + "00"}, {148, "DM"}}},
        {"a species outside the table keeps two positions", 0, false, 0, " XYZ", {{148, " X"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo("121");
        t.PercentualMulta = c.multa;
        t.MultaValorFixo = c.fixa;
        t.DataMulta = IncDay(t.Vencimento(), c.diasMulta);
        t.EspecieDoc = c.especie;
        const auto linhas = Gerar();
        ASSERT_EQ(linhas.size(), 3u);
        ASSERT_EQ(linhas[1].size(), 400u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }
}

namespace {

std::string Header(const char* banco = "637") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "BANCO SOFISA CLIENTE"}, {77, banco}, {95, "150325"},
                       {109, "00042"}});
}

std::string Detalhe(const char* ocorrencia, const char* motivos = "", const char* documento = "11222333000181") {
    return Linha(400, {{1, std::string("102") + documento}, {38, "SN-1"}, {63, "00000001232"}, {95, "0000000000123"},
                       {108, "4"}, {109, ocorrencia}, {111, "120425" "NF-1"}, {147, "100425" "0000000015075"},
                       {169, "9876" "1" "01" "0000000000250"}, {254, "0000000015000"}, {378, motivos},
                       {386, "130425"}});
}

}  // namespace

// Occurrences and their reasons up to the first "00"; the beneficiary as it was without
// LeCedenteRetorno, the file's with it; the nosso número read complete for that reading only.
TEST_F(SofisaTest, Cnab400Return) {
    struct TCaso {
        const char* ocorrencia;
        const char* motivos;
        T tipo;
        std::vector<std::string> textos;
    };
    const TCaso casos[] = {
        {"03", "03" "00" "05", T::toRetornoRemessaRejeitada,
         {"03 CEP inválido - Não temos cobrador - Cobrador não Localizado"}},
        {"16", "99" "03", T::toRetornoInstrucaoRejeitada,
         {"99 Ocorrência desconhecida na remessa", "Código de motivo não reconhecido!"}},
        {"15", "08", T::toRetornoBaixaRejeitada, {"08 Solicitação de baixa para título em float"}},
        {"00", "05", T::toTipoOcorrenciaNenhum, {}},
        {"01", "", T::toRetornoEntradaConfirmadaNaCip, {}},
        {"10", "", T::toRetornoLiquidado, {}},
        {"77", "", T::toRetornoOutrasOcorrencias, {}},
    };
    std::vector<std::string> linhas = {Header()};
    for (const auto& c : casos) linhas.push_back(Detalhe(c.ocorrencia, c.motivos));
    linhas.push_back(Linha(400, {{1, "9"}}));
    BoletoTeste::LerRetorno(boleto, linhas);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 15));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(casos[i].ocorrencia);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, casos[i].tipo);
        ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), static_cast<int>(casos[i].textos.size()));
        for (std::size_t k = 0; k < casos[i].textos.size(); ++k)
            EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[static_cast<int>(k)], casos[i].textos[k]);
    }
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(5);
    EXPECT_EQ(t.SeuNumero, "SN-1");
    EXPECT_EQ(t.NossoNumero(), "0000000123");
    EXPECT_EQ(t.Emissao().NossoNumeroCorrespondente, "0000000000123");
    EXPECT_EQ(t.Carteira(), "004");
    EXPECT_EQ(t.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.00"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 13));
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
    EXPECT_EQ(boleto.Cedente().Agencia(), "1234");
    EXPECT_EQ(boleto.Cedente().Conta(), "0001234567");

    boleto.LerNossoNumeroCompleto = true;
    boleto.LeCedenteRetorno = true;
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("06"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "00000001232");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10) << "11 only while the return is read";
    EXPECT_EQ(boleto.Cedente().Nome, "BANCO SOFISA CLIENTE");
    EXPECT_EQ(boleto.Cedente().Agencia(), "9876");
    EXPECT_EQ(boleto.Cedente().AgenciaDigito, "1");
    EXPECT_EQ(boleto.Cedente().Conta(), "");
}

TEST_F(SofisaTest, RefusedReturnsAndCodes) {
    Titulo("121");
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("02", "", "11444777000161"), Linha(400, {{1, "9"}})});
              }),
              "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!");
    EXPECT_EQ(boleto.Cedente().Agencia(), "1234");
    // A CNAB 240 file is refused before any of it is read, even one the frame check would refuse.
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  std::istringstream arquivo(Linha(240, {{1, "63700000"}, {143, "2"}}) + "\r\n" + Linha(240, {{1, "6370001"}}) + "\r\n");
                  boleto.LerRetorno(&arquivo);
              }),
              "Leitura de retorno padrão CNAB 240 não implementada para Banco Sofisa SA!");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    TStringList outro;
    outro.Add(Header("033"));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.retnão é um arquivo de retorno do Banco Sofisa");

    TREVuBancoClass& b = boleto.Banco().BancoClass();
    EXPECT_EQ(BoletoTeste::Erro([&] { b.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias); }),
              "Código de tipo de ocorrência indeterminado!");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoDebitoTarifas), "28");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRemessaRejeitada), "Entrada Rejeitada");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(98), T::toRemessaNaoProtestar);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, std::string("03")), "");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(BoletoTeste::Erro([&] { b.CodOcorrenciaToTipo(2); }), "Código de ocorrência não implementado para c240!");
    EXPECT_EQ(BoletoTeste::Erro([&] { b.TipoOcorrenciaToCod(T::toRetornoLiquidado); }), "c240 não implementado!");
    EXPECT_EQ(BoletoTeste::Erro([&] { b.TipoOcorrenciaToDescricao(T::toRetornoLiquidado); }), "c240 não implementado!");
    EXPECT_EQ(BoletoTeste::Erro([&] { b.CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, std::string("03")); }),
              "Cnab 240 não implementado!");
}

TEST_F(SofisaTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo("1");
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "SofisaTest.PrintedBoletoBarcodeScansBack", "Sofisa");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
