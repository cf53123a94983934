#include "uDocumentosPDV.h"

// The fiscal headers come before any of Qt's, whose `emit` macro would eat a member of that name.
#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include "sales/counter/uPDV.h"

#include "core/uConnection.h"
#include "core/uMensagemLogic.h"

#include "platform/db/Query.h"
#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <exception>
#include <string>

struct TDocumentosPrograma::TPartes {
  TDEDiVAz nfe;
  TWebServicesNFe webServices{nfe};
  report::TReportService motor;
  TDEDiVAzDANFEFR danfe{&motor};
  TDEDiVAzDANFCEFR danfce{&motor};
  TREVuDFeMail mail;
  TDocumentosEletronicos d;
};

TDocumentosPrograma::TDocumentosPrograma(TdmConnection& dm, TMensagem& mensagem) : m(std::make_unique<TPartes>())
{
  m->nfe.WebServices = &m->webServices;
  TDocumentosEletronicos& d = m->d;
  d.dm = &dm;
  d.NFE = &m->nfe;
  d.WebServices = &m->webServices;
  d.DANFE = &m->danfe;
  d.DANFCE = &m->danfce;
  d.MAILNFE = &m->mail;
  d.Mensagem = &mensagem;
  d.ContadorAberto = [] { return frmPDV != nullptr; };
}

TDocumentosPrograma::~TDocumentosPrograma() = default;

TDocumentosEletronicos& TDocumentosPrograma::Documentos() noexcept { return m->d; }

void TDocumentosPrograma::Modulo(const std::string& modulo) { m->d.Modulo = modulo; }

namespace {

// The model of stored document `idnf` ("" when there is none).
std::string ModeloDocumento(TdmConnection& dm, int idnf)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT MODELO FROM NF WHERE CODIGO = :C");
  q.ParamByName("C").AsInteger(idnf);
  q.Open();
  return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
}

// Configures the component for document `idnf`'s model; the failure's text, or "" when it is set.
std::string ConfiguraDocumento(TDocumentosEletronicos& d, int idnf)
{
  std::string erro;
  try {
    ConfiguraNFe(d, 0, ModeloDocumento(*d.dm, idnf), false, false, erro);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  return erro;
}

// The message of a document the authority did not authorise, as the send shows it outside the
// sales screens.
constexpr const char* kNaoEnviou = "Não foi possível enviar a XML";

// The status and the authority's reason of stored document `idnf`.
struct TSituacaoNF {
  std::string Status, Motivo;
};

TSituacaoNF Situacao(TdmConnection& dm, int idnf)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT STATUS, XEVENTOMANIFESTO FROM NF WHERE CODIGO = :C");
  q.ParamByName("C").AsInteger(idnf);
  q.Open();
  TSituacaoNF s;
  if (q.Eof()) return s;
  if (!q.Fields(0).IsNull()) s.Status = Trim(q.Fields(0).AsString());
  if (!q.Fields(1).IsNull()) s.Motivo = Trim(q.Fields(1).AsString());
  return s;
}

// The routines keep quiet while the counter is open and leave their failure to it: the counter
// shows it here, in the routines' own words, so that the cashier knows the document is pending.
void Mostra(TDocumentosEletronicos& d, const char* texto, const char* titulo, const std::string& detalhes)
{
  if (d.Mensagem) d.Mensagem->MostraMensagem(eMSG::ERR_OTHER, texto, titulo, detalhes);
}

void DocumentoDireto(TDocumentosEletronicos& d, int idnf, const std::string& modelo, bool envia)
{
  std::string erro;
  try {
    TConfiguraNFe configura(d);
    GeraNFe(ContextoGeraNFe(d, configura), idnf, erro);
  } catch (const EAbort&) {
    // the failure is in erro
  } catch (const std::exception& e) {
    if (erro.empty()) erro = e.what();
  }
  if (!erro.empty()) {
    Mostra(d, kNaoFoiPossivelCriarXML, kTituloGeraNFe, erro);
    return;
  }
  if (!envia) return;
  TransmiteNFe(d, idnf, erro);
  if (erro.empty() && modelo == "55" && d.dm->MorvParametros.EmpresaUF == "SP") {
    std::string erroConsulta;
    ConsultaNFe(d, idnf, false, erroConsulta);
  }
  const TSituacaoNF s = Situacao(*d.dm, idnf);
  if (s.Status == "100" || s.Status == "150") return;
  if (erro.empty()) erro = !s.Motivo.empty() ? s.Motivo : "Situação do documento: " + (s.Status.empty() ? "sem retorno" : s.Status);
  Mostra(d, kNaoEnviou, kTituloDocumentos, erro);
}

} // namespace

TDocumentosPDV DocumentosPDV(TDocumentosEletronicos& d)
{
  TDocumentosPDV r;
  r.DocumentoDireto = [&d](int idnf, const std::string& modelo, bool envia) { DocumentoDireto(d, idnf, modelo, envia); };
  r.ImprimeDANFE = [&d](int idnf) {
    const std::string erro = ConfiguraDocumento(d, idnf);
    if (!erro.empty()) {
      if (d.Mensagem) d.Mensagem->GravaLog("ImprimeDANFE", erro);
      return;
    }
    ImprimeDANFE(d, idnf, false);
  };
  r.EnviaEmailNFe = [&d](int idnf, const std::string& enderecos, std::string& erro) {
    erro = ConfiguraDocumento(d, idnf);
    if (erro.empty()) EnviaEmailNFe(d, idnf, false, enderecos, erro);
  };
  return r;
}
