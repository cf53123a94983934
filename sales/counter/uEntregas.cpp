#include "sales/counter/uEntregas.h"

#include "core/startup/uConnection.h"

#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TfrmEntregas::TfrmEntregas(QWidget* owner, TdmConnection& dm, int empresa)
    : ui::TForm(owner, "frmEntregas"), m_logic(dm, empresa) {
  SetCaption("Entregas");
  SetResizable(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetEscCloses(false);
  auto* g = new QGridLayout(this);
  int l = 0;
  auto rotulo = [&](const char* nome, const char* texto, QWidget* w, int coluna = 0, int largura = 3) {
    auto* lb = new ui::TLabel(this, nome, texto);
    lb->setBuddy(w);
    g->addWidget(lb, l, coluna);
    g->addWidget(w, l, coluna + 1, 1, largura);
  };
  edPessoa = new ui::TEdit(this, "edPessoa");
  rotulo("lbPessoa", "Cliente:", edPessoa);
  ++l;
  edCupom = new ui::TEdit(this, "edCupom");
  rotulo("lbCupom", "Venda:", edCupom);
  ++l;
  for (ui::TEdit* e : {edPessoa, edCupom}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  dblcMotorista = new QComboBox(this);
  dblcMotorista->setObjectName("dblcMotorista");
  rotulo("lbMotorista", "&Entregador:", dblcMotorista);
  ++l;
  dblcVeiculo = new QComboBox(this);
  dblcVeiculo->setObjectName("dblcVeiculo");
  rotulo("lbVeiculo", "&Veículo:", dblcVeiculo);
  ++l;
  edEndereco = new QPlainTextEdit(this);
  edEndereco->setObjectName("edEndereco");
  edEndereco->setTabChangesFocus(true);
  rotulo("lbEndereco", "E&ndereço:", edEndereco);
  ++l;
  edObservacao = new QPlainTextEdit(this);
  edObservacao->setObjectName("edObservacao");
  edObservacao->setTabChangesFocus(true);
  edObservacao->setMaximumHeight(70);
  rotulo("lbObservacao", "&Observação:", edObservacao);
  ++l;
  edValor = new ui::TEdit(this, "edValor");
  rotulo("lbValor", "Valor:", edValor, 0, 1);
  edTroco = new ui::TEdit(this, "edTroco");
  rotulo("lbTroco", "Troco:", edTroco, 2, 1);
  ++l;
  btnGravar = new ui::TBitBtn(this, "btnGravar", "&Gravar [F12]");
  btnCancela = new ui::TBitBtn(this, "btnCancela", "&Cancela");
  g->addWidget(btnGravar, l, 1);
  g->addWidget(btnCancela, l, 3);
  setFixedSize(560, 440);
  connect(btnGravar, &QPushButton::clicked, this, Guarda([this] { Grava(); }));
  connect(btnCancela, &QPushButton::clicked, this, Guarda([this] { Cancela(); }));
  OnKey(Qt::Key_F12, [this] { Grava(); });
  OnKey(Qt::Key_Escape, [this] { Cancela(); });
}

TfrmEntregas::~TfrmEntregas() = default;

void TfrmEntregas::FormShow() {
  m_logic.Abre();
  auto lista = [](QComboBox* c, db::ClientDataSet& cds, const char* texto) {
    c->clear();
    for (int i = 1; i <= cds.RecordCount(); ++i)
      c->addItem(Q(cds.ValueAt(i, texto).AsString()), cds.ValueAt(i, "CODIGO").AsInteger());
  };
  lista(dblcMotorista, m_logic.fdqMotoristas, "NOME");
  lista(dblcVeiculo, m_logic.fdqVeiculos, "PLDESCR");
  dblcMotorista->setCurrentIndex(dblcMotorista->findData(m_logic.dblcMotorista));
  dblcVeiculo->setCurrentIndex(-1);
  edPessoa->setText(Q(m_logic.edPessoa));
  edCupom->setText(Q(m_logic.edCupom));
  edEndereco->setPlainText(Q(m_logic.edEndereco));
  edObservacao->setPlainText(Q(m_logic.edObservacao));
  edValor->setText(Q(m_logic.edValor));
  edTroco->setText(Q(m_logic.edTroco));
  dblcMotorista->setFocus();
}

void TfrmEntregas::Le() {
  m_logic.dblcMotorista = dblcMotorista->currentIndex() < 0 ? 0 : dblcMotorista->currentData().toInt();
  m_logic.dblcVeiculo = dblcVeiculo->currentIndex() < 0 ? 0 : dblcVeiculo->currentData().toInt();
  m_logic.edEndereco = edEndereco->toPlainText().toStdString();
  m_logic.edObservacao = edObservacao->toPlainText().toStdString();
  m_logic.edValor = edValor->text().toStdString();
  m_logic.edTroco = edTroco->text().toStdString();
}

void TfrmEntregas::Grava() {
  Le();
  if (m_logic.Grava()) SetModalResult(ui::mrOk);
}

void TfrmEntregas::Cancela() {
  if (m_logic.Cancela()) SetModalResult(ui::mrCancel);
}

int MostraEntregas(QWidget* owner, TdmConnection& dm, int empresa, int codigo) {
  auto* f = new TfrmEntregas(owner, dm, empresa);
  f->Logic().IDNF = codigo;
  const int r = f->ShowModal();
  f->Release();
  return r;
}
