#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"

#include "fiscal/common/validators/REVuTXTUtils.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace {

using TPai = TPaiRegistro<EREVuSPEDFiscalException>;

// The first day of the periods that carry a register or a field.
const TDateTime& Desde20100701()
{
    static const TDateTime d = EncodeDate(2010, 7, 1);
    return d;
}
const TDateTime& Desde20170101()
{
    static const TDateTime d = EncodeDate(2017, 1, 1);
    return d;
}
const TDateTime& Desde20200101()
{
    static const TDateTime d = EncodeDate(2020, 1, 1);
    return d;
}

// The municipality code of a participant abroad.
constexpr int kMunicipioExterior = 9999999;

} // namespace

TBloco_0::TBloco_0() { TBloco_0::CriaRegistros(); }

TBloco_0::~TBloco_0() = default;

void TBloco_0::CriaRegistros()
{
    m_registro0000 = std::make_unique<TRegistro0000>();
    m_registro0001 = std::make_unique<TRegistro0001>();
    m_registro0002 = std::make_unique<TRegistro0002>();
    m_registro0990 = std::make_unique<TRegistro0990>();
    Registro0005Count = Registro0015Count = Registro0150Count = Registro0175Count = Registro0190Count = 0;
    Registro0200Count = Registro0205Count = Registro0206Count = Registro0210Count = Registro0220Count = 0;
    Registro0221Count = Registro0300Count = Registro0305Count = Registro0400Count = Registro0450Count = 0;
    Registro0460Count = Registro0500Count = Registro0600Count = 0;
}

void TBloco_0::LiberaRegistros()
{
    m_registro0000.reset();
    m_registro0001.reset();
    m_registro0002.reset();
    m_registro0990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistro0175& TBloco_0::Registro0175New()
{
    return TPai("0175", "0150").Ultimo(Registro0001().Registro0150).Registro0175.New();
}

TRegistro0205& TBloco_0::Registro0205New()
{
    return TPai("0205", "0200").Ultimo(Registro0001().Registro0200).Registro0205.New();
}

TRegistro0206& TBloco_0::Registro0206New()
{
    return TPai("0206", "0200").Ultimo(Registro0001().Registro0200).Registro0206.New();
}

TRegistro0210& TBloco_0::Registro0210New()
{
    return TPai("0210", "0200").Ultimo(Registro0001().Registro0200).Registro0210.New();
}

TRegistro0220& TBloco_0::Registro0220New()
{
    return TPai("0220", "0200").Ultimo(Registro0001().Registro0200).Registro0220.New();
}

TRegistro0221& TBloco_0::Registro0221New()
{
    return TPai("0221", "0200").Ultimo(Registro0001().Registro0200).Registro0221.New();
}

TRegistro0305& TBloco_0::Registro0305New()
{
    return TPai("0305", "0300").Ultimo(Registro0001().Registro0300).Registro0305;
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_0::WriteRegistro0000()
{
    TRegistro0000& r = Registro0000();
    Check(CNPJValido(r.CNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
    Check(CPFValido(r.CPF), "(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!", {r.CPF});
    Check(UFValida(r.UF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválida!", {r.UF});
    Check(IEValida(r.IE, r.UF), "(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!", {r.IE});
    Check(CodMunicipioValido(r.COD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
          {IntToStr(r.COD_MUN)});
    WriteUnico(LFill("0000") + LFill(VersaoLeiauteSPEDFiscalToStr(r.COD_VER)) + LFill(Ord(r.COD_FIN), 0) +
                   LFill(r.DT_INI, "ddmmyyyy", true) + LFill(r.DT_FIN, "ddmmyyyy", true) + LFill(r.NOME) +
                   LFill(r.CNPJ) + LFill(r.CPF) + LFill(r.UF) + LFill(r.IE) + LFill(r.COD_MUN, 7) + LFill(r.IM) +
                   LFill(r.SUFRAMA) + LFill(IndPerfilToStr(r.IND_PERFIL)) + LFill(Ord(r.IND_ATIV), 0),
               Registro0990().QTD_LIN_0, nullptr,
               {&OnBeforeWriteRegistro0000, &OnWriteRegistro0000, &OnAfterWriteRegistro0000});
}

void TBloco_0::WriteRegistro0001()
{
    const bool comDados = WriteAbertura("0001", Registro0001().IND_MOV, Registro0990().QTD_LIN_0);
    if (DT_INI >= Desde20200101() && Registro0000().IND_ATIV == TREVuIndAtiv::atIndustrial) WriteRegistro0002();
    if (!comDados) return;
    WriteRegistro0005();
    WriteRegistro0015();
    WriteRegistro0100();
    WriteRegistro0150();
    WriteRegistro0190();
    WriteRegistro0200();
    WriteRegistro0300();
    WriteRegistro0400();
    WriteRegistro0450();
    WriteRegistro0460();
    WriteRegistro0500();
    WriteRegistro0600();
}

void TBloco_0::WriteRegistro0990()
{
    WriteFechamento("0990", Registro0990().QTD_LIN_0,
                    {&OnBeforeWriteRegistro0990, &OnWriteRegistro0990, &OnAfterWriteRegistro0990});
}

void TBloco_0::WriteRegistro0002()
{
    const TRegistro0002& r = Registro0002();
    Check(!r.CLAS_ESTAB_IND.empty(),
          "(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a classificação do "
          "estabelecimento conforme tabela 4.5.5!");
    WriteUnico(LFill("0002") + LFill(r.CLAS_ESTAB_IND), Registro0990().QTD_LIN_0);
}

void TBloco_0::WriteRegistro0005()
{
    const TRegistro0005& r = Registro0001().Registro0005;
    const std::string& uf = Registro0000().UF;
    Check(CEPValido(r.CEP, uf),
          "(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitado é inválido para a unidade de federação "
          "\"%s\"!",
          {r.FANTASIA, r.CEP, uf});
    WriteUnico(LFill("0005") + LFill(r.FANTASIA) + LFill(r.CEP, 8) + LFill(r.ENDERECO) + LFill(r.NUM) +
                   LFill(r.COMPL) + LFill(r.BAIRRO) + LFill(r.FONE) + LFill(r.FAX) + LFill(r.EMAIL),
               Registro0990().QTD_LIN_0, &Registro0005Count);
}

void TBloco_0::WriteRegistro0015()
{
    WriteLista(Registro0001().Registro0015, Registro0990().QTD_LIN_0, &Registro0015Count,
               [this](const TRegistro0015& r) {
                   Check(UFValida(r.UF_ST), "(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválida!",
                         {r.UF_ST});
                   Check(IEValida(r.IE_ST, r.UF_ST),
                         "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!", {r.IE_ST});
                   return LFill("0015") + LFill(r.UF_ST) + LFill(r.IE_ST);
               });
}

void TBloco_0::WriteRegistro0100()
{
    const TRegistro0100& r = Registro0001().Registro0100;
    Check(CPFValido(r.CPF), "(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!", {r.NOME, r.CPF});
    Check(CNPJValido(r.CNPJ), "(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!", {r.NOME, r.CNPJ});
    Check(CodMunicipioValido(r.COD_MUN), "(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!",
          {r.NOME, IntToStr(r.COD_MUN)});
    Check(!r.NOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
    WriteUnico(LFill("0100") + LFill(r.NOME) + LFill(r.CPF) + LFill(r.CRC) + LFill(r.CNPJ) + LFill(r.CEP, 8) +
                   LFill(r.ENDERECO) + LFill(r.NUM) + LFill(r.COMPL) + LFill(r.BAIRRO) + LFill(r.FONE) +
                   LFill(r.FAX) + LFill(r.EMAIL) + LFill(r.COD_MUN, 7),
               Registro0990().QTD_LIN_0);
}

void TBloco_0::WriteRegistro0150()
{
    WriteLista(
        Registro0001().Registro0150, Registro0990().QTD_LIN_0, &Registro0150Count,
        [this](const TRegistro0150& r) {
            const std::string documento = r.CNPJ + r.CPF;
            if (!r.CNPJ.empty())
                Check(CNPJValido(r.CNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!",
                      {r.COD_PART, r.NOME, r.CNPJ});
            if (!r.CPF.empty())
                Check(CPFValido(r.CPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CPF});
            Check(!r.NOME.empty(), "(0-0150) O nome do participante com CPF/CNPJ %s é obrigatório!", {documento});
            Check(!r.ENDERECO.empty(), "(0-150) O Endereço do participante \"%s - %s - CPF/CNPJ %s\" é obrigatório!",
                  {r.COD_PART, r.NOME, documento});
            const bool brasil = r.COD_PAIS == "01058" || r.COD_PAIS == "1058";
            return LFill("0150") + LFill(r.COD_PART) + LFill(r.NOME) + LFill(r.COD_PAIS) + LFill(r.CNPJ) +
                   LFill(r.CPF) + LFill(r.IE) + LFill(brasil ? r.COD_MUN : kMunicipioExterior, 7) + LFill(r.SUFRAMA) +
                   LFill(r.ENDERECO) + LFill(r.NUM) + LFill(r.COMPL) + LFill(r.BAIRRO);
        },
        [this](TRegistro0150& r) { WriteRegistro0175(r); });
}

void TBloco_0::WriteRegistro0175(TRegistro0150& pai)
{
    WriteLista(pai.Registro0175, Registro0990().QTD_LIN_0, &Registro0175Count, [this](const TRegistro0175& r) {
        Check(r.DT_ALT >= DT_INI && r.DT_ALT <= DT_FIN,
              "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no intervalo "
              "de: %s a %s!",
              {DateToStr(DT_INI, FormatSettings), DateToStr(DT_FIN, FormatSettings)});
        return LFill("0175") + LFill(r.DT_ALT, "ddmmyyyy", true) + LFill(r.NR_CAMPO, 2) + LFill(r.CONT_ANT);
    });
}

void TBloco_0::WriteRegistro0190()
{
    WriteLista(Registro0001().Registro0190, Registro0990().QTD_LIN_0, &Registro0190Count,
               [this](const TRegistro0190& r) { return LFill("0190") + LFill(r.UNID) + LFill(r.DESCR); });
}

void TBloco_0::WriteRegistro0200()
{
    const bool comCEST = DT_INI >= Desde20170101();
    WriteLista(
        Registro0001().Registro0200, Registro0990().QTD_LIN_0, &Registro0200Count,
        [this, comCEST](TRegistro0200& r) {
            if (!r.COD_GEN.empty()) {
                // The genre goes to the file, and stays in the record, in its two digits.
                r.COD_GEN = CompletarZerosEsquerda(r.COD_GEN, 2);
                Check(CodGeneroValido(r.COD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s",
                      {r.COD_GEN, r.COD_BARRA, r.DESCR_ITEM});
            }
            std::string linha = LFill("0200") + LFill(r.COD_ITEM) + LFill(r.DESCR_ITEM) + LFill(r.COD_BARRA) +
                                LFill(r.COD_ANT_ITEM) + LFill(r.UNID_INV) + LFill(TipoItemToStr(r.TIPO_ITEM)) +
                                LFill(r.COD_NCM) + LFill(r.EX_IPI) + LFill(r.COD_GEN) + LFill(r.COD_LST) +
                                VLFill(r.ALIQ_ICMS, 0, 2);
            if (comCEST) linha += LFill(r.CEST);
            return linha;
        },
        [this](TRegistro0200& r) {
            WriteRegistro0205(r);
            WriteRegistro0206(r);
            WriteRegistro0210(r);
            WriteRegistro0220(r);
            WriteRegistro0221(r);
        },
        {&OnBeforeWriteRegistro0200, &OnWriteRegistro0200, &OnAfterWriteRegistro0200});
}

void TBloco_0::WriteRegistro0205(TRegistro0200& pai)
{
    WriteLista(pai.Registro0205, Registro0990().QTD_LIN_0, &Registro0205Count, [this](const TRegistro0205& r) {
        return LFill("0205") + LFill(r.DESCR_ANT_ITEM) + LFill(r.DT_INI, "ddmmyyyy", true) +
               LFill(r.DT_FIN, "ddmmyyyy", true) + LFill(r.COD_ANT_ITEM);
    });
}

void TBloco_0::WriteRegistro0206(TRegistro0200& pai)
{
    WriteLista(pai.Registro0206, Registro0990().QTD_LIN_0, &Registro0206Count,
               [this](const TRegistro0206& r) { return LFill("0206") + LFill(r.COD_COMB); },
               {&OnBeforeWriteRegistro0206, &OnWriteRegistro0206, &OnAfterWriteRegistro0206});
}

void TBloco_0::WriteRegistro0210(TRegistro0200& pai)
{
    WriteLista(pai.Registro0210, Registro0990().QTD_LIN_0, &Registro0210Count, [this](const TRegistro0210& r) {
        return LFill("0210") + LFill(r.COD_ITEM_COMP) + DFill(r.QTD_COMP, 6) + DFill(r.PERDA, 4);
    });
}

void TBloco_0::WriteRegistro0220(TRegistro0200& pai)
{
    // The bar code of the converted unit exists from layout 016 (vlVersao115) on.
    const bool comCodBarra = Registro0000().COD_VER >= TREVuVersaoLeiauteSPEDFiscal::vlVersao115;
    WriteLista(pai.Registro0220, Registro0990().QTD_LIN_0, &Registro0220Count, [this, comCodBarra](const TRegistro0220& r) {
        std::string linha = LFill("0220") + LFill(r.UNID_CONV) + DFill(r.FAT_CONV, 6);
        if (comCodBarra) linha += LFill(r.COD_BARRA);
        return linha;
    });
}

void TBloco_0::WriteRegistro0221(TRegistro0200& pai)
{
    // The register exists from layout 017 (vlVersao116) on.
    if (Registro0000().COD_VER < TREVuVersaoLeiauteSPEDFiscal::vlVersao116) return;
    WriteLista(pai.Registro0221, Registro0990().QTD_LIN_0, &Registro0221Count, [this](const TRegistro0221& r) {
        return LFill("0221") + LFill(r.COD_ITEM_ATOMICO) + DFill(r.QTDE_CONTIDA, 6);
    });
}

void TBloco_0::WriteRegistro0300()
{
    if (DT_INI < Desde20100701()) return;
    WriteLista(
        Registro0001().Registro0300, Registro0990().QTD_LIN_0, &Registro0300Count,
        [this](const TRegistro0300& r) {
            return LFill("0300") + LFill(r.COD_IND_BEM) + LFill(r.IDENT_MERC, 1) + LFill(r.DESCR_ITEM) +
                   LFill(r.COD_PRNC) + LFill(r.COD_CTA) + DFill(r.NR_PARC, 0);
        },
        [this](TRegistro0300& r) { WriteRegistro0305(r); });
}

void TBloco_0::WriteRegistro0305(TRegistro0300& pai)
{
    const TRegistro0305& r = pai.Registro0305;
    if (DT_INI < Desde20100701() || r.COD_CCUS.empty() || r.FUNC.empty()) return;
    WriteUnico(LFill("0305") + LFill(r.COD_CCUS) + LFill(r.FUNC) + DFill(static_cast<double>(r.VIDA_UTIL), 0),
               Registro0990().QTD_LIN_0, &Registro0305Count);
}

void TBloco_0::WriteRegistro0400()
{
    WriteLista(Registro0001().Registro0400, Registro0990().QTD_LIN_0, &Registro0400Count,
               [this](const TRegistro0400& r) { return LFill("0400") + LFill(r.COD_NAT) + LFill(r.DESCR_NAT); });
}

void TBloco_0::WriteRegistro0450()
{
    WriteLista(Registro0001().Registro0450, Registro0990().QTD_LIN_0, &Registro0450Count,
               [this](const TRegistro0450& r) { return LFill("0450") + LFill(r.COD_INF) + LFill(r.TXT); });
}

void TBloco_0::WriteRegistro0460()
{
    WriteLista(Registro0001().Registro0460, Registro0990().QTD_LIN_0, &Registro0460Count,
               [this](const TRegistro0460& r) { return LFill("0460") + LFill(r.COD_OBS) + LFill(r.TXT); });
}

void TBloco_0::WriteRegistro0500()
{
    if (DT_INI < Desde20100701()) return;
    WriteLista(
        Registro0001().Registro0500, Registro0990().QTD_LIN_0, &Registro0500Count,
        [this](const TRegistro0500& r) {
            // A search in the text of the codes, as the layout lists them.
            const std::string_view codigos = "01,02,03,04,05,09,10,99";
            Check(!r.COD_NAT_CC.empty() && codigos.find(r.COD_NAT_CC) != std::string_view::npos,
                  "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!", {r.COD_NAT_CC});
            Check(r.IND_CTA == "S" || r.IND_CTA == "A",
                  "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {r.IND_CTA});
            return LFill("0500") + LFill(r.DT_ALT, "ddmmyyyy", true) + LFill(r.COD_NAT_CC, 2) + LFill(r.IND_CTA, 1) +
                   LFill(r.NIVEL) + LFill(r.COD_CTA) + LFill(r.NOME_CTA);
        },
        {&OnBeforeWriteRegistro0500, &OnWriteRegistro0500, &OnAfterWriteRegistro0500});
}

void TBloco_0::WriteRegistro0600()
{
    WriteLista(
        Registro0001().Registro0600, Registro0990().QTD_LIN_0, &Registro0600Count,
        [this](const TRegistro0600& r) {
            return LFill("0600") + LFill(r.DT_ALT, "ddmmyyyy", true) + LFill(r.COD_CCUS) + LFill(r.CCUS);
        },
        {&OnBeforeWriteRegistro0600, &OnWriteRegistro0600, &OnAfterWriteRegistro0600});
}
