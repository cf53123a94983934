#include "registers/uTributacao.h"

#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

std::vector<ui::TGridColumn> ColunasTributacao()
{
  return {{"ORIGEM", "ORIGEM", 60},
          {"CST", "CST", 60},
          {"DESCRICAO", "DESCRIÇÃO", 420},
          {"ALIQUOTAREF", "ALIQUOTA REF", 110},
          {"ALIQUOTAECF", "ALIQUOTA ECF", 110}};
}

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

QComboBox* Lista(QWidget* pai, const char* nome, const std::vector<std::string>& itens, int largura = 16)
{
  auto* cb = new QComboBox(pai);
  cb->setObjectName(nome);
  for (const std::string& i : itens) cb->addItem(Q(i));
  // Long descriptions are cut in the closed list, and shown whole when it opens.
  cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cb->setMinimumContentsLength(largura);
  return cb;
}

ui::TEdit* Valor(QWidget* pai, const char* nome, int largura = 90)
{
  auto* e = new ui::TEdit(pai, nome);
  e->setMaximumWidth(largura);
  return e;
}

void Mostra(ui::TEdit* e, const TCampoTributo& c)
{
  e->setText(Q(c.Texto));
  e->setEnabled(c.Habilitado);
}

} // namespace

TfrmTributacao::TfrmTributacao(QWidget* owner, const TCadastroTela& tela, TBuscasTela buscas)
    : TfrmCadastro(owner, "frmTributacao", "Cadastro de Tributacao",
                   std::make_unique<TfrmTributacaoLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                         tela.Contexto.Empresa),
                   tela, ColunasTributacao()),
      m_trib(static_cast<TfrmTributacaoLogic&>(Logic())), m_buscas(std::move(buscas)), dsItens(m_trib.cdsItens)
{
  if (!m_buscas.dm) m_buscas.dm = tela.dm;
  if (!m_buscas.Mensagem) m_buscas.Mensagem = tela.Mensagem;
  m_buscas.Contexto = tela.Contexto;
  BuscaPessoa = [this] {
    MostraBuscas(this, m_buscas, TTipoBusca::tPessoas, TTipoRetorno::trTributacao,
                 [this](const TSelecaoBusca& s) { m_trib.RecebePessoa(s.Escritas); });
  };
  resize(1000, 720);
  // One page only: no tab bar over it.
  pcCadastro->setTabBarAutoHide(true);

  auto* corpo = new QWidget(tsBasicos);
  auto* vb = new QVBoxLayout(corpo);
  vb->setContentsMargins(0, 0, 0, 0);
  vb->addWidget(ConstroiCabecalho());
  vb->addWidget(ConstroiEditor());
  flBasicos->addRow(corpo);
  dbgTributacao = new ui::TDBGrid(tsBasicos, "dbgTributacao");
  dbgTributacao->SetDataSource(&dsItens);
  dbgTributacao->SetColumns({{"ESTADO", "UF", 40},
                             {"CST_ICMSSAIDA", "CST", 50},
                             {"ORIGEM", "ORIGEM", 60},
                             {"ALIQUOTA_ICMSSAIDA", "ALÍQ. ICMS", 80},
                             {"ALIQUOTA_ICMSSTSAIDA", "ALÍQ. ST", 70},
                             {"REDUCAO_ICMSSAIDA", "REDUÇÃO", 70},
                             {"CST_IPISAIDA", "IPI SAÍDA", 70},
                             {"CST_PISSAIDA", "PIS/COF. SAÍDA", 100},
                             {"CST_PISENTRADA", "PIS/COF. ENTRADA", 110},
                             {"CODIGOBENEFICIO", "CÓD. BENEFÍCIO", 110}});
  dbgTributacao->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgTributacao->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgTributacao->setMinimumSize(600, 150);
  dbgTributacao->setFocusPolicy(Qt::ClickFocus);
  flBasicos->addRow(dbgTributacao);

  btnDetalhamento = new ui::TBitBtn(pnInferior_cons, "btnDetalhamento", "&Detalhamento");
  if (auto* hc = qobject_cast<QHBoxLayout*>(pnInferior_cons->layout())) hc->insertWidget(0, btnDetalhamento);
  connect(btnDetalhamento, &QPushButton::clicked, this, Guarda([this] {
    LeEditor();
    m_trib.btnDetalhamentoClick();
  }));
  connect(btnDelItens, &QPushButton::clicked, this, Guarda([this] { m_trib.btnDelItensClick(); }));
}

TfrmTributacao::~TfrmTributacao() = default;

QWidget* TfrmTributacao::ConstroiCabecalho()
{
  // The header in two lines above the editor, so that the editor's steps take the window's width.
  auto* gb = new ui::TGroupBox(tsBasicos, "gbCabecalho");
  gb->setTitle("Tributação");
  auto* g = new QGridLayout(gb);
  auto par = [gb, g](int linha, int coluna, const char* nome, const char* rotulo, QWidget* campo) {
    g->addWidget(new ui::TLabel(gb, nome, rotulo), linha, coluna * 2, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(campo, linha, coluna * 2 + 1, Qt::AlignLeft);
  };
  dbedDescricao = new ui::TDBEdit(gb, "dbedDescricao");
  dbedDescricao->SetDataSource(&dsCad);
  dbedDescricao->SetDataField("DESCRICAO");
  dbedDescricao->SetCharCase(ui::TEditCharCase::ecUpperCase);
  dbedDescricao->setMinimumWidth(220);
  par(0, 0, "lbDescricao", "Descrição:", dbedDescricao);
  m_logic->DefineRotulo("DESCRICAO", "DESCRIÇÃO");
  cbCST = Lista(gb, "cbCST", ListaCSTICMS(), 18);
  cbCSON = Lista(gb, "cbCSON", ListaCSOSN(), 18);
  auto* codigo = new QWidget(gb);
  auto* hc = new QHBoxLayout(codigo);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(cbCST);
  hc->addWidget(cbCSON);
  par(0, 1, "lbCST", "CST/CSOSN:", codigo);
  auto* base = new ui::TDBCurrencyEdit(gb, "dbedAliquotaRef");
  base->SetDataSource(&dsCad);
  base->SetDataField("ALIQUOTAREF");
  auto* ecf = new ui::TDBEdit(gb, "dbedAliquotaECF");
  ecf->SetDataSource(&dsCad);
  ecf->SetDataField("ALIQUOTAECF");
  ecf->SetCharCase(ui::TEditCharCase::ecUpperCase);
  auto* aliquotas = new QWidget(gb);
  auto* ha = new QHBoxLayout(aliquotas);
  ha->setContentsMargins(0, 0, 0, 0);
  ha->addWidget(base);
  ha->addWidget(new ui::TLabel(aliquotas, "lbAliquotaECF", "Aliquota ECF"));
  ha->addWidget(ecf);
  par(1, 0, "lbAliquotaRef", "Aliquota Base", aliquotas);
  cbOrigemInicial = Lista(gb, "cbOrigemInicial", ListaOrigem(), 18);
  par(1, 1, "lbOrigemInicial", "Origem:", cbOrigemInicial);
  btnDelItens = new ui::TBitBtn(gb, "btnDelItens", "&Excluir Item");
  btnDelItens->setFocusPolicy(Qt::ClickFocus);
  g->addWidget(btnDelItens, 1, 4);
  g->setColumnStretch(5, 1);
  return gb;
}

QWidget* TfrmTributacao::ConstroiEditor()
{
  pcItens = new QStackedWidget(tsBasicos);
  pcItens->setObjectName("pcItens");
  struct TLinha {
    const char* Rotulo;
    QWidget* Campo;
  };
  // One step: its caption, its fields in two columns and its buttons ("Volta" back, forward last).
  auto passo = [this](const char* nome, const char* titulo, std::vector<TLinha> linhas, int volta, int avanca,
                      const QString& avancaTexto) {
    auto* gb = new ui::TGroupBox(pcItens, nome);
    gb->setTitle(titulo);
    auto* vb = new QVBoxLayout(gb);
    auto* grade = new QGridLayout;
    for (size_t i = 0; i < linhas.size(); ++i) {
      const int linha = static_cast<int>(i / 2), coluna = static_cast<int>(i % 2) * 2;
      linhas[i].Campo->setParent(gb);
      auto* rotulo = new ui::TLabel(gb, QString("lb") + linhas[i].Campo->objectName(), linhas[i].Rotulo);
      grade->addWidget(rotulo, linha, coluna, Qt::AlignRight);
      grade->addWidget(linhas[i].Campo, linha, coluna + 1, Qt::AlignLeft);
    }
    grade->setColumnStretch(4, 1);
    vb->addLayout(grade);
    vb->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    if (volta > 0) {
      auto* b = new ui::TBitBtn(gb, QString(nome) + "Volta", "&Volta");
      botoes->addWidget(b);
      connect(b, &QPushButton::clicked, this, Guarda([this, volta] { VaiPasso(volta); }));
    }
    auto* a = new ui::TBitBtn(gb, QString(nome) + "Avanca", avancaTexto);
    botoes->addWidget(a);
    if (avanca > 0) connect(a, &QPushButton::clicked, this, Guarda([this, avanca] { VaiPasso(avanca); }));
    else connect(a, &QPushButton::clicked, this, Guarda([this] { SalvaItem(); }));
    vb->addLayout(botoes);
    pcItens->addWidget(gb);
    m_passos.push_back(gb);
    return gb;
  };

  QWidget* pai = pcItens;
  cbUF = Lista(pai, "cbUF", ListaEstados(), 4);
  cbCSTItens = Lista(pai, "cbCSTItens", ListaCSTICMS());
  cbCSONItens = Lista(pai, "cbCSONItens", ListaCSOSN());
  auto* codigos = new QWidget(pai);
  codigos->setObjectName("pnCodigoItens");
  auto* hc = new QHBoxLayout(codigos);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(cbCSTItens);
  hc->addWidget(cbCSONItens);
  cbOrigem = Lista(pai, "cbOrigem", ListaOrigem());
  cbDifal = Lista(pai, "cbDifal", {"TODOS", "SIM", "NÃO"}, 6);
  auto* pessoa = new QWidget(pai);
  pessoa->setObjectName("pnPessoa");
  auto* hp = new QHBoxLayout(pessoa);
  hp->setContentsMargins(0, 0, 0, 0);
  auto* btnPessoa = new ui::TBitBtn(pessoa, "btnPessoa", "&Pessoa");
  lbNomePessoa = new ui::TLabel(pessoa, "lbNomePessoa", "");
  lbNomePessoa->setMinimumWidth(200);
  hp->addWidget(btnPessoa);
  hp->addWidget(lbNomePessoa, 1);
  passo("pnT01", "Parametros de Tributação",
        {{"Estado:", cbUF}, {"CST/CSOSN:", codigos}, {"Origem:", cbOrigem}, {"Difal:", cbDifal},
         {"Tributação baseada em Pessoas:", pessoa}},
        0, 2, "&Avança");
  connect(btnPessoa, &QPushButton::clicked, this, Guarda([this] { Pessoa(); }));

  const std::vector<std::string> simNao{"Todos", "Sim", "Não"};
  cbPFPJ = Lista(pai, "cbPFPJ", {"Todos", "Pessoa Física", "Pessoa Jurídica"}, 14);
  cbContribuinte = Lista(pai, "cbContribuinte", {"Todos", "Contribuinte", "Não Contribuinte", ""}, 14);
  cbConsumidor = Lista(pai, "cbConsumidor", simNao, 6);
  cbContribuinteIPI = Lista(pai, "cbContribuinteIPI", simNao, 6);
  cbIsento = Lista(pai, "cbIsento", simNao, 6);
  cbSuframa = Lista(pai, "cbSuframa", simNao, 6);
  cbRegime = Lista(pai, "cbRegime", simNao, 6);
  passo("pnT01_5", "Perfil do Cliente",
        {{"Tipo Pessoa", cbPFPJ}, {"Contribuinte ICMS:", cbContribuinte}, {"Consumidor Final:", cbConsumidor},
         {"Contribuinte IPI", cbContribuinteIPI}, {"Isento", cbIsento}, {"Suframa", cbSuframa}, {"Regime", cbRegime}},
        1, 3, "&Avança");

  cbModBCICMS = Lista(pai, "cbModBCICMS", ListaModBCICMS(), 16);
  cbModBCST = Lista(pai, "cbModBCST", ListaModBCST(), 16);
  dbedPautaICMS = Valor(pai, "dbedPautaICMS");
  dbedPautaICMSST = Valor(pai, "dbedPautaICMSST");
  dbedAliquotaICMS = Valor(pai, "dbedAliquotaICMS");
  dbedAliquotaICMSST = Valor(pai, "dbedAliquotaICMSST");
  dbedReducaoICMS = Valor(pai, "dbedReducaoICMS");
  dbedCargaTributaria = Valor(pai, "dbedCargaTributaria");
  edPercentualDestino = Valor(pai, "edPercentualDestino");
  edPercentualFundo = Valor(pai, "edPercentualFundo");
  edBaseUF = Valor(pai, "edBaseUF");
  edBaseFundo = Valor(pai, "edBaseFundo");
  dbedCodigoBeneficio = new ui::TDBEdit(pai, "dbedCodigoBeneficio");
  dbedCodigoBeneficio->SetDataSource(&dsItens);
  dbedCodigoBeneficio->SetDataField("CODIGOBENEFICIO");
  dbedCodigoBeneficio->SetCharCase(ui::TEditCharCase::ecUpperCase);
  dbedCodigoBeneficio->setMaxLength(30);
  dbedCodigoBeneficio->setMinimumWidth(110);
  auto* p3 = passo("pnT02", "Cálculo ICMS",
                   {{"Modalidade BC ICMS Normal:", cbModBCICMS}, {"Modalidade BC ICMS ST:", cbModBCST},
                    {"Pauta ICMS:", dbedPautaICMS}, {"Pauta ICMS ST:", dbedPautaICMSST},
                    {"Alíquota ICMS:", dbedAliquotaICMS}, {"Alíquota ICMS ST:", dbedAliquotaICMSST},
                    {"Redução ICMS", dbedReducaoICMS}, {"Carga Tributaria", dbedCargaTributaria},
                    {"% UF Destino", edPercentualDestino}, {"% Fundo Pobreza", edPercentualFundo},
                    {"% Sobre a Base", edBaseUF}, {"% Base Pobreza", edBaseFundo},
                    {"Código Benefício:", dbedCodigoBeneficio}},
                   2, 4, "&Avança");
  lbPautaICMS = p3->findChild<ui::TLabel*>("lbdbedPautaICMS");
  lbPautaICMSST = p3->findChild<ui::TLabel*>("lbdbedPautaICMSST");

  cbCSTIPIEntrada = Lista(pai, "cbCSTIPIEntrada", ListaCSTIPIEntrada());
  cbCSTIPISaida = Lista(pai, "cbCSTIPISaida", ListaCSTIPISaida());
  dbedAliquotaIPIEntrada = Valor(pai, "dbedAliquotaIPIEntrada");
  dbedAliquotaIPISaida = Valor(pai, "dbedAliquotaIPISaida");
  edEnquadramentoIPI = Valor(pai, "edEnquadramentoIPI", 60);
  edEnquadramentoIPI->setMaxLength(4);
  passo("pnT03", "Tributação IPI",
        {{"CST IPI para Entradas:", cbCSTIPIEntrada}, {"Alq IPI Entrada:", dbedAliquotaIPIEntrada},
         {"CST IPI para Saídas:", cbCSTIPISaida}, {"Alq IPI Saída:", dbedAliquotaIPISaida},
         {"Código Enquadramento IPI:", edEnquadramentoIPI}},
        3, 5, "&Avança");

  cbCSTFederaisEntrada = Lista(pai, "cbCSTFederaisEntrada", ListaCSTFederaisEntrada());
  cbCSTFederaisSaida = Lista(pai, "cbCSTFederaisSaida", ListaCSTFederaisSaida());
  dbedPautaFederaisEntrada = Valor(pai, "dbedPautaFederaisEntrada");
  dbedPautaFederaisSaida = Valor(pai, "dbedPautaFederaisSaida");
  dbedAliquotaPISEntrada = Valor(pai, "dbedAliquotaPISEntrada");
  dbedAliquotaPISSaida = Valor(pai, "dbedAliquotaPISSaida");
  dbedAliquotaCofinsEntrada = Valor(pai, "dbedAliquotaCofinsEntrada");
  dbedAliquotaCofinsSaida = Valor(pai, "dbedAliquotaCofinsSaida");
  cbPisCofins = new QCheckBox("Soma PIS/Cofins no total da nota", pai);
  cbPisCofins->setObjectName("cbPisCofins");
  passo("pnT04", "Tributação de PIS/Cofins",
        {{"CST PIS/Cofins Entrada:", cbCSTFederaisEntrada}, {"Pauta Entrada:", dbedPautaFederaisEntrada},
         {"CST PIS/Cofins Saída:", cbCSTFederaisSaida}, {"Pauta Saída:", dbedPautaFederaisSaida},
         {"Alq PIS Entrada", dbedAliquotaPISEntrada}, {"Alq PIS Saída", dbedAliquotaPISSaida},
         {"Alq Cofins Entrada", dbedAliquotaCofinsEntrada}, {"Alq Cofins Saída", dbedAliquotaCofinsSaida},
         {"", cbPisCofins}},
        4, 6, "&Avança");

  dbedCalcBCICMS = Valor(pai, "dbedCalcBCICMS", 260);
  dbedCalcValorICMS = Valor(pai, "dbedCalcValorICMS", 260);
  dbedCalcBCICMSST = Valor(pai, "dbedCalcBCICMSST", 260);
  dbedCalcValorICMSST = Valor(pai, "dbedCalcValorICMSST", 260);
  dbedCalcValorBaseIPI = Valor(pai, "dbedCalcValorBaseIPI", 260);
  for (ui::TEdit* e : {dbedCalcBCICMS, dbedCalcValorICMS, dbedCalcBCICMSST, dbedCalcValorICMSST, dbedCalcValorBaseIPI}) {
    e->setMinimumWidth(200);
    e->setMaxLength(255);
    e->SetUpperCase(true);
  }
  auto* btnAjuda = new ui::TBitBtn(pai, "btnAjuda", "Aj&uda");
  passo("pnT05", "Fórmulas",
        {{"Base Calc. ICMS:", dbedCalcBCICMS}, {"Valor ICMS:", dbedCalcValorICMS},
         {"Base Calc. ICMS ST:", dbedCalcBCICMSST}, {"Valor ICMS ST:", dbedCalcValorICMSST},
         {"Base do IPI", dbedCalcValorBaseIPI}, {"", btnAjuda}},
        5, 0, "G&ravar");
  connect(btnAjuda, &QPushButton::clicked, this,
          Guarda([this] { QMessageBox::information(this, windowTitle(), Q(AjudaFormulas())); }));

  // Each code or modality chosen enables and fills the values it needs.
  for (QComboBox* cb : {cbCSTItens, cbCSONItens, cbCST, cbCSON, cbCSTIPIEntrada, cbCSTIPISaida, cbCSTFederaisEntrada,
                        cbCSTFederaisSaida, cbModBCICMS, cbModBCST})
    connect(cb, &QComboBox::currentIndexChanged, this, Guarda([this] {
      if (!m_mostrando) Regras();
    }));
  return pcItens;
}

void TfrmTributacao::LeEditor()
{
  TfrmTributacaoLogic& l = m_trib;
  TTributacaoItensLogic& e = l.Editor;
  l.cbCST = cbCST->currentIndex();
  l.cbCSON = cbCSON->currentIndex();
  l.cbOrigemInicial = cbOrigemInicial->currentIndex();
  l.cbUF = cbUF->currentIndex();
  e.cbCSTItens = cbCSTItens->currentIndex();
  e.cbCSONItens = cbCSONItens->currentIndex();
  l.cbOrigem = cbOrigem->currentIndex();
  l.cbDifal = cbDifal->currentIndex();
  l.cbPFPJ = cbPFPJ->currentIndex();
  l.cbContribuinte = cbContribuinte->currentIndex();
  l.cbConsumidor = cbConsumidor->currentIndex();
  l.cbContribuinteIPI = cbContribuinteIPI->currentIndex();
  l.cbIsento = cbIsento->currentIndex();
  l.cbSuframa = cbSuframa->currentIndex();
  l.cbRegime = cbRegime->currentIndex();
  e.cbModBCICMS = cbModBCICMS->currentIndex();
  e.cbModBCST = cbModBCST->currentIndex();
  e.cbCSTIPIEntrada = cbCSTIPIEntrada->currentIndex();
  e.cbCSTIPISaida = cbCSTIPISaida->currentIndex();
  e.cbCSTFederaisEntrada = cbCSTFederaisEntrada->currentIndex();
  e.cbCSTFederaisSaida = cbCSTFederaisSaida->currentIndex();
  const std::pair<ui::TEdit*, TCampoTributo*> valores[] = {
      {dbedPautaICMS, &e.dbedPautaICMS},           {dbedPautaICMSST, &e.dbedPautaICMSST},
      {dbedAliquotaICMS, &e.dbedAliquotaICMS},     {dbedAliquotaICMSST, &e.dbedAliquotaICMSST},
      {dbedReducaoICMS, &e.dbedReducaoICMS},       {dbedCargaTributaria, &e.dbedCargaTributaria},
      {dbedAliquotaIPIEntrada, &e.dbedAliquotaIPIEntrada}, {dbedAliquotaIPISaida, &e.dbedAliquotaIPISaida},
      {dbedPautaFederaisEntrada, &e.dbedPautaFederaisEntrada}, {dbedPautaFederaisSaida, &e.dbedPautaFederaisSaida},
      {dbedAliquotaPISEntrada, &e.dbedAliquotaPISEntrada}, {dbedAliquotaPISSaida, &e.dbedAliquotaPISSaida},
      {dbedAliquotaCofinsEntrada, &e.dbedAliquotaCofinsEntrada}, {dbedAliquotaCofinsSaida, &e.dbedAliquotaCofinsSaida}};
  for (const auto& [w, c] : valores) c->Texto = w->text().toStdString();
  l.edPercentualDestino = edPercentualDestino->text().toStdString();
  l.edPercentualFundo = edPercentualFundo->text().toStdString();
  l.edBaseUF = edBaseUF->text().toStdString();
  l.edBaseFundo = edBaseFundo->text().toStdString();
  l.edEnquadramentoIPI = edEnquadramentoIPI->text().toStdString();
  l.cbPisCofins = cbPisCofins->isChecked();
  l.dbedCalcBCICMS = dbedCalcBCICMS->text().toStdString();
  l.dbedCalcValorICMS = dbedCalcValorICMS->text().toStdString();
  l.dbedCalcBCICMSST = dbedCalcBCICMSST->text().toStdString();
  l.dbedCalcValorICMSST = dbedCalcValorICMSST->text().toStdString();
  l.dbedCalcValorBaseIPI = dbedCalcValorBaseIPI->text().toStdString();
}

void TfrmTributacao::MostraEditor()
{
  const TfrmTributacaoLogic& l = m_trib;
  const TTributacaoItensLogic& e = l.Editor;
  m_mostrando = true;
  const bool normal = l.TipoEmpresa == "N";
  cbCST->setVisible(normal);
  cbCSTItens->setVisible(normal);
  cbCSON->setVisible(!normal);
  cbCSONItens->setVisible(!normal);
  cbCST->setCurrentIndex(l.cbCST);
  cbCSON->setCurrentIndex(l.cbCSON);
  cbOrigemInicial->setCurrentIndex(l.cbOrigemInicial);
  cbUF->setCurrentIndex(l.cbUF);
  cbCSTItens->setCurrentIndex(e.cbCSTItens);
  cbCSONItens->setCurrentIndex(e.cbCSONItens);
  cbOrigem->setCurrentIndex(l.cbOrigem);
  cbDifal->setCurrentIndex(l.cbDifal);
  cbPFPJ->setCurrentIndex(l.cbPFPJ);
  cbContribuinte->setCurrentIndex(l.cbContribuinte);
  cbConsumidor->setCurrentIndex(l.cbConsumidor);
  cbContribuinteIPI->setCurrentIndex(l.cbContribuinteIPI);
  cbIsento->setCurrentIndex(l.cbIsento);
  cbSuframa->setCurrentIndex(l.cbSuframa);
  cbRegime->setCurrentIndex(l.cbRegime);
  cbModBCICMS->setCurrentIndex(e.cbModBCICMS);
  cbModBCICMS->setEnabled(e.cbModBCICMSHabilitado);
  cbModBCST->setCurrentIndex(e.cbModBCST);
  cbModBCST->setEnabled(e.cbModBCSTHabilitado);
  cbCSTIPIEntrada->setCurrentIndex(e.cbCSTIPIEntrada);
  cbCSTIPISaida->setCurrentIndex(e.cbCSTIPISaida);
  cbCSTFederaisEntrada->setCurrentIndex(e.cbCSTFederaisEntrada);
  cbCSTFederaisSaida->setCurrentIndex(e.cbCSTFederaisSaida);
  Mostra(dbedPautaICMS, e.dbedPautaICMS);
  Mostra(dbedPautaICMSST, e.dbedPautaICMSST);
  Mostra(dbedAliquotaICMS, e.dbedAliquotaICMS);
  Mostra(dbedAliquotaICMSST, e.dbedAliquotaICMSST);
  Mostra(dbedReducaoICMS, e.dbedReducaoICMS);
  Mostra(dbedCargaTributaria, e.dbedCargaTributaria);
  Mostra(dbedAliquotaIPIEntrada, e.dbedAliquotaIPIEntrada);
  Mostra(dbedAliquotaIPISaida, e.dbedAliquotaIPISaida);
  Mostra(dbedPautaFederaisEntrada, e.dbedPautaFederaisEntrada);
  Mostra(dbedPautaFederaisSaida, e.dbedPautaFederaisSaida);
  Mostra(dbedAliquotaPISEntrada, e.dbedAliquotaPISEntrada);
  Mostra(dbedAliquotaPISSaida, e.dbedAliquotaPISSaida);
  Mostra(dbedAliquotaCofinsEntrada, e.dbedAliquotaCofinsEntrada);
  Mostra(dbedAliquotaCofinsSaida, e.dbedAliquotaCofinsSaida);
  if (lbPautaICMS) lbPautaICMS->setText(Q(e.lbPautaICMS));
  if (lbPautaICMSST) lbPautaICMSST->setText(Q(e.lbPautaICMSST));
  edPercentualDestino->setText(Q(l.edPercentualDestino));
  edPercentualFundo->setText(Q(l.edPercentualFundo));
  edBaseUF->setText(Q(l.edBaseUF));
  edBaseFundo->setText(Q(l.edBaseFundo));
  edEnquadramentoIPI->setText(Q(l.edEnquadramentoIPI));
  cbPisCofins->setChecked(l.cbPisCofins);
  dbedCalcBCICMS->setText(Q(l.dbedCalcBCICMS));
  dbedCalcValorICMS->setText(Q(l.dbedCalcValorICMS));
  dbedCalcBCICMSST->setText(Q(l.dbedCalcBCICMSST));
  dbedCalcValorICMSST->setText(Q(l.dbedCalcValorICMSST));
  dbedCalcValorBaseIPI->setText(Q(l.dbedCalcValorBaseIPI));
  lbNomePessoa->setText(Q(l.lbNomePessoa));
  pcItens->setCurrentIndex(l.Passo - 1);
  m_mostrando = false;
}

void TfrmTributacao::Regras()
{
  LeEditor();
  m_trib.Editor.CamposFederais();
  MostraEditor();
}

void TfrmTributacao::VaiPasso(int passo)
{
  LeEditor();
  m_trib.VaiPasso(passo);
  MostraEditor();
  // The step's first field that takes input.
  for (QWidget* w : m_passos.at(static_cast<size_t>(passo - 1))->findChildren<QWidget*>())
    if ((qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) && w->isVisibleTo(pcItens) && w->isEnabled()) {
      w->setFocus();
      break;
    }
}

void TfrmTributacao::SalvaItem()
{
  LeEditor();
  if (m_trib.cdsItens.Active()) dsItens.UpdateRecord();
  const int antes = m_trib.cdsItens.Active() ? m_trib.cdsItens.RecordCount() : 0;
  m_trib.btnSalvarItensClick();
  MostraEditor();
  if (!m_trib.CampoFoco.empty()) {
    if (QWidget* w = Find<QWidget>(Q(m_trib.CampoFoco)); w && w->isEnabled()) w->setFocus();
  } else if (m_trib.cdsItens.Active() && m_trib.cdsItens.RecordCount() != antes) {
    cbUF->setFocus();
  }
}

void TfrmTributacao::Pessoa()
{
  LeEditor();
  if (BuscaPessoa) BuscaPessoa();
  m_trib.PessoaTributacao();
  MostraEditor();
  cbUF->setFocus();
}

void TfrmTributacao::MostraCampos()
{
  MostraEditor();
}

void TfrmTributacao::LeCampos()
{
  LeEditor();
  if (m_trib.cdsItens.Active()) dsItens.UpdateRecord();
}

void TfrmTributacao::MostraEstadoRegistro()
{
  MostraEditor();
}

QWidget* TfrmTributacao::PrimeiroCampo() const
{
  return dbedDescricao;
}

QWidget* TfrmTributacao::ControleDoCampo(const std::string& campo) const
{
  if (campo == "CODIGOBENEFICIO") {
    // Its step in front first, so that the edit can take the focus.
    pcItens->setCurrentIndex(m_trib.Passo - 1);
    return dbedCodigoBeneficio;
  }
  return TfrmCadastro::ControleDoCampo(campo);
}

int MostraTributacao(QWidget* owner, const TCadastroTela& tela, TBuscasTela buscas)
{
  auto* form = new TfrmTributacao(owner, tela, std::move(buscas));
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
