#include "devices/transport/REVuDevice.h"

#include "devices/transport/REVuDeviceBlueTooth.h"
#include "devices/transport/REVuDeviceHook.h"
#include "devices/transport/REVuDeviceLPT.h"
#include "devices/transport/REVuDeviceRaw.h"
#include "devices/transport/REVuDeviceSerial.h"
#include "devices/transport/REVuDeviceTCP.h"
#include "devices/transport/REVuDeviceWinUSB.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* BoolText(bool b) { return b ? "True" : "False"; }

constexpr char kParityLetters[] = "NOEMS";

} // namespace

std::string TranslateControlBytes(std::string_view bytes)
{
    static const char* const names[32] = {
        "[NUL]", "[SOH]", "[STX]", "[ETX]", nullptr, "[ENQ]", "[ACK]", nullptr, "[BS]", "[TAB]", "[LF]",
        nullptr, "[FF]", "[CR]", nullptr, nullptr, nullptr, "[WAK]", nullptr, nullptr, nullptr, "[NAK]",
        nullptr, nullptr, nullptr, nullptr, nullptr, "[ESC]", "[FS]", "[GS]", nullptr, nullptr};
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 32 && b <= 126)
            out += ch;
        else if (b < 32 && names[b] != nullptr)
            out += names[b];
        else
            out += "[" + IntToStr(b) + "]";
    }
    return out;
}

template <class F>
decltype(auto) TREVuDevice::Guarded(F&& f)
{
    try {
        return f();
    } catch (const std::exception& e) {
        LogException(e);
        throw;
    }
}

TREVuDevice::TREVuDevice()
    : m_base(std::make_unique<TREVuDeviceClass>(this)),
      m_serial(std::make_unique<TREVuDeviceSerial>(this)),
      m_tcp(std::make_unique<TREVuDeviceTCP>(this)),
      m_lpt(std::make_unique<TREVuDeviceLPT>(this)),
      m_raw(std::make_unique<TREVuDeviceRaw>(this)),
      m_hook(std::make_unique<TREVuDeviceHook>(this)),
      m_usb(std::make_unique<TREVuDeviceWinUSB>(this)),
      m_blueTooth(std::make_unique<TREVuDeviceBlueTooth>(this))
{
    m_active = m_base.get();
    SetDefaultValues();
}

TREVuDevice::~TREVuDevice()
{
    GravaLog("Destroy");
    // The application's hooks may belong to objects already gone.
    m_hook->HookAtivar = nullptr;
    m_hook->HookDesativar = nullptr;
    m_hook->HookEnviaString = nullptr;
    m_hook->HookLeString = nullptr;
    if (m_ativo) {
        try {
            m_active->Desconectar(true);
        } catch (...) {
        }
    }
}

TREVuDeviceClass* TREVuDevice::TransportOf(TREVuDeviceType type) const noexcept
{
    if (auto& r = m_replaced[static_cast<int>(type)])
        return r.get();
    switch (type) {
    case TREVuDeviceType::dtFile:
    case TREVuDeviceType::dtParallel: return m_lpt.get();
    case TREVuDeviceType::dtSerial: return m_serial.get();
    case TREVuDeviceType::dtTCP: return m_tcp.get();
    case TREVuDeviceType::dtRawPrinter: return m_raw.get();
    case TREVuDeviceType::dtHook: return m_hook.get();
    case TREVuDeviceType::dtUSB: return m_usb.get();
    case TREVuDeviceType::dtBlueTooth: return m_blueTooth.get();
    default: return m_base.get();
    }
}

void TREVuDevice::SetTransporte(TREVuDeviceType type, std::unique_ptr<TREVuDeviceClass> transport)
{
    if (m_ativo)
        DoException(EREVuDeviceError("Não é possível trocar o transporte com o Dispositivo Ativo"));
    if (transport && &transport->Owner() != this)
        DoException(EREVuDeviceError("Dono de TREVuDeviceClass deve ser TREVuDevice"));
    m_replaced[static_cast<int>(type)] = std::move(transport);
    m_active = TransportOf(m_deviceType);
}

// --- Port and lifecycle ---------------------------------------------------------------------------

void TREVuDevice::SetPorta(std::string_view value)
{
    if (value == m_porta)
        return;
    GravaLog("SetPorta(" + std::string(value) + ")");
    if (m_ativo)
        DoException(EREVuDeviceError("Não é possível mudar a Porta com o Dispositivo Ativo"));
    std::string p = Trim(value);
    const std::string u = UpperCase(p);
    if (StartsStr("LPT", u) || StartsStr("COM", u))
        p = u;
    m_porta = p;
    SetDeviceType(DeduzirTipoPorta(m_porta));
}

void TREVuDevice::SetDeviceType(TREVuDeviceType value)
{
    if (value == m_deviceType)
        return;
    GravaLog("SetDeviceType(" + EnumName(value) + ")");
    using T = TREVuDeviceType;
    bool accepted = value == T::dtNenhum || value == T::dtParallel;
    if (!accepted) {
        const T deduced = DeduzirTipoPorta(m_porta);
        if (value == T::dtFile || value == T::dtSerial)
            accepted = deduced == T::dtFile || deduced == T::dtSerial;
        else
            accepted = deduced == value;
    }
    if (!accepted)
        DoException(EREVuDeviceError("Tipo de dispositivo informado não condiz com o valor da Porta"));
    m_deviceType = value;
    m_active = TransportOf(value);
}

TREVuDeviceType TREVuDevice::DeduzirTipoPorta(std::string_view APorta)
{
    GravaLog("DeduzirTipoPorta(" + std::string(APorta) + ")");
    using T = TREVuDeviceType;
    const std::string p(APorta);
    const std::string u = UpperCase(p);
    T t = T::dtNenhum;
    if (p == "*")
        t = T::dtRawPrinter;
    else if (p.empty() || StartsStr("NULL", u))
        t = T::dtNenhum;
    else if (StartsStr("TCP:", u))
        t = T::dtTCP;
    else if (StartsStr("RAW:", u))
        t = T::dtRawPrinter;
    else if (StartsStr("BTH:", u))
        t = T::dtBlueTooth;
    else if (EndsStr(".TXT", u) || StartsStr("FILE:", u))
        t = T::dtFile;
    else if (StartsStr("LPT", u))
        t = T::dtParallel;
    else if (StartsStr("COM", u) || StartsStr("\\\\.\\", p))
        t = T::dtSerial;
    // The local names of serial and parallel devices.
    else if (StartsStr("/dev/tty", p) || StartsStr("/dev/pts/", p) || StartsStr("/dev/serial/", p))
        t = T::dtSerial;
    else if (StartsStr("/dev/lp", p) || StartsStr("/dev/usb/lp", p))
        t = T::dtParallel;
    else if (StartsStr("DLL", u))
        t = T::dtHook;
    else if (StartsStr("USB", u) || LowerCase(Copy(p, 1, 7)) == "\\\\?\\usb")
        t = T::dtUSB;
    else if (m_raw->GetLabelPrinterIndex(p) >= 0)
        t = T::dtRawPrinter;
    else if (p.find('\\') != std::string::npos || StartsStr("/", p))
        t = T::dtFile;
    GravaLog("  " + EnumName(t));
    return t;
}

void TREVuDevice::SetAtivo(bool value)
{
    if (value)
        Ativar();
    else
        Desativar();
}

void TREVuDevice::Ativar()
{
    if (m_ativo)
        return;
    GravaLog("Ativar - Porta " + EnumName(m_deviceType).substr(2) + ": " + m_porta);
    if (m_porta.empty() || (m_deviceType == TREVuDeviceType::dtNenhum && !StartsStr("NULL", UpperCase(m_porta))))
        DoException(EREVuDeviceError("Porta não definida"));
    Guarded([&] { m_active->Conectar(m_porta, m_timeOutMs); });
    m_ativo = true;
}

void TREVuDevice::Desativar()
{
    if (!m_ativo)
        return;
    GravaLog("Desativar");
    try {
        m_active->Desconectar(true);
    } catch (...) {
        // Closing a port that already failed must not keep the device active.
    }
    m_ativo = false;
}

void TREVuDevice::SetDefaultValues()
{
    GravaLog("SetDefaultValues");
    m_serial->ValoresPadroes();
    m_posImp = {};
}

bool TREVuDevice::EmLinha(int ATimeOutSegundos)
{
    GravaLog("EmLinha(" + IntToStr(ATimeOutSegundos) + ")");
    const bool r = Guarded([&] { return m_active->EmLinha(std::max(ATimeOutSegundos, 1) * 1000); });
    GravaLog(std::string("  ") + BoolText(r));
    return r;
}

bool TREVuDevice::PedirPermissoes()
{
    const bool r = Guarded([&] { return m_active->PedirPermissoes(); });
    GravaLog("PedirPermissoes");
    GravaLog(std::string("  ") + BoolText(r));
    return r;
}

bool TREVuDevice::PedirPermissoesBlueTooth()
{
    const bool r = Guarded([&] { return TransportOf(TREVuDeviceType::dtBlueTooth)->PedirPermissoes(); });
    GravaLog("PedirPermissoesBlueTooth");
    GravaLog(std::string("  ") + BoolText(r));
    return r;
}

TREVuUSBWinDeviceAPI& TREVuDevice::WinUSB() const noexcept { return m_usb->WinUSB(); }

// --- Data exchange --------------------------------------------------------------------------------

void TREVuDevice::EnviaString(const std::string& AString)
{
    GravaLog("EnviaString(" + AString + ")", true);
    Guarded([&] { m_active->EnviaString(AString); });
}

void TREVuDevice::EnviaByte(unsigned char AByte)
{
    GravaLog("EnviaByte(" + IntToStr(AByte) + ")");
    Guarded([&] { m_active->EnviaByte(AByte); });
}

std::string TREVuDevice::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador)
{
    const int ms = ATimeOutMilissegundos < 1 ? m_timeOutMs : ATimeOutMilissegundos;
    GravaLog("LeString(" + IntToStr(ms) + ", " + IntToStr(NumBytes) + ", " + Terminador + ")", true);
    std::string r = Guarded([&] { return m_active->LeString(ms, NumBytes, Terminador); });
    GravaLog("  " + r, true);
    return r;
}

unsigned char TREVuDevice::LeByte(int ATimeOutMilissegundos)
{
    const int ms = ATimeOutMilissegundos < 1 ? m_timeOutMs : ATimeOutMilissegundos;
    GravaLog("LeByte(" + IntToStr(ms) + ")");
    const unsigned char b = Guarded([&] { return m_active->LeByte(ms); });
    GravaLog("  " + IntToStr(b));
    return b;
}

void TREVuDevice::Limpar()
{
    GravaLog("Limpar");
    Guarded([&] { m_active->Limpar(); });
}

int TREVuDevice::BytesParaLer()
{
    const int n = Guarded([&] { return m_active->BytesParaLer(); });
    GravaLog("BytesParaLer: " + IntToStr(n));
    return n;
}

void TREVuDevice::ImprimePos(int Linha, int Coluna, const std::string& AString)
{
    if (AString.empty() || Linha < 0 || Coluna < 0)
        return;
    std::string prefix;
    if (Linha < m_posImp.Linha)
        Eject();
    if (m_posImp.Linha < Linha) {
        prefix.append(static_cast<size_t>(Linha - m_posImp.Linha), '\n');
        m_posImp.Linha = Linha;
    }
    if (Coluna < m_posImp.Coluna) {
        prefix += '\r';
        m_posImp.Coluna = 0;
    }
    if (m_posImp.Coluna < Coluna) {
        prefix.append(static_cast<size_t>(Coluna - m_posImp.Coluna), ' ');
        m_posImp.Coluna = Coluna;
    }
    EnviaString(prefix + AString);
    m_posImp.Coluna += static_cast<int>(AString.size());
}

void TREVuDevice::Eject()
{
    EnviaString("\x0C");
    m_posImp.Linha = 0;
}

// --- Discovery ------------------------------------------------------------------------------------

void TREVuDevice::AcharPortasSeriais(TStringList& list, int UltimaPorta)
{
    m_serial->AcharPortasSeriais(list, UltimaPorta);
}

void TREVuDevice::AcharPortasRAW(TStringList& list)
{
    GravaLog("AcharPortasRAW");
    m_raw->AcharPortasRAW(list);
}

void TREVuDevice::AcharPortasUSB(TStringList& list)
{
    Guarded([&] { m_usb->AcharPortasUSB(list); });
}

void TREVuDevice::AcharPortasBlueTooth(TStringList& list, bool TodasPortas)
{
    Guarded([&] { m_blueTooth->AcharPortasBlueTooth(list, TodasPortas); });
}

void TREVuDevice::AcharPortas(TStringList& list)
{
    AcharPortasUSB(list);
    AcharPortasSeriais(list, 64);
    AcharPortasRAW(list);
    AcharPortasBlueTooth(list, true);
}

void TREVuDevice::DetectarTipoEProtocoloDispositivoUSB(TREVuUSBHardwareType& TipoHardware, int& ProtocoloREVu)
{
    ProtocoloREVu = 0;
    if (m_deviceType == TREVuDeviceType::dtSerial || m_deviceType == TREVuDeviceType::dtUSB)
        Guarded([&] { m_usb->DetectarTipoEProtocoloDispositivoUSB(m_porta, TipoHardware, ProtocoloREVu); });
}

// --- Time-outs and send parameters ----------------------------------------------------------------

void TREVuDevice::SetTimeOutMilissegundos(int ms)
{
    if (ms == m_timeOutMs)
        return;
    GravaLog("SetTimeOutMilissegundos(" + IntToStr(ms) + ")");
    m_timeOutMs = ms;
    m_active->SetTimeOutMilissegundos(ms);
}

int TREVuDevice::TimeOut() const noexcept { return std::max(1, m_timeOutMs / 1000); }

void TREVuDevice::SetTimeOut(int seconds)
{
    const int ms = std::max(seconds, 1) * 1000;
    if (ms == m_timeOutMs)
        return;
    GravaLog("SetTimeOut(" + IntToStr(seconds) + ")");
    m_timeOutMs = ms;
    m_active->SetTimeOutMilissegundos(ms);
}

int TREVuDevice::MaxBandwidth() { return m_active->GetMaxSendBandwidth(); }

void TREVuDevice::SetMaxBandwidth(int value)
{
    GravaLog("SetMaxBandwidth(" + IntToStr(value) + ")");
    m_active->SetMaxSendBandwidth(value);
}

// --- Serial settings ------------------------------------------------------------------------------

int TREVuDevice::Baud() const { return m_serial->Baud; }

void TREVuDevice::SetBaud(int value)
{
    if (value == m_serial->Baud)
        return;
    GravaLog("SetBaud(" + IntToStr(value) + ")");
    if (value < 50 || value > 4000000)
        DoException(EREVuDeviceError("Valor deve estar na faixa de 50 a 4000000.\nNormalmente os equipamentos Seriais utilizam: 9600"));
    m_serial->Baud = value;
    Guarded([&] { m_serial->ConfigurarSerial(); });
}

int TREVuDevice::Data() const { return m_serial->Data; }

void TREVuDevice::SetData(int value)
{
    if (value == m_serial->Data)
        return;
    GravaLog("SetData(" + IntToStr(value) + ")");
    if (value < 5 || value > 8)
        DoException(EREVuDeviceError("Valor deve estar na faixa de 5 a 8.\nNormalmente os equipamentos Seriais utilizam: 7 ou 8"));
    m_serial->Data = value;
    Guarded([&] { m_serial->ConfigurarSerial(); });
}

TREVuSerialParity TREVuDevice::Parity() const
{
    const char* at = std::find(kParityLetters, kParityLetters + 5, m_serial->Parity);
    return at == kParityLetters + 5 ? TREVuSerialParity::pNone : static_cast<TREVuSerialParity>(at - kParityLetters);
}

void TREVuDevice::SetParity(TREVuSerialParity value)
{
    if (value == Parity())
        return;
    GravaLog("SetParity(" + EnumName(value) + ")");
    m_serial->Parity = kParityLetters[static_cast<int>(value)];
    Guarded([&] { m_serial->ConfigurarSerial(); });
}

TREVuSerialStop TREVuDevice::Stop() const { return static_cast<TREVuSerialStop>(std::clamp(m_serial->Stop, 0, 2)); }

void TREVuDevice::SetStop(TREVuSerialStop value)
{
    if (value == Stop())
        return;
    GravaLog("SetStop(" + EnumName(value) + ")");
    m_serial->Stop = static_cast<int>(value);
    Guarded([&] { m_serial->ConfigurarSerial(); });
}

TREVuHandShake TREVuDevice::HandShake() const { return m_serial->HandShake; }

void TREVuDevice::SetHandShake(TREVuHandShake value)
{
    GravaLog("SetHandShake(" + EnumName(value) + ")");
    m_serial->HardFlow = value == TREVuHandShake::hsRTS_CTS;
    m_serial->SoftFlow = value == TREVuHandShake::hsXON_XOFF;
    m_serial->HandShake = value;
    Guarded([&] { m_serial->ConfigurarSerial(); });
}

bool TREVuDevice::HardFlow() const { return m_serial->HardFlow; }

// The flow flags follow the handshake they select, so that what is written reads back and the
// port gets the flow control its handshake names.
void TREVuDevice::SetHardFlow(bool value)
{
    GravaLog(std::string("SetHardFlow(") + BoolText(value) + ")");
    if (value)
        SetHandShake(TREVuHandShake::hsRTS_CTS);
    else if (m_serial->HandShake == TREVuHandShake::hsRTS_CTS)
        SetHandShake(TREVuHandShake::hsNenhum);
}

bool TREVuDevice::SoftFlow() const { return m_serial->SoftFlow; }

void TREVuDevice::SetSoftFlow(bool value)
{
    GravaLog(std::string("SetSoftFlow(") + BoolText(value) + ")");
    if (value)
        SetHandShake(TREVuHandShake::hsXON_XOFF);
    else if (m_serial->HandShake == TREVuHandShake::hsXON_XOFF)
        SetHandShake(TREVuHandShake::hsNenhum);
}

std::string TREVuDevice::ParamsString() { return m_serial->ParametrosSerial(true); }

std::string TREVuDevice::DeviceToString(bool OnlyException) { return m_serial->ParametrosSerial(OnlyException); }

void TREVuDevice::SetParamsString(std::string_view text)
{
    GravaLog("SetParamsString(" + std::string(text) + ")");
    m_serial->ValoresPadroes();
    const std::string s = UpperCase(Trim(text));
    auto valueOf = [&s](std::string_view key) -> std::string {
        const auto at = s.find(key);
        if (at == std::string::npos)
            return {};
        std::string v = Trim(s.substr(at + key.size(), 200));
        if (StartsStr("=", v))
            v = Trim(v.substr(1));
        if (const auto blank = v.find(' '); blank != std::string::npos)
            v.resize(blank);
        return v;
    };
    SetBaud(StrToIntDef(valueOf("BAUD"), Baud()));
    if (const std::string p = valueOf("PARITY"); !p.empty())
        if (const char* at = std::find(kParityLetters, kParityLetters + 5, p[0]); at != kParityLetters + 5)
            SetParity(static_cast<TREVuSerialParity>(at - kParityLetters));
    SetData(StrToIntDef(valueOf("DATA"), Data()));
    const std::string stop = valueOf("STOP");
    if (stop == "1")
        SetStop(TREVuSerialStop::s1);
    else if (stop == "1,5")
        SetStop(TREVuSerialStop::s1eMeio);
    else if (stop == "2")
        SetStop(TREVuSerialStop::s2);
    SetHardFlow(s.find("HARDFLOW") != std::string::npos);
    SetSoftFlow(s.find("SOFTFLOW") != std::string::npos);
    const std::string hs = valueOf("HANDSHAKE");
    if (hs == "XON/XOFF")
        SetHandShake(TREVuHandShake::hsXON_XOFF);
    else if (hs == "DTR/DSR")
        SetHandShake(TREVuHandShake::hsDTR_DSR);
    else if (hs == "RTS/CTS")
        SetHandShake(TREVuHandShake::hsRTS_CTS);
    if (const int cap = StrToIntDef(valueOf("MAXBANDWIDTH"), MaxBandwidth()); cap != MaxBandwidth())
        SetMaxBandwidth(cap);
    m_sendBytesCount = StrToIntDef(valueOf("SENDBYTESCOUNT"), m_sendBytesCount);
    m_sendBytesInterval = StrToIntDef(valueOf("SENDBYTESINTERVAL"), m_sendBytesInterval);
    // The defaults restored above reach an open port too.
    Guarded([&] { m_serial->ConfigurarSerial(); });
}

void TREVuDevice::Assign(const TREVuDevice& source)
{
    if (&source == this)
        return;
    SetBaud(source.Baud());
    SetData(source.Data());
    SetParity(source.Parity());
    SetStop(source.Stop());
    SetMaxBandwidth(source.m_active->GetMaxSendBandwidth());
    m_sendBytesCount = source.m_sendBytesCount;
    m_sendBytesInterval = source.m_sendBytesInterval;
    SetHandShake(source.HandShake());
    SetSoftFlow(source.SoftFlow());
    SetHardFlow(source.HardFlow());
    ProcessMessages = source.ProcessMessages;
    m_hook->HookEnviaString = source.m_hook->HookEnviaString;
    m_hook->HookLeString = source.m_hook->HookLeString;
    m_hook->HookAtivar = source.m_hook->HookAtivar;
    m_hook->HookDesativar = source.m_hook->HookDesativar;
}

// --- Other settings -------------------------------------------------------------------------------

const std::string& TREVuDevice::NomeDocumento()
{
    if (m_nomeDocumento.empty())
        m_nomeDocumento = "TREVuDevice";
    return m_nomeDocumento;
}

void TREVuDevice::SetArqLOG(std::string path)
{
    m_arqLog = std::move(path);
    m_logPath = m_arqLog.empty() ? std::string() : ResolvePath(m_arqLog);
    m_usb->WinUSB().LogFile = m_logPath;
}

void TREVuDevice::GravaLog(std::string_view text, bool translate) const
{
    if (m_logPath.empty())
        return;
    std::string body = translate ? TranslateControlBytes(text) : std::string(text);
    if (!translate && IsValidUtf8(body))
        body = Utf8ToWin1252(body);
    const std::string line = "-- " + FormatDateTime("dd/mm hh:nn:ss:zzz", Now()) + " " + body + "\r\n";
    if (std::FILE* f = std::fopen(m_logPath.c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

void TREVuDevice::LogException(const std::exception& e) const
{
    GravaLog(ExceptionClassName(e) + ": " + e.what());
}
