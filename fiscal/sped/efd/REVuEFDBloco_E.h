#pragma once
// The register records of block E of the EFD ICMS/IPI file (the assessment of the period) and
// their lists: the ICMS assessment (E100 to E116), the ICMS ST assessment per state (E200 to
// E250), the DIFAL and FCP assessment per state (E300 to E316) and the IPI assessment (E500 to
// E531). Every property is a field of the layout under its name, in file order; a new record has
// every text empty, every amount and date 0 and every enumeration at its first value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

// E112: a collection document or process behind an ICMS adjustment.
class TRegistroE112 {
public:
    std::string NUM_DA, NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
    std::string PROC, TXT_COMPL;
};
using TRegistroE112List = TRegistroList<TRegistroE112>;

// E113: a fiscal document behind an ICMS adjustment.
class TRegistroE113 {
public:
    std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    std::string CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE113List = TRegistroList<TRegistroE113>;

// E111: an adjustment of the ICMS assessment.
class TRegistroE111 {
public:
    std::string COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;

    TRegistroE112List RegistroE112;
    TRegistroE113List RegistroE113;
};
using TRegistroE111List = TRegistroList<TRegistroE111>;

// E115: additional information of the assessment.
class TRegistroE115 {
public:
    std::string COD_INF_ADIC;
    Currency VL_INF_ADIC;
    std::string DESCR_COMPL_AJ;
};
using TRegistroE115List = TRegistroList<TRegistroE115>;

// E116: an obligation to pay the ICMS of the period.
class TRegistroE116 {
public:
    std::string COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    std::string COD_REC, NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
    std::string PROC, TXT_COMPL, MES_REF;
};
using TRegistroE116List = TRegistroList<TRegistroE116>;

// E110: the ICMS assessment of the period, one per E100.
class TRegistroE110 {
public:
    Currency VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS,
        VL_AJ_CREDITOS, VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, VL_TOT_DED,
        VL_ICMS_RECOLHER, VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP;

    TRegistroE111List RegistroE111;
    TRegistroE115List RegistroE115;
    TRegistroE116List RegistroE116;
};

// E100: a period of the ICMS assessment, with its E110.
class TRegistroE100 {
public:
    TDateTime DT_INI;
    TDateTime DT_FIN;

    TRegistroE110 RegistroE110;
};
using TRegistroE100List = TRegistroList<TRegistroE100>;

// E230: a collection document or process behind an ST adjustment.
class TRegistroE230 {
public:
    std::string NUM_DA, NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
    std::string PROC, TXT_COMPL;
};
using TRegistroE230List = TRegistroList<TRegistroE230>;

// E240: a fiscal document behind an ST adjustment.
class TRegistroE240 {
public:
    std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    std::string CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE240List = TRegistroList<TRegistroE240>;

// E220: an adjustment of the ST assessment.
class TRegistroE220 {
public:
    std::string COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;

    TRegistroE230List RegistroE230;
    TRegistroE240List RegistroE240;
};
using TRegistroE220List = TRegistroList<TRegistroE220>;

// E250: an obligation to pay the ST of the state.
class TRegistroE250 {
public:
    std::string COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    std::string COD_REC, NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
    std::string PROC, TXT_COMPL, MES_REF;
};
using TRegistroE250List = TRegistroList<TRegistroE250>;

// E210: the ST assessment of one state.
class TRegistroE210 {
public:
    TREVuMovimentoST IND_MOV_ST{};
    Currency VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST, VL_RETENCAO_ST,
        VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST,
        VL_SLD_CRED_ST_TRANSPORTAR, DEB_ESP_ST;

    TRegistroE220List RegistroE220;
    TRegistroE250List RegistroE250;
};
using TRegistroE210List = TRegistroList<TRegistroE210>;

// E200: a period of the ST assessment of one state.
class TRegistroE200 {
public:
    std::string UF;
    TDateTime DT_INI;
    TDateTime DT_FIN;

    TRegistroE210List RegistroE210;
};
using TRegistroE200List = TRegistroList<TRegistroE200>;

// E312: a collection document or process behind a DIFAL/FCP adjustment.
class TRegistroE312 {
public:
    std::string NUM_DA, NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
    std::string PROC, TXT_COMPL;
};
using TRegistroE312List = TRegistroList<TRegistroE312>;

// E313: a fiscal document behind a DIFAL/FCP adjustment.
class TRegistroE313 {
public:
    std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC, CHV_DOCe;
    TDateTime DT_DOC;
    std::string COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE313List = TRegistroList<TRegistroE313>;

// E311: an adjustment of the DIFAL/FCP assessment.
class TRegistroE311 {
public:
    std::string COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;

    TRegistroE312List RegistroE312;
    TRegistroE313List RegistroE313;
};
using TRegistroE311List = TRegistroList<TRegistroE311>;

// E316: an obligation to pay the DIFAL/FCP of the state.
class TRegistroE316 {
public:
    std::string COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    std::string COD_REC, NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
    std::string PROC, TXT_COMPL, MES_REF;
};
using TRegistroE316List = TRegistroList<TRegistroE316>;

// E310: the DIFAL and FCP assessment of one state.
class TRegistroE310 {
public:
    TREVuMovimentoDIFAL IND_MOV_DIFAL{};
    Currency VL_SLD_CRED_ANT_DIF, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL, VL_TOT_CREDITOS_DIFAL, VL_OUT_CRED_DIFAL,
        VL_SLD_DEV_ANT_DIFAL, VL_DEDUCOES_DIFAL, DEB_ESP_DIFAL, VL_RECOL_DIFAL, VL_SLD_CRED_TRANSPORTAR_DIFAL,
        VL_SLD_CRED_ANT_FCP, VL_TOT_DEB_FCP, VL_OUT_DEB_FCP, VL_TOT_CRED_FCP, VL_OUT_CRED_FCP, VL_SLD_DEV_ANT_FCP,
        VL_DEDUCOES_FCP, VL_RECOL_FCP, VL_SLD_CRED_TRANSPORTAR_FCP, DEB_ESP_FCP, VL_RECOL, VL_SLD_CRED_TRANSPORTAR;

    TRegistroE311List RegistroE311;
    TRegistroE316List RegistroE316;
};
using TRegistroE310List = TRegistroList<TRegistroE310>;

// E300: a period of the DIFAL and FCP assessment of one state.
class TRegistroE300 {
public:
    std::string UF;
    TDateTime DT_INI;
    TDateTime DT_FIN;

    TRegistroE310List RegistroE310;
};
using TRegistroE300List = TRegistroList<TRegistroE300>;

// E510: the IPI values of one CFOP and CST.
class TRegistroE510 {
public:
    std::string CFOP, CST_IPI;
    Currency VL_CONT_IPI, VL_BC_IPI, VL_IPI;
};
using TRegistroE510List = TRegistroList<TRegistroE510>;

// E531: a fiscal document behind an IPI adjustment.
class TRegistroE531 {
public:
    std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    std::string CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE531List = TRegistroList<TRegistroE531>;

// E530: an adjustment of the IPI assessment.
class TRegistroE530 {
public:
    TREVuTipoAjuste IND_AJ{};
    Currency VL_AJ;
    std::string COD_AJ;
    TREVuOrigemDocto IND_DOC{};
    std::string NUM_DOC, DESCR_AJ;

    TRegistroE531List RegistroE531;
};
using TRegistroE530List = TRegistroList<TRegistroE530>;

// E520: the IPI assessment of the period.
class TRegistroE520 {
public:
    Currency VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI;

    TRegistroE530List RegistroE530;
};
using TRegistroE520List = TRegistroList<TRegistroE520>;

// E500: a period of the IPI assessment.
class TRegistroE500 {
public:
    TREVuApuracaoIPI IND_APUR{};
    TDateTime DT_INI;
    TDateTime DT_FIN;

    TRegistroE510List RegistroE510;
    TRegistroE520List RegistroE520;
};
using TRegistroE500List = TRegistroList<TRegistroE500>;

// E001: the opening of block E, with its four groups. A new one is without data.
class TRegistroE001 : public TOpenBlocos {
public:
    TRegistroE001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistroE100List RegistroE100;
    TRegistroE200List RegistroE200;
    TRegistroE300List RegistroE300;
    TRegistroE500List RegistroE500;
};

// E990: the closing of block E.
class TRegistroE990 {
public:
    int QTD_LIN_E = 0;  // the lines of the block, E001 to E990
};
