#include "stock/uSimilares.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <vector>

namespace {

void ExigeAtiva(const db::Transaction& t)
{
  if (!t.Active())
    throw Exception("Os produtos similares são gravados na transação da gravação, que não foi iniciada.");
}

// The integers of the first column of `sql` with its parameters `params`, read in full before the
// caller inserts.
std::vector<int> Lista(db::Transaction& t, const std::string& sql, const std::vector<std::pair<const char*, int>>& params)
{
  db::Query q(t.GetConnection(), &t);
  q.SQL(sql);
  for (const auto& [nome, valor] : params)
    q.ParamByName(nome).AsInteger(valor);
  std::vector<int> r;
  for (q.Open(); !q.Eof(); q.Next())
    r.push_back(q.Fields(0).AsInteger());
  return r;
}

bool Existe(db::Transaction& t, int p1, int p2)
{
  return !Lista(t, "SELECT FIRST 1 PP.ID FROM PRODUTO_SIMILAR PP WHERE PP.P1 = :VARPROD1 AND PP.P2 = :VARPROD2",
                {{"VARPROD1", p1}, {"VARPROD2", p2}})
              .empty();
}

// The row (p1, p2) with the description of product p2.
void Insere(db::Transaction& t, int p1, int p2)
{
  db::Query q(t.GetConnection(), &t);
  q.SQL("INSERT INTO PRODUTO_SIMILAR (P1, P2, DESCRICAO) "
        "VALUES (:P1, :P2, (SELECT FIRST 1 POP.DESCRICAO FROM PRODUTOS POP WHERE POP.CODIGO = :P2))");
  q.ParamByName("P1").AsInteger(p1);
  q.ParamByName("P2").AsInteger(p2);
  q.ExecSQL();
}

void Interliga(db::Transaction& t, int produto)
{
  const std::vector<int> listam =
      Lista(t, "SELECT PS.P1 FROM PRODUTO_SIMILAR PS WHERE PS.P2 = :PARAMPROD", {{"PARAMPROD", produto}});
  for (int b : listam) {
    const std::vector<int> outros =
        Lista(t, "SELECT PS1.P1 FROM PRODUTO_SIMILAR PS1 WHERE PS1.P2 = :PARAMPROD AND PS1.P1 <> :VARPROD1",
              {{"PARAMPROD", produto}, {"VARPROD1", b}});
    for (int c : outros)
      if (!Existe(t, b, c))
        Insere(t, b, c);
  }
}

// Runs `trabalho` with `saida` emptied first and given the message of a failure.
void Protegido(std::string& saida, const std::function<void()>& trabalho)
{
  saida.clear();
  try {
    trabalho();
  } catch (const std::exception& e) {
    saida = e.what();
  }
}

} // namespace

void AtualizaSimilares(db::Transaction& t, int produto, std::string& saida)
{
  Protegido(saida, [&] {
    ExigeAtiva(t);
    const std::vector<int> ligados =
        Lista(t, "SELECT PS.P2 FROM PRODUTO_SIMILAR PS WHERE PS.P1 = :IDPRODUTO", {{"IDPRODUTO", produto}});
    for (int c : ligados) {
      if (Existe(t, c, produto))
        continue;
      Insere(t, c, produto);
      Interliga(t, produto);
      Interliga(t, c);
    }
  });
}

void InterligaSimilares(db::Transaction& t, int produto, std::string& saida)
{
  Protegido(saida, [&] {
    ExigeAtiva(t);
    Interliga(t, produto);
  });
}

bool ExcluiSimilares(db::Transaction& t, const TStringList& codigos)
{
  ExigeAtiva(t);
  std::vector<int> produtos;
  for (int i = 0; i < codigos.Count(); ++i) {
    // The register lists codes as their decimal text: anything else is no product.
    const std::string texto = Trim(codigos[i]);
    int codigo = 0;
    const bool digitos = !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
    if (!digitos || !TryStrToInt(texto, codigo))
      throw Exception("Código de produto similar inválido: \"" + codigos[i] + "\". Nenhum similar foi excluído.");
    produtos.push_back(codigo);
  }
  db::Query q(t.GetConnection(), &t);
  for (int codigo : produtos)
    for (const char* sql : {"DELETE FROM PRODUTO_SIMILAR WHERE P2 = :PARAM", "DELETE FROM PRODUTO_SIMILAR WHERE P1 = :PARAM"}) {
      q.SQL(sql);
      q.ParamByName("PARAM").AsInteger(codigo);
      q.ExecSQL();
    }
  return true;
}
