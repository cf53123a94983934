#include "payments/boleto/bancos/REVuBancoCresolSCRS.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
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

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

class CresolSCRSTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoCresolSCRS, {"0101", "5", "1234567", "8"});
        c.Convenio = "123456";
    }
    TREVuBancoCresolSCRS& Layout() { return dynamic_cast<TREVuBancoCresolSCRS&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "2", const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero, valor});
    }
    std::string Gerar(TREVuLayoutRemessa layout) { return BoletoTeste::Remessa(boleto, layout); }
    void Ler(const std::vector<std::string>& linhas) { BoletoTeste::LerRetorno(boleto, linhas); }

    TREVuBoleto boleto;
};

}  // namespace

// The "P" digit (remainder 1), "0" (remainder 0) and 11 - r; barcodes worked out by hand with
// the agency read as a number, factors 9999 and 1000, one cent and the largest amount.
TEST_F(CresolSCRSTest, DigitsBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"7", 21, "0.01", "23798999900000000010101090000000000712345670",
             "23790.10107 90000.000001 07123.456704 8 99990000000001", "09/00000000007-0"},
            {"2", 22, "99999999.99", "23798100099999999990101090000000000212345670",
             "23790.10107 90000.000001 02123.456705 8 10009999999999", "09/00000000002-P"},
        },
        "0101-5/1234567-8");
    EXPECT_EQ(Layout().CalcularDigitoVerificador(Titulo("1")), "1");
}

// The file layout's own table first, then the common one; the motive texts by occurrence, with
// the rows Bradesco words alike read from Bradesco's table, and both fall-backs.
TEST_F(CresolSCRSTest, OccurrenceAndMotiveTables) {
    TREVuBancoClass& b = Layout();
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(b.CodOcorrenciaToTipo(21), T::toRetornoAcertoControleParticipante);
    EXPECT_EQ(b.CodOcorrenciaToTipo(6), T::toRetornoLiquidado);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "20");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoTransferenciaCarteiraEntrada), "02");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoTransferenciaCarteiraEntrada), "02-Entrada Confirmada");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(b.CodOcorrenciaToTipo(21), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipo(20), T::toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoSustarProtesto), "46");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoAcertoControleParticipante), "41");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRemessaTransferenciaCarteira),
              "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(22), T::toRemessaTransfCessaoCreditoIDProd10);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(12), T::toRemessaRegistrar);

    struct TCaso {
        T tipo;
        const char* motivo;
        const char* texto;
    };
    const TCaso casos[] = {
        {T::toRetornoRegistroRecusado, "A5", "A5-Registro Rejeitado - Título já Liquidado"},
        {T::toRetornoRegistroRecusado, "08", "08-Nosso Número Inválido"},
        {T::toRetornoComandoRecusado, "51", "51-CEP incompatível com a Unidade da Federação"},
        {T::toRetornoRegistroRecusado, "XY", "XY - Outros Motivos"},
        {T::toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
        {T::toRetornoEntradaNegativacaoRejeitada, "S2", "S2 - Motivos não identificados"},
        {T::toRetornoAbatimentoConcedido, "00", "00-Ocorrência aceita, abatimento concedido"},
        {T::toRetornoAbatimentoConcedido, "05", "05 - Outros Motivos"},
        {T::toRetornoLiquidado, "00", "00-Ocorrência aceita, liquidação normal"},
        {T::toRetornoBaixaRejeitada, "00", "00-Ocorrência aceita, baixa rejeitada"},
        {T::toRetornoBaixaRejeitada, "07", "07-Agencia\\Conta\\Digito invalidos"},
        {T::toRetornoBaixaRejeitada, "77", "70-Transferencia para desconto nao permitido para a carteira"},
        {T::toRetornoBaixaRejeitada, "09", "09 - Outros Motivos"},
        {T::toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
        {T::toRetornoDesagendamentoDebitoAutomatico, "81", "81-Tentativas esgotadas, baixado"},
        {T::toRetornoDesagendamentoDebitoAutomatico, "83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
        {T::toRetornoDebitoTarifas, "20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {T::toRetornoOcorrenciasDoSacado, "116", "116-Sacado aceita/reconhece o faturamento"},
        {T::toRetornoRecebimentoInstrucaoProtestar, "A", "A-Aceito"},
        {T::toRetornoTituloEmSer, "01", "01 - Motivos não identificados"},
    };
    for (const auto& c : casos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.motivo)), c.texto) << c.motivo;
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 8), "");
}

// Header, detail, the message record numbered after its detail, and the trailer, against the
// field tables; CNAB 240 refused.
TEST_F(CresolSCRSTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    t.PercentualMulta = 2;
    t.Mensagem.Add("Linha um");
    t.Mensagem.Add("Linha dois");
    t.Mensagem.Add("Linha três");
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    ASSERT_EQ(linhas.size(), 4u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "00000000000000123456"},
                                     {56, "PADARIA SAO JOAO LTDA" "237" "BRADESCO"}, {95, "140325"},
                                     {111, "0000007"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1], Linha(400, {{1, "1"}, {21, "0" "009" "00101" "1234567" "8" "SN-1"},
                                     {66, "2" "0200" "00000000002" "P"}, {93, "2"}, {106, "2"},
                                     {109, "01" "NF-1"}, {121, "100425" "0000000015000"}, {148, "02"},
                                     {151, "100325"},
                                     {161, "0000000000000" "000000" "0000000000000" "0000000000000" "0000000000000"
                                           "01" "00012345678909" "JOSE CONCEICAO"},
                                     {275, "RUA DAS FLORES 10 CENTRO SAO PAULO SP"}, {327, "01234567"},
                                     {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" "LINHA DOIS"}, {82, "LINHA TRES"},
                                     {322, "000000" "0000000000000" "000000" "0000000000000"},
                                     {367, "009" "00101" "1234567" "8" "00000000002" "P" "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));

    EXPECT_EQ(Erro([&] { Gerar(TREVuLayoutRemessa::c240); }), "CNAB 240 não implementado para esse Banco!");
}

// A fixed fine as its percentage, species translated or cut to two, a bank-issued title without a
// number, a short beneficiary name right-aligned; an account digit of two refused.
TEST_F(CresolSCRSTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        int linha;
        std::vector<BoletoTeste::TCampo> campos;
        const char* erro;  // null: written
    };
    const TCaso casos[] = {
        {"fixed fine", [](TREVuTitulo& t) {
             t.MultaValorFixo = true;
             t.PercentualMulta = 3;
         },
         1, {{66, "20200"}}, nullptr},
        {"species DMI", [](TREVuTitulo& t) { t.EspecieDoc = "DMI"; }, 1, {{148, "DM"}}, nullptr},
        {"species NP", [](TREVuTitulo& t) { t.EspecieDoc = "NP"; }, 1, {{148, "12"}}, nullptr},
        {"bank issues", [this](TREVuTitulo& t) {
             boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite;
             t.SetNossoNumero("0");
         },
         1, {{71, "000000000000"}}, nullptr},
        {"short name", [this](TREVuTitulo&) { boleto.Cedente().Nome = "COOP"; }, 0,
         {{47, std::string(26, ' ') + "COOP"}}, nullptr},
        {"two-character account digit", [this](TREVuTitulo&) { boleto.Cedente().ContaDigito = "10"; }, 0, {},
         "Dígito da conta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
        boleto.Cedente().Nome = "Padaria São João Ltda";
        boleto.Cedente().ContaDigito = "8";
        TREVuTitulo& t = Titulo();
        c.preparar(t);
        if (c.erro) {
            EXPECT_NE(Erro([&] { Gerar(TREVuLayoutRemessa::c400); }).find(c.erro), std::string::npos);
            continue;
        }
        const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[static_cast<std::size_t>(c.linha)], c.campos, "record");
    }
}

namespace {

std::string Detalhe(const char* ocorrencia, const char* motivos, const char* protesto = " ") {
    return Linha(400, {{1, "102" "11222333000181"}, {22, "009" "00101" "1234567" "8" "SN-1"},
                       {71, "00000000002" "P"}, {109, std::string(ocorrencia) + "150325" "NF-1"},
                       {147, "100425" "0000000015000"}, {254, "0000000014990"}, {295, protesto},
                       {296, "170325"}, {319, motivos}});
}

std::vector<std::string> Retorno400(const char* banco = "237", const char* empresa = "00000000000000123456",
                                    const char* documento = "11222333000181") {
    return {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, empresa}, {47, "PADARIA SAO JOAO LTDA"}, {77, banco},
                        {95, "150325"}, {109, "00042"}, {380, "170325"}}),
            Linha(400, {{1, std::string("102") + documento}, {22, "009" "00101" "1234567" "8"}, {71, "00000000002"},
                        {109, "03150325"}, {319, "A508"}}),
            Detalhe("06", "00"), Detalhe("03", "00"), Detalhe("19", "  ", "A"), Detalhe("12", "0500  42"),
            Linha(400, {{1, "9"}})};
}

}  // namespace

// Details into titles with occurrences and motives; another bank's number, another company code
// and a document the beneficiary refuses stop the read, and the former titles stay.
TEST_F(CresolSCRSTest, Cnab400Return) {
    Ler(Retorno400());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    const auto motivos = [this](int i) {
        const TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        return t.MotivoRejeicaoComando.Text() + "|" + t.DescricaoMotivoRejeicaoComando.Text();
    };
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(motivos(0), "A5\r\n08\r\n|A5-Registro Rejeitado - Título já Liquidado\r\n08-Nosso Número Inválido\r\n");
    EXPECT_EQ(motivos(1), "00\r\n|00-Ocorrência aceita, liquidação normal\r\n");
    EXPECT_EQ(motivos(2), "00\r\n|Sem Motivo\r\n");
    EXPECT_EQ(motivos(3), "A\r\n|A - Aceito\r\n");
    EXPECT_EQ(motivos(4), "05\r\n42\r\n|05 - Outros Motivos\r\n42 - Outros Motivos\r\n");
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), "00000000002");
    EXPECT_EQ(pago.Carteira(), "09");
    EXPECT_EQ(pago.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 17));

    boleto.NomeArqRetorno = "ret.txt";
    EXPECT_EQ(Erro([&] { Ler(Retorno400("133")); }), "ret.txtnão é um arquivo de retorno do Bradesco");
    EXPECT_EQ(Erro([&] { Ler(Retorno400("237", "00000000000000654321")); }), "Código da Empresa do arquivo inválido");
    boleto.LeCedenteRetorno = true;
    EXPECT_NE(Erro([&] { Ler(Retorno400("237", "00000000000000123456", "11111111111111")); }).find("recusado"),
              std::string::npos);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 5);
}

TEST_F(CresolSCRSTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "CresolSCRSTest.PrintedBoletoBarcodeScansBack", "CresolSCRS");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
