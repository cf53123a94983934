#pragma once
// The forms the main menu (and any other place of the program) opens by class name. Each form's own
// area registers one opener for its class: the opener creates the form, applies the presets the
// caller passes (the form's public fields by name, values as text: "TipoDocumento" =
// "tdDevolucaoEntrada", "TipoProduto" = "S", "dtBuscaI" = "Hoje"), shows it modally, releases it
// and returns its modal result. The menu then only asks the registry, so a form that is built later
// is reached by one registration and no change to the menu's commands.
//
// Adding a form: one line in RegistraFormsPrograma (menu/uMainMenuForms.cpp), which has the
// program's screen setup `t` (TCadastroTela: connection, messages, prints, user and company):
//   registra("TfrmPessoas", [t](const TPresetsForm& p) { return MostraPessoas(nullptr, t, p); });
// The class name is the one the menu's command table gives (menu/uMenuComandos.cpp: `git grep
// '"TfrmPessoas"' menu/` lists the items and buttons that open it and the presets each passes; read
// them with PresetForm). A library the menu does not link yet goes into QUELVAR_MENU_DEPENDS in
// menu/CMakeLists.txt. A class with no opener shows "Em construção".
// Tests pass a TRegistroForms of their own (TMainMenuTela::Registro); what they register first is
// kept, RegistraFormsPrograma only fills the classes left.
//
// Use:
//   RegistroForms().Registra("TfrmCidades", [tela](const TPresetsForm&) { return MostraCidades(nullptr, tela); });
//   if (auto r = RegistroForms().Abre("TfrmCidades", {})) ...   // nullopt: no such form in the program

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The presets of one opening, in the order they are applied.
using TPresetsForm = std::vector<std::pair<std::string, std::string>>;
// Opens a form with its presets, modally, and releases it; returns its modal result. May throw what
// the form's creation or showing throws (the caller decides whether that is seen).
using TAbreForm = std::function<int(const TPresetsForm&)>;

class TRegistroForms {
public:
  // Registers (or replaces) the opener of form class `classe`.
  void Registra(const std::string& classe, TAbreForm abre);
  // Removes the opener of `classe` (nothing when none).
  void Remove(const std::string& classe);
  // True when `classe` has an opener.
  bool Registrado(const std::string& classe) const;
  // Opens `classe` with `presets`: its modal result, or nullopt when the class has no opener.
  // Throws what the opener throws.
  std::optional<int> Abre(const std::string& classe, const TPresetsForm& presets = {}) const;

private:
  std::map<std::string, TAbreForm> m_abre;
};

// The registry of the running program.
TRegistroForms& RegistroForms();

// The text of preset `campo` in `presets`, or `padrao` when it is not set.
std::string PresetForm(const TPresetsForm& presets, const std::string& campo, const std::string& padrao = {});
