#include "uFDConnectionServer.h"

#include "uConnection.h"
#include "uMorvConfig.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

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

// Switches each trigger of `nomes` in a transaction of its own on the side's connection: a metadata
// change takes effect for later statements only once committed.
void TrocaTriggers(db::Connection& conexao, const std::vector<std::string>& nomes, bool ativar)
{
  if (nomes.empty()) return;
  db::Transaction t(conexao);
  t.StartTransaction();
  db::Query q(conexao, &t);
  for (const std::string& nome : nomes) {
    q.SQL("ALTER TRIGGER " + IdentificadorSQL(nome) + (ativar ? " ACTIVE" : " INACTIVE"));
    q.ExecSQL();
  }
  t.Commit();
}

void AjustaGenerator(const TLado& lado, const std::string& tabela, const std::string& chave,
                     const std::string& generator)
{
  db::Query q(lado.Conexao, Ativa(lado.Leitura));
  q.SQL("SELECT MAX(" + IdentificadorSQL(chave) + ") FROM " + IdentificadorSQL(tabela));
  q.Open();
  const int64_t maximo = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInt64();
  q.Close();
  db::Transaction t(lado.Conexao);
  t.StartTransaction();
  db::Query set(lado.Conexao, &t);
  set.SQL("SET GENERATOR " + IdentificadorSQL(generator) + " TO " + IntToStr(maximo + 1));
  set.ExecSQL();
  t.Commit();
}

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
  TFDConnectionServer servidor(bases.Servidor);
  if (Direcao != 0 && Direcao != 1) throw Exception(kErroLado);
  const TLado origem = LadoDe(bases, servidor, Direcao == 1 ? 0 : 1);
  const TLado destino = LadoDe(bases, servidor, Direcao);

  const std::string tabelaOrigem = TabelaExistente(origem, Tabela);
  const std::string tabelaDestino = TabelaExistente(destino, Tabela);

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
  std::string colunas, parametros;
  for (int i = 0; i < fonte.FieldCount(); ++i) {
    const std::string coluna = ColunaExistente(destino, tabelaDestino, fonte.Fields(i).FieldName());
    colunas += (i ? ", " : "") + IdentificadorSQL(coluna);
    parametros += (i ? ", :P" : ":P") + std::to_string(i);
  }
  const std::string sql = "UPDATE OR INSERT INTO " + IdentificadorSQL(tabelaDestino) + " (" + colunas + ")\n" +
                          "VALUES (" + parametros + ")\n" + "MATCHING (" + IdentificadorSQL(chave) + ")";

  const std::vector<std::string> desligados = TriggersParaTrocar(destino, tabelaDestino, false);
  TrocaTriggers(destino.Conexao, desligados, false);
  try {
    // One transaction of the target for every row, apart from the main transaction.
    db::Transaction escrita(destino.Conexao);
    escrita.StartTransaction();
    db::Query grava(destino.Conexao, &escrita);
    grava.SQL(sql);
    for (; !fonte.Eof(); fonte.Next()) {
      for (int i = 0; i < fonte.FieldCount(); ++i) BindCampo(grava.ParamByName("P" + std::to_string(i)), fonte.Fields(i));
      grava.ExecSQL();
    }
    fonte.Close();
    escrita.Commit();
  } catch (...) {
    fonte.Close();
    try {
      TrocaTriggers(destino.Conexao, desligados, true);
    } catch (...) {
      // The copy's own failure is the one the caller must see.
    }
    throw;
  }
  TrocaTriggers(destino.Conexao, desligados, true);
  AjustaGenerator(destino, tabelaDestino, chave, generator);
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
  AjustaGenerator(lado, tabela, chave, GeneratorExistente(lado, tabela));
}
