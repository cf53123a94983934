#include "core/payments/uCaixa.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"

namespace {

const char* const kCaixaFechado = "Caixa fechado! O Sistema irá fechar";

// The number of open periods of the installation, and the ID of the last one read.
struct TCaixasAbertos {
  int Quantidade = 0;
  int ID = 0;
};

TCaixasAbertos CaixasAbertos(TdmConnection& dm)
{
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT ID FROM CAIXAMOVIMENTO WHERE DATAFECHAMENTO IS NULL");
    TCaixasAbertos r;
    for (q.Open(); !q.Eof(); q.Next()) {
      ++r.Quantidade;
      r.ID = q.FieldByName("ID").AsInteger();
    }
    return r;
  });
}

[[noreturn]] void Encerra(const TSessaoCaixa& sessao, const std::string& motivo)
{
  if (sessao.Encerra) sessao.Encerra();
  throw Exception(motivo);
}

}  // namespace

bool CaixaAberto(TdmConnection& dm, int id)
{
  if (id <= 0) return true;
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT ID FROM CAIXAMOVIMENTO WHERE ID = :ID AND DATAFECHAMENTO IS NULL");
    q.ParamByName("ID").AsInteger(id);
    q.Open();
    return !q.Eof();
  });
}

void ExigeCaixaAberto(TdmConnection& dm, int exige, const TSessaoCaixa& sessao)
{
  if (exige != 1) return;
  if (CaixasAbertos(dm).Quantidade == 0) Encerra(sessao, kCaixaFechado);
}

int RetornaIDCaixa(TdmConnection& dm, const TSessaoCaixa& sessao)
{
  if (sessao.VENDAEMCAIXA != 1) return sessao.IDCaixa;
  const TCaixasAbertos abertos = CaixasAbertos(dm);
  if (abertos.Quantidade == 1) return abertos.ID;
  // A document stored in period 0 would be lost to every cash closing: none is stored.
  Encerra(sessao, abertos.Quantidade == 0 ? kCaixaFechado
                                          : "Você possui mais de um caixa aberto, e essa configuração não é aceita!");
}

Currency RetornaSaldoCaixa(TdmConnection& dm, int id) noexcept
{
  try {
    return dm.Executa([&] {
      dm.AbreConexao();
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL(
          "SELECT CAST(COALESCE(SUM(IIF(O.TIPO IN (2, 4, 6, 10, 11, 33, 46), M.VALOR, 0)), 0) AS NUMERIC(15,3)) - "
          "       CAST(COALESCE(SUM(IIF(O.TIPO IN (0, 5, 7, 8, 9, 27), M.VALOR, 0)), 0) AS NUMERIC(15,3)) AS SALDO "
          "FROM MOVIMENTO M INNER JOIN OPERACOES O ON O.CODIGO = M.OPERACAO "
          "WHERE M.BANCO = 0 AND (COALESCE(M.IDCAIXA, 0) = :ID OR (:ID = 0 AND M.IDCAIXA IN "
          "(SELECT C.ID FROM CAIXAMOVIMENTO C WHERE C.VERIFICADO = 1)))");
      q.ParamByName("ID").AsInteger(id);
      q.Open();
      return q.Eof() ? Currency() : q.FieldByName("SALDO").AsCurrency();
    });
  } catch (const std::exception& e) {
    dm.Mensagem().GravaLog("RetornaSaldoCaixa", "Falha ao somar o caixa " + std::to_string(id), e.what());
    return Currency();
  }
}
