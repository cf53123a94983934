#include "sales/counter/uOperacoesBandeiraNFLogic.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TChamador;
using pagamento_test::TPagamento;

namespace {

std::vector<std::string> Descricoes(db::ClientDataSet& cds) {
  std::vector<std::string> r;
  for (int i = 1; i <= cds.RecordCount(); ++i) r.push_back(cds.ValueAt(i, "DESCRICAO").AsString());
  return r;
}

}  // namespace

// The brands of an operation for the instalments typed: one row per brand, the one with the fewest
// instalments that still covers the number; a debit card locks the instalments at 1.
TEST(TfrmOperacoesBandeiraNFLogic, ListsOneRowPerBrandForTheInstalmentsTyped) {
  TPagamento t("bandeiras");
  struct { int id, op, bandeira; const char* nome; int parcelas; } const linhas[] = {
      {1, 91, 1, "VISA", 1}, {2, 91, 1, "VISA", 3}, {3, 91, 1, "VISA", 6}, {4, 91, 2, "MASTER", 3}, {5, 93, 7, "ELO", 1},
  };
  for (const auto& l : linhas)
    t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (ID, IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS, JUROS) VALUES (" +
            std::to_string(l.id) + ", " + std::to_string(l.op) + ", " + std::to_string(l.bandeira) + ", '" + l.nome +
            "', " + std::to_string(l.parcelas) + ", 1.5)");
  db::Connection c(t.f.base.Params());
  c.Connect();
  TfrmOperacoesBandeiraNFLogic b(c, nullptr, &t.f.mensagem);
  b.Operacao = 91;
  b.Abre();
  EXPECT_EQ(Descricoes(b.cdsBandeira), (std::vector<std::string>{"VISA - EM ATÉ: 1X", "MASTER - EM ATÉ: 3X"}));
  EXPECT_EQ(b.lbAviso, "Bandeira(s) localizada(s)!");
  struct Caso { const char* parcelas; std::vector<std::string> bandeiras; int escolhida; const char* aviso; };
  const Caso casos[] = {
      {"2", {"VISA - EM ATÉ: 3X", "MASTER - EM ATÉ: 3X"}, -1, "Bandeira(s) localizada(s)!"},
      {"4", {"VISA - EM ATÉ: 6X"}, 3, "Bandeira(s) localizada(s)!"},
      {"7", {}, -1, "Bandeira(s) Não localizada(s)!"},
  };
  for (const Caso& k : casos) {
    b.edParcelasChange(k.parcelas);
    EXPECT_EQ(Descricoes(b.cdsBandeira), k.bandeiras) << k.parcelas;
    EXPECT_EQ(b.cbBandeiras, k.escolhida) << k.parcelas;
    EXPECT_EQ(b.lbAviso, k.aviso) << k.parcelas;
    EXPECT_EQ(b.gbBandeiraHabilitado, !k.bandeiras.empty()) << k.parcelas;
  }
  // Instalments without a brand ask for the brand; with one, the choice goes out.
  b.edParcelasChange("2");
  EXPECT_FALSE(b.Confirma());
  EXPECT_EQ(t.Mensagens(), std::vector<std::string>{"WAR Selecione a bandeira do cartão!"});
  b.EscolheBandeira(4);
  ASSERT_TRUE(b.Confirma());
  EXPECT_EQ(b.IDOperacoesBandeira, 4);
  EXPECT_EQ(b.IDBandeira, 2);
  EXPECT_EQ(b.Parcelas, 2);
  // No instalments asks before closing: no keeps the dialog, yes closes with nothing chosen.
  TfrmOperacoesBandeiraNFLogic v(c, nullptr, &t.f.mensagem);
  v.Operacao = 91;
  v.Abre();
  v.edParcelasChange("");
  t.f.seam.AnswerNo();
  EXPECT_FALSE(v.Confirma());
  t.f.seam.AnswerYes();
  EXPECT_TRUE(v.Confirma());
  EXPECT_EQ(v.IDOperacoesBandeira, 0);
  // A debit card: instalments locked at 1, straight to the brand.
  TfrmOperacoesBandeiraNFLogic d(c, nullptr, &t.f.mensagem);
  d.Operacao = 93;
  d.Abre();
  EXPECT_FALSE(d.edParcelasHabilitado);
  EXPECT_EQ(d.Foco, "cbBandeiras");
  EXPECT_EQ(d.cbBandeiras, 5);
}
