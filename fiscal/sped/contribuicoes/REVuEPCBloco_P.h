#pragma once
// The register records of block P of the EFD Contribuições file (contribution on gross revenue)
// and their lists. REG holds a register code the writer does not use: each line starts with the
// register's own code.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace contribuicoes {

// P110: the detail of a value of P100.
class TRegistroP110 {
public:
    std::string REG, NUM_CAMPO, COD_DET;
    Currency DET_VALOR;
    std::string INF_COMPL;
};
using TRegistroP110List = TRegistroList<TRegistroP110>;

// P199: a process behind P100.
class TRegistroP199 {
public:
    std::string REG, NUM_PROC, IND_PROC;
};
using TRegistroP199List = TRegistroList<TRegistroP199>;

// P100: the contribution of one economic activity.
class TRegistroP100 {
public:
    std::string REG;
    TDateTime DT_INI, DT_FIM;
    Currency VL_REC_TOT_EST;
    std::string COD_ATIV_ECON;
    Currency VL_REC_ATIV_ESTAB, VL_EXC, VL_BC_CONT, ALIQ_CONT, VL_CONT_APU;
    std::string COD_CTA, INFO_COMPL;

    TRegistroP110List RegistroP110;
    TRegistroP199List RegistroP199;
};
using TRegistroP100List = TRegistroList<TRegistroP100>;

// P010: an establishment, by its CNPJ.
class TRegistroP010 {
public:
    std::string REG, CNPJ;

    TRegistroP100List RegistroP100;
};
using TRegistroP010List = TRegistroList<TRegistroP010>;

// P210: an adjustment of the consolidated contribution.
class TRegistroP210 {
public:
    std::string REG, IND_AJ;
    Currency VL_AJ;
    std::string COD_AJ, NUM_DOC, DESCR_AJ;
    TDateTime DT_REF;
};
using TRegistroP210List = TRegistroList<TRegistroP210>;

// P200: the contribution consolidated per reference period and payment code.
class TRegistroP200 {
public:
    std::string REG, PER_REF;
    Currency VL_TOT_CONT_APU, VL_TOT_AJ_REDUC, VL_TOT_AJ_ACRES, VL_TOT_CONT_DEV;
    std::string COD_REC;

    TRegistroP210List RegistroP210;
};
using TRegistroP200List = TRegistroList<TRegistroP200>;

// P001: the opening of block P. A new one is with data.
class TRegistroP001 : public TOpenBlocos {
public:
    TRegistroP010List RegistroP010;
    TRegistroP200List RegistroP200;
};

// P990: the closing of block P.
class TRegistroP990 {
public:
    int QTD_LIN_P = 0;  // the lines of the block, P001 to P990
};

}  // namespace contribuicoes
