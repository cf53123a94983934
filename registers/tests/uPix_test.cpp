// The stand-alone PIX charge on screen, tried as a cashier would: no amount, an amount that is not
// one, no PIX account yet, then a payer picked through the people register's picker mode and a
// charge of 12,50 that the provider marks paid while its QR screen waits; the charge is stored paid
// with its origin and payer, and the screen is left empty for the next one. With several accounts
// the key is picked in the search form, one put aside included, and the charge is made on it.

#include "registers/uPix.h"

#include "core/tests/uPixTestSupport.h"
#include "core/payments/uQRCODE.h"

#include "registers/people/uPessoasRetorno.h"
#include "registers/search/uBuscas.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using pix_test::PixFixture;
using quelvar::testing::TKeyboardWalk;

namespace {

const std::string kPasta = "registers/Pix/walk";

class PixScreen : public ::testing::Test, public PixFixture {
public:
  PixScreen()
  {
    quelvar::testing::EnsureApplication();
    PixPagadorCodigo.clear();
    PixPagadorNome.clear();
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ) VALUES (70, 'JOAO DA SILVA', '529.982.247-25')");
  }
  ~PixScreen() override
  {
    PixPagadorCodigo.clear();
    PixPagadorNome.clear();
  }
  // The person the picker stands on, as the people register hands it to its picker modes.
  TSelecaoPessoa Escolhida(int codigo)
  {
    db::Query q(dm->FDConnection1, &dm->FDTransaction1);
    q.SQL("SELECT * FROM PESSOAS WHERE CODIGO = :C");
    q.ParamByName("C").AsInteger(codigo);
    db::ClientDataSet pessoa;
    pessoa.Open(q);
    return SelecaoPessoa(TRetornoPessoa::trcPix, TTipoBuscaPessoa::tbpNenhum, pessoa);
  }
  std::string Cobrancas()
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT STATUS || '|' || ORIGEM || '|' || IDPESSOA || '|' || NOMEPESSOA || '|' || VALOR AS L FROM PIX");
    std::string r;
    for (q.Open(); !q.Eof(); q.Next()) r += (r.empty() ? "" : ",") + q.FieldByName("L").AsString();
    return r;
  }
};

} // namespace

TEST_F(PixScreen, ChargesThePickedPayerAndStoresThePaidCharge)
{
  int escolhas = 0;
  std::string pagadorNaEscolha;
  std::unique_ptr<TfrmPix> form;
  auto escolhePagador = [&] {
    ++escolhas;
    const TSelecaoPessoa s = Escolhida(70);
    EXPECT_EQ(s.Formulario, "frmPix");
    form->Logic().RecebePagador(s.Escritas);
  };
  // The real QR screen, quick to look the charge up; the payer pays once it is on screen.
  std::string qrMostrado;
  auto mostraQR = [&](TDadosPIX& d) {
    TfrmQRCODE qr(*dm, *psp, d, "AVULSO", 0);
    qr.SetIntervalo(50);
    QTimer::singleShot(150, &qr, [&] {
      qrMostrado = qr.objectName().toStdString();
      std::filesystem::create_directories(std::string(QUELVAR_TEST_OUTPUT) + "/" + kPasta);
      qr.grab().save(QString::fromStdString(std::string(QUELVAR_TEST_OUTPUT) + "/" + kPasta + "/03-qrcode.png"));
      fake.Pagar(d.TXID);
    });
    return qr.ShowModal();
  };
  form = std::make_unique<TfrmPix>(*dm, *psp, dados, escolhePagador, mostraQR);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
  probes.Row = [this] { return Cobrancas(); };
  TKeyboardWalk walk(*form, probes, kPasta);
  auto pagador = [&] { return form->Find<QLineEdit>("edPessoa")->text().toStdString(); };
  walk.Run({
      {.Do = "", .Focus = "edValor", .Message = "", .Row = "", .Png = "01-aberto.png"},
      {.Do = "<F2>", .Focus = "edValor", .Message = "INF Informe o valor do PIX!", .Row = ""},
      {.Do = "12,5x<F2>", .Focus = "edValor", .Message = "INF O valor \"12,5x\" não é válido!", .Row = ""},
      {.Do = "<Ctrl+A>0<F2>", .Focus = "edValor", .Message = "INF Informe o valor do PIX!", .Row = ""},
      {.Do = "<Ctrl+A>12,50<F2>", .Focus = "edValor",
       .Message = "INF Nenhuma conta PIX ativa cadastrada para a empresa!", .Row = ""},
  });
  EXPECT_EQ(pagador(), "CLIENTE DIVERSO");

  ContaMercadoPago();
  walk.Run({
      {.Do = "<Enter>", .Focus = "edDescricao"},
      {.Do = "conserto<F3>", .Message = "", .Png = "02-pagador.png"},
  });
  EXPECT_EQ(escolhas, 1);
  EXPECT_EQ(pagador(), "JOAO DA SILVA");
  EXPECT_EQ(PixPagadorCodigo, "70");
  walk.Run({
      {.Do = "<F2>", .Focus = "edValor", .Message = "INF PIX recebido com sucesso!",
       .Row = "P|AVULSO|70|JOAO DA SILVA|12.50", .Png = "04-recebido.png"},
  });
  EXPECT_EQ(qrMostrado, "frmQRCODE");
  std::string cobranca;
  for (const auto& x : fake.Recebidas())
    if (x.Method != "GET" && x.Path.find("/cob") != std::string::npos) cobranca = x.Body;
  EXPECT_NE(cobranca.find("52998224725"), std::string::npos) << "the picked payer's document goes with the charge: " << cobranca;
  EXPECT_EQ(form->Find<QLineEdit>("edValor")->text().toStdString(), "") << "ready for the next charge";
  EXPECT_EQ(pagador(), "CLIENTE DIVERSO") << "the payer is not carried to the next charge";
}

TEST_F(PixScreen, WithSeveralAccountsTheKeyIsPickedAmongAllTheCompanysKeysAndTheChargeIsMadeOnIt)
{
  Conta(0, "loja@mercadinho.com.br", 1);
  Conta(0, "11222333000181", 3);
  Conta(0, "+5511999990000", 4, 0);
  Conta(0, "outra@empresa.com.br", 1, 1, 2);
  TBuscasTela buscas;
  buscas.dm = dm.get();
  buscas.Mensagem = &dm->Mensagem();
  buscas.Contexto.Empresa = 1;
  std::unique_ptr<TfrmPix> form;
  // As the program opens it: the search for the stand-alone charge, its choice shown on the form.
  auto escolheConta = [&](TDadosPIX& d) {
    return EscolheChavePixBusca(form.get(), buscas, TTipoRetorno::trPix, d,
                                [&](const TSelecaoBusca& s) { form->MostraChavePix(s.Escritas); });
  };
  std::string listadas, payload;
  QTimer espera;
  QObject::connect(&espera, &QTimer::timeout, [&] {
    QWidget* busca = QApplication::activeModalWidget();
    if (!busca || !busca->isVisible() || busca->objectName() != "frmBuscas" || !listadas.empty()) return;
    auto* grade = busca->findChild<QAbstractItemView*>("dbgConsulta");
    for (int r = 0; r < grade->model()->rowCount(); ++r)
      listadas += (listadas.empty() ? "" : ",") + grade->model()->index(r, 0).data().toString().toStdString();
    // The key put aside, the third row.
    busca->activateWindow();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
      QTest::keyClick(busca->focusWidget() ? busca->focusWidget() : busca, k);
  });
  espera.start(20);
  auto mostraQR = [&](TDadosPIX& d) {
    payload = d.QRCODETXT;
    return 2;
  };
  form = std::make_unique<TfrmPix>(*dm, *psp, dados, std::function<void()>(), mostraQR, escolheConta);
  TKeyboardWalk walk(*form, quelvar::testing::ScriptedProbes(seam), kPasta + "-chaves");
  walk.Run({{.Do = "10<F2>", .Focus = "edValor", .Message = "", .Png = "05-chave-escolhida.png"}});
  EXPECT_EQ(listadas, "loja@mercadinho.com.br,11222333000181,+5511999990000") << "the other company's key is not offered";
  EXPECT_EQ(form->Find<QLineEdit>("edChavePix")->text().toStdString(), "+5511999990000");
  EXPECT_EQ(form->Find<QLabel>("lbBanco")->text().toStdString(), "BANCO : MERCADO PAGO");
  EXPECT_EQ(form->Find<QLabel>("lbNomeRazao")->text().toStdString(), "RAZAO SOCIAL : MERCADINHO BOM PRECO LTDA");
  EXPECT_EQ(form->Find<QLabel>("lbCPFCNPJ")->text().toStdString(), "CNPJ : 11.222.333/0001-81");
  EXPECT_NE(payload.find("+5511999990000"), std::string::npos) << payload;
  EXPECT_TRUE(dados.QRCODE_ESTATICO);
}
