#include "uRotinaEstoqueLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/SysUtils.h"

TfrmRotinaEstoqueLogic::TfrmRotinaEstoqueLogic(db::ClientDataSet& cdsItens) : m_itens(cdsItens) {}

bool TfrmRotinaEstoqueLogic::LinhaVazia()
{
  if (m_itens.State() == db::TDataSetState::dsBrowse && m_itens.IsEmpty())
    return true;
  return Trim(m_itens.FieldByName("DESCRICAO").AsString()).empty();
}

void TfrmRotinaEstoqueLogic::NovaLinha()
{
  m_itens.Append();
}

void TfrmRotinaEstoqueLogic::FormShow()
{
  m_itens.Cancel();
  while (!m_itens.IsEmpty()) {
    m_itens.First();
    m_itens.Delete();
  }
  m_itens.MergeChangeLog();
  NovaLinha();
}

void TfrmRotinaEstoqueLogic::btnAddProdutoClick()
{
  if (m_itens.State() == db::TDataSetState::dsInsert && LinhaVazia())
    return;
  m_itens.Post();
  NovaLinha();
}

void TfrmRotinaEstoqueLogic::btnDelProdutoClick()
{
  if (m_itens.State() == db::TDataSetState::dsInsert) {
    if (m_itens.IsEmpty() && LinhaVazia())
      return;
    m_itens.Cancel();
  } else if (!m_itens.IsEmpty()) {
    m_itens.Delete();
  }
  if (m_itens.IsEmpty())
    NovaLinha();
}

void TfrmRotinaEstoqueLogic::FormClose()
{
  if (m_itens.State() != db::TDataSetState::dsBrowse) {
    if (m_itens.State() == db::TDataSetState::dsInsert && LinhaVazia())
      m_itens.Cancel();
    else
      m_itens.Post();
  }
  for (m_itens.First(); !m_itens.Eof();) {
    if (Trim(m_itens.FieldByName("DESCRICAO").AsString()).empty())
      m_itens.Delete();
    else
      m_itens.Next();
  }
  m_itens.MergeChangeLog();
  m_itens.First();
}
