#include "REVuPIXQRCode.h"

#include "platform/rtl/SysUtils.h"

namespace {

// Accented Latin letters become plain ones; any other character outside printable ASCII becomes a
// blank, as the EMV fields take ASCII only.
std::string SemAcentos(std::string_view texto) {
    std::string saida;
    for (char32_t c : Utf8ToCodePoints(RemoveAccents(texto)))
        saida += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : ' ';
    return saida;
}

std::string Campo(std::string_view id, std::string_view valor) {
    return std::string(id) + PadLeft(std::to_string(valor.size()), 2, '0') + std::string(valor);
}

}  // namespace

void TREVuPIXQRCodeDinamico::SetMerchantName(std::string_view value) {
    m_merchantName = SemAcentos(Copy(Trim(value), 1, 25));
}

void TREVuPIXQRCodeDinamico::SetMerchantCity(std::string_view value) {
    m_merchantCity = SemAcentos(Copy(Trim(value), 1, 15));
}

void TREVuPIXQRCodeDinamico::SetPostalCode(std::string_view value) { m_postalCode = OnlyNumber(value); }

void TREVuPIXQRCodeDinamico::SetURL(std::string_view value) {
    std::string url = Trim(value);
    if (StartsText("https://", url)) url.erase(0, 8);
    m_url = url;
}

std::string TREVuPIXQRCodeDinamico::AsString() const {
    auto falha = [this](const std::string& msg) {
        if (!IgnoreErrors) throw EREVuPIX(msg);
    };
    if (m_url.empty()) falha("URL do PIX não informada");
    if (m_url.size() > 77) falha("URL do PIX com mais de 77 caracteres: " + m_url);
    if (m_merchantName.empty()) falha("Nome do recebedor do PIX não informado");
    if (m_merchantCity.empty()) falha("Cidade do recebedor do PIX não informada");

    std::string conta = Campo("00", "br.gov.bcb.pix");
    if (!m_url.empty() && m_url.size() <= 77) conta += Campo("25", m_url);

    std::string emv = Campo("00", "01") + Campo("01", "12") + Campo("26", conta) + Campo("52", "0000") +
                      Campo("53", "986") + Campo("58", "BR");
    if (!m_merchantName.empty()) emv += Campo("59", m_merchantName);
    if (!m_merchantCity.empty()) emv += Campo("60", m_merchantCity);
    if (!m_postalCode.empty()) emv += Campo("61", m_postalCode.substr(0, 99));
    emv += Campo("62", Campo("05", "***"));
    emv += "6304";
    return emv + PIXCRC16(emv);
}

std::string PIXCRC16(std::string_view text) {
    uint16_t crc = 0xFFFF;
    for (unsigned char c : text) {
        crc ^= static_cast<uint16_t>(c) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return IntToHex(crc, 4);
}
