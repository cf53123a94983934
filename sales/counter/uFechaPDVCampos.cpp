// The money fields of the payment dialog besides the operations: change, discount, delivery and
// service fees, couvert, the split of the bill and the tab "F2 - Observação e Outros ".

#include "sales/counter/uFechaPDVLogic.h"

#include "sales/counter/uFechaPDVComum.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

using namespace fechapdv;

namespace {

// A typed amount without its sign.
Currency SemSinal(const std::string& texto) { return Moeda(texto).Abs(); }

Currency Vezes(Currency a, Currency b) { return Currency::Multiply(a, b, TRoundingMode::HalfEven); }
Currency Dividido(Currency a, Currency b) {
  return b.IsZero() ? Currency() : Currency::Divide(a, b, TRoundingMode::HalfEven);
}

}  // namespace

void TfrmFechaPDVLogic::CalculaTroco() {
  const Currency T = Moeda(m_tela.edValorOP);
  const Currency R = Restante();
  const Currency D = Doc("VALORDESCONTOS_PROD") + Doc("VALORDESCONTOS_NF");
  Currency troco;
  if (T >= R) {
    m_tela.edValorOP = Fmt(R);
    troco = T - R;
  }
  m_tela.edDesconto = Fmt(D);
  m_tela.edTroco = Fmt(troco);
  MostraResumo(troco, D, true);
  MostraLiquido();
}

void TfrmFechaPDVLogic::Atualiza(bool couvert) {
  Recalcula();
  m_tela.edDesconto = Fmt(Doc("VALORDESCONTO"));
  Sincroniza();
  if (couvert) {
    pdv::TVariavel& v = m_pdv.Variavel;
    v.VALORCOUVERT = Doc("COUVERT");
    v.VALORUNITARIOCOUVERT = Doc("VALORUNIT_COUVERT");
    v.QUANTIDADECOUVERT = DocInt("QUANTIDADECOUVERT");
  }
  MostraLiquido();
  m_tela.edValorOP = Fmt(Restante());
  if (!(Doc("VALORTOTAL") > Currency())) m_tela.edDesconto = m_tela.edEntrega = m_tela.edServico = "0,00";
}

void TfrmFechaPDVLogic::edDescontoExit() {
  // The disabled field is no guard on its own: a text can reach it by other ways than typing, so
  // the right is asked of the value itself.
  if (m_config.PDV_PERMITEDESCONTO == 0 && !m_descontoLiberado) {
    const Currency digitado = Moeda(m_tela.edDesconto);
    const Currency desconto = m_tela.rgDesconto == 1 ? digitado
                                                     : Currency::DivideInt(Vezes(digitado, m_pdv.Variavel.BASEDESCONTO),
                                                                           100, TRoundingMode::HalfEven);
    if (desconto != Doc("VALORDESCONTO"))
      Mostra(eMSG::INF_OTHER, "Desconto não liberado para este usuário.", "DOCUMENTOS");
    m_tela.edDesconto = Fmt(Doc("VALORDESCONTO"));
    m_tela.rgDesconto = 1;
    Foca("edValorOP");
    return;
  }
  AplicaDesconto();
}

void TfrmFechaPDVLogic::AplicaDesconto() {
  const Currency digitado = Moeda(m_tela.edDesconto);
  const Currency base = m_pdv.Variavel.BASEDESCONTO;
  Currency desconto = m_tela.rgDesconto == 1 ? digitado : Currency::DivideInt(Vezes(digitado, base), 100, TRoundingMode::HalfEven);
  pdv::TVariavel& v = m_pdv.Variavel;
  if (v.TOTALNF > Currency()) {
    if (base > desconto) {
      const Currency itens = Doc("VALORDESCONTOS_PROD");
      if (desconto > itens) {
        const Currency nf = (itens - desconto).Abs();
        PoeDoc("VALORDESCONTOS_NF", Variant(nf));
        v.DESCONTO = v.DESCONTO_NF = nf;
        v.TOTALNF = Doc("VALORPRODUTO");
      } else {
        PoeDoc("VALORDESCONTOS_NF", Variant(Currency()));
        v.DESCONTO = v.DESCONTO_NF = Currency();
        desconto = Currency();
      }
    } else {
      Mostra(eMSG::INF_OTHER, "Desconto não pode ser maior que a base de cálculo de desconto!", "DOCUMENTOS");
      // The sale keeps the discount it had.
      m_tela.edDesconto = Fmt(Doc("VALORDESCONTO"));
      Foca("edDesconto");
      return;
    }
  }
  m_tela.edDesconto = Fmt(desconto);
  m_tela.rgDesconto = 1;
  if (Doc("VALORTOTAL") > Currency()) {
    Atualiza(false);
  } else {
    m_tela.edDesconto = m_tela.edEntrega = m_tela.edServico = "0,00";
  }
  Foca("edValorOP");
}

void TfrmFechaPDVLogic::edEntregaChange() {
  if (!(Doc("VALORTOTAL") > Currency())) return;
  const Currency frete = SemSinal(m_tela.edEntrega);
  PoeDoc("VALORFRETE", Variant(frete));
  pdv::TVariavel& v = m_pdv.Variavel;
  v.VALORFRETE = v.FRETE_NF = frete;
  v.TOTALNF = Doc("VALORPRODUTO");
}

void TfrmFechaPDVLogic::edEntregaExit() {
  m_tela.edEntrega = Fmt(Moeda(m_tela.edEntrega));
  if (Doc("VALORTOTAL") > Currency()) {
    Atualiza(false);
    m_tela.edEntrega = Fmt(Doc("VALORFRETE"));
    ResetaDivisao();
  }
  Foca("edValorOP");
}

void TfrmFechaPDVLogic::edServicoChange() {
  if (!(Doc("VALORTOTAL") > Currency())) return;
  const Currency taxa = SemSinal(m_tela.edServico);
  if (Doc("VALOROUTROS") > Currency() && taxa.IsZero() && !m_pdv.Permissao(70)) {
    m_tela.edServico = Fmt(Doc("VALOROUTROS"));
    return;
  }
  PoeDoc("VALOROUTROS", Variant(taxa));
  m_pdv.Variavel.VALOROUTROS = m_pdv.Variavel.OUTROS_NF = taxa;
}

void TfrmFechaPDVLogic::edServicoExit() {
  Atualiza(false);
  m_tela.edServico = Fmt(Doc("VALOROUTROS"));
  ResetaDivisao();
  Foca("edValorOP");
}

void TfrmFechaPDVLogic::edCouvertChange(bool focoCouvert, bool focoUnitario) {
  if (!(Doc("VALORTOTAL") > Currency())) return;
  const Currency couvert = SemSinal(m_tela.edCouvert);
  PoeDoc("COUVERT", Variant(couvert));
  m_pdv.Variavel.VALORCOUVERT = couvert;
  if (!focoCouvert && !focoUnitario && couvert > Currency()) {
    Currency pessoas = Moeda(m_tela.edQtdeCouvert);
    if (!(pessoas > Currency())) pessoas = Currency(1);
    const Currency unitario = Dividido(couvert, pessoas);
    m_tela.edValorUnitCouvert = Fmt(unitario);
    m_pdv.Variavel.VALORUNITARIOCOUVERT = unitario;
    PoeDoc("VALORUNIT_COUVERT", Variant(unitario));
  }
}

void TfrmFechaPDVLogic::edCouvertExit() {
  Atualiza(true);
  m_tela.edCouvert = Fmt(Doc("COUVERT"));
  ResetaDivisao();
  Foca("edValorOP");
}

void TfrmFechaPDVLogic::edQtdeCouvertChange() {
  const int lidas = TextoParaInteiro(m_tela.edQtdeCouvert);
  const int pessoas = lidas > 0 ? lidas : 1;
  const Currency unitario = Moeda(m_tela.edValorUnitCouvert), couvert = Moeda(m_tela.edCouvert);
  if (unitario > Currency()) {
    m_tela.edCouvert = Fmt(unitario * pessoas);
    PoeDoc("COUVERT", Variant(unitario * pessoas));
  } else if (couvert > Currency()) {
    m_tela.edValorUnitCouvert = Fmt(Currency::DivideInt(couvert, pessoas, TRoundingMode::HalfEven));
  }
  PoeDoc("QUANTIDADECOUVERT", Variant(pessoas));
  m_pdv.Variavel.QUANTIDADECOUVERT = pessoas;
}

void TfrmFechaPDVLogic::edQtdeCouvertExit() {
  const int lidas = TextoParaInteiro(m_tela.edQtdeCouvert);
  m_tela.edQtdeCouvert = FormatCurr("0.00", Currency(lidas > 0 ? lidas : 1));
  Atualiza(true);
  m_tela.edCouvert = Fmt(Doc("COUVERT"));
  ResetaDivisao();
}

void TfrmFechaPDVLogic::edValorUnitCouvertChange(bool comFoco) {
  const Currency unitario = Moeda(m_tela.edValorUnitCouvert);
  if (comFoco && !(unitario < Currency())) {
    const Currency couvert = Vezes(unitario, Moeda(m_tela.edQtdeCouvert));
    m_tela.edCouvert = Fmt(couvert);
    PoeDoc("COUVERT", Variant(couvert));
    m_pdv.Variavel.VALORUNITARIOCOUVERT = unitario.Abs();
    PoeDoc("VALORUNIT_COUVERT", Variant(unitario.Abs()));
  } else if (!comFoco && unitario < Currency()) {
    m_tela.edCouvert = "0,00";
    m_pdv.Variavel.VALORUNITARIOCOUVERT = Currency();
    PoeDoc("VALORUNIT_COUVERT", Variant(Currency()));
  }
}

void TfrmFechaPDVLogic::edValorUnitCouvertExit() {
  m_tela.edValorUnitCouvert = Fmt(Moeda(m_tela.edValorUnitCouvert));
  Atualiza(true);
  m_tela.edCouvert = Fmt(Doc("COUVERT"));
  ResetaDivisao();
}

void TfrmFechaPDVLogic::edValorOPChange() {
  const bool valor = !Moeda(m_tela.edValorOP).IsZero();
  if (m_config.PDV_PERMITEDESCONTO != 0) {
    m_tela.ServicoHabilitado = m_tela.EntregaHabilitado = m_tela.CouvertHabilitado = m_tela.edDescontoHabilitado = valor;
  } else {
    m_tela.edDescontoHabilitado = false;
  }
  // Before the first operation the amount tendered shows its change as it is typed; once a row is
  // in, the change is the one the adding left.
  if (m_pdv.cdsOperacaoNF.IsEmpty()) {
    const Currency tendido = Moeda(m_tela.edValorOP), restante = Restante();
    m_tela.edTroco = Fmt(tendido > restante ? tendido - restante : Currency());
  }
}

void TfrmFechaPDVLogic::ResetaDivisao() {
  const Currency total = Moeda(m_tela.edLiquidoTotal) - m_pdv.Variavel.VALORADIANTAMENTO;
  m_tela.edDivComVLTOTAL = m_tela.edDivComVLUN = Fmt(total);
  m_tela.edDivComQtde = "1";
}

void TfrmFechaPDVLogic::MostraLiquido() {
  const std::string texto = Fmt(Doc("VALORTOTAL"));
  if (texto == m_tela.edLiquidoTotal) return;
  m_tela.edLiquidoTotal = texto;
  const Currency liquido = Moeda(texto);
  const std::string q = Trim(m_tela.edDivComQtde);
  if (!(liquido > Currency()) || q.empty() || !(Moeda(m_tela.edDivComVLTOTAL) > Currency())) return;
  m_tela.edDivComVLTOTAL = Fmt(liquido);
  m_tela.edDivComVLUN = Fmt(Dividido(liquido, Moeda(q)));
}

void TfrmFechaPDVLogic::edDivComQtdeChange() {
  const std::string q = Trim(m_tela.edDivComQtde);
  const Currency total = Moeda(m_tela.edDivComVLTOTAL), quantidade = Moeda(q);
  // With no persons the value per person stays as it was.
  if (q.empty() || !(total > Currency()) || !(quantidade > Currency())) return;
  m_tela.edDivComVLUN = Fmt(Dividido(total, quantidade));
}

bool TfrmFechaPDVLogic::DividirTotais() {
  const Currency total = Moeda(m_tela.edDivComVLTOTAL);
  if (!(total > Currency())) return false;
  return m_pdv.AbreJanela("TfrmDividirTotais", {{"ValorTotal", CurrToStr(total)}});
}

void TfrmFechaPDVLogic::ObservacaoAlterada() {
  PoeDoc("OBSERVACAO", Variant(UpperCase(Trim(m_tela.dbmmObservacao))));
  PoeDoc("REQUISITANTE", Variant(UpperCase(Trim(m_tela.dbedRequisitante))));
  PoeDoc("LOCALENTREGA", Variant(UpperCase(Trim(m_tela.dbmmLocalEntrega))));
  PoeDoc("COMB_PLACA", Variant(UpperCase(Trim(m_tela.dbedPlaca))));
  PoeDoc("COMB_KMPLACA", Variant(TextoParaInteiro(m_tela.dbedKM)));
  PoeDoc("IDREPRESENTANTE", Variant(std::max(m_tela.dblcRepresentante, 0)));
  PoeDoc("ENTREGA", Variant(m_tela.rgEntrega));
}

void TfrmFechaPDVLogic::AdicionaObservacao() {
  const std::optional<std::string> obs = EscolheObservacao ? EscolheObservacao() : std::nullopt;
  if (!obs) return;
  m_tela.dbmmObservacao += (m_tela.dbmmObservacao.empty() ? "" : ". ") + *obs;
  ObservacaoAlterada();
}

// --- Couvert and service fee at the opening ------------------------------------------------------

void TfrmFechaPDVLogic::CouvertDasComandas() {
  PoeDoc("QUANTIDADECOUVERT", Variant(0));
  Currency C;
  int Q = 0;
  db::ClientDataSet& comandas = m_pdv.cdsComandas;
  std::vector<int> ids;
  for (int i = 1; comandas.Active() && i <= comandas.RecordCount(); ++i) {
    const Variant& v = comandas.ValueAt(i, "IDCOMANDA");
    if (!v.IsNull()) ids.push_back(v.AsInteger());
  }
  std::sort(ids.begin(), ids.end());
  int anterior = 0;
  for (int id : ids) {
    if (id == anterior) continue;
    anterior = id;
    db::ClientDataSet c;
    Le(c, "SELECT * FROM COMANDAS C WHERE C.ID = :PARAM", {{"PARAM", Variant(id)}});
    const int pessoas = Inteiro(c, "QNT_COUVERT");
    if (pessoas > 0 && Inteiro(c, "PAGACOUVER") == 1) {
      Q += pessoas;
      C += m_config.PDV_COUVERTVALOR > Currency() ? Valor(c, "VALORUNDCOUVERT") * pessoas : Valor(c, "VALORUNDCOUVERT");
    }
  }
  PoeDoc("QUANTIDADECOUVERT", Variant(Q));
  m_tela.edQtdeCouvert = std::to_string(Q);
  Currency unitario, couvert;
  // With no order slip paying couvert there is no value per person, and no couvert.
  if (Q > 0) {
    if (m_config.PDV_COUVERTVALOR > Currency()) {
      unitario = Currency::DivideInt(C, Q, TRoundingMode::HalfEven);
      couvert = unitario * Q;
    } else if (m_config.PDV_COUVERTPERCENTUAL > Currency()) {
      unitario = Currency::DivideInt(
          Currency::DivideInt(Vezes(Doc("VALORTOTAL"), Currency::DivideInt(C, Q, TRoundingMode::HalfEven)), Q,
                              TRoundingMode::HalfEven),
          100, TRoundingMode::HalfEven);
      couvert = unitario * Q;
    }
  }
  m_tela.edValorUnitCouvert = Fmt(unitario);
  m_tela.edCouvert = Fmt(couvert);
  if (m_tela.edCouvert != "0,00") {
    PoeDoc("COUVERT", Variant(couvert.Abs()));
    PoeDoc("VALORUNIT_COUVERT", Variant(unitario));
    m_pdv.Variavel.VALORCOUVERT = couvert.Abs();
    m_pdv.Variavel.VALORUNITARIOCOUVERT = unitario;
  }
  m_pdv.Variavel.QUANTIDADECOUVERT = Q;
  Recalcula();
}

Currency TfrmFechaPDVLogic::TaxaServicoConfigurada(const TConfigFechaPDV& config, Currency valorProduto) {
  if (config.G_TAXAVALOR > Currency()) return config.G_TAXAVALOR;
  if (config.G_TAXAPERCENTUAL > Currency())
    return Currency::DivideInt(Vezes(valorProduto, config.G_TAXAPERCENTUAL), 100, TRoundingMode::HalfEven);
  return {};
}

void TfrmFechaPDVLogic::TaxaServico() {
  const Currency taxa = TaxaServicoConfigurada(m_config, Doc("VALORPRODUTO"));
  m_tela.edServico = Fmt(taxa);
  if (m_tela.edServico != "0,00") {
    if (Doc("VALORTOTAL") > Currency()) {
      PoeDoc("VALOROUTROS", Variant(taxa.Abs()));
      m_pdv.Variavel.VALOROUTROS = m_pdv.Variavel.OUTROS_NF = taxa.Abs();
    }
  }
  Recalcula();
}
