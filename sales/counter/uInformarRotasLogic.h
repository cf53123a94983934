#pragma once
// The rules of the route dialog (TfrmInformarRotas, "ROTAS") with no widget: the active delivery
// routes with the customer's usual one proposed, the chosen route and its fee left in the delivery
// context of the order slips, and the route kept as the customer's.

#include "core/documents/uRetornaCadastros.h"

#include "platform/db/ClientDataSet.h"

#include <string>

class TdmConnection;

class TfrmInformarRotasLogic {
public:
  // Works on the main connection of `dm` and leaves its result in `rotas` (whose IDPESSOA the caller
  // fills); both must outlive the logic.
  TfrmInformarRotasLogic(TdmConnection& dm, TvarROTAS& rotas);

  // The opening: the active routes, the customer's route chosen when he has one, else the first.
  // Throws what the database throws.
  void Abre();
  // The route box chose route `id`: its fee is shown.
  void EscolheRota(int id);
  // Confirm (also Enter): the delivery context takes the route, its description and fee, and the
  // customer's PESSOAS.IDROTAS becomes the route, committed. A database error is shown (MSG_ERR) and
  // the dialog closes all the same. Never throws.
  void Confirma();

  db::ClientDataSet cdsRotas;  // the active routes
  int cbRotas = 0;             // the key of the chosen route (0 none)
  std::string lbFrete = "Frete : R$0,00";

private:
  TdmConnection& m_dm;
  TvarROTAS& m_rotas;
};
