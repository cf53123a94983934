// Cheque models per bank: the built-in rows, files in the Bematech format, and bad files.

#include "devices/posprinter/REVuCHQModelos.h"

#include "devices/tests/DeviceTestSupport.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

namespace chq_modelos_teste {

namespace {

std::string Escrever(const std::string& nome, const std::string& texto)
{
    const std::string arquivo = devtest::TestDir() + "/" + nome;
    WriteFileBytes(arquivo, texto);
    return arquivo;
}

// The 13 numbers of a model in the file's order.
std::vector<int> Valores(const TREVuCHQModelo& m)
{
    return {m.ColunaValor,     m.ColunaExtenso1, m.ColunaExtenso2, m.ColunaFavorecido, m.ColunaLocal,
            m.ColunaDia,       m.ColunaMes,      m.ColunaAno,      m.LinhaValor,       m.LinhaExtenso1,
            m.LinhaExtenso2,   m.LinhaFavorecido, m.LinhaLocal};
}

const std::vector<int> k001 = {51, 10, 1, 6, 18, 50, 54, 71, 2, 5, 8, 10, 12};
const std::vector<int> k000 = {51, 4, 1, 5, 6, 60, 65, 81, 1, 6, 8, 11, 14};

// Points the program's folder at an empty folder of the test (no "BemaFi32.ini" there unless
// the test writes one), and back afterwards.
class TPastaPrograma {
public:
    TPastaPrograma() : m_anterior(ExecutableDir()), m_pasta(devtest::TestDir()) { SetExecutableDir(m_pasta); }
    ~TPastaPrograma() { SetExecutableDir(m_anterior); }
    const std::string& Pasta() const { return m_pasta; }

private:
    std::string m_anterior;
    std::string m_pasta;
};

} // namespace

TEST(CHQModelos, WithoutAFileTheBuiltInRowsServe)
{
    TPastaPrograma pasta;
    TREVuCHQModelos modelos;
    struct TCase {
        const char* banco;
        const char* achado;
        std::vector<int> valores;
    };
    const TCase cases[] = {
        {"237", "237", {50, 1, 1, 4, 18, 50, 54, 71, 2, 6, 9, 11, 14}},
        {"999", "000", k000},
        {"1", "001", k001},
        {"001", "001", k001},
        {" 1 ", "001", k001},
        {"996", "996", {61, 10, 1, 3, 57, 30, 30, 25, 16, 4, 6, 9, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banco);
        const TREVuCHQModelo* m = modelos.AchaModeloBanco(c.banco);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Banco, c.achado);
        EXPECT_EQ(Valores(*m), c.valores);
    }
    EXPECT_EQ(modelos.Count(), 90);
    EXPECT_EQ(modelos.AchaModeloBanco("1"), modelos.AchaModeloBanco("001")) << "the same model";
    EXPECT_THROW(modelos.AchaModeloBanco("abc"), std::exception);
}

TEST(CHQModelos, LinesOfTheBematechFormat)
{
    struct TCase {
        const char* linha;
        bool aceita;
    };
    const TCase cases[] = {
        {"001=51,10,01,06,18,50,54,71,02,05,08,10,12", true},
        {"001=51|10|01|06|18|50|54|71|02|05|08|10|12 Banco do Brasil", true},
        {" 001 = 51, 10, 01, 06, 18, 50, 54, 71, 02, 05, 08, 10, 12", true},
        {"001=51,10,01,06,18,50,54,71,02,05,08,10", false},         // 12 numbers
        {"001=51,10,01,06,18,50,54,71,02,05,08,10,12,13", false},   // 14 numbers
        {"001=51,10,01,06,18,50,54,71,02,05,08,1x,12", false},      // not a number
        {"001=51,10,01,06,18,50,54,71,02,05,08,10,12=", false},     // two "="
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linha);
        TREVuCHQModelo m;
        EXPECT_EQ(LerLinhaCHQModelo(c.linha, m), c.aceita);
        if (c.aceita) {
            EXPECT_EQ(m.Banco, "001");
            EXPECT_EQ(Valores(m), k001);
        }
    }
}

TEST(CHQModelos, AFileReplacesTheBuiltInRows)
{
    TPastaPrograma pasta;
    TREVuCHQModelos modelos;
    modelos.SetArquivoBemaFiINI(Escrever("bemafi.ini", "[Formato]\r\n"
                                                       "001=51|10|01|06|18|50|54|71|02|05|08|10|12 Banco do Brasil\r\n"
                                                       "000=1,2,3,4,5,6,7,8,9,10,11,12,13\r\n"
                                                       "104=ruim\r\n"));
    EXPECT_EQ(modelos.Count(), 2) << "the bad line is skipped";
    EXPECT_EQ(Valores(*modelos.AchaModeloBanco("1")), k001);
    EXPECT_EQ(modelos.AchaModeloBanco("104")->Banco, "000");
}

TEST(CHQModelos, BadFilesKeepOrFallBackToTheModelsBeforeThem)
{
    TPastaPrograma pasta;
    TREVuCHQModelos modelos;
    const std::string bom = Escrever("bom.ini", "[Formato]\r\n341=1,2,3,4,5,6,7,8,9,10,11,12,13\r\n");
    modelos.SetArquivoBemaFiINI(bom);
    ASSERT_EQ(modelos.Count(), 1);

    // A missing file changes nothing.
    const std::string faltando = pasta.Pasta() + "/faltando.ini";
    EXPECT_EQ(devtest::MessageOf([&] { modelos.SetArquivoBemaFiINI(faltando); }),
              "Arquivo " + faltando + " não encontrado.");
    EXPECT_EQ(modelos.ArquivoBemaFiINI(), bom);
    EXPECT_EQ(modelos.Count(), 1);

    // A file without one good line: the error, and the defaults in its place.
    const std::string ruim = Escrever("ruim.ini", "[Formato]\r\n001=1,2,3\r\n");
    EXPECT_EQ(devtest::MessageOf([&] { modelos.SetArquivoBemaFiINI(ruim); }),
              "Erro lendo arquivo: " + ruim +
                  "\r\nFormatação do arquivo não está correta \r\nUse o mesmo formato do arquivo BemaFI32.INI da "
                  "Bematech \r\n(Valores padrões serão utilizados.)");
    EXPECT_EQ(modelos.ArquivoBemaFiINI(), bom) << "the previous path is put back";
    EXPECT_EQ(modelos.Count(), 90) << "the built-in models, the program folder having no file";
    EXPECT_EQ(modelos.AchaModeloBanco("999")->Banco, "000");
}

TEST(CHQModelos, TheProgramFoldersFileAndItsFaults)
{
    TPastaPrograma pasta;
    {
        Escrever("BemaFi32.ini", "[Formato]\r\n237=1,2,3,4,5,6,7,8,9,10,11,12,13\r\n");
        TREVuCHQModelos modelos;
        EXPECT_EQ(modelos.AchaModeloBanco("237")->ColunaValor, 1);
        EXPECT_EQ(modelos.AchaModeloBanco("1"), nullptr) << "the file has no 000 row";
    }
    {
        Escrever("BemaFi32.ini", "[Formato]\r\n237=1,2\r\n");
        TREVuCHQModelos modelos;
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            EXPECT_NE(devtest::MessageOf([&] { modelos.AchaModeloBanco("237"); })
                          .find("Formatação do arquivo não está correta "),
                      std::string::npos)
                << "the list stays empty, so every lookup says so";
        }
        EXPECT_EQ(modelos.Count(), 0);
    }
}

} // namespace chq_modelos_teste
