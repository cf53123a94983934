// The cancellation of an authorised document and the voiding of a number never authorised.

#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"

#include "fiscal/edocs/uDocumentosEletronicosEnvioInternal.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"
#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

using namespace envio;
using geranfe::TLinha;

// The card receivables' deletion of the collection routines (core/uCobranca.h), whose boleto types
// clash with the NF-e component's names in one unit.
bool ExcluiDuplicatasCartao(TdmConnection& dm, int idnf) noexcept;

namespace {

constexpr const char* kMotivoCurto = "Tamanho do motivo menor que 15 caracteres!";
constexpr const char* kJaCancelado = "NF-e já foi cancelado!";
constexpr const char* kErroCancelar = "Erro ao cancelar NFE/NFCe: ";
constexpr const char* kNaoCancelou =
    "Não foi possível concluir o cancelamento. Antes de enviar novo cancelamento, tente CONSULTAR!!!";
constexpr const char* kExcluiDuplicatas = "Existe(m) Duplicata(s) deste Documento, Deseja excluí-la(s) agora?";
constexpr const char* kRetornoInutilizacao = "Retorno da Inutilização";

// Whether `status` is one of `codigos` (whole codes, never a part of one).
bool Em(int status, std::initializer_list<int> codigos)
{
  return std::find(codigos.begin(), codigos.end(), status) != codigos.end();
}

// The cancellation proper; throws what fails (nothing is stored then).
void Cancela(TDocumentosEletronicos& d, int idNF, const std::string& justificativa, const std::string& protocolo,
             int usuario, std::string& erro)
{
  const auto linhas = Documento(d, idNF);
  if (linhas.empty()) return;
  const TLinha& nf = linhas.front();
  edocs::AplicaCSC(d, nf.IntDef("IDMODELO", 0));
  if (Length(Trim(justificativa)) < 15) throw Exception(kMotivoCurto);
  const std::string status = Trim(nf.Texto("STATUS"));
  if (status != "100" && status != "150") {
    erro = kJaCancelado;
    throw Exception(kJaCancelado);
  }
  const std::string modelo = Trim(nf.Texto("MODELO"));
  d.NFE->NotasFiscais.Clear();
  d.NFE->NotasFiscais.LoadFromFile(edocs::ArquivoNFe(d, nf.Data("DATAEMISSAO"), modelo, nf.Texto("CHAVENFE")));

  d.NFE->EventoNFe.Evento.Clear();
  d.NFE->EventoNFe.idLote = 1;
  TInfEvento& ev = d.NFE->EventoNFe.Evento.New().InfEvento;
  ev.chNFe = Trim(nf.Texto("CHAVENFE"));
  ev.dhEvento = edocs::Agora(d);
  ev.tpEvento = TREVuTipoEvento::teCancelamento;
  ev.versaoEvento = "4.00";
  ev.detEvento.xJust = Trim(justificativa);
  if (!Trim(protocolo).empty()) ev.detEvento.nProt = Trim(protocolo);
  TWebServicesNFe& ws = Servicos(d);
  if (!d.NFE->EnviarEvento(1)) throw Exception(ws.EnvEvento.xMotivo);

  // The event's own answer (135 registered) is the one kept until the consult below.
  const TRetEventoNFe& ret = ws.EnvEvento.EventoRetorno();
  int resposta = ws.EnvEvento.cStat;
  std::string motivo = ws.EnvEvento.xMotivo;
  if (ret.retEvento.Count() > 0) {
    resposta = ret.retEvento[0].RetInfEvento.cStat;
    motivo = ret.retEvento[0].RetInfEvento.xMotivo;
  }
  if (!Trim(ws.NFeConsulta.XMotivo).empty() && Trim(protocolo).empty() && motivo.empty()) motivo = ws.NFeConsulta.XMotivo;
  std::string xml;
  if (d.NFE->NotasFiscais.Count() > 0) xml = d.NFE->NotasFiscais[0].XMLAssinado();
  edocs::Grava(d,
               "UPDATE NF SET STATUS = :STATUS, HORARECIBO = :HORA, XEVENTOMANIFESTO = :MOTIVO, XML = :XML, "
               "IDUSERCANCELADO = :USUARIO, WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
               {{"STATUS", std::to_string(resposta)}, {"HORA", TextoHoraRecibo(edocs::Agora(d))},
                {"MOTIVO", Motivo(motivo)}, {"XML", xml}, {"USUARIO", usuario}, {"CODIGO", idNF}});

  // The card receivables the document created: the user decides (under the communicator nobody
  // is asked, and they stay).
  const auto cartoes = edocs::Linhas(d, "SELECT D.IDNFCARTAO FROM DUPLICATAS D WHERE D.IDNFCARTAO = :IDNF",
                                     "DUPLICATAS", {{"IDNF", idNF}});
  if (!cartoes.empty() && cartoes.front().IntDef("IDNFCARTAO", 0) > 0 && edocs::PodeMostrar(d)) {
    if (d.Mensagem->MostraMensagem(eMSG::MSG_CONF, kExcluiDuplicatas, kTituloDocumentos) == 6)
      ExcluiDuplicatasCartao(*d.dm, idNF);
  }
  if (Config(d, "NFE_ENVIAEMAIL", 0) == 1 && Em(resposta, {101, 135, 155})) {
    std::string e;
    EnviaEmailNFe(d, idNF, false, "", e);
  }
}

} // namespace

TRespostaAutoridade CancelaNFe(TDocumentosEletronicos& d, int idNF, const std::string& justificativa,
                               const std::string& protocolo, std::string& erro, int usuario) noexcept
{
  std::unique_ptr<TContato> contato;
  try {
    contato = std::make_unique<TContato>(*d.NFE);
    Cancela(d, idNF, justificativa, protocolo, usuario, erro);
    erro.clear();
    std::string e;
    ConsultaNFe(d, idNF, false, e);
  } catch (const std::exception& e) {
    edocs::FechaEspera(d);
    erro = kErroCancelar + std::string(e.what());
    edocs::Mostra(d, eMSG::ERR_OTHER, kNaoCancelou, kTituloDocumentos, e.what());
  }
  return contato ? contato->Resultado() : TRespostaAutoridade::Respondeu;
}

TRespostaAutoridade InutilizaNFe(TDocumentosEletronicos& d, int idNF, const std::string& justificativa) noexcept
{
  std::unique_ptr<TContato> contato;
  try {
    contato = std::make_unique<TContato>(*d.NFE);
  } catch (const std::exception&) {
    return TRespostaAutoridade::Respondeu;
  }
  auto grava = [&](const std::string& status, const std::string& motivo) {
    TWebServicesNFe& ws = Servicos(d);
    edocs::Grava(d,
                 "UPDATE NF SET STATUS = :STATUS, PROTOCOLO = :PROTOCOLO, HORARECIBO = :HORA, CHAVENFE = '', "
                 "XEVENTOMANIFESTO = :MOTIVO, XML = '', WEB_TRANSMITIDO = 0 WHERE CODIGO = :CODIGO",
                 {{"STATUS", status}, {"PROTOCOLO", ws.Inutilizacao.Protocolo},
                  {"HORA", TextoHoraRecibo(ws.Inutilizacao.dhRecbto)}, {"MOTIVO", Motivo(motivo)}, {"CODIGO", idNF}});
  };
  try {
    const auto linhas = edocs::Linhas(d,
                                      "SELECT N.IDMODELO, N.MODELO, N.SERIE, N.DOCUMENTO, N.STATUS, E.CNPJ FROM NF N "
                                      "INNER JOIN EMPRESA E ON N.EMPRESA = E.CODIGO WHERE N.CODIGO = :PARAM",
                                      "NF", {{"PARAM", idNF}});
    if (linhas.empty()) return contato->Resultado();
    const TLinha& nf = linhas.front();
    edocs::AplicaCSC(d, nf.IntDef("IDMODELO", 0));
    d.NFE->ConfiguracoesNFe().Geral.SetModeloDF(Trim(nf.Texto("MODELO")) == "55" ? TdfeModeloDF::moNFe
                                                                                  : TdfeModeloDF::moNFCe);
    if (Trim(nf.Texto("STATUS")) == "102") return contato->Resultado();
    Servicos(d).Inutilizacao.Clear();
    const int numero = nf.IntDef("DOCUMENTO", 0);
    d.NFE->Inutilizar(OnlyNumber(nf.Texto("CNPJ")), justificativa, YearOf(edocs::Agora(d)), nf.IntDef("SERIE", 0),
                      numero, numero);
    const int status = Servicos(d).Inutilizacao.cStat;
    if (Em(status, {102, 206, 256, 563})) grava(std::to_string(status), Servicos(d).Inutilizacao.xMotivo);
  } catch (const std::exception& e) {
    try {
      if (Em(Servicos(d).Inutilizacao.cStat, {201, 206, 256, 563})) grava("102", e.what());
    } catch (const std::exception& e2) {
      d.dm->Mensagem().GravaLog(kTituloDocumentos, "Inutilização do documento " + std::to_string(idNF), e2.what());
    }
    edocs::Mostra(d, eMSG::ERR_OTHER, kRetornoInutilizacao, kTituloDocumentos, e.what());
  }
  return contato->Resultado();
}
