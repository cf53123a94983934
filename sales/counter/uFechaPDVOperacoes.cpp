// The payment dialog's operations: adding with its checks, limits, automatic discount and surcharge,
// card brands and banks; removal; the amount still to pay; and the totals by kind with the
// instalments of the sale plan.

#include "sales/counter/uFechaPDVLogic.h"

#include "sales/counter/uFechaPDVComum.h"

#include "core/startup/uConnection.h"

#include "platform/rtl/Exception.h"

#include <vector>

using namespace fechapdv;

namespace {

// The kinds of payment operation and the totals they feed.
enum class TGrupoOperacao { Prazo, Dinheiro, ContaCorrente, Credito, Debito, Cheque, Outro };

TGrupoOperacao GrupoDoTipo(int tipo) {
  switch (tipo) {
    case 1: case 3: case 28: case 34: return TGrupoOperacao::Prazo;
    case 0: case 2: case 27: case 33: case 46: case 47: return TGrupoOperacao::Dinheiro;
    case 12: case 13: case 29: case 32: case 35: case 38: case 48: case 49: return TGrupoOperacao::ContaCorrente;
    case 14: case 18: case 30: case 36: return TGrupoOperacao::Credito;
    case 15: case 31: case 37: return TGrupoOperacao::Debito;
    case 16: case 17: return TGrupoOperacao::Cheque;
    default: return TGrupoOperacao::Outro;
  }
}

void Esvazia(db::ClientDataSet& cds) {
  if (Editando(cds)) cds.Cancel();
  while (!cds.IsEmpty()) {
    cds.First();
    cds.Delete();
  }
}

}  // namespace

Currency TfrmFechaPDVLogic::Restante() {
  m_tela.edDesconto = Fmt(Moeda(m_tela.edDesconto));
  m_tela.edEntrega = Fmt(Moeda(m_tela.edEntrega));
  m_tela.edServico = Fmt(Moeda(m_tela.edServico));
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  Currency pago;
  for (int i = 1; i <= ops.RecordCount(); ++i) {
    const Variant& v = ops.ValueAt(i, "VALORTOTAL");
    if (!v.IsNull()) pago += v.AsCurrency();
  }
  return Doc("VALORTOTAL") - pago;
}

// --- Adding --------------------------------------------------------------------------------------

bool TfrmFechaPDVLogic::VerificaOperacao() {
  const Currency digitado = Moeda(m_tela.edValorOP);
  const std::string trocoAntes = m_tela.edTroco;
  CalculaTroco();
  const Currency restante = Restante();
  // A refused value leaves no change behind, or the confirmation would store it as the sale's.
  auto recusa = [&] {
    m_tela.edTroco = trocoAntes;
    m_tela.edValorOP = Fmt(restante);
    Foca("edValorOP");
    return false;
  };
  const Currency valor = Moeda(m_tela.edValorOP);
  if (!(valor > Currency())) return recusa();
  // The change computation brings the field down to the rest; what the cashier typed decides.
  if (!m_pdv.cdsOperacaoNF.IsEmpty() && digitado > restante) {
    Mostra(eMSG::MSG_WAR, "Você já lançou operações, não é permitido lançar valor maior que o saldo restante!");
    return recusa();
  }
  db::ClientDataSet op;
  Le(op, "SELECT * FROM OPERACOES OP WHERE OP.CODIGO = :PARAM AND NOT OP.TIPO = 2",
     {{"PARAM", Variant(m_tela.dblbOperacoes)}});
  const db::TClientField* p = Campo(op, "PERCENTUAL");
  const Currency percentual = !p || p->IsNull() ? Currency(100000000) : p->AsCurrency();
  const Currency limite = Currency::DivideInt(Currency::Multiply(Doc("VALORTOTAL"), percentual, TRoundingMode::HalfEven),
                                              100, TRoundingMode::HalfEven);
  if (valor > limite) {
    Mostra(eMSG::INF_OTHER, "O valor ultrapassa os " + CurrToStr(percentual) + "% permitidos para essa operação!");
    return recusa();
  }
  return restante > Currency();
}

void TfrmFechaPDVLogic::DescontoAcrescimoAutomatico(Currency T, Currency V) {
  db::ClientDataSet op;
  Le(op, "SELECT DESCONTOAUTOMATICO, ACRESCIMOAUTOMATICO FROM OPERACOES WHERE CODIGO = :C",
     {{"C", Variant(m_tela.dblbOperacoes)}});
  const Currency D = R2(Currency::DivideInt(Valor(op, "DESCONTOAUTOMATICO"), 100, TRoundingMode::HalfEven));
  const Currency S = Currency::DivideInt(Valor(op, "ACRESCIMOAUTOMATICO"), 100, TRoundingMode::HalfEven);
  const bool primeira = m_pdv.cdsOperacaoNF.IsEmpty();
  const Currency VT = Doc("VALORTOTAL");
  auto vezes = [](Currency a, Currency b) { return R2(Currency::Multiply(a, b, TRoundingMode::HalfEven)); };
  Currency desconto, N;
  if (primeira && VT > V) {
    if (D > Currency()) desconto = vezes(VT, D);
    V = VT;
    N = R2(VT - desconto);
  } else {
    if (D > Currency()) desconto = vezes(V, D);
    N = R2(V - desconto);
  }
  if (N > T) V = T;
  const bool temDesconto = D > Currency(), temAcrescimo = S > Currency();
  desconto = Currency();
  if (temDesconto) {
    desconto = vezes(V, D) + Doc("VALORDESCONTO");
    m_tela.rgDesconto = 1;
    m_tela.edDesconto = CurrToStr(R2(desconto));
    AplicaDesconto();
  }
  Currency acrescimo;
  if (temAcrescimo) {
    m_pdv.TemOPAcrescimo = true;
    acrescimo = vezes(V - desconto, S);
    PoeDoc("VALOROUTROS", Variant(acrescimo));
    m_pdv.Variavel.VALOROUTROS = m_pdv.Variavel.OUTROS_NF = acrescimo;
    m_pdv.Variavel.TOTALNF = Doc("VALORPRODUTO");
    Recalcula();
    MostraLiquido();
  }
  if (!temDesconto && !temAcrescimo) return;
  if (T < N) {
    m_tela.edTroco = "0,00";
    m_tela.edValorOP = Fmt(V);
  } else {
    const Currency pago = primeira ? V - desconto + acrescimo : N + acrescimo;
    m_tela.edTroco = Fmt(R2((T - pago).Abs()));
    m_tela.edValorOP = Fmt(R2(pago));
  }
}

bool TfrmFechaPDVLogic::AdicionaOperacao() {
  if (EfetuandoPagamento) return false;
  EfetuandoPagamento = true;
  const Currency tendido = Moeda(m_tela.edValorOP);
  if (!VerificaOperacao()) {
    EfetuandoPagamento = false;
    return false;
  }
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  // The row this adding inserted, so that a failure removes it and nothing else.
  bool inserida = false;
  int linha = 0;
  try {
    const int codigo = m_tela.dblbOperacoes;
    db::ClientDataSet op;
    Le(op, "SELECT * FROM OPERACOES WHERE CODIGO = :C", {{"C", Variant(codigo)}});
    const int tipo = Inteiro(op, "TIPO");
    m_pdv.Variavel.ATUALIZAESTOQUE = Inteiro(op, "ESTOQUE") == 1;
    DescontoAcrescimoAutomatico(tendido, Moeda(m_tela.edValorOP));

    m_pdv.Variavel.IDBANCO = 0;
    if (tipo == 46) {
      m_pdv.Variavel.IDBANCO = EscolheBanco ? EscolheBanco() : 0;
      if (m_pdv.Variavel.IDBANCO <= 0 && !GravaDireto) {
        Foca("dblbOperacoes");
        EfetuandoPagamento = false;
        return false;
      }
    }

    if (!LinhaCredito(codigo)) {
      ops.Append();
      inserida = true;
      Poe(ops, "IDOPERACAO", Variant(codigo));
      Poe(ops, "DESCRICAO", Variant(TextoOperacao()));
      Poe(ops, "VALORTOTAL", Variant(Moeda(m_tela.edValorOP)));
      Poe(ops, "TIPOOP", Variant(tipo));
      Poe(ops, "IDPLANOVENDA", Variant(1));
      Poe(ops, "IDBANCO", Variant(m_pdv.Variavel.IDBANCO));
      db::ClientDataSet bandeiras;
      Le(bandeiras, "SELECT * FROM OPERACOES_BANDEIRA OP WHERE OP.IDOPERACAO = :PARAM", {{"PARAM", Variant(codigo)}});
      if (bandeiras.RecordCount() == 1 && Inteiro(bandeiras, "PARCELAS") == 1) {
        Poe(ops, "BANDEIRA", Variant(Inteiro(bandeiras, "IDBANDEIRA")));
        Poe(ops, "BANDEIRAPARCELAS", Variant(1));
        Poe(ops, "IDOPERACOESBANDEIRA", Variant(Inteiro(bandeiras, "ID")));
      } else if (!bandeiras.IsEmpty()) {
        const TBandeiraEscolhida b = EscolheBandeira ? EscolheBandeira(codigo) : TBandeiraEscolhida{};
        if (b.ID == 0) {
          ops.Cancel();
          EfetuandoPagamento = false;
          Foca("dblbOperacoes");
          return false;
        }
        Poe(ops, "BANDEIRA", Variant(b.IDBANDEIRA));
        Poe(ops, "BANDEIRAPARCELAS", Variant(b.PARCELAS));
        Poe(ops, "IDOPERACOESBANDEIRA", Variant(b.ID));
      }
      ops.Post();
      linha = ops.RecNo();
      m_pdv.Variavel.ADDMULTIVALOR += Valor(ops, "VALORTOTAL");
    }

    if (m_config.PDV_LANCADESCONTO == 1) {
      const Currency valor = Moeda(m_tela.edValorOP);
      const pdv::TVariavel& v = m_pdv.Variavel;
      const Currency base = v.BASEDESCONTO + v.VALOROUTROS + v.VALORFRETE;
      if (valor < base) {
        m_tela.lbBaseDesconto = "Base Calc.: " + Fmt(base);
        m_tela.rgDesconto = 1;
        m_tela.edDesconto = Fmt(base - valor);
        AplicaDesconto();
      }
    }
    if (Inteiro(op, "IDMODELO") != 0) {
      TMetDiversos m;
      RetornaModelo(*m_pdv.Contexto().dm, std::to_string(Inteiro(op, "IDMODELO")), m);
      ModeloEscolhido(m.Codigo);
    }
    Foca("dblbOperacoes");
    AtualizaTotais();
    m_tela.edValorOP = Fmt(Restante());
    MostraResumo(Moeda(m_tela.edTroco), Moeda(m_tela.edDesconto), true);
    EfetuandoPagamento = false;
    return true;
  } catch (const std::exception& e) {
    EfetuandoPagamento = false;
    Mostra(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e.what());
    if (inserida) {
      if (Editando(ops)) {
        ops.Cancel();
      } else if (linha > 0 && linha <= ops.RecordCount()) {
        ops.SetRecNo(linha);
        m_pdv.Variavel.ADDMULTIVALOR -= Valor(ops, "VALORTOTAL");
        ops.Delete();
      }
      try {
        AtualizaTotais();
      } catch (const std::exception&) {
        // The totals of the rows that stay are rebuilt at the next change.
      }
      m_tela.edValorOP = Fmt(Restante());
    }
    return false;
  }
}

void TfrmFechaPDVLogic::RemoveOperacao() {
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  if (Editando(ops)) ops.Cancel();
  if (!ops.IsEmpty()) {
    const Currency descontoAntes = Doc("VALORDESCONTO");
    PoeDoc("VALORDESCONTO", Variant(Doc("VALORDESCONTOS_PROD")));
    PoeDoc("VALORDESCONTOS_NF", Variant(Currency()));
    m_pdv.Variavel.TOTALNF = Currency();
    m_pdv.Variavel.DESCONTO = m_pdv.Variavel.DESCONTO_NF = Currency();
    Recalcula();
    m_tela.edEntrega = Fmt(Doc("VALORFRETE"));
    m_tela.edDesconto = Fmt(Doc("VALORDESCONTOS_PROD"));
    MostraLiquido();
    const int tipo = Inteiro(ops, "TIPOOP");
    m_pdv.Variavel.ADDMULTIVALOR -= Valor(ops, "VALORTOTAL");
    ops.Delete();
    if (descontoAntes > Currency()) {
      for (int i = ops.RecordCount(); i >= 1; --i) {
        ops.SetRecNo(i);
        if (Inteiro(ops, "TIPOOP") == tipo) {
          m_pdv.Variavel.ADDMULTIVALOR -= Valor(ops, "VALORTOTAL");
          ops.Delete();
        }
      }
    }
    m_tela.edValorOP = Fmt(Restante());
    Foca("dblbOperacoes");
  }
  AtualizaTotais();
}

// --- Totals by kind and instalments --------------------------------------------------------------

void TfrmFechaPDVLogic::CarregaPlanos(const std::string& sql, const TdmDataSets::TParametros& parametros) {
  m_sqlPlanos = sql;
  m_parametrosPlanos = parametros;
  Le(fdqPlanoVenda, sql, parametros);
  fdqPlanoVenda.First();
}

void TfrmFechaPDVLogic::AtualizaTotais() {
  static constexpr const char* kTotais[] = {"VALORDINHEIRO", "VALORPRAZO", "VALORCDEBITO", "VALORCCREDITO",
                                            "VALORCCORRENTE"};
  for (const char* t : kTotais) PoeDoc(t, Variant(Currency()));
  pdv::TVariavel& v = m_pdv.Variavel;
  v.PRAZO = false;
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  if (Editando(ops)) ops.Post();
  const bool cartaoGeraDuplicata = m_config.FIN_CARTAOGERADUPLICATA == 1;
  auto soma = [&](const char* total, Currency valor) { PoeDoc(total, Variant(Doc(total) + valor)); };
  auto prazo = [&](Currency valor, bool reabre) {
    v.PRAZO = true;
    soma("VALORPRAZO", valor);
    m_tela.gbParcelasVisivel = true;
    if (reabre) CarregaPlanos(m_sqlPlanos, m_parametrosPlanos);
    Foca("cbParcelas");
  };
  for (int i = 1; i <= ops.RecordCount(); ++i) {
    const Variant& t = ops.ValueAt(i, "TIPOOP");
    const int tipo = t.IsNull() ? 0 : t.AsInteger();
    const Variant& vv = ops.ValueAt(i, "VALORTOTAL");
    const Currency valor = vv.IsNull() ? Currency() : vv.AsCurrency();
    const TGrupoOperacao grupo = GrupoDoTipo(tipo);
    switch (grupo) {
      case TGrupoOperacao::Prazo:
        if (tipo == 1 || tipo == 3) {
          v.PRAZO = true;
          soma("VALORPRAZO", valor);
          m_tela.gbParcelasVisivel = true;
          const int cliente = DocInt("IDPESSOAS");
          db::ClientDataSet proprios;
          Le(proprios, "SELECT * FROM PESSOAPLANOVENDA P WHERE P.IDPESSOA = :PARAM", {{"PARAM", Variant(cliente)}});
          if (!proprios.IsEmpty()) {
            m_sqlPlanos = "SELECT PV.* FROM PESSOAPLANOVENDA OO INNER JOIN PLANOVENDA PV ON (OO.IDPLANO = PV.ID) "
                          "WHERE OO.IDPESSOA = :PARAM";
            m_parametrosPlanos = {{"PARAM", Variant(cliente)}};
          } else {
            m_sqlPlanos = "SELECT PV.* FROM OPERACOES_PLANOVENDA OO INNER JOIN PLANOVENDA PV ON "
                          "(OO.IDPLANOVENDA = PV.ID) WHERE OO.IDOPERACAO = :IDOPERACAO AND PV.PARCELAS > 0";
            m_parametrosPlanos = {{"IDOPERACAO", Variant(m_tela.dblbOperacoes)}};
          }
          CarregaPlanos(m_sqlPlanos, m_parametrosPlanos);
          Foca("cbParcelas");
        } else {
          prazo(valor, true);
        }
        continue;
      case TGrupoOperacao::Dinheiro: soma("VALORDINHEIRO", valor); break;
      case TGrupoOperacao::ContaCorrente: soma("VALORCCORRENTE", valor); break;
      case TGrupoOperacao::Credito:
        soma("VALORCCREDITO", valor);
        if (cartaoGeraDuplicata) prazo(valor, true);
        break;
      case TGrupoOperacao::Debito:
        soma("VALORCDEBITO", valor);
        if (cartaoGeraDuplicata) prazo(valor, true);
        break;
      case TGrupoOperacao::Cheque: v.CC = true; break;
      case TGrupoOperacao::Outro: break;
    }
    if (!v.PRAZO) {
      m_tela.gbParcelasVisivel = false;
      PoeDoc("VALORPRAZO", Variant(Currency()));
      Esvazia(m_pdv.cdsFaturaNF);
    }
  }
  if (ops.IsEmpty()) {
    m_tela.gbParcelasVisivel = false;
    v.PRAZO = false;
    PoeDoc("VALORPRAZO", Variant(Currency()));
    Esvazia(m_pdv.cdsFaturaNF);
  }
  MontaParcelas();
}

TPlanoVenda TfrmFechaPDVLogic::PlanoAtual() {
  TPlanoVenda p;
  db::ClientDataSet& pv = fdqPlanoVenda;
  if (!pv.Active() || pv.IsEmpty()) return p;
  if (m_tela.cbParcelas > 0) pv.Locate("ID", {Variant(m_tela.cbParcelas)});
  p.ID = Inteiro(pv, "ID");
  p.DESCRICAO = Texto(pv, "DESCRICAO");
  p.PARCELAS = Inteiro(pv, "PARCELAS");
  p.INTERVALO = Texto(pv, "INTERVALO");
  p.DIAVENCIMENTO = Inteiro(pv, "DIAVENCIMENTO");
  p.TODODIA = Inteiro(pv, "TODODIA");
  return p;
}

void TfrmFechaPDVLogic::MontaParcelas() {
  db::ClientDataSet& fatura = m_pdv.cdsFaturaNF;
  Esvazia(fatura);
  if (!m_pdv.Variavel.PRAZO) return;
  const TPlanoVenda plano = PlanoAtual();
  m_tela.cbParcelas = plano.ID;
  if (!(Doc("VALORTOTAL") > Currency())) return;
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  if (plano.ID > 0 && !ops.IsEmpty()) {
    ops.Last();
    Poe(ops, "IDPLANOVENDA", Variant(plano.ID));
    ops.Post();
  }
  if (Doc("VALORPRAZO").IsZero()) PoeDoc("VALORPRAZO", Variant(Doc("VALORTOTAL")));
  const std::vector<TParcelaVenda> parcelas = ::MontaParcelas(plano, Doc("VALORPRAZO"), Now());
  const int empresa = m_pdv.Contexto().Empresa;
  for (const TParcelaVenda& p : parcelas) {
    fatura.Append();
    Poe(fatura, "PARCELA", Variant(p.PARCELA));
    Poe(fatura, "IDPLANOVENDA", Variant(plano.ID));
    Poe(fatura, "VALOR", Variant(p.VALOR));
    Poe(fatura, "VENCIMENTO", Variant::Date(p.VENCIMENTO));
    Poe(fatura, "EMPRESA", Variant(empresa));
    fatura.Post();
  }
  fatura.SetIndexFieldNames("PARCELA");
  fatura.First();
}

void TfrmFechaPDVLogic::PlanoEscolhido(int id) {
  m_tela.cbParcelas = id;
  try {
    MontaParcelas();
  } catch (const std::exception& e) {
    Esvazia(m_pdv.cdsFaturaNF);
    Mostra(eMSG::MSG_WAR, e.what());
  }
}

void TfrmFechaPDVLogic::ParcelaEditada(int parcela) {
  db::ClientDataSet& fatura = m_pdv.cdsFaturaNF;
  if (!Editando(fatura)) return;
  RedistribuiParcelas(fatura, parcela, Doc("VALORPRAZO"));
  Foca("dbgParcelas");
}

bool TfrmFechaPDVLogic::ValorParcelaDigitado(int recNo, const std::string& texto) {
  db::ClientDataSet& fatura = m_pdv.cdsFaturaNF;
  if (!fatura.Active() || recNo < 1 || recNo > fatura.RecordCount()) return false;
  if (Editando(fatura)) fatura.Cancel();
  const int n = fatura.RecordCount();
  std::vector<Variant> antes;
  for (int i = 1; i <= n; ++i) antes.push_back(fatura.ValueAt(i, "VALOR"));
  const Currency valor = Moeda(texto);
  bool aceito = valor > Currency();
  if (aceito) {
    fatura.SetRecNo(recNo);
    const int parcela = Inteiro(fatura, "PARCELA");
    Poe(fatura, "VALOR", Variant(valor));
    ParcelaEditada(parcela);
    if (Editando(fatura)) fatura.Post();
    for (int i = 1; i <= n && aceito; ++i) aceito = fatura.ValueAt(i, "VALOR").AsCurrency() > Currency();
    if (!aceito)
      for (int i = 1; i <= n; ++i) {
        fatura.SetRecNo(i);
        Poe(fatura, "VALOR", antes[static_cast<size_t>(i - 1)]);
        fatura.Post();
      }
    fatura.SetRecNo(recNo);
  }
  if (!aceito) Mostra(eMSG::MSG_WAR, "Você possui 1 ou mais parcelas com valores inválidos!");
  Foca("dbgParcelas");
  return aceito;
}
