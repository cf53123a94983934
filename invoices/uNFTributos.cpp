// The taxes of the invoice's items: one item from the tax rule that BUSCA_TRIBUTOS gives for its
// product, the party, the company and the operation (or from the values typed for it), and every
// item again when something the rule depends on changed.

#include "invoices/uNFLogic.h"
#include "invoices/uNFRateio.h"

#include "core/persistence/uDataSets.h"
#include "core/routines/uDatabaseRoutines.h"
#include "core/routines/uFormulas.h"
#include "core/routines/uFuncoes.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

Currency R2(Currency v)
{
  return v.RoundTo(2, kPar);
}

std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

int Inteiro(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? 0 : f->AsInteger();
}

// A column of the rule's or the product's row: null (or no row) read as empty text or 0.
struct TLinha {
  explicit TLinha(const db::Query& q) : q(q) {}
  const db::TField* F(const char* c) const { return q.Eof() ? nullptr : q.FindField(c); }
  Currency V(const char* c) const
  {
    const db::TField* f = F(c);
    return !f || f->IsNull() ? Currency() : f->AsCurrency();
  }
  std::string T(const char* c) const
  {
    const db::TField* f = F(c);
    return !f || f->IsNull() ? std::string() : f->AsString();
  }
  int I(const char* c) const
  {
    const db::TField* f = F(c);
    return !f || f->IsNull() ? 0 : f->AsInteger();
  }
  std::optional<Currency> Opcional(const char* c) const
  {
    const db::TField* f = F(c);
    return !f || f->IsNull() ? std::nullopt : std::optional<Currency>(f->AsCurrency());
  }
  bool Nulo(const char* c) const
  {
    const db::TField* f = F(c);
    return !f || f->IsNull();
  }
  const db::Query& q;
};

} // namespace

void TfrmNFLogic::CalculaImposto()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  db::ClientDataSet& nf = d.cdsNF;
  auto poe = [&it](const char* campo, Currency v) { it.FieldByName(campo).AsCurrency(v); };
  auto poeTexto = [&it](const char* campo, const std::string& v) { it.FieldByName(campo).AsString(v); };
  const bool terceiros = TipoDocumento == TTipoDocumento::tdEntradaTerceiros;
  const bool digitada = Tela.Tributacao == 0 || Inteiro(it, "TRIBUTACAODIGITADA") == 1;
  const bool retira = Tela.Retira == 0;

  // 1. The note is built again; a complementary invoice carries no quantities.
  BloqueiaTecladoMouse();
  poeTexto("OBSITEM", "");
  poeTexto("TIPONF", Texto(nf, "TIPO"));
  PosicionaCFOP();
  db::ClientDataSet& operacao = d.fdqCFOP;
  const std::string cfopOperacao = operacao.Active() && !operacao.IsEmpty() ? Texto(operacao, "CFOP") : std::string();
  if (operacao.Active() && !operacao.IsEmpty() && Inteiro(operacao, "FINALIDADE_NFE") == 2) {
    poe("QUANTIDADE", Currency());
    poe("QUANTIDADETRIBUTAVEL", Currency());
  }

  // 2. The rule; goods taken at the counter are taxed for no particular party.
  const int produto = Inteiro(it, "CODIGOPRODUTO");
  int pessoa = StrToIntDef(Trim(Tela.PessoaCodigo), 0);
  if (!digitada && retira)
    pessoa = 0;
  // Every item is taxed, again at each total: the statements stay prepared on the connection.
  db::Query& q = Conexao().KeptQuery("SELECT * FROM BUSCA_TRIBUTOS(:PARAM_PRODUTO,:PARAM_PESSOA,:PARAM_EMPRESA, "
                                     ":PARAM_TIPODOC, :PARAM_CSTENTRADA, :PARAM_CFOP)",
                                     Transacao());
  const db::TCloseOnExit fechaRegra(q);
  q.ParamByName("PARAM_PRODUTO").AsInteger(produto);
  q.ParamByName("PARAM_PESSOA").AsInteger(pessoa);
  q.ParamByName("PARAM_EMPRESA").AsInteger(Inteiro(nf, "EMPRESA"));
  q.ParamByName("PARAM_TIPODOC").AsInteger(digitada ? 1 : 0);
  q.ParamByName("PARAM_CSTENTRADA").AsString(digitada ? "%" + Copy(Texto(it, "CSTICMS"), 1, 2) : std::string());
  q.ParamByName("PARAM_CFOP").AsString(cfopOperacao);
  q.Open();
  const TLinha r(q);

  // 3. No rule: the item is not taxed (a supplier's entry goes on with what it brought).
  if (r.Nulo("R_CSTICMS") && !terceiros) {
    LiberaTecladoMouse();
    if (m_ctx.FechaMensagem)
      m_ctx.FechaMensagem();
    throw EAbort(retira ? std::string("Não foi possivel encontrar tributação cadastrada pessoas: 0 - DIVERSOS")
                        : "Não foi possivel encontrar tributação cadastrada pessoas: " + Texto(nf, "NOMEPESSOA"));
  }

  // 4 and 5. The rule's formulas, rates and codes, or the item's own.
  TRegraFormulas regra;
  if (!terceiros)
    regra = TRegraFormulas{r.T("R_FBCIPI"), r.T("R_FBCICMS"), r.T("R_FICMS"), r.T("R_FBCICMSST"), r.T("R_FICMSST")};
  std::string origem, cstICMS, cstPIS, cstCOFINS, cstIPI, versao;
  Currency aliquotaPIS, aliquotaCOFINS, estimadoNac, estimadoImp, estimadoEst, estimadoMun;
  int somaPISCOFINS = 0;
  int modalidadeST = 0;
  Currency coringaST;
  if (!digitada) {
    regra.PICMS = r.V("R_PAUTAICMS");
    regra.PSTICMS = r.V("R_PAUTAICMSST");
    regra.RED = r.V("R_REDUCAOBC");
    regra.CARGA = r.V("R_CARGAICMS");
    regra.ALICMS = r.V("R_ALIQUOTAICMS");
    regra.ALSTICMS = r.V("R_ALIQUOTAICMSST");
    origem = r.T("R_ORIGEM_CST");
    cstICMS = r.T("R_CSTICMS");
    somaPISCOFINS = r.I("R_SOMAPISCOFINS");
    modalidadeST = r.I("R_MODICMSST");
    estimadoNac = r.V("R_IMPOSTOESTIMADON");
    estimadoImp = r.V("R_IMPOSTOESTIMADOI");
    estimadoEst = r.V("R_IMPOSTOESTIMADOE");
    estimadoMun = r.V("R_IMPOSTOESTIMADOM");
    versao = r.T("R_VERSAO");
    if (TipoDocumento == TTipoDocumento::tdSaida || TipoDocumento == TTipoDocumento::tdDevolucaoEntrada) {
      aliquotaPIS = r.V("R_ALIQUOTAPISSAIDA");
      aliquotaCOFINS = r.V("R_ALIQUOTACOFINSSAIDA");
      regra.ALIPI = r.V("R_ALIQUOTAIPISAIDA");
      cstPIS = r.T("R_CSTPISSAIDA");
      cstCOFINS = r.T("R_CSTCOFINSSAIDA");
      cstIPI = r.T("R_CSTIPISAIDA");
    } else if (TipoDocumento == TTipoDocumento::tdEntradaPropria || TipoDocumento == TTipoDocumento::tdDevolucaoSaida) {
      // The rule's entry side carries no IPI rate.
      aliquotaPIS = r.V("R_ALIQUOTAPISENTRADA");
      aliquotaCOFINS = r.V("R_ALIQUOTACOFINSENTRADA");
      cstPIS = r.T("R_CSTPISENTRADA");
      cstCOFINS = r.T("R_CSTCOFINSENTRADA");
      cstIPI = r.T("R_CSTIPIENTRADA");
    }
  } else {
    regra.ALICMS = ValorCampo(it, "ALIQUOTAICMS");
    regra.ALSTICMS = ValorCampo(it, "ALIQUOTAICMSST");
    regra.ALIPI = ValorCampo(it, "ALIQUOTAIPI");
    aliquotaPIS = ValorCampo(it, "ALIQUOTAPIS");
    aliquotaCOFINS = ValorCampo(it, "ALIQUOTACOFINS");
    origem = Texto(it, "ORIGEM_CST");
    cstICMS = Texto(it, "CSTICMS");
    cstPIS = Texto(it, "CSTPIS");
    cstCOFINS = Texto(it, "CSTCOFINS");
    cstIPI = Texto(it, "CSTIPI");
    coringaST = ValorCampo(it, "CORINGAICMSST");
    modalidadeST = Inteiro(it, "TIPOBCICMSST");
  }

  // 6. What both modes take from the rule.
  const std::string tipoProduto = r.T("R_TIPOPRODUTO"), uf = r.T("R_UF"), ufEmpresa = r.T("R_UFEMPRESA");
  Variavel.UFOUTRA = ufEmpresa;
  const int modalidade = r.I("R_MODICMS");
  const int linhaRegra = r.I("R_IDTRIBUTACAO_ITENS");
  poe("ALIQUOTAUFDESTINO", r.V("R_PERCENTUALUFDEST"));
  poe("ALIQUOTAFUNDOPROBREZA", r.V("R_PERCENTUALFUNDO"));
  poe("BASEUFDESTINO", r.V("R_BASEUFDEST"));
  poe("BASEFUNDOPOBREZA", r.V("R_BASEFUNDO"));
  poeTexto("ENQUADRAMENTOIPI", r.T("R_ENQUADRAMENTOIPI"));
  const bool lubrificante = r.I("R_LUBRIFICANTE") == 0;
  const bool contribuinte = r.I("R_CONTRIBUINTE") == 1;
  q.Close();

  // 7 and 8. The shares of the header's charges, then the item's working values.
  const bool ultimo = it.State() != db::TDataSetState::dsInsert && it.RecNo() == it.RecordCount();
  RateiaEncargosItem(it, nf, Variavel, ultimo, terceiros && Variavel.IMPORTAXML);
  BloqueiaTecladoMouse();
  Currency DESC = ValorCampo(it, "DESCONTOS") + ValorCampo(it, "DESCONTO_RATEIO");
  const Currency VBP = ValorCampo(it, "VALORTOTAL");
  const Currency FRETE = ValorCampo(it, "FRETE"), SEG = ValorCampo(it, "SEGURO"), OUTRO = ValorCampo(it, "OUTROS");

  // 9. The product: taxable unit, commission and service tax, long description, CEST.
  db::Query& qp = Conexao().KeptQuery(
      "SELECT P.*, N.NCM AS CODIGONCM FROM PRODUTOS P INNER JOIN NCM N ON P.NCM = N.CODIGO WHERE P.CODIGO = :PARAM",
      Transacao());
  const db::TCloseOnExit fechaProduto(qp);
  qp.ParamByName("PARAM").AsInteger(produto);
  qp.Open();
  const TLinha p(qp);
  const TProdutoItemNF prod{p.T("UNSAIDA"),           p.T("UNTRIBUTADA"), p.T("TIPOFATORTRIBUTADO"),
                            p.T("TIPOPRODUTO"),       p.T("DESCRICAOALONGADA"), p.T("CEST"),
                            p.T("CODIGONCM"),         p.Opcional("FATORUNTRIBUTADA"), p.Opcional("COMISSAO")};
  qp.Close();
  UnidadeTributavelItem(it, prod);
  const Currency comissao = ComissaoItem(VBP, DESC, prod);
  ISSItem(it, prod, Config() ? ValorCampo(*Config(), "ALIQUOTASIMPLES") : Currency(), VBP, DESC);
  DescricaoAlongadaItem(it, prod, ConfigInt("NFE_CONCDESCRIPROD") == 1, Variavel.NAODESCRICAOPROD);
  if (!terceiros && !ImportaXMLAberto)
    CESTItem(prod, cstICMS);

  // 10 and 11. The bases and values: the rule's formulas, or the item's typed values.
  TTributosFormulas t;
  Currency basePIS, valorPIS, valorCOFINS;
  if (!digitada) {
    t = CalculaTributosFormulas(regra, {VBP, DESC, FRETE, SEG, OUTRO}, Tela.ModeloChave == "02");
    basePIS = VBP - DESC;
    valorPIS = AplicaPercentual(basePIS, aliquotaPIS);
    valorCOFINS = AplicaPercentual(basePIS, aliquotaCOFINS);
  } else {
    t = TTributosFormulas{ValorCampo(it, "BASEIPI"),   ValorCampo(it, "VALORIPI"),   ValorCampo(it, "BASEICMS"),
                          ValorCampo(it, "VALORICMS"), ValorCampo(it, "BASEICMSST"), ValorCampo(it, "VALORICMSST")};
    basePIS = ValorCampo(it, "BASEPIS");
    valorPIS = ValorCampo(it, "VALORPIS");
    valorCOFINS = ValorCampo(it, "VALORCOFINS");
  }
  const Currency baseCOFINS = digitada ? ValorCampo(it, "BASECOFINS") : basePIS;

  // 12. Where the party stands; an exit taken at the counter is an in-state sale.
  bool interno = uf == ufEmpresa;
  if (retira && !interno && TipoDocumento == TTipoDocumento::tdSaida)
    interno = true;
  const bool exterior = uf == "EX";
  if (cstIPI == "52")
    t.BaseIPI = Currency();

  // 13 and 14. The item's CFOP (one typed for the item stays), and the export page of an export or
  // an import.
  if (Trim(Texto(it, "CFOP")).empty() || !digitada)
    poeTexto("CFOP", SelecionaCFOP(TiraPontos(cfopOperacao), cstICMS, tipoProduto, contribuinte, exterior, interno,
                                   lubrificante));
  const std::string cfop = Texto(it, "CFOP");
  const bool exportacao = !cfop.empty() && (cfop[0] == '7' || cfop[0] == '3');
  if (Tela.Botoes["btnExportacao"] != exportacao) {
    Tela.Botoes["btnExportacao"] = exportacao;
    OrganizaBotoes();
  }

  // 15 to 18. The codes, rates, bases and values.
  poeTexto("ORIGEM_CST", origem);
  poeTexto("CSTICMS", cstICMS);
  poeTexto("CSTPIS", cstPIS);
  poeTexto("CSTCOFINS", cstCOFINS);
  poeTexto("CSTIPI", cstIPI);
  poe("ALIQUOTAICMS", regra.ALICMS);
  poe("ALIQUOTAICMSST", regra.ALSTICMS);
  poe("ALIQUOTAPIS", aliquotaPIS);
  poe("ALIQUOTACOFINS", aliquotaCOFINS);
  poe("ALIQUOTAIPI", regra.ALIPI);
  db::ClientDataSet& xml = d.cdsXMLItens;
  if (Variavel.IMPORTAXML && xml.Active() && !xml.IsEmpty() && !Trim(Texto(xml, "CFOP")).empty())
    poeTexto("CFOP", Texto(xml, "CFOP"));
  const struct {
    const char* Campo;
    Currency Valor;
  } valores[] = {{"BASEICMS", t.BaseICMS},       {"BASEICMSST", t.BaseICMSST}, {"BASEPIS", basePIS},
                 {"BASECOFINS", baseCOFINS},     {"BASEIPI", t.BaseIPI},       {"VALORICMS", t.ValorICMS},
                 {"VALORICMSST", t.ValorICMSST}, {"VALORPIS", valorPIS},       {"VALORCOFINS", valorCOFINS},
                 {"VALORIPI", t.ValorIPI},       {"VALORCUSTO", Currency()},   {"DESCONTO_RATEIO", ValorCampo(it, "DESCONTO_RATEIO")},
                 {"SEGURO", SEG},                {"FRETE", FRETE},             {"OUTROS", OUTRO},
                 {"COMISSAO", comissao}};
  for (const auto& v : valores)
    poe(v.Campo, R2(v.Valor));
  // The import and service taxes the item did not get (goods of the country, no service) are none,
  // not unknown: the item's electronic document reads them as amounts.
  for (const char* c : {"BASEIMPORTACAO", "VALORADUANEIRO", "VALORIMPOSTOIMPORTACAO", "VALORIOF", "BASEISS",
                        "ALIQUOTAISS", "VALORISS"})
    if (it.FieldByName(c).IsNull())
      it.FieldByName(c).AsCurrency(Currency());
  if (somaPISCOFINS == 1)
    poe("PISCOFINSSOMADO", R2(valorCOFINS + valorPIS));
  poe("CORINGAICMS", regra.PICMS);
  poe("CORINGAICMSST", !regra.PSTICMS.IsZero() ? regra.PSTICMS : coringaST);
  poe("REDUCAOICMS", regra.RED);
  it.FieldByName("TIPOBCICMS").AsInteger(modalidade);
  it.FieldByName("TIPOBCICMSST").AsInteger(modalidadeST);
  it.FieldByName("ATUALIZAESTOQUE").AsInteger(Variavel.ATUALIZAESTOQUE ? 1 : 0);

  // 19 and 20. The customer's order reference, and the net value.
  DESC = ValorCampo(it, "DESCONTOS") + ValorCampo(it, "DESCONTO_RATEIO");
  ReferenciaPedidoItem(it, Variavel);
  poe("VALORLIQUIDO", VBP + t.ValorICMSST + SEG + OUTRO + FRETE + t.ValorIPI - DESC);

  // 21. The approximate taxes of an exit (the imported goods' share is kept, not added).
  Currency nac, imp, est, mun;
  if (TipoDocumento == TTipoDocumento::tdSaida) {
    const Currency base = t.ValorICMSST + t.ValorIPI + VBP - DESC;
    nac = AplicaPercentual(base, estimadoNac);
    imp = AplicaPercentual(base, estimadoImp);
    est = AplicaPercentual(base, estimadoEst);
    mun = AplicaPercentual(base, estimadoMun);
  }
  poe("IMPESTIMADO_NAC", nac);
  poe("IMPESTIMADO_IMP", imp);
  poe("IMPESTIMADO_EST", est);
  poe("IMPESTIMADO_MUN", mun);
  const Currency aproximado = mun + est + nac;
  poe("IMPOSTOAPROX", aproximado);
  if (TipoDocumento == TTipoDocumento::tdSaida && Variavel.IBPT)
    poeTexto("OBSITEM", Texto(it, "OBSITEM") + TextoTributosAproximados(aproximado, versao));

  // 22.
  it.FieldByName("IDTRIBUTACAOITENS").AsInteger(linhaRegra);
}

void TfrmNFLogic::CESTItem(const TProdutoItemNF& produto, const std::string& cstICMS)
{
  db::ClientDataSet& it = dmDataSets().cdsProdutosNF;
  const bool substituido = CSTSubstituicao(cstICMS);
  if (!produto.CEST.empty())
    it.FieldByName("CEST").AsString(produto.CEST);
  else if (Texto(it, "CEST").empty())
    it.FieldByName("CEST").AsString(RetornaCEST(Conexao(), Transacao(), produto.CODIGONCM, m_ctx.Telas.EscolheCEST));
  if (substituido && Texto(it, "CEST").empty() && Tela.ModeloChave != "02")
    throw Exception("Produto Cod: " + std::to_string(Inteiro(it, "CODIGOPRODUTO")) + " - " + Texto(it, "DESCRICAO") +
                    " é substituto tributário e não possui NCM com CEST, corrija. Essa nota não aprovará!");
}

namespace {

// A value into `s`, kind first, so that two values read alike only when they are the same.
void Acrescenta(std::string& s, const Variant& v)
{
  s += static_cast<char>('A' + static_cast<int>(v.Type()));
  auto bytes = [&s](const auto& x) { s.append(reinterpret_cast<const char*>(&x), sizeof x); };
  switch (v.Type()) {
  case TVarType::Null:
    break;
  case TVarType::Boolean:
  case TVarType::Integer:
    bytes(v.AsInt64());
    break;
  case TVarType::Currency:
    bytes(v.AsCurrency().Raw());
    break;
  case TVarType::String: {
    const std::string t = v.AsString();
    bytes(t.size());
    s += t;
    break;
  }
  default:
    bytes(v.AsFloat());
    break;
  }
}

void Acrescenta(std::string& s, const std::string& t)
{
  Acrescenta(s, Variant(t));
}

} // namespace

std::string TfrmNFLogic::EntradasTributos()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  db::ClientDataSet& nf = d.cdsNF;
  std::string s;
  // What the pass reads besides the items: the kind of document, the screen's choices, the
  // header's charges and the company, the operation's CFOP, the purchase XML, the settings.
  Acrescenta(s, Variant(static_cast<int>(TipoDocumento)));
  for (bool b : {ImportaXMLAberto, Tela.Interestadual, Variavel.IMPORTAXML, Variavel.IBPT, Variavel.ATUALIZAESTOQUE,
                 Variavel.NAODESCRICAOPROD})
    Acrescenta(s, Variant(b));
  for (int i : {Tela.Tributacao, Tela.Retira, Tela.CFOPChave})
    Acrescenta(s, Variant(i));
  for (const std::string* t : {&Tela.PessoaCodigo, &Tela.ModeloChave, &Variavel.NUMEROPEDIDO, &Variavel.ITEMPEDIDO})
    Acrescenta(s, *t);
  for (const char* c : {"TIPO", "EMPRESA"})
    if (const db::TClientField* f = nf.FindField(c))
      Acrescenta(s, f->Value());
  // The charges as the pass reads them (an empty one is none).
  for (const char* c : {"VALORDESCONTOS_NF", "VALORFRETE", "VALORFORA", "VALOROUTROS", "VALORACRESCIMO"})
    Acrescenta(s, Variant(ValorCampo(nf, c)));
  Acrescenta(s, Variant(EditandoNF()));
  db::ClientDataSet& cfops = d.fdqCFOP;
  Acrescenta(s, Variant(cfops.Active() ? cfops.RecordCount() : -1));
  db::ClientDataSet& xml = d.cdsXMLItens;
  Acrescenta(s, Variant(xml.Active() ? xml.RecordCount() : -1));
  if (xml.Active() && !xml.IsEmpty()) {
    Acrescenta(s, Variant(xml.RecNo()));
    Acrescenta(s, Texto(xml, "CFOP"));
  }
  Acrescenta(s, Variant(ConfigInt("NFE_CONCDESCRIPROD")));
  Acrescenta(s, Variant(Config() ? ValorCampo(*Config(), "ALIQUOTASIMPLES") : Currency()));
  // Every column of every item in the order the pass goes, but the order number the totals give
  // the rows (the pass never reads it).
  const int linhas = it.Active() ? it.RecordCount() : 0, campos = it.Active() ? it.FieldCount() : 0;
  const int ordem = it.Active() && it.FindField("IDORDEM") ? it.FieldIndex("IDORDEM") : -1;
  Acrescenta(s, Variant(linhas));
  for (int r = 1; r <= linhas; ++r)
    for (int c = 0; c < campos; ++c)
      if (c != ordem)
        Acrescenta(s, it.ValueAt(r, c));
  return s;
}

void TfrmNFLogic::GuardaTributosCorrentes(std::string entradas)
{
  TTributosCorrentes t;
  t.Entradas = std::move(entradas);
  t.Variavel = {Variavel.TOTALNF, Variavel.DESCONTO, Variavel.VALORFRETE, Variavel.VALORFORA, Variavel.VALOROUTROS,
                Variavel.VALORACRESCIMO};
  t.UFOUTRA = Variavel.UFOUTRA;
  t.CONSUMIDOR = Variavel.CONSUMIDOR;
  t.Exportacao = Tela.Botoes["btnExportacao"];
  m_tributos = std::move(t);
}

bool TfrmNFLogic::TributosCorrentes()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  if (!it.Active() || it.State() == db::TDataSetState::dsEdit || it.State() == db::TDataSetState::dsInsert)
    return false;
  // No item: nothing to tax.
  if (it.IsEmpty())
    return true;
  return m_tributos && m_tributos->Entradas == EntradasTributos();
}

void TfrmNFLogic::ItemLancadoComTributos(bool correntes)
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  db::ClientDataSet& nf = d.cdsNF;
  const std::optional<TTributosCorrentes> anterior = std::move(m_tributos);
  m_tributos.reset();
  // The item's taxes stand by themselves when no charge of the header is shared over the items;
  // then the other items, current before, stay current, and the new one is when taxing it once
  // more as a pass would changes nothing. A pass leaves what the last row's taxes leave: the new
  // row's when it is the last, else (a grid with the newest row first) the last pass's.
  if (!correntes || it.State() != db::TDataSetState::dsBrowse || it.IsEmpty())
    return;
  const bool ultimo = it.RecNo() == it.RecordCount();
  if (!ultimo && !(it.RecNo() == 1 && anterior))
    return;
  for (const char* c : {"VALORDESCONTOS_NF", "VALORFRETE", "VALORFORA", "VALOROUTROS", "VALORACRESCIMO"})
    if (!ValorCampo(nf, c).IsZero())
      return;
  const std::string antes = EntradasTributos();
  const auto ponto = it.SavePoint();
  const nf::TVariavel variavel = Variavel;
  const bool exportacao = Tela.Botoes["btnExportacao"];
  bool igual = false;
  try {
    it.Edit();
    CalculaImposto();
    it.Post();
    igual = EntradasTributos() == antes;
  } catch (const std::exception&) {
    if (it.State() != db::TDataSetState::dsBrowse)
      it.Cancel();
  }
  const std::string ufOutra = Variavel.UFOUTRA;
  const bool consumidor = Variavel.CONSUMIDOR;
  // The entry's state is left as it was, whatever the check found.
  if (!igual)
    it.RestoreSavePoint(*ponto);
  Variavel = variavel;
  if (Tela.Botoes["btnExportacao"] != exportacao) {
    Tela.Botoes["btnExportacao"] = exportacao;
    OrganizaBotoes();
  }
  if (!igual)
    return;
  // What a pass over the items would leave: the products total, the charges' counters at nothing.
  TTributosCorrentes t;
  t.Entradas = antes;
  t.Variavel = {it.Sum("VALORTOTAL"), Currency(), Currency(), Currency(), Currency(), Currency()};
  t.UFOUTRA = ultimo ? ufOutra : anterior->UFOUTRA;
  t.CONSUMIDOR = ultimo ? consumidor : anterior->CONSUMIDOR;
  t.Exportacao = ultimo ? exportacao : anterior->Exportacao;
  m_tributos = std::move(t);
}

void TfrmNFLogic::RecalculaTributos()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  if (!it.Active() || it.IsEmpty())
    return;
  Mostra(eMSG::WAIT_TEXT, "Calculando totais e tributos. Aguarde!", "TOTAIS E TRIBUTOS");
  if (it.State() == db::TDataSetState::dsEdit || it.State() == db::TDataSetState::dsInsert)
    it.Post();
  // Items taxed on these very inputs by a pass that changed nothing: another would change nothing
  // either. What it leaves besides the items is put back as it left it.
  std::string entradas = EntradasTributos();
  if (m_tributos && m_tributos->Entradas == entradas) {
    const TTributosCorrentes& t = *m_tributos;
    Variavel.TOTALNF = t.Variavel[0];
    Variavel.DESCONTO = t.Variavel[1];
    Variavel.VALORFRETE = t.Variavel[2];
    Variavel.VALORFORA = t.Variavel[3];
    Variavel.VALOROUTROS = t.Variavel[4];
    Variavel.VALORACRESCIMO = t.Variavel[5];
    Variavel.UFOUTRA = t.UFOUTRA;
    Variavel.CONSUMIDOR = t.CONSUMIDOR;
    const bool proprio = TipoDocumento == TTipoDocumento::tdEntradaPropria || TipoDocumento == TTipoDocumento::tdSaida ||
                         TipoDocumento == TTipoDocumento::tdDevolucaoEntrada ||
                         TipoDocumento == TTipoDocumento::tdDevolucaoSaida;
    if (proprio && EditandoNF())
      d.cdsNF.FieldByName("INTERESTADUAL").AsInteger(Tela.Interestadual ? 1 : 0);
    if (Tela.Botoes["btnExportacao"] != t.Exportacao) {
      Tela.Botoes["btnExportacao"] = t.Exportacao;
      OrganizaBotoes();
    }
    for (it.First(); !it.Eof(); it.Next()) {
    }
    LiberaTecladoMouse();
    if (m_ctx.FechaMensagem)
      m_ctx.FechaMensagem();
    return;
  }
  m_tributos.reset();
  bool falhou = false;
  // Each charge of the header is shared once over the pass, in proportion to the products total.
  Variavel.TOTALNF = it.Sum("VALORTOTAL");
  db::ClientDataSet& nf = d.cdsNF;
  Variavel.DESCONTO = ValorCampo(nf, "VALORDESCONTOS_NF");
  Variavel.VALORFRETE = ValorCampo(nf, "VALORFRETE");
  Variavel.VALORFORA = ValorCampo(nf, "VALORFORA");
  Variavel.VALOROUTROS = ValorCampo(nf, "VALOROUTROS");
  Variavel.VALORACRESCIMO = ValorCampo(nf, "VALORACRESCIMO");
  for (it.First(); !it.Eof(); it.Next()) {
    it.Edit();
    try {
      CalculaImposto();
    } catch (const std::exception& e) {
      falhou = true;
      LiberaTecladoMouse();
      Mostra(eMSG::ERR_OTHER, "Erro na validação dos dados do documento", "DOCUMENTOS",
             std::string(e.what()) + " " + Texto(it, "DESCRICAO"));
    }
    it.Post();
  }
  if (!falhou && EntradasTributos() == entradas)
    GuardaTributosCorrentes(std::move(entradas));
  LiberaTecladoMouse();
  if (m_ctx.FechaMensagem)
    m_ctx.FechaMensagem();
}
