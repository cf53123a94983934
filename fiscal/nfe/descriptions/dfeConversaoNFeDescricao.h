#pragma once
// What the NF-e component, its web services and the prints need around the NF-e codes: service,
// request-schema and layout-version names, the document-type word of a model, the NF-e reader of
// event codes (registered under "NFe" at start-up) and the printed descriptions of payment means,
// card brands, processes, freight modes and the vehicle and weapon fields. None of these throws.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"

#include <string>
#include <string_view>

enum class TLayOut {
    LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta,
    LayNfeStatusServico, LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN, LayNFeConsNFeDest,
    LayNFeDownloadNFe, LayNfeAutorizacao, LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt,
    LayNFCeEPEC, LayNFeURLQRCode, LayURLConsultaNFe, LayURLConsultaNFCe
};
#define NFE_SCHEMAS(X)                                                                                          \
    X(schErro) X(schNfe) X(schcancNFe) X(schInutNFe) X(schEnvCCe) X(schEnvEventoCancNFe) X(schEnvConfRecebto) \
    X(schEnvEPEC) X(schconsReciNFe) X(schconsSitNFe) X(schconsStatServ) X(schconsCad) X(schenvEvento)          \
    X(schconsNFeDest) X(schdownloadNFe) X(schretEnviNFe) X(schadmCscNFCe) X(schdistDFeInt) X(scheventoEPEC)    \
    X(schCancSubst) X(schPedProrrog1) X(schPedProrrog2) X(schCanPedProrrog1) X(schCanPedProrrog2)             \
    X(schManifDestConfirmacao) X(schManifDestCiencia) X(schManifDestDesconhecimento)                           \
    X(schManifDestOperNaoRealizada) X(schCompEntrega) X(schCancCompEntrega) X(schAtorInteressadoNFe)           \
    X(schInsucessoEntregaNFe) X(schCancInsucessoEntregaNFe) X(schConcFinanceira) X(schCancConcFinanceira)      \
    X(schCancGenerico) X(schPagIntegLibCredPresAdq) X(schImporALCZFM)                                          \
    X(schPerecPerdaRouboFurtoTranspContratFornec) X(schFornecNaoRealizPagAntec) X(schSolicApropCredPres)       \
    X(schDestItemConsPessoal) X(schPerecPerdaRouboFurtoTranspContratAqu) X(schAceiteDebitoApuracaoNotaCredito) \
    X(schImobilizacaoItem) X(schSolicApropCredCombustivel) X(schSolicApropCredBensServicos)                    \
    X(schManifPedTransfCredIBSSucessao) X(schManifPedTransfCredCBSSucessao) X(schAtualizacaoDataPrevisaoEntrega)
#define NFE_SCHEMA_VALOR(n) n,
enum class TSchemaNFe { NFE_SCHEMAS(NFE_SCHEMA_VALOR) };
#undef NFE_SCHEMA_VALOR
enum class TdfeVersaoDF { ve200, ve300, ve310, ve400 };
enum class TdfeVersaoQrCode { veqr000, veqr100, veqr200, veqr300 };

// The web-service name of a layout ("NfeStatusServico"); "" for the three URL layouts.
std::string LayOutToServico(TLayOut v);
// The layout of a service name (any case, last match: "RecepcaoEvento" gives LayNFeEventoAN);
// LayNfeRecepcao with `ok` false when unknown.
TLayOut ServicoToLayOut(bool& ok, std::string_view s);
// The request schema of a layout (schErro for the URL layouts).
TSchemaNFe LayOutToSchema(TLayOut v);
// The schema's name without its "sch" ("consStatServ").
std::string SchemaNFeToStr(TSchemaNFe v);
// "e" + the six-digit event code of an event schema ("e110110"); "" for other schemas.
std::string SchemaEventoToStr(TSchemaNFe v);
// "NFCe" for moNFCe, "NFe" otherwise.
std::string ModeloDFToPrefixo(TdfeModeloDF v);
// "2.00" .. "4.00".
std::string VersaoDFToStr(TdfeVersaoDF v);
double VersaoDFToDbl(TdfeVersaoDF v);
// The layout of a version number (below 3 ve200, below 3.1 ve300, below 4 ve310, else ve400); a
// value that is not a number gives ve310 with `ok` false.
TdfeVersaoDF DblToVersaoDF(bool& ok, double d);
std::string VersaoQrCodeToStr(TdfeVersaoQrCode v);
double VersaoQrCodeToDbl(TdfeVersaoQrCode v);
// The event of an NF-e tpEvento code (any case, last match; "110112" is teCancSubst); teNaoMapeado
// with `ok` false when unknown. Registered under "NFe" when the program starts.
TREVuTipoEvento StrToTpEventoNFe(bool& ok, std::string_view s);
// Registers StrToTpEventoNFe under "NFe" (the registry keeps the first registration of a name).
// Runs once at start-up; call it again after a test has emptied the registry.
void RegistrarStrToTpEventoNFe();

// Printed descriptions; "" for a value with no text unless a fallback is stated.
// fpOutro with a non-empty xPag gives xPag.
std::string FormaPagamentoToDescricao(TdfeFormaPagamento v, std::string_view xPag);
// kDfeNaoInformado gives "".
std::string BandeiraCartaoToDescricao(TdfeBandeiraCartao v);
std::string IndicadorProcessoToDescricao(TdfeIndicadorProcesso v);
// The freight-mode texts changed with layout 4.00 ("0 - REMETENTE" there, "0 - EMITENTE" before).
std::string ModalidadeFreteToDescricao(TdfeModalidadeFrete v, TdfeVersaoDF versao);
std::string TipoOperacaoToDescricao(TdfeTipoOperacao v);
// The fuel code read as an integer (0 when not a number); unknown: the text + "NÃO DEFINIDO".
std::string TipoCombustivelToDescricao(std::string_view tpComb);
// Unknown: the number + "NÃO DEFINIDO".
std::string TipoVeiculoToDescricao(int tpVeic);
// Unknown: the number + "NÃO DEFINIDA".
std::string EspecieVeiculoToDescricao(int espVeic);
// "R" and "N" exactly; anything else "NÃO DEFINIDA".
std::string VINToDescricao(std::string_view vin);
std::string CondicaoVeiculoToDescricao(TdfeCondicaoVeiculo v);
// Unknown: the text + "NÃO DEFINIDA".
std::string CorDENATRANToDescricao(std::string_view cor);
// Unknown: the number + "NÃO DEFINIDO".
std::string TipoRestricaoToDescricao(int tpRest);
std::string TipoArmaToDescricao(TdfeTipoArma v);
