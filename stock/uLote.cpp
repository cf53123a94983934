#include "stock/uLote.h"

#include "platform/db/Query.h"

int BuscaIDLote(db::Connection& conexao, db::Transaction* t, int produto, const std::string& lote, int empresa)
{
  db::Query q(conexao, t);
  q.SQL("SELECT FIRST 1 PC.ID FROM PRODUTO_CONTROLE PC WHERE PC.IDPRODUTO = :IDPRODUTO AND PC.IDLOTE = :NUMLOTE AND "
        "PC.IDEMPRESA = :EMPRESA ORDER BY PC.ID");
  q.ParamByName("IDPRODUTO").AsInteger(produto);
  q.ParamByName("NUMLOTE").AsString(lote);
  q.ParamByName("EMPRESA").AsInteger(empresa);
  q.Open();
  return q.Eof() ? 0 : q.Fields(0).AsInteger();
}

int GravaLote(db::Connection& conexao, int empresa, const TLoteDigitado& lote, int editado)
{
  db::TTransactionScope t(conexao);
  const int existente = BuscaIDLote(conexao, &t.GetTransaction(), lote.Produto, lote.Lote, empresa);
  // Adding to the lot found: a new lot of a known number, or a lot renamed to it.
  const bool soma = existente > 0 && existente != editado;
  if (soma && editado > 0) {
    db::Query d(conexao, &t.GetTransaction());
    d.SQL("DELETE FROM PRODUTO_CONTROLE PC WHERE PC.ID = :ID AND PC.IDEMPRESA = :EMPRESA");
    d.ParamByName("ID").AsInteger(editado);
    d.ParamByName("EMPRESA").AsInteger(empresa);
    d.ExecSQL();
  }
  const int alvo = existente > 0 ? existente : editado;
  db::Query q(conexao, &t.GetTransaction());
  if (alvo > 0)
    q.SQL(std::string("UPDATE PRODUTO_CONTROLE PC SET PC.IDPRODUTO = :IDPRODUTO, PC.IDLOTE = :IDLOTE, PC.DATAFABRICACAO = "
                      ":DATAFABRICACAO, PC.DATALOTE = :DATALOTE, PC.DATAVENCIMENTO = :DATAVENCIMENTO, ") +
          (soma ? "PC.QUANTIDADEPORLOTE = COALESCE(PC.QUANTIDADEPORLOTE, 0) + :QTDE, "
                  "PC.ESTOQUE = COALESCE(PC.ESTOQUE, 0) + :ESTOQUE, "
                : "PC.QUANTIDADEPORLOTE = :QTDE, PC.ESTOQUE = :ESTOQUE, ") +
          "PC.DATAFIM = :DATAFIM, PC.IDEMPRESA = :EMPRESA, PC.STATUS = :STATUS WHERE PC.ID = :ID AND "
          "PC.IDEMPRESA = :EMPRESA RETURNING PC.ID");
  else
    q.SQL("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, IDLOTE, DATAFABRICACAO, DATALOTE, DATAVENCIMENTO, QUANTIDADEPORLOTE, "
          "ESTOQUE, DATAFIM, IDEMPRESA, STATUS) VALUES (:IDPRODUTO, :IDLOTE, :DATAFABRICACAO, :DATALOTE, "
          ":DATAVENCIMENTO, :QTDE, :ESTOQUE, :DATAFIM, :EMPRESA, :STATUS) RETURNING ID");
  q.ParamByName("IDPRODUTO").AsInteger(lote.Produto);
  q.ParamByName("IDLOTE").AsString(lote.Lote);
  q.ParamByName("DATAFABRICACAO").AsDateTime(lote.Fabricacao);
  q.ParamByName("DATALOTE").AsDateTime(lote.Lancamento);
  q.ParamByName("DATAVENCIMENTO").AsDate(lote.Vencimento);
  q.ParamByName("QTDE").AsCurrency(lote.QtdePorLote);
  q.ParamByName("ESTOQUE").AsCurrency(lote.Estoque);
  if (lote.Fim)
    q.ParamByName("DATAFIM").AsDate(*lote.Fim);
  else
    q.ParamByName("DATAFIM").Value(Variant());
  q.ParamByName("EMPRESA").AsInteger(empresa);
  q.ParamByName("STATUS").AsInteger(lote.Status);
  if (alvo > 0) q.ParamByName("ID").AsInteger(alvo);
  q.ExecSQL();
  const int id = q.FieldByName("ID").AsInteger();
  t.Commit();
  return id;
}
