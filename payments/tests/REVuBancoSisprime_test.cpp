#include "payments/boleto/bancos/REVuBancoSisprime.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestRetornos.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using T = TREVuTipoOcorrencia;

class SisprimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoSisprime, {"1234", "5", "1234567", "8"});
        c.CodigoCedente = "12345";
        c.Convenio = "98765";
    }
    TREVuTitulo& Titulo(const std::string& nossoNumero = "2", const std::string& n = "1") {
        return BoletoTeste::NovoTitulo(boleto, {"09", nossoNumero, "150.00", "NF-" + n, "SN-" + n});
    }

    TREVuBoleto boleto;
};

using BoletoTeste::z13;

// The return header of Sisprime's tests: the beneficiary's convênio, file 42 of 2025-03-15,
// credit on 2025-03-17.
std::string Header(const char* convenio = "00000000000000098765") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, convenio}, {47, "PADARIA SAO JOAO LTDA"}, {77, "084"},
                       {95, "150325"}, {109, "00042"}, {380, "170325"}});
}

// A return detail of the beneficiary's account with occurrence `ocorrencia`, protest answer
// `resposta` at 295 and the reason pairs `motivos` from 319.
std::string Detalhe(const char* ocorrencia, const char* motivos = "", const char* resposta = " ",
                    const char* vencimento = "100425") {
    return Linha(400, {{1, "102" "11222333000181"}, {22, "009" " 1234" "1234567" "8" "SN-1"}, {71, "00000000002"},
                       {109, std::string(ocorrencia) + "120325" "NF-1"}, {147, std::string(vencimento) + "0000000015000"},
                       {176, "0000000000250" "0000000000100"}, {254, "0000000014990"}, {295, resposta},
                       {296, "130325"}, {319, motivos}});
}

}  // namespace

// Both collection types make the same layout.
TEST_F(SisprimeTest, BothCollectionTypesMakeTheLayout) {
    for (const auto tipo : {TREVuTipoCobranca::cobUniprimeNortePR, TREVuTipoCobranca::cobBancoSisprime}) {
        boleto.Banco().SetTipoCobranca(tipo);
        EXPECT_NE(dynamic_cast<TREVuBancoSisprime*>(&boleto.Banco().BancoClass()), nullptr);
        EXPECT_EQ(boleto.Banco().Numero(), 84);
        EXPECT_EQ(boleto.Banco().Nome(), "SISPRIME");
    }
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do SISPRIME");
}

// Remainder 0 ("0") and 1 ("P") of the digit over carteira and nosso número, factors 9999 and
// 1000, one cent and the largest amount; the printed fields.
TEST_F(SisprimeTest, DigitBarcodesAndPrintedFields) {
    BoletoTeste::ConferirBarrasDosTitulos(boleto, [&](const std::string& n) -> TREVuTitulo& { return Titulo(n); }, {
        {"7", 21, "0.01", "08496999900000000011234090000000000712345670",
         "08491.23401 90000.000001 07123.456704 6 99990000000001", "09/00000000007-0"},
        {"2", 22, "99999999.99", "08496100099999999991234090000000000212345670",
         "08491.23401 90000.000001 02123.456705 6 10009999999999", "09/00000000002-P"},
    });
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo()), "1234-5/1234567-8");
}

// Header, a title with a one-line message (type 2 record), a title without (no record, the next
// sequence follows), trailer; the protest of 5 days writes "0105", none "0300".
TEST_F(SisprimeTest, Cnab400RemittanceWithMessageRecord) {
    TREVuTitulo& t1 = Titulo();
    t1.PercentualMulta = 2.5;
    t1.SetDiasDeProtesto(5);
    t1.Mensagem.Add("Pagar até o vencimento");
    Titulo("7", "2");
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    // The file as written, for a person to look at.
    WriteFileBytes(BoletoTeste::SaidaVazia("SisprimeTest.Cnab400RemittanceWithMessageRecord") + "/sisprime.rem",
                   BoletoTeste::Remessa(boleto));
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01" "COBRANCA"}, {27, "00000000000000012345"},
                                     {47, "PADARIA SAO JOAO LTDA"}, {77, "084" "SISPRIME"}, {95, "140325"},
                                     {109, "MX" "0000007"}, {395, "000001"}}));
    const auto detalhe = [](const char* multa, const char* nossoNumero, const char* n, const char* instrucao,
                            const char* sequencia) {
        return Linha(400, {{1, "1"}, {21, "0" "009" "01234" "1234567" "8" "SN-" + std::string(n)},
                           {63, "084" + std::string(multa) + nossoNumero}, {93, "2"},
                           {109, "01" "NF-" + std::string(n)},
                           {121, "100425" "0000000015000"}, {148, "01" "N" "100325" + std::string(instrucao) + z13 +
                                                                          "000000" + z13},
                           {206, z13 + "01" "00012345678909" "JOSE CONCEICAO"}, {275, "RUA DAS FLORES 10"},
                           {327, "01234567" "CENTRO"}, {355, "SAO PAULO"}, {393, "SP" + std::string(sequencia)}});
    };
    EXPECT_EQ(linhas[1], detalhe("2" "0250", "00000000002" "P", "1", "0105", "000002"));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "2" "PAGAR ATE O VENCIMENTO"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], detalhe("0" "0000", "00000000007" "0", "2", "0300", "000004"));
    EXPECT_EQ(linhas[4], Linha(400, {{1, "9"}, {395, "000005"}}));
}

// The instruction and its days: protest in calendar or working days, negativação, the bank's
// own codes; 5 and 55 days are taken, 4 and 60 refused and nothing is written.
TEST_F(SisprimeTest, ProtestAndNegativacaoDays) {
    struct TCaso {
        const char* instrucao1;
        int diasProtesto;
        bool uteis;
        TDateTime protesto;
        TDateTime negativacao;
        const char* campo;  // "" when the remittance is refused
    };
    const TDateTime vence = EncodeDate(2025, 4, 10);  // a Thursday
    const TCaso casos[] = {
        {"", 5, false, {}, {}, "0105"},
        {"", 55, false, {}, {}, "0155"},
        {"", 60, false, {}, {}, ""},
        {"", 4, false, {}, {}, ""},
        {"", 0, true, EncodeDate(2025, 4, 17), {}, "0205"},  // Friday to Thursday: 5 working days
        {"", 0, true, EncodeDate(2025, 4, 21), {}, "0207"},  // the weekend does not count
        {"", 0, false, {}, vence + 10, "0710"},
        {"", 0, false, {}, vence + 56, ""},
        {"1", 0, false, vence + 30, {}, "0130"},
        {"5", 0, false, {}, {}, "0000"},
        {"99", 0, false, {}, {}, "9900"},
        {"", 0, false, {}, {}, "0300"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.instrucao1) + "/" + std::to_string(c.diasProtesto) + "/" + c.campo);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.Instrucao1 = c.instrucao1;
        if (c.uteis) t.SetTipoDiasProtesto(TREVuTipoDiasIntrucao::diUteis);
        if (c.diasProtesto) t.SetDiasDeProtesto(c.diasProtesto);
        if (c.protesto.Value() != 0) t.SetDataProtesto(c.protesto);
        if (c.negativacao.Value() != 0) t.SetDataNegativacao(c.negativacao);
        if (*c.campo == 0) {
            std::ostringstream saida;
            EXPECT_EQ(Erro([&] { boleto.GerarRemessaStream(7, saida); }),
                      "O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias");
            EXPECT_TRUE(saida.str().empty());
            continue;
        }
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], {{157, c.campo}}, "detail");
    }
}

// Species, fine, discount date, payer kind, who numbers the title, and fields that would not fit.
TEST_F(SisprimeTest, Cnab400DetailRules) {
    struct TCaso {
        const char* especie;
        TREVuPessoa pessoa;
        TDateTime desconto;
        std::vector<BoletoTeste::TCampo> campos;
    };
    const TCaso casos[] = {
        {"Outros", TREVuPessoa::pFisica, EncodeDate(1999, 12, 31), {{148, "99"}, {174, "000000"}}},
        {"XYZ", TREVuPessoa::pOutras, EncodeDate(2025, 4, 1), {{148, "XY"}, {174, "010425"}, {219, "99" "00012345678909"}}},
        {"A", TREVuPessoa::pJuridica, {}, {{148, "A " "N"}, {174, "000000"}, {219, "02"}}},
        {" DM ", TREVuPessoa::pFisica, {}, {{148, "01"}}},
        {"dm", TREVuPessoa::pFisica, {}, {{148, "DM"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.EspecieDoc = c.especie;
        t.Sacado().Pessoa = c.pessoa;
        t.DataDesconto = c.desconto;
        t.ValorDesconto = Currency::Parse("1.00");
        const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
        ASSERT_EQ(linhas.size(), 3u);
        BoletoTeste::ConferirCampos(linhas[1], c.campos, "detail");
    }

    // The bank numbers the title: zeros and digit "0".
    boleto.ListadeBoletos().Clear();
    boleto.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoEmite;
    Titulo("");
    auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    BoletoTeste::ConferirCampos(linhas[1], {{71, "00000000000" "0"}}, "detail");

    // An account digit of two characters would shift the record: refused, nothing written.
    boleto.Cedente().ContaDigito = "10";
    std::ostringstream saida;
    EXPECT_NE(Erro([&] { boleto.GerarRemessaStream(7, saida); }).find("Dígito da conta"), std::string::npos);
    EXPECT_TRUE(saida.str().empty());
}

// Occurrences and reasons: 19 answers "A - Aceito", 02 records "00" with its text, 03 records
// "00" as "Sem Motivo" and the next pair; a line of another kind is skipped; a blank due date
// leaves the title's.
TEST_F(SisprimeTest, Cnab400Return) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("19", "", "A"), Detalhe("02", "00"), Detalhe("03", "0024"),
                                     Linha(400, {{1, "5" "OUTRO REGISTRO"}}), Detalhe("06", "00", " ", "000000"),
                                     Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    struct TEsperado {
        T tipo;
        const char* motivos;
        const char* descricoes;
    };
    const TEsperado esperados[] = {
        {T::toRetornoRecebimentoInstrucaoProtestar, "A\r\n", "A - Aceito\r\n"},
        {T::toRetornoRegistroConfirmado, "00\r\n", "00-Ocorrencia aceita\r\n"},
        {T::toRetornoRegistroRecusado, "00\r\n24\r\n", "Sem Motivo\r\nData de emissao invalida\r\n"},
        {T::toRetornoLiquidado, "00\r\n", "00-Titulo pago com dinheiro\r\n"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(t.OcorrenciaOriginal().Tipo, esperados[i].tipo);
        EXPECT_EQ(t.MotivoRejeicaoComando.Text(), esperados[i].motivos);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Text(), esperados[i].descricoes);
    }
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.Carteira(), "09");
    EXPECT_EQ(t.NossoNumero(), "00000000002");
    EXPECT_EQ(t.SeuNumero, "SN-1" + std::string(21, ' '));
    EXPECT_EQ(t.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 3, 12));
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.00"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(t.ValorOutrasDespesas, Currency::Parse("1.00"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("149.90"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 13));
    EXPECT_EQ(boleto.ListadeBoletos().Objects(3).Vencimento().Value(), 0);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 17));
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoProtestar),
              "19-Confirmação Recebimento Instrução de Protesto");

    // Header and trailer only: no title, the file's data still read.
    BoletoTeste::LerRetorno(boleto, {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000098765"}, {77, "084"},
                                                 {95, "160325"}, {109, "00043"}, {380, "180325"}}),
                                     Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.NumeroArquivo, 43);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 16));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 18));
}

// Refusals that leave the former titles: another convênio, another bank, a non-numeric
// occurrence or reason (naming the line), a document the beneficiary refuses.
TEST_F(SisprimeTest, Cnab400ReturnRefusals) {
    BoletoTeste::LerRetorno(boleto, {Header(), Detalhe("02", "00"), Linha(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    BoletoTeste::ConferirRetornosRecusados(boleto, {
        {{Header("00000000000000012345"), Detalhe("02"), Linha(400, {{1, "9"}})}, "Código da Empresa do arquivo inválido"},
        {{Header(), Detalhe("0X"), Linha(400, {{1, "9"}})}, "Linha 2: código da ocorrência"},
        {{Header(), Detalhe("02", "00"), Detalhe("03", "0A"), Linha(400, {{1, "9"}})}, "Linha 3: motivo da ocorrência"},
    });

    // Under LeCedenteRetorno a document the beneficiary refuses stops the reading.
    boleto.LeCedenteRetorno = true;
    std::string invalido = Detalhe("02");
    invalido.replace(3, 14, "11222333000199");
    EXPECT_NE(Erro([&] { BoletoTeste::LerRetorno(boleto, {Header(), invalido, Linha(400, {{1, "9"}})}); })
                  .find("Beneficiário do arquivo de retorno recusado"),
              std::string::npos);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "12345");
    // A valid one is taken with the account.
    BoletoTeste::LerRetorno(boleto, {Header("00000000000000011111"), Detalhe("02"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "00000000000000011111");
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO LTDA");
    EXPECT_EQ(boleto.Cedente().Conta(), "1234567");
    EXPECT_EQ(boleto.Cedente().AgenciaDigito, "0");

    BoletoTeste::ConferirRetornoDeOutroBanco(boleto, "099", "r.ret ", "r.ret não é um arquivo de retorno do SISPRIME");
}

// The motive table by type; the command table read back differs from the one written.
TEST_F(SisprimeTest, OccurrenceAndMotiveTables) {
    TREVuBanco& b = boleto.Banco();
    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {T::toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {T::toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {T::toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
        {T::toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {T::toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {T::toRetornoRegistroConfirmado, 27, "27-Valor/taxa de juros de mora inválido"},
        {T::toRetornoRegistroConfirmado, 2, "02 - Outros Motivos"},
        {T::toRetornoLiquidado, 99, "99 - Outros Motivos"},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.codigo);
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto);
    }
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(22), T::toRemessaTransfCessaoCreditoIDProd10);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(20), T::toRemessaRegistrar);
    EXPECT_EQ(b.TipoOcorrenciaToCod(T::toRetornoChequeDevolvido), "02");
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
    // The command written for a transfer of credit is a registration.
    TREVuTitulo& t = Titulo();
    t.OcorrenciaOriginal().Tipo = T::toRemessaTransfCessaoCreditoIDProd10;
    const auto linhas = BoletoTeste::RemessaCNAB(boleto, TREVuLayoutRemessa::c400);
    BoletoTeste::ConferirCampos(linhas[1], {{109, "01"}}, "detail");
}

// CNAB 240: the remittance is refused and nothing written; a return is read by the base reader
// with the bank's CNAB 240 occurrences.
TEST_F(SisprimeTest, Cnab240IsTheBases) {
    Titulo();
    BoletoTeste::ConferirRemessa240DaBase(boleto);
    BoletoTeste::LerRetorno(boleto, BoletoTeste::Retorno240("084", "04", "00000000002"));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).OcorrenciaOriginal().Tipo, T::toRetornoTransferenciaCarteiraEntrada);
    EXPECT_EQ(boleto.Banco().TipoOcorrenciaToDescricao(T::toRetornoTransferenciaCarteiraEntrada),
              "04-Transferência de Carteira/Entrada");
}

TEST_F(SisprimeTest, PrintedBoletoBarcodeScansBack) {
    TREVuTitulo& t = Titulo();
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(barras.size(), 44u);
    const std::string lido = BoletoTeste::BarrasDoPDF(boleto, "SisprimeTest.PrintedBoletoBarcodeScansBack", "Sisprime");
    EXPECT_NE(lido.find(barras), std::string::npos) << lido;
}
