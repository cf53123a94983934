#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <class E>
E Valor(int ordinal)
{
    return static_cast<E>(ordinal);
}

TEST(EFDEnumerations, Codes)
{
    using V = TREVuVersaoLeiauteSPEDFiscal;
    const struct {
        const char* Caso;
        std::string Got;
        const char* Expected;
    } cases[] = {
        {"vlVersao100", VersaoLeiauteSPEDFiscalToStr(V::vlVersao100), "001"},
        {"vlVersao109", VersaoLeiauteSPEDFiscalToStr(V::vlVersao109), "010"},
        {"vlVersao115", VersaoLeiauteSPEDFiscalToStr(V::vlVersao115), "016"},
        {"vlVersao119", VersaoLeiauteSPEDFiscalToStr(V::vlVersao119), "020"},
        {"pfPerfilA", IndPerfilToStr(TREVuIndPerfil::pfPerfilA), "A"},
        {"pfPerfilD", IndPerfilToStr(TREVuIndPerfil::pfPerfilD), "D"},
        {"pfNenhum", IndPerfilToStr(TREVuIndPerfil::pfNenhum), ""},
        {"tiMercadoriaRevenda", TipoItemToStr(TREVuTipoItem::tiMercadoriaRevenda), "00"},
        {"tiOutrosInsumos", TipoItemToStr(TREVuTipoItem::tiOutrosInsumos), "10"},
        {"tiOutras", TipoItemToStr(TREVuTipoItem::tiOutras), "99"},
        {"tpSaidaPrestacao", IndOperToStr(TREVuIndOper::tpSaidaPrestacao), "1"},
        {"edTerceiros", IndEmitToStr(TREVuIndEmit::edTerceiros), "1"},
        {"toRecusadeRecebimento", IndTipoOperacaoSTToStr(TREVuIndTipoOperacaoST::toRecusadeRecebimento), "2"},
        {"mbcSI", MovimentoBensToStr(TREVuMovimentoBens::mbcSI), "SI"},
        {"mbcOT", MovimentoBensToStr(TREVuMovimentoBens::mbcOT), "OT"},
        {"gtNenhum", GrupoTensaoToStr(TREVuGrupoTensao::gtNenhum), ""},
        {"gtA1", GrupoTensaoToStr(TREVuGrupoTensao::gtA1), "01"},
        {"gtB4b", GrupoTensaoToStr(TREVuGrupoTensao::gtB4b), "14"},
        {"tidOutros", IndicadorDeducaoToStr(TREVuIndicadorDeducao::tidOutros), "9"},
        {"tidDecisaoAdministrativa", IndicadorDeducaoToStr(TREVuIndicadorDeducao::tidDecisaoAdministrativa), "2"},
        {"tipOutros", IndicadorProcessoToStr(TREVuIndicadorProcesso::tipOutros), "9"},
        {"tioISSUniprofissionais", IndicadorObrigacaoToStr(TREVuIndicadorObrigacao::tioISSUniprofissionais), "2"},
        {"fedcNaoDefinida",
         FinalidadeEmissaoDocumentoEletronicoToStr(TREVuFinalidadeEmissaoDocumentoEletronico::fedcNaoDefinida), ""},
        {"fedcNormalComAjuste",
         FinalidadeEmissaoDocumentoEletronicoToStr(TREVuFinalidadeEmissaoDocumentoEletronico::fedcNormalComAjuste), "3"},
        {"ffcNaoDefinida", FinEmissaoFaturaEletronicaToStr(TREVuFinEmissaoFaturaEletronica::ffcNaoDefinida), ""},
        {"ffcNormal", FinEmissaoFaturaEletronicaToStr(TREVuFinEmissaoFaturaEletronica::ffcNormal), "0"},
        {"ffcSubstituicao", FinEmissaoFaturaEletronicaToStr(TREVuFinEmissaoFaturaEletronica::ffcSubstituicao), "3"},
        {"ffcAjuste", FinEmissaoFaturaEletronicaToStr(TREVuFinEmissaoFaturaEletronica::ffcAjuste), "4"},
        {"tfdeCofaturamento",
         TipoFaturamentoDocumentoEletronicoToStr(TREVuTipoFaturamentoDocumentoEletronico::tfdeCofaturamento), "2"},
        {"fpgPosPago", IndicadorFormaPagtoToStr(TREVuIndicadorFormaPagto::fpgPosPago), "1"},
        {"CodMotRes 0", CodMotResToStr(Valor<TREVuCodMotRes>(0)), ""},
        {"CodMotRes 1", CodMotResToStr(Valor<TREVuCodMotRes>(1)), "1"},
        {"CodMotRes 6", CodMotResToStr(Valor<TREVuCodMotRes>(6)), "6"},
        {"CodMotRes 9", CodMotResToStr(TREVuCodMotRes::mrOutros), "9"},
        {"CodMotRes 7, outside the type", CodMotResToStr(Valor<TREVuCodMotRes>(7)), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Caso;

    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(CodSitToStr(Valor<TREVuCodSit>(i)), "0" + std::to_string(i)) << "CodSit " << i;

    const struct {
        int Ordinal;
        int Expected;
    } ligacoes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : ligacoes)
        EXPECT_EQ(TpLigacaoToInt(Valor<TREVuTpLigacao>(c.Ordinal)), c.Expected) << "TpLigacao " << c.Ordinal;

    using A = TREVuIndicadorDestinatarioAcessante;
    EXPECT_EQ(IndicadorDestinatarioAcessanteToInt(A::iedaContribuinteICMS), 1);
    EXPECT_EQ(IndicadorDestinatarioAcessanteToInt(A::iedaContribuinteIsentoInscricaoCadastroICMS), 2);
    EXPECT_EQ(IndicadorDestinatarioAcessanteToInt(A::iedaNaoContribuinte), 9);
}

TEST(EFDEnumerations, ThreeConversionsRefuseAValueOutsideTheirType)
{
    const struct {
        const char* Caso;
        void (*Converte)();
        const char* Mensagem;
    } cases[] = {
        {"FinalidadeEmissaoDocumentoEletronicoToStr",
         [] { FinalidadeEmissaoDocumentoEletronicoToStr(Valor<TREVuFinalidadeEmissaoDocumentoEletronico>(4)); },
         "TREVuFinalidadeEmissaoDocumentoEletronico com valor inválido."},
        {"IndicadorDestinatarioAcessanteToInt",
         [] { IndicadorDestinatarioAcessanteToInt(Valor<TREVuIndicadorDestinatarioAcessante>(3)); },
         "TREVuIndicadorDestinatarioAcessante com valor inválido."},
        {"FinEmissaoFaturaEletronicaToStr",
         [] { FinEmissaoFaturaEletronicaToStr(Valor<TREVuFinEmissaoFaturaEletronica>(-1)); },
         "TREVuFinEmissaoFaturaEletronica com valor inválido"},
    };
    for (const auto& c : cases) {
        try {
            c.Converte();
            ADD_FAILURE() << c.Caso << " gave a code";
        } catch (const EREVuSPEDFiscalException& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
    }
}

} // namespace
