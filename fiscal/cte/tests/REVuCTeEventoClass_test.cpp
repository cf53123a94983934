// The event model: what a new event holds, the fixed condition of use of the correction letter, the
// receiving authority taken from the key, and the table of types with their codes and descriptions.
#include "fiscal/cte/eventos/REVuCTeEventoClass.h"

#include <gtest/gtest.h>

#include <string>

namespace cte_evento_class_teste {

using namespace cte;
using T = TREVuTipoEvento;

TEST(CTeEventoModelo, ANewEventHoldsSequenceZeroAndNoConditionOfUseUntilOneIsAssigned)
{
    TInfEvento ev;
    EXPECT_EQ(ev.nSeqEvento, 0);
    EXPECT_EQ(ev.tpEvento, T::teNaoMapeado);
    EXPECT_EQ(ev.detEvento.xCondUso(), "");
    EXPECT_EQ(ev.detEvento.infCorrecao.Count(), 0);
    for (const char* valor : {"", "qualquer texto", "A Carta de Correcao"}) {
        SCOPED_TRACE(valor);
        TDetEvento d;
        d.SetxCondUso(valor);
        EXPECT_EQ(d.xCondUso(), kCondicaoUsoCCeCTe) << "the assigned value is discarded";
    }
    EXPECT_EQ(kCondicaoUsoCCeCTe.substr(0, 58), "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVE");
}

TEST(CTeEventoModelo, TheOrganIsTheStoredValueOrTheStateDigitsOfTheKey)
{
    struct TCaso {
        int guardado;
        const char* chave;
        int esperado;
    };
    const TCaso casos[] = {
        {0, "35250611222333000181570010000001231123456780", 35},
        {0, "", 0},
        {0, "3", 0},
        {0, "CTe35250611222333000181570010000001231123456780", 0},
        {0, "4X", 0},
        {41, "35250611222333000181570010000001231123456780", 41},
        {91, "", 91},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(std::string(caso.chave) + " / " + std::to_string(caso.guardado));
        TInfEvento ev;
        ev.chCTe = caso.chave;
        ev.SetcOrgao(caso.guardado);
        EXPECT_EQ(ev.cOrgao(), caso.esperado);
    }
}

TEST(CTeEventoModelo, EachTypeHasItsCodeAndItsShortAndLongDescription)
{
    struct TCaso {
        T tipo;
        const char* codigo;
        const char* curta;
        const char* longa;
    };
    const TCaso casos[] = {
        {T::teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
        {T::teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DO CT-e"},
        {T::teManifDestDesconhecimento, "210220", "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
        {T::teEncerramento, "110112", "Encerramento", "ENCERRAMENTO"},
        {T::teEPEC, "110113", "EPEC", "EPEC"},
        {T::teMultiModal, "110160", "Registro Multimodal", "REGISTRO MULTIMODAL"},
        {T::teConfInternalizacao, "990910", "Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
         "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
        {T::tePrestDesacordo, "610110", "Prestacao do Servico em Desacordo", "Prestação do Serviço em Desacordo"},
        {T::teGTV, "110170", "Informacoes da GTV", "Informações da GTV"},
        {T::teAutCteComplementar, "240130", "Autorizado CTe Complementar", "Autorizado CTe Complementar"},
        {T::teComprEntrega, "110180", "Comprovante de Entrega do CT-e", "Comprovante de Entrega do CT-e"},
        {T::teCancInsucessoEntregaCTe, "110191", "Cancelamento do Insucesso de Entrega do CT-e",
         "Cancelamento do Insucesso de Entrega do CT-e"},
        {T::teVinculoPgto, "110300", "Vinculacao do Pagamento", "Vinculacao do Pagamento"},
        {T::teCancVinculoPgto, "110301", "Cancelamento da vinculacao do pagamento",
         "Cancelamento da vinculacao do pagamento"},
        // Types the CT-e gives no description.
        {T::tePedProrrog1, "111500", "", "Não Definido"},
        {T::teNaoMapeado, "-99999", "", "Não Definido"},
        {T::teInsucessoEntregaNFe, "110192", "", "Não Definido"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        TInfEvento ev;
        ev.tpEvento = caso.tipo;
        EXPECT_EQ(ev.TipoEvento(), caso.codigo);
        EXPECT_EQ(ev.DescEvento(), caso.curta);
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(caso.tipo), caso.longa);
    }
    EXPECT_EQ(TipoEventoCTeCodigo(static_cast<T>(200)), "");
}

TEST(CTeEventoModelo, TheReadersTakeTheCTeCodesAndThePaymentLinkPair)
{
    struct TCaso {
        const char* codigo;
        T tipo;
    };
    const TCaso casos[] = {
        {"110110", T::teCCe},          {"110111", T::teCancelamento},  {"110113", T::teEPEC},
        {"110180", T::teComprEntrega}, {"610111", T::teCancPrestDesacordo}, {"310610", T::teMDFeAutorizado2},
        {"510630", T::teRegistroPassagemMDFe}, {"110300", T::teVinculoPgto}, {"110301", T::teCancVinculoPgto},
        {" 110300 ", T::teVinculoPgto}, {"999999", T::teNaoMapeado}, {"110112", T::teNaoMapeado},
        {"", T::teNaoMapeado},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(LerTipoEventoCTe(caso.codigo), caso.tipo);
    }
}

}  // namespace cte_evento_class_teste
