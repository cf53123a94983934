#include "registers/lookups/uConsultaCNPJ.h"

#include "core/lookups/REVuConsultasConfig.h"

#include "platform/rtl/Exception.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

using L = TfrmConsultaCNPJLogic;

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

TConsultaCNPJTela Exige(TConsultaCNPJTela tela)
{
  if (!tela.Mensagem) throw Exception("TfrmConsultaCNPJ: no message routine given");
  if (!tela.Lista) tela.Lista = &ListaCadPessoasReceitaFederal();
  return tela;
}

} // namespace

TfrmConsultaCNPJ::TfrmConsultaCNPJ(QWidget* owner, TConsultaCNPJTela tela)
    : ui::TForm(owner, "frmConsultaCNPJ"), m_tela(Exige(std::move(tela))), m_logic(CNPJ)
{
  SetCaption("Consulta CNPJ");
  // Resizable before it is shown: changing the window's frame later hides it.
  SetResizable(true);
  SetEnterMovesFocus(true);
  CNPJ.Provedor = TREVuCNPJProvedorWS::cwsBrasilAPI;
  CNPJ.PesquisarIBGE = true;
  if (m_tela.Configuracao) {
    // A secret this machine cannot open leaves the lookup without it; the window still opens.
    try {
      const IConfigSecret* secret = m_tela.Secret;
      LerConfigCNPJ(*m_tela.Configuracao,
                    [secret](const std::string& s) { return secret ? secret->Reveal(s) : s; }, CNPJ);
    } catch (const std::exception& e) {
      m_tela.Mensagem->GravaLog("CNPJ", "Configuração da consulta de CNPJ não lida", e.what());
    }
  }
  Constroi();
}

TfrmConsultaCNPJ::~TfrmConsultaCNPJ() = default;

ui::TEdit* TfrmConsultaCNPJ::Resultado(const char* nome)
{
  auto* e = new ui::TEdit(TabSheet2, nome);
  e->setReadOnly(true);
  // Read-only fields are there to be read: Tab and Enter go from the CNPJ to the buttons.
  e->setFocusPolicy(Qt::ClickFocus);
  return e;
}

void TfrmConsultaCNPJ::Constroi()
{
  resize(920, 600);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  pnTop = new ui::TPanel(this, "pnTop");
  auto* topo = new QHBoxLayout(pnTop);
  topo->setContentsMargins(10, 8, 10, 8);
  QFont grande = font();
  grande.setPointSize(16);
  grande.setBold(true);
  lblCNPJ = new ui::TLabel(pnTop, "lblCNPJ", "CNPJ");
  lblCNPJ->setFont(grande);
  editCNPJ = new ui::TEdit(pnTop, "editCNPJ");
  editCNPJ->setFont(grande);
  editCNPJ->setMaxLength(18);
  lblCNPJ->setBuddy(editCNPJ);
  cbWebService = new QComboBox(pnTop);
  cbWebService->setObjectName("cbWebService");
  for (const std::string& item : L::ItensWebService()) cbWebService->addItem(Q(item));
  cbWebService->setCurrentIndex(0);
  btn1 = new ui::TBitBtn(pnTop, "btn1", "&Consultar");
  topo->addWidget(lblCNPJ);
  topo->addWidget(editCNPJ, 1);
  topo->addWidget(cbWebService);
  topo->addWidget(btn1);
  raiz->addWidget(pnTop);

  PageControl1 = new ui::TPageControl(this, "PageControl1");
  TabSheet2 = PageControl1->AddPage("TabSheet2", "Retorno no REVu");
  auto* grade = new QGridLayout(TabSheet2);
  grade->setHorizontalSpacing(8);
  int linha = 0;
  // Adds "label field" at column pair `par` (0 to 2) of the current row, spanning `pares` pairs.
  const auto campo = [&](const char* legenda, QWidget* w, int par, int pares = 1) {
    auto* l = new ui::TLabel(TabSheet2, {}, legenda);
    grade->addWidget(l, linha, par * 2, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(w, linha, par * 2 + 1, 1, pares * 2 - 1);
  };
  const auto resultado = [&](const char* nome, std::string L::*texto) {
    ui::TEdit* e = Resultado(nome);
    m_resultados.emplace_back(e, texto);
    return e;
  };
  campo("Tipo de Empresa", resultado("EditTipo", &L::EditTipo), 0);
  campo("Abertura", resultado("EditAbertura", &L::EditAbertura), 1);
  campo("Porte", resultado("EditPorte", &L::EditPorte), 2);
  ++linha;
  campo("Situação", resultado("EditSituacao", &L::EditSituacao), 0);
  grade->addWidget(resultado("EditMotivo", &L::EditMotivo), linha, 2, 1, 4);
  ++linha;
  campo("Razão Social", resultado("EditRazaoSocial", &L::EditRazaoSocial), 0, 3);
  ++linha;
  campo("Fantasia", resultado("EditFantasia", &L::EditFantasia), 0, 3);
  ++linha;
  campo("Endereço", resultado("EditEndereco", &L::EditEndereco), 0, 2);
  campo("Número", resultado("EditNumero", &L::EditNumero), 2);
  ++linha;
  campo("Complemento", resultado("EditComplemento", &L::EditComplemento), 0);
  campo("Bairro", resultado("EditBairro", &L::EditBairro), 1, 2);
  ++linha;
  campo("Cidade", resultado("EditCidade", &L::EditCidade), 0);
  campo("Cidade IBGE", resultado("EditCidadeIbge", &L::EditCidadeIbge), 1);
  campo("CEP", resultado("EditCEP", &L::EditCEP), 2);
  ++linha;
  campo("UF", resultado("EditUF", &L::EditUF), 0);
  campo("UF IBGE", resultado("EditUfIBGE", &L::EditUfIBGE), 1);
  campo("Telefone", resultado("EditTelefone", &L::EditTelefone), 2);
  ++linha;
  campo("E-mail", resultado("EditEmail", &L::EditEmail), 0, 3);
  ++linha;
  campo("CNAE Principal", resultado("EditCNAE1", &L::EditCNAE1), 0, 3);
  ++linha;
  ListCNAE2 = new QListWidget(TabSheet2);
  ListCNAE2->setObjectName("ListCNAE2");
  ListCNAE2->setFocusPolicy(Qt::ClickFocus);
  campo("CNAE Secundário(s)", ListCNAE2, 0, 3);
  grade->setRowStretch(linha, 1);
  ++linha;
  btnConfirmar = new ui::TBitBtn(TabSheet2, "btnConfirmar", "Con&firmar");
  QFont negrito = btnConfirmar->font();
  negrito.setBold(true);
  btnConfirmar->setFont(negrito);
  btnConfirmar->setMinimumHeight(36);
  grade->addWidget(btnConfirmar, linha, 5, Qt::AlignRight);
  for (int c : {1, 3, 5}) grade->setColumnStretch(c, 1);
  PageControl1->SetActivePage(TabSheet2);

  // The window scrolls when the screen is smaller than it.
  auto* rolagem = new ui::TScrollBox(this, "sbConsulta");
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setWidget(PageControl1);
  raiz->addWidget(rolagem, 1);

  setTabOrder(editCNPJ, cbWebService);
  setTabOrder(cbWebService, btn1);
  setTabOrder(btn1, btnConfirmar);

  QObject::connect(btn1, &QPushButton::clicked, this, Guarda([this] { btn1Click(); }));
  QObject::connect(btnConfirmar, &QPushButton::clicked, this, Guarda([this] { btnConfirmarClick(); }));
  QObject::connect(cbWebService, &QComboBox::currentIndexChanged, this, Guarda([this] { AplicaWebService(); }));
  QObject::connect(cbWebService, &QComboBox::activated, this, Guarda([this] { AplicaWebService(); }));
}

void TfrmConsultaCNPJ::FormShow()
{
  ConfiguraTela(*this, true, false, true, true, m_tela.Contexto);
  AplicaWebService();
  editCNPJ->setFocus();
}

void TfrmConsultaCNPJ::ReportaErro(const std::exception& e) noexcept
{
  try {
    m_tela.Mensagem->MostraMensagem(eMSG::MSG_WAR, e.what());
  } catch (...) {
  }
}

void TfrmConsultaCNPJ::AplicaWebService()
{
  m_logic.cbWebServiceIndex = cbWebService->currentIndex();
  m_logic.AplicaWebService();
}

void TfrmConsultaCNPJ::MostraResultado()
{
  for (const auto& [edit, texto] : m_resultados) {
    edit->setText(Q(m_logic.*texto));
    edit->setCursorPosition(0);
  }
  ListCNAE2->clear();
  for (const std::string& l : m_logic.ListCNAE2) ListCNAE2->addItem(Q(l));
}

void TfrmConsultaCNPJ::LeResultado()
{
  m_logic.editCNPJ = editCNPJ->text().toStdString();
  for (const auto& [edit, texto] : m_resultados) m_logic.*texto = edit->text().toStdString();
}

void TfrmConsultaCNPJ::btn1Click()
{
  AplicaWebService();
  m_logic.editCNPJ = editCNPJ->text().toStdString();
  bool achou = false;
  try {
    ui::TWaitCursor espera;
    achou = m_logic.Consultar();
  } catch (const Exception& e) {
    // An invalid CNPJ, a service's refusal, no reply in time: said, and the fields stay as they were.
    m_tela.Mensagem->MostraMensagem(eMSG::MSG_WAR, e.Message());
    editCNPJ->selectAll();
    editCNPJ->setFocus();
    return;
  }
  MostraResultado();
  if (!achou) {
    m_tela.Mensagem->MostraMensagem(eMSG::INF_OTHER, m_logic.MensagemNaoEncontrado());
    editCNPJ->selectAll();
    editCNPJ->setFocus();
    return;
  }
  btnConfirmar->setFocus();
}

void TfrmConsultaCNPJ::btnConfirmarClick()
{
  try {
    LeResultado();
    m_logic.Confirmar(*m_tela.Lista);
  } catch (const std::exception& e) {
    ReportaErro(e);
  }
  SetModalResult(ui::mrOk);
  Close();
}
