#include "platform/rtl/IniFile.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A folder of its own under the test output for each test.
std::string Folder(const std::string& test) {
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/IniFile." + test;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A settings file as a person writes it on Windows: Windows-1252, CR LF, mixed-case names,
// comments, blanks around "=", a quoted value and a duplicated key.
const char kHandWritten[] =
    "; configura\xE7\xE3o do terminal\r\n"
    "[Conexao]\r\n"
    "Servidor = localhost\r\n"
    "BANCO=C:\\Morv\\Dados\\MORV.FDB\r\n"
    "; senha fica no cofre\r\n"
    "Porta=3050\r\n"
    "porta=9999\r\n"
    "\r\n"
    "[impressora]\r\n"
    "Modelo=\"EPSON TM-T20\"\r\n"
    "Rodape=Obrigado pela prefer\xEAncia! Volte sempre \x96 S\xC3O PAULO\r\n"
    "Ativa=1\r\n"
    "Guilhotina=True\r\n"
    "Avanco=12,5\r\n"
    "Validade=05/03/2024\r\n"
    "Vazio=\r\n"
    "\r\n"
    "[Vazia]\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST(TIniFile, ReadsAHandWrittenWindowsFile) {
    const std::string path = Folder("ReadsAHandWrittenWindowsFile") + "/morvconfig.ini";
    WriteFileBytes(path, kHandWritten);
    const TMemIniFile ini(path);
    EXPECT_EQ(ini.Encoding(), TTextEncoding::Win1252);
    const ReadCase cases[] = {
        {"CONEXAO", "servidor", "localhost"},
        {"conexao", "Banco", "C:\\Morv\\Dados\\MORV.FDB"},
        {"Conexao", "PORTA", "3050"},  // the first of a duplicated key
        {"IMPRESSORA", "modelo", "EPSON TM-T20"},
        {"Impressora", "RODAPE", "Obrigado pela preferência! Volte sempre – SÃO PAULO"},
        {"impressora", "vazio", ""},
        {"impressora", "ausente", "<def>"},
        {"ausente", "x", "<def>"},
        {"Conexao", "; senha fica no cofre", "<def>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.expected) << "[" << c.section << "] " << c.key;
    }
    EXPECT_EQ(ini.ReadInteger("conexao", "porta", 0), 3050);
    EXPECT_EQ(ini.ReadInteger("conexao", "servidor", -1), -1) << "not a number: the default";
    EXPECT_TRUE(ini.ReadBool("IMPRESSORA", "ativa", false));
    EXPECT_TRUE(ini.ReadBool("IMPRESSORA", "guilhotina", false));
    EXPECT_FALSE(ini.ReadBool("IMPRESSORA", "modelo", false));
    EXPECT_TRUE(ini.ReadBool("IMPRESSORA", "ausente", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("impressora", "avanco", 0), 12.5);
    EXPECT_EQ(ini.ReadDate("impressora", "validade", TDateTime()), EncodeDate(2024, 3, 5));
    EXPECT_EQ(ini.ReadDate("impressora", "modelo", EncodeDate(2000, 1, 1)), EncodeDate(2000, 1, 1));

    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Items(), (std::vector<std::string>{"Conexao", "impressora", "Vazia"}));
    TStringList keys;
    ini.ReadSection("CONEXAO", keys);
    EXPECT_EQ(keys.Items(), (std::vector<std::string>{"Servidor", "BANCO", "Porta"}));
    ini.ReadSectionValues("conexao", keys);
    EXPECT_EQ(keys.Values("porta"), "3050");
    EXPECT_TRUE(ini.SectionExists("VAZIA"));
    EXPECT_FALSE(ini.SectionExists("nenhuma"));
    EXPECT_TRUE(ini.ValueExists("Impressora", "VAZIO"));
    EXPECT_FALSE(ini.ValueExists("Vazia", "x"));
}

TEST(TIniFile, SavingKeepsOrderCommentsAndEncoding) {
    const std::string path = Folder("SavingKeepsOrderCommentsAndEncoding") + "/morvconfig.ini";
    WriteFileBytes(path, kHandWritten);
    {
        TMemIniFile ini(path);
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadFileBytes(path), kHandWritten) << "an untouched file is saved byte for byte";

    {
        TMemIniFile ini(path);
        ini.WriteString("CONEXAO", "servidor", "192.168.0.10");   // in place, spelling kept
        ini.WriteInteger("conexao", "Timeout", 30);               // after the section's last key
        ini.WriteString("Impressora", "Rodape", "Até já – ç");   // Windows-1252 text
        ini.WriteBool("NOVA", "Ligada", true);                    // a new section at the end
        ini.WriteString("Vazia", "Linha", "a\r\nb");              // one line only
        ini.UpdateFile();
    }
    const std::string expected =
        "; configura\xE7\xE3o do terminal\r\n"
        "[Conexao]\r\n"
        "Servidor=192.168.0.10\r\n"
        "BANCO=C:\\Morv\\Dados\\MORV.FDB\r\n"
        "; senha fica no cofre\r\n"
        "Porta=3050\r\n"
        "porta=9999\r\n"
        "Timeout=30\r\n"
        "\r\n"
        "[impressora]\r\n"
        "Modelo=\"EPSON TM-T20\"\r\n"
        "Rodape=At\xE9 j\xE1 \x96 \xE7\r\n"
        "Ativa=1\r\n"
        "Guilhotina=True\r\n"
        "Avanco=12,5\r\n"
        "Validade=05/03/2024\r\n"
        "Vazio=\r\n"
        "\r\n"
        "[Vazia]\r\n"
        "Linha=a  b\r\n"
        "\r\n"
        "[NOVA]\r\n"
        "Ligada=1\r\n";
    EXPECT_EQ(ReadFileBytes(path), expected);

    const TMemIniFile again(path);
    EXPECT_EQ(again.ReadString("impressora", "rodape", ""), "Até já – ç");
    EXPECT_EQ(again.ReadInteger("CONEXAO", "TIMEOUT", 0), 30);
    EXPECT_TRUE(again.ReadBool("nova", "ligada", false));
}

TEST(TIniFile, EraseAndDeleteRemoveOnlyTheirLines) {
    const std::string path = Folder("EraseAndDeleteRemoveOnlyTheirLines") + "/a.ini";
    WriteFileBytes(path, "[A]\nx=1\n; nota\ny=2\n[B]\nz=3\n");
    TIniFile ini(path);  // writes at each change
    ini.DeleteKey("a", "X");
    EXPECT_EQ(ReadFileBytes(path), "[A]\n; nota\ny=2\n[B]\nz=3\n") << "LF line ends are kept";
    ini.EraseSection("a");
    EXPECT_EQ(ReadFileBytes(path), "[B]\nz=3\n");
    ini.DeleteKey("b", "ausente");
    ini.EraseSection("ausente");
    EXPECT_EQ(ReadFileBytes(path), "[B]\nz=3\n");
    EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
}

TEST(TIniFile, NewFilesAreUtf8WithCrLf) {
    const std::string dir = Folder("NewFilesAreUtf8WithCrLf");
    const std::string path = dir + "/Config/novo.ini";
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("X", "Y", "d"), "d");
        ini.WriteString("Geral", "Cidade", "São Paulo");
        ini.WriteFloat("Geral", "Taxa", 1.5);
        ini.WriteDate("Geral", "Data", EncodeDate(2024, 3, 5));
    }
    EXPECT_EQ(ReadFileBytes(path), "[Geral]\r\nCidade=São Paulo\r\nTaxa=1,5\r\nData=05/03/2024\r\n");
    const TMemIniFile ini(path);
    EXPECT_EQ(ini.Encoding(), TTextEncoding::Utf8);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("geral", "taxa", 0), 1.5);
    EXPECT_EQ(ini.ReadDate("geral", "data", TDateTime()), EncodeDate(2024, 3, 5));

    // A UTF-8 file with a mark keeps it.
    const std::string bom = dir + "/bom.ini";
    WriteFileBytes(bom, "\xEF\xBB\xBF[S]\r\nk=ç\r\n");
    TMemIniFile b(bom);
    EXPECT_EQ(b.Encoding(), TTextEncoding::Utf8Bom);
    EXPECT_EQ(b.ReadString("s", "K", ""), "ç");
    b.WriteString("s", "k", "ã");
    b.UpdateFile();
    EXPECT_EQ(ReadFileBytes(bom), "\xEF\xBB\xBF[S]\r\nk=ã\r\n");
}

// A text given in memory is read as a file would be, and nothing is written for it; repeated
// sections and keys answer with their first occurrence also after writes and deletions, and keys
// above the first header belong to no section.
TEST(TIniFile, ReadsTextFromMemoryWithTheFirstOfRepeatedNames) {
    const std::string dir = Folder("ReadsTextFromMemoryWithTheFirstOfRepeatedNames");
    TMemIniFile ini(dir + "/nunca.ini");
    ini.SetStrings("solta=1\r\n[Titulo1]\r\nSenha=s\xEA\r\nvalor=1\r\n[titulo1]\r\nvalor=2\r\nnovo=x\r\n"
                   "[Titulo2]\r\nvalor=3\r\n");
    EXPECT_EQ(ini.Encoding(), TTextEncoding::Win1252);
    EXPECT_EQ(ini.ReadString("TITULO1", "senha", ""), "sê");
    EXPECT_EQ(ini.ReadString("TITULO1", "VALOR", ""), "1");
    EXPECT_EQ(ini.ReadString("TITULO1", "novo", "<def>"), "<def>") << "the repeated section is not read";
    EXPECT_EQ(ini.ReadString("", "solta", "<def>"), "<def>");
    TStringList nomes;
    ini.ReadSections(nomes);
    EXPECT_EQ(nomes.Items(), (std::vector<std::string>{"Titulo1", "Titulo2"}));

    ini.WriteString("titulo1", "Novo", "y");
    ini.DeleteKey("Titulo1", "senha");
    EXPECT_EQ(ini.ReadString("Titulo1", "valor", ""), "1");
    EXPECT_EQ(ini.ReadString("Titulo1", "novo", ""), "y");
    ini.EraseSection("titulo1");
    EXPECT_EQ(ini.ReadString("Titulo1", "valor", ""), "2") << "the second one comes forward";
    EXPECT_EQ(ini.ReadString("Titulo2", "valor", ""), "3");
    EXPECT_EQ(ini.ToText(), "solta=1\r\n[titulo1]\r\nvalor=2\r\nnovo=x\r\n[Titulo2]\r\nvalor=3\r\n");
    EXPECT_FALSE(FileExists(dir + "/nunca.ini"));
}

TEST(TIniFile, UnwritableFileThrows) {
    const std::string dir = Folder("UnwritableFileThrows");
    std::filesystem::create_directories(dir + "/x.ini");  // a folder where the file should be
    TMemIniFile ini(dir + "/x.ini");
    ini.WriteString("a", "b", "c");
    EXPECT_THROW(ini.UpdateFile(), EFCreateError);
}

}  // namespace
