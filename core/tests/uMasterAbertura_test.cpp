#include "core/screens/uMasterAbertura.h"

#include "core/screens/uLoginLogic.h"
#include "core/tests/uConexaoTestSupport.h"

#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace startup_test;

namespace {

const TDateTime kHoje = EncodeDate(2026, 3, 10) + 0.5;  // 10/03/2026 12:00

// Company 1 with user 5 (JOAO); the clock stands at kHoje.
class AberturaFixture : public TConexaoFixture {
public:
  AberturaFixture() : TConexaoFixture("abertura")
  {
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    Sql("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA) VALUES (5, 'JOAO', 1)");
    CriaConexao();
    abertura = std::make_unique<TMasterAbertura>(*dm, mensagem);
    abertura->Agora = [] { return kHoje; };
  }
  std::string Valor(const std::string& sql)
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string("<null>") : q.Fields(0).AsString();
  }

  std::unique_ptr<TMasterAbertura> abertura;
};

TEST(uMasterAbertura, PasswordExpiry)
{
  struct Caso {
    int usuario;
    const char* data;  // DATAVALIDADESENHA, "NULL" for none
    const char* dias;  // DIASVENCIMENTO
    bool expirada;
  };
  // Saved on day D with N days: valid through D + N - 1, expired on D + N (today 10/03).
  const Caso casos[] = {
      {5, "'2026-03-01'", "9", true},    // D + N = 10/03: expired this morning
      {5, "'2026-03-01'", "10", false},  // valid through 10/03
      {5, "'2025-01-01'", "0", false},   // no expiry
      {5, "'2025-01-01'", "NULL", false},
      {5, "NULL", "30", true},           // days without a date
      {1, "'2025-01-01'", "5", false},   // the first user never expires
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.usuario) + " " + c.data + " " + c.dias);
    AberturaFixture f;
    if (c.usuario == 1) f.Sql("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA) VALUES (1, 'ADMIN', 1)");
    f.Sql(std::string("UPDATE USUARIOS SET SENHA = 'X', DATAVALIDADESENHA = ") + c.data + ", DIASVENCIMENTO = " + c.dias +
          " WHERE CODIGO = " + std::to_string(c.usuario));
    if (c.expirada) f.seam.AnswerText("nova");
    EXPECT_TRUE(f.abertura->VerificaValidadeSenha(c.usuario));
    const std::string senha = f.Valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = " + std::to_string(c.usuario));
    if (c.expirada) {
      ASSERT_EQ(f.seam.Shown().size(), 2u);
      EXPECT_EQ(f.seam.Shown()[1].Text, "Informe a nova senha.");
      EXPECT_EQ(f.seam.MessageTexts()[0], "Senha expirada. é preciso atualizar a senha do uSUÁRio.");
      EXPECT_TRUE(ConfereSenha(senha, "NOVA").Confere) << senha;
      EXPECT_FALSE(ConfereSenha(senha, "nova").Confere);
      EXPECT_EQ(f.Valor("SELECT DATAVALIDADESENHA FROM USUARIOS WHERE CODIGO = 5"), "10/03/2026");
    } else {
      EXPECT_TRUE(f.seam.Shown().empty());
      EXPECT_EQ(senha, "X");
    }
  }
}

TEST(uMasterAbertura, EmptyNewPasswordEndsTheProgramAndKeepsTheOld)
{
  AberturaFixture f;
  f.Sql("UPDATE USUARIOS SET SENHA = 'X', DATAVALIDADESENHA = '2026-01-01', DIASVENCIMENTO = 5 WHERE CODIGO = 5");
  f.seam.AnswerText("   ");
  EXPECT_EQ(f.abertura->Executa(5, 1, {}), TFimAbertura::faEncerra);
  EXPECT_EQ(f.Valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = 5"), "X");
}

TEST(uMasterAbertura, UnreadNotificationsDue)
{
  AberturaFixture f;
  // ID, addressee, MSG, MOSTRAR, MOSTRARATE, CRIADOEM, LIDOEM
  f.Sql("INSERT INTO NOTIFICACOES VALUES (1, 5, '[hoje]', 0, '2026-03-10', '2026-03-01', NULL)");
  f.Sql("INSERT INTO NOTIFICACOES VALUES (2, 5, '[mesmo dia]', 1, '2026-02-01', '2026-02-01', NULL)");
  f.Sql("INSERT INTO NOTIFICACOES VALUES (3, 5, '[vencida]', 0, '2026-03-09', '2026-03-01', NULL)");
  f.Sql("INSERT INTO NOTIFICACOES VALUES (4, 5, '[lida]', 0, '2026-04-01', '2026-03-01', '2026-03-05 10:00')");
  f.Sql("INSERT INTO NOTIFICACOES VALUES (5, 6, '[outro]', 0, '2026-04-01', '2026-03-01', NULL)");
  f.Sql("INSERT INTO NOTIFICACOES VALUES (6, 5, 'x', 0, '2026-04-01', '2026-03-01', NULL)");
  std::vector<TNotificacao> vistas;
  TTelasAbertura telas;
  telas.Notificacao = [&](const TNotificacao& n) { vistas.push_back(n); };
  EXPECT_EQ(f.abertura->Executa(5, 1, telas), TFimAbertura::faContinua);
  ASSERT_EQ(vistas.size(), 3u);
  EXPECT_EQ(vistas[0].ID, 1);
  EXPECT_EQ(vistas[0].MSG, "hoje");
  EXPECT_FALSE(vistas[0].SempreLer);
  EXPECT_EQ(vistas[1].ID, 2);
  EXPECT_EQ(vistas[1].MSG, "mesmo dia");
  EXPECT_TRUE(vistas[1].SempreLer);
  EXPECT_EQ(vistas[2].MSG, "");
}

TEST(uMasterAbertura, PendingDocumentsWarnAndOpenTheirManager)
{
  AberturaFixture f;
  std::vector<std::string> abertos;
  int dias = 0;
  TTelasAbertura telas;
  telas.DocumentosPendentes = [&](int d) { dias = d; return TDocumentosPendentes{true, false, true}; };
  telas.GerenciadorNFE = [&] { abertos.push_back("NFE"); };
  telas.GerenciadorCTE = [&] { abertos.push_back("CTE"); };
  telas.GerenciadorMDFE = [&] { abertos.push_back("MDFE"); };
  f.abertura->Executa(5, 1, telas);
  EXPECT_EQ(dias, 60);
  EXPECT_EQ(abertos, (std::vector<std::string>{"NFE", "MDFE"}));
  EXPECT_EQ(f.seam.MessageTexts(),
            (std::vector<std::string>{"Existem NFEs/NFCEs com pendências.", "Existem MDFEs com pendências."}));
}

TEST(uMasterAbertura, DrugReportReminder)
{
  struct Caso {
    const char* responsavel;
    const char* periodo;  // an SNGPC row (TRANSMITIDO, DATAF) or "" for none
    bool avisa;
  };
  const Caso casos[] = {
      {"NULL", "", false},
      {"'  '", "", false},
      {"'DRA. ANA'", "", true},
      {"'DRA. ANA'", "1, '2026-03-03'", false},  // today - 7
      {"'DRA. ANA'", "1, '2026-03-02'", true},
      {"'DRA. ANA'", "0, '2026-03-09'", true},   // generated but not sent
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.responsavel) + " / " + c.periodo);
    AberturaFixture f;
    f.Sql(std::string("UPDATE EMPRESA SET DRUG_RESPONSAVEL = ") + c.responsavel + " WHERE CODIGO = 1");
    if (*c.periodo) f.Sql(std::string("INSERT INTO SNGPC (TRANSMITIDO, DATAF) VALUES (") + c.periodo + ")");
    EXPECT_EQ(f.abertura->SNGPCAtrasado(1), c.avisa);
  }
}

TEST(uMasterAbertura, TodaysAgendaInOneWarning)
{
  AberturaFixture f;
  f.Sql("INSERT INTO AGENDA (EMPRESA, DATAINICIO, DATAFIM, HORAINICIO, HORAFIM, DESCRICAO) "
        "VALUES (1, '2026-03-10', '2026-03-11', '09:00', '10:30', 'VISITA')");
  f.Sql("INSERT INTO AGENDA (EMPRESA, DATAINICIO, DATAFIM, DESCRICAO) VALUES (1, '2026-03-11', '2026-03-11', 'AMANHA')");
  f.Sql("INSERT INTO AGENDA (EMPRESA, DATAINICIO, DATAFIM, DESCRICAO) VALUES (2, '2026-03-10', '2026-03-10', 'OUTRA')");
  EXPECT_TRUE(f.abertura->AlertaAgenda(1));
  ASSERT_EQ(f.seam.Shown().size(), 1u);
  EXPECT_EQ(f.seam.Shown()[0].Text, "Clique em detalhes");
  EXPECT_EQ(f.seam.Shown()[0].Title, "ALERTA DA AGENDA");
  // The message routine cleans the text: runs of blanks become one.
  EXPECT_EQ(f.seam.Shown()[0].Details,
            "*** AGENDA ***\r\nData Inicio : 10/03/2026\r\nData Fim : 11/03/2026\r\nDescrição : VISITA\r\n"
            "Hora Inicio : 09:00:00\r\nHora Fim : 10:30:00");
  EXPECT_FALSE(f.abertura->AlertaAgenda(3));
}

TEST(uMasterAbertura, CertificateExpiryWarning)
{
  struct Caso {
    const char* nfe;
    const char* cte;
    const char* dias;
    const char* validade;
    bool avisa;
  };
  const Caso casos[] = {
      {"Sim", "Não", "10", "2026-03-20", true},   // today = expiry - 10
      {"Sim", "Não", "9", "2026-03-20", false},   // one day early
      {"Não", "Sim", "30", "2026-03-01", true},   // already expired
      {"Não", "Não", "30", "2026-03-20", false},
      {"Sim", "Não", "0", "2026-03-11", false},   // no warning wanted
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nfe) + c.cte + " " + c.dias + " " + c.validade);
    AberturaFixture f;
    f.Sql(std::string("INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, EMITE_NFE, EMITE_CTE, DIASANTESVENCIMENTO, "
                      "CERTIFICADO_VALIDADE) VALUES (1, 1, '") + c.nfe + "', '" + c.cte + "', " + c.dias + ", '" + c.validade + "')");
    f.abertura->Executa(5, 1, {});
    const auto textos = f.seam.MessageTexts();
    if (c.avisa) {
      ASSERT_EQ(textos.size(), 1u);
      const std::string esperado = "Seu certificado vencerá em " + DateToStr(ISO8601ToDate(c.validade));
      EXPECT_EQ(textos[0], esperado);
    } else {
      EXPECT_TRUE(textos.empty());
    }
  }
}

TEST(uMasterAbertura, CurrencyQuotes)
{
  AberturaFixture f;
  f.Sql("UPDATE CONFIG SET FIN_UTILIZACOTACAO = 1 WHERE IDEMPRESA = 1");
  f.Sql("INSERT INTO MOEDA (ID, DESCRICAO, SIMBOLO, PRINCIPAL) VALUES (1, 'REAL', 'R$', 1)");
  f.Sql("INSERT INTO MOEDA (ID, DESCRICAO, SIMBOLO, PRINCIPAL) VALUES (2, 'DOLAR', 'US$', 0)");
  f.Sql("INSERT INTO MOEDA_COTACAO (IDMOEDA, COTACAO, DATAINICIAL, DATAFINAL) VALUES (1, 1, '2026-01-01', '2026-12-31')");
  f.Sql("INSERT INTO MOEDA_COTACAO (IDMOEDA, COTACAO, DATAINICIAL, DATAFINAL) VALUES (2, 5.123, '2026-03-01', '2026-03-10')");

  // Only a quote that ends today: none is current, the register is offered and opened on Sim.
  int cadastros = 0;
  TTelasAbertura telas;
  telas.CadastroCotacao = [&] { ++cadastros; };
  f.seam.AnswerYes();
  f.abertura->Executa(5, 1, telas);
  EXPECT_EQ(cadastros, 1);
  EXPECT_TRUE(ListaCotacoes.empty());
  ASSERT_EQ(f.seam.Shown().size(), 1u);
  EXPECT_EQ(f.seam.Shown()[0].Text, "Não foram encontradas nenhuma cotação em vigência. Deseja fazer o cadastro?");

  f.Sql("INSERT INTO MOEDA_COTACAO (IDMOEDA, COTACAO, DATAINICIAL, DATAFINAL) VALUES (2, 5.456, '2026-03-10', '2026-03-11')");
  EXPECT_TRUE(f.abertura->CarregaCotacoes());
  ASSERT_EQ(ListaCotacoes.size(), 1u);
  EXPECT_EQ(ListaCotacoes[0].MOEDA, "DOLAR");
  EXPECT_EQ(ListaCotacoes[0].SIMBOLO, "US$");
  EXPECT_EQ(ListaCotacoes[0].COTACAO, Currency::Parse("5.456"));
  f.abertura->Executa(5, 1, telas);
  EXPECT_EQ(cadastros, 1);
  EXPECT_EQ(f.seam.Shown().size(), 1u);
}

}  // namespace
