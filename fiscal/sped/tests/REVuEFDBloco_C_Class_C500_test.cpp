#include "fiscal/sped/efd/REVuEFDBloco_C_Class.h"

#include "fiscal/sped/tests/REVuEFDBloco_C_TestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace blococ_teste;

namespace {

// --- C500 to C700 -----------------------------------------------------------------------------------

TRegistroC500& Conta(TBloco_C& b, const char* modelo)
{
    TRegistroC500& r = b.RegistroC500New();
    r.IND_OPER = TREVuIndOper::tpSaidaPrestacao;
    r.COD_PART = "C1";
    r.COD_MOD = modelo;
    r.COD_CONS = "01";
    r.NUM_DOC = "12345";
    r.DT_DOC = EncodeDate(2023, 1, 10);
    r.DT_E_S = EncodeDate(2023, 1, 10);
    r.VL_DOC = Currency::Parse("150");
    r.TP_LIGACAO = TREVuTpLigacao::tlTrifasico;
    r.COD_GRUPO_TENSAO = TREVuGrupoTensao::gtA3a;
    r.FIN_DOCe = TREVuFinalidadeEmissaoDocumentoEletronico::fedcSubstituicao;
    r.IND_DEST = TREVuIndicadorDestinatarioAcessante::iedaNaoContribuinte;
    r.OUTRAS_DED = Currency::Parse("12.5");
    return r;
}

TEST(EFDBlocoC, C500LinesByVersionModelAndDirection)
{
    const std::string z = "0,00";
    const std::vector<std::string> comuns{"C500", "1", "0", "C1", "06", "00", "", "", "01", "000012345", "10012023",
                                          "10012023", "150,00", z, z, z, z, z, z, z, z, z, "", "", "", "3", "04"};
    auto com = [&](std::vector<std::string> mais) {
        std::string s = "|";
        for (const std::string& c : comuns) s += c + "|";
        for (const std::string& c : mais) s += c + "|";
        return s;
    };
    const struct {
        const char* Caso;
        V Versao;
        const char* Modelo;
        TREVuIndOper Operacao;
        std::string Linha;
    } cases[] = {
        {"06 under 013: 26 fields", V::vlVersao112, "06", TREVuIndOper::tpSaidaPrestacao, com({})},
        {"06 under 014: 32 fields, FIN_DOCe empty", V::vlVersao113, "06", TREVuIndOper::tpSaidaPrestacao,
         com({"", "", "", "9", "", ""})},
        {"06 under 016: 39 fields, ENER_INJET empty before OUTRAS_DED", V::vlVersao115, "06",
         TREVuIndOper::tpSaidaPrestacao, com({"", "", "", "9", "", "", "", "", "", "", "", "", "12,50"})},
        {"06 entry: IND_DEST empty", V::vlVersao113, "06", TREVuIndOper::tpEntradaAquisicao,
         "|C500|0|" + com({"", "", "", "", "", ""}).substr(8)},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, EncodeDate(2023, 1, 1), c.Versao);
        Conta(b, c.Modelo).IND_OPER = c.Operacao;
        EXPECT_EQ(Do(b.Escreve(), "C500"), std::vector<std::string>{c.Linha}) << c.Caso;
        EXPECT_EQ(b.Erros, std::vector<std::string>{}) << c.Caso;
    }

    TBlocoC b66(nullptr, EncodeDate(2023, 1, 1), V::vlVersao113);
    Conta(b66, "66");
    EXPECT_EQ(Campos(Do(b66.Escreve(), "C500").at(0)).at(27), "2") << "FIN_DOCe of a model 66 bill";
}

TEST(EFDBlocoC, C500ModelAndConsumptionChecks)
{
    const std::string modelo = "Registro C500 : O código do modelo \"55\" não está na lista de valores válidos \"[06, "
                               "28, 29, 66]\" !";
    const std::string consumo =
        "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores válidos são \"[01, "
        "02, 03, 04, 05, 06, 07, 08]\". Se o modelo for 29 (água canalizada), o valor deve constar da Tabela 4.4.2 do "
        "Ato COTEPE/ICMS nº 09, de 18 de abril de 2008. !";
    const struct {
        const char* Modelo;
        const char* Consumo;
        std::vector<std::string> Erros;
    } cases[] = {
        {"06", "01", {}},
        {"28", "08", {}},
        {"55", "01", {modelo}},
        {"06", "09", {consumo}},
    };
    for (const auto& c : cases) {
        TBlocoC b;
        Conta(b, c.Modelo).COD_CONS = c.Consumo;
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(b.Erros, c.Erros) << c.Modelo << " " << c.Consumo;
        EXPECT_EQ(Do(linhas, "C500").size(), 1u);
    }
}

TEST(EFDBlocoC, C500ValuesOutsideTheirTypesStopTheWriting)
{
    const struct {
        const char* Caso;
        void (*Muda)(TRegistroC500&);
        const char* Mensagem;
    } cases[] = {
        {"FIN_DOCe of a model 66",
         [](TRegistroC500& r) {
             r.COD_MOD = "66";
             r.FIN_DOCe = static_cast<TREVuFinalidadeEmissaoDocumentoEletronico>(7);
         },
         "TREVuFinalidadeEmissaoDocumentoEletronico com valor inválido."},
        {"IND_DEST of an exit",
         [](TRegistroC500& r) { r.IND_DEST = static_cast<TREVuIndicadorDestinatarioAcessante>(5); },
         "TREVuIndicadorDestinatarioAcessante com valor inválido."},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao112);  // raised even where the field is not written
        c.Muda(Conta(b, "06"));
        try {
            b.WriteRegistroC001();
            ADD_FAILURE() << c.Caso << ": nothing raised";
        } catch (const EREVuSPEDFiscalException& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
        EXPECT_EQ(Do(b.Linhas(), "C500"), std::vector<std::string>{}) << c.Caso;
    }

    TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao115);
    Conta(b, "06").ENER_INJET = "muito";
    try {
        b.WriteRegistroC001();
        ADD_FAILURE() << "a text ENER_INJET raised nothing";
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "Parâmetro \"Value\" não possui um valor numérico.");
    }
}

TEST(EFDBlocoC, BillGroupsInTheirOrderWithTheProfileChecks)
{
    auto msg = [](const char* codigo, const char* perfil) {
        return std::string("O Registro") + codigo + ", não deve ser gerado em movimentações de entrada nem saída, no " +
               perfil + " , conforme ATO COTEPE 09/08";
    };
    const struct {
        TREVuIndPerfil Perfil;
        std::vector<std::string> Erros;
    } cases[] = {
        {TREVuIndPerfil::pfPerfilA, {msg("C600", "PerfilA"), msg("C601", "PerfilA"), msg("C610", "PerfilA"),
                                     msg("C690", "PerfilA")}},
        {TREVuIndPerfil::pfPerfilB, {msg("C510", "PerfilB")}},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao116, c.Perfil);
        Conta(b, "06");
        b.RegistroC510New();
        b.RegistroC590New();
        b.RegistroC591New();
        b.RegistroC595New();
        b.RegistroC597New();
        b.RegistroC600New();
        b.RegistroC601New();
        b.RegistroC610New();
        b.RegistroC690New();
        b.RegistroC600New();
        b.RegistroC700New().NRO_ORD_INI = 7;
        b.RegistroC790New();
        b.registroC791New().UF = "SP";
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(Codigos(linhas),
                  (std::vector<std::string>{"C001", "C500", "C510", "C590", "C591", "C595", "C597", "C600", "C601",
                                            "C610", "C690", "C600", "C700", "C790", "C791", "C990"}));
        EXPECT_EQ(b.Erros, c.Erros);
        EXPECT_EQ(Campos(Do(linhas, "C700").at(0)).at(2), "000000007");
    }
}

// --- C800 and C860 ----------------------------------------------------------------------------------

TEST(EFDBlocoC, C800LinesBySituation)
{
    const struct {
        const char* Caso;
        TREVuCodSit Situacao;
        TDateTime Data;
        std::string Linha;
        bool Erro;
    } cases[] = {
        {"cancelled: the variants and the amounts empty", TREVuCodSit::sdCancelado, TDateTime(),
         L({"C800", "59", "02", "000123", "", "", "", "", "", "000000042", "", "", "", "", "", "", ""}), false},
        {"regular: amounts as zero, VL_PIS as held", TREVuCodSit::sdRegular, EncodeDate(2023, 1, 5),
         L({"C800", "59", "00", "000123", "05012023", "0,00", "1,50", "", "", "000000042", "", "0,00", "0,00", "0,00",
            "0,00", "", ""}),
         false},
        {"07 follows the regular rule", TREVuCodSit::sdExtempCompl, EncodeDate(2023, 1, 5),
         L({"C800", "59", "07", "000123", "05012023", "0,00", "1,50", "", "", "000000042", "", "0,00", "0,00", "0,00",
            "0,00", "", ""}),
         false},
        {"regular without a date: empty, reported", TREVuCodSit::sdRegular, TDateTime(),
         L({"C800", "59", "00", "000123", "", "0,00", "1,50", "", "", "000000042", "", "0,00", "0,00", "0,00", "0,00",
            "", ""}),
         true},
    };
    for (const auto& c : cases) {
        TBlocoC b;
        TRegistroC800& r = b.RegistroC800New();
        r.COD_MOD = "599";
        r.COD_SIT = c.Situacao;
        r.NUM_CFE = "123";
        r.DT_DOC = c.Data;
        r.VL_PIS = Currency::Parse("1.5");
        r.NR_SAT = "42";
        EXPECT_EQ(Do(b.Escreve(), "C800"), std::vector<std::string>{c.Linha}) << c.Caso;
        EXPECT_EQ(b.Erros,
                  c.Erro ? std::vector<std::string>{"(C-C800) CF-e 123 do SAT 42: a data de emissão não foi informada!"}
                         : std::vector<std::string>{})
            << c.Caso;
    }
}

TEST(EFDBlocoC, SATGroupsWriteOneConversionPerItemAndObservationsFrom017)
{
    const struct {
        V Versao;
        int Observacoes;  // C855 and C895 lines written
    } cases[] = {{V::vlVersao115, 0}, {V::vlVersao116, 2}};
    for (const auto& c : cases) {
        TBlocoC b(nullptr, EncodeDate(2023, 1, 1), c.Versao);
        b.RegistroC800New().DT_DOC = EncodeDate(2023, 1, 5);
        b.RegistroC810New().QTD = 1;
        b.RegistroC810New();
        b.RegistroC850New();
        b.RegistroC855New();
        b.RegistroC857New();
        b.RegistroC855New();
        b.RegistroC860New();
        b.RegistroC001().RegistroC860.Items(0).RegistroC870.New();
        b.RegistroC890New();
        b.RegistroC895New();
        b.RegistroC897New();
        const std::vector<std::string> linhas = b.Escreve();
        std::vector<std::string> esperados{"C001", "C800", "C810", "C815", "C810", "C815", "C850"};
        if (c.Observacoes) esperados.insert(esperados.end(), {"C855", "C857", "C855"});
        esperados.insert(esperados.end(), {"C860", "C870", "C880", "C890"});
        if (c.Observacoes) esperados.insert(esperados.end(), {"C895", "C897"});
        esperados.push_back("C990");
        EXPECT_EQ(Codigos(linhas), esperados) << Ord(c.Versao);
        EXPECT_EQ(Do(linhas, "C815").at(0), "|C815||0,00||0,00||||||||||") << "an untouched conversion";
        EXPECT_EQ(Do(linhas, "C810").at(0), "|C810|||1,00||0,00|||");
        EXPECT_EQ(b.RegistroC855Count, c.Observacoes);
        EXPECT_EQ(b.RegistroC810Count, 2);
        EXPECT_EQ(b.RegistroC870Count, 1);
        EXPECT_EQ(linhas.back(), "|C990|" + std::to_string(esperados.size()) + "|");
        EXPECT_EQ(b.RegistroC001().RegistroC800.Count(), 0);
        EXPECT_EQ(b.RegistroC001().RegistroC860.Count(), 0);
        b.WriteRegistroC001();
        EXPECT_EQ(b.RegistroC800Count, 1) << "a second walk writes no C800 again";
    }
}

TEST(EFDBlocoC, AVariantAmountThatHoldsNoNumberStopsTheWriting)
{
    TBlocoC b;
    TRegistroC800& r = b.RegistroC800New();
    r.DT_DOC = EncodeDate(2023, 1, 5);
    r.VL_COFINS = "abc";
    try {
        b.WriteRegistroC001();
        ADD_FAILURE() << "nothing raised";
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "Parâmetro \"Value\" não possui um valor numérico.");
    }
    EXPECT_EQ(b.Linhas(), std::vector<std::string>{"|C001|0|"}) << "the lines before stay";
}

} // namespace
