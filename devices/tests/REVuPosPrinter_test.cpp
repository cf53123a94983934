#include "devices/posprinter/REVuPosPrinter.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/tests/PosPrinterTestSupport.h"
#include "devices/posprinter/REVuEscPosEpson.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

using namespace postest;

namespace pos_printer_teste {

using M = TREVuPosPrinterModelo;

namespace {

const std::string kInitEpson = Bytes("1B 32 1B 74 02");

std::vector<std::string> HexOf(const std::vector<std::string>& sends)
{
    std::vector<std::string> out;
    for (const auto& s : sends)
        out.push_back(Hex(s));
    return out;
}

} // namespace

TEST(PosPrinter, ImprimirNeedsAnActivePrinterUnlessThePortIsControlled)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    EXPECT_EQ(MessageOf([&] { p.pos.Imprimir("x"); }), "Não está Ativo");
    EXPECT_EQ(MessageOf([&] { p.pos.AbrirGaveta(); }), "Não está Ativo");
    EXPECT_EQ(p.fake->Connects, 0);
    EXPECT_EQ(p.fake->Sent, "");

    p.pos.ControlePorta = true;
    p.pos.Imprimir("x");
    EXPECT_EQ(Hex(p.fake->Sent), Hex(kInitEpson + "x"));
    EXPECT_EQ(p.fake->Connects, 1);
    EXPECT_FALSE(p.fake->Connected) << "the port is closed after the send";
    EXPECT_TRUE(p.pos.Ativo());
}

TEST(PosPrinter, InitialisationGoesOutOnceAfterEachActivationAndAfterReset)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    p.pos.Ativar();
    EXPECT_FALSE(p.pos.Inicializada());
    p.pos.Imprimir("a");
    p.pos.Imprimir("b");
    p.pos.Zerar();
    p.pos.Imprimir("c");
    p.pos.Reset();
    EXPECT_FALSE(p.pos.Inicializada());
    p.pos.Imprimir("d");
    p.pos.Desativar();
    p.pos.Ativar();
    p.pos.Imprimir("e");
    const std::vector<std::string> expected = {
        Hex(kInitEpson + "a"), Hex("b"), Hex(Bytes("1B 40")), Hex(kInitEpson), Hex("c"),
        Hex(Bytes("1B 40")), Hex(kInitEpson + "d"), Hex(kInitEpson + "e")};
    EXPECT_EQ(HexOf(p.fake->Sends), expected);
}

TEST(PosPrinter, TextsHoldingTheInitialisationOrExactlyZeraGetNoPrefix)
{
    struct TCase {
        const char* nome;
        std::string texto;
        bool inicializada;
    };
    const TCase cases[] = {
        {"text with the initialisation inside", "ab" + kInitEpson + "c", true},
        {"exactly the reset command", Bytes("1B 40"), false},
        {"the reset command and more", Bytes("1B 40") + "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TPrinterOnFake p(M::ppEscPosEpson);
        p.pos.Ativar();
        p.pos.ImprimirCmd(c.texto);
        const std::string expected = c.inicializada && c.texto.find(kInitEpson) == std::string::npos ? kInitEpson + c.texto
                                                                                                    : c.texto;
        EXPECT_EQ(Hex(p.fake->Sent), Hex(expected));
        EXPECT_EQ(p.pos.Inicializada(), c.inicializada);
    }
}

TEST(PosPrinter, LineBreaksBecomeTheLineFeedOfTheSet)
{
    struct TCase {
        const char* texto;
        bool pulaLinha;
        const char* esperado;
    };
    const TCase cases[] = {
        {"a\r\nb\rc\n", false, "a\nb\nc\n"},
        {"a\n\r\nb", true, "a\n\nb\n"},
        {"", true, "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.texto)));
        TPrinterOnFake p(M::ppTexto);
        p.pos.Ativar();
        p.pos.Imprimir(c.texto, c.pulaLinha);
        EXPECT_EQ(p.fake->Sent, c.esperado);
    }
}

TEST(PosPrinter, CopiesRepeatTheBytesAndAControlledPortOpensForEach)
{
    TPrinterOnFake kept(M::ppEscPosEpson);
    kept.pos.Ativar();
    kept.pos.Imprimir("<n>r</n>", false, true, true, 3);
    const std::string recibo = Bytes("1B 21 08 'r' 1B 21 00");
    EXPECT_EQ(HexOf(kept.fake->Sends), (std::vector<std::string>{Hex(kInitEpson + recibo), Hex(recibo), Hex(recibo)}));
    EXPECT_EQ(kept.fake->Connects, 1);

    TPrinterOnFake controlled(M::ppEscPosEpson);
    controlled.pos.ControlePorta = true;
    controlled.pos.Imprimir("r", false, true, true, 3);
    EXPECT_EQ(HexOf(controlled.fake->Sends), std::vector<std::string>(3, Hex(kInitEpson + "r")));
    EXPECT_EQ(controlled.fake->Connects, 3);
    EXPECT_EQ(controlled.fake->Disconnects, 3);

    TPrinterOnFake none(M::ppEscPosEpson);
    none.pos.Ativar();
    none.pos.Imprimir("r", false, true, true, 0);
    EXPECT_EQ(none.fake->Sent, "");
}

TEST(PosPrinter, BufferLinesGoOutWithTheNextTextOrByThemselvesPastLinhasBuffer)
{
    TPrinterOnFake p(M::ppTexto);
    p.pos.Ativar();
    p.pos.Buffer().Add("l1");
    p.pos.Buffer().Add("l2");
    EXPECT_EQ(p.fake->Sent, "") << "LinhasBuffer 0 never flushes";
    p.pos.Imprimir("tail");
    EXPECT_EQ(p.fake->Sent, "l1\nl2tail");
    EXPECT_EQ(p.pos.Buffer().Count(), 0);

    p.fake->Sent.clear();
    p.pos.LinhasBuffer = 2;
    p.pos.Buffer().Add("a");
    p.pos.Buffer().Add("b");
    EXPECT_EQ(p.fake->Sent, "");
    p.pos.Buffer().Add("c");
    EXPECT_EQ(p.fake->Sent, "a\nb\nc");
    EXPECT_EQ(p.pos.Buffer().Count(), 0);
}

TEST(PosPrinter, AFailedSendEmptiesTheBufferAndClosesAControlledPort)
{
    TREVuPosPrinter pos;
    pos.SetPorta("NULL");
    auto t = std::make_unique<quelvar::testing::TFaultyDeviceTransport>(&pos.Device(), 3);
    auto* fake = t.get();
    pos.Device().SetTransporte(TREVuDeviceType::dtNenhum, std::move(t));
    pos.ControlePorta = true;
    pos.Buffer().Add("line one");
    EXPECT_THROW(pos.Imprimir("more"), EREVuDeviceError);
    EXPECT_EQ(fake->Sent, "lin");
    EXPECT_EQ(pos.Buffer().Count(), 0);
    EXPECT_FALSE(fake->Connected);
    EXPECT_FALSE(pos.Device().Ativo());
}

TEST(PosPrinter, FeedsDrawerAndCutSendTheirCommands)
{
    struct TCase {
        const char* nome;
        int linhasEntreCupons;
        std::function<void(TREVuPosPrinter&)> op;
        const char* esperado;
        std::vector<int> waits;
    };
    const TCase cases[] = {
        {"PularLinhas(0) feeds LinhasEntreCupons", 2, [](TREVuPosPrinter& p) { p.PularLinhas(0); }, "20 0A 20 0A", {}},
        {"PularLinhas(0) with none feeds nothing", 0, [](TREVuPosPrinter& p) { p.PularLinhas(0); }, "", {}},
        {"PularLinhas(3)", 0, [](TREVuPosPrinter& p) { p.PularLinhas(3); }, "20 0A 20 0A 20 0A", {}},
        {"drawer 2", 0, [](TREVuPosPrinter& p) { p.AbrirGaveta(2); }, "1B 70 01 32 C8", {500}},
        {"partial cut", 0, [](TREVuPosPrinter& p) { p.CortarPapel(true); }, "1D 56 01", {500}},
        {"total cut", 5, [](TREVuPosPrinter& p) { p.CortarPapel(); }, "1D 56 00", {500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TPrinterOnFake p(M::ppEscPosEpson);
        p.pos.LinhasEntreCupons = c.linhasEntreCupons;
        p.Pronta();
        c.op(p.pos);
        EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes(c.esperado)));
        EXPECT_EQ(p.waits, c.waits);
    }
}

TEST(PosPrinter, WriteOnlyPortsAnswerApenasEscritaWithoutTouchingThePort)
{
    for (const char* porta : {"LPT1", "RAW:Cozinha", "/tmp/recibo.txt"}) {
        SCOPED_TRACE(porta);
        TREVuPosPrinter pos;
        pos.SetModelo(M::ppEscPosEpson);
        pos.SetPorta(porta);
        EXPECT_FALSE(pos.PodeLerDaPorta());
        EXPECT_EQ(pos.LerStatusImpressora(3), TREVuPosPrinterStatus{TREVuPosTipoStatus::stApenasEscrita});
        EXPECT_FALSE(pos.Ativo());
        EXPECT_EQ(MessageOf([&] { pos.LerInfoImpressora(); }),
                  "Leitura de Informações não disponível na porta: " + EnumName(pos.Device().DeviceType()));
        EXPECT_EQ(pos.TemGuilhotina(), -1);
        EXPECT_EQ(pos.TemCheque(), -1);
    }
}

TEST(PosPrinter, ModelChangesDeactivateAndAnExternalSetIsTheCallers)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    p.pos.Ativar();
    EXPECT_EQ(MessageOf([&] { p.pos.SetModelo(M::ppExterno); }), "Nenhum Modelo Externo atribuído");
    EXPECT_FALSE(p.pos.Ativo());
    EXPECT_EQ(p.pos.Modelo(), M::ppEscPosEpson);
    EXPECT_EQ(p.pos.PosPrinter().ModeloStr(), "EscPosEpson");

    p.pos.Ativar();
    p.pos.SetModelo(M::ppEscBematech);
    EXPECT_FALSE(p.pos.Ativo());
    EXPECT_EQ(MessageOf([&] { p.pos.Imprimir("x"); }), "Não está Ativo");

    auto externo = std::make_unique<TREVuEscPosEpson>(p.pos);
    p.pos.SetModeloExterno(externo.get());
    EXPECT_EQ(p.pos.Modelo(), M::ppExterno);
    EXPECT_EQ(&p.pos.PosPrinter(), externo.get());
    p.pos.SetModeloExterno(nullptr);
    EXPECT_EQ(p.pos.Modelo(), M::ppTexto);
    EXPECT_EQ(p.pos.ModeloExterno(), nullptr);
    EXPECT_EQ(externo->ModeloStr(), "EscPosEpson") << "the external set outlives its use";
}

TEST(PosPrinter, AHandledSendReachesNoDeviceYetMarksThePrinterInitialised)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    std::string seen;
    p.pos.OnEnviarStringDevice = [&](const std::string& bytes, bool& handled) {
        seen = bytes;
        handled = true;
    };
    p.pos.Ativar();
    p.pos.Imprimir("x");
    EXPECT_EQ(p.fake->Sent, "");
    EXPECT_EQ(Hex(seen), Hex(kInitEpson + "x"));
    EXPECT_TRUE(p.pos.Inicializada());
}

// No vendor library is beside the test program: the brands are known, their libraries are not.
TEST(PosPrinter, UsbModePortsNeedAVendorLibrary)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DLL", "Nenhuma biblioteca de modo USB encontrada"},
        {"DLL: xpto ", "Marca XPTO, não tem suporte em modo USB"},
        {"DLL: elgin ", "Erro ao carregar a função: PrtPrinterCreatorW na Biblioteca: HprtPrinter.dll"},
        {"DLL:EPSON", "Erro ao carregar a função: IniciaPorta na Biblioteca: InterfaceEpsonNF.dll"},
    };
    for (const auto& [porta, mensagem] : cases) {
        SCOPED_TRACE(porta);
        TREVuPosPrinter pos;
        pos.SetPorta(porta);
        EXPECT_EQ(MessageOf([&] { pos.Ativar(); }), mensagem);
        EXPECT_FALSE(pos.Ativo());
        EXPECT_FALSE(pos.Device().Ativo());
        EXPECT_EQ(pos.Hook(), nullptr);
    }
}

TEST(PosPrinter, TheLogShowsActivationAndTagsReadably)
{
    const std::string log = devtest::OutputDir() + "/pos.log";
    TPrinterOnFake p(M::ppEscPosEpson);
    p.pos.ArqLOG = log;
    p.pos.Ativar();
    p.pos.Imprimir("<n>x</n>");
    const std::string text = ReadFileBytes(log);
    EXPECT_NE(text.find("\r\nATIVAR - "), std::string::npos);
    EXPECT_NE(text.find("\r\n  - Modelo.: EscPosEpson\r\n  - TimeOut: 300 milissegundos\r\n  - Porta..: NULL\r\n"
                        "  - Tipo...: Nenhum\r\n"),
              std::string::npos);
    EXPECT_NE(text.find(" - TraduzirTag(<n>) -> [ESC]![BS]\r\n"), std::string::npos);
    EXPECT_NE(text.find(" - Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM\r\n"), std::string::npos);
    EXPECT_NE(text.find(" - EnviarStringDevice([ESC]2[ESC]t[STX][ESC]![BS]x[ESC]![NUL])\r\n"), std::string::npos);

    // A handler that takes the lines keeps them out of the file.
    std::vector<std::string> lines;
    p.pos.OnGravarLog = [&](const std::string& line, bool& handled) {
        lines.push_back(line);
        handled = true;
    };
    const size_t size = text.size();
    p.pos.Imprimir("y");
    EXPECT_EQ(ReadFileBytes(log).size(), size);
    EXPECT_TRUE(devtest::Contains(lines, "EnviarStringDevice(y)"));
    p.pos.Desativar();
    EXPECT_NE(lines.back().find("DESATIVAR - "), std::string::npos) << "closing explicitly is logged";
}

// A printer destroyed while active closes its port without a word: its log handler may reach what
// its owner destroyed before it (here the lines, dropped before the printer goes).
TEST(PosPrinter, DestroyingAnActivePrinterCallsNoHandler)
{
    auto lines = std::make_unique<std::vector<std::string>>();
    TPrinterOnFake p(M::ppEscPosEpson);
    p.pos.OnGravarLog = [&lines](const std::string& line, bool& handled) {
        if (!lines) ADD_FAILURE() << "the handler ran after its owner was gone: " << line;
        else lines->push_back(line);
        handled = true;
    };
    p.pos.Ativar();
    EXPECT_FALSE(lines->empty());
    lines.reset();
}

}  // namespace pos_printer_teste
