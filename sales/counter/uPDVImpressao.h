#pragma once

// The counter's prints after a recorded sale, over the sale still in memory of the counter's logic
// and the program's report runner: the receipt of a model "02" sale or the DANFE of an electronic
// one with the e-mail offer, the collection documents or the packing list, the kitchen and other
// print-group orders, the product tickets and the batches sheet. Each print resets the runner's
// variables and printer options before it and leaves the print switch off after it.

#include "sales/counter/uPDVImpressoes.h"

#include "core/payments/uCobranca.h"

#include <functional>
#include <string>
#include <vector>

class TfrmPDVLogic;
class TRelatorio;

// The receipt template the counter ships for a model "02" sale ("venda_pdv"); the company's
// NFE_CONTROLE or the terminal's REL_COMPRA_A4/REL_COMPRA_CUPOM name it (or their own).
inline constexpr const char* kRelatorioVendaPDV = "venda_pdv";

class TImpressoesPDV : public IImpressoesPDV {
public:
  // Prints for the sale of `logic` through `rel` (whose central module is the logic's), with the
  // electronic-document routines `documentos`. Both must outlive the object.
  TImpressoesPDV(TfrmPDVLogic& logic, TRelatorio& rel, TDocumentosPDV documentos = {});

  // Reads document `idnf`: a model "02" prints its receipt (Imprime02) and offers nothing more; any
  // other prints its DANFE (asking "Deseja imprimir?" first for an NF-e or NFC-e whose company asks
  // it) and, when the company offers the e-mail (NFE_PERGUNTAEMAILVENDA) and the document's status
  // is 100 or 150, asks for it, takes the addresses (the customer's e-mail proposed) and sends it.
  // Every error is swallowed; the print switch is off afterwards.
  void ImprimeVendaGravada(int idnf) override;
  // The receipt of document `idnf` as dataset "ORCAMENTO" with the model's margins: the template and
  // printer of the operations' print set-up, else the terminal's A4 or receipt choice (asked when
  // both are set), printed at once when the set-up or the terminal says so; with IMPRIME_DIRETO_ENTER
  // only after "Deseja imprimir?". Throws what the database and the report throw.
  void Imprime02(int idnf);
  // The collection documents of the first receivable of Variavel.IDNF (ImprimeCobranca); without
  // receivables, the packing list of its sale plan when the plan asks for one. Throws what the
  // database and the report throw.
  void ImprimeDuplicata() override;
  void ImprimeOutrosCozinha() override;
  // The order of the print group of the current cdsImprime row: template "impressaooutrosnf" over
  // the whole list as "ITENS", with variables EMPRESA, GRUPO, IDNF, IDVENDEDOR and OBSERVACAO, on the
  // group's printer (else its second one, else the default printer after "Impressora não
  // localizada") with the group's copies and no printer dialog. A group without a row prints
  // nothing. Throws what the database and the report throw.
  void ImprimeOutrosComanda();
  void ImprimeFichaProduto() override;
  void ImprimeLotesReceitas() override;

  // The printers installed on this computer. Default: the report layer's list.
  std::function<std::vector<std::string>()> Impressoras;
  // Prints the collection documents of receivable `chave`. Default: the core's ImprimeCobranca for
  // the logic's company, not from the receivables screen.
  std::function<void(const TChaveCobranca& chave)> ImprimeCobranca;

private:
  void Reinicia();
  int Config(const char* coluna);
  std::string ConfigTexto(const char* coluna);
  bool Pergunta(const std::string& texto);
  void OfereceEmail(int idnf);

  TfrmPDVLogic& m_logic;
  TRelatorio& m_rel;
  TDocumentosPDV m_documentos;
};
