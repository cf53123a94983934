#include "fiscal/sped/efd/REVuEFDBloco_D_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_D_Internos.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace {

using TPai = TPaiRegistro<EREVuSPEDFiscalException>;

// The first day of the periods whose freight codes follow the 2012 table, and of those whose D100
// carries the municipalities of origin and destination.
const TDateTime& Desde20120701()
{
    static const TDateTime d = EncodeDate(2012, 7, 1);
    return d;
}
const TDateTime& Desde20180101()
{
    static const TDateTime d = EncodeDate(2018, 1, 1);
    return d;
}

// The code of IND_FRT: from July 2012 the issuer's freight is "0" and the third party's "2"; before,
// the third party's was "0" and the issuer's "1".
std::string IndFrtToStr(TREVuIndFrt value, bool desde2012)
{
    switch (value) {
    case TREVuIndFrt::tfPorContaEmitente:
    case TREVuIndFrt::tfProprioPorContaRemetente: return desde2012 ? "0" : "1";
    case TREVuIndFrt::tfPorContaDestinatario:
    case TREVuIndFrt::tfProprioPorContaDestinatario: return desde2012 ? "1" : "2";
    case TREVuIndFrt::tfPorContaTerceiros: return desde2012 ? "2" : "0";
    case TREVuIndFrt::tfSemCobrancaFrete: return "9";
    case TREVuIndFrt::tfNenhum: break;
    }
    return {};
}

std::string TipoFreteRedespachoToStr(TREVuTipoFreteRedespacho value)
{
    switch (value) {
    case TREVuTipoFreteRedespacho::frSemRedespacho: return "0";
    case TREVuTipoFreteRedespacho::frPorContaEmitente: return "1";
    case TREVuTipoFreteRedespacho::frPorContaDestinatario: return "2";
    case TREVuTipoFreteRedespacho::frOutros: return "9";
    case TREVuTipoFreteRedespacho::frNenhum: break;
    }
    return {};
}

std::string TipoTarifaToStr(TREVuTipoTarifa value)
{
    return value == TREVuTipoTarifa::tipOutra ? "9" : std::to_string(Ord(value));
}

std::string TipoTransporteToStr(TREVuTipoTransporte value)
{
    return value == TREVuTipoTransporte::ttOutros ? "9" : std::to_string(Ord(value));
}

} // namespace

bool SituacaoSemValores(TREVuCodSit situacao)
{
    return situacao == TREVuCodSit::sdCancelado || situacao == TREVuCodSit::sdCanceladoExtemp ||
           situacao == TREVuCodSit::sdDoctoDenegado || situacao == TREVuCodSit::sdDoctoNumInutilizada;
}

TBloco_D::TBloco_D() { TBloco_D::CriaRegistros(); }

TBloco_D::~TBloco_D() = default;

void TBloco_D::CriaRegistros()
{
    m_registroD001 = std::make_unique<TRegistroD001>();
    m_registroD990 = std::make_unique<TRegistroD990>();
    for (int* c : {&RegistroD100Count, &RegistroD101Count, &RegistroD110Count, &RegistroD120Count, &RegistroD130Count,
                   &RegistroD140Count, &RegistroD150Count, &RegistroD160Count, &RegistroD161Count, &RegistroD162Count,
                   &RegistroD170Count, &RegistroD180Count, &RegistroD190Count, &RegistroD195Count, &RegistroD197Count,
                   &RegistroD300Count, &RegistroD301Count, &RegistroD310Count, &RegistroD350Count, &RegistroD355Count,
                   &RegistroD360Count, &RegistroD365Count, &RegistroD370Count, &RegistroD390Count, &RegistroD400Count,
                   &RegistroD410Count, &RegistroD411Count, &RegistroD420Count, &RegistroD500Count, &RegistroD510Count,
                   &RegistroD530Count, &RegistroD590Count, &RegistroD600Count, &RegistroD610Count, &RegistroD690Count,
                   &RegistroD695Count, &RegistroD696Count, &RegistroD697Count, &RegistroD700Count, &RegistroD730Count,
                   &RegistroD731Count, &RegistroD735Count, &RegistroD737Count, &RegistroD750Count, &RegistroD760Count,
                   &RegistroD761Count})
        *c = 0;
}

void TBloco_D::LiberaRegistros()
{
    m_registroD001.reset();
    m_registroD990.reset();
}

const TRegistro0000& TBloco_D::Registro0000(const char* registro) const
{
    if (!Bloco_0)
        throw EREVuSPEDFiscalException(std::string("Registro ") + registro +
                                       ": o bloco 0 do arquivo não foi informado ao bloco D!");
    return Bloco_0->Registro0000();
}

std::string TBloco_D::ValorDocumento(TREVuCodSit situacao, Currency valor)
{
    return LFill(valor, 0, 2, SituacaoSemValores(situacao));
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroD101& TBloco_D::RegistroD101New()
{
    return TPai("D101", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD101.New();
}

TRegistroD110& TBloco_D::RegistroD110New()
{
    return TPai("D110", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD110.New();
}

TRegistroD130& TBloco_D::RegistroD130New()
{
    return TPai("D130", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD130.New();
}

TRegistroD140& TBloco_D::RegistroD140New()
{
    return TPai("D140", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD140.New();
}

TRegistroD150& TBloco_D::RegistroD150New()
{
    return TPai("D150", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD150.New();
}

TRegistroD160& TBloco_D::RegistroD160New()
{
    return TPai("D160", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD160.New();
}

TRegistroD170& TBloco_D::RegistroD170New()
{
    return TPai("D170", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD170.New();
}

TRegistroD180& TBloco_D::RegistroD180New()
{
    return TPai("D180", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD180.New();
}

TRegistroD190& TBloco_D::RegistroD190New()
{
    return TPai("D190", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD190.New();
}

TRegistroD195& TBloco_D::RegistroD195New()
{
    return TPai("D195", "D100").Ultimo(RegistroD001().RegistroD100).RegistroD195.New();
}

TRegistroD120& TBloco_D::RegistroD120New()
{
    const TPai pai("D120", "D110");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD100).RegistroD110).RegistroD120.New();
}

TRegistroD161& TBloco_D::RegistroD161New()
{
    const TPai pai("D161", "D160");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD100).RegistroD160).RegistroD161.New();
}

TRegistroD162& TBloco_D::RegistroD162New()
{
    const TPai pai("D162", "D160");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD100).RegistroD160).RegistroD162.New();
}

TRegistroD197& TBloco_D::RegistroD197New()
{
    const TPai pai("D197", "D195");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD100).RegistroD195).RegistroD197.New();
}

TRegistroD301& TBloco_D::RegistroD301New()
{
    return TPai("D301", "D300").Ultimo(RegistroD001().RegistroD300).RegistroD301.New();
}

TRegistroD310& TBloco_D::RegistroD310New()
{
    return TPai("D310", "D300").Ultimo(RegistroD001().RegistroD300).RegistroD310.New();
}

TRegistroD355& TBloco_D::RegistroD355New()
{
    return TPai("D355", "D350").Ultimo(RegistroD001().RegistroD350).RegistroD355.New();
}

TRegistroD360& TBloco_D::RegistroD360New()
{
    const TPai pai("D360", "D355");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD350).RegistroD355).RegistroD360.New();
}

TRegistroD365& TBloco_D::RegistroD365New()
{
    const TPai pai("D365", "D355");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD350).RegistroD355).RegistroD365.New();
}

TRegistroD370& TBloco_D::RegistroD370New()
{
    const TPai pai("D370", "D365");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD350).RegistroD355).RegistroD365)
        .RegistroD370.New();
}

TRegistroD390& TBloco_D::RegistroD390New()
{
    const TPai pai("D390", "D355");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD350).RegistroD355).RegistroD390.New();
}

TRegistroD410& TBloco_D::RegistroD410New()
{
    return TPai("D410", "D400").Ultimo(RegistroD001().RegistroD400).RegistroD410.New();
}

TRegistroD411& TBloco_D::RegistroD411New()
{
    const TPai pai("D411", "D410");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD400).RegistroD410).RegistroD411.New();
}

TRegistroD420& TBloco_D::RegistroD420New()
{
    return TPai("D420", "D400").Ultimo(RegistroD001().RegistroD400).RegistroD420.New();
}

TRegistroD510& TBloco_D::RegistroD510New()
{
    return TPai("D510", "D500").Ultimo(RegistroD001().RegistroD500).RegistroD510.New();
}

TRegistroD530& TBloco_D::RegistroD530New()
{
    return TPai("D530", "D500").Ultimo(RegistroD001().RegistroD500).RegistroD530.New();
}

TRegistroD590& TBloco_D::RegistroD590New()
{
    return TPai("D590", "D500").Ultimo(RegistroD001().RegistroD500).RegistroD590.New();
}

TRegistroD610& TBloco_D::RegistroD610New()
{
    return TPai("D610", "D600").Ultimo(RegistroD001().RegistroD600).RegistroD610.New();
}

TRegistroD690& TBloco_D::RegistroD690New()
{
    return TPai("D690", "D600").Ultimo(RegistroD001().RegistroD600).RegistroD690.New();
}

TRegistroD696& TBloco_D::RegistroD696New()
{
    return TPai("D696", "D695").Ultimo(RegistroD001().RegistroD695).RegistroD696.New();
}

TRegistroD697& TBloco_D::RegistroD697New()
{
    const TPai pai("D697", "D696");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD695).RegistroD696).RegistroD697.New();
}

TRegistroD730& TBloco_D::RegistroD730New()
{
    return TPai("D730", "D700").Ultimo(RegistroD001().RegistroD700).RegistroD730.New();
}

TRegistroD731& TBloco_D::RegistroD731New()
{
    const TPai pai("D731", "D730");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD700).RegistroD730).RegistroD731.New();
}

TRegistroD735& TBloco_D::RegistroD735New()
{
    return TPai("D735", "D700").Ultimo(RegistroD001().RegistroD700).RegistroD735.New();
}

TRegistroD737& TBloco_D::RegistroD737New()
{
    const TPai pai("D737", "D735");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD700).RegistroD735).RegistroD737.New();
}

TRegistroD760& TBloco_D::RegistroD760New()
{
    return TPai("D760", "D750").Ultimo(RegistroD001().RegistroD750).RegistroD760.New();
}

TRegistroD761& TBloco_D::RegistroD761New()
{
    const TPai pai("D761", "D760");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD750).RegistroD760).RegistroD761.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_D::WriteRegistroD001()
{
    TRegistroD001& d001 = RegistroD001();
    int& qtdLin = RegistroD990().QTD_LIN_D;
    // The opening line is counted after the groups: when a group stops the writing, D001 is in
    // the held lines and not yet in the count.
    Add(LFill("D001") + LFill(Ord(d001.IND_MOV), 0));
    if (d001.IND_MOV == TREVuIndMov::imComDados) {
        WriteRegistroD100(d001);
        WriteRegistroD300(d001);
        WriteRegistroD350(d001);
        WriteRegistroD400(d001);
        WriteRegistroD500(d001);
        WriteRegistroD600(d001);
        WriteRegistroD695(d001);
        WriteRegistroD700(d001);
        WriteRegistroD750(d001);
    }
    ++qtdLin;
}

void TBloco_D::WriteRegistroD990() { WriteFechamento("D990", RegistroD990().QTD_LIN_D); }

void TBloco_D::WriteRegistroD100(TRegistroD001& pai)
{
    const bool desde2012 = DT_INI >= Desde20120701();
    const bool comMunicipios = DT_INI >= Desde20180101();
    WriteLista(
        pai.RegistroD100, RegistroD990().QTD_LIN_D, &RegistroD100Count,
        [this, desde2012, comMunicipios](const TRegistroD100& r) {
            const TREVuCodSit s = r.COD_SIT;
            // The key of an unused number is not the document's: it stays out of the file.
            const std::string chave = s == TREVuCodSit::sdDoctoNumInutilizada ? std::string() : r.CHV_CTE;
            std::string linha = LFill("D100") + LFill(Ord(r.IND_OPER), 0) + LFill(Ord(r.IND_EMIT), 0) +
                                LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(CodSitToStr(s)) + LFill(r.SER) +
                                LFill(r.SUB) + LFill(r.NUM_DOC) + LFill(chave) + LFill(r.DT_DOC, kData, true) +
                                LFill(r.DT_A_P, kData, true) + LFill(r.TP_CT_e) + LFill(r.CHV_CTE_REF) +
                                ValorDocumento(s, r.VL_DOC) + ValorDocumento(s, r.VL_DESC) +
                                LFill(IndFrtToStr(r.IND_FRT, desde2012)) + ValorDocumento(s, r.VL_SERV) +
                                ValorDocumento(s, r.VL_BC_ICMS) + ValorDocumento(s, r.VL_ICMS) +
                                ValorDocumento(s, r.VL_NT) + LFill(r.COD_INF) + LFill(r.COD_CTA);
            if (comMunicipios) linha += LFill(r.COD_MUN_ORIG) + LFill(r.COD_MUN_DEST);
            return linha;
        },
        [this](TRegistroD100& r) {
            WriteRegistroD101(r);
            WriteRegistroD110(r);
            WriteRegistroD130(r);
            WriteRegistroD140(r);
            WriteRegistroD150(r);
            WriteRegistroD160(r);
            WriteRegistroD170(r);
            WriteRegistroD180(r);
            WriteRegistroD190(r);
            WriteRegistroD195(r);
        },
        {&OnBeforeWriteRegistroD100, &OnWriteRegistroD100, &OnAfterWriteRegistroD100});
}

void TBloco_D::WriteRegistroD101(TRegistroD100& pai)
{
    WriteLista(pai.RegistroD101, RegistroD990().QTD_LIN_D, &RegistroD101Count, [this](const TRegistroD101& r) {
        return LFill("D101") + LFill(r.VL_FCP_UF_DEST, 0) + LFill(r.VL_ICMS_UF_DEST, 0) + LFill(r.VL_ICMS_UF_REM, 0);
    });
}

void TBloco_D::WriteRegistroD110(TRegistroD100& pai)
{
    WriteLista(
        pai.RegistroD110, RegistroD990().QTD_LIN_D, &RegistroD110Count,
        [this](const TRegistroD110& r) {
            return LFill("D110") + LFill(r.NUN_ITEM, 3) + LFill(r.COD_ITEM) + LFill(r.VL_SERV, 0) + LFill(r.VL_OUT, 0);
        },
        [this](TRegistroD110& r) { WriteRegistroD120(r); },
        {&OnBeforeWriteRegistroD110, &OnWriteRegistroD110, &OnAfterWriteRegistroD110});
}

void TBloco_D::WriteRegistroD120(TRegistroD110& pai)
{
    WriteLista(pai.RegistroD120, RegistroD990().QTD_LIN_D, &RegistroD120Count, [this](const TRegistroD120& r) {
        return LFill("D120") + LFill(r.COD_MUN_ORIG) + LFill(r.COD_MUN_DEST) + LFill(r.VEIC_ID) + LFill(r.UF_ID);
    });
}

void TBloco_D::WriteRegistroD130(TRegistroD100& pai)
{
    WriteLista(pai.RegistroD130, RegistroD990().QTD_LIN_D, &RegistroD130Count, [this](const TRegistroD130& r) {
        return LFill("D130") + LFill(r.COD_PART_CONSG) + LFill(r.COD_PART_RED) +
               LFill(TipoFreteRedespachoToStr(r.IND_FRT_RED)) + LFill(r.COD_MUN_ORIG) + LFill(r.COD_MUN_DEST) +
               LFill(r.VEIC_ID) + LFill(r.VL_LIQ_FRT, 0) + LFill(r.VL_SEC_CAT, 0) + LFill(r.VL_DESP, 0) +
               LFill(r.VL_PEDG, 0) + LFill(r.VL_OUT, 0) + LFill(r.VL_FRT, 0) + LFill(r.UF_ID);
    });
}

void TBloco_D::WriteRegistroD140(TRegistroD100& pai)
{
    WriteLista(pai.RegistroD140, RegistroD990().QTD_LIN_D, &RegistroD140Count, [this](const TRegistroD140& r) {
        return LFill("D140") + LFill(r.COD_PART_CONSG) + LFill(r.COD_MUN_ORIG) + LFill(r.COD_MUN_DEST) +
               LFill(Ord(r.IND_VEIC), 0) + LFill(r.VEIC_ID) + LFill(Ord(r.IND_NAV), 0) + LFill(r.VIAGEM) +
               LFill(r.VL_FRT_LIQ, 0) + LFill(r.VL_DESP_PORT, 0) + LFill(r.VL_DESP_CAR_DESC, 0) + LFill(r.VL_OUT, 0) +
               LFill(r.VL_FRT_BRT, 0) + LFill(r.VL_FRT_MM, 0);
    });
}

void TBloco_D::WriteRegistroD150(TRegistroD100& pai)
{
    WriteLista(pai.RegistroD150, RegistroD990().QTD_LIN_D, &RegistroD150Count, [this](const TRegistroD150& r) {
        return LFill("D150") + LFill(r.COD_MUN_ORIG) + LFill(r.COD_MUN_DEST) + LFill(r.VEIC_ID) + LFill(r.VIAGEM) +
               LFill(TipoTarifaToStr(r.IND_TFA)) + LFill(r.VL_PESO_TX, 0) + LFill(r.VL_TX_TERR, 0) +
               LFill(r.VL_TX_RED, 0) + LFill(r.VL_OUT, 0) + LFill(r.VL_TX_ADV, 0);
    });
}

void TBloco_D::WriteRegistroD160(TRegistroD100& pai)
{
    WriteLista(
        pai.RegistroD160, RegistroD990().QTD_LIN_D, &RegistroD160Count,
        [this](const TRegistroD160& r) {
            return LFill("D160") + LFill(r.DESPACHO) + LFill(r.CNPJ_CPF_REM) + LFill(r.IE_REM) + LFill(r.COD_MUN_ORI) +
                   LFill(r.CNPJ_CPF_DEST) + LFill(r.IE_DEST) + LFill(r.COD_MUN_DEST);
        },
        [this](TRegistroD160& r) {
            WriteRegistroD161(r);
            WriteRegistroD162(r);
        });
}

void TBloco_D::WriteRegistroD161(TRegistroD160& pai)
{
    WriteLista(pai.RegistroD161, RegistroD990().QTD_LIN_D, &RegistroD161Count, [this](const TRegistroD161& r) {
        return LFill("D161") + LFill(TipoTransporteToStr(r.IND_CARGA)) + LFill(r.CNPJ_COL) + LFill(r.IE_COL) +
               LFill(r.COD_MUN_COL) + LFill(r.CNPJ_ENTG) + LFill(r.IE_ENTG) + LFill(r.COD_MUN_ENTG);
    });
}

void TBloco_D::WriteRegistroD162(TRegistroD160& pai)
{
    WriteLista(pai.RegistroD162, RegistroD990().QTD_LIN_D, &RegistroD162Count, [this](const TRegistroD162& r) {
        return LFill("D162") + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.NUM_DOC) + LFill(r.DT_DOC, kData, true) +
               LFill(r.VL_DOC, 0) + LFill(r.VL_MERC, 0) + LFill(r.QTD_VOL, 0) + LFill(r.PESO_BRT, 0) +
               LFill(r.PESO_LIQ, 0);
    });
}

void TBloco_D::WriteRegistroD170(TRegistroD100& pai)
{
    WriteLista(pai.RegistroD170, RegistroD990().QTD_LIN_D, &RegistroD170Count, [this](const TRegistroD170& r) {
        return LFill("D170") + LFill(r.COD_PART_CONSG) + LFill(r.COD_PART_RED) + LFill(r.COD_MUN_ORIG) +
               LFill(r.COD_MUN_DEST) + LFill(r.OTM) + LFill(Ord(r.IND_NAT_FRT), 0) + LFill(r.VL_LIQ_FRT, 0) +
               LFill(r.VL_GRIS, 0) + LFill(r.VL_PDG, 0) + LFill(r.VL_OUT, 0) + LFill(r.VL_FRT, 0) + LFill(r.VEIC_ID) +
               LFill(r.UF_ID);
    });
}

void TBloco_D::WriteRegistroD180(TRegistroD100& pai)
{
    WriteLista(pai.RegistroD180, RegistroD990().QTD_LIN_D, &RegistroD180Count, [this](const TRegistroD180& r) {
        return LFill("D180") + LFill(r.NUM_SEQ) + LFill(Ord(r.IND_EMIT), 0) + LFill(r.CNPJ_EMIT) + LFill(r.UF_EMIT) +
               LFill(r.IE_EMIT) + LFill(r.COD_MUN_ORIG) + LFill(r.CNPJ_CPF_TOM) + LFill(r.UF_TOM) + LFill(r.IE_TOM) +
               LFill(r.COD_MUN_DEST) + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC) +
               LFill(r.DT_DOC, kData, true) + LFill(r.VL_DOC, 0);
    });
}

void TBloco_D::WriteRegistroD190(TRegistroD100& pai)
{
    WriteLista(pai.RegistroD190, RegistroD990().QTD_LIN_D, &RegistroD190Count, [this](const TRegistroD190& r) {
        return LFill("D190") + LFill(r.CST_ICMS) + LFill(r.CFOP()) + LFill(r.ALIQ_ICMS, 0) + LFill(r.VL_OPR, 0) +
               LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.VL_RED_BC, 0) + LFill(r.COD_OBS);
    });
}

void TBloco_D::WriteRegistroD195(TRegistroD100& pai)
{
    WriteLista(
        pai.RegistroD195, RegistroD990().QTD_LIN_D, &RegistroD195Count,
        [this](const TRegistroD195& r) { return LFill("D195") + LFill(r.COD_OBS) + LFill(r.TXT_COMPL); },
        [this](TRegistroD195& r) { WriteRegistroD197(r); });
}

void TBloco_D::WriteRegistroD197(TRegistroD195& pai)
{
    WriteLista(pai.RegistroD197, RegistroD990().QTD_LIN_D, &RegistroD197Count, [this](const TRegistroD197& r) {
        return LFill("D197") + LFill(r.COD_AJ) + LFill(r.DESCR_COMPL_AJ) + LFill(r.COD_ITEM) + LFill(r.VL_BC_ICMS, 0) +
               LFill(r.ALIQ_ICMS, 6) + LFill(r.VL_ICMS, 0) + LFill(r.VL_OUTROS, 0);
    });
}
