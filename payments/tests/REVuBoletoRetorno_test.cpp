#include "payments/boleto/REVuBoletoRetorno.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoletoRetorno, HeaderAgencyAndAccountIgnoreEmptyValues) {
    struct {
        const char* inicial;
        const char* novo;
        const char* esperado;
    } casos[] = {{"1234", "", "1234"}, {"1234", "5678", "5678"}, {"", "", ""}, {"", "1", "1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " <- " + c.novo);
        TREVuBoletoHeader direto;
        direto.SetAgencia(c.inicial);
        direto.SetContaCorrente(c.inicial);
        direto.SetAgencia(c.novo);
        direto.SetContaCorrente(c.novo);
        EXPECT_EQ(direto.Agencia(), c.esperado);
        EXPECT_EQ(direto.ContaCorrente(), c.esperado);

        TREVuBoletoHeader destino, origem;
        destino.SetAgencia(c.inicial);
        destino.SetContaCorrente(c.inicial);
        origem.SetAgencia(c.novo);
        origem.SetContaCorrente(c.novo);
        origem.Usuario = "u";
        origem.Operacao = TOperacao::tpBaixa;
        destino.Assign(origem);
        EXPECT_EQ(destino.Agencia(), c.esperado);
        EXPECT_EQ(destino.ContaCorrente(), c.esperado);
        EXPECT_EQ(destino.Usuario, "u");
        EXPECT_EQ(destino.Operacao, TOperacao::tpBaixa);
    }
}

TEST(BoletoRetorno, AssignAppendsRejectionsAndCopiesTheTitle) {
    TREVuBoletoRetornoWS destino, origem;
    EXPECT_EQ(destino.ListaRejeicao().Count(), 0);
    EXPECT_EQ(destino.HTTPResultCode, 0);
    EXPECT_FALSE(destino.indicadorContinuidade);

    for (const char* campo : {"d1", "d2"}) destino.CriarRejeicaoLista().Campo = campo;
    for (const char* campo : {"o1", "o2", "o3"}) {
        TREVuBoletoRejeicao& r = origem.CriarRejeicaoLista();
        r.Campo = campo;
        r.Mensagem = std::string("msg ") + campo;
    }
    origem.CodRetorno = "400";
    origem.HTTPResultCode = 422;
    origem.indicadorContinuidade = true;
    origem.proximoIndice = 7;
    origem.DadosRet.Excecao = "falha";
    origem.DadosRet.IDBoleto.LinhaDig = "0019...";
    origem.DadosRet.TituloRet.NossoNumero = "123";
    origem.DadosRet.TituloRet.ValorDocumento = Currency::Parse("10.50");
    origem.DadosRet.TituloRet.Sacado.NomeSacado = "Ana";
    origem.DadosRet.TituloRet.Mensagem.Add("linha nova");
    destino.DadosRet.TituloRet.Mensagem.Add("linha velha 1");
    destino.DadosRet.TituloRet.Mensagem.Add("linha velha 2");

    destino.Assign(origem);
    ASSERT_EQ(destino.ListaRejeicao().Count(), 5);
    const char* ordem[] = {"d1", "d2", "o1", "o2", "o3"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(destino.ListaRejeicao().Objects(i).Campo, ordem[i]);
    EXPECT_EQ(destino.ListaRejeicao().Objects(4).Mensagem, "msg o3");
    EXPECT_EQ(origem.ListaRejeicao().Count(), 3);
    EXPECT_EQ(destino.CodRetorno, "400");
    EXPECT_EQ(destino.HTTPResultCode, 422);
    EXPECT_TRUE(destino.indicadorContinuidade);
    EXPECT_EQ(destino.proximoIndice, 7);
    EXPECT_EQ(destino.DadosRet.Excecao, "falha");
    EXPECT_EQ(destino.DadosRet.IDBoleto.LinhaDig, "0019...");
    EXPECT_EQ(destino.DadosRet.TituloRet.NossoNumero, "123");
    EXPECT_EQ(destino.DadosRet.TituloRet.ValorDocumento, Currency::Parse("10.5"));
    EXPECT_EQ(destino.DadosRet.TituloRet.Sacado.NomeSacado, "Ana");
    ASSERT_EQ(destino.DadosRet.TituloRet.Mensagem.Count(), 1);
    EXPECT_EQ(destino.DadosRet.TituloRet.Mensagem[0], "linha nova");

    // The copy is independent of its source.
    origem.ListaRejeicao().Objects(0).Campo = "mudou";
    EXPECT_EQ(destino.ListaRejeicao().Objects(2).Campo, "o1");
}
