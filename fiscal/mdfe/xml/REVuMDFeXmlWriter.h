#pragma once
// The XML writer of the MDF-e: turns one TMDFe (a manifest of layout 1.00 or 3.00, of any of the four
// modals) into the document that is signed and sent to the authority: the access key written back
// into the model, the root MDFe (inside the wrapper mdfeProc with protMDFe for an authorised
// manifest), infMDFe with its groups in their order, infMDFeSupl and the Signature.
//
// It never stops at a bad value: every broken size, occurrence, list limit or validator rule becomes
// one line of ListaDeAlertas and the element is still written as far as AddNode writes it. It throws
// only for a `modelo` that is not a number (before anything is written) and, with
// NormatizarMunicipios on, EREVuDFeException for an issuer's city code the IBGE table cannot name.
//
// The software responsible's security code (CSRT) is a secret: the caller hands it over from the
// program's secret store (the configuration's RespTec, kept encrypted), and the writer only ever
// writes its hash: the code itself is never put in the document, in an alert or in a message.

#include "fiscal/mdfe/model/REVuMDFeClasses.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuDFeMunicipios.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"

#include <memory>
#include <string>
#include <string_view>

namespace mdfe {

// How the MDF-e writer writes a document, on top of the base's text options (decimal separator,
// accents, blanks, indentation, alert template, line breaks and the time zone of date-times).
class TMDFeXmlWriterOptions : public TREVuXmlWriterOptions {
public:
    bool AjustarTagNro = false;                // street numbers of one or two digits zero-filled to three
    bool GerarTagIPIparaNaoTributado = true;   // kept beside the NF-e's options; the MDF-e writer ignores it
    bool NormatizarMunicipios = false;         // the issuer's city code, name and state completed from the IBGE table
    TREVuTagAssinatura GerarTagAssinatura = TREVuTagAssinatura::taSomenteSeAssinada;
    std::string PathArquivoMunicipios;         // folder of that table (REVuIBGE.txt)
    bool ValidarInscricoes = false;            // state registrations checked
    bool ValidarListaServicos = false;         // kept beside the NF-e's options; the MDF-e writer ignores it
    bool CamposFatObrigatorios = true;         // kept beside the NF-e's options; the MDF-e writer ignores it
};

class TMDFeXmlWriter : public TREVuXmlWriter {
public:
    // A writer of `mdfe` (not owned; it must outlive the writer) with the default options.
    explicit TMDFeXmlWriter(TMDFe& mdfe);
    ~TMDFeXmlWriter() override;

    // The run's layout, settled by GerarXml from infMDFe.versao (exactly 3 gives ve300, anything
    // else ve100).
    TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
    // Kept for the owner; the writer reads the document's own environment and emission type.
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    TREVuTipoEmissao tpEmis = TREVuTipoEmissao::teNormal;
    // Identifier and code of the software responsible's security code, from the secret store. With
    // both set, infRespTec carries idCSRT and hashCSRT (Base64 of SHA-1 of CSRT + the access key).
    int IdCSRT = 0;
    std::string CSRT;

    // The document being written.
    TMDFe& MDFe() noexcept { return m_mdfe; }
    // The MDF-e options (the same object as the base's Opcoes()); they can be read and assigned.
    TMDFeXmlWriterOptions& Opcoes();

    // Builds the whole document into Document(), clearing it and the alerts first. Writes back into
    // the model infMDFe.Id, Ide.cMDF (a code of 0 or -1 is drawn from the system's cryptographic
    // generator, so a second run gives the same key), Ide.cDV and, when the Signature is written, the
    // signature's URI. Throws EConvertError for a `modelo` that is not a number and EREVuDFeException
    // for a failed city lookup. Always returns false: judge the outcome by ListaDeAlertas.
    bool GerarXml() override;
    // The digits of infMDFe.Id followed by "-MDFe.xml".
    std::string ObterNomeArquivo() const;
    // The access key built by the last GerarXml.
    const std::string& ChaveMDFe() const noexcept { return m_chave; }

    // The "0.00" text of infMDFe.versao with "." ("3.00").
    std::string VersaoTexto() const;

protected:
    std::unique_ptr<TREVuXmlWriterOptions> CreateOptions() override;

private:
    // --- Frame -----------------------------------------------------------------------------------
    void GerarChave(int modelo);
    void GerarInfMDFe(xml::TXmlNode raiz, int modelo);
    void GerarInfMDFeSupl(xml::TXmlNode raiz);
    void GerarProtMDFe(xml::TXmlNode wrapper);

    // --- Shared by the groups --------------------------------------------------------------------
    bool V300() const noexcept { return VersaoDF == TVersaoMDFe::ve300; }
    // The numeric test some groups use instead of the layout: versao 3.00 or higher.
    bool VersaoAoMenos300() const noexcept { return m_mdfe.infMDFe.versao >= 3.0; }
    xml::TXmlNode Grupo(xml::TXmlNode parent, std::string_view nome) { return CreateElement(parent, nome); }
    // A date-time element's text: with the offset of the issuer's state in layout 3.00, without in 1.00.
    std::string DataHora(TDateTime data);
    // A key element (its digits, tcEsp) with the "Conteúdo inválido" check of a non-empty key.
    void GerarChaveDFe(xml::TXmlNode parent, std::string_view id, std::string_view tag, const std::string& chave,
                       std::string_view descricao);

    // --- ide and emit ----------------------------------------------------------------------------
    void GerarIde(xml::TXmlNode infMDFe, int modelo);
    void GerarEmit(xml::TXmlNode infMDFe);
    void GerarEnderEmit(xml::TXmlNode emit);

    // --- Modals ----------------------------------------------------------------------------------
    void GerarInfModal(xml::TXmlNode infMDFe);
    void GerarRodo(xml::TXmlNode infModal);
    void GerarInfANTT(xml::TXmlNode rodo);
    void GerarValePed(xml::TXmlNode parent);
    void GerarInfContratante(xml::TXmlNode infANTT);
    void GerarInfPag(xml::TXmlNode infANTT);
    void GerarVeicTracao(xml::TXmlNode rodo);
    void GerarVeicReboque(xml::TXmlNode rodo);
    void GerarProp(xml::TXmlNode veiculo, const Tprop& prop);
    void GerarAereo(xml::TXmlNode infModal);
    void GerarAquav(xml::TXmlNode infModal);
    void GerarFerrov(xml::TXmlNode infModal);

    // --- Documents, insurance, cargo and closing groups ------------------------------------------
    void GerarInfDoc(xml::TXmlNode infMDFe);
    void GerarInfCTe(xml::TXmlNode infMunDescarga, const TinfCTeCollection& lista);
    void GerarInfCT(xml::TXmlNode infMunDescarga, const TinfCTCollection& lista);
    void GerarInfNFe(xml::TXmlNode infMunDescarga, const TinfNFeCollection& lista);
    void GerarInfNF(xml::TXmlNode infMunDescarga, const TinfNFCollection& lista);
    void GerarInfMDFeTransp(xml::TXmlNode infMunDescarga, const TinfMDFeTranspCollection& lista);
    void GerarInfUnidTransp(xml::TXmlNode documento, const TinfUnidTranspCTeCollection& lista);
    void GerarInfUnidCarga(xml::TXmlNode unidade, const TinfUnidCargaCollection& lista);
    void GerarPeri(xml::TXmlNode documento, const TPeriCTeCollection& lista);
    void GerarSeg(xml::TXmlNode infMDFe);
    void GerarProdPred(xml::TXmlNode infMDFe);
    void GerarTot(xml::TXmlNode infMDFe);
    void GerarLacres(xml::TXmlNode infMDFe);
    void GerarAutXML(xml::TXmlNode infMDFe);
    void GerarInfAdic(xml::TXmlNode infMDFe);
    void GerarInfRespTec(xml::TXmlNode infMDFe);

    TMDFe& m_mdfe;
    std::string m_chave;
    TDFeMunicipiosIBGE m_municipios;
};

}  // namespace mdfe
