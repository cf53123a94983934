#include "registers/products/uLocalEstoque.h"

#include "platform/ui/DBControls.h"

TfrmLocalEstoque::TfrmLocalEstoque(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmLocalEstoque", "Cadastro de Local de Estoque",
                   std::make_unique<TfrmLocalEstoqueLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio,
                                                           tela.Contexto.User, tela.Contexto.Empresa),
                   tela, {{"ID", "Código", 70}, {"DESCRICAO", "Descrição", 420}}),
      m_locais(static_cast<TfrmLocalEstoqueLogic&>(Logic()))
{
  pcCadastro->setTabText(pcCadastro->indexOf(tsBasicos), "  &Local de Estoque");
  edDescricao = new ui::TDBEdit(tsBasicos, "edDescricao");
  edDescricao->SetDataSource(&dsCad);
  edDescricao->SetDataField("DESCRICAO");
  edDescricao->setMaxLength(255);
  edDescricao->SetCharCase(ui::TEditCharCase::ecUpperCase);
  AdicionaCampo("Descrição:", edDescricao);
}

QWidget* TfrmLocalEstoque::PrimeiroCampo() const
{
  return edDescricao;
}

int MostraLocalEstoque(QWidget* owner, const TCadastroTela& tela)
{
  auto* form = new TfrmLocalEstoque(owner, tela);
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
