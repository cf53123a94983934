#pragma once
// What the fiscal register tests share: the register tests' database (the program's schema, users 1
// with every right and 2 with none) with the rights of the models and CFOP registers, a few payment
// operations of both the sales and the purchase groups and two tax rules; the register forms set up
// on it.

#include "registers/tests/uCadastroTestSupport.h"

#include "registers/uCadastro.h"

#include <memory>
#include <string>

namespace edocs_test {

inline constexpr int kCFOP = 18;
inline constexpr int kModelos = 19;

class TEdocsBase : public cadastro_test::TCadastroBase {
protected:
  TEdocsBase()
  {
    Direitos(cadastro_test::kUsuarioTotal, kCFOP, "1, 1, 1, 1, 1, 1");
    Direitos(cadastro_test::kUsuarioTotal, kModelos, "1, 1, 1, 1, 1, 1");
    Run("INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, TIPO, GRUPOOP) VALUES (2, 'VENDA À VISTA', 'DINHEIRO', 1)");
    Run("INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, TIPO, GRUPOOP) VALUES (14, 'CARTÃO DE CRÉDITO', 'CREDITO', 1)");
    Run("INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, TIPO, GRUPOOP) VALUES (0, 'COMPRA À VISTA', 'DINHEIRO', 0)");
    // Sales 1 to 4 and 9 (deactivated), a sale of another company (6), a purchase (5).
    for (const char* o : {"1, 'DINHEIRO', 2, 1, 1", "2, 'CARTAO CREDITO', 14, 1, 1", "3, 'CARTAO DEBITO', 14, 1, 1",
                          "4, 'PIX', 2, 1, 1", "5, 'COMPRA A VISTA', 0, 1, 1", "6, 'DINHEIRO FILIAL', 2, 1, 2",
                          "9, 'CHEQUE', 2, 0, 1"})
      Run(std::string("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO, IDEMPRESA) VALUES (") + o + ")");
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (1, '00', 'TRIBUTADO 18%')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (2, '60', 'SUBSTITUICAO')");
  }

  // The screen of a register for user `usuario` of company 1.
  TCadastroTela Tela(int usuario = cadastro_test::kUsuarioTotal)
  {
    TCadastroTela t;
    t.dm = m_dm.get();
    t.Mensagem = &m_msg;
    t.Relatorio = &m_rel;
    t.Contexto.User = usuario;
    t.Contexto.Empresa = 1;
    t.Contexto.RazaoSocial = "MATRIZ LTDA";
    return t;
  }
};

} // namespace edocs_test
