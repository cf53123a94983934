#include "payments/boleto/bancos/REVuBancoCredisis.h"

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

class CredisisTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobCrediSIS, {"0101", "5", "123456", "7"});
        c.Convenio = "123456";
        c.Modalidade = "1";
    }
    TREVuBancoCredisis& Layout() { return dynamic_cast<TREVuBancoCredisis&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "123", const std::string& carteira = "12") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, "150.00"});
    }
    std::vector<std::string> Gerar(TREVuLayoutRemessa layout) { return BoletoTeste::RemessaCNAB(boleto, layout); }
    void Ler(const std::vector<std::string>& linhas) { BoletoTeste::LerRetorno(boleto, linhas); }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;
const std::string z15(15, '0');

}  // namespace

// The digit (remainder 0 gives "1", 1 gives "0"), the 20-digit printed nosso número (agency 4,
// convênio 6, number 6; a 7-digit convênio keeps its first six) and the printed fields.
TEST_F(CredisisTest, NossoNumeroDigitAndPrintedFields) {
    struct TCaso {
        const char* convenio;
        const char* nossoNumero;
        const char* digito;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"123456", "123", "6", "09760101123456000123"},
        {"123456", "14", "1", "09710101123456000014"},   // remainder 0
        {"123456", "6", "0", "09700101123456000006"},    // remainder 1
        {"1234567", "123", "6", "09760101123456000123"},
        {"12", "999999", "0", "09700101000012999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.convenio) + " " + c.nossoNumero);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().Convenio = c.convenio;
        TREVuTitulo& t = Titulo(c.nossoNumero);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
    }
    TREVuTitulo& t = Titulo();
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0101-5/123456-7");
    EXPECT_EQ(Layout().MontarCampoCarteira(t), "12/1");
    boleto.Cedente().Modalidade.clear();
    EXPECT_EQ(Layout().MontarCampoCarteira(t), "12");
    EXPECT_THROW(Titulo("1234567"), EREVuBoleto);
}

// Free field "00000" and the printed nosso número; factors 9999 and 1000, one cent and the largest
// amount, a cent more refused.
TEST_F(CredisisTest, Barcodes) {
    struct TCaso {
        const char* convenio;
        const char* nossoNumero;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"123456", "123", 21, "0.01", "09792999900000000010000009760101123456000123",
         "09790.00007 09760.101122 34560.001231 2 99990000000001"},
        {"1234567", "55", 22, "99999999.99", "09791100099999999990000009780101123456000055",
         "09790.00007 09780.101128 34560.000555 1 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barras);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().Convenio = c.convenio;
        TREVuTitulo& t = Titulo(c.nossoNumero);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// Two titles: P Q R numbered 00001 to 00006; the lot trailer counts 000008 records, the file
// trailer 000010; the lot header keeps the name's letter case.
TEST_F(CredisisTest, Cnab240RemittanceMatchesTheFieldTables) {
    Titulo();
    TREVuTitulo& b = Titulo("124");
    b.ValorMoraJuros = 1.5;
    b.DataMoraJuros = EncodeDate(2025, 4, 11);
    b.ValorDesconto = Currency::Parse("5.00");
    b.DataDesconto = EncodeDate(2025, 4, 1);
    b.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
    b.SetDataProtesto(EncodeDate(2025, 4, 20));
    b.EspecieDoc = "NP";
    b.PercentualMulta = 2.5;
    b.DataMulta = EncodeDate(2025, 4, 11);
    b.Instrucao1 = "Protestar em 10 dias";
    b.Sacado().CEP = "88015-600";
    const auto linhas = Gerar(TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 10u);
    const std::string conv = "00000000000000123456";
    const std::string contas = "00101" " " "000000123456" "7" " ";
    EXPECT_EQ(linhas[0], Linha(240, {{1, "097" "0000" "0"}, {18, "2" "11222333000181" + conv + contas + "PADARIA SAO JOAO LTDA"},
                                     {103, "097CENTRALCREDI"}, {143, "1" "14032025" "090807" "000007" "101"}, {223, "CSP"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "097" "0001" "1" "R" "01"}, {14, "060"},
                                     {18, "2" "011222333000181" + conv + contas + "Padaria Sao Joao Ltda"},
                                     {184, "00000007" "14032025"}}));
    EXPECT_EQ(linhas[2], Linha(240, {{1, "0970001300001P 01" "00101" " " "000000123456" "7" " " "09760101123456000123" "11" " " "22" "NF-1"},
                                     {78, "10042025" "000000000015000" "00101" " " "DM" "N" "10032025" "3" "00000000" + z15 +
                                              "0" "00000000" + z15},
                                     {196, "SN-1"}, {221, "300"}, {228, "09"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "0970001300002Q 01" "1" "000012345678909" "JOSE CONCEICAO"}, {74, "RUA DAS FLORES 10"},
                                     {114, "CENTRO"}, {129, "01234" "567" "SAO PAULO"}, {152, "SP"},
                                     {210, "097" "09760101123456000123"}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "0970001300003R 01" "0" "00000000"}, {42, "0"}, {66, "1"}, {75, z15}}));
    EXPECT_EQ(linhas[5], Linha(240, {{1, "0970001300004P 01" "00101" " " "000000123456" "7" " " "09740101123456000124" "11" " " "22" "NF-1"},
                                     {78, "10042025" "000000000015000" "00101" " " "12" "N" "10032025" "1" "11042025"
                                          "000000000015000" "1" "01042025" "000000000050000"},
                                     {196, "SN-1"}, {221, "110"}, {228, "09"}}));
    EXPECT_EQ(linhas[6].substr(128, 8), "88015600");
    EXPECT_EQ(linhas[7], Linha(240, {{1, "0970001300006R 01" "0" "00000000"}, {42, "0"},
                                     {66, "2" "11042025" "000000000025000"}, {100, "PROTESTAR EM 10 DIAS"}}));
    EXPECT_EQ(linhas[8], Linha(240, {{1, "097" "0001" "5"}, {18, "000008" "000000" + std::string(17, '0')}}));
    EXPECT_EQ(linhas[9], Linha(240, {{1, "097" "9999" "9"}, {18, "000001" "000010"}}));

    // A beneficiary whose boletos are pre-issued by the bank still fills the issuer code.
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoPreEmite;
    EXPECT_EQ(Gerar(TREVuLayoutRemessa::c240)[2].substr(60, 2), "32");
}

// Header, type 1 details with their fine lines and trailer for convênio "123456"; the bank's
// wallet 11 (zeros, no digit), a characteristic, a protest in ten days, a 1999 discount date.
TEST_F(CredisisTest, Cnab400RemittanceShortAgreement) {
    boleto.Cedente().CaracTitulo = TREVuCaracTitulo::tcVinculada;
    TREVuTitulo& a = Titulo();
    TREVuTitulo& b = Titulo("124", "11");
    b.SetDataProtesto(EncodeDate(2025, 4, 20));
    b.EspecieDoc = "ME";
    b.PercentualMulta = 2.5;
    b.DataMoraJuros = EncodeDate(2025, 4, 11);
    b.ValorDesconto = Currency::Parse("1.00");
    b.DataDesconto = EncodeDate(1999, 12, 1);
    b.Sacado().CEP = "88015";
    b.Mensagem.Add("Não receber após 30 dias");
    const auto linhas = Gerar(TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "0101" "5" "00123456" "7" "123456" "PADARIA SAO JOAO LTDA"},
                                     {77, "097" "097CENTRALCRED"}, {95, "140325" "0000007"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "02" "11222333000181" "0101" "5" "00123456" "7" "123456" "SN-1"},
                          {63, "12345600123" "6" "0000"}, {86, "001" + z13}, {107, "12" "01" "NF-1"},
                          {121, "100425" "0000000015000" "001" "0000" " " "DM" "N" "100325" "0700" + z13 + "000000" + z13 +
                                    z13 + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES, 10,"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {350, "SP"},
                          {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "5" "99" "9" "000000" "000000000000"}, {395, "000003"}}));
    EXPECT_EQ(a.Instrucao1, "07");
    BoletoTeste::ConferirCampos(linhas[3],
                                {{63, "00000000000" " "}, {102, "02VIN" "11"}, {148, "21"}, {157, "0600"},
                                 {174, "777777" "0000000000100"}, {327, "   88015"}, {352, "NAO RECEBER APOS 30 DIAS"},
                                 {392, "10 000004"}},
                                "second detail");
    EXPECT_EQ(linhas[4], Linha(400, {{1, "5" "99" "2" "110425" "000000000250"}, {395, "000005"}}));
    EXPECT_EQ(linhas[5], Linha(400, {{1, "9"}, {395, "000006"}}));
}

// Convênio "1234567": the header writes zeros at 41-46 and the convênio at 130-136; type 7
// details. Refusals name the field and nothing is written.
TEST_F(CredisisTest, Cnab400RemittanceLongAgreementAndRefusals) {
    boleto.Cedente().Convenio = "1234567";
    Titulo();
    const auto linhas = Gerar(TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "0101" "5" "00123456" "7" "000000" "PADARIA SAO JOAO LTDA"},
                                     {77, "097" "097CENTRALCRED"}, {95, "140325" "0000007"}, {130, "1234567"},
                                     {395, "000001"}}));
    BoletoTeste::ConferirCampos(linhas[1],
                                {{1, "7" "02" "11222333000181" "0101" "5" "00123456" "7" "1234567" "SN-1"},
                                 {64, "00001234567000123" "0000" "       " "001" "0000000" "     " "12" "01"}},
                                "type 7 detail");

    // A protest with an instruction of the beneficiary's own keeps it in 157-160.
    boleto.ListadeBoletos().Clear();
    boleto.Cedente().Convenio = "123456";
    TREVuTitulo& propria = Titulo();
    propria.SetDataProtesto(EncodeDate(2025, 4, 20));
    propria.Instrucao1 = "09";
    BoletoTeste::ConferirCampos(Gerar(TREVuLayoutRemessa::c400)[1], {{157, "0900"}, {392, "10"}}, "own instruction");

    struct TCaso {
        const char* caso;
        const char* convenio;
        const char* carteira;
        const char* nossoNumero;
        const char* campo;
    };
    const TCaso casos[] = {
        {"a number past the five positions of a six-digit convênio", "123456", "12", "123456", "Nosso Número"},
        {"a carteira of letters", "123456", "SR", "1", "Carteira"},
        {"a convênio of letters", "ABC", "12", "1", "Convênio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().Convenio = c.convenio;
        Titulo(c.nossoNumero, c.carteira);
        std::string bytes = "(nothing)";
        const std::string erro = BoletoTeste::Erro([&] { bytes = BoletoTeste::Remessa(boleto); });
        EXPECT_NE(erro.find(c.campo), std::string::npos) << erro;
        EXPECT_EQ(bytes, "(nothing)");
    }
}

// Codes and texts by layout: 03 is a refused entry under CNAB 240 and a refused command under
// CNAB 400; motive 15 of a write-off reads apart.
TEST_F(CredisisTest, CodeTables) {
    TREVuBanco& banco = boleto.Banco();
    struct TCaso {
        TREVuLayoutRemessa layout;
        T tipo;
        int motivo;
        const char* texto;
    };
    using enum TREVuLayoutRemessa;
    const TCaso casos[] = {
        {c240, T::toRetornoBaixaAutomatica, 9, "Comandada banco"},
        {c240, T::toRetornoBaixaAutomatica, 90, "90-Baixa automática"},
        {c400, T::toRetornoBaixaAutomatica, 90, "90-Baixa automática"},
        {c240, T::toRetornoBaixaAutomatica, 15, "15-Título Excluído"},
        {c400, T::toRetornoBaixaAutomatica, 15, "15-Protestado"},
        {c400, T::toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
        {c240, T::toRetornoRegistroRecusado, 29, "Valor do desconto maior ou igual ao valor do titulo "},
        {c240, T::toRetornoDebitoTarifas, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {c400, T::toRetornoRegistroConfirmado, 11, "11-Por via convencional"},
        {c400, T::toRetornoProtestado, 1, ""},
        {c240, T::toRetornoLiquidado, 14, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto);
    }
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(banco.CodOcorrenciaToTipo(3), T::toRetornoRegistroRecusado);
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(T::toRetornoBaixaAutomatica), "09 – Baixa");
    EXPECT_EQ(banco.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(banco.CodOcorrenciaToTipo(3), T::toRetornoComandoRecusado);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(97), T::toRetornoProtestoSustado);
    EXPECT_EQ(banco.TipoOcorrenciaToCod(T::toRetornoComandoRecusado), "02");
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(T::toRetornoComandoRecusado), "02-Confirmação de Entrada de Título");
    EXPECT_EQ(banco.TipoOcorrenciaToCod(T::toRetornoLiquidadoPorConta), "08");
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(T::toRetornoBaixaAutomatica), "02-Confirmação de Entrada de Título");
}

// Segments T and U with the CNAB 240 codes; a U before any T is skipped; another beneficiary's
// document refuses the file and the titles stay.
TEST_F(CredisisTest, Cnab240Return) {
    const auto segmentoT = [](const char* ocorrencia, const char* documento, const char* motivos) {
        return Linha(240, {{1, "0970001300001T "}, {16, ocorrencia}, {52, "000123" "1"}, {59, documento},
                           {74, "10042025" "000000000015000"}, {106, "SN-1"}, {199, "000000000000250"}, {214, motivos}});
    };
    const std::string u = Linha(240, {{1, "0970001300002U 06"}, {18, std::string(60, '0') + "000000000015050"},
                                      {93, std::string(45, '0')}, {138, "1104202512042025"}});
    const auto arquivo = [&](const char* documento, std::vector<std::string> detalhes) {
        std::vector<std::string> linhas = {
            Linha(240, {{1, "09700000"}, {18, "2" + std::string(documento)}, {73, "PADARIA SAO JOAO LTDA"},
                        {143, "214032025"}, {158, "000042"}}),
            Linha(240, {{1, "09700011T01"}})};
        linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
        linhas.push_back(Linha(240, {{1, "09700015"}}));
        linhas.push_back(Linha(240, {{1, "09799999"}}));
        return linhas;
    };
    Ler(arquivo("11222333000181", {segmentoT("06", "NF-1", "0102"), u, segmentoT("03", "", "08"), u}));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Text(), "01\r\n02\r\n");
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "Por saldo\r\nParcial\r\n");
    EXPECT_EQ(pago.NossoNumero(), "000123");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.50"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 12));
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(), "Nosso numero invalido\r\n");
    EXPECT_EQ(recusado.NumeroDocumento, "000123");
    EXPECT_EQ(boleto.NumeroArquivo, 42);

    EXPECT_EQ(BoletoTeste::Erro([&] { Ler(arquivo("99888777000100", {segmentoT("06", "NF-1", ""), u})); }),
              "CNPJ\\CPF do arquivo inválido");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);

    // Another bank's file given to the layout itself.
    boleto.NomeArqRetorno = "ret.txt";
    TStringList outro;
    outro.SetText(BoletoTeste::Retorno({Linha(240, {{1, "08500000"}}), Linha(240, {{1, "08599999"}})}));
    EXPECT_EQ(BoletoTeste::Erro([&] { Layout().LerRetorno240(outro); }), "ret.txtnão é um arquivo de retorno do CrediSIS");
    outro.SetText(BoletoTeste::Retorno({Linha(400, {{1, "02RETORNO"}, {77, "085"}}), Linha(400, {{1, "9"}})}));
    EXPECT_EQ(BoletoTeste::Erro([&] { Layout().LerRetorno400(outro); }), "ret.txtnão é um arquivo de retorno do CrediSIS");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);
}

// Type 1 details for convênio "123456" (a type 7 line skipped), type 7 and type 1 details for
// "1234567"; a motive that is no number stops the short reading; the nosso-número width is 6
// again after every reading, also the failing one.
TEST_F(CredisisTest, Cnab400ReturnsOfBothTypes) {
    const auto header = [](const char* convenio6, const char* convenio7) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "0101" "5" "00123456" "7" + std::string(convenio6) + "PADARIA SAO JOAO LTDA"},
                           {77, "097"}, {95, "150325" "0000042"}, {150, convenio7}});
    };
    const auto detalhe = [](const char* tipo, const char* ocorrencia, const char* motivo) {
        return Linha(400, {{1, tipo}, {38, "SN-1"}, {63, "12345600123"}, {81, motivo}, {87, motivo},
                           {107, "12" + std::string(ocorrencia) + "110425" "NF-1"}, {147, "100425" "0000000015000"},
                           {176, "140425"}, {254, "0000000015000"}});
    };
    Ler({header("123456", ""), detalhe("1", "02", "00"), detalhe("7", "06", "01"), detalhe("1", "06", "01"),
         Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& entrada = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(entrada.OcorrenciaOriginal().Tipo, T::toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada.DescricaoMotivoRejeicaoComando.Text(), "00-Por meio magnético\r\n");
    EXPECT_EQ(entrada.NossoNumero(), "12345600123");
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.CodigoLiquidacao, "6");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "01-Liquidação normal\r\n");
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.00"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 14));
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);

    EXPECT_NE(BoletoTeste::Erro([&] { Ler({header("123456", ""), detalhe("1", "03", "XX"), Linha(400, {{1, "9"}})}); })
                  .find("Linha 2"),
              std::string::npos);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);

    boleto.Cedente().Convenio = "1234567";
    Ler({header("000000", "1234567"), detalhe("7", "06", "XX"), detalhe("1", "03", "01"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& tipo7 = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(tipo7.CodigoLiquidacao, "06");
    EXPECT_EQ(tipo7.DescricaoMotivoRejeicaoComando.Text(), "\r\n");  // a motive that is no number reads 0
    EXPECT_EQ(tipo7.NossoNumero(), "00000000000000000123");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).OcorrenciaOriginal().Tipo, T::toRetornoComandoRecusado);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);
}

TEST_F(CredisisTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "CredisisTest.PrintedBoletoBarcodeScansBack", "Credisis");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
