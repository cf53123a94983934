#pragma once
// The XML writer of the CT-e family: turns one TCTe (a CT-e, CT-e OS, GTV-e or simplified CT-e of
// layout 2.00, 3.00 or 4.00) into the document that is signed and sent to the authority: the access
// key written back into the model, the root (and, for an authorised document, the wrapper with
// protCTe), infCte with the groups of its model in their order, infCTeSupl and the Signature.
//
// It never stops at a bad value: every broken size, occurrence or validator rule becomes one line of
// ListaDeAlertas and the element is still written as far as AddNode writes it. The one exception it
// lets out is EREVuDFeException for a city the IBGE table cannot name (NormatizarMunicipios on).
//
// The software responsible's security code (CSRT) is a secret: the caller hands it over from the
// program's secret store (the configuration's RespTec, kept encrypted), and the writer only ever
// writes its hash: the code itself is never put in the document, in an alert or in a message.

#include "fiscal/cte/model/REVuCTeClasses.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuDFeMunicipios.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"

#include <memory>
#include <string>
#include <string_view>

namespace cte {

// How the CT-e writer writes a document, on top of the base's text options (decimal separator,
// accents, blanks, indentation, alert template, line breaks and the time zone of date-times).
class TCTeXmlWriterOptions : public TREVuXmlWriterOptions {
public:
    bool AjustarTagNro = false;                // street numbers of one or two digits zero-filled to three
    bool GerarTagIPIparaNaoTributado = true;   // kept beside the NF-e's options; the CT-e writer ignores it
    bool NormatizarMunicipios = false;         // city codes and names completed from the IBGE table
    std::string PathArquivoMunicipios;         // folder of that table (REVuIBGE.txt)
    TREVuTagAssinatura GerarTagAssinatura = TREVuTagAssinatura::taSomenteSeAssinada;
    bool ValidarInscricoes = false;            // state and SUFRAMA registrations checked
    bool ValidarListaServicos = false;         // kept beside the NF-e's options; the CT-e writer ignores it
};

class TCTeXmlWriter : public TREVuXmlWriter {
public:
    // A writer of `cte` (not owned; it must outlive the writer) with the default options.
    explicit TCTeXmlWriter(TCTe& cte);
    ~TCTeXmlWriter() override;

    // The run's layout and model, settled by GerarXml from infCTe.versao, ide.modelo and ide.tpCTe.
    TVersaoCTe VersaoDF = TVersaoCTe::ve400;
    TModeloCTe ModeloDF = TModeloCTe::moCTe;
    // Kept for the owner; the writer reads the document's own environment and emission type.
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    TREVuTipoEmissao tpEmis = TREVuTipoEmissao::teNormal;
    // Identifier and code of the software responsible's security code, from the secret store. With
    // both set, infRespTec carries idCSRT and hashCSRT (Base64 of SHA-1 of CSRT + the access key).
    int IdCSRT = 0;
    std::string CSRT;

    // The document being written.
    TCTe& CTe() noexcept { return m_cte; }
    // The CT-e options (the same object as the base's Opcoes()); they can be read and assigned.
    TCTeXmlWriterOptions& Opcoes();

    // Builds the whole document into Document(), clearing it and the alerts first. Writes back into
    // the model infCTe.Id, ide.cCT (a zero code is drawn once from the system's cryptographic
    // generator, so a second run gives the same key), ide.cDV, the signature's URI when the Signature
    // is written, and the country 1058 of a party's address that had none. Throws EREVuDFeException
    // only for a failed city lookup. Always returns false: judge the outcome by ListaDeAlertas.
    bool GerarXml() override;
    // The digits of infCTe.Id followed by "-cte.xml".
    std::string ObterNomeArquivo() const;
    // The access key built by the last GerarXml.
    const std::string& ChaveCTe() const noexcept { return m_chave; }

    // The "#0.00" text of infCTe.versao with "." ("4.00").
    std::string VersaoTexto() const;

protected:
    std::unique_ptr<TREVuXmlWriterOptions> CreateOptions() override;

private:
    // The city code, name and state an address writes.
    struct TMunicipioUF {
        int cMun = 0;
        std::string xMun, UF;
    };

    // --- Frame -----------------------------------------------------------------------------------
    void GerarChave();
    xml::TXmlNode GerarInfCte(xml::TXmlNode raiz);
    void GerarInfCTeSupl(xml::TXmlNode raiz);
    // Whether the Signature is written, by GerarTagAssinatura and the signature values the model holds.
    bool GerarAssinaturaAgora();
    void GerarProtCTe(xml::TXmlNode wrapper);

    // --- Shared by the groups --------------------------------------------------------------------
    bool Modelo(TModeloCTe m) const noexcept { return ModeloDF == m; }
    bool Versao(TVersaoCTe v) const noexcept { return VersaoDF == v; }
    xml::TXmlNode Grupo(xml::TXmlNode parent, std::string_view nome) { return CreateElement(parent, nome); }
    // The list-limit alert (AlertaLimiteOcorrencias) and the date-times with the state's offset
    // (DataHoraComFuso) are the base writer's.
    // The city values of an address: abroad 9999999, "EXTERIOR", "EX"; then, with
    // NormatizarMunicipios, the code looked up by name or the name and state by code.
    TMunicipioUF AjustarMunicipioUF(int cMun, const std::string& xMun, const std::string& uf, int cPais);
    // IE of a party: "ISENTO" as it stands and mandatory, else its digits and optional; checked for
    // the state with ValidarInscricoes.
    void GerarIE(xml::TXmlNode parent, const std::string& ie, const std::string& uf);
    // enderToma, enderReme, enderExped, enderReceb or enderDest.
    void GerarEndereco(xml::TXmlNode parent, std::string_view nome, const TEndereco& e);
    // The CNPJ or CPF of a party: through AddNodeCNPJCPF in Brazil, fourteen zeros abroad.
    void GerarCNPJCPFParte(xml::TXmlNode parent, std::string_view idCNPJ, std::string_view idCPF,
                           const std::string& documento, int cPais);
    // The name rem, exped, receb and dest write in homologation.
    std::string NomeHomologacao() const;

    // --- ide and compl ---------------------------------------------------------------------------
    void GerarIde(xml::TXmlNode infCte);
    void GerarToma3(xml::TXmlNode ide);
    void GerarToma4(xml::TXmlNode ide);
    void GerarInfPercurso(xml::TXmlNode ide);
    void GerarGCompraGov(xml::TXmlNode ide);
    void GerarCompl(xml::TXmlNode infCte);
    void GerarFluxo(xml::TXmlNode grupoCompl);
    void GerarEntrega(xml::TXmlNode grupoCompl);
    void GerarObsCont(xml::TXmlNode grupoCompl, const TObsContCollection& lista, std::string_view tag,
                      std::string_view descricao);

    // --- Parties ---------------------------------------------------------------------------------
    // What rem, exped, receb and dest share, whichever class holds it.
    struct TDadosParte {
        std::string_view grupo, endereco;
        const std::string& CNPJCPF;
        const std::string& IE;
        const std::string& xNome;
        const std::string* xFant;  // rem only
        const std::string& fone;
        const std::string* ISUF;   // dest only
        TEndereco& ender;
        const std::string& email;
    };
    // One party of that shape: left out without document and name; the country of an address that
    // has none becomes 1058 in the model.
    void GerarParte(xml::TXmlNode infCte, const TDadosParte& p);
    void GerarEmit(xml::TXmlNode infCte);
    void GerarEnderEmit(xml::TXmlNode emit);
    void GerarRem(xml::TXmlNode infCte);
    void GerarExped(xml::TXmlNode infCte);
    void GerarReceb(xml::TXmlNode infCte);
    void GerarDest(xml::TXmlNode infCte);
    void GerarToma(xml::TXmlNode infCte);

    // --- Values and taxes ------------------------------------------------------------------------
    void GerarVPrest(xml::TXmlNode infCte);
    void GerarComp(xml::TXmlNode parent, const TCompCollection& lista);
    void GerarImp(xml::TXmlNode infCte);
    void GerarICMS(xml::TXmlNode imp);
    void GerarICMSUFFim(xml::TXmlNode imp);
    void GerarInfTribFed(xml::TXmlNode imp);

    // --- Normal document, cargo and documents ----------------------------------------------------
    void GerarInfCTeNorm(xml::TXmlNode infCte);
    void GerarInfCarga(xml::TXmlNode parent, const TInfCarga& carga);
    void GerarInfDoc(xml::TXmlNode infCTeNorm);
    void GerarInfNF(xml::TXmlNode infDoc);
    void GerarInfNFe(xml::TXmlNode parent, const TInfNFeCollection& lista);
    void GerarInfOutros(xml::TXmlNode infDoc);
    void GerarInfDCe(xml::TXmlNode infDoc);
    void GerarInfUnidCarga(xml::TXmlNode parent, const TinfUnidCargaCollection& lista);
    void GerarInfUnidTransp(xml::TXmlNode parent, const TinfUnidTranspCollection& lista);
    void GerarRefCTeCanc(xml::TXmlNode infCTeNorm);

    // --- Modes -----------------------------------------------------------------------------------
    void GerarInfModal(xml::TXmlNode infCTeNorm);
    void GerarInfModalSimp(xml::TXmlNode infCte);
    void GerarRodo(xml::TXmlNode infModal, const TRodo& rodo);
    void GerarOcc(xml::TXmlNode rodo, const TOccCollection& lista);
    void GerarEmiOcc(xml::TXmlNode occ, const TEmiOCC& emi);
    void GerarValePed(xml::TXmlNode rodo, const TValePedCollection& lista);
    void GerarVeic(xml::TXmlNode rodo, const TVeicCollection& lista);
    void GerarProp(xml::TXmlNode veic, const TProp& prop);
    void GerarLacRodo(xml::TXmlNode rodo, const TLacreCollection& lista);
    void GerarMoto(xml::TXmlNode rodo, const TMotoCollection& lista);

    // --- Closing groups --------------------------------------------------------------------------
    void GerarCobr(xml::TXmlNode parent, const TCobr& cobr);
    void GerarFat(xml::TXmlNode cobr, const TFat& fat);
    void GerarDup(xml::TXmlNode cobr, const TDupCollection& lista);
    void GerarInfCteSub(xml::TXmlNode parent, const TInfCteSub& sub);
    void GerarTomaICMS(xml::TXmlNode infCteSub, const TTomaICMS& toma);
    void GerarRefNF(xml::TXmlNode tomaICMS, const TRefNF& ref);
    void GerarTomaNaoICMS(xml::TXmlNode infCteSub, const TTomaNaoICMS& toma);
    void GerarPgtoVinc(xml::TXmlNode infCte);
    void GerarPgto(xml::TXmlNode pgtoVinc);
    void GerarTotal(xml::TXmlNode infCte);
    void GerarAutXML(xml::TXmlNode infCte);
    void GerarInfRespTec(xml::TXmlNode infCte);
    // A key element (digits only) with its "Conteúdo inválido" check.
    void GerarChaveReferenciada(xml::TXmlNode parent, std::string_view id, std::string_view tag, int ocorrencias,
                                const std::string& chave, std::string_view descricao,
                                std::string_view descricaoAlerta);

    // --- Previous documents, dangerous goods, new vehicles, globalised and linked services ---------
    void GerarDocAnt(xml::TXmlNode infCTeNorm);
    void GerarEmiDocAnt(xml::TXmlNode docAnt, const TEmiDocAntCollectionItem& emi);
    void GerarIdDocAnt(xml::TXmlNode emiDocAnt, const TIdDocAntCollectionItem& id);
    void GerarIdDocAntPap(xml::TXmlNode idDocAnt, const TIdDocAntPapCollection& lista);
    void GerarIdDocAntEle(xml::TXmlNode idDocAnt, const TIdDocAntEleCollection& lista);
    // One peri per dangerous good: seven elements in layout 2.00, nONU, qTotEmb and infTotAP after.
    void GerarPeri(xml::TXmlNode parent, const TPeriCollection& lista);
    void GerarInfTotAP(xml::TXmlNode peri, const TPeriCollectionItem& item);
    void GerarVeicNovos(xml::TXmlNode infCTeNorm);
    void GerarInfGlobalizado(xml::TXmlNode infCTeNorm);
    void GerarInfServVinc(xml::TXmlNode infCTeNorm);

    // --- CT-e OS: service, referenced documents, insurance and linked GTV-e -----------------------
    void GerarInfServico(xml::TXmlNode infCTeNorm);
    void GerarInfDocRef(xml::TXmlNode infCTeNorm);
    // One seg per insurance; nAver and vCarga only for the CT-e (layout 2.00 lists seg there).
    void GerarSeg(xml::TXmlNode infCTeNorm);
    void GerarInfGTVe(xml::TXmlNode infCTeNorm);
    void GerarInfGTVeComp(xml::TXmlNode infGTVe, const TinfGTVeCompCollection& lista);

    // --- Complement and annulment ----------------------------------------------------------------
    // The single infCteComp of layouts 2.00 and 3.00, or one per key in 4.00 (GerarInfCteComp10).
    void GerarInfCteComp(xml::TXmlNode infCte);
    void GerarInfCteComp10(xml::TXmlNode infCte);
    void GerarInfCteAnu(xml::TXmlNode infCte);

    // --- GTV-e ------------------------------------------------------------------------------------
    void GerarOrigem(xml::TXmlNode infCte);
    void GerarDestino(xml::TXmlNode infCte);
    // origem or destino: a Brazilian address of the issuer's shape, left out without a street.
    void GerarEnderecoGTVe(xml::TXmlNode infCte, std::string_view nome, const TEnderEmit& e);
    void GerarDetGTV(xml::TXmlNode infCte);
    void GerarInfEspecie(xml::TXmlNode detGTV, const TinfEspecieCollection& lista);
    void GerarInfVeiculo(xml::TXmlNode detGTV, const TinfVeiculoCollection& lista);

    // --- Simplified CT-e --------------------------------------------------------------------------
    void GerarDet(xml::TXmlNode infCte);
    void GerarInfDocAnt(xml::TXmlNode det, const TinfDocAntCollection& lista);
    void GerarInfNFeTranspParcial(xml::TXmlNode infDocAnt, const TinfNFeTranspParcialCollection& lista);

    // --- Passenger road and air modes ------------------------------------------------------------
    void GerarRodoOS(xml::TXmlNode infModal);
    void GerarVeicOS(xml::TXmlNode rodoOS, const TVeicOS& veic);
    void GerarPropOS(xml::TXmlNode veic, const TPropOS& prop);
    void GerarInfFretamento(xml::TXmlNode rodoOS, const TinfFretamento& fretamento);
    void GerarAereo(xml::TXmlNode infModal, const TAereo& aereo);
    // natCarga with `modo` 1 (layout 2.00: cIMP mandatory) or -1 (later: no cIMP).
    void GerarNatCarga(xml::TXmlNode aereo, const TNatCarga& natCarga, int modo);
    void GerarTarifa(xml::TXmlNode aereo, const TTarifa& tarifa);

    // --- Waterway mode ---------------------------------------------------------------------------
    void GerarAquav(xml::TXmlNode infModal, const TAquav& aquav);
    void GerarBalsa(xml::TXmlNode aquav, const TBalsaCollection& lista);
    void GerarDetCont(xml::TXmlNode aquav, const TdetContCollection& lista);
    void GerarLacreAquav(xml::TXmlNode detCont, const TLacreCollection& lista);
    void GerarInfDocAquav(xml::TXmlNode detCont, const TInfDocAquav& doc);
    void GerarInfNFAquav(xml::TXmlNode infDoc, const TInfNFAquavCollection& lista);
    void GerarInfNFeAquav(xml::TXmlNode infDoc, const TInfNFeAquavCollection& lista);

    // --- Rail mode -------------------------------------------------------------------------------
    void GerarFerrov(xml::TXmlNode infModal);
    void GerarTrafMut200(xml::TXmlNode ferrov, const TTrafMut& trafMut);
    void GerarTrafMut(xml::TXmlNode ferrov, const TTrafMut& trafMut, const TFerroEnvCollection& ferroEnv);
    void GerarFerroEnv(xml::TXmlNode parent, const TFerroEnvCollection& lista);
    void GerarEnderFerro(xml::TXmlNode ferroEnv, const TEnderFerro& e);
    void GerarDetVag(xml::TXmlNode ferrov, const TDetVagCollection& lista);

    // --- Pipeline and multimodal -----------------------------------------------------------------
    void GerarDuto(xml::TXmlNode infModal);
    void GerarMultimodal(xml::TXmlNode infModal);
    void GerarSegMultimodal(xml::TXmlNode multimodal, const TMultimodal& m);
    void GerarInfSegMultimodal(xml::TXmlNode seg, const TMultimodal& m);

    // --- IBS and CBS -----------------------------------------------------------------------------
    // IBSCBS inside imp; nothing without CST or cClassTrib.
    void GerarIBSCBS(xml::TXmlNode imp);
    void GerargIBSCBS(xml::TXmlNode IBSCBS, const TgIBSCBS& g);
    // gIBSUF, gIBSMun and gCBS: the rate, deferral, return and reduction, then the value.
    void GerargIBSValores(xml::TXmlNode gIBSCBS, std::string_view grupo, std::string_view tagAliquota,
                          std::string_view idAliquota, std::string_view descAliquota, double aliquota,
                          const TgDif& dif, const TgDevTrib& devTrib, const TgRed& red, std::string_view tagValor,
                          std::string_view idValor, std::string_view descValor, double valor);
    void GerargDif(xml::TXmlNode parent, const TgDif& g);
    void GerargDevTrib(xml::TXmlNode parent, const TgDevTrib& g);
    void GerargRed(xml::TXmlNode parent, const TgRed& g);
    void GerargTribRegular(xml::TXmlNode gIBSCBS, const TgTribRegular& g);
    void GerargTribCompraGov(xml::TXmlNode gIBSCBS, const TgTribCompraGov& g);
    void GerargEstornoCred(xml::TXmlNode IBSCBS, const TgEstornoCred& g);

    TCTe& m_cte;
    std::string m_chave;
    TDFeMunicipiosIBGE m_municipios;
};

}  // namespace cte
