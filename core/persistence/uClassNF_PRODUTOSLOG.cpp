#include "core/persistence/uClassNF_PRODUTOSLOG.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"

void GravaLogProdutos(TFDConnectionMorv& conexao, int documento, db::ClientDataSet& log)
{
  if (!log.Active() || log.IsEmpty())
    return;
  TNF_PRODUTOSLOG modelo(&conexao);
  const bool propria = !conexao.FDTransaction().Active();
  try {
    if (propria)
      conexao.StartTransaction();
    for (log.First(); !log.Eof(); log.Next()) {
      log.Edit();
      log.FieldByName("IDNF").AsInteger(documento);
      modelo.ID.SetisNull(true);
      for (const auto& coluna : modelo.Colunas()) {
        if (coluna.Nome == "ID")
          continue;
        const db::TClientField* campo = log.FindField(coluna.Nome);
        if (campo == nullptr || campo->IsNull())
          coluna.Dominio->SetisNull(true);
        else
          coluna.Dominio->SetasVariant(campo->Value());
      }
      modelo.Insert(0);
      log.Post();
    }
    if (propria)
      conexao.Commit();
  } catch (...) {
    if (log.State() != db::TDataSetState::dsBrowse)
      log.Cancel();
    try {
      if (conexao.FDTransaction().Active())
        conexao.Rollback();
    } catch (...) {
    }
    throw Exception("Erro ao gravar Log dos produtos.");
  }
}
