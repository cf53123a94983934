#pragma once
// The register records of block K of the EFD ICMS/IPI file (the control of production and stock)
// and their lists. Every property is a field of the layout under its name, in file order; a new
// record has every text empty, every quantity and date 0 and every enumeration at its first
// value.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/DateTime.h"

#include <string>

// K010: the layout type of the block.
class TRegistroK010 {
public:
    TREVuIndTipoLeiaute IND_TIPO_LEIAUTE{};
};

// K200: the stock of an item at the end of the period.
class TRegistroK200 {
public:
    TDateTime DT_EST;
    std::string COD_ITEM;
    double QTD = 0;
    TREVuIndEstoque IND_EST{};
    std::string COD_PART;
};
using TRegistroK200List = TRegistroList<TRegistroK200>;

// K215: the destination item of a movement between items.
class TRegistroK215 {
public:
    std::string COD_ITEM_DES;
    double QTD_DES = 0;
};
using TRegistroK215List = TRegistroList<TRegistroK215>;

// K210: a movement between items, by its origin item.
class TRegistroK210 {
public:
    TDateTime DT_INI_OS;
    TDateTime DT_FIN_OS;
    std::string COD_DOC_OS, COD_ITEM_ORI;
    double QTD_ORI = 0;

    TRegistroK215List RegistroK215;
};
using TRegistroK210List = TRegistroList<TRegistroK210>;

// K220: a reclassification of goods from one item to another.
class TRegistroK220 {
public:
    TDateTime DT_MOV;
    std::string COD_ITEM_ORI, COD_ITEM_DEST;
    double QTD = 0;
    double QTD_DEST = 0;
};
using TRegistroK220List = TRegistroList<TRegistroK220>;

// K235: an item consumed by a production order.
class TRegistroK235 {
public:
    TDateTime DT_SAIDA;
    std::string COD_ITEM;
    double QTD = 0;
    std::string COD_INS_SUBST;
};
using TRegistroK235List = TRegistroList<TRegistroK235>;

// K230: an item produced by the establishment.
class TRegistroK230 {
public:
    TDateTime DT_INI_OP;
    TDateTime DT_FIN_OP;
    std::string COD_DOC_OP, COD_ITEM;
    double QTD_ENC = 0;

    TRegistroK235List RegistroK235;
};
using TRegistroK230List = TRegistroList<TRegistroK230>;

// K255: an item consumed by a production by third parties.
class TRegistroK255 {
public:
    TDateTime DT_CONS;
    std::string COD_ITEM;
    double QTD = 0;
    std::string COD_INS_SUBST;
};
using TRegistroK255List = TRegistroList<TRegistroK255>;

// K250: an item produced by third parties.
class TRegistroK250 {
public:
    TDateTime DT_PROD;
    std::string COD_ITEM;
    double QTD = 0;

    TRegistroK255List RegistroK255;
};
using TRegistroK250List = TRegistroList<TRegistroK250>;

// K265: an item consumed or returned by a reprocessing or repair.
class TRegistroK265 {
public:
    std::string COD_ITEM;
    double QTD_CONS = 0;
    double QTD_RET = 0;
};
using TRegistroK265List = TRegistroList<TRegistroK265>;

// K260: a reprocessing or repair of a product or input.
class TRegistroK260 {
public:
    std::string COD_OP_OS, COD_ITEM;
    TDateTime DT_SAIDA;
    double QTD_SAIDA = 0;
    TDateTime DT_RET;
    double QTD_RET = 0;

    TRegistroK265List RegistroK265;
};
using TRegistroK260List = TRegistroList<TRegistroK260>;

// K275: the correction of an input of an earlier production.
class TRegistroK275 {
public:
    std::string COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    std::string COD_INS_SUBST;
};
using TRegistroK275List = TRegistroList<TRegistroK275>;

// K270: the correction of an earlier production or movement.
class TRegistroK270 {
public:
    TDateTime DT_INI_AP;
    TDateTime DT_FIN_AP;
    std::string COD_OP_OS, COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    std::string ORIGEM;

    TRegistroK275List RegistroK275;
};
using TRegistroK270List = TRegistroList<TRegistroK270>;

// K280: the correction of an earlier stock.
class TRegistroK280 {
public:
    TDateTime DT_EST;
    std::string COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    TREVuIndEstoque IND_EST{};
    std::string COD_PART;
};
using TRegistroK280List = TRegistroList<TRegistroK280>;

// K291: an item produced together with others, by production document.
class TRegistroK291 {
public:
    std::string COD_ITEM;
    double QTD = 0;
};
using TRegistroK291List = TRegistroList<TRegistroK291>;

// K292: an item consumed by a joint production, by production document.
class TRegistroK292 {
public:
    std::string COD_ITEM;
    double QTD = 0;
};
using TRegistroK292List = TRegistroList<TRegistroK292>;

// K290: a joint production by production document.
class TRegistroK290 {
public:
    TDateTime DT_INI_OP;
    TDateTime DT_FIN_OP;
    std::string COD_DOC_OP;

    TRegistroK291List RegistroK291;
    TRegistroK292List RegistroK292;
};
using TRegistroK290List = TRegistroList<TRegistroK290>;

// K301: an item produced together with others, by production date.
class TRegistroK301 {
public:
    std::string COD_ITEM;
    double QTD = 0;
};
using TRegistroK301List = TRegistroList<TRegistroK301>;

// K302: an item consumed by a joint production, by production date.
class TRegistroK302 {
public:
    std::string COD_ITEM;
    double QTD = 0;
};
using TRegistroK302List = TRegistroList<TRegistroK302>;

// K300: a joint production by production date.
class TRegistroK300 {
public:
    TDateTime DT_PROD;

    TRegistroK301List RegistroK301;
    TRegistroK302List RegistroK302;
};
using TRegistroK300List = TRegistroList<TRegistroK300>;

// K100: an assessment period of production and stock, with everything assessed in it.
class TRegistroK100 {
public:
    TDateTime DT_INI;
    TDateTime DT_FIN;

    TRegistroK200List RegistroK200;
    TRegistroK210List RegistroK210;
    TRegistroK220List RegistroK220;
    TRegistroK230List RegistroK230;
    TRegistroK250List RegistroK250;
    TRegistroK260List RegistroK260;
    TRegistroK270List RegistroK270;
    TRegistroK280List RegistroK280;
    TRegistroK290List RegistroK290;
    TRegistroK300List RegistroK300;
};
using TRegistroK100List = TRegistroList<TRegistroK100>;

// K001: the opening of block K, with its K010 and its periods. A new one is without data, its
// K010 at the simplified layout.
class TRegistroK001 : public TOpenBlocos {
public:
    TRegistroK001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistroK010 RegistroK010;
    TRegistroK100List RegistroK100;
};

// K990: the closing of block K.
class TRegistroK990 {
public:
    int QTD_LIN_K = 0;  // the lines of the block, K001 to K990
};
