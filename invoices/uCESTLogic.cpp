#include "invoices/uCESTLogic.h"

#include "platform/db/ClientDataSet.h"

TfrmCESTLogic::TfrmCESTLogic(db::ClientDataSet& candidatos) noexcept : m_candidatos(candidatos) {}

std::string TfrmCESTLogic::Escolhe(int linha)
{
  if (linha >= 1 && linha <= m_candidatos.RecordCount())
    m_candidatos.SetRecNo(linha);
  return CEST();
}

std::string TfrmCESTLogic::CEST() const
{
  if (!m_candidatos.Active() || m_candidatos.IsEmpty())
    return {};
  const db::TClientField& f = m_candidatos.FieldByName("CEST");
  return f.IsNull() ? std::string() : f.AsString();
}
