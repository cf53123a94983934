// Banco do Nordeste: barcodes and printed fields, code tables, the CNAB 400 remittance and return.

#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

const BoletoTeste::TConta kConta{"1234", "0", "0012345", "6"};

std::string Z(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

void Preparar(TREVuBoleto& boleto) {
    BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBancoDoNordeste, kConta);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
}

void Ler(TREVuBoleto& boleto, const std::vector<std::string>& linhas) {
    std::istringstream texto(BoletoTeste::Retorno(linhas));
    boleto.LerRetorno(&texto);
}

const std::string kHeaderRetorno =
    Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "1234"}, {33, "0012345"}, {40, "6"}, {47, "PADARIA SAO JOAO LTDA"},
                {77, "004"}, {95, "140325"}, {109, "00042"}, {120, "150325"}});

}  // namespace

// Carteira I is operation 51, 03 stays 03 and 1 (stored 01) is 21, in the barcode and on the
// boleto; the amount and the factor fill their fields to the last digit.
TEST(NordesteTest, BarcodesOfTheCarteiras) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        TDateTime vencimento;
        const char* valor;
        const char* barras;
        const char* linha;
        const char* campoNossoNumero;
        const char* operacao;
    };
    const TCaso casos[] = {
        {"I", "1234567", EncodeDate(2025, 4, 10), "150.75", "00494104700000150751234001234561234567951000",
         "00491.23409 01234.561239 45679.510003 4 10470000015075", "1234567-9", "51"},
        {"03", "6", EncodeDate(2025, 2, 21), "99999999.99", "00495999999999999991234001234560000006003000",
         "00491.23409 01234.560009 00060.030004 5 99999999999999", "0000006-0", "03"},
        {"1", "123", TDateTime(), "0.00", "00499000000000000001234001234560000123621000",
         "00491.23409 01234.560009 01236.210009 9 00000000000000", "0000123-6", "21"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        TREVuBoleto boleto;
        Preparar(boleto);
        TREVuTitulo& t =
            BoletoTeste::NovoTitulo(boleto, {c.carteira, c.nossoNumero, c.valor, "NF-1", "SN-1", c.vencimento});
        EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), c.operacao);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, c.barras, c.linha, c.campoNossoNumero, "1234 / 0012345-6");
    }
}

TEST(NordesteTest, CodeTables) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuBancoClass& b = boleto.Banco().BancoClass();
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoProtestado), "02-Entrada Confirmada");
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(T::toRetornoRegistroRecusado), "51-Entrada Rejeitada");
    EXPECT_EQ(b.CodOcorrenciaToTipo(3), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), T::toRemessaRegistrar);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(18), T::toRemessaCancelarInstrucaoProtestoBaixa);
    struct TMotivo {
        T tipo;
        int codigo;
        const char* texto;
    };
    const TMotivo motivos[] = {
        {T::toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {T::toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {T::toRetornoBaixaRejeitada, 70, "70 - Outros Motivos"},
        {T::toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {T::toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {T::toRetornoOcorrenciasDoSacado, 78, "78-Sacado alega que faturamento e indevido"},
        {T::toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {T::toRetornoDebitoTarifas, 9, "09 - Outros Motivos"},
        {T::toRetornoRegistroRecusado, 8, "Nosso numero invalido"},
        {T::toRetornoRegistroConfirmado, 3, "03 - Outros Motivos"},
    };
    for (const auto& m : motivos)
        EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), m.texto) << m.codigo;
    EXPECT_EQ(TREVuBancoNordeste::MotivoRejeicaoColuna(279), "");
    EXPECT_EQ(TREVuBancoNordeste::MotivoRejeicaoColuna(296), "17-Falta Valor do Título.");
    EXPECT_EQ(TREVuBancoNordeste::MotivoRejeicaoColuna(356), "77-Dias vencidos superior ao prazo de devolução.");
}

// One title: header, detail and trailer, against the field tables; the record as the layout
// writes it keeps its accented letters, the file has plain letters.
TEST(NordesteTest, Cnab400Remittance) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"I", "1234567", "200.00"});
    t.MultaValorFixo = true;
    t.PercentualMulta = 10.0;  // 10.00 of 200.00: 5 %
    t.Sacado().Logradouro = "rua das acácias";
    t.Mensagem.Add("Não receber após o vencimento");

    TStringList registros;
    boleto.Banco().BancoClass().GerarRegistroTransacao400(t, registros);
    EXPECT_EQ(Copy(registros[0], 275, 18), "RUA DAS ACáCIAS 10");

    const auto linhas = LinhasCRLF(BoletoTeste::Remessa(boleto, 9));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "1234000012345"}, {40, "6"},
                                     {47, "PADARIA SAO JOAO LTDA"}, {77, "004B. DO NORDESTE"}, {95, "140325"},
                                     {395, "000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1"}, {18, "1234000012345605"}, {38, "SN-1"}, {63, "12345679" + Z(29)},
                          {108, "401NF-1"}, {121, "1004250000000020000" + Z(7)}, {148, "01N1003250000" + Z(13 + 6 + 39)},
                          {219, "0100012345678909JOSE CONCEICAO"}, {275, "RUA DAS ACACIAS 10"}, {327, "01234567SAO PAULO"},
                          {350, "SPNAO RECEBER APOS O VENCIMENTO"}, {392, "990000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "9"}, {395, "000003"}}));

    // Protest days fill two digits: none is 99, and 100 or more has no room.
    struct TDias {
        int dias;
        const char* campo;
    };
    for (const TDias d : {TDias{0, "99"}, TDias{5, "05"}, TDias{99, "99"}, TDias{100, nullptr}}) {
        SCOPED_TRACE(d.dias);
        t.SetDiasDeProtesto(d.dias);
        if (d.campo) {
            EXPECT_EQ(LinhasCRLF(BoletoTeste::Remessa(boleto))[1].substr(391, 2), d.campo);
        } else {
            EXPECT_NE(Erro([&] { BoletoTeste::Remessa(boleto); }).find("Dias de protesto"), std::string::npos);
        }
    }
    t.SetDiasDeProtesto(0);
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(Erro([&] { BoletoTeste::Remessa(boleto); }), "CNAB 240 não implementado.");
}

// Flags by column: "1" in column 296 is motive 17 under 02, but the credit date under 06.
TEST(NordesteTest, Cnab400Return) {
    TREVuBoleto boleto;
    Preparar(boleto);
    const std::string primeiro = "1" + std::string("14") + "11222333000181";
    Ler(boleto, {kHeaderRetorno,
                 Linha(400, {{1, primeiro}, {38, "SN-1"}, {63, "1234567"}, {108, "I02130325NF-1"}, {147, "100425"},
                             {153, "0000000015075"}, {280, "1"}, {296, "1"}}),
                 Linha(400, {{1, primeiro}, {38, "SN-2"}, {63, "0000006"}, {108, "106140325NF-2"}, {147, "100425"},
                             {153, "0000000015075"}, {254, "0000000015075"}, {296, "140325"}}),
                 Linha(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 15));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& a = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(a.OcorrenciaOriginal().Tipo, T::toRetornoRegistroConfirmado);
    EXPECT_EQ(a.NossoNumero(), "1234567");
    EXPECT_EQ(a.Carteira(), "I");
    ASSERT_EQ(a.DescricaoMotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "01-Falta valor do IOC.");
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[1], "17-Falta Valor do Título.");
    EXPECT_EQ(a.DataCredito, TDateTime());
    TREVuTitulo& b = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(b.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(b.Carteira(), "01");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(b.DataCredito, EncodeDate(2025, 3, 14));
    EXPECT_EQ(b.ValorRecebido, Currency::Parse("150.75"));
    EXPECT_EQ(b.DataOcorrencia, EncodeDate(2025, 3, 14));
}

// A file of another bank, a single line, a beneficiary of another agency or a letter in an
// occurrence stop the reading; the titles read before stay.
TEST(NordesteTest, Cnab400ReturnRefused) {
    TREVuBoleto outro;
    Preparar(outro);
    outro.NomeArqRetorno = "ret.txt ";
    TStringList linhas;
    std::string header = kHeaderRetorno;
    header.replace(76, 3, "237");
    linhas.Add(header);
    EXPECT_EQ(Erro([&] { outro.Banco().BancoClass().LerRetorno400(linhas); }),
              "ret.txt não é um arquivo de retorno do Banco do Nordeste");

    const std::string detalhe = Linha(400, {{1, "11411222333000181"}, {63, "1234567"}, {108, "I02"}});
    std::string letra = detalhe;
    letra.replace(108, 2, "0X");
    std::string agencia = kHeaderRetorno;
    agencia.replace(26, 4, "4321");
    struct TCaso {
        std::vector<std::string> linhas;
        const char* erro;
    };
    const TCaso casos[] = {
        {{kHeaderRetorno}, "Linha 1: "},
        {{kHeaderRetorno, letra, Linha(400, {{1, "9"}})}, "Linha 2: "},
        {{agencia, detalhe, Linha(400, {{1, "9"}})}, "Agencia: 4321"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        TREVuBoleto boleto;
        Preparar(boleto);
        BoletoTeste::NovoTitulo(boleto, {"I", "1"}).SeuNumero = "ANTES";
        EXPECT_NE(Erro([&] { Ler(boleto, c.linhas); }).find(c.erro), std::string::npos);
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(boleto.ListadeBoletos().Objects(0).SeuNumero, "ANTES");
    }
}

TEST(NordesteTest, PrintedBarcodeScansBack) {
    TREVuBoleto boleto;
    Preparar(boleto);
    TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {"I", "1234567"});
    const std::string simbolos = BoletoTeste::BarrasDoPDF(boleto, "NordesteTest.PrintedBarcodeScansBack", "Nordeste");
    EXPECT_NE(simbolos.find(boleto.Banco().MontarCodigoBarras(t)), std::string::npos) << simbolos;
}
