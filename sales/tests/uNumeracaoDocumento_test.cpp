#include "sales/documents/uNumeracaoDocumento.h"

#include "sales/tests/uVendaTestSupport.h"

#include "sales/documents/uGravaDocumento.h"

#include "platform/rtl/DateTime.h"
#include "platform/testing/FirebirdServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace venda_test;

namespace {

const TDateTime kInicioDoDia = EncodeDateTime(2024, 11, 5, 9, 0, 0, 0);

std::string Texto(const char* valor)
{
  return valor ? valor : "NULL";
}

// A header of model 5 with `documento` and `ambiente`, written through the header's writer.
int GravaCabecalho(TFDConnectionMorv& conexao, int idModelo, int ambiente, int documento)
{
  db::ClientDataSet nf;
  AbreComoTabela(nf, conexao.FDConnection(), "NF");
  Linha(nf, {{"IDMODELO", idModelo}, {"AMBIENTE", ambiente}, {"DOCUMENTO", documento}});
  const TGravacaoDocumento g{conexao, 1, 0, nullptr};
  GravaNF(g, nf, kInicioDoDia);
  return nf.FieldByName("DOCUMENTO").AsInteger();
}

// The number a header takes and what the model keeps: the environment picks the counter, a header
// without number takes none, a stale proposal the next free number, and the last number is never
// lowered.
TEST(TomaNumeroModelo, HeaderTakesTheNumberOfItsEnvironmentNeverLowered)
{
  const struct {
    const char* Nome;
    const char* Producao;
    const char* Teste;
    int IdModelo;
    int Ambiente;
    int Proposto;
    int Tomado;
    std::string Depois;  // DOC_PRODUCAO|DOC_TESTE
  } casos[] = {
      {"production advances DOC_PRODUCAO", "41", "7", 5, 1, 42, 42, "42|7"},
      {"test advances DOC_TESTE", "41", "7", 5, 2, 8, 8, "41|8"},
      {"environment 0 is test", "41", "7", 5, 0, 8, 8, "41|8"},
      {"number 0 takes nothing", "41", "7", 5, 1, 0, 0, "41|7"},
      {"a stale proposal takes the next number", "41", "7", 5, 1, 30, 42, "42|7"},
      {"a higher number is kept", "41", "7", 5, 1, 100, 100, "100|7"},
      {"a model that never numbered", nullptr, nullptr, 5, 1, 1, 1, "1|NULL"},
      {"an unknown model keeps the proposal", "41", "7", 6, 1, 42, 42, "41|7"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    TDocumentosDatabase base;
    db::Connection leitura(base.Params());
    Exec(leitura, "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, DOC_PRODUCAO, DOC_TESTE, ATIVO) VALUES (5, '65', "
                  "'NFC-E', " + Texto(caso.Producao) + ", " + Texto(caso.Teste) + ", 1)");
    TFDConnectionMorv conexao(base.Banco());
    conexao.StartTransaction();
    EXPECT_EQ(GravaCabecalho(conexao, caso.IdModelo, caso.Ambiente, caso.Proposto), caso.Tomado);
    conexao.Commit();
    EXPECT_EQ(Scalar(leitura, "SELECT DOCUMENTO FROM NF"), std::to_string(caso.Tomado));
    EXPECT_EQ(Scalar(leitura, "SELECT COALESCE(DOC_PRODUCAO || '', 'NULL') || '|' || COALESCE(DOC_TESTE || '', "
                              "'NULL') FROM MODELO"),
              caso.Depois);
  }
}

// The proposal of BUSCA_NUMERO by the model's row or code and the company's issuer settings.
TEST(BuscaNumero, ProposesTheNextNumberOfTheEnvironment)
{
  TDocumentosDatabase base;
  db::Connection leitura(base.Params());
  CriaEmpresas(leitura, {1, 2});
  Exec(leitura, "INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, ATIVO, AMBIENTE, EMISSAO, EMISSAO_NFCE) "
                "VALUES (1, 1, 1, 1, 0, 8)");
  Exec(leitura, "INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, ATIVO, AMBIENTE, EMISSAO) VALUES (2, 2, 1, 0, 0)");
  Exec(leitura, "INSERT INTO MODELO (CODIGO, MODELO, DOC_PRODUCAO, DOC_TESTE, SERIE, ATIVO) VALUES (5, '65', 41, 7, 3, 1)");
  Exec(leitura, "INSERT INTO MODELO (CODIGO, MODELO, DOC_PRODUCAO, DOC_TESTE, SERIE, ATIVO) VALUES (6, '55', NULL, NULL, NULL, 1)");
  Exec(leitura, "INSERT INTO MODELO (CODIGO, MODELO, DOC_PRODUCAO, ATIVO) VALUES (7, '02', 90, 0)");
  Exec(leitura, "INSERT INTO MODELO (CODIGO, MODELO, DOC_PRODUCAO, ATIVO) VALUES (8, '02', 10, 1)");
  const struct {
    const char* Nome;
    const char* Modelo;
    int Empresa;
    int IdModelo;
    bool Encontrado;
    TNumeroModelo Esperado;
  } casos[] = {
      {"production: the last production number plus one, offline", "65", 1, 5, true, {42, 3, 1, 8}},
      {"test environment of another company, normal", "65", 2, 5, true, {8, 3, 0, 0}},
      {"a null number gives 1, null series 0", "55", 1, 6, true, {1, 0, 1, 0}},
      {"no issuer settings: test, issue kind 0", "65", 3, 5, true, {8, 3, 0, 0}},
      {"by code: the first active row", "02", 1, 0, true, {11, 0, 1, 0}},
      {"an unknown model gives no row", "99", 1, 0, false, {}},
  };
  TFDConnectionMorv conexao(base.Banco());
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    const auto numero = BuscaNumero(conexao, caso.Modelo, caso.Empresa, caso.IdModelo);
    ASSERT_EQ(numero.has_value(), caso.Encontrado);
    if (!numero) continue;
    EXPECT_EQ(numero->Documento, caso.Esperado.Documento);
    EXPECT_EQ(numero->Serie, caso.Esperado.Serie);
    EXPECT_EQ(numero->Ambiente, caso.Esperado.Ambiente);
    EXPECT_EQ(numero->Emissao, caso.Esperado.Emissao);
  }
}

// Through the test server: the profile of `path` on it.
TDataBase BancoNoServidor(const quelvar::testing::TFirebirdServer& servidor, const std::string& path)
{
  TDataBase b;
  b.Server = "127.0.0.1/" + std::to_string(servidor.Port());
  b.Database = path;
  b.User_Name = "SYSDBA";
  b.Password = servidor.ParamsFor(path).Password;
  return b;
}

// Two counters recording sales of one model at the same time, each sale in its own transaction
// with the number proposed at its start, never record one number twice: the numbers follow each
// other without a gap and the model keeps the last.
TEST(TomaNumeroModelo, TwoConnectionsNeverTakeOneNumber)
{
  auto& servidor = quelvar::testing::TFirebirdServer::Shared();
  TDocumentosDatabase base;
  const TDataBase banco = BancoNoServidor(servidor, base.Path());
  {
    TFDConnectionMorv admin(banco);
    CriaEmpresas(admin.FDConnection(), {1});
    Exec(admin.FDConnection(), "INSERT INTO MODELO (CODIGO, MODELO, DOC_PRODUCAO, DOC_TESTE, ATIVO) VALUES (5, '65', 41, 0, 1)");
    Exec(admin.FDConnection(), "INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, ATIVO, AMBIENTE) VALUES (1, 1, 1, 1)");
  }
  constexpr int kVendas = 15;
  std::mutex guarda;
  std::vector<int> numeros;
  std::vector<std::string> falhas;
  auto caixa = [&] {
    try {
      TFDConnectionMorv conexao(banco);
      for (int i = 0; i < kVendas; ++i) {
        conexao.StartTransaction();
        const auto proposta = BuscaNumero(conexao, "65", 1, 5);
        const int numero = GravaCabecalho(conexao, 5, proposta->Ambiente, proposta->Documento);
        conexao.Commit();
        std::lock_guard<std::mutex> l(guarda);
        numeros.push_back(numero);
      }
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> l(guarda);
      falhas.push_back(e.what());
    }
  };
  std::thread a(caixa), b(caixa);
  a.join();
  b.join();
  ASSERT_TRUE(falhas.empty()) << falhas.front();
  std::sort(numeros.begin(), numeros.end());
  std::vector<int> esperados(2 * kVendas);
  for (int i = 0; i < 2 * kVendas; ++i) esperados[static_cast<size_t>(i)] = 42 + i;
  EXPECT_EQ(numeros, esperados);
  TFDConnectionMorv leitura(banco);
  EXPECT_EQ(Scalar(leitura.FDConnection(), "SELECT COUNT(DISTINCT DOCUMENTO) || '|' || MAX(DOCUMENTO) FROM NF"),
            std::to_string(2 * kVendas) + "|" + std::to_string(41 + 2 * kVendas));
  EXPECT_EQ(Scalar(leitura.FDConnection(), "SELECT DOC_PRODUCAO FROM MODELO"), std::to_string(41 + 2 * kVendas));
}

// A counter that takes a number while another holds the model waits for it: it takes the following
// number when the other commits, the same one when the other rolls back.
TEST(TomaNumeroModelo, SecondCounterWaitsForTheFirst)
{
  auto& servidor = quelvar::testing::TFirebirdServer::Shared();
  for (bool confirma : {true, false}) {
    SCOPED_TRACE(confirma ? "first commits" : "first rolls back");
    TDocumentosDatabase base;
    const TDataBase banco = BancoNoServidor(servidor, base.Path());
    TFDConnectionMorv primeiro(banco);
    Exec(primeiro.FDConnection(), "INSERT INTO MODELO (CODIGO, MODELO, DOC_TESTE, ATIVO) VALUES (5, '65', 7, 1)");
    primeiro.StartTransaction();
    ASSERT_EQ(TomaNumeroModelo(primeiro, 5, 0, 8), 8);
    auto segundo = std::async(std::launch::async, [&banco] {
      TFDConnectionMorv conexao(banco);
      conexao.StartTransaction();
      const int numero = TomaNumeroModelo(conexao, 5, 0, 8);
      conexao.Commit();
      return numero;
    });
    EXPECT_EQ(segundo.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the second counter must wait for the model";
    if (confirma)
      primeiro.Commit();
    else
      primeiro.Rollback();
    EXPECT_EQ(segundo.get(), confirma ? 9 : 8);
  }
}

} // namespace
