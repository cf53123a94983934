#pragma once

// Shared by the .cpp files of this folder (OpenSSL stays inside them).
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

namespace crypto::detail {

struct BioFree { void operator()(BIO* b) const { BIO_free_all(b); } };
using TBio = std::unique_ptr<BIO, BioFree>;
struct PkeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
using TPkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Loads the default and legacy providers once (older PFX files use RC2 and 3DES).
void EnsureOpenSsl();
// A memory BIO reading `data` (kept alive by the caller).
TBio ReadBio(std::string_view data);
// The contents of a memory BIO.
std::string BioText(BIO* bio);
// The last OpenSSL errors as one line (and the queue cleared), "" when none.
std::string TakeOpenSslErrors();
// The EVP_MD of a TSSLDgst given as its integer value.
const EVP_MD* MdOf(int dgst);
// The same, fetched from the provider once for the process, so that a digest made in a hot loop
// looks nothing up (the look-up takes a lock shared by every thread). Never null.
const EVP_MD* FetchedMd(int dgst);

} // namespace crypto::detail
