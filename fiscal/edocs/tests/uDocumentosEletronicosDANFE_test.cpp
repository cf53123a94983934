// The DANFE and DANFC-e of stored documents authorised at the fake authority: printed (to PDF) with
// their key, protocol and the cancelled stamp, an offline NFC-e from the save folder, the statuses
// that print nothing, the company's print settings, the PDF copy alone and the document copy's seam.

#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include <functional>

using namespace rotinas_test;

namespace {

// The copy of `chave` in the PDF folder.
std::string Copia(const TRotinas& r, const std::string& chave) { return r.pasta + "/pdf/" + chave + "-nfe.pdf"; }

TEST(ImprimeDANFE, AuthorisedCancelledAndOfflineDocumentsPrintWithTheirPdfCopy)
{
  TRotinas r;
  const std::string nfe = r.Autorizada(1, 55, 801);
  const std::string prot55 = r.nfe.NotasFiscais[0].NFe.procNFe.nProt;
  const std::string nfce = r.Autorizada(2, 65, 802);
  const std::string prot65 = r.nfe.NotasFiscais[0].NFe.procNFe.nProt;
  const std::string cancelada = r.Autorizada(3, 55, 803, "101");
  // An NFC-e issued offline: signed and kept in the save folder until it is sent.
  NotaFiscal& off = r.Nova(65, 804);
  off.NFe.Ide.tpEmis = TREVuTipoEmissao::teOffLine;
  off.NFe.Ide.dhCont = off.NFe.Ide.dEmi;
  off.NFe.Ide.xJust = "PROBLEMAS COM CONEXAO DE INTERNET";
  off.Assinar();
  off.GravarXML(off.NumID() + "-nfe.xml", r.nfe.Configuracoes.Arquivos.PathSalvar());
  r.Registra(4, off, "0", 8);
  const std::string offline = off.NumID();

  struct {
    const char* nome;
    int id;
    std::string chave;
    std::vector<std::string> textos;
  } casos[] = {
      {"NF-e", 1, nfe, {FormatarChaveAcesso(nfe), prot55}},
      {"NFC-e", 2, nfce, {FormatarChaveAcesso(nfce), prot65}},
      {"cancelled NF-e", 3, cancelada, {FormatarChaveAcesso(cancelada), "NFE CANCELADA"}},
      {"offline NFC-e", 4, offline, {FormatarChaveAcesso(offline)}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_EQ(r.Configura(c.id == 1 || c.id == 3 ? "55" : "65"), "");
    const size_t antes = r.impressora.Impressos.size();
    EXPECT_TRUE(ImprimeDANFE(r.d, c.id, false));
    ASSERT_EQ(r.impressora.Impressos.size(), antes + 1);
    const std::string impresso = TextoPdf(r.impressora.Impressos.back());
    for (const std::string& t : c.textos) EXPECT_NE(impresso.find(t), std::string::npos) << t << "\n" << impresso;
    ASSERT_TRUE(FileExists(Copia(r, c.chave)));
    EXPECT_NE(TextoPdf(Copia(r, c.chave)).find(FormatarChaveAcesso(c.chave)), std::string::npos);
  }
  EXPECT_EQ(TextoPdf(r.impressora.Impressos[0]).find("NFE CANCELADA"), std::string::npos);
  EXPECT_TRUE(r.seam.MessageTexts().empty());
}

TEST(ImprimeDANFE, StatusesThatDoNotPrintAndTheFailuresThatAreShown)
{
  TRotinas r;
  NotaFiscal& n = r.Nova(55, 901);
  r.Registra(1, n, "999");
  NotaFiscal& m = r.Nova(55, 902);
  r.Registra(2, m, "0");
  const std::string chave = r.Autorizada(3, 55, 903);
  struct {
    const char* nome;
    int id;
    std::string config;    // CONFIG assignments
    std::string detalhes;  // of the message shown ("" none)
  } casos[] = {
      {"a failed send (999) prints nothing and says nothing", 1, "", ""},
      {"a normal document never authorised", 2, "", "Documento fiscal não validado"},
      {"no printer dialog and no printer named", 3, "NFE_ESCOLHEIMPRESSORA = 0, NFE_NOMEIMPRESSORA = '  '",
       "Você não pode usar a opção de não escolher impressora e deixar o nome dela em BRANCO"},
      {"a document that does not exist", 99, "", "Documento 99 não encontrado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (!c.config.empty()) r.Sql("UPDATE CONFIG SET " + c.config + " WHERE IDEMPRESA = 1");
    ASSERT_EQ(r.Configura(), "");
    const size_t mensagens = r.seam.Shown().size();
    EXPECT_FALSE(ImprimeDANFE(r.d, c.id, false));
    const auto& mostradas = r.seam.Shown();
    if (c.detalhes.empty()) {
      EXPECT_EQ(mostradas.size(), mensagens);
      continue;
    }
    ASSERT_EQ(mostradas.size(), mensagens + 1);
    EXPECT_EQ(mostradas.back().Text, "Não foi possível imprimir DANFE");
    EXPECT_EQ(mostradas.back().Title, kTituloDocumentos);
    EXPECT_NE(mostradas.back().Details.find(c.detalhes), std::string::npos) << mostradas.back().Details;
  }
  EXPECT_TRUE(r.impressora.Impressos.empty());
  EXPECT_FALSE(FileExists(Copia(r, chave)));
  // The PDF copy alone follows the same statuses.
  size_t mensagens = r.seam.Shown().size();
  EXPECT_FALSE(GeraPDFNFe(r.d, 1));
  EXPECT_EQ(r.seam.Shown().size(), mensagens);
  EXPECT_FALSE(GeraPDFNFe(r.d, 2));
  ASSERT_EQ(r.seam.Shown().size(), mensagens + 1);
  EXPECT_EQ(r.seam.Shown().back().Details, "Documento fiscal não validado");

  // A sales screen reports its own failures.
  r.d.ContadorAberto = [] { return true; };
  mensagens = r.seam.Shown().size();
  EXPECT_FALSE(ImprimeDANFE(r.d, 2, false));
  EXPECT_EQ(r.seam.Shown().size(), mensagens);
}

TEST(ImprimeDANFE, TheCompanysSettingsChoosePreviewCopiesPrinterAndDialog)
{
  TRotinas r;
  r.Autorizada(1, 55, 811);
  r.Autorizada(2, 65, 812);
  struct {
    const char* nome;
    int id;
    std::string config;
    bool direto;
    const char* modulo;
    bool preview, dialogo;
    const char* impressora;
    int copias;
  } casos[] = {
      {"NF-e: preview and dialog by default", 1, "", false, "MorvNFE", true, true, "", 1},
      {"NF-e: the dialog preselects the named printer", 1, "NFE_NOMEIMPRESSORA = 'LASER'", false, "MorvNFE", true,
       true, "LASER", 1},
      {"NF-e printed directly on the named printer with its copies",
       1, "NFE_IMPRIMEDIRETO = 1, NFE_NUMCOPIAS = 3, NFE_ESCOLHEIMPRESSORA = 0, NFE_NOMEIMPRESSORA = 'LASER'", false,
       "MorvNFE", false, false, "LASER", 3},
      {"NF-e with the direct flag: no preview, no dialog, no copies setting",
       1, "NFE_IMPRIMEDIRETO = 1, NFE_NUMCOPIAS = 3, NFE_NOMEIMPRESSORA = 'LASER'", true, "MorvNFE", false, false,
       "LASER", 1},
      {"NFC-e: the direct flag changes nothing", 2, "", true, "MorvNFE", true, true, "", 1},
      {"NFC-e printed directly", 2,
       "NFCE_IMPRIMEDIRETO = 1, NFCE_NUMCOPIAS = 2, NFCE_ESCOLHEIMPRESSORA = 0, NFCE_NOMEIMPRESSORA = 'CUPOM'", false,
       "MorvNFE", false, false, "CUPOM", 2},
      {"the communicator asks nothing", 1, "NFE_NOMEIMPRESSORA = 'LASER'", false, "MorvComunicador", false, false,
       "LASER", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    r.Sql("UPDATE CONFIG SET NFE_IMPRIMEDIRETO = 0, NFE_NUMCOPIAS = 1, NFE_ESCOLHEIMPRESSORA = 1, "
          "NFE_NOMEIMPRESSORA = NULL, NFCE_IMPRIMEDIRETO = 0, NFCE_NUMCOPIAS = 1, NFCE_ESCOLHEIMPRESSORA = 1, "
          "NFCE_NOMEIMPRESSORA = NULL WHERE IDEMPRESA = 1");
    if (!c.config.empty()) r.Sql("UPDATE CONFIG SET " + c.config + " WHERE IDEMPRESA = 1");
    r.d.Modulo = c.modulo;
    r.danfe.SetNumCopias(1);
    r.danfce.SetNumCopias(1);
    ASSERT_EQ(r.Configura(c.id == 1 ? "55" : "65"), "");
    ASSERT_TRUE(ImprimeDANFE(r.d, c.id, c.direto));
    const report::TPrintOptions& o = r.impressora.Opcoes.back();
    EXPECT_EQ(o.Preview, c.preview);
    EXPECT_EQ(o.ShowDialog, c.dialogo);
    EXPECT_EQ(o.Printer, c.impressora);
    EXPECT_EQ(o.Copies, c.copias);
  }
}

TEST(GeraPDFNFe, OnlyThePdfCopyIsWrittenWithTheModelsCSCAndTheCopySeamPrints)
{
  TRotinas r;
  const std::string chave = r.Autorizada(1, 65, 821);
  ASSERT_EQ(r.Configura("65"), "");
  r.nfe.ConfiguracoesNFe().Geral.SetCSC("OUTRO CSC");
  ASSERT_TRUE(GeraPDFNFe(r.d, 1));
  EXPECT_TRUE(r.impressora.Impressos.empty());
  // The model's CSC, kept encrypted, is opened through the secret store.
  EXPECT_EQ(r.nfe.ConfiguracoesNFe().Geral.CSC(), nfe_teste::kCSC);
  ASSERT_TRUE(FileExists(Copia(r, chave)));
  EXPECT_NE(TextoPdf(Copia(r, chave)).find(FormatarChaveAcesso(chave)), std::string::npos);

  // The document copy's seam configures the component for the document's model and prints.
  r.Configura("55");
  ImprimeDanfeEspelho(r.d)(1, "65");
  ASSERT_EQ(r.impressora.Impressos.size(), 1u);
  EXPECT_NE(TextoPdf(r.impressora.Impressos[0]).find(FormatarChaveAcesso(chave)), std::string::npos);
}

} // namespace
