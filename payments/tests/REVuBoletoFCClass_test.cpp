#include "payments/boleto/print/REVuBoletoFCClass.h"
#include "payments/boleto/print/REVuBoletoImpressao.h"
#include "payments/boleto/print/REVuMail.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

// A back end that renders nothing: it records what each print was asked for, and fails on request.
class TFCGravador : public TREVuBoletoFCClass {
public:
    struct TChamada {
        TREVuBoletoFCFiltro filtro;
        std::string nome;
        int indice;
        bool preview, setup;
        std::string printer;
    };
    std::vector<TChamada> chamadas;
    bool falhar = false;
    void Imprimir() override {
        TREVuBoletoFCClass::Imprimir();
        chamadas.push_back({Filtro, NomeArquivo(), IndiceImprimirIndividual, MostrarPreview, MostrarSetup, PrinterName});
        if (falhar) throw std::runtime_error("falha da impressora");
    }
    void Imprimir(std::ostream* s) override {
        TREVuBoletoFCClass::Imprimir(s);
        chamadas.push_back({Filtro, "<stream>", IndiceImprimirIndividual, MostrarPreview, MostrarSetup, PrinterName});
        *s << "PDF";
    }
};

class TBancoTeste : public TREVuBancoClass {
public:
    explicit TBancoTeste(TREVuBanco& owner) : TREVuBancoClass(owner) {
        m_numero = 1;
        m_digito = 9;
        m_nome = "Banco de Teste";
    }
};

class FCClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_antes = RegistrarBancoClass({TREVuTipoCobranca::cobBancoDoBrasil}, [](TREVuBanco& o) {
            return std::unique_ptr<TREVuBancoClass>(std::make_unique<TBancoTeste>(o));
        });
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoDoBrasil);
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("98765");
        c.ContaDigito = "4";
        for (const char* doc : {"NF-100/1", "NF-100/2", "NF-123/1"}) boleto.CriarTituloNaLista().NumeroDocumento = doc;
        fc.SetREVuBoleto(&boleto);
    }
    void TearDown() override {
        fc.SetREVuBoleto(nullptr);
        RegistrarBancoClass({TREVuTipoCobranca::cobBancoDoBrasil}, m_antes);
    }
    TREVuBoleto boleto;
    TFCGravador fc;
    TREVuBancoClassFactory m_antes;
};

TEST_F(FCClassTest, GerarPDFNamesTheFileAndKeepsTheOutputName) {
    const std::string exe = IncludeTrailingPathDelimiter(ExecutableDir());
    struct {
        const char* nome;
        int indice;
        bool individual;
        std::string gerado, depois;
    } casos[] = {
        {"", -1, true, exe + "boleto.pdf", exe + "boleto.pdf"},
        {"/tmp/lote.txt", -1, true, "/tmp/lote.pdf", "/tmp/lote.pdf"},
        {"/tmp/lote.pdf", 2, true, "/tmp/lote_1231.pdf", "/tmp/lote.pdf"},
        {"C:\\tmp\\lote.pdf", 2, true, "C:\\tmp\\lote_1231.pdf", "C:\\tmp\\lote.pdf"},
        {"/tmp/lote.pdf", 2, false, "/tmp/lote.pdf", "/tmp/lote.pdf"},
        {"  /tmp/sem extensao  ", 0, true, "/tmp/sem extensao_1001.pdf", "/tmp/sem extensao"},
    };
    for (const auto& c : casos) {
        fc.chamadas.clear();
        fc.SetNomeArquivo(c.nome);
        fc.CalcularNomeArquivoPDFIndividual = c.individual;
        fc.IndiceImprimirIndividual = -1;
        const std::string gerado = c.indice >= 0 ? fc.GerarPDF(c.indice) : fc.GerarPDF();
        EXPECT_EQ(gerado, c.gerado) << c.nome << " #" << c.indice;
        EXPECT_EQ(fc.NomeArquivo(), c.depois) << c.nome << " #" << c.indice;
        EXPECT_EQ(fc.IndiceImprimirIndividual, -1) << c.nome;
        ASSERT_EQ(fc.chamadas.size(), 1u) << c.nome;
        EXPECT_EQ(fc.chamadas[0].filtro, TREVuBoletoFCFiltro::fiPDF);
        EXPECT_EQ(fc.chamadas[0].nome, c.gerado);
        EXPECT_EQ(fc.chamadas[0].indice, c.indice);
        EXPECT_FALSE(fc.chamadas[0].preview || fc.chamadas[0].setup) << c.nome;
    }
}

TEST_F(FCClassTest, ExportsRestoreTheOutputSettingsAlsoOnFailure) {
    struct {
        const char* nome;
        std::function<void(TREVuBoletoFCClass&)> exportar;
        TREVuBoletoFCFiltro filtro;
        bool falhar;
    } casos[] = {
        {"pdf", [](TREVuBoletoFCClass& f) { f.GerarPDF(); }, TREVuBoletoFCFiltro::fiPDF, false},
        {"pdf failing", [](TREVuBoletoFCClass& f) { f.GerarPDF(1); }, TREVuBoletoFCFiltro::fiPDF, true},
        {"html", [](TREVuBoletoFCClass& f) { f.GerarHTML(); }, TREVuBoletoFCFiltro::fiHTML, false},
        {"jpg failing", [](TREVuBoletoFCClass& f) { f.GerarJPG(); }, TREVuBoletoFCFiltro::fiJPG, true},
        {"stream", [](TREVuBoletoFCClass& f) { std::ostringstream s; f.GerarPDF(1, &s); }, TREVuBoletoFCFiltro::fiPDF, false},
    };
    for (const auto& c : casos) {
        fc.chamadas.clear();
        fc.falhar = c.falhar;
        fc.Filtro = TREVuBoletoFCFiltro::fiNenhum;
        fc.MostrarPreview = fc.MostrarSetup = true;
        fc.PrinterName = "Balcão";
        fc.IndiceImprimirIndividual = -1;
        if (c.falhar) EXPECT_THROW(c.exportar(fc), std::runtime_error) << c.nome;
        else c.exportar(fc);
        ASSERT_EQ(fc.chamadas.size(), 1u) << c.nome;
        EXPECT_EQ(fc.chamadas[0].filtro, c.filtro) << c.nome;
        EXPECT_FALSE(fc.chamadas[0].preview || fc.chamadas[0].setup) << c.nome;
        EXPECT_EQ(fc.Filtro, TREVuBoletoFCFiltro::fiNenhum) << c.nome;
        EXPECT_TRUE(fc.MostrarPreview && fc.MostrarSetup) << c.nome;
        EXPECT_EQ(fc.PrinterName, "Balcão") << c.nome;
        EXPECT_EQ(fc.IndiceImprimirIndividual, -1) << c.nome;
    }
    fc.SetNomeArquivo("/tmp/x/lote.pdf");
    fc.GerarHTML();
    EXPECT_EQ(fc.NomeArquivo(), "/tmp/x/lote.html");  // the export keeps its extension
}

TEST_F(FCClassTest, ChecksComeBeforeAnyRendering) {
    struct {
        const char* nome;
        std::function<void(TREVuBoleto&, TFCGravador&)> chamar;
        const char* mensagem;
    } casos[] = {
        {"unlinked", [](TREVuBoleto&, TFCGravador& f) { f.SetREVuBoleto(nullptr); f.GerarPDF(); },
         "Componente não está associado a REVuBoleto"},
        {"empty list", [](TREVuBoleto& b, TFCGravador& f) { while (b.ListadeBoletos().Count()) b.ListadeBoletos().Delete(0); f.GerarPDF(); },
         "Lista de Boletos está vazia"},
        {"null stream", [](TREVuBoleto&, TFCGravador& f) { f.GerarPDF(nullptr); }, "Stream não pode ser nulo"},
        {"component without print", [](TREVuBoleto& b, TFCGravador& f) { f.SetREVuBoleto(nullptr); Imprimir(b); },
         "Nenhum componente \"REVuBoletoFC\" associado"},
        {"bank not chosen", [](TREVuBoleto& b, TFCGravador&) { b.Banco().SetTipoCobranca(TREVuTipoCobranca::cobNenhum); Imprimir(b); },
         "Banco não definido, impossivel listar boleto"},
        {"mandatory data", [](TREVuBoleto& b, TFCGravador&) { b.Cedente().Nome.clear(); GerarPDF(b); }, "Nome"},
        {"no mail sender", [](TREVuBoleto& b, TFCGravador&) { EnviarEmail(b, nullptr, "a@b", "s", nullptr, true); },
         "Componente REVuMail não associado"},
        {"title without mail sender", [](TREVuBoleto& b, TFCGravador&) { EnviarEmail(b.ListadeBoletos().Objects(0), nullptr, "a@b", "s", nullptr, true); },
         "Nenhum componente \"REVuMail\" associado"},
    };
    for (const auto& c : casos) {
        TREVuBoleto b;
        b.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoDoBrasil);
        b.Cedente().Nome = "Loja";
        b.Cedente().SetAgencia("1");
        b.Cedente().AgenciaDigito = "1";
        b.Cedente().SetConta("2");
        b.Cedente().ContaDigito = "2";
        b.CriarTituloNaLista();
        TFCGravador f;
        f.SetREVuBoleto(&b);
        try {
            c.chamar(b, f);
            ADD_FAILURE() << c.nome << ": no failure";
        } catch (const EREVuBoleto& e) {
            EXPECT_NE(e.Message().find(c.mensagem), std::string::npos) << c.nome << ": " << e.Message();
        }
        EXPECT_TRUE(f.chamadas.empty()) << c.nome;
    }
}

TEST_F(FCClassTest, ComponentAndTitleChooseTheTitlesRendered) {
    Imprimir(boleto, 1);
    Imprimir(boleto.ListadeBoletos().Objects(2));
    std::ostringstream s;
    Imprimir(boleto.ListadeBoletos().Objects(0), &s);
    fc.falhar = true;
    EXPECT_THROW(Imprimir(boleto, 2), std::runtime_error);
    ASSERT_EQ(fc.chamadas.size(), 4u);
    EXPECT_EQ(fc.chamadas[0].indice, 1);
    EXPECT_EQ(fc.chamadas[1].indice, 2);
    EXPECT_EQ(fc.chamadas[2].nome, "<stream>");
    EXPECT_EQ(fc.chamadas[2].indice, 0);
    EXPECT_EQ(s.str(), "PDF");
    EXPECT_EQ(fc.IndiceImprimirIndividual, -1);  // restored after the failed print too

    // A title of another component is not in the list: all titles are rendered.
    TREVuBoleto outro;
    fc.falhar = false;
    fc.SetNomeArquivo("/tmp/todos.pdf");
    EXPECT_EQ(GerarPDF(boleto, -1), "/tmp/todos.pdf");
    EXPECT_EQ(fc.chamadas.back().indice, -1);
}

TEST_F(FCClassTest, SettingsAndLogo) {
    fc.SetNumCopias(-3);
    EXPECT_EQ(fc.NumCopias(), 0);
    EXPECT_EQ(fc.DirLogo(), IncludeTrailingPathDelimiter(ExecutableDir()) + "Logos");
    const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / "FCClassTest.SettingsAndLogo";
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    fc.SetDirLogo("  " + pasta.string() + "//\\ ");
    EXPECT_EQ(fc.DirLogo(), pasta.string());
    EXPECT_EQ(fc.ArquivoLogo(), (pasta / "001.bmp").string());
    std::string logo = "antes";
    fc.CarregaLogo(logo, 1);
    EXPECT_EQ(logo, "antes");  // no file: the picture stays
    WriteFileBytes((pasta / "001.png").string(), "PNG!");
    EXPECT_EQ(fc.ArquivoLogo(), (pasta / "001.png").string());
    fc.CarregaLogo(logo, 1);
    EXPECT_EQ(logo, "PNG!");
    fc.OnObterLogo = [](std::string& p, int n) { p = "evento " + std::to_string(n); };
    fc.CarregaLogo(logo, 1);
    EXPECT_EQ(logo, "evento 1");
}

TEST(REVuBoletoEnderecos, SplitsTheRecipientList) {
    struct {
        const char* para;
        std::vector<std::string> esperado;
    } casos[] = {
        {"a@x.com", {"a@x.com"}},
        {"a@x.com; b@y.com", {"a@x.com", "b@y.com"}},
        {"a@x.com, b@y.com", {"a@x.com", "b@y.com"}},
        {"a@x.com;", {"a@x.com", ""}},
        {"\"Ana, Silva <a@x.com>\";\t\r\nb@y.com", {"Ana, Silva <a@x.com>", "b@y.com"}},
        {"a@x.com, b@y.com; c@z.com", {"a@x.com, b@y.com", "c@z.com"}},
    };
    for (const auto& c : casos) EXPECT_EQ(SepararEnderecos(c.para), c.esperado) << c.para;
}

TEST_F(FCClassTest, TitleEmailLeavesTheIndexAtMinusOne) {
    TREVuMail mail;  // no server: sending fails after the message was built
    mail.Smtp.Host = "127.0.0.1";
    mail.Smtp.Port = 1;
    mail.Smtp.Security = net::TSmtpSecurity::None;
    mail.Smtp.TimeoutMs = 2000;
    fc.SetNomeArquivo("/tmp/fcclass/lote.pdf");
    fc.IndiceImprimirIndividual = 0;
    EXPECT_ANY_THROW(EnviarEmail(boleto.ListadeBoletos().Objects(2), &mail, "a@x.com;b@y.com;", "Boleto", nullptr, true));
    EXPECT_EQ(fc.IndiceImprimirIndividual, -1);
    EXPECT_EQ(mail.To(), (std::vector<std::string>{"a@x.com", "b@y.com", ""}));
    ASSERT_EQ(mail.Attachments().size(), 1u);
    EXPECT_EQ(mail.Attachments()[0], "/tmp/fcclass/lote_1231.pdf");  // that title's own file
}

} // namespace
