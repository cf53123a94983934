#include "fiscal/sped/efd/REVuEFDBloco_K_Class.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace {

using TPai = TPaiRegistro<Exception>;
using V = TREVuVersaoLeiauteSPEDFiscal;

// The first day of the periods whose K220 carries the quantity of the destination item.
const TDateTime& Desde20180101()
{
    static const TDateTime d = EncodeDate(2018, 1, 1);
    return d;
}

// Stops the file with `mensagem` when a record fails a check.
void Recusa(bool falhou, const char* mensagem)
{
    if (falhou) throw Exception(mensagem);
}

// `data` lies outside the period of `k100`.
bool ForaDoPeriodo(TDateTime data, const TRegistroK100& k100) { return data < k100.DT_INI || data > k100.DT_FIN; }

constexpr TDateTime kSemData{};

// The pair of a production document of K230 and K290: a code needs its first date, a date its code.
void ChecaDocumentoProducao(TDateTime dtIni, TDateTime dtFin, const std::string& codDoc)
{
    Recusa((!codDoc.empty() || dtFin > kSemData) && dtIni <= kSemData,
           "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
    Recusa((dtIni > kSemData || dtFin > kSemData) && codDoc.empty(),
           "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
}

} // namespace

TBloco_K::TBloco_K(TBloco_0& ABloco_0) : m_bloco0(&ABloco_0) { TBloco_K::CriaRegistros(); }

TBloco_K::~TBloco_K() = default;

void TBloco_K::CriaRegistros()
{
    m_registroK001 = std::make_unique<TRegistroK001>();
    m_registroK990 = std::make_unique<TRegistroK990>();
    RegistroK100Count = RegistroK200Count = RegistroK210Count = RegistroK215Count = RegistroK220Count = 0;
    RegistroK230Count = RegistroK235Count = RegistroK250Count = RegistroK255Count = RegistroK260Count = 0;
    RegistroK265Count = RegistroK270Count = RegistroK275Count = RegistroK280Count = RegistroK290Count = 0;
    RegistroK291Count = RegistroK292Count = RegistroK300Count = RegistroK301Count = RegistroK302Count = 0;
}

void TBloco_K::LiberaRegistros()
{
    m_registroK001.reset();
    m_registroK990.reset();
}

TREVuVersaoLeiauteSPEDFiscal TBloco_K::Versao() const { return m_bloco0->Registro0000().COD_VER; }

int TBloco_K::Decimais() const { return Versao() >= V::vlVersao112 ? 6 : 3; }

bool TBloco_K::Reduzido() const
{
    return Versao() >= V::vlVersao117 &&
           m_registroK001->RegistroK010.IND_TIPO_LEIAUTE != TREVuIndTipoLeiaute::itlCompleto;
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroK200& TBloco_K::RegistroK200New()
{
    return TPai("K200", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK200.New();
}

TRegistroK210& TBloco_K::RegistroK210New()
{
    return TPai("K210", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK210.New();
}

TRegistroK220& TBloco_K::RegistroK220New()
{
    return TPai("K220", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK220.New();
}

TRegistroK230& TBloco_K::RegistroK230New()
{
    return TPai("K230", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK230.New();
}

TRegistroK250& TBloco_K::RegistroK250New()
{
    return TPai("K250", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK250.New();
}

TRegistroK260& TBloco_K::RegistroK260New()
{
    return TPai("K260", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK260.New();
}

TRegistroK270& TBloco_K::RegistroK270New()
{
    return TPai("K270", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK270.New();
}

TRegistroK280& TBloco_K::RegistroK280New()
{
    return TPai("K280", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK280.New();
}

TRegistroK290& TBloco_K::RegistroK290New()
{
    return TPai("K290", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK290.New();
}

TRegistroK300& TBloco_K::RegistroK300New()
{
    return TPai("K300", "K100").Ultimo(RegistroK001().RegistroK100).RegistroK300.New();
}

TRegistroK215& TBloco_K::RegistroK215New()
{
    const TPai pai("K215", "K210");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK210).RegistroK215.New();
}

TRegistroK235& TBloco_K::RegistroK235New()
{
    const TPai pai("K235", "K230");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK230).RegistroK235.New();
}

TRegistroK255& TBloco_K::RegistroK255New()
{
    const TPai pai("K255", "K250");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK250).RegistroK255.New();
}

TRegistroK265& TBloco_K::RegistroK265New()
{
    const TPai pai("K265", "K260");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK260).RegistroK265.New();
}

TRegistroK275& TBloco_K::RegistroK275New()
{
    const TPai pai("K275", "K270");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK270).RegistroK275.New();
}

TRegistroK291& TBloco_K::RegistroK291New()
{
    const TPai pai("K291", "K290");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK290).RegistroK291.New();
}

TRegistroK292& TBloco_K::RegistroK292New()
{
    const TPai pai("K292", "K290");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK290).RegistroK292.New();
}

TRegistroK301& TBloco_K::RegistroK301New()
{
    const TPai pai("K301", "K300");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK300).RegistroK301.New();
}

TRegistroK302& TBloco_K::RegistroK302New()
{
    const TPai pai("K302", "K300");
    return pai.Ultimo(pai.Ultimo(RegistroK001().RegistroK100).RegistroK300).RegistroK302.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_K::WriteRegistroK001()
{
    if (!WriteAbertura("K001", RegistroK001().IND_MOV, RegistroK990().QTD_LIN_K)) return;
    WriteRegistroK010();
    WriteRegistroK100();
}

void TBloco_K::WriteRegistroK990() { WriteFechamento("K990", RegistroK990().QTD_LIN_K); }

void TBloco_K::WriteRegistroK010()
{
    if (Versao() < V::vlVersao116) return;
    WriteUnico(LFill("K010") + LFill(Ord(RegistroK001().RegistroK010.IND_TIPO_LEIAUTE), 0), RegistroK990().QTD_LIN_K);
}

void TBloco_K::WriteRegistroK100()
{
    WriteLista(
        RegistroK001().RegistroK100, RegistroK990().QTD_LIN_K, &RegistroK100Count,
        [this](const TRegistroK100& r) {
            const TDateTime ini = m_bloco0->DT_INI;
            const TDateTime fin = m_bloco0->DT_FIN;
            Recusa(r.DT_INI < ini || r.DT_INI > fin, "A data inicial está fora do periodo do EFD!");
            Recusa(r.DT_FIN < ini || r.DT_FIN > fin, "A data final está fora do periodo do EFD!");
            return LFill("K100") + LFill(r.DT_INI, "ddmmyyyy", true) + LFill(r.DT_FIN, "ddmmyyyy", true);
        },
        [this](TRegistroK100& r) {
            WriteRegistroK200(r);
            WriteRegistroK210(r);
            WriteRegistroK220(r);
            WriteRegistroK230(r);
            WriteRegistroK250(r);
            WriteRegistroK260(r);
            WriteRegistroK270(r);
            WriteRegistroK280(r);
            WriteRegistroK290(r);
            WriteRegistroK300(r);
        });
}

void TBloco_K::WriteRegistroK200(TRegistroK100& pai)
{
    WriteLista(pai.RegistroK200, RegistroK990().QTD_LIN_K, &RegistroK200Count, [this, &pai](const TRegistroK200& r) {
        Recusa(r.DT_EST != pai.DT_FIN,
               "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100");
        const bool deTerceiros = r.IND_EST == TREVuIndEstoque::estPropInformanteTerceiros ||
                                 r.IND_EST == TREVuIndEstoque::estPropTerceirosInformante;
        Recusa(deTerceiros && Trim(r.COD_PART).empty(),
               "O campo COD_PART será obrigatório conforme informação do campo IND_EST");
        return LFill("K200") + LFill(r.DT_EST, "ddmmyyyy", true) + LFill(r.COD_ITEM) + Qtd(r.QTD, 3) +
               LFill(Ord(r.IND_EST), 0) + LFill(r.COD_PART);
    });
}

void TBloco_K::WriteRegistroK210(TRegistroK100& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(
        pai.RegistroK210, RegistroK990().QTD_LIN_K, &RegistroK210Count,
        [this, &pai, q](const TRegistroK210& r) {
            Recusa((!r.COD_DOC_OS.empty() || r.DT_FIN_OS > kSemData) && r.DT_INI_OS <= kSemData,
                   "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS");
            Recusa(r.DT_INI_OS > kSemData && r.COD_DOC_OS.empty(),
                   "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.");
            Recusa(!r.COD_DOC_OS.empty() && r.DT_INI_OS > pai.DT_FIN,
                   "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.");
            Recusa(!r.COD_DOC_OS.empty() && ForaDoPeriodo(r.DT_FIN_OS, pai),
                   "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100");
            Recusa(r.DT_INI_OS > r.DT_FIN_OS, "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS");
            return LFill("K210") + LFill(r.DT_INI_OS, "ddmmyyyy", true) + LFill(r.DT_FIN_OS, "ddmmyyyy", true) +
                   LFill(r.COD_DOC_OS) + LFill(r.COD_ITEM_ORI) + Qtd(r.QTD_ORI, q);
        },
        [this](TRegistroK210& r) { WriteRegistroK215(r); });
}

void TBloco_K::WriteRegistroK215(TRegistroK210& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(pai.RegistroK215, RegistroK990().QTD_LIN_K, &RegistroK215Count, [this, q](const TRegistroK215& r) {
        return LFill("K215") + LFill(r.COD_ITEM_DES) + Qtd(r.QTD_DES, q);
    });
}

void TBloco_K::WriteRegistroK220(TRegistroK100& pai)
{
    const int q = Decimais();
    const bool comDestino = m_bloco0->DT_INI >= Desde20180101();
    WriteLista(pai.RegistroK220, RegistroK990().QTD_LIN_K, &RegistroK220Count,
               [this, &pai, q, comDestino](const TRegistroK220& r) {
                   Recusa(ForaDoPeriodo(r.DT_MOV, pai),
                          "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro "
                          "K100");
                   std::string linha = LFill("K220") + LFill(r.DT_MOV, "ddmmyyyy", true) + LFill(r.COD_ITEM_ORI) +
                                       LFill(r.COD_ITEM_DEST) + Qtd(r.QTD, q);
                   if (comDestino) linha += Qtd(r.QTD_DEST, q);
                   return linha;
               });
}

void TBloco_K::WriteRegistroK230(TRegistroK100& pai)
{
    const int q = Decimais();
    WriteLista(
        pai.RegistroK230, RegistroK990().QTD_LIN_K, &RegistroK230Count,
        [this, q](const TRegistroK230& r) {
            ChecaDocumentoProducao(r.DT_INI_OP, r.DT_FIN_OP, r.COD_DOC_OP);
            return LFill("K230") + LFill(r.DT_INI_OP, "ddmmyyyy", true) + LFill(r.DT_FIN_OP, "ddmmyyyy", true) +
                   LFill(r.COD_DOC_OP) + LFill(r.COD_ITEM) + Qtd(r.QTD_ENC, q);
        },
        [this](TRegistroK230& r) { WriteRegistroK235(r); });
}

void TBloco_K::WriteRegistroK235(TRegistroK230& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(pai.RegistroK235, RegistroK990().QTD_LIN_K, &RegistroK235Count, [this, &pai, q](const TRegistroK235& r) {
        Recusa(r.DT_SAIDA < pai.DT_INI_OP,
               "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro "
               "K230");
        return LFill("K235") + LFill(r.DT_SAIDA, "ddmmyyyy", true) + LFill(r.COD_ITEM) + Qtd(r.QTD, q) +
               LFill(r.COD_INS_SUBST);
    });
}

void TBloco_K::WriteRegistroK250(TRegistroK100& pai)
{
    const int q = Decimais();
    WriteLista(
        pai.RegistroK250, RegistroK990().QTD_LIN_K, &RegistroK250Count,
        [this, &pai, q](const TRegistroK250& r) {
            Recusa(ForaDoPeriodo(r.DT_PROD, pai),
                   "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
            return LFill("K250") + LFill(r.DT_PROD, "ddmmyyyy", true) + LFill(r.COD_ITEM) + Qtd(r.QTD, q);
        },
        [this](TRegistroK250& r) { WriteRegistroK255(r); });
}

void TBloco_K::WriteRegistroK255(TRegistroK250& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(pai.RegistroK255, RegistroK990().QTD_LIN_K, &RegistroK255Count, [this, q](const TRegistroK255& r) {
        return LFill("K255") + LFill(r.DT_CONS, "ddmmyyyy", true) + LFill(r.COD_ITEM) + Qtd(r.QTD, q) +
               LFill(r.COD_INS_SUBST);
    });
}

void TBloco_K::WriteRegistroK260(TRegistroK100& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(
        pai.RegistroK260, RegistroK990().QTD_LIN_K, &RegistroK260Count,
        [this, &pai, q](const TRegistroK260& r) {
            Recusa(r.DT_SAIDA > pai.DT_FIN, "A data de saída deve ser menor ou igual a DT_FIN do Registro K100");
            return LFill("K260") + LFill(r.COD_OP_OS) + LFill(r.COD_ITEM) + LFill(r.DT_SAIDA, "ddmmyyyy", true) +
                   Qtd(r.QTD_SAIDA, q) + LFill(r.DT_RET, "ddmmyyyy", true) + Qtd(r.QTD_RET, q);
        },
        [this](TRegistroK260& r) { WriteRegistroK265(r); });
}

void TBloco_K::WriteRegistroK265(TRegistroK260& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(pai.RegistroK265, RegistroK990().QTD_LIN_K, &RegistroK265Count, [this, q](const TRegistroK265& r) {
        return LFill("K265") + LFill(r.COD_ITEM) + Qtd(r.QTD_CONS, q) + Qtd(r.QTD_RET, q);
    });
}

void TBloco_K::WriteRegistroK270(TRegistroK100& pai)
{
    const int q = Decimais();
    WriteLista(
        pai.RegistroK270, RegistroK990().QTD_LIN_K, &RegistroK270Count,
        [this, q](const TRegistroK270& r) {
            return LFill("K270") + LFill(r.DT_INI_AP, "ddmmyyyy", true) + LFill(r.DT_FIN_AP, "ddmmyyyy", true) +
                   LFill(r.COD_OP_OS) + LFill(r.COD_ITEM) + Qtd(r.QTD_COR_POS, q, true) + Qtd(r.QTD_COR_NEG, q, true) +
                   LFill(r.ORIGEM);
        },
        [this](TRegistroK270& r) { WriteRegistroK275(r); });
}

void TBloco_K::WriteRegistroK275(TRegistroK270& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(pai.RegistroK275, RegistroK990().QTD_LIN_K, &RegistroK275Count, [this, q](const TRegistroK275& r) {
        return LFill("K275") + LFill(r.COD_ITEM) + Qtd(r.QTD_COR_POS, q, true) + Qtd(r.QTD_COR_NEG, q, true) +
               LFill(r.COD_INS_SUBST);
    });
}

void TBloco_K::WriteRegistroK280(TRegistroK100& pai)
{
    WriteLista(pai.RegistroK280, RegistroK990().QTD_LIN_K, &RegistroK280Count, [this, &pai](const TRegistroK280& r) {
        Recusa(r.DT_EST >= pai.DT_INI,
               "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do "
               "Registro K100");
        return LFill("K280") + LFill(r.DT_EST, "ddmmyyyy", true) + LFill(r.COD_ITEM) + Qtd(r.QTD_COR_POS, 3, true) +
               Qtd(r.QTD_COR_NEG, 3, true) + LFill(Ord(r.IND_EST), 0) + LFill(r.COD_PART);
    });
}

void TBloco_K::WriteRegistroK290(TRegistroK100& pai)
{
    WriteLista(
        pai.RegistroK290, RegistroK990().QTD_LIN_K, &RegistroK290Count,
        [this](const TRegistroK290& r) {
            ChecaDocumentoProducao(r.DT_INI_OP, r.DT_FIN_OP, r.COD_DOC_OP);
            return LFill("K290") + LFill(r.DT_INI_OP, "ddmmyyyy", true) + LFill(r.DT_FIN_OP, "ddmmyyyy", true) +
                   LFill(r.COD_DOC_OP);
        },
        [this](TRegistroK290& r) {
            WriteRegistroK291(r);
            WriteRegistroK292(r);
        });
}

void TBloco_K::WriteRegistroK291(TRegistroK290& pai)
{
    const int q = Decimais();
    WriteLista(pai.RegistroK291, RegistroK990().QTD_LIN_K, &RegistroK291Count, [this, q](const TRegistroK291& r) {
        Recusa(r.QTD <= 0,
               "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K291");
        return LFill("K291") + LFill(r.COD_ITEM) + Qtd(r.QTD, q);
    });
}

void TBloco_K::WriteRegistroK292(TRegistroK290& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(pai.RegistroK292, RegistroK990().QTD_LIN_K, &RegistroK292Count, [this, q](const TRegistroK292& r) {
        Recusa(r.QTD <= 0,
               "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K292");
        return LFill("K292") + LFill(r.COD_ITEM) + Qtd(r.QTD, q);
    });
}

void TBloco_K::WriteRegistroK300(TRegistroK100& pai)
{
    WriteLista(
        pai.RegistroK300, RegistroK990().QTD_LIN_K, &RegistroK300Count,
        [this, &pai](const TRegistroK300& r) {
            Recusa(ForaDoPeriodo(r.DT_PROD, pai),
                   "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
            return LFill("K300") + LFill(r.DT_PROD, "ddmmyyyy", true);
        },
        [this](TRegistroK300& r) {
            WriteRegistroK301(r);
            WriteRegistroK302(r);
        });
}

void TBloco_K::WriteRegistroK301(TRegistroK300& pai)
{
    const int q = Decimais();
    WriteLista(pai.RegistroK301, RegistroK990().QTD_LIN_K, &RegistroK301Count, [this, q](const TRegistroK301& r) {
        Recusa(r.QTD <= 0,
               "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K301");
        return LFill("K301") + LFill(r.COD_ITEM) + Qtd(r.QTD, q);
    });
}

void TBloco_K::WriteRegistroK302(TRegistroK300& pai)
{
    if (Reduzido()) return;
    const int q = Decimais();
    WriteLista(pai.RegistroK302, RegistroK990().QTD_LIN_K, &RegistroK302Count, [this, q](const TRegistroK302& r) {
        Recusa(r.QTD <= 0,
               "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K302");
        return LFill("K302") + LFill(r.COD_ITEM) + Qtd(r.QTD, q);
    });
}
