#include "payments/boleto/bancos/REVuBancoBTGPactual.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

const std::string z15(15, '0');

class BTGPactualTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No agency or account digit: the bank asks for none.
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBTGPactual, {"1234", "", "1234567", ""});
        c.CodigoCedente = "123456";
        c.Convenio = "9876543";
    }
    TREVuBancoBTGPactual& Layout() { return dynamic_cast<TREVuBancoBTGPactual&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& carteira = "01", const std::string& nossoNumero = "123") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, "150.00"});
    }

    TREVuBoleto boleto;
};

}  // namespace

// The digit of carteira and nosso número ("P" for a remainder of 1, "0" for 0); barcodes worked
// out by hand with factors 9999 and 1000, one cent and the largest amount; a carteira that is no
// number makes no barcode.
TEST_F(BTGPactualTest, DigitsBarcodesAndPrintedFields) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"01", "123", 21, "0.01", "20898999900000000011234010000000012312345670",
         "20891.23406 10000.000017 23123.456701 8 99990000000001", "001/00000000123-P"},
        {"01", "123", 22, "99999999.99", "20899100099999999991234010000000012312345670",
         "20891.23406 10000.000017 23123.456701 9 10009999999999", "001/00000000123-P"},
        {"01", "100", 21, "0.01", "20899999900000000011234010000000010012345670",
         "20891.23406 10000.000017 00123.456709 9 99990000000001", "001/00000000100-0"},
        {"2", "124", 22, "99999999.99", "20892100099999999991234020000000012412345670",
         "20891.23406 20000.000016 24123.456709 2 10009999999999", "002/00000000124-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.nossoNumero + " " + c.valor);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234/123456");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    TREVuTitulo& sr = Titulo("SR");
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(sr), Exception);
    EXPECT_THROW(boleto.Banco().MontarCampoNossoNumero(sr), Exception);
}

TEST_F(BTGPactualTest, OccurrenceAndReasonTables) {
    TREVuBanco& b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(0), T::toTipoOcorrenciaNenhum);
    EXPECT_EQ(b.CodOcorrenciaToTipo(10), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipo(62), T::toRetornoTituloSustadoJudicialmente);
    EXPECT_EQ(b.CodOcorrenciaToTipo(63), T::toRetornoTituloSustadoJudicialmente);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoTituloSustadoJudicialmente), "63");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixadoFrancoPagamento), "15 – Franco de Pagamento");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoChequePendenteCompensacao),
              "50 – Título pago com cheque pendente de compensação");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoTituloSustadoJudicialmente), "");
    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoRegistroRecusado, 16, "16-Data de Vencimento Inválida"},
        {T::toRetornoInstrucaoRejeitada, 48, "48-CEP Inválido"},
        {T::toRetornoRegistroConfirmado, 99, "99-Rejeição da alteração do número do título dado pelo Beneficiário"},
        {T::toRetornoRegistroRecusado, 90, "XX-Outros motivos"},
        {T::toRetornoAlteracaoDadosRejeitados, 0, "XX-Outros motivos"},
        {T::toRetornoRegistroRecusado, 100, "XX-Outros motivos"},
        {T::toRetornoLiquidado, 4, "04-Compensação Eletrônica"},
        {T::toRetornoLiquidadoSemRegistro, 37, "37-Liquidado por meio de Central de Atendimento (Telefone)"},
        {T::toRetornoLiquidado, 20, ""},
        {T::toRetornoDebitoTarifas, 1, "01-Tarifa de Extrato de Posição"},
        {T::toRetornoDebitoTarifas, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {T::toRetornoDebitoTarifas, 21, ""},
        {T::toRetornoTituloEmSer, 1, ""},
    };
    for (const auto& m : motivos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto) << m.codigo;
}

// Two plain titles: P and Q each, numbered 00001 to 00004, a batch of 000006 records with their
// total and a file of 000008, the records in the case they were given; a second file, of a title
// with three message lines, writes P, Q, R and S and counts from 1 again. CNAB 400 is refused.
TEST_F(BTGPactualTest, Cnab240RemittanceMatchesTheFieldTables) {
    Titulo();
    Titulo("01", "124");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 8u);
    const std::string convenio = "9876543" + std::string(13, ' ');
    EXPECT_EQ(linhas[0], Linha(240, {{1, "20800000"}, {18, "2" "11222333000181" + convenio + "01234" " " "000001234567"},
                                     {73, "Padaria Sao Joao Ltda"}, {103, "BANCO BTG PACTUAL S.A."},
                                     {143, "1" "14032025" "090807" "000007" "103" "01600"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "20800011R01"}, {14, "060"},
                                     {18, "2" "011222333000181" + convenio + "01234" " " "000001234567"},
                                     {74, "Padaria Sao Joao Ltda"}, {184, "00000000" "14032025" "00000000"}}));
    EXPECT_EQ(linhas[2],
              Linha(240, {{1, "2080001300001P 01" "01234" " " "000001234567" " " " " "00000000123"},
                          {58, "1" "2" "1" "2" "2" "NF-1"},
                          {78, "10042025" "000000000015000" "00000" " " "02" "N" "10032025" "3" "00000000" + z15 + "0" +
                                   "00000000" + z15 + z15 + z15 + "SN-1"},
                          {221, "3" "00" "2" "000" "09" "0000000000"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "2080001300002Q 01" "1" "000012345678909" "Jose Conceicao"},
                                     {74, "Rua das Flores, 10"}, {114, "Centro"}, {129, "01234" "567" "Sao Paulo"},
                                     {152, "SP" "0" + z15}, {210, "000" + std::string(20, '0')}}));
    BoletoTeste::ConferirCampos(linhas[4], {{1, "2080001300003P 01"}, {38, "00000000124 "}}, "P2");
    EXPECT_EQ(linhas[5].substr(0, 14), "2080001300004Q");
    EXPECT_EQ(linhas[6], Linha(240, {{1, "20800015"}, {18, "000006" "000000" "00000000000030000" + std::string(69, '0')}}));
    EXPECT_EQ(linhas[7], Linha(240, {{1, "20899999"}, {18, "000001" "000008" "000000"}}));

    boleto.ListadeBoletos().Clear();
    TREVuTitulo& t = Titulo();
    t.Mensagem.Add("Linha um");
    t.Mensagem.Add("Linha dois");
    t.Mensagem.Add("Linha três");
    const auto segunda = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(segunda.size(), 8u);
    EXPECT_EQ(segunda[2].substr(0, 14), "2080001300001P");
    EXPECT_EQ(segunda[4], Linha(240, {{1, "2080001300003R 01" "0" "00000000" + z15 + "0" "00000000" + z15 + "0" +
                                              "00000000" + z15},
                                      {100, "Linha um"}, {140, "Linha dois"}, {200, "00000000" "000" "00000"},
                                      {217, std::string(12, '0')}, {231, "0"}}));
    EXPECT_EQ(segunda[5], Linha(240, {{1, "2080001300004S 01" "2" "Linha tres"}}));
    EXPECT_EQ(segunda[6], Linha(240, {{1, "20800015"}, {18, "000006" "000000" "00000000000015000" + std::string(69, '0')}}));
    EXPECT_EQ(segunda[7], Linha(240, {{1, "20899999"}, {18, "000001" "000008" "000000"}}));

    EXPECT_EQ(Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c400); }),
              "Não permitido para o layout CNAB400 deste banco.");
}

// A protest 100 days after the due date does not fit the two digits of its days: the remittance is
// refused, not written with "10". The next file of the same layout numbers its segments from 1
// and totals only its own title.
TEST_F(BTGPactualTest, AFailedRemittanceLeavesNothingToTheNext) {
    Titulo();
    TREVuTitulo& longe = Titulo("01", "124");
    longe.SetDataProtesto(longe.Vencimento() + 100);
    EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }).find("Dias de protesto"),
              std::string::npos);

    boleto.ListadeBoletos().Clear();
    Titulo("01", "125");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[2].substr(0, 14), "2080001300001P");
    EXPECT_EQ(linhas[4], Linha(240, {{1, "20800015"}, {18, "000004" "000000" "00000000000015000" + std::string(69, '0')}}));
    EXPECT_EQ(linhas[5], Linha(240, {{1, "20899999"}, {18, "000001" "000006" "000000"}}));
}

// What segments P, Q and R work out: the discount without a date, the protest only after the due
// date, the company reference, species, movement codes, the write-off days by the later of the
// limit and the write-off date, a guarantor's document, a message of one line, a fixed fine.
TEST_F(BTGPactualTest, Cnab240DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::size_t segmentos;
        std::vector<BoletoTeste::TCampo> p;
        std::vector<BoletoTeste::TCampo> q;
        std::vector<BoletoTeste::TCampo> r;
    };
    const TCaso casos[] = {
        {"discount without date, protest on the due date, no seu número, lower-case species",
         [](TREVuTitulo& t) {
             t.ValorDesconto = Currency::Parse("10.00");
             t.SetDataProtesto(t.Vencimento());
             t.SeuNumero.clear();
             t.EspecieDoc = "dm";
             t.OcorrenciaOriginal().Tipo = T::toRemessaSustarProtesto;
         },
         2, {{16, "11"}, {107, "02"}, {142, "3" "00000000" "000000000001000"}, {196, "NF-1 "}, {221, "300" "2000"}}, {{16, "11"}}, {}},
        {"protest and write-off after the due date, another species",
         [](TREVuTitulo& t) {
             t.SetDataProtesto(EncodeDate(2025, 4, 20));
             t.DataBaixa = EncodeDate(2025, 4, 30);
             t.DataLimitePagto = EncodeDate(2025, 5, 10);
             t.EspecieDoc = "XYZ";
             t.OcorrenciaOriginal().Tipo = T::toRemessaCancelarAbatimento;
             t.Sacado().SacadoAvalista.CNPJCPF = "0";
         },
         2, {{16, "01"}, {107, "99"}, {221, "110" "1030"}}, {{154, "0" + z15}}, {}},
        {"guarantor, one message line, fixed fine",
         [](TREVuTitulo& t) {
             t.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
             t.Sacado().SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
             t.Sacado().SacadoAvalista.NomeAvalista = "Avalista Ltda";
             t.Mensagem.Add("So uma");
             t.PercentualMulta = 5;
             t.MultaValorFixo = true;
             t.DataMulta = EncodeDate(2025, 4, 11);
         },
         3, {}, {{154, "2" "011444777000161" "Avalista Ltda"}},
         {{66, "1" "11042025" "000000000000500"}, {100, "So uma" + std::string(74, ' ')}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        c.preparar(Titulo());
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
        ASSERT_EQ(linhas.size(), 4 + c.segmentos);
        BoletoTeste::ConferirCampos(linhas[2], c.p, "P");
        BoletoTeste::ConferirCampos(linhas[3], c.q, "Q");
        if (c.segmentos > 2) BoletoTeste::ConferirCampos(linhas[4], c.r, "R");
    }
}

// The base reader at the bank's positions: the nosso número at 38, the carteira at 58, codes 62
// and 63 alike, the occurrence date at 158 or, without a day there, at 138; a CNAB 400 return is
// refused.
TEST_F(BTGPactualTest, Cnab240ReturnThroughTheBaseReader) {
    const auto t = [](int seq, const char* ocorrencia, const char* nossoNumero, const char* motivos) {
        return Linha(240, {{1, "20800013" + PadLeft(std::to_string(seq), 5, '0') + "T " + ocorrencia},
                           {38, std::string(nossoNumero)}, {58, "01"}, {74, "10042025" "000000000015000"},
                           {106, "SN-1"}, {199, "000000000000250" + std::string(motivos)}});
    };
    const auto u = [](int seq, const char* data158) {
        return Linha(240, {{1, "20800013" + PadLeft(std::to_string(seq), 5, '0') + "U 06"},
                           {78, "000000000014990"}, {138, "11042025" "12042025"}, {158, data158}});
    };
    BoletoTeste::LerRetorno(
        boleto, {Linha(240, {{1, "20800000"}, {18, "2" "11222333000181"}, {73, "PADARIA SAO JOAO LTDA"},
                             {143, "2" "15032025" "000000" "000042"}}),
                 Linha(240, {{1, "20800011R01"}}), t(1, "03", "00000000123", "1690"), u(2, "13042025"),
                 t(3, "62", "00000000124", ""), u(4, "  "), t(5, "63", "00000000125", ""), u(6, "00"),
                 Linha(240, {{1, "20800015"}}), Linha(240, {{1, "20899999"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.NossoNumero(), "00000000123");
    EXPECT_EQ(recusado.Carteira(), "01");
    EXPECT_EQ(recusado.MotivoRejeicaoComando.CommaText(), "16,90");
    ASSERT_EQ(recusado.DescricaoMotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "16-Data de Vencimento Inválida");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "XX-Outros motivos");
    EXPECT_EQ(recusado.DataOcorrencia, EncodeDate(2025, 4, 13));
    EXPECT_EQ(recusado.ValorRecebido, Currency::Parse("149.90"));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        TREVuTitulo& sustado = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(sustado.OcorrenciaOriginal().Tipo, T::toRetornoTituloSustadoJudicialmente);
        EXPECT_EQ(sustado.DataOcorrencia, EncodeDate(2025, 4, 11));
    }

    EXPECT_EQ(Erro([&] {
                  BoletoTeste::LerRetorno(boleto, {Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "208"}}),
                                                   Linha(400, {{1, "9"}})});
              }),
              "Não permitido para o layout CNAB400 deste banco.");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
}

TEST_F(BTGPactualTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido =
        BoletoTeste::BarrasDoPDF(boleto, "BTGPactualTest.PrintedBoletoBarcodeScansBack", "BTGPactual");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
