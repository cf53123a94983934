#pragma once

// Checks the CNAB 400 bank tests share: barcodes with the printed nosso número, returns the layout
// must refuse without touching the titles already read, a file of another bank, and the CNAB 240
// remittance and a small CNAB 240 return for the layouts that leave CNAB 240 to the base.

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace BoletoTeste {

// A title of nosso número `nossoNumero` due on day `dia` of February 2025 for `valor`, with its
// barcode, digitable line and printed nosso número worked out by hand.
struct TBarrasTituloCaso {
    const char* nossoNumero;
    int dia;
    const char* valor;
    const char* barras;
    const char* linha;
    const char* impresso;
};

// Each case on a new title that `titulo` makes of its nosso número in the emptied list of `boleto`:
// the printed nosso número, the printed beneficiary code when `codigoCedente` is given, then
// ConferirCodigoDeBarras; a failing case names its nosso número.
inline void ConferirBarrasDosTitulos(TREVuBoleto& boleto,
                                     const std::function<TREVuTitulo&(const std::string&)>& titulo,
                                     const std::vector<TBarrasTituloCaso>& casos,
                                     const std::string& codigoCedente = {}) {
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = titulo(c.nossoNumero);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        if (!codigoCedente.empty()) EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), codigoCedente);
        ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// A title of carteira `carteira` due on day `dia` of February 2025 for `valor`, with its barcode,
// digitable line and printed nosso número worked out by hand.
struct TBarrasCarteiraCaso {
    const char* carteira;
    int dia;
    const char* valor;
    const char* barras;
    const char* linha;
    const char* impresso;
};

// As ConferirBarrasDosTitulos, each title made by `titulo` of its carteira; a failing case names
// its carteira and amount.
inline void ConferirBarrasDasCarteiras(TREVuBoleto& boleto,
                                       const std::function<TREVuTitulo&(const std::string&)>& titulo,
                                       const std::vector<TBarrasCarteiraCaso>& casos,
                                       const std::string& codigoCedente = {}) {
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.valor);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = titulo(c.carteira);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.impresso);
        if (!codigoCedente.empty()) EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), codigoCedente);
        ConferirCodigoDeBarras(boleto, t, EncodeDate(2025, 2, c.dia), c.valor, c.barras, c.linha);
    }
}

// A return that must be refused, with the start of the message it is refused with.
struct TRetornoRecusado {
    std::vector<std::string> linhas;
    std::string mensagem;
};

// Each return of `casos` read by `boleto` is refused with its message, and the titles the
// component held before stay (their count is checked); a failing case names its message.
inline void ConferirRetornosRecusados(TREVuBoleto& boleto, const std::vector<TRetornoRecusado>& casos) {
    const int titulos = boleto.ListadeBoletos().Count();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const std::string erro = Erro([&] { LerRetorno(boleto, c.linhas); });
        EXPECT_EQ(erro.substr(0, c.mensagem.size()), c.mensagem) << erro;
        EXPECT_EQ(boleto.ListadeBoletos().Count(), titulos);
    }
}

// The layout of `boleto` refuses, with `mensagem`, a CNAB 400 return of bank `outroBanco` named
// `nome`, and keeps its titles.
inline void ConferirRetornoDeOutroBanco(TREVuBoleto& boleto, const char* outroBanco, const std::string& nome,
                                        const std::string& mensagem) {
    const int titulos = boleto.ListadeBoletos().Count();
    TStringList outro;
    outro.Add(Linha(400, {{1, "02RETORNO"}, {77, outroBanco}}));
    outro.Add(Linha(400, {{1, "9"}}));
    boleto.NomeArqRetorno = nome;
    EXPECT_EQ(Erro([&] { boleto.Banco().BancoClass().LerRetorno400(outro); }), mensagem);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), titulos);
}

// A CNAB 240 return of bank `banco` ("084") from the shared beneficiary: file and batch headers,
// one title (segment T with occurrence `ocorrencia`, nosso número `nossoNumero` at 46, due on
// 2025-04-10 for 150.00, reason pairs `motivos` from 214; segment U), the two trailers.
inline std::vector<std::string> Retorno240(const std::string& banco, const char* ocorrencia,
                                           const std::string& nossoNumero, const char* motivos = "") {
    return {Linha(240, {{1, banco + "00000"}, {18, "2" "11222333000181"}, {73, "PADARIA SAO JOAO LTDA"},
                        {143, "2" "15032025" "000000" "000042"}}),
            Linha(240, {{1, banco + "00011R01"}}),
            Linha(240, {{1, banco + "0001300001T " + ocorrencia}, {46, nossoNumero},
                        {74, "10042025" "000000000015000"}, {214, motivos}}),
            Linha(240, {{1, banco + "0001300002U " + ocorrencia}}), Linha(240, {{1, banco + "00015"}}),
            Linha(240, {{1, banco + "99999"}})};
}

// The titles of `boleto` refused in a CNAB 240 remittance with "CNAB 240 não implementado." (the
// base's refusal), nothing written; LayoutRemessa is left c240.
inline void ConferirRemessa240DaBase(TREVuBoleto& boleto) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    std::ostringstream saida;
    EXPECT_EQ(Erro([&] { boleto.GerarRemessaStream(7, saida); }), "CNAB 240 não implementado.");
    EXPECT_TRUE(saida.str().empty());
}

}  // namespace BoletoTeste
