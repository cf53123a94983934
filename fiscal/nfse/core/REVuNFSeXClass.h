#pragma once
// The service-invoice document model: TNFSe holds one document in every stage of its life, the RPS
// or DPS the issuer fills and the NFS-e the municipal or national service returns. It is the union
// of the fields of every provider's layout; each writer and reader uses the fields its layout
// carries. The national-standard tax groups hang on TValores, the DPS substitution and the
// national result data on TNFSe; the IBS/CBS groups are in REVuNFSeXClassIBSCBS.h.
//
// Every class is plain data with public fields. A sub-object is held by value and a repeatable
// group in an owning list (TNFeLista), so no sub-object is ever null and copying any class copies
// the whole tree: the copy shares nothing with its source. Assigning a list copies its items;
// moving a list in (`nfse.Quartos = std::move(lista)`) hands it over: the document owns its items
// from then on, the moved-from list is left empty, and every item is freed once, with the
// document. Fill a list before handing it over.
//
// A field no constructor sets starts at zero: empty text, 0, date-time 0 (not set), false, and the
// first value of its enumeration. Amounts are Currency; rates, percentages and quantities are
// double. Nothing here keeps global state.

#include "fiscal/nfse/core/REVuNFSeXClassIBSCBS.h"
#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <string>

namespace nfse {

// --- Identification ----------------------------------------------------------------------------------

// The identifier of a signed element.
class TInfID {
public:
    std::string ID;
};
// Number, series and kind of an RPS (the RPS itself or the one it substitutes).
class TIdentificacaoRps {
public:
    std::string Numero, Serie;
    TTipoRPS Tipo = TTipoRPS::trRPS;
};
// An issued NFS-e named inside a cancellation request.
class TIdentificacaoNfse {
public:
    std::string Numero, Cnpj, InscricaoMunicipal, CodigoMunicipio;
};
// Municipality and state of the issuing authority.
class TIdentificacaoOrgaoGerador {
public:
    std::string CodigoMunicipio, Uf;
};

// --- Persons -------------------------------------------------------------------------------------------

// The documents of a person.
class TIdentificacao {
public:
    // Cnpj is another name of CpfCnpj: reading gives it, writing sets it.
    const std::string& Cnpj() const { return CpfCnpj; }
    void SetCnpj(std::string valor) { CpfCnpj = std::move(valor); }

    std::string CpfCnpj, InscricaoMunicipal, InscricaoEstadual, DocEstrangeiro;
    TTipoPessoa Tipo = TTipoPessoa::tpPFNaoIdentificada;
    std::string Nif, CAEPF;
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
};
// A postal address.
class TEndereco {
public:
    TnfseSimNaoOpc EnderecoInformado = TnfseSimNaoOpc::snoSim;
    std::string TipoLogradouro, Endereco, Numero, Complemento, TipoBairro, Bairro, CodigoMunicipio, UF, CEP,
        xMunicipio;
    int CodigoPais = 0;
    std::string xPais, PontoReferencia;
};
// Contact data.
class TContato {
public:
    std::string Telefone, Email, DDD, TipoTelefone, xSite;
};
// A person with trade name, address and contact (the emitter of the national result data).
class TDadosPessoa {
public:
    TIdentificacao Identificacao;
    std::string RazaoSocial, NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
};
// The service provider (also the document's Emitente).
class TDadosPrestador {
public:
    TIdentificacao IdentificacaoPrestador;
    std::string RazaoSocial, NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
    int cUF = 0;
    std::string crc, crc_estado;
    Currency ValorReceitaBruta;
    std::string Anexo;
    TDateTime DataInicioAtividade;
};
// The service taker.
class TDadosTomador {
public:
    TIdentificacao IdentificacaoTomador;
    std::string RazaoSocial, NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
    TnfseSimNao AtualizaTomador = TnfseSimNao::snSim;
    TnfseSimNao TomadorExterior = TnfseSimNao::snNao;
    TnfseSimNao TomadorSubstitutoTributario = TnfseSimNao::snSim;
};
// The intermediary of the service.
class TDadosIntermediario {
public:
    TIdentificacao Identificacao;
    std::string RazaoSocial;
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stRetencao;
    TEndereco Endereco;
    TContato Contato;
    std::string CodigoMunicipio;
};
// The supplier of a deduction document.
class TInfoPessoa {
public:
    TIdentificacao Identificacao;
    std::string RazaoSocial;
    TEndereco Endereco;
    TContato Contato;
};
// The carrier of layouts that carry freight.
class TDadosTransportadora {
public:
    std::string xNomeTrans, xCpfCnpjTrans, xInscEstTrans, xPlacaTrans, xEndTrans;
    int cMunTrans = 0;
    std::string xMunTrans, xUFTrans;
    int cPaisTrans = 0;
    std::string xPaisTrans;
    TnfseFrete vTipoFreteTrans = TnfseFrete::tfPrestador;
};

// --- Service: items, deductions, taxes and the national groups ----------------------------------------------

// The deduction data of one item.
class TDadosDeducao {
public:
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    std::string CpfCnpj, NumeroNotaFiscalReferencia;
    Currency ValorTotalNotaFiscal;
    double PercentualADeduzir = 0;
    Currency ValorADeduzir;
    TDeducaoPor DeducaoPor = TDeducaoPor::dpNenhum;
};
// The partner professional of one item.
class TDadosProfissionalParceiro {
public:
    TIdentificacao IdentificacaoParceiro;
    std::string RazaoSocial;
    double PercentualProfissionalParceiro = 0;
};

// One service item with its own quantities, rates, withheld taxes and deduction data.
class TItemServicoCollectionItem {
public:
    std::string CodServ, CodLCServ, ItemListaServico, xItemListaServico, Descricao;
    std::string Unidade = "UN";
    TUnidade TipoUnidade = TUnidade::tuHora;
    double Quantidade = 0;
    Currency ValorUnitario, ValorTotal, BaseCalculo;
    double AliqDeducoes = 0;
    Currency ValorDeducoes;
    std::string xJustDeducao;
    Currency DescontoCondicionado, DescontoIncondicionado;
    double QtdeDiaria = 0;
    Currency ValorTaxaTurismo;
    double AliqReducao = 0;
    Currency ValorReducao;
    double Aliquota = 0;
    Currency ValorISS, ValorISSRetido, ValorPisRetido, ValorCofinsRetido, ValorInssRetido, ValorIrRetido,
        ValorCsllRetido, ValorCppRetido;
    double AliqISSST = 0;
    Currency ValorISSST;
    Currency ValorBCCSLL;
    double AliqRetCSLL = 0;
    TnfseSimNao RetidoCSLL = TnfseSimNao::snSim;
    Currency ValorCSLL;
    Currency ValorBCPIS;
    double AliqRetPIS = 0;
    TnfseSimNao RetidoPIS = TnfseSimNao::snSim;
    Currency ValorPIS;
    Currency ValorBCCOFINS;
    double AliqRetCOFINS = 0;
    TnfseSimNao RetidoCOFINS = TnfseSimNao::snSim;
    Currency ValorCOFINS;
    Currency ValorBCINSS;
    double AliqRetINSS = 0;
    TnfseSimNao RetidoINSS = TnfseSimNao::snSim;
    Currency ValorINSS;
    Currency ValorBCRetIRRF;
    double AliqRetIRRF = 0;
    TnfseSimNao RetidoIRRF = TnfseSimNao::snSim;
    Currency ValorIRRF;
    Currency ValorBCCPP;
    double AliqRetCPP = 0;
    TnfseSimNao RetidoCPP = TnfseSimNao::snSim;
    Currency ValorCPP;
    TnfseSimNao Tributavel = TnfseSimNao::snSim;
    std::string CodigoCnae;
    TDadosDeducao DadosDeducao;
    TnfseSimNao TribMunPrestador = TnfseSimNao::snSim;
    std::string CodMunPrestacao;
    int SituacaoTributaria = 0;
    std::string CodCNO;
    Currency ValorTributavel;
    TDadosProfissionalParceiro DadosProfissionalParceiro;
    double AliqIBS = 0, AliqCBS = 0;
    std::string idCnae;
    Currency totalAproxTribServ;
    int CodigoMunicipio = 0, CodigoPais = 0;
    std::string CodigoTributacaoMunicipio, CodigoNBS, xNBS, CodigoInterContr;
    TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    int MunicipioIncidencia = 0;
    std::string xMunicipioIncidencia, NumeroProcesso, InfAdicional, CodigoServicoNacional;
    TEndereco Endereco;
    std::string CodigoTributacaoNacional;
    Currency ValorRecebido;
    std::string xCodigoTributacaoMunicipio, IdentifNaoExigibilidade;
    TTipoLancamento TipoLancamento = TTipoLancamento::tlDevidoNoMunicPrestador;
    TOperacao Operacao = TOperacao::toSemDeducao;
    TTributacao Tributacao = TTributacao::ttIsentaISS;
    std::string CFPS;
    Currency ValorCargaTributaria;
    double PercentualCargaTributaria = 0;
    std::string FonteCargaTributaria;
    bool PrestadoEmViasPublicas = false;
    TLocalPrestacao LocalPrestacao = TLocalPrestacao::lpMunicipio;
    std::string xFormaPagamento, cClassTrib, INDOP;
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stRetencao;
    Currency OutrasRetencoes;
    std::string DescricaoOutrasRetencoes;
    Currency OutrosDescontos, ValorRepasse;
    double AliquotaSN = 0;
    Currency ValorLiquidoNfse, IrrfIndenizacao, RetencoesFederais, ValorIPI, ValorInicialCobrado, ValorFinalCobrado;
};
using TItemServicoCollection = TNFeLista<TItemServicoCollectionItem>;

// One deduction of the service.
class TDeducaoCollectionItem {
public:
    TDeducaoPor DeducaoPor = TDeducaoPor::dpNenhum;
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    std::string CpfCnpjReferencia, NumeroNFReferencia;
    Currency ValorTotalReferencia;
    double PercentualDeduzir = 0;
    Currency ValorDeduzir;
};
using TDeducaoCollection = TNFeLista<TDeducaoCollectionItem>;

// One tax line of the service.
class TImpostoCollectionItem {
public:
    int Codigo = 0;
    std::string Descricao;
    double Aliquota = 0;
    Currency Valor;
};
using TImpostoCollection = TNFeLista<TImpostoCollectionItem>;

// Foreign-trade data of the service.
class TComExterior {
public:
    TmdPrestacao mdPrestacao = TmdPrestacao::mpDesconhecido;
    TvincPrest vincPrest = TvincPrest::vpSemVinculo;
    int tpMoeda = 0;
    Currency vServMoeda;
    TmecAFComexP mecAFComexP = TmecAFComexP::mapsDesconhecido;
    TmecAFComexT mecAFComexT = TmecAFComexT::matsDesconhecido;
    TMovTempBens movTempBens = TMovTempBens::mtDesconhecido;
    std::string nDI, nRE;
    int mdic = 0;
};
// Rental, sub-rental or right-of-way data.
class TLocacao {
public:
    Tcateg categ = Tcateg::cLocacao;
    Tobjeto objeto = Tobjeto::oFerrovia;
    std::string extensao;
    int nPostes = 0;
};
// The event at which the service is rendered.
class TEvento {
public:
    std::string xNome;
    TDateTime dtIni, dtFim;
    std::string idAtvEvt;
    TEndereco Endereco;
    int infoatividadeeventoopcao = 0;
};
// Toll-road data.
class TExplRod {
public:
    TcategVeic categVeic = TcategVeic::cvDesconhecido;
    int nEixos = 0;
    Trodagem rodagem = Trodagem::trSimples;
    std::string sentido, placa, codAcessoPed, codContrato;
};
// One order item of the complementary information.
class TgItemPedCollectionItem {
public:
    std::string xItemPed;
};
using TgItemPedCollection = TNFeLista<TgItemPedCollectionItem>;
// Complementary information; its order items are filled in place (the list is never replaced).
class TinfoCompl {
public:
    std::string idDocTec, docRef, xPed;
    TgItemPedCollection gItemPed;
    std::string xInfComp;
};

// The municipal tax (ISSQN) group of the national layout.
class TtribMun {
public:
    TtribISSQN tribISSQN = TtribISSQN::tiOperacaoTributavel;
    int cPaisResult = 0;
    TtpBM tpBM = TtpBM::tbNenhum;
    std::string nBM;
    Currency vRedBCBM;
    double pRedBCBM = 0;
    TtpSusp tpSusp = TtpSusp::tsNenhum;
    std::string nProcesso;
    TtpImunidade tpImunidade = TtpImunidade::timNenhum;
    double pAliq = 0;
    TtpRetISSQN tpRetISSQN = TtpRetISSQN::trNaoRetido;
};
// The federal taxes group: PIS/COFINS and the withheld contributions.
class TtribFed {
public:
    TCST CST = TCST::cstVazio;
    Currency vBCPisCofins;
    double pAliqPis = 0, pAliqCofins = 0;
    Currency vPis, vCofins;
    TtpRetPisCofins tpRetPisCofins = TtpRetPisCofins::trpiscofinscsllNaoRetido;
    Currency vRetCP, vRetIRRF, vRetCSLL, vBCPCP, vBCPIRRF, vBCCSLL;
};
// The approximate total of taxes.
class TtotTrib {
public:
    Currency vTotTribFed, vTotTribEst, vTotTribMun;
    double pTotTribFed = 0, pTotTribEst = 0, pTotTribMun = 0;
    TindTotTrib indTotTrib = TindTotTrib::indSim;
    double pTotTribSN = 0;
};
// A municipal NFS-e used as a deduction document.
class TNFSeMun {
public:
    std::string cMunNFSeMun, nNFSeMun, cVerifNFSeMun;
};
// A service invoice on paper used as a deduction document.
class TNFNFS {
public:
    std::string nNFS, modNFS, serieNFS;
};
// One deduction or reduction document.
class TDocDeducaoCollectionItem {
public:
    std::string chNFSe, chNFe;
    TNFSeMun NFSeMun;
    TNFNFS NFNFS;
    std::string nDocFisc, nDoc;
    TtpDedRed tpDedRed = TtpDedRed::drAlimentacao;
    std::string xDescOutDed;
    TDateTime dtEmiDoc;
    Currency vDedutivelRedutivel, vDeducaoReducao;
    TInfoPessoa fornec;
};
using TDocDeducaoCollection = TNFeLista<TDocDeducaoCollectionItem>;

// The values and taxes of the service, with the national-standard groups. Moving a list into
// DocDeducao hands it over.
class TValores {
public:
    Currency ValorServicos, ValorDeducoes, ValorPis, ValorCofins, ValorInss, ValorIr, ValorCsll, ValorCpp;
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stNormal;
    Currency ValorIss, OutrasRetencoes, BaseCalculo;
    double Aliquota = 0, AliquotaSN = 0, AliquotaPis = 0, AliquotaCofins = 0, AliquotaInss = 0, AliquotaIr = 0,
           AliquotaCsll = 0, AliquotaCpp = 0;
    Currency OutrosDescontos, ValorLiquidoNfse, ValorIssRetido, DescontoCondicionado, DescontoIncondicionado;
    std::string JustificativaDeducao, dsImpostos;
    Currency valorOutrasRetencoes;
    std::string DescricaoOutrasRetencoes;
    Currency ValorRepasse, ValorDespesasNaoTributaveis, ValorTotalRecebido, ValorTotalTributos, IrrfIndenizacao;
    TnfseSimNao RetidoPis = TnfseSimNao::snSim, RetidoCofins = TnfseSimNao::snSim, RetidoInss = TnfseSimNao::snSim,
                RetidoIr = TnfseSimNao::snSim, RetidoCsll = TnfseSimNao::snSim, RetidoCpp = TnfseSimNao::snSim;
    double QtdeDiaria = 0;
    Currency ValorTaxaTurismo, ValorRecebido;
    double AliquotaDeducoes = 0;
    TDocDeducaoCollection DocDeducao;
    TtribMun tribMun;
    TtribFed tribFed;
    TtotTrib totTrib;
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    Currency RetencoesFederais, ValorTotalNotaFiscal, totalAproxTrib, ValorMulta, ValorJuros, ValorIPI,
        ValorInicialCobrado, ValorFinalCobrado;
    std::string UnidadeServico;
    TCSTPis CSTPis = TCSTPis::cstPisVazio;
    TtpRetPisCofins tpRetPisCofins = TtpRetPisCofins::trpcNaoRetido;
    Currency BaseCalculoPisCofins;
};
// The values the authority computed for the issued NFS-e.
class TValoresNfse {
public:
    Currency BaseCalculo;
    double Aliquota = 0;
    Currency ValorIss, ValorLiquidoNfse, vCalcDR;
    std::string tpBM;
    Currency vCalcBM, vTotalRet;
};

// The service rendered, with its values, its items and the national-standard groups. Assigning a
// list to ItemServico copies the items; moving a list into Deducao or Imposto hands it over.
class TDadosServico {
public:
    TValores Valores;
    std::string ItemListaServico, CodigoCnae, CodigoTributacaoMunicipio, xCodigoTributacaoMunicipio, Discriminacao,
        CodigoMunicipio, MunicipioPrestacaoServico;
    int CodigoPais = 0;
    std::string xPais;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    std::string IdentifNaoExigibilidade;
    int MunicipioIncidencia = 0;
    std::string NumeroProcesso, xItemListaServico;
    TItemServicoCollection ItemServico;
    TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    std::string Descricao, xMunicipioIncidencia;
    TDeducaoCollection Deducao;
    TOperacao Operacao = TOperacao::toSemDeducao;
    TTributacao Tributacao = TTributacao::ttIsentaISS;
    std::string UFPrestacao;
    Currency ValorCargaTributaria;
    double PercentualCargaTributaria = 0;
    std::string FonteCargaTributaria;
    Currency ValorTotalRecebido;
    std::string CodigoNCM;
    bool PrestadoEmViasPublicas = false;
    TLocalPrestacao LocalPrestacao = TLocalPrestacao::lpMunicipio;
    TTipoLancamento TipoLancamento = TTipoLancamento::tlDevidoNoMunicPrestador;
    std::string CodigoNBS, CodigoInterContr;
    TComExterior comExt;
    TLocacao Locacao;
    TEvento Evento;
    TExplRod ExplRod;
    TinfoCompl infoCompl;
    TImpostoCollection Imposto;
    std::string CFPS;
    TEndereco Endereco;
    std::string InfAdicional, xFormaPagamento, cClassTrib, INDOP, CodigoServicoNacional;
    int CodigoMunicipioLocalPrestacao = 0;
    std::string xPed, nItemPed, CodigoAnexoCnae, CodigoTributacaoNacional;
};

// --- Construction and payment ------------------------------------------------------------------------------

// Construction-work data.
class TDadosConstrucaoCivil {
public:
    std::string CodigoObra, Art;
    TEndereco Endereco;
    std::string nCei, nProj, nMatri, nNumeroEncapsulamento, inscImobFisc;
    int Tipo = 0;
    TnfseSimNao ReformaCivil = TnfseSimNao::snSim;
    std::string LocalConstrucao;
    int Cib = 0;
    TDateTime DataInicio;
    int infobrasopcao = 0;
};
// One instalment.
class TParcelasCollectionItem {
public:
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    std::string Parcela;
    TDateTime DataVencimento;
    Currency Valor;
};
using TParcelasCollection = TNFeLista<TParcelasCollectionItem>;
// Payment terms with their instalments. Assigning a list to Parcelas copies the items.
class TCondicaoPagamento {
public:
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    int QtdParcela = 0;
    TParcelasCollection Parcelas;
    TDateTime DataCriacao, DataVencimento;
    std::string InstrucaoPagamento;
    int CodigoVencimento = 0;
};

// --- Cancellation ---------------------------------------------------------------------------------------------

// A cancellation request.
class TPedidoCancelamento {
public:
    TInfID InfID;
    TIdentificacaoNfse IdentificacaoNfse;
    std::string CodigoCancelamento;
};
// The cancellation confirmation an issued NFS-e holds.
class TConfirmacaoCancelamento {
public:
    std::string ID;
    TInfID InfID;
    TPedidoCancelamento Pedido;
    bool Sucesso = false;
    TDateTime DataHora;
};

// --- Further lists ----------------------------------------------------------------------------------------------

// One hotel room.
class TQuartoCollectionItem {
public:
    int CodigoInternoQuarto = 0, QtdHospedes = 0;
    TDateTime CheckIn;
    int QtdDiarias = 0;
    Currency ValorDiaria;
};
// The hotel rooms: rooms are created with New only.
class TQuartoCollection : public TNFeLista<TQuartoCollectionItem> {
public:
    TQuartoCollectionItem& Add() = delete;
};
// One further e-mail address.
class TemailCollectionItem {
public:
    std::string emailCC;
};
using TemailCollection = TNFeLista<TemailCollectionItem>;
// One expense.
class TDespesaCollectionItem {
public:
    std::string nItemDesp, xDesp;
    TDateTime dDesp;
    Currency vDesp;
};
using TDespesaCollection = TNFeLista<TDespesaCollectionItem>;
// One free title and description pair.
class TGenericosCollectionItem {
public:
    std::string Titulo, Descricao;
};
using TGenericosCollection = TNFeLista<TGenericosCollectionItem>;

// --- Substitution and the national result data ----------------------------------------------------------

// The NFS-e this DPS substitutes.
class TSubstituicao {
public:
    std::string chSubstda;
    TcMotivo cMotivo = TcMotivo::cmDesenquadramento;
    std::string xMotivo;
};
// The result data of an NFS-e of the national layout.
class TinfNFSe {
public:
    std::string ID, xLocEmi, xLocPrestacao, nNFSe;
    int cLocIncid = 0;
    std::string xLocIncid, xTribNac, xTribMun, xNBS, verAplic;
    TambGer ambGer = TambGer::agPrefeitura;
    TtpEmis tpEmis = TtpEmis::tePadraoNacional;
    TprocEmi procEmi = TprocEmi::peWebService;
    int cStat = 0;
    TDateTime dhProc;
    std::string nDFSe;
    TDadosPessoa emit;
    TValoresNfse valores;
    std::string UFLocEmi;
    TIBSCBSNfse IBSCBS;
};

// --- The public link ------------------------------------------------------------------------------------------

// What LinkNFSe builds the link from. Ambiente 0 takes ProLinkURL, any other value HomLinkURL.
class TLinkNFSeParam {
public:
    int Ambiente = 0;
    std::string ProLinkURL, HomLinkURL, NumNFSe, CodVerificacao, ChaveAcesso, ValorServico, CNPJ, InscMun,
        xMunicipio, ID;
};

// --- The document ----------------------------------------------------------------------------------------------

// One RPS, DPS or NFS-e. Moving a list into Quartos, Despesa, email or Genericos hands it over.
class TNFSe {
public:
    // A new document: every sub-object and list exists, and Clear has run.
    TNFSe();

    // Copies the whole of `source` into this document; afterwards the two share nothing.
    void Assign(const TNFSe& source) { *this = source; }

    // Readies the document for reuse: resets the RPS kind, issue date, nature of the operation,
    // regime and option flags, the substituted RPS, the NFS-e's number, verification code, status
    // and texts, the issue kind, model and receipt stub, the application version and the Simples
    // Nacional option, and empties the lists of items, deductions, instalments, rooms, e-mails,
    // expenses and generic pairs. Everything else stays as it is: the RPS number and series, the
    // provider, the taker, the values, the national and IBS/CBS groups.
    void Clear();

    // The public link of the note, built from the template of `LinkNFSeParam` (ProLinkURL when its
    // Ambiente is 0, HomLinkURL otherwise) with the placeholders %CodVerif%, %CodVerifSoAlfanum%,
    // %NumeroNFSe%, %ChaveAcesso%, %ValorServico%, %Cnpj%, %CnpjComMascara%, %InscMunic%,
    // %xMunicipio%, %ID% and %DataEmissao:<format>% replaced. Every empty field of the parameter
    // object is first filled from the document and keeps that value afterwards; ValorServico is
    // ValorLiquidoNfse written with the separators of `fs`. A null `LinkNFSeParam` gives "". A
    // placeholder the template lacks changes nothing. Throws nothing of its own.
    std::string LinkNFSe(TLinkNFSeParam* LinkNFSeParam, const TFormatSettings& fs) const;

    int Situacao = 0;
    TStatusNFSe SituacaoNfse = TStatusNFSe::snNormal;
    std::string NomeArq;
    TInfID InfID;
    TIdentificacaoRps IdentificacaoRps;
    TDateTime DataEmissao;
    TnfseNaturezaOperacao NaturezaOperacao = TnfseNaturezaOperacao::no1;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    TnfseSimNao OptanteSimplesNacional = TnfseSimNao::snNao;
    TnfseSimNao OptanteMEISimei = TnfseSimNao::snNao;
    TDateTime DataOptanteSimplesNacional;
    TLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpTomador;
    TnfseSimNao IncentivadorCultural = TnfseSimNao::snNao;
    TnfseSimNao Producao = TnfseSimNao::snSim;
    TStatusRPS StatusRps = TStatusRPS::srNormal;
    TIdentificacaoRps RpsSubstituido;
    TDateTime DataEmissaoRps;
    std::string SeriePrestacao;
    TDadosServico Servico;
    TQuartoCollection Quartos;
    TDadosPrestador Prestador;
    TDadosTomador Tomador;
    TDadosIntermediario Intermediario;
    TDadosConstrucaoCivil ConstrucaoCivil;
    TnfseSimNao DeducaoMateriais = TnfseSimNao::snSim;
    TCondicaoPagamento CondicaoPagamento;
    TDateTime DataPagamento;
    std::string Numero, CodigoVerificacao;
    TDateTime Competencia;
    std::string NfseSubstituida, OutrasInformacoes, InformacoesComplementares;
    Currency ValorCredito;
    TIdentificacaoOrgaoGerador OrgaoGerador;
    TValoresNfse ValoresNfse;
    std::string ChaveAcesso, Link, NumeroLote, DescricaoCodigoTributacaoMunicipio;
    TDateTime dhRecebimento;
    TConfirmacaoCancelamento NfseCancelamento;
    std::string NfseSubstituidora, MotivoCancelamento, JustificativaCancelamento, CodigoCancelamento,
        IdentificacaoRemessa;
    int cNFSe = 0;
    std::string refNF;
    TTipoEmissao TipoEmissao = TTipoEmissao::teNormalNFSe;
    TEmpreitadaGlobal EmpreitadaGlobal = TEmpreitadaGlobal::EgOutros;
    std::string ModeloNFSe;
    TnfseCanhoto Canhoto = TnfseCanhoto::tcNenhum;
    TDadosTransportadora Transportadora;
    TDespesaCollection Despesa;
    TnfseSimNao infAdicAT = TnfseSimNao::snSim;
    std::string TipoRecolhimento;
    TemailCollection email;
    TTipoTributacaoRPS TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMun;
    std::string Assinatura;
    TnfseSimNao Transacao = TnfseSimNao::snSim;
    TRegRec RegRec = TRegRec::regNenhum;
    TFrmRec FrmRec = TFrmRec::frmNenhum;
    TDateTime DataFatoGerador;
    double PercentualCargaTributaria = 0;
    Currency ValorCargaTributaria;
    double PercentualCargaTributariaMunicipal = 0;
    Currency ValorCargaTributariaMunicipal;
    double PercentualCargaTributariaEstadual = 0;
    Currency ValorCargaTributariaEstadual;
    int TipoNota = 0;
    std::string SiglaUF;
    int EspecieDocumento = 0, SerieTalonario = 0, FormaPagamento = 0, NumeroParcelas = 0, id_sis_legado = 0;
    TSituacaoTrib SituacaoTrib = TSituacaoTrib::tsTributadaNoPrestador;
    TGenericosCollection Genericos;
    std::string verAplic;
    TtpEmit tpEmit = TtpEmit::tePrestador;
    TOptanteSN OptanteSN = TOptanteSN::osnNaoOptante;
    TRegimeApuracaoSN RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
    TSubstituicao subst;
    TcMotivoEmisTI cMotivoEmisTI = TcMotivoEmisTI::meNenhum;
    std::string cLocEmi;
    TIBSCBSDPS IBSCBS;
    TinfNFSe infNFSe;
    std::string EqptoRecibo;
    TDateTime Vencimento;
    TtpXML tpXML = TtpXML::txmlRPS;
    TDadosPrestador Emitente;
    int QtdReg30 = 0;
    Currency ValReg30;
    int QtdReg40 = 0, QtdReg50 = 0;
};

}  // namespace nfse
