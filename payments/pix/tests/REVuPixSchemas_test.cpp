#include "payments/pix/REVuPixSchemas.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"

#include <gtest/gtest.h>

#include <string>

TEST(PixSchemas, AmountsGoWithAPointAndTwoDecimals) {
    struct {
        Currency valor;
        const char* texto;
    } casos[] = {
        {Currency::Parse("10,5"), "10.50"},
        {Currency::Parse("0,01"), "0.01"},
        {Currency::Parse("1234567,8"), "1234567.80"},
        {Currency::Parse("2,005"), "2.00"},  // half to even
        {Currency::Parse("2,015"), "2.02"},
        {Currency(), "0.00"},
    };
    for (const auto& c : casos) EXPECT_EQ(ValorPixToStr(c.valor), c.texto) << c.valor;
}

TEST(PixSchemas, ChargeRequestCarriesTheDebtorItWasGiven) {
    struct {
        const char* caso;
        const char* nome;
        const char* cpf;
        const char* cnpj;
        bool temDevedor;
    } casos[] = {
        {"CPF", "Maria", "12345678909", "", true},
        {"CNPJ", "Loja \"A\"\r\nB", "", "12345678000195", true},
        {"name without document", "Maria", "", "", true},
        {"nobody", "", "", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TREVuPixCobSolicitada cob;
        cob.chave = "pix@loja.com.br";
        cob.calendario.expiracao = 3600;
        cob.devedor = {c.nome, c.cpf, c.cnpj};
        cob.valor.original = Currency::Parse("10,5");
        // Read back by a JSON reader: quotes and line breaks of a name cannot leave their string.
        const TREVuJsonValor j = TREVuJsonValor::Ler(cob.AsJSON());
        EXPECT_EQ(j["chave"].AsTexto(), "pix@loja.com.br");
        EXPECT_EQ(j["calendario"]["expiracao"].AsInteiro(), 3600);
        EXPECT_EQ(j["valor"]["original"].AsTexto(), "10.50");
        EXPECT_EQ(j["valor"]["modalidadeAlteracao"].AsInteiro(-1), 0);
        EXPECT_EQ(!j["devedor"].IsNull(), c.temDevedor);
        EXPECT_EQ(j["devedor"]["nome"].AsTexto(), c.nome);
        EXPECT_EQ(j["devedor"]["cpf"].IsNull(), std::string(c.cpf).empty());
        EXPECT_EQ(j["devedor"]["cnpj"].IsNull(), std::string(c.cnpj).empty());
        EXPECT_EQ(j["devedor"]["cpf"].AsTexto() + j["devedor"]["cnpj"].AsTexto(), std::string(c.cpf) + c.cnpj);
    }
}

TEST(PixSchemas, RefundLeavesTheNatureToTheProviderUnlessChosen) {
    TREVuPixDevolucaoSolicitada d;
    d.valor = Currency::Parse("3,2");
    d.descricao = "Devolução Pix via estabelecimento";
    TREVuJsonValor j = TREVuJsonValor::Ler(d.AsJSON());
    EXPECT_EQ(j["valor"].AsTexto(), "3.20");
    EXPECT_TRUE(j["natureza"].IsNull());
    EXPECT_EQ(j["descricao"].AsTexto(), "Devolução Pix via estabelecimento");
    d.natureza = TREVuPIXNaturezaDevolucao::ndRETIRADA;
    j = TREVuJsonValor::Ler(d.AsJSON());
    EXPECT_EQ(j["natureza"].AsTexto(), "RETIRADA");
}
