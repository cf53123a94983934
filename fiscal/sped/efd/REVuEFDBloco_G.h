#pragma once
// The register records of block G of the EFD ICMS/IPI file (the ICMS credits on fixed assets,
// CIAP) and their lists. Every property is a field of the layout under its name, in file order; a
// new record has every text empty, every number and date 0 and every enumeration at its first
// value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

// G126: the instalment of an asset's credit in one period.
class TRegistroG126 {
public:
    TDateTime DT_INI;
    TDateTime DT_FIN;
    int NUM_PARC = 0;
    Currency VL_PARC_PASS, VL_TRIB_OC, VL_TOTAL;
    double IND_PER_SAI = 0;
    Currency VL_PARC_APROP;
};
using TRegistroG126List = TRegistroList<TRegistroG126>;

// G140: an item of the document of an asset.
class TRegistroG140 {
public:
    std::string NUM_ITEM, COD_ITEM;
    double QTDE = 0;
    std::string UNID;
    double VL_ICMS_OP_APLICADO = 0;
    double VL_ICMS_ST_APLICADO = 0;
    double VL_ICMS_FRT_APLICADO = 0;
    double VL_ICMS_DIF_APLICADO = 0;
};
using TRegistroG140List = TRegistroList<TRegistroG140>;

// G130: a fiscal document of an asset.
class TRegistroG130 {
public:
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART, COD_MOD, SERIE, NUM_DOC, CHV_NFE_CTE;
    TDateTime DT_DOC;
    std::string NUM_DA;

    TRegistroG140List RegistroG140;
};
using TRegistroG130List = TRegistroList<TRegistroG130>;

// G125: a movement of one asset.
class TRegistroG125 {
public:
    std::string COD_IND_BEM;
    TDateTime DT_MOV;
    TREVuMovimentoBens TIPO_MOV{};
    Currency VL_IMOB_ICMS_OP, VL_IMOB_ICMS_ST, VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF;
    int NUM_PARC = 0;
    Currency VL_PARC_PASS, VL_PARC_APROP;

    TRegistroG126List RegistroG126;
    TRegistroG130List RegistroG130;
};
using TRegistroG125List = TRegistroList<TRegistroG125>;

// G110: the CIAP assessment of the period.
class TRegistroG110 {
public:
    TDateTime DT_INI;
    TDateTime DT_FIN;
    std::string MODO_CIAP;
    Currency SALDO_IN_ICMS, SALDO_FN_ICMS, SOM_PARC, VL_TRIB_EXP, VL_TOTAL;
    double IND_PER_SAI = 0;
    Currency ICMS_APROP, SOM_ICMS_OC;

    TRegistroG125List RegistroG125;
};
using TRegistroG110List = TRegistroList<TRegistroG110>;

// G001: the opening of block G. A new one is without data.
class TRegistroG001 : public TOpenBlocos {
public:
    TRegistroG001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistroG110List RegistroG110;
};

// G990: the closing of block G.
class TRegistroG990 {
public:
    int QTD_LIN_G = 0;  // the lines of the block, G001 to G990
};
