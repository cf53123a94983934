#include "payments/pix/REVuPIXQRCode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The fields of an EMV text (two-digit id, two-digit length, value), read here without the builder.
std::map<std::string, std::string> LerCampos(const std::string& emv) {
    std::map<std::string, std::string> campos;
    std::size_t i = 0;
    while (i + 4 <= emv.size()) {
        const std::string id = emv.substr(i, 2);
        const std::size_t n = std::stoul(emv.substr(i + 2, 2));
        EXPECT_LE(i + 4 + n, emv.size()) << emv;
        campos[id] = emv.substr(i + 4, n);
        i += 4 + n;
    }
    EXPECT_EQ(i, emv.size()) << emv;
    return campos;
}

}  // namespace

TEST(PIXQRCode, CRC16OfKnownTexts) {
    struct {
        const char* texto;
        const char* crc;
    } casos[] = {{"123456789", "29B1"}, {"", "FFFF"}, {"A", "B915"}};
    for (const auto& c : casos) EXPECT_EQ(PIXCRC16(c.texto), c.crc) << c.texto;
}

TEST(PIXQRCode, DynamicCodeCarriesTheLocationAndTheMerchant) {
    TREVuPIXQRCodeDinamico pix;
    pix.SetMerchantName("  Comércio de Peças Açaí e Cia Limitada  ");
    pix.SetMerchantCity(" São José dos Campos do Sul ");
    pix.SetPostalCode("12.245-000");
    pix.SetURL(" https://qr.banco.com.br/v2/cobv/9d36b84f ");
    EXPECT_EQ(pix.MerchantName(), "Comercio de Pecas Acai e ");
    EXPECT_EQ(pix.MerchantCity(), "Sao Jose dos Ca");
    EXPECT_EQ(pix.PostalCode(), "12245000");
    EXPECT_EQ(pix.URL(), "qr.banco.com.br/v2/cobv/9d36b84f");

    const std::string emv = pix.AsString();
    auto campos = LerCampos(emv);
    EXPECT_EQ(campos["00"], "01");
    EXPECT_EQ(campos["01"], "12");
    EXPECT_EQ(campos["26"], "0014br.gov.bcb.pix2532qr.banco.com.br/v2/cobv/9d36b84f");
    EXPECT_EQ(campos["52"], "0000");
    EXPECT_EQ(campos["53"], "986");
    EXPECT_EQ(campos["58"], "BR");
    EXPECT_EQ(campos["59"], "Comercio de Pecas Acai e ");
    EXPECT_EQ(campos["60"], "Sao Jose dos Ca");
    EXPECT_EQ(campos["61"], "12245000");
    EXPECT_EQ(campos["62"], "0503***");
    EXPECT_EQ(emv.substr(emv.size() - 8, 4), "6304");
    EXPECT_EQ(campos["63"], PIXCRC16(emv.substr(0, emv.size() - 4)));
}

TEST(PIXQRCode, MissingFieldsFailUnlessIgnored) {
    struct {
        const char* caso;
        const char* nome;
        const char* cidade;
        const char* url;
    } casos[] = {
        {"no URL", "Loja", "Recife", ""},
        {"no name", "", "Recife", "qr.banco.com/1"},
        {"no city", "Loja", "  ", "qr.banco.com/1"},
        {"URL too long", "Loja", "Recife", "qr.banco.com/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TREVuPIXQRCodeDinamico pix;
        pix.SetMerchantName(c.nome);
        pix.SetMerchantCity(c.cidade);
        pix.SetURL(c.url);
        EXPECT_THROW(pix.AsString(), EREVuPIX);
        pix.IgnoreErrors = true;
        const std::string emv = pix.AsString();
        EXPECT_EQ(emv.substr(emv.size() - 4), PIXCRC16(emv.substr(0, emv.size() - 4)));
        LerCampos(emv);
    }
}
