#include "fiscal/common/dfe/REVuDFeAssinatura.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuDFeWebService.h"

#include "platform/crypto/XmlSignature.h"
#include "platform/xml/XmlDocument.h"

namespace {

// The first element named `nome` at or below `no`, depth first.
xml::TXmlNode AcharElemento(const xml::TXmlNode& no, const std::string& nome)
{
    if (no.Name() == nome)
        return no;
    for (const xml::TXmlNode& filho : no.Children())
        if (xml::TXmlNode achado = AcharElemento(filho, nome))
            return achado;
    return {};
}

// The XML declaration the text starts with (after a byte-order mark and blanks), or "".
std::string DeclaracaoDe(std::string_view xml)
{
    size_t i = 0;
    if (xml.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n'))
        ++i;
    if (xml.substr(i, 5) != "<?xml")
        return {};
    const size_t fim = xml.find("?>", i);
    return fim == std::string_view::npos ? std::string() : std::string(xml.substr(i, fim + 2 - i));
}

// Refuses an Id attribute of another name and a certificate that cannot sign.
void ConferirPedido(const crypto::TCertificate& certificado, const TREVuAssinaturaXml& a)
{
    if (!a.IdAttr.empty() && a.IdAttr != "Id")
        throw EREVuDFeException("Atributo de identificação não suportado na assinatura: " + a.IdAttr);
    if (certificado.IsEmpty())
        throw EREVuDFeException("Certificado não informado para assinar");
    if (!certificado.HasPrivateKey())
        throw EREVuDFeExceptionNoPrivateKey("Certificado sem chave privada para assinar");
}

} // namespace

void AssinarDocumentoXML(const crypto::TCertificate& certificado, xml::TXmlDocument& doc,
                         const TREVuAssinaturaXml& a)
{
    ConferirPedido(certificado, a);

    xml::TXmlNode base = doc.Root();
    if (!a.docElement.empty()) {
        base = AcharElemento(base, a.docElement);
        if (!base)
            throw EREVuDFeException("Elemento " + a.docElement + " não encontrado para assinar");
    }
    crypto::TXmlSignOptions opcoes;
    opcoes.Digest = a.Digest;
    opcoes.IdSignature = a.IdSignature;
    xml::TXmlNode pai = doc.Root();
    if (!a.infElement.empty()) {
        const xml::TXmlNode inf = AcharElemento(base, a.infElement);
        if (!inf)
            throw EREVuDFeException("Elemento " + a.infElement + " não encontrado para assinar");
        opcoes.ReferenceId = inf.Attribute("Id");
        if (opcoes.ReferenceId.empty())
            throw EREVuDFeException("Atributo Id de " + a.infElement + " não encontrado para assinar");
        // The platform finds the first element with that Id: a repeated Id would sign another one.
        if (doc.Root().FindById(opcoes.ReferenceId) != inf)
            throw EREVuDFeException("Id " + opcoes.ReferenceId + " repetido no documento a assinar");
        pai = inf.Parent();
    }
    crypto::SignXml(doc, certificado, opcoes);
    if (!a.IdSignatureValue.empty()) {
        // The enveloped signature leaves SignatureValue out of what is signed, so its Id can follow.
        xml::TXmlNode assinatura;
        for (const xml::TXmlNode& filho : pai.Children("Signature"))
            assinatura = filho;
        if (xml::TXmlNode valor = assinatura ? assinatura.FindChild("SignatureValue") : xml::TXmlNode())
            valor.SetAttribute("Id", a.IdSignatureValue);
    }
}

std::string AssinarConteudoXML(const crypto::TCertificate& certificado, std::string_view conteudo,
                               const TREVuAssinaturaXml& a, const TAntesDeAssinar& antesDeAssinar)
{
    if (antesDeAssinar) {
        std::string alterado(conteudo);
        antesDeAssinar(alterado, a);
        if (alterado != conteudo)
            return alterado;
    }
    // A request the document plays no part in is refused before the text is read.
    ConferirPedido(certificado, a);
    xml::TXmlDocument doc = xml::TXmlDocument::Parse(conteudo);
    AssinarDocumentoXML(certificado, doc, a);
    return DeclaracaoDe(conteudo) + doc.Xml(false);
}

std::string TREVuDFe::Assinar(std::string_view conteudo, const TREVuAssinaturaXml& assinatura)
{
    return AssinarConteudoXML(Certificado(), conteudo, assinatura, OnAntesDeAssinar);
}

void TDFeWebService::AssinarXML(const std::string& conteudo, const std::string& docElement,
                                const std::string& infElement, const std::string& msgErro,
                                const std::string& signatureNode, const std::string& selectionNamespaces,
                                const std::string& idSignature)
{
    TREVuAssinaturaXml a;
    a.docElement = docElement;
    a.infElement = infElement;
    a.SignatureNode = signatureNode;
    a.SelectionNamespaces = selectionNamespaces;
    a.IdSignature = idSignature;
    std::string erro;
    try {
        DadosMsg = m_owner.Assinar(conteudo, a);
        return;
    } catch (const std::exception& e) {
        erro = (msgErro.empty() ? std::string() : msgErro + "\r\n") + e.what();
    }
    // Raised outside the handler so that the cause is not caught again.
    GerarException(erro);
}
