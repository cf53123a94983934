#include "fiscal/edocs/uCadObservacoes.h"

#include "fiscal/edocs/uCamposCadastro.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>

TfrmCadObservacoes* frmCadObservacoes = nullptr;

namespace {

std::vector<ui::TGridColumn> ColunasObservacoes()
{
  return {{"ID", "Código", 60},
          {"OBSERVACAO", "Observação", 300},
          {"SAIDANF", "NF - Saída", 70},
          {"ENTRADAPROPRIA", "NF - Entrada Própria", 70},
          {"DEVOLUCAOSAIDA", "Devolução - Saída", 70},
          {"DEVOLUCAOENTRADA", "Devolução - Entrada", 70},
          {"PDV", "PDV", 50},
          {"DAVORCAMENTO", "DAV - Orçamento", 70},
          {"DAVOS", "DAV - OS", 60},
          {"DAVPEDIDO", "DAV - Pedido", 60},
          {"DAVPREVENDA", "DAV - Pré-Venda", 70},
          {"DELIVERY", "Delivery", 60},
          {"AUTOMATICO", "Obs Automática", 70}};
}

} // namespace

TfrmCadObservacoes::TfrmCadObservacoes(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmCadObservacoes", "Cadastro de Observações",
                   std::make_unique<TfrmCadObservacoesLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio,
                                                             tela.Contexto.User, tela.Contexto.Empresa),
                   tela, ColunasObservacoes()),
      m_obs(static_cast<TfrmCadObservacoesLogic&>(Logic()))
{
  pcCadastro->setTabText(pcCadastro->indexOf(tsBasicos), " &Observações ");

  auto* sair = new ui::TBitBtn(pnInferior, "btnSair", "&Sair");
  if (auto* barra = qobject_cast<QHBoxLayout*>(pnInferior->layout())) barra->addWidget(sair);
  connect(sair, &QPushButton::clicked, this, Guarda([this] { Close(); }));

  flBasicos->addRow(new ui::TLabel(tsBasicos, "lbObservacao", "Digite a Observação abaixo:"));
  mmObservacao = new ui::TDBMemo(tsBasicos, "mmObservacao");
  mmObservacao->SetDataSource(&dsCad);
  mmObservacao->SetDataField("OBSERVACAO");
  mmObservacao->setMinimumSize(640, 140);
  mmObservacao->installEventFilter(this);
  flBasicos->addRow(mmObservacao);
  m_obs.DefineRotulo("OBSERVACAO", "Observação");
  auto* caixas = new QGridLayout;
  int i = 0;
  for (const TFlagObservacao& f : FlagsObservacao()) {
    const std::string nome = std::string("chk") + f.Campo;
    caixas->addWidget(edocs::CaixaMarcacao(tsBasicos, dsCad, nome.c_str(), f.Campo, f.Caption), i % 6, i / 6);
    ++i;
  }
  flBasicos->addRow(caixas);
}

TfrmCadObservacoes::~TfrmCadObservacoes()
{
  if (frmCadObservacoes == this) frmCadObservacoes = nullptr;
}

void TfrmCadObservacoes::FormClose()
{
  TfrmCadastro::FormClose();
  if (frmCadObservacoes == this) frmCadObservacoes = nullptr;
}

QWidget* TfrmCadObservacoes::PrimeiroCampo() const
{
  return mmObservacao;
}

bool TfrmCadObservacoes::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == mmObservacao && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Enter in the memo moves on, as in every other field: the texts are one paragraph.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
      focusNextChild();
      return true;
    }
    // Only the letters a to z are raised as they are typed; the memo writes its field as usual.
    const std::string texto = k->text().toStdString();
    const std::string maiusculas = MaiusculasObservacao(texto);
    if (!texto.empty() && maiusculas != texto && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      mmObservacao->insertPlainText(QString::fromStdString(maiusculas));
      return true;
    }
  }
  return TfrmCadastro::eventFilter(watched, event);
}

int MostraCadObservacoes(QWidget* owner, const TCadastroTela& tela)
{
  return edocs::MostraRegistro(frmCadObservacoes, new TfrmCadObservacoes(owner, tela));
}
