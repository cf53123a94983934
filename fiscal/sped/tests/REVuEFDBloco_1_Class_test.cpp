#include "fiscal/sped/efd/REVuEFDBloco_1_Class.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;

// Block 1 as the EFD component sets it, with its block 0 at a version and state, and the failed
// checks collected.
struct TBloco1 : TBloco_1 {
    TBloco_0 Zero;
    std::vector<std::string> Erros;

    explicit TBloco1(V versao = V::vlVersao117, const char* uf = "SP", TDateTime ini = EncodeDate(2023, 1, 1))
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        OnError = [this](const std::string& m) { Erros.push_back(m); };
        DT_INI = ini;
        Bloco_0 = &Zero;
        Zero.Registro0000().COD_VER = versao;
        Zero.Registro0000().UF = uf;
    }

    void ComDados() { Registro1001New().IND_MOV = TREVuIndMov::imComDados; }

    std::vector<std::string> Escreve()
    {
        WriteRegistro1001();
        WriteRegistro1990();
        std::vector<std::string> linhas;
        for (const std::string& l : Conteudo) linhas.push_back(l);
        return linhas;
    }
};

std::vector<std::string> Do(const std::vector<std::string>& linhas, const std::string& codigo)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas)
        if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
    return r;
}

// The register codes of the lines, in order.
std::vector<std::string> Codigos(const std::vector<std::string>& linhas)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas) r.push_back(l.substr(1, 4));
    return r;
}

int Campos(const std::string& linha)
{
    int barras = 0;
    for (const char c : linha) barras += c == '|';
    return barras - 2;
}

TEST(EFDBloco1, ANewBlockWritesItsOpeningAndClosingWhateverItsListsHold)
{
    TBloco1 b;
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|1001|1|", "|1990|2|"}));
    TBloco1 cheio;
    cheio.Registro1010New();
    cheio.Registro1100New();
    cheio.Registro1105New();
    cheio.Registro1960New();
    EXPECT_EQ(cheio.Escreve(), (std::vector<std::string>{"|1001|1|", "|1990|2|"}));
    EXPECT_EQ(cheio.Registro1010Count + cheio.Registro1100Count + cheio.Registro1105Count + cheio.Registro1960Count, 0);
}

TEST(EFDBloco1, TheIndicatorsOf1010ByVersion)
{
    const struct {
        V Versao;
        const char* Linha;
    } cases[] = {
        {V::vlVersao111, "|1010|S|N|N|N|N|N|N|N|N|"},
        {V::vlVersao112, "|1010|S|N|N|N|N|N|N|N|N|S|N|N|"},
        {V::vlVersao113, "|1010|S|N|N|N|N|N|N|N|N|S|N|N|S|"},
    };
    for (const auto& c : cases) {
        TBloco1 b(c.Versao);
        b.ComDados();
        TRegistro1010& r = b.Registro1010New();
        r.IND_EXP = "S";
        r.IND_CCRF = r.IND_COMB = r.IND_USINA = r.IND_VA = r.IND_EE = r.IND_CART = r.IND_FORM = r.IND_AER = "N";
        r.IND_GIAF1 = "S";
        r.IND_GIAF3 = r.IND_GIAF4 = "N";
        r.IND_REST_RESSARC_COMPL_ICMS = "S";
        EXPECT_EQ(Do(b.Escreve(), "1010"), std::vector<std::string>{c.Linha}) << Ord(c.Versao);
    }
    EXPECT_EQ(Campos(cases[0].Linha), 9);
    EXPECT_EQ(Campos(cases[1].Linha), 12);
    EXPECT_EQ(Campos(cases[2].Linha), 13);
}

TEST(EFDBloco1, TheProductionDayOf1391ByVersion)
{
    const std::string ate16 = "|1391|02012023|1,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|OBS";
    const struct {
        V Versao;
        int Residuo;
        std::string Linha;
    } cases[] = {
        {V::vlVersao112, 2, ate16 + "|"},
        {V::vlVersao113, 2, ate16 + "|IT|2|1,50|"},
        {V::vlVersao116, 0, ate16 + "|IT||1,50|"},
        {V::vlVersao117, 2, ate16 + "|IT|2|1,50|0,25|0,00|3,00|"},
    };
    for (const auto& c : cases) {
        TBloco1 b(c.Versao);
        b.ComDados();
        b.Registro1390New().COD_PROD = "01";
        TRegistro1391& r = b.Registro1391New();
        r.DT_REGISTRO = EncodeDate(2023, 1, 2);
        r.QTD_MOID = Currency(1);
        r.OBS = "OBS";
        r.COD_ITEM = "IT";
        r.TP_RESIDUO = c.Residuo;
        r.QTD_RESIDUO = 1.5;
        r.QTD_RESIDUO_DDG = 0.25;
        r.QTD_RESIDUO_CANA = 3;
        EXPECT_EQ(Do(b.Escreve(), "1391"), std::vector<std::string>{c.Linha}) << Ord(c.Versao);
    }
    EXPECT_EQ(Campos(cases[0].Linha), 16);
    EXPECT_EQ(Campos(cases[1].Linha), 19);
    EXPECT_EQ(Campos(cases[2].Linha), 19);
    EXPECT_EQ(Campos(cases[3].Linha), 22);
}

TEST(EFDBloco1, TheCapacityOfATankComesIn2026)
{
    const std::string ate2025 = "|1310|01|100,000|0,000|0,000|0,000|0,000|0,000|0,000|99,500";
    const struct {
        TDateTime Inicio;
        std::string Linha;
    } cases[] = {
        {EncodeDate(2025, 12, 31), ate2025 + "|"},
        {EncodeDate(2026, 1, 1), ate2025 + "|015000|"},
    };
    for (const auto& c : cases) {
        TBloco1 b(V::vlVersao119, "SP", c.Inicio);
        b.ComDados();
        b.Registro1300New().COD_ITEM = "GAS";
        TRegistro1310& r = b.Registro1310New();
        r.NUM_TANQUE = "01";
        r.ESTQ_ABERT = 100;
        r.FECH_FISICO = 99.5;
        r.CAP_TANQUE = 15000;
        EXPECT_EQ(Do(b.Escreve(), "1310"), std::vector<std::string>{c.Linha});
    }
}

TEST(EFDBloco1, TheItemOf1400IsTheMunicipalCodeWhenThereIsOne)
{
    const struct {
        const char* Ipm;
        const char* Linha;
    } cases[] = {{"   ", "|1400|IT1|3550308|10,00|"}, {"", "|1400|IT1|3550308|10,00|"}, {" IPM9 ", "|1400|IPM9|3550308|10,00|"}};
    for (const auto& c : cases) {
        for (const bool apara : {true, false}) {
            TBloco1 b;
            b.TrimString = apara;
            b.ComDados();
            TRegistro1400& r = b.Registro1400New();
            r.COD_ITEM = " IT1 ";
            r.COD_ITEM_IPM = c.Ipm;
            r.MUN = " 3550308";
            r.VALOR = Currency(10);
            EXPECT_EQ(Do(b.Escreve(), "1400"), std::vector<std::string>{c.Linha}) << "'" << c.Ipm << "' " << apara;
        }
    }
}

TEST(EFDBloco1, ChildrenFollowTheirParentsAndAreCountedOverThem)
{
    TBloco1 b;
    b.ComDados();
    b.Registro1100New().NRO_DE = "D1";
    b.Registro1105New().NUM_DOC = "1";
    b.Registro1110New().QTD = 2;
    b.Registro1105New().NUM_DOC = "2";
    b.Registro1100New().NRO_DE = "D2";
    for (int i = 0; i < 3; ++i) b.Registro1105New();
    TRegistro1350& bomba = b.Registro1350New();
    bomba.SERIE = "S1";
    bomba.TIPO_MEDICAO = TREVuMedicao::medDigital;
    b.Registro1370New().NUM_BICO = "B1";
    b.Registro1360New().NUM_LACRE = "L1";
    b.Registro1360New().NUM_LACRE = "L2";
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(Codigos(linhas), (std::vector<std::string>{"1001", "1100", "1105", "1110", "1105", "1100", "1105", "1105",
                                                         "1105", "1350", "1360", "1360", "1370", "1990"}));
    EXPECT_EQ(Do(linhas, "1110"), std::vector<std::string>{"|1110||||||||2,000||"});
    EXPECT_EQ(Do(linhas, "1350"), std::vector<std::string>{"|1350|S1|||1|"});
    EXPECT_EQ(Do(linhas, "1360"), (std::vector<std::string>{"|1360|L1||", "|1360|L2||"}));
    EXPECT_EQ(b.Registro1100Count, 2);
    EXPECT_EQ(b.Registro1105Count, 5);
    EXPECT_EQ(b.Registro1110Count, 1);
    EXPECT_EQ(b.Registro1360Count, 2);
    EXPECT_EQ(b.Registro1990().QTD_LIN_1, 14);
}

TEST(EFDBloco1, TheSubApurationTreeInItsOrder)
{
    TBloco1 b;
    b.ComDados();
    b.Registro1900New().IND_APUR_ICMS = "3";
    TRegistro1910& periodo = b.Registro1910New();
    periodo.DT_INI = EncodeDate(2023, 1, 1);
    periodo.DT_FIN = EncodeDate(2023, 1, 31);
    b.Registro1920New();
    b.Registro1926New().COD_OR = "000";
    b.Registro1925New().COD_INF_ADIC = "X";
    for (const char* ajuste : {"A1", "A2"}) {
        b.Registro1921New().COD_AJ_APUR = ajuste;
        b.Registro1923New().NUM_DOC = ajuste;
        b.Registro1922New().NUM_DA = ajuste;
    }
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(Codigos(linhas), (std::vector<std::string>{"1001", "1900", "1910", "1920", "1921", "1922", "1923", "1921",
                                                         "1922", "1923", "1925", "1926", "1990"}));
    EXPECT_EQ(Do(linhas, "1910"), std::vector<std::string>{"|1910|01012023|31012023|"});
    EXPECT_EQ(Do(linhas, "1921"), (std::vector<std::string>{"|1921|A1||0,00|", "|1921|A2||0,00|"}));
    EXPECT_EQ(b.Registro1921Count, 2);
    EXPECT_EQ(b.Registro1922Count, 2);
    EXPECT_EQ(b.Registro1923Count, 2);
}

TEST(EFDBloco1, ThePernambucoStatementsOnlyForPEFromVersion112)
{
    const struct {
        const char* Uf;
        V Versao;
        bool Escritos;
    } cases[] = {
        {"PE", V::vlVersao112, true}, {"PE", V::vlVersao117, true}, {"PE", V::vlVersao111, false},
        {"pe", V::vlVersao117, false}, {"SP", V::vlVersao117, false},
    };
    for (const auto& c : cases) {
        TBloco1 b(c.Versao, c.Uf);
        b.ComDados();
        b.Registro1960New().IND_AP = "01";
        TRegistro1970& giaf3 = b.Registro1970New();
        giaf3.IND_AP = "02";
        giaf3.G3_07 = Currency(7);
        giaf3.G3_T = Currency(100);
        giaf3.G3_08 = Currency(8);
        b.Registro1975New().ALIQ_IMP_BASE = Currency(12);
        b.Registro1980New().IND_AP = "03";
        const std::vector<std::string> linhas = b.Escreve();
        const std::vector<std::string> esperadas =
            c.Escritos ? std::vector<std::string>{"1001", "1960", "1970", "1975", "1980", "1990"}
                       : std::vector<std::string>{"1001", "1990"};
        EXPECT_EQ(Codigos(linhas), esperadas) << c.Uf << " " << Ord(c.Versao);
        EXPECT_EQ(b.Registro1960Count + b.Registro1970Count + b.Registro1975Count + b.Registro1980Count,
                  c.Escritos ? 4 : 0)
            << c.Uf << " " << Ord(c.Versao);
        if (c.Escritos) {
            EXPECT_EQ(Do(linhas, "1970"),
                      std::vector<std::string>{"|1970|02|0,00|0,00|0,00|0,00|0,00|0,00|7,00|100,00|8,00|0,00|"});
        }
    }
}

TEST(EFDBloco1, ElectricityInvoicesWriteTheirOwnCodes)
{
    TBloco1 b;
    b.ComDados();
    TRegistro1500& a = b.Registro1500New();
    a.IND_OPER = "1";
    a.IND_EMIT = "0";
    a.COD_SIT = TREVuCodSit::sdRegular;
    a.COD_CONS = TREVuClasseConsumo::ccResidencial;
    a.VL_DOC = Currency(200);
    a.VL_DESC = Currency(5);
    a.TP_LIGACAO = TREVuTpLigacao::tlTrifasico;
    a.COD_GRUPO_TENSAO = TREVuGrupoTensao::gtA1;
    TRegistro1500& c = b.Registro1500New();
    c.COD_CONS = TREVuClasseConsumo::ccComercial;
    c.TP_LIGACAO = TREVuTpLigacao::tlNenhum;
    c.COD_GRUPO_TENSAO = TREVuGrupoTensao::gtNenhum;
    EXPECT_EQ(Do(b.Escreve(), "1500"),
              (std::vector<std::string>{
                  "|1500|1|0|||00|||06||||200,00|5,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|3|01|",
                  "|1500|||||00|||01||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|1||",
              }));
}

TEST(EFDBloco1, TheNumberingOfIssuingDevicesIsCheckedAndWrittenAsHeld)
{
    TBloco1 b;
    b.ComDados();
    TRegistro1700& r = b.Registro1700New();
    r.COD_DISP = TREVuDispositivo::cdaBlocos;
    r.COD_MOD = "1";
    r.SER = "1";
    r.NUM_DOC_INI = "12A";
    r.NUM_DOC_FIN = " 50 ";
    r.NUM_AUT = "";
    TRegistro1710& cancelados = b.Registro1710New();
    cancelados.NUM_DOC_INI = "7";
    cancelados.NUM_DOC_FIN = "8-9";
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(b.Erros, (std::vector<std::string>{
                           "(1-1700) Documento Fiscal: Numeração incorreta \"12A\" para Documento Inicial",
                           "(1-1700) Documento Fiscal: Numeração incorreta \"\" para Número Autorização",
                           "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"8-9\" para Documento Final",
                       }));
    EXPECT_EQ(Do(linhas, "1700"), std::vector<std::string>{"|1700|04|01|0001|000|00000000012A|000000000050|" +
                                                           std::string(60, '0') + "|"});
    EXPECT_EQ(Do(linhas, "1710"), std::vector<std::string>{"|1710|000000000007|0000000008-9|"});
}

TEST(EFDBloco1, AirTransportLeavesZeroAmountsEmpty)
{
    TBloco1 b;
    b.ComDados();
    TRegistro1800& r = b.Registro1800New();
    r.VL_CARGA = Currency(10);
    r.IND_RAT = Currency::FromRaw(5000);
    EXPECT_EQ(Do(b.Escreve(), "1800"), std::vector<std::string>{"|1800|10,00|||0,50||||||"});
    b.LimpaRegistros();
    b.CurMascara = "#";
    b.ComDados();
    b.Registro1800New().IND_RAT = Currency::FromRaw(5000);
    EXPECT_EQ(Do(b.Escreve(), "1800"), std::vector<std::string>{"|1800||||000050||||||"})
        << "without a mask the rate fills its six digits";
}

TEST(EFDBloco1, AChildWithoutItsParentIsRefusedAndNothingIsAttached)
{
    const struct {
        const char* Caso;
        void (*Prepara)(TBloco_1&);
        void (*Adiciona)(TBloco_1&);
        const char* Mensagem;
    } cases[] = {
        {"1105 without 1100", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1105New(); },
         "O registro 1105 deve ser filho do registro 1100, e não existe nenhum 1100 pai!"},
        {"1110 right after 1100", [](TBloco_1& b) { b.Registro1100New(); }, [](TBloco_1& b) { b.Registro1110New(); },
         "O registro 1110 deve ser filho do registro 1105, e não existe nenhum 1105 pai!"},
        {"1110 without 1100", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1110New(); },
         "O registro 1110 deve ser filho do registro 1105, e não existe nenhum 1105 pai!"},
        {"1320 without 1300", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1320New(); },
         "O registro 1320 deve ser filho do registro 1310, e não existe nenhum 1310 pai!"},
        {"1910 without 1900", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1910New(); },
         "O registro 1910 deve ser filho do registro 1900, e não existe nenhum 1900 pai!"},
        {"1920 without 1900", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1920New(); },
         "O registro 1920 deve ser filho do registro 1910, e não existe nenhum 1910 pai!"},
        {"1921 without 1920", [](TBloco_1& b) {
             b.Registro1900New();
             b.Registro1910New();
         },
         [](TBloco_1& b) { b.Registro1921New(); },
         "O registro 1921 deve ser filho do registro 1920, e não existe nenhum 1920 pai!"},
        {"1923 without 1921", [](TBloco_1& b) {
             b.Registro1900New();
             b.Registro1910New();
             b.Registro1920New();
         },
         [](TBloco_1& b) { b.Registro1923New(); },
         "O registro 1923 deve ser filho do registro 1921, e não existe nenhum 1921 pai!"},
        {"1926 without 1900", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1926New(); },
         "O registro 1926 deve ser filho do registro 1920, e não existe nenhum 1920 pai!"},
        {"1975 without 1970", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1975New(); },
         "O registro 1975 deve ser filho do registro 1970, e não existe nenhum 1970 pai!"},
    };
    for (const auto& c : cases) {
        TBloco1 b;
        b.ComDados();
        c.Prepara(b);
        try {
            c.Adiciona(b);
            ADD_FAILURE() << c.Caso << ": attached without a parent";
        } catch (const EREVuSPEDFiscalException&) {
            ADD_FAILURE() << c.Caso << ": block 1 raises the plain exception class";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
        TBloco1 igual;
        igual.ComDados();
        c.Prepara(igual);
        EXPECT_EQ(b.Escreve(), igual.Escreve()) << c.Caso;
    }
}

TEST(EFDBloco1, LimpaRegistrosStartsTheBlockAfresh)
{
    TBloco1 b;
    b.ComDados();
    b.Registro1100New();
    b.Registro1105New();
    b.Escreve();
    b.LimpaRegistros();
    EXPECT_EQ(b.Conteudo.Count(), 0);
    EXPECT_EQ(b.Registro1100Count + b.Registro1105Count + b.Registro1990().QTD_LIN_1, 0);
    EXPECT_EQ(b.Registro1001().IND_MOV, TREVuIndMov::imSemDados);
    EXPECT_EQ(b.Registro1001().Registro1100.Count(), 0);
}

} // namespace
