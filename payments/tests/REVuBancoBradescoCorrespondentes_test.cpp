// Athena, QI SCD and UY3: Bradesco's layout with their own header, detail or identity.

#include "payments/boleto/bancos/REVuBancoAthenaBradesco.h"
#include "payments/boleto/bancos/REVuBancoQITech.h"
#include "payments/boleto/bancos/REVuBancoUY3.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace banco_bradesco_correspondentes_teste {

namespace {

using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

const char* const kChave = "43250311222333000181550010000001011000001010";

void Preparar(TREVuBoleto& boleto, TREVuTipoCobranca tipo) {
    boleto.Banco().SetTipoCobranca(tipo);
    boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    TREVuCedente& c = boleto.Cedente();
    c.Nome = "Padaria São João Ltda";
    c.SetCNPJCPF("11.222.333/0001-81");
    c.CodigoCedente = "4567";
    c.SetAgencia("1234");
    c.AgenciaDigito = "5";
    c.SetConta("98765");
    c.ContaDigito = "4";
}

// A title with everything Bradesco writes after its type 1 record: three message lines, a
// guarantor, and an NF-e.
TREVuTitulo& Titulo(TREVuBoleto& boleto) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.SetCarteira("09");
    t.SetNossoNumero("2");
    t.SetVencimento(EncodeDate(2025, 4, 10));
    t.DataDocumento = EncodeDate(2025, 3, 10);
    t.SetValorDocumento(Currency::Parse("150.75"));
    t.NumeroDocumento = "NF-77";
    t.SeuNumero = "SN-1";
    t.Sacado().Pessoa = TREVuPessoa::pFisica;
    t.Sacado().NomeSacado = "José Conceição";
    t.Sacado().CNPJCPF = "123.456.789-09";
    t.Sacado().SacadoAvalista.NomeAvalista = "Avalista da Silva";
    for (const char* m : {"Primeira", "Segunda", "Terceira"}) t.Mensagem.Add(m);
    t.CriarNFeNaLista().ChaveNFe = kChave;
    return t;
}

std::string Gerar(TREVuBoleto& boleto, int numero) {
    std::ostringstream texto;
    boleto.GerarRemessaStream(numero, texto);
    return texto.str();
}

}  // namespace

// Athena writes its own header and one record per title: Bradesco's type 1 record with the
// beneficiary's carteira, agency and account zeroed, the NF-e key kept, and no message or
// guarantor record.
TEST(AthenaBradescoTest, Cnab400Remittance) {
    TREVuBoleto athena;
    Preparar(athena, TREVuTipoCobranca::cobBancoAthenaBradesco);
    athena.DataArquivo = EncodeDate(2025, 1, 2);  // Athena writes today's date all the same
    Titulo(athena);
    Titulo(athena);
    const auto linhas = LinhasCRLF(Gerar(athena, 15));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "00000000000000004567"},
                                     {47, "PADARIA SAO JOAO LTDA"}, {77, "000ATHENABANCO"}, {95, "140325"},
                                     {108, " MX0000015"}, {395, "000001"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "9"}, {395, "000004"}}));

    TREVuBoleto bradesco;
    Preparar(bradesco, TREVuTipoCobranca::cobBradesco);
    Titulo(bradesco);
    const auto deBradesco = LinhasCRLF(Gerar(bradesco, 15));
    ASSERT_EQ(deBradesco[1].size(), 444u);
    EXPECT_EQ(deBradesco[1].substr(20, 17), "00090123400987654") << "Bradesco names the beneficiary there";
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        ASSERT_EQ(linhas[i].size(), 444u);
        EXPECT_EQ(linhas[i].substr(0, 37), "1" + std::string(36, '0'));
        EXPECT_EQ(linhas[i].substr(37, 357), deBradesco[1].substr(37, 357));
        EXPECT_EQ(linhas[i].substr(394), "00000" + std::to_string(i + 1) + kChave);
    }
}

// QI SCD and UY3 keep Bradesco's records under their own number and name.
TEST(BradescoCorrespondentesTest, IdentityAndHeader) {
    struct TCaso {
        TREVuTipoCobranca tipo;
        const char* banco;
        int numero;
        const char* localPagamento;
    };
    const TCaso casos[] = {
        {TREVuTipoCobranca::cobBancoQITechSCD, "329QI SCD", 329, "Pagável preferencialmente na QI SCD"},
        {TREVuTipoCobranca::cobBancoUY3, "457UY3", 457, "Pagar preferencialmente nas agencias do UY3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        TREVuBoleto boleto;
        Preparar(boleto, c.tipo);
        EXPECT_EQ(boleto.Banco().Numero(), c.numero);
        EXPECT_EQ(boleto.Banco().Digito(), 2);
        EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 11);
        EXPECT_EQ(boleto.Banco().BancoClass().GetLocalPagamento(), c.localPagamento);
        Titulo(boleto);
        const auto linhas = LinhasCRLF(Gerar(boleto, 15));
        ASSERT_EQ(linhas.size(), 5u) << "Bradesco's records 1, 2 and 7";
        EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, "00000000000000004567"},
                                         {47, "PADARIA SAO JOAO LTDA"}, {77, c.banco}, {95, "140325"},
                                         {108, " MX0000015"}, {395, "000001"}}));
        EXPECT_EQ(linhas[1].substr(0, 37), "1" + std::string(19, '0') + "00090123400987654");
        EXPECT_EQ(linhas[2][0], '2');
        EXPECT_EQ(linhas[3][0], '7');
    }
}

TEST(BradescoCorrespondentesTest, QITechNamesItselfInTheReasonTexts) {
    TREVuBoleto boleto;
    Preparar(boleto, TREVuTipoCobranca::cobBancoQITechSCD);
    TREVuBancoClass& qi = boleto.Banco().BancoClass();
    struct TCaso {
        T tipo;
        const char* codigo;
        const char* texto;
    };
    const TCaso casos[] = {
        {T::toRetornoDebitoTarifas, "110", "110-Tarifa reg/pagto QI Tech"},
        {T::toRetornoDebitoTarifas, "13", "13-Tarifa titulo pago no QI Tech"},
        {T::toRetornoBaixaRejeitada, "42", "42-Codigo para baixa/devolucao via TeleQI Tech invalido"},
        {T::toRetornoRegistroConfirmado, "00", "00-Ocorrencia aceita"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(qi.CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.codigo)), c.texto);
    }
}

}  // namespace banco_bradesco_correspondentes_teste
