#pragma once
// The local homologation authority as the run command starts it (tools/sefaz-local.sh), for the tests
// of the program put together. Needs QUELVAR_SEFAZ (the authority's executable) and QUELVAR_SOURCE_DIR.

#include "platform/testing/OutsideTools.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

namespace sefaz_local_test {

// tools/sefaz-local.sh `acao` ("start" or "stop") on `pasta`, with the authority built beside the
// program and, when `csc` ("ID:CODE") is given, that CSC instead of the demonstration's; its output
// ("PID PORT" for a start). `status` takes the script's exit status.
inline std::string SefazLocal(const std::string& acao, const std::string& pasta, int* status = nullptr,
                              const std::string& csc = {}) {
  using quelvar::testing::Quote;
  const std::string build = std::filesystem::path(QUELVAR_SEFAZ).parent_path().parent_path().string();
  return quelvar::testing::Run("QUELVAR_BUILD_DIR=" + Quote(build) +
                                   (csc.empty() ? std::string() : " QUELVAR_SEFAZ_CSC=" + Quote(csc)) + " bash " +
                                   Quote(std::string(QUELVAR_SOURCE_DIR) + "/tools/sefaz-local.sh") + " " + acao + " " +
                                   Quote(pasta) + " 2>&1",
                               status);
}

// The pid and port a start printed ("PID PORT"); {0, 0} when it printed none.
inline std::pair<int, int> PidPorta(const std::string& saida) {
  std::istringstream in(saida);
  int pid = 0, porta = 0;
  if (!(in >> pid >> porta)) return {0, 0};
  return {pid, porta};
}

}  // namespace sefaz_local_test
