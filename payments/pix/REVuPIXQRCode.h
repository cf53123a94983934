#pragma once
// The PIX key kinds and the PIX BR Codes: the EMV merchant-presented texts a QR code carries, the
// static one with the receiver's key and the dynamic one pointing at the location URL of a charge.
// Every field is an id of two digits, a length of two digits and at most 99 characters of value.

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

// A PIX failure: a mandatory field of the code missing or too long, an amount that is no amount, an
// identifier that cannot go into an address, a provider's reply that cannot be used.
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
    // out). Throws EREVuPIX naming the field when one would pass 99 characters.
    std::string AsString() const;

private:
    std::string m_merchantName;
    std::string m_merchantCity;
    std::string m_postalCode;
    std::string m_url;
};

// The static PIX BR Code of a receiver's key: payload format "01", point of initiation "11" (a code
// that may be paid more than once), the PIX account (domain, the key trimmed and the description
// when given), category "0000", currency "986", the amount when given, country "BR", merchant name
// and city (trimmed, accents removed, cut to 25 and 15 characters), the transaction id (trimmed,
// "***" when empty) and the CRC field "6304".
// `valor` is the amount with a decimal point or comma ("10.50", "10,5", "1.234,56"); it is written
// with a point and without trailing zeros ("10.5"); an empty or zero amount leaves the field out,
// so the payer types it. Throws EREVuPIX for an amount that is not a number or is negative, an
// empty key, name or city, and a field that would pass 99 characters (naming it).
std::string GeraPayloadPix(std::string_view valor, std::string_view chave, std::string_view nome,
                           std::string_view descricao, std::string_view cidade, std::string_view txid);

// The CRC16-CCITT (polynomial 0x1021, start 0xFFFF) of `text` as four upper-case hexadecimal
// digits, as the last field of a BR Code carries it.
std::string PIXCRC16(std::string_view text);
