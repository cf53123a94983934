#include "registers/uGerenciadorPIX.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dates.h"
#include "platform/ui/DBGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The status filter: caption and letter.
const std::pair<const char*, const char*> kStatus[] = {
    {"Todos", ""}, {"Pagos", "P"}, {"Cancelados", "C"}, {"Expirados", "N"}, {"Devolvidos", "R"}};

using ui::FromQDate;
using ui::ToQDate;

} // namespace

TfrmGerenciadorPIX::TfrmGerenciadorPIX(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, TRelatorio& rel,
                                       QWidget* owner)
    : ui::TForm(owner, "frmGerenciadorPIX"), m_dm(dm), m_rel(rel), m_logic(dm, psp, dados), dsPix(m_logic.cdsPix)
{
  SetCaption("Gerenciador PIX");
  auto* root = new QVBoxLayout(this);
  auto* filtro = new QHBoxLayout;
  dtInicial = new QDateEdit(this);
  dtInicial->setObjectName("dtInicial");
  dtInicial->setCalendarPopup(true);
  dtInicial->setDisplayFormat("dd/MM/yyyy");
  dtFinal = new QDateEdit(this);
  dtFinal->setObjectName("dtFinal");
  dtFinal->setCalendarPopup(true);
  dtFinal->setDisplayFormat("dd/MM/yyyy");
  cbStatus = new QComboBox(this);
  cbStatus->setObjectName("cbStatus");
  for (const auto& [titulo, letra] : kStatus) cbStatus->addItem(titulo, QString(letra));
  auto* btnPesquisar = new ui::TBitBtn(this, "btnPesquisar", "Pes&quisar [F5]");
  filtro->addWidget(new QLabel("De:", this));
  filtro->addWidget(dtInicial);
  filtro->addWidget(new QLabel("até:", this));
  filtro->addWidget(dtFinal);
  filtro->addWidget(new QLabel("Situação:", this));
  filtro->addWidget(cbStatus);
  filtro->addWidget(btnPesquisar);
  filtro->addStretch(1);
  root->addLayout(filtro);
  dbgPix = new ui::TDBGrid(this, "dbgPix");
  dbgPix->SetDataSource(&dsPix);
  dbgPix->SetColumns({{"ID", "CÓDIGO", 60},
                      {"DATA", "DATA", 80, true, "dd/mm/yyyy"},
                      {"HORA", "HORA", 60, true, "hh:nn"},
                      {"NOMEPESSOA", "PAGADOR", 220},
                      {"VALOR", "VALOR", 90, true, "#,##0.00"},
                      {"DESCRICAOSTATUS", "SITUAÇÃO", 90},
                      {"ORIGEM", "ORIGEM", 90},
                      {"IDTRANSACAO", "TRANSAÇÃO", 200}});
  root->addWidget(dbgPix, 1);
  auto* botoes = new QHBoxLayout;
  auto* btnDevolver = new ui::TBitBtn(this, "btnDevolver", "&Devolver [F6]");
  auto* btnReimprimir = new ui::TBitBtn(this, "btnReimprimir", "&Reimprimir [F7]");
  auto* btnFechar = new ui::TBitBtn(this, "btnFechar", "&Fechar [Esc]");
  botoes->addWidget(btnDevolver);
  botoes->addWidget(btnReimprimir);
  botoes->addStretch(1);
  botoes->addWidget(btnFechar);
  root->addLayout(botoes);
  connect(btnPesquisar, &QPushButton::clicked, this, Guarda([this] { Pesquisa(); }));
  connect(cbStatus, &QComboBox::currentIndexChanged, this, Guarda([this] { Pesquisa(); }));
  connect(btnDevolver, &QPushButton::clicked, this, Guarda([this] { m_logic.Devolve(); }));
  connect(btnReimprimir, &QPushButton::clicked, this, Guarda([this] { m_logic.Reimprime(m_rel); }));
  connect(btnFechar, &QPushButton::clicked, this, Guarda([this] { Close(); }));
  resize(960, 560);
}

void TfrmGerenciadorPIX::FormShow()
{
  dtInicial->setDate(ToQDate(m_logic.DataInicial));
  dtFinal->setDate(ToQDate(m_logic.DataFinal));
  Pesquisa();
  dbgPix->setFocus();
}

void TfrmGerenciadorPIX::Pesquisa()
{
  m_logic.DataInicial = FromQDate(dtInicial->date());
  m_logic.DataFinal = FromQDate(dtFinal->date());
  m_logic.Status = cbStatus->currentData().toString().toStdString();
  m_logic.Pesquisa();
}

void TfrmGerenciadorPIX::ReportaErro(const std::exception& e) noexcept
{
  m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
}
