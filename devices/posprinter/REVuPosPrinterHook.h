#pragma once

// The hooks through which the receipt printer reaches printers that only their maker's library
// can drive ("DLL" ports), the registry of hook classes and the two vendor-library hooks.

#include "platform/rtl/Exception.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A failure of a library hook to load its library or resolve one of its functions.
class EREVuPosPrinterHook : public Exception {
public:
    using Exception::Exception;
};

// A loaded vendor library: its functions by name.
class TREVuBibliotecaHook {
public:
    virtual ~TREVuBibliotecaHook() = default;
    // The function's address, or null when the library has none of that name.
    virtual void* Funcao(const std::string& nome) = 0;
};

// Loads the library `caminho`; null when it cannot be loaded. The program's loader opens it from
// the program's folder with the system's dynamic loader; tests put a fake library in its place.
using TCarregadorBibliotecaHook = std::function<std::unique_ptr<TREVuBibliotecaHook>(const std::string& caminho)>;
// The loader in use, and a way to replace it (an empty one restores the system's).
TCarregadorBibliotecaHook& CarregadorBibliotecaHook();
void SetCarregadorBibliotecaHook(TCarregadorBibliotecaHook carregador);
// Whether the file `LibName` is in the program's folder (the loader may still fail to load it).
bool BibliotecaHookPresente(const std::string& LibName);

// The base of the library hooks: a printer reached by a vendor library instead of a port.
class TREVuPosPrinterHook {
public:
    TREVuPosPrinterHook();
    // Shuts the hook down (closing and unloading).
    virtual ~TREVuPosPrinterHook();
    TREVuPosPrinterHook(const TREVuPosPrinterHook&) = delete;
    TREVuPosPrinterHook& operator=(const TREVuPosPrinterHook&) = delete;

    virtual bool GetInitialized();
    virtual bool GetConnected();
    // Throws EREVuPosPrinterHook "<class> não foi inicializada" when not initialised.
    void VerificarInicializada();
    // Throws EREVuPosPrinterHook "Não conectado a impressora <PrinterName>" when not connected.
    void VerificarConectada();
    // Loads the library and resolves the hook's functions; throws EREVuPosPrinterHook "Erro ao
    // carregar a função: f na Biblioteca: lib" (the base resolves none).
    virtual void CarregarFuncoes();
    // Unloads the library when initialised.
    virtual void DescarregarBiblioteca();
    // Loads the functions and marks the hook initialised and closed; nothing when initialised.
    virtual void Init();
    // Closes and unloads when initialised.
    virtual void Shutdown();
    // Opens the printer on the port ("USB" for USB and DLL ports); nothing when connected.
    virtual void Open(const std::string& APort);
    virtual void Close();
    virtual void WriteData(const std::string& AData);
    virtual std::string ReadData(int NumBytes, int ATimeOut);
    virtual std::string ClassName() const;

    bool Initialized = false;
    bool Connected = false;
    std::string PrinterName = "NONE";
    std::string LibName;
    // The printer command set the hook's printer speaks (1 = ppEscPosEpson).
    int PosPrinterModel = 1;

protected:
    // The address of a function of LibName, loading the library on first use; throws
    // EREVuPosPrinterHook "Erro ao carregar a função: f na Biblioteca: lib" when absent.
    void* Resolver(const std::string& nome);
    std::string m_porta;

private:
    std::unique_ptr<TREVuBibliotecaHook> m_biblioteca;
};

// A class of hooks as the registry keeps it: its brand, whether its library is there, and how to
// make one.
struct TREVuPosPrinterHookClass {
    std::string Nome;
    std::string Brand;
    std::function<bool()> CanInitilize;
    std::function<std::unique_ptr<TREVuPosPrinterHook>()> Create;
};

// Appends a class to the registry unless one of the same name is there already.
void RegistrarClasseHook(TREVuPosPrinterHookClass classe);
// The registered classes in registration order: the Elgin hook, then the Epson hook, then any a
// caller registered.
const std::vector<TREVuPosPrinterHookClass>& ClassesHook();
// Removes the classes registered after the two library hooks (for tests).
void RestaurarClassesHook();

// The Elgin printers of "HprtPrinter.dll" (brand "ELGIN").
class TElginUSBPrinter : public TREVuPosPrinterHook {
public:
    TElginUSBPrinter();
    ~TElginUSBPrinter() override;
    bool GetInitialized() override;
    void CarregarFuncoes() override;
    void DescarregarBiblioteca() override;
    // Creates the library's printer object for model "i7"; throws "Erro ao criar instância do
    // Objeto da impressora ELGIN: n" (left uninitialised on any failure).
    void Init() override;
    void Shutdown() override;
    // Throws "Erro ao Abrir porta p da impressora n" (left closed).
    void Open(const std::string& APort) override;
    void Close() override;
    void WriteData(const std::string& AData) override;
    // What the library gives into a 1024-byte buffer.
    std::string ReadData(int NumBytes, int ATimeOut) override;
    std::string ClassName() const override;
    static bool CanInitilize();
    static std::string Brand() { return "ELGIN"; }

private:
    using TCreator = int (*)(void** handle, const char16_t* model);
    using TPortOpen = int (*)(void* handle, const char16_t* port);
    using TPortClose = int (*)(void* handle);
    using TDirectIO = int (*)(void* handle, const unsigned char* writeData, unsigned writeLen, unsigned char* readData,
                              unsigned readLen, unsigned* readCount);
    void* m_handle = nullptr;
    TCreator m_creator = nullptr;
    TPortOpen m_portOpen = nullptr;
    TPortClose m_portClose = nullptr;
    TDirectIO m_directIO = nullptr;
};

// The Epson printers of "InterfaceEpsonNF.dll" (brand "EPSON"). The library answers status and
// identity questions by calls of its own, so the printer's real-time status (DLE EOT n) and
// identity (GS I n, FS b) requests are kept instead of sent, and the next ReadData answers them
// in the bytes the printer would have sent.
class TEpsonUSBPrinter : public TREVuPosPrinterHook {
public:
    TEpsonUSBPrinter();
    ~TEpsonUSBPrinter() override;
    void CarregarFuncoes() override;
    void DescarregarBiblioteca() override;
    void Init() override;
    // Throws "Erro ao Abrir porta p da impressora n" (left closed).
    void Open(const std::string& APort) override;
    void Close() override;
    // Throws "Erro ao Enviar Dados para porta p da impressora n" when the library refuses bytes.
    void WriteData(const std::string& AData) override;
    std::string ReadData(int NumBytes, int ATimeOut) override;
    std::string ClassName() const override;
    static bool CanInitilize();
    static std::string Brand() { return "EPSON"; }

private:
    using TPorta = int (*)(const char* port);
    using TSemArgs = int (*)();
    using TComando = int (*)(const char* data, int count);
    using TBuffer = int (*)(char* buffer);
    std::string Modelo();

    TPorta m_iniciaPorta = nullptr;
    TSemArgs m_fechaPorta = nullptr;
    TComando m_comandoTX = nullptr;
    TSemArgs m_leStatus = nullptr;
    TBuffer m_leStatusSlip = nullptr;
    TSemArgs m_leStatusGaveta = nullptr;
    TBuffer m_leModelo = nullptr;
    TBuffer m_leNumeroSerie = nullptr;
    TBuffer m_leMICR = nullptr;
    int m_statusPendente = 0;
    char m_informacaoPendente = ' ';
    std::string m_modelo;
    bool m_modeloLido = false;
};
