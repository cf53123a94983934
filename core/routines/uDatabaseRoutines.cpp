#include "core/routines/uDatabaseRoutines.h"

#include "core/startup/uConnection.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

bool IdentificadorSimples(const std::string& nome)
{
  if (nome.empty() || nome.size() > 63) return false;
  return std::all_of(nome.begin(), nome.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  });
}

std::string Aspas(const std::string& identificador) { return "\"" + identificador + "\""; }

// The UPDATE of one column of the rows whose key column equals :CHAVE, with both names checked.
std::string UpdateVerificado(TdmConnection& dm, std::string_view tabela, std::string_view coluna,
                             std::string_view campoChave)
{
  const std::string t = UpperCase(Trim(tabela));
  ColunaVerificada(dm.FDConnection1, &dm.FDTransaction1, t, coluna);
  const std::string chave = ColunaVerificada(dm.FDConnection1, &dm.FDTransaction1, t, campoChave);
  return "UPDATE " + Aspas(t) + " SET " + Aspas(UpperCase(Trim(coluna))) + " = :PARAM WHERE " + Aspas(chave) +
         " = :CHAVE";
}

template <class Bind>
bool AtualizaCampo(TdmConnection& dm, std::string_view tabela, std::string_view coluna, std::string_view campoChave,
                   Bind bind)
{
  try {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(UpdateVerificado(dm, tabela, coluna, campoChave));
    bind(q);
    q.ExecSQL();
    dm.Commit();
    return true;
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "Erro!", "", e.what());
    return false;
  }
}

} // namespace

std::string ColunaVerificada(db::Connection& connection, db::Transaction* transaction, std::string_view tabela,
                             std::string_view coluna)
{
  const std::string t = UpperCase(Trim(tabela)), c = UpperCase(Trim(coluna));
  if (!IdentificadorSimples(t)) throw db::EDatabaseError("Nome de tabela inválido: '" + std::string(tabela) + "'");
  if (!IdentificadorSimples(c)) throw db::EDatabaseError("Nome de coluna inválido: '" + std::string(coluna) + "'");
  db::Query q(connection, transaction);
  q.SQL("SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS F "
        "WHERE TRIM(F.RDB$RELATION_NAME) = :TABELA AND TRIM(F.RDB$FIELD_NAME) = :COLUNA");
  q.ParamByName("TABELA").AsString(t);
  q.ParamByName("COLUNA").AsString(c);
  q.Open();
  const bool existe = q.FieldByName("N").AsInteger() > 0;
  q.Close();
  if (!existe) throw db::EDatabaseError("A tabela " + t + " não tem a coluna " + c);
  return c;
}

std::string RetornaCEST(db::Connection& connection, db::Transaction* transaction, std::string_view ncm,
                        const TEscolheCEST& escolhe)
{
  const std::string inteiro = Trim(ncm);
  if (inteiro.empty()) return {};
  // The key is cast so that a text longer than the column is simply a key with no rows. Every
  // taxed item asks: the statement stays prepared on the connection.
  db::Query& q =
      connection.KeptQuery("SELECT W.* FROM TAB_CEST W WHERE W.NCM = CAST(:PARAM AS VARCHAR(60)) ORDER BY W.CEST", transaction);
  const db::TCloseOnExit fecha(q);
  std::string anterior;
  for (int tamanho : {0, 7, 6, 5, 4, 3, 2}) {
    const std::string chave = tamanho == 0 ? inteiro : Copy(inteiro, 1, tamanho);
    // An NCM shorter than the prefix gives the same key again; a key past the cast cannot match.
    if (chave == anterior || Length(chave) > 60) continue;
    anterior = chave;
    q.ParamByName("PARAM").AsString(chave);
    db::ClientDataSet linhas;
    linhas.Open(q);
    q.Close();
    if (linhas.IsEmpty()) continue;
    linhas.First();
    if (linhas.RecordCount() > 1 && escolhe) escolhe(linhas);
    return linhas.FieldByName("CEST").AsString();
  }
  return {};
}

Currency CalculaJuros(db::Connection& connection, db::Transaction* transaction, int empresa, Currency dias,
                      Currency valor)
{
  if (dias.Sign() <= 0) return Currency();
  db::Query q(connection, transaction);
  // The first period in key order, so the rate taken never depends on how the rows are stored.
  q.SQL("SELECT FIRST 1 J.TAXA FROM JUROS J ORDER BY J.DATAI, J.DATAF");
  q.Open();
  if (q.Eof()) return Currency();
  const Currency taxa = q.FieldByName("TAXA").AsCurrency();
  q.Close();
  q.SQL("SELECT C.FIN_JUROSSIMPLES FROM CONFIG C WHERE C.IDEMPRESA = :EMPRESA");
  q.ParamByName("EMPRESA").AsInteger(empresa);
  q.Open();
  const bool simples = !q.Eof() && q.FieldByName("FIN_JUROSSIMPLES").AsInteger() != 0;
  q.Close();
  return CalculaJuros(dias, valor, taxa, simples);
}

bool AtualizaAtivo(TdmConnection& dm, int estado, int chave, std::string_view tabela, std::string_view campoChave)
{
  return AtualizaCampo(dm, tabela, "ATIVO", campoChave, [&](db::Query& q) {
    q.ParamByName("PARAM").AsInteger(estado);
    q.ParamByName("CHAVE").AsInteger(chave);
  });
}

bool AtualizaStatusDelivery(TdmConnection& dm, std::string_view chave, std::string_view tabela,
                            std::string_view campoChave, std::string_view status)
{
  return AtualizaCampo(dm, tabela, "STATUS_DELIVERY", campoChave, [&](db::Query& q) {
    q.ParamByName("PARAM").AsString(std::string(status));
    q.ParamByName("CHAVE").AsString(std::string(chave));
  });
}

std::unique_ptr<db::Query> AbreConsulta(db::Connection& connection, db::Transaction* transaction, std::string_view sql,
                                        const std::vector<Variant>& valores)
{
  auto q = std::make_unique<db::Query>(connection, transaction);
  q->SQL(std::string(sql));
  std::vector<db::TParam>& params = q->Params();
  if (valores.size() > params.size())
    throw db::EDatabaseError("AbreConsulta: " + std::to_string(valores.size()) + " valores para " +
                             std::to_string(params.size()) + " parâmetros em: " + std::string(sql));
  for (std::size_t i = 0; i < valores.size(); ++i) params[i].Value(valores[i]);
  q->Open();
  return q;
}
