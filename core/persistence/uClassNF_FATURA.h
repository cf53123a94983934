#pragma once
// The row model of the instalments of a document (NF_FATURA).
// Every column starts null; an instalment names its document, its number, its due date and its
// value.

#include "core/persistence/uFDPersistenceMorv.h"

class TNF_FATURA : public TFDPersistenceModel<TNF_FATURA> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TNF_FATURA(TFDConnectionMorv* c) : TFDPersistenceModel("TNF_FATURA", c) { InitFields(); }

  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
  TFieldInteger& PARCELA = Coluna<TFieldInteger>("PARCELA");
  TFieldDateTime& VENCIMENTO = Coluna<TFieldDateTime>("VENCIMENTO");
  TFieldCurrency& VALOR = Coluna<TFieldCurrency>("VALOR");
  TFieldInteger& EMPRESA = Coluna<TFieldInteger>("EMPRESA");
  TFieldCurrency& COMISSAO = Coluna<TFieldCurrency>("COMISSAO");
  TFieldCurrency& BASECOMISSAO = Coluna<TFieldCurrency>("BASECOMISSAO");
  TFieldString& MD5 = Coluna<TFieldString>("MD5");
  TFieldInteger& IDPLANOVENDA = Coluna<TFieldInteger>("IDPLANOVENDA");

  // Every column null, the key marked, document, number, due date and value required and the text
  // widths set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    CODIGO.SetisPK(true);
    IDNF.SetisNotNull(true);
    PARCELA.SetisNotNull(true);
    VENCIMENTO.SetisNotNull(true);
    VALOR.SetisNotNull(true);
    MD5.SetSize(255);
  }
};
