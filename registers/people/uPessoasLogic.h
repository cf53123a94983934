#pragma once
// The people register's rules (TfrmPessoas) on the register pattern, register 3: the list searched
// by the kinds and filters of its search panel, the person started with the company's defaults or
// loaded with what its controls show by hand, the sales plans and bonus ranges kept with it, the CEP,
// CNPJ and code lookups, the photo, the ordered checks of a store, the store of the person with its
// lists in one transaction, and the picker modes in which other screens take the chosen person.

#include "registers/people/uCadastros.h"
#include "registers/people/uPessoasRetorno.h"

#include "registers/uCadastroLogic.h"

#include "platform/rtl/DateTime.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TREVuCEP;

// What the logged user may see and whom he may list (his USUARIOS row).
struct TUsuarioPessoas {
  bool MostraDadosFinanceiro = true;     // MOSTRADADOSFINANCEIRO = 1
  bool MostraApenasMeusClientes = false; // MOSTRAAPENASMEUSCLIENTES = 1
  int IDPessoa = 0;                      // his own person
};

// The user's row `usuario` as the register reads it; a user without a row sees everything.
TUsuarioPessoas LeUsuarioPessoas(db::Connection& connection, db::Transaction* transaction, int usuario);

// The code of the city of IBGE code `ibge`, else of the first city of state `uf` whose name (in
// capitals, without accents) begins with `cidade`; 0 when none.
int RetornaCodigoCidade(db::Connection& connection, db::Transaction* transaction, const std::string& cidade,
                        const std::string& uf, const std::string& ibge);

// Accepts a state registration for a UF: every one of "MS" unchecked, otherwise the program's
// per-state rules. Throws EAbort with the refusal's text.
void ValidaIE(const std::string& inscricao, const std::string& uf);

// What a print of the reports menu ("Relatórios [F9]") is given besides its variables.
enum class TDadosRelatorioPessoa {
  Nenhum,   // the template reads its own rows
  Pessoa,   // the current person's row as "PESSOAS"
  Padrao    // the current person's row as "PADRAO"
};
// When an item of the reports menu prints.
enum class TQuandoRelatorioPessoa { ComLinhas, Sempre };
// How an item of the reports menu tells a failure.
enum class TErroRelatorioPessoa {
  Ocorreu,          // ERR_OTHER "Ocorreu um erro!"
  OcorreuDetalhes,  // the same with the failure's text as details
  Texto,            // ERR_OTHER with the failure's text
  Aviso,            // MSG_WAR with the failure's text as its title and message
  Repassa           // not caught here: the form shows it
};

// One item of the reports menu: its action's name and caption (a sub-item of "&G - Produtos" has
// Grupo set), the template, the variables that take the current person's code, whether the logged
// company goes in IDEMPRESA, and the loyalty statement's own variables.
struct TRelatorioPessoa {
  const char* Nome;
  const char* Caption;
  const char* Grupo;  // "" at the menu's first level
  const char* Modelo;
  TDadosRelatorioPessoa Dados;
  std::vector<const char*> VariaveisPessoa;
  bool IDEmpresa;
  bool Fidelidade;
  TQuandoRelatorioPessoa Quando;
  TErroRelatorioPessoa Erro;
};
// The eleven items of the reports menu, in menu order.
const std::vector<TRelatorioPessoa>& RelatoriosPessoa();

// The choices of "Contribuinte ICMS": the radio group's positions.
enum class TContribuinteICMS { Sim = 0, Nao = 1, Isento = 2 };

namespace msgpessoas {
inline constexpr const char* Diversos = "Não é permitido alterar essa pessoa.\r\nDiversos é utilizado pelo sistema.";
inline constexpr const char* Admin = "Não é permitido alterar o Usuário ADMIN!";
inline constexpr const char* Reservado = "Você não pode alterar esse cadastro!!!";
inline constexpr const char* Cidade = "O campo CIDADE é obrigatório!";
inline constexpr const char* CEP = "CEP Inválido!!!";
inline constexpr const char* CPF = "CPF inválido!";
inline constexpr const char* CNPJ = "CNPJ inválido!";
inline constexpr const char* Nome = "O campo NOME é obrigatório!";
inline constexpr const char* Endereco = "O campo ENDEREÇO é obrigatório!";
inline constexpr const char* Numero = "O campo NUMERO é obrigatório!";
inline constexpr const char* Bairro = "O campo BAIRRO é obrigatório!";
inline constexpr const char* Exterior = "Clientes do exterior devem ter um numero de documento informado no campo RG";
inline constexpr const char* Foto = "É obrigatório salvar cadastro com uma FOTO!";
inline constexpr const char* ConsumidorIBPT =
    "Notas fiscais para consumidor final devem conter informação do imposto estimado, desmarcar isso é sua "
    "responsabilidade.";
inline constexpr const char* SemEnderecoCEP = "Não encontrado endereço para este CEP";
inline constexpr const char* Sincronizar = "Erro ao sincronizar banco de dados!";
inline constexpr const char* Supervisor = "Informe um Supervisor";
} // namespace msgpessoas

class TfrmPessoasLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic for register 3 on PESSOAS, with the registers data module `cadastros`, the
  // company's configuration row `config` (null: every setting 0) and the CEP lookup `cep` (null: none).
  // The logged user's row is read at AbreTela.
  TfrmPessoasLogic(TdmConnection& dm, TdmCadastros& cadastros, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                   int usuario, int empresa, db::ClientDataSet* config, TREVuCEP* cep);

  // --- The opening contract ------------------------------------------------------------------------
  TRetornoPessoa TipoRetorno = TRetornoPessoa::trcNenhum;
  TTipoBuscaPessoa TipoBuscaPessoa = TTipoBuscaPessoa::tbpNenhum;
  // The invoice or the pre-sale form is open (a seller limited to his customers sees only them).
  bool NFOuDAVAberto = false;
  // Where a pick goes; unset: nowhere.
  std::function<void(const TSelecaoPessoa&)> OnSeleciona;
  // Copies the stored person to the synchronised bases; unset: no base is synchronised. Throws
  // when a base cannot be reached.
  std::function<void(int pessoa, int produto)> ReplicaCadastroBancos;
  // Asks for special right `codigo` (activation is right 73); unset: refused.
  std::function<bool(int codigo)> VerificaPermissaoEspecial;
  // The folder photos are copied into, with its trailing "/" (created when missing); the form sets it.
  std::string PastaFotos;
  // Draws the number of a new person's photo file (0 to 99999998); unset: at random.
  std::function<int()> SorteiaNumeroFoto;

  // --- The search panel --------------------------------------------------------------------------
  int rgPessoas = 0;    // 0 Todos ... 8 Operadora
  int rgTipo = 0;       // 0 Tudo* ... 6 Vendedor
  int rgTipoBusca = 0;  // 0 Simples, 1 Detalhada
  Variant Classificacao;  // the classification filter's ID (null: none)
  Variant Vendedor;       // the seller filter's CODIGO (null: none)
  std::string edEndereco1, edBairro1, edTel1;
  std::optional<TDateTime> DataUltimaCompra;
  int IDPessoa = 0;         // the person opened or just stored; the next search stands on it
  std::string NomePessoa;   // the name of the person just inserted, for the search after the store
  std::string OrdemLista = "CODIGO";  // PESSOAS/ORDEM of the settings file
  const TUsuarioPessoas& Usuario() const noexcept { return m_logado; }
  // The details list of the current row, one line each.
  std::vector<std::string> Detalhes() const;

  // --- The editor's controls that are not bound ------------------------------------------------------
  bool cbCliente = true, cbFornecedor = false, cbFuncionario = false;
  TContribuinteICMS ICMS = TContribuinteICMS::Nao;
  std::optional<TDateTime> dtNascimento;  // none until one is typed
  Variant dblcClassificacao, dblcVendedor, dblcOperacao, dblcListaPreco, cbModelo, dblcFidelidade, dblcAgenteNocivo,
      cbPlanoVendaDLP;
  std::string edCidade;  // the city's name
  std::string edDescricao;  // the tax rule "CST - DESCRICAO"
  std::string edCodFiador = "0", edCodRepresentante = "0", edCodSupervisor, edCodCategoria, edNomeCategoria;
  std::string edValorCobDPL = "0,00", edDiaCobDPL = "0";
  std::array<std::string, 28> Horas;  // "hh:nn:ss"
  int rgRegime = 0;
  std::string UFPessoa;
  std::string varPathFOTOSTR, varOrigemFOTOSTR;
  // Tabs shown: 2 and 4 with "Cliente", 5 and 6 with "Funcionário"; 4 hidden from a user without the
  // financial data of an existing person.
  bool AbaVisivel(int pagina) const;

  // The editor's lists: sales plans of the person, classifications, operations, price lists, models,
  // loyalty programmes, harmful agents.
  TCadeiaCadastro Plano;
  db::ClientDataSet& cdsPlano = Plano.cds;
  TListaCadastro ListaClassificacao, ListaOperacao, ListaPreco, ListaModelo, ListaFidelidade, ListaAgenteNocivo;
  TdmCadastros& Cadastros() const noexcept { return m_cadastros; }

  // --- What the editor's controls do -----------------------------------------------------------------
  // "Contribuinte ICMS" clicked: the pair CONTRIBUINTEICMS/ISENTO.
  void dbrgContribuinteClick(TContribuinteICMS escolha);
  // True while the edited person is a company (PESSOAFISICAJURIDICA "J").
  bool Juridica();
  // The item `nome` of the reports menu (RelatoriosPessoa) for the current list row: the standard
  // variables cleared, the item's own set (integers; the person's code 0 on an empty list) and its
  // template run. An item that needs rows does nothing on an empty list. A failure is told as the item
  // says; the loyalty statement lets it through. Throws Exception for a name that is no item.
  void RelatorioPessoa(const std::string& nome);
  // The logged employee (the loyalty statement's VAR_IDFUNCIONARIO); the form sets it.
  int IDFuncionario = 0;

  // "Buscar": the address of the typed CEP. A service failure is shown with its text.
  void BuscarCEP();
  // The company's registration from the CNPJ lookup form, run by `consulta` (which fills the shared
  // list). An existing person asks first; a physical person runs nothing.
  void BaixarReceita(const std::function<void()>& consulta);
  // The names beside the typed codes ("" when none).
  std::string NomeFiador(const std::string& codigo);
  std::string NomeSupervisor(const std::string& codigo);
  // The tax-rule panel: the rules whose description contains `texto`, and the current one confirmed
  // into TRIBUTACAO and its description. A failure shows "Ocorreu um erro!".
  db::ClientDataSet cdsTributacao;
  void PesquisaTributacao(const std::string& texto);
  void ConfirmaTributacao();
  // "Localizar": the chosen file as the photo; "Remover Imagem".
  void EscolheFoto(const std::string& arquivo);
  void RemoveFoto();
  // The plan list's add (the plan chosen in `plano` with its shown text) and the bonus ranges' add;
  // each returns whether a row was added.
  bool AdicionaPlano(const Variant& plano, const std::string& descricao);
  bool AdicionaBonus(const Currency& inicial, const Currency& final, const Currency& percentual);

  // --- The pattern's steps, as this register does them ----------------------------------------------
  void AbreTela() override;
  void Volta() override;
  bool ModoSelecao() const override { return TipoRetorno != TRetornoPessoa::trcNenhum; }
  // Hands the current row to OnSeleciona; true (close) when a person was handed over.
  bool Seleciona() override;
  // Grava; on a store: the list searched standing on the person, the person replicated, and after an
  // insert the list searched by the new name (FiltroAposGravar).
  void imGravarClick() override;
  // The text the search edit takes after an insert ("" none); read once by the form.
  std::string FiltroAposGravar;

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AposPesquisa() override;
  void AntesNovo() override;
  void Padroes() override;
  void AposAltera() override;
  void AntesGrava() override;
  std::optional<TFalhaValidacao> Checa() override;
  bool PermiteAlterar(const Variant& chave) override;
  bool PermiteAtivaDesativa(int estado, const Variant& chave) override;
  void Aplica() override;

private:
  int Config(const char* coluna) const;
  void CopiaFoto();

  TdmCadastros& m_cadastros;
  db::ClientDataSet* m_config;
  TREVuCEP* m_cep;
  TUsuarioPessoas m_logado;
  bool m_novo = false;
  std::string m_fotoNova;  // the photo file the store copies after its commit ("" none)
};
