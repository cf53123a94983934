#pragma once
// The table gateway of the row models. A row model derives from TFDPersistenceModel, names its class
// (the table is the class name without its first letter: TNF_PRODUTOS is NF_PRODUTOS) and declares
// one column domain per column, in the table's order; from that declaration the base builds its own
// statements: insert returning the generated key, update and delete by key, and a select of every
// column into a list of row objects.
//
//     class TALERTAREVISAO : public TFDPersistenceModel<TALERTAREVISAO> {
//     public:
//       explicit TALERTAREVISAO(TFDConnectionMorv* c) : TFDPersistenceModel("TALERTAREVISAO", c) { InitFields(); }
//       TFieldInteger& ID = Coluna<TFieldInteger>("ID");
//       TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
//       TFieldString& OBSERVACAO = Coluna<TFieldString>("OBSERVACAO");
//       void InitFields() override { TFDPersistenceModel::InitFields(); ID.SetisPK(true); OBSERVACAO.SetSize(200); }
//     };
//
// A model whose InitFields sets sizes, flags or defaults calls InitFields() at the end of each of its
// constructors. Objects belong to the thread that made them, with their connection object.
//
// Insert, update and delete are prepared once per model class, column set and connection object and
// kept there until the connection object goes: the rows of a sale written one after another only
// bind their values again.

#include "core/persistence/uDBDomainsMorv.h"
#include "core/persistence/uFDConnectionMorv.h"

#include "platform/db/Query.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Values for the :NAME parameters of a select condition.
using TParametrosSQL = std::vector<std::pair<std::string, Variant>>;

class TFDPersistenceMorv {
public:
  // One declared column: its name (upper case, as the table has it) and its domain.
  struct TColuna {
    std::string Nome;
    TFieldTypeDomain* Dominio;
  };

  // Frees the rows read, the domains and a private connection (never a caller's).
  virtual ~TFDPersistenceMorv();
  TFDPersistenceMorv(const TFDPersistenceMorv&) = delete;
  TFDPersistenceMorv& operator=(const TFDPersistenceMorv&) = delete;

  // Puts every domain back to the state of a new one, null. Models override it to set, after this
  // base call, isPK, Size, isNotNull and default values column by column.
  virtual void InitFields();

  // Inserts the object's current values as a new row: every non-key column (null ones as NULL),
  // returning the key columns, and with ID 1 also the first declared column; the key domains are
  // then set from the row stored (the first column is returned but not copied back unless it is a
  // key). Throws EAbort "Campo X não pode ser nulo!" + CR LF + the statement (twice) when a not-null
  // non-key column is null, before anything reaches the base; "Não Conectado!" when the connection
  // is closed; and the database's message + CR LF + the statement for any database error.
  void Insert(int ID = 0);
  // Updates the row(s) selected by the key (and with ID 1 the first column too) with the non-null
  // domains; a null domain is never written. Throws EAbort when the model has no key column and ID
  // is not 1 (a statement without a row condition would change the whole table), and as Insert.
  void Update(int ID = 0);
  // Deletes the row(s) selected by the key (with ID 1 the first column too); a null key matches no
  // row. Refuses a model without key column as Update does; throws as Insert.
  void Delete(int ID = 0);
  // Reads every row matching `SQLWhere` (a condition in SQL, may be empty) in the order of `SQLOrder`
  // (may be empty) into new row objects, releasing the rows of the previous call (references taken
  // through GetItem go with them). A column null in the base keeps in its row the value InitFields
  // gave it. The condition is SQL text written by the program: values from outside go in
  // `parametros` as :NAME parameters. Throws as Insert.
  void SelectAll(const std::string& SQLWhere = {}, const std::string& SQLOrder = {},
                 const TParametrosSQL& parametros = {});
  // The row object at `Index` (0-based), owned by this object until the next SelectAll. Throws
  // EListError naming the index outside 0 .. Count() - 1.
  TFDPersistenceMorv& GetItem(int Index) const;
  // The number of rows held.
  int Count() const noexcept { return static_cast<int>(FItens.size()); }
  // Marks every domain null, keeping flags and stored values.
  void ClearFields() noexcept;
  // Does nothing.
  void Open() noexcept {}
  // Closes the connection of the object (a caller's connection too).
  void Close() noexcept;
  // Starts the connection object's transaction when it is not active; commits it; rolls it back.
  // Failures throw EAbort with their message.
  void StartTransaction();
  void Commit();
  void Rollback();

  // The connection object the statements run on.
  TFDConnectionMorv& FDC() const noexcept { return *FFDC; }
  // The query of the last statement (its RETURNING values after an insert). An insert, update or
  // delete runs on the connection's prepared statement, which the models of this class share.
  db::Query& SQLDS();
  // The table: the class name without its first character.
  const std::string& TableName() const noexcept { return m_tabela; }
  // The declared columns in order.
  const std::vector<TColuna>& Colunas() const noexcept { return m_colunas; }
  // The statements that Insert, Update, Delete and SelectAll run, lines joined by "\n". SQLUpdate and
  // SQLDelete throw EAbort for a model without key column when ID is not 1.
  std::string SQLInsert(int ID) const;
  std::string SQLUpdate(int ID) const;
  std::string SQLDelete(int ID) const;
  std::string SQLSelect(const std::string& SQLWhere, const std::string& SQLOrder) const;
  // The row condition: "WHERE 1=1" and "AND X = :X" for each key column (and the first column with
  // ID 1); "" for a model without columns.
  std::string BuildWhere(int ID) const;

protected:
  // A model named `className` on the caller's connection object `aConnection`, which must outlive it.
  // Throws Exception when `aConnection` is null.
  TFDPersistenceMorv(std::string className, TFDConnectionMorv* aConnection);
  // A model named `className` on a private connection to `banco`. Throws what TFDConnectionMorv throws.
  TFDPersistenceMorv(std::string className, const TDataBase& banco);

  // Declares the next column: creates its domain (null), owned by this object, and returns it. The
  // name must be a plain upper-case SQL name (A-Z, 0-9, _ and $, not starting with a digit);
  // otherwise throws Exception.
  template <class TDomain>
  TDomain& Coluna(const char* nome)
  {
    auto dominio = std::make_unique<TDomain>();
    TDomain& ref = *dominio;
    Registra(nome, std::move(dominio));
    return ref;
  }
  // A new row object of the model's own class on `conexao` (its InitFields run, so its defaults set).
  virtual std::unique_ptr<TFDPersistenceMorv> CreateRow(TFDConnectionMorv& conexao) const = 0;
  // Appends a row object to the rows held.
  void AddItem(std::unique_ptr<TFDPersistenceMorv> row);
  // True when the prepared statement has a parameter named exactly `nome`.
  bool IsParam(const std::string& nome);

private:
  enum class TComando { Select, Insert, Update, Delete };
  void Registra(const char* nome, std::unique_ptr<TFieldTypeDomain> dominio);
  void ExecuteSQL(const std::string& sql, TComando comando, const TParametrosSQL& parametros = {});
  // Insert, update and delete run the statement kept prepared on the connection for this model,
  // kind and column set (made on first use), with the values bound again.
  TFDConnectionMorv::TComandoModelo& ComandoPreparado(TComando comando, int ID);
  void ExecutePreparado(TComando comando, int ID);
  void ExigeChave(int ID, const char* operacao) const;

  std::vector<std::unique_ptr<TFDPersistenceMorv>> FItens;
  std::unique_ptr<db::Query> FSQLDS;
  db::Query* m_ultimo = nullptr;  // the connection's statement of the last insert, update or delete
  TFDConnectionMorv* FFDC = nullptr;
  bool FREF = false;
  std::unique_ptr<TFDConnectionMorv> m_conexaoPropria;
  std::string m_tabela;
  std::vector<TColuna> m_colunas;
  std::vector<std::unique_ptr<TFieldTypeDomain>> m_dominios;
};

// The base of a row model `TModel`, which has a constructor taking a TFDConnectionMorv*.
template <class TModel>
class TFDPersistenceModel : public TFDPersistenceMorv {
public:
  // The row at `Index` as the model's class; throws as GetItem.
  TModel& Item(int Index) const { return static_cast<TModel&>(GetItem(Index)); }

protected:
  using TFDPersistenceMorv::TFDPersistenceMorv;
  std::unique_ptr<TFDPersistenceMorv> CreateRow(TFDConnectionMorv& conexao) const override
  {
    return std::make_unique<TModel>(&conexao);
  }
};
