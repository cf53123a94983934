#include "payments/boleto/bancos/REVuBancoBocomBBM.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace banco_bocom_bbm_teste {

namespace {

using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

class BocomBBMTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoBocomBBM, {"1234", "5", "98765", "4"})
            .CodigoCedente = "4567";
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    }
    TREVuBancoClass& Layout() { return boleto.Banco().BancoClass(); }
    TREVuTitulo& Titulo() {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(
            boleto, {.carteira = "09", .nossoNumero = "2", .numeroDocumento = "NF-77", .seuNumero = ""});
        t.Sacado().Complemento = "Apto 2";
        t.Sacado().Mensagem = "Pagar logo";
        return t;
    }
    std::string Gerar() { return BoletoTeste::Remessa(boleto); }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(BocomBBMTest, IdentityOfTheLayout) {
    EXPECT_EQ(Layout().Numero(), 237);
    EXPECT_EQ(Layout().NumeroCorrespondente(), 107);
    EXPECT_EQ(Layout().Nome(), "BRADESCO");
    EXPECT_EQ(Layout().DensidadeGravacao(), "01600000");
    EXPECT_EQ(Layout().OrientacoesBanco().Text(),
              "Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.\r\n");
}

// Lines 1, 2 and 7 of a title with three message lines and a guarantor, in a file whose header
// carries the guarantor (the assignor) as the company.
TEST_F(BocomBBMTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    t.PercentualMulta = 2;
    t.ValorMoraJuros = 0.05;
    for (const char* m : {"Primeira", "Segunda linha", "Terceira linha"}) t.Mensagem.Add(m);
    TREVuSacadoAvalista& a = t.Sacado().SacadoAvalista;
    a.NomeAvalista = "Avalista da Silva";
    a.CNPJCPF = "987.654.321-00";
    a.Logradouro = "Rua B";
    a.Numero = "5";
    a.Bairro = "Vila Nova";
    a.CEP = "13010-000";
    a.Cidade = "Campinas";
    a.UF = "SP";

    const auto linhas = LinhasCRLF(Gerar());
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "00000000000000004567"},
                                     {47, "AVALISTA DA SILVA"}, {77, "237BRADESCO"}, {95, "140325"},
                                     {108, " MX0000007"}, {395, "000001"}}));
    const std::string conta = std::string("009") + "01234" + "0098765" + "4";
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" + std::string(20, '0') + conta}, {38, "NF-77"}, {63, "2372020000000000002P"},
                          {83, "00000000002N"}, {109, "01NF-77"}, {121, "100425"}, {127, "0000000015075"},
                          {140, "00000000"}, {148, "01N1003250000"}, {161, "0000000000005000000"},
                          {180, std::string(39, '0')}, {219, "0100012345678909JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10 APTO 2 CENTRO"}, {315, "PAGAR LOGO"}, {327, "01234567"},
                          {335, "000098765432100"}, {352, "AVALISTA DA SILVA"}, {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2SEGUNDA LINHA"}, {82, "TERCEIRA LINHA"},
                                     {322, std::string(38, '0')}, {367, conta + "00000000002P000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "7RUA B 5 VILA NOVA"}, {47, "13010000CAMPINAS"}, {75, "SP"},
                                     {367, conta + "00000000002P000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
}

// The participant's control and the document number stand in for each other; one message line
// writes no type 2 record.
TEST_F(BocomBBMTest, ControlAndDocumentFallBackOnEachOther) {
    TREVuTitulo& t = Titulo();
    t.NumeroDocumento = "";
    t.SeuNumero = "SN-9";
    t.Mensagem.Add("Uma linha só");
    const auto linhas = LinhasCRLF(Gerar());
    ASSERT_EQ(linhas.size(), 3u);
    BoletoTeste::ConferirCampos(linhas[1], {{38, PadRight("SN-9", 25)}, {111, PadRight("SN-9", 10)}}, "detail");
}

TEST_F(BocomBBMTest, Cnab240IsRefused) {
    Titulo();
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    std::ostringstream texto;
    EXPECT_THROW(boleto.GerarRemessaStream(1, texto), Exception);
    EXPECT_TRUE(texto.str().empty());
    TStringList linhas;
    EXPECT_THROW(Layout().LerRetorno240(linhas), Exception);
}

namespace {

std::string Retorno(const std::vector<std::string>& detalhes, const char* banco = "107") {
    std::vector<std::string> linhas = {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"},
                                                   {47, "PADARIA SAO JOAO LTDA"}, {77, banco}, {80, "BOCOM BBM"},
                                                   {95, "140325"}, {109, "00042"}, {395, "000001"}})};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Linha(400, {{1, "9"}}));
    return BoletoTeste::Retorno(linhas);
}

std::string Detalhe(const char* ocorrencia, const char* motivos) {
    return Linha(400, {{1, "10211222333000181"}, {22, "00901234009876540"}, {38, "SN-1"}, {71, "00000000002P"},
                       {109, ocorrencia}, {111, "120425"}, {117, "NF-77"}, {147, "100425"}, {153, "0000000015075"},
                       {254, "0000000015075"}, {319, motivos}});
}

}  // namespace

// Bradesco's reader under 107: Bocom BBM's occurrences and the motive texts it lists.
TEST_F(BocomBBMTest, ReturnOf107IsRead) {
    struct TCaso {
        const char* ocorrencia;
        const char* motivos;
        T tipo;
        const char* descricao;
        std::vector<std::string> textos;
    };
    const std::vector<TCaso> casos = {
        {"02", "00", T::toRetornoRegistroConfirmado, "02-Entrada Confirmada", {"00-Ocorrencia aceita"}},
        {"03", "08", T::toRetornoRegistroRecusado, "03-Entrada Rejeitada", {"Nosso numero invalido"}},
        {"06", "0015", T::toRetornoLiquidado, "06-Liquidação Normal",
         {"00-Titulo pago com dinheiro", "15-Titulo pago com cheque"}},
        {"27", "77", T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada",
         {"70-Transferencia para desconto nao permitido para a carteira"}},
        {"32", "97", T::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada", {"97 - Outros Motivos"}},
        {"35", "81", T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático",
         {"81-Tentativas esgotadas, baixado"}},
        {"55", "", T::toRetornoOutrasOcorrencias, "", {"Sem Motivo"}},
    };
    std::vector<std::string> detalhes;
    for (const auto& c : casos) detalhes.push_back(Detalhe(c.ocorrencia, c.motivos));
    std::istringstream arquivo(Retorno(detalhes));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), static_cast<int>(casos.size()));
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.ocorrencia);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(static_cast<int>(i));
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, c.tipo);
        EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(c.tipo), c.descricao);
        EXPECT_EQ(t.NossoNumero(), "00000000002");
        ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), static_cast<int>(c.textos.size()));
        for (std::size_t k = 0; k < c.textos.size(); ++k)
            EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[static_cast<int>(k)], c.textos[k]);
    }
    EXPECT_EQ(Layout().Numero(), 237);
    EXPECT_EQ(Layout().Nome(), "BRADESCO");
}

TEST_F(BocomBBMTest, ReturnOfBradescoItselfIsRefusedAndTheIdentityComesBack) {
    boleto.NomeArqRetorno = "bradesco.ret";
    TStringList linhas;
    linhas.SetText(Retorno({Detalhe("06", "00")}, "237"));
    try {
        Layout().LerRetorno400(linhas);
        ADD_FAILURE() << "a file of bank 237 was read as Bocom BBM's";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "bradesco.retnão é um arquivo de retorno do BoComBBM");
    }
    EXPECT_EQ(Layout().Numero(), 237);
    EXPECT_EQ(Layout().Nome(), "BRADESCO");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 11);
}

// Motives are keyed by the type and the code's value; Bradesco's rows that Bocom BBM does not
// list (the PIX codes, tariff 110) fall back to "Outros Motivos".
TEST_F(BocomBBMTest, MotiveTexts) {
    struct TCaso {
        T tipo;
        const char* codigo;
        const char* texto;
    };
    const TCaso casos[] = {
        {T::toRetornoDebitoTarifas, "100", "100-Arquivo Retorno Antecipado"},
        {T::toRetornoDebitoTarifas, "110", "110 - Outros Motivos"},
        {T::toRetornoRegistroConfirmado, "P1", "P1 - Outros Motivos"},
        {T::toRetornoComandoRecusado, "98", "98-Inclusão bloqueada por determinação judicial"},
        {T::toRetornoEntradaRejeitaCEPIrregular, "48", "48-CEP invalido"},
        {T::toRetornoOcorrenciasDoSacado, "116", "116-Pagador aceita/reconhece o faturamento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.codigo)), c.texto);
    }
}

}  // namespace banco_bocom_bbm_teste
