#pragma once
// Signing of the fiscal documents and requests: an enveloped XML signature over the element that
// carries the document's Id, made with the component's certificate.

#include "platform/crypto/Certificate.h"
#include "platform/crypto/Digest.h"
#include "platform/xml/XmlDocument.h"

#include <functional>
#include <string>
#include <string_view>

// What to sign and how. Only docElement and infElement are usually given.
struct TREVuAssinaturaXml {
    // The element holding the signed part ("NFe"); empty: the document's root.
    std::string docElement;
    // The signed element inside docElement ("infNFe"); empty: the whole document.
    std::string infElement;
    // Where a signature template is looked for; the signature always goes at the end of the parent
    // of infElement (or fills an empty template there), so these two only pass to the handler.
    std::string SignatureNode;
    std::string SelectionNamespaces;
    // The Id attribute of the Signature element ("" for none).
    std::string IdSignature;
    // The attribute of infElement that carries its Id; empty means "Id", the only one supported.
    std::string IdAttr;
    // The Id attribute of the SignatureValue element ("" for none).
    std::string IdSignatureValue;
    crypto::TSSLDgst Digest = crypto::TSSLDgst::dgstSHA1;
};

// Called before each signature with the content (in/out) and the element names; when it hands back
// a different content, that content is the signed result and nothing else is signed.
using TAntesDeAssinar = std::function<void(std::string& conteudoXML, const TREVuAssinaturaXml& assinatura)>;

// `conteudo` signed with `certificado` as `assinatura` says, keeping the input's XML declaration
// (none when it had none). Throws EREVuDFeException when there is no certificate, when docElement,
// infElement or its Id is missing, the Id is repeated or IdAttr is not "Id", EREVuDFeExceptionNoPrivateKey for a certificate without private
// key, xml::EXmlError for a text that is not XML and crypto::ECryptoError when signing fails.
std::string AssinarConteudoXML(const crypto::TCertificate& certificado, std::string_view conteudo,
                               const TREVuAssinaturaXml& assinatura, const TAntesDeAssinar& antesDeAssinar = {});
// Signs `doc` in place as `assinatura` says: the document a writer built goes to the signer as it
// stands, without being written out and read back. Throws as AssinarConteudoXML (no XML error: the
// document is already read).
void AssinarDocumentoXML(const crypto::TCertificate& certificado, xml::TXmlDocument& doc,
                         const TREVuAssinaturaXml& assinatura);
