#include "payments/boleto/REVuBoletoOcorrencia.h"
#include "payments/boleto/REVuBoletoTipos.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(BoletoTipos, OccurrenceNamesOrdinalsAndDescriptionsRoundTrip) {
    std::set<std::string> nomes;
    for (int i = 0; i < kTipoOcorrenciaCount; ++i) {
        const TREVuTipoOcorrencia tipo = TipoOcorrenciaFromOrdinal(i);
        const std::string nome = TipoOcorrenciaToStr(tipo);
        bool ok = false;
        EXPECT_EQ(StrToTipoOcorrencia(nome, ok), tipo) << nome;
        EXPECT_TRUE(ok) << nome;
        EXPECT_FALSE(TipoOcorrenciaDescricaoPadrao(tipo).empty()) << nome;
        EXPECT_TRUE(nomes.insert(nome).second) << "twice: " << nome;
    }
    bool ok = true;
    EXPECT_EQ(StrToTipoOcorrencia("toRetornoInexistente", ok), TREVuTipoOcorrencia::toRemessaRegistrar);
    EXPECT_FALSE(ok);
    EXPECT_THROW(TipoOcorrenciaFromOrdinal(346), EREVuBoleto);
    EXPECT_THROW(TipoOcorrenciaFromOrdinal(-1), EREVuBoleto);
}

TEST(BoletoTipos, OccurrenceDescriptions) {
    struct {
        TREVuTipoOcorrencia tipo;
        int ordinal;
        const char* descricao;
    } casos[] = {
        {TREVuTipoOcorrencia::toRemessaRegistrar, 0, "Remessa Registrar"},
        {TREVuTipoOcorrencia::toRetornoLiquidado, 205, "Retorno Liquidado"},
        {TREVuTipoOcorrencia::toTipoOcorrenciaNenhum, 302, "Tipo Ocorrencia Nenhum"},
        {TREVuTipoOcorrencia::toRemessaHibrido, 90, "Remessa Boleto Hibrido"},
        {TREVuTipoOcorrencia::toRemessaAlterarSeuNumero, 18, "Remessa Alterar SeuNumero"},
        {TREVuTipoOcorrencia::toRemessaTransfCessaoCreditoIDProd10, 19, "Remessa Transf Cessao Credito ID Prod10"},
        {TREVuTipoOcorrencia::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, 274,
         "Retorno Tarifa Mensal Por Boleto Ate 03 Envio Cobranca Ativa Eletronica"},
        {TREVuTipoOcorrencia::toRetornoExclusaoNegativacaoRejeitada, 308, "Retorno Exlusão de Negativação Rejeitada"},
        {TREVuTipoOcorrencia::toRetornoConfirmacaoInstrucaoAnuencia, 345, "Retorno Confirmação Instrução Anuência"},
        {TREVuTipoOcorrencia::toRetornoEntradaConfirmadaNaCip, 322, "Retorno Entrada Confirmada na CIP"},
        {TREVuTipoOcorrencia::toRetornoDebitoDiretoAutorizado, 163, "Retorno Debito Direto Autorizado"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(static_cast<int>(c.tipo), c.ordinal) << c.descricao;
        EXPECT_EQ(TipoOcorrenciaDescricaoPadrao(c.tipo), c.descricao) << c.ordinal;
    }
}

TEST(BoletoTipos, OccurrenceListsForRemittanceAndReturn) {
    const auto remessa = GetOcorrenciasRemessa();
    ASSERT_EQ(remessa.size(), 91u);
    EXPECT_EQ(remessa.front().Tipo, TREVuTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(remessa.front().Descricao, "Remessa Registrar");
    EXPECT_EQ(remessa.back().Tipo, TREVuTipoOcorrencia::toRemessaHibrido);
    EXPECT_EQ(remessa.back().Descricao, "Remessa Boleto Hibrido");

    const auto retorno = GetOcorrenciasRetorno();
    ASSERT_EQ(retorno.size(), 254u);
    EXPECT_EQ(retorno.front().Tipo, TREVuTipoOcorrencia::toRetornoAbatimentoCancelado);
    EXPECT_EQ(retorno.back().Tipo, TREVuTipoOcorrencia::toRetornoConfirmacaoInstrucaoAnuencia);
    int anterior = -1;
    for (const auto& o : retorno) {
        EXPECT_NE(o.Tipo, TREVuTipoOcorrencia::toTipoOcorrenciaNenhum);
        EXPECT_GT(static_cast<int>(o.Tipo), anterior);
        EXPECT_EQ(TipoOcorrenciaToStr(o.Tipo).rfind("toRetorno", 0), 0u);
        anterior = static_cast<int>(o.Tipo);
    }
}

TEST(BoletoTipos, CollectionTypesRoundTrip) {
    for (int i = 0; i < kTipoCobrancaCount; ++i) {
        const TREVuTipoCobranca tipo = TipoCobrancaFromOrdinal(i);
        bool ok = false;
        EXPECT_EQ(StrToTipoCobranca(TipoCobrancaToStr(tipo), ok), tipo) << i;
        EXPECT_TRUE(ok);
    }
    struct {
        TREVuTipoCobranca tipo;
        int ordinal;
        const char* nome;
    } casos[] = {{TREVuTipoCobranca::cobNenhum, 0, "cobNenhum"},
                 {TREVuTipoCobranca::cobSicred, 8, "cobSicred"},
                 {TREVuTipoCobranca::cobPenseBankAPI, 45, "cobPenseBankAPI"},
                 {TREVuTipoCobranca::cobBancoAsaas, 65, "cobBancoAsaas"}};
    for (const auto& c : casos) {
        EXPECT_EQ(static_cast<int>(c.tipo), c.ordinal) << c.nome;
        EXPECT_EQ(TipoCobrancaToStr(c.tipo), c.nome);
    }
    EXPECT_THROW(TipoCobrancaFromOrdinal(66), EREVuBoleto);
    bool ok = true;
    EXPECT_EQ(StrToTipoCobranca("cobsicred", ok), TREVuTipoCobranca::cobNenhum);
    EXPECT_FALSE(ok);
}

TEST(BoletoTipos, EveryBoletoFailureIsAnException) {
    try {
        TipoCobrancaFromOrdinal(99);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const EREVuBoleto*>(&e), nullptr);
    }
    TREVuObjectList<int> lista;
    lista.Add(std::make_unique<int>(5));
    EXPECT_EQ(lista.Objects(0), 5);
    EXPECT_THROW(lista.Objects(1), EREVuBoleto);
    EXPECT_THROW(lista.Delete(-1), EREVuBoleto);
}
