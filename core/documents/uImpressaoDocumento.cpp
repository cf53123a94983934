#include "core/documents/uImpressaoDocumento.h"

#include "core/documents/uDadosRelatorio.h"
#include "core/startup/uTransacaoPrincipal.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"

#include <algorithm>

namespace {

// The statuses that settle each kind of fiscal document. A status is looked for inside the text, so
// a short one (the "0" of a document without status) is found inside "100" and never counts.
constexpr const char* kStatusNFe = "|100|150|101|155|102|110|205|233|234|301|302|";
constexpr const char* kStatusCTe = "|0|100|150|101|102|110|";
constexpr const char* kStatusMDFe = "|100|101|132|";

bool HaPendente(db::Query& q, TDateTime inicio, TDateTime fim, const char* lista)
{
  q.ParamByName("DATAI").AsDateTime(inicio);
  q.ParamByName("DATAF").AsDateTime(fim);
  q.Open();
  bool pendente = false;
  for (; !q.Eof() && !pendente; q.Next()) {
    const std::string lido = q.FieldByName("STATUS").IsNull() ? std::string() : q.FieldByName("STATUS").AsString();
    const std::string status = lido.empty() ? std::string("0") : lido;
    pendente = std::string(lista).find(status) == std::string::npos;
  }
  q.Close();
  return pendente;
}

}  // namespace

bool BuscaMargemModelo(TdmConnection& dm, const std::string& modelo, TMargemModelo& margem)
{
  margem = {};
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT FIRST 1 CODIGO, MTOP, MBOTTON, MLEFT, MRIGHT FROM MODELO WHERE MODELO = :MODELO AND ATIVO = 1");
  q.ParamByName("MODELO").AsString(modelo);
  q.Open();
  if (q.Eof()) return false;
  margem.Top = q.FieldByName("MTOP").AsInteger();
  margem.Bottom = q.FieldByName("MBOTTON").AsInteger();
  margem.Left = q.FieldByName("MLEFT").AsInteger();
  margem.Right = q.FieldByName("MRIGHT").AsInteger();
  return true;
}

TArrConfigOPrelatorio& BuscaConfigOPRelatorio(TdmConnection& dm, int idnf, TArrConfigOPrelatorio& config)
{
  config.clear();
  std::vector<TConfigOPRelatorio> comRelatorio;
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT O.IMPRESSORA, O.RELATORIO, O.IMPRIMEDIRETO, O.PRIORITARIO, O.TIPO FROM NF_OPERACOES N "
        "JOIN OPERACOES O ON O.CODIGO = N.IDOPERACAO WHERE N.IDNF = :IDNF ORDER BY N.ID");
  q.ParamByName("IDNF").AsInteger(idnf);
  for (q.Open(); !q.Eof(); q.Next()) {
    TConfigOPRelatorio c;
    c.ArqRel = q.FieldByName("RELATORIO").AsString();
    if (c.ArqRel.empty()) continue;
    c.NomeImpressora = q.FieldByName("IMPRESSORA").AsString();
    c.ImprimeDireto = q.FieldByName("IMPRIMEDIRETO").AsInteger();
    c.Prioritario = q.FieldByName("PRIORITARIO").AsInteger();
    c.TipoOP = q.FieldByName("TIPO").AsInteger();
    comRelatorio.push_back(std::move(c));
  }
  const auto primeiro = [&](auto&& cond) -> const TConfigOPRelatorio* {
    for (const TConfigOPRelatorio& c : comRelatorio)
      if (cond(c)) return &c;
    return nullptr;
  };
  const TConfigOPRelatorio* escolhido = primeiro([](const TConfigOPRelatorio& c) { return c.Prioritario == 1; });
  if (!escolhido) escolhido = primeiro([](const TConfigOPRelatorio& c) { return c.TipoOP == 3; });
  if (!escolhido) escolhido = primeiro([](const TConfigOPRelatorio&) { return true; });
  TConfigOPRelatorio padrao;
  padrao.TipoOP = 2;
  config.push_back(escolhido ? *escolhido : padrao);
  return config;
}

TDocumentosPendentes VerificaDocumentosPendentes(TdmConnection& dm, int empresa, int dias, bool forca,
                                                 TDateTime agora)
{
  TDocumentosPendentes r;
  if (!dm.configini || dm.configini->ReadString("CONFIG", "DESABILITA_VERIFICANF", "1") != "0") return r;
  const TDateTime inicio = IncDay(agora, -dias);

  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT FIRST 1 NFE_AVISAPRETA, NFCE_AVISAPRETA, CTE_AVISAPRETA, MDFE_AVISAPRETA "
        "FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = :EMPRESA ORDER BY ATIVO DESC, CODIGO");
  q.ParamByName("EMPRESA").AsInteger(empresa);
  q.Open();
  const auto aviso = [&](const char* coluna) { return !q.Eof() && q.FieldByName(coluna).AsInteger() == 1; };
  const bool nfe = forca || aviso("NFE_AVISAPRETA");
  const bool nfce = forca || aviso("NFCE_AVISAPRETA");
  const bool cte = aviso("CTE_AVISAPRETA");
  const bool mdfe = aviso("MDFE_AVISAPRETA");
  q.Close();

  const auto fiscal = [&](const char* modelo) {
    q.SQL(std::string("SELECT STATUS FROM NF WHERE CANCELADA = 0 AND MODELO = '") + modelo +
          "' AND TIPO <> 'ET' AND DATAEMISSAO BETWEEN :DATAI AND :DATAF");
    return HaPendente(q, inicio, agora, kStatusNFe);
  };
  r.NFe = (nfe && fiscal("55")) || (nfce && fiscal("65"));
  if (cte) {
    q.SQL("SELECT STATUS FROM CTE_CTE WHERE MODELO = '57' AND DATAEMISSAO BETWEEN :DATAI AND :DATAF");
    r.CTe = HaPendente(q, inicio, agora, kStatusCTe);
  }
  if (mdfe) {
    q.SQL("SELECT STATUS FROM MDFE WHERE DATAEMISSAO BETWEEN :DATAI AND :DATAF");
    r.MDFe = HaPendente(q, inicio, agora, kStatusMDFe);
  }
  return r;
}

bool LimpaComanda(TdmConnection& dm, int idcomanda) noexcept
{
  static const char* const kPassos[] = {
      "DELETE FROM COMANDASITENS WHERE IDCOMANDA = :ID",
      "DELETE FROM COMANDASOPERACOES WHERE IDCOMANDA = :ID",
      "UPDATE COMANDAS SET IDPESSOA = 0, NOMEPESSOA = 'DIVERSOS', QNT_COUVERT = 1, PAGAMENTOMESA = 0, OBS = '', "
      "ABERTA = 0, PAGATAXA = 1, PAGACOUVER = 1, BLOQUEADA = 0, IDROTAS = 0, TEMENTREGA = 0, VALORTROCO = 0 "
      "WHERE ID = :ID",
  };
  try {
    return NaTransacaoPrincipal(dm, [&](db::Transaction& t) {
      db::Query q(dm.FDConnection1, &t);
      for (const char* sql : kPassos) {
        q.SQL(sql);
        q.ParamByName("ID").AsInteger(idcomanda);
        q.ExecSQL();
      }
      return true;
    });
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
    return false;
  }
}

void LimpaVarRotas(TvarROTAS& rotas) noexcept { rotas = TvarROTAS{}; }

namespace {

// Runs `relatorio` through `rel` with the runner's parameter EMPRESA = `idnf`.
void Executa(TRelatorio& rel, const std::string& relatorio, int idnf)
{
  TdmConnection& dm = rel.Dm();
  dm.param_morvanex = "EMPRESA";
  dm.param_valor = std::to_string(idnf);
  dm.prmRelatorio = relatorio;
  rel.ShowReport();
}

bool Sim(TdmConnection& dm, eMSG tipo, const std::string& pergunta)
{
  return dm.Mensagem().MostraMensagem(tipo, pergunta) == 6;
}

// The label rows of the packing list: one per volume of the document, with VOLUME the total.
void PreparaEtiquetas(TdmConnection& dm, int idnf, db::ClientDataSet& etiquetas)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT N.DOCUMENTO, P.NOME, C.CIDADE, C.ESTADO, P.CEP, P.FONE01, N.QUANTIDADEVOLUME FROM NF N "
        "LEFT JOIN PESSOAS P ON P.CODIGO = N.IDPESSOAS LEFT JOIN CIDADE C ON C.CODIGO = P.CIDADE "
        "WHERE N.CODIGO = :IDNF");
  q.ParamByName("IDNF").AsInteger(idnf);
  q.Open();
  etiquetas.CreateDataSet({{"DOCUMENTO", db::TFieldType::ftInteger},
                           {"NOMEPESSOA", db::TFieldType::ftString, 100},
                           {"CIDADE", db::TFieldType::ftString, 30},
                           {"ESTADO", db::TFieldType::ftString, 2},
                           {"CEP", db::TFieldType::ftString, 9},
                           {"CONTATO", db::TFieldType::ftString, 16},
                           {"VOLUME", db::TFieldType::ftInteger}});
  if (q.Eof()) return;
  const int volumes = static_cast<int>(q.FieldByName("QUANTIDADEVOLUME").AsFloat());
  for (int i = 0; i < std::max(1, volumes); ++i) {
    etiquetas.Append();
    etiquetas.FieldByName("DOCUMENTO").AsInteger(q.FieldByName("DOCUMENTO").AsInteger());
    etiquetas.FieldByName("NOMEPESSOA").AsString(q.FieldByName("NOME").AsString());
    etiquetas.FieldByName("CIDADE").AsString(q.FieldByName("CIDADE").AsString());
    etiquetas.FieldByName("ESTADO").AsString(q.FieldByName("ESTADO").AsString());
    etiquetas.FieldByName("CEP").AsString(q.FieldByName("CEP").AsString());
    etiquetas.FieldByName("CONTATO").AsString(q.FieldByName("FONE01").AsString());
    etiquetas.FieldByName("VOLUME").AsInteger(volumes > 0 ? volumes : 1);
    etiquetas.Post();
  }
}

}  // namespace

void ImprimeEspelhoDocumento(TRelatorio& rel, int idnf, int modo, const TEspelhoContexto& ctx)
{
  TdmConnection& dm = rel.Dm();
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT * FROM NF WHERE CODIGO = :IDNF");
  q.ParamByName("IDNF").AsInteger(idnf);
  db::ClientDataSet orcamento;
  orcamento.Open(q);
  if (orcamento.IsEmpty()) return;
  const std::string tipo = orcamento.FieldByName("TIPO").AsString();
  const std::string modelo = orcamento.FieldByName("MODELO").AsString();

  rel.LimpaPrinterOption();
  rel.LimpaVarRel();
  TMargemModelo margem;
  if (BuscaMargemModelo(dm, modelo, margem)) {
    rel.VariavelRel("MTOP", Variant(margem.Top));
    rel.VariavelRel("MBOT", Variant(margem.Bottom));
    rel.VariavelRel("MLEFT", Variant(margem.Left));
    rel.VariavelRel("MRIGHT", Variant(margem.Right));
  }
  const TDadosRelatorio ligacaoNota(rel, "ORCAMENTO", orcamento);

  if (!ctx.PermiteReimpressao && tipo == "SP") {
    Executa(rel, "orcamentonaoimprime", idnf);
  } else if (tipo == "ET") {
    rel.LimpaVarRel();
    rel.VariavelRel("EMPRESA", Variant(ctx.EmpresaLogada));
    rel.VariavelRel("ID", Variant(idnf));
    dm.prmRelatorio = "previsualizardanfe";
    rel.ShowReport();
    if (Sim(dm, eMSG::CONF_OTHER, "Deseja imprimir o relatório de estoque?")) {
      rel.LimpaVarRel();
      Executa(rel, "espelhoentrada", idnf);
    }
  } else if (ctx.PermiteReimpressao) {
    // The workstation's A4 and receipt reports by model, and the company's default of each.
    struct TEscolha {
      const char* modelo;
      const std::string* a4;
      const std::string* cupom;
      const char* padrao;
    };
    const TParametros& p = dm.MorvParametros;
    const TEscolha escolhas[] = {
        {"02", &p.REL_COMPRA_A4, &p.REL_COMPRA_CUPOM, "NFE_CONTROLE"},
        {"90", &p.REL_ORCAMENTO_A4, &p.REL_ORCAMENTO_CUPOM, "DAV_ORCAMENTO"},
        {"91", &p.REL_PEDIDO_A4, &p.REL_PEDIDO_CUPOM, "DAV_PEDIDO"},
        {"92", &p.REL_PREVENDA_A4, &p.REL_PREVENDA_CUPOM, "DAV_COMPRA"},
        {"93", &p.REL_OS_A4, &p.REL_OS_CUPOM, "DAV_ORDEMSERVICO"},
        {"94", nullptr, nullptr, "NFE_CONTROLE"},
        {"95", nullptr, nullptr, "DAV_ORCAMENTO"},
    };
    const auto padrao = [&](const char* coluna) {
      db::Query c(dm.FDConnection1, &dm.FDTransaction1);
      c.SQL(std::string("SELECT ") + coluna + " FROM CONFIG WHERE IDEMPRESA = :E");
      c.ParamByName("E").AsInteger(ctx.EmpresaLogada);
      c.Open();
      return c.Eof() ? std::string() : c.Fields(0).AsString();
    };
    if (modelo == "55" || modelo == "65") {
      if (modo == 1) {
        if (ctx.ImprimeDanfe) ctx.ImprimeDanfe(idnf, modelo);
        rel.LimpaPrinterOption();
        rel.LimpaVarRel();
      } else if (modo == 2) {
        Executa(rel, p.REL_COMPRA_A4.empty() ? padrao("NFE_CONTROLE") : p.REL_COMPRA_A4, idnf);
      }
    } else {
      std::string relatorio;
      for (const TEscolha& e : escolhas) {
        if (modelo != e.modelo) continue;
        const std::string a4 = e.a4 ? *e.a4 : std::string();
        const std::string cupom = e.cupom ? *e.cupom : std::string();
        if (!a4.empty() && !cupom.empty())
          relatorio = Sim(dm, eMSG::MSG_IMPRESSAO_CUPOM, "Deseja imprimir em A4 ou Cupom?") ? a4 : cupom;
        else if (!a4.empty())
          relatorio = a4;
        else
          relatorio = padrao(e.padrao);
      }
      if (!relatorio.empty()) Executa(rel, relatorio, idnf);
    }
  }
  // A user without the reprint right gets no copy of any other document.

  db::Query plano(dm.FDConnection1, &dm.FDTransaction1);
  plano.SQL("SELECT FIRST 1 P.RELATORIOROMANEIO FROM NF_OPERACOES O JOIN PLANOVENDA P ON P.ID = O.IDPLANOVENDA "
            "WHERE O.IDNF = :IDNF AND P.IMPRIMEROMANEIO = 1 ORDER BY O.ID");
  plano.ParamByName("IDNF").AsInteger(idnf);
  plano.Open();
  if (plano.Eof()) return;
  const std::string romaneio = plano.FieldByName("RELATORIOROMANEIO").AsString();
  plano.Close();
  if (!Sim(dm, eMSG::CONF_OTHER, "Deseja imprimir o romaneio?")) return;
  db::ClientDataSet etiquetas;
  try {
    PreparaEtiquetas(dm, idnf, etiquetas);
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, e.what());
    return;
  }
  const TDadosRelatorio ligacaoEtiquetas(rel, "ETIQUETA", etiquetas);
  Executa(rel, romaneio, idnf);
}

void ImprimeControleAgrupado(TRelatorio& rel, int idnf, int idOrigem)
{
  TdmConnection& dm = rel.Dm();
  rel.frxRelatorio.Clear();
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT VALORPRODUTO, VALORSERVICO FROM NF WHERE CODIGO = :IDNF");
  q.ParamByName("IDNF").AsInteger(idnf);
  q.Open();
  if (q.Eof() || q.FieldByName("VALORPRODUTO").AsCurrency() != Currency() ||
      !(q.FieldByName("VALORSERVICO").AsCurrency() > Currency()))
    return;
  q.Close();
  rel.LimpaVarRel();
  rel.VariavelRel("VAR_IDORIGEM", Variant(idOrigem));
  dm.prmRelatorio = "controle_agrupado";
  rel.ShowReport();
}

void AbreControleEntrega(TRelatorio& rel, int idnf, const TEspelhoContexto& ctx) noexcept
{
  try {
    TdmConnection& dm = rel.Dm();
    rel.frxRelatorio.Clear();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT N.ENTREGA, C.NF_CONTROLAENTREGA FROM NF N LEFT JOIN CONFIG C ON C.IDEMPRESA = :EMPRESA "
          "WHERE N.CODIGO = :IDNF");
    q.ParamByName("EMPRESA").AsInteger(ctx.EmpresaLogada);
    q.ParamByName("IDNF").AsInteger(idnf);
    q.Open();
    const bool abre = !q.Eof() && q.FieldByName("NF_CONTROLAENTREGA").AsInteger() == 1 &&
                      q.FieldByName("ENTREGA").AsInteger() == 1;
    q.Close();
    if (abre && ctx.AbreEntregas) ctx.AbreEntregas(idnf);
  } catch (...) {
    // The delivery control is an offer to the user: a failure leaves the document as it is.
  }
}
