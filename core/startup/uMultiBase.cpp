#include "core/startup/uMultiBase.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/startup/uIntegridade.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <set>
#include <vector>

namespace {

const char* const kCaption = "MULTI BASE";
const char* const kEspera = "Sincronizando tabelas, aguarde...";

// The document's children, in the order they are copied.
const char* const kFilhos[] = {"NF_PRODUTOS", "NF_SERVICOS", "NF_OPERACOES", "NF_FATURA", "NF_DEVOLUCOES"};
// The master tables copied over the profile's base, with their keys.
const std::pair<const char*, const char*> kMestres[] = {{"CONFIG", "ID"},           {"TRIBUTACAO", "CODIGO"},
                                                        {"TRIBUTACAO_ITENS", "CODIGO"}, {"UNIDADES", "CODIGO"},
                                                        {"PRODUTOS", "CODIGO"},      {"PESSOAS", "CODIGO"}};

std::string Tabela(db::Connection& c, db::Transaction* t, std::string_view nome)
{
  const std::string r = NomeTabelaBanco(c, t, nome);
  if (r.empty()) throw db::EDatabaseError("A tabela '" + std::string(nome) + "' não existe em " + c.Params().Database);
  return r;
}

std::string Coluna(db::Connection& c, db::Transaction* t, const std::string& tabela, std::string_view nome)
{
  const std::string r = NomeColunaBanco(c, t, tabela, nome);
  if (r.empty()) throw db::EDatabaseError("A tabela " + tabela + " não tem a coluna '" + std::string(nome) + "'");
  return r;
}

// The stored (not computed) columns of `tabela`, in upper case.
std::set<std::string> ColunasGravaveis(db::Connection& c, db::Transaction* t, const std::string& tabela)
{
  db::Query q(c, t);
  q.SQL("SELECT TRIM(RF.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$COMPUTED_BLR IS NULL");
  q.ParamByName("TABELA").AsString(tabela);
  q.Open();
  std::set<std::string> r;
  for (; !q.Eof(); q.Next()) r.insert(UpperCase(q.FieldByName("CAMPO").AsString()));
  return r;
}

// The columns of the current row of `origem` that `destino` also has, but those of `fora`.
std::vector<std::string> ColunasComuns(const db::Query& origem, const std::set<std::string>& destino,
                                       std::initializer_list<std::string_view> fora)
{
  std::vector<std::string> r;
  for (int i = 0; i < origem.FieldCount(); ++i) {
    const std::string nome = UpperCase(origem.Fields(i).FieldName());
    bool excluida = false;
    for (std::string_view f : fora) excluida = excluida || nome == f;
    if (!excluida && destino.count(nome)) r.push_back(nome);
  }
  return r;
}

void Liga(db::Query& q, const std::string& param, const db::TField& campo)
{
  if (campo.IsNull())
    q.ParamByName(param).Clear();
  else if (campo.DataType() == db::TFieldType::ftBlob || campo.DataType() == db::TFieldType::ftMemo)
    q.ParamByName(param).AsBlob(campo.AsBlob());
  else
    q.ParamByName(param).Value(campo.AsVariant());
}

// INSERT of `colunas` of the current row of `origem` into `tabela`, plus `extra` = `valor` when
// given; returns `retorno` of the new row (0 without one).
int InsereLinha(db::Connection& c, db::Transaction& t, const std::string& tabela, const db::Query& origem,
                const std::vector<std::string>& colunas, const std::string& extra = {}, int valor = 0,
                const std::string& retorno = {})
{
  std::string nomes, params;
  for (size_t i = 0; i < colunas.size(); ++i) {
    nomes += (i ? ", " : "") + IdentificadorSQL(colunas[i]);
    params += (i ? ", :P" : ":P") + std::to_string(i);
  }
  if (!extra.empty()) {
    nomes += (nomes.empty() ? "" : ", ") + IdentificadorSQL(extra);
    params += std::string(params.empty() ? "" : ", ") + ":PEXTRA";
  }
  db::Query q(c, &t);
  q.SQL("INSERT INTO " + IdentificadorSQL(tabela) + " (" + nomes + ") VALUES (" + params + ")" +
        (retorno.empty() ? std::string() : " RETURNING " + IdentificadorSQL(retorno)));
  for (size_t i = 0; i < colunas.size(); ++i) Liga(q, "P" + std::to_string(i), origem.FieldByName(colunas[i]));
  if (!extra.empty()) q.ParamByName("PEXTRA").AsInteger(valor);
  q.ExecSQL();
  return retorno.empty() ? 0 : q.FieldByName(retorno).AsInteger();
}

void MarcaCopia(db::Connection& c, db::Transaction& t)
{
  db::Query q(c, &t);
  q.SQL("EXECUTE BLOCK AS DECLARE R INTEGER; BEGIN R = RDB$SET_CONTEXT('USER_TRANSACTION', 'QUELVAR_REPLICA', '1'); END");
  q.ExecSQL();
}

void FechaEspera(IMensagem& msg)
{
  if (auto* m = dynamic_cast<TMensagem*>(&msg)) m->FechaMensagem();
}

} // namespace

TMultiBase::TMultiBase(db::Connection& trabalho, db::Connection& perfil, IMensagem& msg)
    : m_trabalho(trabalho), m_perfil(perfil), m_msg(msg)
{
}

void TMultiBase::SincronizaMultiBase()
{
  try {
    if (!m_trabalho.Connected()) m_trabalho.Connect();
    if (!m_perfil.Connected()) m_perfil.Connect();

    // Documents by their natural identity, read first so the copies run on a closed cursor.
    std::vector<int> faltam;
    {
      db::Transaction leitura(m_perfil, db::TIsolation::RepeatableRead);
      leitura.StartTransaction();
      db::Query nf(m_perfil, &leitura);
      nf.SQL("SELECT N.CODIGO, N.DOCUMENTO, N.MODELO, N.SERIE FROM NF N ORDER BY N.CODIGO");
      nf.Open();
      db::Query existe(m_trabalho);
      existe.SQL("SELECT FIRST 1 N.CODIGO FROM NF N WHERE N.DOCUMENTO IS NOT DISTINCT FROM :PARAM AND "
                 "N.MODELO IS NOT DISTINCT FROM :PARAM1 AND N.SERIE IS NOT DISTINCT FROM :SERIE");
      for (; !nf.Eof(); nf.Next()) {
        Liga(existe, "PARAM", nf.FieldByName("DOCUMENTO"));
        Liga(existe, "PARAM1", nf.FieldByName("MODELO"));
        Liga(existe, "SERIE", nf.FieldByName("SERIE"));
        existe.Open();
        if (existe.Eof()) faltam.push_back(nf.FieldByName("CODIGO").AsInteger());
        existe.Close();
      }
      nf.Close();
      leitura.Commit();
    }
    for (int id : faltam) {
      m_msg.MostraMensagem(eMSG::MSG_WAIT, kEspera, kCaption);
      CopiaDocumento(id);
    }

    m_msg.MostraMensagem(eMSG::MSG_WAIT, kEspera, kCaption);
    {
      db::TTransactionScope t(m_trabalho);
      CopiaRegistrosMultiBase(t, 0, 0, "ECF_DOCUMENTOSEMITIDOS", "COO");
      t.Commit();
    }
    for (const auto& [tabela, chave] : kMestres) {
      if (AntesDeReplicar) AntesDeReplicar(tabela);
      ReplicaTabelaMultiBase(tabela, chave);
    }
    FechaEspera(m_msg);
  } catch (const std::exception& e) {
    FechaEspera(m_msg);
    m_msg.MostraMensagem(eMSG::ERR_OTHER, "não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e.what());
  }
}

int TMultiBase::CopiaDocumento(int idOrigem)
{
  // The header and its children arrive together or not at all.
  db::TTransactionScope t(m_trabalho);
  db::Query origem(m_perfil);
  origem.SQL("SELECT * FROM NF WHERE CODIGO = :PARAM");
  origem.ParamByName("PARAM").AsInteger(idOrigem);
  origem.Open();
  if (origem.Eof()) return 0;
  const std::string nf = Tabela(m_trabalho, &t.GetTransaction(), "NF");
  const auto colunas = ColunasComuns(origem, ColunasGravaveis(m_trabalho, &t.GetTransaction(), nf), {"CODIGO"});
  const int idNovo = InsereLinha(m_trabalho, t, nf, origem, colunas, {}, 0, "CODIGO");
  origem.Close();

  TIntegridade marcas(m_trabalho, &t.GetTransaction(), m_msg);
  marcas.GravaIntegridade("NF", idNovo);
  for (const char* filho : kFilhos) CopiaRegistrosMultiBase(t, idOrigem, idNovo, filho, "IDNF");
  t.Commit();
  return idNovo;
}

void TMultiBase::CopiaRegistrosMultiBase(db::Transaction& transacao, int idOrigem, int idDestino,
                                         std::string_view tabela, std::string_view chave)
{
  const std::string t = Tabela(m_trabalho, &transacao, tabela);
  const std::string k = Coluna(m_trabalho, &transacao, t, chave);
  const std::set<std::string> gravaveis = ColunasGravaveis(m_trabalho, &transacao, t);
  TIntegridade marcas(m_trabalho, &transacao, m_msg);

  db::Query origem(m_perfil);
  if (k != "IDNF") {
    // The fiscal printer's documents: those whose COO and MD5 the working base lacks.
    origem.SQL("SELECT * FROM " + IdentificadorSQL(Tabela(m_perfil, nullptr, t)));
    origem.Open();
    db::Query existe(m_trabalho, &transacao);
    existe.SQL("SELECT FIRST 1 1 AS X FROM " + IdentificadorSQL(t) + " WHERE " + IdentificadorSQL(k) +
               " IS NOT DISTINCT FROM :PARAM AND MD5 IS NOT DISTINCT FROM :PARAM1");
    for (; !origem.Eof(); origem.Next()) {
      Liga(existe, "PARAM", origem.FieldByName(k));
      Liga(existe, "PARAM1", origem.FieldByName("MD5"));
      existe.Open();
      const bool tem = !existe.Eof();
      existe.Close();
      if (tem) continue;
      const int id = InsereLinha(m_trabalho, transacao, t, origem, ColunasComuns(origem, gravaveis, {"ID"}), {}, 0, "ID");
      marcas.GravaIntegridade("EDE", id);
    }
    return;
  }

  {
    db::Query ja(m_trabalho, &transacao);
    ja.SQL("SELECT FIRST 1 1 AS X FROM " + IdentificadorSQL(t) + " WHERE IDNF = :PARAM");
    ja.ParamByName("PARAM").AsInteger(idDestino);
    ja.Open();
    if (!ja.Eof()) return;
  }
  // The child's own key is left to the working base's generator.
  const char* chaveFilho = gravaveis.count("CODIGO") ? "CODIGO" : "ID";
  origem.SQL("SELECT * FROM " + IdentificadorSQL(Tabela(m_perfil, nullptr, t)) + " WHERE IDNF = :PARAM ORDER BY " +
             chaveFilho);
  origem.ParamByName("PARAM").AsInteger(idOrigem);
  origem.Open();
  std::vector<int> novos;
  for (; !origem.Eof(); origem.Next())
    novos.push_back(InsereLinha(m_trabalho, transacao, t, origem, ColunasComuns(origem, gravaveis, {"IDNF", chaveFilho}),
                                "IDNF", idDestino, chaveFilho));
  origem.Close();

  if (t == "NF_PRODUTOS") {
    db::Query item(m_trabalho, &transacao);
    item.SQL("SELECT CODIGOPRODUTO FROM NF_PRODUTOS WHERE CODIGO = :PARAM");
    for (int id : novos) {
      marcas.GravaIntegridade("NFP", id);
      item.ParamByName("PARAM").AsInteger(id);
      item.Open();
      const int produto = item.Eof() ? 0 : item.FieldByName("CODIGOPRODUTO").AsInteger();
      item.Close();
      if (produto > 0) marcas.GravaMD5Tabela("PRODUTOS", "CODIGO", produto);
    }
  } else if (t == "NF_OPERACOES") {
    for (int id : novos) {
      marcas.GravaIntegridade("NFO", id);
      marcas.GravaMD5Tabela("NF_OPERACOES", "ID", id);
    }
  }
  marcas.GravaIntegridade("NF", idDestino);
  marcas.GravaMD5Tabela(t, "IDNF", idDestino);
}

void TMultiBase::ReplicaTabelaMultiBase(std::string_view tabela, std::string_view chave)
{
  db::TTransactionScope destino(m_perfil);
  MarcaCopia(m_perfil, destino);
  const std::string tPerfil = Tabela(m_perfil, &destino.GetTransaction(), tabela);
  const std::string k = Coluna(m_perfil, &destino.GetTransaction(), tPerfil, chave);
  const std::set<std::string> gravaveis = ColunasGravaveis(m_perfil, &destino.GetTransaction(), tPerfil);

  db::Query origem(m_trabalho);
  origem.SQL("SELECT * FROM " + IdentificadorSQL(Tabela(m_trabalho, nullptr, tabela)));
  origem.Open();
  db::Query existe(m_perfil, &destino.GetTransaction());
  existe.SQL("SELECT FIRST 1 1 AS X FROM " + IdentificadorSQL(tPerfil) + " WHERE " + IdentificadorSQL(k) + " = :PARAM");
  std::unique_ptr<db::Query> update;
  std::vector<std::string> colunasUpdate;
  for (; !origem.Eof(); origem.Next()) {
    Liga(existe, "PARAM", origem.FieldByName(k));
    existe.Open();
    const bool tem = !existe.Eof();
    existe.Close();
    if (!tem) {
      InsereLinha(m_perfil, destino, tPerfil, origem, ColunasComuns(origem, gravaveis, {}));
      continue;
    }
    if (!update) {
      colunasUpdate = ColunasComuns(origem, gravaveis, {k});
      std::string sets;
      for (size_t i = 0; i < colunasUpdate.size(); ++i)
        sets += (i ? ", " : "") + IdentificadorSQL(colunasUpdate[i]) + " = :P" + std::to_string(i);
      update = std::make_unique<db::Query>(m_perfil, &destino.GetTransaction());
      update->SQL("UPDATE " + IdentificadorSQL(tPerfil) + " SET " + sets + " WHERE " + IdentificadorSQL(k) + " = :PCHAVE");
    }
    if (colunasUpdate.empty()) continue;
    for (size_t i = 0; i < colunasUpdate.size(); ++i)
      Liga(*update, "P" + std::to_string(i), origem.FieldByName(colunasUpdate[i]));
    Liga(*update, "PCHAVE", origem.FieldByName(k));
    update->ExecSQL();
  }
  origem.Close();
  destino.Commit();
}

void SincronizaMultiBase(TdmConnection& dm)
{
  if (dm.FDConnectionPDV.Params().Database.empty()) return;
  try {
    if (!dm.FDConnectionPDV.Connected()) dm.FDConnectionPDV.Connect();
  } catch (const std::exception& e) {
    dm.Mensagem().GravaLog("MULTI BASE", "O banco do perfil não respondeu; nada sincronizado", e.what());
    return;
  }
  TMultiBase(dm.FDConnection1, dm.FDConnectionPDV, dm.Mensagem()).SincronizaMultiBase();
}
