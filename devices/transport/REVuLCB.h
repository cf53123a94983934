#pragma once

#include "devices/transport/REVuDevice.h"

#include <deque>
#include <functional>
#include <string>

// The bytes a prefix or suffix setting stands for: the text before an optional " | " (a comment),
// trimmed and split at commas, each item "#" + number being that byte and any other item its own
// characters ("#13,#10" is CR LF).
std::string TraduzirSequenciaLCB(const std::string& AValue);

// A barcode reader on a serial port. While active, each tick of the owner's timer (every
// Intervalo ms while TimerAtivo) reads what the reader sent, takes the configured prefix and
// suffix off and announces the code through OnLeCodigo, optionally keeping it in a queue.
class TREVuLCB {
public:
    // Inactive, port "COM1", device time-out 1 s, interval 300 ms, suffix removed.
    TREVuLCB();
    // Deactivates without calling any event.
    ~TREVuLCB();
    TREVuLCB(const TREVuLCB&) = delete;
    TREVuLCB& operator=(const TREVuLCB&) = delete;

    TREVuDevice& Device() noexcept { return m_device; }
    const std::string& Porta() const noexcept { return m_device.Porta(); }
    void SetPorta(std::string_view value) { m_device.SetPorta(value); }

    bool Ativo() const noexcept { return m_ativo; }
    void SetAtivo(bool value);
    // Opens the port and starts the timer. Throws EREVuDeviceError "O REVuLCB foi projetado para
    // Leitores de\n Código de Barras ligados a Portas Seriais." for a port that is not serial
    // (except "TECLADO...", which the device then refuses), or the device's error; the reader is
    // left inactive.
    void Ativar();
    void Desativar();

    // The timer's period in ms; the owner's timer runs only while TimerAtivo.
    int Intervalo() const noexcept { return m_intervalo; }
    void SetIntervalo(int ms);
    bool TimerAtivo() const noexcept { return m_ativo && m_intervalo > 0; }
    // One tick: when bytes are waiting, reads a code (up to the suffix, or one packet), sets
    // UltimaLeitura and UltimoCodigo, queues it and raises OnLeCodigo. With a suffix read errors
    // are swallowed; without one they reach the caller (the owner's timer handler).
    void OnTimer();

    // The oldest queued code, cleaned into UltimoCodigo (raises OnLeFila); empty for an empty queue.
    std::string LerFila();
    void ApagarFila() { m_fila.clear(); }
    int FilaCount() const noexcept { return static_cast<int>(m_fila.size()); }
    // Clears what waits and sends the bytes. Throws EREVuDeviceError "Componente REVuLCB não está
    // ATIVO" while inactive.
    void EnviarString(const std::string& AString);
    // One packet within 200 ms; the same failure while inactive.
    std::string LerString();

    const std::string& Sufixo() const noexcept { return m_sufixo; }
    // Stores the value (a blank for an empty one) and the bytes it stands for.
    void SetSufixo(const std::string& value);
    const std::string& PrefixoAExcluir() const noexcept { return m_prefixoAExcluir; }
    void SetPrefixoAExcluir(const std::string& value);
    bool UsarFila() const noexcept { return m_usarFila; }
    // True needs a Sufixo (throws EREVuDeviceError "É necessário definir um Sufixo \r\npara
    // manipular Filas... Ex: #13") and turns a FilaMaxItens of 0 into 100; false empties the queue.
    void SetUsarFila(bool value);

    int FilaMaxItens = 0;
    bool ExcluirSufixo = true;
    // Put in front of the next code read only.
    std::string PrefixoAIncluir;
    std::function<void(TREVuLCB& Sender)> OnLeCodigo;
    std::function<void(TREVuLCB& Sender)> OnLeFila;

    const std::string& UltimaLeitura() const noexcept { return m_ultimaLeitura; }
    const std::string& UltimoCodigo() const noexcept { return m_ultimoCodigo; }

private:
    void Limpar(const std::string& texto);

    TREVuDevice m_device;
    bool m_ativo = false;
    int m_intervalo = 300;
    bool m_usarFila = false;
    std::string m_sufixo;
    std::string m_sufixoTraduzido;
    std::string m_prefixoAExcluir;
    std::string m_prefixoTraduzido;
    std::string m_ultimaLeitura;
    std::string m_ultimoCodigo;
    std::deque<std::string> m_fila;
};
