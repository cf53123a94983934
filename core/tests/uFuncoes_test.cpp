#include "core/routines/uFuncoes.h"

#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(uFuncoesTest, AmountsInWords)
{
    const struct { bool Moeda; double Valor; const char* Texto; } cases[] = {
        {true, 1, "UM REAL"},
        {true, 21.50, "VINTE E UM REAIS E CINQUENTA CENTAVOS"},
        {true, 1000000, "UM MILHAO DE REAIS"},
        {true, 0.01, "UM CENTAVO"},
        {true, 0.25, "VINTE E CINCO CENTAVOS"},
        {true, 0, "ZERO"},
        {false, 2, "DOIS "},
        {true, 1000.50, "UM MIL REAIS E CINQUENTA CENTAVOS"},
        {true, 1001, "UM MIL E UM REAIS"},
        {true, 1234.56, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {true, 2000000, "DOIS MILHOES DE REAIS"},
        {true, 1000000000, "UM BILHAO DE REAIS"},
        {true, 3001000, "TRES MILHOES, UM MIL REAIS"},
        {true, 115, "CENTO E QUINZE REAIS"},
        {true, -7, "SETE REAIS"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValorPorExtenso(c.Moeda, c.Valor), c.Texto) << c.Valor;
}

TEST(uFuncoesTest, HundredsInWords)
{
    const struct { const char* In; const char* Out; } cases[] = {
        {"000", ""}, {"100", "CEM"}, {"101", "CENTO E UM"}, {"021", "VINTE E UM"}, {"015", "QUINZE"},
        {"110", "CENTO E DEZ"}, {"999", "NOVECENTOS E NOVENTA E NOVE"}, {"200", "DUZENTOS"}, {"007", "SETE"},
        {"030", "TRINTA"},
    };
    for (const auto& c : cases) EXPECT_EQ(CentenaPorExtenso(c.In), c.Out) << c.In;
}

TEST(uFuncoesTest, DatesInWordsAndDueDates)
{
    EXPECT_EQ(DataPorExtenso(EncodeDate(2024, 3, 5)), "5 de Março de 2024");
    EXPECT_EQ(DataPorExtenso(EncodeDate(1999, 12, 31)), "31 de Dezembro de 1999");

    const struct { const char* Dia; const char* Mes; const char* Ano; TDateTime Ref; TDateTime Esperado; } cases[] = {
        {"31", "", "", EncodeDate(2024, 4, 10), EncodeDate(2024, 4, 30)},
        {"31", "", "", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)},
        {"30", "", "", EncodeDate(2023, 2, 1), EncodeDate(2023, 2, 28)},
        {"10", "", "", EncodeDate(2024, 12, 20), EncodeDate(2024, 12, 10)},
        {"15", "01", "2025", EncodeDate(2024, 12, 20), EncodeDate(2025, 1, 15)},
        // The day is clipped by the reference month, not by the month asked for.
        {"31", "01", "2025", EncodeDate(2024, 11, 5), EncodeDate(2025, 1, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MontaDataVencimento(c.Dia, c.Mes, c.Ano, c.Ref), c.Esperado) << c.Dia << "/" << c.Mes << " ref " << c.Ref;
    EXPECT_THROW(MontaDataVencimento("0", "", "", EncodeDate(2024, 4, 1)), EConvertError);
    EXPECT_THROW(MontaDataVencimento("10", "13", "2024", EncodeDate(2024, 4, 1)), EConvertError);
}

TEST(uFuncoesTest, SimpleAndCompoundInterest)
{
    const auto C = [](const char* s) { return Currency::Parse(s); };
    const struct { const char* Dias; const char* Valor; const char* Taxa; bool Simples; const char* Juros; } cases[] = {
        {"10", "100", "2", true, "0.70"},            // daily rate 0.0007
        {"10", "100", "2", false, "0.702"},          // 0.07 a day on a balance that grows
        {"3", "100", "30", true, "3"},               // daily rate 0.01
        {"3", "100", "30", false, "3.0301"},         // 1 + 1.01 + 1.0201
        {"2.5", "100", "30", true, "2.5"},           // a part day counts by its part
        {"2.5", "100", "30", false, "3.0301"},       // a started day counts whole
        {"0", "100", "30", true, "0"},
        {"-1", "100", "30", false, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalculaJuros(C(c.Dias), C(c.Valor), C(c.Taxa), c.Simples), C(c.Juros))
            << c.Dias << " days, " << c.Valor << " at " << c.Taxa << (c.Simples ? " simple" : " compound");
}

TEST(uFuncoesTest, TextRoutines)
{
    const std::string chave45 = "12345678901234567890123456789012345678901234X";
    const struct { std::string Got; std::string Expected; } cases[] = {
        {AspasSQL("O'BRIEN"), "'O''BRIEN'"},
        {TiraAcentos("Ação Índio pão Über"), "Acao Indio pao Uber"},
        {TiraAcentos("Piñata Ärger Øre ß 1º"), "Pinata Arger Øre ß 1º"},
        {TrocaBarraPorPonto("01/02/2024"), "01.02.2024"},
        {TrocaVirgulaPorPonto("1,5,2"), "1.5.2"},
        {PrimeiraPalavra("SELECT * FROM"), "SELECT "},
        {PrimeiraPalavra("SELECT"), ""},
        {SomenteNumeros("111.444.777-35"), "11144477735"},
        {SomenteNumeros(""), ""},
        {SomenteLetras("aBc-DÉ1"), "BD"},
        {TiraPontos("1.234,56"), "1234,56"},
        {TiraPontos("1..2"), "12"},
        {TiraPontos(""), "0"},
        {PreencheTexto(5, "0", "D", "12"), "12000"},
        {PreencheTexto(5, "0", "E", "12"), "00012"},
        {PreencheTexto(5, "0", "D", " ? "), "?????"},
        {PreencheTexto(3, " ", "D", "ABCDE"), "ABC"},
        {CopiaDoFim(chave45, 2, 44), chave45.substr(0, 44)},
        {CopiaDoFim("ABCDE", 2, 10), "ABCD"},
        {CopiaDoFim("ABCDE", 1, 2), "DE"},
        {DesembaralhaTexto(EmbaralhaTexto("Desenvolvedor 123")), "Desenvolvedor 123"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected);
    EXPECT_NE(EmbaralhaTexto("AAA"), "AAA");
    EXPECT_EQ(EmbaralhaTexto("AAA")[0] + 1, EmbaralhaTexto("AAA")[1]) << "each position adds one more";
    EXPECT_TRUE(ValidaPadraoAlfanumerico("abcXYZ019"));
    EXPECT_FALSE(ValidaPadraoAlfanumerico(""));
    EXPECT_FALSE(ValidaPadraoAlfanumerico("abc-1"));
    EXPECT_FALSE(ValidaPadraoAlfanumerico(std::string(51, 'a')));
    EXPECT_TRUE(ValidaPadraoAlfanumerico(std::string(50, 'a')));
}

TEST(uFuncoesTest, DigestsKeyCodesAndProductNames)
{
    const std::pair<const char*, const char*> md5[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"ação", "B4A84869C331443BCBBB49FF63DCA3AA"},  // each character outside ASCII as one "?"
        {"a??o", "B4A84869C331443BCBBB49FF63DCA3AA"},
    };
    for (const auto& [texto, hex] : md5) EXPECT_EQ(GeraMD5Hex(texto), hex) << texto;

    const std::pair<const char*, int> teclas[] = {
        {"F12", 123}, {"f12", 0}, {"ZOOM", 251}, {"F1", 112}, {"F24", 135}, {"A", 65}, {"Z", 90},
        {"0", 48}, {"9", 57}, {"NUMPAD0", 96}, {"NUMPAD9", 105}, {"RETURN", 13}, {"ESCAPE", 27},
        {"DELETE", 46}, {"OEM_PLUS", 187}, {"OEM_102", 226}, {"PROCESSKEY", 231}, {"UNDEFINED", 255},
        {"UNKNOWN", 0}, {"LCL_AT", 259}, {"LCL_COMMA", 188}, {"LCL_TILDE", 192}, {"VK_F12", 0},
        {"F25", 0}, {"", 0}, {" F12", 0},
    };
    for (const auto& [nome, codigo] : teclas) EXPECT_EQ(CodigoTecla(nome), codigo) << "'" << nome << "'";

    const std::pair<const char*, const char*> anp[] = {
        {"820101004", "DIESEL B10"},
        {"810201001", "ÁLCOOL METÍLICO"},
        {"210302004", "GÁS ÁCIDO"},
        {"820101015", "DIESEL B20 S500 - COMUM"},
        {"82010100", "OUTROS"},
        {" 820101004", "OUTROS"},
        {"", "OUTROS"},
    };
    for (const auto& [codigo, nome] : anp) EXPECT_EQ(NomeProdutoANP(codigo), nome) << "'" << codigo << "'";

    const std::string host = Trim(ReadFileBytes("/proc/sys/kernel/hostname"));
    EXPECT_FALSE(NomeComputador().empty());
    EXPECT_LE(Length(NomeComputador()), 15);
    EXPECT_EQ(host.rfind(NomeComputador(), 0), 0u) << host;
}

TEST(uFuncoesTest, FilterFileLines)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/core_uFuncoes/";
    ForceDirectories(dir);
    const std::string file = dir + "paf.txt";
    WriteFileBytes(file, "E1header\r\nE2item 1\r\nE3x\r\nE2item 2\r\n");
    FiltraLinhasArquivo(file, "E2");
    EXPECT_EQ(ReadFileBytes(file), "E2item 1\r\nE2item 2\r\n");
    EXPECT_THROW(FiltraLinhasArquivo(dir + "missing.txt", "E2"), EFOpenError);
}

} // namespace

namespace {

std::string ImagemCodificada(int largura, int altura, const char* formato)
{
  QImage img(largura, altura, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, formato);
  return bytes.toStdString();
}

net::THttpOptions OpcoesTeste()
{
  net::THttpOptions o;
  o.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
  return o;
}

TEST(uFuncoesTest, PictureFromAnAddress)
{
  quelvar::testing::EnsureApplication();
  struct Caso {
    const char* caminho;
    const char* formato;  // of the bytes served
    int largura;          // of the picture afterwards; 0 = left as it was
  };
  const Caso casos[] = {
      {"/logo.png", "PNG", 7},
      {"/fotos/LOGO.JPG?v=2", "JPEG", 7},
      {"/a.jpeg#x", "JPEG", 7},
      {"/b.bmp", "BMP", 0},     // downloaded, not decoded
      {"/c.png", "JPEG", 0},    // bytes of another kind: no picture
      {"/sem-extensao", "PNG", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caminho);
    quelvar::testing::TTestHttpsServer servidor;
    quelvar::testing::TScriptedReply r;
    r.Body = ImagemCodificada(7, 5, c.formato);
    r.ContentType = "application/octet-stream";
    servidor.Script(r);
    quelvar::testing::TScriptedMessages seam;
    QLabel imagem;
    CarregaImagemURL(servidor.Url(c.caminho), &imagem, true, &seam, OpcoesTeste());
    ASSERT_EQ(servidor.Received().size(), 1u);
    EXPECT_EQ(servidor.Received()[0].Method, "GET");
    EXPECT_EQ(imagem.pixmap(Qt::ReturnByValue).width(), c.largura);
    // The wait notice came and went; input is free again.
    ASSERT_EQ(seam.Shown().size(), 2u);
    EXPECT_EQ(seam.Shown()[0].Text, "Carregando imagem...");
    EXPECT_FALSE(seam.WaitShown());
    EXPECT_FALSE(TecladoMouseBloqueado());
  }
}

TEST(uFuncoesTest, PictureDownloadFailures)
{
  quelvar::testing::EnsureApplication();
  quelvar::testing::TTestHttpsServer servidor;
  QLabel imagem;
  quelvar::testing::TScriptedMessages seam;

  // Nothing to fetch.
  CarregaImagemURL("", &imagem, true, &seam, OpcoesTeste());
  EXPECT_TRUE(servidor.Received().empty());
  EXPECT_TRUE(seam.Shown().empty());

  struct Caso {
    const char* nome;
    int status;
    std::size_t tamanho;
  };
  const Caso casos[] = {{"missing", 404, 10}, {"too large", 200, kLimiteImagemURL + 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    quelvar::testing::TScriptedReply r;
    r.Status = c.status;
    r.Body = std::string(c.tamanho, 'x');
    servidor.Script(r);
    EXPECT_THROW(CarregaImagemURL(servidor.Url("/x.png"), &imagem, true, &seam, OpcoesTeste()), net::ENetError);
    EXPECT_FALSE(seam.WaitShown());
    EXPECT_FALSE(TecladoMouseBloqueado());
    EXPECT_TRUE(imagem.pixmap(Qt::ReturnByValue).isNull());
  }
  // A server nobody vouches for is refused.
  EXPECT_THROW(CarregaImagemURL(servidor.Url("/x.png"), &imagem, false, nullptr), net::ENetError);
}

}  // namespace
