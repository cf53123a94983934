#include "core/screens/uRotinasTela.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

TBoletoRemessas BoletoRemessas;

namespace {

// "TABELA" or "TABELA ALIAS" as the base names it, the alias checked to be a plain name.
std::pair<std::string, std::string> TabelaComAlias(db::Connection& c, std::string_view texto)
{
  const std::string t = Trim(std::string(texto));
  const size_t espaco = t.find(' ');
  const std::string nome = NomeTabelaBanco(c, nullptr, t.substr(0, espaco));
  const std::string alias = espaco == std::string::npos ? std::string() : UpperCase(Trim(t.substr(espaco + 1)));
  if (nome.empty()) throw db::EDatabaseError("A tabela '" + t + "' não existe no banco de dados");
  for (char ch : alias)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'))
      throw db::EDatabaseError("Apelido de tabela inválido: '" + t + "'");
  return {nome, alias};
}

// "COLUNA" or "ALIAS.COLUNA" of `tabela`, quoted.
std::string ColunaComAlias(db::Connection& c, const std::string& tabela, const std::string& alias, std::string_view texto)
{
  std::string col = Trim(std::string(texto));
  const size_t ponto = col.find('.');
  if (ponto != std::string::npos) {
    if (UpperCase(col.substr(0, ponto)) != alias)
      throw db::EDatabaseError("A coluna '" + col + "' não é da tabela " + tabela);
    col = col.substr(ponto + 1);
  }
  const std::string nome = NomeColunaBanco(c, nullptr, tabela, col);
  if (nome.empty()) throw db::EDatabaseError("A tabela " + tabela + " não tem a coluna '" + std::string(texto) + "'");
  return (alias.empty() ? std::string() : IdentificadorSQL(alias) + ".") + IdentificadorSQL(nome);
}

// The code without blanks and points, as both sides are compared.
std::string NormalizaNCM(std::string codigo)
{
  std::string r;
  for (char c : codigo)
    if (c != ' ' && c != '.') r += c;
  return Trim(r);
}

const char* const kNCMNormalizado = "REPLACE(REPLACE(TRIM(N.NCM), '.', ''), ' ', '')";

bool NCMExiste(TdmConnection& dm, const std::string& codigo)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL(std::string("SELECT FIRST 1 N.CODIGO FROM NCM N WHERE ") + kNCMNormalizado + " = :PARAM");
  q.ParamByName("PARAM").AsString(NormalizaNCM(codigo));
  q.Open();
  return !q.Eof();
}

// Asks `pergunta` until an existing code is typed; false when the dialog is closed.
bool PerguntaNCM(TdmConnection& dm, TMensagem& msg, const std::string& pergunta, std::string& codigo)
{
  for (;;) {
    const TMsgRespostas r = msg.Mostra(eMSG::MSG_INPUT_TEXT, pergunta);
    if (r.MsgResultado == MsgFechar || r.MsgResultado == MsgSemResposta) return false;
    codigo = Trim(r.MsgTexto);
    if (codigo.empty()) continue;
    if (NCMExiste(dm, codigo)) return true;
    msg.Mostra(eMSG::ERR_OTHER, "Digite um NCM que exista em nosso banco de dados, ou cadastre um e volte aqui após!");
  }
}

} // namespace

std::string BuscaValor(TdmConnection& dm, std::string_view tabela, std::string_view coluna, std::string_view chave,
                       const std::string& valor)
{
  TFDConnectionMorv conexao(dm);
  db::Connection& c = conexao.FDConnection();
  const auto [t, alias] = TabelaComAlias(c, tabela);
  db::Query q(c);
  q.SQL("SELECT COALESCE(" + ColunaComAlias(c, t, alias, coluna) + ", '0') AS VALOR FROM " + IdentificadorSQL(t) +
        (alias.empty() ? std::string() : " " + IdentificadorSQL(alias)) + " WHERE " +
        ColunaComAlias(c, t, alias, chave) + " = :VALOR");
  q.ParamByName("VALOR").AsString(valor);
  q.Open();
  return q.Eof() ? std::string() : q.FieldByName("VALOR").AsString();
}

TVendasVendedor BuscaVendedorUsuario(db::Connection& c, db::Transaction* t, int idUser)
{
  TVendasVendedor r;
  db::Query q(c, t);
  q.SQL("SELECT P.CODIGO, P.NOME FROM PESSOAS P JOIN USUARIOS S ON P.CODIGO = S.IDPESSOA "
        "WHERE S.CODIGO = :IDUSER AND P.MOSTRAAPAENASMINHASVENDAS = 1 AND P.FUNCIONARIO = 1");
  q.ParamByName("IDUSER").AsInteger(idUser);
  q.Open();
  if (!q.Eof()) {
    r.IDVendedor = q.FieldByName("CODIGO").AsInteger();
    r.Nome = q.FieldByName("NOME").AsString();
  }
  return r;
}

std::pair<int, int> BuscaVendedorRepresentante(db::Connection& c, db::Transaction* t, int idPessoa)
{
  db::Query q(c, t);
  q.SQL("SELECT P.IDVENDEDOR, P.IDREPRESENTANTE FROM PESSOAS P WHERE P.CODIGO = :IDPESSOA");
  q.ParamByName("IDPESSOA").AsInteger(idPessoa);
  q.Open();
  if (q.Eof() || q.FieldByName("IDVENDEDOR").IsNull()) return {0, 0};
  return {q.FieldByName("IDVENDEDOR").AsInteger(),
          q.FieldByName("IDREPRESENTANTE").IsNull() ? 0 : q.FieldByName("IDREPRESENTANTE").AsInteger()};
}

int CodigoMostrarEm(int tela) noexcept
{
  return tela >= 1 && tela <= 15 ? tela : 0;
}

void LancaReservaProduto(db::ClientDataSet& reservas, int idProduto, int idNF, double quantidade, TDateTime primeiro,
                         TDateTime ultimo)
{
  const int dias = static_cast<int>(std::floor(DateOf(ultimo).Value() - DateOf(primeiro).Value() + 0.5));
  for (int k = 0; k <= dias; ++k) {
    reservas.Append();
    reservas.FieldByName("IDPRODUTO").AsInteger(idProduto);
    reservas.FieldByName("IDNF").AsInteger(idNF);
    reservas.FieldByName("QUANTIDADE").AsFloat(quantidade);
    reservas.FieldByName("DATARESERVA").AsDateTime(TDateTime(DateOf(primeiro).Value() + k));
    reservas.Post();
  }
}

bool SubstituiNCM(TdmConnection& dm, TMensagem& msg)
{
  std::string velho, novo;
  try {
    dm.AbreConexao();
    if (!PerguntaNCM(dm, msg, "Digite o NCM que deseja substituir:", velho)) return false;
    if (!PerguntaNCM(dm, msg, "Digite o novo NCM:", novo)) return false;
  } catch (const std::exception& e) {
    msg.Mostra(eMSG::INF_OTHER, "não foi possível alterar os NCMs!", "", e.what());
    return false;
  }
  velho = NormalizaNCM(velho);
  novo = NormalizaNCM(novo);
  if (msg.Mostra(eMSG::CONF_OTHER, "Deseja realmente atribuir o NCM: " + novo + " para todos os produtos com NCM: " +
                                       velho + "?")
          .MsgResultado2 != MsgSim)
    return false;
  msg.Mostra(eMSG::MSG_WAIT, "Atualizando cadastros de produtos, esse processo pode demorar!", "ATUALIZANDO");
  try {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(std::string("UPDATE PRODUTOS P SET P.NCM = (SELECT FIRST 1 N.CODIGO FROM NCM N WHERE ") + kNCMNormalizado +
          " = :NCMNOVO) WHERE P.NCM = (SELECT FIRST 1 N.CODIGO FROM NCM N WHERE " + kNCMNormalizado + " = :NCMVELHO)");
    q.ParamByName("NCMNOVO").AsString(novo);
    q.ParamByName("NCMVELHO").AsString(velho);
    q.ExecSQL();
    dm.Commit();
    msg.FechaMensagem();
    return true;
  } catch (const std::exception& e) {
    try {
      if (dm.FDTransaction1.Active()) dm.FDTransaction1.Rollback();
      dm.FDTransaction1.StartTransaction();
    } catch (const std::exception& r) {
      msg.GravaLog("NCM", "Falha ao desfazer a troca de NCM", r.what());
    }
    msg.FechaMensagem();
    msg.Mostra(eMSG::INF_OTHER, "não foi possível alterar os NCMs!", "", e.what());
    return false;
  }
}

int TrocaNCMEmMassa(TdmConnection& dm, TMensagem& msg)
{
  return SubstituiNCM(dm, msg) ? 1 : 0;
}

ui::TForm* FormPrimeiroPlano()
{
  QWidget* ativa = QApplication::activeWindow();
  if (!ativa) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w == ativa) return qobject_cast<ui::TForm*>(w);
  return nullptr;
}

bool UltimoControle(const QWidget& painel)
{
  const QWidget* pai = painel.parentWidget();
  if (!pai) return true;
  const QWidget* ultimo = nullptr;
  bool achou = false;
  for (QObject* o : pai->children())
    if (auto* w = qobject_cast<QWidget*>(o)) {
      ultimo = w;
      achou = achou || w == &painel;
    }
  return !achou || ultimo == &painel;
}

void ForcaFocoFechamento(QWidget& fechamento, bool forcaFocusTEF)
{
  if (!forcaFocusTEF) return;
  fechamento.show();
  fechamento.raise();
  fechamento.activateWindow();
  QApplication::setActiveWindow(&fechamento);
}
