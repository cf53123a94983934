// The documents suppliers issued to the company: downloaded from the national distribution service
// by sequence number (NSU) or by access key into MANIFESTOS, answered with the recipient's manifest
// events, and printed from the download folder.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"
#include "fiscal/common/dfe/dfeDistDFeInt.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace {

using edocs::TParametros;
using geranfe::TLinha;

constexpr const char* kTituloErro = "OPS, ALGO DEU ERRADO!";

TWebServicesNFe& Servicos(TDocumentosEletronicos& d)
{
  if (!d.WebServices) throw Exception("Serviços da NF-e não associados ao componente");
  return *d.WebServices;
}

TRetDistDFeInt& Retorno(TDocumentosEletronicos& d) { return Servicos(d).DistribuicaoDFeServico.retDistDFeInt(); }

// ConfiguraNFe for model 55, its failure raised.
void Configura(TDocumentosEletronicos& d, bool download, bool mostraErro)
{
  std::string erro;
  ConfiguraNFe(d, 0, "55", download, mostraErro, erro);
  if (!erro.empty()) throw Exception(erro);
}

void MostraEspera(TDocumentosEletronicos& d, const std::string& texto, const std::string& titulo)
{
  if (edocs::PodeMostrar(d)) d.Mensagem->Mostra(eMSG::WAIT_TEXT, texto, titulo);
}

// An NSU as the 15 digits the authority sends ("" counts as 0).
std::string Nsu15(const std::string& nsu)
{
  std::string digitos = OnlyNumber(nsu);
  if (digitos.size() > 15) digitos = digitos.substr(digitos.size() - 15);
  return std::string(15 - digitos.size(), '0') + digitos;
}

// Where the company's next download starts: the highest NSU it recorded, "0" without one.
std::string UltimoNSU(TDocumentosEletronicos& d)
{
  for (const TLinha& l : edocs::Linhas(d, "SELECT MAX(ULTIMONSU) AS NSU FROM NSU WHERE IDEMPRESA = :EMPRESA", "NSU",
                                       {{"EMPRESA", d.dm->Empresa}}))
    if (!Trim(l.Texto("NSU")).empty()) return Trim(l.Texto("NSU"));
  return "0";
}

void GravaNSU(TDocumentosEletronicos& d, const TRetDistDFeInt& r)
{
  edocs::Grava(d,
               "UPDATE OR INSERT INTO NSU (IDEMPRESA, ULTIMONSU, CSTAT, XMOTIVO, DATAHORA, MAXIMONSU) "
               "VALUES (:EMPRESA, :ULTIMONSU, :CSTAT, :XMOTIVO, :DATAHORA, :MAXIMONSU) "
               "MATCHING (IDEMPRESA, ULTIMONSU, MAXIMONSU)",
               {{"EMPRESA", d.dm->Empresa},
                {"ULTIMONSU", Nsu15(r.ultNSU)},
                {"CSTAT", r.cStat},
                {"XMOTIVO", AnsiUpperCase(r.xMotivo)},
                {"DATAHORA", r.dhResp},
                {"MAXIMONSU", Nsu15(r.maxNSU)}});
}

bool EhDocumento(const TdocZipCollectionItem& item)
{
  return item.schema == TSchemaDFe::schresNFe || item.schema == TSchemaDFe::schprocNFe;
}

// The summary's situation as the authority codes it: 1 authorised, 2 denied, 3 cancelled.
std::string Situacao(TSituacaoDFe s) { return std::to_string(static_cast<int>(s) + 1); }

// The twelve columns of a received document from its summary.
TParametros ColunasResumo(TDocumentosEletronicos& d, const TdocZipCollectionItem& item)
{
  const TresDFe& r = item.resDFe;
  return {{"EMPRESA", d.dm->Empresa},
          {"CHAVE", OnlyNumber(r.chDFe)},
          {"CNPJ", r.CNPJCPF},
          {"IE", r.IE},
          {"NOME", AnsiUpperCase(r.xNome)},
          {"DATAHORA", r.dhEmi},
          {"TPNF", std::to_string(static_cast<int>(r.tpNF))},
          {"VALOR", r.vNF},
          {"PROTOCOLO", r.nProt},
          {"CSITNFE", Situacao(r.cSitDFe)},
          {"NSU", Variant(static_cast<long long>(std::stoll("0" + OnlyNumber(item.NSU))))},
          {"ARQUIVO", std::string()},
          {"CAMINHO", std::string()}};
}

constexpr const char* kColunasResumo = "IDEMPRESA, CHAVE, CNPJ, IE, NOME, DATAHORA, TPNF, VALOR, PROTOCOLO, CSITNFE, NSU, "
                                       "ARQUIVO, CAMINHO";
constexpr const char* kValoresResumo = ":EMPRESA, :CHAVE, :CNPJ, :IE, :NOME, :DATAHORA, :TPNF, :VALOR, :PROTOCOLO, "
                                       ":CSITNFE, :NSU, :ARQUIVO, :CAMINHO";

// One document of a page: left alone once manifested; otherwise its summary, whether the company is
// its recipient and, for a cancelled or voided one, that state.
void RegistraDocumento(TDocumentosEletronicos& d, const TdocZipCollectionItem& item, const std::string& cnpjEmpresa)
{
  const std::string chave = OnlyNumber(item.resDFe.chDFe);
  for (const TLinha& m : edocs::Linhas(d, "SELECT STATUS FROM MANIFESTOS WHERE IDEMPRESA = :EMPRESA AND CHAVE = :CHAVE",
                                       "MANIFESTOS", {{"EMPRESA", d.dm->Empresa}, {"CHAVE", chave}})) {
    const int status = m.IntDef("STATUS", 0);
    if (status == 135 || status == 136) return;
  }
  int propria = 1, status = 0;
  std::string descricao;
  try {
    d.NFE->NotasFiscais.Clear();
    if (d.NFE->NotasFiscais.LoadFromString(item.XML)) {
      const TNFe& nfe = d.NFE->NotasFiscais[0].NFe;
      propria = OnlyNumber(nfe.Dest.CNPJCPF) == cnpjEmpresa ? 1 : 0;
      if (nfe.procNFe.cStat == 101 || nfe.procNFe.cStat == 102) {
        status = nfe.procNFe.cStat;
        descricao = nfe.procNFe.xMotivo;
      }
    }
  } catch (const std::exception&) {
    // A summary is no invoice: the company is taken as its recipient.
  }
  d.NFE->NotasFiscais.Clear();
  TParametros p = ColunasResumo(d, item);
  p.push_back({"PROPRIA", propria});
  p.push_back({"STATUS", status});
  p.push_back({"STATUSDESCRICAO", descricao});
  edocs::Grava(d,
               std::string("UPDATE OR INSERT INTO MANIFESTOS (") + kColunasResumo +
                   ", PROPRIA, STATUS, STATUSDESCRICAO) VALUES (" + kValoresResumo +
                   ", :PROPRIA, :STATUS, :STATUSDESCRICAO) MATCHING (IDEMPRESA, CHAVE)",
               p);
}

void BaixaNSU(TDocumentosEletronicos& d, bool mostraProgresso)
{
  Configura(d, false, mostraProgresso);
  const edocs::TEmpresaDistribuicao emp = edocs::EmpresaDistribuicao(d);
  if (mostraProgresso) MostraEspera(d, "Download de XML", "CONSULTANDO SEFAZ");
  d.NFE->DistribuicaoDFePorUltNSU(emp.cUF, emp.CNPJ, UltimoNSU(d));
  edocs::Espera(d, 2000);
  while (Retorno(d).cStat == 138) {
    const TRetDistDFeInt& r = Retorno(d);
    const std::string proximo = Nsu15(r.ultNSU);
    for (auto it = r.docZip.rbegin(); it != r.docZip.rend(); ++it) {
      if (!EhDocumento(*it)) continue;
      try {
        RegistraDocumento(d, *it, emp.CNPJ);
      } catch (const std::exception& e) {
        d.dm->Mensagem().GravaLog(kTituloDocumentos, "Documento recebido não registrado: NSU " + it->NSU, e.what());
      }
    }
    // The page is recorded only after its documents: a download cut short asks for the page again
    // instead of moving past documents it never wrote.
    GravaNSU(d, r);
    // The authority has nothing beyond its highest NSU: asking again would be refused as misuse.
    if (proximo >= Nsu15(r.maxNSU)) break;
    edocs::Espera(d, 10000);
    d.NFE->DistribuicaoDFePorUltNSU(emp.cUF, emp.CNPJ, proximo);
  }
  edocs::FechaEspera(d);
}

void BaixaChave(TDocumentosEletronicos& d, const std::string& chave, bool mostraProgresso)
{
  Configura(d, true, false);
  d.NFE->NotasFiscais.Clear();
  d.NFE->EventoNFe.Evento.Clear();
  const edocs::TEmpresaDistribuicao emp = edocs::EmpresaDistribuicao(d);
  if (mostraProgresso) MostraEspera(d, "Download de XML", "CONSULTANDO SEFAZ");
  edocs::Espera(d, 3000);
  d.NFE->DistribuicaoDFePorChaveNFe(emp.cUF, emp.CNPJ, OnlyNumber(chave));
  const TRetDistDFeInt& r = Retorno(d);
  for (auto it = r.docZip.rbegin(); it != r.docZip.rend(); ++it) {
    if (!EhDocumento(*it)) continue;
    try {
      edocs::Grava(d,
                   std::string("UPDATE OR INSERT INTO MANIFESTOS (") + kColunasResumo + ") VALUES (" + kValoresResumo +
                       ") MATCHING (IDEMPRESA, CHAVE)",
                   ColunasResumo(d, *it));
    } catch (const std::exception& e) {
      edocs::FechaEspera(d);
      d.dm->Mensagem().GravaLog(kTituloDocumentos, "Documento recebido não registrado: NSU " + it->NSU, e.what());
    }
  }
  edocs::FechaEspera(d);
}

TREVuTipoEvento TipoEvento(TTipoManifesto tipo)
{
  switch (tipo) {
  case TTipoManifesto::Confirmacao: return TREVuTipoEvento::teManifDestConfirmacao;
  case TTipoManifesto::Ciencia: return TREVuTipoEvento::teManifDestCiencia;
  case TTipoManifesto::Desconhecimento: return TREVuTipoEvento::teManifDestDesconhecimento;
  case TTipoManifesto::NaoRealizada: break;
  }
  return TREVuTipoEvento::teManifDestOperNaoRealizada;
}

// The answer of the first event, one item a line.
std::string TextoRetorno(const TRetInfEvento& r)
{
  return "Código: " + r.Id + "\nAmbiente: " + TREVuTipoAmbienteToStr(r.tpAmb) + "\nVersão: " + r.verAplic +
         "\nÓrgão: " + std::to_string(r.cOrgao) + "\nStatus: " + std::to_string(r.cStat) + "\nMotivo: " + r.xMotivo +
         "\nChave: " + r.chNFe + "\nEvento: " + TREVuTipoEventoToStr(r.tpEvento) + "\nDescrição Evento: " + r.xEvento +
         "\nN. Sequência: " + std::to_string(r.nSeqEvento) + "\nCNPJ Dest: " + r.CNPJDest +
         "\nemail Dest: " + r.emailDest + "\nData Hora: " + FormatDateTime("dd/mm/yyyy hh:nn:ss", r.dhRegEvento) +
         "\nProtocolo: " + r.nProt;
}

bool Manifesta(TDocumentosEletronicos& d, const std::string& cnpj, const std::string& chave,
               const std::string& justificativa, int idNF, TTipoManifesto tipo, bool mostraMensagens)
{
  // 1 to 3: the event of the recipient to the national environment.
  if (mostraMensagens) MostraEspera(d, "Enviando Manifesto", "ENVIO DE MANIFESTO");
  Configura(d, false, false);
  if (idNF > 0)
    for (const TLinha& n : edocs::Linhas(d, "SELECT IDMODELO FROM NF WHERE CODIGO = :PARAM", "NF", {{"PARAM", idNF}}))
      edocs::AplicaCSC(d, n.IntDef("IDMODELO", 0));
  d.NFE->NotasFiscais.Clear();
  d.NFE->EventoNFe.Evento.Clear();
  TInfEvento& ev = d.NFE->EventoNFe.Evento.New().InfEvento;
  ev.SetcOrgao(91);
  ev.chNFe = Trim(OnlyNumber(chave));
  ev.CNPJ = Trim(OnlyNumber(cnpj));
  ev.dhEvento = edocs::Agora(d);
  ev.detEvento.xJust = Trim(justificativa);
  ev.tpEvento = TipoEvento(tipo);
  const int64_t lote = idNF > 0 ? idNF : geranfe::NumeroAleatorio(d.Aleatorio, 1000000);

  // 4: sent and accepted (a refusal raises); its outcome recorded.
  if (!d.NFE->EnviarEvento(lote)) return false;
  edocs::Espera(d, 3000);
  const TRetEventoNFe& ret = Servicos(d).EnvEvento.EventoRetorno();
  if (ret.retEvento.Count() <= 0) throw Exception("O retorno do manifesto não trouxe o resultado do evento");
  const TRetInfEvento& r = ret.retEvento[0].RetInfEvento;
  int status = r.cStat;
  if (status == 573)
    status = tipo == TTipoManifesto::Confirmacao ? 136 : tipo == TTipoManifesto::Ciencia ? 135 : 0;
  // A repeated event brings no protocol of its own: the one recorded stays. The emission date of a
  // known document stays too; a key not downloaded yet gets the time of the manifest.
  edocs::Grava(d,
               "MERGE INTO MANIFESTOS M USING RDB$DATABASE ON M.IDEMPRESA = :EMPRESA AND M.CHAVE = :CHAVE "
               "WHEN MATCHED THEN UPDATE SET M.PROTOCOLO = COALESCE(NULLIF(:PROTOCOLO, ''), M.PROTOCOLO), "
               "M.STATUS = :STATUS, M.STATUSDESCRICAO = :DESCRICAO "
               "WHEN NOT MATCHED THEN INSERT (IDEMPRESA, CHAVE, DATAHORA, PROTOCOLO, STATUS, STATUSDESCRICAO) "
               "VALUES (:EMPRESA, :CHAVE, CURRENT_TIMESTAMP, :PROTOCOLO, :STATUS, :DESCRICAO)",
               {{"EMPRESA", d.dm->Empresa},
                {"CHAVE", ev.chNFe},
                {"PROTOCOLO", r.nProt},
                {"STATUS", status},
                {"DESCRICAO", r.xEvento}});
  if (mostraMensagens) edocs::Mostra(d, eMSG::INF_OTHER, "Retorno: Clique em ver detalhes", "MANIFESTO", TextoRetorno(r));
  edocs::FechaEspera(d);
  return true;
}

bool ImprimeRecebida(TDocumentosEletronicos& d, const std::string& chave)
{
  if (!d.DANFE) throw Exception("Componente DANFE não associado.");
  TDEDiVAzDANFEFR& danfe = *d.DANFE;
  // 1: the DANFE as the company prints it.
  danfe.MostraPreview = true;
  danfe.MostraSetup = true;
  danfe.CasasDecimais.SetqCom(4);
  danfe.CasasDecimais.SetvUnCom(4);
  danfe.ExibeInforAdicProduto = TinfAdcProd::infDescricao;
  danfe.ImprimeTotalLiquido = false;
  for (const TLinha& c : edocs::Linhas(d, "SELECT NFE_VALORLIQUIDODANFE FROM CONFIG WHERE IDEMPRESA = :PARAM",
                                       "CONFIG", {{"PARAM", d.dm->Empresa}}))
    danfe.ImprimeTotalLiquido = c.IntDef("NFE_VALORLIQUIDODANFE", 0) == 1;
  d.NFE->NotasFiscais.Clear();

  // 2: only an authorised document (the summary's 1, or an authorisation code).
  const auto linhas = edocs::Linhas(d, "SELECT * FROM MANIFESTOS M WHERE M.IDEMPRESA = :EMPRESA AND M.CHAVE = :PARAM",
                                    "MANIFESTOS", {{"EMPRESA", d.dm->Empresa}, {"PARAM", OnlyNumber(chave)}});
  if (linhas.empty()) return false;
  const TLinha& m = linhas.front();
  const std::string situacao = Trim(m.Texto("CSITNFE"));
  if (situacao != "0" && situacao != "1" && situacao != "100" && situacao != "101" && situacao != "150") return false;

  // 3: the file of the download folder.
  const std::string pasta = d.NFE->Configuracoes.Arquivos.GetPathDownload(m.Texto("NOME"), m.Texto("CNPJ"),
                                                                          m.Texto("IE"), m.Data("DATAHORA"));
  d.NFE->NotasFiscais.LoadFromFile(IncludeTrailingPathDelimiter(pasta) + Trim(m.Texto("CHAVE")) + "-nfe.xml");
  danfe.SetDEDiVAz(d.NFE);
  danfe.Cancelada = false;
  danfe.MostraPreview = d.Modulo != "MorvComunicador";
  danfe.MostraSetup = d.Modulo != "MorvComunicador";
  danfe.Modulo().FastFile = edocs::Template(d, "DANFeRetrato");
  danfe.ImprimirDANFE(nullptr);
  danfe.ImprimirDANFEPDF(nullptr);
  d.NFE->NotasFiscais.Clear();
  return true;
}

} // namespace

void BaixaDocumentosNSU(TDocumentosEletronicos& d, bool mostraErro, bool mostraProgresso, std::string& erro) noexcept
{
  try {
    BaixaNSU(d, mostraProgresso);
    erro.clear();
  } catch (const std::exception& e) {
    edocs::FechaEspera(d);
    erro = e.what();
    try {
      edocs::Espera(d, 3000);
    } catch (...) {
    }
    if (mostraErro)
      edocs::Mostra(d, eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", kTituloErro, e.what());
  }
}

void BaixaDocumentoChave(TDocumentosEletronicos& d, const std::string& chave, bool mostraProgresso, bool mostraErro,
                         std::string& erro) noexcept
{
  try {
    BaixaChave(d, chave, mostraProgresso);
    erro.clear();
  } catch (const std::exception& e) {
    edocs::FechaEspera(d);
    erro = e.what();
    if (mostraErro) edocs::Mostra(d, eMSG::MSG_WAR, "Não foi possível consultar manifesto", kTituloErro, e.what());
  }
}

bool EnviaManifestoNFe(TDocumentosEletronicos& d, const std::string& cnpj, const std::string& chave,
                       const std::string& justificativa, int idNF, TTipoManifesto tipo, bool mostraMensagens,
                       bool mostraErro) noexcept
{
  try {
    return Manifesta(d, cnpj, chave, justificativa, idNF, tipo, mostraMensagens);
  } catch (const std::exception& e) {
    edocs::FechaEspera(d);
    if (mostraErro)
      edocs::Mostra(d, eMSG::MSG_WAR, "Não foi possível manifestar o XML", kTituloDocumentos, e.what());
    return false;
  }
}

bool ImprimeDANFERecebida(TDocumentosEletronicos& d, const std::string& chave) noexcept
{
  try {
    return ImprimeRecebida(d, chave);
  } catch (const std::exception& e) {
    edocs::Mostra(d, eMSG::ERR_OTHER, "Não foi possível imprimir DANFE", kTituloDocumentos, e.what());
    return false;
  }
}
