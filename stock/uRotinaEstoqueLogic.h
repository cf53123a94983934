#pragma once
// The partial stock list (TfrmRotinaEstoque): the products, one per line as a code or a description,
// whose stock the fiscal register files list when the stock option is "ESTOQUE PARCIAL". The lines
// live in cdsItens of the datasets data module (field DESCRICAO), which the register generation reads
// after the form has closed.

namespace db {
class ClientDataSet;
}

class TfrmRotinaEstoqueLogic {
public:
  // Works on `cdsItens` (fields CODIGO and DESCRICAO, active), which must outlive the object.
  explicit TfrmRotinaEstoqueLogic(db::ClientDataSet& cdsItens);

  // Opening: the list starts empty, whatever it held, with a new line to type into.
  void FormShow();
  // The add button: keeps the line being typed (a blank line is not kept twice) and starts a new one.
  void btnAddProdutoClick();
  // The delete button: drops the current line; nothing happens when the list holds no line. A line
  // to type into is always left.
  void btnDelProdutoClick();
  // "&Grava" and the window's close: the line being typed is kept, blank lines are dropped (a blank
  // line names no product, and an empty list lists the whole stock).
  void FormClose();

  // True when the current line holds no text.
  bool LinhaVazia();

private:
  void NovaLinha();

  db::ClientDataSet& m_itens;
};
