#include "payments/boleto/bancos/REVuBancoUnicredES.h"
#include "payments/boleto/bancos/REVuBancoUnicredRS.h"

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

class UnicredTest : public ::testing::Test {
protected:
    // Agency 0101-5, account 123456-7 and beneficiary code 12345, on Unicred RS or ES.
    void Preparar(TREVuTipoCobranca tipo) {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, tipo, {"0101", "5", "123456", "7"});
        c.CodigoCedente = "12345";
    }
    void SetUp() override { Preparar(TREVuTipoCobranca::cobUnicredRS); }
    TREVuTitulo& Titulo(const std::string& carteira = "9", const std::string& nossoNumero = "12345") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, "150.00"});
    }
    TREVuBancoUnicredES& ES() { return dynamic_cast<TREVuBancoUnicredES&>(boleto.Banco().BancoClass()); }
    std::vector<std::string> Gerar(TREVuLayoutRemessa layout) { return BoletoTeste::RemessaCNAB(boleto, layout); }
    void Ler(const std::vector<std::string>& linhas) { BoletoTeste::LerRetorno(boleto, linhas); }

    TREVuBoleto boleto;
};

const std::string z15(15, '0');
using BoletoTeste::z13;

}  // namespace

// The digit of each bank over its own text (RS: two carteira characters and the number, weights
// 2 to 7; ES: the number alone, weights 2 to 9), remainders 0 and 1 giving "0", and the printed field.
TEST_F(UnicredTest, NossoNumeroDigitAndPrintedField) {
    struct TCaso {
        TREVuTipoCobranca banco;
        const char* carteira;
        const char* nossoNumero;
        const char* digito;
        const char* impresso;
    };
    const TCaso casos[] = {
        {TREVuTipoCobranca::cobUnicredRS, "9", "12345", "6", "09/0000012345-6"},
        {TREVuTipoCobranca::cobUnicredRS, "1", "3", "0", "01/0000000003-0"},   // remainder 1
        {TREVuTipoCobranca::cobUnicredRS, "1", "8", "0", "01/0000000008-0"},   // remainder 0
        {TREVuTipoCobranca::cobUnicredES, "9", "12345", "5", "0000012345-5"},
        {TREVuTipoCobranca::cobUnicredES, "9", "1234567890", "0", "1234567890-0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.nossoNumero);
        Preparar(c.banco);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(boleto.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
    }
    EXPECT_THROW(Titulo("9", "12345678901"), EREVuBoleto);
}

// Free field: agency (4), account and digit (10), nosso número (10) and digit; factors 9999 and
// 1000, one cent and the largest amount; a cent more makes no barcode.
TEST_F(UnicredTest, Barcodes) {
    struct TCaso {
        TREVuTipoCobranca banco;
        const char* carteira;
        const char* nossoNumero;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {TREVuTipoCobranca::cobUnicredRS, "9", "12345", 21, "0.01", "09194999900000000010101000123456700000123456",
         "09190.10108 00123.456709 00001.234566 4 99990000000001"},
        {TREVuTipoCobranca::cobUnicredRS, "1", "3", 22, "99999999.99", "09197100099999999990101000123456700000000030",
         "09190.10108 00123.456709 00000.000307 7 10009999999999"},
        {TREVuTipoCobranca::cobUnicredES, "9", "12345", 21, "0.01", "13691999900000000010101000123456700000123455",
         "13690.10101 00123.456709 00001.234558 1 99990000000001"},
        {TREVuTipoCobranca::cobUnicredES, "1", "1234567890", 22, "99999999.99",
         "13691100099999999990101000123456712345678900", "13690.10101 00123.456717 23456.789009 1 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.barras));
        Preparar(c.banco);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// Three titles: two with a fine (P Q R, the second numbered 00004 to 00006) and one without
// (P Q only, 00007 and 00008); the trailers count the twelve records written.
TEST_F(UnicredTest, RSCnab240RemittanceMatchesTheFieldTables) {
    TREVuTitulo& a = Titulo();
    a.PercentualMulta = 2;
    a.CodigoMulta = TREVuCodigoMulta::cmPercentual;
    TREVuTitulo& b = Titulo("1", "3");
    b.PercentualMulta = 2;  // a fixed-amount code with a percentage: 2% of 150.00
    b.ValorMoraJuros = 0.5;
    b.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    b.ValorDesconto = Currency::Parse("5.00");
    b.CodigoDesconto = TREVuCodigoDesconto::cdValorFixo;
    b.SetDataProtesto(EncodeDate(2025, 4, 20));
    b.Sacado().Pessoa = TREVuPessoa::pJuridica;
    b.Sacado().CNPJCPF = "12.345.678/0001-95";
    b.Sacado().CEP = "90000-000";
    b.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
    b.Sacado().SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    b.Sacado().SacadoAvalista.NomeAvalista = "Avalista S.A.";
    TREVuTitulo& c = Titulo("9", "12346");
    c.ValorMoraJuros = 1.5;  // the amount is written whatever the mora code says
    const auto linhas = Gerar(TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 12u);

    const std::string nome = "PADARIA SAO JOAO LTDA";
    EXPECT_EQ(linhas[0], Linha(240, {{1, "091" "0000" "0"}, {18, "2" "11222333000181" + std::string(20, '0') + "00101" "5" "00000000012345" + nome},
                                     {103, "UNICRED"}, {143, "1" "14032025" "090807" "000007" "000" "00000"},
                                     {192, "REMESSA-PRODUCAO"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "091" "0001" "1" "R" "01"}, {14, "000"},
                                     {18, "2" "011222333000181" + std::string(20, '0') + "00101" "5" "00000000012345" + nome},
                                     {184, "00000007" "14032025" "00000000"}}));
    const std::string contas = "00101" "5" "000000123456" "7" "0";
    EXPECT_EQ(linhas[2], Linha(240, {{1, "0910001300001P 01" + contas + "00000123456"}, {57, "09"}, {63, "NF-1"},
                                     {78, "10042025" "000000000015000"}, {107, "N N" "10032025" "5"},
                                     {127, z15 + "0" "00000000" + z15}, {181, z15 + "SN-1"}, {221, "300"},
                                     {228, "09" "0000000000"}}));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "0910001300002Q 01" "1" "000012345678909" "JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234567" "SAO PAULO"},
                                     {152, "SP" "0" + z15}}));
    EXPECT_EQ(linhas[4], Linha(240, {{1, "0910001300003R 01"}, {66, "2"}, {75, "000000000000200"}}));
    EXPECT_EQ(linhas[5], Linha(240, {{1, "0910001300004P 01" + contas + "00000000030"}, {57, "01"}, {63, "NF-1"},
                                     {78, "10042025" "000000000015000"}, {107, "N N" "10032025" "1"},
                                     {127, "000000000000050" "1" "00000000" "000000000000500"}, {181, z15 + "SN-1"},
                                     {221, "110"}, {228, "09" "0000000000"}}));
    EXPECT_EQ(linhas[6], Linha(240, {{1, "0910001300005Q 01" "2" "012345678000195" "JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "90000000" "SAO PAULO"},
                                     {152, "SP" "2" "011222333000181" "AVALISTA S.A."}}));
    EXPECT_EQ(linhas[7], Linha(240, {{1, "0910001300006R 01"}, {66, "1"}, {75, "000000000000300"}}));
    BoletoTeste::ConferirCampos(linhas[8], {{1, "0910001300007P 01"}, {38, "00000123464"}, {118, "5"}, {127, "000000000000150"}},
                                "P of the title without a fine");
    EXPECT_EQ(linhas[9].substr(0, 17), "0910001300008Q 01");
    EXPECT_EQ(linhas[10], Linha(240, {{1, "091" "0001" "5"}, {18, "000010" "000000" + std::string(17 + 69, '0')}}));
    EXPECT_EQ(linhas[11], Linha(240, {{1, "091" "9999" "9"}, {18, "000001" "000012" "000000"}}));

    // A second file numbers its segments from 1 again.
    boleto.ListadeBoletos().Clear();
    Titulo();
    const auto segunda = Gerar(TREVuLayoutRemessa::c240);
    ASSERT_EQ(segunda.size(), 6u);
    EXPECT_EQ(segunda[2].substr(0, 14), "0910001300001P");
    EXPECT_EQ(segunda[4].substr(17, 6), "000004");
}

// Header, detail (account 0101-5/123456-7 as 0010101234567 at 25-37), the base's message record
// of a two-line message, a detail with the CEP's digits, and the trailer.
TEST_F(UnicredTest, RSCnab400RemittanceMatchesTheFieldTables) {
    TREVuTitulo& a = Titulo();
    a.Mensagem.Add("Primeira linha, que não vai");
    a.Mensagem.Add("Pagável até o vencimento");
    TREVuTitulo& b = Titulo("1", "3");
    b.Sacado().CEP = "90000-000";
    b.SetDataProtesto(EncodeDate(2025, 4, 20));
    b.DataDesconto = EncodeDate(2025, 4, 1);
    b.ValorDesconto = Currency::Parse("1.00");
    const auto linhas = Gerar(TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000000000000012345" "PADARIA SAO JOAO LTDA"},
                                     {77, "091" "UNICRED"}, {95, "140325"}, {108, "113" "0000007"}, {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "00101" "5" "000000123456" "7" "0" "009" "0010101234567" "SN-1"},
                          {63, "091" "00" "000000000123456" "0000000000" "0"}, {106, "0"},
                          {109, "01" "NF-1"}, {121, "100425" "0000000015000" "00000000000" "100325" "0000" + z13 +
                                                        "000000" + z13 + "0000012345" "6" "00" + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {355, "SP"},
                          {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" "PAGAVEL ATE O VENCIMENTO"},
                                     {322, "000000" + z13 + "000000" + z13}, {367, "009" "00101" "0123456" "7" "00000012345" "6" "000003"}}));
    BoletoTeste::ConferirCampos(linhas[3],
                                {{68, "000000000000030"}, {157, "0610"}, {174, "010425" "0000000000100"},
                                 {327, "90000000"}, {395, "000004"}},
                                "second detail");
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));

    // A carteira that is no number is refused naming it, and nothing is written.
    boleto.ListadeBoletos().Clear();
    Titulo("SR", "1");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    const std::string erro = BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto); });
    EXPECT_NE(erro.find("Carteira"), std::string::npos) << erro;
}

// Occurrences, commands and motives of each layout, the CNAB 400 ones read from Bradesco's rows.
TEST_F(UnicredTest, RSCodeTables) {
    TREVuBanco& banco = boleto.Banco();
    EXPECT_EQ(banco.TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), "02");
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(banco.CodOcorrenciaToTipo(21), T::toRetornoAcertoControleParticipante);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(22), T::toRemessaTransfCessaoCreditoIDProd10);
    struct TCaso {
        TREVuLayoutRemessa layout;
        T tipo;
        int motivo;
        const char* texto;
    };
    using enum TREVuLayoutRemessa;
    const TCaso casos[] = {
        {c400, T::toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
        {c240, T::toRetornoLiquidado, 42, ""},
        {c400, T::toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {c400, T::toRetornoBaixaRejeitada, 42, "42 - Outros Motivos"},  // Bradesco's, not Unicred's
        {c400, T::toRetornoRegistroRecusado, 44, "44-Agencia cedente nao prevista"},
        {c400, T::toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
        {c400, T::toRetornoInstrucaoRejeitada, 36, "36-Concessão abatimento - Já existe abatimento anterior"},
        {c400, T::toRetornoInstrucaoRejeitada, 94, "94 - Outros Motivos"},
        {c400, T::toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {c400, T::toRetornoBaixadoInstAgencia, 0, "00-Baixado comandada"},
        {c400, T::toRetornoDesagendamentoDebitoAutomatico, 81, "81 - Outros Motivos"},
        {c400, T::toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com Pagamento Vinculado."},
        {c400, T::toRetornoAbatimentoConcedido, 5, "05 - Outros Motivos"},
        {c240, T::toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {c240, T::toRetornoRegistroRecusado, 1, "01 - Código do Banco Inválido"},
        {c240, T::toRetornoRegistroRecusado, 27, "27–Valor de juros inválido"},
        {c240, T::toRetornoRegistroRecusado, 8, "08-Nosso Número Inválido"},
        {c240, T::toRetornoRegistroRecusado, 2, "02 - Outros Motivos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto);
    }
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), "25");
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(T::toRemessaPedidoNegativacao), "01");
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), "18");
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(T::toRemessaPedidoNegativacao), "45");
}

// Both returns through the base readers, with Unicred's codes and motives.
TEST_F(UnicredTest, RSReturnsGiveOccurrencesAndMotives) {
    const std::string nome = "PADARIA SAO JOAO LTDA";
    Ler({Linha(240, {{1, "09100000"}, {18, "211222333000181"}, {73, nome}, {143, "214032025"}, {158, "000042"}}),
         Linha(240, {{1, "09100011T01"}}),
         Linha(240, {{1, "0910001300001T 03"}, {38, "00000123456"}, {46, "0000012345"}, {58, "1NF-1"},
                     {74, "10042025" "000000000015000"}, {106, "SN-1"}, {214, "2700"}}),
         Linha(240, {{1, "0910001300002U 03"}, {18, std::string(120, '0')}, {138, "1104202500000000"}}),
         Linha(240, {{1, "09100015"}}), Linha(240, {{1, "09199999"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Text(), "27\r\n");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Text(), "27–Valor de juros inválido\r\n");
    EXPECT_EQ(recusado.NossoNumero(), "0000012345");
    EXPECT_EQ(recusado.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(boleto.NumeroArquivo, 42);

    const auto detalhe = [](const char* ocorrencia, const char* motivos, const char* nossoNumero) {
        return Linha(400, {{1, "102" "11222333000181"}, {26, "0101" "     0123456" "7"}, {22, "009"},
                           {71, nossoNumero}, {109, ocorrencia}, {111, "110425" "NF-1"}, {147, "100425" "0000000015000"},
                           {254, "0000000015000"}, {319, motivos}});
    };
    Ler({Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000012345" + nome}, {77, "091UNICRED"}, {95, "150325"}}),
         detalhe("06", "  ", "0000012345"), detalhe("27", "77", "0000000003"), detalhe("03", "4448", "0000000008"),
         Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), "00-Titulo pago com dinheiro\r\n");
    EXPECT_EQ(pago.ValorPago, Currency::Parse("150.00"));
    EXPECT_EQ(pago.Carteira(), "009");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).DescricaoMotivoRejeicaoComando.Text(),
              "70-Transferencia para desconto nao permitido para a carteira\r\n");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(2).DescricaoMotivoRejeicaoComando.Text(),
              "44-Agencia cedente nao prevista\r\n48-CEP invalido\r\n");

    // Another company code refuses the file and keeps the titles read before.
    boleto.Cedente().CodigoCedente = "54321";
    EXPECT_EQ(BoletoTeste::Erro([&] {
                  Ler({Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000012345"}, {77, "091"}}),
                       detalhe("06", "  ", "0000012345"), Linha(400, {{1, "9"}})});
              }),
              "Código da Empresa do arquivo inválido");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
}

// The pledge flag by file layout, the complements (letter codes among them), the channels, and a
// command type described by its remittance code only where the layout has one.
TEST_F(UnicredTest, ESCodesComplementsAndChannels) {
    Preparar(TREVuTipoCobranca::cobUnicredES);
    TREVuTitulo& t = Titulo();
    t.CaracTitulo = TREVuCaracTitulo::tcCaucionada;
    EXPECT_EQ(ES().DefineCaucionada(t), "S");
    t.EspecieDoc = "CC";
    EXPECT_EQ(ES().DefineCaucionada(t), "N");
    boleto.Banco().SetLayoutVersaoArquivo(84);
    EXPECT_EQ(ES().DefineCaucionada(t), " ");

    struct TCaso {
        const char* codigo;
        const char* texto;
    };
    const TCaso complementos[] = {
        {"E10", "E10 – Instrução \"Alterar Tipo de Pagamento\" não permitida para o título"},
        {"A5", "A5 - Título Liquidado"},
        {"00", "00 - Sem Complemento a informar"},
        {"0", ""},
        {"99", ""},
        {"C2", ""},
        {"01", "01 - Código do Banco Inválido"},
        {"27", "27 – Valor de juros inválido"},
        {"37", "37 - Código para Protesto Inválido; (Protesto via SGR, não é CRA)"},
        {"101", "101 - Data da apresentação inferior à data de vencimento"},
        {"170", "170 - Dados do Cedente em branco ou inválido"},
    };
    for (const auto& c : complementos) EXPECT_EQ(ES().CodComplementoMovimento(c.codigo), c.texto) << c.codigo;
    EXPECT_EQ(ES().CodigoLiquidacaoDescricao(333), "333 Pix");
    EXPECT_EQ(ES().CodigoLiquidacaoDescricao(999), "");
    EXPECT_EQ(TREVuBancoUnicredES::CodigoMoraJurosToCod(TREVuCodigoJuros::cjTaxaMensal, Currency()), "5");
    EXPECT_EQ(TREVuBancoUnicredES::CodigoMoraJurosToCod(TREVuCodigoJuros::cjValorMensal, Currency::Parse("1")), "3");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 9), "09 – Protestar");
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 7), "XX – Evento Não Mapeado");

    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRemessaProtestoAutomatico), "26-Protesto automático");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRemessaProtestoAutomatico), "02-Instrução Confirmada");
}

// Lot version 944 names the bank "UNICRED" (and writes 044); a beneficiary in "SC" writes ten
// characters of the document right-aligned; credit-bureau days; a title without a fine has P and
// Q only. A title to protest without its days refuses the file.
TEST_F(UnicredTest, ESCnab240Remittance) {
    Preparar(TREVuTipoCobranca::cobUnicredES);
    boleto.Banco().SetLayoutVersaoLote(944);
    boleto.Cedente().UF = "SC";
    TREVuTitulo& a = Titulo();
    a.NumeroDocumento = "ABCDEFGHIJKL";
    a.PercentualMulta = 2;
    a.CodigoMulta = TREVuCodigoMulta::cmValorFixo;
    a.CodigoNegativacao = TREVuCodigoNegativacao::cnNegativarUteis;
    a.SetDiasDeNegativacao(10);
    a.CaracTitulo = TREVuCaracTitulo::tcCaucionada;
    TREVuTitulo& b = Titulo("9", "12346");
    b.ValorMoraJuros = 1.5;
    const auto linhas = Gerar(TREVuLayoutRemessa::c240);
    ASSERT_EQ(linhas.size(), 9u);
    const std::string nome = "PADARIA SAO JOAO LTDA";
    EXPECT_EQ(linhas[0], Linha(240, {{1, "136" "0000" "0"}, {18, "2" "11222333000181"}, {53, "00101" "5" "00000000012345" + nome},
                                     {103, "UNICRED"}, {143, "1" "14032025" "090807" "000007" "085" "00000" "000" "REMESSA-PRODUCAO"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "136" "0001" "1" "R" "01"}, {14, "044"}, {18, "2" "011222333000181"},
                                     {54, "00101" "5" "0000000123456" "7" + nome},
                                     {184, "00000007" "14032025" "00000000" "00"}}));
    EXPECT_EQ(linhas[2], Linha(240, {{1, "1360001300001P 01" "00101" "5" "000000123456" "7" "0" "00000123455"}, {57, "09"},
                                     {63, "     ABCDEFGHIJ" "10042025" "000000000015000"}, {107, "NSN" "10032025" "5"},
                                     {127, z15 + "0" "00000000" + z15}, {181, z15 + "SN-1"}, {221, "510"},
                                     {228, "09" "0000000000"}}));
    EXPECT_EQ(linhas[3].substr(0, 18), "1360001300002Q 011");
    EXPECT_EQ(linhas[4], Linha(240, {{1, "1360001300003R 01"}, {66, "1"}, {75, "000000000000300"}}));
    BoletoTeste::ConferirCampos(linhas[5], {{1, "1360001300004P 01"}, {118, "5"}, {127, z15}, {221, "300"}}, "P2");
    EXPECT_EQ(linhas[7].substr(17, 6), "000007");
    EXPECT_EQ(linhas[8].substr(17, 12), "000001" "000009");
    EXPECT_EQ(a.NumeroDocumento, "ABCDEFGHIJKL");
    EXPECT_EQ(boleto.Banco().BancoClass().Nome(), "UNICRED DO BRASIL");

    boleto.ListadeBoletos().Clear();
    Titulo().CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
    EXPECT_EQ(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto); }), "Informar a propriedade DiasDeProtesto !");
    boleto.ListadeBoletos().Objects(0).CodigoNegativacao = TREVuCodigoNegativacao::cnNegativar;
    EXPECT_EQ(BoletoTeste::Erro([&] { BoletoTeste::Remessa(boleto); }), "Informar a propriedade DiasDeNegativacao !");
}

// Header with the short name under lot version 944 (Nome given back after), a detail with a fixed
// fine, a rebate written only with its command, and no message record.
TEST_F(UnicredTest, ESCnab400Remittance) {
    Preparar(TREVuTipoCobranca::cobUnicredES);
    boleto.Banco().SetLayoutVersaoLote(944);
    TREVuTitulo& a = Titulo();
    a.PercentualMulta = 2.5;
    a.MultaValorFixo = true;
    a.CodigoMulta = TREVuCodigoMulta::cmPercentual;
    a.ValorAbatimento = Currency::Parse("10.00");
    a.DataDesconto = EncodeDate(1999, 12, 31);
    a.Mensagem.Add("Um");
    a.Mensagem.Add("Dois");
    TREVuTitulo& b = Titulo("9", "12346");
    b.OcorrenciaOriginal().Tipo = T::toRemessaConcederAbatimento;
    b.ValorAbatimento = Currency::Parse("10.00");
    b.ValorMoraJuros = 0.5;
    b.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    const auto linhas = Gerar(TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000000000000012345" "PADARIA SAO JOAO LTDA"},
                                     {77, "136" "UNICRED"}, {95, "140325"}, {108, "000" "0000007"}, {395, "000001"}}));
    EXPECT_EQ(boleto.Banco().BancoClass().Nome(), "UNICRED DO BRASIL");
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1" "00101" "5" "000000123456" "7" "0" "009" + z13 + "SN-1"}, {63, "136" "00"},
                          {93, "0" "1" "0000000250" "5" "N" "N" " " "01" "SN-1"},
                          {121, "100425" "0000000015000" "0000000000" "0" "100325" "0" "3" "00" + z13 + "000000" + z13 +
                                    "00000123455" "00" + z13 + "01" "00012345678909" "JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"}, {315, "CENTRO"}, {327, "01234567" "SAO PAULO"}, {355, "SP"},
                          {395, "000002"}}));
    EXPECT_EQ(a.CodigoMulta, TREVuCodigoMulta::cmValorFixo);
    BoletoTeste::ConferirCampos(linhas[2], {{105, "1"}, {109, "04"}, {161, "0000000000050"}, {206, "0000000001000"}},
                                "rebate command");
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));
}

// CNAB 240: the complement "E10" as one motive, the channel and no other expenses, a 19-digit
// nosso número; CNAB 400: the four motive slots, an instruction origin read as a command, and
// another company code refused. The nosso-número width is 10 again after each, also after a
// failure.
TEST_F(UnicredTest, ESReturns) {
    Preparar(TREVuTipoCobranca::cobUnicredES);
    const std::string nome = "PADARIA SAO JOAO LTDA";
    Ler({Linha(240, {{1, "13600000"}, {18, "211222333000181"}, {73, nome}, {143, "214032025"}, {158, "000042"}}),
         Linha(240, {{1, "13600011T01"}}),
         Linha(240, {{1, "1360001300001T 06"}, {39, "0000000000012345123"}, {58, "1"}, {59, "DOC-9"},
                     {74, "10042025" "000000000015000"}, {214, "E10"}}),
         Linha(240, {{1, "1360001300002U 06"}, {18, std::string(60, '0') + "000000000015000" + std::string(15, '0')},
                     {108, "333000000000999"}, {123, std::string(15, '0')}, {138, "1104202512042025"}}),
         Linha(240, {{1, "13600015"}}), Linha(240, {{1, "13699999"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.MotivoRejeicaoComando.Text(), "E10\r\n");
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando.Text(), ES().CodComplementoMovimento("E10") + "\r\n");
    EXPECT_EQ(pago.CodigoLiquidacao, "333");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "333 Pix");
    EXPECT_EQ(pago.ValorOutrasDespesas, Currency());
    EXPECT_EQ(pago.NossoNumero(), "0000000000012345123");
    EXPECT_EQ(Trim(pago.SeuNumero), "DOC-9");
    EXPECT_EQ(Trim(pago.NumeroDocumento), "DOC-9");
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10);

    const auto detalhe = [](const char* ocorrencia, const char* motivos, const char* origem) {
        return Linha(400, {{1, "102" "11222333000181" "0101" "5" "00123456" "7"}, {46, "0000000000001234"},
                           {109, ocorrencia}, {111, "110425" "NF-1"}, {147, "100425" "0000000015000"},
                           {306, "0000000015000"}, {319, motivos}, {327, origem}});
    };
    const auto header = [&](const char* codigo) {
        return Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, nome}, {77, "136"}, {95, "150325" "0000042"}, {108, codigo}});
    };
    Ler({header("00000000012345"), detalhe("03", "00  A5  ", "00"), detalhe("02", "        ", "02"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& rejeitado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(rejeitado.OcorrenciaOriginal().Tipo, T::toRetornoInstrucaoRejeitada);
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando.Text(), "00\r\n00\r\nA5\r\n00\r\n");
    EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando.Text(), "A5 - Título Liquidado\r\n");
    EXPECT_EQ(rejeitado.NossoNumero(), "00000000000001234");
    EXPECT_EQ(rejeitado.ValorRecebido, Currency::Parse("150.00"));
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).OcorrenciaOriginal().Tipo, T::toRemessaBaixar);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10);

    EXPECT_EQ(BoletoTeste::Erro([&] {
                  Ler({header("00000000099999"), detalhe("06", "", "00"), Linha(400, {{1, "9"}})});
              }),
              "Código da Empresa do arquivo inválido");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_NE(BoletoTeste::Erro([&] {
                  Ler({header("00000000012345"), detalhe("06", "", "00"),
                       Linha(400, {{1, "1"}, {109, "06"}, {153, "00000001500XX"}}), Linha(400, {{1, "9"}})});
              }).find("Linha 3"),
              std::string::npos);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 10);
}

TEST_F(UnicredTest, PrintedBoletoBarcodesScanBack) {
    for (const auto tipo : {TREVuTipoCobranca::cobUnicredRS, TREVuTipoCobranca::cobUnicredES}) {
        Preparar(tipo);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        const std::string barras = boleto.Banco().MontarCodigoBarras(t);
        ASSERT_EQ(barras.size(), 44u);
        const std::string nome = tipo == TREVuTipoCobranca::cobUnicredRS ? "UnicredRS" : "UnicredES";
        const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "UnicredTest.PrintedBoletoBarcodesScanBack." + nome, nome);
        EXPECT_NE(lido.find(barras), std::string::npos) << nome << ": " << lido;
    }
}
