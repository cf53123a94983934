#include "payments/boleto/bancos/REVuBancoPenseBank.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

class PenseBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        Beneficiario();
    }
    void Beneficiario() {
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria Sao Joao Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("0005678");
        c.ContaDigito = "9";
        c.Convenio = "1234";
        c.Modalidade = "19";
    }
    TREVuTitulo& Titulo() {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira("17");
        t.SetNossoNumero("1");
        t.SetValorDocumento(Currency::Parse("150.75"));
        t.SetVencimento(EncodeDate(2025, 4, 10));
        t.DataDocumento = EncodeDate(2025, 3, 10);
        t.Sacado().NomeSacado = "Jose";
        return t;
    }
    std::string Remessa(TREVuTipoCobranca tipo, TREVuLayoutRemessa layout) {
        boleto.ListadeBoletos().Clear();
        boleto.Banco().SetTipoCobranca(tipo);
        Beneficiario();
        boleto.LayoutRemessa = layout;
        Titulo();
        std::ostringstream texto;
        boleto.GerarRemessaStream(5, texto);
        return texto.str();
    }
    TREVuBoleto boleto;
};

}  // namespace

TEST_F(PenseBankTest, OwnIdentityAndPrintedFields) {
    boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobPenseBankAPI);
    Beneficiario();
    ASSERT_NE(dynamic_cast<TREVuBancoPenseBank*>(&boleto.Banco().BancoClass()), nullptr);
    EXPECT_EQ(boleto.Banco().Numero(), 1);
    EXPECT_EQ(boleto.Banco().Digito(), 9);
    EXPECT_EQ(boleto.Banco().Nome(), "Pense Bank");
    EXPECT_EQ(boleto.Banco().CodigosMoraAceitos(), "0123");
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do Pense Bank");

    TREVuTitulo& t = Titulo();
    auto& pense = dynamic_cast<TREVuBancoPenseBank&>(boleto.Banco().BancoClass());
    EXPECT_EQ(pense.MontarNossoNumeroCompleto(t), "00012340000001");
    EXPECT_EQ(pense.TREVuBancoBrasil::MontarNossoNumeroCompleto(t), "12340000001");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "00012340000001-1");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234/5678");
    EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), "17");
    EXPECT_NO_THROW(t.SetCodigoMora("0"));
    const std::string barras = boleto.Banco().MontarCodigoBarras(t);

    // The same title at Banco do Brasil: the same barcode, and interest code "0" refused.
    boleto.ListadeBoletos().Clear();
    boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoDoBrasil);
    Beneficiario();
    TREVuTitulo& bb = Titulo();
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(bb), barras);
    EXPECT_EQ(barras.substr(19), "12340000001123400005678" "17");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(bb), "12340000001-1");
    EXPECT_THROW(bb.SetCodigoMora("0"), EREVuBoleto);
}

// Every Banco do Brasil file, written under PenseBank's name and otherwise the same.
TEST_F(PenseBankTest, WritesBancoDoBrasilFilesUnderItsName) {
    struct {
        TREVuLayoutRemessa layout;
        int pos;
        const char* bb;
        const char* pense;
        const char* arquivo;
    } casos[] = {
        {TREVuLayoutRemessa::c400, 80, "BANCODOBRASIL  ", "PENSEBANK      ", "pense400.rem"},
        {TREVuLayoutRemessa::c240, 103, "BANCO DO BRASIL               ", "PENSE BANK                    ", "pense240.rem"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        std::string bb = Remessa(TREVuTipoCobranca::cobBancoDoBrasil, c.layout);
        std::string pense = Remessa(TREVuTipoCobranca::cobPenseBankAPI, c.layout);
        const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / "PenseBankTest.WritesBancoDoBrasilFilesUnderItsName";
        std::filesystem::create_directories(pasta);
        WriteFileBytes((pasta / c.arquivo).string(), pense);
        ASSERT_EQ(bb.size(), pense.size());
        const std::size_t p = static_cast<std::size_t>(c.pos - 1);
        EXPECT_EQ(bb.substr(p, Length(c.bb)), c.bb);
        EXPECT_EQ(pense.substr(p, Length(c.pense)), c.pense);
        EXPECT_EQ(pense.substr(0, 3), c.layout == TREVuLayoutRemessa::c240 ? "001" : "01R");
        pense.replace(p, Length(c.pense), c.bb);
        EXPECT_EQ(pense, bb);
    }
}

TEST_F(PenseBankTest, ReadsOnlyBank001Returns) {
    boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobPenseBankAPI);
    Beneficiario();
    boleto.NomeArqRetorno = "ret.txt ";
    TStringList linhas;
    linhas.Add(std::string(76, ' ') + "237" + std::string(321, ' '));
    linhas.Add(std::string(400, ' '));
    try {
        boleto.Banco().BancoClass().LerRetorno400(linhas);
        ADD_FAILURE() << "another bank's file was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "ret.txt não é um arquivo de retorno do Pense Bank");
    }
}
