#pragma once
// What the search form's tests share: the register tests' database with a few people, carriers,
// drivers, vehicles, products, classifications, price lists and animals, the company's search
// settings as a configuration row, and readers of the list and of what a choice hands over.

#include "registers/search/uBuscasLogic.h"
#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace buscas_test {

// People 1 to 11 (names beginning with "ANA" unless said), with the role each search lists.
inline constexpr const char* kPessoas[] = {
    "1, 'ANA CLIENTE', 'F', '12345678901', 1, 0, 0, 0, 0, 0, 0, 1, NULL, NULL",
    "2, 'ANA TRANSPORTES LTDA', 'J', '12345678000190', 0, 0, 1, 0, 0, 0, 0, 1, NULL, '44556677'",
    "3, 'ANA SEGUROS', 'J', '11222333000144', 0, 1, 0, 0, 0, 0, 0, 1, 'AP-77', NULL",
    "4, 'ANA MOTORISTA', 'F', '98765432100', 0, 0, 0, 1, 0, 0, 0, 1, NULL, NULL",
    "5, 'ANA INATIVA', 'F', '11111111111', 1, 0, 0, 0, 0, 0, 0, 0, NULL, NULL",
    "6, 'ANA VENDEDORA', 'F', '22222222222', 0, 0, 0, 0, 1, 1, 0, 1, NULL, NULL",
    "7, 'ANA D''ARC', 'F', '33333333333', 1, 0, 0, 0, 0, 0, 0, 1, NULL, NULL",
    "8, 'ANA 50% OFF', 'F', '44444444444', 1, 0, 0, 0, 0, 0, 0, 1, NULL, NULL",
    "9, 'ANA REPRESENTANTE', 'J', '55666777000188', 0, 0, 0, 0, 0, 0, 1, 1, NULL, NULL",
    "10, 'BRUNO CLIENTE', 'F', '66666666666', 1, 0, 0, 0, 0, 0, 0, 1, NULL, NULL",
    "11, 'ANA FORNECEDORA SEM APOLICE', 'J', '77888999000100', 0, 1, 0, 0, 0, 0, 0, 1, NULL, NULL",
};

class TBuscasBase : public cadastro_test::TCadastroBase {
protected:
  TBuscasBase()
  {
    std::vector<std::string> linhas;
    for (const char* p : kPessoas)
      linhas.push_back(std::string("INSERT INTO PESSOAS (CODIGO, NOME, PESSOAFISICAJURIDICA, CPFCNPJ, CLIENTE, FORNECEDOR, "
                      "TRANSPORTADOR, MOTORISTA, VENDEDOR, FUNCIONARIO, REPRESENTANTE, ATIVO, APOLICE, CTE_RNTRC, "
                      "APELIDO, CIDADE, CONTRIBUINTEICMS, REGIMETRIBUTARIO) VALUES (") +
          p + ", 'APELIDO', (SELECT CODIGO FROM CIDADE WHERE CIDADE = 'CURITIBA'), 1, 3)");
    Executa(linhas);
    Config.CreateDataSet({{"G_DELAYBUSCAS", db::TFieldType::ftInteger},
                          {"PESSOA_QUANTIDADE_PESQUISA", db::TFieldType::ftInteger},
                          {"PESSOA_ORDERDESC", db::TFieldType::ftInteger},
                          {"CTE", db::TFieldType::ftInteger},
                          {"DAV_LOCACAO", db::TFieldType::ftInteger},
                          {"NF_LOCACAO", db::TFieldType::ftInteger}});
    Config.Append();
    for (int i = 0; i < Config.FieldCount(); ++i) Config.Fields(i).AsInteger(0);
    Config.FieldByName("G_DELAYBUSCAS").AsInteger(300);
    Config.Post();
  }

  // Two companies with their bank accounts and PIX keys. Company 1: bank 1 "BANCO DO BRASIL" with
  // key 10 (active, static, a 20-character receiver of an 11-character city, 7 minutes), bank 2
  // "SICREDI" with key 11 (active, no provider, a duration that is no number) and key 12 (put
  // aside, Mercado Pago, 15 minutes). Company 2: bank 3 with key 13 (active).
  void ContasPix()
  {
    Executa({
        "INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (700, 'SÃO JOSÉ DOS PINHAIS', '83000-000', "
        "'PR', '4125506', 1)",
        "INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CNPJ, CIDADE) VALUES (1, 'MERCADINHO BOM PREÇO LTDA', "
        "'MERCADINHO', '11222333000181', 700)",
        "INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CNPJ, CIDADE) VALUES (2, 'FILIAL NORTE LTDA', 'FILIAL', "
        "'11222333000262', 700)",
        "INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (1, 'BANCO DO BRASIL', 1)",
        "INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (2, 'SICREDI', 1)",
        "INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (3, 'BANCO DA FILIAL', 2)",
        "INSERT INTO BANCO_PIX (ID, IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
        "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (10, 1, 1, 0, 'LOJA@MERCADINHO.COM.BR', 1, 1, "
        "'BANCO DO BRASIL', 'MERCADINHO BOM PRECO', '83005-000', 'JOÃO PESSOA', 'PB', '7')",
        "INSERT INTO BANCO_PIX (ID, IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
        "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (11, 1, 1, NULL, '11222333000181', 3, 2, "
        "'SICREDI', 'LOJA', '83005-001', 'CURITIBA', 'PR', 'DEZ')",
        "INSERT INTO BANCO_PIX (ID, IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
        "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (12, 1, 0, 13, '+5541999998888', 4, 2, "
        "'MERCADO PAGO', 'LOJA ANTIGA', '83005-002', 'CURITIBA', 'PR', '15')",
        "INSERT INTO BANCO_PIX (ID, IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
        "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (13, 2, 1, 0, 'FILIAL@MERCADINHO.COM.BR', 1, 3, "
        "'BANCO DA FILIAL', 'FILIAL', '83005-003', 'CURITIBA', 'PR', '5')",
    });
  }

  // Runs the statements in order, each committed, on a connection other than the program's.
  void Executa(const std::vector<std::string>& sqls) const
  {
    for (const std::string& sql : sqls) m_base.Exec(sql);
  }

  // Sets configuration column `coluna` to `valor`.
  void Configura(const std::string& coluna, int valor)
  {
    Config.Edit();
    Config.FieldByName(coluna).AsInteger(valor);
    Config.Post();
  }

  // A search of kind `busca` for return kind `retorno`, with the company 1 and stock location 1.
  std::unique_ptr<TfrmBuscasLogic> Logica(TTipoBusca busca, TTipoRetorno retorno)
  {
    auto l = std::make_unique<TfrmBuscasLogic>(*m_dm, m_msg, &Config, 1, 1);
    l->TipoBusca = busca;
    l->TipoRetorno = retorno;
    l->OnSeleciona = [this](const TSelecaoBusca& s) { Recebidos.push_back(s); };
    return l;
  }

  // The values of column `campo` of the list, in its order, joined with ",".
  static std::string Lista(TfrmBuscasLogic& l, const std::string& campo)
  {
    std::string out;
    db::ClientDataSet& c = l.cdsConsulta;
    if (!c.Active()) return "(closed)";
    for (int r = 1; r <= c.RecordCount(); ++r) out += (out.empty() ? "" : ",") + c.ValueAt(r, campo).AsString();
    return out;
  }

  // What a choice wrote, one step each: "dest=text", "field:=value", ">focus", ">?focus if possible",
  // "list[item]", "list[#n]", "list[]", "+shown"/"-hidden", "ticked"/"unticked" as "[x]"/"[ ]",
  // "method()"; joined with "; ".
  static std::string Escritas(const TSelecaoBusca& s)
  {
    std::string out;
    for (const TEscrita& e : s.Escritas) {
      std::string p;
      const std::string v = e.Valor.IsNull() ? "null" : e.Valor.AsString();
      switch (e.Tipo) {
      case TTipoEscrita::Texto: p = e.Destino + "=" + v; break;
      case TTipoEscrita::Campo: p = e.Destino + ":=" + v; break;
      case TTipoEscrita::Foco: p = ">" + e.Destino; break;
      case TTipoEscrita::FocoSePossivel: p = ">?" + e.Destino; break;
      case TTipoEscrita::Item: p = e.Destino + "[" + v + "]"; break;
      case TTipoEscrita::ItemIndice: p = e.Destino + "[#" + v + "]"; break;
      case TTipoEscrita::SemItem: p = e.Destino + "[]"; break;
      case TTipoEscrita::Visivel: p = (e.Valor.AsInteger() ? "+" : "-") + e.Destino; break;
      case TTipoEscrita::Marcado: p = e.Destino + (e.Valor.AsInteger() ? "[x]" : "[ ]"); break;
      case TTipoEscrita::Metodo: p = e.Destino + "()"; break;
      }
      out += (out.empty() ? "" : "; ") + p;
    }
    return s.Formulario + ": " + out;
  }

  db::ClientDataSet Config;
  std::vector<TSelecaoBusca> Recebidos;
};

} // namespace buscas_test
