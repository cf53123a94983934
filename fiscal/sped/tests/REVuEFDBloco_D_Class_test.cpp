#include "fiscal/sped/efd/REVuEFDBloco_D_Class.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;

// Block D as the EFD component sets it, with its block 0 at a version and profile, for a period
// starting at `ini`, and the failed checks collected.
struct TBlocoD : TBloco_D {
    TBloco_0 Zero;
    std::vector<std::string> Erros;

    explicit TBlocoD(TDateTime ini = EncodeDate(2023, 1, 1), V versao = V::vlVersao117,
                     TREVuIndPerfil perfil = TREVuIndPerfil::pfPerfilB)
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        OnError = [this](const std::string& m) { Erros.push_back(m); };
        DT_INI = ini;
        Bloco_0 = &Zero;
        Zero.Registro0000().COD_VER = versao;
        Zero.Registro0000().IND_PERFIL = perfil;
    }

    void ComDados() { RegistroD001New().IND_MOV = TREVuIndMov::imComDados; }

    // The writers in the component's order; the lines held.
    std::vector<std::string> Escreve()
    {
        WriteRegistroD001();
        WriteRegistroD990();
        return Linhas();
    }
    std::vector<std::string> Linhas() const
    {
        std::vector<std::string> linhas;
        for (const std::string& l : Conteudo) linhas.push_back(l);
        return linhas;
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

// The number of fields after the register code of a line "|CODE|f1|...|fn|".
int Campos(const std::string& linha)
{
    int barras = 0;
    for (const char c : linha) barras += c == '|';
    return barras - 2;
}

// A CT-e issued for a service, every amount set, as the program's form fills it.
TRegistroD100& CTe(TBloco_D& b)
{
    TRegistroD100& r = b.RegistroD100New();
    r.IND_OPER = TREVuIndOper::tpSaidaPrestacao;
    r.IND_EMIT = TREVuIndEmit::edEmissaoPropria;
    r.COD_PART = "P1";
    r.COD_MOD = "57";
    r.SER = "1";
    r.NUM_DOC = "123";
    r.CHV_CTE = "35180111222333000181570010000001231000001234";
    r.DT_DOC = EncodeDate(2018, 1, 5);
    r.DT_A_P = EncodeDate(2018, 1, 5);
    r.TP_CT_e = "0";
    r.VL_DOC = Currency(150);
    r.IND_FRT = TREVuIndFrt::tfPorContaEmitente;
    r.VL_SERV = Currency(150);
    r.VL_BC_ICMS = Currency(150);
    r.VL_ICMS = Currency(18);
    r.COD_MUN_ORIG = "3550308";
    r.COD_MUN_DEST = "3304557";
    return r;
}

TEST(EFDBlocoD, AFreshBlockWritesItsOpeningAndClosingWhateverItsListsHold)
{
    for (const bool comRegistros : {false, true}) {
        TBlocoD b;
        if (comRegistros) {
            CTe(b);
            b.RegistroD190New();
            b.RegistroD500New();
        }
        EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|D001|1|", "|D990|2|"})) << comRegistros;
        EXPECT_EQ(b.RegistroD100Count + b.RegistroD190Count + b.RegistroD500Count, 0) << comRegistros;
    }
    TBlocoD vazio;
    vazio.ComDados();
    EXPECT_EQ(vazio.Escreve(), (std::vector<std::string>{"|D001|0|", "|D990|2|"}));
}

TEST(EFDBlocoD, ATransportDocumentWithItsLinesAndCounts)
{
    TBlocoD b(EncodeDate(2018, 1, 1));
    b.ComDados();
    CTe(b);
    TRegistroD190& a = b.RegistroD190New();
    a.CST_ICMS = "000";
    a.SetCFOP("5.352");
    a.ALIQ_ICMS = Currency(12);
    a.VL_OPR = Currency(100);
    a.VL_BC_ICMS = Currency(100);
    a.VL_ICMS = Currency(12);
    TRegistroD190& c = b.RegistroD190New();
    c.CST_ICMS = "040";
    c.SetCFOP("6-352");
    c.VL_OPR = Currency(50);
    EXPECT_EQ(b.Escreve(),
              (std::vector<std::string>{
                  "|D001|0|",
                  "|D100|1|0|P1|57|00|1||123|35180111222333000181570010000001231000001234|05012018|05012018|0||150,00|"
                  "0,00|0|150,00|150,00|18,00|0,00|||3550308|3304557|",
                  "|D190|000|5352|12,00|100,00|100,00|12,00|0,00||",
                  "|D190|040|6352|0,00|50,00|0,00|0,00|0,00||",
                  "|D990|5|",
              }));
    EXPECT_EQ(b.RegistroD100Count, 1);
    EXPECT_EQ(b.RegistroD190Count, 2);
}

TEST(EFDBlocoD, TheCfopKeepsOnlyItsDigits)
{
    const struct {
        const char* Digitado;
        const char* Guardado;
    } cases[] = {{"5.102", "5102"}, {"5-102", "5102"}, {" (5,102/) ", "5102"}, {"5102", "5102"}, {"", ""}};
    for (const auto& c : cases) {
        TRegistroD190 r;
        r.SetCFOP(c.Digitado);
        EXPECT_EQ(r.CFOP(), c.Guardado) << c.Digitado;
    }
}

TEST(EFDBlocoD, TheFreightCodesFollowThePeriod)
{
    // Field 16 of D100 (IND_FRT), before and from July 2012.
    const struct {
        TREVuIndFrt Frete;
        const char* Ate2012;
        const char* Desde2012;
    } cases[] = {
        {TREVuIndFrt::tfPorContaEmitente, "1", "0"},         {TREVuIndFrt::tfProprioPorContaRemetente, "1", "0"},
        {TREVuIndFrt::tfPorContaDestinatario, "2", "1"},     {TREVuIndFrt::tfProprioPorContaDestinatario, "2", "1"},
        {TREVuIndFrt::tfPorContaTerceiros, "0", "2"},        {TREVuIndFrt::tfSemCobrancaFrete, "9", "9"},
        {TREVuIndFrt::tfNenhum, "", ""},
    };
    for (const auto& c : cases) {
        for (const auto& [inicio, esperado] : {std::pair{EncodeDate(2012, 6, 1), c.Ate2012},
                                                std::pair{EncodeDate(2012, 7, 1), c.Desde2012}}) {
            TBlocoD b(inicio);
            b.ComDados();
            TRegistroD100& r = b.RegistroD100New();
            r.IND_FRT = c.Frete;
            const std::string esperada = std::string("|D100|0|0|||00|||||||||0,00|0,00|") + esperado +
                                         "|0,00|0,00|0,00|0,00|||";
            EXPECT_EQ(Do(b.Escreve(), "D100"), std::vector<std::string>{esperada})
                << Ord(c.Frete) << " from " << DateToStr(inicio, TFormatSettings::PtBR());
        }
    }
}

TEST(EFDBlocoD, TheMunicipalitiesOfD100ComeIn2018)
{
    const struct {
        TDateTime Inicio;
        int Campos;
        const char* Fim;
    } cases[] = {
        {EncodeDate(2017, 12, 1), 22, "|18,00|0,00|||"},
        {EncodeDate(2018, 1, 1), 24, "|18,00|0,00|||3550308|3304557|"},
    };
    for (const auto& c : cases) {
        TBlocoD b(c.Inicio);
        b.ComDados();
        CTe(b);
        const std::vector<std::string> d100 = Do(b.Escreve(), "D100");
        ASSERT_EQ(d100.size(), 1u);
        EXPECT_EQ(Campos(d100[0]), c.Campos);
        EXPECT_TRUE(d100[0].ends_with(c.Fim)) << d100[0];
    }
}

TEST(EFDBlocoD, TheAmountsAndKeyOfDocumentsWithoutValue)
{
    // The six amounts (fields 14, 15 and 17 to 20) and the key (field 9) of D100 by situation.
    const struct {
        const char* Caso;
        TREVuCodSit Situacao;
        Currency Documento;
        const char* Linha;
    } cases[] = {
        {"regular, zero amounts", TREVuCodSit::sdRegular, Currency(0),
         "|D100|0|0|||00||||CHAVE|||||0,00|0,00||0,00|0,00|0,00|0,00|||"},
        {"cancelled, zero amounts", TREVuCodSit::sdCancelado, Currency(0), "|D100|0|0|||02||||CHAVE||||||||||||||"},
        {"cancelled, a document of 10", TREVuCodSit::sdCancelado, Currency(10),
         "|D100|0|0|||02||||CHAVE|||||10,00|||||||||"},
        {"cancelled late", TREVuCodSit::sdCanceladoExtemp, Currency(0), "|D100|0|0|||03||||CHAVE||||||||||||||"},
        {"denied", TREVuCodSit::sdDoctoDenegado, Currency(0), "|D100|0|0|||04||||CHAVE||||||||||||||"},
        {"unused number with a key", TREVuCodSit::sdDoctoNumInutilizada, Currency(0),
         "|D100|0|0|||05||||||||||||||||||"},
        {"complementary", TREVuCodSit::sdFiscalCompl, Currency(0),
         "|D100|0|0|||06||||CHAVE|||||0,00|0,00||0,00|0,00|0,00|0,00|||"},
    };
    for (const auto& c : cases) {
        TBlocoD b(EncodeDate(2017, 1, 1));
        b.ComDados();
        TRegistroD100& r = b.RegistroD100New();
        r.COD_SIT = c.Situacao;
        r.CHV_CTE = "CHAVE";
        r.IND_FRT = TREVuIndFrt::tfNenhum;
        r.VL_DOC = c.Documento;
        EXPECT_EQ(Do(b.Escreve(), "D100"), std::vector<std::string>{c.Linha}) << c.Caso;
    }
}

TEST(EFDBlocoD, TheItemNumberOfD110HasThreeDigits)
{
    const struct {
        int Item;
        const char* Linha;
    } cases[] = {{7, "|D110|007|IT|10,00|0,00|"}, {1234, "|D110|123|IT|10,00|0,00|"}, {0, "|D110|000|IT|10,00|0,00|"}};
    for (const auto& c : cases) {
        TBlocoD b;
        b.ComDados();
        b.RegistroD100New();
        TRegistroD110& r = b.RegistroD110New();
        r.NUN_ITEM = c.Item;
        r.COD_ITEM = "IT";
        r.VL_SERV = Currency(10);
        EXPECT_EQ(Do(b.Escreve(), "D110"), std::vector<std::string>{c.Linha}) << c.Item;
    }
}

TEST(EFDBlocoD, EveryChildComesAfterItsParentInTheLayoutsOrder)
{
    TBlocoD b(EncodeDate(2023, 1, 1), V::vlVersao118);
    b.ComDados();
    b.RegistroD100New().IND_FRT = TREVuIndFrt::tfNenhum;
    b.RegistroD195New().COD_OBS = "O1";
    b.RegistroD197New().COD_AJ = "AJ";
    b.RegistroD190New().SetCFOP("5352");
    b.RegistroD160New().DESPACHO = "DS";
    b.RegistroD162New().COD_MOD = "01";
    b.RegistroD161New().IND_CARGA = TREVuTipoTransporte::ttOutros;
    b.RegistroD110New().NUN_ITEM = 1;
    b.RegistroD120New().UF_ID = "SP";
    b.RegistroD101New();
    b.RegistroD350New().ECF_CX = "1";
    b.RegistroD355New();
    b.RegistroD390New().CFOP = "5357";
    b.RegistroD365New().COD_TOT_PAR = "T1";
    b.RegistroD370New().QTD_BILH = 3;
    b.RegistroD360New();
    b.RegistroD300New().COD_MOD = "13";
    b.RegistroD310New().COD_MUN_ORIG = "M";
    b.RegistroD301New().NUM_DOC_CANC = "9";
    std::vector<std::string> codigos;
    for (const std::string& l : b.Escreve()) codigos.push_back(l.substr(1, 4));
    EXPECT_EQ(codigos, (std::vector<std::string>{"D001", "D100", "D101", "D110", "D120", "D160", "D161", "D162",
                                                 "D190", "D195", "D197", "D300", "D301", "D310", "D350", "D355",
                                                 "D360", "D365", "D370", "D390", "D990"}));
    EXPECT_EQ(b.RegistroD990().QTD_LIN_D, 21);
    EXPECT_EQ(b.RegistroD370Count, 1);
}

TEST(EFDBlocoD, PassengerAndCommunicationLines)
{
    TBlocoD b;
    b.ComDados();
    b.RegistroD350New();
    TRegistroD355& z = b.RegistroD355New();
    z.DT_DOC = EncodeDate(2023, 1, 2);
    z.CRO = 5;
    z.CRZ = 42;
    z.NUM_COO_FIN = 1234567;
    TRegistroD500& nota = b.RegistroD500New();
    nota.COD_SIT = TREVuCodSit::sdRegular;
    nota.TP_ASSINANTE = TREVuTpAssinante::assResidencial;
    TRegistroD500& negada = b.RegistroD500New();
    negada.COD_SIT = TREVuCodSit::sdDoctoDenegado;
    b.RegistroD530New().IND_SERV = TREVuServicoPrestado::spOutros;
    TRegistroD510& item = b.RegistroD510New();
    item.IND_REC = TREVuIndReceita::recTerceiroOutras;
    item.CFOP = "5307";
    item.CST_ICMS = "0";
    TRegistroD600& consolidado = b.RegistroD600New();
    consolidado.COD_MUN = "355030812";
    consolidado.SUB = 1;
    consolidado.COD_CONS = 3;
    b.RegistroD695New().NRO_ORD_INI = 1;
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(Do(linhas, "D355"), std::vector<std::string>{"|D355|02012023|005|000042|123456|0,00|0,00|"});
    EXPECT_EQ(Do(linhas, "D500"),
              (std::vector<std::string>{"|D500|0|0|||00||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||3|",
                                        "|D500|0|0|||04|||||||||||||||||||"}));
    EXPECT_EQ(Do(linhas, "D510"), std::vector<std::string>{"|D510||||0,00||0,00|0,00|000|5307|0,00|0,00|0,00|0,00|"
                                                           "0,00|9||0,00|0,00||"});
    EXPECT_EQ(Do(linhas, "D530"), std::vector<std::string>{"|D530|9||||||"});
    EXPECT_EQ(Do(linhas, "D600"), std::vector<std::string>{"|D600||3550308|0000|001|03|0||0,00|0,00|0,00|0,00|0,00|"
                                                           "0,00|0,00|0,00|0,00|0,00|"});
    EXPECT_EQ(Do(linhas, "D695"), std::vector<std::string>{"|D695|||000000001|000000000|||||"});
    EXPECT_EQ(b.RegistroD500Count, 2);
    EXPECT_EQ(b.RegistroD510Count, 1);
}

TEST(EFDBlocoD, D600IsRefusedUnderProfileA)
{
    const std::string mensagem = "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA";
    {
        TBlocoD b(EncodeDate(2023, 1, 1), V::vlVersao117, TREVuIndPerfil::pfPerfilA);
        b.ComDados();
        b.RegistroD500New();
        b.RegistroD600New();
        b.RegistroD610New();
        b.RegistroD695New();
        try {
            b.WriteRegistroD001();
            ADD_FAILURE() << "D600 written under profile A";
        } catch (const EREVuSPEDFiscalException& e) {
            EXPECT_EQ(e.Message(), mensagem);
        }
        // What came before stays; nothing from D600 on is written.
        EXPECT_EQ(b.Linhas(), (std::vector<std::string>{"|D001|0|", "|D500|0|0|||00||||||0,00|0,00|0,00|0,00|0,00|"
                                                                    "0,00|0,00|0,00||||||"}));
        EXPECT_EQ(b.RegistroD500Count, 1);
        EXPECT_EQ(b.RegistroD600Count + b.RegistroD610Count + b.RegistroD695Count, 0);
    }
    {
        // Without D600 records profile A writes the groups after it.
        TBlocoD b(EncodeDate(2023, 1, 1), V::vlVersao117, TREVuIndPerfil::pfPerfilA);
        b.ComDados();
        b.RegistroD695New();
        EXPECT_EQ(Do(b.Escreve(), "D695").size(), 1u);
    }
    {
        TBlocoD b(EncodeDate(2023, 1, 1), V::vlVersao117, TREVuIndPerfil::pfPerfilB);
        b.ComDados();
        b.RegistroD600New();
        b.RegistroD610New();
        b.RegistroD690New();
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(Do(linhas, "D600").size() + Do(linhas, "D610").size() + Do(linhas, "D690").size(), 3u);
    }
}

TEST(EFDBlocoD, D700ByLayoutVersionAndEmptiedOnceWritten)
{
    const struct {
        V Versao;
        int Linhas;
        int Restam;
    } cases[] = {{V::vlVersao115, 0, 3}, {V::vlVersao116, 3, 0}};
    for (const auto& c : cases) {
        TBlocoD b(EncodeDate(2023, 1, 1), c.Versao);
        b.ComDados();
        for (int i = 0; i < 3; ++i) {
            TRegistroD700& r = b.RegistroD700New();
            r.COD_MOD = "62";
            b.RegistroD730New();
            b.RegistroD731New();
        }
        TRegistroD750& consolidado = b.RegistroD750New();
        consolidado.COD_MOD = "62";
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(static_cast<int>(Do(linhas, "D700").size()), c.Linhas) << Ord(c.Versao);
        EXPECT_EQ(static_cast<int>(Do(linhas, "D731").size()), c.Linhas) << Ord(c.Versao);
        EXPECT_EQ(b.RegistroD700Count, c.Linhas) << Ord(c.Versao);
        EXPECT_EQ(b.RegistroD731Count, c.Linhas) << Ord(c.Versao);
        EXPECT_EQ(b.RegistroD001().RegistroD700.Count(), c.Restam) << Ord(c.Versao);
        EXPECT_EQ(b.RegistroD001().RegistroD750.Count(), c.Restam / 3) << Ord(c.Versao);
        EXPECT_EQ(b.RegistroD990().QTD_LIN_D, 2 + 3 * c.Linhas + c.Linhas / 3) << Ord(c.Versao);
        // Written once: a second pass finds nothing left to write.
        if (c.Restam == 0) {
            b.WriteRegistroD001();
            EXPECT_EQ(b.RegistroD700Count, 3);
        }
    }
}

TEST(EFDBlocoD, TheLayoutsOfD700AndD750AcrossVersion118)
{
    const struct {
        V Versao;
        const char* D700;
        const char* D750;
    } cases[] = {
        {V::vlVersao117,
         "|D700|1|0|P1|62|00|1|000000042|10012023||100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||CHAVE||0||||||||",
         "|D750|62|1|10012023|5,00|1|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        {V::vlVersao118,
         "|D700|1|0|P1|62|00|1|000000042|10012023||100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||CHAVE|0|0|||||||||",
         "|D750|62|1|10012023|5,00|1|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
    };
    for (const auto& c : cases) {
        TBlocoD b(EncodeDate(2023, 1, 1), c.Versao);
        b.ComDados();
        TRegistroD700& n = b.RegistroD700New();
        n.IND_OPER = TREVuIndOper::tpSaidaPrestacao;
        n.COD_PART = "P1";
        n.COD_MOD = "62";
        n.SER = "1";
        n.NUM_DOC = "42";
        n.DT_DOC = EncodeDate(2023, 1, 10);
        n.VL_DOC = Currency(100);
        n.CHV_DOCe = "CHAVE";
        TRegistroD750& r = b.RegistroD750New();
        r.COD_MOD = "62";
        r.SER = "1";
        r.DT_DOC = EncodeDate(2023, 1, 10);
        r.QTD_CONS = Currency(5);
        r.IND_PREPAGO = TREVuIndicadorFormaPagto::fpgPosPago;
        r.VL_DOC = Currency(100);
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(Do(linhas, "D700"), std::vector<std::string>{c.D700}) << Ord(c.Versao);
        EXPECT_EQ(Do(linhas, "D750"), std::vector<std::string>{c.D750}) << Ord(c.Versao);
        EXPECT_EQ(b.Erros, std::vector<std::string>{}) << Ord(c.Versao);
    }
    EXPECT_EQ(Campos(cases[0].D700), 30);
    EXPECT_EQ(Campos(cases[1].D700), 31);
    EXPECT_EQ(Campos(cases[0].D750), 15);
    EXPECT_EQ(Campos(cases[1].D750), 16);
}

TEST(EFDBlocoD, TheCodeChecksOfD700ReportAndTheLineIsWritten)
{
    const struct {
        const char* Modelo;
        TREVuCodSit Situacao;
        std::vector<std::string> Erros;
    } cases[] = {
        {"62", TREVuCodSit::sdRegular, {}},
        {"62", TREVuCodSit::sdRegimeEspecNEsp, {}},
        {"55", TREVuCodSit::sdRegular,
         {"Registro D700: O código do modelo \"55\" não está na lista de valores válidos \"[62]\"!"}},
        {"62", TREVuCodSit::sdCancelado,
         {"Registro D700: O código da situação do documento fiscal \"02\" não está na lista de valores válidos "
          "\"[00, 08]\"!"}},
    };
    for (const auto& c : cases) {
        TBlocoD b(EncodeDate(2023, 1, 1), V::vlVersao116);
        b.ComDados();
        TRegistroD700& r = b.RegistroD700New();
        r.COD_MOD = c.Modelo;
        r.COD_SIT = c.Situacao;
        const std::vector<std::string> d700 = Do(b.Escreve(), "D700");
        EXPECT_EQ(b.Erros, c.Erros) << c.Modelo << " " << Ord(c.Situacao);
        ASSERT_EQ(d700.size(), 1u);
        EXPECT_TRUE(d700[0].starts_with(std::string("|D700|0|0||") + c.Modelo + "|")) << d700[0];
    }
}

TEST(EFDBlocoD, AChildWithoutItsParentIsRefusedAndNothingIsAttached)
{
    const struct {
        const char* Caso;
        void (*Prepara)(TBloco_D&);
        void (*Adiciona)(TBloco_D&);
        const char* Mensagem;
    } cases[] = {
        {"D110 without D100", [](TBloco_D&) {}, [](TBloco_D& b) { b.RegistroD110New(); },
         "O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!"},
        {"D190 without D100", [](TBloco_D&) {}, [](TBloco_D& b) { b.RegistroD190New(); },
         "O registro D190 deve ser filho do registro D100, e não existe nenhum D100 pai!"},
        {"D120 without D110", [](TBloco_D& b) { b.RegistroD100New(); }, [](TBloco_D& b) { b.RegistroD120New(); },
         "O registro D120 deve ser filho do registro D110, e não existe nenhum D110 pai!"},
        {"D120 without D100", [](TBloco_D&) {}, [](TBloco_D& b) { b.RegistroD120New(); },
         "O registro D120 deve ser filho do registro D110, e não existe nenhum D110 pai!"},
        {"D370 without D365", [](TBloco_D& b) {
             b.RegistroD350New();
             b.RegistroD355New();
         },
         [](TBloco_D& b) { b.RegistroD370New(); },
         "O registro D370 deve ser filho do registro D365, e não existe nenhum D365 pai!"},
        {"D510 without D500", [](TBloco_D&) {}, [](TBloco_D& b) { b.RegistroD510New(); },
         "O registro D510 deve ser filho do registro D500, e não existe nenhum D500 pai!"},
        {"D737 without D735", [](TBloco_D& b) {
             b.RegistroD700New();
             b.RegistroD730New();
         },
         [](TBloco_D& b) { b.RegistroD737New(); },
         "O registro D737 deve ser filho do registro D735, e não existe nenhum D735 pai!"},
        {"D761 without D750", [](TBloco_D&) {}, [](TBloco_D& b) { b.RegistroD761New(); },
         "O registro D761 deve ser filho do registro D760, e não existe nenhum D760 pai!"},
    };
    for (const auto& c : cases) {
        TBlocoD b;
        b.ComDados();
        c.Prepara(b);
        try {
            c.Adiciona(b);
            ADD_FAILURE() << c.Caso << ": attached without a parent";
        } catch (const EREVuSPEDFiscalException& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
        // Nothing was attached anywhere: the block writes what the preparation added and no more.
        TBlocoD igual;
        igual.ComDados();
        c.Prepara(igual);
        EXPECT_EQ(b.Escreve(), igual.Escreve()) << c.Caso;
    }
}

TEST(EFDBlocoD, WithoutBlock0TheGroupsThatReadItRefuseToWrite)
{
    TBlocoD b;
    b.Bloco_0 = nullptr;
    b.ComDados();
    CTe(b);
    EXPECT_NO_THROW(b.Escreve()) << "D100 reads nothing of block 0";
    b.RegistroD700New();
    EXPECT_THROW(b.WriteRegistroD001(), EREVuSPEDFiscalException);
}

TEST(EFDBlocoD, LimpaRegistrosStartsTheBlockAfreshAndKeepsItsEvents)
{
    TBlocoD b;
    b.ComDados();
    CTe(b);
    b.RegistroD190New();
    int chamadas = 0;
    b.OnWriteRegistroD100 = [&](std::string&) { ++chamadas; };
    b.Escreve();
    b.LimpaRegistros();
    EXPECT_EQ(b.Conteudo.Count(), 0);
    EXPECT_EQ(b.RegistroD100Count + b.RegistroD190Count + b.RegistroD990().QTD_LIN_D, 0);
    EXPECT_EQ(b.RegistroD001().IND_MOV, TREVuIndMov::imSemDados);
    EXPECT_EQ(b.RegistroD001().RegistroD100.Count(), 0);
    b.ComDados();
    b.RegistroD100New();
    b.Escreve();
    EXPECT_EQ(chamadas, 2);
}

} // namespace
