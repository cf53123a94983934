#pragma once
// What the tests of the PIX routines and the QR screen share: a base of company 1 with a bank
// account, the test's PIX provider behind Mercado Pago accounts, the PIX data module and one charge.

#include "core/tests/uConexaoTestSupport.h"

#include "core/payments/uRotinasPIX.h"

#include "platform/db/Query.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/payments/FakePsp.h"

#include <memory>
#include <string>

namespace pix_test {

// Company 1 of São Paulo with bank account 1, the working connection pointing the Mercado Pago
// provider at the test's PSP, the PIX data module over a key file of its own, one charge record.
class PixFixture : public startup_test::TConexaoFixture {
public:
  PixFixture() : TConexaoFixture("pix")
  {
    startup_test::AddEmpresa(base.Params(), 1, "MERCADINHO BOM PRECO LTDA");
    Sql("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81' WHERE CODIGO = 1");
    Sql("INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (1, 'MERCADO PAGO', 1)");
    WriteFileBytes(exe.Dir() + "/ca.pem", quelvar::testing::TTestPki::Shared().Ca().CertPem);
    CriaConexao("CAMINHO=" + base.Path() + "\n[PIX]\nURLPIX_13=" + fake.UrlPix() + "\nCAPEM=" + exe.Dir() + "/ca.pem\n");
    psp = std::make_unique<TDMPSP>(exe.Dir() + "/Config/quelvar.key");
    rotinas = std::make_unique<TRotinasPIX>(*dm, *psp, dados);
    dados.Clear();
  }

  // A PIX account of company 1; returns its ID.
  int Conta(int tipoPSP, const std::string& chave, int tipoChave, int ativo = 1, int empresa = 1)
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("INSERT INTO BANCO_PIX (IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
          "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (:E, :A, :T, :C, :K, 1, 'MERCADO PAGO', "
          "'MERCADINHO BOM PRECO', '01001-000', 'SAO PAULO', 'SP', '7') RETURNING ID");
    q.ParamByName("E").AsInteger(empresa);
    q.ParamByName("A").AsInteger(ativo);
    q.ParamByName("T").AsInteger(tipoPSP);
    q.ParamByName("C").AsString(chave);
    q.ParamByName("K").AsInteger(tipoChave);
    q.ExecSQL();
    return q.FieldByName("ID").AsInteger();
  }
  // A Mercado Pago account with the fake's access token, kept by the secret store.
  int ContaMercadoPago(const std::string& chave = "loja@mercadinho.com.br", int tipoChave = 1)
  {
    const int id = Conta(13, chave, tipoChave);
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("INSERT INTO PSP_MERCADOPAGO (IDBANCO_PIX, ACCESSTOKEN) VALUES (:I, :T)");
    q.ParamByName("I").AsInteger(id);
    q.ParamByName("T").AsString(psp->Segredos.Encrypt(fake.Options().AccessToken));
    q.ExecSQL();
    return id;
  }
  // Loads and configures the account as the counters do before a dynamic charge.
  void Prepara(int id)
  {
    rotinas->CarregaBancoPix(id);
    ASSERT_TRUE(rotinas->ConfiguraPSPPix(dados.PSP, id));
  }
  // A dynamic charge of `valor` created at the test's provider through a new Mercado Pago account,
  // as the QR screen receives it.
  void CobrancaDinamica(const std::string& valor)
  {
    Prepara(ContaMercadoPago());
    dados.VALOR = valor;
    EXPECT_TRUE(rotinas->CriaCobrancaPix());
    dados.QRCODE_DINAMICO = true;
  }
  int ChamadasCob() const
  {
    int n = 0;
    for (const auto& x : fake.Recebidas()) n += x.Path.find("/cob") != std::string::npos;
    return n;
  }

  quelvar::testing::TFakePsp fake;
  std::unique_ptr<TDMPSP> psp;
  TDadosPIX dados;
  std::unique_ptr<TRotinasPIX> rotinas;
};

} // namespace pix_test
