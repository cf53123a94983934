// The observation texts' rules without a screen: the automatic texts of a kind of document, the
// letters the memo raises, and a text that cannot be stored empty.

#include "fiscal/edocs/uCadObservacoesLogic.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include "core/startup/uConnection.h"

#include <gtest/gtest.h>

using namespace edocs_test;

namespace {

class ObservacoesLogic : public TEdocsBase {};

TEST_F(ObservacoesLogic, TheAutomaticTextsOfAKindAreJoinedAndAnOnlyAutomaticTextIsNeverUsed)
{
  // Flags: PDV, DAVOS, SAIDANF, AUTOMATICO.
  const char* const linhas[] = {
      "1, 'TROCAS EM ATE 7 DIAS', 1, 0, 0, 1",   "2, 'OBRIGADO PELA PREFERENCIA', 1, 1, 0, 1",
      "3, 'GARANTIA DE 90 DIAS', 0, 1, 0, 1",    "4, 'SO AUTOMATICA', 0, 0, 0, 1",
      "5, 'ESCOLHIDA PELO USUARIO', 1, 1, 1, 0", "6, 'DEVOLUCAO COM NOTA', 0, 0, 1, 1",
      "7, '   ', 1, 0, 0, 1"};
  for (const char* l : linhas)
    Run(std::string("INSERT INTO OBSERVACOES (ID, OBSERVACAO, PDV, DAVOS, SAIDANF, AUTOMATICO) VALUES (") + l + ")");
  const struct {
    const char* flag;
    const char* texto;
  } cases[] = {{"PDV", "TROCAS EM ATE 7 DIAS. OBRIGADO PELA PREFERENCIA"},
               {"DAVOS", "OBRIGADO PELA PREFERENCIA. GARANTIA DE 90 DIAS"},
               {"SAIDANF", "DEVOLUCAO COM NOTA"},
               {"DELIVERY", ""},
               {"DAVPREVENDA", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(RetornaObservacoesAutomaticas(m_dm->FDConnection1, &m_dm->FDTransaction1, c.flag), c.texto) << c.flag;
  // The flag names a column: anything but a kind of document is refused, AUTOMATICO too.
  for (const char* flag : {"AUTOMATICO", "PDV = 1 OR 1", "pdv", ""})
    EXPECT_THROW(RetornaObservacoesAutomaticas(m_dm->FDConnection1, &m_dm->FDTransaction1, flag), EConvertError) << flag;
}

TEST_F(ObservacoesLogic, TheMemoRaisesOnlyTheLettersAToZ)
{
  const struct {
    const char* digitado;
    const char* gravado;
  } cases[] = {{"abcçã", "ABCçã"}, {"Nota nº 12 é válida", "NOTA Nº 12 é VáLIDA"}, {"xyz-{}[]", "XYZ-{}[]"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(MaiusculasObservacao(c.digitado), c.gravado) << c.digitado;
}

TEST_F(ObservacoesLogic, ATextIsStoredWithItsFlagsAndNeverEmpty)
{
  TfrmCadObservacoesLogic l(*m_dm, m_msg, m_rel, cadastro_test::kUsuarioSemDireitos, 1);
  l.AbreTela();
  l.Pesquisa("");
  // No rights check: any user adds and alters, no one deletes or prints here.
  EXPECT_TRUE(l.Direitos().Incluir && l.Direitos().Alterar);
  EXPECT_FALSE(l.Direitos().Deletar || l.Direitos().Relatorio || l.Direitos().Detalhes);
  l.btnIncluirClick();
  for (const TFlagObservacao& f : FlagsObservacao()) EXPECT_EQ(l.cdsCad.FieldByName(f.Campo).AsInteger(), 0) << f.Campo;
  l.cdsCad.FieldByName("OBSERVACAO").AsString("   ");
  l.imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER O campo Observação é obrigatório!"});
  EXPECT_EQ(l.UltimaFalha().Controle, "mmObservacao");
  l.cdsCad.FieldByName("OBSERVACAO").AsString("NOTA EMITIDA NOS TERMOS DA LEI");
  l.cdsCad.FieldByName("PDV").AsInteger(1);
  l.cdsCad.FieldByName("AUTOMATICO").AsInteger(1);
  m_msg.Shown.clear();
  l.imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER As informações foram salvas com sucesso!"});
  EXPECT_EQ(RetornaObservacoesAutomaticas(m_dm->FDConnection1, &m_dm->FDTransaction1, "PDV"),
            "NOTA EMITIDA NOS TERMOS DA LEI");
  // Searching "NOTA" finds every text that holds it anywhere; an altered text says the same.
  Run("INSERT INTO OBSERVACOES (OBSERVACAO) VALUES ('SEM VALOR FISCAL: NOTA A SEGUIR')");
  Run("INSERT INTO OBSERVACOES (OBSERVACAO) VALUES ('OUTRO TEXTO')");
  l.Pesquisa("NOTA");
  EXPECT_EQ(l.cdsPesquisa.RecordCount(), 2);
  l.btnAlterarClick();
  l.cdsCad.FieldByName("DAVOS").AsInteger(1);
  m_msg.Shown.clear();
  l.imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER As informações foram salvas com sucesso!"});
  EXPECT_EQ(Le("SELECT DAVOS FROM OBSERVACOES WHERE OBSERVACAO STARTING 'NOTA EMITIDA'"), "1");
}

} // namespace
