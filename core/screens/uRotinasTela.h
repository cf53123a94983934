#pragma once
// Small routines several screens share: a single value by a key, the seller restriction of a user
// and the seller of a customer, the screen code of the account lookups, the daily rows of a product
// reservation, the replacement of an NCM code in every product, the boleto remittance record, and
// the window, last-control and focus helpers.

#include "core/screens/uMensagemLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>
#include <utility>

class QWidget;
class TdmConnection;
namespace ui {
class TForm;
}

// The seller a user is restricted to.
struct TVendasVendedor {
  int IDVendedor = 0;
  std::string Nome;
};

// The remittance the boleto e-mail screen is sending.
struct TBoletoRemessas {
  int ID = 0;
  int NUMEROORDEM = 0;
  TDateTime DATA;
  int QUANTIDADE = 0;
  int IDCARTEIRABOLETO = 0;
  Currency VALORTOTAL;
  int IDBANCO = 0;
  std::string BANCO;
  // Sets every field to zero or empty.
  void Clear() noexcept { *this = TBoletoRemessas(); }
};
extern TBoletoRemessas BoletoRemessas;

// `coluna` (null read as "0") of the first row of `tabela` whose `chave` equals `valor`, on a
// connection of its own to the base of `dm` (committed data only); "" when no row. Table, column and
// key are fixed texts of the calling screen: each name is checked against the base's metadata (a
// table may carry an alias, "PRODUTOS P", and a column its alias prefix, "P.DESCRICAO"). Throws
// db::EDatabaseError.
std::string BuscaValor(TdmConnection& dm, std::string_view tabela, std::string_view coluna, std::string_view chave,
                       const std::string& valor);
// The person of user `idUser` when he is an employee that sees only his own sales; else 0 and "".
// Throws db::EDatabaseError.
TVendasVendedor BuscaVendedorUsuario(db::Connection& c, db::Transaction* t, int idUser);
// The seller and representative of person `idPessoa` (0 when unset or no row). Throws
// db::EDatabaseError.
std::pair<int, int> BuscaVendedorRepresentante(db::Connection& c, db::Transaction* t, int idPessoa);
// The screen value (1-15) as the account chart's MOSTRAREM compares it; 0 for any other value (16
// stands for every screen).
int CodigoMostrarEm(int tela) noexcept;
// Appends to `reservas` (IDPRODUTO, IDNF, DATARESERVA, QUANTIDADE) one posted row per day from
// `primeiro` to `ultimo`, both included.
void LancaReservaProduto(db::ClientDataSet& reservas, int idProduto, int idNF, double quantidade, TDateTime primeiro,
                         TDateTime ultimo);

// Replaces an NCM code in every product, asking the old and the new code through `msg` until each is
// one of the NCM table (both typed and stored codes are compared without blanks and points), then
// confirming. Closing a question or answering Não ends with false; true once the products are
// updated in the main transaction of `dm` (committed). A failure shows "não foi possível alterar os
// NCMs!", undoes the update and returns false. Never throws.
bool SubstituiNCM(TdmConnection& dm, TMensagem& msg);
// The main menu's name of the same routine: 1 when the update ran, else 0.
int TrocaNCMEmMassa(TdmConnection& dm, TMensagem& msg);

// The program's form whose window is the active one, or null.
ui::TForm* FormPrimeiroPlano();
// True when `painel` is the last control of its parent, or is not among them.
bool UltimoControle(const QWidget& painel);
// With `forcaFocusTEF` (MorvParametros.ForcaFocusTEF) brings the payment closing form to the front
// and makes it the active window; otherwise nothing.
void ForcaFocoFechamento(QWidget& fechamento, bool forcaFocusTEF);
