#pragma once
// The set-up every form runs when it opens (title panel with the company and its buttons, the
// user's window state, upper-case edits, grid fonts and the user's saved grid layouts) and the
// saving of those layouts when it closes, one file per user, form and grid in Config beside the
// executable.

#include "platform/ui/Form.h"

#include <string>

// What the set-up reads of the logged user, the company and the terminal.
struct TContextoTela {
  int User = 0;                  // the logged user's CODIGO (layout files are per user)
  int Empresa = 0;
  std::string CNPJ;              // digits
  std::string RazaoSocial;
  bool TelasMaximizadas = true;  // the user's UI_TELASMAXIMIZADAS <> 0: forms keep their designed state
  int TamanhoGrid = 0;           // grid font size; 0 keeps the design
  bool GridBranca = false;       // white grids without style colours
  // The form's part of its layout files' names; "" uses the form's name (the search form names each
  // of its kinds).
  std::string NomeLayout;
};

// Set by the delete-layout button, cleared by every ConfiguraTela: while set, GravaLayoutGrid saves
// nothing (the form closes without writing the layout it has just deleted).
extern bool LayoutExcluido;

// The caption of the title panel: "ID: " + company + " CNPJ: " + formatted CNPJ + " - " + the first
// 40 characters of the company name.
std::string CaptionTitulo(const TContextoTela& ctx);

// Sets the form up: input released, layout flag cleared, a resizable border when `Redimensionavel`,
// the normal state unless the user opens forms maximised, the title panel "pnTicket" built once (with
// the close button when `BotaoFechar`, the delete-layout button when `BotaoExcluirConfig`, and
// maximise and minimise), upper-case edits, grid fonts, and each grid's saved layout loaded. Returns
// false when a step failed (the failure is swallowed; what was applied stays). The third argument
// has no effect.
bool ConfiguraTela(ui::TForm& form, bool Redimensionavel, bool, bool BotaoFechar, bool BotaoExcluirConfig,
                   const TContextoTela& ctx);
// Saves the layout of every grid of the form to its file, unless LayoutExcluido. Throws
// EFCreateError when a file cannot be written.
void GravaLayoutGrid(ui::TForm& form, const TContextoTela& ctx);
// Deletes the user's layout files of the form's grids, sets LayoutExcluido and closes the form.
void ExcluiLayoutGrid(ui::TForm& form, const TContextoTela& ctx);
// The layout file of grid `grid` on `form` for the context's user (see ui::GridLayoutFileName).
std::string ArquivoLayoutGrid(const TContextoTela& ctx, const std::string& form, const std::string& grid);

// Signals an event with the system's beep (the counter: product not found, weighing problem).
void TocaSom() noexcept;
// Does nothing; some close handlers call it.
inline void ProcedimentoVazio() noexcept {}
