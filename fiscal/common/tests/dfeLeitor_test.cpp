#include "fiscal/common/dfe/dfeLeitor.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

using enum TREVuTipoCampo;

struct LerCase {
    const char* Grupo;
    TREVuTipoCampo Tipo;
    const char* Tag;
    Variant Want;
};

std::ostream& operator<<(std::ostream& os, const LerCase& c) { return os << c.Grupo << " " << c.Tag; }

class RCampoTest : public testing::TestWithParam<LerCase> {};

TEST_P(RCampoTest, Reads)
{
    const LerCase& c = GetParam();
    TLeitor l;
    l.Grupo = c.Grupo;
    const Variant v = l.rCampo(c.Tipo, c.Tag);
    switch (c.Want.Type()) {
    case TVarType::DateTime: EXPECT_EQ(v.AsDateTime(), c.Want.AsDateTime()); break;
    case TVarType::Currency: EXPECT_EQ(v.AsCurrency(), c.Want.AsCurrency()); break;
    case TVarType::Integer: EXPECT_EQ(v.AsInt64(), c.Want.AsInt64()); break;
    default: EXPECT_EQ(v.AsString(), c.Want.AsString());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RCampoTest, testing::Values(
    LerCase{"<XMOTIVO> Rejei&#231;&#xE3;o &amp; &copy; </xmotivo>", tcStr, "xMotivo", "Rejeição & &copy;"},
    LerCase{"<xMotivo a=\"1\"> com atributo </xMotivo>", tcStr, "xMotivo", "com atributo"},
    LerCase{"<v>1.234,56</v>", tcDe2, "v", Currency::Parse("1234.56")},
    LerCase{"<n>-15</n>", tcInt, "n", 15},
    LerCase{"<d>05/03/2024 14:07:09</d>", tcDatHor, "d", EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)},
    LerCase{"<d>05/03/202414:07:09</d>", tcDatHor, "d", EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)},
    LerCase{"<d>2024-03-05T14:07:09-03:00</d>", tcDatHor, "d", EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)},
    LerCase{"<d>2024-03-05T14:07</d>", tcDatHor, "d", EncodeDateTime(2024, 3, 5, 14, 7, 0, 0)},
    LerCase{"<d>20240305140709</d>", tcDatHorCFe, "d", EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)},
    LerCase{"<d>05/03/2024</d>", tcDatVcto, "d", EncodeDate(2024, 3, 5)},
    LerCase{"<d>05032024</d>", tcDatBol, "d", EncodeDate(2024, 3, 5)},
    LerCase{"<h>140709</h>", tcHorCFe, "h", EncodeTime(14, 7, 9, 0)},
    LerCase{"<e> &amp; </e>", tcEsp, "e", "&amp;"}));

TEST(Leitor, ImpliedDecimalsStopTagAndErrors)
{
    TLeitor l;
    l.FloatIsIntString = true;
    l.Grupo = "<v>5</v><w>1234</w>";
    EXPECT_EQ(l.rCampo(tcDe2, "v").AsCurrency(), Currency::Parse("0.05"));
    EXPECT_EQ(l.rCampo(tcDe2, "w").AsCurrency(), Currency::Parse("12.34"));

    TLeitor s;
    s.Grupo = "<a><x>1</x></a><b><x>2</x></b>";
    EXPECT_EQ(s.rCampo(tcStr, "x", "b").AsString(), "1");
    s.Grupo = "<b><y/></b><x>2</x>";
    EXPECT_EQ(s.rCampo(tcStr, "x", "b").AsString(), "");

    s.Grupo = "<ok>1</ok><d>2024-13-01</d><h>ab:00:00</h>";
    EXPECT_THROW(s.rCampo(tcDat, "d"), EConvertError);
    EXPECT_THROW(s.rCampo(tcHor, "h"), EConvertError);
    try {
        s.rCampo(tcBool, "ok");
        FAIL() << "tcBool was read";
    } catch (const EREVuException& e) {
        EXPECT_EQ(e.Message(), "Tag <OK> com conteúdo inválido. 1");
    }
    s.Grupo = "<d>2024-03-05T14:07:09-02:00</d>";
    EXPECT_EQ(s.rCampoDataHora("d").FusoMinutos, -120);
}

TEST(Leitor, Attributes)
{
    TLeitor l;
    const char* grupos[] = {"<NFe versao=\"4.00\">", "<NFe versao='4.00'>", "<NFe versao = \"4.00\">"};
    for (const char* g : grupos) {
        l.Grupo = g;
        EXPECT_EQ(l.rAtributo("versao"), "4.00") << g;
    }
    l.Grupo = "<NFe>";
    EXPECT_EQ(l.rAtributo("versao"), "");
    EXPECT_EQ(l.rAtributo(""), "");
    l.Grupo = "<a Id=\"1\"><infNFe Id=\"NFe&#x41;&amp;\"></infNFe></a>";
    EXPECT_EQ(l.rAtributo("Id"), "1");
    EXPECT_EQ(l.rAtributo("Id", "infNFe"), "NFeA&");
    EXPECT_EQ(TLeitor::PosLast("ab", "xabyab"), 5);
    EXPECT_EQ(TLeitor::PosLast("zz", "xabyab"), 0);
}

TEST(Leitor, GroupStackAndStream)
{
    TLeitor l;
    std::istringstream in("<r><a>1</a></r>");
    ASSERT_TRUE(l.CarregarArquivo(in));
    l.GroupRestore();
    EXPECT_EQ(l.Grupo, "<r><a>1</a></r>");
    l.Grupo = "g1";
    l.GroupStore();
    l.Grupo = "g2";
    l.GroupStore();
    l.GroupRestore(false);
    EXPECT_EQ(l.Grupo, "g2");
    l.GroupRestore();
    l.GroupRestore();
    EXPECT_EQ(l.Grupo, "g1");
    EXPECT_THROW(l.CarregarArquivo("/nonexistent/x.xml"), EFOpenError);
}

} // namespace
