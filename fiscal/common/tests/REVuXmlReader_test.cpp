#include "fiscal/common/dfe/REVuXmlReader.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The smallest reader: parses the text and reads nothing more.
class TTextReader : public TREVuXmlReader {
public:
    bool LerXml() override
    {
        CarregarDocumento();
        return true;
    }
};

TEST(XmlReader, LoadsFilesAndStreams)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/fiscal_common_xml_reader";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/latin1.xml";
    {
        std::ofstream f(path, std::ios::binary);
        f << "<raiz><x>A\xE7\xE3o</x></raiz>";  // Windows-1252
    }
    TTextReader r;
    EXPECT_TRUE(r.CarregarArquivo(path));
    r.CarregarDocumento();
    EXPECT_EQ(r.Document().Root().FindChild("x").Text(), "Ação");
    EXPECT_THROW(r.CarregarArquivo(dir + "/falta.xml"), EFOpenError);

    std::istringstream utf8("\xEF\xBB\xBF<raiz><x>Ação</x></raiz>");
    EXPECT_TRUE(r.CarregarArquivo(utf8));
    EXPECT_EQ(r.Arquivo, "<raiz><x>Ação</x></raiz>");
    std::istringstream latin("<x>\xE7</x>");
    r.CarregarArquivo(latin);
    EXPECT_EQ(r.Arquivo, "<x>ç</x>");

    r.Arquivo = "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>";
    EXPECT_THROW(r.CarregarDocumento(), xml::EXmlRefused);
}

} // namespace
