#pragma once

#include "devices/transport/REVuDeviceClass.h"

#include <functional>
#include <string>

// The transport of "DLL" ports: every operation goes to four hooks the owner of the device sets
// (the receipt printer points them at a vendor library). A missing hook is no failure: a send
// without HookEnviaString is dropped and a read without HookLeString gives nothing.
class TREVuDeviceHook : public TREVuDeviceClass {
public:
    explicit TREVuDeviceHook(TREVuDevice* owner);

    std::string ClassName() const override;
    // Calls HookAtivar with the port and the device's full settings text.
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    // Calls HookDesativar with the port.
    void Desconectar(bool IgnorarErros = false) override;
    void EnviaString(const std::string& AString) override;
    // Asks HookLeString for max(NumBytes, 1) bytes until that many came or the time-out passed; a
    // chunk ending with the terminator loses it and ends the read (as does any non-empty chunk
    // when no count is asked).
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador) override;

    std::function<void(const std::string& APort, const std::string& Params)> HookAtivar;
    std::function<void(const std::string& APort)> HookDesativar;
    std::function<void(const std::string& cmd)> HookEnviaString;
    std::function<void(int NumBytes, int ATimeOut, std::string& Retorno)> HookLeString;
};
