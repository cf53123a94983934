#include "payments/boleto/bancos/REVuBancoSulcredi.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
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

class SulcrediTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoSulcredi, {"1234", "5", "12345", "6"});
        c.Convenio = "1234567";
    }
    TREVuBancoSulcredi& Layout() { return dynamic_cast<TREVuBancoSulcredi&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "123", const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {"", nossoNumero, valor});
    }
    // A file of one title of 10.00 alone in the list: its segments numbered from 1, a batch of 3
    // records and that title, a file of 7, whatever the layout wrote before.
    void ConferirArquivoDeUmTitulo() {
        boleto.ListadeBoletos().Clear();
        Titulo("8", "10.00");
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
        ASSERT_EQ(linhas.size(), 7u);
        EXPECT_EQ(linhas[2].substr(0, 14), "3220001300001P");
        EXPECT_EQ(linhas[5], BoletoTeste::Linha(240, {{1, "32200015"},
                                                      {18, "000003" "000001" "00000000000001000" + std::string(69, '0')}}));
        EXPECT_EQ(linhas[6], BoletoTeste::Linha(240, {{1, "32299999"}, {18, "000001" "000007" "000000"}}));
    }

    TREVuBoleto boleto;
};

}  // namespace

// The digit over agreement, "9" and nosso número; barcodes worked out by hand with factors 9999
// and 1000, one cent and the largest amount.
TEST_F(SulcrediTest, DigitsBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"123", 21, "0.01", "32299999900000000010100012345679000000001235",
             "32290.10008 12345.679000 00000.012351 9 99990000000001", "1234567900000000123-5"},
            {"123", 22, "99999999.99", "32291100099999999990100012345679000000001235",
             "32290.10008 12345.679000 00000.012351 1 10009999999999", "1234567900000000123-5"},
            {"7", 21, "0.01", "32299999900000000010100012345679000000000070",
             "32290.10008 12345.679000 00000.000703 9 99990000000001", "1234567900000000007-0"},
        },
        "1234/12345");
    boleto.Cedente().Convenio = "12345678";
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(Titulo()), EREVuBoleto);
}

TEST_F(SulcrediTest, OccurrenceReasonAndMovementCodes) {
    TREVuBanco& b = boleto.Banco();
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoRegistroRecusado);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoRegistroRecusado), "03");
    EXPECT_EQ(b.CodOcorrenciaToTipo(32), T::toRetornoComandoRecusado);
    EXPECT_EQ(b.CodOcorrenciaToTipo(25), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidado), "06-Liquidação normal");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
        {T::toRetornoRegistroRecusado, 8, "Nosso numero invalido"},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, 48, "48-Cep Inválido"},
        {T::toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
        {T::toRetornoDebitoTarifas, 100, "100-Arquivo Retorno Antecipado"},
        {T::toRetornoDebitoTarifas, 107, "107-Extrato de protesto"},
        {T::toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {T::toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {T::toRetornoRegistroConfirmado, 76, "76 - Outros Motivos"},
        {T::toRetornoTituloEmSer, 1, "01 - Outros Motivos"},
    };
    for (const auto& m : motivos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto) << m.codigo;
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaHibrido), "61");
    EXPECT_EQ(b.BancoClass().TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), "01");
    EXPECT_EQ(b.BancoClass().CodOcorrenciaToTipoRemessa(35), T::toRemessaPedidoDesagendamentoDebietoAutom);
    EXPECT_EQ(b.BancoClass().CodOcorrenciaToTipoRemessa(60), T::toRemessaRegistrar);
}

// Two titles against the field tables, in the letter case they were given: P, Q and R each, a
// batch trailer of 6 records, 2 titles and their total, a file trailer of 10; the counters are
// zero afterwards, so a second file counts from 1. CNAB 400 has no remittance.
TEST_F(SulcrediTest, Cnab240RemittanceMatchesTheFieldTables) {
    Titulo();
    Titulo("7", "50.00");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 10u);
    const std::string convenio = std::string(13, ' ') + "1234567";
    const std::string conta = "01234" " " "000000012345" "6" " ";
    EXPECT_EQ(linhas[0], Linha(240, {{1, "32200000"}, {18, "2" "11222333000181" + convenio + conta +
                                                               "Padaria Sao Joao Ltda"},
                                     {103, "SULCREDI"}, {143, "1" "14032025" "090807" "000007" "103" "00000"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "32200011R01"}, {14, "060"}, {18, "2" "011222333000181" + convenio + conta +
                                                                                "Padaria Sao Joao Ltda"},
                                     {184, "00000007" "14032025" "00000000"}}));
    EXPECT_EQ(linhas[2],
              Linha(240, {{1, "3220001300001P 01" + conta + "12345679000000001235" "1" "2" "1" "2" "2" "NF-1"},
                          {78, "10042025" "000000000015000" "00000" "0" "02" "N" "10032025" "3" "00000000" + z15 + "0" +
                                   "00000000" + z15 + z15 + z15 + "SN-1"},
                          {221, "300"}, {228, "09" "0000000000" "1"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "3220001300002Q 01" "1" "000012345678909" "Jose Conceicao"},
                                     {74, "Rua das Flores 10"}, {114, "Centro"}, {129, "01234" "567" "Sao Paulo"},
                                     {152, "SP" "0" + z15}, {210, "000"}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "3220001300003R 01" "0" "00000000" + z15 + "0" "00000000" + z15 + "0" +
                                             "00000000" + z15},
                                     {200, "00000000" "000" "00000"}, {217, std::string(12, '0')}, {231, "0"}}));
    BoletoTeste::ConferirCampos(linhas[5], {{1, "3220001300004P 01"}, {38, "12345679000000000070"}}, "P2");
    EXPECT_EQ(linhas[6].substr(0, 14), "3220001300005Q");
    EXPECT_EQ(linhas[7].substr(0, 14), "3220001300006R");
    EXPECT_EQ(linhas[8], Linha(240, {{1, "32200015"}, {18, "000006" "000002" "00000000000020000" + std::string(69, '0')}}));
    EXPECT_EQ(linhas[9], Linha(240, {{1, "32299999"}, {18, "000001" "000010" "000000"}}));
    EXPECT_EQ(Layout().QtdRegsLote, 0);
    EXPECT_EQ(Layout().QtdRegsCobranca, 0);
    EXPECT_EQ(Layout().VlrRegsCobranca, Currency());

    ConferirArquivoDeUmTitulo();

    EXPECT_EQ(Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c400); }), "CNAB 400 não implementado.");
}

// A remittance whose second title cannot be written (100 protest days in a field of two) is
// refused whole; the next file of the same layout still numbers its segments from 1 and counts
// only its own title.
TEST_F(SulcrediTest, AFailedRemittanceLeavesNothingToTheNext) {
    Titulo();
    Titulo("7", "50.00").SetDiasDeProtesto(100);
    EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }).find("Dias de protesto"),
              std::string::npos);

    ConferirArquivoDeUmTitulo();
}

// What segments P, Q and R work out: interest only with an amount in cents, protest days and
// their kind, the write-off after the due date, the document number cut to 15, the discount by
// kind, the fine's date the day after the due date, a guarantor's document.
TEST_F(SulcrediTest, Cnab240DetailRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::vector<BoletoTeste::TCampo> p;
        std::vector<BoletoTeste::TCampo> q;
        std::vector<BoletoTeste::TCampo> r;
    };
    const TCaso casos[] = {
        {"interest, working-day protest, write-off, discount",
         [](TREVuTitulo& t) {
             t.ValorMoraJuros = 1.5;
             t.DataMoraJuros = EncodeDate(2025, 4, 11);
             t.SetTipoDiasProtesto(TREVuTipoDiasIntrucao::diUteis);
             t.SetDiasDeProtesto(5);
             t.DataBaixa = EncodeDate(2025, 5, 10);
             t.ValorDesconto = Currency::Parse("5.00");
             t.DataDesconto = EncodeDate(2025, 4, 1);
             t.TipoDesconto = TREVuTipoDesconto::tdPercentualAteDataInformada;
             t.NumeroDocumento = "1234567890ABCDEFG";
         },
         {{63, "1234567890ABCDE" "10042025"}, {118, "1" "11042025" "000000000000150" "2" "01042025" "000000000000500"},
          {221, "205" "1030"}},
         {},
         {}},
        {"interest below a cent, protest date on the due date, write-off on it", [](TREVuTitulo& t) {
             t.ValorMoraJuros = 0.004;
             t.DataMoraJuros = EncodeDate(2025, 4, 11);
             t.SetDataProtesto(t.Vencimento());
             t.DataBaixa = t.Vencimento();
         },
         {{118, "3" "00000000" + z15}, {221, "300" "    " "09"}},
         {},
         {}},
        {"fine without date, guarantor", [](TREVuTitulo& t) {
             t.PercentualMulta = 2;
             t.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
             t.Sacado().SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
             t.Sacado().SacadoAvalista.NomeAvalista = "Avalista Ltda";
         },
         {},
         {{154, "2" "011444777000161" "Avalista Ltda"}},
         {{66, "2" "11042025" "000000000000200"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        c.preparar(Titulo());
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c240);
        ASSERT_EQ(linhas.size(), 7u);
        BoletoTeste::ConferirCampos(linhas[2], c.p, "P");
        BoletoTeste::ConferirCampos(linhas[3], c.q, "Q");
        BoletoTeste::ConferirCampos(linhas[4], c.r, "R");
    }
}

// Segments T and U: the occurrence and its reasons, a blank document number taken from the nosso
// número, the U's amounts and dates; a segment other than U does not touch the title; a U before
// any T is skipped; another bank and another beneficiary are refused, keeping the former titles;
// LeCedenteRetorno takes the file's beneficiary.
TEST_F(SulcrediTest, Cnab240Return) {
    const auto header = [](const char* banco, const char* documento) {
        return Linha(240, {{1, std::string(banco) + "00000"}, {18, std::string("2") + documento}, {33, "1234567"},
                           {73, "PADARIA SAO JOAO"}, {143, "2" "15032025" "000000" "000042"}});
    };
    const auto t = [](int seq, const char* ocorrencia, const char* documento, const char* motivos) {
        return Linha(240, {{1, "32200013" + PadLeft(std::to_string(seq), 5, '0') + "T " + ocorrencia},
                           {42, "00000000123"}, {58, "1" + std::string(documento)}, {74, "10042025" "000000000015000"},
                           {106, "SN-1"}, {199, "000000000000250" + std::string(motivos)}});
    };
    const auto u = [](int seq) {
        return Linha(240, {{1, "32200013" + PadLeft(std::to_string(seq), 5, '0') + "U 06"},
                           {18, "000000000000050" + z15 + z15 + z15 + "000000000014990"},
                           {138, "11042025" "12042025"}});
    };
    const std::vector<std::string> linhas = {
        header("322", "11222333000181"), Linha(240, {{1, "32200011R01"}}),
        t(1, "03", "NF-1", "08    48"), u(2),
        t(3, "06", "", "00"), u(4),
        Linha(240, {{1, "3220001300005Y 01"}, {18, "XYZ"}}),
        Linha(240, {{1, "32200015"}}), Linha(240, {{1, "32299999"}})};
    BoletoTeste::LerRetorno(boleto, linhas);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.CommaText(), "08,48");
    ASSERT_EQ(recusado.DescricaoMotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "Nosso numero invalido");
    EXPECT_EQ(recusado.NumeroDocumento, "NF-1" + std::string(11, ' '));
    EXPECT_EQ(recusado.NossoNumero(), "00000000123");
    EXPECT_EQ(recusado.SeuNumero, "SN-1" + std::string(21, ' '));
    EXPECT_EQ(recusado.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(recusado.ValorDespesaCobranca, Currency::Parse("2.50"));
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.NumeroDocumento, "00000000123");
    ASSERT_EQ(pago.DescricaoMotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando[0], "00-Titulo pago com dinheiro");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_DOUBLE_EQ(pago.ValorMoraJuros, 0.5);
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 12));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");

    TStringList direto;
    for (const auto& l : {header("322", "11222333000181"), u(1), t(2, "02", "NF-2", ""), Linha(240, {{1, "32299999"}})})
        direto.Add(l);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    Layout().LerRetorno240(direto);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).ValorRecebido, Currency());
    direto[0] = header("246", "11222333000181");
    boleto.NomeArqRetorno = "r.ret ";
    EXPECT_EQ(Erro([&] { Layout().LerRetorno240(direto); }), "r.ret não é um arquivo de retorno do SULCREDI");

    auto outro = linhas;
    outro[0] = header("322", "11444777000161");
    EXPECT_EQ(Erro([&] { BoletoTeste::LerRetorno(boleto, outro); }), "CNPJ\\CPF do arquivo inválido");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    boleto.LeCedenteRetorno = true;
    BoletoTeste::LerRetorno(boleto, outro);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO");
    EXPECT_EQ(boleto.Cedente().Convenio, "1234567");
    EXPECT_EQ(OnlyNumber(boleto.Cedente().CNPJCPF()), "11444777000161");
}

TEST_F(SulcrediTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "SulcrediTest.PrintedBoletoBarcodeScansBack", "Sulcredi");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
