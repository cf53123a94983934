#pragma once
// The CNPJ lookup window (TfrmConsultaCNPJ, "Consulta CNPJ"): the CNPJ typed at the top with the
// service to ask, the registration the service returns in read-only fields, and "Confirmar", which
// hands that registration to the people register. The rules live in TfrmConsultaCNPJLogic.

#include "core/lookups/REVuConsultaCNPJ.h"
#include "registers/lookups/uConsultaCNPJLogic.h"

#include "core/startup/uConfigSecret.h"
#include "core/screens/uFormSetup.h"
#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/IniFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <vector>

class QComboBox;
class QListWidget;

// What the window needs from the program around it.
struct TConsultaCNPJTela {
  IMensagem* Mensagem = nullptr;  // required
  TContextoTela Contexto;         // the logged user, company and screen preferences
  // The terminal's settings file and its secret store: section CNPJ gives the lookup its token,
  // proxy and hosts. Without a file the lookup keeps its defaults.
  const TMemIniFile* Configuracao = nullptr;
  const IConfigSecret* Secret = nullptr;
  // Where "Confirmar" hands the record; the people register's shared list when unset.
  std::vector<TCadPessoasReceitaFederal>* Lista = nullptr;
};

class TfrmConsultaCNPJ : public ui::TForm {
public:
  // Builds the window (not shown). Throws Exception without a message routine.
  TfrmConsultaCNPJ(QWidget* owner, TConsultaCNPJTela tela);
  ~TfrmConsultaCNPJ() override;

  // The lookup component: BrasilAPI, no proxy, the settings of section CNPJ.
  TREVuConsultaCNPJ CNPJ;
  TfrmConsultaCNPJLogic& Logic() noexcept { return m_logic; }

  // "Consultar": looks the typed CNPJ up and shows the results; a failure is shown and the fields
  // keep what they showed.
  void btn1Click();
  // "Confirmar": hands one record of what the fields show and closes the window.
  void btnConfirmarClick();

protected:
  void FormShow() override;
  void ReportaErro(const std::exception& e) noexcept override;

private:
  void Constroi();
  ui::TEdit* Resultado(const char* nome);
  void MostraResultado();
  void LeResultado();
  void AplicaWebService();

  TConsultaCNPJTela m_tela;
  TfrmConsultaCNPJLogic m_logic;

  ui::TPanel* pnTop = nullptr;
  ui::TLabel* lblCNPJ = nullptr;
  ui::TEdit* editCNPJ = nullptr;
  QComboBox* cbWebService = nullptr;
  ui::TBitBtn* btn1 = nullptr;
  ui::TPageControl* PageControl1 = nullptr;
  ui::TTabSheet* TabSheet2 = nullptr;
  ui::TBitBtn* btnConfirmar = nullptr;
  QListWidget* ListCNAE2 = nullptr;
  // The read-only result fields with the logic's text each shows, in screen order.
  std::vector<std::pair<ui::TEdit*, std::string TfrmConsultaCNPJLogic::*>> m_resultados;
};
