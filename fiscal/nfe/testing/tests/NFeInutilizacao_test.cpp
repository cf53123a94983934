// Voiding a range of numbers at the fake authority through the component.
#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using nfe_servicos_teste::ErrosSchema;
using nfe_servicos_teste::TComponenteNaSefaz;

constexpr const char* kJustificativa = "Numeracao pulada por falha do sistema";

TEST(NFeInutilizacao, AVoidedRangeIsSavedAsProcInutNFe)
{
    TComponenteNaSefaz c("NFeInutilizacao_voided");
    c.nfe.Configuracoes.Arquivos.Salvar = true;
    ASSERT_TRUE(c.nfe.Inutilizar(quelvar::testing::TTestPki::kCompanyCnpj, kJustificativa, 2026, 1, 10, 20));
    const TNFeInutilizacao& s = c.ws.Inutilizacao;
    EXPECT_EQ(s.cStat, 102);
    EXPECT_EQ(s.ID.size(), 43u);
    EXPECT_EQ(s.ID.substr(0, 6), "ID3526");
    EXPECT_EQ(s.Protocolo.size(), 15u);
    ASSERT_TRUE(std::filesystem::exists(s.NomeArquivo)) << s.NomeArquivo;
    EXPECT_EQ(ExtractFileName(s.NomeArquivo), s.ID.substr(2) + "-procInutNFe.xml");
    const std::string salvo = ReadTextFile(s.NomeArquivo);
    EXPECT_EQ(salvo, s.XML_ProcInutNFe);
    EXPECT_EQ(ErrosSchema("nfe_v4_0/procInutNFe_v4.00.xsd", salvo), "");

    // The same range again: 563 builds the document but is no success.
    EXPECT_THROW(c.nfe.Inutilizar(quelvar::testing::TTestPki::kCompanyCnpj, kJustificativa, 2026, 1, 10, 20),
                 EREVuDFeException);
    EXPECT_EQ(c.ws.Inutilizacao.cStat, 563);
}

TEST(NFeInutilizacao, ARangeHoldingAnAuthorisedNumberIsRefusedAndNothingIsWritten)
{
    TComponenteNaSefaz c("NFeInutilizacao_used");
    c.nfe.Configuracoes.Arquivos.Salvar = true;
    c.Adicionar(55, 701);
    ASSERT_TRUE(c.nfe.Enviar(1, false, true, false));
    c.nfe.ConfiguracoesNFe().Geral.SetModeloDF(TdfeModeloDF::moNFe);
    try {
        c.nfe.Inutilizar(quelvar::testing::TTestPki::kCompanyCnpj, kJustificativa, 2026, 1, 700, 702);
        FAIL() << "a used number was voided";
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(std::string(e.what()), c.sefaz.Motivo(241));
    }
    EXPECT_EQ(c.ws.Inutilizacao.cStat, 241);
    EXPECT_TRUE(c.ws.Inutilizacao.XML_ProcInutNFe.empty());
    for (const auto& e : std::filesystem::recursive_directory_iterator(c.pasta))
        EXPECT_EQ(e.path().filename().string().find("-procInutNFe.xml"), std::string::npos) << e.path();
}

TEST(NFeInutilizacao, BadInputFailsBeforeAnyRequest)
{
    TComponenteNaSefaz c("NFeInutilizacao_bad");
    struct {
        const char* cnpj;
        const char* justificativa;
        int modelo;
        const char* mensagem;
    } const casos[] = {
        {"12.345.678/0001-00", kJustificativa, 55, "CNPJ: 12345678000100, inválido."},
        {quelvar::testing::TTestPki::kCompanyCnpj, "   ", 55,
         "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
        {quelvar::testing::TTestPki::kCompanyCnpj, "  abc  ", 55,
         "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"},
        {quelvar::testing::TTestPki::kCompanyCnpj, kJustificativa, 57, "Modelo Inválido: 57"},
    };
    for (const auto& caso : casos) {
        try {
            c.ws.Inutiliza(caso.cnpj, caso.justificativa, 2026, caso.modelo, 1, 10, 20);
            ADD_FAILURE() << caso.mensagem;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(caso.mensagem), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(c.sefaz.Recebidos().empty());
}

} // namespace
