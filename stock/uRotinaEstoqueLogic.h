#pragma once
// The partial stock list (TfrmRotinaEstoque): the products, one per line as a code or a description,
// whose stock the fiscal register files list when the stock option is "ESTOQUE PARCIAL". The lines
// live in cdsItens of the datasets data module (field DESCRICAO), which the register generation reads
// after the form has closed. A line without text is never kept: it names no product, and an empty
// list lists the whole stock.

#include "platform/db/ClientDataSet.h"

class TfrmRotinaEstoqueLogic {
public:
  // Works on `cdsItens` (fields CODIGO and DESCRICAO, active), which must outlive the object. While
  // the object lives, a new line posted without text is dropped instead.
  explicit TfrmRotinaEstoqueLogic(db::ClientDataSet& cdsItens);

  // Opening: the list starts empty, whatever it held, with a new line to type into.
  void FormShow();
  // The add button: keeps the line being typed and starts a new one.
  void btnAddProdutoClick();
  // The delete button: drops the line being typed when it holds text, otherwise the current line
  // of the list; nothing happens when the list holds no line. A new line to type into is left.
  void btnDelProdutoClick();
  // "&Grava" and the window's close: the line being typed is kept, lines left without text are
  // dropped.
  void FormClose();

private:
  bool LinhaVazia();
  void NovaLinha();

  db::ClientDataSet& m_itens;
  db::TSubscription m_semTexto;
};
