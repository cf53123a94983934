#pragma once
// The row model of the items of a document (NF_PRODUTOS); IDNF holds the header's CODIGO.
// Every column starts null; a line names its document, its product and its quantity.

#include "core/persistence/uFDPersistenceMorv.h"

class TNF_PRODUTOS : public TFDPersistenceModel<TNF_PRODUTOS> {
public:
  // A row on the caller's connection object `c` (which must outlive it), every column null.
  explicit TNF_PRODUTOS(TFDConnectionMorv* c) : TFDPersistenceModel("TNF_PRODUTOS", c) { InitFields(); }

  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
  TFieldInteger& CODIGOPRODUTO = Coluna<TFieldInteger>("CODIGOPRODUTO");
  TFieldString& CFOP = Coluna<TFieldString>("CFOP");
  TFieldCurrency& QUANTIDADE = Coluna<TFieldCurrency>("QUANTIDADE");
  TFieldCurrency& VALORUNITARIO = Coluna<TFieldCurrency>("VALORUNITARIO");
  TFieldCurrency& VALORTOTAL = Coluna<TFieldCurrency>("VALORTOTAL");
  TFieldCurrency& DESCONTOS = Coluna<TFieldCurrency>("DESCONTOS");
  TFieldString& CSTICMS = Coluna<TFieldString>("CSTICMS");
  TFieldString& CSTPIS = Coluna<TFieldString>("CSTPIS");
  TFieldString& CSTCOFINS = Coluna<TFieldString>("CSTCOFINS");
  TFieldString& CSTIPI = Coluna<TFieldString>("CSTIPI");
  TFieldCurrency& BASEICMS = Coluna<TFieldCurrency>("BASEICMS");
  TFieldCurrency& BASEICMSST = Coluna<TFieldCurrency>("BASEICMSST");
  TFieldCurrency& BASEPIS = Coluna<TFieldCurrency>("BASEPIS");
  TFieldCurrency& BASECOFINS = Coluna<TFieldCurrency>("BASECOFINS");
  TFieldCurrency& BASEIPI = Coluna<TFieldCurrency>("BASEIPI");
  TFieldCurrency& ALIQUOTAICMS = Coluna<TFieldCurrency>("ALIQUOTAICMS");
  TFieldCurrency& ALIQUOTAICMSST = Coluna<TFieldCurrency>("ALIQUOTAICMSST");
  TFieldCurrency& ALIQUOTAPIS = Coluna<TFieldCurrency>("ALIQUOTAPIS");
  TFieldCurrency& ALIQUOTACOFINS = Coluna<TFieldCurrency>("ALIQUOTACOFINS");
  TFieldCurrency& ALIQUOTAIPI = Coluna<TFieldCurrency>("ALIQUOTAIPI");
  TFieldCurrency& VALORICMS = Coluna<TFieldCurrency>("VALORICMS");
  TFieldCurrency& VALORICMSST = Coluna<TFieldCurrency>("VALORICMSST");
  TFieldCurrency& VALORPIS = Coluna<TFieldCurrency>("VALORPIS");
  TFieldCurrency& VALORCOFINS = Coluna<TFieldCurrency>("VALORCOFINS");
  TFieldCurrency& VALORIPI = Coluna<TFieldCurrency>("VALORIPI");
  TFieldCurrency& VALORCUSTO = Coluna<TFieldCurrency>("VALORCUSTO");
  TFieldString& DESCRICAO = Coluna<TFieldString>("DESCRICAO");
  TFieldInteger& TIPOBCICMS = Coluna<TFieldInteger>("TIPOBCICMS");
  TFieldInteger& TIPOBCICMSST = Coluna<TFieldInteger>("TIPOBCICMSST");
  TFieldCurrency& CORINGAICMS = Coluna<TFieldCurrency>("CORINGAICMS");
  TFieldCurrency& CORINGAICMSST = Coluna<TFieldCurrency>("CORINGAICMSST");
  TFieldCurrency& REDUCAOICMS = Coluna<TFieldCurrency>("REDUCAOICMS");
  TFieldCurrency& DESCONTO_RATEIO = Coluna<TFieldCurrency>("DESCONTO_RATEIO");
  TFieldCurrency& SEGURO = Coluna<TFieldCurrency>("SEGURO");
  TFieldCurrency& OUTROS = Coluna<TFieldCurrency>("OUTROS");
  TFieldCurrency& FRETE = Coluna<TFieldCurrency>("FRETE");
  TFieldString& OBS = Coluna<TFieldString>("OBS");
  TFieldCurrency& BASEIMPORTACAO = Coluna<TFieldCurrency>("BASEIMPORTACAO");
  TFieldCurrency& VALORADUANEIRO = Coluna<TFieldCurrency>("VALORADUANEIRO");
  TFieldCurrency& VALORIMPOSTOIMPORTACAO = Coluna<TFieldCurrency>("VALORIMPOSTOIMPORTACAO");
  TFieldCurrency& VALORIOF = Coluna<TFieldCurrency>("VALORIOF");
  TFieldInteger& ATUALIZAESTOQUE = Coluna<TFieldInteger>("ATUALIZAESTOQUE");
  TFieldString& TIPONF = Coluna<TFieldString>("TIPONF");
  TFieldInteger& CANCELADA = Coluna<TFieldInteger>("CANCELADA");
  TFieldInteger& EMPRESA = Coluna<TFieldInteger>("EMPRESA");
  TFieldCurrency& COMISSAO = Coluna<TFieldCurrency>("COMISSAO");
  TFieldCurrency& PESO = Coluna<TFieldCurrency>("PESO");
  TFieldCurrency& IMPOSTOAPROX = Coluna<TFieldCurrency>("IMPOSTOAPROX");
  TFieldString& UNIDADE = Coluna<TFieldString>("UNIDADE");
  TFieldInteger& IDTANQUE = Coluna<TFieldInteger>("IDTANQUE");
  TFieldCurrency& COMB_ENCERRANTEF = Coluna<TFieldCurrency>("COMB_ENCERRANTEF");
  TFieldCurrency& VALORCUSTOMEDIO = Coluna<TFieldCurrency>("VALORCUSTOMEDIO");
  TFieldInteger& IDBICO = Coluna<TFieldInteger>("IDBICO");
  TFieldCurrency& COMB_ENCERRANTEI = Coluna<TFieldCurrency>("COMB_ENCERRANTEI");
  TFieldInteger& IDORDEM = Coluna<TFieldInteger>("IDORDEM");
  TFieldString& NCM = Coluna<TFieldString>("NCM");
  TFieldCurrency& IMPESTIMADO_NAC = Coluna<TFieldCurrency>("IMPESTIMADO_NAC");
  TFieldCurrency& IMPESTIMADO_IMP = Coluna<TFieldCurrency>("IMPESTIMADO_IMP");
  TFieldCurrency& IMPESTIMADO_EST = Coluna<TFieldCurrency>("IMPESTIMADO_EST");
  TFieldCurrency& IMPESTIMADO_MUN = Coluna<TFieldCurrency>("IMPESTIMADO_MUN");
  TFieldInteger& ENTREGADOR = Coluna<TFieldInteger>("ENTREGADOR");
  TFieldInteger& REQUISITANTE = Coluna<TFieldInteger>("REQUISITANTE");
  TFieldString& MD5 = Coluna<TFieldString>("MD5");
  TFieldString& CHAVEEXPORTA = Coluna<TFieldString>("CHAVEEXPORTA");
  TFieldString& OBSITEM = Coluna<TFieldString>("OBSITEM");
  TFieldInteger& CANCELADOITEM = Coluna<TFieldInteger>("CANCELADOITEM");
  TFieldCurrency& PISCOFINSSOMADO = Coluna<TFieldCurrency>("PISCOFINSSOMADO");
  TFieldString& COD_PRODUTO = Coluna<TFieldString>("COD_PRODUTO");
  TFieldDateTime& DATAINCLUSAO = Coluna<TFieldDateTime>("DATAINCLUSAO");
  TFieldString& NRE = Coluna<TFieldString>("NRE");
  TFieldString& CEST = Coluna<TFieldString>("CEST");
  TFieldString& ORIGEM_CST = Coluna<TFieldString>("ORIGEM_CST");
  TFieldInteger& IDITEMCOMANDA = Coluna<TFieldInteger>("IDITEMCOMANDA");
  TFieldCurrency& BASEISS = Coluna<TFieldCurrency>("BASEISS");
  TFieldCurrency& VALORISS = Coluna<TFieldCurrency>("VALORISS");
  TFieldCurrency& ALIQUOTAISS = Coluna<TFieldCurrency>("ALIQUOTAISS");
  TFieldCurrency& ESTOQUEANTERIOR = Coluna<TFieldCurrency>("ESTOQUEANTERIOR");
  TFieldCurrency& ESTOQUEANTERIORNF = Coluna<TFieldCurrency>("ESTOQUEANTERIORNF");
  TFieldCurrency& SALDOANTERIOR = Coluna<TFieldCurrency>("SALDOANTERIOR");
  TFieldCurrency& SALDOPOSTERIOR = Coluna<TFieldCurrency>("SALDOPOSTERIOR");
  TFieldInteger& IDNFORIGEM = Coluna<TFieldInteger>("IDNFORIGEM");
  TFieldInteger& IDNFPRODUTOORIGEM = Coluna<TFieldInteger>("IDNFPRODUTOORIGEM");
  TFieldString& UNIDADETRIBUTADA = Coluna<TFieldString>("UNIDADETRIBUTADA");
  TFieldCurrency& QUANTIDADETRIBUTAVEL = Coluna<TFieldCurrency>("QUANTIDADETRIBUTAVEL");
  TFieldCurrency& VALORUNITARIOTRIBUTAVEL = Coluna<TFieldCurrency>("VALORUNITARIOTRIBUTAVEL");
  TFieldCurrency& ALIQUOTAUFDESTINO = Coluna<TFieldCurrency>("ALIQUOTAUFDESTINO");
  TFieldCurrency& ALIQUOTAFUNDOPROBREZA = Coluna<TFieldCurrency>("ALIQUOTAFUNDOPROBREZA");
  TFieldCurrency& BASEUFDESTINO = Coluna<TFieldCurrency>("BASEUFDESTINO");
  TFieldCurrency& BASEFUNDOPOBREZA = Coluna<TFieldCurrency>("BASEFUNDOPOBREZA");
  TFieldString& ENQUADRAMENTOIPI = Coluna<TFieldString>("ENQUADRAMENTOIPI");
  TFieldInteger& BLOQ_ESTOQUE = Coluna<TFieldInteger>("BLOQ_ESTOQUE");
  TFieldInteger& BLOQ_DESCONTO = Coluna<TFieldInteger>("BLOQ_DESCONTO");
  TFieldInteger& BLOQ_VALIDADE = Coluna<TFieldInteger>("BLOQ_VALIDADE");
  TFieldCurrency& VALORLIQUIDO = Coluna<TFieldCurrency>("VALORLIQUIDO");
  TFieldInteger& IDNFPRODUTOSWEB = Coluna<TFieldInteger>("IDNFPRODUTOSWEB");
  TFieldInteger& SINCRONIZADO = Coluna<TFieldInteger>("SINCRONIZADO");
  TFieldCurrency& VALORUNATUAL = Coluna<TFieldCurrency>("VALORUNATUAL");
  TFieldCurrency& VALORFORA = Coluna<TFieldCurrency>("VALORFORA");
  TFieldInteger& IDTRIBUTACAOITENS = Coluna<TFieldInteger>("IDTRIBUTACAOITENS");
  TFieldString& CODIGOBENEFICIO = Coluna<TFieldString>("CODIGOBENEFICIO");
  TFieldCurrency& CALCULO1_M2 = Coluna<TFieldCurrency>("CALCULO1_M2");
  TFieldCurrency& CALCULO2_M2 = Coluna<TFieldCurrency>("CALCULO2_M2");
  TFieldInteger& VALORDIGITADO = Coluna<TFieldInteger>("VALORDIGITADO");
  TFieldCurrency& VALORORIGINAL = Coluna<TFieldCurrency>("VALORORIGINAL");
  TFieldInteger& IDAGRUPADORES = Coluna<TFieldInteger>("IDAGRUPADORES");
  TFieldInteger& IDPRODUTOGRADEPACOTE = Coluna<TFieldInteger>("IDPRODUTOGRADEPACOTE");
  TFieldInteger& ORIGEMPRECOLISTA = Coluna<TFieldInteger>("ORIGEMPRECOLISTA");

  // Every column null, the key marked, document, product and quantity required and the text widths
  // set.
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    CODIGO.SetisPK(true);
    IDNF.SetisNotNull(true);
    CODIGOPRODUTO.SetisNotNull(true);
    QUANTIDADE.SetisNotNull(true);
    CFOP.SetSize(5);
    CSTICMS.SetSize(3);
    CSTPIS.SetSize(2);
    CSTCOFINS.SetSize(2);
    CSTIPI.SetSize(2);
    DESCRICAO.SetSize(255);
    OBS.SetSize(500);
    TIPONF.SetSize(3);
    UNIDADE.SetSize(10);
    NCM.SetSize(8);
    MD5.SetSize(255);
    CHAVEEXPORTA.SetSize(44);
    OBSITEM.SetSize(1000);
    COD_PRODUTO.SetSize(40);
    NRE.SetSize(20);
    CEST.SetSize(10);
    ORIGEM_CST.SetSize(1);
    UNIDADETRIBUTADA.SetSize(6);
    ENQUADRAMENTOIPI.SetSize(4);
    CODIGOBENEFICIO.SetSize(30);
  }
};
