#include "menu/uAbreCaixaLogic.h"

#include "core/persistence/uFDConnectionServer.h"
#include "core/routines/uFuncoes.h"
#include "core/startup/uTransacaoPrincipal.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

const char* const kSqlCaixaDoUsuario =
    "SELECT * FROM CAIXAMOVIMENTO WHERE IDCAIXA = :PARAM AND IDFUNCIONARIO = :PARAM1 AND DATAFECHAMENTO IS NULL";
const char* const kFalhaAbertura = "Não foi possível abrir o caixa!";

// Firebird's codes for a row another transaction holds or changed meanwhile: the opening starts
// again and then sees what the other computer did.
constexpr std::array<int64_t, 3> kConflitos{
    335544336,  // deadlock (update conflicts with concurrent update)
    335544345,  // lock conflict on no wait transaction
    335545096,  // update conflict
};
constexpr int kTentativas = 5;

bool Conflito(const db::EDatabaseError& e)
{
  return std::find(kConflitos.begin(), kConflitos.end(), e.GdsCode()) != kConflitos.end();
}

// Runs `tentativa` again while it fails on a row another computer held.
template <class F>
auto RepeteEmConflito(F&& tentativa)
{
  for (int n = 1;; ++n) {
    try {
      return tentativa();
    } catch (const db::EDatabaseError& e) {
      if (!Conflito(e) || n >= kTentativas) throw;
    }
  }
}

// The opening switches of the company's CONFIG row.
struct TConfigAbertura {
  int TrocoAnterior = 0, Direto = 0, PedeImpressora = 0;
};

TConfigAbertura LeConfigAbertura(TdmConnection& dm, int empresa)
{
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT FIN_ABRECAIXATROCOANTERIOR, FIN_ABERTURACXDIRETO, FIN_ABERTURACXPEDEIMPRE FROM CONFIG "
          "WHERE IDEMPRESA = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    TConfigAbertura c;
    if (q.Eof()) return c;
    c.TrocoAnterior = q.FieldByName("FIN_ABRECAIXATROCOANTERIOR").AsInteger();
    c.Direto = q.FieldByName("FIN_ABERTURACXDIRETO").AsInteger();
    c.PedeImpressora = q.FieldByName("FIN_ABERTURACXPEDEIMPRE").AsInteger();
    return c;
  });
}

// This computer's time in whole seconds, as the period and its copy keep it.
TDateTime HoraAtual()
{
  const TDateTime agora = Now();
  return EncodeTime(HourOf(agora), MinuteOf(agora), SecondOf(agora), 0);
}

Currency LeTroco(const std::string& texto)
{
  Currency v;
  if (!TryStrToCurr(TiraPontos(Trim(texto)), v) || v < Currency()) return Currency();
  return v;
}

}  // namespace

TfrmAbreCaixaLogic::TfrmAbreCaixaLogic(TdmConnection& dm, TMensagem& msg, TfrmMasterLogic& master,
                                       TRelatorio& relatorio)
    : m_dm(dm), m_msg(msg), m_master(master), m_relatorio(relatorio)
{
}

std::string TfrmAbreCaixaLogic::FormataTroco(const std::string& texto)
{
  return FormatCurr("###,##0.00", LeTroco(texto));
}

std::string TfrmAbreCaixaLogic::TrocoProposto()
{
  if (LeConfigAbertura(m_dm, m_master.EmpresaLogada).TrocoAnterior != 1) return FormataTroco("0");
  // The last period of this very computer: another counter's later sales do not hide it.
  const Currency troco = m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT C.TROCOFINAL FROM CAIXAMOVIMENTO C "
          "WHERE C.ID = (SELECT MAX(N.IDCAIXA) FROM NF N WHERE N.PDV = :PDV AND N.IDCAIXA > 0)");
    q.ParamByName("PDV").AsString(NomeComputador());
    q.Open();
    return q.Eof() ? Currency() : q.FieldByName("TROCOFINAL").AsCurrency();
  });
  return FormatCurr("###,##0.00", troco > Currency() ? troco : Currency());
}

int TfrmAbreCaixaLogic::IDPessoa() const
{
  db::ClientDataSet& u = m_master.fdqUsuario;
  const db::TClientField* f = u.Active() && !u.IsEmpty() ? u.FindField("IDPESSOA") : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : m_master.IDFuncionario;
}

int TfrmAbreCaixaLogic::InsereAbertura(db::Transaction& t, Currency troco, bool comEmpresa)
{
  db::Query q(t.GetConnection(), &t);
  // Holding the user's row keeps a second computer out until this opening is committed or undone.
  q.SQL("SELECT CODIGO FROM USUARIOS WHERE CODIGO = :CODIGO WITH LOCK");
  q.ParamByName("CODIGO").AsInteger(m_master.User);
  q.Open();
  q.Close();
  q.SQL(kSqlCaixaDoUsuario);
  q.ParamByName("PARAM").AsInteger(m_master.User);
  q.ParamByName("PARAM1").AsInteger(IDPessoa());
  q.Open();
  if (!q.Eof()) return 0;
  q.SQL(std::string("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA, HORAABERTURA, "
                    "TROCOINICIAL") +
        (comEmpresa ? ", EMPRESA" : "") + ") VALUES (NULL, :IDCAIXA, :IDFUNCIONARIO, :DATAABERTURA, :HORAABERTURA, " +
        ":TROCOINICIAL" + (comEmpresa ? ", :EMPRESA" : "") + ") RETURNING ID");
  q.ParamByName("IDCAIXA").AsInteger(m_master.User);
  q.ParamByName("IDFUNCIONARIO").AsInteger(IDPessoa());
  q.ParamByName("DATAABERTURA").AsDate(Date());
  q.ParamByName("HORAABERTURA").AsTime(HoraAtual());
  q.ParamByName("TROCOINICIAL").AsCurrency(troco);
  if (comEmpresa) q.ParamByName("EMPRESA").AsInteger(m_dm.Empresa);
  q.ExecSQL();
  return q.FieldByName("ID").AsInteger();
}

TResultadoAbertura TfrmAbreCaixaLogic::Abrir(const std::string& texto)
{
  const Currency troco = LeTroco(texto);
  try {
    return Trim(m_dm.BancoServidor.Server).empty() ? AbreCaixa(troco) : AbreCaixaServer(troco);
  } catch (const std::exception& e) {
    m_msg.GravaLog(Caption, "Falha na abertura de caixa", e.what());
    return TResultadoAbertura::raFalhou;
  }
}

TResultadoAbertura TfrmAbreCaixaLogic::JaAberto()
{
  m_msg.Mostra(eMSG::MSG_ERR,
               "Você demorou em abrir esse caixa e ele foi aberto em outro computador. Temos alguém apressadinho por "
               "ai!");
  if (Encerra) Encerra();
  return TResultadoAbertura::raEncerra;
}

TResultadoAbertura TfrmAbreCaixaLogic::AbreCaixa(Currency troco)
{
  int id = 0;
  try {
    id = RepeteEmConflito([&] {
      return NaTransacaoPrincipal(m_dm, [&](db::Transaction& t) { return InsereAbertura(t, troco, true); });
    });
  } catch (const std::exception& e) {
    m_msg.Mostra(eMSG::MSG_ERR, kFalhaAbertura, {}, e.what());
    return TResultadoAbertura::raFalhou;
  }
  if (id == 0) return JaAberto();
  return Aberto(id, FormataTroco(CurrToStr(troco)));
}

TResultadoAbertura TfrmAbreCaixaLogic::AbreCaixaServer(Currency troco)
{
  int id = 0;
  try {
    TFDConnectionServer servidor(m_dm);
    id = RepeteEmConflito([&] {
      servidor.StartTransaction();
      try {
        const int novo = InsereAbertura(servidor.FDTransaction(), troco, false);
        servidor.Commit();
        return novo;
      } catch (...) {
        servidor.Close();
        throw;
      }
    });
    if (id == 0) return JaAberto();
    // The copy keeps the server's ID: the trigger draws one only for a row without it, so it stays
    // on for the other computers of this base. The next local period follows the server's.
    NaTransacaoPrincipal(m_dm, [&](db::Transaction& t) {
      db::Query q(m_dm.FDConnection1, &t);
      db::Query s(servidor.FDConnection());
      s.SQL("SELECT IDCAIXA, IDFUNCIONARIO, DATAABERTURA, HORAABERTURA, TROCOINICIAL FROM CAIXAMOVIMENTO "
            "WHERE ID = :ID");
      s.ParamByName("ID").AsInteger(id);
      s.Open();
      q.SQL("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA, HORAABERTURA, TROCOINICIAL) "
            "VALUES (:ID, :IDCAIXA, :IDFUNCIONARIO, :DATAABERTURA, :HORAABERTURA, :TROCOINICIAL)");
      q.ParamByName("ID").AsInteger(id);
      q.ParamByName("IDCAIXA").AsInteger(s.FieldByName("IDCAIXA").AsInteger());
      q.ParamByName("IDFUNCIONARIO").AsInteger(s.FieldByName("IDFUNCIONARIO").AsInteger());
      q.ParamByName("DATAABERTURA").AsDate(s.FieldByName("DATAABERTURA").AsDate());
      q.ParamByName("HORAABERTURA").AsTime(s.FieldByName("HORAABERTURA").AsTime());
      q.ParamByName("TROCOINICIAL").AsCurrency(s.FieldByName("TROCOINICIAL").AsCurrency());
      s.Close();
      q.ExecSQL();
      q.SQL("ALTER SEQUENCE GEN_CAIXAMOVIMENTO_ID RESTART WITH " + std::to_string(id));
      q.ExecSQL();
      return true;
    });
  } catch (const std::exception& e) {
    m_msg.Mostra(eMSG::MSG_ERR, std::string(kFalhaAbertura) + "\r\n" + e.what());
    return TResultadoAbertura::raFalhou;
  }
  m_dm.BancoServidor.IDCAIXAMOVIMENTO = id;
  return Aberto(id, FormataTroco(CurrToStr(troco)));
}

TResultadoAbertura TfrmAbreCaixaLogic::Aberto(int id, const std::string& valor)
{
  m_msg.Mostra(eMSG::MSG_INF, "Caixa aberto com sucesso!");
  if (UserLogin) *UserLogin = m_master.User;
  try {
    db::ClientDataSet caixa;
    m_dm.Executa([&] {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL(kSqlCaixaDoUsuario);
      q.ParamByName("PARAM").AsInteger(m_master.User);
      q.ParamByName("PARAM1").AsInteger(IDPessoa());
      caixa.Open(q);
    });
    if (!caixa.IsEmpty()) m_master.MostraCaixa(caixa, m_master.NomeUsuario, true);
    ImprimeAbertura(id, valor);
  } catch (const std::exception& e) {
    // The period is open: only what follows the opening failed.
    m_msg.Mostra(eMSG::MSG_ERR, e.what());
  }
  if (EscondeLogin) EscondeLogin();
  return TResultadoAbertura::raAberto;
}

void TfrmAbreCaixaLogic::ImprimeAbertura(int id, const std::string& valor)
{
  TJanelaRelatorio janela;
  janela.EmpresaLogada = m_master.EmpresaLogada;
  janela.IDFuncionario = m_master.IDFuncionario;
  janela.LocalEstoque = m_master.LocalEstoque;
  db::ClientDataSet& empresa = m_master.fdqEmpresa;
  if (empresa.Active() && empresa.Locate("CODIGO", {Variant(m_master.EmpresaLogada)}))
    janela.CNPJ = empresa.FieldByName("CNPJ").AsString();
  m_relatorio.LimpaVarRel(janela);
  m_relatorio.VariavelRel("EMPRESA", Variant(m_master.EmpresaLogada));
  m_relatorio.VariavelRel("ID", Variant(0));
  m_relatorio.VariavelRel("Usuario", Variant(m_master.NomeUsuario));
  m_relatorio.VariavelRel("Valor", Variant(valor));
  m_relatorio.VariavelRel("Descricao", Variant("ABERTURA DE CAIXA Nº" + std::to_string(id)));
  m_relatorio.VariavelRel("Tipo", Variant(std::string(Caption)));

  const TConfigAbertura config = LeConfigAbertura(m_dm, m_master.EmpresaLogada);
  if (config.Direto == 1 && config.PedeImpressora == 1 &&
      m_msg.Mostra(eMSG::MSG_CONF, "Deseja imprimir?").MsgResultado != MsgSim)
    return;
  m_dm.prmRelatorio = "sangriasuprimento";
  if (config.Direto != 1) {
    m_relatorio.ShowReport();
    return;
  }
  // Straight to the printer for this one receipt.
  struct TDireto {
    TPerguntaRel& p;
    explicit TDireto(TPerguntaRel& r) : p(r) { p.Ativo = true; }
    ~TDireto() { p.Ativo = false; }
  } direto(m_dm.PerguntaRel);
  m_relatorio.ShowReport();
}
