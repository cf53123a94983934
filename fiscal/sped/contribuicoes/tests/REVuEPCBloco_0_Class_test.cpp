#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"

#include "fiscal/common/registers/REVuTXTClass.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace contribuicoes;
using V = TREVuVersaoLeiauteSPEDContribuicoes;
using Linhas = std::vector<std::string>;

// Block 0 as the file component sets it, for a period, with a taxpayer whose identification
// passes every check and the failed checks collected.
struct TBloco0 : TBloco_0 {
    Linhas Erros;

    explicit TBloco0(TDateTime ini = EncodeDate(2023, 1, 1), TDateTime fin = EncodeDate(2023, 1, 31))
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        OnError = [this](const std::string& m) { Erros.push_back(m); };
        DT_INI = ini;
        DT_FIN = fin;
        TRegistro0000& r = Registro0000New();
        r.DT_INI = ini;
        r.DT_FIN = fin;
        r.COD_VER = V::vlVersao320;
        r.IND_SIT_ESP = TREVuIndSitEsp::indNenhum;
        r.NOME = "EMPRESA MODELO LTDA";
        r.CNPJ = "11222333000181";
        r.UF = "SP";
        r.COD_MUN = 3550308;
        r.IND_ATIV = TREVuIndAtiv::indAtivComercio;
    }

    // An establishment, so that its registers have their parent.
    TRegistro0140& Estabelecimento()
    {
        TRegistro0140& r = Registro0140New();
        r.COD_EST = "1";
        r.NOME = "EMPRESA MODELO LTDA";
        r.CNPJ = "11222333000181";
        r.UF = "SP";
        r.IE = "110042490114";
        r.COD_MUN = 3550308;
        return r;
    }

    // The block's writers in the component's order.
    Linhas Escreve()
    {
        WriteRegistro0000();
        WriteRegistro0001();
        WriteRegistro0990();
        Linhas linhas;
        for (const std::string& l : Conteudo) linhas.push_back(l);
        return linhas;
    }
};

const std::string kLinha0000 =
    "|0000|006|0|||01012023|31012023|EMPRESA MODELO LTDA|11222333000181|SP|3550308||00|2|";

// The lines of `linhas` that begin with "|<codigo>|".
Linhas Do(const Linhas& linhas, const std::string& codigo)
{
    Linhas r;
    for (const std::string& l : linhas)
        if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
    return r;
}

TEST(EPCBloco0, WithoutDataOnlyTheHeaderOpeningAndClosing)
{
    TBloco0 b;
    b.Registro0001New().IND_MOV = TREVuIndMov::imSemDados;
    b.Registro0100New().NOME = "CONTADOR";
    b.Estabelecimento();
    b.Registro0150New().COD_PART = "C1";
    b.Registro0900New();
    EXPECT_EQ(b.Escreve(), (Linhas{kLinha0000, "|0001|1|", "|0990|3|"}));
    EXPECT_EQ(b.Registro0100Count + b.Registro0110Count + b.Registro0140Count + b.Registro0150Count +
                  b.Registro0900Count,
              0);
    EXPECT_EQ(b.Erros, Linhas{});
}

// Every register of the block, one establishment with its subtree, as a program fills them.
TEST(EPCBloco0, AFullBlockLineByLineWithItsClosingCount)
{
    TBloco0 b;
    TRegistro0035& r0035 = b.Registro0035New();
    r0035.COD_SCP = "123";
    r0035.DESC_SCP = "SCP UM";
    TRegistro0100& r0100 = b.Registro0100New();
    r0100.NOME = "JOAO CONTADOR";
    r0100.CPF = "11144477735";
    r0100.CRC = "SP123456";
    r0100.CEP = "1310100";
    r0100.ENDERECO = "AV PAULISTA";
    r0100.NUM = "1000";
    r0100.BAIRRO = "BELA VISTA";
    r0100.EMAIL = "joao@contador.com.br";
    r0100.COD_MUN = 3550308;
    TRegistro0110& r0110 = b.Registro0110New();
    r0110.COD_INC_TRIB = TREVuCodIncTrib::codEscrOpIncNaoCumulativo;
    r0110.IND_APRO_CRED = TREVuIndAproCred::indMetodoDeRateioProporcional;
    TRegistro0111& r0111 = b.Registro0111New();
    r0111.REC_BRU_NCUM_TRIB_MI = Currency(1000);
    r0111.REC_BRU_NCUM_EXP = Currency::FromDouble(250.5);
    r0111.REC_BRU_TOTAL = Currency::FromDouble(1250.5);
    TRegistro0120& r0120 = b.Registro0120New();
    r0120.MES_DISPENSA = "122022";
    r0120.INF_COMP = "SEM MOVIMENTO";
    b.Estabelecimento();
    TRegistro0145& r0145 = b.Registro0145New();
    r0145.COD_INC_TRIB = "1";
    r0145.VL_REC_TOT = Currency(5000);
    r0145.VL_REC_ATIV = Currency(3000);
    r0145.VL_REC_DEMAIS_ATIV = Currency(2000);
    TRegistro0150& r0150 = b.Registro0150New();
    r0150.COD_PART = "C1";
    r0150.NOME = "CLIENTE UM";
    r0150.COD_PAIS = "01058";
    r0150.CPF = "11144477735";
    r0150.COD_MUN = 3304557;
    r0150.ENDERECO = "RUA A";
    r0150.NUM = "10";
    r0150.BAIRRO = "CENTRO";
    TRegistro0190& r0190 = b.Registro0190New();
    r0190.UNID = "UN";
    r0190.DESCR = "UNIDADE";
    TRegistro0200& r0200 = b.Registro0200New();  // TIPO_ITEM left at its first value
    r0200.COD_ITEM = "P1";
    r0200.DESCR_ITEM = "PRODUTO UM";
    r0200.UNID_INV = "UN";
    r0200.COD_NCM = "22021000";
    r0200.COD_GEN = "22";
    r0200.ALIQ_ICMS = 18.0;
    TRegistro0205& r0205 = b.Registro0205New();
    r0205.DESCR_ANT_ITEM = "PRODUTO ANTIGO";
    r0205.DT_INI = EncodeDate(2022, 1, 1);
    r0205.DT_FIM = EncodeDate(2022, 12, 31);
    b.Registro0206New().COD_COMB = "820101001";
    TRegistro0208& r0208 = b.Registro0208New();
    r0208.COD_TAB = TREVuIndCodIncidencia::codIndTabI;
    r0208.COD_GRU = "01";
    r0208.MARCA_COM = "MARCA";
    TRegistro0400& r0400 = b.Registro0400New();
    r0400.COD_NAT = "5102";
    r0400.DESCR_NAT = "VENDA";
    TRegistro0450& r0450 = b.Registro0450New();
    r0450.COD_INF = "1";
    r0450.TXT = "TEXTO";
    TRegistro0500& r0500 = b.Registro0500New();
    r0500.DT_ALT = EncodeDate(2020, 1, 1);
    r0500.NIVEL = "1";
    r0500.COD_CTA = "1";
    r0500.NOME_CTA = "ATIVO";
    TRegistro0600& r0600 = b.Registro0600New();
    r0600.DT_ALT = EncodeDate(2020, 1, 1);
    r0600.COD_CCUS = "CC1";
    r0600.CCUS = "VENDAS";
    TRegistro0900& r0900 = b.Registro0900New();
    r0900.REC_TOTAL_BLOCO_C = 1500.5;
    r0900.REC_NRB_BLOCO_C = 0.0;
    r0900.REC_TOTAL_PERIODO = 1500.5;
    EXPECT_EQ(&b.Registro0900New(), &r0900);

    EXPECT_EQ(b.Escreve(),
              (Linhas{
                  kLinha0000,
                  "|0001|0|",
                  "|0035|00000000000123|SCP UM||",
                  "|0100|JOAO CONTADOR|11144477735|SP123456||01310100|AV PAULISTA|1000||BELA VISTA|0000000000||"
                  "joao@contador.com.br|3550308|",
                  "|0110|1|2|1||",
                  "|0111|1000,00|0,00|250,50|0,00|1250,50|",
                  "|0120|122022|SEM MOVIMENTO|",
                  "|0140|1|EMPRESA MODELO LTDA|11222333000181|SP|110042490114|3550308|||",
                  "|0145|1|5000,00|3000,00|2000,00||",
                  "|0150|C1|CLIENTE UM|01058||11144477735||3304557||RUA A|10||CENTRO|",
                  "|0190|UN|UNIDADE|",
                  "|0200|P1|PRODUTO UM|||UN|00|22021000||22||18,00|",
                  "|0205|PRODUTO ANTIGO|01012022|31122022||",
                  "|0206|820101001|",
                  "|0208|01|01|MARCA|",
                  "|0400|5102|VENDA|",
                  "|0450|1|TEXTO|",
                  "|0500|01012020|01|S|1|1|ATIVO|||",
                  "|0600|01012020|CC1|VENDAS|",
                  "|0900|0,00||1500,50|0,00|0,00||0,00||0,00||0,00||1500,50||",
                  "|0990|21|",
              }));
    EXPECT_EQ(b.Erros, Linhas{});
    const struct {
        const char* Registro;
        int Contador;
    } contadores[] = {
        {"0035", b.Registro0035Count}, {"0100", b.Registro0100Count}, {"0110", b.Registro0110Count},
        {"0111", b.Registro0111Count}, {"0120", b.Registro0120Count}, {"0140", b.Registro0140Count},
        {"0145", b.Registro0145Count}, {"0150", b.Registro0150Count}, {"0190", b.Registro0190Count},
        {"0200", b.Registro0200Count}, {"0205", b.Registro0205Count}, {"0206", b.Registro0206Count},
        {"0208", b.Registro0208Count}, {"0400", b.Registro0400Count}, {"0450", b.Registro0450Count},
        {"0500", b.Registro0500Count}, {"0600", b.Registro0600Count}, {"0900", b.Registro0900Count},
    };
    for (const auto& c : contadores) EXPECT_EQ(c.Contador, 1) << c.Registro;

    b.LimpaRegistros();
    EXPECT_EQ(b.Registro0900Count + b.Registro0145Count + b.Registro0150Count, 0);
    EXPECT_EQ(b.Registro0990().QTD_LIN_0, 0);
    EXPECT_EQ(b.Conteudo.Count(), 0);
    EXPECT_EQ(b.Registro0001().Registro0900, nullptr);
}

TEST(EPCBloco0, TheEarlierReceiptOnlyForARectifyingFiling)
{
    const struct {
        TREVuTipoEscrit Tipo;
        const char* Linha;
    } cases[] = {
        {TREVuTipoEscrit::tpEscrOriginal,
         "|0000|006|0|||01012023|31012023|EMPRESA MODELO LTDA|11222333000181|SP|3550308||00|2|"},
        {TREVuTipoEscrit::tpEscrRetificadora,
         "|0000|006|1||RECIBO123|01012023|31012023|EMPRESA MODELO LTDA|11222333000181|SP|3550308||00|2|"},
    };
    for (const auto& c : cases) {
        TBloco0 b;
        b.Registro0000().TIPO_ESCRIT = c.Tipo;
        b.Registro0000().NUM_REC_ANTERIOR = "RECIBO123";
        EXPECT_EQ(Do(b.Escreve(), "0000"), Linhas{c.Linha}) << Ord(c.Tipo);
    }
}

TEST(EPCBloco0, ThePeriodDecidesOn0035And0145)
{
    const struct {
        const char* Caso;
        TDateTime Inicio;
        const char* IncTrib0145;
        Linhas Linhas0035;
        Linhas Linhas0145;
    } cases[] = {
        {"February 2014", EncodeDate(2014, 2, 1), "1", {}, {"|0145|1|0,00|0,00|0,00||"}},
        {"March 2014", EncodeDate(2014, 3, 1), "1", {"|0035|0000000000SCP1|||"}, {"|0145|1|0,00|0,00|0,00||"}},
        {"December 2024", EncodeDate(2024, 12, 1), "2", {"|0035|0000000000SCP1|||"}, {"|0145|2|0,00|0,00|0,00||"}},
        {"January 2025", EncodeDate(2025, 1, 1), "1", {"|0035|0000000000SCP1|||"}, {}},
        {"empty COD_INC_TRIB", EncodeDate(2024, 12, 1), "", {"|0035|0000000000SCP1|||"}, {}},
    };
    for (const auto& c : cases) {
        TBloco0 b(c.Inicio, c.Inicio + 27);
        b.Registro0035New().COD_SCP = "SCP1";
        b.Estabelecimento();
        b.Registro0145New().COD_INC_TRIB = c.IncTrib0145;
        const Linhas linhas = b.Escreve();
        EXPECT_EQ(Do(linhas, "0035"), c.Linhas0035) << c.Caso;
        EXPECT_EQ(Do(linhas, "0145"), c.Linhas0145) << c.Caso;
        EXPECT_EQ(b.Registro0035Count, static_cast<int>(c.Linhas0035.size())) << c.Caso;
        EXPECT_EQ(b.Registro0145Count, static_cast<int>(c.Linhas0145.size())) << c.Caso;
        EXPECT_EQ(b.Registro0990().QTD_LIN_0, static_cast<int>(linhas.size())) << c.Caso;
    }
}

TEST(EPCBloco0, The0110LayoutFollowsTheVersionAndTheRegime)
{
    const struct {
        const char* Caso;
        V Versao;
        TREVuIndAtiv Atividade;
        const char* Linha;
    } cases[] = {
        {"3.10, cumulative, financial", V::vlVersao310, TREVuIndAtiv::indAtivoFincanceira, "|0110|2||2||"},
        {"1.00, the same record", V::vlVersao100, TREVuIndAtiv::indAtivoFincanceira, "|0110|2|2|2|"},
        {"1.01, cumulative", V::vlVersao101, TREVuIndAtiv::indAtivComercio, "|0110|2||2|"},
        {"2.01, cumulative, commerce", V::vlVersao201, TREVuIndAtiv::indAtivComercio, "|0110|2||2|9|"},
    };
    for (const auto& c : cases) {
        TBloco0 b;
        b.Registro0000().COD_VER = c.Versao;
        b.Registro0000().IND_ATIV = c.Atividade;
        TRegistro0110& r = b.Registro0110New();
        r.COD_INC_TRIB = TREVuCodIncTrib::codEscrOpIncCumulativo;
        r.IND_APRO_CRED = TREVuIndAproCred::indMetodoDeRateioProporcional;
        r.COD_TIPO_CONT = TREVuCodTipoCont::codIndTipoAliqEspecificas;
        r.IND_REG_CUM = TREVuIndRegCum::codRegimeCompetEscritDetalhada;
        const Linhas linhas = b.Escreve();
        EXPECT_EQ(Do(linhas, "0110"), Linhas{c.Linha}) << c.Caso;
        EXPECT_EQ(Do(linhas, "0111"), Linhas{}) << c.Caso << ": the cumulative regime has no 0111";
    }
}

TEST(EPCBloco0, AParticipantAbroadHasNoMunicipality)
{
    const struct {
        const char* Pais;
        const char* Municipio;
    } cases[] = {{"1058", "3304557"}, {"01058", "3304557"}, {"", ""}, {"02496", ""}};
    for (const auto& c : cases) {
        TBloco0 b;
        b.Estabelecimento();
        TRegistro0150& r = b.Registro0150New();
        r.COD_PART = "P";
        r.NOME = "PARTICIPANTE";
        r.COD_PAIS = c.Pais;
        r.COD_MUN = 3304557;
        EXPECT_EQ(Do(b.Escreve(), "0150"),
                  Linhas{std::string("|0150|P|PARTICIPANTE|") + c.Pais + "||||" + c.Municipio + "||||||"})
            << c.Pais;
    }
    TBloco0 b;
    b.Estabelecimento();
    b.Registro0150New().COD_PAIS = "1058";  // COD_MUN 0
    EXPECT_EQ(Do(b.Escreve(), "0150"), Linhas{"|0150|||1058||||0000000||||||"});
}

TEST(EPCBloco0, AnItemsFuelCodeOfBlanksAndAnEmptyIncidenceTableAreNotWritten)
{
    TBloco0 b;
    b.Estabelecimento();
    b.Registro0200New().COD_ITEM = "A";
    b.Registro0206New().COD_COMB = "   ";
    b.Registro0200New().COD_ITEM = "B";
    b.Registro0206New().COD_COMB = "820101001";
    b.Registro0208New().COD_TAB = TREVuIndCodIncidencia::codIndiTabXII;
    const Linhas linhas = b.Escreve();
    EXPECT_EQ(Do(linhas, "0206"), Linhas{"|0206|820101001|"});
    EXPECT_EQ(Do(linhas, "0208"), Linhas{"|0208|12|||"});
    EXPECT_EQ(b.Registro0206Count, 1);
    EXPECT_EQ(b.Registro0208Count, 1);
    EXPECT_EQ(b.Registro0200Count, 2);
}

TEST(EPCBloco0, RecordsOfAnEstablishmentNeedTheirParent)
{
    const std::string semPai = ", e não existe nenhum 0140 pai!";
    const struct {
        const char* Caso;
        std::function<void(TBloco_0&)> Adiciona;
        std::string Mensagem;
    } cases[] = {
        {"0150", [](TBloco_0& b) { b.Registro0150New(); }, "O registro 0150 deve ser filho do registro 0140" + semPai},
        {"0190", [](TBloco_0& b) { b.Registro0190New(); }, "O registro 0190 deve ser filho do registro 0140" + semPai},
        {"0200", [](TBloco_0& b) { b.Registro0200New(); }, "O registro 0200 deve ser filho do registro 0140" + semPai},
        {"0400", [](TBloco_0& b) { b.Registro0400New(); }, "O registro 0400 deve ser filho do registro 0140" + semPai},
        {"0450", [](TBloco_0& b) { b.Registro0450New(); }, "O registro 0450 deve ser filho do registro 0140" + semPai},
        {"0205 under an establishment without items",
         [](TBloco_0& b) {
             b.Registro0140New();
             b.Registro0205New();
         },
         "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
    };
    for (const auto& c : cases) {
        TBloco0 b;
        try {
            c.Adiciona(b);
            ADD_FAILURE() << c.Caso << ": added";
        } catch (const EListError& e) {
            ADD_FAILURE() << c.Caso << ": " << e.Message();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
    }
    // Without an establishment the single records have no list to come from.
    TBloco0 b;
    EXPECT_THROW(b.Registro0145New(), EListError);
    EXPECT_THROW(b.Registro0205New(), EListError);
    b.Registro0140New();
    EXPECT_THROW(b.Registro0206New(), EListError);
    EXPECT_THROW(b.Registro0208New(), EListError);
    EXPECT_EQ(b.Registro0001().Registro0140.Items(0).Registro0200.Count(), 0);
}

TEST(EPCBloco0, TheChecksReportAndTheLinesAreWrittenAllTheSame)
{
    const struct {
        const char* Caso;
        std::function<void(TBloco0&)> Preenche;
        Linhas Erros;
    } cases[] = {
        {"taxpayer",
         [](TBloco0& b) {
             b.Registro0000().CNPJ = "11222333000180";
             b.Registro0000().UF = "XX";
             b.Registro0000().COD_MUN = 1234567;
         },
         {"(0-0000) ENTIDADE: O CNPJ \"11222333000180\" digitado é inválido!",
          "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválida!",
          "(0-0000) ENTIDADE: O código do município \"1234567\" digitado é inválido!"}},
        {"accountant with nothing",
         [](TBloco0& b) { b.Registro0100New().CPF = "  "; },
         {"(0-0100) CONTADOR : O CNPJ/CPF é obrigatório!", "(0-0100) CONTADOR : O CRC é obrigatório!",
          "(0-0100) CONTADOR : O CPF \"  \" digitado é inválido!",
          "(0-0100) CONTADOR : O código do município \"0\" digitado é inválido!",
          "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"}},
        {"accountant's CNPJ",
         [](TBloco0& b) {
             TRegistro0100& r = b.Registro0100New();
             r.NOME = "ESCRITORIO";
             r.CNPJ = "11222333000180";
             r.CRC = "1";
             r.COD_MUN = 3550308;
         },
         {"(0-0100) CONTADOR ESCRITORIO: O CNPJ \"11222333000180\" digitado é inválido!"}},
        {"participant",
         [](TBloco0& b) {
             b.Estabelecimento();
             TRegistro0150& r = b.Registro0150New();
             r.COD_PART = "C9";
             r.CNPJ = "11222333000180";
             r.CPF = "11144477700";
         },
         {"(0-0150) C9-, o CNPJ \"11222333000180\" digitado é inválido!",
          "(0-0150) C9-, o CPF \"11144477700\" digitado é inválido!", "(0-0150) O nome do participante é obrigatório!"}},
        {"item's genre",
         [](TBloco0& b) {
             b.Estabelecimento();
             b.Registro0200New().COD_GEN = "7";
         },
         {"(0-0200) O código do gênero \"7\" digitado é inválido!"}},
        {"account",
         [](TBloco0& b) {
             TRegistro0500& r = b.Registro0500New();
             r.COD_NAT_CC = static_cast<TREVuNaturezaConta>(6);
             r.IND_CTA = static_cast<TREVuIndCTA>(2);
         },
         {"(0-0500) O código da natureza da conta/grupo de contas \"\" digitado é inválido!",
          "(0-0500) O indicador \"\" do tipo de conta, deve ser informado  S ou A!"}},
    };
    for (const auto& c : cases) {
        TBloco0 b;
        c.Preenche(b);
        const Linhas linhas = b.Escreve();
        EXPECT_EQ(b.Erros, c.Erros) << c.Caso;
        EXPECT_EQ(static_cast<int>(linhas.size()), b.Registro0990().QTD_LIN_0) << c.Caso;
        EXPECT_GE(linhas.size(), 4u) << c.Caso << ": the checked line is written";
    }
}

TEST(EPCBloco0, BadValuesThatStopTheWriting)
{
    TBloco0 versao;
    versao.Registro0000().COD_VER = static_cast<V>(7);
    try {
        versao.WriteRegistro0000();
        ADD_FAILURE() << "written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Valor informado inválido para ser convertido em TREVuCodVer");
    }
    EXPECT_EQ(versao.Conteudo.Count(), 0);
    EXPECT_EQ(versao.Registro0990().QTD_LIN_0, 0);

    TBloco0 aliquota;
    aliquota.Estabelecimento();
    aliquota.Registro0200New().ALIQ_ICMS = "dezoito";
    aliquota.WriteRegistro0000();
    try {
        aliquota.WriteRegistro0001();
        ADD_FAILURE() << "written";
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "Parâmetro \"Value\" não possui um valor numérico.");
    }
    EXPECT_EQ(Do(Linhas(aliquota.Conteudo.begin(), aliquota.Conteudo.end()), "0200"), Linhas{});
    EXPECT_EQ(aliquota.Registro0200Count, 0);
}

TEST(EPCBloco0, ParticipantsAreFoundByCodeCpfOrCnpjByTheKeysLength)
{
    TBloco0 b;
    TRegistro0140& estabelecimento = b.Estabelecimento();
    TRegistro0150& cpf = b.Registro0150New();
    cpf.COD_PART = "11144477735";  // a code of 11 characters, with another CPF
    cpf.CPF = "52998224725";
    TRegistro0150& cnpj = b.Registro0150New();
    cnpj.COD_PART = "C2";
    cnpj.CNPJ = "11222333000181";
    const struct {
        const char* Chave;
        bool Achou;
    } cases[] = {
        {"52998224725", true},    {"11144477735", false}, {"11222333000181", true},
        {"C2", true},             {"c2", false},          {"", false},
        {"11222333000182", false},
    };
    for (const auto& c : cases) EXPECT_EQ(estabelecimento.Registro0150.LocalizaRegistro(c.Chave), c.Achou) << c.Chave;
    EXPECT_FALSE(TRegistro0150List().LocalizaRegistro("C2"));
}

}  // namespace
