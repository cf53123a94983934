#pragma once
// The reconciliation of a terminal's two bases: the checkout base it works on and the profile's base
// kept beside it. Documents only in the profile's base are copied into the working base, each with
// its children in one transaction; the master tables of the working base are copied over the
// profile's base in transactions marked as copies, which the base's triggers honour, so no trigger
// is ever switched off while other terminals write.

#include "core/screens/uMensagemSeam.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <functional>
#include <string>
#include <string_view>

class TdmConnection;

class TMultiBase {
public:
  // Works on the working base `trabalho` and the profile's base `perfil` (both connected or
  // connectable); shows through `msg`. All must outlive the object.
  TMultiBase(db::Connection& trabalho, db::Connection& perfil, IMensagem& msg);

  // The whole reconciliation: documents of NF (by DOCUMENTO, MODELO, SERIE) only in the profile's
  // base arrive under a new id with NF_PRODUTOS, NF_SERVICOS, NF_OPERACOES, NF_FATURA and
  // NF_DEVOLUCOES and their marks; the fiscal printer's document list follows; then CONFIG,
  // TRIBUTACAO, TRIBUTACAO_ITENS, UNIDADES, PRODUTOS and PESSOAS of the working base are written over
  // the profile's base. A failure stops it there (what was committed stays) and shows ERR_OTHER
  // "não foi possível enviar a solicitação!"; never throws.
  void SincronizaMultiBase();
  // Copies the rows of `tabela` whose `chave` is `idOrigem` in the profile's base into the working
  // base under `idDestino`, with their marks, within `transacao` of the working base. For
  // ECF_DOCUMENTOSEMITIDOS (key COO) copies the rows whose COO and MD5 the working base lacks.
  // Throws db::EDatabaseError.
  void CopiaRegistrosMultiBase(db::Transaction& transacao, int idOrigem, int idDestino, std::string_view tabela,
                               std::string_view chave);
  // Writes every row of `tabela` of the working base over the profile's base by `chave` (updated
  // when the key exists, else inserted), in one transaction marked as a copy. Throws
  // db::EDatabaseError.
  void ReplicaTabelaMultiBase(std::string_view tabela, std::string_view chave);

  // Called before each master table is copied (a test writes from another connection there).
  std::function<void(const std::string& tabela)> AntesDeReplicar;

private:
  int CopiaDocumento(int idOrigem);

  db::Connection& m_trabalho;
  db::Connection& m_perfil;
  IMensagem& m_msg;
};

// The reconciliation of `dm` when a checkout base is configured (FDConnectionPDV has a database)
// and the profile's base answers; otherwise nothing happens (an unreachable base is logged).
void SincronizaMultiBase(TdmConnection& dm);
