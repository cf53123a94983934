// Closing the counter's sale: the payment dialog's answer, the recording, what follows the commit
// and the communicator's polling.

#include "sales/counter/tests/uPDVFechaTestSupport.h"

#include "sales/counter/uPDVImpressoes.h"

#include "platform/rtl/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace fechamento_test;
using pdv_test::TImpressoraTCP;

namespace {

// The prints as the closing asks for them.
struct TImpressoesGravadas : IImpressoesPDV {
  std::vector<std::string> chamadas;
  void ImprimeVendaGravada(int idnf) override { chamadas.push_back("VendaGravada " + std::to_string(idnf)); }
  void ImprimeDuplicata() override { chamadas.push_back("Duplicata"); }
  void ImprimeOutrosCozinha() override { chamadas.push_back("OutrosCozinha"); }
  void ImprimeFichaProduto() override { chamadas.push_back("FichaProduto"); }
  void ImprimeLotesReceitas() override { chamadas.push_back("LotesReceitas"); }
};

std::string Scalar(const pdv_test::TPDVFixture& f, const std::string& sql) { return f.Scalar(sql); }

// A cash sale given 105,00 for 100,00: recorded with its cash movement, the drawer pulses, the
// status shows the change, the prints run in their order with the recorded id, and a new sale starts.
TEST(PDVFecha, ACashSaleIsRecordedThenTheDrawerPrintsAndANewSale) {
  TImpressoraTCP impressora;
  TVendaPronta v("pdv-fecha", 1, [&](pdv_test::TPDVFixture& f) {
    f.exe.WriteIni(f.exe.ReadIni() + "[NAOFISCAL]\nPORTA=" + impressora.Porta() + "\nMODELO=1\n");
  });
  TImpressoesGravadas impressoes;
  v.t.l->Impressoes = &impressoes;
  v.Doc("VALORDINHEIRO", Variant(Currency::Parse("100")));
  v.Doc("VALOROUTROS_SOMADO", Variant(Currency::Parse("5")));
  TIniFile(TfrmPDVLogic::ArquivoVendaPDV()).WriteString("VendaPDV", "MODELO", "02");

  ASSERT_TRUE(v.t.l->FechaVendaNovo()) << v.Mostradas();
  const std::string idnf = Scalar(v.t.f, "SELECT MAX(CODIGO) FROM NF");
  EXPECT_EQ(Scalar(v.t.f, "SELECT COUNT(*) || ' ' || MIN(SENHA) FROM NF"), "1 NF00001");
  EXPECT_EQ(Scalar(v.t.f, "SELECT COUNT(*) FROM MOVIMENTO WHERE CODIGO_REF = " + idnf), "1");
  EXPECT_EQ(impressoes.chamadas, (std::vector<std::string>{"Duplicata", "OutrosCozinha", "VendaGravada " + idnf}));
  EXPECT_EQ(v.t.l->Tela().edResumo, "CAIXA LIVRE - ULT. TROCO: R$5,00");
  EXPECT_NE(impressora.Bytes().find("\x1Bp"), std::string::npos);
  EXPECT_TRUE(v.t.l->cdsProdutosNF.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()));
  EXPECT_EQ(v.Mostradas(), "");
}

// A recording that fails: the message, nothing in the base, the sale and its file still there.
TEST(PDVFecha, ARecordingFailureKeepsTheSaleOnScreenAndInItsFile) {
  TVendaPronta v("pdv-fecha-falha");
  TImpressoesGravadas impressoes;
  v.t.l->Impressoes = &impressoes;
  TIniFile(TfrmPDVLogic::ArquivoVendaPDV()).WriteString("VendaPDV", "MODELO", "02");
  v.t.l->FaseGravacao = [](const std::string& f) {
    if (f == "operacoes") throw Exception("conexão perdida");
  };
  EXPECT_FALSE(v.t.l->FechaVendaNovo());
  EXPECT_EQ(v.Mostradas(), "Erro ao gravar documento\n");
  EXPECT_EQ(v.t.f.seam.Shown().back().Details, "Erro ao gravar documento. Detalhe: conexão perdida");
  EXPECT_EQ(Scalar(v.t.f, "SELECT COUNT(*) FROM NF"), "0");
  EXPECT_EQ(v.t.l->cdsProdutosNF.RecordCount(), 1);
  EXPECT_TRUE(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()));
  EXPECT_TRUE(impressoes.chamadas.empty());
  EXPECT_FALSE(v.t.l->varFinalizandoVenda);
}

// A card charged before a recording that failed: the cashier is told, and the next F12 records the
// sale with that authorisation without opening the payment again or charging the card twice.
TEST(PDVFecha, ACardChargedBeforeAFailedRecordingIsNotChargedAgain) {
  TVendaPronta v("pdv-fecha-cartao");
  v.t.f.Sql("UPDATE OPERACOES SET REALIZATEF = 1, GERENCIADOR = 1 WHERE CODIGO = 91");
  int cobrancas = 0, dialogos = 0;
  v.t.l->EfetuaTEF = [&](int, int, Currency) {
    ++cobrancas;
    return std::string("NSU42");
  };
  v.t.l->MostraPagamento = [&](bool) {
    ++dialogos;
    v.Operacao(91, 14, "100");
    return v.t.l->ValidaNF() ? 1 : 2;
  };
  v.t.l->FaseGravacao = [](const std::string& f) {
    if (f == "estoque") throw Exception("lock conflict");
  };
  v.t.l->FechaPagamentoVenda(false);
  EXPECT_EQ(Scalar(v.t.f, "SELECT COUNT(*) FROM NF"), "0");
  EXPECT_TRUE(v.t.l->PagamentoCapturado());
  EXPECT_NE(v.Mostradas().find("ao fechar novamente ela é gravada sem nova cobrança."), std::string::npos) << v.Mostradas();

  v.t.l->FaseGravacao = {};
  v.t.l->FechaPagamentoVenda(false);
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(cobrancas, 1);
  EXPECT_EQ(Scalar(v.t.f, "SELECT LIST(AUTORIZACAO) FROM NF_OPERACOES"), "NSU42");
  EXPECT_NE(v.Mostradas().find("sem nova cobrança."), std::string::npos);
  EXPECT_TRUE(v.t.l->cdsProdutosNF.IsEmpty());
}

// Esc in the payment dialog: every amount it put into the sale is undone and nothing is recorded.
TEST(PDVFecha, EscInThePaymentDialogUndoesEveryAmountItSet) {
  TVendaPronta v("pdv-fecha-esc");
  v.t.l->MostraPagamento = [&](bool vista) {
    EXPECT_TRUE(vista);
    for (const char* c : {"VALOROUTROS", "VALORDESCONTOS_NF", "VALORDESCONTO", "VALORFRETE", "VALORACRESCIMO", "COUVERT"})
      v.Doc(c, Variant(Currency::Parse("3")));
    v.t.l->Variavel.DESCONTO = v.t.l->Variavel.VALORFRETE = v.t.l->Variavel.VALORCOUVERT = Currency::Parse("3");
    v.AdicionaOperacao(93, 15, "50");
    return 2;
  };
  v.t.l->FechaPagamentoVenda(true);
  for (const char* c : {"VALOROUTROS", "VALORDESCONTOS_NF", "VALORDESCONTO", "VALORFRETE", "VALORACRESCIMO", "COUVERT"})
    EXPECT_EQ(v.t.l->cdsNF.FieldByName(c).AsCurrency(), Currency()) << c;
  EXPECT_EQ(v.t.l->Variavel.DESCONTO, Currency());
  EXPECT_EQ(v.t.l->Variavel.VALORFRETE, Currency());
  EXPECT_EQ(v.t.l->Variavel.VALORCOUVERT, Currency());
  EXPECT_TRUE(v.t.l->cdsOperacaoNF.IsEmpty());
  EXPECT_EQ(v.Total(), Currency::Parse("100"));
  EXPECT_EQ(v.t.l->Tela().edResumo, "PASSE O ITEM");
  EXPECT_EQ(Scalar(v.t.f, "SELECT COUNT(*) FROM NF"), "0");
  EXPECT_EQ(v.t.l->cdsProdutosNF.RecordCount(), 1);
}

// The communicator mode: the instruction is queued, NF.STATUS is polled a second apart; "100" at the
// third attempt prints the document once; a communicator that is not running gets 14 attempts, no
// print, and the next sale starts all the same.
TEST(PDVFecha, TheCommunicatorIsPolledUntilItAuthorisesOrFourteenAttempts) {
  struct TCaso {
    int autorizaNaTentativa;  // 0: the communicator is not running
    int tentativas;
    int impressoes;
  } const casos[] = {{3, 3, 1}, {0, 14, 0}};
  for (const TCaso& c : casos) {
    TVendaPronta v("pdv-fecha-comunicador");
    v.Config("NFCE_GERAAUTOMATICO = 1");
    v.Modelo("65");
    v.t.l->Pos.Comunicador = true;
    std::vector<int> danfes;
    v.t.l->Pos.ImprimeDANFE = [&](int idnf) { danfes.push_back(idnf); };
    int esperas = 0;
    // The communicator takes the queued instruction and writes the document's status.
    v.t.l->Pos.Espera1s = [&] {
      ++esperas;
      if (c.autorizaNaTentativa > 0 && esperas == 1 + c.autorizaNaTentativa)
        v.t.f.Sql("UPDATE NF SET STATUS = '100' WHERE CODIGO IN (SELECT IDNFE FROM NFE_INSTRUCAO WHERE INSTRUCAO = 1 "
                  "AND DOCUMENTO = 1)");
    };
    ASSERT_TRUE(v.t.l->FechaVendaNovo()) << v.Mostradas();
    const std::string idnf = Scalar(v.t.f, "SELECT MAX(CODIGO) FROM NF");
    EXPECT_EQ(Scalar(v.t.f, "SELECT COUNT(*) FROM NFE_INSTRUCAO WHERE IDNFE = " + idnf), "1");
    EXPECT_EQ(esperas, 1 + c.tentativas) << c.autorizaNaTentativa;
    EXPECT_EQ(danfes.size(), static_cast<size_t>(c.impressoes)) << c.autorizaNaTentativa;
    if (c.impressoes) { EXPECT_EQ(std::to_string(danfes[0]), idnf); }
    int avisos = 0;
    for (const auto& s : v.t.f.seam.Shown())
      if (s.Text.rfind("Aguardando envio de XML. Tentativa: ", 0) == 0) ++avisos;
    EXPECT_EQ(avisos, c.tentativas);
    // Without the authorisation the cashier is told that the document still has to be sent.
    EXPECT_EQ(v.Mostradas().find("O documento eletrônico desta venda ainda não foi autorizado") != std::string::npos,
              c.impressoes == 0)
        << v.Mostradas();
    EXPECT_TRUE(v.t.l->cdsProdutosNF.IsEmpty());
  }
}

// Direct mode: the closing hands the recorded NFC-e over once; a hand-over that fails on its own
// (the base, the routines) is told to the cashier in Portuguese instead of going only to the log, and
// the sale stays recorded once while the next one starts and the recorded one prints.
TEST(PDVFecha, AFailedHandOverOfTheNFCeIsToldAndTheNextSaleStarts) {
  const struct {
    const char* nome;
    const char* falha;  // "" the hand-over goes through
  } casos[] = {{"handed over", ""}, {"the hand-over fails", "lock conflict on no wait transaction"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TVendaPronta v("pdv-fecha-direto");
    v.Config("NFCE_GERAAUTOMATICO = 1");
    v.Modelo("65");
    TImpressoesGravadas impressoes;
    v.t.l->Impressoes = &impressoes;
    std::vector<std::string> entregas;
    v.t.l->Pos.DocumentoDireto = [&](int idnf, const std::string& modelo, bool envia) {
      entregas.push_back(std::to_string(idnf) + " " + modelo + (envia ? " envia" : " guarda"));
      if (*c.falha) throw Exception(c.falha);
    };
    ASSERT_TRUE(v.t.l->FechaVendaNovo()) << v.Mostradas();
    const std::string idnf = Scalar(v.t.f, "SELECT MAX(CODIGO) FROM NF");
    EXPECT_EQ(Scalar(v.t.f, "SELECT COUNT(*) FROM NF"), "1");
    EXPECT_EQ(entregas, std::vector<std::string>{idnf + " 65 envia"});
    if (*c.falha) {
      EXPECT_EQ(v.Mostradas(), "Não foi possível emitir o documento eletrônico desta venda.\n");
      EXPECT_EQ(v.t.f.seam.Shown().back().Details,
                "A venda está gravada; o documento eletrônico ainda precisa ser emitido e enviado.");
    } else {
      EXPECT_EQ(v.Mostradas(), "");
    }
    EXPECT_TRUE(v.t.l->cdsProdutosNF.IsEmpty());
    EXPECT_FALSE(v.t.l->varFinalizandoVenda);
    ASSERT_FALSE(impressoes.chamadas.empty());
    EXPECT_EQ(impressoes.chamadas.back(), "VendaGravada " + idnf);
  }
}

}  // namespace
