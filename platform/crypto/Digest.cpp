#include "platform/crypto/Digest.h"

#include "platform/crypto/OpenSslCommon.h"

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

namespace crypto {

using namespace detail;

std::string Digest(TSSLDgst dgst, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(data.data(), data.size(), out, &len, MdOf(static_cast<int>(dgst)), nullptr))
        throw ECryptoError("Falha ao calcular o resumo: " + TakeOpenSslErrors());
    return std::string(reinterpret_cast<char*>(out), len);
}

std::string MD5(std::string_view data) { return Digest(TSSLDgst::dgstMD5, data); }
std::string SHA1(std::string_view data) { return Digest(TSSLDgst::dgstSHA1, data); }
std::string SHA256(std::string_view data) { return Digest(TSSLDgst::dgstSHA256, data); }

std::string Hmac(TSSLDgst dgst, std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    std::size_t len = 0;
    const char* name = EVP_MD_get0_name(MdOf(static_cast<int>(dgst)));
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, name, nullptr, key.data(), key.size(),
                   reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, sizeof out, &len))
        throw ECryptoError("Falha ao calcular o HMAC: " + TakeOpenSslErrors());
    return std::string(reinterpret_cast<char*>(out), len);
}

std::string ToHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Decodes into `out`; false for a character outside the alphabet or a wrong length.
bool TryDecode(std::string_view text, std::string& out) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) clean += c;
    if (clean.size() % 4 != 0) return false;
    out.clear();
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = clean[i + k];
            if (c == '=') {
                // Padding only at the end, and only in the last two places.
                if (i + 4 != clean.size() || k < 2) return false;
                v[k] = 0;
                ++pad;
            } else {
                if (pad) return false;
                v[k] = Sextet(c);
                if (v[k] < 0) return false;
            }
        }
        unsigned triple = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
        out += static_cast<char>((triple >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((triple >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(triple & 0xFF);
    }
    return true;
}

TPkey ReadPrivateKey(std::string_view pem, std::string_view password) {
    EnsureOpenSsl();
    std::string pass(password);
    TBio bio = ReadBio(pem);
    TPkey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>(pass.c_str())));
    if (!key) {
        ERR_clear_error();
        throw ECertificateError("Chave privada PEM inválida ou senha incorreta");
    }
    return key;
}

TPkey ReadPublicKey(std::string_view pem) {
    EnsureOpenSsl();
    TBio bio = ReadBio(pem);
    if (EVP_PKEY* k = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr)) return TPkey(k);
    ERR_clear_error();
    TBio again = ReadBio(pem);
    if (X509* cert = PEM_read_bio_X509(again.get(), nullptr, nullptr, nullptr)) {
        TPkey k(X509_get_pubkey(cert));
        X509_free(cert);
        if (k) return k;
    }
    ERR_clear_error();
    throw ECertificateError("Chave pública ou certificado PEM inválido");
}

struct MdCtxFree { void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); } };

} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned t = (unsigned(static_cast<unsigned char>(bytes[i])) << 16) |
                     (unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(t >> 18) & 63];
        out += kAlphabet[(t >> 12) & 63];
        out += kAlphabet[(t >> 6) & 63];
        out += kAlphabet[t & 63];
    }
    if (std::size_t rest = bytes.size() - i) {
        unsigned t = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) t |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(t >> 18) & 63];
        out += kAlphabet[(t >> 12) & 63];
        out += rest == 2 ? kAlphabet[(t >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(std::string_view text) {
    std::string out;
    if (!TryDecode(text, out)) throw EConvertError("Texto Base64 inválido");
    return out;
}

bool IsBase64(std::string_view text) {
    std::string out;
    return TryDecode(text, out);
}

std::string RsaSign(std::string_view text, std::string_view keyPem, TSSLDgst dgst, std::string_view password) {
    TPkey key = ReadPrivateKey(keyPem, password);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    std::size_t len = 0;
    if (EVP_DigestSignInit(ctx.get(), nullptr, MdOf(static_cast<int>(dgst)), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
        throw ECryptoError("Falha ao assinar: " + TakeOpenSslErrors());
    std::string sig(len, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
        throw ECryptoError("Falha ao assinar: " + TakeOpenSslErrors());
    sig.resize(len);
    return sig;
}

bool RsaVerify(std::string_view text, std::string_view signature, std::string_view publicPem, TSSLDgst dgst) {
    TPkey key = ReadPublicKey(publicPem);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, MdOf(static_cast<int>(dgst)), nullptr, key.get()) != 1)
        throw ECryptoError("Falha ao verificar a assinatura: " + TakeOpenSslErrors());
    int rc = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                              reinterpret_cast<const unsigned char*>(text.data()), text.size());
    ERR_clear_error();
    return rc == 1;
}

std::string RandomBytes(std::size_t n) {
    std::string out(n, '\0');
    if (n && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
        throw ECryptoError("Falha do gerador de números aleatórios");
    return out;
}

} // namespace crypto
