#pragma once
// The register records of block F of the EFD Contribuições file (operations other than documents
// of goods and services) and their lists.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

namespace contribuicoes {

// A process a record refers to (F111, F129, F139, F211).
class TRegistroF111 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistroF111List = TRegistroList<TRegistroF111>;
class TRegistroF129 : public TRegistroF111 {};
using TRegistroF129List = TRegistroList<TRegistroF129>;
class TRegistroF139 : public TRegistroF111 {};
using TRegistroF139List = TRegistroList<TRegistroF139>;
class TRegistroF211 : public TRegistroF111 {};
using TRegistroF211List = TRegistroList<TRegistroF211>;

// A process a consolidation refers to (F509, F519, F559, F569): its number in twenty digits.
class TRegistroF559 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistroF559List = TRegistroList<TRegistroF559>;
class TRegistroF509 : public TRegistroF559 {};
using TRegistroF509List = TRegistroList<TRegistroF509>;
class TRegistroF519 : public TRegistroF559 {};
using TRegistroF519List = TRegistroList<TRegistroF519>;
class TRegistroF569 : public TRegistroF559 {};
using TRegistroF569List = TRegistroList<TRegistroF569>;

// F100: another operation generating revenue or credit.
class TRegistroF100 {
public:
    TREVuIndTpOperacaoReceita IND_OPER{};
    std::string COD_PART, COD_ITEM;
    TDateTime DT_OPER;
    Currency VL_OPER;
    TREVuCstPis CST_PIS{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    TREVuNatBcCred NAT_BC_CRED{};
    TREVuIndOrigCred IND_ORIG_CRED{};
    std::string COD_CTA, COD_CCUS, DESC_DOC_OPER;

    TRegistroF111List RegistroF111;
};
using TRegistroF100List = TRegistroList<TRegistroF100>;

// F120: credit on the depreciation or amortisation of fixed assets.
class TRegistroF120 {
public:
    TREVuNatBcCred NAT_BC_CRED{};
    TREVuIdentBemImob IDENT_BEM_IMOB{};
    TREVuIndOrigCred IND_ORIG_CRED{};
    TREVuIndUtilBemImob IND_UTIL_BEM_IMOB{};
    Currency VL_OPER_DEP, PARC_OPER_NAO_BC_CRED;
    TREVuCstPis CST_PIS{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA, COD_CCUS, DESC_BEM_IMOB;

    TRegistroF129List RegistroF129;
};
using TRegistroF120List = TRegistroList<TRegistroF120>;

// F130: credit on the acquisition value of fixed assets.
class TRegistroF130 {
public:
    TREVuNatBcCred NAT_BC_CRED{};
    TREVuIdentBemImob IDENT_BEM_IMOB{};
    TREVuIndOrigCred IND_ORIG_CRED{};
    TREVuIndUtilBemImob IND_UTIL_BEM_IMOB{};
    std::string MES_OPER_AQUIS;
    Currency VL_OPER_AQUIS, PARC_OPER_NAO_BC_CRED, VL_BC_CRED;
    TREVuIndNrParc IND_NR_PARC{};
    TREVuCstPis CST_PIS{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA, COD_CCUS, DESC_BEM_IMOB;

    TRegistroF139List RegistroF139;
};
using TRegistroF130List = TRegistroList<TRegistroF130>;

// F150: credit on the opening stock.
class TRegistroF150 {
public:
    TREVuNatBcCred NAT_BC_CRED{};
    Currency VL_TOT_EST, EST_IMP, VL_BC_EST, VL_BC_MEN_EST;
    TREVuCstPis CST_PIS{};
    Currency ALIQ_PIS, VL_CRED_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency ALIQ_COFINS, VL_CRED_COFINS;
    std::string DESC_EST, COD_CTA;
};
using TRegistroF150List = TRegistroList<TRegistroF150>;

// F205: the cost incurred on a real-estate unit; one per F200, written outside the cumulative
// regime alone.
class TRegistroF205 {
public:
    Currency VL_CUS_INC_ACUM_ANT, VL_CUS_INC_PER_ESC, VL_CUS_INC_ACUM, VL_EXC_BC_CUS_INC_ACUM, VL_BC_CUS_INC;
    TREVuCstPis CST_PIS{};
    Currency ALIQ_PIS, VL_CRED_PIS_ACUM, VL_CRED_PIS_DESC_ANT, VL_CRED_PIS_DESC, VL_CRED_PIS_DESC_FUT;
    TREVuCstCofins CST_COFINS{};
    Currency ALIQ_COFINS, VL_CRED_COFINS_ACUM, VL_CRED_COFINS_DESC_ANT, VL_CRED_COFINS_DESC, VL_CRED_COFINS_DESC_FUT;
};

// F210: the budgeted cost of a real-estate unit.
class TRegistroF210 {
public:
    Currency VL_CUS_ORC, VL_EXC, VL_CUS_ORC_AJU, VL_BC_CRED;
    TREVuCstPis CST_PIS{};
    Currency ALIQ_PIS, VL_CRED_PIS_UTIL;
    TREVuCstCofins CST_COFINS{};
    Currency ALIQ_COFINS, VL_CRED_COFINS_UTIL;
};
using TRegistroF210List = TRegistroList<TRegistroF210>;

// F200: a real-estate unit sold.
class TRegistroF200 {
public:
    std::string IND_OPER, UNID_IMOB, IDENT_EMP, DESC_UNID_IMOB, NUM_CONT, CPF_CNPJ_ADQU;
    TDateTime DT_OPER;
    Currency VL_TOT_VEND, VL_REC_ACUM, VL_TOT_REC;
    TREVuCstPis CST_PIS{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, PERC_REC_RECEB;
    std::string IND_NAT_EMP, INF_COMP;

    TRegistroF205 RegistroF205;
    TRegistroF210List RegistroF210;
    TRegistroF211List RegistroF211;
};
using TRegistroF200List = TRegistroList<TRegistroF200>;

// F500 (received in cash) and F550 (by accrual): revenue consolidated per rate.
class TRegistroF500 {
public:
    Currency VL_REC_CAIXA;
    TREVuCstPis CST_PIS{};
    Currency VL_DESC_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_DESC_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_MOD;
    int CFOP = 0;
    std::string COD_CTA, INFO_COMPL;

    TRegistroF509List RegistroF509;
};
using TRegistroF500List = TRegistroList<TRegistroF500>;

class TRegistroF550 {
public:
    Currency VL_REC_COMP;
    TREVuCstPis CST_PIS{};
    Currency VL_DESC_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_DESC_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_MOD;
    int CFOP = 0;
    std::string COD_CTA, INFO_COMPL;

    TRegistroF559List RegistroF559;
};
using TRegistroF550List = TRegistroList<TRegistroF550>;

// F510 (received in cash) and F560 (by accrual): revenue consolidated per unit of measure.
class TRegistroF510 {
public:
    Currency VL_REC_CAIXA;
    TREVuCstPis CST_PIS{};
    Currency VL_DESC_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_DESC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_MOD;
    int CFOP = 0;
    std::string COD_CTA, INFO_COMPL;

    TRegistroF519List RegistroF519;
};
using TRegistroF510List = TRegistroList<TRegistroF510>;

class TRegistroF560 {
public:
    Currency VL_REC_COMP;
    TREVuCstPis CST_PIS{};
    Currency VL_DESC_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_DESC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_MOD;
    int CFOP = 0;
    std::string COD_CTA, INFO_COMPL;

    TRegistroF569List RegistroF569;
};
using TRegistroF560List = TRegistroList<TRegistroF560>;

// F525: the composition of the revenue received.
class TRegistroF525 {
public:
    Currency VL_REC;
    TREVuInd_Rec IND_REC{};
    std::string CNPJ_CPF, NUM_DOC, COD_ITEM;
    Currency VL_REC_DET;
    TREVuCstPis CST_PIS{};
    TREVuCstCofins CST_COFINS{};
    std::string INFO_COMPL, COD_CTA;
};
using TRegistroF525List = TRegistroList<TRegistroF525>;

// F600: contributions withheld at source.
class TRegistroF600 {
public:
    TREVuIndNatRetFonte IND_NAT_RET{};
    TDateTime DT_RET;
    Currency VL_BC_RET, VL_RET;
    std::string COD_REC;
    uint8_t IND_NAT_REC = 0;  // 0, 1, or 9 for none (written empty)
    std::string CNPJ;
    Currency VL_RET_PIS, VL_RET_COFINS;
    std::string IND_DEC;
};
using TRegistroF600List = TRegistroList<TRegistroF600>;

// F700: a deduction from the contributions.
class TRegistroF700 {
public:
    TREVuIndOrigemDiversas IND_ORI_DED{};
    TREVuIndNatDeducao IND_NAT_DED{};
    Currency VL_DED_PIS, VL_DED_COFINS, VL_BC_OPER;
    std::string CNPJ, INF_COMP;
};
using TRegistroF700List = TRegistroList<TRegistroF700>;

// F800: a credit from a specific event (succession, spin-off and the like).
class TRegistroF800 {
public:
    std::string IND_NAT_EVEN;
    TDateTime DT_EVEN;
    std::string CNPJ_SUCED, PA_CONT_CRED;
    TREVuCodCred COD_CRED{};
    Currency VL_CRED_PIS, VL_CRED_COFINS, PER_CRED_CIS;
};
using TRegistroF800List = TRegistroList<TRegistroF800>;

// F010: an establishment, by its CNPJ.
class TRegistroF010 {
public:
    std::string CNPJ;

    TRegistroF100List RegistroF100;
    TRegistroF120List RegistroF120;
    TRegistroF130List RegistroF130;
    TRegistroF150List RegistroF150;
    TRegistroF200List RegistroF200;
    TRegistroF500List RegistroF500;
    TRegistroF510List RegistroF510;
    TRegistroF525List RegistroF525;
    TRegistroF550List RegistroF550;
    TRegistroF560List RegistroF560;
    TRegistroF600List RegistroF600;
    TRegistroF700List RegistroF700;
    TRegistroF800List RegistroF800;
};
using TRegistroF010List = TRegistroList<TRegistroF010>;

// F001: the opening of block F. A new one is with data.
class TRegistroF001 : public TOpenBlocos {
public:
    TRegistroF010List RegistroF010;
};

// F990: the closing of block F.
class TRegistroF990 {
public:
    int QTD_LIN_F = 0;  // the lines of the block, F001 to F990
};

}  // namespace contribuicoes
