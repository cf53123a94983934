#include "stock/uCustosEstoque.h"

#include "stock/uEstoqueInterno.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

using estoque_interno::Arredonda;
using estoque_interno::Divide;
using estoque_interno::Multiplica;

const std::array<std::pair<const char*, TTipoDoc>, 6> kTiposDoc{{
    {"EP", TTipoDoc::tEntradaPropria},
    {"ET", TTipoDoc::tEntradaTerceiros},
    {"SP", TTipoDoc::tSaida},
    {"DE", TTipoDoc::tDevolucaoEntrada},
    {"DS", TTipoDoc::tDevolucaoSaida},
    {"OR", TTipoDoc::tDavSaida},
}};

// The item, its document, its product, the product's stock row at the document's location and the
// document company's settings, in the order of the items.
constexpr const char* kSqlItens =
    "SELECT NF.MODELO, NF.IDLOCALESTOQUE, NF.EMPRESA, NF.VALORTOTAL AS VALORTOTALNF, NF.VALORFORA AS VALORFORANF, "
    "NF.TIPO, C.NFE_AJUSTACUSTO, C.PROD_OCUSTOSOBREVENDA, "
    "P.CODIGO, P.CODIGOPRODUTO, P.QUANTIDADE, P.VALORLIQUIDO, P.SEGURO, P.FRETE, P.OUTROS, P.VALORIPI, "
    "P.VALORICMSST, P.VALOROUTROSVALORES, P.VALOROUTROSST, P.ATUALIZAESTOQUE, "
    "PP.PRODUTOSECUNDARIO, PP.FATORSECUNDARIO, PP.ESTOQUESECUNDARIO, PP.CUSTOREPOSICAO, PP.CUSTOVENDA, "
    "PP.CUSTOMEDIO, PP.MVAENTRADA, PP.UNIDADE, PP.UNSAIDA, PP.FATORCONVERSAO, E.ESTOQUE, E.VENDASSNF "
    "FROM NF "
    "JOIN NF_PRODUTOS P ON NF.CODIGO = P.IDNF "
    "JOIN PRODUTOS PP ON P.CODIGOPRODUTO = PP.CODIGO "
    "JOIN PRODUTO_ESTOQUE E ON E.IDPRODUTO = PP.CODIGO AND E.IDLOCALESTOQUE = NF.IDLOCALESTOQUE "
    "JOIN CONFIG C ON NF.EMPRESA = C.IDEMPRESA "
    "WHERE NF.CODIGO = :PARAM "
    "ORDER BY P.CODIGO";

void ExigeAtiva(const db::Transaction& t)
{
  if (!t.Active())
    throw Exception("O estoque do documento é movido na transação da gravação, que não foi iniciada.");
}

Currency Valor(const db::TField& f)
{
  return f.IsNull() ? Currency() : f.AsCurrency();
}

// One item as the query gives it; `tipo` is the document's kind.
TDadosBaixa DadosDaLinha(const db::Query& q, TTipoDoc tipo)
{
  TDadosBaixa d;
  auto inteiro = [&](const char* c) { return q.FieldByName(c).AsInteger(); };
  auto valor = [&](const char* c) { return Valor(q.FieldByName(c)); };
  d.IDProduto = inteiro("CODIGOPRODUTO");
  d.IDSecundario = inteiro("PRODUTOSECUNDARIO");
  d.FatorSecundario = valor("FATORSECUNDARIO");
  d.EstoqueSecundario = inteiro("ESTOQUESECUNDARIO");
  d.IDCodigoNFProduto = inteiro("CODIGO");
  d.Quantidade = valor("QUANTIDADE");
  d.TipoDoc = tipo;
  d.ValorTotalNF = valor("VALORTOTALNF");
  d.ValorTotalProd = valor("VALORLIQUIDO");
  d.ValorNFOutros = valor("VALORFORANF");
  d.Modelo = q.FieldByName("MODELO").AsString();
  d.CustoRep = valor("CUSTOREPOSICAO");
  d.CustoVenda = valor("CUSTOVENDA");
  d.CustoMed = valor("CUSTOMEDIO");
  d.MVAEntrada = valor("MVAENTRADA");
  d.IDLocalEstoque = inteiro("IDLOCALESTOQUE");
  d.IDEmpresa = inteiro("EMPRESA");
  d.UNEntrada = q.FieldByName("UNIDADE").AsString();
  d.UNSaida = q.FieldByName("UNSAIDA").AsString();
  d.FatorUN = q.FieldByName("FATORCONVERSAO").IsNull() ? Currency(1) : valor("FATORCONVERSAO");
  d.EstoqueOLD = valor("ESTOQUE");
  d.EstoqueNFOLD = valor("VENDASSNF");
  d.AtualizaCusto = inteiro("NFE_AJUSTACUSTO");
  d.ValorSeguro = valor("SEGURO");
  d.ValorFrete = valor("FRETE");
  d.ValorOutros = valor("OUTROS");
  d.ValorIPI = valor("VALORIPI");
  d.ValorICMSST = valor("VALORICMSST");
  d.CustoSobreVenda = inteiro("PROD_OCUSTOSOBREVENDA") == 1;
  d.ValorOutrosValores = valor("VALOROUTROSVALORES");
  d.ValorOutrosValoresST = valor("VALOROUTROSST");
  return d;
}

// The items of document `codigo` that a pass processes: ATUALIZAESTOQUE 1, or any item of a pre-sale.
// Nothing when the document's kind is unknown.
std::optional<std::vector<TDadosBaixa>> LeItens(db::Transaction& t, int codigo)
{
  // Each pass over a document's items reads them: the statement stays prepared on the connection.
  db::Query& q = t.GetConnection().KeptQuery(kSqlItens, &t);
  const db::TCloseOnExit fecha(q);
  q.ParamByName("PARAM").AsInteger(codigo);
  q.Open();
  std::vector<TDadosBaixa> itens;
  if (q.Eof())
    return itens;
  const std::optional<TTipoDoc> tipo = TipoDocDeTipo(q.FieldByName("TIPO").AsString());
  if (!tipo)
    return std::nullopt;
  const bool todos = *tipo == TTipoDoc::tDavSaida || *tipo == TTipoDoc::tDavEntrada;
  for (; !q.Eof(); q.Next())
    if (todos || q.FieldByName("ATUALIZAESTOQUE").AsInteger() == 1)
      itens.push_back(DadosDaLinha(q, *tipo));
  return itens;
}

// The item's secondary rule applies: an outgoing item of a product with a secondary product and a
// factor.
bool AplicaSecundario(const TDadosBaixa& d)
{
  return !TipoDocEntrada(d.TipoDoc) && d.IDSecundario > 1 && d.FatorSecundario > Currency();
}

// The transaction's mark of a document whose secondary stock this recording has moved.
std::string MarcaSecundario(int codigo)
{
  return "QUELVAR_ESTOQUESECUNDARIO_NF_" + std::to_string(codigo);
}

bool SecundarioMovido(db::Transaction& t, int codigo)
{
  db::Query& q = t.GetConnection().KeptQuery(
      "SELECT RDB$GET_CONTEXT('USER_TRANSACTION', CAST(:NOME AS VARCHAR(80))) AS MARCA FROM RDB$DATABASE", &t);
  const db::TCloseOnExit fecha(q);
  q.ParamByName("NOME").AsString(MarcaSecundario(codigo));
  q.Open();
  return !q.FieldByName("MARCA").IsNull();
}

void MarcaSecundarioMovido(db::Transaction& t, int codigo)
{
  db::Query& q = t.GetConnection().KeptQuery(
      "SELECT RDB$SET_CONTEXT('USER_TRANSACTION', CAST(:NOME AS VARCHAR(80)), '1') FROM RDB$DATABASE", &t);
  const db::TCloseOnExit fecha(q);
  q.ParamByName("NOME").AsString(MarcaSecundario(codigo));
  q.Open();
}

// Runs `item` on each item of document `codigo`; an item whose secondary stock this recording has
// already moved runs without its secondary rule. Stops with false at the first false.
bool PassaItens(db::Transaction& t, int codigo, const std::function<bool(db::Transaction&, TDadosBaixa)>& item)
{
  ExigeAtiva(t);
  std::optional<std::vector<TDadosBaixa>> itens;
  bool movido = false;
  try {
    itens = LeItens(t, codigo);
    if (!itens)
      return false;
    movido = SecundarioMovido(t, codigo);
  } catch (const std::exception&) {
    return false;
  }
  bool marcado = movido;
  for (TDadosBaixa dados : *itens) {
    const bool secundario = AplicaSecundario(dados);
    if (secundario && movido)
      dados.IDSecundario = 0;  // a product code of 0 turns the secondary rules off
    if (!item(t, dados))
      return false;
    if (secundario && !marcado) {
      try {
        MarcaSecundarioMovido(t, codigo);
      } catch (const std::exception&) {
        return false;
      }
      marcado = true;
    }
  }
  return true;
}

// Runs `escreve` as one piece: on any failure what it wrote is undone and the answer is false.
bool ItemInteiro(db::Transaction& t, const std::function<void(db::Transaction&)>& escreve)
{
  ExigeAtiva(t);
  // Every item of every document passes here: the statements stay prepared on the connection.
  db::Connection& c = t.GetConnection();
  try {
    c.KeptQuery("SAVEPOINT ESTOQUE_ITEM", &t).ExecSQL();
  } catch (const std::exception&) {
    return false;
  }
  try {
    escreve(t);
    c.KeptQuery("RELEASE SAVEPOINT ESTOQUE_ITEM", &t).ExecSQL();
    return true;
  } catch (const std::exception&) {
    try {
      c.KeptQuery("ROLLBACK TO SAVEPOINT ESTOQUE_ITEM", &t).ExecSQL();
    } catch (const std::exception&) {
      // The caller's transaction is then broken; it rolls back the whole recording.
    }
    return false;
  }
}

// Adds `quantidade` (negative to take) to ESTOQUE of `produto` at `local`. A product without a stock
// row there fails: stock would otherwise come from, or go to, nowhere.
void SomaEstoque(db::Transaction& t, int produto, int local, Currency quantidade)
{
  db::Query q(t.GetConnection(), &t);
  q.SQL("UPDATE PRODUTO_ESTOQUE PE SET PE.ESTOQUE = (PE.ESTOQUE + :ESTOQUE) "
        "WHERE PE.IDPRODUTO = :PRODUTO AND PE.IDLOCALESTOQUE = :VAR_IDLOCALESTOQUE");
  q.ParamByName("ESTOQUE").AsCurrency(quantidade);
  q.ParamByName("PRODUTO").AsInteger(produto);
  q.ParamByName("VAR_IDLOCALESTOQUE").AsInteger(local);
  if (q.ExecSQL() == 0)
    throw Exception(Format("Produto %d não encontrado no local de estoque %d.", {produto, local}));
}

// The secondary units that cover a shortage `falta` (0 or less) with `fator` units of the product per
// secondary unit: with `exato`, |falta| / fator when that is whole, else its integer part plus one;
// without, always the integer part plus one.
Currency UnidadesAbertas(Currency falta, Currency fator, bool exato)
{
  const Currency x = Divide(falta.Abs(), fator);
  const bool inteiro = x.Raw() % Currency::Scale == 0;
  if (exato && inteiro)
    return x;
  return Currency(static_cast<long long>(x.Trunc() + 1));
}

// The secondary rule of an outgoing item: consumption takes quantity x factor from the secondary
// product; opening, when `restante` (the stock the item leaves) is 0 or less, moves whole secondary
// units into the product.
void MovimentaSecundario(db::Transaction& t, const TDadosBaixa& d, Currency restante, bool exato)
{
  if (d.IDSecundario <= 1 || d.FatorSecundario <= Currency())
    return;
  if (d.EstoqueSecundario != 0) {
    SomaEstoque(t, d.IDSecundario, d.IDLocalEstoque, -Multiplica(d.Quantidade, d.FatorSecundario));
    return;
  }
  if (restante > Currency())
    return;
  const Currency n = UnidadesAbertas(restante, d.FatorSecundario, exato);
  SomaEstoque(t, d.IDSecundario, d.IDLocalEstoque, -n);
  SomaEstoque(t, d.IDProduto, d.IDLocalEstoque, Multiplica(n, d.FatorSecundario));
}

// The figures the cost pass writes for one item.
struct TCustosItem {
  Currency Custo;          // unit cost C (incoming)
  Currency CustoVenda;     // CV
  Currency CustoOriginal;  // CO
  Currency CustoMedio;     // CM
};

// An incoming item's figures. Throws EZeroDivide for a converted quantity of 0.
TCustosItem CustosEntrada(const TDadosBaixa& d)
{
  Currency q = d.Quantidade;
  if (d.UNEntrada != d.UNSaida)
    q = Multiplica(q, d.FatorUN);
  // A document of total 0 has nothing to share its other costs by.
  const Currency r = d.ValorTotalNF.IsZero() ? Currency() : Divide(d.ValorTotalProd, d.ValorTotalNF);
  const Currency outrosNF = d.ValorNFOutros > Currency() ? d.ValorNFOutros : Currency();
  const Int128 escala = Currency::Scale;
  const Currency outros = Arredonda(
      Int128(outrosNF.Raw()) * r.Raw() + (Int128(d.ValorOutrosValores.Raw()) + d.ValorOutrosValoresST.Raw()) * escala,
      escala);
  TCustosItem c;
  c.Custo = Divide(d.ValorTotalProd + outros, q);
  c.CustoVenda = c.Custo;
  if (!d.CustoSobreVenda && d.MVAEntrada > Currency()) {
    // C + C x MVA / 100, in full precision.
    const Int128 cem = 100 * escala;
    c.CustoVenda = Arredonda(Int128(c.Custo.Raw()) * cem + Int128(c.Custo.Raw()) * d.MVAEntrada.Raw(), cem);
  }
  c.CustoOriginal = c.Custo > Currency() ? c.Custo : Currency();
  if (d.CustoMed <= Currency() || d.EstoqueOLD < Currency()) {
    c.CustoMedio = c.Custo;
  } else {
    // (stock x average + quantity x cost) / (stock + quantity), in full precision.
    c.CustoMedio = Arredonda(Int128(d.EstoqueOLD.Raw()) * d.CustoMed.Raw() + Int128(q.Raw()) * c.Custo.Raw(),
                             Int128(d.EstoqueOLD.Raw()) + q.Raw());
  }
  return c;
}

void Executa(db::Transaction& t, const std::string& sql, const std::function<void(db::Query&)>& parametros)
{
  // The statements of the cost passes run for every item: they stay prepared on the connection.
  db::Query& q = t.GetConnection().KeptQuery(sql, &t);
  parametros(q);
  q.ExecSQL();
}

void EscreveCustoItem(db::Transaction& t, TDadosBaixa d)
{
  TCustosItem c;
  Currency custoLinha;
  if (TipoDocEntrada(d.TipoDoc)) {
    d.TipoAtualizacao = TTipoAtualizacao::taAdiciona;
    c = CustosEntrada(d);
    const bool entrada = d.TipoDoc == TTipoDoc::tEntradaPropria || d.TipoDoc == TTipoDoc::tEntradaTerceiros;
    custoLinha = entrada ? d.CustoRep : c.CustoVenda;
  } else {
    d.TipoAtualizacao = TTipoAtualizacao::taSubtrai;
    c.CustoVenda = d.CustoVenda >= Currency() ? Multiplica(d.Quantidade, d.CustoVenda) : Currency();
    c.CustoMedio = d.CustoMed >= Currency() ? Multiplica(d.Quantidade, d.CustoMed) : Currency();
    custoLinha = c.CustoVenda;
    MovimentaSecundario(t, d, d.EstoqueOLD + d.EstoqueNFOLD, true);
  }
  Executa(t, "UPDATE NF_PRODUTOS P SET P.VALORCUSTO = :PARAM_CUSTO, P.VALORCUSTOMEDIO = :PARAM_CUSTOM "
             "WHERE P.CODIGO = :PARAM_ID",
          [&](db::Query& q) {
            q.ParamByName("PARAM_CUSTO").AsCurrency(custoLinha);
            q.ParamByName("PARAM_CUSTOM").AsCurrency(c.CustoMedio);
            q.ParamByName("PARAM_ID").AsInteger(d.IDCodigoNFProduto);
          });
  const bool repoeCustos = d.TipoDoc == TTipoDoc::tEntradaPropria || d.TipoDoc == TTipoDoc::tEntradaTerceiros ||
                           d.TipoDoc == TTipoDoc::tDevolucaoSaida;
  if (d.AtualizaCusto == 1 && repoeCustos)
    Executa(t, "UPDATE PRODUTOS P SET P.CUSTOMEDIO = :PARAM_CUSTOM, P.CUSTOVENDA = :PARAM_CUSTOR, "
               "P.CUSTOREPOSICAO = :PARAM_REPOSICAO, P.CUSTOORIGINAL = :PARAM_CUSTOORIGINAL WHERE P.CODIGO = :PARAM",
            [&](db::Query& q) {
              q.ParamByName("PARAM_CUSTOM").AsCurrency(c.CustoMedio);
              q.ParamByName("PARAM_CUSTOR").AsCurrency(c.CustoVenda);
              q.ParamByName("PARAM_REPOSICAO").AsCurrency(c.Custo);
              q.ParamByName("PARAM_CUSTOORIGINAL").AsCurrency(c.CustoOriginal);
              q.ParamByName("PARAM").AsInteger(d.IDProduto);
            });
  const char* carimbo = d.TipoDoc == TTipoDoc::tSaida              ? "ULTIMAVENDA"
                        : d.TipoDoc == TTipoDoc::tEntradaTerceiros ? "ULTIMACOMPRA"
                                                                   : nullptr;
  if (carimbo)
    Executa(t, std::string("UPDATE PRODUTOS P SET P.") + carimbo + " = CURRENT_TIMESTAMP WHERE P.CODIGO = :PARAM",
            [&](db::Query& q) { q.ParamByName("PARAM").AsInteger(d.IDProduto); });
}

void EscreveSecundarioItem(db::Transaction& t, TDadosBaixa d)
{
  if (d.TipoDoc != TTipoDoc::tSaida && d.TipoDoc != TTipoDoc::tDevolucaoEntrada)
    return;
  d.TipoAtualizacao = TTipoAtualizacao::taSubtrai;
  MovimentaSecundario(t, d, d.EstoqueOLD + d.EstoqueNFOLD - d.Quantidade, false);
}

} // namespace

std::optional<TTipoDoc> TipoDocDeTipo(std::string_view tipo)
{
  const std::string maiusculo = UpperCase(tipo);
  for (const auto& [codigo, valor] : kTiposDoc)
    if (maiusculo == codigo)
      return valor;
  return std::nullopt;
}

bool TipoDocEntrada(TTipoDoc tipo)
{
  return tipo != TTipoDoc::tSaida && tipo != TTipoDoc::tDevolucaoEntrada;
}

bool AtualizaCustosEstoqueNF(db::Transaction& t, int codigo)
{
  return PassaItens(t, codigo, AtualizaCustoEstoqueItem);
}

bool AtualizaCustoEstoqueItem(db::Transaction& t, TDadosBaixa dados)
{
  return ItemInteiro(t, [&](db::Transaction& tr) { EscreveCustoItem(tr, dados); });
}

bool AbreEstoqueSecundarioNF(db::Transaction& t, int codigo)
{
  return PassaItens(t, codigo, AbreEstoqueSecundarioItem);
}

bool AbreEstoqueSecundarioItem(db::Transaction& t, TDadosBaixa dados)
{
  return ItemInteiro(t, [&](db::Transaction& tr) { EscreveSecundarioItem(tr, dados); });
}
