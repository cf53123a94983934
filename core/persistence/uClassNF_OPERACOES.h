#pragma once
// The row model of the payment operations of a document (NF_OPERACOES).
// Every column starts null; a payment names its document, its operation and its amount.

#include "core/persistence/uFDPersistenceMorv.h"

class TNF_OPERACOES : public TFDPersistenceModel<TNF_OPERACOES> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TNF_OPERACOES(TFDConnectionMorv* c) : TFDPersistenceModel("TNF_OPERACOES", c) { InitFields(); }

  TFieldInteger& ID = Coluna<TFieldInteger>("ID");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
  TFieldInteger& IDOPERACAO = Coluna<TFieldInteger>("IDOPERACAO");
  TFieldCurrency& VALORTOTAL = Coluna<TFieldCurrency>("VALORTOTAL");
  TFieldString& DESCRICAO = Coluna<TFieldString>("DESCRICAO");
  TFieldInteger& TIPOOP = Coluna<TFieldInteger>("TIPOOP");
  TFieldInteger& IDPLANOVENDA = Coluna<TFieldInteger>("IDPLANOVENDA");
  TFieldString& MD5 = Coluna<TFieldString>("MD5");
  TFieldString& CNPJOPERADORA = Coluna<TFieldString>("CNPJOPERADORA");
  TFieldInteger& BANDEIRA = Coluna<TFieldInteger>("BANDEIRA");
  TFieldString& AUTORIZACAO = Coluna<TFieldString>("AUTORIZACAO");
  TFieldInteger& IDBANCO = Coluna<TFieldInteger>("IDBANCO");
  TFieldInteger& IDOPERACOESBANDEIRA = Coluna<TFieldInteger>("IDOPERACOESBANDEIRA");
  TFieldInteger& BANDEIRAPARCELAS = Coluna<TFieldInteger>("BANDEIRAPARCELAS");

  // Every column null, the key marked, document, operation and amount required and the text widths
  // set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    ID.SetisPK(true);
    IDNF.SetisNotNull(true);
    IDOPERACAO.SetisNotNull(true);
    VALORTOTAL.SetisNotNull(true);
    DESCRICAO.SetSize(255);
    MD5.SetSize(255);
    CNPJOPERADORA.SetSize(18);
    AUTORIZACAO.SetSize(20);
  }
};
