#pragma once
// The register records of block H of the EFD ICMS/IPI file (the physical inventory) and their
// lists. Every property is a field of the layout under its name, in file order; a new record has
// every text empty, every number and date 0 and every enumeration at its first value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

// H011: the CNPJ of the third party of an item.
class TRegistroH011 {
public:
    std::string CNPJ;
};
using TRegistroH011List = TRegistroList<TRegistroH011>;

// H020: the ICMS information of an item.
class TRegistroH020 {
public:
    std::string CST_ICMS;
    Currency BC_ICMS, VL_ICMS;
};
using TRegistroH020List = TRegistroList<TRegistroH020>;

// H030: the tax-substitution values of an item.
class TRegistroH030 {
public:
    double VL_ICMS_OP = 0;
    double VL_BC_ICMS_ST = 0;
    double VL_ICMS_ST = 0;
    double VL_FCP = 0;
};
using TRegistroH030List = TRegistroList<TRegistroH030>;

// H010: an item of the inventory.
class TRegistroH010 {
public:
    std::string COD_ITEM, UNID;
    double QTD = 0;
    double VL_UNIT = 0;
    Currency VL_ITEM;
    TREVuIndProp IND_PROP{};
    std::string COD_PART, TXT_COMPL, COD_CTA;
    double VL_ITEM_IR = 0;

    TRegistroH011List RegistroH011;
    TRegistroH020List RegistroH020;
    TRegistroH030List RegistroH030;
};
class TRegistroH010List : public TRegistroList<TRegistroH010> {
public:
    // True when an item has `pCOD_ITEM` as COD_ITEM; exact comparison.
    bool LocalizaRegistro(std::string_view pCOD_ITEM) const;
};

// H005: one inventory, with its items.
class TRegistroH005 {
public:
    TDateTime DT_INV;
    Currency VL_INV;
    TREVuMotInv MOT_INV{};

    TRegistroH010List RegistroH010;
};
using TRegistroH005List = TRegistroList<TRegistroH005>;

// H001: the opening of block H. A new one is without data.
class TRegistroH001 : public TOpenBlocos {
public:
    TRegistroH001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistroH005List RegistroH005;
};

// H990: the closing of block H.
class TRegistroH990 {
public:
    int QTD_LIN_H = 0;  // the lines of the block, H001 to H990
};
