#pragma once
// The row model of the log of the items cancelled from a document (NF_PRODUTOSLOG).
// Every column starts null and no column refuses null: the caller writes what the row needs.

#include "core/persistence/uFDPersistenceMorv.h"

namespace db {
class ClientDataSet;
}

class TNF_PRODUTOSLOG : public TFDPersistenceModel<TNF_PRODUTOSLOG> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TNF_PRODUTOSLOG(TFDConnectionMorv* c) : TFDPersistenceModel("TNF_PRODUTOSLOG", c) { InitFields(); }

  TFieldInteger& ID = Coluna<TFieldInteger>("ID");
  TFieldInteger& IDUSUARIO = Coluna<TFieldInteger>("IDUSUARIO");
  TFieldDateTime& DATAHORA = Coluna<TFieldDateTime>("DATAHORA");
  TFieldInteger& IDPRODUTO = Coluna<TFieldInteger>("IDPRODUTO");
  TFieldString& DESCRICAO = Coluna<TFieldString>("DESCRICAO");
  TFieldCurrency& QUANTIDADE = Coluna<TFieldCurrency>("QUANTIDADE");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
  TFieldString& MOTIVO = Coluna<TFieldString>("MOTIVO");
  TFieldInteger& IDUSERLIBEROU = Coluna<TFieldInteger>("IDUSERLIBEROU");

  // Every column null, the key marked and the text widths set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    ID.SetisPK(true);
    DESCRICAO.SetSize(255);
    MOTIVO.SetSize(500);
  }
};

// Stores the items cancelled during a sale, one NF_PRODUTOSLOG row per row of `log` (the item log of
// the sale, fields IDUSUARIO, DATAHORA, IDPRODUTO, DESCRICAO, QUANTIDADE, IDNF, MOTIVO, IDUSERLIBEROU),
// with `documento` written into each row's IDNF and each key given by the base. An empty log writes
// nothing and starts no transaction. When `conexao`'s transaction is active the rows join it (the
// sale's one save commits them with the rest); otherwise they are written in a transaction of their
// own and committed. Any failure rolls back what this call wrote (the caller's whole transaction when
// it ran inside it) and throws Exception "Erro ao gravar Log dos produtos.".
void GravaLogProdutos(TFDConnectionMorv& conexao, int documento, db::ClientDataSet& log);
