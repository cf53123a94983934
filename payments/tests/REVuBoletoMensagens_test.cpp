#include "payments/boleto/REVuBoleto.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace boleto_mensagens_teste {

namespace {

using TD = TREVuTipoDesconto;
using CJ = TREVuCodigoJuros;

// Due on Friday 10/05/2024, R$ 100,00.
const TDateTime kVenc = EncodeDate(2024, 5, 10);

struct CasoMensagem {
    const char* nome;
    std::function<void(TREVuTitulo&)> preparar;
    std::vector<std::string> esperado;  // the lines after the title's own line
};

std::vector<std::string> Mensagens(TREVuBoleto& boleto, TREVuTitulo& t) {
    TStringList lista;
    lista.Add("linha do título");
    boleto.AdicionarMensagensPadroes(t, lista);
    EXPECT_GE(lista.Count(), 1);
    EXPECT_EQ(lista[0], "linha do título") << "the list is appended to, never cleared";
    std::vector<std::string> r;
    for (int i = 1; i < lista.Count(); ++i) r.push_back(lista[i]);
    return r;
}

TREVuTitulo& NovoTitulo(TREVuBoleto& boleto) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.SetVencimento(kVenc);
    t.SetValorDocumento(Currency(100));
    return t;
}

const CasoMensagem kCasos[] = {
    {"nothing set", [](TREVuTitulo&) {}, {}},
    // Protest and negativação.
    {"protest in calendar days", [](TREVuTitulo& t) { t.SetDataProtesto(EncodeDate(2024, 5, 15)); },
     {"Protestar em 5 dias corridos após o vencimento"}},
    {"protest in working days",
     [](TREVuTitulo& t) {
         t.SetTipoDiasProtesto(TREVuTipoDiasIntrucao::diUteis);
         t.SetDiasDeProtesto(3);
     },
     {"Protestar no 3º dia útil após o vencimento"}},
    {"negativação in calendar days", [](TREVuTitulo& t) { t.SetDataNegativacao(EncodeDate(2024, 5, 20)); },
     {"Negativar em 10 dias corridos após o vencimento"}},
    {"negativação in working days",
     [](TREVuTitulo& t) {
         t.SetTipoDiasNegativacao(TREVuTipoDiasIntrucao::diUteis);
         t.SetDiasDeNegativacao(2);
     },
     {"Negativar no 2º dia útil após o vencimento"}},
    // Rebate.
    {"rebate with thousands", [](TREVuTitulo& t) { t.ValorAbatimento = Currency::Parse("1234.5"); },
     {"Conceder abatimento de R$ 1.234,50"}},
    {"rebate until a date",
     [](TREVuTitulo& t) {
         t.ValorAbatimento = Currency::Parse("5");
         t.DataAbatimento = EncodeDate(2024, 5, 3);
     },
     {"Conceder abatimento de R$ 5,00 para pagamento ate 03/05/2024"}},
    // Discounts.
    {"no-discount kind with a date",
     [](TREVuTitulo& t) {
         t.ValorDesconto = Currency::Parse("3.5");
         t.DataDesconto = EncodeDate(2024, 5, 5);
     },
     {"Conceder desconto de R$ 3,50 para pagamento até 05/05/2024"}},
    {"no-discount kind without a date", [](TREVuTitulo& t) { t.ValorDesconto = Currency::Parse("0.1"); },
     {"Conceder desconto de R$ 0,10 por dia de antecipaçao corrido."}},
    {"negative value, no date: empty line", [](TREVuTitulo& t) { t.ValorDesconto = Currency::Parse("-1"); }, {""}},
    {"fixed until a date but no date: empty line",
     [](TREVuTitulo& t) {
         t.ValorDesconto = Currency(2);
         t.TipoDesconto = TD::tdValorFixoAteDataInformada;
     },
     {""}},
    {"percent until a date of R$ 125,00: a half goes to the even cent",
     [](TREVuTitulo& t) {
         t.SetValorDocumento(Currency(125));
         t.ValorDesconto = Currency::Parse("0.5");
         t.TipoDesconto = TD::tdPercentualAteDataInformada;
         t.DataDesconto = EncodeDate(2024, 5, 1);
     },
     {"Conceder desconto de R$ 0,62 para pagamento até 01/05/2024"}},
    {"percent per calendar day, above the half",
     [](TREVuTitulo& t) {
         t.SetValorDocumento(Currency::Parse("100.25"));
         t.ValorDesconto = Currency::Parse("2.5");
         t.TipoDesconto = TD::tdPercentualSobreValorNominalDiaCorrido;
     },
     {"Conceder desconto de R$ 2,51 por dia de antecipaçao corrido."}},
    {"second and third discounts keep their order and kinds",
     [](TREVuTitulo& t) {
         t.Emissao().ValorDesconto2 = Currency(1);
         t.Emissao().TipoDesconto2 = TD::tdValorAntecipacaoDiaUtil;
         t.Emissao().ValorDesconto3 = Currency(10);
         t.Emissao().TipoDesconto3 = TD::tdPercentualSobreValorNominalDiaUtil;
     },
     {"Conceder desconto de R$ 1,00 por dia de antecipaçao útil.",
      "Conceder desconto de R$ 10,00 por dia de antecipaçao útil."}},
    {"value per calendar day", [](TREVuTitulo& t) {
         t.ValorDesconto = Currency::Parse("0.25");
         t.TipoDesconto = TD::tdValorAntecipacaoDiaCorrido;
     },
     {"Conceder desconto de R$ 0,25 por dia de antecipaçao corrido."}},
    {"cancelled discount: empty line",
     [](TREVuTitulo& t) {
         t.ValorDesconto = Currency(4);
         t.TipoDesconto = TD::tdCancelamentoDesconto;
         t.DataDesconto = EncodeDate(2024, 5, 1);
     },
     {""}},
    // Interest.
    {"value per day from the due date",
     [](TREVuTitulo& t) {
         t.ValorMoraJuros = 1.5;
         t.CodigoMoraJuros = CJ::cjValorDia;
         t.DataMoraJuros = kVenc;
     },
     {"Cobrar juros de R$ 1,50 por dia de atraso para pagamento após o vencimento."}},
    {"value per day without a date",
     [](TREVuTitulo& t) {
         t.ValorMoraJuros = 1.5;
         t.CodigoMoraJuros = CJ::cjValorDia;
     },
     {"Cobrar juros de R$ 1,50 por dia de atraso para pagamento ."}},
    {"monthly rate from a later date",
     [](TREVuTitulo& t) {
         t.ValorMoraJuros = 2.5;
         t.CodigoMoraJuros = CJ::cjTaxaMensal;
         t.DataMoraJuros = EncodeDate(2024, 5, 11);
     },
     {"Cobrar juros de 2,5% ao mês de atraso para pagamento a partir de 11/05/2024."}},
    {"monthly value with thousands",
     [](TREVuTitulo& t) {
         t.ValorMoraJuros = 1200;
         t.CodigoMoraJuros = CJ::cjValorMensal;
         t.DataMoraJuros = kVenc;
     },
     {"Cobrar juros de R$ 1.200,00 por mês de atraso para pagamento após o vencimento."}},
    {"daily rate",
     [](TREVuTitulo& t) {
         t.ValorMoraJuros = 0.033;
         t.CodigoMoraJuros = CJ::cjTaxaDiaria;
         t.DataMoraJuros = kVenc;
     },
     {"Cobrar juros de 0,033% ao dia de atraso para pagamento após o vencimento."}},
    {"exempt: two blanks after de", [](TREVuTitulo& t) { t.ValorMoraJuros = 1; },
     {"Cobrar juros de  de atraso para pagamento ."}},
    {"exempt with bank code 2 becomes a monthly rate",
     [](TREVuTitulo& t) {
         t.SetCodigoMora("2");
         t.ValorMoraJuros = 1;
         t.DataMoraJuros = kVenc;
     },
     {"Cobrar juros de 1% ao mês de atraso para pagamento após o vencimento."}},
    {"exempt with bank code 1 becomes a value per day",
     [](TREVuTitulo& t) {
         t.SetCodigoMora("1");
         t.ValorMoraJuros = 0.5;
         t.DataMoraJuros = kVenc;
     },
     {"Cobrar juros de R$ 0,50 por dia de atraso para pagamento após o vencimento."}},
    // Fine.
    {"percent fine: two blanks before para", [](TREVuTitulo& t) { t.PercentualMulta = 2; },
     {"Cobrar multa de 2,00%  para pagamento após o vencimento."}},
    {"percent fine from a later date",
     [](TREVuTitulo& t) {
         t.PercentualMulta = 2.125;
         t.DataMulta = EncodeDate(2024, 5, 13);
     },
     {"Cobrar multa de 2,13%  para pagamento a partir de 13/05/2024."}},
    {"fine date before the due date reads as the due date",
     [](TREVuTitulo& t) {
         t.PercentualMulta = 1;
         t.DataMulta = EncodeDate(2024, 5, 9);
     },
     {"Cobrar multa de 1,00%  para pagamento após o vencimento."}},
    {"fixed fine with thousands",
     [](TREVuTitulo& t) {
         t.PercentualMulta = 1500;
         t.MultaValorFixo = true;
     },
     {"Cobrar multa de R$ 1.500,00 para pagamento após o vencimento."}},
    // Last day of payment.
    {"limit after the due date", [](TREVuTitulo& t) { t.DataLimitePagto = EncodeDate(2024, 6, 9); },
     {"Não Receber após 30 dias do vencimento."}},
    {"limit on the due date", [](TREVuTitulo& t) { t.DataLimitePagto = kVenc; }, {"Não Receber após o Vencimento."}},
    // Everything at once comes in the fixed order.
    {"all instructions in order",
     [](TREVuTitulo& t) {
         t.DataLimitePagto = EncodeDate(2024, 5, 20);
         t.PercentualMulta = 2;
         t.ValorMoraJuros = 0.1;
         t.CodigoMoraJuros = CJ::cjValorDia;
         t.DataMoraJuros = kVenc;
         t.Emissao().ValorDesconto3 = Currency(3);
         t.Emissao().TipoDesconto3 = TD::tdValorAntecipacaoDiaCorrido;
         t.Emissao().ValorDesconto2 = Currency(2);
         t.Emissao().TipoDesconto2 = TD::tdValorAntecipacaoDiaCorrido;
         t.ValorDesconto = Currency(1);
         t.TipoDesconto = TD::tdValorAntecipacaoDiaCorrido;
         t.ValorAbatimento = Currency(7);
         t.SetDataNegativacao(EncodeDate(2024, 5, 30));
         t.SetDataProtesto(EncodeDate(2024, 5, 13));
     },
     {"Protestar em 3 dias corridos após o vencimento", "Negativar em 20 dias corridos após o vencimento",
      "Conceder abatimento de R$ 7,00", "Conceder desconto de R$ 1,00 por dia de antecipaçao corrido.",
      "Conceder desconto de R$ 2,00 por dia de antecipaçao corrido.",
      "Conceder desconto de R$ 3,00 por dia de antecipaçao corrido.",
      "Cobrar juros de R$ 0,10 por dia de atraso para pagamento após o vencimento.",
      "Cobrar multa de 2,00%  para pagamento após o vencimento.", "Não Receber após 10 dias do vencimento."}},
};

TEST(AdicionarMensagensPadroes, TitlesGiveTheirStandardLines) {
    for (const CasoMensagem& c : kCasos) {
        SCOPED_TRACE(c.nome);
        TREVuBoleto boleto;
        TREVuTitulo& t = NovoTitulo(boleto);
        c.preparar(t);
        EXPECT_EQ(Mensagens(boleto, t), c.esperado);
    }
}

TEST(AdicionarMensagensPadroes, BankCodeOfInterestIsKeptInTheTitle) {
    struct {
        const char* codigo;
        double valor;
        CJ antes, depois;
    } const casos[] = {
        {"2", 1, CJ::cjIsento, CJ::cjTaxaMensal},
        {"1", 1, CJ::cjIsento, CJ::cjValorDia},
        {"1", -1, CJ::cjIsento, CJ::cjIsento},      // a negative value changes nothing
        {"2", 1, CJ::cjValorMensal, CJ::cjValorMensal},  // a kind already chosen stays
        {"", 1, CJ::cjIsento, CJ::cjIsento},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("code \"") + c.codigo + "\" value " + std::to_string(c.valor));
        TREVuBoleto boleto;
        TREVuTitulo& t = NovoTitulo(boleto);
        if (*c.codigo) t.SetCodigoMora(c.codigo);
        t.CodigoMoraJuros = c.antes;
        t.ValorMoraJuros = c.valor;
        Mensagens(boleto, t);
        EXPECT_EQ(t.CodigoMoraJuros, c.depois);
    }
}

TEST(AdicionarMensagensPadroes, SwitchedOffAddsNothingAndChangesNothing) {
    TREVuBoleto boleto;
    boleto.ImprimirMensagemPadrao = false;
    TREVuTitulo& t = NovoTitulo(boleto);
    t.SetDataProtesto(EncodeDate(2024, 5, 15));
    t.SetCodigoMora("2");
    t.ValorMoraJuros = 1;
    t.PercentualMulta = 2;
    EXPECT_TRUE(Mensagens(boleto, t).empty());
    EXPECT_EQ(t.CodigoMoraJuros, CJ::cjIsento);
}

}  // namespace

}  // namespace boleto_mensagens_teste
