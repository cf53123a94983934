#pragma once
// The row model of the document models (MODELO), with the last number used per environment.
// Every column starts null and no column refuses null: the caller writes what the row needs.

#include "core/persistence/uFDPersistenceMorv.h"

class TMODELO : public TFDPersistenceModel<TMODELO> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TMODELO(TFDConnectionMorv* c) : TFDPersistenceModel("TMODELO", c) { InitFields(); }

  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldString& MODELO = Coluna<TFieldString>("MODELO");
  TFieldString& DESCRICAO = Coluna<TFieldString>("DESCRICAO");
  TFieldInteger& DOC_PRODUCAO = Coluna<TFieldInteger>("DOC_PRODUCAO");
  TFieldInteger& DOC_TESTE = Coluna<TFieldInteger>("DOC_TESTE");
  TFieldString& FORMULARIO = Coluna<TFieldString>("FORMULARIO");
  TFieldInteger& SERIE = Coluna<TFieldInteger>("SERIE");
  TFieldInteger& SERVICO = Coluna<TFieldInteger>("SERVICO");
  TFieldInteger& ATIVO = Coluna<TFieldInteger>("ATIVO");
  TFieldInteger& ENTRADA = Coluna<TFieldInteger>("ENTRADA");
  TFieldDateTime& DATAHORA_ATUALIZACAO = Coluna<TFieldDateTime>("DATAHORA_ATUALIZACAO");
  TFieldString& IDCSC = Coluna<TFieldString>("IDCSC");
  TFieldString& TOKENCSC = Coluna<TFieldString>("TOKENCSC");

  // Every column null, the key marked and the text widths set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    CODIGO.SetisPK(true);
    MODELO.SetSize(3);
    DESCRICAO.SetSize(60);
    FORMULARIO.SetSize(60);
    IDCSC.SetSize(20);
    TOKENCSC.SetSize(255);
  }
};
