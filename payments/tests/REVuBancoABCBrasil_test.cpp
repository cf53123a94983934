#include "payments/boleto/bancos/REVuBancoABCBrasil.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using BoletoTeste::SlotNFe;
using campos::LetrasEDigitosMaiusculos;
using T = TREVuTipoOcorrencia;

using BoletoTeste::z13;
const std::string z15(15, '0');
const std::string z17(17, '0');

class ABCBrasilTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoABCBrasil, {"1234", "5", "12345678", "9"});
        c.CodigoCedente = "0012345";
        c.CodigoTransmissao = "TX0001";
        c.Operacao = "1234567";
        c.Convenio = "123456";
        c.Modalidade = "121";
    }
    TREVuBancoABCBrasil& Layout() { return dynamic_cast<TREVuBancoABCBrasil&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& carteira = "110", const std::string& nossoNumero = "123",
                        const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, valor});
    }
    // The segments of one title written by the layout itself, after a header.
    std::vector<std::string> Segmentos(TREVuTitulo& t) {
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        Layout().GerarRegistroHeader240(1);
        return BoletoTeste::Linhas(Layout().GerarRegistroTransacao240(t));
    }

    TREVuBoleto boleto;
};

}  // namespace

// The digit over agency, carteira and nosso número (1234, 110 and 123 give 3); barcodes worked
// out by hand for the three carteiras, factors 9999 and 1000, one cent and the largest amount.
TEST_F(ABCBrasilTest, DigitsBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDasCarteiras(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"110", 21, "0.01", "24695999900000000011234110123456700000001233",
             "24691.23414 10123.456708 00000.012336 5 99990000000001", "12345/110/0000000123-3"},
            {"110", 22, "99999999.99", "24696100099999999991234110123456700000001233",
             "24691.23414 10123.456708 00000.012336 6 10009999999999", "12345/110/0000000123-3"},
            {"121", 21, "0.01", "24692999900000000011234121123456700000001230",
             "24691.23414 21123.456705 00000.012302 2 99990000000001", "12345/121/0000000123-0"},
            {"121", 22, "99999999.99", "24693100099999999991234121123456700000001230",
             "24691.23414 21123.456705 00000.012302 3 10009999999999", "12345/121/0000000123-0"},
            {"109", 21, "0.01", "24693999900000000011234109123456700000001235",
             "24691.23414 09123.456700 00000.012351 3 99990000000001", "12345/109/0000000123-5"},
            {"109", 22, "99999999.99", "24694100099999999991234109123456700000001235",
             "24691.23414 09123.456700 00000.012351 4 10009999999999", "12345/109/0000000123-5"},
        },
        "12345/0012345");
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagavel em toda rede bancaria");
    boleto.Cedente().Operacao = "12345678";
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(Titulo()), EREVuBoleto);
}

// Occurrence codes by format, the types read back (a format's own rows first), their texts, and
// the reasons of each group; a reason its group does not list is named as such, never with the
// text of another.
TEST_F(ABCBrasilTest, OccurrenceAndReasonTables) {
    TREVuBanco& b = boleto.Banco();
    struct TCodigo {
        TREVuLayoutRemessa layout;
        int codigo;
        T tipo;
        const char* volta;  // the code the type is written back as; nullptr: refused
    };
    const TCodigo codigos[] = {
        {TREVuLayoutRemessa::c400, 2, T::toRetornoRegistroConfirmado, "02"},
        {TREVuLayoutRemessa::c400, 17, T::toRetornoLiquidadoEmCartorio, "17"},
        {TREVuLayoutRemessa::c400, 19, T::toRetornoRecebimentoInstrucaoProtestar, "25"},
        {TREVuLayoutRemessa::c400, 24, T::toRetornoCustasCartorio, "24"},
        {TREVuLayoutRemessa::c400, 35, T::toRetornoOutrasOcorrencias, nullptr},
        {TREVuLayoutRemessa::c400, 51, T::toRetornoTituloDDAReconhecidoPagador, nullptr},
        {TREVuLayoutRemessa::c400, 22, T::toRetornoRetiradoDeCartorio, nullptr},
        {TREVuLayoutRemessa::c240, 17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"},
        {TREVuLayoutRemessa::c240, 22, T::toRetornoRetiradoDeCartorio, "24"},
        {TREVuLayoutRemessa::c240, 26, T::toRetornoInstrucaoRejeitada, "26"},
        {TREVuLayoutRemessa::c240, 37, T::toRetornoTituloDDARecusadoCIP, "53"},
        {TREVuLayoutRemessa::c240, 51, T::toRetornoOutrasOcorrencias, nullptr},
        {TREVuLayoutRemessa::c240, 10, T::toRetornoBaixadoInstAgencia, nullptr},
        {TREVuLayoutRemessa::c240, 77, T::toRetornoOutrasOcorrencias, nullptr},
    };
    for (const auto& c : codigos) {
        SCOPED_TRACE(std::to_string(c.codigo) + (c.layout == TREVuLayoutRemessa::c240 ? " CNAB 240" : " CNAB 400"));
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo);
        if (c.volta) {
            EXPECT_EQ(b.TipoOcorrenciaToCod(c.tipo), c.volta);
        } else {
            EXPECT_EQ(Erro([&] { b.TipoOcorrenciaToCod(c.tipo); }), "Tipo de Ocorrência de Retorno não suportada!");
        }
    }
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidado), "06-Liquidação");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRemessaAlterarSeuNumero),
              "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’");
    EXPECT_EQ(Erro([&] { b.TipoOcorrenciaToDescricao(T::toRetornoProtestado); }),
              "Tipo de Ocorrência de Retorno não suportada!");

    struct TMotivo {
        T tipo;
        const char* codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoRegistroRecusado, "08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
        {T::toRetornoRegistroConfirmado, "AZ", "SEU NÚMERO DUPLICADO"},
        {T::toRetornoAlteracaoDadosRejeitados, "g1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
        {T::toRetornoRegistroRecusado, "77", "77 - Outros Motivos"},
        {T::toRetornoRegistroRecusado, "8", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
        {T::toRetornoDebitoTarifas, "08", "Custas de Protesto"},
        {T::toRetornoDebitoTarifas, "96", "Tarifa Sobre Instruções – Mês anterior"},
        {T::toRetornoDebitoTarifas, "14", "14 - Outros Motivos"},
        {T::toRetornoLiquidado, "03", "No Próprio Banco"},
        {T::toRetornoBaixaAutomatica, "15", "Título Excluído"},
        {T::toRetornoLiquidado, "30", "30 - Outros Motivos"},
        {T::toRetornoAbatimentoConcedido, "01", "01 - Outros Motivos"},
    };
    for (const auto& m : motivos) EXPECT_EQ(b.BancoClass().CodMotivoRejeicaoToDescricao(m.tipo, std::string(m.codigo)), m.texto) << m.codigo;
    EXPECT_EQ(Erro([&] { b.BancoClass().CodMotivoRejeicaoToDescricao(T::toRetornoOutrasOcorrencias, std::string("01")); }),
              "Tipo de Ocorrência de Retorno não suportada!");
}

// A title with a guarantor, seven informative lines and four NF-e: the detail names the guarantor,
// then its type 5, the message record of the first five lines, two NF-e records (the second with
// two empty slots) and the trailer, numbered without gaps.
TEST_F(ABCBrasilTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = Titulo();
    t.PercentualMulta = 2.5;
    BoletoTeste::PreencherAvalista(t);
    for (int i = 1; i <= 7; ++i) t.Emissao().Informativo.Add("Não receber após o dia " + std::to_string(i));
    t.Mensagem.Add("Ignorada");
    BoletoTeste::AdicionarNFes(t, 4);
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 7u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "TX0001"}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "246" "ABC BRASIL"}, {95, "140325"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "04" "11444777000161" "TX0001"}, {38, "SN-1"}, {63, "0000000123" "3"},
                          {90, "2" "0000000025000" "01"}, {108, "4" "01" "NF-1"},
                          {121, "100425" "0000000015000" "246" "0000" "0" "01" "N" "100325" "10" "00" + z13 + "000000" +
                                    z13 + z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                          {369, "AVALISTA LTDA"}, {392, "00" "0" "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "5"}, {122, "04" "11444777000161" "AV. BRASIL 500 SALA 2"}, {178, "JARDINS"},
                                     {190, "01310100" "SAO PAULO"}, {213, "SP"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "20" "NAO RECEBER APOS O DIA 1"}, {72, "NAO RECEBER APOS O DIA 2"},
                                     {141, "NAO RECEBER APOS O DIA 3"}, {210, "NAO RECEBER APOS O DIA 4"},
                                     {279, "NAO RECEBER APOS O DIA 5"}, {395, "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "4" + SlotNFe(1) + SlotNFe(2) + SlotNFe(3)}, {395, "000005"}}));
    EXPECT_EQ(linhas[5], Linha(400, {{1, "4" + SlotNFe(4) + SlotNFe(0) + SlotNFe(0)}, {395, "000006"}}));
    EXPECT_EQ(linhas[6], Linha(400, {{1, "9"}, {395, "000007"}}));
}

// The detail's choices: inscription of the beneficiary without a guarantor, the carteira's wallet
// code, species in their two positions, the fine's kind and amount, the protest days, the message
// source; no type 5 without a guarantor's document, no message record without text.
TEST_F(ABCBrasilTest, Cnab400DetailRules) {
    struct TCaso {
        const char* caso;
        const char* carteira;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> campos;
        std::size_t registros;
    };
    const TCaso casos[] = {
        {"121, fixed fine of 2.00", "121",
         [](TREVuTitulo& t) {
             t.PercentualMulta = 2;
             t.MultaValorFixo = true;
             t.EspecieDoc = "CHQ";
         },
         {{2, "02" "11222333000181"}, {90, "1" "0000000000200" "01"}, {108, "6"}, {148, "03"}}, 3},
        {"109, no fine, protest in 10 days", "109",
         [](TREVuTitulo& t) {
             t.EspecieDoc = "chq";
             t.SetDataProtesto(EncodeDate(2025, 4, 20));
         },
         {{90, "0" + z13 + "00"}, {108, "0"}, {148, "CHN"}, {157, "00"}, {392, "10"}}, 3},
        {"species outside the table", "110", [](TREVuTitulo& t) { t.EspecieDoc = "DUPLICATA"; }, {{148, "DUN"}}, 3},
        {"message from Mensagem", "110",
         [](TREVuTitulo& t) {
             t.Mensagem.Add("Linha um");
             t.Sacado().SacadoAvalista.NomeAvalista = "Nome sem documento";
         },
         {{2, "02"}, {352, "            NOME SEM DOCUMENTO"}}, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira);
        c.preparar(t);
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), c.registros);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
        if (c.registros == 4) {
            EXPECT_EQ(linhas[2].substr(0, 12), "20LINHA UM  ");
        }
    }
}

// A simple title of 100.00 and a discounted one of 50.00: P, Q, R and S each, a batch of 10
// records with the kinds' counts and amounts, a file of 12; a second file with one NF-e has its
// segment Y and counts from 1 again.
TEST_F(ABCBrasilTest, Cnab240RemittanceMatchesTheFieldTables) {
    Titulo("110", "123", "100.00");
    TREVuTitulo& descontado = Titulo("110", "124", "50.00");
    descontado.CaracTitulo = TREVuCaracTitulo::tcDescontada;
    descontado.Mensagem.Add("Linha um");
    descontado.Mensagem.Add("Linha dois");
    descontado.Mensagem.Add("Linha tres");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 12u);
    const std::string convenio = "123456" + std::string(14, ' ');
    EXPECT_EQ(linhas[0], Linha(240, {{1, "24600000"}, {18, "2" "11222333000181" + convenio + convenio +
                                                               "PADARIA SAO JOAO LTDA"},
                                     {103, "BANCO ABC BRASIL"}, {143, "1" "14032025" "090807" "000007" "040" "00000"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "24600011R01"}, {14, "030"}, {18, "2" "011222333000181" + convenio + convenio +
                                                                                "PADARIA SAO JOAO LTDA"},
                                     {184, "00000007" "14032025" "00000000"}}));
    EXPECT_EQ(linhas[2],
              Linha(240, {{1, "2460001300001P 01" + convenio + "5" "000" "00" "121" "0000000123" "3" "1" "1" "2" "2" "2"
                                  "SN-1"},
                          {78, "10042025" "000000000010000" "00000" "0" "02" "N" "10032025" "3" "00000000" + z15 + "0" +
                                   "00000000" + z15 + z15 + z15 + "00000001233"},
                          {221, "3" "00" "2" "000" "09" "0000000000"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "2460001300002Q 01" "1" "000012345678909" "JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234" "567" "SAO PAULO"},
                                     {152, "SP" "0" + z15}, {210, "000"}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "2460001300003R 01" "0" "00000000" + z15 + "0" "00000000" + z15 + "0" +
                                             "00000000" + z15}}));
    EXPECT_EQ(linhas[5], Linha(240, {{1, "2460001300004S 01" "1" "01"}, {161, "01"}}));
    BoletoTeste::ConferirCampos(linhas[6], {{1, "2460001300005P 01"}, {47, "0000000124" "1" "4"},
                                            {86, "000000000005000"}, {196, "00000001241"}},
                                "P2");
    EXPECT_EQ(linhas[7].substr(0, 14), "2460001300006Q");
    EXPECT_EQ(linhas[8].substr(0, 14), "2460001300007R");
    EXPECT_EQ(linhas[9], Linha(240, {{1, "2460001300008S 01" "1" "01" "LINHA UM"}, {91, "LINHA DOIS"}, {161, "01"}}));
    EXPECT_EQ(linhas[10], Linha(240, {{1, "24600015"}, {18, "000010" "000001" "00000000000010000" "000000" + z17 +
                                                                "000000" + z17 + "000001" "00000000000005000"}}));
    EXPECT_EQ(linhas[11], Linha(240, {{1, "24699999"}, {18, "000001" "000012" "000000"}}));

    boleto.ListadeBoletos().Clear();
    TREVuTitulo& comNFe = Titulo("110", "125", "30.00");
    BoletoTeste::AdicionarNFes(comNFe, 1);
    const auto segunda = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(segunda.size(), 9u);
    EXPECT_EQ(segunda[6], Linha(240, {{1, "2460001300005Y 01" "52" "NF-001" + std::string(9, ' ') +
                                              "000000000001000" "01032025" + std::string(43, '1') + "1" +
                                              std::string(15, ' ') + std::string(67, '0')}}));
    EXPECT_EQ(segunda[7], Linha(240, {{1, "24600015"}, {18, "000007" "000001" "00000000000003000" + std::string(69, '0')}}));
    EXPECT_EQ(segunda[8], Linha(240, {{1, "24699999"}, {18, "000001" "000009" "000000"}}));
}

// What segment P works out before it writes: the protest and write-off instructions (kept in the
// title), the kinds of collection and of payer without a code (a blank, the record keeps its
// width; the kind is not counted), a linked title counted in the second group, the fine of
// segment R without a date, a discount without a date; refused instructions count nothing.
TEST_F(ABCBrasilTest, Cnab240DetailRulesAndRefusals) {
    TREVuTitulo& t = Titulo();
    auto linhas = Segmentos(t);
    ASSERT_EQ(linhas.size(), 4u);
    BoletoTeste::ConferirCampos(linhas[0], {{221, "300" "2000"}}, "P without protest");
    EXPECT_EQ(t.Instrucao1, "3");
    EXPECT_EQ(t.Instrucao2, "2");

    t.SetDataProtesto(EncodeDate(2025, 4, 20));
    t.Instrucao1.clear();
    t.Instrucao2 = " 1 ";
    t.DataBaixa = EncodeDate(2025, 5, 10);
    t.CaracTitulo = TREVuCaracTitulo::tcVinculada;
    t.PercentualMulta = 2;
    t.ValorDesconto = Currency::Parse("5.00");
    linhas = Segmentos(t);
    BoletoTeste::ConferirCampos(linhas[0], {{58, "5"}, {142, "0" "00000000" "000000000000500"}, {221, "110" "1030"}},
                                "P with protest");
    EXPECT_EQ(t.Instrucao1, "1");
    EXPECT_EQ(t.Instrucao2, "1");
    BoletoTeste::ConferirCampos(linhas[2], {{66, "2" "00000000" "000000000020000"}}, "R");
    EXPECT_EQ(Layout().Totais.QuantidadeCobrancaVinculada, 1);
    EXPECT_EQ(Layout().Totais.ValorCobrancaVinculada, Currency::Parse("150.00"));

    t.CaracTitulo = TREVuCaracTitulo::tcVendor;
    t.Sacado().Pessoa = TREVuPessoa::pNenhum;
    linhas = Segmentos(t);
    for (const auto& l : linhas) EXPECT_EQ(Length(l), 240) << l;
    EXPECT_EQ(linhas[0].substr(57, 1), " ");
    EXPECT_EQ(linhas[1].substr(17, 1), " ");
    EXPECT_EQ(Layout().ISequencia, 4);
    EXPECT_EQ(Layout().Totais.Campos(), std::string(92, '0'));

    struct TCaso {
        const char* instrucao1;
        const char* instrucao2;
        const char* erro;
    };
    const TCaso casos[] = {{"5", "", "Código de protesto informado incorretamente!"},
                           {"", "4", "Código de Baixa/Devolução informado incorretamente!"},
                           {"1", "12", "Código de Baixa/Devolução informado incorretamente!"}};
    t.CaracTitulo = TREVuCaracTitulo::tcSimples;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        t.Instrucao1 = c.instrucao1;
        t.Instrucao2 = c.instrucao2;
        Layout().GerarRegistroHeader240(1);
        EXPECT_EQ(Erro([&] { Layout().GerarRegistroTransacao240(t); }), c.erro);
        EXPECT_EQ(Layout().ISequencia, 0);
        EXPECT_EQ(Layout().Totais.QuantidadeCobrancaSimples, 0);
        t.Instrucao1 = c.instrucao1;
        t.Instrucao2 = c.instrucao2;
        std::ostringstream saida;
        EXPECT_EQ(Erro([&] { boleto.GerarRemessaStream(7, saida); }), c.erro);
        EXPECT_TRUE(saida.str().empty()) << "nothing of a refused remittance is written";
    }
}

// A refused entry with its reasons, a liquidation without reasons read, dates of zeros left as
// they were; another bank and another beneficiary code are refused and keep the former titles.
TEST_F(ABCBrasilTest, Cnab400Return) {
    const auto header = [](const char* banco) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, banco}, {95, "150325"}});
    };
    const auto detalhe = [](const char* codigo, const char* ocorrencia, const char* vencimento, const char* credito) {
        return Linha(400, {{1, "102" "11222333000181"}, {18, codigo}, {38, "SN-1"}, {63, "0000000123"},
                           {83, "110"}, {108, "4"}, {109, ocorrencia}, {111, "110425" "NF-1"},
                           {147, std::string(vencimento) + "0000000015000"}, {174, "03" "0000000000250"},
                           {254, "0000000014990" "0000000000050"}, {378, "00" "08" "77"}, {386, credito}});
    };
    const std::string codigo = "0012345" + std::string(13, ' ');
    BoletoTeste::LerRetorno(boleto, {header("246"), detalhe(codigo.c_str(), "03", "100425", "000000"),
                                     detalhe(codigo.c_str(), "06", "000000", "110425"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    ASSERT_EQ(recusado.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "08");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "77 - Outros Motivos");
    EXPECT_EQ(recusado.NossoNumero(), "0000000123");
    EXPECT_EQ(recusado.Carteira(), "110");
    EXPECT_EQ(recusado.EspecieDoc, "CH");
    EXPECT_EQ(recusado.CaracTitulo, TREVuCaracTitulo::tcDescontada);
    EXPECT_EQ(recusado.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(recusado.DataCredito, TDateTime());
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(pago.Vencimento(), TDateTime());
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("150.00"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.5);
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));

    EXPECT_EQ(Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {header("246"), detalhe("0099999", "02", "100425", "000000"),
                                                   Linha(400, {{1, "9"}})});
              }),
              "O Código de cedente do arquivo 0099999" + std::string(13, ' ') +
                  " não é o mesmo do componente 0012345.");
    TStringList outro;
    outro.Add(header("237"));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = "r.ret ";
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(Erro([&] { Layout().LerRetorno400(outro); }), "r.ret não é um arquivo de retorno do ABC Brasil");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

// Segments T and U: the U completes its T; reasons of "00" are none; an occurrence without a code
// of the bank keeps its reasons' codes without texts and the reading goes on; the CIP's refusal
// is one entry of eight characters; a U before any T is skipped; another bank and another
// beneficiary are refused.
TEST_F(ABCBrasilTest, Cnab240Return) {
    const auto header = [](const char* banco, const char* documento) {
        return Linha(240, {{1, std::string(banco) + "00000"}, {18, std::string("2") + documento}, {33, "123456"},
                           {73, "PADARIA SAO JOAO LTDA"}, {143, "2" "15032025" "000000" "000042"}});
    };
    const auto t = [](int seq, const char* ocorrencia, const char* nossoNumero, const char* motivos) {
        return Linha(240, {{1, "24600013" + PadLeft(std::to_string(seq), 5, '0') + "T " + ocorrencia},
                           {47, std::string(nossoNumero) + " " + "1" + "SN-1"}, {74, "10042025" "000000000015000"},
                           {133, "1" "000012345678909" "JOSE CONCEICAO"}, {199, "000000000000250" + std::string(motivos)}});
    };
    const auto u = [](int seq) {
        return Linha(240, {{1, "24600013" + PadLeft(std::to_string(seq), 5, '0') + "U 06"},
                           {18, "000000000000050" + z15 + z15 + z15 + "000000000014990"},
                           {138, "11042025" "12042025"}});
    };
    const std::vector<std::string> linhas = {
        header("246", "11222333000181"), Linha(240, {{1, "24600011R01"}}),
        t(1, "02", "0000000123", "0000000000"), u(2),
        t(3, "10", "0000000124", "08  09"), u(4),
        t(5, "37", "0000000125", "A1B2C3D4"), u(6),
        t(7, "03", "0000000126", "0877"), u(8),
        Linha(240, {{1, "24600015"}}), Linha(240, {{1, "24699999"}})};
    BoletoTeste::LerRetorno(boleto, linhas);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    TREVuTitulo& confirmado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(confirmado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroConfirmado);
    EXPECT_EQ(confirmado.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(confirmado.NossoNumero(), "0000000123");
    EXPECT_EQ(confirmado.SeuNumero, "SN-1" + std::string(11, ' '));
    EXPECT_EQ(confirmado.Carteira(), "001");
    EXPECT_EQ(confirmado.Sacado().NomeSacado, "JOSE CONCEICAO");
    EXPECT_EQ(confirmado.ValorPago, Currency::Parse("149.90"));
    EXPECT_EQ(confirmado.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_DOUBLE_EQ(confirmado.ValorMoraJuros, 0.5);
    EXPECT_EQ(confirmado.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(confirmado.DataCredito, EncodeDate(2025, 4, 12));
    TREVuTitulo& semCodigo = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(semCodigo.OcorrenciaOriginal().Tipo, T::toRetornoBaixadoInstAgencia);
    EXPECT_EQ(semCodigo.MotivoRejeicaoComando.CommaText(), "08,09");
    EXPECT_EQ(semCodigo.DescricaoMotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(semCodigo.DescricaoMotivoRejeicaoComando[0], "");
    TREVuTitulo& cip = boleto.ListadeBoletos().Objects(2);
    EXPECT_EQ(cip.MotivoRejeicaoComando.CommaText(), "A1B2C3D4");
    EXPECT_EQ(cip.DescricaoMotivoRejeicaoComando.CommaText(), "A1B2C3D4");
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(3);
    ASSERT_EQ(recusado.DescricaoMotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "77 - Outros Motivos");
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");

    // The reader itself, without the component's check of the file's frame.
    TStringList direto;
    for (const auto& l : {header("246", "11222333000181"), u(1), t(2, "06", "0000000127", ""), u(3),
                          Linha(240, {{1, "24699999"}})})
        direto.Add(l);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    Layout().LerRetorno240(direto);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).ValorRecebido, Currency::Parse("149.90"));

    direto[0] = header("341", "11222333000181");
    boleto.NomeArqRetorno = "r.ret";
    EXPECT_EQ(Erro([&] { Layout().LerRetorno240(direto); }), "r.ret não é um arquivo de retorno do banco\r\nBanco ABC Brasil");
    EXPECT_EQ(Erro([&] {
                  auto outro = linhas;
                  outro[0] = header("246", "11444777000161");
                  BoletoTeste::LerRetorno(boleto, outro);
              }),
              "CNPJ\\CPF do arquivo inválido");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);

    boleto.LeCedenteRetorno = true;
    auto outro = linhas;
    outro[0] = header("246", "11444777000161");
    BoletoTeste::LerRetorno(boleto, outro);
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO LTDA");
    EXPECT_EQ(LetrasEDigitosMaiusculos(boleto.Cedente().CNPJCPF()), "11444777000161");
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "123456");
}

TEST_F(ABCBrasilTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "ABCBrasilTest.PrintedBoletoBarcodeScansBack", "ABCBrasil");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
