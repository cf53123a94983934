#pragma once
// The tax relations register on screen (TfrmRelacaoTributos, "Cadastro de Relação de Tributos"): the
// list of relations, and the register panel where the boxes "ICMS", "IPI" and "PIS/COFINS" act as
// tabs over the panels whose code lists build each relation's codes. Rules in
// TfrmRelacaoTributosLogic.

#include "fiscal/edocs/uRelacaoTributosLogic.h"

#include "registers/uCadastro.h"

class QCheckBox;
class QListWidget;
class QStackedWidget;

class TfrmRelacaoTributos : public TfrmCadastro {
public:
  explicit TfrmRelacaoTributos(QWidget* owner, const TCadastroTela& tela);
  ~TfrmRelacaoTributos() override;

  TfrmRelacaoTributosLogic& Relacao() const noexcept { return m_relacao; }

protected:
  void FormClose() override;
  void MostraCampos() override;
  QWidget* PrimeiroCampo() const override;

private:
  // The ICMS group of one side ("Dados de Origem" or "Dados de Entrada").
  struct TGrupoICMS {
    QCheckBox* chkCST = nullptr;
    QCheckBox* chkCSOSN = nullptr;
    QListWidget* lsCST = nullptr;
    QListWidget* lsCSOSN = nullptr;
    QListWidget* lsOrigem = nullptr;
  };
  QWidget* PainelICMS();
  QWidget* PainelIPI();
  QWidget* PainelPIS();
  QWidget* GrupoICMS(QWidget* pai, bool origem);
  // Shows the logic's choices: the tab boxes, the panel in front, each side's lists.
  void MostraEscolhas();

  TfrmRelacaoTributosLogic& m_relacao;
  QCheckBox* chkICMS = nullptr;
  QCheckBox* chkIPI = nullptr;
  QCheckBox* chkPIS = nullptr;
  QStackedWidget* pnPaineis = nullptr;
  TGrupoICMS m_origem;
  TGrupoICMS m_entrada;
  QListWidget* lsIPIOrigem = nullptr;
  QListWidget* lsIPIEntrada = nullptr;
  QListWidget* lsPISOrigem = nullptr;
  QListWidget* lsPISEntrada = nullptr;
};

// The form while it is open (the program's global form variable); cleared when the form closes.
extern TfrmRelacaoTributos* frmRelacaoTributos;

// Opens the tax relations register as the menu does: creates it into frmRelacaoTributos, shows it
// modally and releases it. Returns the modal result. Throws what the form's creation throws.
int MostraRelacaoTributos(QWidget* owner, const TCadastroTela& tela);
