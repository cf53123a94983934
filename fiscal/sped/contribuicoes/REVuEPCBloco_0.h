#pragma once
// The register records of block 0 of the EFD Contribuições file and their lists. Every property is
// a field of the layout under its name, in file order; a new record has every text empty, every
// number and date 0, every enumeration at its first value (COD_TAB of 0208 at codIndiTabNaoTem) and
// every variant unset. Everything that belongs to one establishment (participants, units, items,
// natures, complementary texts) hangs under its 0140.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <string_view>

namespace contribuicoes {

// 0000: the taxpayer, the period and the kind of filing.
class TRegistro0000 {
public:
    TREVuVersaoLeiauteSPEDContribuicoes COD_VER{};
    TREVuTipoEscrit TIPO_ESCRIT{};
    TREVuIndSitEsp IND_SIT_ESP{};
    std::string NUM_REC_ANTERIOR;  // written only for a rectifying filing
    TDateTime DT_INI;
    TDateTime DT_FIN;
    std::string NOME, CNPJ, UF;
    int COD_MUN = 0;
    std::string SUFRAMA;
    TREVuIndNatPJ IND_NAT_PJ{};
    TREVuIndAtiv IND_ATIV{};
};

// 0035: a silent partnership (SCP).
class TRegistro0035 {
public:
    std::string COD_SCP, DESC_SCP, INF_COMP;
};
using TRegistro0035List = TRegistroList<TRegistro0035>;

// 0100: an accountant.
class TRegistro0100 {
public:
    std::string NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
    int COD_MUN = 0;
};
using TRegistro0100List = TRegistroList<TRegistro0100>;

// 0111: the gross revenue of the period, for the proportional apportionment of credits.
class TRegistro0111 {
public:
    Currency REC_BRU_NCUM_TRIB_MI, REC_BRU_NCUM_NT_MI, REC_BRU_NCUM_EXP, REC_BRU_CUM, REC_BRU_TOTAL;
};

// 0110: the tax regime of the period.
class TRegistro0110 {
public:
    TREVuCodIncTrib COD_INC_TRIB{};
    TREVuIndAproCred IND_APRO_CRED{};
    TREVuCodTipoCont COD_TIPO_CONT{};
    TREVuIndRegCum IND_REG_CUM{};

    TRegistro0111 Registro0111;
};

// 0120: a month without bookkeeping.
class TRegistro0120 {
public:
    std::string MES_DISPENSA, INF_COMP;
};
using TRegistro0120List = TRegistroList<TRegistro0120>;

// 0145: the regime of the contribution on gross revenue of the establishment.
class TRegistro0145 {
public:
    std::string COD_INC_TRIB;  // empty: the register is not written
    Currency VL_REC_TOT, VL_REC_ATIV, VL_REC_DEMAIS_ATIV;
    std::string INFO_COMPL;
};

// 0150: a participant (customer, supplier, carrier).
class TRegistro0150 {
public:
    std::string COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
    int COD_MUN = 0;
    std::string SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
};
class TRegistro0150List : public TRegistroList<TRegistro0150> {
public:
    // True when a participant has `key` as its CNPJ (a key of 14 characters), its CPF (11) or,
    // otherwise, its COD_PART; exact comparison, first match.
    bool LocalizaRegistro(std::string_view key) const;
};

// 0190: a unit of measure.
class TRegistro0190 {
public:
    std::string UNID, DESCR;
};
class TRegistro0190List : public TRegistroList<TRegistro0190> {
public:
    // True when a unit is `unid`; exact comparison.
    bool LocalizaRegistro(std::string_view unid) const;
};

// 0205: an earlier description or code of the item.
class TRegistro0205 {
public:
    std::string DESCR_ANT_ITEM;
    TDateTime DT_INI;
    TDateTime DT_FIM;
    std::string COD_ANT_ITEM;
};
using TRegistro0205List = TRegistroList<TRegistro0205>;

// 0206: the fuel code of the item (not written while blank).
class TRegistro0206 {
public:
    std::string COD_COMB;
};

// 0208: the incidence table of the drinks (not written with codIndiTabNaoTem).
class TRegistro0208 {
public:
    TREVuIndCodIncidencia COD_TAB = TREVuIndCodIncidencia::codIndiTabNaoTem;
    std::string COD_GRU, MARCA_COM;
};

// 0200: an item (goods or service).
class TRegistro0200 {
public:
    std::string COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
    TREVuTipoItem TIPO_ITEM{};
    std::string COD_NCM, EX_IPI, COD_GEN, COD_LST;
    Variant ALIQ_ICMS;  // unset: an empty field

    TRegistro0205List Registro0205;
    TRegistro0206 Registro0206;
    TRegistro0208 Registro0208;
};
class TRegistro0200List : public TRegistroList<TRegistro0200> {
public:
    // True when an item has `codItem` as COD_ITEM; exact comparison.
    bool LocalizaRegistro(std::string_view codItem) const;
};

// 0400: a nature of operation.
class TRegistro0400 {
public:
    std::string COD_NAT, DESCR_NAT;
};
class TRegistro0400List : public TRegistroList<TRegistro0400> {
public:
    // True when a nature has `codNat` as COD_NAT; exact comparison.
    bool LocalizaRegistro(std::string_view codNat) const;
};

// 0450: a complementary text of the documents.
class TRegistro0450 {
public:
    std::string COD_INF, TXT;
};
using TRegistro0450List = TRegistroList<TRegistro0450>;

// 0140: an establishment, with what belongs to it.
class TRegistro0140 {
public:
    std::string COD_EST, NOME, CNPJ, UF, IE;
    int COD_MUN = 0;
    std::string IM, SUFRAMA;

    TRegistro0145 Registro0145;
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0400List Registro0400;
    TRegistro0450List Registro0450;
};
using TRegistro0140List = TRegistroList<TRegistro0140>;

// 0500: an account of the chart of accounts.
class TRegistro0500 {
public:
    TDateTime DT_ALT;
    TREVuNaturezaConta COD_NAT_CC{};
    TREVuIndCTA IND_CTA{};
    std::string NIVEL, COD_CTA, NOME_CTA, COD_CTA_REF, CNPJ_EST;
};
class TRegistro0500List : public TRegistroList<TRegistro0500> {
public:
    // True when an account has `codCta` as COD_CTA; exact comparison.
    bool LocalizaRegistro(std::string_view codCta) const;
};

// 0600: a cost centre.
class TRegistro0600 {
public:
    TDateTime DT_ALT;
    std::string COD_CCUS, CCUS;
};
using TRegistro0600List = TRegistroList<TRegistro0600>;

// 0900: the composition of the revenue per block. The totals are always written; the parts that
// hold no value (an unset variant) are written empty.
class TRegistro0900 {
public:
    double REC_TOTAL_BLOCO_A = 0;
    Variant REC_NRB_BLOCO_A;
    double REC_TOTAL_BLOCO_C = 0;
    Variant REC_NRB_BLOCO_C;
    double REC_TOTAL_BLOCO_D = 0;
    Variant REC_NRB_BLOCO_D;
    double REC_TOTAL_BLOCO_F = 0;
    Variant REC_NRB_BLOCO_F;
    double REC_TOTAL_BLOCO_I = 0;
    Variant REC_NRB_BLOCO_I;
    double REC_TOTAL_BLOCO_1 = 0;
    Variant REC_NRB_BLOCO_1;
    double REC_TOTAL_PERIODO = 0;
    Variant REC_TOTAL_NRB_PERIODO;
};

// 0001: the opening of block 0, with the block's company-wide registers. A new one is with data.
class TRegistro0001 : public TOpenBlocos {
public:
    TRegistro0035List Registro0035;
    TRegistro0100List Registro0100;
    TRegistro0110 Registro0110;
    TRegistro0120List Registro0120;
    TRegistro0140List Registro0140;
    TRegistro0500List Registro0500;
    TRegistro0600List Registro0600;
    std::unique_ptr<TRegistro0900> Registro0900;  // created by the block's Registro0900New
};

// 0990: the closing of block 0.
class TRegistro0990 {
public:
    int QTD_LIN_0 = 0;  // the lines of the block, 0000 to 0990
};

}  // namespace contribuicoes
