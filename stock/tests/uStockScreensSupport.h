#pragma once
// What the keyboard walks of the stock screens share: the logged user's context and the probes of a
// walk over the recording message dialog.

#include "core/tests/uStartupTestSupport.h"
#include "core/screens/uFormSetup.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <functional>
#include <string>
#include <vector>

namespace stock_test {

// User 1 of company 1.
inline TContextoTela ContextoTela()
{
  TContextoTela ctx;
  ctx.User = 1;
  ctx.Empresa = 1;
  ctx.CNPJ = "11222333000181";
  ctx.RazaoSocial = "LOJA";
  return ctx;
}

// The messages `mensagem` showed since the last step, as "KIND text", and `linha` as the stored row.
inline quelvar::testing::TWalkProbes Sondas(startup_test::TRecordingMensagem& mensagem, std::function<std::string()> linha)
{
  quelvar::testing::TWalkProbes p;
  p.Messages = [&mensagem] {
    std::vector<std::string> r;
    for (const auto& m : mensagem.Shown) r.push_back(std::string(eMSGName(m.Tipo)) + " " + m.Mensagem);
    mensagem.Shown.clear();
    return r;
  };
  p.Row = std::move(linha);
  return p;
}

} // namespace stock_test
