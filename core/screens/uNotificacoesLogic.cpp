#include "core/screens/uNotificacoesLogic.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/routines/uFuncoes.h"

#include "platform/crypto/Digest.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <nlohmann/json.hpp>

namespace {

std::string SemAspas(std::string s)
{
  for (char& c : s)
    if (c == '"') c = '\'';
  return s;
}

std::string RemovePares(std::string s, const char* par)
{
  for (size_t p; (p = s.find(par)) != std::string::npos;) s.erase(p, 2);
  return s;
}

// The value of `membro` as text: a string without quotes, a number its digits, null empty.
std::string LeValorJSON(const nlohmann::json& objeto, const char* membro)
{
  const nlohmann::json& v = objeto.at(membro);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  if (v.is_object() || v.is_array()) throw Exception(std::string("O membro ") + membro + " não é um valor");
  return v.dump();
}

} // namespace

bool MarcaNotificacaoLida(TdmConnection& dm, int id, bool confirmado, bool SempreLer)
{
  if (!confirmado || SempreLer) return false;
  dm.AbreConexao();
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("UPDATE NOTIFICACOES N SET N.LIDOEM = CURRENT_TIMESTAMP WHERE N.ID = :PARAM");
  q.ParamByName("PARAM").AsInteger(id);
  q.ExecSQL();
  dm.Commit();
  return true;
}

std::string CorpoTicket(const std::string& titulo, const std::string& tela, const std::string& texto)
{
  std::string corpo = "{\"titulo\":\"" + SemAspas(titulo) + "\",\"texto\":\"" + SemAspas(texto) + "\",\"tela\":\"" +
                      SemAspas(tela) + "\"}";
  return RemovePares(RemovePares(Trim(corpo), "\r\n"), "\n\r");
}

TEnviaTicketWeb::TEnviaTicketWeb(TdmConnection& dm, net::THttpOptions opcoes) : m_dm(dm), m_opcoes(std::move(opcoes)) {}

TResultadoTicket TEnviaTicketWeb::EnviaTicketSuporte(const std::string& titulo, const std::string& tela,
                                                     const std::string& texto)
{
  TResultadoTicket r;
  std::string login, senha, url;
  {
    TFDConnectionMorv conexao(m_dm);
    db::Query q(conexao.FDConnection());
    q.SQL("SELECT CW.LOGIN, CW.SENHA, CW.URL_BASE FROM CONFIG_WEB CW WHERE CW.IDEMPRESA = :IDEMPRESA");
    q.ParamByName("IDEMPRESA").AsInteger(m_dm.BancoAtual.IDEmpresa);
    q.Open();
    if (q.Eof()) return r;
    login = q.FieldByName("LOGIN").AsString();
    senha = m_dm.Secret().Reveal(q.FieldByName("SENHA").AsString());
    url = q.FieldByName("URL_BASE").AsString();
  }
  const std::string nota = "POST: " + url + "post_issue.json";
  std::string resposta, numero = "0";
  try {
    net::THttpClient cliente(m_opcoes);
    resposta = cliente
                   .Post(url + "post_issue.json", CorpoTicket(titulo, tela, texto), "application/json; charset=UTF-8",
                         {{"Authorization", "Basic " + crypto::Base64Encode(login + ":" + senha)}})
                   .Body;
    const nlohmann::json j = nlohmann::json::parse(resposta);
    numero = LeValorJSON(j, "issue_id");
    r.Sucesso = LeValorJSON(j, "status") == "true";
    if (!r.Sucesso && !Trim(resposta).empty()) m_dm.Mensagem().GravaLog("TICKET", resposta, numero);
  } catch (const std::exception& e) {
    m_dm.Mensagem().GravaLog("TICKET", nota + " - " + Trim(std::string(e.what()) + " - " + resposta), numero);
  }
  r.Numero = StrToInt(numero);
  return r;
}

std::string TfrmTicketLogic::Titulo(const std::string& ParamCaptionTela)
{
  return "Ticket referente à : " + ParamCaptionTela;
}

TCampoTicket TfrmTicketLogic::AbrirTicket(const std::string& titulo, const std::string& textoSimples,
                                          const std::string& html, const std::string& ParamCaptionTela, bool& enviado)
{
  enviado = false;
  try {
    if (m_msg.Mostra(eMSG::MSG_CONF, "Deseja confirmar o envio do Ticket???").MsgResultado != MsgSim)
      return TCampoTicket::Nenhum;
    if (Utf8ToCodePoints(Trim(textoSimples)).size() < 20) {
      m_msg.Mostra(eMSG::MSG_WAR, "Não é possível enviar um Ticket com menos de 20 caracteres.");
      return TCampoTicket::Texto;
    }
    if (Utf8ToCodePoints(Trim(titulo)).size() < 10) {
      m_msg.Mostra(eMSG::MSG_WAR, "Não é possível enviar um Ticket com título com menos de 10 caracteres.");
      return TCampoTicket::Titulo;
    }
    const TResultadoTicket r = m_envio.EnviaTicketSuporte(titulo, ParamCaptionTela, html);
    if (r.Sucesso) {
      m_msg.Mostra(eMSG::MSG_INF, "Ticket Enviado com Sucesso.\r\nTicket nº.: " + std::to_string(r.Numero));
      enviado = true;
    } else {
      m_msg.Mostra(eMSG::MSG_WAR, "Não foi possível enviar o Ticket");
    }
  } catch (const std::exception& e) {
    m_msg.Mostra(eMSG::MSG_ERR, "Não foi possível enviar o Ticket", "", e.what());
  }
  return TCampoTicket::Nenhum;
}
