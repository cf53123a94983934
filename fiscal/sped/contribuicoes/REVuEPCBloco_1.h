#pragma once
// The register records of block 1 of the EFD Contribuições file (complementary information) and
// their lists. Several codes of this block are plain numbers, written filled with zeros; a Variant
// amount is optional: written empty while it holds no value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace contribuicoes {

// 1011: an operation covered by a court process, with its contributions due and suspended.
class TRegistro1011 {
public:
    std::string REG_REF, CHAVE_DOC, COD_PART, COD_ITEM;
    TDateTime DT_OPER;
    Currency VL_OPER;
    int CST_PIS = 0;
    Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    int CST_COFINS = 0;
    Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    int CST_PIS_SUSP = 0;
    Variant VL_BC_PIS_SUSP, ALIQ_PIS_SUSP, VL_PIS_SUSP;
    int CST_COFINS_SUSP = 0;
    Variant VL_BC_COFINS_SUSP, ALIQ_COFINS_SUSP, VL_COFINS_SUSP;
    std::string COD_CTA, COD_CCUS, DESC_DOC_OPER;
};
using TRegistro1011List = TRegistroList<TRegistro1011>;

// 1010: a court process.
class TRegistro1010 {
public:
    std::string NUM_PROC, ID_SEC_JUD, ID_VARA;
    int IND_NAT_ACAO = 0;
    std::string DESC_DEC_JUD;
    TDateTime DT_SENT_JUD;

    TRegistro1011List Registro1011;
};
using TRegistro1010List = TRegistroList<TRegistro1010>;

// 1020: an administrative process.
class TRegistro1020 {
public:
    std::string NUM_PROC;
    int IND_NAT_ACAO = 0;
    TDateTime DT_DEC_ADM;
};
using TRegistro1020List = TRegistroList<TRegistro1020>;

// 1050: an adjustment of the calculation base per CST.
class TRegistro1050 {
public:
    TDateTime DT_REF;
    TREVuTabCodAjBaseCalcContrib IND_AJ_BC{};
    std::string CNPJ;
    Currency VL_AJ_TOT, VL_AJ_CST01, VL_AJ_CST02, VL_AJ_CST03, VL_AJ_CST04, VL_AJ_CST05, VL_AJ_CST06, VL_AJ_CST07,
        VL_AJ_CST08, VL_AJ_CST09, VL_AJ_CST49, VL_AJ_CST99;
    TREVuIndicadorApropAjuste IND_APROP{};
    std::string NUM_REC, INFO_COMPL;
};
using TRegistro1050List = TRegistroList<TRegistro1050>;

// 1102: the split of a PIS credit (1101) between the markets; written only for CST 53 to 56 and
// 63 to 66.
class TRegistro1102 {
public:
    Variant VL_CRED_PIS_TRIB_MI, VL_CRED_PIS_NT_MI, VL_CRED_PIS_EXP;
};

// 1101: a document behind a PIS credit.
class TRegistro1101 {
public:
    std::string COD_PART, COD_ITEM, COD_MOD, SER, SUB_SER;
    int NUM_DOC = 0;
    TDateTime DT_OPER;
    std::string CHV_NFE;
    Currency VL_OPER;
    int CFOP = 0;
    std::string NAT_BC_CRED;
    int IND_ORIG_CRED = 0, CST_PIS = 0;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA, COD_CCUS, DESC_COMPL;
    int PER_ESCRIT = 0;
    std::string CNPJ;

    TRegistro1102 Registro1102;
};
using TRegistro1101List = TRegistroList<TRegistro1101>;

// 1100 (PIS) and 1500 (COFINS): the control of a credit per period and origin.
class TRegistro1100 {
public:
    int PER_APU_CRED = 0, ORIG_CRED = 0;
    std::string CNPJ_SUC;
    int COD_CRED = 0;
    Currency VL_CRED_APU, VL_CRED_EXT_APU, VL_TOT_CRED_APU, VL_CRED_DESC_PA_ANT, VL_CRED_PER_PA_ANT,
        VL_CRED_DCOMP_PA_ANT, SD_CRED_DISP_EFD, VL_CRED_DESC_EFD, VL_CRED_PER_EFD, VL_CRED_DCOMP_EFD, VL_CRED_TRANS,
        VL_CRED_OUT, SLD_CRED_FIM;

    TRegistro1101List Registro1101;
};
using TRegistro1100List = TRegistroList<TRegistro1100>;

// 1210 (PIS) and 1610 (COFINS): an operation of a contribution of an earlier period.
class TRegistro1210 {
public:
    std::string CNPJ;
    TREVuCstPis CST_PIS{};
    std::string COD_PART;
    TDateTime DT_OPER;
    Currency VL_OPER, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA, DESC_COMPL;
};
using TRegistro1210List = TRegistroList<TRegistro1210>;

// 1220 (PIS) and 1620 (COFINS): a credit used against a contribution of an earlier period.
class TRegistro1220 {
public:
    int PER_APU_CRED = 0, ORIG_CRED = 0, COD_CRED = 0;
    Currency VL_CRED;
};
using TRegistro1220List = TRegistroList<TRegistro1220>;

// 1200: PIS of an earlier period.
class TRegistro1200 {
public:
    int PER_APUR_ANT = 0;
    std::string NAT_CONT_REC;
    Currency VL_CONT_APUR, VL_CRED_PIS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
    TDateTime DT_RECOL;

    TRegistro1210List Registro1210;
    TRegistro1220List Registro1220;
};
using TRegistro1200List = TRegistroList<TRegistro1200>;

// 1300 (PIS) and 1700 (COFINS): amounts withheld at source.
class TRegistro1300 {
public:
    int IND_NAT_RET = 0, PR_REC_RET = 0;
    Currency VL_RET_APU, VL_RET_DED, VL_RET_PER, VL_RET_DCOMP, SLD_RET;
};
using TRegistro1300List = TRegistroList<TRegistro1300>;

// 1502: the split of a COFINS credit; written only for CST 53 to 56 and 63 to 66.
class TRegistro1502 {
public:
    Variant VL_CRED_COFINS_TRIB_MI, VL_CRED_COFINS_NT_MI, VL_CRED_COFINS_EXP;
};

// 1501: a document behind a COFINS credit.
class TRegistro1501 {
public:
    std::string COD_PART, COD_ITEM, COD_MOD, SER, SUB_SER;
    int NUM_DOC = 0;
    TDateTime DT_OPER;
    std::string CHV_NFE;
    Currency VL_OPER;
    int CFOP = 0;
    std::string NAT_BC_CRED;
    int IND_ORIG_CRED = 0, CST_COFINS = 0;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA, COD_CCUS, DESC_COMPL;
    int PER_ESCRIT = 0;
    std::string CNPJ;

    TRegistro1502 Registro1502;
};
using TRegistro1501List = TRegistroList<TRegistro1501>;

class TRegistro1500 {
public:
    int PER_APU_CRED = 0, ORIG_CRED = 0;
    std::string CNPJ_SUC;
    int COD_CRED = 0;
    Currency VL_CRED_APU, VL_CRED_EXT_APU, VL_TOT_CRED_APU, VL_CRED_DESC_PA_ANT, VL_CRED_PER_PA_ANT,
        VL_CRED_DCOMP_PA_ANT, SD_CRED_DISP_EFD, VL_CRED_DESC_EFD, VL_CRED_PER_EFD, VL_CRED_DCOMP_EFD, VL_CRED_TRANS,
        VL_CRED_OUT, SLD_CRED_FIM;

    TRegistro1501List Registro1501;
};
using TRegistro1500List = TRegistroList<TRegistro1500>;

class TRegistro1610 {
public:
    std::string CNPJ;
    TREVuCstCofins CST_COFINS{};
    std::string COD_PART;
    TDateTime DT_OPER;
    Currency VL_OPER, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA, DESC_COMPL;
};
using TRegistro1610List = TRegistroList<TRegistro1610>;

class TRegistro1620 : public TRegistro1220 {};
using TRegistro1620List = TRegistroList<TRegistro1620>;

// 1600: COFINS of an earlier period.
class TRegistro1600 {
public:
    int PER_APUR_ANT = 0;
    std::string NAT_CONT_REC;
    Currency VL_CONT_APUR, VL_CRED_COFINS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
    TDateTime DT_RECOL;

    TRegistro1610List Registro1610;
    TRegistro1620List Registro1620;
};
using TRegistro1600List = TRegistroList<TRegistro1600>;

class TRegistro1700 : public TRegistro1300 {};
using TRegistro1700List = TRegistroList<TRegistro1700>;

// 1809: a process of the real-estate activity.
class TRegistro1809 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistro1809List = TRegistroList<TRegistro1809>;

// 1800: the real-estate activity under the special regime.
class TRegistro1800 {
public:
    std::string INC_IMOB;
    Currency REC_RECEB_RET, REC_FIN_RET, BC_RET, ALIQ_RET, VL_REC_UNI;
    TDateTime DT_REC_UNI;
    std::string COD_REC;

    TRegistro1809List Registro1809;
};
using TRegistro1800List = TRegistroList<TRegistro1800>;

// 1900: documents totalled per model, series and situation.
class TRegistro1900 {
public:
    std::string CNPJ, COD_MOD, SER, SUB_SER;
    TREVuCodSitF COD_SIT{};
    Currency VL_TOT_REC;
    int QUANT_DOC = 0;
    TREVuCstPis CST_PIS{};
    TREVuCstCofins CST_COFINS{};
    int CFOP = 0;
    std::string INF_COMPL, COD_CTA;
};
using TRegistro1900List = TRegistroList<TRegistro1900>;

// 1001: the opening of block 1. A new one is with data.
class TRegistro1001 : public TOpenBlocos {
public:
    TRegistro1010List Registro1010;
    TRegistro1020List Registro1020;
    TRegistro1050List Registro1050;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1300List Registro1300;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
};

// 1990: the closing of block 1.
class TRegistro1990 {
public:
    int QTD_LIN_1 = 0;  // the lines of the block, 1001 to 1990
};

}  // namespace contribuicoes
