#include "stock/uTransferenciaEstoque.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"

std::optional<std::string> ValidaLinhaTransferencia(const std::vector<TLinhaTransferencia>& linhas,
                                                    const TLinhaTransferencia& linha, Currency estoque)
{
  if (linha.Produto <= 0) return "É necessário informar o produto.";
  if (linha.Quantidade == Currency(0)) return "É necessário informar a quantidade a transferir.";
  if (estoque == Currency(0)) return "A quantidade de estoque do produto informado não pode ser zero.";
  if (linha.Operacao <= 0) return "É necessário informar a operação.";
  if (linha.Destino <= 0) return "É necessário informar o novo local de estoque.";
  for (const TLinhaTransferencia& l : linhas)
    if (l.Produto == linha.Produto && l.Tipo == linha.Tipo && l.Destino == linha.Destino)
      return "Não é permitido lançar o mesmo produto.";
  return std::nullopt;
}

int GravaTransferencia(db::Connection& conexao, int usuario, int origem, const std::vector<TLinhaTransferencia>& linhas)
{
  db::TTransactionScope t(conexao);
  db::Query h(conexao, &t.GetTransaction());
  h.SQL("INSERT INTO TRANSFERENCIA_ESTOQUE (DATA, IDUSUARIO) VALUES (:DATA, :IDUSUARIO) RETURNING ID");
  h.ParamByName("DATA").AsDateTime(Now());
  h.ParamByName("IDUSUARIO").AsInteger(usuario);
  h.ExecSQL();
  const int id = h.FieldByName("ID").AsInteger();
  db::Query q(conexao, &t.GetTransaction());
  q.SQL("INSERT INTO TRANSFERENCIA_ESTOQUE_ITENS (IDTRANSFERENCIA_ESTOQUE, IDPRODUTO, ESTOQUE, TIPO, IDOPERACAO, "
        "IDLOCALESTOQUE, IDLOCALESTOQUE_ANTERIOR) VALUES (:ID, :IDPRODUTO, :ESTOQUE, :TIPO, :IDOPERACAO, "
        ":IDLOCALESTOQUE, :ORIGEM)");
  for (const TLinhaTransferencia& l : linhas) {
    q.ParamByName("ID").AsInteger(id);
    q.ParamByName("IDPRODUTO").AsInteger(l.Produto);
    q.ParamByName("ESTOQUE").AsCurrency(l.Quantidade);
    q.ParamByName("TIPO").AsInteger(l.Tipo);
    q.ParamByName("IDOPERACAO").AsInteger(l.Operacao);
    q.ParamByName("IDLOCALESTOQUE").AsInteger(l.Destino);
    q.ParamByName("ORIGEM").AsInteger(origem);
    q.ExecSQL();
  }
  t.Commit();
  return id;
}
