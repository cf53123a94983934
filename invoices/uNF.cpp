#include "invoices/uNF.h"

#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/screens/uFormSetup.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/ClientDataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TfrmNF* frmNF = nullptr;

// The document discount dialog of the invoice, owned by `owner` (uNFItens.cpp).
std::function<void(TfrmNFLogic&, const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&)>
DialogoDescontoNF(QWidget* owner);

namespace {

// The page buttons: component name, caption and the routine's key (0: none).
struct TBotaoPagina {
  const char* Nome;
  const char* Caption;
};
const TBotaoPagina kBotoes[] = {
    {"btnProdutos", "[F2] - Produtos"},      {"btnServicos", "[F1] - Serviços"},
    {"btnOperacoes", "[F4] - Operações"},    {"btnObservacoes", "[F5] - Observações"},
    {"btnCarga", "[F6] - Carga"},            {"btnReferenciados", "[F7] - Referênciados"},
    {"btnExportacao", "[F8] - Exportação"},  {"btnOutras", "[F10] - Outras"},
    {"btnCustos", "[F11] - Custos"},         {"btnImpostos", "[F9] Tributos"},
    {"btnEntrega", "[F11] - Entrega"},       {"btnPET", "PET"},
};

constexpr int kBotoesPorLinha = 4;

// The menu items: component name and caption.
const std::pair<const char*, const char*> kMenus[] = {
    {"CADASTROS1", "&CADASTROS"},     {"Financeiro1", "&FINANCEIRO"}, {"DEVOLVERDOC1", "&DEVOLVER DOC."},
    {"N8", "-"},                      {"RETIRADAS1", "&RETIRADAS"},   {"OPESNF1", "OPÇÕES NF"},
    {"ImportarXML1", "&IMPORTAR XML"}, {"FATURARDAV1", "FATURAR DAV"}, {"RESERVAS1", "  RESERVAS  "},
};

// The edits whose keys are filtered to digits, the comma and Backspace.
const char* const kEditsNumericos[] = {"dbedPessoa",       "dbedTransportador",    "dbedCNPJNF",
                                       "dbedSerie",        "dbedDocumento",        "dbedQntVolume",
                                       "dbedPesoVolume",   "dbedPesoBrutoVolume", "edCPFCNPJEntrega", "edCPFCNPJRetirada",
                                       "dbedSerieNF",      "dbedDocumentoNF",     "dbedModeloNF",
                                       "dbedIENF",         "edKM",
                                       "edCodServico",     "edQuantidadeServico", "edUndServico",
                                       "edTotalServico",   "edDescontoServico",   "edValorDescServico",
                                       "dbedTotalFrete",   "dbedTotalSeguro",     "dbedTotalOutros",
                                       "dbedForaTotal",    "dbedTotalDescontos"};

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

// A list as wide as `caracteres` characters, whatever the length of its longest row: a long CFOP
// or model description must not widen the window past the screen.
void SemLarguraDoConteudo(QComboBox* lista, int caracteres)
{
  lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  lista->setMinimumContentsLength(caracteres);
}

ui::TLabel* Rotulo(QWidget* pai, const char* nome, const char* texto)
{
  return new ui::TLabel(pai, nome, QString::fromUtf8(texto));
}

ui::TEdit* Edit(QWidget* pai, const char* nome, int largura)
{
  auto* e = new ui::TEdit(pai, nome);
  e->setFixedWidth(largura);
  return e;
}

} // namespace

TfrmNF::TfrmNF(QWidget* owner, TNFContexto contexto, const TContextoTela& tela, std::unique_ptr<TfrmNFLogic> logica)
    : ui::TForm(owner, "frmNF"), m_tela(tela)
{
  if (!contexto.Telas.Desconto)
    contexto.Telas.Desconto = DialogoDescontoNF(this);
  m_logic = logica ? std::move(logica) : std::make_unique<TfrmNFLogic>(std::move(contexto));
  // Recording: the workstation's communicator mode, and the closing after a document that was not
  // a new one (the recording has merged it, so nothing is asked).
  m_logic->Comunicador = m_logic->Contexto().dm->Comunicador;
  m_logic->FechaForm = [this] {
    m_fechaSemPerguntar = true;
    Close();
  };
  SetCaption("NF DE ENTRADA");
  SetEnterMovesFocus(true);
  SetEscCloses(false);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(2);
  CriaMenu();
  raiz->setMenuBar(mmMenu);

  pnNomeTela = new ui::TPanel(this, "pnNomeTela");
  lbTitulo = new ui::TLabel(pnNomeTela, "lbTitulo");
  QFont f = lbTitulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  lbTitulo->setFont(f);
  ui::SetAlign(lbTitulo, ui::TAlign::alClient);
  pnNomeTela->setFixedHeight(30);
  raiz->addWidget(pnNomeTela);

  pnCabecalho = new ui::TPanel(this, "pnCabecalho");
  CriaCabecalho(pnCabecalho);
  raiz->addWidget(pnCabecalho);

  // The page buttons line up from the left, kBotoesPorLinha a row: more visible ones take a second
  // row rather than widening the window past the screen.
  pnBotoes = new ui::TPanel(this, "pnBotoes");
  auto* lb = new QGridLayout(pnBotoes);
  lb->setContentsMargins(2, 2, 2, 2);
  lb->setSpacing(2);
  for (const TBotaoPagina& b : kBotoes) {
    auto* botao = new ui::TBitBtn(pnBotoes, b.Nome, QString::fromUtf8(b.Caption));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setVisible(false);  // the set-up shows those of the kind of document
    m_botoes[b.Nome] = botao;
  }
  raiz->addWidget(pnBotoes);

  auto* meio = new QWidget(this);
  auto* lm = new QHBoxLayout(meio);
  lm->setContentsMargins(0, 0, 0, 0);
  pnPaginas = new ui::TPanel(meio, "pnPaginas");
  CriaPaginas(pnPaginas);
  lm->addWidget(pnPaginas, 1);
  // The totals scroll on a screen too short for them, rather than pushing the buttons below it.
  auto* rolagem = new ui::TScrollBox(meio, "sbLateral");
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pnLateral = new ui::TPanel(rolagem, "pnLateral");
  CriaLateral(pnLateral);
  rolagem->setWidget(pnLateral);
  rolagem->setFixedWidth(pnLateral->width() + rolagem->verticalScrollBar()->sizeHint().width());
  lm->addWidget(rolagem);
  raiz->addWidget(meio, 1);

  auto* rodape = new QWidget(this);
  auto* lr = new QHBoxLayout(rodape);
  lr->setContentsMargins(4, 2, 4, 4);
  btnCPFNota = new ui::TBitBtn(rodape, "btnCPFNota", "CPF na Nota");
  btnCPFNota->setFocusPolicy(Qt::NoFocus);
  lr->addWidget(btnCPFNota);
  lr->addStretch(1);
  btnLimpaTela = new ui::TBitBtn(rodape, "btnLimpaTela", "&Limpar");
  btnGravaNF = new ui::TBitBtn(rodape, "btnGravaNF", "&Grava[F12]");
  for (auto* b : {btnLimpaTela, btnGravaNF}) {
    b->setFocusPolicy(Qt::NoFocus);
    lr->addWidget(b);
  }
  raiz->addWidget(rodape);

  LigaDados();
  m_logic->OnRecria = [this] { SoltaDados(); };

  // The page buttons and their keys.
  auto liga = [this](const char* botao, std::function<void()> rotina) {
    QObject::connect(m_botoes[botao], &QPushButton::clicked, this, Guarda([this, rotina] { Executa(rotina); }));
  };
  TfrmNFLogic& l = *m_logic;
  liga("btnServicos", [&l] { l.AbreServico(); });
  liga("btnProdutos", [&l] { l.AbreProduto(); });
  liga("btnOperacoes", [&l] { l.AbreOperacao(); });
  liga("btnObservacoes", [&l] { l.AbreObservacao(); });
  liga("btnCarga", [&l] { l.AbreCarga(); });
  liga("btnReferenciados", [&l] { l.AbreReferenciado(); });
  liga("btnExportacao", [&l] { l.AbreExportacao(); });
  liga("btnImpostos", [&l] { l.AbreImpostos(); });
  liga("btnOutras", [&l] { l.AbreOutras(); });
  liga("btnCustos", [&l] { l.AbreCustos(); });
  liga("btnEntrega", [&l] { l.AbreEntrega(); });
  liga("btnPET", [&l] { l.AbrePET(true); });
  for (int tecla = 1; tecla <= 11; ++tecla)
    if (tecla != 3)
      OnKey(Qt::Key_F1 + tecla - 1, [this, tecla] { Executa([this, tecla] { m_logic->TeclaPagina(tecla); }); });
  OnKey(Qt::Key_P, [this] { Executa([this] { m_logic->TeclaParcelas(gbParcelas->isVisible()); }); },
        Qt::AltModifier);
  OnKey(Qt::Key_F12, [this] { Executa([this] { Grava(); }); });
  QObject::connect(btnGravaNF, &QPushButton::clicked, this, Guarda([this] { Executa([this] { Grava(); }); }));
  OnKey(Qt::Key_Escape, [this] {
    if (m_logic->Esc()) {
      m_fechaSemPerguntar = true;
      Close();
    }
  });
  QObject::connect(btnLimpaTela, &QPushButton::clicked, this, Guarda([this] {
    if (m_logic->btnLimpaTelaClick()) {
      Close();
      return;
    }
    MostraTela();
  }));

  // The header's lists and edits.
  QObject::connect(cbModelo, qOverload<int>(&QComboBox::activated), this, Guarda([this](int i) {
    Executa([this, i] { m_logic->cbModeloClick(cbModelo->itemData(i).toString().toStdString()); });
  }));
  QObject::connect(dblcCFOP, qOverload<int>(&QComboBox::activated), this, Guarda([this](int i) {
    Executa([this, i] { m_logic->dblcCFOPClick(dblcCFOP->itemData(i).toInt()); });
  }));
  QObject::connect(dblcVendedor, qOverload<int>(&QComboBox::activated), this, Guarda([this](int i) {
    m_logic->dblcVendedorClick(i >= 0 ? std::optional<int>(dblcVendedor->itemData(i).toInt()) : std::nullopt);
  }));
  QObject::connect(dbedSerie, &QLineEdit::textEdited, this,
                   Guarda([this](const QString& t) { m_logic->dbedSerieChange(t.toStdString()); }));
  QObject::connect(dbedDocumento, &QLineEdit::textEdited, this,
                   Guarda([this](const QString& t) { m_logic->dbedDocumentoChange(t.toStdString()); }));
  LigaPessoas();
  LigaProdutos();
  LigaItens();
  LigaOperacoes();
  // Shift+Tab from the products line's code reaches the grid of the items.
  setTabOrder(dbgProdutos, dbedCodigoProduto);
  QObject::connect(rgDesconto, &ui::TRadioGroup::Clicked, this,
                   Guarda([this](int i) { Executa([this, i] { m_logic->rgDescontoClick(i); }); }));
  // eventFilter sees every event of the form's controls through the filter the form puts on the
  // application; putting it on a control as well would run each exit and key handler twice.
  resize(1000, 700);
}

TfrmNF::~TfrmNF()
{
  SoltaDados();
  if (frmNF == this)
    frmNF = nullptr;
}

void TfrmNF::CriaMenu()
{
  mmMenu = new QMenuBar(this);
  mmMenu->setObjectName("mmMenu");
  QAction* grava = mmMenu->addAction("&GRAVAR DOC - [F12]");
  grava->setObjectName("Gravar1");
  QObject::connect(grava, &QAction::triggered, this, Guarda([this] { Executa([this] { Grava(); }); }));
  for (const auto& [nome, caption] : kMenus) {
    QAction* a = std::string(caption) == "-" ? mmMenu->addSeparator() : mmMenu->addAction(QString::fromUtf8(caption));
    a->setObjectName(nome);
    a->setVisible(false);
    m_menus[nome] = a;
  }
  // Leaves to bill a pre-sale: the caller reads the abort result. A close refused by the question
  // about an unsaved document keeps the form with no result set.
  QObject::connect(m_menus["FATURARDAV1"], &QAction::triggered, this, Guarda([this] {
    SetModalResult(ui::mrAbort);
    if (isVisible())
      SetModalResult(ui::mrNone);
  }));
  QAction* sair = mmMenu->addAction("&SAIR - [ESC]");
  sair->setObjectName("Sair1");
  QObject::connect(sair, &QAction::triggered, this, Guarda([this] {
    m_logic->Sair1Click();
    m_fechaSemPerguntar = true;
    Close();
  }));
}

void TfrmNF::CriaCabecalho(QWidget* pai)
{
  auto* v = new QVBoxLayout(pai);
  v->setContentsMargins(4, 2, 4, 2);
  v->setSpacing(2);
  auto linha = [&](std::initializer_list<QWidget*> campos) {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (QWidget* w : campos)
      h->addWidget(w);
    h->addStretch(1);
    v->addLayout(h);
  };
  cbModelo = new QComboBox(pai);
  cbModelo->setObjectName("cbModelo");
  SemLarguraDoConteudo(cbModelo, 22);
  dbedSerie = Edit(pai, "dbedSerie", 50);
  dbedDocumento = Edit(pai, "dbedDocumento", 90);
  cbTransmiteNF = new QCheckBox("Transmitir NFE", pai);
  cbTransmiteNF->setObjectName("cbTransmiteNF");
  cbImprimeNF = new QCheckBox("Imprimir DANFE", pai);
  cbImprimeNF->setObjectName("cbImprimeNF");
  linha({Rotulo(pai, "lbModelo", "Modelo:"), cbModelo, Rotulo(pai, "lbSerie", "Série:"), dbedSerie,
         Rotulo(pai, "lbDocumento", "Número:"), dbedDocumento, cbTransmiteNF, cbImprimeNF});

  lbData1 = Rotulo(pai, "lbData1", "Entrada:");
  dtDataEntrada = new ui::TDBDateEdit(pai, "dtDataEntrada");
  dtDataEntrada->SetDataField("DATAENTRADA");
  dtDataEmissao = new ui::TDBDateEdit(pai, "dtDataEmissao");
  dtDataEmissao->SetDataField("DATAEMISSAO");
  lbPessoa = Rotulo(pai, "lbPessoa", "Cliente:");
  dbedPessoa = Edit(pai, "dbedPessoa", 70);
  btnPessoa = new ui::TBitBtn(pai, "btnPessoa", "...");
  btnPessoa->setFocusPolicy(Qt::NoFocus);
  btnPessoa->setFixedWidth(28);
  dbedNomePessoa = new ui::TEdit(pai, "dbedNomePessoa");
  dbedNomePessoa->setMinimumWidth(160);
  dbedNomePessoa->SetUpperCase(true);
  linha({lbData1, dtDataEntrada, Rotulo(pai, "lbEmissao", "Emissão:"), dtDataEmissao, lbPessoa, dbedPessoa, btnPessoa,
         dbedNomePessoa});

  lbCFOP = Rotulo(pai, "lbCFOP", "Tipo Venda:");
  dblcCFOP = new QComboBox(pai);
  dblcCFOP->setObjectName("dblcCFOP");
  SemLarguraDoConteudo(dblcCFOP, 28);
  lbVendedor = Rotulo(pai, "lbVendedor", "Vendedor:");
  dblcVendedor = new QComboBox(pai);
  dblcVendedor->setObjectName("dblcVendedor");
  SemLarguraDoConteudo(dblcVendedor, 18);
  lbChave = Rotulo(pai, "lbChave", "Chave:");
  dbedChave = new ui::TDBEdit(pai, "dbedChave");
  dbedChave->SetDataField("CHAVENFE");
  dbedChave->SetDigitos(44);
  dbedChave->setMinimumWidth(300);
  linha({lbCFOP, dblcCFOP, lbVendedor, dblcVendedor, lbChave, dbedChave});
  m_ligados.push_back(dtDataEntrada);
  m_ligados.push_back(dtDataEmissao);
  m_ligados.push_back(dbedChave);
}

ui::TPanel* TfrmNF::NovaPagina(const QString& nome)
{
  auto* p = new ui::TPanel(pnPaginas, nome);
  static_cast<QStackedLayout*>(pnPaginas->layout())->addWidget(p);
  m_paginas[nome.toStdString()] = p;
  return p;
}

void TfrmNF::CriaPaginas(QWidget* pai)
{
  new QStackedLayout(pai);
  auto memo = [this](QWidget* p, const char* nome, const char* campo) {
    auto* m = new ui::TDBMemo(p, nome);
    m->SetDataField(campo);
    m_ligados.push_back(m);
    return m;
  };
  auto campo = [this](QWidget* p, const char* nome, const char* campo) {
    auto* e = new ui::TDBEdit(p, nome);
    e->SetDataField(campo);
    e->setFixedWidth(100);
    m_ligados.push_back(e);
    return e;
  };
  auto valor = [this](QWidget* p, const char* nome, const char* campo, bool leitura) {
    auto* e = new ui::TDBCurrencyEdit(p, nome);
    e->SetDataField(campo);
    e->SetReadOnly(leitura);
    m_ligados.push_back(e);
    return e;
  };

  // Services.
  ui::TPanel* p = NovaPagina("pnServicos");
  CriaServicos(p);
  QGridLayout* g = nullptr;

  // Products: the entry line of the item.
  p = NovaPagina("pnprodutos");
  auto* lprodutos = new QVBoxLayout(p);
  lprodutos->setContentsMargins(0, 0, 0, 0);
  lbLegendaProdutos = Rotulo(p, "lbLegendaProdutos", "SELECIONE UM PRODUTO");
  lprodutos->addWidget(lbLegendaProdutos);
  Panel8 = new ui::TPanel(p, "Panel8");
  Panel8->setFixedHeight(81);
  lprodutos->addWidget(Panel8);
  lbEstoque = Rotulo(p, "lbEstoque", "Estoque: 0,00");
  lbEstoque->setVisible(false);
  lprodutos->addWidget(lbEstoque);
  dbgProdutos = new ui::TDBGrid(p, "dbgProdutos");
  // Only the quantity, the unit price and the taxable quantity are typed in the grid.
  {
    const char* const m = "#,##0.00";
    auto so = [](std::string campo, std::string titulo, int largura, std::string formato = {}) {
      return ui::TGridColumn{std::move(campo), std::move(titulo), largura, true, std::move(formato), true};
    };
    dbgProdutos->SetColumns(
        {so("IDTANQUE", "APAGAR", 60), so("COD_PRODUTO", "Código G", 60), so("CODIGOPRODUTO", "Código", 60),
         so("DESCRICAO", "Descrição", 220), so("UNIDADE", "Un.", 36), so("CFOP", "CFOP", 44), so("CSTICMS", "CST", 40),
         {"QUANTIDADE", "Quantidade", 76, true, "#,##0.000", false},
         {"VALORUNITARIO", "Unitário", 80, true, "#,##0.000", false}, so("VALORTOTAL", "Total", 80, m),
         so("LANCATRIBUTACAO", "Ajustar", 84), so("DESCONTOS", "Desconto no Item", 70, m),
         so("DESCONTO_RATEIO", "Desconto no Total", 70, m), so("SEGURO", "Seguro", 60, m), so("OUTROS", "Outros", 60, m),
         so("FRETE", "Frete", 60, m), so("OBS", "Observação", 120), so("OBSITEM", "Observação Item", 120),
         so("NRE", "NRE", 60), so("CEST", "CEST", 60), so("CSTPIS", "CST PIS", 50), so("CSTCOFINS", "CST COFINS", 50),
         so("CSTIPI", "CST IPI", 50), so("ALIQUOTAICMS", "Alíquota ICMS", 60, m), so("BASEICMS", "Base ICMS", 70, m),
         so("VALORICMS", "Valor ICMS", 70, m), so("ALIQUOTAICMSST", "Alíquota ICMS ST", 60, m),
         so("BASEICMSST", "Base ICMS ST", 70, m), so("VALORICMSST", "Valor ICMS ST", 70, m),
         so("ALIQUOTAPIS", "Alíquota PIS", 60, m), so("BASEPIS", "BASE PIS", 70, m), so("VALORPIS", "Valor PIS", 70, m),
         so("ALIQUOTACOFINS", "Alíquota COFINS", 60, m), so("BASECOFINS", "BASE COFINS", 70, m),
         so("VALORCOFINS", "Valor COFINS", 70, m), so("ALIQUOTAIPI", "Alíquota IPI", 60, m),
         so("BASEIPI", "BASE IPI", 70, m), so("VALORIPI", "Valor IPI", 70, m), so("NCM", "NCM", 70),
         so("VALORLIQUIDO", "Valor Liquido", 80, m), so("VALORFORA", "Valor Fora", 70, m),
         so("IDBICO", "ITEM PEDIDO", 60), so("MD5", "NUMERO PEDIDO", 90), so("CHAVEEXPORTA", "Chave Exportação", 90),
         so("IDORDEM", "ORDEM", 44), so("UNIDADETRIBUTADA", "Un. Tributada", 50),
         {"QUANTIDADETRIBUTAVEL", "Quantidade Tributável", 80, true, "#,##0.0000", false},
         so("VALORUNITARIOTRIBUTAVEL", "Unitário Tributável", 80, "#,##0.0000")});
  }
  dbgProdutos->SetEditable(true);
  dbgProdutos->SetTitleClickSorts(false);
  dbgProdutos->setFocusPolicy(Qt::StrongFocus);
  lprodutos->addWidget(dbgProdutos, 1);
  {
    auto* botoes = new QWidget(p);
    auto* lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(2, 0, 2, 0);
    CriaBotoesGrade(botoes, lb);
    lprodutos->addWidget(botoes);
  }
  g = new QGridLayout(Panel8);
  g->setContentsMargins(4, 4, 4, 4);
  g->setHorizontalSpacing(4);
  dbedCodigoProduto = Edit(Panel8, "dbedCodigoProduto", 110);
  dbedCodigoProduto->SetUpperCase(true);
  btnPesquisaProduto = new ui::TBitBtn(Panel8, "btnPesquisaProduto", "...");
  btnPesquisaProduto->setFocusPolicy(Qt::NoFocus);
  btnPesquisaProduto->setFixedWidth(28);
  dbedDescricaoProduto = new ui::TEdit(Panel8, "dbedDescricaoProduto");
  dbedDescricaoProduto->setMinimumWidth(120);
  dbedDescricaoProduto->SetUpperCase(true);
  dbedQntProduto = Edit(Panel8, "dbedQntProduto", 70);
  dbedUndProduto = Edit(Panel8, "dbedUndProduto", 90);
  dbedDescontoProduto = Edit(Panel8, "dbedDescontoProduto", 70);
  dbedValorTotalProduto = Edit(Panel8, "dbedValorTotalProduto", 90);
  // Enter goes from the total to the add button, and Enter there adds the item.
  btnAddProduto = new ui::TBitBtn(Panel8, "btnAddProduto", "+");
  btnAddProduto->setFocusPolicy(Qt::TabFocus);
  btnAddProduto->setFixedWidth(28);
  for (ui::TEdit* e : {dbedQntProduto, dbedUndProduto, dbedDescontoProduto, dbedValorTotalProduto})
    e->setAlignment(Qt::AlignRight);
  const std::pair<const char*, QWidget*> entrada[] = {{"Código", dbedCodigoProduto},
                                                      {"", btnPesquisaProduto},
                                                      {"Descrição", dbedDescricaoProduto},
                                                      {"Quantidade", dbedQntProduto},
                                                      {"Valor Unitário", dbedUndProduto},
                                                      {"Desconto %", dbedDescontoProduto},
                                                      {"Valor Total", dbedValorTotalProduto},
                                                      {"", btnAddProduto}};
  int coluna = 0;
  for (const auto& [rotulo, w] : entrada) {
    auto* l = new ui::TLabel(Panel8, w == dbedDescontoProduto ? "Label13" : QString(), QString::fromUtf8(rotulo));
    if (w == dbedDescontoProduto)
      Label13 = l;
    g->addWidget(l, 0, coluna);
    g->addWidget(w, 1, coluna++);
  }
  g->setColumnStretch(2, 1);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);

  // Payment operations and instalments.
  p = NovaPagina("pnOperacoes");
  g = new QGridLayout(p);
  dblbOperacoes = new QListWidget(p);
  dblbOperacoes->setObjectName("dblbOperacoes");
  dblbOperacoes->setMaximumWidth(320);
  gbParcelas = new ui::TGroupBox(p, "gbParcelas");
  gbParcelas->setTitle(" Parcelas [Alt + P] ");
  auto* lp = new QVBoxLayout(gbParcelas);
  cbParcelas = new QComboBox(gbParcelas);
  cbParcelas->setObjectName("cbParcelas");
  lp->addWidget(cbParcelas);
  // The summary of the person: long names and notes wrap inside the group, never widen the page.
  gbFavorecido = new ui::TGroupBox(p, "gbFavorecido");
  gbFavorecido->setTitle("  Dados Favorecido   ");
  gbFavorecido->setFixedWidth(260);
  auto* lf = new QVBoxLayout(gbFavorecido);
  lf->addWidget(Rotulo(gbFavorecido, "lbRepresentante", "Representante:"));
  dblcRepresentante = new QComboBox(gbFavorecido);
  dblcRepresentante->setObjectName("dblcRepresentante");
  SemLarguraDoConteudo(dblcRepresentante, 14);
  lf->addWidget(dblcRepresentante);
  for (ui::TLabel*& rotulo : lbFavorecido) {
    const int i = static_cast<int>(&rotulo - lbFavorecido);
    rotulo = new ui::TLabel(gbFavorecido, QString("lb%1").arg(i + 1));
    rotulo->setWordWrap(true);
    rotulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lf->addWidget(rotulo);
  }
  lf->addStretch(1);
  CriaOperacoes(p, g);
  g->addWidget(gbFavorecido, 0, 2);
  g->setColumnStretch(3, 1);

  // Observations.
  p = NovaPagina("pnObservacoes");
  g = new QGridLayout(p);
  g->addWidget(Rotulo(p, "lbObs", "Observação:"), 0, 0);
  g->addWidget(memo(p, "dbmmObs", "OBSERVACAO"), 1, 0);
  g->addWidget(Rotulo(p, "lbObsFiscal", "Observação ao fisco:"), 2, 0);
  g->addWidget(memo(p, "dbmmObsFiscal", "OBSERVACAOFISCO"), 3, 0);
  g->addWidget(Rotulo(p, "lbRequisitante", "Requisitante da mercadoria:"), 4, 0);
  {
    auto* requisitante = new ui::TDBEdit(p, "dbedRequisitante");
    requisitante->SetDataField("REQUISITANTE");
    requisitante->setMaximumWidth(320);
    m_ligados.push_back(requisitante);
    g->addWidget(requisitante, 5, 0);
  }

  // Load: delivery place, volumes and freight.
  p = NovaPagina("pnCarga");
  g = new QGridLayout(p);
  auto* local = memo(p, "dbmmLocalEntrega", "LOCALENTREGA");
  local->setMaximumHeight(80);
  g->addWidget(Rotulo(p, "lbLocalEntrega", "Local de entrega:"), 0, 0);
  g->addWidget(local, 0, 1, 1, 5);
  g->addWidget(Rotulo(p, "lbQntVolume", "Quantidade:"), 1, 0);
  g->addWidget(campo(p, "dbedQntVolume", "QUANTIDADEVOLUME"), 1, 1);
  g->addWidget(Rotulo(p, "lbPesoVolume", "Peso líquido:"), 1, 2);
  g->addWidget(campo(p, "dbedPesoVolume", "PESOLVOLUME"), 1, 3);
  g->addWidget(Rotulo(p, "lbPesoBrutoVolume", "Peso bruto:"), 1, 4);
  g->addWidget(campo(p, "dbedPesoBrutoVolume", "PESOBVOLUME"), 1, 5);
  cbFrete = new QComboBox(p);
  cbFrete->setObjectName("cbFrete");
  cbFrete->addItems({"Por Conta do Emitente", "Por Conta do Destinatário", "Por Conta de Terceiro", "Sem Frete"});
  g->addWidget(Rotulo(p, "lbFrete", "Frete:"), 2, 0);
  g->addWidget(cbFrete, 2, 1, 1, 2);
  rgRetira = new ui::TRadioGroup(p, "rgRetira");
  rgRetira->setTitle("Retira?");
  rgRetira->SetItems({"Sim", "Não"});
  rgEntrega = new ui::TRadioGroup(p, "rgEntrega");
  rgEntrega->setTitle("Entrega?");
  rgEntrega->SetItems({"Sim", "Não"});
  g->addWidget(rgRetira, 3, 0, 1, 2);
  g->addWidget(rgEntrega, 3, 2, 1, 2);
  dbedTransportador = Edit(p, "dbedTransportador", 70);
  edTransportador = new ui::TEdit(p, "edTransportador");
  edTransportador->setReadOnly(true);
  edTransportador->setFocusPolicy(Qt::NoFocus);
  g->addWidget(Rotulo(p, "lbTransportador", "Transportador:"), 2, 3);
  g->addWidget(dbedTransportador, 2, 4);
  g->addWidget(edTransportador, 2, 5, 1, 2);
  dblcPlaca = new QComboBox(p);
  dblcPlaca->setObjectName("dblcPlaca");
  SemLarguraDoConteudo(dblcPlaca, 24);
  dbedPlaca = Edit(p, "dbedPlaca", 80);
  dbedPlaca->SetUpperCase(true);
  dbedPlaca->setMaxLength(7);
  dbedUFPlaca = Edit(p, "dbedUFPlaca", 36);
  dbedUFPlaca->SetUpperCase(true);
  dbedUFPlaca->setMaxLength(2);
  auto* placas = new QHBoxLayout;
  placas->addWidget(dblcPlaca);
  placas->addWidget(dbedPlaca);
  placas->addWidget(Rotulo(p, "lbUFPlaca", "UF:"));
  placas->addWidget(dbedUFPlaca);
  placas->addStretch(1);
  g->addWidget(Rotulo(p, "lbPlaca", "Placa:"), 4, 0);
  g->addLayout(placas, 4, 1, 1, 6);
  g->setColumnStretch(6, 1);
  g->setRowStretch(5, 1);

  // Referenced documents.
  p = NovaPagina("pnReferenciados");
  auto* abas = new ui::TPageControl(p, "pcReferenciados");
  (new QVBoxLayout(p))->addWidget(abas);
  ui::TTabSheet* nfe = abas->AddPage("tsNFE", "NF-E/NFC-E");
  g = new QGridLayout(nfe);
  g->addWidget(Rotulo(nfe, "lbChaveDEV", "Chave:"), 0, 0);
  auto* chave = Edit(nfe, "edChaveDEV", 360);
  g->addWidget(chave, 0, 1);
  labelNRE = Rotulo(nfe, "labelNRE", "Documento");
  g->addWidget(labelNRE, 1, 0);
  g->setColumnStretch(2, 1);
  g->setRowStretch(2, 1);
  ui::TTabSheet* produtor = abas->AddPage("tsProdutor", "NF PRODUTOR / NF MANUAL");
  g = new QGridLayout(produtor);
  g->addWidget(Rotulo(produtor, "lbCNPJNF", "CPF/CNPJ EMISSOR:"), 0, 0);
  dbedCNPJNF = Edit(produtor, "dbedCNPJNF", 150);
  g->addWidget(dbedCNPJNF, 0, 1);
  g->setColumnStretch(2, 1);
  g->setRowStretch(1, 1);
  TabSheet5 = abas->AddPage("TabSheet5", "Exportação - DI");
  g = new QGridLayout(TabSheet5);
  g->addWidget(Rotulo(TabSheet5, "lbCNPJ", "CNPJ Exportador"), 0, 0);
  edCNPJ = Edit(TabSheet5, "edCNPJ", 150);
  g->addWidget(edCNPJ, 0, 1);
  g->setColumnStretch(2, 1);
  g->setRowStretch(1, 1);
  pcReferenciados = abas;

  // Export.
  p = NovaPagina("pnExportacao");
  g = new QGridLayout(p);
  g->addWidget(Rotulo(p, "lbLocalEmbarque", "Local de embarque:"), 0, 0);
  g->addWidget(memo(p, "dbmmLocalEntregaExport", "LOCALDESEMBARQUE"), 1, 0);
  g->addWidget(Rotulo(p, "lbDesembarque", "UF de embarque:"), 2, 0);
  cbDesembarque = new QComboBox(p);
  cbDesembarque->setObjectName("cbDesembarque");
  cbDesembarque->addItem(QString());
  for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
    cbDesembarque->addItem(uf);
  g->addWidget(cbDesembarque, 3, 0, Qt::AlignLeft);

  // Taxes of the document.
  p = NovaPagina("pnImpostos");
  g = new QGridLayout(p);
  const std::pair<const char*, const char*> tributos[] = {{"Base ICMS:", "BASEICMS"}, {"Valor ICMS:", "VALORICMS"},
                                                          {"Base ICMS ST:", "BASEICMSST"}, {"Valor ICMS ST:", "VALORICMSST"},
                                                          {"Valor IPI:", "VALORIPI"},   {"Valor PIS:", "VALORPIS"},
                                                          {"Valor COFINS:", "VALORCOFINS"}};
  int linha = 0;
  for (const auto& [rotulo, nome] : tributos) {
    g->addWidget(new ui::TLabel(p, {}, QString::fromUtf8(rotulo)), linha / 2, (linha % 2) * 2);
    g->addWidget(valor(p, (std::string("dbed") + nome).c_str(), nome, true), linha / 2, (linha % 2) * 2 + 1);
    ++linha;
  }
  g->setColumnStretch(4, 1);
  g->setRowStretch(4, 1);

  // Other values of the document.
  p = NovaPagina("pnOutros");
  g = new QGridLayout(p);
  g->addWidget(Rotulo(p, "lbOutrosValores", "Outros valores:"), 0, 0);
  g->addWidget(valor(p, "dbedOutrosValores", "VALOROUTROS", false), 0, 1);
  g->addWidget(Rotulo(p, "lbFreteValor", "Frete:"), 1, 0);
  g->addWidget(valor(p, "dbedFrete", "VALORFRETE", false), 1, 1);
  g->addWidget(Rotulo(p, "lbSeguro", "Seguro:"), 2, 0);
  g->addWidget(valor(p, "dbedSeguro", "VALORACRESCIMO", false), 2, 1);
  lbForaTotal = Rotulo(p, "lbForaTotal", "V. Fora:");
  dbedForaTotal = valor(p, "dbedForaTotal", "VALORFORA", false);
  g->addWidget(lbForaTotal, 3, 0);
  g->addWidget(dbedForaTotal, 3, 1);
  g->setColumnStretch(2, 1);
  g->setRowStretch(4, 1);

  // Costs of a purchase.
  p = NovaPagina("pnCustos");
  (void)p;

  // Delivery and pick-up places: the pick-up on the left, the other delivery place on the right.
  p = NovaPagina("pnEntrega");
  g = new QGridLayout(p);
  auto grupoLocal = [&](int coluna, const char* titulo, const char* sufixo) {
    auto* gb = new ui::TGroupBox(p, QString("gb") + sufixo);
    gb->setTitle(QString::fromUtf8(titulo));
    auto* gl = new QGridLayout(gb);
    const std::string s = sufixo;
    auto nome = [&](const char* prefixo) { return prefixo + s; };
    gl->addWidget(Rotulo(gb, nome("lbCPFCNPJ").c_str(), "CPF/CNPJ:"), 0, 0);
    gl->addWidget(Edit(gb, nome("edCPFCNPJ").c_str(), 150), 0, 1, 1, 2);
    auto* rua = new ui::TEdit(gb, Q(nome("edRua")));
    rua->SetUpperCase(true);
    rua->setMinimumWidth(200);
    gl->addWidget(Rotulo(gb, nome("lbRua").c_str(), "Logradouro:"), 1, 0);
    gl->addWidget(rua, 1, 1, 1, 2);
    gl->addWidget(Rotulo(gb, nome("lbNumero").c_str(), "Número:"), 2, 0);
    gl->addWidget(Edit(gb, nome("edNumero").c_str(), 70), 2, 1);
    auto* bairro = new ui::TEdit(gb, Q(nome("edBairro")));
    bairro->SetUpperCase(true);
    gl->addWidget(Rotulo(gb, nome("lbBairro").c_str(), "Bairro:"), 3, 0);
    gl->addWidget(bairro, 3, 1, 1, 2);
    auto* cidade = new ui::TEdit(gb, Q(nome("edCidade")));
    cidade->SetUpperCase(true);
    cidade->setMinimumWidth(150);
    gl->addWidget(Rotulo(gb, nome("lbCidade").c_str(), "Cidade:"), 4, 0);
    gl->addWidget(Edit(gb, nome("dbedCidade").c_str(), 70), 4, 1);
    gl->addWidget(cidade, 4, 2);
    gl->addWidget(Rotulo(gb, nome("lbCEP").c_str(), "CEP:"), 5, 0);
    gl->addWidget(Edit(gb, nome("edCEP").c_str(), 90), 5, 1);
    gl->addWidget(Rotulo(gb, nome("lbTelefone").c_str(), "Telefone:"), 6, 0);
    gl->addWidget(Edit(gb, nome("edTelefone").c_str(), 120), 6, 1, 1, 2);
    gl->setRowStretch(7, 1);
    g->addWidget(gb, 0, coluna);
    return cidade;
  };
  edCidadeRetirada = grupoLocal(0, "Local de Retirada", "Retirada");
  edCidadeEntrega = grupoLocal(1, "Outro local de  entrega  ", "Entrega");
  dbedCidadeEntrega = findChild<ui::TEdit*>("dbedCidadeEntrega");
  dbedCidadeRetirada = findChild<ui::TEdit*>("dbedCidadeRetirada");
  g->setColumnStretch(2, 1);
  g->setRowStretch(1, 1);

  // Pets.
  p = NovaPagina("pnPET");
  (void)p;
}

void TfrmNF::CriaLateral(QWidget* pai)
{
  pai->setFixedWidth(190);
  pai->setAutoFillBackground(true);
  QPalette cor = pai->palette();
  cor.setColor(QPalette::Window, QColor(150, 221, 253));
  pai->setPalette(cor);
  auto* l = new QVBoxLayout(pai);
  CriaTotais(pai, l);
  rgTributacao = new ui::TRadioGroup(pai, "rgTributacao");
  rgTributacao->setTitle("Digita Tributação?");
  rgTributacao->SetItems({"Sim", "Não"});
  rgDesconto = new ui::TRadioGroup(pai, "rgDesconto");
  rgDesconto->setTitle("Desconto");
  rgDesconto->SetItems({"%", "R$"});
  rgAgrupador = new ui::TRadioGroup(pai, "rgAgrupador");
  rgAgrupador->setTitle("Informar Agrupador?");
  rgAgrupador->SetItems({"Sim", "Não"});
  cbInterestadual = new QCheckBox("Interestadual", pai);
  cbInterestadual->setObjectName("cbInterestadual");
  for (QWidget* w : std::initializer_list<QWidget*>{rgTributacao, rgDesconto, rgAgrupador, cbInterestadual}) {
    w->setFocusPolicy(Qt::NoFocus);
    for (QWidget* filho : w->findChildren<QWidget*>())
      filho->setFocusPolicy(Qt::NoFocus);
    l->addWidget(w);
  }
  l->addStretch(1);
}

void TfrmNF::LigaDados()
{
  dsNF = std::make_unique<ui::TDataSource>(m_logic->dmDataSets().cdsNF);
  dsProdutosNF = std::make_unique<ui::TDataSource>(m_logic->dmDataSets().cdsProdutosNF);
  dbgProdutos->SetDataSource(dsProdutosNF.get());
  dsServicosNF = std::make_unique<ui::TDataSource>(m_logic->dmDataSets().cdsServicosNF);
  dbgServico->SetDataSource(dsServicosNF.get());
  LigaDadosOperacoes();
  for (QWidget* w : m_ligados) {
    if (auto* e = qobject_cast<ui::TDBEdit*>(w))
      e->SetDataSource(dsNF.get());
    else if (auto* m = qobject_cast<ui::TDBMemo*>(w))
      m->SetDataSource(dsNF.get());
  }
}

void TfrmNF::SoltaDados()
{
  for (QWidget* w : m_ligados) {
    if (auto* e = qobject_cast<ui::TDBEdit*>(w))
      e->SetDataSource(nullptr);
    else if (auto* m = qobject_cast<ui::TDBMemo*>(w))
      m->SetDataSource(nullptr);
  }
  dsNF.reset();
  dbgProdutos->SetDataSource(nullptr);
  dsProdutosNF.reset();
  dbgServico->SetDataSource(nullptr);
  dsServicosNF.reset();
  SoltaDadosOperacoes();
}

void TfrmNF::Executa(const std::function<void()>& passo)
{
  QWidget* foco = focusWidget();
  m_logic->FocoCodigoProduto = foco == dbedCodigoProduto;
  m_logic->FocoValor = foco == dbedUndProduto          ? TFocoValor::Unitario
                       : foco == dbedQntProduto        ? TFocoValor::Quantidade
                       : foco == dbedDescontoProduto   ? TFocoValor::Desconto
                       : foco == dbedValorTotalProduto ? TFocoValor::Total
                                                       : TFocoValor::Nenhum;
  passo();
  MostraTela();
}

bool TfrmNF::SaidaDoCampo(QEvent* event) const
{
  if (event->type() != QEvent::FocusOut)
    return false;
  const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
  if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
    return false;
  // A message or dialog opening over the form takes the focus while the user stays in the field
  // (where no window manager activates it, the focus leaves with another reason): looking the field
  // up again then would ask its questions a second time under the first.
  return !DialogoPorCima();
}

bool TfrmNF::DialogoPorCima() const
{
  const QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != window();
}

void TfrmNF::LigaPessoas()
{
  QObject::connect(dbedPessoa, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
    Executa([this, t] { m_logic->dbedPessoaChange(t.toStdString()); });
  }));
  QObject::connect(dbedNomePessoa, &QLineEdit::textEdited, this,
                   Guarda([this](const QString& t) { m_logic->dbedNomePessoaChange(t.toStdString()); }));
  QObject::connect(btnPessoa, &QPushButton::clicked, this, Guarda([this] { Executa([this] { m_logic->btnPessoaClick(); }); }));
  QObject::connect(dbedTransportador, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
    Executa([this, t] { m_logic->dbedTransportadorChange(t.toStdString()); });
  }));
  QObject::connect(btnCPFNota, &QPushButton::clicked, this, Guarda([this] { Executa([this] { m_logic->btnCPFNotaClick(); }); }));
  QObject::connect(dblcRepresentante, qOverload<int>(&QComboBox::activated), this, Guarda([this](int i) {
    if (i >= 0)
      Executa([this, i] { m_logic->dblcRepresentanteClick(dblcRepresentante->itemData(i).toInt()); });
  }));
  QObject::connect(dblcPlaca, qOverload<int>(&QComboBox::activated), this, Guarda([this](int i) {
    if (i >= 0)
      Executa([this, i] { m_logic->dblcPlacaClick(dblcPlaca->itemData(i).toString().toStdString()); });
  }));
  // These edits show upper case; the state takes it whatever the order their handlers run in.
  auto texto = [this](ui::TEdit* e, std::string TTelaNF::*campo) {
    QObject::connect(e, &QLineEdit::textChanged, this,
                     Guarda([this, campo](const QString& t) { m_logic->Tela.*campo = t.toUpper().toStdString(); }));
  };
  texto(dbedPlaca, &TTelaNF::Placa);
  texto(dbedUFPlaca, &TTelaNF::UFPlaca);
  texto(edCidadeEntrega, &TTelaNF::CidadeEntrega);
  texto(dbedCidadeEntrega, &TTelaNF::IDCidadeEntrega);
  texto(edCidadeRetirada, &TTelaNF::CidadeRetirada);
  texto(dbedCidadeRetirada, &TTelaNF::IDCidadeRetirada);
  // The delivery and pick-up places' own edits.
  auto local = [this](const char* nome, TTelaNF::TLocalNF TTelaNF::*lugar, std::string TTelaNF::TLocalNF::*campo) {
    auto* e = findChild<ui::TEdit*>(nome);
    QObject::connect(e, &QLineEdit::textChanged, this, Guarda([this, lugar, campo](const QString& t) {
      m_logic->Tela.*lugar.*campo = t.toUpper().toStdString();
    }));
  };
  for (const auto& [sufixo, lugar] : {std::pair{"Entrega", &TTelaNF::LocalEntrega}, std::pair{"Retirada", &TTelaNF::LocalRetirada}}) {
    const std::string s = sufixo;
    local(("edCPFCNPJ" + s).c_str(), lugar, &TTelaNF::TLocalNF::CPFCNPJ);
    local(("edRua" + s).c_str(), lugar, &TTelaNF::TLocalNF::Rua);
    local(("edNumero" + s).c_str(), lugar, &TTelaNF::TLocalNF::Numero);
    local(("edBairro" + s).c_str(), lugar, &TTelaNF::TLocalNF::Bairro);
    local(("edTelefone" + s).c_str(), lugar, &TTelaNF::TLocalNF::Telefone);
    local(("edCEP" + s).c_str(), lugar, &TTelaNF::TLocalNF::CEP);
  }
  // What the user ticks is what the recording does.
  QObject::connect(cbTransmiteNF, &QCheckBox::toggled, this,
                   Guarda([this](bool marcado) { m_logic->Tela.TransmiteNF = marcado; }));
  QObject::connect(cbImprimeNF, &QCheckBox::toggled, this, Guarda([this](bool marcado) { m_logic->ImprimeNF = marcado; }));
  QObject::connect(cbDesembarque, &QComboBox::currentTextChanged, this,
                   Guarda([this](const QString& t) { m_logic->Tela.UFDesembarque = t.toStdString(); }));
}

void TfrmNF::LigaProdutos()
{
  QObject::connect(dbedCodigoProduto, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
    m_logic->Tela.CodigoProduto = t.toStdString();
    m_logic->dbedCodigoProdutoChange();
    Timer1->start(m_logic->Tela.IntervaloTimer);
  }));
  QObject::connect(Timer1, &QTimer::timeout, this, Guarda([this] {
    // A question of the lookup Enter ran is still open over the form: looking the code up again
    // would ask it a second time under the first.
    if (DialogoPorCima())
      return;
    if (focusWidget() == dbedCodigoProduto)
      Executa([this] { m_logic->Produtos(); });
    else if (m_logic->Tela.TimerProduto)
      Timer1->start(m_logic->Tela.IntervaloTimer);
  }));
  auto texto = [this](ui::TEdit* e, std::string TTelaNF::*campo) {
    QObject::connect(e, &QLineEdit::textEdited, this,
                     Guarda([this, campo](const QString& t) { m_logic->Tela.*campo = t.toStdString(); }));
  };
  // The values typed follow one another; the total decides whether the item may be added.
  auto valor = [this](ui::TEdit* e, std::string TTelaNF::*campo, void (TfrmNFLogic::*mudou)()) {
    QObject::connect(e, &QLineEdit::textEdited, this, Guarda([this, campo, mudou](const QString& t) {
      m_logic->Tela.*campo = t.toStdString();
      Executa([this, mudou] { (m_logic.get()->*mudou)(); });
    }));
  };
  valor(dbedQntProduto, &TTelaNF::QntProduto, &TfrmNFLogic::dbedQntProdutoChange);
  valor(dbedUndProduto, &TTelaNF::UndProduto, &TfrmNFLogic::dbedUndProdutoChange);
  valor(dbedValorTotalProduto, &TTelaNF::ValorTotalProduto, &TfrmNFLogic::dbedValorTotalProdutoChange);
  texto(dbedDescontoProduto, &TTelaNF::DescontoProduto);
  QObject::connect(btnPesquisaProduto, &QPushButton::clicked, this,
                   Guarda([this] { Executa([this] { m_logic->btnPesquisaProdutoClick(); }); }));
  QObject::connect(btnAddProduto, &QPushButton::clicked, this, Guarda([this] {
    Executa([this] {
      if (m_logic->Variavel.VARIOSENTER) {
        m_logic->Variavel.VARIOSENTER = false;
        try {
          m_logic->InsereProduto();
        } catch (...) {
          m_logic->Variavel.VARIOSENTER = true;
          throw;
        }
        m_logic->Variavel.VARIOSENTER = true;
      }
    });
  }));
}

void TfrmNF::OrganizaBotoesPaginas()
{
  const TTelaNF& t = m_logic->Tela;
  auto* grade = static_cast<QGridLayout*>(pnBotoes->layout());
  int posicao = 0;
  for (const TBotaoPagina& b : kBotoes) {
    ui::TBitBtn* botao = m_botoes[b.Nome];
    const bool visivel = t.Botoes.count(b.Nome) ? t.Botoes.at(b.Nome) : false;
    grade->removeWidget(botao);
    botao->setVisible(visivel);
    if (visivel) {
      grade->addWidget(botao, posicao / kBotoesPorLinha, posicao % kBotoesPorLinha);
      ++posicao;
    }
  }
}

void TfrmNF::MostraLinhaProduto()
{
  const TTelaNF& t = m_logic->Tela;
  auto poe = [](QLineEdit* e, const std::string& texto) {
    if (e->text() != Q(texto))
      e->setText(Q(texto));
  };
  poe(dbedCodigoProduto, t.CodigoProduto);
  poe(dbedDescricaoProduto, t.DescricaoProduto);
  poe(dbedQntProduto, t.QntProduto);
  poe(dbedUndProduto, t.UndProduto);
  poe(dbedDescontoProduto, t.DescontoProduto);
  poe(dbedValorTotalProduto, t.ValorTotalProduto);
  poe(dbedTransportador, t.TransportadorCodigo);
  poe(edTransportador, t.TransportadorNome);
  lbLegendaProdutos->setText(Q(t.LegendaProdutos));
  Label13->setText(Q(t.RotuloDesconto));
  lbEstoque->setText(Q(t.Estoque));
  lbEstoque->setVisible(t.EstoqueVisivel);
  btnAddProduto->setEnabled(t.AddProdutoHabilitado);
  if (!t.TimerProduto)
    Timer1->stop();
}

void TfrmNF::MostraPartes()
{
  const TTelaNF& t = m_logic->Tela;
  auto poe = [](QLineEdit* e, const std::string& texto) {
    if (e->text() != Q(texto))
      e->setText(Q(texto));
  };
  poe(dbedPlaca, t.Placa);
  poe(dbedUFPlaca, t.UFPlaca);
  poe(edCidadeEntrega, t.CidadeEntrega);
  poe(dbedCidadeEntrega, t.IDCidadeEntrega);
  poe(edCidadeRetirada, t.CidadeRetirada);
  poe(dbedCidadeRetirada, t.IDCidadeRetirada);
  for (const auto& [sufixo, lugar] : {std::pair{"Entrega", &t.LocalEntrega}, std::pair{"Retirada", &t.LocalRetirada}}) {
    const std::string s = sufixo;
    poe(findChild<ui::TEdit*>(Q("edCPFCNPJ" + s)), lugar->CPFCNPJ);
    poe(findChild<ui::TEdit*>(Q("edRua" + s)), lugar->Rua);
    poe(findChild<ui::TEdit*>(Q("edNumero" + s)), lugar->Numero);
    poe(findChild<ui::TEdit*>(Q("edBairro" + s)), lugar->Bairro);
    poe(findChild<ui::TEdit*>(Q("edTelefone" + s)), lugar->Telefone);
    poe(findChild<ui::TEdit*>(Q("edCEP" + s)), lugar->CEP);
  }
  if (cbDesembarque->currentText() != Q(t.UFDesembarque)) {
    const QSignalBlocker bloqueio(cbDesembarque);
    cbDesembarque->setCurrentIndex(std::max(0, cbDesembarque->findText(Q(t.UFDesembarque))));
  }
  dblcPlaca->setVisible(!t.PlacaLivre);
  dbedPlaca->setVisible(t.PlacaLivre);
  dbedUFPlaca->setVisible(t.PlacaLivre);
  findChild<QWidget*>("lbUFPlaca")->setVisible(t.PlacaLivre);
  const std::string* favorecido[] = {&t.lb1, &t.lb2, &t.lb3, &t.lb4, &t.lb5};
  for (int i = 0; i < 5; ++i)
    lbFavorecido[i]->setText(Q(*favorecido[i]));
  pcReferenciados->setTabVisible(pcReferenciados->indexOf(TabSheet5), t.AbaDIVisivel);
  if (!t.AbaReferenciados.empty())
    if (ui::TTabSheet* aba = pcReferenciados->Page(Q(t.AbaReferenciados)))
      pcReferenciados->SetActivePage(aba);
  m_logic->Tela.AbaReferenciados.clear();
}

void TfrmNF::ReportaErro(const std::exception& e) noexcept
{
  try {
    m_logic->Contexto().Mensagem->MostraMensagem(eMSG::MSG_ERR, e.what());
  } catch (...) {
    ui::TForm::ReportaErro(e);
  }
}

void TfrmNF::FormShow()
{
  ConfiguraTela(*this, true, false, true, true, m_tela);
  m_logic->FormShow();
  MostraTela();
  // Opens no larger than the screen it is on.
  if (QScreen* tela = screen())
    resize(size().boundedTo(tela->availableGeometry().size()));
}

bool TfrmNF::FormCloseQuery()
{
  if (m_fechaSemPerguntar)
    return true;
  try {
    return m_logic->FormClose();
  } catch (const std::exception& e) {
    ReportaErro(e);
    return true;
  }
}

void TfrmNF::FormKeyDown(QKeyEvent* event, bool& handled)
{
  if (event->key() == Qt::Key_F3 && focusWidget() == dbedCodigoProduto) {
    Executa([this] { m_logic->dbedCodigoProdutoKeyDown(true); });
    handled = true;
    return;
  }
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
    return;
  // Enter looks the code up now: the lookup the typing scheduled is not needed any more.
  if (focusWidget() == dbedCodigoProduto)
    Timer1->stop();
  try {
    if (dbedDescricaoProduto->text().isEmpty())
      m_logic->PesquisaProdutos();
    QWidget* foco = focusWidget();
    if (ConfigInteiro(&m_logic->Contexto().Config->fdqConfig, "DAV_LANCAITEMDIRETO") == 1 &&
        (foco == dbedCodigoProduto || foco == findChild<QWidget*>("edCodServico"))) {
      if (!dbedCodigoProduto->text().isEmpty() && !dbedDescricaoProduto->text().isEmpty() &&
          m_logic->Variavel.VARIOSENTER) {
        m_logic->Variavel.VARIOSENTER = false;
        m_logic->InsereProduto();
        m_logic->Variavel.VARIOSENTER = true;
      }
      handled = true;
    }
    if (!handled && foco == btnAddProduto) {
      btnAddProduto->click();
      handled = true;
    } else if (!handled && foco == dbedCodigoProduto) {
      m_logic->dbedCodigoProdutoKeyPress();
      Executa([this] { m_logic->dbedCodigoProdutoKeyDown(false); });
      handled = true;
    } else if (!handled && foco == dbedQntProduto) {
      Executa([this] { m_logic->dbedQntProdutoEnter(); });
      handled = true;
    } else if (!handled && btnAddProduto->isEnabled() &&
               (foco == dbedUndProduto || foco == dbedDescontoProduto || foco == dbedValorTotalProduto)) {
      // The price, the discount or the total typed, Enter adds the item; Tab reaches the others.
      btnAddProduto->click();
      handled = true;
    }
  } catch (const std::exception& e) {
    m_logic->Variavel.VARIOSENTER = true;
    ReportaErro(e);
    handled = true;
  }
}

bool TfrmNF::eventFilter(QObject* watched, QEvent* event)
{
  if (SaidaDoCampo(event)) {
    try {
      if (watched == dbedPessoa || watched == dbedNomePessoa)
        Executa([this] { m_logic->dbedPessoaExit(); });
      else if (watched == dbedTransportador)
        Executa([this] { m_logic->dbedTransportadorExit(); });
      else if (watched == dbedCodigoProduto)
        Executa([this] { m_logic->dbedCodigoProdutoExit(); });
      else if (watched == dbedCNPJNF)
        Executa([this] { m_logic->dbedCNPJNFExit(dbedCNPJNF->text().toStdString()); });
      else if (watched == edCNPJ)
        Executa([this] { m_logic->edCNPJExit(edCNPJ->text().toStdString()); });
    } catch (const std::exception& e) {
      ReportaErro(e);
    }
  }
  if (LinhaProduto(watched, event))
    return true;
  if (Itens(watched, event))
    return true;
  if (Operacoes(watched, event))
    return true;
  if (event->type() == QEvent::KeyPress && watched == dbedPessoa &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
    try {
      Executa([this] { m_logic->dbedPessoaF3(); });
    } catch (const std::exception& e) {
      ReportaErro(e);
    }
    return true;
  }
  const auto numerico = [watched] {
    for (const char* nome : kEditsNumericos)
      if (watched->objectName() == QLatin1String(nome))
        return true;
    return false;
  };
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() && numerico()) {
    auto* tecla = static_cast<QKeyEvent*>(event);
    const QString texto = tecla->text();
    if (!texto.isEmpty() && texto[0].unicode() >= 32) {
      const bool digitos = watched->objectName() == "dbedKMConsumo";
      const int codigo = texto[0].unicode();
      if (!(digitos ? TeclaDigitoAceita(codigo) : TeclaNumericaAceita(codigo)))
        return true;
    }
  }
  return ui::TForm::eventFilter(watched, event);
}

bool TfrmNF::LinhaProduto(QObject* watched, QEvent* event)
{
  const bool valor = watched == dbedQntProduto || watched == dbedUndProduto || watched == dbedDescontoProduto ||
                     watched == dbedValorTotalProduto;
  if (!valor && watched != dbedDescricaoProduto)
    return false;
  try {
    switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == dbedDescricaoProduto || watched == dbedQntProduto) {
        m_logic->ParaTimerProduto();
        Timer1->stop();
      }
      return false;
    case QEvent::MouseButtonPress:
      if (watched == dbedQntProduto)
        Executa([this] { m_logic->dbedQntProdutoClick(); });
      else if (watched == dbedUndProduto)
        Executa([this] { m_logic->dbedUndProdutoClick(); });
      else if (watched == dbedDescontoProduto)
        Executa([this] { m_logic->dbedDescontoProdutoClick(); });
      return false;
    case QEvent::MouseButtonDblClick:
      if (watched == dbedUndProduto)
        Executa([this] { m_logic->dbedUndProdutoDblClick(); });
      else if (watched == dbedValorTotalProduto)
        Executa([this] { m_logic->dbedValorTotalProdutoDblClick(); });
      return false;
    case QEvent::KeyPress: {
      const QString texto = static_cast<QKeyEvent*>(event)->text();
      if (texto.isEmpty() || (texto[0].unicode() < 32 && texto[0].unicode() != 8))
        return false;
      bool aceita = true;
      Executa([this, &aceita, &texto, valor] { aceita = m_logic->TeclaValorProduto(texto[0].unicode(), valor); });
      return !aceita;
    }
    default: return false;
    }
  } catch (const std::exception& e) {
    ReportaErro(e);
    return true;
  }
}

void TfrmNF::MostraListas()
{
  TdmDataSets& d = m_logic->dmDataSets();
  const TTelaNF& t = m_logic->Tela;
  auto enche = [](QComboBox* cb, db::ClientDataSet& cds, auto texto, auto chave, const QVariant& atual) {
    const QSignalBlocker bloqueio(cb);
    cb->clear();
    if (cds.Active())
      for (int r = 1; r <= cds.RecordCount(); ++r)
        cb->addItem(texto(r), chave(r));
    cb->setCurrentIndex(cb->findData(atual));
  };
  auto valor = [](db::ClientDataSet& cds, int r, const char* campo) {
    const int i = cds.FieldIndex(campo);
    return i < 0 || cds.ValueAt(r, i).IsNull() ? std::string() : cds.ValueAt(r, i).AsString();
  };
  db::ClientDataSet& m = d.fdqModelo;
  enche(cbModelo, m, [&](int r) { return Q(Trim(valor(m, r, "MODELO")) + " - " + valor(m, r, "DESCRICAO")); },
        [&](int r) { return Q(Trim(valor(m, r, "MODELO"))); }, Q(t.ModeloChave));
  db::ClientDataSet& c = d.fdqCFOP;
  enche(dblcCFOP, c, [&](int r) { return Q(valor(c, r, "DESCRICAOCFOP")); },
        [&](int r) { return QVariant(std::stoi("0" + valor(c, r, "CODIGO"))); }, QVariant(t.CFOPChave));
  db::ClientDataSet& v = d.fdqVendedor;
  int vendedor = 0;
  if (d.cdsNF.Active() && d.cdsNF.FindField("IDVENDEDOR") && !d.cdsNF.FieldByName("IDVENDEDOR").IsNull())
    vendedor = d.cdsNF.FieldByName("IDVENDEDOR").AsInteger();
  enche(dblcVendedor, v, [&](int r) { return Q(valor(v, r, "NOME")); },
        [&](int r) { return QVariant(std::stoi("0" + valor(v, r, "CODIGO"))); }, QVariant(vendedor));
  db::ClientDataSet& rp = d.fdqRepresentante;
  enche(dblcRepresentante, rp, [&](int r) { return Q(valor(rp, r, "NOME")); },
        [&](int r) { return QVariant(std::stoi("0" + valor(rp, r, "CODIGO"))); }, QVariant(t.RepresentanteChave));
  db::ClientDataSet& ve = d.fdqNFVeiculo;
  enche(dblcPlaca, ve, [&](int r) { return Q(valor(ve, r, "PLDESCR")); },
        [&](int r) { return Q(valor(ve, r, "PLACA")); }, Q(t.Placa));
  db::ClientDataSet& o = d.fdqOperacao;
  const QSignalBlocker bloqueio(dblbOperacoes);
  dblbOperacoes->clear();
  if (o.Active())
    for (int r = 1; r <= o.RecordCount(); ++r) {
      auto* item = new QListWidgetItem(Q(valor(o, r, "DESCRICAO_1")), dblbOperacoes);
      const int codigo = std::stoi("0" + valor(o, r, "CODIGO"));
      item->setData(Qt::UserRole, codigo);
      if (codigo == t.OperacaoChave)
        dblbOperacoes->setCurrentItem(item);
    }
}

void TfrmNF::MostraTela()
{
  if (m_mostrando) {
    m_mostraDeNovo = true;
    return;
  }
  if (!dsNF)
    return;
  m_mostrando = true;
  // Placing the focus leaves a field, whose handler may change the state again: show it once more.
  for (int vez = 0; vez < 3; ++vez) {
    m_mostraDeNovo = false;
    MostraEstado();
    if (!m_mostraDeNovo)
      break;
  }
  m_mostrando = false;
}

void TfrmNF::MostraEstado()
{
  const TTelaNF& t = m_logic->Tela;
  SetCaption(Q(t.Titulo));
  lbTitulo->setText(Q(t.Banner));
  lbData1->setText(Q(t.lbData1));
  lbPessoa->setText(Q(t.lbPessoa));
  lbCFOP->setText(Q(t.lbCFOP));
  lbVendedor->setText(Q(t.lbVendedor));
  lbVendedor->setVisible(t.VendedorVisivel);
  dblcVendedor->setVisible(t.VendedorVisivel);
  dblcVendedor->setEnabled(t.VendedorHabilitado);
  lbChave->setVisible(t.ChaveLabelVisivel);
  dbedChave->setVisible(t.ChaveEditVisivel);
  pnCabecalho->setFixedHeight(t.AlturaCabecalho);
  OrganizaBotoesPaginas();
  for (const auto& [nome, acao] : m_menus)
    acao->setVisible(t.Menus.count(nome) ? t.Menus.at(nome) : false);
  btnCPFNota->setVisible(t.CPFNotaVisivel);
  dbedUndProduto->setReadOnly(!t.UnitarioEditavel);
  dbedValorTotalProduto->setReadOnly(!t.TotalEditavel);
  dbedDescontoProduto->setReadOnly(t.DescontoProdutoSomenteLeitura);
  Panel8->setFixedHeight(t.AlturaPanel8);
  MostraListas();
  MostraItens();
  MostraOperacoes();
  cbModelo->setEnabled(t.ModeloHabilitado);
  dbedSerie->setEnabled(t.SerieHabilitada);
  dbedDocumento->setEnabled(t.DocumentoHabilitado);
  dbedSerie->setReadOnly(t.SerieSomenteLeitura);
  dbedDocumento->setReadOnly(t.DocumentoSomenteLeitura);
  if (dbedSerie->text() != Q(t.SerieTexto))
    dbedSerie->setText(Q(t.SerieTexto));
  if (dbedDocumento->text() != Q(t.DocumentoTexto))
    dbedDocumento->setText(Q(t.DocumentoTexto));
  dtDataEmissao->SetReadOnly(!t.DataEmissaoEditavel);
  cbTransmiteNF->setChecked(t.TransmiteNF);
  cbImprimeNF->setChecked(m_logic->ImprimeNF);
  if (dbedPessoa->text() != Q(t.PessoaCodigo))
    dbedPessoa->setText(Q(t.PessoaCodigo));
  if (dbedNomePessoa->text() != Q(t.PessoaNome))
    dbedNomePessoa->setText(Q(t.PessoaNome));
  dbedPessoa->setEnabled(t.PessoaHabilitada);
  btnPessoa->setEnabled(t.PessoaHabilitada);
  dbedNomePessoa->setEnabled(t.PessoaHabilitada && t.NomePessoaHabilitado);
  dblbOperacoes->setEnabled(t.OperacoesHabilitadas);
  MostraLinhaProduto();
  MostraPartes();
  cbInterestadual->setChecked(t.Interestadual);
  rgTributacao->SetItemIndex(t.Tributacao);
  rgTributacao->setEnabled(t.TributacaoHabilitada);
  cbFrete->setCurrentIndex(t.Frete);
  rgRetira->SetItemIndex(t.Retira);
  rgEntrega->SetItemIndex(t.Entrega);
  rgDesconto->SetItemIndex(t.Desconto);
  rgAgrupador->setVisible(t.AgrupadorVisivel);
  rgAgrupador->SetItemIndex(t.Agrupador);
  lbForaTotal->setVisible(t.ForaTotalVisivel);
  dbedForaTotal->setVisible(t.ForaTotalVisivel);
  labelNRE->setText(Q(t.labelNRE));
  if (!t.Pagina.empty())
    if (ui::TPanel* p = m_paginas.count(t.Pagina) ? m_paginas.at(t.Pagina) : nullptr)
      static_cast<QStackedLayout*>(pnPaginas->layout())->setCurrentWidget(p);
  if (!t.Foco.empty())
    if (QWidget* w = findChild<QWidget*>(Q(t.Foco)); w && w->isVisibleTo(this) && w->isEnabled())
      w->setFocus();
  m_logic->Tela.Foco.clear();
}

void TfrmNF::Grava()
{
  m_logic->TeclaGrava();
}

int MostraNF(QWidget* owner, TNFContexto contexto, const TContextoTela& tela, TTipoDocumento tipo, TEvento evento)
{
  if (frmNF == nullptr)
    frmNF = new TfrmNF(owner, std::move(contexto), tela);
  frmNF->Logic().TipoDocumento = tipo;
  frmNF->Logic().Evento = evento;
  const int resultado = frmNF->ShowModal();
  ui::ReleaseForm(frmNF);
  return resultado;
}
