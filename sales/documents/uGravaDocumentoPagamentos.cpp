// The payment operations and the instalments of a document.

#include "sales/documents/uGravaDocumento.h"

#include "sales/documents/uCopiaLinha.h"

#include "core/persistence/uClassNF_FATURA.h"
#include "core/persistence/uClassNF_OPERACOES.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"

namespace {

void Limpa(const TGravacaoDocumento& g, int idnf)
{
  // The operations' own movements go with them; the second statement takes those of the
  // document that no operation row names any more.
  db::Connection& c = g.Conexao.FDConnection();
  db::Query& operacoes = c.KeptQuery("DELETE FROM NF_OPERACOES WHERE IDNF = :IDNF", &g.Conexao.FDTransaction());
  operacoes.ParamByName("IDNF").AsInteger(idnf);
  operacoes.ExecSQL();
  db::Query& movimentos =
      c.KeptQuery("DELETE FROM MOVIMENTO WHERE ORIGEM = 'NOTAFISCAL' AND CODIGO_REF = :IDNF", &g.Conexao.FDTransaction());
  movimentos.ParamByName("IDNF").AsInteger(idnf);
  movimentos.ExecSQL();
}

}  // namespace

void LimpaNF_Operacoes(const TGravacaoDocumento& g, int idnf)
{
  try {
    ExigeTransacao(g.Conexao, "GravaNF_Operacoes");
    Limpa(g, idnf);
  } catch (const std::exception& e) {
    throw Exception(std::string("Erro ao gravar Operações.\r\n\r\n") + e.what());
  }
}

void GravaNF_Operacoes(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsOperacaoNF)
{
  GravaNF_Operacoes(g, idnf, cdsOperacaoNF, true);
}

void GravaNF_Operacoes(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsOperacaoNF, bool limpa)
{
  try {
    ExigeTransacao(g.Conexao, "GravaNF_Operacoes");
    if (limpa) Limpa(g, idnf);
    if (!cdsOperacaoNF.Active() || cdsOperacaoNF.IsEmpty()) return;

    TNF_OPERACOES operacao(&g.Conexao);
    for (cdsOperacaoNF.First(); !cdsOperacaoNF.Eof(); cdsOperacaoNF.Next()) {
      cdsOperacaoNF.Edit();
      EscreveNoCampo(cdsOperacaoNF, "IDNF", Variant(idnf));
      operacao.InitFields();
      CopiaLinha(cdsOperacaoNF, operacao, TNuloNaCopia::Nulo);
      AnulaColunas({&operacao.MD5, &operacao.CNPJOPERADORA});
      operacao.IDNF.SetValue(idnf);
      operacao.Insert();
      cdsOperacaoNF.Post();
    }
  } catch (const std::exception& e) {
    if (cdsOperacaoNF.State() != db::TDataSetState::dsBrowse) cdsOperacaoNF.Cancel();
    throw Exception(std::string("Erro ao gravar Operações.\r\n\r\n") + e.what());
  }
}

TFaturasGravadas GravaNF_Faturas(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsFaturaNF)
{
  TFaturasGravadas gravadas;
  try {
    ExigeTransacao(g.Conexao, "GravaNF_Faturas");
    if (!cdsFaturaNF.Active() || cdsFaturaNF.IsEmpty()) return gravadas;
    TNF_FATURA parcela(&g.Conexao);
    for (cdsFaturaNF.First(); !cdsFaturaNF.Eof(); cdsFaturaNF.Next()) {
      parcela.InitFields();
      CopiaLinha(cdsFaturaNF, parcela, TNuloNaCopia::Nulo);
      AnulaColunas({&parcela.MD5});
      parcela.IDNF.SetValue(idnf);
      parcela.EMPRESA.SetValue(g.EmpresaLogada);
      gravadas.Total += parcela.VALOR.Value();
      ++gravadas.Quantidade;
      parcela.Insert();
    }
  } catch (const std::exception& e) {
    throw Exception(std::string("Erro ao gravar a(s) fatura(s): ") + e.what());
  }
  gravadas.Total = gravadas.Total.RoundTo(2, TRoundingMode::HalfEven);
  return gravadas;
}
