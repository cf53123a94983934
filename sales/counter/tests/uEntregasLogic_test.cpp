#include "sales/counter/uEntregasLogic.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TChamador;
using pagamento_test::TPagamento;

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
