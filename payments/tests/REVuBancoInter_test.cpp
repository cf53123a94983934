#include "payments/boleto/bancos/REVuBancoInter.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class InterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoInter, {"0001", "9", "123456789", "0"});
        c.CodigoCedente = "1234567";
    }
    TREVuTitulo& Titulo(const std::string& carteira = "110", const std::string& nossoNumero = "123",
                        const std::string& valor = "150.75", const std::string& n = "1") {
        return BoletoTeste::NovoTitulo(boleto, {carteira, nossoNumero, valor, "NF-" + n, "SN-" + n});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

}  // namespace

// Carteira 110 ("123" stored in ten digits, digit 6 over branch, carteira and number) and 112
// (eleven digits, no digit), factors 9999 and 1000, one cent and the largest amount; a number the
// bank has not given yet makes no barcode.
TEST_F(InterTest, DigitBarcodesAndPrintedFields) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        const char* guardado;
        int dia;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"110", "123", "0000000123", 21, "0.01", "07796999900000000010001110123456700000001236",
         "07790.00116 10123.456708 00000.012369 6 99990000000001", "00019/110/0000000123-6"},
        {"112", "4567", "00000004567", 22, "99999999.99", "07795100099999999990001112123456700000004567",
         "07790.00116 12123.456704 00000.045674 5 10009999999999", "00019/112/0000000456-7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(t.NossoNumero(), c.guardado);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(Titulo("110", "123")), "6");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo()), "00019/123456789");
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagavel em qualquer banco até o vencimento.");
    EXPECT_EQ(BoletoTeste::Erro([&] { Titulo("110", "12345678901"); }), "Tamanho Máximo do Nosso Número é: 10");
    TREVuTitulo& semNumero = Titulo("112", "");
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().MontarCodigoBarras(semNumero); }),
              "Banco INTER Nosso Número não Informado");
}

// Header, two titles (the first with its e-mail and guarantor record), trailer: five lines, the
// trailer counting the three between header and trailer. Carteira 112 writes eleven zeros and
// leaves the title's own number.
TEST_F(InterTest, Cnab400RemittanceWithEmailAndGuarantorRecord) {
    TREVuTitulo& t1 = Titulo();
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2025, 4, 11);
    t1.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal;
    t1.ValorMoraJuros = 1.5;
    t1.DataMoraJuros = EncodeDate(2025, 4, 11);
    t1.TipoDesconto = TREVuTipoDesconto::tdValorFixoAteDataInformada;
    t1.ValorDesconto = Currency::Parse("5.00");
    t1.DataDesconto = EncodeDate(2025, 4, 5);
    t1.DataLimitePagto = EncodeDate(2025, 5, 10);
    t1.Mensagem.Add("Pagar até");
    t1.Mensagem.Add("o vencimento");
    t1.Sacado().Email = "jose@exemplo.com.br";
    BoletoTeste::PreencherAvalistaCuritiba(t1);
    TREVuTitulo& t2 = Titulo("112", "4567", "200.00", "2");
    t2.PercentualMulta = 5.5;
    t2.MultaValorFixo = true;
    t2.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    t2.ValorMoraJuros = 0.15;
    t2.DataLimitePagto = EncodeDate(2025, 5, 25);

    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, "077" "INTER"},
                                     {95, "140325"}, {111, "0000007"}, {395, "000001"}}));
    const std::string pagador = "01" "00012345678909" "JOSE CONCEICAO";
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1"}, {21, "110" "0001" "1234567890" "SN-1"},
                          {66, "2" + z13 + "0200" "110425" "00000001236"}, {109, "01" "NF-1"},
                          {121, "100425" "0000000015075" "30"}, {148, "01" "N"},
                          {160, "2" + z13 + "0150" "110425" "1" "0000000000500" "0000" "050425" + z13 + pagador},
                          {277, "RUA DAS FLORES 10 CENTRO SAO PAULO SP"}, {317, "01234567" "PAGAR ATE O VENCIMENTO"},
                          {395, "000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "3" "JOSE@EXEMPLO.COM.BR"}, {62, "02" "11444777000161"},
                                     {78, std::string(47, ' ') + "AVALISTA LTDA" "AV BRASIL 500"}, {198, "JARDIM"},
                                     {243, "80000000" "CURITIBA"}, {281, "PR"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "1"}, {21, "112" "0001" "1234567890" "SN-2"},
                                     {66, "1" "0000000000550" "0000" "000000" "00000000000"}, {109, "01" "NF-2"},
                                     {121, "100425" "0000000020000" "00"}, {148, "01" "N"},
                                     {160, "1" "0000000000015" "0000" "000000" "0" + z13 + "0000" "000000" + z13 + pagador},
                                     {277, "RUA DAS FLORES 10 CENTRO SAO PAULO SP"}, {317, "01234567"}, {395, "000004"}}));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9" "000003"}, {395, "000005"}}));
    EXPECT_EQ(t2.NossoNumero(), "00000004567");
}

// Days for payment after the due date (30 or 60 only), the e-mail or guarantor alone in the type 3
// record, and the refusals: an instruction other than a registration, CNAB 240 both ways.
TEST_F(InterTest, Cnab400DetailRulesAndRefusals) {
    struct TDias {
        int dias;
        const char* campo;
    };
    for (const TDias d : {TDias{30, "30"}, TDias{45, "00"}, TDias{60, "60"}, TDias{90, "00"}, TDias{-1, "00"}}) {
        SCOPED_TRACE(d.dias);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.DataLimitePagto = EncodeDate(2025, 4, 10) + d.dias;
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], {{140, d.campo}}, "detail");
    }

    boleto.ListadeBoletos().Clear();
    Titulo().Sacado().Email = "a@b.com";
    TREVuTitulo& avalista = Titulo("110", "124", "10.00", "2");
    avalista.Sacado().SacadoAvalista.CNPJCPF = "123.456.789-09";
    avalista.Sacado().SacadoAvalista.NomeAvalista = "Maria";
    Titulo("110", "125", "10.00", "3");
    auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    ASSERT_EQ(linhas.size(), 7u);
    EXPECT_EQ(linhas[2], Linha(400, {{1, "3" "A@B.COM"}, {395, "000003"}}));
    EXPECT_EQ(linhas[4].substr(0, 63), "3" + std::string(60, ' ') + "01");
    EXPECT_EQ(linhas[4].substr(63, 74), "00012345678909" + std::string(55, ' ') + "MARIA");
    EXPECT_EQ(linhas[5][0], '1');
    EXPECT_EQ(linhas[6], Linha(400, {{1, "9" "000005"}, {395, "000007"}}));

    avalista.OcorrenciaOriginal().Tipo = T::toRemessaBaixar;
    std::ostringstream saida;
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.GerarRemessaStream(7, saida); }),
              "Instrução não permitida para o layout deste banco: Remessa Baixar (título NF-2)");
    EXPECT_TRUE(saida.str().empty());
    avalista.OcorrenciaOriginal().Tipo = T::toRemessaRegistrar;
    BoletoTeste::ConferirCNAB240Recusado(boleto, "Não permitido para o layout deste banco.");
}

// The name is the file number in seven digits, whatever other files the folder holds; a number of
// eight digits names no file.
TEST_F(InterTest, RemittanceFileNameIsTheFileNumber) {
    const std::string pasta = BoletoTeste::SaidaVazia("InterTest.RemittanceFileNameIsTheFileNumber");
    boleto.DirArqRemessa = pasta;
    boleto.NomeArqRemessa = "outro.rem";
    Titulo();
    WriteFileBytes(pasta + "/CI400_001_0000011.rem", "x");
    EXPECT_EQ(boleto.GerarRemessa(12), pasta + "/CI400_001_0000012.rem");
    EXPECT_EQ(boleto.NomeArqRemessa, "CI400_001_0000012.rem");
    const auto linhas = BoletoTeste::LinhasCRLF(ReadFileBytes(pasta + "/CI400_001_0000012.rem"));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].substr(110, 7), "0000012");
    EXPECT_NE(BoletoTeste::Erro([&] { boleto.GerarRemessa(10000000); }).find("Número do arquivo de remessa"),
              std::string::npos);
}

// A refused entry with the bank's 140-character text, a paid title, carteira 112; complete numbers
// keep their check digit; the beneficiary is taken once; another bank's file is refused.
TEST_F(InterTest, Cnab400Return) {
    const std::string header =
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, "077INTER"}, {95, "150325"}});
    const auto detalhe = [](const char* agencia, const char* carteira, const char* nosso, const char* ocorrencia,
                            const std::string& texto) {
        return Linha(400, {{1, "1"}, {24, std::string(agencia) + "1234567890" "SN-1"}, {71, nosso},
                           {87, std::string(carteira) + ocorrencia + "120325" "NF-1"}, {119, "100425" "0000000015075"},
                           {160, "0000000015000" "130325"}, {182, "JOSE CONCEICAO"}, {227, "00012345678909"},
                           {241, texto}});
    };
    const std::string texto = "CEP INVALIDO" + std::string(120, ' ') + "FIM TEXT";
    BoletoTeste::LerRetorno(boleto, {header, detalhe("0001", "110", "00000001236", "03", texto),
                                     detalhe("0001", "110", "00000001236", "06", ""),
                                     detalhe("0001", "112", "00000004567", "07", ""), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], texto);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(recusado.NossoNumero(), "0000000123");
    EXPECT_EQ(recusado.Carteira(), "110");
    EXPECT_EQ(recusado.EspecieDoc, "DM");
    EXPECT_EQ(recusado.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(recusado.DataOcorrencia, EncodeDate(2025, 3, 12));
    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.00"));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(pago.Sacado().NomeSacado, "JOSE CONCEICAO" + std::string(26, ' '));
    EXPECT_EQ(pago.Sacado().CNPJCPF, "00012345678909");
    EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando.Count() == 0);
    TREVuTitulo& baixado = boleto.ListadeBoletos().Objects(2);
    EXPECT_EQ(baixado.OcorrenciaOriginal().Tipo, T::toRetornoBaixaSimples);
    EXPECT_EQ(baixado.NossoNumero(), "00000004567");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));

    boleto.LerNossoNumeroCompleto = true;
    boleto.LeCedenteRetorno = true;
    BoletoTeste::LerRetorno(boleto, {header, detalhe("0002", "110", "00000001236", "02", ""),
                                     detalhe("0003", "110", "00000001247", "02", ""), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "00000001236");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).NossoNumero(), "00000001247");
    EXPECT_EQ(boleto.Cedente().Agencia(), "0002");
    EXPECT_EQ(boleto.Cedente().Conta(), "123456789");
    EXPECT_EQ(boleto.Cedente().ContaDigito, "0");
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO LTDA");

    boleto.NomeArqRetorno = "inter.ret ";
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, "218"}}));
    outro.Add(Linha(400, {{1, "9"}}));
    EXPECT_EQ(BoletoTeste::Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }),
              "inter.ret não é um arquivo de retorno do INTER");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

// The occurrence and motive tables the bank shares with BS2 and Vortx.
TEST_F(InterTest, OccurrenceAndMotiveTables) {
    TREVuBanco& b = boleto.Banco();
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoLiquidadoParcialmente), "07-Baixa Simples");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoBaixaPorProtesto), "");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoBaixaPorProtesto), "32");
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoBaixaAutomatica), "02");
    EXPECT_EQ(b.CodOcorrenciaToTipo(5), T::toTipoOcorrenciaNenhum);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(47), T::toRemessaCedenteSolicitaDispensaJuros);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoRegistroRecusado, 14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
        {T::toRetornoEntradaRejeitadaCarne, 99,
         "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
        {T::toRetornoAlegacaoDoSacado, 1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
        {T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
        {T::toRetornoChequeDevolvido, 12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
        {T::toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
        {T::toRetornoLiquidado, 5, "05 - Outros Motivos"},
        {T::toRetornoRegistroRecusado, 6, "06 - Outros Motivos"},
        // A longer code stays whole: cut to "12" it would name another motive.
        {T::toRetornoAlegacaoDoSacado, 1234, "1234 - Outros Motivos"},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.codigo);
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto);
    }
}

TEST_F(InterTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "InterTest.PrintedBoletoBarcodeScansBack", "Inter");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
