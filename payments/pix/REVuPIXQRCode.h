#pragma once
// The PIX key kinds and the builder of a dynamic PIX BR Code: the EMV merchant-presented text a
// QR code carries, pointing at the location URL of a charge.

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

// A PIX failure: a mandatory field of the code missing or too long.
class EREVuPIX : public Exception {
public:
    using Exception::Exception;
};

// The kind of a PIX key.
enum class TREVuPIXTipoChave : uint8_t { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// Builds the EMV text of a dynamic PIX charge. Set the fields, read AsString.
class TREVuPIXQRCodeDinamico {
public:
    // True makes a missing or over-long field leave it out instead of throwing.
    bool IgnoreErrors = false;

    // Merchant name (field 59): stored trimmed, cut to 25 characters, accents removed.
    const std::string& MerchantName() const noexcept { return m_merchantName; }
    void SetMerchantName(std::string_view value);
    // Merchant city (field 60): trimmed, cut to 15 characters, accents removed.
    const std::string& MerchantCity() const noexcept { return m_merchantCity; }
    void SetMerchantCity(std::string_view value);
    // Postal code (field 61): its digits only.
    const std::string& PostalCode() const noexcept { return m_postalCode; }
    void SetPostalCode(std::string_view value);
    // Location URL of the charge (sub-field 25 of field 26): trimmed, a leading "https://" removed.
    const std::string& URL() const noexcept { return m_url; }
    void SetURL(std::string_view value);

    // The complete EMV text: payload format "01", point of initiation "12", the PIX account
    // with the location URL, category "0000", currency "986", country "BR", name, city, postal
    // code (when given), the transaction id "***" of a dynamic charge and the CRC field "6304"
    // with its four hexadecimal digits. Throws EREVuPIX when the URL, name or city is missing or
    // the URL is longer than 77 characters, unless IgnoreErrors is set (the field is then left
    // out).
    std::string AsString() const;

private:
    std::string m_merchantName;
    std::string m_merchantCity;
    std::string m_postalCode;
    std::string m_url;
};

// The CRC16-CCITT (polynomial 0x1021, start 0xFFFF) of `text` as four upper-case hexadecimal
// digits, as the last field of a BR Code carries it.
std::string PIXCRC16(std::string_view text);
