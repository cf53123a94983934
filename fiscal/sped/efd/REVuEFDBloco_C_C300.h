#pragma once
// The register records of block C of the EFD ICMS/IPI file, part two: consumer invoices (C300,
// C350), fiscal printers (C400) and the Bahia item summary (C495). See REVuEFDBloco_C.h.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "fiscal/sped/efd/REVuEFDBloco_C_C100.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

// --- C300 and C350: consumer invoices ---------------------------------------------------------------

// C310: a cancelled number of the summary.
class TRegistroC310 {
public:
    std::string NUM_DOC_CANC;
};
using TRegistroC310List = TRegistroList<TRegistroC310>;

// C330: the conversion data of a summary item.
class TRegistroC330 : public TConversaoItemC {};
using TRegistroC330List = TRegistroList<TRegistroC330>;

// C321: an item of the summary.
class TRegistroC321 {
public:
    std::string COD_ITEM;
    double QTD = 0;
    std::string UNID;
    Currency VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;

    TRegistroC330List RegistroC330;
};
using TRegistroC321List = TRegistroList<TRegistroC321>;

// C320: the summary's amounts per CST, CFOP and rate.
class TRegistroC320 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    std::string COD_OBS;

    TRegistroC321List RegistroC321;
};
using TRegistroC320List = TRegistroList<TRegistroC320>;

// C300: the daily summary of consumer invoices of one model, series and number range.
class TRegistroC300 {
public:
    std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_PIS, VL_COFINS;
    std::string COD_CTA;

    TRegistroC310List RegistroC310;
    TRegistroC320List RegistroC320;
};
using TRegistroC300List = TRegistroList<TRegistroC300>;

// C380: the conversion data of a consumer-invoice item.
class TRegistroC380 : public TConversaoItemC {
public:
    std::string CST_ICMS, CFOP;
};
using TRegistroC380List = TRegistroList<TRegistroC380>;

// C370: an item of the consumer invoice.
class TRegistroC370 {
public:
    std::string NUM_ITEM, COD_ITEM;
    double QTD = 0;
    std::string UNID;
    Currency VL_ITEM, VL_DESC;

    TRegistroC380List RegistroC380;
};
using TRegistroC370List = TRegistroList<TRegistroC370>;

// C390: the consumer invoice's amounts per CST, CFOP and rate.
class TRegistroC390 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    std::string COD_OBS;
};
using TRegistroC390List = TRegistroList<TRegistroC390>;

// C350: a consumer invoice (model 02).
class TRegistroC350 {
public:
    std::string SER, SUB_SER, NUM_DOC;
    TDateTime DT_DOC;
    std::string CNPJ_CPF;
    Currency VL_MERC, VL_DOC, VL_DESC, VL_PIS, VL_COFINS;
    std::string COD_CTA;

    TRegistroC370List RegistroC370;
    TRegistroC390List RegistroC390;
};
using TRegistroC350List = TRegistroList<TRegistroC350>;

// --- C400: fiscal printers --------------------------------------------------------------------------

// C410: the PIS and COFINS of the day.
class TRegistroC410 {
public:
    Currency VL_PIS, VL_COFINS;
};
using TRegistroC410List = TRegistroList<TRegistroC410>;

// C430: the conversion data of an item of a partial total.
class TRegistroC430 : public TConversaoItemC {};
using TRegistroC430List = TRegistroList<TRegistroC430>;

// C425: an item of a partial total.
class TRegistroC425 {
public:
    std::string COD_ITEM;
    double QTD = 0;
    std::string UNID;
    Currency VL_ITEM, VL_PIS, VL_COFINS;

    TRegistroC430List RegistroC430;
};
using TRegistroC425List = TRegistroList<TRegistroC425>;

// C420: a partial total of the reduction Z.
class TRegistroC420 {
public:
    std::string COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    int NR_TOT = 0;
    std::string DESCR_NR_TOT;

    TRegistroC425List RegistroC425;
};
using TRegistroC420List = TRegistroList<TRegistroC420>;

// C465: the fuel receipt of a fiscal-printer document.
class TRegistroC465 {
public:
    std::string CHV_CFE, NUM_CCF;
};
using TRegistroC465List = TRegistroList<TRegistroC465>;

// C480: the conversion data of a fiscal-printer document item.
class TRegistroC480 : public TConversaoItemC {};
using TRegistroC480List = TRegistroList<TRegistroC480>;

// C470: an item of a fiscal-printer document.
class TRegistroC470 {
public:
    std::string COD_ITEM;
    double QTD = 0;
    double QTD_CANC = 0;
    std::string UNID;
    Currency VL_ITEM;
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_PIS, VL_COFINS;

    TRegistroC480List RegistroC480;
};
using TRegistroC470List = TRegistroList<TRegistroC470>;

// C460: a document issued by the fiscal printer.
class TRegistroC460 {
public:
    std::string COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_PIS, VL_COFINS;
    std::string CPF_CNPJ, NOM_ADQ;

    TRegistroC465List RegistroC465;
    TRegistroC470List RegistroC470;
};
using TRegistroC460List = TRegistroList<TRegistroC460>;

// C490: the day's amounts per CST, CFOP and rate.
class TRegistroC490 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    std::string COD_OBS;
};
using TRegistroC490List = TRegistroList<TRegistroC490>;

// C405: a reduction Z of the fiscal printer.
class TRegistroC405 {
public:
    TDateTime DT_DOC;
    int CRO = 0;
    int CRZ = 0;
    int NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;

    TRegistroC410List RegistroC410;
    TRegistroC420List RegistroC420;
    TRegistroC460List RegistroC460;
    TRegistroC490List RegistroC490;
};
using TRegistroC405List = TRegistroList<TRegistroC405>;

// C400: a fiscal printer.
class TRegistroC400 {
public:
    std::string COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;

    TRegistroC405List RegistroC405;
};
class TRegistroC400List : public TRegistroList<TRegistroC400> {
public:
    // True when a printer of the list has `pECF_FAB` as its ECF_FAB; exact comparison.
    bool LocalizaRegistro(std::string_view pECF_FAB) const
    {
        for (const TRegistroC400& r : *this)
            if (r.ECF_FAB == pECF_FAB) return true;
        return false;
    }
};

// --- C495: the consumer-sale summary per item (Bahia) -----------------------------------------------

class TRegistroC495 {
public:
    Currency ALIQ_ICMS;
    std::string COD_ITEM;
    double QTD = 0;
    double QTD_CANC = 0;
    std::string UNID;
    Currency VL_ITEM, VL_DESC, VL_CANC, VL_ACMO, VL_BC_ICMS, VL_ICMS, VL_ISEN, VL_NT, VL_ICMS_ST;
};
using TRegistroC495List = TRegistroList<TRegistroC495>;
