#pragma once
// The tax-rule register's rules (TfrmTributacao, register 22) on the register pattern: the rule's
// header in TRIBUTACAO with its items in TRIBUTACAO_ITENS, composed step by step in the item editor
// (one state at a time, or every state at once the first time a rule is stored), stored together in
// one transaction; the customer profile copied from a person; the items' print.

#include "registers/uCadastroLogic.h"
#include "registers/uTributacaoItensLogic.h"

#include "registers/search/uBuscasLogic.h"

#include <string>
#include <vector>

// The person chosen for a person-based profile, as the search form hands it over (-1: no value).
struct TBUSCAPESSOAS {
  int ID = 0;
  std::string NOME;
  std::string PESSOAFISICAJURIDICA;
  int CONTRIBUINTEICMS = -1;
  int CONSUMIDORFINAL = -1;
  int CONTRIBUINTEIPI = -1;
  int ISENTO = -1;
  int SUFRAMA = -1;
  int REGIME = -1;
  std::string UF;
};

namespace msgtributacao {
inline constexpr const char* Descricao = "O campo DESCRIÇÃO é obrigatório!";
inline constexpr const char* Beneficio = "Código Benefício inválido. Verifique!!!";
inline constexpr const char* Replicar = "Deseja replicar essa configuração para todos os Estados?";
inline constexpr const char* FalhaAlterar = "Não foi possível editar alterar esse cadastro!";
} // namespace msgtributacao

// The help text of the formulas: the eighteen lines of the variables a formula may use.
std::string AjudaFormulas();

class TfrmTributacaoLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic for register 22 on TRIBUTACAO; the regime letter is read at AbreTela.
  TfrmTributacaoLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa);

  // --- Fields of the form ------------------------------------------------------------------------
  std::string TipoEmpresa;  // "N" normal regime (CSTs), "S" Simples (CSOSNs)
  int IDTributacao = 0;     // the rule edited, or the one just inserted
  bool Pergunta = false;    // the next item store asks whether to replicate to every state
  TBUSCAPESSOAS varPessoas;
  std::string lbNomePessoa;

  // The header's lists: the rule's main code (cbCST normal regime, cbCSON Simples) and its origin.
  int cbCST = 0;
  int cbCSON = 0;
  int cbOrigemInicial = 0;

  // --- The item editor ---------------------------------------------------------------------------
  // The enabling rules and zero checks of steps 3 to 5 (codes, modalities, value edits).
  TTributacaoItensLogic Editor{""};
  int Passo = 1;  // the step in front, 1 to 6
  int cbUF = 0;   // ListaEstados
  int cbOrigem = 0;
  int cbDifal = 0;  // "TODOS", "SIM", "NÃO"
  // The profile lists: 0 "Todos", then with / without the attribute.
  int cbPFPJ = 0, cbContribuinte = 0, cbConsumidor = 0, cbContribuinteIPI = 0, cbIsento = 0, cbSuframa = 0,
      cbRegime = 0;
  std::string edPercentualDestino, edPercentualFundo, edBaseUF, edBaseFundo;
  std::string edEnquadramentoIPI;
  bool cbPisCofins = false;
  std::string dbedCalcBCICMS, dbedCalcValorICMS, dbedCalcBCICMSST, dbedCalcValorICMSST, dbedCalcValorBaseIPI;
  // The control the last refused item store asked to focus ("" none).
  std::string CampoFoco;

  // The rule's items in memory (cdsItens): the item grid's rows; its current row carries the
  // benefit code typed on step 3.
  db::Query fdqItens;
  db::ClientDataSet cdsItens;

  // --- Operations --------------------------------------------------------------------------------
  // Shows the CST lists in the normal regime and the CSOSN lists otherwise; clears the person's name.
  void MontaTela();
  // Reads the logged company's regime letter, MontaTela, then the search state with step 1 in front.
  void AbreTela() override;
  // The register panel with the item editor reset to its opening defaults and its rules applied.
  void Avanca() override;
  // Brings step `passo` to the front; entering step 6 from step 5 proposes the formulas.
  void VaiPasso(int passo);
  // "Gravar" of step 6: the rules, the zero checks (the first failure is shown and its step brought
  // to the front), then one item for the chosen state or, answered Yes to the once-per-rule question,
  // one for every state but "EX"; then the editor's defaults. A value that is not a number stops it
  // with nothing added.
  void btnSalvarItensClick();
  // Appends one item for state number `estado` of ListaEstados with the editor's values; the row
  // stays pending. Throws EConvertError for a value that is not a number (no row is then added).
  void InsereItem(int estado);
  // Deletes the current item row from the list (stored rows go with the next store).
  void btnDelItensClick();
  // "&Detalhamento": prints the items in memory with the regime letter; nothing on an empty list.
  void btnDetalhamentoClick();
  // Takes the chosen person from the search form's writes (trTributacao) into varPessoas.
  void RecebePessoa(const std::vector<TEscrita>& escritas);
  // After the person search: the last chosen person's attributes into the profile lists. A state
  // the list lacks is reported and nothing is changed.
  void PessoaTributacao();
  // Resets the editor: after an item was added (`abertura` false) everything; on opening the
  // register panel "Difal", the last four profile lists, the DIFAL percentages and the IPI
  // framework keep what they hold.
  void ResetaEditor(bool abertura);

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  void AposAltera() override;
  std::optional<TFalhaValidacao> Checa() override;
  void AntesGrava() override;
  void Aplica() override;

private:
  void AbreItens(const Variant& regra);
  // Posts the pending item row when it names a state, drops it when it does not.
  void FechaItemPendente();
};
