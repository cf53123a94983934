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

void TfrmNFLogic::RecalculaTributos()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  if (!it.Active() || it.IsEmpty())
    return;
  Mostra(eMSG::WAIT_TEXT, "Calculando totais e tributos. Aguarde!", "TOTAIS E TRIBUTOS");
  if (it.State() == db::TDataSetState::dsEdit || it.State() == db::TDataSetState::dsInsert)
    it.Post();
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
      LiberaTecladoMouse();
      Mostra(eMSG::ERR_OTHER, "Erro na validação dos dados do documento", "DOCUMENTOS",
             std::string(e.what()) + " " + Texto(it, "DESCRICAO"));
    }
    it.Post();
  }
  LiberaTecladoMouse();
  if (m_ctx.FechaMensagem)
    m_ctx.FechaMensagem();
}
