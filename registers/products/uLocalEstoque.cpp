#include "uLocalEstoque.h"

#include "platform/ui/DBControls.h"

#include <QAction>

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

  // The register offers neither delete nor details: their buttons live in a hidden holder, so the
  // rights never bring them up.
  auto* guarda = new QWidget(this);
  guarda->setObjectName("pnSemUso");
  guarda->hide();
  btnDelete->setParent(guarda);
  btnInformacao->setParent(guarda);

  // "Desativar" protects the location 0.
  if (Desativar1) {
    QObject::disconnect(Desativar1, &QAction::triggered, this, nullptr);
    connect(Desativar1, &QAction::triggered, this, [this] {
      m_locais.Desativa();
      MostraEstado();
    });
  }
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
