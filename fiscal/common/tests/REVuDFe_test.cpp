#include "fiscal/common/dfe/REVuDFe.h"

#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestSmtpSink.h"

#include "fiscal/common/tests/DFeTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string PastaDFe() { return quelvar::testing::PastaDoTeste("REVuDFe"); }

std::string Ler(const std::string& path) { return quelvar::testing::LerArquivo(path); }

const std::vector<std::string> kParams = {
    "[NFe_SP_H]",
    "NfeStatusServico_3.10=https://sp/h/status310",
    "NfeStatusServico_4.00=https://sp/h/status400",
    "NfeAutorizacao_3.10=https://sp/h/autorizacao310",
    "NfeInutilizacao=https://sp/h/inutilizacao",
    "WSDL=NFe_WSDL",
    "SoapAction=NFe_Acao",
    "[NFe_AC_H]",
    "Usar=NFe_SVRS_H",
    "[NFe_SVRS_H]",
    "NfeStatusServico_4.00=https://svrs/h/status400",
    "WSDL=NFe_WSDL",
    "[NFe_WSDL]",
    "NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4",
    "NfeAutorizacao_3.10=http://www.portalfiscal.inf.br/nfe/wsdl/NfeAutorizacao",
    "[NFe_Acao]",
    "NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF",
    "[NFe_RR_H]",
    "Usar=NFe_AP_H",
    "[NFe_AP_H]",
    "Usar=NFe_RR_H",
    "[NFe_PA_H]",
    "Usar=NFe_XX_H",
    "[NFe_MA_H]",
    "Outra=1",
};

TEST(REVuDFe, ServiceLookupFollowsRedirectionAndFallsBackInVersion)
{
    TREVuDFe dfe;
    dfe.Configuracoes.WebServices.Params = kParams;
    struct { const char* uf; const char* servico; double pedida; const char* url; double versao; const char* ns; } cases[] = {
        {"SP", "NfeStatusServico", 4.00, "https://sp/h/status400", 4.00,
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"},
        {"SP", "nfestatusservico", 3.50, "https://sp/h/status310", 3.10, ""},
        {"SP", "NfeAutorizacao", 4.00, "https://sp/h/autorizacao310", 3.10,
         "http://www.portalfiscal.inf.br/nfe/wsdl/NfeAutorizacao"},
        {"SP", "NfeInutilizacao", 4.00, "https://sp/h/inutilizacao", 4.00, ""},
        {"AC", "NfeStatusServico", 4.00, "https://svrs/h/status400", 4.00,
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.servico);
        double versao = c.pedida;
        std::string url, ns, acao;
        dfe.LerServicoDeParams("NFe", c.uf, TREVuTipoAmbiente::taHomologacao, c.servico, versao, url, ns, acao);
        EXPECT_EQ(url, c.url);
        EXPECT_DOUBLE_EQ(versao, c.versao);
        EXPECT_EQ(ns, c.ns);
    }
    double v = 4.00;
    std::string url, ns, acao;
    dfe.LerServicoDeParams("NFe", "SP", TREVuTipoAmbiente::taHomologacao, "NfeStatusServico", v, url, ns, acao);
    EXPECT_EQ(acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");

    // Asked for 2.00, only the plain key counts: the version becomes 0.
    double antiga = 2.00;
    EXPECT_EQ(dfe.LerServicoChaveDeParams("NFe_SP_H", "NfeStatusServico", antiga), "");
    EXPECT_EQ(antiga, 0.0);
    EXPECT_EQ(dfe.LerURLDeParams("NFe", "AC", TREVuTipoAmbiente::taHomologacao, "NfeStatusServico", 4.0),
              "https://svrs/h/status400");
}

TEST(REVuDFe, ServiceLookupErrors)
{
    TREVuDFe dfe;
    dfe.Configuracoes.WebServices.Params = kParams;
    struct { const char* modelo; const char* uf; const char* msg; } cases[] = {
        {"", "SP", "ModeloDFe não pode ser vazio"},
        {"NFe", "", "UF não pode ser vazia"},
        {"NFe", "RR", "Redirecionamento circular detectado: Sessão \"NFe_RR_H\" no arquivo \"REVuServicos\""},
        {"NFe", "PA", "Sessão \"NFe_XX_H\", não encontrada no arquivo \"REVuServicos\""},
        {"NFe", "MA",
         "URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFe_MA_H\" no arquivo \"REVuServicos\""},
        {"NFe", "MG", "Sessão \"NFe_MG_H\", não encontrada no arquivo \"REVuServicos\""},
    };
    for (const auto& c : cases) {
        double v = 4.0;
        std::string url, ns, acao;
        try {
            dfe.LerServicoDeParams(c.modelo, c.uf, TREVuTipoAmbiente::taHomologacao, "NfeStatusServico", v, url, ns,
                                   acao);
            ADD_FAILURE() << c.uf;
        } catch (const EREVuDFeException& e) {
            EXPECT_EQ(e.Message(), c.msg) << c.uf;
        }
    }
}

TEST(REVuDFe, GravarWritesUtf8WithTheDeclaration)
{
    const std::string dir = PastaDFe();
    TREVuDFe dfe;
    dfe.Configuracoes.Arquivos.SetPathSalvar(dir + "/salvar");
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct { const char* nome; std::string conteudo; bool utf8; std::string esperado; const char* onde; } cases[] = {
        {"a.xml", "<a>ç</a>", true, decl + "<a>ç</a>", "/salvar/"},
        {"b.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><b>\xE7</b>", true, decl + "<b>ç</b>", "/salvar/"},
        {"c.xml", "<c>\xE7<-><-></c>", false, decl + "<c>ç</c>", "/salvar/"},
        {"d.xml", decl + "<d/>", true, decl + "<d/>", "/salvar/"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(dfe.Gravar(c.nome, c.conteudo, "", c.utf8)) << c.nome;
        EXPECT_EQ(Ler(dir + c.onde + c.nome), c.esperado) << c.nome;
    }
    EXPECT_TRUE(dfe.Gravar("e.xml", "<e/>", dir + "/outra"));
    EXPECT_TRUE(FileExists(dir + "/outra/e.xml"));
    EXPECT_TRUE(dfe.Gravar(dir + "/propria/f.xml", "<f/>", dir + "/outra"));
    EXPECT_TRUE(FileExists(dir + "/propria/f.xml"));

    EXPECT_THROW(dfe.Gravar("", "<x/>"), EREVuDFeException);
    std::vector<std::string> log;
    dfe.OnGerarLog = [&](const std::string& l, bool& tratado) {
        log.push_back(l);
        tratado = true;
    };
    EXPECT_FALSE(dfe.Gravar("", "<x/>"));
    // A folder that cannot be made: the cause follows the message.
    {
        std::ofstream(dir + "/arquivo") << "x";
    }
    EXPECT_FALSE(dfe.Gravar(dir + "/arquivo/g.xml", "<g/>"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "ERRO: Nome de arquivo não informado");
    EXPECT_EQ(log[1].rfind("ERRO: Erro ao salvar.\r\n", 0), 0u) << log[1];
}

TEST(REVuDFe, SchemaLookup)
{
    const std::string dir = PastaDFe();
    TREVuDFe dfe;
    dfe.Configuracoes.Arquivos.SetPathSchemas(dir);
    double v = 4.0;
    EXPECT_THROW(dfe.LocalizarArquivoSchema("consStatServ", v), EREVuDFeException);
    for (const char* f : {"consStatServ_v3.10.xsd", "consStatServ_v4.00.xsd", "procNFe_v4.00.xsd", "leiaute.txt"})
        std::ofstream(dir + "/" + f) << "<xs:schema/>";
    struct { const char* nome; double pedida; const char* arquivo; double versao; } cases[] = {
        {"consStatServ", 4.00, "consStatServ_v4.00.xsd", 4.00},
        {"consStatServ", 3.50, "consStatServ_v3.10.xsd", 3.10},
        {"consStatServ", 3.00, "", 0},
        {"procNFe", 4.00, "procNFe_v4.00.xsd", 4.00},
        {"nada", 4.00, "", 0},
    };
    TREVuDFe outro;
    outro.Configuracoes.Arquivos.SetPathSchemas(dir);
    for (const auto& c : cases) {
        double versao = c.pedida;
        const std::string achado = outro.LocalizarArquivoSchema(c.nome, versao);
        EXPECT_EQ(achado, *c.arquivo ? dir + "/" + c.arquivo : std::string()) << c.nome << " " << c.pedida;
        EXPECT_DOUBLE_EQ(versao, c.versao) << c.nome << " " << c.pedida;
    }
    struct { const char* arquivo; const char* versao; } versoes[] = {
        {"procNFe_v4.00.xsd", "4.00"}, {"procNFe_v1.10", "1.10"}, {"procNFe.xsd", ""},
    };
    for (const auto& c : versoes)
        EXPECT_EQ(TREVuDFe::ExtrairVersaoSchema(c.arquivo), c.versao) << c.arquivo;
    EXPECT_EQ(TREVuDFe::VersaoSchemaToStr(4), "4.00");
    EXPECT_EQ(TREVuDFe::VersaoSchemaToStr(0), "");
    EXPECT_DOUBLE_EQ(TREVuDFe::StrToVersaoSchema("3,10"), 3.10);
    EXPECT_DOUBLE_EQ(TREVuDFe::StrToVersaoSchema("x"), 0);
}

TEST(REVuDFe, GerarExceptionAndMail)
{
    TREVuDFe dfe;
    const EConvertError causa("causa");
    try {
        dfe.GerarException("Falhou", &causa);
        ADD_FAILURE();
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message(), "Falhou\r\ncausa");
    }
    try {
        dfe.GerarException("", &causa);
        ADD_FAILURE();
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message(), "causa");
    }
    try {
        dfe.EnviarEmail("a@b.com", "x", {"y"});
        ADD_FAILURE();
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message(), "Componente REVuMail não associado");
    }
}

// The mail link takes entries holding several addresses: each is trimmed and split at the first of
// ";", "," and "|" it holds, empty parts dropped.
TEST(REVuDFe, EachRecipientEntryIsSplitAtItsSeparator)
{
    quelvar::testing::TTestSmtpSink sink(quelvar::testing::TTestSmtpSink::TOptions{false, false, false, "", "", {}});
    TREVuDFeMail mail;
    mail.Smtp.Host = "127.0.0.1";
    mail.Smtp.Port = sink.Port();
    mail.Smtp.Security = net::TSmtpSecurity::None;
    mail.From = "nfe@empresa.com.br";
    TREVuDFe dfe;
    dfe.MAIL = &mail;
    dfe.EnviarEmail(" a@x.com.br; b@x.com.br ", "Assunto", {"Corpo"},
                    {"c@x.com.br,d@x.com.br", " e@x.com.br|f@x.com.br ", ";g@x.com.br;", "h@x.com.br;;j@x.com.br"});
    const auto mails = sink.Messages();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Recipients,
              (std::vector<std::string>{"a@x.com.br", "b@x.com.br", "c@x.com.br", "d@x.com.br", "e@x.com.br",
                                        "f@x.com.br", "g@x.com.br", "h@x.com.br", "j@x.com.br"}));
}

} // namespace
