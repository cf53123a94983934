#pragma once
// The program put together on the demo base of its first start, the administrator logged in by the
// log-in window: what the counter's and the acceptance walks start from.

#include "app/uPrograma.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uMorvConfig.h"

#include "menu/uMainMenuLogic.h"

#include "platform/db/Connection.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

}  // namespace pdv_programa_test
