#include "payments/boleto/REVuBoletoConversao.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every value of an enumeration goes to its text and back, also in lower case.
template <class E>
void IdaEVolta(int quantos, std::string (*paraTexto)(E), E (*deTexto)(bool&, std::string_view)) {
    for (int i = 0; i < quantos; ++i) {
        const E valor = static_cast<E>(i);
        const std::string texto = paraTexto(valor);
        SCOPED_TRACE(texto);
        ASSERT_FALSE(texto.empty()) << i;
        bool ok = false;
        EXPECT_EQ(deTexto(ok, texto), valor);
        EXPECT_TRUE(ok);
        ok = false;
        EXPECT_EQ(deTexto(ok, LowerCase(texto)), valor);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(deTexto(ok, "NAO_EXISTE"), static_cast<E>(0));
    EXPECT_FALSE(ok);
}

// Element widths of a digit string, written here from the Interleaved 2 of 5 patterns.
std::string Barras(const std::string& digitos) {
    static const char* padroes[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                    "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    std::string saida = "<";
    for (std::size_t i = 0; i + 1 < digitos.size(); i += 2)
        for (int j = 0; j < 5; ++j) {
            const char barra = padroes[digitos[i] - '0'][j];
            const bool espacoLargo = padroes[digitos[i + 1] - '0'][j] == 'w';
            saida += espacoLargo ? static_cast<char>(barra - 'a' + 'A') : barra;
        }
    return saida + ">";
}

}  // namespace

TEST(BoletoConversao, EnumerationTextsRoundTrip) {
    IdaEVolta<TOperacao>(10, OperacaoWSToTexto, TextoToOperacaoWS);
    IdaEVolta<TREVuCodigoJuros>(5, CodigoJurosToTexto, TextoToCodigoJuros);
    IdaEVolta<TREVuCodigoNegativacao>(8, CodigoNegativacaoToTexto, TextoToCodigoNegativacao);
    IdaEVolta<TTipo_Pagamento>(4, TipoPagamentoToTexto, TextoToTipoPagamento);
    IdaEVolta<TREVuAceiteTitulo>(2, AceiteTituloToTexto, TextoToAceiteTitulo);
}

TEST(BoletoConversao, TextsOfTheServices) {
    struct {
        std::string texto;
        std::string esperado;
    } casos[] = {
        {OperacaoWSToTexto(TOperacao::tpTicket), "GERA_TICKET"},
        {OperacaoWSToTexto(TOperacao::tpConsultaDetalhe), "CONSULTA_BOLETO_DETALHE"},
        {OperacaoWSToTexto(TOperacao::tpCancelar), "CANCELAR_BOLETO"},
        {CodigoJurosToTexto(TREVuCodigoJuros::cjValorDia), "VALOR_POR_DIA"},
        {CodigoNegativacaoToTexto(TREVuCodigoNegativacao::cnNaoProtestar), "DEVOLVER"},
        {TipoPagamentoToTexto(TTipo_Pagamento::tpSomente_Valor_Minimo), "SOMENTE_VALOR_MINIMO"},
        {AceiteTituloToTexto(TREVuAceiteTitulo::atNao), "N"},
        {MetodoHTTPToTexto(TMetodoHTTP::htPATCH), "PATCH"},
        {MetodoHTTPToTexto(TMetodoHTTP::htDELETE), "DELETE"},
        {TipoAmbienteWSToTexto(TTipoAmbienteWS::tawsProducao), "Produção"},
        {TipoAmbienteWSToTexto(TTipoAmbienteWS::tawsHomologacao), "Homologação"},
        {TipoAmbienteWSToTexto(TTipoAmbienteWS::tawsSandBox), "SandBox"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.texto, c.esperado);
    bool ok = false;
    EXPECT_EQ(TextoToOperacaoWS(ok, "gera_ticket"), TOperacao::tpTicket);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoToCodigoNegativacao(ok, "DEVOLVER"), TREVuCodigoNegativacao::cnNaoProtestar);
    EXPECT_EQ(TextoToOperacaoWS(ok, " INCLUI_BOLETO"), TOperacao::tpInclui);
    EXPECT_FALSE(ok);
}

TEST(BoletoConversao, BarWidthsToDigits) {
    struct {
        std::string barras;
        std::string digitos;
    } casos[] = {
        {"<nnWWnNnwwN>", "0001"},
        {"nnWWnabcd", "00"},  // a tail of fewer than five is ignored
        {"nWnWn", "99"},
        {"", ""},
        {Barras("00193373700000001000500940144816060680935031"), "00193373700000001000500940144816060680935031"},
    };
    for (const auto& c : casos) EXPECT_EQ(ConverterBarrasITF25ParaDigitos(c.barras), c.digitos) << c.barras;
    for (int par = 0; par < 100; ++par) {
        const std::string d = PadLeft(std::to_string(par), 2, '0');
        EXPECT_EQ(ConverterBarrasITF25ParaDigitos(Barras(d)), d);
    }

    struct {
        const char* barras;
        const char* mensagem;
    } erros[] = {
        {"nnwwn", "Bloco inválido encontrado: \"nnwwn\" na posição 1"},  // case matters
        {"<nnWWnwwwww>", "Bloco inválido encontrado: \"wwwww\" na posição 2"},
    };
    for (const auto& e : erros) {
        try {
            ConverterBarrasITF25ParaDigitos(e.barras);
            ADD_FAILURE() << "accepted " << e.barras;
        } catch (const EREVuBoleto& ex) {
            EXPECT_EQ(ex.Message(), e.mensagem);
        }
    }
}
