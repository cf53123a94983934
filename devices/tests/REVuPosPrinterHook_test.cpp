#include "devices/posprinter/REVuPosPrinterHook.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "devices/tests/DeviceTestSupport.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace poshook_teste {

using devtest::MessageOf;
using devtest::TestDir;

// A stand-in for "InterfaceEpsonNF.dll": its functions answer from these values and note the
// bytes sent and the port opened.
struct TEpsonLib {
    int status = 0;
    int gaveta = 0;
    const char* slip = "111";
    const char* modelo = "TM-T20";
    const char* serie = "X5KD012345";
    std::string porta;
    std::vector<std::string> enviados;
};
TEpsonLib g_epson;

extern "C" {
int FakeIniciaPorta(const char* p)
{
    g_epson.porta = p;
    return 1;
}
int FakeFechaPorta() { return 1; }
int FakeComandoTX(const char* d, int n)
{
    g_epson.enviados.emplace_back(d, static_cast<size_t>(n));
    return 1;
}
int FakeLeStatus() { return g_epson.status; }
int FakeLeStatusGaveta() { return g_epson.gaveta; }
int FakeLeStatusSlip(char* b)
{
    std::memcpy(b, g_epson.slip, std::strlen(g_epson.slip));
    return 1;
}
int FakeLeModelo(char* b)
{
    std::memcpy(b, g_epson.modelo, std::strlen(g_epson.modelo));
    return 1;
}
int FakeLeNumeroSerie(char* b)
{
    std::memcpy(b, g_epson.serie, std::strlen(g_epson.serie));
    return 1;
}
int FakeLeMICR(char*) { return 0; }
}

class TFakeEpsonLib : public TREVuBibliotecaHook {
public:
    void* Funcao(const std::string& nome) override
    {
        static const std::map<std::string, void*> funcoes = {
            {"IniciaPorta", reinterpret_cast<void*>(&FakeIniciaPorta)},
            {"FechaPorta", reinterpret_cast<void*>(&FakeFechaPorta)},
            {"ComandoTX", reinterpret_cast<void*>(&FakeComandoTX)},
            {"Le_Status", reinterpret_cast<void*>(&FakeLeStatus)},
            {"Le_Status_Gaveta", reinterpret_cast<void*>(&FakeLeStatusGaveta)},
            {"Le_Status_Slip", reinterpret_cast<void*>(&FakeLeStatusSlip)},
            {"LeModelo", reinterpret_cast<void*>(&FakeLeModelo)},
            {"LeNumeroSerie", reinterpret_cast<void*>(&FakeLeNumeroSerie)},
            {"LeMICR", reinterpret_cast<void*>(&FakeLeMICR)},
        };
        const auto it = funcoes.find(nome);
        return it == funcoes.end() ? nullptr : it->second;
    }
};

// The program's folder moved to the test's folder holding the named library files, with the fake
// Epson library loaded for "InterfaceEpsonNF.dll" and the system's loader for any other.
struct TLibraries {
    std::string antes = ExecutableDir();
    explicit TLibraries(const std::vector<std::string>& arquivos)
    {
        g_epson = TEpsonLib();
        SetExecutableDir(TestDir());
        for (const auto& a : arquivos)
            WriteFileBytes(TestDir() + "/" + a, "");
        SetCarregadorBibliotecaHook([](const std::string& caminho) -> std::unique_ptr<TREVuBibliotecaHook> {
            if (ExtractFileName(caminho) == "InterfaceEpsonNF.dll" && FileExists(caminho))
                return std::make_unique<TFakeEpsonLib>();
            return nullptr;
        });
    }
    ~TLibraries()
    {
        SetCarregadorBibliotecaHook({});
        SetExecutableDir(antes);
    }
};

TEST(EpsonUSBPrinter, StatusRequestsAreAnsweredFromTheLibraryAndNotSent)
{
    const struct {
        std::string request;
        int status, gaveta;
        const char* slip;
        unsigned char byte;
    } cases[] = {
        {"\x10\x04\x04", 32, 0, "111", 0x40}, {"\x10\x04\x04", 5, 0, "111", 0x04}, {"\x10\x04\x04", 0, 0, "111", 0x00},
        {"\x10\x04\x02", 0, 0, "111", 0x40},  {"\x10\x04\x02", 9, 0, "111", 0x04}, {"\x10\x04\x02", 32, 0, "111", 0x20},
        {"\x10\x04\x01", 0, 2, "111", 0x04},  {"\x10\x04\x01", 0, 0, "111", 0x00}, {"\x10\x04\x05", 0, 0, "100", 0x6E},
        {"\x10\x04\x05", 0, 0, "011", 0x06},  {"\x10\x04\x03", 32, 2, "111", 0x00},
    };
    TLibraries libs({"InterfaceEpsonNF.dll"});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.request[2]) + " status " + std::to_string(c.status) + " slip " + c.slip);
        g_epson.status = c.status;
        g_epson.gaveta = c.gaveta;
        g_epson.slip = c.slip;
        TEpsonUSBPrinter hook;
        hook.Init();
        hook.Open("DLL:EPSON");
        EXPECT_EQ(g_epson.porta, "USB");
        hook.WriteData(c.request);
        EXPECT_TRUE(g_epson.enviados.empty()) << "the request itself is not sent";
        EXPECT_EQ(hook.ReadData(1, 100), std::string(1, static_cast<char>(c.byte)));
        EXPECT_EQ(hook.ReadData(1, 100), "") << "answered once";
    }
    TEpsonUSBPrinter hook;
    hook.Init();
    hook.Open("USB");
    hook.WriteData("\x1B@texto");
    EXPECT_EQ(g_epson.enviados, std::vector<std::string>{"\x1B@texto"});
}

TEST(EpsonUSBPrinter, IdentityRequestsAreAnsweredFromTheLibrary)
{
    const struct {
        std::string request;
        const char* modelo;
        std::string answer;
    } cases[] = {
        {"\x1DI2", "TM-T20", "\x02"}, {"\x1DI2", "TM-H6000IV", "\x0A"}, {"\x1DI" "A", "TM-T20", "A"},
        {"\x1DI" "B", "TM-T20", "_EPSON"}, {"\x1DI" "C", "TM-T20", "TM-T20"}, {"\x1DI" "D", "TM-T20", "X5KD012345"},
        {"\x1C" "b", "TM-T20", ""},
    };
    TLibraries libs({"InterfaceEpsonNF.dll"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        g_epson.modelo = c.modelo;
        TEpsonUSBPrinter hook;
        hook.Init();
        hook.Open("USB");
        hook.WriteData(c.request);
        EXPECT_EQ(hook.ReadData(0, 100), c.answer);
        EXPECT_TRUE(g_epson.enviados.empty());
    }
}

TEST(PosPrinterHook, AClosedOrUninitialisedHookRefusesItsCalls)
{
    TLibraries libs({"InterfaceEpsonNF.dll"});
    TEpsonUSBPrinter hook;
    EXPECT_EQ(MessageOf([&] { hook.Open("USB"); }), "TEpsonUSBPrinter não foi inicializada");
    EXPECT_FALSE(hook.Connected);
    hook.Init();
    EXPECT_EQ(MessageOf([&] { hook.WriteData("x"); }), "Não conectado a impressora EPSON");
}

TEST(PosPrinterHook, TheReceiptPrinterChoosesTheHookOfTheLibraryPresent)
{
    const struct {
        std::vector<std::string> arquivos;
        const char* porta;
        const char* resultado;
    } cases[] = {
        {{}, "DLL", "Nenhuma biblioteca de modo USB encontrada"},
        {{"InterfaceEpsonNF.dll"}, "DLL", "TEpsonUSBPrinter"},
        // The first registered whose library is present.
        {{"InterfaceEpsonNF.dll", "HprtPrinter.dll"}, "DLL",
         "Erro ao carregar a função: PrtPrinterCreatorW na Biblioteca: HprtPrinter.dll"},
        {{"HprtPrinter.dll"}, "DLL:EPSON", "Erro ao carregar a função: IniciaPorta na Biblioteca: InterfaceEpsonNF.dll"},
        {{"InterfaceEpsonNF.dll"}, "DLL:BEMATECH", "Marca BEMATECH, não tem suporte em modo USB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.porta);
        std::filesystem::remove_all(TestDir());
        std::filesystem::create_directories(TestDir());
        TLibraries libs(c.arquivos);
        TREVuPosPrinter pos;
        pos.SetPorta(c.porta);
        const std::string r = MessageOf([&] { pos.Ativar(); });
        EXPECT_EQ(pos.Hook() ? pos.Hook()->ClassName() : r, c.resultado);
        EXPECT_EQ(pos.Ativo(), pos.Hook() != nullptr);
    }
}

TEST(PosPrinterHook, APrinterOnTheEpsonLibraryPrintsAndReadsItsStatusThroughIt)
{
    TLibraries libs({"InterfaceEpsonNF.dll"});
    g_epson.status = 32;
    TREVuPosPrinter pos;
    pos.SetPorta("DLL:EPSON");
    pos.Ativar();
    EXPECT_EQ(pos.Modelo(), TREVuPosPrinterModelo::ppEscPosEpson);
    EXPECT_EQ(g_epson.porta, "USB");
    pos.Imprimir("Obrigado");
    ASSERT_FALSE(g_epson.enviados.empty());
    EXPECT_NE(g_epson.enviados.back().find("Obrigado"), std::string::npos);
    g_epson.enviados.clear();
    EXPECT_TRUE(pos.LerStatusImpressora(1).Has(TREVuPosTipoStatus::stSemPapel));
    for (const auto& e : g_epson.enviados)
        EXPECT_NE(e.substr(0, 2), "\x10\x04") << "a status request reached the library";
    pos.Desativar();
    EXPECT_FALSE(pos.Hook()->Connected);

    // Another brand on the same printer replaces the hook.
    pos.SetPorta("DLL:ELGIN");
    EXPECT_EQ(MessageOf([&] { pos.Ativar(); }),
              "Erro ao carregar a função: PrtPrinterCreatorW na Biblioteca: HprtPrinter.dll");
    EXPECT_EQ(pos.Hook(), nullptr);
}

} // namespace poshook_teste
