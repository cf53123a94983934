#include "registers/uCidades.h"

#include "platform/ui/DBControls.h"

#include <QComboBox>
#include <QFormLayout>

TfrmCidades* frmCidades = nullptr;

namespace {

std::vector<ui::TGridColumn> ColunasCidades()
{
  return {{"CODIGO", "CÓDIGO", 70}, {"CIDADE", "CIDADE", 260}, {"CEP", "CEP", 100}, {"ESTADO", "ESTADO", 70},
          {"IBGE", "IBGE", 90}};
}

} // namespace

TfrmCidades::TfrmCidades(QWidget* owner, const TCadastroTela& tela, TfrmCidadesLogic::TNomePais nomePais)
    : TfrmCadastro(owner, "frmCidades", "Cadastro de Cidades",
                   std::make_unique<TfrmCidadesLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                      tela.Contexto.Empresa, std::move(nomePais)),
                   tela, ColunasCidades()),
      m_cidades(static_cast<TfrmCidadesLogic&>(Logic()))
{
  auto edit = [this](const char* nome, const char* campo, bool maiusculas) {
    auto* e = new ui::TDBEdit(tsBasicos, nome);
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    if (maiusculas) e->SetCharCase(ui::TEditCharCase::ecUpperCase);
    return e;
  };
  dbeCidade = edit("dbeCidade", "CIDADE", true);
  AdicionaCampo("Cidade:", dbeCidade);
  // The postal code is stored as typed, with its dash, as the other cities hold it.
  dbeCEP = edit("dbeCEP", "CEP", false);
  dbeCEP->SetEditMask("00000-000;1;_");
  AdicionaCampo("CEP:", dbeCEP);
  dbeIBGE = edit("dbeIBGE", "IBGE", false);
  dbeIBGE->SetDigitos(7);
  AdicionaCampo("Cód. IBGE ou BACEN:", dbeIBGE);
  cbEstado = new QComboBox(tsBasicos);
  cbEstado->setObjectName("cbEstado");
  AdicionaCampo("Estado:", cbEstado);
  cbPais = new QComboBox(tsBasicos);
  cbPais->setObjectName("cbPais");
  cbPais->addItems({"Brasil", "Outro"});
  AdicionaCampo("País:", cbPais);
  lbPais = new ui::TLabel(tsBasicos, "lbPais");
  flBasicos->addRow(QString(), lbPais);

  connect(cbEstado, &QComboBox::currentIndexChanged, this, Guarda([this](int i) { m_cidades.cbEstadoIndex = i; }));
  connect(cbPais, &QComboBox::currentIndexChanged, this, Guarda([this](int i) { m_cidades.cbPais = i < 0 ? 0 : i; }));
  connect(dbeIBGE, &QLineEdit::textChanged, this, Guarda([this](const QString& t) {
    m_cidades.dbeIBGEChange(t.toStdString());
    lbPais->setText(QString::fromStdString(m_cidades.lbPais));
  }));
}

TfrmCidades::~TfrmCidades()
{
  if (frmCidades == this) frmCidades = nullptr;
}

void TfrmCidades::SetRetornoCidade(int retorno, TfrmCidadesLogic::TSelecionaCidade seleciona)
{
  m_cidades.RetornoCidade = retorno;
  m_cidades.OnSeleciona = std::move(seleciona);
}

void TfrmCidades::FormClose()
{
  TfrmCadastro::FormClose();
  if (frmCidades == this) frmCidades = nullptr;
}

void TfrmCidades::MostraCampos()
{
  const QSignalBlocker b1(cbEstado);
  const QSignalBlocker b2(cbPais);
  cbEstado->clear();
  for (const std::string& nome : m_cidades.cbEstado) cbEstado->addItem(QString::fromStdString(nome));
  cbEstado->setCurrentIndex(m_cidades.cbEstadoIndex);
  cbPais->setCurrentIndex(m_cidades.cbPais);
}

void TfrmCidades::LeCampos()
{
  m_cidades.cbEstadoIndex = cbEstado->currentIndex();
  m_cidades.cbPais = cbPais->currentIndex() < 0 ? 0 : cbPais->currentIndex();
}

QWidget* TfrmCidades::PrimeiroCampo() const
{
  return dbeCidade;
}

QWidget* TfrmCidades::ControleDoCampo(const std::string& campo) const
{
  return campo == "ESTADO" ? cbEstado : TfrmCadastro::ControleDoCampo(campo);
}

int MostraCidades(QWidget* owner, const TCadastroTela& tela, int retorno, TfrmCidadesLogic::TSelecionaCidade seleciona,
                  TfrmCidadesLogic::TNomePais nomePais)
{
  auto* form = new TfrmCidades(owner, tela, std::move(nomePais));
  frmCidades = form;
  form->SetRetornoCidade(retorno, std::move(seleciona));
  const int resultado = form->ShowModal();
  form->Release();
  if (frmCidades == form) frmCidades = nullptr;
  return resultado;
}
