#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <fstream>

namespace {

std::string OneLine(const std::string& text)
{
  std::string out = text;
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

} // namespace

const char* eMSGName(eMSG tipo) noexcept
{
  static constexpr std::array<const char*, 23> kNames = {
      "MSG_ERR",        "ERR_OTHER",      "MSG_WAR",        "MSG_INF",           "INF_OTHER",     "MSG_WAIT",
      "MSG_WAIT_WAR",   "WAIT_TEXT",      "MSG_CONF",       "CONF_OTHER",        "MSG_OK",        "INF_OK",
      "MSG_PASSWORD",   "MSG_INPUT_TEXT", "MSG_INPUT_DATE", "MSG_INPUT_INT",     "MSG_INPUT_CURR", "MSG_INPUT_PASSWORD",
      "MSG_NOTACUPOM",  "MSG_CLICKYES",   "MSG_SECURITY",   "MSG_IMPRESSAO_CUPOM", "CONF_IMPRESSAO_CUPOM"};
  auto i = static_cast<size_t>(tipo);
  return i < kNames.size() ? kNames[i] : "?";
}

void GravaLogMensagem(const std::string& titulo, const std::string& mensagem, const std::string& detalhes)
{
  try {
    const std::string folder = IncludeTrailingPathDelimiter(ExecutableDir()) + "log";
    ForceDirectories(folder);
    TDateTime now = Now();
    const std::string file = folder + "/" + FormatDateTime("ddmmyyyy", now) + ".morvanex";
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << "| evento: " << DateTimeToStr(now) << " tipo: " << OneLine(titulo) << " descricao: " << OneLine(mensagem)
        << " erro: " << OneLine(detalhes) << " |\r\n";
  } catch (...) {
    // Logging never disturbs the caller.
  }
}

TMensagemConsole::TMensagemConsole(std::ostream& out, int resposta) : m_out(out), m_resposta(resposta) {}

int TMensagemConsole::MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string& titulo,
                                     const std::string& detalhes)
{
  try {
    m_out << eMSGName(tipo) << (titulo.empty() ? "" : " " + titulo) << ": " << mensagem;
    if (!detalhes.empty()) m_out << " (" << detalhes << ")";
    m_out << "\n";
  } catch (...) {
  }
  GravaLogMensagem(titulo.empty() ? eMSGName(tipo) : titulo, mensagem, detalhes);
  switch (tipo) {
  case eMSG::MSG_CONF:
  case eMSG::CONF_OTHER:
  case eMSG::MSG_CLICKYES:
    return m_resposta;
  default:
    return MsgSemResposta;
  }
}

void TMensagemConsole::GravaLog(const std::string& titulo, const std::string& mensagem, const std::string& detalhes)
{
  GravaLogMensagem(titulo, mensagem, detalhes);
}
