#pragma once
// The tax data form's rules (TfrmLancaTributacao, "Tributação") without a screen: the ICMS code
// lists of the company's regime (CST for "Normal", CSOSN for "Simples"), the PIS/COFINS and IPI
// lists of the document's direction, the item's values shown in the edits, the dependent values
// worked out as the user types, and the save into the invoice item or into the purchase-XML
// staging row it was opened for.

#include "invoices/uNFTipos.h"

#include "platform/rtl/Currency.h"

#include <map>
#include <string>
#include <vector>

namespace db {
class ClientDataSet;
} // namespace db

// Where the typed values go: the current invoice item (cdsProdutosNF) or the current staging row
// of a purchase XML being imported (cdsXMLItens).
enum class TRetornoTributacao { rtProdutos, rtImportacao };

// The edits of the form, by component name.
namespace lancatrib {
inline constexpr const char* kAliquotaICMS = "dbedAliquotaICMS";
inline constexpr const char* kBaseICMS = "dbedBaseICMS";
inline constexpr const char* kICMS = "dbedICMS";
inline constexpr const char* kAliquotaICMSST = "dbedAliquotaICMSST";
inline constexpr const char* kBaseICMSST = "dbedBaseICMSST";
inline constexpr const char* kICMSST = "dbedICMSST";
inline constexpr const char* kMVA = "dbedMVA";
inline constexpr const char* kCFOPManual = "edCFOPManual";
inline constexpr const char* kBasePISCOFINS = "dbedBasePISCOFINS";
inline constexpr const char* kAliquotaPIS = "dbedAliquotaPISEntrada";
inline constexpr const char* kValorPIS = "dbedValorPIS";
inline constexpr const char* kAliquotaCOFINS = "dbedAliquotaCofinsEntrada";
inline constexpr const char* kValorCOFINS = "dbedValorCofins";
inline constexpr const char* kBaseIPI = "dbedBaseIPITotal";
inline constexpr const char* kAliquotaIPI = "dbedAliquotaIPI";
inline constexpr const char* kIPI = "dbedIPI";
inline constexpr const char* kAliquotaOutros = "edAliquotaOutros";
inline constexpr const char* kValorOutros = "edValorOutros";
inline constexpr const char* kAliquotaOutrosST = "edAliquotaOutrosST";
inline constexpr const char* kValorOutrosST = "edValorOutrosST";
// Every edit, in the order the form lays them out.
extern const std::vector<const char*> kEdits;
// The origins offered (codes 3 and 8 are not). The federal lists and the ST base modalities are the
// tax-rule register's (registers/uTributacaoItensLogic.h).
extern const std::vector<std::string> kOrigens;
} // namespace lancatrib

class TfrmLancaTributacaoLogic {
public:
  // For `retorno` over the current row of `item` (cdsProdutosNF or cdsXMLItens, which must outlive
  // the form), a document of kind `tipo` (its direction decides the federal lists) and a company
  // whose regime code is `crt` ("N": normal). `devolucao`: opened from the return-item picker, whose
  // items keep their charges on saving.
  TfrmLancaTributacaoLogic(TRetornoTributacao retorno, db::ClientDataSet& item, TTipoDocumento tipo, std::string crt,
                           bool devolucao = false);

  TRetornoTributacao RetornoTibutacao;
  std::string Caption = "Tributação";
  int Regime = 1;                    // rg1: 0 "Simples", 1 "Normal"
  std::vector<std::string> ListaICMS, ListaPISCOFINS, ListaIPI;
  int CSTItens = 0;                  // cbCSTItens
  int Origem = 0;                    // cbOrigem
  int CSTFederais = 0;               // cbCSTFederaisEntrada
  int CSTIPI = 0;                    // cbCSTIPIEntrada
  int ModBCST = -1;                  // cbModBCST (-1: none)
  std::map<std::string, std::string> Campos;  // the edits' texts by name (lancatrib::kEdits)
  std::string Foco;                  // the control that takes the focus ("" leaves it)

  // The opening: the regime from the company's code, then AbreTela.
  void FormShow();
  // "Tipo" was clicked: everything is loaded again from the item (typed values are lost).
  void rg1Click(int item);
  // Resets the edits, loads the lists with their defaults and fills them from the item's row.
  void AbreTela();
  void CarregaCSTEstaduais();
  void CarregaCSTFederais();
  // Selects the entries of the given codes (an empty code leaves its list, an unknown one takes the
  // first entry), then runs the three code reactions.
  void EncontraCST(const std::string& CSTPisCofins, const std::string& CSTICMS, const std::string& CSTIPI);
  // A code was picked: the ICMS base (regime "Normal", codes 00, 10, 20, 51, 70, 90) or the PIS/COFINS
  // base (but for the entering codes 70 to 75 and the leaving ones 04 to 09) becomes the item's net
  // total, and the values that depend on it follow.
  void TrocaCSTICMS();
  void TrocaCSTPISCofins();
  void TrocaCSTIPI();
  // The user typed into edit `campo`, which has the focus when `foco`: the values that depend on it
  // follow ("#,##0.00"). Throws EConvertError when a source of the recalculation is not a number
  // (the dependent edit keeps its text).
  void Altera(const std::string& campo, bool foco = true);
  // The other costs' amount from their percentage of the item's total (`percentual`), or the
  // percentage from the amount; the same for the other ST costs.
  void CalculaOutros(bool percentual);
  void CalculaOutrosST(bool percentual);
  // The caption and bases the entry of a new item gives the form: shown over what the opening put,
  // for the user to start from.
  void PreencheBases(const std::string& titulo, Currency baseICMS, Currency basePISCOFINS);
  // Saves into the item (left in edit state for the caller to post) or into the staging row (posted):
  // a text that is not a number counts as 0. The form then closes.
  void Tributacao();

  // The code an entry stands for: its first two characters, three for a CSOSN.
  static std::string CodigoDaEntrada(const std::string& entrada, bool csosn);
  // Whether the document enters the company (its PIS/COFINS and IPI lists are the entering ones).
  bool Entrada() const noexcept;

private:
  Currency Le(const char* campo) const;         // throws EConvertError
  Currency LeOuZero(const char* campo) const;   // a non-number counts as 0
  void Poe(const char* campo, Currency v);      // "#,##0.00"
  Currency TotalLiquido() const;
  Currency TotalItem() const;
  void ValorICMS();
  void ValorICMSST();
  void ValoresPISCOFINS(bool pis, bool cofins);
  void ValorIPI();
  void Preenche();

  db::ClientDataSet& m_item;
  TTipoDocumento m_tipo;
  std::string m_crt;
  bool m_devolucao;
};
