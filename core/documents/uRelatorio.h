#pragma once
// The program's report runner: a clean report with the standard variables and functions, the
// template found by name (the customer's own folder before the standard one), the caller's report
// variables, and the print options of the central data module (preview, print dialog, direct print
// on a chosen printer). Templates are not designed inside the program: with AtivaRelatorio = "S" the
// template file is opened in the editor the desktop associates with it.

#include "core/startup/uConnection.h"
#include "core/routines/uConversoes.h"

#include "platform/report/Report.h"

#include <functional>
#include <optional>
#include <string>

// What the main window lends to the standard variables, while it exists.
struct TJanelaRelatorio {
  int EmpresaLogada = 0;
  int IDFuncionario = 0;  // the logged user's person
  int LocalEstoque = 0;
  std::string CNPJ;       // of the logged company, for its logo file
};

// Where a prepared report goes: the preview window or the print dialog (`options.Preview` /
// `options.ShowDialog`), or straight to the printer. Tests write a PDF instead.
using TSaidaRelatorio = std::function<void(const report::TPreparedReport&, const report::TPrintOptions&)>;

class TRelatorio {
public:
  // Works with the settings, print options and template name of `dm`, which must outlive it.
  explicit TRelatorio(TdmConnection& dm);

  // The central data module it works with (prmRelatorio, PerguntaRel, the message routine).
  TdmConnection& Dm() const noexcept { return m_dm; }

  // The report all screens share (frxRelatorio).
  report::TReport frxRelatorio;

  // Clears the report and its variables, then sets the standard variables (the first five only when
  // `janela` is given: MORV_IDEMPRESA, MORV_IDUSUARIO, MORV_IDLOCALESTOQUE, MORV_RELATORIOS,
  // MORV_LOGOEMPRESA; always MORV_CHAVEPIX) and registers the standard functions. BUSCAESTOQUE gives
  // a product's available stock for the window's company and stock location (without a window: the
  // profile's company, every location).
  void LimpaVarRel(const std::optional<TJanelaRelatorio>& janela = std::nullopt);
  // Sets a report variable of the caller; the value's kind is the variable's type.
  void VariavelRel(const std::string& nome, Variant valor);

  // Runs dm.prmRelatorio: found as FindReportTemplate says (a standard template turns the print
  // dialog on), loaded with the caller's variables and param_morvanex = param_valor, then, by mode:
  // AtivaRelatorio = "S" opens the template file with `Abre` (after INF_OTHER "Design de relatório
  // ativo, mais detalhes abaixo"); PerguntaRel.Ativo prints without preview on PerguntaRel.Impressora
  // (the print dialog unless AtivoDireto); otherwise the preview when the dialog is on, a direct
  // print when not. prmRelatorio is emptied at the end. A template not found shows ERR_OTHER
  // "Arquivo de relatório não encontrado!" (caption "ERRO NO RELATÓRIO", the last path as details)
  // and prints nothing, prmRelatorio keeping its value. Errors of the template itself are thrown
  // (report::EReportError, db::EDatabaseError).
  void ShowReport();

  // The base folder of reports: CONFIG/LetraMapea of the settings (default "c:"), as a local path;
  // empty: the executable's folder. Always with a trailing "/".
  std::string ShowArquivos() const;
  // The company logo under ShowArquivos() + "Relatorios/Logos/": LogoEmpresa.jpeg, .jpg, .png, then
  // the CNPJ digits with those extensions, each existing file replacing the last; "" when none.
  std::string ConfigLogoEmpresa(const std::string& cnpj) const;
  // PerguntaRel.Impressora := "" and the next print goes to the system's default printer, one copy,
  // with the print dialog.
  void LimpaPrinterOption();
  // Prints `texto` on the template "postef" without preview (card-payment receipts).
  void ImprimeNaoFiscal(const std::string& texto);

  // Where the reports go (default: the preview window, the print dialog or the printer).
  TSaidaRelatorio Saida;
  // Opens a template in the desktop's editor (default: the desktop's opener).
  TAbreComPrograma Abre;
  // The copies of the next print; the print dialog of the next standard template.
  int Copias = 1;
  bool DialogoImpressao = true;

private:
  std::string ChavePix();

  TdmConnection& m_dm;
};
