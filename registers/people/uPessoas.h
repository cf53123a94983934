#pragma once
// The people register on screen (TfrmPessoas, "Cadastro de Pessoas"): the register form with the
// search panel's person types, search kinds, filters and detailed search, and the eight-tab editor
// of a person with its lookups (CEP, CNPJ, tax rule, the search form's kinds) and photo. Opened by
// the menu, or by another screen as a picker that takes the chosen person. Rules in TfrmPessoasLogic.

#include "registers/people/uPessoasLogic.h"

#include "registers/uCadastro.h"

#include <QImage>

#include <array>
#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;

namespace ui {
class TDBEdit;
class TDBRadioGroup;
class TLabel;
class TRadioGroup;
} // namespace ui

// Where a person's picture is taken from (the camera's preview with its snapshot button): a picture,
// or a null image when the user took none.
class IFonteImagem {
public:
  virtual ~IFonteImagem() = default;
  virtual QImage Captura(QWidget* owner) = 0;
};

// What the people register needs from the program around it.
struct TPessoasTela {
  TCadastroTela Cadastro;                // the register form's needs (required parts as there)
  TdmCadastros* Cadastros = nullptr;     // required
  db::ClientDataSet* Config = nullptr;   // the company's configuration row; null: every setting 0
  IFonteImagem* Camera = nullptr;        // null: no camera button
  // Opens an address in the desktop's browser ("Sintegra"); unset: the desktop's opener.
  std::function<void(const std::string& url)> AbreNavegador;
  // Asks for a picture file ("Localizar"); "" when none was chosen. Unset: the file dialog.
  std::function<std::string()> EscolheArquivoFoto;
  // See TfrmPessoasLogic.
  std::function<void(int pessoa, int produto)> ReplicaCadastroBancos;
  std::function<bool(int codigo)> VerificaPermissaoEspecial;
  // Runs a main menu command ("ABRIR CADASTROS" of the search form).
  std::function<void(const std::string& comando)> AbreCadastro;
  int IDFuncionario = 0;  // the logged employee (the loyalty statement's)
};

class TfrmPessoas : public TfrmCadastro {
public:
  // The register as `tela` sets it up. Throws Exception when a required part is missing.
  explicit TfrmPessoas(QWidget* owner, const TPessoasTela& tela);
  ~TfrmPessoas() override;

  TfrmPessoasLogic& Pessoas() const noexcept { return m_pessoas; }

protected:
  void FormClose() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  void MostraCampos() override;
  void LeCampos() override;
  void MostraEstadoRegistro() override;
  void AposGravar() override;
  QWidget* PrimeiroCampo() const override;
  void CancelaBusca() override;
  void ConfirmaBusca() override;

private:
  void ConstroiConsulta();
  void ConstroiBasicos();
  void ConstroiPaginas();
  void Liga();
  void MostraAbas();
  void MostraRotulos();
  void MostraFoto();
  void Busca(int tipoBusca, int tipoRetorno);
  void AplicaEscritas(const std::vector<TEscrita>& escritas);
  void PesquisaTela();
  void LeFiltros();
  void AbreTributacao();
  void MostraRelatorios();

  TPessoasTela m_tp;
  TfrmPessoasLogic& m_pessoas;
  ui::TDataSource dsPlano;
  ui::TDataSource dsBonus;
  ui::TDataSource dsTributacao;

  // The search panel.
  ui::TRadioGroup* rgPessoas = nullptr;
  ui::TRadioGroup* rgTipo = nullptr;
  ui::TRadioGroup* rgTipoBusca = nullptr;
  QComboBox* dblcClassificacaoFrente = nullptr;
  QComboBox* dblcVendedorFrente = nullptr;
  ui::TGroupBox* gbPesquisaDetalhada = nullptr;
  ui::TEdit *edEndereco1 = nullptr, *edBairro1 = nullptr, *edTel1 = nullptr;
  QLineEdit* edDataUltimaCompra = nullptr;
  QListWidget* ListBox1 = nullptr;
  // The picker's menu: a person added or corrected without leaving the pick.
  QMenuBar* MainMenu1 = nullptr;
  QAction* Incluir1 = nullptr;
  QAction* Alterar1 = nullptr;
  // "Relatórios [F9]" and its menu of the person's prints.
  ui::TBitBtn* btnRelatorios = nullptr;
  QMenu* pmRelatorios = nullptr;

  // The editor's controls that are not bound.
  QCheckBox *cbCliente = nullptr, *cbFornecedor = nullptr, *cbFuncionario = nullptr;
  ui::TRadioGroup* dbrgContribuinte = nullptr;
  ui::TDBRadioGroup* rgFisicaJuridica = nullptr;
  ui::TDBRadioGroup* rgEstadoCivil = nullptr;
  ui::TDBRadioGroup* rgSexo = nullptr;
  QLineEdit* dtNascimento = nullptr;
  QComboBox *dblcClassificacao = nullptr, *dblcVendedor = nullptr, *dblcOperacao = nullptr, *dblcListaPreco = nullptr,
            *cbModelo = nullptr, *dblcFidelidade = nullptr, *dblcAgenteNocivo = nullptr, *cbPlanoVendaDLP = nullptr,
            *dblcPlanoVenda = nullptr;
  ui::TEdit* edCidade = nullptr;
  ui::TEdit* edDescricao = nullptr;
  ui::TEdit *edCodFiador = nullptr, *edDescFiador = nullptr, *edCodRepresentante = nullptr, *edDescRepresentante = nullptr,
            *edCodSupervisor = nullptr, *edNomeSupervisor = nullptr, *edCodCategoria = nullptr, *edNomeCategoria = nullptr,
            *edCadRotasDescricao = nullptr;
  ui::TEdit *edValorCobDPL = nullptr, *edDiaCobDPL = nullptr;
  ui::TEdit *edValorInicial = nullptr, *edValorFinal = nullptr, *edPercentual = nullptr;
  std::array<QLineEdit*, 28> m_horas{};
  ui::TRadioGroup* rgRegime = nullptr;
  ui::TDBEdit *dbedNome = nullptr, *dbedCPF = nullptr, *dbedRG = nullptr, *dbedCEP = nullptr, *dbedEndereco = nullptr,
              *dbedNumero = nullptr, *dbedBairro = nullptr;
  ui::TLabel *lbApelido = nullptr, *lbCPF = nullptr, *lbRG = nullptr, *lbNascimento = nullptr;
  ui::TBitBtn *btnSintegra = nullptr, *btnReceita = nullptr, *btnCamera = nullptr;
  ui::TGroupBox* gbConjuge = nullptr;
  ui::TPanel* pnFoto = nullptr;
  ui::TLabel* imFoto = nullptr;
  std::array<ui::TTabSheet*, 8> m_abas{};

  // The tax-rule lookup panel.
  ui::TPanel* pnBuscaTributacao = nullptr;
  ui::TEdit* edBuscaTributacao = nullptr;
  ui::TDBGrid* dbgBuscaTributacao = nullptr;

  bool m_mostrando = false;
};

// The form while it is open (the program's global form variable); cleared when the form closes.
extern TfrmPessoas* frmPessoas;

// Opens the people register as the menu and the pickers do: creates it into frmPessoas, sets the
// picker mode `retorno` (trcNenhum: the plain register) with its receiver and the preset person type,
// shows it modally and releases it. Returns the modal result (mrOk after a pick). Throws what the
// form's creation throws.
int MostraPessoas(QWidget* owner, const TPessoasTela& tela, TRetornoPessoa retorno = TRetornoPessoa::trcNenhum,
                  std::function<void(const TSelecaoPessoa&)> seleciona = {},
                  TTipoBuscaPessoa tipo = TTipoBuscaPessoa::tbpNenhum);

// The users register's pick of a user's person: the register in mode trcUsuarios; true with the
// chosen person's code and name, false when the user closed it without a pick.
bool SelecionaPessoaUsuario(QWidget* owner, const TPessoasTela& tela, int& codigo, std::string& nome);
// The same for the picker mode `retorno` (the company register's partner: trcEmpresa).
bool SelecionaPessoa(QWidget* owner, const TPessoasTela& tela, TRetornoPessoa retorno, int& codigo, std::string& nome);
