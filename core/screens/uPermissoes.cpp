#include "core/screens/uPermissoes.h"

#include "core/screens/uLoginLogic.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/SysUtils.h"

#include <atomic>
#include <thread>

namespace {

std::atomic<int> g_falhas{0};

const char* const kTela = "NÃO IMPLEMENTADO";

}  // namespace

int TPermissoesEspeciais::Falhas() noexcept { return g_falhas.load(); }
void TPermissoesEspeciais::ZeraFalhas() noexcept { g_falhas = 0; }

TPermissoesEspeciais::TPermissoesEspeciais(TdmConnection& dm, TMensagem& msg, TUsuarioPermissao usuario)
    : m_dm(dm), m_msg(msg), m_usuario(usuario)
{
}

bool TPermissoesEspeciais::PossuiPermissao(int idUsuario, int codigo)
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT IDCONFIGESPECIAL, PERMITE FROM USUARIOS_ESPECIAIS "
        "WHERE IDUSUARIOS = :U AND (IDCONFIGESPECIAL = :C OR IDCONFIGESPECIAL = 0)");
  q.ParamByName("U").AsInteger(idUsuario);
  q.ParamByName("C").AsInteger(codigo);
  q.Open();
  bool temProprio = false, proprio = false, tudo = false;
  for (; !q.Eof(); q.Next()) {
    const bool permite = !q.FieldByName("PERMITE").IsNull() && q.FieldByName("PERMITE").AsInteger() == 1;
    if (q.FieldByName("IDCONFIGESPECIAL").AsInteger() == codigo) {
      // Any row for the code itself that refuses, refuses.
      proprio = temProprio ? proprio && permite : permite;
      temProprio = true;
    } else {
      tudo = tudo || permite;
    }
  }
  return temProprio ? proprio : tudo;
}

void TPermissoesEspeciais::GravaLogLiberacao(const std::string& tela, const std::string& mensagem,
                                             const std::string& detalhes, int codigo, int usuarioSistema,
                                             int usuarioLiberou)
{
  db::TTransactionScope t(m_dm.FDConnection1);
  db::Query q(m_dm.FDConnection1, &t.GetTransaction());
  q.SQL("INSERT INTO LOG_LIBERACAO (TELA, CODIGOLIBERACAO, MENSAGEM, MENSAGEMDETALHES, USUARIOSISTEMA, "
        "USUARIOLIBEROU, DATAHORA) VALUES (:TELA, :CODIGO, :MENSAGEM, :DETALHES, :SISTEMA, :LIBEROU, "
        "CURRENT_TIMESTAMP)");
  q.ParamByName("TELA").AsString(tela);
  q.ParamByName("CODIGO").AsInteger(codigo);
  q.ParamByName("MENSAGEM").AsString(mensagem);
  q.ParamByName("DETALHES").AsString(detalhes);
  q.ParamByName("SISTEMA").AsInteger(usuarioSistema);
  q.ParamByName("LIBEROU").AsInteger(usuarioLiberou);
  q.ExecSQL();
  t.Commit();
}

bool TPermissoesEspeciais::Recusa(const std::string& detalhes)
{
  m_msg.MostraMensagem(eMSG::ERR_OTHER, "não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", detalhes);
  return false;
}

bool TPermissoesEspeciais::Concede(int codigo, const std::string& pergunta, int liberou)
{
  try {
    GravaLogLiberacao(kTela, pergunta, "", codigo, m_usuario.Codigo, liberou);
  } catch (const std::exception& e) {
    // A release nobody can trace afterwards is not given.
    return Recusa(std::string("A liberação não pôde ser registrada: ") + e.what());
  }
  g_falhas = 0;
  return true;
}

bool TPermissoesEspeciais::VerificaPermissaoEspecial(int codigo, const std::string& recusa,
                                                     const std::string& pergunta, bool /*naoUsado*/)
{
  LiberaTecladoMouse();
  TParametros& p = m_dm.MorvParametros;
  p.UserLiberou = m_usuario.Codigo;
  p.PessoaLiberou = m_usuario.IDFuncionario;
  const std::string motivo = recusa.empty() ? std::string("Esse uSUÁRio não tem permiSSÃO para isso") : recusa;
  try {
    if (m_usuario.PermiteSemSenha && PossuiPermissao(m_usuario.Codigo, codigo))
      return Concede(codigo, pergunta, m_usuario.Codigo);

    const std::chrono::seconds espera = EsperaAposFalhas(g_falhas);
    if (espera.count() > 0) {
      if (Espera) Espera(espera);
      else std::this_thread::sleep_for(espera);
    }

    bool seguranca = false;
    {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL("SELECT PDV_USASEGUR FROM CONFIG WHERE IDEMPRESA = :E");
      q.ParamByName("E").AsInteger(m_usuario.Empresa);
      q.Open();
      seguranca = !q.Eof() && !q.FieldByName("PDV_USASEGUR").IsNull() && q.FieldByName("PDV_USASEGUR").AsInteger() == 1;
    }
    const std::string texto = !pergunta.empty() ? pergunta
                              : seguranca       ? std::string("Digite o usuário e a senha de Segurança:")
                                                : std::string("Digite a senha com permissão:");
    const TMsgRespostas r = m_msg.Mostra(eMSG::MSG_PASSWORD, texto, "PERMISSÃO DE USUÁRIO");
    if (r.MsgResultado == 0 || r.MsgResultado == MsgSemResposta || r.MsgResultado == MsgFechar) return false;

    const std::string nome = UpperCase(Trim(r.MsgUsuario));
    const std::string senha = UpperCase(r.MsgTexto);
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT CODIGO, IDPESSOA, SENHA, CODIGOSEGUR FROM USUARIOS "
          "WHERE UPPER(USUARIO) = :N AND IDEMPRESA = :E AND ATIVO = 1");
    q.ParamByName("N").AsString(nome);
    q.ParamByName("E").AsInteger(m_usuario.Empresa);
    q.Open();
    const std::string guardada = q.Eof() ? std::string() : q.FieldByName(seguranca ? "CODIGOSEGUR" : "SENHA").AsString();
    if (q.Eof() || !ConfereSenha(guardada, senha).Confere) {
      ++g_falhas;
      m_msg.GravaLog("Liberação recusada", "usuário ou senha não conferem (" + nome + ")",
                     "permissão " + std::to_string(codigo) + ", tentativa " + std::to_string(g_falhas.load()));
      return Recusa(motivo);
    }
    const int supervisor = q.FieldByName("CODIGO").AsInteger();
    p.UserLiberou = supervisor;
    p.PessoaLiberou = q.FieldByName("IDPESSOA").IsNull() ? 0 : q.FieldByName("IDPESSOA").AsInteger();
    if (!PossuiPermissao(supervisor, codigo)) {
      ++g_falhas;
      return Recusa(motivo);
    }
    const bool ok = Concede(codigo, pergunta, supervisor);
    if (ok) m_msg.FechaMensagem();
    return ok;
  } catch (const std::exception& e) {
    return Recusa(e.what());
  }
}
