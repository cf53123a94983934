#include "payments/boleto/print/REVuBoletoFCFR.h"
#include "payments/boleto/print/REVuBoletoImpressao.h"
#include "payments/boleto/print/REVuMail.h"
#include "payments/tests/BoletoTestImpressao.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using BoletoTeste::GarantirApp;

std::string Saida(const std::string& teste) {
    const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / teste;
    std::filesystem::create_directories(pasta);
    return pasta.string() + "/";
}

// A layout whose free field is the nosso número zero-filled to 25 digits.
class TBancoImpressao : public TREVuBancoClass {
public:
    explicit TBancoImpressao(TREVuBanco& owner) : TREVuBancoClass(owner) {
        m_numero = 237;
        m_digito = 10;
        m_nome = "Banco da Impressão";
        m_tamanhoMaximoNossoNum = 11;
    }
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& t) override { return PadLeft(OnlyNumber(t.NossoNumero()), 25, '0'); }
};

class FCFRTest : public ::testing::Test {
protected:
    void SetUp() override {
        GarantirApp();
        m_antes = RegistrarBancoClass({TREVuTipoCobranca::cobBradesco}, [](TREVuBanco& o) {
            return std::unique_ptr<TREVuBancoClass>(std::make_unique<TBancoImpressao>(o));
        });
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBradesco);
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("98765");
        c.ContaDigito = "4";
        Titulo("NF-100/1", "00000000017", "150.75", "00020101021226850014br.gov.bcb.pix2563pix.exemplo.com/qr/v2/cobv/1");
        Titulo("NF-100/2", "00000000025", "20", "");
        fc.FastReportFile = std::string(QUELVAR_SOURCE_DIR) + "/payments/boleto/print/templates/Boleto.qrt";
        fc.SetREVuBoleto(&boleto);
    }
    void TearDown() override {
        fc.SetREVuBoleto(nullptr);
        RegistrarBancoClass({TREVuTipoCobranca::cobBradesco}, m_antes);
    }
    void Titulo(const char* doc, const char* nosso, const char* valor, const char* emv) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.NumeroDocumento = doc;
        t.SetNossoNumero(nosso);
        t.SetVencimento(EncodeDate(2025, 3, 31));
        t.DataDocumento = EncodeDate(2025, 3, 1);
        t.SetValorDocumento(Currency::Parse(valor));
        t.Sacado().NomeSacado = std::string("Cliente ") + doc;
        t.QrCode().emv = emv;
    }
    report::TReportService service;
    TREVuBoleto boleto;
    TREVuBoletoFCFR fc{service};
    TREVuBancoClassFactory m_antes;
};

TEST_F(FCFRTest, OnePdfPerTitleWithItsBarcodeAndPixCode) {
    const std::string pasta = Saida("FCFRTest.OnePdfPerTitle");
    fc.SetNomeArquivo(pasta + "lote.pdf");
    const struct {
        int indice;
        const char* arquivo;
        const char* texto;
    } casos[] = {{0, "lote_1001.pdf", "Cliente NF-100/1"}, {1, "lote_1002.pdf", "Cliente NF-100/2"}};
    for (const auto& c : casos) {
        const std::string pdf = GerarPDF(boleto, c.indice);
        EXPECT_EQ(pdf, pasta + c.arquivo) << c.indice;
        ASSERT_TRUE(FileExists(pdf)) << pdf;
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(c.indice);
        const std::string barras = boleto.Banco().MontarCodigoBarras(t);
        const std::string texto = quelvar::testing::Run("pdftotext " + pdf + " -");
        EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
        EXPECT_NE(texto.find("237-X"), std::string::npos) << texto;  // a digit above 9 prints as X
        EXPECT_NE(texto.find(boleto.Banco().MontarLinhaDigitavel(barras, &t)), std::string::npos) << texto;
        EXPECT_EQ(texto.find(c.indice ? "NF-100/1" : "NF-100/2"), std::string::npos) << "only that title";
        const std::string png = pasta + "pagina" + std::to_string(c.indice);
        quelvar::testing::Run("pdftoppm -r 300 -png -singlefile " + pdf + " " + png);
        const std::string simbolos = quelvar::testing::Run("zbarimg --quiet --raw -Sdisable -Si25.enable -Sqrcode.enable " + png + ".png");
        EXPECT_NE(simbolos.find(barras), std::string::npos) << simbolos;
        ASSERT_EQ(barras.size(), 44u);
        if (!t.QrCode().emv.empty()) EXPECT_NE(simbolos.find(t.QrCode().emv), std::string::npos) << simbolos;
        else EXPECT_EQ(simbolos.find("pix"), std::string::npos) << simbolos;
    }
    EXPECT_EQ(fc.NomeArquivo(), pasta + "lote.pdf");
}

TEST_F(FCFRTest, TablesCarryTheSelectedTitles) {
    fc.IndiceImprimirIndividual = 1;
    report::TReportJob job = fc.PreparedReport();
    ASSERT_EQ(job.Tables.size(), 3u);
    const report::TReportTable& titulo = job.Tables[2];
    ASSERT_EQ(titulo.Rows.size(), 1u);
    EXPECT_EQ(titulo.Rows[0][titulo.FieldIndex("NumeroDocumento")].AsString(), "NF-100/2");
    EXPECT_EQ(titulo.Rows[0][titulo.FieldIndex("TipoDoc")].AsString(), "CNPJ: ");
    const report::TReportTable& cedente = job.Tables[1];
    EXPECT_EQ(cedente.Rows[0][cedente.FieldIndex("CodigoCedente")].AsString(),
              boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos().Objects(0)));
    const report::TReportTable& banco = job.Tables[0];
    EXPECT_EQ(banco.Rows[0][banco.FieldIndex("Numero")].AsString(), "237");
    EXPECT_EQ(banco.Rows[0][banco.FieldIndex("Digito")].AsString(), "X");
    EXPECT_FALSE(job.Visible.at("ImgEmvQrcode"));  // that title has no PIX payload
    EXPECT_EQ(job.Pdf.Title, "Boleto");
}

TEST_F(FCFRTest, TemplateAndOutputFaults) {
    struct {
        const char* nome;
        std::function<void(TREVuBoletoFCFR&)> mudar;
        const char* mensagem;
    } casos[] = {
        {"blank", [](TREVuBoletoFCFR& f) { f.FastReportFile = "   "; }, "não assinalado."},
        {"missing file", [](TREVuBoletoFCFR& f) { f.FastReportFile = "/nao/existe/Boleto.qrt"; },
         "Caminho do arquivo de impressão do boleto \"/nao/existe/Boleto.qrt\" inválido."},
        {"owner password equal to the user's",
         [](TREVuBoletoFCFR& f) {
             f.PdfSenha = "1234";
             f.PdfSenhaProprietario = "1234";
         },
         "PdfSenhaProprietario"},
        {"html", [](TREVuBoletoFCFR& f) { f.Filtro = TREVuBoletoFCFiltro::fiHTML; }, "HTML"},
    };
    const std::string pdf = Saida("FCFRTest.TemplateAndOutputFaults") + "nunca.pdf";
    for (const auto& c : casos) {
        DeleteFile(pdf);
        TREVuBoletoFCFR f{service};
        f.SetREVuBoleto(&boleto);
        f.FastReportFile = fc.FastReportFile;
        f.SetNomeArquivo(pdf);
        c.mudar(f);
        try {
            if (f.Filtro == TREVuBoletoFCFiltro::fiHTML) f.Imprimir();
            else f.GerarPDF();
            ADD_FAILURE() << c.nome;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.mensagem), std::string::npos) << c.nome << ": " << e.Message();
        }
        EXPECT_FALSE(FileExists(pdf)) << c.nome;
    }
    fc.SetREVuBoleto(&boleto);
    // The template text itself is taken as it stands; a stream receives the PDF bytes.
    fc.FastReportFile = R"(<report name="B"><page size="A4"/><masterData dataset="Titulo" height="10">
      <text width="100" height="6">[Titulo."NumeroDocumento"]</text></masterData></report>)";
    EXPECT_FALSE(fc.CarregaFastReportFile());
    std::ostringstream s;
    GerarPDF(boleto, 0, &s);
    EXPECT_EQ(s.str().rfind("%PDF", 0), 0u);
}

TEST_F(FCFRTest, PasswordProtectedPdfOpensOnlyWithAPasswordAndStillScans) {
    // Every component starts with its own random owner password.
    TREVuBoletoFCFR outro{service};
    EXPECT_EQ(fc.PdfSenhaProprietario.size(), 32u);
    EXPECT_NE(fc.PdfSenhaProprietario, outro.PdfSenhaProprietario);

    const std::string pasta = Saida("FCFRTest.PasswordProtected");
    fc.SetNomeArquivo(pasta + "protegido.pdf");
    fc.PdfSenha = "12345";
    const std::string pdf = GerarPDF(boleto, 0);
    ASSERT_TRUE(FileExists(pdf)) << pdf;
    const std::string dono = fc.PdfSenhaProprietario;
    const struct {
        std::string opcoes;
        bool abre;
    } casos[] = {{"", false}, {"-upw 00000", false}, {"-opw 12345", false}, {"-upw 12345", true}, {"-opw " + dono, true}};
    for (const auto& c : casos) {
        const std::string info = quelvar::testing::Run("pdfinfo " + c.opcoes + " " + pdf + " 2>&1");
        EXPECT_EQ(info.find("Pages:") != std::string::npos, c.abre) << c.opcoes << "\n" << info;
        if (c.abre) {
            EXPECT_NE(info.find("print:yes copy:no change:no addNotes:no algorithm:AES-256"), std::string::npos) << info;
        }
    }
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);
    quelvar::testing::Run("pdftoppm -r 300 -png -singlefile -upw 12345 " + pdf + " " + pasta + "pagina");
    const std::string simbolos = quelvar::testing::Run("zbarimg --quiet --raw -Sdisable -Si25.enable -Sqrcode.enable " + pasta + "pagina.png");
    EXPECT_NE(simbolos.find(barras), std::string::npos) << simbolos;
    EXPECT_NE(simbolos.find(t.QrCode().emv), std::string::npos) << simbolos;

    // The stream form is protected the same way; without PdfSenha nothing is.
    std::ostringstream s;
    GerarPDF(boleto, 0, &s);
    EXPECT_NE(s.str().find("/Encrypt"), std::string::npos);
    fc.PdfSenha.clear();
    std::ostringstream aberto;
    GerarPDF(boleto, 0, &aberto);
    EXPECT_EQ(aberto.str().find("/Encrypt"), std::string::npos);
}

TEST_F(FCFRTest, EmailDeliversThePdfToTheSink) {
    quelvar::testing::TTestSmtpSink sink;
    TREVuMail mail;
    mail.Smtp.Host = "127.0.0.1";
    mail.Smtp.Port = sink.Port();
    mail.Smtp.Security = net::TSmtpSecurity::None;
    mail.From = "cobranca@padaria.com.br";
    mail.IsHTML = true;
    fc.SetNomeArquivo(Saida("FCFRTest.Email") + "boleto.pdf");
    TStringList msg;
    msg.SetText("<p>Segue o <b>boleto</b> de março.</p>");
    TStringList cc;
    cc.Add("gerente@padaria.com.br");
    EnviarEmail(boleto.ListadeBoletos().Objects(0), &mail, "ana@cliente.com; bia@cliente.com", "Boleto NF-100/1", &msg,
                true, &cc);
    const auto mensagens = sink.Messages();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].Recipients,
              (std::vector<std::string>{"ana@cliente.com", "bia@cliente.com", "gerente@padaria.com.br"}));
    const std::string& d = mensagens[0].Data;
    EXPECT_NE(d.find("Boleto NF-100/1"), std::string::npos);
    EXPECT_NE(d.find("boleto_1001.pdf"), std::string::npos);
    EXPECT_NE(d.find("application/pdf"), std::string::npos);
    EXPECT_EQ(fc.IndiceImprimirIndividual, -1);
    EXPECT_TRUE(FileExists(Saida("FCFRTest.Email") + "boleto_1001.pdf"));
}

} // namespace
