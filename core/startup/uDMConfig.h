#pragma once
// The configuration data module: the company's settings rows, read once the company is known.

#include "core/startup/uConnection.h"

#include "platform/db/ClientDataSet.h"

// The statements of the three queries (parameter: the company id).
extern const char* const kSqlConfig;
extern const char* const kSqlConfigWeb;
extern const char* const kSqlEmissorEletronico;

class TDMConfig {
public:
  // Works on the working connection of `connection` (which must outlive it). Loads nothing yet.
  explicit TDMConfig(TdmConnection& connection);
  ~TDMConfig();

  // The creation handler: the three loads with connection.Empresa.
  void DataModuleCreate();
  // Each closes its dataset, loads the company's rows with `idEmpresa` and leaves the dataset on the
  // first row. A failure shows MSG_ERR with the error's text and leaves the dataset closed; a database
  // error goes through the connection's error handler first. Never throws.
  void CarregaConfigEmpresa(int idEmpresa);
  void CarregaConfigWeb(int idEmpresa);
  void CarregaConfigEmissor(int idEmpresa);

  // The company with its city, its CONFIG row and its state; plus CRT (first character of
  // CREDITOICMS), CODCIDADE, DESCRICAOCIDADE and UF (the state's IBGE code).
  db::ClientDataSet fdqConfig;
  // The company's CONFIG_WEB row.
  db::ClientDataSet fdqConfigWeb;
  // The company's CONFIG_EMISSORELETRONICO row with the company's columns, its city's IBGE code and
  // state.
  db::ClientDataSet fdqEmissorEletronico;

private:
  void Carrega(db::ClientDataSet& target, const char* sql, const char* param, int idEmpresa);
  TdmConnection& m_connection;
};
