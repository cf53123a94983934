// The taxes of the counter's items over the tax rule the base gives for product and customer, the
// CFOP of an item, and the document totals recomputed from the items.

#include "sales/counter/uPDVLogic.h"

#include "core/persistence/uFDConnectionMorv.h"
#include "core/routines/uFormulas.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

void Poe(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  if (db::TClientField* f = cds.FindField(nome)) f->SetValue(v);
}

std::string Texto(db::ClientDataSet& cds, const char* nome) {
  const db::TClientField* f = cds.FindField(nome);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

bool Editando(const db::ClientDataSet& cds) {
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

Currency R2(Currency v) { return v.RoundTo(2, kPar); }
Currency R4(Currency v) { return v.RoundTo(4, kPar); }


// The columns of the tax rule an item cannot be taxed without.
constexpr std::array<const char*, 9> kRegraObrigatoria = {
    "R_CSTICMS",       "R_ORIGEM_CST",          "R_CSTPISSAIDA",         "R_CSTCOFINSSAIDA", "R_FBCICMS",
    "R_FICMS",         "R_ALIQUOTAICMS",        "R_ALIQUOTAPISSAIDA",    "R_ALIQUOTACOFINSSAIDA"};

// The values of one row of the tax rule.
struct TRegra {
  explicit TRegra(const db::Query& q) : q(q) {}
  Currency V(const char* c) const {
    const db::TField* f = q.FindField(c);
    return !f || f->IsNull() ? Currency() : f->AsCurrency();
  }
  std::string T(const char* c) const {
    const db::TField* f = q.FindField(c);
    return !f || f->IsNull() ? std::string() : f->AsString();
  }
  int I(const char* c) const {
    const db::TField* f = q.FindField(c);
    return !f || f->IsNull() ? 0 : f->AsInteger();
  }
  const db::Query& q;
};

bool Em(std::string_view v, std::initializer_list<std::string_view> lista) {
  return std::find(lista.begin(), lista.end(), v) != lista.end();
}

}  // namespace

std::string TfrmPDVLogic::SelecionaCFOP(std::string CFOP, std::string CST, std::string TipoProduto, bool Contribuinte,
                                        bool Exterior, bool Interno, bool Lubrificante) {
  CFOP = SomenteNumeros(CFOP);
  if (CFOP.empty() || CFOP == "0") CFOP = "5102";
  if (CST.empty() || CST == "0") CST = "00";
  if (TipoProduto.size() < 2) TipoProduto = "00";
  if (Exterior) {
    Interno = true;
    Variavel.CONSUMIDOR = true;
  }
  const bool conjuntoA = Em(CST, {"00", "20", "40", "41", "50", "51", "90", "101", "102", "103", "300", "400", "900"});
  const bool conjuntoB = Em(CST, {"60", "201", "202", "203", "500"});
  const bool conjuntoC = Em(CST, {"10", "30", "70"});
  const bool conjuntoD = Em(CST, {"10", "30", "60", "70", "201", "202", "203", "500"});
  // interno, fora do estado a contribuinte, fora do estado a não contribuinte
  auto escolhe = [&](const char* i, const char* c, const char* n) -> std::string {
    if (Lubrificante) return Interno ? "5656" : "6656";
    return Interno ? i : (Contribuinte ? c : n);
  };
  std::string r;
  if (Em(TipoProduto, {"00", "01", "02", "07", "09", "10", "99"})) {
    if (conjuntoA) r = escolhe("5102", "6102", "6108");
    else if (conjuntoB) r = escolhe("5405", "6404", "6404");
    else if (conjuntoC) r = escolhe("5403", "6403", "6403");
  } else if (Em(TipoProduto, {"03", "04", "05", "06"})) {
    if (conjuntoA) r = escolhe("5101", "6101", "6107");
    else if (conjuntoD) r = escolhe("5401", "6401", "6401");
  } else if (TipoProduto == "08") {
    r = Interno ? "5551" : "6551";
  }
  if (r.empty() || r == "0") {
    r = CFOP;
    if (r[0] == '5' && !Interno) r = "6" + r.substr(1, 3);
  }
  return r;
}

void TfrmPDVLogic::CalculaImposto() {
  db::ClientDataSet& it = cdsProdutosNF;
  if (!Editando(it)) it.Edit();
  if (InteiroCampo(it, "CANCELADOITEM") != 0) return;
  Variavel.OBSITEM.clear();
  Poe(it, "TIPONF", Variant(Texto(cdsNF, "TIPO")));
  const int produto = InteiroCampo(it, "CODIGOPRODUTO");
  const int cliente = std::max(0, InteiroCampo(cdsNF, "IDPESSOAS"));
  const std::string nome = "O produto " + std::to_string(produto) + " - " + Texto(it, "DESCRICAO");

  // 1. The tax rule of product and customer; an item is never taxed from a rule that is not there.
  // Every item is taxed: the statements stay prepared on the connection.
  db::Query& t = Conexao().FDConnection().KeptQuery(
      "SELECT * FROM BUSCA_TRIBUTOS(:PARAM_PRODUTO,:PARAM_PESSOA,:PARAM_EMPRESA, :PARAM_TIPODOC, :PARAM_CSTENTRADA)",
      &Conexao().FDTransaction());
  const db::TCloseOnExit fechaRegra(t);
  t.ParamByName("PARAM_PRODUTO").AsInteger(produto);
  t.ParamByName("PARAM_PESSOA").AsInteger(cliente);
  t.ParamByName("PARAM_EMPRESA").AsInteger(0);
  t.ParamByName("PARAM_TIPODOC").AsInteger(0);
  t.ParamByName("PARAM_CSTENTRADA").AsString("");
  t.Open();
  if (t.Eof() || t.FieldByName("R_CSTICMS").IsNull())
    throw Exception(nome + " não tem regra de tributação para este destino.");
  std::string faltam;
  for (const char* c : kRegraObrigatoria)
    if (t.FieldByName(c).IsNull()) faltam += (faltam.empty() ? "" : ", ") + std::string(c + 2);
  if (!faltam.empty()) throw Exception(nome + " tem regra de tributação sem " + faltam + ".");
  const TRegra r(t);
  Variavel.UFOUTRA = r.T("R_UFEMPRESA");
  Poe(it, "ALIQUOTAUFDESTINO", Variant(r.V("R_PERCENTUALUFDEST")));
  Poe(it, "ALIQUOTAFUNDOPROBREZA", Variant(r.V("R_PERCENTUALFUNDO")));
  Poe(it, "BASEUFDESTINO", Variant(r.V("R_BASEUFDEST")));
  Poe(it, "BASEFUNDOPOBREZA", Variant(r.V("R_BASEFUNDO")));
  Poe(it, "ENQUADRAMENTOIPI", Variant(r.T("R_ENQUADRAMENTOIPI")));
  const bool lubrificante = r.I("R_LUBRIFICANTE") == 0;
  const bool contribuinte = r.I("R_CONTRIBUINTE") == 1;

  // 2. The product with its NCM.
  db::Query& p = Conexao().FDConnection().KeptQuery(
      "SELECT P.*, N.NCM AS CODIGONCM FROM PRODUTOS P INNER JOIN NCM N ON P.NCM = N.CODIGO WHERE P.CODIGO = :PARAM",
      &Conexao().FDTransaction());
  const db::TCloseOnExit fechaProduto(p);
  p.ParamByName("PARAM").AsInteger(produto);
  p.Open();
  if (p.Eof()) throw Exception(nome + " não tem NCM cadastrado.");
  const TRegra prod(p);
  VARCONTROLELOTE = prod.I("CONTROLELOTE") != 0 || prod.I("MEDICAMENTO") != 0;
  const bool podeRatear = prod.I("APLICADESCONTORATEIO") == 1;
  if (it.FieldByName("ORIGEMPRECOLISTA").IsNull()) Poe(it, "ORIGEMPRECOLISTA", Variant(0));
  const int lista = InteiroCampo(it, "ORIGEMPRECOLISTA");

  // 3. The item's shares of the document's discount, freight, other charges and surcharge; the last
  // item takes what rounding left.
  const Currency total = ValorCampo(it, "VALORTOTAL");
  const bool ultimo = UltimoQueFica();
  Currency rateio;
  if (podeRatear && (lista == 0 || (lista == 1 && m_itens.NF_APLICADESCONTOEMLISTA == 1))) {
    rateio = ParteRateio(Variavel.DESCONTO_NF, total, Variavel.BASEDESCONTO);
    Variavel.DESCONTO -= rateio;
    if (ultimo) {
      rateio += Variavel.DESCONTO;
      Variavel.DESCONTO = rateio;
    }
  }
  Currency frete = ParteRateio(Variavel.FRETE_NF, total, Variavel.TOTALNF);
  Variavel.VALORFRETE -= frete;
  if (ultimo) {
    frete += Variavel.VALORFRETE;
    Variavel.VALORFRETE = ValorCampo(cdsNF, "VALORFRETE");
  }
  Currency outros = ParteRateio(Variavel.OUTROS_NF, total, Variavel.TOTALNF);
  Variavel.VALOROUTROS -= outros;
  if (ultimo) {
    outros += Variavel.VALOROUTROS;
    Variavel.VALOROUTROS = outros;
  }
  Currency seguro = ParteRateio(Variavel.ACRESCIMO_NF, total, Variavel.TOTALNF);
  Variavel.VALORACRESCIMO = (Variavel.VALORACRESCIMO - seguro).Abs();
  if (ultimo) {
    seguro += Variavel.VALORACRESCIMO;
    Variavel.VALORACRESCIMO = seguro;
  }
  Poe(it, "DESCONTO_RATEIO", Variant(rateio));
  const Currency descontos = ValorCampo(it, "DESCONTOS");
  Currency DESC = descontos + rateio;
  const Currency VBP = total;

  // 4. The taxable unit and quantity.
  const Currency quantidade = ValorCampo(it, "QUANTIDADE");
  const Currency unitario = ValorCampo(it, "VALORUNITARIO");
  const Currency qTrib = ValorCampo(it, "QUANTIDADETRIBUTAVEL");
  const Currency fator = prod.V("FATORUNTRIBUTADA");
  if (!qTrib.IsZero()) {
    Poe(it, "VALORUNITARIOTRIBUTAVEL", Variant(R4(Currency::Divide(total, qTrib, kPar))));
  } else if (prod.T("UNSAIDA") != prod.T("UNTRIBUTADA") && !fator.IsZero()) {
    Poe(it, "UNIDADETRIBUTADA", Variant(prod.T("UNTRIBUTADA")));
    if (fator == Currency(1)) {
      Poe(it, "QUANTIDADETRIBUTAVEL", Variant(quantidade));
      Poe(it, "VALORUNITARIOTRIBUTAVEL", Variant(unitario));
    } else if (prod.T("TIPOFATORTRIBUTADO") == "/") {
      Poe(it, "QUANTIDADETRIBUTAVEL", Variant(R4(Currency::Divide(quantidade, fator, kPar))));
      Poe(it, "VALORUNITARIOTRIBUTAVEL", Variant(R4(Currency::Multiply(unitario, fator, kPar))));
    } else {
      Poe(it, "QUANTIDADETRIBUTAVEL", Variant(R4(Currency::Multiply(quantidade, fator, kPar))));
      Poe(it, "VALORUNITARIOTRIBUTAVEL", Variant(R4(Currency::Divide(unitario, fator, kPar))));
    }
  } else {
    Poe(it, "UNIDADETRIBUTADA", Variant(Texto(it, "UNIDADE")));
    Poe(it, "QUANTIDADETRIBUTAVEL", Variant(quantidade));
    Poe(it, "VALORUNITARIOTRIBUTAVEL", Variant(unitario));
  }

  // 5. The seller's commission and the long description.
  Currency comissao;
  if (p.FindField("COMISSAO") && !p.FieldByName("COMISSAO").IsNull()) {
    comissao = R2(Currency::Divide(Currency::Multiply(VBP - DESC, prod.V("COMISSAO"), kPar), Currency(100), kPar));
    if (comissao < Currency()) comissao = Currency();
  }
  if (m_itens.NFE_CONCDESCRIPROD == 1 && !prod.T("DESCRICAOALONGADA").empty())
    Variavel.OBSITEM += " " + prod.T("DESCRICAOALONGADA");

  // 6. IPI, ICMS, ICMS-ST in that order; model 02 has neither IPI nor ICMS-ST.
  const bool modelo02 = m_tela.Modelo == "02";
  const Currency PICMS = r.V("R_PAUTAICMS"), PSTICMS = r.V("R_PAUTAICMSST"), RED = r.V("R_REDUCAOBC"),
                 CARGA = r.V("R_CARGAICMS"), ALICMS = r.V("R_ALIQUOTAICMS"), ALSTICMS = r.V("R_ALIQUOTAICMSST");
  const TTributosFormulas f = CalculaTributosFormulas(
      {r.T("R_FBCIPI"), r.T("R_FBCICMS"), r.T("R_FICMS"), r.T("R_FBCICMSST"), r.T("R_FICMSST"), PICMS, PSTICMS, RED,
       CARGA, ALICMS, ALSTICMS, r.V("R_ALIQUOTAIPISAIDA")},
      {VBP, DESC, frete, seguro, outros}, modelo02);
  Currency baseIPI = f.BaseIPI;
  const Currency valorIPI = f.ValorIPI, baseICMS = f.BaseICMS, valorICMS = f.ValorICMS, baseST = f.BaseICMSST,
                 valorST = f.ValorICMSST;
  const Currency basePIS = VBP - DESC;
  const Currency valorPIS = AplicaPercentual(basePIS, r.V("R_ALIQUOTAPISSAIDA"));
  const Currency valorCOFINS = AplicaPercentual(basePIS, r.V("R_ALIQUOTACOFINSSAIDA"));
  if (r.T("R_CSTIPISAIDA") == "52") baseIPI = Currency();

  // 7. The CFOP of the item.
  const std::string uf = r.T("R_UF");
  const std::string cfopVenda = fdqCFOP.Active() && !fdqCFOP.IsEmpty() && fdqCFOP.FindField("CFOP")
                                    ? fdqCFOP.FieldByName("CFOP").AsString() : std::string();
  Poe(it, "CFOP", Variant(SelecionaCFOP(cfopVenda, r.T("R_CSTICMS"), r.T("R_TIPOPRODUTO"), contribuinte, uf == "EX",
                                        uf == r.T("R_UFEMPRESA"), lubrificante)));

  // 8. The item's fields.
  Poe(it, "ORIGEM_CST", Variant(r.T("R_ORIGEM_CST")));
  Poe(it, "CSTICMS", Variant(r.T("R_CSTICMS")));
  Poe(it, "CSTPIS", Variant(r.T("R_CSTPISSAIDA")));
  Poe(it, "CSTCOFINS", Variant(r.T("R_CSTCOFINSSAIDA")));
  Poe(it, "CSTIPI", Variant(r.T("R_CSTIPISAIDA")));
  Poe(it, "ALIQUOTAICMS", Variant(ALICMS));
  Poe(it, "ALIQUOTAICMSST", Variant(ALSTICMS));
  Poe(it, "ALIQUOTAPIS", Variant(r.V("R_ALIQUOTAPISSAIDA")));
  Poe(it, "ALIQUOTACOFINS", Variant(r.V("R_ALIQUOTACOFINSSAIDA")));
  Poe(it, "ALIQUOTAIPI", Variant(r.V("R_ALIQUOTAIPISAIDA")));
  struct { const char* campo; Currency valor; } const valores[] = {
      {"BASEICMS", baseICMS}, {"BASEICMSST", baseST}, {"BASEPIS", basePIS}, {"BASECOFINS", basePIS},
      {"BASEIPI", baseIPI}, {"VALORICMS", valorICMS}, {"VALORICMSST", valorST}, {"VALORPIS", valorPIS},
      {"VALORCOFINS", valorCOFINS}, {"VALORIPI", valorIPI}, {"DESCONTO_RATEIO", rateio}, {"SEGURO", seguro},
      {"FRETE", frete}, {"OUTROS", outros}, {"COMISSAO", comissao}};
  for (const auto& v : valores) Poe(it, v.campo, Variant(R2(v.valor)));
  Poe(it, "VALORCUSTO", Variant(Currency()));
  // The counter sells goods of its own: no import tax, customs expense, IOF or service tax on them.
  // These are zero, not unknown, so that the item's electronic document can be built.
  for (const char* c : {"BASEIMPORTACAO", "VALORADUANEIRO", "VALORIMPOSTOIMPORTACAO", "VALORIOF", "BASEISS",
                        "ALIQUOTAISS", "VALORISS"})
    Poe(it, c, Variant(Currency()));
  if (r.I("R_SOMAPISCOFINS") == 1) Poe(it, "PISCOFINSSOMADO", Variant(R2(R2(valorPIS) + R2(valorCOFINS))));
  Poe(it, "CORINGAICMS", Variant(PICMS));
  Poe(it, "CORINGAICMSST", Variant(PSTICMS));
  Poe(it, "REDUCAOICMS", Variant(RED));
  Poe(it, "TIPOBCICMS", Variant(r.I("R_MODICMS")));
  Poe(it, "TIPOBCICMSST", Variant(r.I("R_MODICMSST")));
  Poe(it, "ATUALIZAESTOQUE", Variant(Variavel.ATUALIZAESTOQUE ? 1 : 0));

  // 9. The net value and the approximate taxes of the consumer's note.
  DESC = R2(descontos) + R2(rateio);
  const Currency liquido = total + R2(valorST) + R2(seguro) + R2(outros) + R2(frete) + R2(valorIPI) - DESC;
  Poe(it, "VALORLIQUIDO", Variant(liquido));
  const Currency baseAprox = R2(valorST) + R2(valorIPI) + VBP - DESC;
  const Currency nac = AplicaPercentual(baseAprox, r.V("R_IMPOSTOESTIMADON"));
  const Currency imp = AplicaPercentual(baseAprox, r.V("R_IMPOSTOESTIMADOI"));
  const Currency est = AplicaPercentual(baseAprox, r.V("R_IMPOSTOESTIMADOE"));
  const Currency mun = AplicaPercentual(baseAprox, r.V("R_IMPOSTOESTIMADOM"));
  const Currency aprox = nac + est + mun;
  Poe(it, "IMPESTIMADO_NAC", Variant(nac));
  Poe(it, "IMPESTIMADO_IMP", Variant(imp));
  Poe(it, "IMPESTIMADO_EST", Variant(est));
  Poe(it, "IMPESTIMADO_MUN", Variant(mun));
  Poe(it, "IMPOSTOAPROX", Variant(aprox));
  if (Variavel.CONSUMIDOR)
    Variavel.OBSITEM += TextoTributosAproximados(aprox, r.T("R_VERSAO"));
  Poe(it, "OBSITEM", Variant(Variavel.OBSITEM));

  // 10. The document's totals grow by the item.
  auto soma = [this](const char* campo, Currency v) { Poe(cdsNF, campo, Variant(ValorCampo(cdsNF, campo) + v)); };
  if (!Editando(cdsNF)) cdsNF.Edit();
  soma("IMPOSTOS_NAC", nac);
  soma("IMPOSTOS_IMP", imp);
  soma("IMPOSTOS_EST", est);
  soma("IMPOSTOS_MUN", mun);
  for (const char* c : {"BASEICMS", "BASEICMSST", "BASEPIS", "BASECOFINS", "BASEIPI", "VALORICMS", "VALORICMSST",
                        "VALORPIS", "VALORCOFINS", "VALORIPI"})
    soma(c, ValorCampo(it, c));
  soma("VALORFRETE_SOMADO", R2(frete));
  soma("VALORFRETE", R2(frete));
  soma("VALOROUTROS_SOMADO", R2(outros));
  soma("VALOROUTROS", R2(outros));
  soma("VALORDESCONTOS_PROD", descontos);
  soma("VALORDESCONTOS_NF", R2(rateio));
  soma("VALORACRESCIMO", R2(seguro));
  soma("TOTALITENS", quantidade);
  soma("COMISSAO", R2(comissao));
  soma("VALORPRODUTO", total);
  Poe(cdsNF, "VALORDESCONTO", Variant(ValorCampo(cdsNF, "VALORDESCONTOS_NF") + ValorCampo(cdsNF, "VALORDESCONTOS_PROD")));
  Currency documento = ValorCampo(cdsNF, "VALORPRODUTO") - ValorCampo(cdsNF, "VALORDESCONTO");
  for (const char* c : {"VALORFRETE", "VALOROUTROS", "VALORACRESCIMO", "VALORSERVICO", "VALORIPI", "VALORICMSST"})
    documento += ValorCampo(cdsNF, c);
  if (ValorCampo(cdsNF, "COUVERT") > Currency()) documento += ValorCampo(cdsNF, "COUVERT");
  Poe(cdsNF, "VALORTOTAL", Variant(documento));
  Poe(cdsNF, "IMPOSTOSTOTAIS", Variant(ValorCampo(cdsNF, "IMPOSTOS_NAC") + ValorCampo(cdsNF, "IMPOSTOS_IMP") +
                                       ValorCampo(cdsNF, "IMPOSTOS_EST") + ValorCampo(cdsNF, "IMPOSTOS_MUN")));
  m_tela.edValorTotal = FormatCurr("#,##0.00", documento);
}

bool TfrmPDVLogic::UltimoQueFica() const {
  // The last item that stands takes the rounding remainders; cancelled copies after it take none.
  const db::ClientDataSet& it = cdsProdutosNF;
  if (it.State() == db::TDataSetState::dsInsert) return false;
  for (int i = it.RecNo() + 1; i <= it.RecordCount(); ++i) {
    const Variant& c = it.ValueAt(i, "CANCELADOITEM");
    if (c.IsNull() || c.AsInteger() == 0) return false;
  }
  return true;
}

void TfrmPDVLogic::RecalculaNF() {
  if (!Editando(cdsNF)) cdsNF.Edit();
  Poe(cdsNF, "VALORTOTAL", Variant(ValorCampo(cdsNF, "VALORTOTAL") + ValorCampo(cdsNF, "VALORIPI") +
                                   ValorCampo(cdsNF, "VALORICMSST")));
  Variavel.VALOROUTROS = ValorCampo(cdsNF, "VALOROUTROS");
  Poe(cdsNF, "VALORPRODUTO", Variant(Currency()));

  // Every item that stands is taxed again in record order, and the sums are kept.
  static constexpr const char* kSomas[] = {
      "COMISSAO",  "IMPESTIMADO_NAC", "IMPESTIMADO_IMP", "IMPESTIMADO_EST", "IMPESTIMADO_MUN", "BASEICMS",
      "BASEICMSST", "BASEPIS",        "BASECOFINS",      "BASEIPI",         "VALORICMS",       "VALORICMSST",
      "VALORPIS",  "VALORCOFINS",     "VALORIPI",        "FRETE",           "DESCONTOS",       "DESCONTO_RATEIO",
      "SEGURO",    "QUANTIDADE",      "VALORTOTAL",      "OUTROS"};
  std::map<std::string, Currency> s;
  db::ClientDataSet& it = cdsProdutosNF;
  if (Editando(it)) it.Post();
  const int atual = it.RecNo();
  for (int i = 1; i <= it.RecordCount(); ++i) {
    it.SetRecNo(i);
    if (InteiroCampo(it, "CANCELADOITEM") != 0) continue;
    // The document's own totals are rewritten below from these sums, not grown item by item.
    CalculaImposto();
    it.Post();
    for (const char* c : kSomas) s[c] += ValorCampo(it, c);
  }
  if (atual > 0 && atual <= it.RecordCount()) it.SetRecNo(atual);
  if (!PagaTaxas && !TemOPAcrescimo) s["OUTROS"] = Currency();

  if (!Editando(cdsNF)) cdsNF.Edit();
  Poe(cdsNF, "COMISSAO", Variant(s["COMISSAO"]));
  for (const char* c : {"VALORCONSUMO", "VALORENERGIA", "VALORSERVICO"}) Poe(cdsNF, c, Variant(Currency()));
  Poe(cdsNF, "VALORPRODUTO", Variant(s["QUANTIDADE"].IsZero() || !(s["VALORTOTAL"] > Currency()) ? Currency()
                                                                                                : s["VALORTOTAL"]));
  for (const char* c : {"BASEICMS", "BASEICMSST", "BASEPIS", "BASECOFINS", "BASEIPI", "VALORICMS", "VALORICMSST",
                        "VALORPIS", "VALORCOFINS", "VALORIPI"})
    Poe(cdsNF, c, Variant(s[c]));
  Poe(cdsNF, "VALORFRETE_SOMADO", Variant(s["FRETE"]));
  Poe(cdsNF, "VALORFRETE", Variant(s["FRETE"]));
  Poe(cdsNF, "VALOROUTROS", Variant(s["OUTROS"]));
  Poe(cdsNF, "VALORDESCONTO", Variant(s["DESCONTOS"] + s["DESCONTO_RATEIO"]));
  Poe(cdsNF, "VALORACRESCIMO", Variant(s["SEGURO"]));
  Poe(cdsNF, "TOTALITENS", Variant(s["QUANTIDADE"]));
  Poe(cdsNF, "IMPOSTOS_NAC", Variant(s["IMPESTIMADO_NAC"]));
  Poe(cdsNF, "IMPOSTOS_IMP", Variant(s["IMPESTIMADO_IMP"]));
  Poe(cdsNF, "IMPOSTOS_EST", Variant(s["IMPESTIMADO_EST"]));
  Poe(cdsNF, "IMPOSTOS_MUN", Variant(s["IMPESTIMADO_MUN"]));
  Poe(cdsNF, "IMPOSTOSTOTAIS", Variant(s["IMPESTIMADO_NAC"] + s["IMPESTIMADO_IMP"] + s["IMPESTIMADO_EST"] +
                                       s["IMPESTIMADO_MUN"]));
  Poe(cdsNF, "VALORDESCONTOS_PROD", Variant(s["DESCONTOS"]));
  Poe(cdsNF, "VALORDESCONTOS_NF", Variant(s["DESCONTO_RATEIO"]));
  if (!PagaCouvert) Poe(cdsNF, "COUVERT", Variant(Currency()));
  Currency total = s["VALORTOTAL"] - (s["DESCONTOS"] + s["DESCONTO_RATEIO"]) + s["FRETE"] + s["OUTROS"] + s["SEGURO"] +
                   s["VALORIPI"] + s["VALORICMSST"];
  const Currency couvert = ValorCampo(cdsNF, "COUVERT");
  if (PagaCouvert && couvert > Currency()) total += couvert;
  Poe(cdsNF, "VALORTOTAL", Variant(total));
  m_tela.edValorTotal = FormatCurr("#,##0.00", total);
}
