#pragma once
// The register records of block 1 of the EFD ICMS/IPI file (other information) and their lists.
// Every property is a field of the layout under its name; a new record has every text empty, every
// number and date 0 and every enumeration at its first value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

// 1010: the block's obligation indicators ("S" or "N").
class TRegistro1010 {
public:
    std::string IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, IND_FORM, IND_AER, IND_GIAF1,
        IND_GIAF3, IND_GIAF4, IND_REST_RESSARC_COMPL_ICMS;
};
using TRegistro1010List = TRegistroList<TRegistro1010>;

// --- 1100: exports -----------------------------------------------------------------------------------

// 1110: a document of goods received for export.
class TRegistro1110 {
public:
    std::string COD_PART, COD_MOD, SER, NUM_DOC;
    TDateTime DT_DOC;
    std::string CHV_NFE, NR_MEMO;
    double QTD = 0;
    std::string UNID;
};
using TRegistro1110List = TRegistroList<TRegistro1110>;

// 1105: an invoice of the export.
class TRegistro1105 {
public:
    std::string COD_MOD, SERIE, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC;
    std::string COD_ITEM;

    TRegistro1110List Registro1110;
};
using TRegistro1105List = TRegistroList<TRegistro1105>;

// 1100: an export declaration.
class TRegistro1100 {
public:
    TREVuTipoDocto IND_DOC{};
    std::string NRO_DE;
    TDateTime DT_DE;
    TREVuExportacao NAT_EXP{};
    std::string NRO_RE;
    TDateTime DT_RE;
    std::string CHC_EMB;
    TDateTime DT_CHC, DT_AVB;
    TREVuConhecEmbarque TP_CHC{};
    std::string PAIS;

    TRegistro1105List Registro1105;
};
using TRegistro1100List = TRegistroList<TRegistro1100>;

// --- 1200: ICMS credit control --------------------------------------------------------------------------

// 1210: a use of the credit.
class TRegistro1210 {
public:
    std::string TIPO_UTIL, NR_DOC;
    Currency VL_CRED_UTIL;
    std::string CHV_DOCe;
};
using TRegistro1210List = TRegistroList<TRegistro1210>;

// 1200: a credit to control.
class TRegistro1200 {
public:
    std::string COD_AJ_APUR;
    Currency SLD_CRED, CRED_APR, CRED_RECEB, CRED_UTIL, SLD_CRED_FIM;

    TRegistro1210List Registro1210;
};
using TRegistro1200List = TRegistroList<TRegistro1200>;

// --- 1250: ICMS-ST restitution and complement -------------------------------------------------------------

// 1255: the amounts per reason.
class TRegistro1255 {
public:
    std::string COD_MOT_REST_COMPL;
    Currency VL_CREDITO_ICMS_OP_MOT, VL_ICMS_ST_REST_MOT, VL_FCP_ST_REST_MOT, VL_ICMS_ST_COMPL_MOT,
        VL_FCP_ST_COMPL_MOT;
};
using TRegistro1255List = TRegistroList<TRegistro1255>;

// 1250: the period's totals.
class TRegistro1250 {
public:
    Currency VL_CREDITO_ICMS_OP, VL_ICMS_ST_REST, VL_FCP_ST_REST, VL_ICMS_ST_COMPL, VL_FCP_ST_COMPL;

    TRegistro1255List Registro1255;
};
using TRegistro1250List = TRegistroList<TRegistro1250>;

// --- 1300: fuel stock, tanks and pumps ---------------------------------------------------------------

// 1320: the volumes sold through a pump nozzle.
class TRegistro1320 {
public:
    std::string NUM_BICO, NR_INTERV, MOT_INTERV, NOM_INTERV, CNPJ_INTERV, CPF_INTERV;
    double VAL_FECHA = 0, VAL_ABERT = 0, VOL_AFERI = 0, VOL_VENDAS = 0;
};
using TRegistro1320List = TRegistroList<TRegistro1320>;

// 1310: the daily movement of a tank.
class TRegistro1310 {
public:
    std::string NUM_TANQUE;
    double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
           VAL_AJ_GANHO = 0, FECH_FISICO = 0;
    int CAP_TANQUE = 0;

    TRegistro1320List Registro1320;
};
using TRegistro1310List = TRegistroList<TRegistro1310>;

// 1300: the daily movement of a fuel.
class TRegistro1300 {
public:
    std::string COD_ITEM;
    TDateTime DT_FECH;
    double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
           VAL_AJ_GANHO = 0, FECH_FISICO = 0;

    TRegistro1310List Registro1310;
};
using TRegistro1300List = TRegistroList<TRegistro1300>;

// 1360: a seal of a pump.
class TRegistro1360 {
public:
    std::string NUM_LACRE;
    TDateTime DT_APLICACAO;
};
using TRegistro1360List = TRegistroList<TRegistro1360>;

// 1370: a nozzle of a pump.
class TRegistro1370 {
public:
    std::string NUM_BICO, COD_ITEM, NUM_TANQUE;
};
using TRegistro1370List = TRegistroList<TRegistro1370>;

// 1350: a fuel pump.
class TRegistro1350 {
public:
    std::string SERIE, FABRICANTE, MODELO;
    TREVuMedicao TIPO_MEDICAO{};

    TRegistro1360List Registro1360;
    TRegistro1370List Registro1370;
};
using TRegistro1350List = TRegistroList<TRegistro1350>;

// --- 1390: sugar-cane and alcohol production --------------------------------------------------------

// 1391: one day of production.
class TRegistro1391 {
public:
    TDateTime DT_REGISTRO;
    Currency QTD_MOID, ESTQ_INI, QTD_PRODUZ, ENT_ANID_HID, OUTR_ENTR, PERDA, CONS, SAI_ANI_HID, SAIDAS, ESTQ_FIN,
        ESTQ_INI_MEL, PROD_DIA_MEL, UTIL_MEL, PROD_ALC_MEL;
    std::string OBS, COD_ITEM;
    int TP_RESIDUO = 0;
    double QTD_RESIDUO = 0, QTD_RESIDUO_DDG = 0, QTD_RESIDUO_WDG = 0, QTD_RESIDUO_CANA = 0;
};
using TRegistro1391List = TRegistroList<TRegistro1391>;

// 1390: a product of the mill.
class TRegistro1390 {
public:
    std::string COD_PROD;

    TRegistro1391List Registro1391;
};
using TRegistro1390List = TRegistroList<TRegistro1390>;

// 1400: the value of an item per municipality.
class TRegistro1400 {
public:
    std::string COD_ITEM, COD_ITEM_IPM, MUN;
    Currency VALOR;
};
using TRegistro1400List = TRegistroList<TRegistro1400>;

// --- 1500: electricity invoices ---------------------------------------------------------------------------

// 1510: an item of the invoice.
class TRegistro1510 {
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
using TRegistro1510List = TRegistroList<TRegistro1510>;

// 1500: an electricity invoice.
class TRegistro1500 {
public:
    std::string IND_OPER, IND_EMIT, COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB;
    TREVuClasseConsumo COD_CONS{};
    std::string NUM_DOC;
    TDateTime DT_DOC, DT_E_S;
    Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    std::string COD_INF;
    Currency VL_PIS, VL_COFINS;
    TREVuTpLigacao TP_LIGACAO{};
    TREVuGrupoTensao COD_GRUPO_TENSAO{};

    TRegistro1510List Registro1510;
};
using TRegistro1500List = TRegistroList<TRegistro1500>;

// 1600: credit and debit totals of a participant.
class TRegistro1600 {
public:
    std::string COD_PART;
    Currency TOT_CREDITO, TOT_DEBITO;
};
using TRegistro1600List = TRegistroList<TRegistro1600>;

// 1601: payments through an intermediary.
class TRegistro1601 {
public:
    std::string COD_PART_IP, COD_PART_IT;
    Currency TOT_VS, TOT_ISS, TOT_OUTROS;
};
using TRegistro1601List = TRegistroList<TRegistro1601>;

// --- 1700: documents issued per issuing device ----------------------------------------------------------

// 1710: a range of cancelled numbers.
class TRegistro1710 {
public:
    std::string NUM_DOC_INI, NUM_DOC_FIN;
};
using TRegistro1710List = TRegistroList<TRegistro1710>;

// 1700: the documents issued by a device.
class TRegistro1700 {
public:
    TREVuDispositivo COD_DISP{};
    std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, NUM_AUT;

    TRegistro1710List Registro1710;
};
using TRegistro1700List = TRegistroList<TRegistro1700>;

// 1800: air transport.
class TRegistro1800 {
public:
    Currency VL_CARGA, VL_PASS, VL_FAT, IND_RAT, VL_ICMS_ANT, VL_BC_ICMS, VL_ICMS_APUR, VL_BC_ICMS_APUR, VL_DIF;
};
using TRegistro1800List = TRegistroList<TRegistro1800>;

// --- 1900: sub-apurations of other ICMS ------------------------------------------------------------------

// 1922: information of an adjustment.
class TRegistro1922 {
public:
    std::string NUM_DA, NUM_PROC, IND_PROC, PROC, TXT_COMPL;
};
using TRegistro1922List = TRegistroList<TRegistro1922>;

// 1923: a document of an adjustment.
class TRegistro1923 {
public:
    std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    std::string COD_ITEM;
    Currency VL_AJ_ITEM;
    std::string CHV_DOCe;
};
using TRegistro1923List = TRegistroList<TRegistro1923>;

// 1921: an adjustment of the sub-apuration.
class TRegistro1921 {
public:
    std::string COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;

    TRegistro1922List Registro1922;
    TRegistro1923List Registro1923;
};
using TRegistro1921List = TRegistroList<TRegistro1921>;

// 1925: an additional value.
class TRegistro1925 {
public:
    std::string COD_INF_ADIC;
    Currency VL_INF_ADIC;
    std::string DESCR_COMPL_AJ;
};
using TRegistro1925List = TRegistroList<TRegistro1925>;

// 1926: an obligation to pay.
class TRegistro1926 {
public:
    std::string COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    std::string COD_REC, NUM_PROC, IND_PROC, PROC, TXT_COMPL, MES_REF;
};
using TRegistro1926List = TRegistroList<TRegistro1926>;

// 1920: the totals of the sub-apuration.
class TRegistro1920 {
public:
    Currency VL_TOT_TRANSF_DEBITOS_OA, VL_TOT_AJ_DEBITOS_OA, VL_ESTORNOS_CRED_OA, VL_TOT_TRANSF_CREDITOS_OA,
        VL_TOT_AJ_CREDITOS_OA, VL_ESTORNOS_DEB_OA, VL_SLD_CREDOR_ANT_OA, VL_SLD_APURADO_OA, VL_TOT_DED,
        VL_ICMS_RECOLHER_OA, VL_SLD_CREDOR_TRANSP_OA, DEB_ESP_OA;

    TRegistro1921List Registro1921;
    TRegistro1925List Registro1925;
    TRegistro1926List Registro1926;
};
using TRegistro1920List = TRegistroList<TRegistro1920>;

// 1910: the period of the sub-apuration (written DT_INI first).
class TRegistro1910 {
public:
    TDateTime DT_FIN, DT_INI;

    TRegistro1920List Registro1920;
};
using TRegistro1910List = TRegistroList<TRegistro1910>;

// 1900: a sub-apuration.
class TRegistro1900 {
public:
    std::string IND_APUR_ICMS, DESCR_COMPL_OUT_APUR;

    TRegistro1910List Registro1910;
};
using TRegistro1900List = TRegistroList<TRegistro1900>;

// --- 1960 to 1980: the Pernambuco statements GIAF 1, 3 and 4 ------------------------------------------

// 1960: GIAF 1.
class TRegistro1960 {
public:
    std::string IND_AP;
    Currency G1_01, G1_02, G1_03, G1_04, G1_05, G1_06, G1_07, G1_08, G1_09, G1_10, G1_11;
};
using TRegistro1960List = TRegistroList<TRegistro1960>;

// 1975: a rate of GIAF 3.
class TRegistro1975 {
public:
    Currency ALIQ_IMP_BASE, G3_10, G3_11, G3_12;
};
using TRegistro1975List = TRegistroList<TRegistro1975>;

// 1970: GIAF 3 (G3_T stands between G3_07 and G3_08).
class TRegistro1970 {
public:
    std::string IND_AP;
    Currency G3_01, G3_02, G3_03, G3_04, G3_05, G3_06, G3_07, G3_T, G3_08, G3_09;

    TRegistro1975List Registro1975;
};
using TRegistro1970List = TRegistroList<TRegistro1970>;

// 1980: GIAF 4.
class TRegistro1980 {
public:
    std::string IND_AP;
    Currency G4_01, G4_02, G4_03, G4_04, G4_05, G4_06, G4_07, G4_08, G4_09, G4_10, G4_11, G4_12;
};
using TRegistro1980List = TRegistroList<TRegistro1980>;

// --- Opening and closing ---------------------------------------------------------------------------

// 1001: whether the block has data, with the lists directly under it. A new one is without data.
class TRegistro1001 : public TOpenBlocos {
public:
    TRegistro1001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistro1010List Registro1010;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1250List Registro1250;
    TRegistro1300List Registro1300;
    TRegistro1350List Registro1350;
    TRegistro1390List Registro1390;
    TRegistro1400List Registro1400;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1601List Registro1601;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
    TRegistro1960List Registro1960;
    TRegistro1970List Registro1970;
    TRegistro1980List Registro1980;
};

// 1990: the number of lines of the block, 1001 and 1990 included.
class TRegistro1990 {
public:
    int QTD_LIN_1 = 0;
};
