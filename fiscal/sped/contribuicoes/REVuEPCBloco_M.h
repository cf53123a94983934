#pragma once
// The register records of block M of the EFD Contribuições file (the assessment of PIS and
// COFINS) and their lists. A Variant amount is optional: written empty while it holds no value.
// The COFINS registers (M500 to M810) mirror the PIS ones (M100 to M410); those whose fields bear
// the same names derive from their PIS twin.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>

namespace contribuicoes {

// --- PIS/PASEP --------------------------------------------------------------------------------------

// M105: a base the credit comes from.
class TRegistroM105 {
public:
    TREVuNatBcCred NAT_BC_CRED{};
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS_TOT, VL_BC_PIS_CUM, VL_BC_PIS_NC, VL_BC_PIS, QUANT_BC_PIS_TOT, QUANT_BC_PIS;
    std::string DESC_CRED;
};
using TRegistroM105List = TRegistroList<TRegistroM105>;

// M115: the detail of a credit adjustment.
class TRegistroM115 {
public:
    Currency DET_VALOR_AJ;
    TREVuCstPis CST_PIS{};
    Currency DET_BC_CRED, DET_ALIQ;
    TDateTime DT_OPER_AJ;
    std::string DESC_AJ, COD_CTA, INFO_COMPL;
};
using TRegistroM115List = TRegistroList<TRegistroM115>;

// M110: an adjustment of the credit.
class TRegistroM110 {
public:
    TREVuIndAJ IND_AJ{};
    Currency VL_AJ;
    TREVuCodAj COD_AJ{};
    std::string NUM_DOC, DESCR_AJ;
    TDateTime DT_REF;

    TRegistroM115List RegistroM115;
};
using TRegistroM110List = TRegistroList<TRegistroM110>;

// M100: the credit of the period of one credit type.
class TRegistroM100 {
public:
    std::string COD_CRED;
    TREVuIndCredOri IND_CRED_ORI{};
    Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT;
    Currency VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIF, VL_CRED_DISP;
    TREVuIndDescCred IND_DESC_CRED{};
    Variant VL_CRED_DESC;
    Currency SLD_CRED;

    TRegistroM105List RegistroM105;
    TRegistroM110List RegistroM110;
};
using TRegistroM100List = TRegistroList<TRegistroM100>;

// M205: a payment code of the contribution.
class TRegistroM205 {
public:
    std::string NUM_CAMPO, COD_REC;
    Currency VL_DEBITO;
};
using TRegistroM205List = TRegistroList<TRegistroM205>;

// M211: the exclusions of a cooperative; written only for cooperatives.
class TRegistroM211 {
public:
    TREVuIndTipCoop IND_TIP_COOP{};
    Currency VL_BC_CONT_ANT_EXC_COOP, VL_EXC_COOP_GER, VL_EXC_ESP_COOP, VL_BC_CONT;
};

// M215: an adjustment of the base of the contribution.
class TRegistroM215 {
public:
    TREVuIndAJ IND_AJ_BC{};
    Currency VL_AJ_BC;
    TREVuTabCodAjBaseCalcContrib COD_AJ_BC{};
    std::string NUM_DOC, DESCR_AJ_BC;
    TDateTime DT_REF;
    std::string COD_CTA, CNPJ, INFO_COMPL;
};
using TRegistroM215List = TRegistroList<TRegistroM215>;

// M225: the detail of a contribution adjustment.
class TRegistroM225 : public TRegistroM115 {};
using TRegistroM225List = TRegistroList<TRegistroM225>;

// M220: an adjustment of the contribution.
class TRegistroM220 {
public:
    TREVuIndAJ IND_AJ{};
    Currency VL_AJ;
    TREVuCodAj COD_AJ{};
    std::string NUM_DOC, DESCR_AJ;
    TDateTime DT_REF;

    TRegistroM225List RegistroM225;
};
using TRegistroM220List = TRegistroList<TRegistroM220>;

// M230: amounts of the contribution deferred.
class TRegistroM230 {
public:
    std::string CNPJ;
    Currency VL_VEND, VL_NAO_RECEB, VL_CONT_DIF, VL_CRED_DIF;
    std::string COD_CRED;
};
using TRegistroM230List = TRegistroList<TRegistroM230>;

// M210: the contribution of one contribution code. The three base adjustments are written from
// layout 3.1.0.
class TRegistroM210 {
public:
    TREVuCodCont COD_CONT{};
    Currency VL_REC_BRT, VL_BC_CONT, VL_AJUS_ACRES_BC_PIS, VL_AJUS_REDUC_BC_PIS, VL_BC_CONT_AJUS;
    Variant ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT;
    Currency VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC;
    Variant VL_CONT_DIFER, VL_CONT_DIFER_ANT;
    Currency VL_CONT_PER;

    TRegistroM211 RegistroM211;
    TRegistroM215List RegistroM215;
    TRegistroM220List RegistroM220;
    TRegistroM230List RegistroM230;
};
using TRegistroM210List = TRegistroList<TRegistroM210>;

// M200: the contribution of the period, consolidated; written whenever the block has data.
class TRegistroM200 {
public:
    Currency VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, VL_RET_NC, VL_OUT_DED_NC,
        VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, VL_CONT_CUM_REC, VL_TOT_CONT_REC;

    TRegistroM205List RegistroM205;
    TRegistroM210List RegistroM210;
};

// M300: contribution deferred in earlier periods.
class TRegistroM300 {
public:
    TREVuCodCont COD_CONT{};
    Currency VL_CONT_APUR_DIFER;
    TREVuNatCredDesc NAT_CRED_DESC{};
    Currency VL_CRED_DESC_DIFER, VL_CONT_DIFER_ANT;
    std::string PER_APUR;
    TDateTime DT_RECEB;
};
using TRegistroM300List = TRegistroList<TRegistroM300>;

// M350: PIS on the payroll; written only when VL_TOT_FOL is above zero.
class TRegistroM350 {
public:
    Currency VL_TOT_FOL, VL_EXC_BC, VL_TOT_BC, ALIQ_PIS_FOL, VL_TOT_CONT_FOL;
};

// M410: revenues of a CST detailed by nature.
class TRegistroM410 {
public:
    std::string NAT_REC;
    Currency VL_REC;
    std::string COD_CTA, DESC_COMPL;
};
using TRegistroM410List = TRegistroList<TRegistroM410>;

// M400: revenues of one CST without contribution.
class TRegistroM400 {
public:
    TREVuCstPis CST_PIS{};
    Currency VL_TOT_REC;
    std::string COD_CTA, DESC_COMPL;

    TRegistroM410List RegistroM410;

    // The first M410 of this M400 with exactly these three fields (letter case counts), or null.
    TRegistroM410* LocalizaRegistroM410(const std::string& ANAT_REC, const std::string& ACOD_CTA,
                                        const std::string& ADESC_COMPL);
};
using TRegistroM400List = TRegistroList<TRegistroM400>;

// --- COFINS -----------------------------------------------------------------------------------------

class TRegistroM505 {
public:
    TREVuNatBcCred NAT_BC_CRED{};
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS_TOT, VL_BC_COFINS_CUM, VL_BC_COFINS_NC, VL_BC_COFINS, QUANT_BC_COFINS_TOT, QUANT_BC_COFINS;
    std::string DESC_CRED;
};
using TRegistroM505List = TRegistroList<TRegistroM505>;

class TRegistroM515 {
public:
    Currency DET_VALOR_AJ;
    TREVuCstCofins CST_COFINS{};
    Currency DET_BC_CRED, DET_ALIQ;
    TDateTime DT_OPER_AJ;
    std::string DESC_AJ, COD_CTA, INFO_COMPL;
};
using TRegistroM515List = TRegistroList<TRegistroM515>;

class TRegistroM510 {
public:
    TREVuIndAJ IND_AJ{};
    Currency VL_AJ;
    TREVuCodAj COD_AJ{};
    std::string NUM_DOC, DESCR_AJ;
    TDateTime DT_REF;

    TRegistroM515List RegistroM515;
};
using TRegistroM510List = TRegistroList<TRegistroM510>;

class TRegistroM500 {
public:
    std::string COD_CRED;
    TREVuIndCredOri IND_CRED_ORI{};
    Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
    Currency VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIFER, VL_CRED_DISP;
    TREVuIndDescCred IND_DESC_CRED{};
    Variant VL_CRED_DESC;
    Currency SLD_CRED;

    TRegistroM505List RegistroM505;
    TRegistroM510List RegistroM510;
};
using TRegistroM500List = TRegistroList<TRegistroM500>;

class TRegistroM605 : public TRegistroM205 {};
using TRegistroM605List = TRegistroList<TRegistroM605>;
class TRegistroM611 : public TRegistroM211 {};
class TRegistroM615 : public TRegistroM215 {};
using TRegistroM615List = TRegistroList<TRegistroM615>;
class TRegistroM625 : public TRegistroM515 {};
using TRegistroM625List = TRegistroList<TRegistroM625>;

class TRegistroM620 {
public:
    TREVuIndAJ IND_AJ{};
    Currency VL_AJ;
    TREVuCodAj COD_AJ{};
    std::string NUM_DOC, DESCR_AJ;
    TDateTime DT_REF;

    TRegistroM625List RegistroM625;
};
using TRegistroM620List = TRegistroList<TRegistroM620>;

class TRegistroM630 : public TRegistroM230 {};
using TRegistroM630List = TRegistroList<TRegistroM630>;

class TRegistroM610 {
public:
    TREVuCodCont COD_CONT{};
    Currency VL_REC_BRT, VL_BC_CONT, VL_AJUS_ACRES_BC_COFINS, VL_AJUS_REDUC_BC_COFINS, VL_BC_CONT_AJUS;
    Variant ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
    Currency VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC;
    Variant VL_CONT_DIFER, VL_CONT_DIFER_ANT;
    Currency VL_CONT_PER;

    TRegistroM611 RegistroM611;
    TRegistroM615List RegistroM615;
    TRegistroM620List RegistroM620;
    TRegistroM630List RegistroM630;
};
using TRegistroM610List = TRegistroList<TRegistroM610>;

class TRegistroM600 {
public:
    Currency VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, VL_RET_NC, VL_OUT_DED_NC,
        VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, VL_CONT_CUM_REC, VL_TOT_CONT_REC;

    TRegistroM605List RegistroM605;
    TRegistroM610List RegistroM610;
};

class TRegistroM700 : public TRegistroM300 {};
using TRegistroM700List = TRegistroList<TRegistroM700>;
class TRegistroM810 : public TRegistroM410 {};
using TRegistroM810List = TRegistroList<TRegistroM810>;

class TRegistroM800 {
public:
    TREVuCstCofins CST_COFINS{};
    Currency VL_TOT_REC;
    std::string COD_CTA, DESC_COMPL;

    TRegistroM810List RegistroM810;

    // The first M810 of this M800 with exactly these three fields (letter case counts), or null.
    TRegistroM810* LocalizaRegistroM810(const std::string& ANAT_REC, const std::string& ACOD_CTA,
                                        const std::string& ADESC_COMPL);
};
using TRegistroM800List = TRegistroList<TRegistroM800>;

// --- Opening and closing ----------------------------------------------------------------------------

// M001: the opening of block M, with the single records M200, M350 and M600. A new one is with
// data.
class TRegistroM001 : public TOpenBlocos {
public:
    TRegistroM100List RegistroM100;
    TRegistroM200 RegistroM200;
    TRegistroM300List RegistroM300;
    TRegistroM350 RegistroM350;
    TRegistroM400List RegistroM400;
    TRegistroM500List RegistroM500;
    TRegistroM600 RegistroM600;
    TRegistroM700List RegistroM700;
    TRegistroM800List RegistroM800;

    // The first M400 (M800) with exactly this CST, account and complement (letter case counts),
    // or null: a filler adds its amounts to it instead of repeating the key.
    TRegistroM400* LocalizaRegistroM400(TREVuCstPis ACST_PIS, const std::string& ACOD_CTA,
                                        const std::string& ADESC_COMPL);
    TRegistroM800* LocalizaRegistroM800(TREVuCstCofins ACST_COFINS, const std::string& ACOD_CTA,
                                        const std::string& ADESC_COMPL);
};

// M990: the closing of block M.
class TRegistroM990 {
public:
    int QTD_LIN_M = 0;  // the lines of the block, M001 to M990
};

}  // namespace contribuicoes
