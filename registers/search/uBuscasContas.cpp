// The search kinds of finance, accounting and configuration: operations, management and
// revenue-service accounts, accumulators, cash-register openings, classifications, payroll headings,
// receipts, provisions, currencies, boleto remittances, special rights and CFOP codes, with what a
// choice hands to each screen that asks.

#include "registers/search/uBuscasKinds.h"

#include "core/routines/uConversoes.h"

#include "platform/rtl/DateTime.h"

#include <algorithm>

namespace {

using namespace buscas;
using R = TTipoRetorno;

std::string Txt(const db::ClientDataSet& l, const char* coluna)
{
  const Variant v = Valor(l, coluna);
  return v.IsNull() ? std::string() : v.AsString();
}

const TOrigemBusca& Origem(const TContextoBusca& c)
{
  static const TOrigemBusca vazia;
  return c.Origem ? *c.Origem : vazia;
}

// The operations a screen may post with: never the change, the closing or the split rows the counter
// writes itself; in the users register only the sale and return kinds linked to a CFOP of the company.
TConsultaBusca ConsultaOperacao(const TContextoBusca& c)
{
  const TOrigemBusca& o = Origem(c);
  const bool usuarios = c.Retorno == R::trUsuarios;
  std::string sql = "SELECT OP.CODIGO, OP.DESCRICAO FROM OPERACOES OP\nINNER JOIN OPERACOES_TIPO OT ON OP.TIPO = OT.ID\n";
  // One row per operation even when it is linked to several CFOPs of the company.
  if (usuarios) sql = "SELECT DISTINCT OP.CODIGO, OP.DESCRICAO FROM OPERACOES OP\nINNER JOIN OPERACOES_TIPO OT ON OP.TIPO = OT.ID\n"
                      "INNER JOIN CFOP_OPERACOES CO ON CO.IDOPERACAO = OP.CODIGO\nINNER JOIN CFOP C ON C.CODIGO = CO.IDCFOP\n";
  sql += "WHERE OP.ATIVO = 1 AND OP.DESCRICAO LIKE :PARAM\n";
  TConsultaBusca q{{}, {{"PARAM", Contem(c.Texto)}}};
  if (usuarios) {
    sql += "AND C.IDEMPRESA = :EMPRESA\n";
    q.Parametros.push_back({"EMPRESA", c.Empresa});
  }
  sql += "AND NOT OP.DESCRICAO IN ('TROCO +','TROCO -','FECHAMENTO DE CAIXA','MULTIPLAS FORMAS DE PAGAMENTO','DIVERSOS')\n";
  if (o.Transferencias.Aberta) {
    if (c.Retorno == R::trTransferenciaCaixa) {
      if (o.Transferencias.TipoSaida == "C") sql += "AND OP.TIPO IN (4)\n";
      if (o.Transferencias.TipoSaida == "B") sql += "AND OP.TIPO IN (6)\n";
    } else if (c.Retorno == R::trTransferenciaBanco) {
      if (o.Transferencias.TipoEntrada == "C") sql += "AND OP.TIPO IN (5)\n";
      if (o.Transferencias.TipoEntrada == "B") sql += "AND OP.TIPO IN (7)\n";
    }
  } else {
    if (o.Movimentos.Aberta) {
      if (o.Movimentos.TipoOrigem != "NOTAFISCAL") {
        if (o.Movimentos.TipoMovimento == "C")
          sql += o.Movimentos.TemProvisoes ? "AND OT.GRUPOOP IN (2,7)\n" : "AND OP.TIPO IN (4,5,20)\n";
        if (o.Movimentos.TipoMovimento == "B") sql += "AND OP.TIPO IN (6,7,21)\n";
      } else {
        sql += "AND OT.GRUPOOP IN (1) AND NOT OT.ID = 3\n";
      }
    }
    if (o.ChequeBaixa.Aberta) sql += o.ChequeBaixa.Proprio ? "AND OP.TIPO IN (7,21)\n" : "AND OP.TIPO IN (4,6,20,21)\n";
    if (o.UsuariosAberto) sql += "AND OP.TIPO IN (2,3,14,15,16,32,42,46,47,48,49)\n";
  }
  q.SQL = std::move(sql);
  return q;
}

// The screen code the finance screens set before an account search, as the chart stores it: 1 to 15
// as they are, anything else 0.
int CodigoMostrarEm(int codigo)
{
  return codigo >= 1 && codigo <= 15 ? codigo : 0;
}

// Code and description into a screen's two edits, then the focus.
TDefinicaoBusca::TEfeito CD(const char* form, const char* cod, const char* desc, const char* foco = nullptr,
                            const char* colCod = "CODIGO", const char* colDesc = "DESCRICAO")
{
  std::vector<TPasso> p = {Texto(cod, colCod), Texto(desc, colDesc)};
  if (foco) p.push_back(Foco(foco));
  return Efeito(form, std::move(p));
}

// A provision's launch day in the current month; a day the month lacks (31 in a 30-day month) is
// its last day, so the provision still posts this month.
TDateTime DiaDoMes(const db::ClientDataSet& l, TDateTime hoje)
{
  int a = 0, m = 0, d = 0;
  DecodeDate(hoje, a, m, d);
  const Variant v = Valor(l, "DIALANCAMENTO");
  const int dia = v.IsNull() ? 1 : v.AsInteger();
  return EncodeDate(a, m, std::clamp(dia, 1, DaysInAMonth(a, m)));
}

void OperacaoUsuario(const db::ClientDataSet& l, std::vector<TEscrita>& e)
{
  e.push_back({TTipoEscrita::Metodo, "recBuscaOperacoes.OnClear", {}});
  e.push_back({TTipoEscrita::Campo, "recBuscaOperacoes.CODIGO", Txt(l, "CODIGO")});
  e.push_back({TTipoEscrita::Campo, "recBuscaOperacoes.DESCRICAO", Txt(l, "DESCRICAO")});
  e.push_back({TTipoEscrita::Texto, "edtDescOperacoes", Txt(l, "DESCRICAO")});
}

void PermissaoUsuario(const db::ClientDataSet& l, std::vector<TEscrita>& e)
{
  const std::string desc = Txt(l, "CODIGO") + " - " + Txt(l, "DESCRICAO");
  e.push_back({TTipoEscrita::Metodo, "PermissaoEspecial.OnClear", {}});
  e.push_back({TTipoEscrita::Campo, "PermissaoEspecial.CODIGO", Txt(l, "CODIGO")});
  e.push_back({TTipoEscrita::Campo, "PermissaoEspecial.DESCRICAO", desc});
  e.push_back({TTipoEscrita::Texto, "edDescPermissaoEspecial", desc});
}

void CFOPUsuario(const db::ClientDataSet& l, std::vector<TEscrita>& e)
{
  const std::string desc = Txt(l, "CFOP") + " - " + Txt(l, "DESCRICAO");
  e.push_back({TTipoEscrita::Metodo, "recBuscaCFOP.OnClear", {}});
  e.push_back({TTipoEscrita::Campo, "recBuscaCFOP.CODIGO", Txt(l, "CODIGO")});
  e.push_back({TTipoEscrita::Campo, "recBuscaCFOP.CFOP", Txt(l, "CFOP")});
  e.push_back({TTipoEscrita::Campo, "recBuscaCFOP.DESCRICAO", desc});
  e.push_back({TTipoEscrita::Texto, "edtDescCFOP", desc});
}

// The general configuration's default operations: return kind → integer field of cdsCadAutomatizado.
const std::pair<R, const char*> kConfigOperacoes[] = {
    {R::trConfigJurosCR, "JUROSCR"},           {R::trConfigJurosCP, "JUROSCP"},
    {R::trConfigDescontosCR, "DESCONTOSCR"},   {R::trConfigDescontosCP, "DESCONTOSCP"},
    {R::trConfigICMSCompra, "ICMSCOMPRA"},     {R::trConfigICMSVenda, "ICMSVENDA"},
    {R::trConfigICMSSTCompra, "ICMSSTCOMPRA"}, {R::trConfigICMSSTVenda, "ICMSSTVENDA"},
    {R::trConfigPisCompra, "PISCOMPRA"},       {R::trConfigPisVenda, "PISVENDA"},
    {R::trConfigCofinsCompra, "COFINSCOMPRA"}, {R::trConfigCofinsVenda, "COFINSVENDA"},
    {R::trConfigIPICompra, "IPICOMPRA"},       {R::trConfigIPIVenda, "IPIVENDA"},
    {R::trConfigDescontoCompra, "DESCONTOCOMPRA"}, {R::trConfigDescontoVenda, "DESCONTOVENDA"},
    {R::trConfigTaxaCredito, "TAXACARTOESCREDITO"}, {R::trConfigTaxaDebito, "TAXACARTOESDEBITO"},
};

// An effect that needs the day the search was opened on.
TDefinicaoBusca::TEfeito ComHoje(std::string form,
                                 std::function<void(const db::ClientDataSet&, TDateTime, std::vector<TEscrita>&)> f)
{
  TDefinicaoBusca::TEfeito ef;
  ef.Formulario = std::move(form);
  ef.EscreveContexto = [f = std::move(f)](const db::ClientDataSet& l, const TContextoBusca& c, std::vector<TEscrita>& e) {
    f(l, c.Hoje, e);
  };
  return ef;
}

TConsultaBusca Simples(std::string sql, const TContextoBusca& c, const char* param = "PARAM")
{
  return {std::move(sql), {{param, Contem(c.Texto)}}};
}

} // namespace

void RegistraBuscasContas()
{
  using T = TTipoBusca;

  TDefinicaoBusca operacao{"Consulta de Operações", ConsultaOperacao, {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trLanGerePesquisa, CD("frmLancamentosGerenciais", "edOperacao", "edOperacaoDescricao", "edpessoa")},
       {R::trRelBalancoGerencial, CD("frmRelBalancoGerencial", "edOperacao", "edOperacaoDescricao", "edpessoa")},
       {R::trRelOperacoes, CD("frmRelOperacoes", "edOperacao", "edOperacaoDescricao")},
       {R::trUsuarios, {"frmUsuarios", OperacaoUsuario}},
       {R::trCadCheque, CD("frmCheque", "edOperacao", "edOperacaoDescricao")},
       {R::trChequeBaixa, CD("frmChequeBaixa", "edOperacao", "edOperacaoDescricao")},
       {R::trLancaGerencial, Efeito("frmLancaGerencial", {Texto("edOperacao", "CODIGO"),
                                                           Texto("edOperacaoDescricao", "DESCRICAO"),
                                                           FocoSePossivel("dbedHistorico")})}}};
  // The side the chosen operation goes to follows the transfer's kind: a transfer from a bank ("B")
  // takes the cash side's operation in its first pair of edits.
  for (R r : {R::trTransferenciaCaixa, R::trTransferenciaBanco}) {
    TDefinicaoBusca::TEfeito ef;
    ef.Formulario = "frmTransferencias";
    ef.EscreveContexto = [r](const db::ClientDataSet& l, const TContextoBusca& c, std::vector<TEscrita>& e) {
      const bool primeiro = (Origem(c).Transferencias.Tipo == "B") == (r == R::trTransferenciaCaixa);
      Aplica(l, primeiro ? std::vector<TPasso>{Texto("edOperacao", "CODIGO"), Texto("edOperacaoDescricao", "DESCRICAO")}
                         : std::vector<TPasso>{Texto("edOperacaoBanco", "CODIGO"), Texto("edOperacaoDescricaoBanco", "DESCRICAO")},
             e);
    };
    operacao.Efeitos[r] = std::move(ef);
  }
  for (const auto& [r, campo] : kConfigOperacoes)
    operacao.Efeitos[r] = Efeito("frmConfigGeral", {CampoInteiro(std::string("cdsCadAutomatizado.") + campo, "CODIGO")});
  RegistraBusca(T::tOperacao, std::move(operacao));

  RegistraBusca(T::tbTodasOP, {"Consulta de Operações de Vendas e Dav(s)",
      [](const TContextoBusca& c) {
        return Simples("SELECT\n  DISTINCT OP.CODIGO, OP.DESCRICAO\nFROM OPERACOES OP\n"
                       "  INNER JOIN NF_OPERACOES NFO ON (OP.CODIGO = NFO.IDOPERACAO)\nWHERE OP.ATIVO = 1\n"
                       "AND OP.DESCRICAO LIKE :PARAM\nUNION ALL\nSELECT\n  DISTINCT OP.CODIGO, OP.DESCRICAO\n"
                       "FROM OPERACOES OP\n  INNER JOIN NF_OPERACOES_DAV NFD ON (OP.CODIGO = NFD.IDOPERACAO)\n"
                       "WHERE OP.ATIVO = 1\nAND OP.DESCRICAO LIKE :PARAM", c);
      },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trConsultaDOC, CD("frmConsultaDoc", "edOperacao", "edDescOperacao")}}});

  const std::map<R, TDefinicaoBusca::TEfeito> efeitosConta = {
      {R::trRelAcumulador, CD("frmRelAcumulador", "edConta", "edContaDescricao", "edConta")},
      {R::trLanGerePesquisa, {"frmLancamentosGerenciais", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                                // A grouping account takes no postings: nothing is written.
                                const Variant incide = Valor(l, "INCIDE");
                                if (incide.IsNull() || incide.AsInteger() != 1) return;
                                Aplica(l, {Texto("edConta", "CODIGO"), Texto("edContaDescricao", "DESCRICAO"), Foco("edOperacao")}, e);
                              }}},
      {R::trCadOperacao, CD("frmOperacoes", "edConta", "edContaDescricao", "dblcCentroCusto")},
      {R::trRelBalancoGerencial, CD("frmRelBalancoGerencial", "edConta", "edContaDescricao", "edOperacao")},
      {R::trLancaCheque, CD("frmCheque", "Edit1", "edContaDescricao", "edValor")},
      {R::trLancaGerencial, CD("frmLancaGerencial", "edConta", "edContaDescricao", "edValor")}};
  const std::vector<TColunaBusca> colunasConta = {{.Campo = "CODIGO", .Largura = 80}, {.Campo = "DESCRICAO", .Largura = 300}};
  RegistraBusca(T::tContaGerencial, {"Consulta de Plano de Conta Gerencial",
      [](const TContextoBusca& c) {
        const TOrigemBusca& o = Origem(c);
        TConsultaBusca q{"SELECT P.CODIGO, P.DESCRICAO, P.TIPO, P.INCIDE  FROM PLANOCONTAG P\n"
                         "WHERE ((UPPER(P.DESCRICAO) LIKE :PARAM) OR (CAST(P.CODIGO AS VARCHAR(60)) LIKE :PARAM))\n"
                         "AND NOT P.TIPO = '='\n",
                         {{"PARAM", Contem(c.Texto)}}};
        const int m = CodigoMostrarEm(o.CodigoTela);
        if (!o.OperacoesAberto && m > 0) {
          q.SQL += "AND P.MOSTRAREM IN (:MOSTRAREM, 1)\n";
          q.Parametros.push_back({"MOSTRAREM", m});
        }
        q.SQL += "ORDER BY 1";
        return q;
      },
      colunasConta, false, efeitosConta});
  RegistraBusca(T::tContaGerencialEsp, {"Consulta de Plano de Conta Gerencial",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT P.CODIGO, P.DESCRICAO FROM PLANOCONTAG P\n"
                              "INNER JOIN OPERACOES_PLANOG OP ON P.CODIGO = OP.IDPLANOG\n"
                              "WHERE UPPER(P.DESCRICAO) LIKE :PARAM\nAND OP.IDOPERACAO = :PARAM1 AND P.INCIDE = 1\nORDER BY 1",
                              {{"PARAM", Contem(c.Texto)}, {"PARAM1", c.ID}}};
      },
      colunasConta, false, efeitosConta});

  RegistraBusca(T::tAcumulador, {"Consulta Acumulador",
      [](const TContextoBusca& c) { return Simples("SELECT * FROM ACUMULADOR WHERE DESCRICAO LIKE :PARAM", c); },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trRelAcumulador, CD("frmRelAcumulador", "edAcumulador", "edAcumuladorDescri", "edAcumulador", "ID")},
       {R::trRelBalancoGerencial, CD("frmRelBalancoGerencial", "edCodAcumulador", "edDescAcumulador", nullptr, "ID")},
       {R::trCadDuplicata, CD("frmDuplicatas", "edCodAcumulador", "edNomeAcumulador", "btnGrava", "ID")},
       {R::trLancaGerencial, CD("frmLancaGerencial", "edCodAcumulador", "edDescAcumulador", nullptr, "ID")}}});

  auto caixa = [](const char* form, const char* cod, const char* nome, const char* foco = nullptr, bool nomePrimeiro = false) {
    std::vector<TPasso> p = nomePrimeiro ? std::vector<TPasso>{Texto(nome, "NOME"), Texto(cod, "CAIXA")}
                                         : std::vector<TPasso>{Texto(cod, "CAIXA"), Texto(nome, "NOME")};
    if (foco) p.push_back(Foco(foco));
    return Efeito(form, std::move(p));
  };
  TDefinicaoBusca caixas{"Consulta Caixas",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT C.ID AS CAIXA, C.DATAABERTURA, C.DATAFECHAMENTO, U.NOME FROM CAIXAMOVIMENTO C\n"
                              "INNER JOIN PESSOAS U ON C.IDFUNCIONARIO = U.CODIGO\n"
                              "WHERE ((CAST(C.ID AS VARCHAR(20)) = :NUMERO) OR (U.NOME LIKE :NOME))\n"
                              "AND C.DATAABERTURA BETWEEN :DATAI AND :DATAF  ORDER BY 1 DESC",
                              {{"NUMERO", c.Texto}, {"NOME", ComecaCom(c.Texto)}, {"DATAI", DateOf(c.DataI)},
                               {"DATAF", DateOf(c.DataF)}}};
      },
      {{.Campo = "NOME", .Largura = 250}}, false,
      {{R::trConsultaDOC, caixa("frmConsultaDoc", "edCodCaixa", "edDescCaixa")},
       {R::trRelVendas, caixa("frmRelVendas", "edCaixa", "edNomeCaixa", "dtDataI")},
       {R::trRelAcumuladoresProd, caixa("frmRelAcumuladoresProd", "edCaixa", "edCaixaDescricao", "dtDatai")},
       {R::trGestaoCaixa, caixa("frmGestaoCaixa", "edCaixa", "edCaixaDescricao", "dblcVendedor")},
       {R::trRelPDVCaixa, caixa("frmRelPDVValoresAlterados", "edCaixa", "edNomeCaixa", nullptr, true)},
       {R::trRelPDV_Acres_Caixa, caixa("frmRelPDVAcrescimos", "edCaixa", "edNomeCaixa", nullptr, true)},
       {R::trManutencaoDoc, caixa("frmManutencaoDoc", "edCaixa", "edCaixaDescricao")},
       {R::trrMovimento, Efeito("frmMovimentos", {Texto("edCaixa", "CAIXA"), Texto("edCaixaDescricao", "NOME"),
                                                  {TTipoEscrita::Metodo, "btnPesquisarClick"}})},
       {R::trRelAgrupadores, caixa("frmRelAgrupadores", "edCaixa", "edNomeCaixa", "dtDataI")}}};
  RegistraBusca(T::tCaixa, std::move(caixas));

  RegistraBusca(T::tbClassificacao, {"Consulta Classificação de Clientes",
      [](const TContextoBusca& c) { return Simples("SELECT * FROM CLASSIFICACAO M WHERE M.DESCRICAO LIKE :PARAM ORDER BY 1", c); },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trRelFluxoFinanceiro, CD("frmFluxoFinanceiro", "edClassificacao", "edDescricaoClassificacao", "edVendedor", "ID")},
       {R::trCadDuplicata, CD("frmDuplicatas", "edCodClassificacao", "edDescClassificacao", nullptr, "ID")},
       {R::trBaixaDuplicata, {"frmBaixaContas", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                                // A classification without a description is not taken.
                                if (Txt(l, "DESCRICAO").empty()) return;
                                Aplica(l, {Texto("edCodClassificacao", "ID"), Texto("edClassificacao", "DESCRICAO"),
                                           FocoSePossivel("edDuplicata")}, e);
                              }}}}});

  RegistraBusca(T::tbClassificacaoDPL, {"Consulta Classificação de Duplicatas",
      [](const TContextoBusca& c) {
        return Simples("SELECT CD.* FROM CLASSIFICACAO_DUPLICATAS CD\n"
                       "WHERE CD.ATIVO = 1 AND ((CD.NOME LIKE :PARAM1) OR (CD.DESCRICAO LIKE :PARAM1))", c, "PARAM1");
      },
      {{.Campo = "NOME", .Largura = 200}, {.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trCadDuplicata, CD("frmDuplicatas", "edClassificacaoDPL", "edDescClassificacaoDPL", nullptr, "ID", "NOME")},
       {R::trBaixaDuplicata, Efeito("frmBaixaContas", {Texto("edClassificacaoDPL", "ID"), Texto("edDescClassificacaoDPL", "NOME"),
                                                       FocoSePossivel("edDuplicata")})},
       {R::trAlteraDPL, CD("frmAlteraDpl", "edClassificacaoDPL", "edDescClassificacaoDPL", nullptr, "ID", "NOME")}}});

  RegistraBusca(T::tContaReceita, {"Consulta Conta da Receita",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT * FROM PLANOCONTACRFB R WHERE (R.CODIGO LIKE :PARAM OR R.DESCRICAO LIKE :PARAM) "
                              "AND R.GRUPO = :PARAM1",
                              {{"PARAM", Contem(c.Texto)}, {"PARAM1", Origem(c).TabelaPCRFB}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trCadContaContabil, CD("frmPlanoContaC", "edConta", "edContaDescricao")}}});

  RegistraBusca(T::tContaEsocial, {"Consulta Conta da Folha",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM ES_NATUREZARUBRICA R WHERE (R.NOME LIKE :PARAM OR R.DESCRICAO LIKE :PARAM)", c);
      },
      {{.Campo = "NOME", .Largura = 300}}, false,
      {{R::trCadOperacao, CD("frmOperacoes", "edContaESocial", "edNomeESocial", nullptr, "CODIGO", "NOME")}}});

  TDefinicaoBusca recibos{"Consulta de Recibos Avulsos.",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT R.* FROM RECIBO R WHERE R.DATALANCAMENTO BETWEEN :DATAI AND :DATAF\n"
                              "AND R.NOMEPESSOA LIKE :PARAM",
                              {{"DATAI", DateOf(c.DataI)}, {"DATAF", DateOf(c.DataF)}, {"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "NOMEPESSOA", .Largura = 300}}, false,
      {{R::trReimpressaoRecibo, Efeito("frmReciboAvulso", {CampoInteiro("IDRecibo", "ID")})}}};
  RegistraBusca(T::tReciboAvulso, std::move(recibos));

  RegistraBusca(T::tbProvisoes, {"Selecione um lançamento de Provisão",
      [](const TContextoBusca& c) {
        int a = 0, m = 0, d = 0;
        DecodeDate(c.Hoje, a, m, d);
        return TConsultaBusca{"SELECT P.IDOPERACAO AS CODIGOOPERACAO, O.DESCRICAO AS DESCOPERACAO, P.* FROM PROVISOES P\n"
                              "INNER JOIN OPERACOES O ON (P.IDOPERACAO = O.CODIGO)\n"
                              "WHERE (P.DIALANCAMENTO - P.DIASANTES <= :DIASNOW) AND P.ATIVO = 1",
                              {{"DIASNOW", d}}};
      },
      {{.Campo = "HISTORICO", .Largura = 300}}, false,
      {{R::trrMovimento, ComHoje("frmMovimentos", [](const db::ClientDataSet& l, TDateTime hoje, std::vector<TEscrita>& e) {
                            e.push_back({TTipoEscrita::Campo, "dblcOperacao.KeyValue", Valor(l, "IDOPERACAO")});
                            e.push_back({TTipoEscrita::Texto, "cdsLancamentoDESCRICAO", Txt(l, "HISTORICO")});
                            e.push_back({TTipoEscrita::Texto, "cdsLancamentoVALOR", Txt(l, "VALOR")});
                            e.push_back({TTipoEscrita::Campo, "dtLancamento", DiaDoMes(l, hoje)});
                          })},
       {R::trLancaGerencial, ComHoje("frmLancaGerencial", [](const db::ClientDataSet& l, TDateTime hoje, std::vector<TEscrita>& e) {
                                e.push_back({TTipoEscrita::Texto, "edOperacao", Txt(l, "IDOPERACAO")});
                                e.push_back({TTipoEscrita::Texto, "cdsLancamentoDESCRICAO", Txt(l, "HISTORICO")});
                                e.push_back({TTipoEscrita::Campo, "cdsLancamentoVALOR", TextoParaMoeda(Txt(l, "VALOR"))});
                                e.push_back({TTipoEscrita::Campo, "dtLancamento", DiaDoMes(l, hoje)});
                                // The posting form stays open after a choice.
                                e.push_back({TTipoEscrita::Campo, "FechaTela", 0});
                              })}}});

  RegistraBusca(T::tbCadMoeda, {"Selecione uma Moeda",
      [](const TContextoBusca& c) {
        return Simples("SELECT MOEDA.ID, MOEDA.DESCRICAO FROM MOEDA WHERE MOEDA.DESCRICAO LIKE :PARAM ORDER BY 1", c);
      },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trCadCotacaoMoeda, CD("frmCadCotacaoMoeda", "edCodMoeda", "edDescricaoMoeda", nullptr, "ID")}}});

  TDefinicaoBusca remessas{"Selecione uma Remessa",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT B.*, BANCO.CODIGO AS IDBANCO, BANCO.DESCRICAO AS BANCO FROM BOLETOREMESSAS B\n"
                              "INNER JOIN CARTEIRABOLETO C ON (B.IDCARTEIRABOLETO = C.ID)\n"
                              "INNER JOIN BANCO ON (C.IDBANCO = BANCO.CODIGO)\n"
                              "WHERE 1=1 AND (CAST(B.ID AS VARCHAR(20)) LIKE :ID OR CAST(B.DATA AS DATE) BETWEEN :DATAI AND :DATAF)",
                              {{"ID", ComecaCom(c.Texto)}, {"DATAI", DateOf(c.DataI)}, {"DATAF", DateOf(c.DataF)}}};
      },
      {{.Campo = "BANCO", .Largura = 200}}, false,
      {{R::trEmailBoleto, {"TBoletoRemessas", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                             for (const char* c : {"ID", "NUMEROORDEM", "DATA", "QUANTIDADE", "IDCARTEIRABOLETO", "IDBANCO", "BANCO"})
                               e.push_back({TTipoEscrita::Campo, c, Valor(l, c)});
                             e.push_back({TTipoEscrita::Campo, "VALORTOTAL", TextoParaMoeda(Txt(l, "VALORTOTAL"))});
                           }}}}};
  RegistraBusca(T::tbBoletoRemessa, std::move(remessas));

  RegistraBusca(T::tbPermissoesEspeciais, {"Consulta Permissões Especiais",
      [](const TContextoBusca& c) {
        return Simples("SELECT\nPE.CODIGO, PE.DESCRICAO\nFROM PERMISSOES_ESPECIAIS PE\nWHERE PE.ATIVO = 1\n"
                       "AND (PE.CODIGO LIKE (:PARAM) OR (PE.DESCRICAO LIKE (:PARAM)))", c);
      },
      {{.Campo = "CODIGO", .Largura = 60}, {.Campo = "DESCRICAO", .Largura = 400}}, false,
      {{R::trUsuarios, {"frmUsuarios", PermissaoUsuario}}}});

  RegistraBusca(T::tbCFOP, {"Consulta CFOP",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT C.* FROM CFOP C\n"
                              "WHERE ((CAST(C.CFOP AS VARCHAR(255)) LIKE (:PARAM)) OR (C.DESCRICAO LIKE (:PARAM))) "
                              "AND C.IDEMPRESA = :EMPRESA\nORDER BY C.CFOP DESC",
                              {{"PARAM", Contem(c.Texto)}, {"EMPRESA", c.Empresa}}};
      },
      {{.Campo = "CFOP", .Largura = 60}, {.Campo = "DESCRICAO", .Largura = 400}}, false,
      {{R::trUsuarios, {"frmUsuarios", CFOPUsuario}}}});
}
