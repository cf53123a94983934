#include "core/startup/uDMConfig.h"

#include "platform/db/Query.h"

const char* const kSqlConfig =
    "SELECT C.*, E.*, SUBSTRING(E.CREDITOICMS FROM 1 FOR 1) AS CRT, CID.CODIGO AS CODCIDADE, "
    "CID.CIDADE AS DESCRICAOCIDADE, UF.IBGE AS UF "
    "FROM EMPRESA E "
    "INNER JOIN CIDADE CID ON CID.CODIGO = E.CIDADE "
    "LEFT JOIN CONFIG C ON C.IDEMPRESA = E.CODIGO "
    "LEFT JOIN ESTADO UF ON UF.SIGLA = CID.ESTADO "
    "WHERE E.CODIGO = :IDEMPRESA";

const char* const kSqlConfigWeb = "SELECT CW.* FROM CONFIG_WEB CW WHERE CW.IDEMPRESA = :IDEMPRESA";

const char* const kSqlEmissorEletronico =
    "SELECT CE.*, E.*, CID.IBGE, CID.ESTADO "
    "FROM CONFIG_EMISSORELETRONICO CE "
    "INNER JOIN EMPRESA E ON E.CODIGO = CE.EMPRESA "
    "INNER JOIN CIDADE CID ON CID.CODIGO = E.CIDADE "
    "WHERE CE.EMPRESA = :PARAM";

TDMConfig::TDMConfig(TdmConnection& connection) : m_connection(connection) {}

TDMConfig::~TDMConfig() = default;

void TDMConfig::DataModuleCreate()
{
  CarregaConfigEmpresa(m_connection.Empresa);
  CarregaConfigWeb(m_connection.Empresa);
  CarregaConfigEmissor(m_connection.Empresa);
}

void TDMConfig::Carrega(db::ClientDataSet& target, const char* sql, const char* param, int idEmpresa)
{
  target.Close();
  try {
    m_connection.Executa([&] {
      m_connection.AbreConexao();
      db::Query q(m_connection.FDConnection1, &m_connection.FDTransaction1);
      q.SQL(sql);
      q.ParamByName(param).AsInteger(idEmpresa);
      target.Open(q);
    });
  } catch (const std::exception& e) {
    target.Close();
    m_connection.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
  }
}

void TDMConfig::CarregaConfigEmpresa(int idEmpresa)
{
  Carrega(fdqConfig, kSqlConfig, "IDEMPRESA", idEmpresa);
}

void TDMConfig::CarregaConfigWeb(int idEmpresa)
{
  Carrega(fdqConfigWeb, kSqlConfigWeb, "IDEMPRESA", idEmpresa);
}

void TDMConfig::CarregaConfigEmissor(int idEmpresa)
{
  Carrega(fdqEmissorEletronico, kSqlEmissorEletronico, "PARAM", idEmpresa);
}
