#pragma once
// The register records of block C of the EFD ICMS/IPI file, part one: the record shapes several
// registers share and the goods documents (C100 and below). See REVuEFDBloco_C.h.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

// --- Shapes several registers share ----------------------------------------------------------------

// An adjustment of an observation (C197, C597, C857, C897).
class TAjusteObservacaoC {
public:
    std::string COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};

// The conversion data of a consumer-sale item (C330, C430, C480; C380 adds its CST and CFOP).
class TConversaoItemC {
public:
    std::string COD_MOT_REST_COMPL;
    Currency QUANT_CONV;
    std::string UNID;
    Currency VL_UNIT_CONV, VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    Variant VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};

// The conversion data of a CF-e SAT item (C815, C880).
class TConversaoItemSATC {
public:
    std::string COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    std::string UNID;
    double VL_UNIT_CONV = 0;
    Variant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
        VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};

// The amounts of a CF-e SAT per CST, CFOP and rate (C850, C890).
class TAnaliticoSATC {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    std::string COD_OBS;
};

// --- C100: goods documents (models 01, 1B, 04, 55, 65) ----------------------------------------------

// C101: the interstate-sale amounts shared between the states.
class TRegistroC101 {
public:
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
using TRegistroC101List = TRegistroList<TRegistroC101>;

// C105: a fuel, vehicle-leasing or refused-delivery operation with tax substitution.
class TRegistroC105 {
public:
    TREVuIndTipoOperacaoST OPER{};
    std::string UF;
};
using TRegistroC105List = TRegistroList<TRegistroC105>;

// C111: a process the complementary information refers to.
class TRegistroC111 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistroC111List = TRegistroList<TRegistroC111>;

// C112: a collection document the complementary information refers to.
class TRegistroC112 {
public:
    TREVuDoctoArrecada COD_DA{};
    std::string UF, NUM_DA, COD_AUT;
    Currency VL_DA;
    TDateTime DT_VCTO, DT_PGTO;
};
using TRegistroC112List = TRegistroList<TRegistroC112>;

// C113: a fiscal document the complementary information refers to.
class TRegistroC113 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    std::string CHV_DOCe;
};
using TRegistroC113List = TRegistroList<TRegistroC113>;

// C114: a fiscal-printer receipt the complementary information refers to.
class TRegistroC114 {
public:
    std::string COD_MOD, ECF_FAB, ECF_CX, NUM_DOC;
    TDateTime DT_DOC;
};
using TRegistroC114List = TRegistroList<TRegistroC114>;

// C115: the collection and delivery places of the goods.
class TRegistroC115 {
public:
    TREVuTipoTransporte IND_CARGA{};
    std::string CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, COD_MUN_ENTG;
};
using TRegistroC115List = TRegistroList<TRegistroC115>;

// C116: a CF-e SAT the complementary information refers to.
class TRegistroC116 {
public:
    std::string COD_MOD, NR_SAT, CHV_CFE, NUM_CFE;
    TDateTime DT_DOC;
};
using TRegistroC116List = TRegistroList<TRegistroC116>;

// C110: a complementary information of the document.
class TRegistroC110 {
public:
    std::string COD_INF, TXT_COMPL;

    TRegistroC111List RegistroC111;
    TRegistroC112List RegistroC112;
    TRegistroC113List RegistroC113;
    TRegistroC114List RegistroC114;
    TRegistroC115List RegistroC115;
    TRegistroC116List RegistroC116;
};
using TRegistroC110List = TRegistroList<TRegistroC110>;

// C120: an import the document covers.
class TRegistroC120 {
public:
    TREVuDoctoImporta COD_DOC_IMP{};
    std::string NUM_DOC__IMP;
    Currency PIS_IMP, COFINS_IMP;
    std::string NUM_ACDRAW;
};
using TRegistroC120List = TRegistroList<TRegistroC120>;

// C130: the services and withholdings of the document.
class TRegistroC130 {
public:
    Currency VL_SERV_NT, VL_BC_ISSQN, VL_ISSQN, VL_BC_IRRF, VL_IRRF, VL_BC_PREV, VL_PREV;
};
using TRegistroC130List = TRegistroList<TRegistroC130>;

// C141: an instalment of the bill.
class TRegistroC141 {
public:
    std::string NUM_PARC;
    TDateTime DT_VCTO;
    Currency VL_PARC;
};
using TRegistroC141List = TRegistroList<TRegistroC141>;

// C140: the bill of the document.
class TRegistroC140 {
public:
    TREVuIndEmit IND_EMIT{};
    TREVuTipoTitulo IND_TIT{};
    std::string DESC_TIT, NUM_TIT;
    int QTD_PARC = 0;
    Currency VL_TIT;

    TRegistroC141List RegistroC141;
};
using TRegistroC140List = TRegistroList<TRegistroC140>;

// C160: the volumes carried.
class TRegistroC160 {
public:
    std::string COD_PART, VEIC_ID;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
    std::string UF_ID;
};
using TRegistroC160List = TRegistroList<TRegistroC160>;

// C165: the fuel carried.
class TRegistroC165 {
public:
    std::string COD_PART, VEIC_ID, COD_AUT, NR_PASSE, HORA, TEMPER;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
    std::string NOM_MOT, CPF, UF_ID;
};
using TRegistroC165List = TRegistroList<TRegistroC165>;

// C171: the fuel tank of an item.
class TRegistroC171 {
public:
    std::string NUM_TANQUE;
    double QTDE = 0;
};
using TRegistroC171List = TRegistroList<TRegistroC171>;

// C172: the ISSQN of an item.
class TRegistroC172 {
public:
    Currency VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN;
};
using TRegistroC172List = TRegistroList<TRegistroC172>;

// C173: a medicine lot of an item.
class TRegistroC173 {
public:
    std::string LOTE_MED;
    double QTD_ITEM = 0;
    TDateTime DT_FAB, DT_VAL;
    TREVuTipoBaseMedicamento IND_MED{};
    TREVuTipoProduto TP_PROD{};
    Currency VL_TAB_MAX;
};
using TRegistroC173List = TRegistroList<TRegistroC173>;

// C174: a firearm of an item.
class TRegistroC174 {
public:
    TREVuTipoArmaFogo IND_ARM{};
    std::string NUM_ARM, DESCR_COMPL;
};
using TRegistroC174List = TRegistroList<TRegistroC174>;

// C175: a new vehicle of an item.
class TRegistroC175 {
public:
    TREVuIndVeicOper IND_VEIC_OPER{};
    std::string CNPJ, UF, CHASSI_VEIC;
};
using TRegistroC175List = TRegistroList<TRegistroC175>;

// C176: the last entry of an item whose tax substitution is claimed back.
class TRegistroC176 {
public:
    std::string COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E;
    TDateTime DT_ULT_E;
    std::string COD_PART_ULT_E;
    double QUANT_ULT_E = 0;
    double VL_UNIT_ULT_E = 0;
    double VL_UNIT_BC_ST = 0;
    std::string CHAVE_NFE_ULT_E, NUM_ITEM_ULT_E;
    Currency VL_UNIT_BC_ICMS_ULT_E, ALIQ_ICMS_ULT_E, VL_UNIT_LIMITE_BC_ICMS_ULT_E, VL_UNIT_ICMS_ULT_E, ALIQ_ST_ULT_E,
        VL_UNIT_RES;
    std::string COD_RESP_RET;
    TREVuCodMotRes COD_MOT_RES{};
    std::string CHAVE_NFE_RET, COD_PART_NFE_RET, SER_NFE_RET, NUM_NFE_RET, ITEM_NFE_RET, COD_DA, NUM_DA;
    Currency VL_UNIT_RES_FCP_ST;
};
using TRegistroC176List = TRegistroList<TRegistroC176>;

// C177: the IPI seal (layouts before 013) or the complementary information (from 013) of an item.
class TRegistroC177 {
public:
    std::string COD_SELO_IPI;
    Currency QT_SELO_IPI;
    std::string COD_INF_ITEM;
};
using TRegistroC177List = TRegistroList<TRegistroC177>;

// C178: the IPI by unit of an item.
class TRegistroC178 {
public:
    std::string CL_ENQ;
    Currency VL_UNID;
    double QUANT_PAD = 0;
};
using TRegistroC178List = TRegistroList<TRegistroC178>;

// C179: the tax substitution of an item.
class TRegistroC179 {
public:
    Currency BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET, ICMS_RET;
};
using TRegistroC179List = TRegistroList<TRegistroC179>;

// C180: the conversion data of an entry item.
class TRegistroC180 {
public:
    std::string COD_RESP_RET;
    double QUANT_CONV = 0;
    std::string UNID;
    double VL_UNIT_CONV = 0;
    double VL_UNIT_ICMS_OP_CONV = 0;
    double VL_UNIT_BC_ICMS_ST_CONV = 0;
    double VL_UNIT_ICMS_ST_CONV = 0;
    double VL_UNIT_FCP_ST_CONV = 0;
    std::string COD_DA, NUM_DA;
};
using TRegistroC180List = TRegistroList<TRegistroC180>;

// C181: the conversion data of a returned item.
class TRegistroC181 {
public:
    std::string COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    std::string UNID, COD_MOD_SAIDA, SERIE_SAIDA, ECF_FAB_SAIDA, NUM_DOC_SAIDA, CHV_DFE_SAIDA;
    TDateTime DT_DOC_SAIDA;
    std::string NUM_ITEM_SAIDA;
    double VL_UNIT_CONV_SAIDA = 0;
    Variant VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA,
        VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, VL_UNIT_ICMS_OP_CONV_SAIDA,
        VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC181List = TRegistroList<TRegistroC181>;

// C170: an item of the document.
class TRegistroC170 {
public:
    std::string NUM_ITEM, COD_ITEM, DESCR_COMPL;
    double QTD = 0;
    std::string UNID;
    Currency VL_ITEM, VL_DESC;
    TREVuIndMovFisica IND_MOV{};
    std::string CST_ICMS, CFOP, COD_NAT;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TREVuApuracaoIPI IND_APUR{};
    std::string CST_IPI, COD_ENQ;
    Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
    std::string CST_PIS;
    Currency VL_BC_PIS, ALIQ_PIS_PERC;
    double QUANT_BC_PIS = 0;
    double ALIQ_PIS_R = 0;
    Currency VL_PIS;
    std::string CST_COFINS;
    Currency VL_BC_COFINS, ALIQ_COFINS_PERC;
    double QUANT_BC_COFINS = 0;
    double ALIQ_COFINS_R = 0;
    Currency VL_COFINS;
    std::string COD_CTA;
    Currency VL_ABAT_NT;

    TRegistroC171List RegistroC171;
    TRegistroC172List RegistroC172;
    TRegistroC173List RegistroC173;
    TRegistroC174List RegistroC174;
    TRegistroC175List RegistroC175;
    TRegistroC176List RegistroC176;
    TRegistroC177List RegistroC177;
    TRegistroC178List RegistroC178;
    TRegistroC179List RegistroC179;
    TRegistroC180List RegistroC180;
    TRegistroC181List RegistroC181;
};
using TRegistroC170List = TRegistroList<TRegistroC170>;

// C185: the conversion data of an exit item.
class TRegistroC185 {
public:
    std::string NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    std::string UNID;
    double VL_UNIT_CONV = 0;
    Variant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
        VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC185List = TRegistroList<TRegistroC185>;

// C186: the conversion data of a returned entry item.
class TRegistroC186 {
public:
    std::string NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    std::string UNID, COD_MOD_ENTRADA, SERIE_ENTRADA, NUM_DOC_ENTRADA, CHV_DFE_ENTRADA;
    TDateTime DT_DOC_ENTRADA;
    std::string NUM_ITEM_ENTRADA;
    double VL_UNIT_CONV_ENTRADA = 0;
    double VL_UNIT_ICMS_OP_CONV_ENTRADA = 0;
    double VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 0;
    double VL_UNIT_ICMS_ST_CONV_ENTRADA = 0;
    double VL_UNIT_FCP_ST_CONV_ENTRADA = 0;
};
using TRegistroC186List = TRegistroList<TRegistroC186>;

// C191: the poverty-fund amounts of an analytical total.
class TRegistroC191 {
public:
    Currency VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};
using TRegistroC191List = TRegistroList<TRegistroC191>;

// C190: the document's amounts per CST, CFOP and rate.
class TRegistroC190 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    std::string COD_OBS;

    TRegistroC191List RegistroC191;
};
using TRegistroC190List = TRegistroList<TRegistroC190>;

// C197: an adjustment of an observation of the document.
class TRegistroC197 : public TAjusteObservacaoC {};
using TRegistroC197List = TRegistroList<TRegistroC197>;

// C195: an observation of the document.
class TRegistroC195 {
public:
    std::string COD_OBS, TXT_COMPL;

    TRegistroC197List RegistroC197;
};
using TRegistroC195List = TRegistroList<TRegistroC195>;

// C100: a goods document.
class TRegistroC100 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC, DT_E_S;
    Currency VL_DOC;
    TREVuIndPgto IND_PGTO{};
    Currency VL_DESC, VL_ABAT_NT, VL_MERC;
    TREVuIndFrt IND_FRT{};
    Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
        VL_PIS_ST, VL_COFINS_ST;

    TRegistroC101List RegistroC101;
    TRegistroC105List RegistroC105;
    TRegistroC110List RegistroC110;
    TRegistroC120List RegistroC120;
    TRegistroC130List RegistroC130;
    TRegistroC140List RegistroC140;
    TRegistroC160List RegistroC160;
    TRegistroC165List RegistroC165;
    TRegistroC170List RegistroC170;
    TRegistroC185List RegistroC185;
    TRegistroC186List RegistroC186;
    TRegistroC190List RegistroC190;
    TRegistroC195List RegistroC195;
};
using TRegistroC100List = TRegistroList<TRegistroC100>;
