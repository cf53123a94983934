#pragma once

#include "platform/crypto/Certificate.h"
#include "platform/crypto/Digest.h"
#include "platform/xml/XmlDocument.h"

#include <string>
#include <string_view>

namespace crypto {

// How SignXml signs.
struct TXmlSignOptions {
    // The Id of the element to sign (the reference is "#" + ReferenceId); "" signs the whole document
    // (reference "").
    std::string ReferenceId;
    // dgstSHA1 gives RSA-SHA1 with a SHA-1 digest (what NF-e, CT-e and MDF-e require); dgstSHA256 and
    // dgstSHA512 give RSA-SHA256/SHA-256 and RSA-SHA512/SHA-512.
    TSSLDgst Digest = TSSLDgst::dgstSHA1;
    // Exclusive XML Canonicalization 1.0 instead of Canonical XML 1.0.
    bool Exclusive = false;
    // Put the certificate in KeyInfo/X509Data/X509Certificate.
    bool IncludeCertificate = true;
    // The Id attribute of the Signature element ("" for none).
    std::string IdSignature;
};

// Signs `doc` with an enveloped XMLDSig signature. The Signature element goes at the end of the
// parent of the referenced element (of the root when the whole document is signed); when that
// parent already holds an empty signature template (SignatureValue with no text), the template is
// signed instead. Base64 values are written on one line and no whitespace is added. Throws
// ECryptoError naming the problem (no element with that Id, a certificate without private key,
// the signing library's failure).
void SignXml(xml::TXmlDocument& doc, const TCertificate& cert, const TXmlSignOptions& options);
// Parses `xml` safely, signs it and returns the signed document without XML declaration.
std::string SignXml(std::string_view xml, const TCertificate& cert, const TXmlSignOptions& options);

// The outcome of a signature check.
struct TXmlSignatureCheck {
    bool Valid = false;
    // Why it is not valid (empty when valid).
    std::string Problem;
    // The reference URI that was checked ("#NFe..."), so that the caller can tell the signed element
    // is the one it expects.
    std::string ReferenceURI;
    // The certificate of KeyInfo (Base64) and its reading.
    std::string X509Certificate;
    TCertificate Certificate;
};

// Checks a Signature of `xml` with the certificate of its own KeyInfo: digest of every reference
// (same-document references only) and signature value. With `trustedCaPem` (PEM certificates), the
// certificate must also chain to one of them and be valid now, the reason in Portuguese ("certificado
// não confiável: certificado vencido"). A document in which two elements share an Id is
// refused, and so is a signature that does not stand beside (or, for the whole document, inside) the
// element each reference names. With `signedPath` (local names from the root, each the first child
// of that name, as the document's readers find it: "NFe/infNFe", "nfeProc/NFe/infNFe"), the
// signature checked is the one beside that element and it must sign exactly that element; without
// it, the first Signature of the document is checked. Never throws for a bad signature: the verdict
// is in the result; a text that cannot be parsed throws as xml::TXmlDocument::Parse.
TXmlSignatureCheck VerifyXmlSignature(std::string_view xml, std::string_view trustedCaPem = {},
                                      std::string_view signedPath = {});

} // namespace crypto
