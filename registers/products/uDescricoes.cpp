#include "registers/products/uDescricoes.h"

#include "platform/ui/DBControls.h"

namespace {

struct TTelaDescricao {
  const char* Nome;
  const char* Caption;
  std::vector<ui::TGridColumn> Colunas;
};

TTelaDescricao Tela(TCadastroDescricao tipo)
{
  switch (tipo) {
  case TCadastroDescricao::cdMarca:
    return {"frmMarca", "Cadastro de Marca",
            {{"ID", "CÓDIGO", 70}, {"DESCRICAO", "DESCRIÇÃO", 400}, {"DATAHORA_ATUALIZACAO", "ATUALIZADO EM", 150}}};
  case TCadastroDescricao::cdGrupo: return {"frmGrupo", "Cadastro de Grupo", {{"DESCRICAO", "DESCRIÇÃO", 460}}};
  case TCadastroDescricao::cdSubGrupo: break;
  }
  return {"frmSubGrupo", "Cadastro de Sub-grupo", {{"DESCRICAO", "DESCRIÇÃO", 460}}};
}

template <class TForm> int Mostra(QWidget* owner, const TCadastroTela& tela)
{
  auto* form = new TForm(owner, tela);
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}

} // namespace

TfrmDescricao::TfrmDescricao(QWidget* owner, TCadastroDescricao tipo, const TCadastroTela& tela)
    : TfrmCadastro(owner, Tela(tipo).Nome, QString::fromUtf8(Tela(tipo).Caption),
                   std::make_unique<TfrmDescricaoLogic>(tipo, *tela.dm, *tela.Mensagem, *tela.Relatorio,
                                                        tela.Contexto.User, tela.Contexto.Empresa),
                   tela, Tela(tipo).Colunas),
      m_descricoes(static_cast<TfrmDescricaoLogic&>(Logic()))
{
  dbedDescricao = new ui::TDBEdit(tsBasicos, "dbedDescricao");
  dbedDescricao->SetDataSource(&dsCad);
  dbedDescricao->SetDataField("DESCRICAO");
  dbedDescricao->setMaxLength(100);
  dbedDescricao->SetCharCase(ui::TEditCharCase::ecUpperCase);
  AdicionaCampo("Descrição:", dbedDescricao);
}

QWidget* TfrmDescricao::PrimeiroCampo() const
{
  return dbedDescricao;
}

int MostraMarca(QWidget* owner, const TCadastroTela& tela)
{
  return Mostra<TfrmMarca>(owner, tela);
}

int MostraGrupo(QWidget* owner, const TCadastroTela& tela)
{
  return Mostra<TfrmGrupo>(owner, tela);
}

int MostraSubGrupo(QWidget* owner, const TCadastroTela& tela)
{
  return Mostra<TfrmSubGrupo>(owner, tela);
}
