#include "registers/search/uBuscasAcoes.h"

#include "core/documents/uPadroesEmpresa.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uConnection.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool Permite(TAmbienteAcoes& a, int codigo, const std::string& texto, const std::string& pergunta = {})
{
  return a.VerificaPermissaoEspecial && a.VerificaPermissaoEspecial(codigo, texto, pergunta);
}

// The reason of an item move, asked before the merge writes anything.
std::string Motivo(TAmbienteAcoes& a)
{
  if (ConfigInteiro(a.config, "PDV_MOTIVOLOGITENS") != 1) {
    MsgTexto = msgbuscas::SemMotivo;
    return MsgTexto;
  }
  bool predefinidos = false;
  {
    db::Query q(a.dm.FDConnection1, &a.dm.FDTransaction1);
    q.SQL("SELECT FIRST 1 * FROM MOTIVOITENS");
    q.Open();
    predefinidos = !q.Eof();
  }
  std::string motivo;
  if (predefinidos && a.PedeMotivo) {
    motivo = a.PedeMotivo();
  } else {
    MsgTexto.clear();
    a.mensagem.MostraMensagem(eMSG::MSG_INPUT_TEXT, msgbuscas::DigiteMotivo);
    motivo = MsgTexto;
  }
  if (Trim(motivo).empty()) throw EMotivoComanda(msgbuscas::PrecisaMotivo);
  return motivo;
}

} // namespace

bool TransfereComanda(TAmbienteAcoes& a, const TComandaOrigem& s, int destino, bool destinoAberto)
{
  const bool permitido = destinoAberto ? Permite(a, 111, "Transferir Comanda inteira para outra Comanda Aberta")
                                       : Permite(a, 108, "Transferir Comanda inteira para outra Comanda Fechada");
  if (!permitido) return false;
  a.dm.AbreConexao();
  const bool loga = ConfigInteiro(a.config, "PDV_GRAVALOGITENSCOMANDA") == 1;
  const std::string motivo = loga ? Motivo(a) : std::string();
  const int liberou = a.dm.MorvParametros.UserLiberou;

  // Headers, items, operations and the item log move together: another terminal sees the comandas
  // before or after the merge, never half of it.
  db::TTransactionScope t(a.dm.FDConnection1);
  auto executa = [&](const char* sql, const std::vector<std::pair<const char*, Variant>>& params) {
    db::Query q(a.dm.FDConnection1, &t.GetTransaction());
    q.SQL(sql);
    for (const auto& [nome, valor] : params) q.ParamByName(nome).Value(valor);
    q.ExecSQL();
  };
  int coversDestino = 0;
  {
    db::Query q(a.dm.FDConnection1, &t.GetTransaction());
    q.SQL("SELECT C.QNT_COUVERT FROM COMANDAS C WHERE C.ID = :ID");
    q.ParamByName("ID").AsInteger(destino);
    q.Open();
    if (!q.Eof() && !q.Fields(0).IsNull()) coversDestino = q.Fields(0).AsInteger();
  }
  executa("UPDATE COMANDASITENS C SET C.IDCOMANDA = :PARAM WHERE C.IDCOMANDA = :PARAM1", {{"PARAM", destino}, {"PARAM1", s.ID}});
  executa("UPDATE COMANDASOPERACOES C SET C.IDCOMANDA = :PARAM WHERE C.IDCOMANDA = :PARAM1",
          {{"PARAM", destino}, {"PARAM1", s.ID}});
  executa("UPDATE COMANDAS C SET C.IDPESSOA = :PARAM, C.ABERTA = 1,  C.NOMEPESSOA = :NOME, C.PAGATAXA = :TAXA, "
          "C.PAGACOUVER = :PAGACOUVERT,  C.QNT_COUVERT = :COUVERT, C.VALORTROCO = 0, C.OBS = :OBS WHERE C.ID = :PARAM2",
          {{"PARAM", s.IDPESSOA}, {"NOME", s.NOMEPESSOA}, {"TAXA", s.PAGATAXA}, {"PAGACOUVERT", s.PAGACOUVER},
           {"COUVERT", s.QNT_COUVERT + coversDestino}, {"OBS", "Ref. Comanda ID: " + std::to_string(s.ID)},
           {"PARAM2", destino}});
  executa("UPDATE COMANDAS CO SET CO.IDPESSOA = 0, CO.NOMEPESSOA = 'DIVERSOS', CO.QNT_COUVERT = 1, CO.PAGAMENTOMESA = 0, "
          "CO.OBS = '', CO.ABERTA = 0, CO.SENHA = '', CO.PAGATAXA = 1, CO.PAGACOUVER = 1, CO.BLOQUEADA = 0 WHERE CO.ID = :TEM",
          {{"TEM", s.ID}});
  if (loga) {
    // Every item now on the target is logged, those it already had included.
    db::Query itens(a.dm.FDConnection1, &t.GetTransaction());
    itens.SQL("SELECT C.* FROM COMANDASITENS C WHERE C.IDCOMANDA = :IDCOMANDA ORDER BY C.ID");
    itens.ParamByName("IDCOMANDA").AsInteger(destino);
    itens.Open();
    for (; !itens.Eof(); itens.Next()) {
      executa("INSERT INTO COMANDASITENSLOG (TIPOLOG, IDCOMANDALOG, IDPRODUTO, IDCOMANDA, IDUSUARIO, QUANTIDADE, DESCRICAO, "
              "MOTIVO, IDUSERDELETE, IDCOMANDANOVA, DATAHORA) VALUES (1, :ORIGEM, :PRODUTO, :COMANDA, :USUARIO, :QUANTIDADE, "
              ":DESCRICAO, :MOTIVO, :LIBEROU, :NOVA, CURRENT_TIMESTAMP)",
              {{"ORIGEM", s.ID}, {"PRODUTO", itens.FieldByName("IDPRODUTO").AsVariant()}, {"COMANDA", destino},
               {"USUARIO", a.Usuario}, {"QUANTIDADE", itens.FieldByName("QUANTIDADE").AsVariant()},
               {"DESCRICAO", itens.FieldByName("DESCRICAO").AsVariant()}, {"MOTIVO", motivo.substr(0, 500)},
               {"LIBEROU", liberou}, {"NOVA", destino}});
    }
  }
  t.Commit();
  return true;
}

void DevolveDocumento(TAmbienteAcoes& a, IDevolucaoItens* destino, int retorno, int idnf, int documento,
                      TDateTime dataEntrada, TDateTime hoje)
{
  if (retorno == 1) {
    a.dm.AbreConexao();
    bool fidelidade = false;
    {
      db::Query q(a.dm.FDConnection1, &a.dm.FDTransaction1);
      q.SQL("SELECT * FROM NF_OPERACOES OP WHERE OP.IDNF = :PARAM AND OP.TIPOOP = 49");
      q.ParamByName("PARAM").AsInteger(idnf);
      q.Open();
      fidelidade = !q.Eof();
    }
    if (fidelidade) {
      if (a.mensagem.MostraMensagem(eMSG::CONF_OTHER, msgbuscas::Fidelidade, {}, "999") != MsgSim) return;
      if (!Permite(a, 114, "Devolução de mercadoria que foi utilizado crédito de fidelidade", "Você precisa de permissão"))
        return;
    }
  }
  const bool limita = (retorno == 0 && ConfigInteiro(a.config, "DEV_DENOPERIODO") != 0) ||
                      (retorno == 1 && ConfigInteiro(a.config, "DEV_DSNOPERIODO") != 0);
  if (limita && FormatDateTime("mmyyyy", dataEntrada) != FormatDateTime("mmyyyy", hoje) &&
      !Permite(a, retorno == 0 ? 35 : 34, "Documento fora do período!"))
    return;
  if (destino) destino->AbreDevolucao(idnf, documento, retorno == 2);
}

bool BuscaNFReservaItens(TAmbienteAcoes& a, IItensReservaNF& nf, int idReserva)
{
  a.dm.AbreConexao();
  std::vector<std::pair<int, int>> itens;
  {
    db::Query q(a.dm.FDConnection1, &a.dm.FDTransaction1);
    q.SQL("SELECT RI.IDPRODUTO, RI.QUANTIDADE\nFROM RESERVA_ITENS RI WHERE RI.IDRESERVA = :PARAM ORDER BY RI.ID");
    q.ParamByName("PARAM").AsInteger(idReserva);
    q.Open();
    for (; !q.Eof(); q.Next())
      itens.push_back({q.Fields(0).AsInteger(), static_cast<int>(q.Fields(1).AsCurrency().ToScaled(0))});
  }
  if (itens.empty()) return false;
  for (const auto& [produto, quantidade] : itens) {
    try {
      nf.AdicionaItem(produto, quantidade);
    } catch (const std::exception& e) {
      a.mensagem.MostraMensagem(eMSG::MSG_ERR, e.what(), {}, "999");
      break;
    }
  }
  return true;
}
