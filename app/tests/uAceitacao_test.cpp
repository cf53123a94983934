// The program as a shop gets it from a fresh clone: the local homologation authority started by the
// run command's routine before the first start, the demonstration base made by that start, the
// administrator's log-in, and the counter and the invoice form opened from the menu and worked by
// keys alone, as a cashier and an invoicing user do: sales paid in cash, by debit card and by PIX,
// an invoice in three instalments, the same with the authority stopped and later back, a
// certificate that cannot sign, what a new user meets at the counter (unknown codes, an invalid CPF,
// a discount released by the supervisor) and a new product typed in the register and invoiced. What comes out is checked with the outside tools a person would
// use: every XML left against the published schema and its signature, the QR code of the DANFC-e
// and the barcode of the DANFE. The pictures of each step, the documents and their PDFs are kept
// under build/test-output/app/Aceitacao/.

#include "fiscal/edocs/uComunicador.h"

#include "sales/counter/uFechaPDV.h"
#include "sales/counter/uPDV.h"

#include "sales/counter/tests/uPDVProgramaTestSupport.h"

#include "app/tests/uSefazLocalTestSupport.h"

#include "platform/crypto/CertificateMaker.h"
#include "platform/report/ReportPreview.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>

namespace {

using pdv_programa_test::AbreModal;
using pdv_programa_test::kLiberaFeijao;
using pdv_programa_test::kLiberaOperacoes;
using pdv_programa_test::kPerguntaLibera;
using pdv_programa_test::Mostradas;
using pdv_programa_test::NoBalcao;
using pdv_programa_test::Pede;
using pdv_programa_test::TBalcao;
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
  // Starts it again in its folder, on a new port, as the next run command does.
  void Reinicia() { saida = SefazLocal("start", pasta, &status); }
  // Stops it by its folder, or by its pid when the program's folder is already gone (the demo's
  // folder is removed before this is destroyed), so that no authority outlives the test.
  void Para() const {
    if (pasta.empty()) return;
    SefazLocal("stop", pasta);
    const int pid = sefaz_local_test::PidPorta(saida).first;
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
// procNFe with cStat 100 valid against the program's schema folder and signed, and the PDF whose
// symbol `simbolo` (the DANFC-e's "QR-Code", the DANFE's "CODE-128") zbarimg reads with the key.
// Returns the procNFe's text.
std::string ConfereDocumentoAutorizado(const std::string& exeDir, const std::string& chave, const std::string& schemas,
                                       const std::string& esquema, const std::string& simbolo = "QR-Code") {
  std::string proc;
  for (const std::string& x : Arquivos(exeDir, ".xml")) {
    const std::string texto = ReadFileBytes(x);
    if (texto.find("<nfeProc") != std::string::npos && texto.find(chave) != std::string::npos) proc = x;
  }
  EXPECT_FALSE(proc.empty()) << "no procNFe of " << chave << " under " << exeDir;
  if (proc.empty()) return {};
  const std::string texto = ReadFileBytes(proc);
  EXPECT_NE(texto.find("<cStat>100</cStat>"), std::string::npos) << proc;
  // Issued in the normal form, as the demonstration's settings ask, not in a contingency.
  EXPECT_NE(texto.find("<tpEmis>1</tpEmis>"), std::string::npos) << proc;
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
  EXPECT_FALSE(pdf.empty()) << "no PDF of " << chave << " in " << exeDir << "/NFe/PDF\n" << Run("find " + Quote(exeDir) + " -name '*.pdf'");
  if (pdf.empty()) return texto;
  // The document and its print kept where a person looks at what the test made.
  const std::string guarda = std::string(QUELVAR_TEST_OUTPUT) + "/app/Aceitacao/Documentos";
  fs::create_directories(guarda);
  fs::copy_file(proc, guarda + "/" + chave + "-procNFe.xml", fs::copy_options::overwrite_existing);
  fs::copy_file(pdf, guarda + "/" + chave + ".pdf", fs::copy_options::overwrite_existing);
  Run("pdftoppm -png -r 60 -f 1 -l 1 " + Quote(pdf) + " " + Quote(guarda + "/" + chave));
  const std::string lidos = quelvar::testing::DecodePdfSymbols(pdf);
  EXPECT_NE(lidos.find(simbolo + ":"), std::string::npos) << lidos;
  EXPECT_NE(lidos.find(chave), std::string::npos) << lidos;
  return texto;
}

// A print preview that comes up while it runs is closed as the cashier closes it.
class TFechaPrevias {
public:
  TFechaPrevias() {
    QObject::connect(&m_timer, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<report::TfrmReportPreview*>(w); p && p->isVisible()) p->Close();
    });
    m_timer.start(50);
  }

private:
  QTimer m_timer;
};

// One sale at the counter, worked by keys from the menu's entry to the close of the counter.
struct TVendaBalcao {
  std::string Pasta;                                // the walk's pictures, under build/test-output/
  std::string Codigos;                              // the barcodes, each with its Enter, as one burst
  std::string Pergunta;                             // what the burst asks ("" nothing)
  std::vector<quelvar::testing::TWalkStep> Pagamento;  // the payment dialog's keys, its F12 last
  // Works a window that comes up over the payment dialog (the PIX QR code); unset: none may.
  std::function<void(QWidget&, TKeyboardWalk&)> Sobre;
  std::string Aviso;  // what the recording tells the cashier ("" nothing)
};

// Opens the counter from the main menu and sells `v` by keys: the codes scanned, the payment
// dialog worked and confirmed, the recorded sale shown, Esc closing the counter. Returns the
// counter's status line after the sale; the question of the first item is answered No.
std::string VendeNoBalcao(TProgramaDemo& demo, const TVendaBalcao& v) {
  TScriptedMessages& seam = demo.seam;
  QAction* pdv = demo.programa->Menu()->Item("A3PDVNovoBETA1");
  EXPECT_NE(pdv, nullptr);
  if (!pdv) return {};
  TFechaPrevias previas;
  bool andou = false;
  std::string resumo;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmPDV || !frmPDV->isVisible() || andou) return;
    andou = true;
    vigia.stop();
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
    probes.Row = [] { return frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString(); };
    TKeyboardWalk walk(*frmPDV, probes, v.Pasta, 1024, 764);
    // The barcodes as the scanner sends them.
    if (!v.Pergunta.empty()) seam.AnswerNo();
    EXPECT_TRUE(walk.Run({
        {.Do = v.Codigos, .Focus = "edCodProduto", .Message = v.Pergunta, .Png = "01-itens.png", .Burst = true},
    }));
    // The payment dialog, and what comes up over it while it confirms.
    QTimer sobre;
    bool sobreAndou = false;
    QObject::connect(&sobre, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !frmFechaPDV || w == frmFechaPDV || w == frmPDV || !w->isVisible() || sobreAndou) return;
      if (dynamic_cast<report::TfrmReportPreview*>(w)) return;
      sobreAndou = true;
      sobre.stop();
      TKeyboardWalk janela(*w, probes, v.Pasta + "-" + w->objectName().toStdString(), w->width(), w->height());
      if (v.Sobre)
        v.Sobre(*w, janela);
      else
        ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
    });
    QTimer::singleShot(0, [&] {
      ASSERT_NE(frmFechaPDV, nullptr);
      TKeyboardWalk dialogo(*frmFechaPDV, probes, v.Pasta + "-pagamento", 1000, 700);
      sobre.start(30);
      dialogo.Run(v.Pagamento);
    });
    EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Message = v.Aviso, .Png = "03-gravada.png"}}));
    sobre.stop();
    EXPECT_EQ(sobreAndou, static_cast<bool>(v.Sobre)) << "the window over the payment dialog";
    resumo = frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString();
    seam.AnswerYes();
    EXPECT_TRUE(walk.Run({{.Do = "<Esc>", .Message = "CONF Deseja realmente fechar o PDV?"}}));
  });
  vigia.start(20);
  pdv->trigger();
  vigia.stop();
  EXPECT_TRUE(andou) << "the counter did not come up";
  return resumo;
}

// Every XML the program left in its folder `exeDir` (its documents, the batches it sent and the
// answers it kept; not the schemas it reads nor the authority's folder) is valid against its
// published schema in `schemas`, and each signed one verifies against the authority's root.
void ConfereXMLDeixados(const std::string& exeDir, const std::string& schemas) {
  static const std::pair<const char*, const char*> kEsquemas[] = {
      {"nfeProc", "procNFe_v4.00.xsd"},       {"NFe", "nfe_v4.00.xsd"},
      {"enviNFe", "enviNFe_v4.00.xsd"},       {"retEnviNFe", "retEnviNFe_v4.00.xsd"},
      {"consSitNFe", "consSitNFe_v4.00.xsd"}, {"retConsSitNFe", "retConsSitNFe_v4.00.xsd"},
      {"retConsReciNFe", "retConsReciNFe_v4.00.xsd"}};
  int conferidos = 0;
  for (const std::string& x : Arquivos(exeDir, ".xml")) {
    if (x.find("/Schemas/") != std::string::npos || x.find("/HomologacaoLocal/") != std::string::npos) continue;
    const std::string texto = ReadFileBytes(x);
    size_t raiz = texto.find('<');
    while (raiz != std::string::npos && (texto.compare(raiz, 2, "<?") == 0 || texto.compare(raiz, 2, "<!") == 0))
      raiz = texto.find('<', raiz + 1);
    ASSERT_NE(raiz, std::string::npos) << x;
    const std::string nome = texto.substr(raiz + 1, texto.find_first_of(" >/", raiz) - raiz - 1);
    const char* xsd = nullptr;
    for (const auto& [elemento, esquema] : kEsquemas)
      if (nome == elemento) xsd = esquema;
    EXPECT_NE(xsd, nullptr) << "an XML of no known kind, " << nome << ": " << x;
    if (!xsd) continue;
    int status = -1;
    std::string saida = Run("xmllint --noout --schema " + Quote(schemas + "/" + xsd) + " " + Quote(x) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << x << "\n" << saida;
    if (texto.find("<Signature") != std::string::npos) {
      saida = Run("xmlsec1 --verify --id-attr:Id infNFe --trusted-pem " + Quote(exeDir + "/HomologacaoLocal/ca.crt") +
                      " " + Quote(x) + " 2>&1",
                  &status);
      EXPECT_EQ(status, 0) << x << "\n" << saida;
    }
    ++conferidos;
  }
  EXPECT_GT(conferidos, 0) << "no XML under " << exeDir;
}

// The same for the demonstration of `demo`, with the schema folder its settings name.
void ConfereXMLDeixados(TProgramaDemo& demo) {
  ConfereXMLDeixados(demo.exe.Dir(),
                     ResolvePath(demo.Scalar("SELECT PATH_SCHEMAS FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = 1")));
}

// The sale's NFC-e authorised: status, key and protocol in NF, and its files checked.
void ConfereNFCeAutorizada(TProgramaDemo& demo, int idnf) {
  const std::string onde = " FROM NF WHERE CODIGO = " + std::to_string(idnf);
  EXPECT_EQ(demo.Scalar("SELECT MODELO || ' ' || STATUS" + onde), "65 100") << Mostradas(demo.seam);
  const std::string chave = demo.Scalar("SELECT CHAVENFE" + onde);
  EXPECT_EQ(chave.size(), 44u) << chave;
  EXPECT_EQ(demo.Scalar("SELECT CHAR_LENGTH(PROTOCOLO)" + onde), "15");
  if (chave.size() != 44u) return;
  const std::string schemas =
      ResolvePath(demo.Scalar("SELECT PATH_SCHEMAS FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = 1"));
  ConfereDocumentoAutorizado(demo.exe.Dir(), chave, schemas, "procNFe_v4.00.xsd");
}

// The invoice's NF-e authorised: status, key and protocol in NF, its files checked, to the customer
// identified by CPF with its three instalments.
void ConfereNFeAutorizada(TProgramaDemo& demo, int idnf) {
  const std::string onde = " FROM NF WHERE CODIGO = " + std::to_string(idnf);
  EXPECT_EQ(demo.Scalar("SELECT MODELO || ' ' || STATUS" + onde), "55 100") << Mostradas(demo.seam);
  const std::string chave = demo.Scalar("SELECT CHAVENFE" + onde);
  EXPECT_EQ(chave.size(), 44u) << chave;
  EXPECT_EQ(demo.Scalar("SELECT CHAR_LENGTH(PROTOCOLO)" + onde), "15");
  if (chave.size() != 44u) return;
  const std::string schemas =
      ResolvePath(demo.Scalar("SELECT PATH_SCHEMAS FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = 1"));
  const std::string proc = ConfereDocumentoAutorizado(demo.exe.Dir(), chave, schemas, "procNFe_v4.00.xsd", "CODE-128");
  EXPECT_NE(proc.find("<CPF>26815173461</CPF>"), std::string::npos) << proc;
  int duplicatas = 0;
  for (size_t p = proc.find("<dup>"); p != std::string::npos; p = proc.find("<dup>", p + 1)) ++duplicatas;
  EXPECT_EQ(duplicatas, 3) << proc;
}

// The protocols of authorisation the local authority's log `registro` shows for key `chave`: one
// for a document authorised once, however often it was consulted.
std::set<std::string> Protocolos(const std::string& registro, const std::string& chave) {
  std::set<std::string> r;
  const std::string ch = "<chNFe>" + chave + "</chNFe>";
  for (size_t p = registro.find(ch); p != std::string::npos; p = registro.find(ch, p + 1)) {
    const size_t fim = registro.find("</infProt>", p), n = registro.find("<nProt>", p);
    if (fim == std::string::npos || n == std::string::npos || n > fim) continue;
    r.insert(registro.substr(n + 7, registro.find("</nProt>", n) - n - 7));
  }
  return r;
}

TEST(Aceitacao, ThreeItemsScannedAndPaidInCashGetTheNFCeAuthorised) {
  TAutoridade autoridade;
  TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  // The first item asks about its instalment price; the cash tendered, then F12 confirms it.
  const std::string resumo =
      VendeNoBalcao(demo, {.Pasta = "app/Aceitacao/Dinheiro",
                           .Codigos = "7896000090010<Enter>7896000090027<Enter>7896000090034<Enter>",
                           .Pergunta = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas?",
                           .Pagamento = {{.Do = "100", .Focus = "edValorOP", .Png = "02-pagamento.png"}, {.Do = "<F12>"}}});

  // The three items in the order scanned, the change of 100,00 shown.
  EXPECT_EQ(demo.Scalar("SELECT LIST(P.CODIGOBARRAS, ',') FROM (SELECT PR.CODIGOBARRAS FROM NF_PRODUTOS NP JOIN PRODUTOS PR "
                        "ON PR.CODIGO = NP.CODIGOPRODUTO ORDER BY NP.CODIGO) P"),
            "7896000090010,7896000090027,7896000090034")
      << Mostradas(demo.seam);
  EXPECT_NE(resumo.find("ULT. TROCO: R$"), std::string::npos) << resumo;
  // At the counter nothing was said but the question of the first item and the close's.
  const std::string mostradas = Mostradas(demo.seam);
  const std::string noBalcao = "Existe preço a prazo, deseja utilizar a prazo para todas as vendas?\n"
                               "Deseja realmente fechar o PDV?\n";
  EXPECT_EQ(mostradas.substr(mostradas.size() - std::min(mostradas.size(), noBalcao.size())), noBalcao) << mostradas;
  EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM NF"), "1");
  ConfereNFCeAutorizada(demo, std::stoi(demo.Scalar("SELECT CODIGO FROM NF")));
  ConfereXMLDeixados(demo);
}

// A sale paid by debit card (the demo's card operation, taken without a TEF) and one paid by PIX on
// the shop's own key (a static QR code the cashier confirms once the payment is seen): each gets its
// NFC-e authorised with its DANFC-e, and the payment is the one chosen.
TEST(Aceitacao, SalesPaidByDebitCardAndByPixGetTheirNFCeAuthorised) {
  TAutoridade autoridade;
  TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);

  // The operations are listed cash, PIX, debit, credit, on account: two down is the debit card, and
  // F12 pays the sale's total with the one chosen.
  VendeNoBalcao(demo, {.Pasta = "app/Aceitacao/Debito",
                       .Codigos = "7896000090041<Enter>7896000090058<Enter>",
                       .Pagamento = {{.Do = "<F1><Down><Down>", .Focus = "dblbOperacoes", .Png = "02-pagamento.png"},
                                     {.Do = "<F12>"}}});
  const std::string debito = demo.Scalar("SELECT MAX(CODIGO) FROM NF");
  ASSERT_FALSE(debito.empty()) << Mostradas(demo.seam);
  EXPECT_EQ(demo.Scalar("SELECT LIST(IDOPERACAO || ':' || VALORTOTAL) FROM NF_OPERACOES WHERE IDNF = " + debito),
            "3:23.690");
  ConfereNFCeAutorizada(demo, std::stoi(debito));

  bool qr = false;
  VendeNoBalcao(demo, {.Pasta = "app/Aceitacao/Pix",
                       .Codigos = "7896000090072<Enter>",
                       .Pagamento = {{.Do = "<F1><Down>", .Focus = "dblbOperacoes", .Png = "02-pagamento.png"},
                                     {.Do = "<F12>"}},
                       .Sobre = [&](QWidget& w, TKeyboardWalk& janela) {
                         qr = w.objectName() == "frmQRCODE";
                         janela.Run({{.Do = "", .Png = "01-qrcode.png"}, {.Do = "<F2>"}});
                       }});
  EXPECT_TRUE(qr);
  const std::string pix = demo.Scalar("SELECT MAX(CODIGO) FROM NF");
  ASSERT_NE(pix, debito) << Mostradas(demo.seam);
  EXPECT_EQ(demo.Scalar("SELECT LIST(IDOPERACAO || ':' || VALORTOTAL) FROM NF_OPERACOES WHERE IDNF = " + pix),
            "2:5.490");
  // The QR code on the screen is the shop's key for the sale's amount, as a phone reads it.
  const std::string lido = quelvar::testing::Run("zbarimg -q --raw " + Quote(std::string(QUELVAR_TEST_OUTPUT) +
                                                         "/app/Aceitacao/Pix-frmQRCODE/01-qrcode.png") + " 2>&1");
  EXPECT_NE(lido.find("pix@demonstracao.quelvar.local"), std::string::npos) << lido;
  EXPECT_NE(lido.find("54045.49"), std::string::npos) << lido;
  ConfereNFCeAutorizada(demo, std::stoi(pix));
  EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM NF"), "2");
  ConfereXMLDeixados(demo);
}


// The lines of an invoice, typed on the walk of the invoice form from the code box on (the probes
// are the walk's, for a window the lines open over the form).
using TLinhasNota = std::function<void(TKeyboardWalk&, const quelvar::testing::TWalkProbes&)>;

// Two items typed by code: code, quantity and price, Enter on the price adding the line.
void DuasLinhas(TKeyboardWalk& walk, const quelvar::testing::TWalkProbes&) {
  walk.Run({
      {.Do = "9001<Enter>", .Answer = "Não", .Focus = "dbedQntProduto",
       .Message = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas"},
      {.Do = "2<Enter>", .Focus = "dbedUndProduto"},
      {.Do = "<Enter>", .Focus = "dbedCodigoProduto", .Png = "03-item.png"},
      {.Do = "9010<Enter>1<Enter><Enter>", .Focus = "dbedCodigoProduto", .Png = "04-itens.png"},
  });
}

// Opens the invoice form from the menu and records, by keys, an invoice to the demonstration's
// customer identified by CPF: the items `linhas` types (by default two typed by code), paid on
// account in the plan of three instalments, recorded with F12, which says `gravada` ("OK Documento
// inserido com sucesso!" and what became of its NF-e). Returns the code of the document recorded
// ("" none).
std::string EmiteNotaFiscal(TProgramaDemo& demo, const std::string& pasta, const std::string& gravada,
                            const TLinhasNota& linhas = DuasLinhas) {
  QAction* item = demo.programa->Menu()->Item("EmissoNFe1");
  EXPECT_NE(item, nullptr);
  if (!item) return {};
  TFechaPrevias previas;
  const std::string tela = AbreModal(*demo.programa, *item, [&](QWidget& w) {
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(demo.seam);
    TKeyboardWalk walk(w, probes, pasta);
    walk.Run({
        {.Do = "", .Focus = "dbedPessoa", .Page = "pnprodutos", .Png = "01-nota.png"},
        // The demonstration's customer identified by CPF in place of DIVERSOS.
        {.Do = "<Backspace>4<Tab>", .Focus = "dblcCFOP", .Png = "02-cliente.png"},
        {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
    });
    linhas(walk, probes);
    walk.Run({
        // The payments page: on account, the last operation, takes the whole total; its plan of
        // three instalments comes up with their due dates.
        {.Do = "<F4>", .Focus = "dblbOperacoes", .Page = "pnOperacoes"},
        {.Do = "<End><Enter>", .Focus = "edValorOP", .Png = "05-prazo.png"},
        {.Do = "<Enter>", .Focus = "cbParcelas", .Page = "dbgFaturas", .Png = "06-parcelas.png"},
        {.Do = "<Enter>", .Focus = "dbgFaturas"},
        {.Do = "<F12>", .Message = gravada, .Png = "07-gravada.png"},
    });
    // Should the recording have failed, the form closes without keeping what was typed.
    if (w.isVisible()) demo.seam.AnswerYes();
  });
  EXPECT_EQ(tela, "frmNF");
  return demo.Scalar("SELECT MAX(CODIGO) FROM NF WHERE MODELO = '55'");
}

// An invoice of the invoice form, opened from the menu as the user does, in three instalments: its
// NF-e is authorised with its DANFE, and its instalments are stored.
TEST(Aceitacao, AnInvoiceInThreeInstalmentsGetsItsNFeAuthorised) {
  TAutoridade autoridade;
  TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  const std::string id = EmiteNotaFiscal(demo, "app/Aceitacao/NotaFiscal", "OK Documento inserido com sucesso!");
  ASSERT_FALSE(id.empty()) << Mostradas(demo.seam);
  // 66,70 in three: 22,23, 22,23 and 22,24.
  EXPECT_EQ(demo.Scalar("SELECT LIST(PARCELA || ':' || VALOR, ' ') FROM (SELECT PARCELA, VALOR FROM NF_FATURA WHERE IDNF = " +
                        id + " ORDER BY PARCELA)"),
            "1:22.230 2:22.230 3:22.240");
  ConfereNFeAutorizada(demo, std::stoi(id));
  ConfereXMLDeixados(demo);
}

// The program as a shop meets an authority out of service: with the local authority stopped after
// the log-in, a counter sale and an invoice are recorded once each and the cashier and the user are
// told, in their words, that the document still has to be sent (the demonstration's settings issue
// in the normal form, without offline contingency); both wait in the document communicator's queue.
// With the authority up again on its next port, the queue's send (what quelvar --comunicador runs;
// here over the program's own routines, since two programs cannot open one embedded base) finds
// it there and gets each authorised once.
TEST(Aceitacao, WithTheAuthorityStoppedTheDocumentsWaitAndALaterSendAuthorisesThemOnce) {
  TAutoridade autoridade;
  TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  autoridade.Para();

  VendeNoBalcao(demo, {.Pasta = "app/Aceitacao/ForaDoAr",
                       .Codigos = "7896000090096<Enter>",
                       .Pagamento = {{.Do = "20", .Focus = "edValorOP"}, {.Do = "<F12>"}},
                       .Aviso = "ERR A SEFAZ não respondeu (fora do ar, sem conexão ou tempo esgotado): a NFC-e nº 1 "
                                "não foi autorizada e ainda precisa ser enviada."});
  const std::string venda = demo.Scalar("SELECT MAX(CODIGO) FROM NF WHERE MODELO = '65'");
  ASSERT_FALSE(venda.empty()) << Mostradas(demo.seam);
  const std::string nota =
      EmiteNotaFiscal(demo, "app/Aceitacao/ForaDoAr-NotaFiscal",
                      "OK Documento inserido com sucesso! | ERR A SEFAZ não respondeu (fora do ar, sem conexão ou tempo "
                      "esgotado): a NF-e nº 1 não foi autorizada e ainda precisa ser enviada.\nO documento está "
                      "gravado como não enviado. O envio ficou na fila do comunicador de documentos, que o transmite "
                      "quando a SEFAZ voltar a responder.");
  ASSERT_FALSE(nota.empty()) << Mostradas(demo.seam);
  // Each is recorded once, marked not sent, and waits in the queue.
  EXPECT_EQ(demo.Scalar("SELECT LIST(MODELO || ' ' || STATUS || ' ' || EMISSAO, ', ') FROM (SELECT MODELO, STATUS, "
                        "EMISSAO FROM NF ORDER BY CODIGO)"),
            "65 999 0, 55 999 0");
  EXPECT_EQ(demo.Scalar("SELECT LIST(IDNFE || ':' || COALESCE(ESTADO, 0), ' ') FROM (SELECT IDNFE, ESTADO FROM "
                        "NFE_INSTRUCAO WHERE INSTRUCAO = 1 ORDER BY IDNFE)"),
            venda + ":0 " + nota + ":0");
  const std::string mostradas = Mostradas(demo.seam);
  EXPECT_NE(mostradas.find("O documento está gravado como não enviado. O envio ficou na fila do comunicador"),
            std::string::npos)
      << mostradas;

  // The authority started again on its next port; the program finds it there, and the
  // communicator's queue sends what waits, once.
  autoridade.Reinicia();
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  TComunicador comunicador(demo.programa->Documentos());
  EXPECT_EQ(comunicador.ProcessaFila(), 2);
  EXPECT_EQ(comunicador.ProcessaFila(), 0) << "nothing is sent twice";
  EXPECT_EQ(demo.Scalar("SELECT LIST(STATUS, ' ') FROM (SELECT STATUS FROM NF ORDER BY CODIGO)"), "100 100")
      << demo.Scalar("SELECT LIST(STATUS || ' ' || COALESCE(XEVENTOMANIFESTO, ''), ' | ') FROM NF");
  EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM NFE_INSTRUCAO WHERE COALESCE(ESTADO, 0) <> 2"), "0");
  EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM NF"), "2");
  ConfereNFCeAutorizada(demo, std::stoi(venda));
  ConfereNFeAutorizada(demo, std::stoi(nota));
  // The authority authorised each key once, with the protocol the document keeps.
  const std::string registro = ReadFileBytes(autoridade.pasta + "/sefaz.log");
  for (const std::string& id : {venda, nota}) {
    const std::string chave = demo.Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = " + id);
    EXPECT_EQ(Protocolos(registro, chave), std::set<std::string>{demo.Scalar("SELECT PROTOCOLO FROM NF WHERE CODIGO = " + id)})
        << chave;
  }
  ConfereXMLDeixados(demo);
}

// A certificate the program cannot sign with, met at the counter of the real program: the cashier
// is told in Portuguese that the NFC-e was not issued and why (the file missing, the password
// wrong, the validity over), and the sale is recorded once, its document still to be issued.
TEST(Aceitacao, ACertificateThatCannotSignIsNamedToTheCashierAndTheSaleIsRecordedOnce) {
  const std::string pfx = "/Config/certificado-demonstracao.pfx";
  const struct {
    const char* nome;
    std::function<void(TProgramaDemo&)> preparo;
    const char* causa;  // the message's cause, after "A NFC-e nº 1 não foi emitida: " (<pasta> the
                        // program's folder; ending in a blank, the date of the validity's end follows)
  } casos[] = {
      {"no certificate file", [&](TProgramaDemo& d) { fs::remove(d.exe.Dir() + pfx); },
       "o arquivo do certificado digital não foi encontrado (<pasta>/Config/certificado-demonstracao.pfx)"},
      {"a wrong password",
       [](TProgramaDemo& d) { d.Sql("UPDATE CONFIG_EMISSORELETRONICO SET CERTIFICADO_SENHA = 'senha-errada'"); },
       "a senha do certificado digital está incorreta (confira a senha nas configurações do emissor)"},
      {"an expired certificate",
       [&](TProgramaDemo& d) {
         const crypto::TIssuedCertificate ca =
             crypto::LoadOrMakeCa(d.exe.Dir() + "/HomologacaoLocal", crypto::kLocalHomologationCaName);
         crypto::TCompanyA1 empresa;
         empresa.RazaoSocial = "EMPRESA DEMONSTRACAO LTDA";
         empresa.CNPJ = "11222333000181";
         empresa.FromDays = -60;
         empresa.ToDays = -2;
         // The settings of the demonstration keep the password in the clear in this test.
         const std::string senha = d.Scalar("SELECT CERTIFICADO_SENHA FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = 1");
         WriteFileBytes(d.exe.Dir() + pfx, crypto::MakePfx(crypto::MakeCompanyA1(ca, empresa), senha, ca.CertPem));
       },
       "o certificado digital venceu em "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TAutoridade autoridade;
    TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
    ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
    ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
    c.preparo(demo);
    std::string causa = c.causa;
    if (const size_t p = causa.find("<pasta>"); p != std::string::npos) causa.replace(p, 7, demo.exe.Dir());
    if (causa.back() == ' ')
      causa += FormatDateTime("dd/mm/yyyy", IncDay(Date(), -2), TFormatSettings::PtBR()) + " (instale um certificado válido)";
    VendeNoBalcao(demo, {.Pasta = std::string("app/Aceitacao/Certificado-") + c.nome,
                         .Codigos = "7896000090102<Enter>",
                         .Pagamento = {{.Do = "20", .Focus = "edValorOP"}, {.Do = "<F12>"}},
                         .Aviso = "ERR A NFC-e nº 1 não foi emitida: " + causa + "."});
    EXPECT_EQ(demo.Scalar("SELECT COUNT(*) || ' ' || MIN(MODELO) || ' ' || COALESCE(NULLIF(MIN(STATUS), ''), '-') FROM NF"),
              "1 65 -");
    EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM NF_PRODUTOS"), "1");
    const std::string mostradas = Mostradas(demo.seam);
    EXPECT_NE(mostradas.find("O documento está gravado; a NFC-e nº 1 ainda precisa ser emitida e enviada."),
              std::string::npos)
        << mostradas;
  }
}

// What a new user meets at the counter, by keys alone: two unknown codes, each told in a window that
// can be read (its picture is kept) and answered, the first by Enter and the second by Esc, with the
// focus back in the code box for the next code; an invalid CPF at F5 that says "CPF/CNPJ inválido!"
// and nothing more; and a discount of 10,00 above what the products let go, given at the payment
// dialog, released once for the sale by the supervisor and never asked again by the closing. The
// sale gets its NFC-e authorised with the discount.
TEST(Aceitacao, AtTheCounterUnknownCodesAnInvalidCPFAndADiscountAreAnsweredByKeys) {
  TAutoridade autoridade;
  TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  TFechaPrevias previas;
  const std::string pasta = "app/Aceitacao/Balcao";
  const TBalcao b = NoBalcao(
      demo, pasta,
      [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes& probes) {
        EXPECT_TRUE(walk.Run({
            {.Do = "7896000099999<Enter>", .Focus = "edCodProduto", .Message = "", .Png = "01-desconhecido.png"},
            {.Do = "7896000099998<Enter>", .Focus = "edCodProduto", .Message = ""},
            {.Do = "7896000090027<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X FEIJAO CARIOCA 1KG"},
            {.Do = "<F5>", .Answer = "123.456.789-00", .Focus = "edCodProduto",
             .Message = "PEDE Informe o Documento (CPF/CNPJ) | INF CPF/CNPJ inválido!", .Png = "02-cpf-invalido.png"},
            {.Do = "7896000090034<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X OLEO DE SOJA 900ML"},
        }));
        // The payment: the discount as a value (F3), released (F4), 10,00 typed over what the box
        // shows; 20,00 in cash; F12. The release is asked once, for the sale.
        QTimer::singleShot(0, [&] {
          ASSERT_NE(frmFechaPDV, nullptr);
          TKeyboardWalk dialogo(*frmFechaPDV, probes, pasta + "-pagamento", 1000, 700);
          dialogo.Run({{.Do = "<F3><F4>", .Answer = "ADMIN|segredo", .Focus = "edDesconto",
                        .Message = Pede("Digite a senha para liberar o desconto")},
                       {.Do = "10<Enter>", .Focus = "edValorOP", .Png = "03-desconto.png"},
                       {.Do = "20<F12>", .Answer = "Não|ADMIN|segredo|ADMIN|segredo",
                        .Message = kPerguntaLibera + " | " + kLiberaFeijao + " | " + kLiberaOperacoes}});
        });
        EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Message = "", .Png = "04-gravada.png"}}));
      },
      {}, {Qt::Key_Return, Qt::Key_Escape});
  EXPECT_EQ(b.NaoEncontrados, 2);
  EXPECT_EQ(demo.Scalar("SELECT VALORTOTAL || ' ' || VALORDESCONTO FROM NF"), "6.480 10.000") << Mostradas(demo.seam);
  EXPECT_EQ(demo.Scalar("SELECT LIST(CODIGOPRODUTO) FROM (SELECT CODIGOPRODUTO FROM NF_PRODUTOS ORDER BY CODIGO)"),
            "9002,9003");
  ConfereNFCeAutorizada(demo, std::stoi(demo.Scalar("SELECT CODIGO FROM NF")));
}

// A new product typed in the register opened from the menu, as a new user types it: the shop's unit
// and tax rule proposed, its brand, group and sub-group typed, its cost "15,50" typed over the box's
// "0,00" and stored as 15,50; found by its name in the register and then in the invoice's picker
// (F3 in the code box), and invoiced with two demonstration products: the three lines in the order
// typed, each with its unit, and the NF-e authorised.
TEST(Aceitacao, ANewProductIsStoredFoundByNameAndInvoicedInTheOrderTyped) {
  TAutoridade autoridade;
  TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); });
  ASSERT_EQ(autoridade.status, 0) << autoridade.saida;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  // The first log-in kept the demonstration company's name and e-mail with the CNPJ given.
  EXPECT_EQ(demo.Scalar("SELECT RAZAOSOCIAL || ' ' || EMAIL || ' ' || CNPJ FROM EMPRESA WHERE CODIGO = 1"),
            "EMPRESA DEMONSTRAÇÃO LTDA demo@quelvar.local 11222333000181");
  QAction* cadastro = demo.programa->Menu()->Item("AProdutos1");
  ASSERT_NE(cadastro, nullptr);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(demo.seam);
  probes.Row = [&] {
    return demo.Scalar("SELECT CODIGO || '|' || DESCRICAO || '|' || MARCA || '|' || GRUPO || '|' || SUBGRUPO || '|' || "
                       "UNSAIDA || '|' || TRIBUTACAO || '|' || CUSTOREPOSICAO || '|' || PRECO FROM PRODUTOS "
                       "WHERE CODIGO > 9010");
  };
  std::string custo, achados;
  const std::string tela = AbreModal(*demo.programa, *cadastro, [&](QWidget& w) {
    TKeyboardWalk walk(w, probes, "app/Aceitacao/Produto");
    walk.Run({
        {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Row = "", .Png = "01-lista.png"},
        {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
        {.Do = "achocolatado 400g<Enter><Enter><Enter>", .Focus = "dbedUnSaida"},
        // The exit, entry and taxed units proposed are the shop's.
        {.Do = "<Enter><Enter><Enter>", .Focus = "dbedFator"},
        {.Do = "<F6>", .Focus = "edCadMarca", .Page = "tsGerencial"},
        {.Do = "2<Enter>1<Enter>2<Enter>", .Png = "02-agrupadores.png"},
        // The tax rule proposed is the Simples rule of the demonstration's products; the NCM follows.
        {.Do = "<F5>", .Focus = "dbedTributacao", .Page = "tsTributacao"},
        {.Do = "<Tab>19053100<Enter>", .Focus = "cbTipoProduto"},
        {.Do = "<F4>", .Focus = "dbedCustoReposicao", .Page = "tsPrecos"},
        {.Do = "15,50", .Focus = "dbedCustoReposicao", .Png = "03-custo.png"},
    });
    custo = w.findChild<QLineEdit*>("dbedCustoReposicao")->text().toStdString();
    walk.Run({
        {.Do = "<Enter><Enter><Enter><Enter><Enter>", .Focus = "dbedMargem1"},
        {.Do = "50<Enter>", .Focus = "dbedValor"},
        {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF PRODUTO: 9011 inserido com sucesso!",
         .Row = "9011|ACHOCOLATADO 400G|2|1|2|UN|9001|15.5000|23.2500", .Png = "04-gravado.png"},
        // The new product's name stands chosen in the search: the next search is typed over it.
        {.Do = "achoc<Enter>", .Focus = "dbgConsulta", .Png = "05-achado.png"},
    });
    auto* lista = w.findChild<QAbstractItemView*>("dbgConsulta");
    for (int r = 0; lista && r < lista->model()->rowCount(); ++r)
      achados += (achados.empty() ? "" : ",") + lista->model()->index(r, 0).data().toString().toStdString();
    walk.Run({{.Do = "<Esc>"}});
  });
  EXPECT_EQ(tela, "frmProdutos");
  EXPECT_EQ(custo, "15,50");
  EXPECT_EQ(achados, "9011");

  // The invoice: the new product from the picker, the rice and the beans by their codes.
  const std::string id = EmiteNotaFiscal(
      demo, "app/Aceitacao/NotaTresLinhas", "OK Documento inserido com sucesso!",
      [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes& sondas) {
        std::string picker;
        QTimer::singleShot(0, [&] {
          QWidget* p = QApplication::activeModalWidget();
          ASSERT_NE(p, nullptr);
          picker = p->objectName().toStdString();
          TKeyboardWalk lista(*p, sondas, "app/Aceitacao/NotaTresLinhas-picker");
          lista.Run({
              {.Do = "", .Focus = "edPesquisa", .Png = "01-picker.png"},
              {.Do = "achoc<Enter>", .Focus = "dbgConsulta", .Png = "02-achado.png"},
              {.Do = "<Enter>"},
          });
        });
        walk.Run({{.Do = "<F3>", .Focus = "dbedQntProduto"}});
        EXPECT_EQ(picker, "frmProdutos");
        walk.Run({
            {.Do = "2<Enter>", .Focus = "dbedUndProduto"},
            {.Do = "<Enter>", .Focus = "dbedCodigoProduto", .Png = "03-item.png"},
            {.Do = "9001<Enter>", .Answer = "Não", .Focus = "dbedQntProduto",
             .Message = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas"},
            {.Do = "1<Enter><Enter>", .Focus = "dbedCodigoProduto"},
            {.Do = "9002<Enter>3<Enter><Enter>", .Focus = "dbedCodigoProduto", .Png = "04-itens.png"},
        });
      });
  ASSERT_FALSE(id.empty()) << Mostradas(demo.seam);
  EXPECT_EQ(demo.Scalar("SELECT LIST(X, ', ') FROM (SELECT CODIGOPRODUTO || ' ' || UNIDADE || ' ' || QUANTIDADE AS X "
                        "FROM NF_PRODUTOS WHERE IDNF = " + id + " ORDER BY CODIGO)"),
            "9011 UN 2.0000, 9001 UN 1.0000, 9002 UN 3.0000");
  ConfereNFeAutorizada(demo, std::stoi(id));
}

}  // namespace
