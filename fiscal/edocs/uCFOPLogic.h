#pragma once
// The CFOP register's rules (TfrmCFOP, "Cadastro de Codigos Fiscais") on the register pattern: the
// company's fiscal operation codes with their movement type, NF-e purpose, commission and
// based-invoice flags, exception tax rule and observation, and on a second page the payment
// operations the code offers, in the order the user arranges (the order of the payments at the
// counter). The code and its list are stored together in one transaction.

#include "registers/uCadastroLogic.h"

#include <string>
#include <utility>
#include <vector>

// The movement types of the radio " Tipo Movimento ", in its order, and the operation group
// (OPERACOES_TIPO.GRUPOOP) whose operations each offers.
struct TTipoMovimentoCFOP {
  const char* Codigo;   // TIPOMOVI
  const char* Caption;  // the radio item
  int Grupo;
};
const std::vector<TTipoMovimentoCFOP>& TiposMovimentoCFOP();
// The items of "Finalidade NFe"; FINALIDADE_NFE is the position + 1.
const std::vector<std::string>& FinalidadesNFe();

class TfrmCFOPLogic : public TfrmCadastroLogic {
public:
  // A choice of a list: its key and the text shown.
  using TEscolha = std::pair<int, std::string>;

  // As TfrmCadastroLogic, for register 18 on table CFOP.
  TfrmCFOPLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa);

  // The key of the CFOP being edited (from Altera, or from the store of a new one).
  int IDCfop = 0;
  // "Finalidade NFe": the position chosen, -1 none.
  int rgFinalidade = 0;
  // "Tributação (Só utilizar em exceções)": the key chosen (0 "NENHUMA") and the list.
  int IdTributacao = 0;
  std::vector<TEscolha> ListaTributacao;
  // "  Ativar?".
  bool Ativar = true;
  // The operations that can be added for the movement type shown.
  std::vector<TEscolha> ListaOperacoes;
  // The code's operation list (CFOP_OPERACOES), always sorted by IDORDEM.
  db::ClientDataSet cdsOperacoes;

  void AbreTela() override;
  void Volta() override;
  // Reloads ListaOperacoes: the company's active operations whose type has the group of the edited
  // row's TIPOMOVI; none while no movement type is chosen.
  void BuscaOperacao();
  // A click on " Tipo Movimento " item `indice`: the row's TIPOMOVI, and the choices reloaded (the
  // operations already in the list stay).
  void rgTipoMovimentoClick(int indice);
  // Adds operation `idOperacao` shown as `descricao` at the end of the list; nothing when it is
  // already listed.
  void btnAddProdutoClick(int idOperacao, const std::string& descricao);
  // Removes the current row of the list and renumbers the rest.
  void btnDelProdutoClick();
  // Swaps the current row's IDORDEM with the previous (up) or the next (down) row's; nothing on the
  // first row up or the last down. The moved row stays current.
  void btnSubirClick();
  void btnDescerClick();
  // Numbers the list 1 to n in its order, writing only rows whose value differs.
  void ReorganizarOrdemOperacoes();

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AntesNovo() override;
  void Padroes() override;
  void AposAltera() override;
  void AntesGrava() override;
  std::optional<TFalhaValidacao> Checa() override;
  // The CFOP row (a new one keyed from its generator) and its whole list in one transaction.
  void Aplica() override;

private:
  void AbreOperacoes(int idCfop);
  void CarregaTributacao();
  void Troca(bool subir);
};
