#pragma once
// What the counter's tests share: a base with company 1, the cashier 5 (person 500, log-in CAIXA),
// the models 02, 55 and 65, the counter's context over it with rights and windows chosen by the
// test, and a receipt printer on a TCP port of this machine that keeps what it receives.

#include "sales/counter/uPDVLogic.h"

#include "core/tests/uConexaoTestSupport.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/testing/net/LocalSocket.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pdv_test {

// A receipt printer on a TCP port of this machine that keeps what it receives, over one connection
// after another.
struct TImpressoraTCP {
  std::atomic<bool> parar{false};
  std::atomic<int> lidas{0};
  int porta = 0;
  int fd = quelvar::testing::detail::ListenLocal(porta);
  std::future<std::string> recebido = std::async(std::launch::async, [this] {
    std::string tudo;
    while (!parar) {
      const int c = quelvar::testing::detail::AcceptWithin(fd, 100, parar);
      if (c < 0) continue;
      quelvar::testing::detail::TLineConnection con(c);
      tudo += con.ReadAll(parar);
      ++lidas;
    }
    return tudo;
  });
  ~TImpressoraTCP() {
    parar = true;
    if (recebido.valid()) recebido.wait();
    close(fd);
  }
  std::string Porta() const { return "TCP:127.0.0.1:" + std::to_string(porta); }
  // What arrived over the first `conexoes` connections (waiting up to 3 s for them).
  std::string Bytes(int conexoes = 1) {
    for (int i = 0; i < 300 && lidas < conexoes; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    parar = true;
    return recebido.get();
  }
};

class TPDVFixture : public startup_test::TConexaoFixture {
public:
  // The base and the connection; `ini` is added to morvconfig.ini.
  explicit TPDVFixture(const std::string& nome, const std::string& ini = {}) : TConexaoFixture(nome) {
    startup_test::AddEmpresa(base.Params(), 1, "MERCADO BOM PRECO LTDA");
    Sql("UPDATE EMPRESA SET CNPJ = '11222333000181'");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME) VALUES (500, 'ANA CAIXA')");
    Sql("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, IDPESSOA, ATIVO) VALUES (5, 'CAIXA', 1, 500, 1)");
    Sql("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, DOC_TESTE, DOC_PRODUCAO, SERIE, ATIVO) "
        "VALUES (1, '02', 'VENDA AO CONSUMIDOR', 40, 0, 1, 1)");
    Sql("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, DOC_TESTE, DOC_PRODUCAO, SERIE, ATIVO) "
        "VALUES (2, '55', 'NOTA FISCAL ELETRONICA', 120, 0, 1, 1)");
    Sql("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, DOC_TESTE, DOC_PRODUCAO, SERIE, ATIVO) "
        "VALUES (3, '65', 'NFC-E', 7, 0, 1, 1)");
    Sql("UPDATE MODELO SET IDEMPRESA = 1");
    // The cash sale the counter's CFOP offers, and a unit sold only whole.
    Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO, IDEMPRESA) VALUES (90, 'VENDA A VISTA', 2, 1, 1)");
    Sql("INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, ATIVO, IDEMPRESA) VALUES (1, '5102', 'VENDA', 1, 1)");
    Sql("INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO, DESCRICAO, IDORDEM, EMPRESA) "
        "VALUES (1, 1, 90, 'VENDA A VISTA', 1, 1)");
    Sql("INSERT INTO UNIDADES (CODIGO, DESCRICAO, PERMITEFATORACAO, ATIVO) VALUES ('CX', 'CAIXA', 0, 1)");
    // The NCM and tax rule every product of the tests takes: ICMS 18 % over the line, PIS 0,65 %,
    // COFINS 3 %, approximate taxes 10 % national, 15 % imported and 5 % state.
    Sql("INSERT INTO NCM (CODIGO, DESCRICAO, NCM, TRIBUTOESTIMADONAC, TRIBUTOESTIMADOIMP, TRIBUTOESTIMADOEST, "
        "TRIBUTOESTIMADOMUN, VERSAOTABELA) VALUES (1, 'OUTROS', '19059090', 10, 15, 5, 0, '24.1.A')");
    Sql("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ALIQUOTAREF, ORIGEM) VALUES (1, 'TRIBUTADO 18%', '00', 18, '0')");
    Sql("INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ORIGEM, ALIQUOTA_ICMSSAIDA, "
        "CST_PISSAIDA, ALIQUOTA_PISSAIDA, CST_COFINSSAIDA, ALIQUOTA_COFINSSAIDA, CST_IPISAIDA, FORMULA_BASEICMS, "
        "FORMULA_VALORICMS) VALUES (1, 1, 'SP', '00', '0', 18, '01', 0.65, '01', 3, '99', 'VLP', 'BCICMS*ALICMS/100')");
    CriaConexao(ini);
  }

  // A product for sale: code, description, cash price and barcode; `mais` sets further columns
  // ("PRECOPRAZO = 12, UNIDADE = 'CX'").
  void Produto(int codigo, const std::string& descricao, const std::string& preco, const std::string& barras = {},
               const std::string& mais = {}) const {
    Sql("INSERT INTO PRODUTOS (CODIGO, CODIGOPRODUTO, DESCRICAO, UNIDADE, PRECO, CODIGOBARRAS, TIPOPRODUTO, ATIVO, ITEM) "
        "VALUES (" + std::to_string(codigo) + ", '" + std::to_string(codigo) + "', '" + descricao + "', 'UN', " + preco +
        ", " + (barras.empty() ? "NULL" : "'" + barras + "'") + ", '00', 1, 'P')");
    Sql("UPDATE PRODUTOS SET NCM = 1, TRIBUTACAO = 1 WHERE CODIGO = " + std::to_string(codigo));
    if (!mais.empty()) Sql("UPDATE PRODUTOS SET " + mais + " WHERE CODIGO = " + std::to_string(codigo));
  }

  // The first column of the first row of `sql` as text ("" with no row, "NULL" for null).
  std::string Scalar(const std::string& sql) const {
    db::Connection propria(base.Params());
    db::Query q(base.HeldOr(propria));
    q.SQL(sql);
    q.Open();
    return q.Eof() ? "" : (q.Fields(0).IsNull() ? "NULL" : q.Fields(0).AsString());
  }

  // The counter's context: the rights in `direitos` are granted, the windows in `janelas` exist
  // (each opening is kept in `abertas` as "class Field=value ...").
  TContextoPDV Contexto() {
    TContextoPDV c;
    c.dm = dm.get();
    c.Mensagem = &mensagem;
    c.Empresa = 1;
    c.User = 5;
    c.IDUsuario = c.IDFuncionario = 500;
    c.Usuario = c.NomeUsuario = "CAIXA";
    c.IDCaixaPrincipal = [this] { return caixa; };
    c.VerificaPermissaoEspecial = [this](int codigo, const std::string& pergunta) {
      pedidos.push_back(std::to_string(codigo) + (pergunta.empty() ? "" : " " + pergunta));
      return direitos.count(codigo) > 0;
    };
    c.AbreForm = [this](const std::string& classe, const TPresetsPDV& presets) -> std::optional<int> {
      if (!janelas.count(classe)) return std::nullopt;
      std::string linha = classe;
      for (const auto& [campo, valor] : presets) linha += " " + campo + "=" + valor;
      abertas.push_back(linha);
      if (auto a = acoes.find(classe); a != acoes.end()) a->second();
      return 1;
    };
    c.POSNAOFISCAL = &pos;
    pos.Aguardar = [](int) {};
    return c;
  }

  std::set<int> direitos;
  std::set<std::string> janelas;
  std::map<std::string, std::function<void()>> acoes;  // what a window does while it is open
  std::vector<std::string> abertas;
  std::vector<std::string> pedidos;
  int caixa = 0;
  TREVuPosPrinter pos;
};

}  // namespace pdv_test
