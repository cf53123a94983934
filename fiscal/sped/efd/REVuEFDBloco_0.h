#pragma once
// The register records of block 0 of the EFD ICMS/IPI file (opening, identification and reference
// registers) and their lists. Every property is a field of the layout under its name, in file
// order; a new record has every text empty, every number and date 0, every enumeration at its
// first value and ALIQ_ICMS unset.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

// 0000: the taxpayer and the period.
class TRegistro0000 {
public:
    TREVuVersaoLeiauteSPEDFiscal COD_VER{};
    TREVuCodFin COD_FIN{};
    TDateTime DT_INI;
    TDateTime DT_FIN;
    std::string NOME, CNPJ, CPF, UF, IE;
    int COD_MUN = 0;
    std::string IM, SUFRAMA;
    TREVuIndPerfil IND_PERFIL{};
    TREVuIndAtiv IND_ATIV{};
};

// 0002: the classification of an industrial establishment.
class TRegistro0002 {
public:
    std::string CLAS_ESTAB_IND;
};

// 0005: complementary data of the taxpayer.
class TRegistro0005 {
public:
    std::string FANTASIA, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
};

// 0015: a registration as tax substitute in another state.
class TRegistro0015 {
public:
    std::string UF_ST, IE_ST;
};
using TRegistro0015List = TRegistroList<TRegistro0015>;

// 0100: the accountant.
class TRegistro0100 {
public:
    std::string NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
    int COD_MUN = 0;
};

// 0175: a change to a participant's register.
class TRegistro0175 {
public:
    TDateTime DT_ALT;
    std::string NR_CAMPO, CONT_ANT;
};
using TRegistro0175List = TRegistroList<TRegistro0175>;

// 0150: a participant (customer, supplier, carrier).
class TRegistro0150 {
public:
    std::string COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
    int COD_MUN = 0;
    std::string SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;

    TRegistro0175List Registro0175;
};
class TRegistro0150List : public TRegistroList<TRegistro0150> {
public:
    // True when a participant has `key` as its CNPJ (a key of 14 characters), its CPF (11) or,
    // otherwise, its COD_PART; exact comparison.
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
    TDateTime DT_FIN;
    std::string COD_ANT_ITEM;
};
using TRegistro0205List = TRegistroList<TRegistro0205>;

// 0206: the fuel code of the item.
class TRegistro0206 {
public:
    std::string COD_COMB;
};
class TRegistro0206List : public TRegistroList<TRegistro0206> {
public:
    // True when a record has `codComb` as COD_COMB; exact comparison.
    bool LocalizaRegistro(std::string_view codComb) const;
};

// 0210: a component of the item's standard consumption.
class TRegistro0210 {
public:
    std::string COD_ITEM_COMP;
    double QTD_COMP = 0;
    double PERDA = 0;
};
using TRegistro0210List = TRegistroList<TRegistro0210>;

// 0220: a conversion of the item's unit.
class TRegistro0220 {
public:
    std::string UNID_CONV;
    double FAT_CONV = 0;
    std::string COD_BARRA;
};
using TRegistro0220List = TRegistroList<TRegistro0220>;

// 0221: an atomic item contained in the item.
class TRegistro0221 {
public:
    std::string COD_ITEM_ATOMICO;
    double QTDE_CONTIDA = 0;
};
using TRegistro0221List = TRegistroList<TRegistro0221>;

// 0200: an item (goods or service).
class TRegistro0200 {
public:
    std::string COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
    TREVuTipoItem TIPO_ITEM{};
    std::string COD_NCM, EX_IPI, COD_GEN, COD_LST;
    Variant ALIQ_ICMS;  // unset: written as an empty field
    std::string CEST;

    TRegistro0205List Registro0205;
    TRegistro0206List Registro0206;
    TRegistro0210List Registro0210;
    TRegistro0220List Registro0220;
    TRegistro0221List Registro0221;
};
class TRegistro0200List : public TRegistroList<TRegistro0200> {
public:
    // True when an item has `codItem` as COD_ITEM; exact comparison.
    bool LocalizaRegistro(std::string_view codItem) const;
};

// 0305: where a good of the fixed assets is used.
class TRegistro0305 {
public:
    std::string COD_CCUS, FUNC;
    int VIDA_UTIL = 0;
};

// 0300: a good or component of the fixed assets.
class TRegistro0300 {
public:
    std::string COD_IND_BEM;
    int IDENT_MERC = 0;
    std::string DESCR_ITEM, COD_PRNC, COD_CTA;
    double NR_PARC = 0;

    TRegistro0305 Registro0305;
};
class TRegistro0300List : public TRegistroList<TRegistro0300> {
public:
    // True when a good has `codIndBem` as COD_IND_BEM; exact comparison.
    bool LocalizaRegistro(std::string_view codIndBem) const;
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

// 0450: a complementary information of the documents.
class TRegistro0450 {
public:
    std::string COD_INF, TXT;
};
class TRegistro0450List : public TRegistroList<TRegistro0450> {
public:
    // True when a record has `codInf` as COD_INF; exact comparison.
    bool LocalizaRegistro(std::string_view codInf) const;
    // The 1-based position, as text, of the first record whose TXT (with `aBuscaTxt`) or COD_INF
    // is `aValue`; an empty text when none.
    std::string LocalizaRegistro(std::string_view aValue, bool aBuscaTxt) const;
};

// 0460: an observation of the books.
class TRegistro0460 {
public:
    std::string COD_OBS, TXT;
};
class TRegistro0460List : public TRegistroList<TRegistro0460> {
public:
    // True when a record has `codObs` as COD_OBS; exact comparison.
    bool LocalizaRegistro(std::string_view codObs) const;
    // The 1-based position, as text, of the first record whose TXT (with `aBuscaTxt`) or COD_OBS
    // is `aValue`; an empty text when none.
    std::string LocalizaRegistro(std::string_view aValue, bool aBuscaTxt) const;
};

// 0500: an account of the chart of accounts.
class TRegistro0500 {
public:
    TDateTime DT_ALT;
    std::string COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA;
};
using TRegistro0500List = TRegistroList<TRegistro0500>;

// 0600: a cost centre.
class TRegistro0600 {
public:
    TDateTime DT_ALT;
    std::string COD_CCUS, CCUS;
};
using TRegistro0600List = TRegistroList<TRegistro0600>;

// 0001: the opening of block 0, with the block's first-level registers. A new one is without data.
class TRegistro0001 : public TOpenBlocos {
public:
    TRegistro0001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistro0005 Registro0005;
    TRegistro0015List Registro0015;
    TRegistro0100 Registro0100;
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0300List Registro0300;
    TRegistro0400List Registro0400;
    TRegistro0450List Registro0450;
    TRegistro0460List Registro0460;
    TRegistro0500List Registro0500;
    TRegistro0600List Registro0600;
};

// 0990: the closing of block 0.
class TRegistro0990 {
public:
    int QTD_LIN_0 = 0;  // the lines of the block, 0000 to 0990
};
