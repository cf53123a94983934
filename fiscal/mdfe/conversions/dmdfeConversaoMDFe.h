#pragma once
// The enumerations of the MDF-e (the electronic cargo manifest, model 58) and their conversions to and
// from the codes its XML, its INI interchange and the DAMDFE carry; the web-service layouts with their
// services and schemas, the layout versions and the MDF-e event codes. No state: every routine is a
// free function over constant tables, and none throws.
//
// From text, every conversion compares ignoring letter case and without trimming, lets the last
// matching code win, and gives the table's first value with `ok` false for a text outside it. To text,
// a value without a code gives "".
//
// The enumerations the MDF-e shares with the other documents (environment, emission type and process,
// wheel and body type, transport and cargo units, owner type, unit of measure, navigation type, the
// yes/no indicators, the event type) are those of fiscal/common/dfe/REVuDFeConversao.h, converted by
// fiscal/common/dfe/dfeConversao.h.

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <string>
#include <string_view>

namespace mdfe {

// What the MDF-e component is doing with the authority (no code).
enum class TStatusREVuMDFe {
    stMDFeIdle, stMDFeStatusServico, stMDFeRecepcao, stMDFeRetRecepcao, stMDFeConsulta, stMDFeRecibo,
    stMDFeEmail, stMDFeEvento, stMDFeDistDFeInt, stMDFeEnvioWebService
};
enum class TVersaoMDFe { ve100, ve300 };
// The authority's services, and the two addresses of the public portal (which have no service name).
enum class TLayOutMDFe {
    LayMDFeRecepcao, LayMDFeRetRecepcao, LayMDFeConsulta, LayMDFeStatusServico, LayMDFeEvento,
    LayMDFeConsNaoEnc, LayMDFeDistDFeInt, LayMDFeRecepcaoSinc, LayMDFeURLQRCode, LayURLConsultaMDFe
};
enum class TSchemaMDFe {
    schErro, schMDFe, schEventoMDFe, schconsReciMDFe, schconsSitMDFe, schconsStatServMDFe, schmdfeModalAereo,
    schmdfeModalAquaviario, schmdfeModalFerroviario, schmdfeModalRodoviario, schevCancMDFe, schevEncMDFe,
    schevIncCondutorMDFe, schdistDFeInt, schconsMDFeNaoEnc, schevInclusaoDFeMDFe, schevPagtoOperMDFe,
    schevConfirmaServMDFe, schevAlteracaoPagtoServMDFe
};
enum class TTpEmitenteMDFe { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
enum class TModalMDFe { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum class TTransportadorMDFe { ttNenhum, ttETC, ttTAC, ttCTC };
enum class TRspSegMDFe { rsEmitente, rsTomadorServico };
enum class TIndPag { ipVista, ipPrazo };
enum class TComp { tcValePedagio, tcImpostos, tcDespesas, tcFrete, tcOutros };
// tvpNenhum is "" (a code that reads back).
enum class TtpValePed { tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca };
// taNenhum is "" (a code that reads back).
enum class TtpAntecip { taNenhum, taNaoPermiteAntecipar, taPermiteAntecipar, taPermiteAnteciparComConfirmacao };
enum class TCarga {
    tcGranelSolido, tcGranelLiquido, tcFrigorificada, tcConteinerizada, tcCargaGeral, tcNeogranel,
    tcPerigosaGranelSolido, tcPerigosaGranelLiquido, tcPerigosaCargaFrigorificada, tcPerigosaConteinerizada,
    tcPerigosaCargaGeral, tcGranelPressurizada
};
// The vehicle-combination category of a toll voucher; the codes skip numbers ("02", "04", "06", "07",
// "08", "10" .. "14") and tcNenhum is "".
enum class TcategCombVeic {
    tcNenhum, tcVeicCom2Eixos, tcVeicCom3Eixos, tcVeicCom4Eixos, tcVeicCom5Eixos, tcVeicCom6Eixos,
    tcVeicCom7Eixos, tcVeicCom8Eixos, tcVeicCom9Eixos, tcVeicCom10Eixos, tcVeicComAcima10Eixos
};

// --- Document codes -------------------------------------------------------------------------------
std::string TpEmitenteMDFeToStr(TTpEmitenteMDFe v);
TTpEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, std::string_view s);
std::string ModalMDFeToStr(TModalMDFe v);
TModalMDFe StrToModalMDFe(bool& ok, std::string_view s);
std::string TransportadorMDFeToStr(TTransportadorMDFe v);
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, std::string_view s);
std::string RspSegMDFeToStr(TRspSegMDFe v);
TRspSegMDFe StrToRspSegMDFe(bool& ok, std::string_view s);
// The printed name of who answers for the insurance: "EMITENTE", "TOMADOR SERVICO".
std::string RspSegMDFeToDesc(TRspSegMDFe v);
std::string TCargaToStr(TCarga v);
TCarga StrToTCarga(bool& ok, std::string_view s);
std::string TIndPagToStr(TIndPag v);
TIndPag StrToTIndPag(bool& ok, std::string_view s);
std::string TCompToStr(TComp v);
TComp StrToTComp(bool& ok, std::string_view s);
std::string TtpValePedToStr(TtpValePed v);
TtpValePed StrToTtpValePed(bool& ok, std::string_view s);
std::string TcategCombVeicToStr(TcategCombVeic v);
TcategCombVeic StrToTcategCombVeic(bool& ok, std::string_view s);
std::string TtpAntecipToStr(TtpAntecip v);
TtpAntecip StrToTtpAntecip(bool& ok, std::string_view s);
// The high-performance indicator of a payment (indAltoDesemp) has a table of its own: tiSim "1" and
// tiNao "" (the shared IndicadorToStr writes tiNao "0"). "0" does not read.
std::string IndAltoDesempToStr(TIndicador v);
TIndicador StrToIndAltoDesemp(bool& ok, std::string_view s);

// --- Versions -------------------------------------------------------------------------------------
// "1.00", "3.00".
std::string VersaoMDFeToStr(TVersaoMDFe v);
// 1 or 3; 0 for an ordinal outside the type.
double VersaoMDFeToDbl(TVersaoMDFe v);
// Exactly 1 gives ve100 and exactly 3 ve300, with `ok` true; any other number (3.1, 2.99) ve100 with
// `ok` false.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d);
// The versaoModal of the modal group: the document's version ("1.00", "3.00") whatever the modal; ""
// for a version or a modal outside its type.
std::string VersaoModalMDFe(TVersaoMDFe v, TModalMDFe modal);

// --- Web-service layouts and schemas --------------------------------------------------------------
// The service name under which the service parameters keep the service's address ("MDFeRecepcao",
// "RecepcaoEvento" ...); "" for the two portal addresses.
std::string LayOutMDFeToServico(TLayOutMDFe v);
// The layout of a service name (LayMDFeRecepcao with `ok` false for any other text, "" included).
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, std::string_view s);
// The schema a layout's message is checked against; schErro for the two portal addresses and for an
// ordinal outside the type.
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v);
// The value's name less its "sch" ("MDFe", "consReciMDFe", "Erro"), the base of the schema file's
// name; "" for an ordinal outside the type.
std::string SchemaMDFeToStr(TSchemaMDFe v);

// --- Events ---------------------------------------------------------------------------------------
// The event type of an MDF-e event code, over the codes of the shared event table: "-99999"
// teNaoMapeado, "110111" teCancelamento, "110112" teEncerramento, "110114" teInclusaoCondutor, "110115"
// teInclusaoDFe, "110116" tePagamentoOperacao, "310112" teEncerramentoFisco, "510620"
// teRegistroPassagemBRId, "110117" teConfirmaServMDFe, "110118" teAlteracaoPagtoServMDFe; any other
// code (an event of another document) gives teNaoMapeado with `ok` false. Registered at start-up as
// the event-code reader of document "MDFe" (StrToTpEventoDFe).
TREVuTipoEvento StrToTpEventoMDFe(bool& ok, std::string_view s);
// Registers StrToTpEventoMDFe under "MDFe"; done once when the program starts, callable again (a
// second registration is ignored) after a test has emptied the registry.
void RegistrarStrToTpEventoMDFe();

}  // namespace mdfe
