#pragma once
// The questions the sale, invoice, pre-sale and order-slip screens ask of a customer when he is put
// on a document and again when it is validated: is his register complete enough for the document's
// fiscal model, may he buy on credit with the debts he has, does the credit part fit in his limit,
// does an instalment respect his maximum and the sale plan's minimum; and his current-account
// balance and commercial note. Each rule is switched per customer by integer flags of PESSOAS (1 on)
// and per company by CONFIG columns; it informs (a message), blocks (an exception with its text, or
// a false answer) or asks for a supervisor release. Nothing is written, except the log of a release.

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/documents/uMovimentaEstoque.h"
#include "core/screens/uPermissoes.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <string>

// What the checks work with; all must outlive the calls. The document kinds are those of the stock
// check: kTipoVendaNF (2, sale and invoice screens) and kTipoVendaDAV (5, pre-sales). A supervisor
// release is offered only where the logged company allows it: G_LIBERANFCOMSENHA for kind 2,
// G_LIBERADAVCOMSENHA for kind 5.
struct TAmbienteCredito {
  TdmConnection& Dm;                  // the working connection and the message routine
  TDMConfig& Config;                  // the logged company's settings
  TPermissoesEspeciais& Permissoes;   // the releases of the logged user
  // The header of the document being edited (cdsNF of the document datasets), whose VALORCCORRENTE
  // is the part paid from the current account; nullptr or empty: none.
  db::ClientDataSet* Documento = nullptr;
};

// The caption of the customer messages that carry details.
inline constexpr const char* kTituloMensagemCliente = "MENSAGEM DE CLIENTE";

// Whether customer `cliente` may be put on the document (true) or not (false). A code below 1
// passes at once. A customer without a city counts with an empty state, an empty DIASAPOSVENCIDO as
// 0 days. In order:
//  - kind 2 with model "55", "65" or "33" and `total` above 0: the register must hold a valid CNPJ
//    (more than 11 characters, ignoring punctuation), or CPF, and for an ICMS taxpayer a valid state
//    registration; a customer of state "EX" and, on "65"/"33", one without a document number skip
//    this; model 55 refuses the names "CLIENTE IDENTIFICADO" and "CLIENTE DIVERSOS". Models "65" and
//    "55" then need street, CEP, state and IBGE code. Each fault throws its "..., atualize o
//    cadastro!" Exception;
//  - with `aplicaRegras`, for kinds 2 and 5: BLOQUEARVENDA makes the answer false and throws
//    "Cliente bloqueado para venda a prazo!" (on a pre-sale only where the company releases
//    pre-sales by password); receivables due on or before today minus DIASAPOSVENCIDO days are
//    overdue: with BLOQUEIADEBITO they warn (details listed) and throw "Falta de permissão"; with
//    BLOQUEIADEBITOSENHA they warn and ask right 9 where a release is offered (refused: "Falta de
//    permissão"; granted: true), else throw "Cliente com débito em aberto! Sistema configurado para
//    bloquear pendencia sem solicitar senha.". Without `aplicaRegras` the debts due by today are
//    only listed;
//  - kind 2 with a current-account payment on Documento and FIN_OBRIGASALDOCC 1: a payment above
//    the balance shows the three figures and the answer is right 84 ("O Valor do Documento é maior
//    que o Saldo no Conta Corrente."); a balance of exactly 0 asks right 84 once, with "Esse Cliente
//    não possui Saldo no Conta-Corrente.";
//  - MSGDEBITO with debts, and neither block flag: warns with the list; the answer is unchanged.
// Throws db::EDatabaseError.
bool VerificaDebitosCliente(const TAmbienteCredito& ambiente, int cliente, bool aplicaRegras,
                            const std::string& modelo, Currency total, int tipo);

// Whether the credit part `valorPrazo` of a document of kind `tipo` fits in customer `cliente`'s
// limit (LIMITECREDITO, empty 0) less his open receivables and, on a pre-sale, his open pre-sales
// paid on term. A code below 1 passes at once. A credit part above 0 and above what is available:
// BLOQUEIALIMITE answers false with a warning; else BLOQUEIALIMITESENHA warns and answers right 8
// where a release is offered, else throws "Cliente sem limite para compra! Sistema configurado para
// bloquear pendencia sem solicitar senha.". MSGLIMITE with a credit part of 0 and a limit shows the
// available amount; MOSTRAULTIMAVENDA shows the items of his last document; FIN_MOSTRASALDOCC shows
// a current-account balance above 0. None of these messages changes the answer. Throws
// db::EDatabaseError.
bool VerificaLimiteCliente(const TAmbienteCredito& ambiente, int cliente, int tipo, Currency valorPrazo);

// Whether an instalment of `parcela` is allowed to customer `cliente` on sale plan `planoVenda`.
// Above his PARCELAMAXIMA (0 none): false without a message unless FIN_SENHAPARCELAMAXIMA is 1;
// then right 30 where a release is offered, else (or refused) throws "Parcela maior que o permitido
// para este cliente! Valor permitido máximo por parcela = " + the maximum. Below the plan's
// PARCELAMINIMA (0 none): throws "Parcela menor que o configurado para esse plano de venda! Parcela
// mínima de: " + the minimum, unless FIN_SENHAPARCELAMININA is 1, a release is offered and right 31
// is granted. Throws db::EDatabaseError.
bool ValidaValorParcela(const TAmbienteCredito& ambiente, int cliente, int planoVenda, int tipo, Currency parcela);

// The current-account balance of customer `cliente`: his open (FATURADO 0) cash movements (BANCO 0)
// of operation TIPO 4, 6 or 17 less those of TIPO 5, 7 or 16, counting only operations whose own
// OPERACAO (empty 0) is below 92. 0 when there are none. Throws db::EDatabaseError.
Currency SaldoContaCorrente(TdmConnection& dm, int cliente);

// The customer's REFERENCIACOMERCIAL, "" when empty or when there is no such customer. Throws
// db::EDatabaseError.
std::string RetornaReferenciaComercial(TdmConnection& dm, int cliente);
