#include "app/uDocumentosPDV.h"

// The fiscal headers come before any of Qt's, whose `emit` macro would eat a member of that name.
#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/uDocumentosEletronicosEmissao.h"
#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include "sales/counter/uPDV.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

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

// The routines keep quiet while the counter is open and leave their failures to it: what came of
// the document is shown here, so that the cashier knows whether it still has to be sent.
void DocumentoDireto(TDocumentosEletronicos& d, int idnf, bool envia)
{
  const TEmissaoDocumento e = EmiteDocumento(d, idnf, envia);
  if (!e.Mensagem.empty() && d.Mensagem) d.Mensagem->MostraMensagem(e.Tipo, e.Mensagem, kTituloDocumentos, e.Detalhes);
}

} // namespace

TDocumentosPDV DocumentosPDV(TDocumentosEletronicos& d)
{
  TDocumentosPDV r;
  r.DocumentoDireto = [&d](int idnf, const std::string&, bool envia) { DocumentoDireto(d, idnf, envia); };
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
