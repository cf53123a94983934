// The program's answers to the invoice form's seams: "CPF na Nota" keeps the identified person as
// the PIX charge's payer, and a seam whose part the program does not lend stays as the caller set it.

#include "invoices/uNFTelasPrograma.h"

#include "invoices/tests/uNFTestSupport.h"

#include "core/payments/uRotinasPIX.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

class NFTelasPrograma : public TNFBase {};

TEST_F(NFTelasPrograma, CpfNaNotaKeepsThePersonAsThePixPayerAndMissingPartsLeaveTheSeams)
{
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CIDADE) VALUES (20, 'MARIA CONSUMIDORA', 1, 1, "
      "(SELECT MIN(CODIGO) FROM CIDADE))");
  TNFContexto ctx = Contexto();
  ctx.Telas.IdentificaConsumidor = [] {
    TIDENTIFICAPESSOA r;
    r.IDPESSOA = 20;
    r.NOME = "MARIA CONSUMIDORA";
    return r;
  };
  LigaTelasPrograma(ctx, TNFProgramaTelas{});
  EXPECT_TRUE(ctx.Telas.IdentificaConsumidor) << "no message dialog lent: the caller's stays";
  EXPECT_FALSE(ctx.Telas.PesquisaProduto) << "no register screen lent";
  EXPECT_FALSE(ctx.Telas.LimiteCliente) << "no rights lent";
  PixPagadorCodigo = PixPagadorNome = "";
  TfrmNFLogic l(std::move(ctx));
  l.TipoDocumento = TTipoDocumento::tdSaida;
  l.FormShow();
  l.btnCPFNotaClick();
  EXPECT_EQ(PixPagadorCodigo + " " + PixPagadorNome, "20 MARIA CONSUMIDORA");
  EXPECT_EQ(l.Tela.PessoaCodigo + " " + l.Tela.PessoaNome, "20 MARIA CONSUMIDORA");
}

} // namespace
