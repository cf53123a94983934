// The whole road of the prints: invoices built, signed and authorised by the fake authority, saved
// as nfeProc, loaded again and printed to PDF with the shipped templates; a cancellation and a
// voided range printed as well. The PDFs stay in the test's output folder.

#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"
#include "fiscal/nfe/tests/NFeWriterFixtures.h"
#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace divaz_danfefr_teste {

namespace {

using nfe_servicos_teste::TComponenteNaSefaz;
using quelvar::testing::DecodePdfSymbols;
using quelvar::testing::PdfText;

// The application the report engine draws in, made once.
void GarantirApp()
{
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nome[] = "quelvar_fiscal_nfe_danfe_tests";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

std::string Template(const std::string& nome) { return std::string(QUELVAR_SOURCE_DIR) + "/fiscal/nfe/reports/" + nome; }

// pdftotext joins nothing across lines: the text with line breaks as blanks, runs of blanks as one.
std::string TextoCorrido(const std::string& pdf)
{
    std::string r;
    for (char c : PdfText(pdf)) {
        if (c == '\n' || c == '\r' || c == '\f') c = ' ';
        if (c == ' ' && !r.empty() && r.back() == ' ') continue;
        r += c;
    }
    return r;
}

// `n` in nine digits.
std::string Nove(int n)
{
    const std::string s = std::to_string(n);
    return std::string(9 - s.size(), '0') + s;
}

int PdfsEm(const std::string& pasta)
{
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(pasta))
        if (f.path().extension() == ".pdf") ++n;
    return n;
}

class DANFENaSefaz : public ::testing::Test {
protected:
    void SetUp() override { GarantirApp(); }

    // Authorises an invoice of `modelo` and loads its saved nfeProc into the component's list alone.
    NotaFiscal& Autorizada(int modelo, int nNF)
    {
        c.nfe.NotasFiscais.Clear();
        NotaFiscal& n = c.Adicionar(modelo, nNF);
        EXPECT_TRUE(c.nfe.Enviar(nNF, false, true, false));
        const std::string arquivo = n.CalcularNomeArquivoCompleto();
        EXPECT_NE(quelvar::testing::LerArquivo(arquivo).find("<nfeProc"), std::string::npos);
        c.nfe.NotasFiscais.Clear();
        EXPECT_TRUE(c.nfe.NotasFiscais.LoadFromFile(arquivo));
        return c.nfe.NotasFiscais.Items(0);
    }

    TComponenteNaSefaz c{"DANFE"};
    report::TReportService servico;
};

TEST_F(DANFENaSefaz, AuthorisedNFCeAndNFePrintWithKeyProtocolItemsTotalsAndCodes)
{
    const TNFe nfce = Autorizada(65, 801).NFe;
    ASSERT_EQ(nfce.procNFe.cStat, 100);
    const std::string chave65 = OnlyNumber(nfce.infNFe.ID);
    struct { const char* modelo; const char* arquivo; } rolos[] = {{"DANFeNFCe.qrt", "danfce-bobina.pdf"},
                                                                    {"DANFeNFCeA4.qrt", "danfce-a4.pdf"}};
    for (const auto& r : rolos) {
        TDEDiVAzDANFCEFR danfce(&servico);
        danfce.SetDEDiVAz(&c.nfe);
        danfce.MostraPreview = false;
        danfce.MargemSuperior = danfce.MargemInferior = danfce.MargemEsquerda = danfce.MargemDireita = 0;
        danfce.Modulo().FastFile = Template(r.modelo);
        danfce.SetPathPDF(c.pasta);
        danfce.SetNomeDocumento(r.arquivo);
        danfce.ImprimirDANFEPDF(nullptr);
        const std::string pdf = danfce.ArquivoPDF();
        ASSERT_TRUE(FileExists(pdf)) << r.modelo;
        const std::string texto = TextoCorrido(pdf);
        EXPECT_NE(texto.find(FormatarChaveAcesso(chave65)), std::string::npos) << r.modelo << texto;
        EXPECT_NE(texto.find(nfce.procNFe.nProt), std::string::npos) << r.modelo;
        EXPECT_NE(texto.find(nfce.Det[0].Prod.xProd), std::string::npos) << r.modelo;
        EXPECT_NE(texto.find(FormatarValorBr(nfce.Total.ICMSTot.vNF.ToDouble())), std::string::npos) << r.modelo;
        EXPECT_NE(texto.find(nfce.infNFeSupl.urlChave), std::string::npos) << r.modelo;
        EXPECT_NE(texto.find("Troco R$"), std::string::npos) << r.modelo;
        EXPECT_NE(DecodePdfSymbols(pdf).find("QR-Code:" + nfce.infNFeSupl.qrCode), std::string::npos) << r.modelo;
    }

    const TNFe nfe = Autorizada(55, 802).NFe;
    const std::string chave55 = OnlyNumber(nfe.infNFe.ID);
    TDEDiVAzDANFEFR danfe(&servico);
    danfe.SetDEDiVAz(&c.nfe);
    danfe.Modulo().FastFile = Template("DANFeRetrato.qrt");
    danfe.SetPathPDF(c.pasta);
    danfe.ImprimirDANFEPDF(nullptr);
    const std::string pdf = danfe.ArquivoPDF();
    EXPECT_EQ(ExtractFileName(pdf), chave55 + "-nfe.pdf");
    ASSERT_TRUE(FileExists(pdf));
    const std::string texto = TextoCorrido(pdf);
    EXPECT_NE(texto.find(FormatarChaveAcesso(chave55)), std::string::npos) << texto;
    EXPECT_NE(texto.find(nfe.procNFe.nProt), std::string::npos);
    EXPECT_NE(texto.find(nfe.Det[0].Prod.xProd), std::string::npos);
    EXPECT_NE(texto.find(FormatarValorBr(nfe.Total.ICMSTot.vNF.ToDouble())), std::string::npos);
    EXPECT_NE(texto.find(std::string(kPortalNacionalNFe) + "/portal"), std::string::npos);
    EXPECT_NE(DecodePdfSymbols(pdf).find("CODE-128:" + chave55), std::string::npos);

    // The same document on the landscape page.
    danfe.Modulo().FastFile = Template("DANFePaisagem.qrt");
    danfe.SetNomeDocumento("danfe-paisagem.pdf");
    danfe.ImprimirDANFEPDF(nullptr);
    ASSERT_TRUE(FileExists(danfe.ArquivoPDF()));
    EXPECT_NE(DecodePdfSymbols(danfe.ArquivoPDF()).find("CODE-128:" + chave55), std::string::npos);
}

TEST_F(DANFENaSefaz, CancellationEventAndVoidedRangePrint)
{
    const TNFe nfe = Autorizada(55, 811).NFe;
    const std::string chave = OnlyNumber(nfe.infNFe.ID);
    ASSERT_TRUE(c.nfe.Cancelamento("Cancelada por erro na digitacao do pedido", 5));
    ASSERT_EQ(c.nfe.EventoNFe.Evento.Count(), 1);
    const TInfEventoCollectionItem& evento = c.nfe.EventoNFe.Evento[0];
    ASSERT_EQ(evento.RetInfEvento.cStat, 135);

    TDEDiVAzDANFEFR danfe(&servico);
    danfe.SetDEDiVAz(&c.nfe);
    danfe.Modulo().FastFileEvento = Template("EVENTOS.qrt");
    danfe.Modulo().FastFileInutilizacao = Template("INUTILIZACAO.qrt");
    danfe.SetPathPDF(c.pasta);
    danfe.ImprimirEVENTOPDF(nullptr);
    EXPECT_EQ(danfe.FIndexImpressaoEventosIndividual, 0);
    const std::string pdf = danfe.ArquivoPDF();
    EXPECT_EQ(ExtractFileName(pdf), OnlyNumber(evento.InfEvento.id) + "-procEventoNFe.pdf");
    ASSERT_TRUE(FileExists(pdf));
    const std::string texto = TextoCorrido(pdf);
    EXPECT_NE(texto.find(FormatarChaveAcesso(chave)), std::string::npos) << texto;
    EXPECT_NE(texto.find(evento.RetInfEvento.nProt), std::string::npos);
    EXPECT_NE(texto.find("Cancelada por erro na digitacao do pedido"), std::string::npos);
    // The event found its invoice: the issuer and recipient block is printed.
    EXPECT_NE(texto.find(nfe.Dest.xNome), std::string::npos);
    EXPECT_NE(DecodePdfSymbols(pdf).find("CODE-128:" + chave), std::string::npos);

    ASSERT_TRUE(c.nfe.Inutilizar(quelvar::testing::TTestPki::kCompanyCnpj, "Numeracao pulada por falha do sistema",
                                 2026, 1, 900, 905));
    danfe.ImprimirINUTILIZACAOPDF(nullptr);
    const std::string inut = danfe.ArquivoPDF();
    EXPECT_EQ(ExtractFileName(inut), OnlyNumber(c.nfe.InutNFe.ID) + "-procInutNFe.pdf");
    ASSERT_TRUE(FileExists(inut));
    const std::string textoInut = TextoCorrido(inut);
    EXPECT_NE(textoInut.find("900 a 905"), std::string::npos) << textoInut;
    EXPECT_NE(textoInut.find(c.nfe.InutNFe.RetInutNFe.nProt), std::string::npos);
    EXPECT_NE(textoInut.find("Numeracao pulada por falha do sistema"), std::string::npos);
}

TEST(DEDiVAzDANFEFR, EveryInvoiceExportsOneFileOnTheDANFEAndOneInAllOnTheDANFCe)
{
    GarantirApp();
    report::TReportService servico;
    const std::string base = quelvar::testing::PastaDoTeste("DANFE");
    // Three invoices of `modelo` numbered from `primeiro`, with keys of their own.
    auto preencher = [](TDEDiVAz& componente, int modelo, int primeiro) {
        for (int i = 0; i < 3; ++i) {
            TNFe& n = componente.NotasFiscais.Add().NFe;
            if (modelo == 65) nfe_teste::PreencherNFCe65(n);
            else nfe_teste::PreencherNFe55(n);
            n.Ide.nNF = primeiro + i;
            n.infNFe.ID = "NFe35250511222333000181" + std::to_string(modelo) + "001" + Nove(primeiro + i) + "1123456780";
        }
    };
    TDEDiVAz nfe;
    preencher(nfe, 55, 1001);
    TDEDiVAzDANFEFR danfe(&servico);
    danfe.SetDEDiVAz(&nfe);
    danfe.Modulo().FastFile = Template("DANFeRetrato.qrt");
    danfe.SetPathPDF(base + "/danfe");
    danfe.ImprimirDANFEPDF(nullptr);
    EXPECT_EQ(PdfsEm(base + "/danfe"), 3);
    EXPECT_EQ(ExtractFileName(danfe.ArquivoPDF()), OnlyNumber(nfe.NotasFiscais.Items(2).NFe.infNFe.ID) + "-nfe.pdf");

    TDEDiVAz nfce;
    preencher(nfce, 65, 2001);
    TDEDiVAzDANFCEFR danfce(&servico);
    danfce.SetDEDiVAz(&nfce);
    danfce.MargemSuperior = danfce.MargemInferior = danfce.MargemEsquerda = danfce.MargemDireita = 0;
    danfce.Modulo().FastFile = Template("DANFeNFCe.qrt");
    danfce.SetPathPDF(base + "/danfce");
    danfce.ImprimirDANFEPDF(nullptr);
    EXPECT_EQ(PdfsEm(base + "/danfce"), 1);
    const std::string texto = TextoCorrido(danfce.ArquivoPDF());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(texto.find(FormatarChaveAcesso(OnlyNumber(nfce.NotasFiscais.Items(i).NFe.infNFe.ID))), std::string::npos)
            << i;

    const std::pair<TREVuDFeDANFeReport*, const char*> componentes[] = {{&danfe, "TDEDiVAzDANFEFR"},
                                                                        {&danfce, "TDEDiVAzDANFCEFR"}};
    for (const auto& [componente, classe] : componentes) {
        try {
            componente->ImprimirDANFEResumidoPDF(nullptr);
            ADD_FAILURE() << classe << ": no exception";
        } catch (const EDEDiVAzException& e) {
            EXPECT_EQ(e.Message(), std::string("ImprimirDANFEResumidoPDF não implementado em: ") + classe);
        }
    }
}

}  // namespace

}  // namespace divaz_danfefr_teste
