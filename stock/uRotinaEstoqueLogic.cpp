#include "stock/uRotinaEstoqueLogic.h"

#include "platform/rtl/SysUtils.h"

TfrmRotinaEstoqueLogic::TfrmRotinaEstoqueLogic(db::ClientDataSet& cdsItens) : m_itens(cdsItens)
{
  db::TDataSetEvents eventos;
  eventos.BeforePost = [this](db::ClientDataSet& itens) {
    if (itens.State() == db::TDataSetState::dsInsert && LinhaVazia())
      itens.Cancel();
  };
  m_semTexto = m_itens.Subscribe(std::move(eventos));
}

bool TfrmRotinaEstoqueLogic::LinhaVazia()
{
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
  m_itens.Post();
  NovaLinha();
}

void TfrmRotinaEstoqueLogic::btnDelProdutoClick()
{
  if (m_itens.State() == db::TDataSetState::dsInsert) {
    const bool digitada = !LinhaVazia();
    m_itens.Cancel();
    if (digitada) {
      NovaLinha();
      return;
    }
  }
  if (!m_itens.IsEmpty())
    m_itens.Delete();
  NovaLinha();
}

void TfrmRotinaEstoqueLogic::FormClose()
{
  m_itens.Post();
  for (m_itens.First(); !m_itens.Eof();) {
    if (LinhaVazia())
      m_itens.Delete();
    else
      m_itens.Next();
  }
  m_itens.MergeChangeLog();
  m_itens.First();
}
