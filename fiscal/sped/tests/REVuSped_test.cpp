#include "fiscal/sped/REVuSped.h"

#include "fiscal/sped/efd/REVuEFDBlocos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A block as the EFD component sets every block: "|", the mask "#0.00", trimmed texts.
struct TBlocoCampos : TREVuSPED {
    TBlocoCampos()
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
    }
};

TEST(SpedFieldForms, EachFormWritesItsText)
{
    TBlocoCampos b;
    TBlocoCampos semMascara;
    semMascara.CurMascara = "#";
    TBlocoCampos semTrim;
    semTrim.TrimString = false;
    TBlocoCampos semDelimitador;
    semDelimitador.ReplaceDelimitador = true;
    const Currency milEcinco = Currency::FromRaw(10050);             // 1,005
    const Currency grande = Currency::FromRaw(123456789012345650);   // 12345678901234,565
    const struct {
        const char* Form;
        std::string Got;
        const char* Expected;
    } cases[] = {
        {"T8 empty", b.LFill("", 8), "|00000000"},
        {"T8 longer", b.LFill("123456789", 8), "|12345678"},
        {"T2 shorter", b.LFill("7", 2), "|07"},
        {"T? empty", b.LFill("", 0, true), "|"},
        {"T trimmed", b.LFill(" ABC "), "|ABC"},
        {"T untrimmed", semTrim.LFill(" ABC "), "| ABC "},
        {"T keeps |", b.LFill("A|B"), "|A|B"},
        {"T drops |", semDelimitador.LFill("A|B"), "|AB"},
        {"N", b.LFill(0, 0), "|0"},
        {"N negative", b.LFill(-12, 0), "|-12"},
        {"N7", b.LFill(355030, 7), "|0355030"},
        {"N? zero", b.LFill(0, 0, true), "|"},
        {"V2 by the mask", b.LFill(1234.567, 0, 2), "|1234,57"},
        {"V2 mask, no width", b.LFill(1234.567, 9, 3), "|1234,57"},
        {"V2 by \"#\"", semMascara.LFill(1234.567, 0, 2), "|123457"},
        {"V2 by \"#\", width", semMascara.LFill(1234.567, 8, 2), "|00123457"},
        {"V2 zero", b.LFill(0.0, 0, 2), "|0,00"},
        {"V2? zero", b.LFill(0.0, 0, 2, true), "|"},
        {"V2? negative", b.LFill(-1.0, 0, 2, true), "|-1,00"},
        {"F3", b.DFill(1234.5, 3), "|1234,500"},
        {"F3 zero", b.DFill(0.0, 3), "|0,000"},
        {"F3? zero", b.DFill(0.0, 3, true), "|"},
        {"F3 whatever the mask", semMascara.DFill(2.5, 3), "|2,500"},
        {"F0", b.DFill(36.0, 0), "|36"},
        {"Dt", b.LFill(EncodeDate(2023, 1, 31), "ddmmyyyy", true), "|31012023"},
        {"Dt zero", b.LFill(TDateTime(), "ddmmyyyy", true), "|"},
        {"money by the mask", b.LFill(milEcinco, 0, 2), "|1,01"},
        {"money, beyond a double's digits", b.LFill(grande, 0, 2), "|12345678901234,57"},
        {"money by \"#\"", semMascara.LFill(milEcinco, 6, 2), "|000101"},
        {"money negative", b.LFill(-milEcinco, 0, 2), "|-1,01"},
        {"money? zero", b.LFill(Currency(), 0, 2, true), "|"},
        {"money F2", b.DFill(milEcinco, 2), "|1,01"},
        {"money F2, beyond a double's digits", b.DFill(grande, 2), "|12345678901234,57"},
        {"V2* unset", b.VLFill(Variant(), 0, 2), "|"},
        {"V2* zero", b.VLFill(Variant(0), 0, 2), "|0,00"},
        {"V2* money", b.VLFill(Variant(grande), 0, 2), "|12345678901234,57"},
        {"F2* unset", b.VDFill(Variant(), 2), "|"},
        {"F2* money", b.VDFill(Variant(milEcinco), 2), "|1,01"},
    };
    // The test runs under the C locale, whose decimal point is ".": the comma comes from the writer.
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Form;
}

TEST(SpedFieldForms, AVariantWithoutANumberStopsTheLine)
{
    TBlocoCampos b;
    try {
        b.VLFill(Variant("abc"), 0, 2);
        FAIL() << "a text went into a number field";
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "Parâmetro \"Value\" não possui um valor numérico.");
    }
}

// --- A small block on the common design: X001 with a list X100, each X100 with a list X110, each
// X110 with a list X111; events on X100; written in one pass or in passes. ---------------------------

struct TRegistroX111 {
    std::string TXT;
};
struct TRegistroX110 {
    std::string TXT;
    TRegistroList<TRegistroX111> RegistroX111;
};
struct TRegistroX100 {
    std::string COD;
    Currency VL;
    TRegistroList<TRegistroX110> RegistroX110;
};
struct TRegistroX001 : TOpenBlocos {
    TRegistroX001() : TOpenBlocos(TREVuIndMov::imSemDados) {}
    TRegistroList<TRegistroX100> RegistroX100;
};
struct TRegistroX990 {
    int QTD_LIN_X = 0;
};

class TBloco_X : public TBlocoCampos {
public:
    explicit TBloco_X(TEscritaBloco modo = TEscritaBloco::UmaPassagem) : m_modo(modo) { TBloco_X::CriaRegistros(); }

    TRegistroX001& RegistroX001New() { return *m_x001; }
    TRegistroX990& RegistroX990() { return *m_x990; }
    TRegistroX100& RegistroX100New() { return m_x001->RegistroX100.New(); }
    TRegistroX110& RegistroX110New()
    {
        return TPaiRegistro<EREVuSPEDFiscalException>("X110", "X100").Ultimo(m_x001->RegistroX100).RegistroX110.New();
    }
    TRegistroX111& RegistroX111New()
    {
        const TPaiRegistro<EREVuSPEDFiscalException> pai("X111", "X110");
        return pai.Ultimo(pai.Ultimo(m_x001->RegistroX100).RegistroX110).RegistroX111.New();
    }

    void WriteRegistroX001()
    {
        if (!WriteAbertura("X001", m_x001->IND_MOV, m_x990->QTD_LIN_X, m_modo)) return;
        WriteLista(
            m_x001->RegistroX100, m_x990->QTD_LIN_X, &RegistroX100Count,
            [this](const TRegistroX100& r) { return LFill("X100") + LFill(r.COD) + LFill(r.VL, 0, 2); },
            [this](TRegistroX100& r) {
                WriteLista(
                    r.RegistroX110, m_x990->QTD_LIN_X, &RegistroX110Count,
                    [this](const TRegistroX110& f) { return LFill("X110") + LFill(f.TXT); },
                    [this](TRegistroX110& f) {
                        WriteLista(f.RegistroX111, m_x990->QTD_LIN_X, &RegistroX111Count,
                                   [this](const TRegistroX111& n) { return LFill("X111") + LFill(n.TXT); });
                    });
            },
            {&OnBeforeWriteRegistroX100, &OnWriteRegistroX100, &OnAfterWriteRegistroX100});
        // Written in passes, the documents go as soon as they are in the file.
        if (m_modo == TEscritaBloco::EmPassagens) m_x001->RegistroX100.Clear();
    }
    void WriteRegistroX990() { WriteFechamento("X990", m_x990->QTD_LIN_X); }

    int RegistroX100Count = 0;
    int RegistroX110Count = 0;
    int RegistroX111Count = 0;
    TWriteRegistroEvent OnBeforeWriteRegistroX100, OnWriteRegistroX100, OnAfterWriteRegistroX100;

protected:
    void CriaRegistros() override
    {
        m_x001 = std::make_unique<TRegistroX001>();
        m_x990 = std::make_unique<TRegistroX990>();
        RegistroX100Count = RegistroX110Count = RegistroX111Count = 0;
    }
    void LiberaRegistros() override
    {
        m_x001.reset();
        m_x990.reset();
    }

private:
    TEscritaBloco m_modo;
    std::unique_ptr<TRegistroX001> m_x001;
    std::unique_ptr<TRegistroX990> m_x990;
};

std::vector<std::string> Linhas(const TREVuSPED& b)
{
    std::vector<std::string> linhas;
    for (const std::string& l : b.Conteudo) linhas.push_back(l);
    return linhas;
}

// Two X100, the second with an X110 that has an X111.
void Preenche(TBloco_X& b)
{
    b.RegistroX100New().COD = "A";
    TRegistroX100& segundo = b.RegistroX100New();
    segundo.COD = "B";
    segundo.VL = Currency::FromRaw(10050);
    b.RegistroX110New().TXT = "filho";
    b.RegistroX111New().TXT = "neto";
}

void Escreve(TBloco_X& b)
{
    b.WriteRegistroX001();
    b.WriteRegistroX990();
}

TEST(SpedBlockDesign, ABlockWithoutDataWritesItsTwoLinesWhateverItsListsHold)
{
    for (const bool comRegistros : {false, true}) {
        TBloco_X b;
        if (comRegistros) Preenche(b);
        Escreve(b);
        EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|X001|1|", "|X990|2|"})) << comRegistros;
        EXPECT_EQ(b.RegistroX100Count + b.RegistroX110Count + b.RegistroX111Count, 0);
    }
}

TEST(SpedBlockDesign, ABlockWithDataAndNoRecordsWritesItsTwoLines)
{
    TBloco_X b;
    b.RegistroX001New().IND_MOV = TREVuIndMov::imComDados;
    Escreve(b);
    EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|X001|0|", "|X990|2|"}));
}

TEST(SpedBlockDesign, TheTreeComesOutDepthFirstAndIsCounted)
{
    TBloco_X b;
    b.RegistroX001New().IND_MOV = TREVuIndMov::imComDados;
    Preenche(b);
    b.RegistroX110New().TXT = "segundo filho";
    Escreve(b);
    EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|X001|0|", "|X100|A|0,00|", "|X100|B|1,01|", "|X110|filho|",
                                                   "|X111|neto|", "|X110|segundo filho|", "|X990|7|"}));
    EXPECT_EQ(b.RegistroX100Count, 2);
    EXPECT_EQ(b.RegistroX110Count, 2);
    EXPECT_EQ(b.RegistroX111Count, 1);
}

TEST(SpedBlockDesign, ChildrenGoUnderTheLastParent)
{
    TBloco_X b;
    TRegistroX100& primeiro = b.RegistroX100New();
    b.RegistroX110New().TXT = "do primeiro";
    TRegistroX100& segundo = b.RegistroX100New();
    b.RegistroX110New().TXT = "do segundo 1";
    b.RegistroX110New().TXT = "do segundo 2";
    ASSERT_EQ(primeiro.RegistroX110.Count(), 1);
    EXPECT_EQ(primeiro.RegistroX110.Items(0).TXT, "do primeiro");
    ASSERT_EQ(segundo.RegistroX110.Count(), 2);
    EXPECT_EQ(segundo.RegistroX110.Items(1).TXT, "do segundo 2");
}

TEST(SpedBlockDesign, AChildWithoutItsParentIsRefusedAndNothingIsAttached)
{
    const struct {
        const char* Caso;
        bool ComX100;
        bool PedeNeto;
        const char* Mensagem;
    } cases[] = {
        {"X110 without X100", false, false, "O registro X110 deve ser filho do registro X100, e não existe nenhum X100 pai!"},
        {"X111 without X110", true, true, "O registro X111 deve ser filho do registro X110, e não existe nenhum X110 pai!"},
        // Without the grandparent the message still names the register and its parent.
        {"X111 without X100", false, true, "O registro X111 deve ser filho do registro X110, e não existe nenhum X110 pai!"},
    };
    for (const auto& c : cases) {
        TBloco_X b;
        if (c.ComX100) b.RegistroX100New();
        try {
            if (c.PedeNeto)
                b.RegistroX111New();
            else
                b.RegistroX110New();
            ADD_FAILURE() << c.Caso << ": attached without a parent";
        } catch (const EREVuSPEDFiscalException& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
        const auto& x100 = b.RegistroX001New().RegistroX100;
        EXPECT_EQ(x100.Count(), c.ComX100 ? 1 : 0) << c.Caso;
        if (c.ComX100) {
            EXPECT_EQ(x100.Items(0).RegistroX110.Count(), 0) << c.Caso;
        }
    }
}

TEST(SpedBlockDesign, WriteEvents)
{
    TBloco_X b;
    b.RegistroX001New().IND_MOV = TREVuIndMov::imComDados;
    Preenche(b);
    std::vector<std::string> vistas;
    b.OnBeforeWriteRegistroX100 = [](std::string& linha) {
        EXPECT_EQ(linha, "");
        linha = "|ANTES";
    };
    b.OnWriteRegistroX100 = [&](std::string& linha) {
        vistas.push_back(linha);
        if (linha == "|X100|A|0,00") linha.clear();  // dropped from the file, still counted
        else linha += "|extra";
    };
    b.OnAfterWriteRegistroX100 = [](std::string& linha) { linha = "   "; };  // blank: nothing added
    Escreve(b);
    EXPECT_EQ(vistas, (std::vector<std::string>{"|X100|A|0,00", "|X100|B|1,01"})) << "On sees the line as built";
    EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|X001|0|", "|ANTES|", "|X100|B|1,01|extra|", "|X110|filho|",
                                                   "|X111|neto|", "|X990|6|"}))
        << "the Before line is not counted, the emptied X100 is";
    EXPECT_EQ(b.RegistroX100Count, 2);
}

TEST(SpedBlockDesign, InPassesTheOpeningLineIsWrittenOnceAndEachPassWritesWhatWasAdded)
{
    TBloco_X b(TEscritaBloco::EmPassagens);
    b.RegistroX001New().IND_MOV = TREVuIndMov::imComDados;
    b.RegistroX100New().COD = "1";
    b.WriteRegistroX001();
    EXPECT_EQ(b.RegistroX001New().RegistroX100.Count(), 0) << "the written documents are freed";
    b.RegistroX100New().COD = "2";
    b.RegistroX110New().TXT = "do 2";
    b.WriteRegistroX001();
    b.WriteRegistroX990();
    EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|X001|0|", "|X100|1|0,00|", "|X100|2|0,00|", "|X110|do 2|",
                                                   "|X990|5|"}));
    EXPECT_EQ(b.RegistroX100Count, 2);
    EXPECT_EQ(b.RegistroX110Count, 1);
}

TEST(SpedBlockDesign, LimpaRegistrosLeavesTheBlockAsCreatedAndKeepsItsSettings)
{
    TBloco_X novo;
    novo.RegistroX001New().IND_MOV = TREVuIndMov::imComDados;
    Preenche(novo);
    Escreve(novo);
    const std::vector<std::string> esperadas = Linhas(novo);

    TBloco_X b;
    b.DT_INI = EncodeDate(2024, 1, 1);
    int antes = 0;
    b.OnBeforeWriteRegistroX100 = [&](std::string&) { ++antes; };
    b.RegistroX001New().IND_MOV = TREVuIndMov::imComDados;
    Preenche(b);
    b.RegistroX100New();
    Escreve(b);
    for (int vez = 1; vez <= 2; ++vez) {
        b.LimpaRegistros();
        EXPECT_EQ(b.Conteudo.Count(), 0) << vez;
        EXPECT_EQ(b.RegistroX001New().IND_MOV, TREVuIndMov::imSemDados) << vez;
        EXPECT_EQ(b.RegistroX001New().RegistroX100.Count(), 0) << vez;
        EXPECT_EQ(b.RegistroX990().QTD_LIN_X, 0) << vez;
        EXPECT_EQ(b.RegistroX100Count + b.RegistroX110Count + b.RegistroX111Count, 0) << vez;
    }
    EXPECT_EQ(b.DT_INI, EncodeDate(2024, 1, 1));
    EXPECT_EQ(b.Delimitador, "|");

    b.RegistroX001New().IND_MOV = TREVuIndMov::imComDados;
    Preenche(b);
    Escreve(b);
    EXPECT_EQ(Linhas(b), esperadas) << "filled again, it writes what a new block writes";
    EXPECT_EQ(antes, 2) << "the handlers stay";
}

} // namespace
