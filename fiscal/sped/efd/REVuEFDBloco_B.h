#pragma once
// The register records of block B of the EFD ICMS/IPI file (ISS of taxpayers of the Distrito
// Federal) and their lists. Every property is a field of the layout under its name; a new record
// has every text empty, every number and date 0 and every enumeration at its first value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

// B025: the amounts of a service document per service.
class TRegistroB025 {
public:
    Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
    std::string COD_SERV;
};
using TRegistroB025List = TRegistroList<TRegistroB025>;

// B020: a service document.
class TRegistroB020 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD;
    TREVuCodSit COD_SIT{};
    std::string SER, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC;
    std::string COD_MUN_SERV;
    Currency VL_CONT, VL_MAT_TERC, VL_SUB, VL_ISNT_ISS, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS_RT, VL_ISS;
    std::string COD_INF_OBS;

    TRegistroB025List RegistroB025;
};
using TRegistroB020List = TRegistroList<TRegistroB020>;

// B035: the amounts of a consolidation per service.
class TRegistroB035 {
public:
    Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
    std::string COD_SERV;
};
using TRegistroB035List = TRegistroList<TRegistroB035>;

// B030: a consolidation of service documents.
class TRegistroB030 {
public:
    std::string COD_MOD, SER, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC;
    Currency QTD_CANC, VL_CONT, VL_ISNT_ISS, VL_BC_ISS, VL_ISS;
    std::string COD_INF_OBS;

    TRegistroB035List RegistroB035;
};
using TRegistroB030List = TRegistroList<TRegistroB030>;

// B350: the service values of an accounting code.
class TRegistroB350 {
public:
    std::string COD_CTD, CTA_ISS, CTA_COSIF;
    Currency QTD_OCOR;
    std::string COD_SERV;
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISS;
    std::string COD_INF_OBS;
};
using TRegistroB350List = TRegistroList<TRegistroB350>;

// B420: the ISS totals per rate and service.
class TRegistroB420 {
public:
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISNT_ISS, VL_ISS;
    std::string COD_SERV;
};
using TRegistroB420List = TRegistroList<TRegistroB420>;

// B440: the ISS retained per participant.
class TRegistroB440 {
public:
    TREVuIndOper IND_OPER{};
    std::string COD_PART;
    Currency VL_CONT_RT, VL_BC_ISS_RT, VL_ISS_RT;
};
using TRegistroB440List = TRegistroList<TRegistroB440>;

// B460: a deduction.
class TRegistroB460 {
public:
    TREVuIndicadorDeducao IND_DED{};
    Currency VL_DED;
    std::string NUM_PROC;
    TREVuIndicadorProcesso IND_PROC{};
    std::string PROC, COD_INF_OBS;
    TREVuIndicadorObrigacao IND_OBR{};
};
using TRegistroB460List = TRegistroList<TRegistroB460>;

// B470: the ISS apuration.
class TRegistroB470 {
public:
    Currency VL_CONT, VL_MAT_TERC, VL_MAT_PROP, VL_SUB, VL_ISNT, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS,
        VL_ISS_RT, VL_DED, VL_ISS_REC, VL_ISS_ST, VL_ISS_REC_UNI;
};
using TRegistroB470List = TRegistroList<TRegistroB470>;

// B510: a professional of the uniprofessional society.
class TRegistroB510 {
public:
    std::string IND_PROF, IND_ESC, IND_SOC, CPF, NOME;
};
using TRegistroB510List = TRegistroList<TRegistroB510>;

// B500: the uniprofessional society.
class TRegistroB500 {
public:
    Currency VL_REC, QTD_PROF, VL_OR;

    TRegistroB510List RegistroB510;
};
using TRegistroB500List = TRegistroList<TRegistroB500>;

// B001: whether the block has data, with the lists directly under it. A new one is without data.
class TRegistroB001 : public TOpenBlocos {
public:
    TRegistroB001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistroB020List RegistroB020;
    TRegistroB030List RegistroB030;
    TRegistroB350List RegistroB350;
    TRegistroB420List RegistroB420;
    TRegistroB440List RegistroB440;
    TRegistroB460List RegistroB460;
    TRegistroB470List RegistroB470;
    TRegistroB500List RegistroB500;
};

// B990: the number of lines of the block, B001 and B990 included.
class TRegistroB990 {
public:
    int QTD_LIN_B = 0;
};
