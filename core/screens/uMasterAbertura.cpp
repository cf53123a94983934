#include "core/screens/uMasterAbertura.h"

#include "core/screens/uLoginLogic.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

std::vector<TMOEDA_COTACAO> ListaCotacoes;

TMasterAbertura::TMasterAbertura(TdmConnection& dm, TMensagem& msg) : m_dm(dm), m_msg(msg) {}

TFimAbertura TMasterAbertura::Executa(int idUsuario, int empresa, const TTelasAbertura& telas)
{
  if (!VerificaValidadeSenha(idUsuario)) return TFimAbertura::faEncerra;

  for (const TNotificacao& n : Notificacoes(idUsuario))
    if (telas.Notificacao) telas.Notificacao(n);

  if (telas.DocumentosPendentes) {
    const TDocumentosPendentes p = telas.DocumentosPendentes(60);
    auto avisa = [&](bool pendente, const char* texto, const std::function<void()>& gerenciador) {
      if (!pendente) return;
      m_msg.Mostra(eMSG::MSG_WAR, texto);
      if (gerenciador) gerenciador();
    };
    avisa(p.NFe, "Existem NFEs/NFCEs com pendências.", telas.GerenciadorNFE);
    avisa(p.CTe, "Existem CTEs com pendências.", telas.GerenciadorCTE);
    avisa(p.MDFe, "Existem MDFEs com pendências.", telas.GerenciadorMDFE);
  }

  if (SNGPCAtrasado(empresa))
    m_msg.Mostra(eMSG::MSG_WAR, "Você está a mais de 7 dias sem transmitir arquivo do SNGPC para a ANVISA!");

  AlertaAgenda(empresa);

  // The cloud-sync program of the other system is never started from the program folder.

  const TDateTime vence = CertificadoAVencer(empresa);
  if (vence.Value() != 0) m_msg.Mostra(eMSG::MSG_WAR, "Seu certificado vencerá em " + DateToStr(vence));

  bool usaCotacao = false;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1);
    q.SQL("SELECT FIN_UTILIZACOTACAO FROM CONFIG WHERE IDEMPRESA = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    usaCotacao = !q.Eof() && !q.FieldByName("FIN_UTILIZACOTACAO").IsNull() &&
                 q.FieldByName("FIN_UTILIZACOTACAO").AsInteger() == 1;
  });
  if (usaCotacao && !CarregaCotacoes()) {
    const TMsgRespostas r =
        m_msg.Mostra(eMSG::MSG_CONF, "Não foram encontradas nenhuma cotação em vigência. Deseja fazer o cadastro?");
    if (r.MsgResultado == MsgSim && telas.CadastroCotacao) telas.CadastroCotacao();
  }
  return TFimAbertura::faContinua;
}

bool TMasterAbertura::VerificaValidadeSenha(int idUsuario)
{
  if (idUsuario <= 1) return true;
  bool expirada = false;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1);
    q.SQL("SELECT U.CODIGO, U.DATAVALIDADESENHA, U.DIASVENCIMENTO FROM USUARIOS U WHERE U.CODIGO = :IDUSER");
    q.ParamByName("IDUSER").AsInteger(idUsuario);
    q.Open();
    if (q.Eof() || q.FieldByName("DIASVENCIMENTO").IsNull()) return;
    const int dias = q.FieldByName("DIASVENCIMENTO").AsInteger();
    if (dias <= 0) return;
    // Written elsewhere without a date: the password is treated as expired.
    expirada = q.FieldByName("DATAVALIDADESENHA").IsNull() ||
               IncDay(q.FieldByName("DATAVALIDADESENHA").AsDate(), dias) < Agora();
  });
  if (!expirada) return true;
  m_msg.Mostra(eMSG::MSG_INF, "Senha expirada. é preciso atualizar a senha do uSUÁRio.");
  const TMsgRespostas r = m_msg.Mostra(eMSG::MSG_INPUT_PASSWORD, "Informe a nova senha.", "Alteração de Senha");
  if (Trim(r.MsgTexto).empty()) return false;
  const std::string hash = GeraHashSenha(UpperCase(r.MsgTexto));
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1);
    q.SQL("UPDATE USUARIOS SET USUARIOS.SENHA = :SENHA, USUARIOS.DATAVALIDADESENHA = :DATAVALIDADESENHA "
          "WHERE USUARIOS.CODIGO = :IDUSER");
    q.ParamByName("SENHA").AsString(hash);
    q.ParamByName("DATAVALIDADESENHA").AsDate(DateOf(Agora()));
    q.ParamByName("IDUSER").AsInteger(idUsuario);
    q.ExecSQL();
  });
  return true;
}

std::vector<TNotificacao> TMasterAbertura::Notificacoes(int idUsuario)
{
  std::vector<TNotificacao> r;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1);
    q.SQL("SELECT N.ID, N.MSG, N.MOSTRAR, N.MOSTRARATE, N.CRIADOEM FROM NOTIFICACOES N "
          "WHERE N.IDUSUARIO_DEST = :IDUSER AND N.LIDOEM IS NULL "
          "AND (N.CRIADOEM = N.MOSTRARATE OR N.MOSTRARATE >= :HOJE) ORDER BY N.ID");
    q.ParamByName("IDUSER").AsInteger(idUsuario);
    q.ParamByName("HOJE").AsDate(DateOf(Agora()));
    for (q.Open(); !q.Eof(); q.Next()) {
      TNotificacao n;
      n.ID = q.FieldByName("ID").AsInteger();
      const std::string msg = q.FieldByName("MSG").IsNull() ? std::string() : q.FieldByName("MSG").AsString();
      n.MSG = msg.size() >= 2 ? msg.substr(1, msg.size() - 2) : std::string();
      n.SempreLer = !q.FieldByName("MOSTRAR").IsNull() && q.FieldByName("MOSTRAR").AsInteger() == 1;
      r.push_back(std::move(n));
    }
  });
  return r;
}

bool TMasterAbertura::SNGPCAtrasado(int empresa)
{
  bool atrasado = false;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1);
    q.SQL("SELECT E.DRUG_RESPONSAVEL FROM EMPRESA E WHERE E.CODIGO = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    if (q.Eof() || q.FieldByName("DRUG_RESPONSAVEL").IsNull() || Trim(q.FieldByName("DRUG_RESPONSAVEL").AsString()).empty())
      return;
    q.Close();
    q.SQL("SELECT COUNT(*) AS N FROM SNGPC S WHERE S.TRANSMITIDO = 1 AND S.DATAF >= :LIMITE");
    q.ParamByName("LIMITE").AsDate(IncDay(DateOf(Agora()), -7));
    q.Open();
    atrasado = q.FieldByName("N").AsInteger() == 0;
  });
  return atrasado;
}

bool TMasterAbertura::AlertaAgenda(int empresa)
{
  std::string texto;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1);
    q.SQL("SELECT A.* FROM AGENDA A WHERE A.EMPRESA = :EMPRESA AND A.DATAINICIO BETWEEN :DATAI AND :DATAF "
          "ORDER BY A.DATAINICIO, A.ID");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.ParamByName("DATAI").AsDate(DateOf(Agora()));
    q.ParamByName("DATAF").AsDate(DateOf(Agora()));
    auto data = [&](const char* campo) {
      return q.FieldByName(campo).IsNull() ? std::string() : DateToStr(q.FieldByName(campo).AsDate());
    };
    auto hora = [&](const char* campo) {
      return q.FieldByName(campo).IsNull() ? std::string() : TimeToStr(q.FieldByName(campo).AsTime());
    };
    for (q.Open(); !q.Eof(); q.Next()) {
      if (!texto.empty()) texto += "\r\n";
      texto += "*** AGENDA ***\r\nData Inicio : " + data("DATAINICIO") + "\r\nData Fim    : " + data("DATAFIM") +
               "\r\nDescrição   : " + (q.FieldByName("DESCRICAO").IsNull() ? std::string() : q.FieldByName("DESCRICAO").AsString()) +
               "\r\nHora Inicio : " + hora("HORAINICIO") + "\r\nHora Fim    : " + hora("HORAFIM");
    }
  });
  if (texto.empty()) return false;
  m_msg.Mostra(eMSG::MSG_WAR, "Clique em detalhes", "ALERTA DA AGENDA", texto);
  return true;
}

TDateTime TMasterAbertura::CertificadoAVencer(int empresa)
{
  TDateTime r;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1);
    q.SQL("SELECT C.EMITE_NFE, C.EMITE_CTE, C.DIASANTESVENCIMENTO, C.CERTIFICADO_VALIDADE "
          "FROM CONFIG_EMISSORELETRONICO C WHERE C.EMPRESA = :EMPRESA ORDER BY C.CODIGO");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    if (q.Eof()) return;
    auto texto = [&](const char* campo) { return q.FieldByName(campo).IsNull() ? std::string() : q.FieldByName(campo).AsString(); };
    const bool emite = texto("EMITE_NFE") == "Sim" || texto("EMITE_CTE") == "Sim";
    const int dias = q.FieldByName("DIASANTESVENCIMENTO").IsNull() ? 0 : q.FieldByName("DIASANTESVENCIMENTO").AsInteger();
    if (!emite || dias < 1 || q.FieldByName("CERTIFICADO_VALIDADE").IsNull()) return;
    const TDateTime validade = q.FieldByName("CERTIFICADO_VALIDADE").AsDate();
    if (!(DateOf(Agora()) < IncDay(validade, -dias))) r = validade;
  });
  return r;
}

bool TMasterAbertura::CarregaCotacoes()
{
  ListaCotacoes.clear();
  auto renova = [&] {
    if (m_dm.FDTransaction1.Active()) {
      m_dm.FDTransaction1.Commit();
      m_dm.FDTransaction1.StartTransaction();
    }
  };
  m_dm.Executa([&] {
    renova();
    db::Query q(m_dm.FDConnection1);
    q.SQL("SELECT M.DESCRICAO, M.SIMBOLO, C.COTACAO, C.DATAINICIAL, C.DATAFINAL FROM MOEDA M "
          "INNER JOIN MOEDA_COTACAO C ON C.IDMOEDA = M.ID WHERE M.PRINCIPAL = 0 AND C.DATAFINAL > :HOJE "
          "ORDER BY M.ID, C.DATAINICIAL");
    q.ParamByName("HOJE").AsDate(DateOf(Agora()));
    for (q.Open(); !q.Eof(); q.Next()) {
      TMOEDA_COTACAO c;
      c.MOEDA = q.FieldByName("DESCRICAO").AsString();
      c.SIMBOLO = q.FieldByName("SIMBOLO").IsNull() ? std::string() : q.FieldByName("SIMBOLO").AsString();
      c.COTACAO = q.FieldByName("COTACAO").AsCurrency();
      c.DATAINICIAL = q.FieldByName("DATAINICIAL").IsNull() ? TDateTime() : q.FieldByName("DATAINICIAL").AsDate();
      c.DATAFINAL = q.FieldByName("DATAFINAL").AsDate();
      ListaCotacoes.push_back(std::move(c));
    }
    q.Close();
    renova();
  });
  return !ListaCotacoes.empty();
}
