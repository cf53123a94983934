#include "sales/counter/uOperacoesBandeiraNFLogic.h"

#include "core/routines/uConversoes.h"
#include "core/persistence/uDataSets.h"

#include "platform/rtl/SysUtils.h"

#include <set>

TfrmOperacoesBandeiraNFLogic::TfrmOperacoesBandeiraNFLogic(db::Connection& conexao, db::Transaction* transacao,
                                                           IMensagem* mensagem)
    : m_conexao(conexao), m_transacao(transacao), m_mensagem(mensagem) {
  using db::TFieldType;
  cdsBandeira.CreateDataSet({{"DESCRICAO", TFieldType::ftString, 200}, {"ID", TFieldType::ftInteger},
                             {"IDOPERACAO", TFieldType::ftInteger}, {"IDBANDEIRA", TFieldType::ftInteger},
                             {"BANDEIRA", TFieldType::ftString, 100}, {"JUROS", TFieldType::ftFloat},
                             {"IDNFE", TFieldType::ftInteger}, {"PARCELAS", TFieldType::ftInteger},
                             {"DIASRECEBIMENTO", TFieldType::ftInteger}});
}

void TfrmOperacoesBandeiraNFLogic::Abre() {
  lbAviso.clear();
  cbBandeiras = -1;
  IDOperacoesBandeira = IDBandeira = 0;
  Parcelas = 1;
  edParcelasChange("1");
}

void TfrmOperacoesBandeiraNFLogic::edParcelasChange(const std::string& texto) {
  edParcelas = texto;
  lbAviso.clear();
  SelecionaParcelas = false;
  const std::string t = Trim(texto);
  if (!EhInteiro(t) || TextoParaInteiro(t) <= 0) return;
  db::ClientDataSet tipo;
  TdmDataSets::AbreConsulta(tipo, m_conexao, m_transacao, "SELECT OP.TIPO FROM OPERACOES OP WHERE OP.CODIGO = :PARAM",
                            {{"PARAM", Variant(Operacao)}});
  const int tipoOperacao = tipo.IsEmpty() || tipo.Fields(0).IsNull() ? 0 : tipo.Fields(0).AsInteger();
  db::ClientDataSet linhas;
  TdmDataSets::AbreConsulta(
      linhas, m_conexao, m_transacao,
      "SELECT DISTINCT (O.BANDEIRA || ' - EM ATÉ: ' || CAST(O.PARCELAS AS VARCHAR(10)) || 'X') AS DESCRICAO, O.* "
      "FROM OPERACOES_BANDEIRA O WHERE O.IDOPERACAO = :IDOPERACAO AND O.PARCELAS >= :PARCELA ORDER BY O.PARCELAS, O.ID",
      {{"IDOPERACAO", Variant(Operacao)}, {"PARCELA", Variant(TextoParaInteiro(t))}});
  while (!cdsBandeira.IsEmpty()) {
    cdsBandeira.First();
    cdsBandeira.Delete();
  }
  // One row per brand: the first met has the fewest instalments that still cover the number typed.
  std::set<int> vistas;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    const int bandeira = linhas.FieldByName("IDBANDEIRA").IsNull() ? 0 : linhas.FieldByName("IDBANDEIRA").AsInteger();
    if (!vistas.insert(bandeira).second) continue;
    cdsBandeira.Append();
    for (const char* c : {"DESCRICAO", "ID", "IDOPERACAO", "IDBANDEIRA", "BANDEIRA", "IDNFE", "PARCELAS",
                          "DIASRECEBIMENTO"})
      cdsBandeira.FieldByName(c).SetValue(linhas.FieldByName(c).Value());
    const db::TClientField& juros = linhas.FieldByName("JUROS");
    cdsBandeira.FieldByName("JUROS").AsFloat(juros.IsNull() ? 0.0 : juros.AsCurrency().ToDouble());
    cdsBandeira.Post();
  }
  cbBandeiras = -1;
  if (cdsBandeira.RecordCount() == 1) EscolheBandeira(cdsBandeira.ValueAt(1, "ID").AsInteger());
  gbBandeiraHabilitado = !cdsBandeira.IsEmpty();
  if (tipoOperacao == 15) {
    // A debit card has no instalments: the brand is all there is to choose.
    edParcelasHabilitado = false;
    Foco = "cbBandeiras";
  } else {
    edParcelasHabilitado = true;
  }
  if (gbBandeiraHabilitado) {
    lbAviso = "Bandeira(s) localizada(s)!";
    AvisoVerde = true;
  } else {
    lbAviso = "Bandeira(s) Não localizada(s)!";
    AvisoVerde = false;
    SelecionaParcelas = true;
  }
}

void TfrmOperacoesBandeiraNFLogic::EscolheBandeira(int id) {
  cbBandeiras = id > 0 && cdsBandeira.Locate("ID", {Variant(id)}) ? id : -1;
}

bool TfrmOperacoesBandeiraNFLogic::Confirma() {
  if (Trim(edParcelas).empty()) {
    return m_mensagem && m_mensagem->MostraMensagem(eMSG::MSG_CONF,
                                                    "Nenhuma Parcela e/ou Bandeira informada, deseja fechar a tela?") ==
                             MsgSim;
  }
  if (cbBandeiras <= 0 || !cdsBandeira.Locate("ID", {Variant(cbBandeiras)})) {
    // Instalments without a brand give no row to pay with.
    if (m_mensagem) m_mensagem->MostraMensagem(eMSG::MSG_WAR, "Selecione a bandeira do cartão!");
    Foco = gbBandeiraHabilitado ? "cbBandeiras" : "edParcelas";
    return false;
  }
  IDOperacoesBandeira = cbBandeiras;
  Parcelas = TextoParaInteiro(Trim(edParcelas));
  IDBandeira = cdsBandeira.FieldByName("IDBANDEIRA").AsInteger();
  return true;
}
