#pragma once
// The row model of the payment operations of a document (NF_OPERACOES).
// Every column starts null and no column refuses null: the caller writes what the row needs.

#include "uFDPersistenceMorv.h"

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

  // Every column null, the key marked and the text widths set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    ID.SetisPK(true);
    DESCRICAO.SetSize(255);
    MD5.SetSize(255);
    CNPJOPERADORA.SetSize(18);
    AUTORIZACAO.SetSize(20);
  }
};
