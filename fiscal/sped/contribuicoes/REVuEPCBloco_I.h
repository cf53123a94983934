#pragma once
// The register records of block I of the EFD Contribuições file (financial institutions and
// similar legal persons) and their lists.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include <string>

namespace contribuicoes {

// A process behind an I100, an I200 or an I300 (I199, I299, I399).
class TRegistroI199 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistroI199List = TRegistroList<TRegistroI199>;
class TRegistroI299 : public TRegistroI199 {};
using TRegistroI299List = TRegistroList<TRegistroI299>;
class TRegistroI399 : public TRegistroI199 {};
using TRegistroI399List = TRegistroList<TRegistroI399>;

// I300: the composition of a detail by code and account.
class TRegistroI300 {
public:
    std::string COD_COMP;
    double DET_VALOR = 0;
    std::string COD_CTA, INFO_COMPL;

    TRegistroI399List RegistroI399;
};
using TRegistroI300List = TRegistroList<TRegistroI300>;

// I200: the detail of a value of I100 by field number and detail code.
class TRegistroI200 {
public:
    std::string NUM_CAMPO, COD_DET;
    double DET_VALOR = 0;
    std::string COD_CTA, INFO_COMPL;

    TRegistroI299List RegistroI299;
    TRegistroI300List RegistroI300;
};
using TRegistroI200List = TRegistroList<TRegistroI200>;

// I100: revenues of one CST with their bases, rates and contributions.
class TRegistroI100 {
public:
    double VL_REC = 0;
    TREVuCstPisCofins CST_PIS_COFINS{};
    double VL_TOT_DED_GER = 0, VL_TOT_DED_ESP = 0, VL_BC_PIS = 0, ALIQ_PIS = 0, VL_PIS = 0, VL_BC_COFINS = 0,
           ALIQ_COFINS = 0, VL_COFINS = 0;
    std::string INFO_COMPL;

    TRegistroI199List RegistroI199;
    TRegistroI200List RegistroI200;
};
using TRegistroI100List = TRegistroList<TRegistroI100>;

// I010: an establishment, by its CNPJ, with its kind of activity.
class TRegistroI010 {
public:
    std::string CNPJ;
    int IND_ATIV = 0;
    std::string INFO_COMPL;

    TRegistroI100List RegistroI100;
};
using TRegistroI010List = TRegistroList<TRegistroI010>;

// I001: the opening of block I. A new one is with data.
class TRegistroI001 : public TOpenBlocos {
public:
    TRegistroI010List RegistroI010;
};

// I990: the closing of block I.
class TRegistroI990 {
public:
    int QTD_LIN_I = 0;  // the lines of the block over all portions, I001 to I990
};

}  // namespace contribuicoes
