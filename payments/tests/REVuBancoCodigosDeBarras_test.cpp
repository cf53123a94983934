// Barcodes, digitable lines and printed fields of the Sofisa-through-Itaú, Bradesco-correspondent,
// Cora and Asaas layouts, against values worked out from each bank's rules, and the PDF each one
// prints read back by a barcode reader.

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace banco_codigos_de_barras_teste {

namespace {

struct TBeneficiario {
    const char* documento;
    const char* agencia;
    const char* agenciaDigito;
    const char* conta;
    const char* contaDigito;
};

// A bank of the table with the beneficiary and the title fields its barcode depends on.
struct TBancoCaso {
    const char* nome;
    TREVuTipoCobranca tipo;
    TBeneficiario cedente;
    const char* carteira;
    const char* nossoNumero;
    const char* nossoNumeroImpresso;
    const char* codigoCedenteImpresso;
};

const TBancoCaso kBancos[] = {
    {"SofisaItau", TREVuTipoCobranca::cobBancoSofisaItau, {"11.222.333/0001-81", "0057", "", "72192", "4"}, "109",
     "98712345", "109/98712345-8", "0057/72192-4"},
    {"Athena", TREVuTipoCobranca::cobBancoAthenaBradesco, {"11.222.333/0001-81", "1234", "5", "98765", "4"}, "09",
     "2", "09/00000000002-P", "1234-5/0098765-4"},
    {"QITech", TREVuTipoCobranca::cobBancoQITechSCD, {"11.222.333/0001-81", "1234", "5", "98765", "4"}, "09", "2",
     "09/00000000002-P", "1234-5/0098765-4"},
    {"UY3", TREVuTipoCobranca::cobBancoUY3, {"11.222.333/0001-81", "1234", "5", "98765", "4"}, "09", "2",
     "09/00000000002-P", "1234-5/0098765-4"},
    {"BocomBBM", TREVuTipoCobranca::cobBancoBocomBBM, {"11.222.333/0001-81", "1234", "5", "98765", "4"}, "09", "2",
     "09/00000000002-P", "1234-5/0098765-4"},
    {"Cora", TREVuTipoCobranca::cobBancoCora, {"11.222.333/0001-81", "0001", "1", "12345", "6"}, "1", "12345",
     "112223330000012345", "0001"},
    {"CoraCPF", TREVuTipoCobranca::cobBancoCora, {"123.456.789-09", "0001", "1", "12345", "6"}, "01", "12345",
     "123456780000012345", "0001"},
    {"Asaas", TREVuTipoCobranca::cobBancoAsaas, {"11.222.333/0001-81", "0001", "", "12345", "6"}, "9", "123",
     "000000123", "0001 / 12345-6"},
};

const TBancoCaso& Banco(const std::string& nome) {
    for (const auto& b : kBancos)
        if (nome == b.nome) return b;
    throw std::runtime_error("no bank " + nome);
}

void Preparar(TREVuBoleto& boleto, const TBancoCaso& b) {
    TREVuCedente& c = BoletoTeste::PrepararBoleto(
        boleto, b.tipo, {b.cedente.agencia, b.cedente.agenciaDigito, b.cedente.conta, b.cedente.contaDigito});
    c.TipoInscricao = std::string(b.cedente.documento).size() == 14 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    c.SetCNPJCPF(b.cedente.documento);
}

TREVuTitulo& Titulo(TREVuBoleto& boleto, const TBancoCaso& b, TDateTime vencimento, const char* valor) {
    return BoletoTeste::NovoTitulo(
        boleto, {.carteira = b.carteira, .nossoNumero = b.nossoNumero, .valor = valor, .vencimento = vencimento});
}

}  // namespace

// The extreme factors (9999 on 2025-02-21, 1000 again the next day) and amounts (one cent, the
// largest ten-digit amount); QI SCD and UY3 print their own numbers on Bradesco's free field, and
// QI SCD, UY3 and Asaas land on the remainder whose general digit is 1.
TEST(CodigosDeBarrasTest, BarcodeAndDigitableLineOfEachLayout) {
    struct TCaso {
        const char* banco;
        int dia;  // of February 2025
        const char* valor;
        const char* barras;
        const char* linha;
    };
    const TCaso casos[] = {
        {"SofisaItau", 21, "0.01", "34193999900000000011099871234580057721924000",
         "34191.09982 71234.580059 77219.240007 3 99990000000001"},
        {"SofisaItau", 22, "99999999.99", "34194100099999999991099871234580057721924000",
         "34191.09982 71234.580059 77219.240007 4 10009999999999"},
        {"Athena", 21, "0.01", "23795999900000000011234090000000000200987650",
         "23791.23405 90000.000001 02009.876505 5 99990000000001"},
        {"Athena", 22, "99999999.99", "23796100099999999991234090000000000200987650",
         "23791.23405 90000.000001 02009.876505 6 10009999999999"},
        {"QITech", 21, "0.01", "32991999900000000011234090000000000200987650",
         "32991.23400 90000.000001 02009.876505 1 99990000000001"},
        {"QITech", 22, "99999999.99", "32991100099999999991234090000000000200987650",
         "32991.23400 90000.000001 02009.876505 1 10009999999999"},
        {"UY3", 21, "0.01", "45792999900000000011234090000000000200987650",
         "45791.23409 90000.000001 02009.876505 2 99990000000001"},
        {"UY3", 22, "99999999.99", "45793100099999999991234090000000000200987650",
         "45791.23409 90000.000001 02009.876505 3 10009999999999"},
        {"BocomBBM", 21, "0.01", "23795999900000000011234090000000000200987650",
         "23791.23405 90000.000001 02009.876505 5 99990000000001"},
        {"BocomBBM", 22, "99999999.99", "23796100099999999991234090000000000200987650",
         "23791.23405 90000.000001 02009.876505 6 10009999999999"},
        {"Cora", 21, "0.01", "40396999900000000010000011222333000001234501",
         "40390.00007 11222.333004 00012.345013 6 99990000000001"},
        {"Cora", 22, "99999999.99", "40397100099999999990000011222333000001234501",
         "40390.00007 11222.333004 00012.345013 7 10009999999999"},
        {"CoraCPF", 21, "0.01", "40397999900000000010000012345678000001234501",
         "40390.00007 12345.678002 00012.345013 7 99990000000001"},
        {"Asaas", 21, "0.01", "46191999900000000011110000000000000000012309",
         "46191.11000 00000.000000 00000.123091 1 99990000000001"},
        {"Asaas", 22, "99999999.99", "46191100099999999991110000000000000000012309",
         "46191.11000 00000.000000 00000.123091 1 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + std::to_string(c.dia) + " " + c.valor);
        TREVuBoleto boleto;
        const TBancoCaso& b = Banco(c.banco);
        Preparar(boleto, b);
        TREVuTitulo& t = Titulo(boleto, b, EncodeDate(2025, 2, c.dia), c.valor);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, c.barras, c.linha, b.nossoNumeroImpresso,
                                            b.codigoCedenteImpresso);
    }
}

// Cora and Asaas put the nosso número and carteira in fixed places of the free field: a short one
// is zero-filled, one that does not fit (or is no number) makes no barcode rather than a barcode
// of other than 44 digits.
TEST(CodigosDeBarrasTest, CoraAndAsaasFillOrRefuseTheirFreeFieldParts) {
    struct TCaso {
        const char* banco;
        const char* carteira;
        const char* nossoNumero;
        const char* campoLivre;  // nullptr: refused
    };
    const TCaso casos[] = {
        {"Cora", "", "12345", "0000011222333000001234500"},
        {"Cora", "SR", "12345", nullptr},
        {"Asaas", "", "1", "1110000000000000000000100"},
        {"Asaas", "SR", "1", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " carteira \"" + c.carteira + "\"");
        TREVuBoleto boleto;
        const TBancoCaso& b = Banco(c.banco);
        Preparar(boleto, b);
        TREVuTitulo& t = Titulo(boleto, b, EncodeDate(2025, 2, 21), "10");
        t.SetCarteira(c.carteira);
        t.SetNossoNumero(c.nossoNumero);
        if (c.campoLivre) {
            EXPECT_EQ(boleto.Banco().BancoClass().DefineCampoLivreCodigoBarras(t), c.campoLivre);
            EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).size(), 44u);
        } else {
            EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EREVuBoleto);
        }
    }
    // A beneficiary without a document has no CNPJ root for Cora's barcode.
    TREVuBoleto boleto;
    Preparar(boleto, Banco("Cora"));
    boleto.Cedente().SetCNPJCPF("");
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(Titulo(boleto, Banco("Cora"), EncodeDate(2025, 2, 21), "10")),
                 EREVuBoleto);
}

// Each layout's boleto printed by the standard template carries a barcode that a reader decodes
// to the layout's 44 digits.
TEST(CodigosDeBarrasTest, EachLayoutPrintsABarcodeThatScansBack) {
    for (const char* nome : {"SofisaItau", "Athena", "QITech", "UY3", "BocomBBM", "Cora", "Asaas"}) {
        SCOPED_TRACE(nome);
        TREVuBoleto boleto;
        const TBancoCaso& b = Banco(nome);
        Preparar(boleto, b);
        TREVuTitulo& t = Titulo(boleto, b, EncodeDate(2025, 3, 31), "150.75");
        const std::string simbolos = BoletoTeste::BarrasDoPDF(boleto, std::string("CodigosDeBarrasTest.") + nome, nome);
        const std::string barras = boleto.Banco().MontarCodigoBarras(t);
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_NE(simbolos.find(barras), std::string::npos) << simbolos;
    }
}

}  // namespace banco_codigos_de_barras_teste
