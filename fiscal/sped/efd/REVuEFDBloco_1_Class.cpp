#include "fiscal/sped/efd/REVuEFDBloco_1_Class.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <string>
#include <string_view>

namespace {

using TPai = TPaiRegistro<Exception>;
using V = TREVuVersaoLeiauteSPEDFiscal;

constexpr std::string_view kDt = "ddmmyyyy";

// The first day of the periods whose 1310 carries the tank's capacity.
const TDateTime& Desde20260101()
{
    static const TDateTime d = EncodeDate(2026, 1, 1);
    return d;
}

std::string ConhecEmbarqueToStr(TREVuConhecEmbarque value)
{
    // The codes 05 and 15 are not used.
    static constexpr std::array<const char*, 22> codes{"01", "02", "03", "04", "06", "07", "08", "09",
                                                       "10", "11", "12", "13", "14", "16", "17", "18",
                                                       "19", "20", "91", "92", "93", "99"};
    const int i = Ord(value);
    return i >= 0 && i < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(i)] : "";
}

// "01" to "08".
std::string ClasseConsumoToStr(TREVuClasseConsumo value)
{
    const int i = Ord(value) + 1;
    return i >= 1 && i <= 8 ? "0" + std::to_string(i) : "";
}

// A connection without a type is written as single-phase.
int TpLigacaoToInt1500(TREVuTpLigacao value)
{
    return value == TREVuTpLigacao::tlNenhum ? 1 : TpLigacaoToInt(value);
}

// "00" to "05".
std::string DispositivoToStr(TREVuDispositivo value) { return "0" + std::to_string(Ord(value)); }

// A number of a document range: not empty and made only of digits once its blanks are removed.
bool NumeracaoValida(const std::string& value)
{
    const std::string numero = Trim(value);
    if (numero.empty()) return false;
    for (const char c : numero)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

TBloco_1::TBloco_1() { TBloco_1::CriaRegistros(); }

TBloco_1::~TBloco_1() = default;

void TBloco_1::CriaRegistros()
{
    m_registro1001 = std::make_unique<TRegistro1001>();
    m_registro1990 = std::make_unique<TRegistro1990>();
    for (int* c : {&Registro1010Count, &Registro1100Count, &Registro1105Count, &Registro1110Count, &Registro1200Count,
                   &Registro1210Count, &Registro1250Count, &Registro1255Count, &Registro1300Count, &Registro1310Count,
                   &Registro1320Count, &Registro1350Count, &Registro1360Count, &Registro1370Count, &Registro1390Count,
                   &Registro1391Count, &Registro1400Count, &Registro1500Count, &Registro1510Count, &Registro1600Count,
                   &Registro1601Count, &Registro1700Count, &Registro1710Count, &Registro1800Count, &Registro1900Count,
                   &Registro1910Count, &Registro1920Count, &Registro1921Count, &Registro1922Count, &Registro1923Count,
                   &Registro1925Count, &Registro1926Count, &Registro1960Count, &Registro1970Count, &Registro1975Count,
                   &Registro1980Count})
        *c = 0;
}

void TBloco_1::LiberaRegistros()
{
    m_registro1001.reset();
    m_registro1990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistro1105& TBloco_1::Registro1105New()
{
    return TPai("1105", "1100").Ultimo(Registro1001().Registro1100).Registro1105.New();
}

TRegistro1110& TBloco_1::Registro1110New()
{
    const TPai pai("1110", "1105");
    return pai.Ultimo(pai.Ultimo(Registro1001().Registro1100).Registro1105).Registro1110.New();
}

TRegistro1210& TBloco_1::Registro1210New()
{
    return TPai("1210", "1200").Ultimo(Registro1001().Registro1200).Registro1210.New();
}

TRegistro1255& TBloco_1::Registro1255New()
{
    return TPai("1255", "1250").Ultimo(Registro1001().Registro1250).Registro1255.New();
}

TRegistro1310& TBloco_1::Registro1310New()
{
    return TPai("1310", "1300").Ultimo(Registro1001().Registro1300).Registro1310.New();
}

TRegistro1320& TBloco_1::Registro1320New()
{
    const TPai pai("1320", "1310");
    return pai.Ultimo(pai.Ultimo(Registro1001().Registro1300).Registro1310).Registro1320.New();
}

TRegistro1360& TBloco_1::Registro1360New()
{
    return TPai("1360", "1350").Ultimo(Registro1001().Registro1350).Registro1360.New();
}

TRegistro1370& TBloco_1::Registro1370New()
{
    return TPai("1370", "1350").Ultimo(Registro1001().Registro1350).Registro1370.New();
}

TRegistro1391& TBloco_1::Registro1391New()
{
    return TPai("1391", "1390").Ultimo(Registro1001().Registro1390).Registro1391.New();
}

TRegistro1510& TBloco_1::Registro1510New()
{
    return TPai("1510", "1500").Ultimo(Registro1001().Registro1500).Registro1510.New();
}

TRegistro1710& TBloco_1::Registro1710New()
{
    return TPai("1710", "1700").Ultimo(Registro1001().Registro1700).Registro1710.New();
}

TRegistro1910& TBloco_1::Registro1910New()
{
    return TPai("1910", "1900").Ultimo(Registro1001().Registro1900).Registro1910.New();
}

TRegistro1920& TBloco_1::Registro1920New()
{
    const TPai pai("1920", "1910");
    return pai.Ultimo(pai.Ultimo(Registro1001().Registro1900).Registro1910).Registro1920.New();
}

namespace {

// The last 1920 of the last 1910 of the last 1900, which the 1921, 1925 and 1926 go under; a
// missing level names `filho` and 1920.
TRegistro1920& Ultimo1920(TRegistro1001& r1001, const TPai& pai)
{
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(r1001.Registro1900).Registro1910).Registro1920);
}

} // namespace

TRegistro1921& TBloco_1::Registro1921New()
{
    return Ultimo1920(Registro1001(), TPai("1921", "1920")).Registro1921.New();
}

TRegistro1922& TBloco_1::Registro1922New()
{
    const TPai pai("1922", "1921");
    return pai.Ultimo(Ultimo1920(Registro1001(), pai).Registro1921).Registro1922.New();
}

TRegistro1923& TBloco_1::Registro1923New()
{
    const TPai pai("1923", "1921");
    return pai.Ultimo(Ultimo1920(Registro1001(), pai).Registro1921).Registro1923.New();
}

TRegistro1925& TBloco_1::Registro1925New()
{
    return Ultimo1920(Registro1001(), TPai("1925", "1920")).Registro1925.New();
}

TRegistro1926& TBloco_1::Registro1926New()
{
    return Ultimo1920(Registro1001(), TPai("1926", "1920")).Registro1926.New();
}

TRegistro1975& TBloco_1::Registro1975New()
{
    return TPai("1975", "1970").Ultimo(Registro1001().Registro1970).Registro1975.New();
}

// --- Writing ---------------------------------------------------------------------------------------

const TRegistro0000& TBloco_1::Registro0000() const
{
    if (!Bloco_0) throw EREVuSPEDFiscalException("Bloco 1: o bloco 0 do arquivo não foi informado!");
    return Bloco_0->Registro0000();
}

void TBloco_1::WriteRegistro1001()
{
    TRegistro1001& r = Registro1001();
    Add(LFill("1001") + LFill(Ord(r.IND_MOV), 0));
    if (r.IND_MOV == TREVuIndMov::imComDados) {
        WriteRegistro1010(r);
        WriteRegistro1100(r);
        WriteRegistro1200(r);
        WriteRegistro1250(r);
        WriteRegistro1300(r);
        WriteRegistro1350(r);
        WriteRegistro1390(r);
        WriteRegistro1400(r);
        WriteRegistro1500(r);
        WriteRegistro1600(r);
        WriteRegistro1601(r);
        WriteRegistro1700(r);
        WriteRegistro1800(r);
        WriteRegistro1900(r);
        // The statements GIAF 1, 3 and 4 are Pernambuco's, in its own code only.
        const bool pernambuco = r.Registro1960.Count() + r.Registro1970.Count() + r.Registro1980.Count() > 0 &&
                                Registro0000().COD_VER >= V::vlVersao112 && Registro0000().UF == "PE";
        if (pernambuco) {
            WriteRegistro1960(r);
            WriteRegistro1970(r);
            WriteRegistro1980(r);
        }
    }
    ++Registro1990().QTD_LIN_1;
}

void TBloco_1::WriteRegistro1990() { WriteFechamento("1990", Registro1990().QTD_LIN_1); }

void TBloco_1::WriteRegistro1010(TRegistro1001& pai)
{
    if (pai.Registro1010.Count() == 0) return;
    const V versao = Registro0000().COD_VER;
    WriteLista(pai.Registro1010, Registro1990().QTD_LIN_1, &Registro1010Count, [this, versao](const TRegistro1010& r) {
        std::string linha = LFill("1010") + LFill(r.IND_EXP) + LFill(r.IND_CCRF) + LFill(r.IND_COMB) +
                            LFill(r.IND_USINA) + LFill(r.IND_VA) + LFill(r.IND_EE) + LFill(r.IND_CART) +
                            LFill(r.IND_FORM) + LFill(r.IND_AER);
        if (versao >= V::vlVersao112) linha += LFill(r.IND_GIAF1) + LFill(r.IND_GIAF3) + LFill(r.IND_GIAF4);
        if (versao >= V::vlVersao113) linha += LFill(r.IND_REST_RESSARC_COMPL_ICMS);
        return linha;
    });
}

void TBloco_1::WriteRegistro1100(TRegistro1001& pai)
{
    WriteLista(
        pai.Registro1100, Registro1990().QTD_LIN_1, &Registro1100Count,
        [this](const TRegistro1100& r) {
            return LFill("1100") + LFill(Ord(r.IND_DOC), 0) + LFill(r.NRO_DE) + LFill(r.DT_DE, kDt, true) +
                   LFill(Ord(r.NAT_EXP), 0) + LFill(r.NRO_RE) + LFill(r.DT_RE, kDt, true) + LFill(r.CHC_EMB) +
                   LFill(r.DT_CHC, kDt, true) + LFill(r.DT_AVB, kDt, true) + LFill(ConhecEmbarqueToStr(r.TP_CHC)) +
                   LFill(r.PAIS);
        },
        [this](TRegistro1100& r) { WriteRegistro1105(r); });
}

void TBloco_1::WriteRegistro1105(TRegistro1100& pai)
{
    WriteLista(
        pai.Registro1105, Registro1990().QTD_LIN_1, &Registro1105Count,
        [this](const TRegistro1105& r) {
            return LFill("1105") + LFill(r.COD_MOD) + LFill(r.SERIE) + LFill(r.NUM_DOC) + LFill(r.CHV_NFE) +
                   LFill(r.DT_DOC, kDt, true) + LFill(r.COD_ITEM);
        },
        [this](TRegistro1105& r) { WriteRegistro1110(r); });
}

void TBloco_1::WriteRegistro1110(TRegistro1105& pai)
{
    WriteLista(pai.Registro1110, Registro1990().QTD_LIN_1, &Registro1110Count, [this](const TRegistro1110& r) {
        return LFill("1110") + LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.NUM_DOC) +
               LFill(r.DT_DOC, kDt, true) + LFill(r.CHV_NFE) + LFill(r.NR_MEMO) + DFill(r.QTD, 3) + LFill(r.UNID);
    });
}

void TBloco_1::WriteRegistro1200(TRegistro1001& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1200, qtdLin, &Registro1200Count,
        [this](const TRegistro1200& r) {
            return LFill("1200") + LFill(r.COD_AJ_APUR) + LFill(r.SLD_CRED, 0) + LFill(r.CRED_APR, 0) +
                   LFill(r.CRED_RECEB, 0) + LFill(r.CRED_UTIL, 0) + LFill(r.SLD_CRED_FIM, 0);
        },
        [this, &qtdLin](TRegistro1200& r) {
            WriteLista(r.Registro1210, qtdLin, &Registro1210Count, [this](const TRegistro1210& f) {
                return LFill("1210") + LFill(f.TIPO_UTIL) + LFill(f.NR_DOC) + LFill(f.VL_CRED_UTIL, 0) +
                       LFill(f.CHV_DOCe);
            });
        });
}

void TBloco_1::WriteRegistro1250(TRegistro1001& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1250, qtdLin, &Registro1250Count,
        [this](const TRegistro1250& r) {
            return LFill("1250") + LFill(r.VL_CREDITO_ICMS_OP, 0) + LFill(r.VL_ICMS_ST_REST, 0) +
                   LFill(r.VL_FCP_ST_REST, 0) + LFill(r.VL_ICMS_ST_COMPL, 0) + LFill(r.VL_FCP_ST_COMPL, 0);
        },
        [this, &qtdLin](TRegistro1250& r) {
            WriteLista(r.Registro1255, qtdLin, &Registro1255Count, [this](const TRegistro1255& f) {
                return LFill("1255") + LFill(f.COD_MOT_REST_COMPL) + LFill(f.VL_CREDITO_ICMS_OP_MOT, 0) +
                       LFill(f.VL_ICMS_ST_REST_MOT, 0) + LFill(f.VL_FCP_ST_REST_MOT, 0) +
                       LFill(f.VL_ICMS_ST_COMPL_MOT, 0) + LFill(f.VL_FCP_ST_COMPL_MOT, 0);
            });
        });
}

void TBloco_1::WriteRegistro1300(TRegistro1001& pai)
{
    WriteLista(
        pai.Registro1300, Registro1990().QTD_LIN_1, &Registro1300Count,
        [this](const TRegistro1300& r) {
            return LFill("1300") + LFill(r.COD_ITEM) + LFill(r.DT_FECH, kDt, true) + DFill(r.ESTQ_ABERT, 3) +
                   DFill(r.VOL_ENTR, 3) + DFill(r.VOL_DISP, 3) + DFill(r.VOL_SAIDAS, 3) + DFill(r.ESTQ_ESCR, 3) +
                   DFill(r.VAL_AJ_PERDA, 3) + DFill(r.VAL_AJ_GANHO, 3) + DFill(r.FECH_FISICO, 3);
        },
        [this](TRegistro1300& r) { WriteRegistro1310(r); });
}

void TBloco_1::WriteRegistro1310(TRegistro1300& pai)
{
    const bool comCapacidade = DT_INI >= Desde20260101();
    WriteLista(
        pai.Registro1310, Registro1990().QTD_LIN_1, &Registro1310Count,
        [this, comCapacidade](const TRegistro1310& r) {
            std::string linha = LFill("1310") + LFill(r.NUM_TANQUE) + DFill(r.ESTQ_ABERT, 3) + DFill(r.VOL_ENTR, 3) +
                                DFill(r.VOL_DISP, 3) + DFill(r.VOL_SAIDAS, 3) + DFill(r.ESTQ_ESCR, 3) +
                                DFill(r.VAL_AJ_PERDA, 3) + DFill(r.VAL_AJ_GANHO, 3) + DFill(r.FECH_FISICO, 3);
            if (comCapacidade) linha += LFill(r.CAP_TANQUE, 6);
            return linha;
        },
        [this](TRegistro1310& r) { WriteRegistro1320(r); });
}

void TBloco_1::WriteRegistro1320(TRegistro1310& pai)
{
    WriteLista(pai.Registro1320, Registro1990().QTD_LIN_1, &Registro1320Count, [this](const TRegistro1320& r) {
        return LFill("1320") + LFill(r.NUM_BICO) + LFill(r.NR_INTERV) + LFill(r.MOT_INTERV) + LFill(r.NOM_INTERV) +
               LFill(r.CNPJ_INTERV) + LFill(r.CPF_INTERV) + DFill(r.VAL_FECHA, 3) + DFill(r.VAL_ABERT, 3) +
               DFill(r.VOL_AFERI, 3) + DFill(r.VOL_VENDAS, 3);
    });
}

void TBloco_1::WriteRegistro1350(TRegistro1001& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1350, qtdLin, &Registro1350Count,
        [this](const TRegistro1350& r) {
            return LFill("1350") + LFill(r.SERIE) + LFill(r.FABRICANTE) + LFill(r.MODELO) +
                   LFill(Ord(r.TIPO_MEDICAO), 0);
        },
        [this, &qtdLin](TRegistro1350& r) {
            WriteLista(r.Registro1360, qtdLin, &Registro1360Count, [this](const TRegistro1360& f) {
                return LFill("1360") + LFill(f.NUM_LACRE) + LFill(f.DT_APLICACAO, kDt, true);
            });
            WriteLista(r.Registro1370, qtdLin, &Registro1370Count, [this](const TRegistro1370& f) {
                return LFill("1370") + LFill(f.NUM_BICO) + LFill(f.COD_ITEM) + LFill(f.NUM_TANQUE);
            });
        });
}

void TBloco_1::WriteRegistro1390(TRegistro1001& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1390, qtdLin, &Registro1390Count,
        [this](const TRegistro1390& r) { return LFill("1390") + LFill(r.COD_PROD); },
        [this, &qtdLin](TRegistro1390& r) {
            if (r.Registro1391.Count() == 0) return;
            const V versao = Registro0000().COD_VER;
            WriteLista(r.Registro1391, qtdLin, &Registro1391Count, [this, versao](const TRegistro1391& f) {
                std::string linha = LFill("1391") + LFill(f.DT_REGISTRO, kDt, true) + LFill(f.QTD_MOID, 0) +
                                    LFill(f.ESTQ_INI, 0) + LFill(f.QTD_PRODUZ, 0) + LFill(f.ENT_ANID_HID, 0) +
                                    LFill(f.OUTR_ENTR, 0) + LFill(f.PERDA, 0) + LFill(f.CONS, 0) +
                                    LFill(f.SAI_ANI_HID, 0) + LFill(f.SAIDAS, 0) + LFill(f.ESTQ_FIN, 0) +
                                    LFill(f.ESTQ_INI_MEL, 0) + LFill(f.PROD_DIA_MEL, 0) + LFill(f.UTIL_MEL, 0) +
                                    LFill(f.PROD_ALC_MEL, 0) + LFill(f.OBS);
                if (versao >= V::vlVersao113)
                    linha += LFill(f.COD_ITEM) + LFill(f.TP_RESIDUO, 0, true) + LFill(f.QTD_RESIDUO, 0, 2);
                if (versao >= V::vlVersao117)
                    linha += LFill(f.QTD_RESIDUO_DDG, 0, 2) + LFill(f.QTD_RESIDUO_WDG, 0, 2) +
                             LFill(f.QTD_RESIDUO_CANA, 0, 2);
                return linha;
            });
        });
}

void TBloco_1::WriteRegistro1400(TRegistro1001& pai)
{
    WriteLista(pai.Registro1400, Registro1990().QTD_LIN_1, &Registro1400Count, [this](const TRegistro1400& r) {
        // The item code of the municipal index, when the program has one, stands for the item.
        const std::string ipm = Trim(r.COD_ITEM_IPM);
        return LFill("1400") + LFill(ipm.empty() ? Trim(r.COD_ITEM) : ipm) + LFill(Trim(r.MUN)) + LFill(r.VALOR, 0);
    });
}

void TBloco_1::WriteRegistro1500(TRegistro1001& pai)
{
    WriteLista(
        pai.Registro1500, Registro1990().QTD_LIN_1, &Registro1500Count,
        [this](const TRegistro1500& r) {
            return LFill("1500") + LFill(r.IND_OPER) + LFill(r.IND_EMIT) + LFill(r.COD_PART) + LFill(r.COD_MOD) +
                   LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) + LFill(r.SUB) + LFill(ClasseConsumoToStr(r.COD_CONS)) +
                   LFill(r.NUM_DOC) + LFill(r.DT_DOC, kDt, true) + LFill(r.DT_E_S, kDt, true) + LFill(r.VL_DOC, 0) +
                   LFill(r.VL_DESC, 0) + LFill(r.VL_FORN, 0) + LFill(r.VL_SERV_NT, 0) + LFill(r.VL_TERC, 0) +
                   LFill(r.VL_DA, 0) + LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.VL_BC_ICMS_ST, 0) +
                   LFill(r.VL_ICMS_ST, 0) + LFill(r.COD_INF) + LFill(r.VL_PIS, 0) + LFill(r.VL_COFINS, 0) +
                   LFill(TpLigacaoToInt1500(r.TP_LIGACAO), 0) + LFill(GrupoTensaoToStr(r.COD_GRUPO_TENSAO));
        },
        [this](TRegistro1500& r) { WriteRegistro1510(r); });
}

void TBloco_1::WriteRegistro1510(TRegistro1500& pai)
{
    WriteLista(pai.Registro1510, Registro1990().QTD_LIN_1, &Registro1510Count, [this](const TRegistro1510& r) {
        return LFill("1510") + LFill(r.NUM_ITEM) + LFill(r.COD_ITEM) + LFill(r.COD_CLASS) + DFill(r.QTD, 3) +
               LFill(r.UNID) + LFill(r.VL_ITEM, 0) + LFill(r.VL_DESC, 0) + LFill(r.CST_ICMS, 3) + LFill(r.CFOP, 4) +
               LFill(r.VL_BC_ICMS, 0) + LFill(r.ALIQ_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.VL_BC_ICMS_ST, 0) +
               LFill(r.ALIQ_ST, 0) + LFill(r.VL_ICMS_ST, 0) + LFill(Ord(r.IND_REC), 0) + LFill(r.COD_PART) +
               LFill(r.VL_PIS, 0) + LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
    });
}

void TBloco_1::WriteRegistro1600(TRegistro1001& pai)
{
    WriteLista(pai.Registro1600, Registro1990().QTD_LIN_1, &Registro1600Count, [this](const TRegistro1600& r) {
        return LFill("1600") + LFill(r.COD_PART) + LFill(r.TOT_CREDITO, 0) + LFill(r.TOT_DEBITO, 0);
    });
}

void TBloco_1::WriteRegistro1601(TRegistro1001& pai)
{
    WriteLista(pai.Registro1601, Registro1990().QTD_LIN_1, &Registro1601Count, [this](const TRegistro1601& r) {
        return LFill("1601") + LFill(r.COD_PART_IP) + LFill(r.COD_PART_IT) + LFill(r.TOT_VS, 0) + LFill(r.TOT_ISS, 0) +
               LFill(r.TOT_OUTROS, 0);
    });
}

void TBloco_1::WriteRegistro1700(TRegistro1001& pai)
{
    WriteLista(
        pai.Registro1700, Registro1990().QTD_LIN_1, &Registro1700Count,
        [this](const TRegistro1700& r) {
            Check(NumeracaoValida(r.NUM_DOC_INI), "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Inicial",
                  {r.NUM_DOC_INI});
            Check(NumeracaoValida(r.NUM_DOC_FIN), "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Final",
                  {r.NUM_DOC_FIN});
            Check(NumeracaoValida(r.NUM_AUT),
                  "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Número Autorização", {r.NUM_AUT});
            return LFill("1700") + LFill(DispositivoToStr(r.COD_DISP), 2) + LFill(r.COD_MOD, 2) + LFill(r.SER, 4) +
                   LFill(r.SUB, 3) + LFill(r.NUM_DOC_INI, 12) + LFill(r.NUM_DOC_FIN, 12) + LFill(r.NUM_AUT, 60);
        },
        [this](TRegistro1700& r) { WriteRegistro1710(r); });
}

void TBloco_1::WriteRegistro1710(TRegistro1700& pai)
{
    WriteLista(pai.Registro1710, Registro1990().QTD_LIN_1, &Registro1710Count, [this](const TRegistro1710& r) {
        Check(NumeracaoValida(r.NUM_DOC_INI),
              "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Inicial", {r.NUM_DOC_INI});
        Check(NumeracaoValida(r.NUM_DOC_FIN),
              "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Final", {r.NUM_DOC_FIN});
        return LFill("1710") + LFill(r.NUM_DOC_INI, 12) + LFill(r.NUM_DOC_FIN, 12);
    });
}

void TBloco_1::WriteRegistro1800(TRegistro1001& pai)
{
    WriteLista(pai.Registro1800, Registro1990().QTD_LIN_1, &Registro1800Count, [this](const TRegistro1800& r) {
        return LFill("1800") + LFill(r.VL_CARGA, 0, 2, true) + LFill(r.VL_PASS, 0, 2, true) +
               LFill(r.VL_FAT, 0, 2, true) + LFill(r.IND_RAT, 6, 2, true) + LFill(r.VL_ICMS_ANT, 0, 2, true) +
               LFill(r.VL_BC_ICMS, 0, 2, true) + LFill(r.VL_ICMS_APUR, 0, 2, true) +
               LFill(r.VL_BC_ICMS_APUR, 0, 2, true) + LFill(r.VL_DIF, 0, 2, true);
    });
}

void TBloco_1::WriteRegistro1900(TRegistro1001& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1900, qtdLin, &Registro1900Count,
        [this](const TRegistro1900& r) {
            return LFill("1900") + LFill(r.IND_APUR_ICMS, 1) + LFill(r.DESCR_COMPL_OUT_APUR);
        },
        [this, &qtdLin](TRegistro1900& r) {
            WriteLista(
                r.Registro1910, qtdLin, &Registro1910Count,
                [this](const TRegistro1910& f) {
                    return LFill("1910") + LFill(f.DT_INI, kDt, true) + LFill(f.DT_FIN, kDt, true);
                },
                [this](TRegistro1910& f) { WriteRegistro1920(f); });
        });
}

void TBloco_1::WriteRegistro1920(TRegistro1910& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1920, qtdLin, &Registro1920Count,
        [this](const TRegistro1920& r) {
            return LFill("1920") + LFill(r.VL_TOT_TRANSF_DEBITOS_OA, 0) + LFill(r.VL_TOT_AJ_DEBITOS_OA, 0) +
                   LFill(r.VL_ESTORNOS_CRED_OA, 0) + LFill(r.VL_TOT_TRANSF_CREDITOS_OA, 0) +
                   LFill(r.VL_TOT_AJ_CREDITOS_OA, 0) + LFill(r.VL_ESTORNOS_DEB_OA, 0) +
                   LFill(r.VL_SLD_CREDOR_ANT_OA, 0) + LFill(r.VL_SLD_APURADO_OA, 0) + LFill(r.VL_TOT_DED, 0) +
                   LFill(r.VL_ICMS_RECOLHER_OA, 0) + LFill(r.VL_SLD_CREDOR_TRANSP_OA, 0) + LFill(r.DEB_ESP_OA, 0);
        },
        [this, &qtdLin](TRegistro1920& r) {
            WriteRegistro1921(r);
            WriteLista(r.Registro1925, qtdLin, &Registro1925Count, [this](const TRegistro1925& f) {
                return LFill("1925") + LFill(f.COD_INF_ADIC) + LFill(f.VL_INF_ADIC, 0) + LFill(f.DESCR_COMPL_AJ);
            });
            WriteLista(r.Registro1926, qtdLin, &Registro1926Count, [this](const TRegistro1926& f) {
                return LFill("1926") + LFill(f.COD_OR) + LFill(f.VL_OR, 0) + LFill(f.DT_VCTO, kDt, true) +
                       LFill(f.COD_REC) + LFill(f.NUM_PROC) + LFill(f.IND_PROC) + LFill(f.PROC) + LFill(f.TXT_COMPL) +
                       LFill(f.MES_REF);
            });
        });
}

void TBloco_1::WriteRegistro1921(TRegistro1920& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1921, qtdLin, &Registro1921Count,
        [this](const TRegistro1921& r) {
            return LFill("1921") + LFill(r.COD_AJ_APUR) + LFill(r.DESCR_COMPL_AJ) + LFill(r.VL_AJ_APUR, 0);
        },
        [this, &qtdLin](TRegistro1921& r) {
            WriteLista(r.Registro1922, qtdLin, &Registro1922Count, [this](const TRegistro1922& f) {
                return LFill("1922") + LFill(f.NUM_DA) + LFill(f.NUM_PROC) + LFill(f.IND_PROC) + LFill(f.PROC) +
                       LFill(f.TXT_COMPL);
            });
            WriteLista(r.Registro1923, qtdLin, &Registro1923Count, [this](const TRegistro1923& f) {
                return LFill("1923") + LFill(f.COD_PART) + LFill(f.COD_MOD) + LFill(f.SER) + LFill(f.SUB) +
                       LFill(f.NUM_DOC) + LFill(f.DT_DOC, kDt, true) + LFill(f.COD_ITEM) + LFill(f.VL_AJ_ITEM, 0) +
                       LFill(f.CHV_DOCe);
            });
        });
}

void TBloco_1::WriteRegistro1960(TRegistro1001& pai)
{
    WriteLista(pai.Registro1960, Registro1990().QTD_LIN_1, &Registro1960Count, [this](const TRegistro1960& r) {
        return LFill("1960") + LFill(r.IND_AP) + LFill(r.G1_01, 0) + LFill(r.G1_02, 0) + LFill(r.G1_03, 0) +
               LFill(r.G1_04, 0) + LFill(r.G1_05, 0) + LFill(r.G1_06, 0) + LFill(r.G1_07, 0) + LFill(r.G1_08, 0) +
               LFill(r.G1_09, 0) + LFill(r.G1_10, 0) + LFill(r.G1_11, 0);
    });
}

void TBloco_1::WriteRegistro1970(TRegistro1001& pai)
{
    int& qtdLin = Registro1990().QTD_LIN_1;
    WriteLista(
        pai.Registro1970, qtdLin, &Registro1970Count,
        [this](const TRegistro1970& r) {
            return LFill("1970") + LFill(r.IND_AP) + LFill(r.G3_01, 0) + LFill(r.G3_02, 0) + LFill(r.G3_03, 0) +
                   LFill(r.G3_04, 0) + LFill(r.G3_05, 0) + LFill(r.G3_06, 0) + LFill(r.G3_07, 0) + LFill(r.G3_T, 0) +
                   LFill(r.G3_08, 0) + LFill(r.G3_09, 0);
        },
        [this, &qtdLin](TRegistro1970& r) {
            WriteLista(r.Registro1975, qtdLin, &Registro1975Count, [this](const TRegistro1975& f) {
                return LFill("1975") + LFill(f.ALIQ_IMP_BASE, 0) + LFill(f.G3_10, 0) + LFill(f.G3_11, 0) +
                       LFill(f.G3_12, 0);
            });
        });
}

void TBloco_1::WriteRegistro1980(TRegistro1001& pai)
{
    WriteLista(pai.Registro1980, Registro1990().QTD_LIN_1, &Registro1980Count, [this](const TRegistro1980& r) {
        return LFill("1980") + LFill(r.IND_AP) + LFill(r.G4_01, 0) + LFill(r.G4_02, 0) + LFill(r.G4_03, 0) +
               LFill(r.G4_04, 0) + LFill(r.G4_05, 0) + LFill(r.G4_06, 0) + LFill(r.G4_07, 0) + LFill(r.G4_08, 0) +
               LFill(r.G4_09, 0) + LFill(r.G4_10, 0) + LFill(r.G4_11, 0) + LFill(r.G4_12, 0);
    });
}
