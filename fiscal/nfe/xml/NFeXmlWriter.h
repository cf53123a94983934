#pragma once
// The NF-e (model 55) and NFC-e (model 65) XML writer: builds the whole document of one TNFe into
// the writer's DOM (root, infNFe, ide and references, parties and places, items through
// TNFeXmlDetWriter, totals, transport, billing, payment, closing groups, infNFeSupl, Signature and,
// for a processed document, protNFe). It never stops at a bad value: every broken rule is one line
// in ListaDeAlertas. The only exception it lets out is the city table's, for a city code the table
// lacks when NormatizarMunicipios is on.

#include "fiscal/common/dfe/REVuDFeConfiguracoes.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"
#include "fiscal/nfe/model/NFe.h"

#include <memory>
#include <string>
#include <string_view>

class TREVuIBGE;

// How the NF-e writer writes a document (on top of the base's text options).
class TNFeXmlWriterOptions : public TREVuXmlWriterOptions {
public:
    bool AjustarTagNro = false;                 // street numbers of 1-2 digits zero-filled to three
    bool GerarTagIPIparaNaoTributado = true;    // items: the IPI group also for untaxed lines
    bool NormatizarMunicipios = false;          // resolve city code/name from the city table
    std::string PathArquivoMunicipios;          // folder of that city table
    TREVuTagAssinatura GerarTagAssinatura = TREVuTagAssinatura::taSomenteSeAssinada;
    bool ValidarInscricoes = false;             // check state registrations and SUFRAMA
    bool ValidarListaServicos = false;          // items: check the service list code
    bool CamposFatObrigatorios = true;          // fat fields mandatory from layout 4.00
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;  // items: ICMS ST tags
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;  // items: ICMS ST tags
    // The UTC offset of date-times comes from the base options' FusoHorario: the machine's zone
    // (tzSistema), the document's state (tzPCN, when no state is set there) or a fixed offset.
};

class TNFeXmlWriter : public TREVuXmlWriter {
public:
    // A writer of `nfe` (not owned; it must outlive the writer) with the default options.
    explicit TNFeXmlWriter(TNFe& nfe);
    ~TNFeXmlWriter() override;

    // Identifier and code of the responsible software provider's security code (hashCSRT).
    int IdCSRT = 0;
    std::string CSRT;
    // Set by the owner; the groups read the document's own version, model, environment and emission.
    TdfeVersaoDF VersaoDF = TdfeVersaoDF::ve400;
    TdfeModeloDF ModeloDF = TdfeModeloDF::moNFe;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    TREVuTipoEmissao tpEmis = TREVuTipoEmissao::teNormal;

    // The document being written.
    TNFe& NFe() noexcept { return m_nfe; }
    // The NF-e options (the same object as Opcoes()).
    TNFeXmlWriterOptions& NFeOpcoes();

    // Builds the whole document, clearing the document and the alerts first. Writes back into the
    // model the Id of infNFe, cNF and cDV of ide, the signature's URI and, in homologation, the
    // recipient's name. Always returns false: judge the outcome by ListaDeAlertas.
    bool GerarXml() override;
    // Adds the model's infNFeSupl group (QR code and consult address) to the document the last
    // GerarXml built, where the layout puts it: after infNFe, before the Signature, which is written
    // again from the model's signature values. The QR code is made from the signature, so a document
    // signed where it stands takes it without being built again; a group already there is replaced.
    // Nothing is added without a QR code or infNFe.
    void IncluirInfNFeSupl();
    // The 44 digits of the Id of infNFe followed by "-nfe.xml".
    std::string ObterNomeArquivo() const;
    // The access key built by the last GerarXml.
    const std::string& ChaveNFe() const noexcept { return m_chave; }

    // The namespace of every element (kNFeNamespace, the published NF-e schema's).
    static constexpr std::string_view Namespace() noexcept { return kNFeNamespace; }
    // The layout version (Versao of infNFe: 2.00, 3.00, 3.10, 4.00).
    double Versao() const noexcept { return m_nfe.infNFe.Versao; }
    // True when the document is model 55 / model 65 (modelo of ide).
    bool Modelo55() const noexcept { return m_nfe.Ide.modelo == 55; }
    bool Modelo65() const noexcept { return m_nfe.Ide.modelo == 65; }
    // Layout 3.10 or later.
    bool Usar_tcDe4() const noexcept { return m_usarTcDe4; }
    // tcDe4 from layout 3.10, else tcDe2.
    TREVuTipoCampo FormatoValor4ou2() const noexcept { return m_formatoValor4ou2; }
    // tcDe10 from layout 2.00, else tcDe4.
    TREVuTipoCampo FormatoValor10ou4() const noexcept { return m_formatoValor10ou4; }
    // The rate format chosen by the item tax groups.
    TREVuTipoCampo FormatoAliq4ou2 = TREVuTipoCampo::tcDe2;
    // Set by the item writer when an item wrote an IBSCBS group; gates IBSCBSTot.
    bool GerarGrupoIBSCBSTot = false;

    // The UTC offset text ("-03:00") of state `cUF` at moment `data`, by the time-zone option.
    std::string FusoHorario(int cUF, TDateTime data) const;
    // `data` as "YYYY-MM-DDTHH:NN:SS" followed by the UTC offset of state `cUF` ("" for the zero date).
    std::string DataHoraComFuso(TDateTime data, int cUF) const;
    // The "#0.00" text of the layout version with "." ("4.00").
    std::string VersaoTexto() const;

protected:
    std::unique_ptr<TREVuXmlWriterOptions> CreateOptions() override;

private:
    struct TMunicipio {
        int cMun = 0;
        std::string xMun, UF;
    };
    TMunicipio ResolverMunicipioUF(int cMun, const std::string& xMun, const std::string& uf, int cPais);

    void GerarChave();
    void GerarInfNFe(xml::TXmlNode nfe);
    void GerarIde(xml::TXmlNode infNFe);
    void GerarNFref(xml::TXmlNode ide);
    void GerarRefNF(xml::TXmlNode nfref, const TRefNF& ref);
    void GerarRefNFP(xml::TXmlNode nfref, const TRefNFP& ref);
    void GerarRefECF(xml::TXmlNode nfref, const TRefECF& ref);
    void GerarGCompraGov(xml::TXmlNode ide);
    void GerarGPagAntecipado(xml::TXmlNode ide);
    void GerarEmit(xml::TXmlNode infNFe);
    // xLgr to UF of enderEmit or enderDest (ids <letra>06 to <letra>12) with the checks of cMun and
    // UF, from the street of `e` and the resolved municipality `m`.
    void GerarLogradouro(xml::TXmlNode g, const TEnderecoNFe& e, const TMunicipio& m, char letra, int minBairro);
    void GerarEnderEmit(xml::TXmlNode emit);
    void GerarAvulsa(xml::TXmlNode infNFe);
    void GerarDest(xml::TXmlNode infNFe);
    std::string GerarEnderDest(xml::TXmlNode dest);
    void GerarLocal(xml::TXmlNode infNFe, const TLocalNFe& local, char letra, std::string_view tag);
    void GerarAutXML(xml::TXmlNode infNFe);
    void GerarTotal(xml::TXmlNode infNFe);
    void GerarICMSTot(xml::TXmlNode total);
    void GerarISSQNtot(xml::TXmlNode total);
    void GerarRetTrib(xml::TXmlNode total);
    void GerarTransp(xml::TXmlNode infNFe);
    void GerarCobr(xml::TXmlNode infNFe);
    void GerarPag(xml::TXmlNode infNFe);
    void GerarDetPag(xml::TXmlNode pag, const TpagCollectionItem& item);
    void GerarInfIntermed(xml::TXmlNode infNFe);
    void GerarInfAdic(xml::TXmlNode infNFe);
    void GerarExporta(xml::TXmlNode infNFe);
    void GerarCompra(xml::TXmlNode infNFe);
    void GerarCana(xml::TXmlNode infNFe);
    void GerarInfRespTec(xml::TXmlNode infNFe);
    void GerarAgropecuario(xml::TXmlNode infNFe);
    void GerarInfNFeSupl(xml::TXmlNode nfe);
    void GerarProtNFe(xml::TXmlNode root);

    // Helpers of the groups: version tests, the count alert, and a child group element.
    bool DesdeVersao(double versao) const noexcept { return Versao() >= versao - 0.000001; }
    void AlertaOcorrencias(std::string_view id, std::string_view tag, std::string_view descricao, int maximo);
    xml::TXmlNode Grupo(xml::TXmlNode parent, std::string_view nome) { return CreateElement(parent, nome); }

    TNFe& m_nfe;
    std::string m_chave;
    std::unique_ptr<TREVuIBGE> m_ibge;
    bool m_usarTcDe4 = true;
    TREVuTipoCampo m_formatoValor4ou2 = TREVuTipoCampo::tcDe4;
    TREVuTipoCampo m_formatoValor10ou4 = TREVuTipoCampo::tcDe10;
};
