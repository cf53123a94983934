#include "stock/uAjusteEstoque.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

namespace {

// The item statement of an adjustment, prepared once for all the items of a document. The database
// adds an item's difference to the stock of the header's location; the register's documents state the
// stock they start from, so the location's figure is brought to it first and the product ends at the
// adjusted quantity, whatever the location held.
class TItensAjuste {
public:
  TItensAjuste(db::Transaction& t, int local) : m_local(local), m_q(t.GetConnection(), &t), m_linha(t.GetConnection(), &t),
                                               m_atual(t.GetConnection(), &t)
  {
    m_linha.SQL("EXECUTE PROCEDURE SOMA_PRODUTO_ESTOQUE(:IDPRODUTO, :IDLOCALESTOQUE, 0, 0, NULL)");
    m_atual.SQL("UPDATE PRODUTO_ESTOQUE PE SET PE.ESTOQUE = :ESTOQUE WHERE PE.IDPRODUTO = :IDPRODUTO AND "
                "PE.IDLOCALESTOQUE = :IDLOCALESTOQUE");
    m_q.SQL("INSERT INTO AJUSTE_ITENS (IDAJUSTE, IDPRODUTO, DESCRICAO, ESTOQUEATUAL, ESTOQUEAJUSTE, DIFERENCA, IDTANQUE, "
            "MD5, ESTOQUEATUALNF, ESTOQUEAJUSTENF, DIFERENCANF) VALUES (:IDAJUSTE, :IDPRODUTO, :DESCRICAO, :ESTOQUEATUAL, "
            ":ESTOQUEAJUSTE, :DIFERENCA, :IDTANQUE, :MD5, 0, 0, 0)");
  }
  void Grava(int ajuste, int produto, const std::string& descricao, Currency atual, Currency ajustado, Currency diferenca)
  {
    m_linha.ParamByName("IDPRODUTO").AsInteger(produto);
    m_linha.ParamByName("IDLOCALESTOQUE").AsInteger(m_local);
    m_linha.ExecSQL();
    m_atual.ParamByName("ESTOQUE").AsCurrency(atual);
    m_atual.ParamByName("IDPRODUTO").AsInteger(produto);
    m_atual.ParamByName("IDLOCALESTOQUE").AsInteger(m_local);
    m_atual.ExecSQL();
    m_q.ParamByName("IDAJUSTE").AsInteger(ajuste);
    m_q.ParamByName("IDPRODUTO").AsInteger(produto);
    m_q.ParamByName("DESCRICAO").AsString(descricao);
    m_q.ParamByName("ESTOQUEATUAL").AsCurrency(atual);
    m_q.ParamByName("ESTOQUEAJUSTE").AsCurrency(ajustado);
    m_q.ParamByName("DIFERENCA").AsCurrency(diferenca);
    m_q.ParamByName("IDTANQUE").AsInteger(0);
    m_q.ParamByName("MD5").AsString("");
    m_q.ExecSQL();
  }

private:
  int m_local;
  db::Query m_q, m_linha, m_atual;
};

} // namespace

int GravaCabecalhoAjuste(db::Transaction& t, int varIDPessoa, int varIDEmpresa, int varIDLocaEstoque)
{
  db::Query q(t.GetConnection(), &t);
  q.SQL("INSERT INTO AJUSTE (DATAINICIAL, DATAFINAL, IDPESSOA, HORA, EMPRESA, MD5, IDLOCALESTOQUE) "
        "VALUES (:DATAINICIAL, :DATAFINAL, :IDPESSOA, :HORA, :EMPRESA, :MD5, :IDLOCALESTOQUE) RETURNING ID");
  const TDateTime agora = Now();
  q.ParamByName("DATAINICIAL").AsDate(agora);
  q.ParamByName("DATAFINAL").AsDate(agora);
  q.ParamByName("IDPESSOA").AsInteger(varIDPessoa);
  q.ParamByName("HORA").AsTime(agora);
  q.ParamByName("EMPRESA").AsInteger(varIDEmpresa);
  q.ParamByName("MD5").AsString("");
  q.ParamByName("IDLOCALESTOQUE").AsInteger(varIDLocaEstoque);
  q.ExecSQL();
  return q.FieldByName("ID").AsInteger();
}

int AjusteEstoque(db::Transaction& t, int varIDProduto, int varIDEmpresa, int varIDLocaEstoque, int varIDPessoa,
                  Currency varESTOQUE)
{
  const int ajuste = GravaCabecalhoAjuste(t, varIDPessoa, varIDEmpresa, varIDLocaEstoque);
  db::Query p(t.GetConnection(), &t);
  p.SQL("SELECT PRODUTOS.CODIGO, PRODUTOS.DESCRICAO FROM PRODUTOS WHERE PRODUTOS.CODIGO = :IDPRODUTO");
  p.ParamByName("IDPRODUTO").AsInteger(varIDProduto);
  p.Open();
  if (p.Eof()) return ajuste;
  const int codigo = p.FieldByName("CODIGO").AsInteger();
  const std::string descricao = p.FieldByName("DESCRICAO").AsString();
  p.Close();
  TItensAjuste(t, varIDLocaEstoque).Grava(ajuste, codigo, descricao, Currency(0), varESTOQUE, varESTOQUE);
  return ajuste;
}

int AjusteEstoqueGrade(db::Transaction& t, int varIDProduto, int varIDPessoa, int varIDEmpresa, int varIDLocaEstoque,
                       const std::vector<int>& novosFilhos, const std::vector<TGRADEITENS>& alterados)
{
  int cabecalhos = 0;
  if (!novosFilhos.empty()) {
    const int ajuste = GravaCabecalhoAjuste(t, varIDPessoa, varIDEmpresa, varIDLocaEstoque);
    ++cabecalhos;
    TItensAjuste itens(t, varIDLocaEstoque);
    db::Query g(t.GetConnection(), &t);
    g.SQL("SELECT P.IDPRODUTO, P.ESTOQUE, P.DESCRICAO FROM PRODUTO_GRADE P WHERE P.IDGRADE = :IDGRADE AND "
          "P.IDPRODUTO = :IDPRODUTO");
    for (int filho : novosFilhos) {
      g.ParamByName("IDGRADE").AsInteger(varIDProduto);
      g.ParamByName("IDPRODUTO").AsInteger(filho);
      struct TLinha {
        int Produto;
        Currency Estoque;
        std::string Descricao;
      };
      std::vector<TLinha> linhas;
      for (g.Open(); !g.Eof(); g.Next()) {
        const Currency estoque = g.FieldByName("ESTOQUE").IsNull() ? Currency(0) : g.FieldByName("ESTOQUE").AsCurrency();
        if (estoque > Currency(0))
          linhas.push_back({g.FieldByName("IDPRODUTO").AsInteger(), estoque,
                            g.FieldByName("DESCRICAO").IsNull() ? std::string() : g.FieldByName("DESCRICAO").AsString()});
      }
      g.Close();
      for (const TLinha& l : linhas) itens.Grava(ajuste, l.Produto, l.Descricao, Currency(0), l.Estoque, l.Estoque);
    }
  }
  if (!alterados.empty()) {
    const int ajuste = GravaCabecalhoAjuste(t, varIDPessoa, varIDEmpresa, varIDLocaEstoque);
    ++cabecalhos;
    TItensAjuste itens(t, varIDLocaEstoque);
    for (const TGRADEITENS& e : alterados) itens.Grava(ajuste, e.IDProdutoFilho, e.DescProdFilho, e.Atual, e.Ajuste, e.Diferenca);
  }
  return cabecalhos;
}
