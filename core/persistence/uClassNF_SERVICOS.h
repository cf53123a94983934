#pragma once
// The row model of the service lines of a document (NF_SERVICOS). The key comes from the base; a
// line names its document, its service and its quantity, the other columns may stay null.

#include "core/persistence/uFDPersistenceMorv.h"

class TNF_SERVICOS : public TFDPersistenceModel<TNF_SERVICOS> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TNF_SERVICOS(TFDConnectionMorv* c) : TFDPersistenceModel("TNF_SERVICOS", c) { InitFields(); }

  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
  TFieldInteger& CODIGOSERVICO = Coluna<TFieldInteger>("CODIGOSERVICO");
  TFieldString& CFOP = Coluna<TFieldString>("CFOP");
  TFieldCurrency& QUANTIDADE = Coluna<TFieldCurrency>("QUANTIDADE");
  TFieldCurrency& VALORUNITARIO = Coluna<TFieldCurrency>("VALORUNITARIO");
  TFieldCurrency& VALORTOTAL = Coluna<TFieldCurrency>("VALORTOTAL");
  TFieldCurrency& BASEICMS = Coluna<TFieldCurrency>("BASEICMS");
  TFieldCurrency& BASEICMSST = Coluna<TFieldCurrency>("BASEICMSST");
  TFieldCurrency& BASEPIS = Coluna<TFieldCurrency>("BASEPIS");
  TFieldCurrency& BASECOFINS = Coluna<TFieldCurrency>("BASECOFINS");
  TFieldCurrency& VALORICMS = Coluna<TFieldCurrency>("VALORICMS");
  TFieldCurrency& VALORICMSST = Coluna<TFieldCurrency>("VALORICMSST");
  TFieldCurrency& VALORPIS = Coluna<TFieldCurrency>("VALORPIS");
  TFieldCurrency& VALORCOFINS = Coluna<TFieldCurrency>("VALORCOFINS");
  TFieldString& CSTICMS = Coluna<TFieldString>("CSTICMS");
  TFieldString& CSTPIS = Coluna<TFieldString>("CSTPIS");
  TFieldString& CSTCOFINS = Coluna<TFieldString>("CSTCOFINS");
  TFieldCurrency& ALIQUOTAICMS = Coluna<TFieldCurrency>("ALIQUOTAICMS");
  TFieldCurrency& ALIQUOTAICMSST = Coluna<TFieldCurrency>("ALIQUOTAICMSST");
  TFieldCurrency& ALIQUOTAPIS = Coluna<TFieldCurrency>("ALIQUOTAPIS");
  TFieldCurrency& ALIQUOTACOFINS = Coluna<TFieldCurrency>("ALIQUOTACOFINS");
  TFieldCurrency& DESCONTOS = Coluna<TFieldCurrency>("DESCONTOS");
  TFieldCurrency& VALORCUSTO = Coluna<TFieldCurrency>("VALORCUSTO");
  TFieldInteger& EMPRESA = Coluna<TFieldInteger>("EMPRESA");
  TFieldInteger& IDFUNCIONARIO = Coluna<TFieldInteger>("IDFUNCIONARIO");
  TFieldString& NOMEFUNCIONARIO = Coluna<TFieldString>("NOMEFUNCIONARIO");
  TFieldString& DESCRICAO = Coluna<TFieldString>("DESCRICAO");
  TFieldString& OBSERVACAO = Coluna<TFieldString>("OBSERVACAO");
  TFieldString& MD5 = Coluna<TFieldString>("MD5");

  // Every column null, the key marked, the line's document, service and quantity required and the
  // text widths set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    CODIGO.SetisPK(true);
    IDNF.SetisNotNull(true);
    CODIGOSERVICO.SetisNotNull(true);
    QUANTIDADE.SetisNotNull(true);
    CFOP.SetSize(5);
    CSTICMS.SetSize(3);
    CSTPIS.SetSize(2);
    CSTCOFINS.SetSize(2);
    NOMEFUNCIONARIO.SetSize(100);
    DESCRICAO.SetSize(100);
    OBSERVACAO.SetSize(2000);
    MD5.SetSize(255);
  }
};
