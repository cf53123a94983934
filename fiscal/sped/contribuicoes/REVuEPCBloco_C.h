#pragma once
// The register records of block C of the EFD Contribuições file (documents of goods) and their
// lists, per establishment (C010). Every property is a field of the layout under its name, in file
// order; a new record has every text empty, every number and date 0, every enumeration at its
// first value and every variant unset. How each variant is written (empty when unset, or taken as
// zero) is the writer's, register by register.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace contribuicoes {

// --- Process registers: a process a document or consolidation refers to -------------------------

class TRegistroC111 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistroC111List = TRegistroList<TRegistroC111>;
class TRegistroC188 : public TRegistroC111 {};
using TRegistroC188List = TRegistroList<TRegistroC188>;
class TRegistroC198 : public TRegistroC111 {};
using TRegistroC198List = TRegistroList<TRegistroC198>;
class TRegistroC489 : public TRegistroC111 {};
using TRegistroC489List = TRegistroList<TRegistroC489>;
class TRegistroC499 : public TRegistroC111 {};
using TRegistroC499List = TRegistroList<TRegistroC499>;
class TRegistroC509 : public TRegistroC111 {};
using TRegistroC509List = TRegistroList<TRegistroC509>;
class TRegistroC609 : public TRegistroC111 {};
using TRegistroC609List = TRegistroList<TRegistroC609>;
class TRegistroC830 : public TRegistroC111 {};
using TRegistroC830List = TRegistroList<TRegistroC830>;
class TRegistroC890 : public TRegistroC111 {};
using TRegistroC890List = TRegistroList<TRegistroC890>;

// --- C100: a document (NF-e, NF) with its items ---------------------------------------------------

// C110: complementary information of the document.
class TRegistroC110 {
public:
    std::string COD_INF, TXT_COMPL;
};
using TRegistroC110List = TRegistroList<TRegistroC110>;

// C120: an import operation of the document.
class TRegistroC120 {
public:
    TREVuDoctoImporta COD_DOC_IMP{};
    std::string NUM_DOC__IMP;
    Currency PIS_IMP, COFINS_IMP;
    std::string NUM_ACDRAW;
};
using TRegistroC120List = TRegistroList<TRegistroC120>;

// C170: an item of the document.
class TRegistroC170 {
public:
    std::string NUM_ITEM, COD_ITEM, DESCR_COMPL;
    Variant QTD;
    std::string UNID;
    Currency VL_ITEM, VL_DESC;
    TREVuIndMovFisica IND_MOV{};
    TREVuCstIcms CST_ICMS{};
    std::string CFOP, COD_NAT;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TREVuApuracaoIPI IND_APUR{};
    TREVuCstIpi CST_IPI{};
    std::string COD_ENQ;
    Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS, ALIQ_PIS_PERC, QUANT_BC_PIS, ALIQ_PIS_R, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS, ALIQ_COFINS_PERC, QUANT_BC_COFINS, ALIQ_COFINS_R, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC170List = TRegistroList<TRegistroC170>;

// C175: the document consolidated per CFOP and tax situations.
class TRegistroC175 {
public:
    std::string CFOP;
    Variant VL_OPR, VL_DESC;
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_CTA, INFO_COMPL;
};
using TRegistroC175List = TRegistroList<TRegistroC175>;

class TRegistroC100 {
public:
    TREVuIndTipoOper IND_OPER{};
    TREVuEmitente IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC;
    TDateTime DT_E_S;
    Currency VL_DOC;
    TREVuIndPgto IND_PGTO{};
    Currency VL_DESC, VL_ABAT_NT, VL_MERC;
    TREVuIndFrt IND_FRT{};
    Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
        VL_PIS_ST, VL_COFINS_ST;

    TRegistroC110List RegistroC110;
    TRegistroC111List RegistroC111;
    TRegistroC120List RegistroC120;
    TRegistroC170List RegistroC170;
    TRegistroC175List RegistroC175;
};
using TRegistroC100List = TRegistroList<TRegistroC100>;

// --- C180: consolidation per item over a period of documents -------------------------------------

// C181: its PIS.
class TRegistroC181 {
public:
    TREVuCstPis CST_PIS{};
    std::string CFOP;
    Currency VL_ITEM;
    Variant VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    std::string COD_CTA;
};
using TRegistroC181List = TRegistroList<TRegistroC181>;

// C185: its COFINS.
class TRegistroC185 {
public:
    TREVuCstCofins CST_COFINS{};
    std::string CFOP;
    Currency VL_ITEM;
    Variant VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC185List = TRegistroList<TRegistroC185>;

class TRegistroC180 {
public:
    std::string COD_MOD;
    TDateTime DT_DOC_INI;
    TDateTime DT_DOC_FIN;
    std::string COD_ITEM, COD_NCM, EX_IPI;
    Currency VL_TOT_ITEM;

    TRegistroC181List RegistroC181;
    TRegistroC185List RegistroC185;
    TRegistroC188List RegistroC188;
};
using TRegistroC180List = TRegistroList<TRegistroC180>;

// --- C190: consolidation per item over a reference period -----------------------------------------

// C191: its PIS per participant.
class TRegistroC191 {
public:
    std::string CNPJ_CPF_PART;
    TREVuCstPis CST_PIS{};
    int CFOP = 0;
    Currency VL_ITEM;
    Variant VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    std::string COD_CTA;
};
using TRegistroC191List = TRegistroList<TRegistroC191>;

// C195: its COFINS per participant.
class TRegistroC195 {
public:
    std::string CNPJ_CPF_PART;
    TREVuCstCofins CST_COFINS{};
    int CFOP = 0;
    Currency VL_ITEM;
    Variant VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
    Currency VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC195List = TRegistroList<TRegistroC195>;

// C199: an import operation of the consolidation.
class TRegistroC199 {
public:
    TREVuDoctoImporta COD_DOC_IMP{};
    std::string NUM_DOC__IMP;
    Currency VL_PIS_IMP, VL_COFINS_IMP;
    std::string NUM_ACDRAW;
};
using TRegistroC199List = TRegistroList<TRegistroC199>;

class TRegistroC190 {
public:
    std::string COD_MOD;
    TDateTime DT_REF_INI;
    TDateTime DT_REF_FIN;
    std::string COD_ITEM, COD_NCM, EX_IPI;
    Currency VL_TOT_ITEM;

    TRegistroC191List RegistroC191;
    TRegistroC195List RegistroC195;
    TRegistroC198List RegistroC198;
    TRegistroC199List RegistroC199;
};
using TRegistroC190List = TRegistroList<TRegistroC190>;

// --- C380: consolidation of documents over a period -----------------------------------------------

// C381: its PIS per item.
class TRegistroC381 {
public:
    TREVuCstPis CST_PIS{};
    std::string COD_ITEM;
    Currency VL_ITEM;
    Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    std::string COD_CTA;
};
using TRegistroC381List = TRegistroList<TRegistroC381>;

// C385: its COFINS per item.
class TRegistroC385 {
public:
    TREVuCstCofins CST_COFINS{};
    std::string COD_ITEM;
    Currency VL_ITEM;
    Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC385List = TRegistroList<TRegistroC385>;

class TRegistroC380 {
public:
    std::string COD_MOD;
    TDateTime DT_DOC_INI;
    TDateTime DT_DOC_FIN;
    int NUM_DOC_INI = 0;
    int NUM_DOC_FIN = 0;
    Currency VL_DOC, VL_DOC_CANC;

    TRegistroC381List RegistroC381;
    TRegistroC385List RegistroC385;
};
using TRegistroC380List = TRegistroList<TRegistroC380>;

// --- C395: a document of acquisition with credit --------------------------------------------------

// C396: an item of the document.
class TRegistroC396 {
public:
    std::string COD_ITEM;
    Currency VL_ITEM, VL_DESC;
    TREVuNatBcCred NAT_BC_CRED{};
    TREVuCstPis CST_PIS{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC396List = TRegistroList<TRegistroC396>;

class TRegistroC395 {
public:
    std::string COD_MOD, COD_PART, SER, SUB_SER, NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC;

    TRegistroC396List RegistroC396;
};
using TRegistroC395List = TRegistroList<TRegistroC395>;

// --- C400: a fiscal printer with its reductions ---------------------------------------------------

// C481: the PIS of a reduction per item.
class TRegistroC481 {
public:
    TREVuCstPis CST_PIS{};
    Currency VL_ITEM;
    Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    std::string COD_ITEM, COD_CTA;
};
using TRegistroC481List = TRegistroList<TRegistroC481>;

// C485: the COFINS of a reduction per item.
class TRegistroC485 {
public:
    TREVuCstCofins CST_COFINS{};
    Currency VL_ITEM;
    Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_ITEM, COD_CTA;
};
using TRegistroC485List = TRegistroList<TRegistroC485>;

// C405: a reduction Z of the printer.
class TRegistroC405 {
public:
    TDateTime DT_DOC;
    int CRO = 0;
    int CRZ = 0;
    int NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;

    TRegistroC481List RegistroC481;
    TRegistroC485List RegistroC485;
};
using TRegistroC405List = TRegistroList<TRegistroC405>;

class TRegistroC400 {
public:
    std::string COD_MOD, ECF_MOD, ECF_FAB;
    int ECF_CX = 0;

    TRegistroC405List RegistroC405;
    TRegistroC489List RegistroC489;
};
using TRegistroC400List = TRegistroList<TRegistroC400>;

// --- C490: consolidation of fiscal-printer documents over a period -------------------------------

// C491: its PIS per item.
class TRegistroC491 {
public:
    std::string COD_ITEM;
    TREVuCstPis CST_PIS{};
    int CFOP = 0;
    Currency VL_ITEM;
    Variant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    std::string COD_CTA;
};
using TRegistroC491List = TRegistroList<TRegistroC491>;

// C495: its COFINS per item.
class TRegistroC495 {
public:
    std::string COD_ITEM;
    TREVuCstCofins CST_COFINS{};
    int CFOP = 0;
    Currency VL_ITEM;
    Variant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC495List = TRegistroList<TRegistroC495>;

class TRegistroC490 {
public:
    TDateTime DT_DOC_INI;
    TDateTime DT_DOC_FIN;
    std::string COD_MOD;

    TRegistroC491List RegistroC491;
    TRegistroC495List RegistroC495;
    TRegistroC499List RegistroC499;
};
using TRegistroC490List = TRegistroList<TRegistroC490>;

// --- C500: a document of energy, water or gas with credit -----------------------------------------

// C501: its PIS.
class TRegistroC501 {
public:
    TREVuCstPis CST_PIS{};
    Currency VL_ITEM;
    TREVuNatBcCred NAT_BC_CRED{};
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA;
};
using TRegistroC501List = TRegistroList<TRegistroC501>;

// C505: its COFINS.
class TRegistroC505 {
public:
    TREVuCstCofins CST_COFINS{};
    Currency VL_ITEM;
    TREVuNatBcCred NAT_BC_CRED{};
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC505List = TRegistroList<TRegistroC505>;

class TRegistroC500 {
public:
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER;
    int SUB = 0;
    int NUM_DOC = 0;
    TDateTime DT_DOC;
    TDateTime DT_ENT;
    Currency VL_DOC, VL_ICMS;
    std::string COD_INF;
    Currency VL_PIS, VL_COFINS;
    std::string CHV_DOCe;  // written from layout 3.20 (vlVersao320) on

    TRegistroC501List RegistroC501;
    TRegistroC505List RegistroC505;
    TRegistroC509List RegistroC509;
};
using TRegistroC500List = TRegistroList<TRegistroC500>;

// --- C600: consolidation of the documents of a day ------------------------------------------------

// C601: its PIS.
class TRegistroC601 {
public:
    TREVuCstPis CST_PIS{};
    Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    std::string COD_CTA;
};
using TRegistroC601List = TRegistroList<TRegistroC601>;

// C605: its COFINS.
class TRegistroC605 {
public:
    TREVuCstCofins CST_COFINS{};
    Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC605List = TRegistroList<TRegistroC605>;

class TRegistroC600 {
public:
    std::string COD_MOD;
    int COD_MUN = 0;
    std::string SER;
    int SUB = 0;
    int COD_CONS = 0;
    int QTD_CONS = 0;
    int QTD_CANC = 0;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_DESC;
    int CONS = 0;
    Currency VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;

    TRegistroC601List RegistroC601;
    TRegistroC605List RegistroC605;
    TRegistroC609List RegistroC609;
};
using TRegistroC600List = TRegistroList<TRegistroC600>;

// --- C800: CF-e SAT documents, held but never written ---------------------------------------------

class TRegistroC810 {
public:
    std::string CFOP;
    Currency VL_ITEM;
    std::string COD_ITEM;
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC810List = TRegistroList<TRegistroC810>;

class TRegistroC820 {
public:
    std::string CFOP;
    Currency VL_ITEM;
    std::string COD_ITEM;
    TREVuCstPis CST_PIS{};
    Variant QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC820List = TRegistroList<TRegistroC820>;

class TRegistroC800 {
public:
    std::string COD_MOD;
    TREVuCodSit COD_SIT{};
    int NUM_CFE = 0;
    TDateTime DT_DOC;
    Variant VL_CFE, VL_PIS, VL_COFINS;
    std::string CNPJ_CPF, NR_SAT, CHV_CFE;
    Variant VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS, VL_PIS_ST, VL_COFINS_ST;

    TRegistroC810List RegistroC810;
    TRegistroC820List RegistroC820;
    TRegistroC830List RegistroC830;
};
using TRegistroC800List = TRegistroList<TRegistroC800>;

// --- C860: summary per fiscal equipment (SAT) and day, from May 2015 ------------------------------

// C870: an item with rates on value.
class TRegistroC870 {
public:
    std::string COD_ITEM, CFOP;
    Variant VL_ITEM, VL_DESC;
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC870List = TRegistroList<TRegistroC870>;

// C880: an item with rates on quantity.
class TRegistroC880 {
public:
    std::string COD_ITEM, CFOP;
    Variant VL_ITEM;
    TREVuCstPis CST_PIS{};
    Variant QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroC880List = TRegistroList<TRegistroC880>;

class TRegistroC860 {
public:
    std::string COD_MOD;
    int NR_SAT = 0;
    TDateTime DT_DOC;
    int DOC_INI = 0;
    int DOC_FIM = 0;

    TRegistroC870List RegistroC870;
    TRegistroC880List RegistroC880;
    TRegistroC890List RegistroC890;
};
using TRegistroC860List = TRegistroList<TRegistroC860>;

// --- The establishment, opening and closing -------------------------------------------------------

// C010: an establishment, with its groups of documents.
class TRegistroC010 {
public:
    std::string CNPJ;
    TREVuIndEscrituracao IND_ESCRI{};

    TRegistroC100List RegistroC100;
    TRegistroC180List RegistroC180;
    TRegistroC190List RegistroC190;
    TRegistroC380List RegistroC380;
    TRegistroC395List RegistroC395;
    TRegistroC400List RegistroC400;
    TRegistroC490List RegistroC490;
    TRegistroC500List RegistroC500;
    TRegistroC600List RegistroC600;
    TRegistroC800List RegistroC800;
    TRegistroC860List RegistroC860;
};
using TRegistroC010List = TRegistroList<TRegistroC010>;

// C001: the opening of block C. A new one is with data.
class TRegistroC001 : public TOpenBlocos {
public:
    TRegistroC010List RegistroC010;
};

// C990: the closing of block C.
class TRegistroC990 {
public:
    int QTD_LIN_C = 0;  // the lines of the block over all passes, C001 to C990
};

}  // namespace contribuicoes
