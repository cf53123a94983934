// Cheque printing on a receipt printer's cheque station: bank layouts, the page-mode bytes of a
// cheque, the wait for the cheque and the CMC7 band read, on a fake Epson printer.

#include "devices/posprinter/REVuPosPrinter.h"

#include "devices/posprinter/REVuEscPosEpson.h"
#include "devices/tests/DeviceTestSupport.h"
#include "devices/tests/PosPrinterTestSupport.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

using namespace postest;

namespace pos_cheque_teste {

using M = TREVuPosPrinterModelo;
using O = TREVuPosOperacaoCheque;

namespace {

std::string Escrever(const std::string& nome, const std::string& texto)
{
    const std::string arquivo = devtest::TestDir() + "/" + nome;
    WriteFileBytes(arquivo, texto);
    return arquivo;
}

// The placing of a text at page-mode position (x, y), as the Epson set sends it.
std::string Texto(int x, int y, const std::string& texto)
{
    return "\x1B\x24" + posbytes::LE16(x) + "\x1D\x24" + posbytes::LE16(y) + texto + "\x0A";
}

// The page set-up every cheque starts with: page mode on, bottom to top, 540 × 858 at 0,0.
const std::string kPagina = Bytes("1B 4C 1B 54 01 1B 32 1B 57 00 00 00 00 1C 02 5A 03");
// Print the page, leave page mode, form feed.
const std::string kFim = Bytes("1B 0C 1B 53 0C");
// Loading without the band read: wait 5 seconds, then select the slip station.
const std::string kCarrega5 = Bytes("1B 3D 01 1B 66 00 32 1B 4A 00 1D 28 47 02 00 30 04 1D 28 47 02 00 54 01");

const std::string kBanda237 = "<23722509<0180063757>700100018597:";

// An Epson set whose printer reports a cheque unit without a band reader.
class TEpsonSemMICR : public TREVuEscPosEpson {
public:
    using TREVuEscPosEpson::TREVuEscPosEpson;
    std::string LerInfo() override
    {
        Info.Clear();
        AdicionarInfoBool("Cheque", true);
        AdicionarInfoBool(" MICR", false);
        return Info.Text();
    }
};

bool Enviou(const TPrinterOnFake& p, const std::string& bytes)
{
    return p.fake->Sent.find(bytes) != std::string::npos;
}

} // namespace

TEST(PosCheques, LayoutFilesAndTheBuiltInOnes)
{
    struct TCase {
        const char* nome;
        std::string arquivo;   // empty: the built-in layouts
        int pedido;
        int usado;
        const char* nomeLayout;
        TREVuPonto valor;
        int bancoPadrao;
    };
    const TCase cases[] = {
        {"built-in: Bradesco", "", 237, 237, "BRADESCO", {46, 67}, 341},
        {"built-in: a bank without a layout takes Itaú's", "", 422, 341, "ITAU UNIBANCO", {45, 67}, 341},
        {"only bank 999 and a default bank without a layout: 999 becomes the default",
         Escrever("so999.ini", "[Cheque]\r\nDimensao=160,90\r\nBancoPadrao=1\r\n[999]\r\nNome=TESTE\r\nValor=10,20\r\n"),
         5, 999, "TESTE", {10, 20}, 999},
        {"an empty file: no layouts, so PADRAO serves every bank", Escrever("vazio.ini", ""), 237, 0, "PADRAO",
         {43, 63}, 0},
        {"sections that are no positive number are skipped",
         Escrever("secoes.ini", "[Cheque]\r\nBancoPadrao=7\r\n[ABC]\r\nNome=X\r\n[-3]\r\nNome=Y\r\n[007]\r\nNome=SETE\r\nValor=12\r\n"),
         3, 7, "SETE", {12, 0}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TREVuPosCheques cheques(c.arquivo.empty() ? devtest::TestDir() + "/nao-existe.ini" : c.arquivo);
        const TREVuPosCheque* l = cheques.FindPosCheque(c.pedido, true);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->CodBanco, c.usado);
        EXPECT_EQ(l->Nome, c.nomeLayout);
        EXPECT_EQ(l->Valor, c.valor);
        EXPECT_EQ(cheques.BancoPadrao, c.bancoPadrao);
        EXPECT_EQ(cheques.FindPosCheque(c.pedido == c.usado ? -1 : c.pedido, false), nullptr);
    }
    TREVuPosCheques cheques(devtest::TestDir() + "/nao-existe.ini");
    EXPECT_EQ(cheques.FindPosCheque(1, false)->Complemento, (TREVuPonto{165, 10}));
    EXPECT_EQ(cheques.Count(), 9);
    EXPECT_EQ(cheques.Dimensao, (TREVuPonto{154, 93}));
    EXPECT_EQ(devtest::MessageOf([&] { cheques.SetFileName("/nao/existe.ini"); }),
              "Arquivo: /nao/existe.ini não encontrado");
    cheques.SetFileName(Escrever("outro.ini", "[Cheque]\r\n[104]\r\nNome=CAIXA\r\n"));
    EXPECT_FALSE(cheques.Carregado()) << "a new file is read on next use";
    EXPECT_EQ(cheques.FindPosCheque(341, true)->CodBanco, 104);

    EXPECT_EQ(StrToPonto("12, 34"), (TREVuPonto{12, 34}));
    EXPECT_EQ(StrToPonto("12"), (TREVuPonto{12, 0}));
    EXPECT_EQ(StrToPonto("a,7,8"), (TREVuPonto{0, 0}));
}

TEST(PosPrinterCheque, AChequeComesOutAsOnePageOfPlacedTexts)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    EnsinarEstacaoChequeEpson(*p.fake, true);
    p.Pronta();
    p.pos.ImprimirCheque(341, 1234.5, EncodeDate(2026, 3, 7), "Fulano de Tal", "Curitiba", "Ref 1");

    // The amount in words with the currency's names, as a cheque must carry them.
    const std::string extenso = "Hum Mil, Duzentos e Trinta e Quatro Reais e Cinquenta Centavos";
    // Itaú's layout (Dimensao 154,93): each point measured from the right and bottom edges.
    const std::string cheque = kPagina + Texto(615, 161, "#1.234,50#") + Texto(22, 204, "#" + extenso + "#") +
                               Texto(5, 285, "Fulano de Tal") + Texto(333, 328, "Curitiba") + Texto(531, 328, "07") +
                               Texto(587, 328, "Mar\x87o") + Texto(768, 328, "2026") + Texto(5, 514, "Ref 1") + kFim;
    ASSERT_GE(p.fake->Sends.size(), 2u);
    EXPECT_EQ(Hex(p.fake->Sends[p.fake->Sends.size() - 2]), Hex(kCarrega5));
    EXPECT_EQ(Hex(p.fake->Sends.back()), Hex(cheque));
    EXPECT_TRUE(p.Logged("ImprimirCheque( 341, 1234,5, 07/03/2026, Fulano de Tal, Curitiba, Ref 1, NaoLerCMC7, 5 )"));

    // The region stays set for the cheque.
    EXPECT_EQ(p.pos.ConfigModoPagina.Largura, 540);
    EXPECT_EQ(p.pos.ConfigModoPagina.Altura, 858);
    EXPECT_EQ(p.pos.ConfigModoPagina.Direcao, TREVuPosDirecao::dirBaixoParaTopo);
}

TEST(PosPrinterCheque, ABankWithoutLayoutUsesTheDefaultBanksAndSaysSo)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    EnsinarEstacaoChequeEpson(*p.fake, true);
    p.Pronta();
    p.pos.ImprimirCheque(422, 10, EncodeDate(2026, 1, 2), "A", "B", "");
    EXPECT_TRUE(p.Logged("   Banco 422 nao encontrado, usando Banco: 341"));
    EXPECT_TRUE(Enviou(p, Texto(615, 161, "#10,00#"))) << "Itaú's amount position";
    EXPECT_TRUE(Enviou(p, Texto(587, 328, "Janeiro")));
}

TEST(PosPrinterCheque, PrintersWithoutChequeStation)
{
    {
        TPrinterOnFake p(M::ppEscPosEpson);
        EnsinarEstacaoChequeEpson(*p.fake, false);
        p.Pronta();
        EXPECT_EQ(MessageOf([&] { p.pos.ImprimirCheque(1, 1, EncodeDate(2026, 1, 2), "", "", ""); }),
                  "Sem Impressora de Cheques");
        EXPECT_EQ(MessageOf([&] { p.pos.ImprimirTextoCheque(1, 1, "x"); }), "Sem Impressora de Cheques");
        EXPECT_EQ(MessageOf([&] { p.pos.LerCMC7(); }), "Sem leitor MICR");
    }
    {
        // A port that cannot answer: the station is unknown (-1), so the cheque is printed.
        TPrinterOnFake p(M::ppEscPosEpson, devtest::TestDir() + "/cheque.prn");
        p.Pronta();
        p.pos.ImprimirCheque(1, 1, EncodeDate(2026, 1, 2), "", "", "", true);
        EXPECT_EQ(p.pos.TemCheque(), -1);
        EXPECT_TRUE(Enviou(p, kCarrega5)) << "no band read on a port that cannot answer";
        EXPECT_TRUE(Enviou(p, kPagina));
        EXPECT_NE(MessageOf([&] { p.pos.LerCMC7(); }).find("Leitura de Informações não disponível na porta: "),
                  std::string::npos);
    }
}

TEST(PosPrinterCheque, WithoutBandReaderThereIsNoWaitNorRead)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    TEpsonSemMICR semMicr(p.pos);
    p.pos.SetModeloExterno(&semMicr);
    int eventos = 0;
    p.pos.OnAguardarCheque = [&](TREVuPosPrinterStatus, O, bool&) { ++eventos; };
    p.Pronta();
    p.pos.ImprimirCheque(341, 5, EncodeDate(2026, 1, 2), "", "", "", true);
    EXPECT_EQ(p.pos.TemMICR(), 0);
    EXPECT_EQ(eventos, 0);
    EXPECT_TRUE(p.waits.empty());
    EXPECT_FALSE(Enviou(p, Bytes("10 04 05"))) << "the slip station is not asked";
    EXPECT_FALSE(Enviou(p, Bytes("1C 62"))) << "no band is read";
    EXPECT_TRUE(Enviou(p, kCarrega5));
    EXPECT_TRUE(Enviou(p, Texto(615, 161, "#5,00#")));
    p.pos.SetModeloExterno(nullptr);
}

TEST(PosPrinterCheque, WithBandReaderItWaitsForTheChequeAndTakesTheBankOfItsBand)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    // First answer: waiting, cheque not yet at the top; then at the top.
    EnsinarEstacaoChequeEpson(*p.fake, true, {Bytes("28"), Bytes("08")}, kBanda237);
    std::vector<O> eventos;
    p.pos.OnAguardarCheque = [&](TREVuPosPrinterStatus, O op, bool&) { eventos.push_back(op); };
    p.Pronta();
    p.pos.ImprimirCheque(341, 5, EncodeDate(2026, 1, 2), "", "", "", true, 9);

    std::vector<O> esperado = {O::agcImpressao};
    esperado.insert(esperado.end(), 10, O::agcSleep);
    esperado.push_back(O::agcConcluido);
    EXPECT_EQ(eventos, esperado);
    EXPECT_EQ(std::count(p.waits.begin(), p.waits.end(), 50), 10) << "half a second in 50 ms pauses";
    // Loading with the band read first (no wait of its own).
    EXPECT_TRUE(Enviou(p, Bytes("1B 3D 01 1B 66 00 00 1B 4A 00 1C 28 66 08 00 00 FF 01 01 02 01 03 00 1C 61 30 01 "
                                "1D 28 47 02 00 30 04 1D 28 47 02 00 54 01")));
    EXPECT_TRUE(p.Logged("   Usando CodBanco 237, lido do CMC7"));
    EXPECT_TRUE(Enviou(p, Texto(610, 161, "#5,00#"))) << "Bradesco's amount position";
}

TEST(PosPrinterCheque, ACancelledWaitEjectsAndPrintsNothing)
{
    struct TCase {
        const char* nome;
        std::vector<std::string> status;
        bool cancela;
        std::vector<O> eventos;
    };
    const TCase cases[] = {
        {"cancelled by the event", {Bytes("28")}, true, {O::agcImpressao, O::agcCancelado}},
        {"the printer does not wait for a cheque", {Bytes("20")}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TPrinterOnFake p(M::ppEscPosEpson);
        EnsinarEstacaoChequeEpson(*p.fake, true, c.status, kBanda237);
        std::vector<O> eventos;
        p.pos.OnAguardarCheque = [&](TREVuPosPrinterStatus, O op, bool& cancelar) {
            eventos.push_back(op);
            if (c.cancela && op == O::agcImpressao)
                cancelar = true;
        };
        p.Pronta();
        p.pos.ImprimirCheque(341, 5, EncodeDate(2026, 1, 2), "", "", "", true);
        EXPECT_EQ(eventos, c.eventos);
        EXPECT_FALSE(Enviou(p, Bytes("1B 4C"))) << "no page";
        EXPECT_EQ(Enviou(p, Bytes("10 05 03 18 1B 53 1C 61 32 0C")), c.cancela) << "ejected only when cancelled";
    }
}

TEST(PosPrinterCheque, OneTextAndTheBandRead)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    EnsinarEstacaoChequeEpson(*p.fake, true, {Bytes("08")}, "  " + kBanda237 + " ");
    p.Pronta();
    // A point beyond the cheque's width is placed one unit in: trunc(1 × 5.65), trunc(1 × 6.2).
    p.pos.ImprimirTextoCheque(200, 100, "<n>x</n>");
    EXPECT_EQ(Hex(p.fake->Sends.back()), Hex(kPagina + Texto(5, 6, Bytes("1B 21 08 'x' 1B 21 00")) + kFim));
    EXPECT_TRUE(p.Logged("ImprimirTextoCheque( 200, 100, <n>x</n> )"));

    p.fake->Sent.clear();
    p.pos.LerCMC7(true);
    EXPECT_TRUE(Enviou(p, Bytes("1B 3D 01 1B 66 00 00 1B 4A 00 1C 28 66 08 00 00 FF 01 01 02 01 03 00 1C 61 30 01")));
    EXPECT_EQ(p.pos.LeituraCheque(), kBanda237) << "the header and the blanks are dropped";
    EXPECT_TRUE(p.Logged("GetLeituraCheque"));

    p.fake->Sent.clear();
    p.pos.EjetarCheque();
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("10 05 03 18 1B 53 1C 61 32 0C")));
}

TEST(PosPrinterCheque, TheReadersAnswerIsKeptOnlyWhenItReportsNoFailure)
{
    struct TCase {
        const char* nome;
        std::string resposta;
        std::string banda;
    };
    const TCase cases[] = {
        {"two-byte header, status clear", "_@<1234>", "<1234>"},
        {"two-byte header, failure bit 5", "_ <1234>", ""},
        {"three-byte header", "7*@<12 34>", "<1234>"},
        {"one-byte header: the whole answer", "=123=456", "=123=456"},
        {"text before the first = is dropped", "_@abc=123", "=123"},
        {"unknown header", "X<1234>", ""},
        {"no answer", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TPrinterOnFake p(M::ppEscPosEpson);
        if (!c.resposta.empty())
            p.fake->Answer(Bytes("1C 62"), {c.resposta + std::string(1, '\0')});
        p.Pronta();
        EXPECT_EQ(p.pos.LeituraCheque(), c.banda);
    }
}

} // namespace pos_cheque_teste
