#include "fiscal/common/dfe/REVuIntegrador.h"

#include "fiscal/common/dfe/dfeVFPe.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/common/tests/TFakeIntegrador.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using quelvar::testing::TFakeIntegrador;

std::string PastaDoTeste()
{
    const std::string dir = quelvar::testing::PastaDoTeste("REVuIntegrador");
    std::filesystem::create_directories(dir + "/input");
    std::filesystem::create_directories(dir + "/output");
    return dir;
}

// The method name of a request frame.
std::string Metodo(const std::string& pedido)
{
    std::smatch m;
    return std::regex_search(pedido, m, std::regex("<Metodo Nome=\"([^\"]+)\"")) ? m[1].str() : std::string();
}

// Answers as the validator would: each method its own answer, the session echoed.
std::string Validador(const std::string& pedido, const std::string& sessao)
{
    const std::string metodo = Metodo(pedido);
    if (metodo == "numeroSessao")
        return TFakeIntegrador::Resposta(sessao, "AP", "<Resposta><retorno>consulta|ok</retorno></Resposta>");
    if (metodo == "EnviarPagamento")
        return TFakeIntegrador::Resposta(sessao, "AP",
                                         "<Resposta><IDPagamento>4321</IDPagamento><Mensagem>Pagamento enviado</Mensagem>"
                                         "<StatusPagamento>Pendente</StatusPagamento><retorno>OK</retorno></Resposta>");
    if (metodo == "VerificarStatusValidador")
        return TFakeIntegrador::Resposta(sessao, "AP",
                                         "<Resposta><CodigoAutorizacao>AUT1</CodigoAutorizacao><idFila>7</idFila>"
                                         "<ValorPagamento>10.50</ValorPagamento><retorno>OK</retorno></Resposta>");
    if (metodo == "EnviarStatusPagamento")
        return TFakeIntegrador::Resposta(sessao, "EE", "<Erro>recusado</Erro>");
    if (metodo == "RespostaFiscal")
        return TFakeIntegrador::Resposta(sessao, "AP", "<Resposta><retorno>RF-88</retorno></Resposta>");
    return {};
}

class IntegradorComValidador : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = PastaDoTeste();
        integrador.SetPastaInput(dir + "/input");
        integrador.SetPastaOutput(dir + "/output");
        integrador.IntervaloBuscaMs = 20;
        integrador.OnGravarLog = [this](const std::string& linha, bool&) { log += linha + "\n"; };
    }
    std::string dir;
    std::string log;
    TREVuIntegrador integrador;
};

TEST_F(IntegradorComValidador, SessionConsultReplacesTheCommand)
{
    TFakeIntegrador fake(dir + "/input", dir + "/output", Validador);
    integrador.NomeComponente = "NFe";
    integrador.NomeMetodo = "EnviarDados";
    integrador.SetParametro("dados", "abc");
    EXPECT_EQ(integrador.ConsultarNumeroSessaoIntegrador(4711), "consulta|ok");
    EXPECT_EQ(integrador.Respostas, (std::vector<std::string>{"consulta", "ok"}));
    const std::string pedido = fake.UltimoPedido();
    EXPECT_NE(pedido.find("<Componente Nome=\"ConsultaNumeroSessao\"><Metodo Nome=\"numeroSessao\"><Parametros>"
                          "<Parametro><Nome>numeroSessao</Nome><Valor>4711</Valor></Parametro></Parametros>"),
              std::string::npos)
        << pedido;
    // Only the asked session goes as parameter: no own session number, nothing of the old command.
    EXPECT_EQ(pedido.find("dados"), std::string::npos) << pedido;
    EXPECT_EQ(integrador.Parametros.size(), 1u);
    EXPECT_NE(log.find("ConsultarNumeroSessaoIntegrador( 4711 )"), std::string::npos) << log;
}

TEST_F(IntegradorComValidador, PaymentMethodsThroughTheExchange)
{
    TFakeIntegrador fake(dir + "/input", dir + "/output", Validador);
    int proxima = 500;
    integrador.OnGetNumeroSessao = [&](int& n) { n = proxima++; };

    TEnviarPagamento pag;
    pag.ChaveAcessoValidador = "chave-validador";
    pag.CNPJ = "12345678000195";
    pag.ValorTotalVenda = Currency::Parse("10.5");
    const auto rPag = integrador.EnviarPagamento(pag);
    EXPECT_EQ(pag.Identificador, 500);
    EXPECT_EQ(rPag->IDPagamento, 4321);
    EXPECT_EQ(rPag->StatusPagamento, "Pendente");
    EXPECT_EQ(rPag->IntegradorResposta.Identificador, 500);
    EXPECT_NE(fake.UltimoPedido().find("<Identificador><Valor>500</Valor>"), std::string::npos);
    EXPECT_NE(fake.UltimoPedido().find("<Nome>ValorTotalVenda</Nome><Valor>10.50</Valor>"), std::string::npos);
    EXPECT_NE(log.find("EnviarPagamento( <Integrador>"), std::string::npos) << log;

    TVerificarStatusValidador ver;
    ver.IDFila = 7;
    const auto rVer = integrador.VerificarStatusValidador(ver);
    EXPECT_EQ(ver.Identificador, 501);
    EXPECT_EQ(rVer->CodigoAutorizacao, "AUT1");
    EXPECT_EQ(rVer->ValorPagamento, Currency::Parse("10.5"));

    // An error answer is handed back whole, not raised.
    TStatusPagamento st;
    const auto rSt = integrador.EnviarStatusPagamento(st);
    EXPECT_EQ(rSt->IntegradorResposta.Codigo, "EE");
    EXPECT_NE(rSt->XML().find("<Erro>recusado</Erro>"), std::string::npos);

    TRespostaFiscal rf;
    const auto rRf = integrador.RespostaFiscal(rf);
    EXPECT_EQ(rRf->IdRespostaFiscal, "RF-88");

    const std::vector<std::string> pedidos = fake.Pedidos();
    ASSERT_EQ(pedidos.size(), 4u);
    const char* metodos[] = {"EnviarPagamento", "VerificarStatusValidador", "EnviarStatusPagamento", "RespostaFiscal"};
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
        EXPECT_EQ(Metodo(pedidos[i]), metodos[i]);
        EXPECT_NE(pedidos[i].find("<Componente Nome=\"VFP-e\">"), std::string::npos) << pedidos[i];
    }
    // Every answer file was taken away.
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/output"));
}

}  // namespace
