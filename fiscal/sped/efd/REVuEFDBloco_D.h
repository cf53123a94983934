#pragma once
// The register records of block D of the EFD ICMS/IPI file (transport and communication services)
// and their lists. Every property is a field of the layout under its name, in file order; a new
// record has every text empty, every number and date 0 and every enumeration at its first value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

// --- D100: transport documents -------------------------------------------------------------------

// D101: the ICMS shared between states of a service to a final consumer.
class TRegistroD101 {
public:
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
using TRegistroD101List = TRegistroList<TRegistroD101>;

// D120: the municipalities and the vehicle of a D110 item.
class TRegistroD120 {
public:
    std::string COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID;
};
using TRegistroD120List = TRegistroList<TRegistroD120>;

// D110: an item of a road-freight document. The item number is NUN_ITEM (so spelled).
class TRegistroD110 {
public:
    int NUN_ITEM = 0;
    std::string COD_ITEM;
    Currency VL_SERV, VL_OUT;

    TRegistroD120List RegistroD120;
};
using TRegistroD110List = TRegistroList<TRegistroD110>;

// D130: road freight with redispatch.
class TRegistroD130 {
public:
    std::string COD_PART_CONSG, COD_PART_RED;
    TREVuTipoFreteRedespacho IND_FRT_RED{};
    std::string COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
    Currency VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
    std::string UF_ID;
};
using TRegistroD130List = TRegistroList<TRegistroD130>;

// D140: waterway freight.
class TRegistroD140 {
public:
    std::string COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
    TREVuTipoVeiculo IND_VEIC{};
    std::string VEIC_ID;
    TREVuTipoNavegacao IND_NAV{};
    std::string VIAGEM;
    Currency VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};
using TRegistroD140List = TRegistroList<TRegistroD140>;

// D150: air freight.
class TRegistroD150 {
public:
    std::string COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
    TREVuTipoTarifa IND_TFA{};
    Currency VL_PESO_TX, VL_TX_TERR, VL_TX_RED, VL_OUT, VL_TX_ADV;
};
using TRegistroD150List = TRegistroList<TRegistroD150>;

// D161: the collection and delivery places of a multimodal cargo.
class TRegistroD161 {
public:
    TREVuTipoTransporte IND_CARGA{};
    std::string CNPJ_COL, IE_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, COD_MUN_ENTG;
};
using TRegistroD161List = TRegistroList<TRegistroD161>;

// D162: a document of the goods carried.
class TRegistroD162 {
public:
    std::string COD_MOD, SER, NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_MERC;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
};
using TRegistroD162List = TRegistroList<TRegistroD162>;

// D160: a shipment (rail and road cargo).
class TRegistroD160 {
public:
    std::string DESPACHO, CNPJ_CPF_REM, IE_REM, COD_MUN_ORI, CNPJ_CPF_DEST, IE_DEST, COD_MUN_DEST;

    TRegistroD161List RegistroD161;
    TRegistroD162List RegistroD162;
};
using TRegistroD160List = TRegistroList<TRegistroD160>;

// D170: multimodal freight.
class TRegistroD170 {
public:
    std::string COD_PART_CONSG, COD_PART_RED, COD_MUN_ORIG, COD_MUN_DEST, OTM;
    TREVuNaturezaFrete IND_NAT_FRT{};
    Currency VL_LIQ_FRT, VL_GRIS, VL_PDG, VL_OUT, VL_FRT;
    std::string VEIC_ID, UF_ID;
};
using TRegistroD170List = TRegistroList<TRegistroD170>;

// D180: a leg of a multimodal transport.
class TRegistroD180 {
public:
    std::string NUM_SEQ;
    TREVuIndEmit IND_EMIT{};
    std::string CNPJ_EMIT, UF_EMIT, IE_EMIT, COD_MUN_ORIG, CNPJ_CPF_TOM, UF_TOM, IE_TOM, COD_MUN_DEST, COD_MOD, SER,
        SUB, NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC;
};
using TRegistroD180List = TRegistroList<TRegistroD180>;

// D190: the amounts of a document per CST, CFOP and rate.
class TRegistroD190 {
public:
    std::string CST_ICMS;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    std::string COD_OBS;

    // The CFOP as stored, without blanks and "(", ")", ",", "-", ".", "/".
    const std::string& CFOP() const noexcept { return m_cfop; }
    // Stores `value` with every blank and every "(", ")", ",", "-", ".", "/" removed: 5.102 is
    // kept as 5102.
    void SetCFOP(std::string_view value);

private:
    std::string m_cfop;
};
using TRegistroD190List = TRegistroList<TRegistroD190>;

// D197: an adjustment of a D195 observation.
class TRegistroD197 {
public:
    std::string COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroD197List = TRegistroList<TRegistroD197>;

// D195: an observation of the fiscal posting.
class TRegistroD195 {
public:
    std::string COD_OBS, TXT_COMPL;

    TRegistroD197List RegistroD197;
};
using TRegistroD195List = TRegistroList<TRegistroD195>;

// D100: a transport document (CT-e and the older bills of lading).
class TRegistroD100 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB, NUM_DOC, CHV_CTE;
    TDateTime DT_DOC, DT_A_P;
    std::string TP_CT_e, CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    TREVuIndFrt IND_FRT{};
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    std::string COD_INF, COD_CTA, COD_MUN_ORIG, COD_MUN_DEST;

    TRegistroD101List RegistroD101;
    TRegistroD110List RegistroD110;
    TRegistroD130List RegistroD130;
    TRegistroD140List RegistroD140;
    TRegistroD150List RegistroD150;
    TRegistroD160List RegistroD160;
    TRegistroD170List RegistroD170;
    TRegistroD180List RegistroD180;
    TRegistroD190List RegistroD190;
    TRegistroD195List RegistroD195;
};
using TRegistroD100List = TRegistroList<TRegistroD100>;

// --- D300: passenger road transport summed per range -------------------------------------------------

// D301: a cancelled number of the range.
class TRegistroD301 {
public:
    std::string NUM_DOC_CANC;
};
using TRegistroD301List = TRegistroList<TRegistroD301>;

// D310: the amounts of the range per municipality of origin.
class TRegistroD310 {
public:
    std::string COD_MUN_ORIG;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD310List = TRegistroList<TRegistroD310>;

// D300: a numbered range of passenger tickets per CST, CFOP and rate.
class TRegistroD300 {
public:
    std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, CST_ICMS, CFOP;
    Currency ALIQ_ICMS;
    TDateTime DT_DOC;
    Currency VL_OPR, VL_DESC, VL_SERV, VL_SEG, VL_OUT_DESP, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    std::string COD_OBS, COD_CTA;

    TRegistroD301List RegistroD301;
    TRegistroD310List RegistroD310;
};
using TRegistroD300List = TRegistroList<TRegistroD300>;

// --- D350: fiscal printers of passenger transport -------------------------------------------------

// D360: the PIS and COFINS of a day.
class TRegistroD360 {
public:
    Currency VL_PIS, VL_COFINS;
};
using TRegistroD360List = TRegistroList<TRegistroD360>;

// D370: a partial totaliser per municipality of origin.
class TRegistroD370 {
public:
    std::string COD_MUN_ORIG;
    Currency VL_SERV;
    int QTD_BILH = 0;
    Currency VL_BC_ICMS, VL_ICMS;
};
using TRegistroD370List = TRegistroList<TRegistroD370>;

// D365: a partial totaliser of the day.
class TRegistroD365 {
public:
    std::string COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    std::string NR_TOT, DESCR_NR_TOT;

    TRegistroD370List RegistroD370;
};
using TRegistroD365List = TRegistroList<TRegistroD365>;

// D390: the day's amounts per CST and CFOP.
class TRegistroD390 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN, VL_BC_ICMS, VL_ICMS;
    std::string COD_OBS;
};
using TRegistroD390List = TRegistroList<TRegistroD390>;

// D355: one day of a fiscal printer (its reduction Z).
class TRegistroD355 {
public:
    TDateTime DT_DOC;
    int CRO = 0;
    int CRZ = 0;
    int NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;

    TRegistroD360List RegistroD360;
    TRegistroD365List RegistroD365;
    TRegistroD390List RegistroD390;
};
using TRegistroD355List = TRegistroList<TRegistroD355>;

// D350: a fiscal printer.
class TRegistroD350 {
public:
    std::string COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;

    TRegistroD355List RegistroD355;
};
using TRegistroD350List = TRegistroList<TRegistroD350>;

// --- D400: summaries of a participant's movement -------------------------------------------------------

// D411: a cancelled number of a D410 range.
class TRegistroD411 {
public:
    std::string NUM_DOC_CANC;
};
using TRegistroD411List = TRegistroList<TRegistroD411>;

// D410: a range of documents of the summary.
class TRegistroD410 {
public:
    std::string COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC;
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS;

    TRegistroD411List RegistroD411;
};
using TRegistroD410List = TRegistroList<TRegistroD410>;

// D420: the summary's amounts per municipality of origin.
class TRegistroD420 {
public:
    std::string COD_MUN_ORIG;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD420List = TRegistroList<TRegistroD420>;

// D400: the summary document of a participant.
class TRegistroD400 {
public:
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    std::string COD_CTA;

    TRegistroD410List RegistroD410;
    TRegistroD420List RegistroD420;
};
using TRegistroD400List = TRegistroList<TRegistroD400>;

// --- D500: communication and telecommunication invoices -----------------------------------------------

// D510: an item of the invoice.
class TRegistroD510 {
public:
    std::string NUM_ITEM, COD_ITEM, COD_CLASS;
    Currency QTD;
    std::string UNID;
    Currency VL_ITEM, VL_DESC;
    std::string CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF;
    TREVuIndReceita IND_REC{};
    std::string COD_PART;
    Currency VL_PIS, VL_COFINS;
    std::string COD_CTA;
};
using TRegistroD510List = TRegistroList<TRegistroD510>;

// D530: the terminal and the period of the service.
class TRegistroD530 {
public:
    TREVuServicoPrestado IND_SERV{};
    TDateTime DT_INI_SERV, DT_FIN_SERV;
    std::string PER_FISCAL, COD_AREA, TERMINAL;
};
using TRegistroD530List = TRegistroList<TRegistroD530>;

// D590: the invoice's amounts per CST and CFOP.
class TRegistroD590 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    std::string COD_OBS;
};
using TRegistroD590List = TRegistroList<TRegistroD590>;

// D500: a communication service invoice.
class TRegistroD500 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB, NUM_DOC;
    TDateTime DT_DOC, DT_A_P;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    std::string COD_INF;
    Currency VL_PIS, VL_COFINS;
    std::string COD_CTA;
    TREVuTpAssinante TP_ASSINANTE{};

    TRegistroD510List RegistroD510;
    TRegistroD530List RegistroD530;
    TRegistroD590List RegistroD590;
};
using TRegistroD500List = TRegistroList<TRegistroD500>;

// --- D600: consolidation of communication services per municipality ------------------------------------

// D610: an item of the consolidation.
class TRegistroD610 {
public:
    int COD_CLASS = 0;
    std::string COD_ITEM;
    Currency QTD;
    std::string UNID;
    Currency VL_ITEM;
};
using TRegistroD610List = TRegistroList<TRegistroD610>;

// D690: the consolidation's amounts per CST and CFOP.
class TRegistroD690 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    std::string COD_OBS;
};
using TRegistroD690List = TRegistroList<TRegistroD690>;

// D600: a consolidation per municipality, consumption class and quantity of documents.
class TRegistroD600 {
public:
    std::string COD_MOD, COD_MUN, SER;
    int SUB = 0;
    int COD_CONS = 0;
    int QTD_CONS = 0;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;

    TRegistroD610List RegistroD610;
    TRegistroD690List RegistroD690;
};
using TRegistroD600List = TRegistroList<TRegistroD600>;

// --- D695: consolidation of the services of a master file --------------------------------------------

// D697: the amounts of a D696 per state.
class TRegistroD697 {
public:
    std::string UF;
    Currency VL_BC_ICMS, VL_ICMS;
};
using TRegistroD697List = TRegistroList<TRegistroD697>;

// D696: the range's amounts per CST and CFOP.
class TRegistroD696 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    std::string COD_OBS;

    TRegistroD697List RegistroD697;
};
using TRegistroD696List = TRegistroList<TRegistroD696>;

// D695: a range of order numbers of a master file.
class TRegistroD695 {
public:
    std::string COD_MOD, SER;
    int NRO_ORD_INI = 0;
    int NRO_ORD_FIN = 0;
    TDateTime DT_DOC_INI, DT_DOC_FIN;
    std::string NOM_MEST, CHV_COD_DIG;

    TRegistroD696List RegistroD696;
};
using TRegistroD695List = TRegistroList<TRegistroD695>;

// --- D700: electronic communication invoices (model 62) --------------------------------------------

// D731: the FCP of a D730.
class TRegistroD731 {
public:
    Currency VL_FCP_OP;
};
using TRegistroD731List = TRegistroList<TRegistroD731>;

// D730: the invoice's amounts per CST and CFOP.
class TRegistroD730 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    std::string COD_OBS;

    TRegistroD731List RegistroD731;
};
using TRegistroD730List = TRegistroList<TRegistroD730>;

// D737: an adjustment of a D735 observation.
class TRegistroD737 {
public:
    std::string COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroD737List = TRegistroList<TRegistroD737>;

// D735: an observation of the fiscal posting.
class TRegistroD735 {
public:
    std::string COD_OBS, TXT_COMPL;

    TRegistroD737List RegistroD737;
};
using TRegistroD735List = TRegistroList<TRegistroD735>;

// D700: an electronic communication invoice.
class TRegistroD700 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, NUM_DOC;
    TDateTime DT_DOC, DT_E_S;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    std::string COD_INF;
    Currency VL_PIS, VL_COFINS;
    std::string CHV_DOCe;
    TREVuFinEmissaoFaturaEletronica FIN_DOCe{};
    TREVuTipoFaturamentoDocumentoEletronico TIP_FAT{};
    std::string COD_MOD_DOC_REF, CHV_DOCe_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF, COD_MUN_DEST;
    Currency DED;

    TRegistroD730List RegistroD730;
    TRegistroD735List RegistroD735;
};
using TRegistroD700List = TRegistroList<TRegistroD700>;

// --- D750: consolidation of electronic communication invoices ------------------------------------------

// D761: the FCP of a D760.
class TRegistroD761 {
public:
    Currency VL_FCP_OP;
};
using TRegistroD761List = TRegistroList<TRegistroD761>;

// D760: the consolidation's amounts per CST and CFOP.
class TRegistroD760 {
public:
    std::string CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    std::string COD_OBS;

    TRegistroD761List RegistroD761;
};
using TRegistroD760List = TRegistroList<TRegistroD760>;

// D750: a consolidation per model, series and day.
class TRegistroD750 {
public:
    std::string COD_MOD, SER;
    TDateTime DT_DOC;
    Currency QTD_CONS;
    TREVuIndicadorFormaPagto IND_PREPAGO{};
    Currency VL_DOC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DESC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS, DED;

    TRegistroD760List RegistroD760;
};
using TRegistroD750List = TRegistroList<TRegistroD750>;

// --- Opening and closing ---------------------------------------------------------------------------

// D001: whether the block has data, with the nine first-level lists. A new one is without data.
class TRegistroD001 : public TOpenBlocos {
public:
    TRegistroD001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistroD100List RegistroD100;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD400List RegistroD400;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
    TRegistroD695List RegistroD695;
    TRegistroD700List RegistroD700;
    TRegistroD750List RegistroD750;
};

// D990: the number of lines of the block, D001 and D990 included.
class TRegistroD990 {
public:
    int QTD_LIN_D = 0;
};
