#include "stock/uPrecoPacote.h"

#include "stock/uEstoqueInterno.h"

#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"

#include <vector>

namespace {

using estoque_interno::Arredonda;

// The value of a column that must be filled: a null cannot enter a sum.
Currency Obrigatorio(const db::Query& q, const char* coluna)
{
  const db::TField& f = q.FieldByName(coluna);
  if (f.IsNull())
    throw EConvertError(std::string("Item do pacote sem ") + coluna);
  return f.AsCurrency();
}

// soma + q x valor, rounded once.
Currency Soma(Currency soma, Currency q, Currency valor)
{
  const Int128 escala = Currency::Scale;
  return Arredonda(Int128(soma.Raw()) * escala + Int128(q.Raw()) * valor.Raw(), escala);
}

struct TLinhaPacote {
  int Produto = 0;
  bool QuantidadeNula = false;
  Currency Quantidade;
  bool UnitarioNulo = false;
  Currency Unitario;
};

struct TSomasPacote {
  Currency Preco, Reposicao, Medio, Venda;
};

TSomasPacote SomaItens(db::Transaction& t, int codigo, bool precoDoProduto)
{
  std::vector<TLinhaPacote> linhas;
  {
    db::Query q(t.GetConnection(), &t);
    q.SQL("SELECT PE.IDPRODUTOPRODUTO, PE.QUANTIDADE, PE.VALORUNITARIO FROM PRODUTO_PACOTE PE "
          "WHERE PE.IDPRODUTO = :PARAM ORDER BY PE.ID");
    q.ParamByName("PARAM").AsInteger(codigo);
    for (q.Open(); !q.Eof(); q.Next()) {
      TLinhaPacote l;
      l.Produto = q.FieldByName("IDPRODUTOPRODUTO").AsInteger();
      l.QuantidadeNula = q.FieldByName("QUANTIDADE").IsNull();
      l.Quantidade = q.FieldByName("QUANTIDADE").AsCurrency();
      l.UnitarioNulo = q.FieldByName("VALORUNITARIO").IsNull();
      l.Unitario = q.FieldByName("VALORUNITARIO").AsCurrency();
      linhas.push_back(l);
    }
  }
  TSomasPacote s;
  db::Query produto(t.GetConnection(), &t);
  produto.SQL("SELECT PE.PRECO, PE.CUSTOREPOSICAO, PE.CUSTOMEDIO, PE.CUSTOVENDA FROM PRODUTOS PE "
              "WHERE PE.CODIGO = :PARAM");
  for (const TLinhaPacote& l : linhas) {
    produto.ParamByName("PARAM").AsInteger(l.Produto);
    produto.Open();
    if (!produto.Eof()) {
      if (l.QuantidadeNula)
        throw EConvertError("Item do pacote sem QUANTIDADE");
      if (!precoDoProduto && l.UnitarioNulo)
        throw EConvertError("Item do pacote sem VALORUNITARIO");
      const Currency preco = precoDoProduto ? Obrigatorio(produto, "PRECO") : l.Unitario;
      s.Preco = Soma(s.Preco, l.Quantidade, preco);
      s.Reposicao = Soma(s.Reposicao, l.Quantidade, Obrigatorio(produto, "CUSTOREPOSICAO"));
      s.Medio = Soma(s.Medio, l.Quantidade, Obrigatorio(produto, "CUSTOMEDIO"));
      s.Venda = Soma(s.Venda, l.Quantidade, Obrigatorio(produto, "CUSTOVENDA"));
    }
    produto.Close();
  }
  return s;
}

} // namespace

bool AtualizaPrecoPacote(db::Transaction& t, db::ClientDataSet* config, int codigo)
{
  if (ConfigInteiro(config, "G_USAPACOTE") != 1)
    return false;
  if (!t.Active())
    throw Exception("O preço do pacote é gravado na transação da gravação, que não foi iniciada.");
  try {
    db::Query q(t.GetConnection(), &t);
    q.SQL("SELECT P.PACOTE, (SELECT COUNT(*) FROM PRODUTO_PACOTE PE WHERE PE.IDPRODUTO = P.CODIGO) AS ITENS "
          "FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(codigo);
    q.Open();
    if (q.Eof())
      return false;
    if (q.FieldByName("PACOTE").AsInteger() != 1 || q.FieldByName("ITENS").AsInteger() == 0)
      return true;
    q.Close();
    const TSomasPacote s = SomaItens(t, codigo, ConfigInteiro(config, "CAD_USAPRECOPRODPACOTE") == 1);
    if (s.Preco <= Currency())
      return true;
    // 100 - R / P x 100, in full precision.
    const Currency margem = s.Reposicao > Currency()
                                ? Arredonda((Int128(s.Preco.Raw()) - s.Reposicao.Raw()) * 100 * Currency::Scale,
                                            s.Preco.Raw())
                                : Currency(100);
    q.SQL("UPDATE PRODUTOS P SET P.PRECO = :PRECO, P.CUSTOREPOSICAO = :CUSTOREPOSICAO, P.CUSTOVENDA = :CUSTO, "
          "P.CUSTOMEDIO = :CUSTOMEDIO, P.MARGEMLUCRO = :MARGEM WHERE P.CODIGO = :PARAM");
    q.ParamByName("PRECO").AsCurrency(s.Preco);
    q.ParamByName("CUSTOREPOSICAO").AsCurrency(s.Reposicao);
    q.ParamByName("CUSTO").AsCurrency(s.Venda);
    q.ParamByName("CUSTOMEDIO").AsCurrency(s.Medio);
    q.ParamByName("MARGEM").AsCurrency(margem);
    q.ParamByName("PARAM").AsInteger(codigo);
    q.ExecSQL();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
