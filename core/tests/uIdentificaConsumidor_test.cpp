#include "core/documents/uIdentificaConsumidor.h"

#include "core/tests/uDocumentosTestSupport.h"

#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/Exception.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace documentos_test;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TShownMessage;

namespace {

class IdentificaTest : public TDocumentosMensagemTest {
protected:
  std::vector<int> replicados;

  void Ajustes(std::vector<TAjuste> ajustes)
  {
    ajustes.push_back({"G_PERMITEMESMONOME", Variant(1)});
    CriaConfig(config, ajustes);
  }
  // Runs the chain on screen `tela`; the answers are already queued in `script`.
  TIDENTIFICAPESSOA Identifica(int tela, bool delivery = false)
  {
    TIdentificaConsumidor id(conexao, mensagem, {&config, 1}, [this](int p, int) { replicados.push_back(p); });
    TIDENTIFICAPESSOA r;
    r.NOME = "LIXO DE ANTES";
    id.IdentificaConsumidorVenda(delivery, tela, r);
    return r;
  }
  int Pessoa(const std::string& nome, const std::string& fone, const std::string& cpf, int ativo = 1)
  {
    Exec(leitura, "INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO, NUMERORUA, BAIRRO, FONE01, CPFCNPJ, ATIVO) VALUES ('" +
                      nome + "', '" + nome + "', 'RUA A', '10', 'BAIRRO A', '" + fone + "', '" + cpf + "', " +
                      std::to_string(ativo) + ")");
    return std::stoi(Scalar(leitura, "SELECT MAX(CODIGO) FROM PESSOAS"));
  }
  std::string Linha(int codigo, const std::string& colunas)
  {
    return Scalar(leitura, "SELECT " + colunas + " FROM PESSOAS WHERE CODIGO = " + std::to_string(codigo));
  }
  std::vector<std::string> Perguntas() const
  {
    std::vector<std::string> out;
    for (const TShownMessage& m : script.Shown())
      if (m.Call == TShownMessage::TCall::Prompt)
        out.push_back(m.Text);
    return out;
  }
  bool Mostrou(const std::string& texto) const
  {
    const auto t = script.MessageTexts();
    return std::find(t.begin(), t.end(), texto) != t.end();
  }
};

// A phone that matches a person and a yes returns that person at once: no document asked, the row
// left as it was, nothing replicated.
TEST_F(IdentificaTest, PhoneFoundAndAcceptedReturnsThePersonAtOnce)
{
  Ajustes({{"PDV_OBRIGAINF_TELEFONE", Variant(1)}});
  const int maria = Pessoa("MARIA", "41999998888", "", 0);
  script.AnswerText("(41) 99999-8888").AnswerYes();
  const TIDENTIFICAPESSOA r = Identifica(3);
  EXPECT_EQ(r.IDPESSOA, maria);
  EXPECT_EQ(r.NOME, "MARIA");
  EXPECT_EQ(Perguntas(), std::vector<std::string>{"Se necessário, informe o telefone"});
  EXPECT_EQ(Linha(maria, "ENDERECO || '|' || BAIRRO"), "RUA A|BAIRRO A");
  EXPECT_TRUE(replicados.empty());
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

// Declining the person found by phone and typing only a name: the final look-up finds the same
// person by phone and stores the typed name and the default address on it.
TEST_F(IdentificaTest, DecliningThePhoneMatchUpdatesThatPersonWithWhatWasTyped)
{
  Ajustes({{"PDV_OBRIGAINF_TELEFONE", Variant(1)}, {"PDV_OBRIGAINF_NOME", Variant(1)}});
  const int maria = Pessoa("MARIA", "41999998888", "");
  script.AnswerText("41999998888").AnswerNo().AnswerText("").AnswerText("maria souza");
  const TIDENTIFICAPESSOA r = Identifica(3);
  EXPECT_EQ(r.IDPESSOA, maria);
  EXPECT_EQ(r.NOME, "MARIA SOUZA");
  EXPECT_EQ(Linha(maria, "NOME || '|' || APELIDO || '|' || ENDERECO || '|' || NUMERORUA || '|' || BAIRRO || '|' || FONE01 "
                         "|| '|' || EMAIL"),
            "MARIA SOUZA|MARIA SOUZA|RUA|SN|CENTRO|41999998888|");
  EXPECT_EQ(replicados, std::vector<int>{maria});
  EXPECT_EQ(std::stoi(Scalar(leitura, "SELECT COUNT(*) FROM PESSOAS")), 1);
}

// The document typed with punctuation is not found as typed but by its digits, so the existing
// person is updated and selected without the "already registered" notice; typed as stored, the
// notice is shown and the person taken as is.
TEST_F(IdentificaTest, DocumentFoundByDigitsOrAsTyped)
{
  struct TCaso {
    const char* Digitado;
    bool Aviso;
    const char* Endereco;
  } casos[] = {{"529.982.247-25", false, "RUA"}, {"52998224725", true, "RUA A"}};
  for (const auto& caso : casos) {
    Exec(leitura, "DELETE FROM PESSOAS");
    Ajustes({});
    const int jose = Pessoa("JOSE", "", "52998224725");
    script.AnswerText(caso.Digitado);
    const TIDENTIFICAPESSOA r = Identifica(3);
    EXPECT_EQ(r.IDPESSOA, jose) << caso.Digitado;
    EXPECT_EQ(r.NOME, "JOSE") << caso.Digitado;
    EXPECT_EQ(Mostrou("Atenção. Cliente já cadastrado em nosso Sistema."), caso.Aviso) << caso.Digitado;
    EXPECT_EQ(Linha(jose, "ENDERECO"), caso.Endereco) << caso.Digitado;
  }
}

// An invalid document is refused with its message and a silent abort; a 14-digit text is checked as
// a CNPJ only (its first 11 digits may form a valid CPF).
TEST_F(IdentificaTest, InvalidDocumentIsRefusedSilently)
{
  for (const char* doc : {"123.456.789-00", "52998224725000", "1234"}) {
    Ajustes({});
    script.AnswerText(doc);
    EXPECT_THROW(Identifica(1), EAbort) << doc;
    EXPECT_TRUE(Mostrou("CPF/CNPJ inválido!")) << doc;
  }
  EXPECT_EQ(std::stoi(Scalar(leitura, "SELECT COUNT(*) FROM PESSOAS")), 0);
}

// A CNPJ asks for the state registration and makes a company; a CPF does not; the new row holds what
// the identification stores for a consumer.
TEST_F(IdentificaTest, NewConsumerByCpfOrCnpj)
{
  Exec(leitura, "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CIDADE, CEP) VALUES (0, 'EMPRESA', 'E', 'R', 77, '80000-000')");
  Exec(leitura, "INSERT INTO ESTADO (CODIGO, SIGLA) VALUES (1, 'PR')");
  Exec(leitura, "INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO) VALUES (1, 'CURITIBA', 'PR')");
  Exec(leitura, "INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (1, 'A', 'A', 1)");
  struct TCaso {
    const char* Documento;
    const char* IE;  // nullptr: not asked
    const char* Esperado;
  } casos[] = {
      {"11.222.333/0001-81", "90.123.456-7", "J|11222333000181|901234567|1|CLIENTE IDENTIFICADO|77|80000-000"},
      {"529.982.247-25", nullptr, "F|52998224725||0|CLIENTE IDENTIFICADO|77|80000-000"},
  };
  for (const auto& caso : casos) {
    Exec(leitura, "DELETE FROM PESSOAS WHERE CODIGO > 0");
    Ajustes({{"FIN_DIASBLOQUEIO", Variant(12)}, {"PDV_IDENTIFICADOBLOQUEADO", Variant(0)}});
    const size_t antes = Perguntas().size();
    script.AnswerText(caso.Documento);
    if (caso.IE)
      script.AnswerText(caso.IE);
    const TIDENTIFICAPESSOA r = Identifica(3);
    ASSERT_GT(r.IDPESSOA, 0) << caso.Documento;
    EXPECT_EQ(r.PESSOAFJ, caso.IE ? "J" : "F") << caso.Documento;
    EXPECT_EQ(Linha(r.IDPESSOA, "PESSOAFISICAJURIDICA || '|' || CPFCNPJ || '|' || COALESCE(RGIE, '') || '|' || "
                                "CONTRIBUINTEICMS || '|' || NOME || '|' || CIDADE || '|' || CEP"),
              caso.Esperado)
        << caso.Documento;
    EXPECT_EQ(Linha(r.IDPESSOA, "ENDERECO || NUMERORUA || BAIRRO || FONE01 || ESTADOCIVIL || SEXO || BLOQUEARVENDA || "
                                "CLIENTE || ATIVO || CPFNOTA || PAGACOMISSAO || MOSTRAIMPOSTOIBPT || CONTRIBUINTEIPI || "
                                "FUNCIONARIO || FORNECEDOR || DIASAPOSVENCIDO || IDFIDELIDADE || USAFIDELIDADE || "
                                "CONSUMIDORFINAL"),
              "RUASNCENTRO0000000000SO01111100012001")
        << caso.Documento;
    const std::vector<std::string> todas = Perguntas();
    const std::vector<std::string> perguntas(todas.begin() + static_cast<long>(antes), todas.end());
    EXPECT_EQ(std::find(perguntas.begin(), perguntas.end(), "Informe a Inscrição Estadual.") != perguntas.end(),
              caso.IE != nullptr)
        << caso.Documento;
    EXPECT_EQ(replicados.back(), r.IDPESSOA);
  }
}

// Only a document typed, name not asked: the consumer is "CLIENTE IDENTIFICADO"; with equal names
// refused, a second such consumer is not stored. With the loyalty programme in use, a yes gives the
// company's programme.
TEST_F(IdentificaTest, SameDefaultNameRefusedWhenTheCompanyForbidsEqualNames)
{
  CriaConfig(config, {{"G_PERMITEMESMONOME", Variant(0)}, {"FID_USAFIDELIDADE", Variant(1)},
                      {"FID_FIDELIDADEPADRAO", Variant(5)}});
  script.AnswerText("52998224725").AnswerYes();
  const TIDENTIFICAPESSOA r1 = Identifica(3);
  ASSERT_GT(r1.IDPESSOA, 0);
  EXPECT_EQ(Linha(r1.IDPESSOA, "IDFIDELIDADE || '|' || USAFIDELIDADE"), "5|1");
  script.AnswerText("11222333000181").AnswerText("");
  const TIDENTIFICAPESSOA r2 = Identifica(3);
  EXPECT_EQ(r2.IDPESSOA, 0);
  EXPECT_TRUE(Mostrou("O NOME : CLIENTE IDENTIFICADO já está cadastrado no sistema, e sua configuração não permite "
                      "nomes iguais!"));
  EXPECT_EQ(std::stoi(Scalar(leitura, "SELECT COUNT(*) FROM PESSOAS")), 1);
}

// Nothing typed ends with its notice (first letter made upper case by the dialog) and no person; something typed that is neither name, document
// nor phone ends with a silent abort.
TEST_F(IdentificaTest, NothingOrOnlyAnEmailTyped)
{
  Ajustes({{"NF_OBRIGANFEMAIL", Variant(1)}});
  script.AnswerText("").AnswerText("");
  const TIDENTIFICAPESSOA r = Identifica(1);
  EXPECT_EQ(r.IDPESSOA, 0);
  EXPECT_EQ(r.NOME, "CLIENTE DIVERSOS");
  EXPECT_TRUE(Mostrou("Você não informou dado nenhum para a identificação do cliente!"));

  script.AnswerText("").AnswerText("Alguem@Exemplo.com");
  EXPECT_THROW(Identifica(1), EAbort);
  EXPECT_TRUE(Mostrou("Ao menos NOME, CPF OU FONE deve ser preenchido"));
  EXPECT_EQ(std::stoi(Scalar(leitura, "SELECT COUNT(*) FROM PESSOAS")), 0);
}

// A delivery comanda asks the phone whenever the company requires it for deliveries, and refuses a
// phone of fewer than 8 digits; other screens and kinds outside the list ask only the document.
TEST_F(IdentificaTest, DeliveryRequiresThePhone)
{
  struct TCaso {
    int Tela;
    bool Delivery;
    int Dlv;
    bool PedeFone;
  } casos[] = {{0, true, 1, true}, {0, true, 0, false}, {0, false, 1, false}, {9, true, 0, false}};
  for (const auto& c : casos) {
    const std::string rotulo = std::to_string(c.Tela) + "/" + std::to_string(c.Delivery) + "/" + std::to_string(c.Dlv);
    Ajustes({{"DLV_TELEFONEOBRIGATORIO", Variant(c.Dlv)}, {"COM_OBRIGAINF_TELEFONE", Variant(0)}});
    script.AnswerText(c.PedeFone ? "1234567" : "");
    const size_t antes = Perguntas().size();
    const TIDENTIFICAPESSOA r = Identifica(c.Tela, c.Delivery);
    EXPECT_EQ(r.IDPESSOA, 0) << rotulo;
    EXPECT_EQ(Perguntas()[antes], c.PedeFone ? "Se necessário, informe o telefone" : "Informe o Documento (CPF/CNPJ)")
        << rotulo;
    if (c.PedeFone) {
      EXPECT_TRUE(Mostrou("Para Delivery o telefone é obrigatírio")) << rotulo;
    }
    EXPECT_EQ(script.PendingAnswers(), 0u) << rotulo;
  }
}

// A failing insert is shown with the table's message and the cause, and nothing is stored.
TEST_F(IdentificaTest, InsertFailureIsShown)
{
  Exec(leitura, "ALTER TABLE PESSOAS ADD CONSTRAINT CK_TESTE_PESSOA CHECK (CPFCNPJ <> '52998224725')");
  Ajustes({});
  script.AnswerText("52998224725");
  const TIDENTIFICAPESSOA r = Identifica(3);
  EXPECT_EQ(r.IDPESSOA, 0);
  bool achou = false;
  for (const std::string& t : script.MessageTexts())
    achou = achou || t.rfind("Erro ao inserir dados na tabela PESSOAS.", 0) == 0;
  EXPECT_TRUE(achou);
  EXPECT_FALSE(conexao.FDTransaction().Active());
  EXPECT_EQ(std::stoi(Scalar(leitura, "SELECT COUNT(*) FROM PESSOAS")), 0);
}

} // namespace
