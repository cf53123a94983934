#include "fiscal/edocs/uRelacaoTributos.h"

#include "fiscal/edocs/uCamposCadastro.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <tuple>

TfrmRelacaoTributos* frmRelacaoTributos = nullptr;

namespace {

std::vector<ui::TGridColumn> ColunasRelacao()
{
  return {{"CST_ICMS_ORIGEM", "ICMS ORIGEM", 100},   {"CST_ICMS_DESTINO", "ICMS DESTINO", 100},
          {"CST_IPI_ORIGEM", "IPI ORIGEM", 100},     {"CST_IPI_DESTINO", "IPI DESTINO", 100},
          {"CST_PIS_ORIGEM", "PIS ORIGEM", 100},     {"CST_PIS_DESTINO", "PIS DESTINO", 100},
          {"CST_COFINS_ORIGEM", "COFINS ORIGEM", 110}, {"CST_COFINS_DESTINO", "COFINS DESTINO", 110}};
}

QListWidget* Lista(QWidget* pai, const char* nome, const std::vector<std::string>& itens, int altura)
{
  auto* l = new QListWidget(pai);
  l->setObjectName(nome);
  for (const std::string& i : itens) l->addItem(QString::fromStdString(i));
  l->setFixedHeight(altura);
  l->setMinimumWidth(300);
  l->setMaximumWidth(470);
  return l;
}

QCheckBox* Caixa(QWidget* pai, const char* nome, const char* caption)
{
  auto* c = new QCheckBox(QString::fromUtf8(caption), pai);
  c->setObjectName(nome);
  return c;
}

void EscolheLinha(QListWidget* l, int indice)
{
  const QSignalBlocker b(l);
  l->setCurrentRow(indice);
  if (indice < 0) l->clearSelection();
}

} // namespace

TfrmRelacaoTributos::TfrmRelacaoTributos(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmRelacaoTributos", "Cadastro de Relação de Tributos",
                   std::make_unique<TfrmRelacaoTributosLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio,
                                                              tela.Contexto.User, tela.Contexto.Empresa),
                   tela, ColunasRelacao()),
      m_relacao(static_cast<TfrmRelacaoTributosLogic&>(Logic()))
{
  // No search: the list holds every relation.
  edPesquisa->hide();
  if (QWidget* l = Find<QWidget>("lbPesquisa")) l->hide();

  auto* abas = new QHBoxLayout;
  chkICMS = Caixa(tsBasicos, "chkICMS", "ICMS");
  chkIPI = Caixa(tsBasicos, "chkIPI", "IPI");
  chkPIS = Caixa(tsBasicos, "chkPIS", "PIS/COFINS");
  for (QCheckBox* c : {chkICMS, chkIPI, chkPIS}) abas->addWidget(c);
  abas->addStretch(1);
  flBasicos->addRow(abas);
  pnPaineis = new QStackedWidget(tsBasicos);
  pnPaineis->setObjectName("pnPaineis");
  pnPaineis->addWidget(PainelICMS());
  pnPaineis->addWidget(PainelIPI());
  pnPaineis->addWidget(PainelPIS());
  flBasicos->addRow(pnPaineis);

  const std::pair<QCheckBox*, TfrmRelacaoTributosLogic::TAba> caixas[] = {
      {chkICMS, TfrmRelacaoTributosLogic::TAba::ICMS},
      {chkIPI, TfrmRelacaoTributosLogic::TAba::IPI},
      {chkPIS, TfrmRelacaoTributosLogic::TAba::PISCOFINS}};
  for (const auto& [caixa, aba] : caixas)
    connect(caixa, &QCheckBox::clicked, this, Guarda([this, aba](bool marcado) {
      if (marcado) m_relacao.MarcaAba(aba);
      MostraEscolhas();
    }));
}

QWidget* TfrmRelacaoTributos::GrupoICMS(QWidget* pai, bool origem)
{
  TGrupoICMS& g = origem ? m_origem : m_entrada;
  const char* lado = origem ? "Origem" : "Entrada";
  auto* grupo = new ui::TGroupBox(pai, QString("gbICMS") + lado);
  grupo->setTitle(origem ? "Dados de Origem" : "Dados de Entrada");
  auto* v = new QVBoxLayout(grupo);
  auto* tipo = new QHBoxLayout;
  g.chkCST = Caixa(grupo, (std::string("chkCST") + lado).c_str(), "CST");
  g.chkCSOSN = Caixa(grupo, (std::string("chkCSOSN") + lado).c_str(), "CSOSN");
  tipo->addWidget(new ui::TLabel(grupo, QString("lbTipo") + lado,
                                 origem ? "Tipo de Codificação de Origem:" : "Tipo de Codificação de entrada:"));
  tipo->addWidget(g.chkCST);
  tipo->addWidget(g.chkCSOSN);
  tipo->addStretch(1);
  v->addLayout(tipo);
  g.lsCST = Lista(grupo, (std::string("lsCST") + lado).c_str(), TListasTributos::CSTICMS(), 176);
  g.lsCSOSN = Lista(grupo, (std::string("lsCSOSN") + lado).c_str(), TListasTributos::CSOSN(), 176);
  v->addWidget(g.lsCST);
  v->addWidget(g.lsCSOSN);
  v->addWidget(new ui::TLabel(grupo, QString("lbOrigem") + lado, "Origem da mercadoria:"));
  g.lsOrigem = Lista(grupo, (std::string("lsOrigem") + lado).c_str(), TListasTributos::Origens(), 120);
  v->addWidget(g.lsOrigem);
  auto* linha = new QHBoxLayout;
  ui::TDBEdit* gerado = edocs::CampoTexto(grupo, dsCad, (std::string("dbeICMS") + lado).c_str(),
                                          origem ? "CST_ICMS_ORIGEM" : "CST_ICMS_DESTINO", 4);
  gerado->SetReadOnly(true);
  linha->addWidget(new ui::TLabel(grupo, QString("lbGerado") + lado, "Código Gerado (Origem + CSOSN/CST):"));
  linha->addWidget(gerado);
  linha->addStretch(1);
  v->addLayout(linha);
  if (!origem)
    v->addWidget(edocs::CaixaMarcacao(grupo, dsCad, "chkZeraICMS", "ZERAICMS",
                                      "Zera valores de ICMS que possam conter na origem"));
  v->addStretch(1);

  connect(g.chkCST, &QCheckBox::clicked, this, Guarda([this, origem](bool m) {
    m_relacao.MarcaCodificacao(origem, true, m);
    MostraEscolhas();
  }));
  connect(g.chkCSOSN, &QCheckBox::clicked, this, Guarda([this, origem](bool m) {
    m_relacao.MarcaCodificacao(origem, false, m);
    MostraEscolhas();
  }));
  connect(g.lsCST, &QListWidget::currentRowChanged, this, Guarda([this, origem](int i) {
    m_relacao.EscolheCST(origem, i);
    MostraEscolhas();
  }));
  connect(g.lsCSOSN, &QListWidget::currentRowChanged, this, Guarda([this, origem](int i) {
    m_relacao.EscolheCSOSN(origem, i);
    MostraEscolhas();
  }));
  connect(g.lsOrigem, &QListWidget::currentRowChanged, this, Guarda([this, origem](int i) {
    m_relacao.EscolheOrigem(origem, i);
    MostraEscolhas();
  }));
  return grupo;
}

QWidget* TfrmRelacaoTributos::PainelICMS()
{
  auto* p = new ui::TPanel(tsBasicos, "pnICMS");
  auto* h = new QHBoxLayout(p);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(GrupoICMS(p, true));
  h->addWidget(GrupoICMS(p, false));
  return p;
}

QWidget* TfrmRelacaoTributos::PainelIPI()
{
  auto* p = new ui::TPanel(tsBasicos, "pnIPI");
  auto* h = new QHBoxLayout(p);
  h->setContentsMargins(0, 0, 0, 0);
  auto* origem = new ui::TGroupBox(p, "gbIPIOrigem");
  origem->setTitle("Origem");
  auto* fo = new QFormLayout(origem);
  lsIPIOrigem = Lista(origem, "lsIPIOrigem", TListasTributos::IPISaida(), 130);
  fo->addRow(new ui::TLabel(origem, "lbIPIOrigem", "Tributação de IPI Origem"));
  fo->addRow(lsIPIOrigem);
  ui::TDBEdit* go = edocs::CampoTexto(origem, dsCad, "dbeIPIOrigem", "CST_IPI_ORIGEM", 2);
  go->SetReadOnly(true);
  fo->addRow("Código Gerado:", go);
  auto* entrada = new ui::TGroupBox(p, "gbIPIEntrada");
  entrada->setTitle("Entrada");
  auto* fe = new QFormLayout(entrada);
  lsIPIEntrada = Lista(entrada, "lsIPIEntrada", TListasTributos::IPIEntrada(), 130);
  fe->addRow(new ui::TLabel(entrada, "lbIPIEntrada", "Tributação de IPI Entrada"));
  fe->addRow(lsIPIEntrada);
  ui::TDBEdit* ge = edocs::CampoTexto(entrada, dsCad, "dbeIPIEntrada", "CST_IPI_DESTINO", 2);
  ge->SetReadOnly(true);
  fe->addRow("Código Gerado:", ge);
  fe->addRow(QString(), edocs::CaixaMarcacao(entrada, dsCad, "chkZeraIPI", "ZERAIPI", "Zera Valores de IPI para entrada"));
  h->addWidget(origem);
  h->addWidget(entrada);
  connect(lsIPIOrigem, &QListWidget::currentRowChanged, this, Guarda([this](int i) { m_relacao.EscolheIPI(true, i); }));
  connect(lsIPIEntrada, &QListWidget::currentRowChanged, this, Guarda([this](int i) { m_relacao.EscolheIPI(false, i); }));
  return p;
}

QWidget* TfrmRelacaoTributos::PainelPIS()
{
  auto* p = new ui::TPanel(tsBasicos, "pnPISCOFINS");
  auto* h = new QHBoxLayout(p);
  h->setContentsMargins(0, 0, 0, 0);
  auto* origem = new ui::TGroupBox(p, "gbPISOrigem");
  origem->setTitle("Origem");
  auto* fo = new QFormLayout(origem);
  lsPISOrigem = Lista(origem, "lsPISOrigem", TListasTributos::PISCofinsSaida(), 180);
  fo->addRow(new ui::TLabel(origem, "lbPISOrigem", "Tributação de PIS/Cofins Origem"));
  fo->addRow(lsPISOrigem);
  for (const auto& [nome, campo, caption] : {std::tuple{"dbePISOrigem", "CST_PIS_ORIGEM", "Código PIS Gerado:"},
                                             std::tuple{"dbeCofinsOrigem", "CST_COFINS_ORIGEM", "Código Cofins Gerado:"}}) {
    ui::TDBEdit* e = edocs::CampoTexto(origem, dsCad, nome, campo, 2);
    e->SetReadOnly(true);
    fo->addRow(caption, e);
  }
  auto* entrada = new ui::TGroupBox(p, "gbPISEntrada");
  entrada->setTitle("Entrada");
  auto* fe = new QFormLayout(entrada);
  lsPISEntrada = Lista(entrada, "lsPISEntrada", TListasTributos::PISCofinsEntrada(), 180);
  fe->addRow(new ui::TLabel(entrada, "lbPISEntrada", "Tributação de PIS/Cofins Entrada"));
  fe->addRow(lsPISEntrada);
  for (const auto& [nome, campo, caption] :
       {std::tuple{"dbePISEntrada", "CST_PIS_DESTINO", "Código PIS Gerado:"},
        std::tuple{"dbeCofinsEntrada", "CST_COFINS_DESTINO", "Código Cofins Gerado:"}}) {
    ui::TDBEdit* e = edocs::CampoTexto(entrada, dsCad, nome, campo, 2);
    e->SetReadOnly(true);
    fe->addRow(caption, e);
  }
  fe->addRow(QString(), edocs::CaixaMarcacao(entrada, dsCad, "chkZeraPIS", "ZERAPIS", "Zera Valores de PIS para entrada"));
  fe->addRow(QString(),
             edocs::CaixaMarcacao(entrada, dsCad, "chkZeraCofins", "ZERACOFINS", "Zera Valores de Cofins para entrada"));
  h->addWidget(origem);
  h->addWidget(entrada);
  connect(lsPISOrigem, &QListWidget::currentRowChanged, this,
          Guarda([this](int i) { m_relacao.EscolhePISCofins(true, i); }));
  connect(lsPISEntrada, &QListWidget::currentRowChanged, this,
          Guarda([this](int i) { m_relacao.EscolhePISCofins(false, i); }));
  return p;
}

TfrmRelacaoTributos::~TfrmRelacaoTributos()
{
  if (frmRelacaoTributos == this) frmRelacaoTributos = nullptr;
}

void TfrmRelacaoTributos::FormClose()
{
  TfrmCadastro::FormClose();
  if (frmRelacaoTributos == this) frmRelacaoTributos = nullptr;
}

void TfrmRelacaoTributos::MostraEscolhas()
{
  using TAba = TfrmRelacaoTributosLogic::TAba;
  chkICMS->setChecked(m_relacao.Aba == TAba::ICMS);
  chkIPI->setChecked(m_relacao.Aba == TAba::IPI);
  chkPIS->setChecked(m_relacao.Aba == TAba::PISCOFINS);
  pnPaineis->setCurrentIndex(static_cast<int>(m_relacao.Aba));
  for (bool origem : {true, false}) {
    const TGrupoICMS& g = origem ? m_origem : m_entrada;
    const TfrmRelacaoTributosLogic::TLadoICMS& l = origem ? m_relacao.ICMSOrigem : m_relacao.ICMSEntrada;
    g.chkCST->setChecked(l.CST);
    g.chkCSOSN->setChecked(!l.CST);
    g.lsCST->setVisible(l.CST);
    g.lsCSOSN->setVisible(!l.CST);
    EscolheLinha(g.lsCST, l.IndiceCST);
    EscolheLinha(g.lsCSOSN, l.IndiceCSOSN);
    EscolheLinha(g.lsOrigem, l.IndiceOrigem);
  }
}

void TfrmRelacaoTributos::MostraCampos()
{
  EscolheLinha(lsIPIOrigem, m_relacao.IndiceIPIOrigem);
  EscolheLinha(lsIPIEntrada, m_relacao.IndiceIPIEntrada);
  EscolheLinha(lsPISOrigem, m_relacao.IndicePISOrigem);
  EscolheLinha(lsPISEntrada, m_relacao.IndicePISEntrada);
  MostraEscolhas();
}

QWidget* TfrmRelacaoTributos::PrimeiroCampo() const
{
  return m_origem.lsCST;
}

int MostraRelacaoTributos(QWidget* owner, const TCadastroTela& tela)
{
  return edocs::MostraRegistro(frmRelacaoTributos, new TfrmRelacaoTributos(owner, tela));
}
