#pragma once
// The register records of block A of the EFD Contribuições file (documents of services) and their
// lists. Every amount is a variant: the writer takes its number, an unset one counting as zero.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace contribuicoes {

// A110: complementary information of the document.
class TRegistroA110 {
public:
    std::string COD_INF, TXT_COMPL;
};
using TRegistroA110List = TRegistroList<TRegistroA110>;

// A111: a process the document refers to.
class TRegistroA111 {
public:
    std::string NUM_PROC;
    TREVuOrigemProcesso IND_PROC{};
};
using TRegistroA111List = TRegistroList<TRegistroA111>;

// A120: a service imported: the contributions paid on it and where it was performed.
class TRegistroA120 {
public:
    Variant VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP;
    TDateTime DT_PAG_PIS;
    Variant VL_BC_COFINS, VL_COFINS_IMP;
    TDateTime DT_PAG_COFINS;
    TREVuLocalExecServico LOC_EXE_SERV{};
};
using TRegistroA120List = TRegistroList<TRegistroA120>;

// A170: an item of the document.
class TRegistroA170 {
public:
    int NUM_ITEM = 0;
    std::string COD_ITEM, DESCR_COMPL;
    Variant VL_ITEM, VL_DESC;
    TREVuNatBcCred NAT_BC_CRED{};
    TREVuIndOrigCred IND_ORIG_CRED{};
    TREVuCstPis CST_PIS{};
    Variant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TREVuCstCofins CST_COFINS{};
    Variant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    std::string COD_CTA, COD_CCUS;
};
using TRegistroA170List = TRegistroList<TRegistroA170>;

// A100: a document of services.
class TRegistroA100 {
public:
    TREVuIndOper IND_OPER{};
    TREVuIndEmit IND_EMIT{};
    std::string COD_PART;
    TREVuCodSit COD_SIT{};
    std::string SER, SUB, NUM_DOC, CHV_NFSE;
    TDateTime DT_DOC;
    TDateTime DT_EXE_SERV;
    Variant VL_DOC;
    TREVuIndPgto IND_PGTO{};
    Variant VL_DESC, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_PIS_RET, VL_COFINS_RET, VL_ISS;

    TRegistroA110List RegistroA110;
    TRegistroA111List RegistroA111;
    TRegistroA120List RegistroA120;
    TRegistroA170List RegistroA170;
};
using TRegistroA100List = TRegistroList<TRegistroA100>;

// A010: an establishment, by its CNPJ.
class TRegistroA010 {
public:
    std::string CNPJ;

    TRegistroA100List RegistroA100;
};
using TRegistroA010List = TRegistroList<TRegistroA010>;

// A001: the opening of block A. A new one is with data.
class TRegistroA001 : public TOpenBlocos {
public:
    TRegistroA010List RegistroA010;
};

// A990: the closing of block A.
class TRegistroA990 {
public:
    int QTD_LIN_A = 0;  // the lines of the block over all passes, A001 to A990
};

}  // namespace contribuicoes
