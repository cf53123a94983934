#include "fiscal/edocs/uModelo.h"

#include "fiscal/edocs/uCamposCadastro.h"

#include "core/startup/uConnection.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>

TfrmModelo* frmModelo = nullptr;

namespace {

std::vector<ui::TGridColumn> ColunasModelo()
{
  return {{"MODELO", "MODELO", 70},
          {"DESCRICAO", "DESCRIÇÃO", 360},
          {"DOC_PRODUCAO", "DOCUMENTO OFICIAL", 140},
          {"DOC_TESTE", "DOCUMENTO TESTE", 140}};
}

std::string DialogoArquivo(QWidget* pai, const std::string& pasta)
{
  return QFileDialog::getOpenFileName(pai, "Arquivo de relatório", QString::fromStdString(pasta),
                                      "Relatórios (*.qrt *.fr3);;Todos os arquivos (*)")
      .toStdString();
}

} // namespace

TfrmModelo::TfrmModelo(QWidget* owner, const TCadastroTela& tela, TEscolheArquivo escolhe)
    : TfrmCadastro(owner, "frmModelo", "Cadastro de Modelos",
                   std::make_unique<TfrmModeloLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                     tela.Contexto.Empresa),
                   tela, ColunasModelo()),
      m_modelo(static_cast<TfrmModeloLogic&>(Logic())), m_escolhe(std::move(escolhe))
{
  using edocs::CaixaMarcacao;
  using edocs::CampoTexto;
  if (!m_escolhe) m_escolhe = [this](const std::string& pasta) { return DialogoArquivo(this, pasta); };

  dbeModelo = CampoTexto(tsBasicos, dsCad, "dbeModelo", "MODELO", 3);
  AdicionaCampo("Modelo:", dbeModelo);
  dbeDescricao = CampoTexto(tsBasicos, dsCad, "dbeDescricao", "DESCRICAO", 60);
  AdicionaCampo("Descrição:", dbeDescricao);
  AdicionaCampo("Série:", CampoTexto(tsBasicos, dsCad, "dbeSerie", "SERIE", 9));
  AdicionaCampo("N. Prod:", CampoTexto(tsBasicos, dsCad, "dbeDocProducao", "DOC_PRODUCAO", 9));
  AdicionaCampo("N. Hom:", CampoTexto(tsBasicos, dsCad, "dbeDocTeste", "DOC_TESTE", 9));
  auto* nota = new ui::TLabel(tsBasicos, "lbNota",
                              "*Os números acima servem apenas para emissão do primeiro\n"
                              "documento e deve ser o ultimo número usado");
  flBasicos->addRow(QString(), nota);
  const struct {
    const char* nome;
    const char* campo;
    const char* caption;
  } caixas[] = {{"chkServico", "SERVICO", "Modelo para Serviço"},
                {"chkEntrada", "ENTRADA", "Modelo para NF de Entrada"},
                {"chkAtivo", "ATIVO", "Ativo"},
                {"chkLocacao", "LOCACAO", "Modelo para locação"},
                {"chkDevEntrada", "DEVOLUCAOENTRADA", "Modelo para Dev. Entrada"},
                {"chkDevSaida", "DEVOLUCAOSAIDA", "Modelo para Dev. Saída"}};
  for (const auto& c : caixas) {
    ui::TDBCheckBox* caixa = CaixaMarcacao(tsBasicos, dsCad, c.nome, c.campo, c.caption);
    flBasicos->addRow(QString(), caixa);
    if (std::string(c.campo) == "LOCACAO") chkLocacao = caixa;
  }

  // The NFC-e CSC pair: the stored CSC is never shown; a new one is typed over the empty box.
  gbToken = new ui::TGroupBox(tsBasicos, "gbToken");
  gbToken->setTitle(" CSC da NFC-e ");
  gbToken->setMaximumWidth(560);
  auto* ft = new QFormLayout(gbToken);
  ft->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  dbeIDCSC = CampoTexto(gbToken, dsCad, "dbeIDCSC", "IDCSC", 20);
  ft->addRow(new ui::TLabel(gbToken, "lbIDCSC", "ID Token:"), dbeIDCSC);
  edTokenCSC = new ui::TEdit(gbToken, "edTokenCSC");
  edTokenCSC->setMaxLength(kTamanhoMaximoToken + 1);
  edTokenCSC->setMinimumWidth(320);
  ft->addRow(new ui::TLabel(gbToken, "lbTokenCSC", "Número Token:"), edTokenCSC);
  flBasicos->addRow(gbToken);
  m_modelo.DefineRotulo("IDCSC", "ID TOKEN");

  auto* gbRelatorio = new ui::TGroupBox(tsBasicos, "gbRelatorio");
  gbRelatorio->setTitle(" Configurações de Relatório ");
  gbRelatorio->setMaximumWidth(560);
  auto* fr = new QFormLayout(gbRelatorio);
  fr->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  auto* linha = new QHBoxLayout;
  dbeArqRelatorio = CampoTexto(gbRelatorio, dsCad, "dbeArqRelatorio", "ARQ_RELATORIO", 60, false);
  dbeArqRelatorio->SetReadOnly(true);
  dbeArqRelatorio->setMinimumWidth(260);
  btnArqRelatorio = new ui::TBitBtn(gbRelatorio, "btnArqRelatorio", "...");
  btnArqRelatorio->setToolTip("Escolher o arquivo de relatório");
  linha->addWidget(dbeArqRelatorio);
  linha->addWidget(btnArqRelatorio);
  lbArqRelatorio = new ui::TLabel(gbRelatorio, "lbArqRelatorio", "Arq. Relatório :");
  fr->addRow(lbArqRelatorio, linha);
  const struct {
    const char* nome;
    const char* campo;
    const char* caption;
  } margens[] = {{"dbeMTop", "MTOP", "Margem Superior:"},
                 {"dbeMBotton", "MBOTTON", "Margem Inferior:"},
                 {"dbeMLeft", "MLEFT", "Margem Esquerda:"},
                 {"dbeMRight", "MRIGHT", "Margem Direita:"}};
  for (const auto& m : margens) {
    ui::TDBEdit* e = CampoTexto(gbRelatorio, dsCad, m.nome, m.campo, 4);
    fr->addRow(new ui::TLabel(gbRelatorio, QString("lb") + m.nome, QString::fromUtf8(m.caption)), e);
    QString rotulo = QString::fromUtf8(m.caption);
    m_modelo.DefineRotulo(m.campo, rotulo.remove(':').toUpper().toStdString());
  }
  flBasicos->addRow(gbRelatorio);

  btnRelatorios = new ui::TBitBtn(pnInferior, "btnRelatorios", "Relatórios [F9]");
  if (auto* barra = qobject_cast<QHBoxLayout*>(pnInferior->layout())) barra->insertWidget(1, btnRelatorios);

  auto configura = [this] {
    m_modelo.ConfigToken(dbeModelo->text().toStdString());
    MostraToken();
  };
  connect(dbeModelo, &QLineEdit::textChanged, this, Guarda(configura));
  connect(dbeModelo, &QLineEdit::editingFinished, this, Guarda(configura));
  connect(edTokenCSC, &QLineEdit::textEdited, this,
          Guarda([this](const QString& t) { m_modelo.DigitaToken(t.toStdString()); }));
  connect(btnArqRelatorio, &QPushButton::clicked, this, Guarda([this] { EscolheArquivo(); }));
  connect(btnRelatorios, &QPushButton::clicked, this, Guarda([this] { m_modelo.DocumentosPerdidos(); }));
}

TfrmModelo::~TfrmModelo()
{
  if (frmModelo == this) frmModelo = nullptr;
}

void TfrmModelo::FormShow()
{
  TfrmCadastro::FormShow();
  edTokenCSC->SetUpperCase(false);
}

void TfrmModelo::FormClose()
{
  TfrmCadastro::FormClose();
  if (frmModelo == this) frmModelo = nullptr;
}

void TfrmModelo::MostraToken()
{
  gbToken->setVisible(m_modelo.GrupoTokenVisivel);
  chkLocacao->setVisible(m_modelo.LocacaoVisivel);
  for (QWidget* w : std::initializer_list<QWidget*>{lbArqRelatorio, dbeArqRelatorio, btnArqRelatorio})
    w->setEnabled(m_modelo.RelatorioHabilitado);
}

void TfrmModelo::MostraCampos()
{
  {
    const QSignalBlocker b(edTokenCSC);
    edTokenCSC->setText(QString::fromStdString(m_modelo.TextoToken()));
  }
  edTokenCSC->setPlaceholderText(m_modelo.TokenGravado() ? "CSC gravado: digite outro para trocar" : QString());
  MostraToken();
}

void TfrmModelo::MostraEstadoRegistro()
{
  btnRelatorios->setVisible(m_modelo.Direitos().Relatorio);
}

QWidget* TfrmModelo::PrimeiroCampo() const
{
  return dbeModelo;
}

void TfrmModelo::EscolheArquivo()
{
  const std::string arquivo = m_escolhe(PastaArquivoRelatorio(m_tela.dm->configini.get()));
  if (arquivo.empty()) return;
  m_modelo.EscolheArquivoRelatorio(arquivo);
}

int MostraModelo(QWidget* owner, const TCadastroTela& tela)
{
  return edocs::MostraRegistro(frmModelo, new TfrmModelo(owner, tela));
}
