#pragma once

#include "devices/transport/PrintSpooler.h"
#include "devices/transport/REVuDeviceClass.h"

#include <memory>
#include <string>

class TStringList;

// The transport of spooler ports ("RAW:" + printer, a bare installed printer name, "*"): every
// send becomes one raw job in the system's print queue, so a receipt printer installed as a
// system printer receives the bytes unchanged.
class TREVuDeviceRaw : public TREVuDeviceClass {
public:
    // Uses the system's queue (CUPS) until SetSpooler gives another.
    explicit TREVuDeviceRaw(TREVuDevice* owner);
    ~TREVuDeviceRaw() override;

    std::string ClassName() const override;
    // Finds the printer, so that a missing one fails at activation: throws EREVuDeviceError
    // "Impressora não encontrada [name]" or "Erro Nenhuma impressora Padrão foi detectada".
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    // Queues the bytes as one job named after the device's NomeDocumento; throws as Conectar, and
    // EREVuDeviceError when the queue refuses the job. Sends nothing when the system has no print
    // support.
    void EnviaString(const std::string& AString) override;

    // Appends "RAW:" + name for every installed printer, in the system's order.
    void AcharPortasRAW(TStringList& list);
    // The position of the printer in the system's list (names compared ignoring case), or -1.
    int GetLabelPrinterIndex(const std::string& APrinterName);
    // The position in the system's list of the printer the port names (see Conectar for errors).
    int GetPrinterIndex(const std::string& APorta);

    // Replaces the print queue (tests, or another print system); the transport shares it.
    void SetSpooler(std::shared_ptr<TPrintSpooler> spooler);
    TPrintSpooler& Spooler() const { return *m_spooler; }

private:
    std::shared_ptr<TPrintSpooler> m_spooler;
};
