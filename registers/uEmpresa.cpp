#include "registers/uEmpresa.h"

#include "registers/search/uBuscas.h"

#include "core/documents/uRelatorio.h"

#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

std::vector<ui::TGridColumn> ColunasEmpresa()
{
  return {{"CNPJ", "CNPJ", 160}, {"RAZAOSOCIAL", "RAZÃO SOCIAL", 420}, {"FANTASIA", "FANTASIA", 300}};
}

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

// A page of inputs in two columns of "caption input" pairs, scrolled when taller than the window.
class TPagina {
public:
  TPagina(ui::TPageControl* pc, const char* nome, const char* caption)
  {
    ui::TTabSheet* aba = pc->AddPage(nome, caption);
    auto* rolagem = new QScrollArea(aba);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* vb = new QVBoxLayout(aba);
    vb->setContentsMargins(0, 0, 0, 0);
    vb->addWidget(rolagem);
    Sobre(rolagem);
  }
  // The page of an existing scroll area (its former contents are dropped).
  explicit TPagina(QScrollArea* rolagem) { Sobre(rolagem); }
  // Adds `w` under `caption` in the next place; `inteira` takes a whole row.
  void Adiciona(const QString& caption, QWidget* w, bool inteira = false)
  {
    if (inteira && m_coluna) Quebra();
    w->setParent(Corpo);
    if (!caption.isEmpty())
      Grade->addWidget(new QLabel(caption, Corpo), m_linha, m_coluna * 2, Qt::AlignRight | Qt::AlignVCenter);
    Grade->addWidget(w, m_linha, m_coluna * 2 + 1, 1, inteira ? 3 : 1, Qt::AlignLeft);
    if (inteira || ++m_coluna == 2) Quebra();
  }
  // A title line starting a group of inputs.
  void Titulo(const QString& titulo)
  {
    if (m_coluna) Quebra();
    auto* l = new QLabel("<b>" + titulo.trimmed() + "</b>", Corpo);
    Grade->addWidget(l, m_linha++, 0, 1, 4);
  }
  void Sobre(QScrollArea* rolagem)
  {
    delete rolagem->takeWidget();
    Corpo = new QWidget(rolagem);
    Grade = new QGridLayout(Corpo);
    rolagem->setWidget(Corpo);
  }
  void Fim() { Grade->setRowStretch(m_linha + 1, 1); Grade->setColumnStretch(4, 1); }

  QWidget* Corpo = nullptr;
  QGridLayout* Grade = nullptr;

private:
  void Quebra()
  {
    m_coluna = 0;
    ++m_linha;
  }
  int m_linha = 0;
  int m_coluna = 0;
};

} // namespace

TfrmEmpresa::TfrmEmpresa(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmEmpresa", "Cadastro de Empresa",
                   std::make_unique<TfrmEmpresaLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                      tela.Contexto.Empresa),
                   tela, ColunasEmpresa()),
      m_emp(static_cast<TfrmEmpresaLogic&>(Logic())), dsSocios(m_emp.cdsSocios)
{
  m_emp.PastaLogos = TRelatorio(*tela.dm).ShowArquivos() + "Relatorios/Logos/";
  resize(1000, 700);
  // The logged company names the logo file.
  try {
    db::Query q(tela.dm->FDConnection1, &tela.dm->FDTransaction1);
    q.SQL("SELECT CNPJ FROM EMPRESA WHERE CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(tela.Contexto.Empresa);
    q.Open();
    if (!q.Eof()) m_emp.CNPJLogada = q.FieldByName("CNPJ").AsString();
  } catch (const std::exception&) {
  }

  // Bound inputs: text (upper case unless said), digits only, ticks.
  auto texto = [this](const char* nome, const char* campo, int largura, bool maiusculas = true) {
    auto* e = new ui::TDBEdit(nullptr, nome);
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    if (maiusculas) e->SetCharCase(ui::TEditCharCase::ecUpperCase);
    e->setMinimumWidth(largura);
    return e;
  };
  auto digitos = [&](const char* nome, const char* campo, int maximo) {
    auto* e = texto(nome, campo, 120);
    e->SetDigitos(maximo);
    return e;
  };
  auto valor = [this](const char* nome, const char* campo) {
    auto* e = new ui::TDBCurrencyEdit(nullptr, nome);
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    return e;
  };
  auto marca = [this](const char* nome, const char* campo, const char* caption) {
    auto* c = new ui::TDBCheckBox(nullptr, nome);
    c->setText(caption);
    c->SetDataSource(&dsCad);
    c->SetDataField(campo);
    c->SetValues(Variant(1), Variant(0));
    return c;
  };
  auto senha = [](const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(60);
    e->setMinimumWidth(160);
    return e;
  };

  // The basic data replace the pattern's single column of fields.
  // The tabs' captions are short enough for all eight to show at 1024 pixels.
  pcCadastro->setTabText(pcCadastro->indexOf(tsBasicos), "&Dados Básicos");
  TPagina b(tsBasicos->findChild<QScrollArea*>("sbBasicos"));
  flBasicos = nullptr;
  b.Titulo(" Principal ");
  auto* razao = texto("dbedRazao", "RAZAOSOCIAL", 300);
  dbedRazao = razao;
  b.Adiciona("Razão:", razao);
  b.Adiciona("Fantasia:", texto("dbedFantasia", "FANTASIA", 300));
  auto* cnpj = texto("dbedCNPJ", "CNPJ", 150);
  b.Adiciona("CNPJ/CPF:", cnpj);
  b.Adiciona("IE:", digitos("dbedIE", "INSCRICAOESTADUAL", 14));
  b.Titulo(" Dados Endereço ");
  b.Adiciona("Endereço:", texto("dbedEndereco", "ENDERECO", 300));
  b.Adiciona("Numero:", texto("dbedNumero", "NUMERORUA", 60));
  b.Adiciona("Bairro:", texto("dbedBairro", "BAIRRO", 220));
  // A CEP of an earlier version keeps its dash; the store keeps the digits.
  b.Adiciona("CEP:", texto("dbedCEP", "CEP", 100));
  auto* cidade = new QWidget;
  auto* hc = new QHBoxLayout(cidade);
  hc->setContentsMargins(0, 0, 0, 0);
  auto* codCidade = texto("dbedCidade", "CIDADE", 50);
  codCidade->setEnabled(false);
  edCidade = new QLineEdit(cidade);
  edCidade->setObjectName("edCidade");
  edCidade->setMinimumWidth(200);
  edCidade->setReadOnly(true);
  // F2 in the city's name opens the search; the button is for the mouse, out of Enter's way.
  auto* btnCidade = new ui::TBitBtn(cidade, "btnCidade", "...");
  btnCidade->setFocusPolicy(Qt::ClickFocus);
  hc->addWidget(codCidade);
  hc->addWidget(edCidade);
  hc->addWidget(btnCidade);
  b.Adiciona("Cidade:", cidade);
  b.Adiciona("CX Postal:", texto("dbedCxPostal", "CXPOSTAL", 60));
  b.Adiciona("Complemento:", texto("dbedComplemento", "COMPLEMENTO", 300));
  b.Titulo(" Fones ");
  b.Adiciona("Fone 01:", digitos("dbedFone", "FONE", 16));
  b.Adiciona("Fone 02:", digitos("dbedFax", "FAX", 16));
  b.Titulo(" Endereços Digitais ");
  b.Adiciona("Emails:", texto("dbedEmail", "EMAIL", 300, false), true);
  b.Fim();

  TPagina c(pcCadastro, "tsContato", "Contato/Sócios");
  c.Adiciona("Nome:", texto("dbedContatoNome", "CONTATONOME", 300));
  c.Adiciona("CPF:", digitos("dbedContatoCPF", "CONTATOCPF", 11));
  c.Adiciona("Fone:", digitos("dbedContatoFone01", "CONTATOFONE01", 16));
  c.Adiciona("Celular:", digitos("dbedContatoFone02", "CONTATOFONE02", 16));
  c.Adiciona("Email:", texto("dbedContatoEmail", "CONTATOEMAIL", 300, false), true);
  c.Titulo("  Sócios  ");
  auto* socio = new QWidget;
  auto* hs = new QHBoxLayout(socio);
  hs->setContentsMargins(0, 0, 0, 0);
  edCodPessoa = new QLineEdit(socio);
  edCodPessoa->setObjectName("edCodPessoa");
  edCodPessoa->setEnabled(false);
  edCodPessoa->setMaximumWidth(60);
  edPessoa = new QLineEdit(socio);
  edPessoa->setObjectName("edPessoa");
  edPessoa->setEnabled(false);
  edPessoa->setMinimumWidth(240);
  auto* btnPessoa = new ui::TBitBtn(socio, "btnPessoa", "&Pessoa");
  hs->addWidget(edCodPessoa);
  hs->addWidget(edPessoa);
  hs->addWidget(btnPessoa);
  c.Adiciona("Sócio:", socio, true);
  edCota = new QLineEdit;
  edCota->setObjectName("edCota");
  edPercentual = new QLineEdit;
  edPercentual->setObjectName("edPercentual");
  for (QLineEdit* e : {edCota, edPercentual}) {
    e->setMaximumWidth(100);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,]*"), e));
  }
  c.Adiciona("Cota R$:", edCota);
  c.Adiciona("Cota %:", edPercentual);
  cbResponsavel = new QCheckBox("Responsável na Receita");
  cbResponsavel->setObjectName("cbResponsavel");
  auto* botoes = new QWidget;
  auto* hb = new QHBoxLayout(botoes);
  hb->setContentsMargins(0, 0, 0, 0);
  auto* btnAddSocio = new ui::TBitBtn(botoes, "btnAddSocio", "Adicionar &Sócio");
  auto* btnDelSocio = new ui::TBitBtn(botoes, "btnDelSocio", "&Remover Sócio");
  hb->addWidget(cbResponsavel);
  hb->addWidget(btnAddSocio);
  hb->addWidget(btnDelSocio);
  c.Adiciona("", botoes, true);
  auto* dbgSocios = new ui::TDBGrid(nullptr, "dbgSocios");
  dbgSocios->SetDataSource(&dsSocios);
  dbgSocios->SetColumns({{"NOME", "NOME", 360}, {"RESPONDERECEITA", "RESP. RECEITA", 110}, {"PERCENTUAL", "PERCENTUAL COTA", 130}});
  dbgSocios->setMinimumSize(640, 150);
  dbgSocios->setFocusPolicy(Qt::ClickFocus);
  c.Adiciona("", dbgSocios, true);
  c.Fim();

  TPagina f(pcCadastro, "tsFiscal", "Fiscal/Contábil");
  f.Titulo("Outros Dados");
  cbRegimeFederal = new QComboBox;
  cbRegimeFederal->setObjectName("cbRegimeFederal");
  cbRegimeFederal->addItems({"Simples Nacional", "Regime Normal"});
  f.Adiciona("Regime Federal:", cbRegimeFederal);
  f.Adiciona("Alíquota Simples:", valor("dbedAliquotaSimples", "ALIQUOTASIMPLES"));
  f.Adiciona("I.E Substituto:", digitos("dbedIEST", "IEST", 14));
  f.Adiciona("CNAE:", texto("dbedCNAE", "CNAE", 120));
  f.Adiciona("Suframa:", texto("dbedSuframa", "SUFRAMA", 120));
  f.Adiciona("Inscrição Municipal:", texto("dbedInscricaoMunicipal", "INSCRICAOMUNICIPAL", 120));
  f.Titulo(" Empresa ");
  f.Adiciona("Código Comercial:", texto("dbedCodigoAtividade", "CODIGOATIVIDADE", 100));
  f.Adiciona("Nat. Juridica:", texto("dbedNaturezaJuridica", "CODIGONATUREZAJURIDICA", 100));
  f.Adiciona("Registro na Junta:", texto("dbedRegistroJunta", "REGISTROJUNTA", 160));
  dblcPlano = new QComboBox;
  dblcPlano->setObjectName("dblcPlano");
  dblcPlano->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  dblcPlano->setMinimumContentsLength(26);
  f.Adiciona("Plano de Conta RFB:", dblcPlano);
  dblcTipoEmpresa = new QComboBox;
  dblcTipoEmpresa->setObjectName("dblcTipoEmpresa");
  dblcTipoEmpresa->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  dblcTipoEmpresa->setMinimumContentsLength(26);
  f.Titulo("Social");
  f.Adiciona("Tipo Empresa:", dblcTipoEmpresa);
  f.Adiciona("Código FPAS:", texto("dbedFPAS", "ES_FPAS", 80));
  f.Adiciona("Código Terceiros:", texto("dbedCodigoTerceiro", "ES_CODIGOTERCEIRO", 80));
  f.Adiciona("Alíquota Terceiros:", valor("dbedAliquotaTerceiro", "ES_ALIQUOTATERCEIRO"));
  f.Adiciona("", marca("cbRegimeEletronico", "ES_REGIMEELETRONICO", "Optou pelo registro eletrônico de empregados"));
  f.Adiciona("", marca("cbSituacaoPJ", "ES_SITUACAOPJ", "CNPJ OK"));
  f.Adiciona("", marca("cbSituacaoPF", "ES_SITUACAOPF", "CPF OK"));
  f.Adiciona("", marca("cbDesoneracao", "ES_DESONERACAO", "Desoneração em Folha"));
  f.Titulo("Enquadramento");
  f.Adiciona("", marca("cbIndustria", "INDUSTRIA", "Industria"));
  auto* cbApuracao = new QComboBox;
  cbApuracao->setObjectName("cbApuracaoIR");
  for (const std::string& a : ListaApuracaoIR()) cbApuracao->addItem(Q(a));
  f.Adiciona("Apuração IR:", cbApuracao);
  auto* cbCredito = new QComboBox;
  cbCredito->setObjectName("cbCreditoICMS");
  cbCredito->addItems({"Simples", "Normal"});
  f.Adiciona("Enquadramento ICMS:", cbCredito);
  f.Titulo("IS / IBS / CBS");
  f.Adiciona("Alíquota IBS UF:", valor("dbedPIBSUF", "FISCAL_PIBSUF"));
  f.Adiciona("Alíquota IBS Mun:", valor("dbedPIBSMun", "FISCAL_PIBSMUN"));
  f.Adiciona("Alíquota CBS:", valor("dbedPCBS", "FISCAL_PCBS"));
  auto* vigencia = new ui::TDBDateEdit(nullptr, "dbedVigencia");
  vigencia->SetDataSource(&dsCad);
  vigencia->SetDataField("FISCAL_VIGENCIA");
  f.Adiciona("Vigência:", vigencia);
  f.Fim();

  TPagina k(pcCadastro, "tsContador", "Contador");
  k.Adiciona("Nome:", texto("dbedContNome", "CONT_NOME", 300));
  k.Adiciona("CRC:", texto("dbedContCRC", "CONT_CRC", 160));
  k.Adiciona("CPF:", digitos("dbedContCPF", "CONT_CPF", 11));
  k.Adiciona("CNPJ:", digitos("dbedContCNPJ", "CONT_CNPJ", 14));
  k.Adiciona("Endereço:", texto("dbedContEndereco", "CONT_ENDERECO", 300));
  k.Adiciona("Numero:", texto("dbedContNumero", "CONT_NUMERO", 60));
  k.Adiciona("Complemento:", texto("dbedContComplemento", "CONT_COMPLEMENTO", 240));
  k.Adiciona("Bairro:", texto("dbedContBairro", "CONT_BAIRRO", 240));
  k.Adiciona("Cód. IBGE Cidade:", digitos("dbedContIBGE", "CONT_IBGE", 7));
  k.Adiciona("Fone:", digitos("dbedContFone", "CONT_FONE", 16));
  k.Adiciona("Fax:", digitos("dbedContFax", "CONT_FAX", 16));
  k.Adiciona("Email:", texto("dbedContEmail", "CONT_EMAIL", 300, false), true);
  k.Fim();

  TPagina t(pcCadastro, "tsTransporte", "Transp. / Export.");
  t.Adiciona("RNTRC:", texto("dbedRNTRC", "CTE_RNTRC", 120));
  t.Adiciona("NRE:", texto("dbedNRE", "NRE", 160));
  t.Fim();

  TPagina m(pcCadastro, "tsEmail", "Email NF-e/CT-e");
  auto* host = texto("dbedEmailHost", "EMAIL_HOST", 260, false);
  auto* porta = digitos("dbedEmailPorta", "EMAIL_PORTA", 5);
  auto* remetente = texto("dbedEmailEmail", "EMAIL_EMAIL", 260, false);
  auto* login = texto("dbedEmailLogin", "EMAIL_LOGIN", 200, false);
  edSenhaEmail = senha("edSenhaEmail");
  auto* ssl = marca("cbUsaSSL", "EMAIL_USASSL", "Utiliza SSL");
  auto* tls = marca("cbUsaTLS", "EMAIL_USATSL", "Utiliza TLS");
  m.Adiciona("Servidor SMTP:", host);
  m.Adiciona("Porta SSL:", porta);
  m.Adiciona("Email:", remetente);
  m.Adiciona("Usuário:", login);
  m.Adiciona("Senha:", edSenhaEmail);
  m.Adiciona("", ssl);
  m.Adiciona("", tls);
  cbServidorMorvanex = new QCheckBox("Servidor Morvanex");
  cbServidorMorvanex->setObjectName("cbServidorMorvanex");
  m.Adiciona("", cbServidorMorvanex);
  m.Adiciona("Assunto:", texto("dbedEmailAssunto", "EMAIL_ASSUNTO", 400, false), true);
  auto* mensagem = new ui::TDBMemo(nullptr, "dbmEmailMensagem");
  mensagem->SetDataSource(&dsCad);
  mensagem->SetDataField("EMAIL_MENSAGEM");
  mensagem->setMinimumSize(600, 120);
  m.Adiciona("Mensagem:", mensagem, true);
  m.Fim();
  m_email = {host, porta, remetente, login, edSenhaEmail, ssl, tls};

  TPagina l(pcCadastro, "tsLogo", "Logo");
  imLogo = new QLabel;
  imLogo->setObjectName("imLogo");
  imLogo->setFixedSize(320, 200);
  imLogo->setFrameShape(QFrame::Box);
  imLogo->setAlignment(Qt::AlignCenter);
  l.Adiciona("", imLogo, true);
  auto* btnProcurar = new ui::TBitBtn(nullptr, "btnProcurar", "P&rocurar");
  l.Adiciona("", btnProcurar);
  l.Fim();

  TPagina d(pcCadastro, "tsFarmacia", "Farmácia");
  d.Adiciona("Responsável:", texto("dbedDrugResponsavel", "DRUG_RESPONSAVEL", 260));
  d.Adiciona("CPF Responsável:", digitos("dbedDrugCPFResponsavel", "DRUG_CPFRESPONSAVELEMPRESA", 11));
  d.Adiciona("Email Responsável:", texto("dbedDrugEmailResponsavel", "DRUG_EMAILRESPONSAVELEMPRESA", 260, false), true);
  d.Adiciona("Responsável Técnico:", texto("dbedDrugTecnico", "DRUG_RESPONSAVELTECNICO", 260));
  d.Adiciona("CPF Técnico:", digitos("dbedDrugCPFTecnico", "DRUG_CPFRESPONSAVELTECNICO", 11));
  d.Adiciona("Email Técnico:", texto("dbedDrugEmailTecnico", "DRUG_EMAILRESPONSAVELTECNICO", 260, false));
  d.Adiciona("CRF:", texto("dbedDrugCRF", "DRUG_CRF", 120));
  d.Adiciona("Email Transmissão:", texto("dbedDrugEmailTransmissao", "DRUG_EMAILTRANSMISSAO", 260, false));
  edSenhaTransmissao = senha("edSenhaTransmissao");
  d.Adiciona("Senha Transmissão:", edSenhaTransmissao);
  edSenhaInventario = senha("edSenhaInventario");
  d.Adiciona("Senha Inventário:", edSenhaInventario);
  d.Adiciona("Nº de Autorização:", texto("dbedDrugAutorizacao", "DRUG_NUMEROAUTORIZACAO", 160));
  d.Fim();

  // Choices written into the row as they change.
  connect(cbApuracao, &QComboBox::currentTextChanged, this, Guarda([this](const QString& s) {
    if (m_emp.cdsCad.Active() && m_emp.EmEdicao() && !s.isEmpty()) m_emp.cdsCad.FieldByName("TIPOAPURACAOLUCRO").AsString(s.toStdString());
  }));
  connect(cbCredito, &QComboBox::currentIndexChanged, this, Guarda([this](int i) {
    if (m_emp.cdsCad.Active() && m_emp.EmEdicao() && i >= 0) m_emp.cdsCad.FieldByName("CREDITOICMS").AsString(i == 0 ? "S" : "N");
  }));
  auto buscaCidade = [this] {
    int codigo = 0;
    std::string nome;
    if (EscolheCidade && EscolheCidade(codigo, nome)) m_emp.EscolheCidade(codigo, nome);
    edCidade->setText(Q(m_emp.edCidade));
    edCidade->setFocus();
  };
  connect(btnCidade, &QPushButton::clicked, this, Guarda(buscaCidade));
  OnKey(Qt::Key_F2, [this, buscaCidade] {
    if (edCidade->hasFocus()) buscaCidade();
  });
  connect(btnPessoa, &QPushButton::clicked, this, Guarda([this] {
    int codigo = 0;
    std::string nome;
    if (!EscolhePessoa || !EscolhePessoa(codigo, nome)) return;
    edCodPessoa->setText(QString::number(codigo));
    edPessoa->setText(Q(nome));
  }));
  connect(btnAddSocio, &QPushButton::clicked, this, Guarda([this] {
    LeCampos();
    m_emp.AdicionaSocio();
    MostraCampos();
  }));
  connect(btnDelSocio, &QPushButton::clicked, this, Guarda([this] { m_emp.RemoveSocio(); }));
  connect(cbServidorMorvanex, &QCheckBox::clicked, this, Guarda([this](bool marcado) {
    LeCampos();
    m_emp.ServidorFabricante(marcado);
    MostraEmail();
  }));
  connect(btnProcurar, &QPushButton::clicked, this, Guarda([this] {
    const std::string arquivo = EscolheArquivoLogo ? EscolheArquivoLogo() : std::string();
    if (!arquivo.empty() && m_emp.EscolheLogo(arquivo)) MostraLogo();
  }));
  EscolheArquivoLogo = [this] {
    return QFileDialog::getOpenFileName(this, "Logo", {}, "Imagens (*.png)").toStdString();
  };
  EscolheCidade = [this, tela](int& codigo, std::string& nome) {
    TBuscasTela bt;
    bt.dm = tela.dm;
    bt.Mensagem = tela.Mensagem;
    bt.Contexto = tela.Contexto;
    bool escolheu = false;
    MostraBuscas(this, bt, TTipoBusca::tCidades, TTipoRetorno::trEmpresa, [&](const TSelecaoBusca& s) {
      const auto c = s.Linha.find("CODIGO");
      const auto n = s.Linha.find("CIDADE");
      if (c == s.Linha.end() || c->second.IsNull()) return;
      codigo = c->second.AsInteger();
      nome = n == s.Linha.end() || n->second.IsNull() ? std::string() : n->second.AsString();
      escolheu = true;
    });
    return escolheu;
  };
}

TfrmEmpresa::~TfrmEmpresa() = default;

void TfrmEmpresa::MostraEmail()
{
  const bool ligado = m_emp.cdsCad.Active() && m_emp.cdsCad.FieldByName("EMAIL_SERVIDORMORVANEX").AsInteger() == 1;
  cbServidorMorvanex->setChecked(ligado);
  for (QWidget* w : m_email) w->setEnabled(m_emp.EmailHabilitado);
  edSenhaEmail->setText(Q(m_emp.edSenhaEmail));
}

void TfrmEmpresa::MostraLogo()
{
  QPixmap p;
  if (m_emp.cdsCad.Active() && !m_emp.cdsCad.FieldByName("LOGO").IsNull()) {
    const std::string bytes = m_emp.cdsCad.FieldByName("LOGO").AsString();
    p.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
  }
  imLogo->setPixmap(p.isNull() ? QPixmap() : p.scaled(imLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmEmpresa::MostraCampos()
{
  const QSignalBlocker b1(cbRegimeFederal);
  cbRegimeFederal->setCurrentIndex(m_emp.cbRegimeFederal);
  auto preenche = [](QComboBox* cb, db::ClientDataSet& lista, const Variant& atual) {
    const QSignalBlocker b(cb);
    cb->clear();
    cb->addItem("", QVariant());
    if (lista.Active())
      for (lista.First(); !lista.Eof(); lista.Next())
        cb->addItem(Q(lista.FieldByName("DESCRICAO").AsString()), Q(lista.FieldByName("CODIGO").AsString()));
    cb->setCurrentIndex(atual.IsNull() ? 0 : std::max(0, cb->findData(Q(atual.AsString()))));
  };
  preenche(dblcPlano, m_emp.cdsPlano, m_emp.Plano);
  preenche(dblcTipoEmpresa, m_emp.cdsTipoEmpresa, m_emp.TipoEmpresaES);
  if (m_emp.cdsCad.Active()) {
    auto* ap = Find<QComboBox>("cbApuracaoIR");
    const QSignalBlocker b2(ap);
    ap->setCurrentIndex(ap->findText(Q(m_emp.cdsCad.FieldByName("TIPOAPURACAOLUCRO").AsString())));
    auto* cr = Find<QComboBox>("cbCreditoICMS");
    const QSignalBlocker b3(cr);
    cr->setCurrentIndex(m_emp.cdsCad.FieldByName("CREDITOICMS").AsString().rfind("S", 0) == 0 ? 0 : 1);
  }
  edCidade->setText(Q(m_emp.edCidade));
  edSenhaTransmissao->setText(Q(m_emp.edSenhaTransmissao));
  edSenhaInventario->setText(Q(m_emp.edSenhaInventario));
  edCodPessoa->setText(Q(m_emp.edCodPessoa));
  edPessoa->setText(Q(m_emp.edPessoa));
  edCota->setText(Q(m_emp.edCota));
  edPercentual->setText(Q(m_emp.edPercentual));
  cbResponsavel->setChecked(m_emp.cbResponsavel);
  MostraEmail();
  MostraLogo();
}

void TfrmEmpresa::LeCampos()
{
  m_emp.cbRegimeFederal = cbRegimeFederal->currentIndex();
  const QVariant plano = dblcPlano->currentData();
  m_emp.Plano = plano.isValid() ? Variant(plano.toString().toStdString()) : Variant();
  const QVariant tipo = dblcTipoEmpresa->currentData();
  m_emp.TipoEmpresaES = tipo.isValid() ? Variant(tipo.toString().toInt()) : Variant();
  m_emp.edSenhaEmail = edSenhaEmail->text().toStdString();
  m_emp.edSenhaTransmissao = edSenhaTransmissao->text().toStdString();
  m_emp.edSenhaInventario = edSenhaInventario->text().toStdString();
  m_emp.edCodPessoa = edCodPessoa->text().toStdString();
  m_emp.edPessoa = edPessoa->text().toStdString();
  m_emp.edCota = edCota->text().toStdString();
  m_emp.edPercentual = edPercentual->text().toStdString();
  m_emp.cbResponsavel = cbResponsavel->isChecked();
}

QWidget* TfrmEmpresa::PrimeiroCampo() const
{
  return dbedRazao;
}

int MostraEmpresa(QWidget* owner, const TCadastroTela& tela, std::function<bool(int& codigo, std::string& nome)> escolhePessoa)
{
  auto* form = new TfrmEmpresa(owner, tela);
  form->EscolhePessoa = std::move(escolhePessoa);
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
