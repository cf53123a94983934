// The program as a shop gets it from a fresh clone: the local homologation authority started by the
// run command's routine before the first start, the demonstration base made by that start, the
// administrator's log-in, and the counter worked by keys alone as a cashier does. What comes out is
// checked with the outside tools a person would use: the authorised document's XML against the
// published schema and its signature, and the QR code of its DANFC-e.

#include "sales/counter/uFechaPDV.h"
#include "sales/counter/uPDV.h"

#include "sales/counter/tests/uPDVProgramaTestSupport.h"

#include "app/tests/uSefazLocalTestSupport.h"

#include "platform/report/ReportPreview.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>

namespace {

using pdv_programa_test::Mostradas;
using pdv_programa_test::TProgramaDemo;
using quelvar::testing::Quote;
using quelvar::testing::Run;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TScriptedMessages;
namespace fs = std::filesystem;

using sefaz_local_test::SefazLocal;

// The local authority of the program's folder, started before the first start as tools/run.sh
// starts it, and stopped at the end.
struct TAutoridade {
  std::string pasta;
  std::string saida;
  int status = -1;
  void Inicia(const std::string& exeDir) {
    // The program's report templates beside it, as the build leaves them beside the executable.
    fs::copy(QUELVAR_APP_TEMPLATES_DIR, exeDir + "/relatorios", fs::copy_options::recursive);
    pasta = exeDir + "/HomologacaoLocal";
    saida = SefazLocal("start", pasta, &status);
  }
  // Stops it by its folder, or by its pid when the program's folder is already gone (the demo's
  // folder is removed before this is destroyed), so that no authority outlives the test.
  void Para() const {
    if (pasta.empty()) return;
    SefazLocal("stop", pasta);
    int pid = 0;
    std::istringstream(saida) >> pid;
    if (pid <= 0) return;
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
    std::string linha;
    std::getline(cmdline, linha);
    if (linha.find("quelvar-sefaz") == std::string::npos) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 60 && fs::exists("/proc/" + std::to_string(pid)); ++i) QTest::qWait(50);
  }
  ~TAutoridade() { Para(); }
};

// The files under `pasta` whose names end in `fim`.
std::vector<std::string> Arquivos(const std::string& pasta, const std::string& fim) {
  std::vector<std::string> r;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(pasta, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string nome = it->path().string();
    if (it->is_regular_file() && nome.size() >= fim.size() && nome.compare(nome.size() - fim.size(), fim.size(), fim) == 0)
      r.push_back(nome);
  }
  return r;
}

// Checks the authorised document of access key `chave` the program left in its folder `exeDir`: the
// procNFe with cStat 100 valid against the program's schema folder and signed, and the PDF whose QR
// code zbarimg reads.
void ConfereDocumentoAutorizado(const std::string& exeDir, const std::string& chave, const std::string& schemas,
                                const std::string& esquema) {
  std::string proc;
  for (const std::string& x : Arquivos(exeDir, ".xml")) {
    const std::string texto = ReadFileBytes(x);
    if (texto.find("<nfeProc") != std::string::npos && texto.find(chave) != std::string::npos) proc = x;
  }
  ASSERT_FALSE(proc.empty()) << "no procNFe of " << chave << " under " << exeDir;
  const std::string texto = ReadFileBytes(proc);
  EXPECT_NE(texto.find("<cStat>100</cStat>"), std::string::npos) << proc;
  int status = -1;
  const std::string xsd = schemas + "/" + esquema;
  std::string saida = Run("xmllint --noout --schema " + Quote(xsd) + " " + Quote(proc) + " 2>&1", &status);
  EXPECT_EQ(status, 0) << saida;
  const std::string raiz = exeDir + "/HomologacaoLocal/ca.crt";
  saida = Run("xmlsec1 --verify --id-attr:Id infNFe --trusted-pem " + Quote(raiz) + " " + Quote(proc) + " 2>&1", &status);
  EXPECT_EQ(status, 0) << saida;

  std::string pdf;
  for (const std::string& p : Arquivos(exeDir + "/NFe/PDF", ".pdf"))
    if (p.find(chave) != std::string::npos) pdf = p;
  ASSERT_FALSE(pdf.empty()) << "no PDF of " << chave << " in " << exeDir << "/NFe/PDF\n" << Run("find " + Quote(exeDir) + " -name '*.pdf'");
  const std::string qr = quelvar::testing::DecodePdfSymbols(pdf);
  EXPECT_NE(qr.find("QR-Code:"), std::string::npos) << qr;
  EXPECT_NE(qr.find(chave), std::string::npos) << qr;
}

TEST(Aceitacao, ThreeItemsScannedAndPaidInCashGetTheNFCeAuthorised) {
  TAutoridade autoridade;
  TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  TScriptedMessages& seam = demo.seam;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(seam);
  QAction* pdv = demo.programa->Menu()->Item("A3PDVNovoBETA1");
  ASSERT_NE(pdv, nullptr);
  const std::string pasta = "app/Aceitacao/Dinheiro";

  // A print preview that comes up is closed as the cashier closes it.
  QTimer previa;
  QObject::connect(&previa, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = dynamic_cast<report::TfrmReportPreview*>(w); p && p->isVisible()) p->Close();
  });
  previa.start(50);
  bool andou = false;
  std::string resumo;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmPDV || !frmPDV->isVisible() || andou) return;
    andou = true;
    vigia.stop();
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
    probes.Row = [] { return frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString(); };
    TKeyboardWalk walk(*frmPDV, probes, pasta, 1024, 764);
    // The three barcodes as the scanner sends them; the first item asks about the instalment price.
    seam.AnswerNo();
    EXPECT_TRUE(walk.Run({
        {.Do = "7896000090010<Enter>7896000090027<Enter>7896000090034<Enter>", .Focus = "edCodProduto",
         .Message = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas?", .Png = "01-itens.png",
         .Burst = true},
    }));
    // The payment dialog: the cash tendered, then F12 confirms it.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(frmFechaPDV, nullptr);
      TKeyboardWalk dialogo(*frmFechaPDV, probes, pasta + "-pagamento", 1000, 700);
      dialogo.Run({{.Do = "100", .Focus = "edValorOP", .Png = "02-pagamento.png"}, {.Do = "<F12>"}});
    });
    EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Png = "03-gravada.png"}}));
    resumo = frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString();
    seam.AnswerYes();
    EXPECT_TRUE(walk.Run({{.Do = "<Esc>", .Message = "CONF Deseja realmente fechar o PDV?"}}));
  });
  vigia.start(20);
  pdv->trigger();
  vigia.stop();
  previa.stop();
  ASSERT_TRUE(andou) << "the counter did not come up";

  // The three items in the order scanned, the change of 100,00 shown.
  EXPECT_EQ(demo.Scalar("SELECT LIST(P.CODIGOBARRAS, ',') FROM (SELECT PR.CODIGOBARRAS FROM NF_PRODUTOS NP JOIN PRODUTOS PR "
                        "ON PR.CODIGO = NP.CODIGOPRODUTO ORDER BY NP.CODIGO) P"),
            "7896000090010,7896000090027,7896000090034")
      << Mostradas(seam);
  EXPECT_NE(resumo.find("ULT. TROCO: R$"), std::string::npos) << resumo;
  EXPECT_EQ(demo.Scalar("SELECT MODELO || ' ' || STATUS FROM NF"), "65 100");
  // At the counter nothing was said but the question of the first item and the close's.
  const std::string mostradas = Mostradas(seam);
  const std::string noBalcao = "Existe preço a prazo, deseja utilizar a prazo para todas as vendas?\n"
                               "Deseja realmente fechar o PDV?\n";
  EXPECT_EQ(mostradas.substr(mostradas.size() - std::min(mostradas.size(), noBalcao.size())), noBalcao) << mostradas;
  const std::string chave = demo.Scalar("SELECT CHAVENFE FROM NF");
  EXPECT_EQ(chave.size(), 44u) << chave;
  EXPECT_EQ(demo.Scalar("SELECT CHAR_LENGTH(PROTOCOLO) FROM NF"), "15");
  if (chave.size() == 44u) {
    const std::string schemas =
        ResolvePath(demo.Scalar("SELECT PATH_SCHEMAS FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = 1"));
    ConfereDocumentoAutorizado(demo.exe.Dir(), chave, schemas, "procNFe_v4.00.xsd");
  }
}

}  // namespace
