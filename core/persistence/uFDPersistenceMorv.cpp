#include "core/persistence/uFDPersistenceMorv.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <typeinfo>

namespace {

bool NomeSimples(std::string_view nome)
{
  if (nome.empty() || (nome[0] >= '0' && nome[0] <= '9')) return false;
  for (char c : nome)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$')) return false;
  return true;
}

std::string Junta(const std::vector<std::string>& partes, const char* separador)
{
  std::string out;
  for (size_t i = 0; i < partes.size(); ++i) out += (i ? separador : "") + partes[i];
  return out;
}

void Binda(db::TParam& p, const TFieldTypeDomain& d)
{
  if (d.isNull()) {
    p.Clear();
    return;
  }
  switch (d.Kind()) {
  case TDomainKind::String: p.AsString(static_cast<const TFieldString&>(d).Value()); break;
  case TDomainKind::Integer: p.AsInteger(static_cast<const TFieldInteger&>(d).Value()); break;
  case TDomainKind::Currency: p.AsCurrency(static_cast<const TFieldCurrency&>(d).Value()); break;
  case TDomainKind::DateTime: p.AsDateTime(static_cast<const TFieldDateTime&>(d).Value()); break;
  case TDomainKind::Date: p.AsDate(static_cast<const TFieldDate&>(d).Value()); break;
  case TDomainKind::Time: p.AsTime(static_cast<const TFieldTime&>(d).Value()); break;
  case TDomainKind::Blob: p.AsBlob(static_cast<const TFieldBlob&>(d).Value()); break;
  }
}

} // namespace

TFDPersistenceMorv::TFDPersistenceMorv(std::string className, TFDConnectionMorv* aConnection)
    : FFDC(aConnection), FREF(true), m_tabela(className.empty() ? std::string() : className.substr(1))
{
  if (!aConnection) throw Exception("Nenhuma conexão informada para " + className);
}

TFDPersistenceMorv::TFDPersistenceMorv(std::string className, const TDataBase& banco)
    : m_conexaoPropria(std::make_unique<TFDConnectionMorv>(banco)),
      m_tabela(className.empty() ? std::string() : className.substr(1))
{
  FFDC = m_conexaoPropria.get();
  FREF = false;
}

TFDPersistenceMorv::~TFDPersistenceMorv()
{
  // The rows go before the statement and the connection they share.
  FItens.clear();
  FSQLDS.reset();
}

void TFDPersistenceMorv::Registra(const char* nome, std::unique_ptr<TFieldTypeDomain> dominio)
{
  if (!NomeSimples(nome)) throw Exception("Nome de coluna inválido em " + m_tabela + ": " + std::string(nome));
  m_colunas.push_back({nome, dominio.get()});
  m_dominios.push_back(std::move(dominio));
}

void TFDPersistenceMorv::InitFields()
{
  for (const TColuna& c : m_colunas) c.Dominio->Reset();
}

void TFDPersistenceMorv::ClearFields() noexcept
{
  for (const TColuna& c : m_colunas) c.Dominio->SetisNull(true);
}

void TFDPersistenceMorv::Close() noexcept
{
  FFDC->Close();
}

void TFDPersistenceMorv::StartTransaction()
{
  if (!FFDC->FDTransaction().Active()) FFDC->StartTransaction();
}

void TFDPersistenceMorv::Commit()
{
  FFDC->Commit();
}

void TFDPersistenceMorv::Rollback()
{
  FFDC->Rollback();
}

db::Query& TFDPersistenceMorv::SQLDS()
{
  if (m_ultimo) return *m_ultimo;
  if (!FSQLDS) FSQLDS = std::make_unique<db::Query>(FFDC->FDConnection(), &FFDC->FDTransaction());
  return *FSQLDS;
}

TFDPersistenceMorv& TFDPersistenceMorv::GetItem(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw EListError("Índice de lista fora dos limites (" + std::to_string(Index) + ")");
  return *FItens[static_cast<size_t>(Index)];
}

void TFDPersistenceMorv::AddItem(std::unique_ptr<TFDPersistenceMorv> row)
{
  FItens.push_back(std::move(row));
}

bool TFDPersistenceMorv::IsParam(const std::string& nome)
{
  for (const db::TParam& p : SQLDS().Params())
    if (p.Name() == nome) return true;
  return false;
}

std::string TFDPersistenceMorv::BuildWhere(int ID) const
{
  if (m_colunas.empty()) return {};
  std::string out = "WHERE 1=1";
  for (const TColuna& c : m_colunas) {
    if (c.Dominio->isPK() || ID == 1) {
      out += "\nAND " + c.Nome + " = :" + c.Nome;
      ID = 0;
    }
  }
  return out;
}

void TFDPersistenceMorv::ExigeChave(int ID, const char* operacao) const
{
  if (ID == 1) return;
  for (const TColuna& c : m_colunas)
    if (c.Dominio->isPK()) return;
  throw EAbort(std::string(operacao) + " recusada em " + m_tabela +
               ": o modelo não tem coluna de chave e o comando alcançaria todas as linhas da tabela");
}

std::string TFDPersistenceMorv::SQLInsert(int ID) const
{
  std::vector<std::string> colunas, parametros, retorno;
  for (size_t i = 0; i < m_colunas.size(); ++i) {
    const TColuna& c = m_colunas[i];
    if (c.Dominio->isPK() || (ID == 1 && i == 0)) retorno.push_back(c.Nome);
    if (!c.Dominio->isPK()) {
      colunas.push_back(c.Nome);
      parametros.push_back(":" + c.Nome);
    }
  }
  return "INSERT INTO " + m_tabela + "(\n" + Junta(colunas, ",\n") + "\n) VALUES (\n" + Junta(parametros, ",\n") +
         "\n) RETURNING " + Junta(retorno, ", ");
}

std::string TFDPersistenceMorv::SQLUpdate(int ID) const
{
  ExigeChave(ID, "Alteração");
  std::vector<std::string> sets;
  for (const TColuna& c : m_colunas)
    if (!c.Dominio->isNull()) sets.push_back(c.Nome + " = :" + c.Nome);
  return "UPDATE " + m_tabela + " SET\n" + Junta(sets, ",\n") + "\n" + BuildWhere(ID);
}

std::string TFDPersistenceMorv::SQLDelete(int ID) const
{
  ExigeChave(ID, "Exclusão");
  return "DELETE\nFROM " + m_tabela + "\n" + BuildWhere(ID);
}

std::string TFDPersistenceMorv::SQLSelect(const std::string& SQLWhere, const std::string& SQLOrder) const
{
  std::vector<std::string> colunas;
  for (const TColuna& c : m_colunas) colunas.push_back(c.Nome);
  std::string out = "SELECT\n" + Junta(colunas, ",\n") + "\n FROM " + LowerCase(m_tabela) + "\nWHERE 1=1";
  if (!SQLWhere.empty()) out += "\nAND " + SQLWhere;
  if (!SQLOrder.empty()) out += "\nORDER BY\n" + SQLOrder;
  return out;
}

TFDConnectionMorv::TComandoModelo& TFDPersistenceMorv::ComandoPreparado(TComando comando, int ID)
{
  // The statement depends on the model, the kind, the first-column flag, the key columns and, for
  // an update, the columns that hold a value.
  std::string chave = typeid(*this).name();
  chave += comando == TComando::Insert ? "|I" : comando == TComando::Update ? "|U" : "|D";
  chave += ID == 1 ? '1' : '0';
  for (const TColuna& c : m_colunas)
    chave += c.Dominio->isPK() ? 'K' : (comando == TComando::Update && !c.Dominio->isNull()) ? 'V' : '-';
  if (TFDConnectionMorv::TComandoModelo* pronto = FFDC->ComandoModelo(chave)) return *pronto;

  auto novo = std::make_unique<TFDConnectionMorv::TComandoModelo>();
  novo->Sql = comando == TComando::Insert ? SQLInsert(ID) : comando == TComando::Update ? SQLUpdate(ID) : SQLDelete(ID);
  novo->Query = std::make_unique<db::Query>(FFDC->FDConnection(), &FFDC->FDTransaction());
  novo->Query->SQL(novo->Sql);
  for (size_t i = 0; i < m_colunas.size(); ++i)
    for (db::TParam& p : novo->Query->Params())
      if (p.Name() == m_colunas[i].Nome) novo->Parametros.emplace_back(i, &p);
  return FFDC->GuardaComandoModelo(std::move(chave), std::move(novo));
}

void TFDPersistenceMorv::ExecutePreparado(TComando comando, int ID)
{
  TFDConnectionMorv::TComandoModelo& cmd = ComandoPreparado(comando, ID);
  m_ultimo = cmd.Query.get();
  try {
    if (!FFDC->FDConnection().Connected()) throw Exception("Não Conectado!");
    db::Query& q = *cmd.Query;
    q.SetTransaction(FFDC->FDTransaction().Active() ? &FFDC->FDTransaction() : nullptr);
    for (const auto& [coluna, parametro] : cmd.Parametros) {
      const TColuna& c = m_colunas[coluna];
      const TFieldTypeDomain& d = *c.Dominio;
      if (d.isNull() && d.isNotNull() && !d.isPK())
        throw Exception("Campo " + c.Nome + " não pode ser nulo!\r\n" + cmd.Sql);
      Binda(*parametro, d);
    }
    // No caller reads the count: one trip to the server per row.
    q.Execute();
  } catch (const std::exception& e) {
    throw EAbort(std::string(e.what()) + "\r\n" + cmd.Sql);
  }
}

void TFDPersistenceMorv::ExecuteSQL(const std::string& sql, TComando comando, const TParametrosSQL& parametros)
{
  m_ultimo = nullptr;
  try {
    db::Query& q = SQLDS();
    q.SQL(sql);
    if (!FFDC->FDConnection().Connected()) throw Exception("Não Conectado!");
    q.SetTransaction(FFDC->FDTransaction().Active() ? &FFDC->FDTransaction() : nullptr);
    if (comando != TComando::Select) {
      for (const TColuna& c : m_colunas) {
        if (!IsParam(c.Nome)) continue;
        const TFieldTypeDomain& d = *c.Dominio;
        if (d.isNull() && d.isNotNull() && !d.isPK())
          throw Exception("Campo " + c.Nome + " não pode ser nulo!\r\n" + sql);
        Binda(q.ParamByName(c.Nome), d);
      }
    }
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).Value(valor);
    // The kind of statement comes from the call, never from the words of its text.
    if (comando == TComando::Select)
      q.Open();
    else
      q.ExecSQL();
  } catch (const std::exception& e) {
    throw EAbort(std::string(e.what()) + "\r\n" + sql);
  }
}

void TFDPersistenceMorv::Insert(int ID)
{
  ExecutePreparado(TComando::Insert, ID);
  db::Query& q = *m_ultimo;
  try {
    for (const TColuna& c : m_colunas)
      if (c.Dominio->isPK())
        if (const db::TField* f = q.FindField(c.Nome)) c.Dominio->SetasVariant(f->AsVariant());
  } catch (const std::exception& e) {
    throw EAbort(std::string(e.what()) + "\r\n" + q.SQL());
  }
}

void TFDPersistenceMorv::Update(int ID)
{
  ExecutePreparado(TComando::Update, ID);
}

void TFDPersistenceMorv::Delete(int ID)
{
  ExecutePreparado(TComando::Delete, ID);
}

void TFDPersistenceMorv::SelectAll(const std::string& SQLWhere, const std::string& SQLOrder,
                                   const TParametrosSQL& parametros)
{
  FItens.clear();
  const std::string sql = SQLSelect(SQLWhere, SQLOrder);
  ExecuteSQL(sql, TComando::Select, parametros);
  db::Query& q = SQLDS();
  try {
    for (; !q.Eof(); q.Next()) {
      std::unique_ptr<TFDPersistenceMorv> row = CreateRow(*FFDC);
      for (size_t i = 0; i < m_colunas.size(); ++i) {
        const db::TField& f = q.Fields(static_cast<int>(i));
        if (f.IsNull()) continue;
        try {
          row->m_colunas[i].Dominio->SetasVariant(f.AsVariant());
        } catch (const std::exception&) {
          // A value the column's domain cannot take leaves the row's value as InitFields gave it.
        }
      }
      AddItem(std::move(row));
    }
    q.Close();
  } catch (const std::exception& e) {
    q.Close();
    throw EAbort(std::string(e.what()) + "\r\n" + sql);
  }
}
