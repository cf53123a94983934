#pragma once
// The invoice form on screen (TfrmNF): the header with the model, series, number, dates, person,
// CFOP and seller; the page buttons and the pages stacked in one place, brought up by F1 to F11;
// the totals at the side; F12 records, Esc leaves. Rules in TfrmNFLogic; this file copies between
// the logic's state and the widgets.

#include "invoices/uNFLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/Form.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QDateEdit;
class QEvent;
class QGridLayout;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QListWidget;
class QMenu;
class QMenuBar;
class QAction;
class QTimer;
class QWidget;

namespace ui {
class TBitBtn;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TRadioGroup;
class TGroupBox;
} // namespace ui

class TfrmNF : public ui::TForm {
public:
  // The form for `contexto`; `logica` replaces the plain rules (a later part of the form passes its
  // own). The caller sets TipoDocumento and Evento on Logic() before showing it. Throws Exception
  // when the context lacks a required part.
  TfrmNF(QWidget* owner, TNFContexto contexto, const TContextoTela& tela,
         std::unique_ptr<TfrmNFLogic> logica = nullptr);
  ~TfrmNF() override;

  TfrmNFLogic& Logic() const noexcept { return *m_logic; }
  // Copies the logic's state onto the widgets.
  void MostraTela();
  // What an exception that left a handler of this form looks like to the user: the error dialog
  // with its text (nothing is dropped in silence).
  void ReportaErro(const std::exception& e) noexcept override;
  // Recording: F12, the save button and the menu's "GRAVAR DOC": the places typed on the delivery
  // page go to the logic, then the recording.
  void Grava();

protected:
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CriaCabecalho(QWidget* pai);
  void CriaPaginas(QWidget* pai);
  void CriaLateral(QWidget* pai);
  void CriaMenu();
  void LigaDados();
  void SoltaDados();
  ui::TPanel* NovaPagina(const QString& nome);
  void Executa(const std::function<void()>& passo);
  void MostraListas();
  void MostraLinhaProduto();
  void OrganizaBotoesPaginas();
  void LigaPessoas();
  void LigaProdutos();
  void MostraPartes();
  // One pass of MostraTela.
  void MostraEstado();
  // The focus, clicks and keys of the products line's description and value edits; true when the
  // event is used up.
  bool LinhaProduto(QObject* watched, QEvent* event);
  // A field was left for another control of the form (not for a dialog or another window).
  bool SaidaDoCampo(QEvent* event) const;
  // A message or dialog other than the form itself is open over it.
  bool DialogoPorCima() const;
  // The item grid, the services page and the totals area (uNFItens.cpp): their widgets, signals,
  // the exits, double clicks and keys of their controls (true when the event is used up), and the
  // copy of the rules' state onto them.
  void CriaServicos(ui::TPanel* p);
  void CriaTotais(QWidget* pai, QVBoxLayout* l);
  void CriaBotoesGrade(QWidget* pai, QHBoxLayout* l);
  void LigaItens();
  bool Itens(QObject* watched, QEvent* event);
  void MostraItens();

  // --- Payment operations and instalments (uNFOperacoesTela.cpp) ---
  void CriaOperacoes(ui::TPanel* p, QGridLayout* g);
  void LigaOperacoes();
  void LigaDadosOperacoes();
  void SoltaDadosOperacoes();
  // The keys and exits of the payment page's controls; true when the event is used up.
  bool Operacoes(QObject* watched, QEvent* event);
  void MostraOperacoes();
  std::unique_ptr<ui::TDataSource> dsOperacaoNF;
  std::unique_ptr<ui::TDataSource> dsFaturaNF;
  ui::TEdit* edValorOP = nullptr;
  ui::TBitBtn* btnAddMulti = nullptr;
  ui::TBitBtn* btnRemoveMulti = nullptr;  // the removal button
  ui::TDBGrid* dbgOperacoes = nullptr;
  ui::TDBGrid* dbgFaturas = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  std::map<std::string, ui::TEdit*> m_totaisPagamento;  // the kind totals and the change, by name

  std::unique_ptr<TfrmNFLogic> m_logic;
  TContextoTela m_tela;
  std::unique_ptr<ui::TDataSource> dsNF;
  std::unique_ptr<ui::TDataSource> dsProdutosNF;
  std::unique_ptr<ui::TDataSource> dsServicosNF;
  bool m_fechaSemPerguntar = false;
  bool m_mostrando = false;
  bool m_mostraDeNovo = false;  // the state changed while it was being shown

  QMenuBar* mmMenu = nullptr;
  std::map<std::string, QAction*> m_menus;
  ui::TPanel* pnNomeTela = nullptr;
  ui::TLabel* lbTitulo = nullptr;
  ui::TPanel* pnCabecalho = nullptr;
  QComboBox* cbModelo = nullptr;
  ui::TEdit* dbedSerie = nullptr;
  ui::TEdit* dbedDocumento = nullptr;
  ui::TLabel* lbData1 = nullptr;
  ui::TDBDateEdit* dtDataEntrada = nullptr;
  ui::TDBDateEdit* dtDataEmissao = nullptr;
  ui::TLabel* lbPessoa = nullptr;
  ui::TEdit* dbedPessoa = nullptr;
  ui::TEdit* dbedNomePessoa = nullptr;
  ui::TLabel* lbCFOP = nullptr;
  QComboBox* dblcCFOP = nullptr;
  ui::TLabel* lbVendedor = nullptr;
  QComboBox* dblcVendedor = nullptr;
  QComboBox* dblcRepresentante = nullptr;
  ui::TLabel* lbChave = nullptr;
  ui::TDBEdit* dbedChave = nullptr;
  QCheckBox* cbTransmiteNF = nullptr;
  QCheckBox* cbImprimeNF = nullptr;
  ui::TPanel* pnBotoes = nullptr;
  std::map<std::string, ui::TBitBtn*> m_botoes;
  ui::TPanel* pnPaginas = nullptr;
  std::map<std::string, ui::TPanel*> m_paginas;
  ui::TPanel* Panel8 = nullptr;
  ui::TEdit* dbedCodigoProduto = nullptr;
  ui::TEdit* dbedDescricaoProduto = nullptr;
  ui::TEdit* dbedUndProduto = nullptr;
  ui::TEdit* dbedValorTotalProduto = nullptr;
  ui::TEdit* dbedDescontoProduto = nullptr;
  ui::TEdit* dbedQntProduto = nullptr;
  ui::TBitBtn* btnPesquisaProduto = nullptr;
  ui::TBitBtn* btnAddProduto = nullptr;
  ui::TDBGrid* dbgProdutos = nullptr;  // the document's items
  ui::TLabel* lbEstoque = nullptr;
  ui::TLabel* lbLegendaProdutos = nullptr;
  ui::TLabel* Label13 = nullptr;  // the discount's caption
  QTimer* Timer1 = nullptr;
  ui::TBitBtn* btnPessoa = nullptr;
  ui::TEdit* dbedTransportador = nullptr;
  ui::TEdit* edTransportador = nullptr;
  QComboBox* dblcPlaca = nullptr;
  ui::TEdit* dbedPlaca = nullptr;
  ui::TEdit* dbedUFPlaca = nullptr;
  ui::TPageControl* pcReferenciados = nullptr;
  ui::TTabSheet* TabSheet5 = nullptr;  // "Exportação - DI"
  ui::TEdit* dbedCNPJNF = nullptr;
  ui::TEdit* edCNPJ = nullptr;
  ui::TEdit* edCidadeEntrega = nullptr;
  ui::TEdit* dbedCidadeEntrega = nullptr;
  ui::TEdit* edCidadeRetirada = nullptr;
  ui::TEdit* dbedCidadeRetirada = nullptr;
  ui::TGroupBox* gbFavorecido = nullptr;
  ui::TLabel* lbFavorecido[5] = {};
  QListWidget* dblbOperacoes = nullptr;
  ui::TGroupBox* gbParcelas = nullptr;
  QComboBox* cbParcelas = nullptr;
  ui::TLabel* labelNRE = nullptr;
  ui::TPanel* pnLateral = nullptr;
  ui::TRadioGroup* rgTributacao = nullptr;
  ui::TRadioGroup* rgDesconto = nullptr;
  ui::TRadioGroup* rgAgrupador = nullptr;
  ui::TRadioGroup* rgRetira = nullptr;
  ui::TRadioGroup* rgEntrega = nullptr;
  QComboBox* cbFrete = nullptr;
  QCheckBox* cbInterestadual = nullptr;
  ui::TLabel* lbForaTotal = nullptr;
  QWidget* dbedForaTotal = nullptr;
  std::vector<QWidget*> m_ligados;  // the data-aware controls over cdsNF
  ui::TBitBtn* btnGravaNF = nullptr;
  ui::TBitBtn* btnLimpaTela = nullptr;
  ui::TBitBtn* btnCPFNota = nullptr;
  // The item grid's buttons and the taxable quantity's option.
  ui::TBitBtn* btnSubir = nullptr;
  ui::TBitBtn* btnDescer = nullptr;
  ui::TBitBtn* BitBtn9 = nullptr;  // "Atualizar Preços"
  ui::TRadioGroup* rgQuantidadeTributadaManual = nullptr;
  // The services page.
  QComboBox* dblcMecanico = nullptr;
  ui::TEdit* edCodServico = nullptr;
  ui::TEdit* edDescricaoServico = nullptr;
  ui::TEdit* edQuantidadeServico = nullptr;
  ui::TEdit* edUndServico = nullptr;
  ui::TEdit* edDescontoServico = nullptr;
  ui::TRadioGroup* rgDescontoServico = nullptr;
  ui::TEdit* edTotalServico = nullptr;
  ui::TBitBtn* btnAddServico = nullptr;
  ui::TEdit* edValorDescServico = nullptr;
  ui::TEdit* edPercentualDescServico = nullptr;
  ui::TDBGrid* dbgServico = nullptr;
  // The totals area, by control name.
  std::map<std::string, ui::TEdit*> m_totais;
  QCheckBox* cbSomaICMS = nullptr;
  // Validation before recording: the boarding state of an export.
  QComboBox* cbDesembarque = nullptr;
};

// The form while it is open (the program's global form variable); cleared when it is released.
extern TfrmNF* frmNF;

// Opens the invoice form as the menus do: creates it into frmNF when empty, sets the kind and the
// event, shows it modally and releases it. Returns the modal result. Throws what the creation throws.
int MostraNF(QWidget* owner, TNFContexto contexto, const TContextoTela& tela, TTipoDocumento tipo,
             TEvento evento = TEvento::tNovo);
