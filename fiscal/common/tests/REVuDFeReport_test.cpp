#include "fiscal/common/dfe/REVuDFeReport.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Records what the report base asks of the engine.
class TServicoGravado : public report::IReportService {
public:
    void ExportPdf(const report::TReportJob& job, const std::string& fileName) override
    {
        Arquivo = fileName;
        Modelo = job.Template;
    }
    std::string PdfBytes(const report::TReportJob&) override { return "%PDF"; }
    void Print(const report::TReportJob& job, const report::TPrintOptions& options) override
    {
        Opcoes = options;
        Modelo = job.Template;
    }
    std::string Arquivo;
    std::string Modelo;
    report::TPrintOptions Opcoes;
};

// A document component that separates its PDFs by the issuer's registration.
class TReportPorEmitente : public TREVuDFeReport {
public:
    std::string FormatarPathPDF(const std::string& path) const override { return path + "12345678000195"; }
};

struct CasoFormato {
    const char* nome;
    TDetFormato formato;
    int casas;          // qCom, vUnCom or Aliquota
    const char* mascara;
    double valor;
    bool forcar;
    const char* quantidade;
    const char* valorUnitario;
    const char* aliquota;
};

const CasoFormato kFormatos[] = {
    // Whole quantities not forced come out plain; the other two always keep their places.
    {"inteiro_livre", TDetFormato::tdetInteger, 2, "", 2, false, "2", "2,00", "2,00"},
    {"inteiro_forcado", TDetFormato::tdetInteger, 2, "", 2, true, "2,00", "2,00", "2,00"},
    {"milhar_sem_agrupar", TDetFormato::tdetInteger, 2, "", 1500, false, "1500", "1.500,00", "1.500,00"},
    {"fracao_agrupada", TDetFormato::tdetInteger, 2, "", 1500.25, false, "1.500,25", "1.500,25", "1.500,25"},
    {"tres_casas", TDetFormato::tdetInteger, 3, "", 12.5, false, "12,500", "12,500", "12,500"},
    {"zero_casas_arredonda", TDetFormato::tdetInteger, 0, "", 3.7, false, "4", "4", "4"},
    {"negativo_com_fracao", TDetFormato::tdetInteger, 3, "", -1.5, false, "-1,500", "-1,500", "-1,500"},
    {"mascara_propria", TDetFormato::tdetMascara, 2, "0.0000", 1234.5, false, "1234,5000", "1234,5000", "1234,5000"},
    {"mascara_vazia", TDetFormato::tdetMascara, 4, "", 1234.5, false, "1.234,50", "1.234,50", "1.234,50"},
};

class FormatacaoDasCasas : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormatacaoDasCasas, QuantidadeValorEAliquota)
{
    const CasoFormato& c = GetParam();
    TREVuDFeReport r;
    r.CasasDecimais.Formato = c.formato;
    r.CasasDecimais.SetqCom(c.casas);
    r.CasasDecimais.SetvUnCom(c.casas);
    r.CasasDecimais.SetAliquota(c.casas);
    r.CasasDecimais.MaskqCom = r.CasasDecimais.MaskvUnCom = r.CasasDecimais.MaskAliquota = c.mascara;
    EXPECT_EQ(r.FormatarQuantidade(c.valor, c.forcar), c.quantidade) << c.valor;
    EXPECT_EQ(r.FormatarValorUnitario(c.valor), c.valorUnitario) << c.valor;
    EXPECT_EQ(r.FormatarAliquota(c.valor), c.aliquota) << c.valor;
}

INSTANTIATE_TEST_SUITE_P(Casos, FormatacaoDasCasas, ::testing::ValuesIn(kFormatos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(REVuDFeReport, MascarasECasasFicamNosLimites)
{
    struct {
        int casas;
        const char* mascara;
    } const mascaras[] = {{-1, "0"}, {0, "0"}, {1, ",0.0"}, {4, ",0.0000"}};
    for (const auto& m : mascaras)
        EXPECT_EQ(MascaraCasasDecimais(m.casas), m.mascara) << m.casas;

    struct {
        int dado, qCom, vUnCom, aliquota;
    } const limites[] = {{7, 4, 7, 4}, {-1, 0, 0, 0}, {11, 4, 10, 4}, {3, 3, 3, 3}};
    for (const auto& l : limites) {
        TCasasDecimais c;
        c.SetqCom(l.dado);
        c.SetvUnCom(l.dado);
        c.SetAliquota(l.dado);
        EXPECT_EQ(c.GetqCom(), l.qCom) << l.dado;
        EXPECT_EQ(c.GetvUnCom(), l.vUnCom) << l.dado;
        EXPECT_EQ(c.GetAliquota(), l.aliquota) << l.dado;
    }
}

TEST(REVuDFeReport, NumCopiasIgnoraNegativo)
{
    TREVuDFeReport r;
    EXPECT_EQ(r.GetNumCopias(), 1);
    const struct {
        int dado, lido;
    } passos[] = {{3, 3}, {-1, 3}, {0, 0}, {-5, 0}};
    for (const auto& p : passos) {
        r.SetNumCopias(p.dado);
        EXPECT_EQ(r.GetNumCopias(), p.lido) << p.dado;
    }
}

// Each row starts from a fresh component, applies the two setters in order and reads back.
struct CasoCaminho {
    const char* path;        // nullptr: not set
    const char* documento;   // nullptr: not set
    const char* pathLido;
    const char* documentoLido;
};

const CasoCaminho kCaminhos[] = {
    {"/dados/pdf", nullptr, "/dados/pdf/", ""},
    {"  /dados/pdf/  ", nullptr, "/dados/pdf/", ""},
    {"/dados/pdf/nota.pdf", nullptr, "/dados/pdf/", "nota.pdf"},
    {"C:\\Notas\\nota.pdf", nullptr, "C:\\Notas\\", "nota.pdf"},
    {nullptr, "nota", "", "nota.pdf"},
    {nullptr, "  nota.PDF ", "", "nota.PDF"},
    {nullptr, "/saida/danfe", "/saida/", "danfe.pdf"},
    {"/dados/pdf", "/outra/nota.pdf", "/outra/", "nota.pdf"},
    {"/dados/pdf/nota.pdf", "", "/dados/pdf/", "nota.pdf"},
    {"/dados/pdf/nota.pdf", "   ", "/dados/pdf/", "nota.pdf"},
    {"/dados/pdf/nota.pdf", "/so/pasta/", "/so/pasta/", "nota.pdf"},
};

TEST(REVuDFeReport, PathPDFENomeDocumento)
{
    for (const CasoCaminho& c : kCaminhos) {
        TREVuDFeReport r;
        if (c.path)
            r.SetPathPDF(c.path);
        if (c.documento)
            r.SetNomeDocumento(c.documento);
        const std::string rotulo = std::string(c.path ? c.path : "-") + " | " + (c.documento ? c.documento : "-");
        EXPECT_EQ(r.PathPDFArmazenado(), c.pathLido) << rotulo;
        EXPECT_EQ(r.GetNomeDocumento(), c.documentoLido) << rotulo;
    }
}

TEST(REVuDFeReport, PathPDFEmExecucao)
{
    TREVuDFeReport vazio;
    EXPECT_EQ(vazio.GetPathPDF(), IncludeTrailingPathDelimiter(ExecutableDir()) + "pdf/");

    TReportPorEmitente r;
    r.SetPathPDF("/dados/pdf");
    EXPECT_EQ(r.GetPathPDF(), "/dados/pdf/");
    r.UsaSeparadorPathPDF = true;
    EXPECT_EQ(r.GetPathPDF(), "/dados/pdf/12345678000195/");
}

TEST(REVuDFeReport, GerarPDFEImprimirPassamPeloServico)
{
    const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/REVuDFeReport/GerarPDF/";
    TServicoGravado servico;
    TREVuDFeReport r(&servico);
    report::TReportJob job;
    job.Template = "<report/>";

    // Without a name there is nothing to write.
    EXPECT_THROW(r.GerarPDF(job), EREVuDFeException);

    r.SetPathPDF(pasta + "nota.pdf");
    EXPECT_EQ(r.GerarPDF(job), pasta + "nota.pdf");
    EXPECT_EQ(servico.Arquivo, pasta + "nota.pdf");
    EXPECT_EQ(r.ArquivoPDF(), pasta + "nota.pdf");

    // A name from document data stays inside the PDF folder and gets its extension.
    EXPECT_EQ(r.GerarPDF(job, "../../fora/35190612345678000195550010000000011000000010-nfe"),
              pasta + "35190612345678000195550010000000011000000010-nfe.pdf");

    r.Impressora = "Balcao";
    r.SetNumCopias(2);
    r.MostraPreview = false;
    r.MostraSetup = true;
    r.Imprimir(job);
    EXPECT_EQ(servico.Opcoes.Printer, "Balcao");
    EXPECT_EQ(servico.Opcoes.Copies, 2);
    EXPECT_FALSE(servico.Opcoes.Preview);
    EXPECT_TRUE(servico.Opcoes.ShowDialog);
    EXPECT_TRUE(servico.Opcoes.OutputFile.empty());

    TREVuDFeReport semServico;
    semServico.SetNomeDocumento("nota");
    EXPECT_THROW(semServico.GerarPDF(job), EREVuDFeException);
    EXPECT_THROW(semServico.Imprimir(job), EREVuDFeException);
}

TEST(REVuDFeReport, DadosLogoDeArquivoOuDiretos)
{
    const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/REVuDFeReport/Logo/";
    std::filesystem::create_directories(pasta);
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "dados";
    {
        std::ofstream(pasta + "logo.png", std::ios::binary) << png;
    }
    TREVuDFeReport r;
    EXPECT_EQ(r.DadosLogo(), "");
    r.Logo = pasta + "logo.png";
    EXPECT_EQ(r.DadosLogo(), png);
    r.Logo = png;
    EXPECT_EQ(r.DadosLogo(), png);
    r.Logo = pasta + "nao_existe.png";
    EXPECT_EQ(r.DadosLogo(), r.Logo);
}

void GarantirApp()
{
    if (QCoreApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nome[] = "quelvar_fiscal_common_tests";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

// The settings and the number formats reach a real PDF through the report engine.
TEST(REVuDFeReport, GeraPDFRealComItensFormatados)
{
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext not installed";
    GarantirApp();
    const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/REVuDFeReport/PDFReal/";
    std::filesystem::remove_all(pasta);
    report::TReportService servico;
    TREVuDFeReport r(&servico);
    r.CasasDecimais.SetqCom(3);
    r.CasasDecimais.SetvUnCom(4);
    r.SetPathPDF(pasta);
    r.SetNomeDocumento("itens");

    report::TReportJob job;
    job.Template = R"(<report name="Itens"><page size="A4"/>
      <reportTitle height="10"><text name="Sistema" left="0" width="150" height="6">[SISTEMA]</text></reportTitle>
      <masterData dataset="Itens" height="8">
        <text left="0" width="60" height="6">[Itens."xProd"]</text>
        <text left="60" width="40" height="6">Q=[Itens."qCom"]</text>
        <text left="100" width="40" height="6">V=[Itens."vUnCom"]</text>
        <text left="140" width="40" height="6">A=[Itens."pICMS"]</text>
      </masterData></report>)";
    report::TReportTable itens{"Itens", {"xProd", "qCom", "vUnCom", "pICMS"}, {}};
    itens.AddRow({Variant("Parafuso"), Variant(r.FormatarQuantidade(1500, false)),
                  Variant(r.FormatarValorUnitario(0.125)), Variant(r.FormatarAliquota(18))});
    itens.AddRow({Variant("Cabo"), Variant(r.FormatarQuantidade(12.5)), Variant(r.FormatarValorUnitario(1234.5)),
                  Variant(r.FormatarAliquota(7.5))});
    job.Tables = {itens};
    job.Variables = {{"SISTEMA", Variant(r.Sistema)}};

    const std::string arquivo = r.GerarPDF(job);
    EXPECT_EQ(arquivo, pasta + "itens.pdf");
    ASSERT_TRUE(FileExists(arquivo));
    const std::string texto = quelvar::testing::PdfText(arquivo, true);
    for (const char* esperado : {"Q=1500", "V=0,1250", "A=18,00", "Q=12,500", "V=1.234,5000", "A=7,50",
                                 kREVuDFeReportSistema})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

} // namespace
