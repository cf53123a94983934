#include "payments/pix/REVuPIXQRCode.h"

#include "platform/rtl/Currency.h"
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

// One field: id, length in two digits, value. `nome` says in the error which field would not fit.
std::string Campo(std::string_view id, std::string_view valor, std::string_view nome) {
    if (valor.size() > 99)
        throw EREVuPIX("Campo " + std::string(id) + " (" + std::string(nome) + ") do PIX com " +
                       std::to_string(valor.size()) + " caracteres: o máximo é 99");
    return std::string(id) + PadLeft(std::to_string(valor.size()), 2, '0') + std::string(valor);
}

// Closes a code with its CRC field: "6304", then the CRC of everything before it, "6304" included.
std::string ComCRC(std::string emv) {
    emv += "6304";
    return emv + PIXCRC16(emv);
}

constexpr std::string_view kDominioPix = "br.gov.bcb.pix";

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

    std::string conta = Campo("00", kDominioPix, "domínio");
    if (!m_url.empty() && m_url.size() <= 77) conta += Campo("25", m_url, "URL");

    std::string emv = Campo("00", "01", "formato") + Campo("01", "12", "iniciação") +
                      Campo("26", conta, "conta do recebedor") + Campo("52", "0000", "categoria") +
                      Campo("53", "986", "moeda") + Campo("58", "BR", "país");
    if (!m_merchantName.empty()) emv += Campo("59", m_merchantName, "nome do recebedor");
    if (!m_merchantCity.empty()) emv += Campo("60", m_merchantCity, "cidade do recebedor");
    if (!m_postalCode.empty()) emv += Campo("61", m_postalCode.substr(0, 99), "CEP do recebedor");
    emv += Campo("62", Campo("05", "***", "txid"), "dados adicionais");
    return ComCRC(std::move(emv));
}

std::string GeraPayloadPix(std::string_view valor, std::string_view chave, std::string_view nome,
                           std::string_view descricao, std::string_view cidade, std::string_view txid) {
    const std::string textoValor = Trim(valor);
    Currency montante;
    if (!textoValor.empty() && (!Currency::TryParse(textoValor, montante) || montante.Sign() < 0))
        throw EREVuPIX("Valor do PIX inválido: " + textoValor);
    montante = montante.RoundTo(2, TRoundingMode::HalfEven);

    const std::string textoChave = Trim(chave);
    const std::string textoNome = SemAcentos(Copy(Trim(nome), 1, 25));
    const std::string textoCidade = SemAcentos(Copy(Trim(cidade), 1, 15));
    if (textoChave.empty()) throw EREVuPIX("Chave do PIX não informada");
    if (Trim(textoNome).empty()) throw EREVuPIX("Nome do recebedor do PIX não informado");
    if (Trim(textoCidade).empty()) throw EREVuPIX("Cidade do recebedor do PIX não informada");

    std::string conta = Campo("00", kDominioPix, "domínio") + Campo("01", textoChave, "chave");
    const std::string textoDescricao = SemAcentos(Trim(descricao));
    if (!textoDescricao.empty()) conta += Campo("02", textoDescricao, "descrição");
    const std::string textoTxid = Trim(txid);

    std::string emv = Campo("00", "01", "formato") + Campo("01", "11", "iniciação") +
                      Campo("26", conta, "conta do recebedor") + Campo("52", "0000", "categoria") +
                      Campo("53", "986", "moeda");
    if (!montante.IsZero()) emv += Campo("54", montante.ToString(), "valor");
    emv += Campo("58", "BR", "país") + Campo("59", textoNome, "nome do recebedor") +
           Campo("60", textoCidade, "cidade do recebedor") +
           Campo("62", Campo("05", textoTxid.empty() ? "***" : textoTxid, "txid"), "dados adicionais");
    return ComCRC(std::move(emv));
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
