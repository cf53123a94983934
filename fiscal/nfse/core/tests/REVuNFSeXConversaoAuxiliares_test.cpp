// The provider list, the element cut from raw XML, the long name of a note and the outside service
// list.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace nfse;

namespace {

TEST(NFSeProvedores, ANameFindsItsProviderInAnyCaseAndAnythingElseNoProvider)
{
    const struct {
        const char* Nome;
        TnfseProvedor Esperado;
    } cases[] = {
        {"Betha", TnfseProvedor::proBetha},
        {"betha", TnfseProvedor::proBetha},
        {"BETHA", TnfseProvedor::proBetha},
        {"Primax", TnfseProvedor::proPriMax},
        {"PadraoNacional", TnfseProvedor::proPadraoNacional},
        {"ISSe", TnfseProvedor::proISSe},
        {"eISS", TnfseProvedor::proeISS},
        {"XTRTecnologia", TnfseProvedor::proXTRTecnologia},
        {"", TnfseProvedor::proNenhum},
        {"Nenhum", TnfseProvedor::proNenhum},
        {"Desconhecido", TnfseProvedor::proNenhum},
        // The services table's reader trims; this reading does not.
        {" Betha", TnfseProvedor::proNenhum},
        {"proBetha", TnfseProvedor::proNenhum},
        // Only ASCII letters fold: the dotless i is no "I".
        {"Gıss", TnfseProvedor::proNenhum},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(StrToProvedor(c.Nome)), static_cast<int>(c.Esperado)) << "'" << c.Nome << "'";
}

// Every provider of the list is found by its name, written in capitals or in small letters: two
// names equal but for case would send one provider's municipalities to the other.
TEST(NFSeProvedores, EveryProviderIsFoundByItsOwnName)
{
#define NFSE_NOME_TESTE(nome) #nome,
    const char* nomes[] = {REVU_NFSE_PROVEDORES(NFSE_NOME_TESTE)};
#undef NFSE_NOME_TESTE
    ASSERT_EQ(std::size(nomes), 143u);
    for (std::size_t i = 0; i < std::size(nomes); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(StrToProvedor(UpperCase(nomes[i]))), i) << nomes[i];
        EXPECT_EQ(static_cast<std::size_t>(StrToProvedor(LowerCase(nomes[i]))), i) << nomes[i];
    }
}

TEST(NFSeExtrairTagXml, TheElementOrItsContentWithTheRetryUnderAPrefix)
{
    const std::string simples = R"(<a><Tag x="1">VAL</Tag></a>)";
    const std::string prefixado = R"(<ns2:Resposta><ns2:Tag>V</ns2:Tag></ns2:Resposta>)";
    // The tag a longer name begins with is not the tag, in the opening nor in the closing.
    const std::string substituida =
        R"(<Comp><NfseSubstituida>S</NfseSubstituida><Nfse versao="1">N</Nfse></Comp>)";
    const std::string soSubstituida = R"(<Comp><NfseSubstituida>S</NfseSubstituida></Comp>)";
    const struct {
        const char* Caso;
        std::string Xml;
        const char* Tag;
        bool ComTags;
        bool Prefixo;
        const char* Esperado;
    } cases[] = {
        {"content", simples, "Tag", false, false, "VAL"},
        {"element", simples, "Tag", true, false, R"(<Tag x="1">VAL</Tag>)"},
        {"outer element", simples, "a", true, false, simples.c_str()},
        {"missing", simples, "Outra", false, true, ""},
        {"letter case counts", simples, "tag", false, false, ""},
        {"empty content", "<a><Tag></Tag></a>", "Tag", false, true, ""},
        {"closing tag with a blank", "<Tag>V</Tag >", "Tag", false, false, "V"},
        {"prefix, retry allowed", prefixado, "Tag", false, true, "V"},
        {"prefix, retry allowed, with tags", prefixado, "Tag", true, true, "<ns2:Tag>V</ns2:Tag>"},
        {"prefix, no retry", prefixado, "Tag", false, false, ""},
        {"prefix, retry in other case", "<NS2:TAG>V</ns2:tag>", "TAG", false, true, "V"},
        {"longer name first, content", substituida, "Nfse", false, false, "N"},
        {"longer name first, element", substituida, "Nfse", true, false, R"(<Nfse versao="1">N</Nfse>)"},
        {"only a longer name", soSubstituida, "Nfse", true, true, ""},
        {"only a longer prefixed name", "<ns3:NfseSubstituida>S</ns3:NfseSubstituida>", "Nfse", false, true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtrairTagXml(c.Xml, c.Tag, c.ComTags, c.Prefixo), c.Esperado) << c.Caso;
}

TEST(NFSeNomeLongo, StateMonthCnpjModelAndNumberInTheirWidths)
{
    const TDateTime emissao = EncodeDate(2024, 3, 15);
    const std::string nome = GerarNomeLongoNFSe(35, emissao, "12345678000195", 123, 56);
    // Two, four, fourteen, two and fifteen digits: 37 in all.
    EXPECT_EQ(nome, "35" "2403" "12345678000195" "56" "000000000000123");
    EXPECT_EQ(nome.size(), 37u);
    // Small codes are filled; a number wider than fifteen digits keeps its first ones.
    EXPECT_EQ(GerarNomeLongoNFSe(5, EncodeDate(2009, 11, 1), "1", 1234567890123456789LL, 6),
              "05" "0911" "1" "06" "123456789012345");
}

class NFSeTabServicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pasta = std::string(QUELVAR_TEST_OUTPUT) + "/fiscal_nfse/" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_pasta);
        std::filesystem::create_directories(m_pasta);
        SetExecutableDir(m_pasta);
    }
    void TearDown() override { SetExecutableDir(""); }
    void Lista(std::string_view utf8) { WriteFileBytes(m_pasta + "/TabServicos.txt", Utf8ToWin1252(utf8)); }

    std::string m_pasta;
};

TEST_F(NFSeTabServicos, TheFirstLineWithTheCodeGivesTheRestOfIt)
{
    // Windows-1252 bytes: "Análise" is read with its accent whatever the machine's code page.
    Lista("01.01 Análise e desenvolvimento de sistemas\r\n"
          "07.02\r\n"
          "  07.02   Execução de obras de construção civil  \r\n"
          "Cód 14.01 Lubrificação, limpeza e revisão\r\n");
    const struct {
        const char* Codigo;
        const char* Esperado;
    } cases[] = {
        {"01.01", "Análise e desenvolvimento de sistemas"},
        // A line that holds only the code does not end the search.
        {"07.02", "Execução de obras de construção civil"},
        {"14.01", "Cód  Lubrificação, limpeza e revisão"},
        {"01.02", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ObterDescricaoServicoExt(c.Codigo), c.Esperado) << c.Codigo;
}

TEST_F(NFSeTabServicos, WithoutTheFileNoDescription)
{
    EXPECT_EQ(ObterDescricaoServicoExt("01.01"), "");
}

} // namespace
