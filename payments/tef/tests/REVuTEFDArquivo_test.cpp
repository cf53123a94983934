#include "payments/tef/REVuTEFDArquivo.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TEFDArquivo, AnswerIsReadFieldByField) {
    // As a manager writes it: CR LF, Windows-1252, a centred receipt line, a line that is no field,
    // a repeated field.
    const std::string texto = Utf8ToWin1252(
        "000-000 = CRT\r\n"
        "001-000 = 42\r\n"
        "003-000 = 5000\r\n"
        "009-000 = 0\r\n"
        "011-000 = 10\r\n"
        "012-000 = 000123\r\n"
        "132-000 = 001MASTERCARD\r\n"
        "lixo sem campo\r\n"
        "12-0 = curto\r\n"
        "710-000 = 2\r\n"
        "711-001 =       CARTÃO DE CRÉDITO\r\n"
        "711-002 = VALOR: R$ 50,00\r\n"
        "012-000 = 999999\r\n"
        "999-999 = 0\r\n"
        "030-000 = depois do fim\r\n");
    const TREVuTEFDResp r(TREVuTEFDTipo::gpPayGo, TREVuTEFDArquivo::Ler(DecodeText(texto)));
    EXPECT_TRUE(r.Conteudo.Completo());
    EXPECT_EQ(r.Header(), "CRT");
    EXPECT_EQ(r.ID(), 42);
    EXPECT_TRUE(r.TransacaoAprovada());
    EXPECT_TRUE(r.Credito());
    EXPECT_FALSE(r.Debito());
    EXPECT_EQ(r.NSU(), "000123");
    EXPECT_EQ(r.LeInformacao(132).substr(3), "MASTERCARD");
    EXPECT_EQ(r.ValorTotal(), Currency(50));
    EXPECT_EQ(r.ImagemComprovante1aVia(), (std::vector<std::string>{"      CARTÃO DE CRÉDITO", "VALOR: R$ 50,00"}));
    EXPECT_TRUE(r.ImagemComprovante2aVia().empty());
    EXPECT_EQ(r.TextoEspecialOperador(), "") << "nothing after the end mark belongs to the record";
    EXPECT_FALSE(r.AguardaConfirmacao()) << "no control code: nothing to confirm";

    // A file still being written has no end mark.
    EXPECT_FALSE(TREVuTEFDArquivo::Ler("000-000 = CRT\n001-000 = 42\n009-0").Completo());
}

TEST(TEFDArquivo, WrittenValuesCannotAddFields) {
    TREVuTEFDArquivo a;
    a.GravaInformacao(2, 0, "123\r\n003-000 = 1");
    a.GravaInformacao(3, 0, "5000");
    a.GravaInformacao(0, 0, "CRT");
    a.GravaInformacao(999, 999, "1");
    a.GravaLinhas(710, 711, {"linha\tum", "dois"});
    EXPECT_EQ(a.AsString(),
              "000-000 = CRT\r\n"
              "002-000 = 123  003-000 = 1\r\n"
              "003-000 = 5000\r\n"
              "710-000 = 2\r\n"
              "711-001 = linha um\r\n"
              "711-002 = dois\r\n"
              "999-999 = 0\r\n");
    const TREVuTEFDArquivo lido = TREVuTEFDArquivo::Ler(a.AsString());
    EXPECT_EQ(lido.LeInformacao(3), "5000");
    EXPECT_EQ(lido.Linhas(710, 711), (std::vector<std::string>{"linha um", "dois"}));
}
