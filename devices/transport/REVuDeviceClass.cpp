#include "devices/transport/REVuDeviceClass.h"

#include "devices/transport/REVuDevice.h"
#include "platform/rtl/SysUtils.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string EnumName(TREVuDeviceType v)
{
    static const char* const names[] = {"dtNenhum", "dtFile", "dtSerial", "dtParallel", "dtTCP",
                                        "dtRawPrinter", "dtHook", "dtUSB", "dtBlueTooth"};
    return names[static_cast<int>(v)];
}

std::string EnumName(TREVuSerialParity v)
{
    static const char* const names[] = {"pNone", "pOdd", "pEven", "pMark", "pSpace"};
    return names[static_cast<int>(v)];
}

std::string EnumName(TREVuSerialStop v)
{
    static const char* const names[] = {"s1", "s1eMeio", "s2"};
    return names[static_cast<int>(v)];
}

std::string EnumName(TREVuHandShake v)
{
    static const char* const names[] = {"hsNenhum", "hsXON_XOFF", "hsRTS_CTS", "hsDTR_DSR"};
    return names[static_cast<int>(v)];
}

std::string ExceptionClassName(const std::exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (const auto colons = name.rfind("::"); colons != std::string::npos)
        name = name.substr(colons + 2);
    return name;
}

TREVuDeviceClass::TREVuDeviceClass(TREVuDevice* owner) : m_owner(owner)
{
    if (owner == nullptr)
        throw EREVuDeviceError("Dono de TREVuDeviceClass deve ser TREVuDevice");
}

TREVuDeviceClass::~TREVuDeviceClass() = default;

std::string TREVuDeviceClass::ClassName() const { return "TREVuDeviceClass"; }

int TREVuDeviceClass::GetMaxSendBandwidth() { return 0; }
void TREVuDeviceClass::SetMaxSendBandwidth(int) {}
int TREVuDeviceClass::GetTimeOutMilissegundos() { return 100; }
void TREVuDeviceClass::SetTimeOutMilissegundos(int) {}
bool TREVuDeviceClass::PedirPermissoes() { return true; }

void TREVuDeviceClass::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    GravaLog("   " + ClassName() + ".Conectar(" + APorta + ", " + IntToStr(ATimeOutMilissegundos) + ")");
    m_porta = APorta;
}

void TREVuDeviceClass::Desconectar(bool IgnorarErros)
{
    GravaLog("   " + ClassName() + ".Desconectar(" + (IgnorarErros ? "True" : "False") + ")");
}

bool TREVuDeviceClass::EmLinha(int) { return true; }
int TREVuDeviceClass::BytesParaLer() { return 0; }
void TREVuDeviceClass::EnviaString(const std::string&) {}

void TREVuDeviceClass::EnviaByte(unsigned char AByte)
{
    EnviaString(std::string(1, static_cast<char>(AByte)));
}

std::string TREVuDeviceClass::LeString(int, int, const std::string&) { return {}; }

unsigned char TREVuDeviceClass::LeByte(int ATimeOutMilissegundos)
{
    const std::string s = LeString(ATimeOutMilissegundos, 1, {});
    return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}

void TREVuDeviceClass::Limpar()
{
    while (!LeString(100, 0, {}).empty()) {
    }
}

void TREVuDeviceClass::GravaLog(std::string_view text, bool translate) const
{
    m_owner->GravaLog(text, translate);
}
