// The tax relations register's rules without a screen: the codes built from the lists as the user
// picks them, and the refusals of a relation whose origin code is already related or whose pair is
// half filled.

#include "fiscal/edocs/uRelacaoTributosLogic.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include <gtest/gtest.h>

using namespace edocs_test;

namespace {

class RelacaoLogic : public TEdocsBase {
protected:
  std::unique_ptr<TfrmRelacaoTributosLogic> Logic()
  {
    auto l = std::make_unique<TfrmRelacaoTributosLogic>(*m_dm, m_msg, m_rel, cadastro_test::kUsuarioTotal, 1);
    l->AbreTela();
    l->Pesquisa("");
    l->btnIncluirClick();
    return l;
  }
  static int Indice(const std::vector<std::string>& lista, const std::string& codigo)
  {
    for (size_t i = 0; i < lista.size(); ++i)
      if (lista[i].rfind(codigo, 0) == 0 && !std::isdigit(static_cast<unsigned char>(lista[i][codigo.size()])))
        return static_cast<int>(i);
    ADD_FAILURE() << codigo << " not listed";
    return -1;
  }
  // Runs the picks of `passos` ("origem:0", "cst:60", "csosn:500", "modo:csosn", "modo:cst", "ipi:50",
  // "pis:01", each with a side "o" or "e" in front: "o.origem:2") on a new relation.
  static void Escolhe(TfrmRelacaoTributosLogic& l, const std::vector<std::string>& passos)
  {
    using L = TListasTributos;
    for (const std::string& p : passos) {
      const bool origem = p[0] == 'o';
      const std::string acao = p.substr(2, p.find(':') - 2);
      const std::string valor = p.substr(p.find(':') + 1);
      if (acao == "origem") l.EscolheOrigem(origem, Indice(L::Origens(), valor));
      else if (acao == "cst") l.EscolheCST(origem, Indice(L::CSTICMS(), valor));
      else if (acao == "csosn") l.EscolheCSOSN(origem, Indice(L::CSOSN(), valor));
      else if (acao == "modo") l.MarcaCodificacao(origem, valor == "cst", true);
      else if (acao == "ipi") l.EscolheIPI(origem, Indice(origem ? L::IPISaida() : L::IPIEntrada(), valor));
      else if (acao == "pis") l.EscolhePISCofins(origem, Indice(origem ? L::PISCofinsSaida() : L::PISCofinsEntrada(), valor));
      else ADD_FAILURE() << p;
    }
  }
  static std::string Codigos(TfrmRelacaoTributosLogic& l)
  {
    std::string out;
    for (const char* c : {"CST_ICMS_ORIGEM", "CST_ICMS_DESTINO", "CST_IPI_ORIGEM", "CST_IPI_DESTINO", "CST_PIS_ORIGEM",
                          "CST_PIS_DESTINO", "CST_COFINS_ORIGEM", "CST_COFINS_DESTINO"}) {
      const db::TClientField& f = l.cdsCad.FieldByName(c);
      out += (out.empty() ? "" : "|") + (f.IsNull() ? std::string("-") : f.AsString());
    }
    return out;
  }
};

TEST_F(RelacaoLogic, TheCodesAreBuiltFromTheListsAsThePicksGo)
{
  EXPECT_EQ(TListasTributos::CSTICMS().size(), 11u);
  EXPECT_EQ(TListasTributos::CSOSN().size(), 10u);
  EXPECT_EQ(TListasTributos::Origens().size(), 7u);
  EXPECT_EQ(TListasTributos::PISCofinsEntrada().size(), 23u);
  const struct {
    std::vector<std::string> passos;
    const char* codigos; // ICMS o|e, IPI o|e, PIS o|e, COFINS o|e
  } cases[] = {
      {{"o.origem:0", "o.cst:00", "e.origem:0", "e.cst:90"}, "000|090|-|-|-|-|-|-"},
      {{"o.origem:2", "o.cst:60"}, "260|-|-|-|-|-|-|-"},
      // A CST chosen before any origin gives its two digits alone, then the origin goes in front.
      {{"o.cst:10"}, "10|-|-|-|-|-|-|-"},
      {{"o.cst:10", "o.origem:7"}, "710|-|-|-|-|-|-|-"},
      // CSOSN: three digits; the CST list loses its choice as soon as a CSOSN item is chosen.
      {{"o.origem:0", "o.cst:20", "o.modo:csosn"}, "0|-|-|-|-|-|-|-"},
      {{"o.origem:0", "o.cst:20", "o.modo:csosn", "o.csosn:500"}, "0500|-|-|-|-|-|-|-"},
      {{"e.modo:csosn", "e.origem:1", "e.csosn:102", "e.modo:cst", "e.cst:41"}, "-|141|-|-|-|-|-|-"},
      {{"o.ipi:50", "e.ipi:00"}, "-|-|50|00|-|-|-|-"},
      {{"o.ipi:99", "e.ipi:49"}, "-|-|99|49|-|-|-|-"},
      // The exit code "01" fills both generated origin codes.
      {{"o.pis:01"}, "-|-|-|-|01|-|01|-"},
      {{"o.pis:49", "e.pis:98"}, "-|-|-|-|49|98|49|98"},
      {{"e.pis:75"}, "-|-|-|-|-|75|-|75"},
  };
  for (const auto& c : cases) {
    auto l = Logic();
    Escolhe(*l, c.passos);
    std::string passos;
    for (const std::string& p : c.passos) passos += p + " ";
    EXPECT_EQ(Codigos(*l), c.codigos) << passos;
  }
}

TEST_F(RelacaoLogic, ARelationIsRefusedWhenAnOriginIsRelatedOrAPairIsHalfFilled)
{
  {
    auto l = Logic();
    Escolhe(*l, {"o.origem:0", "o.cst:00", "e.origem:0", "e.cst:90", "o.ipi:50", "e.ipi:00", "o.pis:01", "e.pis:50"});
    l->imGravarClick();
    ASSERT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
    EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta);
  }
  EXPECT_EQ(Le("SELECT CST_ICMS_ORIGEM || CST_ICMS_DESTINO || CST_IPI_ORIGEM || CST_IPI_DESTINO || CST_PIS_ORIGEM || "
               "CST_PIS_DESTINO || CST_COFINS_ORIGEM || CST_COFINS_DESTINO || ZERAICMS || ZERAIPI || ZERAPIS || ZERACOFINS "
               "FROM TRIBUTACAO_RELACAO"),
            "0000905000015001500000");
  const struct {
    std::vector<std::string> passos;
    const char* mensagem;
  } cases[] = {
      // The same ICMS origin is refused even when the other taxes differ.
      {{"o.origem:0", "o.cst:00", "e.origem:0", "e.cst:40", "o.ipi:52", "e.ipi:02"}, "Já existe essa combinação de ICMS"},
      {{"o.origem:1", "o.cst:00", "e.origem:0", "e.cst:00", "o.ipi:50", "e.ipi:01"}, "Já existe essa combinação de IPI"},
      {{"o.pis:01", "e.pis:70"}, "Já existe essa combinação de PIS/Cofins"},
      {{"o.origem:1", "o.cst:00"}, "Preencha o CST de ICMS corretamente."},
      {{"e.origem:2", "e.csosn:101"}, "Preencha o CST de ICMS corretamente."},
      {{"o.ipi:51"}, "Preencha o CST de IPI corretamente."},
      {{"e.ipi:03"}, "Preencha o CST de IPI corretamente."},
      {{"o.pis:02"}, "Preencha o CST de PIS corretamente."},
  };
  for (const auto& c : cases) {
    m_msg.Shown.clear();
    auto l = Logic();
    Escolhe(*l, c.passos);
    l->imGravarClick();
    std::string passos;
    for (const std::string& p : c.passos) passos += p + " ";
    EXPECT_EQ(Mensagens(), std::vector<std::string>{std::string("INF_OTHER ") + c.mensagem}) << passos;
    EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro) << passos;
  }
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TRIBUTACAO_RELACAO"), "1");
  // The COFINS pair is checked on its own: a half-filled one stored by hand in the row is refused.
  auto l = Logic();
  Escolhe(*l, {"o.pis:04", "e.pis:73"});
  l->cdsCad.FieldByName("CST_COFINS_DESTINO").Clear();
  m_msg.Shown.clear();
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Preencha o CST de COFINS corretamente."});
  // Relations are added, never altered, and deleted after the question.
  EXPECT_FALSE(l->Direitos().Alterar);
  EXPECT_TRUE(l->Direitos().Deletar);
}

} // namespace
