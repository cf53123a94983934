#pragma once
// The base of every NFS-e reader. A provider's reader derives from TNFSeRClass and reads its layout
// in LerXml; the base supplies the configuration from the provider, the normalisations layouts
// share (entities, rates, municipality codes, item codes), the RPS-or-NFS-e test, the service-list
// table, the municipality lookup, the note's link, the reading of the tabulated and JSON service
// descriptions back into items, and the IBS/CBS groups of the national layout
// (REVuNFSeXLerXmlIBSCBS.cpp).
//
// A reader is made per read (CriarLeitorNFSe), given Arquivo, used once and freed. It raises only
// where a code has no value (a CST outside its table, an INI "IBSCBSDPS" without "finNFSe").

#include "fiscal/nfse/core/REVuNFSeXClass.h"
#include "fiscal/nfse/core/REVuNFSeXConversao.h"
#include "fiscal/nfse/core/REVuNFSeXProvider.h"

#include "fiscal/common/dfe/REVuXmlReader.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <string>
#include <string_view>

namespace nfse {

// "Arquivo xml não carregado." and "Arquivo xml vazio.": what a reader's LerXml raises for no text
// and for a text without a root element.
inline constexpr const char* kArquivoXmlNaoCarregado = "Arquivo xml não carregado.";
inline constexpr const char* kArquivoXmlVazio = "Arquivo xml vazio.";

class TNFSeRClass : public TREVuXmlReader {
public:
    // A reader into `nfse` (not owned) for `provider` (not owned; outlives the reader). Configuracao
    // is not run here: CriarLeitorNFSe runs it once the reader is whole.
    TNFSeRClass(IREVuNFSeXProvider& provider, TNFSe& nfse);
    ~TNFSeRClass() override;

    // The provider's line-break text; the provider's ConfigGeral().ImprimirLocalPrestServ made true
    // unless its parameters hold "NaoImprimirLocalPrestServ".
    virtual void Configuracao();

    // Reads Arquivo into NFSe; true when read. The base throws EREVuDFeException
    // "<class>.LerXml, não implementado".
    bool LerXml() override;
    // Reads the INI interchange text (or file name) of Arquivo into NFSe; true when read. The INI
    // reader replaces it; the base throws EREVuDFeException "<class>.LerIni, não implementado".
    virtual bool LerIni();
    // NFSe.Link, unless set: the first "http://" (else "https://") address of OutrasInformacoes,
    // letter case ignored, up to the next blank; else MontarLinkNFSe; trimmed.
    void LerCampoLink();

    TNFSe* NFSe;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TtpXML tpXML = TtpXML::txmlRPS;
    TREVuTipoAmbiente Ambiente = TREVuTipoAmbiente::taProducao;
    // The provider and municipality table (not owned), read by ObterNomeMunicipioUF.
    const TMemIniFile* IniParams = nullptr;

    // The service-list table as text; assigning copies the lines.
    const TStringList& ParamsTab() const noexcept { return m_paramsTab; }
    void SetParamsTab(const TStringList& linhas) { m_paramsTab = linhas; }

    // --- The routines layouts share (public so that a layout's helpers and tests reach them) ---

    // The content with its character and entity references decoded and every "&" written back as
    // "&amp;", as UTF-8 (Windows-1252 bytes converted).
    virtual std::string NormatizarXml(std::string_view conteudo);
    // Whether the content is an NFS-e (a closing "infNfse" or, failing that, "IdentificacaoNfse"
    // tag, any case, common prefixes removed); otherwise it is taken as an RPS.
    virtual bool VerificarSeNFSe(std::string_view conteudo);
    // A rate below 1 taken as a fraction and made a percentage.
    static double NormatizarAliquota(double aliquota);
    // A code of up to six characters made seven: its first two characters and its municipal part
    // in five digits ("431490" gives "4301490"); longer ones unchanged.
    static std::string NormatizarCodigoMunicipio(std::string_view codigo);
    // An item code of up to five characters in its dotted form: "07.01", or "07.01.01" when the
    // table describes the six-digit form; a bare item number n below 100 is item n.01. An empty or
    // blank code stays "" (a document without a code keeps none); longer codes unchanged.
    std::string NormatizarItemListaServico(std::string_view codigo);
    // The description of item `codigo` in the table (see CarregarIniParamsTab).
    std::string ObterDescricaoServico(std::string_view codigo);
    // The municipality name of IBGE code `codigo` in IniParams, its state into `uf`.
    std::string ObterNomeMunicipioUF(int codigo, std::string& uf) const;
    // Loads the service-list table (unless `somenteSeNaoCarregado` and loaded already), as the
    // writer base does.
    void CarregarIniParamsTab(bool somenteSeNaoCarregado);
    // Reads the tabulated or JSON service description `texto` back into items appended to
    // NFSe.Servico.ItemServico; ConfigGeral().DetalharServico tells whether it held items. A plain
    // description adds none. Throws EREVuJsonException for a JSON block that does not parse.
    void LerDiscriminacao(std::string_view texto);
    // The note's link from the provider's link templates.
    std::string MontarLinkNFSe();

    // --- IBS/CBS of the national layout ---

    virtual void LerXmlIBSCBS(xml::TXmlNode no, TIBSCBSDPS& g);
    virtual void LerXmlgRefNFSe(xml::TXmlNode no, TgRefNFSeCollection& refs);
    virtual void LerXmlDestinatario(xml::TXmlNode no, TDadosdaPessoa& d);
    virtual void LerXmlEnderecoDestinatario(xml::TXmlNode no, Tender& e);
    virtual void LerXmlImovel(xml::TXmlNode no, TDadosimovel& m);
    virtual void LerXmlEnderecoImovel(xml::TXmlNode no, TenderImovel& e);
    virtual void LerXmlValoresTrib(xml::TXmlNode no, Tvalorestrib& v);
    virtual void LerXmlgReeRepRes(xml::TXmlNode no, TgReeRepRes& g);
    virtual void LerXmldFeNacional(xml::TXmlNode no, TdFeNacional& d);
    virtual void LerXmldocFiscalOutro(xml::TXmlNode no, TdocFiscalOutro& d);
    virtual void LerXmldocOutro(xml::TXmlNode no, TdocOutro& d);
    virtual void LerXmlfornec(xml::TXmlNode no, Tfornec& f);
    virtual void LerXmlTrib(xml::TXmlNode no, Ttrib& t);
    virtual void LerXmlgIBSCBS(xml::TXmlNode no, TgIBSCBS& g);
    virtual void LerXmlgTribRegular(xml::TXmlNode no, TgTribRegular& g);
    virtual void LerXmlgDif(xml::TXmlNode no, TgDif& g);
    // The IBS/CBS result of an issued NFS-e into NFSe.infNFSe.IBSCBS.
    void LerXmlIBSCBSNFSe(xml::TXmlNode no);

    virtual void LerIniIBSCBSDPS(const TMemIniFile& ini, TIBSCBSDPS& g);
    virtual void LerIniIBSCBSValores(const TMemIniFile& ini, Tvalorestrib& v);
    void LerIniIBSCBSNFSe(const TMemIniFile& ini);

protected:
    IREVuNFSeXProvider& Owner() const noexcept { return *m_owner; }

    std::string FpQuebradeLinha;
    bool FpIniParamsTabCarregado = false;
    TMemIniFile IniParamsTab;

private:
    void LerItensServicoJson(std::string_view bloco);
    void LerItensServicoTabulado(std::string bloco);

    IREVuNFSeXProvider* m_owner;
    TStringList m_paramsTab;
};

// The block of `texto` that opens at its first "[" or "{" and closes at the matching bracket; the
// whole text when there is none or the brackets never close; "" for "".
std::string ExtrairBlocoDiscriminacao(std::string_view texto);
// The tolerant number reader of the description: "." or "," as the decimal separator, every
// separator but the last dropped; 0 for an empty or unreadable text.
double LerNumeroTolerante(std::string_view texto);

// A reader of class `T` (made with `provider` and `nfse`) with Configuracao run.
template <class T>
std::unique_ptr<T> CriarLeitorNFSe(IREVuNFSeXProvider& provider, TNFSe& nfse)
{
    auto r = std::make_unique<T>(provider, nfse);
    r->Configuracao();
    return r;
}

}  // namespace nfse
