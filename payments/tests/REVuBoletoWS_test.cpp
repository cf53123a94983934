#include "payments/boleto/REVuBoletoWS.h"

#include "payments/boleto/REVuBoleto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An engine that fails with a given bank reply, or succeeds when told so.
class TBoletoWSFalso : public TBoletoWS {
public:
    TBoletoWSFalso(bool falhar, TRetornoEnvioClass retorno, bool comRetorno)
        : m_falhar(falhar), m_retorno(std::move(retorno)), m_comRetorno(comRetorno) {}
    bool Enviar() override {
        if (m_falhar) throw EREVuBoleto("tempo esgotado");
        return true;
    }
    bool NovoTokenAutenticacao(std::string& AToken, TDateTime&) override {
        AToken = "token";
        return true;
    }
    const TRetornoEnvioClass* RetornoBanco() const override { return m_comRetorno ? &m_retorno : nullptr; }

private:
    bool m_falhar;
    TRetornoEnvioClass m_retorno;
    bool m_comRetorno;
};

void Preencher(TREVuBoleto& boleto) {
    boleto.Cedente().Nome = "Empresa";
    boleto.Cedente().SetAgencia("1");
    boleto.Cedente().AgenciaDigito = "0";
    boleto.Cedente().SetConta("2");
    boleto.Cedente().ContaDigito = "3";
}

}  // namespace

TEST(BoletoWS, FailuresOfTheEngineBecomeBoletoErrors) {
    struct {
        const char* caso;
        bool falhar, comRetorno;
        int codigo;
        const char* msg;
        const char* esperado;
    } casos[] = {
        {"no reply", true, false, 0, "", "Erro: tempo esgotado"},
        {"empty reply", true, true, 0, "  ", "Erro: tempo esgotado"},
        {"bank code", true, true, 400, "Título já registrado", "Erro: 400\r\nTítulo já registrado\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRetornoEnvioClass retorno;
        retorno.CodRetorno = c.codigo;
        retorno.Msg = c.msg;
        const auto anterior = RegistrarBoletoWS([&](TREVuBoleto&) {
            return std::unique_ptr<TBoletoWS>(std::make_unique<TBoletoWSFalso>(c.falhar, retorno, c.comRetorno));
        });
        TREVuBoleto boleto;
        Preencher(boleto);
        boleto.CriarTituloNaLista();
        try {
            boleto.Enviar();
            ADD_FAILURE() << "no failure";
        } catch (const EREVuBoleto& e) {
            EXPECT_EQ(e.Message(), c.esperado);
        }
        RegistrarBoletoWS(anterior);
    }
}

TEST(BoletoWS, EntryPoints) {
    TREVuBoleto boleto;
    Preencher(boleto);
    EXPECT_THROW(boleto.Enviar(), EREVuBoleto);  // no titles outside a query
    boleto.Configuracoes.WebService.Operacao = TOperacao::tpConsulta;
    EXPECT_THROW(boleto.Enviar(), EREVuBoleto);  // no engine registered
    const auto anterior = RegistrarBoletoWS([](TREVuBoleto&) {
        return std::unique_ptr<TBoletoWS>(std::make_unique<TBoletoWSFalso>(false, TRetornoEnvioClass(), false));
    });
    EXPECT_TRUE(boleto.Enviar());  // a query runs with no titles
    std::string token = "velho";
    TDateTime validade;
    EXPECT_TRUE(boleto.GerarTokenAutenticacao(token, validade));
    EXPECT_EQ(token, "token");
    RegistrarBoletoWS(anterior);
}
