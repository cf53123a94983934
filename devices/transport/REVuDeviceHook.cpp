#include "devices/transport/REVuDeviceHook.h"

#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDevice.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

TREVuDeviceHook::TREVuDeviceHook(TREVuDevice* owner) : TREVuDeviceClass(owner) {}

std::string TREVuDeviceHook::ClassName() const { return "TREVuDeviceHook"; }

void TREVuDeviceHook::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    if (HookAtivar)
        HookAtivar(APorta, Owner().DeviceToString(false));
}

void TREVuDeviceHook::Desconectar(bool IgnorarErros)
{
    TREVuDeviceClass::Desconectar(IgnorarErros);
    if (HookDesativar)
        HookDesativar(Porta());
}

void TREVuDeviceHook::EnviaString(const std::string& AString)
{
    if (!HookEnviaString)
        return;
    GravaLog("  TREVuDeviceHook.EnviaString");
    HookEnviaString(AString);
}

std::string TREVuDeviceHook::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador)
{
    std::string result;
    if (!HookLeString)
        return result;
    size_t wanted = static_cast<size_t>(std::max(NumBytes, 1));
    const long long deadline = SteadyMs() + ATimeOutMilissegundos;
    do {
        std::string chunk;
        HookLeString(static_cast<int>(wanted), ATimeOutMilissegundos, chunk);
        if (!Terminador.empty() && EndsStr(Terminador, chunk) && !chunk.empty()) {
            chunk.resize(chunk.size() - Terminador.size());
            wanted = 0;
        }
        result += chunk;
    } while (result.size() < wanted && SteadyMs() <= deadline);
    return result;
}
