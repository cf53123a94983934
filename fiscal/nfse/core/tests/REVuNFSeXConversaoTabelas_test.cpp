// The country, country-code and currency tables: a fixture of a few rows for the lookups and their
// first-match rule, and the shared central bank table as the program reads it.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace nfse;

namespace {

const std::string kPastaBACEN = std::string(QUELVAR_SHARED_DIR) + "/data/bacen";

class NFSeTabelas : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pasta = std::string(QUELVAR_TEST_OUTPUT) + "/fiscal_nfse/" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_pasta);
        std::filesystem::create_directories(m_pasta);
    }
    void Arquivo(const std::string& nome, std::string_view texto) { WriteFileBytes(m_pasta + "/" + nome, texto); }
    // The three tables: Brazil twice (the first row counts), the Uruguayan peso with two ISO codes,
    // a name with accents, a row whose code is no number, columns in another order.
    void Fixture()
    {
        Arquivo(kArquivoPaises, "codigo_bacen;iso_alpha2;iso_alpha3;nome\r\n"
                                "0639;AR;ARG;Argentina\r\n"
                                "1058;BR;BRA;Brasil\r\n"
                                "0200;CW;CUW;Curaçao\r\n"
                                "1058;XX;XXX;Outro Brasil\r\n"
                                "x;ZZ;ZZZ;Sem código\r\n");
        Arquivo(kArquivoCodigosPaises, "codigo_bacen;iso_numerico;iso_alpha2\n"
                                       "1058;76;BR\n"
                                       "0639;32;AR\n"
                                       "8451;858;UY\n");
        Arquivo(kArquivoMoedas, "codigo_bacen;simbolo;pais_bacen;iso_numerico;iso_alpha;pais_iso\n"
                                "790;REAL;BRASIL;986;BRL;BRAZIL\n"
                                "745;PESO/URUG;URUGUAI;940;UYI;URUGUAY\n"
                                "745;PESO/URUG;URUGUAI;858;UYU;URUGUAY\n");
    }

    std::string m_pasta;
};

TEST_F(NFSeTabelas, LookupsTakeTheFirstMatchingRowAndAnswerZeroOrEmptyOtherwise)
{
    Fixture();
    const TTabelasReferencia t = LerTabelasReferencia(m_pasta);
    EXPECT_EQ(t.Paises.size(), 4u);  // the row without a code is left out
    const struct {
        const char* Caso;
        std::string Obtido;
        std::string Esperado;
    } cases[] = {
        {"sigla 1058", CodigoPaisToSiglaPais(t, 1058), "BR"},
        {"nome 1058", CodigoPaisToNomePais(t, 1058), "BRASIL"},
        {"nome 200", CodigoPaisToNomePais(t, 200), "CURACAO"},
        {"sigla 9999", CodigoPaisToSiglaPais(t, 9999), ""},
        {"nome 0", CodigoPaisToNomePais(t, 0), ""},
        {"BR", std::to_string(SiglaPaisToCodigoPais(t, "BR")), "1058"},
        {"br", std::to_string(SiglaPaisToCodigoPais(t, "br")), "0"},
        {"ISO of 639", std::to_string(CodigoPaisToCodigoISO(t, 639)), "32"},
        {"ISO of 200", std::to_string(CodigoPaisToCodigoISO(t, 200)), "0"},
        {"BACEN of ISO 858", std::to_string(CodigoISOToCodigoPais(t, 858)), "8451"},
        {"BACEN of ISO 1", std::to_string(CodigoISOToCodigoPais(t, 1)), "0"},
        {"currency 745", std::to_string(CodigoMoedaToCodigoISO(t, 745)), "940"},
        {"currency 790", std::to_string(CodigoMoedaToCodigoISO(t, 790)), "986"},
        {"currency 999", std::to_string(CodigoMoedaToCodigoISO(t, 999)), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Obtido, c.Esperado) << c.Caso;
}

TEST_F(NFSeTabelas, MissingOrUnreadableTablesAnswerNothing)
{
    // No file at all; then a country table without its name column.
    TTabelasReferencia t = LerTabelasReferencia(m_pasta);
    EXPECT_EQ(CodigoPaisToSiglaPais(t, 1058), "");
    EXPECT_EQ(SiglaPaisToCodigoPais(t, "BR"), 0);
    EXPECT_EQ(CodigoMoedaToCodigoISO(t, 745), 0);
    Arquivo(kArquivoPaises, "codigo_bacen;iso_alpha2\n1058;BR\n");
    t = LerTabelasReferencia(m_pasta);
    EXPECT_TRUE(t.Paises.empty());
    EXPECT_EQ(NomePaisDaTabela(m_pasta + "/nenhuma")("1058"), "");
}

TEST(NFSeTabelasCompartilhadas, TheCentralBankTableNamesBrazilAndEveryCountryInTheDocumentsForm)
{
    const TTabelasReferencia t = LerTabelasReferencia(kPastaBACEN);
    ASSERT_EQ(t.Paises.size(), 227u);
    EXPECT_EQ(CodigoPaisToSiglaPais(t, 1058), "BR");
    EXPECT_EQ(CodigoPaisToNomePais(t, 1058), "BRASIL");
    EXPECT_EQ(CodigoPaisToNomePais(t, 639), "ARGENTINA");
    // Capitals without accents, as xPais is written: nothing outside A-Z, blanks and punctuation.
    for (const TPaisBACEN& p : t.Paises) {
        EXPECT_FALSE(p.Nome.empty()) << p.Codigo;
        for (unsigned char c : p.Nome) EXPECT_TRUE(c < 0x80 && !(c >= 'a' && c <= 'z')) << p.Codigo << " " << p.Nome;
    }
}

TEST(NFSeTabelasCompartilhadas, ACountryIsNamedByItsFourDigitCode)
{
    const auto nome = NomePaisDaTabela(kPastaBACEN);
    const struct {
        const char* Codigo;
        const char* Esperado;
    } cases[] = {
        {"1058", "BRASIL"}, {"0639", "ARGENTINA"}, {"639", ""}, {" 1058", ""}, {"10580", ""}, {"9999", ""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(nome(c.Codigo), c.Esperado) << "'" << c.Codigo << "'";
}

TEST(NFSeTabelasCompartilhadas, TheSettingsNameTheFolderOrTheSharedDataIsRead)
{
    EXPECT_EQ(PastaTabelasReferencia(nullptr), kPastaBACEN);
    TMemIniFile ini("");
    EXPECT_EQ(PastaTabelasReferencia(&ini), kPastaBACEN);
    ini.WriteString("DADOS_PUBLICOS", "BACEN", "/dados/bacen");
    EXPECT_EQ(PastaTabelasReferencia(&ini), "/dados/bacen");
}

} // namespace
