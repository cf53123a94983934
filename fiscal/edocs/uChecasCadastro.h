#pragma once
// The checks the fiscal registers make of an edited row before storing it, made one way for all.

#include "registers/uCadastroLogic.h"

#include "platform/rtl/SysUtils.h"

#include <string>

namespace edocs {

// True when field `campo` of `cds` is null or blank.
inline bool CampoVazio(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField& f = cds.FieldByName(campo);
  return f.IsNull() || Trim(f.AsString()).empty();
}

// A failed check shown as `mensagem` (of kind `tipo`) that focuses control `controle` on the first page.
inline TFalhaValidacao FalhaNoCampo(std::string mensagem, const char* controle, eMSG tipo = eMSG::INF_OTHER)
{
  TFalhaValidacao f;
  f.Mensagem = std::move(mensagem);
  f.Tipo = tipo;
  f.Controle = controle;
  f.Aba = "tsBasicos";
  return f;
}

} // namespace edocs
