#pragma once
// The step-by-step item editor of the tax-rule register (TfrmTributacao): which value fields the
// chosen ICMS, IPI and PIS/COFINS codes and base modalities need (the others are disabled and get
// the zero they stand for), and the checks that the values the codes require are not zero. The
// editor's lists are the register's; the screen shows the indexes and texts kept here.

#include <optional>
#include <string>
#include <vector>

// The choice lists of the editor, in the register's order: the ICMS CSTs of the normal regime (code
// = the first two characters), the CSOSNs of the Simples regime (the first three), the ICMS and
// ICMS-ST base modalities (stored as the index; -1 is no ST modality), the IPI entry and exit codes
// and the PIS/COFINS exit and entry codes (the first two characters).
const std::vector<std::string>& ListaCSTICMS();
const std::vector<std::string>& ListaCSOSN();
const std::vector<std::string>& ListaModBCICMS();
const std::vector<std::string>& ListaModBCST();
const std::vector<std::string>& ListaCSTIPIEntrada();
const std::vector<std::string>& ListaCSTIPISaida();
const std::vector<std::string>& ListaCSTFederaisSaida();
const std::vector<std::string>& ListaCSTFederaisEntrada();

// The state list of the items (cbUF), index 0 "AC" to 27 "EX", in the register's order.
const std::vector<std::string>& ListaEstados();
// Converts both ways between a state's abbreviation and its index in ListaEstados written as text
// ("SP" gives "24", "24" gives "SP"); an input that is neither leaves `saida` as it was.
void BuscaEstado(const std::string& entrada, std::string& saida);
// The states one added item goes to: with `replicar` (the rule's question answered Yes) every state
// of the list but "EX", from "TO" down to "AC"; otherwise only the state of index `cbUF`.
std::vector<std::string> EstadosDoItem(int cbUF, bool replicar);
// The origin list (cbOrigem, cbOrigemInicial), whose item's first character is the stored code;
// codes 3 and 8 are not offered, so a code is not its position.
const std::vector<std::string>& ListaOrigem();
// The index of the origin item of stored code `origem`, -1 for a code the list does not hold.
int IndiceOrigem(const std::string& origem);

// A value edit of the editor: its text (decimal comma) and whether it takes input.
struct TCampoTributo {
  std::string Texto = "0";
  bool Habilitado = true;
};

// The first check an item fails: its message, the step (3 ICMS, 4 IPI, 5 PIS/COFINS) brought to the
// front and the edit that takes the focus.
struct TFalhaItem {
  std::string Mensagem;
  int Passo = 0;
  std::string Campo;
};

class TTributacaoItensLogic {
public:
  // `tipoEmpresa` is the company's regime letter: "N" normal (CSTs), anything else Simples (CSOSNs).
  explicit TTributacaoItensLogic(std::string tipoEmpresa) : TipoEmpresa(std::move(tipoEmpresa)) {}

  std::string TipoEmpresa;

  // The lists' chosen indexes (-1 none): cbCSTItens in the normal regime, cbCSONItens otherwise.
  int cbCSTItens = 0;
  int cbCSONItens = 0;
  int cbModBCICMS = 3;
  int cbModBCST = -1;
  int cbCSTIPIEntrada = 3;
  int cbCSTIPISaida = 3;
  int cbCSTFederaisEntrada = 15;
  int cbCSTFederaisSaida = 3;
  // Whether the two modality lists take a choice.
  bool cbModBCICMSHabilitado = true;
  bool cbModBCSTHabilitado = true;

  // The value edits of steps 3 to 5.
  TCampoTributo dbedAliquotaICMS, dbedAliquotaICMSST, dbedReducaoICMS, dbedCargaTributaria;
  TCampoTributo dbedPautaICMS, dbedPautaICMSST;
  TCampoTributo dbedAliquotaIPIEntrada, dbedAliquotaIPISaida;
  TCampoTributo dbedPautaFederaisEntrada{"0,00"}, dbedPautaFederaisSaida{"0,00"};
  TCampoTributo dbedAliquotaPISEntrada, dbedAliquotaPISSaida, dbedAliquotaCofinsEntrada, dbedAliquotaCofinsSaida;
  // The captions over "Pauta ICMS" and "Pauta ICMS ST", which say what the modality asks for.
  std::string lbPautaICMS, lbPautaICMSST;

  // The codes last read from the lists: CSTICMS (two characters of a CST, three of a CSOSN, "" for
  // none chosen), the IPI entry and exit, the PIS/COFINS entry and exit.
  std::string CSTICMS, IPIEntrada, IPISaida, CSTEntrada, CSTSaida;

  // Reads the codes from the lists and enables, disables and fills the value edits and the modality
  // lists as the codes and modalities need.
  void CamposFederais();
  // The first value the chosen codes require that is zero, checked in the register's order (the
  // Simples regime checks no ICMS value but the ST modality's); nothing when the item may be added.
  // Reads the codes as CamposFederais does.
  std::optional<TFalhaItem> ValidaItens();

private:
  void LeCodigos();
  void CamposICMSNormal();
  void CamposICMSSimples();
  void CamposModalidades();
};
