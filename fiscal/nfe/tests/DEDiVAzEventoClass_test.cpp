// The event model: the receiving authority taken from the key, the conditions of use of the
// correction letter, and the event-type table's codes, descEvento texts and printed descriptions.
#include "fiscal/nfe/events/DEDiVAzEventoClass.h"

#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

#include <gtest/gtest.h>

#include <string>

namespace divaz_evento_class_teste {

namespace {

using enum TREVuTipoEvento;

struct TOrgaoCaso {
    const char* nome;
    int cOrgao;
    const char* chNFe;
    int esperado;
};

const TOrgaoCaso kOrgaos[] = {
    {"from_the_key", 0, "35261212345678000195550010000001231000012346", 35},
    {"no_key", 0, "", 0},
    {"key_not_starting_with_digits", 0, "X5261212345678000195550010000001231000012346", 0},
    {"national_kept", 91, "35261212345678000195550010000001231000012346", 91},
    {"stored_kept", 43, "", 43},
};

void PrintTo(const TOrgaoCaso& c, std::ostream* os)
{
    *os << c.nome;
}

class TInfEventoOrgao : public ::testing::TestWithParam<TOrgaoCaso> {};

TEST_P(TInfEventoOrgao, StoredCodeOrTheStateDigitsOfTheKey)
{
    TInfEvento ev;
    ev.SetcOrgao(GetParam().cOrgao);
    ev.chNFe = GetParam().chNFe;
    EXPECT_EQ(ev.cOrgao(), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Rows, TInfEventoOrgao, ::testing::ValuesIn(kOrgaos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(TDetEvento, EmptyConditionsOfUseBecomeTheLegalTextAnyOtherIsKept)
{
    TDetEvento d;
    EXPECT_EQ(d.xCondUso(), "") << "a new detail holds nothing until assigned";
    d.SetxCondUso("");
    EXPECT_EQ(d.xCondUso(), kCondicoesUsoCCe);
    EXPECT_EQ(d.xCondUso().rfind("A Carta de Correcao e disciplinada pelo paragrafo 1o-A", 0), 0u);
    d.SetxCondUso("Texto proprio das condicoes");
    EXPECT_EQ(d.xCondUso(), "Texto proprio das condicoes");

    // A copy takes the conditions with it.
    TDetEvento copia;
    copia.Assign(d);
    EXPECT_EQ(copia.xCondUso(), "Texto proprio das condicoes");
}

TEST(TDetEvento, NewDetailStartsAtTheFirstValues)
{
    const TDetEvento d;
    EXPECT_EQ(d.tpAutorizacao, TAutorizacao::taNaoPermite);
    EXPECT_EQ(d.tpMotivo, TtpMotivo::tmNaoEncontrado);
    EXPECT_EQ(d.indAceitacao, TIndAceitacao::iaNaoAceite);
    EXPECT_EQ(d.tpAutor, TdfeTipoAutor::taEmpresaEmitente);
    EXPECT_EQ(d.nTentativa, 0);
    EXPECT_EQ(d.itemPedido.Count() + d.autXML.Count() + d.detPag.Count() + d.gCredPres.Count(), 0);
}

struct TTipoCaso {
    TREVuTipoEvento tipo;
    const char* codigo;
    const char* desc;       // DescEvento
    const char* descricao;  // DescricaoTipoEvento
};

const TTipoCaso kTipos[] = {
    {teNaoMapeado, "-99999", "", "Não Definido"},
    {teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teCancSubst, "110112", "Cancelamento por substituicao", "Cancelamento por substituicao"},
    {teManifDestOperNaoRealizada, "210240", "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teCancConcFinanceira, "110751", "Cancelamento Conciliação Financeira", "Cancelamento Conciliação Financeira"},
    {teCancGenerico, "110001", "Cancelamento de Evento", "Evento de Cancelamento"},
    {teAtualizacaoDataPrevisaoEntrega, "112150", "Atualização da Data de Previsão de Entrega",
     "Atualização da Data de Previsão de Entrega"},
    {teRegistroPassagemNFe, "610500", "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teMDFeAutorizadoComCTe, "610614", "", "Não Definido"},
    // Values of the shared enumeration outside the NF-e's code table.
    {teRegistroPassagemBRId, "510620", "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroPassagemNFeRFID, "610550", "Registro de Passagem para NF-e RFID", "Registro de Passagem para NF-e RFID"},
    {teEventoFiscoCPP2, "411503", "Evento Fisco", "Evento Fisco"},
    {teGTV, "110170", "", "Não Definido"},
};

void PrintTo(const TTipoCaso& c, std::ostream* os)
{
    *os << c.codigo;
}

class TTabelaTiposEvento : public ::testing::TestWithParam<TTipoCaso> {};

TEST_P(TTabelaTiposEvento, CodeDescEventoAndPrintedDescription)
{
    const TTipoCaso& c = GetParam();
    TInfEvento ev;
    ev.tpEvento = c.tipo;
    EXPECT_EQ(ev.TipoEvento(), c.codigo);
    EXPECT_EQ(ev.DescEvento(), c.desc);
    // The printed description is of the type given, not of the object's own.
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(c.tipo), c.descricao);
    EXPECT_EQ(ev.DescricaoTipoEvento(teCCe), "CARTA DE CORREÇÃO ELETRÔNICA");
}

INSTANTIATE_TEST_SUITE_P(Rows, TTabelaTiposEvento, ::testing::ValuesIn(kTipos),
                         [](const auto& info) { return "code_" + std::to_string(info.index); });

// The readers turn a code back into a type with the NF-e's reader of event codes: every one of its
// 51 codes is the code of the type it reads as.
TEST(TTabelaTiposEvento, EveryCodeOfTheNFeReaderComesBackFromItsType)
{
    int conhecidos = 0;
    for (int i = 0; i < kTiposEventoCount; ++i) {
        TInfEvento ev;
        ev.tpEvento = static_cast<TREVuTipoEvento>(i);
        bool ok = false;
        if (StrToTpEventoNFe(ok, ev.TipoEvento()) == ev.tpEvento && ok) ++conhecidos;
    }
    EXPECT_EQ(conhecidos, 51);
}

TEST(TTabelaTiposEvento, ReformEventsRunFromTheGenericCancellationToTheForecastUpdate)
{
    EXPECT_TRUE(EventoNFeReforma(teCancGenerico));
    EXPECT_TRUE(EventoNFeReforma(teManifPedTransfCredCBSSucessao));
    EXPECT_TRUE(EventoNFeReforma(teAtualizacaoDataPrevisaoEntrega));
    EXPECT_FALSE(EventoNFeReforma(teCancConcFinanceira));
    EXPECT_FALSE(EventoNFeReforma(teVinculoPgto));
}

}  // namespace

}  // namespace divaz_evento_class_teste
