#include "platform/crypto/Digest.h"

#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

using namespace crypto;
using quelvar::testing::TTestPki;

namespace {

TEST(Digest, KnownVectors) {
    const struct {
        TSSLDgst dgst;
        const char* data;
        const char* hex;
    } cases[] = {
        {TSSLDgst::dgstMD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {TSSLDgst::dgstMD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {TSSLDgst::dgstSHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {TSSLDgst::dgstSHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {TSSLDgst::dgstSHA512, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
         "454d4423643ce80e2a9ac94fa54ca49f"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(Digest(c.dgst, c.data)), c.hex) << c.data;
    EXPECT_EQ(ToHex(MD5("abc")), cases[0].hex);
    EXPECT_EQ(ToHex(SHA1("abc")), cases[2].hex);
    EXPECT_EQ(ToHex(SHA256("abc")), cases[3].hex);
}

TEST(Digest, HmacVectors) {
    const struct {
        TSSLDgst dgst;
        const char* hex;
    } cases[] = {
        {TSSLDgst::dgstMD5, "750c783e6ab0b503eaa86e310a5db738"},
        {TSSLDgst::dgstSHA1, "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {TSSLDgst::dgstSHA256, "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(Hmac(c.dgst, "Jefe", "what do ya want for nothing?")), c.hex) << static_cast<int>(c.dgst);
}

TEST(Base64, EncodesAndDecodes) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xFF\xFE", 3), "AP/+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
        EXPECT_TRUE(IsBase64(c.text)) << c.text;
    }
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy \n"), "foobar");
    const char* bad[] = {"Zg=", "Z===", "Zm9v!", "=Zm9", "Zg==Zg==", "Zm9vY", "Zm=v"};
    for (const char* b : bad) {
        EXPECT_THROW(Base64Decode(b), EConvertError) << b;
        EXPECT_FALSE(IsBase64(b)) << b;
    }
}

TEST(Rsa, SignsTextAndVerifiesIt) {
    const auto& pki = TTestPki::Shared();
    const std::string text = "12345678000195|2024-03-05|10,00";
    for (TSSLDgst d : {TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA256}) {
        std::string sig = RsaSign(text, pki.Company().KeyPem, d);
        EXPECT_EQ(sig.size(), 256u);
        EXPECT_TRUE(RsaVerify(text, sig, pki.Company().CertPem, d));
        std::string changedSig = sig;
        changedSig[10] ^= 1;
        const struct {
            const char* name;
            std::string text, sig, pem;
            TSSLDgst dgst;
        } wrong[] = {
            {"text changed", text + " ", sig, pki.Company().CertPem, d},
            {"signature changed", text, changedSig, pki.Company().CertPem, d},
            {"other key", text, sig, pki.Person().CertPem, d},
            {"other digest", text, sig, pki.Company().CertPem, d == TSSLDgst::dgstSHA1 ? TSSLDgst::dgstSHA256 : TSSLDgst::dgstSHA1},
            {"empty signature", text, "", pki.Company().CertPem, d},
        };
        for (const auto& w : wrong) EXPECT_FALSE(RsaVerify(w.text, w.sig, w.pem, w.dgst)) << w.name;
    }
    EXPECT_THROW(RsaSign(text, "not a key"), ECertificateError);
    EXPECT_THROW(RsaVerify(text, "x", "not a key"), ECertificateError);
    EXPECT_NE(RandomBytes(16), RandomBytes(16));
}

} // namespace
