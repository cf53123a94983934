#include "devices/transport/REVuDeviceRaw.h"

#include "devices/transport/REVuDevice.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

TREVuDeviceRaw::TREVuDeviceRaw(TREVuDevice* owner)
    : TREVuDeviceClass(owner), m_spooler(std::make_shared<TCupsSpooler>())
{
}

TREVuDeviceRaw::~TREVuDeviceRaw() = default;

std::string TREVuDeviceRaw::ClassName() const { return "TREVuDeviceRaw"; }

void TREVuDeviceRaw::SetSpooler(std::shared_ptr<TPrintSpooler> spooler)
{
    if (spooler)
        m_spooler = std::move(spooler);
}

void TREVuDeviceRaw::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    GetPrinterIndex(APorta);
}

int TREVuDeviceRaw::GetPrinterIndex(const std::string& APorta)
{
    GravaLog("  GetPrinterIndex");
    std::string name = APorta;
    if (StartsStr("RAW:", UpperCase(name)))
        name = name.substr(4);
    const auto printers = m_spooler->Printers();
    if (!printers)
        throw EREVuDeviceError("Erro Nenhuma impressora Padrão foi detectada");
    const auto& list = *printers;
    int index = -1;
    if (name != "*") {
        for (size_t i = 0; i < list.size() && index < 0; ++i)
            if (SameText(list[i], name))
                index = static_cast<int>(i);
        // A printer shared by another computer ("\\frontdesk\Kitchen") is found by its own name.
        for (size_t i = 0; i < list.size() && index < 0; ++i) {
            const std::string& full = list[i];
            if (!StartsStr("\\\\", full))
                continue;
            const auto sep = full.find('\\', 2);
            if (sep != std::string::npos && SameText(full.substr(sep + 1), name))
                index = static_cast<int>(i);
        }
        if (index < 0)
            throw EREVuDeviceError("Impressora não encontrada [" + name + "]");
    } else {
        const std::string def = m_spooler->DefaultPrinter();
        for (size_t i = 0; i < list.size() && index < 0 && !def.empty(); ++i)
            if (SameText(list[i], def))
                index = static_cast<int>(i);
        if (index < 0) {
            if (list.empty())
                throw EREVuDeviceError("Erro Nenhuma impressora Padrão foi detectada");
            index = 0;
        }
    }
    GravaLog("  " + IntToStr(index));
    return index;
}

void TREVuDeviceRaw::EnviaString(const std::string& AString)
{
    GravaLog("  TREVuDeviceRaw.EnviaStringWindows");
    const auto printers = m_spooler->Printers();
    if (!printers)
        return;
    const int index = GetPrinterIndex(Porta());
    // The job name is a line of the queue's listing: no control characters in it.
    std::string document;
    for (char c : Owner().NomeDocumento())
        if (static_cast<unsigned char>(c) >= 32)
            document += c;
    m_spooler->Submit((*printers)[static_cast<size_t>(index)], document, AString);
}

void TREVuDeviceRaw::AcharPortasRAW(TStringList& list)
{
    if (const auto printers = m_spooler->Printers())
        for (const auto& name : *printers)
            list.Add("RAW:" + name);
}

int TREVuDeviceRaw::GetLabelPrinterIndex(const std::string& APrinterName)
{
    const auto printers = m_spooler->Printers();
    if (!printers)
        return -1;
    for (size_t i = 0; i < printers->size(); ++i)
        if (SameText((*printers)[i], APrinterName))
            return static_cast<int>(i);
    return -1;
}
