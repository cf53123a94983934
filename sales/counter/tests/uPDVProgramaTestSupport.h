#pragma once
// The program put together on the demo base of its first start, the administrator logged in by the
// log-in window: what the counter's and the acceptance walks start from.

#include "app/uPrograma.h"

#include "sales/counter/uPDV.h"
#include "sales/counter/uProdutoNaoEncontrado.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uMorvConfig.h"

#include "menu/uMainMenuLogic.h"

#include "platform/db/Connection.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdv_programa_test {

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedMessages;

// What the messages said, one a line, with their details.
inline std::string Mostradas(const TScriptedMessages& seam) {
  std::string r;
  for (const auto& m : seam.Shown()) r += m.Text + (m.Details.empty() ? "" : " | " + m.Details) + "\n";
  return r;
}

// The scripted answers, given on screen when Modal is set: each question comes up as a modal window
// with its "Sim" and "Não" buttons ("Não" has the focus and answers Enter), the program's event loop
// runs while it is up as it runs under a dialog (timers fire, keys queued meanwhile are delivered to
// what has the focus, a key on a button presses it), `AoMostrar` runs once it is on screen (the
// scanner going on), and the cashier gives the scripted answer a moment later. When it closes no
// window is left active, as an X server without a window manager leaves it. A key that pressed one
// of its buttons answers instead of the script (the scripted answer is used up all the same), and is
// counted in RespondidasPorTecla.
class TPerguntasNaTela : public TScriptedMessages {
public:
  bool Modal = false;
  std::function<void()> AoMostrar;
  int RespondidasPorTecla = 0;

  bool Confirm(const ui::TQuestion& question) override {
    const bool roteiro = TScriptedMessages::Confirm(question);
    if (!Modal) return roteiro;
    QDialog janela(QApplication::activeWindow());
    janela.setObjectName("frmPergunta");
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLabel(QString::fromStdString(question.Text), &janela));
    auto* sim = new QPushButton("Sim", &janela);
    auto* nao = new QPushButton("Não", &janela);
    sim->setObjectName("btSim");
    nao->setObjectName("btNao");
    layout->addWidget(sim);
    layout->addWidget(nao);
    nao->setDefault(true);
    std::optional<bool> porTecla;
    QObject::connect(sim, &QPushButton::clicked, &janela, [&] { porTecla = true, janela.accept(); });
    QObject::connect(nao, &QPushButton::clicked, &janela, [&] { porTecla = false, janela.accept(); });
    QTimer::singleShot(0, &janela, [&] {
      nao->setFocus();
      if (AoMostrar) AoMostrar();
      QTimer::singleShot(60, &janela, [&] { janela.accept(); });
    });
    janela.exec();
    if (!porTecla) return roteiro;
    ++RespondidasPorTecla;
    return *porTecla;
  }
};

// The program's first start on the demo base with the administrator logged in (his new password
// "segredo") and the main menu up; `ini` is added to morvconfig.ini before the start.
struct TProgramaDemo {
  // `antes` runs first, given the program's folder (the local authority is started there before the
  // first start, as the run command does); `base` runs on the new base before the log-in.
  explicit TProgramaDemo(const std::string& ini = {}, const std::function<void(const std::string&)>& antes = {},
                         const std::function<void(db::Connection&)>& base = {}) {
    quelvar::testing::EnsureApplication();
    if (antes) antes(exe.Dir());
    {
      TPrimeiroInicio inicio = PreparaPrimeiroInicio(plain);
      EXPECT_TRUE(inicio.BancoCriado);
      AtualizaBancoPerfil(0, plain);
      if (!ini.empty()) exe.WriteIni(exe.ReadIni() + ini);
      TMemIniFile arquivo(inicio.IniPath);
      TPerfilConfig p = LePerfil(arquivo, 0, plain);
      parametros = ParametrosConexao(p.PATH, p.USERBD, p.PASSBD);
      db::Connection c(parametros);
      c.Connect();
      LiberaMenuAdministrador(c);
      if (base) base(c);
    }
    TProgramaSetup setup;
    setup.Mensagem = &mensagem;
    setup.Secret = &plain;
    programa = std::make_unique<TPrograma>(std::move(setup));
    programa->Inicia();
    programa->Login().OnEntrou = [&](TfrmLogin&) { abertura = programa->Entra(); };
    TFormDriver login(programa->Login(), 500, 300);
    login.Retype("edLogin", "ADMIN");
    login.Retype("edPassword", "segredo");
    seam.AnswerText("segredo").AnswerText("11.222.333/0001-81").AnswerYes();
    login.Click("imLogin");
  }
  // Runs `sql` on the demo base, committed.
  void Sql(const std::string& sql) const {
    db::Connection c(parametros);
    c.Connect();
    Exec(c, sql);
  }
  // The first column of the first row of `sql` on the demo base, as text.
  std::string Scalar(const std::string& sql) const {
    db::Connection c(parametros);
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
  }

  TTempExeDir exe;
  TPlainConfigSecret plain;
  db::TConnectionParams parametros;
  TPerguntasNaTela seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  std::unique_ptr<TPrograma> programa;
  std::optional<TAberturaUsuario> abertura;
};

// Triggers the menu's `item` and, once a modal screen other than the main window is up, runs
// `enquanto` on it and closes it if it is still open. The screen's object name, or "" when none came.
inline std::string AbreModal(TPrograma& programa, QAction& item, const std::function<void(QWidget&)>& enquanto) {
  std::string tela;
  QTimer espera;
  QObject::connect(&espera, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == &programa.Master() || !w->isVisible()) return;
    espera.stop();
    tela = w->objectName().toStdString();
    enquanto(*w);
    if (w->isVisible()) w->close();
  });
  espera.start(20);
  item.trigger();
  espera.stop();
  return tela;
}

// What a walk left at the counter: the product codes of its items in order, the sale's total, and
// how many product-not-found windows came up.
struct TBalcao {
  std::string Itens, Total;
  int NaoEncontrados = 0;
};

// Opens the counter of `demo` from the menu, runs `passos` on its walk (pictures under `pasta`; the
// walk of a window over the counter takes the same probes, so that each message is read once; the
// steps' Row is the status line, or what `linha` reads), reads what the sale holds and closes the
// counter, the sale given up with the administrator. The cashier reads each window of an unknown
// code (the first one's picture is kept) and answers it with the key of `respostas` in turn, Enter
// when they are used up.
inline TBalcao NoBalcao(TProgramaDemo& demo, const std::string& pasta,
                        const std::function<void(quelvar::testing::TKeyboardWalk&, const quelvar::testing::TWalkProbes&)>& passos,
                        const std::function<std::string()>& linha = {}, const std::vector<Qt::Key>& respostas = {}) {
  using quelvar::testing::TKeyboardWalk;
  TBalcao b;
  QAction* pdv = demo.programa->Menu()->Item("A3PDVNovoBETA1");
  if (!pdv) {
    ADD_FAILURE() << "no counter in the menu";
    return b;
  }
  QTimer naoEncontrado;
  QObject::connect(&naoEncontrado, &QTimer::timeout, [&] {
    if (!frmProdutoNaoEncontrado || !frmProdutoNaoEncontrado->isVisible() || !frmProdutoNaoEncontrado->isActiveWindow())
      return;
    const size_t n = static_cast<size_t>(b.NaoEncontrados++);
    if (n == 0)
      frmProdutoNaoEncontrado->grab().save(QString::fromStdString(std::string(QUELVAR_TEST_OUTPUT) + "/" + pasta +
                                                                  "/nao-encontrado.png"));
    QWidget* f = frmProdutoNaoEncontrado->focusWidget();
    QTest::keyClick(f ? f : frmProdutoNaoEncontrado, n < respostas.size() ? respostas[n] : Qt::Key_Return);
  });
  naoEncontrado.start(30);
  bool andou = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmPDV || !frmPDV->isVisible() || andou) return;
    andou = true;
    vigia.stop();
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(demo.seam);
    probes.Row = [] { return frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString(); };
    if (linha) probes.Row = linha;
    TKeyboardWalk walk(*frmPDV, probes, pasta, 1024, 764);
    passos(walk, probes);
    db::ClientDataSet& itens = frmPDV->Logic().cdsProdutosNF;
    for (int r = 1; itens.Active() && r <= itens.RecordCount(); ++r)
      b.Itens += (b.Itens.empty() ? "" : ",") + itens.ValueAt(r, "CODIGOPRODUTO").AsString();
    b.Total = frmPDV->findChild<QLineEdit*>("edValorTotal")->text().toStdString();
    demo.seam.Modal = false;
    demo.seam.DropAnswers();
    demo.seam.AnswerYes();
    if (!b.Itens.empty()) demo.seam.AnswerText("ADMIN").AnswerText("segredo");
    walk.Run({{.Do = "<Esc>",
               .Message = b.Itens.empty() ? "CONF Deseja realmente fechar o PDV?"
                                          : "CONF Deseja realmente fechar o PDV? | PEDE Digite a senha com permissão: "
                                            "(usuário) | PEDE Digite a senha com permissão: (senha)"}});
  });
  vigia.start(20);
  pdv->trigger();
  vigia.stop();
  naoEncontrado.stop();
  EXPECT_TRUE(andou) << "the counter did not come up";
  return b;
}

// The release asked of a supervisor for `texto`: his log-in name, then his password.
inline std::string Pede(const std::string& texto) { return "PEDE " + texto + " (usuário) | PEDE " + texto + " (senha)"; }

// What the release of a discount of 10,00 on 9002 and 9003 of the demo base (16,48; each product lets
// 10% go) shows: the product-by-product question, the release of each product, and that of the
// operations.
inline const std::string kPerguntaLibera =
    "CONF Você tem produtos com desconto acima do permitido, deseja liberar produto a produto?";
inline const std::string kLiberaFeijao = Pede("Desconto acima do permitido no cadastro\nPRODUTO: 9002 - FEIJAO CARIOCA 1KG\n"
                                              "Desconto permitido: 0,85 Desconto no rateio: 5,15");
inline const std::string kLiberaOleo = Pede("Desconto acima do permitido no cadastro\nPRODUTO: 9003 - OLEO DE SOJA 900ML\n"
                                            "Desconto permitido: 0,80 Desconto no rateio: 4,85");
inline const std::string kLiberaOperacoes =
    Pede("Desconto maior que o permitido para as operações!\nDesconto maior que o permitido para as operações!");

}  // namespace pdv_programa_test
