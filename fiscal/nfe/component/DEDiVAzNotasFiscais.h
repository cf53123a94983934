#pragma once
// The invoices an NF-e component works on: each entry holds one NF-e or NFC-e model with its XML
// texts and offers generating, signing (with the NFC-e QR code), the schema and signature checks,
// the business-rule check, saving under its key, reading back, printing and e-mailing; the list
// loads texts and files holding one or more documents.

#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeXmlReader.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDEDiVAz;
struct TREVuAssinaturaXml;
namespace crypto {
class TCertificate;
}

class NotaFiscal {
public:
    // An entry of `dono`'s list with the model's defaults of a new invoice: an outgoing cash sale,
    // verProc "DEDiVAz", Brazil in both addresses, street number "SEM NUMERO", the configured model,
    // layout, environment and emission form, and the DANFE's print type when one is linked.
    NotaFiscal(TDEDiVAz& dono, int indice);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    TNFe NFe;
    std::string Alertas;
    std::string ErroValidacao;
    std::string ErroValidacaoCompleto;
    std::string ErroRegrasdeNegocios;
    std::string NomeArq;

    // The last XML generated or read (UTF-8 with declaration).
    const std::string& XMLOriginal() const noexcept { return m_xmlOriginal; }
    // Stores `xml` as UTF-8 with declaration; XMLAssinado becomes the same text when it is signed,
    // empty otherwise.
    void SetXMLOriginal(std::string_view xml);
    // The signed XML, signing first when there is none. Throws as Assinar.
    const std::string& XMLAssinado();
    void SetXMLAssinado(std::string xml)
    {
        m_xmlAssinado = std::move(xml);
        m_assinadoEhOriginal = false;
        m_textosDoDocumento = false;
    }
    bool TemXMLAssinado() const noexcept { return m_assinadoEhOriginal || !m_xmlAssinado.empty(); }

    int cStat() const noexcept { return NFe.procNFe.cStat; }
    std::string Msg() const { return NFe.procNFe.xMotivo; }
    bool Confirmada() const noexcept;
    bool Processada() const noexcept;
    bool Cancelada() const noexcept;
    // The digits of the infNFe Id (the access key).
    std::string NumID() const;
    int Indice() const noexcept { return m_indice; }

    // Writes the model's XML with the configured writer options; returns XMLOriginal.
    std::string GerarXML();
    // Checks the certificate against the issuer (unless OnAntesDeAssinar is set), generates,
    // signs infNFe, reads the signature values back, adds the NFC-e QR code and consult address
    // outside the signature, and saves when Salvar is on and SalvarApenasNFeProcessadas off.
    // Throws EREVuDFeException (certificate, signing, QR code) and the saving errors.
    void Assinar();
    // Checks the signed (else the generated) XML against the published schema. Throws
    // EDEDiVAzException with ErroValidacao (ErroValidacaoCompleto with ExibirErroSchema).
    void Validar();
    // Checks the signature of infNFe: its integrity, the signer's certificate chained to the
    // authorities of Configuracoes.Certificados.ArquivoCAs and valid now (the document's own issue
    // date is the signer's word, so it does not vouch for an expired certificate), and the signer
    // being the issuer (the same CNPJ root, or the same CPF). False with ErroValidacao saying which
    // failed (no authority configured is a failure too). Never throws.
    bool VerificarAssinatura();
    // Runs the business rules now; false with ErroRegrasdeNegocios set.
    bool ValidarRegrasdeNegocios();
    // Reads `xml` into the model and keeps it as XMLOriginal. Throws as TNFeXmlReader.
    bool LerXML(std::string_view xml);
    // INI and JSON through the registered exchange; throw EDEDiVAzException kSemIntercambioNFe
    // without one.
    bool LerArqIni(const std::string& ini);
    std::string GerarNFeIni();
    bool LerJSON(const std::string& json);
    std::string GerarJSON();
    // The full file name: `nomeArquivo` (empty: NumID + "-nfe.xml") in `pathArquivo` (empty: the
    // invoice folder); a name that holds a folder is kept. Throws EDEDiVAzException "ID Inválido.
    // Impossível Salvar XML" without key.
    std::string CalcularNomeArquivoCompleto(std::string nomeArquivo = {}, std::string pathArquivo = {});
    // Saves XMLOriginal (generated first when empty) under CalcularNomeArquivoCompleto.
    bool GravarXML(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});
    // XMLOriginal (generated first when empty).
    std::string GravarStream();
    // Print through the DANFE; throw "Componente DA" + model word + " não associado." without one.
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(std::string& destino);
    // Mails the invoice with its XML (and the PDF with `enviaPDF` and a DANFE). Throws
    // EDEDiVAzException "Componente REVuMail não associado" and the mail errors.
    void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                     bool enviaPDF = false, const std::vector<std::string>& cc = {},
                     const std::vector<std::string>& anexos = {}, const std::vector<std::string>& replyTo = {},
                     bool manterPDFSalvo = true, const std::vector<std::string>& cco = {});

private:
    void Gerar();
    // Signs the writer's document where it stands and adds the NFC-e QR code to it.
    void AssinarDocumento(const crypto::TCertificate& certificado, const TREVuAssinaturaXml& assinatura);
    // Signs the written text through the handler, which may hand back a text it signed itself.
    void AssinarTexto(const TREVuAssinaturaXml& assinatura);
    // The QR code and consult address of an NFC-e into the model, from its signature.
    void GerarQRCode();
    // The texts and alerts taken from the writer's document; the file name follows a new key.
    void TomarDocumento(const std::string& idAntes);
    // The signed text: XMLOriginal itself when that is the signed one, which is then not copied.
    const std::string& Assinado() const noexcept { return m_assinadoEhOriginal ? m_xmlOriginal : m_xmlAssinado; }
    void MarcarOriginalAssinado(bool assinado)
    {
        m_assinadoEhOriginal = assinado;
        m_xmlAssinado.clear();
    }
    void ExigirDANFE() const;
    TDEDiVAz& m_dono;
    int m_indice;
    std::unique_ptr<TNFeXmlWriter> m_writer;
    std::string m_xmlOriginal;
    std::string m_xmlAssinado;
    bool m_assinadoEhOriginal = false;
    // The texts are the writer's document as it stands, which the schema check then reads in memory.
    bool m_textosDoDocumento = false;
};

class TNotasFiscais {
public:
    explicit TNotasFiscais(TDEDiVAz& dono) : m_dono(dono) {}

    int Count() const noexcept { return static_cast<int>(m_itens.size()); }
    NotaFiscal& Items(int i) { return *m_itens.at(static_cast<size_t>(i)); }
    NotaFiscal& operator[](int i) { return Items(i); }
    // A new entry at the end (owned by the list).
    NotaFiscal& Add();
    void Clear() { m_itens.clear(); }

    // Every entry in order; the first exception stops.
    void GerarNFe();
    void Assinar();
    void Validar();
    // False with one line per failing entry; "Nenhuma " + model word + " carregada" when empty.
    bool VerificarAssinatura(std::string& erros);
    // False with each failing entry's errors once.
    bool ValidarRegrasdeNegocios(std::string& erros);
    // The DANFE of every entry; throw EDEDiVAzException "Componente DANFE não associado." without one.
    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirResumidoPDF();
    // The PDF bytes into `destino`.
    void ImprimirPDF(std::string& destino);
    void ImprimirResumidoPDF(std::string& destino);

    // Loads the documents of a file, a text or a stream's bytes (BOM dropped, UTF-8 declared);
    // true when the list is not empty. With `gerarNFe` each entry's XML is regenerated from its
    // model. Throws as LerXML; EFOpenError for a missing file.
    bool LoadFromFile(const std::string& caminho, bool gerarNFe = false);
    bool LoadFromString(std::string texto, bool gerarNFe = false);
    // One entry read from INI or JSON through the registered exchange (none is added when the
    // reading fails); the INI or JSON of the first entry, "" for an empty list.
    bool LoadFromIni(const std::string& ini);
    bool LoadFromJSON(const std::string& json);
    std::string GerarIni();
    std::string GerarJSON();
    // Saves each entry under its name in the folder of `pathNomeArquivo` (empty: its own folder).
    bool GravarXML(const std::string& pathNomeArquivo = {});

private:
    // Adds an entry and reads it with `ler`; a failing read takes the entry out again.
    void CarregarNova(const std::function<void(NotaFiscal&)>& ler);
    TDEDiVAz& m_dono;
    std::vector<std::unique_ptr<NotaFiscal>> m_itens;
};
