// The test provider: a fixture service written as a national DPS 1.00 that xmllint accepts against
// the published schema (kept in the test's output folder), read back through the provider with its
// items, and the provider's refusals of an empty text or one that is not XML.
#include "fiscal/nfse/testing/NFSeProvedorTeste.h"

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nfse_provedor_teste {

using namespace nfse;
using namespace nfse_teste;

namespace {

const std::string kSchema = std::string(QUELVAR_SHARED_DIR) + "/schemas/nfse_v1_0/DPS_v1.00.xsd";

// A hairdresser's service in Porto Alegre with two items.
void PreencherServico(TNFSe& n)
{
    n.IdentificacaoRps.Numero = "15";
    n.IdentificacaoRps.Serie = "900";
    n.DataEmissao = EncodeDateTime(2026, 6, 10, 14, 30, 0, 0);
    n.Competencia = EncodeDate(2026, 6, 10);
    n.verAplic = "Quelvar 1.0";
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
    n.Servico.ItemListaServico = "060101";
    for (int i = 0; i < 2; ++i) {
        TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
        it.Descricao = i == 0 ? "Corte \"degradê\" & escova" : "Barba";
        it.ItemListaServico = "06.01.01";
        it.Quantidade = i == 0 ? 2 : 1;
        it.ValorUnitario = Currency::Parse(i == 0 ? "50.5" : "30");
        it.ValorTotal = Currency::Parse(i == 0 ? "101" : "30");
        it.BaseCalculo = it.ValorTotal;
        it.Aliquota = 5;
    }
}

struct TAmbiente {
    TREVuNFSeX componente;
    TProvedorNFSeTeste provedor{componente};
    TAmbiente()
    {
        componente.ConfiguracoesNFSe().Geral.FormatoDiscriminacao = TFormatoDiscriminacao::fdJson;
        provedor.ConfigGeral().QuebradeLinha = "|";
        provedor.ConfigGeral().Ambiente = TREVuTipoAmbiente::taHomologacao;
    }
};

}  // namespace

TEST(NFSeProvedorTeste, DpsOfAFixtureServicePassesTheSchemaAndReadsBack)
{
    for (TFormatoDiscriminacao f : {TFormatoDiscriminacao::fdJson, TFormatoDiscriminacao::fdTabulado}) {
        const std::string nome = f == TFormatoDiscriminacao::fdJson ? "json" : "tabulado";
        SCOPED_TRACE(nome);
        TAmbiente a;
        a.componente.ConfiguracoesNFSe().Geral.FormatoDiscriminacao = f;
        TNFSe nfse;
        PreencherServico(nfse);
        auto w = a.provedor.CriarEscritor(nfse);
        w->CodMunEmit = 4314902;
        ASSERT_TRUE(w->GerarXml());
        EXPECT_EQ(w->ListaDeAlertas.Count(), 0) << w->ListaDeAlertas.Text();
        EXPECT_EQ(nfse.InfID.ID, "DPS431490221122233300018100900000000000000015");
        EXPECT_EQ(nfse.Servico.Valores.ValorServicos, Currency::Parse("131"));
        EXPECT_EQ(w->Document().Root().FindPath("infDPS/dhEmi").Text(), "2026-06-10T14:30:00-03:00");
        const std::string xml = w->Document().Xml();

        const std::filesystem::path pasta =
            std::filesystem::path(QUELVAR_TEST_OUTPUT) / "NFSeProvedorTeste.DpsOfAFixtureServicePassesTheSchemaAndReadsBack";
        std::filesystem::create_directories(pasta);
        const std::string arquivo = (pasta / ("dps-" + nome + ".xml")).string();
        WriteFileBytes(arquivo, xml);
        int status = -1;
        const std::string saida = quelvar::testing::Run("xmllint --nonet --noout --schema " + quelvar::testing::Quote(kSchema) +
                                                            " " + quelvar::testing::Quote(arquivo) + " 2>&1",
                                                        &status);
        EXPECT_EQ(status, 0) << saida << xml;

        TNFSe lida;
        TtpXML tipo = TtpXML::txmlNFSe;
        std::string tratado;
        ASSERT_TRUE(a.provedor.LerXML(xml, lida, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlRPS);
        EXPECT_EQ(lida.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
        EXPECT_EQ(lida.Servico.Valores.ValorServicos, Currency::Parse("131"));
        EXPECT_EQ(lida.Tomador.RazaoSocial, "Tomador Não Identificado");
        ASSERT_EQ(lida.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(lida.Servico.ItemServico[0].Descricao,
                  "Corte \"degradê\" & escova");
        EXPECT_EQ(lida.Servico.ItemServico[0].ValorISS, Currency::Parse("5.05"));
        EXPECT_EQ(lida.Servico.ItemServico[1].ValorTotal, Currency::Parse("30"));
    }
}

TEST(NFSeProvedorTeste, ProviderWritesThroughItsWriterAndRefusesEmptyTexts)
{
    TAmbiente a;
    TNFSe nfse;
    PreencherServico(nfse);
    nfse.Prestador.IdentificacaoPrestador.CpfCnpj.clear();
    std::string xml, alertas;
    ASSERT_TRUE(a.provedor.GerarXml(nfse, xml, alertas));
    EXPECT_NE(xml.find("<tpAmb>2</tpAmb>"), std::string::npos) << xml;
    EXPECT_NE(alertas.find("ID:#1/CNPJ() - Nenhum valor informado."), std::string::npos) << alertas;

    struct Caso {
        const char* texto;
        const char* mensagem;
    } casos[] = {{"", "Arquivo xml não carregado."}};
    for (const Caso& c : casos) {
        TNFSe lida;
        TtpXML tipo;
        std::string tratado;
        try {
            a.provedor.LerXML(c.texto, lida, tipo, tratado);
            ADD_FAILURE() << "deveria falhar";
        } catch (const EREVuNFSeException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    TNFSe lida;
    TtpXML tipo;
    std::string tratado;
    EXPECT_ANY_THROW(a.provedor.LerXML("sem xml", lida, tipo, tratado));
}

}  // namespace nfse_provedor_teste
