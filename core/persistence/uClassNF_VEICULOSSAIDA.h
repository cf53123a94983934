#pragma once
// The row model of the vehicle exits of a document (NF_VEICULOSSAIDA).
// Every column starts null and no column refuses null: the caller writes what the row needs.

#include "core/persistence/uFDPersistenceMorv.h"

class TNF_VEICULOSSAIDA : public TFDPersistenceModel<TNF_VEICULOSSAIDA> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TNF_VEICULOSSAIDA(TFDConnectionMorv* c) : TFDPersistenceModel("TNF_VEICULOSSAIDA", c) { InitFields(); }

  TFieldInteger& ID = Coluna<TFieldInteger>("ID");
  TFieldInteger& IDVEICULO = Coluna<TFieldInteger>("IDVEICULO");
  TFieldInteger& IDMOTORISTA = Coluna<TFieldInteger>("IDMOTORISTA");
  TFieldDateTime& DATACARGA = Coluna<TFieldDateTime>("DATACARGA");
  TFieldDateTime& DATASAIDA = Coluna<TFieldDateTime>("DATASAIDA");
  TFieldString& DESCRICAOVEICULO = Coluna<TFieldString>("DESCRICAOVEICULO");
  TFieldString& DESCRICAOMOTORISTA = Coluna<TFieldString>("DESCRICAOMOTORISTA");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");

  // Every column null, the key marked and the text widths set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    ID.SetisPK(true);
    DESCRICAOVEICULO.SetSize(60);
    DESCRICAOMOTORISTA.SetSize(60);
  }
};
