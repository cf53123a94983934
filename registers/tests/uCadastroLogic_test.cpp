// The register pattern, driven without a screen through the city register (the pattern's model) and
// a register with a validation step (NCM): rights, the list, insert, alter, store, delete, the
// active views and the reports, with the messages the user sees.

#include "registers/uCadastroLogic.h"
#include "registers/uCidadesLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

using namespace cadastro_test;

namespace {

// A city register that keeps SANTOS from being altered or deactivated and never deletes, through the
// pattern's steps; it records the keys it was asked about.
class TCidadesGuardadas : public TfrmCidadesLogic {
public:
  using TfrmCidadesLogic::TfrmCidadesLogic;
  std::vector<std::string> Perguntas;

protected:
  bool PermiteAlterar(const Variant& chave) override
  {
    Perguntas.push_back("A " + Cidade(chave));
    return Cidade(chave) != "SANTOS";
  }
  bool PermiteAtivaDesativa(int estado, const Variant& chave) override
  {
    Perguntas.push_back(std::to_string(estado) + " " + Cidade(chave));
    return Cidade(chave) != "SANTOS";
  }
  void RetemDireitos(TDireitosCadastro& d) const override { d.Deletar = false; }

private:
  std::string Cidade(const Variant& chave) const
  {
    if (chave.IsNull()) return "-";
    for (int r = 1; r <= cdsPesquisa.RecordCount(); ++r)
      if (cdsPesquisa.ValueAt(r, "CODIGO").AsInteger() == chave.AsInteger())
        return cdsPesquisa.ValueAt(r, "CIDADE").AsString();
    return "?";
  }
};

class CadastroLogic : public TCadastroBase {
protected:
  // The city register of `usuario`, in the search state with the list of `texto`.
  std::unique_ptr<TfrmCidadesLogic> Cidades(int usuario = kUsuarioTotal, const std::string& texto = "")
  {
    auto l = std::make_unique<TfrmCidadesLogic>(*m_dm, m_msg, m_rel, usuario, 1);
    l->AbreTela();
    l->Pesquisa(texto);
    return l;
  }
  // The CIDADE column of the list, joined with ",".
  static std::string Lista(const TfrmCadastroLogic& l)
  {
    std::string out;
    for (int r = 1; r <= l.cdsPesquisa.RecordCount(); ++r)
      out += (out.empty() ? "" : ",") + l.cdsPesquisa.ValueAt(r, "CIDADE").AsString();
    return out;
  }
  static void Vai(TfrmCadastroLogic& l, const std::string& cidade)
  {
    ASSERT_TRUE(l.cdsPesquisa.Locate("CIDADE", {Variant(cidade)})) << cidade;
  }
};

TEST_F(CadastroLogic, RightsComeFromTheUsersRowOfTheRegister)
{
  struct Case {
    const char* valores;  // INCLUIR, ALTERAR, DELETAR, RELATORIO, DETALHES, OUTROS; null: no row
    const char* esperado; // the rights granted, as letters I A D R T O
  };
  const Case cases[] = {
      {"1, 1, 1, 1, 1, 1", "IADRTO"},
      {"1, 0, 1, 0, 1, 0", "IDT"},
      {"NULL, 1, NULL, 1, NULL, 1", "ARO"},
      {"2, 2, 2, 2, 2, 2", ""}, // only 1 grants
      {nullptr, ""},
  };
  int usuario = 10;
  for (const Case& c : cases) {
    ++usuario;
    Run("INSERT INTO USUARIOS (CODIGO, USUARIO) VALUES (" + std::to_string(usuario) + ", 'U" + std::to_string(usuario) + "')");
    if (c.valores) Direitos(usuario, kCidades, c.valores);
    // A row of another register never counts.
    Direitos(usuario, kNCM, "1, 1, 1, 1, 1, 1");
    const TDireitosCadastro d = LeDireitosCadastro(m_dm->FDConnection1, &m_dm->FDTransaction1, usuario, kCidades);
    std::string got;
    if (d.Incluir) got += "I";
    if (d.Alterar) got += "A";
    if (d.Deletar) got += "D";
    if (d.Relatorio) got += "R";
    if (d.Detalhes) got += "T";
    if (d.Outros) got += "O";
    EXPECT_EQ(got, c.esperado) << (c.valores ? c.valores : "no row");
  }
}

TEST_F(CadastroLogic, TheListIsSearchedByPrefixInTheCurrentView)
{
  struct Case {
    const char* texto;
    int ativo;
    const char* esperado;
  };
  const Case cases[] = {
      {"", 1, "CURITIBA,LONDRINA,SANTOS,SAO JOSE,SAO PAULO"},
      {"SAO", 1, "SAO JOSE,SAO PAULO"},  // starts with, not contains
      {"PAULO", 1, ""},
      {"SAO", 0, "SAO CARLOS"},          // the deactivated view
      {"sao", 1, "SAO JOSE,SAO PAULO"},  // neither case nor accents count
      {"SÃO J", 1, "SAO JOSE"},
  };
  auto l = Cidades();
  for (const Case& c : cases) {
    l->Exibe(c.ativo);
    l->Pesquisa(c.texto);
    EXPECT_EQ(Lista(*l), c.esperado) << c.texto << " ativo=" << c.ativo;
  }
  EXPECT_TRUE(m_msg.Shown.empty());
}

TEST_F(CadastroLogic, InsertStoresTheRowWithTheDatabasesKeyAndActive)
{
  auto l = Cidades();
  l->btnIncluirClick();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro);
  EXPECT_EQ(l->cdsCad.State(), db::TDataSetState::dsInsert);
  EXPECT_EQ(l->cdsCad.FieldByName("ATIVO").AsInteger(), 1);
  l->cdsCad.FieldByName("CIDADE").AsString("MARINGA");
  l->cdsCad.FieldByName("CEP").AsString("87000-000");
  l->cbEstadoIndex = 0; // PARANA, the first state listed
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta);
  EXPECT_EQ(Le("SELECT CEP || '/' || ESTADO || '/' || PAISID || '/' || ATIVO FROM CIDADE WHERE CIDADE = 'MARINGA'"),
            "87000-000/PR/0/1");
  // The key comes from the generator: the next after the six cities of the fixture.
  EXPECT_EQ(Le("SELECT CODIGO FROM CIDADE WHERE CIDADE = 'MARINGA'"), "7");
}

TEST_F(CadastroLogic, AlterStoresOnlyTheEditedRow)
{
  auto l = Cidades(kUsuarioTotal, "SANTOS");
  l->btnAlterarClick();
  ASSERT_EQ(l->cdsCad.State(), db::TDataSetState::dsEdit);
  l->cdsCad.FieldByName("CEP").AsString("11010-000");
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro alterado com sucesso!"});
  EXPECT_EQ(Le("SELECT CIDADE || '=' || CEP || '/' || ESTADO FROM CIDADE WHERE CEP STARTING '11'"), "SANTOS=11010-000/SP");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CIDADE"), "6");
}

TEST_F(CadastroLogic, AFailedStoreNamesTheFieldAndKeepsWhatWasTyped)
{
  // A city of the fixture's SAO PAULO code abroad: a foreign city carries its country's code.
  Run("INSERT INTO CIDADE (CIDADE, CEP, ESTADO, IBGE, PAISID, ATIVO) VALUES ('BUENOS AIRES', '00000-000', 'SP', '0639', 1, 1)");
  // What the database refuses without naming a field, and a rule of the database the register does
  // not check itself.
  Run("ALTER TABLE CIDADE ADD CONSTRAINT CK_TESTE_CEP CHECK (CEP <> '99999-999')");
  Run("ALTER TABLE CIDADE ADD CONSTRAINT UQ_TESTE_CEP UNIQUE (CEP)");
  struct Case {
    const char* nome;
    const char* cidade;
    const char* cep;
    const char* ibge;
    int pais;
    int estado; // index in the state list, -1 none
    const char* mensagem;
    const char* campo; // the field to focus ("" none)
  };
  const Case cases[] = {
      {"no name", nullptr, "87000-000", nullptr, 0, 0, "INF_OTHER O campo CIDADE é obrigatório!", "CIDADE"},
      {"blank postal code", "MARINGA", "  ", nullptr, 0, 0, "INF_OTHER O campo CEP é obrigatório!", "CEP"},
      {"no state chosen", "MARINGA", "87000-000", nullptr, 0, -1, "INF_OTHER O campo ESTADO é obrigatório!", "ESTADO"},
      {"name too long", "MARINGA DO NORTE DO PARANA DE TODOS OS SANTOS E DAS ALMAS DO SUL", "87000-000", nullptr, 0, 0,
       "MSG_WAR O campo CIDADE aceita no máximo 60 caracteres!", "CIDADE"},
      {"IBGE code of another city", "MARINGA", "87000-000", "3550308", 0, 0,
       "MSG_WAR Já existe um cadastro com CÓD. IBGE 3550308!", "IBGE"},
      {"postal code of another city, by the database", "MARINGA", "80000-000", nullptr, 0, 0,
       "MSG_WAR Já existe um cadastro com CEP 80000-000!", "CEP"},
      {"refused by the database", "MARINGA", "99999-999", nullptr, 0, 0, "ERR_OTHER Não foi possível enviar a solicitação!", ""},
  };
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    auto l = Cidades();
    l->DefineRotulo("IBGE", "CÓD. IBGE");
    l->btnIncluirClick();
    if (c.cidade) l->cdsCad.FieldByName("CIDADE").AsString(c.cidade);
    l->cdsCad.FieldByName("CEP").AsString(c.cep);
    if (c.ibge) l->cdsCad.FieldByName("IBGE").AsString(c.ibge);
    l->cbPais = c.pais;
    l->cbEstadoIndex = c.estado;
    l->imGravarClick();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem}) << c.nome;
    EXPECT_EQ(l->UltimaFalha().Campo, c.campo) << c.nome;
    // The user stays on the register panel with the row as typed; nothing is stored.
    EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro) << c.nome;
    EXPECT_EQ(l->ValidaCampos, 0) << c.nome;
    EXPECT_EQ(l->cdsCad.FieldByName("CEP").AsString(), c.cep) << c.nome;
    EXPECT_EQ(l->cbEstadoIndex, c.estado) << c.nome;
    EXPECT_EQ(Le("SELECT COUNT(*) FROM CIDADE"), "7") << c.nome;
    if (std::string(c.nome) == "refused by the database") {
      EXPECT_NE(m_msg.Shown.back().Detalhes.find("CK_TESTE_CEP"), std::string::npos) << m_msg.Shown.back().Detalhes;
      // Mended, the same row is stored.
      l->cdsCad.FieldByName("CEP").AsString("87000-000");
      l->imGravarClick();
      EXPECT_EQ(m_msg.Shown.back().Mensagem, "Registro inserido com sucesso!");
      EXPECT_EQ(Le("SELECT CEP FROM CIDADE WHERE CIDADE = 'MARINGA'"), "87000-000");
    }
  }
  // The code of a city abroad is its country's, which other cities share.
  m_msg.Shown.clear();
  auto l = Cidades();
  l->btnIncluirClick();
  l->cdsCad.FieldByName("CIDADE").AsString("ROSARIO");
  l->cdsCad.FieldByName("CEP").AsString("00000-001");
  l->cdsCad.FieldByName("IBGE").AsString("0639");
  l->cbPais = 1;
  l->cbEstadoIndex = 0;
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
}

TEST_F(CadastroLogic, DeleteAsksAndKeepsWhatIsStillReferenced)
{
  Run("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE, CREDITOICMS) "
      "SELECT 1, 'MATRIZ', 'MATRIZ', CODIGO, '1' FROM CIDADE WHERE CIDADE = 'CURITIBA'");
  struct Case {
    const char* cidade;
    int resposta;
    const char* mensagemFinal; // after the question; null: none
    const char* restantes;
  };
  const Case cases[] = {
      {"SANTOS", MsgNao, nullptr, "CURITIBA,LONDRINA,SANTOS,SAO JOSE,SAO PAULO"},
      {"SANTOS", MsgSim, "INF_OTHER Registro excluído com sucesso!", "CURITIBA,LONDRINA,SAO JOSE,SAO PAULO"},
      {"CURITIBA", MsgSim, "INF_OTHER Não foi possível excluir o registro!", "CURITIBA,LONDRINA,SAO JOSE,SAO PAULO"},
  };
  auto l = Cidades();
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    m_msg.Respostas = {c.resposta};
    Vai(*l, c.cidade);
    l->btnDeleteClick();
    std::vector<std::string> esperado{"CONF_OTHER Deseja realmente excluir o cadastro?"};
    if (c.mensagemFinal) esperado.push_back(c.mensagemFinal);
    EXPECT_EQ(Mensagens(), esperado) << c.cidade;
    // The list is searched again in every case and shows what the database holds.
    EXPECT_EQ(Lista(*l), c.restantes) << c.cidade;
  }
}

TEST_F(CadastroLogic, AnEmptyListRefusesAlterDeleteAndDetails)
{
  auto l = Cidades(kUsuarioTotal, "NENHUMA");
  ASSERT_TRUE(l->cdsPesquisa.IsEmpty());
  l->btnAlterarClick();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta);
  // Back in the search state the text was emptied; the user types it again.
  l->Pesquisa("NENHUMA");
  l->Deleta();
  l->Detalhes();
  l->Relatorio();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"INF_OTHER Não existem dados para alterar!",
                                                    "INF_OTHER Não existe registro para excluir!"}));
  // Details print nothing; the list prints an empty report.
  ASSERT_EQ(m_rel.Impressos.size(), 1u);
  EXPECT_EQ(m_rel.Impressos[0].first, "cidades");
  EXPECT_TRUE(m_rel.Impressos[0].second.Rows.empty());
}

TEST_F(CadastroLogic, AUserWithoutRightsCanNeitherAddNorAlterNorDelete)
{
  auto l = Cidades(kUsuarioSemDireitos);
  const TDireitosCadastro& d = l->Direitos();
  EXPECT_FALSE(d.Incluir || d.Alterar || d.Deletar || d.Relatorio || d.Detalhes || d.Outros);
  m_msg.Respostas = {MsgSim};
  Vai(*l, "SANTOS");
  l->btnIncluirClick();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta);
  EXPECT_FALSE(l->dbgConsultaDblClick());
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta);
  l->Altera();
  EXPECT_FALSE(l->cdsCad.Active());
  l->btnDeleteClick();
  EXPECT_TRUE(m_msg.Shown.empty());
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CIDADE"), "6");
}

TEST_F(CadastroLogic, DeactivateMovesTheRowBetweenTheViews)
{
  auto l = Cidades(kUsuarioTotal, "SA");
  Vai(*l, "SANTOS");
  l->AtivaDesativa(0);
  EXPECT_EQ(Lista(*l), "SAO JOSE,SAO PAULO");
  l->Exibe(0);
  EXPECT_EQ(Lista(*l), "SANTOS,SAO CARLOS");
  Vai(*l, "SANTOS");
  l->AtivaDesativa(1);
  EXPECT_EQ(Lista(*l), "SAO CARLOS");
  // AbreTela always returns to the active view.
  l->AbreTela();
  EXPECT_EQ(l->Ativo, 1);
  l->Pesquisa("SA");
  EXPECT_EQ(Lista(*l), "SANTOS,SAO JOSE,SAO PAULO");
  EXPECT_EQ(Le("SELECT ATIVO FROM CIDADE WHERE CIDADE = 'SANTOS'"), "1");
  EXPECT_TRUE(m_msg.Shown.empty());
}

TEST_F(CadastroLogic, ARegisterCanRefuseAlteringAndDeactivatingARowAndWithholdARight)
{
  TCidadesGuardadas l(*m_dm, m_msg, m_rel, kUsuarioTotal, 1);
  l.AbreTela();
  const TDireitosCadastro& d = l.Direitos();
  EXPECT_TRUE(d.Incluir && d.Alterar && d.Relatorio && d.Detalhes && d.Outros);
  EXPECT_FALSE(d.Deletar);
  l.Pesquisa("SA");

  struct Case {
    const char* cidade;
    bool altera; // the row reaches the edit chain
  };
  for (const Case& c : {Case{"SANTOS", false}, Case{"SAO PAULO", true}}) {
    l.AbreTela();
    l.Pesquisa("SA");
    Vai(l, c.cidade);
    l.btnAlterarClick();
    EXPECT_EQ(l.Tela(), c.altera ? TTelaCadastro::tcCadastro : TTelaCadastro::tcConsulta) << c.cidade;
    EXPECT_EQ(l.cdsCad.State() == db::TDataSetState::dsEdit, c.altera) << c.cidade;
    l.imCancelaClick();
  }
  l.Pesquisa("SA");
  Vai(l, "SANTOS");
  l.AtivaDesativa(0);
  Vai(l, "SAO PAULO");
  l.AtivaDesativa(0);
  l.Pesquisa("NENHUMA");
  l.AtivaDesativa(0);  // asked with no key, and nothing changes whatever it answers
  EXPECT_EQ(l.Perguntas, (std::vector<std::string>{"A SANTOS", "A SAO PAULO", "0 SANTOS", "0 SAO PAULO", "0 -"}));
  EXPECT_EQ(Le("SELECT LIST(CIDADE || '=' || ATIVO, ',') FROM (SELECT * FROM CIDADE WHERE CIDADE STARTING 'SA' "
               "ORDER BY CIDADE)"),
            "SANTOS=1,SAO CARLOS=0,SAO JOSE=1,SAO PAULO=0");

  // The withheld right: the delete does nothing, not even ask.
  l.Pesquisa("SA");
  Vai(l, "SANTOS");
  m_msg.Respostas = {MsgSim};
  l.btnDeleteClick();
  EXPECT_TRUE(m_msg.Shown.empty());
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CIDADE WHERE CIDADE = 'SANTOS'"), "1");
}

TEST_F(CadastroLogic, TheListReportKeepsTheOrderAndTheDetailsOnlyTheRow)
{
  auto l = Cidades(kUsuarioTotal, "S");
  l->cdsPesquisa.SetIndexFieldNames("CEP");
  l->Relatorio();
  Vai(*l, "SAO PAULO");
  l->Detalhes();
  ASSERT_EQ(m_rel.Impressos.size(), 2u);
  EXPECT_EQ(m_rel.Impressos[0].first, "cidades");
  EXPECT_EQ(m_rel.Impressos[0].second.Name, "CIDADE");
  EXPECT_EQ(m_rel.Coluna(0, "CIDADE"), "SAO PAULO,SANTOS,SAO JOSE");
  EXPECT_EQ(m_rel.Impressos[1].first, "detalhe_cidades");
  EXPECT_EQ(m_rel.Impressos[1].second.Name, "CIDADE");
  EXPECT_EQ(m_rel.Coluna(1, "CIDADE"), "SAO PAULO");
  EXPECT_EQ(m_rel.Coluna(1, "IBGE"), "3550308");
}

TEST_F(CadastroLogic, AReportThatFailsSaysSo)
{
  class TFalha : public IRelatorioCadastro {
  public:
    void Mostra(const std::string& modelo, const report::TReportTable&, const TVariaveisRelatorio&) override
    {
      throw report::EReportNotFound("Arquivo de relatório não encontrado!", modelo);
    }
  } falha;
  TfrmCidadesLogic l(*m_dm, m_msg, falha, kUsuarioTotal, 1);
  l.AbreTela();
  l.Pesquisa("");
  l.Relatorio();
  l.Detalhes();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"ERR_OTHER Ocorreu um erro!", "ERR_OTHER Ocorreu um erro!"}));
}

// A record that cannot be opened for altering (here the register's own step after reading it fails)
// sends the user back to the list with the reason, not to an editor showing a record never read.
TEST_F(CadastroLogic, AnAlterThatCannotOpenTheRecordGoesBackToTheListWithTheReason)
{
  class TCidadesQueFalham : public TfrmCidadesLogic {
  public:
    using TfrmCidadesLogic::TfrmCidadesLogic;

  protected:
    void AposAltera() override { throw Exception("registro em uso por outro computador"); }
  } l(*m_dm, m_msg, m_rel, kUsuarioTotal, 1);
  l.AbreTela();
  l.Pesquisa("SA");
  Vai(l, "SANTOS");
  l.btnAlterarClick();
  EXPECT_EQ(l.Tela(), TTelaCadastro::tcConsulta);
  EXPECT_FALSE(l.cdsCad.Active());
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Não foi possível alterar esse cadastro!");
  EXPECT_EQ(m_msg.Shown[0].Detalhes, "registro em uso por outro computador");
}

TEST_F(CadastroLogic, ASearchThatFailsSaysSo)
{
  auto l = Cidades();
  // More letters than a city's name holds: the database refuses the parameter.
  l->Pesquisa(std::string(61, 'S'));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"ERR_OTHER Não foi possível enviar a solicitação!"});
}

} // namespace
