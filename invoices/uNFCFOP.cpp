// The CFOP of an invoice item, from the operation's CFOP, the item's ICMS code, the product type
// and where the party stands; and the choice of another operation in the header.

#include "invoices/uNFLogic.h"

#include "core/persistence/uDataSets.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

bool Em(std::string_view v, std::initializer_list<std::string_view> lista)
{
  return std::find(lista.begin(), lista.end(), v) != lista.end();
}

// The CFOP as a number, for the ranges of the lists (0 when it is none).
int Numero(const std::string& cfop)
{
  return StrToIntDef(cfop, 0);
}

bool Entre(int v, int de, int ate)
{
  return v >= de && v <= ate;
}

// ICMS codes without tax substitution (N) and with it (S: S1 withheld before, S2 withheld now).
bool GrupoN(std::string_view cst)
{
  return Em(cst, {"00", "20", "40", "41", "50", "51", "90", "101", "102", "103", "300", "400", "900"});
}
bool GrupoS1(std::string_view cst)
{
  return Em(cst, {"60", "500"});
}
bool GrupoS2(std::string_view cst)
{
  return Em(cst, {"10", "30", "70", "201", "202", "203"});
}

// Product types for resale (R) and of own production (P), on the exit and the entry side.
bool RevendaSaida(std::string_view t)
{
  return Em(t, {"00", "01", "02", "07", "09", "10", "99"});
}
bool ProducaoSaida(std::string_view t)
{
  return Em(t, {"03", "04", "05", "06"});
}
bool RevendaEntrada(std::string_view t)
{
  return Em(t, {"00", "02", "09", "10", "99"});
}
bool ProducaoEntrada(std::string_view t)
{
  return Em(t, {"01", "02", "03", "04", "05", "06"});
}

} // namespace

std::string TfrmNFLogic::SelecionaCFOP(std::string CFOP, std::string CST, std::string TipoProduto, bool Contribuinte,
                                       bool Exterior, bool Interno, bool Lubrificante)
{
  CFOP = SomenteNumeros(CFOP);
  const bool proprio = TipoDocumento == TTipoDocumento::tdEntradaPropria || TipoDocumento == TTipoDocumento::tdSaida ||
                       TipoDocumento == TTipoDocumento::tdDevolucaoEntrada ||
                       TipoDocumento == TTipoDocumento::tdDevolucaoSaida;
  if (proprio) {
    // The interstate mark follows the box at every choice, so unticking it takes it off again.
    if (EditandoNF())
      dmDataSets().cdsNF.FieldByName("INTERESTADUAL").AsInteger(Tela.Interestadual ? 1 : 0);
    if (Tela.Interestadual) {
      Interno = false;
      Exterior = false;
    } else if (Exterior) {
      const bool retira = Tela.Retira == 0;
      Variavel.CONSUMIDOR = retira;
      Interno = retira;
      Exterior = !retira;
    }
  }
  if (TipoProduto.size() < 2)
    TipoProduto = "00";
  if (CFOP.empty() || CFOP == "0")
    CFOP = "5102";
  if (CST.empty() || CST == "0")
    CST = "00";
  const bool n = GrupoN(CST), s1 = GrupoS1(CST), s2 = GrupoS2(CST), s = s1 || s2;
  auto par = [&Interno](const char* dentro, const char* fora) { return std::string(Interno ? dentro : fora); };
  const int cfop = Numero(CFOP);
  std::string r;
  // The abroad code replaces a result the row gave.
  auto exterior = [&r, &Exterior](const char* codigo) {
    if (Exterior && !r.empty())
      r = codigo;
  };

  if (CFOP == "1353")
    r = par("1353", "2353");

  // Returns of sales.
  if (Em(CFOP, {"1201", "1202", "1410", "1411", "2201", "2202", "2410", "2411"})) {
    if (RevendaSaida(TipoProduto)) {
      if (n) r = par("1202", "2202");
      else if (s) r = par("1411", "2411");
      exterior("3102");
    } else if (ProducaoSaida(TipoProduto)) {
      if (n) r = par("1201", "2201");
      else if (s) r = par("1410", "2410");
      exterior("3101");
    } else if (TipoProduto == "08") {
      r = par("1202", "2202");
      exterior("3202");
    }
  }

  // Returns of purchases.
  if (Em(CFOP, {"5201", "5202", "5410", "5411", "6201", "6202", "6410", "6411"})) {
    if (RevendaSaida(TipoProduto)) {
      if (n) r = par("5202", "6202");
      else if (s) r = par("5411", "6411");
      exterior("7102");
    } else if (ProducaoSaida(TipoProduto)) {
      if (n) r = par("5201", "6201");
      else if (s) r = par("5410", "6410");
      exterior("7101");
    } else if (TipoProduto == "08") {
      r = par("5202", "6202");
      exterior("7202");
    }
  }

  // Sales.
  const bool venda = Em(CFOP, {"5100", "5101", "5102", "5103", "5105", "5106", "5110", "5400", "5401", "5402", "5403",
                               "5405", "5551", "6551", "7551", "7101", "7102"}) ||
                     Entre(cfop, 5650, 5656) || Entre(cfop, 6100, 6110) || Entre(cfop, 6400, 6404) ||
                     Entre(cfop, 6650, 6656);
  if (venda) {
    const std::string lubrificante = par("5656", "6656");
    if (RevendaSaida(TipoProduto)) {
      if (n) {
        if (Lubrificante) r = lubrificante;
        else if (Interno) r = "5102";
        else r = Exterior ? "7102" : (Contribuinte ? "6102" : "6108");
      } else if (s1) {
        r = Lubrificante ? lubrificante : par("5405", "6404");
      } else if (s2) {
        r = Lubrificante ? lubrificante : par("5403", "6403");
      }
    } else if (ProducaoSaida(TipoProduto)) {
      if (n) r = Lubrificante ? lubrificante : (Contribuinte ? par("5101", "6101") : par("5101", "6107"));
      else if (s) r = Lubrificante ? lubrificante : par("5401", "6401");
      exterior("7101");
    } else if (TipoProduto == "08") {
      r = Exterior ? "7551" : par("5551", "6551");
    }
  }

  // Sales to the free-trade zone.
  if (CFOP == "5109" || CFOP == "5110") {
    r = RevendaSaida(TipoProduto) ? par("5110", "6110") : par("5109", "6109");
    exterior("7102");
  }

  if (r.empty()) {
    if (CFOP[0] == '5' && !Interno)
      CFOP = "6" + CFOP.substr(1, 3);
    r = CFOP;
  }
  if (TipoDocumento != TTipoDocumento::tdEntradaPropria && TipoDocumento != TTipoDocumento::tdEntradaTerceiros)
    return r;

  // Purchases; a type of both groups ("02") takes the own-production row, which comes after.
  const bool compra = Em(CFOP, {"1109", "1110", "1551", "2551", "3551", "3101", "3102"}) || Entre(cfop, 1100, 1106) ||
                      Entre(cfop, 1400, 1403) || Entre(cfop, 1405, 1405) || Entre(cfop, 1650, 1656) ||
                      Entre(cfop, 2100, 2110) || Entre(cfop, 2400, 2404) || Entre(cfop, 2650, 2656);
  if (compra) {
    const std::string lubrificante = par("1652", "2652");
    if (RevendaEntrada(TipoProduto)) {
      if (n) r = Lubrificante ? lubrificante : par("1102", "2102");
      else if (s) r = Lubrificante ? lubrificante : par("1403", "2403");
      exterior("3102");
    }
    if (TipoProduto == "07") {
      if (n) r = Lubrificante ? par("1407", "2407") : par("1556", "2556");
      else if (s) r = par("1407", "2407");
    }
    if (ProducaoEntrada(TipoProduto)) {
      if (n) r = Lubrificante ? lubrificante : par("1101", "2101");
      else if (s) r = Lubrificante ? lubrificante : par("1401", "2401");
      exterior("3101");
    }
    if (TipoProduto == "08") {
      r = par("1551", "2551");
      exterior("3551");
    }
  }

  // Purchases for use and consumption.
  if (Em(CFOP, {"1556", "1407", "2556", "2407"})) {
    if (n) r = par("1556", "2556");
    else if (s) r = par("1407", "2407");
  }

  if (CFOP[0] == '1' && !Interno && !Exterior)
    r = "2" + CFOP.substr(1, 3);
  return r;
}

void TfrmNFLogic::RetributaDocumento()
{
  TdmDataSets& d = dmDataSets();
  BuscaOperacao();
  RecalculaTributos();
  CalculaTotalNF();
  if (d.cdsOperacaoNF.Active() && !d.cdsOperacaoNF.IsEmpty()) {
    d.Esvazia(d.cdsOperacaoNF, Conexao(), Transacao());
    d.Esvazia(d.cdsFaturaNF, Conexao(), Transacao());
  }
}

void TfrmNFLogic::dblcCFOPClick(int chave)
{
  TdmDataSets& d = dmDataSets();
  Tela.CFOPChave = chave;
  RetributaDocumento();
  PosicionaCFOP();
  db::ClientDataSet& cfops = d.fdqCFOP;
  const db::TClientField* f = cfops.Active() && !cfops.IsEmpty() ? cfops.FindField("OBS") : nullptr;
  const std::string obs = f && !f->IsNull() ? Trim(f->AsString()) : std::string();
  if (obs.empty() || !EditandoNF())
    return;
  // Choosing the same operation again, or coming back to it, does not repeat its note.
  db::TClientField& campo = d.cdsNF.FieldByName("OBSERVACAO");
  const std::string atual = campo.IsNull() ? std::string() : campo.AsString();
  if (atual.find(obs) == std::string::npos)
    campo.AsString(Trim(atual + " " + obs));
}
