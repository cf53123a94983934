#include "fiscal/common/registers/REVuTXTClass.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A writer with the register files' delimiter.
struct Writer : TREVuTXTClass {
    Writer() { Delimitador = "|"; }
};

std::string OutputFile(const std::string& name)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/fiscal_common_REVuTXTClass/";
    ForceDirectories(dir);
    const std::string path = dir + name;
    DeleteFile(path);
    return path;
}

TEST(TXTClassTest, FieldFunctions)
{
    Writer w;
    Writer r;  // ReplaceDelimitador and TrimString on
    r.ReplaceDelimitador = true;
    r.TrimString = true;
    const struct { std::string Got; const char* Expected; } cases[] = {
        {w.RFill("AB C", 6, '?'), "|AB?C??"},
        {w.RFill("ABC", 5), "|ABC  "},
        {w.RFill("ABCDEF", 3), "|ABC"},
        {w.RFill(" A ", 0), "| A "},
        {r.RFill(" A ", 0), "|A"},
        {w.LFill("12345", 3), "|123"},
        {w.LFill("7", 3), "|007"},
        {w.LFill("", 3, true), "|"},
        {w.LFill("", 3, false), "|000"},
        {r.LFill("A|B", 0), "|AB"},
        {r.RFill("A|B", 0), "|A|B"},
        {w.LFill("A|B", 0), "|A|B"},
        {w.LFill("linha\r\nquebrada", 0), "|linhaquebrada"},
        {w.LFill(0.0, 3, 2, true), "|"},
        {w.LFill(0.0, 3, 2, false), "|000"},
        {w.LFill(12.5, 6, 2), "|001250"},
        {w.LFill(-12.5, 8, 2), "|000-1250"},
        {w.LFill(7.0, 3, 0), "|007"},
        {w.LFill(0.001, 3, 2, true), "|"},
        {w.LFill(1234.5678, 0, 2, false, '0', "#0.00000"), "|1234,56780"},
        {w.LFill(1234.5, 0, 2, false, '0', "#,##0.00"), "|1.234,50"},
        {w.LFill(int64_t{0}, 4, true), "|"},
        {w.LFill(int64_t{-42}, 5), "|00-42"},
        {w.LFill(42, 5, false, ' '), "|   42"},
        {w.LFill(EncodeDate(2024, 3, 5), "ddmmyyyy"), "|05032024"},
        {w.LFill(EncodeDate(2024, 3, 5), "yyyymmdd"), "|20240305"},
        {w.LFill(TDateTime(), "ddmmyyyy", true), "|"},
        {w.DFill(0.0, 2), "|0,00"},
        {w.DFill(0.0, 2, true), "|"},
        {w.DFill(1234.5, 2), "|1234,50"},
        {w.DFill(1234.555, 2), "|1234,56"},
        {w.DFill(-0.125, 2), "|-0,13"},
        {w.DFill(7.4, 0), "|7"},
        {w.VDFill(Variant(), 2), "|"},
        {w.VDFill(Variant(0), 2), "|0,00"},
        {w.VDFill(Variant(Currency::Parse("10,5")), 3), "|10,500"},
        {w.VLFill(Variant(), 5), "|"},
        {w.VLFill(Variant(1.5), 5, 2), "|00150"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected);
}

TEST(TXTClassTest, CurMascaraIsTheDefaultMask)
{
    Writer w;
    w.CurMascara = "#0.000";
    EXPECT_EQ(w.LFill(2.5, 8, 2), "|2,500");
    EXPECT_EQ(w.LFill(2.5, 8, 2, false, '0', "#"), "|00000250") << "\"#\" means no mask";
}

TEST(TXTClassTest, Errors)
{
    Writer w;
    EXPECT_THROW(w.VLFill(Variant("abc"), 5), EREVuTXTClassErro);
    try {
        w.WriteBuffer();
        FAIL();
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "\"NomeArquivo\" não especificado");
    }
    try {
        w.LoadFromFile();
        FAIL();
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "\"Nome do Arquivo\" não especificado");
    }
    w.SetLinhasBuffer(1);
    EXPECT_THROW(w.Add("|0000|"), EREVuTXTClassErro) << "the automatic flush needs the file name too";

    w.SetNomeArquivo("/nonexistent-folder/x.txt");
    w.SetLinhasBuffer(0);
    w.Conteudo.Clear();
    w.Add("|0000");
    EXPECT_THROW(w.WriteBuffer(), EFCreateError);
    EXPECT_EQ(w.Conteudo.Count(), 1) << "the lines stay when the file cannot be written";
}

TEST(TXTClassTest, AddAndSettings)
{
    Writer w;
    w.TrimString = true;
    EXPECT_EQ(w.Add("", true), -1);
    EXPECT_EQ(w.Add("   ", true), -1);
    EXPECT_EQ(w.Add(w.LFill("C170") + w.LFill(1, 0) + w.RFill("ABC")), 0);
    EXPECT_EQ(w.Add("|9999|", false), 1);
    EXPECT_EQ(w.Conteudo[0], "|C170|1|ABC|");
    EXPECT_EQ(w.Conteudo[1], "|9999|");
    w.SetLinhasBuffer(-5);
    EXPECT_EQ(w.LinhasBuffer(), 0);
}

TEST(TXTClassTest, CheckReachesTheEventOnly)
{
    Writer w;
    w.Check(false, "ignored without a handler");
    std::vector<std::string> errors;
    w.OnError = [&](const std::string& m) { errors.push_back(m); };
    w.Check(true, "passes");
    w.Check(false, "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {"123"});
    w.Check(false, "linha %d", {7});
    EXPECT_EQ(errors, (std::vector<std::string>{"(0-0000) ENTIDADE: O CNPJ \"123\" digitado é inválido!", "linha 7"}));
}

TEST(TXTClassTest, BufferFlushedEveryLinhasBufferLines)
{
    Writer w;
    w.SetNomeArquivo(OutputFile("buffered.txt"));
    w.SetLinhasBuffer(3);
    for (int i = 1; i <= 7; ++i) {
        w.Add(w.LFill("C170") + w.LFill(i, 3) + w.DFill(i * 1.5, 2) + w.RFill("Descrição"));
        EXPECT_EQ(w.Conteudo.Count(), i % 3) << "after line " << i;
        EXPECT_EQ(FileExists(w.NomeArquivo()), i >= 3) << "after line " << i;
    }
    w.WriteBuffer();
    EXPECT_EQ(w.Conteudo.Count(), 0);
    const std::string bytes = ReadFileBytes(w.NomeArquivo());
    std::string expected;
    for (int i = 1; i <= 7; ++i)
        expected += "|C170|00" + std::to_string(i) + "|" + TXTDecimalText(i * 1.5, 2) + "|Descri\xe7\xe3o|\r\n";
    EXPECT_EQ(bytes, expected) << "Windows-1252, CR LF after every line, decimal comma";
    EXPECT_NE(bytes.find("|001|1,50|"), std::string::npos);

    w.Reset();
    EXPECT_FALSE(FileExists(w.NomeArquivo()));
}

TEST(TXTClassTest, WithoutBufferEveryWriteAppendsAllLines)
{
    Writer w;
    w.SetNomeArquivo(OutputFile("twice.txt"));
    w.Add("|0000|A");
    w.Add("|9999|B");
    w.WriteBuffer();
    w.SaveToFile();
    EXPECT_EQ(ReadFileBytes(w.NomeArquivo()), "|0000|A|\r\n|9999|B|\r\n|0000|A|\r\n|9999|B|\r\n");
    Writer back;
    back.SetNomeArquivo(w.NomeArquivo());
    back.LoadFromFile();
    EXPECT_EQ(back.Conteudo.Count(), 4);
    EXPECT_EQ(back.Conteudo[3], "|9999|B|");
}

TEST(TXTClassTest, AppendIsRefusedWhileAnotherWriterHoldsTheFile)
{
    Writer w;
    w.SetNomeArquivo(OutputFile("locked.txt"));
    w.SetLinhasBuffer(10);  // a write that went through empties Conteudo
    w.Add("|0000|A");
    w.WriteBuffer();
    ASSERT_EQ(w.Conteudo.Count(), 0);

    // Another program in the middle of its own append.
    const int outro = ::open(w.NomeArquivo().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(outro, 0);
    ASSERT_EQ(::flock(outro, LOCK_EX | LOCK_NB), 0);
    w.Add("|9999|B");
    try {
        w.WriteBuffer();
        FAIL() << "the append went through while another writer held the file";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("locked.txt"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(w.Conteudo.Count(), 1) << "the lines wait for the next write";
    EXPECT_EQ(ReadFileBytes(w.NomeArquivo()), "|0000|A|\r\n");

    ::close(outro);
    w.WriteBuffer();
    EXPECT_EQ(ReadFileBytes(w.NomeArquivo()), "|0000|A|\r\n|9999|B|\r\n");

    // Our own lock is gone once the append is over: the other program gets the file.
    const int depois = ::open(w.NomeArquivo().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(depois, 0);
    EXPECT_EQ(::flock(depois, LOCK_EX | LOCK_NB), 0);
    ::close(depois);
}

} // namespace
