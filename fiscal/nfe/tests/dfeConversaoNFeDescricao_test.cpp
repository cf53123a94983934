#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

#include "fiscal/common/dfe/dfeConversao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dfe_conversao_nfe_descricao_teste {

namespace {

TEST(DescricaoNFeTest, ServicesSchemasAndTheirChain)
{
    struct Caso {
        TLayOut layout;
        const char* servico;
        const char* schema;
    };
    const Caso casos[] = {
        {TLayOut::LayNfeStatusServico, "NfeStatusServico", "consStatServ"},
        {TLayOut::LayNfeRetAutorizacao, "NfeRetAutorizacao", "retEnviNFe"},
        {TLayOut::LayNfeAutorizacao, "NfeAutorizacao", "Nfe"},
        {TLayOut::LayNfeCadastro, "NfeConsultaCadastro", "consCad"},
        {TLayOut::LayNFeCCe, "RecepcaoEvento", "envEvento"},
        {TLayOut::LayURLConsultaNFCe, "", "Erro"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.servico);
        EXPECT_EQ(LayOutToServico(c.layout), c.servico);
        EXPECT_EQ(SchemaNFeToStr(LayOutToSchema(c.layout)), c.schema);
    }
    bool ok = false;
    EXPECT_EQ(ServicoToLayOut(ok, "recepcaoevento"), TLayOut::LayNFeEventoAN);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ServicoToLayOut(ok, "Nada"), TLayOut::LayNfeRecepcao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega), "AtualizacaoDataPrevisaoEntrega");
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schEnvCCe), "e110110");
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega), "e112150");
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schconsStatServ), "");
}

TEST(DescricaoNFeTest, ModelAndVersions)
{
    EXPECT_EQ(ModeloDFToPrefixo(TdfeModeloDF::moNFCe), "NFCe");
    EXPECT_EQ(ModeloDFToPrefixo(TdfeModeloDF::moNFe), "NFe");
    struct Caso {
        double numero;
        TdfeVersaoDF versao;
    };
    const Caso casos[] = {{1.0, TdfeVersaoDF::ve200}, {2.0, TdfeVersaoDF::ve200}, {2.99, TdfeVersaoDF::ve200},
                          {3.0, TdfeVersaoDF::ve300}, {3.1, TdfeVersaoDF::ve310}, {3.99, TdfeVersaoDF::ve310},
                          {4.0, TdfeVersaoDF::ve400}, {4.5, TdfeVersaoDF::ve400}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, c.numero), c.versao);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(DblToVersaoDF(ok, std::nan("")), TdfeVersaoDF::ve310);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VersaoDFToStr(TdfeVersaoDF::ve310), "3.10");
    EXPECT_EQ(VersaoDFToDbl(TdfeVersaoDF::ve310), 3.1);
    EXPECT_EQ(VersaoQrCodeToStr(TdfeVersaoQrCode::veqr200), "2");
    EXPECT_EQ(VersaoQrCodeToDbl(TdfeVersaoQrCode::veqr000), 0.0);
}

TEST(DescricaoNFeTest, EventReaderIsRegisteredAtStartUpAndFoundByCode)
{
    struct Caso {
        const char* codigo;
        TREVuTipoEvento evento;
        bool ok;
    };
    const Caso casos[] = {
        {"110110", TREVuTipoEvento::teCCe, true},
        {"110112", TREVuTipoEvento::teCancSubst, true},
        {"210200", TREVuTipoEvento::teManifDestConfirmacao, true},
        {"112150", TREVuTipoEvento::teAtualizacaoDataPrevisaoEntrega, true},
        {"-99999", TREVuTipoEvento::teNaoMapeado, true},
        {"123456", TREVuTipoEvento::teNaoMapeado, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        bool ok = !c.ok;
        EXPECT_EQ(StrToTpEventoDFe(ok, c.codigo, "NFe"), c.evento);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(StrToTpEventoNFe(ok, c.codigo), c.evento);
    }
}

TEST(DescricaoNFeTest, PaymentAndCardDescriptions)
{
    EXPECT_EQ(FormaPagamentoToDescricao(TdfeFormaPagamento::fpOutro, "Permuta"), "Permuta");
    EXPECT_EQ(FormaPagamentoToDescricao(TdfeFormaPagamento::fpOutro, ""), "Outro");
    EXPECT_EQ(FormaPagamentoToDescricao(TdfeFormaPagamento::fpDinheiro, "ignorado"), "Dinheiro");
    EXPECT_EQ(FormaPagamentoToDescricao(TdfeFormaPagamento::fpTEFBookTransfer, ""), "TEF - Book Transfer");
    EXPECT_EQ(BandeiraCartaoToDescricao(TdfeBandeiraCartao::bcOutros), "Outros");
    EXPECT_EQ(BandeiraCartaoToDescricao(static_cast<TdfeBandeiraCartao>(kDfeNaoInformado)), "");
    EXPECT_EQ(IndicadorProcessoToDescricao(TdfeIndicadorProcesso::ipSecexRFB), "SECEX / RFB");
}

TEST(DescricaoNFeTest, FreightDependsOnTheLayout)
{
    using enum TdfeModalidadeFrete;
    struct Caso {
        TdfeModalidadeFrete modo;
        TdfeVersaoDF versao;
        const char* texto;
    };
    const Caso casos[] = {{mfContaEmitente, TdfeVersaoDF::ve400, "0 - REMETENTE"},
                          {mfContaDestinatario, TdfeVersaoDF::ve400, "1 - DESTINATARIO"},
                          {mfContaEmitente, TdfeVersaoDF::ve310, "0 - EMITENTE"},
                          {mfContaDestinatario, TdfeVersaoDF::ve200, "1 - DEST/REM"},
                          {mfSemFrete, TdfeVersaoDF::ve300, "9 - SEM FRETE"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ModalidadeFreteToDescricao(c.modo, c.versao), c.texto);
    }
}

TEST(DescricaoNFeTest, VehicleAndWeaponDescriptionsWithTheirFallbacks)
{
    struct Caso {
        std::string obtido, esperado;
    };
    const Caso casos[] = {
        {TipoCombustivelToDescricao("02"), "02-GASOLINA"},
        {TipoCombustivelToDescricao("27"), "27-ETANOL/ELÉTRICO"},
        {TipoCombustivelToDescricao("99"), "99NÃO DEFINIDO"},
        {TipoCombustivelToDescricao("X"), "XNÃO DEFINIDO"},
        {CorDENATRANToDescricao("7"), "07-GRENÁ"},
        {CorDENATRANToDescricao("17"), "17NÃO DEFINIDA"},
        {TipoVeiculoToDescricao(26), "26-MOTOR-CASA"},
        {TipoVeiculoToDescricao(0), "0NÃO DEFINIDO"},
        {EspecieVeiculoToDescricao(5), "05-TRAÇÃO"},
        {EspecieVeiculoToDescricao(8), "8NÃO DEFINIDA"},
        {TipoRestricaoToDescricao(0), "0-NÃO HÁ"},
        {TipoRestricaoToDescricao(5), "5NÃO DEFINIDO"},
        {VINToDescricao("R"), "R-REMARCADO"},
        {VINToDescricao("r"), "NÃO DEFINIDA"},
        {CondicaoVeiculoToDescricao(TdfeCondicaoVeiculo::cvSemiAcabado), "3-SEMI-ACABADO"},
        {TipoOperacaoToDescricao(TdfeTipoOperacao::toOutros), "0-OUTROS"},
        {TipoArmaToDescricao(TdfeTipoArma::taUsoRestrito), "1-USO RESTRITO"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.obtido, c.esperado);
}

}  // namespace

}  // namespace dfe_conversao_nfe_descricao_teste
