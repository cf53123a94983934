#pragma once

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// The command sets the receipt printer can speak, in the order settings files store them.
enum class TREVuPosPrinterModelo {
    ppTexto, ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscVox, ppEscDiebold, ppEscEpsonP2,
    ppCustomPos, ppEscPosStar, ppEscZJiang, ppEscGPrinter, ppEscDatecs, ppEscSunmi, ppExterno
};
// The code page of the text sent to the printer.
enum class TREVuPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
enum class TREVuPosTipoFonte {
    ftNormal, ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftInvertido, ftItalico, ftFonteB, ftAlturaDupla
};
enum class TREVuPosTipoAlinhamento { alEsquerda, alCentro, alDireita };
enum class TREVuPosTipoCorte { ctTotal, ctParcial };
// What a cheque wait tells its event: the wait was cancelled or ended, a pause, or what it waits for.
enum class TREVuPosOperacaoCheque { agcCancelado, agcConcluido, agcSleep, agcImpressao, agcLerCMC7 };
enum class TREVuPosDirecao { dirEsquerdaParaDireita, dirTopoParaBaixo, dirDireitaParaEsquerda, dirBaixoParaTopo };
// What the printer answers about itself; element n of a status set is bit n of its 16 bits.
enum class TREVuPosTipoStatus {
    stErro, stApenasEscrita, stPoucoPapel, stSemPapel, stGavetaAberta, stImprimindo, stOffLine,
    stTampaAberta, stErroLeitura, stSlip, stMICR, stAguardandoSlip, stTOF, stBOF
};

// The name of a value as the log writes it ("ppEscPosEpson", "stSemPapel", ...).
std::string EnumName(TREVuPosPrinterModelo v);
std::string EnumName(TREVuPosTipoStatus v);

// A set of values of one of the enumerations above, element n at bit n.
template <class E>
class TREVuPosSet {
public:
    constexpr TREVuPosSet() = default;
    constexpr TREVuPosSet(std::initializer_list<E> items)
    {
        for (E e : items)
            Include(e);
    }
    constexpr bool Has(E e) const noexcept { return (m_bits >> static_cast<unsigned>(e)) & 1u; }
    constexpr void Include(E e) noexcept { m_bits = static_cast<uint16_t>(m_bits | Bit(e)); }
    constexpr void Exclude(E e) noexcept { m_bits = static_cast<uint16_t>(m_bits & ~Bit(e)); }
    // Includes when `on`, else excludes.
    constexpr void Set(E e, bool on) noexcept { on ? Include(e) : Exclude(e); }
    constexpr void Toggle(E e) noexcept { Set(e, !Has(e)); }
    constexpr bool Empty() const noexcept { return m_bits == 0; }
    // The set as its 16 bits.
    constexpr uint16_t Bits() const noexcept { return m_bits; }
    constexpr bool operator==(const TREVuPosSet&) const = default;

private:
    static constexpr uint16_t Bit(E e) noexcept { return static_cast<uint16_t>(1u << static_cast<unsigned>(e)); }
    uint16_t m_bits = 0;
};

using TREVuPosFonte = TREVuPosSet<TREVuPosTipoFonte>;
using TREVuPosPrinterStatus = TREVuPosSet<TREVuPosTipoStatus>;

// The names of the statuses in the set, in enumeration order, joined by ", ".
std::string StatusToStr(TREVuPosPrinterStatus status);

// Barcode settings; Margem is kept for the layouts that read it.
struct TVERaDEVConfigBarras {
    bool MostrarCodigo = false;
    int Altura = 0;
    int LarguraLinha = 0;
    int Margem = 0;
};

// QR code settings; the setters clamp to what the printers accept.
class TREVuConfigQRCode {
public:
    int Tipo() const noexcept { return m_tipo; }
    // Clamped to 1..2.
    void SetTipo(int v) noexcept;
    int LarguraModulo() const noexcept { return m_largura; }
    // Clamped to 1..16.
    void SetLarguraModulo(int v) noexcept;
    int ErrorLevel() const noexcept { return m_errorLevel; }
    // Clamped to 0..3 (L, M, Q, H).
    void SetErrorLevel(int v) noexcept;

private:
    int m_tipo = 2;
    int m_largura = 4;
    int m_errorLevel = 0;
};

// The logo stored in the printer and how it is printed.
struct TREVuConfigLogo {
    bool IgnorarLogo = false;
    uint8_t KeyCode1 = 32;
    uint8_t KeyCode2 = 32;
    uint8_t FatorX = 1;
    uint8_t FatorY = 1;
};

// The cash-drawer pulse: on and off times as the printer takes them.
struct TREVuConfigGaveta {
    bool SinalInvertido = false;
    uint8_t TempoON = 50;
    uint8_t TempoOFF = 200;
};

// The region and direction of page mode, in dots.
struct TREVuConfigModoPagina {
    int Largura = 0;
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    TREVuPosDirecao Direcao = TREVuPosDirecao::dirEsquerdaParaDireita;
    uint8_t EspacoEntreLinhas = 0;
};

// How many normal-width characters one condensed or expanded character is worth.
struct TREVuPosRazaoColunaFonte {
    double Condensada = 0.75;
    double Expandida = 2.0;
};

// A failure of the receipt printer (not active, bad setting, unsupported operation, printer in error).
class EPosPrinterException : public Exception {
public:
    using Exception::Exception;
};
