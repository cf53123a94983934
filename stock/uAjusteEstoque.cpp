#include "uAjusteEstoque.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

int GravaCabecalhoAjuste(db::Transaction& t, int varIDPessoa, int varIDEmpresa, int varIDLocaEstoque)
{
  db::Query q(t.GetConnection(), &t);
  q.SQL("INSERT INTO AJUSTE (DATAINICIAL, DATAFINAL, IDPESSOA, HORA, EMPRESA, MD5, IDLOCALESTOQUE) "
        "VALUES (:DATAINICIAL, :DATAFINAL, :IDPESSOA, :HORA, :EMPRESA, :MD5, :IDLOCALESTOQUE) RETURNING ID");
  const TDateTime agora = Now();
  q.ParamByName("DATAINICIAL").AsDate(agora);
  q.ParamByName("DATAFINAL").AsDate(agora);
  q.ParamByName("IDPESSOA").AsInteger(varIDPessoa);
  q.ParamByName("HORA").AsTime(agora);
  q.ParamByName("EMPRESA").AsInteger(varIDEmpresa);
  q.ParamByName("MD5").AsString("");
  q.ParamByName("IDLOCALESTOQUE").AsInteger(varIDLocaEstoque);
  q.ExecSQL();
  return q.FieldByName("ID").AsInteger();
}

int AjusteEstoque(db::Transaction& t, int varIDProduto, int varIDEmpresa, int varIDLocaEstoque, int varIDPessoa,
                  Currency varESTOQUE)
{
  const int ajuste = GravaCabecalhoAjuste(t, varIDPessoa, varIDEmpresa, varIDLocaEstoque);
  db::Query p(t.GetConnection(), &t);
  p.SQL("SELECT PRODUTOS.CODIGO, PRODUTOS.DESCRICAO FROM PRODUTOS WHERE PRODUTOS.CODIGO = :IDPRODUTO");
  p.ParamByName("IDPRODUTO").AsInteger(varIDProduto);
  p.Open();
  if (p.Eof()) return ajuste;
  db::Query i(t.GetConnection(), &t);
  i.SQL("INSERT INTO AJUSTE_ITENS (IDAJUSTE, IDPRODUTO, DESCRICAO, ESTOQUEATUAL, ESTOQUEAJUSTE, DIFERENCA, IDTANQUE, "
        "MD5, ESTOQUEATUALNF, ESTOQUEAJUSTENF, DIFERENCANF) VALUES (:IDAJUSTE, :IDPRODUTO, :DESCRICAO, :ESTOQUEATUAL, "
        ":ESTOQUEAJUSTE, :DIFERENCA, :IDTANQUE, :MD5, 0, 0, 0)");
  i.ParamByName("IDAJUSTE").AsInteger(ajuste);
  i.ParamByName("IDPRODUTO").AsInteger(p.FieldByName("CODIGO").AsInteger());
  i.ParamByName("DESCRICAO").AsString(p.FieldByName("DESCRICAO").AsString());
  i.ParamByName("ESTOQUEATUAL").AsCurrency(Currency(0));
  i.ParamByName("ESTOQUEAJUSTE").AsCurrency(varESTOQUE);
  i.ParamByName("DIFERENCA").AsCurrency(varESTOQUE);
  i.ParamByName("IDTANQUE").AsInteger(0);
  i.ParamByName("MD5").AsString("");
  p.Close();
  i.ExecSQL();
  return ajuste;
}
