// Barcodes, digitable lines and printed fields of Santander, HSBC (CSB and CNR) and Citibank,
// against values worked out from each bank's rules, and the PDF each one prints read back by a
// barcode reader.

#include "payments/tests/BoletoTestImpressao.h"
#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// One bank product: the beneficiary and title fields its barcode depends on.
struct TProduto {
    const char* nome;
    TREVuTipoCobranca tipo;
    TREVuLayoutRemessa layout;
    const char* versaoDF;
    const char* agencia;
    const char* agenciaDigito;
    const char* conta;
    const char* contaDigito;
    const char* codigoCedente;
    const char* carteira;
    const char* nossoNumero;
    const char* nossoNumeroImpresso;
    const char* codigoCedenteImpresso;
};

const TProduto kProdutos[] = {
    {"Santander400", TREVuTipoCobranca::cobSantander, TREVuLayoutRemessa::c400, "1.2", "0001", "9", "13000452", "3",
     "1234567", "101", "123456789012", "123456789012 1", "0001-9/1234567"},
    {"Santander240", TREVuTipoCobranca::cobSantander, TREVuLayoutRemessa::c240, "1.2", "0001", "9", "13000452", "3",
     "1234567", "101", "123456789012", "123456789012 3", "0001-9/1234567"},
    {"SantanderV1", TREVuTipoCobranca::cobSantander, TREVuLayoutRemessa::c400, "V1", "0001", "9", "13000452", "3",
     "1234567", "101", "123456789012", "123456789012", "0001-9/1234567"},
    {"HSBCCSB", TREVuTipoCobranca::cobHSBC, TREVuLayoutRemessa::c400, "1.2", "0123", "0", "45678", "09", "1234567", "CSB",
     "123", "12345001237", "1234567"},
    {"HSBCCNR", TREVuTipoCobranca::cobHSBC, TREVuLayoutRemessa::c400, "1.2", "0123", "0", "45678", "09", "1234567", "CNR",
     "12345", nullptr, "0123-1234567"},
    {"CitiBank", TREVuTipoCobranca::cobCitiBank, TREVuLayoutRemessa::c240, "1.2", "01234", "", "1234567890", "1",
     "987654321", "100", "00000012345", "00000012345-5", "01234/001234567890-1"},
};

const TProduto& Produto(const std::string& nome) {
    for (const auto& p : kProdutos)
        if (nome == p.nome) return p;
    throw std::runtime_error("no product " + nome);
}

TREVuTitulo& Preparar(TREVuBoleto& boleto, const TProduto& p, TDateTime vencimento, const char* valor) {
    boleto.LayoutRemessa = p.layout;
    boleto.Configuracoes.WebService.VersaoDF = p.versaoDF;
    TREVuCedente& c =
        BoletoTeste::PrepararBoleto(boleto, p.tipo, {p.agencia, p.agenciaDigito, p.conta, p.contaDigito});
    c.CodigoCedente = p.codigoCedente;
    c.Convenio = "12345";
    c.Modalidade = "101";
    return BoletoTeste::NovoTitulo(
        boleto, {.carteira = p.carteira, .nossoNumero = p.nossoNumero, .valor = valor, .vencimento = vencimento});
}

}  // namespace

// Factors 9999 (2025-02-21) and 1000 again (2025-02-22), amounts of one cent and the largest
// ten-digit amount; Santander's digit over 7 digits (CNAB 400) or 12 (CNAB 240) or none ("V1"),
// HSBC's CNR digits changing with the due date, Citibank's account digits from the second.
TEST(BarrasSantanderHSBCCitiTest, BarcodeAndDigitableLineOfEachProduct) {
    struct TCaso {
        const char* produto;
        int dia;  // of February 2025
        const char* valor;
        const char* barras;
        const char* linha;
        const char* nossoNumeroImpresso;  // null: the product's
    };
    const TCaso casos[] = {
        {"Santander400", 21, "0.01", "03391999900000000019123456712345678901210101",
         "03399.12347 56712.345679 89012.101013 1 99990000000001"},
        {"Santander400", 22, "99999999.99", "03391100099999999999123456712345678901210101",
         "03399.12347 56712.345679 89012.101013 1 10009999999999"},
        {"Santander240", 21, "0.01", "03399999900000000019123456712345678901230101",
         "03399.12347 56712.345679 89012.301019 9 99990000000001"},
        {"Santander240", 22, "99999999.99", "03391100099999999999123456712345678901230101",
         "03399.12347 56712.345679 89012.301019 1 10009999999999"},
        {"SantanderV1", 21, "0.01", "03396999900000000019123456701234567890120101",
         "03399.12347 56701.234561 78901.201018 6 99990000000001"},
        {"SantanderV1", 22, "99999999.99", "03397100099999999999123456701234567890120101",
         "03399.12347 56701.234561 78901.201018 7 10009999999999"},
        {"HSBCCSB", 21, "0.01", "39996999900000000011234500123701234567809001",
         "39991.23452 00123.701237 45678.090015 6 99990000000001"},
        {"HSBCCSB", 22, "99999999.99", "39997100099999999991234500123701234567809001",
         "39991.23452 00123.701237 45678.090015 7 10009999999999"},
        {"HSBCCNR", 21, "0.01", "39995999900000000011234567000000001234505252",
         "39991.23452 67000.000009 12345.052521 5 99990000000001", "0000000012345-546"},
        {"HSBCCNR", 22, "99999999.99", "39992100099999999991234567000000001234505352",
         "39991.23452 67000.000009 12345.053529 2 10009999999999", "0000000012345-540"},
        {"CitiBank", 21, "0.01", "74598999900000000013100234567890000000123455",
         "74593.10020 34567.890008 00001.234558 8 99990000000001"},
        {"CitiBank", 22, "99999999.99", "74599100099999999993100234567890000000123455",
         "74593.10020 34567.890008 00001.234558 9 10009999999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.produto) + " " + std::to_string(c.dia) + " " + c.valor);
        TREVuBoleto boleto;
        const TProduto& p = Produto(c.produto);
        TREVuTitulo& t = Preparar(boleto, p, EncodeDate(2025, 2, c.dia), c.valor);
        BoletoTeste::ConferirCodigoDeBarras(boleto, t, c.barras, c.linha,
                                            c.nossoNumeroImpresso ? c.nossoNumeroImpresso : p.nossoNumeroImpresso,
                                            p.codigoCedenteImpresso);
    }
}

// Each product's boleto printed by the standard template carries a barcode that a reader decodes
// to the layout's 44 digits.
TEST(BarrasSantanderHSBCCitiTest, EachProductPrintsABarcodeThatScansBack) {
    for (const char* nome : {"Santander400", "SantanderV1", "HSBCCSB", "HSBCCNR", "CitiBank"}) {
        SCOPED_TRACE(nome);
        TREVuBoleto boleto;
        TREVuTitulo& t = Preparar(boleto, Produto(nome), EncodeDate(2025, 3, 31), "150.75");
        const std::string simbolos =
            BoletoTeste::BarrasDoPDF(boleto, std::string("BarrasSantanderHSBCCitiTest.") + nome, nome);
        const std::string barras = boleto.Banco().MontarCodigoBarras(t);
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_NE(simbolos.find(barras), std::string::npos) << simbolos;
    }
}
