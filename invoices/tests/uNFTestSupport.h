#pragma once
// What the invoice tests share: the register tests' database with company 1 (its settings and
// issuer settings), the document models of the company and of another one, exit and entry CFOPs
// with their payment operations, two sellers, and the invoice rules set up on the program's
// connection, configuration and document data modules for user 1 (employee 10).

#include "invoices/uNFLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/screens/uFormSetup.h"

#include "platform/db/ClientDataSet.h"

#include <memory>
#include <string>

namespace nf_test {

inline constexpr int kFuncionario = 10;

class TNFBase : public cadastro_test::TCadastroBase {
protected:
  TNFBase()
  {
    Run("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) "
        "VALUES (1, 'MATRIZ LTDA', 'MATRIZ', (SELECT MIN(CODIGO) FROM CIDADE))");
    Run("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) "
        "VALUES (2, 'FILIAL LTDA', 'FILIAL', (SELECT MIN(CODIGO) FROM CIDADE))");
    Run("INSERT INTO CONFIG (IDEMPRESA) VALUES (1)");
    Run("INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, AMBIENTE, EMISSAO, EMISSAO_NFCE) VALUES (1, 1, 2, 0, 1)");
    // The users start with none of the invoice's menus and rights; a test gives what it needs.
    Run("UPDATE USUARIOS SET USER_EXIBECADASTROSNF = 0, USER_EXIBERETIRADASNF = 0, USER_EXIBEIMPORTARXMLNF = 0, "
        "USER_EXIBEFATURARDAVNF = 0, USER_EXIBERESERVASNF = 0, USER_EXIBEDEVOLVERDOCNF = 0, PERMITEOPCOESNF = 0, "
        "PERMITEFINANCEIRONF = 0, TROCAVENDEDOR = 0");
    Run("UPDATE USUARIOS SET IDPESSOA = 10 WHERE CODIGO = 1");
    Run("UPDATE USUARIOS SET IDPESSOA = 11 WHERE CODIGO = 2");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, VENDEDOR, ATIVO) VALUES (10, 'ANA VENDEDORA', 1, 1)");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, VENDEDOR, ATIVO) VALUES (11, 'BRUNO CAIXA', 1, 0)");
    // Models: CODIGO, MODELO, DESCRICAO, SERIE, DOC_TESTE, SERVICO, ENTRADA, DEVOLUCAOENTRADA,
    // DEVOLUCAOSAIDA, ATIVO, IDEMPRESA.
    for (const char* m : {"1, '55', 'NF-E', 1, 41, 0, 1, 1, 1, 1, 1", "2, '65', 'NFC-E', 3, 7, 0, 0, 0, 0, 1, 1",
                          "3, '02', 'VENDA AO CONSUMIDOR', 0, 0, 1, 1, 0, 1, 1, 1",
                          "4, '01', 'NOTA FISCAL', NULL, NULL, 1, 1, 0, 0, 1, 1",
                          "5, '99', 'OUTROS (INATIVO)', 0, 0, 0, 0, 0, 0, 0, 1",
                          "6, '55', 'NF-E FILIAL', 1, 900, 0, 1, 1, 1, 1, 2",
                          "7, '33', 'NAO ENTRA', 0, 0, 0, 1, 0, 0, 1, 1"})
      Run(std::string("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, SERIE, DOC_TESTE, SERVICO, ENTRADA, "
                      "DEVOLUCAOENTRADA, DEVOLUCAOSAIDA, ATIVO, IDEMPRESA) VALUES (") + m + ")");
    Run("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 1)");
    Run("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (2, 'CARTAO', 3)");
    Run("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (3, 'PIX', 1)");
    Run("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (4, 'A PRAZO', 2)");
    // CFOPs: CODIGO, CFOP, DESCRICAO, TIPOMOVI, NFBASEADA, OBS, ATIVO, IDEMPRESA.
    for (const char* c : {"10, '5102', 'VENDA', 'S', 0, NULL, 1, 1", "11, '6102', 'VENDA FORA', 'S', 0, NULL, 1, 1",
                          "12, '7501', 'EXPORTACAO', 'S', 0, 'EXPORTACAO INDIRETA', 1, 1",
                          "13, '5405', 'VENDA ST (INATIVA)', 'S', 0, NULL, 0, 1",
                          "14, '5102', 'VENDA FILIAL', 'S', 0, NULL, 1, 2",
                          "15, '1102', 'COMPRA', 'E', 0, NULL, 1, 1", "16, '2102', 'COMPRA FORA', 'D', 0, NULL, 1, 1",
                          "17, '5202', 'DEVOLUCAO DE COMPRA', 'DE', 0, NULL, 1, 1",
                          "18, '1202', 'DEVOLUCAO DE VENDA', 'DS', 0, NULL, 1, 1",
                          "19, '5929', 'BASEADA', 'S', 1, NULL, 1, 1"})
      Run(std::string("INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, TIPOMOVI, NFBASEADA, OBS, ATIVO, IDEMPRESA) VALUES (") +
          c + ")");
    // The operations of each CFOP in their order: 5102 cash, card, PIX; 6102 term, cash; 7501 cash.
    int id = 1;
    for (const auto& [cfop, operacao, ordem] : {std::tuple{10, 1, 1}, std::tuple{10, 2, 2}, std::tuple{10, 3, 3},
                                                 std::tuple{11, 4, 1}, std::tuple{11, 1, 2}, std::tuple{12, 1, 1},
                                                 std::tuple{15, 1, 1}, std::tuple{17, 1, 1}, std::tuple{18, 1, 1}})
      Run("INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO, IDORDEM, EMPRESA) VALUES (" + std::to_string(id++) + ", " +
          std::to_string(cfop) + ", " + std::to_string(operacao) + ", " + std::to_string(ordem) + ", 1)");
    m_config = std::make_unique<TDMConfig>(*m_dm);
    m_config->CarregaConfigEmpresa(1);
    m_config->CarregaConfigEmissor(1);
    m_dataSets = std::make_unique<TdmDataSets>();
  }

  // Sets `atribuicoes` ("NFE_ENTREGA = 1, ...") in company 1's settings and reads them again.
  void Config(const std::string& atribuicoes)
  {
    if (!atribuicoes.empty())
      Run("UPDATE CONFIG SET " + atribuicoes + " WHERE IDEMPRESA = 1");
    m_config->CarregaConfigEmpresa(1);
  }

  // Runs the statements of `sqls`, separated by ";", each on its own.
  void RunAll(std::string sqls) const
  {
    while (!sqls.empty()) {
      const size_t fim = sqls.find(';');
      Run(sqls.substr(0, fim));
      sqls = fim == std::string::npos ? std::string() : sqls.substr(fim + 1);
    }
  }

  // The screen context of user 1 in company 1.
  static TContextoTela TelaContexto()
  {
    TContextoTela t;
    t.User = cadastro_test::kUsuarioTotal;
    t.Empresa = 1;
    t.RazaoSocial = "MATRIZ LTDA";
    return t;
  }

  TNFContexto Contexto(int usuario = cadastro_test::kUsuarioTotal, const std::string& modulo = {})
  {
    TNFContexto c;
    c.dm = m_dm.get();
    c.Config = m_config.get();
    c.DataSets = &m_dataSets;
    c.Mensagem = &m_msg;
    c.User = usuario;
    c.Empresa = 1;
    c.IDFuncionario = usuario == cadastro_test::kUsuarioTotal ? kFuncionario : 11;
    c.Modulo = modulo;
    return c;
  }

  // The rules for a document of kind `tipo` and event `evento`, shown (the opening as the form runs it).
  std::unique_ptr<TfrmNFLogic> Abre(TTipoDocumento tipo, TEvento evento = TEvento::tNovo,
                                    int usuario = cadastro_test::kUsuarioTotal, const std::string& modulo = {})
  {
    auto l = std::make_unique<TfrmNFLogic>(Contexto(usuario, modulo));
    l->TipoDocumento = tipo;
    l->Evento = evento;
    l->FormShow();
    return l;
  }

  TdmDataSets& DS() const { return *m_dataSets; }
  // A field of the document's header as text ("" for null).
  std::string NF(const char* campo) const
  {
    db::TClientField& f = m_dataSets->cdsNF.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
  }
  // The values of `campo` in every row of `cds`, joined with ",".
  static std::string Coluna(db::ClientDataSet& cds, const char* campo)
  {
    std::string out;
    const int i = cds.FieldIndex(campo);
    for (int r = 1; cds.Active() && r <= cds.RecordCount(); ++r)
      out += (out.empty() ? "" : ",") + (i < 0 || cds.ValueAt(r, i).IsNull() ? std::string() : cds.ValueAt(r, i).AsString());
    return out;
  }

  std::unique_ptr<TDMConfig> m_config;
  std::unique_ptr<TdmDataSets> m_dataSets;
};

} // namespace nf_test
