#include "payments/boleto/bancos/REVuBancoSofisaItau.h"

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
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

const char* const kTransmissao = "00570000007219200001";

class SofisaItauTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoSofisaItau);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.TipoInscricao = TREVuPessoa::pJuridica;
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("0057");
        c.SetConta("72192");
        c.ContaDigito = "4";
        c.CodigoTransmissao = kTransmissao;
    }
    TREVuBancoSofisaItau& Layout() { return dynamic_cast<TREVuBancoSofisaItau&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& carteira = "109") {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero("98712345");
        t.SetVencimento(EncodeDate(2025, 4, 10));
        t.DataDocumento = EncodeDate(2025, 3, 10);
        t.SetValorDocumento(Currency::Parse("150.75"));
        t.NumeroDocumento = "NF-123";
        t.SeuNumero = "SN-1";
        t.Sacado.Pessoa = TREVuPessoa::pFisica;
        t.Sacado.NomeSacado = "José Conceição";
        t.Sacado.CNPJCPF = "123.456.789-09";
        t.Sacado.Logradouro = "Rua das Flores";
        t.Sacado.Numero = "10";
        t.Sacado.Bairro = "Centro";
        t.Sacado.CEP = "01234-567";
        t.Sacado.Cidade = "São Paulo";
        t.Sacado.UF = "SP";
        return t;
    }
    std::string Gerar() {
        std::ostringstream texto;
        boleto.GerarRemessaStream(7, texto);
        return texto.str();
    }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(SofisaItauTest, PrintsAsItauAndWritesAsSofisa) {
    TREVuBancoSofisaItau& b = Layout();
    EXPECT_EQ(b.Numero(), 341);
    EXPECT_EQ(b.NumeroCorrespondente(), 637);
    EXPECT_EQ(b.Nome(), "BANCO SOFISA SA");
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 8);
}

// The header, a detail with a fine, a protest and seven message lines, and the trailer, each
// against its field table.
TEST_F(SofisaItauTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    t.PercentualMulta = 2;
    t.DataMulta = EncodeDate(2025, 4, 11);
    t.SetDataProtesto(EncodeDate(2025, 4, 15));
    t.ValorMoraJuros = 0.05;
    for (int i = 1; i <= 7; ++i) t.Mensagem.Add("Mensagem número " + std::to_string(i));

    const auto linhas = LinhasCRLF(Gerar());
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, kTransmissao}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "637BANCO SOFISA SA"}, {95, "140325"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(444, {{1, "10211222333000181"}, {18, kTransmissao}, {38, "SN-1"}, {63, "00000000000"}, {74, "0000098712345"}, {90, "2"},
                          {91, "0000000020000"}, {104, "01"}, {108, "401NF-123"}, {121, "100425"},
                          {127, "0000000015075"}, {140, "34100000"}, {148, "01N100325"}, {157, "0600"},
                          {161, "0000000000005"}, {174, "000000"}, {180, std::string(39, '0')},
                          {219, "0100012345678909JOSE CONCEICAO"}, {275, "RUA DAS FLORES 10"}, {315, "CENTRO"},
                          {327, "01234567SAO PAULO"}, {350, "SPJOSE CONCEICAO"}, {392, "050000002"},
                          {401, std::string(44, '0')}}));
    std::string mensagem = "20";
    for (int i = 1; i <= 5; ++i) mensagem += PadRight("MENSAGEM NUMERO " + std::to_string(i), 69);
    EXPECT_EQ(linhas[2], Linha(400, {{1, mensagem}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
    EXPECT_EQ(t.Instrucao1, "06") << "the protest instruction stays on the title";
}

// Fines and protests by the rules of the detail, and the key of the NF-e after position 400.
TEST_F(SofisaItauTest, FineProtestAndNFeFields) {
    struct TCaso {
        const char* caso;
        double multa;
        bool valorFixo;
        int diasProtesto;  // after the due date; 0 for none
        const char* instrucao1;
        const char* instrucao2;
        const char* campos90a107;
        const char* campos157a160;
        const char* protesto;
    };
    const TCaso casos[] = {
        {"percentage", 2, false, 0, "", "", "2000000002000000  ", "0000", "00"},
        {"fixed amount", 2.5, true, 0, "", "", "2000000000025000  ", "0000", "00"},
        {"protest on the due date", 0, false, -1, "", "", "0000000000000000  ", "0000", "00"},
        {"protest later, first instruction free", 0, false, 30, " ", "", "0000000000000000  ", "0600", "30"},
        {"protest later, first instruction taken", 0, false, 30, "10", "", "0000000000000000  ", "1006", "30"},
        {"protest later, already instructed", 0, false, 30, "", "06", "0000000000000000  ", "0006", "30"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.PercentualMulta = c.multa;
        t.MultaValorFixo = c.valorFixo;
        if (c.diasProtesto) t.SetDataProtesto(IncDay(t.Vencimento(), c.diasProtesto < 0 ? 0 : c.diasProtesto));
        t.Instrucao1 = c.instrucao1;
        t.Instrucao2 = c.instrucao2;
        t.CriarNFeNaLista().ChaveNFe = "43250311222333000181550010000001011000001010";
        const auto linhas = LinhasCRLF(Gerar());
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1],
                                    {{90, c.campos90a107}, {157, c.campos157a160}, {392, c.protesto},
                                     {401, "43250311222333000181550010000001011000001010"}},
                                    "detail");
    }
}

// A remittance the bank cannot take is refused whole: nothing is written and the titles stay.
TEST_F(SofisaItauTest, RefusedRemittances) {
    struct TCaso {
        const char* caso;
        TREVuLayoutRemessa layout;
        const char* carteira;
        int diasMulta;
        const char* erro;
    };
    const TCaso casos[] = {
        {"another carteira", TREVuLayoutRemessa::c400, "112",
         0, "Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4)."},
        {"CNAB 240", TREVuLayoutRemessa::c240, "109", 0, "Não permitido para o layout deste banco."},
        {"100 days of fine in two digits", TREVuLayoutRemessa::c400, "109", 100, "Dias de multa não cabe em 2 posições"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.LayoutRemessa = c.layout;
        TREVuTitulo& t = Titulo(c.carteira);
        if (c.diasMulta) {
            t.PercentualMulta = 2;
            t.DataMulta = IncDay(t.Vencimento(), c.diasMulta);
        }
        std::ostringstream texto;
        try {
            boleto.GerarRemessaStream(1, texto);
            ADD_FAILURE() << "the remittance was written";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.erro), std::string::npos) << e.Message();
        }
        EXPECT_TRUE(texto.str().empty());
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    }
}

namespace {

std::string Retorno(const std::vector<std::string>& detalhes, const char* banco = "637") {
    std::vector<std::string> linhas = {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "0057"}, {31, "00"},
                                                   {33, "72192"}, {38, "4"}, {47, "PADARIA SAO JOAO LTDA"},
                                                   {77, banco}, {80, "BANCO SOFISA SA"}, {95, "140325"},
                                                   {109, "00042"}, {114, "150325"}, {395, "000001"}})};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Linha(400, {{1, "9201637"}}));
    return BoletoTeste::Retorno(linhas);
}

std::string Detalhe(const char* ocorrencia, const char* motivos = "") {
    return Linha(400, {{1, "10211222333000181"}, {18, kTransmissao}, {38, "SN-1"}, {83, "109"},
                       {86, "98712345"}, {109, ocorrencia}, {111, "120425"}, {117, "NF-123"}, {147, "100425"},
                       {153, "0000000015075"}, {254, "0000000015075"}, {296, "130425"}, {378, motivos}});
}

}  // namespace

// The Itaú reader runs under 637 with Sofisa's occurrences; Numero and Nome are Itaú's and
// Sofisa's again after a good read and after a refused one.
TEST_F(SofisaItauTest, ReturnIsReadUnder637) {
    struct TCaso {
        const char* ocorrencia;
        T tipo;
        const char* descricao;
    };
    const TCaso casos[] = {
        {"02", T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {"06", T::toRetornoLiquidado, "06-Liquidação Normal"},
        {"22", T::toRetornoDadosAlterados, "05-Campo Livre Alterado"},
        {"99", T::toRetornoDebitoMensalTarifasSustacaoProtestos,
         "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
        {"77", T::toRetornoOutrasOcorrencias, ""},
    };
    std::vector<std::string> detalhes;
    for (const auto& c : casos) detalhes.push_back(Detalhe(c.ocorrencia));
    std::istringstream arquivo(Retorno(detalhes));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(casos[i].ocorrencia);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, casos[i].tipo);
        EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo), casos[i].descricao);
        EXPECT_EQ(t.NossoNumero(), "98712345");
        EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.75"));
    }
    EXPECT_EQ(boleto.Cedente().CodigoCedente, kTransmissao);
    EXPECT_EQ(Layout().Numero(), 341);
    EXPECT_EQ(Layout().Nome(), "BANCO SOFISA SA");

    // A header and a trailer only: no titles, no transmission code.
    std::istringstream vazio(Retorno({}));
    boleto.LerRetorno(&vazio);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "");
}

TEST_F(SofisaItauTest, ReturnOfAnotherBeneficiaryOrBankIsRefused) {
    boleto.Cedente().CodigoCedente = "ANTES";
    // The file's beneficiary has another account: the Itaú reader refuses it after the code was read.
    boleto.Cedente().SetConta("11111");
    std::istringstream arquivo(Retorno({Detalhe("06")}));
    EXPECT_THROW(boleto.LerRetorno(&arquivo), EREVuBoleto);
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "ANTES");
    EXPECT_EQ(Layout().Numero(), 341);

    // The core takes a file of 341 as the layout's own bank; the reader wants 637.
    boleto.NomeArqRetorno = "itau.ret";
    TStringList linhas;
    linhas.SetText(Retorno({Detalhe("06")}, "341"));
    try {
        Layout().LerRetorno400(linhas);
        ADD_FAILURE() << "a file of bank 341 was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "itau.retnão é um arquivo de retorno do BANCO SOFISA SA");
    }
    EXPECT_EQ(Layout().Numero(), 341);
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "ANTES");
}

TEST_F(SofisaItauTest, RejectionReasonTexts) {
    struct TCaso {
        T tipo;
        const char* codigo;
        const char* texto;
    };
    const TCaso casos[] = {
        {T::toRetornoBaixaRejeitada, "08", "Solicitação de baixa para título em float"},
        {T::toRetornoRegistroRecusado, "42", "Título já existente em nossos registros. Nosso número não aceito"},
        {T::toRetornoComandoRecusado, "AI", "Nossa carteira inválida"},
        {T::toRetornoComandoRecusado, "ai", ""},  // compared exactly
        {T::toRetornoInstrucaoRejeitada, "40", "Instrução recusada – Reprovado no Represamento para Análise"},
        {T::toRetornoInstrucaoRejeitada, "14", "Registro em duplicidade"},  // the refused-entry text
        {T::toRetornoInstrucaoRejeitada, "03", ""},
        {T::toRetornoLiquidado, "42", "42 - Outros Motivos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricaoSofisa(c.tipo, c.codigo), c.texto);
    }
}
