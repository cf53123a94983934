#include "fiscal/sped/efd/REVuEFDBloco_E_Class.h"

#include "platform/rtl/DateTime.h"

#include <initializer_list>

namespace {

using TPai = TPaiRegistro<Exception>;
using V = TREVuVersaoLeiauteSPEDFiscal;

// The first day of the periods whose E113 carries the key of the NF-e last.
const TDateTime& Desde20170101()
{
    static const TDateTime d = EncodeDate(2017, 1, 1);
    return d;
}

// The last day of the periods whose E310 has the layout without the FCP fields.
const TDateTime& Ate20161231()
{
    static const TDateTime d = EncodeDate(2016, 12, 31);
    return d;
}

// IND_PROC of E112, E116, E250 and E316: no process gives an empty field.
std::string IndProcTexto(TREVuOrigemProcesso value)
{
    switch (value) {
    case TREVuOrigemProcesso::opSefaz: return "0";
    case TREVuOrigemProcesso::opJusticaFederal: return "1";
    case TREVuOrigemProcesso::opJusticaEstadual: return "2";
    case TREVuOrigemProcesso::opSecexRFB: return "3";
    case TREVuOrigemProcesso::opOutros: return "9";
    case TREVuOrigemProcesso::opNenhum: break;
    }
    return {};
}

// IND_PROC of E230 and E312, a number: no process is written as "others".
int IndProcNumero(TREVuOrigemProcesso value)
{
    switch (value) {
    case TREVuOrigemProcesso::opSefaz: return 0;
    case TREVuOrigemProcesso::opJusticaFederal: return 1;
    case TREVuOrigemProcesso::opJusticaEstadual: return 2;
    case TREVuOrigemProcesso::opSecexRFB: return 3;
    case TREVuOrigemProcesso::opOutros:
    case TREVuOrigemProcesso::opNenhum: break;
    }
    return 9;
}

// IND_DOC of E530.
int IndDocNumero(TREVuOrigemDocto value)
{
    switch (value) {
    case TREVuOrigemDocto::odPorcessoJudicial: return 0;
    case TREVuOrigemDocto::odProcessoAdminist: return 1;
    case TREVuOrigemDocto::odPerDcomp: return 2;
    case TREVuOrigemDocto::odDocumentoFiscal: return 3;
    case TREVuOrigemDocto::odOutros: break;
    }
    return 9;
}

} // namespace

TBloco_E::TBloco_E(TBloco_0& ABloco_0) : m_bloco0(&ABloco_0) { TBloco_E::CriaRegistros(); }

TBloco_E::~TBloco_E() = default;

void TBloco_E::CriaRegistros()
{
    m_registroE001 = std::make_unique<TRegistroE001>();
    m_registroE990 = std::make_unique<TRegistroE990>();
    RegistroE100Count = RegistroE110Count = RegistroE111Count = RegistroE112Count = RegistroE113Count = 0;
    RegistroE115Count = RegistroE116Count = RegistroE200Count = RegistroE210Count = RegistroE220Count = 0;
    RegistroE230Count = RegistroE240Count = RegistroE250Count = RegistroE300Count = RegistroE310Count = 0;
    RegistroE311Count = RegistroE312Count = RegistroE313Count = RegistroE316Count = RegistroE500Count = 0;
    RegistroE510Count = RegistroE520Count = RegistroE530Count = RegistroE531Count = 0;
}

void TBloco_E::LiberaRegistros()
{
    m_registroE001.reset();
    m_registroE990.reset();
}

TREVuVersaoLeiauteSPEDFiscal TBloco_E::Versao() const { return m_bloco0->Registro0000().COD_VER; }

// --- Adding ----------------------------------------------------------------------------------------

TRegistroE110& TBloco_E::RegistroE110New()
{
    return TPai("E110", "E100").Ultimo(RegistroE001().RegistroE100).RegistroE110;
}

TRegistroE111& TBloco_E::RegistroE111New()
{
    return TPai("E111", "E110").Ultimo(RegistroE001().RegistroE100).RegistroE110.RegistroE111.New();
}

TRegistroE115& TBloco_E::RegistroE115New()
{
    return TPai("E115", "E110").Ultimo(RegistroE001().RegistroE100).RegistroE110.RegistroE115.New();
}

TRegistroE116& TBloco_E::RegistroE116New()
{
    return TPai("E116", "E110").Ultimo(RegistroE001().RegistroE100).RegistroE110.RegistroE116.New();
}

TRegistroE112& TBloco_E::RegistroE112New()
{
    const TPai pai("E112", "E111");
    return pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE100).RegistroE110.RegistroE111).RegistroE112.New();
}

TRegistroE113& TBloco_E::RegistroE113New()
{
    const TPai pai("E113", "E111");
    return pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE100).RegistroE110.RegistroE111).RegistroE113.New();
}

TRegistroE210& TBloco_E::RegistroE210New()
{
    return TPai("E210", "E200").Ultimo(RegistroE001().RegistroE200).RegistroE210.New();
}

TRegistroE220& TBloco_E::RegistroE220New()
{
    const TPai pai("E220", "E210");
    return pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE200).RegistroE210).RegistroE220.New();
}

TRegistroE250& TBloco_E::RegistroE250New()
{
    const TPai pai("E250", "E210");
    return pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE200).RegistroE210).RegistroE250.New();
}

TRegistroE230& TBloco_E::RegistroE230New()
{
    const TPai pai("E230", "E220");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE200).RegistroE210).RegistroE220)
        .RegistroE230.New();
}

TRegistroE240& TBloco_E::RegistroE240New()
{
    const TPai pai("E240", "E220");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE200).RegistroE210).RegistroE220)
        .RegistroE240.New();
}

TRegistroE310& TBloco_E::RegistroE310New()
{
    return TPai("E310", "E300").Ultimo(RegistroE001().RegistroE300).RegistroE310.New();
}

TRegistroE311& TBloco_E::RegistroE311New()
{
    const TPai pai("E311", "E310");
    return pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE300).RegistroE310).RegistroE311.New();
}

TRegistroE316& TBloco_E::RegistroE316New()
{
    const TPai pai("E316", "E310");
    return pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE300).RegistroE310).RegistroE316.New();
}

TRegistroE312& TBloco_E::RegistroE312New()
{
    const TPai pai("E312", "E311");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE300).RegistroE310).RegistroE311)
        .RegistroE312.New();
}

TRegistroE313& TBloco_E::RegistroE313New()
{
    const TPai pai("E313", "E311");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE300).RegistroE310).RegistroE311)
        .RegistroE313.New();
}

TRegistroE510& TBloco_E::RegistroE510New()
{
    return TPai("E510", "E500").Ultimo(RegistroE001().RegistroE500).RegistroE510.New();
}

TRegistroE520& TBloco_E::RegistroE520New()
{
    return TPai("E520", "E500").Ultimo(RegistroE001().RegistroE500).RegistroE520.New();
}

TRegistroE530& TBloco_E::RegistroE530New()
{
    const TPai pai("E530", "E520");
    return pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE500).RegistroE520).RegistroE530.New();
}

TRegistroE531& TBloco_E::RegistroE531New()
{
    const TPai pai("E531", "E530");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroE001().RegistroE500).RegistroE520).RegistroE530)
        .RegistroE531.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_E::WriteRegistroE001()
{
    if (!WriteAbertura("E001", RegistroE001().IND_MOV, RegistroE990().QTD_LIN_E)) return;
    WriteRegistroE100();
    WriteRegistroE200();
    WriteRegistroE300();
    WriteRegistroE500();
}

void TBloco_E::WriteRegistroE990()
{
    WriteFechamento("E990", RegistroE990().QTD_LIN_E,
                    {&OnBeforeWriteRegistroE990, &OnWriteRegistroE990, &OnAfterWriteRegistroE990});
}

std::string TBloco_E::Valores(std::initializer_list<Currency> valores)
{
    std::string campos;
    for (const Currency& v : valores) campos += LFill(v, 0, 2);
    return campos;
}

void TBloco_E::WriteRegistroE100()
{
    WriteLista(
        RegistroE001().RegistroE100, RegistroE990().QTD_LIN_E, &RegistroE100Count,
        [this](const TRegistroE100& r) {
            return LFill("E100") + LFill(r.DT_INI, "ddmmyyyy", true) + LFill(r.DT_FIN, "ddmmyyyy", true);
        },
        [this](TRegistroE100& r) { WriteRegistroE110(r); });
}

void TBloco_E::WriteRegistroE110(TRegistroE100& pai)
{
    TRegistroE110& r = pai.RegistroE110;
    WriteUnico(LFill("E110") + Valores({r.VL_TOT_DEBITOS, r.VL_AJ_DEBITOS, r.VL_TOT_AJ_DEBITOS, r.VL_ESTORNOS_CRED,
                                        r.VL_TOT_CREDITOS, r.VL_AJ_CREDITOS, r.VL_TOT_AJ_CREDITOS, r.VL_ESTORNOS_DEB,
                                        r.VL_SLD_CREDOR_ANT, r.VL_SLD_APURADO, r.VL_TOT_DED, r.VL_ICMS_RECOLHER,
                                        r.VL_SLD_CREDOR_TRANSPORTAR, r.DEB_ESP}),
               RegistroE990().QTD_LIN_E, &RegistroE110Count, {}, [this, &r] {
                   WriteRegistroE111(r);
                   WriteRegistroE115(r);
                   WriteRegistroE116(r);
               });
}

void TBloco_E::WriteRegistroE111(TRegistroE110& pai)
{
    WriteLista(
        pai.RegistroE111, RegistroE990().QTD_LIN_E, &RegistroE111Count,
        [this](const TRegistroE111& r) {
            return LFill("E111") + LFill(r.COD_AJ_APUR) + LFill(r.DESCR_COMPL_AJ) + LFill(r.VL_AJ_APUR, 0, 2);
        },
        [this](TRegistroE111& r) {
            WriteRegistroE112(r);
            WriteRegistroE113(r);
        });
}

void TBloco_E::WriteRegistroE112(TRegistroE111& pai)
{
    WriteLista(pai.RegistroE112, RegistroE990().QTD_LIN_E, &RegistroE112Count, [this](const TRegistroE112& r) {
        return LFill("E112") + LFill(r.NUM_DA) + LFill(r.NUM_PROC) + LFill(IndProcTexto(r.IND_PROC)) + LFill(r.PROC) +
               LFill(r.TXT_COMPL);
    });
}

void TBloco_E::WriteRegistroE113(TRegistroE111& pai)
{
    // Layout 1.02 has the key after the date; the others have it last, and only from 2017.
    const bool chaveAposData = Versao() == V::vlVersao102;
    const bool comChave = chaveAposData || DT_INI >= Desde20170101();
    WriteLista(pai.RegistroE113, RegistroE990().QTD_LIN_E, &RegistroE113Count,
               [this, chaveAposData, comChave](const TRegistroE113& r) {
                   std::string linha = LFill("E113") + LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(r.SER) +
                                       LFill(r.SUB) + LFill(r.NUM_DOC) + LFill(r.DT_DOC, "ddmmyyyy", true);
                   if (chaveAposData) linha += LFill(r.CHV_NFE);
                   linha += LFill(r.COD_ITEM) + LFill(r.VL_AJ_ITEM, 0, 2);
                   if (comChave && !chaveAposData) linha += LFill(r.CHV_NFE);
                   return linha;
               });
}

void TBloco_E::WriteRegistroE115(TRegistroE110& pai)
{
    WriteLista(pai.RegistroE115, RegistroE990().QTD_LIN_E, &RegistroE115Count, [this](const TRegistroE115& r) {
        return LFill("E115") + LFill(r.COD_INF_ADIC) + LFill(r.VL_INF_ADIC, 0, 2) + LFill(r.DESCR_COMPL_AJ);
    });
}

void TBloco_E::WriteRegistroE116(TRegistroE110& pai)
{
    if (Versao() < V::vlVersao102) return;
    const bool comMesRef = Versao() >= V::vlVersao103;
    WriteLista(pai.RegistroE116, RegistroE990().QTD_LIN_E, &RegistroE116Count, [this, comMesRef](const TRegistroE116& r) {
        std::string linha = LFill("E116") + LFill(r.COD_OR) + LFill(r.VL_OR, 0, 2) + LFill(r.DT_VCTO, "ddmmyyyy", true) +
                            LFill(r.COD_REC) + LFill(r.NUM_PROC) + LFill(IndProcTexto(r.IND_PROC)) + LFill(r.PROC) +
                            LFill(r.TXT_COMPL);
        if (comMesRef) linha += LFill(r.MES_REF);
        return linha;
    });
}

void TBloco_E::WriteRegistroE200()
{
    WriteLista(
        RegistroE001().RegistroE200, RegistroE990().QTD_LIN_E, &RegistroE200Count,
        [this](const TRegistroE200& r) {
            return LFill("E200") + LFill(r.UF) + LFill(r.DT_INI, "ddmmyyyy", true) + LFill(r.DT_FIN, "ddmmyyyy", true);
        },
        [this](TRegistroE200& r) { WriteRegistroE210(r); });
}

void TBloco_E::WriteRegistroE210(TRegistroE200& pai)
{
    WriteLista(
        pai.RegistroE210, RegistroE990().QTD_LIN_E, &RegistroE210Count,
        [this](const TRegistroE210& r) {
            return LFill("E210") + LFill(Ord(r.IND_MOV_ST), 0) +
                   Valores({r.VL_SLD_CRED_ANT_ST, r.VL_DEVOL_ST, r.VL_RESSARC_ST, r.VL_OUT_CRED_ST, r.VL_AJ_CREDITOS_ST,
                            r.VL_RETENCAO_ST, r.VL_OUT_DEB_ST, r.VL_AJ_DEBITOS_ST, r.VL_SLD_DEV_ANT_ST,
                            r.VL_DEDUCOES_ST, r.VL_ICMS_RECOL_ST, r.VL_SLD_CRED_ST_TRANSPORTAR, r.DEB_ESP_ST});
        },
        [this](TRegistroE210& r) {
            WriteRegistroE220(r);
            WriteRegistroE250(r);
        });
}

void TBloco_E::WriteRegistroE220(TRegistroE210& pai)
{
    WriteLista(
        pai.RegistroE220, RegistroE990().QTD_LIN_E, &RegistroE220Count,
        [this](const TRegistroE220& r) {
            return LFill("E220") + LFill(r.COD_AJ_APUR) + LFill(r.DESCR_COMPL_AJ) + LFill(r.VL_AJ_APUR, 0, 2);
        },
        [this](TRegistroE220& r) {
            WriteRegistroE230(r);
            WriteRegistroE240(r);
        });
}

void TBloco_E::WriteRegistroE230(TRegistroE220& pai)
{
    WriteLista(pai.RegistroE230, RegistroE990().QTD_LIN_E, &RegistroE230Count, [this](const TRegistroE230& r) {
        return LFill("E230") + LFill(r.NUM_DA) + LFill(r.NUM_PROC) + LFill(IndProcNumero(r.IND_PROC), 0) +
               LFill(r.PROC) + LFill(r.TXT_COMPL);
    });
}

void TBloco_E::WriteRegistroE240(TRegistroE220& pai)
{
    const bool comChave = Versao() >= V::vlVersao104;
    WriteLista(pai.RegistroE240, RegistroE990().QTD_LIN_E, &RegistroE240Count, [this, comChave](const TRegistroE240& r) {
        std::string linha = LFill("E240") + LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB) +
                            LFill(r.NUM_DOC) + LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.COD_ITEM) +
                            LFill(r.VL_AJ_ITEM, 0, 2);
        if (comChave) linha += LFill(r.CHV_NFE);
        return linha;
    });
}

void TBloco_E::WriteRegistroE250(TRegistroE210& pai)
{
    if (Versao() < V::vlVersao102) return;
    const bool comMesRef = Versao() >= V::vlVersao103;
    WriteLista(pai.RegistroE250, RegistroE990().QTD_LIN_E, &RegistroE250Count, [this, comMesRef](const TRegistroE250& r) {
        std::string linha = LFill("E250") + LFill(r.COD_OR) + LFill(r.VL_OR, 0, 2) + LFill(r.DT_VCTO, "ddmmyyyy", true) +
                            LFill(r.COD_REC) + LFill(r.NUM_PROC) + LFill(IndProcTexto(r.IND_PROC)) + LFill(r.PROC) +
                            LFill(r.TXT_COMPL);
        if (comMesRef) linha += LFill(r.MES_REF);
        return linha;
    });
}

void TBloco_E::WriteRegistroE300()
{
    if (Versao() < V::vlVersao109) return;
    WriteLista(
        RegistroE001().RegistroE300, RegistroE990().QTD_LIN_E, &RegistroE300Count,
        [this](const TRegistroE300& r) {
            return LFill("E300") + LFill(r.UF) + LFill(r.DT_INI, "ddmmyyyy", true) + LFill(r.DT_FIN, "ddmmyyyy", true);
        },
        [this](TRegistroE300& r) { WriteRegistroE310(r); });
}

void TBloco_E::WriteRegistroE310(TRegistroE300& pai)
{
    // Periods up to December 2016 have the DIFAL layout with two FCP totals and one amount to pay.
    const bool ate2016 = DT_FIN <= Ate20161231();
    WriteLista(
        pai.RegistroE310, RegistroE990().QTD_LIN_E, &RegistroE310Count,
        [this, ate2016](const TRegistroE310& r) {
            const std::string inicio = LFill("E310") + LFill(Ord(r.IND_MOV_DIFAL), 0);
            if (ate2016)
                return inicio + Valores({r.VL_SLD_CRED_ANT_DIF, r.VL_TOT_DEBITOS_DIFAL, r.VL_OUT_DEB_DIFAL,
                                         r.VL_TOT_DEB_FCP, r.VL_TOT_CREDITOS_DIFAL, r.VL_TOT_CRED_FCP,
                                         r.VL_OUT_CRED_DIFAL, r.VL_SLD_DEV_ANT_DIFAL, r.VL_DEDUCOES_DIFAL, r.VL_RECOL,
                                         r.VL_SLD_CRED_TRANSPORTAR, r.DEB_ESP_DIFAL});
            return inicio + Valores({r.VL_SLD_CRED_ANT_DIF, r.VL_TOT_DEBITOS_DIFAL, r.VL_OUT_DEB_DIFAL,
                                     r.VL_TOT_CREDITOS_DIFAL, r.VL_OUT_CRED_DIFAL, r.VL_SLD_DEV_ANT_DIFAL,
                                     r.VL_DEDUCOES_DIFAL, r.VL_RECOL_DIFAL, r.VL_SLD_CRED_TRANSPORTAR_DIFAL,
                                     r.DEB_ESP_DIFAL, r.VL_SLD_CRED_ANT_FCP, r.VL_TOT_DEB_FCP, r.VL_OUT_DEB_FCP,
                                     r.VL_TOT_CRED_FCP, r.VL_OUT_CRED_FCP, r.VL_SLD_DEV_ANT_FCP, r.VL_DEDUCOES_FCP,
                                     r.VL_RECOL_FCP, r.VL_SLD_CRED_TRANSPORTAR_FCP, r.DEB_ESP_FCP});
        },
        [this](TRegistroE310& r) {
            WriteRegistroE311(r);
            WriteRegistroE316(r);
        });
}

void TBloco_E::WriteRegistroE311(TRegistroE310& pai)
{
    WriteLista(
        pai.RegistroE311, RegistroE990().QTD_LIN_E, &RegistroE311Count,
        [this](const TRegistroE311& r) {
            return LFill("E311") + LFill(r.COD_AJ_APUR) + LFill(r.DESCR_COMPL_AJ) + LFill(r.VL_AJ_APUR, 0, 2);
        },
        [this](TRegistroE311& r) {
            WriteRegistroE312(r);
            WriteRegistroE313(r);
        });
}

void TBloco_E::WriteRegistroE312(TRegistroE311& pai)
{
    WriteLista(pai.RegistroE312, RegistroE990().QTD_LIN_E, &RegistroE312Count, [this](const TRegistroE312& r) {
        return LFill("E312") + LFill(r.NUM_DA) + LFill(r.NUM_PROC) + LFill(IndProcNumero(r.IND_PROC), 0) +
               LFill(r.PROC) + LFill(r.TXT_COMPL);
    });
}

void TBloco_E::WriteRegistroE313(TRegistroE311& pai)
{
    WriteLista(pai.RegistroE313, RegistroE990().QTD_LIN_E, &RegistroE313Count, [this](const TRegistroE313& r) {
        return LFill("E313") + LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC) +
               LFill(r.CHV_DOCe) + LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.COD_ITEM) + LFill(r.VL_AJ_ITEM, 0, 2);
    });
}

void TBloco_E::WriteRegistroE316(TRegistroE310& pai)
{
    WriteLista(pai.RegistroE316, RegistroE990().QTD_LIN_E, &RegistroE316Count, [this](const TRegistroE316& r) {
        return LFill("E316") + LFill(r.COD_OR) + LFill(r.VL_OR, 0, 2) + LFill(r.DT_VCTO, "ddmmyyyy", true) +
               LFill(r.COD_REC) + LFill(r.NUM_PROC) + LFill(IndProcTexto(r.IND_PROC)) + LFill(r.PROC) +
               LFill(r.TXT_COMPL) + LFill(r.MES_REF);
    });
}

void TBloco_E::WriteRegistroE500()
{
    WriteLista(
        RegistroE001().RegistroE500, RegistroE990().QTD_LIN_E, &RegistroE500Count,
        [this](const TRegistroE500& r) {
            return LFill("E500") + LFill(Ord(r.IND_APUR), 0) + LFill(r.DT_INI, "ddmmyyyy", true) +
                   LFill(r.DT_FIN, "ddmmyyyy", true);
        },
        [this](TRegistroE500& r) {
            WriteRegistroE510(r);
            WriteRegistroE520(r);
        });
}

void TBloco_E::WriteRegistroE510(TRegistroE500& pai)
{
    WriteLista(pai.RegistroE510, RegistroE990().QTD_LIN_E, &RegistroE510Count, [this](const TRegistroE510& r) {
        // The CFOP always has its four digits: a short one is filled with zeros, a long one cut.
        return LFill("E510") + LFill(r.CFOP, 4) + LFill(r.CST_IPI) + Valores({r.VL_CONT_IPI, r.VL_BC_IPI, r.VL_IPI});
    });
}

void TBloco_E::WriteRegistroE520(TRegistroE500& pai)
{
    WriteLista(
        pai.RegistroE520, RegistroE990().QTD_LIN_E, &RegistroE520Count,
        [this](const TRegistroE520& r) {
            return LFill("E520") + Valores({r.VL_SD_ANT_IPI, r.VL_DEB_IPI, r.VL_CRED_IPI, r.VL_OD_IPI, r.VL_OC_IPI,
                                            r.VL_SC_IPI, r.VL_SD_IPI});
        },
        [this](TRegistroE520& r) { WriteRegistroE530(r); });
}

void TBloco_E::WriteRegistroE530(TRegistroE520& pai)
{
    WriteLista(
        pai.RegistroE530, RegistroE990().QTD_LIN_E, &RegistroE530Count,
        [this](const TRegistroE530& r) {
            return LFill("E530") + LFill(Ord(r.IND_AJ), 0) + LFill(r.VL_AJ, 0, 2) + LFill(r.COD_AJ) +
                   LFill(IndDocNumero(r.IND_DOC), 0) + LFill(r.NUM_DOC) + LFill(r.DESCR_AJ);
        },
        [this](TRegistroE530& r) { WriteRegistroE531(r); });
}

void TBloco_E::WriteRegistroE531(TRegistroE530& pai)
{
    WriteLista(pai.RegistroE531, RegistroE990().QTD_LIN_E, &RegistroE531Count, [this](const TRegistroE531& r) {
        return LFill("E531") + LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC) +
               LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.COD_ITEM) + LFill(r.VL_AJ_ITEM, 0, 2) + LFill(r.CHV_NFE);
    });
}
