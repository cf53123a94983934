#include "platform/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

using namespace crypto;

namespace {

// Published test vectors of PBKDF2-HMAC-SHA1 and PBKDF2-HMAC-SHA256.
TEST(Pbkdf2, KnownVectors) {
    const struct {
        TSSLDgst dgst;
        const char* password;
        const char* salt;
        int iterations;
        std::size_t length;
        const char* hex;
    } cases[] = {
        {TSSLDgst::dgstSHA1, "password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {TSSLDgst::dgstSHA1, "password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {TSSLDgst::dgstSHA1, "password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {TSSLDgst::dgstSHA256, "password", "salt", 1, 32,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {TSSLDgst::dgstSHA256, "password", "salt", 4096, 32,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(Pbkdf2(c.password, c.salt, c.iterations, c.length, c.dgst)), c.hex)
            << c.password << " / " << c.salt << " / " << c.iterations;
}

TEST(Pbkdf2, RejectsNonPositiveRoundsOrLength) {
    EXPECT_THROW(Pbkdf2("a", "b", 0, 32), ECryptoError);
    EXPECT_THROW(Pbkdf2("a", "b", 1, 0), ECryptoError);
}

TEST(Pbkdf2, ConstantTimeEquals) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {{"", "", true}, {"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ab", false}, {"", "a", false}};
    for (const auto& c : cases) EXPECT_EQ(ConstantTimeEquals(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

} // namespace
