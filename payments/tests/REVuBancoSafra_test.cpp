#include "payments/boleto/bancos/REVuBancoSafra.h"

#include "payments/tests/BoletoTestImpressao.h"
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

class SafraTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoSafra, {"01234", "5", "12345678", "9"});
        c.CodigoCedente = "01234123456789";
    }
    TREVuBancoSafra& Layout() { return dynamic_cast<TREVuBancoSafra&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "14", const std::string& valor = "150.00") {
        return BoletoTeste::NovoTitulo(boleto, {"1", nossoNumero, valor});
    }
    // A title with interest, a discount, a fine and two message lines.
    TREVuTitulo& TituloCompleto() {
        TREVuTitulo& t = Titulo();
        t.ValorMoraJuros = 1.5;
        t.DataMoraJuros = EncodeDate(2025, 4, 11);
        t.TipoDesconto = TREVuTipoDesconto::tdValorFixoAteDataInformada;
        t.ValorDesconto = Currency::Parse("5.00");
        t.DataDesconto = EncodeDate(2025, 4, 1);
        t.PercentualMulta = 2;
        t.DataMulta = EncodeDate(2025, 4, 11);
        t.Instrucao1 = "16";
        t.Mensagem.Add("Linha um");
        t.Mensagem.Add("Linha dois");
        return t;
    }
    std::string Gerar(TREVuLayoutRemessa layout) { return BoletoTeste::Remessa(boleto, layout); }
    void Ler(const std::vector<std::string>& linhas) { BoletoTeste::LerRetorno(boleto, linhas); }

    TREVuBoleto boleto;
};

}  // namespace

// Remainder 0 gives "1" and remainder 1 gives "0"; barcodes worked out by hand with a 4-digit
// agency (written 01234), factors 9999 and 1000, one cent and the largest amount.
TEST_F(SafraTest, DigitsBarcodesAndPrintedFields) {
    boleto.Cedente().SetAgencia("1234");
    struct TCaso {
        const char* nossoNumero;
        const char* digito;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"14", "1", 21, "0.01", "42293999900000000017012341234567890000000142",
         "42297.01232 41234.567893 00000.001420 3 99990000000001"},
        {"6", "0", 22, "99999999.99", "42292100099999999997012341234567890000000062",
         "42297.01232 41234.567893 00000.000620 2 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.nossoNumero);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), PadLeft(c.nossoNumero, 9, '0'));
        EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "01234 / 123456789");
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    EXPECT_THROW(Titulo("1234567890"), EREVuBoleto);
}

// One table for both layouts; an unknown code or type falls back; motives only for a refused entry.
TEST_F(SafraTest, OccurrenceAndMotiveCodes) {
    TREVuBancoClass& b = Layout();
    EXPECT_EQ(b.CodOcorrenciaToTipo(43), T::toRetornoDespesaCartorio);
    EXPECT_EQ(b.CodOcorrenciaToTipo(77), T::toRetornoRecebimentoInstrucaoAlterarJuros);
    EXPECT_EQ(b.CodOcorrenciaToTipo(8), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoLiquidadoParcialmente), "07");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixaPorProtesto), "40-BAIXA DE TÍTULO PROTESTADO");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-ENTRADA CONFIRMADA");
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(11), T::toRemessaNaoCobrarJurosMora);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
    struct TCaso {
        T tipo;
        int motivo;
        const char* texto;
    };
    const TCaso casos[] = {
        {T::toRetornoRegistroRecusado, 1, "001-MOEDA INVÁLIDA"},
        {T::toRetornoRegistroRecusado, 11, "011-NOSSO NÚMERO FORA DA FAIXA"},
        {T::toRetornoRegistroRecusado, 13, "013 - CEP FORA DE FAIXA DA CIDADE"},
        {T::toRetornoRegistroRecusado, 65, "065 - OPERAÇÃO / Título JÁ EXISTENTE"},
        {T::toRetornoRegistroRecusado, 115,
         "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
        {T::toRetornoRegistroRecusado, 100, "100 - Outros Motivos"},
        {T::toRetornoLiquidado, 1, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
}

// Two registrations: headers, P Q R numbered through the batch, the trailers with 8 and 10
// records and the simple kind's count and amount; a second file of a pledged beneficiary with a
// write-off (P alone) counts only itself, in its own kind.
TEST_F(SafraTest, Cnab240RemittanceMatchesTheFieldTables) {
    TituloCompleto();
    Titulo("6", "50.00");
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
    ASSERT_EQ(linhas.size(), 10u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    const std::string conta = "000012345678" "9";
    const std::string z15(15, '0');
    EXPECT_EQ(linhas[0], Linha(240, {{1, "42200000"}, {18, "211222333000181"}, {53, "01234 " + conta},
                                     {73, "PADARIA SAO JOAO LTDA"}, {103, "BANCO SAFRA S/A"},
                                     {143, "1" "14032025" "090807" "000007" "087" "01600"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "42200011R01"}, {14, "045"}, {18, "2011222333000181"}, {54, "01234 " + conta},
                                     {74, "PADARIA SAO JOAO LTDA"}, {184, "00000007" "14032025" "00000000"}}));
    EXPECT_EQ(linhas[2],
              Linha(240, {{1, "4220001300001P 01" "01234" "5" + conta}, {38, "000000014"},
                          {58, "1" "2" "1" "1" "2" "NF-1"},
                          {78, "10042025" "000000000015000" "01234" " " "02" "N" "10032025" "1" "11042025"
                               "000000000000150" "1" "01042025" "000000000000500" + z15 + z15 + "SN-1"},
                          {221, "300" " " "000" "09" "0000000000"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "4220001300002Q 01" "1" "000012345678909" "JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234" "567" "SAO PAULO"},
                                     {152, "SP" "0" + z15}, {210, "422" "000000014"}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "4220001300003R 01" "0" "00000000" + z15 + "0" "00000000" + z15 + "2" +
                                             "11042025" "000000000000200"},
                                     {100, "LINHA UM"}, {140, "LINHA DOIS"}}));
    BoletoTeste::ConferirCampos(linhas[5], {{1, "4220001300004P 01"}, {38, "000000006 "}, {86, "000000000005000"}},
                                "P2");
    EXPECT_EQ(linhas[6].substr(0, 14), "4220001300005Q");
    EXPECT_EQ(linhas[7].substr(0, 14), "4220001300006R");
    EXPECT_EQ(linhas[8], Linha(240, {{1, "42200015"}, {18, "000008" "000002" "00000000000020000" +
                                                               std::string(69, '0')}}));
    EXPECT_EQ(linhas[9], Linha(240, {{1, "42299999"}, {18, "000001" "000010" "000000"}}));

    boleto.ListadeBoletos().Clear();
    boleto.Cedente().CaracTitulo = TREVuCaracTitulo::tcCaucionada;
    Titulo("6", "50.00").OcorrenciaOriginal().Tipo = T::toRemessaBaixar;
    const auto segunda = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
    ASSERT_EQ(segunda.size(), 5u);
    BoletoTeste::ConferirCampos(segunda[2], {{1, "4220001300001P 02"}, {61, "32"}}, "P");
    EXPECT_EQ(segunda[3], Linha(240, {{1, "42200015"}, {18, "000003" + std::string(46, '0') + "000001" +
                                                               "00000000000005000" + std::string(23, '0')}}));
    EXPECT_EQ(segunda[4], Linha(240, {{1, "42299999"}, {18, "000001" "000005" "000000"}}));
}

// What the detail works out before it writes: protest instruction and days, the lot version's
// positions 61-62, species with blanks, a single message line; refusals name the field and
// count nothing.
TEST_F(SafraTest, Cnab240DetailRulesAndRefusals) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TREVuTitulo& t = Titulo();
    t.EspecieDoc = " DM ";
    t.SetDataProtesto(EncodeDate(2025, 4, 15));
    t.SetDiasDeProtesto(5);
    t.SetTipoDiasProtesto(TREVuTipoDiasIntrucao::diUteis);
    t.Instrucao1 = "3";
    t.Mensagem.Add("So uma");
    Layout().GerarRegistroHeader240(1);
    auto linhas = BoletoTeste::Linhas(Layout().GerarRegistroTransacao240(t));
    ASSERT_EQ(linhas.size(), 3u);
    BoletoTeste::ConferirCampos(linhas[0], {{61, "12"}, {107, "02"}, {221, "205"}}, "P");
    EXPECT_EQ(t.Instrucao1, "2");
    EXPECT_EQ(linhas[2].substr(99, 80), "So uma" + std::string(74, ' '));

    Layout().SetLayoutVersaoLote(60);
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite;
    boleto.Cedente().IdentDistribuicao = TREVuIdentDistribuicao::tbClienteDistribui;
    BoletoTeste::ConferirCampos(BoletoTeste::Linhas(Layout().GerarRegistroTransacao240(t))[0], {{61, "12"}}, "P v60");
    Layout().SetLayoutVersaoLote(45);
    EXPECT_EQ(Layout().Sequencia, 6);
    EXPECT_EQ(Layout().Totais.QuantidadeCobrancaSimples, 2);

    struct TCaso {
        const char* caso;
        std::function<void()> preparar;
        const char* erro;
    };
    const TCaso casos[] = {
        {"species 99", [&] { t.EspecieDoc = "99"; }, "Espécie de documento informada incorretamente!"},
        {"unknown species", [&] { t.EspecieDoc = "XX"; }, "Espécie de documento informada incorretamente!"},
        {"vendor collection", [&] { boleto.Cedente().CaracTitulo = TREVuCaracTitulo::tcVendor; }, "CaracTitulo"},
        {"discount kind without code",
         [&] { t.TipoDesconto = TREVuTipoDesconto::tdValorAntecipacaoDiaCorrido; }, "TipoDesconto"},
        {"two-character instruction 2", [&] { t.Instrucao2 = "10"; }, "Instrução 2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        t.EspecieDoc = "DM";
        t.TipoDesconto = TREVuTipoDesconto::tdNaoConcederDesconto;
        t.Instrucao2.clear();
        boleto.Cedente().CaracTitulo = TREVuCaracTitulo::tcSimples;
        c.preparar();
        Layout().GerarRegistroHeader240(1);
        EXPECT_NE(Erro([&] { Layout().GerarRegistroTransacao240(t); }).find(c.erro), std::string::npos);
        EXPECT_EQ(Layout().Sequencia, 0);
        EXPECT_EQ(Layout().Totais.QuantidadeCobrancaSimples + Layout().Totais.QuantidadeCobrancaVinculada +
                      Layout().Totais.QuantidadeCobrancaCaucionada + Layout().Totais.QuantidadeCobrancaDescontada,
                  0);
        EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto); }).find(c.erro), std::string::npos);
    }
}

// One registration against the field tables: header and trailer upper case, the detail as built
// (accents folded); the fine at 206-218 and the write-off days.
TEST_F(SafraTest, Cnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& t = TituloCompleto();
    t.DataBaixa = EncodeDate(2025, 4, 20);
    const auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    ASSERT_EQ(linhas.size(), 3u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "01234" "123456789"},
                                     {47, "PADARIA SAO JOAO LTDA"}, {77, "422" "BANCO SAFRA"}, {95, "140325"},
                                     {392, "007" "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "102" "11222333000181" "01234" "123456789"}, {38, "SN-1"}, {63, "000000014"},
                          {86, "110425"}, {102, "000"}, {106, "00" "1" "01" "NF-1"},
                          {121, "100425" "0000000015000" "422" "00000" "01" "N" "100325" "16" "00" "0000000000150"
                                "010425" "0000000000500" "0000000000000" "110425" "0200" "000" "01" "00012345678909"
                                "Jose Conceicao"},
                          {275, "Rua das Flores 10"}, {315, "Centro"}, {327, "01234567" "Sao Paulo"}, {350, "SP"},
                          {382, "010"}, {388, "1" "422" "007" "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {369, "00000001" "000000000015000" "007" "000003"}}));

    t.OcorrenciaOriginal().Tipo = T::toRemessaBaixar;
    t.ValorAbatimento = Currency::Parse("3.21");
    t.DataBaixa = EncodeDate(2025, 4, 1);
    t.EspecieDoc = "X";
    t.Instrucao3 = "2";
    const auto baixa = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    BoletoTeste::ConferirCampos(baixa[1], {{106, "02"}, {109, "02"}, {148, " X"}, {159, "10"},
                                           {206, "0000000000321"}, {382, "000"}},
                                "write-off");
}

// The trailer's exact total: 100.10 and 0.05 make 000000000010015; a second file starts again.
TEST_F(SafraTest, Cnab400TrailerCountsEachFile) {
    Titulo("14", "100.10");
    Titulo("6", "0.05");
    auto linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {369, "00000002" "000000000010015" "007" "000004"}}));
    boleto.ListadeBoletos().Clear();
    Titulo("14", "0.10");
    linhas = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {369, "00000001" "000000000000010" "007" "000003"}}));
}

namespace {

std::string Header240(const char* documento = "11222333000181") {
    return Linha(240, {{1, "42200000"}, {18, std::string("2") + documento}, {33, "000012345"},
                       {53, "01234" "5" "000012345678" "9"}, {73, "PADARIA SAO JOAO LTDA"},
                       {143, "2" "15032025" "101010" "000042"}});
}

std::vector<std::string> Retorno240(const char* documento = "11222333000181") {
    return {Header240(documento), Linha(240, {{1, "42200011"}}),
            Linha(240, {{1, "4220001300001T 03"}, {38, "000000014"}, {58, "1" "NF-1"},
                        {74, "10042025" "000000000015000"}, {106, "SN-1"}, {199, "000000000000250" "1108"}}),
            Linha(240, {{1, "4220001300002U 03"}, {138, "15032025"}}),
            Linha(240, {{1, "4220001300003T 06"}, {38, "000000006"}, {58, "1" "NF-2"},
                        {74, "00000000" "000000000005000"}}),
            Linha(240, {{1, "4220001300004U 06"}, {18, "000000000000010"}, {78, "000000000005010" "000000000004760"},
                        {138, "15032025" "17032025"}}),
            Linha(240, {{1, "42200015"}}), Linha(240, {{1, "42299999"}})};
}

}  // namespace

// Segments T and U into titles with occurrences and motives; the beneficiary's document checked,
// or taken with LeCedenteRetorno unless it refuses it.
TEST_F(SafraTest, Cnab240Return) {
    Ler(Retorno240());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "11\r\n08\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(),
              "011-NOSSO NÚMERO FORA DA FAIXA\r\n008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO\r\n");
    EXPECT_EQ(recusado.NossoNumero(), "000000014");
    EXPECT_EQ(recusado.SeuNumero.substr(0, 4), "SN-1");
    EXPECT_EQ(recusado.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(recusado.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(recusado.DataOcorrencia, EncodeDate(2025, 3, 15));
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_FALSE(campos::DataDefinida(pago.Vencimento()));
    EXPECT_EQ(pago.ValorMoraJuros, 0.10);
    EXPECT_EQ(pago.ValorPago, Currency::Parse("50.10"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("47.60"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));

    // Another beneficiary's file is refused; with LeCedenteRetorno its data are taken, but not a
    // document the beneficiary refuses, and the former titles stay.
    EXPECT_NE(Erro([&] { Ler(Retorno240("99888777000166")); }).find("não corresponde"), std::string::npos);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    boleto.LeCedenteRetorno = true;
    EXPECT_NE(Erro([&] { Ler(Retorno240("11111111111111")); }).find("recusado"), std::string::npos);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    boleto.Cedente().Nome = "Outro";
    Ler(Retorno240());
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO LTDA");
    EXPECT_EQ(boleto.Cedente().Convenio, "12345");
    EXPECT_EQ(boleto.Cedente().Conta(), "12345678");

    TStringList outro;
    outro.SetText(Linha(240, {{1, "34100000"}}) + "\r\n" + Linha(240, {{1, "34199999"}}));
    boleto.NomeArqRetorno = "ret.txt";
    EXPECT_EQ(Erro([&] { Layout().LerRetorno240(outro); }), "ret.txtnão é um arquivo de retorno do Banco Safra");
}

// CNAB 400 details with the motive of a refused entry, the company code checked, the date
// parts "00" left unset.
TEST_F(SafraTest, Cnab400Return) {
    const auto arquivo = [](const char* empresa) {
        return std::vector<std::string>{
            Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, empresa}, {47, "PADARIA SAO JOAO LTDA"}, {77, "422"},
                        {95, "150325"}, {392, "042"}}),
            Linha(400, {{1, "102" "11222333000181" "01234" "123456789"}, {38, "SN-1"}, {63, "000000014"},
                        {105, "011" "1" "03" "150325" "NF-1"}, {147, "100425" "0000000015000"}, {174, "01"}}),
            Linha(400, {{1, "102" "11222333000181" "01234" "123456789"}, {38, "SN-2"}, {63, "000000006"},
                        {105, "000" "1" "06" "150325" "NF-2"}, {147, "000000" "0000000005000"},
                        {254, "0000000004990"}, {296, "170325"}}),
            Linha(400, {{1, "9"}})};
    };
    Ler(arquivo("01234123456789"));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "011\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(), "011-NOSSO NÚMERO FORA DA FAIXA\r\n");
    EXPECT_EQ(recusado.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(recusado.EspecieDoc, "01");
    EXPECT_EQ(recusado.NumeroDocumento.substr(0, 4), "NF-1");
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);
    EXPECT_FALSE(campos::DataDefinida(pago.Vencimento()));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("49.90"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(boleto.NumeroArquivo, 42);

    EXPECT_EQ(Erro([&] { Ler(arquivo("01234123456780")); }), "Código da Empresa do arquivo inválido");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(SafraTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "SafraTest.PrintedBoletoBarcodeScansBack", "Safra");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
