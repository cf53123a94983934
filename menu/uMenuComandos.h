#pragma once
// What every menu item and launcher button runs: the form it opens (by class, through the form
// registry) with its presets and how the command ends, the report commands with their templates,
// and the commands that have their own routine (sales counters, cash, ticket seeds, utilities).

#include "menu/uRegistroForms.h"

#include <string>
#include <vector>

enum class TTipoComando {
  Form,        // opens Classe through the registry
  Relatorio,   // runs a report template (RelatorioMenu)
  Especial,    // a routine of its own (counters, cash, seeds and the like)
  Utilitario   // the database utility "Atualiza Totais DPLs"
};

// How a form command ends after the form is released.
enum class TFimComando {
  Restaura,  // restores the main window and ends with the silent abort (menu items)
  Libera     // nothing more (launcher buttons)
};

// Extra rules of a form command.
inline constexpr unsigned kMinimiza = 1;        // the main window is minimised before the form shows
inline constexpr unsigned kTestaLocacao = 2;    // refused unless DAV_LOCACAO or NF_LOCACAO is 1
inline constexpr unsigned kErroDaCriacao = 4;   // an error is shown with its own text (MSG_ERR)

struct TComandoMenu {
  const char* Nome;           // item or button name
  TTipoComando Tipo;
  const char* Classe;         // form class ("" for the other kinds)
  TPresetsForm Presets;       // set before showing
  TFimComando Fim;
  bool ReportaErros;          // an error while the form opens shows "Ocorreu um erro!"
  unsigned Regras;            // kMinimiza, kTestaLocacao, kErroDaCriacao
  const char* Seguinte;       // for the slip item entry: the consultation's paramTipo after result 3
};

// Every command, launcher buttons first, then the menu items in menu order.
const std::vector<TComandoMenu>& ComandosMenu();
// The command of item or button `nome`, or null.
const TComandoMenu* ComandoMenu(const std::string& nome);

// The report variable a report command sets.
enum class TVarRelatorioMenu {
  Nenhuma,
  IDCaixa,  // param_morvanex "IDCAIXA" = the open cash register ("0" without one)
  Empresa   // script variable EMPRESA (Integer) = the logged company
};
// How a report command tells an error.
enum class TErroRelatorioMenu {
  Repassa,   // not caught: the application's handling shows it
  Mensagem,  // "Ocorreu um erro!"
  Detalhes,  // "Ocorreu um erro!" with the error's text as details
  Titulo,    // "Ocorreu um erro!" under the error's text as the dialog's caption
  Texto      // the error's own text
};

struct TRelatorioMenu {
  const char* Nome;          // item name
  const char* Template;      // prmRelatorio
  const char* Dataset;       // "fdqEmpresa", "fdqBusca" or "" (none bound)
  const char* NomeDataset;   // the name the template reads it by
  bool LimpaPrinter;         // LimpaPrinterOption first
  TVarRelatorioMenu Variavel;
  TErroRelatorioMenu Erro;
};

// The report command of item `nome`, or null.
const TRelatorioMenu* RelatorioMenu(const std::string& nome);
// Every report command.
const std::vector<TRelatorioMenu>& RelatoriosMenu();
