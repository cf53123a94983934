#include "core/routines/uGeraSenha.h"

#include "core/routines/uFuncoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

namespace {

struct TContador {
  const char* Coluna;
  const char* Prefixo;
  const char* TipoComanda;  // the slips whose open tickets it goes on from; nullptr: none
};

constexpr std::array<TContador, 3> kContadores{{
    {"SENHANF", "NF", nullptr},
    {"SENHACOMANDA", "CO", "C"},
    {"SENHADELIVERY", "DE", "D"},
}};

// Firebird's codes for a row another transaction changed or holds, and for a key already taken:
// the draw is repeated.
constexpr std::array<int64_t, 6> kConflitos{
    335544336,  // deadlock (update conflicts with concurrent update)
    335544345,  // lock conflict on no wait transaction
    335545096,  // update conflict
    335544451,  // update conflicts with concurrent update
    335544665,  // unique key violation
    335544349,  // attempt to store duplicate value
};
constexpr int kTentativas = 50;

bool Conflito(const db::EDatabaseError& e)
{
  return std::find(kConflitos.begin(), kConflitos.end(), e.GdsCode()) != kConflitos.end();
}

// The highest number among the tickets of the open slips of type `tipo`; 0 when none has one.
int64_t MaiorSenhaAberta(db::Query& q, const char* tipo)
{
  q.SQL("SELECT ID, SENHA FROM COMANDAS WHERE TIPO = :TIPO AND ABERTA = 1 AND SENHA IS NOT NULL AND SENHA <> ''");
  q.ParamByName("TIPO").AsString(tipo);
  int64_t maior = 0;
  for (q.Open(); !q.Eof(); q.Next()) {
    const std::string senha = q.FieldByName("SENHA").AsString();
    const std::string digitos = SomenteNumeros(senha);
    int64_t n = 0;
    if (digitos.empty() || !TryStrToInt64(digitos, n))
      throw EConvertError("A senha '" + senha + "' da comanda " + q.FieldByName("ID").AsString() +
                          " não é um número.");
    maior = std::max(maior, n);
  }
  return maior;
}

// Today's row made from the latest day, with the drawn counter already one further; returns the
// number drawn.
int64_t AbreDia(db::Connection& con, db::Transaction& t, const TContador& sorteado)
{
  db::Query q(con, &t);
  q.SQL("SELECT FIRST 1 SENHANF, SENHACOMANDA, SENHADELIVERY FROM SENHA WHERE ID > 0 ORDER BY DATA DESC");
  q.Open();
  std::array<int64_t, kContadores.size()> valores{};
  const bool primeiroUso = q.Eof();
  for (size_t i = 0; i < kContadores.size(); ++i)
    valores[i] = primeiroUso ? 0 : q.FieldByName(kContadores[i].Coluna).AsInt64();
  q.Close();

  int64_t numero = 0;
  for (size_t i = 0; i < kContadores.size(); ++i) {
    const TContador& c = kContadores[i];
    if (!primeiroUso && sorteado.TipoComanda && c.TipoComanda)
      valores[i] = std::max(valores[i], MaiorSenhaAberta(q, c.TipoComanda));
    if (&c == &sorteado) numero = ++valores[i];
  }

  q.SQL("INSERT INTO SENHA (DATA, SENHANF, SENHACOMANDA, SENHADELIVERY) VALUES (CURRENT_DATE, :NF, :CO, :DE)");
  q.ParamByName("NF").AsInt64(valores[0]);
  q.ParamByName("CO").AsInt64(valores[1]);
  q.ParamByName("DE").AsInt64(valores[2]);
  q.ExecSQL();
  return numero;
}

int64_t Sorteia(db::Connection& con, db::Transaction& t, const TContador& c)
{
  // Every sale draws one: the statement stays prepared on the connection.
  const std::string coluna = c.Coluna;
  db::Query& q = con.KeptQuery("UPDATE SENHA SET " + coluna + " = COALESCE(" + coluna + ", 0) + 1 WHERE DATA = "
                               "CURRENT_DATE RETURNING " + coluna,
                               &t);
  // Without today's row the returned value is null (the count is not asked: one trip fewer).
  q.Execute();
  if (!q.FieldByName(coluna).IsNull()) return q.FieldByName(coluna).AsInt64();
  return AbreDia(con, t, c);
}

std::string EscreveSenha(db::Connection& con, db::Transaction& t, const TContador& c, const std::string& numero, int id)
{
  if (numero.empty()) return {};
  const std::string senha =
      std::string(c.Prefixo) + (numero.size() < 5 ? std::string(5 - numero.size(), '0') : std::string()) + numero;
  db::Query& q = con.KeptQuery(c.TipoComanda ? "UPDATE COMANDAS SET SENHA = :SENHA WHERE ID = :ID"
                                             : "UPDATE NF SET SENHA = :SENHA WHERE CODIGO = :ID",
                               &t);
  q.ParamByName("SENHA").AsString(senha);
  q.ParamByName("ID").AsInteger(id);
  q.Execute();
  return senha;
}

const TContador& Contador(const std::string& coluna)
{
  const auto c =
      std::find_if(kContadores.begin(), kContadores.end(), [&](const TContador& k) { return coluna == k.Coluna; });
  if (c == kContadores.end()) throw Exception("Contador de senha desconhecido: " + coluna);
  return *c;
}

void Reinicia(TdmConnection& dm) noexcept
{
  try {
    if (dm.FDTransaction1.Active()) dm.FDTransaction1.Rollback();
    dm.FDTransaction1.StartTransaction();
  } catch (...) {
    // The error that brought us here is the one the caller must see.
  }
}

}  // namespace

std::string GravaSenhaDocumento(TdmConnection& dm, const std::string& prefixo, const std::string& numero, int id)
{
  const auto c =
      std::find_if(kContadores.begin(), kContadores.end(), [&](const TContador& k) { return prefixo == k.Prefixo; });
  if (c == kContadores.end()) throw Exception("Prefixo de senha desconhecido: " + prefixo);
  return EscreveSenha(dm.FDConnection1, dm.FDTransaction1, *c, numero, id);
}

void GeraSenha(TdmConnection& dm, const std::string& coluna, int id)
{
  const TContador* c = &Contador(coluna);
  dm.Executa([&] {
    dm.AbreConexao();
    dm.Commit();
    for (int tentativa = 1;; ++tentativa) {
      try {
        EscreveSenha(dm.FDConnection1, dm.FDTransaction1, *c,
                     IntToStr(Sorteia(dm.FDConnection1, dm.FDTransaction1, *c)), id);
        dm.Commit();
        return;
      } catch (const db::EDatabaseError& e) {
        Reinicia(dm);
        if (!Conflito(e) || tentativa >= kTentativas) throw;
      } catch (...) {
        Reinicia(dm);
        throw;
      }
    }
  });
}

std::string GeraSenhaNaTransacao(db::Connection& conexao, db::Transaction& transacao, const std::string& coluna, int id)
{
  const TContador& c = Contador(coluna);
  if (!transacao.Active()) throw Exception("GeraSenhaNaTransacao: a transação não está ativa.");
  for (int tentativa = 1;; ++tentativa) {
    try {
      return EscreveSenha(conexao, transacao, c, IntToStr(Sorteia(conexao, transacao, c)), id);
    } catch (const db::EDatabaseError& e) {
      // Another workstation drew or opened the day while this one waited: once it committed, the
      // statement sees its row (the transaction reads what is committed) and draws the next number.
      if (!Conflito(e) || tentativa >= kTentativas) throw;
      thread_local std::mt19937 gerador{std::random_device{}()};
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(1, std::min(20, 1 << std::min(tentativa, 5)))(gerador)));
    }
  }
}
