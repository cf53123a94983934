#pragma once
// The register records of block C of the EFD ICMS/IPI file, part three: utility bills (C500,
// C600, C700) and CF-e SAT receipts (C800, C860). See REVuEFDBloco_C.h.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "fiscal/sped/efd/REVuEFDBloco_C_C100.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

// --- C500 to C700: electricity, gas, water and model 66 bills ----------------------------------------

// C510: an item of the bill.
class TRegistroC510 {
public:
    std::string NUM_ITEM, COD_ITEM, COD_CLASS;
    double QTD = 0;
    std::string UNID;
    Currency VL_ITEM, VL_DESC;
    std::string CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TREVuIndRec IND_REC{};
    std::string COD_PART;
    Currency VL_PIS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC510List = TRegistroList<TRegistroC510>;

// C591: the poverty-fund amounts of an analytical total of the bill.
class TRegistroC591 {
public:
    Currency VL_FCP_OP, VL_FCP_ST;
};
using TRegistroC591List = TRegistroList<TRegistroC591>;

// C590: the bill's amounts per CST, CFOP and rate.
class TRegistroC590 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    std::string COD_OBS;

    TRegistroC591List RegistroC591;
};
using TRegistroC590List = TRegistroList<TRegistroC590>;

// C597: an adjustment of an observation of the bill.
class TRegistroC597 : public TAjusteObservacaoC {};
using TRegistroC597List = TRegistroList<TRegistroC597>;

// C595: an observation of the bill.
class TRegistroC595 {
public:
    std::string COD_OBS, TXT_COMPL;

    TRegistroC597List RegistroC597;
};
using TRegistroC595List = TRegistroList<TRegistroC595>;

// C500: an electricity (06), gas (28), water (29) or model 66 bill.
class TRegistroC500 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB, COD_CONS, NUM_DOC;
    TDateTime DT_DOC, DT_E_S;
    Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    std::string COD_INF;
    Currency VL_PIS, VL_COFINS;
    TREVuTpLigacao TP_LIGACAO{};
    TREVuGrupoTensao COD_GRUPO_TENSAO{};
    std::string CHV_DOCe;
    TREVuFinalidadeEmissaoDocumentoEletronico FIN_DOCe{};
    std::string CHV_DOCe_REF;
    TREVuIndicadorDestinatarioAcessante IND_DEST{};
    std::string COD_MUN_DEST, COD_CTA, COD_MOD_DOC_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF;
    // Written ENER_INJET first, then OUTRAS_DED.
    Variant OUTRAS_DED, ENER_INJET;

    TRegistroC510List RegistroC510;
    TRegistroC590List RegistroC590;
    TRegistroC595List RegistroC595;
};
using TRegistroC500List = TRegistroList<TRegistroC500>;

// C601: a cancelled number of the consolidation.
class TRegistroC601 {
public:
    std::string NUM_DOC_CANC;
};
using TRegistroC601List = TRegistroList<TRegistroC601>;

// C610: an item of the consolidation.
class TRegistroC610 {
public:
    std::string COD_CLASS, COD_ITEM;
    double QTD = 0;
    std::string UNID;
    Currency VL_ITEM, VL_DESC;
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC610List = TRegistroList<TRegistroC610>;

// C690: the consolidation's amounts per CST, CFOP and rate.
class TRegistroC690 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC, VL_BC_ICMS_ST, VL_ICMS_ST;
    std::string COD_OBS;
};
using TRegistroC690List = TRegistroList<TRegistroC690>;

// C600: the consolidation of bills by model, municipality, series, consumption class and day.
class TRegistroC600 {
public:
    std::string COD_MOD, COD_MUN, SER, SUB, COD_CONS;
    int QTD_CONS = 0;
    int QTD_CANC = 0;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_DESC;
    int CONS = 0;
    Currency VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;

    TRegistroC601List RegistroC601;
    TRegistroC610List RegistroC610;
    TRegistroC690List RegistroC690;
};
using TRegistroC600List = TRegistroList<TRegistroC600>;

// C791: the tax substitution per state of an analytical total.
class TRegistroC791 {
public:
    std::string UF;
    Currency VL_BC_ICMS_ST, VL_ICMS_ST;
};
using TRegistroC791List = TRegistroList<TRegistroC791>;

// C790: the master file's amounts per CST, CFOP and rate.
class TRegistroC790 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    std::string COD_OBS;

    TRegistroC791List RegistroC791;
};
using TRegistroC790List = TRegistroList<TRegistroC790>;

// C700: the bills kept in a master file, by series, order numbers and dates.
class TRegistroC700 {
public:
    std::string COD_MOD, SER;
    int NRO_ORD_INI = 0;
    int NRO_ORD_FIN = 0;
    TDateTime DT_DOC_INI, DT_DOC_FIN;
    std::string NOM_MEST, CHV_COD_DIG;

    TRegistroC790List RegistroC790;
};
using TRegistroC700List = TRegistroList<TRegistroC700>;

// --- C800 and C860: CF-e SAT ------------------------------------------------------------------------

// C815: the conversion data of a receipt item (one per item, always written).
class TRegistroC815 : public TConversaoItemSATC {};

// C810: an item of the receipt.
class TRegistroC810 {
public:
    std::string NUM_ITEM, COD_ITEM;
    double QTD = 0;
    std::string UNID;
    Currency VL_ITEM;
    std::string CST_ICMS, CFOP;

    TRegistroC815 RegistroC815;
};
using TRegistroC810List = TRegistroList<TRegistroC810>;

// C850: the receipt's amounts per CST, CFOP and rate.
class TRegistroC850 : public TAnaliticoSATC {};
using TRegistroC850List = TRegistroList<TRegistroC850>;

// C857: an adjustment of an observation of the receipt.
class TRegistroC857 : public TAjusteObservacaoC {};
using TRegistroC857List = TRegistroList<TRegistroC857>;

// C855: an observation of the receipt.
class TRegistroC855 {
public:
    std::string COD_OBS, TXT_COMPL;

    TRegistroC857List RegistroC857;
};
using TRegistroC855List = TRegistroList<TRegistroC855>;

// C800: a CF-e SAT receipt.
class TRegistroC800 {
public:
    std::string COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string NUM_CFE;
    TDateTime DT_DOC;
    Currency VL_CFE;
    Variant VL_PIS, VL_COFINS;
    std::string CNPJ_CPF, NR_SAT, CHV_CFE;
    Currency VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS;
    Variant VL_PIS_ST, VL_COFINS_ST;

    TRegistroC810List RegistroC810;
    TRegistroC850List RegistroC850;
    TRegistroC855List RegistroC855;
};
using TRegistroC800List = TRegistroList<TRegistroC800>;

// C880: the conversion data of an item of the day (one per item, always written).
class TRegistroC880 : public TConversaoItemSATC {};

// C870: an item of the SAT equipment's day.
class TRegistroC870 {
public:
    std::string COD_ITEM;
    double QTD = 0;
    std::string UNID, CST_ICMS, CFOP;

    TRegistroC880 RegistroC880;
};
using TRegistroC870List = TRegistroList<TRegistroC870>;

// C890: the day's amounts per CST, CFOP and rate.
class TRegistroC890 : public TAnaliticoSATC {};
using TRegistroC890List = TRegistroList<TRegistroC890>;

// C897: an adjustment of an observation of the day.
class TRegistroC897 : public TAjusteObservacaoC {};
using TRegistroC897List = TRegistroList<TRegistroC897>;

// C895: an observation of the day.
class TRegistroC895 {
public:
    std::string COD_OBS, TXT_COMPL;

    TRegistroC897List RegistroC897;
};
using TRegistroC895List = TRegistroList<TRegistroC895>;

// C860: a day of one SAT equipment with the range of its receipts.
class TRegistroC860 {
public:
    std::string COD_MOD, NR_SAT;
    TDateTime DT_DOC;
    std::string DOC_INI, DOC_FIN;

    TRegistroC870List RegistroC870;
    TRegistroC890List RegistroC890;
    TRegistroC895List RegistroC895;
};
using TRegistroC860List = TRegistroList<TRegistroC860>;
