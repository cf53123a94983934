#include "devices/posprinter/REVuPosPrinterHook.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstring>

#include <dlfcn.h>

namespace {

class TBibliotecaDl : public TREVuBibliotecaHook {
public:
    explicit TBibliotecaDl(void* handle) : m_handle(handle) {}
    ~TBibliotecaDl() override { ::dlclose(m_handle); }
    void* Funcao(const std::string& nome) override { return ::dlsym(m_handle, nome.c_str()); }

private:
    void* m_handle;
};

std::unique_ptr<TREVuBibliotecaHook> CarregarDoSistema(const std::string& caminho)
{
    void* h = ::dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr)
        return nullptr;
    return std::make_unique<TBibliotecaDl>(h);
}

std::string CaminhoBiblioteca(const std::string& LibName)
{
    return IncludeTrailingPathDelimiter(ExecutableDir()) + LibName;
}

std::vector<TREVuPosPrinterHookClass> ClassesDaBiblioteca()
{
    return {
        {"TElginUSBPrinter", TElginUSBPrinter::Brand(), [] { return TElginUSBPrinter::CanInitilize(); },
         [] { return std::unique_ptr<TREVuPosPrinterHook>(std::make_unique<TElginUSBPrinter>()); }},
        {"TEpsonUSBPrinter", TEpsonUSBPrinter::Brand(), [] { return TEpsonUSBPrinter::CanInitilize(); },
         [] { return std::unique_ptr<TREVuPosPrinterHook>(std::make_unique<TEpsonUSBPrinter>()); }},
    };
}

std::vector<TREVuPosPrinterHookClass>& Registro()
{
    static std::vector<TREVuPosPrinterHookClass> classes = ClassesDaBiblioteca();
    return classes;
}

template <class F>
void Resolve(F& f, void* p)
{
    f = reinterpret_cast<F>(p);
}

} // namespace

TCarregadorBibliotecaHook& CarregadorBibliotecaHook()
{
    static TCarregadorBibliotecaHook carregador = CarregarDoSistema;
    return carregador;
}

void SetCarregadorBibliotecaHook(TCarregadorBibliotecaHook carregador)
{
    CarregadorBibliotecaHook() = carregador ? std::move(carregador) : TCarregadorBibliotecaHook(CarregarDoSistema);
}

bool BibliotecaHookPresente(const std::string& LibName) { return FileExists(CaminhoBiblioteca(LibName)); }

void RegistrarClasseHook(TREVuPosPrinterHookClass classe)
{
    for (const auto& c : Registro())
        if (c.Nome == classe.Nome)
            return;
    Registro().push_back(std::move(classe));
}

const std::vector<TREVuPosPrinterHookClass>& ClassesHook() { return Registro(); }

void RestaurarClassesHook() { Registro() = ClassesDaBiblioteca(); }

// --- Base -----------------------------------------------------------------------------------------

TREVuPosPrinterHook::TREVuPosPrinterHook() = default;

// Shutdown here reaches only the base's part: a library hook shuts its own part down first.
TREVuPosPrinterHook::~TREVuPosPrinterHook()
{
    try {
        TREVuPosPrinterHook::Shutdown();
    } catch (...) {
    }
}

std::string TREVuPosPrinterHook::ClassName() const { return "TREVuPosPrinterHook"; }
bool TREVuPosPrinterHook::GetInitialized() { return Initialized; }
bool TREVuPosPrinterHook::GetConnected() { return Connected; }

void TREVuPosPrinterHook::VerificarInicializada()
{
    if (!GetInitialized())
        throw EREVuPosPrinterHook(ClassName() + " não foi inicializada");
}

void TREVuPosPrinterHook::VerificarConectada()
{
    if (!GetConnected())
        throw EREVuPosPrinterHook("Não conectado a impressora " + PrinterName);
}

void TREVuPosPrinterHook::CarregarFuncoes() {}

void TREVuPosPrinterHook::DescarregarBiblioteca()
{
    if (GetInitialized())
        m_biblioteca.reset();
}

void* TREVuPosPrinterHook::Resolver(const std::string& nome)
{
    if (!m_biblioteca)
        m_biblioteca = CarregadorBibliotecaHook()(CaminhoBiblioteca(LibName));
    void* p = m_biblioteca ? m_biblioteca->Funcao(nome) : nullptr;
    if (p == nullptr)
        throw EREVuPosPrinterHook("Erro ao carregar a função: " + nome + " na Biblioteca: " + LibName);
    return p;
}

void TREVuPosPrinterHook::Init()
{
    if (GetInitialized())
        return;
    CarregarFuncoes();
    Initialized = true;
    Connected = false;
    m_porta.clear();
}

void TREVuPosPrinterHook::Shutdown()
{
    if (!GetInitialized())
        return;
    Close();
    DescarregarBiblioteca();
    Initialized = false;
}

void TREVuPosPrinterHook::Open(const std::string& APort)
{
    if (GetConnected())
        return;
    const std::string tipo = UpperCase(APort.substr(0, 3));
    m_porta = tipo == "USB" || tipo == "DLL" ? std::string("USB") : APort;
    VerificarInicializada();
    Connected = true;
}

void TREVuPosPrinterHook::Close()
{
    if (!GetConnected())
        return;
    m_porta.clear();
    Connected = false;
}

void TREVuPosPrinterHook::WriteData(const std::string&) { VerificarConectada(); }

std::string TREVuPosPrinterHook::ReadData(int, int)
{
    VerificarConectada();
    return {};
}

// --- Elgin ----------------------------------------------------------------------------------------

TElginUSBPrinter::TElginUSBPrinter()
{
    LibName = "HprtPrinter.dll";
    PrinterName = "ELGIN";
}

TElginUSBPrinter::~TElginUSBPrinter()
{
    try {
        Shutdown();
    } catch (...) {
    }
}

std::string TElginUSBPrinter::ClassName() const { return "TElginUSBPrinter"; }
bool TElginUSBPrinter::CanInitilize() { return BibliotecaHookPresente("HprtPrinter.dll"); }
bool TElginUSBPrinter::GetInitialized() { return m_handle != nullptr; }

void TElginUSBPrinter::CarregarFuncoes()
{
    if (GetInitialized())
        return;
    Resolve(m_creator, Resolver("PrtPrinterCreatorW"));
    Resolve(m_portOpen, Resolver("PrtPortOpenW"));
    Resolve(m_portClose, Resolver("PrtPortClose"));
    Resolve(m_directIO, Resolver("PrtDirectIO"));
}

void TElginUSBPrinter::DescarregarBiblioteca()
{
    TREVuPosPrinterHook::DescarregarBiblioteca();
    m_creator = nullptr;
    m_portOpen = nullptr;
    m_portClose = nullptr;
    m_directIO = nullptr;
}

void TElginUSBPrinter::Init()
{
    if (GetInitialized())
        return;
    try {
        TREVuPosPrinterHook::Init();
        m_handle = nullptr;
        const int r = m_creator(&m_handle, u"i7");
        if (r != 0) {
            m_handle = nullptr;
            throw EREVuPosPrinterHook("Erro ao criar instância do Objeto da impressora ELGIN: " + IntToStr(r));
        }
    } catch (...) {
        m_handle = nullptr;
        Initialized = false;
        throw;
    }
}

void TElginUSBPrinter::Shutdown()
{
    TREVuPosPrinterHook::Shutdown();
    m_handle = nullptr;
}

void TElginUSBPrinter::Open(const std::string& APort)
{
    if (GetConnected())
        return;
    try {
        TREVuPosPrinterHook::Open(APort);
        std::u16string porta(m_porta.begin(), m_porta.end());
        if (m_portOpen(m_handle, porta.c_str()) != 0)
            throw Exception("Erro ao Abrir porta " + m_porta + " da impressora " + PrinterName);
    } catch (...) {
        Connected = false;
        m_porta.clear();
        throw;
    }
}

void TElginUSBPrinter::Close()
{
    if (!GetConnected())
        return;
    if (m_portClose(m_handle) != 0)
        throw Exception("Erro ao Fechar a porta " + m_porta + " da impressora " + PrinterName);
    TREVuPosPrinterHook::Close();
}

void TElginUSBPrinter::WriteData(const std::string& AData)
{
    VerificarConectada();
    m_directIO(m_handle, reinterpret_cast<const unsigned char*>(AData.data()), static_cast<unsigned>(AData.size()),
               nullptr, 0, nullptr);
}

std::string TElginUSBPrinter::ReadData(int, int)
{
    VerificarConectada();
    unsigned char buf[1024];
    unsigned lidos = 0;
    m_directIO(m_handle, nullptr, 0, buf, sizeof buf, &lidos);
    return std::string(reinterpret_cast<const char*>(buf), std::min<unsigned>(lidos, sizeof buf));
}

// --- Epson ----------------------------------------------------------------------------------------

TEpsonUSBPrinter::TEpsonUSBPrinter()
{
    LibName = "InterfaceEpsonNF.dll";
    PrinterName = "EPSON";
}

TEpsonUSBPrinter::~TEpsonUSBPrinter()
{
    try {
        Shutdown();
    } catch (...) {
    }
}

std::string TEpsonUSBPrinter::ClassName() const { return "TEpsonUSBPrinter"; }
bool TEpsonUSBPrinter::CanInitilize() { return BibliotecaHookPresente("InterfaceEpsonNF.dll"); }

void TEpsonUSBPrinter::CarregarFuncoes()
{
    if (GetInitialized())
        return;
    Resolve(m_iniciaPorta, Resolver("IniciaPorta"));
    Resolve(m_fechaPorta, Resolver("FechaPorta"));
    Resolve(m_comandoTX, Resolver("ComandoTX"));
    Resolve(m_leStatus, Resolver("Le_Status"));
    Resolve(m_leStatusSlip, Resolver("Le_Status_Slip"));
    Resolve(m_leStatusGaveta, Resolver("Le_Status_Gaveta"));
    Resolve(m_leModelo, Resolver("LeModelo"));
    Resolve(m_leNumeroSerie, Resolver("LeNumeroSerie"));
    Resolve(m_leMICR, Resolver("LeMICR"));
}

void TEpsonUSBPrinter::DescarregarBiblioteca()
{
    TREVuPosPrinterHook::DescarregarBiblioteca();
    m_iniciaPorta = nullptr;
    m_fechaPorta = nullptr;
    m_comandoTX = nullptr;
    m_leStatus = nullptr;
    m_leStatusSlip = nullptr;
    m_leStatusGaveta = nullptr;
    m_leModelo = nullptr;
    m_leNumeroSerie = nullptr;
    m_leMICR = nullptr;
}

void TEpsonUSBPrinter::Init()
{
    if (GetInitialized())
        return;
    TREVuPosPrinterHook::Init();
    m_statusPendente = 0;
    m_informacaoPendente = ' ';
    m_modelo.clear();
    m_modeloLido = false;
}

void TEpsonUSBPrinter::Open(const std::string& APort)
{
    if (GetConnected())
        return;
    try {
        TREVuPosPrinterHook::Open(APort);
        if (m_iniciaPorta(m_porta.c_str()) != 1)
            throw Exception("Erro ao Abrir porta " + m_porta + " da impressora " + PrinterName);
    } catch (...) {
        Connected = false;
        m_porta.clear();
        throw;
    }
}

void TEpsonUSBPrinter::Close()
{
    if (!GetConnected())
        return;
    if (m_fechaPorta() != 1)
        throw Exception("Erro ao Fechar a porta " + m_porta + " da impressora " + PrinterName);
    TREVuPosPrinterHook::Close();
}

void TEpsonUSBPrinter::WriteData(const std::string& AData)
{
    VerificarConectada();
    const auto byte = [&AData](size_t i) { return i < AData.size() ? static_cast<unsigned char>(AData[i]) : 0; };
    if (byte(0) == 16 && byte(1) == 4 && AData.size() >= 2) {
        m_statusPendente = byte(2);
        return;
    }
    if (byte(0) == 29 && byte(1) == 'I' && AData.size() >= 2) {
        m_informacaoPendente = AData.size() > 2 ? AData[2] : ' ';
        return;
    }
    if (byte(0) == 28 && byte(1) == 'b' && AData.size() >= 2) {
        m_informacaoPendente = 'b';
        return;
    }
    if (m_comandoTX(AData.data(), static_cast<int>(AData.size())) != 1)
        throw Exception("Erro ao Enviar Dados para porta " + m_porta + " da impressora " + PrinterName);
}

std::string TEpsonUSBPrinter::Modelo()
{
    if (!m_modeloLido) {
        char buf[33];
        std::memset(buf, ' ', 32);
        buf[32] = '\0';
        if (m_leModelo(buf) == 1) {
            buf[32] = '\0';
            m_modelo = Trim(buf);
            m_modeloLido = true;
        }
    }
    return m_modelo;
}

std::string TEpsonUSBPrinter::ReadData(int, int)
{
    VerificarConectada();
    std::string result;
    if (m_statusPendente > 0) {
        unsigned char b = 0;
        switch (m_statusPendente) {
        case 1:
            if (m_leStatusGaveta() == 2)
                b |= 1 << 2;
            break;
        case 2: {
            const int s = m_leStatus();
            if (s == 0)
                b |= 1 << 6;
            else if (s == 9)
                b |= 1 << 2;
            else if (s == 32)
                b |= 1 << 5;
            break;
        }
        case 4: {
            const int s = m_leStatus();
            if (s == 5)
                b |= 1 << 2;
            else if (s == 32)
                b |= 1 << 6;
            break;
        }
        case 5: {
            b = 6;
            char slip[5] = "    ";
            m_leStatusSlip(slip);
            if (slip[0] == '1')
                b |= 1 << 3;
            if (slip[1] != '1')
                b |= 1 << 5;
            if (slip[2] != '1')
                b |= 1 << 6;
            break;
        }
        default: break;
        }
        m_statusPendente = 0;
        return std::string(1, static_cast<char>(b));
    }
    if (m_informacaoPendente != ' ') {
        switch (m_informacaoPendente) {
        case '2': result = std::string(1, Modelo().find("H6000") != std::string::npos ? '\x0A' : '\x02'); break;
        case 'A': result = "A"; break;
        case 'B': result = "_EPSON"; break;
        case 'C': result = Modelo(); break;
        case 'D': {
            char buf[33];
            std::memset(buf, ' ', 32);
            buf[32] = '\0';
            if (m_leNumeroSerie(buf) == 1) {
                buf[32] = '\0';
                result = Trim(buf);
            }
            break;
        }
        default: break;
        }
        m_informacaoPendente = ' ';
    }
    return result;
}
