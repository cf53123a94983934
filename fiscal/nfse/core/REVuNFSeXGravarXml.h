#pragma once
// The base of every NFS-e writer. A provider's writer derives from TNFSeWClass and writes its own
// layout in GerarXml; the base holds the document, the settings the provider copies in, the layout
// options, and what every layout shares: folding the service items into the single-service fields
// (with the three forms of the service description), the item-code and rate formats, the RPS and
// declaration identifiers, the CNPJ/CPF elements, the service-list table, the municipality lookup
// and the IBS/CBS groups of the national layout (REVuNFSeXGravarXmlIBSCBS.cpp).
//
// A writer is made per operation (CriarEscritorNFSe), configured, used once and freed. Checks of
// the values never throw: they add alert lines to ListaDeAlertas in Opcoes().FormatoAlerta.

#include "fiscal/nfse/core/REVuNFSeXClass.h"
#include "fiscal/nfse/core/REVuNFSeXConversao.h"
#include "fiscal/nfse/core/REVuNFSeXProvider.h"

#include "fiscal/common/dfe/REVuXmlWriter.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nfse {

// The options of the NFS-e writers, on the base writer's options.
class TXmlWriterOptions : public TREVuXmlWriterOptions {
public:
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    std::string PathArquivoMunicipios;
    TREVuTagAssinatura GerarTagAssinatura = TREVuTagAssinatura::taSempre;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    // The INI export writes the optional sections even when empty.
    bool GerarTodasSecoes = false;
    // The INI export adds its documentation lines.
    bool Documentar = false;
};

class TNFSeWClass;

// What the INI interchange writer offers the writer base: the INI text of `nfse` for `provider`
// with the provider table `iniParams` (may be null), the optional sections and the documentation
// lines as asked. Registered once by the INI writer's unit (RegistrarGeradorIniNFSe).
using TGeradorIniNFSe = std::function<std::string(TNFSe& nfse, IREVuNFSeXProvider& provider,
                                                  const TMemIniFile* iniParams, bool gerarSecaoOpcional, bool documentar)>;
// Keeps `gerador` as the INI writer GerarIni hands over to (the last registration stays).
void RegistrarGeradorIniNFSe(TGeradorIniNFSe gerador);

class TNFSeWClass : public TREVuXmlWriter {
public:
    // A writer of `nfse` (not owned) for `provider` (not owned; outlives the writer) with the
    // option defaults and an empty service table. Configuracao is not run here: it is virtual, so
    // CriarEscritorNFSe runs it once the writer is whole.
    TNFSeWClass(IREVuNFSeXProvider& provider, TNFSe& nfse);
    ~TNFSeWClass() override;

    // The writer's options.
    TXmlWriterOptions& Opcoes() { return static_cast<TXmlWriterOptions&>(TREVuXmlWriter::Opcoes()); }

    // The defaults of the fields below, then the provider's parameters: "NaoFormatarItemServico",
    // "NaoFormatarItemServicoSemZeroEsquerda", "FormatarItemServicoSemZeroEsquerda" and
    // "FormatarItemServicoNaoSeAplica" choose FormatoItemListaServico (the last present wins),
    // "Aliquota2Casas" makes FormatoAliq tcDe2, "Dividir100" sets DivAliq100. A provider's writer
    // calls this first and then changes its own defaults.
    virtual void Configuracao();

    // Builds the document; true when built. The base throws EREVuNFSeException
    // "<class>.GerarXml, não implementado" (the class name of the writer).
    bool GerarXml() override;
    // The INI interchange text of NFSe, made by the registered INI writer with this writer's
    // IniParams, Opcoes().GerarTodasSecoes and Opcoes().Documentar. Throws EREVuNFSeException
    // "TNFSeWClass.GerarIni, não implementado" when no INI writer is registered.
    virtual std::string GerarIni();
    // The lines of the plain-text or JSON output of layouts that write no XML, each followed by
    // CR LF ("" when there is none).
    std::string ConteudoTxt() const;
    // The digits of NFSe.InfID.ID followed by ".xml".
    std::string ObterNomeArquivo() const;

    // The service-list table as text (INI, one section per item code with its "Descricao").
    const TStringList& ParamsTabW() const noexcept { return m_paramsTabW; }
    // Copies `linhas` into the table the writer owns.
    void SetParamsTabW(const TStringList& linhas) { m_paramsTabW = linhas; }

    TNFSe* NFSe;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    TREVuTipoAmbiente Ambiente = TREVuTipoAmbiente::taProducao;
    int CodMunEmit = 0;
    std::string Usuario, Senha, ChaveAcesso, ChaveAutoriz, FraseSecreta, CNPJPrefeitura;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    std::string CNPJEmitente;
    TREVuTipoCampo FormatoEmissao = TREVuTipoCampo::tcDatHor;
    TREVuTipoCampo FormatoCompetencia = TREVuTipoCampo::tcDatHor;
    TFormatoItemListaServico FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
    TFormatoDiscriminacao FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
    TREVuTipoCampo FormatoAliq = TREVuTipoCampo::tcDe4;
    bool DivAliq100 = false;
    int NrMinExigISS = 1, NrMaxExigISS = 1, NrOcorrItemListaServico = 1;
    bool GerarIDRps = false, GerarNSRps = true;
    // The provider and municipality table (not owned), read by ObterNomeMunicipioUF.
    const TMemIniFile* IniParams = nullptr;
    // Occurrences of the IBS/CBS elements as AddNode takes them: 1 mandatory, 0 optional, -1 left out.
    int NrOcorrtpOper = 0, NrOcorrindDest = 1, NrOcorrCST = 1, NrOcorrcCredPres = 0, NrOcorrCSTReg = 1;
    bool GerarDest = true, GerarImovel = true, GerargReeRepRes = true, GerarTribRegular = true, GerargDif = true;
    int NrOcorrtpAmb = 1, NrOcorrindFinal = 0, NrOcorrcIndOp = 1, NrOcorrfinNFSe = 1;
    std::string TagIBSCBS = "IBSCBS", TagCST = "CST", TagCSTReg = "CSTReg";
    bool IDNFSeVazio = false, IDDPSVazio = false, GerarIBSCBSNFSe = false;
    int TamMinimo = 1;
    int NrOcorrnNFSe = 1;

    // --- The routines every layout shares (public so that a layout's helpers and tests reach them) ---

    // Folds NFSe.Servico.ItemServico into the single-service fields: sums of the items' amounts
    // into the totals of Servico.Valores that are still 0, the codes and rates of the last item,
    // and Servico.Discriminacao by FormatoDiscriminacao: fdTabulado "{[[Descricao=..]...]]...}",
    // fdJson "[{...},{...}]" (texts escaped, numbers always with "."), otherwise each description
    // after ConfigGeral().QuebradeLinha. Nothing changes without items.
    void ConsolidarItensServico();
    // Item code `codigo` written in format `formato` ("701" gives "07.01" with filsComFormatacao).
    static std::string FormatarItemServico(std::string_view codigo, TFormatoItemListaServico formato);
    // A rate below 1 taken as a fraction and made a percentage, divided by 100 again when
    // `dividir` is set; a rate of 1 and above is a percentage already.
    static double NormatizarAliquota(double aliquota, bool dividir);
    // NFSe.InfID.ID = "Rps_" (DefinirIDDeclaracao: "Dec_") + the digits of the RPS number + series.
    virtual void DefinirIDRps();
    virtual void DefinirIDDeclaracao();
    // The "Cnpj" element (14 digits, mandatory) of the digits of `cnpj` under `parent`.
    virtual xml::TXmlNode GerarCNPJ(xml::TXmlNode parent, std::string_view cnpj);
    // The "CpfCnpj" element under `parent` holding "Cnpj" (more than 11 digits) or "Cpf" (11).
    virtual xml::TXmlNode GerarCPFCNPJ(xml::TXmlNode parent, std::string_view cpfCnpj);
    // The municipality name of IBGE code `codigo` in IniParams (section of the code: "Nome"), its
    // state ("UF") into `uf`; both "" when absent or without IniParams.
    std::string ObterNomeMunicipioUF(int codigo, std::string& uf) const;
    // Loads the service-list table (unless `somenteSeNaoCarregado` and loaded already): an empty
    // ParamsTabW is first filled from the file ConfigGeral().IniTabServicos names, or else from
    // the built-in table (which this build carries empty).
    void CarregarIniParamsTab(bool somenteSeNaoCarregado);
    // The description of item `codigo` (its digits): from "TabServicos.txt" when
    // ConfigGeral().TabServicosExt, otherwise "Descricao" of its section in the table.
    std::string ObterDescricaoServico(std::string_view codigo);

    // --- IBS/CBS of the national layout: each appends its group under `parent` and returns it ---

    virtual xml::TXmlNode GerarXmlIBSCBS(xml::TXmlNode parent, const TIBSCBSDPS& ibscbs);
    xml::TXmlNode GerarXmlgRefNFSe(xml::TXmlNode parent, const TgRefNFSeCollection& refs);
    virtual xml::TXmlNode GerarXmlDestinatario(xml::TXmlNode parent, const TDadosdaPessoa& dest);
    xml::TXmlNode GerarXmlEnderecoDestinatario(xml::TXmlNode parent, const Tender& ender);
    xml::TXmlNode GerarXmlImovel(xml::TXmlNode parent, const TDadosimovel& imovel);
    xml::TXmlNode GerarXmlEnderecoImovel(xml::TXmlNode parent, const TenderImovel& ender);
    virtual xml::TXmlNode GerarXmlValoresTrib(xml::TXmlNode parent, const Tvalorestrib& valores);
    // One "documentos" element per reimbursement document of NFSe.IBSCBS, appended to `parent`.
    virtual std::vector<xml::TXmlNode> GerarXmlDocumentos(xml::TXmlNode parent);
    xml::TXmlNode GerarXmlDFeNacional(xml::TXmlNode parent, const TdFeNacional& d);
    xml::TXmlNode GerarXmlDocFiscalOutro(xml::TXmlNode parent, const TdocFiscalOutro& d);
    xml::TXmlNode GerarXmlDocOutro(xml::TXmlNode parent, const TdocOutro& d);
    xml::TXmlNode GerarXmlFornecedor(xml::TXmlNode parent, const Tfornec& f);
    xml::TXmlNode GerarXmlTrib(xml::TXmlNode parent, const Ttrib& trib);
    virtual xml::TXmlNode GerarXmlgIBSCBS(xml::TXmlNode parent, const TgIBSCBS& g);
    // The IBS/CBS result of NFSe.infNFSe.IBSCBS.
    xml::TXmlNode GerarXmlIBSCBSNFSe(xml::TXmlNode parent);

    // The DPS IBS/CBS sections into `ini`, every key written even when empty.
    virtual void GerarIniIBSCBSDPS(TMemIniFile& ini, const TIBSCBSDPS& ibscbs);
    virtual void GerarIniIBSCBSValores(TMemIniFile& ini, const Tvalorestrib& valores);
    // Whether NFSe.IBSCBS carries data worth the INI sections: a recipient name, a property CIB,
    // CEP or foreign postal code, or a CST.
    bool TemIBSCBSDPS() const;

protected:
    std::unique_ptr<TREVuXmlWriterOptions> CreateOptions() override;
    // The provider (not owned).
    IREVuNFSeXProvider& Owner() const noexcept { return *m_owner; }

    // The INI section being written.
    std::string LSecao;
    bool FpIniParamsTabCarregado = false;
    // The plain-text or JSON output of layouts that write no XML.
    TStringList FConteudoTxt;
    // The service-list table parsed (reloaded from ParamsTabW before each lookup).
    TMemIniFile IniParamsTabW;

private:
    IREVuNFSeXProvider* m_owner;
    TStringList m_paramsTabW;
};

// A writer of class `T` (made with `provider` and `nfse`) with Configuracao run.
template <class T>
std::unique_ptr<T> CriarEscritorNFSe(IREVuNFSeXProvider& provider, TNFSe& nfse)
{
    auto w = std::make_unique<T>(provider, nfse);
    w->Configuracao();
    return w;
}

}  // namespace nfse
