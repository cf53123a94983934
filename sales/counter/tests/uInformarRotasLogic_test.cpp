#include "sales/counter/uInformarRotasLogic.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TChamador;
using pagamento_test::TPagamento;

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
