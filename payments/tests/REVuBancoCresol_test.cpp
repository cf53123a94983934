#include "payments/boleto/bancos/REVuBancoCresol.h"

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

class CresolTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoCresol, {"0101", "5", "1234567", "8"});
        c.Convenio = "123456";
    }
    TREVuBancoCresol& Layout() { return dynamic_cast<TREVuBancoCresol&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "2", const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero, valor});
    }
    std::vector<std::string> Gerar(TREVuLayoutRemessa layout) { return BoletoTeste::RemessaCNAB(boleto, layout); }

    TREVuBoleto boleto;
};

const std::string z15(15, '0');

}  // namespace

// The parent's digit ("P" for remainder 1) printed without the carteira; barcodes of bank 133
// worked out by hand: factors 9999 and 1000, one cent and the largest amount.
TEST_F(CresolTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(
        boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); },
        {
            {"2", 21, "0.01", "13398999900000000010101090000000000212345670",
             "13390.10108 90000.000001 02123.456705 8 99990000000001", "00000000002-P"},
            {"7", 22, "99999999.99", "13391100099999999990101090000000000712345670",
             "13390.10108 90000.000001 07123.456704 1 10009999999999", "00000000007-0"},
        },
        "0101-5/1234567-8");
    EXPECT_EQ(boleto.Banco().Numero(), 133);
    EXPECT_EQ(boleto.Banco().NumeroCorrespondente(), 0);
    EXPECT_EQ(Layout().Nome(), "Cresol");
}

// The parent's CNAB 400 writer under this bank's number and name.
TEST_F(CresolTest, Cnab400RemittanceThroughTheParent) {
    Titulo();
    const auto linhas = Gerar(TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "00000000000000123456"},
                                     {56, "PADARIA SAO JOAO LTDA" "133" "CRESOL"}, {95, "140325"}, {111, "0000007"},
                                     {395, "000001"}}));
    BoletoTeste::ConferirCampos(linhas[1], {{22, "009" "00101" "1234567" "8"}, {71, "00000000002" "P"}}, "detail");
}

// A plain title gives P and Q only; a title with a second discount, interest per day and protest
// days adds an R with fine code "1"; numbers run on through the batch; the trailers count them.
TEST_F(CresolTest, Cnab240RemittanceMatchesTheFieldTables) {
    Titulo();
    TREVuTitulo& t2 = Titulo("7", "200.00");
    t2.NumeroDocumento = "NF-2";
    t2.SeuNumero = "SN-2";
    t2.Emissao().TipoDesconto2 = TREVuTipoDesconto::tdValorFixoAteDataInformada;
    t2.Emissao().DataDesconto2 = EncodeDate(2025, 4, 5);
    t2.Emissao().ValorDesconto2 = Currency::Parse("3.00");
    t2.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    t2.ValorMoraJuros = 0.15;
    t2.DataMoraJuros = EncodeDate(2025, 4, 11);
    t2.SetDiasDeProtesto(5);

    const auto linhas = Gerar(TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 9u);
    BoletoTeste::ConferirCampos(linhas[0], {{1, "13300000"}, {18, "2" "11222333000181" "00000000000000123456" "00101" "5"},
                                            {59, "000001234567" "8" " " "PADARIA SAO JOAO LTDA"},
                                            {103, "CRESOL CONFEDERACAO" + std::string(11, ' ')}, {143, "1" "14032025" "090807"},
                                            {158, "000007" "084"}}, "file header");
    BoletoTeste::ConferirCampos(linhas[1], {{1, "13300011R01  042"}}, "batch header");
    const auto p = [](const char* seq, const char* numero, const char* doc, const char* valor, const std::string& juros,
                      const char* seu, const char* protesto) {
        return Linha(240, {{1, std::string("13300013") + seq + "P 01" "00101" "0" "000001234567" "8"},
                           {38, std::string("00000000") + numero + "0" "0" "0" "2" "2" + doc},
                           {78, std::string("10042025") + valor + "00000"}, {107, "02" "N" "10032025" + juros},
                           {142, "0" "00000000" + z15 + z15 + z15 + seu}, {221, std::string(protesto) + "0"},
                           {228, "09" "00000000000"}});
    };
    const auto q = [](const char* seq) {
        return Linha(240, {{1, std::string("13300013") + seq + "Q 01" "1" "000012345678909" "JOSE CONCEICAO"},
                           {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234567" "SAO PAULO"},
                           {152, "SP" "0" + z15}, {210, "000"}});
    };
    EXPECT_EQ(linhas[2], p("00001", "00000000002P", "NF-1", "000000000015000", "0" "00000000" + z15, "SN-1", "300"));
    EXPECT_EQ(linhas[3], q("00002"));
    EXPECT_EQ(linhas[4], p("00003", "000000000070", "NF-2", "000000000020000", "1" "11042025" "000000000000015", "SN-2",
                           "105"));
    EXPECT_EQ(linhas[5], q("00004"));
    EXPECT_EQ(linhas[6], Linha(240, {{1, "1330001300005R 01" "1" "05042025" "000000000000300" "0" "00000000" + z15 +
                                             "1" "00000000" + z15},
                                     {200, "00000000" "000" "00000" " " "000000000000" "  " "0"}}));
    EXPECT_EQ(linhas[7], Linha(240, {{1, "13300015"}, {18, "000007" "000000" + std::string(86, '0')}}));
    EXPECT_EQ(linhas[8], Linha(240, {{1, "13399999"}, {18, "000001" "000009" "000000"}}));
    EXPECT_EQ(t2.CodigoMora(), "1");
    EXPECT_EQ(Layout().Nome(), "Cresol");
    EXPECT_EQ(Layout().QtdRegsLote, 0);
}

// The fields of segments P, Q and R that follow the title's data, one case each, and the refusals.
TEST_F(CresolTest, Cnab240SegmentRules) {
    struct TCaso {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::size_t segmentos;
        std::vector<BoletoTeste::TCampo> p, ultimo;  // fields of segment P and of the title's last segment
        const char* erro;  // null: written
    };
    const TCaso casos[] = {
        {"protest in 5 days", [](TREVuTitulo& t) { t.SetDiasDeProtesto(5); }, 2, {{221, "105"}}, {}, nullptr},
        {"protest in 120 days", [](TREVuTitulo& t) { t.SetDiasDeProtesto(120); }, 0, {}, {}, "Dias de protesto"},
        {"monthly interest", [](TREVuTitulo& t) {
             t.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
             t.ValorMoraJuros = 2;
         },
         2, {{118, "2" "00000000" "000000000000200"}}, {}, nullptr},
        {"interest code given", [](TREVuTitulo& t) {
             t.SetCodigoMora("0");
             t.ValorMoraJuros = 1;
         },
         2, {{118, "0"}}, {}, nullptr},
        {"interest of another kind", [](TREVuTitulo& t) {
             t.CodigoMoraJuros = TREVuCodigoJuros::cjValorMensal;
             t.ValorMoraJuros = 1;
         },
         0, {}, {}, "Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !"},
        {"company payer", [](TREVuTitulo& t) { t.Sacado().CNPJCPF = "11.444.777/0001-61"; }, 2, {},
         {{18, "2" "011444777000161"}}, nullptr},
        {"number of zeros", [](TREVuTitulo& t) { t.SetNossoNumero("0"); }, 2, {{46, "000000000000" "0"}}, {}, nullptr},
        {"species dm", [](TREVuTitulo& t) { t.EspecieDoc = "dm"; }, 2, {{107, "99"}}, {}, nullptr},
        {"species DMI", [](TREVuTitulo& t) { t.EspecieDoc = "DMI"; }, 2, {{107, "02"}}, {}, nullptr},
        {"bank pre-issues", [this](TREVuTitulo&) { boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoPreEmite; },
         2, {{61, "2"}}, {}, nullptr},
        {"bank reissues", [this](TREVuTitulo&) { boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoReemite; },
         2, {{61, "3"}}, {}, nullptr},
        {"sent by the bank", [](TREVuTitulo& t) { t.CarteiraEnvio = TREVuCarteiraEnvio::tceBanco; }, 2, {{62, "1"}}, {},
         nullptr},
        {"fine only", [](TREVuTitulo& t) { t.PercentualMulta = 2; }, 3, {},
         {{18, "0" "00000000" + z15 + "0" "00000000" + z15 + "2" "11042025" "000000000000200"}}, nullptr},
        {"third discount only", [](TREVuTitulo& t) {
             t.Emissao().TipoDesconto3 = TREVuTipoDesconto::tdPercentualAteDataInformada;
             t.Emissao().ValorDesconto3 = Currency::Parse("1.00");
         },
         3, {}, {{42, "2" "00000000" "000000000000100" "1"}}, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
        TREVuTitulo& t = Titulo();
        c.preparar(t);
        if (c.erro) {
            EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto, TREVuLayoutRemessa::c240); }).find(c.erro),
                      std::string::npos);
            continue;
        }
        const auto linhas = Gerar(TREVuLayoutRemessa::c240);
        ASSERT_EQ(linhas.size(), 4 + c.segmentos);
        BoletoTeste::ConferirCampos(linhas[2], c.p, "segment P");
        BoletoTeste::ConferirCampos(linhas[1 + c.segmentos], c.ultimo, "last segment");
    }
    EXPECT_EQ(Layout().DefinerCnpjCPFRetorno240(Linha(240, {{18, "1" "00012345678909"}})), "12345678909");
    EXPECT_EQ(Layout().DefinerCnpjCPFRetorno240(Linha(240, {{18, "2" "11222333000181"}})), "11222333000181");
}

namespace {

std::string HeaderArquivo(const char* banco, const char* documento = "11222333000181") {
    return Linha(240, {{1, std::string(banco) + "00000"}, {18, std::string("2") + documento + "00000000000000123456"},
                       {53, "00101" "5" "000001234567" "8"}, {73, "PADARIA SAO JOAO LTDA"}, {143, "2" "15032025"},
                       {158, "000042"}});
}

std::string SegmentoT(const char* seq, const char* ocorrencia, const char* carac, const char* motivos) {
    return Linha(240, {{1, std::string("13300013") + seq + "T " + ocorrencia}, {38, "00000000002"},
                       {58, std::string(carac) + "NF-1"}, {74, "10042025" "000000000015000"}, {106, "SN-1"},
                       {199, "000000000000250"}, {214, motivos}});
}

std::string SegmentoU(const char* seq) {
    return Linha(240, {{1, std::string("13300013") + seq + "U 06"}, {18, z15 + "000000000000500" + z15 + z15},
                       {78, "000000000014990" "000000000014990"}, {108, z15 + z15}, {138, "15032025" "17032025"}});
}

std::vector<std::string> Retorno240(const std::string& header, const std::string& t) {
    return {header, Linha(240, {{1, "13300011T01"}}), t, SegmentoU("00002"), Linha(240, {{1, "13300015"}}),
            Linha(240, {{1, "13399999"}})};
}

}  // namespace

// Segments T and U into a title: the nosso número from 38, "03" among blank and zero motives
// recorded with the base's empty text, the amounts and dates of U. A position 58 that is no number,
// another bank or another beneficiary stop the read, and the former titles stay.
TEST_F(CresolTest, Cnab240Return) {
    BoletoTeste::LerRetorno(boleto, Retorno240(HeaderArquivo("133"), SegmentoT("00001", "03", "1", "00  03    ")));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(t.MotivoRejeicaoComando.Text(), "03\r\n");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "");
    EXPECT_EQ(t.NossoNumero(), "00000000002");
    EXPECT_EQ(t.NumeroDocumento, "NF-1" + std::string(11, ' '));
    EXPECT_EQ(t.CaracTitulo, TREVuCaracTitulo::tcSimples);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.00"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(t.ValorDesconto, Currency::Parse("5.00"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 3, 15));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));

    EXPECT_NE(Erro([&] {
                  BoletoTeste::LerRetorno(boleto, Retorno240(HeaderArquivo("133"), SegmentoT("00001", "06", "X", "")));
              }).find("Linha 3"),
              std::string::npos);
    EXPECT_EQ(Erro([&] {
                  BoletoTeste::LerRetorno(boleto, Retorno240(HeaderArquivo("133", "11444777000161"),
                                                             SegmentoT("00001", "06", "1", "")));
              }),
              "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!");
    EXPECT_EQ(Erro([&] { BoletoTeste::LerRetorno(boleto, Retorno240(HeaderArquivo("237"), SegmentoT("00001", "06", "1", ""))); }),
              "Arquivo de retorno de banco diferente do Cedente");
    boleto.NomeArqRetorno = "cresol.ret";
    TStringList outro;
    for (const auto& l : BoletoTeste::ComContagens(Retorno240(HeaderArquivo("237"), SegmentoT("00001", "06", "1", ""))))
        outro.Add(l);
    EXPECT_EQ(Erro([&] { Layout().LerRetorno240(outro); }), "cresol.retnão é um arquivo de retorno do Cresol");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
}

// The parent's CNAB 400 reader accepts this bank's number and describes the motives by its table.
TEST_F(CresolTest, Cnab400ReturnThroughTheParent) {
    const auto detalhe = [](const char* ocorrencia, const char* motivos) {
        return Linha(400, {{1, "102" "11222333000181"}, {22, "009" "00101" "1234567" "8" "SN-1"},
                           {71, "00000000002" "P"}, {109, std::string(ocorrencia) + "150325" "NF-1"},
                           {147, "100425" "0000000015000"}, {254, "0000000014990"}, {319, motivos}});
    };
    BoletoTeste::LerRetorno(boleto, {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000123456"},
                                                 {77, "133CRESOL"}, {95, "150325"}, {109, "00042"}}),
                                     detalhe("06", "00"), detalhe("03", "A508"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).DescricaoMotivoRejeicaoComando.Text(),
              "00-Ocorrência aceita, liquidação normal\r\n");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).DescricaoMotivoRejeicaoComando.Text(),
              "A5-Registro Rejeitado - Título já Liquidado\r\n08-Nosso Número Inválido\r\n");
}

TEST_F(CresolTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.substr(0, 4), "1339");
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "CresolTest.PrintedBoletoBarcodeScansBack", "Cresol");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
