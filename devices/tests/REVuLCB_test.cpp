#include "devices/transport/REVuLCB.h"

#include "devices/testing/FakePty.h"
#include "devices/tests/DeviceTestSupport.h"

#include <gtest/gtest.h>

namespace lcb_teste {

using devtest::MessageOf;
using quelvar::testing::TPty;

// A reader on the slave of a pseudo-terminal pair; the test plays the scanner on the master.
struct TLeitor {
    TPty pty;
    TREVuLCB lcb;
    int lidos = 0;

    TLeitor()
    {
        lcb.SetPorta(pty.Slave());
        lcb.OnLeCodigo = [this](TREVuLCB&) { ++lidos; };
    }
    // Sends a code and ticks the timer until it is announced (at most a second).
    void Ler(const std::string& bytes)
    {
        const int antes = lidos;
        pty.Write(bytes);
        for (int i = 0; i < 100 && lidos == antes; ++i) {
            lcb.OnTimer();
            if (lidos == antes)
                SleepMs(10);
        }
        ASSERT_EQ(lidos, antes + 1) << "the code was not announced";
    }
};

TEST(LCB, TheSuffixEndsACodeAndIsRemovedUnlessAskedToStay)
{
    const struct {
        const char* sufixo;
        bool excluir;
        std::string leitura;
        std::string codigo;
    } cases[] = {
        {"#13", true, "789123\r", "789123"},
        {"#13", false, "789123\r", "789123\r"},
        {"#13,#10 | CR LF", true, "789123\r\n", "789123"},
        {"", true, "789123", "789123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sufixo + std::string(c.excluir ? " excluir" : " manter"));
        TLeitor t;
        t.lcb.SetSufixo(c.sufixo);
        t.lcb.ExcluirSufixo = c.excluir;
        t.lcb.Ativar();
        ASSERT_TRUE(t.lcb.TimerAtivo());
        t.Ler(c.leitura);
        EXPECT_EQ(t.lcb.UltimaLeitura(), c.leitura);
        EXPECT_EQ(t.lcb.UltimoCodigo(), c.codigo);
    }
}

TEST(LCB, APrefixToIncludeAppliesToTheNextCodeOnlyAndOneToExcludeIsTakenOff)
{
    TLeitor t;
    t.lcb.SetSufixo("#13");
    t.lcb.SetPrefixoAExcluir("]E0");
    t.lcb.Ativar();
    t.lcb.PrefixoAIncluir = "X";
    t.Ler("111\r");
    EXPECT_EQ(t.lcb.UltimoCodigo(), "X111");
    EXPECT_EQ(t.lcb.UltimaLeitura(), "111\r") << "the raw read has no added prefix";
    t.Ler("222\r");
    EXPECT_EQ(t.lcb.UltimoCodigo(), "222");
    t.Ler("]E0333\r");
    EXPECT_EQ(t.lcb.UltimoCodigo(), "333");
}

TEST(LCB, AFullQueuePushesTheOldestCodeOut)
{
    TLeitor t;
    t.lcb.SetSufixo("#13");
    t.lcb.FilaMaxItens = 3;
    t.lcb.SetUsarFila(true);
    t.lcb.Ativar();
    int tirados = 0;
    t.lcb.OnLeFila = [&](TREVuLCB&) { ++tirados; };
    for (const char* codigo : {"1\r", "2\r", "3\r", "4\r"})
        t.Ler(codigo);
    EXPECT_EQ(t.lcb.FilaCount(), 3);
    EXPECT_EQ(t.lcb.LerFila(), "2");
    EXPECT_EQ(t.lcb.UltimoCodigo(), "2");
    EXPECT_EQ(t.lcb.LerFila(), "3");
    EXPECT_EQ(t.lcb.LerFila(), "4");
    EXPECT_EQ(t.lcb.LerFila(), "");
    EXPECT_EQ(tirados, 3);
}

TEST(LCB, AQueueNeedsASuffix)
{
    TREVuLCB lcb;
    EXPECT_EQ(MessageOf([&] { lcb.SetUsarFila(true); }),
              "É necessário definir um Sufixo \r\npara manipular Filas... Ex: #13");
    EXPECT_FALSE(lcb.UsarFila());
    // An empty suffix is kept as a blank, which a queue accepts.
    lcb.SetSufixo("");
    EXPECT_EQ(lcb.Sufixo(), " ");
    lcb.SetUsarFila(true);
    EXPECT_TRUE(lcb.UsarFila());
    EXPECT_EQ(lcb.FilaMaxItens, 100);
}

TEST(LCB, OnlySerialPortsAndAnActiveReaderAreAccepted)
{
    const std::pair<const char*, const char*> portas[] = {
        {"TCP:10.0.0.1", "O REVuLCB foi projetado para Leitores de\n Código de Barras ligados a Portas Seriais."},
        {"TECLADO", "Porta não definida"},
    };
    for (const auto& [porta, mensagem] : portas) {
        SCOPED_TRACE(porta);
        TREVuLCB lcb;
        lcb.SetPorta(porta);
        EXPECT_EQ(MessageOf([&] { lcb.Ativar(); }), mensagem);
        EXPECT_FALSE(lcb.Ativo());
        EXPECT_FALSE(lcb.TimerAtivo());
    }
    TREVuLCB lcb;
    EXPECT_EQ(MessageOf([&] { lcb.EnviarString("x"); }), "Componente REVuLCB não está ATIVO");
    EXPECT_EQ(MessageOf([&] { lcb.LerString(); }), "Componente REVuLCB não está ATIVO");

    TLeitor t;
    t.lcb.Ativar();
    t.lcb.EnviarString("\x05");
    EXPECT_EQ(t.pty.Read(1), "\x05");
    t.lcb.Desativar();
    EXPECT_FALSE(t.lcb.TimerAtivo());
}

TEST(LCB, TheNotationNamesBytesByNumber)
{
    const std::pair<const char*, std::string> cases[] = {
        {"#13", "\r"}, {"#13,#10", "\r\n"}, {" #3 | fim ", "\x03"}, {"AB,#65", "ABA"}, {"#", "#"}, {"", ""},
    };
    for (const auto& [notacao, bytes] : cases) {
        SCOPED_TRACE(notacao);
        EXPECT_EQ(TraduzirSequenciaLCB(notacao), bytes);
    }
}

} // namespace lcb_teste
