#include "stock/uDetalhesComprasLogic.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <string>

namespace {

// The invoice items of a product of kind `tipo`. With `unitarioZero` an item without outside value
// shows 0 as its value per unit; otherwise none.
std::string SqlNotas(const char* tipo, bool unitarioZero)
{
  const std::string unitario = "CASE WHEN P.VALORFORA = 0 OR P.QUANTIDADE = 0 THEN 0 ELSE P.VALORFORA / P.QUANTIDADE END";
  return std::string("SELECT FIRST ") + std::to_string(TfrmDetalhesComprasLogic::kLimite) +
         " NF.CODIGO, NF.DOCUMENTO, NF.DATAENTRADA, NF.DATAEMISSAO, NF.IDPESSOAS, NF.NOMEPESSOA, P.QUANTIDADE, "
         "CAST(COALESCE(P.DESCONTOS, 0) + COALESCE(P.DESCONTO_RATEIO, 0) AS NUMERIC(18,3)) AS DESCONTO, "
         "P.VALORUNITARIO, P.VALORTOTAL, P.VALORLIQUIDO, P.VALORICMSST, P.VALORIPI, P.FRETE, P.SEGURO, P.OUTROS, "
         "P.VALOROUTROSST, P.VALOROUTROSVALORES, "
         "CAST(" + (unitarioZero ? "COALESCE(" + unitario + ", 0)" : unitario) + " AS NUMERIC(18,4)) AS VALORFORAUNIT, "
         "COALESCE(P.VALORFORA, 0) AS VALORFORA "
         "FROM NF JOIN NF_PRODUTOS P ON P.IDNF = NF.CODIGO "
         "WHERE P.CODIGOPRODUTO = :PARAM AND NF.TIPO = '" + tipo + "' AND COALESCE(NF.CANCELADA, 0) = 0 "
         "ORDER BY NF.DATAENTRADA DESC, NF.CODIGO DESC";
}

const std::string kSqlEntradas = SqlNotas("ET", false);
const std::string kSqlSaidas = SqlNotas("SP", true);

const char* const kSqlDavs =
    "SELECT DISTINCT NF.CODIGO, NF.DATAEMISSAO, PD.NUMERODAV, NF.IDPESSOAS, NF.NOMEPESSOA, PD.TIPODAV, "
    "CAST(CASE PD.TIPODAV WHEN 'O' THEN 'ORÇAMENTO' WHEN 'P' THEN 'PEDIDO' WHEN 'S' THEN 'ORDEM DE SERVIÇO' "
    "WHEN 'V' THEN 'PRÉ-VENDA' ELSE '' END AS VARCHAR(20)) AS TIPO, NF.VALORTOTAL "
    "FROM NF JOIN NF_PRODUTOS P ON P.IDNF = NF.CODIGO JOIN PAF_DAV PD ON PD.IDNF = NF.CODIGO "
    "WHERE ((PD.STATUS = 'A') OR ((PD.STATUS = 'F') AND (PD.NUMERODOC IS NULL))) AND P.CODIGOPRODUTO = :PARAM";

const char* const kMascara = "#,##0.00";

} // namespace

TfrmDetalhesComprasLogic::TfrmDetalhesComprasLogic(db::Connection& conexao, db::Transaction* transacao)
    : m_conexao(conexao), m_transacao(transacao)
{
}

void TfrmDetalhesComprasLogic::Carrega(db::ClientDataSet& destino, const char* sql, int produto)
{
  db::Query q(m_conexao, m_transacao && m_transacao->Active() ? m_transacao : nullptr);
  q.SQL(sql);
  q.ParamByName("PARAM").AsInteger(produto);
  destino.Open(q);
}

void TfrmDetalhesComprasLogic::Entradas(int produto)
{
  Carrega(fdqEntradas, kSqlEntradas.c_str(), produto);
}

void TfrmDetalhesComprasLogic::Saidas(int produto)
{
  Carrega(fdqSaidas, kSqlSaidas.c_str(), produto);
}

void TfrmDetalhesComprasLogic::Davs(int produto)
{
  Carrega(fdqDavs, kSqlDavs, produto);
}

const TColunasConsulta& TfrmDetalhesComprasLogic::ColunasEntradas()
{
  static const TColunasConsulta colunas{
      {"DOCUMENTO", "DOCUMENTO", ""},
      {"DATAENTRADA", "DATA ENTRADA", "", 10},
      {"IDPESSOAS", "CODIGO", ""},
      {"NOMEPESSOA", "FORNECEDOR", "", 30},
      {"QUANTIDADE", "QUANTIDADE", kMascara},
      {"DESCONTO", "DESCONTO", kMascara},
      {"VALORUNITARIO", "VALOR UNITÁRIO", kMascara},
      {"VALORTOTAL", "VALOR TOTAL", kMascara},
      {"VALORLIQUIDO", "VALOR LÍQUIDO", kMascara},
      {"VALORICMSST", "ICMS ST", kMascara},
      {"VALORIPI", "IPI", kMascara},
      {"FRETE", "FRETE", kMascara},
      {"SEGURO", "SEGURO", kMascara},
      {"OUTROS", "OUTROS", kMascara},
      {"VALOROUTROSST", "OUTROS ST", kMascara},
      {"VALOROUTROSVALORES", "OUTROS VALORES", kMascara},
      {"VALORFORAUNIT", "VALOR FORA UNIT.", kMascara},
      {"VALORFORA", "VALOR FORA", kMascara},
  };
  return colunas;
}

const TColunasConsulta& TfrmDetalhesComprasLogic::ColunasSaidas()
{
  // The exit tab shows the discount as it is.
  static const TColunasConsulta colunas{
      {"DOCUMENTO", "DOCUMENTO", ""},
      {"DATAEMISSAO", "DATA EMISSÃO", "", 10},
      {"IDPESSOAS", "CODIGO", ""},
      {"NOMEPESSOA", "CLIENTE", "", 30},
      {"QUANTIDADE", "QUANTIDADE", kMascara},
      {"DESCONTO", "DESCONTO", ""},
      {"VALORUNITARIO", "VALOR UNITÁRIO", kMascara},
      {"VALORTOTAL", "VALOR TOTAL", kMascara},
      {"VALORFORAUNIT", "VALOR FORA UNIT.", kMascara},
      {"VALORFORA", "VALOR FORA", kMascara},
  };
  return colunas;
}

const TColunasConsulta& TfrmDetalhesComprasLogic::ColunasDavs()
{
  static const TColunasConsulta colunas{
      {"DATAEMISSAO", "DATA EMISSÃO", "", 10},
      {"NUMERODAV", "Nº DAV", ""},
      {"IDPESSOAS", "CODIGO", ""},
      {"NOMEPESSOA", "CLIENTE", "", 30},
      {"TIPO", "TIPO", "", 18},
      {"VALORTOTAL", "VALOR TOTAL", kMascara},
  };
  return colunas;
}
