#include "fiscal/common/dfe/dfeVFPe.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kChave = "26359854-5698-1365-9856-965478231456";

TEST(dfeVFPe, VerificarStatusValidadorWholeFrame)
{
    TVerificarStatusValidador v;
    v.Identificador = 123;
    v.ChaveAcessoValidador = kChave;
    v.IDFila = 7;
    v.CNPJ = "12345678000195";
    EXPECT_EQ(v.AsXMLString(),
              std::string("<Integrador><Identificador><Valor>123</Valor></Identificador><Componente Nome=\"VFP-e\">"
                          "<Metodo Nome=\"VerificarStatusValidador\"><Construtor><Parametros><Parametro>"
                          "<Nome>chaveAcessoValidador</Nome><Valor>") +
                  kChave +
                  "</Valor></Parametro></Parametros></Construtor><Parametros>"
                  "<Parametro><Nome>idFila</Nome><Valor>7</Valor></Parametro>"
                  "<Parametro><Nome>cnpj</Nome><Valor>12345678000195</Valor></Parametro>"
                  "</Parametros></Metodo></Componente></Integrador>");
}

// Each request writes its parameters in order, with their names' own letter case and value kinds.
TEST(dfeVFPe, RequestParameters)
{
    TEnviarPagamento pag;
    pag.ChaveAcessoValidador = kChave;
    pag.ChaveRequisicao = "req-1";
    pag.Estabelecimento = "10";
    pag.SerialPOS = "POS-9";
    pag.CNPJ = "12345678000195";
    pag.IcmsBase = Currency::Parse("1.2");
    pag.ValorTotalVenda = Currency::Parse("10.5");
    pag.HabilitarMultiplosPagamentos = true;
    pag.CodigoMoeda = "BRL";
    pag.OrigemPagamento = "Mesa 1 & 2";
    TEnviarPagamento virgula = pag;
    virgula.ChaveValorTotalComVirgula = kChave;

    TStatusPagamento st;
    st.CodigoAutorizacao = "A1";
    st.Parcelas = 3;
    st.ValorPagamento = Currency::Parse("99.9");
    st.IDFila = 41;
    st.UltimosQuatroDigitos = 1234;

    TRespostaFiscal rf;
    rf.IDFila = 5;
    rf.ChaveAcesso = "35190612345678000195650010000000011000000010";
    rf.CNPJ = "12345678000195";

    struct Caso {
        const char* nome;
        std::string xml;
        std::vector<std::string> trechos;  // in this order
    } const casos[] = {
        {"EnviarPagamento", pag.AsXMLString(),
         {"<Metodo Nome=\"EnviarPagamento\">", "<Nome>ChaveRequisicao</Nome><Valor>req-1</Valor>",
          "<Nome>Estabelecimento</Nome><Valor>10</Valor>", "<Nome>SerialPos</Nome><Valor>POS-9</Valor>",
          "<Nome>Cnpj</Nome><Valor>12345678000195</Valor>", "<Nome>IcmsBase</Nome><Valor>1.20</Valor>",
          "<Nome>ValorTotalVenda</Nome><Valor>10.50</Valor>",
          "<Nome>HabilitarMultiplosPagamentos</Nome><Valor>true</Valor>",
          "<Nome>HabilitarControleAntiFraude</Nome><Valor>false</Valor>", "<Nome>CodigoMoeda</Nome><Valor>BRL</Valor>",
          "<Nome>EmitirCupomNFCE</Nome><Valor>false</Valor>",
          "<Nome>OrigemPagamento</Nome><Valor>Mesa 1 &amp; 2</Valor>"}},
        {"EnviarPagamento_chave_com_virgula", virgula.AsXMLString(),
         {"<Nome>IcmsBase</Nome><Valor>1.20</Valor>", "<Nome>ValorTotalVenda</Nome><Valor>10,5</Valor>"}},
        {"EnviarStatusPagamento", st.AsXMLString(),
         {"<Metodo Nome=\"EnviarStatusPagamento\">", "<Nome>CodigoAutorizacao</Nome><Valor>A1</Valor>",
          "<Nome>Bin</Nome><Valor/>", "<Nome>DonoCartao</Nome>", "<Nome>DataExpiracao</Nome>",
          "<Nome>InstituicaoFinanceira</Nome>", "<Nome>Parcelas</Nome><Valor>3</Valor>", "<Nome>CodigoPagamento</Nome>",
          "<Nome>ValorPagamento</Nome><Valor>99.90</Valor>", "<Nome>idFila</Nome><Valor>41</Valor>",
          "<Nome>Tipo</Nome>", "<Nome>UltimosQuatroDigitos</Nome><Valor>1234</Valor>"}},
        {"RespostaFiscal", rf.AsXMLString(),
         {"<Metodo Nome=\"RespostaFiscal\">", "<Nome>idFila</Nome><Valor>5</Valor>",
          "<Nome>ChaveAcesso</Nome><Valor>35190612345678000195650010000000011000000010</Valor>", "<Nome>Nsu</Nome>",
          "<Nome>NumerodeAprovacao</Nome>", "<Nome>Bandeira</Nome>", "<Nome>Adquirente</Nome>",
          "<Nome>CNPJ</Nome><Valor>12345678000195</Valor>", "<Nome>ImpressaoFiscal</Nome>",
          "<Nome>NumeroDocumento</Nome>"}},
    };
    for (const Caso& c : casos) {
        std::size_t pos = 0;
        for (const std::string& t : c.trechos) {
            const std::size_t achado = c.xml.find(t, pos);
            ASSERT_NE(achado, std::string::npos) << c.nome << ": " << t << " (in order) in " << c.xml;
            pos = achado + t.size();
        }
        EXPECT_EQ(c.xml.find('\n'), std::string::npos) << c.nome;
    }
}

TEST(dfeVFPe, PaymentRequestClearAndFlatText)
{
    TEnviarPagamento p;
    p.Identificador = 9;
    p.CNPJ = "1";
    p.ValorTotalVenda = Currency(5);
    p.HabilitarControleAntiFraude = true;
    p.CodigoMoeda = "BRL";
    p.Clear();
    EXPECT_EQ(p.Identificador, 0);
    EXPECT_EQ(p.CNPJ, "");
    EXPECT_TRUE(p.ValorTotalVenda.IsZero());
    EXPECT_TRUE(p.HabilitarControleAntiFraude);  // the switches and the currency stay
    EXPECT_EQ(p.CodigoMoeda, "BRL");

    p.SetAsXMLString("<x><identificador>77</identificador><ChaveAcessoValidador>k</ChaveAcessoValidador>"
                     "<chaveRequisicao>r</chaveRequisicao><Estabelecimento>e</Estabelecimento><cnpj>c</cnpj>"
                     "<serialPos>s</serialPos><IcmsBase>1.5</IcmsBase><ValorTotalVenda>20,25</ValorTotalVenda></x>");
    EXPECT_EQ(p.Identificador, 77);
    EXPECT_EQ(p.ChaveAcessoValidador + p.ChaveRequisicao + p.Estabelecimento + p.CNPJ + p.SerialPOS, "krecs");
    EXPECT_EQ(p.IcmsBase, Currency::Parse("1.5"));
    EXPECT_EQ(p.ValorTotalVenda, Currency::Parse("20.25"));
    EXPECT_THROW(p.SetAsXMLString("<identificador>x1</identificador>"), EConvertError);
}

TEST(dfeVFPe, AnswersRead)
{
    const std::string status = "<IntegradorResposta><Codigo>AP</Codigo><Valor>Processado</Valor></IntegradorResposta>";
    const std::string frame = "<Integrador><Identificador><Valor>55</Valor></Identificador>" + status;

    TRespostaPagamento pag;
    pag.SetXML(frame + "<Resposta><IDPagamento>321</IDPagamento><Mensagem>ok</Mensagem>"
                       "<StatusPagamento>Aprovado</StatusPagamento><retorno>R1</retorno></Resposta></Integrador>");
    EXPECT_EQ(pag.IDPagamento, 321);
    EXPECT_EQ(pag.Mensagem + "/" + pag.StatusPagamento + "/" + pag.Retorno, "ok/Aprovado/R1");
    EXPECT_EQ(pag.IntegradorResposta.Identificador, 55);
    EXPECT_EQ(pag.IntegradorResposta.Codigo, "AP");
    pag.Clear();
    EXPECT_EQ(pag.IDPagamento, 0);
    EXPECT_NE(pag.XML().find("321"), std::string::npos);  // the text stays

    TRespostaVerificarStatusValidador v;
    v.SetXML(frame + "<Resposta><CodigoAutorizacao>A9</CodigoAutorizacao><Bin>4111</Bin><DonoCartao>JOSE</DonoCartao>"
                     "<DataExpiracao>12/30</DataExpiracao><InstituicaoFinanceira>Banco</InstituicaoFinanceira>"
                     "<Parcelas>2</Parcelas><UltimosQuatroDigitos>9876</UltimosQuatroDigitos>"
                     "<CodigoPagamento>CP</CodigoPagamento><ValorPagamento>15.75</ValorPagamento><idFila>8</idFila>"
                     "<Tipo>1</Tipo><retorno>ok</retorno></Resposta></Integrador>");
    EXPECT_EQ(v.CodigoAutorizacao + v.Bin + v.DonoCartao + v.DataExpiracao + v.InstituicaoFinanceira, "A94111JOSE12/30Banco");
    EXPECT_EQ(v.Parcelas, 2);
    EXPECT_EQ(v.UltimosQuatroDigitos, 9876);
    EXPECT_EQ(v.ValorPagamento, Currency::Parse("15.75"));
    EXPECT_EQ(v.IDFila, 8);
    EXPECT_EQ(v.CodigoPagamento + v.Tipo + v.Retorno, "CP1ok");
    EXPECT_EQ(v.IntegradorResposta.Valor, "Processado");
    v.Clear();
    EXPECT_EQ(v.IDFila, 0);
    EXPECT_FALSE(v.XML().empty());

    // The two short answers: retorno when there is one, else the whole text.
    struct {
        const char* texto;
        const char* esperado;
        const char* codigo;
    } const curtas[] = {
        {"12345", "12345", ""},
        {"<Integrador><IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta><retorno>99</retorno></Integrador>",
         "99", "EE"},
        {"<Integrador><Identificador><Valor>1</Valor></Identificador></Integrador>", "", ""},
    };
    for (const auto& c : curtas) {
        TRespostaStatusPagamento s;
        s.SetXML(c.texto);
        EXPECT_EQ(s.Retorno, c.esperado) << c.texto;
        EXPECT_EQ(s.IntegradorResposta.Codigo, c.codigo) << c.texto;
        TRetornoRespostaFiscal f;
        f.SetXML(c.texto);
        EXPECT_EQ(f.IdRespostaFiscal, c.esperado) << c.texto;
        EXPECT_EQ(f.XML(), c.texto);
    }
}

}  // namespace
