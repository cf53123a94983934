// The document models register's rules without a screen: which groups the model code shows, the
// template name kept only by the models that print through one, the order of the checks, the NFC-e
// CSC kept encrypted and given back in clear to the NF-e set-up, and the lost documents' print.

#include "fiscal/edocs/uModeloLogic.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include "core/startup/uConfigSecret.h"

#include "platform/crypto/SecretStore.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

using namespace edocs_test;

namespace {

class ModeloLogic : public TEdocsBase {
protected:
  std::unique_ptr<TfrmModeloLogic> Logic()
  {
    auto l = std::make_unique<TfrmModeloLogic>(*m_dm, m_msg, m_rel, cadastro_test::kUsuarioTotal, 1);
    l->AbreTela();
    l->Pesquisa("");
    return l;
  }
  // Adds a model through the register, as typed.
  void Novo(TfrmModeloLogic& l, const std::string& modelo, const std::string& descricao, const std::string& csc = {})
  {
    l.btnIncluirClick();
    l.cdsCad.FieldByName("MODELO").AsString(modelo);
    l.cdsCad.FieldByName("DESCRICAO").AsString(descricao);
    l.cdsCad.FieldByName("SERIE").AsInteger(1);
    if (!csc.empty()) l.DigitaToken(csc);
    l.imGravarClick();
  }
  // Opens the listed model `modelo` for editing.
  void Abre(TfrmModeloLogic& l, const std::string& modelo)
  {
    l.Pesquisa(modelo);
    ASSERT_TRUE(l.cdsPesquisa.Locate("MODELO", {Variant(modelo)})) << modelo;
    l.btnAlterarClick();
  }
};

TEST_F(ModeloLogic, TheModelCodeDecidesWhichGroupsShow)
{
  struct Case {
    const char* codigo;
    bool token, locacao, relatorio;
  } const cases[] = {{"65", true, false, true},  {" 65 ", true, false, true}, {"55", false, false, true},
                     {"57", false, false, true}, {"01", false, true, false},  {" 01", false, true, false},
                     {"6", false, false, false}, {"", false, false, false},   {"02", false, false, false}};
  auto l = Logic();
  for (const Case& c : cases) {
    l->ConfigToken(c.codigo);
    EXPECT_EQ(l->GrupoTokenVisivel, c.token) << "'" << c.codigo << "'";
    EXPECT_EQ(l->LocacaoVisivel, c.locacao) << "'" << c.codigo << "'";
    EXPECT_EQ(l->RelatorioHabilitado, c.relatorio) << "'" << c.codigo << "'";
  }
}

TEST_F(ModeloLogic, ANewModelHasTheFormsDefaultsAndTheChecksComeInOrder)
{
  auto l = Logic();
  l->btnIncluirClick();
  EXPECT_FALSE(l->LocacaoVisivel);
  const db::TClientField& empresa = l->cdsCad.FieldByName("IDEMPRESA");
  EXPECT_EQ(empresa.AsInteger(), 1);
  for (const char* campo : {"LOCACAO", "DEVOLUCAOSAIDA", "DEVOLUCAOENTRADA"})
    EXPECT_EQ(l->cdsCad.FieldByName(campo).AsInteger(), 0) << campo;
  EXPECT_EQ(l->cdsCad.FieldByName("ATIVO").AsInteger(), 1);

  // Nothing typed: the description is named first, then the code; a failed store stores nothing.
  struct Case {
    const char* modelo;
    const char* descricao;
    const char* mensagem;
    const char* controle;
  } const cases[] = {{"", "", "INF_OTHER O campo DESCRIÇÃO é obrigatório!", "dbeDescricao"},
                     {"65", "", "INF_OTHER O campo DESCRIÇÃO é obrigatório!", "dbeDescricao"},
                     {"  ", "NFC-E", "INF_OTHER O campo CODIGO é obrigatório!", "dbeModelo"}};
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    l->cdsCad.FieldByName("MODELO").AsString(c.modelo);
    l->cdsCad.FieldByName("DESCRICAO").AsString(c.descricao);
    l->imGravarClick();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem}) << c.modelo << "/" << c.descricao;
    EXPECT_EQ(l->ValidaCampos, 0);
    EXPECT_EQ(l->UltimaFalha().Controle, c.controle);
    EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro);
  }
  // A CSC longer than its column keeps once encrypted is refused before anything is stored.
  m_msg.Shown.clear();
  l->cdsCad.FieldByName("MODELO").AsString("65");
  l->cdsCad.FieldByName("DESCRICAO").AsString("NFC-E");
  l->DigitaToken(std::string(kTamanhoMaximoToken + 1, 'A'));
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"MSG_WAR O campo NÚMERO TOKEN aceita no máximo 150 caracteres!"});
  EXPECT_EQ(Le("SELECT COUNT(*) FROM MODELO"), "0");
  l->DigitaToken(std::string(kTamanhoMaximoToken, 'A'));
  m_msg.Shown.clear();
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  EXPECT_EQ(Le("SELECT MODELO || '/' || IDEMPRESA || '/' || ATIVO || '/' || LOCACAO FROM MODELO"), "65/1/1/0");
}

TEST_F(ModeloLogic, OnlyTheModelsThatPrintThroughATemplateKeepItsName)
{
  Run("INSERT INTO MODELO (MODELO, DESCRICAO, ARQ_RELATORIO, IDEMPRESA, ATIVO) VALUES ('01', 'NOTA MODELO 1', 'ANTIGO', 1, 1)");
  Run("INSERT INTO MODELO (MODELO, DESCRICAO, ARQ_RELATORIO, IDEMPRESA, ATIVO) VALUES ('55', 'NF-E', 'DANFE_LOJA', 1, 1)");
  Run("INSERT INTO MODELO (MODELO, DESCRICAO, IDEMPRESA, ATIVO) VALUES ('65', 'NFC-E FILIAL', 2, 1)");
  auto l = Logic();
  // The list holds the logged company's models only.
  EXPECT_EQ(l->cdsPesquisa.RecordCount(), 2);
  Abre(*l, "01");
  EXPECT_TRUE(l->LocacaoVisivel);
  EXPECT_FALSE(l->RelatorioHabilitado);
  EXPECT_TRUE(l->cdsCad.FieldByName("ARQ_RELATORIO").IsNull());
  l->imGravarClick();
  Abre(*l, "55");
  EXPECT_EQ(l->cdsCad.FieldByName("ARQ_RELATORIO").AsString(), "DANFE_LOJA");
  // A template chosen in the file dialog is kept by its bare name.
  const struct {
    const char* arquivo;
    const char* nome;
  } arquivos[] = {{"/mnt/c/Relatorios/DANFeRetrato.fr3", "DANFeRetrato"},
                  {"C:\\Relatorios\\DANFeNFCeA4.fr3", "DANFeNFCeA4"},
                  {"/rel/danfe.qrt", "danfe"},
                  {"/rel/a.fr3.bak", "a"},
                  {"/rel/leia-me.txt", ""}};
  for (const auto& a : arquivos) EXPECT_EQ(NomeArquivoRelatorio(a.arquivo), a.nome) << a.arquivo;
  l->EscolheArquivoRelatorio("/mnt/c/Relatorios/DANFE_NOVO.fr3");
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT MODELO || '=' || COALESCE(ARQ_RELATORIO, '-') FROM MODELO WHERE IDEMPRESA = 1 ORDER BY MODELO"),
            "01=-,55=DANFE_NOVO");
}

TEST_F(ModeloLogic, TheTemplateDialogStartsAtTheMappedLetterOrTheProgramsReports)
{
  SetDriveRoot(m_exe.Dir() + "/drives");
  const struct {
    const char* ini;
    std::string pasta;
  } cases[] = {{"", m_exe.Dir() + "/drives/c"},
               {"[CONFIG]\nLetraMapea=\n", m_exe.Dir() + "/Relatorios"},
               {"[CONFIG]\nLetraMapea=S:\\Morvan\n", m_exe.Dir() + "/drives/s/Morvan"}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string arquivo = m_exe.Dir() + "/config" + std::to_string(++n) + ".ini";
    WriteFileBytes(arquivo, c.ini);
    TMemIniFile ini(arquivo);
    EXPECT_EQ(PastaArquivoRelatorio(&ini), c.pasta) << c.ini;
  }
  EXPECT_EQ(PastaArquivoRelatorio(nullptr), m_exe.Dir() + "/drives/c");
  SetDriveRoot("");
}

TEST_F(ModeloLogic, TheCSCIsStoredEncryptedAndGivenBackInClearToTheNFeSetUp)
{
  const std::string csc = "Zq8Xw3Lp9Rt2Mn7Vb4Kc6Hj1Yd5";
  {
    auto l = Logic();
    Novo(*l, "65", "NFC-E DA LOJA CENTRO", csc);
    ASSERT_EQ(m_msg.Shown.back().Mensagem, "Registro inserido com sucesso!");
    const std::string guardado = Le("SELECT TOKENCSC FROM MODELO");
    EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(guardado)) << guardado;
    EXPECT_EQ(guardado.find(csc), std::string::npos);
    // Opened again, the screen knows a CSC is stored but holds nothing of it.
    Abre(*l, "65");
    EXPECT_TRUE(l->TokenGravado());
    EXPECT_EQ(l->TextoToken(), "");
    // Saved without retyping, the CSC stays as it was.
    l->cdsCad.FieldByName("IDCSC").AsString("000001");
    l->imGravarClick();
    EXPECT_EQ(Le("SELECT TOKENCSC FROM MODELO"), guardado);
  }
  const int codigo = std::stoi(Le("SELECT CODIGO FROM MODELO"));
  const TCSCModelo lido = LeCSCModelo(m_dm->FDConnection1, &m_dm->FDTransaction1, m_dm->Secret(), codigo);
  EXPECT_EQ(lido.IdCSC, "000001");
  EXPECT_EQ(lido.CSC, csc);
  EXPECT_EQ(LeCSCModelo(m_dm->FDConnection1, &m_dm->FDTransaction1, m_dm->Secret(), codigo + 1).CSC, "");

  // The database file holds the description in clear but not the CSC.
  m_dm.reset();
  const std::string arquivo = ReadFileBytes(m_base.Path());
  EXPECT_NE(arquivo.find("NFC-E DA LOJA CENTRO"), std::string::npos);
  EXPECT_EQ(arquivo.find(csc), std::string::npos);
  EXPECT_EQ(arquivo.find(csc.substr(0, 12)), std::string::npos);
}

TEST_F(ModeloLogic, ACSCKeptInClearByAnOlderVersionIsReadAndEncryptedAtTheNextSave)
{
  Run("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, IDEMPRESA, ATIVO, IDCSC, TOKENCSC) "
      "VALUES (7, '65', 'NFC-E', 1, 1, ' 2 ', ' AbC123dEf ')");
  EXPECT_EQ(LeCSCModelo(m_dm->FDConnection1, &m_dm->FDTransaction1, m_dm->Secret(), 7).CSC, "AbC123dEf");
  auto l = Logic();
  Abre(*l, "65");
  EXPECT_TRUE(l->TokenGravado());
  l->imGravarClick();
  EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(Le("SELECT TOKENCSC FROM MODELO")));
  const TCSCModelo lido = LeCSCModelo(m_dm->FDConnection1, &m_dm->FDTransaction1, m_dm->Secret(), 7);
  EXPECT_EQ(lido.IdCSC, "2");
  EXPECT_EQ(lido.CSC, "AbC123dEf");

  // Retyped empty, the CSC is cleared; another machine's key cannot open a stored one.
  Abre(*l, "65");
  l->DigitaToken("NovoCSC");
  l->imGravarClick();
  TSecretStoreConfigSecret outraChave(m_exe.Dir() + "/outra.key");
  EXPECT_THROW(LeCSCModelo(m_dm->FDConnection1, &m_dm->FDTransaction1, outraChave, 7), crypto::ESecretError);
  Abre(*l, "65");
  l->DigitaToken("");
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT COALESCE(TOKENCSC, 'nulo') FROM MODELO"), "nulo");
}

TEST_F(ModeloLogic, TheLostDocumentsAreTheGapsBetweenTheFirstAndTheLastNumber)
{
  Run("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, SERIE, IDEMPRESA, ATIVO) VALUES (3, '65', 'NFC-E', 2, 1, 1)");
  Run("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, SERIE, IDEMPRESA, ATIVO) VALUES (4, '55', 'NF-E', 1, 1, 1)");
  for (const char* nf : {"1, 3, 10", "2, 3, 11", "3, 3, 14", "4, 3, 14", "5, 3, 16", "6, 4, 12"})
    Run(std::string("INSERT INTO NF (CODIGO, IDMODELO, DOCUMENTO) VALUES (") + nf + ")");
  auto l = Logic();
  l->Pesquisa("65");
  l->DocumentosPerdidos();
  ASSERT_EQ(m_rel.Impressos.size(), 1u);
  EXPECT_EQ(m_rel.Impressos[0].first, "doc_perdidos");
  EXPECT_EQ(m_rel.Coluna(0, "NUMERO"), "12,13,15");
  EXPECT_EQ(m_rel.Coluna(0, "SERIE"), "2,2,2");
  EXPECT_EQ(m_rel.Coluna(0, "IDMODELO"), "3,3,3");
  // A model with no gap prints an empty list; an empty search prints nothing.
  l->Pesquisa("55");
  l->DocumentosPerdidos();
  EXPECT_EQ(m_rel.Coluna(1, "NUMERO"), "");
  l->Pesquisa("NADA");
  l->DocumentosPerdidos();
  EXPECT_EQ(m_rel.Impressos.size(), 2u);
}

} // namespace
