// The invoice header's lookups: the models, number and series, CFOPs and payment operations offered
// for the kind of document and the user, and the defaults taken from them. The company, the user
// and the movement kind go to the statements as parameters.

#include "invoices/uNFLogic.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

int Inteiro(db::ClientDataSet& cds, const char* campo, int padrao = 0)
{
  if (!cds.Active() || cds.IsEmpty())
    return padrao;
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? padrao : f->AsInteger();
}

std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  if (!cds.Active() || cds.IsEmpty())
    return {};
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}

// True when the statement finds a row.
bool TemLinha(db::Connection& conexao, db::Transaction* transacao, const std::string& sql,
              const TdmDataSets::TParametros& parametros)
{
  // A few fixed texts, asked for every document: the statements stay prepared.
  db::Query& q = conexao.KeptQuery(sql, transacao);
  const db::TCloseOnExit fecha(q);
  q.ClearParams();
  for (const auto& [nome, valor] : parametros)
    q.ParamByName(nome).Value(valor);
  q.Open();
  return !q.Eof();
}

constexpr const char* kSaidas = "((C.CFOP STARTING '5') or (C.CFOP STARTING '6') or (C.CFOP STARTING '7'))";
constexpr const char* kEntradas = "((C.CFOP STARTING '1') or (C.CFOP STARTING '2') or (C.CFOP STARTING '3'))";

} // namespace

bool TfrmNFLogic::PosicionaModelo()
{
  db::ClientDataSet& m = dmDataSets().fdqModelo;
  if (!m.Active() || Tela.ModeloChave.empty())
    return false;
  return m.Locate("MODELO", {Variant(Tela.ModeloChave)});
}

bool TfrmNFLogic::PosicionaCFOP()
{
  db::ClientDataSet& c = dmDataSets().fdqCFOP;
  if (!c.Active() || c.IsEmpty())
    return false;
  return c.Locate("CODIGO", {Variant(Tela.CFOPChave)});
}

void TfrmNFLogic::DefineModelo(const std::string& modelo)
{
  Tela.ModeloChave = Trim(modelo);
  PosicionaModelo();
  if (EditandoNF())
    dmDataSets().cdsNF.FieldByName("MODELO").AsString(Tela.ModeloChave);
}

void TfrmNFLogic::MarcaTransmissao()
{
  Tela.TransmiteNF = (Tela.ModeloChave == "55" && ConfigInt("NFE_GERAAUT") == 1) ||
                     (Tela.ModeloChave == "65" && ConfigInt("NFCE_GERAAUTOMATICO") == 1);
}

void TfrmNFLogic::BuscaModelo()
{
  TdmDataSets& d = dmDataSets();
  const std::string base = "SELECT M.CODIGO, M.MODELO, M.MODELO || ' - ' || M.DESCRICAO, M.* FROM MODELO M ";
  const std::string propria = "WHERE M.MODELO IN ('02','55') AND M.ATIVO = 1 AND M.IDEMPRESA = :EMPRESA";
  std::string sql;
  switch (TipoDocumento) {
  case TTipoDocumento::tdEntradaPropria: sql = base + propria; break;
  case TTipoDocumento::tdEntradaTerceiros:
    sql = base + "WHERE NOT M.MODELO IN ('33') AND M.ENTRADA = 1 AND M.IDEMPRESA = :EMPRESA";
    break;
  case TTipoDocumento::tdSaida:
    sql = base + (ConfigInt("ECF_OBRIGAPAF") == 1 && m_ctx.Modulo == "MorvPAF"
                      ? "WHERE M.MODELO IN ('55','65') AND M.ATIVO = 1 AND M.IDEMPRESA = :EMPRESA"
                      : "WHERE M.MODELO IN ('01','02','55','65','99') AND M.ATIVO = 1 AND M.IDEMPRESA = :EMPRESA");
    break;
  case TTipoDocumento::tdDevolucaoEntrada: sql = base + propria + " AND M.DEVOLUCAOENTRADA = 1"; break;
  case TTipoDocumento::tdDevolucaoSaida: sql = base + propria + " AND M.DEVOLUCAOSAIDA = 1"; break;
  case TTipoDocumento::tdDavSaida:
  case TTipoDocumento::tdDavEntrada:
    sql = base + "WHERE M.MODELO IN ('90','91','92','93','94') AND M.ATIVO = 1 AND M.IDEMPRESA = :EMPRESA ORDER BY 1";
    break;
  }
  TdmDataSets::TParametros parametros{{"EMPRESA", Variant(m_ctx.Empresa)}};
  if (TipoDocumento == TTipoDocumento::tdSaida) {
    // A seller with models of his own sees every active one given to him, and nothing else.
    const std::string doUsuario = "SELECT M.CODIGO, M.MODELO, M.MODELO || ' - ' || M.DESCRICAO, M.* FROM MODELO M "
                                  "INNER JOIN USUARIO_MODELOS UM ON M.CODIGO = UM.IDMODELO "
                                  "INNER JOIN USUARIOS U ON UM.IDUSUARIO = U.CODIGO "
                                  "WHERE M.ATIVO = 1 AND U.IDPESSOA = :PARAM";
    const TdmDataSets::TParametros pessoa{{"PARAM", Variant(m_ctx.IDFuncionario)}};
    if (TemLinha(Conexao(), Transacao(), doUsuario, pessoa)) {
      sql = doUsuario;
      parametros = pessoa;
    }
  }
  TdmDataSets::AbreConsultaMantida(d.fdqModelo, Conexao(), Transacao(), sql, parametros);
  PosicionaModelo();
  MarcaTransmissao();
}

bool TfrmNFLogic::PrimeiroModeloComServicos()
{
  db::ClientDataSet& m = dmDataSets().fdqModelo;
  for (m.First(); !m.Eof(); m.Next()) {
    db::TClientField& servico = m.FieldByName("SERVICO");
    if (!servico.IsNull() && servico.AsInteger() == 1) {
      ModeloComServicos(Texto(m, "MODELO"));
      return true;
    }
  }
  PosicionaModelo();
  return false;
}

void TfrmNFLogic::ModeloComServicos(const std::string& modelo)
{
  DefineModelo(modelo);
  if (EditandoNF())
    dmDataSets().cdsNF.FieldByName("IDMODELO").AsInteger(Inteiro(dmDataSets().fdqModelo, "CODIGO"));
  Tela.Botoes["btnServicos"] = true;
  Variavel.ADDSERVICO = true;
}

void TfrmNFLogic::BuscaNumero(int GravaNF)
{
  try {
    TdmDataSets& d = dmDataSets();
    db::ClientDataSet& nf = d.cdsNF;
    db::ClientDataSet& modelos = d.fdqModelo;
    if (Evento == TEvento::tAltera) {
      if (TipoDocumento == TTipoDocumento::tdEntradaPropria || TipoDocumento == TTipoDocumento::tdSaida ||
          TipoDocumento == TTipoDocumento::tdDevolucaoEntrada)
        Tela.ModeloHabilitado = Tela.SerieHabilitada = Tela.DocumentoHabilitado = false;
    } else if (TipoDocumento != TTipoDocumento::tdEntradaTerceiros) {
      const bool noLista = PosicionaModelo();
      const int idModelo = noLista ? Inteiro(modelos, "CODIGO") : 0;
      // Asked at every document and every recording: the statement stays prepared.
      db::Query& q = Conexao().KeptQuery("SELECT * FROM BUSCA_NUMERO(:PARAM_MODELO,:PARAM_EMPRESA,:PARAM_IDMODELO)",
                                         Transacao());
      const db::TCloseOnExit fecha(q);
      q.ParamByName("PARAM_MODELO").AsString(Tela.ModeloChave);
      q.ParamByName("PARAM_EMPRESA").AsInteger(m_ctx.Empresa);
      q.ParamByName("PARAM_IDMODELO").AsInteger(idModelo);
      q.Open();
      if (!q.Eof()) {
        auto valor = [&](const char* campo, int padrao) {
          return q.FieldByName(campo).IsNull() ? padrao : q.FieldByName(campo).AsInteger();
        };
        const int numero = valor("VAL_NUMERO", 1), serie = valor("VAL_SERIE", 0);
        if (EditandoNF()) {
          nf.FieldByName("DOCUMENTO").AsInteger(numero);
          nf.FieldByName("SERIE").AsInteger(serie);
          nf.FieldByName("AMBIENTE").AsInteger(valor("VAL_AMBIENTE", 0));
          nf.FieldByName("EMISSAO").AsInteger(valor("VAL_EMISSAO", 0));
          nf.FieldByName("IDMODELO").AsInteger(idModelo);
          nf.FieldByName("MODELO").AsString(noLista ? Texto(modelos, "MODELO") : Tela.ModeloChave);
        }
        Tela.DocumentoTexto = std::to_string(numero);
        Tela.SerieTexto = std::to_string(serie);
        Tela.SerieSomenteLeitura = Tela.DocumentoSomenteLeitura = true;
        Tela.ChaveLabelVisivel = Tela.ChaveEditVisivel = false;
        q.Close();
        if (noLista && Inteiro(modelos, "SERVICO") == 0) {
          if (varFaturaDav == TFaturaDav::tfatDavAmbos) {
            Mostra(eMSG::ERR_OTHER, "Este documento possui serviços, porém o modelo selecionado não aceita serviços!");
            if (Mostra(eMSG::CONF_OTHER, "Deseja remover os serviços?") == MsgSim) {
              d.Esvazia(d.cdsServicosNF, Conexao(), Transacao());
              CalculaTotalNF();
            } else if (PrimeiroModeloComServicos()) {
              Mostra(eMSG::MSG_WAR, "O sistema selecionou um modelo que permita serviços e produtos");
            }
          } else if (varFaturaDav == TFaturaDav::tfatDavServico) {
            const std::string servico = ConfigStr("G_MODELOSERVICO");
            if (!servico.empty() && modelos.Locate("MODELO", {Variant(servico)})) {
              if (Inteiro(modelos, "SERVICO") == 1) {
                ModeloComServicos(servico);
              } else {
                Mostra(eMSG::MSG_WAR, "O Modelo configurado não está ativo para Serviços. O Sistema irá selecionar um "
                                      "Modelo que permita Serviços e Produtos caso exista algum Modelo com Serviço "
                                      "ativo.");
                PrimeiroModeloComServicos();
              }
            } else {
              PosicionaModelo();
            }
          }
        }
      } else {
        Mostra(eMSG::INF_OTHER, "Não foram encontradas configurações de documento, parametrize o mesmo!");
      }
      if (GravaNF == 0)
        MarcaTransmissao();
    }
    const bool noLista = PosicionaModelo();
    Tela.Botoes["btnServicos"] = noLista && Inteiro(modelos, "SERVICO") == 1;
    Fiscal = Tela.ModeloChave == "55" || Tela.ModeloChave == "65";
    RecalculaTributos();
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
}

void TfrmNFLogic::BuscaCFOP()
{
  try {
    TdmDataSets& d = dmDataSets();
    const bool saida = TipoDocumento == TTipoDocumento::tdSaida || TipoDocumento == TTipoDocumento::tdDavSaida;
    const bool baseada = saida && NFBaseada;
    std::string prefixos = kEntradas, movimento = "E", tipo = "C.TIPOMOVI IN (:PARAM,'D')", ordem;
    if (saida) {
      prefixos = kSaidas;
      movimento = "S";
      tipo = "C.TIPOMOVI = :PARAM";
      ordem = " ORDER BY C.CFOP";
    } else if (TipoDocumento == TTipoDocumento::tdDevolucaoEntrada) {
      prefixos = kSaidas;
      movimento = "DE";
      tipo = "C.TIPOMOVI = :PARAM";
      ordem = " ORDER BY C.CFOP";
    } else if (TipoDocumento == TTipoDocumento::tdDevolucaoSaida) {
      movimento = "DS";
      tipo = "C.TIPOMOVI = :PARAM";
    }
    const std::string condicao = prefixos + (baseada ? " AND C.NFBASEADA = 1" : "") + " AND " + tipo +
                                 " AND C.ATIVO = 1 AND C.IDEMPRESA = :EMPRESA";
    const TdmDataSets::TParametros parametros{
        {"PARAM", Variant(movimento)}, {"EMPRESA", Variant(m_ctx.Empresa)}, {"IDUSER", Variant(m_ctx.User)}};
    const bool doUsuario = TemLinha(Conexao(), Transacao(),
                                    "SELECT FIRST 1 U.IDCFOP FROM USUARIO_CFOPS U INNER JOIN CFOP C ON "
                                    "(U.IDCFOP = C.CODIGO) AND " + condicao + " WHERE U.IDUSUARIO = :IDUSER",
                                    parametros);
    std::string sql = "SELECT C.*, (C.CFOP || ' - ' || C.DESCRICAO) AS DESCRICAOCFOP FROM CFOP C ";
    if (doUsuario)
      sql += "INNER JOIN USUARIO_CFOPS U ON ((U.IDCFOP = C.CODIGO) AND (U.IDUSUARIO = :IDUSER)) ";
    sql += "WHERE " + condicao + ordem;
    TdmDataSets::TParametros usados(parametros.begin(), parametros.begin() + 2);
    if (doUsuario)
      usados.push_back(parametros[2]);
    TdmDataSets::AbreConsultaMantida(d.fdqCFOP, Conexao(), Transacao(), sql, usados);
    db::ClientDataSet& cfops = d.fdqCFOP;
    cfops.First();
    if (!baseada)
      Tela.CFOPChave = Inteiro(cfops, "CODIGO");
    else if (cfops.Locate("CFOP", {Variant(std::string("5929"))}))
      Tela.CFOPChave = Inteiro(cfops, "CODIGO");
    if (!PosicionaCFOP()) {
      cfops.First();
      Tela.CFOPChave = Inteiro(cfops, "CODIGO");
      BuscaOperacao();
      RecalculaTributos();
      CalculaTotalNF();
    }
  } catch (const std::exception&) {
    Mostra(eMSG::ERR_OTHER, "Erro ao montar CFOP!");
  }
}

void TfrmNFLogic::CaptionsReferenciados(const std::string& cfop)
{
  TdmDataSets& d = dmDataSets();
  const bool nre = cfop == "7501" || cfop == "3503";
  if (Evento != TEvento::tAltera) {
    if (nre) {
      d.Esvazia(d.cdsProdutosNF, Conexao(), Transacao());
      Tela.labelNRE = Tela.TituloColunaDocumento = "NRE";
      Tela.ColunaDocumentoVisivel = false;
      Tela.ColunaNREVisivel = true;
    } else {
      Tela.labelNRE = Tela.TituloColunaDocumento = "Documentos";
      Tela.ColunaDocumentoVisivel = true;
      Tela.ColunaNREVisivel = false;
    }
    return;
  }
  if (!nre) {
    Tela.labelNRE = Tela.TituloColunaDocumento = "Documentos";
    return;
  }
  Mostra(eMSG::INF_OTHER, "Se você está alterando para arrumar o CFOP, será necessário remover os itens e adicionar "
                          "novamente");
  Tela.labelNRE = Tela.TituloColunaDocumento = "NRE";
  RecalculaTributos();
  CalculaTotalNF();
  const std::string obs = Texto(d.fdqCFOP, "OBS");
  if (!obs.empty() && EditandoNF()) {
    db::TClientField& campo = d.cdsNF.FieldByName("OBSERVACAO");
    campo.AsString(Trim((campo.IsNull() ? std::string() : campo.AsString()) + " " + obs));
  }
}

void TfrmNFLogic::BuscaOperacao()
{
  try {
    TdmDataSets& d = dmDataSets();
    db::ClientDataSet& cfops = d.fdqCFOP;
    const bool temCFOP = PosicionaCFOP();
    const int cfop = temCFOP ? Inteiro(cfops, "CODIGO") : 0;
    // Rebuilt for every CFOP: a user without operations of his own for this CFOP sees them all,
    // also after a CFOP for which he had some.
    const bool doUsuario =
        TemLinha(Conexao(), Transacao(),
                 "SELECT FIRST 1 CP.IDOPERACAO FROM CFOP_OPERACOES CP INNER JOIN USUARIO_OPERACOES UP ON "
                 "CP.IDOPERACAO = UP.IDOPERACAO WHERE CP.IDCFOP = :PARAM AND UP.IDUSUARIO = :USER",
                 {{"PARAM", Variant(cfop)}, {"USER", Variant(m_ctx.User)}});
    TdmDataSets::TParametros parametros{{"PARAM", Variant(cfop)}, {"EMPRESA", Variant(m_ctx.Empresa)}};
    std::string sql = kSqlOperacao;
    if (doUsuario) {
      sql = "SELECT * FROM CFOP_OPERACOES CO INNER JOIN OPERACOES OP ON CO.IDOPERACAO = OP.CODIGO "
            "INNER JOIN USUARIO_OPERACOES UO ON ((CO.IDOPERACAO = UO.IDOPERACAO) AND (UO.IDUSUARIO = :USER)) "
            "WHERE CO.IDCFOP = :PARAM AND CO.EMPRESA = :EMPRESA ORDER BY CO.IDORDEM";
      parametros.emplace_back("USER", Variant(m_ctx.User));
    }
    db::ClientDataSet& operacoes = d.fdqOperacao;
    TdmDataSets::AbreConsultaMantida(operacoes, Conexao(), Transacao(), sql, parametros);
    operacoes.First();
    const std::string codigoCFOP = temCFOP ? Texto(cfops, "CFOP") : std::string();
    CaptionsReferenciados(codigoCFOP);
    Tela.Botoes["btnExportacao"] = !codigoCFOP.empty() && (codigoCFOP[0] == '7' || codigoCFOP[0] == '3');
    const int primeira = Inteiro(operacoes, "CODIGO");
    if (EditandoNF()) {
      db::TClientField& operacao = d.cdsNF.FieldByName("OPERACAO");
      if (operacoes.IsEmpty())
        operacao.Clear();
      else
        operacao.AsInteger(primeira);
    }
    Variavel.CC = false;
    const int principal = ConfigInt("G_OPERACAOPRINCIPALVENDA");
    Tela.OperacaoChave = principal >= 1 ? principal : primeira;
    if (!operacoes.Locate("CODIGO", {Variant(Tela.OperacaoChave)})) {
      operacoes.First();
      Tela.OperacaoChave = primeira;
    }
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
}

void TfrmNFLogic::cbModeloClick(const std::string& modelo)
{
  DefineModelo(modelo);
  BuscaNumero(0);
  BuscaOperacao();
  RecalculaTributos();
  CalculaTotalNF();
  TdmDataSets& d = dmDataSets();
  if (d.cdsOperacaoNF.Active() && !d.cdsOperacaoNF.IsEmpty()) {
    // The payments were worked out for the old model.
    d.Esvazia(d.cdsOperacaoNF, Conexao(), Transacao());
    d.Esvazia(d.cdsFaturaNF, Conexao(), Transacao());
  }
}
