#include "payments/boleto/bancos/REVuBancoC6.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

const std::string kCodigo = "123456789012";

class C6Test : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoC6, {"0001", "0", "1234567", "8"});
        c.CodigoCedente = kCodigo;
        c.Logradouro = "Av. Paulista";
        c.NumeroRes = "1000";
        c.Complemento = "Sala 5";
        c.Cidade = "São Paulo";
        c.UF = "SP";
        c.CEP = "01310-100";
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    }
    TREVuTitulo& Titulo(const std::string& carteira = "20", const std::string& nossoNumero = "13",
                        const std::string& valor = "300.00") {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, valor});
        t.Sacado().Email = "jose@example.com";
        return t;
    }
    // The records of remittance 7, each ended by CR LF.
    std::vector<std::string> Gerar() { return BoletoTeste::LinhasCRLF(BoletoTeste::Remessa(boleto)); }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;
const std::string b13(13, ' ');

}  // namespace

// The barcodes of the two ends of the factor and of the amount, worked out from the free field
// (beneficiary code, nosso número, carteira, who issues); a remainder of 1 gives "P".
TEST_F(C6Test, BarcodeLineAndPrintedFields) {
    struct TCaso {
        const char* nossoNumero;
        TREVuResponEmissao emissao;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* digito;
    };
    const TCaso casos[] = {
        {"13", TREVuResponEmissao::tbCliEmite, 21, "0.01", "33694999900000000011234567890120000000013204",
         "33691.23454 67890.120008 00000.132043 4 99990000000001", "P"},
        {"123", TREVuResponEmissao::tbBancoEmite, 22, "99999999.99", "33695100099999999991234567890120000000123203",
         "33691.23454 67890.120008 00001.232032 5 10009999999999", "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = c.emissao;
        TREVuTitulo& t = Titulo("20", c.nossoNumero);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), PadLeft(c.nossoNumero, 10, '0'));
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0001 / 123456789012");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// A title with a message of 130 characters (30 in the detail, 80 and 20 in the message record),
// 3 % a month on 300.00 (0.30 a day) and a 2 % fine: every record against its field table.
TEST_F(C6Test, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
    t.ValorMoraJuros = 3;
    t.DataMoraJuros = EncodeDate(2025, 4, 11);
    t.PercentualMulta = 2;
    t.DataMulta = EncodeDate(2025, 4, 11);
    const std::string linha1 = std::string(30, 'a') + std::string(34, 'b');
    const std::string linha2 = std::string(45, 'c') + std::string(20, 'd');
    t.Mensagem.Add(linha1);
    t.Mensagem.Add(linha2);

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, kCodigo}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "336"}, {95, "140325"}, {109, "000012345678"}, {387, "00000007" "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(710, {{1, "102" "11222333000181" "000012345678"}, {38, "SN-1"}, {63, "0" "0000000013" "P"},
                          {83, "336"}, {107, "20" "01" "NF-1"}, {121, "100425" "0000000030000"},
                          {148, "01" "N" "100325" "0000" "0000000000030"}, {180, z13 + "110425"}, {206, z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"},
                          {350, "SP" + std::string(30, 'A') + "2" "02"}, {386, "110425" "00"}, {395, "000002"},
                          {401, "02" "11222333000181" "PADARIA SAO JOAO LTDA"}, {457, "AV. PAULISTA 1000 SALA 5"},
                          {497, "SAO PAULO"}, {512, "SP" "01310100" "JOSE@EXAMPLE.COM"}, {680, "3"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" + std::string(34, 'B') + " " + std::string(45, 'C')},
                                     {82, std::string(20, 'D')}, {366, "NF-1"}, {376, "100425" "0000000030000"},
                                     {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
    // The title keeps its message: a second remittance writes it again whole.
    ASSERT_EQ(t.Mensagem.Count(), 2);
    EXPECT_EQ(t.Mensagem[0], linha1);
    EXPECT_EQ(Gerar(), linhas);
}

// The detail's choices, each at its positions.
TEST_F(C6Test, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
        std::size_t registros = 3;
    };
    const TCaso casos[] = {
        {"another carteira: no bank of direct collection", [](TREVuTitulo& t) { t.SetCarteira("19"); },
         {{83, "000"}, {107, "19"}}},
        {"interest a day as given", [](TREVuTitulo& t) {
             t.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
             t.ValorMoraJuros = 3;
         }, {{161, "0000000000300"}}},
        {"a discount date without discount", [](TREVuTitulo& t) { t.DataDesconto = EncodeDate(2025, 4, 1); },
         {{174, "      " + z13}}},
        {"a discount and a fixed fine as a percentage of the amount", [](TREVuTitulo& t) {
             t.DataDesconto = EncodeDate(2025, 4, 1);
             t.ValorDesconto = Currency::Parse("5.00");
             t.PercentualMulta = 6;
             t.MultaValorFixo = true;
         }, {{174, "010425" "0000000000500" "000000"}, {382, "2" "02"}}},
        {"lines joined by a blank, the empty one too; no message record", [](TREVuTitulo& t) {
             t.Mensagem.Add("ABC");
             t.Mensagem.Add("");
             t.Mensagem.Add(" DEF ");
         }, {{352, "ABC  DEF" + std::string(22, ' ')}}},
        {"second and third discounts, limits and partial payments", [](TREVuTitulo& t) {
             t.Emissao().DataDesconto2 = EncodeDate(2025, 4, 2);
             t.Emissao().ValorDesconto2 = Currency::Parse("4.00");
             t.Emissao().DataDesconto3 = EncodeDate(1999, 12, 31);
             t.Emissao().ValorDesconto3 = Currency::Parse("3.00");
             t.TipoPagamento = TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo;
             t.Emissao().ValorMinPagamento = Currency::Parse("100.00");
             t.Emissao().ValorMaxPagamento = Currency::Parse("300.00");
             t.Emissao().QtdePagamentoParcial = 3;
         }, {{642, "020425" "0000000000400" "      " "0000000000300"},
             {680, "2" "V" "0000000010000" "0000000030000" " " "03"}}},
        {"a minimum without a maximum; partial payments of a title without divergence", [](TREVuTitulo& t) {
             t.Emissao().ValorMinPagamento = Currency::Parse("100.00");
             t.Emissao().QtdePagamentoParcial = 3;
         }, {{680, "3" " " "0000000010000" + b13 + " " "  "}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        c.preparar(Titulo());
        const auto linhas = Gerar();
        ASSERT_EQ(linhas.size(), c.registros);
        ASSERT_EQ(linhas[1].size(), 710u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }
    // Modality "2" sends no account in the header.
    boleto.Cedente().Modalidade = "2";
    EXPECT_EQ(Gerar()[0].substr(108, 12), std::string(12, '0'));
}

TEST_F(C6Test, RefusedRemittances) {
    Titulo();
    EXPECT_EQ(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }),
              "Não permitido para o layout deste banco.");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    boleto.ListadeBoletos().Objects(0).SetDiasDeProtesto(100);
    EXPECT_NE(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto); }).find("Dias de protesto"), std::string::npos);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

namespace {

std::string Header(const std::string& codigo = kCodigo, const char* banco = "336") {
    // The beneficiary's code stands where its name begins (47-50).
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {22, "00042"}, {39, codigo + " PADARIA"}, {77, banco},
                       {125, "150325"}});
}

std::string Detalhe(const char* carteira, const char* ocorrencia, const char* motivos = "") {
    return Linha(400, {{1, "102" "11222333000181" "00001234567" "8"}, {38, "SN-1"}, {63, "0000000013"},
                       {107, carteira}, {109, ocorrencia}, {111, "120425" "NF-1"}, {147, "100425" "0000000030000"},
                       {174, "01" "0000000000250"}, {228, "0000000000100" "0000000000200" "0000000029990"},
                       {267, "0000000000050" "0000000000010"}, {296, "130425"}, {378, motivos}});
}

}  // namespace

// A refused entry with two reasons from the two tables, a paid title with its amounts; the
// beneficiary as the file names it with LeCedenteRetorno.
TEST_F(C6Test, Cnab400Return) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("20", "03", "9000" "0000" "9024" "0000"), Detalhe("23", "06", "9000"),
                                     Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    ASSERT_EQ(recusado.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "9000");
    EXPECT_EQ(recusado.MotivoRejeicaoComando[1], "9024");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "9000-Data vencimento menor que o prazo de aceitação do título");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "9024-Registro em duplicidade no arquivo");
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0) << "a paid title has no reasons";
    EXPECT_EQ(pago.NossoNumero(), "0000000013");
    EXPECT_EQ(pago.Carteira(), "23");
    EXPECT_EQ(pago.CaracTitulo, TREVuCaracTitulo::tcCaucionada) << "position 108";
    EXPECT_EQ(pago.SeuNumero, "SN-1" + std::string(21, ' '));
    EXPECT_EQ(pago.EspecieDoc, "DM");
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 4, 12));
    EXPECT_EQ(pago.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("300.00"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.ValorAbatimento, Currency::Parse("1.00"));
    EXPECT_EQ(pago.ValorDesconto, Currency::Parse("2.00"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("299.90"));
    EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.5);
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::Parse("0.10"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 13));
    EXPECT_EQ(boleto.Cedente().TipoInscricao, TREVuPessoa::pJuridica);
    EXPECT_EQ(boleto.Cedente().Agencia(), "0001") << "without LeCedenteRetorno the beneficiary keeps its data";

    boleto.LeCedenteRetorno = true;
    boleto.Cedente().CodigoCedente.clear();
    boleto.Cedente().SetAgencia("9999");
    BoletoTeste::LerRetorno(boleto, {Header("000987654321"), Detalhe("20", "02"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "000987654321");
    EXPECT_EQ(boleto.Cedente().Nome, "4321 PADARIA");
    EXPECT_EQ(boleto.Cedente().Agencia(), "0001");
    EXPECT_EQ(boleto.Cedente().Conta(), "00001234567");
    EXPECT_EQ(boleto.Cedente().ContaDigito, "8");
}

// Files the reader refuses: the former titles stay.
TEST_F(C6Test, RefusedReturns) {
    Titulo();
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {Header("000000000999"), Detalhe("20", "02"), Linha(400, {{1, "9"}})});
              }),
              "O Código de cedente do arquivo 000000000999 não é o mesmo do componente 123456789012.");
    EXPECT_NE(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("2X", "02"), Linha(400, {{1, "9"}})});
              }).find("Linha 2"),
              std::string::npos);
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {Linha(240, {{1, "33600000"}, {143, "2"}}), Linha(240, {{1, "33699999"}})});
              }),
              "Não permitido para o layout deste banco.");
    TStringList outro;
    outro.Add(Header(kCodigo, "237"));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret";
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "r.retnão é um arquivo de retorno do C6BANK");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

// The two tables of reasons, the other-reason text, and the descriptions of the occurrences.
TEST_F(C6Test, ReasonAndOccurrenceTexts) {
    struct TCaso {
        T tipo;
        const char* codigo;
        const char* texto;
    };
    const TCaso casos[] = {
        {T::toRetornoRegistroRecusado, "9052", "9052-Data de desconto 2 inválida"},
        {T::toRetornoLiquidado, "9052", "9052-Data de desconto inválida"},
        {T::toRetornoRegistroRecusado, "9999", "9999-Cep do sacado inválido"},
        {T::toRetornoLiquidado, "9999", "9999 - Outros Motivos"},
        {T::toRetornoBaixadoViaArquivo, "0000", "0000-Baixa comandada cliente arquivo"},
        {T::toRetornoTituloSustadoJudicialmente, "0", "0000-Título sustado judicialmente"},
        {T::toRetornoLiquidado, "0000", "0000 - Outros Motivos"},
        {T::toRetornoAlegacaoDoSacado, "9239", "9239-Pagador Aceita Boleto"},
        {T::toRetornoLiquidadoParcialmente, "9210", "9210 - Outros Motivos"},
    };
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.codigo)), c.texto);
    }
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoSustarProtesto),
              "20-Confirma instrução de sustação de protesto");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), "02");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaOutrasAlteracoes), "90");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(34), T::toRemessaBaixaporPagtoDiretoCedente);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
}

TEST_F(C6Test, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "C6Test.PrintedBoletoBarcodeScansBack", "C6");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
