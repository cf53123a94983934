// The DANFE and DANFC-e of a stored document: printed with the company's print settings and saved as
// a PDF copy, or only saved; and the document copy's seam that prints them.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/startup/uConnection.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <optional>

namespace {

using geranfe::TLinha;

constexpr const char* kNaoImprimiu = "Não foi possível imprimir DANFE";
constexpr const char* kNaoValidado = "Documento fiscal não validado";
constexpr const char* kImpressoraEmBranco =
    "Você não pode usar a opção de não escolher impressora e deixar o nome dela em BRANCO";

// The document with its model's template and margins.
constexpr const char* kSqlDocumento =
    "SELECT N.CODIGO, N.EMPRESA, N.STATUS, N.EMISSAO, N.MODELO, N.IDMODELO, N.CHAVENFE, N.DATAEMISSAO, "
    "M.ARQ_RELATORIO, M.MLEFT, M.MRIGHT, M.MTOP, M.MBOTTON "
    "FROM NF N LEFT JOIN MODELO M ON M.CODIGO = N.IDMODELO WHERE N.CODIGO = :PARAM";
// The company's print settings.
constexpr const char* kSqlConfig =
    "SELECT NFE_VALORLIQUIDODANFE, NFE_IMPRIMEDIRETO, NFE_NUMCOPIAS, NFE_ESCOLHEIMPRESSORA, NFE_NOMEIMPRESSORA, "
    "NFCE_IMPRIMEDIRETO, NFCE_NUMCOPIAS, NFCE_ESCOLHEIMPRESSORA, NFCE_NOMEIMPRESSORA FROM CONFIG WHERE IDEMPRESA = :PARAM";

// A stored document about to print.
struct TDocumento {
  TLinha Doc;
  TLinha Config;  // empty when the company has no CONFIG row
  int Status = -1;
  int Emissao = 0;
  std::string Modelo;
  bool NFCe() const { return Modelo != "55"; }
  std::string Template() const
  {
    return Doc.Nulo("ARQ_RELATORIO") ? (NFCe() ? "DANFeNFCeA4" : "DANFeRetrato") : Doc.Texto("ARQ_RELATORIO");
  }
};

int Config(const TDocumento& doc, const std::string& coluna, int padrao) { return doc.Config.IntDef(coluna, padrao); }

// The document of `idNF` when its status prints (0, 100, 101, 150); nothing otherwise. A normal
// emission that was never authorised cannot print.
std::optional<TDocumento> LeDocumento(TDocumentosEletronicos& d, int idNF)
{
  TDocumento doc;
  doc.Doc = edocs::Linha(d, kSqlDocumento, "NF", {{"PARAM", idNF}}, "Documento " + std::to_string(idNF) +
                                                                         " não encontrado");
  const auto config = edocs::Linhas(d, kSqlConfig, "CONFIG", {{"PARAM", doc.Doc.IntDef("EMPRESA", d.dm->Empresa)}});
  if (!config.empty()) doc.Config = config.front();
  doc.Status = geranfe::IntOuPadrao(doc.Doc.Texto("STATUS"), -1);
  doc.Emissao = doc.Doc.IntDef("EMISSAO", 0);
  doc.Modelo = Trim(doc.Doc.Texto("MODELO"));
  // A contingency document whose send failed (999) prints as the contingency copy it is.
  const bool contingenciaPendente = doc.Status == 999 && doc.Emissao != 0;
  if (doc.Status != 0 && doc.Status != 100 && doc.Status != 101 && doc.Status != 150 && !contingenciaPendente)
    return std::nullopt;
  if (doc.Status == 0 && doc.Emissao == 0) throw Exception(kNaoValidado);
  return doc;
}

// Loads the document's XML file into the component's list: the invoice folder for its date and
// model, or (another emission form) the save folder, where a contingency document waits; with
// `pastaDatada` a contingency document missing there is looked for in the invoice folder.
void CarregaXML(TDocumentosEletronicos& d, const TDocumento& doc, bool pastaDatada)
{
  const std::string chave = Trim(doc.Doc.Texto("CHAVENFE"));
  const std::string datado = edocs::ArquivoNFe(d, doc.Doc.Data("DATAEMISSAO"), doc.Modelo, chave);
  std::string arquivo = datado;
  if (doc.Emissao != 0) {
    arquivo = IncludeTrailingPathDelimiter(d.NFE->Configuracoes.Arquivos.PathSalvar()) + chave + "-nfe.xml";
    if (pastaDatada && !FileExists(arquivo)) arquivo = datado;
  }
  d.NFE->NotasFiscais.Clear();
  d.NFE->NotasFiscais.LoadFromFile(arquivo);
}

// The print of the document's model, linked to the component, with its template and the stamp of a
// cancelled document.
TREVuDFeDANFeReport& Componente(TDocumentosEletronicos& d, const TDocumento& doc)
{
  if (doc.NFCe()) {
    if (!d.DANFCE) throw Exception("Componente DANFCE não associado.");
    d.DANFCE->SetDEDiVAz(d.NFE);
    d.DANFCE->Modulo().FastFile = edocs::Template(d, doc.Template());
    d.DANFCE->MargemEsquerda = 0;
    d.DANFCE->Cancelada = doc.Status == 101;
    return *d.DANFCE;
  }
  if (!d.DANFE) throw Exception("Componente DANFE não associado.");
  d.DANFE->SetDEDiVAz(d.NFE);
  d.DANFE->Modulo().FastFile = edocs::Template(d, doc.Template());
  d.DANFE->Cancelada = doc.Status == 101;
  return *d.DANFE;
}

// Both prints as a document starts: `preview` and `dialogo`, no printer, the PDF copies in PathPDF;
// the DANFE with four decimals, the item's additional information and, for ImprimeDANFE, the
// model's margins; the net total as the company says.
void PreparaComponentes(TDocumentosEletronicos& d, const TDocumento& doc, bool preview, bool dialogo, bool margens)
{
  for (TREVuDFeReport* c : {static_cast<TREVuDFeReport*>(d.DANFE), static_cast<TREVuDFeReport*>(d.DANFCE)}) {
    if (!c) continue;
    c->MostraPreview = preview;
    c->MostraSetup = dialogo;
    c->Impressora.clear();
    // The e-mail points the DANFE at the invoice folder: the copies go back to PathPDF.
    c->SetPathPDF(d.PathPDF);
  }
  const bool liquido = Config(doc, "NFE_VALORLIQUIDODANFE", 0) == 1;
  if (d.DANFE) {
    d.DANFE->CasasDecimais.SetqCom(4);
    d.DANFE->CasasDecimais.SetvUnCom(4);
    d.DANFE->ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    d.DANFE->ImprimeTotalLiquido = liquido;
    if (margens) {
      const TLinha& m = doc.Doc;
      if (!m.Nulo("MBOTTON")) d.DANFE->MargemInferior = m.IntDef("MBOTTON", 0);
      if (!m.Nulo("MTOP")) d.DANFE->MargemSuperior = m.IntDef("MTOP", 0);
      if (!m.Nulo("MLEFT")) d.DANFE->MargemEsquerda = m.IntDef("MLEFT", 0);
      if (!m.Nulo("MRIGHT")) d.DANFE->MargemDireita = m.IntDef("MRIGHT", 0);
    }
  }
  if (d.DANFCE) d.DANFCE->ImprimeTotalLiquido = liquido;
  d.NFE->NotasFiscais.Clear();
}

// The printer of the company's settings for a model: the dialog with the named printer preselected,
// or the named printer without a dialog (then a name is required). The document communicator asks
// nothing: no dialog, no preview, the named printer (the system's default when none is named).
void EscolheImpressora(TDocumentosEletronicos& d, TREVuDFeReport& c, const TDocumento& doc, bool direto)
{
  const std::string prefixo = doc.NFCe() ? "NFCE_" : "NFE_";
  const std::string nome = Trim(doc.Config.Texto(prefixo + "NOMEIMPRESSORA"));
  const bool escolhe = Config(doc, prefixo + "ESCOLHEIMPRESSORA", 1) == 1;
  if (d.Modulo == "MorvComunicador" || (escolhe && direto && !doc.NFCe())) {
    c.MostraSetup = false;
    if (d.Modulo == "MorvComunicador") c.MostraPreview = false;
    c.Impressora = nome;
    return;
  }
  if (escolhe) {
    c.MostraSetup = true;
    if (!nome.empty()) c.Impressora = nome;
    return;
  }
  if (nome.empty()) throw Exception(kImpressoraEmBranco);
  c.Impressora = nome;
  c.MostraSetup = false;
}

// The document of `idNF` loaded into the component, both prints prepared (`imprime`: with preview,
// dialog and the model's margins, for a print; else for the PDF copy alone) and its model's CSC
// set; nothing when its status does not print.
std::optional<TDocumento> Abre(TDocumentosEletronicos& d, int idNF, bool imprime)
{
  auto doc = LeDocumento(d, idNF);
  if (!doc) return doc;
  PreparaComponentes(d, *doc, imprime, imprime, imprime);
  CarregaXML(d, *doc, imprime);
  edocs::AplicaCSC(d, doc->Doc.IntDef("IDMODELO", 0));
  return doc;
}

bool Imprime(TDocumentosEletronicos& d, int idNF, bool direto)
{
  // 1 to 3: the document and both prints.
  const auto lido = Abre(d, idNF, true);
  if (!lido) return false;
  const TDocumento& doc = *lido;
  TREVuDFeReport* outros[] = {d.DANFE, d.DANFCE};
  for (TREVuDFeReport* c : outros)
    if (c) c->MostraPreview = !direto;
  TREVuDFeDANFeReport& c = Componente(d, doc);
  // 4, 5: preview and copies, then the printer.
  const std::string prefixo = doc.NFCe() ? "NFCE_" : "NFE_";
  if (Config(doc, prefixo + "IMPRIMEDIRETO", 0) == 1) {
    if (doc.NFCe() || !direto) c.SetNumCopias(Config(doc, prefixo + "NUMCOPIAS", 1));
    c.MostraPreview = false;
  } else if (doc.NFCe()) {
    c.MostraPreview = true;
  }
  EscolheImpressora(d, c, doc, direto);
  c.ImprimirDANFE(nullptr);
  c.ImprimirDANFEPDF(nullptr);
  return true;
}

bool GeraPDF(TDocumentosEletronicos& d, int idNF)
{
  const auto lido = Abre(d, idNF, false);
  if (!lido) return false;
  TREVuDFeDANFeReport& c = Componente(d, *lido);
  c.MostraPreview = false;
  c.ImprimirDANFEPDF(nullptr);
  return true;
}

} // namespace

bool ImprimeDANFE(TDocumentosEletronicos& d, int idNF, bool direto) noexcept
{
  try {
    return Imprime(d, idNF, direto);
  } catch (const std::exception& e) {
    if (!(d.ContadorAberto && d.ContadorAberto()))
      edocs::Mostra(d, eMSG::ERR_OTHER, kNaoImprimiu, kTituloDocumentos, e.what());
    return false;
  }
}

bool GeraPDFNFe(TDocumentosEletronicos& d, int idNF) noexcept
{
  try {
    return GeraPDF(d, idNF);
  } catch (const std::exception& e) {
    edocs::Mostra(d, eMSG::ERR_OTHER, kNaoImprimiu, kTituloDocumentos, e.what());
    return false;
  }
}

std::function<void(int idnf, const std::string& modelo)> ImprimeDanfeEspelho(TDocumentosEletronicos& d)
{
  return [&d](int idnf, const std::string& modelo) {
    std::string erro;
    ConfiguraNFe(d, 0, modelo, false, true, erro);
    if (erro.empty()) ImprimeDANFE(d, idnf, false);
  };
}
