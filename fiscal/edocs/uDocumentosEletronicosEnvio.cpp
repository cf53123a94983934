// Sending a stored document, consulting it with its repairs, and the NF-e manager's resend.

#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"

#include "fiscal/edocs/uDocumentosEletronicosEnvioInternal.h"

#include "core/startup/uConnection.h"
#include "core/routines/uValidacoes.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>
#include <memory>

namespace envio {

TContato::TContato(TDEDiVAz& nfe)
    : m_nfe(nfe), m_anterior(nfe.OnTransmitError), m_semResposta(std::make_shared<bool>(false))
{
  m_nfe.OnTransmitError = [marca = m_semResposta, anterior = m_anterior](
                              int http, int interno, const std::string& url, const std::string& envelope,
                              const std::string& acao, bool& retentar, bool& tratado) {
    *marca = true;
    if (anterior) anterior(http, interno, url, envelope, acao, retentar, tratado);
  };
}

TContato::~TContato() { m_nfe.OnTransmitError = m_anterior; }

TWebServicesNFe& Servicos(TDocumentosEletronicos& d)
{
  if (!d.WebServices) throw Exception("Serviços da NF-e não associados ao componente");
  return *d.WebServices;
}

std::vector<geranfe::TLinha> Documento(TDocumentosEletronicos& d, int idNF)
{
  return edocs::Linhas(d, "SELECT * FROM NF WHERE NF.CODIGO = :PARAM", "NF", {{"PARAM", idNF}});
}

void Gera(TDocumentosEletronicos& d, int idNF, std::string& erro)
{
  TConfiguraNFe configura(d);
  try {
    GeraNFe(ContextoGeraNFe(d, configura), idNF, erro);
  } catch (const EAbort&) {
    // the builder has reported its failure
  }
}

int Config(TDocumentosEletronicos& d, const std::string& coluna, int padrao)
{
  const auto linhas = edocs::Linhas(d, "SELECT " + coluna + " FROM CONFIG WHERE IDEMPRESA = :PARAM", "CONFIG",
                                    {{"PARAM", d.dm->Empresa}});
  return linhas.empty() ? padrao : linhas.front().IntDef(coluna, padrao);
}

std::string Motivo(const std::string& texto) { return LeftStr(texto, 255); }

std::string ArquivoSalvo(TDocumentosEletronicos& d, const std::string& chave)
{
  return IncludeTrailingPathDelimiter(d.NFE->Configuracoes.Arquivos.PathSalvar()) + Trim(chave) + "-nfe.xml";
}

} // namespace envio

using namespace envio;
using geranfe::TLinha;

bool StatusFinalTexto(const std::string& status) noexcept
{
  const std::string t = Trim(status);
  for (const char* final : {"100", "101", "102", "110", "150", "205", "233", "234", "301", "302"})
    if (t == final) return true;
  return false;
}

std::string ChaveDaDiferenca(const std::string& motivo)
{
  const std::string baixo = LowerCase(motivo);
  size_t frase = baixo.find("chave de acesso");
  if (frase == std::string::npos) return {};
  const bool diferenca = baixo.find("diferenca na chave de acesso") != std::string::npos ||
                         baixo.find("diferença na chave de acesso") != std::string::npos ||
                         baixo.find("chave de acesso difere da existente") != std::string::npos;
  if (!diferenca) return {};
  size_t inicio = baixo.find("chnfe:", frase);
  if (inicio != std::string::npos) inicio += 6;
  else {
    inicio = baixo.find('[', frase);
    if (inicio == std::string::npos) return {};
    ++inicio;
  }
  while (inicio < motivo.size() && motivo[inicio] == ' ') ++inicio;
  const std::string chave = motivo.substr(inicio, 44);
  return chave.size() == 44 && ValidaChaveAcesso(chave) ? chave : std::string();
}

std::string TextoHoraRecibo(TDateTime t) { return FormatDateTime("dd/mm/yy hh:nn:ss", t, TFormatSettings::PtBR()); }

namespace {

constexpr const char* kNaoEnviou = "Não foi possível enviar a XML";
constexpr const char* kNaoConsultou = "Não foi possível enviar consulta de documento";
constexpr const char* kErroEnviar = "Erro ao enviar NFE/NFCe: ";
constexpr const char* kErroConsultar = "Erro ao consultar NFE/NFCe: ";

bool ContadorAberto(const TDocumentosEletronicos& d) { return d.ContadorAberto && d.ContadorAberto(); }

// The refusal of the last send as the authority gave it: its code and text ("464 - Rejeição: ...").
std::string RespostaEnvio(TDocumentosEletronicos& d)
{
  const TWebServicesNFe& ws = Servicos(d);
  return ws.Enviar.cStat > 0 ? std::to_string(ws.Enviar.cStat) + " - " + ws.Enviar.xMotivo : ws.Enviar.xMotivo;
}

// The set-up of the send: the component for the document's model, its CSC.
void Prepara(TDocumentosEletronicos& d, const TLinha& nf)
{
  std::string erro;
  ConfiguraNFe(d, 0, Trim(nf.Texto("MODELO")), false, true, erro);
  if (!erro.empty()) throw Exception(erro);
  edocs::AplicaCSC(d, nf.IntDef("IDMODELO", 0));
}

// Records the send's answer in NF and writes the document's file to its folder.
void RegistraEnvio(TDocumentosEletronicos& d, int idNF)
{
  TWebServicesNFe& ws = Servicos(d);
  NotaFiscal& n = d.NFE->NotasFiscais[0];
  edocs::Grava(d,
               "UPDATE NF SET STATUS = :STATUS, PROTOCOLO = :PROTOCOLO, HORARECIBO = :HORA, "
               "XEVENTOMANIFESTO = :MOTIVO, XML = :XML, WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
               {{"STATUS", std::to_string(ws.Enviar.cStat)}, {"PROTOCOLO", ws.Enviar.Protocolo},
                {"HORA", TextoHoraRecibo(edocs::Agora(d))}, {"MOTIVO", Motivo(ws.Enviar.xMotivo)},
                {"XML", n.XMLAssinado()}, {"CODIGO", idNF}});
  d.NFE->NotasFiscais.GravarXML();
}

// A failed send: 999 with the failure text.
void RegistraFalha(TDocumentosEletronicos& d, int idNF, const std::string& texto)
{
  edocs::Grava(d,
               "UPDATE NF SET STATUS = '999', PROTOCOLO = '', HORARECIBO = :HORA, XEVENTOMANIFESTO = :MOTIVO, "
               "WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
               {{"HORA", TextoHoraRecibo(edocs::Agora(d))}, {"MOTIVO", Motivo(texto)}, {"CODIGO", idNF}});
}

// An answer that is no authorisation stored as it came (204, a key-difference rejection).
void RegistraRecusa(TDocumentosEletronicos& d, int idNF, int status, const std::string& motivo)
{
  edocs::Grava(d,
               "UPDATE NF SET STATUS = :STATUS, PROTOCOLO = '', HORARECIBO = :HORA, XEVENTOMANIFESTO = :MOTIVO, "
               "WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
               {{"STATUS", std::to_string(status)}, {"HORA", TextoHoraRecibo(edocs::Agora(d))},
                {"MOTIVO", Motivo(motivo)}, {"CODIGO", idNF}});
}

// Offline contingency for an NFC-e of a company that asks for it.
void Contingencia(TDocumentosEletronicos& d, int idNF, const std::string& modelo)
{
  if (modelo == "65" && Config(d, "NFCE_CONTINGENCIAAUTOMATICA", 0) == 1)
    edocs::Grava(d, "UPDATE NF SET EMISSAO = 8, WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO", {{"CODIGO", idNF}});
}

// The stored reason text names the key the authority holds: it becomes the document's key and,
// with `consulta`, the document is consulted under it. True when the key was taken.
bool ReparaChave(TDocumentosEletronicos& d, int idNF, bool consulta)
{
  const auto linhas = Documento(d, idNF);
  if (linhas.empty()) return false;
  const std::string chave = ChaveDaDiferenca(linhas.front().Texto("XEVENTOMANIFESTO"));
  if (chave.empty() || chave == Trim(linhas.front().Texto("CHAVENFE"))) return false;
  edocs::Grava(d, "UPDATE NF SET CHAVENFE = :CHAVE, WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
               {{"CHAVE", chave}, {"CODIGO", idNF}});
  if (consulta) {
    std::string erro;
    ConsultaNFe(d, idNF, false, erro);
  }
  return true;
}

// What the send's failure leads to: a 204 or a key-difference rejection stored and consulted (the
// authority has the document already); anything else 999, contingency and a rebuild.
void TrataFalhaEnvio(TDocumentosEletronicos& d, int idNF, const std::string& modelo, const std::string& texto,
                     bool semResposta)
{
  TWebServicesNFe& ws = Servicos(d);
  const int status = ws.Enviar.cStat;
  if (status == 204) {
    RegistraRecusa(d, idNF, status, ws.Enviar.xMotivo);
    std::string erro;
    ConsultaNFe(d, idNF, false, erro);
    return;
  }
  const std::string motivo = ws.Enviar.xMotivo.empty() ? texto : ws.Enviar.xMotivo;
  if (!ChaveDaDiferenca(motivo).empty()) {
    RegistraRecusa(d, idNF, status > 0 ? status : 999, motivo);
    ReparaChave(d, idNF, true);
    return;
  }
  // A refusal is kept with the authority's code and text, so that whoever finds the document reads
  // both.
  const bool recusa = status > 0 && !semResposta;
  RegistraFalha(d, idNF, recusa ? "Erro ao tentar transmitir documento.\n" + RespostaEnvio(d) : texto);
  // Offline emission is for an authority out of reach: a document it refused would only be refused
  // again offline, and its DANFC-e would be printed as if it were valid.
  if (semResposta) Contingencia(d, idNF, modelo);
  // A send the authority did not answer may have been authorised: its signed XML is kept as it went
  // (a rebuild would sign another one), unless the document has just gone to offline emission.
  const auto linhas = Documento(d, idNF);
  const bool offline = !linhas.empty() && linhas.front().IntDef("EMISSAO", 0) == 8;
  if (semResposta && !offline) return;
  std::string erro;
  Gera(d, idNF, erro);
  // The rebuilt document keeps the failed send's mark until a send or consult answers for it.
  edocs::Grava(d, "UPDATE NF SET STATUS = '999', WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO", {{"CODIGO", idNF}});
}

} // namespace

TRespostaAutoridade TransmiteNFe(TDocumentosEletronicos& d, int idNF, std::string& erro) noexcept
{
  std::unique_ptr<TContato> contato;
  std::string modelo;
  try {
    contato = std::make_unique<TContato>(*d.NFE);
    const auto linhas = Documento(d, idNF);
    if (linhas.empty()) return TRespostaAutoridade::Respondeu;
    const TLinha& nf = linhas.front();
    modelo = Trim(nf.Texto("MODELO"));
    // An answer the authority gave for good is never asked for again.
    if (StatusFinalTexto(nf.Texto("STATUS"))) {
      erro.clear();
      return TRespostaAutoridade::Respondeu;
    }
    Prepara(d, nf);
    d.NFE->NotasFiscais.Clear();
    const std::string arquivo = ArquivoSalvo(d, nf.Texto("CHAVENFE"));
    if (!d.NFE->NotasFiscais.LoadFromFile(arquivo)) throw Exception("Arquivo não encontrado: " + arquivo);
    try {
      if (!d.NFE->Enviar(1, false, true, false))
        throw Exception("Erro ao tentar transmitir documento.\n" + RespostaEnvio(d));
      edocs::FechaEspera(d);
      RegistraEnvio(d, idNF);
      ReparaChave(d, idNF, true);
      // The PDF copy of the authorised document; its failure never fails the send.
      GeraPDFNFe(d, idNF);
      erro.clear();
    } catch (const std::exception& e) {
      edocs::FechaEspera(d);
      TrataFalhaEnvio(d, idNF, modelo, e.what(), contato->SemResposta());
    }
  } catch (const std::exception& e) {
    edocs::FechaEspera(d);
    try {
      if (modelo == "65") {
        std::string erroConsulta;
        ConsultaNFe(d, idNF, false, erroConsulta);
        Contingencia(d, idNF, modelo);
        std::string erroGera;
        Gera(d, idNF, erroGera);
      } else {
        erro = kErroEnviar + std::string(e.what());
        if (!ContadorAberto(d)) edocs::Mostra(d, eMSG::ERR_OTHER, kNaoEnviou, kTituloDocumentos, e.what());
      }
    } catch (const std::exception& e2) {
      d.dm->Mensagem().GravaLog(kTituloDocumentos, "Envio do documento " + std::to_string(idNF), e2.what());
    }
  }
  return contato ? contato->Resultado() : TRespostaAutoridade::Respondeu;
}

namespace {

// The consult proper (steps after the key repair); throws what fails.
void Consulta(TDocumentosEletronicos& d, int idNF, bool reparo)
{
  const auto linhas = Documento(d, idNF);
  if (linhas.empty()) return;
  const TLinha& nf = linhas.front();
  const std::string modelo = Trim(nf.Texto("MODELO"));
  std::string erro;
  // No key yet: the document is built and, unless in contingency, sent.
  if (Trim(nf.Texto("CHAVENFE")).empty()) {
    Gera(d, idNF, erro);
    const auto gerado = Documento(d, idNF);
    const int emissao = gerado.empty() ? 0 : gerado.front().IntDef("EMISSAO", 0);
    if (emissao != 1 && emissao != 8) TransmiteNFe(d, idNF, erro);
    return;
  }
  const std::string chave = Trim(reparo ? nf.Texto("CHAVEORIGINAL") : nf.Texto("CHAVENFE"));
  std::string arquivo = ArquivoSalvo(d, chave);
  if (!FileExists(arquivo)) arquivo = edocs::ArquivoNFe(d, nf.Data("DATAEMISSAO"), modelo, chave);
  if (!FileExists(arquivo)) {
    if (StatusFinalTexto(nf.Texto("STATUS"))) return;
    // The file is gone: the document is built again from the tables, with a new key, and sent.
    edocs::Grava(d, "UPDATE NF SET STATUS = '0', CHAVENFE = '', WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
                 {{"CODIGO", idNF}});
    Gera(d, idNF, erro);
    TransmiteNFe(d, idNF, erro);
    return;
  }
  d.NFE->NotasFiscais.Clear();
  try {
    d.NFE->NotasFiscais.LoadFromFile(arquivo);
  } catch (const std::exception&) {
    // the consult below then goes by the key alone
  }
  auto consulta = [&] {
    if (d.NFE->NotasFiscais.Count() > 0) d.NFE->Consultar();
    else d.NFE->Consultar(chave);
  };
  consulta();
  TWebServicesNFe& ws = Servicos(d);
  if (ws.NFeConsulta.cStat == 217 && d.NFE->NotasFiscais.Count() > 0) {
    const TNFe& n = d.NFE->NotasFiscais[0].NFe;
    const int emissao = static_cast<int>(n.Ide.tpEmis);
    const bool contingencia = (emissao >= 1 && emissao <= 4) || emissao == 8 || nf.IntDef("EMISSAO", 0) == 8;
    if (contingencia && n.Ide.tpAmb == TREVuTipoAmbiente::taProducao) {
      try {
        d.NFE->Enviar(idNF, false, true, false);
      } catch (const std::exception&) {
        // the consult that follows tells what the authority has
      }
      consulta();
    }
  }
  if (reparo && !TDEDiVAz::CstatProcessado(ws.NFeConsulta.cStat) && !StatusFinal(ws.NFeConsulta.cStat)) {
    std::string e;
    ConsultaNFe(d, idNF, false, e);
    return;
  }
  int status = ws.NFeConsulta.cStat;
  if (status == 206 || status == 256 || status == 563) status = 102;
  // An answer without a time of its own (a voided number) is kept with the time it came.
  const TDateTime recebido = ws.NFeConsulta.DhRecbto.Value() != 0 ? ws.NFeConsulta.DhRecbto : edocs::Agora(d);
  const bool carregado = d.NFE->NotasFiscais.Count() > 0;
  std::string xml;
  TDateTime emissao = nf.Data("DATAEMISSAO");
  if (carregado) {
    NotaFiscal& n = d.NFE->NotasFiscais[0];
    try {
      xml = n.XMLAssinado();
    } catch (const std::exception&) {
      xml = n.XMLOriginal();
    }
    if (n.NFe.Ide.dEmi.Value() != 0) emissao = n.NFe.Ide.dEmi;
  }
  edocs::Grava(d,
               std::string("UPDATE NF SET CHAVENFE = :CHAVE, STATUS = :STATUS, PROTOCOLO = :PROTOCOLO, "
                           "HORARECIBO = :HORA, XEVENTOMANIFESTO = :MOTIVO, ") +
                   (carregado ? "XML = :XML, DATAEMISSAO = :EMISSAO, " : "") +
                   "WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
               carregado ? edocs::TParametros{{"CHAVE", chave},
                                              {"STATUS", std::to_string(status)},
                                              {"PROTOCOLO", ws.NFeConsulta.Protocolo},
                                              {"HORA", TextoHoraRecibo(recebido)},
                                              {"MOTIVO", Motivo(ws.NFeConsulta.XMotivo)},
                                              {"XML", xml},
                                              {"EMISSAO", emissao},
                                              {"CODIGO", idNF}}
                         : edocs::TParametros{{"CHAVE", chave},
                                              {"STATUS", std::to_string(status)},
                                              {"PROTOCOLO", ws.NFeConsulta.Protocolo},
                                              {"HORA", TextoHoraRecibo(recebido)},
                                              {"MOTIVO", Motivo(ws.NFeConsulta.XMotivo)},
                                              {"CODIGO", idNF}});
  ReparaChave(d, idNF, false);
  if (carregado) d.NFE->NotasFiscais.GravarXML();
  GeraPDFNFe(d, idNF);
}

} // namespace

TRespostaAutoridade ConsultaNFe(TDocumentosEletronicos& d, int idNF, bool reparo, std::string& erro) noexcept
{
  std::unique_ptr<TContato> contato;
  try {
    contato = std::make_unique<TContato>(*d.NFE);
    const auto linhas = Documento(d, idNF);
    if (!linhas.empty()) edocs::AplicaCSC(d, linhas.front().IntDef("IDMODELO", 0));
    ReparaChave(d, idNF, false);
    Consulta(d, idNF, reparo);
    erro.clear();
  } catch (const std::exception& e) {
    edocs::FechaEspera(d);
    int contingencia = 0;
    try {
      contingencia = Config(d, "NFCE_CONTINGENCIAAUTOMATICA", 0);
    } catch (const std::exception&) {
    }
    if (contingencia != 1) {
      erro = kErroConsultar + std::string(e.what());
      if (!ContadorAberto(d)) edocs::Mostra(d, eMSG::ERR_OTHER, kNaoConsultou, kTituloDocumentos, e.what());
    }
  }
  return contato ? contato->Resultado() : TRespostaAutoridade::Respondeu;
}

TRespostaAutoridade ReenviaNFe(TDocumentosEletronicos& d, int idNF, std::string& erro) noexcept
{
  std::unique_ptr<TContato> contato;
  std::string modelo;
  try {
    contato = std::make_unique<TContato>(*d.NFE);
    auto linhas = Documento(d, idNF);
    if (linhas.empty()) return TRespostaAutoridade::Respondeu;
    modelo = Trim(linhas.front().Texto("MODELO"));
    Prepara(d, linhas.front());
    std::string e;
    if (!Trim(linhas.front().Texto("CHAVENFE")).empty()) {
      // Two keys that differ: the authority may know the document by the first one.
      const std::string original = Trim(linhas.front().Texto("CHAVEORIGINAL"));
      if (!original.empty() && original != Trim(linhas.front().Texto("CHAVENFE")) &&
          !StatusFinalTexto(linhas.front().Texto("STATUS")))
        ConsultaNFe(d, idNF, true, e);
      else ConsultaNFe(d, idNF, false, e);
    } else {
      Gera(d, idNF, e);
    }
    linhas = Documento(d, idNF);
    if (linhas.empty()) return contato->Resultado();
    if (StatusFinalTexto(linhas.front().Texto("STATUS"))) {
      if (Config(d, "NFE_ENVIAEMAIL", 0) == 1) EnviaEmailNFe(d, idNF, false, "", e);
      erro.clear();
      return contato->Resultado();
    }
    d.NFE->NotasFiscais.Clear();
    if (modelo == "65") {
      const TLinha& nf = linhas.front();
      const TDateTime emitido = DateOf(nf.Data("DATAEMISSAO")) + (nf.Nulo("HORA") ? 0.0 : TimeOf(nf.Data("HORA")).Value());
      if (edocs::Agora(d) - emitido > 1.0) {
        edocs::Grava(d,
                     "UPDATE NF SET EMISSAO = 0, DATAFISCAL = CURRENT_DATE, WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
                     {{"CODIGO", idNF}});
        Gera(d, idNF, e);
        linhas = Documento(d, idNF);
        if (linhas.empty()) return contato->Resultado();
      }
    }
    try {
      d.NFE->NotasFiscais.LoadFromFile(ArquivoSalvo(d, linhas.front().Texto("CHAVENFE")));
    } catch (const std::exception&) {
      // the send then fails on its own
    }
    Prepara(d, linhas.front());
    try {
      if (!d.NFE->Enviar(1, false, true, false))
        throw Exception("Erro ao tentar transmitir documento.\n" + RespostaEnvio(d));
      RegistraEnvio(d, idNF);
      GeraPDFNFe(d, idNF);
      erro.clear();
    } catch (const std::exception& falha) {
      TrataFalhaEnvio(d, idNF, modelo, falha.what(), contato->SemResposta());
    }
  } catch (const std::exception& e) {
    edocs::FechaEspera(d);
    try {
      if (modelo == "65") {
        Contingencia(d, idNF, modelo);
        std::string erroGera;
        Gera(d, idNF, erroGera);
      } else if (d.Modulo != "MorvComunicador") {
        erro = kErroEnviar + std::string(e.what());
        if (!ContadorAberto(d)) edocs::Mostra(d, eMSG::ERR_OTHER, kNaoEnviou, kTituloDocumentos, e.what());
      }
    } catch (const std::exception& e2) {
      d.dm->Mensagem().GravaLog(kTituloDocumentos, "Reenvio do documento " + std::to_string(idNF), e2.what());
    }
  }
  return contato ? contato->Resultado() : TRespostaAutoridade::Respondeu;
}
