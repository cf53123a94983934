// HSBC: the CSB and CNR products' digits and sizes, the CNAB 400 remittance against hand-built
// records, CNAB 400 returns of both products and the CNAB 240 return.

#include "payments/boleto/bancos/REVuBancoHSBC.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

const std::string kZeros13(13, '0');

class HSBCTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobHSBC, {"0123", "0", "45678", "9"});
        c.CodigoCedente = "1234567";
        c.Convenio = "12345";
    }
    TREVuBancoHSBC& Layout() { return dynamic_cast<TREVuBancoHSBC&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const char* carteira = "CSB", const char* nossoNumero = "123") {
        return BoletoTeste::NovoTitulo(boleto, {.carteira = carteira, .nossoNumero = nossoNumero, .valor = "150.00"});
    }
    std::vector<std::string> Gerar() { return LinhasCRLF(BoletoTeste::Remessa(boleto)); }

    TREVuBoleto boleto;
};

}  // namespace

// The carteira decides the nosso-número size of each title: a CSB title never narrows the CNR
// titles after it; a title without a carteira takes no number.
TEST_F(HSBCTest, NossoNumeroSizeFollowsEachTitlesCarteira) {
    EXPECT_EQ(Titulo("CSB", "123").NossoNumero(), "00123");
    EXPECT_EQ(Titulo("CNR", "1234567890123").NossoNumero(), "1234567890123");
    EXPECT_THROW(Titulo("CSB", "123456"), EREVuBoleto);
    EXPECT_EQ(Erro([&] { Titulo("", "1"); }), "Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
    EXPECT_EQ(Titulo("1", "1").Carteira(), "001") << "a numeric carteira is zero-filled and counts as CNR";
}

// The CNR digits and julian date of the worked example, the CSB digit with and without the
// convênio, and the carteiras the barcode refuses.
TEST_F(HSBCTest, ProductDigitsAndBarcodeCarteiras) {
    TREVuTitulo& cnr = Titulo("CNR", "12345");
    cnr.SetVencimento(EncodeDate(2024, 3, 15));
    EXPECT_EQ(Layout().CalcularDigitoVerificador(cnr), "547");
    EXPECT_EQ(Layout().CalcularDataJuliana(EncodeDate(2024, 3, 15)), "0754");
    EXPECT_EQ(Layout().CalcularDataJuliana(EncodeDate(2025, 12, 31)), "3655");
    EXPECT_EQ(Layout().CalcularDataJuliana(TDateTime()), "0000");

    struct TCaso {
        const char* nossoNumero;
        const char* impresso;
    };
    // 10 digits "1234500123": weights 2..7 from the right give 125, remainder 4, digit 7.
    for (const TCaso& c : {TCaso{"123", "12345001237"}, TCaso{"00000", "12345000001"}}) {
        SCOPED_TRACE(c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Titulo("CSB", c.nossoNumero)), c.impresso);
    }
    const std::string carteiraInvalida = "Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"";
    for (const char* carteira : {"cnr", "1", "CS"}) {
        SCOPED_TRACE(carteira);
        TREVuTitulo& t = Titulo(carteira, "1");
        EXPECT_EQ(Erro([&] { boleto.Banco().MontarCodigoBarras(t); }), carteiraInvalida);
    }
}

// The header, two CSB details (a fine by instruction 22, a rebate by command 04) and the
// trailer, each against its field table.
TEST_F(HSBCTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& primeiro = Titulo();
    primeiro.Instrucao1 = "22";
    primeiro.PercentualMulta = 2;
    primeiro.DataMoraJuros = EncodeDate(2025, 4, 15);
    TREVuTitulo& segundo = Titulo("CSB", "124");
    segundo.OcorrenciaOriginal().Tipo = T::toRemessaConcederAbatimento;
    segundo.ValorAbatimento = Currency::Parse("10.00");
    segundo.PercentualMulta = 2;
    segundo.Instrucao1 = "24";
    segundo.SetDataProtesto(EncodeDate(2025, 4, 5));  // before the due date: the days are still written
    segundo.Sacado().CEP = "12345-678";
    segundo.EspecieDoc = "NP";

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 4u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "001235501230456789"},
                                     {47, "PADARIA SAO JOAO LTDA"}, {77, "399HSBC"}, {95, "14032501600BPI"},
                                     {111, "LANCV08"}, {395, "000001"}}));
    const std::string zeros11(11, '0');
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "10211222333000181001235501230456789"}, {38, "SN-1"},
                          {63, "12345001237000000" + zeros11 + "000000" + zeros11 + "101NF-1"}, {121, "100425"},
                          {127, "0000000015000"}, {140, "39900000DMN100325"}, {157, "2200"}, {161, kZeros13},
                          {174, "000000" + kZeros13 + kZeros13}, {206, "0000000300005"},
                          {219, "0100012345678909JOSE CONCEICAO"}, {275, "RUA DAS FLORES10"}, {315, "CENTRO"},
                          {327, "01234567SAO PAULO"}, {350, "SP"}, {394, "9000002"}}));
    BoletoTeste::ConferirCampos(linhas[2],
                                {{63, "12345001245"}, {109, "04"}, {148, "02"}, {157, "2400"},
                                 {206, "0000000001000"}, {327, "12345678"}, {391, " 059000003"}},
                                "second detail");
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
}

// The fine field of positions 206-218 by the first instruction.
TEST_F(HSBCTest, FineFieldByInstruction) {
    struct TCaso {
        const char* instrucao;
        double multa;
        const char* campo;
    };
    const TCaso casos[] = {
        {"15", 2.5, "150425" "0250" "   "}, {"16", 2, "150425" "0200" "   "}, {"22", 2, "0000000300" "005"},
        {"24", 2, "0000000300" "000"},      {"73", 2, "      " "0200" "005"}, {"74", 1, "      " "0100" "005"},
        {"10", 2, "0000000000000"},         {"22", 0, "0000000000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.instrucao) + " " + std::to_string(c.multa));
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.Instrucao1 = c.instrucao;
        t.PercentualMulta = c.multa;
        t.DataMoraJuros = EncodeDate(2025, 4, 15);
        const auto linhas = Gerar();
        ASSERT_EQ(linhas.size(), 3u);
        EXPECT_EQ(linhas[1].substr(205, 13), c.campo);
    }
}

// A CNR title (16 digits that no field holds) and a CNAB 240 remittance are refused whole.
TEST_F(HSBCTest, RefusedRemittances) {
    Titulo();
    Titulo("CNR", "12345");
    std::ostringstream texto;
    const std::string erro = Erro([&] { boleto.GerarRemessaStream(1, texto); });
    EXPECT_NE(erro.find("0000000012345"), std::string::npos) << erro;
    EXPECT_NE(erro.find("CNR"), std::string::npos) << erro;
    EXPECT_TRUE(texto.str().empty());

    boleto.ListadeBoletos().Delete(1);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_THROW(boleto.GerarRemessaStream(1, texto), EREVuBoleto);
    EXPECT_TRUE(texto.str().empty());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

namespace {

std::string Cabecalho400(const char* produto) {
    return Linha(400, {{1, "02RETORNO01"}, {12, produto}, {28, "0123"}, {38, "456789"},
                       {47, "PADARIA SAO JOAO LTDA"}, {77, "399HSBC"}, {95, "140325"}, {109, "00001234567150325"},
                       {389, "00042"}, {395, "000001"}});
}

std::string Detalhe400(const char* ocorrencia, const char* motivos = "", const char* inscricao = "14") {
    return Linha(400, {{1, std::string("1") + inscricao + "11222333000181"}, {38, "SN-1"}, {63, "0000000012345"},
                       {83, "160425"}, {108, "1"}, {109, ocorrencia}, {111, "150425"}, {117, "NF-1"},
                       {127, "12345001237"}, {147, "100425"}, {153, "0000000015000"}, {176, "0000000000250"},
                       {254, "0000000015000"}, {295, "A"}, {319, motivos}});
}

std::string Retorno400(const std::string& cabecalho, const std::vector<std::string>& detalhes) {
    std::vector<std::string> linhas = {cabecalho};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Linha(400, {{1, "9"}}));
    return BoletoTeste::Retorno(linhas);
}

}  // namespace

// A CSB return: occurrences with their types and motives; the beneficiary takes the file's data.
TEST_F(HSBCTest, Cnab400CsbReturn) {
    struct TCaso {
        const char* ocorrencia;
        const char* motivos;
        T tipo;
        std::vector<std::string> codigos;
        std::vector<std::string> textos;
    };
    const TCaso casos[] = {
        {"06", "", T::toRetornoLiquidado, {"00"}, {"00-Titulo pago com dinheiro"}},
        {"03", "", T::toRetornoRegistroRecusado, {"00"}, {"Sem Motivo"}},
        {"03", "0207", T::toRetornoRegistroRecusado, {"02", "07"},
         {"02-Codigo do registro detalhe invalido", "Agencia\\Conta\\Digito invalido"}},
        {"19", "", T::toRetornoRecebimentoInstrucaoProtestar, {"A"}, {"A - Aceito"}},
        {"16", "15", T::toRetornoLiquidado, {"15"}, {"15-Titulo pago com cheque"}},
        {"09", "0010", T::toRetornoBaixadoViaArquivo, {"00", "10"},
         {"00-Ocorrencia aceita", "10=Baixa comandada pelo cliente"}},
        {"99", "05", T::toRetornoRegistroRecusado, {"05"}, {"05-Codigo de Ocorrencia nao numerico"}},
        {"77", "", T::toRetornoOutrasOcorrencias, {"00"}, {"Sem Motivo"}},
    };
    std::vector<std::string> detalhes;
    for (const auto& c : casos) detalhes.push_back(Detalhe400(c.ocorrencia, c.motivos));
    std::istringstream arquivo(Retorno400(Cabecalho400("COBRANCA"), detalhes));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 8);
    for (int i = 0; i < 8; ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.ocorrencia + std::string(" ") + c.motivos);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, c.tipo);
        ASSERT_EQ(t.MotivoRejeicaoComando.Count(), static_cast<int>(c.codigos.size()));
        for (std::size_t k = 0; k < c.codigos.size(); ++k) {
            EXPECT_EQ(t.MotivoRejeicaoComando[static_cast<int>(k)], c.codigos[k]);
            EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[static_cast<int>(k)], c.textos[k]);
        }
        EXPECT_EQ(t.NossoNumero(), "0012345001237");
        EXPECT_EQ(t.SeuNumero, PadRight("SN-1", 25));
        EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.00"));
        EXPECT_EQ(t.ValorRecebido, Currency::Parse("150.00"));
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.50"));
        EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
        EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 4, 15));
        EXPECT_FALSE(campos::DataDefinida(t.DataCredito)) << "a CSB detail has no credit date";
    }
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.Cedente().ContaDigito, "9 ");
    EXPECT_EQ(boleto.Cedente().AgenciaDigito, "");
}

// A CNR return takes its seu número, nosso número and credit date from other places and never
// the beneficiary's document.
TEST_F(HSBCTest, Cnab400CnrReturn) {
    std::istringstream arquivo(Retorno400(Cabecalho400("COBRANCA CNR"), {Detalhe400("06")}));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.NossoNumero(), "0000000012345");
    EXPECT_EQ(t.SeuNumero, "NF-1  ");
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 4, 16));
    EXPECT_FALSE(campos::DataDefinida(boleto.DataCreditoLanc));
}

// A file of another beneficiary or bank is refused and the former titles stay; a file without a
// document leaves the beneficiary's as it is.
TEST_F(HSBCTest, Cnab400ReturnChecks) {
    Titulo();
    struct TCaso {
        const char* caso;
        std::string cabecalho;
        std::string detalhe;
        const char* erro;
    };
    std::string outroBanco = Cabecalho400("COBRANCA");
    outroBanco.replace(76, 3, "341");
    std::string outroCedente = Cabecalho400("COBRANCA");
    outroCedente.replace(108, 11, "00007654321");
    std::string outraAgencia = Cabecalho400("COBRANCA");
    outraAgencia.replace(27, 4, "0999");
    boleto.NomeArqRetorno = "hsbc.ret";
    const TCaso casos[] = {
        {"document", Cabecalho400("COBRANCA"),
         Detalhe400("06", "", "14").replace(3, 14, "99888777000166"), "CNPJ\\CPF do arquivo inválido"},
        {"beneficiary code", outroCedente, Detalhe400("06"),
         "Cedente do arquivo inválido\r\rInformado = 1234567\rEsperado = 00007654321"},
        {"agency", outraAgencia, Detalhe400("06"), "Agencia do arquivo inválido\r\rInformado = 0123\rEsperado = 0999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TStringList linhas;
        linhas.SetText(Retorno400(c.cabecalho, {c.detalhe}));
        EXPECT_EQ(Erro([&] { Layout().LerRetorno400(linhas); }), c.erro);
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(boleto.Cedente().CNPJCPF(), "11.222.333/0001-81");
    }
    TStringList banco;
    banco.SetText(Retorno400(outroBanco, {Detalhe400("06")}));
    EXPECT_EQ(Erro([&] { Layout().LerRetorno400(banco); }), "hsbc.retnão é um arquivo de retorno do HSBC");

    std::istringstream semDocumento(Retorno400(Cabecalho400("COBRANCA"), {Detalhe400("06", "", "02")}));
    boleto.LerRetorno(&semDocumento);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), "11.222.333/0001-81");
}

// The CNAB 240 return: segment T and its U, the liquidation bank 000 read as 399, a motive of 00
// recorded, a T without a U left unpaid.
TEST_F(HSBCTest, Cnab240Return) {
    boleto.Cedente().CodigoCedente = "456789";
    const std::vector<std::string> linhas = {
        Linha(240, {{1, "39900000"}, {18, "211222333000181"}, {53, "00123"}, {59, "000000045678"}, {71, "9"},
                    {73, "PADARIA SAO JOAO LTDA"}, {143, "214032025"}, {158, "000042"}}),
        Linha(240, {{1, "39900011R01"}, {18, "2011222333000181"}, {200, "15032025"}}),
        Linha(240, {{1, "3990001300001T 06"}, {38, "0000000012345"}, {58, "1NF-1"}, {74, "10042025"},
                    {82, "000000000015000"}, {97, "00001234"}, {199, "000000000000250"}, {214, "00"}}),
        Linha(240, {{1, "3990001300002U 06"}, {78, "000000000015000000000000014750"}, {138, "1504202516042025"}}),
        Linha(240, {{1, "3990001300003T 02"}, {38, "0000000012346"}, {58, "1"}, {74, "10042025"},
                    {82, "000000000010000"}, {97, "341"}}),
        Linha(240, {{1, "3990001300004U 02"}}),
        Linha(240, {{1, "39900015"}}),
        Linha(240, {{1, "39999999"}}),
    };
    std::istringstream arquivo(BoletoTeste::Retorno(linhas));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero(), "0000000012345");
    EXPECT_EQ(pago.SeuNumero, "NF-1");
    EXPECT_EQ(pago.Liquidacao.Banco, 399);
    EXPECT_EQ(pago.Liquidacao.Agencia, "01234");
    ASSERT_EQ(pago.MotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando[0], "00-Titulo pago com dinheiro");
    EXPECT_EQ(pago.ValorPago, Currency::Parse("150.00"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("147.50"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 16));
    TREVuTitulo& entrada = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(entrada.OcorrenciaOriginal().Tipo, T::toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada.Liquidacao.Banco, 341);
    EXPECT_EQ(entrada.ValorPago, Currency());
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
}

// The code tables: codes that read as a type with another code of its own, and descriptions
// through the default code.
TEST_F(HSBCTest, OccurrenceTable) {
    EXPECT_EQ(Layout().CodOcorrenciaToTipo(16), T::toRetornoLiquidado);
    EXPECT_EQ(Layout().TipoOcorrenciaToCod(T::toRetornoTituloPagoEmCheque), "16");
    EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(Layout().CodOcorrenciaToTipo(99)), "03-Entrada Rejeitada");
    EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(T::toRetornoRegistroConfirmado), "02-Entrada Confirmada");
    EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(T::toRetornoBaixaPorProtesto), "02-Entrada Confirmada");
    EXPECT_EQ(Layout().CodOcorrenciaToTipo(33), T::toRetornoRecebimentoInstrucaoAlterarDados);
    EXPECT_EQ(Layout().TipoOcorrenciaToCod(T::toRetornoRecebimentoInstrucaoAlterarDados), "22");
    EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(18), T::toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(7), T::toRemessaRegistrar);
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoBaixadoViaArquivo, 7), "07 - Outros Motivos");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoBaixaRejeitada, 77).substr(0, 3), "70-");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoTituloEmSer, 99), "99 - Outros Motivos");
}

// Every group of motives lists exactly its codes (scanned from 0 to 120), each text led by its own
// code (the entry-refused texts from 07 on carry none), in HSBC's words: the payer is the sacado.
TEST_F(HSBCTest, MotiveGroupsListExactlyTheirCodes) {
    struct TGrupo {
        T tipo;
        std::vector<int> codigos;
    };
    std::vector<int> tarifas = {2, 3, 4, 5, 6, 8, 110};
    for (int c = 12; c <= 107; ++c) tarifas.push_back(c);
    const TGrupo grupos[] = {
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {1,  4,  5,  8,  15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33,
                                                     34, 38, 39, 40, 42, 46, 48, 53, 54, 57, 58, 60, 79, 80, 85, 88, 91}},
        {T::toRetornoComandoRecusado, {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31,
                                       33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86, 94}},
        {T::toRetornoDebitoTarifas, tarifas},
        {T::toRetornoRegistroConfirmado, {0,  1,  4,  15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48,
                                          50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86, 89, 90}},
        {T::toRetornoRegistroRecusado, {2,  3,  4,  5,  7,  8,  9,  10, 13, 16, 18, 20, 21, 22, 24, 28, 38,
                                        44, 45, 46, 47, 48, 50, 63, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75}},
        {T::toRetornoBaixadoInstAgencia, {0, 14, 15, 16, 20}},
        {T::toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85}},
        {T::toRetornoDesagendamentoDebitoAutomatico, {81, 82, 83, 84}},
        {T::toRetornoLiquidadoEmCartorio, {0, 15}},
        {T::toRetornoOcorrenciasDoSacado, {78, 116}},
        {T::toRetornoTituloEmSer, {}},
    };
    for (const auto& g : grupos) {
        for (int codigo = 0; codigo <= 120; ++codigo) {
            SCOPED_TRACE(TipoOcorrenciaToStr(g.tipo) + " " + std::to_string(codigo));
            const std::string texto = Layout().CodMotivoRejeicaoToDescricao(g.tipo, codigo);
            const std::string codigo2 = codigo < 10 ? "0" + std::to_string(codigo) : std::to_string(codigo);
            if (std::find(g.codigos.begin(), g.codigos.end(), codigo) == g.codigos.end()) {
                EXPECT_EQ(texto, codigo2 + " - Outros Motivos");
                continue;
            }
            EXPECT_EQ(texto.find("agador"), std::string::npos) << texto;
            if (g.tipo == T::toRetornoRegistroRecusado && codigo >= 7) {
                EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(texto[0]))) << texto;
            } else if (codigo != 77) {
                EXPECT_EQ(texto.substr(0, codigo2.size() + 1), codigo2 + "-") << texto;
            }
        }
    }
}

// The texts HSBC words otherwise than the table it shares with Bradesco, and rows of that table as
// they stand.
TEST_F(HSBCTest, MotiveTextsInHsbcWords) {
    struct TCaso {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TCaso casos[] = {
        {T::toRetornoAlteracaoOutrosDadosRejeitada, 88, "88-E-mail Sacado não lido no prazo 5 dias"},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com Pagamento Vinculado."},
        {T::toRetornoComandoRecusado, 45, "45-Nome do Sacado não informado"},
        {T::toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {T::toRetornoDebitoTarifas, 55, "55-BIFAX"},
        {T::toRetornoDebitoTarifas, 85, "85-Sem uso"},
        {T::toRetornoDebitoTarifas, 100, "100-Arquivo Retorno Antecipado"},
        {T::toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {T::toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {T::toRetornoRegistroConfirmado, 90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
        {T::toRetornoRegistroRecusado, 13, "Idetificacao da emissao do boleto invalida"},
        {T::toRetornoRegistroRecusado, 46, "Tipo/numero inscricao sacado invalido"},
        {T::toRetornoBaixaRejeitada, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
        {T::toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {T::toRetornoDesagendamentoDebitoAutomatico, 83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
        {T::toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
        {T::toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        // a Bradesco motive HSBC does not send
        {T::toRetornoRegistroConfirmado, 76, "76 - Outros Motivos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), c.texto)
            << TipoOcorrenciaToStr(c.tipo) << " " << c.codigo;
}
