#include "payments/pix/REVuPIXQRCode.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

namespace {

// The examples the central bank publishes with its BR Code manual.
const std::string kEstaticoPublicado =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal"
    "6008BRASILIA62070503***63041D3D";
const std::string kDinamicoPublicado =
    "00020101021226770014BR.GOV.BCB.PIX2555pix.example.com/qr/93598be0-1bd0-4997-8318-81776a1d8a99520400005303986"
    "5802BR5907EMPRESA6009SAO PAULO62070503***6304EEAB";

std::string SemCRC(const std::string& emv) { return emv.substr(0, emv.size() - 4); }

} // namespace

TEST(PIXQRCode, PublishedStaticPayloadIsRebuiltFromItsFields) {
    ASSERT_EQ(PIXCRC16(SemCRC(kEstaticoPublicado)), "1D3D");
    const std::string emv =
        GeraPayloadPix("", "123e4567-e12b-12d1-a456-426655440000", "Fulano de Tal", "", "BRASILIA", "");
    auto campos = LerCampos(emv);
    EXPECT_EQ(campos["01"], "11");
    // The published example leaves out the point of initiation; everything else is the same.
    std::string semIniciacao = SemCRC(emv);
    ASSERT_EQ(semIniciacao.substr(6, 6), "010211");
    semIniciacao.erase(6, 6);
    EXPECT_EQ(semIniciacao, SemCRC(kEstaticoPublicado));
    EXPECT_EQ(emv.substr(emv.size() - 4), PIXCRC16(SemCRC(emv)));
}

TEST(PIXQRCode, PublishedDynamicPayloadHoldsWhatTheBuilderWrites) {
    ASSERT_EQ(PIXCRC16(SemCRC(kDinamicoPublicado)), "EEAB");
    auto publicado = LerCampos(kDinamicoPublicado);
    auto contaPublicada = LerCampos(publicado["26"]);

    TREVuPIXQRCodeDinamico pix;
    pix.SetMerchantName(publicado["59"]);
    pix.SetMerchantCity(publicado["60"]);
    pix.SetURL(contaPublicada["25"]);
    const std::string emv = pix.AsString();
    auto escrito = LerCampos(emv);
    auto contaEscrita = LerCampos(escrito["26"]);

    std::vector<std::string> idsPublicados, idsEscritos;
    for (const auto& [id, v] : publicado) idsPublicados.push_back(id);
    for (const auto& [id, v] : escrito) idsEscritos.push_back(id);
    EXPECT_EQ(idsEscritos, idsPublicados);
    for (const char* id : {"00", "01", "52", "53", "58", "59", "60", "62"}) EXPECT_EQ(escrito[id], publicado[id]) << id;
    // The domain is compared without case, as readers do.
    EXPECT_EQ(UpperCase(contaEscrita["00"]), contaPublicada["00"]);
    EXPECT_EQ(contaEscrita["25"], contaPublicada["25"]);
    EXPECT_EQ(escrito["63"], PIXCRC16(SemCRC(emv)));
}

TEST(PIXQRCode, StaticAmountIsWrittenWithAPointAndNoTrailingZeros) {
    struct {
        const char* valor;
        const char* campo54;  // nullptr: no amount field
    } casos[] = {
        {"10,50", "10.5"}, {"10.50", "10.5"}, {"1.234,56", "1234.56"}, {"7", "7"},
        {"0,125", "0.12"}, {"", nullptr},     {"0,00", nullptr},
    };
    for (const auto& c : casos) {
        const std::string emv = GeraPayloadPix(c.valor, "pix@loja.com.br", "Loja", "", "Recife", "20240501153000");
        auto campos = LerCampos(emv);
        if (c.campo54 == nullptr) EXPECT_EQ(campos.count("54"), 0u) << c.valor;
        else EXPECT_EQ(campos["54"], c.campo54) << c.valor;
        EXPECT_EQ(campos["63"], PIXCRC16(SemCRC(emv))) << c.valor;
    }
}

TEST(PIXQRCode, StaticPayloadRefusesWhatNoReaderCouldPay) {
    const std::string longa(90, 'x');
    struct {
        const char* caso;
        std::string valor, chave, descricao, txid;
        const char* mensagem;
    } casos[] = {
        {"amount of letters", "dez", "pix@loja.com.br", "", "", "Valor do PIX inválido: dez"},
        {"negative amount", "-1,00", "pix@loja.com.br", "", "", "Valor do PIX inválido"},
        {"no key", "1", "  ", "", "", "Chave do PIX não informada"},
        {"account past 99", "1", "pix@loja.com.br", longa, "", "Campo 26 (conta do recebedor)"},
        {"description alone past 99", "1", "k", std::string(100, 'd'), "", "Campo 02 (descrição)"},
        {"additional data past 99", "1", "pix@loja.com.br", "", std::string(96, 't'), "Campo 62 (dados adicionais)"},
    };
    for (const auto& c : casos) {
        try {
            GeraPayloadPix(c.valor, c.chave, "Loja", c.descricao, "Recife", c.txid);
            ADD_FAILURE() << c.caso << ": no exception";
        } catch (const EREVuPIX& e) {
            EXPECT_NE(e.Message().find(c.mensagem), std::string::npos) << c.caso << ": " << e.Message();
        }
    }
}
