#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"

#include "fiscal/common/validators/REVuTXTUtils.h"
#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"
#include "platform/rtl/SysUtils.h"

#include <string_view>

namespace contribuicoes {

namespace {

using TPai = TPaiRegistro<Exception>;

} // namespace

TBloco_0::TBloco_0() { TBloco_0::CriaRegistros(); }

TBloco_0::~TBloco_0() = default;

void TBloco_0::CriaRegistros()
{
    m_registro0000 = std::make_unique<TRegistro0000>();
    m_registro0001 = std::make_unique<TRegistro0001>();
    m_registro0990 = std::make_unique<TRegistro0990>();
    Registro0035Count = Registro0100Count = Registro0110Count = Registro0111Count = Registro0120Count = 0;
    Registro0140Count = Registro0145Count = Registro0150Count = Registro0190Count = Registro0200Count = 0;
    Registro0205Count = Registro0206Count = Registro0208Count = Registro0400Count = Registro0450Count = 0;
    Registro0500Count = Registro0600Count = Registro0900Count = 0;
}

void TBloco_0::LiberaRegistros()
{
    m_registro0000.reset();
    m_registro0001.reset();
    m_registro0990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistro0900& TBloco_0::Registro0900New()
{
    auto& r = Registro0001().Registro0900;
    if (!r) r = std::make_unique<TRegistro0900>();
    return *r;
}

TRegistro0150& TBloco_0::Registro0150New()
{
    return TPai("0150", "0140").Ultimo(Registro0001().Registro0140).Registro0150.New();
}

TRegistro0190& TBloco_0::Registro0190New()
{
    return TPai("0190", "0140").Ultimo(Registro0001().Registro0140).Registro0190.New();
}

TRegistro0200& TBloco_0::Registro0200New()
{
    return TPai("0200", "0140").Ultimo(Registro0001().Registro0140).Registro0200.New();
}

TRegistro0400& TBloco_0::Registro0400New()
{
    return TPai("0400", "0140").Ultimo(Registro0001().Registro0140).Registro0400.New();
}

TRegistro0450& TBloco_0::Registro0450New()
{
    return TPai("0450", "0140").Ultimo(Registro0001().Registro0140).Registro0450.New();
}

TRegistro0145& TBloco_0::Registro0145New() { return Ultimo(Registro0001().Registro0140).Registro0145; }

TRegistro0205& TBloco_0::Registro0205New()
{
    TRegistro0140& estabelecimento = Ultimo(Registro0001().Registro0140);
    return TPai("0205", "0200").Ultimo(estabelecimento.Registro0200).Registro0205.New();
}

TRegistro0206& TBloco_0::Registro0206New()
{
    return Ultimo(Ultimo(Registro0001().Registro0140).Registro0200).Registro0206;
}

TRegistro0208& TBloco_0::Registro0208New()
{
    return Ultimo(Ultimo(Registro0001().Registro0140).Registro0200).Registro0208;
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_0::WriteRegistro0000()
{
    const TRegistro0000& r = Registro0000();
    Check(CNPJValido(r.CNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
    Check(UFValida(r.UF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválida!", {r.UF});
    Check(CodMunicipioValido(r.COD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
          {IntToStr(r.COD_MUN)});
    const bool retificadora = r.TIPO_ESCRIT == TREVuTipoEscrit::tpEscrRetificadora;
    WriteUnico(LFill("0000") + LFill(CodVerToStr(r.COD_VER)) + LFill(TipoEscritToStr(r.TIPO_ESCRIT)) +
                   LFill(IndSitEspToStr(r.IND_SIT_ESP)) + LFill(retificadora ? r.NUM_REC_ANTERIOR : std::string()) +
                   Data(*this, r.DT_INI) + Data(*this, r.DT_FIN) + LFill(r.NOME) + LFill(r.CNPJ) + LFill(r.UF) +
                   LFill(r.COD_MUN, 7) + LFill(r.SUFRAMA, 9, true) + LFill(IndNatPJToStr(r.IND_NAT_PJ)) +
                   LFill(IndAtivToStr(r.IND_ATIV)),
               Registro0990().QTD_LIN_0);
}

void TBloco_0::WriteRegistro0001()
{
    if (!WriteAbertura("0001", Registro0001().IND_MOV, Registro0990().QTD_LIN_0)) return;
    WriteRegistro0035();
    WriteRegistro0100();
    WriteRegistro0110();
    WriteRegistro0120();
    WriteRegistro0140();
    WriteRegistro0500();
    WriteRegistro0600();
    WriteRegistro0900();
}

void TBloco_0::WriteRegistro0990() { WriteFechamento("0990", Registro0990().QTD_LIN_0); }

void TBloco_0::WriteRegistro0035()
{
    // The silent partnerships are part of the layout from March 2014.
    if (DT_INI < Desde(2014, 3, 1)) return;
    WriteLista(Registro0001().Registro0035, Registro0990().QTD_LIN_0, &Registro0035Count,
               [this](const TRegistro0035& r) {
                   return LFill("0035") + LFill(r.COD_SCP, 14) + LFill(r.DESC_SCP) + LFill(r.INF_COMP);
               });
}

void TBloco_0::WriteRegistro0100()
{
    WriteLista(Registro0001().Registro0100, Registro0990().QTD_LIN_0, &Registro0100Count,
               [this](const TRegistro0100& r) {
                   Check(!Trim(r.CPF).empty() || !Trim(r.CNPJ).empty(), "(0-0100) CONTADOR %s: O CNPJ/CPF é obrigatório!",
                         {r.NOME});
                   Check(!r.CRC.empty(), "(0-0100) CONTADOR %s: O CRC é obrigatório!", {r.NOME});
                   Check(CPFValido(r.CPF), "(0-0100) CONTADOR %s: O CPF \"%s\" digitado é inválido!", {r.NOME, r.CPF});
                   Check(CNPJValido(r.CNPJ), "(0-0100) CONTADOR %s: O CNPJ \"%s\" digitado é inválido!",
                         {r.NOME, r.CNPJ});
                   Check(CodMunicipioValido(r.COD_MUN),
                         "(0-0100) CONTADOR %s: O código do município \"%s\" digitado é inválido!",
                         {r.NOME, IntToStr(r.COD_MUN)});
                   Check(!r.NOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
                   return LFill("0100") + LFill(r.NOME) + LFill(r.CPF) + LFill(r.CRC) + LFill(r.CNPJ) +
                          LFill(r.CEP, 8) + LFill(r.ENDERECO) + LFill(r.NUM) + LFill(r.COMPL) + LFill(r.BAIRRO) +
                          LFill(r.FONE, 10) + LFill(r.FAX, 10, true) + LFill(r.EMAIL) + LFill(r.COD_MUN, 7);
               });
}

void TBloco_0::WriteRegistro0110()
{
    const TRegistro0110& r = Registro0001().Registro0110;
    const TREVuVersaoLeiauteSPEDContribuicoes versao = Registro0000().COD_VER;
    const bool cumulativo = r.COD_INC_TRIB == TREVuCodIncTrib::codEscrOpIncCumulativo;
    std::string linha = LFill("0110") + LFill(CodIncTribToStr(r.COD_INC_TRIB));
    // From layout 1.01 on the cumulative regime has no method of apportioning credits; from 2.01
    // on the line carries the cumulative regime's basis, for that regime alone and never for a
    // financial institution.
    if (versao == TREVuVersaoLeiauteSPEDContribuicoes::vlVersao100 || !cumulativo)
        linha += LFill(IndAproCredToStr(r.IND_APRO_CRED));
    else
        linha += LFill("");
    linha += LFill(CodTipoContToStr(r.COD_TIPO_CONT));
    if (versao >= TREVuVersaoLeiauteSPEDContribuicoes::vlVersao201) {
        const bool comRegime = cumulativo && Registro0000().IND_ATIV != TREVuIndAtiv::indAtivoFincanceira;
        linha += LFill(comRegime ? IndRegCumToStr(r.IND_REG_CUM) : std::string());
    }
    WriteUnico(std::move(linha), Registro0990().QTD_LIN_0, &Registro0110Count, {}, [this] { WriteRegistro0111(); });
}

void TBloco_0::WriteRegistro0111()
{
    const TRegistro0110& pai = Registro0001().Registro0110;
    const bool naoCumulativo = pai.COD_INC_TRIB == TREVuCodIncTrib::codEscrOpIncNaoCumulativo ||
                               pai.COD_INC_TRIB == TREVuCodIncTrib::codEscrOpIncAmbos;
    if (!naoCumulativo || pai.IND_APRO_CRED != TREVuIndAproCred::indMetodoDeRateioProporcional) return;
    const TRegistro0111& r = pai.Registro0111;
    WriteUnico(LFill("0111") + LFill(r.REC_BRU_NCUM_TRIB_MI, 0) + LFill(r.REC_BRU_NCUM_NT_MI, 0) +
                   LFill(r.REC_BRU_NCUM_EXP, 0) + LFill(r.REC_BRU_CUM, 0) + LFill(r.REC_BRU_TOTAL, 0),
               Registro0990().QTD_LIN_0, &Registro0111Count);
}

void TBloco_0::WriteRegistro0120()
{
    WriteLista(Registro0001().Registro0120, Registro0990().QTD_LIN_0, &Registro0120Count,
               [this](const TRegistro0120& r) { return LFill("0120") + LFill(r.MES_DISPENSA, 6) + LFill(r.INF_COMP); });
}

void TBloco_0::WriteRegistro0140()
{
    WriteLista(
        Registro0001().Registro0140, Registro0990().QTD_LIN_0, &Registro0140Count,
        [this](const TRegistro0140& r) {
            return LFill("0140") + LFill(r.COD_EST) + LFill(r.NOME) + LFill(r.CNPJ) + LFill(r.UF) + LFill(r.IE) +
                   LFill(r.COD_MUN, 7) + LFill(r.IM) + LFill(r.SUFRAMA);
        },
        [this](TRegistro0140& r) {
            WriteRegistro0145(r);
            WriteRegistro0150(r);
            WriteRegistro0190(r);
            WriteRegistro0200(r);
            WriteRegistro0400(r);
            WriteRegistro0450(r);
        });
}

void TBloco_0::WriteRegistro0145(TRegistro0140& pai)
{
    // The contribution on gross revenue ends with 2024.
    const TRegistro0145& r = pai.Registro0145;
    if (r.COD_INC_TRIB.empty() || DT_INI >= Desde(2025, 1, 1)) return;
    WriteUnico(LFill("0145") + LFill(r.COD_INC_TRIB) + LFill(r.VL_REC_TOT, 0) + LFill(r.VL_REC_ATIV, 0) +
                   LFill(r.VL_REC_DEMAIS_ATIV, 0) + LFill(r.INFO_COMPL),
               Registro0990().QTD_LIN_0, &Registro0145Count);
}

void TBloco_0::WriteRegistro0150(TRegistro0140& pai)
{
    WriteLista(pai.Registro0150, Registro0990().QTD_LIN_0, &Registro0150Count, [this](const TRegistro0150& r) {
        if (!r.CNPJ.empty())
            Check(CNPJValido(r.CNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CNPJ});
        if (!r.CPF.empty())
            Check(CPFValido(r.CPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CPF});
        Check(!r.NOME.empty(), "(0-0150) O nome do participante é obrigatório!");
        // A participant abroad has no municipality.
        const bool brasil = r.COD_PAIS == "01058" || r.COD_PAIS == "1058";
        return LFill("0150") + LFill(r.COD_PART) + LFill(r.NOME) + LFill(r.COD_PAIS) + LFill(r.CNPJ) + LFill(r.CPF) +
               LFill(r.IE) + (brasil ? LFill(r.COD_MUN, 7) : LFill("")) + LFill(r.SUFRAMA) + LFill(r.ENDERECO) +
               LFill(r.NUM) + LFill(r.COMPL) + LFill(r.BAIRRO);
    });
}

void TBloco_0::WriteRegistro0190(TRegistro0140& pai)
{
    WriteLista(pai.Registro0190, Registro0990().QTD_LIN_0, &Registro0190Count,
               [this](const TRegistro0190& r) { return LFill("0190") + LFill(r.UNID) + LFill(r.DESCR); });
}

void TBloco_0::WriteRegistro0200(TRegistro0140& pai)
{
    WriteLista(
        pai.Registro0200, Registro0990().QTD_LIN_0, &Registro0200Count,
        [this](const TRegistro0200& r) {
            if (!r.COD_GEN.empty())
                Check(CodGeneroValido(r.COD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido!", {r.COD_GEN});
            return LFill("0200") + LFill(r.COD_ITEM) + LFill(r.DESCR_ITEM) + LFill(r.COD_BARRA) +
                   LFill(r.COD_ANT_ITEM) + LFill(r.UNID_INV) + LFill(TipoItemToStr(r.TIPO_ITEM)) + LFill(r.COD_NCM) +
                   LFill(r.EX_IPI) + LFill(r.COD_GEN) + LFill(r.COD_LST) + VLFill(r.ALIQ_ICMS, 0, 2);
        },
        [this](TRegistro0200& r) {
            WriteRegistro0205(r);
            WriteRegistro0206(r);
            WriteRegistro0208(r);
        });
}

void TBloco_0::WriteRegistro0205(TRegistro0200& pai)
{
    WriteLista(pai.Registro0205, Registro0990().QTD_LIN_0, &Registro0205Count, [this](const TRegistro0205& r) {
        return LFill("0205") + LFill(r.DESCR_ANT_ITEM) + Data(*this, r.DT_INI) + Data(*this, r.DT_FIM) +
               LFill(r.COD_ANT_ITEM);
    });
}

void TBloco_0::WriteRegistro0206(TRegistro0200& pai)
{
    const TRegistro0206& r = pai.Registro0206;
    if (Trim(r.COD_COMB).empty()) return;
    WriteUnico(LFill("0206") + LFill(r.COD_COMB), Registro0990().QTD_LIN_0, &Registro0206Count);
}

void TBloco_0::WriteRegistro0208(TRegistro0200& pai)
{
    const TRegistro0208& r = pai.Registro0208;
    if (r.COD_TAB == TREVuIndCodIncidencia::codIndiTabNaoTem) return;
    WriteUnico(LFill("0208") + LFill(IndCodIncidenciaToStr(r.COD_TAB)) + LFill(r.COD_GRU) + LFill(r.MARCA_COM),
               Registro0990().QTD_LIN_0, &Registro0208Count);
}

void TBloco_0::WriteRegistro0400(TRegistro0140& pai)
{
    WriteLista(pai.Registro0400, Registro0990().QTD_LIN_0, &Registro0400Count,
               [this](const TRegistro0400& r) { return LFill("0400") + LFill(r.COD_NAT) + LFill(r.DESCR_NAT); });
}

void TBloco_0::WriteRegistro0450(TRegistro0140& pai)
{
    WriteLista(pai.Registro0450, Registro0990().QTD_LIN_0, &Registro0450Count,
               [this](const TRegistro0450& r) { return LFill("0450") + LFill(r.COD_INF) + LFill(r.TXT); });
}

void TBloco_0::WriteRegistro0500()
{
    WriteLista(Registro0001().Registro0500, Registro0990().QTD_LIN_0, &Registro0500Count,
               [this](const TRegistro0500& r) {
                   // A search in the text of the codes, as the layout lists them.
                   const std::string natureza = NaturezaContaToStr(r.COD_NAT_CC);
                   const std::string_view codigos = "01,02,03,04,05,09,10,99";
                   Check(!natureza.empty() && codigos.find(natureza) != std::string_view::npos,
                         "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!",
                         {natureza});
                   const std::string indicador = IndCTAToStr(r.IND_CTA);
                   Check(indicador == "S" || indicador == "A",
                         "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {indicador});
                   return LFill("0500") + Data(*this, r.DT_ALT) + LFill(natureza) + LFill(indicador) +
                          LFill(r.NIVEL) + LFill(r.COD_CTA) + LFill(r.NOME_CTA) + LFill(r.COD_CTA_REF) +
                          LFill(r.CNPJ_EST);
               });
}

void TBloco_0::WriteRegistro0600()
{
    WriteLista(Registro0001().Registro0600, Registro0990().QTD_LIN_0, &Registro0600Count,
               [this](const TRegistro0600& r) {
                   return LFill("0600") + Data(*this, r.DT_ALT) + LFill(r.COD_CCUS) + LFill(r.CCUS);
               });
}

void TBloco_0::WriteRegistro0900()
{
    if (!Registro0001().Registro0900) return;
    const TRegistro0900& r = *Registro0001().Registro0900;
    WriteUnico(LFill("0900") + DFill(r.REC_TOTAL_BLOCO_A) + VDFill(r.REC_NRB_BLOCO_A) + DFill(r.REC_TOTAL_BLOCO_C) +
                   VDFill(r.REC_NRB_BLOCO_C) + DFill(r.REC_TOTAL_BLOCO_D) + VDFill(r.REC_NRB_BLOCO_D) +
                   DFill(r.REC_TOTAL_BLOCO_F) + VDFill(r.REC_NRB_BLOCO_F) + DFill(r.REC_TOTAL_BLOCO_I) +
                   VDFill(r.REC_NRB_BLOCO_I) + DFill(r.REC_TOTAL_BLOCO_1) + VDFill(r.REC_NRB_BLOCO_1) +
                   DFill(r.REC_TOTAL_PERIODO) + VDFill(r.REC_TOTAL_NRB_PERIODO),
               Registro0990().QTD_LIN_0, &Registro0900Count);
}

}  // namespace contribuicoes
