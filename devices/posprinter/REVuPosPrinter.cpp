#include "devices/posprinter/REVuPosPrinter.h"

#include "devices/posprinter/REVuPosCodePage.h"
#include "devices/posprinter/REVuPosPrinterModelos.h"
#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDeviceHook.h"
#include "devices/transport/REVuDeviceWinUSB.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* SimNao(bool v) { return v ? "SIM" : "NAO"; }

// Runs a function when it goes out of scope, also on the way out of an exception.
template <class F>
class TAoSair {
public:
    explicit TAoSair(F f) : m_f(std::move(f)) {}
    ~TAoSair() { m_f(); }
    TAoSair(const TAoSair&) = delete;
    TAoSair& operator=(const TAoSair&) = delete;

private:
    F m_f;
};

} // namespace

void TREVuPosBuffer::Add(std::string line)
{
    m_lines.push_back(std::move(line));
    m_owner.BufferMudou();
}

void TREVuPosBuffer::Clear()
{
    m_lines.clear();
    m_owner.BufferMudou();
}

TREVuPosPrinter::TREVuPosPrinter()
{
    m_device.SetTimeOutMilissegundos(300);
    m_device.WinUSB().HardwareType = TREVuUSBHardwareType::htPOSPrinter;
    m_owned = CriarComandosPosPrinter(TREVuPosPrinterModelo::ppTexto, *this);
    m_posPrinter = m_owned.get();
    m_tagProcessor.OnTraduzirTag = [this](const std::string& tag, std::string& out) { TraduzirTag(tag, out); };
    m_tagProcessor.OnTraduzirTagBloco = [this](const std::string& tag, const std::string& content, std::string& out) {
        TraduzirTagBloco(tag, content, out);
    };
    m_tagProcessor.OnAdicionarBlocoResposta = [this](const std::string& piece) {
        m_posPrinter->AdicionarBlocoResposta(piece);
    };
    RegistrarTags();
}

TREVuPosPrinter::~TREVuPosPrinter()
{
    // Only the port is closed: no log line goes out, since OnGravarLog may reach objects its owner
    // has already destroyed (Desativar, called explicitly, logs the closing).
    try {
        m_device.Desativar();
    } catch (...) {
        // closing on the way out must not throw
    }
}

// --- Command set ---

void TREVuPosPrinter::SetModelo(TREVuPosPrinterModelo AValue)
{
    if (AValue == m_modelo)
        return;
    if (m_ativo)
        Desativar();
    GravarLog("SetModelo(" + EnumName(AValue) + ")");
    if (AValue == TREVuPosPrinterModelo::ppExterno && m_modeloExterno == nullptr)
        throw EPosPrinterException("Nenhum Modelo Externo atribuído");
    if (AValue == TREVuPosPrinterModelo::ppExterno) {
        m_owned.reset();
        m_posPrinter = m_modeloExterno;
    } else {
        auto novo = CriarComandosPosPrinter(AValue, *this);
        m_posPrinter = novo.get();
        m_owned = std::move(novo);   // an external set is never freed here: m_owned does not hold it
    }
    m_modelo = AValue;
}

void TREVuPosPrinter::SetModeloExterno(TREVuPosPrinterClass* AValue)
{
    if (AValue == m_modeloExterno)
        return;
    GravarLog("SetModeloExterno()");
    if (AValue != nullptr) {
        m_owned.reset();
        m_modeloExterno = AValue;
        m_posPrinter = AValue;
        m_modelo = TREVuPosPrinterModelo::ppExterno;
        m_posPrinter->Configurar();
    } else {
        SetModelo(TREVuPosPrinterModelo::ppTexto);
        m_modeloExterno = nullptr;
    }
}

bool TREVuPosPrinter::PodeLerDaPorta() const noexcept
{
    const auto t = m_device.DeviceType();
    return t != TREVuDeviceType::dtFile && t != TREVuDeviceType::dtParallel && t != TREVuDeviceType::dtRawPrinter;
}

// --- Columns and capabilities ---

int TREVuPosPrinter::ColunasFonteExpandida() const noexcept
{
    return static_cast<int>(ColunasFonteNormal / m_posPrinter->RazaoColunaFonte.Expandida);
}

int TREVuPosPrinter::ColunasFonteCondensada() const noexcept
{
    return static_cast<int>(ColunasFonteNormal / m_posPrinter->RazaoColunaFonte.Condensada);
}

int TREVuPosPrinter::Colunas() const noexcept
{
    if (FonteStatus.Has(TREVuPosTipoFonte::ftCondensado))
        return ColunasFonteCondensada();
    if (FonteStatus.Has(TREVuPosTipoFonte::ftExpandido))
        return ColunasFonteExpandida();
    return ColunasFonteNormal;
}

void TREVuPosPrinter::ZerarCapacidades() noexcept
{
    m_temGuilhotina = m_temCheque = m_temAutenticacao = m_temMICR = -2;
}

void TREVuPosPrinter::LerCapacidades()
{
    if (!PodeLerDaPorta()) {
        m_temGuilhotina = m_temCheque = m_temAutenticacao = m_temMICR = -1;
        return;
    }
    TStringList info;
    info.SetText(LerInfoImpressora());
    m_temGuilhotina = StrToIntDef(info.Values("Guilhotina"), 0);
    m_temCheque = StrToIntDef(info.Values("Cheque"), 0);
    m_temAutenticacao = StrToIntDef(info.Values("Autenticacao"), 0);
    m_temMICR = StrToIntDef(info.Values(" MICR"), 0);
}

int TREVuPosPrinter::TemGuilhotina()
{
    if (m_temGuilhotina == -2)
        LerCapacidades();
    return m_temGuilhotina;
}

int TREVuPosPrinter::TemCheque()
{
    if (m_temCheque == -2)
        LerCapacidades();
    return m_temCheque;
}

int TREVuPosPrinter::TemAutenticacao()
{
    if (m_temAutenticacao == -2)
        LerCapacidades();
    return m_temAutenticacao;
}

int TREVuPosPrinter::TemMICR()
{
    if (m_temMICR == -2)
        LerCapacidades();
    return m_temMICR;
}

// --- Activation ---

void TREVuPosPrinter::SetAtivo(bool value)
{
    if (value)
        Ativar();
    else
        Desativar();
}

void TREVuPosPrinter::Ativar()
{
    if (m_ativo)
        return;
    const std::string traco(80, '-');
    std::string log = "\r\n" + traco + "\r\n" + "ATIVAR - " + FormatDateTime("dd/mm/yy hh:nn:ss:zzz", Now()) + "\r\n" +
                      "  - Modelo.: " + m_posPrinter->ModeloStr() + "\r\n" +
                      "  - TimeOut: " + IntToStr(m_device.TimeOutMilissegundos()) + " milissegundos\r\n" +
                      "  - Porta..: " + m_device.Porta() + "\r\n" +
                      "  - Tipo...: " + EnumName(m_device.DeviceType()).substr(2) + "\r\n";
    if (m_device.IsSerialPort())
        log += "  - Params.: " + m_device.ParamsString() + "\r\n";
    log += traco + "\r\n";
    GravarLog(log, false, false);

    SelecionarHook();
    IdentificarUSB();
    m_device.Ativar();
    m_ativo = true;
    m_inicializada = false;
    ZerarCapacidades();
    m_posPrinter->Configurar();
}

void TREVuPosPrinter::LiberarHook()
{
    TREVuDeviceHook& slots = m_device.Hook();
    slots.HookAtivar = nullptr;
    slots.HookDesativar = nullptr;
    slots.HookEnviaString = nullptr;
    slots.HookLeString = nullptr;
    m_hook.reset();
}

void TREVuPosPrinter::SelecionarHook()
{
    if (!m_device.IsDLLPort()) {
        LiberarHook();
        return;
    }
    const std::string porta = UpperCase(m_device.Porta());
    const size_t colon = porta.find(':');
    std::string marca = colon == std::string::npos ? std::string() : Trim(porta.substr(colon + 1));
    const auto& classes = ClassesHook();
    if (marca.empty()) {
        for (const auto& c : classes)
            if (c.CanInitilize()) {
                marca = c.Brand;
                break;
            }
        if (marca.empty())
            throw EPosPrinterException("Nenhuma biblioteca de modo USB encontrada");
    }
    if (m_hook && m_hookMarca == marca)
        return;
    LiberarHook();
    const TREVuPosPrinterHookClass* classe = nullptr;
    for (const auto& c : classes)
        if (c.Brand == marca) {
            classe = &c;
            break;
        }
    if (classe == nullptr)
        throw EPosPrinterException("Marca " + marca + ", não tem suporte em modo USB");
    m_hook = classe->Create();
    m_hookMarca = marca;
    const int modelo = m_hook->PosPrinterModel;
    if (modelo >= 0 && modelo <= static_cast<int>(TREVuPosPrinterModelo::ppEscSunmi))
        SetModelo(static_cast<TREVuPosPrinterModelo>(modelo));
    try {
        m_hook->Init();
    } catch (...) {
        LiberarHook();
        throw;
    }
    TREVuDeviceHook& slots = m_device.Hook();
    TREVuPosPrinterHook* hook = m_hook.get();
    slots.HookAtivar = [hook](const std::string& APort, const std::string&) { hook->Open(APort); };
    slots.HookDesativar = [hook](const std::string&) { hook->Close(); };
    slots.HookEnviaString = [hook](const std::string& cmd) { hook->WriteData(cmd); };
    slots.HookLeString = [hook](int NumBytes, int ATimeOut, std::string& Retorno) {
        Retorno = hook->ReadData(NumBytes, ATimeOut);
    };
}

// A USB port names its printer's command set in the table of known devices; a label or fiscal
// printer behind it cannot print receipts.
void TREVuPosPrinter::IdentificarUSB()
{
    TREVuUSBHardwareType tipo = TREVuUSBHardwareType::htPOSPrinter;
    int protocolo = 0;
    m_device.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
    if (static_cast<int>(tipo) > static_cast<int>(TREVuUSBHardwareType::htPOSPrinter))
        throw EPosPrinterException("Porta: " + m_device.Porta() + " não está conectada a uma Impressora");
    if (protocolo > 0 && protocolo <= static_cast<int>(TREVuPosPrinterModelo::ppEscSunmi))
        SetModelo(static_cast<TREVuPosPrinterModelo>(protocolo));
}

void TREVuPosPrinter::Desativar()
{
    if (!m_ativo)
        return;
    const std::string traco(80, '-');
    GravarLog("\r\n" + traco + "\r\n" + "DESATIVAR - " + FormatDateTime("dd/mm/yy hh:nn:ss:zzz", Now()) + "\r\n" +
                  traco + "\r\n",
              false, false);
    m_device.Desativar();
    m_ativo = false;
    m_inicializada = false;
    ZerarCapacidades();
}

// --- Printing ---

void TREVuPosPrinter::BufferMudou()
{
    if (LinhasBuffer <= 0 || m_buffer.Count() <= LinhasBuffer || m_esvaziandoBuffer)
        return;
    m_esvaziandoBuffer = true;
    TAoSair fim([this] { m_esvaziandoBuffer = false; });
    GravarLog("Esvaziando Buffer: " + IntToStr(m_buffer.Count()) + " linhas");
    Imprimir("", false, true, true, 1);
}

void TREVuPosPrinter::Imprimir(const std::string& AString, bool PulaLinha, bool DecodificarTags,
                               bool CodificarPagina, int Copias)
{
    if (!m_ativo) {
        if (!ControlePorta)
            throw EPosPrinterException("Não está Ativo");
        Ativar();
    }
    if (VerificarImpressora) {
        const TREVuPosPrinterStatus st = LerStatusImpressora(1);
        using S = TREVuPosTipoStatus;
        if (st.Has(S::stTampaAberta))
            throw EPosPrinterException("Impressora com Tampa Aberta");
        if (st.Has(S::stSemPapel))
            throw EPosPrinterException("Impressora Sem Papel");
        if (st.Has(S::stOffLine))
            throw EPosPrinterException("Impressora Desligada");
        if (st.Has(S::stErro))
            throw EPosPrinterException("Impressora em Erro");
    }

    const std::string& pulo = m_posPrinter->Cmd.PuloDeLinha;
    std::string texto;
    for (size_t i = 0; i < m_buffer.m_lines.size(); ++i)
        texto += (i ? pulo : std::string()) + m_buffer.m_lines[i];
    m_buffer.m_lines.clear();
    texto += AString;

    GravarLog("Imprimir, Copias:" + IntToStr(Copias) + ", DecodificarTags:" + SimNao(DecodificarTags) +
              ", TraduzirTags:" + SimNao(m_tagProcessor.TraduzirTags));
    GravarLog(texto, true);

    // Only the text is converted: the tags are still plain ASCII here, the command bytes made
    // from them later are never touched.
    if (CodificarPagina)
        texto = CodificarPaginaCodigo(texto, PaginaDeCodigo);

    for (const char* quebra : {"\r\n", "\r", "\n"})
        if (pulo != quebra)
            texto = StringReplace(texto, quebra, pulo, rfReplaceAll);
    if (PulaLinha)
        texto += pulo;

    if (DecodificarTags) {
        m_posPrinter->AntesDecodificar(texto);
        texto = m_tagProcessor.DecodificarTagsFormatacao(texto);
        m_posPrinter->DepoisDecodificar(texto);
    }

    for (int i = 0; i < Copias; ++i)
        EnviarStringDevice(texto);
}

void TREVuPosPrinter::ImprimirLinha(const std::string& AString) { Imprimir(AString, true, true, true, 1); }

void TREVuPosPrinter::ImprimirCmd(const std::string& AString)
{
    if (m_buffer.Count() > 0)
        Imprimir("", false, true, true, 1);
    if (AString.empty())
        return;
    // A raw command obeys the same rule as a text: no bytes to a printer nobody activated.
    if (!m_ativo) {
        if (!ControlePorta)
            throw EPosPrinterException("Não está Ativo");
        Ativar();
    }
    EnviarStringDevice(AString);
}

void TREVuPosPrinter::EnviarStringDevice(std::string AString)
{
    if (AString.empty())
        return;
    TAoSair fechar([this] {
        if (!ControlePorta)
            return;
        GravarLog("Desativando a porta: " + m_device.Porta());
        m_device.Desativar();
        if (!m_device.IsSerialPort())
            m_inicializada = false;
    });

    if (!m_device.Ativo()) {
        GravarLog("Ativando a porta: " + m_device.Porta());
        m_device.Ativar();
    }
    if (!m_inicializada) {
        const std::string cmd = m_posPrinter->ComandoInicializa();
        m_inicializada = cmd.empty() || AString.find(cmd) != std::string::npos;
        if (!m_inicializada && AString != m_posPrinter->Cmd.Zera) {
            GravarLog("EnviarStringDevice - Inicializando: " + cmd, true);
            AString = cmd + AString;
            m_inicializada = true;
        }
    }
    bool tratado = false;
    if (OnEnviarStringDevice)
        OnEnviarStringDevice(AString, tratado);
    if (tratado) {
        GravarLog("OnEnviarStringDevice(" + AString + ")", true);
        return;
    }
    GravarLog("EnviarStringDevice(" + AString + ")", true);
    m_device.EnviaString(AString);
}

void TREVuPosPrinter::Esperar(int ms)
{
    if (Aguardar)
        Aguardar(ms);
    else
        SleepMs(ms);
}

void TREVuPosPrinter::AbrirGaveta(int NumGaveta)
{
    GravarLog("AbrirGaveta");
    ImprimirCmd(m_posPrinter->ComandoGaveta(NumGaveta));
    Esperar(500);
}

void TREVuPosPrinter::CortarPapel(bool Parcial)
{
    GravarLog(std::string("CortarPapel(") + (Parcial ? "Parcial" : "Total") + ")");
    ImprimirCmd(Parcial ? m_posPrinter->Cmd.CorteParcial : m_posPrinter->Cmd.CorteTotal);
    Esperar(500);
}

void TREVuPosPrinter::PularLinhas(int NumLinhas)
{
    GravarLog("PularLinhas(" + IntToStr(NumLinhas) + ")");
    if (NumLinhas == 0)
        NumLinhas = LinhasEntreCupons;
    ImprimirCmd(m_posPrinter->ComandoPuloLinhas(NumLinhas));
}

void TREVuPosPrinter::Inicializar()
{
    GravarLog("Inicializar");
    ImprimirCmd(m_posPrinter->ComandoInicializa());
    m_inicializada = true;
}

void TREVuPosPrinter::Zerar()
{
    GravarLog("Zerar");
    ImprimirCmd(m_posPrinter->Cmd.Zera);
    m_inicializada = false;
    FonteStatus = TREVuPosFonte{TREVuPosTipoFonte::ftNormal};
    Inicializar();
}

void TREVuPosPrinter::Reset()
{
    GravarLog("Reset");
    ImprimirCmd(m_posPrinter->Cmd.Zera);
    m_inicializada = false;
    const bool fonteB = FonteStatus.Has(TREVuPosTipoFonte::ftFonteB);
    FonteStatus = TREVuPosFonte{TREVuPosTipoFonte::ftNormal};
    FonteStatus.Set(TREVuPosTipoFonte::ftFonteB, fonteB);
}

// --- Reading from the printer ---

TREVuPosPrinterStatus TREVuPosPrinter::LerStatusImpressora(int Tentativas)
{
    Tentativas = std::max(Tentativas, 1);
    GravarLog("LerStatusImpressora( " + IntToStr(Tentativas) + " )");
    TREVuPosPrinterStatus status;
    if (!PodeLerDaPorta()) {
        status.Include(TREVuPosTipoStatus::stApenasEscrita);
        return status;
    }
    const bool ativo = m_ativo;
    {
        TAoSair restaurar([&] {
            SetAtivo(ativo);
            if (ControlePorta)
                m_device.Desativar();
        });
        Ativar();
        if (!m_device.Ativo())
            m_device.Ativar();
        for (int i = 0; i < Tentativas; ++i) {
            status = TREVuPosPrinterStatus();
            m_posPrinter->LerStatus(status);
            if (!status.Has(TREVuPosTipoStatus::stErroLeitura))
                break;
        }
        if (ConfigGaveta.SinalInvertido)
            status.Toggle(TREVuPosTipoStatus::stGavetaAberta);
    }
    GravarLog("   " + StatusToStr(status));
    return status;
}

std::string TREVuPosPrinter::LerInfoImpressora()
{
    GravarLog("LerInfoImpressora");
    const bool ativo = m_ativo;
    if (!PodeLerDaPorta())
        throw EPosPrinterException("Leitura de Informações não disponível na porta: " + EnumName(m_device.DeviceType()));
    std::string info;
    {
        TAoSair restaurar([&] {
            SetAtivo(ativo);
            if (ControlePorta)
                m_device.Desativar();
        });
        Ativar();
        if (!m_device.Ativo())
            m_device.Ativar();
        info = m_posPrinter->LerInfo();
    }
    if (!info.empty())
        GravarLog("   " + info);
    return info;
}

std::string TREVuPosPrinter::TxRx(const std::string& ACmd, uint8_t BytesToRead, int ATimeOut, bool WaitForTerminator)
{
    m_device.Limpar();
    GravarLog("TX -> " + ACmd, true);
    int timeOut = ATimeOut;
    if (timeOut == 0) {
        timeOut = m_device.TimeOutMilissegundos();
        if (m_device.IsTCPPort())
            timeOut = std::max(timeOut, 1500);
    }
    const int oldTimeOut = m_device.TimeOutMilissegundos();
    const int oldInterval = m_device.SendBytesInterval();
    TAoSair restaurar([&] {
        m_device.SetTimeOutMilissegundos(oldTimeOut);
        m_device.SetSendBytesInterval(oldInterval);
    });
    m_device.SetTimeOutMilissegundos(timeOut);
    m_device.SetSendBytesInterval(0);
    if (!ACmd.empty()) {
        m_device.EnviaString(ACmd);
        Esperar(10);
    }
    std::string resposta;
    try {
        if (WaitForTerminator)
            resposta = m_device.LeString(timeOut, 0, std::string(1, static_cast<char>(BytesToRead)));
        else
            resposta = m_device.LeString(timeOut, BytesToRead);
    } catch (const EREVuTimeout&) {
        // a printer that does not answer gives an empty answer, not a failure
    }
    GravarLog("RX <- " + resposta, true);
    return resposta;
}

// --- Log ---

void TREVuPosPrinter::GravarLog(const std::string& AString, bool Traduz, bool AdicionaTempo)
{
    std::string linha = Traduz ? TranslateControlBytes(AString) : AString;
    if (OnGravarLog) {
        bool tratado = false;
        OnGravarLog(linha, tratado);
        if (tratado)
            return;
    }
    if (ArqLOG.empty())
        return;
    if (AdicionaTempo)
        linha = "-- " + FormatDateTime("dd/mm hh:nn:ss:zzz", Now()) + " - " + linha;
    if (IsValidUtf8(linha))
        linha = Utf8ToWin1252(linha);
    linha += "\r\n";
    if (std::FILE* f = std::fopen(ResolvePath(ArqLOG).c_str(), "ab")) {
        std::fwrite(linha.data(), 1, linha.size(), f);
        std::fclose(f);
    }
}
