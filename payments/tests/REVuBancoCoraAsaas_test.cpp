// Cora and Asaas print boletos and exchange no CNAB file.

#include "payments/boleto/bancos/REVuBancoAsaas.h"
#include "payments/boleto/bancos/REVuBancoCora.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

void Preparar(TREVuBoleto& boleto, TREVuTipoCobranca tipo) {
    boleto.Banco().SetTipoCobranca(tipo);
    TREVuCedente& c = boleto.Cedente();
    c.Nome = "Padaria São João Ltda";
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia("0001");
    c.AgenciaDigito = "1";
    c.SetConta("12345");
    c.ContaDigito = "6";
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.SetCarteira("01");
    t.SetNossoNumero("123");
    t.SetVencimento(EncodeDate(2025, 4, 10));
    t.SetValorDocumento(Currency(10));
}

template <typename E>
void Recusa(TREVuBoleto& boleto, const std::string& classe, const char* const (&operacoes)[4]) {
    const std::string base = "ESSE METODO " + classe + " ";
    const char* const sufixo = " NÃO ESTÁ IMPLEMENTADO NESSA CLASSE";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(operacoes[i]);
        boleto.LayoutRemessa = i == 0 ? TREVuLayoutRemessa::c400 : TREVuLayoutRemessa::c240;
        std::ostringstream texto;
        try {
            boleto.GerarRemessaStream(1, texto);
            ADD_FAILURE() << "a remittance was written";
        } catch (const E& e) {
            EXPECT_EQ(e.Message(), base + operacoes[i] + sufixo);
        }
        EXPECT_TRUE(texto.str().empty());
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1) << "the titles stay";
    }
    TStringList linhas;
    linhas.Add(std::string(400, ' '));
    for (int i = 2; i < 4; ++i) {
        SCOPED_TRACE(operacoes[i]);
        try {
            if (i == 2) boleto.Banco().BancoClass().LerRetorno400(linhas);
            else boleto.Banco().BancoClass().LerRetorno240(linhas);
            ADD_FAILURE() << "a return was read";
        } catch (const E& e) {
            EXPECT_EQ(e.Message(), base + operacoes[i] + sufixo);
        }
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1) << "the titles stay";
    }
}

}  // namespace

TEST(CoraAsaasTest, EveryFileOperationIsRefusedWithTheLayoutsOwnError) {
    TREVuBoleto cora;
    Preparar(cora, TREVuTipoCobranca::cobBancoCora);
    static const char* const kCora[4] = {"Remessa 400", "Remessa 240", "Retorno 400", "Retorno 240"};
    Recusa<EREVuBoletoCoraException>(cora, "TREVuBancoCora", kCora);

    TREVuBoleto asaas;
    Preparar(asaas, TREVuTipoCobranca::cobBancoAsaas);
    asaas.Cedente().AgenciaDigito = "";  // Asaas asks for no agency digit: the refusal is the layout's
    static const char* const kAsaas[4] = {"Remessa CNAB400", "Remessa CNAB240", "Retorno CNAB400", "Retorno CNAB240"};
    Recusa<EREVuBoletoAsaasException>(asaas, "TREVuBancoAsaas", kAsaas);
}

TEST(CoraAsaasTest, IdentityAndRequiredData) {
    TREVuBoleto cora;
    Preparar(cora, TREVuTipoCobranca::cobBancoCora);
    EXPECT_EQ(cora.Banco().Numero(), 403);
    EXPECT_EQ(cora.Banco().Digito(), 9);
    EXPECT_EQ(cora.Banco().Nome(), "CORA");
    EXPECT_EQ(cora.Banco().TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(cora.Banco().BancoClass().CalcularFatorVencimento(TDateTime()), "0000");

    TREVuBoleto asaas;
    Preparar(asaas, TREVuTipoCobranca::cobBancoAsaas);
    TREVuBancoClass& a = asaas.Banco().BancoClass();
    EXPECT_EQ(a.Numero(), 461);
    EXPECT_EQ(a.Digito(), 8);
    EXPECT_EQ(a.TamanhoMaximoNossoNum(), 9);
    EXPECT_NO_THROW(a.EhObrigatorioAgenciaDV());
    EXPECT_THROW(asaas.ListadeBoletos().Objects(0).SetNossoNumero("1234567890"), EREVuBoleto);
    asaas.Cedente().SetAgencia("");
    EXPECT_THROW(a.EhObrigatorioAgencia(), EREVuBoleto);
    // An account of zeros keeps its last zero.
    asaas.Cedente().SetConta("0000000");
    EXPECT_EQ(a.MontarCampoCodigoCedente(asaas.ListadeBoletos().Objects(0)), " / 0-6");
}
