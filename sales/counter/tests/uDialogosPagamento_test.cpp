#include "sales/counter/uDescontoLogic.h"
#include "sales/counter/uEntregasLogic.h"
#include "sales/counter/uInformarRotasLogic.h"
#include "sales/counter/uNFCartaoLogic.h"
#include "sales/counter/uOperacoesBandeiraNFLogic.h"

#include "uFechaPDVTestSupport.h"

#include "core/uConnection.h"
#include "core/uConversoes.h"
#include "core/uFDConnectionMorv.h"
#include "core/uMensagemLogic.h"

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

// The card-data dialog writes the brand code of its fixed list and the authorisation into the open
// payment screen's current row.
TEST(TfrmNFCartaoLogic, WritesTheBrandCodeIntoThePaymentRow) {
  db::ClientDataSet pdv, dataSets;
  for (db::ClientDataSet* c : {&pdv, &dataSets}) {
    c->CreateDataSet({{"BANDEIRA", db::TFieldType::ftInteger}, {"AUTORIZACAO", db::TFieldType::ftString, 40}});
    c->Append();
    c->Post();
  }
  const struct { const char* nome; int codigo; } esperados[] = {
      {"Visa", 1}, {"Mastercard", 2}, {"American Express", 3}, {"Sorocred", 4}, {"Outros", 99}};
  ASSERT_EQ(BandeirasCartao().size(), std::size(esperados));
  for (size_t i = 0; i < std::size(esperados); ++i) {
    EXPECT_EQ(BandeirasCartao()[i].Nome, std::string(esperados[i].nome));
    TfrmNFCartaoLogic l(DestinoCartao(nullptr, nullptr, &pdv, dataSets));
    l.Abre();
    l.cbBandeira = static_cast<int>(i);
    l.edAutorizacao = "ab12";
    l.Confirma();
    EXPECT_EQ(pdv.FieldByName("BANDEIRA").AsInteger(), esperados[i].codigo) << esperados[i].nome;
    EXPECT_EQ(pdv.FieldByName("AUTORIZACAO").AsString(), "AB12");
  }
  EXPECT_TRUE(dataSets.FieldByName("BANDEIRA").IsNull());
  // Without the counter the datasets module's row takes it.
  TfrmNFCartaoLogic l(DestinoCartao(nullptr, nullptr, nullptr, dataSets));
  l.cbBandeira = 4;
  l.Confirma();
  EXPECT_EQ(dataSets.FieldByName("BANDEIRA").AsInteger(), 99);
}

// The route of a delivery order: the customer's usual one proposed, else the first active; the
// chosen route and fee go into the delivery context and become the customer's route.
TEST(TfrmInformarRotasLogic, ProposesTheUsualRouteAndKeepsTheChoice) {
  TPagamento t("rotas");
  t.f.Sql("INSERT INTO ROTAS (ID, DESCRICAO, FRETE, ATIVO) VALUES (1, 'CENTRO', 5, 1)");
  t.f.Sql("INSERT INTO ROTAS (ID, DESCRICAO, FRETE, ATIVO) VALUES (2, 'ZONA NORTE', 8.5, 1)");
  t.f.Sql("INSERT INTO ROTAS (ID, DESCRICAO, FRETE, ATIVO) VALUES (3, 'DESATIVADA', 1, 0)");
  t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, IDROTAS) VALUES (101, 'JOAO', 2)");
  struct Caso { int pessoa; int proposta; const char* frete; };
  for (const Caso& c : {Caso{100, 1, "Frete : R$5,00"}, Caso{101, 2, "Frete : R$8,50"}}) {
    TvarROTAS rotas;
    rotas.IDPESSOA = c.pessoa;
    TfrmInformarRotasLogic r(*t.f.dm, rotas);
    r.Abre();
    EXPECT_EQ(r.cdsRotas.RecordCount(), 2);
    EXPECT_EQ(r.cbRotas, c.proposta) << c.pessoa;
    EXPECT_EQ(r.lbFrete, c.frete) << c.pessoa;
    r.EscolheRota(2);
    r.Confirma();
    EXPECT_EQ(rotas.ID, 2);
    EXPECT_EQ(rotas.DESCRICAO, "ZONA NORTE");
    EXPECT_EQ(CurrToStr(rotas.FRETE), "8,5");
    EXPECT_EQ(t.f.Scalar("SELECT IDROTAS FROM PESSOAS WHERE CODIGO = " + std::to_string(c.pessoa)), "2");
  }
}

// A delivered sale of three items: one load list and three item rows linked to it, the customer's
// lines in the address, the print of the row just written; a missing driver records nothing.
TEST(TfrmEntregasLogic, RecordsOneLoadListWithTheSaleItems) {
  TPagamento t("entregas");
  t.f.Sql("UPDATE PESSOAS SET FONE01 = '4432221100', ENDERECO = 'RUA DAS FLORES', NUMERORUA = '12', "
          "BAIRRO = 'CENTRO', CELULAR = '44999887766' WHERE CODIGO = 100");
  t.f.Sql("INSERT INTO NF (CODIGO, TIPO, DOCUMENTO, IDPESSOAS, NOMEPESSOA, IDVENDEDOR, VALORTOTAL, VALOROUTROS_SOMADO, "
          "LOCALENTREGA, OBSERVACAO, EMPRESA) VALUES (70, 'SP', 1234, 100, 'MARIA', 500, 45.9, 4.1, 'PORTAO AZUL', "
          "'FRAGIL', 1)");
  for (int i = 1; i <= 3; ++i)
    t.f.Sql("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE) VALUES (" + std::to_string(700 + i) +
            ", 70, " + std::to_string(9 + i) + ", " + std::to_string(i) + ")");
  // An earlier load list of another customer, with a higher id than the customer's own would have.
  t.f.Sql("INSERT INTO ROMANEIO (ID, IDPESSOA, STATUS) VALUES (50, 999, 'A')");
  t.f.Sql("SET GENERATOR GEN_ROMANEIO_ID TO 7");

  TfrmEntregasLogic e(*t.f.dm, 1);
  e.IDNF = 70;
  e.Abre();
  EXPECT_EQ(e.edPessoa, "100 - MARIA");
  EXPECT_EQ(e.edCupom, "1234");
  EXPECT_EQ(e.edValor, "45,90");
  EXPECT_EQ(e.edTroco, "4,10");
  EXPECT_EQ(e.edObservacao, "FRAGIL");
  EXPECT_EQ(e.edEndereco.substr(0, 11), "PORTAO AZUL");
  EXPECT_NE(e.edEndereco.find("Rua....: RUA DAS FLORES\nnº.....: 12\nBairro.: CENTRO"), std::string::npos);
  EXPECT_EQ(e.dblcMotorista, 0);
  EXPECT_FALSE(e.Grava());
  EXPECT_EQ(t.Mensagens(), std::vector<std::string>{"ERR Não foi possível enviar a solicitação!"});
  EXPECT_EQ(t.f.seam.Shown().back().Details, "Obrigatório preencher entregador");
  EXPECT_EQ(t.f.Scalar("SELECT COUNT(*) FROM ROMANEIO"), "1");

  t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, MOTORISTA) VALUES (300, 'PEDRO MOTOBOY', 1)");
  std::vector<int> impressos;
  e.Imprime = [&](db::ClientDataSet& r, bool) { impressos.push_back(r.FieldByName("ID").AsInteger()); };
  e.Abre();
  EXPECT_EQ(e.dblcMotorista, 300);
  ASSERT_TRUE(e.Grava());
  EXPECT_EQ(t.Mensagens(), std::vector<std::string>{"OK Registro inserido com sucesso!!!"});
  EXPECT_EQ(e.IDRomaneio, 8);
  EXPECT_EQ(impressos, std::vector<int>{8});
  EXPECT_EQ(t.f.Scalar("SELECT COUNT(*) FROM ROMANEIO WHERE IDPESSOA = 100 AND IDMOTORISTA = 300 AND STATUS = 'A' "
                       "AND IDFUNCIONARIO = 500"), "1");
  EXPECT_EQ(t.f.Scalar("SELECT LIST(IDNFITEM || ':' || IDITEM || ':' || CAST(QUANTIDADE AS INTEGER), ' ') FROM "
                       "(SELECT * FROM ROMANEIO_ITENS WHERE IDROMANEIO = 8 AND IDNF = 70 ORDER BY IDNFITEM)"),
            "701:10:1 702:11:2 703:12:3");
  // Leaving without recording asks first.
  t.f.seam.AnswerNo();
  EXPECT_FALSE(e.Cancela());
}


// The discount dialog over an invoice of 200,00 with 10,00 of item discounts: only the value can be
// typed when the company does not allow percentages; a value drives the caller's discount box;
// "Zerar" answered no keeps the item discounts and the dialog.
TEST(TfrmDescontoLogic, DrivesTheCallersDiscountBoxes) {
  quelvar::testing::TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  db::ClientDataSet nf, produtos, servicos;
  pagamento_test::DocumentoDesconto(nf, produtos, servicos);

  TChamador chamador(nf);
  TfrmDescontoLogic d(chamador, nf, produtos, servicos, 0, &mensagem);
  d.Tipo = "NF_P";
  d.SetValorItem("200,00");
  d.Abre();
  EXPECT_TRUE(d.edPercentualSomenteLeitura);
  EXPECT_EQ(chamador.total, "10,00");
  EXPECT_EQ(chamador.recalculos, 1);
  EXPECT_EQ(CurrToStr(chamador.variavel.TOTALNF), "200");
  EXPECT_EQ(CurrToStr(chamador.variavel.VALORFRETE), "7");
  EXPECT_EQ(d.edDescProdutos, "10,00");
  EXPECT_EQ(d.edValorTotal, "190,00");
  d.edValor = "20";
  d.edValorChange(true);
  EXPECT_EQ(chamador.total, "30,00");
  EXPECT_EQ(CurrToStr(nf.FieldByName("VALORDESCONTOS_NF").AsCurrency()), "20");
  EXPECT_EQ(d.edValorTotal, "150,00");
  d.SaiCaixa();
  EXPECT_EQ(d.edValor, "20,00");
  // Zerar answered no keeps everything and the dialog.
  seam.AnswerNo();
  EXPECT_FALSE(d.Zerar());
  EXPECT_EQ(CurrToStr(produtos.ValueAt(1, "DESCONTOS").AsCurrency()), "4");
  EXPECT_EQ(CurrToStr(produtos.ValueAt(2, "DESCONTOS").AsCurrency()), "6");
  d.Fecha();
  EXPECT_EQ(chamador.recalculos, 2);
  EXPECT_EQ(chamador.total, "30,00");
  EXPECT_EQ(CurrToStr(chamador.variavel.DESCONTO), "20");
  // Answered yes, the items lose their own discounts and the dialog closes.
  seam.AnswerYes();
  EXPECT_TRUE(d.Zerar());
  EXPECT_EQ(CurrToStr(produtos.ValueAt(1, "DESCONTOS").AsCurrency()) + CurrToStr(produtos.ValueAt(2, "DESCONTOS").AsCurrency()), "00");
  // With percentages allowed the percentage box is editable; an unknown kind changes nothing.
  TfrmDescontoLogic p(chamador, nf, produtos, servicos, 1, &mensagem);
  p.Abre();
  EXPECT_FALSE(p.edPercentualSomenteLeitura);
  p.edValor = "5";
  p.edValorChange(true);
  EXPECT_EQ(chamador.total, "30,00");
  EXPECT_EQ(chamador.recalculos, 2);
}
