// The taxpayer-register consult and the NFC-e security-code administration at the fake authority.
#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"

#include <gtest/gtest.h>

namespace {

using nfe_servicos_teste::TComponenteNaSefaz;

// The SOAP body element of the last request ("" when none came).
std::string ElementoDoCorpo(const TComponenteNaSefaz& c)
{
    const auto recebidos = c.sefaz.Recebidos();
    if (recebidos.empty()) return {};
    const xml::TXmlDocument doc = xml::TXmlDocument::Parse(recebidos.back().Body);
    const xml::TXmlNode corpo = doc.Root().FindChild("Body");
    return corpo && !corpo.Children().empty() ? corpo.Children().front().Name() : std::string();
}

TEST(NFeConsultaCadastro, OnlyOneIdentifierIsKept)
{
    TComponenteNaSefaz c("NFeConsultaCadastro_ids");
    TNFeConsultaCadastro& s = c.ws.ConsultaCadastro;
    s.SetIE("110042490114");
    s.SetCNPJ("12345678000195");
    EXPECT_EQ(s.IE(), "");
    EXPECT_EQ(s.CNPJ(), "12345678000195");
    s.SetCPF("");
    EXPECT_EQ(s.CNPJ(), "12345678000195") << "an empty value leaves the others";
    s.SetCPF("12345678909");
    EXPECT_EQ(s.CNPJ(), "");
    EXPECT_EQ(s.CPF(), "12345678909");
    s.SetIE("110042490114");
    EXPECT_EQ(s.CPF(), "");
}

TEST(NFeConsultaCadastro, AKnownCnpjGivesItsEntriesWithTheBodyElementOfItsState)
{
    TComponenteNaSefaz c("NFeConsultaCadastro_estados");
    for (const std::string& linha : c.sefaz.ParametrosServicos("MT")) c.nfe.Configuracoes.WebServices.Params.push_back(linha);
    c.sefaz.AdicionarContribuinte("MT", "11222333000181", "131234567", "COMERCIO DE MATO GROSSO LTDA");
    TNFeConsultaCadastro& s = c.ws.ConsultaCadastro;

    struct {
        const char* uf;
        const char* cnpj;
        const char* elemento;
        const char* nome;
    } const casos[] = {
        {"mt", "11222333000181", "consultaCadastro", "COMERCIO DE MATO GROSSO LTDA"},
        {"SP", quelvar::testing::TTestPki::kCompanyCnpj, "nfeDadosMsg", "EMPRESA TESTE LTDA"},
        {"mt", "11222333000181", "consultaCadastro", "COMERCIO DE MATO GROSSO LTDA"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.uf);
        s.Clear();
        s.UF = caso.uf;
        s.SetCNPJ(caso.cnpj);
        ASSERT_TRUE(s.Executar()) << s.Msg;
        EXPECT_EQ(s.cStat, 111);
        EXPECT_EQ(s.xMotivo, c.sefaz.Motivo(111));
        ASSERT_EQ(s.RetConsCad().InfCad.Count(), 1);
        EXPECT_EQ(s.RetConsCad().InfCad.Items(0).xNome, caso.nome);
        EXPECT_EQ(ElementoDoCorpo(c), caso.elemento);
        EXPECT_EQ(s.BodyElement, "nfeDadosMsg") << "put back after the call";
    }

    s.Clear();
    s.UF = "SP";
    s.SetCNPJ("11444777000161");
    EXPECT_FALSE(s.Executar());
    EXPECT_EQ(s.cStat, 259);
}

TEST(AdministrarCSCNFCe, CodesAreCreatedListedInReplyOrderAndRevoked)
{
    TComponenteNaSefaz c("AdministrarCSCNFCe");
    const std::string raiz = "12345678";
    ASSERT_TRUE(c.nfe.AdministrarCSC(raiz, TdfeIndOperacao::ioNovoCSC, 0, ""));
    ASSERT_TRUE(c.nfe.AdministrarCSC(raiz, TdfeIndOperacao::ioNovoCSC, 0, ""));
    EXPECT_EQ(c.ws.AdministrarCSCNFCe.retAdmCSCNFCe().cStat, 151);

    ASSERT_TRUE(c.nfe.AdministrarCSC(raiz, TdfeIndOperacao::ioConsultaCSC, 0, ""));
    const TRetAdmCSCNFCe& r = c.ws.AdministrarCSCNFCe.retAdmCSCNFCe();
    EXPECT_EQ(r.cStat, 150);
    EXPECT_EQ(r.indOP, TdfeIndOperacao::ioConsultaCSC);
    ASSERT_EQ(r.dadosCsc.Count(), 2);
    EXPECT_EQ(r.dadosCsc[0].idCsc, 1);
    EXPECT_EQ(r.dadosCsc[1].idCsc, 2);
    EXPECT_EQ(r.dadosCsc[0].codigoCsc.size(), 32u);
    EXPECT_EQ(c.sefaz.Recebidos().back().Body.find("<dadosCsc>"), std::string::npos);

    const std::string codigo = r.dadosCsc[0].codigoCsc;
    ASSERT_TRUE(c.nfe.AdministrarCSC(raiz, TdfeIndOperacao::ioRevogaCSC, 1, codigo));
    EXPECT_EQ(c.ws.AdministrarCSCNFCe.retAdmCSCNFCe().cStat, 152);
    EXPECT_NE(c.sefaz.Recebidos().back().Body.find("<dadosCsc><idCsc>000001</idCsc><codigoCsc>" + codigo),
              std::string::npos);
    EXPECT_NE(c.sefaz.Recebidos().back().Body.find("nfeCabecMsg"), std::string::npos) << "the header is always sent";

    // Revoked twice: the authority refuses and the component raises its reason.
    EXPECT_THROW(c.nfe.AdministrarCSC(raiz, TdfeIndOperacao::ioRevogaCSC, 1, codigo), EREVuDFeException);
}

} // namespace
