#include "registers/products/uUnidades.h"

#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

TfrmUnidades::TfrmUnidades(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmUnidades", "Cadastro de Unidades de Medida",
                   std::make_unique<TfrmUnidadesLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                       tela.Contexto.Empresa),
                   tela, {{"CODIGO", "CÓDIGO", 80}, {"DESCRICAO", "DESCRIÇÃO", 400}}),
      m_unidades(static_cast<TfrmUnidadesLogic&>(Logic()))
{
  auto texto = [this](const char* nome, const char* campo, int tamanho) {
    auto* e = new ui::TDBEdit(tsBasicos, nome);
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    e->setMaxLength(tamanho);
    e->SetCharCase(ui::TEditCharCase::ecUpperCase);
    return e;
  };
  auto caixa = [this](QWidget* pai, const char* nome, const char* campo, const char* caption) {
    auto* c = new ui::TDBCheckBox(pai, nome);
    c->setText(QString::fromUtf8(caption));
    c->SetValues(Variant(1), Variant(0));
    c->SetDataSource(&dsCad);
    c->SetDataField(campo);
    return c;
  };
  dbedDescricao = texto("dbedDescricao", "DESCRICAO", 60);
  AdicionaCampo("Descrição:", dbedDescricao);
  dbedCodigo = texto("dbedCodigo", "CODIGO", 6);
  AdicionaCampo("Código:", dbedCodigo);
  cbPermiteFatoracao = caixa(tsBasicos, "cbPermiteFatoracao", "PERMITEFATORACAO",
                             "Permite venda fatorada (quantidade quebrada)");
  flBasicos->addRow(QString(), cbPermiteFatoracao);
  auto* gbCalculo = new QGroupBox("Tipo de Cálculo", tsBasicos);
  gbCalculo->setObjectName("gbCalculo");
  auto* vb = new QVBoxLayout(gbCalculo);
  cbPermiteCalcularM2 = caixa(gbCalculo, "cbPermiteCalcularM2", "PERMITECALCULOM2", "Permite calcular m2(metros quadrados).");
  cbPermiteCalcularM3 = caixa(gbCalculo, "cbPermiteCalcularM3", "PERMITECALCULOM3", "Permite calcular m3(metros cúbicos).");
  vb->addWidget(cbPermiteCalcularM2);
  vb->addWidget(cbPermiteCalcularM3);
  flBasicos->addRow(gbCalculo);
  // The box writes its own column on the click; the logic then clears the other one.
  connect(cbPermiteCalcularM2, &QCheckBox::clicked, this, Guarda([this](bool on) { m_unidades.cbPermiteCalcularM2Click(on); }));
  connect(cbPermiteCalcularM3, &QCheckBox::clicked, this, Guarda([this](bool on) { m_unidades.cbPermiteCalcularM3Click(on); }));
}

QWidget* TfrmUnidades::PrimeiroCampo() const
{
  return dbedDescricao;
}

int MostraUnidades(QWidget* owner, const TCadastroTela& tela)
{
  auto* form = new TfrmUnidades(owner, tela);
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
