#include "sales/counter/uPDVImpressao.h"

#include "sales/counter/uPDVLogic.h"

#include "core/startup/uConnection.h"
#include "core/routines/uConversoes.h"
#include "core/documents/uDadosRelatorio.h"
#include "core/screens/uFormSetup.h"
#include "core/documents/uImpressaoDocumento.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uRelatorio.h"

#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace {

constexpr const char* kPerguntaImprimir = "Deseja imprimir?";

// The document row `idnf` as the receipt and the packing list read it ("ORCAMENTO").
void AbreDocumento(TdmConnection& dm, int idnf, db::ClientDataSet& orcamento) {
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT * FROM NF WHERE CODIGO = :PARAM");
  q.ParamByName("PARAM").AsInteger(idnf);
  orcamento.Open(q);
}

int Inteiro(const db::ClientDataSet& cds, const char* campo) {
  auto& c = const_cast<db::ClientDataSet&>(cds);
  const db::TClientField* f = c.Active() ? c.FindField(campo) : nullptr;
  return !f || f->IsNull() ? 0 : f->AsInteger();
}

std::string Texto(const db::ClientDataSet& cds, const char* campo) {
  auto& c = const_cast<db::ClientDataSet&>(cds);
  const db::TClientField* f = c.Active() ? c.FindField(campo) : nullptr;
  return !f || f->IsNull() ? std::string() : f->AsString();
}

}  // namespace

TImpressoesPDV::TImpressoesPDV(TfrmPDVLogic& logic, TRelatorio& rel, TDocumentosPDV documentos)
    : m_logic(logic), m_rel(rel), m_documentos(std::move(documentos)) {
  Impressoras = [] { return report::PrinterNames(); };
  ImprimeCobranca = [this](const TChaveCobranca& chave) {
    TCobrancaContexto ctx;
    ctx.Empresa = m_logic.Contexto().Empresa;
    ::ImprimeCobranca(m_rel, ctx, chave, false, nullptr, 0);
  };
}

void TImpressoesPDV::Reinicia() {
  TdmConnection& dm = m_rel.Dm();
  // A runner parameter left by the last print would overwrite this print's variable of that name.
  dm.param_morvanex.clear();
  dm.param_valor.clear();
  m_rel.LimpaVarRel();
  m_rel.LimpaPrinterOption();
}

int TImpressoesPDV::Config(const char* coluna) {
  const std::string v = ConfigTexto(coluna);
  return v.empty() ? 0 : StrToIntDef(v, 0);
}

std::string TImpressoesPDV::ConfigTexto(const char* coluna) {
  TdmConnection& dm = m_rel.Dm();
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  // The column names are this file's own constants, never input.
  q.SQL(std::string("SELECT ") + coluna + " FROM CONFIG WHERE IDEMPRESA = :E");
  q.ParamByName("E").AsInteger(m_logic.Contexto().Empresa);
  q.Open();
  return q.Eof() || q.Fields(0).IsNull() ? std::string() : Trim(q.Fields(0).AsString());
}

bool TImpressoesPDV::Pergunta(const std::string& texto) {
  return m_rel.Dm().Mensagem().MostraMensagem(eMSG::CONF_OTHER, texto) == MsgSim;
}

void TImpressoesPDV::ImprimeVendaGravada(int idnf) {
  TdmConnection& dm = m_rel.Dm();
  try {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT NF.CODIGO, NF.MODELO FROM NF WHERE NF.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(idnf);
    q.Open();
    if (!q.Eof()) {
      const int codigo = q.FieldByName("CODIGO").AsInteger();
      const std::string modelo =
          q.FieldByName("MODELO").IsNull() ? std::string() : Trim(q.FieldByName("MODELO").AsString());
      q.Close();
      if (modelo == "02") {
        Imprime02(codigo);
      } else {
        const bool pergunta = (modelo == "55" && Config("IMPRIME_DIRETO_ENTER_NFE") == 1) ||
                              (modelo == "65" && Config("IMPRIME_DIRETO_ENTER_NFCE") == 1);
        if ((!pergunta || Pergunta(kPerguntaImprimir)) && m_documentos.ImprimeDANFE) m_documentos.ImprimeDANFE(codigo);
        if (Config("NFE_PERGUNTAEMAILVENDA") == 1) OfereceEmail(codigo);
      }
    }
  } catch (const std::exception& e) {
    // The next sale is already on screen: a failed print only goes to the log.
    dm.Mensagem().GravaLog("ImprimeVendaGravada", e.what());
  }
  m_logic.Variavel.IDPESSOA = 0;
  dm.PerguntaRel.Ativo = false;
  m_rel.LimpaPrinterOption();
}

void TImpressoesPDV::OfereceEmail(int idnf) {
  TdmConnection& dm = m_rel.Dm();
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT STATUS, IDPESSOAS FROM NF WHERE CODIGO = :PARAM");
  q.ParamByName("PARAM").AsInteger(idnf);
  q.Open();
  if (q.Eof()) return;
  const std::string status =
      q.FieldByName("STATUS").IsNull() ? std::string() : Trim(q.FieldByName("STATUS").AsString());
  m_logic.Variavel.IDPESSOA = q.FieldByName("IDPESSOAS").IsNull() ? 0 : q.FieldByName("IDPESSOAS").AsInteger();
  q.Close();
  // Only an authorised document (100, or 150 authorised late) goes by e-mail; the code is matched
  // whole, so "10" or "50" never pass for one of them.
  if (status.empty() || status == "0" || std::string("|100|150|").find("|" + status + "|") == std::string::npos) return;
  IMensagem& mensagem = dm.Mensagem();
  if (mensagem.MostraMensagem(eMSG::MSG_CONF, "Deseja enviar o Documento Eletrônico por E-mail?") != MsgSim) return;

  q.SQL("SELECT LOWER(P.EMAIL) AS EMAIL FROM PESSOAS P WHERE P.CODIGO = :IDPESSOA");
  q.ParamByName("IDPESSOA").AsInteger(m_logic.Variavel.IDPESSOA);
  q.Open();
  const std::string email = q.Eof() || q.Fields(0).IsNull() ? std::string() : Trim(q.Fields(0).AsString());
  q.Close();
  // Only the program's message routine takes a typed answer.
  auto* dialogo = dynamic_cast<TMensagem*>(&mensagem);
  if (!dialogo) return;
  const TMsgRespostas r = dialogo->Mostra(eMSG::MSG_INPUT_TEXT,
                                          "Para informar mais de um E-mail, separe com vírgula(,).\nExemplo:\n"
                                          "cliente@empresa.com.br,financeiro@empresa.com.br",
                                          "Informe o(s) E-mail(s)", {}, email);
  if (r.MsgResultado == MsgFechar) return;
  dialogo->Mostra(eMSG::MSG_WAIT, "Enviando E-mail, aguarde...");
  std::string erro;
  if (m_documentos.EnviaEmailNFe)
    m_documentos.EnviaEmailNFe(idnf, Trim(r.MsgTexto), erro);
  else
    erro = "O envio de documentos eletrônicos não está disponível";
  dialogo->FechaMensagem();
  if (!erro.empty())
    mensagem.MostraMensagem(eMSG::MSG_ERR,
                            "Não foi possível enviar E-mail, tente novamente pela tela de Gerenciamento de "
                            "NF-e/NFc-e.",
                            {}, erro);
}

void TImpressoesPDV::Imprime02(int idnf) {
  TdmConnection& dm = m_rel.Dm();
  TArrConfigOPrelatorio configs;
  BuscaConfigOPRelatorio(dm, idnf, configs);
  const TConfigOPRelatorio config = configs.empty() ? TConfigOPRelatorio{} : configs.back();
  Reinicia();
  const auto fim = [&] {
    dm.PerguntaRel.Ativo = false;
    m_rel.LimpaPrinterOption();
  };
  try {
    db::ClientDataSet orcamento;
    AbreDocumento(dm, idnf, orcamento);
    const TDadosRelatorio ligacao(m_rel, "ORCAMENTO", orcamento);
    TMargemModelo margem;
    if (BuscaMargemModelo(dm, m_logic.Tela().Modelo, margem)) {
      m_rel.VariavelRel("MTOP", Variant(margem.Top));
      m_rel.VariavelRel("MBOT", Variant(margem.Bottom));
      m_rel.VariavelRel("MLEFT", Variant(margem.Left));
      m_rel.VariavelRel("MRIGHT", Variant(margem.Right));
    }

    const TParametros& p = dm.MorvParametros;
    bool a4 = true;
    std::string relatorio;
    if (!Trim(config.ArqRel).empty()) {
      relatorio = config.ArqRel;
    } else if (!p.REL_COMPRA_A4.empty() && !p.REL_COMPRA_CUPOM.empty()) {
      a4 = dm.Mensagem().MostraMensagem(eMSG::MSG_IMPRESSAO_CUPOM, "Deseja imprimir em A4 ou Cupom?") == MsgSim;
      relatorio = a4 ? p.REL_COMPRA_A4 : p.REL_COMPRA_CUPOM;
    } else {
      relatorio = p.REL_COMPRA_A4;
    }
    if (!Trim(config.NomeImpressora).empty())
      dm.PerguntaRel.Impressora = config.NomeImpressora;
    else if (a4 && !p.IMPRESSORA_COMPRA_A4.empty())
      dm.PerguntaRel.Impressora = p.IMPRESSORA_COMPRA_A4;
    else if (!a4 && !p.IMPRESSORA_COMPRA_CUPOM.empty())
      dm.PerguntaRel.Impressora = p.IMPRESSORA_COMPRA_CUPOM;

    dm.param_morvanex = "EMPRESA";
    dm.param_valor = std::to_string(idnf);
    dm.PerguntaRel.AtivoDireto = Config("G_IMPRIMEPADRAO") != 1;
    dm.PerguntaRel.Ativo = config.ImprimeDireto == 1 || (a4 && p.IMPRIMEDIRETO_COMPRA_A4) ||
                           (!a4 && p.IMPRIMEDIRETO_COMPRA_CUPOM);
    if (Config("IMPRIME_DIRETO_ENTER") != 1 || Pergunta(kPerguntaImprimir)) {
      dm.prmRelatorio = relatorio;
      m_rel.ShowReport();
    }
  } catch (...) {
    fim();
    throw;
  }
  fim();
}

void TImpressoesPDV::ImprimeDuplicata() {
  TdmConnection& dm = m_rel.Dm();
  const int idnf = m_logic.Variavel.IDNF;
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT * FROM DUPLICATAS WHERE IDNF = :PARAM ORDER BY CODIGO");
  q.ParamByName("PARAM").AsInteger(idnf);
  q.Open();
  if (!q.Eof()) {
    const TChaveCobranca chave = ChaveCobranca(q);
    q.Close();
    if (ImprimeCobranca) ImprimeCobranca(chave);
    return;
  }
  q.Close();

  q.SQL("SELECT FIRST 1 OP.IDNF, PV.* FROM NF_OPERACOES OP INNER JOIN PLANOVENDA PV ON OP.IDPLANOVENDA = PV.ID "
        "WHERE PV.IMPRIMEROMANEIO = 1 AND OP.IDNF = :PARAM");
  q.ParamByName("PARAM").AsInteger(idnf);
  q.Open();
  if (q.Eof()) return;
  const bool romaneio = !q.FieldByName("IMPRIMEROMANEIO").IsNull() && q.FieldByName("IMPRIMEROMANEIO").AsInteger() == 1;
  const std::string relatorio =
      q.FieldByName("RELATORIOROMANEIO").IsNull() ? std::string() : Trim(q.FieldByName("RELATORIOROMANEIO").AsString());
  q.Close();
  if (!romaneio || relatorio.size() <= 1) return;

  Reinicia();
  try {
    db::ClientDataSet orcamento;
    AbreDocumento(dm, idnf, orcamento);
    const TDadosRelatorio ligacao(m_rel, "ORCAMENTO", orcamento);
    dm.param_morvanex = "EMPRESA";
    dm.param_valor = std::to_string(idnf);
    bool imprime = true;
    if (Config("NF_ROMANEIODIRETO") != 0)
      dm.PerguntaRel.Ativo = true;
    else
      imprime = Pergunta("Deseja imprimir o romaneio?");
    if (imprime) {
      dm.prmRelatorio = relatorio;
      m_rel.ShowReport();
    }
  } catch (...) {
    dm.PerguntaRel.Ativo = false;
    throw;
  }
  dm.PerguntaRel.Ativo = false;
}

void TImpressoesPDV::ImprimeOutrosCozinha() {
  db::ClientDataSet& imprime = m_logic.cdsImprime;
  const std::string indice = imprime.IndexFieldNames();
  try {
    imprime.SetIndexFieldNames("IDGRUPO");
    int ultimo = 0;
    imprime.First();
    while (!imprime.Eof()) {
      const int grupo = Inteiro(imprime, "IDGRUPO");
      if (grupo > ultimo) {
        ImprimeOutrosComanda();
        ultimo = grupo;
        imprime.First();
      } else {
        imprime.Next();
      }
    }
  } catch (const std::exception& e) {
    TocaSom();
    m_rel.Dm().Mensagem().MostraMensagem(eMSG::MSG_CLICKYES, e.what(), "Pendências!");
  }
  try {
    imprime.SetIndexFieldNames(indice);
  } catch (const std::exception&) {
    // The list keeps the group order then; nothing reads it in another.
  }
}

void TImpressoesPDV::ImprimeOutrosComanda() {
  TdmConnection& dm = m_rel.Dm();
  db::ClientDataSet& imprime = m_logic.cdsImprime;
  const int grupo = Inteiro(imprime, "IDGRUPO");
  m_rel.frxRelatorio.Clear();
  Reinicia();

  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT G.ID AS GRUPO, G.IMPRESSORA, G.COPIAS, G.IMPRESSORASECUNDARIA FROM GRUPOIMPRESSAO G "
        "WHERE G.ID = :PARAM");
  q.ParamByName("PARAM").AsInteger(grupo);
  db::ClientDataSet grupos;
  grupos.Open(q);
  const std::vector<std::string> instaladas = Impressoras ? Impressoras() : std::vector<std::string>{};
  const auto fim = [&] {
    dm.PerguntaRel.Ativo = false;
    m_rel.LimpaPrinterOption();
  };
  try {
    for (grupos.First(); !grupos.Eof(); grupos.Next()) {
      Reinicia();
      m_rel.VariavelRel("EMPRESA", Variant(m_logic.Contexto().Empresa));
      m_rel.VariavelRel("GRUPO", Variant(grupo));
      m_rel.VariavelRel("IDNF", Variant(m_logic.Variavel.IDNF));
      m_rel.VariavelRel("IDVENDEDOR", Variant(Inteiro(m_logic.cdsNF, "IDVENDEDOR")));
      m_rel.VariavelRel("OBSERVACAO", Variant(Texto(m_logic.cdsNF, "OBSERVACAO")));

      std::string impressora;
      const std::string principal = Texto(grupos, "IMPRESSORA"), secundaria = Texto(grupos, "IMPRESSORASECUNDARIA");
      if (ImpressoraInstalada(principal, instaladas)) {
        impressora = principal;
      } else if (ImpressoraInstalada(secundaria, instaladas)) {
        impressora = secundaria;
      } else {
        dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, "Impressora não localizada");
        m_rel.LimpaPrinterOption();
      }

      const TDadosRelatorio ligacao(m_rel, "ITENS", imprime);
      dm.prmRelatorio = "impressaooutrosnf";
      m_rel.DialogoImpressao = false;
      m_rel.Copias = std::max(1, Inteiro(grupos, "COPIAS"));
      dm.PerguntaRel.AtivoDireto = true;
      dm.PerguntaRel.Ativo = true;
      dm.PerguntaRel.Impressora = impressora;
      m_rel.ShowReport();
      dm.PerguntaRel.Ativo = false;
    }
  } catch (...) {
    fim();
    throw;
  }
  fim();
}

void TImpressoesPDV::ImprimeFichaProduto() {
  TdmConnection& dm = m_rel.Dm();
  Reinicia();
  try {
    const int idnf = m_logic.Variavel.IDNF;
    m_rel.VariavelRel("IDNF", Variant(idnf));
    const TDadosRelatorio ligacao(m_rel, "PROD_IMPRIMEFICHA", m_logic.cdsFichas);
    dm.prmRelatorio = "imprime-ficha";
    dm.param_morvanex = "EMPRESA";
    dm.param_valor = std::to_string(idnf);
    dm.PerguntaRel.Ativo = Config("PDV_IMPRIMEFICHADIRETO") == 1;
    if (const std::string impressora = ConfigTexto("PDV_IMPRESSORAFICHA"); !impressora.empty())
      dm.PerguntaRel.Impressora = impressora;
    m_rel.ShowReport();
  } catch (...) {
    dm.PerguntaRel.Ativo = false;
    throw;
  }
  dm.PerguntaRel.Ativo = false;
}

void TImpressoesPDV::ImprimeLotesReceitas() {
  Reinicia();
  const TDadosRelatorio ligacao(m_rel, "RECEITAS", m_logic.cdsNFProdutoControle);
  m_rel.Dm().prmRelatorio = "detalhe_nf_lote";
  m_rel.ShowReport();
}
