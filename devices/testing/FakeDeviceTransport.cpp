#include "devices/testing/FakeDeviceTransport.h"

#include <algorithm>

namespace quelvar::testing {

TFakeDeviceTransport::TFakeDeviceTransport(TREVuDevice* owner) : TREVuDeviceClass(owner) {}

std::string TFakeDeviceTransport::ClassName() const { return "TFakeDeviceTransport"; }

void TFakeDeviceTransport::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    ++Connects;
    Connected = true;
}

void TFakeDeviceTransport::Desconectar(bool IgnorarErros)
{
    TREVuDeviceClass::Desconectar(IgnorarErros);
    ++Disconnects;
    Connected = false;
}

bool TFakeDeviceTransport::EmLinha(int ATimeOutMilissegundos)
{
    LastTimeOut = ATimeOutMilissegundos;
    return Online;
}

int TFakeDeviceTransport::BytesParaLer() { return static_cast<int>(Pending.size()); }

void TFakeDeviceTransport::EnviaString(const std::string& AString)
{
    Sent += AString;
    Sends.push_back(AString);
    const auto at = m_answers.find(AString);
    if (at == m_answers.end())
        return;
    Pending += at->second.front();
    if (at->second.size() > 1)
        at->second.pop_front();
}

void TFakeDeviceTransport::Answer(const std::string& request, std::vector<std::string> replies)
{
    if (replies.empty()) {
        m_answers.erase(request);
        return;
    }
    m_answers[request] = std::deque<std::string>(replies.begin(), replies.end());
}

std::string TFakeDeviceTransport::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador)
{
    LastTimeOut = ATimeOutMilissegundos;
    const std::string timeout = "Tempo esgotado aguardando dados de " + Porta() + " (" +
                                std::to_string(ATimeOutMilissegundos) + " ms)";
    std::string out;
    if (NumBytes >= 1) {
        if (Pending.size() < static_cast<size_t>(NumBytes))
            throw EREVuTimeout(timeout);
        out = Pending.substr(0, static_cast<size_t>(NumBytes));
        Pending.erase(0, static_cast<size_t>(NumBytes));
    } else if (!Terminador.empty()) {
        const auto at = Pending.find(Terminador);
        if (at == std::string::npos)
            throw EREVuTimeout(timeout);
        out = Pending.substr(0, at);
        Pending.erase(0, at + Terminador.size());
    } else {
        if (Pending.empty())
            throw EREVuTimeout(timeout);
        out.swap(Pending);
    }
    return out;
}

unsigned char TFakeDeviceTransport::LeByte(int ATimeOutMilissegundos)
{
    return static_cast<unsigned char>(LeString(ATimeOutMilissegundos, 1, {})[0]);
}

void TFakeDeviceTransport::Limpar() { Pending.clear(); }

TFaultyDeviceTransport::TFaultyDeviceTransport(TREVuDevice* owner, size_t failAfterBytes)
    : TFakeDeviceTransport(owner), FailAfterBytes(failAfterBytes)
{
}

std::string TFaultyDeviceTransport::ClassName() const { return "TFaultyDeviceTransport"; }

void TFaultyDeviceTransport::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    if (RefuseConnect)
        throw EREVuDeviceError("Porta " + APorta + " não encontrada");
    TFakeDeviceTransport::Conectar(APorta, ATimeOutMilissegundos);
}

void TFaultyDeviceTransport::EnviaString(const std::string& AString)
{
    const size_t room = FailAfterBytes > Sent.size() ? FailAfterBytes - Sent.size() : 0;
    if (AString.size() <= room) {
        TFakeDeviceTransport::EnviaString(AString);
        return;
    }
    TFakeDeviceTransport::EnviaString(AString.substr(0, room));
    throw EREVuDeviceError("Erro ao enviar dados para a porta: " + Porta());
}

std::optional<std::vector<std::string>> TFakeSpooler::Printers()
{
    if (!Available)
        return std::nullopt;
    return Names;
}

std::string TFakeSpooler::DefaultPrinter() { return Available ? Default : std::string(); }

void TFakeSpooler::Submit(const std::string& printer, const std::string& documentName, const std::string& bytes)
{
    if (RefuseJobs)
        throw EREVuDeviceError("Erro enviando o documento para a impressora [" + printer + "]");
    Jobs.push_back({printer, documentName, bytes});
}

} // namespace quelvar::testing
