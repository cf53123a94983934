#include "payments/boleto/layouts/REVuBanco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

// Two small layouts standing in for banks, registered only while a test runs.
class TBancoA : public TREVuBancoClass {
public:
    explicit TBancoA(TREVuBanco& owner) : TREVuBancoClass(owner) {
        m_numero = 111;
        m_digito = 7;
        m_nome = "Banco A";
        m_layoutVersaoArquivo = 40;
        m_tamanhoConta = 6;
    }
};
class TBancoB : public TREVuBancoClass {
public:
    explicit TBancoB(TREVuBanco& owner) : TREVuBancoClass(owner) {
        m_numero = 222;
        m_nome = "Banco B";
        m_layoutVersaoArquivo = 81;
    }
    std::string GetLocalPagamento() override { return "Pague no Banco B"; }
};
class TBancoQuebrado : public TREVuBancoClass {
public:
    explicit TBancoQuebrado(TREVuBanco& owner) : TREVuBancoClass(owner) { throw EREVuBoleto("sem configuração"); }
};


template <class T>
TREVuBancoClassFactory Fabrica() {
    return [](TREVuBanco& owner) -> std::unique_ptr<TREVuBancoClass> { return std::make_unique<T>(owner); };
}

constexpr auto kTipoA = TREVuTipoCobranca::cobBancoVortx;
constexpr auto kTipoA2 = TREVuTipoCobranca::cobBancoAsaas;
constexpr auto kTipoB = TREVuTipoCobranca::cobBancoSofisa;
constexpr auto kTipoQuebrado = TREVuTipoCobranca::cobBancoCredisan;
constexpr auto kTipoVazio = TREVuTipoCobranca::cobBancoCora;

class BancoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_antes[1] = RegistrarBancoClass({kTipoA2}, {});
        m_antes[0] = RegistrarBancoClass({kTipoA, kTipoA2}, Fabrica<TBancoA>());
        m_antes[2] = RegistrarBancoClass({kTipoB}, Fabrica<TBancoB>());
        m_antes[3] = RegistrarBancoClass({kTipoQuebrado}, Fabrica<TBancoQuebrado>());
        m_antes[4] = RegistrarBancoClass({kTipoVazio}, {});
    }
    void TearDown() override {
        RegistrarBancoClass({kTipoA}, m_antes[0]);
        RegistrarBancoClass({kTipoA2}, m_antes[1]);
        RegistrarBancoClass({kTipoB}, m_antes[2]);
        RegistrarBancoClass({kTipoQuebrado}, m_antes[3]);
        RegistrarBancoClass({kTipoVazio}, m_antes[4]);
    }
    TREVuBancoClassFactory m_antes[5];
    TREVuBoleto boleto;
    TREVuBanco& banco = boleto.Banco();
};

}  // namespace

TEST_F(BancoTest, TheRegistryDecidesTheLayoutClass) {
    struct {
        TREVuTipoCobranca tipo;
        int numero;
        const char* nome;
    } casos[] = {
        {kTipoA, 111, "Banco A"},
        {kTipoB, 222, "Banco B"},
        {kTipoA2, 111, "Banco A"},  // two collection types, one class
        {TREVuTipoCobranca::cobNenhum, 0, "Não definido"},
        {kTipoVazio, 0, "Não definido"},  // nothing registered: the base
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(TipoCobrancaToStr(c.tipo));
        banco.SetTipoCobranca(c.tipo);
        EXPECT_EQ(banco.TipoCobranca(), c.tipo);
        EXPECT_EQ(banco.Numero(), c.numero);
        EXPECT_EQ(banco.Nome(), c.nome);
        EXPECT_EQ(&banco.BancoClass().REVuBanco(), &banco);
    }
    EXPECT_TRUE(BancoClassRegistrado(kTipoA));
    EXPECT_FALSE(BancoClassRegistrado(kTipoVazio));
}

TEST_F(BancoTest, SameBankKeepsTheLayoutAnotherBankResetsItsValues) {
    banco.SetTipoCobranca(kTipoA);
    TREVuBancoClass* layout = &banco.BancoClass();
    banco.SetLayoutVersaoArquivo(107);
    banco.SetCasasDecimaisMoraJuros(5);
    banco.SetTipoCobranca(kTipoA);
    EXPECT_EQ(&banco.BancoClass(), layout);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 107);

    banco.SetTipoCobranca(kTipoB);
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 81);
    EXPECT_EQ(banco.CasasDecimaisMoraJuros(), 2);
}

TEST_F(BancoTest, PlaceOfPaymentFollowsTheBankUnlessTheUserSetIt) {
    banco.SetTipoCobranca(kTipoA);
    EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Banco A");
    banco.SetTipoCobranca(kTipoB);
    EXPECT_EQ(banco.LocalPagamento(), "Pague no Banco B");

    banco.SetLocalPagamento("Em qualquer banco  \t\r\n");
    EXPECT_EQ(banco.LocalPagamento(), "Em qualquer banco");
    banco.SetTipoCobranca(kTipoA);
    EXPECT_EQ(banco.LocalPagamento(), "Em qualquer banco");
    // A new title takes the selector's text.
    EXPECT_EQ(boleto.CriarTituloNaLista().LocalPagamento, "Em qualquer banco");
}

TEST_F(BancoTest, ChangeOfBankIsAnnouncedOnce) {
    int avisos = 0;
    TREVuBanco* quem = nullptr;
    boleto.OnQuandoAlterarBanco = [&](TREVuBanco& b) {
        ++avisos;
        quem = &b;
    };
    banco.SetTipoCobranca(kTipoA);
    banco.SetTipoCobranca(kTipoA);
    banco.SetTipoCobranca(kTipoB);
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(quem, &banco);
}

TEST_F(BancoTest, AFailingLayoutLeavesTheSelectorAsItWas) {
    banco.SetTipoCobranca(kTipoA);
    banco.SetLayoutVersaoArquivo(107);
    EXPECT_THROW(banco.SetTipoCobranca(kTipoQuebrado), EREVuBoleto);
    EXPECT_EQ(banco.TipoCobranca(), kTipoA);
    EXPECT_EQ(banco.Nome(), "Banco A");
    EXPECT_EQ(banco.LayoutVersaoArquivo(), 107);
}

TEST_F(BancoTest, ViewsOfTheLayout) {
    banco.SetTipoCobranca(kTipoA);
    EXPECT_EQ(banco.Digito(), 7);
    EXPECT_EQ(banco.TamanhoConta(), 6);
    EXPECT_EQ(banco.TamanhoAgencia(), 4);
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10);
    banco.SetTamanhoMaximoNossoNum(8);
    EXPECT_EQ(banco.BancoClass().TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(banco.CalcularTamMaximoNossoNumero("1"), 8);
    TStringList linhas;
    linhas.Add("Não receber após o vencimento");
    linhas.Add("Cobrar juros");
    banco.SetOrientacoesBanco(linhas);
    EXPECT_EQ(banco.OrientacoesBanco().Text(), linhas.Text());
    EXPECT_EQ(banco.CodigosMoraAceitos(), "12");
    EXPECT_EQ(banco.CodigosGeracaoAceitos(), "0123456789");
}

// Every collection type has its bank's layout, so the registration is seen through a bank whose
// file registers one class for two types (Ailos: 085 as CECRED and as Ailos).
TEST(BancoClassTable, ALayoutFileRegistersItselfWithOneLine) {
    const TREVuBancoClass* primeira = nullptr;
    TREVuBoleto cecred, ailos;
    for (TREVuBoleto* boleto : {&cecred, &ailos}) {
        const auto tipo = boleto == &cecred ? TREVuTipoCobranca::cobBancoCECRED : TREVuTipoCobranca::cobBancoAilos;
        SCOPED_TRACE(TipoCobrancaToStr(tipo));
        EXPECT_TRUE(BancoClassRegistrado(tipo));
        boleto->Banco().SetTipoCobranca(tipo);
        EXPECT_EQ(boleto->Banco().Numero(), 85);
        if (!primeira) primeira = &boleto->Banco().BancoClass();
        EXPECT_EQ(typeid(boleto->Banco().BancoClass()), typeid(*primeira));
        EXPECT_NE(typeid(boleto->Banco().BancoClass()), typeid(TREVuBancoClass));
    }
}

TEST(BancoClassTable, RefusesTypesOutsideTheEnumeration) {
    EXPECT_THROW(RegistrarBancoClass({static_cast<TREVuTipoCobranca>(66)}, {}), EREVuBoleto);
    EXPECT_THROW(BancoClassRegistrado(static_cast<TREVuTipoCobranca>(200)), EREVuBoleto);
}
