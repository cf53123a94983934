#include "devices/transport/REVuLCB.h"

#include "devices/transport/REVuDeviceSerial.h"
#include "platform/rtl/SysUtils.h"

std::string TraduzirSequenciaLCB(const std::string& AValue)
{
    std::string text = AValue;
    if (const auto bar = text.find(" | "); bar != std::string::npos)
        text.resize(bar);
    text = Trim(text);
    if (text.empty())
        return {};
    std::string out;
    for (const std::string& item : SplitString(text, ',')) {
        int code = 0;
        if (item.size() > 1 && item[0] == '#' && TryStrToInt(item.substr(1), code) && code >= 0 && code <= 255)
            out += static_cast<char>(code);
        else
            out += item;
    }
    return out;
}

TREVuLCB::TREVuLCB()
{
    m_device.SetPorta("COM1");
    m_device.SetTimeOut(1);
}

TREVuLCB::~TREVuLCB()
{
    m_device.Desativar();
    m_ativo = false;
}

void TREVuLCB::SetAtivo(bool value)
{
    if (value)
        Ativar();
    else
        Desativar();
}

void TREVuLCB::Ativar()
{
    if (m_ativo)
        return;
    if (!StartsStr("TECLADO", UpperCase(m_device.Porta())) && !m_device.IsSerialPort())
        throw EREVuDeviceError("O REVuLCB foi projetado para Leitores de\n Código de Barras ligados a Portas Seriais.");
    try {
        m_device.Ativar();
        if (m_intervalo == 0)
            m_intervalo = 200;
        m_ativo = true;
    } catch (...) {
        Desativar();
        throw;
    }
}

void TREVuLCB::Desativar()
{
    m_device.Desativar();
    m_ativo = false;
}

void TREVuLCB::SetIntervalo(int ms) { m_intervalo = ms < 0 ? 0 : ms; }

void TREVuLCB::SetSufixo(const std::string& value)
{
    m_sufixo = value.empty() ? std::string(" ") : value;
    m_sufixoTraduzido = TraduzirSequenciaLCB(value);
}

void TREVuLCB::SetPrefixoAExcluir(const std::string& value)
{
    m_prefixoAExcluir = value;
    m_prefixoTraduzido = TraduzirSequenciaLCB(value);
}

void TREVuLCB::SetUsarFila(bool value)
{
    if (value) {
        if (m_sufixo.empty())
            throw EREVuDeviceError("É necessário definir um Sufixo \r\npara manipular Filas... Ex: #13");
        if (FilaMaxItens == 0)
            FilaMaxItens = 100;
    } else {
        m_fila.clear();
    }
    m_usarFila = value;
}

void TREVuLCB::Limpar(const std::string& texto)
{
    std::string s = texto;
    if (!m_prefixoTraduzido.empty() && StartsStr(m_prefixoTraduzido, s))
        s.erase(0, m_prefixoTraduzido.size());
    if (ExcluirSufixo && !m_sufixoTraduzido.empty() && EndsStr(m_sufixoTraduzido, s))
        s.resize(s.size() - m_sufixoTraduzido.size());
    m_ultimoCodigo = s;
}

void TREVuLCB::OnTimer()
{
    if (!m_ativo || !m_device.Serial().IsOpen() || m_device.BytesParaLer() <= 0)
        return;
    std::string texto;
    if (!m_sufixoTraduzido.empty()) {
        // A code still on its way is left for the next tick.
        try {
            texto = m_device.LeString(200, 0, m_sufixoTraduzido);
        } catch (const EREVuDeviceError&) {
        }
        if (!texto.empty())
            texto += m_sufixoTraduzido;
    } else {
        texto = m_device.LeString(200);
    }
    if (texto.empty())
        return;
    m_ultimaLeitura = texto;
    if (!PrefixoAIncluir.empty()) {
        texto = PrefixoAIncluir + texto;
        PrefixoAIncluir.clear();
    }
    if (m_usarFila) {
        if (static_cast<int>(m_fila.size()) == FilaMaxItens)
            m_fila.pop_front();
        m_fila.push_back(texto);
    }
    Limpar(texto);
    if (OnLeCodigo)
        OnLeCodigo(*this);
}

std::string TREVuLCB::LerFila()
{
    if (m_fila.empty())
        return {};
    const std::string texto = m_fila.front();
    m_fila.pop_front();
    Limpar(texto);
    if (OnLeFila)
        OnLeFila(*this);
    return m_ultimoCodigo;
}

void TREVuLCB::EnviarString(const std::string& AString)
{
    if (!m_ativo)
        throw EREVuDeviceError("Componente REVuLCB não está ATIVO");
    m_device.Limpar();
    m_device.EnviaString(AString);
}

std::string TREVuLCB::LerString()
{
    if (!m_ativo)
        throw EREVuDeviceError("Componente REVuLCB não está ATIVO");
    return m_device.LeString(200);
}
