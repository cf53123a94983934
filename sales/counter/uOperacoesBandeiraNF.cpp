#include "sales/counter/uOperacoesBandeiraNF.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

TfrmOperacoesBandeiraNF::TfrmOperacoesBandeiraNF(QWidget* owner, db::Connection& conexao, db::Transaction* transacao,
                                                 IMensagem* mensagem)
    : ui::TForm(owner, "frmOperacoesBandeiraNF"), m_logic(conexao, transacao, mensagem), m_mensagem(mensagem) {
  SetCaption("Dados do Recebimento em Cartão Débito/Crédito");
  SetResizable(false);
  SetEnterMovesFocus(true);
  auto* v = new QVBoxLayout(this);
  auto* gbParcelas = new ui::TGroupBox(this, "gbParcelas");
  gbParcelas->setTitle(" Quantidade de Parcelas ");
  auto* p = new QHBoxLayout(gbParcelas);
  edParcelas = new ui::TEdit(gbParcelas, "edParcelas");
  edParcelas->setValidator(new QIntValidator(0, 999, edParcelas));
  edParcelas->setMaximumWidth(80);
  lbAviso = new ui::TLabel(gbParcelas, "lbAviso", "");
  p->addWidget(edParcelas);
  p->addWidget(lbAviso, 1);
  v->addWidget(gbParcelas);
  gbBandeira = new ui::TGroupBox(this, "gbBandeira");
  gbBandeira->setTitle(" Selecione a Bandeira ");
  auto* b = new QVBoxLayout(gbBandeira);
  cbBandeiras = new QComboBox(gbBandeira);
  cbBandeiras->setObjectName("cbBandeiras");
  b->addWidget(cbBandeiras);
  v->addWidget(gbBandeira);
  btnConfirma = new ui::TBitBtn(this, "btnConfirma", "&Confirmar");
  v->addWidget(btnConfirma);
  setFixedSize(460, 230);
  connect(edParcelas, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
            m_logic.edParcelasChange(t.toStdString());
            Mostra();
          }));
  connect(cbBandeiras, qOverload<int>(&QComboBox::activated), this, Guarda([this] {
            if (!m_mostrando) m_logic.EscolheBandeira(cbBandeiras->currentData().toInt());
          }));
  connect(btnConfirma, &QPushButton::clicked, this, Guarda([this] {
            m_logic.edParcelas = edParcelas->text().toStdString();
            if (m_logic.Confirma()) SetModalResult(ui::mrOk);
            else Mostra();
          }));
}

TfrmOperacoesBandeiraNF::~TfrmOperacoesBandeiraNF() = default;

void TfrmOperacoesBandeiraNF::ReportaErro(const std::exception& e) noexcept {
  if (dynamic_cast<const EAbort*>(&e)) return;  // an abort is no error
  if (m_mensagem) m_mensagem->MostraMensagem(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", {}, e.what());
}

void TfrmOperacoesBandeiraNF::FormShow() {
  m_logic.Abre();
  Mostra();
  if (m_logic.Foco.empty()) edParcelas->setFocus();
}

void TfrmOperacoesBandeiraNF::Mostra() {
  m_mostrando = true;
  if (edParcelas->text().toStdString() != m_logic.edParcelas) edParcelas->setText(QString::fromStdString(m_logic.edParcelas));
  edParcelas->setEnabled(m_logic.edParcelasHabilitado);
  if (m_logic.SelecionaParcelas) edParcelas->selectAll();
  cbBandeiras->clear();
  db::ClientDataSet& b = m_logic.cdsBandeira;
  for (int i = 1; i <= b.RecordCount(); ++i)
    cbBandeiras->addItem(QString::fromStdString(b.ValueAt(i, "DESCRICAO").AsString()), b.ValueAt(i, "ID").AsInteger());
  cbBandeiras->setCurrentIndex(cbBandeiras->findData(m_logic.cbBandeiras));
  gbBandeira->setEnabled(m_logic.gbBandeiraHabilitado);
  lbAviso->setText(QString::fromStdString(m_logic.lbAviso));
  QPalette p = lbAviso->palette();
  p.setColor(QPalette::WindowText, m_logic.AvisoVerde ? QColor("#008000") : QColor(Qt::red));
  lbAviso->setPalette(p);
  m_mostrando = false;
  if (!m_logic.Foco.empty()) {
    if (QWidget* w = findChild<QWidget*>(QString::fromStdString(m_logic.Foco)); w && w->isEnabled()) w->setFocus();
    m_logic.Foco.clear();
  }
}

TBandeiraEscolhida EscolheBandeiraNF(QWidget* owner, db::Connection& conexao, db::Transaction* transacao,
                                     IMensagem* mensagem, int operacao) {
  auto* f = new TfrmOperacoesBandeiraNF(owner, conexao, transacao, mensagem);
  f->Logic().Operacao = operacao;
  f->ShowModal();
  const TfrmOperacoesBandeiraNFLogic& l = f->Logic();
  const TBandeiraEscolhida r{l.IDOperacoesBandeira, l.IDBandeira, l.Parcelas};
  f->Release();
  return r;
}
