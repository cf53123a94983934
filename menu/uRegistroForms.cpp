#include "menu/uRegistroForms.h"

void TRegistroForms::Registra(const std::string& classe, TAbreForm abre)
{
  m_abre[classe] = std::move(abre);
}

void TRegistroForms::Remove(const std::string& classe)
{
  m_abre.erase(classe);
}

bool TRegistroForms::Registrado(const std::string& classe) const
{
  const auto it = m_abre.find(classe);
  return it != m_abre.end() && it->second;
}

std::optional<int> TRegistroForms::Abre(const std::string& classe, const TPresetsForm& presets) const
{
  const auto it = m_abre.find(classe);
  if (it == m_abre.end() || !it->second) return std::nullopt;
  return it->second(presets);
}

TRegistroForms& RegistroForms()
{
  static TRegistroForms registro;
  return registro;
}

std::string PresetForm(const TPresetsForm& presets, const std::string& campo, const std::string& padrao)
{
  for (const auto& [c, v] : presets)
    if (c == campo) return v;
  return padrao;
}
