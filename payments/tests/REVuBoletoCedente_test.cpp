#include "payments/boleto/REVuBoletoCedente.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include <gtest/gtest.h>

#include <string>

TEST(Cedente, CNPJCPFIsValidatedAndStoredFormatted) {
    struct {
        TREVuPessoa tipo;
        const char* entrada;
        const char* guardado;  // nullptr: refused
        const char* mensagem;
    } casos[] = {
        {TREVuPessoa::pJuridica, "123.456.789-09", "123.456.789-09", ""},  // 11 characters: a CPF
        {TREVuPessoa::pFisica, "12345678909", "123.456.789-09", ""},
        {TREVuPessoa::pJuridica, "11.222.333/0001-81", "11.222.333/0001-81", ""},
        {TREVuPessoa::pJuridica, "11222333000181", "11.222.333/0001-81", ""},
        {TREVuPessoa::pJuridica, "12.ABC.345/01DE-35", "12.ABC.345/01DE-35", ""},  // letters and digits
        {TREVuPessoa::pJuridica, "12abc34501de35", "12.ABC.345/01DE-35", ""},
        {TREVuPessoa::pFisica, "00011222333000181", nullptr, "CPF inválido."},  // a CPF: its last 11
        {TREVuPessoa::pJuridica, "11.222.333/0001-82", nullptr, "CNPJ inválido."},
        {TREVuPessoa::pFisica, "123.456.789-00", nullptr, "CPF inválido."},
        {TREVuPessoa::pFisica, "111.111.111-11", nullptr, "CPF inválido !"},
        {TREVuPessoa::pJuridica, "00000000000000", nullptr, "CNPJ inválido."},
        {TREVuPessoa::pJuridica, " ./- ", "", ""},  // nothing left: stored empty, not validated
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        TREVuBoleto boleto;
        TREVuCedente& cedente = boleto.Cedente();
        cedente.TipoInscricao = c.tipo;
        cedente.SetCNPJCPF("123.456.789-09");
        if (c.guardado) {
            cedente.SetCNPJCPF(c.entrada);
            EXPECT_EQ(cedente.CNPJCPF(), c.guardado);
            continue;
        }
        try {
            cedente.SetCNPJCPF(c.entrada);
            ADD_FAILURE() << "accepted";
        } catch (const EREVuBoleto& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        EXPECT_EQ(cedente.CNPJCPF(), "123.456.789-09");
    }
}

TEST(Cedente, AgencyAndAccountAreFilledToTheBankWidths) {
    struct {
        bool conta;
        const char* entrada;
        const char* guardado;
    } casos[] = {
        {true, "1234", "0000001234"}, {true, " 77 ", "0000000077"}, {true, "1234-5", "1234-5"},
        {true, "0", "0"},             {true, "12345678901", "12345678901"},  // beyond 32 bits: as given
        {true, "", ""},               {false, "123456", "1234"},       {false, "12", "0012"},
        {false, "0012-X", "0012-X"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        TREVuBoleto boleto;  // the base layout: agency 4, account 10
        TREVuCedente& cedente = boleto.Cedente();
        if (c.conta) {
            cedente.SetConta(c.entrada);
            EXPECT_EQ(cedente.Conta(), c.guardado);
        } else {
            cedente.SetAgencia(c.entrada);
            EXPECT_EQ(cedente.Agencia(), c.guardado);
        }
    }
}

TEST(Cedente, DefaultsAndPayer) {
    TREVuBoleto boleto;
    const TREVuCedente& cedente = boleto.Cedente();
    EXPECT_EQ(&cedente.REVuBoleto(), &boleto);
    EXPECT_EQ(cedente.ResponEmissao, TREVuResponEmissao::tbCliEmite);
    EXPECT_EQ(cedente.IdentDistribuicao, TREVuIdentDistribuicao::tbClienteDistribui);
    EXPECT_EQ(cedente.CaracTitulo, TREVuCaracTitulo::tcSimples);
    EXPECT_EQ(cedente.TipoInscricao, TREVuPessoa::pJuridica);
    EXPECT_EQ(static_cast<int>(cedente.TipoDocumento), 1);
    EXPECT_EQ(cedente.PIX().TipoChavePIX, TREVuPIXTipoChave::tchNenhuma);

    TREVuSacado sacado;
    sacado.SetAvalista("Maria Garante");
    EXPECT_EQ(sacado.SacadoAvalista.NomeAvalista, "Maria Garante");
    sacado.SacadoAvalista.NomeAvalista = "José";
    EXPECT_EQ(sacado.Avalista(), "José");
    EXPECT_EQ(sacado.Pessoa, TREVuPessoa::pFisica);
}
