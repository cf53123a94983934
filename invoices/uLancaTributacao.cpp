#include "invoices/uLancaTributacao.h"

#include "core/screens/uMensagemSeam.h"

#include "registers/uTributacaoItensLogic.h"

#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace lancatrib;

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

// A list as wide as `caracteres` characters, however long its entries are.
QComboBox* NovaLista(QWidget* pai, const char* nome, int caracteres)
{
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(caracteres);
  return c;
}

} // namespace

TfrmLancaTributacao::TfrmLancaTributacao(QWidget* owner, TfrmLancaTributacaoLogic& logica, IMensagem* mensagem)
    : ui::TForm(owner, "frmLancaTributacao"), m_logic(logica), m_mensagem(mensagem)
{
  SetCaption("Tributação");
  SetEnterMovesFocus(true);
  // Esc leaves without saving: the item keeps the values it had.
  SetEscCloses(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* raiz = new QVBoxLayout(this);
  raiz->setSpacing(4);

  auto edit = [this](QWidget* pai, const char* nome, int largura = 90) {
    auto* e = new ui::TEdit(pai, nome);
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignRight);
    m_edits[nome] = e;
    return e;
  };
  auto rotulo = [](QWidget* pai, const char* texto) { return new ui::TLabel(pai, {}, QString::fromUtf8(texto)); };

  // The ICMS.
  auto* icms = new ui::TGroupBox(this, "gbICMS");
  icms->setTitle("ICMS");
  auto* g = new QGridLayout(icms);
  rg1 = new ui::TRadioGroup(icms, "rg1");
  rg1->setTitle("Tipo");
  rg1->SetItems({"Simples", "Normal"});
  cbCSTItens = NovaLista(icms, "cbCSTItens", 44);
  cbOrigem = NovaLista(icms, "cbOrigem", 30);
  g->addWidget(rg1, 0, 0, 2, 1);
  g->addWidget(rotulo(icms, "Situação tributária:"), 0, 1, 1, 3);
  g->addWidget(cbCSTItens, 1, 1, 1, 3);
  g->addWidget(rotulo(icms, "Origem:"), 0, 4, 1, 3);
  g->addWidget(cbOrigem, 1, 4, 1, 3);
  const std::pair<const char*, const char*> linhaICMS[] = {{"Alíq. ICMS:", kAliquotaICMS},
                                                          {"Base ICMS:", kBaseICMS},
                                                          {"Valor ICMS:", kICMS},
                                                          {"[F1] CFOP:", kCFOPManual}};
  const std::pair<const char*, const char*> linhaST[] = {{"Alíq. ICMS ST:", kAliquotaICMSST},
                                                        {"Base ICMS ST:", kBaseICMSST},
                                                        {"Valor ICMS ST:", kICMSST},
                                                        {"MVA:", kMVA}};
  int coluna = 0;
  for (const auto& [texto, nome] : linhaICMS) {
    g->addWidget(rotulo(icms, texto), 2, coluna);
    g->addWidget(edit(icms, nome, std::string(nome) == kCFOPManual ? 60 : 90), 3, coluna++);
  }
  coluna = 0;
  for (const auto& [texto, nome] : linhaST) {
    g->addWidget(rotulo(icms, texto), 4, coluna);
    g->addWidget(edit(icms, nome), 5, coluna++);
  }
  cbModBCST = NovaLista(icms, "cbModBCST", 26);
  g->addWidget(rotulo(icms, "Modalidade BC ST:"), 4, 4, 1, 3);
  g->addWidget(cbModBCST, 5, 4, 1, 3);
  g->setColumnStretch(7, 1);
  raiz->addWidget(icms);
  m_edits[kCFOPManual]->setMaxLength(4);
  m_edits[kCFOPManual]->setAlignment(Qt::AlignLeft);
  m_edits[kCFOPManual]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), this));

  // PIS and COFINS, one code for both.
  auto* federais = new ui::TGroupBox(this, "gbPISCOFINS");
  federais->setTitle("[F3] PIS / COFINS");
  g = new QGridLayout(federais);
  cbCSTFederaisEntrada = NovaLista(federais, "cbCSTFederaisEntrada", 60);
  g->addWidget(cbCSTFederaisEntrada, 0, 0, 1, 6);
  coluna = 0;
  for (const auto& [texto, nome] : {std::pair{"Base PIS/COFINS:", kBasePISCOFINS}, std::pair{"Alíq. PIS:", kAliquotaPIS},
                                    std::pair{"Valor PIS:", kValorPIS}, std::pair{"Alíq. COFINS:", kAliquotaCOFINS},
                                    std::pair{"Valor COFINS:", kValorCOFINS}}) {
    g->addWidget(rotulo(federais, texto), 1, coluna);
    g->addWidget(edit(federais, nome), 2, coluna++);
  }
  g->setColumnStretch(6, 1);
  raiz->addWidget(federais);

  // The IPI.
  auto* ipi = new ui::TGroupBox(this, "gbIPI");
  ipi->setTitle("[F4] IPI");
  g = new QGridLayout(ipi);
  cbCSTIPIEntrada = NovaLista(ipi, "cbCSTIPIEntrada", 40);
  g->addWidget(cbCSTIPIEntrada, 0, 0, 1, 4);
  coluna = 0;
  for (const auto& [texto, nome] :
       {std::pair{"Base IPI:", kBaseIPI}, std::pair{"Alíq. IPI:", kAliquotaIPI}, std::pair{"Valor IPI:", kIPI}}) {
    g->addWidget(rotulo(ipi, texto), 1, coluna);
    g->addWidget(edit(ipi, nome), 2, coluna++);
  }
  g->setColumnStretch(4, 1);
  raiz->addWidget(ipi);

  // Other costs.
  auto* outros = new ui::TGroupBox(this, "gbOutros");
  outros->setTitle(QString::fromUtf8("[F2]  Os campos baixo somam no custo do produto, mas não no total da nota  "));
  g = new QGridLayout(outros);
  coluna = 0;
  for (const auto& [texto, nome] :
       {std::pair{"% Outros:", kAliquotaOutros}, std::pair{"Valor Outros:", kValorOutros},
        std::pair{"% Outros ST:", kAliquotaOutrosST}, std::pair{"Valor Outros ST:", kValorOutrosST}}) {
    g->addWidget(rotulo(outros, texto), 0, coluna);
    g->addWidget(edit(outros, nome), 1, coluna++);
  }
  g->setColumnStretch(4, 1);
  raiz->addWidget(outros);

  raiz->addStretch(1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  btnInsereTributacao = new ui::TBitBtn(this, "btnInsereTributacao", "F12 - Gravar Item");
  btnInsereTributacao->setFocusPolicy(Qt::NoFocus);
  rodape->addWidget(btnInsereTributacao);
  raiz->addLayout(rodape);

  // Typing works out what depends on the edit; picking a code runs its reaction.
  for (auto& [nome, e] : m_edits) {
    const std::string campo = nome;
    QObject::connect(e, &QLineEdit::textEdited, this, Guarda([this, campo, e](const QString& texto) {
      m_logic.Campos[campo] = texto.toStdString();
      m_logic.Altera(campo, e->hasFocus());
      Mostra();
    }));
  }
  auto lista = [this](QComboBox* c, std::function<void(int)> escolhe) {
    QObject::connect(c, qOverload<int>(&QComboBox::activated), this, Guarda([this, escolhe](int i) {
      escolhe(i);
      Mostra();
    }));
  };
  lista(cbCSTItens, [this](int i) {
    m_logic.CSTItens = i;
    m_logic.TrocaCSTICMS();
  });
  lista(cbCSTFederaisEntrada, [this](int i) {
    m_logic.CSTFederais = i;
    m_logic.TrocaCSTPISCofins();
  });
  lista(cbCSTIPIEntrada, [this](int i) {
    m_logic.CSTIPI = i;
    m_logic.TrocaCSTIPI();
  });
  lista(cbOrigem, [this](int i) { m_logic.Origem = i; });
  lista(cbModBCST, [this](int i) { m_logic.ModBCST = i; });
  QObject::connect(rg1, &ui::TRadioGroup::Clicked, this, Guarda([this](int i) {
    m_logic.rg1Click(i);
    Mostra();
  }));
  OnKey(Qt::Key_F1, [this] { m_edits[kCFOPManual]->setFocus(); });
  OnKey(Qt::Key_F2, [this] { m_edits[kAliquotaOutros]->setFocus(); });
  OnKey(Qt::Key_F3, [this] { cbCSTFederaisEntrada->setFocus(); });
  OnKey(Qt::Key_F4, [this] { cbCSTIPIEntrada->setFocus(); });
  OnKey(Qt::Key_F12, [this] { Grava(); });
  QObject::connect(btnInsereTributacao, &QPushButton::clicked, this, Guarda([this] { Grava(); }));
}

void TfrmLancaTributacao::Lista(QComboBox* lista, const std::vector<std::string>& itens, int indice)
{
  if (lista->count() != static_cast<int>(itens.size()) ||
      (lista->count() > 0 && lista->itemText(0).toStdString() != itens.front())) {
    lista->clear();
    for (const std::string& i : itens)
      lista->addItem(Q(i));
  }
  lista->setCurrentIndex(indice);
}

void TfrmLancaTributacao::Mostra()
{
  m_mostrando = true;
  SetCaption(Q(m_logic.Caption));
  rg1->SetItemIndex(m_logic.Regime);
  Lista(cbCSTItens, m_logic.ListaICMS, m_logic.CSTItens);
  Lista(cbOrigem, kOrigens, m_logic.Origem);
  Lista(cbModBCST, ListaModBCST(), m_logic.ModBCST);
  Lista(cbCSTFederaisEntrada, m_logic.ListaPISCOFINS, m_logic.CSTFederais);
  Lista(cbCSTIPIEntrada, m_logic.ListaIPI, m_logic.CSTIPI);
  for (auto& [nome, e] : m_edits) {
    const QString texto = Q(m_logic.Campos[nome]);
    if (e->text() != texto)
      e->setText(texto);
  }
  if (!m_logic.Foco.empty()) {
    if (auto* w = findChild<QWidget*>(Q(m_logic.Foco)))
      w->setFocus();
    m_logic.Foco.clear();
  }
  m_mostrando = false;
}

void TfrmLancaTributacao::FormShow()
{
  Mostra();
}

void TfrmLancaTributacao::Grava()
{
  m_logic.Tributacao();
  SetModalResult(ui::mrOk);
  if (isVisible())
    Close();
}

bool TfrmLancaTributacao::eventFilter(QObject* watched, QEvent* event)
{
  // Leaving the other ST costs goes back to the PIS/COFINS code.
  if (event->type() == QEvent::FocusOut && watched == m_edits[kValorOutrosST] && isVisible())
    QTimer::singleShot(0, this, [this] { cbCSTFederaisEntrada->setFocus(); });
  return ui::TForm::eventFilter(watched, event);
}

void TfrmLancaTributacao::ReportaErro(const std::exception& e) noexcept
{
  if (!m_mensagem) {
    ui::TForm::ReportaErro(e);
    return;
  }
  m_mensagem->MostraMensagem(eMSG::MSG_ERR, e.what());
}

void MostraLancaTributacao(QWidget* owner, TfrmLancaTributacaoLogic& logica, IMensagem* mensagem,
                           const std::string& titulo, Currency baseICMS, Currency basePISCOFINS)
{
  logica.FormShow();
  if (!titulo.empty())
    logica.PreencheBases(titulo, baseICMS, basePISCOFINS);
  TfrmLancaTributacao form(owner, logica, mensagem);
  form.ShowModal();
}
