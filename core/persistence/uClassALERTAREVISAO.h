#pragma once
// The row model of the revision alerts of a pre-sale (ALERTAREVISAO).
// Every column starts null and no column refuses null: the caller writes what the row needs.

#include "core/persistence/uFDPersistenceMorv.h"

class TALERTAREVISAO : public TFDPersistenceModel<TALERTAREVISAO> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TALERTAREVISAO(TFDConnectionMorv* c) : TFDPersistenceModel("TALERTAREVISAO", c) { InitFields(); }

  TFieldInteger& ID = Coluna<TFieldInteger>("ID");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
  TFieldDateTime& DATAAVISO = Coluna<TFieldDateTime>("DATAAVISO");
  TFieldString& OBSERVACAO = Coluna<TFieldString>("OBSERVACAO");

  // Every column null, the key marked and the text widths set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    ID.SetisPK(true);
    OBSERVACAO.SetSize(1000);
  }
};
