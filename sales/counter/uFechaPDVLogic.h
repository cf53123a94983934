#pragma once
// The rules of the counter's payment dialog ("EFETUE O PAGAMENTO") with no widget: it works on the
// sale of the counter (its document row, items, payment operations, instalments, order slips and
// working record) and keeps what each control of the dialog shows as text. The opening with the
// advances of order slips, the payment operations (adding with its checks, limits, automatic
// discount and surcharge, card brands and banks; removal), the totals by kind and the instalments
// of the sale plan, the change, the discount, the delivery and service fees, the couvert, the split
// of the bill, the customer's credit and loyalty credit, the keys and the confirmation. Questions and
// notices go through the counter's message routine; the windows of other areas through hooks.

#include "sales/counter/uFechaPDVParcelas.h"
#include "sales/counter/uPDVLogic.h"

#include "core/persistence/uDataSets.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <functional>
#include <optional>
#include <string>

// The company's settings the payment reads from its CONFIG row (flags 1 on; a missing column or a
// null keeps the default).
struct TConfigFechaPDV {
  int PDV_DESCONTOVALOR = 0, NF_APLICADESCONTOEMLISTA = 0, NFE_OBSPERSONALEDITAVEL = 0, NFE_OBRIGAVENDEDOR = 0,
      G_PREENCHEVENDEDOR = 0, PDV_PERMITEDESCONTO = 0, NFE_OBRIGABAIXAROPERACAO = 0, NF_ENTREGASETIVERFRETE = 0,
      FIN_CARTAOGERADUPLICATA = 0, PDV_UTILIZACOUVERT = 0, PDV_OBRIGACOUVERT = 0, G_UTILIZATAXA = 0, G_OBRIGATAXA = 0,
      NF_BAIXACREDDEVOLAUT = 0, NF_OBRIGACREDITO = 0, NF_OPBAIXACREDITO = 0, FID_USAFIDELIDADE = 0,
      FID_IDPERACAOBAIXACREDITO = 0, FID_IDOPERACAOBAIXADPL = 0, G_OPERACAOPRINCIPALVENDA = 0, PDV_LANCADESCONTO = 0;
  Currency PDV_COUVERTVALOR, PDV_COUVERTPERCENTUAL, G_TAXAVALOR, G_TAXAPERCENTUAL;
  std::string MSG_NOTAFISCAL;
};

// What the dialog's controls show and allow; values in the Brazilian format.
struct TTelaFechaPDV {
  std::string edValorOP = "0,00", edDesconto = "0,00", edEntrega = "0,00", edServico = "0,00";
  std::string edCouvert = "0,00", edQtdeCouvert = "1", edValorUnitCouvert = "0,00";
  std::string edTotal = "0,00", edTroco = "0,00", edLiquidoTotal = "0,00", lbBaseDesconto = "Base Calc.: 0,00";
  std::string edDivComQtde = "1", edDivComVLUN = "0,00", edDivComVLTOTAL = "0,00";
  int rgDesconto = 0;  // 0 "%", 1 "R$"
  // Tab "F2 - Observação e Outros ".
  std::string dbmmObservacao, dbedRequisitante, dbmmLocalEntrega, dbedPlaca, dbedKM;
  int rgEntrega = 0;   // 0 "Não", 1 "Sim"
  int dblcRepresentante = 0;
  // Keys of the boxes (0: none chosen) and the text the operation box shows.
  int dblbOperacoes = 0, dblcVendedor = 0, dblcEntregador = 0, cbParcelas = 0;
  std::string OperacaoTexto;
  std::string cbModelo2;
  bool gbParcelasVisivel = false;
  bool edDescontoHabilitado = true, edServicoSomenteLeitura = false, edServicoVisivel = false;
  bool CouvertVisivel = false, CouvertSomenteLeitura = false;
  bool EntregadorVisivel = true, dblcVendedorHabilitado = true;
  bool ServicoHabilitado = true, EntregaHabilitado = true, CouvertHabilitado = true;
  bool btnGravarHabilitado = true, btnSairHabilitado = true;
  bool SegundaAba = false;  // the tab "F2 - Observação e Outros " is the one in front
};

// The answer of the card-brand dialog: the OPERACOES_BANDEIRA row chosen (0: the cashier gave up),
// its brand and the card instalments typed.
struct TBandeiraEscolhida {
  int ID = 0;
  int IDBANDEIRA = 0;
  int PARCELAS = 1;
};

class TfrmFechaPDVLogic {
public:
  // The payment of the sale `pdv` holds (opened and with a sale in progress); it must outlive this.
  explicit TfrmFechaPDVLogic(TfrmPDVLogic& pdv);

  // --- Set by the opener and the screen -----------------------------------------------------------

  // Confirm by itself right after opening and never move the focus.
  bool GravaDireto = false;
  // The sale's validation before it is recorded; false keeps the dialog open. Unset: it passes.
  std::function<bool()> ValidaVenda;
  // The card-brand dialog over operation `operacao`. Unset: nothing chosen.
  std::function<TBandeiraEscolhida(int operacao)> EscolheBandeira;
  // The bank search of an operation of type 46: the bank's CODIGO, 0 when none was chosen. Unset: 0.
  std::function<int()> EscolheBanco;
  // The observation search of btnAddObs: the chosen observation's text. Unset: nothing chosen.
  std::function<std::optional<std::string>()> EscolheObservacao;
  // True while the pre-sale query form is open. Unset: it is not.
  std::function<bool()> ConsultaDAVAberta;

  // --- Opening, keys and confirmation -----------------------------------------------------------

  // The opening: lists, no payment row, the advances of the order slips as " - PAGO ADIANTADO" rows,
  // the credit offer, the tab's fields, couvert and service fee, totals, instalments, delivery
  // context, seller and the discount base. Throws what the database throws.
  void Abre();
  // What runs once the dialog is visible: the credit validation; with GravaDireto and the confirm
  // button enabled, the confirmation. True when the confirmation ended with OK.
  bool AposMostrar();
  // The confirmation (F12): adds the operation in the box when no row exists and the company does not
  // demand one, writes the observation, seller, tab and delivery person into the sale and validates
  // it. True (OK) when the validation passed; otherwise every field stays as it was. Ignored while a
  // confirmation runs. Errors are shown and leave the dialog ready for another try; never throws.
  bool Confirma();
  // The cancel button and Esc: false (the dialog stays) while the confirmation runs.
  bool PodeCancelar() const { return !FGravando; }
  // The summary the counter shows after the dialog closed, then the sale's totals again. Never throws.
  void Fecha();

  // F3: the discount kind toggles. F4: the discount field, or right 46 when the company does not
  // allow discounts (refused: the field is disabled). True when the field may take the focus.
  void AlternaTipoDesconto();
  bool LiberaDesconto();
  // A click or double click on the discount field while it is disabled: where the company does not
  // let every cashier give discounts, right 46 enables it and it takes the focus.
  void edDescontoClick();
  // F6 and the double click: right 69 makes a read-only service fee editable. True when editable.
  bool LiberaServico();
  // F7: the next document model; the counter's model follows and its number is looked up again.
  void ProximoModelo();
  // The model box changed: the counter's model and number follow. From the box itself
  // (ModeloDaCaixa) the sale-in-progress file keeps the model too.
  void ModeloEscolhido(const std::string& modelo);
  void ModeloDaCaixa(const std::string& modelo);
  // F8 and F9: the next seller and the next delivery person of their lists.
  void ProximoVendedor();
  void ProximoEntregador();

  // --- Payment operations --------------------------------------------------------------------------

  // Selects operation `codigo` in the operation box (none when it is not offered).
  void SelecionaOperacao(int codigo);
  // Adds the operation in the box with the value field (btnAddMulti). True when a row was added or a
  // credit row changed. An error removes the row being added and is shown; never throws.
  bool AdicionaOperacao();
  // Removes the current operation row (and, after a discount, the other rows of its type), then the
  // totals and instalments again. Throws what the recalculation throws.
  void RemoveOperacao();
  // The sale's total less the payment rows, also writing the fee and discount fields anew.
  Currency Restante();

  // --- Totals by kind and instalments --------------------------------------------------------------

  // Sorts the payment rows into the payment totals of the document and builds the instalments.
  // Throws Exception naming a sale plan whose intervals do not fit, and what the database throws.
  void AtualizaTotais();
  // The instalments of the plan in the plan box (none unless the sale is on account).
  void MontaParcelas();
  // The cashier picked plan `id` in the plan box: the instalments again. A plan whose intervals do
  // not fit is shown and leaves no instalment. Never throws.
  void PlanoEscolhido(int id);
  // The instalment `parcela` was edited in the grid: the later ones share the rest.
  void ParcelaEditada(int parcela);
  // The value `texto` typed over row `recNo` of the instalments: written, and the later instalments
  // share the rest. A text that is not an amount above zero, or a value that leaves a later
  // instalment at zero or below, is refused with a message and the instalments stay as they were.
  // Returns whether the value was taken.
  bool ValorParcelaDigitado(int recNo, const std::string& texto);

  // --- Change, discount, fees, couvert and split ---------------------------------------------------

  // The change of the value field against what remains to pay.
  void CalculaTroco();
  // The discount field was left: money or a percentage of the discount base, refused at or above it.
  // A typed discount stands only for a cashier who may give one (the company lets every cashier, or
  // right 46 was granted in this dialog); otherwise the field goes back to the sale's discount with
  // a message, whatever reached the field.
  void edDescontoExit();
  void edEntregaChange();
  void edEntregaExit();
  void edServicoChange();
  void edServicoExit();
  void edCouvertChange(bool focoCouvert, bool focoUnitario);
  void edCouvertExit();
  void edQtdeCouvertChange();
  void edQtdeCouvertExit();
  void edValorUnitCouvertChange(bool comFoco);
  void edValorUnitCouvertExit();
  // The value field changed: the fee and discount fields follow the company's discount setting;
  // before the first operation the change shows what the amount typed leaves over the rest.
  void edValorOPChange();
  // The split quantity changed while it has the focus.
  void edDivComQtdeChange();
  // Resets the split to the net total less the order slips' advances.
  void ResetaDivisao();
  // The net total field shows the document's VALORTOTAL; when that changes it, is positive and the
  // split has persons and a total, the split takes the new net total over the same persons.
  void MostraLiquido();
  // Opens the split dialog with the split total. True when it was shown.
  bool DividirTotais();
  // The tab's controls changed: each is written to the sale at once.
  void ObservacaoAlterada();
  // btnAddObs: the chosen observation is appended to the memo.
  void AdicionaObservacao();

  // The service fee the company charges on products of `valorProduto`: G_TAXAVALOR when above 0,
  // else G_TAXAPERCENTUAL percent of the products at four decimals (10 % of 55,55 is 5,555).
  static Currency TaxaServicoConfigurada(const TConfigFechaPDV& config, Currency valorProduto);

  // --- Customer and loyalty credit -----------------------------------------------------------------

  // The credit validation once the dialog is visible (see AposMostrar). Never throws.
  void ValidaCredito();

  // --- State ---------------------------------------------------------------------------------------

  TTelaFechaPDV& Tela() noexcept { return m_tela; }
  const TTelaFechaPDV& Tela() const noexcept { return m_tela; }
  const TConfigFechaPDV& Config() const noexcept { return m_config; }
  TfrmPDVLogic& PDV() noexcept { return m_pdv; }
  // The control that should take the focus after the last action ("" none); taking it clears it.
  std::string TomaFoco();
  // The operations the box offers (the counter's list), the sale plans of the plan box, the sellers
  // and the delivery people.
  db::ClientDataSet& Operacoes() noexcept { return m_pdv.fdqOperacao; }
  db::ClientDataSet fdqPlanoVenda, fdqVendedor, fdqEntregador, fdqRepresentante;
  bool EfetuandoPagamento = false;
  bool FGravando = false;
  int varIndex = 0;
  std::string varModelo;
  bool TrocaVendedor = false;  // the logged user's TROCAVENDEDOR

private:
  // The discount now in the field, applied to the sale (the discounts the dialog computes itself).
  void AplicaDesconto();
  bool VerificaOperacao();
  void DescontoAcrescimoAutomatico(Currency tendido, Currency valor);
  bool LinhaCredito(int operacao);
  void InsereLinhaCredito(int operacao, Currency valor);
  Currency ValorLinhaFidelidade() const;
  Currency ValorLinhaCredito() const;
  bool OfereceCredito(bool validacao);
  void Recalcula();
  void Sincroniza();
  void Atualiza(bool couvert);
  void MostraResumo(Currency troco, Currency desconto, bool pagamento);
  void CouvertDasComandas();
  void TaxaServico();
  void Adiantamentos();
  void CarregaPlanos(const std::string& sql, const TdmDataSets::TParametros& parametros);
  void Foca(const std::string& controle);
  void Mostra(eMSG tipo, const std::string& texto, const std::string& titulo = {}, const std::string& detalhes = {});
  int Pergunta(eMSG tipo, const std::string& texto);
  TPlanoVenda PlanoAtual();
  void Le(db::ClientDataSet& cds, const std::string& sql, const TdmDataSets::TParametros& parametros = {});
  Currency Doc(const char* campo);
  int DocInt(const char* campo);
  void PoeDoc(const char* campo, const Variant& v);
  std::string TextoOperacao();

  TfrmPDVLogic& m_pdv;
  TConfigFechaPDV m_config;
  TTelaFechaPDV m_tela;
  std::string m_foco;
  // Right 46 was granted in this dialog: the cashier may type a discount.
  bool m_descontoLiberado = false;
  // The statement of the plan list and its parameters, kept for its reopenings.
  std::string m_sqlPlanos;
  TdmDataSets::TParametros m_parametrosPlanos;
};

// The settings of the payment in the CONFIG row `config` stands on.
TConfigFechaPDV LeConfigFechaPDV(const db::ClientDataSet& config);
// What the counter's summary says of a change and a discount: "TROCO: R$ 5,00", "DESCONTO: R$ 2,00",
// "DESCONTO: R$ 2,00 - TROCO: R$ 5,00" or "" (values "#,##0.00"), each part after `prefixo`.
std::string ResumoTroco(Currency troco, Currency desconto, const std::string& prefixo);
