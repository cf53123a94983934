#include "platform/rtl/Zip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

std::string Le(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Grava(const std::string& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// A folder of its own per test, with a repetitive text file (compresses well) and a binary one that
// holds every byte value, NULs included.
class ZipTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::string(QUELVAR_TEST_OUTPUT) + "/Zip." + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        for (int i = 0; i < 2000; ++i) m_texto += "linha " + std::to_string(i % 7) + " do backup\n";
        for (int i = 0; i < 256 * 3; ++i) m_binario.push_back(static_cast<char>(i % 256));
        Grava(m_dir + "/texto.txt", m_texto);
        Grava(m_dir + "/dados.bin", m_binario);
    }
    std::string m_dir, m_texto, m_binario;
};

TEST_F(ZipTest, RoundTripKeepsNamesOrderAndBytes)
{
    const std::string zip = m_dir + "/copia.zip";
    {
        TZipArchive a(zip);
        a.AddFile(m_dir + "/texto.txt", "09032026183000BANCO.fbk");
        a.AddFile(m_dir + "/dados.bin", "pasta/dados.bin");
        EXPECT_FALSE(std::filesystem::exists(zip));  // nothing on disk before Close
        a.Close();
    }
    ASSERT_TRUE(std::filesystem::exists(zip));
    EXPECT_LT(std::filesystem::file_size(zip), m_texto.size() / 4);  // deflated, not stored
    const std::vector<TArchiveEntry> entries = ZipEntries(zip);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "09032026183000BANCO.fbk");
    EXPECT_EQ(entries[0].Size, m_texto.size());
    EXPECT_EQ(entries[1].Name, "pasta/dados.bin");
    EXPECT_EQ(entries[1].Size, m_binario.size());
    EXPECT_EQ(ZipReadEntry(zip, "09032026183000BANCO.fbk"), m_texto);
    EXPECT_EQ(ZipReadEntry(zip, "pasta/dados.bin"), m_binario);
}

TEST_F(ZipTest, ArchiveNotClosedLeavesTheOldFile)
{
    const std::string zip = m_dir + "/antigo.zip";
    Grava(zip, "conteúdo antigo");
    {
        TZipArchive a(zip);
        a.AddFile(m_dir + "/texto.txt", "texto.txt");
    }
    EXPECT_EQ(Le(zip), "conteúdo antigo");
}

TEST_F(ZipTest, WritingFailures)
{
    struct Caso {
        const char* nome;
        std::function<void(const std::string& dir)> passo;
        bool abertura;  // EFOpenError (source unreadable) rather than EArchiveError
    };
    const Caso casos[] = {
        {"missing source file",
         [](const std::string& d) { TZipArchive(d + "/a.zip").AddFile(d + "/nao-existe.fbk", "x"); }, true},
        {"a folder as source", [](const std::string& d) { TZipArchive(d + "/a.zip").AddFile(d, "x"); }, true},
        {"duplicate name",
         [](const std::string& d) {
             TZipArchive a(d + "/a.zip");
             a.AddFile(d + "/texto.txt", "x");
             a.AddFile(d + "/dados.bin", "x");
         },
         false},
        {"empty name", [](const std::string& d) { TZipArchive(d + "/a.zip").AddFile(d + "/texto.txt", ""); }, false},
        {"no entries", [](const std::string& d) { TZipArchive(d + "/a.zip").Close(); }, false},
        {"closed twice",
         [](const std::string& d) {
             TZipArchive a(d + "/a.zip");
             a.AddFile(d + "/texto.txt", "x");
             a.Close();
             a.Close();
         },
         false},
        {"folder of the archive missing",
         [](const std::string& d) {
             TZipArchive a(d + "/sem/pasta/a.zip");
             a.AddFile(d + "/texto.txt", "x");
             a.Close();
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.abertura) EXPECT_THROW(c.passo(m_dir), EFOpenError);
        else EXPECT_THROW(c.passo(m_dir), EArchiveError);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/sem"));
}

TEST_F(ZipTest, ReadingFailures)
{
    const std::string zip = m_dir + "/bom.zip";
    {
        TZipArchive a(zip);
        a.AddFile(m_dir + "/texto.txt", "texto.txt");
        a.Close();
    }
    // The same archive with one byte of its compressed data changed: the checksum must catch it.
    std::string bytes = Le(zip);
    const size_t meio = 30 + std::string("texto.txt").size() + 20;
    ASSERT_LT(meio, bytes.size());
    bytes[meio] = static_cast<char>(bytes[meio] ^ 0x5A);
    Grava(m_dir + "/danificado.zip", bytes);
    Grava(m_dir + "/texto.zip", "isto não é um arquivo compactado");

    struct Caso {
        const char* arquivo;
        const char* entrada;
    };
    const Caso casos[] = {
        {"bom.zip", "outro.txt"},         // missing entry
        {"nao-existe.zip", "texto.txt"},  // missing archive
        {"texto.zip", "texto.txt"},       // not an archive
        {"danificado.zip", "texto.txt"},  // damaged data
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " / " + c.entrada);
        EXPECT_THROW(ZipReadEntry(m_dir + "/" + c.arquivo, c.entrada), EArchiveError);
    }
    EXPECT_THROW(ZipEntries(m_dir + "/texto.zip"), EArchiveError);
}

} // namespace

namespace {

// A zlib stream of `data` in one stored (uncompressed) block, built by hand so the test does not rely
// on the compressor it checks.
std::string ZlibArmazenado(const std::string& data)
{
    std::string s = "\x78\x01";
    s += '\x01';
    const auto len = static_cast<unsigned>(data.size());
    s += static_cast<char>(len & 0xff);
    s += static_cast<char>(len >> 8);
    s += static_cast<char>(~len & 0xff);
    s += static_cast<char>((~len >> 8) & 0xff);
    s += data;
    unsigned a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const unsigned adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((adler >> shift) & 0xff);
    return s;
}

}  // namespace

TEST_F(ZipTest, InflateTellsTheFormsApart)
{
    const std::string gz = GzipCompress(m_binario);
    ASSERT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
    ASSERT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
    {
        TZipArchive zip(m_dir + "/um.zip");
        zip.AddFile(m_dir + "/texto.txt", "texto.txt");
        zip.Close();
    }
    struct Caso {
        const char* nome;
        std::string dados;
        std::string esperado;
    } casos[] = {
        {"gzip", gz, m_binario},
        {"gzip of nothing", GzipCompress(""), ""},
        {"zlib", ZlibArmazenado("<resNFe>abc</resNFe>"), "<resNFe>abc</resNFe>"},
        {"zip", Le(m_dir + "/um.zip"), m_texto},
    };
    for (const Caso& c : casos) EXPECT_EQ(InflateLimited(c.dados, 1 << 20), c.esperado) << c.nome;
}

TEST_F(ZipTest, InflateStopsAtTheSizeLimit)
{
    // A small reply that inflates to 4 MB of zeros must not be unpacked whole.
    const std::string bomba = GzipCompress(std::string(4 << 20, '\0'));
    ASSERT_LT(bomba.size(), 10000u);
    try {
        InflateLimited(bomba, 1 << 20);
        FAIL() << "no limit";
    } catch (const EArchiveSizeLimit& e) {
        EXPECT_NE(std::string(e.what()).find("1048576"), std::string::npos) << e.what();
    }
    {
        TZipArchive zip(m_dir + "/grande.zip");
        Grava(m_dir + "/zeros.bin", std::string(2 << 20, '\0'));
        zip.AddFile(m_dir + "/zeros.bin", "zeros.bin");
        zip.Close();
    }
    EXPECT_THROW(InflateLimited(Le(m_dir + "/grande.zip"), 1 << 20), EArchiveSizeLimit);
    // Exactly at the limit is still allowed.
    EXPECT_EQ(InflateLimited(GzipCompress(m_texto), m_texto.size()), m_texto);
    EXPECT_THROW(InflateLimited(GzipCompress(m_texto), m_texto.size() - 1), EArchiveSizeLimit);
}

TEST_F(ZipTest, InflateRefusesDamagedData)
{
    const std::string gz = GzipCompress(m_texto);
    std::string somaErrada = gz;
    somaErrada[somaErrada.size() - 6] ^= 0x55;  // the CRC-32 of the trailer
    std::string zlibErrado = ZlibArmazenado("abc");
    zlibErrado.back() ^= 0x01;
    struct Caso {
        const char* nome;
        std::string dados;
    } casos[] = {
        {"plain text", "<resNFe/>"},
        {"empty", ""},
        {"truncated gzip", gz.substr(0, gz.size() / 2)},
        {"gzip with wrong check sum", somaErrada},
        {"zlib with wrong check sum", zlibErrado},
        {"zip header only", std::string("PK\x03\x04", 4) + "lixo"},
    };
    for (const Caso& c : casos) {
        try {
            InflateLimited(c.dados, 1 << 20);
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const EArchiveSizeLimit&) {
            ADD_FAILURE() << c.nome << ": reported as too large";
        } catch (const EArchiveError&) {
        }
    }
}
