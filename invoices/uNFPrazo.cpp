// The invoice's payment totals by kind and its instalments: the header's cash, term, card and other
// totals from the payment rows, the plans of the term operation, the instalments of the chosen
// plan, and the instalment grid with its due-date picker.

#include "invoices/uNFLogic.h"

#include "invoices/uNFPagamentoComum.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"

#include "sales/counter/uFechaPDVParcelas.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"

using namespace nfpag;

namespace {

// The header total each kind of payment feeds.
enum class TTotalTipo { Dinheiro, Prazo, Credito, Debito, Corrente, ContaCorrente, Nenhum };

struct TTipoTotal {
  std::initializer_list<int> Tipos;
  TTotalTipo Total;
};
const TTipoTotal kTotaisPorTipo[] = {
    {{0, 2, 27, 33, 46, 47}, TTotalTipo::Dinheiro},
    {{1, 3, 28, 34}, TTotalTipo::Prazo},
    {{14, 18, 30, 36}, TTotalTipo::Credito},
    {{15, 31, 37}, TTotalTipo::Debito},
    {{12, 13, 29, 32, 35, 38, 48, 49}, TTotalTipo::Corrente},
    {{16, 17}, TTotalTipo::ContaCorrente},
};

TTotalTipo TotalDoTipo(int tipo)
{
  for (const TTipoTotal& t : kTotaisPorTipo)
    for (int k : t.Tipos)
      if (k == tipo)
        return t.Total;
  return TTotalTipo::Nenhum;
}

constexpr const char* kSqlPlanosOperacao = "SELECT PV.* FROM OPERACOES_PLANOVENDA OO "
                                           "INNER JOIN PLANOVENDA PV ON (OO.IDPLANOVENDA = PV.ID) "
                                           "WHERE OO.IDOPERACAO = :IDOPERACAO AND PV.PARCELAS > 0";
constexpr const char* kSqlPlanosEmpresa = "SELECT * FROM PLANOVENDA WHERE NOT ID = 1 AND EMPRESA = :PARAM";

} // namespace

db::ClientDataSet& TfrmNFLogic::fdqPlanoVenda() const
{
  if (!m_planos)
    m_planos = std::make_unique<db::ClientDataSet>();
  return *m_planos;
}

void TfrmNFLogic::AbrePrazo()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  db::ClientDataSet& ops = d.cdsOperacaoNF;
  if (ops.Active() && Editando(ops))
    ops.Post();
  Currency dinheiro, prazo, debito, credito, corrente;
  Variavel.PRAZO = false;
  const bool cartaoPrazo = ConfigInt("FIN_CARTAOGERADUPLICATA") == 1;
  auto limpaParcelas = [&] {
    TelaPagamentos.gbParcelasVisivel = false;
    prazo = Currency();
    d.Esvazia(d.cdsFaturaNF, Conexao(), Transacao());
  };
  auto planos = [&](const std::string& sql, const std::string& parametro, int valor) {
    m_sqlPlanos = sql;
    m_parametroPlanos = parametro;
    m_valorPlanos = valor;
    TdmDataSets::AbreConsulta(fdqPlanoVenda(), Conexao(), Transacao(), sql, {{parametro, Variant(valor)}});
  };
  const int n = ops.Active() ? ops.RecordCount() : 0;
  for (int r = 1; r <= n; ++r) {
    ops.SetRecNo(r);
    const Currency valor = ValorCampo(ops, "VALORTOTAL");
    const TTotalTipo total = TotalDoTipo(Inteiro(ops, "TIPOOP"));
    switch (total) {
    case TTotalTipo::Prazo:
      prazo += valor;
      Variavel.PRAZO = true;
      TelaPagamentos.gbParcelasVisivel = true;
      planos(kSqlPlanosOperacao, "IDOPERACAO", Inteiro(ops, "IDOPERACAO"));
      if (fdqPlanoVenda().IsEmpty())
        planos(kSqlPlanosEmpresa, "PARAM", m_ctx.Empresa);
      Tela.Foco = "cbParcelas";
      continue;
    case TTotalTipo::Dinheiro: dinheiro += valor; break;
    case TTotalTipo::Credito: credito += valor; break;
    case TTotalTipo::Debito: debito += valor; break;
    case TTotalTipo::Corrente: corrente += valor; break;
    case TTotalTipo::ContaCorrente:
      corrente += valor;
      Variavel.CC = true;
      break;
    case TTotalTipo::Nenhum: break;
    }
    if (cartaoPrazo && (total == TTotalTipo::Credito || total == TTotalTipo::Debito)) {
      prazo += valor;
      Variavel.PRAZO = true;
      TelaPagamentos.gbParcelasVisivel = true;
      if (m_sqlPlanos.empty())
        planos(kSqlPlanosEmpresa, "PARAM", m_ctx.Empresa);
      else
        planos(m_sqlPlanos, m_parametroPlanos, m_valorPlanos);
      Tela.Foco = "cbParcelas";
    }
    if (!Variavel.PRAZO)
      limpaParcelas();
  }
  if (n == 0) {
    Variavel.PRAZO = false;
    limpaParcelas();
  }
  if (EditandoNF()) {
    const std::pair<const char*, Currency> totais[] = {{"VALORDINHEIRO", dinheiro}, {"VALORPRAZO", prazo},
                                                        {"VALORCDEBITO", debito},   {"VALORCCREDITO", credito},
                                                        {"VALORCCORRENTE", corrente}};
    for (const auto& [coluna, valor] : totais)
      nf.FieldByName(coluna).AsCurrency(valor);
  }
  TelaPagamentos.dbedDinheiro = Fmt(ValorCampo(nf, "VALORDINHEIRO"));
  TelaPagamentos.dbedPrazo = Fmt(ValorCampo(nf, "VALORPRAZO"));
  TelaPagamentos.dbedDebito = Fmt(ValorCampo(nf, "VALORCDEBITO"));
  TelaPagamentos.dbedCredito = Fmt(ValorCampo(nf, "VALORCCREDITO"));
  TelaPagamentos.dbedCorrente = Fmt(ValorCampo(nf, "VALORCCORRENTE"));
  if (Evento == TEvento::tFatura && d.cdsFaturaNF.Active() && !d.cdsFaturaNF.IsEmpty())
    return;  // a billed pre-sale keeps the instalments it came with
  CriaParcelas();
}

void TfrmNFLogic::CriaParcelas()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& fatura = d.cdsFaturaNF;
  db::ClientDataSet& nf = d.cdsNF;
  d.Esvazia(fatura, Conexao(), Transacao());
  if (ConfigInt("G_LIBERADAVCOMSENHA") == 1)
    DAVAprovado = false;
  if (!Variavel.PRAZO)
    return;
  db::ClientDataSet& pv = fdqPlanoVenda();
  TPlanoVenda plano;
  if (pv.Active() && !pv.IsEmpty()) {
    if (!(TelaPagamentos.cbParcelas > 0 && pv.Locate("ID", {Variant(TelaPagamentos.cbParcelas)})))
      pv.First();
    plano.ID = Inteiro(pv, "ID");
    plano.DESCRICAO = Texto(pv, "DESCRICAO");
    plano.PARCELAS = Inteiro(pv, "PARCELAS");
    plano.INTERVALO = Texto(pv, "INTERVALO");
    plano.DIAVENCIMENTO = Inteiro(pv, "DIAVENCIMENTO");
    plano.TODODIA = Inteiro(pv, "TODODIA");
  }
  TelaPagamentos.cbParcelas = plano.ID;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency()))
    return;
  db::ClientDataSet& ops = d.cdsOperacaoNF;
  if (plano.ID > 0) {
    // The plan belongs to the term part: the last row whose kind makes instalments takes it.
    const bool cartaoPrazo = ConfigInt("FIN_CARTAOGERADUPLICATA") == 1;
    for (int r = ops.RecordCount(); r >= 1; --r) {
      ops.SetRecNo(r);
      const TTotalTipo t = TotalDoTipo(Inteiro(ops, "TIPOOP"));
      if (t == TTotalTipo::Prazo || (cartaoPrazo && (t == TTotalTipo::Credito || t == TTotalTipo::Debito))) {
        ops.Edit();
        ops.FieldByName("IDPLANOVENDA").AsInteger(plano.ID);
        ops.Post();
        break;
      }
    }
  }
  if (ValorCampo(nf, "VALORPRAZO").IsZero() && EditandoNF())
    nf.FieldByName("VALORPRAZO").AsCurrency(ValorCampo(nf, "VALORTOTAL"));
  const TDateTime hoje = DateOf(Pagamentos.Hoje ? Pagamentos.Hoje() : Now());
  std::vector<TParcelaVenda> parcelas;
  try {
    parcelas = MontaParcelas(plano, ValorCampo(nf, "VALORPRAZO"), hoje);
  } catch (const Exception& e) {
    Mostra(eMSG::MSG_WAR, e.Message());
    return;
  }
  for (const TParcelaVenda& p : parcelas) {
    fatura.Append();
    fatura.FieldByName("PARCELA").AsInteger(p.PARCELA);
    fatura.FieldByName("IDPLANOVENDA").AsInteger(plano.ID);
    fatura.FieldByName("VALOR").AsCurrency(p.VALOR);
    fatura.FieldByName("VENCIMENTO").AsDateTime(p.VENCIMENTO);
    fatura.Post();
  }
  fatura.SetIndexFieldNames("PARCELA");
  fatura.First();
}

void TfrmNFLogic::cbParcelasClick(int plano)
{
  TelaPagamentos.cbParcelas = plano;
  CriaParcelas();
}

void TfrmNFLogic::dbgFaturasDblClick(int linha, int coluna, const std::string& campo)
{
  db::ClientDataSet& fatura = dmDataSets().cdsFaturaNF;
  varIndex = linha;
  if (campo != "VENCIMENTO" || !fatura.Active() || linha < 1 || linha > fatura.RecordCount()) {
    TelaPagamentos.PickerVisivel = false;
    return;
  }
  if (!Editando(fatura))
    fatura.SetRecNo(linha);
  TelaPagamentos.PickerLinha = linha;
  TelaPagamentos.PickerColuna = coluna;
  TelaPagamentos.PickerData = fatura.FieldByName("VENCIMENTO").AsDateTime();
  TelaPagamentos.PickerVisivel = true;
}

void TfrmNFLogic::DateTimePicker1Change(TDateTime data)
{
  db::ClientDataSet& fatura = dmDataSets().cdsFaturaNF;
  if (fatura.Active() && !fatura.IsEmpty()) {
    Edita(fatura);
    fatura.FieldByName("VENCIMENTO").AsDateTime(DateOf(data));
    fatura.Post();
  }
  TelaPagamentos.PickerVisivel = false;
  Tela.Foco = "dbgFaturas";
}

void TfrmNFLogic::dbgFaturasKeyDown()
{
  db::ClientDataSet& fatura = dmDataSets().cdsFaturaNF;
  if (fatura.State() == db::TDataSetState::dsInsert) {
    // No instalment is added by hand.
    fatura.Cancel();
    Tela.Foco = "cbParcelas";
  }
}

void TfrmNFLogic::dbgFaturasKeyPress(const std::string& campo)
{
  dbgFaturasExit();
  Tela.Foco = "dbgFaturas";
  db::ClientDataSet& fatura = dmDataSets().cdsFaturaNF;
  if (campo == "VENCIMENTO" && fatura.Active() && !fatura.IsEmpty()) {
    TelaPagamentos.PickerData = fatura.FieldByName("VENCIMENTO").AsDateTime();
    TelaPagamentos.PickerLinha = fatura.RecNo();
    TelaPagamentos.PickerVisivel = true;
  } else {
    TelaPagamentos.PickerVisivel = false;
  }
}

void TfrmNFLogic::dbgFaturasExit()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& fatura = d.cdsFaturaNF;
  if (!fatura.Active() || fatura.IsEmpty())
    return;
  const int recNo = fatura.RecNo();
  d.Parcela(Inteiro(fatura, "PARCELA"), ValorCampo(d.cdsNF, "VALORPRAZO"), ValorCampo(fatura, "VALOR"));
  if (recNo >= 1 && recNo <= fatura.RecordCount())
    fatura.SetRecNo(recNo);
}
