#pragma once

// Helpers shared by the bank layout tests: the beneficiary and title they start from, fields at
// fixed positions, CR LF records, output folders, reviewed files and digitable lines.

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace BoletoTeste {

// A beneficiary's account at its bank.
struct TConta {
    std::string agencia;
    std::string agenciaDigito;
    std::string conta;
    std::string contaDigito;
};

// Puts `boleto` on the layout of `tipo`, with the clock stopped at 2025-03-14 09:08:07 and the
// beneficiary the bank tests share: Padaria São João Ltda, a company of CNPJ 11.222.333/0001-81,
// with the account given. Returns the beneficiary, for the codes its bank asks for.
inline TREVuCedente& PrepararBoleto(TREVuBoleto& boleto, TREVuTipoCobranca tipo, const TConta& conta) {
    boleto.Banco().SetTipoCobranca(tipo);
    boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
    TREVuCedente& c = boleto.Cedente();
    c.Nome = "Padaria São João Ltda";
    c.TipoInscricao = TREVuPessoa::pJuridica;
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia(conta.agencia);
    c.AgenciaDigito = conta.agenciaDigito;
    c.SetConta(conta.conta);
    c.ContaDigito = conta.contaDigito;
    return c;
}

// What a test chooses of a title; NovoTitulo fills in the rest.
struct TTituloTeste {
    std::string carteira;
    std::string nossoNumero;
    std::string valor = "150.75";
    std::string numeroDocumento = "NF-1";
    std::string seuNumero = "SN-1";
    TDateTime vencimento = EncodeDate(2025, 4, 10);
};

// A new title in the list of `boleto`, issued on 2025-03-10, to the payer the bank tests share:
// José Conceição (a person, CPF 123.456.789-09), Rua das Flores 10, Centro, 01234-567 São Paulo
// SP. The carteira goes in before the nosso número, whose size may depend on it.
inline TREVuTitulo& NovoTitulo(TREVuBoleto& boleto, const TTituloTeste& dados) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.SetCarteira(dados.carteira);
    t.SetNossoNumero(dados.nossoNumero);
    t.SetVencimento(dados.vencimento);
    t.DataDocumento = EncodeDate(2025, 3, 10);
    t.SetValorDocumento(Currency::Parse(dados.valor));
    t.NumeroDocumento = dados.numeroDocumento;
    t.SeuNumero = dados.seuNumero;
    t.Sacado().Pessoa = TREVuPessoa::pFisica;
    t.Sacado().NomeSacado = "José Conceição";
    t.Sacado().CNPJCPF = "123.456.789-09";
    t.Sacado().Logradouro = "Rua das Flores";
    t.Sacado().Numero = "10";
    t.Sacado().Bairro = "Centro";
    t.Sacado().CEP = "01234-567";
    t.Sacado().Cidade = "São Paulo";
    t.Sacado().UF = "SP";
    return t;
}

// Adds `quantas` NF-e to `t`: number "nf-00i" (lower case, which the records keep), i x 10.00,
// issued on 2025-03-i, key of 43 "1" and i.
inline void AdicionarNFes(TREVuTitulo& t, int quantas) {
    for (int i = 1; i <= quantas; ++i) {
        TREVuDadosNFe& n = t.CriarNFeNaLista();
        n.NumNFe = "nf-00" + std::to_string(i);
        n.ValorNFe = Currency::Parse(std::to_string(i * 10) + ".00");
        n.EmissaoNFe = EncodeDate(2025, 3, i);
        n.ChaveNFe = std::string(43, '1') + std::to_string(i);
    }
}

// The 80-character slot of NF-e `i` of AdicionarNFes in a CNAB 400 record, written out field by
// field: number X(15), value in cents 9(13), issue "ddmmyyyy", key 9(44); 0 for an empty slot
// (15 blanks and 65 zeros).
inline std::string SlotNFe(int i) {
    if (i == 0) return std::string(15, ' ') + std::string(65, '0');
    const std::string n = std::to_string(i);
    return "nf-00" + n + std::string(9, ' ') + "000000000" + n + "000" + "0" + n + "032025" + std::string(43, '1') + n;
}

// The remittance file number `numero` of the titles of `boleto`, as its bytes.
inline std::string Remessa(TREVuBoleto& boleto, int numero = 7) {
    std::ostringstream texto;
    boleto.GerarRemessaStream(numero, texto);
    return texto.str();
}

// The remittance file number 7 of the titles of `boleto` in `layout`, as its bytes.
inline std::string Remessa(TREVuBoleto& boleto, TREVuLayoutRemessa layout) {
    boleto.LayoutRemessa = layout;
    return Remessa(boleto);
}

// The message of the exception `f` throws; "(nothing thrown)" when it throws none.
inline std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing thrown)";
}

// Thirteen zeros: an amount or a date left empty in many fixed-width records.
inline const std::string z13(13, '0');

// A field expected at (or placed at) 1-based position `pos`.
struct TCampo {
    int pos;
    std::string texto;
};

// Expects each field of `campos` at its position in `linha`; a failure names `registro` and the position.
inline void ConferirCampos(const std::string& linha, const std::vector<TCampo>& campos, const std::string& registro) {
    for (const auto& c : campos)
        EXPECT_EQ(linha.substr(static_cast<std::size_t>(c.pos - 1), c.texto.size()), c.texto)
            << registro << " at position " << c.pos;
}

// The records of a file, each ended by CR LF; fails the test when the last record has no CR LF.
inline std::vector<std::string> LinhasCRLF(const std::string& bytes) {
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    for (std::size_t fim; (fim = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
        linhas.push_back(bytes.substr(inicio, fim - inicio));
    EXPECT_EQ(inicio, bytes.size()) << "the last record must end with CR LF";
    return linhas;
}

// The records of a file split at CR LF; a last record without CR LF is kept as it is.
inline std::vector<std::string> Linhas(const std::string& bytes) {
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    for (std::size_t fim; (fim = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
        linhas.push_back(bytes.substr(inicio, fim - inicio));
    if (inicio < bytes.size()) linhas.push_back(bytes.substr(inicio));
    return linhas;
}

// The folder of test `teste` under the test output, created if missing (its contents are kept).
inline std::string Saida(const std::string& teste) {
    const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / teste;
    std::filesystem::create_directories(pasta);
    return pasta.string();
}

// The folder of test `teste` under the test output, emptied of what an earlier run left there.
inline std::string SaidaVazia(const std::string& teste) {
    const std::string pasta = Saida(teste);
    for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove_all(e.path());
    return pasta;
}

// Compares with the golden file, or writes it when QUELVAR_UPDATE_GOLDEN is set.
inline void ConferirGolden(const std::string& bytes, const std::string& nome) {
    const std::string caminho = std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/" + nome;
    if (std::getenv("QUELVAR_UPDATE_GOLDEN")) WriteFileBytes(caminho, bytes);
    EXPECT_EQ(bytes, ReadFileBytes(caminho)) << nome;
}

// A line of `largura` blanks with fields put at their 1-based positions.
inline std::string Linha(int largura, const std::vector<TCampo>& campos) {
    std::string linha(static_cast<std::size_t>(largura), ' ');
    for (const auto& c : campos) linha.replace(static_cast<std::size_t>(c.pos - 1), c.texto.size(), c.texto);
    return linha;
}

// The lines of a return built by hand with the counts its trailers must carry: a CNAB 400 trailer
// (type 9) gets the line count at 395-400; a CNAB 240 batch trailer (type 5) the records of its
// batch at 18-23, the file trailer (type 9) the batches at 18-23 and the records at 24-29.
inline std::vector<std::string> ComContagens(std::vector<std::string> linhas) {
    const auto numero = [](std::size_t n) {
        std::string t = std::to_string(n);
        return std::string(t.size() < 6 ? 6 - t.size() : 0, '0') + t;
    };
    std::size_t lotes = 0, inicioLote = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        std::string& l = linhas[i];
        if (l.size() == 400 && l[0] == '9') l.replace(394, 6, numero(linhas.size()));
        if (l.size() != 240) continue;
        if (l[7] == '1') {
            ++lotes;
            inicioLote = i;
        } else if (l[7] == '5') {
            l.replace(17, 6, numero(i - inicioLote + 1));
        } else if (l[7] == '9') {
            l.replace(17, 12, numero(lotes) + numero(linhas.size()));
        }
    }
    return linhas;
}

// The return file of `linhas` with its trailer counts (ComContagens), each line ended by CR LF.
inline std::string Retorno(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const auto& l : ComContagens(linhas)) texto += l + "\r\n";
    return texto;
}

// The records of remittance file 7 of `boleto` in `layout`, each expected 240 or 400 characters
// wide (as the layout) and ended by CR LF.
inline std::vector<std::string> RemessaCNAB(TREVuBoleto& boleto, TREVuLayoutRemessa layout) {
    const auto linhas = LinhasCRLF(Remessa(boleto, layout));
    for (const auto& l : linhas) EXPECT_EQ(l.size(), layout == TREVuLayoutRemessa::c240 ? 240u : 400u) << l;
    return linhas;
}

// The component `boleto` reads the return of `linhas` (Retorno) from a stream.
inline void LerRetorno(TREVuBoleto& boleto, const std::vector<std::string>& linhas) {
    std::istringstream arquivo(Retorno(linhas));
    boleto.LerRetorno(&arquivo);
}

// Modulo 10 of a string of digits, weights 2, 1 from the right and the digits of each product summed.
inline int Modulo10(const std::string& campo) {
    int soma = 0, peso = 2;
    for (auto it = campo.rbegin(); it != campo.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

// The barcode a digitable line stands for, after checking its length and the digit of each of its fields.
inline std::string DecodificarLinha(const std::string& linhaDigitavel) {
    const std::string d = OnlyNumber(linhaDigitavel);
    EXPECT_EQ(d.size(), 47u);
    EXPECT_EQ(Modulo10(d.substr(0, 9)), d[9] - '0') << "field 1";
    EXPECT_EQ(Modulo10(d.substr(10, 10)), d[20] - '0') << "field 2";
    EXPECT_EQ(Modulo10(d.substr(21, 10)), d[31] - '0') << "field 3";
    return d.substr(0, 4) + d.substr(32, 15) + d.substr(4, 5) + d.substr(10, 10) + d.substr(21, 10);
}

// The barcode and digitable line of `t` against those worked out by hand, the line decoding back
// to the barcode, and the printed nosso número and beneficiary code; then a cent over the ten
// digits of the amount (left in `t`) must make no barcode.
inline void ConferirCodigoDeBarras(TREVuBoleto& boleto, TREVuTitulo& t, const std::string& barras,
                                   const std::string& linha, const std::string& nossoNumero,
                                   const std::string& codigoCedente) {
    const std::string feitas = boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(feitas, barras);
    const std::string feita = boleto.Banco().MontarLinhaDigitavel(feitas, &t);
    EXPECT_EQ(feita, linha);
    EXPECT_EQ(DecodificarLinha(feita), feitas);
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), nossoNumero);
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), codigoCedente);
    t.SetValorDocumento(Currency::Parse("100000000.00"));
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EREVuBoleto);
}

// Sets `t` due on `vencimento` for `valor` and expects its barcode and digitable line to be `barras`
// and `linha`, the line to decode back to the barcode, and a cent more than the ten digits of the
// amount to make no barcode.
inline void ConferirCodigoDeBarras(TREVuBoleto& boleto, TREVuTitulo& t, TDateTime vencimento, const char* valor,
                                   const std::string& barras, const std::string& linha) {
    t.SetVencimento(vencimento);
    t.SetValorDocumento(Currency::Parse(valor));
    const std::string feito = boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(feito, barras);
    const std::string digitavel = boleto.Banco().MontarLinhaDigitavel(feito, &t);
    EXPECT_EQ(digitavel, linha);
    EXPECT_EQ(DecodificarLinha(digitavel), feito);
    t.SetValorDocumento(Currency::Parse("100000000.00"));
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EREVuBoleto);
}

// The titles of `boleto` refused in a CNAB 240 remittance with `mensagem`, nothing written, and a
// CNAB 240 return refused by the layout with the same message; LayoutRemessa is left c240.
inline void ConferirCNAB240Recusado(TREVuBoleto& boleto, const std::string& mensagem) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    std::ostringstream saida;
    EXPECT_EQ(Erro([&] { boleto.GerarRemessaStream(7, saida); }), mensagem);
    EXPECT_TRUE(saida.str().empty());
    TStringList retorno;
    retorno.Add(std::string(240, '0'));
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().LerRetorno240(retorno); }), mensagem);
}

// A barcode and digitable line worked out by hand for a title due on day `dia` of February 2025
// for `valor`.
struct TBarrasCaso {
    int dia;
    const char* valor;
    const char* barras;
    const char* linha;
};

// Each case on a new title that `titulo` adds to the emptied list of `boleto`, as
// ConferirCodigoDeBarras does; a failing case names its amount.
inline void ConferirCodigosDeBarras(TREVuBoleto& boleto, const std::function<TREVuTitulo&()>& titulo,
                                    const std::vector<TBarrasCaso>& casos) {
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        boleto.ListadeBoletos().Clear();
        ConferirCodigoDeBarras(boleto, titulo(), EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// The guarantor the CNAB 400 tests print in full: Avalista Ltda, a company of CNPJ
// 11.444.777/0001-61, Av. Brasil 500 Sala 2, Jardins, 01310-100 São Paulo SP.
inline void PreencherAvalista(TREVuTitulo& t) {
    TREVuSacadoAvalista& a = t.Sacado().SacadoAvalista;
    a.NomeAvalista = "Avalista Ltda";
    a.Pessoa = TREVuPessoa::pJuridica;
    a.CNPJCPF = "11.444.777/0001-61";
    a.Logradouro = "Av. Brasil";
    a.Numero = "500";
    a.Complemento = "Sala 2";
    a.Bairro = "Jardins";
    a.CEP = "01310-100";
    a.Cidade = "São Paulo";
    a.UF = "SP";
}

// The same guarantor at Av Brasil 500, Jardim, 80000-000 Curitiba PR, without a complement.
inline void PreencherAvalistaCuritiba(TREVuTitulo& t) {
    TREVuSacadoAvalista& a = t.Sacado().SacadoAvalista;
    a.Pessoa = TREVuPessoa::pJuridica;
    a.CNPJCPF = "11.444.777/0001-61";
    a.NomeAvalista = "Avalista Ltda";
    a.Logradouro = "Av Brasil";
    a.Numero = "500";
    a.Bairro = "Jardim";
    a.CEP = "80000-000";
    a.Cidade = "Curitiba";
    a.UF = "PR";
}

// The barcode a digitable line stands for, without checking its field digits; empty unless it has 47 digits.
inline std::string CodigoDaLinha(const std::string& linha) {
    const std::string d = OnlyNumber(linha);
    if (d.size() != 47) return {};
    return d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + d.substr(4, 5) + d.substr(10, 10) + d.substr(21, 10);
}

}  // namespace BoletoTeste
