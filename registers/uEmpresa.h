#pragma once
// The company register on screen (TfrmEmpresa, "Cadastro de Empresa"): the register form with the
// company's tabs (basic data, contact and partners, fiscal and accounting, accountant, carrier and
// exporter, mail, logo, pharmacy). Rules in TfrmEmpresaLogic.

#include "registers/uCadastro.h"
#include "registers/uEmpresaLogic.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TfrmEmpresa : public TfrmCadastro {
public:
  TfrmEmpresa(QWidget* owner, const TCadastroTela& tela);
  ~TfrmEmpresa() override;

  TfrmEmpresaLogic& Empresa() const noexcept { return m_emp; }

  // The city search (trEmpresa): fills the code and the name of the chosen city; false when none.
  std::function<bool(int& codigo, std::string& nome)> EscolheCidade;
  // The partner choice (the people register as a picker): the person's code and name.
  std::function<bool(int& codigo, std::string& nome)> EscolhePessoa;
  // The picture file chosen for the logo ("" none).
  std::function<std::string()> EscolheArquivoLogo;

protected:
  void MostraCampos() override;
  void LeCampos() override;
  QWidget* PrimeiroCampo() const override;

private:
  void MostraEmail();
  void MostraLogo();

  TfrmEmpresaLogic& m_emp;
  ui::TDataSource dsSocios;
  QWidget* dbedRazao = nullptr;
  QLineEdit* edCidade = nullptr;
  QComboBox* cbRegimeFederal = nullptr;
  QComboBox* dblcPlano = nullptr;
  QComboBox* dblcTipoEmpresa = nullptr;
  QLineEdit *edSenhaEmail = nullptr, *edSenhaTransmissao = nullptr, *edSenhaInventario = nullptr;
  QLineEdit *edCodPessoa = nullptr, *edPessoa = nullptr, *edCota = nullptr, *edPercentual = nullptr;
  QCheckBox* cbResponsavel = nullptr;
  QCheckBox* cbServidorMorvanex = nullptr;
  std::vector<QWidget*> m_email;  // the inputs the maker's server closes
  QLabel* imLogo = nullptr;
};

// Opens the company register as the menu does ("&A - Empresa"): creates it, shows it modally and
// releases it. `escolhePessoa` picks a partner (unset: the partner button does nothing).
int MostraEmpresa(QWidget* owner, const TCadastroTela& tela,
                  std::function<bool(int& codigo, std::string& nome)> escolhePessoa = {});
