#include "menu/uSenhaInicial.h"

#include "core/startup/uConnection.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <array>

namespace {

struct TKind {
  const char* Coluna;
  std::array<const char*, 2> Outras;  // the other two columns, in the order their maxima are written
  const char* TipoComanda;            // COMANDAS.TIPO of the open slips that bound the seed ("" none)
  const char* Prompt;
  const char* Aberta;                 // the line of the open slip under the prompt
  const char* Menor;                  // the refusal of a seed below the open slip
};

const TKind& Kind(TTipoSenha tipo)
{
  static const std::array<TKind, 3> kinds = {{
      {"SENHANF", {"SENHACOMANDA", "SENHADELIVERY"}, "", "Insira a Senha Inicial para Nota Fiscal. Não pode ser 0(zero).", "", ""},
      {"SENHACOMANDA", {"SENHADELIVERY", "SENHANF"}, "C", "Insira a Senha Inicial para Comanda. Não pode ser 0(zero)",
       "Existe uma Comanda em aberto com a senha :",
       "A nova senha não pode ser menor que a senha da última comanda em aberto."},
      {"SENHADELIVERY", {"SENHACOMANDA", "SENHANF"}, "D", "Insira a Senha Inicial para Delivery. Não pode ser 0(zero)",
       "Existe um Delivery em aberto com a senha :",
       "A nova senha não pode ser menor que a senha do último Delivery em aberto."},
  }};
  return kinds[static_cast<size_t>(tipo)];
}

void ReiniciaTransacao(TdmConnection& dm)
{
  if (dm.FDTransaction1.Active()) dm.FDTransaction1.Commit();
  dm.FDTransaction1.StartTransaction();
}

// The number of the highest open slip of kind `tipoComanda`: the digits of MAX(SENHA), 0 when none.
int SenhaAberta(TdmConnection& dm, const std::string& tipoComanda)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT MAX(C.SENHA) AS SENHA FROM COMANDAS C WHERE C.ABERTA = 1 AND C.TIPO = :TIPO");
  q.ParamByName("TIPO").AsString(tipoComanda);
  q.Open();
  if (q.FieldByName("SENHA").IsNull()) return 0;
  const std::string digitos = SomenteNumeros(q.FieldByName("SENHA").AsString());
  return digitos.empty() || digitos.size() > 9 ? 0 : std::stoi(digitos);
}

// The line shown under a slip prompt: the last ticket of today (or of the latest day) and the open slip.
std::string Informacao(TdmConnection& dm, const TKind& k, int aberta)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  const std::string coluna = k.Coluna;
  q.SQL("SELECT S." + coluna + ", S.DATA FROM SENHA S WHERE S.DATA = (CURRENT_DATE)");
  q.Open();
  if (q.Eof()) {
    q.Close();
    q.SQL("SELECT FIRST 1 S." + coluna + ", S.DATA FROM SENHA S ORDER BY S.DATA DESC");
    q.Open();
  }
  if (q.Eof()) return {};
  std::string texto;
  const db::TField& valor = q.FieldByName(coluna);
  if (!valor.IsNull() && valor.AsInteger() > 0)
    texto = FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA").AsDateTime()) + " : Última Senha : " +
            std::to_string(valor.AsInteger());
  if (aberta > 0) texto += "\n\n" + std::string(k.Aberta) + std::to_string(aberta);
  return texto;
}

} // namespace

void GravaSenhaInicial(TdmConnection& dm, TTipoSenha tipo, int n)
{
  const TKind& k = Kind(tipo);
  const std::string coluna = k.Coluna;
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT SENHA.ID FROM SENHA WHERE SENHA.DATA = CURRENT_DATE");
  q.Open();
  const bool temDia = !q.Eof();
  q.Close();
  const TDateTime hoje = Date();
  if (temDia) {
    q.SQL("UPDATE OR INSERT INTO SENHA (DATA, " + coluna + ")\nVALUES (:DATA, :" + coluna + ")\nMATCHING (DATA)");
    q.ParamByName("DATA").AsDate(hoje);
    q.ParamByName(coluna).AsInteger(n - 1);
    q.ExecSQL();
    return;
  }
  const std::string a = k.Outras[0], b = k.Outras[1];
  q.SQL("SELECT DISTINCT MAX(SENHA." + a + ") AS " + a + ", MAX(SENHA." + b + ") AS " + b + " FROM SENHA");
  q.Open();
  const bool nuloA = q.FieldByName(a).IsNull(), nuloB = q.FieldByName(b).IsNull();
  const int maxA = nuloA ? 0 : q.FieldByName(a).AsInteger();
  const int maxB = nuloB ? 0 : q.FieldByName(b).AsInteger();
  q.Close();
  q.SQL("UPDATE OR INSERT INTO SENHA (DATA, " + coluna + ", " + a + ", " + b + ")\nVALUES (:DATA, :" + coluna + ", :" +
        a + ", :" + b + ")\nMATCHING (DATA)");
  q.ParamByName("DATA").AsDate(hoje);
  q.ParamByName(coluna).AsInteger(n - 1);
  if (nuloA) q.ParamByName(a).Clear(); else q.ParamByName(a).AsInteger(maxA);
  if (nuloB) q.ParamByName(b).Clear(); else q.ParamByName(b).AsInteger(maxB);
  q.ExecSQL();
}

bool SenhaInicial(TdmConnection& dm, IMensagem& mensagem, TTipoSenha tipo, const TPedeInteiro& pede,
                  const std::function<void()>& fechaMensagem)
{
  const TKind& k = Kind(tipo);
  ReiniciaTransacao(dm);
  std::string prompt = k.Prompt;
  int aberta = 0;
  if (*k.TipoComanda) {
    aberta = SenhaAberta(dm, k.TipoComanda);
    prompt += "\n\n" + Informacao(dm, k, aberta);
  }
  int n = 0;
  for (;;) {
    const std::optional<int> r = pede(prompt);
    if (!r) return false;
    n = *r;
    if (aberta > 0 && n < aberta) {
      mensagem.MostraMensagem(eMSG::MSG_WAR, k.Menor);
      return false;
    }
    if (n > 0) break;
  }
  struct TFecha {
    const std::function<void()>& f;
    ~TFecha()
    {
      if (f) f();
    }
  } fecha{fechaMensagem};
  mensagem.MostraMensagem(eMSG::MSG_WAIT, "Aguarde...");
  try {
    GravaSenhaInicial(dm, tipo, n);
    mensagem.MostraMensagem(eMSG::MSG_INF, "Contador Inicial redefinido.!");
    ReiniciaTransacao(dm);
  } catch (...) {
    if (dm.FDTransaction1.Active()) dm.FDTransaction1.Rollback();
    dm.FDTransaction1.StartTransaction();
    throw;
  }
  return true;
}
