#pragma once
// The rules of the delivery record dialog (TfrmEntregas, "Entregas") with no widget: after a sale
// that goes out for delivery, one delivery load list (ROMANEIO) with the sale's items
// (ROMANEIO_ITENS), its driver, vehicle, address and remarks, recorded in one transaction and
// printed on the report "romaneio".

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <functional>
#include <string>

class TdmConnection;

class TfrmEntregasLogic {
public:
  // Works on the main connection of `dm`, whose settings (CONFIG of `empresa`) say how to print;
  // `dm` must outlive the logic.
  TfrmEntregasLogic(TdmConnection& dm, int empresa);

  // In: the sale's NF.CODIGO. Read at the opening: its customer, seller, number, total, change and
  // customer's name.
  int IDNF = 0;
  int IDPessoa = 0, IDVendedor = 0, Documento = 0;
  Currency ValorTotal, ValorTroco;
  std::string NomePessoa;

  // The opening: every field cleared, the vehicle and driver lists with the first driver chosen, the
  // sale's values and address with the customer's phone, street, number, district and mobile lines.
  // Throws what the database throws.
  void Abre();
  // F12 and "&Gravar": a driver, an address and a value are required (the first missing one is shown
  // as "Não foi possível enviar a solicitação!" with its reason, nothing recorded, false). Then the
  // load list and one item row per sale item in one transaction, "Registro inserido com sucesso!!!"
  // and the print. True when recorded. A database error is shown and nothing is kept; never throws.
  bool Grava();
  // "&Cancela": true when the cashier confirms leaving without recording.
  bool Cancela();

  // The id of the load list recorded last (0 none).
  int IDRomaneio = 0;
  // Prints the load list in `romaneio` (the ROMANEIO row); `direto` prints without preview. Unset:
  // the report "romaneio" through the program's report runner.
  std::function<void(db::ClientDataSet& romaneio, bool direto)> Imprime;

  // What the dialog shows and what the cashier chose.
  std::string edPessoa, edCupom, edValor, edTroco, edEndereco, edObservacao;
  int dblcMotorista = 0, dblcVeiculo = 0;
  db::ClientDataSet fdqMotoristas, fdqVeiculos;

private:
  void ImprimeRomaneio();
  TdmConnection& m_dm;
  int m_empresa;
};
