#pragma once
// The lenient conversions of the shared enumerations: codes compare ignoring letter case, the last
// matching row wins, a code outside the table gives the table's first value with `ok` false and a
// value outside it the empty text. Also the state codes, the event descriptions, the distribution
// schema names and the registry of each document kind's event-code reader.

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <string>
#include <string_view>

std::string TpImpToStr(TREVuTipoImpressao v);
TREVuTipoImpressao StrToTpImp(bool& ok, std::string_view s);
std::string TpEmisDFeToStr(TREVuTipoEmissao v);
TREVuTipoEmissao StrToTpEmisDFe(bool& ok, std::string_view s);
std::string TpAmbToStr(TREVuTipoAmbiente v);
TREVuTipoAmbiente StrToTpAmb(bool& ok, std::string_view s);
std::string ProcEmiDFeToStr(TREVuProcessoEmissao v);
TREVuProcessoEmissao StrToProcEmiDFe(bool& ok, std::string_view s);
std::string OrigToStr(TOrigemMercadoria v);
TOrigemMercadoria StrToOrig(bool& ok, std::string_view s);
std::string CSOSNIcmsToStr(TCSOSNIcms v);
TCSOSNIcms StrToCSOSNIcms(bool& ok, std::string_view s);
// 26 of the CSTs: cst01, cst12, cst13, cst14, cst21, cst72, cst73 and cst74 are not in this table
// (they write "" and their codes read as cstVazio with `ok` false). "60REP" reads as cstRep60.
std::string CSTICMSToStr(TCSTIcms v);
TCSTIcms StrToCSTICMS(bool& ok, std::string_view s);
std::string CSTPISDFeToStr(TCSTPis v);
TCSTPis StrToCSTPISDFe(bool& ok, std::string_view s);
std::string CSTCOFINSToStr(TCSTCofins v);
TCSTCofins StrToCSTCOFINS(bool& ok, std::string_view s);
std::string TpRodadoToStr(TTipoRodado v);
TTipoRodado StrToTpRodado(bool& ok, std::string_view s);
std::string TpCarroceriaToStr(TTipoCarroceria v);
TTipoCarroceria StrToTpCarroceria(bool& ok, std::string_view s);
// The table starts with RTISSNenhum "0", so an unknown code gives RTISSNenhum.
std::string RegTribISSQNToStr(TRegTribISSQN v);
TRegTribISSQN StrToRegTribISSQN(bool& ok, std::string_view s);
std::string UnidTranspToStr(TUnidTransp v);
TUnidTransp StrToUnidTransp(bool& ok, std::string_view s);
std::string UnidCargaToStr(TUnidCarga v);
TUnidCarga StrToUnidCarga(bool& ok, std::string_view s);
std::string IndIEDestToStr(TindIEDest v);
TindIEDest StrToIndIEDest(bool& ok, std::string_view s);
std::string IndIncentivoToStr(TindIncentivo v);
TindIncentivo StrToIndIncentivo(bool& ok, std::string_view s);
std::string TpPropToStr(TtpProp v);
TtpProp StrToTpProp(bool& ok, std::string_view s);
std::string UnidMedToStr(TUnidMed v);
TUnidMed StrToUnidMed(bool& ok, std::string_view s);
// The cSitNFe of the distribution summaries ("1" .. "4").
TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s);
std::string TpModalToStr(TModal v);
TModal StrToTpModal(bool& ok, std::string_view s);
std::string TpNavegacaoToStr(TTipoNavegacao v);
TTipoNavegacao StrToTpNavegacao(bool& ok, std::string_view s);
std::string TpIntegraToStr(TtpIntegra v);
TtpIntegra StrToTpIntegra(bool& ok, std::string_view s);
std::string IndicadorToStr(TIndicador v);
TIndicador StrToIndicador(bool& ok, std::string_view s);
std::string IndicadorExToStr(TIndicadorEx v);
TIndicadorEx StrToIndicadorEx(bool& ok, std::string_view s);
std::string TpNFToStr(TTipoNFe v);
TTipoNFe StrToTpNF(bool& ok, std::string_view s);

// The IBGE code of a state abbreviation (exact, upper case: "SP" 35), or -1.
int UFtoCUF(std::string_view uf);
// The abbreviation of an IBGE state code (53 "DF"), or "" for a code outside the table.
std::string CUFtoUF(int cuf);

// The event code of tpEvento (the same as TREVuTipoEventoToStr).
std::string TpEventoDFeToStr(TREVuTipoEvento v);
// The event's description, used as the folder name of its files ("CCe",
// "CancelamentoPorSubstituicao"); "" for the eleven events that have none.
std::string TpEventoToDescStr(TREVuTipoEvento v);

// The schema of a distributed document from its schema file name ("procNFe_v4.00.xsd" gives
// schprocNFe): the text before the first "_", with "sch" put in front unless it starts with it, as a
// value name ignoring case. Throws Exception "\"<name>\" não é um valor TSchemaDFe válido." (the name
// with its "sch") otherwise.
TSchemaDFe StrToSchemaDFe(std::string_view s);

// Registers `reader` as the event-code reader of document `nomeDFe` (names compare upper-cased).
// The first registration of a name stays; later ones are ignored. Call at start-up, before any
// document is read (the registry takes no lock).
void RegisterStrToTpEventoDFe(TStrToTpEvento reader, std::string_view nomeDFe);
// The event of code `s` by the reader registered under `nomeDFe`, which sets `ok`. With no reader
// registered under that name, teNaoMapeado and `ok` false.
TREVuTipoEvento StrToTpEventoDFe(bool& ok, std::string_view s, std::string_view nomeDFe);
// Empties the registry (for tests that register their own readers).
void ClearStrToTpEventoDFe();
