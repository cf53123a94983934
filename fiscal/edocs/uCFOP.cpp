#include "fiscal/edocs/uCFOP.h"

#include "fiscal/edocs/uCamposCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmCFOP* frmCFOP = nullptr;

TfrmCFOP::TfrmCFOP(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmCFOP", "Cadastro de Codigos Fiscais",
                   std::make_unique<TfrmCFOPLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                   tela.Contexto.Empresa),
                   tela, {{"CFOP", "CFOP", 80}, {"DESCRICAO", "DESCRIÇÃO", 520}}),
      m_cfop(static_cast<TfrmCFOPLogic&>(Logic())), dsOperacoes(m_cfop.cdsOperacoes)
{
  using edocs::CaixaMarcacao;
  using edocs::CampoTexto;
  dbeCFOP = CampoTexto(tsBasicos, dsCad, "dbeCFOP", "CFOP", 5);
  dbeCFOP->SetDigitos(4);
  AdicionaCampo("Código:", dbeCFOP);
  ui::TDBEdit* descricao = CampoTexto(tsBasicos, dsCad, "dbeDescricao", "DESCRICAO", 255);
  descricao->setMinimumWidth(520);
  AdicionaCampo("Descrição:", descricao);

  rgTipoMovimento = new ui::TDBRadioGroup(tsBasicos, "rgTipoMovimento");
  rgTipoMovimento->setTitle(" Tipo Movimento ");
  std::vector<std::string> tipos;
  std::vector<Variant> codigos;
  for (const TTipoMovimentoCFOP& t : TiposMovimentoCFOP()) {
    tipos.emplace_back(t.Caption);
    codigos.emplace_back(t.Codigo);
  }
  rgTipoMovimento->SetItems(tipos, codigos);
  rgTipoMovimento->SetDataSource(&dsCad);
  rgTipoMovimento->SetDataField("TIPOMOVI");
  rgFinalidade = new ui::TRadioGroup(tsBasicos, "rgFinalidade");
  rgFinalidade->setTitle("Finalidade NFe");
  QStringList finalidades;
  for (const std::string& f : FinalidadesNFe()) finalidades << QString::fromStdString(f);
  rgFinalidade->SetItems(finalidades);
  auto* radios = new QHBoxLayout;
  radios->addWidget(rgTipoMovimento);
  radios->addWidget(rgFinalidade);
  flBasicos->addRow(radios);
  flBasicos->addRow(QString(), CaixaMarcacao(tsBasicos, dsCad, "chkPagaComissao", "PAGACOMISSAO", "Paga Comissão"));
  flBasicos->addRow(QString(), CaixaMarcacao(tsBasicos, dsCad, "chkNFBaseada", "NFBASEADA", "Nota Fiscal Baseada."));
  cbTributacao = new QComboBox(tsBasicos);
  cbTributacao->setObjectName("cbTributacao");
  cbTributacao->setMinimumWidth(360);
  AdicionaCampo("Tributação (Só utilizar em exceções)", cbTributacao);
  ui::TDBEdit* obs = CampoTexto(tsBasicos, dsCad, "dbeObs", "OBS", 500);
  obs->setMinimumWidth(520);
  AdicionaCampo("Observação", obs);
  chkAtivar = new QCheckBox("  Ativar?", tsBasicos);
  chkAtivar->setObjectName("chkAtivar");
  flBasicos->addRow(QString(), chkAtivar);

  // The page of the payment operations: the choice, the four buttons, the list in its order.
  tsOperacoes = pcCadastro->AddPage("tsOperacoes", " &Operações ");
  auto* vo = new QVBoxLayout(tsOperacoes);
  auto* barra = new QHBoxLayout;
  cbOperacao = new QComboBox(tsOperacoes);
  cbOperacao->setObjectName("cbOperacao");
  cbOperacao->setMinimumWidth(360);
  barra->addWidget(new ui::TLabel(tsOperacoes, "lbOperacao", "Operação:"));
  barra->addWidget(cbOperacao);
  auto* btnAddProduto = new ui::TBitBtn(tsOperacoes, "btnAddProduto", "&Adicionar");
  auto* btnDelProduto = new ui::TBitBtn(tsOperacoes, "btnDelProduto", "&Remover");
  auto* btnSubir = new ui::TBitBtn(tsOperacoes, "btnSubir", "S&ubir");
  auto* btnDescer = new ui::TBitBtn(tsOperacoes, "btnDescer", "D&escer");
  for (ui::TBitBtn* b : {btnAddProduto, btnDelProduto, btnSubir, btnDescer}) barra->addWidget(b);
  barra->addStretch(1);
  vo->addLayout(barra);
  dbgOperacoes = new ui::TDBGrid(tsOperacoes, "dbgOperacoes");
  dbgOperacoes->SetDataSource(&dsOperacoes);
  dbgOperacoes->SetColumns({{"DESCRICAO", "DESCRIÇÃO", 420}});
  dbgOperacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgOperacoes->setSelectionMode(QAbstractItemView::SingleSelection);
  vo->addWidget(dbgOperacoes, 1);

  for (QAbstractButton* b : rgTipoMovimento->findChildren<QAbstractButton*>())
    connect(b, &QAbstractButton::clicked, this, Guarda([this] {
      m_cfop.rgTipoMovimentoClick(rgTipoMovimento->ItemIndex());
      MostraOperacoes();
    }));
  connect(btnAddProduto, &QPushButton::clicked, this, Guarda([this] {
    const int i = cbOperacao->currentIndex();
    if (i < 0 || i >= static_cast<int>(m_cfop.ListaOperacoes.size())) return;
    const auto& [codigo, descricao] = m_cfop.ListaOperacoes[static_cast<size_t>(i)];
    m_cfop.btnAddProdutoClick(codigo, descricao);
  }));
  connect(btnDelProduto, &QPushButton::clicked, this, Guarda([this] { MoveLista(&TfrmCFOPLogic::btnDelProdutoClick); }));
  connect(btnSubir, &QPushButton::clicked, this, Guarda([this] { MoveLista(&TfrmCFOPLogic::btnSubirClick); }));
  connect(btnDescer, &QPushButton::clicked, this, Guarda([this] { MoveLista(&TfrmCFOPLogic::btnDescerClick); }));
}

TfrmCFOP::~TfrmCFOP()
{
  if (frmCFOP == this) frmCFOP = nullptr;
}

void TfrmCFOP::FormClose()
{
  TfrmCadastro::FormClose();
  if (frmCFOP == this) frmCFOP = nullptr;
}

void TfrmCFOP::MoveLista(void (TfrmCFOPLogic::*acao)())
{
  const QModelIndex atual = dbgOperacoes->currentIndex();
  if (atual.isValid() && dbgOperacoes->Model().RecNoOfRow(atual.row()) > 0)
    m_cfop.cdsOperacoes.SetRecNo(dbgOperacoes->Model().RecNoOfRow(atual.row()));
  (m_cfop.*acao)();
  if (m_cfop.cdsOperacoes.Active() && !m_cfop.cdsOperacoes.IsEmpty())
    dbgOperacoes->selectRow(dbgOperacoes->Model().RowOfRecNo(m_cfop.cdsOperacoes.RecNo()));
}

void TfrmCFOP::MostraOperacoes()
{
  const QSignalBlocker b(cbOperacao);
  cbOperacao->clear();
  for (const auto& [codigo, descricao] : m_cfop.ListaOperacoes) cbOperacao->addItem(QString::fromStdString(descricao), codigo);
}

void TfrmCFOP::MostraCampos()
{
  {
    const QSignalBlocker b(cbTributacao);
    cbTributacao->clear();
    int escolhido = 0;
    for (const auto& [codigo, texto] : m_cfop.ListaTributacao) {
      if (codigo == m_cfop.IdTributacao) escolhido = cbTributacao->count();
      cbTributacao->addItem(QString::fromStdString(texto), codigo);
    }
    cbTributacao->setCurrentIndex(escolhido);
  }
  rgFinalidade->SetItemIndex(m_cfop.rgFinalidade);
  chkAtivar->setChecked(m_cfop.Ativar);
  MostraOperacoes();
}

void TfrmCFOP::LeCampos()
{
  m_cfop.rgFinalidade = rgFinalidade->ItemIndex();
  const int i = cbTributacao->currentIndex();
  m_cfop.IdTributacao = i < 0 ? 0 : cbTributacao->itemData(i).toInt();
  m_cfop.Ativar = chkAtivar->isChecked();
}

QWidget* TfrmCFOP::PrimeiroCampo() const
{
  return dbeCFOP;
}

int MostraCFOP(QWidget* owner, const TCadastroTela& tela)
{
  return edocs::MostraRegistro(frmCFOP, new TfrmCFOP(owner, tela));
}
