#include "devices/posprinter/REVuPosPrinterTypes.h"

#include <algorithm>

std::string EnumName(TREVuPosPrinterModelo v)
{
    static const char* const names[] = {"ppTexto", "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox",
                                        "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos", "ppEscPosStar",
                                        "ppEscZJiang", "ppEscGPrinter", "ppEscDatecs", "ppEscSunmi", "ppExterno"};
    return names[static_cast<int>(v)];
}

std::string EnumName(TREVuPosTipoStatus v)
{
    static const char* const names[] = {"stErro", "stApenasEscrita", "stPoucoPapel", "stSemPapel", "stGavetaAberta",
                                        "stImprimindo", "stOffLine", "stTampaAberta", "stErroLeitura", "stSlip",
                                        "stMICR", "stAguardandoSlip", "stTOF", "stBOF"};
    return names[static_cast<int>(v)];
}

std::string StatusToStr(TREVuPosPrinterStatus status)
{
    std::string out;
    for (int i = 0; i <= static_cast<int>(TREVuPosTipoStatus::stBOF); ++i) {
        const auto st = static_cast<TREVuPosTipoStatus>(i);
        if (status.Has(st))
            out += (out.empty() ? "" : ", ") + EnumName(st);
    }
    return out;
}

void TREVuConfigQRCode::SetTipo(int v) noexcept { m_tipo = std::clamp(v, 1, 2); }
void TREVuConfigQRCode::SetLarguraModulo(int v) noexcept { m_largura = std::clamp(v, 1, 16); }
void TREVuConfigQRCode::SetErrorLevel(int v) noexcept { m_errorLevel = std::clamp(v, 0, 3); }
