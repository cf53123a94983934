#include "fiscal/sped/efd/REVuEFDBloco_C_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_C_Internal.h"
#include "fiscal/common/validators/REVuTXTUtils.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <array>

using namespace blococ;

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;
using E = TEventsBloco_C;

// The last record of `lista`, for the adders that do not test their parent: an empty list throws
// its own EListError, so nothing is attached.
template <class TLista>
typename TLista::Registro& Ultimo(TLista& lista)
{
    return lista.Items(lista.Count() - 1);
}

using TPaiFiscal = TPaiRegistro<EREVuSPEDFiscalException>;
using TPaiComum = TPaiRegistro<Exception>;

// The code of IND_FRT in the period of `dtIni`.
std::string CodigoIndFrt(TREVuIndFrt value, TDateTime dtIni)
{
    static constexpr std::array<const char*, 7> ate2011{"1", "2", "0", "1", "2", "9", ""};
    static constexpr std::array<const char*, 7> ate2017{"0", "1", "2", "0", "1", "9", ""};
    static constexpr std::array<const char*, 7> desde2018{"0", "1", "2", "3", "4", "9", ""};
    const auto& codigos = dtIni < Desde(2012, 1) ? ate2011 : dtIni < Desde(2018, 1) ? ate2017 : desde2018;
    const int i = Ord(value);
    if (i < 0 || i >= static_cast<int>(codigos.size())) return {};
    return codigos[static_cast<std::size_t>(i)];
}

// The code of IND_PGTO in the period of `dtIni`; false when the value has none in that period.
bool CodigoIndPgto(TREVuIndPgto value, TDateTime dtIni, std::string& codigo)
{
    // nullptr: the value has no code in the period.
    static constexpr std::array<const char*, 5> ate2012Junho{"0", "1", nullptr, "9", ""};
    static constexpr std::array<const char*, 5> desde2012Julho{"0", "1", "2", nullptr, ""};
    const auto& codigos = dtIni < Desde(2012, 7) ? ate2012Junho : desde2012Julho;
    const int i = Ord(value);
    const char* c = i >= 0 && i < static_cast<int>(codigos.size()) ? codigos[static_cast<std::size_t>(i)] : nullptr;
    codigo = c ? c : "";
    return c != nullptr;
}

// IND_PROC of C111: 0, 1, 2, and 9 for the rest.
int CodigoIndProc(TREVuOrigemProcesso value)
{
    const int i = Ord(value);
    return i <= Ord(TREVuOrigemProcesso::opJusticaEstadual) ? i : 9;
}

// IND_CARGA of C115: 0 to 5, and 9 for ttOutros.
int CodigoIndCarga(TREVuTipoTransporte value)
{
    return value == TREVuTipoTransporte::ttOutros ? 9 : Ord(value);
}

// IND_TIT of C140: "00" to "03", and "99" for tcOutros.
std::string CodigoIndTit(TREVuTipoTitulo value)
{
    if (value == TREVuTipoTitulo::tcOutros) return "99";
    return "0" + std::to_string(Ord(value));
}

// IND_VEIC_OPER of C175: 0 to 3, and 9 for tovVendaOutros.
int CodigoIndVeicOper(TREVuIndVeicOper value)
{
    return value == TREVuIndVeicOper::tovVendaOutros ? 9 : Ord(value);
}

// IND_APUR of C170: "0", "1", and a blank for iaNenhum (trimmed away with TrimString).
std::string CodigoIndApur(TREVuApuracaoIPI value)
{
    switch (value) {
    case TREVuApuracaoIPI::iaMensal: return "0";
    case TREVuApuracaoIPI::iaDecendial: return "1";
    default: return " ";
    }
}

constexpr const char* kCRLF = "\r\n";

} // namespace

TBloco_C::TBloco_C(TDonoBloco_C* AOwner) : m_owner(AOwner) { CriaRegistrosC(); }

TBloco_C::~TBloco_C() { m_owner = nullptr; }

void TBloco_C::LimpaRegistros()
{
    m_registroC001.reset();
    m_registroC990.reset();
    Conteudo.Clear();
    CriaRegistrosC();
}

void TBloco_C::CriaRegistrosC()
{
    m_registroC001 = std::make_unique<TRegistroC001>();
    m_registroC990 = std::make_unique<TRegistroC990>();
    for (int* c : {&RegistroC100Count, &RegistroC101Count, &RegistroC110Count, &RegistroC105Count,
                   &RegistroC112Count, &RegistroC113Count, &RegistroC114Count, &RegistroC115Count,
                   &RegistroC116Count, &RegistroC111Count, &RegistroC120Count, &RegistroC130Count,
                   &RegistroC140Count, &RegistroC141Count, &RegistroC160Count, &RegistroC165Count,
                   &RegistroC170Count, &RegistroC171Count, &RegistroC172Count, &RegistroC173Count,
                   &RegistroC174Count, &RegistroC175Count, &RegistroC176Count, &RegistroC177Count,
                   &RegistroC178Count, &RegistroC179Count, &RegistroC180Count, &RegistroC181Count,
                   &RegistroC185Count, &RegistroC186Count, &RegistroC190Count, &RegistroC191Count,
                   &RegistroC195Count, &RegistroC197Count, &RegistroC300Count, &RegistroC310Count,
                   &RegistroC320Count, &RegistroC321Count, &RegistroC330Count, &RegistroC350Count,
                   &RegistroC370Count, &RegistroC380Count, &RegistroC390Count, &RegistroC400Count,
                   &RegistroC405Count, &RegistroC410Count, &RegistroC420Count, &RegistroC425Count,
                   &RegistroC430Count, &RegistroC460Count, &RegistroC465Count, &RegistroC470Count,
                   &RegistroC480Count, &RegistroC490Count, &RegistroC495Count, &RegistroC500Count,
                   &RegistroC510Count, &RegistroC590Count, &RegistroC591Count, &RegistroC595Count,
                   &RegistroC597Count, &RegistroC600Count, &RegistroC601Count, &RegistroC610Count,
                   &RegistroC690Count, &RegistroC700Count, &RegistroC790Count, &RegistroC791Count,
                   &RegistroC800Count, &RegistroC810Count, &RegistroC850Count, &RegistroC855Count,
                   &RegistroC857Count, &RegistroC860Count, &RegistroC870Count, &RegistroC890Count,
                   &RegistroC895Count, &RegistroC897Count})
        *c = 0;
}

TRegistro0000& TBloco_C::Registro0000()
{
    if (!Bloco_0) throw EREVuSPEDFiscalException("O bloco C precisa do bloco 0 do arquivo, que não foi informado!");
    return Bloco_0->Registro0000();
}

const TEventsBloco_C* TBloco_C::Eventos() const { return m_owner ? &m_owner->EventsBloco_C() : nullptr; }

// --- Adding ----------------------------------------------------------------------------------------

TRegistroC101& TBloco_C::RegistroC101New() { return Ultimo(RegistroC001().RegistroC100).RegistroC101.New(); }
TRegistroC105& TBloco_C::RegistroC105New()
{
    return TPaiFiscal("C105", "C100").Ultimo(RegistroC001().RegistroC100).RegistroC105.New();
}
TRegistroC110& TBloco_C::RegistroC110New()
{
    return TPaiFiscal("C110", "C100").Ultimo(RegistroC001().RegistroC100).RegistroC110.New();
}
TRegistroC120& TBloco_C::RegistroC120New() { return Ultimo(RegistroC001().RegistroC100).RegistroC120.New(); }
TRegistroC130& TBloco_C::RegistroC130New() { return Ultimo(RegistroC001().RegistroC100).RegistroC130.New(); }
TRegistroC140& TBloco_C::RegistroC140New() { return Ultimo(RegistroC001().RegistroC100).RegistroC140.New(); }
TRegistroC160& TBloco_C::RegistroC160New() { return Ultimo(RegistroC001().RegistroC100).RegistroC160.New(); }
TRegistroC165& TBloco_C::RegistroC165New() { return Ultimo(RegistroC001().RegistroC100).RegistroC165.New(); }
TRegistroC170& TBloco_C::RegistroC170New() { return Ultimo(RegistroC001().RegistroC100).RegistroC170.New(); }
TRegistroC185& TBloco_C::RegistroC185New() { return Ultimo(RegistroC001().RegistroC100).RegistroC185.New(); }
TRegistroC186& TBloco_C::RegistroC186New() { return Ultimo(RegistroC001().RegistroC100).RegistroC186.New(); }
TRegistroC190& TBloco_C::RegistroC190New() { return Ultimo(RegistroC001().RegistroC100).RegistroC190.New(); }
TRegistroC195& TBloco_C::RegistroC195New() { return Ultimo(RegistroC001().RegistroC100).RegistroC195.New(); }

TRegistroC111& TBloco_C::RegistroC111New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC110).RegistroC111.New();
}
TRegistroC112& TBloco_C::RegistroC112New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC110).RegistroC112.New();
}
TRegistroC113& TBloco_C::RegistroC113New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC110).RegistroC113.New();
}
TRegistroC114& TBloco_C::RegistroC114New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC110).RegistroC114.New();
}
TRegistroC115& TBloco_C::RegistroC115New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC110).RegistroC115.New();
}
TRegistroC116& TBloco_C::RegistroC116New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC110).RegistroC116.New();
}
TRegistroC141& TBloco_C::RegistroC141New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC140).RegistroC141.New();
}

#define BLOCOC_FILHO_C170(N)                                                                                     \
    TRegistroC##N& TBloco_C::RegistroC##N##New()                                                                 \
    {                                                                                                            \
        return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC170).RegistroC##N.New();                      \
    }
BLOCOC_FILHO_C170(171)
BLOCOC_FILHO_C170(172)
BLOCOC_FILHO_C170(173)
BLOCOC_FILHO_C170(174)
BLOCOC_FILHO_C170(175)
BLOCOC_FILHO_C170(176)
BLOCOC_FILHO_C170(177)
BLOCOC_FILHO_C170(178)
BLOCOC_FILHO_C170(179)
BLOCOC_FILHO_C170(180)
BLOCOC_FILHO_C170(181)
#undef BLOCOC_FILHO_C170

TRegistroC191& TBloco_C::RegistroC191New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC190).RegistroC191.New();
}
TRegistroC197& TBloco_C::RegistroC197New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC100).RegistroC195).RegistroC197.New();
}

TRegistroC310& TBloco_C::RegistroC310New()
{
    return TPaiComum("C310", "C300").Ultimo(RegistroC001().RegistroC300).RegistroC310.New();
}
TRegistroC320& TBloco_C::RegistroC320New()
{
    return TPaiComum("C320", "C300").Ultimo(RegistroC001().RegistroC300).RegistroC320.New();
}
TRegistroC321& TBloco_C::RegistroC321New()
{
    TRegistroC300List& c300 = RegistroC001().RegistroC300;
    if (c300.Count() == 0)
        throw Exception("O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe "
                        "nenhum C300 pai!");
    return TPaiComum("C321", "C320").Ultimo(Ultimo(c300).RegistroC320).RegistroC321.New();
}
TRegistroC330& TBloco_C::RegistroC330New()
{
    TRegistroC300List& c300 = RegistroC001().RegistroC300;
    if (c300.Count() == 0)
        throw Exception("O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um "
                        "registro C300, e não existe nenhum C300 pai!");
    TRegistroC320List& c320 = Ultimo(c300).RegistroC320;
    if (c320.Count() == 0)
        throw Exception("O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe "
                        "nenhum C320 pai!");
    return TPaiComum("C330", "C321").Ultimo(Ultimo(c320).RegistroC321).RegistroC330.New();
}
TRegistroC370& TBloco_C::RegistroC370New() { return Ultimo(RegistroC001().RegistroC350).RegistroC370.New(); }
TRegistroC390& TBloco_C::RegistroC390New() { return Ultimo(RegistroC001().RegistroC350).RegistroC390.New(); }
TRegistroC380& TBloco_C::RegistroC380New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC350).RegistroC370).RegistroC380.New();
}

TRegistroC405& TBloco_C::RegistroC405New() { return Ultimo(RegistroC001().RegistroC400).RegistroC405.New(); }
TRegistroC410& TBloco_C::RegistroC410New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC410.New();
}
TRegistroC420& TBloco_C::RegistroC420New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC420.New();
}
TRegistroC460& TBloco_C::RegistroC460New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC460.New();
}
TRegistroC490& TBloco_C::RegistroC490New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC490.New();
}
TRegistroC425& TBloco_C::RegistroC425New()
{
    return Ultimo(Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC420).RegistroC425.New();
}
TRegistroC430& TBloco_C::RegistroC430New()
{
    return Ultimo(Ultimo(Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC420).RegistroC425)
        .RegistroC430.New();
}
TRegistroC465& TBloco_C::RegistroC465New()
{
    return Ultimo(Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC460).RegistroC465.New();
}
TRegistroC470& TBloco_C::registroC470New()
{
    return Ultimo(Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC460).RegistroC470.New();
}
TRegistroC480& TBloco_C::registroC480New()
{
    return Ultimo(Ultimo(Ultimo(Ultimo(RegistroC001().RegistroC400).RegistroC405).RegistroC460).RegistroC470)
        .RegistroC480.New();
}

TRegistroC510& TBloco_C::RegistroC510New() { return Ultimo(RegistroC001().RegistroC500).RegistroC510.New(); }
TRegistroC590& TBloco_C::RegistroC590New() { return Ultimo(RegistroC001().RegistroC500).RegistroC590.New(); }
TRegistroC595& TBloco_C::RegistroC595New() { return Ultimo(RegistroC001().RegistroC500).RegistroC595.New(); }
TRegistroC591& TBloco_C::RegistroC591New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC500).RegistroC590).RegistroC591.New();
}
TRegistroC597& TBloco_C::RegistroC597New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC500).RegistroC595).RegistroC597.New();
}
TRegistroC601& TBloco_C::RegistroC601New() { return Ultimo(RegistroC001().RegistroC600).RegistroC601.New(); }
TRegistroC610& TBloco_C::RegistroC610New() { return Ultimo(RegistroC001().RegistroC600).RegistroC610.New(); }
TRegistroC690& TBloco_C::RegistroC690New() { return Ultimo(RegistroC001().RegistroC600).RegistroC690.New(); }
TRegistroC790& TBloco_C::RegistroC790New() { return Ultimo(RegistroC001().RegistroC700).RegistroC790.New(); }
TRegistroC791& TBloco_C::registroC791New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC700).RegistroC790).RegistroC791.New();
}

TRegistroC810& TBloco_C::RegistroC810New() { return Ultimo(RegistroC001().RegistroC800).RegistroC810.New(); }
TRegistroC850& TBloco_C::RegistroC850New() { return Ultimo(RegistroC001().RegistroC800).RegistroC850.New(); }
TRegistroC855& TBloco_C::RegistroC855New() { return Ultimo(RegistroC001().RegistroC800).RegistroC855.New(); }
TRegistroC857& TBloco_C::RegistroC857New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC800).RegistroC855).RegistroC857.New();
}
TRegistroC890& TBloco_C::RegistroC890New() { return Ultimo(RegistroC001().RegistroC860).RegistroC890.New(); }
TRegistroC895& TBloco_C::RegistroC895New() { return Ultimo(RegistroC001().RegistroC860).RegistroC895.New(); }
TRegistroC897& TBloco_C::RegistroC897New()
{
    return Ultimo(Ultimo(RegistroC001().RegistroC860).RegistroC895).RegistroC897.New();
}

// --- The walk --------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC001()
{
    if (!WriteAbertura("C001", RegistroC001().IND_MOV, QtdLin(), TEscritaBloco::EmPassagens)) return;
    // Each group empties its list once written, so a later pass writes only what is added since.
    WriteRegistroC100();
    WriteRegistroC300();
    WriteRegistroC350();
    WriteRegistroC400();
    WriteRegistroC495();
    WriteRegistroC500();
    WriteRegistroC600();
    WriteRegistroC700();
    WriteRegistroC800();
    WriteRegistroC860();
}

void TBloco_C::WriteRegistroC990() { WriteFechamento("C990", QtdLin()); }

// --- C100 ------------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC100()
{
    TRegistroC100List& lista = RegistroC001().RegistroC100;
    // The flag is cleared once per list: a handler that leaves it set skips every later document
    // until it clears it.
    bool abortar = false;
    int escritos = 0;
    for (TRegistroC100& r : lista) {
        if (m_owner) {
            const TCheckRegistroEvent& check = m_owner->ChecksBloco_C().OnCheckRegistroC100;
            if (check) {
                check(r, abortar);
                if (abortar) continue;
            }
        }
        AddLinhaRegistro(LinhaC100(r), nullptr);
        WriteFilhosC100(r);
        ++QtdLin();
        ++escritos;
    }
    RegistroC100Count += escritos;
    lista.Clear();
}

std::string TBloco_C::LinhaC100(TRegistroC100& r)
{
    Check(r.COD_MOD != "55" || r.COD_SIT == TREVuCodSit::sdDoctoNumInutilizada || !Trim(r.CHV_NFE).empty(),
          std::string("(C-C100) Nota: %s") + kCRLF + "         Série: %s" + kCRLF + "         Emitida no dia: %s" +
              kCRLF + "         Modelo: %s" + kCRLF + "         ChaveNF: %s" + kCRLF,
          {r.NUM_DOC, r.SER, FormatDateTime("dd/mm/yyyy", r.DT_DOC, FormatSettings), r.COD_MOD, r.CHV_NFE});

    const bool cancelado = Cancelado(r.COD_SIT);
    if (cancelado) {
        r.DT_DOC = TDateTime();
        r.DT_E_S = TDateTime();
        r.IND_FRT = TREVuIndFrt::tfNenhum;
        r.IND_PGTO = TREVuIndPgto::tpNenhum;
    }
    std::string indPgto;
    if (!CodigoIndPgto(r.IND_PGTO, DT_INI, indPgto))
        // A value the period has no code for is left empty rather than given another value's code.
        Check(false, "(C-C100) Nota: %s, Série: %s: o indicador do tipo de pagamento não tem código no período do "
                     "arquivo, o campo IND_PGTO foi deixado vazio!",
              {r.NUM_DOC, r.SER});

    const bool modelo65 = r.COD_MOD == "65";
    // (c): empty when zero only for a cancelled document; the others always empty when zero.
    auto c = [&](Currency v) { return LFill(v, 0, 2, cancelado); };
    auto z = [&](Currency v) { return LFill(v, 0, 2, true); };
    auto c65 = [&](Currency v) { return modelo65 ? z(v) : c(v); };
    return LFill("C100") + LFill(Ord(r.IND_OPER), 0) + LFill(Ord(r.IND_EMIT), 0) + LFill(r.COD_PART) +
           LFill(r.COD_MOD) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) + LFill(r.NUM_DOC) + LFill(r.CHV_NFE) +
           LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.DT_E_S, "ddmmyyyy", true) + c(r.VL_DOC) + LFill(indPgto) +
           c(r.VL_DESC) + c(r.VL_ABAT_NT) + c(r.VL_MERC) + LFill(CodigoIndFrt(r.IND_FRT, DT_INI)) + c(r.VL_FRT) +
           c(r.VL_SEG) + c(r.VL_OUT_DA) + c(r.VL_BC_ICMS) + c(r.VL_ICMS) + c65(r.VL_BC_ICMS_ST) +
           c65(r.VL_ICMS_ST) + c65(r.VL_IPI) + z(r.VL_PIS) + z(r.VL_COFINS) + z(r.VL_PIS_ST) + z(r.VL_COFINS_ST);
}

void TBloco_C::WriteFilhosC100(TRegistroC100& r)
{
    const bool saida = r.IND_OPER == TREVuIndOper::tpSaidaPrestacao;
    const bool entrada = r.IND_OPER == TREVuIndOper::tpEntradaAquisicao;
    auto direcao = [this](bool reportar, const char* codigo, const char* movimento) {
        if (reportar)
            Check(false,
                  std::string("O Registro") + codigo + ", não deve ser gerado em movimentações de " + movimento +
                      ", no %s e no %s, conforme ATO COTEPE 09/08",
                  {"PerfilA", "PerfilB"});
    };

    WriteLista(r.RegistroC101, QtdLin(), &RegistroC101Count, [this](const TRegistroC101& f) {
        return LFill("C101") + LFill(f.VL_FCP_UF_DEST, 0, 2) + LFill(f.VL_ICMS_UF_DEST, 0, 2) +
               LFill(f.VL_ICMS_UF_REM, 0, 2);
    });
    WriteLista(r.RegistroC105, QtdLin(), &RegistroC105Count, [this](const TRegistroC105& f) {
        Check(UFValida(f.UF), "(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!", {f.UF});
        return LFill("C105") + LFill(IndTipoOperacaoSTToStr(f.OPER)) + LFill(f.UF);
    });
    WriteRegistroC110(r);
    direcao(saida && r.RegistroC120.Count() > 0, "C120", "saída");
    WriteRegistroC120(r);
    direcao(entrada && r.RegistroC130.Count() > 0, "C130", "entrada");
    WriteLista(r.RegistroC130, QtdLin(), &RegistroC130Count, [this](const TRegistroC130& f) {
        return LFill("C130") + LFill(f.VL_SERV_NT, 0, 2) + LFill(f.VL_BC_ISSQN, 0, 2) + LFill(f.VL_ISSQN, 0, 2) +
               LFill(f.VL_BC_IRRF, 0, 2) + LFill(f.VL_IRRF, 0, 2) + LFill(f.VL_BC_PREV, 0, 2) +
               LFill(f.VL_PREV, 0, 2);
    });
    WriteLista(
        r.RegistroC140, QtdLin(), &RegistroC140Count,
        [this](const TRegistroC140& f) {
            return LFill("C140") + LFill(Ord(f.IND_EMIT), 0) + LFill(CodigoIndTit(f.IND_TIT)) + LFill(f.DESC_TIT) +
                   LFill(f.NUM_TIT) + LFill(f.QTD_PARC, 2) + LFill(f.VL_TIT, 0, 2);
        },
        [this](TRegistroC140& f) {
            WriteLista(f.RegistroC141, QtdLin(), &RegistroC141Count, [this](const TRegistroC141& g) {
                return LFill("C141") + LFill(g.NUM_PARC) + LFill(g.DT_VCTO, "ddmmyyyy", true) +
                       LFill(g.VL_PARC, 0, 2);
            });
        });
    direcao(entrada && r.RegistroC160.Count() > 0, "C160", "entrada");
    WriteLista(r.RegistroC160, QtdLin(), &RegistroC160Count, [this](const TRegistroC160& f) {
        return LFill("C160") + LFill(f.COD_PART) + LFill(f.VEIC_ID) + LFill(f.QTD_VOL, 0) + LFill(f.PESO_BRT, 0, 2) +
               LFill(f.PESO_LIQ, 0, 2) + LFill(f.UF_ID);
    });
    direcao(entrada && r.RegistroC165.Count() > 0, "C165", "entrada");
    WriteLista(r.RegistroC165, QtdLin(), &RegistroC165Count, [this](const TRegistroC165& f) {
        return LFill("C165") + LFill(f.COD_PART) + LFill(f.VEIC_ID) + LFill(f.COD_AUT) + LFill(f.NR_PASSE) +
               LFill(f.HORA) + LFill(f.TEMPER) + LFill(f.QTD_VOL, 0) + LFill(f.PESO_BRT, 0, 2) +
               LFill(f.PESO_LIQ, 0, 2) + LFill(f.NOM_MOT) + LFill(f.CPF) + LFill(f.UF_ID);
    });
    WriteRegistroC170(r);
    WriteLista(r.RegistroC185, QtdLin(), &RegistroC185Count, [this](const TRegistroC185& f) {
        return LFill("C185") + LFill(f.NUM_ITEM) + LFill(f.COD_ITEM) + LFill(f.CST_ICMS) + LFill(f.CFOP) +
               LFill(f.COD_MOT_REST_COMPL) + DFill(f.QUANT_CONV, 6) + LFill(f.UNID) + DFill(f.VL_UNIT_CONV, 6) +
               VDFill(f.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6) + VDFill(f.VL_UNIT_ICMS_OP_CONV, 6) +
               VDFill(f.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6) + VDFill(f.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6) +
               VDFill(f.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6) + VDFill(f.VL_UNIT_ICMS_ST_CONV_REST, 6) +
               VDFill(f.VL_UNIT_FCP_ST_CONV_REST, 6) + VDFill(f.VL_UNIT_ICMS_ST_CONV_COMPL, 6) +
               VDFill(f.VL_UNIT_FCP_ST_CONV_COMPL, 6);
    });
    WriteLista(r.RegistroC186, QtdLin(), &RegistroC186Count, [this](const TRegistroC186& f) {
        return LFill("C186") + LFill(f.NUM_ITEM) + LFill(f.COD_ITEM) + LFill(f.CST_ICMS) + LFill(f.CFOP) +
               LFill(f.COD_MOT_REST_COMPL) + DFill(f.QUANT_CONV, 6) + LFill(f.UNID) + LFill(f.COD_MOD_ENTRADA) +
               LFill(f.SERIE_ENTRADA) + LFill(f.NUM_DOC_ENTRADA) + LFill(f.CHV_DFE_ENTRADA) +
               LFill(f.DT_DOC_ENTRADA, "ddmmyyyy", true) + LFill(f.NUM_ITEM_ENTRADA) +
               DFill(f.VL_UNIT_CONV_ENTRADA, 6) + DFill(f.VL_UNIT_ICMS_OP_CONV_ENTRADA, 6) +
               DFill(f.VL_UNIT_BC_ICMS_ST_CONV_ENTRADA, 6) + DFill(f.VL_UNIT_ICMS_ST_CONV_ENTRADA, 6) +
               DFill(f.VL_UNIT_FCP_ST_CONV_ENTRADA, 6);
    });
    WriteRegistroC190(r);
    WriteLista(
        r.RegistroC195, QtdLin(), &RegistroC195Count,
        [this](const TRegistroC195& f) { return LFill("C195") + LFill(f.COD_OBS) + LFill(f.TXT_COMPL); },
        [this](TRegistroC195& f) {
            WriteLista(f.RegistroC197, QtdLin(), &RegistroC197Count,
                       [this](const TRegistroC197& g) { return LinhaAjuste(*this, "C197", g); });
        });
}

void TBloco_C::WriteRegistroC110(TRegistroC100& pai)
{
    WriteLista(
        pai.RegistroC110, QtdLin(), &RegistroC110Count,
        [this](const TRegistroC110& f) { return LFill("C110") + LFill(f.COD_INF) + LFill(f.TXT_COMPL); },
        [this](TRegistroC110& f) {
            WriteRegistroC111(f);
            WriteLista(f.RegistroC112, QtdLin(), &RegistroC112Count, [this](const TRegistroC112& g) {
                return LFill("C112") + LFill(Ord(g.COD_DA), 0) + LFill(g.UF) + LFill(g.NUM_DA) + LFill(g.COD_AUT) +
                       LFill(g.VL_DA, 0, 2) + LFill(g.DT_VCTO, "ddmmyyyy", true) + LFill(g.DT_PGTO, "ddmmyyyy", true);
            });
            WriteLista(f.RegistroC113, QtdLin(), &RegistroC113Count, [this](const TRegistroC113& g) {
                std::string linha = LFill("C113") + LFill(Ord(g.IND_OPER), 0) + LFill(Ord(g.IND_EMIT), 0) +
                                    LFill(g.COD_PART) + LFill(g.COD_MOD) + LFill(g.SER) + LFill(g.SUB) +
                                    LFill(g.NUM_DOC) + LFill(g.DT_DOC, "ddmmyyyy", true);
                if (Registro0000().COD_VER >= V::vlVersao110) linha += LFill(g.CHV_DOCe);
                return linha;
            });
            WriteLista(f.RegistroC114, QtdLin(), &RegistroC114Count, [this](const TRegistroC114& g) {
                return LFill("C114") + LFill(g.COD_MOD) + LFill(g.ECF_FAB) + LFill(g.ECF_CX) + LFill(g.NUM_DOC) +
                       LFill(g.DT_DOC, "ddmmyyyy", true);
            });
            WriteLista(f.RegistroC115, QtdLin(), &RegistroC115Count, [this](const TRegistroC115& g) {
                return LFill("C115") + LFill(CodigoIndCarga(g.IND_CARGA), 0) + LFill(g.CNPJ_COL) + LFill(g.IE_COL) +
                       LFill(g.CPF_COL) + LFill(g.COD_MUN_COL) + LFill(g.CNPJ_ENTG) + LFill(g.IE_ENTG) +
                       LFill(g.CPF_ENTG) + LFill(g.COD_MUN_ENTG);
            });
            WriteLista(f.RegistroC116, QtdLin(), &RegistroC116Count, [this](const TRegistroC116& g) {
                return LFill("C116") + LFill(g.COD_MOD) + LFill(g.NR_SAT) + LFill(g.CHV_CFE) + LFill(g.NUM_CFE) +
                       LFill(g.DT_DOC, "ddmmyyyy", true);
            });
        });
}

void TBloco_C::WriteRegistroC111(TRegistroC110& pai)
{
    WriteLista(
        pai.RegistroC111, QtdLin(), &RegistroC111Count,
        [this](const TRegistroC111& f) {
            return LFill("C111") + LFill(f.NUM_PROC) + LFill(CodigoIndProc(f.IND_PROC), 0);
        },
        EventosDe(Eventos(), &E::OnBeforeWriteRegistroC111, &E::OnWriteRegistroC111, &E::OnAfterWriteRegistroC111));
}

void TBloco_C::WriteRegistroC120(TRegistroC100& pai)
{
    WriteLista(
        pai.RegistroC120, QtdLin(), &RegistroC120Count,
        [this](const TRegistroC120& f) {
            return LFill("C120") + LFill(Ord(f.COD_DOC_IMP), 0) + LFill(f.NUM_DOC__IMP) + LFill(f.PIS_IMP, 0, 2, true) +
                   LFill(f.COFINS_IMP, 0, 2, true) + LFill(f.NUM_ACDRAW);
        },
        EventosDe(Eventos(), &E::OnBeforeWriteRegistroC120, &E::OnWriteRegistroC120, &E::OnAfterWriteRegistroC120));
}

void TBloco_C::WriteRegistroC170(TRegistroC100& RegC100)
{
    const bool ate2011 = DT_INI < Desde(2012, 1);
    // The percentage rates: two decimals before 2012, four from then on, whatever the block's mask.
    const char* mascaraAliq = ate2011 ? "#0.00" : "#0.0000";
    const int decimaisAliq = ate2011 ? 2 : 4;
    WriteLista(
        RegC100.RegistroC170, QtdLin(), &RegistroC170Count,
        [&](const TRegistroC170& f) {
            std::string linha =
                LFill("C170") + LFill(f.NUM_ITEM) + LFill(f.COD_ITEM) + LFill(f.DESCR_COMPL) +
                LFill(f.QTD, 0, 4, false, '0', "#0.00000") + LFill(f.UNID) + LFill(f.VL_ITEM, 0, 2) +
                LFill(f.VL_DESC, 0, 2) + LFill(Ord(f.IND_MOV), 0) + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) +
                LFill(f.COD_NAT) + LFill(f.VL_BC_ICMS, 0, 2) + LFill(f.ALIQ_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) +
                LFill(f.VL_BC_ICMS_ST, 0, 2) + LFill(f.ALIQ_ST, 0, 2) + LFill(f.VL_ICMS_ST, 0, 2) +
                LFill(CodigoIndApur(f.IND_APUR)) + LFill(f.CST_IPI, 2, true) + LFill(f.COD_ENQ) +
                LFill(f.VL_BC_IPI, 0, 2) + LFill(f.ALIQ_IPI, 0, 2) + LFill(f.VL_IPI, 0, 2) +
                LFill(f.CST_PIS, 2, true) + LFill(f.VL_BC_PIS, 0, 2, true) +
                LFill(f.ALIQ_PIS_PERC, 0, decimaisAliq, true, '0', mascaraAliq) +
                LFill(f.QUANT_BC_PIS, 0, 3, true, '0', "#0.000") + LFill(f.ALIQ_PIS_R, 0, 4, true, '0', "#0.0000") +
                LFill(f.VL_PIS, 0, 2, true) + LFill(f.CST_COFINS, 2, true) + LFill(f.VL_BC_COFINS, 0, 2, true) +
                LFill(f.ALIQ_COFINS_PERC, 0, decimaisAliq, true, '0', mascaraAliq) +
                LFill(f.QUANT_BC_COFINS, 0, 3, true, '0', "#0.000") +
                LFill(f.ALIQ_COFINS_R, 0, 4, true, '0', "#0.0000") + LFill(f.VL_COFINS, 0, 2, true) +
                LFill(f.COD_CTA);
            if (Registro0000().COD_VER >= V::vlVersao112) linha += LFill(f.VL_ABAT_NT, 0, 2, true);
            return linha;
        },
        [&](TRegistroC170& f) { WriteFilhosC170(f, RegC100); },
        EventosDe(Eventos(), &E::OnBeforeWriteRegistroC170, &E::OnWriteRegistroC170, &E::OnAfterWriteRegistroC170));
}

void TBloco_C::WriteFilhosC170(TRegistroC170& r, const TRegistroC100& pai)
{
    WriteLista(r.RegistroC171, QtdLin(), &RegistroC171Count, [this](const TRegistroC171& f) {
        return LFill("C171") + LFill(f.NUM_TANQUE, 3) + DFill(f.QTDE, 3);
    });
    WriteLista(r.RegistroC172, QtdLin(), &RegistroC172Count, [this](const TRegistroC172& f) {
        return LFill("C172") + LFill(f.VL_BC_ISSQN, 0, 2) + LFill(f.ALIQ_ISSQN, 0, 2) + LFill(f.VL_ISSQN, 0, 2);
    });
    WriteLista(r.RegistroC173, QtdLin(), &RegistroC173Count, [this](const TRegistroC173& f) {
        return LFill("C173") + LFill(f.LOTE_MED) + DFill(f.QTD_ITEM, 3) + LFill(f.DT_FAB, "ddmmyyyy", true) +
               LFill(f.DT_VAL, "ddmmyyyy", true) + LFill(Ord(f.IND_MED), 0) + LFill(Ord(f.TP_PROD), 0) +
               LFill(f.VL_TAB_MAX, 0, 2);
    });
    WriteLista(r.RegistroC174, QtdLin(), &RegistroC174Count, [this](const TRegistroC174& f) {
        return LFill("C174") + LFill(Ord(f.IND_ARM), 0) + LFill(f.NUM_ARM) + LFill(f.DESCR_COMPL);
    });
    WriteLista(r.RegistroC175, QtdLin(), &RegistroC175Count, [this](const TRegistroC175& f) {
        return LFill("C175") + LFill(CodigoIndVeicOper(f.IND_VEIC_OPER), 0) + LFill(f.CNPJ) + LFill(f.UF) +
               LFill(f.CHASSI_VEIC);
    });
    WriteRegistroC176(r);
    // The IPI seal, or the item's information, is a register of Pernambuco only.
    if (r.RegistroC177.Count() > 0 && Registro0000().UF == "PE") {
        const bool desde112 = Registro0000().COD_VER >= V::vlVersao112;
        WriteLista(r.RegistroC177, QtdLin(), &RegistroC177Count, [this, desde112](const TRegistroC177& f) {
            if (desde112) return LFill("C177") + LFill(f.COD_INF_ITEM);
            return LFill("C177") + LFill(f.COD_SELO_IPI) + LFill(f.QT_SELO_IPI, 0, 0);
        });
    }
    WriteLista(r.RegistroC178, QtdLin(), &RegistroC178Count, [this](const TRegistroC178& f) {
        return LFill("C178") + LFill(f.CL_ENQ) + LFill(f.VL_UNID, 0, 2) + DFill(f.QUANT_PAD, 3);
    });
    WriteLista(r.RegistroC179, QtdLin(), &RegistroC179Count, [this](const TRegistroC179& f) {
        return LFill("C179") + LFill(f.BC_ST_ORIG_DEST, 0, 2) + LFill(f.ICMS_ST_REP, 0, 2) +
               LFill(f.ICMS_ST_COMPL, 0, 2) + LFill(f.BC_RET, 0, 2) + LFill(f.ICMS_RET, 0, 2);
    });
    // C180 and C181 belong to entries, and not to profile C.
    auto saidaOuPerfilC = [&](int registros, const char* codigo) {
        if (registros == 0) return;
        Check(pai.IND_OPER != TREVuIndOper::tpSaidaPrestacao && Registro0000().IND_PERFIL != TREVuIndPerfil::pfPerfilC,
              std::string("O Registro") + codigo + ", não deve ser gerado em movimentações de saída ou %s, conforme "
                                                   "ATO COTEPE 09/08",
              {"PerfilC"});
    };
    saidaOuPerfilC(r.RegistroC180.Count(), "C180");
    WriteLista(r.RegistroC180, QtdLin(), &RegistroC180Count, [this](const TRegistroC180& f) {
        return LFill("C180") + LFill(f.COD_RESP_RET) + DFill(f.QUANT_CONV, 6) + LFill(f.UNID) +
               DFill(f.VL_UNIT_CONV, 6) + DFill(f.VL_UNIT_ICMS_OP_CONV, 6) + DFill(f.VL_UNIT_BC_ICMS_ST_CONV, 6) +
               DFill(f.VL_UNIT_ICMS_ST_CONV, 6) + DFill(f.VL_UNIT_FCP_ST_CONV, 6) + LFill(f.COD_DA) + LFill(f.NUM_DA);
    });
    saidaOuPerfilC(r.RegistroC181.Count(), "C181");
    WriteLista(r.RegistroC181, QtdLin(), &RegistroC181Count, [this](const TRegistroC181& f) {
        return LFill("C181") + LFill(f.COD_MOT_REST_COMPL) + LFill(f.QUANT_CONV, 0, 6) + LFill(f.UNID) +
               LFill(f.COD_MOD_SAIDA) + LFill(f.SERIE_SAIDA) + LFill(f.ECF_FAB_SAIDA) + LFill(f.NUM_DOC_SAIDA) +
               LFill(f.CHV_DFE_SAIDA) + LFill(f.DT_DOC_SAIDA, "ddmmyyyy", true) + LFill(f.NUM_ITEM_SAIDA) +
               DFill(f.VL_UNIT_CONV_SAIDA, 6, true) + VDFill(f.VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, 6) +
               VDFill(f.VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA, 6) + VDFill(f.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, 6) +
               VDFill(f.VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, 6) + VDFill(f.VL_UNIT_ICMS_OP_CONV_SAIDA, 6) +
               VDFill(f.VL_UNIT_ICMS_ST_CONV_REST, 6) + VDFill(f.VL_UNIT_FCP_ST_CONV_REST, 6) +
               VDFill(f.VL_UNIT_ICMS_ST_CONV_COMPL, 6) + VDFill(f.VL_UNIT_FCP_ST_CONV_COMPL, 6);
    });
}

void TBloco_C::WriteRegistroC176(TRegistroC170& pai)
{
    if (pai.RegistroC176.Count() == 0) return;
    // The last entry's key and the refund data exist from 2017; the poverty-fund refund from
    // layout 013 on.
    const bool desde2017 = DT_INI >= Desde(2017, 1);
    const bool comFCP = desde2017 && Registro0000().COD_VER >= V::vlVersao112;
    WriteLista(pai.RegistroC176, QtdLin(), &RegistroC176Count, [&](const TRegistroC176& f) {
        std::string linha = LFill("C176") + LFill(f.COD_MOD_ULT_E) + LFill(f.NUM_DOC_ULT_E) + LFill(f.SER_ULT_E) +
                            LFill(f.DT_ULT_E, "ddmmyyyy", true) + LFill(f.COD_PART_ULT_E) + DFill(f.QUANT_ULT_E, 3) +
                            DFill(f.VL_UNIT_ULT_E, 3) + DFill(f.VL_UNIT_BC_ST, 3);
        if (desde2017)
            linha += LFill(f.CHAVE_NFE_ULT_E) + LFill(f.NUM_ITEM_ULT_E) + DFill(f.VL_UNIT_BC_ICMS_ULT_E, 2, true) +
                     DFill(f.ALIQ_ICMS_ULT_E, 2, true) + DFill(f.VL_UNIT_LIMITE_BC_ICMS_ULT_E, 2, true) +
                     DFill(f.VL_UNIT_ICMS_ULT_E, 3, true) + DFill(f.ALIQ_ST_ULT_E, 2, true) +
                     DFill(f.VL_UNIT_RES, 3, true) + LFill(f.COD_RESP_RET) + LFill(CodMotResToStr(f.COD_MOT_RES)) +
                     LFill(f.CHAVE_NFE_RET) + LFill(f.COD_PART_NFE_RET) + LFill(f.SER_NFE_RET) +
                     LFill(f.NUM_NFE_RET) + LFill(f.ITEM_NFE_RET) + LFill(f.COD_DA) + LFill(f.NUM_DA);
        if (comFCP) linha += LFill(f.VL_UNIT_RES_FCP_ST, 0, 3);
        return linha;
    });
}

void TBloco_C::WriteRegistroC190(TRegistroC100& pai)
{
    WriteLista(
        pai.RegistroC190, QtdLin(), &RegistroC190Count,
        [this](const TRegistroC190& f) {
            return LFill("C190") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6, 2) +
                   LFill(f.VL_OPR, 0, 2) + LFill(f.VL_BC_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) +
                   LFill(f.VL_BC_ICMS_ST, 0, 2) + LFill(f.VL_ICMS_ST, 0, 2) + LFill(f.VL_RED_BC, 0, 2) +
                   LFill(f.VL_IPI, 0, 2) + LFill(f.COD_OBS);
        },
        [this](TRegistroC190& f) {
            // The poverty-fund amounts exist from layout 013 (vlVersao112) on.
            if (f.RegistroC191.Count() == 0 || Registro0000().COD_VER < V::vlVersao112) return;
            WriteLista(f.RegistroC191, QtdLin(), &RegistroC191Count, [this](const TRegistroC191& g) {
                return LFill("C191") + LFill(g.VL_FCP_OP, 0, 2) + LFill(g.VL_FCP_ST, 0, 2) + LFill(g.VL_FCP_RET, 0, 2);
            });
        });
}
