#include "registers/uCadChavePix.h"

#include "platform/ui/DBControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

std::vector<ui::TGridColumn> ColunasChavePix()
{
  return {{"ID", "CÓDIGO", 70}, {"CHAVEPIX", "CHAVE PIX", 280}, {"BANCONOME", "BANCO", 200},
          {"NOMERECEBEDOR", "RECEBEDOR", 240}};
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TfrmCadChavePix::TfrmCadChavePix(QWidget* owner, const TCadastroTela& tela, TREVuCEP* cep,
                                 crypto::TSecretStore& segredos)
    : TfrmCadastro(owner, "frmCadChavePix", "Cadastro de Chaves PIX",
                   std::make_unique<TfrmCadChavePixLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                          tela.Contexto.Empresa, cep, segredos),
                   tela, ColunasChavePix()),
      m_chaves(static_cast<TfrmCadChavePixLogic&>(Logic()))
{
  auto edit = [this](const char* nome, const char* campo, bool maiusculas) {
    auto* e = new ui::TDBEdit(tsBasicos, nome);
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    if (maiusculas) e->SetCharCase(ui::TEditCharCase::ecUpperCase);
    return e;
  };
  auto linha = [this](const char* nome, bool segredo) {
    auto* e = new QLineEdit(tsBasicos);
    e->setObjectName(nome);
    if (segredo) e->setEchoMode(QLineEdit::Password);
    return e;
  };
  cbPSP = new QComboBox(tsBasicos);
  cbPSP->setObjectName("cbPSP");
  for (const std::string& p : ListaPSPPix()) cbPSP->addItem(Q(p));
  AdicionaCampo("PSP:", cbPSP);
  dbeChavePix = edit("dbeChavePix", "CHAVEPIX", false);
  AdicionaCampo("Chave PIX:", dbeChavePix);
  lbTipoChave = new QLabel(tsBasicos);
  lbTipoChave->setObjectName("lbTipoChave");
  flBasicos->addRow("Tipo da chave:", lbTipoChave);
  cbBanco = new QComboBox(tsBasicos);
  cbBanco->setObjectName("cbBanco");
  AdicionaCampo("Conta bancária:", cbBanco);
  dbeNomeRecebedor = edit("dbeNomeRecebedor", "NOMERECEBEDOR", true);
  AdicionaCampo("Nome do recebedor:", dbeNomeRecebedor);
  dbeCEPRecebedor = edit("dbeCEPRecebedor", "CEPRECEBEDOR", false);
  dbeCEPRecebedor->SetEditMask("00000-000;1;_");
  AdicionaCampo("CEP:", dbeCEPRecebedor);
  auto* btnCEP = new ui::TBitBtn(tsBasicos, "btnCEP", "Buscar C&EP [F9]");
  flBasicos->addRow(QString(), btnCEP);
  dbeCidadeRecebedor = edit("dbeCidadeRecebedor", "CIDADERECEBEDOR", true);
  AdicionaCampo("Cidade:", dbeCidadeRecebedor);
  dbeUFRecebedor = edit("dbeUFRecebedor", "UFRECEBEDOR", true);
  AdicionaCampo("UF:", dbeUFRecebedor);
  dbeDuracaoPix = edit("dbeDuracaoPix", "DURACAOPIX", false);
  dbeDuracaoPix->SetDigitos(3);
  AdicionaCampo("Duração do QR Code (min):", dbeDuracaoPix);
  edClientID = linha("edClientID", false);
  flBasicos->addRow("Client ID:", edClientID);
  edClientSecret = linha("edClientSecret", true);
  flBasicos->addRow("Client Secret:", edClientSecret);
  edArqChavePrivada = linha("edArqChavePrivada", false);
  flBasicos->addRow("Arquivo da chave privada:", edArqChavePrivada);
  edArqCertificado = linha("edArqCertificado", false);
  flBasicos->addRow("Arquivo do certificado:", edArqCertificado);
  edAccessToken = linha("edAccessToken", true);
  flBasicos->addRow("Access Token:", edAccessToken);

  connect(cbPSP, &QComboBox::currentIndexChanged, this, Guarda([this](int i) {
            if (!m_chaves.cdsCad.Active()) return;
            m_chaves.cbPSPChange(i);
            MostraCredenciais();
          }));
  connect(cbBanco, &QComboBox::currentIndexChanged, this, Guarda([this](int i) {
            if (m_chaves.cdsCad.Active()) m_chaves.cbBancoChange(i);
          }));
  connect(dbeChavePix, &QLineEdit::textChanged, this, Guarda([this](const QString& t) {
            const int tipo = m_chaves.dbeChavePixChange(t.toStdString());
            lbTipoChave->setText(t.trimmed().isEmpty() ? QString() : Q(ListaTiposChavePix()[static_cast<size_t>(tipo)]));
          }));
  connect(btnCEP, &QPushButton::clicked, this, Guarda([this] { m_chaves.btnCEPClick(); }));
}

void TfrmCadChavePix::MostraCredenciais()
{
  const bool cert = m_chaves.PedeCertificado();
  const bool token = m_chaves.PedeToken();
  for (QWidget* w : {static_cast<QWidget*>(edClientID), static_cast<QWidget*>(edClientSecret),
                     static_cast<QWidget*>(edArqChavePrivada), static_cast<QWidget*>(edArqCertificado)}) {
    w->setVisible(cert);
    if (auto* rotulo = flBasicos->labelForField(w)) rotulo->setVisible(cert);
  }
  edAccessToken->setVisible(token);
  if (auto* rotulo = flBasicos->labelForField(edAccessToken)) rotulo->setVisible(token);
}

void TfrmCadChavePix::MostraCampos()
{
  const QSignalBlocker b1(cbPSP);
  const QSignalBlocker b2(cbBanco);
  const auto& tipo = m_chaves.cdsCad.FieldByName("TIPOPSP");
  cbPSP->setCurrentIndex(tipo.IsNull() ? 0 : tipo.AsInteger());
  cbBanco->clear();
  for (const std::string& b : m_chaves.cbBanco) cbBanco->addItem(Q(b));
  cbBanco->setCurrentIndex(m_chaves.cbBancoIndex());
  const auto& k = m_chaves.cdsCad.FieldByName("TIPOCHAVE");
  lbTipoChave->setText(dbeChavePix->text().trimmed().isEmpty() || k.IsNull()
                           ? QString()
                           : Q(ListaTiposChavePix()[static_cast<size_t>(std::clamp(k.AsInteger(), 0, 5))]));
  edClientID->setText(Q(m_chaves.Credenciais.ClientID));
  edClientSecret->setText(Q(m_chaves.Credenciais.ClientSecret));
  edArqChavePrivada->setText(Q(m_chaves.Credenciais.ArqChavePrivada));
  edArqCertificado->setText(Q(m_chaves.Credenciais.ArqCertificado));
  edAccessToken->setText(Q(m_chaves.Credenciais.AccessToken));
  MostraCredenciais();
}

void TfrmCadChavePix::LeCampos()
{
  m_chaves.cbPSPChange(cbPSP->currentIndex());
  m_chaves.cbBancoChange(cbBanco->currentIndex());
  m_chaves.Credenciais = {edClientID->text().toStdString(), edClientSecret->text().toStdString(),
                          edArqChavePrivada->text().toStdString(), edArqCertificado->text().toStdString(),
                          edAccessToken->text().toStdString()};
}

QWidget* TfrmCadChavePix::PrimeiroCampo() const { return cbPSP; }

QWidget* TfrmCadChavePix::ControleDoCampo(const std::string& campo) const
{
  if (campo == "TIPOPSP") return cbPSP;
  return TfrmCadastro::ControleDoCampo(campo);
}
