#include "fiscal/sped/efd/REVuEFDBloco_K_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;
using L = TREVuIndTipoLeiaute;

TDateTime D(int dia, int mes = 1, int ano = 2023) { return EncodeDate(ano, mes, dia); }

// Block K as the EFD component sets it, for a month, with the file's block 0 giving the layout
// version and the file's period.
struct TBlocoK {
    TBloco_0 Bloco0;
    TBloco_K Bloco{Bloco0};

    explicit TBlocoK(V versao = V::vlVersao116, TDateTime ini = D(1), TDateTime fin = D(31))
    {
        Bloco.Delimitador = "|";
        Bloco.CurMascara = "#0.00";
        Bloco.TrimString = true;
        Bloco.DT_INI = Bloco0.DT_INI = ini;
        Bloco.DT_FIN = Bloco0.DT_FIN = fin;
        Bloco0.Registro0000().COD_VER = versao;
    }

    // K001 with data and one K100 over the whole period.
    TRegistroK100& ComPeriodo()
    {
        Bloco.RegistroK001New().IND_MOV = TREVuIndMov::imComDados;
        TRegistroK100& k100 = Bloco.RegistroK100New();
        k100.DT_INI = Bloco0.DT_INI;
        k100.DT_FIN = Bloco0.DT_FIN;
        return k100;
    }

    std::vector<std::string> Escreve()
    {
        Bloco.WriteRegistroK001();
        Bloco.WriteRegistroK990();
        return Linhas();
    }

    std::vector<std::string> Linhas() const
    {
        std::vector<std::string> linhas;
        for (const std::string& l : Bloco.Conteudo) linhas.push_back(l);
        return linhas;
    }

    // The twenty counters in their order.
    std::vector<int> Contadores() const
    {
        const TBloco_K& b = Bloco;
        return {b.RegistroK100Count, b.RegistroK200Count, b.RegistroK210Count, b.RegistroK215Count,
                b.RegistroK220Count, b.RegistroK230Count, b.RegistroK235Count, b.RegistroK250Count,
                b.RegistroK255Count, b.RegistroK260Count, b.RegistroK265Count, b.RegistroK270Count,
                b.RegistroK275Count, b.RegistroK280Count, b.RegistroK290Count, b.RegistroK291Count,
                b.RegistroK292Count, b.RegistroK300Count, b.RegistroK301Count, b.RegistroK302Count};
    }
};

// The lines of `linhas` that begin with "|<codigo>|".
std::vector<std::string> Do(const std::vector<std::string>& linhas, const std::string& codigo)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas)
        if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
    return r;
}

// One valid record of every register under one January 2023 K100.
void PreencheTudo(TBlocoK& f)
{
    TBloco_K& b = f.Bloco;
    f.ComPeriodo();
    b.RegistroK200New() = TRegistroK200{D(31), "P1", 10, TREVuIndEstoque::estPropInformantePoder, ""};
    TRegistroK210& k210 = b.RegistroK210New();
    k210.DT_INI_OS = D(2);
    k210.DT_FIN_OS = D(5);
    k210.COD_DOC_OS = "OS1";
    k210.COD_ITEM_ORI = "P1";
    k210.QTD_ORI = 4;
    b.RegistroK215New() = TRegistroK215{"P2", 4};
    b.RegistroK220New() = TRegistroK220{D(10), "P1", "P2", 1, 2};
    TRegistroK230& k230 = b.RegistroK230New();
    k230.DT_INI_OP = D(3);
    k230.DT_FIN_OP = D(20);
    k230.COD_DOC_OP = "OP1";
    k230.COD_ITEM = "P3";
    k230.QTD_ENC = 10;
    b.RegistroK235New() = TRegistroK235{D(4), "M1", 2.5, ""};
    TRegistroK250& k250 = b.RegistroK250New();
    k250.DT_PROD = D(15);
    k250.COD_ITEM = "P4";
    k250.QTD = 3;
    b.RegistroK255New() = TRegistroK255{D(14), "M2", 1, ""};
    TRegistroK260& k260 = b.RegistroK260New();
    k260.COD_OP_OS = "OS2";
    k260.COD_ITEM = "P5";
    k260.DT_SAIDA = D(6);
    k260.QTD_SAIDA = 1;
    k260.DT_RET = D(8);
    k260.QTD_RET = 1;
    b.RegistroK265New() = TRegistroK265{"M3", 0.5, 0};
    TRegistroK270& k270 = b.RegistroK270New();
    k270.DT_INI_AP = D(1, 12, 2022);
    k270.DT_FIN_AP = D(31, 12, 2022);
    k270.COD_OP_OS = "OP0";
    k270.COD_ITEM = "P3";
    k270.QTD_COR_NEG = 5;
    k270.ORIGEM = "1";
    b.RegistroK275New() = TRegistroK275{"M1", 1, 0, ""};
    b.RegistroK280New() = TRegistroK280{D(31, 12, 2022), "P1", 0, 2, TREVuIndEstoque::estPropInformantePoder, ""};
    TRegistroK290& k290 = b.RegistroK290New();
    k290.DT_INI_OP = D(5);
    k290.DT_FIN_OP = D(6);
    k290.COD_DOC_OP = "OP9";
    b.RegistroK291New() = TRegistroK291{"P6", 1};
    b.RegistroK292New() = TRegistroK292{"M4", 2};
    b.RegistroK300New().DT_PROD = D(7);
    b.RegistroK301New() = TRegistroK301{"P7", 1};
    b.RegistroK302New() = TRegistroK302{"M5", 2};
}

// The lines of PreencheTudo under K100 from layout 1.12 on, and the registers the reduced layout
// leaves out.
const std::vector<std::pair<const char*, std::string>> kArvore{
    {"K200", "|K200|31012023|P1|10,000|0||"},
    {"K210", "|K210|02012023|05012023|OS1|P1|4,000000|"},
    {"K215", "|K215|P2|4,000000|"},
    {"K220", "|K220|10012023|P1|P2|1,000000|2,000000|"},
    {"K230", "|K230|03012023|20012023|OP1|P3|10,000000|"},
    {"K235", "|K235|04012023|M1|2,500000||"},
    {"K250", "|K250|15012023|P4|3,000000|"},
    {"K255", "|K255|14012023|M2|1,000000||"},
    {"K260", "|K260|OS2|P5|06012023|1,000000|08012023|1,000000|"},
    {"K265", "|K265|M3|0,500000|0,000000|"},
    {"K270", "|K270|01122022|31122022|OP0|P3||5,000000|1|"},
    {"K275", "|K275|M1|1,000000|||"},
    {"K280", "|K280|31122022|P1||2,000|0||"},
    {"K290", "|K290|05012023|06012023|OP9|"},
    {"K291", "|K291|P6|1,000000|"},
    {"K292", "|K292|M4|2,000000|"},
    {"K300", "|K300|07012023|"},
    {"K301", "|K301|P7|1,000000|"},
    {"K302", "|K302|M5|2,000000|"},
};
const std::vector<std::string> kReduzidos{"K210", "K215", "K235", "K255", "K260", "K265", "K275", "K292", "K302"};

TEST(EFDBlocoK, WithoutDataOnlyTheOpeningAndClosing)
{
    TBlocoK f;
    PreencheTudo(f);
    f.Bloco.RegistroK001().IND_MOV = TREVuIndMov::imSemDados;
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|K001|1|", "|K990|2|"}));
    EXPECT_EQ(f.Contadores(), std::vector<int>(20, 0));
}

TEST(EFDBlocoK, TheLayoutTypeLeavesOutTheRegistersOfTheReducedLayout)
{
    const struct {
        const char* Caso;
        V Versao;
        L Tipo;
        const char* K010;  // empty: no K010 line
        bool Reduzido;
    } cases[] = {
        {"1.15: no K010", V::vlVersao115, L::itlSimplificado, "", false},
        {"1.16, simplified: everything", V::vlVersao116, L::itlSimplificado, "|K010|0|", false},
        {"1.17, simplified", V::vlVersao117, L::itlSimplificado, "|K010|0|", true},
        {"1.17, complete", V::vlVersao117, L::itlCompleto, "|K010|1|", false},
        {"1.19, stock balances only", V::vlVersao119, L::itlRestritoSaldoEstoque, "|K010|2|", true},
    };
    for (const auto& c : cases) {
        TBlocoK f(c.Versao);
        PreencheTudo(f);
        f.Bloco.RegistroK010New().IND_TIPO_LEIAUTE = c.Tipo;
        std::vector<std::string> esperadas{"|K001|0|"};
        if (*c.K010) esperadas.push_back(c.K010);
        esperadas.push_back("|K100|01012023|31012023|");
        std::vector<int> contadores{1};
        for (const auto& [codigo, linha] : kArvore) {
            const bool fora = c.Reduzido && std::find(kReduzidos.begin(), kReduzidos.end(), codigo) != kReduzidos.end();
            if (!fora) esperadas.push_back(linha);
            contadores.push_back(fora ? 0 : 1);
        }
        esperadas.push_back("|K990|" + std::to_string(esperadas.size() + 1) + "|");
        EXPECT_EQ(f.Escreve(), esperadas) << c.Caso;
        EXPECT_EQ(f.Contadores(), contadores) << c.Caso;
    }
}

TEST(EFDBlocoK, ANewBlockUnder117WritesK010ZeroAndLeavesOutItsInputs)
{
    TBlocoK f(V::vlVersao117);
    f.ComPeriodo();
    TRegistroK230& k230 = f.Bloco.RegistroK230New();
    k230.COD_ITEM = "P3";
    f.Bloco.RegistroK235New() = TRegistroK235{D(2), "M1", 1, ""};
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|K001|0|", "|K010|0|", "|K100|01012023|31012023|",
                                                     "|K230||||P3|0,000000|", "|K990|5|"}));
    EXPECT_EQ(f.Bloco.RegistroK230Count, 1);
    EXPECT_EQ(f.Bloco.RegistroK235Count, 0);
}

TEST(EFDBlocoK, TheDecimalsOfTheQuantitiesByVersion)
{
    const struct {
        V Versao;
        const char* K200;
        const char* K230;
        const char* K270;
        const char* K280;
        const char* K291;
    } cases[] = {
        {V::vlVersao111, "|K200|31012023|P1|10,000|0||", "|K230|||||10,000|", "|K270|||||-1,000|5,000||",
         "|K280|31122022||-1,000|5,000|0||", "|K291|P6|0,001|"},
        {V::vlVersao112, "|K200|31012023|P1|10,000|0||", "|K230|||||10,000000|", "|K270|||||-1,000000|5,000000||",
         "|K280|31122022||-1,000|5,000|0||", "|K291|P6|0,001000|"},
    };
    for (const auto& c : cases) {
        TBlocoK f(c.Versao);
        f.ComPeriodo();
        f.Bloco.RegistroK200New() = TRegistroK200{D(31), "P1", 10, TREVuIndEstoque::estPropInformantePoder, ""};
        f.Bloco.RegistroK230New().QTD_ENC = 10;
        TRegistroK270& k270 = f.Bloco.RegistroK270New();
        k270.QTD_COR_POS = -1;
        k270.QTD_COR_NEG = 5;
        f.Bloco.RegistroK280New() = TRegistroK280{D(31, 12, 2022), "", -1, 5, TREVuIndEstoque::estPropInformantePoder, ""};
        f.Bloco.RegistroK290New();
        f.Bloco.RegistroK291New() = TRegistroK291{"P6", 0.001};
        const std::vector<std::string> linhas = f.Escreve();
        EXPECT_EQ(Do(linhas, "K200"), std::vector<std::string>{c.K200}) << Ord(c.Versao);
        EXPECT_EQ(Do(linhas, "K230"), std::vector<std::string>{c.K230}) << Ord(c.Versao);
        EXPECT_EQ(Do(linhas, "K270"), std::vector<std::string>{c.K270}) << Ord(c.Versao);
        EXPECT_EQ(Do(linhas, "K280"), std::vector<std::string>{c.K280}) << Ord(c.Versao);
        EXPECT_EQ(Do(linhas, "K291"), std::vector<std::string>{c.K291}) << Ord(c.Versao);
    }
}

TEST(EFDBlocoK, TheDestinationQuantityOfK220From2018)
{
    const struct {
        TDateTime Inicio;
        TDateTime Fim;
        const char* Linha;
    } cases[] = {
        {D(1, 12, 2017), D(31, 12, 2017), "|K220|10122017|P1|P2|1,000000|"},
        {D(1, 1, 2018), D(31, 1, 2018), "|K220|10012018|P1|P2|1,000000|2,000000|"},
    };
    for (const auto& c : cases) {
        TBlocoK f(V::vlVersao112, c.Inicio, c.Fim);
        f.ComPeriodo();
        f.Bloco.RegistroK220New() = TRegistroK220{c.Inicio + 9, "P1", "P2", 1, 2};
        EXPECT_EQ(Do(f.Escreve(), "K220"), std::vector<std::string>{c.Linha}) << c.Linha;
    }
}

TEST(EFDBlocoK, TheChecksThatStopTheFile)
{
    using FPreenche = std::function<void(TBloco_K&)>;
    auto k210 = [](TDateTime ini, TDateTime fin, const char* doc) {
        return [=](TBloco_K& b) {
            TRegistroK210& r = b.RegistroK210New();
            r.DT_INI_OS = ini;
            r.DT_FIN_OS = fin;
            r.COD_DOC_OS = doc;
        };
    };
    auto k230 = [](TDateTime ini, TDateTime fin, const char* doc) {
        return [=](TBloco_K& b) {
            TRegistroK230& r = b.RegistroK230New();
            r.DT_INI_OP = ini;
            r.DT_FIN_OP = fin;
            r.COD_DOC_OP = doc;
        };
    };
    auto k290 = [](TDateTime ini, TDateTime fin, const char* doc) {
        return [=](TBloco_K& b) {
            TRegistroK290& r = b.RegistroK290New();
            r.DT_INI_OP = ini;
            r.DT_FIN_OP = fin;
            r.COD_DOC_OP = doc;
        };
    };
    const TDateTime semData;
    auto k100 = [](TBloco_K& b) -> TRegistroK100& { return b.RegistroK001().RegistroK100.Items(0); };
    const std::string foraDoK100 =
        "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100";
    const std::string quantidade = "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD "
                                   "do Registro ";
    const struct {
        const char* Caso;
        FPreenche Preenche;
        std::string Mensagem;
    } cases[] = {
        {"K100 for February in a January file",
         [k100](TBloco_K& b) {
             k100(b).DT_INI = D(1, 2);
             k100(b).DT_FIN = D(28, 2);
         },
         "A data inicial está fora do periodo do EFD!"},
        {"K100 starting in December", [k100](TBloco_K& b) { k100(b).DT_INI = D(31, 12, 2022); },
         "A data inicial está fora do periodo do EFD!"},
        {"K100 ending in February", [k100](TBloco_K& b) { k100(b).DT_FIN = D(1, 2); },
         "A data final está fora do periodo do EFD!"},
        {"K200 a day before the end",
         [](TBloco_K& b) { b.RegistroK200New().DT_EST = D(30); },
         "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100"},
        {"K200 held by a third party, COD_PART of blanks",
         [](TBloco_K& b) {
             b.RegistroK200New() = TRegistroK200{D(31), "P1", 1, TREVuIndEstoque::estPropInformanteTerceiros, "  "};
         },
         "O campo COD_PART será obrigatório conforme informação do campo IND_EST"},
        {"K200 of a third party held here, no COD_PART",
         [](TBloco_K& b) {
             b.RegistroK200New() = TRegistroK200{D(31), "P1", 1, TREVuIndEstoque::estPropTerceirosInformante, ""};
         },
         "O campo COD_PART será obrigatório conforme informação do campo IND_EST"},
        {"K210 a document without dates", k210(semData, semData, "OS1"),
         "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS"},
        {"K210 an end date without a start", k210(semData, D(5), ""),
         "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS"},
        {"K210 dates without a document", k210(D(2), D(5), ""),
         "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS."},
        {"K210 starting after the period", k210(D(1, 2), D(2, 2), "OS1"),
         "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100."},
        {"K210 ending after the period", k210(D(2), D(1, 2), "OS1"),
         "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100"},
        {"K210 a document without an end date", k210(D(2), semData, "OS1"),
         "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100"},
        {"K210 starting after its end", k210(D(10), D(5), "OS1"),
         "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS"},
        {"K220 in February", [](TBloco_K& b) { b.RegistroK220New().DT_MOV = D(1, 2); }, foraDoK100},
        {"K230 a document without dates", k230(semData, semData, "OP1"),
         "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP"},
        {"K230 dates without a document", k230(D(2), D(5), ""),
         "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP"},
        {"K230 an end date without a document", k230(semData, D(5), ""),
         "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP"},
        {"K235 leaving before its production started",
         [k230](TBloco_K& b) {
             k230(D(10), D(20), "OP1")(b);
             b.RegistroK235New().DT_SAIDA = D(9);
         },
         "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro K230"},
        {"K250 in December", [](TBloco_K& b) { b.RegistroK250New().DT_PROD = D(31, 12, 2022); }, foraDoK100},
        {"K260 leaving after the period", [](TBloco_K& b) { b.RegistroK260New().DT_SAIDA = D(1, 2); },
         "A data de saída deve ser menor ou igual a DT_FIN do Registro K100"},
        {"K280 correcting the period's own first day", [](TBloco_K& b) { b.RegistroK280New().DT_EST = D(1); },
         "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do Registro "
         "K100"},
        {"K290 a document without dates", k290(semData, semData, "OP1"),
         "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP"},
        {"K290 dates without a document", k290(D(2), semData, ""),
         "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP"},
        {"K291 of nothing",
         [k290](TBloco_K& b) {
             k290(TDateTime(), TDateTime(), "")(b);
             b.RegistroK291New().QTD = 0;
         },
         quantidade + "K291"},
        {"K292 negative",
         [k290](TBloco_K& b) {
             k290(TDateTime(), TDateTime(), "")(b);
             b.RegistroK292New().QTD = -1;
         },
         quantidade + "K292"},
        {"K300 in February", [](TBloco_K& b) { b.RegistroK300New().DT_PROD = D(1, 2); }, foraDoK100},
        {"K301 of nothing",
         [](TBloco_K& b) {
             b.RegistroK300New().DT_PROD = D(7);
             b.RegistroK301New();
         },
         quantidade + "K301"},
        {"K302 of nothing",
         [](TBloco_K& b) {
             b.RegistroK300New().DT_PROD = D(7);
             b.RegistroK302New();
         },
         quantidade + "K302"},
    };
    for (const auto& c : cases) {
        TBlocoK f(V::vlVersao116);
        f.ComPeriodo();
        c.Preenche(f.Bloco);
        try {
            f.Bloco.WriteRegistroK001();
            ADD_FAILURE() << c.Caso << ": written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
    }
}

TEST(EFDBlocoK, ARefusedRecordStopsAfterTheLinesBeforeIt)
{
    TBlocoK f(V::vlVersao116);
    f.ComPeriodo();
    f.Bloco.RegistroK200New() = TRegistroK200{D(31), "P1", 1, TREVuIndEstoque::estPropInformantePoder, ""};
    f.Bloco.RegistroK290New();
    f.Bloco.RegistroK291New() = TRegistroK291{"P6", 1};
    f.Bloco.RegistroK291New() = TRegistroK291{"P7", 0};
    EXPECT_THROW(f.Bloco.WriteRegistroK001(), Exception);
    EXPECT_EQ(f.Linhas(), (std::vector<std::string>{"|K001|0|", "|K010|0|", "|K100|01012023|31012023|",
                                                    "|K200|31012023|P1|1,000|0||", "|K290||||", "|K291|P6|1,000000|"}));
    EXPECT_EQ(f.Bloco.RegistroK200Count, 1) << "a finished list keeps its count";
    EXPECT_EQ(f.Bloco.RegistroK291Count, 0);
}

TEST(EFDBlocoK, TheChecksOfLeftOutRegistersDoNotRun)
{
    TBlocoK f(V::vlVersao117);
    f.ComPeriodo();
    f.Bloco.RegistroK210New().COD_DOC_OS = "OS1";  // no dates
    f.Bloco.RegistroK260New().DT_SAIDA = D(1, 2);
    f.Bloco.RegistroK290New();
    f.Bloco.RegistroK292New().QTD = 0;
    f.Bloco.RegistroK300New().DT_PROD = D(7);
    f.Bloco.RegistroK302New().QTD = -1;
    f.Bloco.RegistroK230New().COD_ITEM = "P3";
    f.Bloco.RegistroK235New().DT_SAIDA = D(1, 1, 2000);
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|K001|0|", "|K010|0|", "|K100|01012023|31012023|",
                                                     "|K230||||P3|0,000000|", "|K290||||", "|K300|07012023|",
                                                     "|K990|7|"}));
}

TEST(EFDBlocoK, AProductionWithoutAStartAcceptsAnyExitDate)
{
    TBlocoK f(V::vlVersao116);
    f.ComPeriodo();
    f.Bloco.RegistroK230New().COD_ITEM = "P3";
    f.Bloco.RegistroK235New().DT_SAIDA = D(1, 1, 2000);
    EXPECT_EQ(Do(f.Escreve(), "K235"), std::vector<std::string>{"|K235|01012000||0,000000||"});
}

TEST(EFDBlocoK, AChildWithoutItsParentIsRefused)
{
    using FPreparo = std::function<void(TBloco_K&)>;
    const FPreparo nada = [](TBloco_K&) {};
    const FPreparo comK100 = [](TBloco_K& b) { b.RegistroK100New(); };
    const struct {
        const char* Filho;
        const char* Pai;
        FPreparo Prepara;
        std::function<void(TBloco_K&)> Adiciona;
    } cases[] = {
        {"K200", "K100", nada, [](TBloco_K& b) { b.RegistroK200New(); }},
        {"K210", "K100", nada, [](TBloco_K& b) { b.RegistroK210New(); }},
        {"K220", "K100", nada, [](TBloco_K& b) { b.RegistroK220New(); }},
        {"K230", "K100", nada, [](TBloco_K& b) { b.RegistroK230New(); }},
        {"K250", "K100", nada, [](TBloco_K& b) { b.RegistroK250New(); }},
        {"K260", "K100", nada, [](TBloco_K& b) { b.RegistroK260New(); }},
        {"K270", "K100", nada, [](TBloco_K& b) { b.RegistroK270New(); }},
        {"K280", "K100", nada, [](TBloco_K& b) { b.RegistroK280New(); }},
        {"K290", "K100", nada, [](TBloco_K& b) { b.RegistroK290New(); }},
        {"K300", "K100", nada, [](TBloco_K& b) { b.RegistroK300New(); }},
        {"K215", "K210", comK100, [](TBloco_K& b) { b.RegistroK215New(); }},
        {"K235", "K230", comK100, [](TBloco_K& b) { b.RegistroK235New(); }},
        {"K255", "K250", comK100, [](TBloco_K& b) { b.RegistroK255New(); }},
        {"K265", "K260", comK100, [](TBloco_K& b) { b.RegistroK265New(); }},
        {"K275", "K270", comK100, [](TBloco_K& b) { b.RegistroK275New(); }},
        {"K291", "K290", comK100, [](TBloco_K& b) { b.RegistroK291New(); }},
        {"K292", "K290", comK100, [](TBloco_K& b) { b.RegistroK292New(); }},
        {"K301", "K300", comK100, [](TBloco_K& b) { b.RegistroK301New(); }},
        {"K302", "K300", comK100, [](TBloco_K& b) { b.RegistroK302New(); }},
        {"K235", "K230", nada, [](TBloco_K& b) { b.RegistroK235New(); }},
        {"K302", "K300", nada, [](TBloco_K& b) { b.RegistroK302New(); }},
    };
    for (const auto& c : cases) {
        TBlocoK f;
        c.Prepara(f.Bloco);
        const std::string caso = std::string(c.Filho) + (f.Bloco.RegistroK001().RegistroK100.Count() ? "" : ", no K100");
        try {
            c.Adiciona(f.Bloco);
            ADD_FAILURE() << caso << ": attached";
        } catch (const EListError& e) {
            ADD_FAILURE() << caso << ": the list's index error " << e.Message();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "O registro " + std::string(c.Filho) + " deve ser filho do registro " + c.Pai +
                                       ", e não existe nenhum " + c.Pai + " pai!")
                << caso;
        }
    }
}

TEST(EFDBlocoK, LimpaRegistrosStartsTheBlockAfresh)
{
    TBlocoK f;
    PreencheTudo(f);
    f.Bloco.RegistroK010New().IND_TIPO_LEIAUTE = L::itlCompleto;
    f.Escreve();
    ASSERT_EQ(f.Contadores(), std::vector<int>(20, 1));
    f.Bloco.LimpaRegistros();
    EXPECT_EQ(f.Contadores(), std::vector<int>(20, 0));
    EXPECT_EQ(f.Bloco.RegistroK990().QTD_LIN_K, 0);
    EXPECT_EQ(f.Bloco.Conteudo.Count(), 0);
    EXPECT_EQ(f.Bloco.RegistroK010New().IND_TIPO_LEIAUTE, L::itlSimplificado);
    EXPECT_EQ(f.Bloco.RegistroK001().RegistroK100.Count(), 0);
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|K001|1|", "|K990|2|"}));
}

} // namespace
