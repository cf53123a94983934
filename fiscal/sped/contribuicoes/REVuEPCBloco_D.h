#pragma once
// The register records of block D of the EFD Contribuições file (transport and communication
// services) and their lists. A Variant amount is optional: written empty while it holds no value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace contribuicoes {

// D101 and D501 (PIS), D105 and D505 (COFINS): the contribution on a document.
class TRegistroD101 {
public:
    TREVuNaturezaFrtContratado IND_NAT_FRT{};
    Currency VL_ITEM;
    TREVuCstPis CST_PIS{};
    TREVuNatBcCred NAT_BC_CRED{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA;
};
using TRegistroD101List = TRegistroList<TRegistroD101>;

class TRegistroD105 {
public:
    TREVuNaturezaFrtContratado IND_NAT_FRT{};
    Currency VL_ITEM;
    TREVuCstCofins CST_COFINS{};
    TREVuNatBcCred NAT_BC_CRED{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroD105List = TRegistroList<TRegistroD105>;

// A process a record refers to (D111, D209, D309, D359, D509, D609).
class TRegistroD111 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistroD111List = TRegistroList<TRegistroD111>;
class TRegistroD209 : public TRegistroD111 {};
using TRegistroD209List = TRegistroList<TRegistroD209>;
class TRegistroD309 : public TRegistroD111 {};
using TRegistroD309List = TRegistroList<TRegistroD309>;
class TRegistroD359 : public TRegistroD111 {};
using TRegistroD359List = TRegistroList<TRegistroD359>;
class TRegistroD509 : public TRegistroD111 {};
using TRegistroD509List = TRegistroList<TRegistroD509>;
class TRegistroD609 : public TRegistroD111 {};
using TRegistroD609List = TRegistroList<TRegistroD609>;

// D100: a transport service document.
class TRegistroD100 {
public:
    std::string IND_OPER;
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB, NUM_DOC, CHV_CTE;
    TDateTime DT_DOC, DT_A_P;
    std::string TP_CT_e, CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    TREVuIndFrt IND_FRT{};
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    std::string COD_INF, COD_CTA;

    TRegistroD101List RegistroD101;
    TRegistroD105List RegistroD105;
    TRegistroD111List RegistroD111;
};
using TRegistroD100List = TRegistroList<TRegistroD100>;

// D201 (PIS) and D205 (COFINS) of a consolidation D200.
class TRegistroD201 {
public:
    TREVuCstPis CST_PIS{};
    Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA;
};
using TRegistroD201List = TRegistroList<TRegistroD201>;

class TRegistroD205 {
public:
    TREVuCstCofins CST_COFINS{};
    Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroD205List = TRegistroList<TRegistroD205>;

// D200: a number range of transport documents consolidated.
class TRegistroD200 {
public:
    std::string COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB;
    int NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
    TDateTime DT_REF;
    Currency VL_DOC, VL_DESC;

    TRegistroD201List RegistroD201;
    TRegistroD205List RegistroD205;
    TRegistroD209List RegistroD209;
};
using TRegistroD200List = TRegistroList<TRegistroD200>;

// D300: a number range of documents of models 13 to 18, PIS and COFINS in the same line.
class TRegistroD300 {
public:
    std::string COD_MOD, SER;
    int SUB = 0, NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
    TDateTime DT_REF;
    Currency VL_DOC, VL_DESC;
    TREVuCstPis CST_PIS{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;

    TRegistroD309List RegistroD309;
};
using TRegistroD300List = TRegistroList<TRegistroD300>;

// D350: a fiscal printer's summary of one day.
class TRegistroD350 {
public:
    std::string COD_MOD, ECF_MOD, ECF_FAB;
    TDateTime DT_DOC;
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_CTA;

    TRegistroD359List RegistroD359;
};
using TRegistroD350List = TRegistroList<TRegistroD350>;

// D501 (PIS) and D505 (COFINS) of a communication document.
class TRegistroD501 {
public:
    TREVuCstPis CST_PIS{};
    Currency VL_ITEM;
    TREVuNatBcCred NAT_BC_CRED{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA;
};
using TRegistroD501List = TRegistroList<TRegistroD501>;

class TRegistroD505 {
public:
    TREVuCstCofins CST_COFINS{};
    Currency VL_ITEM;
    TREVuNatBcCred NAT_BC_CRED{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroD505List = TRegistroList<TRegistroD505>;

// D500: a communication service document.
class TRegistroD500 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER;
    int SUB = 0, NUM_DOC = 0;
    TDateTime DT_DOC, DT_A_P;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    std::string COD_INF;
    Currency VL_PIS, VL_COFINS;
    std::string CHV_DOC_E;  // written only for periods from April 2025

    TRegistroD501List RegistroD501;
    TRegistroD505List RegistroD505;
    TRegistroD509List RegistroD509;
};
using TRegistroD500List = TRegistroList<TRegistroD500>;

// D601 (PIS) and D605 (COFINS) of a consolidation D600, per class of item.
class TRegistroD601 {
public:
    int COD_CLASS = 0;
    Variant VL_ITEM, VL_DESC;
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA;
};
using TRegistroD601List = TRegistroList<TRegistroD601>;

class TRegistroD605 {
public:
    int COD_CLASS = 0;
    Variant VL_ITEM, VL_DESC;
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroD605List = TRegistroList<TRegistroD605>;

// D600: communication documents consolidated per municipality, series and kind of revenue.
class TRegistroD600 {
public:
    std::string COD_MOD;
    int COD_MUN = 0;
    std::string SER;
    int SUB = 0;
    TREVuIndRec IND_REC{};
    int QTD_CONS = 0;
    TDateTime DT_DOC_INI, DT_DOC_FIN;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;

    TRegistroD601List RegistroD601;
    TRegistroD605List RegistroD605;
    TRegistroD609List RegistroD609;
};
using TRegistroD600List = TRegistroList<TRegistroD600>;

// D010: an establishment, by its CNPJ.
class TRegistroD010 {
public:
    std::string CNPJ;

    TRegistroD100List RegistroD100;
    TRegistroD200List RegistroD200;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
};
using TRegistroD010List = TRegistroList<TRegistroD010>;

// D001: the opening of block D. A new one is with data.
class TRegistroD001 : public TOpenBlocos {
public:
    TRegistroD010List RegistroD010;
};

// D990: the closing of block D.
class TRegistroD990 {
public:
    int QTD_LIN_D = 0;  // the lines of the block, D001 to D990
};

}  // namespace contribuicoes
