#include "sales/counter/uPDVLogic.h"

#include "sales/counter/tests/uPDVTestSupport.h"

#include "platform/rtl/IniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pdv_test::TPDVFixture;

namespace {

std::vector<std::string> Modelos(TfrmPDVLogic& l) {
  std::vector<std::string> r;
  for (int i = 1; i <= l.fdqModelo.RecordCount(); ++i) r.push_back(l.fdqModelo.ValueAt(i, "MODELO").AsString());
  return r;
}

// F2: the people register writes the chosen person into the sale; the counter then takes his own
// model, his seller, his sale observation and writes him into the sale-in-progress file. Closing the
// register without a choice changes nothing.
TEST(PDVCabecalho, TheCustomerOfF2NamesTheSale) {
  TPDVFixture f("pdv_f2");
  f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ, IDMODELO, IDVENDEDOR, OBSDAV, OBSERVACAONAVENDA) "
        "VALUES (600, 'JOANA PEREIRA', '12345678909', 2, 500, 1, 'ENTREGAR NA PORTARIA')");
  f.Sql("INSERT INTO OBSERVACOES (ID, OBSERVACAO, PDV, AUTOMATICO) VALUES (1, 'TROCAS EM 7 DIAS', 1, 1)");
  f.janelas = {"TfrmPessoas"};
  TfrmPDVLogic l(f.Contexto());
  l.AbreTela();
  l.NovaVenda();
  l.btnSelecionaClienteClick();
  EXPECT_EQ(l.Tela().lbCliente, "Cliente: ");
  EXPECT_FALSE(l.CupomAberto);

  f.acoes["TfrmPessoas"] = [&l] {
    l.RecebeCliente({{"CODIGO", Variant(600)}, {"NOME", Variant("JOANA PEREIRA")}, {"CPFCNPJ", Variant("12345678909")},
                     {"IDVENDEDOR", Variant()}, {"IDREPRESENTANTE", Variant()}});
  };
  l.btnSelecionaClienteClick();
  EXPECT_EQ(f.abertas.back(), "TfrmPessoas TipoRetorno=trcPDVNovo");
  EXPECT_EQ(l.Tela().lbCliente, "Cliente: JOANA PEREIRA");
  EXPECT_EQ(l.Tela().lbCpf, "CPF/CNPJ: 12345678909");
  EXPECT_EQ(l.Tela().Modelo, "55");
  EXPECT_EQ(l.cdsNF.FieldByName("IDVENDEDOR").AsInteger(), 500);
  EXPECT_TRUE(l.VendedorCliente);
  EXPECT_EQ(l.cdsNF.FieldByName("OBSERVACAO").AsString(), "TROCAS EM 7 DIAS. ENTREGAR NA PORTARIA");
  EXPECT_TRUE(l.CupomAberto);
  const TMemIniFile ini(TfrmPDVLogic::ArquivoVendaPDV());
  EXPECT_EQ(ini.ReadInteger("VendaPDV", "IDPESSOA", 0), 600);
  EXPECT_EQ(ini.ReadString("VendaPDV", "CPFCNPJ", ""), "12345678909");

  // F7 then goes to the next model and its number.
  l.ProximoModelo();
  EXPECT_EQ(l.Tela().Modelo, "65");
  EXPECT_EQ(l.Tela().lbDocumento, "8");
}

// F5: an identified consumer becomes the customer with his document's digits; nobody identified
// leaves the header as it was.
TEST(PDVCabecalho, F5IdentifiesTheConsumer) {
  TPDVFixture f("pdv_f5");
  TContextoPDV c = f.Contexto();
  int pessoa = 0;
  c.IdentificaConsumidor = [&pessoa](TIDENTIFICAPESSOA& r) {
    r.IDPESSOA = pessoa;
    r.NOME = "CARLOS";
    r.CPFCNPJ = "123.456.789-09";
  };
  TfrmPDVLogic l(c);
  l.AbreTela();
  l.NovaVenda();
  l.btnSelecionaIdentificaClick();
  EXPECT_EQ(l.Tela().lbCliente, "Cliente: ");
  pessoa = 500;
  l.btnSelecionaIdentificaClick();
  EXPECT_EQ(l.Tela().lbCliente, "Cliente: CARLOS");
  EXPECT_EQ(l.Tela().lbCpf, "CPF/CNPJ: 123.456.789-09");
  EXPECT_EQ(l.cdsNF.FieldByName("CNPJDIGITADO").AsString(), "12345678909");
  EXPECT_EQ(l.Variavel.PAGADORPIXCPFCNPJ, "123.456.789-09");
  EXPECT_TRUE(l.CupomAberto);
}

// The model list holds the company's models (bound to the company, another company's stay out), or
// only the user's own models whatever their kind and company.
TEST(PDVCabecalho, TheModelListIsTheCompanysOrTheUsersOwn) {
  TPDVFixture f("pdv_modelos");
  f.Sql("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, ATIVO, IDEMPRESA) VALUES (4, '65', 'OUTRA EMPRESA', 1, 2)");
  f.Sql("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, ATIVO, IDEMPRESA) VALUES (5, '59', 'SAT', 1, 2)");
  TfrmPDVLogic l(f.Contexto());
  l.AbreTela();
  EXPECT_EQ(Modelos(l), (std::vector<std::string>{"02", "55", "65"}));
  f.Sql("INSERT INTO USUARIO_MODELOS (ID, IDUSUARIO, IDMODELO) VALUES (1, 5, 5)");
  f.Sql("INSERT INTO USUARIO_MODELOS (ID, IDUSUARIO, IDMODELO) VALUES (2, 5, 3)");
  l.BuscaModelo(0);
  EXPECT_EQ(Modelos(l), (std::vector<std::string>{"59", "65"}));
}

// A user given operations sees only those; without the CFOP 5102 or without its operations the
// counter says so and asks to close.
TEST(PDVCabecalho, WithoutCfop5102OrOperationsTheScreenCloses) {
  TPDVFixture f("pdv_cfop");
  f.Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO, IDEMPRESA) VALUES (91, 'CARTAO', 3, 1, 1)");
  f.Sql("INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO, DESCRICAO, IDORDEM, EMPRESA) VALUES (2, 1, 91, 'CARTAO', 2, 1)");
  TfrmPDVLogic todas(f.Contexto());
  todas.AbreTela();
  EXPECT_EQ(todas.fdqOperacao.RecordCount(), 2);
  EXPECT_FALSE(todas.PedeFechar);
  f.Sql("INSERT INTO USUARIO_OPERACOES (IDUSUARIO, IDOPERACAO) VALUES (5, 91)");
  TfrmPDVLogic dele(f.Contexto());
  dele.AbreTela();
  ASSERT_EQ(dele.fdqOperacao.RecordCount(), 1);
  EXPECT_EQ(dele.fdqOperacao.FieldByName("IDOPERACAO").AsInteger(), 91);
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{});

  struct { const char* sql; const char* mensagem; } const casos[] = {
      {"DELETE FROM CFOP_OPERACOES", "Você precisa ter operações vinculadas ao CFOP desta empresa! A tela será fechada."},
      {"DELETE FROM CFOP", "Você precisa ter cadastrado um CFOP 5102 para esta empresa! A tela será fechada"},
  };
  for (const auto& c : casos) {
    f.Sql(c.sql);
    const size_t antes = f.seam.MessageTexts().size();
    TfrmPDVLogic l(f.Contexto());
    l.AbreTela();
    EXPECT_TRUE(l.PedeFechar) << c.sql;
    ASSERT_EQ(f.seam.MessageTexts().size(), antes + 1) << c.sql;
    EXPECT_EQ(f.seam.MessageTexts().back(), c.mensagem) << c.sql;
  }
}

}  // namespace
