#pragma once
// The five parameter records every NFS-e provider carries (general parameters, web-service
// addresses, message element names, which messages are signed, which schema checks each message),
// the parser of the free-form "Params" text of the services table, and the loaders that fill the
// addresses and parameters from that table's sections.
//
// A read of the services table here is a read of its in-memory INI: names compared without case,
// values stripped of blanks, a key present with an empty value reading as empty.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <string>
#include <string_view>
#include <vector>

class TMemIniFile;

namespace nfse {

// The "Params" text of a section: pairs of a name and a value joined by ":" and separated by "|"
// ("APIPropria:|ServicosPadraoNacional:ConsultarEvento,ObterDANFSE"). A name written with no value
// is a flag, true by its presence.
class TREVuNFSeXConfigParams {
public:
    // The text last assigned, trimmed.
    const std::string& AsString() const noexcept { return m_asString; }
    // Parses `texto` and APPENDS its pairs to the ones already held: assigning the provider's text
    // after the municipality's merges both, the municipality's first. The same text as the current
    // one changes nothing. Every ":" becomes "=", so a value cannot carry a ":"; a piece without ":"
    // has no name and is never found. Never throws.
    void SetAsString(std::string_view texto);
    // Whether a pair named `nome` (trimmed; case ignored) exists.
    bool TemParametro(std::string_view nome) const;
    // The value of the first pair named `nome` (case ignored, not trimmed): everything after its
    // first "="; "" when there is none.
    std::string ValorParametro(std::string_view nome) const;
    // Whether the value of pair `nome` contains `valor`, both in lower case (ASCII letters).
    bool ParamTemValor(std::string_view nome, std::string_view valor) const;
    // The pieces held, "name=value" each, in the order assigned.
    const std::vector<std::string>& Pares() const noexcept { return m_pares; }

private:
    std::string m_asString;
    std::vector<std::string> m_pares;
};

// What the provider requires of the issuer.
struct TREVuNFSeXAutenticacao {
    bool RequerCertificado = false;
    bool RequerLogin = false;
    bool RequerChaveAcesso = false;
    bool RequerChaveAutorizacao = false;
    bool RequerFraseSecreta = false;
};

// The services the provider offers: the 21 flags the configuration mirrors, then ObterDANFSE.
struct TVIRiDUDoDOdoderezDispobilizados {
    bool EnviarLoteAssincrono = false;
    bool EnviarLoteSincrono = false;
    bool EnviarUnitario = false;
    bool ConsultarSituacao = false;
    bool ConsultarLote = false;
    bool ConsultarRps = false;
    bool ConsultarNfse = false;
    bool ConsultarFaixaNfse = false;
    bool ConsultarServicoPrestado = false;
    bool ConsultarServicoTomado = false;
    bool CancelarNfse = false;
    bool SubstituirNfse = false;
    bool GerarToken = false;
    bool EnviarEvento = false;
    bool ConsultarEvento = false;
    bool ConsultarDFe = false;
    bool ConsultarParam = false;
    bool ConsultarSeqRps = false;
    bool ConsultarLinkNfse = false;
    bool ConsultarNfseChave = false;
    bool TestarEnvio = false;
    bool ObterDANFSE = false;
};

// What the provider's layout allows.
struct TREVuNFSeXParticularidades {
    bool PermiteMaisDeUmServico = false;
    bool PermiteTagOutrasInformacoes = false;
    bool AtendeReformaTributaria = false;
};

// The provider's general parameters. The comments give the value the provider base's defaults
// step (DefinirPadroes) assigns; the initialisers are the values at creation.
class TConfigGeral {
public:
    std::string Identificador;          // "Id": the identifier attribute of batches and cancellations
    std::string QuebradeLinha;          // ";": the provider's line-break marker
    bool UseCertificateHTTP = false;    // true: present the client certificate over HTTP
    bool UseAuthorizationHeader = false;
    int NumMaxRpsGerar = 0;             // 1
    int NumMaxRpsEnviar = 0;            // 50
    int NumMinRpsEnviar = 0;            // 1
    bool TabServicosExt = false;        // kept equal to the configuration's Arquivos.TabServicosExt
    TmodoEnvio ModoEnvio = TmodoEnvio::meAutomatico;
    bool ConsultaSitLote = false;
    bool ConsultaLote = false;          // true
    bool ConsultaNFSe = false;          // true
    bool ConsultaPorFaixa = false;
    bool CancPreencherMotivo = false;
    bool CancPreencherSerieNfse = false;
    bool CancPreencherCodVerificacao = false;
    bool ConsultaPorFaixaPreencherNumNfseFinal = false;
    TREVuNFSeXConfigParams Params;      // from the services table (CarregarServicos)
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;  // the configuration's
    TVersaoNFSe Versao = TVersaoNFSe::ve100;            // the configuration's
    std::string xMunicipio;             // the configuration's
    TREVuTipoAmbiente Ambiente = TREVuTipoAmbiente::taProducao;  // production for environment code 1
    std::string CodIBGE;                // the configuration's CodigoMunicipio in decimal
    bool DetalharServico = false;
    TLayout Layout = TLayout::loABRASF; // copied to the configuration's Layout
    std::string IniTabServicos;         // the configuration's Arquivos.IniTabServicos
    TFormatoArq FormatoArqEnvio = TFormatoArq::tfaXml;
    TFormatoArq FormatoArqRetorno = TFormatoArq::tfaXml;
    TFormatoArq FormatoArqEnvioSoap = TFormatoArq::tfaXml;
    TFormatoArq FormatoArqRetornoSoap = TFormatoArq::tfaXml;
    TFormatoArq FormatoArqRecibo = TFormatoArq::tfaXml;
    TFormatoArq FormatoArqNota = TFormatoArq::tfaXml;
    TFormatoArq FormatoArqEvento = TFormatoArq::tfaXml;
    bool ImprimirLocalPrestServ = false;
    TREVuNFSeXAutenticacao Autenticacao;               // RequerCertificado true
    TVIRiDUDoDOdoderezDispobilizados ServicosDisponibilizados;
    TREVuNFSeXParticularidades Particularidades;
    bool ImprimirOptanteSN = false;     // true

    // Adds the "Params" of `secao` of `ini` (empty when absent) to Params.
    void LoadParams(const TMemIniFile& ini, std::string_view secao);
};

// One set of service addresses (production or homologation), each from the services-table key of
// its name with the prefix "Pro" or "Hom".
struct TWebserviceInfo {
    std::string LinkURL, NameSpace, XMLNameSpace, Recepcionar, ConsultarLote, ConsultarNFSeRps, ConsultarSituacao,
        ConsultarNFSe, ConsultarNFSePorChave, ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado,
        ConsultarNFSeServicoTomado, ConsultarLinkNFSe, CancelarNFSe, GerarNFSe, RecepcionarSincrono, SubstituirNFSe,
        AbrirSessao, FecharSessao, TesteEnvio, SoapAction, GerarToken, EnviarEvento, ConsultarEvento, ConsultarDFe,
        ConsultarParam, ConsultarSeqRps, ObterDANFSE;
};

class TConfigWebServices {
public:
    std::string VersaoDados;   // the data version of the message headers
    std::string VersaoAtrib;   // the version attribute
    std::string AtribVerLote;  // the batch's version attribute; cleared by DefinirPadroes
    TWebserviceInfo Producao;
    TWebserviceInfo Homologacao;

    // Replace the whole address set from `secao`: Recepcionar from "ProRecepcionar" (empty when
    // absent), every other service from "Pro" + its name, defaulting to Recepcionar ("Hom" for
    // homologation). LinkURL, the namespaces and the SOAP action are left alone.
    void LoadUrlProducao(const TMemIniFile& ini, std::string_view secao);
    void LoadUrlHomologacao(const TMemIniFile& ini, std::string_view secao);
    // Each replaces its one field by its key of `secao` ("ProLinkURL", "HomNameSpace",
    // "ProXMLNameSpace", "HomSoapAction" ...), an absent key giving "".
    void LoadLinkUrlProducao(const TMemIniFile& ini, std::string_view secao);
    void LoadLinkUrlHomologacao(const TMemIniFile& ini, std::string_view secao);
    void LoadNameSpaceProducao(const TMemIniFile& ini, std::string_view secao);
    void LoadNameSpaceHomologacao(const TMemIniFile& ini, std::string_view secao);
    void LoadXMLNameSpaceProducao(const TMemIniFile& ini, std::string_view secao);
    void LoadXMLNameSpaceHomologacao(const TMemIniFile& ini, std::string_view secao);
    void LoadSoapActionProducao(const TMemIniFile& ini, std::string_view secao);
    void LoadSoapActionHomologacao(const TMemIniFile& ini, std::string_view secao);
    // Replace the address of national-API service `servico` ("ConsultarNFSeRPS",
    // "ConsultarNFSePorChave", "EnviarEvento", "ConsultarEvento", "ConsultarDFe", "ConsultarParam",
    // "ObterDANFSE") by section "PadraoNacional"'s ("" when absent). Throw EREVuException "Valor
    // string inválido para TServicoAPIPadraoNacional: <text>" for any other text.
    void LoadUrlProducaoAPIPadraoNacional(const TMemIniFile& ini, std::string_view servico);
    void LoadUrlHomologacaoAPIPadraoNacional(const TMemIniFile& ini, std::string_view servico);
};

// The names of one message.
struct TDocElement {
    std::string xmlns;        // namespace
    std::string InfElemento;  // the element that carries the identifier and is signed
    std::string DocElemento;  // the document's root element
};

class TConfigMsgDados {
public:
    std::string Prefixo, PrefixoTS, DadosCabecalho;
    TDocElement XmlRps, LoteRps, LoteRpsSincrono, ConsultarSituacao, ConsultarLote, ConsultarNFSeRps, ConsultarNFSe,
        ConsultarNFSePorChave, ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado, ConsultarNFSeServicoTomado,
        ConsultarLinkNFSe, CancelarNFSe, GerarNFSe, SubstituirNFSe, AbrirSessao, FecharSessao, GerarToken,
        EnviarEvento, ConsultarEvento, ConsultarDFe, ConsultarParam, ConsultarSeqRps, ObterDANFSE;
    bool GerarNSLoteRps = false;
    bool GerarPrestadorLoteRps = false;
    bool UsarNumLoteConsLote = false;

    // The 24 elements in declaration order.
    std::vector<TDocElement*> Elementos();
};

class TConfigAssinar {
public:
    bool Rps = false, LoteRps = false, ConsultarSituacao = false, ConsultarLote = false, ConsultarNFSeRps = false,
         ConsultarNFSe = false, ConsultarNFSePorChave = false, ConsultarNFSePorFaixa = false,
         ConsultarNFSeServicoPrestado = false, ConsultarNFSeServicoTomado = false, ConsultarLinkNFSe = false,
         CancelarNFSe = false, RpsGerarNFSe = false, LoteGerarNFSe = false, RpsSubstituirNFSe = false,
         SubstituirNFSe = false, AbrirSessao = false, FecharSessao = false, GerarToken = false, EnviarEvento = false,
         ConsultarEvento = false, ConsultarDFe = false, ConsultarParam = false, ConsultarSeqRps = false;
    bool IncluirURI = false;  // true after DefinirPadroes
    bool AssinaturaAdicional = false;
    TAssinaturas Assinaturas = TAssinaturas::taConfigProvedor;  // the configuration's
    std::string IdSignatureValue;
    bool ObterDANFSE = false;
};

// The schema file of each message; "***" marks a service the provider does not offer.
class TConfigSchemas {
public:
    std::string Recepcionar, ConsultarSituacao, ConsultarLote, ConsultarNFSeRps, ConsultarNFSe,
        ConsultarNFSePorChave, ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado, ConsultarNFSeServicoTomado,
        CancelarNFSe, GerarNFSe, RecepcionarSincrono, SubstituirNFSe, AbrirSessao, FecharSessao, Teste, GerarToken,
        EnviarEvento, ConsultarEvento, ConsultarDFe, ConsultarParam, ConsultarSeqRps, ConsultarLinkNFSe, ObterDANFSE;
    bool Validar = false;  // true after DefinirPadroes

    // The 24 names in declaration order.
    std::vector<std::string*> Nomes();
};

}  // namespace nfse
