#include "core/persistence/uFDConnectionServer.h"

#include "core/persistence/uCopiaTabelaPassos.h"

#include "core/startup/uConnection.h"
#include "core/startup/uMorvConfig.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <memory>

namespace {

const char* const kErroLado = "Erro ao conectar em banco de dados";

// One side of a copy: its connection and the transaction its reads run in (the main transaction on
// the local side, the server object's own transaction on the other).
struct TLado {
  db::Connection& Conexao;
  db::Transaction* Leitura;
};

TLado LadoDe(const TBasesCopia& bases, TFDConnectionServer& servidor, int lado)
{
  if (lado == 0) return {bases.Local.GetConnection(), &bases.Local};
  if (lado == 1) return {servidor.FDConnection(), nullptr};
  throw Exception(kErroLado);
}

db::Transaction* Ativa(db::Transaction* t)
{
  return t && t->Active() ? t : nullptr;
}

std::string TabelaExistente(const TLado& lado, const std::string& tabela)
{
  std::string nome = NomeTabelaBanco(lado.Conexao, lado.Leitura, tabela);
  if (nome.empty()) throw Exception("A tabela " + tabela + " não existe no banco de dados " +
                                    db::ConnectionString(lado.Conexao.Params()));
  return nome;
}

std::string ColunaExistente(const TLado& lado, const std::string& tabela, const std::string& coluna)
{
  std::string nome = NomeColunaBanco(lado.Conexao, lado.Leitura, tabela, coluna);
  if (nome.empty()) throw Exception("A coluna " + coluna + " não existe na tabela " + tabela + " do banco de dados " +
                                    db::ConnectionString(lado.Conexao.Params()));
  return nome;
}

std::string GeneratorExistente(const TLado& lado, const std::string& tabela)
{
  const std::string pedido = "GEN_" + UpperCase(tabela) + "_ID";
  std::string nome = NomeGeneratorBanco(lado.Conexao, lado.Leitura, pedido);
  if (nome.empty()) throw Exception("O gerador " + pedido + " não existe no banco de dados " +
                                    db::ConnectionString(lado.Conexao.Params()));
  return nome;
}

// The user triggers of `tabela` that are in the state opposite to `ativar`.
std::vector<std::string> TriggersParaTrocar(const TLado& lado, const std::string& tabela, bool ativar)
{
  db::Query q(lado.Conexao, Ativa(lado.Leitura));
  q.SQL("SELECT RDB$TRIGGER_NAME, COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
        "WHERE RDB$RELATION_NAME = :Tabela AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$TRIGGER_NAME");
  q.ParamByName("Tabela").AsString(tabela);
  std::vector<std::string> nomes;
  for (q.Open(); !q.Eof(); q.Next()) {
    const bool inativo = q.Fields(1).AsInteger() != 0;
    if (inativo == ativar) nomes.push_back(Trim(q.Fields(0).AsString()));
  }
  q.Close();
  return nomes;
}

// Switches each trigger of `nomes` in `t`; the switch takes effect for later statements only once
// `t` is committed.
void AlteraTriggers(db::Connection& conexao, db::Transaction& t, const std::vector<std::string>& nomes, bool ativar)
{
  db::Query q(conexao, &t);
  for (const std::string& nome : nomes) {
    q.SQL("ALTER TRIGGER " + IdentificadorSQL(nome) + (ativar ? " ACTIVE" : " INACTIVE"));
    q.ExecSQL();
  }
}

// Switches each trigger of `nomes` in a transaction of its own on the side's connection.
void TrocaTriggers(db::Connection& conexao, const std::vector<std::string>& nomes, bool ativar)
{
  if (nomes.empty()) return;
  db::Transaction t(conexao);
  t.StartTransaction();
  AlteraTriggers(conexao, t, nomes, ativar);
  t.Commit();
}

// Sets the generator to the highest key of the table plus one: inside `escrita` (which sees the rows
// it wrote itself, and commits the new value with them) or, without one, committed at once. With
// `soAvanca` a generator already there or past it is left alone: other writers may have drawn keys
// from it that are not committed yet, and must never get them again.
void AjustaGenerator(db::Connection& conexao, db::Transaction* leitura, db::Transaction* escrita,
                     const std::string& tabela, const std::string& chave, const std::string& generator,
                     bool soAvanca = false)
{
  db::Query q(conexao, escrita ? escrita : Ativa(leitura));
  q.SQL("SELECT MAX(" + IdentificadorSQL(chave) + ") FROM " + IdentificadorSQL(tabela));
  q.Open();
  const int64_t maximo = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInt64();
  q.Close();
  if (soAvanca) {
    q.SQL("SELECT GEN_ID(" + IdentificadorSQL(generator) + ", 0) FROM RDB$DATABASE");
    q.Open();
    const int64_t atual = q.Fields(0).AsInt64();
    q.Close();
    if (atual >= maximo + 1) return;
  }
  std::unique_ptr<db::Transaction> propria;
  if (!escrita) {
    propria = std::make_unique<db::Transaction>(conexao);
    propria->StartTransaction();
  }
  db::Query set(conexao, escrita ? escrita : propria.get());
  set.SQL("SET GENERATOR " + IdentificadorSQL(generator) + " TO " + IntToStr(maximo + 1));
  set.ExecSQL();
  if (propria) propria->Commit();
}

// Tells the triggers of the base that `t` copies rows: those that would change a row (its change
// time, a mark of who wrote it) leave the copied values as they are, for this transaction only.
void MarcaReplica(db::Connection& conexao, db::Transaction& t)
{
  db::Query q(conexao, &t);
  q.SQL("EXECUTE BLOCK AS DECLARE R INTEGER; BEGIN R = RDB$SET_CONTEXT('USER_TRANSACTION', 'QUELVAR_REPLICA', '1'); END");
  q.ExecSQL();
}

// --- The marks of unfinished copies -----------------------------------------------------------

const char* const kPendentes = "COPIATABELA_PENDENTE";

// Undoes what the copy of `tabela` left on `conexao`: its triggers switched on again (those that
// still exist) and its mark removed, in one transaction. False when another terminal did it first.
bool DesfazCopia(db::Connection& conexao, const std::string& tabela, const std::vector<std::string>& triggers)
{
  db::Transaction t(conexao);
  t.StartTransaction();
  db::Query q(conexao, &t);
  q.SQL(std::string("DELETE FROM ") + kPendentes + " WHERE TABELA = :TABELA");
  q.ParamByName("TABELA").AsString(tabela);
  if (q.ExecSQL() == 0) return false;
  std::vector<std::string> existentes;
  db::Query busca(conexao, &t);
  busca.SQL("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 1");
  for (const std::string& nome : triggers) {
    busca.ParamByName("NOME").AsString(nome);
    busca.Open();
    if (!busca.Eof()) existentes.push_back(nome);
    busca.Close();
  }
  AlteraTriggers(conexao, t, existentes, true);
  t.Commit();
  return true;
}

std::vector<std::string> NomesDe(const std::string& texto)
{
  std::vector<std::string> out;
  for (const std::string& l : SplitString(texto, '\n'))
    if (!l.empty()) out.push_back(l);
  return out;
}

} // namespace

std::vector<std::string> ReparaCopiasInterrompidas(db::Connection& conexao)
{
  if (NomeTabelaBanco(conexao, nullptr, kPendentes).empty()) return {};
  struct TMarca {
    std::string Tabela;
    std::vector<std::string> Triggers;
  };
  std::vector<TMarca> mortas;
  {
    // A mark whose attachment is still there belongs to a copy that is running.
    db::Transaction t(conexao);
    t.StartTransaction();
    db::Query q(conexao, &t);
    q.SQL(std::string("SELECT P.TABELA, P.TRIGGERS FROM ") + kPendentes + " P WHERE P.CONEXAO = CURRENT_CONNECTION OR "
          "NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = P.CONEXAO) ORDER BY P.TABELA");
    for (q.Open(); !q.Eof(); q.Next()) mortas.push_back({q.Fields(0).AsString(), NomesDe(q.Fields(1).AsString())});
    q.Close();
    t.Commit();
  }
  std::vector<std::string> reparadas;
  for (const TMarca& m : mortas) {
    try {
      if (DesfazCopia(conexao, m.Tabela, m.Triggers)) reparadas.push_back(m.Tabela);
    } catch (const db::EDatabaseError&) {
      // Another terminal is repairing the same mark at this moment.
    }
  }
  return reparadas;
}

namespace {

void BindCampo(db::TParam& p, const db::TField& f)
{
  if (f.IsNull()) {
    p.Clear();
    return;
  }
  switch (f.DataType()) {
  case db::TFieldType::ftBlob:
  case db::TFieldType::ftMemo: p.AsBlob(f.AsBlob()); break;
  default: p.Value(f.AsVariant()); break;
  }
}

// Rows go to the target in blocks: one statement for many rows costs one round trip to a server
// instead of one per row. A block's parameters stay well inside what one statement may carry.
int LinhasPorBloco(const TLado& destino, const std::string& tabela)
{
  db::Query q(destino.Conexao, Ativa(destino.Leitura));
  q.SQL("SELECT SUM(COALESCE(F.RDB$FIELD_LENGTH, 8) + 8) FROM RDB$RELATION_FIELDS R "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :TABELA");
  q.ParamByName("TABELA").AsString(tabela);
  q.Open();
  const int64_t bytes = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInt64();
  q.Close();
  return static_cast<int>(std::clamp<int64_t>(32768 / std::max<int64_t>(bytes, 1), 1, 32));
}

// The statement that writes `linhas` rows: each row's values in parameters of the target
// columns' own types, P<row>_<column> in that order.
std::string SqlBloco(const std::string& tabela, const std::vector<std::string>& colunas, const std::string& chave,
                     int linhas)
{
  std::string lista;
  for (std::size_t i = 0; i < colunas.size(); ++i) lista += (i ? ", " : "") + IdentificadorSQL(colunas[i]);
  std::string entrada, corpo;
  for (int r = 0; r < linhas; ++r) {
    std::string valores;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      const std::string nome = "P" + std::to_string(r) + "_" + std::to_string(i);
      entrada += (entrada.empty() ? "" : ", ") + nome + " TYPE OF COLUMN " + IdentificadorSQL(tabela) + "." +
                 IdentificadorSQL(colunas[i]) + " = :" + nome;
      valores += (i ? ", :" : ":") + nome;
    }
    corpo += "  UPDATE OR INSERT INTO " + IdentificadorSQL(tabela) + " (" + lista + ") VALUES (" + valores +
             ") MATCHING (" + IdentificadorSQL(chave) + ");\n";
  }
  return "EXECUTE BLOCK (" + entrada + ")\nAS\nBEGIN\n" + corpo + "END";
}

void CopiaValor(db::TParam& para, const db::TParam& de)
{
  if (de.IsBlob()) para.AsBlob(de.Value().AsString());
  else para.Value(de.Value());
}

} // namespace

TFDConnectionServer::TFDConnectionServer(const TDataBase& servidor)
    : TFDConnectionMorv(ParametrosConexao(servidor), TFalhaCriacao::Silenciosa)
{
}

TFDConnectionServer::TFDConnectionServer(const TdmConnection& dm) : TFDConnectionServer(dm.BancoServidor) {}

TBasesCopia BasesCopia(TdmConnection& dm)
{
  return {dm.FDTransaction1, dm.BancoServidor};
}

void CopiaTabela(const TBasesCopia& bases, int Direcao, const std::string& Tabela, const std::string& Chave)
{
  CopiaTabela(bases, Direcao, Tabela, Chave, TAoPassoCopia());
}

void CopiaTabela(const TBasesCopia& bases, int Direcao, const std::string& Tabela, const std::string& Chave,
                 const TAoPassoCopia& aoPasso)
{
  const auto passo = [&](TPassoCopia p, int64_t linhas = 0) {
    if (aoPasso) aoPasso(p, linhas);
  };
  TFDConnectionServer servidor(bases.Servidor);
  if (Direcao != 0 && Direcao != 1) throw Exception(kErroLado);
  const TLado origem = LadoDe(bases, servidor, Direcao == 1 ? 0 : 1);
  const TLado destino = LadoDe(bases, servidor, Direcao);

  const std::string tabelaOrigem = TabelaExistente(origem, Tabela);
  const std::string tabelaDestino = TabelaExistente(destino, Tabela);
  // A copy of an older program that died with the triggers off is undone first: they go back on.
  ReparaCopiasInterrompidas(destino.Conexao);

  db::Query fonte(origem.Conexao, Ativa(origem.Leitura));
  fonte.SQL("SELECT * FROM " + IdentificadorSQL(tabelaOrigem));
  fonte.Open();
  if (fonte.Eof()) {
    fonte.Close();
    return;
  }

  // Every name of the statement comes from the target's metadata, checked before anything changes.
  const std::string chave = ColunaExistente(destino, tabelaDestino, Chave);
  const std::string generator = GeneratorExistente(destino, tabelaDestino);
  std::vector<std::string> colunas;
  std::string lista, parametros;
  for (int i = 0; i < fonte.FieldCount(); ++i) {
    colunas.push_back(ColunaExistente(destino, tabelaDestino, fonte.Fields(i).FieldName()));
    lista += (i ? ", " : "") + IdentificadorSQL(colunas.back());
    parametros += (i ? ", :P" : ":P") + std::to_string(i);
  }
  const std::string sql = "UPDATE OR INSERT INTO " + IdentificadorSQL(tabelaDestino) + " (" + lista + ")\n" +
                          "VALUES (" + parametros + ")\n" + "MATCHING (" + IdentificadorSQL(chave) + ")";
  const int porBloco = LinhasPorBloco(destino, tabelaDestino);

  // The target's triggers stay on for every other writer while the copy runs. The copy's own
  // transaction says it copies (QUELVAR_REPLICA), which the triggers that would change a row test,
  // so copied rows keep the values they carry; and it gives every column, so a trigger that only
  // fills a missing key finds nothing to fill. Everything is one transaction: a copy that dies or
  // fails leaves nothing behind, and there is nothing to switch back.
  passo(TPassoCopia::Inicio);
  try {
    db::Transaction escrita(destino.Conexao);
    escrita.StartTransaction();
    MarcaReplica(destino.Conexao, escrita);
    // The mark keeps a second copy of the table into this base out while this one runs.
    const bool comMarca = !NomeTabelaBanco(destino.Conexao, &escrita, kPendentes).empty();
    if (comMarca) {
      db::Query q(destino.Conexao, &escrita);
      q.SQL(std::string("INSERT INTO ") + kPendentes + " (TABELA, TRIGGERS, CONEXAO) VALUES (:TABELA, '', CURRENT_CONNECTION)");
      q.ParamByName("TABELA").AsString(tabelaDestino);
      try {
        q.ExecSQL();
      } catch (const db::EDatabaseError& e) {
        // The mark of a running copy holds the key (-803), or is being written by it right now (-913).
        if (e.SqlCode() != -803 && e.SqlCode() != -913) throw;
        throw Exception("A tabela " + tabelaDestino + " já está sendo copiada para o banco de dados " +
                        db::ConnectionString(destino.Conexao.Params()) + " por outro terminal; tente de novo em seguida");
      }
      passo(TPassoCopia::MarcaGravada);
    }
    {
      const int n = fonte.FieldCount();
      db::Query bloco(destino.Conexao, &escrita), grava(destino.Conexao, &escrita);
      bloco.SQL(SqlBloco(tabelaDestino, colunas, chave, porBloco));
      grava.SQL(sql);
      int64_t linhas = 0;
      int noBloco = 0;
      for (; !fonte.Eof(); fonte.Next()) {
        for (int i = 0; i < n; ++i)
          BindCampo(bloco.Params()[static_cast<std::size_t>(noBloco * n + i)], fonte.Fields(i));
        if (++noBloco == porBloco) {
          bloco.ExecSQL();
          for (; noBloco > 0; --noBloco) passo(TPassoCopia::Linha, ++linhas);
        }
      }
      // The rows of a last, shorter block go one by one.
      for (int r = 0; r < noBloco; ++r) {
        for (int i = 0; i < n; ++i)
          CopiaValor(grava.Params()[static_cast<std::size_t>(i)], bloco.Params()[static_cast<std::size_t>(r * n + i)]);
        grava.ExecSQL();
        passo(TPassoCopia::Linha, ++linhas);
      }
      fonte.Close();
      passo(TPassoCopia::LinhasGravadas, linhas);
    }
    AjustaGenerator(destino.Conexao, destino.Leitura, &escrita, tabelaDestino, chave, generator, true);
    passo(TPassoCopia::GeneratorAjustado);
    if (comMarca) {
      db::Query q(destino.Conexao, &escrita);
      q.SQL(std::string("DELETE FROM ") + kPendentes + " WHERE TABELA = :TABELA");
      q.ParamByName("TABELA").AsString(tabelaDestino);
      q.ExecSQL();
      passo(TPassoCopia::MarcaApagada);
    }
    escrita.Commit();
  } catch (...) {
    // The write transaction has rolled back on the way out.
    fonte.Close();
    throw;
  }
  passo(TPassoCopia::Concluida);
}

std::vector<std::string> AlteraTriggersTabela(const TBasesCopia& bases, int Lado, int Estado, const std::string& Tabela)
{
  TFDConnectionServer servidor(bases.Servidor);
  const TLado lado = LadoDe(bases, servidor, Lado);
  const std::string tabela = TabelaExistente(lado, Tabela);
  const bool ativar = Estado == 0;
  std::vector<std::string> nomes = TriggersParaTrocar(lado, tabela, ativar);
  TrocaTriggers(lado.Conexao, nomes, ativar);
  return nomes;
}

void AjustaGeneratorTabela(const TBasesCopia& bases, int Lado, const std::string& Tabela, const std::string& Chave)
{
  TFDConnectionServer servidor(bases.Servidor);
  const TLado lado = LadoDe(bases, servidor, Lado);
  const std::string tabela = TabelaExistente(lado, Tabela);
  const std::string chave = ColunaExistente(lado, tabela, Chave);
  AjustaGenerator(lado.Conexao, lado.Leitura, nullptr, tabela, chave, GeneratorExistente(lado, tabela));
}
