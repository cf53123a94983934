#pragma once
// The way plain classes of the program tell the user something: a small interface that the message
// dialog implements, so the start-up and connection logic never depend on a screen. Tests use a
// recording fake; until the dialog exists the program uses TMensagemConsole.

#include <ostream>
#include <string>

// The kinds of message, in the dialog's ordinal order.
enum class eMSG {
  MSG_ERR,
  ERR_OTHER,
  MSG_WAR,
  MSG_INF,
  INF_OTHER,
  MSG_WAIT,
  MSG_WAIT_WAR,
  WAIT_TEXT,
  MSG_CONF,
  CONF_OTHER,
  MSG_OK,
  INF_OK,
  MSG_PASSWORD,
  MSG_INPUT_TEXT,
  MSG_INPUT_DATE,
  MSG_INPUT_INT,
  MSG_INPUT_CURR,
  MSG_INPUT_PASSWORD,
  MSG_NOTACUPOM,
  MSG_CLICKYES,
  MSG_SECURITY,
  MSG_IMPRESSAO_CUPOM,
  CONF_IMPRESSAO_CUPOM
};

// The kind's name as the program writes it ("MSG_WAR"); "?" for a value outside the list.
const char* eMSGName(eMSG tipo) noexcept;

// Answers of the dialog, as the callers read them.
inline constexpr int MsgSim = 6;
inline constexpr int MsgNao = 7;
inline constexpr int MsgFechar = 3;
inline constexpr int MsgSemResposta = 2;

class IMensagem {
public:
  virtual ~IMensagem() = default;
  // Shows `mensagem` of kind `tipo` with the window caption `titulo` (empty keeps the kind's heading)
  // and `detalhes` in the details panel, and appends the message to the day's log. Returns the
  // answer: MsgSim / MsgNao for questions, MsgFechar when closed, MsgSemResposta when the kind asks
  // nothing. Must not throw.
  virtual int MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string& titulo = {},
                             const std::string& detalhes = {}) = 0;
  // Appends a line to the day's log without showing anything (work that is skipped on purpose,
  // failures the user need not see at once). Must not throw.
  virtual void GravaLog(const std::string& titulo, const std::string& mensagem, const std::string& detalhes = {}) = 0;
};

// Appends one line to the day's log of the program: folder "log" beside the executable (created when
// missing), file ddmmyyyy.morvanex, line "| evento: <date time> tipo: <titulo> descricao: <mensagem>
// erro: <detalhes> |". Line breaks inside the texts become blanks. Failures are swallowed: logging
// never disturbs the caller.
void GravaLogMensagem(const std::string& titulo, const std::string& mensagem, const std::string& detalhes);

// The program's messages while it has no screen: each message is written to `out` as
// "<KIND> <titulo>: <mensagem> (<detalhes>)" and to the day's log; questions are answered with
// `resposta` (MsgNao unless changed), since no one can answer them.
class TMensagemConsole : public IMensagem {
public:
  explicit TMensagemConsole(std::ostream& out, int resposta = MsgNao);
  int MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string& titulo = {},
                     const std::string& detalhes = {}) override;
  void GravaLog(const std::string& titulo, const std::string& mensagem, const std::string& detalhes = {}) override;

private:
  std::ostream& m_out;
  int m_resposta;
};
